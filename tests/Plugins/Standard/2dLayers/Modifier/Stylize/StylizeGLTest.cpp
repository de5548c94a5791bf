// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The convolution modifiers drawn on Mesa into RGBA32F targets and read back, against CPU
// references that apply their kernels to the same analytic picture.
#include "../ModifierGLTestSupport.h"

#include "Libraries/Graphics/Buffer/OwnedColor2dBuffer.h"
#include "Plugins/Standard/2dLayers/Generator/OwnedImageLayerGenerator.h"
#include "Plugins/Standard/2dLayers/Modifier/Stylize/ConvolutionModifiers.h"
#include "Plugins/Standard/2dLayers/Modifier/Stylize/PixelateModifiers.h"
#include "Plugins/Standard/2dLayers/Modifier/Stylize/SeparationModifiers.h"
#include "Plugins/Standard/2dLayers/Modifier/Stylize/TilesModifiers.h"

#include <cmath>
#include <fstream>

namespace stylizeGLTest
{
using namespace modifierTestSupport;

// Side of the square target in pixels. One pixel is 1/32 = 0.03125 and pixel centres lie at (i +
// 0.5) / 32, so the blue edge at u = 0.4 falls between the centres 0.390625 and 0.421875 and no
// pixel sits on it.
constexpr int size = 32;

/** Smooth waves in red, green and alpha and a hard vertical edge in blue at u = 0.4. */
class TestStylizePattern : public vimor::Texture
{
    QEL_OBJECT (TestStylizePattern, vimor::Texture)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // The position is the third column of the matrix divided by its z. The formula must stay
        // equal to at() below, which supplies the expected values.
        declareText (c, "shaderSourceCode",
                     "#include \"Texture.kglsl\"\n"
                     "struct TestStylizePattern : Texture\n"
                     "{\n"
                     "    vec4 compute (mat3 c)\n"
                     "    {\n"
                     "        vec2 p = c[2].xy / c[2].z;\n"
                     "        return vec4 (0.5 + 0.5 * sin (7.0 * p.x + 3.0 * p.y), 0.5 + 0.5 * cos (5.0 * p.x - 4.0 * p.y), p.x > 0.4 ? 0.9 : 0.1,\n"
                     "                     0.6 + 0.4 * sin (3.0 * p.x + 5.0 * p.y));\n"
                     "    }\n"
                     "};\n");
    }
    TestStylizePattern() : Texture (staticMetaClass) {}
    // The shader's formula in double precision. Red, green and blue stay within [0, 1] and alpha
    // within [0.2, 1], so clamping changes nothing in an unfiltered pixel.
    static Rgba at (double u, double v)
    {
        return { 0.5 + 0.5 * std::sin (7.0 * u + 3.0 * v), 0.5 + 0.5 * std::cos (5.0 * u - 4.0 * v), u > 0.4 ? 0.9 : 0.1, 0.6 + 0.4 * std::sin (3.0 * u + 5.0 * v) };
    }
};

/** Smooth waves in every channel, for reads between pixel centres. */
class TestWavePattern : public vimor::Texture
{
    QEL_OBJECT (TestWavePattern, vimor::Texture)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        declareText (c, "shaderSourceCode",
                     "#include \"Texture.kglsl\"\n"
                     "struct TestWavePattern : Texture\n"
                     "{\n"
                     "    vec4 compute (mat3 c)\n"
                     "    {\n"
                     "        vec2 p = c[2].xy / c[2].z;\n"
                     "        return vec4 (0.5 + 0.5 * sin (7.0 * p.x + 3.0 * p.y), 0.5 + 0.5 * cos (5.0 * p.x - 4.0 * p.y), 0.5 + 0.5 * sin (4.0 * p.x - 6.0 * p.y),\n"
                     "                     0.6 + 0.4 * sin (3.0 * p.x + 5.0 * p.y));\n"
                     "    }\n"
                     "};\n");
    }
    TestWavePattern() : Texture (staticMetaClass) {}
    // CPU twin of the shader text above; change both together. Blue is a wave here instead of a
    // step, so a tiny error in a shifted position makes a tiny error in the colour.
    static Rgba at (double u, double v)
    {
        return { 0.5 + 0.5 * std::sin (7.0 * u + 3.0 * v), 0.5 + 0.5 * std::cos (5.0 * u - 4.0 * v), 0.5 + 0.5 * std::sin (4.0 * u - 6.0 * v),
                 0.6 + 0.4 * std::sin (3.0 * u + 5.0 * v) };
    }
    /** Transparent black outside the unit square, as the transparent wrap mode answers. */
    static Rgba wrapped (double u, double v) { return u < 0.0 || u > 1.0 || v < 0.0 || v > 1.0 ? Rgba {} : at (u, v); }
};

/** A generator showing the texture it is given. */
class TestPatternGenerator : public vimor::LayerGenerator
{
    QEL_OBJECT (TestPatternGenerator, vimor::LayerGenerator)

public:
    TestPatternGenerator() = default;
    vimor::Texture* getRawTexture() override { return texture; }
    glm::vec2 getSize() const override { return { 8.0f, 8.0f }; }
    glm::vec2 getResolution() const override { return { 8.0f, 8.0f }; }
    // A plain pointer that is not owned: the tiles test points it at a texture on its own stack.
    // It is null until set, and getRawTexture() then returns null.
    vimor::Texture* texture = nullptr;
};

// Registers the test classes under their names and parent class names, which lets the tiles test
// create its generator through findClassByName().
class StylizeGLClasses : public qel::Library
{
public:
    StylizeGLClasses()
    {
        qel::declareClass<TestStylizePattern> (*this, "TestStylizePattern", "Texture");
        qel::declareClass<TestWavePattern> (*this, "TestWavePattern", "Texture");
        qel::declareClass<TestPatternGenerator> (*this, "TestPatternGenerator", "LayerGenerator");
    }
    ~StylizeGLClasses() override
    {
        for (auto* cls : getClasses())
            removeClass (cls);
    }
    // SetUpTestSuite() looks the library up by this exact name to avoid adding it twice.
    juce::String getName() const override { return "StylizeGLClasses"; }
};

//==============================================================================
// CPU references, from the kernels as the modifiers document them.
Rgba add (Rgba a, const Rgba& b, double k = 1.0)
{
    for (size_t i = 0; i < 4; ++i)
        a[i] += k * b[i];
    return a;
}

// Linear blend of the four channels: t = 0 gives a and t = 1 gives b. It stands for a modifier's
// intensity as well as for the level and colouring mixes; t is not clamped.
Rgba mixed (const Rgba& a, const Rgba& b, double t)
{
    Rgba r {};
    for (size_t i = 0; i < 4; ++i)
        r[i] = a[i] + (b[i] - a[i]) * t;
    return r;
}

/** The pattern at (u, v) moved by (dx, dy) pixels. */
Rgba neighbour (double u, double v, int dx, int dy)
{
    // Evaluates the formula even outside the unit square, whatever a texture read does there.
    // Kernel comparisons therefore leave out the outermost pixels.
    return TestStylizePattern::at (u + dx / (double) size, v + dy / (double) size);
}

/** The sum of weight[dy + 1][dx + 1] × the neighbour at (dx, dy). */
Rgba convolve (double u, double v, const double (&weight)[3][3])
{
    // Rows of the kernel run along v and columns along u, without flipping: weight[0][1]
    // multiplies the neighbour at (0, -1). An asymmetric kernel must be written in that
    // orientation.
    Rgba sum {};
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            sum = add (sum, neighbour (u, v, dx, dy), weight[dy + 1][dx + 1]);
    return sum;
}

Rgba sharpen (double u, double v, bool more)
{
    const double four[3][3] = { { 0, -1, 0 }, { -1, 5, -1 }, { 0, -1, 0 } };
    const double eight[3][3] = { { -1, -1, -1 }, { -1, 9, -1 }, { -1, -1, -1 } };
    auto s = convolve (u, v, more ? eight : four);
    // The clamp covers alpha too, since alpha goes through the same kernel as the colours.
    for (auto& c : s)
        c = std::clamp (c, 0.0, 1.0);
    return s;
}

// Adds a kernel whose weights sum to 0 to mid grey and the pixel's own alpha, so a flat area
// becomes (0.5, 0.5, 0.5, a). Nothing is clamped: in edge detection the bright side of the blue
// edge gives 0.5 + 2.8 - 3.6 = -0.3, which needs a target that holds negative values.
Rgba emboss (double u, double v, bool edgeDetection)
{
    const auto c = neighbour (u, v, 0, 0);
    Rgba e { 0.5, 0.5, 0.5, c[3] };
    // The relief kernel has 2 at the neighbour (-1, -1), -1 at the centre and -1 at (1, 1), so it
    // responds to change along that diagonal.
    if (! edgeDetection)
        return add (add (add (e, neighbour (u, v, -1, -1), 2.0), c, -1.0), neighbour (u, v, 1, 1), -1.0);
    // The first pair is spelt out so that the list's element type can be deduced; the bare braces
    // after it take that type.
    for (const auto& [dx, dy] : { std::pair { 0, -1 }, { -1, 0 }, { 1, 0 }, { 0, 1 } })
        e = add (e, neighbour (u, v, dx, dy));
    return add (e, c, -4.0);
}

// Clamped because gradients exceed 1 easily, unlike picture colours. Alpha plays no part.
double luminanceOf (const Rgba& c)
{
    return std::clamp (0.2126 * c[0] + 0.7152 * c[1] + 0.0724 * c[2], 0.0, 1.0);
}

/** The luminance of the gradient's magnitude: (1, 2, 1) across, below minus above and right minus left. */
double sobelLuminance (double u, double v)
{
    const double vertical[3][3] = { { -1, -2, -1 }, { 0, 0, 0 }, { 1, 2, 1 } };
    const double horizontal[3][3] = { { -1, 0, 1 }, { -2, 0, 2 }, { -1, 0, 1 } };
    const auto gy = convolve (u, v, vertical), gx = convolve (u, v, horizontal);
    // The magnitude is taken per channel and weighted into a luminance afterwards; alpha stays 0.
    // Where the blue edge is crossed, gx is (1 + 2 + 1) × 0.8 = 3.2 and gy is 0, which adds 0.0724
    // × 3.2 = 0.23 to the luminance: below the test's threshold of 0.3 unless red and green add to
    // it.
    Rgba g {};
    for (size_t i = 0; i < 3; ++i)
        g[i] = std::sqrt (gx[i] * gx[i] + gy[i] * gy[i]);
    return luminanceOf (g);
}

/** hsl2rgb at full saturation and half lightness, hue in turns, scaled to unit length. */
std::array<double, 3> tint (double hue)
{
    // One channel over the hue circle: it rises to 1 at a sixth, stays there until a half, falls
    // to 0 at two thirds and remains 0. The three channels read it a third of a turn apart.
    const auto channel = [] (double h) {
        // Brings the hue into [0, 1), negative ones too: -1/3 becomes 2/3.
        h -= std::floor (h);
        if (6.0 * h < 1.0)
            return 6.0 * h;
        if (2.0 * h < 1.0)
            return 1.0;
        if (3.0 * h < 2.0)
            return (2.0 / 3.0 - h) * 6.0;
        return 0.0;
    };
    std::array<double, 3> t { channel (hue + 1.0 / 3.0), channel (hue), channel (hue - 1.0 / 3.0) };
    // The length cannot be 0: the stretch where a channel is 1 is a third of the circle wide, so
    // one of the three channels is at 1 for whatever hue. Hue 0 gives (1, 0, 0); hue 1/6 gives (1,
    // 1, 0), scaled to about (0.707, 0.707, 0).
    const double length = std::sqrt (t[0] * t[0] + t[1] * t[1] + t[2] * t[2]);
    for (auto& c : t)
        c /= length;
    return t;
}

// Settings of one RGB separation, with arrays ordered red, green, blue. Radii are in pixels of the
// target and angles in radians. The scale is a zoom step per channel: -0.005 gives zooms of 1,
// 0.995 and 0.99.
struct Separation
{
    double sourceLevel = 0.0, hue = 0.0, scale = -0.005;
    std::array<double, 3> radius { 5.0, 5.0, 5.0 }, angle { 0.0, 2.0 * M_PI / 3.0, 4.0 * M_PI / 3.0 };
    bool normalized = false, conserveAlpha = false;
};

// Reads the picture once per channel at a moved and zoomed position, colours the three reads with
// tints a third of a turn apart, and adds them up. With the defaults the red read lies 5 / 32 =
// 0.15625 to the right of the pixel.
Rgba separate (double u, double v, const Separation& s)
{
    Rgba samples[3];
    for (size_t c = 0; c < 3; ++c)
    {
        const double zoom = 1.0 + (double) c * s.scale;
        double x = u + s.radius[c] / size * std::cos (s.angle[c]), y = v + s.radius[c] / size * std::sin (s.angle[c]);
        // The zoom works about the picture's centre and after the shift, so the shift is zoomed
        // along with the position. Swapping the two steps would read elsewhere whenever the scale
        // is not 0.
        x = (2.0 * x - 1.0) * zoom * 0.5 + 0.5;
        y = (2.0 * y - 1.0) * zoom * 0.5 + 0.5;
        // A read outside the picture gives transparent black and so lowers the colour sum and the
        // alpha.
        samples[c] = TestWavePattern::wrapped (x, y);
    }
    Rgba r {};
    for (size_t c = 0; c < 3; ++c)
    {
        // The sample's whole colour is multiplied by the tint. At hue 0 the tints are pure red,
        // green and blue, so each sample contributes just its own channel; other hues mix channels
        // across samples.
        const auto t = tint (s.hue + (double) c / 3.0);
        for (size_t i = 0; i < 3; ++i)
            r[i] += samples[c][i] * t[i];
    }
    // Taken before the loop below, which overwrites r while it still needs the original length.
    const double length = std::sqrt (r[0] * r[0] + r[1] * r[1] + r[2] * r[2]);
    // Normalising gives a unit vector, with black kept black instead of dividing by 0. Otherwise
    // the colour is dimmed where the tints cover two channels: hue 1/6 gives sin (π / 2) = 1 and a
    // factor of 0.75, while hues 0 and 1/3 give a factor of 1.
    for (size_t i = 0; i < 3; ++i)
        r[i] = s.normalized ? (length > 0.0 ? r[i] / length : 0.0) : r[i] * (1.0 - std::abs (std::sin (s.hue * M_PI * 3.0)) * 0.25);
    r[3] = s.conserveAlpha ? std::max ({ samples[0][3], samples[1][3], samples[2][3] }) : (samples[0][3] + samples[1][3] + samples[2][3]) / 3.0;
    // Blends towards the unmoved picture, alpha included; a source level of 1 returns it
    // unchanged.
    return mixed (r, TestWavePattern::wrapped (u, v), s.sourceLevel);
}

// Averages 3 × iteration reads along the line through the pixel and the centre (cx, cy), with
// channel weights that change along the way. A positive distortion moves the reads towards the
// centre, a negative one away from it.
Rgba aberration (double u, double v, int iteration, double distortion, double red, double blue, double cx = 0.5, double cy = 0.5)
{
    const int n = 3 * iteration;
    const double k = -distortion * 0.1, dx = u - cx, dy = v - cy;
    Rgba weights {}, colours {};
    for (int i = 0; i < n; ++i)
    {
        // t runs from 0 up to but not including 1. One iteration gives t = 0, 1/3, 2/3 and so w =
        // 0, 2/3, 2/3; lo is 1 in the first half of the path and 0 in the second.
        const double t = (double) i / n, lo = t <= 0.5 ? 1.0 : 0.0, w = 1.0 - std::abs (2.0 * t - 1.0);
        // With red = 1 and blue = 0 the red weight lives in the first half, the blue one in the
        // second, and green peaks in the middle: for three samples red is 1, 1/3, 0, green 0, 2/3,
        // 2/3 and blue 0, 0, 1/3. Alpha weighs the samples equally.
        const Rgba weight { std::abs (1.0 - red + lo) * (1.0 - w), w, std::abs (blue - (1.0 - lo)) * (1.0 - w), 1.0 };
        // The offset grows with the cube of the distance from the centre, since the squared
        // distance multiplies dx and dy. At distortion -40, k is 4 and the corner pixels' later
        // reads leave the picture.
        const double amount = (dx * dx + dy * dy) * k * t;
        const auto sample = TestWavePattern::wrapped (u + dx * amount, v + dy * amount);
        for (size_t c = 0; c < 4; ++c)
        {
            weights[c] += weight[c];
            colours[c] += weight[c] * sample[c];
        }
    }
    // Dividing by the summed weights keeps a flat colour unchanged inside the picture. Reads
    // outside count with their full weight, so they darken the result.
    for (size_t c = 0; c < 4; ++c)
        colours[c] /= weights[c];
    return colours;
}

// Settings of one tiling. The pairs are the values at luminance 0 and at luminance 1, with angles
// in radians. uniform takes one luminance for the whole cell, and overlap lets the eight
// surrounding copies reach into a cell.
struct Tiling
{
    double scaleMin = 1.0, scaleMax = 1.0, angleMin = 0.0, angleMax = 0.0, opacityMin = 1.0, opacityMax = 1.0, colorizeMin = 1.0, colorizeMax = 1.0;
    bool uniform = true, overlap = false;
};

/** The pattern of the tiles test: TestGradientTexture inside the unit square, transparent outside. */
Rgba tilePattern (double u, double v)
{
    return u < 0.0 || u > 1.0 || v < 0.0 || v > 1.0 ? Rgba {} : TestGradientTexture::at (u, v);
}

// What the copy belonging to the cell with index (cx, cy) shows at the point (px, py), which may
// lie outside that cell when copies overlap.
Rgba tileCopy (double px, double py, double cx, double cy, double cell, const Tiling& t)
{
    // The cell's colour is read at its centre: index 1 with cells of 0.25 reads at 0.375. It uses
    // at() and not wrapped(), so neighbours beyond the picture's edge still get a level from the
    // continued waves.
    const auto level = t.uniform ? TestWavePattern::at ((cx + 0.5) * cell, (cy + 0.5) * cell) : TestWavePattern::at (px, py);
    const double l = luminanceOf (level);
    const auto mixOf = [l] (double a, double b) { return a + (b - a) * l; };
    const double scale = mixOf (t.scaleMin, t.scaleMax), angle = mixOf (t.angleMin, t.angleMax);
    // Offset from the cell's centre in units of a cell, from -0.5 to 0.5 inside it. For px = 0.3,
    // cell 0.25 and index 1 this is 0.05 / 0.25 - 0.5 = -0.3.
    const double dx = (px - cx * cell) / cell - 0.5, dy = (py - cy * cell) / cell - 0.5;
    // mul (rotm (a), d) is d * rotm (a) in GLSL: dot products with the columns (cos, -sin) and (sin, cos).
    const double rx = std::cos (angle) * dx - std::sin (angle) * dy, ry = std::sin (angle) * dx + std::cos (angle) * dy;
    // Dividing by the scale makes larger values enlarge the copy. At 0.6 it covers 0.3 of a cell
    // either side of the centre and leaves a transparent rim; at 1.6 it covers 0.8 and reaches
    // into the neighbours.
    auto copy = tilePattern (rx / scale + 0.5, ry / scale + 0.5);
    // The opacity is applied before the tinting, so both colours blended below carry it. The
    // tinted one has its alpha multiplied by the picture's alpha as well.
    copy[3] *= mixOf (t.opacityMin, t.opacityMax);
    Rgba tinted {};
    for (size_t i = 0; i < 4; ++i)
        tinted[i] = copy[i] * level[i];
    return mixed (copy, tinted, mixOf (t.colorizeMin, t.colorizeMax));
}

// Finds the cell under the pixel, collects the copies that may cover it and returns a straight
// colour. Positions are never negative here, so trunc gives the cell's index: u = 0.3 with cells
// of 0.25 is in cell 1.
Rgba tiles (double u, double v, double cell, const Tiling& t)
{
    const double cx = std::trunc (u / cell), cy = std::trunc (v / cell);
    Rgba sum {};
    // Colours are summed weighted by alpha and not dimmed by later copies; only the alpha is
    // composited. Two copies of alpha 0.7 give an alpha of 0.7 × 0.3 + 0.7 = 0.91 over a colour
    // weight of 1.4. Neither sum depends on the order of the copies, rounding aside.
    const auto accumulate = [&sum] (const Rgba& c) {
        for (size_t i = 0; i < 3; ++i)
            sum[i] += c[i] * c[3];
        sum[3] = sum[3] * (1.0 - c[3]) + c[3];
    };
    // One ring of neighbours is enough for the enlargement tested: at scale 1.6 a copy ends 0.8 of
    // a cell from its centre, even when turned it stays within 1.5 cells.
    if (t.overlap)
        for (int j = -1; j <= 1; ++j)
            for (int i = -1; i <= 1; ++i)
                if (i != 0 || j != 0)
                    accumulate (tileCopy (u, v, cx + i, cy + j, cell, t));
    accumulate (tileCopy (u, v, cx, cy, cell, t));
    // Where no copy covers the pixel there is nothing to divide by, and the result is transparent
    // black.
    if (sum[3] <= 0.0)
        return {};
    return { sum[0] / sum[3], sum[1] / sum[3], sum[2] / sum[3], sum[3] };
}

/** Straight colours composited: source over target, as the normal technique does. */
Rgba normalOver (const Rgba& target, const Rgba& source)
{
    if (target[3] == 0.0)
        return source;
    // Needed because the formula below adds the source's colour without weighting it by alpha: a
    // non-edge pixel with alpha 0 still carries the edge colour and would tint the target.
    if (source[3] == 0.0)
        return target;
    Rgba r {};
    for (size_t i = 0; i < 3; ++i)
        r[i] = source[i] + target[i] * (1.0 - source[3]);
    // Coverage of the two layers together: 0.8 over 0.3 gives 0.8 + 0.3 - 0.24 = 0.86.
    r[3] = source[3] + target[3] - source[3] * target[3];
    return r;
}

//==============================================================================
class StylizeGLTest : public ModifierGLTest
{
protected:
    static void SetUpTestSuite()
    {
        ModifierGLTest::SetUpTestSuite();
        // This runs again for the fixture derived from this one, so the library is added just the
        // first time.
        if (qel::getTopLevelLibrary().findChildLibrary ("StylizeGLClasses") == nullptr)
            qel::getTopLevelLibrary().addChildLibrary (new StylizeGLClasses());
    }

    /** The modifier's node over the pattern, with its step set to one pixel of the target. */
    template <class Modifier, class Shader>
    Shader* modified (Modifier& modifier, vimor::Texture& input)
    {
        // Tests keep the returned pointer across later modify() calls and expect those calls to
        // update this same node. A null or a node of another class is reported here; callers must
        // still check before using it.
        auto* node = dynamic_cast<Shader*> (modifier.modify ({ &input, nullptr, nullptr }));
        EXPECT_NE (node, nullptr);
        if (node != nullptr)
            setStep (node->size, 1.0 / size);
        return node;
    }

    // Sets the distance between kernel reads in both directions. A value of 0 makes the neighbours
    // coincide with the pixel itself.
    static void setStep (vimor::Canvas2dSize& step, double value)
    {
        step.linked.setValue (false);
        step.getWidthValue()->setValue (value);
        step.getHeightValue()->setValue (value);
    }

    /** Interior pixels only: the kernels read one pixel beyond the edges. */
    static bool border (double u, double v)
    {
        // The outermost centres lie at 0.5 / 32, inside the excluded margin, and the next ones at
        // 1.5 / 32 are kept. This leaves 30 × 30 pixels to compare.
        return u < 1.0 / size || u > 1.0 - 1.0 / size || v < 1.0 / size || v > 1.0 - 1.0 / size;
    }
};

// Settings written to a node show in the next drawing directly, while a modifier's intensity is
// followed by another modify() call to reach the node.
TEST_F (StylizeGLTest, SharpenAndEmbossApplyTheirKernels)
{
    auto* sharpenModifier = make<vimor::SharpenLayerModifier> ("SharpenLayerModifier");
    auto* embossModifier = make<vimor::EmbossLayerModifier> ("EmbossLayerModifier");
    ASSERT_TRUE (sharpenModifier != nullptr && embossModifier != nullptr);
    TestStylizePattern input;
    auto* sharpenNode = modified<vimor::SharpenLayerModifier, vimor::SharpenModifiedTexture> (*sharpenModifier, input);
    auto* embossNode = modified<vimor::EmbossLayerModifier, vimor::EmbossModifiedTexture> (*embossModifier, input);
    ASSERT_TRUE (sharpenNode != nullptr && embossNode != nullptr);

    expectPixels (
        *sharpenNode, size, size, [] (double u, double v) { return sharpen (u, v, false); }, "sharpen", 1e-4, border);
    sharpenNode->sharpenMore.setValue (true);
    expectPixels (
        *sharpenNode, size, size, [] (double u, double v) { return sharpen (u, v, true); }, "sharpen more", 1e-4, border);
    // sharpenMore is still on from the step above, hence the eight-neighbour reference inside the
    // mix.
    sharpenModifier->intensity.setValue (0.25);
    sharpenModifier->modify ({ &input, nullptr, nullptr });
    expectPixels (
        *sharpenNode, size, size, [] (double u, double v) { return mixed (neighbour (u, v, 0, 0), sharpen (u, v, true), 0.25); }, "sharpen at a quarter", 1e-4,
        border);

    expectPixels (
        *embossNode, size, size, [] (double u, double v) { return emboss (u, v, false); }, "emboss", 1e-4, border);
    embossNode->type.setValue (vimor::EmbossModeList::edgeDetection);
    expectPixels (
        *embossNode, size, size, [] (double u, double v) { return emboss (u, v, true); }, "edge detection", 1e-4, border);

    // A step of nothing reads the pixel itself everywhere: sharpening gives the input back.
    setStep (sharpenNode->size, 0.0);
    // Back to full intensity, so that the kernel alone has to return the input: 9c - 8c = c. At a
    // quarter, three quarters of the result would be the input anyway.
    sharpenModifier->intensity.setValue (1.0);
    sharpenModifier->modify ({ &input, nullptr, nullptr });
    expectPixels (
        *sharpenNode, size, size, [] (double u, double v) { return neighbour (u, v, 0, 0); }, "zero step", 1e-5);
}

TEST_F (StylizeGLTest, SobelThresholdsTheGradientAndBlendsOverTheFadedSource)
{
    auto* modifier = make<vimor::SobelLayerModifier> ("SobelLayerModifier");
    ASSERT_NE (modifier, nullptr);
    TestStylizePattern input;
    auto* node = modified<vimor::SobelLayerModifier, vimor::SobelModifiedTexture> (*modifier, input);
    ASSERT_NE (node, nullptr);
    node->threshold.setValue (0.3);
    node->edgesColor.setRGBA (0.2, 0.9, 0.4, 0.8);
    // Pixels whose gradient lies on the threshold may fall either way in single precision.
    const auto skip = [] (double u, double v) { return border (u, v) || std::abs (sobelLuminance (u, v) - 0.3) < 1e-3; };
    // Away from edges just the alpha drops to 0; the colour stays and is compared too.
    const auto edgeColour = [] (double u, double v, bool fromSource) {
        const double e = sobelLuminance (u, v) < 0.3 ? 0.0 : 1.0;
        const auto c = neighbour (u, v, 0, 0);
        return fromSource ? Rgba { c[0], c[1], c[2], 0.8 * e } : Rgba { 0.2, 0.9, 0.4, 0.8 * e };
    };

    expectPixels (
        *node, size, size, [&] (double u, double v) { return edgeColour (u, v, false); }, "edges alone", 1e-4, skip);
    // Counts edges at the same pixel centres the drawing uses. Of the 900 interior pixels, more
    // than 20 must be edges and more than 20 must not, or a constant answer could pass.
    int edges = 0;
    for (int y = 1; y < size - 1; ++y)
        for (int x = 1; x < size - 1; ++x)
            edges += sobelLuminance ((x + 0.5) / size, (y + 0.5) / size) >= 0.3 ? 1 : 0;
    EXPECT_GT (edges, 20);
    EXPECT_LT (edges, (size - 2) * (size - 2) - 20) << "both sides of the threshold are tested";

    node->colorizeEdgesWithSource.setValue (true);
    node->drawEdgesUnderSource.setValue (true); // stored, without effect
    expectPixels (
        *node, size, size, [&] (double u, double v) { return edgeColour (u, v, true); }, "edges in the source's colours", 1e-4, skip);

    node->colorizeEdgesWithSource.setValue (false);
    node->sourceLevel.setValue (0.5);
    modifier->modify ({ &input, nullptr, nullptr });
    expectPixels (
        *node, size, size,
        [&] (double u, double v) {
            auto faded = neighbour (u, v, 0, 0);
            // Fading touches the alpha alone: 0.6 becomes 0.3. Where there is no edge,
            // normalOver() returns this faded colour as it is.
            faded[3] *= 0.5;
            return normalOver (faded, edgeColour (u, v, false));
        },
        "over the source at half level", 1e-4, skip);

    // passThrough has no technique: it blends as normal.
    modifier->blendingMode.setValue (vimor::BlendingMode::passThrough);
    modifier->modify ({ &input, nullptr, nullptr });
    EXPECT_NE (node->blendingMode.get(), nullptr);

    // Threshold 0 makes every pixel an edge.
    node->threshold.setValue (0.0);
    // With the source gone the expected value is the plain edge colour, whatever blending mode the
    // step above left behind.
    node->sourceLevel.setValue (0.0);
    expectPixels (
        *node, size, size, [] (double, double) { return Rgba { 0.2, 0.9, 0.4, 0.8 }; }, "threshold 0", 1e-4, border);
}

// One table of settings drives both the node and separate(). The cases cover the two dimming
// extremes, reads outside the picture, and both ways of combining alpha.
TEST_F (StylizeGLTest, RGBSeparationShiftsZoomsAndTintsEachChannel)
{
    auto* modifier = make<vimor::RGBSeparateLayerModifier> ("RGBSeparateLayerModifier");
    ASSERT_NE (modifier, nullptr);
    TestWavePattern input;
    auto* node = dynamic_cast<vimor::RGBSeparateModifiedTexture*> (modifier->modify ({ &input, nullptr, nullptr }));
    ASSERT_NE (node, nullptr);
    // The radii are in steps of this size; 1 / 32 makes them pixels, as separate() assumes.
    setStep (node->size, 1.0 / size);

    struct Case
    {
        const char* what;
        Separation separation;
    };
    // Starts from the defaults and applies the change, so a case names just the settings it is
    // about.
    const auto with = [] (auto change) {
        Separation s;
        change (s);
        return s;
    };
    const Case cases[] = {
        { "defaults", Separation {} },
        { "nothing moved", with ([] (Separation& s) {
              s.radius = { 0, 0, 0 };
              s.scale = 0.0;
          }) },
        { "hue a sixth", with ([] (Separation& s) { s.hue = 1.0 / 6.0; }) },
        { "hue a third", with ([] (Separation& s) { s.hue = 1.0 / 3.0; }) },
        { "far, zoomed, largest alpha", with ([] (Separation& s) {
              // The blue read moves by 14 / 32 = 0.4375 of the picture and is zoomed by 1 + 2 ×
              // 0.2 = 1.4, so many reads land outside and return transparent black.
              s.radius = { 3, 9, 14 };
              s.angle = { 0.3, 2.0, -1.2 };
              s.scale = 0.2;
              s.conserveAlpha = true;
          }) },
        { "normalised", with ([] (Separation& s) { s.normalized = true; }) },
        { "half the source", with ([] (Separation& s) { s.sourceLevel = 0.5; }) },
        { "all the source", with ([] (Separation& s) { s.sourceLevel = 1.0; }) },
    };
    for (const auto& c : cases)
    {
        const auto& s = c.separation;
        // The whole set of settings is written for each case, so none is inherited from the case
        // before.
        node->sourceLevel.setValue (s.sourceLevel);
        node->hue.setValue (s.hue);
        node->scale.setValue (s.scale);
        node->radius.setSize (s.radius[0], s.radius[1], s.radius[2]);
        node->redAngle.setValue (s.angle[0]);
        node->greenAngle.setValue (s.angle[1]);
        node->blueAngle.setValue (s.angle[2]);
        node->normalized.setValue (s.normalized);
        node->alphaProcessing.setValue (s.conserveAlpha ? vimor::RGBSeparateAlphaProcessing::conserveAlpha : vimor::RGBSeparateAlphaProcessing::separateAlpha);
        // Reads landing on the picture's edge may fall either side of it in single precision.
        expectPixels (
            *node, size, size, [&] (double u, double v) { return separate (u, v, s); }, c.what, 1e-4);
    }
    // Without any shift the picture comes back.
    node->radius.setSize (0.0, 0.0, 0.0);
    node->scale.setValue (0.0);
    node->hue.setValue (0.0);
    node->normalized.setValue (false);
    // The last case left the source level at 1, which shows the source alone; without this reset
    // the check would pass whatever the separation did.
    node->sourceLevel.setValue (0.0);
    node->alphaProcessing.setValue (vimor::RGBSeparateAlphaProcessing::separateAlpha);
    expectPixels (
        *node, size, size, [] (double u, double v) { return TestWavePattern::at (u, v); }, "the input", 1e-5);
}

// Compares the node with aberration() at its initial values, at a strong outward distortion, and
// with no distortion.
TEST_F (StylizeGLTest, ChromaticAberrationAveragesAlongTheBarrelBySpectrum)
{
    auto* modifier = make<vimor::ChromaticAberrationLayerModifier> ("ChromaticAberrationLayerModifier");
    ASSERT_NE (modifier, nullptr);
    TestWavePattern input;
    auto* node = dynamic_cast<vimor::ChromaticAberrationModifiedTexture*> (modifier->modify ({ &input, nullptr, nullptr }));
    ASSERT_NE (node, nullptr);

    // No setting has been written yet, so this also checks the node's initial values: 3
    // iterations, distortion 0.25, red 1 and blue 0.
    expectPixels (
        *node, size, size, [] (double u, double v) { return aberration (u, v, 3, 0.25, 1.0, 0.0); }, "defaults", 1e-4);
    node->iteration.setValue (1);
    // k becomes 4 and the reads move outwards. In a corner they leave the picture, which tests the
    // transparent wrap together with the division by the full weights.
    node->distortion.setValue (-40.0);
    node->red.setValue (0.3);
    node->blue.setValue (0.6);
    expectPixels (
        *node, size, size, [] (double u, double v) { return aberration (u, v, 1, -40.0, 0.3, 0.6); }, "three samples, outwards", 1e-4);
    node->iteration.setValue (4);
    // The twelve reads now fall on the pixel itself. Their weights cancel in the division, leaving
    // the input whatever red and blue are set to.
    node->distortion.setValue (0.0);
    expectPixels (
        *node, size, size, [] (double u, double v) { return TestWavePattern::at (u, v); }, "no distortion", 1e-5);

    // The input's cost counts (iteration + 1) times.
    EXPECT_DOUBLE_EQ (node->getLookupCost(), 5.0 * input.getLookupCost() + 2.0);
}

// Covers the cases without output first, then compares the tilings with tiles(), and ends with a
// zero cell size and a removed pattern.
TEST_F (StylizeGLTest, TilesPaveThePictureWithCopiesDrivenByItsLuminance)
{
    auto* modifier = make<vimor::TilesLayerModifier> ("TilesLayerModifier");
    ASSERT_NE (modifier, nullptr);
    TestWavePattern input;
    // The default radial gradient needs the function plugin's gradient, which is not loaded here:
    // a pattern without texture gives no output.
    EXPECT_EQ (modifier->modify ({ &input, nullptr, nullptr }), nullptr);

    auto* generator = dynamic_cast<TestPatternGenerator*> (qel::findClassByName ("TestPatternGenerator")->createObject (nullptr));
    ASSERT_NE (generator, nullptr);
    TestGradientTexture pattern;
    // The generator keeps a plain pointer to this local texture, so the pattern is taken off the
    // modifier again before the test ends.
    generator->texture = &pattern;
    modifier->pattern.set (generator, true);
    auto* node = dynamic_cast<vimor::TilesModifiedTexture*> (modifier->modify ({ &input, nullptr, nullptr }));
    ASSERT_NE (node, nullptr);
    EXPECT_EQ (node->patternTexture.get(), &pattern);
    // Cells of a quarter of the picture.
    auto* cells = dynamic_cast<vimor::Placement2dScale*> (qel::findClassByName ("SizePlacement2dScale")->createObject (nullptr));
    ASSERT_NE (cells, nullptr);
    node->patternScale.set (cells, true);
    // Cells of 8 × 8 pixels. Pixel centres lie at least half a pixel from a cell's border, so
    // rounding cannot move one into the next cell.
    cells->setScale ({ 0.25f, 0.25f });
    // The references use 0.25 as the cell size, so it has to come back unchanged. Exact comparison
    // works because 0.25 has an exact float value.
    ASSERT_EQ (cells->getScale(), glm::vec2 (0.25f));

    struct Case
    {
        const char* what;
        Tiling tiling;
    };
    const auto with = [] (auto change) {
        Tiling t;
        change (t);
        return t;
    };
    const Case cases[] = {
        { "defaults: one tinted copy per cell", Tiling {} },
        { "no colouring", with ([] (Tiling& t) { t.colorizeMin = t.colorizeMax = 0.0; }) },
        { "scaled, turned and faded by level", with ([] (Tiling& t) {
              // At a luminance of 0.5 these ranges give a scale of 0.95, a turn of 45 degrees, an
              // opacity of 0.55 and a colouring of 0.65.
              t.scaleMin = 0.6;
              t.scaleMax = 1.3;
              t.angleMin = 0.0;
              t.angleMax = M_PI / 2.0;
              t.opacityMin = 0.2;
              t.opacityMax = 0.9;
              t.colorizeMin = 0.3;
          }) },
        { "level at every pixel", with ([] (Tiling& t) {
              // Scale and angle now follow the luminance under the pixel, so they vary within a
              // copy and bend its shape.
              t.uniform = false;
              t.scaleMin = 0.7;
              t.angleMax = 1.0;
          }) },
        { "enlarged copies overlapping", with ([] (Tiling& t) {
              // Copies reach 0.3 of a cell beyond their own, and at opacity 0.7 the ones beneath
              // show through, so the accumulation of several copies is tested.
              t.overlap = true;
              t.scaleMin = t.scaleMax = 1.6;
              t.opacityMin = t.opacityMax = 0.7;
          }) },
    };
    for (const auto& c : cases)
    {
        const auto& t = c.tiling;
        // tileCopy() has one scale for both directions, so width and height get the same value.
        node->scaleMin.setSize (t.scaleMin, t.scaleMin);
        node->scaleMax.setSize (t.scaleMax, t.scaleMax);
        node->angleMin.setValue (t.angleMin);
        node->angleMax.setValue (t.angleMax);
        node->opacityMin.setValue (t.opacityMin);
        node->opacityMax.setValue (t.opacityMax);
        node->colorizeMin.setValue (t.colorizeMin);
        node->colorizeMax.setValue (t.colorizeMax);
        node->uniformTiles.setValue (t.uniform);
        node->neighborhoodOverlap.setValue (t.overlap);
        expectPixels (
            *node, size, size, [&] (double u, double v) { return tiles (u, v, 0.25, t); }, c.what, 1e-4);
    }

    // Angles 0 and 90 degrees turn a copy by 45 degrees at level 0.5.
    Tiling half;
    half.angleMax = M_PI / 2.0;
    const double l = 0.5, angle = half.angleMin + (half.angleMax - half.angleMin) * l;
    EXPECT_NEAR (angle, M_PI / 4.0, 1e-12);

    // A cell size of nothing returns the input; an overlap counts eleven input reads.
    cells->setScale ({ 0.0f, 0.0f });
    expectPixels (
        *node, size, size, [] (double u, double v) { return TestWavePattern::at (u, v); }, "no cell size", 1e-5);
    // The last case left neighborhoodOverlap switched on, and this cost belongs to that state.
    EXPECT_DOUBLE_EQ (node->getLookupCost(), 11.0 * input.getLookupCost() + 3.0);

    // Without pattern there is no output.
    modifier->pattern.set (nullptr, true);
    EXPECT_EQ (modifier->modify ({ &input, nullptr, nullptr }), nullptr);
}

// The expected value is the picture at the centre of the cell that holds the pixel, first at full
// strength and then mixed with the input.
TEST_F (StylizeGLTest, PixelateReadsEachCellAtItsCentre)
{
    auto* modifier = make<vimor::PixelateLayerModifier> ("PixelateLayerModifier");
    ASSERT_NE (modifier, nullptr);
    TestWavePattern input;
    // A canvas of 32 × 16, twice as wide as high. Its proportions decide the number of rows, since
    // the setting gives just the number of cells across.
    TestCanvas canvas ((float) size, (float) size / 2.0f);
    modifier->mode.setValue (vimor::PixelateMode::numPixelsWidth);
    modifier->value.setValue (4.0); // cells of 8 × 8 pixels, four across and two down
    auto* node = modifier->modify ({ &input, nullptr, &canvas });
    ASSERT_NE (node, nullptr);
    // For u = 0.3 and four cells: trunc (1.2) = 1, and (1 + 0.5) / 4 = 0.375.
    const auto cellCentre = [] (double u, double cells) { return (std::trunc (u * cells) + 0.5) / cells; };
    expectPixels (
        *node, size, size / 2, [&] (double u, double v) { return TestWavePattern::at (cellCentre (u, 4.0), cellCentre (v, 2.0)); }, "four by two", 1e-5);

    modifier->intensity.setValue (0.5);
    modifier->modify ({ &input, nullptr, &canvas });
    expectPixels (
        *node, size, size / 2,
        [&] (double u, double v) { return mixed (TestWavePattern::at (u, v), TestWavePattern::at (cellCentre (u, 4.0), cellCentre (v, 2.0)), 0.5); },
        "half strength", 1e-5);
}

// The modifiers are reached through their common base class, which holds the intensity.
// TilesLayerModifier is not in the list: as its own test shows, it gives no node here before it
// has a pattern.
TEST_F (StylizeGLTest, AMaskOfZeroReturnsTheInputExactly)
{
    for (const char* name : { "SharpenLayerModifier", "EmbossLayerModifier", "SobelLayerModifier", "RGBSeparateLayerModifier", "ChromaticAberrationLayerModifier", "PixelateLayerModifier" })
    {
        auto* modifier = make<vimor::ModifiedTextureLayerModifier> (name);
        ASSERT_NE (modifier, nullptr);
        modifier->intensity.setValue (0.0);
        TestStylizePattern input;
        auto* node = modifier->modify ({ &input, nullptr, nullptr });
        ASSERT_NE (node, nullptr) << name;
        // No border is skipped: at intensity 0 the kernels' reads beyond the edge must not show in
        // the result.
        expectPixels (
            *node, size, size, [] (double u, double v) { return neighbour (u, v, 0, 0); }, name, 1e-6);
        EXPECT_EQ (modifier->modify ({ nullptr, nullptr, nullptr }), nullptr) << name << " without input";
    }
}

//==============================================================================
// Against OpenCV: FilterReferences/ holds a picture and its cv2.filter2D with each kernel (see
// its README.txt).
class StylizeFilterReferenceGLTest : public StylizeGLTest
{
protected:
    static constexpr int side = 32;
    using Image = std::vector<Rgba>;

    // Located next to this source file by its compile-time path, so the source tree has to be
    // there when the test runs.
    static juce::File folder() { return juce::File (__FILE__).getSiblingFile ("FilterReferences"); }

    /** A .f32 reference: side × side RGBA floats, rows from the top. */
    static Image reference (const char* name)
    {
        std::ifstream in (folder().getChildFile (name).getFullPathName().toStdString(), std::ios::binary);
        std::vector<float> values ((size_t) (side * side * 4));
        // Reads 4096 floats, 16384 bytes, in the machine's own byte order. A missing or short file
        // sets the stream's fail state, which the next line reports; the values not read stay 0.
        in.read (reinterpret_cast<char*> (values.data()), (std::streamsize) (values.size() * sizeof (float)));
        EXPECT_TRUE (in.good()) << name;
        Image image ((size_t) (side * side));
        for (size_t i = 0; i < image.size(); ++i)
            for (size_t c = 0; c < 4; ++c)
                image[i][c] = values[i * 4 + c];
        return image;
    }

    /** The picture, uploaded as RGBA 32-bit floats through an owned image generator. */
    vimor::Texture* upload()
    {
        const auto png = juce::ImageFileFormat::loadFrom (folder().getChildFile ("FilterSource.png"));
        EXPECT_TRUE (png.isValid());
        EXPECT_EQ (png.getWidth(), side);
        if (! png.isValid())
            return nullptr;
        // Keeps the picture on the CPU as well; the tests take their expected values from it.
        source.assign ((size_t) (side * side), Rgba {});
        graphics::PixelFormat format (graphics::PixelColorSpace::rgba, 0, graphics::PixelSubSampling::none, qel::BufferComponentType::float32,
                                      graphics::PixelCompression::none);
        auto* image = new graphics::OwnedColor2dBuffer (format, side, side);
        // The pointer is valid for writing until it is handed back to unlockForWriting(), so the
        // pixels are filled in between.
        auto* floats = static_cast<float*> (image->lockForWriting());
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
            {
                const auto c = png.getPixelAt (x, y);
                // Eight-bit channels become fractions of 255. Alpha is set to 1 whatever the file
                // holds, and the emboss test's expected alpha builds on that.
                const Rgba rgba { c.getRed() / 255.0, c.getGreen() / 255.0, c.getBlue() / 255.0, 1.0 };
                source[(size_t) (y * side + x)] = rgba;
                for (size_t k = 0; k < 4; ++k)
                    floats[(y * side + x) * 4 + (int) k] = (float) rgba[k];
            }
        image->unlockForWriting (floats);
        auto* generator = make<vimor::OwnedImageLayerGenerator> ("OwnedImageLayerGenerator");
        if (generator == nullptr)
            return nullptr;
        // Without smaller averaged levels, a read can come from the full-size picture alone.
        generator->mipMapping.setValue (false);
        generator->setImage (image);
        EXPECT_TRUE (generator->preload());
        return generator->getExternalTexture();
    }

    // The counterpart of border() for this picture's side: it leaves out the outermost ring, where
    // the kernels reach beyond the picture.
    static bool edge (double u, double v) { return u < 1.0 / side || u > 1.0 - 1.0 / side || v < 1.0 / side || v > 1.0 - 1.0 / side; }
    // Turns a pixel centre into an index, row by row from the top. The centre (1.5 / 32, 1.5 / 32)
    // is row 1, column 1, index 33. Centres scale to half numbers, so rounding cannot shift the
    // truncated result.
    static size_t at (double u, double v) { return (size_t) ((int) (v * side) * side + (int) (u * side)); }

    template <class Modifier>
    vimor::Texture* modifiedAtOnePixel (Modifier& modifier, vimor::Texture& input)
    {
        // The step is found by its name "size", so one helper serves the different node classes. A
        // node without that variable is returned with its step as it was.
        auto* node = modifier.modify ({ &input, nullptr, nullptr });
        EXPECT_NE (node, nullptr);
        if (auto* shader = dynamic_cast<vimor::ModifiedTexture*> (node))
            if (auto* step = dynamic_cast<vimor::Canvas2dSize*> (shader->findVariable ("size")))
                setStep (*step, 1.0 / side);
        return node;
    }

    // Empty until upload() has filled it; at() gives the index into it.
    Image source;
};

// Compares the drawn filters with the stored results, after checking the upload by itself so that
// a wrong row order or value is not mistaken for a filter error.
TEST_F (StylizeFilterReferenceGLTest, SharpenAndEmbossEqualOpenCVsFilter)
{
    auto* input = upload();
    ASSERT_NE (input, nullptr);
    // The picture itself comes back as uploaded.
    expectPixels (
        *input, side, side, [this] (double u, double v) { return source[at (u, v)]; }, "upload", 1e-6);

    auto* sharpen = make<vimor::SharpenLayerModifier> ("SharpenLayerModifier");
    ASSERT_NE (sharpen, nullptr);
    for (const bool more : { false, true })
    {
        // The cast is unchecked and relies on getShader() returning this class. The setting is
        // made before modify() builds on the shader.
        static_cast<vimor::SharpenModifiedTexture*> (sharpen->getShader())->sharpenMore.setValue (more);
        auto* node = modifiedAtOnePixel (*sharpen, *input);
        ASSERT_NE (node, nullptr);
        const auto expected = reference (more ? "SharpenMore.f32" : "Sharpen.f32");
        expectPixels (
            *node, side, side,
            [&] (double u, double v) {
                // A copy, because the stored result is unclamped while the shader clamps, alpha
                // included.
                auto c = expected[at (u, v)];
                for (auto& k : c)
                    k = std::clamp (k, 0.0, 1.0);
                return c;
            },
            more ? "sharpen more" : "sharpen", 1e-4, edge);
    }

    auto* emboss = make<vimor::EmbossLayerModifier> ("EmbossLayerModifier");
    ASSERT_NE (emboss, nullptr);
    // The files hold the bare response of the kernel; the grey and the original alpha of 1 are
    // added in the comparison.
    for (const int type : { vimor::EmbossModeList::emboss, vimor::EmbossModeList::edgeDetection })
    {
        static_cast<vimor::EmbossModifiedTexture*> (emboss->getShader())->type.setValue (type);
        auto* node = modifiedAtOnePixel (*emboss, *input);
        ASSERT_NE (node, nullptr);
        const auto expected = reference (type == vimor::EmbossModeList::emboss ? "Emboss.f32" : "EdgeDetection.f32");
        // Around mid grey, the alpha kept: (0.5, 0.5, 0.5, a) plus the kernel's response.
        expectPixels (
            *node, side, side,
            [&] (double u, double v) {
                const auto& k = expected[at (u, v)];
                return Rgba { 0.5 + k[0], 0.5 + k[1], 0.5 + k[2], 1.0 + k[3] };
            },
            type == vimor::EmbossModeList::emboss ? "emboss" : "edge detection", 1e-4, edge);
    }
}

TEST_F (StylizeFilterReferenceGLTest, SobelThresholdsOpenCVsGradients)
{
    auto* input = upload();
    ASSERT_NE (input, nullptr);
    const auto vertical = reference ("SobelVertical.f32"), horizontal = reference ("SobelHorizontal.f32");
    // The same combination as sobelLuminance(), taken from the stored gradients by pixel index:
    // magnitude per channel first, luminance after.
    const auto luminance = [&] (size_t i) {
        Rgba g {};
        for (size_t c = 0; c < 3; ++c)
            g[c] = std::sqrt (vertical[i][c] * vertical[i][c] + horizontal[i][c] * horizontal[i][c]);
        return luminanceOf (g);
    };
    auto* modifier = make<vimor::SobelLayerModifier> ("SobelLayerModifier");
    ASSERT_NE (modifier, nullptr);
    auto* shader = static_cast<vimor::SobelModifiedTexture*> (modifier->getShader());
    shader->threshold.setValue (0.5);
    shader->edgesColor.setRGBA (0.9, 0.2, 0.1, 0.8);
    // Counts over the whole picture, border included. More than 20 and fewer than 1004 of the 1024
    // pixels must be edges, so both answers of the threshold occur.
    int edges = 0;
    for (size_t i = 0; i < vertical.size(); ++i)
        edges += luminance (i) >= 0.5 ? 1 : 0;
    ASSERT_GT (edges, 20) << "the picture has edges to find";
    ASSERT_LT (edges, side * side - 20) << "and places without";
    // Pixels whose gradient lies within rounding of the threshold are left out.
    const auto skip = [&] (double u, double v) { return edge (u, v) || std::abs (luminance (at (u, v)) - 0.5) < 1e-4; };

    for (const double level : { 0.0, 0.5 })
    {
        shader->sourceLevel.setValue (level);
        auto* node = modifiedAtOnePixel (*modifier, *input);
        ASSERT_NE (node, nullptr);
        expectPixels (
            *node, side, side,
            [&] (double u, double v) {
                const Rgba edgeColour { 0.9, 0.2, 0.1, luminance (at (u, v)) < 0.5 ? 0.0 : 0.8 };
                // The same result normalOver() would give, since it returns the source when the
                // target's alpha is 0.
                if (level == 0.0)
                    return edgeColour;
                auto faded = source[at (u, v)];
                // The picture's alpha of 1 becomes 0.5. Under an edge the expected alpha is 0.8 +
                // 0.5 - 0.4 = 0.9; elsewhere the faded picture stays as it is.
                faded[3] *= level;
                return normalOver (faded, edgeColour);
            },
            level == 0.0 ? "edges alone" : "edges over the source at half", 1e-4, skip);
    }
}

} // namespace stylizeGLTest
