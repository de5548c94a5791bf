// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The vertex distortions on Mesa, through their node modifiers (so the mask applier runs too):
// displacement of a unit sphere, position noise of strength 0, and the demultiplied copies of an
// instanced draw, each copy moved by its fraction of one noise.
#include "../ModifierTestSupport.h"

#include "Plugins/Standard/3dLayers/Modifier/Distort/VertexDistortions.h"

#include <cmath>
#include <string>

namespace vertexDistortionGLTest
{
using namespace modifierTestSupport;

/** Points on the unit sphere, normals outwards, with an orthonormal tangent frame. */
std::vector<Point> unitSpherePoints()
{
    std::vector<Point> points;
    for (const glm::vec3 d : { glm::vec3 (1, 0, 0), glm::vec3 (0, 0, -1), glm::vec3 (0.3f, 0.8f, -0.2f), glm::vec3 (-0.5f, -0.5f, 0.7f), glm::vec3 (0.1f, -0.9f, 0.1f),
                               glm::vec3 (-1, 2, 3) })
    {
        Point p;
        p.position = p.normal = glm::normalize (d);
        const glm::vec3 up = std::abs (p.normal.y) < 0.9f ? glm::vec3 (0, 1, 0) : glm::vec3 (1, 0, 0);
        p.tangent = glm::normalize (glm::cross (up, p.normal));
        p.bitangent = glm::cross (p.normal, p.tangent);
        points.push_back (p);
    }
    return points;
}

vimortest::Held makeWithMask (const char* cls, double maskValue, glm::dvec2 derivative)
{
    auto held = maskTestSupport3d::make (cls);
    auto* constant = maskTestSupport3d::create<TestConstantVertexMask> ("TestConstantVertexMask");
    constant->value.setValue (maskValue, false);
    constant->derivative.setValue (derivative.x, derivative.y, false);
    held.as<vimor::NodeModifier>()->masks.append (constant, false);
    return held;
}

TEST_F (ModifierGLTest, DisplaceTurnsTheUnitSphereIntoRadiusTwoAndTiltsTheFrameByTheMaskDerivative)
{
    const auto points = unitSpherePoints();
    {
        auto held = maskTestSupport3d::make ("DisplaceNodeModifier");
        const auto results = capture (*held.as<vimor::NodeModifier>(), points);
        ASSERT_EQ (results.size(), points.size());
        for (size_t i = 0; i < points.size(); ++i)
        {
            const auto what = "point " + std::to_string (i);
            EXPECT_NEAR (glm::length (results[i].position), 2.0f, 1e-5) << what;
            expectNear (results[i].position, 2.0f * points[i].position, 1e-5, what);
            // No mask derivative: the frame is kept and the normal stays outwards.
            expectNear (results[i].tangent, points[i].tangent, 1e-6, what);
            expectNear (results[i].bitangent, points[i].bitangent, 1e-6, what);
            expectNear (results[i].normal, points[i].normal, 1e-5, what);
        }
    }

    // Half a mask with derivatives, distance -0.5: inwards by a quarter, the frame tilted by the
    // derivatives along the normal.
    auto held = makeWithMask ("DisplaceNodeModifier", 0.5, { 0.4, -0.2 });
    auto& hosted = dynamic_cast<vimor::DisplaceVertexModifier&> (*held.as<vimor::ShaderVertexNodeModifier>()->getShader());
    hosted.distance.setValue (-0.5, false);
    const auto results = capture (*held.as<vimor::NodeModifier>(), points);
    ASSERT_EQ (results.size(), points.size());
    for (size_t i = 0; i < points.size(); ++i)
    {
        const auto what = "masked point " + std::to_string (i);
        const auto n = points[i].normal;
        expectNear (results[i].position, points[i].position - 0.25f * n, 1e-5, what);
        const auto t = points[i].tangent + 0.4f * -0.5f * n, b = points[i].bitangent + -0.2f * -0.5f * n;
        expectNear (results[i].tangent, t, 1e-5, what);
        expectNear (results[i].bitangent, b, 1e-5, what);
        auto expected = glm::normalize (glm::cross (b, t));
        if (glm::length (n + expected) < glm::length (n - expected))
            expected = -expected;
        expectNear (results[i].normal, expected, 1e-5, what);
        EXPECT_GT (glm::dot (results[i].normal, n), 0.0f) << what;
    }
}

TEST_F (ModifierGLTest, PositionNoiseOfStrengthZeroChangesOnlyTheNormal)
{
    auto held = maskTestSupport3d::make ("PositionNoiseNodeModifier");
    auto& hosted = dynamic_cast<vimor::PositionNoiseVertexModifier&> (*held.as<vimor::ShaderVertexNodeModifier>()->getShader());
    hosted.strength.linked.setValue (false, false);
    hosted.strength.setSize (0.0, 0.0, 0.0);
    const auto results = capture (*held.as<vimor::NodeModifier>());
    ASSERT_EQ (results.size(), testPoints().size());
    for (size_t i = 0; i < results.size(); ++i)
    {
        const auto& p = testPoints()[i];
        const auto what = "point " + std::to_string (i);
        EXPECT_EQ (results[i].position, p.position) << what;
        EXPECT_EQ (results[i].tangent, p.tangent) << what;
        EXPECT_EQ (results[i].bitangent, p.bitangent) << what;
        EXPECT_EQ (results[i].color, p.color) << what;
        expectNear (results[i].normal, glm::normalize (glm::cross (p.bitangent, p.tangent)), 1e-5, what);
    }

    // With strength, the points move, each axis by its own noise, within the strength.
    hosted.strength.setSize (0.5, 0.25, 0.125);
    const auto moved = capture (*held.as<vimor::NodeModifier>());
    ASSERT_EQ (moved.size(), testPoints().size());
    int changed = 0;
    for (size_t i = 0; i < moved.size(); ++i)
    {
        const auto delta = glm::abs (moved[i].position - testPoints()[i].position);
        EXPECT_LE (delta.x, 0.5f + 1e-5f);
        EXPECT_LE (delta.y, 0.25f + 1e-5f);
        EXPECT_LE (delta.z, 0.125f + 1e-5f);
        changed += glm::length (delta) > 1e-4f ? 1 : 0;
    }
    EXPECT_GT (changed, 3);
}

TEST_F (ModifierGLTest, DemultipliedCopiesTakeTheirFractionOfOneNoiseAndCopyZeroIsTheInput)
{
    // Made by its class, so that the noise gets its declared inner function.
    auto held = maskTestSupport3d::make ("DemultiplyVertexModifier");
    auto& noise = *held.as<vimor::DemultiplyVertexModifier>();
    noise.strength.setValue (0.5, false);
    constexpr int copies = 10;
    globals.numRenderingInstances.setValue (copies);
    const auto& points = testPoints();

    const auto results = captureVertexModifier (noise, points, copies);
    ASSERT_EQ (results.size(), points.size() * copies);
    // Copy i of n moves by i / n of the full displacement (one noise: no differentiation).
    std::vector<glm::vec3> full (points.size());
    for (size_t p = 0; p < points.size(); ++p)
        full[p] = (results[(copies - 1) * points.size() + p].position - points[p].position) * ((float) copies / (float) (copies - 1));
    int moved = 0;
    for (int copy = 0; copy < copies; ++copy)
        for (size_t p = 0; p < points.size(); ++p)
        {
            const auto& r = results[(size_t) copy * points.size() + p];
            const auto what = "copy " + std::to_string (copy) + " point " + std::to_string (p);
            if (copy == 0)
            {
                EXPECT_EQ (r.position, points[p].position) << what;
            }
            expectNear (r.position, points[p].position + full[p] * ((float) copy / (float) copies), 1e-5, what);
            // Without computeNormals the frame is left as it was.
            EXPECT_EQ (r.normal, points[p].normal) << what;
            EXPECT_EQ (r.tangent, points[p].tangent) << what;
            moved += glm::length (r.position - points[p].position) > 1e-4f ? 1 : 0;
        }
    EXPECT_GT (moved, (int) points.size() * 5);

    // A differentiation gives each copy a noise of its own: no longer proportional.
    noise.differentiation.setValue (1.0, false);
    const auto differentiated = captureVertexModifier (noise, points, copies);
    ASSERT_EQ (differentiated.size(), results.size());
    EXPECT_EQ (differentiated[0].position, points[0].position);
    float largest = 0.0f;
    for (size_t p = 0; p < points.size(); ++p)
    {
        const auto d2 = differentiated[2 * points.size() + p].position - points[p].position;
        const auto d4 = differentiated[4 * points.size() + p].position - points[p].position;
        largest = std::max (largest, glm::length (d4 - 2.0f * d2));
    }
    EXPECT_GT (largest, 1e-3f);
}

} // namespace vertexDistortionGLTest
