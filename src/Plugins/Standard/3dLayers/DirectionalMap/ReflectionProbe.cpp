// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/DirectionalMap/ReflectionProbe.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Graphics/Type/RenderTargetParameters.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Layer/2d/Compo.h"
#include "Libraries/VimorSDK/Layer/LayerInterpreters.h"
#include "Plugins/Standard/3dLayers/Mapping/SphericalCamera.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <utility>

namespace vimor
{
namespace
{
// Renders the surrounding scene into one of two cube targets and hands the other, finished one to
// the generator at the end. render draws into the write target and swaps the two indices only
// after a success; a failure sets targetFailed, which checkValidity reports and which makes the
// generator answer null until a later render succeeds. preload prepares both targets early, but
// render repeats those steps where needed, so it also works when preload had no graphics context.
constexpr int minimumResolution = 32;
constexpr int maximumResolution = 4096;

/** The twelve edges of the unit box centred on the origin. */
void drawUnitBoxEdges (GraphicsRenderer& renderer)
{
    // Corner numbers use one bit per axis: 1 for x, 2 for y, 4 for z. An edge joins two corners
    // that differ in one bit and is drawn from the one where that bit is clear, which gives 8 x 3
    // / 2 = 12 lines without duplicates. Corner 5 has only bit 2 clear, so its one line goes to
    // corner 7, from (0.5, -0.5, 0.5) to (0.5, 0.5, 0.5).
    for (int i = 0; i < 8; ++i)
        for (int bit : { 1, 2, 4 })
            if ((i & bit) == 0)
            {
                const int j = i | bit;
                const auto corner = [] (int k) { return glm::vec3 ((k & 1) != 0 ? 0.5f : -0.5f, (k & 2) != 0 ? 0.5f : -0.5f, (k & 4) != 0 ? 0.5f : -0.5f); };
                renderer.renderLine (corner (i), corner (j));
            }
}
} // namespace

void ReflectionProbe::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ReflectionProbe::position, "Position3d", "position");
    c.variable (&ReflectionProbe::clippingDistances, "ClippingDistanceInterval", "clippingDistances", { { "default", "{begin = 0.1, end = 100.0}" } });
    c.variable (&ReflectionProbe::resolution, "StrictlyPositiveInteger", "resolution", { { "default", "512" }, { "minimum", "32" }, { "maximum", "4096" } });
    c.variable (&ReflectionProbe::multiSampling, "MultiSamplingQuality", "multiSampling", { { "default", "1" }, { "advanced", "True" } });
    c.variable (&ReflectionProbe::renderedFaces, "CubeFacesActivation", "renderedFaces");
    c.variable (&ReflectionProbe::boxProjection, "Option(Size3d(PositiveMeters))", "boxProjection",
                { { "default", "{ enabled = True, value = { x = 10.0, y = 10.0, z = 10.0 } }" } });
}

ReflectionProbe::ReflectionProbe() : boxProjection (qel::findClassByName ("Size3d(PositiveMeters)"))
{
    qel::parentDeclaredMembers (*this);
    // The member is declared through the interval template: it takes the concrete class.
    if (auto* intervalClass = qel::classOf<ClippingDistanceInterval>())
        clippingDistances.setClass (intervalClass);
    // These repeat the default declared for boxProjection above; the two have to be changed
    // together.
    boxProjection.enabled.setValue (true);
    if (auto* size = boxProjection.get())
        size->setSize (10.0, 10.0, 10.0);
}

ReflectionProbe::~ReflectionProbe()
{
    for (auto& target : renderers)
        target.release();
}

glm::vec3 ReflectionProbe::getBoxSize() const
{
    auto* size = boxProjection.get();
    return size != nullptr ? size->getVector() : glm::vec3 (10.0f);
}

//==============================================================================
void ReflectionProbe::declareTargets (FrameBufferRenderer& target)
{
    auto& parameters = target.getParameters();
    // Targets are added once per renderer; without this test each call from preload or render
    // would append another colour and depth pair. The size and sampling set below are only
    // starting values, since render sets them again.
    if (parameters.renderTargets.size() > 0)
        return;
    parameters.addColorRenderTarget (graphics::RenderTargetType::cubeMap, graphics::PixelComponents::colorWithAlpha, graphics::PixelType::clamped8Bits, true, true,
                                     graphics::CubeFace::positiveX);
    parameters.addDepthRenderTarget (graphics::RenderTargetType::cubeMap, graphics::DepthPixelType::clamped24Bits, true, graphics::CubeFace::positiveX);
    const int side = (int) resolution.getValue();
    target.setResolution (side, side);
    parameters.multiSampling.setValue ((int) multiSampling.getValue());
}

bool ReflectionProbe::preload()
{
    for (auto& target : renderers)
        declareTargets (target);
    if (auto* context = getGraphicsContext())
        for (auto& target : renderers)
            if (target.getGraphicsContext() == nullptr)
                target.initialize (context, this, getFriendlyName(), false);
    Renderable::preload();
    return true;
}

void ReflectionProbe::unload()
{
    for (auto& target : renderers)
        target.release();
    Renderable::unload();
}

void ReflectionProbe::render (GraphicsRenderer& renderer, const LayerInterpreter&)
{
    // The probe's own scene render reaches it again.
    if (rendering)
        return;
    // Each exit from here on has to clear this flag, or the probe would never render again.
    rendering = true;

    const auto at = glm::translate (glm::mat4 (1.0f), position.getVector());
    renderer.enterCamera();
    renderer.pushModelMatrix (at);
    renderer.helper (this);
    renderer.popModelMatrix();
    renderer.exitCamera();

    auto* compo = Compo::findEnclosingCompo (*this);
    if (compo == nullptr)
    {
        rendering = false;
        return;
    }

    auto* previous = renderer.getFrameBufferRenderer();
    auto& target = renderers[(size_t) writeIndex];
    declareTargets (target);
    if (target.getGraphicsContext() == nullptr && renderer.getGraphicsContext() != nullptr)
        target.initialize (renderer.getGraphicsContext(), this, getFriendlyName(), false);
    // Applied on each render, so a change of resolution or sampling reaches both targets, one
    // after the other as they take their turns.
    const int side = (int) resolution.getValue();
    target.setResolution (side, side);
    target.getParameters().multiSampling.setValue ((int) multiSampling.getValue());
    target.setGamma (renderer.getRenderingGamma());
    renderer.setFrameBufferRenderer (&target);

    const Pure3dLayerInterpreter scenePass (false, true);
    // The camera is moved by position first, then by worldMatrix: with position (1, 2, 3) the cube
    // is centred where worldMatrix takes the point (1, 2, 3).
    const bool prepared = SphericalCamera::renderCubeFaces (compo->scene, renderer, scenePass, renderedFaces, clippingDistances, worldMatrix.getMatrix() * at, nullptr);
    // The gamma goes to the map just drawn, before the swap makes it the one being read.
    target.getPublishedColorDirectionalMap().gamma.setValue (renderer.getRenderingGamma().getValue(), true);
    renderer.setFrameBufferRenderer (previous);

    // Equal values mean a change of state: true and true is a recovery, false and false a new
    // failure. Otherwise status is left alone, so a lasting failure is not set again on each
    // render.
    if (prepared == targetFailed)
    {
        targetFailed = ! prepared;
        if (targetFailed)
            status.setError ("The cube map of " + juce::String (side) + " pixels could not be allocated");
        else
            status.setSuccess ({});
    }
    // A failed render leaves the completed buffer as it was.
    if (! targetFailed)
        std::swap (writeIndex, readIndex);
    rendering = false;
}

void ReflectionProbe::renderHelpers (GraphicsRenderer& renderer, bool active)
{
    if (! active)
        return;
    renderer.pushModelMatrix (glm::translate (glm::mat4 (1.0f), position.getVector()));
    if (renderer.setUniformColorShader (glm::vec4 (1.0f), nullptr))
    {
        SphericalCamera::drawCubeFaceFrustums (renderer, SphericalCamera::computeCubeFaceProjection (clippingDistances, 1.0f), renderedFaces);
        renderer.endFragmentColorShader();
    }
    if (boxProjection.isEnabled())
    {
        // The unit box spans -0.5 to 0.5, so a size of 10 puts its faces 5 units either side of
        // position.
        renderer.pushModelMatrix (glm::scale (glm::mat4 (1.0f), getBoxSize()));
        if (renderer.setUniformColorShader (glm::vec4 (0.2f, 0.6f, 1.0f, 1.0f), nullptr))
        {
            drawUnitBoxEdges (renderer);
            renderer.endFragmentColorShader();
        }
        renderer.popModelMatrix();
    }
    renderer.popModelMatrix();
}

bool ReflectionProbe::checkValidity (qel::SuccessStatus& result)
{
    // Answers from the flag, ahead of the base's check, until a render succeeds.
    if (targetFailed)
    {
        result.setError ("The cube map of " + juce::String ((int) resolution.getValue()) + " pixels could not be allocated");
        return false;
    }
    return Renderable::checkValidity (result);
}

void ReflectionProbe::keepResolutionInRange()
{
    const auto value = resolution.getValue();
    // Writes only when out of range: 16 becomes 32, 5000 becomes 4096, and 512 is left untouched.
    if (value < minimumResolution || value > maximumResolution)
        resolution.setValue (std::clamp (value, minimumResolution, maximumResolution), false);
}

bool ReflectionProbe::load (qel::ObjectImporter& importer)
{
    const bool loaded = Renderable::load (importer);
    // Has to follow the base's load, which may bring in a new value; clamping does not change the
    // result returned.
    keepResolutionInRange();
    return loaded;
}

bool ReflectionProbe::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    const bool loaded = Renderable::loadVariable (importer, name);
    if (name == "resolution")
        keepResolutionInRange();
    return loaded;
}

//==============================================================================
void ReflectionProbeDirectionalMapGenerator::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ReflectionProbeDirectionalMapGenerator::reflectionProbe, "WeakPointer(ReflectionProbe)", "reflectionProbe");
}

ReflectionProbeDirectionalMapGenerator::ReflectionProbeDirectionalMapGenerator()
{
    qel::parentDeclaredMembers (*this);
}

qel::Object* ReflectionProbeDirectionalMapGenerator::getDirectionalMap()
{
    auto* probe = reflectionProbe.get();
    // While a failure lasts no map is given, even if an earlier render had completed.
    if (probe == nullptr || probe->hasTargetFailed())
        return nullptr;
    // This is the probe's own object, not a copy. The swap alternates between two maps, so the box
    // is brought up to date on each call and not just when the probe's settings change.
    auto& map = probe->getCompletedMap();
    const bool box = probe->boxProjection.isEnabled();
    if (map.boxProjection.getValue() != box)
        map.boxProjection.setValue (box, true);
    map.boxPosition.setValue (probe->position.getVector(), true);
    const auto size = probe->getBoxSize();
    map.boxSize.setSize (size.x, size.y, size.z);
    return &map;
}

} // namespace vimor
