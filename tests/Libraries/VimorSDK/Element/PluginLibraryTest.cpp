// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../VimorSDKTestSupport.h"
#include "Libraries/Graphics/Context/NullGraphicsContext.h"
#include "PluginTestHooks.h"

#include "Libraries/VimorSDK/Element/DynamicallyLinkedPluginLibrary.h"

namespace pluginTestSupport
{
PluginTestHooks& pluginTestHooks()
{
    // One record serves the whole program and the plugins that call in. It is built on the first
    // call and outlives each single test, which is why the fixture resets it.
    static PluginTestHooks hooks;
    return hooks;
}

bool isPluginWrapperOpen (qel::Object* library)
{
    // A null pointer or an object of another class makes the cast give null, and the answer is
    // then false.
    auto* wrapper = dynamic_cast<vimor::DynamicallyLinkedPluginLibrary*> (library);
    return wrapper != nullptr && wrapper->isOpen();
}
} // namespace pluginTestSupport

namespace pluginLibraryTest
{
using pluginTestSupport::pluginTestHooks;

juce::File pluginFile (const char* name)
{
    // Only builds the path and does not look for the file, so the test for a missing module can
    // use it too.
    return juce::File (VIMOR_TEST_PLUGIN_FOLDER).getChildFile (name);
}

/** A plugin library linked into the program, recording its calls beside the test plugin's. */
class LinkedPluginLibrary : public vimor::PluginLibrary
{
public:
    juce::String getName() const override { return "Linked"; }
    // The text depends on whether the library still counts as initialized at this moment. The
    // unloading test expects the short form, so the flag must be cleared before this call.
    void deinitialize() override { pluginTestHooks().calls.add (isLibraryInitialized() ? "linked deinitialize, classes initialized" : "linked deinitialize"); }
};

// Derives from Library and not from PluginLibrary, so unloading the plugins has to leave it in
// place.
class OtherLibrary : public qel::Library
{
public:
    juce::String getName() const override { return "Other"; }
};

class PluginLibraries : public vimortest::SdkTest
{
protected:
    // Clears what earlier tests recorded; otherwise their calls would stand at the front of the
    // lists compared here.
    void SetUp() override { pluginTestHooks() = {}; }
    qel::TopLevelLibrary host;
};

TEST_F (PluginLibraries, ALoadedPluginRegistersItsClassesAndReceivesItsCallsInOrder)
{
    juce::String error;
    ASSERT_TRUE (vimor::loadDynamicPluginLibrary (host, pluginFile ("TestPlugin.so"), error)) << error;
    EXPECT_EQ (error, "");
    ASSERT_EQ (host.getChildLibraries().size(), 1u);

    auto* wrapper = vimor::findDynamicallyLinkedPluginLibrary (host, "TestPlugin");
    ASSERT_NE (wrapper, nullptr);
    // The lookup takes the file name without its extension, while getName() below returns it with
    // the extension.
    EXPECT_EQ (vimor::findDynamicallyLinkedPluginLibrary (host, "TestPlugin.so"), nullptr);
    EXPECT_EQ (wrapper->getName(), "TestPlugin.so");
    ASSERT_NE (wrapper->getPluginLibrary(), nullptr);
    EXPECT_EQ (wrapper->getPluginLibrary()->getName(), "Test Plugin");
    EXPECT_TRUE (wrapper->getPluginLibrary()->isLibraryInitialized());

    auto* elementClass = qel::findClassByName ("TestPluginElement");
    ASSERT_NE (elementClass, nullptr);
    {
        // The holder's scope closes before the plugins are unloaded, because the element's code
        // lives in the shared object and must still be there when the element goes.
        vimortest::Held element (elementClass->createObject (nullptr));
        ASSERT_NE (element.object, nullptr);
        EXPECT_EQ (element.object->getClass(), elementClass);
        // This is the default the plugin declares for the variable, since nothing has set it.
        EXPECT_EQ (element.object->getVariableByName ("gain")->toString(), "0.5");
    }

    graphicstest::NullGraphicsContext context;
    vimor::notifyRenderingServiceStart (host, context);
    vimor::notifyRenderingServiceStop (host, context);

    // Taken while the wrapper is alive, as unloading destroys it. Afterwards the address is only
    // compared and not followed.
    const qel::Object* wrapperAddress = wrapper;
    vimor::unloadPluginLibraries (host);
    EXPECT_TRUE (host.getChildLibraries().empty());
    // "classes initialized" does not appear, so the plugin's initialize() runs before the library
    // counts as initialized and its deinitialize() runs after that has ended.
    EXPECT_EQ (pluginTestHooks().calls, juce::StringArray ({ "initialize", "onRenderingServiceStart", "onRenderingServiceStop", "deinitialize", "destroyed" }));
    // Destroyed as the wrapper's child, with the shared object still open.
    EXPECT_EQ (pluginTestHooks().parentAtDestruction, wrapperAddress);
    EXPECT_TRUE (pluginTestHooks().openAtDestruction);
    EXPECT_EQ (qel::findClassByName ("TestPluginElement"), nullptr);
}

TEST_F (PluginLibraries, UnloadingRemovesDynamicPluginsFirstThenLinkedOnesAndLeavesOtherLibraries)
{
    auto* other = new OtherLibrary();
    host.addChildLibrary (new LinkedPluginLibrary());
    host.addChildLibrary (other);
    juce::String error;
    // The dynamic plugin is added last, behind the linked library, so being unloaded first cannot
    // come from its position in the list.
    ASSERT_TRUE (vimor::loadDynamicPluginLibrary (host, pluginFile ("TestPlugin.so"), error)) << error;
    ASSERT_EQ (host.getChildLibraries().size(), 3u);

    vimor::unloadPluginLibraries (host);
    ASSERT_EQ (host.getChildLibraries().size(), 1u);
    EXPECT_EQ (host.getChildLibraries()[0], other);
    // "destroyed" precedes "linked deinitialize": the dynamic plugin is completely gone before the
    // linked one is told to stop.
    EXPECT_EQ (pluginTestHooks().calls, juce::StringArray ({ "initialize", "deinitialize", "destroyed", "linked deinitialize" }));
}

TEST_F (PluginLibraries, AModuleWithoutEntryPointLoadsNothingAndReportsNothing)
{
    juce::String error;
    // A module that loads but has no entry point counts as success with nothing added, unlike one
    // whose entry point returns the wrong kind of object.
    EXPECT_TRUE (vimor::loadDynamicPluginLibrary (host, pluginFile ("NoEntryPlugin.so"), error));
    EXPECT_EQ (error, "");
    EXPECT_TRUE (host.getChildLibraries().empty());

    // The next plugin still loads.
    EXPECT_TRUE (vimor::loadDynamicPluginLibrary (host, pluginFile ("TestPlugin.so"), error)) << error;
    EXPECT_EQ (host.getChildLibraries().size(), 1u);
    vimor::unloadPluginLibraries (host);
}

TEST_F (PluginLibraries, AnEntryPointReturningAnotherObjectFailsAndThatObjectIsDestroyed)
{
    const auto path = pluginFile ("WrongObjectPlugin.so");
    juce::String error;
    EXPECT_FALSE (vimor::loadDynamicPluginLibrary (host, path, error));
    EXPECT_EQ (error, "Dynamic library " + path.getFullPathName() + " did not return a plugin library");
    // The flag is set by a destructor that lives in the module itself, so the object has to be
    // destroyed before the module is closed.
    EXPECT_TRUE (pluginTestHooks().otherObjectDestroyed);
    EXPECT_TRUE (host.getChildLibraries().empty());
}

TEST_F (PluginLibraries, APathThatIsNoLoadableModuleFailsWithTheLoadersMessage)
{
    // This file exists and has the right suffix but holds plain text, so it fails for another
    // reason than the missing path does.
    const juce::TemporaryFile textFile (".so");
    ASSERT_TRUE (textFile.getFile().replaceWithText ("not a shared object"));
    for (const auto& path : { pluginFile ("Missing.so"), textFile.getFile() })
    {
        juce::String error;
        EXPECT_FALSE (vimor::loadDynamicPluginLibrary (host, path, error)) << path.getFullPathName();
        const auto prefix = "Could not load dynamic library " + path.getFullPathName() + ": ";
        EXPECT_TRUE (error.startsWith (prefix)) << error;
        // The loader's own wording differs between systems, so the test asks only that some text
        // follows the prefix.
        EXPECT_GT (error.length(), prefix.length()) << error;
        EXPECT_TRUE (host.getChildLibraries().empty());
    }
}

} // namespace pluginLibraryTest
