// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/ShaderLanguage/Grammar/GLSLSymbolNames.h"
#include "Libraries/ShaderLanguage/Lexer/GLSLLexer.h"
#include "Libraries/ShaderLanguage/Lexer/GLSLTerminals.h"
#include "Libraries/ShaderLanguage/Lexer/Token.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

namespace glslLexerTest
{
using namespace kglsl;

// Turns shader text into tokens with the GLSL lexer and compares them, written out as one line of
// words, with an expected line. The fixture builds a new lexer for every dump but keeps one type
// name map, so a struct name declared in one dump is known to the next dump of the same test.
// Tables of source and expected text feed a single parameterised test. Where the words are not
// enough, a test asks for positions too, or takes a token from the lexer and looks at its number
// kind, radix or class.
struct DumpOptions
{
    bool positions = false;
};

// One word per token: the symbol's display name ("#<number>" when it has none), then the
// text in parentheses when it differs from the name, then "@line:column" when asked for.
std::string describe (const Token& token, DumpOptions options)
{
    auto name = getGLSLSymbolName (token.symbol);

    // Built-in types and stray characters have no display name here, so "float" comes out as
    // "#80(float)" and "@" as "#152(@)".
    if (name.empty())
        name = "#" + std::to_string (token.symbol);

    // Leaving out a text equal to the name keeps keywords short: "struct" is written once, while
    // the identifier Light becomes "IDENTIFIER(Light)". An identifier spelled IDENTIFIER therefore
    // shows no parentheses either.
    if (auto* text = token.as<GenericToken<std::string>>(); text != nullptr && text->value != name)
        name += "(" + text->value + ")";

    if (options.positions)
        name += "@" + std::to_string (token.line) + ":" + std::to_string (token.column);

    return name;
}

std::string dumpTokens (GLSLLexer& lexer, DumpOptions options = {})
{
    std::string dump;

    // The caller owns what nextToken() returns; the unique_ptr in the condition frees each token
    // after its turn and ends the loop on the null that marks the end of input.
    while (std::unique_ptr<Token> token { lexer.nextToken() })
        dump += (dump.empty() ? "" : " ") + describe (*token, options);

    return dump;
}

class GLSLLexerTest : public ::testing::Test
{
protected:
    // Takes a std::string rather than a C string so that a source can hold NUL bytes. The lexer
    // lives for this call only, but what it adds to typeNames stays for later calls.
    std::string dump (const std::string& source, DumpOptions options = {})
    {
        std::istringstream stream (source);
        GLSLLexer lexer (&stream, terminals.getKeywordTokens(), &typeNames);
        return dumpTokens (lexer, options);
    }

    GLSLTerminals terminals;
    // Shared by the lexers of one test. gtest makes a new fixture object per test, so names do not
    // leak from one test into another.
    TypeNameMap typeNames;
};

// Plain C strings end at the first NUL, so a source containing that byte cannot be a row and has
// its own test below.
struct DumpCase
{
    const char* source;
    const char* expected;
};

// gtest finds this overload through the argument's namespace and prints the shader source for a
// failing row instead of the raw bytes of the struct.
void PrintTo (const DumpCase& c, std::ostream* os)
{
    *os << "\"" << c.source << "\"";
}

// Each row runs on its own fixture with an empty map at the start, so a struct declared in one row
// cannot turn a name in another row into a type name.
class GLSLLexerDumpTest : public GLSLLexerTest, public ::testing::WithParamInterface<DumpCase>
{
};

TEST_P (GLSLLexerDumpTest, DeliversTheExpectedTokens)
{
    EXPECT_EQ (dump (GetParam().source), GetParam().expected);
}

// Operators are matched longest first, from left to right. In "&&&|||^^^>>>=<<<" the run ">>>="
// gives ">>" and then ">=", because ">>>" is no operator and the third ">" is free to join the
// "=".
const DumpCase operatorCases[] = {
    { "a+++b", "IDENTIFIER(a) ++ + IDENTIFIER(b)" },
    { "x<<=2", "IDENTIFIER(x) <<= INTCONSTANT(2)" },
    { "i--;", "IDENTIFIER(i) -- ;" },
    { "a+=-1", "IDENTIFIER(a) += - INTCONSTANT(1)" },
    { "<< >> ++ -- <= >= == != && || ^^ <<= >>= += /= *= -= %= &= |= ^=",
      "<< >> ++ -- <= >= == != && || ^^ <<= >>= += /= *= -= %= &= |= ^=" },
    { "( ) [ ] { } < > . , : ; = ! - ~ + * / % | ^ & ?",
      "( ) [ ] { } < > . , : ; = ! - ~ + * / % | ^ & ?" },
    { "&&&|||^^^>>>=<<<", "&& & || | ^^ ^ >> >= << <" },
    { "a/b/=c", "IDENTIFIER(a) / IDENTIFIER(b) /= IDENTIFIER(c)" },
    // The last character of the input still counts when it could begin a longer operator.
    { "a+", "IDENTIFIER(a) +" },
    { "x<", "IDENTIFIER(x) <" },
    { "x<<", "IDENTIFIER(x) <<" },
    { "b/", "IDENTIFIER(b) /" },
    { "!", "!" },
};
INSTANTIATE_TEST_SUITE_P (Operators, GLSLLexerDumpTest, ::testing::ValuesIn (operatorCases));

// The suffix u belongs to integers and f to floating numbers, so "5f" and "1e5u" each split in
// two. A leading 0 starts an octal literal that stops before a digit above 7: "08" gives 0 and 8.
// A fraction makes the whole text decimal again, so "07.5" stays one token.
const DumpCase numberCases[] = {
    { "10u 0x1Fu 7U", "UINTCONSTANT(10u) UINTCONSTANT(0x1Fu) UINTCONSTANT(7U)" },
    { "0x1F 017 0 42", "INTCONSTANT(0x1F) INTCONSTANT(017) INTCONSTANT(0) INTCONSTANT(42)" },
    { "1e5 1e-5f .5 1.5f 1. 0.5 1.5e+3", "FLOATCONSTANT(1e5) FLOATCONSTANT(1e-5f) FLOATCONSTANT(.5) FLOATCONSTANT(1.5f) FLOATCONSTANT(1.) FLOATCONSTANT(0.5) FLOATCONSTANT(1.5e+3)" },
    { "1.e-6 .5e+2 2.E3f 07.5", "FLOATCONSTANT(1.e-6) FLOATCONSTANT(.5e+2) FLOATCONSTANT(2.E3f) FLOATCONSTANT(07.5)" },
    { "2.0.w", "FLOATCONSTANT(2.0) . FIELD-SELECTION(w)" },
    { "1.f", "FLOATCONSTANT(1.f)" }, // GLSL 3.30, 4.1.4: "1." takes the suffix like "1.5"
    { "5f", "INTCONSTANT(5) IDENTIFIER(f)" },
    { "1e5u", "FLOATCONSTANT(1e5) IDENTIFIER(u)" },
    { "08", "INTCONSTANT(0) INTCONSTANT(8)" },
    { "0x1e3", "INTCONSTANT(0x1e3)" },
    { "a[2].x", "IDENTIFIER(a) [ INTCONSTANT(2) ] . FIELD-SELECTION(x)" },
    // A literal is the longest one the text starts with: an exponent needs its digits.
    { "1e;", "INTCONSTANT(1) IDENTIFIER(e) ;" },
    { "x=1.0e-;", "IDENTIFIER(x) = FLOATCONSTANT(1.0) IDENTIFIER(e) - ;" },
    { "1e+x", "INTCONSTANT(1) IDENTIFIER(e) + IDENTIFIER(x)" },
};
INSTANTIATE_TEST_SUITE_P (Numbers, GLSLLexerDumpTest, ::testing::ValuesIn (numberCases));

// A dot turns the next identifier into a field selection, even with blanks or a comment between
// them. Keywords keep their own symbol after a dot, as "v.float" and "s.struct" show. The built-in
// gl_ structure names are type names without a declaration, even right after "struct".
const DumpCase wordCases[] = {
    { "a.b", "IDENTIFIER(a) . FIELD-SELECTION(b)" },
    { "a . /* x */ b", "IDENTIFIER(a) . FIELD-SELECTION(b)" },
    { "v.xy.x", "IDENTIFIER(v) . FIELD-SELECTION(xy) . FIELD-SELECTION(x)" },
    { "v.float", "IDENTIFIER(v) . #80(float)" },
    { "s.struct", "IDENTIFIER(s) . struct" },
    { "vec3 void interface", "#93(vec3) void interface" },
    { "gl_LightSourceParameters light;", "TYPE-NAME(gl_LightSourceParameters) IDENTIFIER(light) ;" },
    { "struct gl_LightProducts", "struct TYPE-NAME(gl_LightProducts)" },
    { "buffer double class common", "RESERVED-KEYWORD(buffer) RESERVED-KEYWORD(double) RESERVED-KEYWORD(class) RESERVED-KEYWORD(common)" },
    { "IDENTIFIER Float _x1", "IDENTIFIER IDENTIFIER(Float) IDENTIFIER(_x1)" },
    { "true false", "true false" },
};
INSTANTIATE_TEST_SUITE_P (Words, GLSLLexerDumpTest, ::testing::ValuesIn (wordCases));

const DumpCase commentCases[] = {
    { "", "" },
    { " \t\r\n\v\f ", "" },
    { "// line\n/* block */", "" },
    { "//$ note", "" },
    { "/*$ note */", "" },
    { "/**/", "" },
    { "/*/ still a comment */ a", "IDENTIFIER(a)" },
    { "a // to the end", "IDENTIFIER(a)" },
    { "a//\nb", "IDENTIFIER(a) IDENTIFIER(b)" },
    { "a /*$ annotated */ b //$ trailing\nc", "IDENTIFIER(a) IDENTIFIER(b) IDENTIFIER(c)" },
    { "x /* a ** b */ y", "IDENTIFIER(x) IDENTIFIER(y)" },
    // An unterminated block comment or annotation is reported as a token the parser rejects.
    { "a /* open", "IDENTIFIER(a) #152(unterminated comment)" },
    { "a /*$ open", "IDENTIFIER(a) #152(unterminated comment)" },
    { "a /*", "IDENTIFIER(a) #152(unterminated comment)" },
    { "a /* almost *", "IDENTIFIER(a) #152(unterminated comment)" },
};
INSTANTIATE_TEST_SUITE_P (Comments, GLSLLexerDumpTest, ::testing::ValuesIn (commentCases));

// Characters outside the grammar become tokens of their own instead of being dropped. The byte
// 0xff matters most, since peekChar() also returns that value at the end of the input; here it
// must still count as a real character.
const DumpCase characterCases[] = {
    { "#", "#152(#)" },
    { "a@b", "IDENTIFIER(a) #152(@) IDENTIFIER(b)" },
    { "\"$`\\", "#152(\") #152($) #152(`) #152(\\)" },
    { "\x80\xff", "#152(\x80) #152(\xff)" },
};
INSTANTIATE_TEST_SUITE_P (Characters, GLSLLexerDumpTest, ::testing::ValuesIn (characterCases));

//==============================================================================
TEST_F (GLSLLexerTest, SkipsNulBytesLikeBlanks)
{
    // The explicit length 3 is needed because the constructor from a plain C string would stop at
    // the NUL and lose the b.
    EXPECT_EQ (dump (std::string ("a\0b", 3)), "IDENTIFIER(a) IDENTIFIER(b)");
}

TEST_F (GLSLLexerTest, TokensCarryTheLineAndColumnOfTheirFirstCharacter)
{
    // The first line counts from column 1, every later line from column 2.
    EXPECT_EQ (dump ("x <<= 10;\n  y.z", { .positions = true }),
               "IDENTIFIER(x)@1:1 <<=@1:3 INTCONSTANT(10)@1:7 ;@1:9 IDENTIFIER(y)@2:4 .@2:5 FIELD-SELECTION(z)@2:6");
    EXPECT_EQ (dump ("a\nb", { .positions = true }), "IDENTIFIER(a)@1:1 IDENTIFIER(b)@2:2");
    EXPECT_EQ (dump ("/* one\n two */ 1.5f", { .positions = true }), "FLOATCONSTANT(1.5f)@2:10");
    // The e is looked at as a possible exponent and then given back, since no digit follows. It
    // must keep its own column 4, and the tokens after it must not shift.
    EXPECT_EQ (dump ("a 1e;b", { .positions = true }), "IDENTIFIER(a)@1:1 INTCONSTANT(1)@1:3 IDENTIFIER(e)@1:4 ;@1:5 IDENTIFIER(b)@1:6");
    // The token for an open comment carries the place where the comment starts, not where the
    // input runs out: two blanks take columns 2 and 3, so the slash is at 4.
    EXPECT_EQ (dump ("a\n  /* open\n", { .positions = true }), "IDENTIFIER(a)@1:1 #152(unterminated comment)@2:4");
}

TEST_F (GLSLLexerTest, LiteralsKeepTheirTextNumberKindAndRadix)
{
    struct Literal
    {
        const char* source;
        int numberKind, radix;
    };

    // A lone "0" counts as octal, because the leading zero alone decides the radix when neither x
    // nor a fraction follows.
    const Literal literals[] = {
        { "0x1F", ConstantToken::integerNumber, ConstantToken::hexadecimal },
        { "0x1Fu", ConstantToken::unsignedNumber, ConstantToken::hexadecimal },
        { "017", ConstantToken::integerNumber, ConstantToken::octal },
        { "0", ConstantToken::integerNumber, ConstantToken::octal },
        { "42", ConstantToken::integerNumber, ConstantToken::decimal },
        { "1.5f", ConstantToken::floatingNumber, ConstantToken::decimal },
        { ".5", ConstantToken::floatingNumber, ConstantToken::decimal },
    };

    for (const auto& literal : literals)
    {
        std::istringstream stream (literal.source);
        GLSLLexer lexer (&stream, terminals.getKeywordTokens(), &typeNames);
        std::unique_ptr<Token> token (lexer.nextToken());
        // Stops the test before the null token would be dereferenced; the streamed source tells
        // which row failed.
        ASSERT_NE (token, nullptr) << literal.source;
        auto* constant = token->as<ConstantToken>();
        ASSERT_NE (constant, nullptr) << literal.source;
        // The text keeps its prefix and suffix, so code that converts the number has to deal with
        // "0x" and "u" itself.
        EXPECT_EQ (constant->value, literal.source);
        EXPECT_EQ (constant->numberKind, literal.numberKind) << literal.source;
        EXPECT_EQ (constant->radix, literal.radix) << literal.source;
    }
}

TEST_F (GLSLLexerTest, StructAndInterfaceNamesBecomeTypeNamesAfterTheirDeclaration)
{
    // The name is still an identifier inside its own declaration and becomes a type name from its
    // next use on, which is how "Light l;" can be told from two plain identifiers.
    EXPECT_EQ (dump ("struct Light { vec3 c; }; Light l;"),
               "struct IDENTIFIER(Light) { #93(vec3) IDENTIFIER(c) ; } ; TYPE-NAME(Light) IDENTIFIER(l) ;");
    EXPECT_EQ (dump ("interface /* x */ Shape { float f(); }; Shape s;"),
               "interface IDENTIFIER(Shape) { #80(float) IDENTIFIER(f) ( ) ; } ; TYPE-NAME(Shape) IDENTIFIER(s) ;");

    // A second lexer sharing the map sees the names from its first token on.
    EXPECT_EQ (dump ("Light Shape"), "TYPE-NAME(Light) TYPE-NAME(Shape)");
    // The stored prototype must carry the type name symbol and the name's own spelling.
    ASSERT_EQ (typeNames.count ("Light"), 1u);
    EXPECT_EQ (typeNames.at ("Light").symbol, glslSymbols::typeName);
    EXPECT_EQ (typeNames.at ("Light").value, "Light");
}

TEST_F (GLSLLexerTest, TypeNameMapGetsTheBuiltinNamesAndOnlyDeclaredIdentifiers)
{
    // Only an identifier directly after "struct" may enter the map. Here float and struct are
    // keywords in that place, and x and y follow no "struct", so S is the only name added to the
    // built-in ones.
    dump ("struct float; struct struct; x.y; struct S;");

    std::string names;
    for (const auto& [name, prototype] : typeNames)
    {
        names += name + " ";
        EXPECT_EQ (prototype.symbol, glslSymbols::typeName);
        EXPECT_EQ (prototype.value, name);
    }

    // The comparison relies on the map iterating in byte order, where the capital S comes before
    // the small g. Each name adds a trailing blank, hence the one at the end.
    EXPECT_EQ (names, "S gl_FogParameters gl_LightModelParameters gl_LightModelProducts gl_LightProducts "
                      "gl_LightSourceParameters gl_MaterialParameters gl_PointParameters ");
}

TEST_F (GLSLLexerTest, KeywordsWinOverTypeNamesOfTheSameSpelling)
{
    // Puts a keyword's spelling into the map by hand, which a declaration cannot do, to show that
    // the keyword table is asked first.
    typeNames.try_emplace ("vec3", glslSymbols::typeName, "vec3");
    EXPECT_EQ (dump ("vec3"), "#93(vec3)");
}

TEST_F (GLSLLexerTest, KeywordTokensAreCopiesOfTheirPrototypes)
{
    std::istringstream stream ("uniform");
    GLSLLexer lexer (&stream, terminals.getKeywordTokens(), &typeNames);
    std::unique_ptr<Token> token (lexer.nextToken());
    ASSERT_NE (token, nullptr);
    EXPECT_NE (token->as<StringGenericToken>(), nullptr);
    EXPECT_EQ (token->toString(), "<uniform, ID = 51>");
    // The lexer sets positions on its own copy. Were it to write to the shared prototype, line
    // would no longer be 0 and one lexer could disturb another.
    EXPECT_EQ (terminals.getKeywordTokens().at ("uniform").line, 0); // the prototype is untouched
}

TEST_F (GLSLLexerTest, OperatorsAreBareTokens)
{
    std::istringstream stream ("<<=");
    GLSLLexer lexer (&stream, terminals.getKeywordTokens(), &typeNames);
    std::unique_ptr<Token> token (lexer.nextToken());
    ASSERT_NE (token, nullptr);
    // An operator is fully described by its symbol, so the token has no text and the cast to a
    // text token gives null. Code that wants the spelling must look it up by symbol.
    EXPECT_EQ (token->as<GenericToken<std::string>>(), nullptr);
    EXPECT_EQ (token->toString(), "<ID = 12>");
}

TEST_F (GLSLLexerTest, StaysExhaustedAtTheEndOfTheInput)
{
    // The inputs end in different states: after a name, in an open block comment, in an empty line
    // comment and on a character that could start a longer operator.
    for (const char* source : { "a", "a /* open", "a //", "a+" })
    {
        std::istringstream stream (source);
        GLSLLexer lexer (&stream, terminals.getKeywordTokens(), &typeNames);
        while (std::unique_ptr<Token> token { lexer.nextToken() })
        {
        }

        // Asking twice shows that the end is lasting and that a further call neither throws nor
        // repeats the last token.
        EXPECT_EQ (lexer.nextToken(), nullptr) << source;
        EXPECT_EQ (lexer.nextToken(), nullptr) << source;
    }
}

TEST_F (GLSLLexerTest, WorksWithoutATypeNameMapOfItsOwner)
{
    std::istringstream stream ("struct S; S gl_PointParameters");
    // With a null map the lexer must still remember S after its declaration and know the built-in
    // structure names.
    GLSLLexer lexer (&stream, terminals.getKeywordTokens(), nullptr);
    EXPECT_EQ (dumpTokens (lexer), "struct IDENTIFIER(S) ; TYPE-NAME(S) TYPE-NAME(gl_PointParameters)");
}

TEST_F (GLSLLexerTest, FileThatCannotBeOpenedThrows)
{
    // The constructor itself throws, so no lexer object exists that could be asked for tokens.
    EXPECT_THROW (GLSLLexer ("/nonexistent/shader.kglsl", terminals.getKeywordTokens(), &typeNames), SourceFileError);
}
} // namespace glslLexerTest
