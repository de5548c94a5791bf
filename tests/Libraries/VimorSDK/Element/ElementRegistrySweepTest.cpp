// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "ElementTestSupport.h"

#include "Libraries/Framework/Object/VariableSignature.h"
#include "Libraries/Framework/State/BinaryState.h"
#include "Libraries/VimorSDK/Element/ElementReferencer.h"

#include <algorithm>

namespace elementRegistrySweepTest
{
using namespace elementTestSupport;

// Sweeps the classes registered by the "Element" and "Engine" libraries through the reflection
// system, so a new class is covered without a test of its own. Each class is created by its
// factory, and its default object is written to a state, sent through text and binary, and rebuilt
// for comparison. Other tests pin the element library's declarations and check that the library
// can be removed and added back. They all work on the one top-level library, so the suite setup
// must have registered the classes first, and the removal test has to put them back.
class ElementRegistrySweep : public ElementSuite
{
protected:
    // Hides the base suite's setup because ElementPresetLibraryFile needs its file base class
    // resolved: the declaration-order test calls getName() on every initialized base class.
    static void SetUpTestSuite() { ensureElementAndFileClasses(); }
};

// The library must already be registered, as the lookup result is used directly. Passing true
// leaves abstract classes out, since they can't be instantiated.
std::vector<qel::Class*> concreteClassesOf (const char* libraryName)
{
    std::vector<qel::Class*> classes;
    qel::getTopLevelLibrary().findChildLibrary (libraryName)->collectClasses (qel::classOf<qel::Object>(), true, classes);
    return classes;
}

// Gathered afresh on each call, because the class pointers belong to whichever libraries are
// registered at that moment.
std::vector<qel::Class*> sweptClasses()
{
    auto classes = concreteClassesOf ("Element");
    for (auto* cls : concreteClassesOf ("Engine"))
        classes.push_back (cls);
    return classes;
}

TEST_F (ElementRegistrySweep, EveryConcreteClassInstantiatesUnderItsOwnName)
{
    const auto classes = sweptClasses();
    // With the engine's child libraries "Device" and "RenderingEngine"; the arrival statistics
    // belong to the tool library and DeviceIdentifier is abstract.
    ASSERT_EQ (classes.size(), 81u);
    for (auto* cls : classes)
    {
        // Looking the name up must lead back to the same pointer. If two libraries declared one
        // name, the lookup could return only one of the classes and the other would fail here.
        EXPECT_EQ (qel::findClassByName (cls->getName()), cls) << cls->getName();
        vimortest::Held object (cls->createObject (nullptr));
        // Asserted rather than expected, because the next check dereferences the object.
        ASSERT_NE (object.object, nullptr) << cls->getName();
        EXPECT_EQ (object.object->getClass(), cls) << cls->getName();
    }
}

TEST_F (ElementRegistrySweep, DeclaredDefaultsParseAndSurviveTextAndBinaryRoundTrips)
{
    for (auto* cls : sweptClasses())
    {
        for (int i = 0; i < cls->getNumVariableSignatures(); ++i)
        {
            auto* signature = cls->getVariableSignature (i);
            EXPECT_NE (signature->variableClass, nullptr) << cls->getName() << "::" << signature->name;
            // A default is optional, but one that is declared must yield a state.
            if (signature->has ("default"))
            {
                EXPECT_NE (signature->getState ("default"), nullptr) << cls->getName() << "::" << signature->name;
            }
        }

        auto* prototype = cls->getDefaultObject();
        ASSERT_NE (prototype, nullptr) << cls->getName();
        // False keeps values that equal their defaults in the state. A default object saved
        // without them would leave the round trips little to compare.
        auto state = qel::saveObjectToState (*prototype, false);

        // Declared inside the loop, so messages are collected per class and the final check blames
        // the right one.
        juce::String errors;
        qel::ToStringExecutionContext context (&errors);
        auto fromText = qel::State::parse (context, qel::toText (*state), "sweep");
        ASSERT_NE (fromText, nullptr) << cls->getName() << errors;

        juce::MemoryOutputStream binary;
        ASSERT_TRUE (qel::writeBinary (*state, binary)) << cls->getName();
        // False makes the stream read straight from the output stream's buffer without copying it,
        // so binary must outlive input and stay unchanged.
        juce::MemoryInputStream input (binary.getData(), binary.getDataSize(), false);
        qel::State fromBinary;
        juce::String error;
        ASSERT_TRUE (qel::readBinary (fromBinary, input, error)) << cls->getName() << error;

        // The text route already gives a shared state while the binary route fills a local one,
        // which is wrapped so that both fit one list and pass the same checks.
        for (auto& copy : { fromText, std::make_shared<qel::State> (fromBinary) })
        {
            vimortest::Held object (qel::createObjectFromState (context, copy, 1, nullptr));
            ASSERT_NE (object.object, nullptr) << cls->getName() << errors;
            EXPECT_TRUE (object.object->equals (*prototype)) << cls->getName() << "\n"
                                                             << qel::toText (*state);
        }
        EXPECT_TRUE (errors.isEmpty()) << cls->getName() << errors;
    }
}

TEST_F (ElementRegistrySweep, ElementsSurviveObjectTextWithTheirTools)
{
    Holder<RecordingElement> element (RecordingElement::make ("saved"));
    element->solo.setValue (true, false);
    element->editable.setValue (qel::ActivationState::inactive);
    element->colorLabel.setRGB (1.0, 0.5, 0.0);
    element->preset.presetName.setValue ("Warm", false);
    auto* tool = static_cast<vimor::DescriptionTool*> (qel::classOf<vimor::DescriptionTool>()->createObject (nullptr));
    tool->author.setValue ("Ada", false);
    // The line break checks that the text form can carry a multi-line string.
    tool->description.setValue ("two\nlines", false);
    element->tools.append (tool, false);
    element->children.append (RecordingElement::make ("child"), false);

    juce::String errors;
    // Both forms must rebuild an equal object: with false every value is written, with true the
    // omitted ones have to come back from the defaults.
    for (bool skipDefaults : { false, true })
    {
        auto copy = vimortest::roundTripThroughText (*element, errors, skipDefaults);
        ASSERT_NE (copy.object, nullptr) << errors;
        EXPECT_TRUE (copy.object->equals (*element)) << qel::toText (*qel::saveObjectToState (*element, skipDefaults));
    }
    EXPECT_TRUE (errors.isEmpty()) << errors;
}

TEST_F (ElementRegistrySweep, TheElementLibraryDeclaresItsClassesInOrder)
{
    juce::StringArray rows;
    // Each row reads name, colon, base class, then " abstract" where it applies, as in
    // "DescriptionTool:Tool" or "Tool:Element abstract". Order counts: a base from this library
    // stands before the classes derived from it.
    for (auto* cls : qel::getTopLevelLibrary().findChildLibrary ("Element")->getClasses())
        rows.add (cls->getName() + ":" + cls->getInitializedBaseClass()->getName() + (cls->isAbstract() ? " abstract" : ""));
    EXPECT_EQ (rows, juce::StringArray ({ "ElementPreset:Preset", "ElementDefaultPreset:Preset", "ElementPresets:ObjectPresets", "ElementPresetSelector:PresetSelector",
                                          "ElementPresetLibraryFile:CompositeFile", "ElementPresetsMap:Map({key = ClassObject, value = ElementPresets})", "ElementPresetLibrary:Object", "ElementPresetLibraries:Object",
                                          "ElementBaker:Object abstract",
                                          "Element:Object abstract", "AnnotatedElement:Element abstract", "ElementSelection:Selection(Element)", "Tool:Element abstract",
                                          "ExposableTool:Tool abstract", "ControlTool:Tool abstract", "DescriptionTool:Tool",
                                          "ElementReferenceLocation:Enumeration", "ElementReferencerDynamicVariableVector:DynamicVariableVector", "ElementAddress:Object",
                                          "ElementReferencer:Object" }));
    juce::StringArray generators;
    for (auto* generator : qel::getTopLevelLibrary().findChildLibrary ("Element")->getClassGenerators())
        generators.add (generator->name);
    EXPECT_EQ (generators, juce::StringArray ({ "ElementAddress", "Referencer" }));
    // The last argument is the fallback, chosen to differ from the expected value in these
    // attribute checks, so a missing attribute fails: here the fallback is true and false is
    // expected. A null signature asks about the class itself, not one of its variables.
    EXPECT_FALSE (qel::classOf<vimor::ElementAddress>()->getVariableBooleanAttribute (nullptr, "animatable", true));
    EXPECT_EQ (qel::classOf<vimor::ElementReferencer>()->getVariableStringAttribute (nullptr, "friendlyName", {}), "Reference");
    auto* location = qel::classOf<vimor::ElementReferenceLocation>();
    vimortest::Held value (location->createObject (nullptr));
    EXPECT_EQ (value.object->toString(), "internalIndirect");

    auto* element = qel::classOf<vimor::Element>();
    EXPECT_EQ (element->getVariableIntegerAttribute (nullptr, "heightWhenUsedInParameterRow", 0), 22);
    EXPECT_TRUE (element->getVariableBooleanAttribute (nullptr, "dynamicLabelColourTableRow", false));
    EXPECT_EQ (qel::classOf<vimor::DescriptionTool>()->getVariableStringAttribute (nullptr, "mainValue", {}), "author");
    EXPECT_TRUE (element->getVariableBooleanAttribute (element->findVariableSignature ("loading"), "advanced", false));
    auto* tools = qel::classOf<vimor::AnnotatedElement>()->findVariableSignature ("tools");
    EXPECT_TRUE (tools->getBoolean ("excludeFromPresets", false));
    EXPECT_TRUE (element->findVariableSignature ("status")->isReadOnly());
}

TEST_F (ElementRegistrySweep, RemovingTheLibraryClearsItsClassesAndAddingItBackRestoresThem)
{
    // Every other library with classes deriving from the element library's goes first: their
    // base classes would be gone. Their suites add them again when they find them missing.
    auto& top = qel::getTopLevelLibrary();
    auto* elementLibrary = top.findChildLibrary ("Element");
    std::vector<qel::Class*> elementClasses, dependent;
    // Abstract classes are included this time, because Element, AnnotatedElement and Tool are the
    // very bases that other libraries derive from.
    elementLibrary->collectClasses (qel::classOf<qel::Object>(), false, elementClasses);
    // Names are collected first and removed afterwards, so the list of child libraries doesn't
    // change while it is being walked.
    juce::StringArray dependents;
    for (auto* child : top.getChildLibraries())
    {
        if (child == elementLibrary)
            continue;
        dependent.clear();
        child->collectClasses (qel::classOf<qel::Object>(), false, dependent);
        // One derived class is enough to mark a library, and the break keeps its name from being
        // added twice. The cls != base test stops a class from counting as its own base.
        for (auto* cls : dependent)
            if (std::any_of (elementClasses.begin(), elementClasses.end(), [cls] (auto* base) { return cls != base && cls->inheritsFrom (base); }))
            {
                dependents.add (child->getName());
                break;
            }
    }
    for (auto& name : dependents)
        top.removeChildLibrary (name);
    top.removeChildLibrary ("Element");
    EXPECT_EQ (qel::classOf<vimor::Element>(), nullptr);
    EXPECT_EQ (qel::classOf<vimor::DescriptionTool>(), nullptr);
    EXPECT_EQ (qel::classOf<vimor::ElementPresetSelector>(), nullptr);
    EXPECT_EQ (qel::findClassByName ("AnnotatedElement"), nullptr);

    // Adds the element library again and also the "ElementTests" library, which was removed as a
    // dependent because RecordingElement derives from AnnotatedElement.
    ensureElementAndFileClasses();
    EXPECT_NE (qel::classOf<vimor::Element>(), nullptr);
    EXPECT_EQ (qel::findClassByName ("Tool"), qel::classOf<vimor::Tool>());
    // Creating a test element shows that the re-added test classes are linked to the new base
    // classes, not merely found by name.
    Holder<RecordingElement> element (RecordingElement::make ("again"));
    EXPECT_TRUE (element->isInstanceOf (qel::classOf<vimor::AnnotatedElement>()));
}

} // namespace elementRegistrySweepTest
