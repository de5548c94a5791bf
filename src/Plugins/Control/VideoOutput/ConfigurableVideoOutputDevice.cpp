// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Control/VideoOutput/ConfigurableVideoOutputDevice.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Startup/Program.h"
#include "Libraries/Framework/Value/TypedEnumerationClass.h"
#include "Libraries/VimorSDK/Engine/VimorProgram.h"
#include "Libraries/VimorSDK/Type/ImageResolution.h"

#include <numeric>

namespace vimor
{
void VideoOutputFrequencyChoice::getChoices (std::vector<juce::String>& choices) const
{
    auto* output = dynamic_cast<ConfigurableVideoOutputDevice*> (getParent());
    if (output == nullptr)
        return;
    std::set<double> frequencies;
    output->listFrequencies (frequencies);
    for (double frequency : frequencies)
        choices.push_back (juce::String (frequency));
}

juce::String VideoOutputFrequencyChoice::getChoiceFriendlyName (const juce::String&) const
{
    return {};
}

juce::String VideoOutputResolutionChoice::makeText (int width, int height)
{
    auto text = ImageResolution::getPresetLabel (ImageResolution::findPreset ({ width, height })) + " - " + juce::String (width) + "x" + juce::String (height);
    if (const int g = std::gcd (width, height); g > 0)
        if (const int p = width / g, q = height / g; p <= 20 && q <= 20)
            text << " - " << p << ":" << q;
    return text;
}

void VideoOutputResolutionChoice::getChoices (std::vector<juce::String>& choices) const
{
    auto* output = dynamic_cast<ConfigurableVideoOutputDevice*> (getParent());
    if (output == nullptr)
        return;
    std::vector<glm::ivec2> resolutions;
    output->listResolutions (output->currentFrequency.getValue().getDoubleValue(), resolutions);
    for (const auto& size : resolutions)
        choices.push_back (makeText (size.x, size.y));
}

juce::String VideoOutputResolutionChoice::getChoiceFriendlyName (const juce::String&) const
{
    return {};
}

void VideoOutputEdidChoice::listEdids (const juce::File& root, std::vector<juce::String>& names)
{
    for (const auto& entry : juce::RangedDirectoryIterator (root.getChildFile ("Edids"), false, "*.bin", juce::File::findFiles))
        names.push_back (entry.getFile().getFileNameWithoutExtension());
}

void VideoOutputEdidChoice::getChoices (std::vector<juce::String>& choices) const
{
    if (auto* program = dynamic_cast<VimorProgram*> (qel::getProgram()))
        listEdids (program->getDataRootDirectory(), choices);
}

juce::String VideoOutputEdidChoice::getChoiceFriendlyName (const juce::String&) const
{
    return {};
}

//==============================================================================
void ConfigurableVideoOutputDevice::declareVariables (qel::DeclarationContext& c)
{
    c.readOnlyVariable (&ConfigurableVideoOutputDevice::plugged, "Boolean", "plugged");
    c.readOnlyVariable (&ConfigurableVideoOutputDevice::indexAdapter, "PositiveInteger", "indexAdapter");
    c.readOnlyVariable (&ConfigurableVideoOutputDevice::indexOutput, "PositiveInteger", "indexOutput");
}

ConfigurableVideoOutputDevice::ConfigurableVideoOutputDevice()
{
    qel::parentDeclaredMembers (*this);
    currentFrequency.setParent (this);
}

void ConfigurableVideoOutputDeviceIdentifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ConfigurableVideoOutputDeviceIdentifier::value, "PositiveInteger", "value");
}

ConfigurableVideoOutputDeviceIdentifier::ConfigurableVideoOutputDeviceIdentifier()
{
    qel::parentDeclaredMembers (*this);
}

juce::String ConfigurableVideoOutputDeviceIdentifier::toString() const
{
    auto text = "Output " + juce::String (value.getValue() + 1);
    if (factory.getValue().startsWith ("Emulated"))
        text << " (Emulated)";
    return text;
}

void VideoOutputTiming::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&VideoOutputTiming::width, "PositiveInteger", "width");
    c.variable (&VideoOutputTiming::height, "PositiveInteger", "height");
    c.variable (&VideoOutputTiming::frequency, "FramePerSecond", "frequency");
}

VideoOutputTiming::VideoOutputTiming()
{
    qel::parentDeclaredMembers (*this);
}

//==============================================================================
void VideoOutputConnectorType::addValues (qel::EnumerationClass& cls)
{
    int value = 0;
    for (const char* name : { "noType", "vga", "dvi", "dviSingleLink", "displayPort", "hdmi", "displayPortToDviSingleLinkActiveAdaptater",
                              "displayPortToDviDoubleLinkActiveAdaptater", "displayPortToHdmiActiveAdaptater", "displayPortToVgaActiveAdaptater",
                              "displayPortToHdmiPassiveAdaptater", "displayPortToDviPassiveAdaptater", "mst", "activeAdaptater", "virtualConnector" })
        cls.addValue (name, value++);
}

static void addLabelledValues (qel::EnumerationClass& cls, std::initializer_list<std::pair<const char*, const char*>> rows)
{
    int value = 0;
    for (const auto& [name, label] : rows)
        cls.addValueWithLabels ({ name, value++, { { "us-en", label } } });
}

void LaneCount::addValues (qel::EnumerationClass& cls)
{
    addLabelledValues (cls, { { "unknownLaneCount", "Unknown" }, { "lane1", "1" }, { "lane2", "2" }, { "lane4", "4" }, { "lane8", "8" } });
}

void BitRate::addValues (qel::EnumerationClass& cls)
{
    addLabelledValues (cls, { { "bitRateUnknown", "Unknown" },
                              { "bitRate_1_67Ghz", "1.67Ghz" },
                              { "bitRate_2_7Ghz", "2.7Ghz" },
                              { "bitRate_3_24Ghz", "3.24Ghz" },
                              { "bitRate_5_4Ghz", "5.4Ghz" } });
}

void ColorDepth::addValues (qel::EnumerationClass& cls)
{
    addLabelledValues (cls, { { "colorDepthUnknown", "Unknown" },
                              { "colorDepth6bits", "6 Bits" },
                              { "colorDepth8bits", "8 Bits" },
                              { "colorDepth10bits", "10 Bits" },
                              { "colorDepth12bits", "12 Bits" },
                              { "colorDepth14bits", "14 Bits" },
                              { "colorDepth16bits", "16 Bits" } });
}

void declareConfigurableVideoOutputClasses (qel::Library& library)
{
    qel::declareClass<ConfigurableVideoOutputDevice> (library, "ConfigurableVideoOutputDevice", "VideoOutputDevice", { .isAbstract = true });
    qel::declareClass<ConfigurableVideoOutputDeviceIdentifier> (library, "ConfigurableVideoOutputDeviceIdentifier", "DeviceIdentifier");
    qel::declareClass<VideoOutputFrequencyChoice> (library, "VideoOutputFrequencyChoice", "ConfigurableString");
    qel::declareClass<VideoOutputResolutionChoice> (library, "VideoOutputResolutionChoice", "ConfigurableString");
    qel::declareClass<VideoOutputTiming> (library, "VideoOutputTiming", "Object");
    qel::declareClass<VideoOutputEdidChoice> (library, "VideoOutputEdidChoice", "ConfigurableString");
    qel::declareEnumeration<VideoOutputConnectorType> (library, "VideoOutputConnectorType");
    qel::declareEnumeration<LaneCount> (library, "LaneCount");
    qel::declareEnumeration<BitRate> (library, "BitRate");
    qel::declareEnumeration<ColorDepth> (library, "ColorDepth");
}

} // namespace vimor
