// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "TransactionTestSupport.h"

#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/State/BinaryState.h"

namespace transactionClassesTest
{
using namespace transactionTestSupport;

/** The classes the transaction, accessor, preset and dynamic-variable declarations register. */
const char* const registeredNames[] = {
    "Accessor",
    "SelectionAccessor",
    "Transaction",
    "DummyTransaction",
    "CompositeTransaction",
    "MirroredTransaction",
    "CreateObjectMirroredTransaction",
    "UpdateObjectMirroredTransaction",
    "DestroyObjectMirroredTransaction",
    "History",
    "DynamicVariable",
    "DynamicVariableVector",
    "Preset",
    "DefaultPreset",
    "ObjectPresets",
    "PresetSelector",
    "MirrorablePresetSelector",
};

// Each case is looked up by name and compared field by field. The case name is streamed into most
// checks, so a failure shows which class differs.
TEST (TransactionClasses, AreRegisteredWithTheirSchema)
{
    // Has to come first, since every lookup below relies on the libraries it adds to the top-level
    // library.
    ensureTransactionClasses();
    struct Case
    {
        const char* name;
        const char* base;
        bool isAbstract;
        // Expected names in signature order, inherited ones first: CompositeTransaction lists name
        // and performTime from its base, then its own transactions.
        juce::StringArray variables;
    };
    const Case cases[] = {
        { "Accessor", "Object", false, {} },
        { "SelectionAccessor", "Accessor", false, {} },
        { "Transaction", "NameableObject", true, { "name", "performTime" } },
        { "DummyTransaction", "Transaction", false, { "name", "performTime" } },
        { "CompositeTransaction", "Transaction", false, { "name", "performTime", "transactions" } },
        { "MirroredTransaction", "Transaction", true, { "name", "performTime" } },
        { "CreateObjectMirroredTransaction", "MirroredTransaction", false, { "name", "performTime" } },
        { "UpdateObjectMirroredTransaction", "MirroredTransaction", false, { "name", "performTime" } },
        { "DestroyObjectMirroredTransaction", "MirroredTransaction", false, { "name", "performTime" } },
        { "History", "Object", false, { "messageProcessor", "transactions", "position" } },
        { "DynamicVariable", "Object", true, { "friendlyName", "defaultValue", "parameters" } },
        { "DynamicVariableVector", "OwnedVector(DynamicVariable)", true, {} },
        { "Preset", "Object", true, { "name" } },
        { "DefaultPreset", "Preset", false, { "name" } },
        { "ObjectPresets", "Object", true, { "presets" } },
        { "PresetSelector", "Object", true, { "modified" } },
        { "MirrorablePresetSelector", "PresetSelector", true, { "modified", "currentPreset" } },
    };
    for (auto& c : cases)
    {
        auto* cls = qel::findClassByName (c.name);
        // A fatal check, because the next lines dereference the class.
        ASSERT_NE (cls, nullptr) << c.name;
        // The base, the abstract flag and the signatures are read after initialize(), so the order
        // of these calls matters.
        cls->initialize();
        EXPECT_EQ (cls->getBaseClass(), qel::findClassByName (c.base)) << c.name;
        EXPECT_EQ (cls->isAbstract(), c.isAbstract) << c.name;
        juce::StringArray variables;
        for (int i = 0; i < cls->getNumVariableSignatures(); ++i)
        {
            // The names are gathered into one array so that a missing, extra or reordered variable
            // fails the single comparison below.
            variables.add (cls->getVariableSignature (i)->getName());
            EXPECT_NE (cls->getVariableSignature (i)->getVariableClass(), nullptr) << c.name << "::" << cls->getVariableSignature (i)->getName();
        }
        EXPECT_EQ (variables, c.variables) << c.name;
    }
    // The indexes follow the table above: 0 is modified in PresetSelector, and 1 is currentPreset
    // in MirrorablePresetSelector, after the inherited modified. Reordering the variables breaks
    // these two checks.
    EXPECT_TRUE (qel::findClassByName ("PresetSelector")->getVariableSignature (0)->isReadOnly());
    EXPECT_FALSE (qel::findClassByName ("MirrorablePresetSelector")->getVariableSignature (1)->isReadOnly());
}

// Saves each class's default object to a State, sends that State through text and through binary,
// builds an object from each result and compares it with the default object.
TEST (TransactionClasses, EveryConcreteClassSurvivesTextAndBinaryRoundTrips)
{
    ensureTransactionClasses();
    std::vector<qel::Class*> classes;
    // Abstract classes are left out, as the loop below needs a default object of each class. A
    // name that is not found is also skipped here, without a message.
    for (auto* name : registeredNames)
        if (auto* cls = qel::findClassByName (name); cls != nullptr && ! cls->isAbstract())
            classes.push_back (cls);
    // DynamicVariable itself is abstract, so its Real form stands for it.
    classes.push_back (qel::findClassByName ("DynamicVariable(Real)"));
    // Nine of the seventeen names are concrete, and DynamicVariable(Real) makes ten. The count
    // exposes a name skipped above; a new concrete class in the list must raise it.
    ASSERT_EQ (classes.size(), 10u);

    for (auto* cls : classes)
    {
        ASSERT_NE (cls, nullptr);
        auto* prototype = cls->getDefaultObject();
        ASSERT_NE (prototype, nullptr) << cls->getName();
        auto state = qel::saveObjectToState (*prototype, false);

        // Declared inside the loop, so each class starts with no errors and the check at the end
        // concerns that class alone.
        juce::String errors;
        qel::ToStringExecutionContext context (&errors);
        auto fromText = qel::State::parse (context, qel::toText (*state), "sweep");
        ASSERT_NE (fromText, nullptr) << cls->getName() << errors;
        juce::MemoryOutputStream binary;
        ASSERT_TRUE (qel::writeBinary (*state, binary));
        // The stream reads the bytes in place, without its own copy, so binary must outlive input.
        juce::MemoryInputStream input (binary.getData(), binary.getDataSize(), false);
        qel::State fromBinary;
        juce::String error;
        ASSERT_TRUE (qel::readBinary (fromBinary, input, error)) << cls->getName() << error;

        // Both copies go through the same checks; the binary State is first copied into a shared
        // pointer, which createObjectFromState is given.
        for (auto& copy : { fromText, std::make_shared<qel::State> (fromBinary) })
        {
            auto* object = qel::createObjectFromState (context, copy, 1, nullptr);
            ASSERT_NE (object, nullptr) << cls->getName() << errors;
            // Holds the object during the checks. They are non-fatal, so the matching release
            // below is reached even when one fails.
            object->addReference();
            EXPECT_EQ (object->getClass(), cls);
            EXPECT_TRUE (object->equals (*prototype)) << cls->getName();
            object->releaseReference();
        }
        EXPECT_TRUE (errors.isEmpty()) << cls->getName() << errors;
    }
    EXPECT_EQ (static_cast<qel::Preset*> (qel::findClassByName ("DefaultPreset")->getDefaultObject())->name.getValue(), "Default");
}

} // namespace transactionClassesTest
