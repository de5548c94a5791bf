// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/ShaderLanguage/Lexer/Lexer.h"

#include "Libraries/ShaderLanguage/Lexer/Token.h"

#include <filesystem>
#include <fstream>
#include <istream>
#include <memory>

namespace kglsl
{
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
    if (! std::filesystem::is_regular_file (fileName, error))
        throw SourceFileError (fileName);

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
        static_cast<std::ifstream*> (stream)->close();
        delete stream;
    }

    stream = nullptr;
}

void Lexer::checkAndRewind()
{
    if (stream == nullptr || stream->fail())
    {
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

void Lexer::reset()
{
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
    if (predicate == nullptr)
        return false;

    return tryReadMatching (0, predicate);
}

StringGenericToken* Lexer::readIdentifier (int symbol)
{
    if (! isIdentifierStart (current))
        return nullptr;

    std::string text (1, current);

    for (char next = peekChar(); isIdentifierStart (next) || isDigit (next); next = peekChar())
        text += readChar();

    return new StringGenericToken (symbol, std::move (text));
}

ConstantToken* Lexer::readNumber (int symbol)
{
    std::string text;
    int numberKind = ConstantToken::integerNumber;
    int radix = ConstantToken::decimal;
    bool (*inDigitClass) (char) = isDigit;
    bool firstPass = true;
    bool afterExponentMark = false;

    for (bool literalGoesOn = true; literalGoesOn; firstPass = false)
    {
        literalGoesOn = false;
        const bool wasAfterExponentMark = afterExponentMark;
        afterExponentMark = false;

        if (inDigitClass (current))
        {
            text += current;

            if (firstPass && current == '0')
            {
                const char next = peekChar();

                if (next == 'x' || next == 'X')
                {
                    text += readChar();
                    inDigitClass = isHexDigit;
                    radix = ConstantToken::hexadecimal;
                }
                else if (next == '.')
                {
                    numberKind = ConstantToken::floatingNumber;
                }
                else
                {
                    inDigitClass = isOctalDigit;
                    radix = ConstantToken::octal;
                }
            }

            const bool isHex = radix == ConstantToken::hexadecimal;
            const char next = peekChar();

            if (next == 'u' || next == 'U')
            {
                if (numberKind == ConstantToken::integerNumber)
                {
                    text += readChar();
                    numberKind = ConstantToken::unsignedNumber;
                }
            }
            else if ((next == 'f' || next == 'F') && ! isHex)
            {
                if (numberKind == ConstantToken::floatingNumber)
                    text += readChar();
            }
            else if ((next == 'e' || next == 'E') && ! isHex)
            {
                numberKind = ConstantToken::floatingNumber;
                text += readChar();
                readChar();
                afterExponentMark = true;
                literalGoesOn = true;
            }
            else if (next == '.')
            {
                if (radix == ConstantToken::decimal)
                {
                    numberKind = ConstantToken::floatingNumber;
                    text += readChar();

                    if (inDigitClass (peekChar()))
                    {
                        readChar();
                        literalGoesOn = true;
                    }
                }
            }
            else if (inDigitClass (next))
            {
                readChar();
                literalGoesOn = true;
            }
        }
        else if (current == 'f' || current == 'F')
        {
            if (numberKind == ConstantToken::floatingNumber)
            {
                text += current;
                readChar();
                literalGoesOn = true;
            }
        }
        else if (current == '.')
        {
            if (radix != ConstantToken::decimal)
                break;

            if (firstPass && ! isDigit (peekChar()))
            {
                readChar();
                literalGoesOn = true;
            }
            else
            {
                numberKind = ConstantToken::floatingNumber;
                text += current;
                readChar();
                literalGoesOn = true;
            }
        }
        else if ((current == '+' || current == '-') && wasAfterExponentMark)
        {
            text += current;
            readChar();
            literalGoesOn = true;
        }
    }

    if (text.empty())
        return nullptr;

    return new ConstantToken (symbol, std::move (text), numberKind, radix);
}
} // namespace kglsl
