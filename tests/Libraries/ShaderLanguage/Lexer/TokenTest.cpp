// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/ShaderLanguage/Lexer/Token.h"

#include <gtest/gtest.h>

#include <memory>

namespace tokenTest
{
using namespace kglsl;

// Exercises the token classes: the text a ConstantToken makes from a float, what clone() carries
// over, the debug text, comparison, and the text tokenText gives for a token. Each test builds its
// own tokens, so none depends on another having run. The first constructor argument is the
// terminal's number, and some expectations tie a number to its spelling, such as 38 to "+", so
// renumbering the terminals shows up here.
TEST (ConstantTokenTest, ComputedNumbersGetFixedTextWithNineDecimals)
{
    // Zero, negative zero and one have a short form, while the other values carry nine digits
    // after the point. So 0.1f shows the float nearest to it, 0.100000001, and 1e10f is written
    // out without an exponent.
    const struct
    {
        float number;
        const char* text;
    } cases[] = {
        { 0.0f, "0.0" },
        { -0.0f, "0.0" },
        { 1.0f, "1.0" },
        { 0.1f, "0.100000001" },
        { 3.0f, "3.000000000" },
        { 0.5f, "0.500000000" },
        { -2.25f, "-2.250000000" },
        { 1e10f, "10000000000.000000000" },
    };

    for (const auto& c : cases)
    {
        ConstantToken token (144, c.number);
        EXPECT_EQ (token.value, c.text) << c.number;
        EXPECT_EQ (token.numberKind, ConstantToken::floatingNumber);
        EXPECT_EQ (token.radix, ConstantToken::decimal);
        EXPECT_EQ (token.line, 0);
        EXPECT_EQ (token.column, 0);
    }
}

TEST (TokenTest, ClonesKeepClassAndEveryField)
{
    ConstantToken constant (145, "0x1F", ConstantToken::integerNumber, ConstantToken::hexadecimal);
    constant.line = 3;
    constant.column = 9;
    // The caller owns what clone() returns. as<>() then shows whether the copy kept the class of
    // its source, which a copy sliced to Token would not.
    std::unique_ptr<Token> constantCopy (constant.clone());
    auto* copiedConstant = constantCopy->as<ConstantToken>();
    ASSERT_NE (copiedConstant, nullptr);
    EXPECT_EQ (copiedConstant->value, "0x1F");
    EXPECT_EQ (copiedConstant->numberKind, ConstantToken::integerNumber);
    EXPECT_EQ (copiedConstant->radix, ConstantToken::hexadecimal);
    EXPECT_EQ (copiedConstant->line, 3);
    EXPECT_EQ (copiedConstant->column, 9);

    StringGenericToken name (142, "x");
    std::unique_ptr<Token> nameCopy (name.clone());
    EXPECT_NE (nameCopy->as<StringGenericToken>(), nullptr);
    EXPECT_EQ (nameCopy->as<ConstantToken>(), nullptr);

    GenericToken<std::string> text (142, "x");
    std::unique_ptr<Token> textCopy (text.clone());
    EXPECT_NE (textCopy->as<GenericToken<std::string>>(), nullptr);
    EXPECT_EQ (textCopy->as<StringGenericToken>(), nullptr);

    Token bare (33, 2, 5);
    std::unique_ptr<Token> bareCopy (bare.clone());
    EXPECT_EQ (bareCopy->as<GenericToken<std::string>>(), nullptr);
    EXPECT_EQ (bareCopy->symbol, 33);
    EXPECT_EQ (bareCopy->line, 2);
    EXPECT_EQ (bareCopy->column, 5);
}

TEST (TokenTest, DebugTextShowsValueAndSymbol)
{
    EXPECT_EQ (Token (33).toString(), "<ID = 33>");
    EXPECT_EQ (StringGenericToken (142, "x").toString(), "<x, ID = 142>");
    EXPECT_EQ (ConstantToken (144, "1.5", ConstantToken::floatingNumber, ConstantToken::decimal).toString(), "<1.5, ID = 144>");
}

TEST (TokenTest, TokensCompareBySymbolOnly)
{
    EXPECT_TRUE (StringGenericToken (142, "a") == StringGenericToken (142, "b"));
    // Positions play no part: symbol 1 at 4:4 equals symbol 1 at 7:9.
    EXPECT_TRUE (Token (1, 4, 4) == Token (1, 7, 9));
    EXPECT_TRUE (Token (1) != Token (2));
}

TEST (TokenTest, TokenTextIsTheTextOrTheTerminalName)
{
    EXPECT_EQ (tokenText (nullptr), "");
    // The cast to a const reference makes the temporary addressable; it lives until the call has
    // returned.
    EXPECT_EQ (tokenText (&static_cast<const Token&> (Token (38))), "+");
    EXPECT_EQ (tokenText (&static_cast<const Token&> (Token (12))), "<<=");
    EXPECT_EQ (tokenText (&static_cast<const Token&> (Token (80))), "float");
    EXPECT_EQ (tokenText (&static_cast<const Token&> (Token (152))), "");
    EXPECT_EQ (tokenText (&static_cast<const Token&> (StringGenericToken (142, "color"))), "color");
    // A constant keeps its spelling, so 017 is not turned into 15.
    EXPECT_EQ (tokenText (&static_cast<const Token&> (ConstantToken (145, "017", 0, 0))), "017");
}
} // namespace tokenTest
