// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../../../Libraries/VimorSDK/Element/ElementTestSupport.h"

#include "Libraries/Framework/State/BinaryState.h"
#include "Plugins/Control/VideoOutput/ControlVideoOutputLibrary.h"
#include "Support/RegistrySweep.h"

namespace videoOutputRegistrySweepTest
{
// Pins down the names, base classes and order of the classes the video output library registers,
// then passes the same class list to the shared sweep for a round trip through text. The library
// is added once in the suite set-up, and the test finds it again by name.
class VideoOutputRegistrySweep : public elementTestSupport::ElementSuite
{
protected:
    static void SetUpTestSuite()
    {
        // Called explicitly because this function hides the base version; it comes before the
        // first use of the top-level library.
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
    // Each class becomes one "name:base" row, for example "LaneCount:Enumeration", so a changed
    // base fails just like a changed name.
    for (auto* cls : library->getClasses())
        rows.add (cls->getName() + ":" + cls->getInitializedBaseClass()->getName());
    // The arrays are compared element by element, so a class added in the middle or moved fails
    // too.
    EXPECT_EQ (rows, juce::StringArray ({ "StandardVideoOutputDeviceIdentifier:DeviceIdentifier", "VideoMonitorChoice:ConfigurableString",
                                          "StandardVideoOutputDevice:VideoOutputDevice", "StandardVideoOutputDeviceFactory:DeviceFactory",
                                          "RequestedFrameRateSwitcher:ControlTool", "ConfigurableVideoOutputDevice:VideoOutputDevice",
                                          "ConfigurableVideoOutputDeviceIdentifier:DeviceIdentifier", "VideoOutputFrequencyChoice:ConfigurableString",
                                          "VideoOutputResolutionChoice:ConfigurableString", "VideoOutputTiming:Object", "VideoOutputEdidChoice:ConfigurableString",
                                          "VideoOutputConnectorType:Enumeration", "LaneCount:Enumeration", "BitRate:Enumeration", "ColorDepth:Enumeration" }));
    // Binary writing is switched off, which leaves the text form as the subject here.
    testSupport::sweepClasses (library->getClasses(), { .match = testSupport::SweepMatch::equalObjects, .writesBinary = false });
}

} // namespace videoOutputRegistrySweepTest
