// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Depth and UV renderers on Mesa: when they render, what they set up and what they publish.
#include "RendererGLTestSupport.h"

#include "Libraries/Graphics/Buffer/FrameBuffer.h"
#include "Libraries/VimorSDK/Graphics/Renderer/DepthRenderer.h"
#include "Libraries/VimorSDK/Graphics/Renderer/UVRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

namespace depthAndUVRendererGLTest
{
/** Draws the unit quad under a fixed projection; counts its passes; can ask for its own map. */
class TestDepthRenderer : public vimor::DepthRenderer
{
public:
    std::int64_t getRenderStamp (qel::Object*, const glm::vec2&) override { return stamp; }
    void renderDepth (qel::Object* context) override
    {
        ++passes;
        if (nested)
            nestedAnswer = getDepthMap (context, { 8.0f, 8.0f });
        getRenderer()->setCamera (projection, glm::mat4 (1.0f), nullptr);
        getRenderer()->renderQuadWithShader (nullptr, nullptr);
    }

    std::int64_t stamp = 1;
    int passes = 0;
    bool nested = false;
    vimor::Sampler2dDepthMap* nestedAnswer = nullptr;
    glm::mat4 projection = glm::ortho (-1.0f, 1.0f, -1.0f, 1.0f, 0.5f, 10.0f);
};

/** Draws the unit quad in the colour (u, v, coverage, 1); counts its passes. */
class TestUVRenderer : public vimor::UVRenderer
{
public:
    bool handlesElement (vimor::Element*) override { return withDepth; }
    std::int64_t getRenderStamp (vimor::Element*, const glm::vec2&, vimor::Texture*) override { return stamp; }
    void renderUV (vimor::Element*) override
    {
        ++passes;
        if (getRenderer()->setUniformColorShader (uva, nullptr))
        {
            getRenderer()->renderUnitQuad();
            getRenderer()->endFragmentColorShader();
        }
    }

    std::int64_t stamp = 1;
    int passes = 0;
    bool withDepth = false;
    glm::vec4 uva { 0.25f, 0.5f, 1.0f, 1.0f };
};

class DepthAndUVRendererGLTest : public renderertest::RendererGLTest
{
protected:
    static void SetUpTestSuite()
    {
        opengltest::OpenGLContextTest::SetUpTestSuite();
        renderertest::ensureRendererLibrary();
    }
    static void TearDownTestSuite() { renderertest::unloadGraphicsLibrary(); }
};

TEST_F (DepthAndUVRendererGLTest, ADepthMapRendersOnceForAStampAndSizeAtTheTruncatedSize)
{
    TestDepthRenderer depth;
    depth.initialize (context.get(), nullptr, "Depth", false);
    auto* map = depth.getDepthMap (nullptr, { 511.7f, 256.2f });
    ASSERT_NE (map, nullptr);
    EXPECT_EQ (depth.getResolution(), (std::pair<int, int> { 511, 256 }));
    EXPECT_EQ (map->resolution.getDimensions(), (std::pair<int, int> { 511, 256 }));
    ASSERT_EQ (depth.getParameters().renderTargets.size(), 1);
    EXPECT_NE (dynamic_cast<graphics::DepthRenderTargetParameters*> (depth.getParameters().renderTargets[0]), nullptr);
    EXPECT_EQ (map->projectionMatrix.getMatrix(), depth.projection);
    EXPECT_EQ (map->inverseProjectionMatrix.getMatrix(), glm::inverse (depth.projection));

    depth.passes = 0;
    EXPECT_EQ (depth.getDepthMap (nullptr, { 64.0f, 32.0f }), map);
    EXPECT_EQ (depth.getDepthMap (nullptr, { 64.0f, 32.0f }), map);
    EXPECT_EQ (depth.passes, 1);
    depth.stamp = 2;
    depth.getDepthMap (nullptr, { 64.0f, 32.0f });
    EXPECT_EQ (depth.passes, 2);
    EXPECT_EQ (depth.getLastRenderStamp(), 2);
}

TEST_F (DepthAndUVRendererGLTest, ARequestDuringTheDepthPassAnswersThePreviousMapWithoutRecursing)
{
    TestDepthRenderer depth;
    depth.initialize (context.get(), nullptr, "Depth", false);
    depth.nested = true;
    EXPECT_NE (depth.getDepthMap (nullptr, { 8.0f, 8.0f }), nullptr);
    EXPECT_EQ (depth.passes, 1);
    EXPECT_EQ (depth.nestedAnswer, nullptr); // no earlier map
    EXPECT_FALSE (depth.isRendering());
    depth.stamp = 2;
    auto* map = depth.getDepthMap (nullptr, { 8.0f, 8.0f });
    EXPECT_EQ (depth.passes, 2);
    EXPECT_EQ (depth.nestedAnswer, map);
}

TEST_F (DepthAndUVRendererGLTest, AnUnpreparedDepthPassRecordsNoStampAndTriesAgain)
{
    TestDepthRenderer depth; // no graphics context
    EXPECT_EQ (depth.getDepthMap (nullptr, { 8.0f, 8.0f }), nullptr);
    EXPECT_EQ (depth.passes, 0);
    EXPECT_EQ (depth.getLastRenderStamp(), -1);
}

TEST_F (DepthAndUVRendererGLTest, AUVMapIsALinearSixteenBitPremultipliedPassReadIgnoringGamma)
{
    TestUVRenderer uv;
    uv.initialize (context.get(), nullptr, "UV", false);
    auto* map = uv.getUVMap (nullptr, { 16.0f, 8.0f }, nullptr);
    ASSERT_NE (map, nullptr);
    EXPECT_TRUE (map->ignoreGamma.getValue());
    EXPECT_DOUBLE_EQ (uv.getGamma().getValue(), 1.0);
    EXPECT_EQ (uv.getResolution(), (std::pair<int, int> { 16, 8 }));
    ASSERT_EQ (uv.getParameters().renderTargets.size(), 1);
    auto* colour = dynamic_cast<graphics::ColorRenderTargetParameters*> (uv.getParameters().renderTargets[0]);
    ASSERT_NE (colour, nullptr);
    EXPECT_EQ (colour->type.get(), graphics::PixelType::clamped16Bits);
    EXPECT_TRUE (colour->premultipliedAlpha.getValue());
    EXPECT_EQ (uv.passes, 1);
    EXPECT_EQ (uv.getUVMap (nullptr, { 16.0f, 8.0f }, nullptr), map);
    EXPECT_EQ (uv.passes, 1);

    // Drawn where the map says: read back through the frame buffer.
    ASSERT_TRUE (uv.getFrameBuffer()->bind());
    const auto texel = readPixel (3, 3);
    uv.getFrameBuffer()->unbind();
    EXPECT_NEAR (texel[0], 64, 1);
    EXPECT_NEAR (texel[1], 128, 1);
    EXPECT_EQ (texel[2], 255);
}

TEST_F (DepthAndUVRendererGLTest, AnElementNeedingDepthGetsADepthBufferBesideTheUVTarget)
{
    TestUVRenderer uv;
    uv.withDepth = true;
    uv.initialize (context.get(), nullptr, "UV", false);
    ASSERT_NE (uv.getUVMap (nullptr, { 8.0f, 8.0f }, nullptr), nullptr);
    ASSERT_EQ (uv.getParameters().renderTargets.size(), 2);
    auto* depth = dynamic_cast<graphics::DepthRenderTargetParameters*> (uv.getParameters().renderTargets[1]);
    ASSERT_NE (depth, nullptr);
    EXPECT_EQ (depth->targetType.get(), graphics::RenderTargetType::buffer);
}

} // namespace depthAndUVRendererGLTest
