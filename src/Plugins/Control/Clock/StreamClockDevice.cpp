// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Control/Clock/StreamClockDevice.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/VimorSDK/Engine/Engine.h"

#include <algorithm>
#include <cmath>

namespace vimor
{
// Runs a clock from received time stamps. The receiving thread leaves stamps, time base and
// messages behind locks and atomics; receiveTime sets the synchronisation point, a pair of source
// time and engine time taken at the same moment. Once per update, updateClockTime extrapolates
// from that pair, checks the result against the latest stamp, drops the synchronisation on silence
// or errors, and then publishes playing, time and timeBase. publishRate hands the rate back to the
// receiving thread, which needs it to judge whether the next stamp is in sequence.
void StreamClockDevice::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&StreamClockDevice::transmissionDelay, "Real", "transmissionDelay", { { "unit", "\"ms\"" } });
    c.variable (&StreamClockDevice::globalOffset, "Real", "globalOffset", { { "unit", "\"ms\"" } });
    c.variable (&StreamClockDevice::noSignalThreshold, "PositiveReal", "noSignalThreshold", { { "default", "100.0" }, { "unit", "\"ms\"" } });
    c.variable (&StreamClockDevice::resyncNow, "Trigger", "resyncNow");
    c.variable (&StreamClockDevice::reset, "Trigger", "reset");
    c.readOnlyVariable (&StreamClockDevice::receptionWarnings, "PositiveReal", "receptionWarnings");
}

StreamClockDevice::StreamClockDevice()
{
    qel::parentDeclaredMembers (*this);
    noSignalThreshold.setValue (100.0, false);
    // lookAhead is not among the declared variables, so its parent is set by hand.
    lookAhead.setParent (this);
    publishRate();
}

double StreamClockDevice::getReceivedTime()
{
    const juce::ScopedLock lock (receivedTimeLock);
    return receivedTime;
}

double StreamClockDevice::getFramesPerReception()
{
    return 1.0;
}

bool StreamClockDevice::hasStrictSynchronization()
{
    return true;
}

void StreamClockDevice::onSynchronizationReset() {}

// A zero denominator gives rate 0 instead of a division by zero.
double StreamClockDevice::getRate() const
{
    const int q = timeBase.getDenominator();
    return q == 0 ? 0.0 : (double) timeBase.getNumerator() / (double) q;
}

void StreamClockDevice::publishRate()
{
    publishedRate.store (getRate());
}

bool StreamClockDevice::isSynchronized()
{
    const juce::ScopedLock lock (synchronizationLock);
    // A synchronizationTime of 0 doubles as the mark for "not synchronised", which is why
    // resetSynchronization writes 0.
    return synchronizationTime > 0.0;
}

double StreamClockDevice::predict (double engineTime)
{
    const juce::ScopedLock lock (synchronizationLock);
    // Synchronised on 10.04 s at engine time 200.0, the clock predicts 10.54 s at engine time
    // 200.5.
    return std::max (0.0, synchronizationTime + engineTime - synchronizationEngineTime);
}

void StreamClockDevice::resetSynchronization()
{
    onSynchronizationReset();
    const juce::ScopedLock lock (synchronizationLock);
    synchronizationEngineTime = 0.0;
    synchronizationTime = 0.0;
    receptionErrorCount = 0;
    lastReceptionTime = 0.0;
}

void StreamClockDevice::reportReceptionError (const juce::String& text)
{
    // From 50 warnings on, the text is no longer written but the counting goes on; resyncNow sets
    // the count to 0 and so lets messages through again.
    if (receptionWarnings.getValue() < 50.0)
        qel::getExecutionContext()->information ("Error in Clock " + getFriendlyName() + ": " + text);
    ++receptionErrorCount;
    receptionWarnings.setValue (receptionWarnings.getValue() + 1.0, true);
}

void StreamClockDevice::receiveTime (double seconds)
{
    double previous = 0.0;
    {
        // Released before synchronizationLock is taken below: updateClockTime takes
        // receivedTimeLock while holding synchronizationLock, so nesting them the other way round
        // here could deadlock.
        const juce::ScopedLock lock (receivedTimeLock);
        previous = receivedTime;
    }
    // At 25 frames per second and a previous stamp of 10.00 s, 10.04 s is expected. While the rate
    // is still 0 the division gives infinity, and the isfinite test then refuses to synchronise.
    const double expected = getFramesPerReception() / publishedRate.load() + previous;
    // Time codes are sums of frames / rate that rarely match the expected time to the last bit.
    const bool inSequence = std::isfinite (expected) && std::abs (seconds - expected) <= sequenceTolerance;
    const double now = getEngineTime (this);
    // A stamp in sequence does not move an existing synchronisation point; drift is left to the
    // comparison in updateClockTime.
    if (! isSynchronized() && inSequence)
    {
        const juce::ScopedLock lock (synchronizationLock);
        synchronizationTime = seconds;
        synchronizationEngineTime = now;
    }
    else if (hasStrictSynchronization() && isSynchronized() && ! inSequence)
    {
        resetSynchronization();
    }
    // Set after the branch above, because resetSynchronization zeroes it. The stamp is stored even
    // when it broke the sequence, so after a jump from 10.04 to 20.00 a following 20.04
    // synchronises again.
    lastReceptionTime = now;
    const juce::ScopedLock lock (receivedTimeLock);
    receivedTime = seconds;
}

void StreamClockDevice::setReceivedTimeBase (int numerator, int denominator)
{
    const juce::ScopedLock lock (receivedTimeLock);
    receivedNumerator = numerator;
    receivedDenominator = denominator;
}

void StreamClockDevice::setPendingMessage (const juce::String& text)
{
    const juce::ScopedLock lock (messageLock);
    pendingMessage = text;
}

CueTransportLookAhead* StreamClockDevice::getClockLookAhead()
{
    lookAhead.position.setValue (time.getValue(), true);
    lookAhead.speed.setValue (1.0, true);
    lookAhead.running.setValue (! mute.getValue() && playing.getValue(), true);
    return &lookAhead;
}

void StreamClockDevice::updateClockTime()
{
    // Held across the whole update; isSynchronized, predict and resetSynchronization take it
    // again, which works because a juce::CriticalSection is re-entrant.
    const juce::ScopedLock lock (synchronizationLock);
    const double now = getEngineTime (this);
    if (isSynchronized())
    {
        const double predicted = predict (now);
        const double elapsed = now - lastReceptionTime;
        if (elapsed < 0.048)
        {
            const double received = getReceivedTime();
            // Three frames are 0.12 s at 25 frames per second. A match clears the error count, so
            // errors have to come without a good comparison between them to add up to the limit of
            // a clock that is not strict.
            if (std::abs (predicted - received) > 3.0 / getRate())
                reportReceptionError ("received = " + juce::String (received) + " predicted = " + juce::String (predicted));
            else
                receptionErrorCount = 0;
        }
        if (elapsed * 1000.0 > noSignalThreshold.getValue())
        {
            resetSynchronization();
            qel::getExecutionContext()->information ("Stop Clock " + getFriendlyName() + " due to no messages since " + juce::String (elapsed * 1000.0) + "ms (no signal threshold = " + noSignalThreshold.toString() + " ms)");
        }
        // The count is copied first because resetSynchronization clears it before the message is
        // built. After a stop for silence it is already 0, so the clock is not stopped twice.
        if (const int errors = receptionErrorCount; errors >= (hasStrictSynchronization() ? 1 : 5))
        {
            resetSynchronization();
            qel::getExecutionContext()->information ("Stop Clock " + getFriendlyName() + " due to " + juce::String (errors) + " reception errors");
        }
    }
    playing.setValue (isSynchronized(), true);
    // A prediction of 10.54 s with a delay of 40 ms and an offset of 1000 ms publishes 11.50 s.
    // Unsynchronised, the clock stays at the last received time, without the delay but with the
    // offset.
    const double base = playing.getValue() ? predict (now) - transmissionDelay.getValue() / 1000.0 : getReceivedTime();
    time.setValue (std::max (base + globalOffset.getValue() / 1000.0, 0.0), true);

    int p = 0, q = 1;
    {
        // Both numbers are copied under one lock, so that a numerator is never paired with the
        // denominator of another time base.
        const juce::ScopedLock received (receivedTimeLock);
        p = receivedNumerator;
        q = receivedDenominator;
    }
    if (p != timeBase.getNumerator() || q != timeBase.getDenominator())
        timeBase.setValue (p, q);
    publishRate();

    juce::String message;
    {
        const juce::ScopedLock pending (messageLock);
        // Swapping with an empty string takes the message and clears it in one step, so it is
        // reported once, and outside the lock.
        message.swapWith (pendingMessage);
    }
    if (message.isNotEmpty())
        reportReceptionError (message);
}

void StreamClockDevice::childChanged (qel::Object* child, qel::Object* origin)
{
    if (isRenderingServiceThread())
    {
        if (child == &resyncNow)
        {
            receptionWarnings.setValue (0.0, true);
            resetSynchronization();
        }
        else if (child == &reset)
        {
            const juce::ScopedLock lock (receivedTimeLock);
            receivedTime = 0.0;
        }
    }
    // Outside the thread test above, so that publishedRate follows a timeBase change whichever
    // thread reports it.
    if (child == &timeBase)
        publishRate();
    ClockDeviceWithManualOverride::childChanged (child, origin);
}

} // namespace vimor
