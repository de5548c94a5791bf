// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/VimorSDK/Element/Element.h"
#include "Libraries/VimorSDK/Element/Tool.h"

#include <cstdint>

namespace qel
{
class ObjectSelection;
}

namespace vimor
{
class AnimationPlayParameters;
class AnimationTransport;

/**
    The element that changes other elements over time: it has targets, a transport and play
    parameters, and knows when it must apply itself again (needsApply): after its transport moved,
    after its content was edited, after it was activated while playing.
*/
class Animation : public Element, public ExposableElementInterface
{
    QEL_OBJECT (Animation, Element)

public:
    /** Declares expose. */
    static void declareVariables (qel::DeclarationContext& c);

    /** Not exposed, nothing to apply. */
    Animation();

    //==============================================================================
    /** Adds the objects the animation drives to targets. */
    virtual void collectTargets (qel::ObjectSelection& targets) = 0;
    /** Whether object is a target (deep: a target is object or lies inside it). */
    virtual bool isTarget (qel::Object* object, bool deep, qel::VariableDependenciesDeclarator& declarator);
    /** The transport. */
    virtual AnimationTransport& getTransport() = 0;
    /** The play parameters. */
    virtual AnimationPlayParameters& getPlayParameters() = 0;
    /** Called when the transport turns ready. Nothing here. */
    virtual void onReady() {}
    /** Called when the transport turns playing. Nothing here. */
    virtual void onPlaying() {}
    /** Called when the transport turns paused. Nothing here. */
    virtual void onPaused() {}
    /** Called when the transport turns finalized. Nothing here. */
    virtual void onFinalized() {}

    /** Adds to result every animation whose own transport this one drives (deep: and those they
        drive in turn); an animation already collecting adds nothing. */
    void collectDrivenAnimations (bool deep, qel::ObjectSelection& result);

    /** Whether the animation must apply itself at its transport's state and position. */
    bool needsApply() const noexcept { return applyNeeded; }
    /** Sets or clears needsApply. */
    void setNeedsApply (bool needed) noexcept { applyNeeded = needed; }

    //==============================================================================
    /** Opaque RGB 255, 154, 124. */
    std::uint32_t getDisplayColour() const override;
    /** The visitor's visitAnimation. */
    void accept (ElementVisitor& visitor) override;
    /** The transport. */
    qel::Object* getExposedObject() override;
    /** 0: an animation renders nothing of its own. */
    std::int64_t computeContentVersion() override;
    /** The launch logic of the play parameters at preload; true. */
    bool preload() override;
    /** The launch logic of the play parameters at unload. */
    void unload() override;
    /** The launch logic of the play parameters at activation; applies again when playing. True. */
    bool activate() override;
    /** The launch logic of the play parameters at deactivation. */
    void deactivate() override;
    /** The former "resetAtDeactivation" and "resetAtPreload" set the reset event, "deactivateAtEnd"
        is ignored, "launchMode" goes to the play parameters. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;
    /** The base load; nothing to apply afterwards. */
    bool load (qel::ObjectImporter& importer) override;
    /** On the rendering thread: the state hooks, the intensity launch and the needsApply
        bookkeeping. */
    void childChanged (qel::Object* child, qel::Object* origin) override;

    /** Whether the parent element shows the transport. */
    qel::Boolean expose;

private:
    bool applyNeeded = false;
    bool collecting = false;
    // Whether the transport is a variable of the animation's own kind: 0 unknown, 1 yes, 2 no.
    // It depends on the class only, and is asked on every move of the play head.
    std::uint8_t transportOwnKind = 0;
};

} // namespace vimor
