// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The ball point renderer on Mesa: one ball at the origin seen along -Z. Its square has side
// ballsRadius, so the disc drawn has radius ballsRadius / 2, while the depth written is that of
// the point moved ballsRadius towards the camera (both as saved shows expect). With the diffuse
// component alone, a fragment at quad position s (in [-1, 1]²) shows the classic default light
// min(1, 0.05 + max(0, n·l)) for the normal n = (s, sqrt(1 - s·s)).
//
//      y                 +-------+   quad of side ballsRadius, corners discarded
//      ^                 | (   ) |
//      +--> x            +-------+
#include "PointsGLTestSupport.h"

#include "Plugins/Standard/3dLayers/Renderer/Points/BallPointsNodeRenderer.h"

#include <algorithm>
#include <cmath>

namespace ballPointsNodeRendererGLTest
{
using namespace pointsGLTestSupport;

class BallPointsNodeRendererGLTest : public PointsGLTest
{
protected:
    void SetUp() override
    {
        PointsGLTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        held = std::make_unique<vimortest::Held> (maskTestSupport3d::make ("BallPointsNodeRenderer"));
        renderer = held->as<vimor::BallPointsNodeRenderer>();
        ASSERT_NE (renderer, nullptr);
        for (int i = 0; i < renderer->components.size(); ++i)
            renderer->components[i]->setActive (true);
        renderer->ballsRadius.setValue (0.2);
    }

    Image drawBall (const Camera& camera, int size)
    {
        auto geometry = makePoints ({ { { 0.0f, 0.0f, 0.0f } } });
        return draw (*renderer, *geometry.as<vimor::Geometry>(), camera, size, size);
    }

    std::unique_ptr<vimortest::Held> held;
    vimor::BallPointsNodeRenderer* renderer = nullptr;
};

TEST_F (BallPointsNodeRendererGLTest, TheQuadsCornersAreDiscardedAndTheDiscHasHalfTheRadius)
{
    // 0.01 per pixel: the quad covers pixels 10 to 29, the disc of radius 0.1 about 314 of them.
    const auto image = drawBall (orthoCamera (0.2f), 40);
    for (auto [x, y] : { std::pair { 10, 10 }, std::pair { 29, 10 }, std::pair { 10, 29 }, std::pair { 29, 29 } })
    {
        EXPECT_EQ (image.at (x, y).a, 0.0f) << x << ", " << y;
        EXPECT_EQ (image.depthAt (x, y), 1.0f) << "no depth written at a discarded corner";
    }
    EXPECT_GT (image.at (20, 20).a, 0.99f);
    EXPECT_NEAR (image.covered(), 314, 12);
    EXPECT_EQ (image.at (9, 20).a, 0.0f) << "outside the quad";
}

TEST_F (BallPointsNodeRendererGLTest, TheCentresDepthIsThatOfThePointMovedTheRadiusTowardsTheCamera)
{
    const Camera camera { glm::perspective (glm::radians (40.0f), 1.0f, 0.1f, 10.0f), glm::lookAt (glm::vec3 (0.0f, 0.0f, 3.0f), glm::vec3 (0.0f), glm::vec3 (0.0f, 1.0f, 0.0f)) };
    const auto image = drawBall (camera, 41); // pixel 20's centre is on the axis
    const double expected = camera.project ({ 0.0, 0.0, 0.2 }, 41, 41).z;
    ASSERT_GT (std::abs (expected - camera.project ({ 0.0, 0.0, 0.0 }, 41, 41).z), 1e-3) << "the test tells the two apart";
    EXPECT_NEAR (image.depthAt (20, 20), expected, 1e-4);
}

TEST_F (BallPointsNodeRendererGLTest, TheComponentsShadeTheHemisphereUnderTheLights)
{
    renderer->components.removeLast (true); // the diffuse term alone
    const auto image = drawBall (orthoCamera (0.2f), 40);
    const glm::dvec3 toLight = -glm::normalize (glm::dvec3 (-0.2, -0.3, -0.4));
    for (auto [x, y] : { std::pair { 20, 20 }, std::pair { 26, 20 }, std::pair { 20, 13 }, std::pair { 14, 24 }, std::pair { 24, 26 } })
    {
        // The pixel centre's position on the quad, over half its side.
        const glm::dvec2 s ((-0.2 + (x + 0.5) * 0.01) / 0.1, (-0.2 + (y + 0.5) * 0.01) / 0.1);
        const glm::dvec3 n (s, std::sqrt (1.0 - glm::dot (s, s)));
        EXPECT_NEAR (image.at (x, y).r, std::min (1.0, 0.05 + std::max (0.0, glm::dot (n, toLight))), 2e-3) << x << ", " << y;
    }

    renderer->components[0]->setActive (false);
    EXPECT_EQ (drawBall (orthoCamera (0.2f), 40).covered(), 0) << "no active component, no draw";
}

} // namespace ballPointsNodeRendererGLTest
