// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Element/ElementPresetLibrary.h"

#include "Libraries/VimorSDK/Element/ElementPresetLibraries.h"
#include "Libraries/VimorSDK/Element/ElementPresetLibraryFile.h"

#include "Libraries/Framework/Exchange/ObjectExporter.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/State/StateFile.h"

namespace vimor
{
namespace
{
// Keeps the presets of each element class in a collection of its own, backed by one file per class
// in the library's directory. A list of file names tells cheaply which classes have presets, and a
// collection is read from its file on first request and then served from the map. Changes to the
// collections travel up to the library, which writes them back unless it is not writable. The name
// list has to be renewed after files are added or removed, because it is not scanned again while
// it has entries.
const char* const presetsMapClassName = "Map({key=ClassObject, value=ElementPresets})";
}

ElementPresetsMap::ElementPresetsMap()
{
    setClass (staticMetaClass);
    // Without this flag a change inside a collection would stop at the map and the library would
    // not save it.
    setFlag (flagPropagateChildrenChanges);
}

//==============================================================================
void ElementPresetLibrary::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ElementPresetLibrary::names, "StringVector", "names");
    c.variable (&ElementPresetLibrary::directory, "NativeDirectory", "directory");
    c.variable (&ElementPresetLibrary::file, "WeakPointer(ElementPresetLibraryFile)", "file");
    c.variable (&ElementPresetLibrary::presets, "ElementPresetsMap", "presets");
}

ElementPresetLibrary::ElementPresetLibrary()
    : qel::NameableObject (staticMetaClass, {})
{
    qel::parentDeclaredMembers (*this);
    // The collections are counted children of the library: their changes reach it too.
    setFlag (flagPropagateChildrenChanges);
}

ElementPresetLibrary::ElementPresetLibrary (const juce::File& folder)
    : ElementPresetLibrary()
{
    // The silent setValue does not reach childChanged, so the name is derived here in the same
    // way.
    directory.setValue (folder, false);
    setName (folder.getFileNameWithoutExtension());
}

ElementPresetLibrary::ElementPresetLibrary (ElementPresetLibraryFile& libraryFile)
    : ElementPresetLibrary (libraryFile.getNativeFile())
{
    file.set (&libraryFile, false);
    libraryFile.setLibrary (this);
}

ElementPresetLibrary::~ElementPresetLibrary()
{
    // The file may meanwhile point to a newer library, for example after a rebuild. Only a link
    // that still leads to this object is cleared.
    if (auto* libraryFile = file.get(); libraryFile != nullptr && libraryFile->getLibrary() == this)
        libraryFile->setLibrary (nullptr);
}

bool ElementPresetLibrary::isWritable() const
{
    // The cast is needed because get is not callable on a const pointer. A library without file,
    // like the user's own, is writable.
    auto* libraryFile = const_cast<qel::WeakPointer<ElementPresetLibraryFile>&> (file).get();
    return libraryFile == nullptr || libraryFile->editable.getValue() != qel::ActivationState::inactive;
}

juce::File ElementPresetLibrary::getPresetFile (qel::Class& elementClass) const
{
    // The flat name is the link between class, file and name list: a class with flat name Grid is
    // stored in Grid.preset and listed as "Grid", which is what hasPresetsFor looks up.
    return directory.getFile().getChildFile (elementClass.getFlatName() + ".preset");
}

void ElementPresetLibrary::refreshNames()
{
    // A filled list is taken as valid, so new files on disk show up only through invalidateNames.
    // An empty folder leaves the list empty and is therefore scanned again on the next call.
    if (names.size() > 0)
        return;
    const auto folder = directory.getFile();
    if (directory.getPath().isEmpty() || ! folder.isDirectory())
        return;
    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*.preset", juce::File::findFiles))
        names.append (new qel::StringObject (entry.getFile().getFileNameWithoutExtension()), false);
    names.changed();
}

void ElementPresetLibrary::invalidateNames()
{
    names.clear (true);
    refreshNames();
}

bool ElementPresetLibrary::hasPresetsFor (qel::Class& elementClass)
{
    if (names.size() == 0)
        refreshNames();
    return names.indexOf (elementClass.getFlatName()) >= 0;
}

void ElementPresetLibrary::ensureMapClass()
{
    // The class is set only while the map is empty, so existing entries never meet a change of map
    // class. Methods that fill the map call this first, directly or through findPresets.
    if (presets.size() == 0)
        if (auto* mapClass = qel::findClassByName (presetsMapClassName))
            presets.setClass (mapClass);
}

ElementPresets* ElementPresetLibrary::loadFile (qel::ExecutionContext& context, const juce::File& file)
{
    if (! file.existsAsFile())
        return nullptr;
    // On success the caller receives one reference and must release it once the map holds the
    // collection. On failure that reference is released here, so a partly loaded collection is not
    // handed out.
    auto* loaded = static_cast<ElementPresets*> (qel::classOf<ElementPresets>()->createObject (this));
    loaded->addReference();
    if (! qel::loadObjectFromStateFile (*loaded, context, file))
    {
        loaded->releaseReference();
        return nullptr;
    }
    return loaded;
}

// Looks in the map, then in the name list, and opens a file only when both steps leave it
// necessary. A failed load is not remembered, so the next call tries the file again.
ElementPresets* ElementPresetLibrary::findPresets (qel::ExecutionContext& context, qel::Class& elementClass)
{
    ensureMapClass();
    if (auto* found = presets.find (qel::ClassObject (&elementClass)))
        return found;
    if (! hasPresetsFor (elementClass))
        return nullptr;
    auto* loaded = loadFile (context, getPresetFile (elementClass));
    if (loaded == nullptr)
        return nullptr;
    presets.set (new qel::ClassObject (&elementClass), loaded, true);
    // Released only after the map has taken the collection; the returned pointer stays owned by
    // the map.
    loaded->releaseReference();
    return loaded;
}

ElementPresets* ElementPresetLibrary::getOrCreatePresets (qel::Class& elementClass)
{
    if (auto* found = findPresets (*qel::getExecutionContext(), elementClass))
        return found;
    auto* created = static_cast<ElementPresets*> (qel::classOf<ElementPresets>()->createObject (this));
    // The class must be set before the collection enters the map, since savePresets writes no file
    // for a collection without class.
    created->elementClass.setValue (&elementClass, false);
    presets.set (new qel::ClassObject (&elementClass), created, true);
    return created;
}

void ElementPresetLibrary::collectPresets (qel::ExecutionContext& context, qel::Class& elementClass, std::vector<qel::Preset*>& result)
{
    if (auto* found = findPresets (context, elementClass))
        found->collectPresets (result);
}

void ElementPresetLibrary::collectPresetNames (qel::ExecutionContext& context, qel::Class& elementClass, juce::StringArray& result)
{
    std::vector<qel::Preset*> found;
    collectPresets (context, elementClass, found);
    for (auto* preset : found)
        result.add (preset->name.getValue());
}

void ElementPresetLibrary::addPresets (ElementPresets* added)
{
    if (added == nullptr)
        return;
    // Holds the collection during the transfer, as its presets may be moved out or the map may
    // take it over. A collection without class is not added.
    added->addReference();
    if (auto* cls = added->elementClass.getValue())
    {
        if (auto* existing = findPresets (*qel::getExecutionContext(), *cls))
        {
            while (added->presets.size() > 0)
            {
                // Index 0 is taken each time because the vector shrinks with every removal, which
                // also keeps the presets in order.
                auto* preset = static_cast<qel::Preset*> (added->presets.getElement (0));
                // Between removal and append no vector owns the preset; this reference keeps it
                // alive in that gap.
                preset->addReference();
                added->presets.removeAt (0, false);
                existing->presets.append (preset, true);
                preset->releaseReference();
            }
        }
        else
        {
            presets.set (new qel::ClassObject (cls), added, true);
        }
    }
    added->releaseReference();
}

void ElementPresetLibrary::removePresets (qel::Class& elementClass)
{
    // The map entry goes first: saveAll writes a file for every collection in the map, so one left
    // there could bring the deleted file back.
    presets.remove (qel::ClassObject (&elementClass), true);
    const auto file = getPresetFile (elementClass);
    if (file.existsAsFile())
    {
        file.deleteFile();
        qel::getCompanionFile (file).deleteFile();
    }
    // Comes last so that the new scan no longer finds the file.
    invalidateNames();
}

void ElementPresetLibrary::loadAll (qel::ExecutionContext& context)
{
    // Equal counts mean everything is loaded. With 4 names and 3 collections the map is cleared
    // and all 4 files are read again; a file that fails to load keeps the counts apart, so each
    // later call repeats the reading.
    if (names.size() > 0 && presets.size() == names.size())
        return;
    refreshNames();
    presets.clear (false);
    ensureMapClass();
    for (int i = 0; i < names.size(); ++i)
    {
        const auto file = directory.getFile().getChildFile (static_cast<qel::StringObject*> (names.getElement (i))->getValue() + ".preset");
        if (auto* loaded = loadFile (context, file))
        {
            // The key is the class stored in the file, not one derived from the file name. A
            // collection without class is left out and freed by the release below.
            if (auto* cls = loaded->elementClass.getValue())
                presets.set (new qel::ClassObject (cls), loaded, false);
            loaded->releaseReference();
        }
    }
    // The entries were set silently, so listeners hear of the whole load once.
    presets.changed();
}

void ElementPresetLibrary::savePresets (ElementPresets& collection, bool refresh)
{
    // Returns before the folder is created, so a library that is not writable leaves the disk
    // untouched.
    if (! isWritable())
        return;
    const auto folder = directory.getFile();
    if (! folder.isDirectory())
        folder.createDirectory();
    if (auto* cls = collection.elementClass.getValue())
    {
        auto state = qel::exportToState (collection, qel::ObjectExporter::skipDefaults | qel::ObjectExporter::noUids | qel::ObjectExporter::savingFile);
        if (state != nullptr)
            qel::saveToFile (*state, *qel::getExecutionContext(), getPresetFile (*cls));
    }
    // saveAll passes false and renews the names once at the end instead of scanning the folder
    // after every collection.
    if (refresh)
        invalidateNames();
}

void ElementPresetLibrary::saveAll()
{
    // While this is set, childChanged does not start another saveAll in answer to changes that
    // occur during the writing.
    saving = true;
    for (auto& [key, value] : presets.getEntries())
        if (auto* collection = dynamic_cast<ElementPresets*> (value))
            savePresets (*collection, false);
    saving = false;
    invalidateNames();
}

juce::String ElementPresetLibrary::getFriendlyName() const
{
    if (auto* libraryFile = const_cast<qel::WeakPointer<ElementPresetLibraryFile>&> (file).get())
        return libraryFile->getFriendlyName();
    return "User Presets";
}

// Keeps the link from the file and the library's name in step with its variables, and saves when
// the contents of a collection change. Only changes that start at an owned vector, such as adding
// or removing a preset, trigger saveAll here; new values inside a preset are written by
// ElementPreset::storeFrom itself.
void ElementPresetLibrary::childChanged (qel::Object* child, qel::Object* origin)
{
    qel::NameableObject::childChanged (child, origin);
    if (child == &file)
    {
        if (auto* libraryFile = file.get())
            libraryFile->setLibrary (this);
    }
    else if (child == &directory)
        setName (directory.getFile().getFileNameWithoutExtension());
    else if ((child == &presets || dynamic_cast<ElementPresets*> (child) != nullptr) && ! saving && dynamic_cast<qel::ObjectOwnedVector*> (origin) != nullptr)
        saveAll();
}

} // namespace vimor
