// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// What the test plugins report to the test program: they call pluginTestHooks, which the test
// program defines and exports.
#pragma once

#include <juce_core/juce_core.h>

namespace qel
{
class Object;
}

namespace pluginTestSupport
{
/** The test plugins' record of their calls. */
struct PluginTestHooks
{
    /** "initialize", "classes initialized" (seen by initialize), "onRenderingServiceStart",
        "onRenderingServiceStop", "deinitialize", "destroyed", in the order they arrived. */
    juce::StringArray calls;
    /** The test plugin library's parent (its wrapper) when its destructor ran. */
    qel::Object* parentAtDestruction = nullptr;
    /** Whether the parent's shared object was still open when the destructor ran. */
    bool openAtDestruction = false;
    /** Set by the destructor of the object the wrong-object plugin returns. */
    bool otherObjectDestroyed = false;
};

/** The test program's hooks. */
PluginTestHooks& pluginTestHooks();
/** Whether library (a DynamicallyLinkedPluginLibrary) still has its shared object open. */
bool isPluginWrapperOpen (qel::Object* library);

} // namespace pluginTestSupport
