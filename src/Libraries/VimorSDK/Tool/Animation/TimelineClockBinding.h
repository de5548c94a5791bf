// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Seconds.h"
#include "Libraries/VimorSDK/Engine/Device/ClockDevice.h"
#include "Libraries/VimorSDK/Engine/Device/DeviceSelector.h"
#include "Libraries/VimorSDK/Tool/Animation/CueTransportLookAhead.h"

namespace vimor
{
/**
    Whether a timeline follows a clock device, which one, and at what clock time the timeline is
    at 0. While enabled, the timeline's position is derived from the clock every frame.
*/
class TimelineClockBinding : public qel::Object
{
    QEL_OBJECT (TimelineClockBinding, qel::Object)

public:
    /** Declares enabled, clock, startTime and endTime (read-only). */
    static void declareVariables (qel::DeclarationContext& c);
    /** Disabled, no clock, starting at 0. */
    TimelineClockBinding();

    /** The look-ahead refreshed from the clock and the start and end times. */
    CueTransportLookAhead& updateLookAhead();
    /** The selected clock when it is not muted, else null. */
    ClockDevice* findUsableClock();

    /** clock, startTime and endTime need enabled; endTime is never editable. */
    bool isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;
    /** An older clock, a pointer to the device, selects that device when it is found. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;

    /** Whether the timeline follows the clock. */
    qel::Boolean enabled;
    /** The clock followed. */
    ClockDeviceSelector clock;
    /** The clock time at which the timeline is at 0. */
    qel::Seconds startTime;
    /** startTime + the timeline's length, kept by the timeline. */
    qel::Seconds endTime;
    /** Predicts the timeline from the clock. */
    ShiftAndClampCueTransportLookAhead lookAhead;
};

} // namespace vimor
