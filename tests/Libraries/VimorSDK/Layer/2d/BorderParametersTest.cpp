// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../LayerTestSupport.h"

#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Graphics/Type/Vector4d.h"
#include "Libraries/VimorSDK/Layer/2d/BorderParameters.h"

namespace borderParametersTest
{
using BorderParametersTest = layertest::LayerTest;
using vimor::BorderParameters;
using vimor::FeatherParameters;

/** Collects warnings and errors. */
class RecordingContext : public qel::ExecutionContext
{
public:
    // Both overrides only store the text, so a test can count what a load reports and print it
    // when an expectation fails.
    void warning (const juce::String& text) override { warnings.add (text); }
    void error (const juce::String& text) override { errors.add (text); }
    juce::StringArray warnings, errors;
};

/** A border held by a canvas of 1600 × 900 pixels below an engine (whichever engine class is
    registered) whose canvas unit is unit. */
struct BorderInEngine
{
    // Builds the chain engine, canvas, border from the top down. The engine is held by a reference
    // taken by hand, which the destructor gives back.
    explicit BorderInEngine (int unit)
    {
        engine = qel::findClassByName ("Engine")->createObject (nullptr);
        engine->addReference();
        qel::Object* node = engine;
        // Walks down by variable name, one level per step. A name that isn't found makes node
        // null, the remaining steps pass the null on, and the cast below then yields null, so the
        // unit is left as it was.
        for (const char* name : { "configuration", "general", "currentCanvasUnit" })
            node = node != nullptr ? node->findVariable (name) : nullptr;
        if (auto* enumeration = dynamic_cast<qel::Enumeration*> (node))
            enumeration->setValue (unit);
        canvas = std::make_unique<vimortest::TestCanvas>();
        canvas->setParent (engine);
        canvas->pixels = glm::vec2 (1600.0f, 900.0f);
        border = layertest::make<BorderParameters> ("BorderParameters");
        canvas->content.set (border, false);
    }
    // Undoes the constructor in reverse: the border leaves the canvas, the canvas leaves the
    // engine and is destroyed, and only then is the engine's reference released. The canvas
    // therefore never points to a parent that is already gone.
    ~BorderInEngine()
    {
        canvas->content.set (nullptr, false);
        canvas->setParent (nullptr);
        canvas.reset();
        engine->releaseReference();
    }
    // A copy would hold the same engine pointer and release its single reference a second time.
    BorderInEngine (const BorderInEngine&) = delete;
    BorderInEngine& operator= (const BorderInEngine&) = delete;

    qel::Object* engine = nullptr;
    std::unique_ptr<vimortest::TestCanvas> canvas;
    // Handed to canvas->content; this struct takes no reference of its own, so the pointer is for
    // use only while the content is set.
    BorderParameters* border = nullptr;
};

// Gives the sides as fractions in the order top, bottom, left, right. Comparisons of the result
// are exact, without a tolerance.
glm::dvec4 sides (const BorderParameters& b)
{
    return { b.top.getRealValue(), b.bottom.getRealValue(), b.left.getRealValue(), b.right.getRealValue() };
}

TEST_F (BorderParametersTest, LinkedSidesFollowTheEditedOne)
{
    struct Case
    {
        qel::FrameSidesLink::Value link;
        // True edits top, false edits left; the other sides can change only through the link.
        bool editTop;
        glm::dvec4 expected;
    };
    // The second row edits a side outside the linked pair, so left changes alone. The fourth shows
    // that two linked pairs stay independent: top carries bottom along but not left or right.
    const Case cases[] = {
        { qel::FrameSidesLink::topBottom, true, { 0.1, 0.1, 0.0, 0.0 } },
        { qel::FrameSidesLink::topBottom, false, { 0.0, 0.0, 0.1, 0.0 } },
        { qel::FrameSidesLink::leftRight, false, { 0.0, 0.0, 0.1, 0.1 } },
        { qel::FrameSidesLink::leftRightAndTopBottom, true, { 0.1, 0.1, 0.0, 0.0 } },
        { qel::FrameSidesLink::none, true, { 0.1, 0.0, 0.0, 0.0 } },
        { qel::FrameSidesLink::all, false, { 0.1, 0.1, 0.1, 0.1 } },
    };
    for (const auto& c : cases)
    {
        BorderParameters border;
        border.link.setValue (c.link);
        (c.editTop ? static_cast<vimor::CanvasValue&> (border.top) : static_cast<vimor::CanvasValue&> (border.left)).setValue (0.1, true);
        EXPECT_EQ (sides (border), c.expected) << (int) c.link << " " << c.editTop;
    }
}

TEST_F (BorderParametersTest, AllInPixelsKeepsTheSidesAsManyPixelsWide)
{
    BorderInEngine pixels (vimor::CanvasUnit::pixels);
    // 0.09 of the height of 900 is 81 pixels. Bottom is measured against the same height and keeps
    // 0.09, while left and right need 81 / 1600 = 0.050625 to be as wide.
    pixels.border->top.setValue (0.09, true); // 9 %
    EXPECT_DOUBLE_EQ (pixels.border->bottom.getRealValue(), 0.09);
    EXPECT_NEAR (pixels.border->left.getRealValue() * 100.0, 5.0625, 1e-6);
    EXPECT_NEAR (pixels.border->right.getRealValue() * 100.0, 5.0625, 1e-6);
    // From a horizontal side the vertical ones are multiplied by the ratio.
    pixels.border->left.setValue (0.09, true);
    // The other way round, 0.09 of 1600 is 144 pixels, and 144 / 900 = 0.16.
    EXPECT_NEAR (pixels.border->top.getRealValue(), 0.16, 1e-7);

    // In percents the fraction itself is copied, so the sides differ in pixels: 81 at top and
    // bottom, 144 at left and right.
    BorderInEngine percents (vimor::CanvasUnit::percents);
    percents.border->top.setValue (0.09, true);
    EXPECT_EQ (sides (*percents.border), glm::dvec4 (0.09));
}

TEST_F (BorderParametersTest, AValueBeyondItsBoundsIsClampedBeforeItSpreads)
{
    BorderParameters border;
    // A new border links all its sides. 1.5 is cut to 1.0 first, and the other three receive the
    // 1.0.
    border.top.setValue (1.5, true);
    EXPECT_EQ (sides (border), glm::dvec4 (1.0));
    border.link.setValue (qel::FrameSidesLink::leftRight);
    // Cut to 0 at the lower bound, then passed to left only. Top and bottom keep the 1.0 from
    // before, which is why the border still counts as present below.
    border.right.setValue (-0.25, true);
    EXPECT_EQ (sides (border), glm::dvec4 (1.0, 1.0, 0.0, 0.0));
    EXPECT_TRUE (border.hasBorder());
    EXPECT_FALSE (BorderParameters().hasBorder());
}

TEST_F (BorderParametersTest, ConvertsToAndFromAVectorThroughSinglePrecision)
{
    BorderParameters border;
    border.link.setValue (qel::FrameSidesLink::none);
    graphics::Vector4d in (0.1, 0.2, 0.3, 0.4);
    ASSERT_TRUE (border.canConvertFrom (in));
    border.convertFrom (in);
    // The vector holds floats, so 0.1 comes back as about 0.1000000015. The expected values take
    // the same detour through float to match exactly.
    EXPECT_EQ (sides (border), glm::dvec4 ((double) 0.1f, (double) 0.2f, (double) 0.3f, (double) 0.4f));
    graphics::Vector4d out;
    ASSERT_TRUE (border.canConvertTo (out));
    border.convertTo (out);
    EXPECT_EQ (out.getVector(), glm::vec4 (0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_FALSE (border.canConvertFrom (qel::Real (1.0)));

    EXPECT_EQ (border.getNumComponents(), 4);
    // Components are counted in the order top, bottom, left, right, so index 2 is left. A feather
    // appends its two own values after these four, at 4 and 5.
    EXPECT_EQ (border.getComponent (2), &border.left);
    FeatherParameters feather;
    EXPECT_EQ (feather.getNumComponents(), 6);
    EXPECT_EQ (feather.getComponent (4), &feather.exponent);
    EXPECT_EQ (feather.getComponent (5), &feather.centralBrightness);
    EXPECT_TRUE (border.recordsChangesAsWhole());
}

TEST_F (BorderParametersTest, LegacyPixelWidthsAndPowerLoadOnlyFromNumbers)
{
    // The border sits in a canvas here because a width in pixels becomes a fraction only against a
    // known canvas size.
    BorderInEngine held (vimor::CanvasUnit::percents);
    auto state = std::make_shared<qel::State>();
    state->setType (qel::State::Type::variablesType);
    // With link none the width loaded for top stays there, and bottom is expected to remain 0.
    state->addVariable ("link", std::make_shared<qel::State> ("none"));
    state->addVariable ("topPx", std::make_shared<qel::State> (20));
    // 160 of 1600 pixels gives the fraction 0.1. The integer above and this floating-point number
    // are both accepted.
    state->addVariable ("leftPx", std::make_shared<qel::State> (160.0));
    // Text in place of a number leaves right at 0, and the load goes on. The whole load is
    // expected to give exactly one warning.
    state->addVariable ("rightPx", std::make_shared<qel::State> ("wide"));
    RecordingContext context;
    qel::loadObjectFromState (*held.border, context, state, 0);
    EXPECT_DOUBLE_EQ (held.border->top.getPixelValue(), 20.0);
    EXPECT_DOUBLE_EQ (held.border->left.getRealValue(), 0.1);
    EXPECT_EQ (held.border->right.getRealValue(), 0.0);
    EXPECT_EQ (held.border->bottom.getRealValue(), 0.0);
    EXPECT_EQ (context.warnings.size(), 1) << context.warnings.joinIntoString ("\n");

    FeatherParameters feather;
    auto featherState = std::make_shared<qel::State>();
    featherState->setType (qel::State::Type::variablesType);
    // The value stored as power ends up in exponent, without a warning. No canvas is needed, as it
    // isn't a width.
    featherState->addVariable ("power", std::make_shared<qel::State> (3.0));
    RecordingContext featherContext;
    EXPECT_TRUE (qel::loadObjectFromState (feather, featherContext, featherState, 0));
    EXPECT_EQ (feather.exponent.getValue(), 3.0);
    EXPECT_TRUE (featherContext.warnings.isEmpty()) << featherContext.warnings.joinIntoString ("\n");
}

TEST_F (BorderParametersTest, NewFeathersHaveTheirDeclaredShape)
{
    auto* feather = layertest::make<FeatherParameters> ("FeatherParameters");
    // Stops the test on null before the pointer is used. The checks after addReference are
    // EXPECTs, so a failing one still reaches the release at the end.
    ASSERT_NE (feather, nullptr);
    feather->addReference();
    EXPECT_EQ (feather->exponent.getValue(), 2.0);
    EXPECT_EQ (feather->centralBrightness.getValue(), 0.5);
    EXPECT_EQ (feather->link.getValue(), qel::FrameSidesLink::all);
    feather->releaseReference();
}

} // namespace borderParametersTest
