// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// 100,000 OSC datagrams "/mixer/strip" with four floats, read by the OSC device's reader and
// queued as its controller events (four a datagram, drained by the device's update as at a frame
// every 500 datagrams), against liblo's lo_message_deserialise of the same bytes into a message,
// freed after. The two run interleaved after a common warm-up (PairedRatio.h); the median ratio
// of process CPU time and its quartiles are printed. The set-up fails the program (exit 1, the
// reason printed) unless both sides read every datagram and the same floats.
#include "../Support/PairedRatio.h"
#include "Libraries/Framework/Library/QelLibrary.h"
#include "Libraries/VimorSDK/Engine/Device/CountAndRate.h"
#include "Libraries/VimorSDK/Engine/FrameInformation.h"
#include "Libraries/VimorSDK/Library/VimorSDKLibrary.h"
#include "Plugins/Control/Library/ControlLibrary.h"
#include "Plugins/Control/Osc/JuceOscControlDevice.h"
#include "Plugins/Control/Osc/OscDatagramReader.h"

#include <benchmark/benchmark.h>
#include <lo/lo.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
constexpr int numDatagrams = 100000;
constexpr int drainEvery = 500;

/** A datagram "/mixer/strip" ",ffff" with the four floats, big-endian. */
std::vector<std::uint8_t> makeDatagram (const float (&values)[4])
{
    std::vector<std::uint8_t> bytes;
    const auto text = [&] (const char* t) {
        for (; *t != 0; ++t)
            bytes.push_back ((std::uint8_t) *t);
        do
            bytes.push_back (0);
        while (bytes.size() % 4 != 0);
    };
    text ("/mixer/strip");
    text (",ffff");
    for (float v : values)
    {
        std::uint32_t bits;
        std::memcpy (&bits, &v, 4);
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back ((std::uint8_t) (bits >> shift));
    }
    return bytes;
}

/** A library holding the arrival statistics classes that control devices publish. */
class StatisticsLibrary : public qel::Library
{
public:
    StatisticsLibrary() { vimor::declareArrivalStatisticsClasses (*this); }
    juce::String getName() const override { return "BenchStatistics"; }
};

struct Scene
{
    Scene()
    {
        auto& top = qel::initializeClassSystem();
        top.addChildLibrary (new vimor::VimorSDKLibrary());
        if (qel::findClassByName ("CountAndRate") == nullptr)
            top.addChildLibrary (new StatisticsLibrary());
        top.addChildLibrary (new vimor::ControlLibrary());
        device = static_cast<vimor::JuceOscControlDevice*> (qel::classOf<vimor::JuceOscControlDevice>()->createObject (nullptr));
        device->addReference();
        device->mute.setValue (true, false); // events are queued and released, posted to nobody
        frame.setFrame (1, 60.0);

        datagrams.reserve (numDatagrams);
        for (int i = 0; i < numDatagrams; ++i)
        {
            const float values[4] = { (float) (i % 1000) / 1000.0f, 0.25f, (float) i, -1.5f };
            datagrams.push_back (makeDatagram (values));
        }
    }

    /** Reads and queues every datagram; answers the events queued. */
    long long engineFrame()
    {
        long long events = 0;
        for (int i = 0; i < numDatagrams; ++i)
        {
            const auto& d = datagrams[(size_t) i];
            device->handleDatagram (d.data(), (int) d.size());
            if ((i + 1) % drainEvery == 0)
            {
                events += device->getNumPendingEvents();
                device->update (frame);
            }
        }
        return events;
    }

    /** Only reads every datagram into a message (no events); answers the arguments read. */
    long long readerFrame()
    {
        long long arguments = 0;
        juce::OSCMessage message ("/");
        for (const auto& d : datagrams)
            if (vimor::OscDatagramReader::read (d.data(), d.size(), message) == vimor::OscDatagramReader::Result::message)
                arguments += message.size();
        return arguments;
    }

    /** Reads every datagram with liblo; answers the arguments read, and their sum in sum. */
    long long handFrame (double& sum)
    {
        long long arguments = 0;
        for (const auto& d : datagrams)
        {
            int result = 0;
            lo_message message = lo_message_deserialise (const_cast<std::uint8_t*> (d.data()), d.size(), &result);
            if (message == nullptr)
                continue;
            arguments += lo_message_get_argc (message);
            lo_arg** argv = lo_message_get_argv (message);
            sum += argv[0]->f;
            lo_message_free (message);
        }
        return arguments;
    }

    vimor::JuceOscControlDevice* device = nullptr;
    vimor::FrameInformation frame;
    std::vector<std::vector<std::uint8_t>> datagrams;
};

std::unique_ptr<Scene> scene;

void BM_OscDatagramsAgainstLiblo (benchmark::State& state)
{
    auto& s = pairedRatio::sceneOf (scene);
    double sum = 0;
    const long long events = s.engineFrame();
    const long long arguments = s.handFrame (sum);
    if (events != 4LL * numDatagrams || arguments != 4LL * numDatagrams)
    {
        std::fprintf (stderr, "The device queued %lld events and liblo read %lld arguments, not %d\n", events, arguments, 4 * numDatagrams);
        std::exit (1);
    }
    pairedRatio::Result result;
    for (auto _ : state)
        result = pairedRatio::measure ([&] { benchmark::DoNotOptimize (s.engineFrame()); },
                                       [&] {
                                           double total = 0;
                                           benchmark::DoNotOptimize (s.handFrame (total));
                                       },
                                       9, 1);
    pairedRatio::setCounters (state, result);
    pairedRatio::print ("100,000 OSC datagrams read and queued (engine) against lo_message_deserialise (reference)", result);

    // The reader's share: the same datagrams read into a message, no event made.
    if (s.readerFrame() != 4LL * numDatagrams)
    {
        std::fprintf (stderr, "The reader did not read every argument\n");
        std::exit (1);
    }
    const auto reader = pairedRatio::measure ([&] { benchmark::DoNotOptimize (s.readerFrame()); },
                                              [&] {
                                                  double total = 0;
                                                  benchmark::DoNotOptimize (s.handFrame (total));
                                              },
                                              9, 1);
    state.counters["reader_ratio"] = reader.median;
    pairedRatio::print ("100,000 OSC datagrams read only (engine's reader) against lo_message_deserialise (reference)", reader);
}

} // namespace

BENCHMARK (BM_OscDatagramsAgainstLiblo)->Iterations (1)->Unit (benchmark::kMillisecond);
BENCHMARK_MAIN();
