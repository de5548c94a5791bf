// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/VirtualScreen/SetupVirtualScreenLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Miscellaneous/Setup/VirtualScreen/Mapping3dToUVFragmentColorShader.h"
#include "Plugins/Miscellaneous/Setup/VirtualScreen/MappingVirtualScreen.h"
#include "Plugins/Miscellaneous/Setup/VirtualScreen/SceneVirtualScreen.h"

namespace vimor
{
SetupVirtualScreenLibrary::SetupVirtualScreenLibrary()
{
    qel::declareClass<SceneVirtualScreen> (*this, "SceneVirtualScreen", "VirtualScreen");
    qel::declareClass<Mapping3dToUVFragmentColorShader> (*this, "Mapping3dToUVFragmentColorShader", "StageDisplayColorizer");
    qel::declareClass<MappingVirtualScreen> (*this, "MappingVirtualScreen", "VirtualScreen");
}

juce::String SetupVirtualScreenLibrary::getName() const
{
    return "VirtualScreen";
}

} // namespace vimor
