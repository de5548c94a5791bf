// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/View.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/VimorSDK/Tool/Animation/AnimationEnumerations.h"

namespace qel
{
class Percentage;
}

namespace vimor
{
class AnimationTransport;

/**
    The play settings every animation has: its launch mode (what activation, preload and the
    owning element's intensity do to its transport) and its reset event.

    The owning animation calls onAnimationActivated, onAnimationDeactivated, onAnimationPreloaded
    and onAnimationUnloaded with its transport; while the animation is active the parameters
    watch the intensity of the nearest element that has one, which is "above the threshold" from
    1/128 on. Inside an element of class "CueListItem" none of this acts: the cue list drives it.
*/
class AnimationPlayParameters : public qel::Object, public qel::View
{
    QEL_OBJECT (AnimationPlayParameters, qel::Object)

public:
    /** Declares launchMode and resetEvent. */
    static void declareVariables (qel::DeclarationContext& c);

    /** manual, reset at preload. */
    AnimationPlayParameters();
    /** Stops watching the intensity. */
    ~AnimationPlayParameters() override;

    /** The intensity from which an animation counts as on. */
    static constexpr double intensityThreshold = 0.0078125;

    /** Whether the nearest element holding the animation is a "CueListItem". */
    bool isInCueList() const;
    /** Resets on atActivation; restarts for restartWithActivation; starts watching the intensity
        and applies the intensity launch. */
    void onAnimationActivated (AnimationTransport& transport);
    /** Resets for restartWithActivation at atActivation; stops watching the intensity. */
    void onAnimationDeactivated (AnimationTransport& transport);
    /** Resets on atPreload. */
    void onAnimationPreloaded (AnimationTransport& transport);
    /** Resets for restartWithActivation at atPreload. */
    void onAnimationUnloaded (AnimationTransport& transport);
    /** For the intensity modes: plays (restarting first for restartWithIntensity) above the
        threshold; pauses (and resets for restartWithIntensity unless the reset event is none)
        below it. */
    void applyIntensityLaunch (AnimationTransport& transport);
    /** intensityAboveThreshold := the watched intensity is at least the threshold. */
    void updateIntensityAboveThreshold (bool notify);
    /** The watched intensity, or null. */
    qel::Percentage* getWatchedIntensity() const noexcept { return watchedIntensity; }
    /** Whether the animation runs (between its activation and deactivation). */
    bool isActivated() const noexcept { return activated; }

    /** A change of the watched intensity. */
    void objectChanged (qel::Object* viewed, qel::Object* changed) override;
    /** The watched intensity leaves. */
    void objectDeinitialized (qel::Object* object) override;
    /** The watched intensity is gone. */
    void objectDeleted (qel::Object* object) override;

    /** launchMode and resetEvent are hidden in a cue list. */
    bool isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;
    /** A saved "deactivateAtEnd" is accepted and ignored. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;

    /** What activation and intensity do to the transport. */
    AnimationLaunchMode launchMode;
    /** When a reset happens by itself. */
    ResetEvent resetEvent;
    /** Whether the watched intensity is at least the threshold (owned, not saved). */
    qel::Boolean intensityAboveThreshold;

private:
    qel::Percentage* watchedIntensity = nullptr;
    bool activated = false;

    void watch (qel::Percentage* intensity);
};

} // namespace vimor
