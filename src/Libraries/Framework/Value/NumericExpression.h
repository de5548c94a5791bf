// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <juce_core/juce_core.h>

namespace qel
{
/**
    Evaluates the four operations, with parentheses, in a value typed by a user, keeping a
    trailing unit: "2*(3+4)cm" gives "14cm", "1/3" gives "0.333333". Intermediate results keep
    six significant digits. A text that starts with a letter comes back unchanged.

    On a syntax error the result is empty and error receives the message ("unexcepted operator
    '+'", "unexcepted token ')'", "missing closing parenthesis"). Nesting deeper than 64
    parentheses is refused with "too many nested parentheses".
*/
juce::String evaluateNumericExpression (const juce::String& text, juce::String& error);

} // namespace qel
