// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The layer-based fields on Mesa: one GPU step of known particles against a CPU reference of the
// projection, the layer's level or normal and the lookups, over the same layer (the default white
// gradient, opaque on the left, transparent on the right, or a uniform colour).
//
// The default field lies in the world's XZ plane: its placement turns the 1 × 1 orthographic
// projection a quarter turn about X, so layer u grows with x and layer v with −z.
//
//          z = −0.5
//        +-----------+
//        |opaque  tr.|   u = 0.5 + x
//   x→   |     o     |   v = 0.5 − z
//        +-----------+
//          z = +0.5
#include "../../../Tool/ToolTestSupport.h"
#include "../../../2dLayers/_2dLayersTestSupport.h"
#include "FieldTestSupport.h"

#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/VimorSDK/Layer/3d/Frustum.h"
#include "Plugins/Standard/3dLayers/Particle/Field/IntensityLayerField.h"
#include "Plugins/Standard/3dLayers/Particle/Field/NormalMapLayerField.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace layerBasedFieldsGLTest
{
using namespace fieldtest;

class LayerBasedFieldsGLTest : public FieldGLTest
{
protected:
    static void SetUpTestSuite()
    {
        toolTestSupport::ensureToolLibrary();
        _2dLayersTestSupport::ensure2dLayersLibrary();
        FieldGLTest::SetUpTestSuite();
    }
};

/** The field's projection as the CPU sees it: the world matrix of the projection and the
    orthographic mapping's matrix. */
struct Projection
{
    Projection (vimor::LayerBasedField& field, const glm::mat4& nodeWorld)
    {
        world = nodeWorld * field.placement.get()->getMatrix();
        inverseWorld = glm::inverse (world);
        auto* frustum = dynamic_cast<vimor::Frustum*> (field.mapping.get());
        projection = frustum != nullptr ? frustum->getProjectionMatrix() : glm::mat4 (1.0f);
    }

    /** The layer coordinates of a world position. */
    glm::vec2 layerCoordinates (glm::vec3 p) const
    {
        const auto q = ref::transformPoint (inverseWorld, p);
        const auto h = projection * glm::vec4 (q, 1.0f);
        const auto ndc = glm::vec3 (h) / h.w;
        return { 0.5f + 0.5f * ndc.x, 0.5f - 0.5f * ndc.y };
    }

    /** The layer's vector v in world coordinates: the frustum's frame (1, 0, 0), (0, 0, 1),
        (0, 1, 0) taken as directions by the world matrix. */
    glm::vec3 toWorld (glm::vec3 v) const
    {
        return v.x * ref::transformDirection (world, { 1, 0, 0 }) + v.y * ref::transformDirection (world, { 0, 0, 1 }) + v.z * ref::transformDirection (world, { 0, 1, 0 });
    }

    glm::mat4 world, inverseWorld, projection;
};

/** The weights a layer-based field gives its vector. */
struct Strengths
{
    float force = 1.0f, velocity = 0.0f, position = 0.0f, directional = 1.0f, orthogonal = 0.0f;

    juce::String text() const
    {
        return "forceStrength = " + juce::String (force) + ", velocityStrength = " + juce::String (velocity) + ", positionStrength = " + juce::String (position) + ", directionalInfluence = " + juce::String (directional) + ", orthogonalInfluence = " + juce::String (orthogonal);
    }
};

/** The formula of a layer-based field whose layer vector at uv is computeField. */
FieldFormula layerFieldFormula (const Projection& projection, const Strengths& s, float intensity, std::function<glm::vec3 (glm::vec2)> computeField,
                                glm::ivec2 ulps = {})
{
    return [=] (ref::Particle& p, glm::vec3& forces, float) {
        auto uv = projection.layerCoordinates (p.position);
        // The GPU may round the coordinates a few units in the last place apart.
        for (int k = 0; k < std::abs (ulps.x); ++k)
            uv.x = std::nextafter (uv.x, ulps.x > 0 ? 2.0f : -2.0f);
        for (int k = 0; k < std::abs (ulps.y); ++k)
            uv.y = std::nextafter (uv.y, ulps.y > 0 ? 2.0f : -2.0f);
        auto v = intensity * computeField (uv);
        v.x *= s.directional;
        v.z *= s.directional;
        v.y *= s.orthogonal;
        const auto w = projection.toWorld (v);
        forces += s.force * w;
        p.position += s.position * w;
        p.velocity += s.velocity * w;
    };
}

/** The level of the default map at w: white whose alpha falls from 1 at u = 0 to 0 at u = 1,
    reduced by the luminance selector (its level function the identity), times the alpha. */
float gradientLevel (glm::vec2 w)
{
    return 1.0f - std::clamp (w.x, 0.0f, 1.0f);
}

/** IntensityLayerField's vector at uv over a level function. */
glm::vec3 intensityField (glm::vec2 uv, int numLookups, float influenceRadius, const std::function<float (glm::vec2)>& level)
{
    const float base = level (uv);
    glm::vec2 r (0.0f);
    for (int i = 0; i < numLookups; ++i)
    {
        float a = ref::random (uv.x + (float) i * 16.64f);
        float b = ref::random (uv.y + (float) i * 8.6f);
        if (b < a)
            std::swap (a, b);
        if (b <= 0.0f)
            continue;
        const float theta = 2.0f * ref::pi * a / b;
        const glm::vec2 delta = (influenceRadius * b) * glm::vec2 (std::cos (theta), std::sin (theta));
        if (glm::length (delta) <= 0.0f)
            continue;
        r += ((level (uv + delta) - base) / (float) numLookups) * glm::normalize (delta);
    }
    return { r.x, 0.0f, -r.y };
}

/** Compares each GPU particle with the reference step of the same particle under the formula
    made for each rounding of the layer coordinates up to 3 units in the last place; the first
    particle that none of them reproduces within tolerance, empty when all agree. */
juce::String compareAllowingRounding (const ref::Settings& settings, const std::vector<ref::Particle>& input, const std::vector<ref::Particle>& gpu, float deltaTime,
                                      const std::function<FieldFormula (glm::ivec2)>& formula, float tolerance)
{
    if (gpu.size() != input.size())
        return "count " + juce::String ((int) gpu.size()) + " instead of " + juce::String ((int) input.size());
    for (std::size_t i = 0; i < input.size(); ++i)
    {
        juce::String closest;
        for (int k = 0; k <= 6 && closest != "ok"; ++k)
            for (int l = 0; l <= 6 && closest != "ok"; ++l)
            {
                const glm::ivec2 ulps ((k + 1) / 2 * (k % 2 == 0 ? 1 : -1), (l + 1) / 2 * (l % 2 == 0 ? 1 : -1));
                const auto expected = referenceStep (settings, { input[i] }, deltaTime, { formula (ulps) });
                const auto difference = compare ({ gpu[i] }, expected, tolerance);
                if (difference.isEmpty())
                    closest = "ok";
                else if (k == 0 && l == 0)
                    closest = difference;
            }
        if (closest != "ok")
            return "particle " + juce::String ((int) i) + ": " + closest;
    }
    return {};
}

/** Particles at rest over the middle of the default layer (u and v from 0.2 to 0.8, so every
    lookup of radius 0.1 stays inside), at two heights. */
std::vector<ref::Particle> particlesOverTheLayer()
{
    std::vector<ref::Particle> particles;
    for (float y : { 0.0f, 0.7f })
        for (float x : { -0.3f, -0.17f, 0.0f, 0.11f, 0.3f })
            for (float z : { -0.3f, 0.05f, 0.25f })
                particles.push_back (particle ({ x, y, z }, { 0.0f, 0.0f, 0.0f }, 0.5f));
    return particles;
}

TEST_F (LayerBasedFieldsGLTest, ANewIntensityFieldPushesTowardsTheOpaqueSideInTheLayersPlane)
{
    const Strengths cases[] = { {}, { 2.0f, 0.0f, 0.0f, 0.5f, 3.0f }, { 0.0f, 0.5f, 0.25f, 1.0f, 0.0f } };
    for (const auto& s : cases)
    {
        SCOPED_TRACE (s.text());
        FieldScene scene;
        auto* field = dynamic_cast<vimor::IntensityLayerField*> (scene.addField ("IntensityLayerField", "{" + s.text() + "}"));
        ASSERT_NE (field, nullptr);
        const Projection projection (*field, glm::mat4 (1.0f));
        const auto particles = particlesOverTheLayer();
        FieldGpuSystem gpu;
        gpu.setParticles (*renderer, *context, particles);
        constexpr float dt = 0.5f;
        gpu.step (*renderer, scene, dt);
        const auto moved = gpu.read (*context);
        const auto formula = [&] (glm::ivec2 ulps) {
            return layerFieldFormula (
                projection, s, 1.0f, [] (glm::vec2 uv) { return intensityField (uv, 1, 0.1f, gradientLevel); }, ulps);
        };
        EXPECT_EQ (compareAllowingRounding (gpu.settings, particles, moved, dt, formula, 1e-3f), "");

        if (&s != &cases[0])
            continue;
        // Only in the layer's plane, and towards lower u: the gradient's opaque side.
        float sumX = 0.0f;
        for (const auto& p : moved)
        {
            EXPECT_LT (std::abs (p.velocity.y), 1e-5f);
            EXPECT_LE (p.velocity.x, 1e-6f);
            sumX += p.velocity.x;
        }
        EXPECT_LT (sumX, -0.01f);
    }
}

TEST_F (LayerBasedFieldsGLTest, OneLookupSamplesWithinTheInfluenceRadius)
{
    // Over a gradient falling by 1 across the layer, a sample at δ changes the level by −δx, so
    // no particle is pushed harder than the radius, and the reference's samples are the GPU's.
    for (float radius : { 0.02f, 0.1f, 0.2f })
    {
        SCOPED_TRACE (radius);
        FieldScene scene;
        auto* field = scene.addField ("IntensityLayerField", "{numLookups = 1, influenceRadius = " + juce::String (radius) + "}");
        ASSERT_NE (field, nullptr);
        const Projection projection (*static_cast<vimor::LayerBasedField*> (field), glm::mat4 (1.0f));
        const auto particles = particlesOverTheLayer();
        FieldGpuSystem gpu;
        gpu.setParticles (*renderer, *context, particles);
        gpu.step (*renderer, scene, 1.0);
        const auto moved = gpu.read (*context);
        const auto formula = [&] (glm::ivec2 ulps) {
            return layerFieldFormula (
                projection, {}, 1.0f, [radius] (glm::vec2 uv) { return intensityField (uv, 1, radius, gradientLevel); }, ulps);
        };
        EXPECT_EQ (compareAllowingRounding (gpu.settings, particles, moved, 1.0f, formula, 1e-3f), "");
        float largest = 0.0f;
        for (const auto& p : moved)
            largest = std::max (largest, glm::length (p.velocity));
        EXPECT_LE (largest, radius * 1.001f);
        EXPECT_GT (largest, radius * 0.1f);
    }
}

TEST_F (LayerBasedFieldsGLTest, AFlatNormalMapPushesOnlyAcrossTheLayerWhichTheDefaultCancels)
{
    struct Case
    {
        const char* color;
        float orthogonal;
        glm::vec3 expectedVelocity;
    };
    // Across the default layer is the world's −y: the frame's second column (0, 0, 1) turned a
    // quarter about X. A normal shorter than 0.01 pushes nowhere.
    const Case cases[] = { { "red = 0.5, green = 0.5, blue = 1.0", 0.0f, { 0.0f, 0.0f, 0.0f } },
                           { "red = 0.5, green = 0.5, blue = 1.0", 1.0f, { 0.0f, -0.5f, 0.0f } },
                           { "red = 0.5, green = 0.5, blue = 0.504", 1.0f, { 0.0f, 0.0f, 0.0f } },
                           { "red = 1.0, green = 0.5, blue = 0.5", 0.0f, { 0.5f, 0.0f, 0.0f } } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.color) + " orthogonal " + juce::String (c.orthogonal));
        FieldScene scene;
        auto* field = scene.addField ("NormalMapLayerField", "{map = => 'UniformLayerGenerator {color = {" + juce::String (c.color) + "}}, orthogonalInfluence = " + juce::String (c.orthogonal) + "}");
        ASSERT_NE (field, nullptr);
        const auto particles = particlesOverTheLayer();
        std::vector<ref::Particle> moved;
        const auto still = [] (ref::Particle&, glm::vec3&, float) {};
        runStep (scene, particles, 0.5f, { still }, 1e-4f, &moved);
        for (const auto& p : moved)
            EXPECT_LT (glm::length (p.velocity - c.expectedVelocity), 1e-4f) << p.velocity.x << " " << p.velocity.y << " " << p.velocity.z;
    }
}

TEST_F (LayerBasedFieldsGLTest, MovingTheNodeThatHoldsTheSystemMovesTheProjection)
{
    // Two metres along x and turned: particles over the node's own origin still lie on the layer;
    // had the projection stayed at the world's origin, they would read beyond the layer's edge,
    // where the gradient is flat, and not move.
    const auto nodeWorld = glm::translate (glm::mat4 (1.0f), glm::vec3 (2.0f, 0.5f, 0.0f)) * glm::rotate (glm::mat4 (1.0f), 0.4f, glm::vec3 (0.0f, 1.0f, 0.0f));
    FieldScene scene;
    auto* field = dynamic_cast<vimor::LayerBasedField*> (scene.addField ("IntensityLayerField"));
    ASSERT_NE (field, nullptr);
    scene.node->worldMatrix.setMatrix (nodeWorld);
    const Projection projection (*field, nodeWorld);
    const auto particles = particlesOverTheLayer();
    FieldGpuSystem gpu;
    gpu.settings.worldMatrix = nodeWorld;
    gpu.setParticles (*renderer, *context, particles);
    gpu.step (*renderer, scene, 1.0);
    const auto moved = gpu.read (*context);
    const auto formula = [&] (glm::ivec2 ulps) {
        return layerFieldFormula (
            projection, {}, 1.0f, [] (glm::vec2 uv) { return intensityField (uv, 1, 0.1f, gradientLevel); }, ulps);
    };
    EXPECT_EQ (compareAllowingRounding (gpu.settings, particles, moved, 1.0f, formula, 1e-3f), "");
    float sumX = 0.0f;
    for (const auto& p : moved)
        sumX += p.velocity.x; // in the node's frame, where the layer's u still grows with x
    EXPECT_LT (sumX, -0.01f);
}

TEST_F (LayerBasedFieldsGLTest, WithoutMapTheFieldContributesNothingAndTheOthersStillAct)
{
    FieldScene scene;
    auto* field = scene.addField ("IntensityLayerField", "{map = void}");
    ASSERT_NE (field, nullptr);
    ASSERT_NE (scene.addField ("NormalMapLayerField", "{map = void, orthogonalInfluence = 1.0}"), nullptr);
    ASSERT_NE (scene.addField ("GravityField"), nullptr);
    const auto gravity = [] (ref::Particle&, glm::vec3& forces, float) { forces += glm::vec3 (0.0f, -0.1f, 0.0f); };
    const auto nothing = [] (ref::Particle&, glm::vec3&, float) {};
    EXPECT_EQ (runStep (scene, particlesOverTheLayer(), 0.5f, { nothing, nothing, gravity }), "");
    qel::SuccessStatus status;
    EXPECT_FALSE (field->checkValidity (status));
    EXPECT_EQ (status.getMessage(), "Missing map");
}

} // namespace layerBasedFieldsGLTest
