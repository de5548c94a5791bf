// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../Transaction/TransactionTestSupport.h"

#include "Libraries/Framework/Object/ObjectState.h"

namespace dynamicVariableTest
{
using namespace transactionTestSupport;
using qel::State;

/** Counts the changes of what it observes and whether it was deleted. */
struct Watch : qel::View
{
    // Both arguments are ignored, so one Watch can tell nothing about which object changed. The
    // tests therefore attach a separate Watch to each object they follow.
    void objectChanged (qel::Object*, qel::Object*) override { ++changes; }
    void objectDeleted (qel::Object*) override { deleted = true; }
    int changes = 0;
    bool deleted = false;
};

// Holds a vector whose declarations the tests edit directly. An edit has no effect on the
// variables until updateDynamicVariables compares the declarations with what the vector holds.
class DynamicVariables : public TransactionSuite<TransactionTestLibrary>
{
protected:
    // Appends to the declarations without looking for an earlier entry of the same name. A test
    // that wants to change a declaration edits or replaces the list instead of calling this again.
    void declare (const juce::String& name, std::shared_ptr<qel::Object> source, std::shared_ptr<qel::Object> defaultValue = nullptr,
                  std::vector<qel::DynamicVariableDeclarator::Parameter> parameters = {})
    {
        variables.declarations.push_back ({ name, std::move (source), std::move (defaultValue), std::move (parameters) });
    }

    // Dereferences the entry unchecked, so the tests assert the vector's size first. The reference
    // is good only as long as updates keep that variable; a change of value class or name deletes
    // it.
    qel::DynamicVariable& variable (int index) { return *variables.get (index); }
    // The cast is unchecked: the caller must already know that the object is a Real and not null.
    static double realOf (qel::Object* object) { return static_cast<qel::Real*> (object)->getValue(); }

    DeclaredVariables variables;
};

TEST_F (DynamicVariables, DeclaringTheSameClassAndNameAgainKeepsTheVariableAndItsValue)
{
    declare ("gain", std::make_shared<qel::Real> (1.0));
    qel::updateDynamicVariables (variables);
    ASSERT_EQ (variables.size(), 1);
    // The address is kept to show later that the second update kept this very object and did not
    // build an equal one.
    auto* gain = &variable (0);
    EXPECT_EQ (gain->getClassName(), "DynamicVariable(Real)");
    EXPECT_EQ (gain->getFriendlyName(), "gain");
    EXPECT_EQ (realOf (gain->getValue()), 1.0);
    EXPECT_EQ (variables.indexOfFriendlyName ("gain"), 0);
    EXPECT_EQ (variables.indexOfFriendlyName ("other"), -1);

    // 5.0 differs from the declared 1.0 and from the coming default 2.0, so a value reset to
    // either would be noticed.
    static_cast<qel::Real*> (gain->getValue())->setValue (5.0, true);
    // The default value is not part of a variable's identity: the update refreshes it in the
    // existing variable while the current value stays 5.0.
    variables.declarations[0].defaultValue = std::make_shared<qel::Real> (2.0);
    qel::updateDynamicVariables (variables);
    ASSERT_EQ (variables.size(), 1);
    EXPECT_EQ (&variable (0), gain);
    EXPECT_EQ (realOf (gain->getValue()), 5.0);
    ASSERT_NE (gain->defaultValue.get(), nullptr);
    EXPECT_EQ (realOf (gain->defaultValue.get()), 2.0);
    // The default is also published as an attribute of the value's signature. The fallback 0.0
    // differs from 2.0, so a missing attribute fails here.
    EXPECT_EQ (gain->getValueSignature().getReal ("default", 0.0), 2.0);
}

TEST_F (DynamicVariables, AnotherValueClassOrNameMakesANewVariableAndDropsTheOld)
{
    declare ("gain", std::make_shared<qel::Real> (1.0));
    qel::updateDynamicVariables (variables);
    static_cast<qel::Real*> (variable (0).getValue())->setValue (5.0, true);

    // One redeclaration: the new name, the object that supplies the value, and the class the
    // resulting variable should have.
    struct Change
    {
        const char* name;
        std::shared_ptr<qel::Object> source;
        const char* className;
    };
    // The rows build on each other. The first changes Real to Integer under the same name; the
    // second keeps Integer and changes the name from gain to level, so each shows one cause of
    // replacement alone.
    const Change changes[] = {
        { "gain", std::make_shared<qel::Integer> (3), "DynamicVariable(Integer)" },
        { "level", std::make_shared<qel::Integer> (4), "DynamicVariable(Integer)" },
    };
    for (auto& change : changes)
    {
        // A fresh Watch for each round, attached before the update because the update is what
        // deletes the watched variable.
        Watch old;
        old.attachTo (&variable (0), false);
        // The whole list is replaced. Appending would leave the old declaration in place, and with
        // it a reason to keep the old variable.
        variables.declarations = { { change.name, change.source, nullptr, {} } };
        qel::updateDynamicVariables (variables);
        EXPECT_TRUE (old.deleted) << change.name;
        ASSERT_EQ (variables.size(), 1);
        EXPECT_EQ (variable (0).getClassName(), change.className);
        EXPECT_EQ (variable (0).getFriendlyName(), change.name);
        // The new variable starts from its declared source, 3 and then 4; the 5.0 set earlier is
        // not carried over.
        EXPECT_EQ (static_cast<qel::Integer*> (variable (0).getValue())->getValue(), static_cast<qel::Integer&> (*change.source).getValue());
    }

    // With nothing declared, the update empties the vector.
    variables.declarations.clear();
    qel::updateDynamicVariables (variables);
    EXPECT_EQ (variables.size(), 0);
}

TEST_F (DynamicVariables, AValueAndItsTargetFollowEachOtherWithoutBouncing)
{
    declare ("gain", std::make_shared<qel::Real> (1.0));
    qel::updateDynamicVariables (variables);
    auto& gain = variable (0);
    auto& value = *static_cast<qel::Real*> (gain.getValue());
    qel::Real target (0.0);
    // Both ends are watched because a change sent back to where it came from would show up as a
    // second notification there.
    Watch onTarget, onValue;
    onTarget.attachTo (&target, false);
    onValue.attachTo (&value, false);

    // Linking with true pushes the variable's value into the target at once: 0.0 becomes 1.0, with
    // a single notification.
    gain.setTarget (&target, true);
    EXPECT_EQ (target.getValue(), 1.0);
    EXPECT_EQ (onTarget.changes, 1);

    // Only the target's count is reset. The count of 1 expected on the value below therefore also
    // shows that linking did not notify the value.
    onTarget.changes = 0;
    value.setValue (7.0, true);
    EXPECT_EQ (target.getValue(), 7.0);
    EXPECT_EQ (onTarget.changes, 1);
    EXPECT_EQ (onValue.changes, 1);

    // Both counts start again for the opposite direction, in which the target is set and the value
    // has to follow.
    onTarget.changes = onValue.changes = 0;
    target.setValue (9.0, true);
    EXPECT_EQ (value.getValue(), 9.0);
    EXPECT_EQ (onTarget.changes, 1);
    EXPECT_EQ (onValue.changes, 1);

    // Unlinked, neither follows the other.
    gain.setTarget (nullptr, false);
    // The numbers 2.0 and 3.0 differ from the shared 9.0 and from each other, so following in
    // either direction would be visible.
    target.setValue (2.0, true);
    EXPECT_EQ (value.getValue(), 9.0);
    value.setValue (3.0, true);
    EXPECT_EQ (target.getValue(), 2.0);
}

TEST_F (DynamicVariables, AValueEqualToItsClassDefaultIsSavedInFull)
{
    // 0.0 is the case at risk: a save that leaves out values equal to the class default would drop
    // it, and the entry would lose its value.
    declare ("gain", std::make_shared<qel::Real> (0.0));
    qel::updateDynamicVariables (variables);
    auto state = qel::saveObjectToState (variables, true);
    ASSERT_EQ (state->getNumVariables(), 1);
    // An entry of the vector's state wraps the variable in an owned pointer, so the variable's own
    // fields are one level further down.
    auto element = state->getVariable (0)->getOwnedPointer();
    ASSERT_NE (element, nullptr);
    auto value = element->findVariable ("value");
    ASSERT_NE (value, nullptr) << qel::toText (*state);
    EXPECT_EQ (value->getReal(), 0.0);
    EXPECT_EQ (element->findVariable ("defaultValue"), nullptr); // read-only, and none
}

TEST_F (DynamicVariables, AVoidStateKeepsTheDeclaredVariables)
{
    declare ("gain", std::make_shared<qel::Real> (1.0));
    qel::updateDynamicVariables (variables);
    auto* gain = &variable (0);
    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    // A State with no content counts as a successful load that changes nothing, not as an empty
    // list that would remove the variables.
    EXPECT_TRUE (qel::loadObjectFromState (variables, context, std::make_shared<State>(), 0));
    ASSERT_EQ (variables.size(), 1);
    EXPECT_EQ (&variable (0), gain);
    EXPECT_TRUE (errors.isEmpty()) << errors;
}

TEST_F (DynamicVariables, ALegacyElementLoadsAsTheTemplateInstanceOfItsValueClass)
{
    // The state is built from the inside out: a Real of 0.25, a holder owning it, an element with
    // a name and that holder, an entry owning the element, and the list.
    auto pointee = std::make_shared<State> (0.25);
    pointee->setClass (qel::findClassByName ("Real"));
    pointee->setUid (0x77);
    auto holder = std::make_shared<State>();
    holder->setOwnedPointer (pointee);
    // The element gets no class. The loader has to work out DynamicVariable(Real) from the class
    // of the object its value points to.
    auto element = std::make_shared<State>();
    element->addVariable ("friendlyName", std::make_shared<State> ("old"));
    element->addVariable ("value", holder);
    auto entry = std::make_shared<State>();
    entry->setOwnedPointer (element);
    auto list = std::make_shared<State>();
    list->addUnnamedVariable (entry);
    // The nested states are shared pointers, so a loader that converted them in place would alter
    // the caller's data. The text taken here is compared again after loading.
    const auto before = qel::toText (*list);

    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    // Nothing was declared in this test, so the variable found afterwards comes from the state
    // alone.
    EXPECT_TRUE (qel::loadObjectFromState (variables, context, list, 0)) << errors;
    ASSERT_EQ (variables.size(), 1);
    EXPECT_EQ (variable (0).getClassName(), "DynamicVariable(Real)");
    EXPECT_EQ (variable (0).getFriendlyName(), "old");
    EXPECT_EQ (realOf (variable (0).getValue()), 0.25);
    EXPECT_EQ (qel::toText (*list), before); // the State read is left as it was
}

TEST_F (DynamicVariables, ParametersBecomeAttributesOfTheValuesSignature)
{
    declare ("gain", std::make_shared<qel::Real> (1.0), nullptr,
             { { "minimum", std::make_shared<State> (0.5) }, { "unit", std::make_shared<State> ("dB") } });
    qel::updateDynamicVariables (variables);
    auto& gain = variable (0);
    EXPECT_EQ (gain.parameters.size(), 2);
    auto* signature = gain.findVariableSignatureOf (gain.getValue());
    // Compares addresses: looking up the signature by the value object must lead to the same
    // signature that getValueSignature returns.
    ASSERT_EQ (signature, &gain.getValueSignature());
    EXPECT_EQ (signature->getVariableClass(), qel::findClassByName ("Real"));
    EXPECT_EQ (signature->getName(), "value");
    EXPECT_EQ (signature->getReal ("minimum", 0.0), 0.5);
    EXPECT_EQ (signature->getString ("unit", {}), "dB");
    // No default value was declared, so the attribute is absent altogether and not present with
    // some neutral value.
    EXPECT_FALSE (signature->has ("default"));

    // Declared again without them: the entries stay.
    variables.declarations[0].parameters.clear();
    // Class and name are unchanged, so the variable survives this update and the reference gain
    // may still be used.
    qel::updateDynamicVariables (variables);
    EXPECT_EQ (gain.parameters.size(), 2);
}

TEST_F (DynamicVariables, TheGeneratorMakesAConcreteClassPerValueClass)
{
    auto* base = qel::findClassByName ("DynamicVariable");
    ASSERT_NE (base, nullptr);
    // The plain class has no value class to build on, so it cannot be instantiated and gives null.
    EXPECT_EQ (base->createObject (nullptr), nullptr);
    auto* generated = qel::findClassByName ("DynamicVariable(Integer)");
    ASSERT_NE (generated, nullptr);
    EXPECT_EQ (generated->getBaseClass(), base);
    EXPECT_FALSE (generated->isAbstract());
    auto* object = generated->createObject (nullptr);
    ASSERT_NE (object, nullptr);
    // Takes a reference for the length of the checks; the release at the end of the test gives it
    // back.
    object->addReference();
    // The count is asserted first because the loop and the checks below address the variables by
    // index.
    ASSERT_EQ (object->getNumVariables(), 4);
    juce::StringArray names;
    for (int i = 0; i < 4; ++i)
        names.add (object->getVariableSignature (i)->getName());
    EXPECT_EQ (names, juce::StringArray ({ "friendlyName", "defaultValue", "parameters", "value" }));
    EXPECT_TRUE (object->getVariableSignature (1)->isReadOnly());
    EXPECT_EQ (object->getVariable (3)->getClass(), qel::findClassByName ("Integer"));
    // Index 3 is the value, as the list of names shows, and it gives the same object as getValue,
    // not a copy.
    EXPECT_EQ (object->getVariable (3), static_cast<qel::DynamicVariable*> (object)->getValue());
    // This reads an attribute of the class itself, not the friendlyName variable of an instance.
    EXPECT_EQ (base->getString ("friendlyName", {}), "Custom Parameter");
    object->releaseReference();
}

} // namespace dynamicVariableTest
