// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/ScopedObjectFlag.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Trigger.h"
#include "Libraries/VimorSDK/Tool/Animation/AnimationEnumerations.h"

#include <cstdint>

namespace vimor
{
/**
    The play head of an animation as a state machine: ready, playing, paused and finalized,
    driven by six triggers, the Boolean playing and the state itself.

    @code
    transport.play.trig();      // ready -> playing
    transport.pause.trig();     // playing -> paused
    transport.reset.trig();     // any -> ready
    @endcode

    Changes the transport makes to itself run under its updating flag, so its own change
    reactions skip them; the triggers it fires then only inform outside observers.
*/
class AnimationTransport : public qel::Object
{
    QEL_OBJECT (AnimationTransport, qel::Object)

public:
    /** Declares animatable "False". */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares reset, play, pause, finalize, previous, next, playing and state. */
    static void declareVariables (qel::DeclarationContext& c);

    /** Ready, not playing. */
    AnimationTransport();

    /** The object flag that marks a transport (or an animation) changing itself. */
    static constexpr std::uint32_t updatingFlag = 0x100000;

    //==============================================================================
    /** Moves to state s: playing follows, the state changes inside a volatile transaction and,
        with fireTrigger, the trigger of s fires for outside observers. */
    virtual void setState (AnimationState::Value s, bool fireTrigger);
    /** Whether previous and next jump between time markers. */
    virtual bool hasTimeMarkers() const = 0;
    /** Whether a change of object moves the animation's output (state here). */
    virtual bool isPlaybackStateVariable (const qel::Object* object) const;

    /** The state held. */
    AnimationState::Value getState() const noexcept { return state.get(); }
    /** Whether the updating flag is set. */
    bool isUpdating() const noexcept { return hasFlag (updatingFlag); }

    //==============================================================================
    /** Copies every variable but the triggers, the target carrying its updating flag. */
    void copyTo (qel::Object& target) const override;
    /** Into a file, the triggers and playing are left out; other exports write everything. */
    void saveVariable (qel::ObjectExporter& exporter, int index) const override;
    /** The base load, then playing follows the state. */
    bool load (qel::ObjectImporter& importer) override;
    /** Reads the former state names "animationReset", "animationUpdated" and "animationFinalized". */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;
    /** "stop" names pause, "backward" reset and "forward" finalize. */
    qel::Object* getVariableByName (const juce::String& name) const override;
    /** The state machine. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** state is never editable. */
    bool isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;
    /** previous and next are shown only with time markers. */
    bool isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;
    /** True: a transport changes as a whole. */
    bool recordsChangesAsWhole() const override;

    /** Goes to ready. */
    qel::Trigger reset;
    /** Goes to playing (from finalized through ready). */
    qel::Trigger play;
    /** Goes to paused when playing. */
    qel::Trigger pause;
    /** Goes to finalized. */
    qel::Trigger finalize;
    /** Jumps to the previous time marker. */
    qel::Trigger previous;
    /** Jumps to the next time marker. */
    qel::Trigger next;
    /** True exactly while the state is playing. */
    qel::Boolean playing;
    /** The state. */
    AnimationState state;
};

/** Sets an object's updating flag for the scope, leaving it as it was afterwards. */
class ScopedUpdatingFlag : public qel::ScopedObjectFlag
{
public:
    /** Sets the flag on object. */
    explicit ScopedUpdatingFlag (qel::Object& object) noexcept : ScopedObjectFlag (object, AnimationTransport::updatingFlag) {}
};

} // namespace vimor
