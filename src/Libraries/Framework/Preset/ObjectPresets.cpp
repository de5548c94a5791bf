// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Preset/ObjectPresets.h"

#include "Libraries/Framework/Object/TypedClass.h"

#include <set>

namespace qel
{
namespace
{
// Looks presets up in an owned vector, finds the collection a preset sits in, and picks names that
// no preset in the collection has yet. Names are compared exactly, so "Look" and "look" differ.
// The constant below is the highest number tried when a name has to be made unique.
constexpr int lastPresetNumber = 9999;
}

void ObjectPresets::declareVariables (DeclarationContext& c)
{
    c.variable (&ObjectPresets::presets, "OwnedVector(Preset)", "presets");
}

ObjectPresets::ObjectPresets()
{
    parentDeclaredMembers (*this);
}

bool ObjectPresets::canAddPresets()
{
    return true;
}

Preset* ObjectPresets::findPreset (const juce::String& name) const
{
    for (int i = 0; i < presets.size(); ++i)
        if (presets[i]->name.getValue() == name)
            return presets[i];
    return nullptr;
}

void ObjectPresets::collectPresets (std::vector<Preset*>& result) const
{
    for (int i = 0; i < presets.size(); ++i)
        result.push_back (presets[i]);
}

bool ObjectPresets::makeUniquePresetName (juce::String& name) const
{
    std::set<juce::String> used;
    // The names are gathered once, so that testing thousands of candidates does not walk the
    // vector each time.
    for (int i = 0; i < presets.size(); ++i)
        used.insert (presets[i]->name.getValue());
    if (used.count (name) == 0)
        return true;

    int runStart = name.length();
    while (runStart > 0 && juce::CharacterFunctions::isDigit (name[runStart - 1]))
        --runStart;
    const int runLength = name.length() - runStart;

    if (runLength > 0)
    {
        const auto prefix = name.substring (0, runStart);
        // Without its leading zeros "Take009" leaves "9", so counting starts at 10 and gives
        // "Take010"; "Take000" leaves an empty text, read as 0, and starts at 1.
        const auto digits = name.substring (runStart).trimCharactersAtStart ("0");
        // More than four significant digits is past the last number anyway.
        const int first = digits.length() > 4 ? lastPresetNumber + 1 : digits.getIntValue() + 1;
        for (int n = first; n <= lastPresetNumber; ++n)
        {
            // Padding only widens: "Take99" continues as "Take100".
            name = prefix + juce::String (n).paddedLeft ('0', runLength);
            if (used.count (name) == 0)
                return true;
        }
        return false;
    }

    // Starts at 2 because the bare name counts as the first. The candidate is separate, so name
    // stays unchanged if this loop finds nothing.
    for (int n = 2; n <= lastPresetNumber; ++n)
    {
        const auto candidate = name + " " + juce::String (n);
        if (used.count (candidate) == 0)
        {
            name = candidate;
            return true;
        }
    }
    return false;
}

ObjectPresets* findOwningPresets (Preset& preset)
{
    auto* parent = preset.getParent();
    if (auto* presets = dynamicCast<ObjectPresets> (parent))
        return presets;
    return parent != nullptr ? dynamicCast<ObjectPresets> (parent->getParent()) : nullptr;
}

} // namespace qel
