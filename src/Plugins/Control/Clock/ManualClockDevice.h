// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Trigger.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Element/Tool.h"
#include "Libraries/VimorSDK/Engine/Device/DeviceFactory.h"
#include "Libraries/VimorSDK/Engine/Device/DeviceSelector.h"
#include "Plugins/Control/Clock/ClockDeviceWithPlayableTransport.h"

namespace vimor
{
/** A clock whose time is its transport, driven by hand or by a ManualClockTrigger. */
class ManualClockDevice : public ClockDeviceWithPlayableTransport
{
    QEL_OBJECT (ManualClockDevice, ClockDeviceWithPlayableTransport)

public:
    /** At the transport's start. */
    ManualClockDevice() = default;

    /** The transport's per-frame update (even when muted), its player's unless muted, then the
        transport's time and the device's update. */
    void update (FrameInformation& frame) override;
};

/** Manual clocks, any number of them, each named by a string identifier. */
class ManualClockDeviceFactory : public DeviceFactory
{
    QEL_OBJECT (ManualClockDeviceFactory, DeviceFactory)

public:
    ManualClockDeviceFactory() = default;

    /** "Manual Clock " + (n + 1), n the number of clock inputs with an identifier of the engine
        configuration parent (0 for any other parent). */
    DeviceIdentifier* createDefaultIdentifier (qel::Object* parent) const override;
    /** A manual clock for a string identifier; none for another identifier. */
    Device* createDevice (const DeviceIdentifier* id) override;
};

/** Drives a manual clock's transport from its triggers while the tool is active. */
class ManualClockTrigger : public Tool
{
    /** Declares clock, reset, play, pause and finalize. */
    VIMOR_OBJECT_DECLARING_VARIABLES (ManualClockTrigger, Tool);
    /** No clock. */
    ManualClockTrigger();

    /** The element's check, then the clock selector's (an empty selection fails); a clock of
        another class is the error "Clock must be an ManualClockDevice". */
    bool checkValidity (qel::SuccessStatus& result) override;
    /** While active on the rendering thread with a manual clock selected, fires the transport's
        trigger of the same name as a trigger that changed; then the element's reactions. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** The triggers are not written to state files. */
    void saveVariable (qel::ObjectExporter& exporter, int index) const override;

    /** The manual clock to drive. */
    ClockDeviceSelector clock;
    /** Fires the transport's reset. */
    qel::Trigger reset;
    /** Fires the transport's play. */
    qel::Trigger play;
    /** Fires the transport's pause. */
    qel::Trigger pause;
    /** Fires the transport's finalize. */
    qel::Trigger finalize;
};

} // namespace vimor
