// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/RayTraced/VolumetricRenderables.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Function/NoiseFunction.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Layer/3d/LightShader.h"

#include <algorithm>
#include <cmath>

namespace vimor
{
namespace
{
/** Whether the light's shader traces camera rays (declares computeRayColor); the others add nothing. */
bool tracesRays (LightShader& light)
{
    auto* cls = light.getClass();
    // The test is a text search in the source registered with the light's class, not in the
    // individual light. Any occurrence of the word counts, even inside a shader comment, and
    // renaming the function in a shader would silently drop its lights from the volume.
    return cls != nullptr && cls->getString ("shaderSourceCode", {}).contains ("computeRayColor");
}
} // namespace

void VolumetricLightTexture::declareVariables (qel::DeclarationContext& c)
{
    // No defaults are given here: the starting values come from the member initialisers, and
    // VolumetricLightRenderable overwrites all four variables before it returns the node.
    c.variable (&VolumetricLightTexture::lights, "Selection(LightShader)", "lights");
    c.variable (&VolumetricLightTexture::brightness, "PositiveReal", "brightness");
    c.variable (&VolumetricLightTexture::maxSamplesPerLight, "StrictlyPositiveInteger", "maxSamplesPerLight");
    c.variable (&VolumetricLightTexture::depthMap, "WeakPointer(DepthMap)", "depthMap");
}

VolumetricLightTexture::VolumetricLightTexture() : RayTracedTexture (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

//==============================================================================
void VolumetricLightRenderable::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&VolumetricLightRenderable::brightness, "PositiveReal", "brightness", { { "default", "1.0" } });
    c.variable (&VolumetricLightRenderable::quality, "StrictlyPositiveInteger", "quality", { { "default", "10" } });
    c.variable (&VolumetricLightRenderable::enableDepthTest, "Boolean", "enableDepthTest", { { "default", "True" } });
}

VolumetricLightRenderable::VolumetricLightRenderable()
{
    qel::parentDeclaredMembers (*this);
    texture.setParent (this);
}

RayTracedTexture* VolumetricLightRenderable::getRayTracedTexture (GraphicsRenderer& renderer)
{
    std::vector<LightShader*> sceneLights;
    renderer.getLights (true, sceneLights);
    std::vector<LightShader*> tracing;
    // Null entries are skipped, and the kept lights stay in the order the renderer gave them.
    for (auto* light : sceneLights)
        if (light != nullptr && tracesRays (*light))
            tracing.push_back (light);
    // The sizes are compared first, so the loop never asks for an index the stored selection
    // lacks, and it stops at the first difference. The comparison goes position by position: the
    // same lights in another order count as a change.
    bool same = texture.lights.size() == (int) tracing.size();
    for (int i = 0; same && i < (int) tracing.size(); ++i)
        same = texture.lights.get (i) == tracing[(size_t) i];
    if (! same)
    {
        // The selection is rebuilt with the per-item flags off and announced once by changed(), so
        // replacing five lights makes one announcement rather than six. Leaving out changed()
        // would let the new lights go unannounced.
        texture.lights.clear (false);
        for (auto* light : tracing)
            texture.lights.add (light, false, false);
        texture.lights.changed();
    }
    texture.brightness.setValue (brightness.getValue(), true);
    // The user's quality becomes the sample limit of each light, so the cost grows with both:
    // quality 10 with three tracing lights means up to 30 samples per ray.
    texture.maxSamplesPerLight.setValue (quality.getValue(), true);
    // enableDepthTest does not switch on the depth test of the draw; it is passed on to choose the
    // map that tells the rays where to end.
    auto* map = getSceneDepthMap (renderer, enableDepthTest.getValue());
    if (texture.depthMap.getStoredTarget() != map)
        texture.depthMap.set (map, true);
    return &texture;
}

//==============================================================================
void VolumetricNoiseTexture::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&VolumetricNoiseTexture::mask, "WeakPointer(VertexMask)", "mask");
    c.variable (&VolumetricNoiseTexture::logDistanceRange, "Vector2d", "logDistanceRange");
    // The defaults from here to noise are repeated in VolumetricNoiseRenderable::declareVariables
    // for the same objects, so a change to one list belongs in the other as well.
    c.variable (&VolumetricNoiseTexture::steps, "StrictlyPositiveInteger", "steps", { { "default", "30" } });
    c.variable (&VolumetricNoiseTexture::backgroundColor, "ColorWithAlpha", "backgroundColor", { { "default", "{red=0.0,green=0.0,blue=0.0,alpha=0.0}" } });
    c.variable (&VolumetricNoiseTexture::lowDensityColor, "ColorWithAlpha", "lowDensityColor", { { "default", "{red=1.0,green=1.0,blue=1.0,alpha=0.0}" } });
    c.variable (&VolumetricNoiseTexture::highDensityColor, "ColorWithAlpha", "highDensityColor", { { "default", "{red=1.0,green=1.0,blue=1.0,alpha=1.0}" } });
    c.variable (&VolumetricNoiseTexture::transport, "StandalonePlayableCueTransport", "transport", { { "default", "{length=+oo}" }, { "excludeFromPresets", "True" } });
    c.variable (&VolumetricNoiseTexture::noise, "OwnedPointer(NoiseFunction)", "noise", { { "default", "=> 'ProcessedNoiseFunction void" } });
}

VolumetricNoiseTexture::VolumetricNoiseTexture() : RayTracedTexture (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
    // These match the declared defaults. Both colours are white and differ only in alpha, so by
    // default density changes the opacity and not the hue.
    lowDensityColor.setRGBA (1.0, 1.0, 1.0, 0.0);
    highDensityColor.setRGBA (1.0, 1.0, 1.0, 1.0);
}

VolumetricNoiseTexture::~VolumetricNoiseTexture()
{
    // mask is a weak link, so emptying it only drops the reference, whereas noise owns its
    // function.
    mask.set (nullptr, false);
    noise.set (nullptr, false);
}

//==============================================================================
void VolumetricNoiseRenderable::declareVariables (qel::DeclarationContext& c)
{
    using R = VolumetricNoiseRenderable;
    c.variable (&R::distanceRange, "Interval(PositiveMeters)", "distanceRange", { { "default", "{begin=0.0, end=30.0, center=15.0, size=15.0}" } });
    c.variable (&R::masks, "OwnedVector(VertexMask)", "masks");
    // The node's own variables from the fifth on, shared.
    auto texture = [] (qel::Object& object) -> VolumetricNoiseTexture& { return static_cast<R&> (object).texture; };
    // These entries expose the node's own objects, so getRayTracedTexture has nothing to copy for
    // them. distanceRange and masks belong to the renderable instead and are converted there into
    // logDistanceRange and mask.
    c.variableThrough ([texture] (qel::Object& o) -> qel::Object* { return &texture (o).steps; }, "StrictlyPositiveInteger", "steps", { { "default", "30" } });
    c.variableThrough ([texture] (qel::Object& o) -> qel::Object* { return &texture (o).backgroundColor; }, "ColorWithAlpha", "backgroundColor",
                       { { "default", "{red=0.0,green=0.0,blue=0.0,alpha=0.0}" } });
    c.variableThrough ([texture] (qel::Object& o) -> qel::Object* { return &texture (o).lowDensityColor; }, "ColorWithAlpha", "lowDensityColor",
                       { { "default", "{red=1.0,green=1.0,blue=1.0,alpha=0.0}" } });
    c.variableThrough ([texture] (qel::Object& o) -> qel::Object* { return &texture (o).highDensityColor; }, "ColorWithAlpha", "highDensityColor",
                       { { "default", "{red=1.0,green=1.0,blue=1.0,alpha=1.0}" } });
    c.variableThrough ([texture] (qel::Object& o) -> qel::Object* { return &texture (o).transport; }, "StandalonePlayableCueTransport", "transport",
                       { { "default", "{length=+oo}" }, { "excludeFromPresets", "True" } });
    c.variableThrough ([texture] (qel::Object& o) -> qel::Object* { return &texture (o).noise; }, "OwnedPointer(NoiseFunction)", "noise",
                       { { "default", "=> 'ProcessedNoiseFunction void" } });
}

VolumetricNoiseRenderable::VolumetricNoiseRenderable()
{
    qel::parentDeclaredMembers (*this);
    // The order matters: the interval gets its class first, is then reset, and receives its range
    // last, because a later reset would discard 0 to 30. The class is looked up by name at run
    // time, so it must be registered before a renderable is built.
    distanceRange.setClass (qel::findClassByName ("Interval(PositiveMeters)"));
    distanceRange.reset();
    distanceRange.setBeginEnd (0.0, 30.0);
    texture.setParent (this);
    geometry.setParent (this);
}

RayTracedTexture* VolumetricNoiseRenderable::getRayTracedTexture (GraphicsRenderer&)
{
    // The logarithm of 0 is minus infinity, so each end is raised to at least 0.001. The default
    // range 0 to 30 becomes 0.001 to 30, stored as about -6.91 and 3.40. The ends are limited
    // separately, and their order is not changed.
    const double nearDistance = std::max (distanceRange.getBegin(), 0.001), farDistance = std::max (distanceRange.getEnd(), 0.001);
    texture.logDistanceRange.setValue (std::log (nearDistance), std::log (farDistance), true);
    // The masks are combined on every call, while the node's link is rewritten only when the
    // result is a different object. The dummy geometry fills the combiner's geometry argument, as
    // the noise has no mesh of its own.
    auto* combined = combiner.combine (&geometry, masks, 1.0, nullptr);
    if (texture.mask.getStoredTarget() != combined)
        texture.mask.set (combined, true);
    return &texture;
}

void VolumetricNoiseRenderable::getDepthUsage (bool& depthTest, bool& depthWrite)
{
    // With both off, objects already drawn do not cut the noise off, and the noise does not hide
    // what is drawn after it.
    depthTest = false;
    depthWrite = false;
}

} // namespace vimor
