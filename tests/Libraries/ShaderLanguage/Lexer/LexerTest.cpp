// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/ShaderLanguage/Lexer/Lexer.h"

#include "Libraries/ShaderLanguage/Lexer/GLSLTerminals.h"
#include "Libraries/ShaderLanguage/Lexer/Token.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>

namespace lexerTest
{
using namespace kglsl;

// A small tokenizer on the base, as the shader lexers use it: blanks and comments skipped,
// numbers, names, and operators by longest match.
class TestLexer : public Lexer
{
public:
    // Uses the shared keyword table; the stream stays with the caller and has to outlive the
    // lexer.
    explicit TestLexer (std::istream* input) : Lexer (input, getGLSLTerminals().getKeywordTokens()) {}

    // Skips blanks and comments until current holds the first character of a token, then picks a
    // reader by that character. The readers all start from a character that has already been read.
    Token* nextToken() override
    {
        // The base class reports the end of input by throwing from readChar(). Catching it around
        // the whole body means the end may come while blanks or comments are being skipped, and
        // the caller still just gets null.
        try
        {
            for (;;)
            {
                readChar();

                if (isWhitespace (current))
                    continue;

                // tryReadChar() moves on only when the next character matches, so a division sign
                // followed by something else is still current when the loop is left.
                if (current == '/' && tryReadChar ('/'))
                {
                    // The line end is consumed here too, which does no harm because it would be
                    // skipped as a blank anyway.
                    while (! isNewline (readChar()))
                    {
                    }

                    continue;
                }

                if (current == '/' && tryReadChar ('*'))
                {
                    for (char previous = 0; ! (previous == '*' && current == '/');)
                    {
                        previous = current;
                        readChar();
                    }

                    continue;
                }

                break;
            }

            // The position is saved before the readers run, since they move line and column on to
            // the token's last character.
            const int tokenLine = line;
            const int tokenColumn = column;
            Token* token = nullptr;

            // Peeking separates ".5", a number, from the dot in "v.x" without consuming anything,
            // so the dot is still current for readOperator().
            if (isDigit (current) || (current == '.' && isDigit (peekChar())))
                token = readNumber (glslSymbols::unnamed);
            else if (isIdentifierStart (current))
                token = readIdentifier (glslSymbols::identifier);
            else
                token = readOperator();

            token->line = tokenLine;
            token->column = tokenColumn;
            return token;
        }
        catch (const std::runtime_error&)
        {
            return nullptr;
        }
    }

private:
    // Builds the longest operator starting at current and returns a bare token for it, or a text
    // token when the character is no operator.
    Token* readOperator()
    {
        std::string text (1, current);

        // Grows one character at a time, so "<<=" is reached through "<" and "<<". At the end of
        // input peekChar() gives 0xff, which extends no operator, and the && then keeps
        // tryReadChar() from being called, where it would throw.
        while (isOperator (text + peekChar()) && tryReadChar (peekChar()))
            text += current;

        if (! isOperator (text))
            return new StringGenericToken (glslSymbols::unnamed, text);

        return new Token (getGLSLTerminals().getSymbol (text));
    }

    static bool isOperator (const std::string& text)
    {
        // Unknown text gives -1 and is turned away by the lower bound. The upper bound is the
        // symbol of "?", after which the words begin, so a keyword does not count as an operator.
        const int symbol = getGLSLTerminals().getSymbol (text);
        return symbol >= glslSymbols::leftOp && symbol <= glslSymbols::question;
    }
};

struct LexerOn
{
    explicit LexerOn (const std::string& text) : input (text), lexer (&input) {}

    // Declared before the lexer because members are initialised in declaration order and the lexer
    // reads from this stream; it is also destroyed after the lexer.
    std::istringstream input;
    TestLexer lexer;
};

TEST (LexerTest, EmptyInputEndsAtOnce)
{
    LexerOn on ("");
    EXPECT_THROW (on.lexer.readChar(), std::runtime_error);
    // A failed first read leaves current at 0, its value before anything was read.
    EXPECT_EQ (on.lexer.getCurrent(), 0);

    // A new lexer shows the same end through nextToken(), which turns the exception into null.
    LexerOn again ("");
    EXPECT_EQ (again.lexer.nextToken(), nullptr);
}

TEST (LexerTest, EndOfInputMessage)
{
    LexerOn on ("a");
    on.lexer.readChar();

    try
    {
        on.lexer.readChar();
        // Reached only when the read past the end does not throw.
        FAIL();
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ (e.what(), "Lexer::readChar(): No more characters to read from the stream!");
    }
}

TEST (LexerTest, CountsLinesAndColumns)
{
    LexerOn on ("a\nb");
    EXPECT_EQ (on.lexer.readChar(), 'a');
    EXPECT_EQ (on.lexer.getLine(), 1);
    EXPECT_EQ (on.lexer.getColumn(), 1);
    EXPECT_EQ (on.lexer.readChar(), '\n');
    // A line feed already belongs to the new line and takes column 1 there, so the first visible
    // character of each later line has column 2.
    EXPECT_EQ (on.lexer.getLine(), 2);
    EXPECT_EQ (on.lexer.getColumn(), 1);
    EXPECT_EQ (on.lexer.readChar(), 'b');
    EXPECT_EQ (on.lexer.getLine(), 2);
    EXPECT_EQ (on.lexer.getColumn(), 2);
}

TEST (LexerTest, TokensCarryTheirStartPosition)
{
    // On the second line the line feed has column 1 and the two blanks 2 and 3, which puts y at
    // column 4.
    LexerOn on ("float x = ;\n  y");
    const struct
    {
        std::string text;
        int line, column;
    } expected[] = { { "float", 1, 1 }, { "x", 1, 7 }, { "=", 1, 9 }, { ";", 1, 11 }, { "y", 2, 4 } };

    for (const auto& e : expected)
    {
        std::unique_ptr<Token> token (on.lexer.nextToken());
        ASSERT_NE (token, nullptr);
        EXPECT_EQ (tokenText (token.get()), e.text);
        EXPECT_EQ (token->line, e.line) << e.text;
        EXPECT_EQ (token->column, e.column) << e.text;
    }

    EXPECT_EQ (on.lexer.nextToken(), nullptr);
}

TEST (LexerTest, TokensOfASourceWithOperatorsAndComments)
{
    LexerOn on ("a += 0x1F; // note\n/* two\nlines */ x<<=.5e-3u;\r\n  y>>z");
    const struct
    {
        std::string text;
        int line, column;
    } expected[] = {
        { "a", 1, 1 },
        { "+=", 1, 3 },
        { "0x1F", 1, 6 },
        { ";", 1, 10 },
        { "x", 3, 11 },
        { "<<=", 3, 12 },
        { ".5e-3", 3, 15 },
        { "u", 3, 20 },
        { ";", 3, 21 },
        { "y", 4, 4 },
        { ">>", 4, 5 },
        { "z", 4, 7 },
    };

    for (const auto& e : expected)
    {
        std::unique_ptr<Token> token (on.lexer.nextToken());
        ASSERT_NE (token, nullptr) << e.text;
        EXPECT_EQ (tokenText (token.get()), e.text);
        EXPECT_EQ (token->line, e.line) << e.text;
        EXPECT_EQ (token->column, e.column) << e.text;
    }

    EXPECT_EQ (on.lexer.nextToken(), nullptr);
}

TEST (LexerTest, ConditionalReadsUndoThemselves)
{
    LexerOn on ("a+=");
    on.lexer.readChar();
    // A refused read must leave both the current character and the column as they were, or the
    // positions of later tokens would drift.
    EXPECT_FALSE (on.lexer.tryReadChar ('='));
    EXPECT_EQ (on.lexer.getCurrent(), 'a');
    EXPECT_EQ (on.lexer.getColumn(), 1);
    EXPECT_EQ (on.lexer.peekChar(), '+');

    // A null predicate is refused without being called and without consuming the "+", which is
    // still there two lines on.
    EXPECT_FALSE (on.lexer.tryRead (nullptr));
    EXPECT_FALSE (on.lexer.tryRead (isDigit));
    EXPECT_TRUE (on.lexer.tryReadChar ('+'));
    EXPECT_EQ (on.lexer.getColumn(), 2);
    EXPECT_TRUE (on.lexer.tryRead ([] (char c) { return c == '='; }));
    // At the end, peeking and reading differ: peekChar() returns 0xff, while tryReadChar() throws
    // just as readChar() does. Callers that must not throw have to peek first.
    EXPECT_EQ (on.lexer.peekChar(), '\xff');
    EXPECT_THROW (on.lexer.tryReadChar ('x'), std::runtime_error);
}

TEST (LexerTest, ReadsIdentifiers)
{
    LexerOn name ("_x1+");
    name.lexer.readChar();
    // The reader expects the first letter to be current already, and the result belongs to the
    // caller.
    std::unique_ptr<StringGenericToken> token (name.lexer.readIdentifier (142));
    ASSERT_NE (token, nullptr);
    EXPECT_EQ (token->value, "_x1");
    EXPECT_EQ (token->symbol, 142);
    // Afterwards current is the last character of the name, not the one behind it, so the next
    // readChar() delivers the "+".
    EXPECT_EQ (name.lexer.getCurrent(), '1');

    LexerOn number ("1x");
    number.lexer.readChar();
    // A wrong first character gives null and consumes nothing, so another reader can still be
    // tried.
    EXPECT_EQ (number.lexer.readIdentifier (142), nullptr);
    EXPECT_EQ (number.lexer.getCurrent(), '1');
}

TEST (LexerTest, ReadsNumbersWithKindRadixAndEnd)
{
    constexpr int i = ConstantToken::integerNumber, u = ConstantToken::unsignedNumber, f = ConstantToken::floatingNumber;
    constexpr int oct = ConstantToken::octal, dec = ConstantToken::decimal, hex = ConstantToken::hexadecimal;

    // Rows whose literal ends early show what has to be given back. For "1e+x;" the reader must
    // look past e and + to find that no digit follows, then return "1" with e as the next
    // character.
    const struct
    {
        const char* input;
        const char* text;
        int numberKind, radix;
        char next; // the character left after the literal
    } cases[] = {
        { "0x1F;", "0x1F", i, hex, ';' },
        { "0;", "0", i, oct, ';' },
        { "017;", "017", i, oct, ';' },
        { "08;", "0", i, oct, '8' },
        { "42;", "42", i, dec, ';' },
        { "7u;", "7u", u, dec, ';' },
        { "0x1Fu;", "0x1Fu", u, hex, ';' },
        { "1.5f;", "1.5f", f, dec, ';' },
        { "2f;", "2", i, dec, 'f' },
        { "1.5u;", "1.5", f, dec, 'u' },
        { "1e-3;", "1e-3", f, dec, ';' },
        { "1.5e+3;", "1.5e+3", f, dec, ';' },
        { "2E10;", "2E10", f, dec, ';' },
        { "0.5;", "0.5", f, dec, ';' },
        { ".5;", ".5", f, dec, ';' },
        { "1.;", "1.", f, dec, ';' },
        { "1.e5;", "1.e5", f, dec, ';' },
        { "1.e-6;", "1.e-6", f, dec, ';' },
        { ".5e+2;", ".5e+2", f, dec, ';' },
        { "1e+x;", "1", i, dec, 'e' },
        { "2.0.w;", "2.0", f, dec, '.' },
        { "0x1e3;", "0x1e3", i, hex, ';' },
        { "07.5;", "07.5", f, dec, ';' },
        { "12", "12", i, dec, '\xff' },
    };

    for (const auto& c : cases)
    {
        LexerOn on (c.input);
        // readNumber() continues from the current character, so the first digit or dot has to be
        // read beforehand.
        on.lexer.readChar();
        std::unique_ptr<ConstantToken> token (on.lexer.readNumber (152));
        ASSERT_NE (token, nullptr) << c.input;
        EXPECT_EQ (token->value, c.text) << c.input;
        EXPECT_EQ (token->numberKind, c.numberKind) << c.input;
        EXPECT_EQ (token->radix, c.radix) << c.input;
        EXPECT_EQ (token->symbol, 152) << c.input;
        // Peeking shows the first character not taken. For "12" nothing is left, and the expected
        // 0xff is the end mark rather than input.
        EXPECT_EQ (on.lexer.peekChar(), c.next) << c.input;
    }
}

TEST (LexerTest, NoNumberWithoutDigits)
{
    LexerOn on ("x");
    on.lexer.readChar();
    EXPECT_EQ (on.lexer.readNumber (152), nullptr);
}

TEST (LexerTest, StartsAtTheStreamBeginningAndResets)
{
    std::istringstream input ("ab");
    // Moves the stream past the a, so that reading a first afterwards proves that the constructor
    // rewinds it.
    input.get();
    TestLexer lexer (&input);
    EXPECT_EQ (lexer.getSourceName(), "[stream]");
    EXPECT_EQ (lexer.readChar(), 'a');
    lexer.readChar();
    // After a reset the lexer stands before the first character again: current is 0 and column is
    // 0, and the next read makes the column 1.
    lexer.reset();
    EXPECT_EQ (lexer.getCurrent(), 0);
    EXPECT_EQ (lexer.getLine(), 1);
    EXPECT_EQ (lexer.getColumn(), 0);
    EXPECT_EQ (lexer.readChar(), 'a');

    // Also after the input has been read to its end.
    lexer.readChar();
    EXPECT_THROW (lexer.readChar(), std::runtime_error);
    // Running into the end can leave end flags set on the stream, so a reset has to restore
    // reading as well as the position.
    lexer.reset();
    EXPECT_EQ (lexer.readChar(), 'a');
    EXPECT_EQ (lexer.getColumn(), 1);
}

TEST (LexerTest, CharacterClasses)
{
    EXPECT_TRUE (isIdentifierStart ('_'));
    EXPECT_FALSE (isIdentifierStart ('1'));
    EXPECT_TRUE (isHexDigit ('f'));
    EXPECT_FALSE (isHexDigit ('g'));
    EXPECT_TRUE (isOctalDigit ('7'));
    EXPECT_FALSE (isOctalDigit ('8'));
    // A carriage return is in the newline class and thus ends a line comment, although the line
    // count moves on at the line feed.
    EXPECT_TRUE (isNewline ('\r'));
    EXPECT_TRUE (isWhitespace ('\v'));
    // 0xff is the end mark of peekChar() and must not pass for a blank.
    EXPECT_FALSE (isWhitespace ('\xff'));
}

TEST (LexerTest, UnopenableFileIsReportedAsSuch)
{
    struct FileLexer : Lexer
    {
        // An empty keyword table is enough, since this class only serves to run the constructor
        // that takes a file name.
        explicit FileLexer (const std::string& name) : Lexer (name, {}) {}
        Token* nextToken() override { return nullptr; }
    };

    // A try block is used instead of EXPECT_THROW because the file name and message inside the
    // exception are checked too.
    try
    {
        FileLexer lexer ("/nonexistent/shader.kglsl");
        FAIL();
    }
    catch (const SourceFileError& e)
    {
        EXPECT_EQ (e.getFileName(), "/nonexistent/shader.kglsl");
        EXPECT_STREQ (e.what(), "Cannot open shader source file '/nonexistent/shader.kglsl'");
    }

    // A folder opens as a stream on Linux; it is no source file all the same.
    EXPECT_THROW (FileLexer lexer (std::filesystem::temp_directory_path().string()), SourceFileError);

    std::istringstream failed;
    // A stream that is already in a failed state is refused at construction with the same
    // exception type as a file that cannot be opened.
    failed.setstate (std::ios::failbit);
    EXPECT_THROW (TestLexer lexer (&failed), SourceFileError);
}
} // namespace lexerTest
