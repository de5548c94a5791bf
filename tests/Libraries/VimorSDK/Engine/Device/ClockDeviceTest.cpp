// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "DeviceTestSupport.h"

#include "Libraries/VimorSDK/Engine/Device/ClockDevice.h"

namespace clockDeviceTest
{
using namespace deviceTestSupport;

/** A clock the tests set by hand. */
class HandClock : public vimor::ClockDevice
{
    QEL_OBJECT (HandClock, vimor::ClockDevice)

public:
    void deinitialize() override
    {
        playingWhenDeinitialized = playing.getValue();
        vimor::ClockDevice::deinitialize();
    }
    bool playingWhenDeinitialized = true;
};

using ClockDevices = elementTestSupport::RenderingFixture;

TEST_F (ClockDevices, TimesFrom25HoursOnAreMomentsAndGiveTheirLocalTimeOfDay)
{
    HandClock clock;
    // The limit is 25 * 3600 = 90000 seconds. One second below it, the value is returned
    // unchanged, although it is already past 24 hours.
    clock.time.setValue (89999.0);
    EXPECT_DOUBLE_EQ (clock.getTimeOfDay(), 89999.0);
    clock.time.setValue (90000.0);
    // juce::Time counts milliseconds, so 90000 s becomes 90000000. The expected value is worked
    // out from its local hours, minutes and seconds, because a fixed number would hold in one time
    // zone only.
    const juce::Time moment (90000000);
    EXPECT_DOUBLE_EQ (clock.getTimeOfDay(), moment.getHours() * 3600.0 + moment.getMinutes() * 60.0 + moment.getSeconds());
    EXPECT_EQ (clock.timeBase.toString(), vimor::VideoTimeBase (25, 1).toString());
}

TEST_F (ClockDevices, DeinitialisingStopsTheClockFirst)
{
    HandClock clock;
    clock.playing.setValue (true);
    // The clock is still playing at this point, so the stop has to come from deinitialize()
    // itself.
    clock.deinitialize();
    EXPECT_FALSE (clock.playing.getValue());
    EXPECT_EQ (clock.status.getMessage(), "Deinitialized");
}

TEST_F (ClockDevices, EngineTimeIsTheFramesTimeOrZero)
{
    // Frame 30 at 60 frames per second is 30 / 60 = 0.5 s; without a configuration the result is
    // 0.
    engine->renderingContext.frameInformation.setFrame (30, 60.0);
    EXPECT_DOUBLE_EQ (vimor::ClockDevice::getEngineTime (&engine->configuration), 0.5);
    EXPECT_DOUBLE_EQ (vimor::ClockDevice::getEngineTime (nullptr), 0.0);
}

} // namespace clockDeviceTest
