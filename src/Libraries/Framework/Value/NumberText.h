// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

namespace qel
{
/**
    Text forms and text parsing of the number classes, as plain functions of values so that
    the classes, the editors and the tests share one definition.

    Parsers read a user's typed text: they return false with a message in error when the
    text holds no number, and leave the value untouched then.

    @code
    double radians = 0.0;
    juce::String error;
    qel::NumberText::parseAngle ("1 turn and 90 deg", radians, error); // 2.5 π
    qel::NumberText::formatAngle (radians);                            // "1 turn and 90 deg"
    @endcode
*/
struct NumberText
{
    /** The double in the %g form: six significant digits, trailing zeros dropped, '.' as the
        decimal point, exponent form for large and small magnitudes (0.5, 100, 1.23457e+06). */
    static juce::String formatGeneral (double value);

    /** The double in fixed notation with exactly that many decimals, '.' as the decimal point. */
    static juce::String formatFixed (double value, int decimals);

    /** "+oo" for the largest finite double, else formatGeneral. */
    static juce::String formatReal (double value);

    /** The text in double quotes, unless it already starts and ends with one. */
    static juce::String quoted (const juce::String& text);

    /** Reads the decimal number at the start of text (after white space): optional sign, digits,
        decimal point, exponent. False when there is none. Magnitudes beyond the double range give
        ± the largest finite double. charactersRead, when given, receives how far the number reached. */
    static bool readLeadingReal (juce::StringRef text, double& value, int* charactersRead = nullptr) noexcept;

    /** Reads the integer at the start of text (after white space): optional sign and digits.
        False when there is none. Saturates at the 64-bit limits. */
    static bool readLeadingInteger (juce::StringRef text, std::int64_t& value) noexcept;

    /** Real text: trimmed, lower-cased; "+oo" gives the largest finite double; a text of
        "+-0123456789.e" gives its leading number. Else "Could not parse Real value " + quoted text. */
    static bool parseReal (const juce::String& text, double& value, juce::String& error);

    /** Percentage text: the fraction × 100 with three decimals, no percent sign (0.5 → 50.000). */
    static juce::String formatPercentage (double fraction);

    /** Reads "50", "50%" or "12.5 %" as a fraction (0.5, 0.125). */
    static bool parsePercentage (const juce::String& text, double& fraction, juce::String& error);

    /** Angle text in turns and degrees: "1 turn and 90 deg", "2 turns", "-90 deg", "0 deg". */
    static juce::String formatAngle (double radians);

    /** The degrees within the turn, without unit ("90"), for the bounded angle classes. */
    static juce::String formatAngleInTurn (double radians);

    /** Reads degrees ("90", "90 deg") or the turns form ("1 turn and 90 deg", "-2 turn") into radians. */
    static bool parseAngle (const juce::String& text, double& radians, juce::String& error);

    /** The value modulo 2π with the sign of the value. */
    static double getRadiansInTurn (double radians) noexcept;

    /** Whole turns of the angle, truncated toward zero. */
    static int getTurns (double radians) noexcept;

    /** Decibel text of a linear gain with two decimals, never below -50.00 (1.0 → 0.00, 0.5 → -6.02). */
    static juce::String formatDecibel (double gain);

    /** Reads decibels into a linear gain: 10^(v/20) above -50 dB, 0 (mute) at or below. */
    static bool parseDecibel (const juce::String& text, double& gain, juce::String& error);

    /** "-oo" and "+oo" at the 32-bit limits, else the decimal value. */
    static juce::String formatInteger (int value);

    /** formatInteger, shown one higher when oneBased (except at "+oo"). */
    static juce::String formatPositiveInteger (int value, bool oneBased);

    /** Integer text: trimmed, lower-cased; cut before a '.' (the error text then reports the
        truncation while the result stays true); "-oo", "+oo", or a text of "+-0123456789" holding
        an integer. Else "Could not parse Integer value " + quoted text. Out-of-range numbers
        saturate at "-oo" / "+oo". */
    static bool parseInteger (const juce::String& text, int& value, juce::String& error);

    /** 10 to the power of log10 (x) rounded half away from zero (before any bound); x itself for x ≤ 0. */
    static double roundToNicePowerOfTen (double x) noexcept;

    /** The nearest entry of 1, 2, 5, 10, 20, 50 … 50000000 (by logarithm; ties to the smaller); ratio
        receives the next entry divided by it. 0 for x ≤ 0, ratio untouched. */
    static double roundToNiceSeriesValue (double x, double& ratio) noexcept;

    /** A length in metres in kilometres, metres and centimetres ("1 km 234 m 50 cm"); scale
        leaves out the units too small to matter (0 keeps them all). */
    static juce::String formatLength (double meters, double scale);
};

} // namespace qel
