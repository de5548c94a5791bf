// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/VimorSDK/Tool/Animation/Cue.h"

namespace vimor
{
/**
    A cue made of child cues, such as a sequence or a simultaneous cue. A child counts as active
    unless its activation is inactive.
*/
class CompositeCue : public Cue
{
    QEL_OBJECT (CompositeCue, Cue)

public:
    /** Declares cues. */
    static void declareVariables (qel::DeclarationContext& c);
    /** No child cues. */
    CompositeCue();
    /** Releases the child cues. */
    ~CompositeCue() override;

    /** Every child's targets, children in order. */
    void collectTargets (qel::ObjectSelection& targets) override;
    /** Whether any child's isTarget holds (depends on cues). */
    bool isTarget (qel::Object* object, bool deep, qel::VariableDependenciesDeclarator& declarator) override;

    /** Whether a child is active. */
    bool hasActiveChild() const;
    /** Whether an active child's transport plays. */
    bool hasPlayingChild() const;
    /** Whether an active child's transport is not finalized. */
    bool hasUnfinishedChild() const;
    /** Finalizes every active child's transport, first to last. */
    void finalizeChildren();
    /** Resets every active child's transport, last to first. */
    void resetChildren();
    /** Pauses every active child's transport. */
    void pauseChildren();
    /** Plays every active child's transport. */
    void playChildren();

    /** The child cues, in order. */
    qel::OwnedVector<Cue> cues;

private:
    template <class Visit>
    bool anyActiveChild (Visit&& visit) const;
    void setActiveChildren (AnimationState::Value state, bool lastToFirst);
};

} // namespace vimor
