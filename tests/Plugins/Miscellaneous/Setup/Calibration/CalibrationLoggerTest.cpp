// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The calibration logger's report: its exact text, verbosity, the line cap and the summary, and
// that the report never enters the undo history.
#include "CalibrationTestSupport.h"

#include "Plugins/Miscellaneous/Setup/Calibration/CalibrationLogger.h"

namespace calibrationLoggerTest
{
using calibrationTestSupport::CalibrationSuite;
using vimor::CalibrationLogger;
using vimor::CalibrationLogVerbosity;

// Drives a logger through sections, messages and a summary, then compares the whole text it holds.
// Each written line begins with a newline, so a non-empty text opens with an empty line. Errors
// and warnings go both into the text and into lists of their own, and those lists keep filling
// when the text takes nothing more. Calling clear resets text, lists and line count together, so
// one logger can serve several runs.
CalibrationLogger* makeLogger()
{
    // The class is looked up by name and the result is null when it is not registered, so the
    // suite must have registered the calibration classes before this is called.
    return calibrationTestSupport::make<CalibrationLogger> ("CalibrationLogger");
}

TEST_F (CalibrationSuite, AShortRunReadsExactly)
{
    vimortest::Held held (makeLogger());
    auto& logger = *held.as<CalibrationLogger>();
    EXPECT_EQ (logger.verbosity.getValue(), CalibrationLogVerbosity::normal);
    logger.beginSection ("Initialize");
    // The flag marks the message as important. At normal verbosity this line is written, while the
    // "details" line below is left out of both the text and the line count.
    logger.logInfo ("Num variables: 9", true);
    logger.logInfo ("details", false);
    logger.logError ("Could not initialize optimizer: ");
    logger.beginSection ("Step");
    logger.logWarning ("Slow");
    logger.writeEmptyLine();
    logger.endSection();
    logger.endSection();
    logger.logError ("Optimizer lost");
    logger.writeSummary();
    // Plain lines are indented by two spaces plus two for each open section, and a section's title
    // by one space more than the lines around it: 2 outside, 3 for "== Initialize", 4 inside it, 5
    // for "== Step", 6 inside that. After both sections end, the last error is back at 2.
    EXPECT_EQ (logger.text.getValue(), "\n"
                                       "   == Initialize\n"
                                       "    Num variables: 9\n"
                                       "    ERROR: Could not initialize optimizer: \n"
                                       "     == Step\n"
                                       "      WARNING: Slow\n"
                                       "      \n"
                                       "  ERROR: Optimizer lost\n"
                                       "  Failed: 2 errors, 1 warnings");
    // The lists hold the bare messages, without indent or the "ERROR: " and "WARNING: " prefixes.
    EXPECT_EQ (logger.getErrors(), juce::StringArray ({ "Could not initialize optimizer: ", "Optimizer lost" }));
    EXPECT_EQ (logger.getWarnings(), juce::StringArray ({ "Slow" }));
    // Two titles, one info, two errors, one warning, the empty line and the summary make 8. Ending
    // a section writes no line.
    EXPECT_EQ (logger.getNumLines(), 8);

    logger.clear();
    EXPECT_EQ (logger.text.getValue(), "");
    // Only errors turn the summary into a failure. The zero count also shows that clear emptied
    // the lists, since a warning had been logged before.
    logger.writeSummary();
    EXPECT_EQ (logger.text.getValue(), "\n  Success: 0 warnings");
}

TEST_F (CalibrationSuite, VerbosityDecidesWhatIsWrittenAndCounted)
{
    struct Row
    {
        CalibrationLogVerbosity::Value verbosity;
        const char* text;
        int lines;
    };
    const Row rows[] = { { CalibrationLogVerbosity::normal, "\n  important\n  ERROR: e", 2 },
                         { CalibrationLogVerbosity::verbose, "\n  important\n  detail\n  ERROR: e", 3 },
                         { CalibrationLogVerbosity::disabled, "", 0 } };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.text);
        vimortest::Held held (makeLogger());
        auto& logger = *held.as<CalibrationLogger>();
        logger.setVerbosity (row.verbosity);
        logger.logInfo ("important", true);
        logger.logInfo ("detail", false);
        logger.logError ("e");
        EXPECT_EQ (logger.text.getValue(), row.text);
        EXPECT_EQ (logger.getNumLines(), row.lines);
        // One error is counted in every row, including the disabled one whose text stays empty.
        EXPECT_EQ (logger.getErrors().size(), 1);

        // A disabled logger still counts its errors for a later summary.
        logger.setVerbosity (CalibrationLogVerbosity::normal);
        // The summary is subject to verbosity too, so the logger is set back to normal before it
        // is written.
        logger.writeSummary();
        EXPECT_TRUE (logger.text.getValue().endsWith ("\n  Failed: 1 errors, 0 warnings"));
    }

    // setVerbosity notifies even when the value stays.
    vimortest::Held held (makeLogger());
    auto& logger = *held.as<CalibrationLogger>();
    const auto before = logger.verbosity.getNumChanges();
    logger.setVerbosity (CalibrationLogVerbosity::normal);
    EXPECT_GT (logger.verbosity.getNumChanges(), before);
}

TEST_F (CalibrationSuite, TheThreeThousandAndFirstLineIsANoticeAndLaterOnesAreDropped)
{
    vimortest::Held held (makeLogger());
    auto& logger = *held.as<CalibrationLogger>();
    // The second round repeats the same counts on the same logger, which holds only if clear
    // restarted the line count.
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE (round);
        for (int i = 0; i < 3005; ++i)
            logger.logInfo ("line " + juce::String (i), true);
        logger.logWarning ("late");
        juce::StringArray lines;
        lines.addLines (logger.text.getValue());
        ASSERT_EQ (lines.size(), 3002);
        EXPECT_EQ (lines[3000], "  line 2999");
        EXPECT_EQ (lines[3001], "  Too many lines, skipping the remainder sorry...");
        // The warning came after the cap and is missing from the text, yet it is still listed.
        EXPECT_EQ (logger.getWarnings(), juce::StringArray ({ "late" }));
        // The count runs on past the cap: 3005 infos and one warning. The notice takes the place
        // of a line and adds none.
        EXPECT_EQ (logger.getNumLines(), 3006);
        logger.clear(); // the cap starts again
    }
}

class CalibrationLoggerHistory : public elementTestSupport::ServiceFixture
{
protected:
    // This static function hides the one of the base class, so the base's set-up has to be called
    // explicitly.
    static void SetUpTestSuite()
    {
        ServiceFixture::SetUpTestSuite();
        calibrationTestSupport::ensureCalibrationClasses();
    }
};

TEST_F (CalibrationLoggerHistory, TheReportIsMirroredButNeverEntersTheHistory)
{
    transactionTestSupport::BatchRecorder mirror;
    service.dataSpace.setMirrorSource (&mirror);
    auto& logger = adopt (makeLogger());
    // Taken after the logger is adopted, so that only the two log calls could change it.
    const auto edits = service.numEdits();
    logger.logInfo ("first", true);
    logger.logError ("second");
    EXPECT_EQ (service.numEdits(), edits);
    EXPECT_EQ (mirror.batches.size(), 2u);
    // The recorder is a local and is destroyed before the fixture's service, so it is detached
    // first.
    service.dataSpace.clearMirrorSource();
}
} // namespace calibrationLoggerTest
