// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Reporting/ScopedErrorCapture.h"
#include "Libraries/Framework/Reporting/TextExecutionContextView.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <iomanip>
#include <regex>
#include <vector>

namespace executionContextTest
{
/** A text view writing into a string; flushes are counted. */
struct StringTextView : qel::TextExecutionContextView
{
    explicit StringTextView (std::string& out)
        : out (out) {}
    // Appends the text exactly as received and adds nothing, so the line breaks and indentation in
    // the expected strings come from the base class.
    void write (const juce::String& text) override { out += text.toStdString(); }
    void flush() override { ++flushes; }
    std::string& out;
    int flushes = 0;
};

/** Elapsed times vary: replace each "(<number> ms)" by "(T ms)". */
std::string maskTimes (const std::string& text)
{
    // The class holds digits, signs, the point and "e", so times in exponent form match too:
    // "(1.234e-05 ms)" becomes "(T ms)". The expression is static, so it is built once and shared
    // by all calls.
    static const std::regex timing (R"(\([-+0-9.e]+ ms\))");
    return std::regex_replace (text, timing, "(T ms)");
}

/** Records what reaches a plain view. */
struct RecordingView : qel::ExecutionContextView
{
    // Both the log and the optional flag are referred to, not copied, and must outlive the view.
    // Without a flag the destructor records nothing.
    explicit RecordingView (juce::StringArray& log, bool* deleted = nullptr)
        : log (log), deleted (deleted) {}
    // Lets a test see when a context deletes the view, since the view itself cannot be asked
    // afterwards.
    ~RecordingView() override
    {
        if (deleted != nullptr)
            *deleted = true;
    }
    void beginSection (const juce::String& name) override { log.add ("begin " + name); }
    void endSection() override { log.add ("end"); }
    void asked (const juce::String& q, const juce::String& a, bool c) override { log.add ("asked " + q + " " + a + (c ? " canceled" : "")); }
    void warning (const juce::String& text) override { log.add ("warning " + text); }
    void error (const juce::String& text) override { log.add ("error " + text); }
    void information (const juce::String& text) override { log.add ("information " + text); }
    juce::StringArray& log;
    bool* deleted;
};

// The context has no target string, so what a test finds in "out" came through the attached text
// view.
struct TextViewTest : ::testing::Test
{
    qel::ToStringExecutionContext context;
    std::string out;
    // Not owned here: the context deletes its views, so a test may read through this pointer but
    // must not delete it.
    StringTextView* view = nullptr;

    void SetUp() override
    {
        view = new StringTextView (out);
        context.addView (view);
    }
};

// The time joins the name because nothing was reported in between. No line break follows it: the
// text view writes a break before the next line, not after the current one.
TEST_F (TextViewTest, EmptySectionRendersAsOneLineWithItsTime)
{
    context.beginSection ("Load");
    context.endSection();
    EXPECT_EQ (maskTimes (out), "Load (T ms)");
    EXPECT_TRUE (std::regex_search (out, std::regex (R"(^Load \([0-9.e+-]+ ms\)$)")));
}

// Each open section indents by two spaces, so "one", two sections deep, gets four. A section that
// contained something closes with its own "Done" line at the depth of its name, while "Empty"
// keeps its time on its opening line. The final warning is back at depth 0.
TEST_F (TextViewTest, SectionWithReportsEndsWithDoneLineAtItsIndentation)
{
    context.beginSection ("Outer");
    context.beginSection ("Inner");
    context.information ("one");
    context.endSection();
    context.beginSection ("Empty");
    context.endSection();
    context.endSection();
    context.warning ("after");

    EXPECT_EQ (maskTimes (out),
               "Outer\r\n"
               "  Inner\r\n"
               "    Information: one\r\n"
               "  Done Inner (T ms)\r\n"
               "  Empty (T ms)\r\n"
               "Done Outer (T ms)\r\n"
               "Warning: after");
    EXPECT_EQ (view->getDepth(), 0);
}

// The opening line is written even though it is empty, hence the leading break. The closing line
// drops the name together with the space before it.
TEST_F (TextViewTest, UnnamedSectionEndsWithPlainDone)
{
    context.beginSection ("");
    context.error ("bad");
    context.endSection();
    EXPECT_EQ (maskTimes (out), "\r\n  Error: bad\r\nDone (T ms)");
}

// Indentation belongs to the start of a report, not to each line of its text: "b" starts at the
// left edge although the section is one level deep.
TEST_F (TextViewTest, LineFeedsBecomeCrLfWithoutIndentingTheContinuation)
{
    context.beginSection ("S");
    context.information ("a\nb");
    EXPECT_EQ (out, "S\r\n  Information: a\r\nb");
}

TEST_F (TextViewTest, ControlCharactersAreEscapedSoThatQuotedBytesCannotDriveATerminal)
{
    context.error (juce::String::fromUTF8 ("bad \x1b[2J\x07 name\r\nnext\rline\ttab \xc2\x9b"));
    EXPECT_EQ (out, "Error: bad \\x1B[2J\\x07 name\r\nnext\\x0Dline\ttab \\u009B");
}

TEST (TextExecutionContextView, EscapingLeavesTextAloneAndEscapesEachControlCharacter)
{
    struct Case
    {
        const char* text; // as UTF-8
        const char* escaped;
    };
    const Case cases[] = {
        { "plain \xc3\xa9t\xc3\xa9 \xe2\x82\xac", "plain \xc3\xa9t\xc3\xa9 \xe2\x82\xac" },
        { "tab\tand\nline feed", "tab\tand\nline feed" },
        { "\x01\x1f\x7f", "\\x01\\x1F\\x7F" },
        { "crlf\r\nalone\r", "crlf\nalone\\x0D" },
        { "c1 \xc2\x80\xc2\x9f, not \xc2\xa0", "c1 \\u0080\\u009F, not \xc2\xa0" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (qel::TextExecutionContextView::escapeControlCharacters (juce::String::fromUTF8 (c.text)), juce::String::fromUTF8 (c.escaped)) << c.text;
}

TEST (TextExecutionContextView, EscapingFindsAControlCharacterAtAnyPlaceOfALongText)
{
    // Long plain text is cleared eight bytes at a time: a character to escape is found wherever
    // it stands, and the characters next to it are kept.
    const struct
    {
        const char* character;
        // The last four entries must come out unchanged. Space and "~" are the direct neighbours
        // of the escaped ranges, 0x20 after 0x1F and 0x7E before 0x7F, so a limit that is off by
        // one shows here.
        const char* escaped;
    } cases[] = { { "\x01", "\\x01" }, { "\x1b", "\\x1B" }, { "\x1f", "\\x1F" }, { "\x7f", "\\x7F" }, { "\xc2\x85", "\\u0085" }, { "\r", "\\x0D" }, { "\xc3\xa9", "\xc3\xa9" }, { "\t", "\t" }, { "~", "~" }, { " ", " " } };
    for (const auto& c : cases)
        for (int at = 0; at <= 24; ++at)
        {
            // The filler is 24 characters in total, so the tested character visits each offset
            // within an eight-byte step as well as both ends. For at = 9 it follows nine "a" and
            // precedes fifteen "z". Different letters on the two sides reveal a neighbour that was
            // lost or swapped.
            const auto before = std::string ((size_t) at, 'a'), after = std::string ((size_t) (24 - at), 'z');
            EXPECT_EQ (qel::TextExecutionContextView::escapeControlCharacters (juce::String::fromUTF8 ((before + c.character + after).c_str())),
                       juce::String::fromUTF8 ((before + c.escaped + after).c_str()))
                << "at " << at << ": " << c.escaped;
        }
}

// The capture works by attaching a view of its own to the context for as long as it lives. It
// therefore knows nothing of reports made earlier, and the other views go on receiving everything.
TEST (ScopedErrorCapture, KeepsTheFirstErrorWhileItLivesAndLeavesTheViewsTheirReports)
{
    juce::String reports;
    qel::ToStringExecutionContext context (&reports);
    juce::StringArray seen;
    context.addView (new RecordingView (seen));
    context.error ("before");
    {
        const qel::ScopedErrorCapture capture (context);
        // The error "before" was reported ahead of the capture, so it does not count.
        EXPECT_EQ (capture.getFirstError(), "");
        context.warning ("a warning");
        context.error ("first\nsecond line");
        context.error ("second");
        // Neither the warning nor the later error replaces the first error, and its second line is
        // kept.
        EXPECT_EQ (capture.getFirstError(), "first\nsecond line");
        // The recording view and the capture's view.
        EXPECT_EQ (context.getNumContextViews(), 2);
    }
    EXPECT_EQ (context.getNumContextViews(), 1) << "the capture's view leaves with it";
    context.error ("after");
    EXPECT_EQ (seen, juce::StringArray ({ "error before", "warning a warning", "error first\nsecond line", "error second", "error after" }));
}

// A canceled question shows "Canceled" in place of the answer, so the "No" passed with it does not
// appear.
TEST_F (TextViewTest, QuestionsRenderWithAnswerOrCanceled)
{
    context.notifyAsked ("Save?", "Yes", false);
    context.notifyAsked ("Quit?", "No", true);
    EXPECT_EQ (out, "Asked: Save? => Yes\r\nAsked: Quit? => Canceled");
}

// Two reports must give exactly two flushes, one for each line. Flushing less often would hold
// back the latest line, and flushing more often would raise this count.
TEST_F (TextViewTest, EachLineIsFlushed)
{
    context.information ("a");
    context.information ("b");
    EXPECT_EQ (view->flushes, 2);
}

TEST (TextExecutionContextView, ElapsedMillisecondsUseSixSignificantDigits)
{
    const std::pair<double, const char*> cases[] = {
        { 12.345678, "12.3457" },
        { 1234.567, "1234.57" },
        { 1234567.0, "1.23457e+06" },
        { 3.0, "3" },
        { 0.0001, "0.0001" },
        { 0.00001234, "1.234e-05" },
        { 0.5, "0.5" },
        { 100000.0, "100000" },
        { 0.0, "0" },
        { 999999.5, "1e+06" },
        { -2.5, "-2.5" },
    };
    for (auto& [ms, text] : cases)
        EXPECT_EQ (qel::TextExecutionContextView::formatMilliseconds (ms), text) << ms;
}

TEST (TextExecutionContextView, ElapsedMillisecondsReadAsTheLibrarysGeneralFormWrites)
{
    // Against std::to_chars (general, six digits): half-way cases (3.140625 has seven significant
    // digits ending in 5, exactly), values that round up to the next power of ten, the ends of
    // the ranges with and without exponent, and a log-uniform sweep of ten decades.
    const auto expected = [] (double ms) {
        // std::to_chars writes no terminating zero, so the string is built from the start of the
        // buffer and the returned end pointer.
        char buffer[64];
        return std::string (buffer, std::to_chars (buffer, buffer + sizeof (buffer), ms, std::chars_format::general, 6).ptr);
    };
    // 3.140625 is 201/64 and thus exact in binary, which makes its sixth digit a true tie; the two
    // values after it lie just above and just below. Pairs such as 0.0001 and
    // 0.00009999999999999999 stand on either side of a change of form.
    std::vector<double> values { 3.140625, 3.1406250000000004, 3.1406249999999996, 12.34375, 12.34385, 0.0001, 0.00010000000000000002,
                                 0.00009999999999999999, 9.999995, 9.9999949999999999, 0.000999999, 0.0009999995, 99999.95, 99999.949999999997,
                                 99999.99, 99999.999999999985, 1.0, 10.0, 100.0, 1000.0, 10000.0, 0.001, 0.01, 0.1, 0.000123456789, 42.0 };
    // A fixed seed gives the same sweep on each run, so a reported mismatch can be reproduced.
    std::uint64_t seed = 12345;
    for (int i = 0; i < 200000; ++i)
    {
        // The unsigned multiplication wraps modulo 2^64 by the rules of the language, which this
        // generator relies on.
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        // The shift keeps the upper 53 bits, as many as a double holds exactly, and the divisor is
        // 2^53. The quotient lies in [0, 1), so the exponent runs from -6 up to 4 and each decade
        // gets about the same number of values.
        values.push_back (std::pow (10.0, -6.0 + 10.0 * (double) (seed >> 11) / 9007199254740992.0));
    }
    // Each mismatch is counted, but only the first ten are printed, so a broken formatter does not
    // flood the log. The counter is raised only after the texts were found to differ, because &&
    // evaluates its right side last. Seventeen digits identify the double exactly.
    int mismatches = 0;
    for (const auto ms : values)
        if (const auto text = qel::TextExecutionContextView::formatMilliseconds (ms).toStdString(); text != expected (ms) && ++mismatches <= 10)
            ADD_FAILURE() << std::setprecision (17) << ms << ": " << text << " where the library writes " << expected (ms);
    EXPECT_EQ (mismatches, 0);
}

// The target has its own plain format: a line feed after each report, ">" before information, and
// no trace of sections. The views still receive the beginning and end of the section.
TEST (ToStringExecutionContext, AppendsReportsToItsTargetAndPassesThemOn)
{
    juce::String target;
    juce::StringArray log;
    qel::ToStringExecutionContext context (&target);
    context.addView (new RecordingView (log));

    context.beginSection ("S");
    context.error ("e");
    context.warning ("w");
    context.information ("i");
    context.endSection();

    EXPECT_EQ (target, "Error: e\nWarning: w\n>i\n");
    EXPECT_EQ (log, juce::StringArray ({ "begin S", "error e", "warning w", "information i", "end" }));
}

// A context without a target is a valid setup: it merely passes reports on to its views.
TEST (ToStringExecutionContext, WithoutTargetStillReachesItsViews)
{
    juce::StringArray log;
    qel::ToStringExecutionContext context;
    context.addView (new RecordingView (log));
    context.error ("e");
    EXPECT_EQ (context.getTarget(), nullptr);
    EXPECT_EQ (log, juce::StringArray ({ "error e" }));
}

// Failure is reported as an error even when there is no text. Success with a text becomes a
// warning, and success without one reports nothing at all.
TEST (ExecutionContext, ReportResultFollowsTheSuccessFlagAndText)
{
    struct Case
    {
        bool succeeded;
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        { false, "failed", "Error: failed\n" },
        { false, "", "Error: \n" },
        { true, "careful", "Warning: careful\n" },
        { true, "", "" },
    };
    for (auto& c : cases)
    {
        juce::String target;
        qel::ToStringExecutionContext context (&target);
        context.reportResult (c.succeeded, c.text);
        EXPECT_EQ (target, c.expected) << c.succeeded << " " << c.text;
    }
}

// With nobody to answer, a question must not block. The yes-or-no form returns false and sets the
// canceled flag, the text form returns false, and the choice falls back to index 0.
TEST (ExecutionContext, BaseQuestionsAnswerAsContextWithoutUser)
{
    qel::ToStringExecutionContext context;
    bool canceled = false;
    EXPECT_FALSE (context.ask ("q", canceled, "a", "b", "c"));
    EXPECT_TRUE (canceled);
    juce::String answer ("unchanged");
    EXPECT_FALSE (context.askText ("p", answer));
    EXPECT_EQ (context.askChoice ("t", "q", { "x", "y" }), 0);
    EXPECT_FALSE (context.isInteractive());
}

TEST (ExecutionContext, RemoveViewDeletesOnlyAnAttachedView)
{
    juce::StringArray log;
    bool firstDeleted = false, secondDeleted = false;
    qel::ToStringExecutionContext context;
    auto* first = new RecordingView (log, &firstDeleted);
    context.addView (first);
    context.addView (new RecordingView (log, &secondDeleted));

    // This view lives on the stack and was never added, so a context that deleted whatever it was
    // given would corrupt memory here.
    RecordingView stranger (log);
    context.removeView (&stranger);
    // The cast gives the null pointer the type of a view; removing null changes nothing.
    context.removeView (static_cast<qel::ExecutionContextView*> (nullptr));
    EXPECT_EQ (context.getNumContextViews(), 2);

    context.removeView (first);
    EXPECT_TRUE (firstDeleted);
    EXPECT_FALSE (secondDeleted);
    EXPECT_EQ (context.getNumContextViews(), 1);

    context.removeAllViews();
    EXPECT_TRUE (secondDeleted);
    EXPECT_EQ (context.getNumContextViews(), 0);
}

// The list of views grows while it is being walked. The walk has to look at the current size at
// each step and must not hold on to positions that adding a view can invalidate.
TEST (ExecutionContext, ViewAddedDuringABroadcastIsReachedInTheSameBroadcast)
{
    juce::StringArray log;
    qel::ToStringExecutionContext context;

    struct AddingView : qel::ExecutionContextView
    {
        AddingView (qel::ExecutionContext& c, juce::StringArray& l)
            : context (c), log (l) {}
        void information (const juce::String&) override
        {
            // Adds a view on the first report only; otherwise each later report would attach
            // another one.
            if (! added)
            {
                added = true;
                context.addView (new RecordingView (log));
            }
        }
        qel::ExecutionContext& context;
        juce::StringArray& log;
        bool added = false;
    };

    context.addView (new AddingView (context, log));
    context.information ("x");
    // The recording view did not exist when the report was made, yet it logs it once.
    EXPECT_EQ (log, juce::StringArray ({ "information x" }));
}

TEST (ExecutionContext, ContextDestructionDeletesItsViews)
{
    juce::StringArray log;
    bool deleted = false;
    {
        // The inner scope ends the context while the log and the flag are still alive, because the
        // view's destructor writes to the flag.
        qel::ToStringExecutionContext context;
        context.addView (new RecordingView (log, &deleted));
    }
    EXPECT_TRUE (deleted);
}

// Both calls must yield the same object, so a context created anew for each call would fail here.
TEST (ExecutionContext, WithoutProgramReportsGoToAFallbackContext)
{
    auto* context = qel::getExecutionContext();
    ASSERT_NE (context, nullptr);
    EXPECT_EQ (context, qel::getExecutionContext());
}

TEST (StandardOutputExecutionContextView, WritesLinesToStandardOutput)
{
    qel::ToStringExecutionContext context;
    context.addView (new qel::StandardOutputExecutionContextView());
    // Capturing starts before the first report and is ended by reading the captured text. The
    // format is that of the text views: CR LF between lines and no break after the last.
    testing::internal::CaptureStdout();
    context.information ("one");
    context.warning ("two");
    EXPECT_EQ (testing::internal::GetCapturedStdout(), "Information: one\r\nWarning: two");
}

// Unlike the text views, this one ends each line at once. The break after "S" is already out when
// the section ends, so the time can only go in front of the next line.
TEST (DebugOutputExecutionContextView, EmptySectionTimeStartsTheNextLine)
{
    qel::ToStringExecutionContext context;
    context.addView (new qel::DebugOutputExecutionContextView());
    testing::internal::CaptureStderr();
    context.beginSection ("S");
    context.endSection();
    context.error ("e");
    const auto text = maskTimes (testing::internal::GetCapturedStderr());
    EXPECT_EQ (text, "S\n (T ms)Error: e\n");
}

// The section name is escaped in the opening line and again in the "Done" line. A section without
// a name gives a blank line and a bare "Done".
TEST (DebugOutputExecutionContextView, LinesAreIndentedTimedAndEscapedAsInTheTextViews)
{
    qel::ToStringExecutionContext context;
    context.addView (new qel::DebugOutputExecutionContextView());
    testing::internal::CaptureStderr();
    context.beginSection ("Updating Data /media/bad \x1b[2J.png");
    context.information ("Previous time: x");
    context.endSection();
    context.beginSection ("");
    context.error ("e\x07");
    context.endSection();
    const auto text = maskTimes (testing::internal::GetCapturedStderr());
    EXPECT_EQ (text, "Updating Data /media/bad \\x1B[2J.png\n"
                     "  Information: Previous time: x\n"
                     "Done Updating Data /media/bad \\x1B[2J.png (T ms)\n"
                     "\n"
                     "  Error: e\\x07\n"
                     "Done (T ms)\n");
}
TEST (DebugOutputExecutionContextView, ATextReportedAgainIsWrittenAsBeforeAndTheOthersEscaped)
{
    // The checks of a listing report one shared text again and again; lines between them differ.
    qel::ToStringExecutionContext context;
    context.addView (new qel::DebugOutputExecutionContextView());
    const juce::String shared ("Previous time: x");
    const juce::String control ("bad \x1b");
    testing::internal::CaptureStderr();
    // The order puts each text next to a copy of itself and next to a different one, so a result
    // kept from one report must neither be reused for another text nor lose its escapes. Copies of
    // a juce::String share their storage, which makes the repeats the same text in memory too.
    for (const auto& text : { shared, shared, control, control, shared, juce::String(), juce::String(), juce::String ("t\x07") })
        context.information (text);
    EXPECT_EQ (testing::internal::GetCapturedStderr(), "Information: Previous time: x\n"
                                                       "Information: Previous time: x\n"
                                                       "Information: bad \\x1B\n"
                                                       "Information: bad \\x1B\n"
                                                       "Information: Previous time: x\n"
                                                       "Information: \n"
                                                       "Information: \n"
                                                       "Information: t\\x07\n");
}

TEST (DebugOutputExecutionContextView, ASectionGoesOutWhenItEndsAndOtherLinesAtOnce)
{
    // Sections of a listing go out whole; what comes out is the same text in the same order.
    qel::ToStringExecutionContext context;
    // The pointer is kept only to remove the view later, which deletes it.
    auto* view = new qel::DebugOutputExecutionContextView();
    context.addView (view);
    // Returns what was sent since the previous call: reading ends the running capture, so a new
    // one is started at once. A capture must be running before the first call, and one is left
    // running after the last.
    const auto sentSoFar = [] {
        auto text = maskTimes (testing::internal::GetCapturedStderr());
        testing::internal::CaptureStderr();
        return text;
    };
    testing::internal::CaptureStderr();
    context.warning ("w");
    EXPECT_EQ (sentSoFar(), "Warning: w\n");
    context.beginSection ("Updating Data /a.png");
    context.information ("Previous time: x");
    context.beginSection ("inner");
    context.endSection();
    // The end of the inner section sends all lines gathered so far, including those of the outer
    // section that is still open. The inner time is held back for the next line.
    EXPECT_EQ (sentSoFar(), "Updating Data /a.png\n  Information: Previous time: x\n  inner\n") << "the inner section ended";
    context.error ("e");
    EXPECT_EQ (sentSoFar(), "") << "inside the open section";
    context.endSection();
    // The held time comes first, directly followed by the indented error that was waiting for the
    // outer section to end.
    EXPECT_EQ (sentSoFar(), " (T ms)  Error: e\nDone Updating Data /a.png (T ms)\n");
    context.beginSection ("open at the end");
    context.information ("i");
    // Removing the view sends the waiting lines although their section never ended, so there is no
    // "Done" line.
    context.removeView (view);
    EXPECT_EQ (sentSoFar(), "open at the end\n  Information: i\n") << "sent when the view goes";
    // Ends the capture that the last call of sentSoFar started.
    testing::internal::GetCapturedStderr();
}

TEST (DebugOutputBatch, WhatTheViewsSendWaitsInSendingOrderUntilABatchEnds)
{
    // Two contexts of one thread, each with its debug view: a batch keeps what both send in the
    // order sent, and the text is the one sent without a batch.
    qel::ToStringExecutionContext first, second;
    first.addView (new qel::DebugOutputExecutionContextView());
    second.addView (new qel::DebugOutputExecutionContextView());
    const auto sentSoFar = [] {
        auto text = maskTimes (testing::internal::GetCapturedStderr());
        testing::internal::CaptureStderr();
        return text;
    };
    // The warning of the second context is sent first, although it is reported third, because the
    // lines of the first context wait for their section to end. The time of the empty section "b"
    // is missing from the expected text, since the second view writes it with its own next line.
    const auto report = [&] {
        first.beginSection ("Updating Data /a.png");
        first.information ("Previous time: x");
        second.warning ("w");
        first.endSection();
        second.beginSection ("Updating Data /b.png");
        second.endSection();
        first.error ("e");
    };
    const std::string expected = "Warning: w\n"
                                 "Updating Data /a.png\n  Information: Previous time: x\nDone Updating Data /a.png (T ms)\n"
                                 "Updating Data /b.png\n"
                                 "Error: e\n";
    testing::internal::CaptureStderr();
    report();
    EXPECT_EQ (sentSoFar(), expected) << "without a batch";
    // This also uses up the time held by the second view. Otherwise the next run of the report
    // would start with it and differ from the expected text.
    second.information ("i");
    EXPECT_EQ (sentSoFar(), " (T ms)Information: i\n") << "the empty section's time starts its view's next line";
    {
        const qel::DebugOutputBatch batch;
        report();
        EXPECT_EQ (sentSoFar(), "");
        {
            // Batches nest, but the inner one has no separate store: when it ends, everything kept
            // so far goes out, in the order sent.
            const qel::DebugOutputBatch inner;
            first.information ("i");
        }
        EXPECT_EQ (sentSoFar(), expected + "Information: i\n") << "the inner batch's end sends what the outer one kept";
        // An open section is held by its view and not by the batch, so the end of the outer batch
        // finds nothing to send.
        first.beginSection ("open");
        first.information ("i");
    }
    EXPECT_EQ (sentSoFar(), "") << "the open section's lines wait for its end, as without a batch";
    first.endSection();
    EXPECT_EQ (sentSoFar(), "open\n  Information: i\nDone open (T ms)\n");
    testing::internal::GetCapturedStderr();
}
} // namespace executionContextTest
