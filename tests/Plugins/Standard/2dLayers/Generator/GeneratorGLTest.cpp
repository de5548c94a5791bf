// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Generators drawn over whole targets on Mesa and read back, against references computed here
// from the generators' formulas with the colour function k -> (k, k, k, 1).
#include "../_2dLayersTestSupport.h"
#include "Libraries/VimorSDK/Graphics/Renderer/RendererGLTestSupport.h"

#include "Libraries/Graphics/Buffer/FrameBuffer.h"
#include "Libraries/VimorSDK/Graphics/BlendingMode/BlendingMode.h"
#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/Renderer/FrameBufferRenderer.h"
#include "Libraries/VimorSDK/Graphics/Texture/UniformTexture.h"
#include "Plugins/Standard/2dLayers/Generator/FunctionTextures.h"
#include "Plugins/Standard/2dLayers/Generator/GradientTextures.h"
#include "Plugins/Standard/2dLayers/Generator/UniformLayerGenerator.h"
#include "Plugins/Standard/2dLayers/Gradient/Noise2dGradient.h"

#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include <cmath>
#include <functional>
#include <limits>

namespace generatorGLTest
{
using Rgba = std::array<double, 4>;

/** A target format and how close a read-back must be. */
struct Format
{
    graphics::PixelType::Value type;
    // Largest absolute difference allowed per component, on the 0 to 1 scale. Eight bits allow one
    // step, 1/255 or about 0.0039, plus a little for float rounding.
    double tolerance;
    const char* name;
};
// Tests also pick entries by index: formats[0] where exact floats are needed and formats[1] where
// bytes are read, so the order matters.
const Format formats[] = { { graphics::PixelType::hdr32Bits, 1e-4, "RGBA32F" }, { graphics::PixelType::clamped8Bits, 1.0 / 255.0 + 1e-6, "RGBA8" } };

/** The grey of a component, or transparent black for -1, as single-component nodes colour it. */
Rgba grey (double k)
{
    // The marker has to be tested before the clamp, which would turn -1 into 0 and give opaque
    // black instead of transparent black.
    if (k == -1.0)
        return { 0, 0, 0, 0 };
    k = juce::jlimit (0.0, 1.0, k);
    return { k, k, k, 1 };
}

/** The shared clamp and smooth of the gradient kinds. */
double clampAndSmooth (double value, double x, double y, double smoothness)
{
    // A position that is not a number takes the end value 1 before any clamping, because NaN would
    // pass through the limits and the power.
    if (std::isnan (x) || std::isnan (y))
        return 1.0;
    const double v = juce::jlimit (0.0, 1.0, value);
    if (smoothness == 1.0)
        return v;
    // Two mirrored power curves meet at 0.5, which stays fixed. With smoothness 3, 0.25 gives
    // 0.5^3 / 2 = 0.0625 and 0.75 gives 1 - 0.5^3 / 2 = 0.9375.
    return v > 0.5 ? 1.0 - std::pow ((1.0 - v) * 2.0, smoothness) / 2.0 : std::pow (v * 2.0, smoothness) / 2.0;
}

class GeneratorGLTest : public renderertest::RendererGLTest
{
protected:
    static void SetUpTestSuite()
    {
        RendererGLTest::SetUpTestSuite();
        _2dLayersTestSupport::ensure2dLayersLibrary();
    }

    /** A generator of the class named name made through its meta-class, at width × height, with
        the grey colour function. */
    vimor::ShaderBasedLayerGenerator* makeGenerator (const char* name, int width, int height)
    {
        auto* cls = qel::findClassByName (name);
        EXPECT_NE (cls, nullptr) << name;
        // An unknown class still adds an entry, around a null object; the cast below then yields
        // null and the caller gets nullptr after the failure is recorded. The returned raw pointer
        // is valid only until held is cleared in TearDown.
        held.push_back (std::make_unique<vimortest::Held> (cls != nullptr ? cls->createObject (nullptr) : nullptr));
        auto* generator = dynamic_cast<vimor::ShaderBasedLayerGenerator*> (held.back()->object);
        if (generator == nullptr)
            return nullptr;
        // This is the generator's own canvas, which sizes given in pixels refer to. It is
        // independent of the target size passed to render, so a 1920 × 1080 generator can be drawn
        // on a 191 × 107 target.
        generator->resolution.setResolution ({ width, height });
        // Only shaders that colour a single component take the grey function; a generator hosting
        // another kind, or none, is returned without it.
        if (auto* node = dynamic_cast<vimor::SingleComponentTexture*> (generator->getHostedShader()))
            node->gradient.set (new _2dLayersTestSupport::TestGreyFunction(), true);
        return generator;
    }

    /** Draws the generator's raw texture with gamma 1 over a width × height straight-alpha target
        and reads every pixel, rows from the top. */
    std::vector<std::array<float, 4>> render (vimor::LayerGenerator& generator, const Format& format, int width, int height)
    {
        // ASSERT macros need a void function, so a missing texture is recorded with EXPECT and
        // answered with an empty result, which expectPixels takes as its sign to stop.
        auto* node = generator.getRawTexture();
        EXPECT_NE (node, nullptr);
        if (node == nullptr)
            return {};
        // Each call replaces the previous target. It stays alive after the return, so a test can
        // read the same frame buffer again in another format.
        target = std::make_unique<vimor::FrameBufferRenderer>();
        target->setResolution (width, height);
        target->getParameters().addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::colorWithAlpha, format.type, false, true,
                                                      graphics::CubeFace::positiveX);
        target->initialize (context.get(), nullptr, "Pass", false);
        target->setGamma (graphics::GammaValue (1.0));
        // The recorder has to exist before the draw to catch its reports. Searching for "rror"
        // matches both "Error" and "error".
        opengltest::ReportRecorder recorder;
        EXPECT_NE (target->renderWith (*node), nullptr);
        EXPECT_FALSE (recorder.lines.joinIntoString ("\n").contains ("rror")) << recorder.lines.joinIntoString ("\n");
        std::vector<std::array<float, 4>> rows ((size_t) (width * height));
        EXPECT_TRUE (target->getFrameBuffer()->bind());
        // Pixels are read from the read binding, so it is pointed at the buffer that bind has just
        // made the draw buffer.
        functions->bindReadFrameBuffer (functions->getDrawFrameBuffer());
        // Reading as GL_FLOAT scales the bytes of an 8-bit target to 0 to 1, so one comparison
        // serves both formats.
        functions->gl.readPixels (0, 0, width, height, GL_RGBA, GL_FLOAT, rows.data());
        target->getFrameBuffer()->unbind();
        // GL rows go bottom up.
        std::vector<std::array<float, 4>> pixels (rows.size());
        // For a height of 48, row 0 of the result is copied from GL row 47, and row 47 from GL row
        // 0.
        for (int y = 0; y < height; ++y)
            std::copy_n (rows.begin() + (height - 1 - y) * width, width, pixels.begin() + y * width);
        return pixels;
    }

    /** Compares every pixel with reference (texture-space x, y of the pixel centre, y down), skipping
        those where skip answers true; reports the first few mismatches. */
    void expectPixels (vimor::LayerGenerator& generator, const Format& format, int width, int height, const std::function<Rgba (double, double)>& reference,
                       const char* what, const std::function<bool (double, double)>& skip = {})
    {
        const auto pixels = render (generator, format, width, height);
        if (pixels.empty())
            return;
        // Counts pixels, not components, since the break below leaves the component loop at the
        // first mismatch. Both loops stop at four to keep the log short.
        int failures = 0;
        for (int y = 0; y < height && failures < 4; ++y)
            for (int x = 0; x < width && failures < 4; ++x)
            {
                // Half a pixel is added to reach the centre: two columns are sampled at 0.25 and
                // 0.75, not at 0 and 0.5.
                const double tx = (x + 0.5) / width, ty = (y + 0.5) / height;
                if (skip && skip (tx, ty))
                    continue;
                const auto expected = reference (tx, ty);
                const auto& actual = pixels[(size_t) (y * width + x)];
                // Written as a negated "within tolerance" so that a NaN read back counts as a
                // mismatch; a plain "greater than" test would let it pass.
                for (size_t c = 0; c < 4; ++c)
                    if (! (std::abs (actual[c] - expected[c]) <= format.tolerance))
                    {
                        ADD_FAILURE() << what << " on " << format.name << " at pixel (" << x << ", " << y << ") component " << c << ": " << actual[c]
                                      << " instead of " << expected[c];
                        ++failures;
                        break;
                    }
            }
    }

    /** Draws the generator's raw texture with gamma 1 and the blending mode over a width × height
        RGBA32F target cleared to background, and reads every pixel, rows from the top. */
    std::vector<std::array<float, 4>> renderOver (vimor::LayerGenerator& generator, vimor::BlendingMode::Value mode, const std::array<float, 4>& background, int width, int height)
    {
        auto* node = generator.getRawTexture();
        EXPECT_NE (node, nullptr);
        if (node == nullptr)
            return {};
        target = std::make_unique<vimor::FrameBufferRenderer>();
        target->setResolution (width, height);
        target->getParameters().addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::colorWithAlpha, graphics::PixelType::hdr32Bits, false,
                                                      true, graphics::CubeFace::positiveX);
        target->initialize (context.get(), nullptr, "Pass", false);
        target->setGamma (graphics::GammaValue (1.0));
        opengltest::ReportRecorder recorder;
        // The steps that a single renderWith call covers in render are taken one by one here, so
        // that the clear colour and the blending mode can be set around the draw. The order is
        // prepare, begin, draw, finish, and only then read.
        EXPECT_TRUE (target->prepareFrameBuffer());
        target->beginRender (background, false);
        auto* renderer = target->getRenderer();
        // The mode is pushed just for this one draw and popped before the pass is finished.
        renderer->pushBlendingMode (mode);
        renderer->renderTransformedTexture (node, nullptr, 1.0f);
        renderer->popBlendingMode();
        target->finishRender (-1);
        EXPECT_FALSE (recorder.lines.joinIntoString ("\n").contains ("rror")) << recorder.lines.joinIntoString ("\n");
        std::vector<std::array<float, 4>> rows ((size_t) (width * height));
        EXPECT_TRUE (target->getFrameBuffer()->bind());
        functions->bindReadFrameBuffer (functions->getDrawFrameBuffer());
        functions->gl.readPixels (0, 0, width, height, GL_RGBA, GL_FLOAT, rows.data());
        target->getFrameBuffer()->unbind();
        std::vector<std::array<float, 4>> pixels (rows.size());
        // The same flip as in render, so indices y * width + x mean the same pixel in both
        // results.
        for (int y = 0; y < height; ++y)
            std::copy_n (rows.begin() + (height - 1 - y) * width, width, pixels.begin() + y * width);
        return pixels;
    }

    /** The inverse of an ellipse's matrix: texture space to the ellipse's frame. */
    static glm::dmat3 toFrame (const vimor::Ellipse& ellipse) { return glm::inverse (glm::dmat3 (ellipse.getMatrix())); }

    // The target was initialised with the fixture's context, so it and the generators are released
    // before the base class tears down.
    void TearDown() override
    {
        target.reset();
        held.clear();
        RendererGLTest::TearDown();
    }

    // Keeps the object of every makeGenerator call alive until TearDown, so a test may use several
    // generators side by side.
    std::vector<std::unique_ptr<vimortest::Held>> held;
};

TEST_F (GeneratorGLTest, UniformFillsTheLayerWithItsColour)
{
    auto* generator = makeGenerator ("UniformLayerGenerator", 8, 8);
    ASSERT_NE (generator, nullptr);
    // The cast is unchecked: it relies on the variable named "color" existing and having this
    // type.
    static_cast<qel::ColorWithAlpha*> (generator->findVariable ("color"))->setRGBA (0.25, 0.5, 0.75, 1.0);
    for (const auto& format : formats)
        expectPixels (
            *generator, format, 8, 8, [] (double, double) { return Rgba { 0.25, 0.5, 0.75, 1.0 }; }, "uniform");

    // The bytes of an 8-bit target.
    render (*generator, formats[1], 8, 8);
    // Reads the 8-bit target left by the render call above. The expected bytes are the colour
    // times 255, rounded: 63.75 gives 64, 127.5 gives 128, 191.25 gives 191 and 1.0 gives 255.
    std::array<std::uint8_t, 4> bytes {};
    ASSERT_TRUE (target->getFrameBuffer()->bind());
    functions->bindReadFrameBuffer (functions->getDrawFrameBuffer());
    // Any pixel would do, since the layer is one colour.
    functions->gl.readPixels (3, 4, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
    target->getFrameBuffer()->unbind();
    EXPECT_EQ (bytes, (std::array<std::uint8_t, 4> { 64, 128, 191, 255 }));
}

TEST_F (GeneratorGLTest, EveryGradientKindIsClampedAndSmoothedOnItsEllipse)
{
    using Kind = std::function<double (double, double)>;
    struct Row
    {
        // Class name, optionally followed by a space and a variant word; the part before the space
        // is looked up, and the whole string labels failures.
        const char* cls;
        // The kind's formula in the ellipse's frame, where the ellipse is the unit circle. It may
        // leave 0 to 1, because clampAndSmooth is applied afterwards.
        Kind value;
    };
    // These values feed both the reference below and the gradient object in the loop, so the two
    // cannot drift apart.
    const double noiseTime = 10.0;
    const int noiseSeed = 2, noiseOctaves = 3;
    const auto noise = [&] (bool absolute) {
        // The inner function captures by copy because it outlives this call, and a reference to
        // the absolute parameter would dangle.
        return Kind ([=] (double x, double y) {
            // Each octave reads its own slice of the test noise; fractalize 1 weighs them with power 100.
            const double power = std::pow (10.0, 1.0 * 6.0 - 4.0), fmul = std::pow (2.0, 2.0 * 0.5);
            // With fmul equal to 2, the three octaves sample at frequencies 2, 4 and 8.
            double frequency = 2.0, sum = 0.0, total = 0.0;
            for (int i = 0; i < noiseOctaves; ++i)
            {
                // The power of 100 makes the falloff vanish for three octaves: (1/3)^100 and
                // (2/3)^100 are far below double precision, so each weight comes out as 1 and sum
                // as 3.
                const double weight = 1.0 - std::pow ((double) i / noiseOctaves, power);
                // The third coordinate separates the octaves: with time 10 and seed 2 it is
                // 3331.02, 4995.53 and 6660.04.
                const double n = _2dLayersTestSupport::TestNoiseFunction::compute (x * frequency, y * frequency, noiseTime * 0.2 + (noiseSeed + i) * 1664.51);
                total += (absolute ? std::abs (n * weight) : n * weight) * weight;
                sum += weight;
                frequency *= fmul;
            }
            // Signed noise is moved from -1 to 1 onto 0 to 1, so a mean of 0 becomes 0.5. Absolute
            // noise is not negative and needs no shift.
            return absolute ? total / sum : (total / sum + 1.0) / 2.0;
        });
    };
    const Row rows[] = {
        { "Linear2dGradient", [] (double, double y) { return (y + 1.0) / 2.0; } },
        { "Circular2dGradient", [] (double x, double y) { return std::sqrt (x * x + y * y); } },
        { "Radial2dGradient", [] (double x, double y) { return 1.0 - (0.5 * std::atan2 (y, -x) / juce::MathConstants<double>::pi + 0.5); } },
        { "Star2dGradient",
          [] (double x, double y) {
              // Wraps each coordinate into -1 to 1 with a period of 2, shifted so that the frame's
              // centre maps to the corner (-1, -1). The distance there, scaled by 1/sqrt(2), is 1
              // and base is 0.
              const double mx = x - 2.0 * std::floor (x / 2.0) - 1.0, my = y - 2.0 * std::floor (y / 2.0) - 1.0;
              const double base = 1.0 - std::min (1.0, std::sqrt (mx * mx + my * my) * 0.70710678119);
              // Blends from the star to 1 between radius 0.5 and radius 1, so the star has faded
              // out by the ellipse's edge.
              return base + (1.0 - base) * juce::jlimit (0.0, 1.0, 2.0 * (std::sqrt (x * x + y * y) - 0.5));
          } },
        { "Box2dGradient", [] (double x, double y) { return std::max (std::abs (x), std::abs (y)); } },
        { "Noise2dGradient", noise (false) },
        { "Noise2dGradient absolute", noise (true) },
    };
    for (const auto& row : rows)
    {
        // A new generator for each row keeps the settings of one kind from reaching the next.
        auto* generator = makeGenerator ("GradientLayerGenerator", 64, 64);
        ASSERT_NE (generator, nullptr);
        auto* node = dynamic_cast<vimor::GradientTexture*> (generator->getHostedShader());
        const juce::String kindName (row.cls);
        // "Noise2dGradient absolute" is cut to "Noise2dGradient"; a name without a space is used
        // whole.
        auto* kind = qel::findClassByName (kindName.upToFirstOccurrenceOf (" ", false, false))->createObject (nullptr);
        node->type.set (kind, true);
        if (auto* noiseKind = dynamic_cast<vimor::Noise2dGradient*> (kind))
        {
            noiseKind->function.set (new _2dLayersTestSupport::TestNoiseFunction(), true);
            noiseKind->octaves.setValue (noiseOctaves);
            noiseKind->seed.setValue (noiseSeed);
            noiseKind->absolute.setValue (kindName.endsWith ("absolute"));
            noiseKind->transport.position.setValue (noiseTime, true);
        }
        // Has to equal the smoothness passed to clampAndSmooth in the reference below.
        static_cast<qel::PositiveReal*> (generator->findVariable ("smoothness"))->setValue (3.0);
        // An ellipse reaching a little past the layer, turned, so that every kind meets its clamp.
        node->position.size.setSize (80.0, 56.0);
        node->position.rotation.setValue (0.3);
        // Taken after the size and rotation are set, since the inverse is a snapshot of the matrix
        // at this moment.
        const auto frame = toFrame (node->position);
        // Without this check a degenerate ellipse could pass unnoticed: its frame would hold no
        // finite numbers and the NaN branch would turn the whole reference into 1.
        ASSERT_TRUE (std::isfinite (frame[0][0])) << "the ellipse has a size on the generator's canvas";
        for (const auto& format : formats)
            expectPixels (
                *generator, format, 64, 64, [&] (double tx, double ty) {
                    // Division by z brings the homogeneous point back to plane coordinates.
                    const auto h = frame * glm::dvec3 (tx, ty, 1.0);
                    return grey (clampAndSmooth (row.value (h.x / h.z, h.y / h.z), h.x / h.z, h.y / h.z, 3.0));
                },
                row.cls);
    }
}

TEST_F (GeneratorGLTest, SmoothnessThreeBendsAQuarterToASixteenthAndNaNGivesOne)
{
    // Linear kind on an ellipse covering the layer exactly: the rows of a 2-row target read 0.75
    // and 0.25 before smoothing.
    auto* generator = makeGenerator ("GradientLayerGenerator", 2, 2);
    auto* node = dynamic_cast<vimor::GradientTexture*> (generator->getHostedShader());
    node->type.set (qel::findClassByName ("Linear2dGradient")->createObject (nullptr), true);
    // On a 2 × 2 canvas this ellipse touches all four sides, so the pixel centres lie at ±0.5 in
    // its frame and the linear formula gives (0.5 + 1) / 2 = 0.75 or (-0.5 + 1) / 2 = 0.25. The
    // larger value is expected in the top row.
    node->position.size.setSize (2.0, 2.0);
    static_cast<qel::PositiveReal*> (generator->findVariable ("smoothness"))->setValue (3.0);
    for (const auto& format : formats)
        expectPixels (
            *generator, format, 2, 2, [] (double, double ty) { return grey (ty < 0.5 ? 0.9375 : 0.0625); }, "smoothness 3");
    // Smoothness 1 leaves the values unbent, which confirms the 0.75 and 0.25 that the first check
    // starts from.
    static_cast<qel::PositiveReal*> (generator->findVariable ("smoothness"))->setValue (1.0);
    for (const auto& format : formats)
        expectPixels (
            *generator, format, 2, 2, [] (double, double ty) { return grey (ty < 0.5 ? 0.75 : 0.25); }, "smoothness 1");

    // An ellipse of size 0 has no frame: every position is not a number.
    for (const char* kind : { "Linear2dGradient", "Circular2dGradient", "Radial2dGradient", "Star2dGradient", "Box2dGradient" })
    {
        node->type.set (qel::findClassByName (kind)->createObject (nullptr), true);
        // With no usable position the expected result is the end value 1 in every pixel, whatever
        // the kind.
        node->position.size.setSize (0.0, 0.0);
        for (const auto& format : formats)
            expectPixels (
                *generator, format, 2, 2, [] (double, double) { return grey (1.0); }, kind);
    }
}

TEST_F (GeneratorGLTest, LinearGradientRunsAlongItsSegmentInPixels)
{
    // The segment is left at its default, so the value equals the height in texture space: the
    // centre of the first of 48 rows gives 0.5 / 48, about 0.0104.
    auto* generator = makeGenerator ("LinearGradientLayerGenerator", 64, 48);
    for (const auto& format : formats)
        expectPixels (
            *generator, format, 64, 48, [] (double, double ty) { return grey (ty); }, "default segment: rows 0 to 1");

    // A diagonal on a 1920 × 1080 layer gives 0.5 at the centre, drawn on an odd target whose middle pixel is the centre.
    auto* wide = makeGenerator ("LinearGradientLayerGenerator", 1920, 1080);
    auto* segment = static_cast<vimor::Segment2d*> (wide->findVariable ("segment"));
    // Segment ends are fractions of the layer, so this runs from the top left corner to the bottom
    // right.
    segment->begin.setVector ({ 0.0f, 0.0f });
    segment->end.setVector ({ 1.0f, 1.0f });
    for (const auto& format : formats)
    {
        const auto pixels = render (*wide, format, 191, 107);
        ASSERT_EQ (pixels.size(), (size_t) (191 * 107));
        // Column 95 of 191 and row 53 of 107 are both centred at exactly 0.5: 95.5 / 191 and 53.5
        // / 107. An even size would have no pixel there.
        EXPECT_NEAR (pixels[(size_t) (53 * 191 + 95)][0], 0.5, format.tolerance) << format.name;
    }
}

TEST_F (GeneratorGLTest, SoftEdgeFadesFromItsSideThroughTheGamma)
{
    // The reference captures these by reference, so assigning them further down changes the
    // expected ramp for the later checks.
    double begin = 0.0, end = 1.0;
    auto reference = [&] (double k) {
        // Position within the interval, held at 0 before it and at 1 after it.
        k = k < begin ? 0.0 : (k > end ? 1.0 : (k - begin) / (end - begin));
        // Two parabolas joined at 0.5 ease the ramp at both ends; 0.25 becomes 0.5 * 0.5^2 =
        // 0.125. The gamma then lifts that to about 0.389.
        k = k < 0.5 ? 0.5 * std::pow (2.0 * k, 2.0) : 1.0 - 0.5 * std::pow (2.0 * (1.0 - k), 2.0);
        return std::pow (k, 1.0 / 2.2);
    };
    auto* generator = makeGenerator ("SoftEdgeLayerGenerator", 64, 64);
    // In the normal orientation the edge is at the bottom: the ramp runs on 1 - ty, from 0 there
    // to 1 at the top.
    for (const auto& format : formats)
        expectPixels (
            *generator, format, 64, 64, [&] (double, double ty) { return grey (reference (1.0 - ty)); }, "normal");
    // Mid-way, the central brightness raised by the gamma.
    auto* mid = makeGenerator ("SoftEdgeLayerGenerator", 1, 1);
    for (const auto& format : formats)
        expectPixels (
            *mid, format, 1, 1, [] (double, double) { return grey (std::pow (0.5, 1.0 / 2.2)); }, "mid-way");

    // Turned this way, the fade starts from the left side and depends on tx alone.
    static_cast<vimor::Placement2dOrientation*> (generator->findVariable ("orientation"))->setValue (vimor::Placement2dOrientation::rotated90Cw);
    for (const auto& format : formats)
        expectPixels (
            *generator, format, 64, 64, [&] (double tx, double) { return grey (reference (tx)); }, "rotated90Cw");
    // Outside the interval the ramp is 0 or 1 exactly.
    begin = 0.25;
    end = 0.75;
    // The generator receives the same pair as the reference; changing only one of them would break
    // the comparison.
    static_cast<vimor::Interval*> (generator->findVariable ("interval"))->setBeginEnd (begin, end);
    for (const auto& format : formats)
        expectPixels (
            *generator, format, 64, 64, [&] (double tx, double) { return grey (reference (tx)); }, "interval 0.25 to 0.75");
    // The float target is used because the next two checks ask for exact values. Columns 3 and 60
    // are centred at about 0.055 and 0.945, well outside the interval.
    const auto pixels = render (*generator, formats[0], 64, 64);
    EXPECT_EQ (pixels[(size_t) (10 * 64 + 3)][0], 0.0f);
    EXPECT_EQ (pixels[(size_t) (10 * 64 + 60)][0], 1.0f);
    // Columns 16 to 47 have their centres inside the interval, the first at about 0.258 and the
    // last at about 0.742. Starting at 17 keeps both pixels of every compared pair on the ramp,
    // where growth is strict.
    for (int x = 17; x < 48; ++x)
        EXPECT_GT (pixels[(size_t) (10 * 64 + x)][0], pixels[(size_t) (10 * 64 + x - 1)][0]) << "grows with x at " << x;
}

TEST_F (GeneratorGLTest, FunctionCurveFillsUnderTheCurveAndRadialFunctionInsideItsEdge)
{
    auto* curve = makeGenerator ("FunctionCurveLayerGenerator", 64, 64);
    dynamic_cast<vimor::FunctionCurveTexture*> (curve->getHostedShader())->function.set (new _2dLayersTestSupport::TestIdentityFunction(), true);
    for (const auto& format : formats)
        expectPixels (
            *curve, format, 64, 64, [] (double tx, double ty) {
            // The fill is 1 on the base line and falls to 0 at the curve: at tx 0.5 and height
            // 0.25 it is (0.5 - 0.25) / 0.5 = 0.5. Above the curve it is transparent. Pixels whose
            // centre lies on the diagonal are skipped, because rounding decides which side they
            // fall on.
            const double y = 1.0 - ty, f = tx;
            return y >= 0.0 && y <= f ? grey ((f - y) / f) : grey (-1.0); }, "f(x) = x", [] (double tx, double ty) { return std::abs ((1.0 - ty) - tx) < 1e-3; });

    auto* radial = makeGenerator ("RadialFunctionLayerGenerator", 64, 64);
    auto* node = dynamic_cast<vimor::RadialFunctionTexture*> (radial->getHostedShader());
    node->function.set (new _2dLayersTestSupport::TestUnitFunction(), true);
    // Smaller than the 64 × 64 canvas, so pixels outside the ellipse are covered too.
    node->ellipse.size.setSize (40.0, 24.0);
    const auto frame = toFrame (node->ellipse);
    for (const auto& format : formats)
        expectPixels (
            *radial, format, 64, 64, [&] (double tx, double ty) {
            const auto p = frame * glm::dvec3 (tx, ty, 1.0);
            const double radius = std::hypot (p.x / p.z, p.y / p.z);
            // A constant function leaves the radius itself as the colour: 0 at the centre, 1 at
            // the edge, and transparent beyond. Centres within 0.001 of the edge are skipped, as
            // rounding could put them on either side.
            return grey (radius > 1.0 ? -1.0 : radius); }, "constant 1", [&] (double tx, double ty) {
            const auto p = frame * glm::dvec3 (tx, ty, 1.0);
            return std::abs (std::hypot (p.x / p.z, p.y / p.z) - 1.0) < 1e-3; });
}

TEST_F (GeneratorGLTest, ARadialGradientClearPastItsEllipseIsDrawnOnlyAroundItWithTheSamePixels)
{
    // A turned ellipse off the layer's centre, drawn over an opaque target:
    //   +------------------------------+
    //   |   .-------.                  |
    //   |  (  drawn  )   kept outside  |
    //   |   '-------'    its bounds    |
    //   |                              |
    //   +------------------------------+
    constexpr int width = 64, height = 48;
    auto* generator = makeGenerator ("RadialGradientLayerGenerator", width, height);
    ASSERT_NE (generator, nullptr);
    auto* node = dynamic_cast<vimor::CircularGradientTexture*> (generator->getHostedShader());
    ASSERT_NE (node, nullptr);
    // The centre is a fraction of the layer, here pixel (19.2, 12), while the size on the next
    // line is in canvas pixels.
    node->ellipse.center.setVector ({ 0.3f, 0.25f });
    node->ellipse.size.setSize (30.0, 14.0);
    node->ellipse.rotation.setValue (0.5);
    const auto frame = toFrame (node->ellipse);
    // The ellipse's bounds in pixels, from its half axes (15, 7) turned by 0.5.
    const double c = std::cos (0.5), s = std::sin (0.5);
    // Half extents of the box around a turned ellipse: each is the length of the two half axes
    // projected on that direction, here about 13.6 across and 9.5 down.
    const double halfWidth = std::hypot (15.0 * c, 7.0 * s), halfHeight = std::hypot (15.0 * s, 7.0 * c);
    const std::array<float, 4> background { 0.2f, 0.4f, 0.6f, 1.0f };
    // Draws the same node with a new colour function each time. Both function classes get the same
    // two colours, so a difference between two draws with equal arguments otherwise can only come
    // from the choice of class.
    const auto draw = [&] (bool tellsClearEnd, double endAlpha, vimor::BlendingMode::Value mode) {
        // The two classes are different pointer types to the conditional operator, so one branch
        // is cast to the common base and the other converts to it.
        vimor::ColorFunction* function = tellsClearEnd ? static_cast<vimor::ColorFunction*> (new _2dLayersTestSupport::TestClearEndFunction())
                                                       : new _2dLayersTestSupport::TestTwoColorFunction();
        static_cast<qel::ColorWithAlpha*> (function->findVariable ("beginColor"))->setRGBA (1.0, 0.5, 0.25, 0.8);
        static_cast<qel::ColorWithAlpha*> (function->findVariable ("endColor"))->setRGBA (0.9, 0.1, 0.3, endAlpha);
        node->gradient.set (function, true);
        return renderOver (*generator, mode, background, width, height);
    };
    for (const auto mode : { vimor::BlendingMode::normal, vimor::BlendingMode::screen, vimor::BlendingMode::linearDodge })
    {
        SCOPED_TRACE (mode);
        // Transparent past the ellipse: the same pixels, exactly, whether the function tells it or not.
        EXPECT_EQ (draw (false, 0.0, mode), draw (true, 0.0, mode));

        // Opaque there but told transparent: where the draw stops shows. Inside the ellipse it
        // draws as everywhere; past its bounds (and a pixel) the target keeps its colour.
        const auto everywhere = draw (false, 1.0, mode);
        const auto told = draw (true, 1.0, mode);
        // drawnPast counts the outer pixels that the full draw changes, so that an untouched
        // target in the told draw cannot pass merely because nothing would have been drawn there.
        int drawnPast = 0, failures = 0;
        for (int y = 0; y < height && failures < 4; ++y)
            for (int x = 0; x < width && failures < 4; ++x)
            {
                const auto i = (size_t) (y * width + x);
                const auto p = frame * glm::dvec3 ((x + 0.5) / width, (y + 0.5) / height, 1.0);
                // The checks leave a band around the edge: inside stops at radius 0.99 and past
                // begins 2.5 pixels beyond the bounds, measured from pixel centres. Pixels between
                // the two are not judged.
                const bool inside = std::hypot (p.x / p.z, p.y / p.z) < 0.99;
                const bool past = std::abs (x + 0.5 - 0.3 * width) > halfWidth + 2.5 || std::abs (y + 0.5 - 0.25 * height) > halfHeight + 2.5;
                if (inside && told[i] != everywhere[i])
                {
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") inside the ellipse is not drawn";
                    ++failures;
                }
                // Exact comparison works because the float target was cleared to these same float
                // values.
                if (past && told[i] != background)
                {
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") past the ellipse's bounds is drawn";
                    ++failures;
                }
                // The loops stop early after four failures, so the count can then fall short and
                // add a failure of its own below.
                drawnPast += past && everywhere[i] != background ? 1 : 0;
            }
        // The box with its margin covers 32 × 24 pixels, 768 of 3072, which leaves 2304 past it
        // against the 1536 required.
        EXPECT_GT (drawnPast, width * height / 2) << "most of the layer lies past the ellipse's bounds, where the full draw changes the target";
    }
}
} // namespace generatorGLTest
