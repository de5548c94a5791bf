// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/Layer/SetupLayerLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Miscellaneous/Setup/Layer/PipelineLayerGenerator.h"
#include "Plugins/Miscellaneous/Setup/Layer/Scene3dFileToSurface.h"

namespace vimor
{
SetupLayerLibrary::SetupLayerLibrary()
{
    qel::declareClass<PipelineLayerGenerator> (*this, "PipelineLayerGenerator", "ExternalResolutionLayerGenerator");
    qel::declareClass<Scene3dFileToSurface> (*this, "Scene3dFileToSurface", "Converter({source=Scene3dFile, target=OwnedPointer(Surface)})");
}

SetupLayerLibrary::~SetupLayerLibrary()
{
    const auto classes = getClasses();
    for (auto it = classes.rbegin(); it != classes.rend(); ++it)
        removeClass (*it);
}

juce::String SetupLayerLibrary::getName() const
{
    return "Layer";
}

} // namespace vimor
