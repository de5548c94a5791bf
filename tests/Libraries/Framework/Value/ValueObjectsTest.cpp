// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "ValueTestLibrary.h"

#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Object/VariableSignature.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/State/StateTextWriter.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/ClassObject.h"
#include "Libraries/Framework/Value/NameableObject.h"
#include "Libraries/Framework/Value/NumericFunctions.h"
#include "Libraries/Framework/Value/StringObject.h"
#include "Libraries/Framework/Value/Trigger.h"

#include <cmath>
#include <functional>
#include <limits>

namespace valueObjectsTest
{
using valuetest::ChangeCounter;
using valuetest::Fader;
using valuetest::ValueObjectTest;
constexpr double pi = 3.14159265358979323846;

/** Loads the object from a State written in object text; errors go into messages. */
bool loadFromText (qel::Object& object, const juce::String& text, juce::String& messages)
{
    // What the parser and the loader report ends up in the caller's messages. Text that does not
    // parse gives a null State, which returns false before the object is touched.
    qel::ToStringExecutionContext context (&messages);
    auto state = qel::State::parse (context, text, "test");
    return state != nullptr && qel::loadObjectFromState (object, context, state, qel::importEveryState);
}

/** The saved State of the object, as one line of object text. */
juce::String saveToText (const qel::Object& object, bool skipDefaults = false)
{
    auto state = qel::saveObjectToState (object, skipDefaults);
    // The class expression is removed so that the text shows the bare value, which lets the tests
    // compare against plain literals.
    state->setClassExpression (nullptr);
    return qel::toValueText (*state, (unsigned) -1);
}

using Reals = ValueObjectTest;

TEST_F (Reals, TypedEditsNotifyOnceAndFailuresLeaveTheValue)
{
    qel::Real real (2.0);
    ChangeCounter counter (real);
    juce::String error;

    // The counter is attached after construction, so the initial 2 is not counted. The outer
    // blanks are not part of the number.
    EXPECT_TRUE (real.parseValue (" 2.5 ", error));
    EXPECT_EQ (real.getValue(), 2.5);
    EXPECT_EQ (counter.count, 1);

    EXPECT_TRUE (real.parseValue ("2.5", error));
    EXPECT_EQ (counter.count, 1) << "an equal value is no change";

    // Both refusals, the trailing letters and the empty text, leave the value and the count as
    // they were.
    EXPECT_FALSE (real.parseValue ("12abc", error));
    EXPECT_EQ (error, "Could not parse Real value \"12abc\"");
    EXPECT_FALSE (real.parseValue ("", error));
    EXPECT_EQ (real.getValue(), 2.5);
    EXPECT_EQ (counter.count, 1);

    EXPECT_TRUE (real.parseValue ("+OO ", error));
    EXPECT_EQ (real.toString(), "+oo");

    qel::PositiveReal positive (3.0);
    // The text reads as -4 without an error; it is the setter that lifts it to 0, so parsing
    // succeeds with a value other than the typed one.
    EXPECT_TRUE (positive.parseValue ("-4", error));
    EXPECT_EQ (positive.getValue(), 0.0) << "typed text goes through the setter";
}

TEST_F (Reals, TheBoundsOfAFreeRealFollowItsClassAndWhereItIsNow)
{
    // Asked again and again of the same objects: each answer follows the change made before it.
    qel::UnboundedPercentage free;
    auto& fader = create<Fader>();
    auto* cls = free.getClass();
    ASSERT_NE (cls, nullptr);
    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    // The class object is shared by the values of that class, so its maximum is kept here and put
    // back at the end. Otherwise later tests in the same process would see 2.
    const auto savedMaximum = cls->getVariableStateAttribute (nullptr, "maximum");
    qel::StateMapHost upToHalf;
    upToHalf.setState ("maximum", std::make_shared<qel::State> (0.5));
    // The real is handed a pointer to this signature, so the signature has to live until the step
    // that sets it back to null.
    const qel::VariableSignature signature (cls, "half", false, upToHalf);

    struct Step
    {
        const char* what;
        std::function<void()> change;
        // This is a reference to the live object, so the maximum is read after the step's change
        // and not when the table is built.
        const qel::Real& real;
        double maximum;
    };
    // The steps build on one another: the fourth expects 2 and not 1 because the second changed
    // the class. The last one also returns the level to its fader.
    const Step steps[] = {
        { "its class: 1", [] {}, free, 1.0 },
        { "its class changed: 2", [&] { cls->declareAttribute (context, "maximum", std::make_shared<qel::State> (2.0)); }, free, 2.0 },
        { "its own signature: 0.5", [&] { free.setSignature (&signature); }, free, 0.5 },
        { "no signature: its class again", [&] { free.setSignature (nullptr); }, free, 2.0 },
        { "declared in its parent: 255", [] {}, fader.level, 255.0 },
        { "out of its parent: a Real is unbounded", [&] { fader.level.setParent (nullptr); }, fader.level, qel::largestReal },
        { "back in its parent: 255", [&] { fader.level.setParent (&fader); }, fader.level, 255.0 },
    };
    for (const auto& step : steps)
    {
        step.change();
        EXPECT_EQ (step.real.getMaximum(), step.maximum) << step.what;
    }
    // The loop uses expectations that do not stop the test, so this restore is reached after a
    // mismatch as well.
    cls->declareAttribute (context, "maximum", savedMaximum);
    EXPECT_EQ (free.getMaximum(), 1.0);
}

TEST_F (Reals, AConstrainedValueMeetsTheBoundsAsTheyAreAtEachCall)
{
    // The same reals constrained again after each change: no answer of an earlier call is kept.
    auto& fader = create<Fader>();
    auto& other = create<Fader>();
    qel::StateMapHost narrow;
    narrow.setState ("minimum", std::make_shared<qel::State> (-1.0));
    narrow.setState ("maximum", std::make_shared<qel::State> (0.5));
    // The signature is not const because a later step changes its maximum while the level is using
    // it. The level has to notice this without being given the signature again.
    qel::VariableSignature signature (fader.level.getClass(), "narrow", false, narrow);

    struct Step
    {
        const char* what;
        std::function<void()> change;
        double low, high;
    };
    // Probes of -1000 and 1000 lie outside every declared range, so they return the bounds
    // themselves. Out of its parent the level has no bounds that near, and the probes come back
    // unchanged.
    const Step steps[] = {
        { "declared in its parent: [0, 255]", [] {}, 0.0, 255.0 },
        { "its own signature: [-1, 0.5]", [&] { fader.level.setSignature (&signature); }, -1.0, 0.5 },
        { "that signature's maximum changed: [-1, 0.25]", [&] { signature.setState ("maximum", std::make_shared<qel::State> (0.25)); }, -1.0, 0.25 },
        { "no signature: its parent's again", [&] { fader.level.setSignature (nullptr); }, 0.0, 255.0 },
        { "out of its parent: unbounded", [&] { fader.level.setParent (nullptr); }, -1000.0, 1000.0 },
        { "back in its parent", [&] { fader.level.setParent (&fader); }, 0.0, 255.0 },
    };
    for (const auto& step : steps)
    {
        step.change();
        EXPECT_EQ (fader.level.constrainValue (-1000.0), step.low) << step.what;
        EXPECT_EQ (fader.level.constrainValue (1000.0), step.high) << step.what;
        // 0.125 lies inside the narrowest range used, which ends at 0.25, so it must pass
        // unchanged at each step.
        EXPECT_EQ (fader.level.constrainValue (0.125), 0.125) << step.what;
        // The second fader has the same declaration but none of the changes, so an answer stored
        // per class instead of per object would show here.
        EXPECT_EQ (other.level.constrainValue (1000.0), 255.0) << step.what << ": another real keeps its own";
    }
}

/** A Real whose own getter bounds it, with no attribute saying so. */
class CappedReal : public qel::Real
{
public:
    // The bound exists in this override and in no attribute, so constraining has to ask the
    // virtual getter; reading the declaration would miss it.
    double getMaximum() const override { return 3.0; }
};

TEST_F (Reals, AFreeRealIsConstrainedByWhatBoundsItAtEachCall)
{
    // The same free reals constrained again after each change of what bounds them.
    auto& fader = create<Fader>();
    qel::Real free;
    CappedReal capped;
    qel::StateMapHost narrow;
    narrow.setState ("minimum", std::make_shared<qel::State> (-1.0));
    narrow.setState ("maximum", std::make_shared<qel::State> (0.5));
    const qel::VariableSignature signature (free.getClass(), "narrow", false, narrow);
    const double infinity = std::numeric_limits<double>::infinity();

    struct Step
    {
        const char* what;
        std::function<void()> change;
        const qel::Real& real;
        double low, high;
    };
    // Infinite probes show the bounds even where a real counts as free: its class limits it to the
    // finite doubles, so infinity becomes the largest real. The capped type mixes both sources,
    // its class for the minimum and its own getter for the maximum.
    const Step steps[] = {
        { "its class: the finite doubles", [] {}, free, qel::lowestReal, qel::largestReal },
        { "its own signature: [-1, 0.5]", [&] { free.setSignature (&signature); }, free, -1.0, 0.5 },
        { "no signature: its class again", [&] { free.setSignature (nullptr); }, free, qel::lowestReal, qel::largestReal },
        { "declared in its parent: [0, 255]", [] {}, fader.level, 0.0, 255.0 },
        { "out of its parent: its class", [&] { fader.level.setParent (nullptr); }, fader.level, qel::lowestReal, qel::largestReal },
        { "back in its parent", [&] { fader.level.setParent (&fader); }, fader.level, 0.0, 255.0 },
        { "a type with a getter of its own: at most 3", [] {}, capped, qel::lowestReal, 3.0 },
    };
    for (const auto& step : steps)
    {
        step.change();
        EXPECT_EQ (step.real.constrainValue (-infinity), step.low) << step.what;
        EXPECT_EQ (step.real.constrainValue (infinity), step.high) << step.what;
        EXPECT_EQ (step.real.constrainValue (0.25), 0.25) << step.what;
        // NaN is neither below nor above a bound, so it passes through at each step and is not
        // replaced by one.
        EXPECT_TRUE (std::isnan (step.real.constrainValue (std::nan ("")))) << step.what;
    }
}

TEST_F (Reals, BoundsComeFromTheDeclaration)
{
    auto& fader = create<Fader>();
    EXPECT_EQ (fader.level.getValue(), 128.0) << "declared default";
    EXPECT_TRUE (fader.level.isBounded());
    EXPECT_EQ (fader.level.getMaximum(), 255.0);
    // The step is a thousandth of the declared range: 255 / 1000.
    EXPECT_DOUBLE_EQ (fader.level.getStep(), 0.255);
    EXPECT_EQ (fader.level.constrainValue (300.0), 255.0);
    EXPECT_DOUBLE_EQ (fader.level.getNormalizedValue(), 128.0 / 255.0);

    // Without bounds there is no range to derive from, so the step and the normalized value fall
    // back to 0 and the default large value to 1.
    qel::Real free;
    EXPECT_FALSE (free.isBounded());
    EXPECT_EQ (free.getStep(), 0.0);
    EXPECT_EQ (free.getNormalizedValue(), 0.0);
    EXPECT_EQ (free.getDefaultLargeValue(), 1.0);

    qel::UnboundedPercentage unbounded;
    // Its class gives a maximum of 1, as an earlier test reads, yet the type does not count as
    // bounded and constraining lets 1.7 through. Code that needs to know whether a value is
    // limited should therefore ask isBounded and not look at the maximum.
    EXPECT_FALSE (unbounded.isBounded());
    EXPECT_EQ (unbounded.constrainValue (1.7), 1.7);
    EXPECT_TRUE (qel::Percentage().isBounded());
    EXPECT_EQ (qel::Angle().getDefaultLargeValue(), 2.0 * pi);
    EXPECT_EQ (qel::Angle().getUnit(), "deg");

    double ratio = 0.0;
    // Reals move in powers of ten, so 300 goes to 100 with a ratio of 10. Integers use the finer
    // 1, 2, 5 series.
    EXPECT_EQ (free.roundToNiceValue (300.0, ratio), 100.0);
    EXPECT_EQ (ratio, 10.0);
}

TEST_F (Reals, UnitTextForms)
{
    struct Case
    {
        qel::Real* value;
        const char* text;
    };
    qel::Angle angle (450.0 * pi / 180.0);
    qel::SignedAngle signedAngle (-pi / 2.0);
    qel::Percentage half (0.5);
    qel::SignedPercentage negative (-0.25);
    // A decibel value made without an argument has a gain of 1, which prints as "0.00". The stored
    // number is the gain; decibels exist in the text alone.
    qel::Decibel unity, mute (0.0), halfGain (0.5);
    qel::Meters length (1234.5);
    // The table holds base class pointers, so each text comes through the virtual toString. The
    // two angle classes differ: one splits off turns and adds the unit, the other prints bare
    // degrees.
    const Case cases[] = {
        { &angle, "1 turn and 90 deg" },
        { &signedAngle, "-90" },
        { &half, "50.000" },
        { &negative, "-25.000" },
        { &unity, "0.00" },
        { &mute, "-50.00" },
        { &halfGain, "-6.02" },
        { &length, "1234.5" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (c.value->toString(), c.text);

    EXPECT_EQ (length.toLengthText (0.0), "1 km 234 m 50 cm");
    // The constructors already limit the value, to 0 to 1 here and to -1 to 1 for the signed kind.
    EXPECT_EQ (qel::Percentage (1.5).getValue(), 1.0);
    EXPECT_EQ (qel::SignedPercentage (-2.0).getValue(), -1.0);
    EXPECT_EQ (qel::SignedPercentage (0.5).getValue(), 0.5);
}

TEST_F (Reals, UnitParsing)
{
    juce::String error;

    qel::Percentage percentage;
    ChangeCounter percentageCounter (percentage);
    // The text reads as 1.5 and is limited to 1 before it is stored, so the counter sees one
    // change and no passing 1.5.
    EXPECT_TRUE (percentage.parseValue ("150%", error));
    EXPECT_EQ (percentage.getValue(), 1.0);
    EXPECT_EQ (percentageCounter.count, 1);
    qel::UnboundedPercentage unbounded;
    // The same text keeps its 1.5 here, which shows that the limit comes from the class and not
    // from the parser.
    EXPECT_TRUE (unbounded.parseValue ("150%", error));
    EXPECT_EQ (unbounded.getValue(), 1.5);
    EXPECT_FALSE (percentage.parseValue ("%", error));
    EXPECT_EQ (percentage.getValue(), 1.0);

    qel::Decibel decibel;
    ChangeCounter decibelCounter (decibel);
    // At -60 the text is below the floor of -50, so the gain is exactly 0 and not the 0.001 the
    // formula gives.
    EXPECT_TRUE (decibel.parseValue ("-60", error));
    EXPECT_EQ (decibel.getValue(), 0.0);
    EXPECT_EQ (decibelCounter.count, 1) << "every typed edit notifies";
    EXPECT_TRUE (decibel.parseValue ("0", error));
    EXPECT_EQ (decibel.getValue(), 1.0);
    EXPECT_FALSE (decibel.parseValue ("loud", error));

    qel::Angle angle;
    EXPECT_TRUE (angle.parseValue ("90 deg", error));
    EXPECT_DOUBLE_EQ (angle.getValue(), pi / 2.0);
    // 7 radians are 401.0705 degrees and print as a turn and 41.0705 degrees. The text keeps six
    // digits, so the value read back is close but not equal, hence the wider tolerance.
    EXPECT_TRUE (angle.parseValue (qel::Angle (7.0).toString(), error));
    EXPECT_NEAR (angle.getValue(), 7.0, 1e-4) << "the turns form reads back";
    EXPECT_FALSE (angle.parseValue ("right", error));
    EXPECT_EQ (error, "Could not parse Angle value \"right\"");
}

TEST_F (Reals, Conversions)
{
    qel::Percentage quarter (0.25);
    qel::SignedPercentage signedTarget;
    // Conversion keeps the position within the range and not the number: a quarter of the way from
    // -1 to 1 is -0.5. For the angle the range runs from -pi to pi, so a quarter is -pi / 2.
    quarter.convertTo (signedTarget);
    EXPECT_DOUBLE_EQ (signedTarget.getValue(), -0.5);

    qel::Angle angle;
    quarter.convertTo (angle);
    EXPECT_DOUBLE_EQ (angle.getValue(), -pi / 2.0);

    qel::Boolean boolean (true);
    // The switch point is the middle, and 0.5 itself already counts as true.
    quarter.convertTo (boolean);
    EXPECT_FALSE (boolean.getValue());
    qel::Percentage (0.5).convertTo (boolean);
    EXPECT_TRUE (boolean.getValue());

    qel::StringWithChoices choice;
    choice.setChoices (juce::StringArray { "A", "B", "C" });
    // A free real has no range to take a position from, so its whole part is used as the index:
    // 7.9 is past the end and selects the last choice, -3 the first.
    qel::Real (7.9).convertTo (choice);
    EXPECT_EQ (choice.getValue(), "C");
    qel::Real (-3.0).convertTo (choice);
    EXPECT_EQ (choice.getValue(), "A");
    EXPECT_TRUE (qel::Real().canConvertTo (choice));

    auto& fader = create<Fader>();
    qel::Real (2.0).convertTo (fader.letter);
    EXPECT_EQ (fader.letter.getValue(), 2) << "an unbounded number selects the element index";
}

TEST_F (Reals, LoadingAndSaving)
{
    juce::String messages;
    qel::Real real;
    // An integer State is accepted for a real, and "+oo" gives the largest real, as it does in
    // typed text.
    EXPECT_TRUE (loadFromText (real, "3", messages));
    EXPECT_EQ (real.getValue(), 3.0);
    EXPECT_TRUE (loadFromText (real, "+oo", messages));
    EXPECT_EQ (real.getValue(), qel::largestReal);
    EXPECT_FALSE (loadFromText (real, "\"x\"", messages));

    qel::Angle angle;
    EXPECT_TRUE (loadFromText (angle, "\"45deg\"", messages));
    EXPECT_DOUBLE_EQ (angle.getValue(), pi / 4.0);
    // Loading is stricter than typing: typed angles accept blanks and capital letters, this string
    // is refused.
    EXPECT_FALSE (loadFromText (angle, "\"45 DEG\"", messages));

    qel::Seconds seconds;
    // A duration can also be given as a table with a time variable.
    EXPECT_TRUE (loadFromText (seconds, "{time = 2.5}", messages));
    EXPECT_EQ (seconds.getValue(), 2.5);

    // 0.125 is exact in binary and short in decimal, so the round trip can be compared for
    // equality.
    EXPECT_TRUE (loadFromText (real, saveToText (qel::Real (0.125)), messages));
    EXPECT_EQ (real.getValue(), 0.125);
}

using Integers = ValueObjectTest;

TEST_F (Integers, TextFormsParsingAndRounding)
{
    qel::Integer integer;
    ChangeCounter counter (integer);
    juce::String error;

    // Typed fractions are cut toward zero, and the call succeeds with a note in the error text.
    // The return value is therefore the one to check, not whether the text is empty.
    EXPECT_TRUE (integer.parseValue ("3.7", error));
    EXPECT_EQ (integer.getValue(), 3);
    EXPECT_EQ (error, "Truncated number from 3.7 to 3");
    EXPECT_EQ (counter.count, 1);

    EXPECT_TRUE (integer.parseValue ("+OO", error));
    EXPECT_EQ (integer.toString(), "+oo");
    EXPECT_TRUE (integer.parseValue ("-oo", error));
    EXPECT_EQ (integer.toString(), "-oo");
    // The three changes are 3, the largest int and the smallest int.
    EXPECT_EQ (counter.count, 3);

    EXPECT_FALSE (integer.parseValue ("12x", error));
    EXPECT_EQ (error, "Could not parse Integer value \"12x\"");

    // Setting a real rounds halves away from zero, where typing 3.7 above gave 3. The two ways in
    // follow different rules.
    integer.setRealValue (2.5);
    EXPECT_EQ (integer.getValue(), 3);
    integer.setRealValue (-2.5);
    EXPECT_EQ (integer.getValue(), -3);
    EXPECT_EQ (qel::PositiveInteger8Bits().constrainValue (300.4), 255.0);

    double ratio = 0.0;
    EXPECT_EQ (integer.roundToNiceValue (7.0, ratio), 5.0);
    EXPECT_EQ (ratio, 2.0);
}

TEST_F (Integers, OneBasedChannels)
{
    auto& fader = create<Fader>();
    auto& channel = fader.channel;
    juce::String error;

    // The channel counts from 0 inside and from 1 in its text, so typing shifts by one: "16" is
    // stored as 15.
    EXPECT_EQ (channel.toString(), "1");
    EXPECT_TRUE (channel.parseValue ("1", error));
    EXPECT_EQ (channel.getValue(), 0);
    EXPECT_TRUE (channel.parseValue ("16", error));
    EXPECT_EQ (channel.getValue(), 15);
    // Taking one off 0 would give -1, so the value stops at 0, the same as for "1".
    EXPECT_TRUE (channel.parseValue ("0", error));
    EXPECT_EQ (channel.getValue(), 0);
    // "+oo" is stored as the largest int without the shift, so that it prints as "+oo" again. The
    // declared maximum of 127 does not limit this typed value.
    EXPECT_TRUE (channel.parseValue ("+oo", error));
    EXPECT_EQ (channel.getValue(), 2147483647);
    EXPECT_EQ (channel.toString(), "+oo");
    EXPECT_EQ (channel.getMaximum(), 127.0);
    EXPECT_EQ (channel.getMinimum(), 0.0);
}

TEST_F (Integers, BoundedIntegers)
{
    qel::BoundedPositiveInteger bounded (4, 10);
    ChangeCounter counter (bounded);
    // Lowering the bound to 3 moves the value from 4 to 2, the largest allowed. Bound and value
    // change together but notify once, and the bound of 0 adds the second notification.
    bounded.setBound (3);
    EXPECT_EQ (bounded.getValue(), 2);
    EXPECT_EQ (bounded.getBound(), 3u);
    bounded.setBound (0);
    EXPECT_EQ (bounded.getValue(), 0);
    EXPECT_EQ (counter.count, 2);

    // Compared as unsigned, -1 is 4294967295, which is above the bound of 5, so it becomes 4 and
    // not 0.
    bounded.setValueAndBound (-1, 5);
    EXPECT_EQ (bounded.getValue(), 4) << "negative values are too large as unsigned";
    EXPECT_EQ (bounded.getMaximum(), 4.0);

    juce::String error;
    // Typed text needs both numbers, value first, while toString prints the value alone. The
    // printed text is therefore not enough to type back in, as the refusal of "2" shows.
    EXPECT_TRUE (bounded.parseValue ("2 8", error));
    EXPECT_EQ (bounded.getValue(), 2);
    EXPECT_EQ (bounded.getBound(), 8u);
    EXPECT_EQ (bounded.toString(), "2");
    EXPECT_FALSE (bounded.parseValue ("2", error));
    EXPECT_EQ (error, "Not enough tokens");

    juce::String messages;
    // Loading refuses a value equal to the bound, where the setters would have moved it to 4.
    EXPECT_FALSE (loadFromText (bounded, "{value = 5, bound = 5}", messages));
    EXPECT_TRUE (messages.contains ("value is too large (in BoundedPositiveInteger::load)")) << messages;
    EXPECT_TRUE (loadFromText (bounded, "{value = 1, bound = 6}", messages));
    EXPECT_EQ (saveToText (bounded), "{value = 1, bound = 6}");

    qel::PositiveInteger9Bits nine;
    // The 9-bit integer accepts the same table form and takes its value from it.
    EXPECT_TRUE (loadFromText (nine, "{value = 7, bound = 9}", messages));
    EXPECT_EQ (nine.getValue(), 7);
}

TEST_F (Integers, LoadingKeepsTheLow32Bits)
{
    juce::String messages;
    qel::Integer integer;
    // 4294967297 is 2 to the power 32 plus 1, so its low 32 bits are 1. Typed text differs: there
    // a number this large stops at the largest int.
    EXPECT_TRUE (loadFromText (integer, "4294967297", messages));
    EXPECT_EQ (integer.getValue(), 1);
    // A fraction is cut toward zero, so -2.9 gives -2 and not -3.
    EXPECT_TRUE (loadFromText (integer, "-2.9", messages));
    EXPECT_EQ (integer.getValue(), -2);
    // Infinity takes a path of its own to the largest int, since it has no low bits to keep.
    EXPECT_TRUE (loadFromText (integer, "+oo", messages));
    EXPECT_EQ (integer.getValue(), 2147483647);
}

using Enumerations = ValueObjectTest;

TEST_F (Enumerations, FlagsAndLabels)
{
    auto& fader = create<Fader>();

    struct Case
    {
        std::int64_t value;
        const char* text;
    };
    // Names are joined for the bits that are set: 5 is 1 + 4, so a and c. Zero has a name of its
    // own, and 8 matches no element, so its number is printed.
    const Case flags[] = { { 5, "a | c" }, { 0, "none" }, { 8, "8" }, { 7, "a | b | c" } };
    for (const auto& c : flags)
    {
        fader.letters.setValue (c.value);
        EXPECT_EQ (fader.letters.toString(), c.text);
        EXPECT_EQ (fader.letters.getFriendlyName(), c.text);
    }
    // Combined flags save as a number and not as the joined names, while a single choice below
    // saves as its name in quotes.
    EXPECT_EQ (saveToText (fader.letters), "7");

    // A value without an element can still be held: it prints and saves as its digits, and isValid
    // is how a caller finds out.
    fader.letter.setValue (7);
    EXPECT_EQ (fader.letter.toString(), "7");
    EXPECT_EQ (fader.letter.getFriendlyName(), "Invalid value 7");
    EXPECT_EQ (saveToText (fader.letter), "\"7\"");
    EXPECT_FALSE (fader.letter.isValid());

    fader.letter.setValue (1);
    EXPECT_EQ (fader.letter.getFriendlyName(), "Letter A");
    fader.letter.setValue (2);
    EXPECT_EQ (fader.letter.getFriendlyName(), "B");
    EXPECT_EQ (saveToText (fader.letter), "\"b\"");

    // The plain class has no element names to offer, so it saves a bare number without quotes.
    qel::Enumeration generic;
    generic.setValue (3);
    EXPECT_EQ (generic.toString(), "3");
    EXPECT_EQ (saveToText (generic), "3");
}

TEST_F (Enumerations, LoadingNames)
{
    auto& fader = create<Fader>();
    ChangeCounter counter (fader.letter);
    juce::String messages;

    // Blanks inside the quotes are dropped before the lookup, so this finds c, whose value is 4.
    EXPECT_TRUE (loadFromText (fader.letter, "\" c \"", messages));
    EXPECT_EQ (fader.letter.getValue(), 4);
    EXPECT_EQ (counter.count, 1);

    // Names are matched with their letter case, so "A" is not a. The load still returns true and
    // sets the value to 0; the unknown name shows in the messages alone.
    EXPECT_TRUE (loadFromText (fader.letter, "\"A\"", messages));
    EXPECT_EQ (fader.letter.getValue(), 0);
    EXPECT_TRUE (messages.contains ("Could not find enumeration element \"A\" (in ValueTestLetters::load)")) << messages;

    EXPECT_TRUE (loadFromText (fader.letter, "2", messages));
    EXPECT_EQ (fader.letter.getValue(), 2);

    qel::Integer target;
    fader.letter.convertTo (target);
    EXPECT_EQ (target.getValue(), 2);
}

using Strings = ValueObjectTest;

TEST_F (Strings, ExactValuesAndChoices)
{
    qel::StringObject text ("Intro");
    ChangeCounter counter (text);
    // The result tells whether the text changed. Letter case counts, so "intro" is a change from
    // "Intro".
    EXPECT_FALSE (text.setValue ("Intro", true));
    EXPECT_TRUE (text.setValue ("intro", true));
    EXPECT_EQ (counter.count, 1);

    qel::StringWithChoices choice ("D");
    choice.setChoices (juce::StringArray { "A", "B", "C" });
    qel::Percentage percentage (0.7);
    // "D" is not in the list, so it has no position and gives 0.
    choice.convertTo (percentage);
    EXPECT_EQ (percentage.getValue(), 0.0);
    choice.setValue ("C", true);
    choice.convertTo (percentage);
    // A choice stands for the middle of its share of the range: C is index 2 of 3, so (2 + 0.5) /
    // 3 is 5 / 6.
    EXPECT_DOUBLE_EQ (percentage.getValue(), 5.0 / 6.0);

    qel::StringObject plain;
    choice.convertTo (plain);
    EXPECT_EQ (plain.getValue(), "C");
}

TEST_F (Strings, SharedAndEqualTextsAreNoChange)
{
    qel::StringObject text ("Verse");
    ChangeCounter counter (text);
    // A juce::String copy shares its characters with the original, so setting this one compares a
    // text with itself.
    const auto shared = text.getValue();
    EXPECT_FALSE (text.setValue (shared, true));
    // The joined text is equal but built separately, so the comparison has to look at the
    // characters and not just at where they are stored.
    EXPECT_FALSE (text.setValue (juce::String ("Ver") + "se", true));
    EXPECT_TRUE (text.setValue ({}, true));
    EXPECT_FALSE (text.setValue (juce::String(), true));
    EXPECT_TRUE (text.setValue (shared, true));
    EXPECT_EQ (text.getValue(), "Verse");
    // Clearing the text and restoring it are the two changes; the three equal sets add nothing.
    EXPECT_EQ (counter.count, 2);
}

TEST_F (Strings, ChoicesSaveAndLoad)
{
    qel::StringWithChoices choice ("B");
    EXPECT_EQ (saveToText (choice), "\"B\"") << "an empty list saves as a bare string";

    choice.setChoices (juce::StringArray { "A", "B" });
    ChangeCounter counter (choice);
    juce::String messages;
    EXPECT_TRUE (loadFromText (choice, "{value = \"B\", choices = {\"A\", \"B\"}}", messages));
    EXPECT_EQ (counter.count, 0) << "nothing changed";

    // A bare string replaces the value alone and keeps the list of two.
    EXPECT_TRUE (loadFromText (choice, "\"A\"", messages));
    EXPECT_EQ (choice.getValue(), "A");
    EXPECT_EQ (choice.getChoiceList().size(), 2u);
    EXPECT_EQ (counter.count, 1);

    // An entry that is not a string becomes an empty choice and is not skipped, so the entries
    // after it would keep their index. An unknown variable is reported but does not fail the load.
    EXPECT_TRUE (loadFromText (choice, "{value = \"X\", choices = {\"X\", 3}, other = 1}", messages));
    EXPECT_EQ (choice.getValue(), "X");
    ASSERT_EQ (choice.getChoiceList().size(), 2u);
    EXPECT_EQ (choice.getChoiceList()[1], "");
    EXPECT_TRUE (messages.contains ("Unknown variable other in StringWithChoices")) << messages;
}

using Booleans = ValueObjectTest;

TEST_F (Booleans, ConversionsAndTriggers)
{
    qel::Percentage percentage;
    // The two states go to the ends of the target's range: true gives 1 here, and false gives -1
    // for the signed percentage below.
    qel::Boolean (true).convertTo (percentage);
    EXPECT_EQ (percentage.getValue(), 1.0);

    qel::SignedPercentage signedPercentage;
    qel::Boolean (false).convertTo (signedPercentage);
    EXPECT_EQ (signedPercentage.getValue(), -1.0);

    EXPECT_FALSE (qel::Boolean (true).canConvertTo (qel::Real()));
    EXPECT_EQ (qel::Boolean (true).toString(), "True");

    qel::Trigger five (5), otherFive (5), four (4);
    ChangeCounter fiveCounter (otherFive), fourCounter (four);
    // A copy carries the count over. The target that already holds 5 sees no change; the one with
    // 4 becomes 5 and notifies once.
    five.copyTo (otherFive);
    five.copyTo (four);
    EXPECT_EQ (fiveCounter.count, 0);
    EXPECT_EQ (fourCounter.count, 1);

    EXPECT_EQ (saveToText (five, true), "void");
    juce::String messages;
    EXPECT_TRUE (loadFromText (four, "void", messages));
    // The 5 comes from the copy above: loading "void" brings no count and does not act as another
    // trigger.
    EXPECT_EQ (four.getCount(), 5u);
}

TEST_F (Booleans, ClassObjects)
{
    qel::ClassObject none, other;
    EXPECT_EQ (none.toString(), "< None >");
    EXPECT_TRUE (none.equals (other));

    ChangeCounter counter (none);
    none.setValue (qel::classOf<qel::Real>(), true);
    // Setting the same class again is no change, so the count stays at 1.
    none.setValue (qel::classOf<qel::Real>(), true);
    EXPECT_EQ (counter.count, 1);
    EXPECT_EQ (none.toString(), "Real");

    juce::String messages;
    EXPECT_TRUE (loadFromText (other, saveToText (none), messages));
    EXPECT_EQ (other.getValue(), qel::classOf<qel::Real>());
    // An unknown class name does not fail the load; the value becomes null, which replaces the
    // Real loaded just before.
    EXPECT_TRUE (loadFromText (other, "\"NoSuchClass\"", messages));
    EXPECT_EQ (other.getValue(), nullptr);
    // Angle is loaded in between so that the null expected next is a fresh result and not left
    // from the unknown name.
    EXPECT_TRUE (loadFromText (other, "\"Angle\"", messages));
    EXPECT_EQ (other.getValue(), qel::classOf<qel::Angle>());
    EXPECT_TRUE (loadFromText (other, "\"\"", messages));
    EXPECT_EQ (other.getValue(), nullptr);
}

using Durations = ValueObjectTest;

TEST_F (Durations, TimeBasesAndTimecodes)
{
    // With no owner to ask, a rate of 50 is used: 0.5 seconds are 25 frames, and the precision is
    // 1 / 50.
    qel::Seconds free (2.5);
    EXPECT_EQ (free.toString(), "0:00:02:25");
    EXPECT_DOUBLE_EQ (free.getPrecision(), 0.02);

    auto& clip = create<valuetest::Clip>();
    clip.rate.setValue (30, 1);
    clip.length.setRealValue (0.5);
    // The length finds the rate of the clip that owns it, so half a second is now 15 frames.
    EXPECT_EQ (clip.length.toString(), "0:00:00:15");

    juce::String error;
    // Reading uses the same rate as printing: 1 + 15 / 30 is 1.5. At the default of 50 this text
    // would give 1.3.
    EXPECT_TRUE (clip.length.parseValue ("1:15", error));
    EXPECT_DOUBLE_EQ (clip.length.getValue(), 1.5);
    EXPECT_FALSE (clip.length.parseValue ("soon", error));
    EXPECT_EQ (error, "Could not parse Seconds value \"soon\"");

    qel::Seconds seconds;
    seconds.setRealValue (-3.0);
    EXPECT_EQ (seconds.getValue(), 0.0);

    // Less than a millisecond on either side of zero prints as "0", without a sign. Longer times
    // use JUCE's own description.
    EXPECT_EQ (qel::RelativeTime (juce::RelativeTime (0.0004)).toString(), "0");
    EXPECT_EQ (qel::RelativeTime (juce::RelativeTime (-0.0009)).toString(), "0");
    EXPECT_EQ (qel::RelativeTime (juce::RelativeTime (90.0)).toString(), juce::RelativeTime (90.0).getDescription());
}

TEST_F (Durations, TheTimeBaseFollowsTheOwnerOfTheMoment)
{
    // Owners that give no time base are remembered by type: asked again, and after the value
    // moves between owners, each answer must still be the current owner's.
    auto& fader = create<valuetest::Fader>();
    auto& clip = create<valuetest::Clip>();
    clip.rate.setValue (30, 1);
    qel::Seconds moving;
    // The first pass may fill what is remembered about the owner types, and the second one asks
    // again with the answers in place.
    for (int pass = 0; pass < 2; ++pass)
    {
        moving.setParent (&fader);
        EXPECT_EQ (qel::findTimeBase (&moving), nullptr) << pass;
        EXPECT_EQ (qel::findTimeBase (&fader.duration), nullptr) << pass;
        EXPECT_EQ (qel::findFrameRate (&moving), 50.0f) << pass;
        moving.setParent (&clip);
        EXPECT_EQ (qel::findTimeBase (&moving), &clip.rate) << pass;
        EXPECT_EQ (qel::findTimeBase (&clip.rate), &clip.rate) << pass;
        // The rate becomes 24 at the end of the first pass, so the second pass shows that the
        // rate's value is read at each call and not remembered along with the owner.
        EXPECT_EQ (qel::findFrameRate (&moving), pass == 0 ? 30.0f : 24.0f) << pass;
        clip.rate.setValue (24, 1);
    }
    moving.setParent (nullptr);
}

TEST_F (Durations, Rationals)
{
    // The constructor keeps the pair as given, 50/2, while setValue reduces 6/4 to 3/2. A zero
    // denominator turns into 0/1.
    qel::Rational rational (50, 2);
    EXPECT_EQ (rational.toString(), "50/2");
    rational.setValue (6, 4);
    EXPECT_EQ (rational.toString(), "3/2");
    rational.setValue (5, 0);
    EXPECT_EQ (rational.toString(), "0/1");

    juce::String messages;
    // A real is turned into the fraction behind it: 59.94 is 2997 / 50.
    EXPECT_TRUE (loadFromText (rational, "59.94", messages));
    EXPECT_EQ (rational.toString(), "2997/50");
    EXPECT_TRUE (loadFromText (rational, "60.0", messages));
    EXPECT_EQ (rational.toString(), "60/1");
    EXPECT_TRUE (loadFromText (rational, "{p=50,q=1}", messages)) << messages;
    EXPECT_EQ (rational.toString(), "50/1");
    EXPECT_FLOAT_EQ (rational.getFrameRate(), 50.0f);

    EXPECT_EQ (qel::PixelSize().toString(), "0x0");
    EXPECT_EQ (qel::PixelPoint (-5, 12).toString(), "-5 12");
    EXPECT_EQ (qel::PixelRectangle (0, 0, 1280, 720).toString(), "0 0 1280 720");
}

TEST_F (Reals, CreatedWithAValueOfTheirClass)
{
    // The result is reference counted and has no owner yet, so the deleter takes a reference and
    // drops it, which ends the object through its count and not by a direct delete.
    std::unique_ptr<qel::Number, void (*) (qel::Number*)> percentage (qel::Number::createWithValue (qel::classOf<qel::Percentage>(), 1.5),
                                                                      [] (qel::Number* n) { n->addReference(); n->releaseReference(); });
    ASSERT_NE (percentage, nullptr);
    EXPECT_EQ (percentage->getClass(), qel::classOf<qel::Percentage>());
    EXPECT_EQ (percentage->getRealValue(), 1.0) << "constrained by its class";
    EXPECT_EQ (percentage->getParent(), nullptr);

    // A class that is no number gives null, and so does the Number base itself.
    EXPECT_EQ (qel::Number::createWithValue (qel::classOf<qel::StringObject>(), 1.0), nullptr);
    EXPECT_EQ (qel::Number::createWithValue (qel::classOf<qel::Number>(), 1.0), nullptr);

    // The arguments are hours, minutes, seconds, frames and rate: 3600 + 120 + 3 + 25 / 50 is
    // 3723.5.
    EXPECT_DOUBLE_EQ (qel::Seconds (1, 2, 3, 25.0, 50.0).getValue(), 3723.5);
    EXPECT_EQ (qel::Meters().getPrecision(), 0.000001);
    EXPECT_EQ (qel::Pixels().getStep(), 0.5);
    EXPECT_DOUBLE_EQ (qel::Angle().getStep(), 0.1 * pi / 180.0);
}

TEST_F (Reals, CopiesReachValuesOfEveryRealClassAndNoOtherNumber)
{
    // Each copy runs twice: the second asks the is-a answer kept for the target's class.
    qel::Real real;
    qel::Percentage percentage;
    qel::Angle angle;
    qel::Seconds seconds;
    qel::Integer integer (7);
    auto& fader = create<Fader>();
    for (qel::Object* object : std::initializer_list<qel::Object*> { &real, &percentage, &angle, &seconds, &integer })
        ASSERT_NE (object->getClass(), nullptr);

    qel::Real source (0.25);
    qel::Percentage percentageSource (0.75);
    struct Case
    {
        const qel::Real* source;
        qel::Object* target;
        double expected;
    };
    // Copying keeps the number itself, so the angle receives 0.25 radians. This is where it
    // differs from convertTo, which would carry over the position in the range.
    const Case cases[] = {
        { &source, &real, 0.25 },
        { &source, &percentage, 0.25 },
        { &source, &angle, 0.25 },
        { &source, &seconds, 0.25 },
        { &source, &fader.level, 0.25 },
        { &percentageSource, &real, 0.75 },
        { &percentageSource, &seconds, 0.75 },
        { &percentageSource, &fader.level, 0.75 },
    };
    for (int round = 0; round < 2; ++round)
        for (const auto& c : cases)
        {
            auto* target = dynamic_cast<qel::Real*> (c.target);
            ASSERT_NE (target, nullptr);
            // The target is overwritten first, so the result of the round before cannot pass for a
            // new copy.
            target->setValue (-1.0, false);
            c.source->copyTo (*c.target);
            EXPECT_EQ (target->getValue(), c.expected) << c.target->getClassName() << " round " << round;
        }

    for (int round = 0; round < 2; ++round)
    {
        // The integer is a number but no real, so the copy leaves its 7 alone, in the second round
        // as well.
        source.copyTo (integer);
        EXPECT_EQ (integer.getValue(), 7) << "an integer is no real";
        EXPECT_EQ (integer.getClass(), qel::classOf<qel::Integer>());
    }
}

TEST_F (Enumerations, CopiesReachEnumerationsOfEveryClassAndNoNumber)
{
    auto& fader = create<Fader>();
    qel::Enumeration generic;
    qel::Integer integer (9);
    ASSERT_NE (generic.getClass(), nullptr);
    ASSERT_NE (integer.getClass(), nullptr);
    // The two enumerations must have different classes, or the copies below would not cross from
    // one class to another.
    ASSERT_NE (fader.letter.getClass(), generic.getClass());

    for (int round = 0; round < 2; ++round)
    {
        generic.setValue (4);
        fader.letter.setValue (1);
        generic.copyTo (fader.letter);
        EXPECT_EQ (fader.letter.getValue(), 4) << "round " << round;
        fader.letters.setValue (2);
        // The combined flags copy into the plain enumeration by value, so copying works in both
        // directions between the classes.
        fader.letters.copyTo (generic);
        EXPECT_EQ (generic.getValue(), 2) << "round " << round;
        fader.letter.copyTo (integer);
        EXPECT_EQ (integer.getValue(), 9) << "an integer is no enumeration";
    }
}

TEST_F (Enumerations, RealAndEnumerationCopiesTakeOnlyTargetsOfTheirOwnKind)
{
    // Both kinds copied into the same target classes one after the other: the answer kept for one
    // kind and class is never the other kind's.
    auto& fader = create<Fader>();
    qel::Real real (0.5);
    qel::Enumeration enumeration;
    enumeration.setValue (3);
    for (int round = 0; round < 2; ++round)
    {
        fader.duration.setValue (-1.0, false);
        fader.letter.setValue (1);
        // Each target gets one copy of its own kind and one of the other, in opposite orders: the
        // duration takes the real first, the letter the enumeration first. A wrong answer for the
        // foreign kind would put 3 into the duration or change the letter from 3.
        real.copyTo (fader.duration);
        enumeration.copyTo (fader.duration);
        enumeration.copyTo (fader.letter);
        real.copyTo (fader.letter);
        EXPECT_EQ (fader.duration.getValue(), 0.5) << "round " << round;
        EXPECT_EQ (fader.letter.getValue(), 3) << "round " << round;
        EXPECT_EQ (fader.duration.getClass(), qel::classOf<qel::Seconds>());
    }
}

TEST_F (Strings, NameableObjectsShowTheirName)
{
    qel::NameableObject named ("Stage left");
    EXPECT_EQ (named.toString(), "Stage left");
    // The name is an object of its own whose parent is the named object. That link is what carries
    // a change of the name up to the counter below.
    EXPECT_EQ (named.getNameObject().getParent(), &named);

    ChangeCounter counter (named);
    named.setName ("Stage right");
    EXPECT_EQ (counter.count, 1) << "a change of the name reaches its owner";
}
} // namespace valueObjectsTest
