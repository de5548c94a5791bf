// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "MidiFixture.h"

#include "Libraries/Framework/State/BinaryState.h"
#include "Support/RegistrySweep.h"

namespace midiRegistrySweepTest
{
using namespace midiTestSupport;

// Checks what the "Midi" library registers: its classes with their bases, their round trip through
// text, and names and labels that users see. The library comes from the fixture's suite set-up.
class MidiRegistrySweep : public MidiFixture
{
};

TEST_F (MidiRegistrySweep, TheLibraryDeclaresItsClassesInOrderAndEachSurvivesText)
{
    auto* library = qel::getTopLevelLibrary().findChildLibrary ("Midi");
    ASSERT_NE (library, nullptr);
    juce::StringArray rows;
    for (auto* cls : library->getClasses())
        rows.add (cls->getName() + ":" + cls->getInitializedBaseClass()->getName() + (cls->isAbstract() ? " abstract" : ""));
    // Each row is the class name, a colon and its base class. Rows are compared in order, so
    // adding, moving or rebasing a class means changing this list.
    EXPECT_EQ (rows, juce::StringArray ({ "JuceMidiControlDeviceIdentifier:DeviceIdentifier", "JuceMidiControlDevice:MidiControlDevice",
                                          "JuceMidiControlDeviceFactory:DeviceFactory", "MidiTimeCodeTimeBase:Enumeration",
                                          "MidiRythmADSRDeviceLinkSource:DeviceLinkSource", "MidiNoteASDRDeviceLinkSource:LinkSource",
                                          "MidiNoteRangeDeviceLinkSource:LinkSource", "MidiKeyboardFunctionShape:BufferFunctionShape" }));
    testSupport::sweepClasses (library->getClasses(), { .match = testSupport::SweepMatch::equalObjects, .writesBinary = false });

    // Attributes and labels users see.
    auto* noteSource = qel::findClassByName ("MidiNoteASDRDeviceLinkSource");
    ASSERT_NE (noteSource, nullptr);
    EXPECT_EQ (noteSource->getVariableStringAttribute (nullptr, "friendlyName", {}), "MIDI note - Attack Decay Sustain Release");
    // Reads the attribute with false as the fallback, so a missing attribute fails as well.
    EXPECT_TRUE (noteSource->getVariableBooleanAttribute (nullptr, "secret", false));
    auto* rates = dynamic_cast<qel::EnumerationClass*> (qel::findClassByName ("MidiTimeCodeTimeBase"));
    ASSERT_NE (rates, nullptr);
    juce::StringArray labels;
    for (int i = 0; i < 4; ++i)
        labels.add (rates->getElementLabel (i, "us-en"));
    // The order is that of the rate codes 0 to 3 in MIDI time code, so moving an element would
    // give a code another rate's label.
    EXPECT_EQ (labels.joinIntoString (", "), "24 fps, 25 fps, 30 drop, 30 fps");
}

} // namespace midiRegistrySweepTest
