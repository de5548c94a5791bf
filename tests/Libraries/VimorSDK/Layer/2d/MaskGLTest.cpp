// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The mask textures on Mesa, drawn through the renderer and read back.
#include "../../Graphics/Renderer/RendererGLTestSupport.h"
#include "Layer2dTestSupport.h"

#include "Libraries/VimorSDK/Graphics/Texture/UniformTexture.h"
#include "Libraries/VimorSDK/Layer/2d/MaskTextures.h"

namespace maskGLTest
{
// Draws a normalising mask over a uniform texture into an offscreen target and compares the red
// byte read back with values worked out by hand. The suite sets up the GL context before the layer
// library. The cases of the test reuse the same two texture objects, so each draw must pick up the
// values just set.
class MaskGLTest : public renderertest::RendererGLTest
{
protected:
    static void SetUpTestSuite()
    {
        opengltest::OpenGLContextTest::SetUpTestSuite();
        layer2dtest::ensureLayerLibrary();
    }
    static void TearDownTestSuite() { layer2dtest::unloadLayerLibrary(); }

    /** The red byte of texture drawn over a straight RGBA8 target. */
    int drawRed (vimor::Texture& texture)
    {
        auto& renderer = beginTarget (false);
        renderer.renderTexture (&texture, 1.0f);
        const auto pixel = readPixel (1, 1);
        target->finishRender (1);
        return pixel[0];
    }
};

TEST_F (MaskGLTest, TheNormalisingMaskScalesTheInvertedOrPlainRedByItsOpacity)
{
    struct Case
    {
        double opacity;
        bool invert;
        double mask;
        double expected;
    };
    vimor::UniformTexture mask;
    vimor::NormalizeMaskTexture normalize;
    normalize.maskTexture.set (&mask, false);
    // The expected value is opacity × mask, or opacity × (1 − mask) when inverted: 0.5 × (1 −
    // 0.25) = 0.375, a red of about 96. The tolerance of 1 allows for rounding to eight bits.
    for (const auto& c : { Case { 0.5, true, 0.25, 0.375 }, Case { 0.5, false, 0.25, 0.125 }, Case { 1.0, false, 0.8, 0.8 }, Case { 1.0, true, 1.0, 0.0 } })
    {
        normalize.opacity.setValue (c.opacity, false);
        normalize.invert.setValue (c.invert, false);
        mask.color.setRGBA (c.mask, 0, 0, 1);
        EXPECT_NEAR (drawRed (normalize), c.expected * 255, 1) << "opacity " << c.opacity << " invert " << c.invert << " mask " << c.mask;
    }
}

} // namespace maskGLTest
