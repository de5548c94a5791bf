// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/VirtualScreen/SetupVirtualScreenLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Miscellaneous/Setup/VirtualScreen/Mapping3dToUVFragmentColorShader.h"
#include "Plugins/Miscellaneous/Setup/VirtualScreen/MappingVirtualScreen.h"
#include "Plugins/Miscellaneous/Setup/VirtualScreen/SceneVirtualScreen.h"
#include "Plugins/Miscellaneous/Setup/SetupShaderSources.h"

namespace vimor
{
// Registers the component's three classes, each with the name of its parent class and its
// attributes. The colorizer comes before the 3D screen, whose UV renderers each hold one, so
// removal from the last to the first takes the screen away before the colorizer.
SetupVirtualScreenLibrary::SetupVirtualScreenLibrary()
{
    qel::declareClass<SceneVirtualScreen> (*this, "SceneVirtualScreen", "VirtualScreen", { .attributes = { { "friendlyName", "\"2D Virtual Screen\"" } } });
    // The path must match a compiled-in source, as an unknown one asserts. The helper adds the
    // shader's attributes to the options given here, so creatableInteractively is kept.
    qel::declareClass<Mapping3dToUVFragmentColorShader> (*this, "Mapping3dToUVFragmentColorShader", "StageDisplayColorizer", withSetupShaderSource ("VirtualScreen/Mapping3dToUVFragmentColorShader.kglsl", { .attributes = { { "creatableInteractively", "False" } } }));
    qel::declareClass<MappingVirtualScreen> (*this, "MappingVirtualScreen", "VirtualScreen", { .attributes = { { "friendlyName", "\"3D Virtual Screen\"" } } });
}

juce::String SetupVirtualScreenLibrary::getName() const
{
    return "VirtualScreen";
}

} // namespace vimor
