// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Object/ClassExpression.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/State/Implementation/StateNodePool.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/State/StateTextReader.h"
#include "Libraries/Framework/State/StateTextWriter.h"
#include "Support/GoldenFile.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace stateTextTest
{
using qel::State;
using Type = qel::State::Type;

// Children are handed to addVariable and setOwnedPointer as shared pointers, so this wraps a
// temporary State for them. The argument is taken by value and moved: a temporary costs no copy,
// and a named State passed in stays unchanged.
std::shared_ptr<State> make (State s) { return std::make_shared<State> (std::move (s)); }

// Outcome of one parse. A null state means the text was refused, and errors then holds the
// messages; tests append errors to their assertions so that a failure explains itself.
struct Parsed
{
    std::shared_ptr<State> state;
    juce::String errors;
};

// Reads a whole text as one value. Anything but whitespace after the value makes the result null,
// which is why round trips are done one State at a time.
Parsed parse (const juce::String& text)
{
    Parsed result;
    // The context is given the address of result.errors and writes into it, so result has to be
    // declared before it and outlive it.
    qel::ToStringExecutionContext context (&result.errors);
    // The name "test" is the stream name that the error tests expect back, as in "Stream: test";
    // changing it here breaks their literal texts.
    result.state = State::parse (context, text, "test");
    return result;
}

// Interning returns the same object for the same name, so the tests can compare class expressions
// by pointer. It goes through the registry singleton, so names stay known to later tests in the
// process.
qel::ClassExpression* named (const char* name) { return qel::ClassRegistry::getInstance().internClassName (name); }

// Writes the State, reads the text back and compares by value, not by identity. It fails for
// States whose text reads as something else: an empty variables list, for instance, is written as
// "void" and comes back as the void type. The edge number test sends NaN through here, so State's
// equality has to hold between two NaNs.
void expectRoundTrip (const State& state)
{
    const auto text = qel::toText (state);
    auto back = parse (text);
    // A failing ASSERT in a helper leaves only the helper, which here avoids dereferencing null;
    // the calling test carries on with its next step.
    ASSERT_NE (back.state, nullptr) << text << back.errors;
    EXPECT_EQ (*back.state, state) << text;
}

//==============================================================================
TEST (StateTextReader, ReadsHeaderAndEntries)
{
    // The header comes before the value: a quote introduces the class, @ the uid in hexadecimal, #
    // the version. So @1f is 31.
    auto p = parse ("'Compo @1f #2 {a = 1, b = True}");
    ASSERT_NE (p.state, nullptr) << p.errors;
    EXPECT_EQ (p.state->getClassExpression(), named ("Compo"));
    EXPECT_EQ (p.state->getUid(), 0x1f);
    EXPECT_EQ (p.state->getVersion(), 2);
    // The text has no part for the number of changes, and -1 is what a State read without one
    // reports.
    EXPECT_EQ (p.state->getNumChanges(), -1);
    ASSERT_EQ (p.state->getNumVariables(), 2);
    EXPECT_EQ (p.state->findVariable ("a")->getInteger(), 1);
    EXPECT_TRUE (p.state->findVariable ("b")->getBoolean());
}

// The form of the text alone decides the type. A decimal point makes a number real, so "1" is an
// integer and "1." a real; a bare word such as Tool is a class expression, while True and void are
// words with a meaning of their own.
TEST (StateTextReader, ReadsScalarForms)
{
    struct Case
    {
        const char* text;
        Type type;
    };
    // Some rows are easy to break: empty text is an integer and not an error, "{}" is void and not
    // an empty list, "0x1f2e" is read but gives void, and a comma may follow the last entry of a
    // list.
    const Case cases[] = {
        { "void", Type::voidType },
        { "{}", Type::voidType },
        { "0x1f2e", Type::voidType },
        { "True", Type::booleanType },
        { "1", Type::integerType },
        { "-12", Type::integerType },
        { "", Type::integerType },
        { "1.", Type::realType },
        { "1.0", Type::realType },
        { "1.5e-3", Type::realType },
        { "+oo", Type::realType },
        { "-oo", Type::realType },
        { "\"x\"", Type::stringType },
        { "-> nil", Type::weakPointerType },
        { "-> @ff", Type::weakPointerType },
        { "=> 3", Type::ownedPointerType },
        { "[0 0]", Type::bufferType },
        { "{1, 2,}", Type::variablesType },
        { "OwnedVector(Tool)", Type::classExpressionType },
        { "Tool", Type::classExpressionType },
    };
    for (const auto& c : cases)
    {
        auto p = parse (c.text);
        ASSERT_NE (p.state, nullptr) << c.text << p.errors;
        EXPECT_EQ (p.state->getType(), c.type) << c.text;
    }

    // Out-of-range input is clamped, not refused. "+oo" stands for the largest finite double
    // rather than infinity, and integers of twenty digits stop at the nearest end of the 64-bit
    // range.
    EXPECT_EQ (parse ("").state->getInteger(), 0);
    EXPECT_EQ (parse ("+oo").state->getReal(), std::numeric_limits<double>::max());
    EXPECT_EQ (parse ("-oo").state->getReal(), -std::numeric_limits<double>::max());
    EXPECT_EQ (parse ("99999999999999999999").state->getInteger(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ (parse ("-99999999999999999999").state->getInteger(), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ (parse ("{1, 2,}").state->getNumVariables(), 2);
}

// These are near misses of accepted forms: an exponent without a decimal point, a capital E,
// capital hex digits in a uid, the word nil outside a weak pointer, empty template parentheses, an
// underscore inside a name and a string that is never closed.
TEST (StateTextReader, RejectsTextsThatAreNoValue)
{
    for (auto* text : { "1e5", "1.0E5", "-> @A1", "{a = nil}", "Name()", "{a_b = 1}", "\"open" })
    {
        auto p = parse (text);
        EXPECT_EQ (p.state, nullptr) << text;
        // The message about the position comes first; this closing line, with the refused text in
        // quotes, follows it for each of these texts.
        EXPECT_TRUE (p.errors.contains ("Could not parse value " + juce::String (text).quoted())) << p.errors;
    }
}

// Braces around template parameters are optional, and both spellings have to end in one interned
// object. Comparing pointers shows that; comparing by value would not.
TEST (StateTextReader, TemplateParametersInternTheSameExpression)
{
    auto a = parse ("Map({key=String,value=State})");
    auto b = parse ("Map(key=String,value=State)");
    ASSERT_NE (a.state, nullptr);
    ASSERT_NE (b.state, nullptr);
    EXPECT_EQ (a.state->getClassExpressionValue(), b.state->getClassExpressionValue());

    // A colon after a class name gives a parameter of that class: the owner is the interned Layer
    // itself and the name is the word after the colon. Spaces around the colon are allowed.
    auto c = parse ("Layer : parent");
    ASSERT_NE (c.state, nullptr);
    auto* e = c.state->getClassExpressionValue();
    EXPECT_EQ (e->getForm(), qel::ClassExpression::classParameter);
    EXPECT_EQ (e->getOwner(), named ("Layer"));
    EXPECT_EQ (e->getName(), "parent");
}

TEST (StateTextReader, ErrorReportsLineColumnAndMarkedLine)
{
    // Columns start at 1. In "{a = ?}" the question mark is the sixth character, and the marker is
    // inserted into the quoted line directly before it.
    auto p = parse ("{a = ?}");
    EXPECT_EQ (p.state, nullptr);
    EXPECT_EQ (p.errors,
               "Error: Stream: test\nLine: 1\nColumn: 6\nEntire line in question: {a = [*Here*] ?}\n => Expected a value.\n"
               "Error: Could not parse value \"{a = ?}\"\n");

    // Lines start at 1 too, and the column starts again on each line: in "  b = }" the brace is
    // the seventh character. The quoted line keeps its indentation.
    auto second = parse ("{\n  a = 1,\n  b = }");
    EXPECT_TRUE (second.errors.startsWith ("Error: Stream: test\nLine: 3\nColumn: 7\nEntire line in question:   b = [*Here*] }\n => Expected a value.")) << second.errors;

    // Columns count characters, and a line ended by CR LF is quoted without its CR.
    auto wide = parse (juce::String::fromUTF8 ("{\r\n  a = \"\xc3\xa9\xc3\xa9\", b = ?\r\n}"));
    // Each é takes two bytes, so the question mark is at column 17 in characters but would be at
    // 19 in bytes. The expected text goes from the question mark straight to the line feed, which
    // would fail if the carriage return were kept.
    EXPECT_TRUE (wide.errors.startsWith (juce::String::fromUTF8 ("Error: Stream: test\nLine: 2\nColumn: 17\nEntire line in question:   a = \"\xc3\xa9\xc3\xa9\", b = [*Here*] ?\n"))) << wide.errors;
}

TEST (StateTextReader, ErrorsQuoteBytesThatAreNotTextEscaped)
{
    // An escape byte and 0xFF, which cannot occur in UTF-8, follow the equals sign. Both the
    // quoted line and the closing message have to show them as \x1B and \xFF, so that errors can
    // be printed to a terminal or a log. The final 0 ends the C string.
    const char garbage[] = { '{', 'a', ' ', '=', ' ', (char) 0x1b, '[', '2', 'J', (char) 0xff, 0 };
    auto p = parse (juce::String::fromUTF8 (garbage));
    EXPECT_TRUE (p.errors.contains ("Entire line in question: {a = [*Here*] \\x1B[2J\\xFF\n")) << p.errors;
    EXPECT_TRUE (p.errors.contains ("Could not parse value \"{a = \\x1B[2J\\xFF\"")) << p.errors;
}

// The summary puts the position in front, makes the message's first letter small and drops the
// final full stop. It has to cope with both layouts of the reader's errors: message after the
// position, as for a missing value, and message before it, as for text after the value.
TEST (StateTextReader, ErrorSummariesGiveLineColumnAndMessageInOneLine)
{
    struct Case
    {
        juce::String text;
        const char* summary;
    };
    // An unclosed string is reported at its opening quote, hence column 1 in the last row, and as
    // a missing value rather than as a string without an end.
    const Case cases[] = {
        { "{\n  a = 1,\n  b = }", "line 3, column 7: expected a value" },
        { "{a = 1} x", "line 1, column 9: unexpected expression at the end of state" },
        { "\"open", "line 1, column 1: expected a value" },
    };
    for (const auto& c : cases)
    {
        auto p = parse (c.text);
        // parse returns two errors in a row. Cutting after the first "Error: " and before the last
        // "\nError: " leaves the reader's own message, without the closing line that quotes the
        // text.
        const auto first = p.errors.fromFirstOccurrenceOf ("Error: ", false, false).upToLastOccurrenceOf ("\nError: ", false, false);
        EXPECT_EQ (qel::StateTextReader::summarizeError (first), c.summary) << p.errors;
    }
    // A message without a position is cut to its first line. "Invalid" gets a small letter, but a
    // first word with further capitals, such as GL or TimelineCue, is kept as it is, because
    // lowering its first letter would spoil an abbreviation or a class name.
    EXPECT_EQ (qel::StateTextReader::summarizeError ("Invalid timeline length -5 in Timeline.\nmore"), "invalid timeline length -5 in Timeline");
    EXPECT_EQ (qel::StateTextReader::summarizeError ("GL context lost"), "GL context lost");
    EXPECT_EQ (qel::StateTextReader::summarizeError ("TimelineCue does not inherit from LayerGenerator"), "TimelineCue does not inherit from LayerGenerator");
}

TEST (StateTextReader, TextAfterTheValueIsAnError)
{
    // The list is complete before the x, yet the result is null: a value followed by more text is
    // not returned in part. The x is the ninth character, and here the message stands before the
    // stream name instead of after the line.
    auto p = parse ("{a = 1} x");
    EXPECT_EQ (p.state, nullptr);
    EXPECT_TRUE (p.errors.contains (" => Unexpected expression at the end of state: Stream: test\nLine: 1\nColumn: 9\n")) << p.errors;
}

TEST (StateTextReader, StringsDecodeBackslashesAndQuotes)
{
    // Escapes are taken in pairs from the left. The last group, \\\", is therefore a backslash
    // followed by a quote and does not end the string. The two leading spaces belong to the string
    // and must survive.
    auto p = parse (R"("  a\\b\"c\\\"d")");
    ASSERT_NE (p.state, nullptr);
    EXPECT_EQ (p.state->getString(), R"(  a\b"c\"d)");
}

// Each kind of nesting, owned pointers, lists and template parameters, has to stop at a limit
// instead of following the text down 100000 levels. The limit is 512, and the list entry test
// checks its exact edge.
TEST (StateTextReader, NestingIsCapped)
{
    const auto deep = juce::String::repeatedString ("=> ", 100000) + "1";
    auto p = parse (deep);
    EXPECT_EQ (p.state, nullptr);
    // Only the start of the errors is shown on failure, as the refused text is long.
    EXPECT_TRUE (p.errors.contains ("Values nested deeper than 512 levels.")) << p.errors.substring (0, 300);

    // Neither this text nor the next closes its brackets, so null would be the answer in any case.
    // What they show is that the reader comes back at all.
    juce::String braces = juce::String::repeatedString ("{", 100000);
    EXPECT_EQ (parse (braces).state, nullptr);
    juce::String templates = juce::String::repeatedString ("A(", 100000);
    EXPECT_EQ (parse (templates).state, nullptr);
}

//==============================================================================
TEST (StateTextWriter, ValueTextAbbreviatesBelowDepth)
{
    // The depth counts levels of content. With 1 the outer braces are written and the inner list
    // becomes {...}; with 2 the inner entry is written as well.
    State inner;
    inner.addVariable ("b", make (State (1)));
    State outer;
    outer.addVariable ("a", std::make_shared<State> (inner));

    EXPECT_EQ (qel::toValueText (outer, 1), "{a = {...}}");
    EXPECT_EQ (qel::toValueText (outer, 2), "{a = {b = 1}}");

    State pointer;
    pointer.setOwnedPointer (make (State (2)));
    // An owned pointer uses up a level: at depth 0 the arrow is kept and its target becomes "...",
    // at depth 1 the target 2 is written.
    EXPECT_EQ (qel::toValueText (pointer, 0), "=> ...");
    EXPECT_EQ (qel::toValueText (pointer, 1), "=> 2");
    // A weak pointer is written as the uid it refers to, in the same small hex digits as a header,
    // and a uid of 0 as nil.
    EXPECT_EQ (qel::toValueText (State::weakPointer (0x1f), 1), "-> @1f");
    EXPECT_EQ (qel::toValueText (State::weakPointer (0), 1), "-> nil");
}

// The prefix grows from 0 to 19 letters, so the quote and the backslash each meet every offset
// within an 8 or 16 byte block. A writer that copies in blocks and misses an escape at one offset
// fails here. The é checks that a multibyte character directly after an escape is copied whole.
TEST (StateTextWriter, QuotesAndBackslashesAreEscapedWhereverTheyStand)
{
    for (int offset = 0; offset < 20; ++offset)
    {
        const auto before = juce::String::repeatedString ("a", offset);
        const auto text = before + "\"" + juce::String::repeatedString ("b", 9) + "\\" + juce::String::fromUTF8 ("\xc3\xa9");
        EXPECT_EQ (qel::toText (State (text)), "\"" + before + "\\\"" + juce::String::repeatedString ("b", 9) + "\\\\" + juce::String::fromUTF8 ("\xc3\xa9") + "\"\n") << offset;
        expectRoundTrip (State (text));
    }
}

// A real keeps twelve places when that text reads back as the same value and otherwise turns to an
// exponent: 0.5 gives 0.500000000000, whereas 1e-13 would give only zeros and is written 1.0e-13.
TEST (StateTextWriter, NumberForms)
{
    struct Case
    {
        double value;
        const char* text;
    };
    // The largest double is written +oo, the form that reads back as it, so real infinity needs
    // another text: 1.0e999, which overflows to infinity when read. The rows around 9007 lie near
    // 2^53 / 1e12, about 9007.199, beyond which a value times 1e12 no longer fits the 53 bits of a
    // double.
    const Case cases[] = {
        { 0.5, "0.500000000000" },
        { -2.0, "-2.000000000000" },
        { 1.0, "1.000000000000" },
        { -0.0, "-0.000000000000" },
        { 9006.0, "9006.000000000000" },
        { -9006.0, "-9006.000000000000" },
        { 9007.0, "9007.000000000000" },
        { 1e15, "1000000000000000.000000000000" },
        { std::numeric_limits<double>::max(), "+oo" },
        { -std::numeric_limits<double>::max(), "-oo" },
        { 1e-13, "1.0e-13" },
        { 1.0 / 3.0, "3.333333333333333e-01" },
        { std::numeric_limits<double>::infinity(), "1.0e999" },
        { std::numeric_limits<double>::quiet_NaN(), "NaN" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (qel::realToText (c.value), c.text);

    // Integers at the ends of the 32-bit range are written as plain digits, with nothing to mark
    // their size.
    EXPECT_EQ (qel::toValueText (State (std::int64_t (2147483647)), 1), "2147483647");
    EXPECT_EQ (qel::toValueText (State (std::int64_t (-2147483648ll)), 1), "-2147483648");
}

TEST (StateTextWriter, TwelvePlacesWheneverTheyGiveTheValueBack)
{
    // The fixed form is the one to_chars gives with twelve places, kept when it reads back
    // exactly; otherwise the form is scientific. Ties in the thirteenth place, values near the
    // 53-bit limit of the digits, negative zero and subnormals included.
    std::vector<double> values = { 0.0, -0.0, 5e-324, -5e-324, 1e-12, 5e-13, 4.9999999999999e-13, 0.1, 0.3, 1.0 / 3.0,
                                   4096.0 + std::ldexp (1.0, -13), 8192.0 + std::ldexp (1.0, -13), 8192.0 + 3 * std::ldexp (1.0, -13),
                                   8999.999999999999, 9006.999999999998, 9007.0, 9007.199254740991, 9007.2, -8192.000122070312,
                                   std::ldexp (1.0, -13), 123.456, -0.000001, 1e15, 1e-300 };
    // The fixed seed gives the same values on every run, so a failure can be repeated.
    std::mt19937_64 random (7);
    for (int i = 0; i < 20000; ++i)
    {
        const auto bits = random();
        // Dropping 11 of the 64 bits leaves 53, as many as a double holds, so the product is exact
        // and lies in [0, 1).
        const double unit = static_cast<double> (bits >> 11) * 0x1.0p-53;
        const double scales[] = { 1.0, 10.0, 1000.0, 9000.0, 9010.0, 1e-6 };
        // Bit 0 chooses the sign and the bits above it the scale. The scales 9000 and 9010 let
        // values fall on both sides of 9007.199, where twelve places reach the 53-bit limit.
        values.push_back ((bits & 1 ? -1.0 : 1.0) * unit * scales[(bits >> 1) % 6]);
        // Values with short binary fractions, which often read back from twelve places.
        values.push_back (std::ldexp (std::round (unit * 1e6), -static_cast<int> ((bits >> 4) % 30)) * ((bits & 2) ? -1.0 : 1.0));
    }
    for (const double value : values)
    {
        // The longest fixed form of a double has 309 digits before the point; with a sign, the
        // point and twelve places that makes 323 characters, so 400 are enough.
        char buffer[400];
        const auto result = std::to_chars (buffer, buffer + sizeof (buffer), value, std::chars_format::fixed, 12);
        const std::string fixed (buffer, result.ptr);
        double back = 0.0;
        std::from_chars (fixed.data(), fixed.data() + fixed.size(), back);
        const auto text = qel::realToText (value).toStdString();
        // The bits are compared because == takes -0.0 and 0.0 for equal, and a lost sign would go
        // unnoticed. Example: 0.1 gives "0.100000000000", which reads back exactly, so the fixed
        // form is expected; 1/3 gives "0.333333333333", which does not, so an exponent is. A fixed
        // form longer than 48 characters is not expected either.
        if (fixed.size() <= 48 && std::bit_cast<std::uint64_t> (back) == std::bit_cast<std::uint64_t> (value))
            EXPECT_EQ (text, fixed);
        else
            EXPECT_NE (text.find ('e'), std::string::npos) << text;
    }
}

TEST (StateTextWriter, EdgeNumbersRoundTrip)
{
    // Both zeros, the smallest subnormal and normal numbers, and both the largest finite values
    // and the infinities are included: each pair could collapse into one text or one value if its
    // forms were confused.
    const double reals[] = { 0.0, -0.0, 1e-13, 5e-324, 2.2250738585072014e-308, 1e35, 1e47, 1e300, -1e300,
                             0.1, 1.0 / 3.0, 123456789.123456789, std::numeric_limits<double>::max(),
                             -std::numeric_limits<double>::max(), std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN() };
    for (auto r : reals)
        expectRoundTrip (State (r));

    // The smallest 64-bit integer has a magnitude one above the largest positive one, so a reader
    // that builds the digits as a positive number and negates them afterwards would lose it.
    const std::int64_t integers[] = { 0, 1, -1, 2147483647, -2147483648ll, std::numeric_limits<std::int64_t>::max(),
                                      std::numeric_limits<std::int64_t>::min() };
    for (auto i : integers)
        expectRoundTrip (State (i));
}

// A list is written on one line if it fits there and otherwise with each entry on its own line.
// The choice is made again for each list inside: position stays on one line although the document
// around it is broken by its 150 letter name.
TEST (StateTextWriter, FileLayoutBreaksLongListsAndKeepsShortOnesOnOneLine)
{
    State point;
    point.addVariable ("x", make (State (0.0)));
    point.addVariable ("y", make (State (1.0)));

    State doc;
    doc.setClassExpression (named ("Compo"));
    doc.setUid (0x1f);
    doc.setVersion (3);
    doc.addVariable ("position", std::make_shared<State> (point));
    doc.addVariable ("name", make (State (juce::String::repeatedString ("n", 150))));

    // The spaces before the line breaks, after the header and after each comma, are part of the
    // format. An editor that strips trailing whitespace from this literal would break the test.
    EXPECT_EQ (qel::toText (doc),
               "'Compo @1f #3 \n"
               "{\n"
               "  position = {x = 0.000000000000, y = 1.000000000000}, \n"
               "  name = \"" +
                   juce::String::repeatedString ("n", 150) + "\"\n"
                                                             "}\n");

    EXPECT_EQ (qel::toText (point), "{x = 0.000000000000, y = 1.000000000000}\n");

    // A list without entries is written as the word void, so its type is not kept in the text.
    // That is the reason it is compared as text here and not sent through a round trip.
    State empty;
    empty.setType (Type::variablesType);
    EXPECT_EQ (qel::toText (empty), "void\n");

    // A class without a value still needs a value in the text, and void takes that place.
    State classed;
    classed.setClassExpression (named ("Compo"));
    EXPECT_EQ (qel::toText (classed), "'Compo void\n");
}

TEST (StateTextWriter, ALineHoldsFewerThan140CharactersWhereverItsValuesComeFrom)
{
    // 'Compo {s = "..."} measures 15 characters around the string.
    struct Case
    {
        const char* letter;
        int count;
        bool withEmptyList, withBuffer, oneLine;
    };
    const Case cases[] = {
        { "x", 124, false, false, true },
        { "x", 125, false, false, false },
        { "\xc3\xa9", 124, false, false, true }, // two bytes, one character each
        { "\xc3\xa9", 125, false, false, false },
        { "x", 116, true, false, true }, // an empty list is measured as 2, as before
        { "x", 117, true, false, false },
        { "x", 113, false, true, true },
        { "x", 114, false, true, false },
    };
    for (const auto& c : cases)
    {
        const auto text = juce::String::repeatedString (juce::String::fromUTF8 (c.letter), c.count);
        State doc;
        doc.setClassExpression (named ("Compo"));
        juce::String first;
        if (c.withEmptyList)
        {
            auto empty = std::make_shared<State>();
            empty->setType (Type::variablesType);
            doc.addVariable ("e", empty);
            first = "e = void, ";
        }
        if (c.withBuffer)
        {
            auto bytes = std::make_shared<State>();
            // The four bytes go to the companion stream, and the text gets only their offset and
            // size, [0 4].
            bytes->setBuffer (4, "abcd", true);
            doc.addVariable ("b", bytes);
            first = "b = [0 4], ";
        }
        doc.addVariable ("s", make (State (text)));

        juce::MemoryOutputStream out, companion;
        ASSERT_TRUE (qel::writeText (doc, out, companion));
        // In the broken form each entry has its own indentation. The prefix already ends in a
        // comma and a space; it is trimmed and the space put back so that the line break follows
        // directly after it.
        const auto expected = c.oneLine ? "'Compo {" + first + "s = \"" + text + "\"}\n"
                                        : "'Compo \n{\n" + (first.isEmpty() ? juce::String() : "  " + first.trimEnd() + " \n") + "  s = \"" + text + "\"\n}\n";
        EXPECT_EQ (out.toString(), expected) << c.count << (c.withEmptyList ? " with an empty list" : "") << (c.withBuffer ? " with a buffer" : "");
        EXPECT_EQ (companion.toString(), c.withBuffer ? "abcd" : "");
    }

    // A value too long for its line, below a list broken over lines, starts on its own line.
    State inner;
    inner.addVariable ("t", make (State (juce::String::repeatedString ("y", 150))));
    State outer;
    outer.addVariable ("a", make (State (std::int64_t (1))));
    outer.addVariable ("inner", std::make_shared<State> (inner));
    outer.addVariable ("b", make (State (std::int64_t (2))));
    // Without a header the broken list still begins with a line break, so the whole text starts
    // with an empty line. The space after "inner =" stays too. The round trip after this shows
    // that the reader accepts both.
    EXPECT_EQ (qel::toText (outer), "\n{\n  a = 1, \n  inner = \n  {\n    t = \"" + juce::String::repeatedString ("y", 150) + "\"\n  }, \n  b = 2\n}\n");
    expectRoundTrip (outer);
}

/** Documents whose layout turns on the rules of the line width: values that fit inside a
    parent too long for its line but not where they are finally written, chains of owned
    pointers, multibyte text, and several States through one writer. */
std::vector<std::pair<juce::String, std::shared_ptr<State>>> layoutDocuments()
{
    std::vector<std::pair<juce::String, std::shared_ptr<State>>> documents;
    // At 150 characters this string alone is too wide for a line, so a list that holds it is
    // always broken. One State serves both documents.
    const auto longText = make (State (juce::String::repeatedString ("y", 150)));
    for (int count : { 125, 126 })
    {
        // Inside the parent's attempt the list starts at column 5; written, at column 6.
        auto inner = std::make_shared<State>();
        // The list takes 8 characters around the text. With 126 it measures 134: from column 5 it
        // ends at 139 and fits, from column 6 it reaches 140 and must be broken. With 125 it still
        // fits at column 6. A writer that reuses the decision of the parent's attempt gets 126
        // wrong.
        inner->addVariable ("s", make (State (juce::String::repeatedString (juce::String::fromUTF8 ("\xc3\xa9"), count))));
        auto outer = std::make_shared<State>();
        outer->addVariable ("a", inner);
        outer->addVariable ("b", longText);
        documents.emplace_back ("room " + juce::String (count), outer);
    }

    // Owned pointers to long and short lists, with and without headers, nested in each other.
    auto longList = std::make_shared<State>();
    for (int i = 0; i < 40; ++i)
        longList->addUnnamedVariable (make (State (std::int64_t (i * 1000))));
    auto shortList = std::make_shared<State>();
    shortList->addVariable ("x", make (State (0.5)));
    // The header is set on a copy, so longList itself stays without one and both variants can be
    // put into the same document.
    auto headed = std::make_shared<State> (*longList);
    headed->setClassExpression (named ("Blur"));
    headed->setUid (7);
    auto toLong = std::make_shared<State>();
    toLong->setOwnedPointer (longList);
    auto toHeaded = std::make_shared<State>();
    toHeaded->setOwnedPointer (headed);
    auto toPointer = std::make_shared<State>();
    // A pointer to a pointer: the arrows follow each other before the header and the list of the
    // innermost target.
    toPointer->setOwnedPointer (toHeaded);
    auto toShort = std::make_shared<State>();
    toShort->setOwnedPointer (shortList);
    auto pointers = std::make_shared<State>();
    pointers->addVariable ("long", toLong);
    pointers->addVariable ("short", toShort);
    pointers->addVariable ("chain", toPointer);
    pointers->addUnnamedVariable (toShort);
    // The target is the same as under "short", but here the name alone takes 120 characters.
    // Indentation, name, equals sign, arrow and the 20 characters of the list add up to 148, so
    // the same list is broken here and kept whole there.
    pointers->addVariable (juce::String::repeatedString ("n", 120), toShort);
    pointers->addVariable ("void", std::make_shared<State>());
    documents.emplace_back ("pointers", pointers);

    // A list whose entries each fit, though the list does not, at growing depths.
    auto nested = std::make_shared<State>();
    // Built from the inside out: each turn wraps the previous list as "child", so the last parent
    // is the root. The text grows by 20 letters a level, which makes the outer levels wider, and 3
    // * 0.1 is not 0.3 exactly, so that level's value is written with an exponent.
    for (int level = 0; level < 6; ++level)
    {
        auto parent = std::make_shared<State>();
        parent->addVariable ("text", make (State (juce::String::fromUTF8 ("\xe2\x82\xac\xe2\x82\xac ") + juce::String::repeatedString ("z", 20 * level))));
        parent->addVariable ("value", make (State (level * 0.1)));
        parent->addVariable ("child", nested);
        nested = parent;
    }
    documents.emplace_back ("nested", nested);
    return documents;
}

TEST (StateTextWriter, LayoutMatchesTheExpectedFiles)
{
    // The expected text of a document is in a file named after it, with spaces turned to hyphens:
    // "room 125" is compared with room-125.txt. Renaming a document means renaming its file.
    const auto folder = std::filesystem::path (VIMOR_TEST_DATA_DIR) / "State" / "TextLayout";
    for (const auto& [name, doc] : layoutDocuments())
    {
        // Twice through one writer: the second State continues the first one's line.
        juce::MemoryOutputStream text, companion;
        {
            qel::StateTextWriter writer (text, companion);
            writer.write (*doc);
            writer.write (*doc);
            // The streams are compared only after this call, as the writer may still hold text
            // before it; its result also tells whether writing went well.
            ASSERT_TRUE (writer.flush());
        }
        EXPECT_TRUE (vimor::test::matchesExpectedFile (text.toString().toStdString(), folder / (name.replace (" ", "-") + ".txt").toStdString())) << name;
        // One State at a time is read back here, since the text of two in a row would be refused
        // for having something after the value.
        expectRoundTrip (*doc);
    }
}

// The text holds [offset size] and the companion the bytes themselves, one buffer behind the
// other: 4 bytes at 0, then 6 bytes at 4. The two streams belong together, and a reader needs both
// to get the buffers back.
TEST (StateTextWriter, BuffersGoToTheCompanionWithConsecutiveOffsets)
{
    State doc;
    const char a[] = "abcd", b[] = "efghij";
    auto first = std::make_shared<State>();
    first->setBuffer (4, a, true);
    auto second = std::make_shared<State>();
    second->setBuffer (6, b, true);
    doc.addVariable ("a", first);
    doc.addVariable ("b", second);

    juce::MemoryOutputStream text, companion;
    ASSERT_TRUE (qel::writeText (doc, text, companion));
    EXPECT_EQ (text.toString(), "{a = [0 4], b = [4 6]}\n");
    EXPECT_EQ (companion.toString(), "abcdefghij");

    // The last argument tells the stream not to copy the data, so companion has to stay alive and
    // unchanged while bytes is read.
    juce::MemoryInputStream bytes (companion.getData(), companion.getDataSize(), false);
    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    qel::StateTextReader reader (text.toString(), "memory", context, &bytes);
    auto back = reader.readValue (true);
    ASSERT_NE (back, nullptr) << errors;
    EXPECT_EQ (*back, doc);

    // Without companion, or pointing past its end, the buffer comes back empty.
    EXPECT_EQ (parse ("[0 4]").state->getBuffer().getSize(), 0u);
    // The companion ends after 3 bytes, while [2 4] asks for bytes 2 to 5. The offset is still
    // inside, but the buffer comes back empty and not cut to the one byte that is there.
    juce::MemoryInputStream small (companion.getData(), 3, false);
    qel::StateTextReader pastEnd ("[2 4]", "memory", context, &small);
    EXPECT_EQ (pastEnd.readValue (true)->getBuffer().getSize(), 0u);
}

/** An unnamed list whose one-line text "{7, 7, ..., "xx"}" measures width (at least 4); its
    measure is no more than its lower bound counts, the string's characters included. */
std::shared_ptr<State> listOfWidth (int width)
{
    auto list = std::make_shared<State>();
    // The braces and the quotes of the string take 4 characters and each "7, " takes 3. Width 12,
    // for example, gives two sevens and a string of 2: {7, 7, "xx"}.
    const int count = (width - 4) / 3;
    for (int i = 0; i < count; ++i)
        list->addUnnamedVariable (make (State (std::int64_t (7))));
    // The string takes up the remainder of 0 to 2 characters, so each width can be met exactly.
    list->addUnnamedVariable (make (State (juce::String::repeatedString ("x", width - 4 - 3 * count))));
    return list;
}

TEST (StateTextWriter, NamesOfAnyLengthAreCopiedAndCountedInCharacters)
{
    // Names of every length class, ASCII and multibyte, each followed by a list that fits its
    // line only when the name is counted in characters.
    for (const char* unit : { "a", "\xc3\xa9", "\xe2\x82\xac" })
    {
        // Counted in bytes, a name of 33 three-byte characters would be 99 wide instead of 33 and
        // would push the list behind it over the line end, so the expected text below would no
        // longer match.
        for (int length : { 1, 2, 3, 4, 5, 7, 8, 9, 16, 17, 33 })
        {
            const auto name = juce::String::repeatedString (juce::String::fromUTF8 (unit), length);
            SCOPED_TRACE ((name + " " + juce::String (length)).toStdString());
            State doc;
            auto list = listOfWidth (134 - length); // at column 2 + length + 3: the line ends at 139
            doc.addVariable (name, list);
            // This entry forces the document to be broken, which puts the name and its list on a
            // line of their own.
            doc.addVariable ("s", make (State (juce::String::repeatedString ("y", 150))));
            EXPECT_EQ (qel::toText (doc), "\n{\n  " + name + " = " + qel::toValueText (*list, 1) + ", \n  s = \"" + juce::String::repeatedString ("y", 150) + "\"\n}\n");
            // By itself the list starts at column 0 and fits there too, so both writers have to
            // give the same text apart from the final line break.
            EXPECT_EQ (qel::toText (*list).trimEnd(), qel::toValueText (*list, 1));
            if (juce::String (unit) == "a") // the reader takes ASCII names only
                expectRoundTrip (doc);
        }
    }
}

TEST (StateTextWriter, ListsBreakExactlyWhereTheirMeasureReachesTheLineEnd)
{
    // Lists of 1-character values: their measure is what their header, braces, separators and
    // names give. Each case once 139 wide (one line) and once 140 (broken).
    struct Case
    {
        const char* unit;      // the first name is made of it, the others are "a"
        const char* className; // or null
        std::int64_t uid, version;
        int count;
    };
    // At width 139 the first row has 19 * 7 = 133 and 6 characters left over, so its first name
    // has 7 letters; at 140 it has 8. In the unnamed row 46 * 3 = 138, and the first value grows
    // from 7 to 10 and then to 100.
    const Case cases[] = {
        { "a", nullptr, 0, 0, 19 },        // 7 per entry, less 2, and the first name's extra
        { "\xc3\xa9", nullptr, 0, 0, 19 }, // two bytes a character
        { "a", "C", 1, 1, 18 },            // "'C @1 #1 " before the list
        { nullptr, nullptr, 0, 0, 46 },    // unnamed: 3 per entry
    };
    for (const auto& c : cases)
    {
        for (int width : { 139, 140 })
        {
            SCOPED_TRACE ("width " + std::to_string (width) + ", " + std::to_string (c.count) + " entries");
            State doc;
            juce::String header;
            if (c.className != nullptr)
            {
                doc.setClassExpression (named (c.className));
                doc.setUid (c.uid);
                doc.setVersion (c.version);
                header = "'" + juce::String (c.className) + " @" + juce::String::toHexString (c.uid) + " #" + juce::String (c.version) + " ";
            }
            const int perEntry = c.unit != nullptr ? 7 : 3;
            // The two braces make up for the separator that the last entry lacks, so the list
            // measures entries times their width with nothing to add. What is left goes to the
            // first entry.
            const int extra = width - header.length() - perEntry * c.count;
            juce::StringArray entries;
            for (int i = 0; i < c.count; ++i)
            {
                if (c.unit == nullptr)
                {
                    // The extra digits go to the first value.
                    const auto value = i == 0 ? static_cast<std::int64_t> (std::pow (10, extra)) : 7;
                    doc.addUnnamedVariable (make (State (value)));
                    entries.add (juce::String (value));
                    continue;
                }
                const auto name = i == 0 ? juce::String::repeatedString (juce::String::fromUTF8 (c.unit), 1 + extra) : juce::String ("a");
                // The name "a" repeats on purpose: addVariable appends a further entry and does
                // not replace the one already there, and the text has to show them all in order.
                doc.addVariable (name, make (State (std::int64_t (7))));
                entries.add (name + " = 7");
            }
            const auto expected = width < 140 ? header + "{" + entries.joinIntoString (", ") + "}\n"
                                              : header + "\n{\n  " + entries.joinIntoString (", \n  ") + "\n}\n";
            EXPECT_EQ (qel::toText (doc), expected);
            if (c.unit == nullptr)
            {
                // Read back, a long list of integers is held packed: written alike.
                auto back = parse (expected);
                ASSERT_NE (back.state, nullptr) << back.errors;
                EXPECT_EQ (qel::toText (*back.state), expected);
            }
            // Names with é are skipped because the reader does not take them; unnamed lists have
            // no names to refuse.
            if (c.unit == nullptr || juce::String (c.unit) == "a")
                expectRoundTrip (doc);
        }
    }
}

TEST (StateTextWriter, EveryKindOfValueBreaksItsListExactlyAtTheLineEnd)
{
    // {a = <list of integers>, v = <value>}, the list widened until the whole measures 139 (one
    // line) or 140 (broken): each value counts what the line-width rule measures for it.
    struct Case
    {
        // May be null for a value whose text is not known beforehand; the loop then takes the text
        // from toValueText. The measure is kept apart from the text because the two can differ in
        // width.
        const char* text; // as written
        int measure;
        std::function<std::shared_ptr<State>()> make;
        // False where the text does not read back as an equal State, for instance a native pointer
        // or a buffer whose bytes are not at hand. Such rows check the layout only.
        bool readable = true;
    };
    // Builds a value that no constructor gives directly: it wraps the State, lets the caller
    // change it in place and returns the pointer.
    auto with = [] (State s, auto&& change) {
        auto p = make (std::move (s));
        change (*p);
        return p;
    };
    // Only its address and its bytes are used, as the target of the native pointer and as the
    // content of the buffer. The functions in the table capture it by reference, so it has to be
    // declared before them.
    int bytes = 0;
    // Sixteen entries of 3 characters each, with the braces in place of the last separator,
    // measure 48. The table keeps a raw pointer into this string, so it must outlive the table.
    const auto sixteen = "{" + juce::StringArray::fromTokens ("7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7", false).joinIntoString (", ") + "}";
    // The measure counts characters: é in quotes is 3, although it takes 4 bytes. The empty list
    // counts 2 although void is written, whereas a void State counts 4 for the same word.
    const std::vector<Case> cases = {
        { "-> @1", 5, [] { return make (State::weakPointer (1)); } },
        { "-> nil", 6, [] { return make (State::weakPointer (0)); } },
        { "True", 4, [] { return make (State (true)); } },
        { "False", 5, [] { return make (State (false)); } },
        { "0", 1, [] { return make (State (std::int64_t (0))); } },
        { "NaN", 3, [] { return make (State (std::numeric_limits<double>::quiet_NaN())); } },
        { "\"\"", 2, [] { return make (State ("")); } },
        { "\"\xc3\xa9\"", 3, [] { return make (State (juce::String::fromUTF8 ("\xc3\xa9"))); } },
        { "void", 4, [] { return std::make_shared<State>(); } },
        { "void", 2, [&] { return with (State(), [] (State& s) { s.setType (Type::variablesType); }); }, false }, // reads back as void
        { "=> void", 7, [&] { return with (State(), [] (State& s) { s.setType (Type::ownedPointerType); }); }, false },
        { "=> {7}", 6, [&] { return with (State(), [] (State& s) {
                                 auto list = std::make_shared<State>();
                                 list->addUnnamedVariable (make (State (std::int64_t (7))));
                                 s.setOwnedPointer (list);
                             }); } },
        { "@1 7", 4, [&] { return with (State (std::int64_t (7)), [] (State& s) { s.setUid (1); }); } },
        { "#1 7", 4, [&] { return with (State (std::int64_t (7)), [] (State& s) { s.setVersion (1); }); } },
        { "'C 7", 4, [&] { return with (State (std::int64_t (7)), [] (State& s) { s.setClassExpression (named ("C")); }); } },
        { "C", 1, [] { return make (State (named ("C"))); } },
        { nullptr, 10, [&] { return make (State::nativePointer (&bytes)); }, false },
        { sixteen.toRawUTF8(), 48, [&] { return parse (sixteen).state; } }, // read: held packed
        { "[0 4]", 5, [&] { return with (State(), [&] (State& s) { s.setBuffer (4, &bytes, true); }); }, false },
    };
    for (const auto& c : cases)
    {
        for (int width : { 139, 140 })
        {
            const auto value = c.make();
            const auto text = c.text != nullptr ? juce::String::fromUTF8 (c.text) : qel::toValueText (*value, 1);
            SCOPED_TRACE ((text + " in " + juce::String (width)).toStdString());
            // The text around the two values, "{a = ", ", v = " and "}", takes 12 characters. For
            // True at width 139 the list gets 139 - 12 - 4 = 123.
            auto list = listOfWidth (width - 12 - c.measure);
            State doc;
            doc.addVariable ("a", list);
            doc.addVariable ("v", value);
            const auto listText = qel::toValueText (*list, 1);
            EXPECT_EQ (qel::toText (doc), width < 140 ? "{a = " + listText + ", v = " + text + "}\n" : "\n{\n  a = " + listText + ", \n  v = " + text + "\n}\n");
            if (c.readable)
                expectRoundTrip (doc);
        }
    }
}

// The first record measures 100 characters and starts at column 4, so its line ends at 104. The
// second is measured from there, passes 140 and is broken. It ends in a short line with only a
// brace, so the third fits again, and the fourth breaks like the second. The text has to be the
// same whether a real is rendered for the first time or again after a failed attempt.
TEST (StateTextWriter, ValuesOfAnAttemptTooLongAreWrittenAgainWithTheirHeaders)
{
    // Records of a broken list: the one after a long line starts where that line ended, so it
    // breaks too, and the next one fits again. Their reals were rendered already in the attempts
    // that failed; one of them has a header.
    auto record = [] (int i, std::shared_ptr<State> value) {
        auto r = std::make_shared<State>();
        r->addVariable ("key", make (State ("param" + juce::String (i))));
        r->addVariable ("value", value);
        r->addVariable ("minimum", make (State (0.0)));
        r->addVariable ("maximum", make (State (1.0)));
        return r;
    };
    // In doubles 0.1 + 0.2 is 0.30000000000000004. Twelve places would read back as 0.3, so the
    // text needs an exponent and seventeen digits; with the header @1f in front, a header lost on
    // the second attempt would show.
    auto withUid = make (State (0.1 + 0.2));
    withUid->setUid (0x1f);
    auto withClass = make (State (-0.1 - 0.2));
    withClass->setClassExpression (named ("Real"));
    State list;
    list.addUnnamedVariable (record (0, make (State (5.0429040149605316e+02))));
    list.addUnnamedVariable (record (1, withUid));
    list.addUnnamedVariable (record (2, withClass));
    list.addUnnamedVariable (record (3, make (State (0.1 + 0.2))));
    auto pointer = std::make_shared<State>();
    // This copies the list, so it has to come after the last record was added.
    pointer->setOwnedPointer (std::make_shared<State> (list));
    State doc;
    doc.addVariable ("records", pointer);

    // The arrow stays on the line of the name, and the braces of its target are indented like the
    // entry itself, not one step deeper.
    EXPECT_EQ (qel::toText (doc), "\n{\n"
                                  "  records = => \n"
                                  "  {\n"
                                  "    {key = \"param0\", value = 5.0429040149605316e+02, minimum = 0.000000000000, maximum = 1.000000000000}, \n"
                                  "    {\n"
                                  "      key = \"param1\", \n"
                                  "      value = @1f 3.0000000000000004e-01, \n"
                                  "      minimum = 0.000000000000, \n"
                                  "      maximum = 1.000000000000\n"
                                  "    }, \n"
                                  "    {key = \"param2\", value = 'Real -3.0000000000000004e-01, minimum = 0.000000000000, maximum = 1.000000000000}, \n"
                                  "    {\n"
                                  "      key = \"param3\", \n"
                                  "      value = 3.0000000000000004e-01, \n"
                                  "      minimum = 0.000000000000, \n"
                                  "      maximum = 1.000000000000\n"
                                  "    }\n"
                                  "  }\n"
                                  "}\n");
    expectRoundTrip (doc);

    // Reals rendered whole, headers and all, before the attempt ran out of room.
    State headed;
    // The same two States are already part of doc, which was written just before. Writing must
    // leave them unchanged for this second text to come out right.
    headed.addVariable ("a", withUid);
    headed.addVariable ("b", withClass);
    headed.addVariable ("s", make (State (juce::String::repeatedString ("y", 150))));
    EXPECT_EQ (qel::toText (headed), "\n{\n  a = @1f 3.0000000000000004e-01, \n  b = 'Real -3.0000000000000004e-01, \n  s = \"" + juce::String::repeatedString ("y", 150) + "\"\n}\n");
    expectRoundTrip (headed);
}

TEST (StateTextWriter, AnyStateRoundTrips)
{
    auto& registry = qel::ClassRegistry::getInstance();
    // Template parameters are an ordinary State with named entries, here key and value, each
    // holding a class expression.
    auto parameters = std::make_shared<State>();
    parameters->addVariable ("key", make (State (named ("String"))));
    parameters->addVariable ("value", make (State (named ("State"))));

    State doc;
    doc.setClassExpression (registry.internTemplate ("Map", parameters));
    // This uid needs more than 32 bits and the version is negative, so a narrower or unsigned type
    // on the way would show up as a difference.
    doc.setUid (0x123456789abcdef);
    doc.setVersion (-7);
    // The raw string holds quotes, a single backslash, a backslash directly before a quote, a line
    // break, a tab and a multibyte letter. All of them have to come back unchanged.
    doc.addVariable ("s", make (State (R"(  quote " and \ back\" slash
new line	tab é)")));
    doc.addVariable ("b", make (State (false)));
    doc.addVariable ("w", make (State::weakPointer (0x42)));
    doc.addVariable ("c", make (State (registry.internParameter (named ("Layer"), "diff"))));
    auto pointee = make (State (1.25));
    // The target of an owned pointer carries its own class and uid, which are written after the
    // arrow and must not end up on the pointer.
    pointee->setClassExpression (named ("Real"));
    pointee->setUid (9);
    auto owned = std::make_shared<State>();
    owned->setOwnedPointer (pointee);
    doc.addVariable ("o", owned);
    // Sixty reals cannot fit on one line, so the list is read back from its broken layout. Some
    // multiples of 0.1 are written with twelve places and others with an exponent.
    auto list = std::make_shared<State>();
    for (int i = 0; i < 60; ++i)
        list->addUnnamedVariable (make (State (i * 0.1)));
    doc.addVariable ("list", list);
    doc.addVariable ("v", make (State()));

    expectRoundTrip (doc);
}

//==============================================================================
TEST (StateTextReader, RealsBeyondTheDoubleRangeAreJudgedByTheirValue)
{
    // With 400 zeros the values lie beyond what a double can hold, which ends near 1e308 at the
    // top and 5e-324 at the bottom.
    const auto zeros = juce::String::repeatedString ("0", 400);
    struct Case
    {
        juce::String text;
        double expected;
    };
    // The exponent's sign says nothing about the result here. A 1 with 400 zeros and e-5 is 1e395
    // and becomes infinity despite the minus, and "0.001e400" is 1e397. The first two rows
    // underflow to zero without any exponent at all.
    const Case cases[] = {
        { "0." + zeros + "1", 0.0 },
        { "-0." + zeros + "1", -0.0 },
        { "1" + zeros + ".0e-5", std::numeric_limits<double>::infinity() },
        { "-1" + zeros + ".0e-5", -std::numeric_limits<double>::infinity() },
        { "1.0e-400", 0.0 },
        { "0.001e400", std::numeric_limits<double>::infinity() },
        { "0.0", 0.0 },
    };
    for (const auto& c : cases)
    {
        auto p = parse (c.text);
        ASSERT_NE (p.state, nullptr) << c.text.substring (0, 40) << p.errors;
        ASSERT_EQ (p.state->getType(), Type::realType);
        EXPECT_EQ (p.state->getReal(), c.expected) << c.text.substring (0, 40);
        // The comparison before this takes -0.0 and 0.0 for equal, so the sign is checked on its
        // own.
        EXPECT_EQ (std::signbit (p.state->getReal()), std::signbit (c.expected)) << c.text.substring (0, 40);
    }
}

TEST (StateTextReader, NumbersOfEveryFormReadAsBefore)
{
    struct Case
    {
        const char* text;
        Type type;
        // Integers are compared as doubles too. The largest 64-bit integer rounds to 2^63 on both
        // sides, so that row still matches.
        double value;
    };
    // Incomplete numbers are accepted: "1.5e" is read as 1.5, leaving the exponent out, and a lone
    // "-" is the integer 0. "-0" is an integer as well and loses its sign, which only a real can
    // keep.
    const Case cases[] = {
        { "0.278000000000", Type::realType, 0.278 },
        { "-7.274546327351258e+02", Type::realType, -727.4546327351258 },
        { "5.0429040149605316e+02", Type::realType, 504.29040149605316 },
        { "12345678901234567890.5", Type::realType, 12345678901234567890.5 },
        { "1.5e-3", Type::realType, 0.0015 },
        { "1.5e", Type::realType, 1.5 },
        { "-", Type::integerType, 0 },
        { "-0", Type::integerType, 0 },
        { "123456789012", Type::integerType, 123456789012.0 },
        { "99999999999999999999", Type::integerType, 9223372036854775807.0 },
        { "+oo", Type::realType, std::numeric_limits<double>::max() },
        { "-oo", Type::realType, -std::numeric_limits<double>::max() },
    };
    for (const auto& c : cases)
    {
        auto p = parse (c.text);
        ASSERT_NE (p.state, nullptr) << c.text << p.errors;
        EXPECT_EQ (p.state->getType(), c.type) << c.text;
        if (c.type == Type::realType)
            EXPECT_EQ (p.state->getReal(), c.value) << c.text;
        else
            EXPECT_EQ ((double) p.state->getInteger(), c.value) << c.text;
    }
}

TEST (StateTextReader, ErrorsQuoteOnlyTheNeighbourhoodOfTheirPosition)
{
    // One line of about a megabyte with a mistake in its middle.
    juce::String text ("{");
    // The question mark comes after the brace and 200000 entries of 3 characters, at column 1 +
    // 600000 + 1 = 600002.
    text << juce::String::repeatedString ("1, ", 200000) << "? " << juce::String::repeatedString ("1, ", 200000) << "1}";
    auto p = parse (text);
    EXPECT_EQ (p.state, nullptr);
    // The text is over a million characters long, and the message and the closing line both quote
    // it. Each quote has to be cut, with dots where text was left out.
    EXPECT_LT (p.errors.length(), 1000);
    EXPECT_TRUE (p.errors.contains ("Column: 600002\n")) << p.errors;
    EXPECT_TRUE (p.errors.contains ("Entire line in question: ...1, 1, 1, 1, ")) << p.errors;
    EXPECT_TRUE (p.errors.contains ("[*Here*] ? 1, 1, ")) << p.errors;
    EXPECT_TRUE (p.errors.contains (", 1, 1, 1...\n => Expected a value.")) << p.errors;
    EXPECT_TRUE (p.errors.contains ("Error: Could not parse value \"{1, 1, 1, ")) << p.errors;
    EXPECT_TRUE (p.errors.contains ("1, 1...\"")) << p.errors;
}

// In a long list equal scalars without a header share one State, so comparing the entries as
// pointers gives equality. Code that changes an entry in place has to know this, because the
// change would be seen at the other indexes too.
TEST (StateTextReader, LongFlatListsShareEqualScalarsAndKeepTheirValues)
{
    juce::String text ("{");
    // Even indexes hold 1 and odd ones 0.5, so the entries two apart are the equal ones.
    for (int i = 0; i < 100; ++i)
        text << (i % 2 == 0 ? "1" : "0.5") << ", ";
    // Entry 100 has the same value as entry 0 but a uid of its own. Were it shared, the uid would
    // show up on each 1 in the list, which the checks on entry 0 rule out. With the 7 there are
    // 102 entries.
    text << "@2a 1, 7}";
    auto p = parse (text);
    ASSERT_NE (p.state, nullptr) << p.errors;
    ASSERT_EQ (p.state->getNumVariables(), 102);
    EXPECT_EQ (p.state->getVariable (0), p.state->getVariable (2));
    EXPECT_EQ (p.state->getVariable (1), p.state->getVariable (3));
    EXPECT_EQ (p.state->getVariable (1)->getReal(), 0.5);
    // With a header a value is its own.
    EXPECT_NE (p.state->getVariable (100), p.state->getVariable (0));
    EXPECT_EQ (p.state->getVariable (100)->getUid(), 0x2a);
    EXPECT_EQ (p.state->getVariable (0)->getUid(), 0);
    EXPECT_EQ (p.state->getVariable (101)->getInteger(), 7);
    expectRoundTrip (*p.state);

    // A short list, as a document's records, gets values of its own.
    auto small = parse ("{1, 1}");
    ASSERT_NE (small.state, nullptr);
    EXPECT_NE (small.state->getVariable (0), small.state->getVariable (1));
    EXPECT_EQ (parse ("{}").state->getType(), Type::voidType);
}

TEST (StateTextReader, RunningOutOfMemoryIsTheReadersError)
{
    juce::String text ("{");
    // Each record holds a different real, so sharing equal values cannot save memory: 10000 lists
    // with one value each need at least 20000 States.
    for (int i = 0; i < 10000; ++i)
        text << "{a = " << i << ".5}, ";
    text << "1}";

    // The limit leaves about 13 bytes for each of the 20000 States, too little by far. It is
    // global, and so it has to be lifted again before anything else creates States.
    qel::detail::setStateNodeBudgetForTesting (256 * 1024);
    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    qel::StateTextReader reader (text, "big", context);
    auto state = reader.readValue (true);
    // Restored before the checks, so that a failure among them cannot leave the small limit to the
    // following tests. -1 takes the limit away.
    qel::detail::setStateNodeBudgetForTesting (-1);

    EXPECT_EQ (state, nullptr);
    EXPECT_TRUE (reader.hasError());
    EXPECT_TRUE (errors.contains ("=> Out of memory while reading the value.")) << errors.substring (0, 300);

    // With room again the same text reads.
    qel::StateTextReader again (text, "big", context);
    EXPECT_NE (again.readValue (true), nullptr);
}
/** Each entry of the list read from its own text by a fresh reader. */
void expectEntriesReadAlone (const std::vector<const char*>& entries)
{
    // The entries are joined into one list, where the reader may reuse what it remembers of
    // earlier siblings. Reading an entry alone gives it nothing to remember, so a difference
    // between the two points at that reuse.
    juce::String text ("{");
    for (std::size_t i = 0; i < entries.size(); ++i)
        text << (i > 0 ? ", " : "") << entries[i];
    text << "}";
    auto whole = parse (text);
    ASSERT_NE (whole.state, nullptr) << whole.errors;
    ASSERT_EQ (whole.state->getNumVariables(), static_cast<int> (entries.size()));
    for (std::size_t i = 0; i < entries.size(); ++i)
    {
        auto alone = parse (entries[i]);
        ASSERT_NE (alone.state, nullptr) << entries[i] << alone.errors;
        EXPECT_EQ (*whole.state->getVariable (static_cast<int> (i)), *alone.state) << entries[i];
        EXPECT_EQ (qel::toText (*whole.state->getVariable (static_cast<int> (i))), qel::toText (*alone.state)) << entries[i];
    }
}

TEST (StateTextReader, SiblingListsReadBackWhateverNamesTheyRepeat)
{
    // Sibling records repeat, shorten, lengthen, drop and change the names at each index: by a
    // last byte, past eight bytes, with a longer name of the same start, or with a value where
    // a name stood.
    expectEntriesReadAlone ({ "{key = 1, value = 2, ab = 3}",
                              "{key = 4, value = 5, ab = 6}",
                              "{keys = 7, valuf = 8, a = 9}",
                              "{ke = 1, value = 2, abc = 3, extra = 4}",
                              "{key, value = 5}",
                              "{key =6, value\n= 7, ab\t=8}",
                              "{abcdefgh = 1, parameterA = 2}",
                              "{abcdefgi = 3, parameterB = 4}",
                              "{abcdefgh = 5, parameterA = 6}",
                              "{abcdefgh = 'key 1, key = key}",
                              "{_key = 1, key = {key = {key = 2}}}",
                              "{key = 3, key = {key = {key = 4, ab = 5}}}" });

    // More entries than the names remembered per list, lists deeper than the depths told
    // apart, and a repeated name in the last bytes of the text.
    juce::String wide ("{");
    // The names n0, n1 and n2 take turns, so no index has the same name as the one before it, and
    // names occur many times within one list.
    for (int i = 0; i < 40; ++i)
        wide << "n" << (i % 3) << " = " << i << ", ";
    wide << "last = 0}";
    juce::String deep ("1");
    // Each turn puts the text so far into another list, under key or value by turns, with a second
    // entry after it. That second entry is read after coming back from the deeper levels.
    for (int level = 0; level < 20; ++level)
        deep = "{" + juce::String (level % 2 == 0 ? "key" : "value") + " = " + deep + ", ab = 2}";
    // The entries are passed as plain char pointers, so the strings need names that live until the
    // call is over. Each text is passed twice, so that the second meets the names left by the
    // first.
    const auto wideText = wide.toStdString(), deepText = deep.toStdString();
    expectEntriesReadAlone ({ wideText.c_str(), wideText.c_str(), deepText.c_str(), deepText.c_str(), "{a = 1}", "{a = 2}" });
}

TEST (StateTextReader, ClassNamesAndShortStringsRepeatedInOneTextReadAsTheirOwn)
{
    auto& registry = qel::ClassRegistry::getInstance();
    // With a quote in front a class is the header of the value behind it; without one it is the
    // value itself. The seventh entry is the bare Blur, so its header class is null and its value
    // is checked separately.
    auto p = parse ("{'Blur {a = \"param\"}, 'Layer {a = \"param\"}, 'Blur {a = \"paran\"}, 'Blur:diff 1, "
                    "'OwnedVector(Blur) {a = \"pa\\\"ram\"}, 'Blurs {a = \"pa\\\"ram\"}, Blur, 'Blur 2}");
    ASSERT_NE (p.state, nullptr) << p.errors;
    ASSERT_EQ (p.state->getNumVariables(), 8);
    qel::ClassExpression* expected[] = { named ("Blur"), named ("Layer"), named ("Blur"), registry.internParameter (named ("Blur"), "diff"),
                                         registry.internTemplate ("OwnedVector", make (State (named ("Blur")))), named ("Blurs"), nullptr, named ("Blur") };
    // Null marks the fourth entry, an integer with no "a" to look up. The strings differ in one
    // last letter or hold an escaped quote, so a remembered string must match as a whole before it
    // is used again.
    const char* texts[] = { "param", "param", "paran", nullptr, "pa\"ram", "pa\"ram" };
    for (int i = 0; i < 8; ++i)
    {
        auto entry = p.state->getVariable (i);
        EXPECT_EQ (entry->getClassExpression(), expected[i]) << i;
        if (i < 6 && texts[i] != nullptr)
        {
            EXPECT_EQ (entry->findVariable ("a")->getString(), juce::String (texts[i])) << i;
        }
    }
    EXPECT_EQ (p.state->getVariable (6)->getClassExpressionValue(), named ("Blur"));

    // Short strings of every length repeated, and changed at each byte in turn; and more strings
    // of one length and start than a reader can tell apart by slot.
    juce::String list ("{");
    std::vector<juce::String> values;
    for (const int count : { 3, 5, 7, 8, 12, 16 })
        for (int code = 0; code < 300; ++code)
        {
            // The last two letters number the strings: code 27 at length 3 gives "a", then 'b' for
            // 27 % 26 and 'b' for 27 / 26, so "abb". The 300 strings of a length are thus all
            // different while sharing their start.
            const auto value = juce::String ("abcdefghijklmnop").substring (0, count - 2) + juce::String::charToString ((juce::juce_wchar) ('a' + code % 26)) + juce::String::charToString ((juce::juce_wchar) ('a' + code / 26));
            values.push_back (value);
            list << "\"" << value << "\", ";
        }
    for (int count = 1; count <= 20; ++count)
    {
        const auto base = juce::String ("abcdefghijklmnopqrst").substring (0, count);
        for (int at = 0; at < count; ++at)
        {
            // The base is followed by a copy with one letter changed and then by the base again,
            // so the reader meets a near miss and afterwards the true repeat.
            for (const auto& value : { base, base.substring (0, at) + "X" + base.substring (at + 1), base })
            {
                values.push_back (value);
                list << "\"" << value << "\", ";
            }
        }
    }
    // Each string left a comma behind it. The 0 closes the list and stands after the last string,
    // so entry i still belongs to values[i].
    list << "0}";
    auto strings = parse (list);
    ASSERT_NE (strings.state, nullptr) << strings.errors;
    for (std::size_t i = 0; i < values.size(); ++i)
        EXPECT_EQ (strings.state->getVariable (static_cast<int> (i))->getString(), values[i]) << i;

    // A repeated short string changed by a malformed byte is still refused.
    const char badRepeat[] = { '{', '"', 'a', 'b', '"', ',', '"', 'a', 'b', '"', ',', '"', 'a', (char) 0xC3, '"', '}', 0 };
    // 0xC3 starts a two-byte character, but a quote follows it. The string has the same length and
    // first letter as the "ab" before it, so only a look at the last byte tells them apart.
    auto bad = parse (juce::String::fromUTF8 (badRepeat));
    EXPECT_EQ (bad.state, nullptr);
    EXPECT_TRUE (bad.errors.contains ("=> Invalid UTF-8 text.")) << bad.errors;
}

// Runs the same value alone and as a list entry, once named and once unnamed. Both have to succeed
// with equal States, or both fail with the same message at the matching place.
TEST (StateTextReader, ListEntriesReadAsTheirValuesAloneAndFailWhereTheyDo)
{
    // Takes the number after "Column: " in the first error; reading stops at the line break after
    // the digits.
    auto column = [] (const juce::String& errors) { return errors.fromFirstOccurrenceOf ("Column: ", false, false).getIntValue(); };
    auto message = [] (const juce::String& errors) { return errors.fromFirstOccurrenceOf ("=> ", false, false).upToFirstOccurrenceOf ("\n", false, false); };
    for (const char* value : { "1", "-2", "-", "0.5", "-0.25e+02", "12345678901234567890", "1.5e400", "-> @1f", "-> nil", "->x", "0x1f", "12abc", "-x",
                               "\"ab\"", "\"a\\\"b\"", "\"a\xc3\"", "True", "'C 1", "@2 3", "#3 \"v\"", "NaN", "+oo", "void" })
    {
        const auto text = juce::String::fromUTF8 (value);
        auto alone = parse (text);
        auto inList = parse ("{a = " + text + ", " + text + "}");
        ASSERT_EQ (inList.state != nullptr, alone.state != nullptr) << value << inList.errors << alone.errors;
        if (alone.state != nullptr)
        {
            EXPECT_EQ (*inList.state->getVariable (0), *alone.state) << value;
            EXPECT_EQ (*inList.state->getVariable (1), *alone.state) << value;
            continue;
        }
        EXPECT_EQ (message (inList.errors), message (alone.errors)) << value;
        // In the list the value stands behind "{a = ", which is 5 characters. The named entry
        // comes first, so a bad value is reported there and the second copy is not reached.
        EXPECT_EQ (column (inList.errors), column (alone.errors) + 5) << value << inList.errors;
    }

    // A value below the deepest list read is refused, as any value there.
    for (const char* value : { "1", "\"s\"", "{}" })
        for (const int lists : { 511, 512 })
        {
            // The value is a level of its own: within 511 lists it is level 512 and still allowed,
            // within 512 lists it would be level 513. An empty list inside counts just like a
            // number or a string.
            auto p = parse (juce::String::repeatedString ("{", lists) + value + juce::String::repeatedString ("}", lists));
            EXPECT_EQ (p.state != nullptr, lists == 511) << value << lists;
            if (lists == 512)
            {
                EXPECT_TRUE (p.errors.contains ("=> Values nested deeper than 512 levels.")) << value << p.errors.substring (0, 200);
            }
        }
}

TEST (StateTextReader, MalformedUtf8IsTheReadersError)
{
    // The first text has a lead byte without its second byte inside a string. The second has two
    // continuation bytes without a lead byte after NaN, so the check has to cover bare words as
    // well as strings.
    const char badString[] = { '"', 'a', (char) 0xC3, '"', 0 };
    const char badClass[] = { 'N', 'a', 'N', (char) 0x80, (char) 0x80, 0 };
    for (const char* text : { badString, badClass })
    {
        juce::String errors;
        qel::ToStringExecutionContext context (&errors);
        qel::StateTextReader reader (juce::String::fromUTF8 (text), "bad", context);
        EXPECT_EQ (reader.readValue (true), nullptr);
        EXPECT_TRUE (errors.contains ("=> Invalid UTF-8 text.")) << errors;
        // The line is quoted in the error even though it is not valid text itself.
        EXPECT_TRUE (errors.contains ("Entire line in question: ")) << errors;
    }
}
} // namespace stateTextTest
