// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../../ToolTestSupport.h"

#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/State/BinaryState.h"
#include "Libraries/Framework/State/StateTextWriter.h"
#include "Support/RegistrySweep.h"

namespace midiFileRegistrySweepTest
{
using MidiFileRegistrySweep = toolTestSupport::PluginSuite;

// The order counts: the first test compares this list, name by name, with the end of the library's
// class list.
const juce::StringArray midiFileClasses { "MidiFileContent", "MidiFile", "MidiFileFormat", "ReferencedMidiFile", "MidiFileToReferencedMidiFile" };

TEST_F (MidiFileRegistrySweep, TheAnimationLibraryEndsWithTheMidiFileClassesInOrder)
{
    auto* animation = toolTestSupport::ensureToolLibrary().findChildLibrary ("Animation");
    ASSERT_NE (animation, nullptr);
    const auto names = toolTestSupport::classNamesUnder (*animation);
    // With fewer names than expected, the start computed below would lie before the array.
    ASSERT_GE (names.size(), midiFileClasses.size());
    // Only the tail is compared: with 12 names the copy starts at index 7 and takes the last five.
    EXPECT_EQ (juce::StringArray (names.begin() + names.size() - midiFileClasses.size(), midiFileClasses.size()), midiFileClasses);
    // The fallback is false, so a class lacking the attribute fails as well.
    for (auto& name : { "ReferencedMidiFile", "MidiFileToReferencedMidiFile" })
        EXPECT_TRUE (qel::findClassByName (name)->getVariableBooleanAttribute (nullptr, "secret", false)) << name;
    EXPECT_EQ (qel::findClassByName ("MidiFile")->getVariableStringAttribute (nullptr, "extension", {}), "mid");
}

TEST_F (MidiFileRegistrySweep, EveryMidiFileClassResolvesAndItsDefaultsSurviveTextAndBinary)
{
    toolTestSupport::ensureToolLibrary();
    std::vector<qel::Class*> classes;
    for (auto& name : midiFileClasses)
    {
        auto* cls = qel::findClassByName (name);
        // Stops the test before a null class is dereferenced or handed to the sweep.
        ASSERT_NE (cls, nullptr) << name;
        ASSERT_FALSE (cls->isAbstract()) << name;
        classes.push_back (cls);
    }
    // Runs once every name has resolved to a concrete class.
    testSupport::sweepClasses (classes, { .loadsFromBinary = true });
}

} // namespace midiFileRegistrySweepTest
