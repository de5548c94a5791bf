// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/VimorSDK/Graphics/BlendingMode/BlendingMode.h"
#include "Libraries/VimorSDK/Graphics/Renderer/FrameBufferRenderer.h"
#include "Libraries/VimorSDK/Type/RenderingParameters.h"
#include "Plugins/Standard/2dLayers/Modifier/LayerModifierBases.h"
#include "Plugins/Standard/2dLayers/Modifier/Utility/UtilityLayerModifiers.h"

namespace vimor
{
/** The input with its alpha multiplied by the red of a mask. */
class FeedbackMaskTexture : public Texture
{
    QEL_OBJECT (FeedbackMaskTexture, Texture)

public:
    /** Declares inputTexture and maskTexture. */
    static void declareVariables (qel::DeclarationContext& c);
    /** No inputs. */
    FeedbackMaskTexture();
    /** Clears the links. */
    ~FeedbackMaskTexture() override;

    /** The picture. */
    qel::WeakPointer<Texture> inputTexture;
    /** Its alpha's factor, in red. */
    qel::WeakPointer<Texture> maskTexture;
};

/**
    Trails: every frame the previous result, passed through modifiers and faded by feedbackLevel,
    is drawn again, and the input is drawn over it with blendingMode. The intensity cross-fades
    from the input (0) to the accumulated image alone (1).
*/
class FeedbackLayerModifier : public PreRasterizableLayerModifier
{
    QEL_OBJECT (FeedbackLayerModifier, PreRasterizableLayerModifier)

public:
    /** Declares modifiers, quality, blendingMode, sourceLevel, feedbackLevel and skipFrames. */
    static void declareVariables (qel::DeclarationContext& c);
    /** Screen, source 1, feedback 0.8, no skipped frame. */
    FeedbackLayerModifier();
    /** Clears the output node's links. */
    ~FeedbackLayerModifier() override;

    /** One feedback step; the output node, or null when the target cannot be prepared. */
    Texture* modify (const LayerModifierInput& input) override;
    /** The modifier's elements, then those of every sub-modifier. */
    void collectUsedElements (HelpersHost& host) override;
    /** The frame number: the output changes every frame. */
    std::int64_t computeContentVersion() override;
    /** Initialises both feedback renderers and restarts from the first, then the base's preload. */
    bool preload() override;
    /** The base's unload, then releases the pre-rasterizer and both feedback renderers. */
    void unload() override;
    /** Clears both feedback images, so that a new activation starts without history. */
    void deactivate() override;
    /** quality follows the canvas when it inherits, then the element's. */
    void postUpdate (FrameInformation& frame) override;

    /** Feedback renderer i (0 or 1). */
    FrameBufferRenderer& getFeedbackRenderer (int i) noexcept { return feedbackRenderers[i & 1]; }
    /** The output node. */
    OverlayModifiedTexture& getOutputTexture() noexcept { return outputTexture; }
    /** The node that draws the input into the loop. */
    FeedbackMaskTexture& getFeedbackMaskTexture() noexcept { return feedbackMaskTexture; }

    /** Applied in order to the previous image before it is drawn again. */
    qel::ObjectOwnedVector modifiers;
    /** The feedback frame buffers' settings. */
    RenderingParameters quality;
    /** How the input is drawn over the faded previous image. */
    BlendingMode blendingMode;
    /** Opacity of the input. */
    qel::Percentage sourceLevel { 1.0 };
    /** Opacity of the previous image. */
    qel::Percentage feedbackLevel { 0.8 };
    /** The input enters on frames that are multiples of skipFrames + 1. */
    qel::PositiveInteger skipFrames;

private:
    void configureRenderers (const LayerModifierInput& input);
    Texture* step (const LayerModifierInput& input);

    FrameBufferRenderer feedbackRenderers[2];
    int nextTarget = 0;
    FeedbackMaskTexture feedbackMaskTexture;
    OverlayModifiedTexture outputTexture;
};

} // namespace vimor
