// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The circle-of-confusion shaders, the depth-of-field visualisation and the anti-aliasing modifier
// drawn on Mesa into RGBA32F targets and read back, against processor references.
#include "../ModifierGLTestSupport.h"
#include "BlurTestSupport.h"

#include "Libraries/VimorSDK/Engine/FrameInformation.h"
#include "Libraries/VimorSDK/Graphics/Texture/UniformTexture.h"
#include "Plugins/Standard/2dLayers/Modifier/Blur/AntiAliasingLayerModifier.h"
#include "Plugins/Standard/2dLayers/Modifier/Blur/CocFunctions.h"
#include "Plugins/Standard/2dLayers/Modifier/Blur/DepthOfFieldV8LayerModifier.h"

#include <cmath>

namespace depthOfFieldGLTest
{
using namespace modifierTestSupport;
using blurTestSupport::TestBlurDepthMap;

// The probe shader repeats this width as the literal 64.0, because its source is a string that
// cannot see the constant. Change both together, or the columns are evaluated at distances other
// than those probeDepth gives.
constexpr int probeWidth = 64;

/** Distance of probe column x: 0.25 m steps from 0.25 m. */
double probeDepth (int x)
{
    // Column 0 gives 0.25 m and column 63 gives 16 m, so the references never divide by zero.
    // Multiples of a quarter are exact in float, which lets expectProbe compare the returned
    // distance for equality.
    return 0.25 * (x + 1);
}

/** Writes a function's value and derivative at the distance of each column, and the distance. */
class TestCocProbe : public vimor::Texture
{
    QEL_OBJECT (TestCocProbe, vimor::Texture)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // The shader recovers the column index from the normalised coordinate: the centre of
        // column 7 is 7.5 / 64, which scales to 7.5, floors to 7 and becomes 2.0 m, as in
        // probeDepth. The distance goes out in the third channel so that a shifted column shows up
        // separately from a wrong function value.
        declareText (c, "shaderSourceCode",
                     "#include \"Texture.kglsl\"\n"
                     "#include \"Function.kglsl\"\n"
                     "struct TestCocProbe : Texture\n"
                     "{\n"
                     "    Function function;\n"
                     "    vec4 compute (mat3 c)\n"
                     "    {\n"
                     "        float x = 0.25 * (floor ((c[2].x / c[2].z) * 64.0) + 1.0);\n"
                     "        float y;\n"
                     "        float derivative;\n"
                     "        function.computeScalarAndDerivative (x, y, derivative);\n"
                     "        return vec4 (y, derivative, x, 1.0);\n"
                     "    }\n"
                     "};\n");
    }
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&TestCocProbe::function, "WeakPointer(Function({input=PositiveMeters,output=PositivePixels}))", "function");
    }
    TestCocProbe() : Texture (staticMetaClass) { function.setParent (this); }
    // The probe is a local in expectProbe while the function belongs to the caller, so the pointer
    // is cleared before the probe goes away.
    ~TestCocProbe() override { function.set (nullptr, false); }
    qel::ObjectWeakPointer function;
};

/** Straight edges at several angles, each ramping over 0.8 pixel of a 64 × 64 image. */
class TestEdgesPattern : public vimor::Texture
{
    QEL_OBJECT (TestEdgesPattern, vimor::Texture)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // Each channel holds one edge at its own position and angle, in radians. Alpha runs from
        // 0.4 to 1.0, so it varies over the image and a filter that smoothed it would be noticed.
        // The origins, angles and slope are repeated in edge and at below and must stay equal to
        // them.
        declareText (c, "shaderSourceCode",
                     "#include \"Texture.kglsl\"\n"
                     "struct TestEdgesPattern : Texture\n"
                     "{\n"
                     "    float edge (vec2 p, vec2 origin, float angle)\n"
                     "    {\n"
                     "        return clamp (dot (p - origin, vec2 (cos (angle), sin (angle))) * 80.0 + 0.5, 0.0, 1.0);\n"
                     "    }\n"
                     "    vec4 compute (mat3 c)\n"
                     "    {\n"
                     "        vec2 p = c[2].xy / c[2].z;\n"
                     "        return vec4 (edge (p, vec2 (0.37, 0.5), 0.0), edge (p, vec2 (0.5, 0.43), 0.5236), edge (p, vec2 (0.61, 0.55), 2.3562),\n"
                     "                     0.4 + 0.6 * edge (p, vec2 (0.5, 0.52), 1.309));\n"
                     "    }\n"
                     "};\n");
    }
    TestEdgesPattern() : Texture (staticMetaClass) {}

    // Processor twin of the shader's edge. The slope of 80 per unit gives 0.5 on the line itself;
    // for the upright edge at 0.37, u = 0.375 gives 0.005 * 80 + 0.5 = 0.9.
    static double edge (double u, double v, double ox, double oy, double angle)
    {
        return std::clamp (((u - ox) * std::cos (angle) + (v - oy) * std::sin (angle)) * 80.0 + 0.5, 0.0, 1.0);
    }
    static Rgba at (double u, double v)
    {
        return { edge (u, v, 0.37, 0.5, 0.0), edge (u, v, 0.5, 0.43, 0.5236), edge (u, v, 0.61, 0.55, 2.3562), 0.4 + 0.6 * edge (u, v, 0.5, 0.52, 1.309) };
    }
};

/** The modifier's steps on the processor, reading the pattern at exact positions. */
Rgba antiAliased (double u, double v, double step, double intensity)
{
    // The weights add up to 1, so a grey keeps its own value as luma. Alpha takes no part.
    const auto luma = [] (const Rgba& c) { return c[0] * 0.299 + c[1] * 0.587 + c[2] * 0.114; };
    const auto at = [] (double x, double y) { return TestEdgesPattern::at (x, y); };
    const Rgba input = at (u, v);
    // Only the four diagonal neighbours are read, each one step away on both axes.
    const double nw = luma (at (u - step, v - step)), ne = luma (at (u + step, v - step));
    const double sw = luma (at (u - step, v + step)), se = luma (at (u + step, v + step));
    const double m = luma (input);
    const double lumaMin = std::min ({ m, nw, ne, sw, se }), lumaMax = std::max ({ m, nw, ne, sw, se });
    // The direction runs along the edge, at right angles to the change in luma. With 0 on the left
    // and 1 on the right, dx is 0 and dy is 0 - 2 = -2, so the blur runs vertically.
    double dx = -((nw + ne) - (sw + se)), dy = (nw + sw) - (ne + se);
    // An eighth of the mean neighbour luma, but at least 1/128, keeps the next division finite
    // when either component is zero, as on flat areas and axis-aligned edges.
    const double reduce = std::max ((nw + ne + sw + se) * 0.25 / 8.0, 1.0 / 128.0);
    // Dividing by the smaller component stretches the span for edges close to an axis. In the
    // 0-to-1 example the mean is 0.5, reduce is 0.0625 and rcp is 16, so dy becomes -32 and is
    // clamped to -8 steps.
    const double rcp = 1.0 / (std::min (std::abs (dx), std::abs (dy)) + reduce);
    dx = std::clamp (dx * rcp, -8.0, 8.0) * step;
    dy = std::clamp (dy * rcp, -8.0, 8.0) * step;
    Rgba a {}, b {};
    // The inner pair lies a sixth of the span either side of the pixel, since 1/3 - 0.5 = -1/6;
    // the outer pair below lies at its two ends.
    const Rgba a1 = at (u + dx * (1.0 / 3.0 - 0.5), v + dy * (1.0 / 3.0 - 0.5)), a2 = at (u + dx * (2.0 / 3.0 - 0.5), v + dy * (2.0 / 3.0 - 0.5));
    const Rgba b1 = at (u - 0.5 * dx, v - 0.5 * dy), b2 = at (u + 0.5 * dx, v + 0.5 * dy);
    for (size_t i = 0; i < 3; ++i)
    {
        a[i] = 0.5 * (a1[i] + a2[i]);
        // Half of a is already a quarter of each inner sample, so b is the plain average of all
        // four.
        b[i] = 0.5 * a[i] + 0.25 * (b1[i] + b2[i]);
    }
    // The wide average is dropped for the narrow one when its luma leaves the range of the pixel
    // and its neighbours, a sign that the outer samples reached something beyond this edge.
    const double lumaB = luma (b);
    Rgba fxaa = (lumaB < lumaMin || lumaB > lumaMax) ? a : b;
    // Taking alpha from the input makes the blend below leave it unchanged at every intensity.
    fxaa[3] = input[3];
    Rgba result {};
    for (size_t i = 0; i < 4; ++i)
        result[i] = input[i] + (fxaa[i] - input[i]) * intensity;
    return result;
}

class DepthOfFieldGLClasses : public qel::Library
{
public:
    DepthOfFieldGLClasses()
    {
        qel::declareClass<TestCocProbe> (*this, "TestCocProbe", "Texture");
        qel::declareClass<TestEdgesPattern> (*this, "TestEdgesPattern", "Texture");
    }
    ~DepthOfFieldGLClasses() override
    {
        // The list is taken into a local before anything is removed, then walked backwards.
        const auto classes = getClasses();
        for (auto it = classes.rbegin(); it != classes.rend(); ++it)
            removeClass (*it);
    }
    juce::String getName() const override { return "DepthOfFieldGLClasses"; }
};

class DepthOfFieldGLTest : public ModifierGLTest
{
protected:
    static void SetUpTestSuite()
    {
        ModifierGLTest::SetUpTestSuite();
        blurTestSupport::ensureBlurTestClasses();
        // This library is not removed in TearDownTestSuite, so the lookup prevents a second
        // registration if the suite is set up again in the same process.
        if (qel::getTopLevelLibrary().findChildLibrary ("DepthOfFieldGLClasses") == nullptr)
            qel::getTopLevelLibrary().addChildLibrary (new DepthOfFieldGLClasses());
        // One class stands for the whole plugin library: if it is already known, nothing is
        // loaded, tool stays null and the teardown leaves the existing library alone.
        if (qel::findClassByName ("GaussFunctionShape") == nullptr)
        {
            tool = vimor::createToolPluginLibrary();
            tool->initialize();
            qel::getTopLevelLibrary().addChildLibrary (tool);
        }
        blurTestSupport::releaseShapePrototypes();
    }

    static void TearDownTestSuite()
    {
        if (tool != nullptr)
        {
            tool->deinitialize();
            qel::getTopLevelLibrary().removeChildLibrary (tool);
            tool = nullptr;
        }
        blurTestSupport::releaseShapePrototypes();
        RendererGLTest::TearDownTestSuite();
    }

    /** Compares the probe's value and derivative with the references, relative to 1e-4. */
    void expectProbe (vimor::Function& function, const std::function<std::pair<double, double> (double)>& reference, const char* what)
    {
        TestCocProbe probe;
        probe.function.set (&function, false);
        const auto pixels = render (probe, probeWidth, 1);
        // Stops before the loop can index past the end of a short read-back.
        ASSERT_EQ (pixels.size(), (size_t) probeWidth);
        int failures = 0;
        // Limits the output of a broken shader. The count is tested once per column and a column
        // can add two, so at most five value or derivative failures are reported.
        for (int x = 0; x < probeWidth && failures < 4; ++x)
        {
            const auto [value, derivative] = reference (probeDepth (x));
            const auto& p = pixels[(size_t) x];
            EXPECT_EQ (p[2], (float) probeDepth (x));
            // The tolerance is relative above 1 and absolute below it: 40 may be off by 0.004, but
            // a slope of 1e-6 may be off by 1e-4, so the sign of such tiny slopes is not proved.
            // The negated comparison also makes a NaN fail.
            for (const auto& [actual, expected, name] : { std::tuple<double, double, const char*> { p[0], value, "value" }, { p[1], derivative, "derivative" } })
                if (! (std::abs (actual - expected) <= 1e-4 * std::max (1.0, std::abs (expected))))
                {
                    ADD_FAILURE() << what << " " << name << " at " << probeDepth (x) << " m: " << actual << " instead of " << expected;
                    ++failures;
                }
        }
    }

    // Non-null only while this suite has its own plugin library loaded, which is what the teardown
    // must undo.
    static inline vimor::PluginLibrary* tool = nullptr;
};

TEST_F (DepthOfFieldGLTest, TheSimpleFunctionsShaderGivesItsRampsAndSlopes)
{
    auto* simple = make<vimor::SimpleCocFunction> ("SimpleCocFunction");
    ASSERT_NE (simple, nullptr);
    expectProbe (
        *simple,
        [] (double x) -> std::pair<double, double> {
            // Columns fall exactly on 0.5, 2.5, 7.5 and 9.5 m, so the strict comparisons matter:
            // at 2.5 m the expected slope is already 0, and at 7.5 m it is already 4.5.
            if (x < 0.5)
                return { 40.0, -1e-6 };
            // Falls from 40 to 1 over two metres; at 1.5 m the value is 1 + 0.5 * 39 = 20.5 with a
            // slope of -19.5.
            if (x < 2.5)
                return { 1.0 + (2.5 - x) / 2.0 * 39.0, -39.0 / 2.0 };
            if (x < 7.5)
                return { 1.0, 0.0 };
            // Rises from 1 to 10 over two metres; at 8.5 m the value is 5.5 with a slope of 4.5.
            if (x < 9.5)
                return { 1.0 + (x - 7.5) / 2.0 * 9.0, 9.0 / 2.0 };
            return { 10.0, 1e-6 };
        },
        "simple");
}

TEST_F (DepthOfFieldGLTest, TheLensFunctionsShaderIsUncappedAndSlopesAwayFromTheFocus)
{
    auto* lens = make<vimor::LensCocFunction> ("LensCocFunction");
    ASSERT_NE (lens, nullptr);
    lens->focusDistance.enabled.setValue (true);
    lens->focusDistance->setValue (4.0);
    vimor::FrameInformation frame;
    // The coefficient is read after this update, so it reflects the focus distance just set.
    lens->postUpdate (frame);
    const double k = lens->coeff.getValue();
    // About 5.025. Checking it first separates a wrong coefficient from a wrong shader, since the
    // reference below uses the same number.
    ASSERT_NEAR (k, 100.0 * 10.0 * 20.0 / (4000.0 - 20.0), 1e-9);
    expectProbe (
        *lens,
        [k] (double x) -> std::pair<double, double> {
            // Positive nearer than the focus and negative beyond it. At 0.25 m the value is 15 k,
            // about 75, which shows that nothing caps it. Column 15 lies exactly on the 4 m focus:
            // the value is 0 and the sign test takes its second branch, so the expected slope is
            // +k / 4.
            const double s = k * (4.0 - x) / x;
            return { std::abs (s), -(s > 0.0 ? 1.0 : -1.0) * k * 4.0 / (x * x) };
        },
        "lens");
}

TEST_F (DepthOfFieldGLTest, TheLayersViewShowsFocusFarAndNear)
{
    auto* dof = make<vimor::DepthOfFieldV8LayerModifier> ("DepthOfFieldV8LayerModifier");
    ASSERT_NE (dof, nullptr);
    auto* lens = dynamic_cast<vimor::LensCocFunction*> (dof->getCocFunction());
    ASSERT_NE (lens, nullptr);
    dof->visualizeLayers.setValue (true);
    lens->focusDistance.enabled.setValue (true);
    TestBlurDepthMap depth; // 2 m everywhere
    blurTestSupport::TestBlurPatternTexture input;
    const auto image = blurTestSupport::patternImage (64, 48);
    vimor::FrameInformation frame;
    // The expected picture is input * gain + offset for each channel. Alpha has gain 1 and offset
    // 0 and so passes through.
    struct Case
    {
        double focus;
        Rgba offset, gain;
        const char* what;
    };
    // The depth stays at 2 m and the focus moves instead: a focus of 1 m puts the image behind it,
    // and one of 5 m puts it in front.
    for (const auto& [focus, offset, gain, what] : { Case { 2.0, { 0.7, 0.7, 0.7, 0.0 }, { 0.1, 0.1, 0.1, 1.0 }, "in focus" },
                                                     Case { 1.0, { 0.0, 0.3, 0.7, 0.0 }, { 0.0, 0.1, 0.2, 1.0 }, "behind" },
                                                     Case { 5.0, { 0.7, 0.3, 0.0, 0.0 }, { 0.2, 0.1, 0.0, 1.0 }, "in front" } })
    {
        lens->focusDistance->setValue (focus);
        lens->postUpdate (frame);
        auto* node = dof->modify ({ &input, &depth, nullptr });
        ASSERT_EQ (node, &dof->getLayersTexture()) << what;
        expectPixels (
            *node, 64, 48,
            [&] (double u, double v) {
                // Turns a pixel centre back into its index, for example (10 + 0.5) / 64 * 64 =
                // 10.5, which truncates to 10.
                const auto& c = image.at ((int) (u * 64.0), (int) (v * 48.0));
                Rgba r {};
                for (size_t i = 0; i < 4; ++i)
                    r[i] = c[i] * gain[i] + offset[i];
                return r;
            },
            what, 1e-5);
    }
}

// The whole blur with the lens function in the aggregator's depth test: it compiles, gives finite
// colours, and a layer at the focus stays nearer its input than one far from it.
TEST_F (DepthOfFieldGLTest, TheBlurKeepsAnInFocusLayerSharperThanAnOutOfFocusOne)
{
    auto* dof = make<vimor::DepthOfFieldV8LayerModifier> ("DepthOfFieldV8LayerModifier");
    ASSERT_NE (dof, nullptr);
    auto* lens = dynamic_cast<vimor::LensCocFunction*> (dof->getCocFunction());
    ASSERT_NE (lens, nullptr);
    ASSERT_TRUE (dof->preload());
    // The circle blur weighs its look-ups by the function plugin's box shape.
    auto* circle = dynamic_cast<vimor::ShapeBasedPassBlurAlgorithm*> (dof->getAlgorithm());
    ASSERT_NE (circle, nullptr);
    ASSERT_NE (circle->shape.get(), nullptr);
    dof->quality.pixelType.enabled.setValue (true);
    dof->quality.pixelType->setValue (graphics::PixelType::hdr32Bits);
    lens->focusDistance.enabled.setValue (true);
    TestBlurDepthMap depth; // 2 m everywhere
    blurTestSupport::TestBlurPatternTexture input;
    const auto image = blurTestSupport::patternImage (64, 48);
    TestCanvas canvas (64.0f, 48.0f);
    vimor::FrameInformation frame;
    // Returns the mean absolute difference between the blurred output and the input over all
    // pixels and channels. The lens is updated before the modifier on each call, after the new
    // focus is set.
    const auto distanceFromInput = [&] (double focus) {
        lens->focusDistance->setValue (focus);
        lens->postUpdate (frame);
        dof->postUpdate (frame);
        auto* node = dof->modify ({ &input, &depth, &canvas });
        EXPECT_NE (node, nullptr) << focus;
        // A fatal assertion cannot be used in a lambda that returns a value, so a missing node is
        // recorded above and -1 returned in place of dereferencing it.
        if (node == nullptr)
            return -1.0;
        const auto pixels = render (*node, 64, 48);
        double sum = 0.0;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x)
                for (size_t c = 0; c < 4; ++c)
                {
                    const double v = pixels[(size_t) (y * 64 + x)][c];
                    EXPECT_TRUE (std::isfinite (v)) << focus;
                    sum += std::abs (v - image.at (x, y)[c]);
                }
        return sum / (64.0 * 48.0 * 4.0);
    };
    // The first focus coincides with the 2 m depth, the second is well in front of it.
    const double sharp = distanceFromInput (2.0), blurred = distanceFromInput (0.5);
    EXPECT_EQ (dof->radius.getValue(), 20.0);
    EXPECT_LT (sharp, blurred);
    // Requires a real blur, so that the comparison above cannot pass on two nearly equal,
    // negligible differences.
    EXPECT_GT (blurred, 0.05);
    dof->unload();
}

TEST_F (DepthOfFieldGLTest, AntiAliasingMatchesTheReferenceAndKeepsAlpha)
{
    auto* modifier = make<vimor::AntiAliasingLayerModifier> ("AntiAliasingLayerModifier");
    ASSERT_NE (modifier, nullptr);
    TestEdgesPattern input;
    auto* node = dynamic_cast<vimor::AntiAliasingModifiedTexture*> (modifier->modify ({ &input, nullptr, nullptr }));
    ASSERT_NE (node, nullptr);
    // Sets the sampling step on both axes in normalised units, so 1/64 is one pixel of the 64 × 64
    // target.
    const auto setStep = [node] (double value) {
        node->size.linked.setValue (false);
        node->size.getWidthValue()->setValue (value);
        node->size.getHeightValue()->setValue (value);
    };
    setStep (1.0 / 64.0);
    expectPixels (
        *node, 64, 64, [] (double u, double v) { return antiAliased (u, v, 1.0 / 64.0, 1.0); }, "full", 2e-3);

    // The reference changes the picture near its edges, so the comparison above is not vacuous.
    int changed = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
        {
            const double u = (x + 0.5) / 64.0, v = (y + 0.5) / 64.0;
            // Counts pixels by green alone, the channel with the largest luma weight.
            changed += std::abs (antiAliased (u, v, 1.0 / 64.0, 1.0)[1] - TestEdgesPattern::at (u, v)[1]) > 0.05 ? 1 : 0;
        }
    EXPECT_GT (changed, 20);

    modifier->intensity.setValue (0.5);
    // Called again after the intensity changes; the node from the first call is still the one
    // rendered, with its step left at 1/64.
    modifier->modify ({ &input, nullptr, nullptr });
    expectPixels (
        *node, 64, 64, [] (double u, double v) { return antiAliased (u, v, 1.0 / 64.0, 0.5); }, "half", 2e-3);

    // A step of nothing reads the pixel itself.
    modifier->intensity.setValue (1.0);
    modifier->modify ({ &input, nullptr, nullptr });
    // With a zero step all samples fall on the pixel itself, so even full intensity must give back
    // the input.
    setStep (0.0);
    expectPixels (
        *node, 64, 64, [] (double u, double v) { return TestEdgesPattern::at (u, v); }, "zero size", 1e-5);
}

TEST_F (DepthOfFieldGLTest, AntiAliasingLeavesAUniformImageUnchanged)
{
    auto* modifier = make<vimor::AntiAliasingLayerModifier> ("AntiAliasingLayerModifier");
    ASSERT_NE (modifier, nullptr);
    vimor::UniformTexture input;
    input.color.setRGBA (0.3, 0.6, 0.9, 0.5);
    auto* node = dynamic_cast<vimor::AntiAliasingModifiedTexture*> (modifier->modify ({ &input, nullptr, nullptr }));
    ASSERT_NE (node, nullptr);
    node->size.linked.setValue (false);
    node->size.getWidthValue()->setValue (1.0 / 64.0);
    node->size.getHeightValue()->setValue (1.0 / 64.0);
    // Equal neighbours give a zero direction, and every sample has the same colour, so neither the
    // step nor the choice between the two averages can alter the result.
    expectPixels (
        *node, 16, 16, [] (double, double) { return Rgba { 0.3, 0.6, 0.9, 0.5 }; }, "uniform", 1e-6);
}

} // namespace depthOfFieldGLTest
