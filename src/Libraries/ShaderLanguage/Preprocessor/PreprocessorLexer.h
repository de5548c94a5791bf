// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/ShaderLanguage/Lexer/Lexer.h"

#include <deque>
#include <ios>
#include <memory>
#include <string>
#include <utility>

namespace kglsl
{
class PreprocessorTerminals;

/** One process-wide preprocessor terminal map, built on first use; used to print tokens. */
const PreprocessorTerminals& sharedPreprocessorTerminals();

/**
    Cuts a kglsl source into the tokens of the preprocessor grammar. Ordinary shader text is
    not tokenized: everything between directives comes out as one "text" token (43) holding
    the raw characters, comments included; only the lines that start with '#' are split into
    tokens, each line ending with a "newline" token (47). A '#' inside a comment starts no
    directive; a backslash before a line break continues a directive line.

    @code
    std::istringstream source ("a\n#define X 1\nb");
    PreprocessorLexer lexer (&source, PreprocessorTerminals().getKeywordTokens());
    while (std::unique_ptr<Token> t { lexer.nextToken() })
        ...   // "a\n", #define, X, 1, newline, "b"
    @endcode
*/
class PreprocessorLexer : public Lexer
{
public:
    /** What the lexer is in the middle of. */
    enum State : int
    {
        start = 0,
        blockComment = 1,
        lineComment = 2,
        directive = 3,
        text = 4,
        end = 5
    };

    /** A lexer over the named file (throws SourceFileError when it cannot be opened); the
        keyword table is that of PreprocessorTerminals. */
    PreprocessorLexer (const std::string& fileName, const KeywordTable& keywordTable);

    /** A lexer over the caller's stream, which must outlive it. */
    PreprocessorLexer (std::istream* stream, const KeywordTable& keywordTable);

    /** Deletes the tokens not yet delivered. */
    ~PreprocessorLexer() override;

    /** Rewinds to the start of the input and drops the tokens not yet delivered. */
    void reset() override;

    /** The next token, owned by the caller, or null when the input is exhausted. */
    Token* nextToken() override;

    /** The tokens of one directive line (without its newline token), with the #define body
        rule applied. Tokens are stamped with the lexer's current line and column. */
    std::deque<std::unique_ptr<Token>> tokenizeDirectiveLine (const std::string& line) const;

    /** The preprocessing number at startIndex ("1e-3", "0x1Fu", "09") as one constant token
        with its text as written, and the number of characters it takes; null and 0 when no
        number starts there. One that is no GLSL literal is a malformedNumber. */
    static std::pair<std::unique_ptr<ConstantToken>, size_t> scanNumber (const std::string& text, size_t startIndex = 0);

    /** Turns "#define NAME (group)" whose group is no parameter list and ends the line into an
        object-like definition whose body is the group as text tokens. */
    static void reclassifyDefineBody (std::deque<std::unique_ptr<Token>>& tokens);

    /** A token's text, or the terminal name of its symbol when it carries none. */
    static std::string directiveTokenText (const Token& token);

    /** What the lexer is in the middle of. */
    State getState() const noexcept { return state; }

private:
    Token* makeTextToken (std::streamoff from, std::streamoff to);
    void collectDirectiveLine();

    State state = start;
    std::deque<std::unique_ptr<Token>> pending;
};
} // namespace kglsl
