// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The generators' shapes evaluated on Mesa and read back: the ellipse against a closest-point
// search, edge positions against the arc table and the rectangle's corners, polygons and stars
// against their exact outline, Bézier paths against dense sampling and an even-odd test.
//
//   0 +--------------------------------+ 400      every shape lies on a 400 × 400 canvas
//     |          .-~~~~~~~~-.          |          placed at scale (400, 400); the centred
//     |        (   (200,200)  )        |          frame's +y points up the screen
//     |          `-________-'          |
// 400 +--------------------------------+
#include "ShapeGeneratorTestSupport.h"
#include "Libraries/VimorSDK/Graphics/Renderer/RendererGLTestSupport.h"

#include "Libraries/Graphics/Buffer/FrameBuffer.h"

#include <iostream>
#include <random>

namespace shapeGeneratorsGLTest
{
// Renders shapes on the GPU, reads distance and edge position back for each pixel and compares
// them with references computed on the CPU. A test makes a generator, has place map its shape onto
// the canvas, and passes that shape to probe, which returns the texels. closestOnEllipse and
// polygonDistance give the reference distances. Canvas y runs down from the top while read-back
// rows run up from the bottom, so at and sampleDistance flip the row and rely on a 400-pixel-high
// probe. After a generator changes, place has to run again before the next probe. The last test
// draws helpers into the base fixture's target instead.
constexpr double pi = 3.14159265358979323846;

// One read-back pixel: its centre in canvas pixels, y down, with the signed distance d (negative
// inside) from the red channel and the position e along the outline from the green.
struct Texel
{
    double x, y;
    float d, e;
};

class ShapeGeneratorsGLTest : public renderertest::RendererGLTest
{
protected:
    static void SetUpTestSuite()
    {
        // This static function hides the base's, so googletest would not run the base set-up
        // unless it is called here.
        RendererGLTest::SetUpTestSuite();
        shapetest::ensureShapeTestLibrary();
    }

    void SetUp() override
    {
        RendererGLTest::SetUp();
        // A skip or fatal failure in the base set-up returns only from that function, so it has to
        // be checked here before anything is made.
        if (IsSkipped() || HasFatalFailure())
            return;
        holder = shapetest::make<shapetest::TestCanvasHolder> (held, "TestCanvasHolder");
        ASSERT_NE (holder, nullptr);
        holder->resolution = resolution;
    }

    void TearDown() override
    {
        // Goes before the base tear-down, so that no renderer of this test outlives what the base
        // set up.
        target.reset();
        RendererGLTest::TearDown();
    }

    // Gives null when the object could not be made, which callers check. The placement is cleared
    // so that only the matrix given to placeShape positions the shape.
    template <class T>
    T* makeGenerator (const char* name)
    {
        auto* generator = shapetest::make<T> (held, name);
        if (generator != nullptr)
        {
            generator->setParent (holder);
            generator->placement.set (nullptr, true);
        }
        return generator;
    }

    // Maps canvas fractions to pixels, so (0.5, 0.5) lands on (200, 200). The generator's
    // placement matrix is not applied here, which suits makeGenerator having cleared the
    // placement.
    vimor::Shape* place (vimor::AtomicShapeGenerator& generator)
    {
        auto* shape = generator.getUpdatedShape();
        if (shape != nullptr)
            shape->placeShape (glm::scale (glm::mat4 (1.0f), glm::vec3 (resolution, 1.0f)), resolution);
        return shape;
    }

    // Reads a finished render as texels in row order from the bottom. lo and hi are the canvas
    // corners that the render covers, which lets one function serve both a full probe and a bake
    // of a smaller box.
    std::vector<Texel> read (vimor::FrameBufferRenderer& renderer, glm::dvec2 lo, glm::dvec2 hi)
    {
        const auto [w, h] = renderer.getResolution();
        std::vector<std::array<float, 4>> raw ((size_t) (w * h));
        EXPECT_TRUE (renderer.getFrameBuffer()->bind());
        // Pixels are read from the read frame buffer, so the one just bound for drawing is bound
        // for reading as well.
        functions->bindReadFrameBuffer (functions->getDrawFrameBuffer());
        functions->gl.readPixels (0, 0, w, h, GL_RGBA, GL_FLOAT, raw.data());
        renderer.getFrameBuffer()->unbind();
        std::vector<Texel> texels;
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i)
            {
                const auto& t = raw[(size_t) (j * w + i)];
                // The half moves to the pixel's centre and the 1 - flips the rows. On a 400-pixel
                // canvas, j = 0 gives y = 399.5 and j = 399 gives y = 0.5.
                texels.push_back ({ lo.x + (i + 0.5) / w * (hi.x - lo.x), lo.y + (1.0 - (j + 0.5) / h) * (hi.y - lo.y), t[0], t[1] });
            }
        return texels;
    }

    /** The shape's distance and edge position at the centre of every pixel of the canvas. */
    std::vector<Texel> probe (vimor::Shape& shape)
    {
        target = std::make_unique<vimor::FrameBufferRenderer>();
        target->setResolution ((int) resolution.x, (int) resolution.y);
        // 32-bit float channels keep negative and large distances as they are; a normalised format
        // would clamp them.
        target->getParameters().addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::colorWithAlpha, graphics::PixelType::hdr32Bits,
                                                      false, true, graphics::CubeFace::positiveX);
        target->initialize (context.get(), nullptr, "Probe", false);
        vimor::RenderShapeShader shader;
        shader.shape.set (&shape, false);
        // The box equals the canvas and the target has the same size, so one texel stands for one
        // canvas pixel.
        shader.boundingBoxMinimum.setVector ({ 0.0f, 0.0f });
        shader.boundingBoxMaximum.setVector (resolution);
        opengltest::ReportRecorder recorder;
        EXPECT_TRUE (target->prepareFrameBuffer());
        target->getRenderer()->renderQuadWithShader (&shader, nullptr);
        target->finishRender (-1);
        // Leaving out the first letter matches both "Error" and "error" in the driver's reports.
        EXPECT_FALSE (recorder.lines.joinIntoString ("\n").contains ("rror")) << recorder.lines.joinIntoString ("\n");
        return read (*target, { 0, 0 }, glm::dvec2 (resolution));
    }

    /** The texel at pixel (x, y) of a probe. */
    static const Texel& at (const std::vector<Texel>& texels, int x, int y, int width) { return texels[(size_t) ((399 - y) * width + x)]; }

    const glm::vec2 resolution { 400.0f, 400.0f };
    std::vector<vimortest::Held> held;
    shapetest::TestCanvasHolder* holder = nullptr;
    // Hides the base fixture's member of the same name, which therefore has to be written
    // RendererGLTest::target.
    std::unique_ptr<vimor::FrameBufferRenderer> target;
};

/** The nearest point of the ellipse (a cos t, b sin t) to q, by dense sampling then Newton steps. */
glm::dvec2 closestOnEllipse (glm::dvec2 q, double a, double b)
{
    double best = 0.0, bestDistance = 1e30;
    // Newton steps settle on any stationary point, the farthest one included, so a dense scan
    // first picks a start close to the true minimum.
    for (int i = 0; i < 4096; ++i)
    {
        const double t = i * 2.0 * pi / 4096.0;
        const double d = glm::length (glm::dvec2 (a * std::cos (t), b * std::sin (t)) - q);
        if (d < bestDistance)
            bestDistance = d, best = t;
    }
    for (int k = 0; k < 30; ++k)
    {
        const glm::dvec2 p (a * std::cos (best), b * std::sin (best));
        const glm::dvec2 dp (-a * std::sin (best), b * std::cos (best));
        const glm::dvec2 ddp (-a * std::cos (best), -b * std::sin (best));
        // Half the derivative of the squared distance. It is zero where the line from q meets the
        // ellipse at a right angle, and df is its own derivative.
        const double f = glm::dot (p - q, dp);
        const double df = glm::dot (dp, dp) + glm::dot (p - q, ddp);
        // At the centre of a circle all angles are equally near and the slope vanishes, so the
        // current angle is kept instead of dividing by zero.
        if (df == 0.0)
            break;
        best -= f / df;
    }
    return { a * std::cos (best), b * std::sin (best) };
}

/** Bilinear interpolation of a probe's distances at pixel position p. */
double sampleDistance (const std::vector<Texel>& texels, glm::dvec2 p)
{
    // Texel centres lie at half pixels: p.x = 200.5 gives fx = 200 and takes column 200 alone. p
    // has to stay at least half a pixel inside the canvas for all four neighbours to exist.
    const double fx = p.x - 0.5, fy = p.y - 0.5;
    const int x0 = (int) std::floor (fx), y0 = (int) std::floor (fy);
    const double u = fx - x0, v = fy - y0;
    const auto d = [&] (int x, int y) { return (double) texels[(size_t) ((399 - y) * 400 + x)].d; };
    return (1 - u) * (1 - v) * d (x0, y0) + u * (1 - v) * d (x0 + 1, y0) + (1 - u) * v * d (x0, y0 + 1) + u * v * d (x0 + 1, y0 + 1);
}

TEST_F (ShapeGeneratorsGLTest, AnEllipsesDistanceIsTheClosestPointsAndItsEdgePositionTheTables)
{
    auto* generator = makeGenerator<vimor::CircleShapeGenerator> ("CircleShapeGenerator");
    ASSERT_NE (generator, nullptr);
    shapegeneratortest::setEllipse (generator->position, { 0.5f, 0.5f }, { 300.0f, 100.0f });
    auto* ellipse = dynamic_cast<vimor::CircleShape*> (place (*generator));
    ASSERT_NE (ellipse, nullptr);
    // The analytic branch is the one under test here; the path branch has its own check in the
    // sheared circle.
    ASSERT_FALSE (ellipse->usesPath());
    const double a = 150.0, b = 50.0;
    const auto texels = probe (*ellipse);
    // Centred frame: origin at (200, 200), +y up the screen.
    const auto centred = [] (double x, double y) { return glm::dvec2 (x - 200.0, 200.0 - y); };

    // The pixel's centre is (200.5, 200.5), half a pixel off the ellipse's centre, so the expected
    // depth is about 49.5 and not 50.
    EXPECT_NEAR (at (texels, 200, 200, 400).d, -glm::length (closestOnEllipse (centred (200.5, 200.5), a, b) - centred (200.5, 200.5)), 0.05);
    int failures = 0;
    for (int i = 0; i < 200; ++i)
    {
        const double t = (i + 0.25) * 2.0 * pi / 200.0;
        const glm::dvec2 p (200.0 + a * std::cos (t), 200.0 - b * std::sin (t));
        const double d = sampleDistance (texels, p);
        // Written as a negated <= so that a NaN counts as a failure. The counter is shared by all
        // loops of this test, and only the first three failures are reported.
        if (! (std::abs (d) <= 0.05) && ++failures <= 3)
            ADD_FAILURE() << "outline point " << i << " (" << p.x << ", " << p.y << "): " << d;
    }

    const auto* table = ellipse->arcLengths.getElements();
    // The fixed seed repeats the same pixels from run to run, so a failure can be reproduced.
    std::mt19937 random (81);
    std::uniform_int_distribution<int> pixel (5, 394);
    double worstEdge = 0.0;
    int nearOutline = 0;
    for (int i = 0; i < 2000; ++i)
    {
        const int x = pixel (random), y = pixel (random);
        const auto& texel = at (texels, x, y, 400);
        const auto q = centred (x + 0.5, y + 0.5);
        const auto r = closestOnEllipse (q, a, b);
        const double inside = (q.x * q.x) / (a * a) + (q.y * q.y) / (b * b) < 1.0 ? -1.0 : 1.0;
        const double expected = inside * glm::length (r - q);
        // Distances are checked for the first 200 pixels only, while all 2000 go on to the edge
        // position check if they are near the outline.
        if (i < 200 && ! (std::abs (texel.d - expected) <= 0.05) && ++failures <= 3)
            ADD_FAILURE() << "distance at (" << x << ", " << y << "): " << texel.d << " instead of " << expected;
        // The table read at the closest point's parametric angle, near the outline, where the
        // closest point is well defined (far out, a tangential error barely changes the distance).
        if (std::abs (expected) > 10.0)
            continue;
        ++nearOutline;
        // The fraction of a turn, clockwise from the top: the top gives 0, the rightmost point
        // 0.25, the bottom 0.5, and the leftmost -0.25, which the next line wraps to 0.75.
        // Dividing by the semi-axes gives the parametric angle, not the polar one.
        double k = 0.25 - std::atan2 (r.y / b, r.x / a) / (2.0 * pi);
        k -= std::floor (k);
        const double kk = k * 1024.0;
        // Wrapping a tiny negative k can round to exactly 1, which would index one past the last
        // entry.
        const int index = std::min ((int) kk, 1023);
        // Each entry is the length at the end of its interval and the leading zero is implied. For
        // kk = 2.5 this is halfway between table[1] and table[2].
        const double e = (index == 0 ? 0.0 : table[index - 1]) + (table[index] - (index == 0 ? 0.0 : table[index - 1])) * (kk - index);
        worstEdge = std::max (worstEdge, std::abs (texel.e - e));
        if (! (std::abs (texel.e - e) <= 0.05) && ++failures <= 3)
            ADD_FAILURE() << "edge position at (" << x << ", " << y << "): " << texel.e << " instead of " << e;
    }
    // Guards against passing with hardly any edge positions compared.
    EXPECT_GT (nearOutline, 50);
    std::cout << "worst edge position difference " << worstEdge << " px over " << nearOutline << " pixels\n";

    // Baked through the rendered shape: the same field.
    vimor::FrameBufferRenderer bake;
    bake.initialize (context.get(), nullptr, "Bake", false);
    vimor::RenderedShape rendered;
    ASSERT_TRUE (rendered.rasterize (*ellipse, bake));
    // The bake covers the rendered shape's own box and not the canvas, so its corners have to be
    // passed on for the texels to get canvas positions.
    const auto lo = glm::dvec2 (rendered.boundingBoxMinimum.getVector()), hi = glm::dvec2 (rendered.boundingBoxMaximum.getVector());
    const auto baked = read (bake, lo, hi);
    int compared = 0;
    for (size_t i = 0; i < baked.size(); i += 97)
    {
        const auto q = centred (baked[i].x, baked[i].y);
        const double inside = (q.x * q.x) / (a * a) + (q.y * q.y) / (b * b) < 1.0 ? -1.0 : 1.0;
        const double expected = inside * glm::length (closestOnEllipse (q, a, b) - q);
        ++compared;
        if (! (std::abs (baked[i].d - expected) <= 0.05) && ++failures <= 3)
            ADD_FAILURE() << "baked at (" << baked[i].x << ", " << baked[i].y << "): " << baked[i].d << " instead of " << expected;
    }
    EXPECT_GT (compared, 100);
    bake.release();
}

TEST_F (ShapeGeneratorsGLTest, ARectanglesEdgePositionsAtItsCorners)
{
    auto* generator = makeGenerator<vimor::RectangleShapeGenerator> ("RectangleShapeGenerator");
    ASSERT_NE (generator, nullptr);
    // Centre on a pixel centre so that the corners are pixel centres too.
    shapegeneratortest::setEllipse (generator->position, { 200.5f / 400.0f, 200.5f / 400.0f }, { 100.0f, 40.0f });
    auto* rectangle = place (*generator);
    ASSERT_NE (rectangle, nullptr);
    const auto texels = probe (*rectangle);
    // Edge positions run clockwise from the top left: 100 along the top, 40 more down the side,
    // then 100 back along the bottom. The last side closes the perimeter at 280.
    const struct
    {
        int x, y;
        float e;
    } corners[] = { { 150, 180, 0.0f }, { 250, 180, 100.0f }, { 250, 220, 140.0f }, { 150, 220, 240.0f } };
    for (const auto& c : corners)
    {
        const auto& t = at (texels, c.x, c.y, 400);
        EXPECT_NEAR (t.d, 0.0f, 1e-3f) << c.x << ", " << c.y;
        // The start corner may read as about 0 or about 280. Adding 1 before the remainder and
        // taking it off after brings both to about 0, even when the value falls just short of 280.
        EXPECT_NEAR (std::fmod (t.e + 1.0f, 280.0f) - 1.0f, c.e, 0.01f) << c.x << ", " << c.y;
    }
    EXPECT_NEAR (at (texels, 200, 200, 400).d, -20.0f, 1e-3f);
    EXPECT_NEAR (at (texels, 200, 170, 400).d, 10.0f, 1e-3f);
}

/** The signed distance to a closed polygon, negative inside by the even-odd rule. */
double polygonDistance (const std::vector<glm::dvec2>& polygon, glm::dvec2 p)
{
    double d = 1e30;
    bool inside = false;
    // j trails i and starts at the last point, so the closing edge is included without repeating
    // the first point.
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++)
    {
        const auto a = polygon[j], b = polygon[i];
        const auto ba = b - a;
        // Clamping keeps the nearest point on the edge itself instead of on the infinite line
        // through it.
        const double h = std::clamp (glm::dot (p - a, ba) / glm::dot (ba, ba), 0.0, 1.0);
        d = std::min (d, glm::length (p - a - ba * h));
        // Toggles for each edge crossed by a ray towards +x. Treating one end as inclusive counts
        // a shared vertex once, and a horizontal edge fails the first test, so the division never
        // sees b.y equal to a.y.
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x))
            inside = ! inside;
    }
    return inside ? -d : d;
}

TEST_F (ShapeGeneratorsGLTest, PolygonsAndStarsMatchTheirExactOutline)
{
    for (const char* name : { "NSidesShapeGenerator", "StarShapeGenerator" })
    {
        auto* generator = makeGenerator<vimor::SegmentsRadialShapeGenerator> (name);
        ASSERT_NE (generator, nullptr) << name;
        shapegeneratortest::setEllipse (generator->position, { 0.5f, 0.5f }, { 300.0f, 300.0f });
        auto* shape = dynamic_cast<vimor::SegmentsRadialShape*> (place (*generator));
        ASSERT_NE (shape, nullptr) << name;
        const int n = shape->getNumSegments();
        std::vector<glm::dvec2> polygon;
        for (int i = 0; i < n; ++i)
        {
            const auto p = shape->getSegmentPoint ((unsigned) i, (unsigned) n);
            // Segment points are in the shape's unit frame with +y up. A radius of 150 and the
            // flipped sign take (0, 1) to (200, 50).
            polygon.push_back ({ 200.0 + 150.0 * p.x, 200.0 - 150.0 * p.y });
        }
        const auto texels = probe (*shape);
        int failures = 0;
        for (int y = 2; y < 400; y += 7)
            for (int x = 3; x < 400; x += 7)
            {
                const double expected = polygonDistance (polygon, { x + 0.5, y + 0.5 });
                const auto& t = at (texels, x, y, 400);
                if (! (std::abs (t.d - expected) <= 0.05) && ++failures <= 3)
                    ADD_FAILURE() << name << " at (" << x << ", " << y << "): " << t.d << " instead of " << expected;
            }
    }
}

TEST_F (ShapeGeneratorsGLTest, PathsAreSignedWhenClosedAndNeverNegativeWhenOpen)
{
    auto* generator = makeGenerator<vimor::PathShapeGenerator> ("PathShapeGenerator");
    ASSERT_NE (generator, nullptr);
    auto& path = generator->path;
    // A closed triangle.
    path.addPoint ({ 0.25f, 0.75f });
    path.lineTo ({ 0.75f, 0.75f });
    path.lineTo ({ 0.5f, 0.25f });
    path.close();
    auto* shape = place (*generator);
    ASSERT_NE (shape, nullptr);
    // The path's fractions times 400, in the same order.
    const std::vector<glm::dvec2> triangle { { 100, 300 }, { 300, 300 }, { 200, 100 } };
    auto texels = probe (*shape);
    int failures = 0;
    for (int y = 1; y < 400; y += 5)
        for (int x = 2; x < 400; x += 5)
        {
            const double expected = polygonDistance (triangle, { x + 0.5, y + 0.5 });
            const auto& t = at (texels, x, y, 400);
            if (! (std::abs (t.d - expected) <= 0.05) && ++failures <= 3)
                ADD_FAILURE() << "triangle at (" << x << ", " << y << "): " << t.d << " instead of " << expected;
        }
    // Fixes the sign by itself at a pixel well inside the triangle, independent of the reference
    // function.
    EXPECT_LT (at (texels, 200, 250, 400).d, 0.0f);

    // The same points, open: a polyline, never negative.
    path.closed.setValue (false);
    // Placing again makes the shape pick up the changed path before it is probed.
    shape = place (*generator);
    texels = probe (*shape);
    float lowest = 1e9f;
    for (const auto& t : texels)
        lowest = std::min (lowest, t.d);
    EXPECT_GE (lowest, 0.0f);

    // A closed cubic path: the sign of an even-odd test on a dense polygon, distances within 0.5 px.
    path.points.clear (true);
    path.closed.setValue (false);
    path.addPoint ({ 0.2f, 0.5f });
    path.cubicTo ({ 0.2f, 0.1f }, { 0.8f, 0.1f }, { 0.8f, 0.5f });
    path.cubicTo ({ 0.8f, 0.7f }, { 0.5f, 0.6f }, { 0.5f, 0.8f });
    path.quadraticTo ({ 0.2f, 0.9f }, { 0.2f, 0.5f });
    path.close();
    shape = place (*generator);
    std::vector<glm::dvec2> dense;
    for (int i = 0; i < path.getNumPoints(); ++i)
        for (int k = 0; k < 2000; ++k)
        {
            glm::vec2 p, t, n;
            // The modulo pairs the last point with the first, which closes the outline. Sampling
            // stops just short of 1 because the next section begins at that point.
            path.getPoint (i).evaluateSection (path.getPoint ((i + 1) % path.getNumPoints()), glm::scale (glm::mat4 (1.0f), glm::vec3 (resolution, 1.0f)),
                                               (float) k / 2000.0f, p, t, n);
            dense.push_back (glm::dvec2 (p));
        }
    texels = probe (*shape);
    int compared = 0;
    for (int y = 3; y < 400; y += 9)
        for (int x = 4; x < 400; x += 9)
        {
            const double expected = polygonDistance (dense, { x + 0.5, y + 0.5 });
            const auto& t = at (texels, x, y, 400);
            ++compared;
            if (! (std::abs (t.d - expected) <= 0.5) && ++failures <= 3)
                ADD_FAILURE() << "curve at (" << x << ", " << y << "): " << t.d << " instead of " << expected;
        }
    EXPECT_GT (compared, 1000);
}

TEST_F (ShapeGeneratorsGLTest, PointsLinesAndASkewedCircleThroughItsPath)
{
    auto* point = makeGenerator<vimor::PointShapeGenerator> ("PointShapeGenerator");
    ASSERT_NE (point, nullptr);
    auto texels = probe (*place (*point));
    EXPECT_NEAR (at (texels, 209, 199, 400).d, std::hypot (9.5f, 0.5f), 1e-3f); // from (200, 200) to the pixel centre (209.5, 199.5)
    // A single point has no length to run along, so its edge position stays 0.
    EXPECT_NEAR (at (texels, 209, 199, 400).e, 0.0f, 1e-6f);

    auto* line = makeGenerator<vimor::LineShapeGenerator> ("LineShapeGenerator");
    ASSERT_NE (line, nullptr);
    texels = probe (*place (*line)); // (0, 200) to (400, 200)
    // The pixel's centre is (150.5, 229.5): 29.5 below the line and 150.5 along it from the left
    // end.
    EXPECT_NEAR (at (texels, 150, 229, 400).d, 29.5f, 1e-3f);
    EXPECT_NEAR (at (texels, 150, 229, 400).e, 150.5f, 1e-3f);
    // This pixel is only half a pixel from the line, where a sign error would show first; an open
    // shape has no inside.
    EXPECT_GE (at (texels, 150, 200, 400).d, 0.0f);

    // A sheared placement draws the circle through its Bézier path: still about on the ellipse.
    auto* circle = makeGenerator<vimor::CircleShapeGenerator> ("CircleShapeGenerator");
    ASSERT_NE (circle, nullptr);
    shapegeneratortest::setEllipse (circle->position, { 0.5f, 0.5f }, { 200.0f, 200.0f });
    // place would apply its plain scale, so the shape is fetched directly and given the sheared
    // matrix.
    auto* shape = circle->getUpdatedShape();
    auto sheared = glm::scale (glm::mat4 (1.0f), glm::vec3 (resolution, 1.0f));
    // glm matrices are indexed by column first, so this adds 0.01 × y to x. With y a canvas
    // fraction, the shift is at most 0.01 pixels on the canvas.
    sheared[1][0] = 0.01f; // a shear too small to see, enough to leave the analytic branch
    shape->placeShape (sheared, resolution);
    // Without this the checks below could pass on the analytic branch and say nothing about the
    // path.
    ASSERT_TRUE (dynamic_cast<vimor::CenteredShape*> (shape)->usesPath());
    texels = probe (*shape);
    EXPECT_NEAR (at (texels, 200, 200, 400).d, std::hypot (0.5f, 0.5f) - 100.0f, 0.5f); // the pixel centre (200.5, 200.5)
    // The centre (349.5, 200.5) is about 149.5 from the circle's centre, less the radius of 100.
    EXPECT_NEAR (at (texels, 349, 200, 400).d, 49.5f, 0.5f);
}
} // namespace shapeGeneratorsGLTest

namespace shapeGeneratorsGLTest
{
TEST_F (ShapeGeneratorsGLTest, AnActiveAtomicGeneratorDrawsItsOutlineInWhite)
{
    // A 210 × 110 rectangle centred on the 400 × 400 canvas: its outline runs from x = 15.2 to
    // 48.8 and y = 23.2 to 40.8 of a 64 × 64 target (y from the top).
    auto* generator = makeGenerator<vimor::RectangleShapeGenerator> ("RectangleShapeGenerator");
    ASSERT_NE (generator, nullptr);
    shapegeneratortest::setEllipse (generator->position, { 0.5f, 0.5f }, { 210.0f, 110.0f });
    // True if any pixel in the box, ends included, is exactly opaque white. y counts from the top
    // here, and 63 - y turns it into the bottom-up row that readPixel takes.
    const auto litAround = [this] (int x0, int x1, int y0, int y1) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (readPixel (x, 63 - y) == std::array<std::uint8_t, 4> { 255, 255, 255, 255 })
                    return true;
        return false;
    };
    // The inactive pass shows that the white pixels come from the active flag and not from the
    // target or its clear colour.
    for (const bool active : { false, true })
    {
        auto& renderer = beginTarget (false, 64, 64);
        generator->renderHelpers (renderer, active);
        RendererGLTest::target->finishRender (1); // the fixture's own target is the probe's
        ASSERT_TRUE (RendererGLTest::target->getFrameBuffer()->bind());
        // Each window is a few pixels wide around the computed edge, here y = 23.2, so the exact
        // row the line falls on does not matter.
        EXPECT_EQ (litAround (31, 33, 22, 24), active) << "top edge";
        EXPECT_EQ (litAround (31, 33, 40, 41), active) << "bottom edge";
        EXPECT_EQ (litAround (14, 16, 31, 33), active) << "left edge";
        EXPECT_FALSE (litAround (26, 38, 28, 36)) << "inside";
        EXPECT_FALSE (litAround (0, 8, 0, 8)) << "outside";
        RendererGLTest::target->getFrameBuffer()->unbind();
    }
}
} // namespace shapeGeneratorsGLTest
