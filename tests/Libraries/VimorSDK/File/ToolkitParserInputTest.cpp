// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The checks run on outside text before the toolkit's recursive XML and JSON parsers read it: what
// they refuse, what they let through, and that refused texts are the ones the parsers cannot take.
#include "Libraries/VimorSDK/File/ToolkitParserInput.h"

#include <gtest/gtest.h>

#include <string>

namespace toolkitParserInputTest
{
using vimor::ToolkitParserInput;

juce::String repeated (const char* piece, int count)
{
    return juce::String::repeatedString (piece, count);
}

TEST (ToolkitParserInput, XmlReferencesMustBeWellFormedWhereTheParserReadsThem)
{
    struct Case
    {
        juce::String text;
        const char* reason; // empty: the text may be parsed
    };
    const Case cases[] = {
        { "<a>&amp;&lt;&gt;&quot;&apos;&#65;&#x41;&#X10FFFF;&name-1.x;</a>", "" },
        { "<a b='&amp;' c=\"&#x41;\">x</a>", "" },
        // The parser skips these, so a stray '&' inside them is harmless.
        { "<a><!-- a & b --><![CDATA[ if (a && b) ]]><?pi a & b?></a>", "" },
        { "<a <!-- & --> b='1'/>", "" },
        // The toolkit read past its buffer on this one.
        { "<a>&<b>&#x41;", "illegal escape sequence" },
        { "<svg>&<b>&#x41;", "illegal escape sequence" },
        { "<a>a & b</a>", "illegal escape sequence" },
        { "<a>&amp</a>", "illegal escape sequence" },
        { "<a>&#x41</a>", "illegal escape sequence" },
        { "<a>&#x;</a>", "illegal escape sequence" },
        { "<a>&#;</a>", "illegal escape sequence" },
        { "<a>&#1a;</a>", "illegal escape sequence" },
        { "<a>&#x000000041;</a>", "illegal escape sequence" }, // more digits than the parser takes
        { "<a>&#0;</a>", "illegal escape sequence" },          // not a character of XML
        { "<a>&#x110000;</a>", "illegal escape sequence" },
        { "<a>&#X", "illegal escape sequence" },
        { "<a b='&<b>'/>", "illegal escape sequence" },
        // A tag the parser cannot read is read again as character data.
        { "<look><size>1</size>\n <&#xd", "illegal escape sequence" },
        { "<a><b c &#x", "illegal escape sequence" },
        { "<a><b &amp; c='1'/></a>", "" },
        // A comment opening inside a quoted value is no comment.
        { "<a b='<!--'>&<b>&#x41; --></a>", "illegal escape sequence" },
        // Entities of the declaration are substituted from the wrong positions by the parser.
        { "<!DOCTYPE a [ <!ENTITY e \"<g>&#x4\"> ]><a>&e;</a>", "illegal escape sequence" },
        { "<!DOCTYPE a [ <!ENTITY e \"&amp;\"> ]><a>&e;</a>", "entities referring to other entities are not supported" },
        { "<!DOCTYPE a [ <!ENTITY e \"<b/>\"> ]><a>&e;</a>", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (ToolkitParserInput::checkXml (c.text, 512).reason, c.reason) << c.text;
}

TEST (ToolkitParserInput, XmlNestingIsCountedAsTheParserRecurses)
{
    struct Case
    {
        juce::String text;
        int depth; // the levels of elements open at the deepest point
    };
    const Case cases[] = {
        { "<a><b/></a>", 1 }, // an element that closes itself opens no level
        { "<a><b/><b></b><b x='/'></b></a>", 2 },
        { "<a><b title='a>b' id=\"c/\"><c/></b></a>", 2 },
        { "<a></a><a><a></a></a>", 2 },
        { "<a>" + repeated ("<b>", 9), 10 },                            // unclosed elements nest
        { "<a><!-- <b><b><b> --><![CDATA[<b><b>]]><?x <b>?></a>", 1 },  // skipped as the parser skips them
        { "<!DOCTYPE a [ <!ENTITY e \"<b><b>\"> ]><a>&e;</a>", 1 + 2 }, // each entity may land in the deepest element
    };
    for (const auto& c : cases)
    {
        EXPECT_TRUE (ToolkitParserInput::checkXml (c.text, c.depth).isSafe()) << c.text;
        const auto refused = ToolkitParserInput::checkXml (c.text, c.depth - 1);
        EXPECT_TRUE (refused.tooDeep) << c.text;
        EXPECT_EQ (refused.reason, "elements nested deeper than " + juce::String (c.depth - 1) + " levels (" + juce::String (c.depth) + ")")
            << c.text;
    }
    // 33,000 unclosed elements: 99 KB that overflowed the stack of the thread reading them.
    EXPECT_EQ (ToolkitParserInput::checkXml (repeated ("<a>", 33000), 512).reason, "elements nested deeper than 512 levels (33,000)");
}

TEST (ToolkitParserInput, JsonNestingIgnoresBracketsInsideStrings)
{
    struct Case
    {
        juce::String text;
        int depth;
    };
    const Case cases[] = {
        { "1", 0 },
        { "{ \"INPUTS\": [ { \"DEFAULT\": [ 0, 1 ] } ] }", 4 },
        { "[ \"[[[[\", '{{{{', \"\\\"[[[\", '\\'{{' ]", 1 },
        { "[ [ ] ] ] ] [ [ [ ]", 3 }, // stray closers never lower the count below zero
        { "{ \"a\": \"]]]]]]\" } [ [ [ ]", 3 },
        { "[ \"unclosed [[[[", 1 },
    };
    for (const auto& c : cases)
    {
        EXPECT_TRUE (ToolkitParserInput::checkJson (c.text, c.depth).isSafe()) << c.text;
        if (c.depth == 0)
            continue;
        EXPECT_EQ (ToolkitParserInput::checkJson (c.text, c.depth - 1).reason,
                   "values nested deeper than " + juce::String (c.depth - 1) + " levels (" + juce::String (c.depth) + ")")
            << c.text;
    }
    // The ISF header that overflowed the stack: 45,000 '[' then 45,000 ']'.
    const auto found = ToolkitParserInput::checkJson (repeated ("[", 45000) + repeated ("]", 45000), 64);
    EXPECT_TRUE (found.tooDeep);
    EXPECT_EQ (found.reason, "values nested deeper than 64 levels (45,000)");
}

TEST (ToolkitParserInput, TextsLetThroughParseWithTheToolkit)
{
    // What passes must still be readable by the parsers (the checks refuse no ordinary document).
    const char* const xml[] = {
        "<?xml version=\"1.0\"?>\n<look>\n <LUT>\n  <size>\"2\"</size>\n  <data>3F800000</data>\n </LUT>\n</look>\n",
        "<svg xmlns='http://www.w3.org/2000/svg'><!-- Tom & Jerry --><style><![CDATA[a>b{}]]></style><g id='&amp;'/></svg>",
    };
    for (const auto* text : xml)
    {
        EXPECT_TRUE (ToolkitParserInput::checkXml (text, 512).isSafe()) << text;
        juce::XmlDocument document (text);
        EXPECT_NE (document.getDocumentElement(), nullptr) << text << ": " << document.getLastParseError();
    }
    const juce::String json ("{ \"DESCRIPTION\": \"a ] b\", \"INPUTS\": [ { \"NAME\": \"x\", \"DEFAULT\": [ 0, 1 ] } ] }");
    EXPECT_TRUE (ToolkitParserInput::checkJson (json, 64).isSafe());
    juce::var parsed;
    EXPECT_TRUE (juce::JSON::parse (json, parsed).wasOk());
}

} // namespace toolkitParserInputTest
