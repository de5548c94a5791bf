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
    write (text.replace ("\n", "\r\n"));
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
    auto line = pending + getIndentation() + text;
    pending.clear();
    juce::Logger::outputDebugString (line);
}

void DebugOutputExecutionContextView::write (const juce::String& text)
{
    pending += text;
}

void DebugOutputExecutionContextView::flush() {}

} // namespace qel
