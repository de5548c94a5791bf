// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// A point locator's helper on Mesa, seen along Z through 0.4 × 0.3 m of orthographic view: a dot of
// seven pixels at its position under its placement, in its colour label.
#include "CalibrationTestSupport.h"

#include "../../../../Libraries/VimorSDK/Graphics/Renderer/RendererGLTestSupport.h"
#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Locators.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>

namespace locatorsGLTest
{
class PointLocatorGLTest : public renderertest::RendererGLTest
{
protected:
    static void SetUpTestSuite()
    {
        opengltest::OpenGLContextTest::SetUpTestSuite();
        calibrationTestSupport::ensureCalibrationClasses();
    }

    static constexpr int width = 96, height = 72;

    /** The bounds (x low, x high, y low, y high) and count of the pixels of colour, after drawing. */
    std::array<int, 5> draw (vimor::PointLocator& locator, bool active, glm::vec3 colour)
    {
        auto& renderer = beginTarget (false, width, height);
        renderer.setCamera (vimor::ConcreteGraphicsRenderer::getInverseBaseWindowMatrix() * glm::ortho (-0.2f, 0.2f, -0.15f, 0.15f, -10.0f, 10.0f), glm::mat4 (1.0f), nullptr);
        renderer.enterCamera();
        locator.renderHelpers (renderer, active);
        renderer.exitCamera();
        std::array<int, 5> found { width, -1, height, -1, 0 };
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                const auto pixel = readPixel (x, y);
                const glm::vec3 rgb (pixel[0] / 255.0f, pixel[1] / 255.0f, pixel[2] / 255.0f);
                if (pixel[3] > 128 && glm::all (glm::lessThan (glm::abs (rgb - colour), glm::vec3 (0.05f))))
                    found = { std::min (found[0], x), std::max (found[1], x), std::min (found[2], y), std::max (found[3], y), found[4] + 1 };
            }
        target->finishRender (1);
        return found;
    }
};

TEST_F (PointLocatorGLTest, TheHelperIsADotOfSevenPixelsAtThePositionInTheColourLabel)
{
    vimortest::Held held (calibrationTestSupport::make<vimor::PointLocator> ("PointLocator"));
    auto* locator = held.as<vimor::PointLocator>();
    ASSERT_NE (locator, nullptr);
    locator->colorLabel.setRGB (1.0, 0.0, 0.0);
    locator->position.setValue (0.05, 0.02, 0.0);
    locator->placement->setMatrix (glm::translate (glm::mat4 (1.0f), glm::vec3 (-0.1f, 0.03f, 0.0f)));

    // At (-0.05, 0.05): pixel (34.8, 48).
    const auto found = draw (*locator, true, { 1.0f, 0.0f, 0.0f });
    ASSERT_GT (found[4], 0) << "nothing red drawn";
    const float centreX = (-0.05f + 0.2f) / 0.4f * width, centreY = (0.05f + 0.15f) / 0.3f * height;
    EXPECT_NEAR ((found[0] + found[1] + 1) / 2.0f, centreX, 1.0f);
    EXPECT_NEAR ((found[2] + found[3] + 1) / 2.0f, centreY, 1.0f);
    EXPECT_NEAR (found[1] - found[0] + 1, 7, 1);
    EXPECT_NEAR (found[3] - found[2] + 1, 7, 1);

    // Without colour label the dot is white; hidden helpers draw nothing.
    locator->colorLabel.setRGB (0.0, 0.0, 0.0);
    EXPECT_GT (draw (*locator, true, { 1.0f, 1.0f, 1.0f })[4], 0);
    EXPECT_EQ (draw (*locator, false, { 1.0f, 1.0f, 1.0f })[4], 0);
}
} // namespace locatorsGLTest
