// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Grid warping on Mesa: a UV ramp drawn through a grid's matrix or cells into a float target,
// read back and compared with the closed-form maps computed here; the depth the warp copies from
// a depth map, read back beside the colour.
#include "MapperTestSupport.h"

#include "../../../../Libraries/VimorSDK/Graphics/Renderer/RendererGLTestSupport.h"
#include "Libraries/Graphics/Context/GraphicsContext.h"
#include "Libraries/VimorSDK/Graphics/Texture/UniformTexture.h"
#include "Libraries/VimorSDK/Graphics/Transform2d.h"

#include <glm/mat3x3.hpp>

#include <functional>
#include <optional>

namespace gridWarpGLTest
{
using mappertest::makeGrid;
using Texel = std::array<float, 4>;

class GridWarpGLTest : public renderertest::RendererGLTest
{
protected:
    static void SetUpTestSuite()
    {
        opengltest::OpenGLContextTest::SetUpTestSuite();
        mappertest::ensureMapperClasses();
    }

    static constexpr int width = 96, height = 54;

    /** A float target at gamma 1 cleared to transparent black, draw, then every texel in GL
        order. */
    std::vector<Texel> render (const std::function<void (vimor::GraphicsRenderer&)>& draw)
    {
        target = std::make_unique<vimor::FrameBufferRenderer>();
        target->setResolution (width, height);
        target->getParameters().addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::colorWithAlpha,
                                                      graphics::PixelType::hdr32Bits, false, true, graphics::CubeFace::positiveX);
        target->initialize (context.get(), nullptr, "UV", false);
        target->setGamma (graphics::GammaValue (1.0));
        EXPECT_TRUE (target->prepareFrameBuffer());
        target->beginRender ({ 0, 0, 0, 0 }, false);
        draw (*target->getRenderer());
        std::vector<Texel> texels ((size_t) (width * height));
        functions->bindReadFrameBuffer (functions->getDrawFrameBuffer());
        functions->gl.readPixels (0, 0, width, height, GL_RGBA, GL_FLOAT, texels.data());
        target->finishRender (1);
        return texels;
    }

    /** The grid's matrix drawn over the whole target, as a grid item draws with one matrix. */
    std::vector<Texel> renderWithMatrix (const glm::mat3& matrix, float opacity = 1.0f)
    {
        return render ([&] (vimor::GraphicsRenderer& renderer) {
            vimor::Homogeneous2dTransform transform (matrix);
            vimor::MapperExtractedTexture texture;
            texture.texture.set (&uv, false);
            texture.transform.set (&transform, false);
            texture.opacity.setValue (opacity, false);
            texture.depth.set (&vimor::EmptyDepthMap::getShared(), false);
            renderer.renderTransformedTexture (&texture, nullptr, 1.0f);
        });
    }

    /** The canvas position of a texel's centre: GL rows run from the canvas bottom (y = 1). */
    static glm::dvec2 centreOf (int x, int y) { return { (x + 0.5) / width, 1.0 - (y + 0.5) / height }; }

    /** Compares every texel where expected gives a source position inside the unit square
        (shrunk by margin) with it, ±tolerance, coverage 1; texels where it gives none must be
        empty. Returns how many were compared. */
    int expectUV (const std::vector<Texel>& texels, const std::function<std::optional<glm::dvec2> (glm::dvec2)>& expected, double tolerance,
                  double margin = 0.02)
    {
        int compared = 0, failures = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                const auto& t = texels[(size_t) (y * width + x)];
                const auto e = expected (centreOf (x, y));
                if (! e)
                {
                    if (t[3] != 0.0f && ++failures < 5)
                        ADD_FAILURE() << "texel " << x << ", " << y << " should be empty";
                    continue;
                }
                if (e->x < margin || e->y < margin || e->x > 1.0 - margin || e->y > 1.0 - margin)
                    continue; // near an edge the sampled position may fall on either side
                ++compared;
                if ((std::abs (t[0] - e->x) > tolerance || std::abs (t[1] - e->y) > tolerance || t[2] != 1.0f || t[3] != 1.0f) && ++failures < 5)
                    ADD_FAILURE() << "texel " << x << ", " << y << ": (" << t[0] << ", " << t[1] << ", " << t[2] << ", " << t[3] << ") instead of (" << e->x
                                  << ", " << e->y << ", 1, 1)";
            }
        EXPECT_EQ (failures, 0);
        return compared;
    }

    /** A float target with a 32-bit depth texture, colour cleared to transparent black and depth
        to 1, depth test and write on; draw, then every texel's colour and depth in GL order. */
    std::pair<std::vector<Texel>, std::vector<float>> renderWithDepth (const std::function<void (vimor::GraphicsRenderer&)>& draw)
    {
        target = std::make_unique<vimor::FrameBufferRenderer>();
        target->setResolution (width, height);
        target->getParameters().addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::colorWithAlpha,
                                                      graphics::PixelType::hdr32Bits, false, true, graphics::CubeFace::positiveX);
        target->getParameters().addDepthRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::DepthPixelType::hdr32Bits, true,
                                                      graphics::CubeFace::positiveX);
        target->initialize (context.get(), nullptr, "UV with depth", false);
        target->setGamma (graphics::GammaValue (1.0));
        EXPECT_TRUE (target->prepareFrameBuffer());
        target->beginRender ({ 0, 0, 0, 0 }, true);
        auto& renderer = *target->getRenderer();
        renderer.pushDepthState (true, true);
        draw (renderer);
        renderer.popDepthState();
        std::vector<Texel> texels ((size_t) (width * height));
        std::vector<float> depths (texels.size(), -1.0f);
        functions->bindReadFrameBuffer (functions->getDrawFrameBuffer());
        functions->gl.readPixels (0, 0, width, height, GL_RGBA, GL_FLOAT, texels.data());
        functions->gl.readPixels (0, 0, width, height, GL_DEPTH_COMPONENT, GL_FLOAT, depths.data());
        target->finishRender (1);
        return { std::move (texels), std::move (depths) };
    }

    vimor::UVTexture uv;
};

/** The projective map of the unit square onto the quadrilateral q0..q3 (images of (0, 0),
    (1, 0), (1, 1), (0, 1)), in closed form, as a matrix acting on (u, v, 1). */
glm::dmat3 squareToQuadrilateral (const glm::dvec2 (&q)[4])
{
    const double sx = q[0].x - q[1].x + q[2].x - q[3].x, sy = q[0].y - q[1].y + q[2].y - q[3].y;
    const double dx1 = q[1].x - q[2].x, dx2 = q[3].x - q[2].x, dy1 = q[1].y - q[2].y, dy2 = q[3].y - q[2].y;
    const double den = dx1 * dy2 - dx2 * dy1;
    const double g = (sx * dy2 - dx2 * sy) / den, h = (dx1 * sy - sx * dy1) / den;
    const double a = q[1].x - q[0].x + g * q[1].x, b = q[3].x - q[0].x + h * q[3].x, c = q[0].x;
    const double d = q[1].y - q[0].y + g * q[1].y, e = q[3].y - q[0].y + h * q[3].y, f = q[0].y;
    return glm::dmat3 (glm::dvec3 (a, d, g), glm::dvec3 (b, e, h), glm::dvec3 (c, f, 1.0)); // columns
}

//==============================================================================
TEST_F (GridWarpGLTest, FourPointsWithOneOutputCornerMovedGiveTheInverseProjectiveMap)
{
    //  (0,1) ------ (0.7,0.8)      the unit square's corner (1, 1) is shown at (0.7, 0.8)
    //    |         /
    //  (0,0) -- (1,0)
    const glm::dvec2 quad[4] = { { 0, 0 }, { 1, 0 }, { 0.7, 0.8 }, { 0, 1 } };
    auto grid = makeGrid ({ { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 } }, {}, { { 0, 0 }, { 1, 0 }, { 0.7f, 0.8f }, { 0, 1 } });
    const auto inverse = glm::inverse (squareToQuadrilateral (quad));
    const auto texels = renderWithMatrix (grid->computeMatrix (1920, 1080));
    const int compared = expectUV (
        texels,
        [&] (glm::dvec2 p) -> std::optional<glm::dvec2> {
            const glm::dvec3 s = inverse * glm::dvec3 (p, 1.0);
            return glm::dvec2 (s) / s.z;
        },
        3e-5);
    EXPECT_GT (compared, width * height / 2);
}

TEST_F (GridWarpGLTest, OneTwoAndThreePointsGiveTranslationRotationAndAffineMaps)
{
    struct Case
    {
        const char* name;
        std::vector<glm::vec2> inputs, outputs;
        std::function<glm::dvec2 (glm::dvec2)> expected;
    };
    const Case cases[] = {
        { "one point moved right by 0.1", { { 0.5f, 0.5f } }, { { 0.6f, 0.5f } }, [] (glm::dvec2 p) { return glm::dvec2 (p.x - 0.1, p.y); } },
        // out 1 is out 0 plus 192 pixels down, in 1 is in 0 plus 192 pixels right: a quarter
        // turn taking the pixel offset (dx, dy) of an output to (dy, -dx) in the input
        { "two points turned a quarter about the first on 1920 x 1080",
          { { 0.5f, 0.5f }, { 0.6f, 0.5f } },
          { { 0.5f, 0.5f }, { 0.5f, 0.5f + 192.0f / 1080.0f } },
          [] (glm::dvec2 p) {
              const glm::dvec2 d ((p.x - 0.5) * 1920.0, (p.y - 0.5) * 1080.0);
              return glm::dvec2 (0.5 + d.y / 1920.0, 0.5 - d.x / 1080.0);
          } },
        { "three points: the affine map of the triangle",
          { { 0.2f, 0.1f }, { 0.9f, 0.2f }, { 0.1f, 0.8f } },
          { { 0, 0 }, { 1, 0 }, { 0, 1 } },
          [] (glm::dvec2 p) { return glm::dvec2 (0.2, 0.1) + p.x * glm::dvec2 (0.7, 0.1) + p.y * glm::dvec2 (-0.1, 0.7); } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto grid = makeGrid (c.inputs, {}, c.outputs);
        const auto texels = renderWithMatrix (grid->computeMatrix (1920, 1080));
        EXPECT_GT (expectUV (
                       texels, [&] (glm::dvec2 p) { return std::optional (c.expected (p)); }, 3e-5),
                   width * height / 4);
    }
}

TEST_F (GridWarpGLTest, ATriangleShowsOnlyItsSideOfTheParallelogramAndAQuadItsBilinearMap)
{
    //  2 (0.1,0.8)
    //  |  .                 drawn: the parallelogram 0, 1, 1 + 2 - 0, 2; shown: the triangle
    //  |     .
    //  0 ----- 1 (0.9,0.1)
    auto grid = makeGrid ({ { 0.1f, 0.1f }, { 0.9f, 0.1f }, { 0.1f, 0.9f } }, { { 0, 1, 2 } }, { { 0.2f, 0.2f }, { 0.9f, 0.1f }, { 0.1f, 0.8f } });
    const auto texels = render ([&] (vimor::GraphicsRenderer& renderer) { grid->renderCells (renderer, &uv, nullptr, 1.0f); });
    // The output triangle's barycentric frame at 0: o = o0 + s (o1 - o0) + t (o2 - o0).
    const glm::dmat2 outFrame (glm::dvec2 (0.7, -0.1), glm::dvec2 (-0.1, 0.6));
    const auto toFrame = glm::inverse (outFrame);
    const double edge = 1e-2;
    const int compared = expectUV (
        texels,
        [&] (glm::dvec2 p) -> std::optional<glm::dvec2> {
            const glm::dvec2 st = toFrame * (p - glm::dvec2 (0.2, 0.2));
            if (st.x < -edge || st.y < -edge || st.x + st.y > 1.0 + edge)
                return std::nullopt; // outside the parallelogram, or its far half (discarded)
            if (st.x < edge || st.y < edge || st.x + st.y > 1.0 - edge)
                return glm::dvec2 (-1.0); // on an edge: not compared
            return glm::dvec2 (0.1, 0.1) + st.x * glm::dvec2 (0.8, 0.0) + st.y * glm::dvec2 (0.0, 0.8);
        },
        3e-5, 0.0);
    EXPECT_GT (compared, 200);

    // A quad whose output equals its input shows the identity inside and nothing outside.
    auto quad = makeGrid ({ { 0.25f, 0.25f }, { 0.75f, 0.25f }, { 0.75f, 0.75f }, { 0.25f, 0.75f } }, { { 0, 1, 2, 3 } });
    const auto quadTexels = render ([&] (vimor::GraphicsRenderer& renderer) { quad->renderCells (renderer, &uv, nullptr, 1.0f); });
    EXPECT_GT (expectUV (
                   quadTexels,
                   [] (glm::dvec2 p) -> std::optional<glm::dvec2> {
                       const bool inside = p.x > 0.25 && p.x < 0.75 && p.y > 0.25 && p.y < 0.75;
                       if (! inside && (p.x < 0.24 || p.x > 0.76 || p.y < 0.24 || p.y > 0.76))
                           return std::nullopt;
                       return inside && p.x > 0.26 && p.x < 0.74 && p.y > 0.26 && p.y < 0.74 ? std::optional (p) : glm::dvec2 (-1.0);
                   },
                   3e-5, 0.0),
               200);
}

TEST_F (GridWarpGLTest, OpacityScalesCoverageAndZeroWritesNothing)
{
    const auto half = renderWithMatrix (glm::mat3 (1.0f), 0.5f);
    const auto& centre = half[(size_t) (height / 2 * width + width / 2)];
    EXPECT_FLOAT_EQ (centre[2], 0.5f);
    EXPECT_NEAR (centre[0], (width / 2 + 0.5) / width, 3e-5);

    const auto none = renderWithMatrix (glm::mat3 (1.0f), 0.0f);
    for (const auto& t : none)
        ASSERT_EQ (t, (Texel { 0, 0, 0, 0 }));
}

TEST_F (GridWarpGLTest, TheWireframeDrawsEdgesInItsColourAndAHighlightedPointsEdgesInWhite)
{
    //  2 (0.2,0.8)
    //  |  .             point 1 highlighted: 0-1 and 1-2 white, 0-2 in the given blue;
    //  |     .          points green, the highlighted one red (drawn at inputs or outputs)
    //  0 ----- 1 (0.8,0.2)
    auto grid = makeGrid ({ { 0.2f, 0.2f }, { 0.8f, 0.2f }, { 0.2f, 0.8f } }, { { 0, 1, 2 }, { 0, 1, 7 } }, { { 0.3f, 0.3f }, { 0.7f, 0.3f }, { 0.3f, 0.7f } });
    grid->points[1]->highlighted = true;
    constexpr int size = 64;
    using Pixel = std::array<std::uint8_t, 4>;
    const Pixel blue { 0, 0, 255, 255 }, white { 255, 255, 255, 255 }, green { 0, 255, 0, 255 }, red { 255, 0, 0, 255 };

    for (const bool useInput : { true, false })
    {
        SCOPED_TRACE (useInput ? "inputs" : "outputs");
        const auto position = [&] (int i) { return useInput ? grid->getInput (i) : grid->getOutput (i); };
        auto& renderer = beginTarget (false, size, size);
        grid->renderWireframe (renderer, { 0.0f, 0.0f, 1.0f, 1.0f }, useInput);
        // Whether colour is within a pixel of the canvas position p (GL rows from the bottom).
        const auto near = [&] (glm::vec2 p, const Pixel& colour) {
            const int cx = (int) (p.x * size), cy = (int) ((1.0f - p.y) * size);
            for (int y = cy - 1; y <= cy + 1; ++y)
                for (int x = cx - 1; x <= cx + 1; ++x)
                    if (readPixel (x, y) == colour)
                        return true;
            return false;
        };
        EXPECT_TRUE (near ((position (0) + position (2)) * 0.5f, blue)) << "edge 0-2";
        EXPECT_FALSE (near ((position (0) + position (2)) * 0.5f, white)) << "edge 0-2";
        EXPECT_TRUE (near ((position (0) + position (1)) * 0.5f, white)) << "edge 0-1";
        EXPECT_FALSE (near ((position (0) + position (1)) * 0.5f, blue)) << "edge 0-1";
        EXPECT_TRUE (near ((position (1) + position (2)) * 0.5f, white)) << "edge 1-2";
        EXPECT_TRUE (near (position (0) + glm::vec2 (2.0f / size, 0.0f), green)) << "point 0";
        EXPECT_TRUE (near (position (1) + glm::vec2 (2.0f / size, 0.0f), red)) << "point 1";
        EXPECT_EQ (readPixel (size / 2, size / 2 + 8)[3], 0) << "nothing inside the triangle";
        target->finishRender (1);
    }
}

TEST_F (GridWarpGLTest, ADepthMapGivesTheDepthOfTheSampledPositionAndTheNearerSampleWins)
{
    //  the source: a plane whose depth rises from left to right across the canvas, drawn into a
    //  depth texture; its depth read back is the reference
    //
    //    near (0.1) ................................. far (0.9)
    const std::vector<float> sourceDepths = renderWithDepth ([] (vimor::GraphicsRenderer& renderer) {
                                                ASSERT_TRUE (renderer.setUniformColorShader (glm::vec4 (1.0f), nullptr));
                                                renderer.renderTriangle ({ 0.0f, 0.0f, -0.8f }, { 2.0f, 0.0f, 3.2f }, { 0.0f, 2.0f, 0.0f });
                                                renderer.endFragmentColorShader();
                                            }).second;
    auto source = std::move (target);
    const auto sourceDepth = [&sourceDepths] (int x, int y) { return sourceDepths[(size_t) (y * width + x)]; };
    ASSERT_LT (sourceDepth (0, height / 2), 0.2f) << "the plane was drawn with its depth";
    ASSERT_GT (sourceDepth (width - 1, height / 2), 0.8f);
    auto* depthMap = &source->getPublishedDepthMap();

    // Each draw samples the source a shift to the right of the texel it writes: a shift of a
    // quarter is 24 whole texels, so samples fall on texel centres.
    constexpr int shift = width / 4;
    vimor::Homogeneous2dTransform identity (glm::mat3 (1.0f)), shifted (glm::mat3 (glm::vec3 (1, 0, 0), glm::vec3 (0, 1, 0), glm::vec3 (0.25f, 0, 1)));
    vimor::MapperExtractedTexture near, far;
    for (auto [texture, transform] : { std::pair { &near, &identity }, { &far, &shifted } })
    {
        texture->texture.set (&uv, false);
        texture->transform.set (transform, false);
        texture->depth.set (depthMap, false);
    }

    const auto [texels, depths] = renderWithDepth ([&] (vimor::GraphicsRenderer& renderer) { renderer.renderTransformedTexture (&far, nullptr, 1.0f); });
    int failures = 0;
    for (int y = 0; y < height; y += 5)
        for (int x = 0; x + shift < width; ++x)
        {
            const float written = depths[(size_t) (y * width + x)], expected = sourceDepth (x + shift, y);
            if (std::abs (written - expected) > 1e-5f && ++failures < 5)
                ADD_FAILURE() << "texel " << x << ", " << y << ": depth " << written << " instead of the source's " << expected;
            EXPECT_NEAR (texels[(size_t) (y * width + x)][0], centreOf (x + shift, y).x, 3e-5);
        }
    EXPECT_EQ (failures, 0);

    // Whichever is drawn first, the nearer sample is what remains.
    for (const bool nearFirst : { true, false })
    {
        SCOPED_TRACE (nearFirst ? "near first" : "far first");
        const auto [both, bothDepths] = renderWithDepth ([&] (vimor::GraphicsRenderer& renderer) {
            renderer.renderTransformedTexture (nearFirst ? &near : &far, nullptr, 1.0f);
            renderer.renderTransformedTexture (nearFirst ? &far : &near, nullptr, 1.0f);
        });
        for (int x = 2; x + shift < width; x += 7)
        {
            const int y = height / 2;
            EXPECT_NEAR (both[(size_t) (y * width + x)][0], centreOf (x, y).x, 3e-5) << "texel " << x;
            EXPECT_NEAR (bothDepths[(size_t) (y * width + x)], sourceDepth (x, y), 1e-5f) << "texel " << x;
        }
    }

    // A sample without coverage writes neither colour nor depth.
    far.opacity.setValue (0.0, false);
    const auto [none, noDepths] = renderWithDepth ([&] (vimor::GraphicsRenderer& renderer) { renderer.renderTransformedTexture (&far, nullptr, 1.0f); });
    for (size_t i = 0; i < none.size(); i += 37)
    {
        ASSERT_EQ (none[i], (Texel { 0, 0, 0, 0 }));
        ASSERT_EQ (noDepths[i], 1.0f);
    }

    for (auto* texture : { &near, &far })
    {
        texture->depth.set (nullptr, false);
        texture->transform.set (nullptr, false);
    }
    source.reset();
}

} // namespace gridWarpGLTest
