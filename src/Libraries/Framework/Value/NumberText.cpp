// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Value/NumberText.h"
#include "Libraries/Framework/Value/NumericFunctions.h"
#include "Libraries/Framework/State/Implementation/StateTextNumbers.h"

#include <charconv>
#include <cmath>
#include <string>

namespace qel
{
namespace NumberTextHelpers
{
// Converts numbers to display text and back for reals, percentages, angles, decibels and integers,
// and picks round values near a given one. Typed text is scanned by readLeadingReal or
// readLeadingInteger, and the specific parser then converts the unit, such as percent to fraction
// or degrees to radians. In the other direction the value is converted first and then written, for
// real-valued forms through formatGeneral or formatFixed. Both rest on std::to_chars, and reading
// rests on std::from_chars, so the user's locale never changes the decimal point. The functions
// share no state and can be called in any order.
constexpr double twoPi = 6.283185307179586476925286766559;

// Accepts ASCII digits only, so the casts to char in readLeadingReal lose nothing and
// std::from_chars understands what was collected.
bool isDigit (juce::juce_wchar c) noexcept { return c >= '0' && c <= '9'; }

/** Position of the first character of text that is not white space. */
juce::String::CharPointerType skipWhiteSpace (juce::StringRef text) noexcept
{
    auto p = text.text;
    while (! p.isEmpty() && p.isWhitespace())
        ++p;
    return p;
}

// An empty text passes this test, so callers still need a reader that fails when there are no
// digits.
bool consistsOnlyOf (const juce::String& text, const char* allowed)
{
    return text.containsOnly (allowed);
}

/** "Could not parse <type> value <text>". */
juce::String parseFailure (const char* typeName, const juce::String& text)
{
    return "Could not parse " + juce::String (typeName) + " value " + NumberText::quoted (text);
}
} // namespace NumberTextHelpers

juce::String NumberText::formatGeneral (double value)
{
    // Six significant digits with sign, point and exponent, as in -1.23457e-308, stay far below 64
    // characters, so the result needs no error check.
    char buffer[64];
    const auto result = std::to_chars (buffer, buffer + sizeof (buffer), value, std::chars_format::general, 6);
    return juce::String (buffer, (size_t) (result.ptr - buffer));
}

juce::String NumberText::formatFixed (double value, int decimals)
{
    char buffer[400]; // the largest double in fixed notation has 309 digits before the point
    const auto result = std::to_chars (buffer, buffer + sizeof (buffer), value, std::chars_format::fixed, decimals);

    // With a sign and a point, the largest magnitudes leave room for 89 decimals. A request that
    // does not fit gives the shorter general form instead of a partly filled buffer.
    if (result.ec != std::errc())
        return formatGeneral (value);

    return juce::String (buffer, (size_t) (result.ptr - buffer));
}

juce::String NumberText::formatReal (double value)
{
    // Only the positive limit has a symbol here; its negative is written by formatGeneral.
    if (value == largestReal)
        return "+oo";

    return formatGeneral (value);
}

juce::String NumberText::quoted (const juce::String& text)
{
    // The length test keeps a lone quote character from counting as both the opening and the
    // closing one.
    if (text.length() >= 2 && text.startsWithChar ('"') && text.endsWithChar ('"'))
        return text;

    return "\"" + text + "\"";
}

bool NumberText::readLeadingReal (juce::StringRef text, double& value, int* charactersRead) noexcept
{
    auto p = text.text;
    int position = 0;
    // Moves the pointer and the count together. Skipped white space counts too, so charactersRead
    // can be used as a substring index into the text that was passed in.
    const auto advance = [&p, &position] { ++p; ++position; };

    while (! p.isEmpty() && p.isWhitespace())
        advance();

    std::string number;
    bool negative = false;

    // The sign is kept out of the collected number because std::from_chars rejects a leading plus.
    // Adding it at the end also lets one overflow rule serve both signs.
    if (*p == '+' || *p == '-')
    {
        negative = *p == '-';
        advance();
    }

    bool hasDigits = false;
    while (NumberTextHelpers::isDigit (*p))
    {
        number += (char) *p;
        advance();
        hasDigits = true;
    }

    if (*p == '.')
    {
        number += '.';
        advance();
        while (NumberTextHelpers::isDigit (*p))
        {
            number += (char) *p;
            advance();
            hasDigits = true;
        }
    }

    // A lone sign or point is no number. Forms such as "5." and ".5" pass, since digits on either
    // side of the point are enough.
    if (! hasDigits)
        return false;

    // The exponent is scanned with a second pointer and taken over only once a digit is found. For
    // "2em" the number is 2 and the reported position stays before the "e".
    if (*p == 'e' || *p == 'E')
    {
        // Only an exponent with digits belongs to the number.
        auto q = p + 1;
        int length = 1;
        std::string exponent = "e";

        if (*q == '+' || *q == '-')
        {
            exponent += (char) *q++;
            ++length;
        }

        if (NumberTextHelpers::isDigit (*q))
        {
            while (NumberTextHelpers::isDigit (*q))
            {
                exponent += (char) *q++;
                ++length;
            }
            number += exponent;
            p = q;
            position += length;
        }
    }

    double parsed = 0.0;
    const auto result = std::from_chars (number.data(), number.data() + number.size(), parsed);

    // std::from_chars leaves parsed unchanged when out of range and reports overflow and underflow
    // with the same code, so the digits themselves must decide between the two.
    if (result.ec == std::errc::result_out_of_range)
    {
        // Too large saturates at the sentinel; too small is zero, judged by the value.
        parsed = detail::decimalOverflows (number.data(), result.ptr) ? largestReal : 0.0;
    }
    else if (result.ec != std::errc())
    {
        return false;
    }

    value = negative ? -parsed : parsed;

    if (charactersRead != nullptr)
        *charactersRead = position;

    return true;
}

bool NumberText::readLeadingInteger (juce::StringRef text, std::int64_t& value) noexcept
{
    auto p = NumberTextHelpers::skipWhiteSpace (text);
    bool negative = false;

    if (*p == '+' || *p == '-')
    {
        negative = *p == '-';
        ++p;
    }

    if (! NumberTextHelpers::isDigit (*p))
        return false;

    // Accumulate negatively so that the lowest 64-bit value is reachable.
    constexpr auto lowest = std::numeric_limits<std::int64_t>::min();
    std::int64_t result = 0;
    bool saturated = false;

    while (NumberTextHelpers::isDigit (*p))
    {
        const int digit = (int) (*p++ - '0');

        if (! saturated)
        {
            // The division truncates toward zero, which makes this the exact limit for result * 10
            // - digit. At -922337203685477580 a next digit 8 still fits and gives the lowest
            // value, while 9 saturates.
            if (result < (lowest + digit) / 10)
                saturated = true;
            else
                result = result * 10 - digit;
        }
    }

    // The lowest value has no positive counterpart, so negating it would overflow. The text
    // "9223372036854775808" reaches it without a sign and therefore gives the maximum.
    if (saturated)
        value = negative ? lowest : std::numeric_limits<std::int64_t>::max();
    else if (negative)
        value = result;
    else
        value = result == lowest ? std::numeric_limits<std::int64_t>::max() : -result;

    return true;
}

bool NumberText::parseReal (const juce::String& text, double& value, juce::String& error)
{
    const auto s = text.trim().toLowerCase();

    if (s == "+oo")
    {
        value = largestReal;
        return true;
    }

    double parsed = 0.0;
    // The character test refuses units and words, so "5 m" fails, while "3-1" passes and gives its
    // leading number 3.
    if (NumberTextHelpers::consistsOnlyOf (s, "+-0123456789.e") && readLeadingReal (s, parsed))
    {
        value = parsed;
        return true;
    }

    error = NumberTextHelpers::parseFailure ("Real", s);
    return false;
}

juce::String NumberText::formatPercentage (double fraction)
{
    return formatFixed (fraction * 100.0, 3);
}

bool NumberText::parsePercentage (const juce::String& text, double& fraction, juce::String& error)
{
    auto s = text.trim();

    // The message below quotes the text from before this cut, so the user sees the percent sign
    // that was typed.
    if (s.endsWithChar ('%'))
        s = s.dropLastCharacters (1).trim();

    double percent = 0.0;
    if (! readLeadingReal (s, percent))
    {
        error = NumberTextHelpers::parseFailure ("Percentage", text.trim());
        return false;
    }

    fraction = percent / 100.0;
    return true;
}

double NumberText::getRadiansInTurn (double radians) noexcept
{
    // std::fmod keeps the sign of its first argument: -450 degrees leaves -90, not 270.
    // formatAngle relies on this so that turns and remainder have the same sign.
    return std::fmod (radians, NumberTextHelpers::twoPi);
}

int NumberText::getTurns (double radians) noexcept
{
    const double turns = std::trunc ((radians - getRadiansInTurn (radians)) / NumberTextHelpers::twoPi);

    // The negated comparison also catches NaN, which an infinite angle produces through std::fmod,
    // and returns 0 for it. Together with the next test it keeps the cast to int in range, where
    // it would otherwise be undefined.
    if (! (turns > (double) minusInfiniteInteger))
        return turns < 0.0 ? minusInfiniteInteger : 0;
    if (turns >= (double) plusInfiniteInteger)
        return plusInfiniteInteger;

    return (int) turns;
}

juce::String NumberText::formatAngle (double radians)
{
    const int turns = getTurns (radians);
    const double degrees = radiansToDegrees (getRadiansInTurn (radians));

    juce::String turnsText;
    // Negative counts keep the singular, as in "-2 turn"; parseAngle accepts both spellings.
    if (turns != 0)
        turnsText = juce::String (turns) + (turns > 1 ? " turns" : " turn");

    juce::String degreesText;
    // Hides the rounding residue of a whole number of turns, which would otherwise show as a tiny
    // degree part. NaN fails this comparison as well and ends as "0 deg".
    if (std::abs (degrees) > 1e-9)
        degreesText = formatGeneral (degrees) + " deg";

    if (turnsText.isNotEmpty() && degreesText.isNotEmpty())
        return turnsText + " and " + degreesText;
    if (turnsText.isNotEmpty())
        return turnsText;
    if (degreesText.isNotEmpty())
        return degreesText;

    return "0 deg";
}

juce::String NumberText::formatAngleInTurn (double radians)
{
    return formatGeneral (radiansToDegrees (getRadiansInTurn (radians)));
}

bool NumberText::parseAngle (const juce::String& text, double& radians, juce::String& error)
{
    const auto s = text.trim().toLowerCase();
    double leading = 0.0;
    int numberLength = 0;

    // The text is already trimmed and lower-cased, so numberLength indexes directly into s and the
    // unit words below match in any case.
    if (! readLeadingReal (s, leading, &numberLength))
    {
        error = NumberTextHelpers::parseFailure ("Angle", text.trim());
        return false;
    }

    // The text form writes whole turns first: "<n> turn[s] [and <d> deg]".
    auto rest = s.substring (numberLength).trimStart();
    double degrees = leading;

    // Without the word "turn" the number counts as degrees and whatever follows it is ignored.
    if (rest.startsWith ("turn"))
    {
        degrees = leading * 360.0;
        rest = rest.fromFirstOccurrenceOf ("turn", false, false);
        if (rest.startsWithChar ('s'))
            rest = rest.substring (1);
        rest = rest.trimStart();

        if (rest.startsWith ("and"))
        {
            double inTurn = 0.0;
            if (! readLeadingReal (rest.substring (3), inTurn))
            {
                error = NumberTextHelpers::parseFailure ("Angle", text.trim());
                return false;
            }
            // The degree part is added with its own sign, matching formatAngle: "-1 turn and -90
            // deg" gives -360 - 90 = -450 degrees.
            degrees += inTurn;
        }
    }

    radians = degreesToRadians (degrees);
    return true;
}

juce::String NumberText::formatDecibel (double gain)
{
    double decibels = -50.0;

    // The logarithm is taken only for a positive gain. Zero, negative values and NaN keep the
    // floor, and a gain of 0.001, at -60 dB, is raised to it.
    if (gain > 0.0)
        decibels = std::max (-50.0, 20.0 * std::log10 (gain));

    return formatFixed (decibels, 2);
}

bool NumberText::parseDecibel (const juce::String& text, double& gain, juce::String& error)
{
    double decibels = 0.0;

    if (! readLeadingReal (text, decibels))
    {
        error = NumberTextHelpers::parseFailure ("Decibel", text.trim());
        return false;
    }

    // The floor maps back to exact silence, so a gain of 0 survives being written as "-50.00" and
    // read again.
    gain = decibels > -50.0 ? std::pow (10.0, decibels * 0.05) : 0.0;
    return true;
}

juce::String NumberText::formatInteger (int value)
{
    if (value == minusInfiniteInteger)
        return "-oo";
    if (value == plusInfiniteInteger)
        return "+oo";

    return juce::String (value);
}

juce::String NumberText::formatPositiveInteger (int value, bool oneBased)
{
    // A stored 0 is shown as "1". The upper limit is left to formatInteger, which would otherwise
    // appear as a plain number instead of "+oo".
    if (oneBased && value != plusInfiniteInteger)
        return juce::String ((std::int64_t) value + 1);

    return formatInteger (value);
}

// Callers must judge success by the return value and not by error: "3.7" returns true with 3 and
// also leaves a message. For ".5" nothing remains before the point, so the failure message
// replaces the truncation one.
bool NumberText::parseInteger (const juce::String& text, int& value, juce::String& error)
{
    auto s = text.trim().toLowerCase();

    const int point = s.indexOfChar ('.');
    if (point >= 0)
    {
        s = s.substring (0, point);
        error = "Truncated number from " + text + " to " + s;
    }

    if (s == "-oo")
    {
        value = minusInfiniteInteger;
        return true;
    }

    if (s == "+oo")
    {
        value = plusInfiniteInteger;
        return true;
    }

    std::int64_t parsed = 0;
    if (NumberTextHelpers::consistsOnlyOf (s, "+-0123456789") && readLeadingInteger (s, parsed))
    {
        // Limiting happens in 64 bits, before the cast, so "99999999999" becomes the upper limit
        // instead of wrapping.
        value = (int) juce::jlimit ((std::int64_t) minusInfiniteInteger, (std::int64_t) plusInfiniteInteger, parsed);
        return true;
    }

    error = NumberTextHelpers::parseFailure ("Integer", s);
    return false;
}

double NumberText::roundToNicePowerOfTen (double x) noexcept
{
    if (! (x > 0.0))
        return x;

    const double logarithm = std::log10 (x);
    // Adding or subtracting one half before truncating rounds on the logarithmic scale: 30 (1.48)
    // gives 10, 40 (1.60) gives 100 and 0.02 (-1.70) gives 0.01.
    const double exponent = logarithm > 0.0 ? std::trunc (logarithm + 0.5) : std::trunc (logarithm - 0.5);
    return std::pow (10.0, exponent);
}

double NumberText::roundToNiceSeriesValue (double x, double& ratio) noexcept
{
    if (! (x > 0.0))
        return 0.0;

    // 1, 2, 5, 10, 20, 50 ... 100000000: 25 entries; the last only serves as the ratio's next entry.
    double series[25];
    double decade = 1.0;
    for (int i = 0; i < 24; i += 3)
    {
        series[i] = decade;
        series[i + 1] = 2.0 * decade;
        series[i + 2] = 5.0 * decade;
        decade *= 10.0;
    }
    series[24] = decade;

    // Distances between logarithms compare proportions: 3 is a factor 1.5 from 2 but 1.67 from 5,
    // so it gives 2 with ratio 2.5.
    const double target = std::log (x);
    int best = 0;
    double bestDistance = std::abs (std::log (series[0]) - target);

    // Stopping before the last entry keeps series[best + 1] inside the array. Values of x below 1
    // give 1, the first entry.
    for (int i = 1; i < 24; ++i)
    {
        const double distance = std::abs (std::log (series[i]) - target);
        if (distance < bestDistance)
        {
            best = i;
            bestDistance = distance;
        }
    }

    ratio = series[best + 1] / series[best];
    return series[best];
}

juce::String NumberText::formatLength (double meters, double scale)
{
    // Zero would add no part below and give an empty text.
    if (meters == 0.0)
        return "0 m";

    // Each unit is truncated toward zero and the rest passed on: 1234.5 splits into 1, 234 and 50.
    // For a negative length every nonzero part carries the minus sign.
    const double kilometres = std::trunc (meters / 1000.0);
    const double belowKilometre = meters - kilometres * 1000.0;
    const double wholeMetres = std::trunc (belowKilometre);
    const double cm = (belowKilometre - wholeMetres) * 100.0;

    juce::StringArray parts;
    if ((scale == 0.0 || scale > 1000.0) && kilometres != 0.0)
        parts.add (formatGeneral (kilometres) + " km");
    if ((scale == 0.0 || scale > 1.0) && wholeMetres != 0.0)
        parts.add (formatGeneral (wholeMetres) + " m");
    if ((scale == 0.0 || scale > 0.01) && cm != 0.0)
        parts.add (formatGeneral (cm) + " cm");

    return parts.joinIntoString (" ");
}

} // namespace qel
