// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../Space/SpaceTestSupport.h"

#include "Libraries/Framework/Exchange/ObjectExporter.h"
#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Exchange/StateObject.h"
#include "Libraries/Framework/Object/Class.h"
#include "Libraries/Framework/Object/View.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/State/State.h"

namespace stateObjectTest
{
using qel::State;
using qel::StateObject;

// Checks an object that wraps a shared State: what counts as equal, when a change is reported, and
// how it is saved and loaded. The State is shared throughout, so copying, saving and loading hand
// on the same instance, and equality goes by that instance. Saving writes an owned pointer to it,
// or a void State when there is none. Loading takes the pointer out again and leaves the object
// alone on a wrong type.
class StateObjectTest : public testing::Test
{
public:
    static void SetUpTestSuite() { spacetest::ensureFrameworkClasses(); }

protected:
    // Counts notifications. It has to be attached to the object and detached before either goes
    // away.
    struct ChangeCount : qel::View
    {
        void objectChanged (qel::Object*, qel::Object*) override { ++count; }
        int count = 0;
    };
};

TEST_F (StateObjectTest, SharesItsStateAndComparesByInstance)
{
    auto state = std::make_shared<State> (std::int64_t (42));
    StateObject a (state), b;
    // The registered name is "State", which differs from the C++ type name.
    EXPECT_EQ (a.getClassName(), "State");
    EXPECT_FALSE (a.equals (b));

    a.copyTo (b);
    EXPECT_EQ (b.getState(), state);
    EXPECT_TRUE (a.equals (b));
    state->setInteger (7); // visible through both
    EXPECT_EQ (b.getState()->getInteger(), 7);

    StateObject c (std::make_shared<State> (std::int64_t (7)));
    EXPECT_FALSE (a.equals (c)); // equal content, other instance
    // Two objects without a State hold the same null pointer and so are equal.
    EXPECT_TRUE (StateObject().equals (StateObject()));

    EXPECT_EQ (a.toString(), "7");
    EXPECT_EQ (StateObject().toString(), "<null>");
}

TEST_F (StateObjectTest, SettingTheSameInstanceDoesNotNotify)
{
    StateObject holder;
    ChangeCount changes;
    changes.attachTo (&holder, false);
    auto state = std::make_shared<State> (1.0);
    holder.setState (state, true);
    holder.setState (state, true);
    // The second call passes the pointer already held, so one notification comes from two calls.
    EXPECT_EQ (changes.count, 1);
    // The content is equal but the instance is new, which counts as a change.
    holder.setState (std::make_shared<State> (1.0), true);
    EXPECT_EQ (changes.count, 2);
    // With false the State is still replaced, but the view hears nothing and stays at 2.
    holder.setState (nullptr, false);
    EXPECT_EQ (holder.getState(), nullptr);
    EXPECT_EQ (changes.count, 2);
    changes.detachFrom (&holder);
}

TEST_F (StateObjectTest, SavesAsOwnedPointerAndLoadsTheSameInstance)
{
    auto state = std::make_shared<State> ("payload");
    StateObject holder (state);
    qel::StateObjectExporter exporter (0);
    holder.save (exporter);
    auto saved = exporter.getState();
    ASSERT_EQ (saved->getType(), State::Type::ownedPointerType);
    // The pointer saved is the original State and not a copy of it.
    EXPECT_EQ (saved->getOwnedPointer(), state);

    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    StateObject loaded;
    qel::ObjectImporter importer (context, saved);
    EXPECT_TRUE (loaded.load (importer));
    EXPECT_EQ (loaded.getState(), state);

    // Without a State: a void State, and back to none.
    qel::StateObjectExporter emptyExporter (0);
    StateObject().save (emptyExporter);
    EXPECT_EQ (emptyExporter.getState()->getType(), State::Type::voidType);
    qel::ObjectImporter voidImporter (context, emptyExporter.getState());
    // loaded still holds the State from above, so this shows that a void State clears it.
    EXPECT_TRUE (loaded.load (voidImporter));
    EXPECT_EQ (loaded.getState(), nullptr);
    EXPECT_TRUE (errors.isEmpty()) << errors;
}

TEST_F (StateObjectTest, WrongTypeFailsAndKeepsTheState)
{
    auto state = std::make_shared<State> ("kept");
    StateObject holder (state);
    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    // An integer stands where load() expects an owned pointer.
    qel::ObjectImporter importer (context, std::make_shared<State> (std::int64_t (3)));
    EXPECT_FALSE (holder.load (importer));
    EXPECT_EQ (holder.getState(), state);
    EXPECT_TRUE (errors.startsWith ("Error: Wrong type: expected ownedPointer, found integer")) << errors;
}

TEST_F (StateObjectTest, ReadAsAnObjectItHoldsTheStateAtTheEndOfAChainOfOwnedPointers)
{
    // Builds pointer -> object -> held -> inner -> end, from the inside out. object is the one
    // that names a class.
    auto end = std::make_shared<State> (std::int64_t (5));
    auto inner = std::make_shared<State>();
    inner->setOwnedPointer (end);
    auto held = std::make_shared<State>();
    held->setOwnedPointer (inner);
    auto object = std::make_shared<State>();
    object->setClassExpression (qel::ClassRegistry::getInstance().internClassName ("State"));
    object->setOwnedPointer (held);
    auto pointer = std::make_shared<State>();
    pointer->setOwnedPointer (object);

    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    qel::ObjectImporter importer (context, pointer);
    qel::Object* result = nullptr;
    // No expected class is passed, so the class written in object decides what is made.
    ASSERT_TRUE (importer.readObject (nullptr, result, nullptr));
    auto* stateObject = dynamic_cast<StateObject*> (result);
    ASSERT_NE (stateObject, nullptr);
    // held and inner are unwrapped on the way, leaving the State with the integer 5.
    EXPECT_EQ (stateObject->getState(), end);
    EXPECT_TRUE (errors.isEmpty()) << errors;
    // The import hands the object back without a holder, so a reference is taken first to have one
    // to release.
    result->addReference();
    result->releaseReference (true);
}

} // namespace stateObjectTest
