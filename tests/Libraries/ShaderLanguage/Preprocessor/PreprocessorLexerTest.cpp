// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/ShaderLanguage/Lexer/PreprocessorTerminals.h"
#include "Libraries/ShaderLanguage/Lexer/Token.h"
#include "Libraries/ShaderLanguage/Preprocessor/PreprocessorLexer.h"
#include "Libraries/ShaderLanguage/Tree/DiagnosticText.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <sstream>
#include <string>

namespace preprocessorLexerTest
{
// Feeds short texts to the preprocessor lexer and compares the tokens with expected ones, mostly
// through a one-line dump in which a token's value stands in brackets after its name. Source
// outside directives stays together as text tokens, while a directive line is split into single
// tokens and closed by a newline token. Further tests check how numbers are scanned and which
// positions the tokens carry.
std::string tokensOf (const std::string& source)
{
    std::istringstream in (source);
    kglsl::PreprocessorTerminals terminals;
    kglsl::PreprocessorLexer lexer (&in, terminals.getKeywordTokens());
    return kglsl::dumpTokens (lexer, terminals);
}

// The dump ends with a line feed of its own, so even an empty source expects "\n".
struct LexerCase
{
    const char* source;
    const char* tokens;
};

class PreprocessorLexerCases : public ::testing::TestWithParam<LexerCase>
{
};

// Rows worth knowing before a change: a directive in a comment stays text; a '#' in mid-line still
// starts a directive; a backslash at the line end, or a block comment across lines, continues the
// directive. "#define X 1" without a final line feed still gets its newline token. After a
// directive ended by "\r\n", the "\n" goes to the following text, as in text[\ny]. "(1)" after a
// macro name gives text tokens, whereas "(b)" gives parentheses and an identifier.
const LexerCase lexerCases[] = {
    { "", "\n" },
    { "a\n#define X 1\nb", "text[a\n] #define identifier[X] int-constant[1] newline text[b] \n" },
    { "#define A\n#define B\n", "#define identifier[A] newline #define identifier[B] newline \n" },
    { "#define A\n  \n#define B\n", "#define identifier[A] newline text[  \n] #define identifier[B] newline \n" },
    { "x = 1; # pragma", "text[x = 1; ] # identifier[pragma] newline \n" },
    { "// #define X\n/* #define Y */ z\n", "text[// #define X\n/* #define Y */ z\n] \n" },
    { "#define LONG a + \\\n   b\n", "#define identifier[LONG] identifier[a] + identifier[b] newline \n" },
    { "#include \"Common.kglsl\"\n", "#include \" string[Common.kglsl] \" newline \n" },
    { "#if X // note\n", "#if identifier[X] newline \n" },
    { "#if X /* c */\n", "#if identifier[X] newline \n" },
    { "#if X /* c\nd */ + 1\n", "#if identifier[X] + int-constant[1] newline \n" },
    { "#include \"a/*b\" // c /* d\n", "#include \" string[a/*b] \" newline \n" },
    { "#define INC i++\n", "#define identifier[INC] identifier[i] text[++] newline \n" },
    { "#define E a=b\n", "#define identifier[E] identifier[a] text[=] identifier[b] newline \n" },
    { "#define A (1)\n", "#define identifier[A] text[(] text[1] text[)] newline \n" },
    { "#define A (b)\n", "#define identifier[A] ( identifier[b] ) newline \n" },
    { "#define F(x) (x * 2)\n", "#define identifier[F] ( identifier[x] ) ( identifier[x] * int-constant[2] ) newline \n" },
    { "#error ## defined #if #foo\n", "#error ## defined #if identifier[#foo] newline \n" },
    { "#if a<=b>>c!=d||e&&!f\n", "#if identifier[a] <= identifier[b] >> identifier[c] != identifier[d] || identifier[e] && ! identifier[f] newline \n" },
    { "#line 3 \"a\\\"b\"\n", "#line int-constant[3] \" string[a\\\"b] \" newline \n" },
    { "#define S \"open\n", "#define identifier[S] \" newline \n" },
    { "#define X 1", "#define identifier[X] int-constant[1] newline \n" },
    { "x\r\n#define X\r\ny", "text[x\r\n] #define identifier[X] newline text[\ny] \n" },
};

// The source is added to the failure message because the dump alone does not tell which row
// failed.
TEST_P (PreprocessorLexerCases, GivesTheTokens)
{
    EXPECT_EQ (tokensOf (GetParam().source), GetParam().tokens) << GetParam().source;
}

// Turns each row of the table into a test of its own, so a new case needs only a new row.
INSTANTIATE_TEST_SUITE_P (Sources, PreprocessorLexerCases, ::testing::ValuesIn (lexerCases));

// The member used counts the characters taken from the start of text; the rest is left for the
// next token, as in "1.5f;", where 4 are used and the ';' remains.
struct NumberCase
{
    const char* text;
    const char* literal;
    size_t used;
    int kind, radix;
};

TEST (PreprocessorLexer, ScansNumbersAsWritten)
{
    using C = kglsl::ConstantToken;
    // A sign belongs to the number only straight after an exponent letter: "1E-3+x" gives "1E-3",
    // while "1x-2" stops after "1x". The radix follows the prefix even when the number is
    // malformed: "09" counts as octal because of its leading zero, although 9 is no octal digit.
    const NumberCase cases[] = {
        { "1.5", "1.5", 3, C::floatingNumber, C::decimal },
        { ".5", ".5", 2, C::floatingNumber, C::decimal },
        { "5.", "5.", 2, C::floatingNumber, C::decimal },
        { "1.0e-5", "1.0e-5", 6, C::floatingNumber, C::decimal },
        { "1.5f;", "1.5f", 4, C::floatingNumber, C::decimal },
        { "7u", "7u", 2, C::unsignedNumber, C::decimal },
        { "0x1F", "0x1F", 4, C::integerNumber, C::hexadecimal },
        { "0xFFu", "0xFFu", 5, C::unsignedNumber, C::hexadecimal },
        { "017", "017", 3, C::integerNumber, C::octal },
        { "1e5", "1e5", 3, C::floatingNumber, C::decimal },
        { "1.e-6)", "1.e-6", 5, C::floatingNumber, C::decimal },
        { "1E-3+x", "1E-3", 4, C::floatingNumber, C::decimal },
        { ".5e+2", ".5e+2", 5, C::floatingNumber, C::decimal },
        // A preprocessing number is one token also where it is no literal.
        { "09", "09", 2, C::malformedNumber, C::octal },
        { "0x1.5", "0x1.5", 5, C::malformedNumber, C::hexadecimal },
        { "1x-2", "1x", 2, C::malformedNumber, C::decimal },
        { "42)", "42", 2, C::integerNumber, C::decimal },
    };

    for (auto& c : cases)
    {
        auto [token, used] = kglsl::PreprocessorLexer::scanNumber (c.text);
        // Stops the test here, since the checks below read through the token.
        ASSERT_NE (token, nullptr) << c.text;
        EXPECT_EQ (token->value, c.literal) << c.text;
        EXPECT_EQ (used, c.used) << c.text;
        EXPECT_EQ (token->numberKind, c.kind) << c.text;
        EXPECT_EQ (token->radix, c.radix) << c.text;
        // Well-formed and malformed numbers share one symbol, so only numberKind tells them apart.
        EXPECT_EQ (token->symbol, 45);
    }
}

TEST (PreprocessorLexer, DirectiveTokensCarryTheLineEndPosition)
{
    std::istringstream in ("text\n#define X 1\n");
    kglsl::PreprocessorTerminals terminals;
    kglsl::PreprocessorLexer lexer (&in, terminals.getKeywordTokens());

    std::unique_ptr<kglsl::Token> text (lexer.nextToken());
    std::unique_ptr<kglsl::Token> define (lexer.nextToken());
    EXPECT_EQ (text->line, 0);
    EXPECT_EQ (define->line, 3);
    EXPECT_EQ (define->column, 1);

    // The three variables are initialised from left to right, so they receive the tokens in source
    // order. Each token is owned by the caller, hence the unique_ptr.
    std::unique_ptr<kglsl::Token> name (lexer.nextToken()), value (lexer.nextToken()), newline (lexer.nextToken());
    EXPECT_EQ (newline->symbol, 47);
    EXPECT_EQ (newline->line, 0);
    // The end of input is lasting: asking again after the first null gives null again.
    EXPECT_EQ (lexer.nextToken(), nullptr);
    EXPECT_EQ (lexer.nextToken(), nullptr);
}
} // namespace preprocessorLexerTest
