// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The procedural generators drawn over whole targets on Mesa and read back, against references
// computed here from their formulas, with a closed-form noise and the colour function k -> (k, k, k, 1).
#include "../_2dLayersTestSupport.h"
#include "Libraries/VimorSDK/Graphics/Renderer/RendererGLTestSupport.h"

#include "Libraries/Graphics/Buffer/FrameBuffer.h"
#include "Plugins/Standard/2dLayers/Generator/FractalTextures.h"
#include "Plugins/Standard/2dLayers/Generator/MultiPointGradient.h"
#include "Plugins/Standard/2dLayers/Generator/NoiseTextures.h"
#include "Plugins/Standard/2dLayers/Generator/PatternTextures.h"

#include <cmath>
#include <cstring>
#include <functional>

namespace proceduralGeneratorGLTest
{
using Rgba = std::array<double, 4>;
using Pixels = std::vector<std::array<float, 4>>;
using Noise = _2dLayersTestSupport::TestNoiseFunction;

// Largest absolute difference allowed in a component; it leaves room for shaders that compute in
// single precision against references in double.
const double tolerance = 1e-4;

/** The grey of a component, as single-component nodes colour it through the test function. */
Rgba grey (double k)
{
    // Exactly -1 stands for no colour at all. It must be tested before the clamp, which would turn
    // it into 0 and so into opaque black.
    if (k == -1.0)
        return { 0, 0, 0, 0 };
    k = juce::jlimit (0.0, 1.0, k);
    return { k, k, k, 1 };
}

// Built on floor, so negative values wrap upwards: -0.25 gives 0.75. The hue code depends on this.
double fract (double x)
{
    return x - std::floor (x);
}

//==============================================================================
// CPU copies of the shared shader random hash and colour conversions, in single precision.
std::uint32_t hash (std::uint32_t x)
{
    x += (x << 10u);
    x ^= (x >> 6u);
    x += (x << 3u);
    x ^= (x >> 11u);
    x += (x << 15u);
    return x;
}

// Copies the bit pattern instead of converting the value: 1.0f gives 0x3F800000. Going through
// memcpy avoids the undefined behaviour of reading a float through an integer pointer.
std::uint32_t bits (float f)
{
    std::uint32_t u;
    std::memcpy (&u, &f, 4);
    return u;
}

// Mixes four floats into one repeatable number from 0 up to, but not including, 1. The hash sees
// bit patterns, so the slightest change in an argument gives an unrelated result, and callers must
// pass exactly the values the shader uses.
float random4 (float x, float y, float z, float w)
{
    std::uint32_t m = hash (bits (x) ^ hash (bits (y)) ^ hash (bits (z)) ^ hash (bits (w)));
    // Keeps the 23 mantissa bits and sets the exponent of 1.0, which makes a float in [1, 2);
    // subtracting 1 moves it to [0, 1). Mantissa bits 0x400000 give 1.5 and so 0.5.
    m = (m & 0x007FFFFFu) | 0x3F800000u;
    float f;
    std::memcpy (&f, &m, 4);
    return f - 1.0f;
}

std::array<double, 3> rgb2hsl (double r, double g, double b)
{
    const double maxValue = std::max (r, std::max (g, b)), minValue = std::min (r, std::min (g, b));
    const double delta = maxValue - minValue, l = (maxValue + minValue) / 2.0;
    // A grey has no hue, and the divisions by delta below would fail on it.
    if (delta == 0.0)
        return { 0.0, 0.0, l };
    const double s = l < 0.5 ? delta / (maxValue + minValue) : delta / (2.0 - maxValue - minValue);
    const auto d = [&] (double c) { return ((maxValue - c) / 6.0 + delta / 2.0) / delta; };
    double h = r == maxValue ? d (b) - d (g) : (g == maxValue ? 1.0 / 3.0 + d (r) - d (b) : 2.0 / 3.0 + d (g) - d (r));
    // With red largest and blue above green the hue comes out negative, so it is wrapped into the
    // circle.
    return { fract (h), s, l };
}

// One channel as a function of hue: it rises from v1 to v2 in the first sixth, stays at v2 up to a
// half, falls back by two thirds and rests at v1. The wrap is needed because the red and blue
// channels ask a third of a turn to either side.
double hue2rgb (double v1, double v2, double h)
{
    h = fract (h);
    if (6.0 * h < 1.0)
        return v1 + (v2 - v1) * 6.0 * h;
    if (2.0 * h < 1.0)
        return v2;
    if (3.0 * h < 2.0)
        return v1 + (v2 - v1) * (2.0 / 3.0 - h) * 6.0;
    return v1;
}

std::array<double, 3> hsl2rgb (double h, double s, double l)
{
    if (s == 0.0)
        return { l, l, l };
    // The channels run between v1 and v2. Hue 0.0417, saturation 0.5 and lightness 0.4 give 0.6
    // and 0.2, and the three lookups return 0.6, 0.3 and 0.2, the colour traced in rgb2hsl.
    const double v2 = l < 0.5 ? l * (1.0 + s) : l + s - s * l, v1 = 2.0 * l - v2;
    return { hue2rgb (v1, v2, h + 1.0 / 3.0), hue2rgb (v1, v2, h), hue2rgb (v1, v2, h - 1.0 / 3.0) };
}

//==============================================================================
class ProceduralGeneratorGLTest : public renderertest::RendererGLTest
{
protected:
    static void SetUpTestSuite()
    {
        RendererGLTest::SetUpTestSuite();
        _2dLayersTestSupport::ensure2dLayersLibrary();
    }

    /** A generator of the class named name made through its meta-class, at width × height, with the
        grey colour function and the test noise where it has a noise. */
    vimor::ShaderBasedLayerGenerator* makeGenerator (const char* name, int width, int height)
    {
        auto* cls = qel::findClassByName (name);
        // An unknown class is reported here and leads to a null result through the cast below, so
        // tests check the pointer before using it.
        EXPECT_NE (cls, nullptr) << name;
        held.push_back (std::make_unique<vimortest::Held> (cls != nullptr ? cls->createObject (nullptr) : nullptr));
        auto* generator = dynamic_cast<vimor::ShaderBasedLayerGenerator*> (held.back()->object);
        if (generator == nullptr)
            return nullptr;
        generator->resolution.setResolution ({ width, height });
        // The node may be null or of another kind. Both replacements below test for that, so one
        // helper serves generators with and without a gradient or a noise.
        auto* node = generator->getHostedShader();
        // With the grey function in place, a rendered pixel shows the node's single component
        // directly and can be compared with grey.
        if (auto* single = dynamic_cast<vimor::SingleComponentTexture*> (node))
            single->gradient.set (new _2dLayersTestSupport::TestGreyFunction(), true);
        // The slot is looked up by name, so no list of noise-based nodes is needed. The test noise
        // has a formula that the references evaluate on the CPU as Noise::compute.
        if (auto* function = node != nullptr ? qel::dynamicCast<qel::ObjectOwnedPointer> (node->findVariable ("function")) : nullptr)
            function->set (new Noise(), true);
        return generator;
    }

    /** Draws the generator's raw texture over a width × height RGBA32F target with gamma 1 and reads
        every pixel, rows from the top. */
    Pixels render (vimor::LayerGenerator& generator, int width, int height)
    {
        // Asks for the texture before the target exists, so a generator without one ends here with
        // an empty result.
        auto* node = generator.getRawTexture();
        EXPECT_NE (node, nullptr);
        if (node == nullptr)
            return {};
        // Each call builds a new target, so no pixels remain from an earlier drawing. The
        // resolution and the colour target are set before initialize.
        target = std::make_unique<vimor::FrameBufferRenderer>();
        target->setResolution (width, height);
        target->getParameters().addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::colorWithAlpha,
                                                      graphics::PixelType::hdr32Bits, false, true, graphics::CubeFace::positiveX);
        target->initialize (context.get(), nullptr, "Pass", false);
        target->setGamma (graphics::GammaValue (1.0));
        // Created after the set-up, so it collects only what the drawing and the steps after it
        // report.
        opengltest::ReportRecorder recorder;
        EXPECT_NE (target->renderWith (*node), nullptr);
        EXPECT_FALSE (recorder.lines.joinIntoString ("\n").contains ("rror")) << recorder.lines.joinIntoString ("\n");
        Pixels rows ((size_t) (width * height));
        EXPECT_TRUE (target->getFrameBuffer()->bind());
        // Reading uses its own binding in OpenGL, so the target bound for drawing is attached to
        // it too.
        functions->bindReadFrameBuffer (functions->getDrawFrameBuffer());
        functions->gl.readPixels (0, 0, width, height, GL_RGBA, GL_FLOAT, rows.data());
        target->getFrameBuffer()->unbind();
        Pixels pixels (rows.size());
        // The rows arrive bottom first and are reversed, so index y * width + x counts from the
        // top left.
        for (int y = 0; y < height; ++y)
            std::copy_n (rows.begin() + (height - 1 - y) * width, width, pixels.begin() + y * width);
        return pixels;
    }

    /** Compares every pixel with reference (texture-space x, y of the pixel centre, y down), skipping
        those where skip answers true; reports the first few mismatches. */
    void expectPixels (vimor::LayerGenerator& generator, int width, int height, const std::function<Rgba (double, double)>& reference, const juce::String& what,
                       const std::function<bool (double, double)>& skip = {})
    {
        // render has already reported why a result is empty, so there is nothing to add.
        const auto pixels = render (generator, width, height);
        if (pixels.empty())
            return;
        int failures = 0;
        for (int y = 0; y < height && failures < 4; ++y)
            for (int x = 0; x < width && failures < 4; ++x)
            {
                // Sampled at the pixel centre, as the rasterizer does: pixel 0 of 48 lies at
                // 0.0104, not at 0.
                const double tx = (x + 0.5) / width, ty = (y + 0.5) / height;
                if (skip && skip (tx, ty))
                    continue;
                const auto expected = reference (tx, ty);
                const auto& actual = pixels[(size_t) (y * width + x)];
                // Written as a negated "within tolerance" so that NaN counts as a mismatch, since
                // every ordered comparison with NaN is false. The break reports a pixel once,
                // however many components differ.
                for (size_t c = 0; c < 4; ++c)
                    if (! (std::abs (actual[c] - expected[c]) <= tolerance))
                    {
                        ADD_FAILURE() << what << " at pixel (" << x << ", " << y << ") component " << c << ": " << actual[c] << " instead of " << expected[c];
                        ++failures;
                        break;
                    }
            }
    }

    void TearDown() override
    {
        // The target and the generators are released before the base fixture tears down, while
        // their graphics resources can still be freed.
        target.reset();
        held.clear();
        RendererGLTest::TearDown();
    }

    // Owns the generators a test makes; their raw pointers are valid until TearDown clears this
    // list.
    std::vector<std::unique_ptr<vimortest::Held>> held;
};

namespace
{
// One setting of the noise. setNoise writes it to the node and noiseReference computes from it, so
// the two sides share one source of values.
struct NoiseRow
{
    int octaves;
    double fractalize;
    bool absolute;
    int seed;
};

constexpr int noiseWidth = 48, noiseHeight = 32;
constexpr double noiseTime = 5.0;

/** The noise generator's grey at texture-space (px, py) for a scale of 30 × 20 pixels about (0.4, 0.6). */
Rgba noiseReference (const NoiseRow& row, double px, double py)
{
    // The power runs from 0.0001 at fractalize 0 to 100 at fractalize 1. At 100 the weights of
    // eight octaves are all nearly 1; at 0.0001 those after the first are nearly 0, leaving almost
    // a single octave. m comes to 2, so each octave doubles the frequency.
    const double power = std::pow (10.0, 6.0 * row.fractalize - 4.0), m = std::pow (2.0, 2.0 * 0.5);
    double frequency = 1.0, sum = 0.0, total = 0.0;
    for (int i = 0; i < row.octaves; ++i)
    {
        // Coordinates grow about the offset, so (0.4, 0.6) stays fixed in every octave. At
        // frequency 1 the factor is 0.5 * 48 / 30 = 0.8 in x and 0.5 * 32 / 20 = 0.8 in y.
        const double qx = (px - 0.4) * frequency * 0.5 * noiseWidth / 30.0 + 0.4;
        const double qy = (py - 0.6) * frequency * 0.5 * noiseHeight / 20.0 + 0.6;
        const double weight = row.octaves == 1 ? 1.0 : 1.0 - std::pow ((double) i / row.octaves, power);
        // Each octave reads its own slice along the third axis: seed 3 at time 5 starts at 1 +
        // 4993.53 = 4994.53. Because seed and octave are added, the second octave of seed 3 uses
        // the slice of the first octave of seed 4.
        const double c = Noise::compute (qx, qy, 0.2 * noiseTime + 1664.51 * (row.seed + i)) * weight;
        // The weight is already in c and is applied again here, while sum takes it once. An octave
        // of weight 0.5 therefore counts a quarter in total and a half in sum.
        total += (row.absolute ? std::abs (c) : c) * weight;
        sum += weight;
        frequency *= m;
    }
    const double v = total / sum;
    // Signed noise is moved from -1..1 to 0..1; absolute noise is already non-negative and is used
    // as it is.
    return grey (row.absolute ? v : (v + 1.0) / 2.0);
}

/** Sets the row on the node, at a scale of 30 × 20 pixels about (0.4, 0.6) and the time. */
void setNoise (vimor::NoiseTexture& node, const NoiseRow& row)
{
    node.octaves.setValue (row.octaves);
    node.fractalize.setValue (row.fractalize);
    node.absolute.setValue (row.absolute);
    node.seed.setValue (row.seed);
    // The scale, offset and time are repeated as numbers in noiseReference, so a change here needs
    // the same change there.
    node.scale.setSize (30.0, 20.0);
    node.offset.setVector ({ 0.4f, 0.6f });
    node.transport.position.setValue (noiseTime, true);
}

juce::String describe (const NoiseRow& row)
{
    return juce::String::formatted ("octaves %d, fractalize %g, absolute %d, seed %d", row.octaves, row.fractalize, (int) row.absolute, row.seed);
}
} // namespace

TEST_F (ProceduralGeneratorGLTest, NoiseSumsWeightedOctavesOfItsSlices)
{
    // The rows cover one, two and eight octaves, both ends of fractalize, the absolute form and a
    // second seed. Each gets a generator of its own, so no state carries over.
    for (const auto row : { NoiseRow { 1, 1.0, false, 3 }, NoiseRow { 2, 1.0, false, 3 }, NoiseRow { 8, 1.0, false, 3 }, NoiseRow { 8, 0.0, false, 3 }, NoiseRow { 2, 0.0, true, 3 },
                            NoiseRow { 8, 1.0, true, 3 }, NoiseRow { 2, 1.0, false, 4 } })
    {
        auto* generator = makeGenerator ("NoiseLayerGenerator", noiseWidth, noiseHeight);
        ASSERT_NE (generator, nullptr);
        auto* node = dynamic_cast<vimor::NoiseTexture*> (generator->getHostedShader());
        ASSERT_NE (node, nullptr);
        setNoise (*node, row);
        expectPixels (
            *generator, noiseWidth, noiseHeight, [&] (double px, double py) { return noiseReference (row, px, py); }, describe (row));
    }
}

// A single octave makes a program of its own: one generator edited between one octave and more
// draws each count, with the other settings changing beside it.
TEST_F (ProceduralGeneratorGLTest, NoiseEditedBetweenOneOctaveAndMoreDrawsEachCount)
{
    auto* generator = makeGenerator ("NoiseLayerGenerator", noiseWidth, noiseHeight);
    ASSERT_NE (generator, nullptr);
    auto* node = dynamic_cast<vimor::NoiseTexture*> (generator->getHostedShader());
    ASSERT_NE (node, nullptr);
    // The last row repeats the first, so anything kept from the settings in between would show as
    // wrong pixels.
    for (const auto row : { NoiseRow { 1, 1.0, false, 3 }, NoiseRow { 3, 1.0, false, 3 }, NoiseRow { 1, 0.0, true, 4 }, NoiseRow { 2, 0.0, true, 4 }, NoiseRow { 1, 1.0, false, 3 } })
    {
        setNoise (*node, row);
        expectPixels (
            *generator, noiseWidth, noiseHeight, [&] (double px, double py) { return noiseReference (row, px, py); }, describe (row));
    }
}

TEST_F (ProceduralGeneratorGLTest, WhiteNoiseSpreadsAroundItsColourAndCrossFadesItsSamples)
{
    const int width = 16, height = 12;
    auto* generator = makeGenerator ("WhiteNoiseLayerGenerator", width, height);
    ASSERT_NE (generator, nullptr);
    auto* node = dynamic_cast<vimor::WhiteNoiseTexture*> (generator->getHostedShader());
    ASSERT_NE (node, nullptr);
    node->centralColor.setRGBA (0.6, 0.3, 0.2, 0.8);
    // The flat expectation below needs every spread at zero; the other three are left at their
    // defaults.
    node->lightnessRandom.setValue (0.0);
    // The expected colour passes through HSL and back because the texture spreads its colour
    // there. The centre (0.6, 0.3, 0.2) becomes about (0.0417, 0.5, 0.4).
    const auto hsl = rgb2hsl (0.6, 0.3, 0.2);
    const auto roundTrip = hsl2rgb (hsl[0], hsl[1], hsl[2]);
    expectPixels (
        *generator, width, height, [&] (double, double) { return Rgba { roundTrip[0], roundTrip[1], roundTrip[2], 0.8 }; }, "no spread");

    node->hueRandom.setValue (0.2);
    node->saturationRandom.setValue (0.1);
    node->lightnessRandom.setValue (0.15);
    node->alphaRandom.setValue (0.3);
    node->transport.position.setValue (2.25, true);
    // One random sample at a whole pixel and a whole time step n. The last argument of random4
    // differs for each channel, so hue, saturation, lightness and alpha vary independently.
    const auto sample = [&] (float x, float y, float n) {
        // The hue moves by at most 0.1 to either side and wraps, while the other channels are
        // clamped. Saturation moves by up to 0.2, lightness by up to 0.3, and alpha reaches 0.5 to
        // 1.1 before it is cut at 1.
        const double hue = fract (hsl[0] + 0.2 * (random4 (x, y, n, 51.0f) - 0.5));
        const double saturation = juce::jlimit (0.0, 1.0, hsl[1] + 0.1 * (4.0 * random4 (x, y, n, 86.0f) - 2.0));
        const double lightness = juce::jlimit (0.0, 1.0, hsl[2] + 0.15 * (4.0 * random4 (x, y, n, 1664.0f) - 2.0));
        const double alpha = juce::jlimit (0.0, 1.0, 0.8 + 0.3 * (2.0 * random4 (x, y, n, 33.0f) - 1.0));
        const auto rgb = hsl2rgb (hue, saturation, lightness);
        return Rgba { rgb[0], rgb[1], rgb[2], alpha };
    };
    expectPixels (
        *generator, width, height,
        [&] (double tx, double ty) {
            // Truncating tx * width, which is the column plus a half, recovers the whole pixel
            // index. The hash needs that exact float; a fraction left over would give an unrelated
            // colour.
            const auto x = (float) (int) (tx * width), y = (float) (int) (ty * height);
            // Position 2.25 lies between steps 2 and 3, so the result is three quarters of the
            // first sample and one quarter of the second. The mix is done on the final RGBA
            // values, not in HSL.
            const auto a = sample (x, y, 2.0f), b = sample (x, y, 3.0f);
            Rgba mixed;
            for (size_t c = 0; c < 4; ++c)
                mixed[c] = a[c] + (b[c] - a[c]) * 0.25;
            return mixed;
        },
        "transport 2.25");
}

TEST_F (ProceduralGeneratorGLTest, MarbleAndWoodBendTheirWavesByTheNoise)
{
    const int width = 40, height = 30;
    auto* marble = makeGenerator ("MarbleLayerGenerator", width, height);
    ASSERT_NE (marble, nullptr);
    expectPixels (
        *marble, width, height,
        [] (double px, double py) {
            const double n = Noise::compute (px * 0.5, py * 0.1, 0.1);
            // Comes to 2 * |n - 0.5| cut at 1: noise of 0.5 leaves the wave straight, 0.75 gives
            // 0.5 and shifts the phase by 6 radians, and 0 gives the largest shift of 12.
            const double intensity = juce::jlimit (0.0, 1.0, 4.0 * std::abs (n - 0.5) * 0.5);
            return grey (std::sin (6.0 * py + 12.0 * intensity) * 0.5 + 0.5);
        },
        "marble");

    auto* wood = makeGenerator ("WoodLayerGenerator", width, height);
    ASSERT_NE (wood, nullptr);
    auto* node = dynamic_cast<vimor::WoodTexture*> (wood->getHostedShader());
    // The reference below contains 1.5 and 3.0 as plain numbers, so they must change together with
    // these two settings.
    node->noisiness.setValue (1.5);
    node->ringFrequency.setValue (3.0);
    expectPixels (
        *wood, width, height,
        [] (double px, double py) {
            const double n = Noise::compute (px * 0.5, py * 0.1, 1.0) * 1.5;
            // The rings are circles in x and z around the y axis, with z fixed at 1 before the
            // noise moves it. The row py therefore acts only through the noise.
            const double lx = px + n, lz = 1.0 + n;
            // A sawtooth from 0 to 2 that the next line folds into a triangle: 0.6 stays 0.6 and
            // 1.4 becomes 0.6, so the rings have no hard step.
            const double s = 2.0 * fract (std::sqrt (lx * lx + lz * lz) * 3.0 + 3.0 * n);
            return grey (s > 1.0 ? 2.0 - s : s);
        },
        "wood");
}

TEST_F (ProceduralGeneratorGLTest, DotsFollowTheirSignedPowerAndFlattenToTwoLevelsAtSharpnessZero)
{
    const int width = 48, height = 32;
    auto* generator = makeGenerator ("DotsLayerGenerator", width, height);
    ASSERT_NE (generator, nullptr);
    auto* node = dynamic_cast<vimor::DotsTexture*> (generator->getHostedShader());
    node->angle.setValue (0.4);
    const double aspect = (double) width / height;
    // The dot size is read from the node, so the reference follows its default; the angle 0.4 is
    // repeated in the formula instead.
    const double dotWidth = node->dotSize.getWidth(), dotHeight = node->dotSize.getHeight();
    const auto v = [&] (double px, double py) {
        // Centred on the middle and stretched by the aspect of 1.5, so the rotation that follows
        // turns the pattern without skewing it.
        const double qx = (px - 0.5) * aspect, qy = py - 0.5;
        const double cx = qx * std::cos (0.4) - qy * std::sin (0.4), cy = qx * std::sin (0.4) + qy * std::cos (0.4);
        // Two cosines, one along each turned axis, add up to a value from -2 to 2 with one peak
        // per dot.
        return std::cos (2.0 * juce::MathConstants<double>::pi * cx / (dotWidth * aspect)) + std::cos (2.0 * juce::MathConstants<double>::pi * cy / dotHeight);
    };
    // std::pow of a negative base with a fractional exponent is NaN, so the power is taken of the
    // magnitude and the sign put back.
    const auto signedPower = [] (double x, double s) { return x >= 0.0 ? std::pow (x, s) : -std::pow (-x, s); };
    // Sharpness 0.6, the node's default here, gives an exponent of 5 * 0.216 = 1.08. At a peak,
    // where v is 2, the result is about 1.03, which grey cuts to 1.
    const double s = 5.0 * std::pow (0.6, 3.0);
    expectPixels (
        *generator, width, height, [&] (double px, double py) { return grey (0.25 * signedPower (v (px, py), s) + 0.5); }, "sharpness 0.6");

    // Sharpness 0 makes the exponent 0, and any non-zero magnitude to the power 0 is 1. What
    // remains is the sign: 0.5 plus or minus 0.25.
    node->sharpness.setValue (0.0);
    const auto pixels = render (*generator, width, height);
    ASSERT_EQ (pixels.size(), (size_t) (width * height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const double value = v ((x + 0.5) / width, (y + 0.5) / height);
            // Close to zero the sign may differ between single and double precision and would pick
            // the other level, so those pixels are left out.
            if (std::abs (value) > 1e-3)
            {
                EXPECT_NEAR (pixels[(size_t) (y * width + x)][0], value > 0.0 ? 0.75 : 0.25, tolerance) << x << ", " << y;
            }
        }
}

TEST_F (ProceduralGeneratorGLTest, BricksFilterTheirMortarOverThePixelsFootprint)
{
    const int width = 64, height = 48;
    auto* generator = makeGenerator ("BrickLayerGenerator", width, height);
    ASSERT_NE (generator, nullptr);
    auto* node = dynamic_cast<vimor::BrickTexture*> (generator->getHostedShader());
    const double bw = node->brickSize.getWidth(), bh = node->brickSize.getHeight();
    // The brick's share of its cell in each direction, equal to the node's defaults, which this
    // first comparison relies on.
    double rw = 0.9, rh = 0.85;
    const auto reference = [&] (double px, double py) {
        double x = (px + 0.1 * bw) / bw, y = (py + 2.0 * 0.1 * bh) / bh;
        // Every second row moves by half a brick: y = 1.3 gives 0.65 and is shifted, y = 0.3 gives
        // 0.15 and is not.
        if (fract (y * 0.5) > 0.5)
            x += 0.5;
        // The size of one pixel measured in bricks, the width over which the pattern is averaged.
        const double fx = (1.0 / width) / bw, fy = (1.0 / height) / bh;
        // The running integral of a pulse that is 0 over the mortar at the start of a cell and 1
        // over the brick. For t = 2.5 and ratio 0.9 it is 2 * 0.9 + (0.5 - 0.1) = 2.2.
        const auto integral = [] (double t, double ratio) { return std::floor (t) * ratio + std::max (fract (t) - (1.0 - ratio), 0.0); };
        // The difference of two integrals divided by the footprint is the share of it covered by
        // brick. The footprint runs from x to x + fx, and brick is drawn as 0 and mortar as 1.
        const double cx = (integral (x + fx, rw) - integral (x, rw)) / fx, cy = (integral (y + fy, rh) - integral (y, rh)) / fy;
        return grey (1.0 - cx * cy);
    };
    expectPixels (*generator, width, height, reference, "default ratios");

    // Pixels on a mortar edge read a share between brick and mortar.
    const auto pixels = render (*generator, width, height);
    // The comparison above would also hold if hard edges appeared on both sides; this count
    // requires values in between.
    int partial = 0;
    for (const auto& pixel : pixels)
        partial += pixel[0] > 0.01f && pixel[0] < 0.99f ? 1 : 0;
    EXPECT_GT (partial, 20);

    rw = rh = 1.0;
    // With ratios of 1 the mortar has no width, so the whole picture must be brick.
    node->brickRatioWidth.setValue (1.0);
    node->brickRatioHeight.setValue (1.0);
    expectPixels (
        *generator, width, height, [] (double, double) { return grey (0.0); }, "ratios 1");
}

TEST_F (ProceduralGeneratorGLTest, ACheckerBoardOfHalfCellsShowsEvenAtTheOriginAndMixesOnItsEdges)
{
    // 5 × 5 pixels over 2 × 2 cells: the middle column and row straddle the cell edges.
    const int side = 5;
    auto* generator = makeGenerator ("CheckerBoardLayerGenerator", side, side);
    ASSERT_NE (generator, nullptr);
    auto* node = dynamic_cast<vimor::CheckerBoardTexture*> (generator->getHostedShader());
    node->size.setSize (0.5, 0.5);
    node->oddColor.setRGBA (0.0, 0.2, 0.0, 1.0);
    node->evenColor.setRGBA (1.0, 0.6, 0.5, 1.0);
    const auto pixels = render (*generator, side, side);
    ASSERT_EQ (pixels.size(), (size_t) (side * side));
    // Compares one pixel in all four components; y counts from the top, as render returns its
    // rows.
    const auto expectColour = [&] (int x, int y, Rgba expected) {
        for (size_t c = 0; c < 4; ++c)
            EXPECT_NEAR (pixels[(size_t) (y * side + x)][c], expected[c], tolerance) << x << ", " << y << " component " << c;
    };
    // Pixels 0 and 4 have centres at 0.1 and 0.9 and lie whole inside a cell. The cell at the
    // origin is even, as is the one diagonally opposite.
    expectColour (0, 0, { 1.0, 0.6, 0.5, 1.0 });
    expectColour (4, 0, { 0.0, 0.2, 0.0, 1.0 });
    expectColour (0, 4, { 0.0, 0.2, 0.0, 1.0 });
    expectColour (4, 4, { 1.0, 0.6, 0.5, 1.0 });
    // Column 2 spans 0.4 to 0.6 and is split in half by the edge at 0.5, giving the average (0.5,
    // 0.4, 0.25). Pixel (2, 2) touches four cells, two of each kind, and averages to the same.
    expectColour (2, 0, { 0.5, 0.4, 0.25, 1.0 });
    expectColour (2, 2, { 0.5, 0.4, 0.25, 1.0 });
}

TEST_F (ProceduralGeneratorGLTest, MandelbrotCountsEscapesAsTheDoublePrecisionIteration)
{
    const int width = 64, height = 48;
    auto* generator = makeGenerator ("MandelbrotFractalsLayerGenerator", width, height);
    ASSERT_NE (generator, nullptr);
    // Must equal the node's default, because the first comparison is drawn without setting it.
    const int iterations = 45;
    // Counts the steps until the squared radius reaches 4, or returns -1 if that does not happen.
    // z starts at c, and r2 starts at 0 so that even a far point takes one step: c = (2, 0) goes
    // to 6 and returns 1. Up to limit + 1 steps are taken.
    const auto count = [&] (double cx, double cy, int limit) {
        double x = cx, y = cy, r2 = 0.0;
        int i = 0;
        while (i <= limit && r2 < 4.0)
        {
            const double nx = x * x - y * y + cx, ny = 2.0 * x * y + cy;
            x = nx;
            y = ny;
            r2 = x * x + y * y;
            ++i;
        }
        return r2 < 4.0 ? -1 : i;
    };
    // Maps texture coordinates to the complex plane: the middle of the picture is at (-0.45, 0),
    // and x runs from about -2.12 to 1.22.
    const auto toPlane = [] (double px, double py) { return std::make_pair ((px - 0.5) / 0.3 + 0.5 - 0.95, (py - 0.5) / 0.45 + 0.5 - 0.5); };
    const auto value = [&] (double px, double py, int limit) {
        const auto [cx, cy] = toPlane (px, py);
        const int i = count (cx, cy, limit);
        // Points that stay inside are white. An escape on the very last step gives 46 / 45, which
        // grey cuts to 1 as well.
        return i < 0 ? 1.0 : (double) i / limit;
    };
    // Tells whether the count stays the same when the point moves by 1e-4 in each direction. Near
    // the boundary a rounding difference in the shader may change the count, so pixels that fail
    // this are not compared.
    const auto stable = [&] (double px, double py, int limit) {
        const auto [cx, cy] = toPlane (px, py);
        const int i = count (cx, cy, limit);
        for (const double ex : { -1e-4, 0.0, 1e-4 })
            for (const double ey : { -1e-4, 0.0, 1e-4 })
                if (count (cx + ex, cy + ey, limit) != i)
                    return false;
        return true;
    };
    int compared = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            compared += stable ((x + 0.5) / width, (y + 0.5) / height, iterations) ? 1 : 0;
    // Guards the skip rule: if it rejected most pixels, the comparison below would pass while
    // checking little.
    EXPECT_GT (compared, width * height / 2);
    expectPixels (
        *generator, width, height, [&] (double px, double py) { return grey (value (px, py, iterations)); }, "45 iterations",
        [&] (double px, double py) { return ! stable (px, py, iterations); });

    // With a limit of 1 a point either stays inside or escapes after one or two steps, and the
    // three cases come to 1 or are cut to 1. No pixel depends on precision, so none is skipped.
    static_cast<qel::StrictlyPositiveInteger*> (generator->findVariable ("iterations"))->setValue (1);
    expectPixels (
        *generator, width, height, [] (double, double) { return grey (1.0); }, "1 iteration");
}

TEST_F (ProceduralGeneratorGLTest, MonjoriIsOpaqueAndTheSameAtTheSameTime)
{
    const int width = 64, height = 36;
    auto* generator = makeGenerator ("MonjoriLayerGenerator", width, height);
    ASSERT_NE (generator, nullptr);
    const auto first = render (*generator, width, height);
    const auto second = render (*generator, width, height);
    ASSERT_EQ (first.size(), (size_t) (width * height));
    ASSERT_EQ (second.size(), first.size());
    // Compares the bytes, which is stricter than a tolerance: two drawings without a change in
    // between must agree to the last bit.
    EXPECT_EQ (std::memcmp (first.data(), second.data(), first.size() * sizeof (first[0])), 0);
    int lit = 0;
    for (const auto& pixel : first)
    {
        EXPECT_EQ (pixel[3], 1.0f);
        lit += pixel[0] != 0.0f || pixel[1] != 0.0f || pixel[2] != 0.0f ? 1 : 0;
    }
    // A uniformly black picture would be opaque and repeatable too, so more than half of the
    // pixels must show some colour.
    EXPECT_GT (lit, width * height / 2);
}

/** The N-point colour at uv on a width × height layer, in double precision, from the unshifted weights. */
Rgba nPointColour (vimor::MultiPointGradientLayerGenerator& generator, int width, int height, double u, double v)
{
    auto* node = dynamic_cast<vimor::MultiPointGradientTexture*> (generator.getHostedShader());
    // Scales distances so that the longer side counts as 1. On 65 × 33, x is kept and y is
    // multiplied by 0.508; on a tall layer x is the one reduced.
    const double a = (double) width / height, sx = a < 1.0 ? a : 1.0, sy = a < 1.0 ? 1.0 : 1.0 / a;
    const double sharpness = node->sharpness.getValue();
    const bool discriminate = node->interpolator.getValue() == 1;
    // Value 1 weighs by an inverse power of the distance, otherwise by a bell curve. The floor of
    // 1e-9 avoids dividing by zero on a point; at sharpness 20 it gives 1e180, which a double
    // still holds.
    const auto weight = [&] (double l) { return discriminate ? 1.0 / std::pow (std::max (1e-9, l), sharpness) : std::exp (-l * l * sharpness * sharpness); };
    Rgba sum { 0, 0, 0, 0 };
    double z = 0.0;
    // Colours are summed multiplied by their alpha, so a transparent point lowers the opacity
    // without tinting its neighbours. z collects the plain weights for the alpha average.
    const auto add = [&] (double c, const qel::ColorWithAlpha& colour) {
        sum[0] += c * colour.getRed() * colour.getAlpha();
        sum[1] += c * colour.getGreen() * colour.getAlpha();
        sum[2] += c * colour.getBlue() * colour.getAlpha();
        sum[3] += c * colour.getAlpha();
        z += c;
    };
    for (int i = 0; i < generator.points.size(); ++i)
    {
        const auto p = generator.points.get (i)->position.getVector();
        add (weight (std::hypot ((u - p.x) * sx, (v - p.y) * sy)), generator.points.get (i)->color);
    }
    if (generator.border.isEnabled())
    {
        // Distances to the nearest vertical and horizontal edge, joined as bu * bv / hypot, which
        // goes to 0 when either does. Pixel centres lie inside the layer, so both are positive and
        // the root is not zero.
        const double bu = std::min (u, 1.0 - u) * sx, bv = std::min (v, 1.0 - v) * sy;
        // Dividing by the strength shortens the distance, so a stronger border reaches further in.
        add (weight (bu * bv / std::sqrt (bu * bu + bv * bv) / generator.border->strength.getValue()), generator.border->color);
    }
    // Dividing by the summed alpha undoes the multiplication in add. The function needs at least
    // one point or border of non-zero alpha and weight, or this divides by zero.
    return { sum[0] / sum[3], sum[1] / sum[3], sum[2] / sum[3], sum[3] / z };
}

// Adds a point at a position given as fractions of the layer. It does not refresh the shader: the
// tests call refillPoints after the last point and before drawing.
vimor::MultiPointGradientPoint* addPoint (vimor::MultiPointGradientLayerGenerator& generator, float x, float y, double r, double g, double b, double alpha)
{
    auto* point = static_cast<vimor::MultiPointGradientPoint*> (qel::findClassByName ("MultiPointGradientPoint")->createObject (nullptr));
    point->position.setVector ({ x, y });
    point->color.setRGBA (r, g, b, alpha);
    generator.points.append (point, true);
    return point;
}

TEST_F (ProceduralGeneratorGLTest, NPointGradientWeighsItsPointsByDistance)
{
    // The default: black and white a quarter in from each side; the middle is mid grey.
    auto* generator = dynamic_cast<vimor::MultiPointGradientLayerGenerator*> (makeGenerator ("MultiPointGradientLayerGenerator", 65, 33));
    ASSERT_NE (generator, nullptr);
    generator->refillPoints();
    generator->refillBorder();
    EXPECT_EQ (generator->getDefaultLabel(), "2-Points Gradient");
    expectPixels (
        *generator, 65, 33, [&] (double u, double v) { return nPointColour (*generator, 65, 33, u, v); }, "default");
    const auto pixels = render (*generator, 65, 33);
    ASSERT_EQ (pixels.size(), (size_t) (65 * 33));
    // The odd size puts the centre of pixel (32, 16) exactly at (0.5, 0.5), equally far from both
    // points, so black and white weigh the same.
    EXPECT_NEAR (pixels[(size_t) (16 * 65 + 32)][0], 0.5, tolerance);
    EXPECT_NEAR (pixels[(size_t) (16 * 65 + 32)][3], 1.0, tolerance);

    // Blend at sharpness 5: a pixel 0.2 away from a point weighs exp (-1) against one on it.
    auto* pair = dynamic_cast<vimor::MultiPointGradientLayerGenerator*> (makeGenerator ("MultiPointGradientLayerGenerator", 5, 5));
    // Removes the default points, so that only the two added here contribute to the sums.
    pair->points.clear (true);
    addPoint (*pair, 0.5f, 0.5f, 1.0, 1.0, 1.0, 1.0);
    addPoint (*pair, 0.7f, 0.5f, 0.0, 0.0, 0.0, 1.0);
    pair->refillPoints();
    const auto five = render (*pair, 5, 5);
    ASSERT_EQ (five.size(), (size_t) 25);
    // Pixels 2 and 3 of 5 have their centres at 0.5 and 0.7, right on the points. The white share
    // is 1 / 1.368 = 0.731 on the white point and 0.269 on the black one.
    EXPECT_NEAR (five[(size_t) (2 * 5 + 2)][0], 1.0 / (1.0 + std::exp (-1.0)), tolerance);
    EXPECT_NEAR (five[(size_t) (2 * 5 + 3)][0], std::exp (-1.0) / (1.0 + std::exp (-1.0)), tolerance);

    // Discriminate at sharpness 20 with a transparent point: finite everywhere, a point's own colour on it.
    auto* sharp = dynamic_cast<vimor::MultiPointGradientLayerGenerator*> (makeGenerator ("MultiPointGradientLayerGenerator", 64, 32));
    // The exact centre of pixel (10, 8), so its distance is zero, where the inverse power would be
    // infinite without a limit.
    addPoint (*sharp, 10.5f / 64.0f, 8.5f / 32.0f, 0.2, 0.4, 0.8, 1.0);
    addPoint (*sharp, 0.5f, 0.9f, 1.0, 0.0, 0.0, 0.0);
    static_cast<qel::PositiveReal*> (sharp->findVariable ("sharpness"))->setValue (20.0);
    static_cast<vimor::MultiPointGradientInterpolator*> (sharp->findVariable ("interpolator"))->setValue (1);
    sharp->refillPoints();
    const auto voronoi = render (*sharp, 64, 32);
    ASSERT_EQ (voronoi.size(), (size_t) (64 * 32));
    // Counts infinities as well as NaN, in every component.
    int nans = 0;
    for (const auto& pixel : voronoi)
        for (float c : pixel)
            nans += std::isfinite (c) ? 0 : 1;
    EXPECT_EQ (nans, 0);
    const auto& on = voronoi[(size_t) (8 * 64 + 10)];
    EXPECT_NEAR (on[0], 0.2, tolerance);
    EXPECT_NEAR (on[1], 0.4, tolerance);
    EXPECT_NEAR (on[2], 0.8, tolerance);
    EXPECT_NEAR (on[3], 1.0, tolerance);

    // The border at strength 1 takes an edge pixel's colour.
    auto* bordered = dynamic_cast<vimor::MultiPointGradientLayerGenerator*> (makeGenerator ("MultiPointGradientLayerGenerator", 48, 48));
    // The border is enabled before its colour is reached through the pointer, and both refills run
    // before the drawing.
    bordered->border.enabled.setValue (true, true);
    bordered->border->color.setRGBA (0.0, 0.0, 1.0, 1.0);
    bordered->refillPoints();
    bordered->refillBorder();
    expectPixels (
        *bordered, 48, 48, [&] (double u, double v) { return nPointColour (*bordered, 48, 48, u, v); }, "border");
    const auto edged = render (*bordered, 48, 48);
    // Pixel 0 is the top left corner, close to two edges. Its border weight is just below 1 and
    // the points still add a trace, hence the wider tolerance of 1e-3.
    EXPECT_NEAR (edged[0][2], 1.0, 1e-3);
    EXPECT_NEAR (edged[0][0], 0.0, 1e-3);
}
} // namespace proceduralGeneratorGLTest
