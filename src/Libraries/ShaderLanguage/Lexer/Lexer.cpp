// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/ShaderLanguage/Lexer/Lexer.h"

#include "Libraries/ShaderLanguage/Lexer/Token.h"

#include <filesystem>
#include <fstream>
#include <istream>
#include <memory>

namespace kglsl
{
// Reads a character stream one character at a time and cuts names and numeric literals out of it
// for the derived shader lexers. Both constructors end in checkAndRewind, so reading starts at the
// beginning of a stream that has not failed. readChar keeps `current`, line and column in
// agreement; the token readers look ahead without moving these and then consume through it. The
// length functions work on plain text without lexer state, and literalLength alone decides where a
// literal ends and which kind it is.
SourceFileError::SourceFileError (const std::string& name)
    : std::runtime_error ("Cannot open shader source file '" + name + "'"), fileName (name)
{
}

bool isIdentifierStart (char c) noexcept
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool isDigit (char c) noexcept
{
    return c >= '0' && c <= '9';
}

bool isHexDigit (char c) noexcept
{
    return isDigit (c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

bool isOctalDigit (char c) noexcept
{
    return c >= '0' && c <= '7';
}

bool isNewline (char c) noexcept
{
    return c == '\n' || c == '\r';
}

bool isWhitespace (char c) noexcept
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || isNewline (c);
}

Lexer::Lexer (const std::string& fileName, const KeywordTable& keywordTable)
    : sourceName (fileName), keywords (keywordTable)
{
    // A folder opens as a stream on Linux but has no size to read; only regular files are sources.
    std::error_code error;
    // The error_code overload answers false for a missing path instead of throwing a
    // filesystem_error, so the caller gets a SourceFileError.
    if (! std::filesystem::is_regular_file (fileName, error))
        throw SourceFileError (fileName);

    // Binary mode keeps one stream position per character read, which the one-step seek back in
    // tryReadMatching relies on.
    auto file = std::make_unique<std::ifstream> (fileName, std::ios::in | std::ios::binary);

    if (! file->is_open() || file->fail())
        throw SourceFileError (fileName);

    stream = file.release();
    ownsStream = true;
    checkAndRewind();
}

Lexer::Lexer (std::istream* streamToUse, const KeywordTable& keywordTable)
    : stream (streamToUse), sourceName ("[stream]"), keywords (keywordTable)
{
    checkAndRewind();
}

Lexer::~Lexer()
{
    if (ownsStream)
    {
        // The cast is valid because ownsStream becomes true only in the constructor that opened an
        // ifstream.
        static_cast<std::ifstream*> (stream)->close();
        delete stream;
    }

    stream = nullptr;
}

void Lexer::checkAndRewind()
{
    if (stream == nullptr || stream->fail())
    {
        // A constructor that throws gets no destructor call, and the unique_ptr has already
        // released the file, so an owned stream must be deleted here.
        if (ownsStream)
        {
            delete stream;
            stream = nullptr;
            ownsStream = false;
        }

        throw SourceFileError (sourceName);
    }

    stream->seekg (0, std::ios::beg);
}

void Lexer::reportError (const std::string& message, int errorLine, int errorColumn)
{
    if (error.empty())
        error = "Error in line " + std::to_string (errorLine) + " near position " + std::to_string (errorColumn) + ":\n" + message;
}

void Lexer::reset()
{
    error.clear();
    // A stream read to its end has failed; without clearing that, the rewind would not take effect.
    stream->clear();
    stream->seekg (0, std::ios::beg);
    line = 1;
    column = 0;
    current = 0;
}

char Lexer::readChar()
{
    const auto c = stream->get();

    // The test is made on the int, because a byte 0xFF stored in a signed char could not be told
    // from the end of the input.
    if (c != std::char_traits<char>::eof())
        current = static_cast<char> (c);

    ++column;

    if (stream->fail())
    {
        current = 0;
        throw std::runtime_error ("Lexer::readChar(): No more characters to read from the stream!");
    }

    if (current == '\n')
    {
        ++line;
        column = 1;
    }

    return current;
}

char Lexer::peekChar()
{
    if (stream->fail())
        return 0;

    return static_cast<char> (stream->peek());
}

bool Lexer::tryReadMatching (char expected, bool (*predicate) (char))
{
    // Line and column are saved rather than counted back, because reading a line feed overwrites
    // the column.
    const char savedCurrent = current;
    const int savedLine = line;
    const int savedColumn = column;

    const char c = readChar();

    if (predicate != nullptr ? predicate (c) : c == expected)
        return true;

    stream->seekg (-1, std::ios::cur);
    current = savedCurrent;
    line = savedLine;
    column = savedColumn;
    return false;
}

bool Lexer::tryReadChar (char expected)
{
    return tryReadMatching (expected, nullptr);
}

bool Lexer::tryRead (bool (*predicate) (char))
{
    // Without this test a null predicate would make tryReadMatching compare with the character 0
    // instead.
    if (predicate == nullptr)
        return false;

    return tryReadMatching (0, predicate);
}

StringGenericToken* Lexer::readIdentifier (int symbol)
{
    if (! isIdentifierStart (current))
        return nullptr;

    std::string text (1, current);

    // At the end of the input peekChar gives a character that is neither letter nor digit, so the
    // loop stops before readChar could throw.
    for (char next = peekChar(); isIdentifierStart (next) || isDigit (next); next = peekChar())
        text += readChar();

    return new StringGenericToken (symbol, std::move (text));
}

ConstantToken* Lexer::readNumber (int symbol)
{
    if (! isDigit (current) && ! (current == '.' && isDigit (peekChar())))
        return nullptr;

    // Looks ahead over what a preprocessing number can hold; the literal is a prefix of it.
    std::string ahead (1, current);
    stream->clear(); // a peek at the end has set eof, which would make tellg fail
    const auto resumeAt = stream->tellg();

    for (auto c = stream->get(); c != std::char_traits<char>::eof(); c = stream->get())
    {
        const char next = static_cast<char> (c);
        const bool sign = (next == '+' || next == '-') && (ahead.back() == 'e' || ahead.back() == 'E');

        if (! isIdentifierStart (next) && ! isDigit (next) && next != '.' && ! sign)
            break;

        ahead += next;
    }

    // The scan may have hit the end of the input, so the flags are cleared before seeking back. It
    // used get directly, which left `current`, line and column untouched.
    stream->clear();
    stream->seekg (resumeAt);

    int numberKind = ConstantToken::integerNumber, radix = ConstantToken::decimal;
    const size_t length = literalLength (ahead, numberKind, radix);

    // Starts at 1 because the first character is already in `current`. For "1.e-6;" the length is
    // 5 and four characters are read; for "1e+x" it is 1, nothing is read, and the "e" is left for
    // the next token.
    for (size_t i = 1; i < length; ++i)
        readChar();

    ahead.resize (length);
    return new ConstantToken (symbol, std::move (ahead), numberKind, radix);
}

size_t preprocessingNumberLength (std::string_view text) noexcept
{
    auto at = [&] (size_t i) { return i < text.size() ? text[i] : '\0'; };

    if (! isDigit (at (0)) && ! (at (0) == '.' && isDigit (at (1))))
        return 0;

    size_t i = 1;

    // A sign continues the number only right after an e: "1e-3+2" gives 4, since the "+" follows a
    // 3. The 0 character that `at` returns past the end stops the loop.
    for (;; ++i)
    {
        const char c = at (i);
        const bool sign = (c == '+' || c == '-') && (at (i - 1) == 'e' || at (i - 1) == 'E');

        if (! isIdentifierStart (c) && ! isDigit (c) && c != '.' && ! sign)
            return i;
    }
}

size_t literalLength (std::string_view text, int& numberKind, int& radix) noexcept
{
    auto at = [&] (size_t i) { return i < text.size() ? text[i] : '\0'; };
    auto skip = [&] (size_t i, bool (*inClass) (char)) {
        while (inClass (at (i)))
            ++i;
        return i;
    };

    numberKind = ConstantToken::integerNumber;
    radix = ConstantToken::decimal;
    size_t end = 0;

    // Needs a hexadecimal digit after the x; otherwise the other branch takes just the "0" of
    // "0x".
    if (at (0) == '0' && (at (1) == 'x' || at (1) == 'X') && isHexDigit (at (2)))
    {
        radix = ConstantToken::hexadecimal;
        end = skip (2, isHexDigit);
    }
    else
    {
        // GLSL 3.30, 4.1.4: a fractional constant is "1.5", "1." or ".5"; an exponent needs a digit.
        end = skip (0, isDigit);

        if (at (end) == '.' && (end > 0 || isDigit (at (end + 1))))
        {
            numberKind = ConstantToken::floatingNumber;
            end = skip (end + 1, isDigit);
        }
        else if (end == 0)
        {
            return 0;
        }

        if (at (end) == 'e' || at (end) == 'E')
        {
            const size_t digits = at (end + 1) == '+' || at (end + 1) == '-' ? end + 2 : end + 1;

            if (isDigit (at (digits)))
            {
                numberKind = ConstantToken::floatingNumber;
                end = skip (digits, isDigit);
            }
        }

        // An integer with a leading 0 is octal and ends at its first non-octal digit.
        if (numberKind == ConstantToken::integerNumber && at (0) == '0')
        {
            radix = ConstantToken::octal;
            // Runs after the fraction and exponent tests, so "08.5" stays a floating literal of
            // length 4, while "08" shrinks from 2 to 1.
            end = skip (0, isOctalDigit);
        }
    }

    // The suffix must suit the kind: "1.5f" has length 4, "017u" has length 4 and becomes unsigned
    // but stays octal, and "1f" ends after the 1.
    if (numberKind == ConstantToken::floatingNumber)
    {
        if (at (end) == 'f' || at (end) == 'F')
            ++end;
    }
    else if (at (end) == 'u' || at (end) == 'U')
    {
        numberKind = ConstantToken::unsignedNumber;
        ++end;
    }

    return end;
}
} // namespace kglsl
