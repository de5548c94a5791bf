// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Tool/Animation/CompositeCue.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Object/View.h"

namespace vimor
{
namespace
{
// Passes queries and transport commands on to a list of child cues. Target queries go through the
// whole list, while state queries and commands skip null entries and inactive children. The
// queries share anyActiveChild and the commands share setActiveChildren, so both use the same test
// for an active child.
bool isActiveChild (const Cue* cue)
{
    return cue != nullptr && cue->activation.getValue() != qel::ActivationState::inactive;
}
} // namespace

void CompositeCue::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&CompositeCue::cues, "OwnedVector(Cue)", "cues");
}

CompositeCue::CompositeCue()
{
    qel::parentDeclaredMembers (*this);
}

CompositeCue::~CompositeCue()
{
    // Clears the children while this object is still whole, before the member and base destructors
    // run.
    cues.clear (false);
}

void CompositeCue::collectTargets (qel::ObjectSelection& targets)
{
    for (int i = 0; i < cues.size(); ++i)
        if (auto* cue = cues.get (i))
            cue->collectTargets (targets);
}

bool CompositeCue::isTarget (qel::Object* object, bool deep, qel::VariableDependenciesDeclarator& declarator)
{
    // Declared before the loop, so the dependency is recorded even when the list is empty or the
    // first child matches.
    declarator.declareDependency (&cues);
    for (int i = 0; i < cues.size(); ++i)
        if (auto* cue = cues.get (i); cue != nullptr && cue->isTarget (object, deep, declarator))
            return true;
    return false;
}

template <class Visit>
bool CompositeCue::anyActiveChild (Visit&& visit) const
{
    for (int i = 0; i < cues.size(); ++i)
        if (auto* cue = cues.get (i); isActiveChild (cue) && visit (*cue))
            return true;
    return false;
}

bool CompositeCue::hasActiveChild() const
{
    return anyActiveChild ([] (Cue&) { return true; });
}

bool CompositeCue::hasPlayingChild() const
{
    return anyActiveChild ([] (Cue& cue) { return cue.transport.getState() == AnimationState::playing; });
}

bool CompositeCue::hasUnfinishedChild() const
{
    // False also when no child is active, so an empty composite looks the same as one whose active
    // children have finished.
    return anyActiveChild ([] (Cue& cue) { return cue.transport.getState() != AnimationState::finalized; });
}

void CompositeCue::setActiveChildren (AnimationState::Value state, bool lastToFirst)
{
    const int n = cues.size();
    for (int k = 0; k < n; ++k)
        if (auto* cue = cues.get (lastToFirst ? n - 1 - k : k); isActiveChild (cue))
            cue->transport.setState (state, true);
}

void CompositeCue::finalizeChildren()
{
    setActiveChildren (AnimationState::finalized, false);
}

void CompositeCue::resetChildren()
{
    // In reverse order the earliest child is reset last, so its effect stands where several
    // children drive the same target.
    setActiveChildren (AnimationState::ready, true);
}

void CompositeCue::pauseChildren()
{
    setActiveChildren (AnimationState::paused, false);
}

void CompositeCue::playChildren()
{
    setActiveChildren (AnimationState::playing, false);
}

} // namespace vimor
