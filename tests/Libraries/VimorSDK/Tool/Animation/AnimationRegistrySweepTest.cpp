// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "AnimationTestSupport.h"

#include "Libraries/Framework/Object/VariableSignature.h"
#include "Libraries/Framework/State/BinaryState.h"

namespace animationRegistrySweepTest
{
/** Skips nothing: owned objects are compared by content. */
struct DeepComparison : qel::ObjectPredicate
{
    bool evaluate (const qel::Object*) override { return false; }
};

class AnimationRegistrySweep : public testing::Test
{
protected:
    static void SetUpTestSuite() { animationTestSupport::ensureAnimationClasses(); }
    static void TearDownTestSuite() { animationTestSupport::removeAnimationClasses(); }

    // Collects the concrete classes of the animation library at the time of the call, so both
    // sweeps pick up a newly registered class without a list to maintain.
    static std::vector<qel::Class*> sweptClasses()
    {
        std::vector<qel::Class*> classes;
        qel::getTopLevelLibrary().findLibraryByPath ("Tool/Animation")->collectClasses (qel::classOf<qel::Object>(), true, classes);
        return classes;
    }
};

TEST_F (AnimationRegistrySweep, EveryConcreteClassInstantiatesUnderItsOwnName)
{
    const auto classes = sweptClasses();
    // The library registers the 55 names listed in the last test. Eight of them are abstract and
    // checked further down, which leaves 47. Adding a class means updating this number or that
    // list, and usually both.
    ASSERT_EQ (classes.size(), 47u);
    for (auto* cls : classes)
    {
        // Looking the name up must lead back to the same class, so a clash with another registered
        // class of that name shows here.
        EXPECT_EQ (qel::findClassByName (cls->getName()), cls) << cls->getName();
        vimortest::Held object (cls->createObject (nullptr));
        ASSERT_NE (object.object, nullptr) << cls->getName();
        // Catches a class whose creation yields an object of its base or of some other class.
        EXPECT_EQ (object.object->getClass(), cls) << cls->getName();
    }
    juce::StringArray toolClasses;
    // Each entry reads name, colon, base class, for example "Bank:Tool". The trailing space in the
    // expected prefix makes the second base exactly "Element" and not merely a name beginning with
    // it.
    for (auto* cls : qel::getTopLevelLibrary().findChildLibrary ("Tool")->getClasses())
        toolClasses.add (cls->getName() + ":" + cls->getInitializedBaseClass()->getName());
    // The whole tool catalogue is checked with the links; its first rows are the bank and noise bases.
    EXPECT_TRUE (toolClasses.joinIntoString (" ").startsWith ("Bank:Tool NoiseFunction:Element ")) << toolClasses.joinIntoString (" ");
    // The sweep leaves abstract classes out, so they are looked up by name. "Bank" and
    // "NoiseFunction" belong to the parent Tool library and are not among the 55.
    for (const char* abstract : { "Bank", "NoiseFunction", "AnimationTransport", "Animation", "Cue", "TimelineAction", "TimelinePosition", "CueTransportLookAhead", "CompositeCue", "ParameterTrack" })
    {
        auto* cls = qel::findClassByName (abstract);
        ASSERT_NE (cls, nullptr) << abstract;
        EXPECT_TRUE (cls->isAbstract()) << abstract;
    }
    EXPECT_EQ (qel::findClassByName ("Animation")->getVersion(), 1);
}

TEST_F (AnimationRegistrySweep, DeclaredDefaultsParseAndSurviveTextAndBinaryRoundTrips)
{
    for (auto* cls : sweptClasses())
    {
        for (int i = 0; i < cls->getNumVariableSignatures(); ++i)
        {
            auto* signature = cls->getVariableSignature (i);
            // EXPECT lets the loop go on, so a single run names every variable with an unresolved
            // class.
            EXPECT_NE (signature->variableClass, nullptr) << cls->getName() << "::" << signature->name;
            if (signature->has ("default"))
            {
                EXPECT_NE (signature->getState ("default"), nullptr) << cls->getName() << "::" << signature->name;
            }
        }

        // The default object serves twice: its state is what gets written, and both copies are
        // compared with it at the end.
        auto* prototype = cls->getDefaultObject();
        ASSERT_NE (prototype, nullptr) << cls->getName();
        auto state = qel::saveObjectToState (*prototype, false);

        // Declared anew for each class, so a message is never blamed on a later one. The context
        // keeps writing to this string through its address.
        juce::String errors;
        qel::ToStringExecutionContext context (&errors);
        auto fromText = qel::State::parse (context, qel::toText (*state), "sweep");
        ASSERT_NE (fromText, nullptr) << cls->getName() << errors;

        juce::MemoryOutputStream binary;
        ASSERT_TRUE (qel::writeBinary (*state, binary)) << cls->getName();
        // With false the stream reads straight from the buffer of binary instead of copying it, so
        // binary must outlive input and must not be written to meanwhile.
        juce::MemoryInputStream input (binary.getData(), binary.getDataSize(), false);
        qel::State fromBinary;
        juce::String error;
        ASSERT_TRUE (qel::readBinary (fromBinary, input, error)) << cls->getName() << error;

        // The binary state is wrapped in a shared pointer to give it the same type as the parsed
        // one, so both take the same path through creation and comparison.
        for (auto& copy : { fromText, std::make_shared<qel::State> (fromBinary) })
        {
            vimortest::Held object (qel::createObjectFromState (context, copy, 1, nullptr));
            ASSERT_NE (object.object, nullptr) << cls->getName() << errors;
            DeepComparison deep;
            EXPECT_TRUE (object.object->equalsFiltered (*prototype, deep)) << cls->getName() << "\n"
                                                                           << qel::toText (*state);
        }
        // Checked last so that it covers the parsing as well as the creation of both copies.
        EXPECT_TRUE (errors.isEmpty()) << cls->getName() << errors;
    }
}

TEST_F (AnimationRegistrySweep, EveryNameResolvesWhileTheLibraryIsLoadedAndNoneAfterItIsRemoved)
{
    auto* library = qel::getTopLevelLibrary().findLibraryByPath ("Tool/Animation");
    ASSERT_NE (library, nullptr);
    EXPECT_EQ (library->getName(), "Animation");
    // Names are copied out as strings because they are still needed after the library and its
    // classes have been removed.
    juce::StringArray names;
    for (auto* cls : library->getClasses())
        names.add (cls->getName());
    const juce::StringArray inOrder { "AnimationLaunchMode", "ResetEvent", "AnimationState", "AnimationTransport", "AnimationPlayParameters", "Animation",
                                      "AnimationBank", "CueTransportLookAhead", "SimpleCueTransportLookAhead", "DecoratorCueTransportLookAhead",
                                      "ShiftAndClampCueTransportLookAhead", "MasterCueTransportLookAhead", "CueTransport", "CueTransportSeekMessage", "CueTransportDynamicVariable",
                                      "SpeedFactor", "CuePlayParameters", "Cue", "CompositeCue", "CuePlayMode", "FootagePosition", "OpacityEaseParameters",
                                      "FootageIntensity", "FootageActivation", "Footage", "ElementAutomationTarget", "FootageCueTransportLookAhead",
                                      "FootageCue", "StandalonePlayer", "StandalonePlayableCueTransport", "TimelinePosition", "MarkerTimelinePosition",
                                      "TimeTimelinePosition", "TimelineAction", "GotoTimelineAction", "LoopTerminationBehavior", "LoopTimelineAction",
                                      "EndAction", "EndTimelineAction", "TransportAction", "CueTimelineAction", "TriggerTimelineAction", "ActivationAction", "ContentAction", "ContentTimelineAction", "TimeMarker",
                                      "TimeMarkerVector", "PositionTrackCueTransportLookAhead", "ParameterTrack", "ElementTrackBlock", "ElementTrackCueTransportLookAhead", "ElementTrack", "TimelineClockBinding",
                                      "TimelineCue", "MainAnimationOwnedPointer" };
    // Order counts as well as content: adding, renaming or moving a registration fails here until
    // the list follows.
    EXPECT_EQ (names, inOrder);
    EXPECT_EQ (qel::findClassByName ("ElementTrackBlock")->getVersion(), 1);
    for (auto& name : names)
        EXPECT_NE (qel::findClassByName (name), nullptr) << name;

    // This class is missing from the library's own list, yet it is found by its full name,
    // parameters included. It is a concrete class built on the abstract ParameterTrack.
    const char* const generated = "ParameterTrack({input=Seconds,output=Percentage})";
    auto* trackClass = qel::findClassByName (generated);
    ASSERT_NE (trackClass, nullptr);
    EXPECT_EQ (trackClass->getBaseClass(), qel::findClassByName ("ParameterTrack"));
    EXPECT_FALSE (trackClass->isAbstract());

    // These pointers are only compared after the removal, never followed, since the classes they
    // point to may be gone by then.
    std::vector<qel::Class*> loaded;
    for (auto& name : names)
        loaded.push_back (qel::findClassByName (name));
    animationTestSupport::removeAnimationClasses();
    // Another suite's stand-in of the same name (the document tests' "TimelineCue") shows again
    // once the library is gone; none of the library's own classes may.
    for (int i = 0; i < names.size(); ++i)
    {
        auto* now = qel::findClassByName (names[i]);
        // Passes if the name is unknown, or if it now leads to a different class in a library not
        // called "Animation".
        EXPECT_TRUE (now == nullptr || (now != loaded[(size_t) i] && now->getLibrary() != nullptr && now->getLibrary()->getName() != "Animation")) << names[i];
    }
    EXPECT_EQ (qel::findClassByName (generated), nullptr);
    // Registers the classes again so that later tests and the suite's teardown find them in place,
    // and shows that loading works a second time.
    animationTestSupport::ensureAnimationClasses();
    for (auto& name : names)
        EXPECT_NE (qel::findClassByName (name), nullptr) << name;
}

} // namespace animationRegistrySweepTest
