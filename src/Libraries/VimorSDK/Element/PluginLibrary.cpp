// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Element/PluginLibrary.h"

#include "Libraries/VimorSDK/Element/DynamicallyLinkedPluginLibrary.h"

namespace vimor
{
PluginLibrary::PluginLibrary() = default;
PluginLibrary::~PluginLibrary() = default;

void PluginLibrary::initialize() {}
void PluginLibrary::deinitialize() {}
void PluginLibrary::onRenderingServiceStart (graphics::GraphicsContext&) {}
void PluginLibrary::onRenderingServiceStop (graphics::GraphicsContext&) {}

void unloadPluginLibraries (qel::Library& library)
{
    const auto& children = library.getChildLibraries();
    for (size_t i = 0; i < children.size();)
    {
        if (auto* dynamic = dynamic_cast<DynamicallyLinkedPluginLibrary*> (children[i]))
        {
            dynamic->unload();
            library.removeChildLibrary (dynamic);
        }
        else
        {
            ++i;
        }
    }
    for (size_t i = 0; i < children.size();)
    {
        if (auto* plugin = dynamic_cast<PluginLibrary*> (children[i]))
        {
            static_cast<qel::Library*> (plugin)->deinitialize();
            plugin->deinitialize();
            library.removeChildLibrary (plugin);
        }
        else
        {
            ++i;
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
