// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "MidiFixture.h"

#include "Libraries/Framework/State/BinaryState.h"

namespace midiRegistrySweepTest
{
using namespace midiTestSupport;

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
    EXPECT_EQ (rows, juce::StringArray ({ "JuceMidiControlDeviceIdentifier:DeviceIdentifier", "JuceMidiControlDevice:MidiControlDevice",
                                          "JuceMidiControlDeviceFactory:DeviceFactory", "MidiTimeCodeTimeBase:Enumeration",
                                          "MidiRythmADSRDeviceLinkSource:DeviceLinkSource", "MidiNoteASDRDeviceLinkSource:LinkSource",
                                          "MidiNoteRangeDeviceLinkSource:LinkSource", "MidiKeyboardFunctionShape:BufferFunctionShape" }));
    for (auto* cls : library->getClasses())
    {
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

    // Attributes and labels users see.
    auto* noteSource = qel::findClassByName ("MidiNoteASDRDeviceLinkSource");
    ASSERT_NE (noteSource, nullptr);
    EXPECT_EQ (noteSource->getVariableStringAttribute (nullptr, "friendlyName", {}), "MIDI note - Attack Decay Sustain Release");
    EXPECT_TRUE (noteSource->getVariableBooleanAttribute (nullptr, "secret", false));
    auto* rates = dynamic_cast<qel::EnumerationClass*> (qel::findClassByName ("MidiTimeCodeTimeBase"));
    ASSERT_NE (rates, nullptr);
    juce::StringArray labels;
    for (int i = 0; i < 4; ++i)
        labels.add (rates->getElementLabel (i, "us-en"));
    EXPECT_EQ (labels.joinIntoString (", "), "24 fps, 25 fps, 30 drop, 30 fps");
}

} // namespace midiRegistrySweepTest
