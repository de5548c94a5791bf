// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/VimorSDK/Element/AnnotatedElement.h"
#include "Libraries/VimorSDK/Layer/SceneTarget.h"
#include "Libraries/VimorSDK/Type/ImageResolution.h"

namespace vimor
{
/**
    A scene target of the set-up with a resolution of its own; subclasses draw a scene or the
    stage into it (render) and say which content maps they feed.
*/
class VirtualScreen : public AnnotatedElement, public SceneTarget
{
    QEL_OBJECT (VirtualScreen, AnnotatedElement)

public:
    /** Declares isDefaultTarget and resolution. */
    static void declareVariables (qel::DeclarationContext& c);

    /** Draws the screen's content for element into the renderer's current target. */
    virtual void render (GraphicsRenderer& renderer, Element* element, Texture* texture, double opacity, DepthMap* depthMap) = 0;

    /** True. */
    bool isFrameProfiled() const override;
    /** The visitor's visitElement. */
    void accept (ElementVisitor& visitor) override;

    /** (0, 0): no physical size. */
    glm::vec2 getSize() const override;
    /** The resolution variable's width and height. */
    glm::vec2 getResolution() const override;
    /** The friendly name. */
    juce::String& getTargetName (juce::String& out) override;
    /** The gamma every targeted content map agrees on; else the set-up's processor gamma; else
        the standard 2.2. */
    const graphics::GammaValue& getRenderingGamma() override;
    /** render, profiled; true. */
    bool renderInto (GraphicsRenderer& renderer, Element* element, SingleLayerRenderer& layerRenderer, Texture* texture, double opacity,
                     DepthMap* depthMap) override;

    /** Whether the set-up shows this screen by default. */
    qel::Boolean isDefaultTarget;
    /** The screen's resolution. */
    ImageResolution resolution { 1024, 1024 };

protected:
    /** Not the default target, 1024 × 1024. */
    VirtualScreen();
};

} // namespace vimor
