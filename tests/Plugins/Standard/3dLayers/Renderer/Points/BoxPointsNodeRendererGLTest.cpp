// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The box point renderer on Mesa: the box's extent and centre read back under an orthographic
// camera looking down -Z, the primitives its stage emits counted by a GL query, and its faces lit
// by the default light with the diffuse component alone, seen from two opposite corners: each face
// shows 0.05 + max(0, n·l) for its outward normal n (the classic light's formula, l towards the
// light).
#include "PointsGLTestSupport.h"

#include "Plugins/Standard/3dLayers/Light/LightElements.h"
#include "Plugins/Standard/3dLayers/Renderer/Points/BoxPointsNodeRenderer.h"

#include <algorithm>

namespace boxPointsNodeRendererGLTest
{
using namespace pointsGLTestSupport;

constexpr int size = 160;

class BoxPointsNodeRendererGLTest : public PointsGLTest
{
protected:
    void SetUp() override
    {
        PointsGLTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        held = std::make_unique<vimortest::Held> (maskTestSupport3d::make ("BoxPointsNodeRenderer"));
        renderer = held->as<vimor::BoxPointsNodeRenderer>();
        ASSERT_NE (renderer, nullptr);
        for (int i = 0; i < renderer->components.size(); ++i)
            renderer->components[i]->setActive (true);
    }

    Image drawPoints (const std::vector<Point>& points, const Camera& camera, const std::vector<vimor::LightShader*>& lights = {})
    {
        auto geometry = makePoints (points);
        return draw (*renderer, *geometry.as<vimor::Geometry>(), camera, size, size, lights);
    }

    /** The bounds of the covered pixels: min x, min y, max x, max y. */
    static std::array<int, 4> bounds (const Image& image)
    {
        std::array<int, 4> b { size, size, -1, -1 };
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                if (image.at (x, y).a > 0.5f)
                    b = { std::min (b[0], x), std::min (b[1], y), std::max (b[2], x), std::max (b[3], y) };
        return b;
    }

    std::unique_ptr<vimortest::Held> held;
    vimor::BoxPointsNodeRenderer* renderer = nullptr;
};

TEST_F (BoxPointsNodeRendererGLTest, TheDefaultBoxIsATenthOnEachSideAndCentred)
{
    // 0.01 per pixel: the box's 10 columns and rows centred on pixel 80's corner.
    const auto image = drawPoints ({ { { 0.0f, 0.0f, 0.0f } } }, orthoCamera (0.8f));
    EXPECT_EQ (bounds (image), (std::array<int, 4> { 75, 75, 84, 84 }));
    EXPECT_EQ (image.covered(), 100);
}

TEST_F (BoxPointsNodeRendererGLTest, APointMissingOneOfItsTangentsDrawsTheBoxOnTheCompletedAxes)
{
    // A zero tangent beside a bitangent (or the reverse) is completed from the other two axes
    // instead of normalising a zero vector, which blanked the whole box.
    const glm::vec3 zero (0.0f);
    const std::vector<Point> cases { { {}, zero, { 0.0f, 1.0f, 0.0f }, { 0.0f, 0.0f, 1.0f } },
                                     { {}, { 1.0f, 0.0f, 0.0f }, { 0.0f, 1.0f, 0.0f }, zero } };
    for (size_t i = 0; i < cases.size(); ++i)
    {
        const auto image = drawPoints ({ cases[i] }, orthoCamera (0.8f));
        EXPECT_EQ (bounds (image), (std::array<int, 4> { 75, 75, 84, 84 })) << "case " << i;
        EXPECT_EQ (image.covered(), 100) << "case " << i;
    }
}

TEST_F (BoxPointsNodeRendererGLTest, TheAnchorMovesTheBoxHalfItsValueAlongTheThirdColumn)
{
    // The point's bitangent is +x: an anchor of (0, 0, 1) puts the box's centre at x = 0.5.
    const Point p { { 0.0f, 0.0f, 0.0f }, { 0.0f, 1.0f, 0.0f }, { 0.0f, 0.0f, 1.0f }, { 1.0f, 0.0f, 0.0f } };
    renderer->getGeometryShader().anchor.setValue (0.0, 0.0, 1.0, true);
    const auto image = drawPoints ({ p }, orthoCamera (0.8f));
    EXPECT_EQ (bounds (image), (std::array<int, 4> { 125, 75, 134, 84 }));
}

TEST_F (BoxPointsNodeRendererGLTest, EveryPointEmitsTwelveTriangles)
{
    GLuint query = 0;
    functions->gl.genQueries (1, &query);
    std::vector<Point> points;
    for (int i = 0; i < 5; ++i)
        points.push_back ({ { 0.2f * (float) i - 0.4f, 0.0f, 0.0f } });
    auto geometry = makePoints (points);
    functions->gl.beginQuery (GL_PRIMITIVES_GENERATED, query);
    draw (*renderer, *geometry.as<vimor::Geometry>(), orthoCamera (0.8f), size, size);
    functions->gl.endQuery (GL_PRIMITIVES_GENERATED);
    GLuint generated = 0;
    functions->gl.getQueryObjectuiv (query, GL_QUERY_RESULT, &generated);
    functions->gl.deleteQueries (1, &query);
    EXPECT_EQ (generated, 5u * 12u) << "six strips of four vertices per point";
}

TEST_F (BoxPointsNodeRendererGLTest, EveryFaceLightsByItsOutwardNormalFromEitherSide)
{
    renderer->components.removeLast (true);                 // the diffuse term alone
    renderer->getGeometryShader().referential.setValue (1); // the world axes
    renderer->getGeometryShader().scale.setSize (1.0, 1.0, 1.0);
    const glm::dvec3 toLight = -glm::normalize (glm::dvec3 (-0.2, -0.3, -0.4));
    for (double side : { 1.0, -1.0 })
    {
        SCOPED_TRACE (side);
        const glm::vec3 eye = glm::vec3 (3.0f, 2.5f, 2.0f) * (float) side;
        const Camera camera { glm::ortho (-1.5f, 1.5f, -1.5f, 1.5f, 0.1f, 20.0f), glm::lookAt (eye, glm::vec3 (0.0f), glm::vec3 (0.0f, 1.0f, 0.0f)) };
        const auto image = drawPoints ({ { { 0.0f, 0.0f, 0.0f } } }, camera);
        // The visible faces' centres are at half a unit along the axes, on the eye's side.
        for (int axis = 0; axis < 3; ++axis)
        {
            glm::dvec3 normal (0.0);
            normal[axis] = side;
            const auto w = camera.project (normal * 0.5, size, size);
            const double expected = 0.05 + std::max (0.0, glm::dot (normal, toLight));
            EXPECT_NEAR (image.at ((int) w.x, (int) w.y).r, expected, 2e-3) << "face " << axis;
        }
    }
}

TEST_F (BoxPointsNodeRendererGLTest, APointLightShadesEachFaceAtTheCornersItsStageEmits)
{
    // A white point light 0.4 from the +X face's centre: the face shows the default falloff over
    // 10 m, squared, times the cosine at each of its points, not the value at the box's centre
    // (0.83 everywhere) from which the stage moves the corners.
    renderer->components.removeLast (true);
    renderer->getGeometryShader().referential.setValue (1);
    renderer->getGeometryShader().scale.setSize (1.0, 1.0, 1.0);
    vimortest::Held light (maskTestSupport3d::make ("PointLight"));
    auto* point = light.as<vimor::PointLight>();
    ASSERT_NE (point, nullptr);
    const glm::dvec3 lightPosition (0.9, 0.0, 0.0);
    point->worldMatrix.setMatrix (glm::translate (glm::mat4 (1.0f), glm::vec3 (lightPosition)));
    point->diffuse.color.setRGB (1.0, 1.0, 1.0);
    auto* shader = point->getLightShader();
    ASSERT_NE (shader, nullptr);
    const Camera camera { glm::ortho (-1.5f, 1.5f, -1.5f, 1.5f, 0.1f, 20.0f), glm::lookAt (glm::vec3 (3.0f, 1.0f, 0.5f), glm::vec3 (0.0f), glm::vec3 (0.0f, 1.0f, 0.0f)) };
    const auto image = drawPoints ({ { { 0.0f, 0.0f, 0.0f } } }, camera, { shader });
    for (const glm::dvec3 p : { glm::dvec3 (0.5, 0.0, 0.0), glm::dvec3 (0.5, 0.3, 0.3), glm::dvec3 (0.5, -0.3, 0.2), glm::dvec3 (0.5, 0.35, -0.35) })
    {
        SCOPED_TRACE (testing::Message() << p.y << ", " << p.z);
        const glm::dvec3 toLight = lightPosition - p;
        const double d = glm::length (toLight), k = std::clamp ((10.0 - d) / 10.0, 0.0, 1.0);
        const auto w = camera.project (p, size, size);
        EXPECT_NEAR (image.at ((int) w.x, (int) w.y).r, k * k * toLight.x / d, 0.03);
    }
}

} // namespace boxPointsNodeRendererGLTest
