// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "DeviceTestSupport.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace deviceTest
{
using namespace deviceTestSupport;

using DeviceModel = elementTestSupport::RenderingFixture;

/** A factory that lists nothing. */
class SilentFactory : public vimor::DeviceFactory
{
public:
    // Overrides nothing but creation, so the listing calls in the test below run the base class
    // behaviour.
    vimor::Device* createDevice (const vimor::DeviceIdentifier*) override { return nullptr; }
};

TEST_F (DeviceModel, ADeviceIsNamedByItsIdentifier)
{
    Holder<vimor::MidiFilesControlDevice> plain;
    // Without an identifier the name falls back to the friendly name of the class.
    EXPECT_EQ (plain->getFriendlyName(), plain->getClassFriendlyName());
    EXPECT_EQ (plain->status.getMessage(), "Inactive");
    EXPECT_FALSE (plain->initialized.getValue());
    EXPECT_FALSE (plain->mute.getValue());

    vimor::StringDeviceIdentifier mouse ("Mouse", "Mouse");
    Holder<vimor::MidiFilesControlDevice> named (new vimor::MidiFilesControlDevice());
    // The device gets an identifier object of its own, and the values are then copied into it, so
    // the local one can go out of scope freely.
    named->identifier.set (static_cast<vimor::DeviceIdentifier*> (make<vimor::StringDeviceIdentifier>()), false);
    mouse.copyTo (*named->identifier.get());
    EXPECT_EQ (named->getFriendlyName(), "Mouse");
}

TEST_F (DeviceModel, IdentifierTextsAndEquality)
{
    Holder<vimor::BoardAndChannelDeviceIdentifier> board, otherBoard;
    EXPECT_EQ (board->toString(), "Board 1 - channel 1");
    // Board numbers are stored from zero and shown from one: the stored 1 reads "Board 2", and the
    // untouched default reads "Board 1".
    otherBoard->board.setValue (1);
    EXPECT_FALSE (board->equals (*otherBoard));
    EXPECT_EQ (otherBoard->toString(), "Board 2 - channel 1");

    Holder<vimor::NetworkAddressDeviceIdentifier> address;
    address->value.host.setValue ("192.168.1.20");
    address->value.port.setValue (8000);
    EXPECT_EQ (address->toString(), "192.168.1.20:8000");
    EXPECT_EQ (address->getFriendlyName(), "192.168.1.20:8000");

    Holder<vimor::AudioDeviceIdentifier> a, b;
    // The channel count is not part of an audio device's identity, so identifiers with different
    // counts still compare equal. The factory name is part of it.
    b->numInputChannels.setValue (2);
    EXPECT_TRUE (a->equals (*b));
    b->factory.setValue ("Juce Audio");
    EXPECT_FALSE (a->equals (*b));

    Holder<vimor::PositiveIntegerDeviceIdentifier> number;
    number->value.setValue (3);
    EXPECT_EQ (number->toString(), "id 3");
}

TEST_F (DeviceModel, AStatusFromADeviceThreadIsPublishedByTheNextUpdateOnly)
{
    auto& frame = engine->renderingContext.frameInformation;
    auto* device = make<vimor::MidiFilesControlDevice>();
    engine->devices.append (device, true);
    device->identifier.set (new vimor::StringDeviceIdentifier ("Midi Files Control", "Midi Files"), false);
    ASSERT_TRUE (device->initializeIfNeeded());
    EXPECT_EQ (device->status.getMessage(), "Initialized");

    // Joining before the check means the thread has finished its call, so the unchanged status
    // shows that publishing is deferred and not merely late.
    std::thread ([device] { device->setStatusFromDeviceThread (qel::SuccessStatus::warning, "Port lost"); }).join();
    EXPECT_EQ (device->status.getMessage(), "Initialized");
    // update() publishes the waiting status on the calling thread. The report is built from the
    // severity, the device's friendly name and the message.
    device->update (frame);
    EXPECT_TRUE (device->status.isWarning());
    EXPECT_EQ (device->status.getMessage(), "Port lost");
    EXPECT_TRUE (service.reports.contains ("Warning: Midi Files Port lost")) << service.reports.joinIntoString ("\n");

    device->setStatus (qel::SuccessStatus::error, {}); // an empty message is published silently
    // Had the empty message been reported, the line would be the prefix and name with nothing
    // after them, which is the exact text looked up here.
    EXPECT_FALSE (service.reports.contains ("Error: Midi Files "));
}

TEST_F (DeviceModel, InitialisingAndDeinitialisingHappenOnceEach)
{
    Holder<vimor::MidiFilesControlDevice> device;
    // Deinitialising a device that was never initialised must leave its status alone.
    device->deinitializeIfNeeded();
    EXPECT_EQ (device->status.getMessage(), "Inactive");
    EXPECT_TRUE (device->initializeIfNeeded());
    // This text is a marker. A second real initialisation would overwrite it with "Initialized",
    // so finding it intact shows that the repeated call did no work. reinitialize() does run again
    // and replaces it.
    device->status.setSuccess ("touched");
    EXPECT_TRUE (device->initializeIfNeeded());
    EXPECT_EQ (device->status.getMessage(), "touched");
    EXPECT_TRUE (device->reinitialize());
    EXPECT_EQ (device->status.getMessage(), "Initialized");
    device->deinitializeIfNeeded();
    EXPECT_FALSE (device->isDeviceInitialized());
}

TEST_F (DeviceModel, ASingleDeviceFactoryListsOneIdentifierAndCreatesItsDevice)
{
    Holder<vimor::MidiFilesControlDeviceFactory> factory;
    EXPECT_EQ (factory->getDeviceTypeName(), "Midi Files Control");
    EXPECT_TRUE (factory->matchesFactoryName ("Midi Files Control"));
    juce::String error;
    ASSERT_TRUE (factory->enumerateIdentifiers (engine, error)) << error;
    ASSERT_EQ (factory->identifiers.size(), 1);
    auto* id = dynamic_cast<vimor::StringDeviceIdentifier*> (factory->identifiers.get (0));
    ASSERT_NE (id, nullptr);
    EXPECT_EQ (id->factory.getValue(), "Midi Files Control");
    EXPECT_EQ (id->value.getValue(), "Midi Files");

    // The new device carries an identifier equal to the one passed in, which is where its friendly
    // name comes from.
    Holder<vimor::Device> device (factory->createDevice (id));
    EXPECT_NE (dynamic_cast<vimor::MidiFilesControlDevice*> (device.object), nullptr);
    EXPECT_TRUE (device->identifier.get()->equals (*id));
    EXPECT_EQ (device->getFriendlyName(), "Midi Files");

    Holder<vimor::PositiveIntegerDeviceIdentifier> other;
    // An identifier of another type is refused with null, not an error text, so callers have to
    // check the result.
    EXPECT_EQ (factory->createDevice (other.object), nullptr);
    EXPECT_EQ (factory->createDefaultIdentifier (nullptr), nullptr);

    // Enumerating again replaces the list, even with equal identifiers.
    auto* first = factory->identifiers.get (0);
    ASSERT_TRUE (factory->enumerateIdentifiers (engine, error));
    EXPECT_NE (factory->identifiers.get (0), first);
    EXPECT_EQ (factory->identifiers.size(), 1);
}

TEST_F (DeviceModel, AFactoryThatCannotListKeepsItsIdentifiers)
{
    SilentFactory factory;
    juce::String error;
    // Enumeration reports success and leaves the list empty, while collecting directly fails with
    // a message. A true result therefore does not prove that the factory is able to list devices.
    EXPECT_TRUE (factory.enumerateIdentifiers (engine, error));
    EXPECT_EQ (factory.identifiers.size(), 0);
    std::vector<vimor::DeviceIdentifier*> found;
    EXPECT_FALSE (factory.collectIdentifiers (engine, found, error));
    EXPECT_EQ (error, "Not implemented");
}

TEST_F (DeviceModel, TheFrameRateTextShowsTheDurationAndTheRate)
{
    // The duration is 1000 / rate in milliseconds: 1000 / 60 gives 16.67. A rate of zero prints a
    // zero duration instead of dividing by it.
    EXPECT_EQ (vimor::FramePerSecond (60.0).toString(), "16.67 ms / 60");
    EXPECT_EQ (vimor::FramePerSecond (0.0).toString(), "0.00 ms / 0");
}

TEST_F (DeviceModel, AFrameRateConvertsToTheShareOfTwiceTheRequestedRateLeft)
{
    // The share is 1 - rate / (2 * requested), with a floor of zero. At 60 of 60 it is 1 - 60 /
    // 120 = 0.5, and at 150 of 60 it would be -0.25, so 0 is returned. A requested rate of zero
    // also yields 0, which avoids the division.
    EXPECT_DOUBLE_EQ (vimor::FramePerSecond::toPercentage (60.0, 60.0), 0.5);
    EXPECT_DOUBLE_EQ (vimor::FramePerSecond::toPercentage (150.0, 60.0), 0.0);
    EXPECT_DOUBLE_EQ (vimor::FramePerSecond::toPercentage (0.0, 60.0), 1.0);
    EXPECT_DOUBLE_EQ (vimor::FramePerSecond::toPercentage (30.0, 0.0), 0.0);

    // Outside any engine the requested rate is 50.
    EXPECT_DOUBLE_EQ (vimor::getRequestedFrameRate (nullptr), 50.0);
    const vimor::FramePerSecond rate (25.0);
    Holder<qel::Percentage> percentage;
    EXPECT_TRUE (rate.canConvertTo (*percentage));
    rate.convertTo (*percentage);
    // With the default request of 50 this is 1 - 25 / 100 = 0.75. The target's type selects the
    // conversion, since a plain real below receives the unscaled 25.
    EXPECT_DOUBLE_EQ (percentage->getValue(), 0.75);
    // Other numbers as for any number.
    Holder<qel::Real> real;
    ASSERT_TRUE (rate.canConvertTo (*real));
    rate.convertTo (*real);
    EXPECT_DOUBLE_EQ (real->getValue(), 25.0);
}

TEST_F (DeviceModel, CountAndRateFromStatistics)
{
    vimor::ArrivalStatistics statistics;
    Holder<vimor::CountAndRate> published;
    published->update (statistics);
    EXPECT_DOUBLE_EQ (published->variance.getValue(), 0.0); // no samples: no spread
    EXPECT_DOUBLE_EQ (published->rate.getValue(), 0.0);

    // Capacity counts intervals, not arrivals: the four arrivals below leave three intervals,
    // which just fit.
    statistics.setCapacity (3);
    for (double t : { 10.0, 10.5, 11.0, 12.0 })
        statistics.addArrival (t);
    published->update (statistics);
    EXPECT_EQ (published->count.getValue(), 4);
    // Intervals 0.5, 0.5, 1.0: mean 2/3.
    EXPECT_NEAR (published->rate.getValue(), 1.5, 1e-12);
    // Variance is the mean of the squares minus the square of the mean. The squares 0.25, 0.25 and
    // 1.0 add up to 1.5, so this is 1.5 / 3 - (2 / 3)^2, about 0.056.
    EXPECT_NEAR (published->variance.getValue(), 1.5 / 3.0 - 4.0 / 9.0, 1e-12);
}

TEST_F (DeviceModel, StatisticsOfALongRunEqualTheLatestIntervalsAddedUpDirectly)
{
    // Windows keep running sums: after a long run (and a gap whose interval left the window
    // long ago) the published rate and variance must still be those of the latest intervals.
    struct Case
    {
        const char* name;
        int numArrivals;
        double gap;                                            // an interval early in the run, 0 for none
        // Pairs of arrival index and new capacity. They must be in ascending order of index and
        // lie within the run, because the loop waits for an exact match before moving to the next
        // pair.
        std::vector<std::pair<int, std::uint64_t>> capacities; // from arrival index on
    };
    // The second case shrinks and regrows the window, so intervals dropped by a shrink must not
    // come back into the sums. It ends with capacity 1, where the variance has to be zero.
    const Case cases[] = {
        { "a million arrivals after a gap of three hours", 1000000, 10800.0, { { 0, 256 } } },
        { "capacities changed along the run", 200000, 60.0, { { 0, 3 }, { 5000, 1000 }, { 90000, 5 }, { 90003, 2000 }, { 150000, 1 } } },
        { "capacity 0 keeps nothing", 1000, 0.0, { { 0, 0 } } },
    };
    for (const auto& c : cases)
    {
        vimor::ArrivalStatistics statistics;
        std::vector<double> kept; // the intervals as the clock gives them
        double t = 1.0;
        // Each case sets a capacity at index 0, before the first arrival, so this starting value
        // does not reach the comparison.
        std::uint64_t capacity = 100;
        auto nextCapacity = c.capacities.begin();
        for (int i = 0; i < c.numArrivals; ++i)
        {
            // The change is applied before the arrival of the same index, and the local copy of
            // the capacity later tells how many intervals to add up.
            if (nextCapacity != c.capacities.end() && nextCapacity->first == i)
                statistics.setCapacity (capacity = (nextCapacity++)->second);
            // The first arrival has no predecessor and so produces no interval: n arrivals give n
            // - 1 intervals.
            if (i > 0)
            {
                // About 1 ms apart with a deterministic jitter.
                const double next = t + (i == 10 && c.gap > 0.0 ? c.gap : 0.001 + 0.0004 * std::sin (0.37 * i));
                // The difference is taken after the addition was rounded. Storing the intended
                // step instead would differ in the last bits once t is large, and the reference
                // sums would drift from what the arrival times really say.
                kept.push_back (next - t);
                t = next;
            }
            statistics.addArrival (t);
        }
        // The reference covers the latest n intervals, or all of them when the run is shorter than
        // the window.
        const auto n = std::min<size_t> (kept.size(), (size_t) capacity);
        double sum = 0.0, squares = 0.0;
        for (size_t i = kept.size() - n; i < kept.size(); ++i)
        {
            sum += kept[i];
            squares += kept[i] * kept[i];
        }
        Holder<vimor::CountAndRate> published;
        published->update (statistics);
        EXPECT_EQ (published->count.getValue(), c.numArrivals) << c.name;
        // An empty window has no mean to divide by, so zeros are expected, although the count
        // still includes the arrivals.
        if (n == 0)
        {
            EXPECT_EQ (published->rate.getValue(), 0.0) << c.name;
            EXPECT_EQ (published->variance.getValue(), 0.0) << c.name;
            continue;
        }
        const double mean = sum / (double) n;
        const double variance = squares / (double) n - mean * mean;
        // Tolerances scale with the quantity. For a mean near 0.001 s the rate is near 1000 and
        // may be off by 1e-8, and the variance by 1e-16. A fixed tolerance would be too loose for
        // one or too tight for the other.
        EXPECT_NEAR (published->rate.getValue(), 1.0 / mean, 1e-11 / mean) << c.name;
        EXPECT_NEAR (published->variance.getValue(), variance, 1e-10 * mean * mean) << c.name;
    }
}

} // namespace deviceTest

namespace deviceTest
{
TEST_F (DeviceModel, TheEngineRegistersItsFactoriesAndReportsDevicesItCannotCreate)
{
    engine->createDeviceFactories();
    EXPECT_NE (engine->findDeviceFactory ("Midi Files Control"), nullptr);
    EXPECT_TRUE (service.reports.contains ("Section: Registering device factory Midi Files Control"));

    auto& output = engine->configuration.audioOutput;
    // An empty factory name and an unknown one both return null but give different messages, so
    // the two are tried in turn and the reports compared in order.
    output.deviceIdentifier.set (new vimor::StringDeviceIdentifier ("", "Speakers"), true);
    EXPECT_EQ (engine->createDevice (output), nullptr);
    output.deviceIdentifier.set (new vimor::StringDeviceIdentifier ("Nowhere", "Speakers"), true);
    EXPECT_EQ (engine->createDevice (output), nullptr);
    EXPECT_EQ (service.reported ("Error: "), juce::StringArray ({ "Cannot create device Speakers: unspecified factory", "Devices of type Nowhere are unavailable" }));
}

TEST_F (DeviceModel, ARefreshMessageReListsTheFactoriesOfItsDeviceClass)
{
    engine->createDeviceFactories();
    auto* factory = engine->findDeviceFactory ("Midi Files Control");
    ASSERT_NE (factory, nullptr);
    // Kept as an address so that the check after the refresh can tell a newly listed identifier
    // from the old one, even if their values are equal.
    auto* before = factory->identifiers.get (0);
    Holder<vimor::RefreshDeviceEnumerationMessage> message;
    // The message names the base class ControlDevice, and the factory of the derived MIDI-files
    // device must still be matched.
    message->deviceBaseClass.setValue (qel::classOf<vimor::ControlDevice>());
    service.postMessage (*message.object, nullptr);
    // Posting only queues the message; the factories are listed again when the service takes its
    // step.
    service.step();
    ASSERT_EQ (factory->identifiers.size(), 1);
    EXPECT_NE (factory->identifiers.get (0), before);

    Holder<vimor::MidiFilesControlDevice> device;
    // Being a member is not enough to count as a device variable: mute does, the history size does
    // not.
    EXPECT_TRUE (device->isDeviceVariable (&device->mute));
    EXPECT_FALSE (device->isDeviceVariable (&device->messageHistorySize));
}

} // namespace deviceTest
