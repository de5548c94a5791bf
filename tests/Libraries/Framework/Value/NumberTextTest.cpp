// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Value/NumberText.h"
#include "Libraries/Framework/Value/NumericExpression.h"
#include "Libraries/Framework/Value/NumericFunctions.h"

#include <gtest/gtest.h>

#include <cmath>

namespace numberTextTest
{
constexpr double pi = 3.14159265358979323846;

double degrees (double d) { return d * pi / 180.0; }

TEST (NumberText, RealTextForms)
{
    struct Case
    {
        double value;
        const char* text;
    };
    // Reals print with six significant digits and switch to an exponent below 0.0001. The largest
    // double stands for infinity and prints as "+oo"; its negative has no such form and keeps its
    // digits.
    const Case cases[] = {
        { 0.5, "0.5" },
        { 100.0, "100" },
        { 1234567.0, "1.23457e+06" },
        { -1.7976931348623157e308, "-1.79769e+308" },
        { 1.7976931348623157e308, "+oo" },
        { 0.0001, "0.0001" },
        { 0.00001, "1e-05" },
        { 0.333333333, "0.333333" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (qel::NumberText::formatReal (c.value), c.text) << c.value;
}

TEST (NumberText, RealParsing)
{
    struct Case
    {
        const char* text;
        bool ok;
        double value;
    };
    // Letter case and outer blanks do not matter. An exponent mark without digits is ignored, so
    // "1.5e" is 1.5, and 1e999 stops at the largest real. "-oo" is refused, in line with the
    // printing side, which has no text for it.
    const Case cases[] = {
        { "+OO ", true, qel::largestReal },
        { "  2.5 ", true, 2.5 },
        { "1e3", true, 1000.0 },
        { "-.5", true, -0.5 },
        { "1.5e", true, 1.5 },
        { "1e999", true, qel::largestReal },
        { "-oo", false, 0.0 },
        { "12abc", false, 0.0 },
        { "", false, 0.0 },
        { "e", false, 0.0 },
        { "--", false, 0.0 },
    };
    for (const auto& c : cases)
    {
        double value = 0.0;
        juce::String error;
        EXPECT_EQ (qel::NumberText::parseReal (c.text, value, error), c.ok) << c.text;
        EXPECT_EQ (value, c.value) << c.text;
        EXPECT_EQ (error.isEmpty(), c.ok) << c.text;
    }

    double value = 0.0;
    juce::String error;
    qel::NumberText::parseReal ("-oo", value, error);
    EXPECT_EQ (error, "Could not parse Real value \"-oo\"");

    // Beyond the range of doubles the value decides, not the sign of the exponent.
    const auto zeros = juce::String::repeatedString ("0", 400);
    // This is 1e-401, below the smallest double, so it reads as 0 and still counts as success.
    EXPECT_TRUE (qel::NumberText::parseReal ("0." + zeros + "1", value, error));
    EXPECT_EQ (value, 0.0);
    // The number is 1e400 times 1e-5, or 1e395. It is beyond the largest double although its
    // exponent is negative, so a reader that took a negative exponent to mean underflow would give
    // 0 here.
    EXPECT_TRUE (qel::NumberText::parseReal ("1" + zeros + ".0e-5", value, error));
    EXPECT_EQ (value, qel::largestReal);
    // Text that already carries quotes is not quoted a second time in the message.
    qel::NumberText::parseReal ("\"x\"", value, error);
    EXPECT_EQ (error, "Could not parse Real value \"x\"");
}

TEST (NumberText, AnglesInTurnsAndDegrees)
{
    struct Case
    {
        double radians;
        const char* text;
    };
    // Whole turns are split off first: 450 is 360 + 90 and -810 is -2 * 360 - 90, both parts
    // keeping the sign. The plural shows for 2 but not for -2. A remainder of 1e-12 radians
    // vanishes in rounding and must not leave a "0 deg" part behind.
    const Case cases[] = {
        { degrees (450.0), "1 turn and 90 deg" },
        { degrees (720.0), "2 turns" },
        { degrees (-90.0), "-90 deg" },
        { 0.0, "0 deg" },
        { 2.0 * pi + 1e-12, "1 turn" },
        { degrees (-810.0), "-2 turn and -90 deg" },
        { degrees (45.5), "45.5 deg" },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (qel::NumberText::formatAngle (c.radians), c.text);

        double parsed = 0.0;
        juce::String error;
        // The printed text has to read back, including the singular "turn" after -2. The tight
        // tolerance holds because these degrees print without losing digits.
        ASSERT_TRUE (qel::NumberText::parseAngle (c.text, parsed, error)) << c.text;
        EXPECT_NEAR (parsed, c.radians, 1e-9) << c.text;
    }

    // This form drops the whole turns and the unit, so 450 degrees leaves "90".
    EXPECT_EQ (qel::NumberText::formatAngleInTurn (degrees (450.0)), "90");
}

TEST (NumberText, AngleParsing)
{
    struct Case
    {
        const char* text;
        bool ok;
        double degrees;
    };
    const Case cases[] = {
        { "90 deg", true, 90.0 },
        { " 90", true, 90.0 },
        { "1 TURN", true, 360.0 },
        { "3 turns and 1.5 deg", true, 1081.5 },
        { "1turn", true, 360.0 },
        { "deg", false, 0.0 },
        { "", false, 0.0 },
        { "1 turn and x", false, 0.0 },
    };
    for (const auto& c : cases)
    {
        // The result starts at -1, which none of the accepted texts gives, so a refused text can
        // be seen to leave it alone.
        double radians = -1.0;
        juce::String error;
        EXPECT_EQ (qel::NumberText::parseAngle (c.text, radians, error), c.ok) << c.text;
        if (c.ok)
            EXPECT_NEAR (radians, degrees (c.degrees), 1e-12) << c.text;
        else
            EXPECT_EQ (radians, -1.0) << c.text;
    }

    double radians = 0.0;
    juce::String error;
    // The message quotes the text without its outer blanks.
    qel::NumberText::parseAngle (" deg ", radians, error);
    EXPECT_EQ (error, "Could not parse Angle value \"deg\"");
}

TEST (NumberText, DecibelGains)
{
    struct Case
    {
        double gain;
        const char* text;
    };
    // The text is 20 * log10 of the gain, so 0.5 gives -6.02. It stops at -50: zero and negative
    // gains have no logarithm, and 1e-9 would be -180.
    const Case cases[] = { { 1.0, "0.00" }, { 0.5, "-6.02" }, { 0.0, "-50.00" }, { -1.0, "-50.00" }, { 1e-9, "-50.00" }, { 2.0, "6.02" } };
    for (const auto& c : cases)
        EXPECT_EQ (qel::NumberText::formatDecibel (c.gain), c.text) << c.gain;

    struct ParseCase
    {
        const char* text;
        bool ok;
        double gain;
    };
    // Reading uses 10 to the power dB / 20, so 20 gives 10. At -50 and below the gain is exactly 0
    // and not 0.00316, so the floor text printed for a zero gain reads back as zero. The refused
    // "dB" leaves the 7.
    const ParseCase parses[] = { { "0", true, 1.0 }, { "-60", true, 0.0 }, { "-50", true, 0.0 }, { "20 dB", true, 10.0 }, { "-6.0206", true, 0.5 }, { "dB", false, 7.0 } };
    for (const auto& c : parses)
    {
        double gain = 7.0;
        juce::String error;
        EXPECT_EQ (qel::NumberText::parseDecibel (c.text, gain, error), c.ok) << c.text;
        EXPECT_NEAR (gain, c.gain, 1e-5) << c.text;
    }
}

TEST (NumberText, Percentages)
{
    struct Case
    {
        double fraction;
        const char* text;
    };
    const Case cases[] = { { 0.5, "50.000" }, { -0.25, "-25.000" }, { 1.0, "100.000" }, { 0.00125, "0.125" } };
    for (const auto& c : cases)
        EXPECT_EQ (qel::NumberText::formatPercentage (c.fraction), c.text);

    struct ParseCase
    {
        const char* text;
        bool ok;
        double fraction;
    };
    // The sign is optional and a bare number is a percentage too, so "12.5" is 0.125. Values above
    // 100 are not limited at this level; 150 gives 1.5. A sign without digits is refused and
    // leaves the 9.
    const ParseCase parses[] = { { "5%", true, 0.05 }, { " 150 % ", true, 1.5 }, { "12.5", true, 0.125 }, { "%", false, 9.0 }, { "", false, 9.0 } };
    for (const auto& c : parses)
    {
        double fraction = 9.0;
        juce::String error;
        EXPECT_EQ (qel::NumberText::parsePercentage (c.text, fraction, error), c.ok) << c.text;
        EXPECT_DOUBLE_EQ (fraction, c.fraction) << c.text;
    }

    double fraction = 0.0;
    juce::String error;
    qel::NumberText::parsePercentage ("%", fraction, error);
    EXPECT_EQ (error, "Could not parse Percentage value \"%\"");
}

TEST (NumberText, IntegersAtTheirBounds)
{
    // The two ends of the int range stand for the infinities, so the numbers next to them are the
    // outermost that print as digits.
    EXPECT_EQ (qel::NumberText::formatInteger (2147483647), "+oo");
    EXPECT_EQ (qel::NumberText::formatInteger (-2147483647 - 1), "-oo");
    EXPECT_EQ (qel::NumberText::formatInteger (2147483646), "2147483646");
    // With true the text counts from one: 0 prints as "1". The largest int must be caught before
    // one is added, since the sum would overflow; the value below it prints as 2147483647.
    EXPECT_EQ (qel::NumberText::formatPositiveInteger (0, true), "1");
    EXPECT_EQ (qel::NumberText::formatPositiveInteger (2147483647, true), "+oo");
    EXPECT_EQ (qel::NumberText::formatPositiveInteger (2147483646, true), "2147483647");

    struct Case
    {
        const char* text;
        bool ok;
        int value;
        const char* error;
    };
    // Success and an empty message are separate things here: "3.7" is accepted as 3 and still
    // fills the message. Numbers beyond the int range stop at its ends without a message, and
    // refused texts leave the 5.
    const Case cases[] = {
        { "+OO", true, 2147483647, "" },
        { " -oo", true, -2147483647 - 1, "" },
        { "42", true, 42, "" },
        { "-7", true, -7, "" },
        { "3.7", true, 3, "Truncated number from 3.7 to 3" },
        { "99999999999", true, 2147483647, "" },
        { "-99999999999", true, -2147483647 - 1, "" },
        { "12x", false, 5, "Could not parse Integer value \"12x\"" },
        { "", false, 5, "Could not parse Integer value \"\"" },
        { "+", false, 5, "Could not parse Integer value \"+\"" },
    };
    for (const auto& c : cases)
    {
        int value = 5;
        juce::String error;
        EXPECT_EQ (qel::NumberText::parseInteger (c.text, value, error), c.ok) << c.text;
        EXPECT_EQ (value, c.value) << c.text;
        EXPECT_EQ (error, c.error) << c.text;
    }
}

TEST (NumberText, NiceValues)
{
    // The nearest power is chosen on a logarithmic scale, so the border between 100 and 1000 lies
    // near 316: log10 of 300 is 2.48 and of 400 is 2.60.
    EXPECT_EQ (qel::NumberText::roundToNicePowerOfTen (300.0), 100.0);
    EXPECT_EQ (qel::NumberText::roundToNicePowerOfTen (400.0), 1000.0);
    EXPECT_NEAR (qel::NumberText::roundToNicePowerOfTen (0.04), 0.1, 1e-15);
    EXPECT_NEAR (qel::NumberText::roundToNicePowerOfTen (0.02), 0.01, 1e-15);

    struct Case
    {
        double x;
        double nice;
        double ratio;
    };
    // Results come from the series 1, 2, 5, 10 and so on, and the ratio is the step up to the next
    // member: 2 to 5 gives 2.5, 5 to 10 gives 2. The series has ends, so 1e12 stops at 5e7 and 0.2
    // at 1.
    const Case cases[] = { { 7.0, 5.0, 2.0 }, { 8.0, 10.0, 2.0 }, { 3.1, 2.0, 2.5 }, { 1e12, 5e7, 2.0 }, { 0.2, 1.0, 2.0 } };
    for (const auto& c : cases)
    {
        double ratio = 0.0;
        EXPECT_EQ (qel::NumberText::roundToNiceSeriesValue (c.x, ratio), c.nice) << c.x;
        EXPECT_EQ (ratio, c.ratio) << c.x;
    }

    // A negative input has no place in the series: the result is 0 and the ratio keeps what the
    // caller put there.
    double ratio = 3.0;
    EXPECT_EQ (qel::NumberText::roundToNiceSeriesValue (-1.0, ratio), 0.0);
    EXPECT_EQ (ratio, 3.0);
}

TEST (NumberText, LengthText)
{
    // The second argument leaves out units as large as itself or larger: 10 drops the kilometres,
    // 1 drops the metres as well, and 5000 drops nothing. Zero turns this off.
    EXPECT_EQ (qel::NumberText::formatLength (1234.5, 0.0), "1 km 234 m 50 cm");
    EXPECT_EQ (qel::NumberText::formatLength (1234.5, 10.0), "234 m 50 cm");
    EXPECT_EQ (qel::NumberText::formatLength (1234.5, 5000.0), "1 km 234 m 50 cm");
    EXPECT_EQ (qel::NumberText::formatLength (1234.5, 1.0), "50 cm");
    EXPECT_EQ (qel::NumberText::formatLength (0.0, 0.0), "0 m");
}

TEST (NumericExpression, EvaluatesWithUnitsAndParentheses)
{
    struct Case
    {
        const char* text;
        const char* result;
        const char* error;
    };
    // Text that does not form an expression, such as "abc" or "1.2.3+4", comes back unchanged
    // without an error. Once it is taken as an expression, a mistake gives an empty result and a
    // message. Operators of equal rank group from the left: 10-4-3 is 3 and 8/2/2 is 2. A trailing
    // unit is carried over to the result.
    const Case cases[] = {
        { "2*(3+4)cm", "14cm", "" },
        { "1/3", "0.333333", "" },
        { "abc", "abc", "" },
        { "1 + 2 * 3", "7", "" },
        { "10-4-3", "3", "" },
        { "-2*3px", "-6px", "" },
        { "1.5", "1.5", "" },
        { "1.2.3+4", "1.2.3+4", "" },
        { "((2))", "2", "" },
        { "8/2/2", "2", "" },
        { "90deg", "90deg", "" },
        { "*3", "", "unexcepted operator '*'" },
        { "2+)", "", "unexcepted token ')'" },
        { "(2+3", "", "missing closing parenthesis" },
        { "(2)3", "", "unexcepted token '3'" },
        { "(+)", "", "unexcepted operator '+'" },
    };
    for (const auto& c : cases)
    {
        juce::String error;
        EXPECT_EQ (qel::evaluateNumericExpression (c.text, error), c.result) << c.text;
        EXPECT_EQ (error, c.error) << c.text;
    }
}

TEST (NumericExpression, DeepNestingIsRefused)
{
    // The expression is well formed and would give 1, so its depth is the reason for the refusal.
    const auto text = juce::String::repeatedString ("(", 500) + "1" + juce::String::repeatedString (")", 500);
    juce::String error;
    EXPECT_EQ (qel::evaluateNumericExpression (text, error), "");
    EXPECT_EQ (error, "too many nested parentheses");
}

TEST (NumericFunctions, AnglesAndPadding)
{
    // The range is open at -pi and closed at pi: 270 degrees becomes -90, and -pi turns into pi so
    // that one direction has one value.
    EXPECT_DOUBLE_EQ (qel::wrapAngle (3.0 * pi / 2.0), -pi / 2.0);
    EXPECT_DOUBLE_EQ (qel::wrapAngle (pi), pi);
    EXPECT_DOUBLE_EQ (qel::wrapAngle (-pi), pi);
    EXPECT_EQ (qel::toZeroPaddedText (7, 2), "07");
    EXPECT_EQ (qel::toZeroPaddedText (123, 2), "123");
    // Halves round away from zero on both sides, and values too large for an int stop at its end.
    EXPECT_EQ (qel::roundToInteger (2.5), 3);
    EXPECT_EQ (qel::roundToInteger (-2.5), -3);
    EXPECT_EQ (qel::roundToInteger (1e20), 2147483647);
    EXPECT_TRUE (qel::isInfiniteReal (HUGE_VAL));
    // The largest finite double prints as "+oo" but does not count as infinite here; HUGE_VAL
    // does.
    EXPECT_FALSE (qel::isInfiniteReal (qel::largestReal));
    EXPECT_TRUE (qel::isNaNReal (std::nan ("")));
}
} // namespace numberTextTest
