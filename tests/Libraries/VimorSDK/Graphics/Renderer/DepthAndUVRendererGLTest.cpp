// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Depth and UV renderers on Mesa: when they render, what they set up and what they publish.
#include "RendererGLTestSupport.h"

#include "Libraries/Graphics/Buffer/FrameBuffer.h"
#include "Libraries/VimorSDK/Graphics/Renderer/DepthRenderer.h"
#include "Libraries/VimorSDK/Graphics/Renderer/UVRenderer.h"
#include "Libraries/VimorSDK/Graphics/Texture/UniformTexture.h"

#include <glm/gtc/matrix_transform.hpp>

namespace depthAndUVRendererGLTest
{
/** Draws the unit quad under a fixed projection; counts its passes; can ask for its own map. */
class TestDepthRenderer : public vimor::DepthRenderer
{
public:
    // The stamp ignores the context and the size, so a test decides when the content counts as
    // changed: a new value in stamp calls for another pass, and an unchanged one lets the last map
    // stand.
    std::int64_t getRenderStamp (qel::Object*, const glm::vec2&) override { return stamp; }
    void renderDepth (qel::Object* context) override
    {
        ++passes;
        // The nested request is made while the outer getDepthMap call is still running this
        // method. Without the guard against recursion, the two would call each other without end.
        if (nested)
            nestedAnswer = getDepthMap (context, { 8.0f, 8.0f });
        getRenderer()->setCamera (projection, glm::mat4 (1.0f), nullptr);
        getRenderer()->renderQuadWithShader (nullptr, nullptr);
    }

    std::int64_t stamp = 1;
    int passes = 0;
    bool nested = false;
    vimor::Sampler2dDepthMap* nestedAnswer = nullptr;
    // The published map is compared with this exact matrix and its inverse, so the camera set in
    // renderDepth has to use it unchanged.
    glm::mat4 projection = glm::ortho (-1.0f, 1.0f, -1.0f, 1.0f, 0.5f, 10.0f);
};

/** Draws the unit quad in the colour (u, v, coverage, 1); counts its passes. */
class TestUVRenderer : public vimor::UVRenderer
{
public:
    // The answer decides whether the UV pass gets a depth target beside its colour target, so a
    // test sets withDepth before it asks for a map.
    bool handlesElement (vimor::Element*) override { return withDepth; }
    std::int64_t getRenderStamp (vimor::Element*, const glm::vec2&, vimor::Texture*) override { return stamp; }
    void renderUV (vimor::Element*) override
    {
        ++passes;
        // Nothing is drawn when the shader cannot be set, and endFragmentColorShader runs only
        // after a successful set, which keeps the two calls paired.
        if (getRenderer()->setUniformColorShader (uva, nullptr))
        {
            // Each triangle is a corner followed by two edge vectors. The first spans (0, 0),
            // (0.5, 0), (0, 1) and the second (0.5, 1), (0, 1), (0.5, 0), so together they fill
            // the quad for x from 0 to 0.5 and leave the rest without coverage.
            if (leftHalfOnly)
                getRenderer()->renderTriangle ({ 0, 0, 0 }, { 0.5f, 0, 0 }, { 0, 1, 0 }), getRenderer()->renderTriangle ({ 0.5f, 1, 0 }, { -0.5f, 0, 0 }, { 0, -1, 0 });
            else
                getRenderer()->renderUnitQuad();
            getRenderer()->endFragmentColorShader();
        }
    }

    std::int64_t stamp = 1;
    int passes = 0;
    bool withDepth = false;
    bool leftHalfOnly = false;
    glm::vec4 uva { 0.25f, 0.5f, 1.0f, 1.0f };
};

class DepthAndUVRendererGLTest : public renderertest::RendererGLTest
{
protected:
    // A static set-up hides the one in the base class, so that one has to be called by name. It
    // runs first, and the renderer library is made ready after it.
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
    // The fractions are dropped rather than rounded: 511.7 becomes 511, where rounding would give
    // 512.
    auto* map = depth.getDepthMap (nullptr, { 511.7f, 256.2f });
    ASSERT_NE (map, nullptr);
    EXPECT_EQ (depth.getResolution(), (std::pair<int, int> { 511, 256 }));
    EXPECT_EQ (map->resolution.getDimensions(), (std::pair<int, int> { 511, 256 }));
    ASSERT_EQ (depth.getParameters().renderTargets.size(), 1);
    EXPECT_NE (dynamic_cast<graphics::DepthRenderTargetParameters*> (depth.getParameters().renderTargets[0]), nullptr);
    EXPECT_EQ (map->projectionMatrix.getMatrix(), depth.projection);
    EXPECT_EQ (map->inverseProjectionMatrix.getMatrix(), glm::inverse (depth.projection));

    // The request above has already counted one pass, so the counter restarts. With the stamp
    // still 1, the new size alone causes a pass, and the second identical request causes none. The
    // map keeps its address through the resize.
    depth.passes = 0;
    EXPECT_EQ (depth.getDepthMap (nullptr, { 64.0f, 32.0f }), map);
    EXPECT_EQ (depth.getDepthMap (nullptr, { 64.0f, 32.0f }), map);
    EXPECT_EQ (depth.passes, 1);
    // Now the size stays and only the stamp changes, which is enough for a second pass. The new
    // stamp is recorded once that pass is done.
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
    // Without a new stamp the second request would be met by the existing map, renderDepth would
    // not run and the nested request would not be made.
    depth.stamp = 2;
    auto* map = depth.getDepthMap (nullptr, { 8.0f, 8.0f });
    EXPECT_EQ (depth.passes, 2);
    // The nested request receives the same map object that the outer call returns, since the
    // renderer reuses it from pass to pass.
    EXPECT_EQ (depth.nestedAnswer, map);
}

TEST_F (DepthAndUVRendererGLTest, AnUnpreparedDepthPassRecordsNoStampAndTriesAgain)
{
    TestDepthRenderer depth; // no graphics context
    EXPECT_EQ (depth.getDepthMap (nullptr, { 8.0f, 8.0f }), nullptr);
    EXPECT_EQ (depth.passes, 0);
    // A stamp of -1 means that no render is recorded. Had the failed attempt stored stamp 1, a
    // later request with that stamp could be taken for already rendered.
    EXPECT_EQ (depth.getLastRenderStamp(), -1);
}

TEST_F (DepthAndUVRendererGLTest, AUVMapIsALinearSixteenBitPremultipliedPassReadIgnoringGamma)
{
    TestUVRenderer uv;
    uv.initialize (context.get(), nullptr, "UV", false);
    auto* map = uv.getUVMap (nullptr, { 16.0f, 8.0f }, nullptr);
    ASSERT_NE (map, nullptr);
    // The texels hold coordinates, not colours. A gamma curve applied on writing or reading would
    // move them, so the pass runs at gamma 1 and the map is marked to be read as it is.
    EXPECT_TRUE (map->ignoreGamma.getValue());
    EXPECT_DOUBLE_EQ (uv.getGamma().getValue(), 1.0);
    EXPECT_EQ (uv.getResolution(), (std::pair<int, int> { 16, 8 }));
    ASSERT_EQ (uv.getParameters().renderTargets.size(), 1);
    auto* colour = dynamic_cast<graphics::ColorRenderTargetParameters*> (uv.getParameters().renderTargets[0]);
    ASSERT_NE (colour, nullptr);
    // Eight bits would tell only 256 positions apart along each axis, too coarse to address larger
    // inputs.
    EXPECT_EQ (colour->type.get(), graphics::PixelType::clamped16Bits);
    EXPECT_TRUE (colour->premultipliedAlpha.getValue());
    EXPECT_EQ (uv.passes, 1);
    EXPECT_EQ (uv.getUVMap (nullptr, { 16.0f, 8.0f }, nullptr), map);
    EXPECT_EQ (uv.passes, 1);

    // Drawn where the map says: read back through the frame buffer.
    ASSERT_TRUE (uv.getFrameBuffer()->bind());
    // The pixel is read from the bound frame buffer, so the read has to sit between bind and
    // unbind.
    const auto texel = readPixel (3, 3);
    uv.getFrameBuffer()->unbind();
    // On the 8-bit scale 0.25 is 63.75 and 0.5 is 127.5, hence the tolerance of one step. Full
    // coverage is exactly 255.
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
    // The colour target keeps index 0, where the map is published from, and the depth target
    // follows it at index 1.
    auto* depth = dynamic_cast<graphics::DepthRenderTargetParameters*> (uv.getParameters().renderTargets[1]);
    ASSERT_NE (depth, nullptr);
    EXPECT_EQ (depth->targetType.get(), graphics::RenderTargetType::buffer);
}

/** Draws the node applyUVMap answers over a 4×4 straight RGBA8 target; the pixels of the bottom row. */
std::array<std::array<std::uint8_t, 4>, 4> drawApplied (DepthAndUVRendererGLTest& test, vimor::Texture* applied);

TEST_F (DepthAndUVRendererGLTest, AppliedUVMapsFollowCoverageForceBlackAndGiveTheInputUnderAZeroMask)
{
    vimor::UniformTexture red;
    red.color.setRGBA (1, 0, 0, 1);
    struct Case
    {
        const char* what;
        glm::vec4 uva;
        bool leftHalfOnly;
        vimor::Texture* mask;
        std::array<std::uint8_t, 4> left, right;
    };
    const std::array<std::uint8_t, 4> transparent { 0, 0, 0, 0 }, opaqueRed { 255, 0, 0, 255 }, opaqueBlack { 0, 0, 0, 255 };
    // The first case shows the input where the map has coverage and nothing elsewhere. In the
    // second, the pair (0.051, 0.0086) gives opaque black although the input is red. The last two
    // differ only in their mask: with zero coverage the black mask still lets the input through,
    // while no mask leaves the pixel transparent.
    for (const auto& c : { Case { "coverage", { 0.25f, 0.5f, 1, 1 }, true, nullptr, opaqueRed, transparent },
                           Case { "black texel", { 0.051f, 0.0086f, 1, 1 }, false, nullptr, opaqueBlack, opaqueBlack },
                           Case { "zero mask", { 0, 0, 0, 1 }, false, &resources.resources->getBlackTexture(), opaqueRed, opaqueRed },
                           Case { "no coverage", { 0, 0, 0, 1 }, false, nullptr, transparent, transparent } })
    {
        // Each case needs a renderer of its own. The stamp stays 1 and the size 4 by 4, so a
        // shared one would answer with the map of the case before, whatever uva holds now.
        TestUVRenderer uv;
        uv.uva = c.uva;
        uv.leftHalfOnly = c.leftHalfOnly;
        uv.initialize (context.get(), nullptr, "UV", false);
        auto* applied = uv.applyUVMap (nullptr, { 4.0f, 4.0f }, &red, c.mask, nullptr);
        ASSERT_NE (applied, nullptr) << c.what;
        EXPECT_EQ (applied->inputTexture.get(), &red);
        EXPECT_EQ (applied->uvMapTexture.get(), uv.getOutputs().front().get());
        EXPECT_EQ (applied->backgroundTexture.get(), &resources.resources->getTransparentTexture());
        // Without a mask the white texture stands in, which applies the map everywhere; black is
        // the opposite end.
        EXPECT_EQ (applied->maskTexture.get(), c.mask != nullptr ? c.mask : &resources.resources->getWhiteTexture());
        // The outer columns, away from the filtered edge of the map's coverage.
        const auto row = drawApplied (*this, applied);
        // The half-covered map ends at x = 2 of 4, between columns 1 and 2, so columns 0 and 3
        // have exact colours that can be compared without tolerance.
        EXPECT_EQ (row[0], c.left) << c.what;
        EXPECT_EQ (row[3], c.right) << c.what;
    }
}

TEST_F (DepthAndUVRendererGLTest, WithoutAUVMapNothingIsAppliedAndTheNodeKeepsItsInputs)
{
    TestUVRenderer uv; // no graphics context: no pass, no output
    vimor::UniformTexture input;
    EXPECT_EQ (uv.applyUVMap (nullptr, { 4.0f, 4.0f }, &input, nullptr, nullptr), nullptr);
    // A failed map request returns before the node is touched, so the input passed in is not left
    // attached to it.
    EXPECT_EQ (uv.getApplyUVMapTexture().inputTexture.get(), nullptr);
    EXPECT_EQ (uv.passes, 0);
}

std::array<std::array<std::uint8_t, 4>, 4> drawApplied (DepthAndUVRendererGLTest& test, vimor::Texture* applied)
{
    // Deriving from the fixture lets run use its protected members, and keeping the struct local
    // confines that access to this helper.
    struct Access : DepthAndUVRendererGLTest
    {
        static std::array<std::array<std::uint8_t, 4>, 4> run (DepthAndUVRendererGLTest& t, vimor::Texture* texture)
        {
            auto& self = static_cast<Access&> (t);
            auto& renderer = self.beginTarget (false);
            renderer.renderTexture (texture, 1.0f);
            std::array<std::array<std::uint8_t, 4>, 4> row {};
            for (int x = 0; x < 4; ++x)
                row[(size_t) x] = self.readPixel (x, 0);
            // finishRender unbinds the frame buffer, so it comes after the four reads.
            self.target->finishRender (1);
            return row;
        }
    };
    return Access::run (test, applied);
}

} // namespace depthAndUVRendererGLTest
