// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "SpaceTestClasses.h"

#include "Libraries/Framework/Exchange/ObjectExporter.h"
#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Space/VariableAddress.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/State/StateTextWriter.h"

#include <algorithm>

namespace variableAddressTest
{
using namespace spacetest;
using qel::State;
using qel::VariableAddress;
using VariableAddressTest = SpaceSuite;

// The text form of what save writes, taken from an in-memory State.
juce::String saved (const VariableAddress& address)
{
    qel::StateObjectExporter exporter (0);
    address.save (exporter);
    return qel::toValueText (*exporter.getState(), 3);
}

struct Loaded
{
    bool ok;
    VariableAddress address;
    juce::String errors;
};

// Parses the text and loads it over start, so that a test can see which fields a partial or failed
// load leaves alone. Anything reported by the parser or the importer ends up in errors.
Loaded load (const juce::String& text, VariableAddress start = {})
{
    Loaded result { false, std::move (start), {} };
    qel::ToStringExecutionContext context (&result.errors);
    auto state = State::parse (context, text, {});
    // Not an ASSERT, because fatal assertions can only be used in functions that return void.
    EXPECT_NE (state, nullptr) << text;
    qel::ObjectImporter importer (context, state);
    // An importer without a current State counts as a failed load, and address.load is then not
    // called.
    result.ok = importer.getCurrentState() != nullptr && result.address.load (importer);
    return result;
}

TEST (VariableAddress, PrintsSpaceUidAndPath)
{
    EXPECT_EQ (VariableAddress ("data", 0x2a, { "position", "x" }).toString(), "data @2a.position.x");
    EXPECT_EQ (VariableAddress ({}, 0x2a).toString(), "@2a");
    EXPECT_EQ (VariableAddress().toString(), "nil");
    EXPECT_EQ (VariableAddress ("data", 0xffffffffffffffffull).toString(), "data @ffffffffffffffff");
    EXPECT_TRUE (VariableAddress().isEmpty());
    EXPECT_FALSE (VariableAddress ({}, 0, { "x" }).isEmpty());
}

TEST (VariableAddress, OrdersBySpaceThenUidThenPath)
{
    // Listed in ascending order, so the index of an entry is its expected rank. A path sorts
    // before its own extensions: x, then x.a, then x.a.z, and only then x.b.
    const VariableAddress ordered[] = {
        { "a", 0xffffffffffffffffull }, // -1 as a signed UID comes first within a
        { "a", 5 },
        { "b", 1 },
        { "b", 1, { "x" } },
        { "b", 1, { "x", "a" } },
        { "b", 1, { "x", "a", "z" } },
        { "b", 1, { "x", "b" } },
        { "b", 1, { "x", "\xc3\xa9" } }, // by code point, after every ASCII name
        { "b", 1, { "y" } },
        { "b", 5 },
    };
    // Compares each pair in both directions and each entry with itself, so that less-than must be
    // false for equal addresses and must not hold both ways.
    for (size_t i = 0; i < std::size (ordered); ++i)
        for (size_t j = 0; j < std::size (ordered); ++j)
        {
            EXPECT_EQ (ordered[i] < ordered[j], i < j) << ordered[i].toString() << " < " << ordered[j].toString();
            EXPECT_EQ (ordered[i] == ordered[j], i == j);
        }
}

TEST (VariableAddress, StateFormRoundTrips)
{
    // The text is both what saving must give and what loading must turn back into the address.
    struct Case
    {
        VariableAddress address;
        const char* text;
    };
    // The form depends on which fields are set. A UID alone is a bare weak pointer. A space name
    // gives a list of three entries, with the path entry present even when there is no path. A
    // path without a space name gives a list of two.
    const Case cases[] = {
        { {}, "-> nil" },
        { { {}, 0x2a }, "-> @2a" },
        { { "data", 0x2a }, "{\"data\", -> @2a, \"\"}" },
        { { "data", 0x2a, { "position", "x" } }, "{\"data\", -> @2a, \"position.x\"}" },
        { { {}, 0x2a, { "position" } }, "{-> @2a, \"position\"}" },
    };
    for (auto& c : cases)
    {
        EXPECT_EQ (saved (c.address), c.text);
        auto back = load (c.text);
        EXPECT_TRUE (back.ok) << c.text << back.errors;
        EXPECT_EQ (back.address, c.address) << c.text;
    }
}

TEST (VariableAddress, LoadingReadsSeveralPathStringsAndKeepsFieldsAWeakPointerLacks)
{
    // Each string after the pointer may hold several names: a.b gives two and c adds a third.
    auto several = load ("{-> @7, \"a.b\", \"c\"}");
    EXPECT_TRUE (several.ok);
    EXPECT_EQ (several.address, VariableAddress ({}, 7, { "a", "b", "c" }));

    // A bare pointer carries only a UID, so 3 becomes 9 while the space name data and the path x
    // stay from the start value.
    auto uidOnly = load ("-> @9", VariableAddress ("data", 3, { "x" }));
    EXPECT_TRUE (uidOnly.ok);
    EXPECT_EQ (uidOnly.address, VariableAddress ("data", 9, { "x" }));
}

TEST (VariableAddress, MalformedStatesFail)
{
    auto empty = load ("{}");
    EXPECT_FALSE (empty.ok);

    // Built by hand as a list with no entries, to check the exact report.
    auto list = std::make_shared<State>();
    list->setType (State::Type::variablesType);
    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    qel::ObjectImporter importer (context, list);
    VariableAddress address;
    EXPECT_FALSE (address.load (importer));
    EXPECT_EQ (errors, "Error: No variables (in VariableAddress::load)\n");

    // Entries without a State, as a binary State from outside may hold.
    auto absent = std::make_shared<State>();
    // Two entries get past a check for an empty list, so the load has to notice by itself that
    // there is no State behind them.
    absent->addUnnamedVariable (nullptr);
    absent->addUnnamedVariable (nullptr);
    qel::ObjectImporter absentImporter (context, absent);
    EXPECT_FALSE (address.load (absentImporter));

    auto wrongType = load ("12");
    EXPECT_FALSE (wrongType.ok);
    EXPECT_TRUE (wrongType.errors.startsWith ("Error: Wrong type: expected variables, found integer")) << wrongType.errors;

    // Each text has an empty name in its path: in the middle, at the start or at the end. The load
    // fails without a report and the path from before stays whole.
    for (auto* text : { "{-> @7, \"a..b\"}", "{-> @7, \".a\"}", "{-> @7, \"a.\"}" })
    {
        auto bad = load (text, VariableAddress ({}, 1, { "kept" }));
        EXPECT_FALSE (bad.ok) << text;
        EXPECT_EQ (bad.address.path, std::vector<juce::String> { "kept" }) << text;
        EXPECT_TRUE (bad.errors.isEmpty()) << text;
    }
}

TEST (VariableAddress, PathTextHelpers)
{
    // The same vector goes through the calls, since splitPathText appends to it. A failed split
    // adds nothing: after c..d only a and b are there, without the c that came before the gap.
    // With no separators given, e.f is added as one name.
    std::vector<juce::String> out;
    EXPECT_TRUE (qel::splitPathText (out, "", ".", {}));
    EXPECT_TRUE (out.empty());
    EXPECT_TRUE (qel::splitPathText (out, "a.b", ".", {}));
    EXPECT_FALSE (qel::splitPathText (out, "c..d", ".", {}));
    EXPECT_EQ (out, (std::vector<juce::String> { "a", "b" }));
    EXPECT_TRUE (qel::splitPathText (out, "e.f", {}, {}));
    EXPECT_FALSE (qel::splitPathText (out, "", {}, {}));
    EXPECT_EQ (out.back(), "e.f");

    EXPECT_EQ (qel::joinStrings ({ "a", "b", "c" }, "."), "a.b.c");
    EXPECT_EQ (qel::joinStrings ({}, "."), "");

    // Accepted names start with a lower-case letter and go on with letters and digits. A capital
    // or a digit at the start is refused, and so is an underscore.
    for (auto [text, expected] : { std::pair { "position", true }, std::pair { "x2Y", true }, std::pair { "", false },
                                   std::pair { "Position", false }, std::pair { "a_b", false }, std::pair { "2d", false } })
        EXPECT_EQ (qel::isVariableIdentifier (text), expected) << text;
}

TEST (VariableAddress, SetStateAtPathReplacesOnlyExistingEntries)
{
    State root;
    auto position = std::make_shared<State>();
    position->addVariable ("x", std::make_shared<State> (1.0));
    root.addVariable ("position", position);

    // The State at position.x is exchanged for the new one, 1.0 for 2.0.
    EXPECT_TRUE (qel::setStateAtPath ({ "position", "x" }, root, std::make_shared<State> (2.0)));
    EXPECT_EQ (qel::toValueText (root, 3), "{position = {x = 2.000000000000}}");
    // A missing last name (y), a missing first name (size) and an empty path are all refused. The
    // text compared at the end shows that none of these calls added an entry.
    EXPECT_FALSE (qel::setStateAtPath ({ "position", "y" }, root, std::make_shared<State> (3.0)));
    EXPECT_FALSE (qel::setStateAtPath ({ "size", "x" }, root, std::make_shared<State> (3.0)));
    EXPECT_FALSE (qel::setStateAtPath ({}, root, std::make_shared<State> (3.0)));
    EXPECT_EQ (qel::toValueText (root, 3), "{position = {x = 2.000000000000}}");
}

//==============================================================================
TEST_F (VariableAddressTest, SetFromObjectNamesMembersBelowTheNearestCountedObject)
{
    auto* root = makeNode ("root");
    auto* child = makeNode ("child");
    child->setUid (0x2a);
    root->addChild (child);
    space.setRootObject (*root, true);

    VariableAddress address;
    // Neither x nor position has a UID, so the search climbs to child with UID 0x2a and the names
    // passed on the way become the path. The space is the one child lives in, as none is given.
    EXPECT_TRUE (address.setFromObject (child->position.x, nullptr));
    EXPECT_EQ (address.toString(), "data @2a.position.x");
    EXPECT_TRUE (address.setFromObject (*child, nullptr));
    EXPECT_EQ (address.toString(), "data @2a");

    auto* loose = makeNode ("loose");
    loose->addReference();
    // The address still holds the result for child at this point; a failed call empties it rather
    // than leaving the old value.
    EXPECT_FALSE (address.setFromObject (loose->position, &space)); // no UID
    EXPECT_TRUE (address.isEmpty());
    loose->setUid (0x99);
    EXPECT_FALSE (address.setFromObject (loose->position, nullptr)); // no space
    // The space passed in supplies the name for an object that is in no space. Here the UID 0x99
    // is only written down, not looked up.
    EXPECT_TRUE (address.setFromObject (loose->position, &space));
    EXPECT_EQ (address.toString(), "data @99.position");
    loose->setUid (0);
    loose->releaseReference();
}

TEST_F (VariableAddressTest, ResolvesThroughTheScopeOfTheAskingObject)
{
    auto* root = makeNode ("root");
    auto* child = makeNode ("child");
    child->setUid (0x2a);
    root->addChild (child);
    space.setRootObject (*root, true);

    qel::ObjectSpace* found = nullptr;
    // Starts as true so that the check below proves that resolve writes the flag.
    bool crossed = true;
    EXPECT_EQ (VariableAddress ("data", 0x2a, { "position", "y" }).resolve (*root, found, &crossed), &child->position.y);
    EXPECT_EQ (found, &space);
    EXPECT_FALSE (crossed);
    // An address without a space name is answered by ScopeHolder, which returns its space for an
    // empty name. The question starts at a member of root and reaches the holder through the
    // parents.
    EXPECT_EQ (VariableAddress ({}, 0x2a).resolve (root->link, found, &crossed), child); // the scope's default space

    juce::String error;
    // The object @2a is found but has no variable size, so the result is null and the flag is set.
    // The overload with a string tells this case apart from an unknown UID: one message names the
    // variable, the other the object.
    EXPECT_EQ (VariableAddress ("data", 0x2a, { "size" }).resolve (*root, found, &crossed), nullptr);
    EXPECT_TRUE (crossed);
    EXPECT_EQ (VariableAddress ("data", 0x2a, { "size" }).resolve (*root, found, error), nullptr);
    EXPECT_EQ (error, "Could not find variable size when resolving address data @2a.size");
    EXPECT_EQ (VariableAddress ("data", 0x77).resolve (*root, found, error), nullptr);
    EXPECT_EQ (error, "Could not find object @77 when resolving address data @77");
    EXPECT_EQ (VariableAddress ("data", 0, { "position" }).resolve (*root, found, error), nullptr);

    // Outside the space's own name, spaces are found through the calling thread's service.
    EXPECT_EQ (VariableAddress ("engine", 0x2a).resolve (*root, found, error), nullptr);
    EXPECT_EQ (error, "Could not find current service");
}

TEST_F (VariableAddressTest, RebaseMovesAnAddressIntoAnotherSpace)
{
    VariableAddress address;
    // The space name becomes that of the given space, data, the UID 0x0f and the offset 0xf0 give
    // 0xff, and the path x is carried over unchanged.
    address.rebase (VariableAddress ("other", 0x0f, { "x" }), space, 0xf0);
    EXPECT_EQ (address, VariableAddress ("data", 0xff, { "x" }));
}
} // namespace variableAddressTest
