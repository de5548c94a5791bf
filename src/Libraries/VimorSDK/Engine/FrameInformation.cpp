// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Engine/FrameInformation.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Startup/Program.h"
#include "Libraries/VimorSDK/Engine/Engine.h"

#include <atomic>
#include <cmath>

namespace vimor
{
//==============================================================================
RateEstimator::RateEstimator (int capacity) : ring ((size_t) std::max (1, capacity), 0.0)
{
}

// While the ring fills, first stays at 0 and values go in behind the last one; once it is full,
// each value replaces the oldest, so first + count - 1 stays the newest.
void RateEstimator::push (double value)
{
    const int capacity = (int) ring.size();
    if (count < capacity)
        ring[(size_t) ((first + count++) % capacity)] = value;
    else
    {
        ring[(size_t) first] = value;
        first = (first + 1) % capacity;
    }
}

double RateEstimator::rate() const noexcept
{
    // A rate needs an interval, so fewer than two values give 0.
    if (count < 2)
        return 0.0;
    const int capacity = (int) ring.size();
    // Readings that went backwards give a span of 0 and so a rate of 0, not a negative one. Values
    // 0, 20, 40, 60, 80 give 4 intervals / 80 = 0.05 per millisecond, which updateClock scales to
    // 50 per second.
    const double span = std::max (0.0, ring[(size_t) ((first + count - 1) % capacity)] - ring[(size_t) first]);
    return span > 0.0 ? (count - 1) / span : 0.0;
}

//==============================================================================
namespace
{
double readSystemClock()
{
    return juce::Time::getMillisecondCounterHiRes();
}

std::atomic<FrameInformation::ClockSource> clockSource { &readSystemClock };

void writeThroughProgram (const juce::File& file, const juce::String& text)
{
    if (auto* program = qel::getProgram())
        program->writeToLogFile (file, text);
}

std::atomic<FrameInformation::LogWriter> logWriter { &writeThroughProgram };
} // namespace

void FrameInformation::declareVariables (qel::DeclarationContext& c)
{
    c.readOnlyVariable (&FrameInformation::time, "Seconds", "time");
    c.readOnlyVariable (&FrameInformation::deltaTime, "Seconds", "deltaTime");
    c.readOnlyVariable (&FrameInformation::number, "PositiveInteger", "number");
    c.readOnlyVariable (&FrameInformation::rate, "FramePerSecond", "rate");
    c.readOnlyVariable (&FrameInformation::imperfectRate, "FramePerSecond", "imperfectRate");
    c.variable (&FrameInformation::rateCurveHistorySize, "PositiveInteger", "rateCurveHistorySize", { { "default", "256" } });
    c.variable (&FrameInformation::rateCurve, "SampledRealFunction", "rateCurve");
    c.variable (&FrameInformation::synchronous, "Boolean", "synchronous");
    c.readOnlyVariable (&FrameInformation::clockSync, "Boolean", "clockSync");
    c.variable (&FrameInformation::outputToLog, "Boolean", "outputToLog");
    c.variable (&FrameInformation::logTrig, "Trigger", "logTrig");
    c.variable (&FrameInformation::profile, "Boolean", "profile");
    c.readOnlyVariable (&FrameInformation::lastUnsyncTime, "Seconds", "lastUnsyncTime");
}

FrameInformation::FrameInformation()
{
    qel::parentDeclaredMembers (*this);
}

void FrameInformation::setClockSource (ClockSource source) noexcept
{
    // Null restores the default, so readClock can call the stored pointer unchecked.
    clockSource.store (source != nullptr ? source : &readSystemClock);
}

void FrameInformation::setLogWriter (LogWriter writer) noexcept
{
    logWriter.store (writer != nullptr ? writer : &writeThroughProgram);
}

double FrameInformation::readClock()
{
    return clockSource.load()();
}

// Runs one clock-driven frame: reads the clock, lets synchronizeTime choose the frame's time and
// duration, then publishes them with the measured rates. clockValue, timeOrigin and the ring
// values are in milliseconds, the published variables in seconds.
void FrameInformation::updateClock (graphics::GraphicsContext*, bool useImperfectClock)
{
    synchronous.setValue (false, true);

    const double requestedRate = getRequestedFrameRate();
    const double period = requestedRate > 0.0 ? 1.0 / requestedRate : 0.0;

    const double now = readClock();
    double inputDuration = 0.0;
    // clockValue holds the previous output time, which may be an ideal time slightly ahead of the
    // clock. With 1020 stored and 1019 read, the input stays 1020 with duration 0, so time does
    // not step back.
    if (now >= clockValue)
    {
        // The first clock-driven frame has no previous reading: it lasts one period.
        inputDuration = hasClockValue ? now - clockValue : period * 1000.0;
        clockValue = now;
        rawReading = (std::uint64_t) (now * 1000000.0);
    }
    hasClockValue = true;

    checkLogTrigger();
    if (outputToLog.getValue())
        writeClockLog ("input time: " + juce::String (clockValue / 1000.0, 3) + " input DT = " + juce::String (inputDuration, 3), true, false);

    const auto [outputTime, outputDuration] = synchronizeTime ((std::uint64_t) number.getValue(), clockValue / 1000.0, inputDuration / 1000.0, useImperfectClock, period);
    clockValue = outputTime * 1000.0;

    if (outputToLog.getValue())
        writeClockLog (" output time: " + juce::String (outputTime, 3) + " synced = " + (clockSync.getValue() ? "YES" : "NO"), false, true);

    if (clockValue != 0.0)
    {
        const auto historySize = (size_t) rateCurveHistorySize.getValue();
        // deltaTime still holds the previous frame's duration here, as it is stored further down.
        if (historySize != 0)
            rateHistory.push_back ((float) deltaTime.getValue());
        // Drops the oldest entries, several at once if the history size was lowered; a size of 0
        // empties the history.
        if (rateHistory.size() > historySize)
            rateHistory.erase (rateHistory.begin(), rateHistory.begin() + (std::ptrdiff_t) (rateHistory.size() - historySize));
        rateCurve.setValues (rateHistory.data(), (int) rateHistory.size(), true);
    }

    deltaTime.setValue (outputDuration, true);
    time.setValue ((clockValue - timeOrigin) / 1000.0, true);
    publishedTime.store (time.getValue(), std::memory_order_release);

    outputTimes.push (clockValue);
    rate.setValue (outputTimes.rate() * 1000.0, true);
    rawTimes.push ((double) rawReading / 1000000.0);
    imperfectRate.setValue (rawTimes.rate() * 1000.0, true);

    // Incremented last, because synchronizeTime needs the number of the current frame.
    number.setValue (number.getValue() + 1, true);
}

// Replaces jittery readings with an even grid of periods counted from a reference frame. Until
// five readings have been on time, each frame becomes the new reference and its reading passes
// through unchanged.
std::pair<double, double> FrameInformation::synchronizeTime (std::uint64_t n, double input, double inputDuration, bool useImperfectClock, double period)
{
    // With a period of 0.02, reference frame 100 at 10.0 s puts frame 105 at 10.1 s; a reading
    // less than 0.005 s away is on time.
    const double ideal = (double) (n - referenceFrame) * period + lastUnsyncTime.getValue();
    const double tolerance = period * 0.25;
    const double error = std::abs (input - ideal);

    if (hasReference)
    {
        bool resynchronize = false;
        if (error < tolerance)
        {
            ++onTimeCount;
            offTimeCount = 0;
        }
        else if (++offTimeCount >= 3)
        {
            resynchronize = true;
        }

        if (! resynchronize && onTimeCount >= 5)
        {
            clockSync.setValue (true, true);
            // The grid still decides whether the clock is in sync, but the caller gets the actual
            // reading.
            if (useImperfectClock)
                return { input, inputDuration };
            return { ideal, period };
        }
    }

    referenceFrame = n;
    lastUnsyncTime.setValue (input, true);
    hasReference = true;
    if (clockSync.getValue())
    {
        writeClockLog (" /!\\ Ideal Time: " + juce::String (ideal, 3) + " Delta: " + juce::String (error, 3) + " /!\\", false, false);
        // Losing sync means five on-time frames are needed again before ideal times are returned.
        onTimeCount = 0;
        clockSync.setValue (false, true);
    }
    return { input, inputDuration };
}

// Sets the frame from its number alone, without reading the clock: frame 100 at 25 per second
// lasts 0.04 s and starts at 4 s. A rate of 0 or less gives duration and time 0. The synchronous
// flag makes file loader elements load their content at once.
void FrameInformation::setFrame (int n, double frameRate)
{
    const double duration = frameRate > 0.0 ? 1.0 / frameRate : 0.0;
    synchronous.setValue (true, true);
    deltaTime.setValue (duration, true);
    rate.setValue (std::max (0.0, frameRate), true);
    number.setValue (n, true);
    time.setValue (n * duration, true);
    publishedTime.store (time.getValue(), std::memory_order_release);
    clockValue = time.getValue() * 1000.0;
    hasClockValue = true;
    clockSync.setValue (true, true);
    outputTimes.clear();
    rateHistory.clear();
}

double FrameInformation::getFramePeriod() const noexcept
{
    const double value = rate.getValue();
    // rate is 0 until two frames have been measured, hence the guard.
    return value != 0.0 ? 1.0 / value : 0.0;
}

double FrameInformation::getRequestedFrameRate() const
{
    if (auto* engine = findEngine (this))
    {
        return (double) engine->configuration.general.requestedFrameRate.getFrameRate();
    }
    // Without an engine, the same rate as the configuration's default of 50/1.
    return 50.0;
}

juce::File FrameInformation::getClockLogFile()
{
    if (auto* program = qel::getProgram())
        return program->getUserDataDirectory ("logs", true).getChildFile ("FrameInformation.txt");
    return {};
}

// Appends a fragment, not necessarily a whole line: updateClock writes the input part with the
// time, a loss of sync may add its notice, and the output part ends the line.
void FrameInformation::writeClockLog (const juce::String& text, bool withTime, bool newLine)
{
    if (! outputToLog.getValue())
        return;
    juce::String line;
    if (withTime)
        line << juce::String (readClock(), 2) << "ms: ";
    line << text;
    if (newLine)
        line << "\r\n";
    logWriter.load() (getClockLogFile(), line);
}

void FrameInformation::checkLogTrigger()
{
    const auto count = logTrig.getCount();
    if (count == lastLogTriggerCount)
        return;
    // Stored even when logging is off, so a trigger from that time is not written later. Several
    // triggers between two frames give one entry with the latest count.
    lastLogTriggerCount = count;
    writeClockLog ("/!\\ LOGTRIG " + juce::String ((juce::int64) count) + " /!\\", true, true);
}

} // namespace vimor
