// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Engine/Device/ClockDevice.h"
#include "Libraries/VimorSDK/Tool/Animation/StandalonePlayableCueTransport.h"

namespace vimor
{
/**
    A clock that carries a transport of its own, with a player: the transport an operator drives
    by hand, or that overrides the clock's own source. Initialising the clock makes sure the
    transport has a player, bound to the clock's engine.
*/
class ClockDeviceWithPlayableTransport : public ClockDevice
{
    /** Declares transport (default {length = +oo}). */
    VIMOR_OBJECT_DECLARING_VARIABLES (ClockDeviceWithPlayableTransport, ClockDevice);
    /** A transport of infinite length without player. */
    ClockDeviceWithPlayableTransport();

    /** The device's initialisation; gives the transport a player when it has none and binds it
        to the clock's engine (without registering it in the rendering context). True. */
    bool initialize() override;
    /** Unbinds the transport's player from rendering (it stays), then stops the clock. */
    void deinitialize() override;
    /** The transport's look-ahead, or none. */
    CueTransportLookAhead* getTransport() override;

    /** Sets playing, timeBase and time from the transport: playing while the transport plays,
        the value of its time-base option (enabled or not), its position (at least 0). */
    void followTransport();

    /** The transport the clock can play. */
    StandalonePlayableCueTransport transport;
};

/**
    A clock with a source of its own (the wall clock, received time code) that an operator can
    override with the clock's transport.
*/
class ClockDeviceWithManualOverride : public ClockDeviceWithPlayableTransport
{
    /** Declares manualOverride. */
    VIMOR_OBJECT_DECLARING_VARIABLES (ClockDeviceWithManualOverride, ClockDeviceWithPlayableTransport);
    /** Following its own source. */
    ClockDeviceWithManualOverride();

    /** Unless muted: the transport's per-frame update and its player's, then the transport's
        time while overridden, else updateClockTime. Then the device's update (muted or not): a
        muted clock keeps its last values. */
    void update (FrameInformation& frame) override;
    /** The transport's look-ahead while overridden, else getClockLookAhead. */
    CueTransportLookAhead* getTransport() override;

    /** What predicts the clock's own source. */
    virtual CueTransportLookAhead* getClockLookAhead() = 0;
    /** Sets time, playing and timeBase from the clock's own source; once per frame. */
    virtual void updateClockTime() = 0;

    /** Whether the clock follows its transport instead of its own source. */
    qel::Boolean manualOverride;
};

} // namespace vimor
