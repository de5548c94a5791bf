// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Real.h"
#include "Libraries/Framework/Value/Trigger.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Tool/Animation/CueTransportLookAhead.h"
#include "Plugins/Control/Clock/ClockDeviceWithPlayableTransport.h"

#include <atomic>

namespace vimor
{
/**
    A clock whose time comes from time stamps received from another machine. It synchronises on
    two consecutive time stamps and then runs on the engine's frame clock, predicting the
    source's time and comparing each fresh time stamp with the prediction; it stops when the
    stream jumps, disagrees by more than three frames or goes silent for longer than
    noSignalThreshold.

    A subclass calls receiveTime, setReceivedTimeBase and setPendingMessage from its receiving
    thread; everything else runs on the rendering thread. Messages go to the current execution
    context as information.

    @code
    // receiving thread, at 25 frames per second:
    clock.setReceivedTimeBase (25, 1);
    clock.receiveTime (timeStamp);
    @endcode
*/
class StreamClockDevice : public ClockDeviceWithManualOverride
{
    /** Declares transmissionDelay, globalOffset, noSignalThreshold, resyncNow, reset and
        receptionWarnings. */
    VIMOR_OBJECT_DECLARING_VARIABLES (StreamClockDevice, ClockDeviceWithManualOverride);
    /** Unsynchronised, nothing received. */
    StreamClockDevice();

    /** The source's time as last received. */
    virtual double getReceivedTime();
    /** Frames between two consecutive time stamps; 1 here. */
    virtual double getFramesPerReception();
    /** Whether any discontinuity drops the synchronisation and the first reception error stops
        the clock; true here. */
    virtual bool hasStrictSynchronization();
    /** Lets a subclass reset its own reception state; nothing here. */
    virtual void onSynchronizationReset();

    /** The look-ahead at the current time, speed 1, running while playing and not muted. */
    CueTransportLookAhead* getClockLookAhead() override;
    /** Checks the synchronisation against the received time, then publishes playing, time and
        timeBase, and reports a pending message as a reception error. */
    void updateClockTime() override;
    /** On the rendering thread, resyncNow clears receptionWarnings and the synchronisation, and
        reset sets the received time to 0; then the device's reactions. */
    void childChanged (qel::Object* child, qel::Object* origin) override;

    /** A time stamp, in seconds (receiving thread): synchronises on a time stamp that follows
        the previous one by getFramesPerReception frames, within sequenceTolerance; a strict
        clock drops the synchronisation on any other. */
    void receiveTime (double seconds);
    /** The time base of the time stamps (receiving thread); timeBase takes it at the next update. */
    void setReceivedTimeBase (int numerator, int denominator);
    /** A reception problem to report at the next update (receiving thread); replaces one not yet
        reported. */
    void setPendingMessage (const juce::String& text);
    /** How far, in seconds, a time stamp may lie from the expected one and still follow it. */
    static constexpr double sequenceTolerance = 1.0e-6;

    /** Whether the clock runs synchronised with its source. */
    bool isSynchronized();

    /** Subtracted from the predicted time while synchronised, in milliseconds. */
    qel::Real transmissionDelay;
    /** Added to the published time, in milliseconds. */
    qel::Real globalOffset;
    /** The longest silence tolerated while synchronised, in milliseconds. */
    qel::PositiveReal noSignalThreshold;
    /** Clears receptionWarnings and drops the synchronisation. */
    qel::Trigger resyncNow;
    /** Sets the received time to 0. */
    qel::Trigger reset;
    /** The reception errors counted since the last resyncNow. */
    qel::PositiveReal receptionWarnings;

private:
    double getRate() const;
    void publishRate();
    double predict (double engineTime);
    void resetSynchronization();
    void reportReceptionError (const juce::String& text);

    SimpleCueTransportLookAhead lookAhead;
    std::atomic<double> lastReceptionTime { 0.0 };
    std::atomic<int> receptionErrorCount { 0 };
    // timeBase's rate for the receiving thread, which must not read timeBase while the frame sets it.
    std::atomic<double> publishedRate { 0.0 };
    juce::CriticalSection receivedTimeLock;
    double receivedTime = 0.0;
    int receivedNumerator = 0, receivedDenominator = 1;
    juce::CriticalSection synchronizationLock;
    double synchronizationEngineTime = 0.0, synchronizationTime = 0.0;
    juce::CriticalSection messageLock;
    juce::String pendingMessage;
};

} // namespace vimor
