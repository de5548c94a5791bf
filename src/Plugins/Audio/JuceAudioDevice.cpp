// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Audio/JuceAudioDevice.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Plugins/Audio/SilentAudioIODeviceType.h"

#include <juce_audio_devices/juce_audio_devices.h>

#include <atomic>

namespace vimor
{
/** The device types the JUCE devices come from: ALSA, then the silent output. */
static void createDeviceTypes (juce::OwnedArray<juce::AudioIODeviceType>& types)
{
    // JUCE returns null here when it is built without ALSA, and the list then holds the silent
    // type alone. The array owns the types and deletes them when the caller's list goes out of
    // scope.
    if (auto* alsa = juce::AudioIODeviceType::createAudioIODeviceType_ALSA())
        types.add (alsa);
    types.add (new SilentAudioIODeviceType());
}

/** A number as a decimal text, without a fraction when it is whole. */
static juce::String decimalText (double value)
{
    // 48000.0 becomes "48000", because the cast to int64 drops the decimal point; 22050.5 keeps
    // its fraction.
    return value == std::floor (value) ? juce::String ((juce::int64) value) : juce::String (value);
}

//==============================================================================
void JuceAudioDeviceIdentifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&JuceAudioDeviceIdentifier::deviceType, "String", "deviceType");
    c.variable (&JuceAudioDeviceIdentifier::inputDeviceName, "String", "inputDeviceName");
    c.variable (&JuceAudioDeviceIdentifier::outputDeviceName, "String", "outputDeviceName");
}

JuceAudioDeviceIdentifier::JuceAudioDeviceIdentifier()
{
    qel::parentDeclaredMembers (*this);
    // The same text as JuceAudioDeviceFactory::getDeviceTypeName, and one that matchesFactoryName
    // accepts; change them together.
    factory.setValue ("Audio", false);
}

juce::String JuceAudioDeviceIdentifier::toString() const
{
    const auto& input = inputDeviceName.getValue();
    const auto& output = outputDeviceName.getValue();
    juce::String name;
    if (input.isNotEmpty() && output.isNotEmpty())
    {
        // Counts the leading characters both names share: "USB Mic" and "USB Out" share four, so
        // the name is "USB " with its trailing space. Equal names are kept whole. Different pairs
        // with the same prefix give the same text, so it is not a unique key.
        int common = 0;
        while (common < input.length() && common < output.length() && input[common] == output[common])
            ++common;
        name = common > 0 ? input.substring (0, common) : input + ", " + output;
    }
    else
        name = input.isNotEmpty() ? input : output;
    return deviceType.getValue() + "/" + name.replace ("/", "-");
}

//==============================================================================
struct JuceAudioDevice::Backend : juce::AudioIODeviceCallback
{
    // JUCE calls this before the first block. Rate and latencies are cached in fields because the
    // audio callback hands out their addresses with each block.
    void audioDeviceAboutToStart (juce::AudioIODevice* device) override
    {
        runningDevice = device;
        currentSampleRate = device->getCurrentSampleRate();
        inputLatency = device->getInputLatencyInSamples();
        outputLatency = device->getOutputLatencyInSamples();
    }

    void audioDeviceIOCallbackWithContext (const float* const* inputs, int numInputs, float* const* outputs, int numOutputs, int numSamples,
                                           const juce::AudioIODeviceCallbackContext&) override
    {
        // The owner is loaded once, so the null test and the call use the same pointer even if
        // another thread changes it in between.
        if (auto* device = owner.load())
            device->processAudio (inputs, numInputs, &inputLatency, outputs, numOutputs, &outputLatency, numSamples, &currentSampleRate);
    }

    void audioDeviceStopped() override { runningDevice = nullptr; }

    /** A driver error asks for a reset: the next update reopens with the same settings. */
    void audioDeviceError (const juce::String&) override { resetRequested = true; }

    /** Closes and reopens the open device with the same channels, rate and size, and restarts it. */
    void reset()
    {
        // Cleared before reopening, so that an error raised while the driver reopens asks for
        // another reset instead of being lost.
        resetRequested = false;
        if (ioDevice == nullptr)
            return;
        // Rate and size are read while the device is still open, since they describe the running
        // stream that has to be restored.
        const double rate = ioDevice->getCurrentSampleRate();
        const int size = ioDevice->getCurrentBufferSizeSamples();
        auto* device = owner.load();
        ioDevice->stop();
        ioDevice->close();
        // JUCE's open returns an error text, empty on success; the callback is started only then.
        if (ioDevice->open (inputMask, outputMask, rate, size).isEmpty())
            ioDevice->start (this);
        owner = device;
    }

    // Atomic because initialize and close write it while the audio callback reads it. It is set
    // before the stream starts and cleared after it has stopped.
    std::atomic<JuceAudioDevice*> owner { nullptr };
    std::unique_ptr<juce::AudioIODevice> ioDevice;
    // The channels chosen by the last initialize, kept so that reset can open the same ones.
    juce::BigInteger inputMask, outputMask;
    juce::AudioIODevice* runningDevice = nullptr;
    double currentSampleRate = 0.0;
    int inputLatency = 0;
    int outputLatency = 0;
    // Set by the driver's error callback, which may run on another thread, and polled by update,
    // so the reopening happens there and not inside the driver's call.
    std::atomic<bool> resetRequested { false };
};

void JuceAudioDevice::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&JuceAudioDevice::controlPanel, "Trigger", "controlPanel");
}

JuceAudioDevice::JuceAudioDevice()
    : backend (std::make_unique<Backend>())
{
    qel::parentDeclaredMembers (*this);
}

JuceAudioDevice::~JuceAudioDevice()
{
    // Stops the stream while the backend, which is its callback, still exists.
    close();
}

bool JuceAudioDevice::isOpen() const noexcept
{
    // The pointer stands for the open state: initialize drops the device when opening fails, and
    // close() drops it after closing.
    return backend->ioDevice != nullptr;
}

double JuceAudioDevice::getCurrentSampleRate() const
{
    return isOpen() ? backend->ioDevice->getCurrentSampleRate() : 0.0;
}

int JuceAudioDevice::getCurrentBufferSize() const
{
    return isOpen() ? backend->ioDevice->getCurrentBufferSizeSamples() : 0;
}

bool JuceAudioDevice::initialize()
{
    StandardAudioDevice::initialize();
    auto* id = dynamic_cast<JuceAudioDeviceIdentifier*> (identifier.get());
    if (id == nullptr)
        return false;
    // An interface still open from an earlier call is stopped first. This also leaves ioDevice
    // null, so an unknown device type below ends in the null check and not with the old device.
    close();

    {
        juce::OwnedArray<juce::AudioIODeviceType> types;
        createDeviceTypes (types);
        for (auto* type : types)
            if (type->getTypeName() == id->deviceType.getValue())
            {
                // JUCE requires a scan before a type can create devices by name.
                type->scanForDevices();
                // Output name first, then input name; swapping them still compiles, as both are
                // strings.
                backend->ioDevice.reset (type->createDevice (id->outputDeviceName.getValue(), id->inputDeviceName.getValue()));
                break;
            }
    }
    auto* device = backend->ioDevice.get();
    if (device == nullptr)
        return false;

    // Makes one channel object per name the device reports, in the device's order, so channel i of
    // the list is channel i of the hardware.
    auto resizeChannels = [] (qel::OwnedVector<AudioDeviceChannel>& channels, const juce::StringArray& names) {
        channels.resize (names.size(), true);
        for (int i = 0; i < names.size(); ++i)
            channels.get (i)->setName (names[i]);
    };
    const auto inputNames = device->getInputChannelNames();
    const auto outputNames = device->getOutputChannelNames();
    resizeChannels (inputChannels, inputNames);
    resizeChannels (outputChannels, outputNames);

    std::vector<qel::Object*> sizes, rates;
    for (int size : device->getAvailableBufferSizes())
        sizes.push_back (new qel::PositiveInteger (size));
    for (double rate : device->getAvailableSampleRates())
        rates.push_back (new qel::Frequency (rate));
    availableBufferSizes.assign (sizes, true);
    availableSampleRates.assign (rates, true);

    // A text that parses as 0, such as "0" or one without digits, means no choice was made and is
    // replaced by the driver's default.
    if (bufferSize.getValue().getIntValue() == 0)
        bufferSize.setValue (juce::String (device->getDefaultBufferSize()));
    // JUCE devices report no default rate, so the first available one is taken: 44100 on the
    // silent output. The list must be filled before this line; an empty one gives "0".
    if (sampleRate.getValue().getDoubleValue() == 0.0)
        sampleRate.setValue (decimalText (availableSampleRates.size() > 0 ? availableSampleRates.get (0)->getValue() : 0.0));
    // Writing the defaults above can reach childChanged, which requests a reopen. The request is
    // dropped because the interface is about to be opened with these very values.
    reopenPending = false;

    // A side without a device name keeps an empty mask and so opens no channel; a named side gets
    // every channel, for example bits 0 and 1 for a stereo output.
    backend->inputMask.clear();
    backend->outputMask.clear();
    if (id->inputDeviceName.getValue().isNotEmpty() && inputNames.size() > 0)
        backend->inputMask.setRange (0, inputNames.size(), true);
    if (id->outputDeviceName.getValue().isNotEmpty() && outputNames.size() > 0)
        backend->outputMask.setRange (0, outputNames.size(), true);

    // Opens with the nearest available values and leaves the requested texts as they are; update
    // compares the two and warns when they differ.
    const auto error = device->open (backend->inputMask, backend->outputMask, sampleRate.getNearestAvailable(), bufferSize.getNearestAvailable());
    if (error.isNotEmpty())
    {
        setStatus (qel::SuccessStatus::error, error);
        // Dropping the device makes isOpen() false, so the getters return 0 and close() has
        // nothing to do.
        backend->ioDevice.reset();
        return false;
    }

    // Gives "1 input channel" or "2 output channels"; with both sides named the status reads "1
    // input channel / 2 output channels". The counts are those of the active channels after
    // opening.
    auto channelText = [] (int count, const char* kind) { return juce::String (count) + " " + kind + " channel" + (count == 1 ? "" : "s"); };
    juce::String text;
    if (id->inputDeviceName.getValue().isNotEmpty())
        text << channelText (device->getActiveInputChannels().countNumberOfSetBits(), "input");
    if (id->outputDeviceName.getValue().isNotEmpty())
        text << (text.isNotEmpty() ? " / " : "") << channelText (device->getActiveOutputChannels().countNumberOfSetBits(), "output");
    setStatus (qel::SuccessStatus::success, text);

    inputLatencyInSamples.setValue (device->getInputLatencyInSamples());
    outputLatencyInSamples.setValue (device->getOutputLatencyInSamples());
    // Must come before start, since the audio thread may deliver a block at once and blocks
    // without an owner are skipped.
    backend->owner = this;
    device->start (backend.get());
    qel::getExecutionContext()->information ("Audio device " + id->toString() + " opened at " + decimalText (device->getCurrentSampleRate()) + " Hz, " + juce::String (device->getCurrentBufferSizeSamples()) + " samples: " + text);
    return true;
}

void JuceAudioDevice::close()
{
    // With nothing open this returns at once, so initialize, deinitialize and the destructor can
    // each call it without checking.
    if (backend->ioDevice == nullptr)
        return;
    // The order matters: once stop returns, JUCE makes no more callbacks, so the owner can be
    // cleared and the device deleted without a block still using them.
    backend->ioDevice->stop();
    backend->owner = nullptr;
    backend->ioDevice->close();
    backend->ioDevice.reset();
}

void JuceAudioDevice::deinitialize()
{
    for (int i = 0; i < inputChannels.size(); ++i)
        inputChannels.get (i)->vuMeter.clipping.setValue (false);
    // The stream ends before the base class deinitializes, so no audio block reaches processAudio
    // during that step.
    close();
    StandardAudioDevice::deinitialize();
}

void JuceAudioDevice::update (FrameInformation& frame)
{
    // A driver reset and a settings change are handled before the checks below, so that these
    // compare against the interface as it now runs.
    if (isOpen() && backend->resetRequested.load())
        backend->reset();
    if (reopenPending)
    {
        // Cleared before the attempt, so a reopen that fails is not repeated by this branch at
        // every update. Changing both size and rate between two updates costs a single reopen.
        reopenPending = false;
        deinitializeIfNeeded();
        initializeIfNeeded();
    }

    // Only the first mismatch is reported, in the order rate, size, block size. Asking for 50000
    // Hz where 44100 and 48000 exist gives "Sample Rate 50000 Hz is not available, using 48000 Hz
    // instead".
    qel::SuccessStatus::Level level = qel::SuccessStatus::success;
    juce::String message;
    const double requestedRate = sampleRate.getValue().getDoubleValue();
    const double effectiveRate = sampleRate.getNearestAvailable();
    const int requestedSize = bufferSize.getValue().getIntValue();
    const int effectiveSize = bufferSize.getNearestAvailable();
    // Zero needs its own test below, because JUCE's isPowerOfTwo accepts 0. 512 passes, 500 gives
    // the warning.
    const int blockSize = samplesBlockSize.getValue();
    if (effectiveRate != requestedRate)
        message = "Sample Rate " + decimalText (requestedRate) + " Hz is not available, using " + decimalText (effectiveRate) + " Hz instead";
    else if (effectiveSize != requestedSize)
        message = "Buffer Size " + juce::String (requestedSize) + " is not available, using " + juce::String (effectiveSize) + " instead";
    else if (blockSize <= 0 || ! juce::isPowerOfTwo (blockSize))
        message = "Samples block size should be a power of two";
    if (message.isNotEmpty())
        level = qel::SuccessStatus::warning;
    // Set at each update, so an empty message also removes an earlier warning once the settings
    // fit.
    setStatus (level, message);

    StandardAudioDevice::update (frame);
}

void JuceAudioDevice::childChanged (qel::Object* child, qel::Object* origin)
{
    if (child == &bufferSize)
    {
        // Entering 0 asks for the driver's default. While the device is closed the 0 stays, and
        // initialize replaces it when it opens.
        if (bufferSize.getValue().getIntValue() == 0 && isOpen())
            bufferSize.setValue (juce::String (backend->ioDevice->getDefaultBufferSize()));
        // Only marks the request; update does the closing and opening, so the device is not torn
        // down in the middle of a change notification.
        reopenPending = true;
    }
    else if (child == &sampleRate)
    {
        if (sampleRate.getValue().getDoubleValue() == 0.0 && isOpen())
        {
            const auto rates = backend->ioDevice->getAvailableSampleRates();
            sampleRate.setValue (decimalText (rates.isEmpty() ? 0.0 : rates[0]));
        }
        reopenPending = true;
    }
    else if (child == &controlPanel && isOpen() && backend->ioDevice->hasControlPanel())
        backend->ioDevice->showControlPanel();
    // The base class is told of every change, including those handled above.
    StandardAudioDevice::childChanged (child, origin);
}

//==============================================================================
juce::String JuceAudioDeviceFactory::getDeviceTypeName() const
{
    return "Audio";
}

bool JuceAudioDeviceFactory::matchesFactoryName (const juce::String& name) const
{
    return name == "Audio" || name == "Juce Audio";
}

bool JuceAudioDeviceFactory::canEnumerateIdentifiers() const
{
    return true;
}

bool JuceAudioDeviceFactory::collectIdentifiers (Engine*, std::vector<DeviceIdentifier*>& result, juce::String&)
{
    juce::OwnedArray<juce::AudioIODeviceType> types;
    createDeviceTypes (types);
    for (auto* type : types)
    {
        type->scanForDevices();
        const auto inputs = type->getDeviceNames (true);
        const auto outputs = type->getDeviceNames (false);
        std::vector<JuceAudioDeviceIdentifier*> made;
        auto make = [&] (const juce::String& input, const juce::String& output) {
            auto* id = static_cast<JuceAudioDeviceIdentifier*> (qel::classOf<JuceAudioDeviceIdentifier>()->createObject (nullptr));
            id->deviceType.setValue (type->getTypeName(), false);
            id->inputDeviceName.setValue (input, false);
            id->outputDeviceName.setValue (output, false);
            made.push_back (id);
        };
        // Names found on both sides become one identifier, the rest one-sided ones. Inputs A and B
        // with outputs B and C give (A, none), (B, B) and (none, C); "paired" keeps B from being
        // listed again as an output.
        juce::StringArray paired;
        for (const auto& input : inputs)
        {
            if (outputs.contains (input))
            {
                make (input, input);
                paired.add (input);
            }
            else
                make (input, {});
        }
        for (const auto& output : outputs)
            if (! paired.contains (output))
                make ({}, output);
        for (auto* id : made)
        {
            // The device is created only to ask for its channel names and is deleted unopened at
            // the end of the block. If it cannot be created, the identifier is still listed,
            // without channel counts.
            if (std::unique_ptr<juce::AudioIODevice> device { type->createDevice (id->outputDeviceName.getValue(), id->inputDeviceName.getValue()) })
            {
                id->numInputChannels.setValue (device->getInputChannelNames().size(), false);
                id->numOutputChannels.setValue (device->getOutputChannelNames().size(), false);
            }
            result.push_back (id);
        }
    }
    return true;
}

JuceAudioDeviceIdentifier* JuceAudioDeviceFactory::makeDefaultIdentifier()
{
    auto* id = static_cast<JuceAudioDeviceIdentifier*> (qel::classOf<JuceAudioDeviceIdentifier>()->createObject (nullptr));
    std::unique_ptr<juce::AudioIODeviceType> alsa (juce::AudioIODeviceType::createAudioIODeviceType_ALSA());
    if (alsa != nullptr)
    {
        alsa->scanForDevices();
        const auto outputs = alsa->getDeviceNames (false);
        const auto inputs = alsa->getDeviceNames (true);
        const int index = alsa->getDefaultDeviceIndex (false);
        // Rejects both an index of -1 and an index into an empty list, and so falls through to the
        // silent output.
        if (juce::isPositiveAndBelow (index, outputs.size()))
        {
            id->deviceType.setValue (alsa->getTypeName(), false);
            id->outputDeviceName.setValue (outputs[index], false);
            // The input is joined only when it bears the output's name, the same pairing rule as
            // in collectIdentifiers, so the default has the same names as a listed identifier.
            id->inputDeviceName.setValue (inputs.contains (outputs[index]) ? outputs[index] : juce::String(), false);
            return id;
        }
    }
    // No sound output: the silent output keeps the show's audio clock running.
    id->deviceType.setValue (SilentAudioIODeviceType::typeName, false);
    id->outputDeviceName.setValue (SilentAudioIODeviceType::deviceName, false);
    return id;
}

bool JuceAudioDeviceFactory::enumerateIdentifiers (Engine* engine, juce::String& error)
{
    // When the listing fails, defaultIdentifier keeps its previous value.
    if (! DeviceFactory::enumerateIdentifiers (engine, error))
        return false;
    defaultIdentifier.set (makeDefaultIdentifier(), true);
    return true;
}

Device* JuceAudioDeviceFactory::createDevice (const DeviceIdentifier* id)
{
    if (dynamic_cast<const JuceAudioDeviceIdentifier*> (id) == nullptr)
        return nullptr;
    auto* device = static_cast<JuceAudioDevice*> (qel::classOf<JuceAudioDevice>()->createObject (nullptr));
    // The device holds its own copy, independent of the caller's identifier. Nothing is opened
    // here; initialize reads the names from this copy later.
    device->identifier.set (static_cast<DeviceIdentifier*> (id->clone (nullptr)), true);
    return device;
}

} // namespace vimor
