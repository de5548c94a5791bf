// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Tool/Animation/AnimationPlayParameters.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/VimorSDK/Element/Element.h"
#include "Libraries/VimorSDK/Tool/Animation/AnimationTransport.h"

namespace vimor
{
namespace
{
// Decides when an animation's transport is rewound, played or paused, from activation, preload and
// an intensity watched through the View callbacks. The four onAnimation methods are the entry
// points, and the decisions end in setState calls on the transport they are given. Activation
// picks the intensity, compares it with the threshold and applies the result; later changes of
// that intensity update intensityAboveThreshold through objectChanged. Inside a CueListItem the
// transport is left alone, and activation and deactivation just record the activated flag.
Element* findHoldingElement (const qel::Object& parameters)
{
    auto* animation = parameters.getParent();
    if (animation == nullptr)
        return nullptr;
    // The direct parent is tested first, which spares the class search when the animation sits
    // right under an element.
    if (auto* parent = animation->getParent(); parent != nullptr && isElement (parent))
        return static_cast<Element*> (parent);
    return animation->findParentOfClass<Element>();
}

void resetTransport (AnimationTransport& transport)
{
    transport.setState (AnimationState::ready, true);
}

void playTransport (AnimationTransport& transport)
{
    transport.setState (AnimationState::playing, true);
}
} // namespace

void AnimationPlayParameters::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&AnimationPlayParameters::launchMode, "AnimationLaunchMode", "launchMode", { { "default", "\"manual\"" } });
    c.variable (&AnimationPlayParameters::resetEvent, "ResetEvent", "resetEvent", { { "advanced", "True" } });
}

AnimationPlayParameters::AnimationPlayParameters()
{
    qel::parentDeclaredMembers (*this);
    // intensityAboveThreshold is not declared in declareVariables, so parentDeclaredMembers does
    // not cover it and it is parented by hand.
    intensityAboveThreshold.setParent (this);
}

AnimationPlayParameters::~AnimationPlayParameters()
{
    // The view must leave the intensity while this object is still whole, or the intensity would
    // keep a dead viewer.
    watch (nullptr);
}

bool AnimationPlayParameters::isInCueList() const
{
    auto* holder = findHoldingElement (*this);
    return holder != nullptr && holder->getClassName() == "CueListItem";
}

void AnimationPlayParameters::watch (qel::Percentage* intensity)
{
    // Watching the same intensity again must not detach and attach once more.
    if (watchedIntensity == intensity)
        return;
    if (watchedIntensity != nullptr)
        detachFrom (watchedIntensity);
    watchedIntensity = intensity;
    if (watchedIntensity != nullptr)
        attachTo (watchedIntensity, false);
}

void AnimationPlayParameters::onAnimationActivated (AnimationTransport& transport)
{
    if (! isInCueList())
    {
        // The flag is read on resetEvent itself, so whoever sets it there holds off this automatic
        // rewind.
        if (resetEvent.get() == ResetEvent::atActivation && ! resetEvent.hasFlag (AnimationTransport::updatingFlag))
            resetTransport (transport);
        if (launchMode.get() == AnimationLaunchMode::restartWithActivation)
        {
            // Rewinding first matters: on a transport that is already playing, setState (playing)
            // alone returns without writing anything, so there would be no restart.
            resetTransport (transport);
            playTransport (transport);
        }

        qel::Percentage* intensity = nullptr;
        auto* animation = getParent();
        auto* element = animation == nullptr ? nullptr : (isElement (animation) ? static_cast<Element*> (animation) : animation->findParentOfClass<Element>());
        // Climbs from the nearest element outwards until one offers an intensity. If none does,
        // intensity stays null and the animation counts as below the threshold.
        for (; element != nullptr && intensity == nullptr; element = element->findParentOfClass<Element>())
            intensity = element->getIntensityVariable();
        // The order counts: the comparison reads watchedIntensity, and the launch reads the result
        // of the comparison. The comparison does not notify because the launch is applied by hand
        // on the next line.
        watch (intensity);
        updateIntensityAboveThreshold (false);
        applyIntensityLaunch (transport);
    }
    activated = true;
}

void AnimationPlayParameters::onAnimationDeactivated (AnimationTransport& transport)
{
    if (! isInCueList())
    {
        if (resetEvent.get() == ResetEvent::atActivation && launchMode.get() == AnimationLaunchMode::restartWithActivation)
            resetTransport (transport);
        watch (nullptr);
    }
    activated = false;
}

void AnimationPlayParameters::onAnimationPreloaded (AnimationTransport& transport)
{
    if (isInCueList())
        return;
    if (resetEvent.get() == ResetEvent::atPreload && ! resetEvent.hasFlag (AnimationTransport::updatingFlag))
        resetTransport (transport);
}

void AnimationPlayParameters::onAnimationUnloaded (AnimationTransport& transport)
{
    if (isInCueList())
        return;
    if (resetEvent.get() == ResetEvent::atPreload && launchMode.get() == AnimationLaunchMode::restartWithActivation)
        resetTransport (transport);
}

void AnimationPlayParameters::applyIntensityLaunch (AnimationTransport& transport)
{
    const auto mode = launchMode.get();
    if (isInCueList() || (mode != AnimationLaunchMode::restartWithIntensity && mode != AnimationLaunchMode::playWithIntensity))
        return;

    // One transaction spans the whole launch, since a restart or a pause with rewind takes two
    // state changes.
    qel::VolatileTransactionBuilder transaction (transport);
    if (intensityAboveThreshold.getValue())
    {
        if (mode == AnimationLaunchMode::restartWithIntensity)
            resetTransport (transport);
        playTransport (transport);
        return;
    }
    // For playWithIntensity the transport stays paused here, so a later rise plays on from paused;
    // restartWithIntensity goes on to ready unless the reset event is none.
    transport.setState (AnimationState::paused, true);
    if (mode == AnimationLaunchMode::restartWithIntensity && resetEvent.get() != ResetEvent::none)
        resetTransport (transport);
}

void AnimationPlayParameters::updateIntensityAboveThreshold (bool notify)
{
    // The threshold itself counts as above: 0.0078125 gives true, 0.005 gives false, and so does
    // having no watched intensity.
    intensityAboveThreshold.setValue (watchedIntensity != nullptr && watchedIntensity->getValue() >= intensityThreshold, notify);
}

void AnimationPlayParameters::objectChanged (qel::Object* viewed, qel::Object*)
{
    if (viewed == watchedIntensity)
        updateIntensityAboveThreshold (true);
}

void AnimationPlayParameters::objectDeinitialized (qel::Object* object)
{
    if (object == watchedIntensity)
        watch (nullptr);
}

void AnimationPlayParameters::objectDeleted (qel::Object* object)
{
    if (object == watchedIntensity)
    {
        // The pointer is cleared before detaching, so nothing that runs during detachFrom can
        // reach the dying object through it.
        watchedIntensity = nullptr;
        detachFrom (object);
    }
}

bool AnimationPlayParameters::isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    if ((variable == &launchMode || variable == &resetEvent) && isInCueList())
        return false;
    return qel::Object::isVariableVisible (variable, declarator);
}

bool AnimationPlayParameters::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    if (name == "deactivateAtEnd")
        return true;
    return qel::Object::loadVariable (importer, name);
}

} // namespace vimor
