// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/ShaderLanguage/Preprocessor/PreprocessorSymbolTable.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kglsl
{
class TerminalsMap;

/** 'A'-'Z', 'a'-'z', '0'-'9' and '_'. */
bool isWordCharacter (char c) noexcept;

/** Whether the characters before `position` and after `position + length` are no word
    characters; a position outside the text counts as a boundary. */
bool isBoundaryAt (const std::string& text, size_t position, size_t length) noexcept;

/** The first whole occurrence of the name at or after `start`; none when there is none. */
std::optional<size_t> findWholeWord (const std::string& text, const std::string& name, size_t start);

/** The arguments of a function-like macro call whose name ends at `position`: the first
    '(' after it opens the list, whatever stands between. Arguments keep inner and trailing
    blanks and nested parentheses. Moves `position` past the closing parenthesis; without one
    it keeps the arguments found so far and leaves `position` as it was. */
std::vector<std::string> scanMacroArguments (const std::string& text, size_t& position);

/** The replacement with every whole occurrence of the formal replaced by the argument. */
std::string substituteParameter (const std::string& replacement, const std::string& formal, const std::string& argument);

/**
    Substitutes the macros of a symbol view in a run of shader text, as characters: names are
    found by substring search with a whole-word test, a function-like macro's arguments are cut
    out by counting parentheses, and a macro becomes the text of its replacement tokens
    (TokenList::toString). Passes over all macros in name order repeat until a pass changes
    nothing.

    A macro is not expanded again inside its own expansion, directly or through others (the
    text it brings in remembers which macros it came from; arguments keep their own origin).
    Expansion depth, text length and total work are bounded: beyond them substitution stops
    with an error and the text is left as it was.

    @code
    TextMacroSubstitution substitution (view, terminals);
    std::string text = "SQ(a+1)";
    if (! substitution.substitute (text))
        log << substitution.getError();
    @endcode
*/
class TextMacroSubstitution
{
public:
    /** Deepest chain of macros expanding inside each other. */
    static constexpr int maxDepth = 256;
    /** Longest text a run may grow to: 256 times its length, at least 1 MiB, at most 4 MiB. */
    static size_t getTextLimit (size_t inputLength) noexcept;
    /** Character steps one run may take: 2^20 plus 512 per character, at most 2^26. */
    static std::uint64_t getWorkLimit (size_t inputLength) noexcept;

    /** A substitution of the view's macros; both must outlive it. */
    TextMacroSubstitution (const PreprocessorSymbolView& view, const TerminalsMap& terminals);

    /** Substitutes every defined macro of the view in the text. Returns false, leaving the
        text unchanged and the reason in getError(), when a limit was reached. */
    bool substitute (std::string& text);

    /** The error of the last failed substitute(); empty after a success. */
    const std::string& getError() const noexcept { return error; }

    /** The macros met inside their own expansion (and left as they are) by the last
        substitute(), in name order. */
    const std::set<std::string>& getSelfReferences() const noexcept { return selfReferences; }

private:
    struct Origin
    {
        const PreprocessorSymbol* macro;
        std::int32_t parent;
        std::int32_t depth;
    };

    /** Characters, each with the id of the expansion it came from (0: the source). */
    struct Text
    {
        std::string chars;
        std::vector<std::int32_t> origins;

        size_t size() const noexcept { return chars.size(); }
        void append (const Text& other, size_t from, size_t count);
    };

    bool substituteMacro (const PreprocessorSymbol& macro);
    bool isHidden (std::int32_t origin, const PreprocessorSymbol& macro);
    const std::string& replacementText (const PreprocessorSymbol& macro);
    Text substituteParameter (const Text& replacement, const std::string& formal, const Text& argument);
    bool fail (std::string message);

    const PreprocessorSymbolView& view;
    const TerminalsMap& terminals;
    Text text;
    std::vector<Origin> originTable;
    std::unordered_map<const PreprocessorSymbol*, std::string> replacementTexts;
    std::uint64_t work = 0, workLimit = 0;
    size_t textLimit = 0;
    std::string error;
    std::set<std::string> selfReferences;
};
} // namespace kglsl
