// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Lens flares rendered on Mesa into their generator's own frame buffer and read back.
#include "../_2dLayersTestSupport.h"
#include "Libraries/VimorSDK/Graphics/Renderer/RendererGLTestSupport.h"

#include "Libraries/Framework/Value/RandomGenerator.h"
#include "Libraries/Graphics/Buffer/FrameBuffer.h"
#include "Plugins/Standard/2dLayers/Generator/LensFlare.h"
#include "Plugins/Standard/2dLayers/Generator/UniformLayerGenerator.h"
#include "Plugins/Standard/2dLayers/Placement/Placement2dScale.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

#include <cmath>

namespace lensFlareGLTest
{
using Pixels = std::vector<std::array<float, 4>>;

// Fixture for rendering lens flares. A test makes a generator with makeGenerator, attaches flares
// with addFlare, calls render and compares the returned pixels with positions or colours worked
// out on the CPU. The objects live in held until TearDown, so the raw pointers the helpers return
// stay valid for the whole test body.
class LensFlareGLTest : public renderertest::RendererGLTest
{
protected:
    static void SetUpTestSuite()
    {
        RendererGLTest::SetUpTestSuite();
        _2dLayersTestSupport::ensure2dLayersLibrary();
    }

    /** A lens-flare generator of width × height drawing into a straight RGBA32F buffer. */
    vimor::LensFlareLayerGenerator* makeGenerator (int width, int height)
    {
        // Held keeps the object alive; the pointer returned below is borrowed and must not be
        // deleted by the test.
        held.push_back (std::make_unique<vimortest::Held> (qel::findClassByName ("LensFlareLayerGenerator")->createObject (nullptr)));
        auto* generator = held.back()->as<vimor::LensFlareLayerGenerator>();
        generator->resolution.setResolution ({ width, height });
        // Render targets are declared before initialize. Float components keep the values as
        // written, so tests can compare them to 1e-4 or exactly instead of to a rounded 8-bit
        // step.
        generator->frameBufferRenderer.getParameters().addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::colorWithAlpha,
                                                                             graphics::PixelType::hdr32Bits, false, true, graphics::CubeFace::positiveX);
        generator->frameBufferRenderer.initialize (context.get(), generator, "", false);
        // Gamma 1 leaves the read-back values linear, as the expected colours are computed.
        generator->frameBufferRenderer.setGamma (graphics::GammaValue (1.0));
        return generator;
    }

    /** A flare of the class named cls whose image is a uniform colour sized size × size of the canvas. */
    template <class Flare>
    Flare* addFlare (vimor::LensFlareLayerGenerator& generator, const char* cls, double size, std::array<double, 4> colour = { 1, 1, 1, 1 })
    {
        auto* flare = static_cast<Flare*> (qel::findClassByName (cls)->createObject (nullptr));
        auto* image = static_cast<vimor::UniformLayerGenerator*> (qel::findClassByName ("UniformLayerGenerator")->createObject (nullptr));
        // These casts are unchecked: a renamed class or variable would crash here rather than fail
        // an expectation.
        static_cast<qel::ColorWithAlpha*> (image->findVariable ("color"))->setRGBA (colour[0], colour[1], colour[2], colour[3]);
        // The image is one flat colour, so a resolution of 8 × 8 is enough however large the flare
        // gets.
        image->resolution.setResolution ({ 8, 8 });
        flare->generator.set (image, true);
        auto* scale = static_cast<vimor::SizePlacement2dScale*> (qel::findClassByName ("SizePlacement2dScale")->createObject (nullptr));
        // The size is a fraction of the canvas: 0.1 on a canvas 100 pixels wide makes a copy 10
        // pixels wide.
        scale->size.setSize (size, size);
        flare->scale.set (scale, true);
        generator.flares.append (flare, true);
        return flare;
    }

    /** Renders the generator's texture and reads its frame buffer, rows from the top. */
    Pixels render (vimor::LensFlareLayerGenerator& generator)
    {
        // The recorder must exist before getRawTexture, because that call does the drawing whose
        // reports it collects. Leaving out the first letter of "error" matches both "Error" and
        // "error".
        opengltest::ReportRecorder recorder;
        EXPECT_NE (generator.getRawTexture(), nullptr);
        EXPECT_FALSE (recorder.lines.joinIntoString ("\n").contains ("rror")) << recorder.lines.joinIntoString ("\n");
        return read (generator);
    }

    // Reads what the frame buffer holds now, without asking for a drawing. A null buffer gives an
    // empty result, and since gtest's ASSERT macros need a void function, the callers check the
    // size themselves before indexing.
    Pixels read (vimor::LensFlareLayerGenerator& generator)
    {
        const auto [width, height] = generator.frameBufferRenderer.getResolution();
        Pixels rows ((size_t) (width * height));
        auto* frameBuffer = generator.frameBufferRenderer.getFrameBuffer();
        EXPECT_NE (frameBuffer, nullptr);
        if (frameBuffer == nullptr)
            return {};
        EXPECT_TRUE (frameBuffer->bind());
        // glReadPixels takes its data from the read binding, so the buffer just bound for drawing
        // is bound for reading as well.
        functions->bindReadFrameBuffer (functions->getDrawFrameBuffer());
        functions->gl.readPixels (0, 0, width, height, GL_RGBA, GL_FLOAT, rows.data());
        frameBuffer->unbind();
        Pixels pixels (rows.size());
        // OpenGL delivers the bottom row first. With a height of 90, row 0 of the result comes
        // from row 89 of the read-back.
        for (int y = 0; y < height; ++y)
            std::copy_n (rows.begin() + (height - 1 - y) * width, width, pixels.begin() + y * width);
        return pixels;
    }

    /** The window matrix of a copy, written from the placement rule (canvas units, y down). */
    static glm::dmat4 place (glm::dvec2 begin, glm::dvec2 end, double a, double d, double o, double angle, bool align, double size, glm::dvec2 anchor)
    {
        // x is stretched by the aspect a so that lengths and angles are measured in one unit. From
        // (0, 0) to (1, 1) at 16:9 the direction is (1.778, 1) and its length 2.040.
        const glm::dvec2 dir ((end.x - begin.x) * a, end.y - begin.y);
        const double length = glm::length (dir);
        // Without this case a segment of zero length would divide by zero and fill the matrix with
        // NaN.
        const glm::dvec2 u = length > 0.0 ? dir / length : glm::dvec2 (1.0, 0.0);
        // The copy goes d of the way along the segment and then o along (-u.y, u.x), the direction
        // turned by a quarter; dividing by a returns x to canvas units. For d 0.4 and o 0.05 on
        // the 16:9 diagonal this gives about (0.386, 0.444).
        const glm::dvec2 position ((begin.x * a + d * length * u.x - o * u.y) / a, begin.y + d * length * u.y + o * u.x);
        const double theta = angle + (align ? std::atan2 (u.y, u.x) : 0.0);
        glm::dmat4 m = glm::translate (glm::dmat4 (1.0), glm::dvec3 (position, 0.0));
        // The rotation happens between a stretch by a and its inverse; rotating in canvas units
        // directly would shear the copy on a canvas that is not square. The product acts from the
        // right: anchor to the origin, size, rotation, then position.
        m = m * glm::scale (glm::dmat4 (1.0), { 1.0 / a, 1.0, 1.0 }) * glm::rotate (glm::dmat4 (1.0), theta, { 0.0, 0.0, 1.0 }) * glm::scale (glm::dmat4 (1.0), { a, 1.0, 1.0 });
        return m * glm::scale (glm::dmat4 (1.0), { size, size, 1.0 }) * glm::translate (glm::dmat4 (1.0), glm::dvec3 (-anchor, 0.0));
    }

    /** Expects the pixels lit (alpha above 0.5) exactly where the unit quad under matrix covers
        their centres, sparing a band of margin pixels along the quad's edges. */
    static void expectQuad (const Pixels& pixels, int width, int height, const glm::dmat4& matrix, const char* what)
    {
        const auto inverse = glm::inverse (matrix);
        int failures = 0, lit = 0;
        for (int y = 0; y < height && failures < 4; ++y)
            for (int x = 0; x < width && failures < 4; ++x)
            {
                // The inverse takes the pixel centre into the quad's own coordinates, where the
                // quad is 0 to 1 on both axes. The value inside is then the distance to the
                // nearest edge, positive within the quad and negative outside.
                const auto q = inverse * glm::dvec4 ((x + 0.5) / width, (y + 0.5) / height, 0.0, 1.0);
                const double inside = std::min (std::min (q.x, 1.0 - q.x), std::min (q.y, 1.0 - q.y));
                // The length of one pixel step in quad coordinates; w is 0 so that the translation
                // drops out. A quad of size 0.1 on 100 pixels gives 0.1, so the spared band
                // reaches 0.15, or 1.5 pixels, to either side of an edge.
                const auto quadPixel = std::max (glm::length (glm::dvec2 (inverse * glm::dvec4 (1.0 / width, 0.0, 0.0, 0.0))),
                                                 glm::length (glm::dvec2 (inverse * glm::dvec4 (0.0, 1.0 / height, 0.0, 0.0))));
                if (std::abs (inside) < 1.5 * quadPixel)
                    continue;
                const bool on = pixels[(size_t) (y * width + x)][3] > 0.5f;
                lit += on ? 1 : 0;
                if (on != (inside > 0.0))
                {
                    ADD_FAILURE() << what << ": pixel (" << x << ", " << y << ") " << (on ? "lit" : "dark");
                    ++failures;
                }
            }
        // A quad off the canvas, or too small to have pixels beyond the band, would otherwise pass
        // without one lit pixel being compared.
        EXPECT_GT (lit, 0) << what;
    }

    // The generators go first, so their frame buffers are released before the base fixture takes
    // down its own state.
    void TearDown() override
    {
        held.clear();
        RendererGLTest::TearDown();
    }

    std::vector<std::unique_ptr<vimortest::Held>> held;
};

TEST_F (LensFlareGLTest, ALightFlareSitsMidSegmentAndTurnsWithItWhenAligned)
{
    auto* square = makeGenerator (100, 100);
    // The flare keeps its defaults apart from its size. The matrix expected below spells them out:
    // the segment from (0, 0) to (1, 1), distance 0.5, no offset, no angle and an anchor in the
    // middle.
    auto* light = addFlare<vimor::LightLensFlare> (*square, "LightLensFlare", 0.1);
    const auto pixels = render (*square);
    ASSERT_EQ (pixels.size(), (size_t) 10000);
    EXPECT_EQ (pixels[(size_t) (50 * 100 + 50)], (std::array<float, 4> { 1, 1, 1, 1 }));
    // Indices of the four corner pixels of a 100 × 100 picture, far from the copy, which covers
    // about 0.45 to 0.55.
    for (const size_t corner : { (size_t) 0, (size_t) 99, (size_t) 9900, (size_t) 9999 })
        EXPECT_EQ (pixels[corner][3], 0.0f);
    expectQuad (pixels, 100, 100, place ({ 0, 0 }, { 1, 1 }, 1.0, 0.5, 0.0, 0.0, false, 0.1, { 0.5, 0.5 }), "square");
    juce::ignoreUnused (light);

    // On 16:9 the aligned copy turns by atan2 (1, 16/9) plus its angle, staying square on screen.
    auto* wide = makeGenerator (160, 90);
    auto* turned = addFlare<vimor::LightLensFlare> (*wide, "LightLensFlare", 0.3);
    turned->alignToAxis.setValue (true);
    turned->angle.setValue (0.1);
    turned->offset.setValue (0.05);
    turned->distance.setValue (0.4);
    expectQuad (render (*wide), 160, 90, place ({ 0, 0 }, { 1, 1 }, 16.0 / 9.0, 0.4, 0.05, 0.1, true, 0.3, { 0.5, 0.5 }), "aligned on 16:9");

    // A segment without length runs along x: the copy sits at begin, moved by the offset along y.
    wide->segment.begin.setVector ({ 0.3f, 0.4f });
    // The length is 0, so distance 0.4 moves nothing and place gives (0.3, 0.45). Using the same
    // generator again also shows that the edited segment reaches the next drawing.
    wide->segment.end.setVector ({ 0.3f, 0.4f });
    expectQuad (render (*wide), 160, 90, place ({ 0.3, 0.4 }, { 0.3, 0.4 }, 16.0 / 9.0, 0.4, 0.05, 0.1, true, 0.3, { 0.5, 0.5 }), "zero length");
}

TEST_F (LensFlareGLTest, TheFlareShaderGradesTheImageWithClampedValues)
{
    auto* generator = makeGenerator (40, 40);
    auto* light = addFlare<vimor::LightLensFlare> (*generator, "LightLensFlare", 0.5, { 0.3, 0.6, 0.9, 1.0 });
    light->color.setRGBA (1.0, 0.5, 0.8, 1.0);
    light->gamma.setValue (-2.0, true);
    light->brightness.setValue (-0.3);
    light->contrast.setValue (0.1);
    // The expected colours below leave opacity out, so they hold only while it is 1.
    EXPECT_EQ (light->opacity.getValue(), 1.0);
    const auto pixels = render (*generator);
    ASSERT_EQ (pixels.size(), (size_t) 1600);
    // Clamping here keeps the reference right whether the flare stores -2 or a limited value.
    const double gammaValue = std::max (-1.0, light->gamma.getValue());
    const double tint[] = { 1.0, 0.5, 0.8 }, image[] = { 0.3, 0.6, 0.9 };
    for (int c = 0; c < 3; ++c)
    {
        // Gamma, then brightness, then contrast about 0.5, then the tint. For red, 0.3 to the
        // power exp (-5) is about 0.992; less 0.8 and times exp (0.5) it is 0.316, and adding 0.5
        // gives 0.816.
        const double graded = (std::pow (image[c], std::exp (5.0 * gammaValue)) - 0.3 - 0.5) * std::exp (5.0 * 0.1) + 0.5;
        EXPECT_NEAR (pixels[(size_t) (20 * 40 + 20)][(size_t) c], graded * tint[c], 1e-4) << c;
    }
    EXPECT_NEAR (pixels[(size_t) (20 * 40 + 20)][3], 1.0, 1e-4);
    // The shader got the clamped value, whatever the flare holds.
    EXPECT_NEAR (light->flareShader.gamma.getValue(), gammaValue, 1e-12);
    EXPECT_GE (light->flareShader.gamma.getValue(), -1.0);
}

TEST_F (LensFlareGLTest, TrailCopiesLieWhereTheSeededSequencePutsThem)
{
    const int side = 200;
    // A seed whose three copies lie well apart, found with the framework's generator.
    const auto places = [] (int seed) {
        // Each call starts a new generator, so a seed gives the same places in the search and in
        // the final comparison.
        qel::RandomGenerator random ((std::uint64_t) (std::int64_t) seed);
        const auto draw = [&random] { return (double) random.nextUInt32() / 4294967295.0; };
        std::vector<glm::dvec2> result;
        for (int i = 0; i < 3; ++i)
        {
            // The distance is drawn before the offset, giving ranges of 0.2 to 0.8 and -0.1 to
            // 0.1. The factors 0.3 and 0.1 must match distanceRandom and offsetRandom set on the
            // trail below.
            const double d = 0.2 + draw() * 2.0 * 0.3, o = -0.1 + draw() * 2.0 * 0.1;
            // Each copy uses four numbers. These two do not affect its place, but skipping them
            // would shift the sequence for the copies after it.
            draw();
            draw();
            const glm::dvec2 u (std::sqrt (0.5), std::sqrt (0.5));
            result.push_back ({ d * std::sqrt (2.0) * u.x - o * u.y, d * std::sqrt (2.0) * u.y + o * u.x });
        }
        return result;
    };
    int seed = 1;
    for (; seed < 100; ++seed)
    {
        // Copies of size 0.05 reach about 0.035 from their centre, so centres more than 0.12 apart
        // keep a neighbour's pixels out of the search radius of 0.06 used below.
        const auto p = places (seed);
        if (glm::distance (p[0], p[1]) > 0.12 && glm::distance (p[1], p[2]) > 0.12 && glm::distance (p[0], p[2]) > 0.12)
            break;
    }
    ASSERT_LT (seed, 100);

    auto* generator = makeGenerator (side, side);
    auto* trail = addFlare<vimor::TrailLensFlare> (*generator, "TrailLensFlare", 0.05);
    trail->seed.setValue (seed);
    trail->count.setValue (3);
    trail->distanceRandom.setValue (0.3);
    trail->offsetRandom.setValue (0.1);
    trail->scaleRandom.setValue (0.0);
    const auto pixels = render (*generator);
    ASSERT_EQ (pixels.size(), (size_t) (side * side));
    int total = 0;
    for (const auto& pixel : pixels)
        total += pixel[3] > 0.5f ? 1 : 0;
    // Overlapping copies or a missing one would lower the count; the slack of 22 pixels a copy
    // covers its edges.
    EXPECT_NEAR (total, 3 * 10 * 10, 3 * 22) << "three copies of 10 × 10 pixels";
    for (const auto& expected : places (seed))
    {
        glm::dvec2 sum (0.0);
        int count = 0;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
            {
                const glm::dvec2 centre ((x + 0.5) / side, (y + 0.5) / side);
                if (pixels[(size_t) (y * side + x)][3] > 0.5f && glm::distance (centre, expected) < 0.06)
                {
                    sum += centre;
                    ++count;
                }
            }
        // Stops before the mean below would divide by zero.
        ASSERT_GT (count, 0);
        // The mean of the lit pixel centres is the copy's centre; times side, the error is in
        // pixels.
        EXPECT_LE (glm::distance (sum / (double) count, expected) * side, 1.0) << expected.x << ", " << expected.y;
    }
}

TEST_F (LensFlareGLTest, TheFrameBufferIsDrawnAgainOnlyForANewContentVersion)
{
    auto* generator = makeGenerator (20, 20);
    auto* light = addFlare<vimor::LightLensFlare> (*generator, "LightLensFlare", 0.5);
    ASSERT_EQ (render (*generator)[(size_t) (10 * 20 + 10)][3], 1.0f);
    // The first drawing fills the flare's shader, a change of its own: the next one settles.
    render (*generator);
    // One string joins the versions of the generator, the flare and its image, so a single
    // comparison catches a change in any of them.
    const auto versions = [&] {
        return juce::String (generator->getContentVersion()) + " " + juce::String (light->getContentVersion()) + " " + juce::String (light->generator.get()->getContentVersion());
    };
    const auto before = versions();
    render (*generator);
    ASSERT_EQ (versions(), before) << "a drawing changes no content";

    // Paint the buffer over: an unchanged generator hands it back as it is.
    const auto repaint = [&] {
        // Clearing through OpenGL bypasses the generator, so its content version stays the same.
        // The colour differs from the white flare and is exact in float, which allows the plain
        // equality below.
        ASSERT_TRUE (generator->frameBufferRenderer.getFrameBuffer()->bind());
        functions->setClearColor (1.0f, 0.0f, 0.0f, 0.25f);
        functions->gl.clear (GL_COLOR_BUFFER_BIT);
        generator->frameBufferRenderer.getFrameBuffer()->unbind();
    };
    repaint();
    EXPECT_EQ (render (*generator)[(size_t) (10 * 20 + 10)], (std::array<float, 4> { 1.0f, 0.0f, 0.0f, 0.25f }));
    // The small move changes the content but leaves pixel (10, 10) under the flare, which is 10
    // pixels wide, so white there proves a new drawing.
    light->distance.setValue (0.45);
    EXPECT_EQ (render (*generator)[(size_t) (10 * 20 + 10)], (std::array<float, 4> { 1.0f, 1.0f, 1.0f, 1.0f }));
}
} // namespace lensFlareGLTest
