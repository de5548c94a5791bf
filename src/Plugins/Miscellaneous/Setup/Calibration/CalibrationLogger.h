// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Enumeration.h"
#include "Libraries/Framework/Value/StringObject.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"

namespace vimor
{
/** How much a calibration logger writes. */
class CalibrationLogVerbosity : public qel::Enumeration
{
    QEL_OBJECT (CalibrationLogVerbosity, qel::Enumeration)

public:
    /** The values. */
    enum Value
    {
        normal,  ///< important informational lines, errors and warnings
        verbose, ///< every line
        disabled ///< nothing is written
    };
    /** Adds "normal", "verbose" and "disabled". */
    static void addValues (qel::EnumerationClass& cls);
    /** Normal. */
    CalibrationLogVerbosity() noexcept : Enumeration (staticMetaClass, normal) {}
};

/**
    The report of a calibration run: a multi-line text the user reads among the calibrator's
    parameters, written by the calibrator and its optimiser. Every line starts with a newline and
    two spaces, two more per open section; at most 3000 lines are written between two clears.
    Writes of the text are volatile: they reach the mirror but never the undo history.

    @code
    logger.beginSection ("Initialize");
    logger.logInfo ("Num variables: 8", true);
    logger.endSection();
    logger.writeSummary();                 // "Success: 0 warnings"
    @endcode
*/
class CalibrationLogger : public qel::Object
{
    /** Declares verbosity and text. */
    VIMOR_OBJECT_DECLARING_VARIABLES (CalibrationLogger, qel::Object);
    /** Normal verbosity, empty text. */
    CalibrationLogger();

    /** Empties the text and the section, error and warning lists; the line count restarts. */
    void clear();
    /** Writes text as a line, indented by the open sections; nothing when disabled. The 3001st
        line since the last clear is replaced by "Too many lines, skipping the remainder sorry...",
        later ones are dropped. */
    void writeLine (const juce::String& line);
    /** Writes the line when verbose, or when normal and important. */
    void logInfo (const juce::String& line, bool important);
    /** Writes "ERROR: " + text and lists the error (even when nothing is written). */
    void logError (const juce::String& error);
    /** Writes "WARNING: " + text and lists the warning (even when nothing is written). */
    void logWarning (const juce::String& warning);
    /** Writes " == " + name, then opens a section. */
    void beginSection (const juce::String& name);
    /** Closes the innermost section; nothing when none is open. */
    void endSection();
    /** Writes a line holding its indentation only. */
    void writeEmptyLine();
    /** Writes, as an important line, "Success: " or "Failed: " + errors + " errors, ", then the
        number of warnings and " warnings". */
    void writeSummary();
    /** Sets verbosity, notifying even when it does not change. */
    void setVerbosity (CalibrationLogVerbosity::Value value);
    /** Whether logInfo writes lines that are not important: callers skip composing them when not. */
    bool writesDetails() const noexcept { return verbosity.getValue() == CalibrationLogVerbosity::verbose; }

    /** The errors logged since the last clear. */
    const juce::StringArray& getErrors() const noexcept { return errors; }
    /** The warnings logged since the last clear. */
    const juce::StringArray& getWarnings() const noexcept { return warnings; }
    /** The number of lines written since the last clear. */
    int getNumLines() const noexcept { return numLines; }

    /** The logger of the nearest calibrator enclosing element; null. */
    static CalibrationLogger* findCalibrationLogger (const qel::Object& element);

    /** True. */
    bool recordsChangesAsWhole() const override;

    /** How much is written. */
    CalibrationLogVerbosity verbosity;
    /** The report. */
    qel::MultiLineString text;

private:
    void setText (const juce::String& newText);
    /** The text with line appended below it, indented by the open sections. */
    juce::String appendedText (const juce::String& line) const;

    juce::StringArray sections, errors, warnings;
    int numLines = 0;
    bool volatileText = false;
};

} // namespace vimor
