// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectMap.h"
#include "Libraries/Framework/Container/StringVector.h"
#include "Libraries/Framework/Value/ClassObject.h"
#include "Libraries/Framework/Value/NameableObject.h"
#include "Libraries/Framework/Value/NativeFile.h"
#include "Libraries/VimorSDK/Element/ElementPreset.h"

namespace vimor
{
/** The presets of a library, keyed by element class. */
class ElementPresetsMap : public qel::Map<qel::ClassObject, ElementPresets>
{
    QEL_OBJECT (ElementPresetsMap, qel::ObjectMap)

public:
    /** An empty map. */
    ElementPresetsMap();
};

/**
    A preset library: a directory whose name ends in ".presets", holding one state file per
    element class named after the class's flat name with ".preset". Files load lazily, per class;
    a class's file is rewritten when one of its presets is stored, every file when a class's
    collection gains or loses a preset.

    Threads: used only on the user-interface service's thread; disk access happens inline there.

    @code
    vimor::ElementPresetLibrary library (juce::File ("/presets/Default.presets"));
    if (auto* presets = library.findPresets (context, layerClass)) ...
    @endcode
*/
class ElementPresetLibrary : public qel::NameableObject
{
    QEL_OBJECT (ElementPresetLibrary, qel::NameableObject)

public:
    /** Declares names, directory and presets. */
    static void declareVariables (qel::DeclarationContext& c);

    /** An empty library without directory. */
    ElementPresetLibrary();
    /** A library of the directory. */
    explicit ElementPresetLibrary (const juce::File& directory);
    ~ElementPresetLibrary() override;

    /** Whether presets may be written; always, for a library of a directory. */
    bool isWritable() const;
    /** Lists the ".preset" files of the directory into names, when names is empty. */
    void refreshNames();
    /** Clears names, then refreshes them. */
    void invalidateNames();
    /** Whether the directory holds a file for the class (names refreshed when empty). */
    bool hasPresetsFor (qel::Class& elementClass);
    /** The class's presets, its file loaded on demand (problems go to context); null when none. */
    ElementPresets* findPresets (qel::ExecutionContext& context, qel::Class& elementClass);
    /** findPresets, or a new empty collection for the class put in the map (no file written). */
    ElementPresets* getOrCreatePresets (qel::Class& elementClass);
    /** Appends the class's presets, in order. */
    void collectPresets (qel::ExecutionContext& context, qel::Class& elementClass, std::vector<qel::Preset*>& result);
    /** Appends the names of the class's presets, in order. */
    void collectPresetNames (qel::ExecutionContext& context, qel::Class& elementClass, juce::StringArray& result);
    /** Merges a whole collection (taken) into the library; nothing without elementClass. */
    void addPresets (ElementPresets* presets);
    /** Forgets the class's presets and deletes its file. */
    void removePresets (qel::Class& elementClass);
    /** Loads every class's file, once. */
    void loadAll (qel::ExecutionContext& context);
    /** Writes the collection's file (writable libraries only), then refreshes names when asked. */
    void savePresets (ElementPresets& presets, bool refresh);
    /** Writes every loaded class's file, then refreshes names. */
    void saveAll();
    /** The directory's file for a class. */
    juce::File getPresetFile (qel::Class& elementClass) const;

    /** "User Presets" for the user library, else the library's name. */
    juce::String getFriendlyName() const override;
    /** A preset added or removed writes every file; a new directory renames the library. */
    void childChanged (qel::Object* child, qel::Object* origin) override;

    /** The flat class names of the directory's ".preset" files, filled lazily. */
    qel::StringVector names;
    /** The library's folder. */
    qel::NativeDirectory directory;
    /** The presets loaded so far. */
    ElementPresetsMap presets;

private:
    ElementPresets* loadFile (qel::ExecutionContext& context, const juce::File& file);
    void ensureMapClass();
    bool saving = false;
};

} // namespace vimor
