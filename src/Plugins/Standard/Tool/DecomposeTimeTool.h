// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Element/Tool.h"
#include "Libraries/VimorSDK/Engine/Device/DeviceSelector.h"

#include <cstdint>

namespace vimor
{
/**
    Breaks the time of a clock device down, every frame, into local calendar and clock fields and
    the elapsed fractions of the day, hour, minute and second, so that links can read them. The
    clock's time is read as milliseconds since 1970-01-01 00:00 UTC. Without a clock the fields
    keep their values.
*/
class DecomposeTimeTool : public Tool
{
    /** Declares clockChoice, then the read-only fields. */
    VIMOR_OBJECT_DECLARING_VARIABLES (DecomposeTimeTool, Tool);

    /** The fields' maxima; day's is the length of the month current now (February 28). */
    DecomposeTimeTool();

    /** Decomposes the clock's time; then the tool's post-update. */
    void postUpdate (FrameInformation& frame) override;
    /** The element's check, then the clock selector's. */
    bool checkValidity (qel::SuccessStatus& result) override;

    /** Sets the fields from a moment in milliseconds since 1970 in the local time zone. */
    void decompose (std::int64_t milliseconds);

    qel::BoundedPositiveInteger month, day, hour, minutes, seconds, milliseconds;
    qel::Percentage continuousDay, continuousHour, continuousMinute, continuousSecond;
    /** The clock read. */
    ClockDeviceSelector clockChoice;

private:
    std::int64_t decomposedTime = 0;
};

} // namespace vimor
