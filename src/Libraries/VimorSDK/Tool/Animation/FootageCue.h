// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Tool/Animation/Cue.h"
#include "Libraries/VimorSDK/Tool/Animation/ElementAutomationTarget.h"
#include "Libraries/VimorSDK/Tool/Animation/Footage.h"

namespace vimor
{
/** Lets the targeted transport anticipate a footage cue. */
class FootageCueTransportLookAhead : public DecoratorCueTransportLookAhead
{
    QEL_OBJECT (FootageCueTransportLookAhead, DecoratorCueTransportLookAhead)

public:
    /** Not wired. */
    FootageCueTransportLookAhead();

    /** The source's speed times the footage's speed factor at the cue's position. */
    double getSpeed() override;
    /** The footage's transport position at the source's prediction. */
    double predictPosition (double secondsAhead) override;

    /** The footage predicted. */
    qel::WeakPointer<Footage> footage;
    /** The cue transport's position. */
    qel::WeakPointer<qel::Seconds> transportPosition;
    /** The cue transport's length. */
    qel::WeakPointer<qel::Seconds> transportLength;
};

/**
    A cue whose content is one footage applied to one target: playing it loads, activates, fades
    and plays the target as an element-track block with the same footage would. Its length covers
    the footage with its preload lead-in and unload tail.
*/
class FootageCue : public Cue
{
    QEL_OBJECT (FootageCue, Cue)

public:
    /** Declares friendlyName "Footage Cue" and mainParameterObject "footage". */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares target and footage. */
    static void declareVariables (qel::DeclarationContext& c);
    /** No target, default footage. */
    FootageCue();

    /** The footage at position minus the preload time, over the length without lead-in and tail. */
    void applyAtPosition (AnimationState::Value state, double position, int frameNumber) override;
    /** Whether the length is left to the user: not when the media fixes it. */
    bool isLengthEditable() const override;
    /** The target's handles, by the footage's switches. */
    void collectTargets (qel::ObjectSelection& selection) override;
    /** Whether object is (deep: is or holds) the target. */
    bool isTarget (qel::Object* object, bool deep, qel::VariableDependenciesDeclarator& declarator) override;
    /** The automatic length follows the media's play duration. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** parameters hidden; expose only in vectors of items that expose. */
    bool isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;
    /** True. */
    bool recordsChangesAsWhole() const override;
    /** Resolves the target, then the cue's update. */
    void postUpdate (FrameInformation& frame) override;
    /** "Missing target" without target. */
    bool checkValidity (qel::SuccessStatus& status) override;
    /** The action and the target's label. */
    juce::String getDefaultLabel() const override;
    /** Resolves the target, then the cue's preload. */
    bool preload() override;
    /** Becomes a block, with a copy of the footage, of timeline's track of the target element;
        true. */
    bool convertToTimelineTracks (qel::ExecutionContext& context, TimelineCue& timeline) override;

    /** What the cue automates. */
    ElementAutomationTarget target;
    /** What it does to it. */
    Footage footage;
    /** Handed to the targeted transport. */
    FootageCueTransportLookAhead footageLookAhead;

private:
    bool updatingLength = false;
};

} // namespace vimor
