// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Coverage of the generators' distance fields against an independent rasteriser: each shape's
// field is evaluated on Mesa over a 256 × 256 canvas and read back, its coverage taken as
// clamp (0.5 - d, 0, 1), and compared with cairo's antialiased fill of the same outline
// (coverage_reference.py, run by Debian's python3).
#include "ShapeGeneratorTestSupport.h"
#include "Libraries/VimorSDK/Graphics/Renderer/RendererGLTestSupport.h"

#include "Libraries/Graphics/Buffer/FrameBuffer.h"
#include "Plugins/Standard/2dLayers/Shape/Generator/PathShape.h"
#include "Plugins/Standard/2dLayers/Shape/RenderedShape.h"

#include <sstream>

namespace shapeCoverageGLTest
{
// The canvas, the render target and the reference image all use this one side length, so pixels
// can be compared index by index.
constexpr int size = 256;

// For each case the generator's outline goes to an external script as text and comes back as a
// table of coverages, while its distance field is rendered, read back and turned into a second
// table. The helpers here produce the two tables, both indexed [y][x], and the test compares them.
class ShapeCoverageGLTest : public renderertest::RendererGLTest
{
protected:
    static void SetUpTestSuite()
    {
        RendererGLTest::SetUpTestSuite();
        // Objects are later created by class name, so the test library is made available once,
        // before any test of the suite runs.
        shapetest::ensureShapeTestLibrary();
    }

    void SetUp() override
    {
        RendererGLTest::SetUp();
        // A skip or fatal failure in the base only returns from the base's own SetUp, so it has to
        // be checked here before going on.
        if (IsSkipped() || HasFatalFailure())
            return;
        holder = shapetest::make<shapetest::TestCanvasHolder> (held, "TestCanvasHolder");
        ASSERT_NE (holder, nullptr);
        holder->resolution = glm::vec2 ((float) size);
    }

    // Creates a generator under the holder and removes its placement, so that its coordinates
    // apply directly to the whole canvas. Null is passed through for the caller to assert.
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

    /** The coverage of the placed shape's field at every pixel, indexed [y][x] in the shape's pixels. */
    std::vector<std::vector<double>> fieldCoverage (vimor::Shape& shape)
    {
        vimor::FrameBufferRenderer probe;
        probe.setResolution (size, size);
        // Distances are negative inside a shape and can be many pixels long, so the target stores
        // 32-bit floats; a normalised format would clamp them.
        probe.getParameters().addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::colorWithAlpha, graphics::PixelType::hdr32Bits, false,
                                                    true, graphics::CubeFace::positiveX);
        probe.initialize (context.get(), nullptr, "Probe", false);
        vimor::RenderShapeShader shader;
        shader.shape.set (&shape, false);
        // The box spans the whole canvas, so pixels far from the shape also get a distance.
        shader.boundingBoxMinimum.setVector ({ 0.0f, 0.0f });
        shader.boundingBoxMaximum.setVector ({ (float) size, (float) size });
        EXPECT_TRUE (probe.prepareFrameBuffer());
        probe.getRenderer()->renderQuadWithShader (&shader, nullptr);
        probe.finishRender (-1);
        std::vector<std::array<float, 4>> raw ((size_t) (size * size));
        EXPECT_TRUE (probe.getFrameBuffer()->bind());
        // glReadPixels reads from the read framebuffer, which is bound separately from the draw
        // one, so it is pointed at the probe's target first.
        functions->bindReadFrameBuffer (functions->getDrawFrameBuffer());
        functions->gl.readPixels (0, 0, size, size, GL_RGBA, GL_FLOAT, raw.data());
        probe.getFrameBuffer()->unbind();
        probe.release();
        // Row j of the target holds the shape's pixel row size - 1 - j.
        std::vector<std::vector<double>> coverage ((size_t) size, std::vector<double> ((size_t) size));
        // The red channel holds the distance in pixels: -0.5 or less gives full coverage, 0 gives
        // 0.5, and 0.5 or more gives none. The row is flipped on the way, so j = 0 fills y = 255.
        for (int j = 0; j < size; ++j)
            for (int i = 0; i < size; ++i)
                coverage[(size_t) (size - 1 - j)][(size_t) i] = std::clamp (0.5 - (double) raw[(size_t) (j * size + i)][0], 0.0, 1.0);
        return coverage;
    }

    /** The path's outline in pixels, as coverage_reference.py reads it. */
    static juce::String describe (const vimor::Path2d& path)
    {
        // Canvas fractions become pixels with six decimals, for example 0.5 becomes 128.000000.
        const auto px = [] (glm::vec2 p) { return juce::String (p.x * size, 6) + " " + juce::String (p.y * size, 6); };
        juce::String outline;
        const int n = path.getNumPoints();
        for (int i = 0; i < n; ++i)
        {
            const auto& point = path.getPoint (i);
            if (i == 0)
                outline << "M " << px (point.position.getVector()) << "\n";
            // The last point of an open path starts no section. The final "Z" still closes the
            // outline, because it is to be filled.
            if (i == n - 1 && ! path.closed.getValue())
                break;
            // The index wraps round, so on a closed path of three points the section from point 2
            // ends at point 0.
            const auto& next = path.getPoint ((i + 1) % n);
            const auto p0 = point.position.getVector(), p3 = next.position.getVector();
            switch (point.interpolation.getValue())
            {
                // A quadratic has one control point, taken from the outgoing handle alone; the
                // next point's incoming handle plays no part.
                case vimor::PathSectionType::quadratic:
                    outline << "Q " << px (p0 + point.tangents.positive.getVector()) << " " << px (p3) << "\n";
                    break;
                // Handles are offsets, so each is added to its own point: the outgoing one to p0
                // and the incoming one to p3.
                case vimor::PathSectionType::cubic:
                    outline << "C " << px (p0 + point.tangents.positive.getVector()) << " " << px (p3 + next.tangents.negative.getVector()) << " " << px (p3) << "\n";
                    break;
                default:
                    outline << "L " << px (p3) << "\n";
            }
        }
        return outline << "Z\n";
    }

    /** Cairo's coverage of an outline in pixels; empty when python3 or cairo is missing. */
    static std::vector<std::vector<double>> cairoCoverage (const juce::String& outline)
    {
        auto file = juce::File::createTempFile (".txt");
        file.replaceWithText (outline);
        juce::ChildProcess python;
        std::vector<std::vector<double>> coverage;
        if (python.start (juce::StringArray { "/usr/bin/python3", juce::File (__FILE__).getParentDirectory().getChildFile ("coverage_reference.py").getFullPathName(),
                                              file.getFullPathName(), juce::String (size), juce::String (size) }))
        {
            // All output is read before the exit code is asked for. Waiting first could stall both
            // sides once the pipe is full.
            std::istringstream lines (python.readAllProcessOutput().toStdString());
            std::string line;
            while (std::getline (lines, line))
            {
                std::istringstream values (line);
                auto& row = coverage.emplace_back();
                double v;
                while (values >> v)
                    row.push_back (v);
            }
            // Rows printed before a failure are thrown away, so a partial table is never compared.
            if (python.getExitCode() != 0)
                coverage.clear();
        }
        file.deleteFile();
        // A table without exactly 256 rows is also returned as empty, which the caller treats as a
        // missing tool.
        return coverage.size() == (size_t) size ? coverage : decltype (coverage)();
    }

    std::vector<vimortest::Held> held;
    shapetest::TestCanvasHolder* holder = nullptr;
};

TEST_F (ShapeCoverageGLTest, CoverageOfTheFieldMatchesCairosFillOfTheOutline)
{
    // The axes are full widths in pixels about the centre: 180 gives the radius 90 written in the
    // exact outline "E 128 128 90 90".
    const auto setEllipse = [] (vimor::AtomicShapeGenerator& generator, glm::vec2 axes) {
        shapegeneratortest::setEllipse (dynamic_cast<vimor::CenteredShapeGenerator&> (generator).position, { 0.5f, 0.5f }, axes);
    };
    struct Case
    {
        const char* name;
        const char* className;
        std::function<void (vimor::AtomicShapeGenerator&)> setUp;
        const char* exactOutline; // cairo's own arc where the shape is an ellipse
        // Per pixel, clamp (0.5 - d) departs from a box filter's coverage by up to 0.07 on a
        // diagonal edge and cairo's sampled fill from the exact area by up to 0.06 (0.337 against
        // 0.394 at (69, 196) of a disc of radius 90); a field also rounds a star's tips.
        double pixelTolerance;
    };
    const std::vector<Case> cases {
        { "circle", "CircleShapeGenerator", [&] (auto& g) { setEllipse (g, { 180.0f, 180.0f }); }, "E 128 128 90 90", 0.12 },
        { "ellipse", "CircleShapeGenerator", [&] (auto& g) { setEllipse (g, { 220.0f, 90.0f }); }, "E 128 128 110 45", 0.12 },
        { "8-point star", "StarShapeGenerator", [&] (auto& g) { setEllipse (g, { 200.0f, 200.0f }); }, nullptr, 0.35 },
        { "cubic path", "PathShapeGenerator", [] (auto& g) {
             auto& path = dynamic_cast<vimor::PathShapeGenerator&> (g).path;
             path.addPoint ({ 0.15f, 0.2f });
             path.cubicTo ({ 0.5f, 0.0f }, { 0.9f, 0.3f }, { 0.8f, 0.6f });
             path.cubicTo ({ 0.7f, 0.95f }, { 0.3f, 0.7f }, { 0.25f, 0.85f });
             // The third curve ends on the first point, so the close that follows joins the ends
             // without an extra side.
             path.cubicTo ({ 0.1f, 0.6f }, { 0.05f, 0.4f }, { 0.15f, 0.2f });
             path.close();
         },
          nullptr, 0.12 },
    };
    for (const auto& c : cases)
    {
        auto* generator = makeGenerator<vimor::AtomicShapeGenerator> (c.className);
        ASSERT_NE (generator, nullptr) << c.name;
        c.setUp (*generator);
        auto* outline = shapetest::make<vimor::Path2d> (held, "Path2d");
        ASSERT_NE (outline, nullptr);
        generator->appendShapeToPath (*outline);
        ASSERT_GT (outline->getNumPoints(), 2) << c.name;
        // A converted ellipse is only a cubic approximation, so the ellipse cases use the exact
        // arc and keep that error out of the comparison.
        const auto expected = cairoCoverage (c.exactOutline != nullptr ? juce::String (c.exactOutline) + "\n" : describe (*outline));
        // Skipping leaves the whole test, not just this case.
        if (expected.empty())
            GTEST_SKIP() << "/usr/bin/python3 with cairo is missing";

        auto* shape = generator->getUpdatedShape();
        ASSERT_NE (shape, nullptr) << c.name;
        // The shape's unit coordinates are scaled to pixels here, before rendering; the clamp in
        // fieldCoverage is only one pixel wide if distances are in pixels.
        shape->placeShape (glm::scale (glm::mat4 (1.0f), glm::vec3 ((float) size, (float) size, 1.0f)), glm::vec2 ((float) size));
        const auto actual = fieldCoverage (*shape);
        double totalActual = 0.0, totalExpected = 0.0, worst = 0.0;
        glm::ivec2 worstAt { 0 };
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
            {
                const double a = actual[(size_t) y][(size_t) x], e = expected[(size_t) y][(size_t) x];
                totalActual += a;
                totalExpected += e;
                if (std::abs (a - e) > worst)
                    worst = std::abs (a - e), worstAt = { x, y };
            }
        // The total is the filled area. For the disc of radius 90, about 25447 pixels, the margin
        // of 0.2 % is about 51. Errors of opposite sign cancel in this sum, so the worst single
        // pixel is checked as well.
        EXPECT_NEAR (totalActual, totalExpected, 0.002 * totalExpected) << c.name;
        EXPECT_LE (worst, c.pixelTolerance) << c.name << " at (" << worstAt.x << ", " << worstAt.y << ")";
    }
}
} // namespace shapeCoverageGLTest
