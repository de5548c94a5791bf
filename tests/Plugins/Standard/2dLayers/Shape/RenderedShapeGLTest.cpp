// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Distance fields baked on Mesa and read back: merges of two discs against the merger table
// computed here, the fillet joiner, the union's edge positions and a re-placed field.
//
//      40      A(100,100)  B(150,100)      210
//   40 +-----------------------------------+      two discs of radius 50; their box
//      |        ___        ___             |      (50, 50)-(200, 150) padded by 10
//      |      /    \ ___ /    \            |      pixels gives a 170 x 120 texture
//      |     |  A   |   |  B   |           |
//      |      \____/ ‾‾‾ \____/            |
//  160 +-----------------------------------+
#include "ShapeTestSupport.h"
#include "Libraries/VimorSDK/Graphics/Renderer/RendererGLTestSupport.h"

#include "Libraries/Graphics/Buffer/FrameBuffer.h"
#include "Plugins/Standard/2dLayers/Shape/Modifier/ShapeModifiers.h"
#include "Plugins/Standard/2dLayers/Shape/ShapeList.h"

#include <functional>
#include <limits>
#include <tuple>

namespace renderedShapeGLTest
{
using shapetest::TestDiscShape;

struct Texel
{
    double x, y; // the pixel the texel stands for
    float d, e;
};

class RenderedShapeGLTest : public renderertest::RendererGLTest
{
protected:
    static void SetUpTestSuite()
    {
        RendererGLTest::SetUpTestSuite();
        shapetest::ensureShapeTestLibrary();
    }

    void SetUp() override
    {
        RendererGLTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        bake = std::make_unique<vimor::FrameBufferRenderer>();
        bake->initialize (context.get(), nullptr, "Bake", false);
        a.placeShape (TestDiscShape::placementFor ({ 100, 100 }, 50), resolution);
        b.placeShape (TestDiscShape::placementFor ({ 150, 100 }, 50), resolution);
    }

    void TearDown() override
    {
        bake.reset();
        probe.reset();
        RendererGLTest::TearDown();
    }

    /** Every texel of a frame-buffer renderer's first target, with the pixel it covers in the
        rectangle lo–hi (rows from the top of the rectangle). */
    std::vector<Texel> readTexels (vimor::FrameBufferRenderer& renderer, glm::dvec2 lo, glm::dvec2 hi)
    {
        const auto [w, h] = renderer.getResolution();
        std::vector<std::array<float, 4>> raw ((size_t) (w * h));
        EXPECT_TRUE (renderer.getFrameBuffer()->bind());
        functions->bindReadFrameBuffer (functions->getDrawFrameBuffer());
        functions->gl.readPixels (0, 0, w, h, GL_RGBA, GL_FLOAT, raw.data());
        renderer.getFrameBuffer()->unbind();
        std::vector<Texel> texels;
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i)
            {
                const auto& t = raw[(size_t) (j * w + i)];
                // GL rows go bottom up; the rectangle's top row is the last one.
                texels.push_back ({ lo.x + (i + 0.5) / w * (hi.x - lo.x), lo.y + (1.0 - (j + 0.5) / h) * (hi.y - lo.y), t[0], t[1] });
            }
        return texels;
    }

    /** Bakes shape and returns its texels, checking the rectangle (40, 40)-(210, 160) at 170 × 120. */
    std::vector<Texel> bakeDiscs (vimor::Shape& shape)
    {
        opengltest::ReportRecorder recorder;
        EXPECT_TRUE (rendered.rasterize (shape, *bake));
        EXPECT_FALSE (recorder.lines.joinIntoString ("\n").contains ("rror")) << recorder.lines.joinIntoString ("\n");
        EXPECT_EQ (rendered.getTextureSize(), std::make_pair (170, 120));
        EXPECT_EQ (rendered.boundingBoxMinimum.getVector(), glm::vec2 (40.0f));
        EXPECT_EQ (rendered.boundingBoxMaximum.getVector(), glm::vec2 (210.0f, 160.0f));
        return readTexels (*bake, { 40, 40 }, { 210, 160 });
    }

    /** The rendered shape evaluated on the GPU at the centres of the pixels of the target. */
    std::vector<Texel> probeRendered() { return probeField (rendered); }

    /** A shape's field evaluated on the GPU at the centres of the pixels of the target. */
    std::vector<Texel> probeField (vimor::Shape& shape)
    {
        probe = std::make_unique<vimor::FrameBufferRenderer>();
        probe->setResolution ((int) resolution.x, (int) resolution.y);
        probe->getParameters().addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::grayscaleWithAlpha,
                                                     graphics::PixelType::hdr32Bits, false, true, graphics::CubeFace::positiveX);
        probe->initialize (context.get(), nullptr, "Probe", false);
        vimor::RenderShapeShader shader;
        shader.shape.set (&shape, false);
        shader.boundingBoxMinimum.setVector ({ 0.0f, 0.0f });
        shader.boundingBoxMaximum.setVector (resolution);
        EXPECT_TRUE (probe->prepareFrameBuffer());
        probe->getRenderer()->renderQuadWithShader (&shader, nullptr);
        probe->finishRender (-1);
        return readTexels (*probe, { 0, 0 }, glm::dvec2 (resolution));
    }

    const glm::vec2 resolution { 256.0f, 200.0f };
    TestDiscShape a, b;
    vimor::RenderedShape rendered;
    std::unique_ptr<vimor::FrameBufferRenderer> bake, probe;
};

TEST_F (RenderedShapeGLTest, MergedDiscsMatchTheMergerTableUnderEveryMerger)
{
    for (int merger = 0; merger <= 9; ++merger)
        for (double opacity : { 1.0, 0.5 })
        {
            vimor::MergedShape merged;
            merged.setShapes (a, b, resolution);
            merged.options.set ((vimor::SdfMerger::Value) merger, opacity, nullptr, 0.0);
            merged.placeShape (glm::scale (glm::mat4 (1.0f), glm::vec3 (resolution, 1.0f)), resolution);
            int failures = 0;
            for (const auto& t : bakeDiscs (merged))
            {
                const double expected = shapetest::mergeDistancesReference (merger, opacity, a.distanceAt ({ t.x, t.y }), b.distanceAt ({ t.x, t.y }));
                if (! (std::abs (t.d - expected) <= 1e-3) && ++failures <= 3)
                    ADD_FAILURE() << "merger " << merger << " opacity " << opacity << " at (" << t.x << ", " << t.y << "): " << t.d << " instead of " << expected;
            }
        }
}

TEST_F (RenderedShapeGLTest, AFilletNeverExceedsTheHardUnionAndMeetsItFarFromTheSeam)
{
    vimor::ShapeJoinerOptions joiner;
    joiner.enabled.setValue (true);
    joiner.shape.setValue (vimor::SdfJoiner::fillet);
    vimor::MergedShape merged;
    merged.setShapes (a, b, resolution);
    merged.options.set (vimor::SdfMerger::add, 1.0, &joiner, 20.0);
    merged.placeShape (glm::scale (glm::mat4 (1.0f), glm::vec3 (resolution, 1.0f)), resolution);
    opengltest::ReportRecorder recorder;
    ASSERT_TRUE (rendered.rasterize (merged, *bake));
    // The margin of half the radius widens the box by 10 pixels on each side.
    EXPECT_EQ (rendered.boundingBoxMinimum.getVector(), glm::vec2 (30.0f));
    int failures = 0, seamTexels = 0;
    for (const auto& t : readTexels (*bake, { 30, 30 }, { 220, 170 }))
    {
        const double da = a.distanceAt ({ t.x, t.y }), db = b.distanceAt ({ t.x, t.y });
        const double hard = std::min (da, db);
        const bool far = da > 20.0 && db > 20.0;
        seamTexels += t.d < hard - 1.0 ? 1 : 0;
        if ((t.d > hard + 1e-3 || (far && std::abs (t.d - hard) > 1e-3)) && ++failures <= 3)
            ADD_FAILURE() << "at (" << t.x << ", " << t.y << "): " << t.d << " against the hard union " << hard;
    }
    EXPECT_GT (seamTexels, 0); // the fillet does round the seam
}

TEST_F (RenderedShapeGLTest, AUnionIsTheMinimumAndItsEdgePositionsContinueOverTheSecondDisc)
{
    const glm::mat4 toNormalised = glm::scale (glm::mat4 (1.0f), glm::vec3 (1.0f / resolution.x, 1.0f / resolution.y, 1.0f));
    vimor::SingleShapeList la, lb;
    la.shape.set (&a, false);
    la.placement.setMatrix (toNormalised * a.placement.getMatrix());
    lb.shape.set (&b, false);
    lb.placement.setMatrix (toNormalised * b.placement.getMatrix());
    vimor::GroupShapeList both;
    both.subLists.set ({ &la, &lb }, false);
    vimor::UnionShape unite;
    unite.setShapes (both, resolution);
    const double lengthA = (float) a.edgeLength.getValue();
    int failures = 0, nearB = 0;
    for (const auto& t : bakeDiscs (unite))
    {
        const double da = a.distanceAt ({ t.x, t.y }), db = b.distanceAt ({ t.x, t.y });
        if (! (std::abs (t.d - std::min (da, db)) <= 1e-3) && ++failures <= 3)
            ADD_FAILURE() << "distance at (" << t.x << ", " << t.y << "): " << t.d << " instead of " << std::min (da, db);
        // Away from the discs' angle seams (y = 100) and from equal distances.
        if (std::abs (t.y - 100.0) < 1.0 || std::abs (std::abs (da) - std::abs (db)) < 1e-2)
            continue;
        const bool b_nearer = std::abs (db) < std::abs (da);
        nearB += b_nearer ? 1 : 0;
        const double expected = b_nearer ? b.edgePositionAt ({ t.x, t.y }) + lengthA : a.edgePositionAt ({ t.x, t.y });
        if (! (std::abs (t.e - expected) <= 2e-3) && ++failures <= 3)
            ADD_FAILURE() << "edge position at (" << t.x << ", " << t.y << "): " << t.e << " instead of " << expected;
    }
    EXPECT_GT (nearB, 1000);
}

TEST_F (RenderedShapeGLTest, ARePlacedFieldMovesWithoutASecondBake)
{
    vimor::MergedShape merged;
    merged.setShapes (a, b, resolution);
    merged.options.set (vimor::SdfMerger::add, 1.0, nullptr, 0.0);
    const auto atScale = glm::scale (glm::mat4 (1.0f), glm::vec3 (resolution, 1.0f));
    merged.placeShape (atScale, resolution);
    const auto texels = bakeDiscs (merged);
    const auto baked = std::find_if (texels.begin(), texels.end(), [] (const Texel& t) { return std::abs (t.x - 60.5) < 1e-6 && std::abs (t.y - 100.5) < 1e-6; });
    ASSERT_NE (baked, texels.end());

    // A bake asks the source whether it is closed once; the count tells bakes apart.
    const int bakes = a.closedQueries;
    rendered.placeShape (glm::translate (glm::mat4 (1.0f), glm::vec3 (30.0f, 0.0f, 0.0f)) * atScale, resolution);
    const auto probed = probeRendered();
    EXPECT_EQ (a.closedQueries, bakes);
    const auto at = [&] (double x, double y) {
        const auto found = std::find_if (probed.begin(), probed.end(), [&] (const Texel& t) { return std::abs (t.x - x) < 1e-6 && std::abs (t.y - y) < 1e-6; });
        return found != probed.end() ? *found : Texel { x, y, -1.0f, -1.0f };
    };
    EXPECT_NEAR (at (90.5, 100.5).d, baked->d, 1e-3);
    EXPECT_NEAR (at (90.5, 100.5).e, baked->e, 1e-3);

    // Far outside the moved box (70, 40)-(240, 160): at least the way to the box, plus half a pixel.
    const auto far = at (250.5, 190.5);
    const double toBox = std::hypot (250.5 - 240.0, 190.5 - 160.0);
    EXPECT_GE (far.d, toBox + 0.5 - 1e-3);
    EXPECT_LE (far.d, std::hypot (250.5 - 180.0, 190.5 - 100.0) - 50.0 + 1.0);
}

TEST_F (RenderedShapeGLTest, ABakeIsKeptUntilItsSourceOrItsTextureChanges)
{
    ASSERT_TRUE (rendered.rasterize (a, *bake));
    vimor::RenderedShape other;
    // Each case changes one thing (or nothing) and says whether the next rasterize must draw.
    const std::vector<std::tuple<const char*, std::function<void()>, bool>> cases {
        { "nothing", [] {}, false },
        { "the placement, back and forth", [&] {
             a.placeShape (TestDiscShape::placementFor ({ 101, 100 }, 50), resolution);
             a.placeShape (TestDiscShape::placementFor ({ 100, 100 }, 50), resolution); }, false },
        { "an equal disc in place of the baked one", [&] {
             b.placeShape (a.placement.getMatrix(), resolution);
             ASSERT_TRUE (rendered.rasterize (b, *bake)); }, false },
        { "a value of the source", [&] { a.radius.setValue (a.radius.getValue() * 0.5); }, true },
        { "another bake into the same renderer", [&] { ASSERT_TRUE (other.rasterize (b, *bake)); }, true },
        { "the renderer released", [&] { bake->release(); }, true },
        { "every renderer invalidated", [] { vimor::FrameBufferRenderer::invalidateAll(); }, true },
    };
    for (const auto& [what, change, draws] : cases)
    {
        SCOPED_TRACE (what);
        const auto before = rendered.getBakeNumber();
        change();
        ASSERT_TRUE (rendered.rasterize (a, *bake));
        EXPECT_EQ (rendered.getBakeNumber() != before, draws);
    }
    // The last bake holds the halved disc: 25 pixels inside its centre.
    const auto last = readTexels (*bake, { 40, 40 }, { 160, 160 });
    const auto centre = std::find_if (last.begin(), last.end(), [] (const Texel& t) { return std::abs (t.x - 100.5) < 1e-6 && std::abs (t.y - 100.5) < 1e-6; });
    ASSERT_NE (centre, last.end());
    EXPECT_NEAR (centre->d, std::hypot (0.5, 0.5) - 25.0, 1e-3);
}

TEST_F (RenderedShapeGLTest, TheRasterizeModifierHandsOutEachShapesFieldBakedIntoOneTexture)
{
    vimor::RasterizeShapeModifier modifier;
    modifier.frameBufferRenderer.initialize (context.get(), nullptr, "Rasterize", false);
    // The same texture serves every shape in turn: b is checked after a was baked there.
    for (auto* disc : { &a, &b })
    {
        opengltest::ReportRecorder recorder;
        auto* handed = modifier.decorate (*disc);
        ASSERT_EQ (handed, &modifier.rendered);
        // A list places what it hands out where the source was placed.
        handed->placeShape (disc->placement.getMatrix(), resolution);
        EXPECT_FALSE (recorder.lines.joinIntoString ("\n").contains ("rror")) << recorder.lines.joinIntoString ("\n");
        const auto lo = glm::dvec2 (modifier.rendered.boundingBoxMinimum.getVector());
        const auto hi = glm::dvec2 (modifier.rendered.boundingBoxMaximum.getVector());
        const auto centre = glm::dvec2 (disc->center.getVector());
        EXPECT_EQ (lo, centre - 60.0);
        EXPECT_EQ (hi, centre + 60.0);
        double worstDistance = 0.0, worstEdge = 0.0;
        int inside = 0;
        for (const auto& t : probeField (*handed))
        {
            if (t.x < lo.x || t.y < lo.y || t.x > hi.x || t.y > hi.y)
                continue;
            ++inside;
            worstDistance = std::max (worstDistance, std::abs (t.d - disc->distanceAt ({ t.x, t.y })));
            // Edge positions wrap round to 0 on the ray right of the centre and turn steeply about
            // the centre itself; texels there are not compared.
            if ((std::abs (t.y - centre.y) > 1.0 || t.x < centre.x) && glm::distance (glm::dvec2 (t.x, t.y), centre) > 10.0)
                worstEdge = std::max (worstEdge, std::abs (t.e - disc->edgePositionAt ({ t.x, t.y })));
        }
        EXPECT_EQ (inside, 120 * 120);
        EXPECT_LE (worstDistance, 0.01);
        EXPECT_LE (worstEdge, 0.01);
    }
    modifier.frameBufferRenderer.release();
}

TEST_F (RenderedShapeGLTest, ARasterizingListMeasuresItsShapesWithoutBakingThem)
{
    // Two discs and one that cannot be baked (a non-finite placement), in normalised target space.
    const auto normalised = [this] (glm::vec2 centre) { return glm::scale (glm::mat4 (1.0f), glm::vec3 (1.0f / resolution, 1.0f)) * TestDiscShape::placementFor (centre, 50); };
    TestDiscShape c;
    vimor::SingleShapeList first, second, third;
    first.shape.set (&a, false);
    first.placement.setMatrix (normalised ({ 100, 100 }));
    second.shape.set (&b, false);
    second.placement.setMatrix (normalised ({ 150, 100 }));
    third.shape.set (&c, false);
    third.placement.setMatrix (glm::scale (glm::mat4 (1.0f), glm::vec3 (std::numeric_limits<float>::infinity(), 1.0f, 1.0f)));
    vimor::GroupShapeList all;
    all.subLists.set ({ &first, &second, &third }, false);
    vimor::RenderedShapeList list;
    list.setSource (&all);
    list.setFrameBufferRenderer (bake.get());

    struct Measure : vimor::ShapeList::Callback
    {
        bool processShape (vimor::Shape& shape) override
        {
            ++shapes;
            length += (float) shape.edgeLength.getValue();
            return true;
        }
        int shapes = 0;
        float length = 0.0f;
    };
    const auto length = list.computeLength (resolution);
    EXPECT_EQ (bake->getFrameBuffer(), nullptr) << "baked for a length";
    Measure baked;
    list.enumerate (resolution, baked);
    EXPECT_NE (bake->getFrameBuffer(), nullptr);
    EXPECT_EQ (baked.shapes, 2);
    EXPECT_NEAR (length, baked.length, 1e-3f);
    EXPECT_NEAR (length, 2.0f * 3.14159265f * 100.0f, 0.1f);
}

TEST (RenderedShapeSize, TextureSidesFollowTheBoxWithinTheirLimits)
{
    struct Row
    {
        double width, height;
        int limit;
        std::pair<int, int> size;
    };
    const Row rows[] = {
        { 120.0, 120.0, 16384, { 120, 120 } },       // a box from 50 to 150, padded
        { 20.5, 100.0, 16384, { 21, 100 } },         // half a pixel wide, padded
        { 40000.0, 30.0, 16384, { 16384, 30 } },     // one side at the cap
        { 0.25, -3.0, 16384, { 2, 2 } },             // at least two texels
        { 40000.0, 40000.0, 16384, { 4096, 4096 } }, // 16 M texels at most, same factor on both sides
        { 9000.0, 100.0, 8192, { 8192, 100 } },      // the context's own limit
    };
    for (const auto& row : rows)
        EXPECT_EQ (vimor::RenderedShape::computeTextureSize (row.width, row.height, row.limit), row.size) << row.width << " x " << row.height;
}

TEST (RenderedShapeSize, ANonFinitePlacementIsNotBaked)
{
    shapetest::ensureShapeTestLibrary();
    vimor::FrameBufferRenderer renderer; // never prepared: the bake stops before any size
    TestDiscShape disc;
    vimor::RenderedShape shape;
    for (float bad : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() })
    {
        disc.placeShape (glm::scale (glm::mat4 (1.0f), glm::vec3 (bad, 1.0f, 1.0f)), { 100.0f, 100.0f });
        EXPECT_FALSE (shape.rasterize (disc, renderer)) << bad;
        EXPECT_EQ (renderer.getResolution(), std::make_pair (1920, 1080)) << bad;
    }
}
} // namespace renderedShapeGLTest
