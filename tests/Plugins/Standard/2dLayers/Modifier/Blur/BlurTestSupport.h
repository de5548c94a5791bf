// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The blur classes with the function plugin loaded (the line passes' weight shapes live there),
// and a processor reference of the line passes and aggregators.
#pragma once

#include "../ModifierTestSupport.h"

#include "Libraries/VimorSDK/Function/Function.h"
#include "Libraries/VimorSDK/Graphics/Texture/DepthMap.h"
#include "Libraries/VimorSDK/Layer/2d/Mask.h"
#include "Plugins/Standard/2dLayers/Modifier/Blur/Algorithm/CompositeBlurAlgorithms.h"
#include "Plugins/Standard/2dLayers/Modifier/Blur/Algorithm/LineBlurAlgorithms.h"
#include "Plugins/Standard/2dLayers/Modifier/Blur/Algorithm/SamplingPatternBlurAlgorithms.h"
#include "Plugins/Standard/2dLayers/Modifier/Blur/Algorithm/SpriteBlurAlgorithm.h"
#include "Plugins/Standard/2dLayers/Modifier/Blur/BlurV8LayerModifier.h"
#include "Plugins/Standard/Tool/Library/ToolLibrary.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace blurTestSupport
{
/** Drops the prototypes whose defaults name the function plugin's classes, directly or through a
    default algorithm (the map blur's noise mask holds a noise function of it; the depth of field
    holds a circle blur): a prototype made while the plugin was not loaded lacks its shapes. */
inline void releaseShapePrototypes()
{
    // A name that is not registered gives null and is skipped, so the list may name classes of a
    // library that is not loaded at the moment.
    for (const char* name : { "ShapeBasedPassBlurAlgorithm", "LineBasedPassBlurAlgorithm", "DirectionalBlurAlgorithm", "RadialBlurAlgorithm", "MapBlurAlgorithm",
                              "RingBlurAlgorithm", "CircleBlurAlgorithm", "CompositeBlurAlgorithm", "MultiPassBlurAlgorithm", "CombineBlurAlgorithm",
                              "BlurV8LayerModifier", "DepthOfFieldV8LayerModifier", "NoiseMask", "NoiseMaskTexture" })
        if (auto* cls = qel::findClassByName (name))
            cls->releaseDefaultObject();
}

/** A suite with the plugin, the test classes and the function plugin, which it removes again. */
class BlurSuite : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        modifierTestSupport::ensureModifierTestClasses();
        // The Gauss shape stands for the whole function plugin. If it is already registered,
        // somebody else loaded the plugin, tool stays null and the teardown leaves that plugin in
        // place.
        if (qel::findClassByName ("GaussFunctionShape") == nullptr)
        {
            tool = vimor::createToolPluginLibrary();
            tool->initialize();
            qel::getTopLevelLibrary().addChildLibrary (tool);
        }
        // This runs after the plugin is in, so that the next default object of each listed class
        // is made while the shapes can be found. Released earlier, a prototype could be made again
        // without them.
        releaseShapePrototypes();
    }
    static void TearDownTestSuite()
    {
        // Only a plugin that this suite loaded itself is taken down. The null afterwards keeps a
        // later suite, which shares the pointer, from removing the same library twice.
        if (tool != nullptr)
        {
            tool->deinitialize();
            qel::getTopLevelLibrary().removeChildLibrary (tool);
            tool = nullptr;
        }
        // The prototypes made during the suite were built with the plugin's shapes, so they are
        // dropped here as well and code that runs later starts from fresh ones.
        releaseShapePrototypes();
    }
    // There is one pointer for all suites derived from this class, not one per suite. It is
    // non-null only between a setup that loaded the plugin and the matching teardown.
    static inline vimor::PluginLibrary* tool = nullptr;
};

using Rgba = std::array<double, 4>;

/** A straight-alpha image, rows from the top. */
struct Image
{
    int width = 0, height = 0;
    std::vector<Rgba> pixels;
    // Rows lie one after another, so (3, 2) in an image 64 wide is element 131. There is no range
    // check: callers pass positions inside the image or wrap them with mirrored first.
    Rgba& at (int x, int y) { return pixels[(size_t) (y * width + x)]; }
    const Rgba& at (int x, int y) const { return pixels[(size_t) (y * width + x)]; }
};

/** Mirrored repeat of a texel index. */
inline int mirrored (int i, int n)
{
    // The pattern repeats after 2n texels, once forwards and once backwards, with the edge texel
    // doubled. For n = 4, index 4 reads texel 3, and index -1 becomes 7 and reads texel 0. n must
    // be above zero.
    const int period = 2 * n;
    // The remainder of a negative number is negative in C++, so the period is added and the
    // remainder taken again to land in 0 to period - 1.
    i = ((i % period) + period) % period;
    return i < n ? i : period - 1 - i;
}

/** Bilinear read at a position in pixels (texel centres at k + 0.5), wrapped by mirroring. */
inline Rgba bilinear (const Image& image, double px, double py)
{
    // Texel k has its centre at k + 0.5, so after this shift a whole number means exactly on a
    // texel: px = 2.5 gives fx = 2 and tx = 0, and px = 3.0 lies halfway between texels 2 and 3.
    const double fx = px - 0.5, fy = py - 0.5;
    // Floor is needed rather than a plain cast, which would round towards zero and give a negative
    // fraction left of the first texel centre.
    const int x0 = (int) std::floor (fx), y0 = (int) std::floor (fy);
    const double tx = fx - x0, ty = fy - y0;
    Rgba r {};
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i)
        {
            const double w = (i == 0 ? 1.0 - tx : tx) * (j == 0 ? 1.0 - ty : ty);
            // At a texel centre three of the four weights are zero, so one texel is read and its
            // value comes back unchanged.
            if (w == 0.0)
                continue;
            const auto& t = image.at (mirrored (x0 + i, image.width), mirrored (y0 + j, image.height));
            for (size_t c = 0; c < 4; ++c)
                r[c] += w * t[c];
        }
    return r;
}

/** The aggregators of the blur, on the processor. */
enum class Aggregator
{
    average,
    maximum,
    minimum,
    gamma,
    highlights,
    alphaChoker
};

/** One aggregation: start, add (a look-up's colour and shape weight, white pass colour), finalize. */
struct Aggregation
{
    // The object holds both the settings and the running sums. Users set up one as a template and
    // copy it for each output pixel, since nothing here resets the sums.
    Aggregator kind = Aggregator::average;
    // gamma is read by the gamma kind only, exponent and amount by the highlights kind only.
    double gamma = 2.2, exponent = 5.0, amount = 1.0;
    Rgba accumulator {}, weights {};

    // d1 is the contribution to the accumulator, with the colour multiplied by alpha, and d2 the
    // contribution to the weights. The kind decides how both are formed and then whether they are
    // summed or maximised.
    void add (const Rgba& color, double coeff)
    {
        Rgba d1 {}, d2 {};
        const Rgba w { coeff, coeff, coeff, coeff };
        switch (kind)
        {
            case Aggregator::average:
            // Average and maximum contribute the same values. They part only below, where the one
            // adds and the other keeps the larger.
            case Aggregator::maximum:
                for (size_t c = 0; c < 3; ++c)
                    d1[c] = color[c] * color[3] * w[c];
                d1[3] = color[3] * w[3];
                d2 = w;
                break;
            case Aggregator::minimum:
                // The colour is inverted, so the darkest sample gives the largest value and the
                // maximum below can find it: 0.2 is stored as 0.8, and finalize turns it back into
                // 0.2.
                for (size_t c = 0; c < 3; ++c)
                    d1[c] = (1.0 - color[c]) * color[3] * w[c];
                d1[3] = color[3] * w[3];
                d2 = w;
                break;
            case Aggregator::gamma:
                // The mean is taken over powers of the colour and finalize applies the inverse
                // power. Both sides limit gamma to at least 0.01 and must keep the same limit, or
                // a uniform image would change its colour.
                for (size_t c = 0; c < 3; ++c)
                    d1[c] = std::pow (color[c], std::max (0.01, gamma)) * color[3] * w[c];
                d1[3] = color[3] * w[3];
                d2 = w;
                break;
            case Aggregator::highlights:
            {
                // The weight every sample keeps however dark it is. With amount 0 it is 1 and the
                // result equals the average. With amount 1 it is 0.001, so at exponent 5 a
                // premultiplied level of 1 weighs 1 and a level of 0.5 only about 0.032.
                const double baseLevel = 1.0 - std::min (0.999, std::pow (amount, 0.1));
                Rgba hw {};
                for (size_t c = 0; c < 3; ++c)
                {
                    const double p = std::pow (color[c] * color[3], std::max (0.001, exponent));
                    hw[c] = (baseLevel + p * (1.0 - baseLevel)) * coeff;
                    d1[c] = color[c] * color[3] * hw[c];
                }
                // Alpha keeps the plain weight, so emphasising bright samples changes the colour
                // but not the coverage. That is why the weights are held per channel.
                hw[3] = coeff;
                d1[3] = color[3] * coeff;
                d2 = hw;
                break;
            }
            case Aggregator::alphaChoker:
                // Transparency is gathered instead of alpha, so its maximum belongs to the least
                // opaque sample. The four channels are equal, and finalize reads the last one.
                for (size_t c = 0; c < 4; ++c)
                    d1[c] = (1.0 - color[3]) * coeff;
                d2 = w;
                break;
        }
        // The minimum and the alpha choker belong here too, because they store inverted values
        // whose maximum is the wanted minimum.
        const bool maximum = kind == Aggregator::maximum || kind == Aggregator::minimum || kind == Aggregator::alphaChoker;
        for (size_t c = 0; c < 4; ++c)
        {
            // The maximum kinds take the maximum of the weights separately from that of the
            // values. Opaque white at weight 0.5 and opaque grey 0.4 at weight 1 give max (0.5,
            // 0.4) / 1 = 0.5. As the start is zero, negative contributions never count there.
            accumulator[c] = maximum ? std::max (accumulator[c], d1[c]) : accumulator[c] + d1[c];
            weights[c] = maximum ? std::max (weights[c], d2[c]) : weights[c] + d2[c];
        }
    }

    // Divides the sums by the weights, then undoes the alpha multiplication and the kind's own
    // mapping. It changes nothing, so it can also be called between two adds for an intermediate
    // value. Only the alpha choker uses sampleColor.
    Rgba finalize (const Rgba& sampleColor) const
    {
        Rgba res {};
        // The small floor under the weights makes an aggregation without samples come out as 0
        // instead of dividing zero by zero.
        for (size_t c = 0; c < 4; ++c)
            res[c] = accumulator[c] / std::max (weights[c], 1e-30);
        // This has to come before the test for zero alpha: here res[3] is a transparency, and 0
        // means fully opaque, not empty.
        if (kind == Aggregator::alphaChoker)
            return { sampleColor[0], sampleColor[1], sampleColor[2], 1.0 - res[3] };
        // Without coverage there is no colour to recover, so the result is transparent black.
        // Written as a negation, the test also catches a NaN, for which a plain comparison with <=
        // would fail.
        if (! (res[3] > 0.0))
            return {};
        Rgba out {};
        for (size_t c = 0; c < 3; ++c)
        {
            const double straight = res[c] / res[3];
            if (kind == Aggregator::minimum)
                out[c] = 1.0 - straight;
            else if (kind == Aggregator::gamma)
                out[c] = std::clamp (std::pow (straight, 1.0 / std::max (0.01, gamma)), 0.0, 1.0);
            else
                out[c] = std::clamp (straight, 0.0, 1.0);
        }
        // The minimum and gamma kinds pass alpha on as it was computed, the others limit it to 0
        // to 1.
        out[3] = kind == Aggregator::minimum || kind == Aggregator::gamma ? res[3] : std::clamp (res[3], 0.0, 1.0);
        return out;
    }
};

/** The Gauss shape: exp (−0.5 (4 (1 − x))²), 0 past four deviations. */
inline double gaussShape (double x)
{
    // The peak is at x = 1, where n is 0 and the weight 1. x = 0.5 is two deviations away and
    // gives about 0.135, and x = 0 four deviations and about 0.0003.
    const double n = 4.0 * (1.0 - x);
    return std::abs (n) > 4.0 ? 0.0 : std::exp (-0.5 * n * n);
}

/** A directional line pass over image at full resolution. */
struct LinePass
{
    // The direction is in radians. The radius counts in steps along the line, and scale is the
    // length of one step in pixels, applied only when apply turns offsets into positions.
    double direction = 0.0, radius = 0.0, scale = 1.0;
    // Upper limit for the look-ups of one pixel. Below the number the radius calls for, the
    // look-ups move apart rather than shortening the line.
    int budget = 1000;
    std::function<double (double)> shape = gaussShape;
    // centering moves the whole line by that part of the radius, against the direction when
    // positive. shift is added to the weight of each look-up within the shape.
    double centering = 0.0, shift = 0.0;
    // With mirror the shape is read from its end at the centre outwards, the same on both sides.
    // Without it, the shape runs once from one end of the line to the other.
    bool mirror = true, excludeInputPixel = false;
    Aggregation aggregation;

    /** The positions of the look-ups of one pixel along the step, relative to it, and their weights. */
    std::vector<std::pair<double, double>> lookUps() const { return lookUpsFor (radius); }

    /** The same for a local radius. */
    std::vector<std::pair<double, double>> lookUpsFor (double radius) const
    {
        // The line covers the centre texel plus the whole diameter rounded up: a radius of 2
        // covers 5 texels, 2.5 covers 6, and 0 just the one.
        const double coveredSize = 1.0 + std::ceil (2.0 * radius);
        const int n = std::max (1, std::min ((int) std::ceil (coveredSize), budget));
        // size is the distance between look-ups. A radius of 10 covers 21 texels, so a budget of 7
        // gives look-ups 3 apart, at -9, -6 and so on to 9.
        const double size = coveredSize / n, halfN = (n - 1) * 0.5;
        int excluded = -1;
        // The input pixel can only be left out when the look-ups are one texel apart. With wider
        // spacing, or with a radius of 0 and its single look-up, all of them stay.
        if (excludeInputPixel && size == 1.0 && radius > 0.0)
        {
            // Finds the look-up that falls on the pixel itself. With radius 2 it is number 2 when
            // centred, and with centering 0.5 the line lies one texel further back and it is
            // number 3.
            const double index = std::floor (halfN + centering * radius / size + 0.5);
            // A strong centering can move the line off the pixel altogether. Then there is nothing
            // to leave out.
            if (index >= 0 && index <= n - 1)
                excluded = (int) index;
        }
        // The shape is sampled on its own grid, a little narrower than the offsets. For radius 2
        // and five look-ups, the outer offsets are 2 but x there is only 1.333, so k is 0.533 and
        // the Gauss weight about 0.10.
        const double iScale = 2.0 * radius / (n + 1);
        std::vector<std::pair<double, double>> result;
        for (int i = 0; i < n; ++i)
        {
            if (i == excluded)
                continue;
            const double x = iScale * (i - halfN);
            // The added half keeps the divisor above zero at radius 0, where the single look-up
            // gets k = 0 and the shape's value at the centre.
            const double k = x / (radius + 0.5);
            // The shift belongs to the second branch only, so a position outside the shape weighs
            // exactly 0 even when a shift is set.
            const double weight = std::abs (k) >= 1.0 ? 0.0 : (mirror ? shape (1.0 - std::abs (k)) : shape ((k + 1.0) * 0.5)) + shift;
            // The weight comes from k, which does not know the centering. Moving the line
            // therefore moves its weights with it.
            result.push_back ({ -(centering * radius + halfN * size) + i * size, weight });
        }
        return result;
    }

    /** The blur of image; with coc above 0, through the depth test of a constant circle of
        confusion of coc pixels (every sample as deep as the pixel). */
    Image apply (const Image& image, double coc = 0.0) const
    {
        Image out { image.width, image.height, std::vector<Rgba> (image.pixels.size()) };
        // The scale goes into the step vector, so the offsets from lookUps stay in steps and need
        // no change for a stretched line.
        const double sx = std::cos (direction) * scale, sy = std::sin (direction) * scale;
        // The radius is the same for the whole image, so the look-ups are worked out once and
        // reused for every pixel.
        const auto positions = lookUps();
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
            {
                auto a = aggregation;
                const auto& center = image.at (x, y);
                // The pixel goes in first with a tiny weight, so that the first look-up below
                // already has an estimate to fall back on, while the final result hardly changes.
                if (coc > 0.0)
                    a.add (center, 0.001);
                for (const auto& [offset, weight] : positions)
                {
                    auto sample = bilinear (image, x + 0.5 + offset * sx, y + 0.5 + offset * sy);
                    if (coc > 0.0)
                    {
                        const double distance = std::abs (offset) * scale, size = std::max (1.0, coc);
                        // A smooth step one pixel wide around the edge of the circle. For a size
                        // of 2, a sample 1.5 pixels away counts fully, one at 2 counts half and
                        // one at 2.5 not at all.
                        const double t = std::clamp (size - (distance - 0.5), 0.0, 1.0), k = t * t * (3.0 - 2.0 * t);
                        // A sample outside the circle is replaced by the result so far instead of
                        // being dropped, so its weight still counts but pulls the colour nowhere.
                        // The estimate depends on the samples before it, so the order of the
                        // look-ups is part of the result.
                        const auto estimate = a.finalize (center);
                        for (size_t c = 0; c < 4; ++c)
                            sample[c] = estimate[c] + (sample[c] - estimate[c]) * k;
                    }
                    a.add (sample, weight);
                }
                out.at (x, y) = a.finalize (center);
            }
        return out;
    }
};

constexpr double blurPi = 3.14159265358979323846;

/** One look-up of a pattern: its offset in pixels from the output pixel's centre and its weight. */
struct LookUp
{
    double dx = 0.0, dy = 0.0, weight = 1.0;
};

/** A pass whose look-ups pattern gives per pixel, aggregated over image at full resolution. */
inline Image applyPattern (const Image& image, const std::function<void (int x, int y, std::vector<LookUp>& lookUps)>& pattern,
                           const Aggregation& aggregation = {})
{
    Image out { image.width, image.height, std::vector<Rgba> (image.pixels.size()) };
    std::vector<LookUp> lookUps;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
        {
            // The list is shared by all pixels to save allocations, and the patterns only append.
            // Without the clear, each pixel would also take the look-ups of those before it.
            lookUps.clear();
            pattern (x, y, lookUps);
            auto a = aggregation;
            for (const auto& l : lookUps)
                a.add (bilinear (image, x + 0.5 + l.dx, y + 0.5 + l.dy), l.weight);
            // A pattern that gives no look-ups leaves transparent black, except with the alpha
            // choker, which then returns the pixel's colour fully opaque.
            out.at (x, y) = a.finalize (image.at (x, y));
        }
    return out;
}

/** The line look-ups of line at one pixel along the unit direction (sx, sy), for a local radius. */
inline void addLineLookUps (const LinePass& line, double localRadius, double sx, double sy, std::vector<LookUp>& lookUps)
{
    // Only the shape, budget and similar settings of the line are used. Its own radius, direction
    // and scale have no effect here: localRadius and the vector passed in take their place.
    for (const auto& [offset, weight] : line.lookUpsFor (localRadius))
        lookUps.push_back ({ offset * sx, offset * sy, weight });
}

/** Several images merged per pixel by an aggregation with full weights, the first standing for the
    pixel's own colour: the combine algorithm's output. */
inline Image combine (const std::vector<Image>& images, const Aggregation& aggregation = {})
{
    // There must be at least one image, and the others need as many pixels as the first, since
    // they are all read by the same index.
    Image out = images.front();
    for (size_t i = 0; i < out.pixels.size(); ++i)
    {
        auto a = aggregation;
        for (const auto& image : images)
            a.add (image.pixels[i], 1.0);
        out.pixels[i] = a.finalize (images.front().pixels[i]);
    }
    return out;
}

/** The shader library's hash-based random value in [0, 1) of a two-component seed, bit for bit. */
inline float random2 (float a, float b)
{
    // Unsigned numbers wrap at 32 bits both here and in the shader language, which the equality of
    // the two results rests on.
    const auto mix = [] (std::uint32_t x) {
        x += x << 10u;
        x ^= x >> 6u;
        x += x << 3u;
        x ^= x >> 11u;
        x += x << 15u;
        return x;
    };
    // b is mixed before a joins it, so swapping the arguments in general gives another value.
    // Callers use this to draw two numbers from one seed.
    std::uint32_t m = mix (std::bit_cast<std::uint32_t> (a) ^ mix (std::bit_cast<std::uint32_t> (b)));
    // Keeps 23 bits as the mantissa and sets the exponent of 1.0, which gives a float from 1 up to
    // just below 2. With only the top mantissa bit set this is 1.5, so the function returns 0.5.
    m = (m & 0x007FFFFFu) | 0x3F800000u;
    return std::bit_cast<float> (m) - 1.0f;
}

/** The texture position of pixel (x, y)'s centre, as the pass shader sees it. */
inline std::pair<float, float> texturePosition (int x, int y, int width, int height)
{
    // This is computed in float on purpose, because random2 hashes the bits: a difference in the
    // last place would give an unrelated random value. Pixel 20 of 64 lies at 0.3203125.
    return { ((float) x + 0.5f) / (float) width, ((float) y + 0.5f) / (float) height };
}

/** The ring pass: at least three look-ups on the circle, the box shape. */
inline void ringLookUps (double radius, int budget, std::vector<LookUp>& lookUps)
{
    // About one look-up per pixel of circumference: radius 2 has a circumference of 12.57, which
    // becomes 13 + 1 = 14 look-ups.
    const double coveredSize = 1.0 + std::ceil (2.0 * blurPi * radius);
    // The lower limit of three is applied last and so wins over the budget: a budget of 1 still
    // gives three.
    const int n = std::max (3, std::max (1, std::min ((int) std::ceil (coveredSize), budget)));
    for (int i = 0; i < n; ++i)
    {
        // The first look-up lies on the +x axis. The loop stops before the full turn, which would
        // count that point twice.
        const double a = i * 2.0 * blurPi / n;
        lookUps.push_back ({ radius * std::cos (a), radius * std::sin (a), 1.0 });
    }
}

/** The circle pass's spiral along +x, the box shape. */
inline void circleLookUps (double radius, int budget, double angle, std::vector<LookUp>& lookUps)
{
    // Half a pixel is added so that radius 0 still covers the pixel itself: the area is then
    // 0.785, which rounds up to one look-up. Radius 2 gives 19.6 and so 20, unless the budget is
    // smaller.
    const double localRadius = 0.5 + radius;
    const int n = std::min (budget, (int) std::ceil (blurPi * localRadius * localRadius));
    // rho grows roughly as the square root of twice the number of steps, so dividing by 1.4 times
    // the root of n brings the last look-up near the edge of the circle.
    const double scale = localRadius / (std::sqrt ((double) n) * 1.4);
    double vx = 1.0, vy = 0.0, rho = 1.0;
    for (int i = 0; i < n; ++i)
    {
        // Growing by the inverse of itself, rho runs 2, 2.5, 2.9 and so on, which spreads the
        // look-ups evenly over the area. It grows before the first use, so the first look-up is
        // already one scale away from the centre.
        rho += 1.0 / rho;
        // The new x is held apart because the line for vy still needs the old one. The direction
        // turns by the same angle each time and is turned before its first use.
        const double nx = std::cos (angle) * vx - std::sin (angle) * vy;
        vy = std::sin (angle) * vx + std::cos (angle) * vy;
        vx = nx;
        lookUps.push_back ({ scale * (rho - 1.0) * vx, scale * (rho - 1.0) * vy, 1.0 });
    }
}

/** The random pass's points at pixel (x, y) of a width × height image, shape 0 circle, 1 box,
    2 triangle. */
inline void randomLookUps (int x, int y, int width, int height, double radius, int budget, int shape, std::vector<LookUp>& lookUps)
{
    // These are copies that serve as the seed and move on with every draw. Each pixel starts from
    // its own position, so the points differ from pixel to pixel but are the same in every run.
    auto [sx, sy] = texturePosition (x, y, width, height);
    for (int i = 0; i < budget; ++i)
    {
        float px = 0.0f, py = 0.0f;
        if (shape == 2)
        {
            const float r1 = random2 (sx, sy), r2 = random2 (sy, sx);
            sx += 0.001f;
            sy += 0.001f;
            // The root spreads the points evenly over the triangle instead of crowding them at its
            // tip. The corners are (0, 1), (-1, -1/3) and (1, -1/3); r1 = 0.25 and r2 = 0.5 give
            // the point (0, 0.333).
            const float q = std::sqrt (r1);
            px = q * (1.0f - r2) * -1.0f + q * r2 * 1.0f;
            py = (1.0f - q) * 1.0f + q * (1.0f - r2) * (-1.0f / 3.0f) + q * r2 * (-1.0f / 3.0f);
        }
        else
            for (int attempt = 0; attempt < 100; ++attempt)
            {
                // The range 0 to 1 is stretched to -1 to 1. The two coordinates use the same seed
                // with its parts swapped, and the seed advances even when the point is then
                // rejected.
                px = 2.0f * random2 (sx, sy) - 1.0f;
                py = 2.0f * random2 (sy, sx) - 1.0f;
                sx += 0.001f;
                sy += 0.001f;
                // The box takes the first point. The circle draws again until a point lies inside,
                // and after a hundred attempts keeps the last one, wherever it lies.
                if (shape != 0 || std::sqrt (px * px + py * py) < 1.0f)
                    break;
            }
        lookUps.push_back ({ radius * px, radius * py, 1.0 });
    }
}

/** The diffuse pass's walk at pixel (x, y) over image. */
inline void diffuseLookUps (const Image& image, int x, int y, double radius, int budget, double direction, bool constantStep, bool randomEscape,
                            std::vector<LookUp>& lookUps)
{
    // Brightness times alpha at a position in pixels: the height of the landscape the walk moves
    // over. Positions outside the image are mirrored back by bilinear.
    const auto power = [&image] (double px, double py) {
        const auto c = bilinear (image, px, py);
        return (0.30 * c[0] + 0.59 * c[1] + 0.11 * c[2]) * c[3];
    };
    // The budget is stretched over the radius, with steps of at least one pixel: radius 40 with a
    // budget of 10 gives 4, radius 5 gives 1.
    const double size = std::max (1.0, radius / budget);
    double u = 0.0, v = 0.0;
    const double cx = x + 0.5, cy = y + 0.5;
    // Even a budget of 1 leaves room for two look-ups, the pixel itself and one step away from it.
    for (int i = 0; i < std::max (2, budget); ++i)
    {
        lookUps.push_back ({ u, v, 1.0 });
        // The slope is taken from the neighbours one step length away on either side, at the
        // current position of the walk and not at the output pixel.
        double gx = (power (cx + u + size, cy + v) - power (cx + u - size, cy + v)) * 0.5;
        double gy = (power (cx + u, cy + v + size) - power (cx + u, cy + v - size)) * 0.5;
        // On flat ground there is no direction to follow. The walk then ends with the look-ups it
        // has, or goes on in a random direction.
        if (std::hypot (gx, gy) < 1e-6)
        {
            if (! randomEscape)
                break;
            // The seed is the output pixel and not the place reached, so each flat spot met in one
            // walk gives the same direction.
            const auto [px, py] = texturePosition (x, y, image.width, image.height);
            gx = random2 (px, py) - 0.5;
            gy = random2 (py, px) - 0.5;
        }
        const double length = std::hypot (gx, gy);
        // With a constant step the slope gives only the direction and the walk moves by exactly
        // size. Otherwise steeper ground makes longer steps.
        const double k = constantStep ? 1.0 / length : 2.0 * std::sqrt (2.0);
        gx *= k;
        gy *= k;
        // The slope is turned by the direction before the step: 0 walks towards brighter parts,
        // half a turn towards darker ones.
        u += (gx * std::cos (direction) - gy * std::sin (direction)) * size;
        v += (gx * std::sin (direction) + gy * std::cos (direction)) * size;
        // The test follows the move, so a position beyond the radius is never added as a look-up.
        if (std::hypot (u, v) > radius)
            break;
    }
}

/** The test image's colour at texel (x, y): small integers over 16, exact on both sides. */
inline Rgba patternAt (int x, int y)
{
    // The remainder gives 0 to 16 and so levels from 0 to 1. Texel (20, 15) has red 338 % 17 = 15,
    // which is 0.9375.
    const auto level = [] (int v) { return (double) (v % 17) / 16.0; };
    // Alpha starts at 0.25, so no texel is fully transparent and the colour can always be
    // recovered from the premultiplied value.
    return { level (x * 7 + y * 13 + 3), level (x * 11 + y * 5 + 1), level (x * 3 + y * 17 + 9), 0.25 + 0.75 * level (x * 5 + y * 3 + 7) };
}

/** The pattern over width × height. */
inline Image patternImage (int width, int height)
{
    Image image { width, height, std::vector<Rgba> ((size_t) (width * height)) };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.at (x, y) = patternAt (x, y);
    return image;
}

/** The pattern as a texture of 64 × 48 pixels, each pixel uniform. */
class TestBlurPatternTexture : public vimor::Texture
{
    QEL_OBJECT (TestBlurPatternTexture, vimor::Texture)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // The shader repeats the formulas of patternAt and the two have to change together, as
        // patternImage is the processor's copy of this texture. Rounding the position down to a
        // texel keeps each pixel uniform wherever inside it the shader samples.
        _2dLayersTestSupport::declareText (c, "shaderSourceCode",
                                           "#include \"Texture.kglsl\"\n"
                                           "struct TestBlurPatternTexture : Texture\n"
                                           "{\n"
                                           "    ivec2 getResolution() { return ivec2 (64, 48); }\n"
                                           "    float level (int v) { return float (v % 17) / 16.0; }\n"
                                           "    vec4 compute (mat3 c)\n"
                                           "    {\n"
                                           "        vec2 p = c[2].xy / c[2].z;\n"
                                           "        int x = int (floor (p.x * 64.0));\n"
                                           "        int y = int (floor (p.y * 48.0));\n"
                                           "        return vec4 (level (x * 7 + y * 13 + 3), level (x * 11 + y * 5 + 1), level (x * 3 + y * 17 + 9),\n"
                                           "                     0.25 + 0.75 * level (x * 5 + y * 3 + 7));\n"
                                           "    }\n"
                                           "};\n");
    }
    TestBlurPatternTexture() : Texture (staticMetaClass) {}
};

/** One white pixel at (20, 15) on opaque black, 64 × 48. */
class TestBlurDotTexture : public vimor::Texture
{
    QEL_OBJECT (TestBlurDotTexture, vimor::Texture)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // The position is rounded down to a texel before the comparison, so the whole pixel is
        // white: x from 0.3125 up to 0.328125.
        _2dLayersTestSupport::declareText (c, "shaderSourceCode",
                                           "#include \"Texture.kglsl\"\n"
                                           "struct TestBlurDotTexture : Texture\n"
                                           "{\n"
                                           "    ivec2 getResolution() { return ivec2 (64, 48); }\n"
                                           "    vec4 compute (mat3 c)\n"
                                           "    {\n"
                                           "        vec2 p = c[2].xy / c[2].z;\n"
                                           "        bool dot = int (floor (p.x * 64.0)) == 20 && int (floor (p.y * 48.0)) == 15;\n"
                                           "        return dot ? vec4 (1.0) : vec4 (0.0, 0.0, 0.0, 1.0);\n"
                                           "    }\n"
                                           "};\n");
    }
    TestBlurDotTexture() : Texture (staticMetaClass) {}
};

/** A depth map that is not empty: 2 m everywhere. */
class TestBlurDepthMap : public vimor::DepthMap
{
    QEL_OBJECT (TestBlurDepthMap, vimor::DepthMap)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // The shader returns the depth with a negative sign. The depth and the normal ignore the
        // position, so every sample is as deep as its neighbours.
        _2dLayersTestSupport::declareText (c, "shaderSourceCode",
                                           "#include \"DepthMap.kglsl\"\n"
                                           "struct TestBlurDepthMap : DepthMap\n"
                                           "{\n"
                                           "    bool isEmpty() { return false; }\n"
                                           "    float computeNormalizedDepth (mat3 c) { return -2.0; }\n"
                                           "    vec3 computeNormalFromDepth (mat3 c) { return vec3 (0.0, 0.0, 1.0); }\n"
                                           "};\n");
    }
    TestBlurDepthMap() : DepthMap (staticMetaClass) {}
};

/** Two planes: 2 m on the left half, 10 m on the right. */
class TestTwoPlaneDepthMap : public vimor::DepthMap
{
    QEL_OBJECT (TestTwoPlaneDepthMap, vimor::DepthMap)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // The change lies exactly between two pixel columns when the width is even: of 64 columns,
        // 31 has its centre at 0.492 and is near, 32 at 0.508 and is far.
        _2dLayersTestSupport::declareText (c, "shaderSourceCode",
                                           "#include \"DepthMap.kglsl\"\n"
                                           "struct TestTwoPlaneDepthMap : DepthMap\n"
                                           "{\n"
                                           "    bool isEmpty() { return false; }\n"
                                           "    float computeNormalizedDepth (mat3 c) { return c[2].x / c[2].z < 0.5 ? -2.0 : -10.0; }\n"
                                           "    vec3 computeNormalFromDepth (mat3 c) { return vec3 (0.0, 0.0, 1.0); }\n"
                                           "};\n");
    }
    TestTwoPlaneDepthMap() : DepthMap (staticMetaClass) {}
    /** The depth at texture position u. */
    static double at (double u) { return u < 0.5 ? 2.0 : 10.0; }
};

/** Two planes for the legacy depth of field: 7 m on the left half, 13.5 m on the right. */
class TestLegacyDepthMap : public vimor::DepthMap
{
    QEL_OBJECT (TestLegacyDepthMap, vimor::DepthMap)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        _2dLayersTestSupport::declareText (c, "shaderSourceCode",
                                           "#include \"DepthMap.kglsl\"\n"
                                           "struct TestLegacyDepthMap : DepthMap\n"
                                           "{\n"
                                           "    bool isEmpty() { return false; }\n"
                                           "    float computeNormalizedDepth (mat3 c) { return c[2].x / c[2].z < 0.5 ? -7.0 : -13.5; }\n"
                                           "    vec3 computeNormalFromDepth (mat3 c) { return vec3 (0.0, 0.0, 1.0); }\n"
                                           "};\n");
    }
    TestLegacyDepthMap() : DepthMap (staticMetaClass) {}
};

/** A circle of confusion of 2 pixels at every depth. */
class TestConstantCoc : public vimor::ScalarFunction
{
    QEL_OBJECT (TestConstantCoc, vimor::ScalarFunction)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // The shader and evaluateScalar below give the same constant, one for each side, and must
        // be changed together.
        _2dLayersTestSupport::declareText (c, "shaderSourceCode",
                                           "#include \"Function.kglsl\"\n"
                                           "struct TestConstantCoc : Function { vec4 compute (float x) { return vec4 (2.0); } };\n");
    }
    TestConstantCoc() = default;
    bool evaluateScalar (double, double& value) override
    {
        value = 2.0;
        return true;
    }
};

/** A direction map of one value everywhere. */
class TestDirectionMask : public vimor::Mask
{
    QEL_OBJECT (TestDirectionMask, vimor::Mask)

public:
    TestDirectionMask() = default;
    // The texture is a member, so the pointer is good only as long as the mask lives. The input is
    // ignored, and a test chooses the direction through value.
    vimor::Texture* getMaskTexture (const vimor::LayerModifierInput&) override { return &value; }
    vimor::UniformTexture value;
};

/** An algorithm that reports a fixed maximum down-sampling and renders nothing. */
class TestSpacingBlurAlgorithm : public vimor::BlurAlgorithm
{
    QEL_OBJECT (TestSpacingBlurAlgorithm, vimor::BlurAlgorithm)

public:
    TestSpacingBlurAlgorithm() = default;
    std::uint64_t computePerfectBudget (const vimor::BlurRequest&) override { return perfect; }
    glm::vec2 getMaximumDownSampling() override { return spacing; }
    // The input comes back as it is, so the caller receives a texture without any pass having run.
    vimor::Texture* blur (const vimor::BlurRequest&, vimor::Texture* input) override { return input; }
    // The two axes differ, so a mix-up of x and y gives another number. Tests may overwrite this
    // and the budget below before use.
    glm::vec2 spacing { 8.0f, 2.0f };
    std::uint64_t perfect = 0;
};

/** An opaque white sprite image: every sprite weighs its pixel fully. */
class TestWhiteSpriteGenerator : public vimor::LayerGenerator
{
    QEL_OBJECT (TestWhiteSpriteGenerator, vimor::LayerGenerator)

public:
    // The colour is set once here. getRawTexture then hands out the address of the member, which
    // lives as long as the generator.
    TestWhiteSpriteGenerator() { white.color.setRGBA (1.0, 1.0, 1.0, 1.0); }
    vimor::Texture* getRawTexture() override { return &white; }
    glm::vec2 getSize() const override { return { 0.0f, 0.0f }; }
    glm::vec2 getResolution() const override { return { 16.0f, 16.0f }; }
    vimor::UniformTexture white;
};

/** A mask of 1 with 0.5 at pixel (20, 15) of 64 × 48. */
class TestSpriteMaskTexture : public vimor::Texture
{
    QEL_OBJECT (TestSpriteMaskTexture, vimor::Texture)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // The value is halved in the colour channels while alpha stays 1. The pixel is the one
        // that is white in TestBlurDotTexture.
        _2dLayersTestSupport::declareText (c, "shaderSourceCode",
                                           "#include \"Texture.kglsl\"\n"
                                           "struct TestSpriteMaskTexture : Texture\n"
                                           "{\n"
                                           "    ivec2 getResolution() { return ivec2 (64, 48); }\n"
                                           "    vec4 compute (mat3 c)\n"
                                           "    {\n"
                                           "        vec2 p = c[2].xy / c[2].z;\n"
                                           "        bool halved = int (floor (p.x * 64.0)) == 20 && int (floor (p.y * 48.0)) == 15;\n"
                                           "        return halved ? vec4 (0.5, 0.5, 0.5, 1.0) : vec4 (1.0);\n"
                                           "    }\n"
                                           "};\n");
    }
    TestSpriteMaskTexture() : Texture (staticMetaClass) {}
};

/** An aggregator whose shader does not compile: every program holding it is refused. */
class TestBrokenColorAggregator : public vimor::ColorAggregator
{
    QEL_OBJECT (TestBrokenColorAggregator, vimor::ColorAggregator)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // noSuchValue is declared nowhere, and that is what makes the compilation fail. The rest
        // has to stay valid, so that this name remains the only reason.
        _2dLayersTestSupport::declareText (c, "shaderSourceCode",
                                           "#include \"ColorAggregator.kglsl\"\n"
                                           "struct TestBrokenColorAggregator : ColorAggregator\n"
                                           "{\n"
                                           "    void getData (vec4 weights, vec4 color, out vec4 data1, out vec4 data2)\n"
                                           "    {\n"
                                           "        data1 = color * noSuchValue;\n"
                                           "        data2 = weights;\n"
                                           "    }\n"
                                           "};\n");
    }
    TestBrokenColorAggregator() : ColorAggregator (staticMetaClass) {}
};

/** What the sprite blur accumulates and gives: the two targets' sums and the finalized image. */
struct SpriteSplat
{
    // data1 holds the aggregation's accumulator and data2 its weights, both before the division.
    // result is what finalize makes of them.
    Image data1, data2, result;
};

/** The sprite blur with an opaque white sprite, on the processor: every output pixel centre of a
    width × height target takes the pixels of working whose quad covers it (the pixel plus
    radius × mask full-resolution pixels on each side). */
inline SpriteSplat spriteSplat (const Image& working, int width, int height, double radius, const std::function<double (int, int)>& mask,
                                const Aggregation& aggregation = {})
{
    SpriteSplat out;
    for (auto* image : { &out.data1, &out.data2, &out.result })
        *image = Image { width, height, std::vector<Rgba> ((size_t) (width * height)) };
    // The size of one working pixel in output pixels: a working image 16 wide on a target 64 wide
    // gives 4.
    const double sx = (double) width / working.width, sy = (double) height / working.height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            auto a = aggregation;
            for (int row = 0; row < working.height; ++row)
                for (int column = 0; column < working.width; ++column)
                {
                    // The mask is asked with the coordinates of the working pixel, not of the
                    // output pixel, so it changes the size of that pixel's own sprite.
                    const double local = radius * mask (column, row);
                    // With sx = 4 and a local radius of 3, column 2 has its centre at 10 and
                    // reaches 5 to each side, which covers the output pixels 5 to 14. At a local
                    // radius of 0 each sprite covers just its own pixel.
                    if (std::abs (x + 0.5 - (column + 0.5) * sx) < 0.5 * sx + local && std::abs (y + 0.5 - (row + 0.5) * sy) < 0.5 * sy + local)
                        a.add (working.at (column, row), 1.0);
                }
            out.data1.at (x, y) = a.accumulator;
            out.data2.at (x, y) = a.weights;
            // No colour of an input pixel is passed on here, so the alpha choker would give black
            // with the computed alpha. The other kinds do not look at it.
            out.result.at (x, y) = a.finalize ({});
        }
    return out;
}

/** The test classes above. */
class BlurTestLibrary : public qel::Library
{
public:
    BlurTestLibrary()
    {
        // Each class is registered under its own name together with the name of its base. A new
        // test class of this file needs a line here to be found by name.
        qel::declareClass<TestBlurPatternTexture> (*this, "TestBlurPatternTexture", "Texture");
        qel::declareClass<TestSpacingBlurAlgorithm> (*this, "TestSpacingBlurAlgorithm", "BlurAlgorithm");
        qel::declareClass<TestBlurDotTexture> (*this, "TestBlurDotTexture", "Texture");
        qel::declareClass<TestDirectionMask> (*this, "TestDirectionMask", "Mask");
        qel::declareClass<TestBlurDepthMap> (*this, "TestBlurDepthMap", "DepthMap");
        qel::declareClass<TestConstantCoc> (*this, "TestConstantCoc", "ScalarFunction");
        qel::declareClass<TestTwoPlaneDepthMap> (*this, "TestTwoPlaneDepthMap", "DepthMap");
        qel::declareClass<TestWhiteSpriteGenerator> (*this, "TestWhiteSpriteGenerator", "LayerGenerator");
        qel::declareClass<TestSpriteMaskTexture> (*this, "TestSpriteMaskTexture", "Texture");
        qel::declareClass<TestBrokenColorAggregator> (*this, "TestBrokenColorAggregator", "ColorAggregator");
        qel::declareClass<TestLegacyDepthMap> (*this, "TestLegacyDepthMap", "DepthMap");
    }
    ~BlurTestLibrary() override
    {
        // This is a copy of the list, so removing classes from the library does not disturb the
        // loop, which runs from the last entry to the first.
        const auto classes = getClasses();
        for (auto it = classes.rbegin(); it != classes.rend(); ++it)
            removeClass (*it);
    }
    // ensureBlurTestClasses searches for this very name. If the two differed, each call would add
    // another library.
    juce::String getName() const override { return "2dLayersBlurTests"; }
};

/** The blur test classes, once. */
inline void ensureBlurTestClasses()
{
    auto& top = qel::getTopLevelLibrary();
    // Every suite can call this in its setup, since once the library is found nothing more is
    // added.
    if (top.findChildLibrary ("2dLayersBlurTests") == nullptr)
        top.addChildLibrary (new BlurTestLibrary());
}

} // namespace blurTestSupport
