// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../Element/ElementTestSupport.h"

#include <atomic>
#include <thread>

namespace frameClockTest
{
using namespace elementTestSupport;

/** The counter the clock reads while a test runs, and the log lines it writes. */
struct ScriptedCounter
{
    // In milliseconds: the clock publishes seconds, so a counter of 1000 gives a time of 1.0. Both
    // fields are static so that the lambdas below can use them without a capture.
    static inline double now = 0.0;
    static inline juce::StringArray logFiles, logText;

    ScriptedCounter()
    {
        // Static values survive from one test to the next, so each test starts again from one
        // second and an empty log.
        now = 1000.0;
        logFiles.clear();
        logText.clear();
        vimor::FrameInformation::setClockSource ([] { return now; });
        vimor::FrameInformation::setLogWriter ([] (const juce::File& file, const juce::String& text) {
            // A file name is kept once however many lines go to it, while the texts are kept in
            // writing order so that log() can join them.
            logFiles.addIfNotAlreadyThere (file.getFileName());
            logText.add (text);
        });
    }
    ~ScriptedCounter()
    {
        // The source and the writer are static in FrameInformation and outlive this object. Left
        // in place, they would feed later tests a counter that no longer moves.
        vimor::FrameInformation::setClockSource (nullptr);
        vimor::FrameInformation::setLogWriter (nullptr);
    }
    static juce::String log() { return logText.joinIntoString (""); }
};

class FrameClock : public RenderingFixture
{
protected:
    void SetUp() override
    {
        RenderingFixture::SetUp();
        // Sets the ideal period to 1/60 s, about 16.667 ms. The 16.7 ms ticks of the tests are
        // close enough to count as on time, yet different enough to tell ideal times from measured
        // ones.
        engine->configuration.general.requestedFrameRate.setValue (60, 1);
    }

    vimor::FrameInformation& frame() { return engine->renderingContext.frameInformation; }

    /** Advances the counter by milliseconds and updates the clock. */
    void tick (double milliseconds, bool imperfect = false)
    {
        // The counter moves first, because updateClock() reads it: the other way round, each frame
        // would see the previous tick's time.
        ScriptedCounter::now += milliseconds;
        frame().updateClock (nullptr, imperfect);
    }

    /** Ticks until the clock is locked at 16.7 ms per frame; the number of ticks. */
    int lock()
    {
        // The limit of 20 ends the loop if the clock never locks. A fresh clock needs six ticks:
        // the first only gives a reference, then five on-time frames follow.
        int ticks = 0;
        while (! frame().clockSync.getValue() && ticks < 20)
        {
            tick (16.7);
            ++ticks;
        }
        return ticks;
    }

    // As a member it is built before SetUp() and destroyed after TearDown(), so the scripted
    // counter is in place during both.
    ScriptedCounter counter;
};

TEST_F (FrameClock, LocksAtTheFifthOnTimeFrameAndThenAdvancesByExactlyOnePeriod)
{
    // There is no earlier reading to measure from, so the duration has to come from the requested
    // rate.
    tick (0.0);
    EXPECT_DOUBLE_EQ (frame().getDeltaTime(), 1.0 / 60.0); // the first frame lasts one period
    EXPECT_DOUBLE_EQ (frame().getTime(), 1.0);             // and keeps the counter's time
    for (int onTime = 1; onTime <= 5; ++onTime)
    {
        // Checked before the tick, so the clock must still be unlocked after zero to four on-time
        // frames and lock on the fifth.
        EXPECT_FALSE (frame().clockSync.getValue()) << onTime;
        tick (16.7);
    }
    EXPECT_TRUE (frame().clockSync.getValue());
    EXPECT_EQ (frame().getNumber(), 6);

    for (int i = 0; i < 20; ++i)
    {
        const double previous = frame().getTime();
        tick (16.7);
        // The counter moves 16.7 ms but the published time only 16.667 ms. Over these 20 frames
        // the gap grows by about 0.67 ms, which must not unlock the clock.
        EXPECT_NEAR (frame().getTime() - previous, 1.0 / 60.0, 1e-12);
        EXPECT_DOUBLE_EQ (frame().getDeltaTime(), 1.0 / 60.0);
        EXPECT_TRUE (frame().clockSync.getValue());
    }
    EXPECT_NEAR (frame().rate.getValue(), 60.0, 1e-6);
    // The two rates separate the ideal rhythm from the measured one: 60 against 1000 / 16.7, about
    // 59.88.
    EXPECT_NEAR (frame().imperfectRate.getValue(), 1000.0 / 16.7, 1e-3);
    EXPECT_FALSE (frame().synchronous.getValue());
}

TEST_F (FrameClock, TwoLateFramesKeepTheIdealTimeAndTheThirdUnlocksWithALogLine)
{
    frame().outputToLog.setValue (true);
    lock();
    double ideal = frame().getTime();
    struct Case
    {
        double milliseconds;
        bool locked;
        // False only for the frame that unlocks: there the published time jumps from the ideal one
        // to the counter's.
        bool idealPublished;
    };
    // 10 ms late, then on the measured rhythm: the measured time stays off the ideal one.
    for (const auto& c : { Case { 26.7, true, true }, Case { 16.7, true, true }, Case { 16.7, false, false } })
    {
        const int n = frame().getNumber();
        tick (c.milliseconds);
        // Advanced in every case, so after the second frame it stands two periods past the locked
        // time while the counter is still 10 ms ahead.
        ideal += 1.0 / 60.0;
        EXPECT_EQ (frame().clockSync.getValue(), c.locked) << n;
        if (c.idealPublished)
            EXPECT_NEAR (frame().getTime(), ideal, 1e-9) << n;
        else
            EXPECT_NEAR (frame().getTime(), ScriptedCounter::now / 1000.0, 1e-9) << n;
    }
    EXPECT_TRUE (ScriptedCounter::log().contains (" /!\\ Ideal Time: ")) << ScriptedCounter::log();
    EXPECT_TRUE (ScriptedCounter::log().contains ("input time: ") && ScriptedCounter::log().contains (" synced = YES\r\n"));
    EXPECT_EQ (ScriptedCounter::logFiles, juce::StringArray ({ "FrameInformation.txt" }));
}

TEST_F (FrameClock, OneLateFrameThatComesBackKeepsTheLock)
{
    lock();
    tick (26.7);
    // 26.7 + 6.7 makes 33.4 ms, exactly two ticks of 16.7, so this frame is back on the rhythm and
    // the late one before it no longer counts towards unlocking.
    tick (6.7);
    tick (16.7);
    tick (16.7);
    EXPECT_TRUE (frame().clockSync.getValue());
}

TEST_F (FrameClock, TheImperfectClockPublishesTheMeasuredTimes)
{
    for (int i = 0; i < 8; ++i)
        tick (16.7, true);
    // The lock is still tracked with the imperfect clock. Only the published values change: the
    // time is the counter's 1.1336 s and the duration 16.7 ms, not 1/60 s.
    EXPECT_TRUE (frame().clockSync.getValue());
    EXPECT_DOUBLE_EQ (frame().getTime(), ScriptedCounter::now / 1000.0);
    EXPECT_NEAR (frame().getDeltaTime(), 0.0167, 1e-9);
}

TEST_F (FrameClock, TheRateCurveKeepsItsHistorySizeAndAZeroSizeEmptiesIt)
{
    // At 50 frames per second a 20 ms tick is exactly one period, so the curve holds 0.02 whether
    // a duration is ideal or measured.
    engine->configuration.general.requestedFrameRate.setValue (50, 1);
    frame().rateCurveHistorySize.setValue (3);
    for (int i = 0; i < 10; ++i)
        tick (20.0);
    ASSERT_EQ (frame().rateCurve.getNumValues(), 3);
    EXPECT_FLOAT_EQ (frame().rateCurve.getValue (2), 0.02f); // the previous frame's duration

    frame().rateCurveHistorySize.setValue (0);
    // The new size is checked after one more update, which must empty the curve and not add its
    // own value.
    tick (20.0);
    EXPECT_EQ (frame().rateCurve.getNumValues(), 0);
}

TEST_F (FrameClock, NothingIsLoggedWithoutOutputToLogWhateverTheTrigger)
{
    frame().logTrig.trig();
    lock();
    // Three late frames in a row, enough to unlock the clock, which would write a line if the
    // output were on.
    tick (40.0);
    tick (40.0);
    tick (40.0);
    EXPECT_TRUE (ScriptedCounter::logText.isEmpty());

    frame().outputToLog.setValue (true);
    frame().logTrig.trig();
    tick (16.7);
    EXPECT_TRUE (ScriptedCounter::log().contains ("ms: /!\\ LOGTRIG 2 /!\\\r\n")) << ScriptedCounter::log();
}

TEST_F (FrameClock, AnExactFrameIsSynchronousAndTheNextClockFrameMeasuresFromIt)
{
    // The time follows from the arguments alone, 120 / 60 = 2 s. The scripted counter still stands
    // at 1000 ms and plays no part.
    frame().setFrame (120, 60.0);
    EXPECT_DOUBLE_EQ (frame().getTime(), 2.0);
    EXPECT_DOUBLE_EQ (frame().getDeltaTime(), 1.0 / 60.0);
    EXPECT_EQ (frame().getNumber(), 120);
    EXPECT_TRUE (frame().synchronous.getValue());
    EXPECT_TRUE (frame().clockSync.getValue());
    EXPECT_DOUBLE_EQ (frame().getFramePeriod(), 1.0 / 60.0);

    // 20 ms after the exact frame's 2.0 s. Measured from the counter's old value of 1000 the
    // duration would be 1.02 s, so 0.02 shows that the exact time became the reference.
    ScriptedCounter::now = 2020.0;
    frame().updateClock (nullptr, false);
    EXPECT_FALSE (frame().synchronous.getValue());
    EXPECT_EQ (frame().getNumber(), 121);
    EXPECT_NEAR (frame().getDeltaTime(), 0.02, 1e-9);
}

TEST_F (FrameClock, AnotherThreadReadsEachPublishedTimeWhole)
{
    // A receiving thread (MIDI, network) stamps its messages with the frame time while the loop
    // advances it: what it reads never goes back and ends at the loop's own time.
    std::atomic<bool> running { true };
    // The reader only raises this flag, and the expectation is made on the test's thread after the
    // join.
    std::atomic<bool> wentBack { false };
    std::thread reader ([&] {
        double last = 0.0;
        while (running)
        {
            const double now = frame().getPublishedTime();
            if (now < last)
                wentBack = true;
            last = now;
        }
    });
    for (int i = 0; i < 200; ++i)
        tick (16.7);
    // Cleared before the join, since the reader loops until it sees false and the join would
    // otherwise not return.
    running = false;
    reader.join();
    EXPECT_FALSE (wentBack);
    EXPECT_EQ (frame().getPublishedTime(), frame().getTime());
    frame().setFrame (600, 60.0);
    EXPECT_EQ (frame().getPublishedTime(), 10.0);
}

using FrameClockWithoutEngine = ElementSuite;

// With no engine there is no configuration to give a requested rate, so the clock falls back to
// 50, a period of 0.02 s.
TEST_F (FrameClockWithoutEngine, RunsAtFiftyFramesPerSecond)
{
    ScriptedCounter counter;
    vimor::FrameInformation frame;
    EXPECT_DOUBLE_EQ (frame.getRequestedFrameRate(), 50.0);
    frame.updateClock (nullptr, false);
    EXPECT_DOUBLE_EQ (frame.getDeltaTime(), 0.02);
    EXPECT_EQ (frame.getFramePeriod(), 0.0); // one reading gives no rate yet
}

TEST (RateEstimator, AnswersTheRateOfItsLastValues)
{
    vimor::RateEstimator window (3);
    EXPECT_EQ (window.rate(), 0.0);
    window.push (0.0);
    EXPECT_EQ (window.rate(), 0.0);
    // The window holds three values, so the 0.0 pushed earlier drops out when 40 arrives. Three
    // values span two intervals: 2 / (40 - 10).
    for (double v : { 10.0, 20.0, 40.0 })
        window.push (v);
    EXPECT_EQ (window.size(), 3);
    EXPECT_DOUBLE_EQ (window.rate(), 2.0 / 30.0); // 10, 20, 40
    window.push (0.0);                            // newest below oldest: no span
    EXPECT_EQ (window.rate(), 0.0);
}

} // namespace frameClockTest
