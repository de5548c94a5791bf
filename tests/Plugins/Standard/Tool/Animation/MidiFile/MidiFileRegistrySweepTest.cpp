// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../../ToolTestSupport.h"

#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/State/BinaryState.h"
#include "Libraries/Framework/State/StateTextWriter.h"

namespace midiFileRegistrySweepTest
{
using MidiFileRegistrySweep = toolTestSupport::PluginSuite;

const juce::StringArray midiFileClasses { "MidiFileContent", "MidiFile", "MidiFileFormat", "ReferencedMidiFile", "MidiFileToReferencedMidiFile" };

TEST_F (MidiFileRegistrySweep, TheAnimationLibraryEndsWithTheMidiFileClassesInOrder)
{
    auto* animation = toolTestSupport::ensureToolLibrary().findChildLibrary ("Animation");
    ASSERT_NE (animation, nullptr);
    const auto names = toolTestSupport::classNamesUnder (*animation);
    ASSERT_GE (names.size(), midiFileClasses.size());
    EXPECT_EQ (juce::StringArray (names.begin() + names.size() - midiFileClasses.size(), midiFileClasses.size()), midiFileClasses);
    for (auto& name : { "ReferencedMidiFile", "MidiFileToReferencedMidiFile" })
        EXPECT_TRUE (qel::findClassByName (name)->getVariableBooleanAttribute (nullptr, "secret", false)) << name;
    EXPECT_EQ (qel::findClassByName ("MidiFile")->getVariableStringAttribute (nullptr, "extension", {}), "mid");
}

TEST_F (MidiFileRegistrySweep, EveryMidiFileClassResolvesAndItsDefaultsSurviveTextAndBinary)
{
    toolTestSupport::ensureToolLibrary();
    for (auto& name : midiFileClasses)
    {
        auto* cls = qel::findClassByName (name);
        ASSERT_NE (cls, nullptr) << name;
        ASSERT_FALSE (cls->isAbstract()) << name;
        vimortest::Held object (cls->createObject (nullptr));
        ASSERT_NE (object.object, nullptr) << name;
        auto state = qel::saveObjectToState (*object.object, false);
        juce::String errors;
        qel::ToStringExecutionContext context (&errors);
        auto fromText = qel::State::parse (context, qel::toText (*state), "sweep");
        ASSERT_NE (fromText, nullptr) << name << errors;

        juce::MemoryOutputStream binary;
        ASSERT_TRUE (qel::writeBinary (*state, binary)) << name;
        juce::MemoryInputStream input (binary.getData(), binary.getDataSize(), false);
        qel::State fromBinary;
        juce::String error;
        ASSERT_TRUE (qel::readBinary (fromBinary, input, error)) << name << error;

        for (auto& copy : { fromText, std::make_shared<qel::State> (fromBinary) })
        {
            vimortest::Held loaded (qel::createObjectFromState (context, copy, 1, nullptr));
            ASSERT_NE (loaded.object, nullptr) << name << errors;
            EXPECT_EQ (qel::toText (*qel::saveObjectToState (*loaded.object, false)), qel::toText (*state)) << name;
        }
        EXPECT_TRUE (errors.isEmpty()) << name << errors;
    }
}

} // namespace midiFileRegistrySweepTest
