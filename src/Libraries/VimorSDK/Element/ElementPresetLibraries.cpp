// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Element/ElementPresetLibraries.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Runtime/Service.h"
#include "Libraries/Framework/Startup/Program.h"

namespace vimor
{
// Keeps the user's preset library beside a list of included ones, which is rebuilt from the
// selected library files whenever that selection changes. The rebuild fills the list quietly and
// announces it once; childChanged answers that announcement by bringing the first standard library
// to the front. Loading and searching cover the included libraries, while saving covers the user
// library too.
void ElementPresetLibraries::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ElementPresetLibraries::userLibrary, "ElementPresetLibrary", "userLibrary");
    c.variable (&ElementPresetLibraries::libraries, "OwnedVector(ElementPresetLibrary)", "libraries");
    c.variable (&ElementPresetLibraries::libraryFiles, "Selection(ElementPresetLibraryFile)", "libraryFiles");
}

ElementPresetLibraries::ElementPresetLibraries()
    : qel::Object (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

ElementPresetLibrary* ElementPresetLibraries::findLibrary (const juce::String& name)
{
    // The name "user" is reserved and tested first, so an included library with that name is not
    // reached through this method.
    if (name == "user")
        return &userLibrary;
    for (int i = 0; i < libraries.size(); ++i)
        if (auto* library = getLibrary (i); library != nullptr && library->getName() == name)
            return library;
    return nullptr;
}

void ElementPresetLibraries::loadAll (qel::ExecutionContext& context)
{
    for (int i = 0; i < libraries.size(); ++i)
        if (auto* library = getLibrary (i))
            library->loadAll (context);
}

void ElementPresetLibraries::saveAll()
{
    userLibrary.saveAll();
    for (int i = 0; i < libraries.size(); ++i)
        if (auto* library = getLibrary (i))
            library->saveAll();
}

// Searches only collections already in memory; a library whose files have not been loaded adds
// nothing, so loadAll comes first for a full search. The match is case-sensitive, and matches are
// added after what result already holds.
void ElementPresetLibraries::findPresetsByName (const juce::String& text, std::vector<qel::Preset*>& result, qel::Class* elementClass)
{
    for (int i = 0; i < libraries.size(); ++i)
        if (auto* library = getLibrary (i))
            for (auto& [key, value] : library->presets.getEntries())
                if (auto* collection = dynamic_cast<ElementPresets*> (value))
                {
                    auto* cls = collection->elementClass.getValue();
                    // A collection without class passes only when no class is asked for.
                    if (elementClass != nullptr && (cls == nullptr || ! cls->inheritsFrom (elementClass)))
                        continue;
                    for (int p = 0; p < collection->presets.size(); ++p)
                        if (auto* preset = dynamic_cast<qel::Preset*> (collection->presets.getElement (p)); preset != nullptr && preset->name.getValue().contains (text))
                            result.push_back (preset);
                }
}

juce::File ElementPresetLibraries::getUserPresetsFolder()
{
    auto* program = qel::getProgram();
    auto* service = program != nullptr ? program->findServiceByName ("userinterface") : nullptr;
    // An empty File means the folder is not known yet. rebuildLibraries tests for it before
    // replacing a path.
    if (service == nullptr || ! service->isThreadRunning())
        return {};
    return program->getUserDataDirectory ("user-presets");
}

void ElementPresetLibraries::rebuildLibraries()
{
    // A usable directory is kept. A path that is set but is no directory is replaced only by a
    // known folder, so an empty answer from getUserPresetsFolder does not wipe it.
    if (userLibrary.directory.getPath().isEmpty() || ! userLibrary.directory.getFile().isDirectory())
        if (const auto folder = getUserPresetsFolder(); folder != juce::File() || userLibrary.directory.getPath().isEmpty())
            userLibrary.directory.setValue (folder, true);

    const auto userFolder = userLibrary.directory.getPath().isNotEmpty() ? userLibrary.directory.getFile() : juce::File();
    // Clearing and appending are both silent; the single changed call at the end keeps
    // childChanged from reacting to a half-built list.
    libraries.clear (false);
    for (int i = 0; i < libraryFiles.size(); ++i)
    {
        auto* libraryFile = libraryFiles.get (i);
        // The user's folder may also be among the selected files. Skipping it avoids two libraries
        // that would write to the same directory.
        if (libraryFile == nullptr || (userFolder != juce::File() && libraryFile->getNativeFile() == userFolder))
            continue;
        auto* library = static_cast<ElementPresetLibrary*> (qel::classOf<ElementPresetLibrary>()->createObject (nullptr));
        library->directory.setValue (libraryFile->getNativeFile(), false);
        // The directory was set without notification, so the library's own childChanged does not
        // derive the name; it is set by hand, as is the link back from the file below.
        library->setName (libraryFile->getNativeFile().getFileNameWithoutExtension());
        library->file.set (libraryFile, false);
        libraryFile->setLibrary (library);
        library->refreshNames();
        libraries.append (library, false);
    }
    libraries.changed();
}

bool ElementPresetLibraries::isStandardLibrary (ElementPresetLibrary& library)
{
    auto* libraryFile = library.file.get();
    return libraryFile != nullptr && libraryFile->isStandardLibraryFile();
}

void ElementPresetLibraries::childChanged (qel::Object* child, qel::Object* origin)
{
    qel::Object::childChanged (child, origin);
    // Only a change of the selection itself counts, not one that starts inside a selected file.
    // The rebuild announces libraries itself, which is why this branch can return at once.
    if (child == &libraryFiles && origin == &libraryFiles)
    {
        rebuildLibraries();
        return;
    }
    if (child != &libraries || origin != &libraries || reordering)
        return;
    for (int i = 0; i < libraries.size(); ++i)
    {
        auto* library = getLibrary (i);
        if (library == nullptr || ! isStandardLibrary (*library))
            continue;
        // With libraries A, S1, B, S2, where S1 and S2 are standard, S1 moves to the front and the
        // loop ends, so S2 is not moved ahead of it.
        if (i > 0)
        {
            // The move notifies and so calls this method again; the flag makes that inner call
            // return before it looks at the order.
            reordering = true;
            libraries.move (i, 0, true);
            reordering = false;
        }
        break;
    }
}

} // namespace vimor

namespace vimor
{
ElementPresetLibrary* ElementPresetLibraries::getLibrary (int index) const
{
    // Gives null for an element of another type as well, which is why the loops above test each
    // result.
    return dynamic_cast<ElementPresetLibrary*> (libraries.getElement (index));
}
} // namespace vimor
