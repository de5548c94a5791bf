// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/2d/VideoRasterizer.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/VimorSDK/Element/ElementVisitor.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Layer/2d/Compo.h"
#include "Libraries/VimorSDK/Layer/3d/Camera.h"
#include "Libraries/VimorSDK/Layer/LayerInterpreters.h"
#include "Libraries/VimorSDK/Layer/VideoRasterizerCache.h"

namespace vimor
{
// Holds the resolution, quality and alpha setting of an offscreen image and acts as the canvas for
// what is drawn into it. The base class supplies validity checks, a content version that rises
// with resolution changes, and neutral answers to the source and depth hooks. CompoVideoRasterizer
// overrides those hooks for a parent Compo: it inherits the resolution from the surrounding canvas
// before each update, renders the composition's scene through the current camera and lets the
// composition finish the texture. Its link to the composition is the parent pointer, looked up on
// each use.
void VideoRasterizer::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("canHavePresets", "False");
    c.attribute ("creatableInteractively", "False");
}

void VideoRasterizer::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&VideoRasterizer::resolution, "InheritableImageResolution", "resolution");
    c.variable (&VideoRasterizer::quality, "RenderingParameters", "quality", { { "default", "{ gammaValue = 2.2, pixelType = \"clamped8Bits\" }" } });
    c.variable (&VideoRasterizer::alphaLayer, "Boolean", "alphaLayer");
}

VideoRasterizer::VideoRasterizer()
{
    qel::parentDeclaredMembers (*this);
    alphaLayer.setValue (true);
    quality.gammaValue.setValue (2.2);
    quality.pixelType.setValue (graphics::PixelType::clamped8Bits);
}

bool VideoRasterizer::hasCompoSource()
{
    return false;
}

bool VideoRasterizer::needsDepthBuffer (Renderable*)
{
    return false;
}

Texture* VideoRasterizer::mapSourceValue (Texture* texture, DepthMap*)
{
    return texture;
}

bool VideoRasterizer::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    // Claims the name as handled without storing anything, so the entry never reaches the base
    // loader.
    if (name == "tools")
        return true;
    return Element::loadVariable (importer, name);
}

void VideoRasterizer::childChanged (qel::Object* child, qel::Object* origin)
{
    // Only the resolution is an image change of its own here; quality and alphaLayer reach the
    // owner through its own change count.
    if (child == &resolution)
    {
        // This count is the content version, so any change below resolution makes the content
        // count as new. Canvas listeners are told only when the width or height itself changed,
        // not for other parts of the resolution.
        ++count;
        if (origin == &resolution.width || origin == &resolution.height)
            notifyCanvasChanged();
    }
    Element::childChanged (child, origin);
}

void VideoRasterizer::accept (ElementVisitor& visitor)
{
    visitor.visitVideoRasterizer (*this);
}

std::int64_t VideoRasterizer::computeContentVersion()
{
    return count;
}

void VideoRasterizer::preUpdate (FrameInformation& frame)
{
    // Quality is brought up to date before the base runs its own preparation.
    quality.updateFromCanvas();
    Element::preUpdate (frame);
}

bool VideoRasterizer::checkValidity (qel::SuccessStatus& result)
{
    // The checks stop at the first failure, so result keeps the message of the earliest one.
    if (! Element::checkValidity (result))
        return false;
    // One zero side is enough to fail: 1920 × 0 is rejected like 0 × 0.
    if (resolution.width.getValue() == 0 || resolution.height.getValue() == 0)
    {
        result.setError ("Empty resolution");
        return false;
    }
    return quality.checkGamma (result);
}

glm::vec2 VideoRasterizer::getSize() const
{
    return { 0.0f, 0.0f };
}

glm::vec2 VideoRasterizer::getResolution() const
{
    return { (float) resolution.width.getValue(), (float) resolution.height.getValue() };
}

// The child is ignored: whatever asks from below gets this rasterizer, so the search for a canvas
// ends here.
Canvas* VideoRasterizer::getCanvasOf (qel::Object*)
{
    return this;
}

Canvas* VideoRasterizer::getCanvasOfDescendant (qel::Object*)
{
    return this;
}

bool VideoRasterizer::announcesCanvasChanges() const
{
    return true;
}

//==============================================================================
void CompoVideoRasterizer::declareVariables (qel::DeclarationContext& c)
{
    // Both variables are declared by the base; only their default attributes are replaced here.
    // The constructor sets the same quality values, and the two places must stay in step.
    c.variableAttribute ("alphaLayer", "default", "True");
    c.variableAttribute ("quality", "default", "{pixelType = \"hdr16Bits\", gammaValue = 1.0}");
}

CompoVideoRasterizer::CompoVideoRasterizer()
{
    // The base constructor has already set 2.2 and clamped8Bits, which these lines replace.
    quality.gammaValue.setValue (1.0);
    quality.pixelType.setValue (graphics::PixelType::hdr16Bits);
    output.setParent (this);
}

// Null when there is no parent or the parent is no Compo; callers must check for that.
Compo* CompoVideoRasterizer::getCompo() const
{
    return dynamic_cast<Compo*> (getParent());
}

bool CompoVideoRasterizer::load (qel::ObjectImporter& importer)
{
    // State of version 0 starts from gamma 2.2 and clamped 8-bit pixels instead of this class's
    // defaults. The values are set before the base loads, so anything it reads for quality
    // afterwards takes precedence.
    if (auto* state = importer.getCurrentState(); state != nullptr && state->getVersion() == 0)
    {
        quality.gammaValue.setValue (2.2);
        quality.pixelType.setValue (graphics::PixelType::clamped8Bits);
    }
    return VideoRasterizer::load (importer);
}

std::int64_t CompoVideoRasterizer::computeContentVersion()
{
    return VideoRasterizer::computeContentVersion();
}

void CompoVideoRasterizer::preUpdate (FrameInformation& frame)
{
    if (auto* compo = getCompo())
    {
        juce::String label;
        // This call fills label, so it must come before the label is joined into the name passed
        // on below.
        auto* canvas = findParentCanvas (*compo, label);
        resolution.inheritFromCanvas (label + " Resolution", canvas);
    }
    VideoRasterizer::preUpdate (frame);
}

bool CompoVideoRasterizer::preload()
{
    // Set up here and released in unload, so the two must be kept as a pair.
    frameBufferRenderer.initialize (getGraphicsContext(), this, getDisplayName (-1) + " modifiers", false);
    return true;
}

void CompoVideoRasterizer::unload()
{
    frameBufferRenderer.release();
}

bool CompoVideoRasterizer::hasCompoSource()
{
    return true;
}

bool CompoVideoRasterizer::needsDepthBuffer (Renderable*)
{
    auto* compo = getCompo();
    return compo != nullptr && compo->hasDepthMap();
}

Texture* CompoVideoRasterizer::mapSourceValue (Texture* texture, DepthMap* depthMap)
{
    // A processor composition applies its modifiers, post-processor, opacity and signal monitor;
    // a plain composition publishes what was drawn.
    auto* compo = getCompo();
    return compo != nullptr ? compo->publishRasterizedTexture (texture, depthMap) : texture;
}

bool CompoVideoRasterizer::rasterize (VideoRasterizerCache& cache, GraphicsRenderer& renderer)
{
    auto* compo = getCompo();
    // Returning before beginProfiling keeps the begin and end calls paired. The cache is asked
    // only whether it has a source; the content drawn is the composition's own scene.
    if (compo == nullptr || cache.getSourceRenderable() == nullptr)
        return false;
    auto& camera = compo->getCurrentCamera();
    // The pass is told whether the camera has a single view, so it is built anew from the current
    // camera on each call.
    const CompoLayerInterpreter pass (this, camera.isSingleView());
    compo->beginProfiling();
    camera.renderScene (compo->scene, renderer, pass);
    compo->endProfiling();
    return true;
}

RenderingParameters* CompoVideoRasterizer::getRenderingParameters() const
{
    auto* compo = getCompo();
    if (compo == nullptr)
        return nullptr;
    juce::String label;
    auto* outer = dynamic_cast<Compo*> (findParentCanvas (*compo, label));
    // A nested composition uses the quality of the composition around it, not its own. When the
    // surrounding canvas is no Compo, the composition's outermost quality is used instead.
    return outer != nullptr ? &outer->getRasterizer().quality : compo->getOutermostQuality();
}

} // namespace vimor
