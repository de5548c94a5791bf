// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Element/PluginLibrary.h"

#include "Libraries/VimorSDK/Element/DynamicallyLinkedPluginLibrary.h"

#include <algorithm>

namespace vimor
{
// Gives plugin libraries empty lifecycle hooks and drives those hooks from the library that holds
// them. The free functions look at direct children and recognise plugins by dynamic_cast, so
// nested libraries are not reached. Unloading walks the list backwards in two passes, while the
// rendering notifications walk it forwards.
PluginLibrary::PluginLibrary() = default;
PluginLibrary::~PluginLibrary() = default;

void PluginLibrary::initialize() {}
void PluginLibrary::deinitialize() {}
void PluginLibrary::onRenderingServiceStart (graphics::GraphicsContext&) {}
void PluginLibrary::onRenderingServiceStop (graphics::GraphicsContext&) {}

void unloadPluginLibraries (qel::Library& library)
{
    // Last loaded first: a plugin deriving from an earlier one goes before it, through its own
    // unloading rather than as a dependent of the earlier one's removal.
    const auto& children = library.getChildLibraries();
    // i is one past the candidate, and the size is read again after each step because one removal
    // can take several children away. With 4 children, if handling the last leaves 2, i becomes
    // min (3, 2) = 2 and the index stays in range.
    for (size_t i = children.size(); i > 0; i = std::min (i - 1, children.size()))
    {
        if (auto* dynamic = dynamic_cast<DynamicallyLinkedPluginLibrary*> (children[i - 1]))
        {
            dynamic->unload();
            library.removeChildLibrary (dynamic);
        }
    }
    for (size_t i = children.size(); i > 0; i = std::min (i - 1, children.size()))
    {
        if (auto* plugin = dynamic_cast<PluginLibrary*> (children[i - 1]))
        {
            // The cast selects the framework's operation, which PluginLibrary hides; without it
            // the plugin's own hook would run twice.
            static_cast<qel::Library*> (plugin)->deinitialize();
            plugin->deinitialize();
            library.removeChildLibrary (plugin);
        }
    }
}

void notifyRenderingServiceStart (qel::Library& library, graphics::GraphicsContext& context)
{
    for (auto* child : library.getChildLibraries())
        if (auto* plugin = dynamic_cast<PluginLibrary*> (child))
            plugin->onRenderingServiceStart (context);
}

void notifyRenderingServiceStop (qel::Library& library, graphics::GraphicsContext& context)
{
    for (auto* child : library.getChildLibraries())
        if (auto* plugin = dynamic_cast<PluginLibrary*> (child))
            plugin->onRenderingServiceStop (context);
}

} // namespace vimor
