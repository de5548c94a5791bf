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
    const qel::ClassOptions abstract { .isAbstract = true };
    qel::declareClass<LightedSurfaceFragmentColorShader> (*this, "LightedSurfaceFragmentColorShader", "LightFragmentColorShader");
    qel::declareClass<SurfaceNodeRenderer> (*this, "SurfaceNodeRenderer", "NodeRenderer");
    qel::declareClass<NewGenericPBRSurfaceFragmentColorShader> (*this, "NewGenericPBRSurfaceFragmentColorShader", "LightedPBRSurfaceFragmentColorShader");
    qel::declareClass<PBRSurfaceNodeRenderer> (*this, "PBRSurfaceNodeRenderer", "PBRBasedNodeRenderer");
    qel::declareClass<DiffuseSurfaceComponentShader> (*this, "DiffuseSurfaceComponentShader", "LayerBasedSurfaceComponentShader");
    qel::declareClass<DiffuseSurfaceComponent> (*this, "DiffuseSurfaceComponent", "LayerBasedSurfaceComponent(DiffuseSurfaceComponentShader)");
    qel::declareClass<AlphaSurfaceComponentShader> (*this, "AlphaSurfaceComponentShader", "LayerBasedSurfaceComponentShader");
    qel::declareClass<AlphaSurfaceComponent> (*this, "AlphaSurfaceComponent", "LayerBasedSurfaceComponent(AlphaSurfaceComponentShader)");
    qel::declareClass<SpecularSurfaceComponentShader> (*this, "SpecularSurfaceComponentShader", "LayerBasedSurfaceComponentShader");
    qel::declareClass<SpecularSurfaceComponent> (*this, "SpecularSurfaceComponent", "LayerBasedSurfaceComponent(SpecularSurfaceComponentShader)");
    qel::declareClass<NormalBumpSurfaceComponentShader> (*this, "NormalBumpSurfaceComponentShader", "LayerBasedSurfaceComponentShader");
    qel::declareClass<NormalBumpSurfaceComponent> (*this, "NormalBumpSurfaceComponent", "LayerBasedSurfaceComponent(NormalBumpSurfaceComponentShader)");
    qel::declareClass<HeightBumpSurfaceComponentShader> (*this, "HeightBumpSurfaceComponentShader", "LayerBasedSurfaceComponentShader");
    qel::declareClass<HeightBumpSurfaceComponent> (*this, "HeightBumpSurfaceComponent", "LayerBasedSurfaceComponent(HeightBumpSurfaceComponentShader)");
    qel::declareClass<ReflectanceModel> (*this, "ReflectanceModel", "AnnotatedElement", abstract);
    qel::declareClass<SimpleReflectanceModel> (*this, "SimpleReflectanceModel", "ReflectanceModel");
    qel::declareClass<PureReflectionReflectanceModel> (*this, "PureReflectionReflectanceModel", "ReflectanceModel");
    qel::declareClass<PureRefractionReflectanceModel> (*this, "PureRefractionReflectanceModel", "ReflectanceModel");
    qel::declareClass<FresnelReflectanceModel> (*this, "FresnelReflectanceModel", "ReflectanceModel");
    qel::declareClass<EnvironmentSurfaceComponentShader> (*this, "EnvironmentSurfaceComponentShader", "DirectionalMapBasedSurfaceComponentShader");
    qel::declareClass<EnvironmentSurfaceComponent> (*this, "EnvironmentSurfaceComponent", "DirectionalMapBasedSurfaceComponent(EnvironmentSurfaceComponentShader)");
    qel::declareEnumeration<VertexInfoColorMode> (*this, "VertexInfoColorMode");
    qel::declareClass<VertexInfoColorSurfaceComponentShader> (*this, "VertexInfoColorSurfaceComponentShader", "SurfaceComponentShader");
    qel::declareClass<VertexInfoColorSurfaceComponent> (*this, "VertexInfoColorSurfaceComponent", "SurfaceComponent(VertexInfoColorSurfaceComponentShader)");
    qel::declareClass<CheckerBoard3dSurfaceComponentShader> (*this, "CheckerBoard3dSurfaceComponentShader", "SurfaceComponentShader");
    qel::declareClass<CheckerBoard3dSurfaceComponent> (*this, "CheckerBoard3dSurfaceComponent", "SurfaceComponent(CheckerBoard3dSurfaceComponentShader)");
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
