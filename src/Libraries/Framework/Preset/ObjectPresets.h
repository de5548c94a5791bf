// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Preset/Preset.h"

#include <vector>

namespace qel
{
/** A collection of presets for one kind of object (the presets of an element class, of a
    parameter bank).

    @code
    juce::String name ("Look");
    if (presets.makeUniquePresetName (name))           // "Look 3" beside "Look" and "Look 2"
        presets.createPreset (element, name, &guard);
    @endcode
*/
class ObjectPresets : public Object
{
    QEL_OBJECT (ObjectPresets, Object)

public:
    /** Declares presets. */
    static void declareVariables (DeclarationContext& c);

    /** An empty collection. */
    ObjectPresets();

    /** A new preset of that name stored from target (the guard receives what changes), added to
        the collection; null when none can be made for target. */
    virtual Preset* createPreset (Object& target, const juce::String& name, TransactionBuilder* guard) = 0;
    /** Whether preset applies to target. */
    virtual bool isPresetCompatible (Object& target, Preset& preset) = 0;
    /** Whether presets can be added; true here. */
    virtual bool canAddPresets();

    /** The first preset of that name, or null. */
    Preset* findPreset (const juce::String& name) const;
    /** Appends every preset, in order. */
    void collectPresets (std::vector<Preset*>& result) const;
    /** Makes name differ from every preset's name: trailing digits count on with at least as many
        digits ("Take01" gives "Take03" beside "Take02"), other names get " 2", " 3" and so on.
        False when every number up to 9999 is taken (name is then the last number tried). */
    bool makeUniquePresetName (juce::String& name) const;

    /** The presets, owned. */
    OwnedVector<Preset> presets;
};

/** The presets of objects of class T: the typed operations are called only for targets of T. */
template <class T>
class Presets : public ObjectPresets
{
public:
    /** Null unless target is a T; else the typed createPreset. */
    Preset* createPreset (Object& target, const juce::String& name, TransactionBuilder* guard) override
    {
        auto* typed = asTarget (target);
        return typed != nullptr ? createPreset (*typed, name, guard) : nullptr;
    }
    /** False unless target is a T; else the typed isPresetCompatible. */
    bool isPresetCompatible (Object& target, Preset& preset) override
    {
        auto* typed = asTarget (target);
        return typed != nullptr && isPresetCompatible (*typed, preset);
    }

    /** Whether preset applies to target. */
    virtual bool isPresetCompatible (T& target, Preset& preset) = 0;
    /** A new preset of that name stored from target, added to the collection. */
    virtual Preset* createPreset (T& target, const juce::String& name, TransactionBuilder* guard) = 0;

private:
    static T* asTarget (Object& target) { return dynamicCast<T> (&target); }
};

/** The collection a preset belongs to: its parent, else its grandparent (through the collection's
    vector), when that is an ObjectPresets; null otherwise. */
ObjectPresets* findOwningPresets (Preset& preset);

} // namespace qel
