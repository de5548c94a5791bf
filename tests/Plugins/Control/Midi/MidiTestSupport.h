// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// MIDI ports for the tests: inputs that deliver on a thread of their own, as a MIDI input does,
// outputs that record what they send, and MIDI streams written by python3-mido.
#pragma once

#include "Plugins/Control/Midi/MidiPorts.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace midiTestSupport
{
using Clock = std::chrono::steady_clock;

/** An input port whose thread hands queued messages to the callback while started, each at its
    due time. */
class TestInputPort : public vimor::MidiInputPort
{
public:
    explicit TestInputPort (juce::MidiInputCallback& callbackToUse) : callback (callbackToUse), thread ([this] { run(); }) {}

    ~TestInputPort() override
    {
        {
            const std::lock_guard<std::mutex> lock (mutex);
            quit = true;
        }
        changed.notify_all();
        thread.join();
    }

    void start() override
    {
        const std::lock_guard<std::mutex> lock (mutex);
        started = true;
        changed.notify_all();
    }

    void stop() override
    {
        std::unique_lock<std::mutex> lock (mutex);
        started = false;
        changed.wait (lock, [this] { return ! delivering; });
    }

    /** Queues message for due (now by default); after runs on the port's thread once it is delivered. */
    void send (const juce::MidiMessage& message, Clock::time_point due = {}, std::function<void()> after = {})
    {
        const std::lock_guard<std::mutex> lock (mutex);
        queue.push_back ({ message, due, std::move (after) });
        changed.notify_all();
    }

    /** Waits until the queue is empty and nothing is being delivered; false after timeout. */
    bool waitUntilDelivered (std::chrono::milliseconds timeout = std::chrono::milliseconds (10000))
    {
        std::unique_lock<std::mutex> lock (mutex);
        return changed.wait_for (lock, timeout, [this] { return queue.empty() && ! delivering; });
    }

    /** The latest a message with a due time was delivered, since the last call; resets it. */
    Clock::duration takeMaxLateness()
    {
        const std::lock_guard<std::mutex> lock (mutex);
        return std::exchange (maxLateness, Clock::duration());
    }

    bool isStarted()
    {
        const std::lock_guard<std::mutex> lock (mutex);
        return started;
    }

private:
    struct Item
    {
        juce::MidiMessage message;
        Clock::time_point due;
        std::function<void()> after;
    };

    void run()
    {
        std::unique_lock<std::mutex> lock (mutex);
        for (;;)
        {
            changed.wait (lock, [this] { return quit || (started && ! queue.empty()); });
            if (quit)
                return;
            const auto due = queue.front().due;
            if (due != Clock::time_point() && Clock::now() < due)
            {
                changed.wait_until (lock, due, [this] { return quit; });
                continue;
            }
            auto item = std::move (queue.front());
            queue.pop_front();
            if (due != Clock::time_point())
                maxLateness = std::max (maxLateness, Clock::now() - due);
            delivering = true;
            lock.unlock();
            callback.handleIncomingMidiMessage (nullptr, item.message);
            if (item.after)
                item.after();
            lock.lock();
            delivering = false;
            changed.notify_all();
        }
    }

    juce::MidiInputCallback& callback;
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Item> queue;
    bool started = false, delivering = false, quit = false;
    Clock::duration maxLateness {};
    std::thread thread;
};

/** An output port that appends every message's bytes to a shared record. */
class TestOutputPort : public vimor::MidiOutputPort
{
public:
    explicit TestOutputPort (std::vector<juce::uint8>& record) : bytes (record) {}
    void send (const juce::MidiMessage& message) override { bytes.insert (bytes.end(), message.getRawData(), message.getRawData() + message.getRawDataSize()); }

private:
    std::vector<juce::uint8>& bytes;
};

/** Ports named by the test, installed while the object lives. An identifier not listed cannot be
    opened. */
class TestMidiPorts : public vimor::MidiPorts
{
public:
    TestMidiPorts() : previous (vimor::MidiPorts::install (this)) {}
    ~TestMidiPorts() override { vimor::MidiPorts::install (previous); }

    juce::Array<juce::MidiDeviceInfo> getInputs() override { return inputs; }
    juce::Array<juce::MidiDeviceInfo> getOutputs() override { return outputs; }

    std::unique_ptr<vimor::MidiInputPort> openInput (const juce::String& identifier, juce::MidiInputCallback& callback) override
    {
        for (const auto& port : inputs)
            if (port.identifier == identifier)
            {
                auto input = std::make_unique<TestInputPort> (callback);
                lastInput = input.get();
                return input;
            }
        return nullptr;
    }

    std::unique_ptr<vimor::MidiOutputPort> openOutput (const juce::String& identifier) override
    {
        for (const auto& port : outputs)
            if (port.identifier == identifier)
                return std::make_unique<TestOutputPort> (sent);
        return nullptr;
    }

    juce::Array<juce::MidiDeviceInfo> inputs, outputs;
    TestInputPort* lastInput = nullptr;
    std::vector<juce::uint8> sent;

private:
    vimor::MidiPorts* previous = nullptr;
};

/** Bytes cut into messages as a MIDI input cuts them (running status and system exclusive
    messages included). */
inline std::vector<juce::MidiMessage> parseMidiBytes (const juce::MemoryBlock& bytes)
{
    std::vector<juce::MidiMessage> messages;
    const auto* data = static_cast<const juce::uint8*> (bytes.getData());
    const int size = (int) bytes.getSize();
    int at = 0, lastStatus = 0;
    while (at < size)
    {
        int used = 0;
        juce::MidiMessage message (data + at, size - at, used, (juce::uint8) lastStatus, 0.0, false);
        at += juce::jmax (1, used);
        if (message.getRawDataSize() > 0)
        {
            lastStatus = message.getRawData()[0];
            messages.push_back (message);
        }
    }
    return messages;
}

/**
    Runs script with Debian's python3 and mido: put(message) writes a mido message's bytes. The
    messages written, as JUCE reads them; false with the reason when python3-mido is missing or the
    script fails.

    @code
    midoMessages ("put (mido.Message ('control_change', channel=0, control=7, value=64))", messages, why);
    @endcode
*/
inline bool midoMessages (const juce::String& script, std::vector<juce::MidiMessage>& messages, juce::String& why)
{
    const juce::File python ("/usr/bin/python3");
    if (! python.existsAsFile())
    {
        why = "/usr/bin/python3 is missing";
        return false;
    }
    juce::TemporaryFile output (".mid-bytes");
    const juce::String program = "import sys, mido\n"
                                 "out = open (sys.argv[1], 'wb')\n"
                                 "def put (message):\n"
                                 "    out.write (bytes (message.bytes()))\n" +
                                 script + "\nout.close()\n";
    juce::ChildProcess process;
    if (! process.start (juce::StringArray { python.getFullPathName(), "-c", program, output.getFile().getFullPathName() }))
    {
        why = "python3 did not start";
        return false;
    }
    const auto text = process.readAllProcessOutput();
    if (process.getExitCode() != 0)
    {
        why = text.contains ("No module named 'mido'") ? juce::String ("python3-mido is not installed") : "the mido script failed: " + text;
        return false;
    }
    juce::MemoryBlock bytes;
    output.getFile().loadFileAsData (bytes);
    messages = parseMidiBytes (bytes);
    return true;
}

/** The script lines of the quarter frames of a time code stream: codes two frames apart from
    start (h, m, s, f) for `seconds` seconds at rate code `rate` (frames per second counted
    frameCount per second). */
inline juce::String midoTimeCodeScript (int rate, int frameCount, int startHours, double seconds)
{
    return "frames = " + juce::String (frameCount) + "\n" + "for code in range (" + juce::String ((int) (seconds * frameCount / 2)) + "):\n" + "    total = 2 * code\n" + "    f = total % frames\n" + "    s = (total // frames) % 60\n" + "    m = (total // frames // 60) % 60\n" + "    h = " + juce::String (startHours) + "\n" + "    pieces = [f & 15, f >> 4, s & 15, s >> 4, m & 15, m >> 4, h & 15, (h >> 4) | (" + juce::String (rate) + " << 1)]\n" + "    for n, v in enumerate (pieces):\n" + "        put (mido.Message ('quarter_frame', frame_type=n, frame_value=v))\n";
}

} // namespace midiTestSupport
