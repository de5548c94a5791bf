// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The blur classes with the function plugin loaded (the line passes' weight shapes live there),
// and a processor reference of the line passes and aggregators.
#pragma once

#include "../ModifierTestSupport.h"

#include "Plugins/Standard/2dLayers/Modifier/Blur/Algorithm/CompositeBlurAlgorithms.h"
#include "Plugins/Standard/2dLayers/Modifier/Blur/Algorithm/LineBlurAlgorithms.h"
#include "Plugins/Standard/2dLayers/Modifier/Blur/BlurV8LayerModifier.h"
#include "Plugins/Standard/Tool/ToolLibrary.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

namespace blurTestSupport
{
/** Drops the prototypes whose defaults name the function plugin's shapes. */
inline void releaseShapePrototypes()
{
    for (const char* name : { "ShapeBasedPassBlurAlgorithm", "LineBasedPassBlurAlgorithm", "DirectionalBlurAlgorithm", "CompositeBlurAlgorithm",
                              "MultiPassBlurAlgorithm", "BlurV8LayerModifier" })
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
        if (qel::findClassByName ("GaussFunctionShape") == nullptr)
        {
            tool = vimor::createToolPluginLibrary();
            tool->initialize();
            qel::getTopLevelLibrary().addChildLibrary (tool);
        }
        releaseShapePrototypes();
    }
    static void TearDownTestSuite()
    {
        if (tool != nullptr)
        {
            tool->deinitialize();
            qel::getTopLevelLibrary().removeChildLibrary (tool);
            tool = nullptr;
        }
        releaseShapePrototypes();
    }
    static inline vimor::PluginLibrary* tool = nullptr;
};

using Rgba = std::array<double, 4>;

/** A straight-alpha image, rows from the top. */
struct Image
{
    int width = 0, height = 0;
    std::vector<Rgba> pixels;
    Rgba& at (int x, int y) { return pixels[(size_t) (y * width + x)]; }
    const Rgba& at (int x, int y) const { return pixels[(size_t) (y * width + x)]; }
};

/** Mirrored repeat of a texel index. */
inline int mirrored (int i, int n)
{
    const int period = 2 * n;
    i = ((i % period) + period) % period;
    return i < n ? i : period - 1 - i;
}

/** Bilinear read at a position in pixels (texel centres at k + 0.5), wrapped by mirroring. */
inline Rgba bilinear (const Image& image, double px, double py)
{
    const double fx = px - 0.5, fy = py - 0.5;
    const int x0 = (int) std::floor (fx), y0 = (int) std::floor (fy);
    const double tx = fx - x0, ty = fy - y0;
    Rgba r {};
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i)
        {
            const double w = (i == 0 ? 1.0 - tx : tx) * (j == 0 ? 1.0 - ty : ty);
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
    Aggregator kind = Aggregator::average;
    double gamma = 2.2, exponent = 5.0, amount = 1.0;
    Rgba accumulator {}, weights {};

    void add (const Rgba& color, double coeff)
    {
        Rgba d1 {}, d2 {};
        const Rgba w { coeff, coeff, coeff, coeff };
        switch (kind)
        {
            case Aggregator::average:
            case Aggregator::maximum:
                for (size_t c = 0; c < 3; ++c)
                    d1[c] = color[c] * color[3] * w[c];
                d1[3] = color[3] * w[3];
                d2 = w;
                break;
            case Aggregator::minimum:
                for (size_t c = 0; c < 3; ++c)
                    d1[c] = (1.0 - color[c]) * color[3] * w[c];
                d1[3] = color[3] * w[3];
                d2 = w;
                break;
            case Aggregator::gamma:
                for (size_t c = 0; c < 3; ++c)
                    d1[c] = std::pow (color[c], std::max (0.01, gamma)) * color[3] * w[c];
                d1[3] = color[3] * w[3];
                d2 = w;
                break;
            case Aggregator::highlights:
            {
                const double baseLevel = 1.0 - std::min (0.999, std::pow (amount, 0.1));
                Rgba hw {};
                for (size_t c = 0; c < 3; ++c)
                {
                    const double p = std::pow (color[c] * color[3], std::max (0.001, exponent));
                    hw[c] = (baseLevel + p * (1.0 - baseLevel)) * coeff;
                    d1[c] = color[c] * color[3] * hw[c];
                }
                hw[3] = coeff;
                d1[3] = color[3] * coeff;
                d2 = hw;
                break;
            }
            case Aggregator::alphaChoker:
                for (size_t c = 0; c < 4; ++c)
                    d1[c] = (1.0 - color[3]) * coeff;
                d2 = w;
                break;
        }
        const bool maximum = kind == Aggregator::maximum || kind == Aggregator::minimum || kind == Aggregator::alphaChoker;
        for (size_t c = 0; c < 4; ++c)
        {
            accumulator[c] = maximum ? std::max (accumulator[c], d1[c]) : accumulator[c] + d1[c];
            weights[c] = maximum ? std::max (weights[c], d2[c]) : weights[c] + d2[c];
        }
    }

    Rgba finalize (const Rgba& sampleColor) const
    {
        Rgba res {};
        for (size_t c = 0; c < 4; ++c)
            res[c] = accumulator[c] / std::max (weights[c], 1e-30);
        if (kind == Aggregator::alphaChoker)
            return { sampleColor[0], sampleColor[1], sampleColor[2], 1.0 - res[3] };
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
        out[3] = kind == Aggregator::minimum || kind == Aggregator::gamma ? res[3] : std::clamp (res[3], 0.0, 1.0);
        return out;
    }
};

/** The Gauss shape: exp (−0.5 (4 (1 − x))²), 0 past four deviations. */
inline double gaussShape (double x)
{
    const double n = 4.0 * (1.0 - x);
    return std::abs (n) > 4.0 ? 0.0 : std::exp (-0.5 * n * n);
}

/** A directional line pass over image at full resolution. */
struct LinePass
{
    double direction = 0.0, radius = 0.0;
    int budget = 1000;
    std::function<double (double)> shape = gaussShape;
    double centering = 0.0, shift = 0.0;
    bool mirror = true, excludeInputPixel = false;
    Aggregation aggregation;

    /** The pixel-space positions of the look-ups of one pixel, relative to it, and their weights. */
    std::vector<std::pair<double, double>> lookUps() const
    {
        const double coveredSize = 1.0 + std::ceil (2.0 * radius);
        const int n = std::max (1, std::min ((int) std::ceil (coveredSize), budget));
        const double size = coveredSize / n, halfN = (n - 1) * 0.5;
        int excluded = -1;
        if (excludeInputPixel && size == 1.0 && radius > 0.0)
        {
            const double index = std::floor (halfN + centering * radius / size + 0.5);
            if (index >= 0 && index <= n - 1)
                excluded = (int) index;
        }
        const double iScale = 2.0 * radius / (n + 1);
        std::vector<std::pair<double, double>> result;
        for (int i = 0; i < n; ++i)
        {
            if (i == excluded)
                continue;
            const double x = iScale * (i - halfN);
            const double k = x / (radius + 0.5);
            const double weight = std::abs (k) >= 1.0 ? 0.0 : (mirror ? shape (1.0 - std::abs (k)) : shape ((k + 1.0) * 0.5)) + shift;
            result.push_back ({ -(centering * radius + halfN * size) + i * size, weight });
        }
        return result;
    }

    Image apply (const Image& image) const
    {
        Image out { image.width, image.height, std::vector<Rgba> (image.pixels.size()) };
        const double sx = std::cos (direction), sy = std::sin (direction);
        const auto positions = lookUps();
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
            {
                auto a = aggregation;
                for (const auto& [offset, weight] : positions)
                    a.add (bilinear (image, x + 0.5 + offset * sx, y + 0.5 + offset * sy), weight);
                out.at (x, y) = a.finalize (image.at (x, y));
            }
        return out;
    }
};

/** The test image's colour at texel (x, y): small integers over 16, exact on both sides. */
inline Rgba patternAt (int x, int y)
{
    const auto level = [] (int v) { return (double) (v % 17) / 16.0; };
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

/** An algorithm that reports a fixed maximum down-sampling and renders nothing. */
class TestSpacingBlurAlgorithm : public vimor::BlurAlgorithm
{
    QEL_OBJECT (TestSpacingBlurAlgorithm, vimor::BlurAlgorithm)

public:
    TestSpacingBlurAlgorithm() = default;
    std::uint64_t computePerfectBudget (const vimor::BlurRequest&) override { return perfect; }
    glm::vec2 getMaximumDownSampling() override { return spacing; }
    vimor::Texture* blur (const vimor::BlurRequest&, vimor::Texture* input) override { return input; }
    glm::vec2 spacing { 8.0f, 2.0f };
    std::uint64_t perfect = 0;
};

/** The test classes above. */
class BlurTestLibrary : public qel::Library
{
public:
    BlurTestLibrary()
    {
        qel::declareClass<TestBlurPatternTexture> (*this, "TestBlurPatternTexture", "Texture");
        qel::declareClass<TestSpacingBlurAlgorithm> (*this, "TestSpacingBlurAlgorithm", "BlurAlgorithm");
    }
    ~BlurTestLibrary() override
    {
        const auto classes = getClasses();
        for (auto it = classes.rbegin(); it != classes.rend(); ++it)
            removeClass (*it);
    }
    juce::String getName() const override { return "2dLayersBlurTests"; }
};

/** The blur test classes, once. */
inline void ensureBlurTestClasses()
{
    auto& top = qel::getTopLevelLibrary();
    if (top.findChildLibrary ("2dLayersBlurTests") == nullptr)
        top.addChildLibrary (new BlurTestLibrary());
}

} // namespace blurTestSupport
