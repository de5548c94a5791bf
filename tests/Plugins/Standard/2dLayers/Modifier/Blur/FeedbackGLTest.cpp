// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The feedback modifier run frame by frame on Mesa with RGBA32F feedback buffers, against a
// processor reference of its steps.
#include "../ModifierGLTestSupport.h"
#include "BlurTestSupport.h"

#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/Engine/FrameInformation.h"
#include "Plugins/Standard/2dLayers/Modifier/Blur/DepthOfFieldV8LayerModifier.h"
#include "Plugins/Standard/2dLayers/Modifier/Blur/FeedbackLayerModifier.h"

#include <cmath>

namespace feedbackGLTest
{
using namespace modifierTestSupport;

// Drives the feedback modifier through numbered frames with a one-pixel dot as input, reads each
// output back and compares it with values worked out on the processor. makeFeedback() has to come
// first; after that each call of frame() advances the image the modifier keeps from one frame to
// the next, so a test's frames form a sequence and cannot be reordered. The dot moves or stands
// still, and because only its alpha fades, the age of a position can be read from a single number.
// TearDown() unloads the modifier through the fixture's pointer.
constexpr int width = 16, height = 4;

/** One opaque white pixel at (column, 1) on transparent black, 16 × 4. */
class TestMovingDot : public vimor::Texture
{
    QEL_OBJECT (TestMovingDot, vimor::Texture)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // The 16 and 4 in the shader repeat width and height above and must change with them. A
        // pixel centre in column 5 lies at 5.5 / 16, which the floor turns back into 5, so column
        // has to be a whole number for the equality to hold.
        declareText (c, "shaderSourceCode",
                     "#include \"Texture.kglsl\"\n"
                     "struct TestMovingDot : Texture\n"
                     "{\n"
                     "    float column;\n"
                     "    ivec2 getResolution() { return ivec2 (16, 4); }\n"
                     "    vec4 compute (mat3 c)\n"
                     "    {\n"
                     "        vec2 p = c[2].xy / c[2].z;\n"
                     "        return floor (p.x * 16.0) == column && floor (p.y * 4.0) == 1.0 ? vec4 (1.0) : vec4 (0.0);\n"
                     "    }\n"
                     "};\n");
    }
    // Uses the same name as the float in the shader struct, so the two have to be renamed
    // together.
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&TestMovingDot::column, "Real", "column"); }
    TestMovingDot() : Texture (staticMetaClass) { column.setParent (this); }
    qel::Real column { 0.0 };
};

class FeedbackGLClasses : public qel::Library
{
public:
    FeedbackGLClasses() { qel::declareClass<TestMovingDot> (*this, "TestMovingDot", "Texture"); }
    // Removes the classes in reverse order of registration. The loop runs over a copy of the list
    // because removeClass() changes the library's own.
    ~FeedbackGLClasses() override
    {
        const auto classes = getClasses();
        for (auto it = classes.rbegin(); it != classes.rend(); ++it)
            removeClass (*it);
    }
    // SetUpTestSuite() looks the library up by this string; if the two differed, it would be added
    // again on every set-up.
    juce::String getName() const override { return "FeedbackGLClasses"; }
};

class FeedbackGLTest : public ModifierGLTest
{
protected:
    static void SetUpTestSuite()
    {
        ModifierGLTest::SetUpTestSuite();
        blurTestSupport::ensureBlurTestClasses();
        // The top-level library outlives the suite, so a repeated set-up in the same process must
        // not add the test classes twice.
        if (qel::getTopLevelLibrary().findChildLibrary ("FeedbackGLClasses") == nullptr)
            qel::getTopLevelLibrary().addChildLibrary (new FeedbackGLClasses());
    }

    // The modifier is unloaded before the base class tears down what it was loaded with. The
    // pointer is null if a test stopped before makeFeedback() succeeded.
    void TearDown() override
    {
        if (feedback != nullptr)
            feedback->unload();
        ModifierGLTest::TearDown();
    }

    /** A preloaded feedback modifier with RGBA32F buffers at gamma 1. */
    vimor::FeedbackLayerModifier* makeFeedback()
    {
        feedback = make<vimor::FeedbackLayerModifier> ("FeedbackLayerModifier");
        if (feedback == nullptr)
            return nullptr;
        feedback->quality.automatic.setValue (false);
        // Float buffers keep small fades exact enough for the tolerance of 1e-4; an 8-bit channel
        // has steps of about 0.004. These settings are made before preload().
        feedback->quality.pixelType.setValue (graphics::PixelType::hdr32Bits);
        feedback->quality.gammaValue.setValue (1.0);
        EXPECT_TRUE (feedback->preload());
        return feedback;
    }

    /** Runs frame n and reads the output. */
    std::vector<std::array<float, 4>> frame (int n, vimor::Texture& input)
    {
        // The modifier reads the frame number from the engine, and skipFrames depends on it, so it
        // has to be set before modify().
        engine->renderingContext.frameInformation.setFrame (n, 60.0);
        auto* node = feedback->modify ({ &input, nullptr, &canvas });
        EXPECT_NE (node, nullptr) << "frame " << n;
        // The empty result is reported once more by the size check in expectFrame(), which returns
        // before any pixel is read.
        if (node == nullptr)
            return {};
        return render (*node, width, height);
    }

    /** Compares pixels with reference (x, y) within 1e-4. */
    static void expectFrame (const std::vector<std::array<float, 4>>& pixels, const std::function<Rgba (int, int)>& reference, const juce::String& what)
    {
        ASSERT_EQ (pixels.size(), (size_t) (width * height)) << what;
        // Stops after four bad pixels, so a completely wrong image does not flood the log.
        int failures = 0;
        for (int y = 0; y < height && failures < 4; ++y)
            for (int x = 0; x < width && failures < 4; ++x)
            {
                const auto expected = reference (x, y);
                // The comparison is written as a negated "<=" so that NaN counts as a failure.
                // Only the first bad component of a pixel is reported.
                for (size_t c = 0; c < 4; ++c)
                    if (! (std::abs (pixels[(size_t) (y * width + x)][c] - expected[c]) <= 1e-4))
                    {
                        ADD_FAILURE() << what << " at (" << x << ", " << y << ") component " << c << ": " << pixels[(size_t) (y * width + x)][c] << " instead of " << expected[c];
                        ++failures;
                        break;
                    }
            }
    }

    /** The feedback image after the steps: the trail of a dot that moved one pixel per frame to
        column, each earlier position faded by level once per frame since. */
    static Rgba trail (int x, int y, int column, int frames, double level)
    {
        // Counts how many frames ago the dot was at x. With column 4, 3 frames and level 0.8, x =
        // 4, 3 and 2 give alpha 1, 0.8 and 0.64, while x = 1 is older than the first frame and
        // stays empty, as does everything ahead of the dot.
        const int behind = column - x;
        if (y != 1 || behind < 0 || behind >= frames)
            return { 0.0, 0.0, 0.0, 0.0 };
        return { 1.0, 1.0, 1.0, std::pow (level, behind) };
    }

    TestCanvas canvas { (float) width, (float) height };
    vimor::FeedbackLayerModifier* feedback = nullptr;
};

TEST_F (FeedbackGLTest, AMovingDotLeavesATrailFadingByTheFeedbackLevel)
{
    ASSERT_NE (makeFeedback(), nullptr);
    feedback->intensity.setValue (1.0);
    feedback->blendingMode.setValue (vimor::BlendingMode::normal);
    TestMovingDot dot;
    // The fading level is left at its default of 0.8. By frame 5 the dot is at column 7 and its
    // first position, column 2, has faded to 0.8^5, about 0.328.
    for (int n = 0; n < 6; ++n)
    {
        dot.column.setValue (2 + n);
        const auto pixels = frame (n, dot);
        expectFrame (
            pixels, [n] (int x, int y) { return trail (x, y, 2 + n, n + 1, 0.8); }, "frame " + juce::String (n));
    }

    // A sub-modifier giving nothing drops the previous image: only the input is left.
    auto* nothing = qel::findClassByName ("DepthOfFieldV8LayerModifier")->createObject (nullptr);
    // Without a function the depth of field is invalid and its modify() returns null, which makes
    // it a sub-modifier that gives nothing.
    dynamic_cast<vimor::DepthOfFieldV8LayerModifier*> (nothing)->cocFunction.set (nullptr, false);
    feedback->modifiers.append (nothing, true);
    // Column 8 would simply continue the trail, so the absence of columns 2 to 7 shows that the
    // previous image was dropped.
    dot.column.setValue (8);
    expectFrame (
        frame (6, dot), [] (int x, int y) { return trail (x, y, 8, 1, 0.8); }, "restarted");
}

TEST_F (FeedbackGLTest, IntensityCrossFadesFromTheInputToTheFeedbackImage)
{
    ASSERT_NE (makeFeedback(), nullptr);
    feedback->blendingMode.setValue (vimor::BlendingMode::normal);
    TestMovingDot dot;
    dot.column.setValue (3);
    // The output is not needed, but the call is: it leaves a dot at column 3 in the feedback
    // image. Without it, intensity 0 and intensity 1 would look the same in the next frame.
    frame (0, dot);
    dot.column.setValue (4);
    feedback->intensity.setValue (0.0);
    expectFrame (
        frame (1, dot), [] (int x, int y) { return trail (x, y, 4, 1, 0.8); }, "intensity 0");
}

TEST_F (FeedbackGLTest, SkippedFramesLeaveOnlyTheFadedImage)
{
    ASSERT_NE (makeFeedback(), nullptr);
    feedback->intensity.setValue (1.0);
    feedback->blendingMode.setValue (vimor::BlendingMode::normal);
    feedback->feedbackLevel.setValue (0.5);
    feedback->skipFrames.setValue (2);
    TestMovingDot dot;
    dot.column.setValue (5);
    // With skipFrames at 2 the input is drawn on every third frame, 0, 3 and 6, and the image
    // fades by 0.5 in the two frames between. On frame 3 the opaque dot covers what was left, so
    // the alpha returns to exactly 1.
    const double expected[] = { 1.0, 0.5, 0.25, 1.0, 0.5, 0.25, 1.0 };
    for (int n = 0; n < 7; ++n)
        expectFrame (
            frame (n, dot),
            [&] (int x, int y) {
                return x == 5 && y == 1 ? Rgba { 1.0, 1.0, 1.0, expected[n] } : Rgba { 0.0, 0.0, 0.0, 0.0 };
            },
            "frame " + juce::String (n));

    // A stored skipFrames at the integer limit neither overflows nor divides by zero.
    feedback->skipFrames.setValue (std::numeric_limits<int>::max());
    // Frame 0 is a multiple of every period, so the input still has to be drawn.
    expectFrame (
        frame (0, dot), [] (int x, int y) { return x == 5 && y == 1 ? Rgba { 1.0, 1.0, 1.0, 1.0 } : Rgba { 0.0, 0.0, 0.0, 0.0 }; }, "limit");
}

TEST_F (FeedbackGLTest, ADeactivatedModifierStartsEmpty)
{
    ASSERT_NE (makeFeedback(), nullptr);
    feedback->intensity.setValue (1.0);
    feedback->blendingMode.setValue (vimor::BlendingMode::normal);
    feedback->skipFrames.setValue (1);
    TestMovingDot dot;
    dot.column.setValue (5);
    frame (0, dot);
    expectFrame (
        frame (1, dot), [] (int x, int y) { return x == 5 && y == 1 ? Rgba { 1.0, 1.0, 1.0, 0.8 } : Rgba { 0.0, 0.0, 0.0, 0.0 }; }, "kept");
    // The next frame is 3 because, with skipFrames at 1, odd frames draw no input. Anything
    // visible there could only be the image from before deactivation; an even frame would draw the
    // dot and hide the difference.
    feedback->deactivate();
    feedback->activate();
    expectFrame (
        frame (3, dot), [] (int, int) { return Rgba { 0.0, 0.0, 0.0, 0.0 }; }, "after reactivation");
}

} // namespace feedbackGLTest
