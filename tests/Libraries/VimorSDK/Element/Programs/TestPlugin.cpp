// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// A plugin as a shared module: a library with one element class, whose lifecycle calls go to the
// test program's hooks.
#include "../PluginTestHooks.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Element/PluginLibrary.h"

namespace testPlugin
{
// The plugin's one element class. The host program does not know this type and reaches it by its
// registered name, "TestPluginElement", and its variable by the name "gain".
class PluginElement : public qel::Object
{
    QEL_OBJECT (PluginElement, qel::Object)

public:
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&PluginElement::gain, "Real", "gain", { { "default", "0.5" } }); }
    PluginElement() : Object (staticMetaClass) { gain.setParent (this); }
    qel::Real gain;
};

class TestPluginLibrary : public vimor::PluginLibrary
{
public:
    // Declares the class during construction, so it already belongs to the library when the entry
    // point returns.
    TestPluginLibrary() { qel::declareClass<PluginElement> (*this, "TestPluginElement", "Object"); }
    ~TestPluginLibrary() override
    {
        auto& hooks = pluginTestSupport::pluginTestHooks();
        hooks.calls.add ("destroyed");
        // The parent is read here because this is the last moment it can be: the test compares it
        // with the wrapper's address and expects the wrapper's shared object to be open still, as
        // this very code runs from it.
        hooks.parentAtDestruction = getParent();
        hooks.openAtDestruction = pluginTestSupport::isPluginWrapperOpen (getParent());
    }
    juce::String getName() const override { return "Test Plugin"; }
    void initialize() override
    {
        auto& hooks = pluginTestSupport::pluginTestHooks();
        hooks.calls.add ("initialize");
        // Adds a second entry only if the flag is already set, which lets the test tell the order
        // of the two from the list.
        if (isLibraryInitialized())
            hooks.calls.add ("classes initialized");
    }
    void deinitialize() override
    {
        auto& hooks = pluginTestSupport::pluginTestHooks();
        hooks.calls.add ("deinitialize");
        if (isLibraryInitialized())
            hooks.calls.add ("classes initialized");
    }
    void onRenderingServiceStart (graphics::GraphicsContext&) override { pluginTestSupport::pluginTestHooks().calls.add ("onRenderingServiceStart"); }
    void onRenderingServiceStop (graphics::GraphicsContext&) override { pluginTestSupport::pluginTestHooks().calls.add ("onRenderingServiceStop"); }
};

} // namespace testPlugin

// C linkage keeps the name unmangled so that it can be looked up as text, and default visibility
// exports it even from a module built with hidden symbols. The caller receives a new object as a
// plain qel::Object and has to check its type.
extern "C" __attribute__ ((visibility ("default"))) qel::Object* createPluginLibrary()
{
    return new testPlugin::TestPluginLibrary();
}
