// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "FakeAdl.h"
#include "Libraries/DisplayEnvironment/AMD/AMDConcreteGraphicsEnvironment.h"

#include <gtest/gtest.h>

namespace amdConcreteGraphicsEnvironmentTest
{
using fakeAdl::FakeAdl;

class AMDEnvironmentTest : public ::testing::Test
{
protected:
    FakeAdl fake;
    std::unique_ptr<kedid::AMDConcreteGraphicsEnvironment> environment;
    std::string message;

    bool initialize()
    {
        environment = std::make_unique<kedid::AMDConcreteGraphicsEnvironment> (fake.table());
        return environment->initialize (message);
    }

    kedid::AMDDeviceOutput& output (uint64_t index)
    {
        return dynamic_cast<kedid::AMDDeviceOutput&> (*environment->getGraphicsCard (0)->getOutput (index));
    }

    void TearDown() override
    {
        if (environment != nullptr)
        {
            EXPECT_TRUE (environment->deinitialize());
        }
        environment.reset();
        EXPECT_EQ (fake.openContexts, 0);
    }
};

TEST_F (AMDEnvironmentTest, WithoutTheLibraryThereIsNoSupport)
{
    kedid::AMDConcreteGraphicsEnvironment real;
    EXPECT_FALSE (real.initialize (message));
    EXPECT_EQ (message, "No Support of AMD Display Library (for Ondrel Outputs)");

    auto incomplete = fake.table();
    incomplete.ADL2_Adapter_MemoryInfo_Get = nullptr;
    kedid::AMDConcreteGraphicsEnvironment missing (incomplete);
    message.clear();
    EXPECT_FALSE (missing.initialize (message));
    EXPECT_EQ (message, "No Support of AMD Display Library (for Ondrel Outputs)");
}

TEST_F (AMDEnvironmentTest, ConnectorsBecomeOutputsFromTheLastToTheFirst)
{
    fake.addAdapter (1001, "Radeon Pro");
    fake.addAdapter (1001, "Radeon Pro (second index)");
    fake.addAdapter (0, "Phantom");
    for (int i = 0; i < 4; ++i)
        fake.addEmptyConnector (i);
    fake.memorySize = 8ll << 30;
    ASSERT_TRUE (initialize()) << message;
    ASSERT_EQ (environment->getNumGraphicsCards(), 1u);
    const auto* card = environment->getGraphicsCard (0);
    EXPECT_EQ (card->getName(), "Radeon Pro");
    EXPECT_EQ (card->getIdentifier(), 1001u);
    EXPECT_EQ (card->getVideoMemory(), 8ull << 30);
    EXPECT_EQ (environment->reservedStatus(), 2);
    ASSERT_EQ (card->getNumOutputs(), 4u);
    for (uint32_t i = 0; i < 4; ++i)
        EXPECT_EQ (card->getOutput (i)->getIndex(), 3 - i);
    EXPECT_EQ (card->getOutput (4), nullptr);

    // An empty connector: no type, no EDIDs, not plugged, and nothing can be forced on it.
    auto& empty = output (0);
    EXPECT_FALSE (empty.isPlugged());
    EXPECT_FALSE (empty.hasForcedEdid());
    EXPECT_EQ (empty.getConnectionType(), 0u);
    kedid::Edid edid;
    empty.getEdid (edid);
    EXPECT_TRUE (edid.isEmpty());
    EXPECT_FALSE (empty.forceEdid (fakeAdl::makeMonitorEdid ("NEW"), message, 3));
    EXPECT_EQ (message, "The output have no type.");
    EXPECT_TRUE (fake.calls.empty());
}

TEST_F (AMDEnvironmentTest, AdapterFailures)
{
    fake.addAdapter (1001, "Radeon Pro");
    fake.addAdapter (-1, "Broken"); // its identifier query fails
    fake.addEmptyConnector (0);
    ASSERT_TRUE (initialize());
    EXPECT_EQ (message, "Failed to initialize AMD graphic card 1.\nFail to call driver function. Please check your settings.");
    EXPECT_EQ (environment->getNumGraphicsCards(), 1u);
    EXPECT_TRUE (environment->deinitialize());

    auto noCount = fake.table();
    noCount.ADL2_Adapter_NumberOfAdapters_Get = nullptr;
    kedid::AMDConcreteGraphicsEnvironment withoutCount (noCount);
    EXPECT_FALSE (withoutCount.initialize (message));
    EXPECT_EQ (message, "Faild to load the AMD graphics cards.\n"
                        "The function is not supported by your driver or your settings are wrong, please check them.");
    EXPECT_TRUE (withoutCount.deinitialize());

    fake.adapters.clear();
    message.clear();
    EXPECT_FALSE (initialize());
    EXPECT_EQ (message, "");
}

TEST_F (AMDEnvironmentTest, ForcingAnEdidSendsTheDataThenTheEmulationMode)
{
    fake.addAdapter (1001, "Radeon Pro");
    const auto monitor = fakeAdl::makeMonitorEdid ("MONITOR");
    fake.addPluggedConnector (0, 0, 0, 0, 0, 1920, 1080, monitor);
    ASSERT_TRUE (initialize()) << message;
    auto& out = output (0);
    EXPECT_TRUE (out.isPlugged());
    EXPECT_EQ (out.getConnectionType(), 10u); // DisplayPort
    EXPECT_EQ (out.getEdidName(), "MONITOR");
    EXPECT_EQ (out.getResolution(), (kedid::Resolution { 1920, 1080 }));

    const auto forced = fakeAdl::makeMonitorEdid ("FORCED");
    message.clear();
    ASSERT_TRUE (out.forceEdid (forced, message, 7)) << message;
    EXPECT_TRUE (message.empty());
    EXPECT_EQ (fake.callNames(), (std::vector<std::string> { "ADL2_Adapter_ConnectionData_Set", "ADL2_Adapter_EmulationMode_Set" }));
    const auto set = fake.callsOf ("ADL2_Adapter_ConnectionData_Set");
    EXPECT_EQ (set[0].data.iDataSize, 128);
    EXPECT_TRUE (std::equal (forced.getData(), forced.getData() + 128, set[0].data.EdidData));
    EXPECT_EQ (fake.callsOf ("ADL2_Adapter_EmulationMode_Set")[0].value, 3);

    EXPECT_TRUE (out.hasForcedEdid());
    kedid::Edid edid;
    out.getEdid (edid);
    EXPECT_EQ (edid, forced);
    out.getDefaultEdid (edid);
    EXPECT_EQ (edid, monitor);

    // The same name again: accepted with a warning.
    EXPECT_TRUE (out.forceEdid (forced, message, 3));
    EXPECT_EQ (message, "It's necessary to change the name before initialize from new value.");

    fake.calls.clear();
    ASSERT_TRUE (out.removeForcedEdid (message)) << message;
    EXPECT_EQ (fake.callNames(), (std::vector<std::string> { "ADL2_Adapter_ConnectionData_Remove", "ADL2_Adapter_EmulationMode_Set" }));
    EXPECT_EQ (fake.callsOf ("ADL2_Adapter_EmulationMode_Set")[0].value, 0);
    EXPECT_FALSE (out.hasForcedEdid());
    out.getEdid (edid);
    EXPECT_EQ (edid, monitor);

    fake.calls.clear();
    EXPECT_TRUE (out.removeForcedEdid (message));
    EXPECT_TRUE (fake.calls.empty());
}

TEST_F (AMDEnvironmentTest, RefusedChangesChangeNothing)
{
    fake.addAdapter (1001, "Radeon Pro");
    fake.addPluggedConnector (0, 0, 0, 0, 0, 1920, 1080, fakeAdl::makeMonitorEdid ("MONITOR"));
    fake.addEmptyConnector (1);
    fake.edidManagement = 0;
    ASSERT_TRUE (initialize()) << message;
    auto& plugged = output (1);
    auto& empty = output (0);
    ASSERT_TRUE (plugged.isPlugged());

    EXPECT_FALSE (plugged.forceEdid (fakeAdl::makeMonitorEdid ("NEW"), message, 3));
    EXPECT_EQ (message, "Edid is not supported for this output type.");
    EXPECT_FALSE (plugged.removeForcedEdid (message));
    EXPECT_EQ (message, "Edid is not supported for that output type.");
    EXPECT_FALSE (plugged.hasForcedEdid());

    const std::vector<std::pair<bool, std::string>> withoutMode {
        { empty.setResolution (1280, 720, message), "Unable to set resolution, the output is not actived." },
        { empty.setRefreshRate (50.0f, message), "Unable to set refresh rate, the output is not actived." },
        { empty.setOrientation (1, message), "Unable to set orientation, the output is not actived." },
        { empty.setResolutionAndRefreshRate ({ 1280, 720 }, 50.0f, message), "Unable to resolution, the output is not actived." },
        { empty.setMode ({ 1280, 720, 50.0f }, message), "Unable to resolution, the output is not actived." },
        { empty.setPosition (5, 5, message), "Unable to set position, the output is not actived." },
    };
    for (const auto& [result, expected] : withoutMode)
        EXPECT_FALSE (result) << expected;
    std::string last;
    EXPECT_FALSE (empty.setPosition (5, 5, last));
    EXPECT_EQ (last, "Unable to set position, the output is not actived.");
    EXPECT_EQ (empty.getPosition(), (kedid::Position {}));
    EXPECT_FALSE (empty.setAsPrimary (message));
    EXPECT_EQ (message, "This output can't be primary screen (not emulated or not active).");
    EXPECT_TRUE (fake.calls.empty());

    // A mode the driver refuses is not kept for the next display-map update.
    fake.modesSetResult = kedid::ADL_ERR;
    EXPECT_FALSE (plugged.setResolution (1280, 720, message));
    EXPECT_EQ (message, "Error in the application of your settings.");
    EXPECT_EQ (plugged.getResolution(), (kedid::Resolution { 1920, 1080 }));
}

TEST_F (AMDEnvironmentTest, ConnectionTypes)
{
    fake.addAdapter (1001, "Radeon Pro");
    fake.addPluggedConnector (0, 0, 0, 0, 0, 1920, 1080, fakeAdl::makeMonitorEdid ("MONITOR"), 4);
    ASSERT_TRUE (initialize()) << message;
    auto& out = output (0);
    EXPECT_EQ (out.getConnectionType(), 5u); // HDMI

    EXPECT_FALSE (out.setConnection (0, 4, 5400, 20, 10, message));
    EXPECT_EQ (message, "The connector type can't be used.");

    EXPECT_FALSE (out.setConnection (3, 4, 5400, 20, 10, message)); // ADL type 2 is not on this port
    EXPECT_EQ (message, "Provided connection type is not supported on this port.");
    EXPECT_EQ (out.getConnectionType(), 5u);
    EXPECT_EQ (out.getConnectionData().aConnectionProperties.iValidProperties, 0);
    EXPECT_EQ (out.getConnectionData().aConnectionProperties.iNumberOfLanes, 4);

    ASSERT_TRUE (out.setConnection (10, 4, 5400, 20, 10, message)); // DisplayPort
    EXPECT_EQ (out.getConnectionType(), 10u);
    EXPECT_EQ (out.getConnectionData().aConnectionProperties.iValidProperties, 1 | 2 | 8 | 16);
    EXPECT_EQ (std::make_tuple (out.getNumberOfLanes(), out.getBitRate(), out.getOutputBandwidth(), out.getConnectionColorDepth()),
               std::make_tuple (4u, 5400u, 20u, 10u));
    EXPECT_TRUE (fake.calls.empty()); // the connection travels with the next forced EDID
}

TEST_F (AMDEnvironmentTest, ModesPositionsAndPrimary)
{
    fake.addAdapter (1001, "Radeon Pro");
    fake.addPluggedConnector (0, 0, 0, 0, 0, 1920, 1080, fakeAdl::makeMonitorEdid ("MONITOR"));
    ASSERT_TRUE (initialize()) << message;
    auto& out = output (0);

    ASSERT_TRUE (out.setResolutionAndRefreshRate ({ 1280, 720 }, 50.0f, message)) << message;
    EXPECT_EQ (fake.maps[0].displayMode.iXRes, 1280);
    EXPECT_EQ (out.getRefreshRate(), 50.0f);

    fake.calls.clear();
    ASSERT_TRUE (out.setPosition (-1280, 0, message));
    EXPECT_TRUE (fake.calls.empty());
    EXPECT_EQ (fake.maps[0].displayMode.iXPos, 0);
    ASSERT_TRUE (environment->getGraphicsCard (0)->applyDisplaySettings (message)) << message;
    EXPECT_EQ (fake.maps[0].displayMode.iXPos, -1280);
    EXPECT_EQ (out.getPosition(), (kedid::Position { -1280, 0 }));

    ASSERT_TRUE (out.setAsPrimary (message));
    EXPECT_EQ (fake.callsOf ("ADL2_Adapter_Primary_Set").size(), 1u);

    fake.mapConfigSetResult = kedid::ADL_ERR_NOT_SUPPORTED;
    EXPECT_FALSE (environment->getGraphicsCard (0)->applyDisplaySettings (message));
    EXPECT_EQ (message, "Fail to edit the current displays settings.\n"
                        "The function is not supported by your driver or your settings are wrong, please check them.");

    std::vector<kedid::Resolution> sizes;
    ASSERT_TRUE (out.getResolutionsAtRefreshRate (60.0f, sizes));
    EXPECT_EQ (sizes.front(), (kedid::Resolution { 640, 480 }));
    EXPECT_EQ (sizes.back(), (kedid::Resolution { 1920, 1080 }));
    std::set<float> rates;
    ASSERT_TRUE (out.getSupportedRefreshRates (rates));
    EXPECT_EQ (rates, (std::set<float> { 60.0f }));
    EXPECT_EQ (out.getNativeWidth(), 1920u);
    EXPECT_EQ (out.getMaxPixelClock(), 17000u);
}

TEST_F (AMDEnvironmentTest, CardUpdateGivesEachOutputItsOwnConnector)
{
    fake.addAdapter (1001, "Radeon Pro");
    fake.addAdapter (1001, "Radeon Pro");
    fake.addPluggedConnector (0, 0, 0, 0, 0, 1920, 1080, fakeAdl::makeMonitorEdid ("LEFT"));
    fake.addPluggedConnector (1, 1, 1, 1920, 0, 1280, 1024, fakeAdl::makeMonitorEdid ("RIGHT"));
    ASSERT_TRUE (initialize()) << message;
    auto& right = output (0);
    auto& left = output (1);
    ASSERT_EQ (right.getIndex(), 1u);
    EXPECT_EQ (right.getResolution(), (kedid::Resolution { 1280, 1024 }));

    ASSERT_TRUE (environment->getGraphicsCard (0)->update (message)) << message;
    EXPECT_EQ (right.getResolution(), (kedid::Resolution { 1280, 1024 }));
    EXPECT_EQ (right.getPosition(), (kedid::Position { 1920, 0 }));
    EXPECT_EQ (left.getResolution(), (kedid::Resolution { 1920, 1080 }));
    EXPECT_EQ (right.getEdidName(), "RIGHT");
}

TEST (AdlResults, NamesAndMessages)
{
    EXPECT_EQ (kedid::adlResultName (-7), "ADL_ERR_INVALID_DIPLAY_IDX");
    EXPECT_EQ (kedid::adlResultName (-13), "-13");
    EXPECT_EQ (kedid::adlResultMessage (3), "Need to restart.");
    EXPECT_EQ (kedid::adlResultMessage (-2), "");
    const auto port = kedid::parseDevicePort ("7.1.2");
    EXPECT_EQ (port.iConnectorIndex, 7);
    EXPECT_EQ (port.iLinkNumber, 3);
    EXPECT_EQ (std::vector<int> (port.rad, port.rad + 3), (std::vector<int> { 0, '1', '2' }));
    const auto plain = kedid::parseDevicePort ("4");
    EXPECT_EQ (std::make_tuple (plain.iConnectorIndex, plain.iLinkNumber, (int) plain.rad[0]), std::make_tuple (4, 1, 0));
    EXPECT_EQ (kedid::toConnectionTypeCode (13), 14u);
    EXPECT_EQ (kedid::toConnectionTypeCode (14), 0u);
    EXPECT_EQ (kedid::toAdlEmulationMode (9), 3);
}

TEST (AdlResults, DiagnosticsPrintMappedDisplays)
{
    FakeAdl fake;
    fake.addAdapter (1001, "Radeon Pro");
    fake.addPluggedConnector (0, 5, 0, 0, 0, 1920, 1080, fakeAdl::makeMonitorEdid ("MONITOR"));
    kedid::AMDConcreteGraphicsEnvironment environment (fake.table());
    std::string message;
    ASSERT_TRUE (environment.initialize (message));
    testing::internal::CaptureStdout();
    EXPECT_TRUE (environment.printDisplayInformation());
    const std::string text = testing::internal::GetCapturedStdout();
    EXPECT_NE (text.find ("\n\n\tdisplayID : \n\t\tiDisplayLogicalIndex : 5\n"), std::string::npos) << text;
    EXPECT_NE (text.find ("\tiDisplayControllerIndex : 0 (Deprecated) \n"), std::string::npos) << text;
    EXPECT_TRUE (environment.deinitialize());

    std::ostringstream adapter;
    kedid::AdlAdapterInfo info;
    info.iSize = 1572;
    kedid::printAdlAdapterInfo (adapter, info);
    EXPECT_EQ (adapter.str().substr (0, 35), "\tiSize : 1572\n\tiAdapterIndex : 0\n\ts");
    EXPECT_NE (adapter.str().find ("\t/!\\Only for Windows :\n\tiExist : 0\n"), std::string::npos);
}

} // namespace amdConcreteGraphicsEnvironmentTest
