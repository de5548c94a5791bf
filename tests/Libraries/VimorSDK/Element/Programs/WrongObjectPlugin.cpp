// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// A shared module whose entry point returns an object that is no plugin library.
#include "../PluginTestHooks.h"

#include "Libraries/Framework/Object/Object.h"

namespace wrongObjectPlugin
{
class NotAPluginLibrary : public qel::Object
{
public:
    ~NotAPluginLibrary() override { pluginTestSupport::pluginTestHooks().otherObjectDestroyed = true; }
};
} // namespace wrongObjectPlugin

extern "C" __attribute__ ((visibility ("default"))) qel::Object* createPluginLibrary()
{
    return new wrongObjectPlugin::NotAPluginLibrary();
}
