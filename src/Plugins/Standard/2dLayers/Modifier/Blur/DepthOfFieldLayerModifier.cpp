// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Modifier/Blur/DepthOfFieldLayerModifier.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Graphics/Type/RenderTargetParameters.h"
#include "Libraries/VimorSDK/Graphics/Texture/Sampler2dTexture.h"
#include "Libraries/VimorSDK/Layer/2d/Compo.h"
#include "Libraries/VimorSDK/Layer/2d/VideoRasterizer.h"

namespace vimor
{
// Splits an image by depth into near, focus and far layers, blurs the near and far ones, and hands
// back a node that stacks the result. modify() drives it all: it links the inputs to a single
// decomposer node, renders that node three times with different ranges into three frame buffers,
// and passes the outer two through their blur modifiers into two more. The recomposer is then
// linked to the results and returned. The five renderers are set up together, by preload() or by
// the first modify() that finds no graphics context, and are released by unload() and the
// destructor.
void DepthOfFieldDecomposerModifiedTexture::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&DepthOfFieldDecomposerModifiedTexture::depthMap, "WeakPointer(DepthMap)", "depthMap");
    c.variable (&DepthOfFieldDecomposerModifiedTexture::range, "Vector4d", "range");
}

DepthOfFieldDecomposerModifiedTexture::DepthOfFieldDecomposerModifiedTexture() : ModifiedTexture (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

DepthOfFieldDecomposerModifiedTexture::~DepthOfFieldDecomposerModifiedTexture()
{
    inputTexture.set (nullptr, false);
    maskTexture.set (nullptr, false);
    depthMap.set (nullptr, false);
}

void DepthOfFieldRecomposerModifiedTexture::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&DepthOfFieldRecomposerModifiedTexture::nearTexture, "WeakPointer(Texture)", "nearTexture");
    c.variable (&DepthOfFieldRecomposerModifiedTexture::focusTexture, "WeakPointer(Texture)", "focusTexture");
    c.variable (&DepthOfFieldRecomposerModifiedTexture::farTexture, "WeakPointer(Texture)", "farTexture");
    c.variable (&DepthOfFieldRecomposerModifiedTexture::visualizeLayers, "Boolean", "visualizeLayers");
    c.variable (&DepthOfFieldRecomposerModifiedTexture::backgroundColor, "ColorWithAlpha", "backgroundColor");
}

DepthOfFieldRecomposerModifiedTexture::DepthOfFieldRecomposerModifiedTexture() : ModifiedTexture (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

DepthOfFieldRecomposerModifiedTexture::~DepthOfFieldRecomposerModifiedTexture()
{
    // One loop is possible because the five links share a type; a braced list of pointers to
    // different types would not compile.
    for (auto* pointer : { &inputTexture, &maskTexture, &nearTexture, &focusTexture, &farTexture })
        pointer->set (nullptr, false);
}

//==============================================================================
void DepthOfFieldLayerModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&DepthOfFieldLayerModifier::visualizeLayers, "Boolean", "visualizeLayers", { { "default", "False" } });
    c.variable (&DepthOfFieldLayerModifier::blurLayerVisualization, "Boolean", "blurLayerVisualization", { { "default", "False" } });
    // The constructor sets these three numbers again, as it does the blur radii and blending modes
    // below, so change both places together.
    c.variable (&DepthOfFieldLayerModifier::focusParameters, "FocusParameters", "focusParameters",
                { { "default", "{focalRegion = 5, nearTransition = 3, farTransition = 6}" } });
    c.variable (&DepthOfFieldLayerModifier::nearBlur, "BlurV8LayerModifier", "nearBlur",
                { { "default", "{radius = 15, style = {blendingModeWithInput = \"normal\"}}" }, { "displayInElementTree", "True" } });
    c.variable (&DepthOfFieldLayerModifier::farBlur, "BlurV8LayerModifier", "farBlur",
                { { "default", "{radius = 8, style = {blendingModeWithInput = \"normal\"}}" }, { "displayInElementTree", "True" } });
}

DepthOfFieldLayerModifier::DepthOfFieldLayerModifier()
{
    qel::parentDeclaredMembers (*this);
    // Same values as the declared defaults. The focus distance gets no value here.
    focusParameters.focalRegion.setValue (5.0, false);
    focusParameters.nearTransition.setValue (3.0, false);
    focusParameters.farTransition.setValue (6.0, false);
    nearBlur.radius.setValue (15.0, false);
    farBlur.radius.setValue (8.0, false);
    nearBlur.style.blendingModeWithInput.setValue (BlendingMode::normal);
    farBlur.style.blendingModeWithInput.setValue (BlendingMode::normal);
}

DepthOfFieldLayerModifier::~DepthOfFieldLayerModifier()
{
    for (auto& renderer : layerRenderers)
        renderer.release();
    for (auto& renderer : blurredRenderers)
        renderer.release();
}

// Maps focus settings that used to be variables of the modifier itself onto members of
// focusParameters. Names it does not know go to the base class.
bool DepthOfFieldLayerModifier::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    // Reports success without importing anything, so a document holding this variable still loads.
    if (name == "blurModifier")
        return true;
    qel::Object* target = nullptr;
    // Both spellings load into the same member; if a document has both, the later one wins.
    if (name == "focusDistance" || name == "focalDistance")
        target = &focusParameters.distance;
    else if (name == "focalRegion")
        target = &focusParameters.focalRegion;
    else if (name == "nearTransition")
        target = &focusParameters.nearTransition;
    else if (name == "farTransition")
        target = &focusParameters.farTransition;
    if (target == nullptr)
        return PreRasterizableLayerModifier::loadVariable (importer, name);
    // One old name is enough to switch automatic off, even focalRegion alone, and it happens
    // before the import, so it stays off if the import fails.
    focusParameters.automatic.setValue (false);
    return importer.importObject (*target);
}

// Covers all five renderers in one go, which lets modify() test only the first of them to know
// whether this has run.
void DepthOfFieldLayerModifier::initializeRenderers()
{
    const auto name = getDisplayName (0);
    const char* suffixes[] = { " Near", " Focus", " Far" };
    for (int i = 0; i < 3; ++i)
        layerRenderers[i].initialize (getGraphicsContext(), this, name + suffixes[i], false);
    blurredRenderers[0].initialize (getGraphicsContext(), this, name + " Near Blurred", false);
    blurredRenderers[1].initialize (getGraphicsContext(), this, name + " Far Blurred", false);
}

bool DepthOfFieldLayerModifier::preload()
{
    initializeRenderers();
    return PreRasterizableLayerModifier::preload();
}

void DepthOfFieldLayerModifier::unload()
{
    PreRasterizableLayerModifier::unload();
    getPreRasterizer().release();
    for (auto& renderer : layerRenderers)
        renderer.release();
    for (auto& renderer : blurredRenderers)
        renderer.release();
}

// Rendering happens within the call, because the three layers share one decomposer: its range must
// stay as set until the layer is drawn, and the next call replaces it. Each index has its own
// renderer, so a layer is not overwritten by the following ones.
Texture* DepthOfFieldLayerModifier::renderLayer (int i, const glm::vec4& range)
{
    if (decomposer.range.getVector() != range)
        decomposer.range.setValue (range);
    return layerRenderers[i].renderWith (decomposer);
}

Texture* DepthOfFieldLayerModifier::modify (const LayerModifierInput& input)
{
    auto* texture = getInputTexture (input);
    auto* mask = getMaskTexture (input);
    if (texture == nullptr || input.depthMap == nullptr)
        return nullptr;

    // Has to come before the distance, region and transitions are read below, or the ranges would
    // be cut from the previous camera state.
    focusParameters.updateFromCurrentCamera();
    decomposer.inputTexture.set (texture, true);
    decomposer.depthMap.set (input.depthMap, true);
    // The mask may be null, unlike the input and the depth map, which were tested above.
    decomposer.maskTexture.set (mask, true);

    // Covers a modify() that runs without a preceding preload().
    if (layerRenderers[0].getGraphicsContext() == nullptr)
        initializeRenderers();
    // Adds a target only when there is none, so repeated frames do not pile up targets. The format
    // keeps alpha, which carries each layer's fade.
    const auto addTarget = [] (FrameBufferRenderer& renderer) {
        if (renderer.getParameters().renderTargets.size() == 0)
            renderer.getParameters().addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::colorWithAlpha,
                                                           graphics::PixelType::clamped8Bits, false, true, graphics::CubeFace::positiveX);
    };
    // The blurred renderers are left out here; they copy their parameters from a layer renderer
    // further down.
    for (auto& renderer : layerRenderers)
        addTarget (renderer);

    const float d = (float) focusParameters.distance.getValue();
    const float r = (float) focusParameters.focalRegion.getValue();
    const float n = (float) focusParameters.nearTransition.getValue();
    const float f = (float) focusParameters.farTransition.getValue();
    // Neighbouring layers share a boundary and a slope, so one fades out where the next fades in.
    // With distance 10, region 5 and transitions 3 and 6, near ends at 10 - 2.5 - 3 = 4.5 with
    // slope 1/3, and focus starts with the same pair. That ramp reaches 7.5, the front of the
    // region; focus ends and far starts at 12.5 with slope 1/6.
    Texture* nearLayer = renderLayer (0, { -1.0f, 1.0f, d - r / 2.0f - n, 1.0f / n });
    Texture* focusLayer = renderLayer (1, { d - r / 2.0f - n, 1.0f / n, d + r / 2.0f, 1.0f / f });
    Texture* farLayer = renderLayer (2, { d + r / 2.0f, 1.0f / f, 1.0f, -1.0f });

    // Blurring is skipped in one case only: layers shown tinted with blurLayerVisualization off.
    // Without tinting, that second switch has no effect.
    if (! (visualizeLayers.getValue() && ! blurLayerVisualization.getValue()))
    {
        const auto blur = [&] (BlurV8LayerModifier& modifier, Texture* layer, int i) -> Texture* {
            if (layer == nullptr)
                return nullptr;
            auto* blurred = modifier.modify ({ layer, input.depthMap, input.canvas });
            if (blurred == nullptr)
                return nullptr;
            // Blurred index 1 pairs with layer renderer 2, as the focus layer in between is never
            // blurred.
            auto& target = blurredRenderers[i];
            // The same parameters as the layer's own frame buffer.
            layerRenderers[i == 0 ? 0 : 2].getParameters().copyTo (target.getParameters());
            return target.renderWith (*blurred);
        };
        nearLayer = blur (nearBlur, nearLayer, 0);
        farLayer = blur (farBlur, farLayer, 1);
    }
    // Catches a failed layer rendering as well as a failed blur, since the lambda passes both on
    // as null.
    if (nearLayer == nullptr || farLayer == nullptr)
        return nullptr;

    // Transparent black stays in use when no composition encloses the modifier.
    std::array<float, 4> background { 0.0f, 0.0f, 0.0f, 0.0f };
    if (auto* compo = Compo::findEnclosingCompo (*this))
    {
        background = compo->background.getRgba();
        // Without an alpha layer the background is made opaque: a background alpha of 0.25 becomes
        // 1, while the colour is kept.
        if (! compo->getRasterizer().alphaLayer.getValue())
            background[3] = 1.0f;
    }
    const auto& current = recomposer.backgroundColor;
    // Written only when different, so an unchanged background does not touch the recomposer; the
    // same goes for visualizeLayers below.
    if (current.getRgba() != background)
        recomposer.backgroundColor.setRGBA (background[0], background[1], background[2], background[3]);
    if (recomposer.visualizeLayers.getValue() != visualizeLayers.getValue())
        recomposer.visualizeLayers.setValue (visualizeLayers.getValue());
    recomposer.inputTexture.set (texture, true);
    recomposer.maskTexture.set (mask, true);
    recomposer.nearTexture.set (nearLayer, true);
    recomposer.focusTexture.set (focusLayer, true);
    recomposer.farTexture.set (farLayer, true);
    // The member itself is returned, not yet rendered here. It refers to textures of this
    // modifier's renderers, and the next modify() relinks the same node.
    return &recomposer;
}

} // namespace vimor
