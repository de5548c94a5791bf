// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Object/StateMapHost.h"
#include "Libraries/Framework/Object/VariableSignature.h"
#include "Libraries/Framework/State/State.h"

#include <gtest/gtest.h>

namespace stateMapHostTest
{
// Pins down the rules of a map from names to shared states that keeps insertion order, and of the
// friendly names that variable signatures derive from such a map. Entries are replaced in place,
// typed getters fall back rather than convert, and copies share their states. The helper wraps a
// double in a new shared state, the form in which the map stores values.
std::shared_ptr<qel::State> real (double v) { return std::make_shared<qel::State> (v); }

TEST (StateMapHost, GetOrCreateAppendsOnceAndKeepsOrder)
{
    qel::StateMapHost map;
    map.getOrCreateState ("b") = real (1.0);
    // Creates the entry without giving it a state: "a" counts in the size, yet getState returns
    // null for it.
    map.getOrCreateState ("a");
    // Yields the existing slot, so "b" stays at index 0, its value becomes 2.0 and the size
    // remains 2.
    map.getOrCreateState ("b") = real (2.0);
    ASSERT_EQ (map.size(), 2);
    EXPECT_EQ (map.getNameAt (0), juce::String ("b"));
    EXPECT_EQ (map.getReal ("b", 0.0), 2.0);
    EXPECT_EQ (map.getState ("a"), nullptr);
    EXPECT_EQ (map.indexOf ("missing"), -1);
}

TEST (StateMapHost, TypedGettersDoNotConvertBetweenKinds)
{
    qel::StateMapHost map;
    map.setState ("r", real (1.5));
    map.setState ("i", std::make_shared<qel::State> (std::int64_t (7)));
    map.setState ("s", std::make_shared<qel::State> (juce::String ("text")));
    map.setState ("b", std::make_shared<qel::State> (true));
    EXPECT_EQ (map.getInteger ("r", -1), -1);
    // The integer 7 is not widened to 7.0; the fallback comes back. TestValue::load is more
    // lenient and does accept integers.
    EXPECT_EQ (map.getReal ("i", -1.0), -1.0);
    EXPECT_EQ (map.getInteger ("i", -1), 7);
    EXPECT_EQ (map.getString ("s", {}), juce::String ("text"));
    EXPECT_EQ (map.getString ("b", "none"), juce::String ("none"));
    EXPECT_TRUE (map.getBoolean ("b", false));
    EXPECT_EQ (map.getClass ("s", nullptr), nullptr);
}

TEST (StateMapHost, MergeReplacesInPlaceAndAppendsNewNames)
{
    qel::StateMapHost base, own;
    base.setState ("a", real (1.0));
    base.setState ("b", real (2.0));
    own.setState ("c", real (3.0));
    own.setState ("a", real (9.0));
    // From a=1, b=2 merged with c=3, a=9 comes a=9, b=2, c=3: "a" keeps its place although own
    // lists it last.
    base.merge (own);
    ASSERT_EQ (base.size(), 3);
    EXPECT_EQ (base.getNameAt (0), juce::String ("a"));
    EXPECT_EQ (base.getReal ("a", 0.0), 9.0);
    EXPECT_EQ (base.getNameAt (2), juce::String ("c"));

    // Source and destination are the same map here, so the merge must neither append entries nor
    // disturb its own iteration.
    base.merge (base);
    EXPECT_EQ (base.size(), 3);

    // Later entries move up, so "b" goes from index 1 to 0. Removing an unknown name changes
    // nothing.
    base.remove ("a");
    EXPECT_EQ (base.getNameAt (0), juce::String ("b"));
    base.remove ("missing");
    EXPECT_EQ (base.size(), 2);
}

TEST (StateMapHost, CopiesShareStates)
{
    qel::StateMapHost map;
    map.setState ("a", real (1.0));
    qel::StateMapHost copy (map);
    // Compares addresses, not values: both maps point to one State, so altering it in place would
    // show in both.
    EXPECT_EQ (copy.getState ("a").get(), map.getState ("a").get());
}

TEST (VariableSignature, FriendlyNameComesFromAttributeElseFromName)
{
    qel::StateMapHost attributes;
    qel::VariableSignature plain (nullptr, "displayInParameters", false, attributes);
    // The name is split at its capitals and the first letter raised, while the small word "in"
    // stays lower case.
    EXPECT_EQ (plain.getFriendlyName(), juce::String ("Display in Parameters"));

    attributes.setState ("friendlyName", std::make_shared<qel::State> (juce::String ("Shown")));
    qel::VariableSignature named (nullptr, "displayInParameters", true, attributes);
    // The attribute wins, though the variable name is the same as before.
    EXPECT_EQ (named.getFriendlyName(), juce::String ("Shown"));
    EXPECT_TRUE (named.isReadOnly());
}
} // namespace stateMapHostTest
