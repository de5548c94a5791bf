// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Tool/Animation/AnimationTransport.h"

#include "Libraries/Framework/Exchange/ObjectExporter.h"
#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"

namespace vimor
{
// Keeps an animation's state, its playing flag and its triggers in step. An outside change arrives
// in childChanged, which turns it into a setState call; setState writes playing and state and may
// fire the matching trigger. Both setState and the copy and load paths hold the updating flag, and
// childChanged returns early while it is set, so the transport's own writes do not start a second
// round. Saving to a file leaves out what load can rebuild from the state.
void AnimationTransport::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("animatable", "False");
}

void AnimationTransport::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&AnimationTransport::reset, "Trigger", "reset");
    c.variable (&AnimationTransport::play, "Trigger", "play");
    c.variable (&AnimationTransport::pause, "Trigger", "pause");
    c.variable (&AnimationTransport::finalize, "Trigger", "finalize");
    c.variable (&AnimationTransport::previous, "Trigger", "previous");
    c.variable (&AnimationTransport::next, "Trigger", "next");
    c.variable (&AnimationTransport::playing, "Boolean", "playing");
    c.variable (&AnimationTransport::state, "AnimationState", "state");
}

AnimationTransport::AnimationTransport()
{
    // Parenting the members is what makes their changes arrive in childChanged.
    qel::parentDeclaredMembers (*this);
}

void AnimationTransport::setState (AnimationState::Value s, bool fireTrigger)
{
    // Already there with playing in step: nothing to write.
    if (s == state.get() && playing.getValue() == (s == AnimationState::playing))
        return;
    // Without the flag, the writes and the trigger below would come back through childChanged and
    // call setState again.
    ScopedUpdatingFlag updating (*this);
    playing.setValue (s == AnimationState::playing, true);
    // Reached when playing alone was out of step, for instance after state was written from
    // outside. The state has not moved here, so no trigger fires.
    if (s == state.get())
        return;

    {
        // The inner block ends the transaction before the trigger fires, so observers of the
        // trigger meet the finished state.
        qel::VolatileTransactionBuilder transaction (state);
        state.setValue (s);
    }
    // Callers reacting to a trigger pass false, as that trigger has already fired; firing it again
    // would tell observers twice.
    if (! fireTrigger)
        return;
    switch (s)
    {
        case AnimationState::ready: reset.trig(); break;
        case AnimationState::playing: play.trig(); break;
        case AnimationState::finalized: finalize.trig(); break;
        case AnimationState::paused: pause.trig(); break;
    }
}

bool AnimationTransport::isPlaybackStateVariable (const qel::Object* object) const
{
    return object == &state;
}

void AnimationTransport::copyTo (qel::Object& target) const
{
    auto* other = dynamic_cast<AnimationTransport*> (&target);
    if (other == nullptr)
    {
        qel::Object::copyTo (target);
        return;
    }
    // The flag goes on the target, whose childChanged would otherwise take the copied playing and
    // state for commands.
    ScopedUpdatingFlag updating (*other);
    for (int i = 0; i < getNumVariables(); ++i)
    {
        // Variables are paired by index, which relies on both transports listing them in the same
        // order.
        auto* from = getVariable (i);
        // A trigger stands for an event, so copying one could look like a command to the target.
        if (dynamic_cast<const qel::Trigger*> (from) != nullptr)
            continue;
        if (auto* to = other->getVariable (i))
            from->copyTo (*to);
    }
}

void AnimationTransport::saveVariable (qel::ObjectExporter& exporter, int index) const
{
    if (exporter.hasFlag (qel::ObjectExporter::savingFile))
    {
        const auto* variable = getVariable (index);
        // Variables are compared by address, so those a subclass adds are still saved, as is
        // state. The casts give the list one element type.
        for (const qel::Object* left : { static_cast<const qel::Object*> (&reset), static_cast<const qel::Object*> (&play), static_cast<const qel::Object*> (&pause), static_cast<const qel::Object*> (&finalize), static_cast<const qel::Object*> (&previous), static_cast<const qel::Object*> (&next), static_cast<const qel::Object*> (&playing) })
            if (variable == left)
                return;
    }
    qel::Object::saveVariable (exporter, index);
}

bool AnimationTransport::load (qel::ObjectImporter& importer)
{
    // Loaded values are not edits: no trigger count or position runs the reactions.
    ScopedUpdatingFlag updating (*this);
    const bool ok = qel::Object::load (importer);
    // playing is missing from files, so it is derived from the state just read, also when the base
    // load reports a failure.
    playing.setValue (state.get() == AnimationState::playing, true);
    return ok;
}

bool AnimationTransport::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    // Text that matches none of these names falls through to the base. For example,
    // "animationUpdated" stores playing in state, and load then sets the Boolean to true.
    if (name == "state")
        if (auto* saved = importer.getCurrentState(); saved != nullptr && saved->getType() == qel::State::Type::stringType)
        {
            static const std::pair<const char*, AnimationState::Value> formerNames[] = {
                { "animationReset", AnimationState::ready },
                { "animationUpdated", AnimationState::playing },
                { "animationFinalized", AnimationState::finalized }
            };
            for (auto& [former, value] : formerNames)
                if (saved->getString() == former)
                {
                    state.setValue (value);
                    return true;
                }
        }
    return qel::Object::loadVariable (importer, name);
}

qel::Object* AnimationTransport::getVariableByName (const juce::String& name) const
{
    if (name == "stop")
        return const_cast<qel::Trigger*> (&pause);
    if (name == "backward")
        return const_cast<qel::Trigger*> (&reset);
    if (name == "forward")
        return const_cast<qel::Trigger*> (&finalize);
    return qel::Object::getVariableByName (name);
}

void AnimationTransport::childChanged (qel::Object* child, qel::Object* origin)
{
    qel::Object::childChanged (child, origin);
    // Changes made under the updating flag stop here, after the base has been told of them.
    if (isUpdating())
        return;

    if (child == &reset)
        setState (AnimationState::ready, false);
    else if (child == &play)
    {
        // A finished transport passes through ready first, so whatever setState does on ready
        // happens before it plays again.
        if (state.get() == AnimationState::finalized)
            setState (AnimationState::ready, false);
        setState (AnimationState::playing, false);
    }
    else if (child == &pause)
    {
        // Pausing a ready or finalized transport is ignored, so it keeps its place at the start or
        // end.
        if (state.get() == AnimationState::playing)
            setState (AnimationState::paused, false);
    }
    else if (child == &finalize)
        setState (AnimationState::finalized, false);
    else if (child == &playing)
    {
        // Here the Boolean was the command, so the play or pause trigger has not fired yet and
        // setState is asked to fire it. Turning playing off in another state does nothing.
        if (playing.getValue())
            setState (AnimationState::playing, true);
        else if (state.get() == AnimationState::playing)
            setState (AnimationState::paused, true);
    }
    else if (child == &state)
        setState (state.get(), true);
}

bool AnimationTransport::isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    if (variable == &state)
        return false;
    return qel::Object::isVariableEditable (variable, declarator);
}

bool AnimationTransport::isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    // hasTimeMarkers is asked just for these two variables, thanks to the order of the tests.
    if ((variable == &previous || variable == &next) && ! hasTimeMarkers())
        return false;
    return qel::Object::isVariableVisible (variable, declarator);
}

bool AnimationTransport::recordsChangesAsWhole() const
{
    return true;
}

} // namespace vimor
