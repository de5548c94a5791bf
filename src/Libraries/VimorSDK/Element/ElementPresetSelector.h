// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Preset/PresetSelector.h"
#include "Libraries/VimorSDK/Element/ElementPreset.h"

#include <memory>

namespace vimor
{
class ElementPresetLibraries;

/**
    The preset property of every element: it names the selected library and preset (the only
    parts that are saved), selects and applies presets and saves the element's values as new
    presets.

    Listing, selecting and saving reach the preset libraries through the service named
    "userinterface" and work only on its thread; elsewhere (the player among others) they do
    nothing. The stored names, their legacy form and the presets themselves work everywhere.

    @code
    element.preset.setPreset ("Warm", true);          // a preset of the library "Default"
    element.preset.setPreset ("User Presets/Mine", true);
    element.preset.setPreset ("Default", true);       // the class defaults
    @endcode
*/
class ElementPresetSelector : public qel::PresetSelector
{
    QEL_OBJECT (ElementPresetSelector, qel::PresetSelector)

public:
    /** Declares libraryName, presetName and defaultPreset. */
    static void declareVariables (qel::DeclarationContext& c);

    /** No library, no preset name, the default preset selected, not modified. */
    ElementPresetSelector();

    /** "currentPreset" (legacy: two strings, library then preset) sets both names; "name" is
        ignored; other names load as usual. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;
    /** An edit of the names made by others (undo, mirroring, loading) re-selects and re-applies
        the preset on the user-interface thread. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** True: the selector is recorded as a whole in transactions. */
    bool recordsChangesAsWhole() const override;

    /** Appends the display names of the presets of the element's class ("Default" first when
        there is any); nothing without preset libraries. */
    void getPresetNames (std::vector<juce::String>& names) override;
    /** Selects the preset a display name names, applying it when asked; nothing without preset
        libraries or when no preset has the name. */
    void setPreset (const juce::String& name, bool apply) override;
    /** Asks for a name and a library and saves the element's values as a new preset; only on
        the user-interface thread and with preset libraries. */
    void savePreset() override;
    /** Declares libraryName, then presetName. */
    void declareDependencies (qel::VariableDependenciesDeclarator& declarator) override;
    /** The selected preset (the default preset at first). */
    qel::Preset* getSelectedPreset() override;
    /** presetName when not empty, else the selected preset's name. */
    juce::String getSelectedPresetName() override;
    /** False for a trigger or the position of a cue transport; true otherwise. */
    bool acceptsObject (qel::Object& variable) override;
    /** The element (getElement). */
    qel::Object* getTarget() override;
    /** Declares every presettable variable of the element, in order. */
    void collectPresetVariables (qel::VariableDependenciesDeclarator& declarator) override;
    /** False while the default preset is selected. */
    bool isEnabled() override;

    /** For menus: per library with presets for the class, an empty text, the library's name
        and its preset names; then the user's presets under "User Presets". Nothing without
        preset libraries. */
    static void collectPresetNamesByLibrary (qel::Class& elementClass, std::vector<juce::String>& names);
    /** Whether the user library or any library has presets for the class; false without preset
        libraries. */
    static bool hasPresets (qel::Class& elementClass);
    /** The user library's presets for the element's class, made when missing; null without
        preset libraries. */
    ElementPresets* getOrCreateUserPresets();

    /** The element whose presets these are: the parent, else the element one level further up;
        reports an error and answers null without one. */
    Element* getElement() const;

    /** Makes target the selected preset with the names given, in one transaction on the
        selector, applying it to the element when asked; nothing when it is selected already.
        While the selector is being copied into, only the selection changes. */
    void selectPreset (qel::Preset& target, const juce::String& libraryPart, const juce::String& presetPart, bool apply);

    /** The selected library's name ("User Presets" for the user's library); empty for the
        library "Default". */
    qel::StringObject libraryName;
    /** The selected preset's name. */
    qel::StringObject presetName;
    /** The preset that resets the element to its class defaults. */
    ElementDefaultPreset defaultPreset;

private:
    /** Makes preset the selected one; the default preset is kept as a flag, not watched. */
    void choosePreset (qel::Preset* preset);

    /** The selected preset when it is not the default one; made when one first is. */
    std::unique_ptr<qel::WeakPointer<qel::Preset>> selectedPreset;
    bool defaultSelected = true;
    bool writingNames = false;
};

/** The preset libraries of the service named "userinterface" when the calling thread is that
    service's; null otherwise (and while no preset libraries exist). */
ElementPresetLibraries* findElementPresetLibraries();

/** A display name split at its first "/" into library and preset names; without "/", the
    library "Default" and the whole text. */
std::pair<juce::String, juce::String> splitPresetName (const juce::String& text);

/** Whether the program's service named "userinterface" is the calling thread's service. */
bool isUserInterfaceThread();

} // namespace vimor
