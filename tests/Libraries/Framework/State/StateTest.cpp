// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/State/State.h"

#include <gtest/gtest.h>

namespace stateTest
{
using qel::State;
using Type = qel::State::Type;

// Wraps a State in the shared pointer that variables are stored as. The argument is taken by value
// and moved, so temporaries can be passed directly.
std::shared_ptr<State> make (State s) { return std::make_shared<State> (std::move (s)); }

TEST (State, DefaultIsVoidWithoutHeader)
{
    State s;
    EXPECT_EQ (s.getType(), Type::voidType);
    EXPECT_EQ (s.getClassExpression(), nullptr);
    EXPECT_EQ (s.getUid(), 0);
    EXPECT_EQ (s.getVersion(), 0);
    // The change count starts at -1 while identifier and version start at 0.
    EXPECT_EQ (s.getNumChanges(), -1);
}

// Moves one State through string, list and owned pointer; after each step nothing of the earlier
// value may show.
TEST (State, SettingAnotherTypeReleasesTheValue)
{
    State s ("text");
    s.setString ("other");
    EXPECT_EQ (s.getString(), "other");

    // Adding a variable to a string turns it into a list with that one variable, and the string is
    // dropped.
    s.addVariable ("a", make (State (1)));
    EXPECT_EQ (s.getType(), Type::variablesType);
    EXPECT_EQ (s.getNumVariables(), 1);

    s.setType (Type::ownedPointerType);
    EXPECT_EQ (s.getOwnedPointer(), nullptr);
    EXPECT_EQ (s.getNumVariables(), 0);
}

// Names need not be unique. Lookup, index and removal all work on the first match, so a later
// duplicate comes into view once the first is removed.
TEST (State, VariablesLookupActsOnTheFirstOfDuplicateNames)
{
    State s;
    s.addVariable ("a", make (State (1)));
    s.addVariable ("a", make (State (2)));
    // The last argument puts the variable in front, so the order becomes b, a (1), a (2), and the
    // first "a" is at index 1.
    s.addVariable ("b", make (State (3)), true);

    EXPECT_EQ (s.getVariableName (0), "b");
    EXPECT_EQ (s.findVariable ("a")->getInteger(), 1);
    EXPECT_EQ (s.getVariableIndex ("a"), 1);
    EXPECT_EQ (s.removeVariable ("a")->getInteger(), 1);
    EXPECT_EQ (s.findVariable ("a")->getInteger(), 2);
    EXPECT_EQ (s.removeVariable ("zz"), nullptr);

    State scalar (4);
    EXPECT_EQ (scalar.getNumVariables(), 0);
    EXPECT_EQ (scalar.findVariable ("a"), nullptr);
    EXPECT_EQ (scalar.getVariableIndex ("a"), -1);
}

// Void entries go whether named or not. If none is left, the State itself becomes void and does
// not stay an empty list.
TEST (State, RemoveVoidVariablesLeavesVoidWhenNothingRemains)
{
    State s;
    s.addVariable ("a", make (State()));
    s.addVariable ("b", make (State (2)));
    s.removeVoidVariables();
    ASSERT_EQ (s.getNumVariables(), 1);
    EXPECT_EQ (s.getVariableName (0), "b");

    State allVoid;
    allVoid.addVariable ("a", make (State()));
    allVoid.addUnnamedVariable (make (State()));
    allVoid.removeVoidVariables();
    EXPECT_EQ (allVoid.getType(), Type::voidType);
}

TEST (State, EqualityIgnoresChangeCountAndLabelButNotSignOfZero)
{
    State a (1.5), b (1.5);
    a.setNumChanges (7);
    b.setSourceLabel ("file");
    EXPECT_EQ (a, b);
    EXPECT_EQ (a.hash(), b.hash());

    // The two zeros are unequal and yet share a hash. That is allowed: equal values need equal
    // hashes, but the reverse does not hold.
    EXPECT_NE (State (0.0), State (-0.0));
    EXPECT_EQ (State (0.0).hash(), State (-0.0).hash());

    b.setUid (3);
    // Both numbers are still 1.5; the identifier alone makes them differ.
    EXPECT_NE (a, b);

    auto& registry = qel::ClassRegistry::getInstance();
    State c (1), d (1);
    c.setClassExpression (registry.internClassName ("StateTestCompo"));
    EXPECT_NE (c, d);
    d.setClassExpression (registry.internClassName ("StateTestCompo"));
    EXPECT_EQ (c, d);
}

TEST (State, EqualTreesHaveEqualHashes)
{
    // Each call builds new objects, so the trees can be equal only by content and not because they
    // share nested states.
    auto build = [] {
        auto s = std::make_shared<State>();
        s->addVariable ("x", make (State (1)));
        s->addVariable ("s", make (State ("hello")));
        auto inner = std::make_shared<State>();
        inner->addUnnamedVariable (make (State (true)));
        s->addVariable ("list", inner);
        return s;
    };
    auto a = build(), b = build();
    EXPECT_EQ (*a, *b);
    EXPECT_EQ (a->hash(), b->hash());
    b->findVariable ("list")->addUnnamedVariable (make (State (false)));
    EXPECT_NE (*a, *b);
    // Different trees may share a hash in general; this check shows that a change inside a nested
    // list reaches the hash of the root.
    EXPECT_NE (a->hash(), b->hash());
}

// Copying a State is shallow: the variables of both copies point to the same nested states, so a
// change made through one shows in the other. Use copyWithNewUids where an independent tree is
// needed.
TEST (State, CopySharesNestedStates)
{
    State source;
    auto inner = make (State (1));
    source.addVariable ("a", inner);

    State copy (source);
    copy.findVariable ("a")->setInteger (5);
    EXPECT_EQ (source.findVariable ("a")->getInteger(), 5);
}

TEST (State, CopyWithNewUidsRemapsIdentifiersAndInnerReferences)
{
    State root;
    root.setUid (0x10);
    root.setNumChanges (4);
    auto child = make (State (7));
    child->setUid (0x20);
    auto pointer = std::make_shared<State>();
    pointer->setOwnedPointer (child);
    root.addVariable ("child", pointer);
    root.addVariable ("inside", make (State::weakPointer (0x20)));
    root.addVariable ("outside", make (State::weakPointer (0x99)));

    // XOR with 0 keeps all identifiers, which leaves a plain deep copy.
    auto plain = root.copyWithNewUids (0);
    EXPECT_EQ (*plain, root);
    // The copy drops the count of 4 set on the root. The equality above cannot show this, since it
    // ignores change counts.
    EXPECT_EQ (plain->getNumChanges(), -1);
    plain->findVariable ("child")->getOwnedPointer()->setInteger (8);
    EXPECT_EQ (child->getInteger(), 7); // a deep copy

    // 0x10 and 0x20 become 0xF10 and 0xF20. The weak pointer to 0x20 follows, while 0x99 belongs
    // to no state in the tree and stays.
    auto copy = root.copyWithNewUids (0xF00);
    EXPECT_EQ (copy->getUid(), 0xF10);
    EXPECT_EQ (copy->findVariable ("child")->getOwnedPointer()->getUid(), 0xF20);
    EXPECT_EQ (copy->findVariable ("inside")->getWeakPointer(), 0xF20);
    EXPECT_EQ (copy->findVariable ("outside")->getWeakPointer(), 0x99);
}

TEST (State, ClearUidsKeepsWeakPointers)
{
    State root;
    root.setUid (1);
    auto child = make (State (3));
    child->setUid (2);
    root.addVariable ("c", child);
    root.addVariable ("w", make (State::weakPointer (2)));
    root.clearUids();
    EXPECT_EQ (root.getUid(), 0);
    // The list shares the child with the local variable, so clearing in place shows here too.
    EXPECT_EQ (child->getUid(), 0);
    // The weak pointer keeps its 2, although no state in the tree has that identifier now.
    EXPECT_EQ (root.findVariable ("w")->getWeakPointer(), 2);
}

TEST (State, CheckTypeReportsExpectedAndFound)
{
    juce::String error;
    EXPECT_TRUE (State (3).checkType (Type::integerType, error));
    EXPECT_FALSE (State (3).checkType (Type::stringType, error));
    EXPECT_EQ (error, "Wrong type: expected string, found integer (in 3)");
}

// A destructor that called itself for each nested state would need one stack frame per level,
// 200000 in all. Reaching the end of the test is the whole check.
TEST (State, DestroyingAVeryDeepChainDoesNotOverflowTheStack)
{
    auto root = std::make_shared<State>();
    auto* current = root.get();
    for (int i = 0; i < 200000; ++i)
    {
        auto next = std::make_shared<State>();
        current->setOwnedPointer (next);
        // The raw pointer stays valid when next goes out of scope, because the previous state in
        // the chain now owns the new one.
        current = next.get();
    }
    root.reset();
    SUCCEED();
}

TEST (BufferData, ResizeKeepsPrefixAndZeroFills)
{
    const std::uint8_t bytes[] = { 1, 2, 3, 4, 5, 6, 7, 8 };
    qel::BufferData block (8, bytes, true);
    block.resize (4, false);
    ASSERT_EQ (block.getSize(), 4u);
    EXPECT_EQ (std::memcmp (block.getData(), bytes, 4), 0);

    // Growing back to 8 bytes with zero filling must give zeros, and not the old 5 to 8 that stood
    // there before shrinking.
    block.resize (8, true);
    const std::uint8_t expected[] = { 1, 2, 3, 4, 0, 0, 0, 0 };
    EXPECT_EQ (std::memcmp (block.getData(), expected, 8), 0);
    EXPECT_TRUE (block.ownsData());
}

// The last constructor argument decides ownership: true makes the block copy the bytes, false
// makes it refer to the caller's array, which must then outlive it.
TEST (BufferData, CopyDuplicatesOwnedBytesAndSharesReferences)
{
    std::uint8_t bytes[] = { 9, 8, 7 };
    qel::BufferData owned (3, bytes, true), referring (3, bytes, false);

    qel::BufferData ownedCopy (owned), referringCopy (referring);
    EXPECT_NE (ownedCopy.getData(), owned.getData());
    EXPECT_EQ (referringCopy.getData(), bytes);
    EXPECT_EQ (ownedCopy, owned);
    EXPECT_NE (owned, referring); // ownership takes part in equality

    qel::BufferData target;
    // Ownership moves without copying. The source still points to the same bytes but no longer
    // owns them, so it may be read only while the target keeps them.
    owned.transferTo (target);
    EXPECT_TRUE (target.ownsData());
    EXPECT_FALSE (owned.ownsData());
    EXPECT_EQ (owned.getData(), target.getData());

    const auto& alias = ownedCopy;
    // Self-assignment through a reference. An assignment that released its own bytes before
    // copying would lose them here.
    ownedCopy = alias;
    EXPECT_EQ (ownedCopy.getSize(), 3u);
}
} // namespace stateTest
