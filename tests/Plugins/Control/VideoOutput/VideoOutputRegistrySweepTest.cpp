// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../../../Libraries/VimorSDK/Element/ElementTestSupport.h"

#include "Libraries/Framework/State/BinaryState.h"
#include "Plugins/Control/VideoOutput/ControlVideoOutputLibrary.h"

namespace videoOutputRegistrySweepTest
{
class VideoOutputRegistrySweep : public elementTestSupport::ElementSuite
{
protected:
    static void SetUpTestSuite()
    {
        ElementSuite::SetUpTestSuite();
        if (qel::getTopLevelLibrary().findChildLibrary ("VideoOutput") == nullptr)
            qel::getTopLevelLibrary().addChildLibrary (new vimor::ControlVideoOutputLibrary());
    }
};

TEST_F (VideoOutputRegistrySweep, TheLibraryDeclaresItsClassesInOrderAndEachSurvivesText)
{
    auto* library = qel::getTopLevelLibrary().findChildLibrary ("VideoOutput");
    ASSERT_NE (library, nullptr);
    juce::StringArray rows;
    for (auto* cls : library->getClasses())
        rows.add (cls->getName() + ":" + cls->getInitializedBaseClass()->getName());
    EXPECT_EQ (rows, juce::StringArray ({ "StandardVideoOutputDeviceIdentifier:DeviceIdentifier", "VideoMonitorChoice:ConfigurableString",
                                          "StandardVideoOutputDevice:VideoOutputDevice", "StandardVideoOutputDeviceFactory:DeviceFactory",
                                          "RequestedFrameRateSwitcher:ControlTool", "ConfigurableVideoOutputDevice:VideoOutputDevice",
                                          "ConfigurableVideoOutputDeviceIdentifier:DeviceIdentifier", "VideoOutputFrequencyChoice:ConfigurableString",
                                          "VideoOutputResolutionChoice:ConfigurableString", "VideoOutputTiming:Object", "VideoOutputEdidChoice:ConfigurableString",
                                          "VideoOutputConnectorType:Enumeration", "LaneCount:Enumeration", "BitRate:Enumeration", "ColorDepth:Enumeration" }));
    for (auto* cls : library->getClasses())
    {
        if (cls->isAbstract())
            continue;
        vimortest::Held object (cls->createObject (nullptr));
        ASSERT_NE (object.object, nullptr) << cls->getName();
        auto state = qel::saveObjectToState (*object.object, false);
        juce::String errors;
        qel::ToStringExecutionContext context (&errors);
        auto fromText = qel::State::parse (context, qel::toText (*state), "sweep");
        ASSERT_NE (fromText, nullptr) << cls->getName() << errors;
        vimortest::Held copy (qel::createObjectFromState (context, fromText, 1, nullptr));
        ASSERT_NE (copy.object, nullptr) << cls->getName() << errors;
        EXPECT_TRUE (copy.object->equals (*object.object)) << cls->getName() << "\n"
                                                           << qel::toText (*state);
        EXPECT_TRUE (errors.isEmpty()) << cls->getName() << errors;
    }
}

} // namespace videoOutputRegistrySweepTest
