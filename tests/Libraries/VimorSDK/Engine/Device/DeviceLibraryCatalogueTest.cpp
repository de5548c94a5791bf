// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "DeviceTestSupport.h"

#include "Libraries/Framework/Value/Enumeration.h"

namespace deviceLibraryCatalogueTest
{
using DeviceLibraryCatalogue = elementTestSupport::ElementSuite;
using deviceTestSupport::Holder;

TEST_F (DeviceLibraryCatalogue, ClassesInOrderWithTheirBasesAndAbstractFlags)
{
    auto* library = qel::getTopLevelLibrary().findLibraryByPath ("Engine/Device");
    ASSERT_NE (library, nullptr);
    // The list is compared for exact equality with the library's classes, so a class that is
    // added, removed, renamed or moved makes the test fail until this list is changed with it.
    const juce::StringArray order {
        "DeviceIdentifier", "StringDeviceIdentifier", "NetworkAddressDeviceIdentifier", "PositiveIntegerDeviceIdentifier", "BoardAndChannelDeviceIdentifier", "RemoteMachineSelector", "RemoteDeviceIdentifier", "DeviceSelector", "DeviceServer", "Device",
        "DeviceFactory", "SingleDeviceFactory", "RefreshDeviceEnumerationMessage", "PPMVuMeter", "AudioDeviceIdentifier", "AudioDeviceInformation", "AudioDeviceChannel", "AudioDeviceBufferSize", "AudioDeviceSampleRate", "AudioDevice",
        "AudioSpectrumWindow", "StandardAudioDevice", "VideoSignalMode", "VideoSignalMonitor", "VideoInputDevice", "VideoInputDeviceSelector", "Pixel2dBufferVideoInputDevice", "VideoOutputDevice", "VideoOutputDeviceSelector", "RasterizedVideoOutputDevice",
        "ControllerIdentifier", "ControllerUniverse", "DmxControllerIdentifier", "ControllerVectorIdentifier", "ControlDevice", "ControlDeviceSelector", "DmxControlDeviceSelector", "ControlEventMessage", "DmxControlDevice", "ArtNetControlDevice",
        "ClockDeviceSelector", "ClockDevice", "ADSREnvelope", "ADSRState", "MidiNote", "MidiNoteRange", "MidiControlDevice", "MidiControlDeviceSelector", "MidiRealTimeMessageKind", "MidiMachineControlCommand",
        "MidiMessageKind", "MidiControllerIdentifier", "MidiFilesControlDevice", "MidiFilesControlDeviceFactory", "DeviceNetworkSharingMode", "DeviceConfiguration", "AudioDeviceConfiguration", "AudioInputConfiguration", "AudioInputChannelChoice", "AudioOutputConfiguration",
        "ControlDeviceConfiguration", "VideoInputDeviceConfiguration", "VideoOutputDeviceConfiguration", "GraphicsWindowChoice", "ClockInputConfiguration"
    };
    // The order does not matter here, as the loop only asks whether a name is contained.
    const juce::StringArray abstractClasses { "DeviceIdentifier", "DeviceServer", "Device", "DeviceFactory", "SingleDeviceFactory", "AudioDevice", "StandardAudioDevice", "VideoInputDevice", "Pixel2dBufferVideoInputDevice", "VideoOutputDevice",
                                              "RasterizedVideoOutputDevice", "ControllerIdentifier", "ControlDevice", "DmxControlDevice", "ArtNetControlDevice", "ClockDevice", "MidiControlDevice", "DeviceConfiguration", "AudioDeviceConfiguration" };
    // The loop runs over the library's classes and would not notice a name here that none of them
    // has. The fixed count catches an entry that slips in.
    ASSERT_EQ (abstractClasses.size(), 19);
    juce::StringArray names;
    for (auto* cls : library->getClasses())
    {
        names.add (cls->getName());
        // Both directions are checked: a listed class must be abstract, and one that is not listed
        // must be concrete.
        EXPECT_EQ (cls->isAbstract(), abstractClasses.contains (cls->getName())) << cls->getName();
        if (cls->isAbstract())
        {
            // Asking an abstract class for an object has to give null and not a partly usable
            // object.
            EXPECT_EQ (cls->createObject (nullptr), nullptr) << cls->getName();
        }
    }
    EXPECT_EQ (names, order);
    // This class can be found by name across libraries, but it belongs to another library than the
    // device classes.
    EXPECT_NE (qel::findClassByName ("FramePerSecond")->getLibrary(), library);

    auto* artNet = qel::findClassByName ("ArtNetControlDevice");
    ASSERT_NE (artNet, nullptr);
    // The second check covers inheritance over more than one step, as DmxControlDevice itself
    // derives from ControlDevice.
    EXPECT_TRUE (artNet->inheritsFrom (qel::findClassByName ("DmxControlDevice")));
    EXPECT_TRUE (artNet->inheritsFrom (qel::findClassByName ("ControlDevice")));
    EXPECT_EQ (qel::findClassByName ("MidiControlDeviceSelector")->getBaseClass(), qel::findClassByName ("DeviceSelector"));
    auto* pixels = qel::findClassByName ("Pixel2dBufferVideoInputDevice");
    ASSERT_NE (pixels, nullptr);
    // Subtracting the index of the first own variable from the total leaves the class's own ones.
    // With 10 variables and the first own one at 8, the own ones are 8 and 9, and blendFields must
    // be the last, at 9.
    EXPECT_EQ (pixels->getNumVariableSignatures() - pixels->getFirstOwnVariable(), 2);
    EXPECT_EQ (pixels->findVariableIndex ("blendFields"), pixels->getNumVariableSignatures() - 1);
}

TEST_F (DeviceLibraryCatalogue, EnumerationValues)
{
    auto* window = dynamic_cast<qel::EnumerationClass*> (qel::findClassByName ("AudioSpectrumWindow"));
    ASSERT_NE (window, nullptr);
    // The static cast rests on the check above that the class is an enumeration. The holder takes
    // over the new object.
    Holder<qel::Enumeration> value (static_cast<qel::Enumeration*> (window->createObject (nullptr)));
    EXPECT_EQ (value->toString(), "none");
    // The value is set by number and read back as text, which pins "hanning" to 2. Changing the
    // order of the enumeration would break this pairing.
    value->setValue (2);
    EXPECT_EQ (value->toString(), "hanning");
}

} // namespace deviceLibraryCatalogueTest
