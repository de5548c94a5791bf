// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <juce_core/juce_core.h>

namespace vimor
{
/**
    Checks made on outside text before the toolkit's XML or JSON parser reads it. Those parsers
    recurse once per nesting level without a limit, so a small file of many opening brackets or
    unclosed elements exhausts the stack of the thread that reads it; the XML parser also reads
    past its buffer on some malformed references. Each check walks the text once, without
    recursion, and answers what it found.

    @code
    if (const auto found = ToolkitParserInput::checkXml (text, 64); ! found.isSafe())
        return failure (found.reason);
    auto document = juce::parseXML (text);
    @endcode
*/
struct ToolkitParserInput
{
    /** What a check found. */
    struct Verdict
    {
        /** Why the text must not be parsed; empty when it may. */
        juce::String reason;
        /** Whether the reason is the nesting (the text may be well-formed otherwise). */
        bool tooDeep = false;

        bool isSafe() const noexcept { return reason.isEmpty(); }
    };

    /** Why the toolkit's XML parser must not read text, if it must not:
        - "illegal escape sequence" when an '&' in character data, a start tag or the document
          type declaration does not begin a well-formed reference ("&name;", "&#65;",
          "&#x41;" naming a character XML allows); comments, character data sections and
          processing instructions are not searched, as the parser skips them;
        - "entities referring to other entities are not supported" when the document type
          declaration holds any reference (the parser substitutes those from the wrong
          positions, so a few hundred bytes can grow without bound);
        - "elements nested deeper than N levels (D)" when more than maximumDepth elements are
          open at once (an element that closes itself opens none), counting the elements the
          declaration's entities may add. */
    static Verdict checkXml (const juce::String& text, int maximumDepth);

    /** Why the toolkit's JSON parser must not read text, if it must not: "values nested
        deeper than N levels (D)" when arrays and objects nest deeper than maximumDepth. Brackets
        inside strings do not count. */
    static Verdict checkJson (const juce::String& text, int maximumDepth);

    /** The text of the nesting message: "<what> nested deeper than N levels (D)", numbers with
        thousands separated by commas. */
    static juce::String nestingMessage (const juce::String& what, int maximumDepth, std::int64_t depth);
    /** A count as messages about outside files write it: "16,777,216". */
    static juce::String formatCount (std::int64_t count);
};

} // namespace vimor
