// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The modifier bases' and utility modifiers' nodes drawn on Mesa over RGBA32F targets at gamma 1
// and read back, against references computed here from their formulas.
#include "ModifierGLTestSupport.h"

#include "Libraries/VimorSDK/Graphics/Texture/ApplyMaskTexture.h"
#include "Libraries/VimorSDK/Graphics/Texture/UniformTexture.h"
#include "Plugins/Standard/2dLayers/Generator/VideoInputLayerGenerator.h"
#include "Plugins/Standard/2dLayers/Modifier/ReferenceLayerModifier.h"
#include "Plugins/Standard/2dLayers/Modifier/Utility/FrameDelayModifiers.h"
#include "Plugins/Standard/2dLayers/Modifier/Utility/PerPixelModifiers.h"
#include "Plugins/Standard/2dLayers/Modifier/Utility/RenderLayerModifiers.h"
#include "Plugins/Standard/2dLayers/Modifier/Utility/UtilityLayerModifiers.h"

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/matrix.hpp>

#include <functional>

namespace modifierGLTest
{
using namespace modifierTestSupport;
using Rgba = std::array<double, 4>;

// Draws modifier nodes through the fixture and compares the pixels read back with values computed
// on the CPU. A test usually makes a modifier by class name, calls modify with an input and, where
// needed, a canvas, and hands the returned node to expectPixels or firstPixel. A node is evaluated
// when it is drawn, so a colour or variable changed on it shows in the next draw, while modifiers
// that keep frames of their own need another modify call. Those with their own renderers are
// prepared before modify and unloaded at the end of the test, ahead of the fixture's teardown.
Rgba mix (const Rgba& a, const Rgba& b, double t)
{
    Rgba r {};
    for (size_t i = 0; i < 4; ++i)
        r[i] = a[i] + (b[i] - a[i]) * t;
    return r;
}

// Inverts the three colour components and leaves alpha as it is, which is the result the tests
// expect from TestInvertColorModifier.
Rgba inverted (const Rgba& c)
{
    return { 1.0 - c[0], 1.0 - c[1], 1.0 - c[2], c[3] };
}

// Two sources of strength are compared with the same formula: a mask that varies with u, then one
// intensity for the whole picture. With the ramp on 16 columns, the first pixel centre is at u =
// 0.03125 and so is about 3 % inverted, and the last, at 0.96875, almost wholly.
TEST_F (ModifierGLTest, AColourHostMixesInputAndColourByTheStrength)
{
    auto* modifier = make<vimor::ColorLayerModifier> ("ColorLayerModifier(TestInvertColorModifier)");
    ASSERT_NE (modifier, nullptr);
    TestGradientTexture input;
    TestRampMask ramp;
    auto* node = modifier->modify ({ &input, nullptr, nullptr });
    ASSERT_NE (node, nullptr);
    // The mask is set on the node after modify, because modify gives the node its strength itself
    // and would replace a mask set earlier.
    modifier->getColorTexture().maskTexture.set (&ramp, true);
    expectPixels (
        *node, 16, 8, [] (double u, double v) { return mix (TestGradientTexture::at (u, v), inverted (TestGradientTexture::at (u, v)), u); }, "ramp mask");

    // Before preload the strength is the clamped intensity, not full strength.
    modifier->intensity.setValue (0.3);
    // This second modify carries the new intensity to the node. The expectation of 0.3 in every
    // column also shows that the ramp set by hand above no longer applies.
    modifier->modify ({ &input, nullptr, nullptr });
    expectPixels (
        *node, 16, 8, [] (double u, double v) { return mix (TestGradientTexture::at (u, v), inverted (TestGradientTexture::at (u, v)), 0.3); }, "intensity 0.3");
}

// The shader under test yields NaN, and NaN times zero is still NaN, so a plain mix would spoil
// the left half even at strength zero. The tolerance of 0.0 demands the input exactly, and
// expectPixels writes its comparison so that a NaN counts as a mismatch. Of the 16 columns, the
// first eight are compared (the last at u = 0.469) and the rest are skipped.
TEST_F (ModifierGLTest, AModifiedTextureIsNotEvaluatedWhereTheStrengthIsZero)
{
    auto* modifier = make<vimor::ModifiedTextureLayerModifier> ("ModifiedTextureLayerModifier(TestNaNModifiedTexture)");
    ASSERT_NE (modifier, nullptr);
    TestGradientTexture input;
    TestHalfMask half;
    TestCanvas canvas (16.0f, 8.0f);
    auto* node = modifier->modify ({ &input, nullptr, &canvas });
    ASSERT_NE (node, nullptr);
    static_cast<vimor::ModifiedTexture*> (node)->maskTexture.set (&half, true);
    expectPixels (
        *node, 16, 8, [] (double u, double v) { return TestGradientTexture::at (u, v); }, "left half", 0.0, [] (double u, double) { return u > 0.5; });
}

// At partial strength a position modifier moves the place it reads from instead of mixing two
// pictures. The pixel at u is therefore expected to hold the gradient's value at u + 0.1, not a
// blend of shifted and unshifted colours.
TEST_F (ModifierGLTest, APositionHostReadsPartWayByTheStrength)
{
    auto* modifier = make<vimor::ShaderPositionLayerModifier> ("ShaderPositionLayerModifier(TestShiftTransform)");
    ASSERT_NE (modifier, nullptr);
    // Creates the transform. modify returns null for a position host whose transform has not been
    // made yet.
    modifier->getShader();
    modifier->intensity.setValue (0.5);
    TestGradientTexture input;
    TestCanvas canvas (32.0f, 16.0f); // ratio 2: a shift of 0.2, half of it at strength 0.5
    auto* node = modifier->modify ({ &input, nullptr, &canvas });
    ASSERT_NE (node, nullptr);
    // Columns past u = 0.85 are skipped because their reading point leaves the picture: the centre
    // at 0.84375 reads 0.94375, but the next, at 0.90625, would read 1.00625, where the wrap mode
    // decides.
    expectPixels (
        *node, 16, 8, [] (double u, double v) { return TestGradientTexture::at (u + 0.1, v); }, "shifted", 1e-4, [] (double u, double) { return u > 0.85; });
}

// Checks both parts of the formula one at a time. With the mask at 1 the mix gives the second
// input alone, so whatever is left of the first must come from sourceLevel; with sourceLevel at 0
// the plain mix remains. Sums above 1 can be compared because the target holds floats.
TEST_F (ModifierGLTest, AMaskMixedTextureAddsTheSourceBackAtItsLevel)
{
    vimor::MaskMixedTexture mixed;
    TestGradientTexture before;
    vimor::UniformTexture after, full;
    after.color.setRGBA (0.2, 0.4, 0.6, 0.8);
    full.color.setRGBA (1.0, 0.0, 0.0, 1.0);
    mixed.inputTexture1.set (&before, false);
    mixed.inputTexture2.set (&after, false);
    mixed.maskTexture.set (&full, false);
    mixed.sourceLevel.setValue (0.5);
    expectPixels (
        mixed, 8, 8,
        [] (double u, double v) {
            const auto in1 = TestGradientTexture::at (u, v);
            return Rgba { 0.2 + 0.5 * in1[0], 0.4 + 0.5 * in1[1], 0.6 + 0.5 * in1[2], 0.8 + 0.5 * in1[3] };
        },
        "source level 0.5");
    mixed.sourceLevel.setValue (0.0);
    // Only red carries the level here: alpha stays 1 and the expected mix is 0.25, so the strength
    // must come from the mask's colour and not from its alpha.
    full.color.setRGBA (0.25, 0.0, 0.0, 1.0);
    expectPixels (
        mixed, 8, 8, [] (double u, double v) { return mix (TestGradientTexture::at (u, v), { 0.2, 0.4, 0.6, 0.8 }, 0.25); }, "mix at 0.25");
}

// The sub-modifier returns a fixed texture whatever it receives, which makes the overlay's own
// blending the one thing measured. If the strength of 0.5 were applied twice, to the overlaid
// alpha and again in the mix, blue would come out as 0.125 instead of 0.25.
TEST_F (ModifierGLTest, AnOverlayBlendsOnceByItsStrengthAndCanInvertTheOrder)
{
    auto* overlay = make<vimor::OverlayLayerModifier> ("OverlayLayerModifier");
    ASSERT_NE (overlay, nullptr);
    auto* tag = static_cast<TestTagModifier*> (qel::classOf<TestTagModifier>()->createObject (nullptr));
    overlay->modifiers.append (tag, true);
    vimor::UniformTexture red, halfBlue;
    red.color.setRGBA (1.0, 0.0, 0.0, 1.0);
    halfBlue.color.setRGBA (0.0, 0.0, 1.0, 0.5);
    tag->output = &halfBlue;
    overlay->intensity.setValue (0.5);
    auto* node = overlay->modify ({ &red, nullptr, nullptr });
    ASSERT_NE (node, nullptr);
    // Blue at half alpha over red is (0.5, 0, 0.5, 1); the overlay at 0.5 shows half of it.
    expectPixels (
        *node, 4, 4, [] (double, double) { return Rgba { 0.75, 0.0, 0.25, 1.0 }; }, "normal at 0.5");
    // Set on the node itself, so no new modify is needed. Opaque red laid over half blue hides it
    // completely, and mixing that red with the red input at 0.5 leaves pure red.
    overlay->getOverlayTexture().invertBlendingOrder.setValue (true);
    expectPixels (
        *node, 4, 4, [] (double, double) { return Rgba { 1.0, 0.0, 0.0, 1.0 }; }, "red laid over");
}

// Alpha is multiplied by 1 - 0.6 + mask. Without a mask the result is as if the mask held the
// intensity itself: 1 - 0.6 + 0.6 = 1, so alpha does not change.
TEST_F (ModifierGLTest, AMaskModifierScalesAlphaByOneMinusOpacityPlusTheMask)
{
    auto* modifier = make<vimor::MaskLayerModifier> ("MaskLayerModifier");
    ASSERT_NE (modifier, nullptr);
    modifier->intensity.setValue (0.6);
    TestGradientTexture input;
    auto* node = modifier->modify ({ &input, nullptr, nullptr });
    ASSERT_NE (node, nullptr);
    expectPixels (
        *node, 8, 8, [] (double u, double v) { return TestGradientTexture::at (u, v); }, "no mask: alpha unchanged");
    TestRampMask ramp;
    static_cast<vimor::ApplyMaskTexture*> (node)->maskTexture.set (&ramp, true);
    // The factor is not clamped. At the first column, u = 0.0625, alpha is scaled by 0.4625, and
    // at the last, u = 0.9375, by 1.3375, so values above the input's alpha are expected in the
    // float target.
    expectPixels (
        *node, 8, 8,
        [] (double u, double v) {
            auto c = TestGradientTexture::at (u, v);
            c[3] *= 1.0 - 0.6 + u;
            return c;
        },
        "ramp");
}

// Alpha becomes 1 in both cases; the option decides whether the old alpha is first multiplied into
// the colour, turning red 1 at alpha 0.5 into 0.5. The pixels are compared exactly, which works
// because 0, 0.5 and 1 have exact float forms.
TEST_F (ModifierGLTest, DiscardAlphaMakesOpaqueWithOrWithoutPremultiplying)
{
    auto* modifier = make<vimor::DiscardAlphaLayerModifier> ("DiscardAlphaLayerModifier");
    ASSERT_NE (modifier, nullptr);
    vimor::UniformTexture halfRed;
    halfRed.color.setRGBA (1.0, 0.0, 0.0, 0.5);
    auto* node = modifier->modify ({ &halfRed, nullptr, nullptr });
    ASSERT_NE (node, nullptr);
    EXPECT_EQ (firstPixel (*node), (std::array<float, 4> { 1.0f, 0.0f, 0.0f, 1.0f }));
    // The variable belongs to the shader object and is found through the modifier, so the node
    // already in hand draws with the new value without another modify.
    static_cast<qel::Boolean*> (modifier->findVariable ("premultiplyByAlpha"))->setValue (true);
    EXPECT_EQ (firstPixel (*node), (std::array<float, 4> { 0.5f, 0.0f, 0.0f, 1.0f }));
}

// The choker takes the lowest alpha among the pixel and a ring of samples around it, which shrinks
// an opaque shape. The reference repeats this with the disc's own alpha function, so no image
// filtering enters the comparison.
TEST_F (ModifierGLTest, TheAlphaChokerErodesADiscByItsRing)
{
    auto* modifier = make<vimor::AlphaChokerLayerModifier> ("AlphaChokerLayerModifier");
    ASSERT_NE (modifier, nullptr);
    TestDiscTexture disc;
    auto* node = modifier->modify ({ &disc, nullptr, nullptr });
    ASSERT_NE (node, nullptr);
    auto& shader = *static_cast<vimor::AlphaChokerModifiedTexture*> (node);
    // Unlinks the two sizes before each is set by itself. On the 32 × 32 target, 1/32 makes the
    // ring's radius exactly one pixel.
    shader.size.linked.setValue (false);
    shader.size.getWidthValue()->setValue (1.0 / 32.0);
    shader.size.getHeightValue()->setValue (1.0 / 32.0);

    // Zero iterations means no ring samples, so the disc must come back unchanged. This checks the
    // disc reference before erosion is added to it.
    shader.iterations.setValue (0);
    expectPixels (
        *node, 32, 32, [] (double u, double v) { return Rgba { 1, 1, 1, TestDiscTexture::alphaAt (u, v) }; }, "no iteration");

    shader.iterations.setValue (8);
    // Starts from the centre's alpha and lowers it with eight samples 45° apart. The sign of the
    // offset does not matter, since each of the eight directions has its opposite in the set. A
    // diagonal sample lies about 0.0221 away along each axis.
    const auto ring = [] (double u, double v) {
        double alpha = TestDiscTexture::alphaAt (u, v);
        for (int i = 0; i < 8; ++i)
        {
            const double angle = i * 2.0 * juce::MathConstants<double>::pi / 8.0;
            alpha = std::min (alpha, TestDiscTexture::alphaAt (u - std::cos (angle) / 32.0, v - std::sin (angle) / 32.0));
        }
        return alpha;
    };
    // Samples that fall on the disc's edge could go either way.
    const auto onEdge = [] (double u, double v) {
        // Index 8 stands for the centre sample, which has no offset. A pixel is left out if the
        // centre or one of its eight ring samples lies within 1e-4 of the circle of radius 0.3
        // around (0.5, 0.5), where float rounding on the GPU could choose the other side.
        for (int i = 0; i <= 8; ++i)
        {
            const double angle = i * 2.0 * juce::MathConstants<double>::pi / 8.0;
            const double du = i == 8 ? 0.0 : std::cos (angle) / 32.0, dv = i == 8 ? 0.0 : std::sin (angle) / 32.0;
            if (std::abs (std::hypot (u - du - 0.5, v - dv - 0.5) - 0.3) < 1e-4)
                return true;
        }
        return false;
    };
    expectPixels (
        *node, 32, 32, [&] (double u, double v) { return Rgba { 1, 1, 1, ring (u, v) }; }, "eroded", 1e-4, onEdge);
}

// A depth ramp has the same slope everywhere, so one normal is expected for the whole picture. No
// pixel is skipped, so the outermost rows and columns must see the full difference as well.
TEST_F (ModifierGLTest, DepthToNormalOfARampIsItsNormalisedGradient)
{
    auto* modifier = make<vimor::DepthToNormalLayerModifier> ("DepthToNormalLayerModifier");
    ASSERT_NE (modifier, nullptr);
    TestDepthRamp ramp;
    auto* node = modifier->modify ({ &ramp, nullptr, nullptr });
    ASSERT_NE (node, nullptr);
    // Central differences over one texel of 16 × 8: 2 × 0.5 / 16 and 2 × 0.25 / 8.
    const glm::dvec3 n = glm::normalize (glm::dvec3 (0.0625, 0.0625, 0.1));
    // The unit vector is stored as n × 0.5 + 0.5, which brings -1..1 into 0..1. Here n is about
    // (0.468, 0.468, 0.749), giving a colour near (0.734, 0.734, 0.875).
    expectPixels (
        *node, 16, 8, [&] (double, double) { return Rgba { n.x * 0.5 + 0.5, n.y * 0.5 + 0.5, n.z * 0.5 + 0.5, 1.0 }; }, "ramp normal");
}

// Recomputes each conversion from its two luma weights, with green's weight being what is left to
// 1. The input is a uniform texture whose colour changes between draws, so one node serves all the
// cases, and alpha has to pass through unchanged.
TEST_F (ModifierGLTest, ColourSpaceConversionsFollowTheStandards)
{
    auto* modifier = make<vimor::ColorSpaceConverterLayerModifier> ("ColorSpaceConverterLayerModifier");
    ASSERT_NE (modifier, nullptr);
    vimor::UniformTexture colour;
    auto* node = modifier->modify ({ &colour, nullptr, nullptr });
    ASSERT_NE (node, nullptr);
    auto* type = static_cast<qel::Enumeration*> (modifier->findVariable ("conversionType"));
    ASSERT_NE (type, nullptr);

    struct Standard
    {
        int type;
        double kr, kb;
        bool videoRange;
    };
    const Rgba colours[] = { { 1, 1, 1, 1 }, { 0, 0, 0, 0.5 }, { 1, 0, 0, 1 }, { 0.2, 0.7, 0.4, 0.8 }, { 0.9, 0.1, 0.6, 1 } };
    for (const auto& s : { Standard { 1, 0.299, 0.114, true }, Standard { 2, 0.299, 0.114, false }, Standard { 3, 0.2126, 0.0722, true },
                           Standard { 4, 0.2627, 0.0593, true } })
    {
        type->setValue (s.type);
        for (const auto& c : colours)
        {
            colour.color.setRGBA (c[0], c[1], c[2], c[3]);
            // Both colour differences are scaled to run from -0.5 to 0.5. Red under conversion 1
            // gives y = 0.299, pb = -0.169 and pr = 0.5, so the last component becomes (128 + 224
            // × 0.5) / 255 = 240 / 255. At full range the same pr gives 128 / 255 + 0.5, slightly
            // above 1, which the tolerance of 1 / 255 covers.
            const double y = s.kr * c[0] + (1.0 - s.kr - s.kb) * c[1] + s.kb * c[2];
            const double pb = (c[2] - y) / (2.0 * (1.0 - s.kb)), pr = (c[0] - y) / (2.0 * (1.0 - s.kr));
            const Rgba expected = s.videoRange ? Rgba { 16.0 / 255 + 219.0 / 255 * y, 128.0 / 255 + 224.0 / 255 * pb, 128.0 / 255 + 224.0 / 255 * pr, c[3] }
                                               : Rgba { y, 128.0 / 255 + pb, 128.0 / 255 + pr, c[3] };
            const auto actual = firstPixel (*node);
            for (size_t i = 0; i < 4; ++i)
                EXPECT_NEAR (actual[i], expected[i], 1.0 / 255.0) << "conversion " << s.type << " of (" << c[0] << ", " << c[1] << ", " << c[2] << ") component " << i;
        }
    }

    // The expected values are 1 - colour with the common part k, the smallest of the three, taken
    // out: (c - k) / (1 - k). For (0.5, 0.25, 0) the complements are (0.5, 0.75, 1), k is 0.5 and
    // the result is (0, 0.5, 1). For black k is 1 and the division would be 0 / 0, so zeros are
    // expected.
    type->setValue (0);
    for (const auto& [c, expected] : { std::pair { Rgba { 1, 0, 0, 1 }, Rgba { 0, 1, 1, 1 } }, std::pair { Rgba { 0, 0, 0, 0.5 }, Rgba { 0, 0, 0, 0.5 } },
                                       std::pair { Rgba { 0.5, 0.25, 0, 1 }, Rgba { 0, 0.5, 1, 1 } } })
    {
        colour.color.setRGBA (c[0], c[1], c[2], c[3]);
        const auto actual = firstPixel (*node);
        for (size_t i = 0; i < 4; ++i)
            EXPECT_NEAR (actual[i], expected[i], 1e-5) << "CMY of (" << c[0] << ", " << c[1] << ", " << c[2] << ") component " << i;
    }
}

// At intensity 1 the rendered image is returned directly, which saves a mixing pass, so the test
// compares node addresses as well as colours. Below 1 a different node has to come back, since the
// input must be mixed in.
TEST_F (ModifierGLTest, RasterizeOutputsItsImageItselfAtFullStrength)
{
    auto* modifier = make<vimor::RasterizeLayerModifier> ("RasterizeLayerModifier");
    ASSERT_NE (modifier, nullptr);
    ASSERT_TRUE (modifier->preload());
    vimor::UniformTexture input;
    input.color.setRGBA (0.25, 0.5, 0.75, 1.0);
    TestCanvas canvas (8.0f, 8.0f);
    auto* out = modifier->modify ({ &input, nullptr, &canvas });
    ASSERT_NE (out, nullptr);
    ASSERT_FALSE (modifier->getRenderer().getOutputs().empty());
    EXPECT_EQ (out, modifier->getRenderer().getOutputs().front().get()) << "no mixing node";
    const auto pixel = firstPixel (*out);
    EXPECT_NEAR (pixel[0], 0.25, 1.0 / 255.0);
    EXPECT_NEAR (pixel[2], 0.75, 1.0 / 255.0);

    modifier->intensity.setValue (0.5);
    EXPECT_NE (modifier->modify ({ &input, nullptr, &canvas }), modifier->getRenderer().getOutputs().front().get()) << "the mixing node";
    modifier->unload();
}

// The picture is captured by the first modify and kept while the input turns green. deactivate
// drops the capture, so the next modify takes the input's current colour.
TEST_F (ModifierGLTest, FreezeShowsTheFirstFrameAfterEachActivation)
{
    auto* modifier = make<vimor::FreezeLayerModifier> ("FreezeLayerModifier");
    ASSERT_NE (modifier, nullptr);
    ASSERT_TRUE (modifier->preload());
    vimor::UniformTexture input;
    TestCanvas canvas (8.0f, 8.0f);
    input.color.setRGBA (1.0, 0.0, 0.0, 1.0);
    auto* out = modifier->modify ({ &input, nullptr, &canvas });
    ASSERT_NE (out, nullptr);
    input.color.setRGBA (0.0, 1.0, 0.0, 1.0);
    out = modifier->modify ({ &input, nullptr, &canvas });
    ASSERT_NE (out, nullptr);
    EXPECT_NEAR (firstPixel (*out)[0], 1.0, 1e-3) << "still the captured red";
    modifier->deactivate();
    out = modifier->modify ({ &input, nullptr, &canvas });
    ASSERT_NE (out, nullptr);
    const auto pixel = firstPixel (*out);
    EXPECT_NEAR (pixel[0], 0.0, 1e-3);
    EXPECT_NEAR (pixel[1], 1.0, 1e-3) << "captured again after the new activation";
    modifier->unload();
}

// Each modify call counts as one rendered frame, and the frame's number is encoded in red, so the
// pixel tells which frame is shown. While fewer than three older frames exist, the oldest one
// stands in: frames 2, 3 and 4 all show frame 1, and from then on frame n shows n - 3.
TEST_F (ModifierGLTest, AFrameDelayShowsTheFrameRenderedFramesAgo)
{
    auto* delay = make<vimor::FrameDelayLayerModifier> ("FrameDelayLayerModifier");
    ASSERT_NE (delay, nullptr);
    delay->frames.setValue (3);
    ASSERT_TRUE (delay->preload());
    vimor::UniformTexture input;
    TestCanvas canvas (4.0f, 4.0f);
    const auto colourOf = [] (int frame) { return frame / 10.0; };
    // Frame k shows (k / 10, 0, 0, 1); the delayed frame, opaque, covers the current one.
    const int expectedSource[] = { 0, 1, 1, 1, 2, 3 }; // 0: no output
    for (int frame = 1; frame <= 6; ++frame)
    {
        input.color.setRGBA (colourOf (frame), 0.0, 0.0, 1.0);
        auto* out = delay->modify ({ &input, nullptr, &canvas });
        if (expectedSource[frame - 1] == 0)
        {
            EXPECT_EQ (out, nullptr) << "frame " << frame;
            continue;
        }
        ASSERT_NE (out, nullptr) << "frame " << frame;
        EXPECT_NEAR (firstPixel (*out)[0], colourOf (expectedSource[frame - 1]), 1.0 / 255.0) << "frame " << frame;
    }

    // A new delay discards the recorded frames, so the next call has no past to show. The ring
    // holds one frame more than the delay, 2 + 1 = 3, for the current frame.
    delay->frames.setValue (2);
    EXPECT_EQ (delay->modify ({ &input, nullptr, &canvas }), nullptr) << "lowering the delay starts again";
    EXPECT_EQ (delay->getRingLength(), 3);
    delay->unload();
}

// The first call has no earlier frame to compare with and returns null; the second renders the
// coarse levels. Level n is the canvas divided by 2n, not by a power of two: 1920 / 2 = 960, 1920
// / 4 = 480 and 1920 / 6 = 320. The flow texture is left at level 0 for the final draw.
TEST_F (ModifierGLTest, OpticalFlowRendersItsLevelsAtTheirSizes)
{
    auto* flow = make<vimor::OpticalFlowLayerModifier> ("OpticalFlowLayerModifier");
    ASSERT_NE (flow, nullptr);
    flow->numIterations.setValue (4);
    ASSERT_TRUE (flow->preload());
    vimor::UniformTexture input;
    TestCanvas canvas (1920.0f, 1080.0f);
    EXPECT_EQ (flow->modify ({ &input, nullptr, &canvas }), nullptr);
    auto* out = flow->modify ({ &input, nullptr, &canvas });
    ASSERT_NE (out, nullptr);
    EXPECT_EQ (flow->getLevelRenderer (3).getResolution(), std::make_pair (320, 180));
    EXPECT_EQ (flow->getLevelRenderer (2).getResolution(), std::make_pair (480, 270));
    EXPECT_EQ (flow->getLevelRenderer (1).getResolution(), std::make_pair (960, 540));
    EXPECT_EQ (flow->getFlowTexture().currentLod.getValue(), 0);
    flow->unload();
}

// The referenced modifier inverts at its own full strength and the module then mixes that with the
// input at 0.5. A value and its inverse average to 0.5, so every colour component is expected to
// be 0.5 while alpha still follows the gradient.
TEST_F (ModifierGLTest, AModuleMixesTheReferencedResultByItsOwnStrength)
{
    auto* module = make<vimor::ReferenceLayerModifier> ("ReferenceLayerModifier");
    auto* referenced = make<vimor::ColorLayerModifier> ("ColorLayerModifier(TestInvertColorModifier)");
    ASSERT_NE (module, nullptr);
    ASSERT_NE (referenced, nullptr);
    module->referencer.shared.setValue (true);
    module->referencer.address.setDirectTarget (referenced);
    module->intensity.setValue (0.5);
    TestGradientTexture input;
    auto* out = module->modify ({ &input, nullptr, nullptr });
    ASSERT_NE (out, nullptr);
    expectPixels (
        *out, 8, 8, [] (double u, double v) { return mix (TestGradientTexture::at (u, v), inverted (TestGradientTexture::at (u, v)), 0.5); }, "half module");
}

// A newly made modifier must already hold one layer that reproduces its input, and so act as a
// pass-through. The renderables and the generator are reached by variable name, as saved states
// and editors would see them, before the result is drawn.
TEST_F (ModifierGLTest, TheDefaultCompositionBasedModifierDrawsTheParentInputInOneLayer)
{
    auto* modifier = make<vimor::CompoBasedLayerModifier> ("CompoBasedLayerModifier");
    ASSERT_NE (modifier, nullptr);
    auto* renderables = dynamic_cast<qel::ObjectOwnedVector*> (modifier->compo.findVariable ("renderables"));
    ASSERT_NE (renderables, nullptr);
    ASSERT_EQ (renderables->size(), 1);
    auto* generator = dynamic_cast<qel::ObjectOwnedPointer*> (renderables->getElement (0)->findVariable ("generator"));
    ASSERT_NE (generator, nullptr);
    ASSERT_NE (generator->get(), nullptr);
    EXPECT_EQ (generator->get()->getClassName(), "ParentInputLayerGenerator");

    // Initialises the modifier with the engine instead of calling preload directly; the assertion
    // that follows shows that this preloads it too. The matching call at the end of the test
    // undoes it.
    modifier->initializeForRendering (engine.get(), false);
    ASSERT_TRUE (modifier->isPreloaded());
    TestGradientTexture input;
    TestCanvas canvas (16.0f, 8.0f);
    auto* out = modifier->modify ({ &input, nullptr, &canvas });
    ASSERT_NE (out, nullptr);
    EXPECT_EQ (modifier->lastTexture.get(), out) << "intensity 1 without masks: the composition's texture itself";
    EXPECT_EQ (modifier->compo.getResolution(), glm::vec2 (16.0f, 8.0f)) << "the input's canvas";
    expectPixels (
        *out, 16, 8, [] (double u, double v) { return TestGradientTexture::at (u, v); }, "the input reproduced", 1.0 / 255.0 + 1e-6, {},
        graphics::PixelType::clamped8Bits);
    modifier->intensity.setValue (0.5);
    EXPECT_NE (modifier->modify ({ &input, nullptr, &canvas }), modifier->lastTexture.get()) << "the mixing node";
    EXPECT_EQ (modifier->modify ({ nullptr, nullptr, &canvas }), nullptr);
    modifier->deinitializeForRendering();
}

// Walks through the choices getDeviceTexture makes from three settings: rasterizeImage decides
// between a copy in the generator's own renderer and the device's node, mute stops new images, and
// keepLastImage decides what a muted device shows. The request counter tells whether the device
// was consulted, which the picture alone could not.
TEST_F (ModifierGLTest, AVideoInputRasterizesClearsOrKeepsTheDevicesImage)
{
    auto* generator = make<vimor::VideoInputLayerGenerator> ("VideoInputLayerGenerator");
    auto* device = make<TestVideoInputDevice> ("TestVideoInputDevice");
    ASSERT_NE (generator, nullptr);
    ASSERT_NE (device, nullptr);
    ASSERT_TRUE (generator->preload());
    const glm::ivec2 size (8, 4);
    EXPECT_EQ (generator->getDeviceTexture (nullptr, size), nullptr) << "no device";

    device->receive (1.0, 0.0, 0.0);
    generator->rasterizeImage.setValue (false);
    EXPECT_EQ (generator->getDeviceTexture (device, size), &device->image) << "not rasterized: the device's own node";

    generator->rasterizeImage.setValue (true);
    auto* copy = generator->getDeviceTexture (device, size);
    ASSERT_NE (copy, nullptr);
    EXPECT_NE (copy, &device->image);
    EXPECT_EQ (generator->getRenderer().getResolution(), std::make_pair (8, 4));
    EXPECT_NEAR (firstPixel (*copy)[0], 1.0, 1.0 / 255.0);

    // Muted, keeping the last image: the device is still asked (its image is what it keeps).
    device->mute.setValue (true);
    // Remembers the count after the earlier calls, so that the checks below measure single
    // requests whatever came before.
    const int asked = device->requests;
    copy = generator->getDeviceTexture (device, size);
    ASSERT_NE (copy, nullptr);
    EXPECT_EQ (device->requests, asked + 1);
    EXPECT_NEAR (firstPixel (*copy)[0], 1.0, 1.0 / 255.0);

    // Muted without keeping: a transparent frame, or none when not rasterized.
    generator->keepLastImage.setValue (false);
    copy = generator->getDeviceTexture (device, size);
    ASSERT_NE (copy, nullptr);
    EXPECT_EQ (device->requests, asked + 1) << "a muted device is not asked";
    EXPECT_EQ (firstPixel (*copy), (std::array<float, 4> { 0.0f, 0.0f, 0.0f, 0.0f }));
    // Without a frame buffer to clear there is no transparent picture to hand out, so the muted
    // generator gives null.
    generator->rasterizeImage.setValue (false);
    EXPECT_EQ (generator->getDeviceTexture (device, size), nullptr);
    generator->unload();
}

TEST_F (ModifierGLTest, OpticalFlowOfAnEdgeMovedOnePixelMatchesItsFormula)
{
    auto* flow = make<vimor::OpticalFlowLayerModifier> ("OpticalFlowLayerModifier");
    ASSERT_NE (flow, nullptr);
    ASSERT_TRUE (flow->preload());
    const int width = 32, height = 16;
    TestCanvas canvas ((float) width, (float) height);
    auto* edge = make<TestEdgeTexture> ("TestEdgeTexture");
    ASSERT_NE (edge, nullptr);
    // 12 / 32 puts the edge on the border between two texels: the centre of column 11 lies clearly
    // before it and that of column 12 after it, so rounding cannot move the edge.
    edge->edge.setValue (12.0 / width);
    EXPECT_EQ (flow->modify ({ edge, nullptr, &canvas }), nullptr) << "no past on the first frame";
    edge->edge.setValue (13.0 / width);
    auto* out = flow->modify ({ edge, nullptr, &canvas });
    ASSERT_NE (out, nullptr);

    // The flow on the CPU from the two frames' texels (grey g: 1 from the edge's column on).
    const auto grey = [] (int column, int edgeColumn) { return column >= edgeColumn ? 1.0 : 0.0; };
    const auto reference = [&] (double u, double) {
        const int x = (int) (u * width);
        // Columns outside the picture take the nearest one inside, so the differences at columns 0
        // and 31 do not see a false edge.
        const auto at = [&] (int column, int edgeColumn) { return grey (juce::jlimit (0, width - 1, column), edgeColumn); };
        const double dt = at (x, 13) - at (x, 12);
        const double dx = (at (x + 1, 12) - at (x - 1, 12)) + (at (x + 1, 13) - at (x - 1, 13));
        const double g = std::sqrt (dx * dx + 0.1);
        const double weights = 0.2989 + 0.587 + 0.114; // the three channels are equal
        double fx = -(dt * dx / g) * weights, fy = 0.0;
        const double s = std::abs (fx);
        // Also keeps the division by s away from zero where there is no motion. Lengths under 0.01
        // become 0 and the rest is stretched, so that a length of 1 stays 1.
        if (s * 0.01 > 0.0)
            fx = s < 0.01 ? 0.0 : fx / s * (s - 0.01) / (1.0 - 0.01);
        return Rgba { fx * 0.5 + 0.5, fy * 0.5 + 0.5, 0.5, 1.0 };
    };
    const auto pixels = render (*out, width, height);
    ASSERT_EQ (pixels.size(), (size_t) (width * height));
    for (int y : { 1, 4, 8, 11, 14 })
    {
        const auto& actual = pixels[(size_t) (y * width + 12)];
        const auto expected = reference ((12 + 0.5) / width, 0.0);
        EXPECT_GT (expected[0], 0.9) << "a moving edge";
        for (size_t c = 0; c < 4; ++c)
            EXPECT_NEAR (actual[c], expected[c], 1e-3) << "edge pixel (12, " << y << ") component " << c;
    }
    // Where both frames agree dt is exactly 0, so the flow is exactly zero and its stored value
    // exactly 0.5. That allows an equality test here, unlike at the edge.
    for (int x : { 0, 5, 20, 31 })
        EXPECT_EQ (pixels[(size_t) (3 * width + x)], (std::array<float, 4> { 0.5f, 0.5f, 0.5f, 1.0f })) << "flat column " << x;
    flow->unload();
}

} // namespace modifierGLTest
