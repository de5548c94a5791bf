// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/File/ToolkitParserInput.h"

#include "Libraries/Framework/Value/MemorySize.h"

#include <algorithm>
#include <cstring>

namespace vimor
{
namespace
{
using TextPointer = juce::String::CharPointerType;

bool isXmlCharacter (std::int64_t c)
{
    return c == 0x9 || c == 0xa || c == 0xd || (c >= 0x20 && c <= 0xd7ff) || (c >= 0xe000 && c <= 0xfffd) || (c >= 0x10000 && c <= 0x10ffff);
}

bool isNameStart (juce::juce_wchar c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || c >= 0x80;
}

bool isNameCharacter (juce::juce_wchar c)
{
    return isNameStart (c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

/** Whether the '&' at p begins a well-formed reference; p moves past what was read. The digit
    counts are the parser's own limits (it reads past the text when a reference is cut). */
bool readReference (TextPointer& p)
{
    ++p;
    if (*p != '#')
    {
        if (! isNameStart (*p))
            return false;
        while (isNameCharacter (*p))
            ++p;
        if (*p != ';')
            return false;
        ++p;
        return true;
    }
    ++p;
    const bool hexadecimal = *p == 'x' || *p == 'X';
    if (hexadecimal)
        ++p;
    std::int64_t value = 0;
    int digits = 0;
    for (;; ++p, ++digits)
    {
        const int digit = hexadecimal ? juce::CharacterFunctions::getHexDigitValue (*p) : (*p >= '0' && *p <= '9' ? (int) (*p - '0') : -1);
        if (digit < 0)
            break;
        if (digits == (hexadecimal ? 8 : 12))
            return false;
        value = value * (hexadecimal ? 16 : 10) + digit;
    }
    if (digits == 0 || *p != ';')
        return false;
    ++p;
    return isXmlCharacter (value);
}

bool startsWith (TextPointer p, const char* prefix)
{
    return juce::CharacterFunctions::compareUpTo (p, juce::CharPointer_ASCII (prefix), (int) std::strlen (prefix)) == 0;
}

/** Moves p past opening and then past the next closing marker, or to the end of the text
    without one. */
void skipPast (TextPointer& p, const char* opening, const char* closing)
{
    p += (int) std::strlen (opening);
    const auto at = p.indexOf (juce::CharPointer_ASCII (closing));
    p = at < 0 ? p.findTerminatingNull() : p + at + (int) std::strlen (closing);
}
} // namespace

juce::String ToolkitParserInput::formatCount (std::int64_t count)
{
    return qel::groupDigitsByThousands (juce::String (count)).replaceCharacter (' ', ',');
}

juce::String ToolkitParserInput::nestingMessage (const juce::String& what, int maximumDepth, std::int64_t depth)
{
    return what + " nested deeper than " + formatCount (maximumDepth) + " levels (" + formatCount (depth) + ")";
}

ToolkitParserInput::Verdict ToolkitParserInput::checkXml (const juce::String& text, int maximumDepth)
{
    const Verdict illegalReference { "illegal escape sequence" };
    // The walk follows the parser: comments and processing instructions are skipped wherever
    // they start, inside tags too; a closing tag ends at its first '>' whatever it holds.
    std::int64_t depth = 0, deepest = 0, declared = 0;
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        if (*p == '&')
        {
            if (! readReference (p))
                return illegalReference;
            continue;
        }
        if (*p != '<')
        {
            ++p;
            continue;
        }
        if (startsWith (p, "<!--"))
        {
            skipPast (p, "<!--", "-->");
            continue;
        }
        if (startsWith (p, "<![CDATA["))
        {
            skipPast (p, "<![CDATA[", "]]>");
            continue;
        }
        if (startsWith (p, "<?"))
        {
            skipPast (p, "<?", "?>");
            continue;
        }
        if (startsWith (p, "<!DOCTYPE"))
        {
            // Its end is found as the parser finds it: by counting angle brackets. The elements
            // its entities hold may each be substituted inside the deepest element.
            p += 9;
            for (int open = 1; ! p.isEmpty() && open > 0;)
            {
                if (*p == '&')
                    return readReference (p) ? Verdict { "entities referring to other entities are not supported" } : illegalReference;
                if (*p == '<')
                {
                    ++open;
                    if (isNameStart (p[1]))
                        ++declared;
                }
                else if (*p == '>')
                {
                    --open;
                }
                ++p;
            }
            continue;
        }
        if (p[1] == '/')
        {
            depth = std::max ((std::int64_t) 0, depth - 1);
            skipPast (p, "", ">");
            continue;
        }
        // A start tag opens a level unless it closes itself. References in it, quoted or not, are
        // checked as in character data: the parser reads what follows a tag it cannot read as
        // character data.
        ++p;
        juce::juce_wchar previous = 0;
        while (! p.isEmpty() && *p != '>')
        {
            if (startsWith (p, "<!--") || startsWith (p, "<?"))
            {
                const bool comment = p[1] == '!';
                skipPast (p, comment ? "<!--" : "<?", comment ? "-->" : "?>");
                previous = 0;
                continue;
            }
            if (*p == '"' || *p == '\'')
            {
                const auto quote = *p++;
                while (! p.isEmpty() && *p != quote)
                {
                    if (*p != '&')
                        ++p;
                    else if (! readReference (p))
                        return illegalReference;
                }
                if (! p.isEmpty())
                    ++p;
                previous = quote;
                continue;
            }
            if (*p == '&')
            {
                if (! readReference (p))
                    return illegalReference;
                previous = ';';
                continue;
            }
            previous = *p++;
        }
        if (previous != '/')
            deepest = std::max (deepest, ++depth);
        if (! p.isEmpty())
            ++p;
    }
    if (deepest + declared > maximumDepth)
        return { nestingMessage ("elements", maximumDepth, deepest + declared), true };
    return {};
}

ToolkitParserInput::Verdict ToolkitParserInput::checkJson (const juce::String& text, int maximumDepth)
{
    std::int64_t depth = 0, deepest = 0;
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();
        if (c == '"' || c == '\'')
        {
            // A string runs to its own quote; a backslash takes the next character with it.
            while (! p.isEmpty())
            {
                const auto d = p.getAndAdvance();
                if (d == c)
                    break;
                if (d == '\\' && ! p.isEmpty())
                    ++p;
            }
        }
        else if (c == '[' || c == '{')
        {
            deepest = std::max (deepest, ++depth);
        }
        else if (c == ']' || c == '}')
        {
            depth = std::max ((std::int64_t) 0, depth - 1);
        }
    }
    if (deepest > maximumDepth)
        return { nestingMessage ("values", maximumDepth, deepest), true };
    return {};
}

} // namespace vimor
