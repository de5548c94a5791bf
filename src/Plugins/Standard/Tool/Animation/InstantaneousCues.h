// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Tool/Animation/Cue.h"

namespace vimor
{
/**
    A cue that acts at one instant: it has no length of its own, cannot loop and drives nothing
    over time, so applyAtPosition does nothing and its state hooks do the work. A sequence readies
    such a child before its start and finalizes it from its start on, so the hooks do the cue's
    effect on finalized and undo it on ready.
*/
class InstantaneousCue : public Cue
{
    QEL_OBJECT (InstantaneousCue, Cue)

public:
    InstantaneousCue() = default;

    /** parameters is hidden. */
    bool isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;
    /** None: an instant makes no automation track. */
    qel::Object* getTargetAutomation (qel::Object* target, qel::VariableDependenciesDeclarator& declarator) override;
    /** False, so the play parameters cannot loop. */
    bool hasFiniteLength() const override;
    /** Nothing: the state hooks act. */
    void applyAtPosition (AnimationState::Value state, double position, int frameNumber) override;
};

/** Carries a timeline action as data. Nothing executes it: its finalize hook only looks whether
    one is set. Hidden from users (secret). */
class ActionCue : public InstantaneousCue
{
    /** Declares action, a GotoTimelineAction by default. */
    VIMOR_OBJECT_DECLARING_VARIABLES (ActionCue, InstantaneousCue);
    ActionCue();
    /** Releases the action. */
    ~ActionCue() override;

    /** Nothing. */
    void collectTargets (qel::ObjectSelection& targets) override;
    /** False. */
    bool isTarget (qel::Object* object, bool deep, qel::VariableDependenciesDeclarator& declarator) override;
    /** Looks whether an action is set; performs nothing. */
    void onFinalized() override;

    /** The action carried. */
    qel::ObjectOwnedPointer action;
};

/**
    An instantaneous cue aimed at one property through target, a weak pointer declared by the
    generated classes AtomicCue(X) as WeakPointer(X). An empty or unresolvable target makes every
    hook do nothing.
*/
class AtomicCue : public InstantaneousCue
{
    QEL_OBJECT (AtomicCue, InstantaneousCue)

public:
    /** Declares target, of class WeakPointer(value) (generated classes). */
    static void declareGeneratedVariables (qel::DeclarationContext& c);

    AtomicCue();

    /** target, then the element's dependencies. */
    void declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator) override;
    /** The target's display name when it resolves, else the element default. */
    juce::String getDefaultLabel() const override;
    /** Adds the target when it resolves. */
    void collectTargets (qel::ObjectSelection& targets) override;
    /** Whether object is the target (deep: the target is object or lies inside it). */
    bool isTarget (qel::Object* object, bool deep, qel::VariableDependenciesDeclarator& declarator) override;

    /** The resolved target, or null. */
    qel::Object* getTarget() const;

    /** The property acted on. */
    qel::ObjectWeakPointer target;
};

/** Fires its Trigger target once when finalized; nothing when readied. */
class TriggerCue : public AtomicCue
{
    QEL_OBJECT (TriggerCue, AtomicCue)

public:
    TriggerCue() = default;
    /** Fires the target. */
    void onFinalized() override;
};

/** Sets its Boolean target to getValue when finalized and to the opposite when readied. */
class BooleanCue : public AtomicCue
{
    QEL_OBJECT (BooleanCue, AtomicCue)

public:
    BooleanCue() = default;
    /** target := ! getValue. */
    void onReady() override;
    /** target := getValue. */
    void onFinalized() override;
    /** The value set when the cue is reached. */
    virtual bool getValue() const = 0;

private:
    void setTarget (bool value);
};

/** Sets its boolean to true when reached. */
class EnableCue : public BooleanCue
{
    QEL_OBJECT (EnableCue, BooleanCue)

public:
    EnableCue() = default;
    /** True. */
    bool getValue() const override { return true; }
};

/** Sets its boolean to false when reached. */
class DisableCue : public BooleanCue
{
    QEL_OBJECT (DisableCue, BooleanCue)

public:
    DisableCue() = default;
    /** False. */
    bool getValue() const override { return false; }
};

/**
    Switches an ActivationState target: when it belongs to an element, through the element's own
    switch (on for active), otherwise by writing the state. Finalized gives getActivationState,
    ready the opposite (active and inactive swap).
*/
class ActivationCue : public AtomicCue
{
    QEL_OBJECT (ActivationCue, AtomicCue)

public:
    ActivationCue() = default;
    /** "Activate " or "Deactivate " and the owning element's name; else as an atomic cue. */
    juce::String getDefaultLabel() const override;
    /** The opposite state. */
    void onReady() override;
    /** getActivationState. */
    void onFinalized() override;
    /** The state given when the cue is reached: 0 (active) or 2 (inactive). */
    virtual int getActivationState() const = 0;

private:
    void apply (int state);
};

/** Switches its element on when reached. */
class ActivateCue : public ActivationCue
{
    QEL_OBJECT (ActivateCue, ActivationCue)

public:
    ActivateCue() = default;
    /** 0 (active). */
    int getActivationState() const override { return 0; }
};

/** Switches its element off when reached. */
class DeactivateCue : public ActivationCue
{
    QEL_OBJECT (DeactivateCue, ActivationCue)

public:
    DeactivateCue() = default;
    /** 2 (inactive). */
    int getActivationState() const override { return 2; }
};

} // namespace vimor
