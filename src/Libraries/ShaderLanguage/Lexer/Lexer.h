// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/ShaderLanguage/Lexer/TerminalsMap.h"

#include <iosfwd>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kglsl
{
class Token;
class StringGenericToken;
class ConstantToken;

/** Thrown by a lexer built on a file that cannot be opened; the caller reports it. */
class SourceFileError : public std::runtime_error
{
public:
    /** An error for the named file: "Cannot open shader source file '<name>'". */
    explicit SourceFileError (const std::string& fileName);

    /** The name of the file that could not be opened. */
    const std::string& getFileName() const noexcept { return fileName; }

private:
    std::string fileName;
};

/** 'A'-'Z', 'a'-'z' and '_'. */
bool isIdentifierStart (char c) noexcept;
/** '0'-'9'. */
bool isDigit (char c) noexcept;
/** '0'-'9', 'A'-'F', 'a'-'f'. */
bool isHexDigit (char c) noexcept;
/** '0'-'7'. */
bool isOctalDigit (char c) noexcept;
/** '\\n' and '\\r'. */
bool isNewline (char c) noexcept;
/** Blank, tab, vertical tab, form feed and the line breaks. */
bool isWhitespace (char c) noexcept;

/**
    The length of the preprocessing number that starts text: a digit, or '.' and a digit, then
    digits, letters, '_', '.' and a sign right after 'e' or 'E' ("1e-3", "0x1Fu", also "1x");
    0 when text starts no number.
*/
size_t preprocessingNumberLength (std::string_view text) noexcept;

/**
    The length of the longest GLSL integer or floating literal that starts text ("1.e-6" of
    "1.e-6;", "0" of "08", "1" of "1e+x"), with its kind and radix (ConstantToken's values);
    0 when text starts no literal. Floating literals take the suffix f or F, integers u or U.
*/
size_t literalLength (std::string_view text, int& numberKind, int& radix) noexcept;

/**
    The character lexer that every shader lexer derives from: it owns or borrows the input
    stream, counts lines and columns, reads and peeks characters, and reads identifiers and
    numeric literals. Derived lexers implement nextToken.

    A token reader starts on `current`, the token's first character, already read, and
    returns with `current` on the token's last character; it only peeks beyond it.

    Column counting: every read adds 1 to the column; a line feed sets the column to 1 and
    adds 1 to the line. So the first character of the input has column 1 and the first
    character of every later line column 2.

    The end of the input is signalled by readChar throwing std::runtime_error, which
    nextToken catches to return null.
*/
class Lexer
{
public:
    /**
        A lexer over the named file, opened for binary reading and owned by the lexer.
        Throws SourceFileError when the path is no regular file or cannot be opened.
    */
    Lexer (const std::string& fileName, const KeywordTable& keywordTable);

    /**
        A lexer over the caller's stream, which must outlive the lexer. Reading starts at the
        stream's beginning. Throws SourceFileError (named "[stream]") for a failed stream.
    */
    Lexer (std::istream* streamToUse, const KeywordTable& keywordTable);

    virtual ~Lexer();

    Lexer (const Lexer&) = delete;
    Lexer& operator= (const Lexer&) = delete;

    /** Rewinds the stream (also one read to its end) and sets line 1, column 0 and current 0. */
    virtual void reset();

    /** The next token, owned by the caller, or null when the input is exhausted. */
    virtual Token* nextToken() = 0;

    /**
        Reads the next character into `current` and returns it. Throws std::runtime_error
        ("Lexer::readChar(): No more characters to read from the stream!") at the end of the
        input, leaving `current` 0.
    */
    char readChar();

    /** The next character without consuming it: 0 for a failed stream, '\\xff' at the end. */
    char peekChar();

    /**
        Consumes the next character only when it equals `expected`; otherwise leaves the
        stream, `current`, line and column as they were. Throws at the end of the input.
    */
    bool tryReadChar (char expected);

    /** Consumes the next character only when the predicate accepts it; false for no predicate. */
    bool tryRead (bool (*predicate) (char));

    /** Reads a name that starts at `current`; null when `current` is no identifier start. */
    StringGenericToken* readIdentifier (int symbol);

    /**
        Reads the numeric literal that starts at `current` (a digit, or a '.' before a digit),
        classifying it by number kind and radix (see literalLength); null when no literal starts
        there. Reads no character beyond the literal: `current` is its last character.
    */
    ConstantToken* readNumber (int symbol);

    /** The file name, or "[stream]". */
    const std::string& getSourceName() const noexcept { return sourceName; }
    /** The last character read; 0 before the first read. */
    char getCurrent() const noexcept { return current; }
    /** The current line, from 1. */
    int getLine() const noexcept { return line; }
    /** The column counter (see the class description). */
    int getColumn() const noexcept { return column; }
    /** The lexer's copy of its keyword table. */
    const KeywordTable& getKeywords() const noexcept { return keywords; }
    /**
        The first lexical error of the input ("Error in line 3 near position 12:\nunterminated
        comment"), empty when there is none. A parser reading this lexer fails on it.
    */
    const std::string& getError() const noexcept { return error; }

protected:
    /** Records a lexical error at the line and column unless one is recorded already. */
    void reportError (const std::string& message, int errorLine, int errorColumn);

    std::istream* stream = nullptr;
    std::string sourceName;
    char current = 0;
    KeywordTable keywords;
    int line = 1;
    int column = 0;
    bool ownsStream = false;
    std::string error;

private:
    void checkAndRewind();
    bool tryReadMatching (char expected, bool (*predicate) (char));
};
} // namespace kglsl
