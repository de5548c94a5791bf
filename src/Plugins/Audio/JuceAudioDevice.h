// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Trigger.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Engine/Device/DeviceFactory.h"
#include "Libraries/VimorSDK/Engine/Device/StandardAudioDevice.h"

#include <memory>

namespace vimor
{
/** A sound interface of a JUCE device type: the type name and the input and output device names. */
class JuceAudioDeviceIdentifier : public AudioDeviceIdentifier
{
    /** Declares deviceType, inputDeviceName and outputDeviceName. */
    VIMOR_OBJECT_DECLARING_VARIABLES (JuceAudioDeviceIdentifier, AudioDeviceIdentifier);

    /** Factory "Audio", no names. */
    JuceAudioDeviceIdentifier();

    /** deviceType + "/" + the name: the longest common prefix of both names, or "input, output"
        when they share none, or the one name given; every "/" of the name becomes "-". */
    juce::String toString() const override;

    /** The JUCE device type, for example "ALSA". */
    qel::StringObject deviceType;
    /** The input device's name, empty for none. */
    qel::StringObject inputDeviceName;
    /** The output device's name, empty for none. */
    qel::StringObject outputDeviceName;
};

/**
    The audio device that plays and records through JUCE's audio devices. initialize opens the
    interface with every channel of the named input and output at the nearest available buffer
    size and sample rate; a change of either reopens it at the next update; the status warns when
    a requested value is not available.
*/
class JuceAudioDevice : public StandardAudioDevice
{
    /** Declares controlPanel. */
    VIMOR_OBJECT_DECLARING_VARIABLES (JuceAudioDevice, StandardAudioDevice);

    /** A closed device. */
    JuceAudioDevice();
    ~JuceAudioDevice() override;

    /** Opens and starts the interface; false when it cannot be found or opened. */
    bool initialize() override;
    /** Stops and closes the interface. */
    void deinitialize() override;
    /** Resets a driver that asked for it, reopens after a settings change, checks the effective
        values, then analyses the channels. */
    void update (FrameInformation& frame) override;
    /** Reopens after a buffer size or sample rate change; shows the control panel when asked. */
    void childChanged (qel::Object* child, qel::Object* origin) override;

    /** Whether an interface is open. */
    bool isOpen() const noexcept;
    /** The sample rate the open interface runs at; 0 when closed. */
    double getCurrentSampleRate() const;
    /** The block size the open interface runs at; 0 when closed. */
    int getCurrentBufferSize() const;

    /** Shows the interface's control panel when it has one. */
    qel::Trigger controlPanel;

private:
    struct Backend;
    std::unique_ptr<Backend> backend;
    bool reopenPending = false;

    void close();
};

/** The factory of the JUCE audio devices, "Audio" (also matched as "Juce Audio"). */
class JuceAudioDeviceFactory : public DeviceFactory
{
    QEL_OBJECT (JuceAudioDeviceFactory, DeviceFactory)

public:
    /** "Audio". */
    juce::String getDeviceTypeName() const override;
    /** "Audio" or "Juce Audio". */
    bool matchesFactoryName (const juce::String& name) const override;
    /** True. */
    bool canEnumerateIdentifiers() const override;
    /** Lists the identifiers, then sets defaultIdentifier: the default ALSA output, or the
        silent output when ALSA has none. */
    bool enumerateIdentifiers (Engine* engine, juce::String& error) override;
    /** One identifier per input and output device of every device type. */
    bool collectIdentifiers (Engine* engine, std::vector<DeviceIdentifier*>& result, juce::String& error) override;
    /** A JUCE audio device for a JUCE audio identifier, else null. */
    Device* createDevice (const DeviceIdentifier* id) override;

    /** The default identifier as enumerateIdentifiers sets it, new and counted without parent. */
    static JuceAudioDeviceIdentifier* makeDefaultIdentifier();
};

} // namespace vimor
