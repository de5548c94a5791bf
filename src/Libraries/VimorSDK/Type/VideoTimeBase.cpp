// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Type/VideoTimeBase.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/NumberText.h"

namespace vimor
{
namespace
{
// Turns a frame rate fraction into display text through a table of standard rates, with a
// formatted number as the fallback. The lookup compares numerator and denominator as they are
// stored, so 48/2 does not match "24" and is shown as a computed rate.
struct StandardRate
{
    int numerator;
    int denominator;
    const char* name;
    // Empty for a rate whose label has no part in parentheses.
    const char* description;
};

constexpr StandardRate standardRates[] = {
    { 24, 1, "24", "Film" },
    { 25, 1, "25", "PAL/SECAM" },
    { 30000, 1001, "29.97", "NTSC" },
    { 30, 1, "30", "ATSC" },
    { 50, 1, "50", "" },
    { 60000, 1001, "59.94", "" },
    { 60, 1, "60", "" },
    { 90, 1, "90", "" },
    { 100, 1, "100", "" },
    { 120, 1, "120", "" },
};
} // namespace

VideoTimeBase::VideoTimeBase (const qel::Rational& other) : VideoTimeBase (other.getNumerator(), other.getDenominator()) {}

juce::String VideoTimeBase::getLabel() const
{
    const int p = getNumerator(), q = getDenominator();
    for (const auto& rate : standardRates)
    {
        if (rate.numerator != p || rate.denominator != q)
            continue;
        if (juce::String (rate.description).isNotEmpty())
            return juce::String (rate.name) + " fps (" + rate.description + ")";
        return juce::String (rate.name) + " fps";
    }
    // 48000/1 gives "48000 Hz", while 1000/1 falls through to the fps text.
    if (q == 1 && p >= 1024)
        return juce::String (p) + " Hz";
    // A zero denominator counts as rate 0, which avoids the division.
    const float rate = q != 0 ? (float) p / (float) q : 0.0f;
    return qel::NumberText::formatFixed ((double) rate, 2) + " fps";
}

} // namespace vimor
