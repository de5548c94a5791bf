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
#include "Plugins/Miscellaneous/Setup/SetupShaderSources.h"

namespace vimor
{
// Registers the stage layer classes under the names used to look them up, each with its parent's
// name and its attributes. Order matters: StageRenderable and Stage3dRenderable are declared
// before the classes that name them as parent, and removal runs in reverse, so a derived class
// goes before its base. Attribute values are written as expression text, which is why strings
// carry inner quotes while True, False and lists in braces do not. A new class belongs after its
// parent, with a parent name that matches its C++ base.
SetupLayerLibrary::SetupLayerLibrary()
{
    // Either ancestor will do, so the generator can live in a scene without a processor; its
    // checkValidity allows for that.
    qel::declareClass<PipelineLayerGenerator> (*this, "PipelineLayerGenerator", "ExternalResolutionLayerGenerator", { .attributes = { { "requiresAncestorOfClass", "{Scene, ProcessorCompo}" }, { "mainValue", "\"source\"" } } });
    qel::declareClass<StageSurfaceNodeGenerator> (*this, "StageSurfaceNodeGenerator", "NodeGenerator", { .attributes = { { "requiresAncestorOfClass", "{Scene, ProcessorCompo}" } } });
    // The shader source is attached by wrapping the whole description, so further attributes go
    // inside the inner braces.
    qel::declareClass<StageSurfaceMaskFragmentModifier> (*this, "StageSurfaceMaskFragmentModifier", "FragmentModifier", withSetupShaderSource ("Layer/StageSurfaceMaskFragmentModifier.kglsl", { .attributes = { { "creatableInteractively", "False" } } }));
    qel::declareClass<StageSurfaceMask> (*this, "StageSurfaceMask", "Mask", { .attributes = { { "friendlyName", "\"Surface Mask\"" }, { "deprecated", "True" }, { "deprecationMessage", "\"Use Mask inside Stage Surface instead\"" } } });
    qel::declareClass<StageRenderable> (*this, "StageRenderable", "Renderable", { .isAbstract = true, .attributes = { { "mainValue", "\"opacity\"" } } });
    qel::declareClass<StageSurfaceRenderable> (*this, "StageSurfaceRenderable", "StageRenderable", { .attributes = { { "friendlyName", "\"Surface\"" }, { "secondValue", "\"surface\"" } } });
    qel::declareClass<StageMappingRenderable> (*this, "StageMappingRenderable", "StageRenderable", { .attributes = { { "friendlyName", "\"Mapping\"" }, { "secondValue", "\"mapping\"" } } });
    qel::declareClass<StageLights> (*this, "StageLights", "Light", { .attributes = { { "creatableInteractively", "False" } } });
    // The ancestor requirement is stated on the abstract parent; the two classes derived from it
    // do not repeat it.
    qel::declareClass<Stage3dRenderable> (*this, "Stage3dRenderable", "Renderable", { .isAbstract = true, .attributes = { { "requiresAncestorOfClass", "\"ProcessorCompo\"" } } });
    qel::declareClass<StagePreview3dRenderable> (*this, "StagePreview3dRenderable", "Stage3dRenderable", { .attributes = { { "friendlyName", "\"Stage Preview\"" } } });
    qel::declareClass<StageSimulation3dRenderable> (*this, "StageSimulation3dRenderable", "Stage3dRenderable", { .attributes = { { "friendlyName", "\"Stage Simulation\"" } } });
    // Derives from Renderable directly, so it has to state the ancestor requirement itself.
    qel::declareClass<MasterScene3dRenderable> (*this, "MasterScene3dRenderable", "Renderable", { .attributes = { { "friendlyName", "\"3D Content\"" }, { "requiresAncestorOfClass", "\"ProcessorCompo\"" } } });
    // The target type Surface is named only in this string: the C++ converter is typed on a
    // general owned pointer.
    qel::declareClass<Scene3dFileToSurface> (*this, "Scene3dFileToSurface", "Converter({source=Scene3dFile, target=OwnedPointer(Surface)})");
}

juce::String SetupLayerLibrary::getName() const
{
    return "Layer";
}

} // namespace vimor
