// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/VimorSDKLayerLibrary.h"

#include "Libraries/VimorSDK/Layer/2d/VimorSDKLayer2dLibrary.h"

namespace vimor
{
VimorSDKLayerLibrary::VimorSDKLayerLibrary()
{
    addChildLibrary (new VimorSDKLayer2dLibrary());
}

VimorSDKLayerLibrary::~VimorSDKLayerLibrary()
{
    if (auto* child = findChildLibrary ("2d"))
        removeChildLibrary (child);
}

juce::String VimorSDKLayerLibrary::getName() const
{
    return "Layer";
}

} // namespace vimor
