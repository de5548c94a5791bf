// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Light elements in a composition on Mesa: a 10 m white plane with a unit cube standing on it,
// drawn through the classic surface renderer into an RGBA32F target at gamma 1. The directional
// light's shadow is checked pixel by pixel against a ray cast here through the same scene: each
// soft-shadow sample of the depth map looks down the light's direction for the surface nearest
// to the light. Its depth map is read back against the same ray cast, and its depth renders are
// counted as the composition changes. Group and reference lights light through the composition's
// own light list.
//
//              \  light (travel)
//               \    +---+
//                \   |   |  cube, 1 m
//   --------------\--+---+---//////------  plane y = 0
//                            shadow
#include "LightGLTestSupport.h"

#include "Libraries/VimorSDK/Graphics/Texture/DepthMap.h"
#include "Libraries/VimorSDK/Layer/2d/Compo.h"
#include "Libraries/VimorSDK/Layer/3d/Node.h"
#include "Libraries/VimorSDK/Layer/LayerInterpreters.h"
#include "Libraries/VimorSDK/Layer/RenderablePrePassElementVisitor.h"
#include "Plugins/Standard/3dLayers/Generator/Mesh/BoxNodeGenerator.h"
#include "Plugins/Standard/3dLayers/Light/LightElements.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace lightShadowGLTest
{
using lightgltest::Picture;
using lightgltest::View;

const glm::dvec3 up (0.0, 1.0, 0.0);
/** The direction the directional light shines along. */
const glm::dvec3 travel = glm::normalize (glm::dvec3 (0.4, -1.0, 0.25));
/** Its world matrix: local -Z along travel. */
const glm::dmat4 lightWorld = glm::inverse (glm::lookAt (glm::dvec3 (0.0), travel, glm::dvec3 (0.0, 0.0, -1.0)));

glm::dvec3 transformPoint (const glm::dmat4& m, glm::dvec3 p)
{
    const glm::dvec4 q = m * glm::dvec4 (p, 1.0);
    return glm::dvec3 (q) / q.w;
}

/** What a line meets first: the parameter along it and whether it is the cube. */
struct Hit
{
    double t = 0.0;
    bool cube = false;
};

/** The first of the cube [-0.5, 0.5] x [0, 1] x [-0.5, 0.5] and the plane y = 0 (|x|, |z| <= 5)
    met by o + t d for t >= from. */
std::optional<Hit> firstHit (glm::dvec3 o, glm::dvec3 d, double from)
{
    std::optional<Hit> best;
    double tNear = -1e300, tFar = 1e300;
    const glm::dvec3 lo (-0.5, 0.0, -0.5), hi (0.5, 1.0, 0.5);
    bool inSlabs = true;
    for (int k = 0; k < 3 && inSlabs; ++k)
    {
        if (std::abs (d[k]) < 1e-12)
        {
            inSlabs = o[k] >= lo[k] && o[k] <= hi[k];
            continue;
        }
        double a = (lo[k] - o[k]) / d[k], b = (hi[k] - o[k]) / d[k];
        if (a > b)
            std::swap (a, b);
        tNear = std::max (tNear, a);
        tFar = std::min (tFar, b);
    }
    if (inSlabs && tNear <= tFar && tNear >= from)
        best = Hit { tNear, true };
    if (std::abs (d.y) > 1e-12)
    {
        const double t = -o.y / d.y;
        const glm::dvec3 p = o + t * d;
        if (t >= from && std::abs (p.x) <= 5.0 && std::abs (p.z) <= 5.0 && (! best || t < best->t))
            best = Hit { t, false };
    }
    return best;
}

/** The map of a directional light: its canvas-space matrix and the light's world matrix. */
struct ShadowMap
{
    glm::dmat4 lightMatrix, world;

    /** The surface nearest to the light along the map's point (u, v), in light-local space. */
    struct Surface
    {
        glm::dvec3 local;
        bool cube;
    };

    std::optional<Surface> surfaceAt (glm::dvec2 uv) const
    {
        const glm::dvec3 local = transformPoint (glm::inverse (lightMatrix), glm::dvec3 (uv, 0.0));
        const glm::dvec3 origin = transformPoint (world, glm::dvec3 (local.x, local.y, 0.0));
        const auto hit = firstHit (origin, travel, -1e300);
        if (! hit)
            return std::nullopt;
        return Surface { transformPoint (glm::inverse (world), origin + hit->t * travel), hit->cube };
    }

    /** Whether the sample at uv sees something nearer to the light than the local point s by more
        than margin (the bias and the radius). */
    bool occludes (glm::dvec2 uv, glm::dvec3 s, double margin) const
    {
        const auto p = surfaceAt (uv);
        return p && ! (p->local.z < s.z + margin);
    }
};

/** The shadowed fraction at local point s from samples on a circle of radius r in the map; empty
    when a sample lies within one and a half texels of an edge of the occluder. */
std::optional<double> occludedFraction (const ShadowMap& map, glm::dvec3 s, int samples, double r, double bias, double texel)
{
    const glm::dvec2 tc (transformPoint (map.lightMatrix, s));
    int occluded = 0;
    for (int i = 0; i < samples; ++i)
    {
        const double a = 2.0 * M_PI * i / samples;
        const glm::dvec2 uv = tc + r * glm::dvec2 (std::cos (a), std::sin (a));
        const bool here = map.occludes (uv, s, bias + r);
        for (const glm::dvec2 step : { glm::dvec2 (1.5, 0.0), glm::dvec2 (-1.5, 0.0), glm::dvec2 (0.0, 1.5), glm::dvec2 (0.0, -1.5) })
            if (map.occludes (uv + texel * step, s, bias + r) != here)
                return std::nullopt;
        occluded += here ? 1 : 0;
    }
    return (double) occluded / samples;
}

/** A composition holding the plane, the cube on it and a directional light along travel. */
class LightShadowGLTest : public lightgltest::LightGLTest
{
protected:
    void SetUp() override
    {
        LightGLTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The layer tests' stand-in may hold the name "Compo": the class itself is asked.
        compo = dynamic_cast<vimor::Compo*> (qel::classOf<vimor::Compo>()->createObject (nullptr));
        ASSERT_NE (compo, nullptr);
        held.emplace_back (compo);
        plane = makePlaneNode (classicRenderer());
        compo->renderables.append (plane, true);
    }

    void TearDown() override
    {
        for (auto* depth : depthRenderers)
            depth->release();
        LightGLTest::TearDown();
    }

    void addCube()
    {
        cube = make<vimor::BoxNodeGenerator> ("BoxNodeGenerator");
        auto* node = vimor::createNode (cube, classicRenderer());
        node->placement.set (placementOf (glm::translate (glm::dmat4 (1.0), glm::dvec3 (0.0, 0.5, 0.0))), true);
        compo->renderables.append (node, true);
        cubeNode = node;
    }

    vimor::DirectionalLight* directionalLight (double shadowIntensity)
    {
        auto* light = scenetest::make<vimor::DirectionalLight> ("DirectionalLight");
        light->placement.set (placementOf (lightWorld), true);
        light->shadowParameters.intensity.setValue (shadowIntensity);
        bindDepth (*light, light->getDepthRenderer());
        return light;
    }

    void bindDepth (vimor::Light& light, vimor::StandardLightDepthRenderer& depth)
    {
        depth.initialize (context.get(), &light, "Depth", false);
        depthRenderers.push_back (&depth);
    }

    /** The composition drawn as a frame draws it: world matrices and light lists first. */
    Picture drawCompo()
    {
        vimor::runRenderablePrePass (*compo, glm::mat4 (1.0f));
        return drawPicture (view, [&] (vimor::GraphicsRenderer& renderer) { compo->scene.render (renderer, vimor::Pure3dLayerInterpreter (false, true)); });
    }

    /** The plane point seen at the centre of pixel (x, y), or empty when the cube hides it or the
        pixel sees an edge. */
    std::optional<glm::dvec3> planeAt (int x, int y) const
    {
        std::optional<bool> seen;
        for (const glm::dvec2 offset : { glm::dvec2 (0.5), glm::dvec2 (0.15, 0.15), glm::dvec2 (0.85, 0.15), glm::dvec2 (0.15, 0.85), glm::dvec2 (0.85, 0.85) })
        {
            const auto hit = firstHit (view.eye, view.rayThrough (x + offset.x, y + offset.y), 0.0);
            const bool isPlane = hit && ! hit->cube;
            if (seen && *seen != isPlane)
                return std::nullopt;
            seen = isPlane;
        }
        if (! *seen)
            return std::nullopt;
        const glm::dvec3 d = view.rayThrough (x + 0.5, y + 0.5);
        return view.eye + firstHit (view.eye, d, 0.0)->t * d;
    }

    View view { 96, 72, { 0.6, 3.2, 3.0 }, { 0.4, 0.0, 0.3 } };
    vimor::Compo* compo = nullptr;
    vimor::Node* plane = nullptr;
    vimor::Node* cubeNode = nullptr;
    vimor::BoxNodeGenerator* cube = nullptr;
    std::vector<vimor::StandardLightDepthRenderer*> depthRenderers;
};

TEST_F (LightShadowGLTest, TheCubesShadowDimsThePlaneBySoftSamplesOnACircle)
{
    constexpr int mapSide = 1024;
    addCube();
    auto* light = directionalLight (0.8);
    light->shadowParameters.resolution.setSize (mapSide, mapSide, true);
    compo->renderables.append (light, true);
    const double lit = glm::dot (-travel, up);

    struct Case
    {
        int samples;
        double softRadius;
    };
    // One sample: hard shadows, the umbra at 0.2 of the lit level. Ten samples 15 thousandths of
    // the map apart from the point: a penumbra of tenths.
    for (const Case c : { Case { 1, 1.0 }, Case { 10, 15.0 } })
    {
        SCOPED_TRACE (testing::Message() << c.samples << " samples, soft radius " << c.softRadius);
        light->shadowParameters.softNumSamples.setValue (c.samples);
        light->shadowParameters.softRadius.setValue (c.softRadius);
        const auto picture = drawCompo();
        const ShadowMap map { glm::dmat4 (light->getLightMatrix()), glm::dmat4 (light->worldMatrix.getMatrix()) };
        const double r = 0.001 * c.softRadius;

        int umbra = 0, penumbra = 0, unshadowed = 0;
        for (int y = 0; y < view.height; ++y)
            for (int x = 0; x < view.width; ++x)
            {
                const auto p = planeAt (x, y);
                if (! p)
                    continue;
                const glm::dvec3 s = transformPoint (glm::inverse (map.world), *p);
                const auto fraction = occludedFraction (map, s, c.samples, r, light->shadowParameters.bias.getValue(), 1.0 / mapSide);
                if (! fraction)
                    continue;
                if (*fraction == 1.0)
                    ++umbra;
                else if (*fraction == 0.0)
                    ++unshadowed;
                else
                    ++penumbra;
                const double want = lit * (1.0 - 0.8 * *fraction);
                EXPECT_NEAR (picture.at (x, y).g, want, 0.01) << "pixel " << x << ", " << y << ", occluded " << *fraction;
            }
        EXPECT_GT (umbra, 20);
        EXPECT_GT (unshadowed, 200);
        if (c.samples > 1)
        {
            EXPECT_GT (penumbra, 10);
        }
    }

    // The depth map holds the depth of the surface nearest to the light at each texel.
    auto* frameBuffer = light->getDepthRenderer().getFrameBuffer();
    ASSERT_TRUE (frameBuffer != nullptr && frameBuffer->bind());
    std::vector<float> rows ((size_t) (mapSide * mapSide), -1.0f);
    functions->bindReadFrameBuffer (functions->getDrawFrameBuffer());
    functions->gl.readPixels (0, 0, mapSide, mapSide, GL_DEPTH_COMPONENT, GL_FLOAT, rows.data());
    frameBuffer->unbind();
    const ShadowMap map { glm::dmat4 (light->getLightMatrix()), glm::dmat4 (light->worldMatrix.getMatrix()) };
    int planeTexels = 0, cubeTexels = 0;
    for (int j = 4; j < mapSide; j += 17)
        for (int i = 4; i < mapSide; i += 17)
        {
            // Rows are stored from the bottom; the map's v runs downwards.
            const glm::dvec2 uv ((i + 0.5) / mapSide, 1.0 - (j + 0.5) / mapSide);
            const auto surface = map.surfaceAt (uv);
            bool stable = surface.has_value();
            for (const glm::dvec2 step : { glm::dvec2 (2.0, 0.0), glm::dvec2 (-2.0, 0.0), glm::dvec2 (0.0, 2.0), glm::dvec2 (0.0, -2.0) })
            {
                const auto near = map.surfaceAt (uv + step / (double) mapSide);
                stable = stable && near && near->cube == surface->cube;
            }
            if (! stable)
                continue;
            const double want = 0.5 * transformPoint (map.lightMatrix, surface->local).z + 0.5;
            EXPECT_NEAR (rows[(size_t) (j * mapSide + i)], want, 1e-4) << "texel " << i << ", " << j << (surface->cube ? " on the cube" : " on the plane");
            (surface->cube ? cubeTexels : planeTexels) += 1;
        }
    EXPECT_GT (planeTexels, 1000);
    EXPECT_GT (cubeTexels, 20);
}

/** Whether the depth pass drew since the camera was last cleared: it sets the light's matrix. */
bool drewSinceCleared (vimor::StandardLightDepthRenderer& depth, vimor::StandardLight& light)
{
    auto* renderer = depth.getRenderer();
    const bool drew = renderer != nullptr && renderer->getProjectionMatrix() == light.getLightMatrix();
    if (renderer != nullptr)
        renderer->setCamera (glm::mat4 (2.0f), glm::mat4 (1.0f), nullptr);
    return drew;
}

TEST_F (LightShadowGLTest, DepthMapsFollowTheCompositionsContent)
{
    addCube();
    auto* light = directionalLight (0.8);
    light->shadowParameters.resolution.setSize (64, 64, true);
    compo->renderables.append (light, true);
    vimor::runRenderablePrePass (*compo, glm::mat4 (1.0f));
    auto& depth = light->getDepthRenderer();

    struct Step
    {
        const char* name;
        std::function<void()> change;
        bool renders;
    };
    const Step steps[] = {
        { "first request", [] {}, true },
        { "nothing changed", [] {}, false },
        { "the cube moved", [&] { cubeNode->placement.set (placementOf (glm::translate (glm::dmat4 (1.0), glm::dvec3 (1.0, 0.5, 0.0))), true); }, true },
        { "still", [] {}, false },
        { "the cube grew", [&] { cube->size.setSize (2.0, 1.0, 1.0); }, true },
        { "another resolution", [&] { light->shadowParameters.resolution.setSize (32, 32, true); }, true },
        { "still again", [] {}, false },
        // The cube's world matrix was last written before it moved: the first frame brings it up
        // to date, a real change.
        { "the moved cube's first frame", [&] { drawCompo(); }, true },
        // Drawing fills each node shader's light list, and the depth pass empties it; the frame's
        // walk refills the composition's light list while the light asks for its map: draw state,
        // not content.
        { "a frame drawn", [&] { drawCompo(); }, false },
        { "another frame drawn", [&] { drawCompo(); }, false },
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.name);
        step.change();
        ASSERT_NE (light->getLightShader(), nullptr);
        EXPECT_EQ (drewSinceCleared (depth, *light), step.renders);
    }
}

TEST_F (LightShadowGLTest, TheFirstRequestFitsTheSceneBoxToGeneratorsNotDrawnYet)
{
    addCube();
    auto* light = directionalLight (0.8);
    light->shadowParameters.resolution.setSize (64, 64, true);
    compo->renderables.append (light, true);
    const auto boxSize = [light] { return glm::dvec3 (light->sceneBoundingBox.size.getX(), light->sceneBoundingBox.size.getY(), light->sceneBoundingBox.size.getZ()); };

    vimor::runRenderablePrePass (*compo, glm::mat4 (1.0f));
    const auto fitted = boxSize();
    EXPECT_GT (fitted.x * fitted.y, 10.0) << "the 10 m plane seen slanted from the light";
    drawCompo();
    EXPECT_EQ (boxSize(), fitted);
}

TEST_F (LightShadowGLTest, AStaticCompositionDrawsItsDepthMapOnItsFirstFrameOnly)
{
    addCube();
    auto* light = directionalLight (0.8);
    light->shadowParameters.resolution.setSize (64, 64, true);
    compo->renderables.append (light, true);
    auto& depth = light->getDepthRenderer();

    // As the engine loads them, the generators build their geometry before the first frame. That
    // frame's depth pass then is the surface renderers' first draw and its walk the first to list
    // the light: neither counts as an edit of the composition.
    for (auto* node : { plane, cubeNode })
        if (auto* geometry = node->getGenerator()->generateGeometry (*depth.getRenderer()))
            geometry->updateBounds (*context);
    for (const auto& [frame, renders] : { std::pair { "first frame", true }, { "second frame", false }, { "third frame", false } })
    {
        SCOPED_TRACE (frame);
        drawCompo();
        EXPECT_EQ (drewSinceCleared (depth, *light), renders);
    }
}

TEST_F (LightShadowGLTest, AGroupLightsWithItsMembersScaledAndAReferenceCycleLightsNothing)
{
    const glm::dvec3 pointPosition (0.0, 2.0, 0.0);
    auto* group = scenetest::make<vimor::GroupLight> ("GroupLight");
    group->intensity.setValue (0.5);
    auto* point = scenetest::make<vimor::PointLight> ("PointLight");
    point->placement.set (placementOf (glm::translate (glm::dmat4 (1.0), pointPosition)), true);
    group->lights.append (point, true);
    group->lights.append (directionalLight (0.0), true);
    compo->renderables.append (group, true);

    // The default falloff: full at the light, nil from 10 m on, squared.
    const auto falloff = [] (double d) { return std::pow (std::clamp ((10.0 - d) / 10.0, 0.0, 1.0), 2.0); };
    const auto grouped = drawCompo();
    int checked = 0;
    for (int y = 2; y < view.height; y += 5)
        for (int x = 2; x < view.width; x += 5)
            if (const auto p = planeAt (x, y))
            {
                const double cosine = std::clamp (glm::dot (glm::normalize (pointPosition - *p), up), 0.0, 1.0);
                const double want = 0.5 * (falloff (glm::distance (pointPosition, *p)) * cosine + glm::dot (-travel, up));
                EXPECT_NEAR (grouped.at (x, y).g, want, 2e-3) << "pixel " << x << ", " << y;
                ++checked;
            }
    EXPECT_GT (checked, 50);

    // Without lights the renderers take their default light; two references to each other give
    // no shader and the picture stays that one.
    group->activation.setValue (qel::ActivationState::inactive);
    const auto unlit = drawCompo();
    auto* a = scenetest::make<vimor::ReferenceLight> ("ReferenceLight");
    auto* b = scenetest::make<vimor::ReferenceLight> ("ReferenceLight");
    compo->renderables.append (a, true);
    compo->renderables.append (b, true);
    a->referencer.address.setDirectTarget (b);
    b->referencer.address.setDirectTarget (a);
    EXPECT_EQ (a->getLightShader(), nullptr);
    EXPECT_EQ (b->getLightShader(), nullptr);
    const auto cycle = drawCompo();
    EXPECT_EQ (cycle.pixels, unlit.pixels);
    EXPECT_NE (unlit.pixels, grouped.pixels);
}

} // namespace lightShadowGLTest
