// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The simple point renderer on Mesa: points at pixel centres under an orthographic camera cover
// size × size pixels each, coloured by the map's texture; a size below the driver's minimum is
// clamped with one warning, and the point size is 1 after every draw.
#include "PointsGLTestSupport.h"

#include "../../../../../Libraries/Graphics/OpenGL/OpenGLTestSupport.h"
#include "Libraries/Graphics/OpenGL/GLGraphicsContext.h"
#include "Plugins/Standard/3dLayers/Renderer/Points/SimplePointsNodeRenderer.h"

namespace simplePointsNodeRendererGLTest
{
using namespace pointsGLTestSupport;

constexpr int size = 32;

// Each test gets a fresh renderer through this fixture. SetUp must have succeeded before drawThree
// is called, as it dereferences renderer.
class SimplePointsNodeRendererGLTest : public PointsGLTest
{
protected:
    void SetUp() override
    {
        PointsGLTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be checked again here before going on.
        if (IsSkipped() || HasFatalFailure())
            return;
        held = std::make_unique<vimortest::Held> (maskTestSupport3d::make ("SimplePointsNodeRenderer"));
        renderer = held->as<vimor::SimplePointsNodeRenderer>();
        ASSERT_NE (renderer, nullptr);
    }

    /** Three points at the centres of pixels (8, 8), (20, 12) and (16, 24). */
    Image drawThree()
    {
        // Each pixel centre is mapped to the range -1 to 1: x = 8 gives 8.5 / 32 * 2 - 1 =
        // -0.46875.
        std::vector<Point> points;
        for (auto [x, y] : { std::pair { 8, 8 }, std::pair { 20, 12 }, std::pair { 16, 24 } })
            points.push_back ({ { (x + 0.5f) / size * 2.0f - 1.0f, (y + 0.5f) / size * 2.0f - 1.0f, 0.0f } });
        auto geometry = makePoints (points);
        return draw (*renderer, *geometry.as<vimor::Geometry>(), orthoCamera (1.0f), size, size);
    }

    float currentPointSize()
    {
        // Read from GL itself, so the value is the state the draw really left behind.
        GLfloat value = 0.0f;
        functions->gl.getFloatv (GL_POINT_SIZE, &value);
        return value;
    }

    std::unique_ptr<vimortest::Held> held;
    // Points into held, so it must not be used once held is reset.
    vimor::SimplePointsNodeRenderer* renderer = nullptr;
};

TEST_F (SimplePointsNodeRendererGLTest, PointsCoverTheirSizeInPixelsInTheMapsColour)
{
    // Odd sizes keep the square's edges on pixel borders; at size 2 they would fall on pixel
    // centres. The points lie far enough apart for the 3 × 3 blocks not to overlap, giving 27
    // pixels.
    for (double pixels : { 1.0, 3.0 })
    {
        SCOPED_TRACE (pixels);
        renderer->size.setValue (pixels);
        const auto image = drawThree();
        EXPECT_EQ (image.covered(), 3 * (int) (pixels * pixels));
        EXPECT_EQ (image.at (20, 12), glm::vec4 (1.0f)) << "the default map is opaque white";
    }
    juce::String errors;
    ASSERT_TRUE (vimortest::loadText (*renderer, "{map = => 'UniformLayerGenerator {color={red=1.0, green=0.0, blue=0.0, alpha=1.0}}}", errors)) << errors;
    EXPECT_EQ (drawThree().at (16, 24), glm::vec4 (1.0f, 0.0f, 0.0f, 1.0f));
}

TEST_F (SimplePointsNodeRendererGLTest, ASizeBelowTheDriversMinimumDrawsOnePixelAndWarnsOnce)
{
    const auto range = functions->getPointSizeRange();
    if (range[0] < 1.0f)
        GTEST_SKIP() << "the driver allows points below 1 pixel";
    // The flag is static and outlives a test, so an earlier warning would otherwise silence this
    // one.
    graphics::GLGraphicsContext::pointSizeWarned = false;
    opengltest::ReportRecorder recorder;
    renderer->size.setValue (0.5);
    EXPECT_EQ (drawThree().covered(), 3);
    EXPECT_EQ (currentPointSize(), 1.0f);
    EXPECT_EQ (drawThree().covered(), 3);
    // Matched as an exact string, so wording and the two decimals count: a range of 1 to 64 ends
    // in [1.00:64.00].
    const juce::String warning ("Warning: Point size 0.50 exceed plateform limit [" + juce::String (range[0], 2) + ":" + juce::String (range[1], 2) + "]");
    juce::StringArray warnings;
    for (const auto& line : recorder.lines)
        if (line.startsWith ("Warning"))
            warnings.add (line);
    EXPECT_EQ (warnings, opengltest::lines ({ warning })) << recorder.lines.joinIntoString ("\n");

    // After a draw clamped to 1, a point size of 1 doesn't prove a reset; after a draw at 4 it
    // does.
    renderer->size.setValue (4.0);
    drawThree();
    EXPECT_EQ (currentPointSize(), 1.0f) << "set back after the draw";
}

TEST_F (SimplePointsNodeRendererGLTest, WithoutAMapNothingIsDrawn)
{
    renderer->map.set (nullptr, true);
    EXPECT_EQ (drawThree().covered(), 0);
}

} // namespace simplePointsNodeRendererGLTest
