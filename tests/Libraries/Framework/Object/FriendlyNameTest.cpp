// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Object/FriendlyName.h"

#include <gtest/gtest.h>

namespace friendlyNameTest
{
// Checks how identifiers become display text: they are split into words, the case of first letters
// is adjusted, and the words are joined with spaces. Each table row gives one identifier with its
// capitalised and plain results.
struct FriendlyCase
{
    const char* identifier;
    const char* capitalised;
    const char* plain;
};

TEST (FriendlyName, MakesDisplayTextFromIdentifiers)
{
    // A run of capitals stays whole, as only a lower-case letter before a capital or digit splits:
    // myRGBValue gives my and RGBValue. The word in stays small unless it comes first.
    const FriendlyCase cases[] = {
        { "displayInElementTree", "Display in Element Tree", "display in element tree" },
        { "numberOfSamples", "Number of Samples", "number of samples" },
        { "in", "In", "in" },
        { "x", "X", "x" },
        { "", "", "" },
        { "myRGBValue", "My RGBValue", "my rGBValue" },
        { "layer2d", "Layer 2d", "layer 2d" },
        { "3dLayer", "3d Layer", "3d layer" },
        { "RGBColor", "RGBColor", "rGBColor" },
        { "displayInParameters", "Display in Parameters", "display in parameters" },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (qel::makeFriendlyName (c.identifier, true), juce::String (c.capitalised)) << c.identifier;
        EXPECT_EQ (qel::makeFriendlyName (c.identifier, false), juce::String (c.plain)) << c.identifier;
    }
}

TEST (FriendlyName, SplitsWhereLowerCaseMeetsUpperCaseOrDigit)
{
    // The split leaves case alone, so In keeps its capital here.
    EXPECT_EQ (qel::splitIdentifierIntoWords ("displayInElementTree"), juce::StringArray ({ "display", "In", "Element", "Tree" }));
    EXPECT_EQ (qel::splitIdentifierIntoWords ("3dLayer"), juce::StringArray ({ "3d", "Layer" }));
    EXPECT_TRUE (qel::splitIdentifierIntoWords ("").isEmpty());
}

TEST (FriendlyName, ChangesOnlyTheFirstLetterCase)
{
    // An accented letter takes two UTF-8 bytes, so case must change by character, not by byte.
    EXPECT_EQ (qel::capitalizeFirstLetter (juce::String (juce::CharPointer_UTF8 ("\xc3\xa9lan"))), juce::String (juce::CharPointer_UTF8 ("\xc3\x89lan")));
    EXPECT_EQ (qel::capitalizeFirstLetter ("1abc"), juce::String ("1abc"));
    EXPECT_EQ (qel::decapitalizeFirstLetter ("ABC"), juce::String ("aBC"));
    EXPECT_EQ (qel::decapitalizeFirstLetter (""), juce::String());
}
} // namespace friendlyNameTest
