// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Seconds.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Engine/Device/DeviceSelector.h"
#include "Libraries/VimorSDK/Tool/LinkSource.h"

namespace vimor
{
/**
    A source giving the time of a clock device in seconds since startTimeCode (0 before it). A
    clock time from 25 hours on is a moment since 1970 and counts by its local time of day. The
    source flags its link every frame, so the link reads the clock every frame.
*/
class ClockLinkSource : public LinkSource
{
    /** Declares clockChoice, startTimeCode and outputValue (read-only). */
    VIMOR_OBJECT_DECLARING_VARIABLES (ClockLinkSource, LinkSource);

    /** No clock, start 0. */
    ClockLinkSource();

    /** Seconds. */
    qel::Class* getValueClass() override;
    /** outputValue set to the clock's time code minus startTimeCode (0 when negative); null
        without a clock. */
    const qel::Object* getValue (FrameInformation& frame) override;
    /** Nothing: a clock takes no value. */
    void sendValueToDevice (const qel::Object& value) override;
    /** Flags the link, then the element's update. */
    void postUpdate (FrameInformation& frame) override;
    /** The link source's check, then the clock's. */
    bool checkValidity (qel::SuccessStatus& result) override;

    /** The clock read. */
    ClockDeviceSelector clockChoice;
    /** The time code that counts as zero. */
    qel::Seconds startTimeCode;
    /** The last value given. */
    qel::Seconds outputValue;
};

} // namespace vimor
