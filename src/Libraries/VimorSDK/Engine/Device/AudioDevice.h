// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Container/StringVector.h"
#include "Libraries/Framework/Value/Enumeration.h"
#include "Libraries/Framework/Value/NameableObject.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Engine/Device/AudioDeviceCallback.h"
#include "Libraries/VimorSDK/Engine/Device/Device.h"
#include "Libraries/VimorSDK/Function/SampledRealFunction.h"

namespace vimor
{
/** A peak meter: the peak-to-peak amplitude of the last block and whether it ever reached 1. */
class PPMVuMeter : public qel::Object
{
    QEL_OBJECT (PPMVuMeter, qel::Object)

public:
    /** Declares intensity (read-only) and clipping. */
    static void declareVariables (qel::DeclarationContext& c);
    /** Intensity 1, not clipping. */
    PPMVuMeter();

    /** The peak-to-peak amplitude. */
    qel::Decibel intensity;
    /** Set once the amplitude reaches 1. */
    qel::Boolean clipping;
};

/** One channel of an audio device with its meter, its last waveform and its magnitude spectrum,
    each a variable that parameters and links can address and follow. */
class AudioDeviceChannel : public qel::NameableObject
{
    QEL_OBJECT (AudioDeviceChannel, qel::NameableObject)

public:
    /** Declares vuMeter, waveform (shown from -1 to 1) and spectrum (shown from 0 to 1). */
    static void declareVariables (qel::DeclarationContext& c);
    /** An unnamed channel. */
    AudioDeviceChannel();

    /** The channel's meter. */
    PPMVuMeter vuMeter;
    /** The samples of the last analysed block, in [-1, 1]; notified when they change. */
    SampledRealFunction waveform;
    /** The spectrum of the last analysed block, values of 0 or more; notified at every analysis. */
    SampledRealFunction spectrum;
};

/** The names of an audio device type's channels, described by its factory. */
class AudioDeviceInformation : public qel::Object
{
    QEL_OBJECT (AudioDeviceInformation, qel::Object)

public:
    /** Declares inputChannels and outputChannels. */
    static void declareVariables (qel::DeclarationContext& c);
    /** No channels. */
    AudioDeviceInformation();

    /** Input channel names. */
    qel::StringVector inputChannels;
    /** Output channel names. */
    qel::StringVector outputChannels;
};

/** A block size chosen among those of the owning audio device, held as text. */
class AudioDeviceBufferSize : public qel::ConfigurableString
{
    QEL_OBJECT (AudioDeviceBufferSize, qel::ConfigurableString)

public:
    /** The empty text. */
    AudioDeviceBufferSize() : qel::ConfigurableString (staticMetaClass, {}) {}

    /** The texts of the owning device's available sizes. */
    void getChoices (std::vector<juce::String>& choices) const override;
    /** An integer State loads as its decimal text. */
    bool load (qel::ObjectImporter& importer) override;
    /** The available size nearest to the text's number (the first on ties); the number itself
        when nothing is available or the nearest is 0. */
    int getNearestAvailable() const;
};

/** A sample rate chosen among those of the owning audio device, held as text. */
class AudioDeviceSampleRate : public qel::ConfigurableString
{
    QEL_OBJECT (AudioDeviceSampleRate, qel::ConfigurableString)

public:
    /** The empty text. */
    AudioDeviceSampleRate() : qel::ConfigurableString (staticMetaClass, {}) {}

    /** The texts of the owning device's available rates. */
    void getChoices (std::vector<juce::String>& choices) const override;
    /** A real State loads as its text. */
    bool load (qel::ObjectImporter& importer) override;
    /** The available rate nearest to the text's number (the first on ties); the number itself
        when nothing is available or the nearest is 0. */
    double getNearestAvailable() const;
};

/** The window applied to a block before its spectrum is computed. */
class AudioSpectrumWindow : public qel::Enumeration
{
    QEL_OBJECT (AudioSpectrumWindow, qel::Enumeration)

public:
    /** The windows, in order. */
    enum Value
    {
        none = 0,
        triangle,
        hanning,
        hamming,
        blackman,
        flatTop
    };
    /** Adds the values to the enumeration's meta-class. */
    static void addValues (qel::EnumerationClass& cls);
    /** none. */
    AudioSpectrumWindow() noexcept : qel::Enumeration (staticMetaClass, 0) {}
};

/**
    The engine's connection to an audio interface: its block size and sample rate, its channels
    with their analysis, its gains, and the clients it calls on the audio thread.
*/
class AudioDevice : public Device
{
    QEL_OBJECT (AudioDevice, Device)

public:
    /** Declares the device's settings, channels, latencies and gains. */
    static void declareVariables (qel::DeclarationContext& c);
    /** No channels, unit gains. */
    AudioDevice();

    /** Registers a client, called after those registered before it. */
    virtual void addCallback (AudioDeviceCallback* callback) = 0;
    /** Unregisters a client; it is not called once this returns. */
    virtual void removeCallback (AudioDeviceCallback* callback) = 0;

    /** The chosen block size. */
    AudioDeviceBufferSize bufferSize;
    /** The block sizes the interface offers. */
    qel::OwnedVector<qel::PositiveInteger> availableBufferSizes;
    /** The chosen sample rate. */
    AudioDeviceSampleRate sampleRate;
    /** The sample rates the interface offers. */
    qel::OwnedVector<qel::Frequency> availableSampleRates;
    /** Whether the per-frame analysis fills waveforms and spectra. */
    qel::Boolean computeWaveformAndSpectrum;
    /** One entry per input channel. */
    qel::OwnedVector<AudioDeviceChannel> inputChannels;
    /** One entry per output channel. */
    qel::OwnedVector<AudioDeviceChannel> outputChannels;
    /** Reported by the interface. */
    qel::PositiveInteger inputLatencyInSamples;
    /** Reported by the interface. */
    qel::PositiveInteger outputLatencyInSamples;
    /** Linear gain applied to the inputs. */
    qel::Decibel inputGain;
    /** Linear gain applied to the outputs. */
    qel::Decibel outputGain;
};

} // namespace vimor
