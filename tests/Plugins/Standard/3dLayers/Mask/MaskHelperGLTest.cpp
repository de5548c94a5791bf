// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The masks' helpers on Mesa, seen along Z through 0.4 × 0.3 m of orthographic view: the sphere's
// centre point and circles, the box at its placement after its size, the cylinder standing on its
// placement after its radius and height.
#include "MaskTestSupport.h"

#include "../../../../Libraries/VimorSDK/Graphics/Renderer/RendererGLTestSupport.h"
#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"
#include "Libraries/VimorSDK/Layer/3d/PositionOrientation3dPlacement.h"
#include "Plugins/Standard/3dLayers/Mask/SpatialVertexMasks.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace maskHelperGLTest
{
// Each test sets a mask's shape, draws its helpers into a 96 × 72 target and reads the pixels
// back. draw reduces the image to the bounds and count of the covered pixels, and expectBounds
// compares those bounds with the ones of points computed in the test, after pixelOf has turned
// both into pixels. Only the extent is compared, not the lines inside it or their colour. Each
// test ends with an inactive draw that must leave the target empty.
class MaskHelperGLTest : public renderertest::RendererGLTest
{
protected:
    static void SetUpTestSuite()
    {
        // This static function hides the base's, so the base is called by name; its set-up comes
        // before the mask libraries are loaded.
        opengltest::OpenGLContextTest::SetUpTestSuite();
        maskTestSupport3d::ensureMaskLibraries();
    }

    // The same proportions as the view: 96 / 0.4 and 72 / 0.3 both give 240 pixels per metre, so a
    // tolerance of one pixel means the same length in x and y.
    static constexpr int width = 96, height = 72;

    /** The covered pixels' bounds (x low, x high, y low, y high) and count after drawing the mask's helpers. */
    std::array<int, 5> draw (vimor::VertexMask& mask, bool active)
    {
        auto& renderer = beginTarget (false, width, height);
        renderer.setCamera (vimor::ConcreteGraphicsRenderer::getInverseBaseWindowMatrix() * glm::ortho (-0.2f, 0.2f, -0.15f, 0.15f, -10.0f, 10.0f), glm::mat4 (1.0f), nullptr);
        renderer.enterCamera();
        mask.renderHelpers (renderer, active);
        renderer.exitCamera();
        // The bounds start inside out, so that the first covered pixel replaces all four. If
        // nothing is covered they stay that way and the count is 0.
        std::array<int, 5> found { width, -1, height, -1, 0 };
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (readPixel (x, y)[3] > 128)
                    found = { std::min (found[0], x), std::max (found[1], x), std::min (found[2], y), std::max (found[3], y), found[4] + 1 };
        target->finishRender (1);
        return found;
    }

    /** The pixel position of a point of the plane z = 0. */
    static glm::vec2 pixelOf (glm::vec2 p) { return { (p.x + 0.2f) / 0.4f * width, (p.y + 0.15f) / 0.3f * height }; }

    /** Compares the covered bounds with those of the points, to a pixel. */
    static void expectBounds (const std::array<int, 5>& found, const std::vector<glm::vec2>& points, const std::string& what)
    {
        // A failed ASSERT leaves only this function, not the calling test, which goes on with its
        // next case.
        ASSERT_GT (found[4], 0) << what << ": nothing drawn";
        glm::vec2 lo (1e9f), hi (-1e9f);
        for (const auto& p : points)
        {
            lo = glm::min (lo, pixelOf (p));
            hi = glm::max (hi, pixelOf (p));
        }
        EXPECT_NEAR (found[0], lo.x, 1.0f) << what;
        // found[1] is the index of the last covered pixel, whose far edge lies one further. For
        // the sphere of radius 0.1 at x = 0.05, hi.x is (0.15 + 0.2) × 240 = 84, so the last pixel
        // should be about 83.
        EXPECT_NEAR (found[1] + 1, hi.x, 1.0f) << what;
        EXPECT_NEAR (found[2], lo.y, 1.0f) << what;
        EXPECT_NEAR (found[3] + 1, hi.y, 1.0f) << what;
    }
};

TEST_F (MaskHelperGLTest, TheSphereHelperDrawsItsCentreAndItsOutline)
{
    auto held = maskTestSupport3d::make ("SphereVertexMask");
    auto* mask = held.as<vimor::SphereVertexMask>();
    ASSERT_NE (mask, nullptr);
    mask->colorLabel.setRGB (1.0, 0.0, 0.0);
    // Off the view's middle and different in x and y, so that a lost translation or swapped axes
    // move the bounds.
    mask->sphere.center.setValue (0.05, 0.02, 0.0);

    for (double radius : { 0.1, 0.04 })
    {
        mask->sphere.radius.setValue (radius);
        const float r = (float) radius;
        expectBounds (draw (*mask, true), { { 0.05f - r, 0.02f - r }, { 0.05f + r, 0.02f + r } }, "radius " + std::to_string (radius));
    }

    // A point sphere: the centre's dot of 5 pixels alone.
    mask->sphere.radius.setValue (0.0);
    const auto centre = pixelOf ({ 0.05f, 0.02f });
    // Half the dot, 2.5 pixels, converted to metres for each axis. The centre falls at pixel
    // position (60, 40.8), so x should span 57.5 to 62.5.
    expectBounds (draw (*mask, true), { { 0.05f - 2.5f * 0.4f / width, 0.02f - 2.5f * 0.3f / height }, { 0.05f + 2.5f * 0.4f / width, 0.02f + 2.5f * 0.3f / height } }, "point");
    // A dot 5 pixels wide may touch 6 pixels along an axis when it is not aligned to the grid,
    // hence at most 6 × 6 = 36.
    EXPECT_LE (draw (*mask, true)[4], 36) << centre.x;

    // Back to a radius that was seen to draw above, so that the empty image below comes from the
    // inactive flag.
    mask->sphere.radius.setValue (0.1);
    EXPECT_EQ (draw (*mask, false)[4], 0) << "not selected";
}

TEST_F (MaskHelperGLTest, TheBoxHelperIsItsSizeAtItsPlacement)
{
    auto held = maskTestSupport3d::make ("BoxVertexMask");
    auto* mask = held.as<vimor::BoxVertexMask>();
    ASSERT_NE (mask, nullptr);
    mask->colorLabel.setRGB (0.0, 1.0, 0.0);
    auto* placement = dynamic_cast<vimor::PositionOrientation3dPlacement*> (mask->placement.get());
    ASSERT_NE (placement, nullptr);

    const glm::vec3 size (0.2f, 0.1f, 0.05f);
    mask->size.setSize (size.x, size.y, size.z);
    for (float angle : { 0.0f, 0.5f })
    {
        const glm::mat4 matrix = glm::rotate (glm::translate (glm::mat4 (1.0f), glm::vec3 (0.03f, -0.02f, 0.0f)), angle, glm::vec3 (0.0f, 0.0f, 1.0f));
        placement->setMatrix (matrix);
        std::vector<glm::vec2> corners;
        for (int corner = 0; corner < 8; ++corner)
        {
            // Bits 0, 1 and 2 of the number pick the side in x, y and z: corner 5 (binary 101) is
            // (0.5, -0.5, 0.5), which the size turns into (0.1, -0.05, 0.025).
            const glm::vec3 p (corner & 1 ? 0.5f : -0.5f, corner & 2 ? 0.5f : -0.5f, corner & 4 ? 0.5f : -0.5f);
            // The size is applied before the placement; the other way round, the rotated box would
            // come out skewed.
            corners.push_back (glm::vec2 (matrix * glm::vec4 (p * size, 1.0f)));
        }
        expectBounds (draw (*mask, true), corners, "angle " + std::to_string (angle));
    }
    EXPECT_EQ (draw (*mask, false)[4], 0) << "not selected";
}

TEST_F (MaskHelperGLTest, TheCylinderHelperIsItsRadiusAndHeightStandingOnItsPlacement)
{
    auto held = maskTestSupport3d::make ("CylinderVertexMask");
    auto* mask = held.as<vimor::CylinderVertexMask>();
    ASSERT_NE (mask, nullptr);
    mask->colorLabel.setRGB (0.0, 0.0, 1.0);
    auto* placement = dynamic_cast<vimor::PositionOrientation3dPlacement*> (mask->placement.get());
    ASSERT_NE (placement, nullptr);

    const float radius = 0.08f, height = 0.2f;
    mask->radius.setValue (radius);
    mask->height.setValue (height);
    // The turns about z keep the axis in the image plane. The one about x tips it out of that
    // plane, so that the height seen depends on both the radius and the height.
    for (const auto& [angle, axis] : { std::pair { 0.0f, glm::vec3 (0, 0, 1) }, std::pair { 0.6f, glm::vec3 (0, 0, 1) }, std::pair { 0.9f, glm::vec3 (1, 0, 0) } })
    {
        // The base sits at y = -0.09, so the upright cylinder ends at 0.11 and stays within the
        // view's ±0.15.
        const glm::mat4 matrix = glm::rotate (glm::translate (glm::mat4 (1.0f), glm::vec3 (0.02f, -0.09f, 0.0f)), angle, axis);
        placement->setMatrix (matrix);
        // The rims of the 20 segments of the helper's cylinder.
        std::vector<glm::vec2> rims;
        for (int k = 0; k < 20; ++k)
        {
            // Steps of 18 degrees from half a turn on; k = 5 and k = 15 land on x = -radius and
            // +radius, so the polygon reaches the full width.
            const float a = 2.0f * 3.14159265f * (float) k / 20.0f + 3.14159265f;
            for (const float y : { 0.0f, height })
                rims.push_back (glm::vec2 (matrix * glm::vec4 (radius * std::sin (a), y, radius * std::cos (a), 1.0f)));
        }
        expectBounds (draw (*mask, true), rims, "angle " + std::to_string (angle));
    }
    EXPECT_EQ (draw (*mask, false)[4], 0) << "not selected";
}

} // namespace maskHelperGLTest
