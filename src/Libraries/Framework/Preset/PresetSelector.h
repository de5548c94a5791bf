// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/Attachable.h"
#include "Libraries/Framework/Preset/Preset.h"
#include "Libraries/Framework/Value/Boolean.h"

#include <memory>
#include <vector>

namespace qel
{
class ObjectPresets;

/** The property of an object that names its current preset and tracks whether the object was
    modified since that preset was applied: it observes the variables presets cover, and an edit of
    one of them sets modified.

    @code
    selector.updateModifiedTracking();      // whenever the covered variables may have changed
    selector.setPreset ("Warm", true);      // one undoable transaction
    @endcode
*/
class PresetSelector : public Object
{
    QEL_OBJECT (PresetSelector, Object)

public:
    /** Declares modified (read-only). */
    static void declareVariables (DeclarationContext& c);

    /** Not modified, observing nothing. */
    PresetSelector();

    /** Appends the names of the presets that can be chosen. */
    virtual void getPresetNames (std::vector<juce::String>& names) = 0;
    /** Chooses the preset of that name, applying it when asked; nothing when none has it. */
    virtual void setPreset (const juce::String& name, bool apply) = 0;
    /** Asks the user for a name and stores the target as a new preset. */
    virtual void savePreset() = 0;
    /** Declares what the choice of preset depends on. */
    virtual void declareDependencies (VariableDependenciesDeclarator& declarator) = 0;
    /** The current preset, or null. */
    virtual Preset* getSelectedPreset() = 0;
    /** The current preset's name; empty without one. */
    virtual juce::String getSelectedPresetName();
    /** Whether an edit of variable counts as a modification; true here. */
    virtual bool acceptsObject (Object& variable);
    /** The object whose presets these are (the parent element, the parent bank). */
    virtual Object* getTarget() = 0;
    /** Declares the target's variables that presets cover. */
    virtual void collectPresetVariables (VariableDependenciesDeclarator& declarator) = 0;
    /** Whether presets can be saved from here; true here. */
    virtual bool isEnabled();

    /** Observes exactly the variables collectPresetVariables declares. */
    void updateModifiedTracking();

    /** Whether a covered variable was edited since the current preset was chosen. */
    Boolean modified;

protected:
    /** Sets modified, as a change that is only passed on. */
    void setModified (bool isModified);

private:
    class PresetModifiedDependencies : public ViewVariableDependenciesDeclarator
    {
    public:
        explicit PresetModifiedDependencies (PresetSelector& selector) noexcept
            : selector (selector) {}
        void objectChanged (Object* viewed, Object* changed) override;

    private:
        PresetSelector& selector;
    };

    /** Made by the first updateModifiedTracking: most selectors never track. */
    std::unique_ptr<PresetModifiedDependencies> modifiedDependencies;
};

/** A preset selector whose current preset is a weak pointer, so that the choice is mirrored and
    undone as one value with modified.

    @code
    selector.saveOrUpdatePreset();   // asks whether to override the current preset or save anew
    @endcode
*/
class MirrorablePresetSelector : public PresetSelector
{
    QEL_OBJECT (MirrorablePresetSelector, PresetSelector)

public:
    /** Declares currentPreset. */
    static void declareVariables (DeclarationContext& c);

    /** No current preset. */
    MirrorablePresetSelector();

    void getPresetNames (std::vector<juce::String>& names) override;
    void setPreset (const juce::String& name, bool apply) override;
    /** Declares currentPreset. */
    void declareDependencies (VariableDependenciesDeclarator& declarator) override;
    /** The target of currentPreset. */
    Preset* getSelectedPreset() override;
    /** True: a snapshot of a member is a snapshot of the whole selector. */
    bool recordsChangesAsWhole() const override;
    /** A change of currentPreset clears modified. */
    void childChanged (Object* child, Object* origin) override;

    /** Appends the presets that can be chosen. */
    virtual void collectPresets (std::vector<Preset*>& presets) = 0;

    /** Makes preset current; with apply, in one transaction that gives the target its values. */
    void setCurrentPreset (Preset* preset, bool apply);
    /** Saves a new preset, or, when one is current, asks whether to override it or save anew. An
        execution context that cannot ask cancels: nothing happens then. */
    void saveOrUpdatePreset();

    /** The current preset. */
    WeakPointer<Preset> currentPreset;
};

} // namespace qel
