// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Audio/SilentAudioIODeviceType.h"

namespace vimor
{
// Provides an output device that makes no sound but calls its callback at the pace of a real one.
// The type lists a single output and creates the device; open prepares the buffers, start
// registers the callback and launches the thread, and stop ends the thread before the callback is
// told. The callback pointer is shared between the thread and its controller under callbackLock.
const char* const SilentAudioIODeviceType::typeName = "Silent";
const char* const SilentAudioIODeviceType::deviceName = "Silent Output";

/** The silent device: a thread that calls the callback once per block period. */
class SilentAudioIODevice : public juce::AudioIODevice, private juce::Thread
{
public:
    SilentAudioIODevice()
        : juce::AudioIODevice (SilentAudioIODeviceType::deviceName, SilentAudioIODeviceType::typeName), juce::Thread ("Silent audio output")
    {
    }

    // The thread must have ended before the members it uses are destroyed.
    ~SilentAudioIODevice() override { close(); }

    juce::StringArray getOutputChannelNames() override { return { "Left", "Right" }; }
    juce::StringArray getInputChannelNames() override { return {}; }
    juce::Array<double> getAvailableSampleRates() override { return { 44100.0, 48000.0 }; }
    juce::Array<int> getAvailableBufferSizes() override { return { 256, 512, 1024, 2048 }; }
    int getDefaultBufferSize() override { return 1024; }

    juce::String open (const juce::BigInteger&, const juce::BigInteger& outputChannels, double rate, int size) override
    {
        // Ends a running thread before the buffer and pointers it uses are rebuilt.
        close();
        if (rate <= 0.0 || size <= 0)
            return "Invalid sample rate or buffer size";
        sampleRate = rate;
        bufferSize = size;
        activeOutputs = outputChannels;
        // Keeps channels 0 and 1 only: with bits 0 to 3 set, two bits are cleared from bit 2 on.
        // An empty mask has highest bit -1, and jmax turns the negative count into 0.
        activeOutputs.setRange (2, juce::jmax (0, activeOutputs.getHighestBit() + 1 - 2), false);
        const int numOutputs = activeOutputs.countNumberOfSetBits();
        buffer.setSize (juce::jmax (1, numOutputs), bufferSize);
        pointers.resize ((size_t) numOutputs);
        // Pointers follow the active channels, not their numbers: a mask with only bit 1 gives one
        // pointer, to buffer channel 0.
        for (int c = 0; c < numOutputs; ++c)
            pointers[(size_t) c] = buffer.getWritePointer (c);
        opened = true;
        return {};
    }

    void close() override
    {
        stop();
        opened = false;
    }

    bool isOpen() override { return opened; }

    void start (juce::AudioIODeviceCallback* newCallback) override
    {
        if (! opened || newCallback == nullptr || isThreadRunning())
            return;
        // Called before the thread starts, so the callback knows rate and latency by its first
        // block.
        newCallback->audioDeviceAboutToStart (this);
        {
            const juce::ScopedLock lock (callbackLock);
            callback = newCallback;
        }
        startThread (juce::Thread::Priority::high);
    }

    void stop() override
    {
        stopThread (2000);
        juce::AudioIODeviceCallback* stopped = nullptr;
        {
            const juce::ScopedLock lock (callbackLock);
            // Taking the pointer out under the lock makes a second stop find null, so
            // audioDeviceStopped is called once per start, and outside the lock.
            std::swap (stopped, callback);
        }
        if (stopped != nullptr)
            stopped->audioDeviceStopped();
    }

    bool isPlaying() override { return isThreadRunning(); }
    juce::String getLastError() override { return {}; }
    int getCurrentBufferSizeSamples() override { return bufferSize; }
    double getCurrentSampleRate() override { return sampleRate; }
    int getCurrentBitDepth() override { return 32; }
    juce::BigInteger getActiveOutputChannels() const override { return activeOutputs; }
    juce::BigInteger getActiveInputChannels() const override { return {}; }
    int getOutputLatencyInSamples() override { return 0; }
    int getInputLatencyInSamples() override { return 0; }

private:
    void run() override
    {
        // Milliseconds per block: 1024 samples at 44100 Hz last about 23.2 ms.
        const double period = 1000.0 * bufferSize / sampleRate;
        double deadline = juce::Time::getMillisecondCounterHiRes();
        while (! threadShouldExit())
        {
            {
                const juce::ScopedLock lock (callbackLock);
                if (callback != nullptr)
                    callback->audioDeviceIOCallbackWithContext (nullptr, 0, pointers.data(), (int) pointers.size(), bufferSize, {});
            }
            // The deadline advances by the exact period, not from the time of waking, so rounding
            // the wait up to whole milliseconds does not add up to drift.
            deadline += period;
            const double now = juce::Time::getMillisecondCounterHiRes();
            // Smaller delays are caught up by calling blocks without waiting; beyond ten periods,
            // about 232 ms in the example above, that would be a long burst.
            if (deadline < now - 10.0 * period)
                deadline = now; // fell far behind (a suspended process): start again from now
            if (deadline > now)
                wait ((int) std::ceil (deadline - now));
        }
    }

    juce::CriticalSection callbackLock;
    juce::AudioIODeviceCallback* callback = nullptr;
    juce::AudioBuffer<float> buffer;
    std::vector<float*> pointers;
    juce::BigInteger activeOutputs;
    double sampleRate = 44100.0;
    int bufferSize = 1024;
    bool opened = false;
};

//==============================================================================
SilentAudioIODeviceType::SilentAudioIODeviceType()
    : juce::AudioIODeviceType (typeName)
{
}

juce::StringArray SilentAudioIODeviceType::getDeviceNames (bool wantInputNames) const
{
    if (wantInputNames)
        return {};
    return { deviceName };
}

int SilentAudioIODeviceType::getDefaultDeviceIndex (bool forInput) const
{
    // JUCE's convention for no device is -1.
    return forInput ? -1 : 0;
}

int SilentAudioIODeviceType::getIndexOfDevice (juce::AudioIODevice* device, bool asInput) const
{
    return ! asInput && dynamic_cast<SilentAudioIODevice*> (device) != nullptr ? 0 : -1;
}

juce::AudioIODevice* SilentAudioIODeviceType::createDevice (const juce::String& outputDeviceName, const juce::String& inputDeviceName)
{
    // Only the exact output name without an input is accepted; JuceAudioDevice::initialize turns
    // the null into a failure.
    if (outputDeviceName != deviceName || inputDeviceName.isNotEmpty())
        return nullptr;
    return new SilentAudioIODevice();
}

} // namespace vimor
