// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The SDK's project component over the layer and graphics components.
#pragma once

#include "../Graphics/Renderer/RendererTestSupport.h"

#include "Libraries/VimorSDK/Project/VimorSDKProjectLibrary.h"

namespace projecttest
{
/** Adds the renderer and layer components, then the project component, unless they are there. */
inline void ensureProjectLibrary()
{
    renderertest::ensureRendererLibrary();
    auto* sdk = qel::getTopLevelLibrary().findChildLibrary ("VimorSDK");
    if (sdk->findChildLibrary ("Project") == nullptr)
    {
        auto* project = new vimor::VimorSDKProjectLibrary();
        sdk->addChildLibrary (project);
        project->initialize();
    }
}

/** Removes the project component, then the graphics component. */
inline void unloadProjectLibrary()
{
    if (auto* sdk = qel::getTopLevelLibrary().findChildLibrary ("VimorSDK"))
        sdk->removeChildLibrary ("Project");
    renderertest::unloadGraphicsLibrary();
}

} // namespace projecttest
