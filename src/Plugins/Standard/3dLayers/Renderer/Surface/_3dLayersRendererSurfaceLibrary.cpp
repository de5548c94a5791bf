// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Renderer/Surface/_3dLayersRendererSurfaceLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/TypedEnumerationClass.h"
#include "Plugins/Standard/3dLayers/Renderer/Surface/NewGenericPBRSurfaceFragmentColorShader.h"
#include "Plugins/Standard/3dLayers/Renderer/Surface/PBRSurfaceNodeRenderer.h"
#include "Plugins/Standard/3dLayers/Renderer/Surface/ReflectanceModels.h"
#include "Plugins/Standard/3dLayers/Renderer/Surface/SurfaceComponents.h"
#include "Plugins/Standard/3dLayers/Renderer/Surface/SurfaceNodeRenderer.h"

#include <new>

namespace vimor
{
_3dLayersRendererSurfaceLibrary::_3dLayersRendererSurfaceLibrary()
{
    // One row per class, in registration order.
    const auto declare = [this] (qel::Class* cls) { declared.push_back (cls); };
    const qel::ClassOptions abstract { .isAbstract = true };
    declare (qel::declareClass<LightedSurfaceFragmentColorShader> (*this, "LightedSurfaceFragmentColorShader", "LightFragmentColorShader"));
    declare (qel::declareClass<SurfaceNodeRenderer> (*this, "SurfaceNodeRenderer", "NodeRenderer"));
    declare (qel::declareClass<NewGenericPBRSurfaceFragmentColorShader> (*this, "NewGenericPBRSurfaceFragmentColorShader", "LightedPBRSurfaceFragmentColorShader"));
    declare (qel::declareClass<PBRSurfaceNodeRenderer> (*this, "PBRSurfaceNodeRenderer", "PBRBasedNodeRenderer"));
    declare (qel::declareClass<DiffuseSurfaceComponentShader> (*this, "DiffuseSurfaceComponentShader", "LayerBasedSurfaceComponentShader"));
    declare (qel::declareClass<DiffuseSurfaceComponent> (*this, "DiffuseSurfaceComponent", "LayerBasedSurfaceComponent(DiffuseSurfaceComponentShader)"));
    declare (qel::declareClass<AlphaSurfaceComponentShader> (*this, "AlphaSurfaceComponentShader", "LayerBasedSurfaceComponentShader"));
    declare (qel::declareClass<AlphaSurfaceComponent> (*this, "AlphaSurfaceComponent", "LayerBasedSurfaceComponent(AlphaSurfaceComponentShader)"));
    declare (qel::declareClass<SpecularSurfaceComponentShader> (*this, "SpecularSurfaceComponentShader", "LayerBasedSurfaceComponentShader"));
    declare (qel::declareClass<SpecularSurfaceComponent> (*this, "SpecularSurfaceComponent", "LayerBasedSurfaceComponent(SpecularSurfaceComponentShader)"));
    declare (qel::declareClass<NormalBumpSurfaceComponentShader> (*this, "NormalBumpSurfaceComponentShader", "LayerBasedSurfaceComponentShader"));
    declare (qel::declareClass<NormalBumpSurfaceComponent> (*this, "NormalBumpSurfaceComponent", "LayerBasedSurfaceComponent(NormalBumpSurfaceComponentShader)"));
    declare (qel::declareClass<HeightBumpSurfaceComponentShader> (*this, "HeightBumpSurfaceComponentShader", "LayerBasedSurfaceComponentShader"));
    declare (qel::declareClass<HeightBumpSurfaceComponent> (*this, "HeightBumpSurfaceComponent", "LayerBasedSurfaceComponent(HeightBumpSurfaceComponentShader)"));
    declare (qel::declareClass<ReflectanceModel> (*this, "ReflectanceModel", "AnnotatedElement", abstract));
    declare (qel::declareClass<SimpleReflectanceModel> (*this, "SimpleReflectanceModel", "ReflectanceModel"));
    declare (qel::declareClass<PureReflectionReflectanceModel> (*this, "PureReflectionReflectanceModel", "ReflectanceModel"));
    declare (qel::declareClass<PureRefractionReflectanceModel> (*this, "PureRefractionReflectanceModel", "ReflectanceModel"));
    declare (qel::declareClass<FresnelReflectanceModel> (*this, "FresnelReflectanceModel", "ReflectanceModel"));
    declare (qel::declareClass<EnvironmentSurfaceComponentShader> (*this, "EnvironmentSurfaceComponentShader", "DirectionalMapBasedSurfaceComponentShader"));
    declare (qel::declareClass<EnvironmentSurfaceComponent> (*this, "EnvironmentSurfaceComponent", "DirectionalMapBasedSurfaceComponent(EnvironmentSurfaceComponentShader)"));
    declare (qel::declareEnumeration<VertexInfoColorMode> (*this, "VertexInfoColorMode"));
    declare (qel::declareClass<VertexInfoColorSurfaceComponentShader> (*this, "VertexInfoColorSurfaceComponentShader", "SurfaceComponentShader"));
    declare (qel::declareClass<VertexInfoColorSurfaceComponent> (*this, "VertexInfoColorSurfaceComponent", "SurfaceComponent(VertexInfoColorSurfaceComponentShader)"));
    declare (qel::declareClass<CheckerBoard3dSurfaceComponentShader> (*this, "CheckerBoard3dSurfaceComponentShader", "SurfaceComponentShader"));
    declare (qel::declareClass<CheckerBoard3dSurfaceComponent> (*this, "CheckerBoard3dSurfaceComponent", "SurfaceComponent(CheckerBoard3dSurfaceComponentShader)"));
}

_3dLayersRendererSurfaceLibrary::~_3dLayersRendererSurfaceLibrary()
{
    for (auto it = declared.rbegin(); it != declared.rend(); ++it)
        removeClass (*it);
}

juce::String _3dLayersRendererSurfaceLibrary::getName() const
{
    return "Surface";
}

qel::Library* create3dLayersRendererSurfaceLibrary()
{
    return new (std::nothrow) _3dLayersRendererSurfaceLibrary();
}

} // namespace vimor
