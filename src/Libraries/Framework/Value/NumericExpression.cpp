// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Value/NumericExpression.h"
#include "Libraries/Framework/Value/NumberText.h"

namespace qel
{
namespace NumericExpressionHelpers
{
// Evaluates typed arithmetic such as "2*(3+4)" and returns the result as text, keeping a trailing
// unit. One scan in evaluate splits the text into operands and operators, calling itself for each
// parenthesised group, and applyOperators then folds that list down to one token. Tokens stay text
// between these steps and are read as numbers only when an operator is applied. An error at any
// depth stops the evaluation and passes up with its message.
constexpr int maximumNesting = 64;

bool isDigitOrPoint (juce::juce_wchar c) noexcept { return (c >= '0' && c <= '9') || c == '.'; }
bool isOperator (juce::juce_wchar c) noexcept { return c == '+' || c == '-' || c == '*' || c == '/'; }

double toNumber (const juce::String& token)
{
    double value = 0.0;
    NumberText::readLeadingReal (token, value);
    return value;
}

/** Folds every operator of the two given kinds, left to right, into its left operand. */
void applyOperators (juce::StringArray& tokens, juce::juce_wchar first, juce::juce_wchar second)
{
    // Operands sit at even indexes and operators at odd ones. After a fold i stays put, because
    // the next operator has moved into its place: "8/4*2" becomes 2*2, then 4.
    for (int i = 1; i + 1 < tokens.size();)
    {
        const auto op = tokens[i][0];

        if (tokens[i].length() != 1 || (op != first && op != second))
        {
            i += 2;
            continue;
        }

        const double left = toNumber (tokens[i - 1]);
        const double right = toNumber (tokens[i + 1]);
        double result = 0.0;

        switch (op)
        {
            case '*': result = left * right; break;
            case '/': result = left / right; break;
            case '+': result = left + right; break;
            default: result = left - right; break;
        }

        tokens.set (i - 1, NumberText::formatGeneral (result));
        tokens.removeRange (i, 2);
    }
}

/** Evaluates text (spaces already removed); false on an error, which error then holds. */
bool evaluate (const juce::String& text, juce::String& error, juce::String& result, int depth)
{
    // The outermost text has depth 0, so 64 nested parentheses are accepted and the 65th is
    // refused. This bounds the recursion for any input.
    if (depth > maximumNesting)
    {
        error = "too many nested parentheses";
        return false;
    }

    juce::StringArray tokens;
    juce::String buffer;
    juce::String suffix;
    bool groupClosed = false;
    const int length = text.length();

    for (int i = 0; i < length; ++i)
    {
        const auto c = text[i];

        if (isOperator (c))
        {
            // A minus where an operand is due is a sign if a digit or point follows, so "3*-2"
            // works. Before a parenthesis it counts as an operator and gives the error below.
            if (buffer.isEmpty() && c == '-' && i + 1 < length && isDigitOrPoint (text[i + 1]))
            {
                buffer += c;
                continue;
            }

            if (buffer.isEmpty())
            {
                error = "unexcepted operator '" + juce::String::charToString (c) + "'";
                return false;
            }

            tokens.add (buffer);
            tokens.add (juce::String::charToString (c));
            buffer.clear();
            groupClosed = false;
        }
        else if (isDigitOrPoint (c))
        {
            // This gives up on the whole text, including operators already read: "2+1.2.3" comes
            // back unchanged.
            if (c == '.' && buffer.containsChar ('.'))
            {
                result = text; // not a number this evaluator understands: left as typed
                return true;
            }

            // A digit straight after a group, as in "(2)3", is refused; otherwise it would be
            // appended to the group's result.
            if (groupClosed)
            {
                error = "unexcepted token '" + juce::String::charToString (c) + "'";
                return false;
            }

            buffer += c;
        }
        else if (c == '(' && buffer.isEmpty())
        {
            int nesting = 1;
            int close = i + 1;

            for (; close < length; ++close)
            {
                if (text[close] == '(')
                    ++nesting;
                else if (text[close] == ')' && --nesting == 0)
                    break;
            }

            if (close >= length)
            {
                error = "missing closing parenthesis";
                return false;
            }

            // The group's result becomes the current operand, so "2*(3+4)" continues as 2*7.
            // Setting i to the closing parenthesis lets the loop resume after it.
            juce::String inner;
            if (! evaluate (text.substring (i + 1, close), error, inner, depth + 1))
                return false;

            buffer = inner;
            groupClosed = true;
            i = close;
        }
        else
        {
            if (i != 0 && buffer.isEmpty())
            {
                error = "unexcepted token '" + juce::String::charToString (c) + "'";
                return false;
            }

            // Scanning ends at the first character that is not arithmetic, so "10+5deg" gives
            // "15deg". A parenthesis directly after a number lands here too and does not multiply.
            suffix = text.substring (i);
            break;
        }
    }

    // Added even when empty, so tokens[0] exists for an empty text or one that is only a suffix.
    tokens.add (buffer);

    // Running this pass first gives multiplication and division their precedence: 2+3*4 becomes
    // 2+12.
    applyOperators (tokens, '*', '/');
    applyOperators (tokens, '+', '-');

    result = tokens[0] + suffix;
    return true;
}
} // namespace NumericExpressionHelpers

juce::String evaluateNumericExpression (const juce::String& text, juce::String& error)
{
    const auto compact = text.removeCharacters (" \t");
    juce::String result;

    // An empty text also returns empty, so only error tells it from a failure. Since error is not
    // cleared here, the caller should pass it in empty.
    if (! NumericExpressionHelpers::evaluate (compact, error, result, 0))
        return {};

    return result;
}

} // namespace qel
