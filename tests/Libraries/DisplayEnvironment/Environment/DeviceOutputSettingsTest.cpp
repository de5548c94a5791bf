// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/DisplayEnvironment/Environment/DeviceOutput.h"
#include "Libraries/DisplayEnvironment/Environment/DeviceOutputSettings.h"
#include "Libraries/DisplayEnvironment/Environment/GraphicsCard.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

namespace deviceOutputSettingsTest
{
/** A read-only output with settable answers, like the desktop environments' outputs. */
class StaticOutput : public kedid::DeviceOutput
{
public:
    bool plugged = false;
    bool forced = false;
    kedid::Position position;
    kedid::Resolution resolution;

    uint32_t getIndex() const override { return 0; }
    bool hasForcedEdid() const override { return forced; }
    bool isPlugged() const override { return plugged; }
    void getEdid (kedid::Edid&) const override {}
    void getDefaultEdid (kedid::Edid&) const override {}
    kedid::Position getPosition() const override { return position; }
    kedid::Resolution getResolution() const override { return resolution; }
    uint32_t getColorDepth() const override { return 0; }
    float getRefreshRate() const override { return 0.0f; }
    uint32_t getOrientation() const override { return 0; }
    kedid::Resolution getNativeResolution() const override { return resolution; }
    float getNativeRefreshRate() const override { return 0.0f; }
    uint32_t getMaxPixelClock() const override { return 0; }
    bool getSupportedRefreshRates (std::set<float>&) const override { return false; }
    bool getResolutionsAtRefreshRate (float, std::vector<kedid::Resolution>&) const override { return false; }
    bool getSupportedModes (std::vector<kedid::DisplayMode>&) const override { return false; }
    std::string getEdidName() const override { return "OUT"; }
};

class StaticCard : public kedid::GraphicsCard
{
public:
    std::vector<std::unique_ptr<StaticOutput>> outputs;

    std::string getName() const override { return "Card"; }
    uint64_t getNumOutputs() const override { return outputs.size(); }
    kedid::DeviceOutput* getOutput (uint64_t index) const override { return index < outputs.size() ? outputs[index].get() : nullptr; }
    uint32_t getIdentifier() const override { return 0; }
};

std::string print (const kedid::DeviceOutputSettings& settings)
{
    std::ostringstream stream;
    stream << settings;
    return stream.str();
}

TEST (DeviceOutputSettings, DefaultRecordPrintsIndicesAndFlagsOnly)
{
    EXPECT_EQ (print ({}), "Adapter Index: 4294967295\nOutput Index: 4294967295\nPlugged: 0\nForced Edid: 0\n");
}

TEST (DeviceOutputSettings, CapturedPluggedOutputPrintsItsMode)
{
    StaticOutput output;
    output.plugged = true;
    output.position = { -1920, 0 };
    output.resolution = { 1920, 1080 };
    kedid::DeviceOutputSettings settings;
    settings.capture (1, 2, output);
    EXPECT_TRUE (settings.edid.isEmpty());
    EXPECT_EQ (settings.connectionType, 0u);
    EXPECT_EQ (print (settings), "Adapter Index: 1\nOutput Index: 2\nPlugged: 1\nForced Edid: 0\nFrequency: 0\n"
                                 "Resolution: 1920 x 1080\nPosition: 4294965376 : 0\nEdid Name: <Bad EDID>\nConnetion Type: 0\n");
}

TEST (DeviceOutput, ChangesAreNotSupportedByDefault)
{
    StaticOutput output;
    std::string message;
    const kedid::Edid edid;
    const std::vector<std::pair<const char*, bool>> changes {
        { "setConnection", output.setConnection (1, 1, 1, 1, 1, message) },
        { "setResolution", output.setResolution (1, 1, message) },
        { "setRefreshRate", output.setRefreshRate (60.0f, message) },
        { "setOrientation", output.setOrientation (1, message) },
        { "forceEdid", output.forceEdid (edid, message, 3) },
        { "removeForcedEdid", output.removeForcedEdid (message) },
        { "setAsPrimary", output.setAsPrimary (message) },
        { "setMode", output.setMode ({}, message) },
        { "setResolutionAndRefreshRate", output.setResolutionAndRefreshRate ({}, 60.0f, message) },
        { "setPosition", output.setPosition (0, 0, message) },
    };
    for (const auto& [change, result] : changes)
        EXPECT_FALSE (result) << change;
    EXPECT_EQ (message, "not supported");

    StaticCard card;
    message.clear();
    EXPECT_FALSE (card.update (message));
    EXPECT_FALSE (card.applyDisplaySettings (message));
    EXPECT_FALSE (card.refreshDisplayModes (message));
    EXPECT_EQ (message, "not supported");
    EXPECT_TRUE (card.isEnabled());
    card.disable();
    EXPECT_FALSE (card.isEnabled());
}

TEST (GraphicsCard, FirstOutputAreaIsThatOfTheFirstPluggedOrForcedOutput)
{
    StaticCard card;
    int32_t x = 7, y = 7;
    int64_t width = 7, height = 7;
    EXPECT_FALSE (card.hasPluggedOrForcedOutput());
    EXPECT_FALSE (card.getFirstOutputArea (x, y, width, height));
    EXPECT_EQ (x, 7);

    for (int i = 0; i < 3; ++i)
    {
        card.outputs.push_back (std::make_unique<StaticOutput>());
        card.outputs.back()->position = { 1000 * i, 10 };
        card.outputs.back()->resolution = { 800 + (uint64_t) i, 600 };
    }
    EXPECT_FALSE (card.hasPluggedOrForcedOutput());
    card.outputs[2]->plugged = true;
    card.outputs[1]->forced = true;
    EXPECT_TRUE (card.hasPluggedOrForcedOutput());
    ASSERT_TRUE (card.getFirstOutputArea (x, y, width, height));
    EXPECT_EQ (std::make_tuple (x, y, width, height), std::make_tuple (1000, 10, (int64_t) 801, (int64_t) 600));
}

} // namespace deviceOutputSettingsTest
