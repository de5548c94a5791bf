// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Engine/RenderingEngine/VimorSDKEngineRenderingEngineLibrary.h"

namespace vimor
{
VimorSDKEngineRenderingEngineLibrary::VimorSDKEngineRenderingEngineLibrary()
{
    // The output callbacks and the engine's tasks are declared here as they come.
}

VimorSDKEngineRenderingEngineLibrary::~VimorSDKEngineRenderingEngineLibrary()
{
    const auto classes = getClasses();
    for (auto it = classes.rbegin(); it != classes.rend(); ++it)
        removeClass (*it);
}

juce::String VimorSDKEngineRenderingEngineLibrary::getName() const
{
    return "RenderingEngine";
}

} // namespace vimor
