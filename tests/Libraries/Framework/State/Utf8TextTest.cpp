// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/State/Utf8Text.h"

#include <gtest/gtest.h>

#include <string>

namespace utf8TextTest
{
// Runs tables of byte strings through the strict check, the replacing conversion and the escaping
// conversion, and compares each result with an expected text that has to be well-formed UTF-8
// itself.
TEST (Utf8Text, MalformedSequencesBecomeReplacementCharacters)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        bool wellFormed;
        const char* text; // as UTF-8
    };
    // Malformed bytes are replaced one by one, not per sequence: the cut e2 82 gives two U+FFFD
    // (ef bf bd), and f4 90 80 80 gives four. Good bytes next to them stay.
    const Case cases[] = {
        { "ascii", "abc", true, "abc" },
        { "two, three and four bytes", "\xc3\xa9\xe2\x82\xac\xf0\x9f\x8e\xac", true, "\xc3\xa9\xe2\x82\xac\xf0\x9f\x8e\xac" },
        { "overlong two bytes", "a\xc1\x93z", false, "a\xef\xbf\xbd\xef\xbf\xbdz" },
        { "overlong three bytes", "\xe0\x80\xafz", false, "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbdz" },
        { "surrogate", "\xed\xa0\x80", false, "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd" },
        { "above U+10FFFF", "\xf4\x90\x80\x80", false, "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd" },
        { "latin-1", "caf\xe9 au lait", false, "caf\xef\xbf\xbd au lait" },
        { "cut at the end", "ab\xe2\x82", false, "ab\xef\xbf\xbd\xef\xbf\xbd" },
        { "stray continuation", "\x80", false, "\xef\xbf\xbd" },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (qel::isWellFormedUtf8 (c.bytes.data(), c.bytes.size()), c.wellFormed) << c.name;
        EXPECT_EQ (qel::stringFromUntrustedUtf8 (c.bytes.data(), c.bytes.size()), juce::String::fromUTF8 (c.text)) << c.name;
    }
}
TEST (Utf8Text, MessagesShowMalformedAndControlBytesEscaped)
{
    struct Case
    {
        // Kept as std::string so that a zero byte counts: the length 8 in the last case keeps all
        // of "nul\0byte", where the bare literal would end at "nul".
        std::string bytes;
        const char* text; // as UTF-8
    };
    // Well-formed text can still be escaped: 1b and 7f become \x1B and \x7F, while tab, CR and LF
    // pass unchanged.
    const Case cases[] = {
        { "caf\xc3\xa9 \xe2\x82\xac", "caf\xc3\xa9 \xe2\x82\xac" },
        { "tab\tline\r\n", "tab\tline\r\n" },
        { "caf\xe9 au lait", "caf\\xE9 au lait" },
        { "ab\xe2\x82", "ab\\xE2\\x82" },
        { "\x1b[31mred\x7f", "\\x1B[31mred\\x7F" },
        { std::string ("nul\0byte", 8), "nul\\x00byte" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (qel::escapedStringFromUntrustedUtf8 (c.bytes.data(), c.bytes.size()), juce::String::fromUTF8 (c.text)) << c.text;
}
} // namespace utf8TextTest
