// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Tool/Animation/Animation.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Container/ObjectSelection.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/AsyncTrigger.h"
#include "Libraries/VimorSDK/Element/ElementVisitor.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/Tool/Animation/AnimationPlayParameters.h"
#include "Libraries/VimorSDK/Tool/Animation/AnimationTransport.h"

namespace vimor
{
// Supplies the behaviour that animations share. Lifecycle calls such as preload and activate are
// handed to the play parameters together with the transport, while childChanged turns changes of
// variables into state hooks, intensity launches and the applyNeeded flag. That flag is raised by
// childChanged and activate, and cleared by load or from outside through setNeedsApply. Subclasses
// supply the targets, the transport and the play parameters, on which the methods here are built.
void Animation::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&Animation::expose, "Boolean", "expose");
}

Animation::Animation()
{
    qel::parentDeclaredMembers (*this);
}

std::uint32_t Animation::getDisplayColour() const
{
    return 0xffff9a7cu;
}

bool Animation::isTarget (qel::Object* object, bool deep, qel::VariableDependenciesDeclarator&)
{
    qel::ObjectSelection targets;
    collectTargets (targets);
    if (! deep)
        return targets.contains (object);
    return targets.containsAncestorOf (object, false);
}

void Animation::collectDrivenAnimations (bool deep, qel::ObjectSelection& result)
{
    // Stops endless recursion when animations drive each other. If A drives B and B drives A, a
    // deep collection from A adds B, then A, and the nested call on A returns here.
    if (collecting)
        return;
    collecting = true;
    qel::ObjectSelection targets;
    collectTargets (targets);
    // A target is a transport, so the driven animation is found as its parent; the comparison with
    // getTransport rejects a transport that is not that parent's main one. An animation already in
    // result is neither added again nor descended into.
    for (int i = 0; i < targets.size(); ++i)
        if (auto* transport = dynamic_cast<AnimationTransport*> (targets.get (i)))
            if (auto* driven = dynamic_cast<Animation*> (transport->getParent()); driven != nullptr && &driven->getTransport() == transport && ! result.contains (driven))
            {
                result.add (driven, false, true);
                if (deep)
                    driven->collectDrivenAnimations (true, result);
            }
    collecting = false;
}

void Animation::accept (ElementVisitor& visitor)
{
    visitor.visitAnimation (*this);
}

qel::Object* Animation::getExposedObject()
{
    return &getTransport();
}

std::int64_t Animation::computeContentVersion()
{
    return 0;
}

bool Animation::preload()
{
    getPlayParameters().onAnimationPreloaded (getTransport());
    return true;
}

void Animation::unload()
{
    getPlayParameters().onAnimationUnloaded (getTransport());
}

bool Animation::activate()
{
    getPlayParameters().onAnimationActivated (getTransport());
    // The state is read after the launch logic, so a transport started by it counts as playing.
    // One that was already playing needs the flag too, although its state has not changed.
    if (getTransport().getState() == AnimationState::playing)
        applyNeeded = true;
    return true;
}

void Animation::deactivate()
{
    getPlayParameters().onAnimationDeactivated (getTransport());
}

bool Animation::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    if (name == "resetAtDeactivation" || name == "resetAtPreload")
    {
        // Both former names map alike: true becomes atPreload, false becomes none. A value that is
        // not boolean leaves resetEvent alone, yet the name still counts as handled.
        if (auto* saved = importer.getCurrentState(); saved != nullptr && saved->getType() == qel::State::Type::booleanType)
            getPlayParameters().resetEvent.setValue (saved->getBoolean() ? ResetEvent::atPreload : ResetEvent::none);
        return true;
    }
    if (name == "deactivateAtEnd")
        return true;
    if (name == "launchMode")
        return getPlayParameters().loadVariable (importer, name);
    return Element::loadVariable (importer, name);
}

bool Animation::load (qel::ObjectImporter& importer)
{
    const bool ok = Element::load (importer);
    // Cleared after the base load, because childChanged may have raised the flag while variables
    // were being read.
    applyNeeded = false;
    return ok;
}

void Animation::childChanged (qel::Object* child, qel::Object* origin)
{
    // Every move of the play head passes here: the thread is asked once for both classes.
    const bool onRenderingThread = isRenderingServiceThread();
    if (onRenderingThread)
    {
        auto& transport = getTransport();
        // origin is the variable that changed, child the direct member through which the change
        // arrived.
        if (origin == &transport.state)
        {
            switch (transport.getState())
            {
                case AnimationState::ready: onReady(); break;
                case AnimationState::playing: onPlaying(); break;
                case AnimationState::paused: onPaused(); break;
                case AnimationState::finalized: onFinalized(); break;
            }
        }

        auto& parameters = getPlayParameters();
        if ((origin == &parameters.intensityAboveThreshold || origin == &parameters.launchMode) && isActive())
            parameters.applyIntensityLaunch (transport);

        // Only the variables of the animation's own kind say that its output changed.
        auto* animationClass = qel::classOf<Animation>();
        // Once the flag is up, further changes need no examination until it is cleared.
        if (! applyNeeded && origin != nullptr && animationClass != nullptr)
        {
            // For children other than the transport, a change counts only if the child is declared
            // by a subclass and origin is an editable variable, neither an AsyncTrigger nor
            // intensityAboveThreshold.
            if (child == &transport)
            {
                // The play head moves every frame: the index scan runs once, and only for a
                // playback change.
                if (transport.isPlaybackStateVariable (origin))
                {
                    // Variables of Animation and its bases take the lowest indices. If there were
                    // 10 of them, a transport at index 10 or above would belong to the subclass
                    // and store 1, a lower one 2. A negative index stores nothing, so the search
                    // is repeated next time.
                    if (transportOwnKind == 0)
                        if (const int index = getVariableIndex (child); index >= 0)
                            transportOwnKind = index >= animationClass->getNumVariableSignatures() ? 1 : 2;
                    applyNeeded = transportOwnKind == 1;
                }
            }
            else if (getVariableIndex (child) >= animationClass->getNumVariableSignatures())
                applyNeeded = origin->isEditableIgnoringDependencies() && dynamic_cast<qel::AsyncTrigger*> (origin) == nullptr && origin != &parameters.intensityAboveThreshold;
        }
    }
    // Runs for changes on every thread, after the hooks and the flag, and passes on the answer
    // about the thread.
    reactToChildChange (child, origin, onRenderingThread);
}

} // namespace vimor
