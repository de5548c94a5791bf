// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Reporting/TextExecutionContextView.h"

namespace qel
{
/**
    A text view writing into a log file of its own in the folder "logs" of the program's
    data folder, through the program's logger thread: each line starts with the local time
    and a tab. The file is named "<program> <branch> <view name> <time>.txt"; construction
    replaces an existing file of that name and writes the opening banner, destruction the
    closing banner, then queues the closing of the file. Without a program nothing is written.
*/
class LoggerExecutionContextView : public TextExecutionContextView
{
public:
    /** Names the log file after viewName and writes the opening banner. */
    explicit LoggerExecutionContextView (const juce::String& viewName);

    /** Writes the closing banner and queues the closing of the file. */
    ~LoggerExecutionContextView() override;

    void writeLine (const juce::String& text) override;
    void write (const juce::String& text) override;
    void flush() override;

    /** The log file. */
    const juce::File& getLogFile() const noexcept { return logFile; }

private:
    juce::File logFile;
};

} // namespace qel
