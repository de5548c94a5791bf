// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/Layer/SetupLayerLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Miscellaneous/Setup/Layer/PipelineLayerGenerator.h"
#include "Plugins/Miscellaneous/Setup/Layer/Scene3dFileToSurface.h"
#include "Plugins/Miscellaneous/Setup/Layer/Stage3dRenderables.h"
#include "Plugins/Miscellaneous/Setup/Layer/StageLights.h"
#include "Plugins/Miscellaneous/Setup/Layer/StageRenderables.h"
#include "Plugins/Miscellaneous/Setup/Layer/StageSurfaceMask.h"
#include "Plugins/Miscellaneous/Setup/Layer/StageSurfaceNodeGenerator.h"

namespace vimor
{
SetupLayerLibrary::SetupLayerLibrary()
{
    const qel::ClassOptions abstract { .isAbstract = true };
    qel::declareClass<PipelineLayerGenerator> (*this, "PipelineLayerGenerator", "ExternalResolutionLayerGenerator");
    qel::declareClass<StageSurfaceNodeGenerator> (*this, "StageSurfaceNodeGenerator", "NodeGenerator");
    qel::declareClass<StageSurfaceMaskFragmentModifier> (*this, "StageSurfaceMaskFragmentModifier", "FragmentModifier");
    qel::declareClass<StageSurfaceMask> (*this, "StageSurfaceMask", "Mask");
    qel::declareClass<StageRenderable> (*this, "StageRenderable", "Renderable", abstract);
    qel::declareClass<StageSurfaceRenderable> (*this, "StageSurfaceRenderable", "StageRenderable");
    qel::declareClass<StageMappingRenderable> (*this, "StageMappingRenderable", "StageRenderable");
    qel::declareClass<StageLights> (*this, "StageLights", "Light");
    qel::declareClass<Stage3dRenderable> (*this, "Stage3dRenderable", "Renderable", abstract);
    qel::declareClass<StagePreview3dRenderable> (*this, "StagePreview3dRenderable", "Stage3dRenderable");
    qel::declareClass<StageSimulation3dRenderable> (*this, "StageSimulation3dRenderable", "Stage3dRenderable");
    qel::declareClass<MasterScene3dRenderable> (*this, "MasterScene3dRenderable", "Renderable");
    qel::declareClass<Scene3dFileToSurface> (*this, "Scene3dFileToSurface", "Converter({source=Scene3dFile, target=OwnedPointer(Surface)})");
}

juce::String SetupLayerLibrary::getName() const
{
    return "Layer";
}

} // namespace vimor
