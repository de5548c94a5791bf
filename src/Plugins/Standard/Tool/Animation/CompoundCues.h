// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/View.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Enumeration.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Tool/Animation/CompositeCue.h"

namespace vimor
{
/** How a repeat cue's length is given: by the number of repetitions, or set by hand. */
class CueLoopMode : public qel::Enumeration
{
    QEL_OBJECT (CueLoopMode, qel::Enumeration)

public:
    enum Value
    {
        repetitions = 0,
        totalTime = 1
    };
    /** Adds "repetitions" and "totalTime". */
    static void addValues (qel::EnumerationClass& cls);
    /** repetitions. */
    CueLoopMode() noexcept : Enumeration (staticMetaClass, repetitions) {}
};

/** A child's view of its sequence: the sequence's prediction shifted to the child's start and
    held inside [0, child length]. */
class SequenceCueTransportLookAhead : public DecoratorCueTransportLookAhead
{
    QEL_OBJECT (SequenceCueTransportLookAhead, DecoratorCueTransportLookAhead)

public:
    SequenceCueTransportLookAhead() = default;
    /** clamp (decorated prediction − start, 0, length). */
    double predictPosition (double secondsAhead) override;

    /** The child's start in the sequence, in seconds. */
    double start = 0.0;
    /** The child's length, in seconds. */
    double length = 0.0;
};

/** The inner cue's view of its repeat cue: the repeat cue's prediction modulo the inner cue's
    length (0 for an inner cue of length 0 or none). */
class RepeatCueTransportLookAhead : public DecoratorCueTransportLookAhead
{
    QEL_OBJECT (RepeatCueTransportLookAhead, DecoratorCueTransportLookAhead)

public:
    RepeatCueTransportLookAhead() = default;
    /** The decorated prediction modulo the inner cue's length. */
    double predictPosition (double secondsAhead) override;

    /** The repeated cue. */
    qel::ObjectWeakPointer innerCue;
};

/**
    Plays its children one after another: each active child starts where the previous active one
    ended, and the sequence lasts as long as their lengths together. Inactive children take no
    time. While it plays or pauses, the child under the position gets the sequence's state, the
    ones before it are finalized and the ones after it ready.

    @code
    sequence.cues.append (fadeIn, true);
    sequence.cues.append (flash, true);
    sequence.transport.synchronize (AnimationState::playing, 2.5, &lookAhead, frameNumber);
    @endcode
*/
class SequenceCue : public CompositeCue
{
    /** Declares currentCue (read-only). */
    VIMOR_OBJECT_DECLARING_VARIABLES (SequenceCue, CompositeCue);
    SequenceCue();
    /** Releases the look-aheads. */
    ~SequenceCue() override;

    /** Sizes the look-aheads and sets the length from the active children, then the cue's update. */
    void postUpdate (FrameInformation& frame) override;
    /** None. */
    qel::Object* getTargetAutomation (qel::Object* target, qel::VariableDependenciesDeclarator& declarator) override;
    /** Readies or finalizes the children; otherwise places each at its own position. */
    void applyAtPosition (AnimationState::Value state, double position, int frameNumber) override;

    /** Sets the length from the active children and gives each its start and length. */
    void updateLength();
    /** The look-ahead of the child at index, or null. */
    SequenceCueTransportLookAhead* getChildLookAhead (int index) const;

    /** The index of the child playing at the position; 0 outside every child. */
    qel::PositiveInteger currentCue;

private:
    qel::OwnedVector<SequenceCueTransportLookAhead> lookAheads;
};

/** Plays its children together; it lasts as long as its longest active child. */
class SimultaneousCue : public CompositeCue
{
    QEL_OBJECT (SimultaneousCue, CompositeCue)

public:
    SimultaneousCue() = default;

    /** The cue's update, then the length from the active children. */
    void postUpdate (FrameInformation& frame) override;
    /** The first automation one of the children gives. */
    qel::Object* getTargetAutomation (qel::Object* target, qel::VariableDependenciesDeclarator& declarator) override;
    /** Readies or finalizes the children; otherwise places each at the position, finalized past
        its length. */
    void applyAtPosition (AnimationState::Value state, double position, int frameNumber) override;
};

/**
    Repeats its inner cue: the inner cue restarts at 0 at every multiple of its length and is
    finalized with the repeat cue. The length is repetitions times the inner cue's, or set by
    hand in the "totalTime" mode. An inner cue of length 0 stays at 0.
*/
class RepeatCue : public Cue
{
    /** Declares loopMode, repetitions and cue. */
    VIMOR_OBJECT_DECLARING_VARIABLES (RepeatCue, Cue);
    RepeatCue();
    /** Releases the inner cue. */
    ~RepeatCue() override;

    /** The inner cue, or null. */
    Cue* getInnerCue() const;

    /** A saved loopMode "infinite" is accepted and leaves the mode as it is. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;
    /** A new inner cue stops looping by itself. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** repetitions only in the "repetitions" mode. */
    bool isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;
    /** cue, the inner cue's, then the element's. */
    void declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator) override;
    /** In the "repetitions" mode the length follows the inner cue; then the cue's update. */
    void postUpdate (FrameInformation& frame) override;
    /** The element check; "Missing inner cue to loop." without inner cue; else the inner cue's status. */
    bool checkValidity (qel::SuccessStatus& status) override;
    /** "Repeat (" + the inner cue's name + ")". */
    juce::String getDefaultLabel() const override;
    /** The inner cue's. */
    void collectTargets (qel::ObjectSelection& targets) override;
    /** The inner cue's. */
    bool isTarget (qel::Object* object, bool deep, qel::VariableDependenciesDeclarator& declarator) override;
    /** None. */
    qel::Object* getTargetAutomation (qel::Object* target, qel::VariableDependenciesDeclarator& declarator) override;
    /** In the "totalTime" mode. */
    bool isLengthEditable() const override;
    /** False: looping stays off. */
    bool hasFiniteLength() const override;
    /** Places the inner cue at the own position modulo its length, in the own state. */
    void applyAtPosition (AnimationState::Value state, double position, int frameNumber) override;

    /** How the length is given. */
    CueLoopMode loopMode;
    /** How many times the inner cue plays. */
    qel::StrictlyPositiveInteger repetitions;
    /** The repeated cue. */
    qel::OwnedPointer<Cue> cue;

private:
    RepeatCueTransportLookAhead lookAhead;
    qel::ObjectWeakPointer previousInnerCue;
};

/**
    Plays the transport of a cue that lives elsewhere: whatever places the reference cue places
    the target transport, and the reference cue mirrors the target's position, length and time
    base. A target that is its own transport or that of a cue enclosing it is refused: it places
    nothing and reports "Cyclic cue reference".
*/
class ReferenceCue : public Cue, public qel::View
{
    /** Declares target. */
    VIMOR_OBJECT_DECLARING_VARIABLES (ReferenceCue, Cue);
    ReferenceCue();
    /** Stops watching. */
    ~ReferenceCue() override;

    /** The target transport, or null. */
    CueTransport* getTargetTransport() const;
    /** Whether the target is the own transport or that of a cue enclosing this one. */
    bool isCyclic() const;

    /** target, then the element's. */
    void declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator) override;
    /** Follows a new target (copying its position, length and time base); then the cue's update. */
    void postUpdate (FrameInformation& frame) override;
    /** "No target" without target, "Cyclic cue reference" for a cycle, else the element check. */
    bool checkValidity (qel::SuccessStatus& status) override;
    /** The label of the cue owning the target transport (or of the transport). */
    juce::String getDefaultLabel() const override;
    /** The target transport. */
    void collectTargets (qel::ObjectSelection& targets) override;
    /** Whether object is the target transport (deep: is or holds it). */
    bool isTarget (qel::Object* object, bool deep, qel::VariableDependenciesDeclarator& declarator) override;
    /** The automation of the cue owning the target transport. */
    qel::Object* getTargetAutomation (qel::Object* target, qel::VariableDependenciesDeclarator& declarator) override;
    /** Places the target transport at the own state and position. */
    void applyAtPosition (AnimationState::Value state, double position, int frameNumber) override;

    /** Copies a change of the watched position, length or time base. */
    void objectChanged (qel::Object* viewed, qel::Object* changed) override;

    /** The transport played. */
    qel::ObjectWeakPointer target;

private:
    qel::ObjectWeakPointer watched;
    bool copying = false;
    bool placing = false;
    bool askingAutomation = false;

    enum Copied
    {
        copyPosition = 1,
        copyLength = 2,
        copyTimeBase = 4
    };
    void copyFrom (CueTransport& source, int what);
    Cue* getTargetOwner() const;
};

/** Only takes time: its length is set by hand and it drives nothing. */
class WaitingCue : public Cue
{
    QEL_OBJECT (WaitingCue, Cue)

public:
    WaitingCue() = default;
    /** parameters is hidden. */
    bool isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;
    /** Nothing. */
    void collectTargets (qel::ObjectSelection& targets) override;
    /** False. */
    bool isTarget (qel::Object* object, bool deep, qel::VariableDependenciesDeclarator& declarator) override;
    /** None. */
    qel::Object* getTargetAutomation (qel::Object* target, qel::VariableDependenciesDeclarator& declarator) override;
    /** True. */
    bool isLengthEditable() const override;
    /** Nothing. */
    void applyAtPosition (AnimationState::Value state, double position, int frameNumber) override;
};

} // namespace vimor
