// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/ShaderLanguage/Preprocessor/PreprocessorLexer.h"

#include "Libraries/ShaderLanguage/Lexer/PreprocessorTerminals.h"
#include "Libraries/ShaderLanguage/Lexer/Token.h"
#include "Libraries/ShaderLanguage/Preprocessor/PreprocessorTree.h"

#include <algorithm>
#include <istream>
#include <stdexcept>

namespace kglsl
{
// Splits a shader source into runs of ordinary text and the tokens of its directive lines.
// nextToken is a state machine: it reads on through text and comments until a '#' or the end of
// the input, returns what lay before as one text token, and then has collectDirectiveLine gather
// the whole directive line. DirectiveLineTokenizer cuts that line into tokens,
// reclassifyDefineBody adjusts some #define lines, and the result waits in pending to be handed
// out one token per call. The end of the input arrives as a std::runtime_error while reading and
// is caught here.
const PreprocessorTerminals& sharedPreprocessorTerminals()
{
    static const PreprocessorTerminals terminals;
    return terminals;
}

namespace
{
bool isWordCharacter (char c) noexcept
{
    return isIdentifierStart (c) || isDigit (c);
}

// Tokenizes one directive line that has already been joined and freed of block comments. It keeps
// references to the line and the keyword table, so it must not outlive them, and run() moves the
// tokens out, so an object serves for one line. The tokens share one line and column, those passed
// to the constructor.
class DirectiveLineTokenizer
{
public:
    DirectiveLineTokenizer (const std::string& lineToUse, const KeywordTable& keywordsToUse, int lineNumber, int columnNumber)
        : line (lineToUse), keywords (keywordsToUse), stampLine (lineNumber), stampColumn (columnNumber)
    {
    }

    std::deque<std::unique_ptr<Token>> run()
    {
        size_t i = 0;

        while (i < line.size())
        {
            const char c = line[i];
            const char n = i + 1 < line.size() ? line[i + 1] : '\0';

            if (isWhitespace (c))
            {
                ++i;
                continue;
            }

            // Inside the switch, continue means that the character is dealt with; break passes it
            // to the word, number and text handling below. A single '=' takes that way and becomes
            // a text token.
            switch (c)
            {
                case '!': i += pushOneOrTwo (n == '=', ppsym::notEqual, ppsym::bang); continue;
                case '"': i = readString (i + 1); continue;
                case '%':
                    push (ppsym::percent);
                    ++i;
                    continue;
                case '&': i += pushOneOrTwo (n == '&', ppsym::logicalAnd, ppsym::bitAnd); continue;
                case '(':
                    push (ppsym::openParen);
                    ++i;
                    continue;
                case ')':
                    push (ppsym::closeParen);
                    ++i;
                    continue;
                case ',':
                    push (ppsym::comma);
                    ++i;
                    continue;
                case '*':
                    push (ppsym::star);
                    ++i;
                    continue;
                case '-':
                    push (ppsym::minus);
                    ++i;
                    continue;
                case '^':
                    push (ppsym::bitXor);
                    ++i;
                    continue;
                case '~':
                    push (ppsym::tilde);
                    ++i;
                    continue;
                case '|': i += pushOneOrTwo (n == '|', ppsym::logicalOr, ppsym::bitOr); continue;

                case '+':
                    if (n == '+' || n == '=')
                    {
                        pushText (line.substr (i, 2));
                        i += 2;
                    }
                    else
                    {
                        push (ppsym::plus);
                        ++i;
                    }
                    continue;

                case '/':
                    if (n == '/')
                        i = line.size(); // the rest of the line is a comment
                    else
                    {
                        push (ppsym::slash);
                        ++i;
                    }
                    continue;

                case '<':
                    if (n == '<' || n == '=')
                    {
                        push (n == '<' ? ppsym::shiftLeft : ppsym::lessEqual);
                        i += 2;
                    }
                    else
                    {
                        push (ppsym::less);
                        ++i;
                    }
                    continue;

                case '>':
                    if (n == '>' || n == '=')
                    {
                        push (n == '>' ? ppsym::shiftRight : ppsym::greaterEqual);
                        i += 2;
                    }
                    else
                    {
                        push (ppsym::greater);
                        ++i;
                    }
                    continue;

                case '=':
                    if (n == '=')
                    {
                        push (ppsym::equal);
                        i += 2;
                        continue;
                    }
                    break;

                case '#':
                    if (n == '#')
                    {
                        push (ppsym::doubleHash);
                        i += 2;
                        continue;
                    }
                    // A '#' with a word behind it is read as one word, so directive names are
                    // looked up with their '#', as in "#define"; a '#' before a blank or at the
                    // end of the line stands alone.
                    if (n == '\0' || isWhitespace (n))
                    {
                        push (ppsym::hash);
                        ++i;
                        continue;
                    }
                    i = readWord (i);
                    continue;

                default:
                    break;
            }

            if (isIdentifierStart (c))
            {
                i = readWord (i);
            }
            else if (isDigit (c) || (c == '.' && isDigit (n)))
            {
                // A dot begins a number only before a digit: ".5" is a constant, while the dot of
                // "a.b" becomes text.
                auto [number, used] = PreprocessorLexer::scanNumber (line, i);
                stamp (number.get());
                tokens.push_back (std::move (number));
                i += used;
            }
            else
            {
                pushText (std::string (1, c));
                ++i;
            }
        }

        return std::move (tokens);
    }

private:
    void stamp (Token* t) const noexcept
    {
        t->line = stampLine;
        t->column = stampColumn;
    }

    void pushOwned (Token* t)
    {
        stamp (t);
        tokens.emplace_back (t);
    }

    void push (int symbol) { pushOwned (new Token (symbol)); }
    void pushText (std::string text) { pushOwned (new GenericToken<std::string> (ppsym::text, std::move (text))); }

    size_t pushOneOrTwo (bool two, int twoSymbol, int oneSymbol)
    {
        push (two ? twoSymbol : oneSymbol);
        return two ? 2 : 1;
    }

    size_t readWord (size_t i)
    {
        const size_t first = i++;

        while (i < line.size() && isWordCharacter (line[i]))
            ++i;

        auto word = line.substr (first, i - first);

        if (auto it = keywords.find (word); it != keywords.end())
            pushOwned (it->second.clone());
        else
            pushOwned (new StringGenericToken (ppsym::identifier, std::move (word)));

        return i;
    }

    // The string's content up to the closing quote; \" belongs to the content.
    size_t readString (size_t i)
    {
        push (ppsym::quote);
        std::string content;

        for (; i < line.size(); ++i)
        {
            if (line[i] == '"')
            {
                pushOwned (new StringGenericToken (ppsym::string, std::move (content)));
                push (ppsym::quote);
                return i + 1;
            }

            // Adds the backslash and steps to the quote, which is then added as well; "a\"b" keeps
            // both characters and does not end at the inner quote.
            if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == '"')
                content += line[i++];

            content += line[i];
        }

        return line.size(); // unterminated: the opening quote stands alone
    }

    const std::string& line;
    const KeywordTable& keywords;
    int stampLine, stampColumn;
    std::deque<std::unique_ptr<Token>> tokens;
};
} // namespace

//==============================================================================
PreprocessorLexer::PreprocessorLexer (const std::string& fileName, const KeywordTable& keywordTable)
    : Lexer (fileName, keywordTable)
{
}

PreprocessorLexer::PreprocessorLexer (std::istream* streamToUse, const KeywordTable& keywordTable)
    : Lexer (streamToUse, keywordTable)
{
}

PreprocessorLexer::~PreprocessorLexer() = default;

void PreprocessorLexer::reset()
{
    Lexer::reset();
    // Tokens left over from an earlier directive line would otherwise be handed out at the next
    // directive, in place of its own.
    pending.clear();
    state = start;
}

Token* PreprocessorLexer::makeTextToken (std::streamoff from, std::streamoff to)
{
    if (to <= from)
        return nullptr;

    std::string run ((size_t) (to - from), '\0');
    // The run is read a second time from the stream, so it keeps its comments and line breaks as
    // written. The reading position is saved first and put back afterwards, because the scan goes
    // on from there.
    const auto resumeAt = stream->tellg();
    stream->clear();
    stream->seekg (from);
    stream->read (run.data(), (std::streamsize) run.size());
    run.resize ((size_t) std::max<std::streamsize> (0, stream->gcount()));
    // A short read sets error bits that would make the following seekg fail.
    stream->clear();
    stream->seekg (resumeAt);

    // Runs of nothing but line breaks give no token, so empty lines between directives do not show
    // up; a single blank is enough to give one.
    for (char c : run)
        if (c != '\n' && c != '\r' && c != '\0')
            return new GenericToken<std::string> (ppsym::text, std::move (run));

    return nullptr;
}

void PreprocessorLexer::collectDirectiveLine()
{
    std::string text;
    bool inString = false, inLineComment = false;
    int commentLine = 0, commentColumn = 0;

    try
    {
        for (;;)
        {
            if (current != '\0')
            {
                // In the first round current is still the '#' that nextToken stopped at, so the
                // collected line begins with it.
                text += current;

                if (current == '"' && ! inLineComment)
                    inString = ! inString;

                if (! inString && text.size() > 1 && text.compare (text.size() - 2, 2, "//") == 0)
                    inLineComment = true;
            }

            readChar();

            // A block comment on a directive line is a comment, also where it runs on over line breaks.
            if (current == '*' && ! inString && ! inLineComment && ! text.empty() && text.back() == '/')
            {
                char previous = '\0';
                // A line above 0 marks an open comment for the handler below. The position is that
                // of the '/', one column back, and the line is set to 0 again once the comment
                // ends.
                commentLine = line;
                commentColumn = column - 1;

                for (;;)
                {
                    readChar();

                    if (previous == '*' && current == '/')
                        break;

                    previous = current;
                }

                commentLine = 0;
                text.back() = ' ';
                readChar();
            }

            if (current == '\\' && isNewline (peekChar()))
            {
                // One blank replaces the backslash and whatever whitespace follows, so words on
                // both sides of the join stay apart.
                readChar();

                while (isWhitespace (current))
                    readChar();

                text += ' ';
            }

            if (isNewline (current))
                break;
        }
    }
    catch (const std::runtime_error&)
    {
        // The input ends inside the line: what was collected is the whole line. Inside a
        // comment, the rest of the input would vanish unnoticed.
        if (commentLine > 0)
            reportError ("unterminated comment", commentLine, commentColumn);
    }

    // Reached by a line break and by the end of the input alike; the closing newline token is
    // added in both cases, so pending is not empty afterwards.
    pending = tokenizeDirectiveLine (text);
    pending.emplace_back (new Token (ppsym::newline));
}

Token* PreprocessorLexer::nextToken()
{
    if (state == end)
        return nullptr;

    // Start of the text run. It stays fixed while the loop passes through comments and continued
    // lines, which thus become part of the same text token.
    const std::streamoff from = stream->tellg();
    Token* result = nullptr;

    try
    {
        while (result == nullptr)
        {
            switch (state)
            {
                case start:
                    state = text;
                    [[fallthrough]];

                case text:
                    readChar();

                    while (isWhitespace (current))
                        readChar();

                    break;

                case blockComment:
                {
                    char previous = '\0';

                    for (;;)
                    {
                        readChar();

                        if (previous == '*' && current == '/')
                            break;

                        previous = current;
                    }

                    state = start;
                    break;
                }

                case lineComment:
                    do
                        readChar();
                    while (! isNewline (current));

                    state = start;
                    break;

                case directive:
                    if (pending.empty())
                        collectDirectiveLine();

                    if (! pending.empty())
                    {
                        result = pending.front().release();
                        pending.pop_front();

                        if (pending.empty())
                            state = stream->eof() ? end : start;
                    }
                    break;

                case end:
                    return nullptr;
            }

            if (state == directive || state == end)
                continue;

            if (current == '#')
            {
                const std::streamoff afterHash = stream->tellg();
                // Subtracting 1 leaves the '#' out of the text. With no text before it the result
                // is null and the loop goes straight on to the directive.
                result = makeTextToken (from, afterHash - 1);
                state = directive;
            }
            else if (current == '/')
            {
                if (tryReadChar ('/'))
                    state = lineComment;
                else if (tryReadChar ('*'))
                    state = blockComment;
            }
            else if (current == '\\' && isNewline (peekChar()))
            {
                readChar();
                state = text;
            }
        }
    }
    catch (const std::runtime_error&)
    {
        // The input has ended: what was read since from, an unclosed comment included, is returned
        // as the last text. clear() has to come before seekg, which does not move a failed stream.
        state = end;
        stream->clear();
        stream->seekg (0, std::ios::end);

        if (result == nullptr)
            result = makeTextToken (from, stream->tellg());
    }

    return result;
}

//==============================================================================
std::deque<std::unique_ptr<Token>> PreprocessorLexer::tokenizeDirectiveLine (const std::string& lineText) const
{
    auto tokens = DirectiveLineTokenizer (lineText, keywords, line, column).run();
    reclassifyDefineBody (tokens);
    return tokens;
}

std::pair<std::unique_ptr<ConstantToken>, size_t> PreprocessorLexer::scanNumber (const std::string& s, size_t startIndex)
{
    const std::string_view rest = std::string_view (s).substr (std::min (startIndex, s.size()));
    const size_t used = preprocessingNumberLength (rest);

    if (used == 0)
        return { nullptr, 0 };

    int kind = ConstantToken::integerNumber, radix = ConstantToken::decimal;

    // If the literal ends before the run does, as in "12xy", the whole run becomes one malformed
    // constant and not a number followed by a word.
    if (literalLength (rest.substr (0, used), kind, radix) != used)
        kind = ConstantToken::malformedNumber;

    return { std::make_unique<ConstantToken> (ppsym::intConstant, std::string (rest.substr (0, used)), kind, radix), used };
}

void PreprocessorLexer::reclassifyDefineBody (std::deque<std::unique_ptr<Token>>& tokens)
{
    // The size test comes first and covers the three indices after it; the shortest line that can
    // change is one like "#define A (1)" with five tokens.
    if (tokens.size() < 5 || directiveTokenText (*tokens[0]) != "#define" || tokens[1]->symbol != ppsym::identifier || tokens[2]->symbol != ppsym::openParen)
        return;

    int depth = 1;
    bool sawOther = false;
    size_t i = 3;

    for (; i < tokens.size(); ++i)
    {
        const int s = tokens[i]->symbol;

        if (s == ppsym::openParen)
            ++depth;
        else if (s == ppsym::closeParen)
            --depth;
        else if (s != ppsym::comma && s != ppsym::identifier)
            sawOther = true;

        if (depth == 0)
            break;
    }

    // Blanks are gone by now, so the content decides: in "#define A (1+2)" the parenthesis closes
    // at the last token, index 6, and holds more than names and commas, so it is a value. "#define
    // F(a,b)" and "#define F(x) x*x" stay as they are.
    if (depth != 0 || i != tokens.size() - 1 || ! sawOther)
        return;

    for (size_t j = 2; j < tokens.size(); ++j)
        tokens[j].reset (new GenericToken<std::string> (ppsym::text, directiveTokenText (*tokens[j])));
}

std::string PreprocessorLexer::directiveTokenText (const Token& token)
{
    // Tokens that carry no text of their own, such as '(', get their spelling from the terminals
    // table.
    if (auto* withText = token.as<GenericToken<std::string>>())
        return withText->value;

    return sharedPreprocessorTerminals().getTerminalName (token.symbol);
}
} // namespace kglsl
