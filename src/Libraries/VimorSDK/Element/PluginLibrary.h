// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace graphics
{
class GraphicsContext;
}

namespace vimor
{
/**
    The component library of a plugin: linked into the program, or returned by the entry point
    "createPluginLibrary" of a shared object in the plugins folder (DynamicallyLinkedPluginLibrary).

    A concrete plugin library names itself and declares its classes in its constructor; the four
    lifecycle calls default to nothing. initialize and deinitialize hide qel::Library's framework
    operations of the same names: through a qel::Library the framework's run, through a
    PluginLibrary the plugin's own.

    @code
    class BlurPluginLibrary : public vimor::PluginLibrary
    {
    public:
        BlurPluginLibrary() { qel::declareClass<Blur> (*this, "Blur", "LayerModifier"); }
        juce::String getName() const override { return "Blur"; }
    };
    extern "C" __attribute__ ((visibility ("default"))) qel::Object* createPluginLibrary() { return new BlurPluginLibrary(); }
    @endcode
*/
class PluginLibrary : public qel::Library
{
public:
    PluginLibrary();
    ~PluginLibrary() override;

    /** Called once after creation, before the top-level library initialises the classes. */
    virtual void initialize();
    /** Called once at unloading, after the framework deinitialised the classes and children,
        before the library is deleted. */
    virtual void deinitialize();
    /** The rendering service has created its graphics context and standard resources. */
    virtual void onRenderingServiceStart (graphics::GraphicsContext& context);
    /** The rendering service finalises, before its standard resources are released. */
    virtual void onRenderingServiceStop (graphics::GraphicsContext& context);
};

/** Unloads the plugin libraries among the library's direct children: first every dynamically
    linked one (its library deleted before its shared object is closed), then the linked ones
    (framework deinitialisation, then deinitialize, then deletion). Other children stay. */
void unloadPluginLibraries (qel::Library& library);

/** Calls onRenderingServiceStart on every plugin library among the library's direct children. */
void notifyRenderingServiceStart (qel::Library& library, graphics::GraphicsContext& context);

/** Calls onRenderingServiceStop on every plugin library among the library's direct children. */
void notifyRenderingServiceStop (qel::Library& library, graphics::GraphicsContext& context);

} // namespace vimor
