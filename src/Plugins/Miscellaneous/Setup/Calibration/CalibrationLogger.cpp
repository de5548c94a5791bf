// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/Calibration/CalibrationLogger.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"

#include <optional>

namespace vimor
{
namespace
{
// Collects the messages of a calibration in one growing text, indented by open section, and keeps
// errors and warnings in separate lists for the summary. The logging methods end in writeLine,
// which applies the verbosity and this limit before setText replaces the text. The lists are
// filled regardless of both, so writeSummary can count messages that the text does not show. clear
// resets text, lists, sections and line count together.
constexpr int maxLines = 3000;
}

void CalibrationLogVerbosity::addValues (qel::EnumerationClass& cls)
{
    // Each name takes the current number of elements as its value, so the order of the names
    // decides their numbers.
    for (const char* name : { "normal", "verbose", "disabled" })
        cls.addValue (name, cls.getNumElements());
}

//==============================================================================
void CalibrationLogger::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&CalibrationLogger::verbosity, "CalibrationLogVerbosity", "verbosity");
    c.readOnlyVariable (&CalibrationLogger::text, "MultiLineString", "text", { { "default", "\"\"" } });
}

CalibrationLogger::CalibrationLogger() : Object (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
    volatileText = true;
}

bool CalibrationLogger::recordsChangesAsWhole() const
{
    return true;
}

void CalibrationLogger::setText (const juce::String& newText)
{
    // The optional keeps the transaction open until the function returns; a builder declared
    // inside the if would end before the text is set.
    std::optional<qel::VolatileTransactionBuilder> guard;
    if (volatileText)
        guard.emplace (text);
    text.setValue (newText, true);
}

void CalibrationLogger::clear()
{
    setText ({});
    sections.clear();
    errors.clear();
    warnings.clear();
    // Lets writeLine write again after the limit was reached.
    numLines = 0;
}

void CalibrationLogger::writeLine (const juce::String& line)
{
    if (verbosity.getValue() == CalibrationLogVerbosity::disabled)
        return;
    // Calls 1 to 3000 write their line, call 3001 writes the notice, and later ones are only
    // counted. Lines dropped by the disabled verbosity are not counted.
    if (numLines < maxLines)
        setText (appendedText (line));
    else if (numLines == maxLines)
        setText (appendedText ("Too many lines, skipping the remainder sorry..."));
    ++numLines;
}

juce::String CalibrationLogger::appendedText (const juce::String& line) const
{
    // The text grows by a line at a time: the new line is put together first, so that the whole
    // text is copied once, not once per part.
    juce::String added ("\n");
    // One step of two spaces is added even outside sections, so two open sections give six spaces.
    for (int i = sections.size() + 1; i > 0; --i)
        added += "  ";
    added += line;
    return text.getValue() + added;
}

void CalibrationLogger::logInfo (const juce::String& line, bool important)
{
    const auto level = verbosity.getValue();
    // Normal shows important lines only, verbose shows them all, and disabled shows none.
    if (level == CalibrationLogVerbosity::verbose || (level == CalibrationLogVerbosity::normal && important))
        writeLine (line);
}

void CalibrationLogger::logError (const juce::String& error)
{
    writeLine ("ERROR: " + error);
    // Recorded even when writeLine dropped the line, so a disabled or full log still ends as
    // failed.
    errors.add (error);
}

void CalibrationLogger::logWarning (const juce::String& warning)
{
    writeLine ("WARNING: " + warning);
    warnings.add (warning);
}

void CalibrationLogger::beginSection (const juce::String& name)
{
    // The heading is written before the section is added, so it stands one step further out than
    // the lines inside it.
    writeLine (" == " + name);
    sections.add (name);
}

void CalibrationLogger::endSection()
{
    // An endSection without a matching beginSection does nothing.
    if (! sections.isEmpty())
        sections.remove (sections.size() - 1);
}

void CalibrationLogger::writeEmptyLine()
{
    // The line still carries its indentation and counts towards the limit.
    writeLine ({});
}

void CalibrationLogger::writeSummary()
{
    // Two errors and one warning give "Failed: 2 errors, 1 warnings"; a clean run gives "Success:
    // 0 warnings".
    juce::String summary = errors.isEmpty() ? juce::String ("Success: ") : "Failed: " + juce::String (errors.size()) + " errors, ";
    logInfo (summary + juce::String (warnings.size()) + " warnings", true);
}

void CalibrationLogger::setVerbosity (CalibrationLogVerbosity::Value value)
{
    if (verbosity.getValue() == value)
        verbosity.changed();
    else
        verbosity.setValue (value);
}

CalibrationLogger* CalibrationLogger::findCalibrationLogger (const qel::Object& element)
{
    // The class is looked up by name; when it is not registered there is no logger to find.
    auto* calibratorClass = qel::findClassByName ("Calibrator");
    if (calibratorClass == nullptr)
        return nullptr;
    // Starts at the parent, so the element itself is not considered. The nearest matching ancestor
    // decides, even if its logger turns out to be null.
    for (auto* ancestor = element.getParent(); ancestor != nullptr; ancestor = ancestor->getParent())
        if (ancestor->getClass() != nullptr && ancestor->getClass()->inheritsFrom (calibratorClass))
            return qel::dynamicCast<CalibrationLogger> (ancestor->getVariableByName ("logger"));
    return nullptr;
}

} // namespace vimor
