// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Element/DynamicallyLinkedPluginLibrary.h"

#include "Platform/SharedLibrary.h"

namespace vimor
{
namespace
{
using CreatePluginLibraryFunction = qel::Object* (*) ();
}

DynamicallyLinkedPluginLibrary::DynamicallyLinkedPluginLibrary() = default;

DynamicallyLinkedPluginLibrary::~DynamicallyLinkedPluginLibrary()
{
    unload();
}

juce::String DynamicallyLinkedPluginLibrary::getName() const
{
    return file.getFileName();
}

PluginLibrary* DynamicallyLinkedPluginLibrary::getPluginLibrary()
{
    // Casting a null pointer gives null, so this answers null before a load and after an unload.
    // The callers in this class test for that before they pass anything on.
    return dynamic_cast<PluginLibrary*> (pluginLibrary.get());
}

bool DynamicallyLinkedPluginLibrary::load (const juce::File& path, juce::String& errorText)
{
    file = path;
    const auto pathText = path.getFullPathName();
    // An empty name would open the program itself.
    if (pathText.isEmpty() || ! handle.open (pathText))
    {
        // The loader's message is fetched only after a real attempt to open. An empty path stops
        // the condition before the open call, so the loader has nothing to report and a fixed text
        // is used.
        const auto message = pathText.isEmpty() ? std::string ("no file name") : platform::takeLastLoaderError();
        errorText = "Could not load dynamic library " + pathText + ": " + juce::String (juce::CharPointer_UTF8 (message.c_str()));
        return false;
    }

    auto* create = reinterpret_cast<CreatePluginLibraryFunction> (handle.getFunction ("createPluginLibrary"));
    if (create == nullptr)
    {
        // A shared object without the entry point counts as a success. It is closed again and no
        // child is added, which is how loadDynamicPluginLibrary recognises the case.
        handle.close();
        return true;
    }

    auto* created = create();
    if (auto* plugin = dynamic_cast<PluginLibrary*> (created))
    {
        // The weak pointer is set first, so getPluginLibrary already answers while initialize
        // runs. The plugin joins the library tree only after its own initialize has returned.
        pluginLibrary.set (plugin, true);
        plugin->initialize();
        addChildLibrary (plugin);
        return true;
    }

    // Nothing owns what the entry point returned: it goes while its code is still loaded.
    if (created != nullptr)
        created->destroy();
    handle.close();
    errorText = "Dynamic library " + pathText + " did not return a plugin library";
    return false;
}

void DynamicallyLinkedPluginLibrary::unload()
{
    // The open handle is the only state tested. The destructor may therefore run after an explicit
    // unload, or after a load that kept nothing open, without repeating any work.
    if (! isOpen())
        return;
    if (auto* plugin = getPluginLibrary())
    {
        static_cast<qel::Library*> (plugin)->deinitialize();
        plugin->deinitialize();
    }
    // The plugin library's code lives in the shared object: delete it before closing.
    while (! getChildLibraries().empty())
        removeChildLibrary (getChildLibraries().back());
    pluginLibrary.set (nullptr, false);
    handle.close();
}

void DynamicallyLinkedPluginLibrary::initialize() {}
void DynamicallyLinkedPluginLibrary::deinitialize() {}

void DynamicallyLinkedPluginLibrary::onRenderingServiceStart (graphics::GraphicsContext& context)
{
    if (auto* plugin = getPluginLibrary())
        plugin->onRenderingServiceStart (context);
}

void DynamicallyLinkedPluginLibrary::onRenderingServiceStop (graphics::GraphicsContext& context)
{
    if (auto* plugin = getPluginLibrary())
        plugin->onRenderingServiceStop (context);
}

bool loadDynamicPluginLibrary (qel::Library& parent, const juce::File& path, juce::String& errorText)
{
    auto wrapper = std::make_unique<DynamicallyLinkedPluginLibrary>();
    if (! wrapper->load (path, errorText))
        return false;
    // The wrapper has a child only when the entry point delivered a plugin library. Without one,
    // the unique_ptr deletes the wrapper on return and the parent is left untouched.
    if (wrapper->getChildLibraries().size() == 1)
        parent.addChildLibrary (wrapper.release());
    return true;
}

DynamicallyLinkedPluginLibrary* findDynamicallyLinkedPluginLibrary (const qel::Library& library, const juce::String& name)
{
    // Children of other classes fail the cast and are passed over. Only the last extension is
    // stripped: plugin.v2.so is found as plugin.v2, not as plugin.
    for (auto* child : library.getChildLibraries())
        if (auto* dynamic = dynamic_cast<DynamicallyLinkedPluginLibrary*> (child))
            if (dynamic->getFile().getFileNameWithoutExtension() == name)
                return dynamic;
    return nullptr;
}

} // namespace vimor
