// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Point handles drawn through the concrete renderer on Mesa, read back from a frame-buffer renderer.
#include "../Renderer/RendererGLTestSupport.h"

#include "Libraries/VimorSDK/Graphics/Widget/PointHelper.h"
#include "Libraries/VimorSDK/Type/Canvas2dPosition.h"

namespace pointHelperGLTest
{
class PointHelperGLTest : public renderertest::RendererGLTest
{
protected:
    static void SetUpTestSuite()
    {
        opengltest::OpenGLContextTest::SetUpTestSuite();
        renderertest::ensureRendererLibrary();
    }
    static void TearDownTestSuite() { renderertest::unloadGraphicsLibrary(); }
};

TEST_F (PointHelperGLTest, APointHandleIsASevenPixelDotWithAnInverseRimAndCentre)
{
    // A 15 × 15 target with the point at its centre pixel (7, 7):
    //
    //   x:  2   3   4 .. 10  11  12
    //       -   rim dot   dot rim  -      centre pixel 7: inverse colour
    auto& renderer = beginTarget (true, 15, 15);
    vimor::Canvas2dPosition centre (glm::vec2 (0.5f, 0.5f));
    vimor::Canvas2dPositionPointHelper helper (&centre, "Centre");
    vimor::GraphicsWidget::renderWidget (&helper, renderer);

    using Pixel = std::array<std::uint8_t, 4>;
    const Pixel green { 0, 255, 0, 255 }, magenta { 255, 0, 255, 255 }, empty { 0, 0, 0, 0 };
    const std::pair<int, Pixel> expected[] = { { 2, empty }, { 3, magenta }, { 4, green }, { 6, green }, { 7, magenta }, { 8, green }, { 10, green }, { 11, magenta }, { 12, empty } };
    for (auto& [x, pixel] : expected)
    {
        EXPECT_EQ (readPixel (x, 7), pixel) << "x " << x;
        EXPECT_EQ (readPixel (7, x), pixel) << "y " << x;
    }
    target->finishRender (1);
}

} // namespace pointHelperGLTest
