// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/VimorSDK/Element/PluginLibrary.h"

namespace vimor
{
/**
    A plugin loaded from a shared object: opens it, asks its entry point "createPluginLibrary"
    for a new plugin library, and owns both. The plugin library is the wrapper's only child
    library; it is deleted before the shared object is closed.

    Entry point of a plugin (the host exports its own symbols, so a plugin links no copy of the
    engine's libraries and shares its class registry):
    @code
    extern "C" __attribute__ ((visibility ("default"))) qel::Object* createPluginLibrary();
    @endcode

    Threads: loaded and unloaded on the main thread at start-up and shutdown.
    @see loadDynamicPluginLibrary
*/
class DynamicallyLinkedPluginLibrary : public PluginLibrary
{
    QEL_OBJECT (DynamicallyLinkedPluginLibrary, PluginLibrary)

public:
    DynamicallyLinkedPluginLibrary();
    /** Unloads. */
    ~DynamicallyLinkedPluginLibrary() override;

    /** The shared object's file name, extension included. */
    juce::String getName() const override;

    /** Opens the shared object and obtains its plugin library, which receives initialize and
        becomes this library's child. True when the object opened (also when it has no entry
        point: nothing is added); false with errorText set when it does not open or its entry
        point returns no plugin library (the returned object is destroyed, the object closed). */
    bool load (const juce::File& path, juce::String& errorText);
    /** Deinitialises and deletes the plugin library, then closes the shared object; nothing when
        it is not open. */
    void unload();

    /** Nothing: the plugin library receives its own call in load. */
    void initialize() override;
    /** Nothing: the plugin library receives its own call in unload. */
    void deinitialize() override;
    /** Passes the call on to the plugin library, when there is one. */
    void onRenderingServiceStart (graphics::GraphicsContext& context) override;
    /** Passes the call on to the plugin library, when there is one. */
    void onRenderingServiceStop (graphics::GraphicsContext& context) override;

    /** The shared object that was asked for. */
    const juce::File& getFile() const noexcept { return file; }
    /** Whether the shared object is open. */
    bool isOpen() const noexcept { return handle.getNativeHandle() != nullptr; }
    /** The plugin library returned by the entry point, or null. */
    PluginLibrary* getPluginLibrary();

private:
    juce::File file;
    juce::DynamicLibrary handle;
    qel::ObjectWeakPointer pluginLibrary;
};

/** Loads one plugin shared object under parent (the top-level library at start-up, which
    initialises what it receives). False with errorText when it fails; a failure leaves nothing
    in the library tree. True with an empty errorText, and nothing added, for a shared object
    without entry point. */
bool loadDynamicPluginLibrary (qel::Library& parent, const juce::File& path, juce::String& errorText);

/** Among the library's direct children, the first dynamically linked plugin whose shared
    object's file name without extension equals name; null when none. */
DynamicallyLinkedPluginLibrary* findDynamicallyLinkedPluginLibrary (const qel::Library& library, const juce::String& name);

} // namespace vimor
