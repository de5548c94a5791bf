// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Reporting/ExecutionContext.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <string>
#include <vector>

namespace qel
{
/**
    A view that renders reports as indented lines of text with section timings:

    @code
    Load Libraries
      Information: loaded
    Done Load Libraries (12.5 ms)
    Empty section (0.004 ms)
    @endcode

    Each line is started by writeLine; its line end is written only when the next line
    starts, so the elapsed time of an empty section can still be appended to its title.
    Concrete views supply write and flush.
*/
class TextExecutionContextView : public ExecutionContextView
{
public:
    /** A view at depth 0 with the top-level line count. */
    TextExecutionContextView();

    void beginSection (const juce::String& name) override;
    void endSection() override;
    void asked (const juce::String& question, const juce::String& answer, bool canceled) override;
    void warning (const juce::String& text) override;
    void error (const juce::String& text) override;
    void information (const juce::String& text) override;

    /** Ends the open line, indents by two spaces per open section and writes text (LF as CR LF,
        other control characters escaped: see escapeControlCharacters). */
    virtual void writeLine (const juce::String& text);

    /** Writes raw text. */
    virtual void write (const juce::String& text) = 0;

    /** Flushes what was written. */
    virtual void flush() = 0;

    /** The number of open sections. */
    int getDepth() const noexcept { return depth; }

    /** Formats milliseconds as the section timings show them: six significant digits, "%g". */
    static juce::String formatMilliseconds (double milliseconds);

    /** text with every control character but tab and line feed written as "\xNN" (U+0080 to
        U+009F as "\u0080" to "\u009F"), a carriage return before a line feed dropped: reported
        text may quote outside bytes, which must not drive the terminal that shows a log. */
    static juce::String escapeControlCharacters (const juce::String& text);

protected:
    /** Counts a line in the innermost section (or the top level). */
    void countLine() noexcept;

    /** Two spaces per open section. */
    juce::String getIndentation() const;

    int depth = 0;
    std::vector<uint64_t> lineCounts;
    std::vector<double> sectionStartTimes;
    std::vector<juce::String> sectionNames;
    bool lineOpen = false;
};

/** A text view writing to the process's standard output. */
class StandardOutputExecutionContextView : public TextExecutionContextView
{
public:
    void write (const juce::String& text) override;
    void flush() override;
};

/**
    A text view sending each line to the debug output (standard error on this platform).
    Fragments written with write are kept and start the next line. The lines of an open section
    are sent when the section ends (or when many are waiting), lines outside every section at
    once, and whatever waits when the view is deleted; while a DebugOutputBatch is open on the
    thread, what would be sent waits for the batch's end instead.
*/
class DebugOutputExecutionContextView : public TextExecutionContextView
{
public:
    ~DebugOutputExecutionContextView() override;

    void writeLine (const juce::String& text) override;
    void beginSection (const juce::String& name) override;
    void endSection() override;
    void warning (const juce::String& text) override;
    void error (const juce::String& text) override;
    void information (const juce::String& text) override;
    void write (const juce::String& text) override;
    void flush() override;

private:
    /** writeLine of label (plain text) followed by text. */
    void appendLine (const char* label, const juce::String& text);

    /** Sends the waiting lines. */
    void writeBuffered();

    static constexpr size_t maxBufferedBytes = 16384;

    juce::String pending;
    /** The lines not sent yet, kept for its capacity. */
    std::string buffered;
    /** While beginSection writes the section's title. */
    bool startingSection = false;
    /** The open sections' names as their titles showed them, for their closing lines. */
    std::vector<juce::String> escapedSectionNames;
    /** The last text appendLine found without control characters. */
    juce::String lastPlainText;
};

/**
    While it lives, on its thread: what the debug output views of the thread send waits, in the
    order sent, and goes out when the scope ends (or when much waits) in one write instead of one
    per section. A walk that reports a section per file opens one around a folder's files, so that
    every line is out when the walk is done. Scopes nest; the end of each one sends what waits.

    @code
    {
        const qel::DebugOutputBatch batch;
        for (auto* file : files)
            file->checkModificationTime(); // a section each
    } // their lines go out here
    @endcode
*/
class DebugOutputBatch
{
public:
    DebugOutputBatch() noexcept;

    /** Sends what waits. */
    ~DebugOutputBatch();

    DebugOutputBatch (const DebugOutputBatch&) = delete;
    DebugOutputBatch& operator= (const DebugOutputBatch&) = delete;
};

} // namespace qel
