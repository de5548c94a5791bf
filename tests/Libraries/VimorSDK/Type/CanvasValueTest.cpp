// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../VimorSDKTestSupport.h"

#include "Libraries/Framework/Value/Real.h"

namespace canvasValueTest
{
using CanvasValues = vimortest::SdkTest;
using vimor::CanvasUnit;

/** A 1920 × 1080 pixel canvas (4 × 3 metres when sized) holding the values under test. */
struct PixelCanvas
{
    // Sets only the resolution. The physical size stays unset until a test gives one, so metres
    // cannot be converted at first.
    PixelCanvas() { canvas.pixels = glm::vec2 (1920.0f, 1080.0f); }
    vimortest::TestCanvas canvas;
};

TEST_F (CanvasValues, PixelsOnAKnownResolutionConvertAtOnce)
{
    PixelCanvas holder;
    auto& position = holder.canvas.position;
    // The stored value is a fraction of the canvas: x is divided by the width, 960 / 1920 = 0.5,
    // and y by the height, 960 / 1080, about 0.889.
    position.x.setValueInUnit (960.0, CanvasUnit::pixels);
    position.y.setValueInUnit (960.0, CanvasUnit::pixels);
    EXPECT_EQ (position.x.getRealValue(), 0.5);
    EXPECT_DOUBLE_EQ (position.y.getRealValue(), 960.0 / 1080.0);
    EXPECT_FALSE (position.x.isPending());
    EXPECT_DOUBLE_EQ (position.x.getPixelValue(), 960.0);

    // Percents work on any canvas, also the default one.
    vimor::HorizontalCanvasValue alone;
    alone.setValueInUnit (25.0, CanvasUnit::percents);
    EXPECT_EQ (alone.getRealValue(), 0.25);
    // A value without a parent falls back to the default canvas, which has no resolution. The 10
    // pixels are kept as pending, and the fraction still reads as the earlier 0.25.
    alone.setValueInUnit (10.0, CanvasUnit::pixels);
    EXPECT_TRUE (alone.isPending());
    EXPECT_EQ (alone.getRealValue(), 0.25);
}

TEST_F (CanvasValues, PendingMetresConvertAtTheServiceStepAfterTheCanvasGetsItsSize)
{
    // Declared before the holder, so the pending value is destroyed before the service that steps
    // it.
    vimortest::SdkTestService service;
    PixelCanvas holder;
    auto& x = holder.canvas.position.x;
    // A start value different from the expected 0.5, so the checks can tell a kept fraction from a
    // converted one.
    x.setValue (0.125, true);

    juce::String error;
    ASSERT_TRUE (x.parseValue ("2m", error)) << error;
    EXPECT_TRUE (x.isPending());
    EXPECT_EQ (x.getRealValue(), 0.125); // the fraction stays until the canvas can tell

    // A step without a known size is a failed attempt: the value stays pending and nothing is
    // lost.
    service.step();
    EXPECT_TRUE (x.isPending());
    EXPECT_EQ (x.getRealValue(), 0.125);

    holder.canvas.physicalSize = glm::vec2 (4.0f, 3.0f);
    // Giving the canvas its size does not convert the value by itself; that happens in the next
    // step, with 2 m / 4 m = 0.5.
    EXPECT_EQ (x.getRealValue(), 0.125);
    service.step();
    EXPECT_FALSE (x.isPending());
    EXPECT_EQ (x.getRealValue(), 0.5);
}

TEST_F (CanvasValues, RetriesStopAfterAHundred)
{
    vimortest::SdkTestService service;
    PixelCanvas holder;
    auto& x = holder.canvas.position.x;
    x.setValueInUnit (1.0, CanvasUnit::meters);
    // The attempt made while setting the value counts as the first one.
    EXPECT_EQ (x.getRetryCount(), 1u);

    // The bound of 150 keeps the loop finite if the value should not give up; normally it ends
    // sooner, once the count has gone from 1 to 100.
    for (int i = 0; i < 150 && x.isPending(); ++i)
        service.step();
    // No longer pending does not mean converted: here it means that the value has given up.
    EXPECT_FALSE (x.isPending());
    EXPECT_EQ (x.getRetryCount(), 100u);

    // Never converted, it hands its value over in its unit: a sized copy converts it.
    vimortest::TestCanvas sized;
    sized.physicalSize = glm::vec2 (2.0f, 1.0f);
    // The copy receives 1 metre and not a fraction, and converts it on its own canvas: 1 m / 2 m =
    // 0.5.
    x.copyTo (sized.position.x);
    EXPECT_EQ (sized.position.x.getRealValue(), 0.5);
}

TEST_F (CanvasValues, TypedTextTakesItsUnitFromTheSuffix)
{
    PixelCanvas holder;
    // With resolution and size both known, pixels and metres convert while parsing and nothing
    // stays pending.
    holder.canvas.physicalSize = glm::vec2 (4.0f, 3.0f);
    auto& x = holder.canvas.position.x;
    struct Case
    {
        const char* text;
        double fraction;
    };
    // The fractions follow from 1920 pixels and 4 metres: 960 / 1920 = 0.5, 3 / 4 = 0.75 and -1 /
    // 4 = -0.25, which is not clamped. A blank before the suffix and an exponent are accepted, so
    // "1e1 %" is 10 percent.
    const Case cases[] = {
        { "25 %", 0.25 },
        { "50%", 0.5 },
        { "960px", 0.5 },
        { "12 px", 12.0 / 1920.0 },
        { "3m", 0.75 },
        { "-1 m", -0.25 },
        { "10", 0.1 },    // the display unit: percents without an engine
        { "20px ", 0.2 }, // a trailing blank hides the suffix: read in the display unit
        { "1e1 %", 0.1 },
    };
    for (const auto& c : cases)
    {
        juce::String error;
        ASSERT_TRUE (x.parseValue (c.text, error)) << c.text << error;
        EXPECT_DOUBLE_EQ (x.getRealValue(), c.fraction) << c.text;
    }

    juce::String error;
    // A known value to start from: after the two failed parses it must still be there.
    x.setValue (0.3, true);
    EXPECT_FALSE (x.parseValue ("px", error));
    EXPECT_EQ (error, "Could not parse CanvasValue value \"px\"");
    EXPECT_FALSE (x.parseValue ("wide", error));
    EXPECT_EQ (x.getRealValue(), 0.3);
}

TEST_F (CanvasValues, EngineUnitDecidesTheDisplayWhenTheCanvasHasIt)
{
    if (! vimortest::usesTestOwnerClasses())
        GTEST_SKIP() << "the engine's own class is loaded";
    vimortest::TestEngine engine;
    engine.configuration.general.currentCanvasUnit.setValue (CanvasUnit::pixels);
    auto& x = engine.canvas.position.x;
    x.setValue (0.25, true);

    engine.canvas.pixels = glm::vec2 (1920.0f, 1080.0f);
    EXPECT_EQ (x.getDisplayUnit(), CanvasUnit::pixels);
    // 0.25 × 1920 = 480. The step is one pixel and the precision a hundredth of one, both
    // expressed as fractions of the width.
    EXPECT_EQ (x.toString(), juce::String (480.0));
    EXPECT_EQ (x.getUnit(), "px");
    EXPECT_DOUBLE_EQ (x.getStep(), 1.0 / 1920.0);
    EXPECT_DOUBLE_EQ (x.getPrecision(), 0.01 / 1920.0);
    double ratio = 0.0;
    // What counts as a nice value depends on the display unit: 30 becomes 20 in pixels, but 10 in
    // percents further down. The ratio is handed back through the second argument and differs as
    // well.
    EXPECT_EQ (x.roundToNiceValue (30.0, ratio), 20.0);
    EXPECT_EQ (ratio, 2.5);

    juce::String error;
    // Text without a suffix is read in the display unit, so 480 means pixels here and gives back
    // the fraction that toString() was made from.
    ASSERT_TRUE (x.parseValue ("480", error));
    EXPECT_EQ (x.getRealValue(), 0.25);

    engine.configuration.general.currentCanvasUnit.setValue (CanvasUnit::meters);
    engine.canvas.physicalSize = glm::vec2 (4.0f, 3.0f);
    EXPECT_EQ (x.getUnit(), "m");
    EXPECT_EQ (x.roundToNiceValue (0.3, ratio), 0.5);
    EXPECT_EQ (ratio, 2.0);
    // In metres the step is one centimetre: 0.01 / 4 of the width.
    EXPECT_DOUBLE_EQ (x.getStep(), 0.01 / 4.0);

    // Without resolution the canvas has no pixels: percents it is.
    engine.configuration.general.currentCanvasUnit.setValue (CanvasUnit::pixels);
    // The canvas still has its size of 4 × 3 metres, yet the fallback is percents and not metres.
    engine.canvas.pixels = glm::vec2 (0.0f);
    EXPECT_EQ (x.toString(), juce::String (25.0));
    EXPECT_EQ (x.getUnit(), "%");
    EXPECT_EQ (x.roundToNiceValue (30.0, ratio), 10.0);
    EXPECT_EQ (ratio, 10.0);
}

TEST_F (CanvasValues, ClampedValuesOnlyClampWhenConstraining)
{
    vimor::ClampedHorizontalCanvasValue value;
    EXPECT_EQ (value.constrainValue (1.5), 1.0);
    EXPECT_EQ (value.constrainValue (-0.2), 0.0);
    // setValue() stores 1.5 as it is; the limits are applied by constrainValue(), which returns
    // the clamped number. This is why isBounded() says no although a minimum and a maximum are
    // given.
    value.setValue (1.5, true);
    EXPECT_EQ (value.getRealValue(), 1.5);
    EXPECT_FALSE (value.isBounded());
    EXPECT_EQ (value.getMinimum(), 0.0);
    EXPECT_EQ (value.getMaximum(), 1.0);
}

TEST_F (CanvasValues, ConvertToPixelsWithTheTargetsCanvas)
{
    PixelCanvas holder;
    auto& x = holder.canvas.position.x;
    x.setValue (0.5, true);
    qel::Pixels pixels;
    EXPECT_TRUE (x.canConvertTo (pixels));
    x.convertTo (pixels); // the pixels belong to no canvas: the default one has no resolution
    EXPECT_EQ (pixels.getValue(), 0.0);

    vimortest::TestCanvas wide;
    wide.pixels = glm::vec2 (4000.0f, 100.0f);
    pixels.setParent (&wide);
    // The target's canvas decides: 0.5 × 4000 = 2000, whereas the source's own canvas would give
    // 960.
    x.convertTo (pixels);
    EXPECT_EQ (pixels.getValue(), 2000.0);
    // The pixels were declared before the canvas and outlive it, so the link to their parent is
    // cut before the canvas is destroyed.
    pixels.setParent (nullptr);

    vimor::HorizontalCanvasValue other;
    EXPECT_TRUE (x.canConvertTo (other));
    // Between two canvas values the fraction is handed over as it is, so no resolution is needed.
    x.convertTo (other);
    EXPECT_EQ (other.getRealValue(), 0.5);
}

TEST_F (CanvasValues, PositionsReadStatesWrittenInAUnit)
{
    vimortest::TestCanvas canvas;
    canvas.pixels = glm::vec2 (200.0f, 100.0f);
    juce::String errors;
    // One unit applies to both coordinates, but x is measured against the width and y against the
    // height: 100 / 200 = 0.5 and 25 / 100 = 0.25.
    ASSERT_TRUE (vimortest::loadText (canvas.position, "{unit = \"pixels\", x = 100.0, y = 25.0}", errors)) << errors;
    EXPECT_EQ (canvas.position.getVector(), glm::vec2 (0.5f, 0.25f));

    // Without a unit the numbers are fractions already. The extra z is passed over without a
    // message.
    ASSERT_TRUE (vimortest::loadText (canvas.position, "{x = 0.1, y = 0.2, z = 0.3}", errors)) << errors;
    EXPECT_EQ (canvas.position.getVector(), glm::vec2 (0.1f, 0.2f));
    EXPECT_TRUE (errors.isEmpty()) << errors;

    // Version 1 held percents, whatever "unit" says.
    qel::ToStringExecutionContext context (&errors);
    auto state = qel::State::parse (context, "{unit = \"pixels\", x = 50.0, y = 10.0}", "test");
    // The version has to be set before loading, because it decides how the numbers are read: 50
    // becomes 0.5 as percents, where pixels would give 50 / 200 = 0.25.
    state->setVersion (1);
    ASSERT_TRUE (qel::loadObjectFromState (canvas.position, context, state, qel::importDiscardsOutdated)) << errors;
    EXPECT_EQ (canvas.position.getVector(), glm::vec2 (0.5f, 0.1f));
}

TEST_F (CanvasValues, PendingSizeSavesInItsUnitAndReloads)
{
    vimortest::TestCanvas unsized;
    auto& size = unsized.size;
    size.linked.setValue (true, true);
    // This canvas has neither resolution nor size, so both values stay pending in pixels and there
    // is no fraction worth saving.
    size.getWidthValue()->setValueInUnit (200.0, CanvasUnit::pixels);
    size.getHeightValue()->setValueInUnit (100.0, CanvasUnit::pixels);
    ASSERT_TRUE (size.getWidthValue()->isPending());

    auto state = qel::saveObjectToState (size, false);
    // Asserted before the loop, which reads the variables by index. The order is checked too: the
    // unit comes ahead of the numbers it applies to.
    ASSERT_EQ (state->getNumVariables(), 4) << qel::toText (*state);
    const char* names[4] = { "unit", "width", "height", "linked" };
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (state->getVariableName (i), names[i]);
    EXPECT_EQ (state->findVariable ("unit")->getString(), "pixels");
    EXPECT_EQ (state->findVariable ("width")->getReal(), 200.0);
    EXPECT_EQ (state->findVariable ("height")->getReal(), 100.0);

    vimortest::TestCanvas sized;
    sized.pixels = glm::vec2 (400.0f, 400.0f);
    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    // The pending numbers are converted while loading, since this canvas has a resolution: 200 /
    // 400 = 0.5 and 100 / 400 = 0.25, which makes the ratio 2. No service step is needed.
    ASSERT_TRUE (qel::loadObjectFromState (sized.size, context, state, qel::importDiscardsOutdated)) << errors;
    EXPECT_FALSE (sized.size.getWidthValue()->isPending());
    EXPECT_EQ (sized.size.getWidth(), 0.5);
    EXPECT_EQ (sized.size.getHeight(), 0.25);
    EXPECT_TRUE (sized.size.linked.getValue());
    EXPECT_EQ (sized.size.getRatio(), 2.0);

    // Where the canvas still cannot tell, the values stay pending in their unit.
    vimortest::TestCanvas stillUnsized;
    // The same state is loaded a second time; the first load left it intact.
    ASSERT_TRUE (qel::loadObjectFromState (stillUnsized.size, context, state, qel::importDiscardsOutdated)) << errors;
    EXPECT_TRUE (stillUnsized.size.getWidthValue()->isPending());
    EXPECT_EQ (stillUnsized.size.getWidthValue()->getPendingValue(), 200.0);
}

TEST_F (CanvasValues, SettledSizeSavesAsA2dSize)
{
    PixelCanvas holder;
    auto& size = holder.canvas.size;
    // Set as fractions, so nothing is pending.
    size.setSize (0.5, 0.25, true);
    juce::String errors;
    auto copy = vimortest::roundTripThroughText (size, errors);
    ASSERT_NE (copy.as<vimor::Canvas2dSize>(), nullptr) << errors;
    EXPECT_TRUE (copy.object->equals (size));
    EXPECT_EQ (copy.as<vimor::Canvas2dSize>()->getRatio(), 2.0);
    // The width comes back with its concrete horizontal type, which it needs to measure itself
    // against the width of a canvas.
    EXPECT_NE (dynamic_cast<vimor::HorizontalCanvasValue*> (copy.as<vimor::Canvas2dSize>()->getWidthObject()), nullptr);
}

} // namespace canvasValueTest
