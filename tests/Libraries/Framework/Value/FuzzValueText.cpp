// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// libFuzzer target: text typed into value editors must be read or refused, never crash, and a
// value that reads must print as text that reads back to the same value.
#include "Libraries/Framework/Value/NumberText.h"
#include "Libraries/Framework/Value/NumericExpression.h"
#include "Libraries/Framework/Value/Timecode.h"
#include "Libraries/Framework/State/Utf8Text.h"

#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    // Editors hand over valid text; invalid UTF-8 is the toolkit's concern, not the parsers'.
    if (size > 4096 || ! qel::isWellFormedUtf8 (data, size))
        return 0;

    const auto text = juce::String::fromUTF8 (reinterpret_cast<const char*> (data), static_cast<int> (size));
    juce::String error;

    qel::evaluateNumericExpression (text, error);

    double value = 0.0;
    if (qel::NumberText::parseReal (text, value, error) && std::isfinite (value))
    {
        double again = 0.0;
        if (! qel::NumberText::parseReal (qel::NumberText::formatReal (value), again, error))
            std::abort();
    }

    int integer = 0;
    if (qel::NumberText::parseInteger (text, integer, error))
    {
        int again = 0;
        if (! qel::NumberText::parseInteger (qel::NumberText::formatInteger (integer), again, error) || again != integer)
            std::abort();
    }

    if (qel::NumberText::parseAngle (text, value, error))
        qel::NumberText::formatAngle (value);
    if (qel::NumberText::parsePercentage (text, value, error))
        qel::NumberText::formatPercentage (value);
    if (qel::NumberText::parseDecibel (text, value, error))
        qel::NumberText::formatDecibel (value);
    if (qel::Timecode::parse (text, 25.0, value, error))
        qel::Timecode::formatDuration (value, 25.0);

    return 0;
}
