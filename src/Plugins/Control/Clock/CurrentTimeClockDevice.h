// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Engine/Device/DeviceFactory.h"
#include "Libraries/VimorSDK/Tool/Animation/CueTransportLookAhead.h"
#include "Plugins/Control/Clock/ClockDeviceWithPlayableTransport.h"

namespace vimor
{
/**
    The wall clock: its time is the seconds since 1970-01-01 00:00 UTC, counted in the frame rate
    the engine requests (50 without engine), playing from its first update unless muted or
    overridden.
*/
class CurrentTimeClockDevice : public ClockDeviceWithManualOverride
{
    QEL_OBJECT (CurrentTimeClockDevice, ClockDeviceWithManualOverride)

public:
    /** Stopped at 0. */
    CurrentTimeClockDevice();

    /** The clock's own look-ahead at the current time, speed 1, running unless muted. */
    CueTransportLookAhead* getClockLookAhead() override;
    /** timeBase from the owners (the engine's requested frame rate; 50 without one), time from
        the wall clock, playing. */
    void updateClockTime() override;

private:
    SimpleCueTransportLookAhead lookAhead;
};

/** The one current-time clock, "Current Time Clock". */
class CurrentTimeClockDeviceFactory : public SingleDeviceFactory
{
    QEL_OBJECT (CurrentTimeClockDeviceFactory, SingleDeviceFactory)

public:
    CurrentTimeClockDeviceFactory() = default;
};

} // namespace vimor
