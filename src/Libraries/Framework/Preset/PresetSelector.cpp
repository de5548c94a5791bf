// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Preset/PresetSelector.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Preset/ObjectPresets.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"

namespace qel
{
// Keeps an object's current preset together with a flag telling whether the object was edited
// since. An observer watches the variables that presets cover and raises the flag on an accepted
// edit, while a change of the current preset lowers it again. Choosing with apply, or overriding
// the current preset, runs in one transaction that also covers the flag. What can be chosen, what
// is observed and which object is the target come from virtual methods of the derived selector.
void PresetSelector::declareVariables (DeclarationContext& c)
{
    c.readOnlyVariable (&PresetSelector::modified, "Boolean", "modified");
}

PresetSelector::PresetSelector()
{
    parentDeclaredMembers (*this);
}

juce::String PresetSelector::getSelectedPresetName()
{
    auto* preset = getSelectedPreset();
    return preset != nullptr ? preset->name.getValue() : juce::String();
}

bool PresetSelector::acceptsObject (Object&)
{
    return true;
}

bool PresetSelector::isEnabled()
{
    return true;
}

void PresetSelector::updateModifiedTracking()
{
    if (modifiedDependencies == nullptr)
        modifiedDependencies = std::make_unique<PresetModifiedDependencies> (*this);
    // Detached first, so that a variable no longer covered stops raising the flag and one still
    // covered is not observed twice.
    modifiedDependencies->detachFromAll();
    collectPresetVariables (*modifiedDependencies);
}

void PresetSelector::setModified (bool isModified)
{
    VolatileTransactionBuilder guard (*this);
    modified.setValue (isModified, true);
}

void PresetSelector::PresetModifiedDependencies::objectChanged (Object* viewed, Object*)
{
    // A variable that is not editable in itself does not count as modified by the user, and
    // acceptsObject lets a derived selector leave out others.
    if (viewed != nullptr && selector.acceptsObject (*viewed) && viewed->isEditableIgnoringDependencies())
        selector.setModified (true);
}

//==============================================================================
void MirrorablePresetSelector::declareVariables (DeclarationContext& c)
{
    c.variable (&MirrorablePresetSelector::currentPreset, "WeakPointer(Preset)", "currentPreset");
}

MirrorablePresetSelector::MirrorablePresetSelector()
{
    parentDeclaredMembers (*this);
}

void MirrorablePresetSelector::getPresetNames (std::vector<juce::String>& names)
{
    std::vector<Preset*> presets;
    collectPresets (presets);
    for (auto* preset : presets)
        names.push_back (preset->name.getValue());
}

void MirrorablePresetSelector::setPreset (const juce::String& name, bool apply)
{
    std::vector<Preset*> presets;
    collectPresets (presets);
    for (auto* preset : presets)
    {
        // With duplicate names the first preset in collection order wins.
        if (preset->name.getValue() == name)
        {
            setCurrentPreset (preset, apply);
            return;
        }
    }
}

void MirrorablePresetSelector::declareDependencies (VariableDependenciesDeclarator& declarator)
{
    declarator.declareDependency (&currentPreset);
}

Preset* MirrorablePresetSelector::getSelectedPreset()
{
    return currentPreset.get();
}

bool MirrorablePresetSelector::recordsChangesAsWhole() const
{
    return true;
}

void MirrorablePresetSelector::childChanged (Object* child, Object* origin)
{
    PresetSelector::childChanged (child, origin);
    // Compares the child, not the origin. The write to modified made here reports a different
    // child, so it does not come back into this branch.
    if (child == &currentPreset)
        setModified (false);
}

void MirrorablePresetSelector::setCurrentPreset (Preset* preset, bool apply)
{
    auto* target = getTarget();
    // Without a target or a preset there is nothing to apply, so only the pointer changes; null
    // clears the choice. Past this test both can be dereferenced.
    if (! apply || preset == nullptr || target == nullptr)
    {
        currentPreset.set (preset, true);
        return;
    }

    TransactionBuilder guard ("Set preset '" + preset->name.getValue() + "' on " + target->toString(), currentPreset, false);
    currentPreset.set (preset, true);
    preset->applyTo (*target, &guard);
    // Cleared after applyTo, because the values it writes are the observed ones and may have
    // raised the flag through objectChanged. The guard receives the flag before the write, so that
    // undoing restores it too.
    guard.addObject (modified, false);
    modified.setValue (false, true);
}

void MirrorablePresetSelector::saveOrUpdatePreset()
{
    auto* selected = getSelectedPreset();
    if (selected == nullptr)
    {
        savePreset();
        return;
    }

    auto* owning = findOwningPresets (*selected);
    // A preset outside any collection has no owning collection to forbid the change, so it can
    // still be overridden. Otherwise the only way left is to save a new preset, without asking.
    if (! isEnabled() || (owning != nullptr && ! owning->canAddPresets()))
    {
        savePreset();
        return;
    }

    bool canceled = false;
    const bool overrideCurrent = getExecutionContext()->ask ("Saving new preset. Please choose an option.", canceled,
                                                             "Override '" + selected->name.getValue() + "'", "Save as new preset", {});
    // Tested before the answer, which means nothing after a cancel.
    if (canceled)
        return;
    if (! overrideCurrent)
    {
        savePreset();
        return;
    }

    TransactionBuilder guard ("Update preset '" + selected->name.getValue() + "'", *selected, false);
    guard.addObject (modified, false);
    // The guard takes the preset before storeFrom overwrites it, which is why storeFrom itself is
    // called without a guard.
    guard.addObject (*selected, true);
    if (auto* target = getTarget())
        selected->storeFrom (*target, nullptr);
    modified.setValue (false, true);
}

} // namespace qel
