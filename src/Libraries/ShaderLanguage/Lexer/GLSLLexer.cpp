// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/ShaderLanguage/Lexer/GLSLLexer.h"

#include "Libraries/ShaderLanguage/Lexer/GLSLTerminals.h"
#include "Libraries/ShaderLanguage/Lexer/Token.h"

#include <memory>
#include <stdexcept>

namespace kglsl
{
namespace sym = glslSymbols;

// Turns GLSL source text into tokens, one for each nextToken() call. nextToken() repeats
// scanToken(), where null means that the piece just read gave no token, until a token arrives or a
// std::runtime_error signals the end of the input. Two fields carry state between calls:
// commentMode tells scanToken() that scanOperator() has opened a comment, and previousKind lets
// deliver() judge an identifier by the token before it. The type-name map, the caller's or the
// lexer's own, grows as struct and interface names are read, so later words depend on earlier
// ones.
GLSLLexer::GLSLLexer (const std::string& path, const KeywordTable& keywordPrototypes, TypeNameMap* typeNameMap)
    : Lexer (path, keywordPrototypes), typeNames (typeNameMap != nullptr ? typeNameMap : &ownTypeNames)
{
    addBuiltinTypeNames();
}

GLSLLexer::GLSLLexer (std::istream* streamToUse, const KeywordTable& keywordPrototypes, TypeNameMap* typeNameMap)
    : Lexer (streamToUse, keywordPrototypes), typeNames (typeNameMap != nullptr ? typeNameMap : &ownTypeNames)
{
    addBuiltinTypeNames();
}

GLSLLexer::~GLSLLexer() = default;

// try_emplace leaves existing entries as they are, so a map that already holds these names can be
// passed in again.
void GLSLLexer::addBuiltinTypeNames()
{
    for (const auto& name : builtinStructTypeNames())
        typeNames->try_emplace (name, sym::typeName, name);
}

//==============================================================================
Token* GLSLLexer::nextToken()
{
    try
    {
        for (;;)
            if (auto* token = scanToken())
                return token;
    }
    catch (const std::runtime_error&)
    {
        // The input ended. Only an open block comment or annotation is worth a word.
        if (commentMode == blockComment || commentMode == annotationBlock)
            return makeUnterminatedCommentToken();

        // Input that ends inside a line comment also gets here, since such a comment needs no
        // closing mark.
        return nullptr;
    }
}

// Resetting commentMode keeps another call at the end of the input from reporting the same comment
// twice. The token is placed at the comment's opening, because deliver() stamps it with the
// position restored here.
Token* GLSLLexer::makeUnterminatedCommentToken()
{
    commentMode = noComment;
    tokenLine = commentLine;
    tokenColumn = commentColumn;
    return deliver (new StringGenericToken (sym::unnamed, unterminatedCommentText));
}

Token* GLSLLexer::scanToken()
{
    switch (commentMode)
    {
        case lineComment:
            // Reads before testing, as the current character still belongs to the comment's
            // opening.
            do
                readChar();
            while (! isNewline (current));

            commentMode = noComment;
            return nullptr;

        case blockComment:
            // The '*' of the opening is current, so it cannot close the comment: "/*/" stays open.
            for (;;)
            {
                readChar();

                if (current == '*' && peekChar() == '/')
                    break;
            }

            // Makes the closing '/' current, so that the read at the start of scanAfterBlanks()
            // steps past it.
            readChar();
            commentMode = noComment;
            return scanAfterBlanks();

        case annotationLine:
        {
            std::string text;

            for (readChar(); ! isNewline (current); readChar())
                text += current;

            commentMode = noComment;
            // The flag is false when the last token was a ';' on the same line. "float a; //$ x"
            // passes false; with a line break after the ';', scanAfterBlanks() has reset
            // previousKind and true is passed.
            return makeAnnotationToken (text, previousKind != sym::semicolon);
        }

        case annotationBlock:
        {
            std::string text;

            for (;;)
            {
                readChar();

                if (current == '*' && peekChar() == '/')
                    break;

                text += current;
            }

            readChar();
            commentMode = noComment;
            return makeAnnotationToken (text, true);
        }

        default:
            return scanAfterBlanks();
    }
}

Token* GLSLLexer::makeAnnotationToken (const std::string&, bool)
{
    // Annotations are read like comments: no token comes of them.
    return nullptr;
}

// The last character used by the previous token or comment is still current on entry, hence the
// unconditional first read. Zero characters are skipped like blanks.
Token* GLSLLexer::scanAfterBlanks()
{
    readChar();

    for (;;)
    {
        // A line break ends the line of a ";", after which an annotation leads the next declaration.
        if (isNewline (current) && previousKind == sym::semicolon)
            previousKind = -1;

        if (! isWhitespace (current) && current != 0)
            break;

        readChar();
    }

    // Taken at the token's first character, before the scanners below read further, so deliver()
    // reports where the token starts.
    tokenLine = line;
    tokenColumn = column;

    if (isIdentifierStart (current))
        return scanWord();

    if (isDigit (current))
        return makeNumberToken();

    return scanOperator();
}

// Without the catch, a '+' as the very last character would be lost: the exception would reach
// nextToken(), which would report the end of the input instead of the operator.
bool GLSLLexer::readNextIf (char expected)
{
    try
    {
        return tryReadChar (expected);
    }
    catch (const std::runtime_error&)
    {
        // The input ends after the first character of an operator: it stands alone.
        return false;
    }
}

Token* GLSLLexer::scanOperator()
{
    auto symbol = [this] (int terminal) { return deliver (new Token (terminal)); };

    switch (current)
    {
        case '!': return symbol (readNextIf ('=') ? sym::neOp : sym::bang);
        case '%': return symbol (readNextIf ('=') ? sym::modAssign : sym::percent);
        // The tests run in order and a failed one leaves the character for the next. For "&=" the
        // test for '&' fails, the one for '=' succeeds, and the result is andAssign.
        case '&': return symbol (readNextIf ('&') ? sym::andOp : readNextIf ('=') ? sym::andAssign
                                                                                  : sym::ampersand);
        case '|': return symbol (readNextIf ('|') ? sym::orOp : readNextIf ('=') ? sym::orAssign
                                                                                 : sym::verticalBar);
        case '^': return symbol (readNextIf ('^') ? sym::xorOp : readNextIf ('=') ? sym::xorAssign
                                                                                  : sym::caret);
        case '(': return symbol (sym::leftParen);
        case ')': return symbol (sym::rightParen);
        case '*': return symbol (readNextIf ('=') ? sym::mulAssign : sym::star);
        case '+': return symbol (readNextIf ('+') ? sym::incOp : readNextIf ('=') ? sym::addAssign
                                                                                  : sym::plus);
        case ',': return symbol (sym::comma);
        case '-': return symbol (readNextIf ('-') ? sym::decOp : readNextIf ('=') ? sym::subAssign
                                                                                  : sym::dash);
        // Peeking leaves '.' current, so ".5" is read as a number from its point on, while ".x"
        // gives a dot.
        case '.': return isDigit (peekChar()) ? makeNumberToken() : symbol (sym::dot);
        case ':': return symbol (sym::colon);
        case ';': return symbol (sym::semicolon);
        case '=': return symbol (readNextIf ('=') ? sym::eqOp : sym::equal);
        case '?': return symbol (sym::question);
        case '[': return symbol (sym::leftBracket);
        case ']': return symbol (sym::rightBracket);
        case '{': return symbol (sym::leftBrace);
        case '}': return symbol (sym::rightBrace);
        case '~': return symbol (sym::tilde);

        case '<':
            if (readNextIf ('='))
                return symbol (sym::leOp);

            // "<<=" fails the test for '=', matches the second '<' and then '=', giving
            // leftAssign; "<<" alone gives leftOp.
            if (readNextIf ('<'))
                return symbol (readNextIf ('=') ? sym::leftAssign : sym::leftOp);

            return symbol (sym::leftAngle);

        case '>':
            if (readNextIf ('='))
                return symbol (sym::geOp);

            if (readNextIf ('>'))
                return symbol (readNextIf ('=') ? sym::rightAssign : sym::rightOp);

            return symbol (sym::rightAngle);

        case '/':
            if (readNextIf ('/'))
            {
                // Only the opening is consumed here. Returning null makes nextToken() call
                // scanToken() again, which reads the body according to commentMode.
                commentMode = readNextIf ('$') ? annotationLine : lineComment;
                return nullptr;
            }

            if (readNextIf ('*'))
            {
                // Kept so that a comment without an end can be reported where it began.
                commentLine = tokenLine;
                commentColumn = tokenColumn;
                commentMode = readNextIf ('$') ? annotationBlock : blockComment;
                return nullptr;
            }

            return symbol (readNextIf ('=') ? sym::divAssign : sym::slash);

        default:
            // A character that starts no token is the parser's to reject.
            return deliver (new StringGenericToken (sym::unnamed, std::string (1, current)));
    }
}

Token* GLSLLexer::scanWord()
{
    std::unique_ptr<StringGenericToken> word (readIdentifier (sym::identifier));

    // A keyword always wins over a type name of the same spelling.
    if (auto keyword = keywords.find (word->value); keyword != keywords.end())
        return deliver (new StringGenericToken (keyword->second));

    // A new token is made for each occurrence, because deliver() writes the position into the
    // token it is given.
    if (auto type = typeNames->find (word->value); type != typeNames->end())
        return deliver (new StringGenericToken (type->second));

    return deliver (word.release());
}

Token* GLSLLexer::makeNumberToken()
{
    // The terminal is a placeholder until the literal's kind is known; the switch below sets the
    // real one before delivery.
    std::unique_ptr<ConstantToken> literal (readNumber (sym::unnamed));

    if (literal == nullptr)
        return nullptr;

    switch (literal->numberKind)
    {
        case ConstantToken::unsignedNumber: literal->symbol = sym::uintConstant; break;
        case ConstantToken::floatingNumber: literal->symbol = sym::floatConstant; break;
        default: literal->symbol = sym::intConstant; break;
    }

    return deliver (literal.release());
}

// Every token returned by this class's scanners passes through here. In "v.xy" the word after the
// dot becomes a fieldSelection. In "struct Light { ... }; Light a;" the first Light stays an
// identifier and is registered, so scanWord() finds the second one as a type name.
Token* GLSLLexer::deliver (Token* token)
{
    if (token->symbol == sym::identifier)
    {
        if (previousKind == sym::dot)
        {
            token->symbol = sym::fieldSelection;
        }
        else if (previousKind == sym::structKeyword || previousKind == sym::interfaceKeyword)
        {
            // The declared name is an identifier here and a type name from its next occurrence on.
            if (auto* word = token->as<StringGenericToken>())
                typeNames->try_emplace (word->value, sym::typeName, word->value);
        }
    }

    token->line = tokenLine;
    token->column = tokenColumn;
    previousKind = token->symbol;
    return token;
}
} // namespace kglsl
