// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/ShaderLanguage/Preprocessor/MacroSubstitution.h"

#include "Libraries/ShaderLanguage/Lexer/Lexer.h"
#include "Libraries/ShaderLanguage/Preprocessor/PreprocessorTree.h"

#include <algorithm>

namespace kglsl
{
namespace
{
// Replaces macro names in shader text by their replacement text, working on characters instead of
// tokens. The free functions offer the pieces for plain strings; TextMacroSubstitution works on a
// Text, where each character also carries the id of the expansion that brought it in. substitute()
// sets up the limits and the origin table, then runs substituteMacro for one macro after another
// until a whole pass changes nothing. Both routes share scanArguments for cutting out arguments
// and findWholeWord for finding formals.
struct ArgumentRange
{
    // Half-open, counted like the k handed to charAt: "(a, b)" read from 0 gives {1, 2} and {4,
    // 5}.
    size_t from, to;
};

/** Walks an argument list from `position` (see scanMacroArguments). Returns true when the
    closing parenthesis was found; `closeEnd` is then the position after it. */
template <typename CharAt>
bool scanArguments (CharAt charAt, size_t length, size_t position, std::vector<ArgumentRange>& arguments,
                    size_t& closeEnd, std::uint64_t& steps)
{
    int depth = 0;
    bool entered = false, content = false;
    size_t start = 0;

    for (size_t k = position; k < length; ++k)
    {
        ++steps;
        const char c = charAt (k);

        if (isWhitespace (c))
        {
            // Only the blanks that lead an argument are left out.
            if (entered && ! content && start == k)
                start = k + 1;

            continue;
        }

        if (c == '(')
        {
            ++depth;

            if (! content)
            {
                start = depth == 1 ? k + 1 : k;
                entered = true;
            }

            continue;
        }

        if (! entered)
            continue;

        if (c == ',' && depth == 1)
        {
            arguments.push_back ({ start, k });
            start = k + 1;
            content = false;
        }
        else if (c == ')' && depth == 1)
        {
            // Nothing is recorded for an empty last argument, so "()" and "( )" both give an empty
            // list.
            if (start < k)
                arguments.push_back ({ start, k });

            closeEnd = k + 1;
            return true;
        }
        else
        {
            if (c == ')')
                --depth;

            content = true;
        }
    }

    return false;
}
} // namespace

bool isWordCharacter (char c) noexcept
{
    return isIdentifierStart (c) || isDigit (c);
}

namespace
{
/** True when the word at position continues a preprocessing number ("e5" of "1.e5", "E" of "2E+3"). */
bool continuesNumber (const std::string& text, size_t position) noexcept
{
    size_t start = position;

    while (start > 0)
    {
        const char c = text[start - 1];
        // A sign belongs to the number only behind an exponent letter: in "2e+A" the run reaches
        // back over + and e to the 2, in "2+A" it stops at once.
        const bool sign = (c == '+' || c == '-') && start > 1 && (text[start - 2] == 'e' || text[start - 2] == 'E');

        if (! isWordCharacter (c) && c != '.' && ! sign)
            break;

        --start;
    }

    // The run may start with '.' of a field selection ("v.e5"); a number starts with a digit or ".5".
    while (start < position && text[start] == '.' && ! isDigit (text[start + 1]))
        ++start;

    // A dot still in front here has a digit after it, as in ".5e3"; an empty run is no number.
    return start < position && (isDigit (text[start]) || text[start] == '.');
}
} // namespace

bool isBoundaryAt (const std::string& text, size_t position, size_t length) noexcept
{
    // The number test covers words after a dot or a sign, which are no word characters: without it
    // a macro e5 would be replaced inside "1.e5".
    const bool before = position == 0 || position > text.size() || (! isWordCharacter (text[position - 1]) && ! continuesNumber (text, position));
    const size_t afterIndex = position + length;
    const bool after = afterIndex >= text.size() || ! isWordCharacter (text[afterIndex]);
    return before && after;
}

std::optional<size_t> findWholeWord (const std::string& text, const std::string& name, size_t start)
{
    // An empty name would match without moving forward, and the loops that continue at the match
    // plus the name's length would never end.
    if (name.empty())
        return std::nullopt;

    for (auto at = text.find (name, start); at != std::string::npos; at = text.find (name, at + 1))
        if (isBoundaryAt (text, at, name.size()))
            return at;

    return std::nullopt;
}

std::vector<std::string> scanMacroArguments (const std::string& text, size_t& position)
{
    std::vector<ArgumentRange> ranges;
    size_t closeEnd = 0;
    std::uint64_t steps = 0;
    const bool closed = scanArguments ([&] (size_t k) { return text[k]; }, text.size(), position, ranges, closeEnd, steps);

    std::vector<std::string> arguments;

    for (auto& r : ranges)
        arguments.push_back (text.substr (r.from, r.to - r.from));

    if (closed)
        position = closeEnd;

    return arguments;
}

std::string substituteParameter (const std::string& replacement, const std::string& formal, const std::string& argument)
{
    std::string result;
    size_t copied = 0;

    // The search goes on in the replacement behind the formal, never in the inserted text: "x*x"
    // with the argument "x+1" for x gives "x+1*x+1".
    for (auto at = findWholeWord (replacement, formal, 0); at.has_value(); at = findWholeWord (replacement, formal, *at + formal.size()))
    {
        result.append (replacement, copied, *at - copied);
        result += argument;
        copied = *at + formal.size();
    }

    result.append (replacement, copied);
    return result;
}

//==============================================================================
void TextMacroSubstitution::Text::append (const Text& other, size_t from, size_t count)
{
    // chars and origins run in parallel; whoever changes one changes the other by the same amount.
    chars.append (other.chars, from, count);
    origins.insert (origins.end(), other.origins.begin() + (std::ptrdiff_t) from, other.origins.begin() + (std::ptrdiff_t) (from + count));
}

TextMacroSubstitution::TextMacroSubstitution (const PreprocessorSymbolView& viewToUse, const TerminalsMap& terminalsToUse)
    : view (viewToUse), terminals (terminalsToUse)
{
}

size_t TextMacroSubstitution::getTextLimit (size_t inputLength) noexcept
{
    constexpr size_t floor = size_t (1) << 20, ceiling = size_t (4) << 20;
    // Comparing before multiplying keeps the product from overflowing. Up to 4096 characters get
    // the floor, 10000 get 2560000, and 16384 or more get the ceiling.
    return inputLength >= ceiling / 256 ? ceiling : std::max (floor, inputLength * 256);
}

std::uint64_t TextMacroSubstitution::getWorkLimit (size_t inputLength) noexcept
{
    constexpr std::uint64_t ceiling = std::uint64_t (1) << 26;
    // 1000 characters may take 1560576 steps; the ceiling is reached at 129024 characters.
    return std::min (ceiling, (std::uint64_t (1) << 20) + 512 * (std::uint64_t) inputLength);
}

bool TextMacroSubstitution::fail (std::string message)
{
    error = std::move (message);
    return false;
}

bool TextMacroSubstitution::substitute (std::string& input)
{
    error.clear();
    selfReferences.clear();
    work = 0;
    // Limits grow with the text, so a small hostile text gives up quickly.
    workLimit = getWorkLimit (input.size());
    textLimit = getTextLimit (input.size());
    // Entry 0 stands for the source text and ends each parent chain; the ids of expansions start
    // at 1.
    originTable.assign (1, Origin { nullptr, 0, 0 });
    // The work is done on a copy, and input is written only after the last pass, which is how a
    // failed run leaves it alone.
    text.chars = input;
    text.origins.assign (input.size(), 0);

    // One pass may not be enough: if A is handled before B and B's replacement contains A, that A
    // appears only after its turn. The next pass expands it.
    for (bool changed = true; changed;)
    {
        changed = false;

        for (auto& [name, symbol] : view)
        {
            if (symbol == nullptr || ! symbol->defined)
                continue;

            if (substituteMacro (*symbol))
                changed = true;

            // substituteMacro returns false both for a failure and for a macro it did not expand,
            // so error tells them apart.
            if (! error.empty())
                return false;
        }
    }

    input = std::move (text.chars);
    text = {};
    return true;
}

const std::string& TextMacroSubstitution::replacementText (const PreprocessorSymbol& macro)
{
    // The text is built on first use and kept across substitute() calls, keyed by the symbol's
    // address, so a macro's replacement must not change during the life of this object.
    auto [it, isNew] = replacementTexts.try_emplace (&macro);

    if (isNew && macro.replacement != nullptr)
        it->second = macro.replacement->toString (terminals);

    return it->second;
}

bool TextMacroSubstitution::isHidden (std::int32_t origin, const PreprocessorSymbol& macro)
{
    // With A defined as B and B as A, the text A becomes B (id 1, from A), then A (id 2, from B,
    // parent 1). The walk from 2 meets A at 1, so this A stays.
    for (; origin != 0; origin = originTable[(size_t) origin].parent)
    {
        ++work;

        if (originTable[(size_t) origin].macro == &macro)
            return true;
    }

    return false;
}

TextMacroSubstitution::Text TextMacroSubstitution::substituteParameter (const Text& replacement, const std::string& formal, const Text& argument)
{
    Text result;
    size_t copied = 0;

    for (auto at = findWholeWord (replacement.chars, formal, 0); at.has_value();
         at = findWholeWord (replacement.chars, formal, *at + formal.size()))
    {
        result.append (replacement, copied, *at - copied);
        result.append (argument, 0, argument.size());
        copied = *at + formal.size();
        work += argument.size() + 1;

        // Stopping early leaves a result above the limit, which the caller sees by the same
        // comparison and turns into the error.
        if (result.size() > textLimit)
            break;
    }

    result.append (replacement, copied, replacement.size() - copied);
    work += replacement.size();
    return result;
}

bool TextMacroSubstitution::substituteMacro (const PreprocessorSymbol& macro)
{
    const auto& name = macro.name;
    const size_t length = name.size();
    const size_t first = length > 0 ? text.chars.find (name) : std::string::npos;

    // The plain search is fast; it costs a fraction of a step per character.
    work += text.size() / 16 + 1;

    if (first == std::string::npos)
        return false;

    // The scan only moves forward, so what lies before it is final (`done`), and what lies
    // after it (`rest`) is kept reversed: an expansion is put back in front of the rest, and
    // rescanned, in time proportional to its own length.
    Text done;
    done.append (text, 0, first);
    Text rest;
    rest.chars.assign (text.chars.rbegin(), text.chars.rend() - (std::ptrdiff_t) first);
    rest.origins.assign (text.origins.rbegin(), text.origins.rend() - (std::ptrdiff_t) first);
    text = {};

    const std::string reversedName (name.rbegin(), name.rend());
    const auto charAt = [&rest] (size_t k) { return rest.chars[rest.chars.size() - 1 - k]; };

    const auto move = [&] (size_t count) {
        const size_t keep = rest.size() - count;
        done.chars.append (rest.chars.rbegin(), rest.chars.rbegin() + (std::ptrdiff_t) count);
        done.origins.insert (done.origins.end(), rest.origins.rbegin(), rest.origins.rbegin() + (std::ptrdiff_t) count);
        rest.chars.resize (keep);
        rest.origins.resize (keep);
    };

    const auto slice = [&] (size_t from, size_t to) {
        Text t;
        t.chars.assign (rest.chars.rbegin() + (std::ptrdiff_t) from, rest.chars.rbegin() + (std::ptrdiff_t) to);
        t.origins.assign (rest.origins.rbegin() + (std::ptrdiff_t) from, rest.origins.rbegin() + (std::ptrdiff_t) to);
        return t;
    };

    const auto dropFront = [&] (size_t count) {
        rest.chars.resize (rest.size() - count);
        rest.origins.resize (rest.origins.size() - count);
    };

    bool found = false;

    for (;;)
    {
        if (work > workLimit)
            return fail ("error: macro substitution needs more than " + std::to_string (workLimit) + " steps; stopped at macro '" + name + "'!");

        // The last match in the reversed text is the first one in reading order. For "a SQ(2)" the
        // reversed rest is ")2(QS a", the match is at 3 and before is 7 - 3 - 2 = 2.
        const size_t at = rest.chars.rfind (reversedName);

        if (at == std::string::npos)
        {
            work += rest.size();
            move (rest.size());
            break;
        }

        const size_t before = rest.size() - at - length;
        work += before + 1;
        move (before);

        // What precedes the name has already been moved to done, so the left-hand context is read
        // there and the right-hand one in rest.
        const bool wordBefore = ! done.chars.empty() && (isWordCharacter (done.chars.back()) || continuesNumber (done.chars, done.chars.size()));
        const bool wordAfter = rest.size() > length && isWordCharacter (charAt (length));

        if (wordBefore || wordAfter)
        {
            move (1);
            continue;
        }

        if (isHidden (rest.origins.back(), macro))
        {
            selfReferences.insert (name);
            move (1);
            continue;
        }

        found = true;
        const auto occurrence = rest.origins.back();
        const auto depth = originTable[(size_t) occurrence].depth + 1;

        // Source text has depth 0, so the 257th nested expansion is the first to be refused.
        if (depth > maxDepth)
            return fail ("error: macro '" + name + "' is expanded more than " + std::to_string (maxDepth) + " levels deep!");

        originTable.push_back ({ &macro, occurrence, depth });
        const auto id = (std::int32_t) (originTable.size() - 1);

        Text replacement;
        replacement.chars = replacementText (macro);
        replacement.origins.assign (replacement.size(), id);
        // The name must go before the arguments are scanned: the ranges, the slices and closeEnd
        // count from the character after it.
        dropFront (length);

        if (macro.isFunctionLike)
        {
            std::vector<ArgumentRange> ranges;
            size_t closeEnd = 0;
            const bool closed = scanArguments (charAt, rest.size(), 0, ranges, closeEnd, work);

            // Arguments keep the origin they have in the text, so their own macros still expand.
            if (ranges.size() == macro.formals.size() && ! ranges.empty())
            {
                for (size_t i = 0; i < ranges.size(); ++i)
                {
                    // For SQ(a+1) with the formal x and the replacement "x*x" the range is {1, 4}
                    // and the result "a+1*a+1".
                    replacement = substituteParameter (replacement, macro.formals[i], slice (ranges[i].from, ranges[i].to));

                    if (replacement.size() > textLimit)
                        return fail ("error: the expansion of macro '" + name + "' is longer than " + std::to_string (textLimit) + " characters!");
                }
            }

            // Only now may the list be dropped, since the slices above were read from it; closeEnd
            // is 5 for "(a+1)".
            if (closed)
                dropFront (closeEnd);
        }

        rest.chars.append (replacement.chars.rbegin(), replacement.chars.rend());
        rest.origins.insert (rest.origins.end(), replacement.origins.rbegin(), replacement.origins.rend());
        work += replacement.size();

        if (done.size() + rest.size() > textLimit)
            return fail ("error: macro substitution makes a text longer than " + std::to_string (textLimit) + " characters!");

        // The search goes on one character after the start of the replacement.
        if (rest.size() > 0)
            move (1);
    }

    text = std::move (done);
    return found;
}
} // namespace kglsl
