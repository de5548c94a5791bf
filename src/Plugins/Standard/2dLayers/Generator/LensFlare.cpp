// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Generator/LensFlare.h"

#include "Libraries/Framework/Object/View.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/Value/RandomGenerator.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/Texture/Sampler2dTexture.h"
#include "Libraries/VimorSDK/Graphics/Texture/Texture.h"
#include "Libraries/VimorSDK/Layer/2d/Compo.h"
#include "Libraries/VimorSDK/Layer/Renderable.h"
#include "Libraries/VimorSDK/Type/GeometricHelpers.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace vimor
{
// Draws lens flares: images placed along a segment and blended into one off-screen picture.
// LensFlareLayerGenerator::getRawTexture renders its flares in order and reuses the picture until
// the content version changes; it needs the frame buffer renderer that preload sets up. Each flare
// draws itself in renderFlare, where prepareShader loads the colour settings and placeCopy builds
// the matrix. A LightLensFlare draws one copy, a TrailLensFlare a seeded series of them. When a 3D
// object is linked, postUpdate moves the segment along with it.
void LensFlareFragmentColorShader::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&LensFlareFragmentColorShader::color, "ColorWithAlpha", "color", { { "default", "{red=1., green=1., blue=1., alpha=1.}" } });
    c.variable (&LensFlareFragmentColorShader::brightness, "SignedPercentage", "brightness");
    c.variable (&LensFlareFragmentColorShader::contrast, "SignedPercentage", "contrast");
    c.variable (&LensFlareFragmentColorShader::gamma, "SignedPercentage", "gamma");
    c.variable (&LensFlareFragmentColorShader::texture, "WeakPointer(Texture)", "texture");
    c.variable (&LensFlareFragmentColorShader::opacity, "Percentage", "opacity", { { "default", "1.0" } });
}

LensFlareFragmentColorShader::LensFlareFragmentColorShader()
{
    qel::parentDeclaredMembers (*this);
    // The constructor repeats the declared defaults as values, so the two have to be changed
    // together.
    color.setRGBA (1.0, 1.0, 1.0, 1.0);
    opacity.setValue (1.0);
}

LensFlareFragmentColorShader::~LensFlareFragmentColorShader() = default;

//==============================================================================
void LensFlare::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&LensFlare::generator, "OwnedPointer(LayerGenerator)", "generator",
                { { "default", "=> 'ReferencedImageLayerGenerator void" }, { "displayInElementTree", "True" } });
    c.variable (&LensFlare::blendingMode, "BlendingMode", "blendingMode", { { "default", "\"normal\"" } });
    c.variable (&LensFlare::opacity, "Percentage", "opacity", { { "default", "1.0" }, { "oftenAnimated", "True" } });
    c.variable (&LensFlare::anchor, "Canvas2dPosition", "anchor", { { "default", "{x=0.5, y=0.5}" } });
}

LensFlare::LensFlare()
{
    qel::parentDeclaredMembers (*this);
    // The shader is not a declared variable, so parentDeclaredMembers does not reach it and its
    // parent is set by hand.
    flareShader.setParent (this);
    blendingMode.setValue (BlendingMode::normal);
    opacity.setValue (1.0);
    anchor.setVector ({ 0.5f, 0.5f }, false);
}

LensFlare::~LensFlare()
{
    generator.set (nullptr, false);
}

// Whatever lies below the flare is measured on the canvas of the flare's own image.
Canvas* LensFlare::getCanvasOfDescendant (qel::Object*)
{
    return generator.get();
}

Canvas* LensFlare::getCanvasOf (qel::Object* child)
{
    // The anchor is a point of the image itself, hence the image's canvas. The other children use
    // the canvas that the nearest enclosing provider gives for this flare, or null when no
    // ancestor is a provider.
    if (child == &anchor)
        return generator.get();
    for (auto* owner = getParent(); owner != nullptr; owner = owner->getParent())
        if (auto* provider = dynamic_cast<CanvasProvider*> (owner))
            return provider->getCanvasOf (this);
    return nullptr;
}

// Works in units of the canvas height, so that lengths and angles are the same in both directions:
// x is multiplied by the aspect ratio on the way in and divided by it on the way out. The distance
// is a fraction of the segment, the offset a sideways shift in canvas heights. On a 2:1 canvas
// with a segment from (0, 0) to (1, 0), distance 0.25 and offset 0.1 give the point (0.25, 0.1).
glm::mat4 LensFlare::placeCopy (glm::vec2 begin, glm::vec2 end, double distance, double offset, double angle, bool alignToAxis,
                                Placement2dScaleOwnedPointer& scale, double factor)
{
    const double a = findCanvas (this)->getAspectRatio();
    const double dx = (end.x - begin.x) * a, dy = end.y - begin.y;
    const double length = std::sqrt (dx * dx + dy * dy);
    // A segment without length has no direction: it runs along x.
    const double ux = length > 0.0 ? dx / length : 1.0, uy = length > 0.0 ? dy / length : 0.0;
    const double px = (begin.x * a + distance * length * ux - offset * uy) / a;
    const double py = begin.y + distance * length * uy + offset * ux;
    // Radians, as atan2 returns and glm::rotate takes them; with alignToAxis the angle counts from
    // the segment's direction instead of the x axis.
    const double theta = angle + (alignToAxis ? std::atan2 (uy, ux) : 0.0);
    // Without a scale object the size is zero and the copy covers no area.
    glm::vec2 s = scale.get() != nullptr ? scale.get()->getScale() : glm::vec2 (0.0f);
    s *= (float) factor;

    auto m = glm::translate (glm::mat4 (1.0f), glm::vec3 ((float) px, (float) py, 0.0f));
    // The turn happens between two scalings by the aspect ratio, or the image would be sheared. On
    // a 2:1 canvas a quarter turn takes a point 0.1 to the right (0.2 canvas heights) to 0.2 in y.
    if (theta != 0.0)
        m = m * glm::scale (glm::mat4 (1.0f), { (float) (1.0 / a), 1.0f, 1.0f }) * glm::rotate (glm::mat4 (1.0f), (float) theta, { 0.0f, 0.0f, 1.0f }) * glm::scale (glm::mat4 (1.0f), { (float) a, 1.0f, 1.0f });
    // Read from right to left: the anchor goes to the origin, the image is scaled and turned
    // around it, and the anchor lands on the computed point.
    return m * glm::scale (glm::mat4 (1.0f), { s.x, s.y, 1.0f }) * glm::translate (glm::mat4 (1.0f), glm::vec3 (-anchor.getVector(), 0.0f));
}

void LensFlare::prepareShader (Texture* image, const qel::ColorWithAlpha& colour, double brightness, double contrast, double gamma)
{
    // Only what differs is set: a change here would count as new content.
    if (flareShader.color.getRgba() != colour.getRgba())
        colour.copyTo (flareShader.color);
    if (flareShader.texture.getStoredTarget() != image)
        flareShader.texture.set (image, true);
    // The value is limited before the comparison. A brightness of 1.5 is stored as 1.0, and at the
    // next frame it compares equal and sets nothing.
    const auto set = [] (qel::Real& target, double value, double low) {
        value = juce::jlimit (low, 1.0, value);
        if (target.getValue() != value)
            target.setValue (value);
    };
    // The opacity comes from the flare itself and stops at 0, while the three signed settings go
    // down to -1.
    set (flareShader.opacity, opacity.getValue(), 0.0);
    set (flareShader.brightness, brightness, -1.0);
    set (flareShader.contrast, contrast, -1.0);
    set (flareShader.gamma, gamma, -1.0);
}

//==============================================================================
void LightLensFlare::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&LightLensFlare::color, "ColorWithAlpha", "color", { { "default", "{red=1., green=1., blue=1., alpha=1.}" } });
    c.variable (&LightLensFlare::brightness, "SignedPercentage", "brightness");
    c.variable (&LightLensFlare::contrast, "SignedPercentage", "contrast");
    c.variable (&LightLensFlare::gamma, "SignedPercentage", "gamma");
    c.variable (&LightLensFlare::scale, "Placement2dScaleOwnedPointer", "scale",
                { { "default", "=> 'ScaleFactorPlacement2dScale void" }, { "propagateChildrenChanges", "True" }, { "displayAsParameterGroup", "False" } });
    c.variable (&LightLensFlare::distance, "Percentage", "distance", { { "default", "0.5" } });
    c.variable (&LightLensFlare::offset, "SignedPercentage", "offset");
    c.variable (&LightLensFlare::angle, "Angle", "angle");
    c.variable (&LightLensFlare::alignToAxis, "Boolean", "alignToAxis");
}

LightLensFlare::LightLensFlare()
{
    qel::parentDeclaredMembers (*this);
    // The flag goes with the propagateChildrenChanges attribute in the declaration of scale.
    scale.setFlag (flagPropagateChildrenChanges);
}

LightLensFlare::~LightLensFlare()
{
    scale.set (nullptr, false);
}

// The matrix and the blending mode are popped in the reverse order of their pushes, which leaves
// the renderer's stacks as they were for the next flare.
void LightLensFlare::renderFlare (GraphicsRenderer& renderer, Texture* image, glm::vec2 begin, glm::vec2 end)
{
    prepareShader (image, color, brightness.getValue(), contrast.getValue(), gamma.getValue());
    renderer.pushWindowMatrix (placeCopy (begin, end, distance.getValue(), offset.getValue(), angle.getValue(), alignToAxis.getValue(), scale, 1.0));
    renderer.pushBlendingMode (blendingMode.get());
    renderer.renderQuadWithShader (&flareShader, nullptr);
    renderer.popBlendingMode();
    renderer.popWindowMatrix();
}

//==============================================================================
void TrailLensFlare::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&TrailLensFlare::seed, "Seed", "seed");
    c.variable (&TrailLensFlare::count, "PositiveInteger", "count", { { "default", "5" } });
    c.variable (&TrailLensFlare::color, "ColorWithAlpha", "color", { { "default", "{red=1., green=1., blue=1., alpha=1.}" } });
    c.variable (&TrailLensFlare::brightness, "SignedPercentage", "brightness");
    c.variable (&TrailLensFlare::contrast, "SignedPercentage", "contrast");
    c.variable (&TrailLensFlare::gamma, "SignedPercentage", "gamma");
    c.variable (&TrailLensFlare::scale, "Placement2dScaleOwnedPointer", "scale",
                { { "default", "=> 'ScaleFactorPlacement2dScale void" }, { "propagateChildrenChanges", "True" }, { "displayAsParameterGroup", "False" } });
    c.variable (&TrailLensFlare::scaleRandom, "PositiveReal", "scaleRandom", { { "default", "1." } });
    c.variable (&TrailLensFlare::distance, "Percentage", "distance", { { "default", "0.5" } });
    c.variable (&TrailLensFlare::distanceRandom, "Percentage", "distanceRandom");
    c.variable (&TrailLensFlare::offset, "SignedPercentage", "offset");
    c.variable (&TrailLensFlare::offsetRandom, "SignedPercentage", "offsetRandom");
    c.variable (&TrailLensFlare::angle, "Angle", "angle");
    c.variable (&TrailLensFlare::angleRandom, "Angle", "angleRandom");
    c.variable (&TrailLensFlare::alignToAxis, "Boolean", "alignToAxis");
}

TrailLensFlare::TrailLensFlare()
{
    qel::parentDeclaredMembers (*this);
    scale.setFlag (flagPropagateChildrenChanges);
}

TrailLensFlare::~TrailLensFlare()
{
    scale.set (nullptr, false);
}

// All copies share one shader setup and one blending mode; between them only the window matrix
// changes.
void TrailLensFlare::renderFlare (GraphicsRenderer& renderer, Texture* image, glm::vec2 begin, glm::vec2 end)
{
    // Seeded again at every rendering: the trail keeps its copies from frame to frame.
    qel::RandomGenerator random ((std::uint64_t) (std::int64_t) seed.getValue());
    // Dividing by the largest 32-bit value gives 0 to 1 with both ends included.
    const auto draw = [&random] { return (double) random.nextUInt32() / 4294967295.0; };
    renderer.pushBlendingMode (blendingMode.get());
    prepareShader (image, color, brightness.getValue(), contrast.getValue(), gamma.getValue());
    // If the shader cannot be set, no copy is drawn and the shader is not ended, but the blending
    // mode is still popped below.
    if (renderer.setFragmentColorShader (&flareShader, nullptr))
    {
        for (std::int64_t i = 0; i < count.getValue(); ++i)
        {
            // Spreads evenly over the value plus or minus its random range: distance 0.5 with
            // range 0.2 and a draw of 0.75 gives 0.3 + 0.3 = 0.6. Each copy takes exactly four
            // draws in this order, even where a range is 0. A larger count therefore leaves the
            // earlier copies in place, and widening one range does not disturb the other values;
            // reordering the draws would rearrange existing trails.
            const double d = (distance.getValue() - distanceRandom.getValue()) + draw() * 2.0 * distanceRandom.getValue();
            const double o = (offset.getValue() - offsetRandom.getValue()) + draw() * 2.0 * offsetRandom.getValue();
            const double theta = (angle.getValue() - angleRandom.getValue()) + draw() * 2.0 * angleRandom.getValue();
            // The exponential makes shrinking and growing equally likely as ratios: a range of 1
            // gives factors from about 0.37 to 2.72, a draw of 0.5 gives 1, and a range of 0
            // always gives 1.
            const double k = std::exp (-scaleRandom.getValue() + draw() * 2.0 * scaleRandom.getValue());
            renderer.pushWindowMatrix (placeCopy (begin, end, d, o, theta, alignToAxis.getValue(), scale, k));
            renderer.renderUnitQuad();
            renderer.popWindowMatrix();
        }
        renderer.endFragmentColorShader();
    }
    renderer.popBlendingMode();
}

//==============================================================================
void LensFlareLayerGenerator::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&LensFlareLayerGenerator::segment, "Segment2d", "segment", { { "default", "{begin={x=0.0, y=0.0}, end={x=1.0, y=1.0}}" }, { "excludeFromPresets", "True" } });
    c.variable (&LensFlareLayerGenerator::linkTo3dObject, "WeakPointer(Renderable)", "linkTo3dObject",
                { { "excludeFromPresets", "True" }, { "textWhenEmpty", "\"< Unlinked >\"" }, { "enabledClasses", "{Node,NullRenderable,Light}" } });
    c.variable (&LensFlareLayerGenerator::flares, "OwnedVector(LensFlare)", "flares");
}

LensFlareLayerGenerator::LensFlareLayerGenerator()
{
    qel::parentDeclaredMembers (*this);
}

LensFlareLayerGenerator::~LensFlareLayerGenerator()
{
    flares.clear (false);
}

bool LensFlareLayerGenerator::isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    // While an object is linked, followLinkedObject overwrites the segment, so editing it by hand
    // would have no lasting effect.
    if (variable == &segment)
    {
        // Declared ahead of the && below, so that the dependency on the link is known even when
        // the base already refuses.
        declarator.declareDependency (const_cast<qel::ObjectWeakPointer*> (&linkTo3dObject));
        return ConfigurableResolutionLayerGenerator::isVariableEditable (variable, declarator) && const_cast<qel::ObjectWeakPointer&> (linkTo3dObject).get() == nullptr;
    }
    return ConfigurableResolutionLayerGenerator::isVariableEditable (variable, declarator);
}

bool LensFlareLayerGenerator::isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    const bool visible = ConfigurableResolutionLayerGenerator::isVariableVisible (variable, declarator);
    // The link is offered only to a generator inside a Compo, the class whose camera
    // followLinkedObject uses.
    if (variable == &linkTo3dObject)
        return visible && Compo::findEnclosingCompo (*this) != nullptr;
    return visible;
}

void LensFlareLayerGenerator::postUpdate (FrameInformation& frame)
{
    ConfigurableResolutionLayerGenerator::postUpdate (frame);
    followLinkedObject();
}

// Projects the linked object's origin through the current camera of the Compo around it. The
// segment begins there and ends at the point mirrored through the canvas centre. Without a linked
// Renderable or a Compo around it, the segment stays as it is.
void LensFlareLayerGenerator::followLinkedObject()
{
    auto* renderable = dynamic_cast<Renderable*> (linkTo3dObject.get());
    if (renderable == nullptr)
        return;
    auto* compo = Compo::findEnclosingCompo (*renderable);
    if (compo == nullptr)
        return;
    glm::mat4 projection (1.0f), view (1.0f);
    compo->getCurrentCameraMatrices (projection, view);
    const auto p = transformPoint (projection * view * renderable->worldMatrix.getMatrix(), glm::vec3 (0.0f));
    // The projection gives clip coordinates, y up: canvas values run from the top-left corner.
    const glm::vec2 begin ((p.x + 1.0f) / 2.0f, (1.0f - p.y) / 2.0f);
    // A projected point (0.5, 0.5) gives begin (0.75, 0.25) and end (0.25, 0.75), so distance 0.5
    // falls on the canvas centre. Each end is set only when it differs, so an object at rest under
    // a still camera causes no change.
    if (segment.begin.getVector() != begin)
        segment.begin.setVector (begin, true);
    if (segment.end.getVector() != glm::vec2 (1.0f) - begin)
        segment.end.setVector (glm::vec2 (1.0f) - begin, true);
}

bool LensFlareLayerGenerator::checkValidity (qel::SuccessStatus& result)
{
    // Only the number of entries counts here: a flare without an image passes and is skipped when
    // drawing.
    if (flares.size() == 0)
    {
        result.setWarning ("Lens flare is empty (no flares or trails). Select a preset to fill it.");
        return false;
    }
    return true;
}

bool LensFlareLayerGenerator::preload()
{
    frameBufferRenderer.initialize (getGraphicsContext(), this, "", false);
    // The check keeps a repeated preload from adding a second render target.
    if (frameBufferRenderer.getParameters().renderTargets.size() == 0)
        frameBufferRenderer.getParameters().addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::colorWithAlpha,
                                                                  graphics::PixelType::clamped8Bits, true, true, graphics::CubeFace::positiveX);
    // Forces the next getRawTexture to draw, whatever version was kept.
    rendered = false;
    return ConfigurableResolutionLayerGenerator::preload();
}

void LensFlareLayerGenerator::unload()
{
    ConfigurableResolutionLayerGenerator::unload();
    frameBufferRenderer.release();
    // The kept version must not vouch for a picture whose frame buffer has been released.
    rendered = false;
}

Texture* LensFlareLayerGenerator::getRawTexture()
{
    const auto size = getResolution();
    if (size.x <= 0.0f || size.y <= 0.0f)
        return nullptr;
    // Read before drawing and stored as it is afterwards, so a change of version during the
    // drawing leads to a new drawing at the next call.
    const auto version = getContentVersion();
    const auto firstOutput = [this]() -> Texture* {
        auto& outputs = frameBufferRenderer.getOutputs();
        return outputs.empty() ? nullptr : outputs.front().get();
    };
    // All three have to hold: a finished drawing, a frame buffer that still exists and an
    // unchanged version.
    if (rendered && frameBufferRenderer.getFrameBuffer() != nullptr && renderedVersion == version)
        return firstOutput();

    frameBufferRenderer.setResolution ((int) size.x, (int) size.y);
    // On failure the kept state is not touched, so the next call tries again.
    if (! frameBufferRenderer.prepareFrameBuffer())
        return nullptr;
    frameBufferRenderer.beginRender ({ 0.0f, 0.0f, 0.0f, 0.0f }, false);
    auto& renderer = *frameBufferRenderer.getRenderer();
    const auto begin = segment.begin.getVector(), end = segment.end.getVector();
    // The order in the vector is the drawing order: each flare blends with what the earlier ones
    // left.
    for (int i = 0; i < flares.size(); ++i)
    {
        auto* flare = flares.get (i);
        if (flare == nullptr)
            continue;
        auto* image = flare->generator.get();
        // A missing or inactive image, or one that has no texture below, drops just this flare;
        // the others are still drawn.
        if (image == nullptr || image->activation.getValue() != qel::ActivationState::active)
            continue;
        if (auto* texture = image->getTexture())
            flare->renderFlare (renderer, texture, begin, end);
    }
    // Set even when every flare was skipped: the empty picture is a valid result and is reused
    // like any other.
    rendered = true;
    renderedVersion = version;
    return frameBufferRenderer.finishRenderAndGetOutput (version);
}

} // namespace vimor
