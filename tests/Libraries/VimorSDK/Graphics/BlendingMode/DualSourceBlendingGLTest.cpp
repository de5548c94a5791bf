// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The dual-source modes drawn through the renderer's own programs on Mesa: the second output of the
// multiply and screen blend fragment shaders must reach the blender as its second source.
#include "../Renderer/RendererGLTestSupport.h"

namespace dualSourceBlendingGLTest
{
class DualSourceBlendingGLTest : public renderertest::RendererGLTest
{
protected:
    static void SetUpTestSuite()
    {
        opengltest::OpenGLContextTest::SetUpTestSuite();
        renderertest::ensureRendererLibrary();
    }
    static void TearDownTestSuite() { renderertest::unloadGraphicsLibrary(); }

    /** Draws the straight colour in mode over the straight backdrop of a premultiplied RGBA8 target. */
    std::array<std::uint8_t, 4> draw (vimor::BlendingMode::Value mode, std::array<float, 4> source, std::array<float, 4> backdrop)
    {
        auto& renderer = beginTarget (true);
        target->beginRender (backdrop, false);
        renderer.pushBlendingMode (mode);
        EXPECT_TRUE (renderer.setUniformColorShader ({ source[0], source[1], source[2], source[3] }, nullptr));
        renderer.renderUnitQuad();
        // Drivers read the second source from index 1 of location 0 only; Mesa's llvmpipe also
        // blends an output bound to location 1 that way, so the binding is checked too.
        GLint program = 0;
        functions->gl.getIntegerv (GL_CURRENT_PROGRAM, &program);
        secondOutputLocation = glGetFragDataLocation ((GLuint) program, "color1");
        secondOutputIndex = glGetFragDataIndex ((GLuint) program, "color1");
        renderer.endFragmentColorShader();
        renderer.popBlendingMode();
        const auto pixel = readPixel (2, 2);
        target->finishRender (1);
        return pixel;
    }

    GLint secondOutputLocation = -1, secondOutputIndex = -1;
};

TEST_F (DualSourceBlendingGLTest, MultiplyAndScreenThroughTheRendererBlendWithTheirSecondOutput)
{
    struct Case
    {
        vimor::BlendingMode::Value mode;
        std::array<float, 4> source, backdrop;
        std::array<int, 4> expected;
    };
    const Case cases[] = {
        // Sc × (1 − Da) + D × (1 − a + Sc)
        { vimor::BlendingMode::multiply, { 0.5f, 0.5f, 0.5f, 1.0f }, { 1, 0, 0, 1 }, { 128, 0, 0, 255 } },
        { vimor::BlendingMode::multiply, { 0.5f, 1.0f, 0.0f, 0.5f }, { 1, 1, 1, 1 }, { 191, 255, 128, 255 } },
        { vimor::BlendingMode::multiply, { 1.0f, 1.0f, 1.0f, 0.0f }, { 0.2f, 0.4f, 0.6f, 1 }, { 51, 102, 153, 255 } },
        // Sc + D × max (0, 1 − Sc)
        { vimor::BlendingMode::screen, { 0.5f, 0.5f, 0.5f, 1.0f }, { 1, 0, 0.5f, 1 }, { 255, 128, 191, 255 } },
        { vimor::BlendingMode::screen, { 1.0f, 0.0f, 0.0f, 0.5f }, { 0, 0, 1, 1 }, { 128, 0, 255, 255 } },
    };
    for (const auto& c : cases)
    {
        const auto pixel = draw (c.mode, c.source, c.backdrop);
        EXPECT_EQ (secondOutputLocation, 0);
        EXPECT_EQ (secondOutputIndex, 1);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR (pixel[(size_t) i], c.expected[(size_t) i], 2) << vimor::BlendingMode::getValueName (c.mode) << " source alpha " << c.source[3]
                                                                       << " channel " << i;
    }
}

} // namespace dualSourceBlendingGLTest
