// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Tool/Animation/Cue.h"

#include "Libraries/Framework/Container/ObjectSelection.h"
#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/View.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/VimorSDK/Element/ElementVisitor.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/Engine/FrameInformation.h"
#include "Libraries/VimorSDK/Tool/Animation/TimeMarker.h"
#include "Libraries/VimorSDK/Tool/Animation/TimelineCue.h"

namespace vimor
{
// Runs a cue's transport frame by frame and applies the cue at the position reached. postUpdate
// leads to advanceTransport, which first applies pending work and then, unless an owner has
// synchronised the transport for this frame, moves the play head within the in and out window.
// Changes of length and play parameters come in through childChanged and keep the target length
// and the head in step. Loading and name lookup also accept names at places other than where the
// variables now live.
void Cue::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("mainValue", "\"transport\"");
    c.attribute ("keepNameInFriendlyNames", "True");
}

void Cue::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&Cue::transport, "CueTransport", "transport");
    c.variable (&Cue::parameters, "CuePlayParameters", "parameters");
}

Cue::Cue()
{
    qel::parentDeclaredMembers (*this);
    // lookAhead is not a declared variable, so it needs its parent set by hand.
    lookAhead.setParent (this);
}

bool Cue::isLengthEditable() const
{
    return false;
}

bool Cue::hasFiniteLength() const
{
    const double length = transport.getLength();
    // Zero and the infiniteLength marker both count as not finite. The comparison is exact because
    // the marker is a fixed value, not a computed one.
    return length != 0.0 && length != CuePlayParameters::infiniteLength;
}

qel::Object* Cue::getTargetAutomation (qel::Object*, qel::VariableDependenciesDeclarator&)
{
    // With null, convertToTimelineTracks makes no track for the target; a cue type that has an
    // automation returns it here.
    return nullptr;
}

bool Cue::convertToTimelineTracks (qel::ExecutionContext&, TimelineCue& timeline)
{
    qel::ObjectSelection targets;
    collectTargets (targets);
    // This is a one-off conversion, so there is no dependent to record dependencies for.
    qel::IgnoreVariableDependenciesDeclarator ignore;
    for (auto* target : targets.getObjects())
        if (auto* automation = getTargetAutomation (target, ignore))
            timeline.getOrCreateParameterTrack (*target, automation->clone (nullptr));
    return true;
}

void Cue::applyIfNeeded()
{
    // applying stops a nested call when applyAtPosition leads back here.
    if (! needsApply() || applying)
        return;
    applying = true;
    applyAtPosition (transport.getState(), transport.getPosition(), getFrameNumber());
    applying = false;
    // Cleared last, so a request raised by the application itself is dropped too and does not
    // cause another round.
    setNeedsApply (false);
}

namespace
{
/** Cue::advanceTransport for a cue its owner did not synchronise this frame. */
[[gnu::noinline]] void advanceOwnTransport (Cue& cue, FrameInformation& frame)
{
    auto& transport = cue.transport;
    auto& parameters = cue.parameters;
    qel::VolatileTransactionBuilder transaction (transport);
    // Set before the state test, so a transport that is not playing has its look-ahead as well.
    transport.setLookAhead (&cue.lookAhead);
    if (transport.getState() != AnimationState::playing)
        return;

    // The position written below is playback, not a seek, so the transport's own reactions must
    // skip it.
    ScopedUpdatingFlag updating (transport);
    bool finished = false;
    double p = parameters.advanceWithBounce (transport.getPosition(), frame.getDeltaTime(), finished);
    // Clamped before the markers are checked, so they are given a target inside the window. With
    // in 2 and out 10, a step to 10.3 ends at 10 and one to 1.7 at 2.
    if (p < parameters.getIn())
        p = parameters.getIn();
    else if (p > parameters.getOut())
        p = parameters.getOut();
    auto* markersClass = qel::classOf<TimeMarkerVector>();
    auto* markers = markersClass != nullptr ? static_cast<TimeMarkerVector*> (cue.findVariableOfClass (markersClass)) : nullptr;
    // When fireCrossedMarkers returns true, the position is not written here; otherwise the head
    // moves to p.
    if (markers == nullptr || ! markers->fireCrossedMarkers (transport, parameters.getSignedSpeed(), parameters.looping.getValue(), p))
        transport.position.setValue (p, true);

    // A cue of length zero at position zero has nothing to play, so it finishes on its first
    // advance even if finished was not set.
    if (finished || (transport.getPosition() == 0.0 && transport.getLength() == 0.0))
        transport.setState (AnimationState::finalized, true);
}

/** What Cue::childChanged does for the transport's length and the play parameters. */
[[gnu::noinline]] void reactToCueVariable (Cue& cue, qel::Object* child, qel::Object* origin)
{
    auto& transport = cue.transport;
    auto& parameters = cue.parameters;
    // childChanged lets the transport through just for a change of its length, so this does not
    // run on each move of the head.
    if (child == &transport)
        parameters.targetLength.setValue (transport.getLength(), true);
    else if (isRenderingServiceThread())
    {
        const auto state = transport.getState();
        // A ready head belongs at the in point and a finalized one at the out point, so moving
        // that edge takes the head along. A playing or paused head stays where it is, as does one
        // whose opposite edge moved.
        if ((origin == parameters.in.get() && state == AnimationState::ready) || (origin == parameters.out.get() && state == AnimationState::finalized))
        {
            // Both the cue and its transport are flagged, so following the edge is not taken for a
            // seek.
            ScopedUpdatingFlag cueUpdating (cue);
            ScopedUpdatingFlag transportUpdating (transport);
            transport.moveToWindowEdge (state);
        }
    }
}
} // namespace

void Cue::advanceTransport (FrameInformation& frame)
{
    // Pending work goes first, so the cue is applied at the position it held before this frame's
    // step.
    if (needsApply()) // most frames have nothing left to apply: no call
        applyIfNeeded();
    // If the owner synchronised frame 120, the advance for frame 120 is skipped; a last
    // synchronised frame of 119 lets it run.
    if (transport.getSynchronizedFrame() >= frame.getNumber())
        return; // synchronised by its owner this frame, with no frame made for the advance
    advanceOwnTransport (*this, frame);
}

void Cue::accept (ElementVisitor& visitor)
{
    visitor.visitCue (*this);
}

qel::Rational* Cue::getTimeBase (qel::Object*)
{
    return transport.timeBase.get();
}

bool Cue::preload()
{
    // The target length and the look-ahead links are set before the base preload, which then runs
    // with them in place.
    parameters.targetLength.setValue (transport.getLength(), true);
    lookAhead.transport.set (&transport, false);
    lookAhead.parameters.set (&parameters, false);
    return Animation::preload();
}

void Cue::deactivate()
{
    Animation::deactivate();
    // In the code here, pending work is otherwise applied from postUpdate. A rewind made while
    // deactivating is therefore applied at once, not left for a later frame.
    if (parameters.resetEvent.get() != ResetEvent::none && parameters.launchMode.get() == AnimationLaunchMode::restartWithActivation)
        applyIfNeeded();
}

void Cue::postUpdate (FrameInformation& frame)
{
    Animation::postUpdate (frame);
    advanceTransport (frame);
}

void Cue::initializeVariables()
{
    Animation::initializeVariables();
    // The default out point is filled in after the base has initialised the variables, and just on
    // the rendering service thread.
    if (isRenderingServiceThread())
        parameters.applyDefaultOut();
}

void Cue::childChanged (qel::Object* child, qel::Object* origin)
{
    // Every move of the play head passes here: it reaches the base with no frame made.
    if ((child == &transport && origin == &transport.length) || child == &parameters)
        reactToCueVariable (*this, child, origin);
    Animation::childChanged (child, origin);
}

bool Cue::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    // Found directly on the cue, these two values are read into its transport.
    if (name == "position" || name == "length")
    {
        ScopedUpdatingFlag loading (transport); // a loaded value is not a seek
        return importer.importObject (name == "position" ? transport.position : transport.length);
    }
    if (name == "transport")
        if (auto* saved = importer.getCurrentState(); saved != nullptr && saved->getType() == qel::State::Type::variablesType)
        {
            // Older transports carried the speed and the looping flag of the play parameters.
            auto rest = std::make_shared<qel::State> (*saved);
            bool ok = true;
            const std::pair<const char*, qel::Object*> moved[] = { { "speed", &parameters.speed }, { "looping", &parameters.looping } };
            for (auto& [former, target] : moved)
                if (auto state = rest->removeVariable (former))
                {
                    importer.pushState (state);
                    // importObject stands before && ok, so looping is still read when speed has
                    // failed. The push and pop around it must stay paired.
                    ok = importer.importObject (*target) && ok;
                    importer.popState();
                }
            // The trimmed state becomes the current one, so the base call does not meet the names
            // already moved.
            importer.pushState (rest);
            ok = Animation::loadVariable (importer, name) && ok;
            importer.popState();
            return ok;
        }
    return Animation::loadVariable (importer, name);
}

qel::Object* Cue::getVariableByName (const juce::String& name) const
{
    // Lookup by name mirrors loading: speed and looping asked of the cue resolve to its play
    // parameters.
    if (name == "speed")
        return const_cast<SpeedFactor*> (&parameters.speed);
    if (name == "looping")
        return const_cast<qel::Boolean*> (&parameters.looping);
    return Animation::getVariableByName (name);
}

} // namespace vimor
