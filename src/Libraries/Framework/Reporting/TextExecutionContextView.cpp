// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Reporting/TextExecutionContextView.h"

#include <cstdio>
#include <iostream>

namespace qel
{
TextExecutionContextView::TextExecutionContextView()
{
    lineCounts.push_back (0);
}

juce::String TextExecutionContextView::formatMilliseconds (double milliseconds)
{
    char buffer[64];
    std::snprintf (buffer, sizeof (buffer), "%g", milliseconds);
    return juce::String (buffer);
}

juce::String TextExecutionContextView::escapeControlCharacters (const juce::String& text)
{
    const auto isControl = [] (juce::juce_wchar c) { return (c < 0x20 && c != '\t' && c != '\n') || (c >= 0x7f && c <= 0x9f); };
    auto p = text.getCharPointer();
    while (! p.isEmpty() && ! isControl (*p))
        ++p;
    if (p.isEmpty())
        return text;

    juce::String escaped;
    escaped.preallocateBytes (text.getNumBytesAsUTF8() + 16);
    for (auto q = text.getCharPointer(); ! q.isEmpty(); ++q)
    {
        const auto c = *q;
        if (c == '\r' && q[1] == '\n')
            continue;
        if (! isControl (c))
            escaped += c;
        else if (c < 0x80)
            escaped << "\\x" << juce::String::toHexString ((int) c).paddedLeft ('0', 2).toUpperCase();
        else
            escaped << "\\u00" << juce::String::toHexString ((int) c).toUpperCase();
    }
    return escaped;
}

void TextExecutionContextView::countLine() noexcept
{
    ++lineCounts.back();
}

juce::String TextExecutionContextView::getIndentation() const
{
    return juce::String::repeatedString ("  ", juce::jmax (0, depth));
}

void TextExecutionContextView::writeLine (const juce::String& text)
{
    if (lineOpen)
    {
        write ("\r\n");
        lineOpen = false;
    }
    countLine();
    write (getIndentation());
    write (escapeControlCharacters (text).replace ("\n", "\r\n"));
    flush();
    lineOpen = true;
}

void TextExecutionContextView::beginSection (const juce::String& name)
{
    sectionNames.push_back (name);
    writeLine (name);
    ++depth;
    lineCounts.push_back (0);
    sectionStartTimes.push_back (juce::Time::getMillisecondCounterHiRes());
}

void TextExecutionContextView::endSection()
{
    // Unpaired calls would pop the top-level entry; ignore them.
    if (sectionNames.empty() || lineCounts.size() < 2)
        return;

    --depth;
    const auto elapsed = formatMilliseconds (juce::Time::getMillisecondCounterHiRes() - sectionStartTimes.back());
    const auto& name = sectionNames.back();

    if (lineCounts.back() == 0)
    {
        write (" (" + elapsed + " ms)");
        flush();
    }
    else
    {
        writeLine (name.isEmpty() ? "Done (" + elapsed + " ms)" : "Done " + name + " (" + elapsed + " ms)");
    }

    sectionNames.pop_back();
    sectionStartTimes.pop_back();
    lineCounts.pop_back();
}

void TextExecutionContextView::asked (const juce::String& question, const juce::String& answer, bool canceled)
{
    writeLine ("Asked: " + question + " => " + (canceled ? juce::String ("Canceled") : answer));
}

void TextExecutionContextView::warning (const juce::String& text)
{
    writeLine ("Warning: " + text);
}

void TextExecutionContextView::error (const juce::String& text)
{
    writeLine ("Error: " + text);
}

void TextExecutionContextView::information (const juce::String& text)
{
    writeLine ("Information: " + text);
}

//==============================================================================
void StandardOutputExecutionContextView::write (const juce::String& text)
{
    std::cout << text.toRawUTF8();
}

void StandardOutputExecutionContextView::flush()
{
    std::cout.flush();
}

//==============================================================================
void DebugOutputExecutionContextView::writeLine (const juce::String& text)
{
    countLine();
    auto line = pending + getIndentation() + text + "\n";
    pending.clear();
    // The debug output of this system is the error stream, as the toolkit's outputDebugString
    // writes it, but in one write per line: that writes the text and its line end apart, and
    // file listings log a section per file.
    std::cerr << line.toRawUTF8() << std::flush;
}

void DebugOutputExecutionContextView::write (const juce::String& text)
{
    pending += text;
}

void DebugOutputExecutionContextView::flush() {}

} // namespace qel
