// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// A MIDI time code clock listening to a MIDI port device, fed mido time code streams at their real
// rate through a test port while the test runs frames on the engine's clock.
#include "MidiFixture.h"

#include "Plugins/Control/Clock/MidiClockDevice.h"

#include <mutex>

namespace midiTimeCodeTest
{
using namespace midiTestSupport;

class MidiTimeCode : public MidiFixture
{
protected:
    void SetUp() override
    {
        MidiFixture::SetUp();
        auto* id = make<vimor::MidiClockDeviceIdentifier>();
        id->factory.setValue ("Midi Clock", false);
        id->midiDevice.deviceName.setValue ("Port A-B", false);
        clock = make<vimor::MidiClockDevice>();
        clock->identifier.set (id, false);
        engine->devices.append (clock, true);
        ASSERT_TRUE (clock->initializeIfNeeded());
        start = Clock::now();
    }

    /** One time code of a stream: its value and whether the clock was synchronised once the
        code was complete. */
    struct Code
    {
        double value = 0.0;
        bool synchronized = false;
    };

    /** The quarter frames of `seconds` of time code from hour `hours`, from mido. */
    std::vector<juce::MidiMessage> stream (int rate, int frameCount, int hours, double seconds)
    {
        std::vector<juce::MidiMessage> messages;
        juce::String why;
        if (! midoMessages (midoTimeCodeScript (rate, frameCount, hours, seconds), messages, why))
            skipReason = why;
        return messages;
    }

    /** Queues the quarter frames one quarter frame apart from `at`, each complete code
        recording itself; the time after the last one. */
    Clock::time_point schedule (const std::vector<juce::MidiMessage>& messages, Clock::time_point at, double fps, int frameCount, int hours)
    {
        const auto quarter = std::chrono::duration_cast<Clock::duration> (std::chrono::duration<double> (0.25 / fps));
        for (size_t k = 0; k < messages.size(); ++k, at += quarter)
        {
            std::function<void()> after;
            if (k % 8 == 7)
            {
                const int frames = 2 * (int) (k / 8);
                const double value = hours * 3600.0 + frames / frameCount + (frames % frameCount) / fps;
                after = [this, value] {
                    const std::lock_guard<std::mutex> lock (codeLock);
                    codes.push_back ({ value, clock->isSynchronized() });
                    lastCodeAt = Clock::now();
                };
            }
            ports.lastInput->send (messages[k], at, std::move (after));
        }
        return at;
    }

    /** Frames every 5 ms of the engine's clock until the port has delivered everything; at each
        frame after the first code the clock's time is compared with the last code sent, advanced
        by the time since. The largest difference. */
    double runFrames()
    {
        double worst = 0.0;
        auto& frame = engine->renderingContext.frameInformation;
        auto previous = Clock::now();
        while (! ports.lastInput->waitUntilDelivered (std::chrono::milliseconds (5)))
        {
            maxFrameGap = std::max (maxFrameGap, Clock::now() - previous);
            previous = Clock::now();
            // The code sent last before the frame: one arriving during the update is compared at
            // the next frame.
            double sent = -1.0;
            const auto now = Clock::now();
            {
                const std::lock_guard<std::mutex> lock (codeLock);
                if (! codes.empty())
                    sent = codes.back().value + std::chrono::duration<double> (now - lastCodeAt).count();
            }
            frame.setFrame (1000 + (int) std::chrono::duration_cast<std::chrono::milliseconds> (now - start).count(), 1000.0);
            engine->updateDevices (frame);
            if (sent >= 0.0)
                worst = std::max (worst, std::abs (clock->time.getValue() - sent));
        }
        return worst;
    }

    /** 150 ms without a message, then a frame: the clock stops. */
    void silence()
    {
        std::this_thread::sleep_for (std::chrono::milliseconds (150));
        auto& frame = engine->renderingContext.frameInformation;
        frame.setFrame (1000 + (int) std::chrono::duration_cast<std::chrono::milliseconds> (Clock::now() - start).count(), 1000.0);
        engine->updateDevices (frame);
    }

    juce::StringArray stops()
    {
        juce::StringArray found;
        for (auto& line : service.reports)
            if (line.startsWith ("Stop Clock "))
                found.add (line);
        return found;
    }

    vimor::MidiClockDevice* clock = nullptr;
    Clock::time_point start;
    std::mutex codeLock;
    std::vector<Code> codes;
    Clock::time_point lastCodeAt;
    juce::String skipReason;
    Clock::duration maxFrameGap {};

    /** Whether a stream of numCodes codes at fps was received whole, synchronised as expected
        (29.97 fps code, rateCode 2, drops 4 times in 5 s), within a frame and without a stop. */
    bool playedInTime (int rateCode, double fps, size_t numCodes, double worst)
    {
        if (codes.size() != numCodes || numCodes < 2 || codes[0].synchronized || ! codes[1].synchronized)
            return false;
        int unsynchronized = 0;
        for (size_t i = 1; i < codes.size(); ++i)
            unsynchronized += codes[i].synchronized ? 0 : 1;
        return unsynchronized == (rateCode == 2 ? 4 : 0) && worst < 1.0 / fps && stops().isEmpty();
    }

    /** Whether the machine kept time: frames and messages at most 25 ms late. A loaded machine
        that stalls the threads longer makes silences the clock rightly stops on. */
    bool keptTime()
    {
        const auto limit = std::chrono::milliseconds (25);
        const bool kept = maxFrameGap < limit && ports.lastInput->takeMaxLateness() < limit;
        maxFrameGap = {};
        return kept;
    }
};

TEST_F (MidiTimeCode, StreamsAtEveryRateSynchroniseAtOnceAndPlayToTheEnd)
{
    struct Rate
    {
        int code;
        int frameCount;
        double fps;
    };
    for (const auto rate : { Rate { 0, 24, 24.0 }, Rate { 1, 25, 25.0 }, Rate { 2, 30, 29.97 }, Rate { 3, 30, 30.0 } })
    {
        const auto messages = stream (rate.code, rate.frameCount, 1, 5.0);
        if (skipReason.isNotEmpty())
            GTEST_SKIP() << skipReason;
        double worst = 0.0;
        for (int attempt = 0;; ++attempt)
        {
            codes.clear();
            service.reports.clear();
            keptTime();
            schedule (messages, Clock::now() + std::chrono::milliseconds (20), rate.fps, rate.frameCount, 1);
            worst = runFrames();
            const bool kept = keptTime();
            // A stall the lateness checks do not see (the clock's own thread held up) shows as a
            // dropped synchronisation: such a run is tried again too, and the last try counts.
            if (kept && playedInTime (rate.code, rate.fps, messages.size() / 8, worst))
                break;
            if (attempt == 2)
            {
                if (! kept)
                    GTEST_SKIP() << "the machine is too loaded to keep MIDI time code at its rate";
                break;
            }
            silence();
        }

        ASSERT_EQ (codes.size(), messages.size() / 8) << rate.fps;
        EXPECT_FALSE (codes[0].synchronized) << rate.fps;
        EXPECT_TRUE (codes[1].synchronized) << rate.fps;
        EXPECT_TRUE (codes.back().synchronized) << rate.fps;
        int unsynchronized = 0;
        for (size_t i = 1; i < codes.size(); ++i)
            unsynchronized += codes[i].synchronized ? 0 : 1;
        // 29.97 fps code counts 30 frames a second, so each new second comes 1 ms early and the
        // clock takes the next code to synchronise again; the other rates never drop.
        EXPECT_EQ (unsynchronized, rate.code == 2 ? 4 : 0) << rate.fps;
        EXPECT_LT (worst, 1.0 / rate.fps) << rate.fps;
        EXPECT_TRUE (stops().isEmpty()) << rate.fps << stops().joinIntoString ("\n");
        EXPECT_EQ (clock->timeBase.toString(), juce::StringArray ({ "24/1", "25/1", "2997/100", "30/1" })[rate.code]);
        EXPECT_TRUE (clock->playing.getValue()) << rate.fps;

        silence();
        EXPECT_FALSE (clock->playing.getValue());
    }
}

TEST_F (MidiTimeCode, AGapOrAJumpStopsTheClockUntilItSynchronisesAgain)
{
    const auto first = stream (1, 25, 1, 2.8);
    const auto second = stream (1, 25, 2, 1.2);
    if (skipReason.isNotEmpty())
        GTEST_SKIP() << skipReason;
    // 20 codes, 150 ms of silence, 15 more codes, then code from hour 2.
    const std::vector<juce::MidiMessage> beforeGap (first.begin(), first.begin() + 160), afterGap (first.begin() + 160, first.end());
    auto at = schedule (beforeGap, Clock::now() + std::chrono::milliseconds (20), 25.0, 25, 1);
    // The codes after the gap go on from where the stream stopped.
    auto resumed = afterGap;
    at = at + std::chrono::milliseconds (150);
    const auto quarter = std::chrono::duration_cast<Clock::duration> (std::chrono::duration<double> (0.01));
    for (size_t k = 0; k < resumed.size(); ++k, at += quarter)
    {
        std::function<void()> after;
        if (k % 8 == 7)
        {
            const int frames = 2 * (int) ((k + 160) / 8);
            const double value = 3600.0 + frames / 25 + (frames % 25) / 25.0;
            after = [this, value] {
                const std::lock_guard<std::mutex> lock (codeLock);
                codes.push_back ({ value, clock->isSynchronized() });
                lastCodeAt = Clock::now();
            };
        }
        ports.lastInput->send (resumed[k], at, std::move (after));
    }
    schedule (second, at, 25.0, 25, 2);
    runFrames();
    if (! keptTime())
        GTEST_SKIP() << "the machine is too loaded to keep MIDI time code at its rate";

    ASSERT_EQ (codes.size(), 35u + 15u);
    EXPECT_TRUE (codes[19].synchronized);
    EXPECT_TRUE (codes[20].synchronized); // the code after the gap follows the last one: at once again
    const auto stopped = stops();
    ASSERT_EQ (stopped.size(), 1) << stopped.joinIntoString ("\n");
    EXPECT_TRUE (stopped[0].startsWith ("Stop Clock MTC Port A-B due to no messages since ")) << stopped[0];
    EXPECT_TRUE (stopped[0].endsWith ("ms (no signal threshold = 100 ms)")) << stopped[0];
    EXPECT_TRUE (codes[34].synchronized);
    EXPECT_FALSE (codes[35].synchronized); // the jump to hour 2
    EXPECT_TRUE (codes[36].synchronized);
    EXPECT_TRUE (codes.back().synchronized);
}

TEST_F (MidiTimeCode, DecodedExamplesThroughThePort)
{
    deliver ({ juce::MidiMessage (0xF1, 0x01), juce::MidiMessage (0xF1, 0x10), juce::MidiMessage (0xF1, 0x22), juce::MidiMessage (0xF1, 0x31),
               juce::MidiMessage (0xF1, 0x44), juce::MidiMessage (0xF1, 0x50), juce::MidiMessage (0xF1, 0x61), juce::MidiMessage (0xF1, 0x72) });
    EXPECT_NEAR (clock->getReceivedTime(), 3858.04, 1e-9);
    engine->updateDevices (engine->renderingContext.frameInformation);
    EXPECT_EQ (clock->timeBase.toString(), "25/1");

    const juce::uint8 full[] = { 0x7F, 0x7F, 0x01, 0x01, 0x61, 0x02, 0x03, 0x04 };
    deliver ({ juce::MidiMessage::createSysExMessage (full, (int) sizeof (full)) });
    EXPECT_NEAR (clock->getReceivedTime(), 3723.0 + 4.0 / 30.0, 1e-9);
    engine->updateDevices (engine->renderingContext.frameInformation);
    EXPECT_EQ (clock->timeBase.toString(), "30/1");

    const juce::uint8 dropFrame[] = { 0x7F, 0x7F, 0x01, 0x01, 0x40, 0x00, 0x00, 0x0A };
    deliver ({ juce::MidiMessage::createSysExMessage (dropFrame, (int) sizeof (dropFrame)) });
    engine->updateDevices (engine->renderingContext.frameInformation);
    EXPECT_EQ (clock->timeBase.toString(), "2997/100");
    EXPECT_NEAR (clock->getReceivedTime(), 10.0 / 29.97, 1e-9);
}

} // namespace midiTimeCodeTest
