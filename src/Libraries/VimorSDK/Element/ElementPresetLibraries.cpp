// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Element/ElementPresetLibraries.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace vimor
{
void ElementPresetLibraries::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ElementPresetLibraries::userLibrary, "ElementPresetLibrary", "userLibrary");
    c.variable (&ElementPresetLibraries::libraries, "OwnedVector(ElementPresetLibrary)", "libraries");
}

ElementPresetLibraries::ElementPresetLibraries()
    : qel::Object (staticMetaClass)
{
    userLibrary.setParent (this);
    libraries.setParent (this);
}

ElementPresetLibrary* ElementPresetLibraries::findLibrary (const juce::String& name)
{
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

void ElementPresetLibraries::findPresetsByName (const juce::String& text, std::vector<qel::Preset*>& result, qel::Class* elementClass)
{
    for (int i = 0; i < libraries.size(); ++i)
        if (auto* library = getLibrary (i))
            for (auto& [key, value] : library->presets.getEntries())
                if (auto* collection = dynamic_cast<ElementPresets*> (value))
                {
                    auto* cls = collection->elementClass.getValue();
                    if (elementClass != nullptr && (cls == nullptr || ! cls->inheritsFrom (elementClass)))
                        continue;
                    for (int p = 0; p < collection->presets.size(); ++p)
                        if (auto* preset = dynamic_cast<qel::Preset*> (collection->presets.getElement (p)); preset != nullptr && preset->name.getValue().contains (text))
                            result.push_back (preset);
                }
}

ElementPresetLibrary* ElementPresetLibraries::addLibrary (const juce::File& folder)
{
    if (userLibrary.directory.getPath().isNotEmpty() && userLibrary.directory.getFile() == folder)
        return nullptr;
    auto* library = static_cast<ElementPresetLibrary*> (qel::classOf<ElementPresetLibrary>()->createObject (nullptr));
    library->directory.setValue (folder, false);
    library->setName (folder.getFileNameWithoutExtension());
    library->refreshNames();
    libraries.append (library, true);
    return library;
}

bool ElementPresetLibraries::isStandardLibrary (const ElementPresetLibrary& library)
{
    const auto path = library.directory.getPath().replaceCharacter ('\\', '/');
    return path.endsWith ("Standard Pack/Presets/Default.presets") || path.endsWith ("Standard Pack/Presets/Advanced Presets.presets");
}

void ElementPresetLibraries::childChanged (qel::Object* child, qel::Object* origin)
{
    qel::Object::childChanged (child, origin);
    if (child != &libraries || origin != &libraries || reordering)
        return;
    for (int i = 0; i < libraries.size(); ++i)
    {
        auto* library = getLibrary (i);
        if (library == nullptr || ! isStandardLibrary (*library))
            continue;
        if (i > 0)
        {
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
    return dynamic_cast<ElementPresetLibrary*> (libraries.getElement (index));
}
} // namespace vimor
