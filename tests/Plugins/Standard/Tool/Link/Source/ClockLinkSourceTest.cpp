// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The clock source on a link of the owner's bank, reading a clock device of the engine.
#include "../ToolLinkTestSupport.h"

#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/Value/Seconds.h"
#include "Libraries/VimorSDK/Engine/Device/DeviceConfiguration.h"
#include "Libraries/VimorSDK/Engine/Device/DeviceIdentifier.h"
#include "Plugins/Standard/Tool/Link/Source/ClockLinkSource.h"

#include <cstdlib>
#include <ctime>

namespace clockLinkSourceTest
{
using namespace toolLinkTestSupport;
using linkTestSupport::realOf;

/** Sets the process's time zone for the test's scope. */
struct TimeZone
{
    // The old zone is copied into a juce::String before setenv replaces it, because the pointer
    // from getenv may not outlive that change. Scopes can nest: each object restores what it
    // found.
    explicit TimeZone (const char* zone)
    {
        if (const char* old = std::getenv ("TZ"))
            previous = old;
        setenv ("TZ", zone, 1);
        // The C library's zone data follows a changed TZ for certain only after tzset, so both the
        // constructor and the destructor end with it.
        tzset();
    }
    ~TimeZone()
    {
        // An empty previous means there was no zone to put back, so the variable is removed
        // instead of being set to an empty string.
        if (previous.isEmpty())
            unsetenv ("TZ");
        else
            setenv ("TZ", previous.toRawUTF8(), 1);
        tzset();
    }
    juce::String previous;
};

/** A link from a clock source on the engine's clock "Show" to a Real test target, running. */
class ClockLinkSources : public ToolLinkFixture
{
protected:
    void SetUp() override
    {
        ToolLinkFixture::SetUp();
        auto* configuration = make<vimor::ClockInputConfiguration>();
        configuration->setName ("Show");
        configuration->deviceIdentifier.set (new vimor::StringDeviceIdentifier ("Link Test", "Show"), false);
        engine->configuration.clockInputs.append (configuration, true);
        clock = make<animationTestSupport::TransportClock>();
        // The device carries the same two identifier strings as the configuration above, which is
        // what pairs the two.
        clock->identifier.set (new vimor::StringDeviceIdentifier ("Link Test", "Show"), false);
        engine->devices.append (clock, true);

        // The target starts at -1, a value no clock time in these tests produces, so an untouched
        // target can't pass for a written one.
        link = addLink (linkTestSupport::real (-1.0));
        source = create<vimor::ClockLinkSource> ("ClockLinkSource");
        source->clockChoice.selectDevice (clock);
        link->source.set (source, false);
        owner->initializeForRendering (engine, true);
    }

    void TearDown() override
    {
        // The owner leaves rendering while the engine and the link still exist; the base TearDown
        // comes after it.
        owner->deinitializeForRendering();
        ToolLinkFixture::TearDown();
    }

    /** The source's value, or -1 when it gives none. */
    double value()
    {
        // The cast relies on the source giving Seconds, which TheLinkReadsTheClockEveryFrame
        // checks through getValueClass.
        auto* v = source->getValue (engine->renderingContext.frameInformation);
        return v != nullptr ? static_cast<const qel::Seconds*> (v)->getValue() : -1.0;
    }

    animationTestSupport::TransportClock* clock = nullptr;
    vimor::Link* link = nullptr;
    vimor::ClockLinkSource* source = nullptr;
};

TEST_F (ClockLinkSources, TheValueIsTheClocksTimeCodeSinceTheStart)
{
    // POSIX zone strings count westward, so "JST-9" is nine hours ahead of UTC.
    TimeZone zone ("JST-9");
    struct Case
    {
        double time, start, expected;
    };
    // 1700000000 s leaves 80000 s after whole days; plus 32400 s for the zone is 112400, which
    // wraps past 86400 to 26000. The start is subtracted last: 26000.25 - 3600 = 22400.25. A
    // negative difference, as in 3600.5 - 4000, gives 0.
    const Case cases[] = {
        { 3600.5, 1800.0, 1800.5 },
        { 3600.5, 4000.0, 0.0 },        // a start above the clock's time
        { 0.0, 0.0, 0.0 },              // a clock time of 0
        { 89999.0, 0.0, 89999.0 },      // below 25 hours: a time code
        { 1700000000.0, 0.0, 26000.0 }, // a moment: 22:13:20 UTC is 07:13:20 in Tokyo
        { 1700000000.25, 3600.0, 22400.25 },
    };
    for (const auto& c : cases)
    {
        clock->time.setValue (c.time);
        source->startTimeCode.setValue (c.start);
        EXPECT_DOUBLE_EQ (value(), c.expected) << c.time << " from " << c.start;
        // Read after value(), so the source has already been evaluated for this case.
        EXPECT_DOUBLE_EQ (source->outputValue.getValue(), c.expected);
    }
    {
        // The inner zone lasts for this block only, then JST-9 returns. Without an offset the same
        // moment stays at 80000 s, or 22:13:20.
        TimeZone utc ("UTC0");
        clock->time.setValue (1700000000.0);
        // The last case left a start of 3600, which would otherwise be subtracted here too.
        source->startTimeCode.setValue (0.0);
        EXPECT_DOUBLE_EQ (value(), 80000.0);
    }

    source->clockChoice.selectDevice (nullptr);
    EXPECT_EQ (value(), -1.0);
}

TEST_F (ClockLinkSources, TheLinkReadsTheClockEveryFrame)
{
    qel::SuccessStatus status;
    EXPECT_TRUE (link->checkValidity (status)) << status.getMessage();
    EXPECT_EQ (source->getValueClass(), qel::classOf<qel::Seconds>());
    for (double time : { 12.0, 13.5, 14.25 })
    {
        clock->time.setValue (time);
        // The target is read only after two steps, so the test does not fix which of them carries
        // the new time over.
        step();
        step();
        EXPECT_EQ (realOf (*link->targets.get (0)), time);
    }
}

TEST_F (ClockLinkSources, ValidityTexts)
{
    qel::SuccessStatus status;
    // SetUp selected a clock, so the choice has to be emptied to reach this message.
    source->clockChoice.selectDevice (nullptr);
    EXPECT_FALSE (source->checkValidity (status));
    EXPECT_EQ (status.getMessage(), "No selected Clock");
}

} // namespace clockLinkSourceTest
