// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/State/StateTextReader.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/State/Implementation/StateTextNumbers.h"
#include "Libraries/Framework/State/State.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace qel
{

namespace
{
constexpr bool isWhitespace (char c) noexcept { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

constexpr bool isValueSeparator (char c) noexcept
{
    switch (c)
    {
        case ' ':
        case ',':
        case '{':
        case '}':
        case '(':
        case ')':
        case ':':
        case '=':
        case '\t':
        case '\r':
        case '\n':
        case '[':
        case ']':
            return true;
        default:
            return false;
    }
}

constexpr bool isReferenceSeparator (char c) noexcept
{
    return c == ' ' || c == ',' || c == '{' || c == '\r' || c == '\n' || c == '}';
}

constexpr bool isLetter (char c) noexcept { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
constexpr bool isDigit (char c) noexcept { return c >= '0' && c <= '9'; }
constexpr bool isLowerHex (char c) noexcept { return isDigit (c) || (c >= 'a' && c <= 'f'); }

int hexValue (char c) noexcept { return isDigit (c) ? c - '0' : c - 'a' + 10; }
} // namespace

bool StateTextReader::Token::is (const char* keyword) const noexcept
{
    return std::strlen (keyword) == length && std::memcmp (start, keyword, length) == 0;
}

StateTextReader::StateTextReader (const juce::String& source, const juce::String& sourceLabel,
                                  ExecutionContext& errors, juce::InputStream* companionStream,
                                  const juce::String& companionFileName)
    : text (source),
      bytes (text.toRawUTF8()),
      length (std::strlen (bytes)),
      label (sourceLabel),
      companion (companionStream),
      companionName (companionFileName),
      context (errors)
{
    points.reserve (32);
}

//==============================================================================
void StateTextReader::save() { points.push_back (position); }
void StateTextReader::restore()
{
    position = points.back();
    points.pop_back();
}
void StateTextReader::drop() { points.pop_back(); }

void StateTextReader::skipWhitespace()
{
    while (position < length && isWhitespace (bytes[position]))
        ++position;
}

bool StateTextReader::readToken (bool valueSeparators, Token& result)
{
    skipWhitespace();
    const auto start = position;
    while (position < length && ! (valueSeparators ? isValueSeparator (bytes[position]) : isReferenceSeparator (bytes[position])))
        ++position;
    if (position == start && position < length)
        return false;
    result = { bytes + start, position - start };
    skipWhitespace();
    return true;
}

bool StateTextReader::matchLiteral (const char* literal)
{
    skipWhitespace();
    const auto n = std::strlen (literal);
    if (length - position < n || std::memcmp (bytes + position, literal, n) != 0)
        return false;
    position += n;
    skipWhitespace();
    return true;
}

bool StateTextReader::matchCharacter (char c)
{
    skipWhitespace();
    if (position < length && bytes[position] == c)
    {
        ++position;
        return true;
    }
    return false;
}

bool StateTextReader::peek (char c)
{
    skipWhitespace();
    return position < length && bytes[position] == c;
}

bool StateTextReader::isAtEnd()
{
    skipWhitespace();
    return position >= length;
}

const juce::String& StateTextReader::makeName (const char* start, std::size_t count)
{
    auto [entry, added] = names.try_emplace (std::string_view (start, count));
    if (added)
        entry->second = juce::String::fromUTF8 (start, static_cast<int> (count));
    return entry->second;
}

//==============================================================================
juce::String StateTextReader::positionReport() const
{
    const auto at = std::min (position, length);
    int lineNumber = 0;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < at; ++i)
        if (bytes[i] == '\n')
        {
            ++lineNumber;
            lineStart = i + 1;
        }
    auto lineEnd = at;
    while (lineEnd < length && bytes[lineEnd] != '\n')
        ++lineEnd;

    std::string marked (bytes + lineStart, at - lineStart);
    marked += "[*Here*] ";
    marked.append (bytes + at, lineEnd - at);

    return "Stream: " + label + "\n" + "Line: " + juce::String (lineNumber) + "\n" + "Column: " + juce::String (static_cast<juce::int64> (at - lineStart)) + "\n" + "Entire line in question: " + juce::String::fromUTF8 (marked.data(), static_cast<int> (marked.size())) + "\n";
}

void StateTextReader::reportError (const juce::String& message)
{
    if (errorReported)
        return;
    errorReported = true;
    context.error (positionReport() + " => " + message);
}

//==============================================================================
std::shared_ptr<State> StateTextReader::readValue (bool topLevel)
{
    return readValueAtDepth (topLevel);
}

std::shared_ptr<State> StateTextReader::readValueAtDepth (bool topLevel)
{
    if (depth >= maxDepth)
    {
        reportError ("Values nested deeper than " + juce::String (maxDepth) + " levels.");
        return nullptr;
    }
    ++depth;
    struct DepthGuard
    {
        int& d;
        ~DepthGuard() { --d; }
    } guard { depth };

    auto state = std::make_shared<State>();

    save();
    if (matchLiteral ("'"))
    {
        if (auto* expression = readClassExpressionRule())
        {
            state->setClassExpression (expression);
            drop();
        }
        else
        {
            restore();
        }
    }
    else
    {
        restore();
    }

    std::int64_t number = 0;
    if (readHeaderUid (number))
        state->setUid (number);
    if (readHeaderVersion (number))
        state->setVersion (number);

    save();
    if (! readBody (*state))
    {
        restore();
        skipWhitespace();
        reportError ("Expected a value.");
        return nullptr;
    }
    drop();

    if (topLevel && ! isAtEnd())
    {
        reportError ("Unexpected expression at the end of state: " + positionReport());
        return nullptr;
    }
    return state;
}

// The reference and version rules take a token up to a reference separator. Those separators
// do not include parentheses, so a token can run far; the rules look at its first bytes and
// check that the token ends where their syntax ends, instead of scanning it whole.
bool StateTextReader::readReference (std::int64_t& uid)
{
    const auto start = position;
    skipWhitespace();
    auto endsToken = [this] (std::size_t at) { return at >= length || isReferenceSeparator (bytes[at]); };

    if (length - position >= 3 && std::memcmp (bytes + position, "nil", 3) == 0 && endsToken (position + 3))
    {
        position += 3;
        skipWhitespace();
        uid = 0;
        return true;
    }
    if (position < length && bytes[position] == '@')
    {
        std::uint64_t value = 0;
        auto at = position + 1;
        while (at < length && isLowerHex (bytes[at]))
            value = (value << 4) | static_cast<std::uint64_t> (hexValue (bytes[at++]));
        if (at > position + 1 && endsToken (at))
        {
            position = at;
            skipWhitespace();
            uid = static_cast<std::int64_t> (value);
            return true;
        }
    }
    position = start;
    return false;
}

bool StateTextReader::readHeaderUid (std::int64_t& uid)
{
    return readReference (uid);
}

bool StateTextReader::readHeaderVersion (std::int64_t& version)
{
    const auto start = position;
    skipWhitespace();
    if (position < length && bytes[position] == '#')
    {
        // The writer writes a signed version, so a minus sign is accepted as well.
        auto at = position + 1;
        const bool negative = at < length && bytes[at] == '-';
        if (negative)
            ++at;
        const auto digits = at;
        std::int64_t value = 0;
        while (at < length && isDigit (bytes[at]))
        {
            if (value <= (std::numeric_limits<std::int64_t>::max() - 9) / 10)
                value = value * 10 + (bytes[at] - '0');
            else
                value = std::numeric_limits<std::int64_t>::max();
            ++at;
        }
        if ((! negative || at > digits) && (at >= length || isReferenceSeparator (bytes[at])))
        {
            position = at;
            skipWhitespace();
            version = negative ? -value : value;
            return true;
        }
    }
    position = start;
    return false;
}

//==============================================================================
namespace
{
bool parseIntegerToken (const char* s, std::size_t n, std::int64_t& result)
{
    std::size_t i = 0;
    const bool negative = n > 0 && s[0] == '-';
    if (negative)
        i = 1;
    for (std::size_t j = i; j < n; ++j)
        if (! isDigit (s[j]))
            return false;

    // Accumulate negatively so that the smallest value fits; clamp beyond the range.
    std::int64_t value = 0;
    constexpr auto lowest = std::numeric_limits<std::int64_t>::min();
    bool clamped = false;
    for (; i < n; ++i)
    {
        const int digit = s[i] - '0';
        if (value < (lowest + digit) / 10)
        {
            clamped = true;
            break;
        }
        value = value * 10 - digit;
    }
    if (negative)
        result = clamped ? lowest : value;
    else
        result = (clamped || value == lowest) ? std::numeric_limits<std::int64_t>::max() : -value;
    return true;
}

bool parseRealToken (const char* s, std::size_t n, double& result)
{
    auto is = [s, n] (const char* k) { return std::strlen (k) == n && std::memcmp (s, k, n) == 0; };
    if (is ("+oo"))
    {
        result = std::numeric_limits<double>::max();
        return true;
    }
    if (is ("-oo"))
    {
        result = -std::numeric_limits<double>::max();
        return true;
    }
    if (is ("NaN"))
    {
        result = std::numeric_limits<double>::quiet_NaN();
        return true;
    }

    int points = 0, exponents = 0, minus = 0, plus = 0;
    for (std::size_t i = 0; i < n; ++i)
    {
        switch (s[i])
        {
            case '.': ++points; break;
            case 'e': ++exponents; break;
            case '-': ++minus; break;
            case '+': ++plus; break;
            default:
                if (! isDigit (s[i]))
                    return false;
        }
    }
    if (points != 1 || exponents > 1 || minus > 2 || plus > 2)
        return false;
    result = detail::parseReal (s, n);
    return true;
}
} // namespace

bool StateTextReader::readInteger (std::int64_t& value)
{
    save();
    Token t;
    if (readToken (true, t) && parseIntegerToken (t.start, t.length, value))
    {
        drop();
        return true;
    }
    restore();
    return false;
}

bool StateTextReader::readReal (double& value)
{
    save();
    Token t;
    if (readToken (true, t) && parseRealToken (t.start, t.length, value))
    {
        drop();
        return true;
    }
    restore();
    return false;
}

bool StateTextReader::readQuotedString (juce::String& value)
{
    skipWhitespace();
    if (position >= length || bytes[position] != '"')
        return false;

    const auto start = position + 1;
    auto end = start;
    while (end < length && bytes[end] != '"')
        end += bytes[end] == '\\' ? 2 : 1;
    if (end >= length)
        return false;

    // Two passes: "\\" becomes "\", then "\"" becomes '"'.
    std::string content;
    content.reserve (end - start);
    for (auto i = start; i < end; ++i)
    {
        content += bytes[i];
        if (bytes[i] == '\\' && i + 1 < end && bytes[i + 1] == '\\')
            ++i;
    }
    std::size_t out = 0;
    for (std::size_t i = 0; i < content.size(); ++i)
    {
        if (content[i] == '\\' && i + 1 < content.size() && content[i + 1] == '"')
            ++i;
        content[out++] = content[i];
    }
    content.resize (out);

    value = juce::String::fromUTF8 (content.data(), static_cast<int> (content.size()));
    position = end + 1;
    skipWhitespace();
    return true;
}

bool StateTextReader::readBuffer (State& state)
{
    std::int64_t offset = 0, size = 0;
    if (! matchCharacter ('[') || ! readInteger (offset) || ! readInteger (size) || offset < 0 || size < 0 || ! matchCharacter (']'))
        return false;

    state.setBuffer (BufferData());
    if (size > 0 && (companion != nullptr || companionName.isNotEmpty()))
    {
        const auto reference = "Buffer [" + juce::String (offset) + " " + juce::String (size) + "]";
        if (companion == nullptr)
        {
            reportError (reference + " needs the companion file " + companionName + ", which is missing");
            return false;
        }

        const auto total = companion->getTotalLength();
        bool read = false;
        // Sizes come from the text: check them against the companion before allocating.
        if (total >= 0 && offset <= total && size <= total - offset && size <= std::numeric_limits<int>::max() && companion->setPosition (offset))
        {
            BufferData block;
            block.allocate (static_cast<std::uint64_t> (size));
            read = companion->read (block.getData(), static_cast<int> (size)) == static_cast<int> (size);
            if (read)
                state.setBuffer (std::move (block));
        }
        if (! read && companionName.isNotEmpty())
        {
            reportError (reference + " lies outside the companion file " + companionName + " (" + juce::String (std::max<juce::int64> (total, 0)) + " bytes)");
            return false;
        }
    }
    skipWhitespace();
    return true;
}

bool StateTextReader::readEntries (State& state)
{
    for (;;)
    {
        if (peek ('}'))
            return true;

        juce::String name;
        save();
        Token t;
        if (readToken (true, t) && t.length > 0 && (isLetter (t.start[0]) || isDigit (t.start[0]) || t.start[0] == '_') && std::all_of (t.start + 1, t.start + t.length, [] (char c) { return isLetter (c) || isDigit (c); }) && matchLiteral ("="))
        {
            name = makeName (t.start, t.length);
            drop();
        }
        else
        {
            restore();
        }

        auto entry = readValueAtDepth (false);
        if (entry == nullptr)
            return false;
        state.addVariable (name, std::move (entry));

        if (! matchCharacter (','))
            return true;
        skipWhitespace();
    }
}

bool StateTextReader::readIdentifier (juce::String& name)
{
    save();
    Token t;
    if (readToken (true, t) && t.length > 0 && isLetter (t.start[0]) && ! t.is ("nil") && ! t.is ("void") && ! t.is ("True") && ! t.is ("False"))
    {
        name = makeName (t.start, t.length);
        drop();
        return true;
    }
    restore();
    return false;
}

ClassExpression* StateTextReader::readClassExpression()
{
    return readClassExpressionRule();
}

ClassExpression* StateTextReader::readClassExpressionRule()
{
    juce::String name;
    if (! readIdentifier (name))
        return nullptr;

    auto& registry = ClassRegistry::getInstance();
    ClassExpression* expression = nullptr;

    save();
    auto parameters = std::make_shared<State>();
    if (depth < maxDepth && matchCharacter ('('))
    {
        ++depth;
        const bool read = readEntries (*parameters) && matchCharacter (')') && parameters->getNumVariables() > 0;
        --depth;
        if (read)
        {
            auto parameter = parameters->getNumVariables() == 1 ? parameters->getVariable (0) : parameters;
            expression = registry.internTemplate (name, std::move (parameter));
        }
    }
    if (expression != nullptr)
        drop();
    else
    {
        restore();
        expression = registry.internClassName (name);
    }

    for (;;)
    {
        save();
        juce::String parameterName;
        if (matchCharacter (':') && readIdentifier (parameterName))
        {
            drop();
            expression = registry.internParameter (expression, parameterName);
        }
        else
        {
            restore();
            break;
        }
    }
    return expression;
}

//==============================================================================
bool StateTextReader::readBody (State& state)
{
    skipWhitespace();
    if (position >= length)
    {
        // The empty token at the very end of the text is a valid integer.
        state.setInteger (0);
        return true;
    }

    const char first = bytes[position];
    const char second = position + 1 < length ? bytes[position + 1] : 0;

    if (first == '"')
    {
        juce::String s;
        if (! readQuotedString (s))
            return false;
        state.setString (s);
        return true;
    }
    if (first == '-' && second == '>')
    {
        std::int64_t target = 0;
        if (! matchLiteral ("->") || ! readReference (target))
            return false;
        state.setWeakPointer (target);
        return true;
    }
    if (first == '=' && second == '>')
    {
        matchLiteral ("=>");
        auto pointee = readValueAtDepth (false);
        if (pointee == nullptr)
            return false;
        state.setOwnedPointer (std::move (pointee));
        return true;
    }
    if (first == '[')
        return readBuffer (state);
    if (first == '{')
    {
        matchLiteral ("{");
        if (! readEntries (state))
            return false;
        return matchLiteral ("}");
    }

    save();
    Token t;
    if (readToken (true, t))
    {
        std::int64_t integer = 0;
        double real = 0.0;
        if (t.is ("void"))
            state.setVoid();
        else if (t.is ("True") || t.is ("False"))
            state.setBoolean (t.is ("True"));
        else if (parseIntegerToken (t.start, t.length, integer))
            state.setInteger (integer);
        else if (parseRealToken (t.start, t.length, real))
            state.setReal (real);
        else if (t.length >= 2 && t.start[0] == '0' && t.start[1] == 'x' && std::all_of (t.start + 2, t.start + t.length, isLowerHex))
            state.setVoid(); // native pointers do not survive the text form
        else
            t.length = 0;

        if (t.length > 0)
        {
            drop();
            return true;
        }
    }
    restore();

    if (auto* expression = readClassExpressionRule())
    {
        state.setClassExpressionValue (expression);
        return true;
    }
    return false;
}

//==============================================================================
std::shared_ptr<State> State::parse (ExecutionContext& context, const juce::String& text, const juce::String& label)
{
    StateTextReader reader (text, label, context);
    auto result = reader.readValue (true);
    if (result == nullptr)
        context.error ("Could not parse value " + text.quoted());
    return result;
}

} // namespace qel
