// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Seconds.h"
#include "Libraries/VimorSDK/Engine/Device/Device.h"
#include "Libraries/VimorSDK/Type/VideoTimeBase.h"

namespace vimor
{
class CueTransportLookAhead;

/**
    A source of show time: the wall clock, a manual transport or time code from outside.
    Deinitialising a clock always leaves it stopped.
*/
class ClockDevice : public Device
{
    QEL_OBJECT (ClockDevice, Device)

public:
    /** Declares time, playing and timeBase (default {p=25,q=1}), all read-only. */
    static void declareVariables (qel::DeclarationContext& c);

    /** Time 0, stopped, 25 frames per second. */
    ClockDevice();

    /** Stops the clock, then deinitialises it. */
    void deinitialize() override;
    /** What predicts the clock's time, followed by timelines bound to the clock; none here. */
    virtual CueTransportLookAhead* getTransport();

    /** The measured time of the current frame of object's engine, in seconds, as the frame loop
        published it; 0 without engine. Safe on any thread. */
    static double getEngineTime (const qel::Object* object);

    /** time when below 25 hours; otherwise time is a moment in seconds since 1970 and the result
        is its local time of day in seconds. */
    double getTimeOfDay() const;

    /** The clock's current time. */
    qel::Seconds time;
    /** Whether the clock runs. */
    qel::Boolean playing;
    /** The rate in which the clock counts frames. */
    VideoTimeBase timeBase;
};

} // namespace vimor
