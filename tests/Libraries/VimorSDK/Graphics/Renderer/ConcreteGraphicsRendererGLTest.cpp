// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Draws through the concrete renderer on Mesa, read back from frame-buffer renderers.
#include "RendererGLTestSupport.h"

namespace concreteGraphicsRendererGLTest
{
class ConcreteGraphicsRendererGLTest : public renderertest::RendererGLTest
{
protected:
    static void SetUpTestSuite()
    {
        opengltest::OpenGLContextTest::SetUpTestSuite();
        renderertest::ensureRendererLibrary();
    }
    static void TearDownTestSuite() { renderertest::unloadGraphicsLibrary(); }
};

TEST_F (ConcreteGraphicsRendererGLTest, AUniformColorizerInReplaceModeWritesTheColourAsTheTargetStoresIt)
{
    struct Case
    {
        bool premultiplied;
        std::array<int, 4> expected;
    };
    for (const auto& c : { Case { true, { 26, 51, 77, 128 } }, Case { false, { 51, 102, 153, 128 } } })
    {
        auto& renderer = beginTarget (c.premultiplied);
        ASSERT_TRUE (renderer.setUniformColorShader ({ 0.2f, 0.4f, 0.6f, 0.5f }, nullptr));
        renderer.renderUnitQuad();
        renderer.endFragmentColorShader();
        for (auto [x, y] : { std::pair { 0, 0 }, std::pair { 3, 3 } })
        {
            const auto pixel = readPixel (x, y);
            for (int i = 0; i < 4; ++i)
                EXPECT_NEAR (pixel[(size_t) i], c.expected[(size_t) i], 1) << "premultiplied " << c.premultiplied << " channel " << i;
        }
        target->finishRender (1);
    }
}

} // namespace concreteGraphicsRendererGLTest
