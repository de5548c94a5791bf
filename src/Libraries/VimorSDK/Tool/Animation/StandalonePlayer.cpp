// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Tool/Animation/StandalonePlayer.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/Engine/FrameInformation.h"

#include <algorithm>

namespace vimor
{
// Moves one target transport forward once per frame and passes the activation events on to its
// play parameters. preload connects the look-ahead to the target and the parameters, activate and
// deactivate apply the launch and reset rules, and postUpdate advances the position, synchronises
// the target and finalises it at the end. The target is held weakly and may be missing, so the
// methods that use it test for null first. Loading redirects play settings saved on the player
// itself to the parameters.
void StandalonePlayer::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("requiresAncestorOfClass", "OwnedPointer(StandalonePlayer)");
    c.attribute ("mainValue", "\"targetTransport\"");
}

void StandalonePlayer::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&StandalonePlayer::parameters, "CuePlayParameters", "parameters");
}

StandalonePlayer::StandalonePlayer()
{
    qel::parentDeclaredMembers (*this);
    // Neither member is a declared variable, so each gets its parent by hand; childChanged relies
    // on it to recognise targetTransport as a child.
    targetTransport.setParent (this);
    lookAhead.setParent (this);
}

CueTransport* StandalonePlayer::getTargetTransport()
{
    return dynamic_cast<CueTransport*> (targetTransport.get());
}

bool StandalonePlayer::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    // These entries are accepted but not read; returning true keeps them away from the element's
    // loading.
    if (name == "target" || name == "automateTransport" || name == "shape" || name == "transport" || name == "footageLookAhead")
        return true;
    if (name == "footage")
    {
        // The play settings of older footage were kept in its position.
        if (auto* saved = importer.getCurrentState(); saved != nullptr && saved->getType() == qel::State::Type::variablesType)
            if (auto position = saved->findVariable ("position"))
            {
                // Runs load again on the nested position state, so the settings in it pass through
                // the same redirection. The state is popped before returning, whether or not the
                // load succeeded.
                importer.pushState (position);
                const bool ok = load (importer);
                importer.popState();
                return ok;
            }
        return true;
    }
    ScopedUpdatingFlag loading (parameters); // a loaded in may precede its out
    if (name == "shift")
        return parameters.loadVariable (importer, "offset");
    static const char* const playSettings[] = { "out", "in", "playMode", "looping", "deactivateAtEnd", "launchMode", "resetAtPreload" };
    for (auto* setting : playSettings)
        if (name == setting)
            return parameters.loadVariable (importer, name);
    return Element::loadVariable (importer, name);
}

qel::Object* StandalonePlayer::getVariableByName (const juce::String& name) const
{
    if (name == "speed")
        return const_cast<SpeedFactor*> (&parameters.speed);
    return Element::getVariableByName (name);
}

void StandalonePlayer::childChanged (qel::Object* child, qel::Object* origin)
{
    if (isRenderingServiceThread())
    {
        // Off the rendering service thread a new target is not passed on here; preload catches up
        // on that.
        if (child == &targetTransport)
        {
            qel::VolatileTransactionBuilder transaction (lookAhead);
            lookAhead.transport.set (getTargetTransport(), true);
        }
        else if (auto* target = getTargetTransport(); target != nullptr && child == &parameters && (origin == &parameters.launchMode || origin == &parameters.intensityAboveThreshold) && isActive())
            parameters.applyIntensityLaunch (*target);
    }
    Element::childChanged (child, origin);
}

std::uint32_t StandalonePlayer::getDisplayColour() const
{
    return displayColour;
}

void StandalonePlayer::postUpdate (FrameInformation& frame)
{
    auto* target = getTargetTransport();
    // A target already synchronised for this frame is left alone, so it does not advance twice:
    // one synchronised at frame 120 is skipped in frame 120 and moves again in 121.
    if (target != nullptr && target->getSynchronizedFrame() < frame.getNumber())
    {
        ScopedUpdatingFlag guard (*target);
        qel::VolatileTransactionBuilder transaction (*target);
        bool finished = false;
        if (target->getState() == AnimationState::playing)
        {
            const double advanced = parameters.advanceWithBounce (target->getPosition(), frame.getDeltaTime(), finished);
            const double in = parameters.getIn();
            // Keeps the position between in and out: with in 2 and out 10, an advance to 10.4
            // gives 10 and one to 1.5 gives 2.
            target->position.setValue (in > advanced ? in : std::min (parameters.getOut(), advanced), true);
        }
        // Runs in every state, not only while playing, and after the position was set, so the
        // target is synchronised to the new position.
        target->synchronize (target->getState(), lookAhead.predictPosition (0.0), &lookAhead, frame.getNumber());
        // The state changes only after synchronising, so the last position is still synchronised
        // as playing. A target of length 0 at position 0 has nothing to play and is finalised at
        // once, even if finished was not set.
        if (finished || (target->getState() == AnimationState::playing && target->getPosition() == 0.0 && target->getLength() == 0.0))
            target->setState (AnimationState::finalized, true);
    }
    Element::postUpdate (frame);
}

bool StandalonePlayer::checkValidity (qel::SuccessStatus& result)
{
    if (getTargetTransport() == nullptr)
    {
        result.setError ("No target transport");
        return false;
    }
    return Element::checkValidity (result);
}

bool StandalonePlayer::preload()
{
    auto* target = getTargetTransport();
    if (target == nullptr)
        return false;
    {
        // A target linked off the rendering thread was not yet handed to the look-ahead.
        qel::VolatileTransactionBuilder transaction (lookAhead);
        // The look-ahead must know target and parameters before the preload reset below acts on
        // the target. The transport is set only when it differs, which spares a needless
        // notification.
        lookAhead.parameters.set (&parameters, true);
        if (lookAhead.transport.get() != target)
            lookAhead.transport.set (target, true);
    }
    parameters.onAnimationPreloaded (*target);
    return true;
}

bool StandalonePlayer::activate()
{
    auto* target = getTargetTransport();
    if (target == nullptr)
        return false;
    // Unlike preload, this does not connect the look-ahead, so it counts on preload having run.
    parameters.onAnimationActivated (*target);
    return true;
}

void StandalonePlayer::deactivate()
{
    // A missing target is no failure here: there is simply nothing to reset.
    if (auto* target = getTargetTransport())
        parameters.onAnimationDeactivated (*target);
}

// The object asked about is ignored: whatever asks gets the time base of the target.
qel::Rational* StandalonePlayer::getTimeBase (qel::Object*)
{
    auto* target = getTargetTransport();
    return target != nullptr ? target->timeBase.get() : nullptr;
}

} // namespace vimor
