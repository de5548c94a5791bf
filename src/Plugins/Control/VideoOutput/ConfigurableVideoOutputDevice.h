// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The model of video outputs whose signal is configured at the connector: the abstract output,
// its identifier, the choice lists of its parameters and the enumerations of a display link.
#pragma once

#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Enumeration.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/StringObject.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Engine/Device/CountAndRate.h"
#include "Libraries/VimorSDK/Engine/Device/DeviceIdentifier.h"
#include "Libraries/VimorSDK/Engine/Device/VideoOutputDevice.h"

#include <glm/vec2.hpp>

#include <set>
#include <vector>

namespace qel
{
class Library;
}

namespace vimor
{
/** A refresh frequency of the owning configurable output, written as a decimal number. */
class VideoOutputFrequencyChoice : public qel::ConfigurableString
{
    QEL_OBJECT (VideoOutputFrequencyChoice, qel::ConfigurableString)

public:
    /** Empty. */
    VideoOutputFrequencyChoice() : qel::ConfigurableString (staticMetaClass, {}) {}
    /** The owner's frequencies in ascending order; none unless owned by a configurable output. */
    void getChoices (std::vector<juce::String>& choices) const override;
    /** Empty: the choice itself is shown. */
    juce::String getChoiceFriendlyName (const juce::String& choice) const override;
};

/** A resolution of the owning configurable output at its current frequency. */
class VideoOutputResolutionChoice : public qel::ConfigurableString
{
    QEL_OBJECT (VideoOutputResolutionChoice, qel::ConfigurableString)

public:
    /** Empty. */
    VideoOutputResolutionChoice() : qel::ConfigurableString (staticMetaClass, {}) {}
    /** One text per resolution at the owner's current frequency; none unless owned by a
        configurable output. */
    void getChoices (std::vector<juce::String>& choices) const override;
    /** Empty: the choice itself is shown. */
    juce::String getChoiceFriendlyName (const juce::String& choice) const override;

    /** The preset's name, " - ", width "x" height, and " - p:q" when the reduced ratio has both
        terms at most 20: "HD 1080 - 1920x1080 - 16:9". */
    static juce::String makeText (int width, int height);
};

/** An EDID file to force, by name: the "*.bin" files of the data root's folder "Edids". */
class VideoOutputEdidChoice : public qel::ConfigurableString
{
    QEL_OBJECT (VideoOutputEdidChoice, qel::ConfigurableString)

public:
    /** Empty. */
    VideoOutputEdidChoice() : qel::ConfigurableString (staticMetaClass, {}) {}
    /** The EDID files of the program's data root. */
    void getChoices (std::vector<juce::String>& choices) const override;
    /** Empty: the choice itself is shown. */
    juce::String getChoiceFriendlyName (const juce::String& choice) const override;

    /** The names without extension of the files "*.bin" directly inside root's folder "Edids", in
        the order the file system lists them. */
    static void listEdids (const juce::File& root, std::vector<juce::String>& names);
};

/**
    An output whose signal a concrete kind configures at the connector: it knows its adapter and
    output and whether a display is plugged in, and lists the frequencies and resolutions it
    offers.
*/
class ConfigurableVideoOutputDevice : public VideoOutputDevice
{
    /** Declares plugged, indexAdapter and indexOutput, all read-only. */
    VIMOR_OBJECT_DECLARING_VARIABLES (ConfigurableVideoOutputDevice, VideoOutputDevice);
    /** Unplugged, adapter and output 0. */
    ConfigurableVideoOutputDevice();

    /** The refresh frequencies the output offers. */
    virtual void listFrequencies (std::set<double>& frequencies) = 0;
    /** The resolutions the output offers at frequency, in its order. */
    virtual void listResolutions (double frequency, std::vector<glm::ivec2>& resolutions) = 0;

    /** Whether a display is plugged in; set by the concrete output. */
    qel::Boolean plugged;
    /** The adapter driven. */
    qel::PositiveInteger indexAdapter;
    /** The output of the adapter driven. */
    qel::PositiveInteger indexOutput;
    /** The frequency the resolution choice lists resolutions at. */
    VideoOutputFrequencyChoice currentFrequency;
};

/** A configurable output by number: "Output " + (value + 1), " (Emulated)" for an emulated factory. */
class ConfigurableVideoOutputDeviceIdentifier : public DeviceIdentifier
{
    /** Declares value. */
    VIMOR_OBJECT_DECLARING_VARIABLES (ConfigurableVideoOutputDeviceIdentifier, DeviceIdentifier);
    /** Output 0 of no factory. */
    ConfigurableVideoOutputDeviceIdentifier();

    /** "Output 1" for value 0; "Output 3 (Emulated)" for value 2 of a factory "Emulated…". */
    juce::String toString() const override;

    /** The output's number, from 0. */
    qel::PositiveInteger value;
};

/** A timing of a display link. */
class VideoOutputTiming : public qel::Object
{
    /** Declares width, height and frequency. */
    VIMOR_OBJECT_DECLARING_VARIABLES (VideoOutputTiming, qel::Object);
    /** 0 by 0 at 0 Hz. */
    VideoOutputTiming();

    /** In pixels. */
    qel::PositiveInteger width;
    /** In pixels. */
    qel::PositiveInteger height;
    /** The refresh rate. */
    FramePerSecond frequency;
};

/** The connector of an output. */
class VideoOutputConnectorType : public qel::Enumeration
{
    QEL_OBJECT (VideoOutputConnectorType, qel::Enumeration)

public:
    /** noType. */
    VideoOutputConnectorType() noexcept : Enumeration (staticMetaClass, 0) {}
    /** Adds noType 0 to virtualConnector 14, without labels. */
    static void addValues (qel::EnumerationClass& cls);
};

/** The number of lanes of a display link. */
class LaneCount : public qel::Enumeration
{
    QEL_OBJECT (LaneCount, qel::Enumeration)

public:
    /** unknownLaneCount. */
    LaneCount() noexcept : Enumeration (staticMetaClass, 0) {}
    /** Adds the values with their "us-en" labels. */
    static void addValues (qel::EnumerationClass& cls);
};

/** The bit rate of a display link. */
class BitRate : public qel::Enumeration
{
    QEL_OBJECT (BitRate, qel::Enumeration)

public:
    /** bitRateUnknown. */
    BitRate() noexcept : Enumeration (staticMetaClass, 0) {}
    /** Adds the values with their "us-en" labels. */
    static void addValues (qel::EnumerationClass& cls);
};

/** The colour depth of a display link. */
class ColorDepth : public qel::Enumeration
{
    QEL_OBJECT (ColorDepth, qel::Enumeration)

public:
    /** colorDepthUnknown. */
    ColorDepth() noexcept : Enumeration (staticMetaClass, 0) {}
    /** Adds the values with their "us-en" labels. */
    static void addValues (qel::EnumerationClass& cls);
};

/** Declares the configurable output classes into library, in their registration order. */
void declareConfigurableVideoOutputClasses (qel::Library& library);

} // namespace vimor
