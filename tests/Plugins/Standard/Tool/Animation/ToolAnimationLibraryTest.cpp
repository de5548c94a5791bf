// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "CueTestSupport.h"

#include "Libraries/Framework/Object/ClassGenerator.h"
#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/State/BinaryState.h"
#include "Libraries/Framework/State/StateTextWriter.h"
#include "Support/RegistrySweep.h"

namespace toolAnimationLibraryTest
{
using AnimationLibrary = toolTestSupport::PluginSuite;

// Finds the library as a child of the one ensureToolLibrary returns and hands out a reference, so
// the child has to be registered under exactly this name. The check is an EXPECT because
// googletest's ASSERT macros can't be used in a function that returns a value.
qel::Library& animationLibrary()
{
    auto* library = toolTestSupport::ensureToolLibrary().findChildLibrary ("Animation");
    EXPECT_NE (library, nullptr);
    return *library;
}

// Turns the registered classes into one string per class and compares those by position, so moving
// a registration fails the test as surely as dropping one. The generators and some classes made by
// them are checked afterwards.
TEST_F (AnimationLibrary, RegistersItsCuesInOrderWithTheirBasesAndGenerators)
{
    auto& library = animationLibrary();
    EXPECT_EQ (library.getName(), "Animation");
    juce::StringArray rows;
    for (auto* cls : library.getClasses())
    {
        auto* base = cls->getInitializedBaseClass();
        // A row reads name, colon, base, then " abstract" if it applies, such as
        // "InstantaneousCue:Cue abstract". A class without a base shows "?", which keeps the row
        // printable and makes it differ from the expected one.
        rows.add (cls->getName() + ":" + (base != nullptr ? base->getName() : juce::String ("?")) + (cls->isAbstract() ? " abstract" : ""));
    }
    // The order here is the registration order. A base made by a generator appears with its value
    // type in parentheses, as in "TriggerCue:AtomicCue(Trigger)".
    const juce::StringArray expected ({ "WaitingCue:Cue", "CueLoopMode:Enumeration", "RepeatCueTransportLookAhead:DecoratorCueTransportLookAhead", "RepeatCue:Cue",
                                        "ReferenceCue:Cue", "InstantaneousCue:Cue abstract", "ActionCue:InstantaneousCue", "AtomicCue:InstantaneousCue abstract",
                                        "TriggerCue:AtomicCue(Trigger)", "BooleanCue:AtomicCue(Boolean) abstract", "EnableCue:BooleanCue", "DisableCue:BooleanCue",
                                        "ActivationCue:AtomicCue(ActivationState) abstract", "ActivateCue:ActivationCue", "DeactivateCue:ActivationCue",
                                        "CueWithLinkTargets:Cue abstract", "FunctionCue:CueWithLinkTargets abstract", "InfiniteRampCue:CueWithLinkTargets abstract",
                                        "SimultaneousCue:CompositeCue", "SequenceCueTransportLookAhead:DecoratorCueTransportLookAhead", "SequenceCue:CompositeCue" });
    // 21 rows listed above plus 5 MIDI file classes make 26. Stopping here on a wrong count avoids
    // a run of misleading mismatches from the loops below.
    ASSERT_EQ (rows.size(), expected.size() + 5);
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ (rows[i], expected[i]) << i;
    // The standard MIDI file classes close the list.
    const juce::StringArray midiFileClasses ({ "MidiFileContent", "MidiFile", "MidiFileFormat", "ReferencedMidiFile", "MidiFileToReferencedMidiFile" });
    // Only names are compared here, at positions 21 to 25. The added colon ends the name, so
    // "MidiFile:" can't match a row that starts with "MidiFileContent:".
    for (int i = 0; i < midiFileClasses.size(); ++i)
        EXPECT_TRUE (rows[expected.size() + i].startsWith (midiFileClasses[i] + ":")) << rows[expected.size() + i];

    juce::StringArray generators;
    for (auto* generator : library.getClassGenerators())
        generators.add (generator->getName());
    EXPECT_EQ (generators, juce::StringArray ({ "AtomicCue", "FunctionCue", "InfiniteRampCue" }));

    // One class to look up by its full name, the base it must have, and its friendly name. A null
    // friendlyName leaves that check out, as for AtomicCue(Real).
    struct Generated
    {
        const char* name;
        const char* base;
        const char* friendlyName;
    };
    for (auto g : { Generated { "AtomicCue(Real)", "AtomicCue", nullptr }, Generated { "FunctionCue(Percentage)", "FunctionCue", "Function Cue" },
                    Generated { "InfiniteRampCue(Real)", "InfiniteRampCue", "Infinite Ramp Cue" } })
    {
        auto* cls = qel::findClassByName (g.name);
        // Fatal, because the lines below dereference the class.
        ASSERT_NE (cls, nullptr) << g.name;
        EXPECT_EQ (cls->getInitializedBaseClass()->getName(), g.base);
        EXPECT_NE (cls->getClassAttribute ("value", nullptr), nullptr) << g.name;
        if (g.friendlyName != nullptr)
        {
            EXPECT_EQ (cls->getFriendlyName(), g.friendlyName);
        }
    }
    EXPECT_TRUE (qel::findClassByName ("AtomicCue(Real)")->isAbstract());
    // The second argument is the opposite of the expected result here and in the ReferenceCue
    // check below. Should the lookup fall back to it when the attribute is absent, a missing
    // attribute would fail the test instead of passing unnoticed.
    for (auto* name : { "FunctionCue", "InfiniteRampCue", "ReferenceCue" })
        EXPECT_FALSE (qel::findClassByName (name)->getBoolean ("creatableInteractively", true)) << name;
    EXPECT_TRUE (qel::findClassByName ("ReferenceCue")->getBoolean ("cueWithCustomTimeBase", false));
}

TEST_F (AnimationLibrary, NewCuesMatchTheirDeclaredDefaults)
{
    vimortest::Held function (qel::findClassByName ("FunctionCue(Real)")->createObject (nullptr));
    vimortest::Held ramp (qel::findClassByName ("InfiniteRampCue(Real)")->createObject (nullptr));
    vimortest::Held repeat (qel::findClassByName ("RepeatCue")->createObject (nullptr));
    EXPECT_EQ (static_cast<vimor::Cue*> (function.object)->transport.getLength(), 1.0);
    auto& rampCue = *static_cast<vimor::InfiniteRampCue*> (ramp.object);
    // This is the largest finite double, so the ramp's length is a real number that arithmetic and
    // comparisons can handle, not an infinity.
    EXPECT_EQ (rampCue.transport.getLength(), 1.7976931348623157e308);
    EXPECT_EQ (rampCue.referenceTime.getValue(), 1.0);
    // Fatal, because the next line reads the class name through this pointer.
    ASSERT_NE (rampCue.getInitialValue(), nullptr);
    EXPECT_EQ (rampCue.getInitialValue()->getClassName(), "Real");
    EXPECT_EQ (rampCue.getValueClass()->getName(), "Real");
    auto& repeatCue = *static_cast<vimor::RepeatCue*> (repeat.object);
    EXPECT_EQ (repeatCue.repetitions.getValue(), 1);
    EXPECT_EQ (repeatCue.loopMode.getValue(), vimor::CueLoopMode::repetitions);
}

TEST_F (AnimationLibrary, EveryCueResolvesAndItsDefaultsSurviveTextAndBinary)
{
    auto& library = animationLibrary();
    // Works on a copy of the list, so the generated classes can be added without changing the
    // library's own.
    std::vector<qel::Class*> classes (library.getClasses().begin(), library.getClasses().end());
    for (auto* generated : { "FunctionCue(Real)", "FunctionCue(Percentage)", "InfiniteRampCue(Real)", "InfiniteRampCue(Percentage)" })
        classes.push_back (qel::findClassByName (generated));
    int made = 0;
    for (auto* cls : classes)
    {
        // Also catches a generated name that was not found above, since its null pointer was put
        // in the list unchecked. That has to happen before the sweep gets the list.
        ASSERT_NE (cls, nullptr);
        // Looking a class up by its own name must give the same object back, which a second class
        // under that name could break.
        EXPECT_EQ (qel::findClassByName (cls->getName()), cls) << cls->getName();
    }
    made += testSupport::sweepClasses (classes, { .loadsFromBinary = true });
    // Of the 21 listed rows 7 are abstract, which leaves 14; the four generated classes bring that
    // to 18. Registering another concrete class changes this number as well as the list in the
    // first test.
    EXPECT_EQ (made, 18 + 5); // the cues and the five standard MIDI file classes
}

} // namespace toolAnimationLibraryTest
