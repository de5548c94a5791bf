// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../AMD/FakeAdl.h"
#include "Libraries/DisplayEnvironment/Environment/DeviceOutput.h"
#include "Libraries/DisplayEnvironment/FrontEnd/GraphicsEnvironment.h"

#include <gtest/gtest.h>

namespace graphicsEnvironmentTest
{
using fakeAdl::FakeAdl;

std::vector<kedid::DeviceOutputSettings> captureAll (const kedid::GraphicsEnvironment& environment)
{
    std::vector<kedid::DeviceOutputSettings> settings;
    for (uint32_t c = 0; c < environment.getNumGraphicsCards(); ++c)
    {
        const auto* card = environment.getGraphicsCard (c);
        for (uint32_t o = 0; o < card->getNumOutputs(); ++o)
        {
            settings.emplace_back();
            settings.back().capture (c, o, *card->getOutput (o));
        }
    }
    return settings;
}

TEST (GraphicsEnvironment, SecondInitializeIsRefused)
{
    kedid::GraphicsEnvironment environment;
    environment.useX11Display (":1999");
    std::string error = "earlier text";
    ASSERT_TRUE (environment.initialize (error, true));
    EXPECT_EQ (error, "");
    auto* first = environment.getEnvironment();
    EXPECT_FALSE (environment.initialize (error, true));
    EXPECT_EQ (error, "already initialized");
    EXPECT_EQ (environment.getEnvironment(), first);
    EXPECT_TRUE (environment.deinitialize());
    EXPECT_FALSE (environment.deinitialize());
    EXPECT_EQ (environment.reservedStatus(), 2);
    EXPECT_FALSE (environment.reservedQuery());
    EXPECT_EQ (environment.getNumGraphicsCards(), 0u);
}

TEST (GraphicsEnvironment, WithoutTheAmdLibraryFallsBackToX11)
{
    kedid::GraphicsEnvironment environment;
    environment.useX11Display (":1999");
    std::string error;
    ASSERT_TRUE (environment.initialize (error, false));
    EXPECT_EQ (error, "");
    EXPECT_EQ (environment.reservedStatus(), 0);
    EXPECT_EQ (environment.findGraphicsCard ("anything", true), nullptr);
    EXPECT_EQ (environment.findGraphicsCard ("anything", false), nullptr);
    EXPECT_EQ (environment.findGraphicsCardIndex ("anything"), -1);
}

TEST (GraphicsEnvironment, FindsCardsByExactNameWithOptionalFallBack)
{
    FakeAdl fake;
    fake.addAdapter (1, "Radeon A");
    fake.addAdapter (2, "Radeon B");
    fake.addEmptyConnector (0);
    kedid::GraphicsEnvironment environment;
    environment.useAdlFunctions (fake.table());
    std::string error;
    ASSERT_TRUE (environment.initialize (error, false)) << error;
    EXPECT_EQ (environment.reservedStatus(), 2);
    ASSERT_EQ (environment.getNumGraphicsCards(), 2u);
    EXPECT_EQ (environment.findGraphicsCard ("Radeon B", false), environment.getGraphicsCard (1));
    EXPECT_EQ (environment.findGraphicsCard ("radeon b", false), nullptr);
    EXPECT_EQ (environment.findGraphicsCard ("radeon b", true), environment.getGraphicsCard (0));
    EXPECT_EQ (environment.findGraphicsCardIndex ("Radeon B"), 1);
    EXPECT_EQ (environment.findGraphicsCardIndex ("Radeon"), -1);
    EXPECT_FALSE (environment.getGraphicsCard (0)->hasPluggedOrForcedOutput());
}

//  before:  +-----+-----+        after:  +-----+
//           | c1  | c0  |                | c1  |  (0, 0), primary
//           +-----+-----+                +-----+
//                                        | c0  |  (0, 1080)
//                                        +-----+
TEST (GraphicsEnvironment, ApplyingOutputSettingsArrangesTwoOutputsInAColumn)
{
    FakeAdl fake;
    fake.addAdapter (1001, "Radeon Pro");
    fake.addAdapter (1001, "Radeon Pro");
    fake.addPluggedConnector (0, 0, 0, 1920, 0, 1920, 1080, fakeAdl::makeMonitorEdid ("LEFT"));
    fake.addPluggedConnector (1, 1, 1, 0, 0, 1920, 1080, fakeAdl::makeMonitorEdid ("RIGHT"));
    kedid::GraphicsEnvironment environment;
    environment.useAdlFunctions (fake.table());
    std::string error;
    ASSERT_TRUE (environment.initialize (error, false)) << error;

    auto settings = captureAll (environment);
    ASSERT_EQ (settings.size(), 2u);
    ASSERT_TRUE (environment.applyOutputSettings (settings, error, 0)) << error;

    // Nothing to force and no mode to change: only the arrangement reaches the driver.
    EXPECT_TRUE (fake.callsOf ("ADL2_Adapter_ConnectionData_Set").empty());
    EXPECT_TRUE (fake.callsOf ("ADL2_Display_Modes_Set").empty());
    ASSERT_EQ (fake.callsOf ("ADL2_Display_DisplayMapConfig_Set").size(), 1u);

    const auto positionOf = [&fake] (int logicalAdapter) {
        for (const auto& map : fake.maps)
            if (map.displayMode.displayID.iDisplayLogicalAdapterIndex == logicalAdapter)
                return std::make_pair (map.displayMode.iXPos, map.displayMode.iYPos);
        return std::make_pair (-1, -1);
    };
    // Output 0 of the card is the last connector (id 0), output 1 the first (id 1).
    EXPECT_EQ (positionOf (1), std::make_pair (0, 0));
    EXPECT_EQ (positionOf (0), std::make_pair (0, 1080));
    const auto primary = fake.callsOf ("ADL2_Adapter_Primary_Set");
    ASSERT_EQ (primary.size(), 1u);
    EXPECT_EQ (primary[0].adapterIndex, 1);

    EXPECT_EQ (settings[0].position, (kedid::Position { 0, 0 }));
    EXPECT_EQ (settings[1].position, (kedid::Position { 0, 1080 }));
    const auto& current = environment.getCurrentArrangement();
    EXPECT_EQ (std::make_pair (current.width, current.height), std::make_pair ((uint64_t) 1920, (uint64_t) 2160));
    EXPECT_TRUE (environment.hasSameBoundSizes (current));

    // The same configuration again: the arrangement is the current one, nothing more is applied.
    fake.calls.clear();
    ASSERT_TRUE (environment.applyOutputSettings (settings, error, 0)) << error;
    EXPECT_TRUE (fake.callsOf ("ADL2_Display_DisplayMapConfig_Set").empty());
}

TEST (GraphicsEnvironment, DisabledCardsMoveOutOfTheWayAndApplyLast)
{
    FakeAdl fake;
    fake.addAdapter (1001, "Radeon A");
    fake.addAdapter (2002, "Radeon B");
    fake.addPluggedConnector (0, 0, 0, 1920, 0, 1920, 1080, fakeAdl::makeMonitorEdid ("LEFT"));
    fake.addPluggedConnector (1, 1, 1, 0, 0, 1920, 1080, fakeAdl::makeMonitorEdid ("RIGHT"));
    kedid::GraphicsEnvironment environment;
    environment.useAdlFunctions (fake.table());
    std::string error;
    ASSERT_TRUE (environment.initialize (error, false)) << error;
    ASSERT_EQ (environment.getNumGraphicsCards(), 2u);
    environment.getGraphicsCard (1)->disable();

    auto settings = captureAll (environment);
    ASSERT_TRUE (environment.applyOutputSettings (settings, error, 0)) << error;
    const auto applied = fake.callsOf ("ADL2_Display_DisplayMapConfig_Set");
    ASSERT_EQ (applied.size(), 2u);
    EXPECT_EQ (applied[0].adapterIndex, 0); // the enabled card first
    EXPECT_EQ (applied[1].adapterIndex, 1);
    // Only the enabled card's outputs are arranged; the disabled card's move above and left of the desktop.
    EXPECT_EQ (environment.getCurrentArrangement().bounds.size(), 2u);
    const auto* disabled = environment.getGraphicsCard (1);
    EXPECT_EQ (disabled->getOutput (0)->getPosition(), (kedid::Position { -1920, -1080 }));
    EXPECT_EQ (disabled->getOutput (1)->getPosition(), (kedid::Position { -3840, -1080 }));
    EXPECT_EQ (fake.callsOf ("ADL2_Adapter_Primary_Set").size(), 2u); // (0, 0), then the disabled card's first output
}

TEST (GraphicsEnvironment, ForcedEdidAndModeSettingsReachTheDriver)
{
    FakeAdl fake;
    fake.addAdapter (1001, "Radeon Pro");
    fake.addPluggedConnector (0, 0, 0, 0, 0, 1920, 1080, fakeAdl::makeMonitorEdid ("MONITOR"));
    kedid::GraphicsEnvironment environment;
    environment.useAdlFunctions (fake.table());
    std::string error;
    ASSERT_TRUE (environment.initialize (error, false)) << error;

    auto settings = captureAll (environment);
    settings[0].forcedEdid = true;
    settings[0].edid = fakeAdl::makeMonitorEdid ("FORCED");
    settings[0].resolution = { 1280, 720 };
    settings[0].frequency = 50.0f;
    ASSERT_TRUE (environment.applyOutputSettings (settings, error, 0)) << error;
    EXPECT_EQ (fake.callNames().front(), "ADL2_Adapter_ConnectionData_Set");
    EXPECT_EQ (fake.callsOf ("ADL2_Adapter_EmulationMode_Set")[0].value, 3);
    EXPECT_EQ (fake.callsOf ("ADL2_Display_Modes_Set").size(), 1u);
    EXPECT_EQ (fake.maps[0].displayMode.iXRes, 1280);
    EXPECT_TRUE (settings[0].forcedEdid);
    EXPECT_EQ (settings[0].edid.getName(), "FORCED");
    EXPECT_EQ (settings[0].resolution, (kedid::Resolution { 1280, 720 }));

    // A record without a size never changes the mode.
    fake.calls.clear();
    settings[0].resolution = { 0, 0 };
    settings[0].frequency = 30.0f;
    ASSERT_TRUE (environment.applyOutputSettings (settings, error, 0)) << error;
    EXPECT_TRUE (fake.callsOf ("ADL2_Display_Modes_Set").empty());
    EXPECT_EQ (fake.maps[0].displayMode.iXRes, 1280);
}

TEST (GraphicsEnvironment, BoundSizesMatchOneToOne)
{
    kedid::GraphicsEnvironment environment;
    EXPECT_TRUE (environment.hasSameBoundSizes ({}));
    kedid::Arrangement other;
    other.bounds.emplace_back (1920, 1080, 0);
    EXPECT_FALSE (environment.hasSameBoundSizes (other));
}

} // namespace graphicsEnvironmentTest
