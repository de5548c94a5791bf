// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Renderer/Surface/_3dLayersRendererSurfaceLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/TypedEnumerationClass.h"
#include "Plugins/Standard/3dLayers/Renderer/Surface/NewGenericPBRSurfaceFragmentColorShader.h"
#include "Plugins/Standard/3dLayers/Renderer/Surface/PBRSurfaceNodeRenderer.h"
#include "Plugins/Standard/3dLayers/Renderer/Surface/ReflectanceModels.h"
#include "Plugins/Standard/3dLayers/Renderer/Surface/SurfaceComponents.h"
#include "Plugins/Standard/3dLayers/Renderer/Surface/SurfaceNodeRenderer.h"
#include "Plugins/Standard/3dLayers/_3dLayersShaderSources.h"

#include <new>

namespace vimor
{
// Registers the surface renderers, their components, the shader classes and the reflectance models
// under the names by which the type system knows them. The work happens in the constructor, where
// the order of rows matters: a component's base text names its shader class in parentheses, and
// that shader's row comes just before it. In the same way ReflectanceModel precedes the models
// derived from it. Shader classes also receive a source path through with3dLayersShaderSource,
// while renderers and components are declared without one. The parent library obtains an instance
// through create3dLayersRendererSurfaceLibrary.
_3dLayersRendererSurfaceLibrary::_3dLayersRendererSurfaceLibrary()
{
    // One row per class, in registration order.
    qel::declareClass<LightedSurfaceFragmentColorShader> (*this, "LightedSurfaceFragmentColorShader", "LightFragmentColorShader", with3dLayersShaderSource ("Renderer/Surface/LightedSurfaceFragmentColorShader.kglsl"));
    // The attribute agrees with renderGeometry, which draws through renderTriangles. The escaped
    // quotes belong to the value, which is itself a quoted string. The default stack of this class
    // names two components whose rows come further down.
    qel::declareClass<SurfaceNodeRenderer> (*this, "SurfaceNodeRenderer", "NodeRenderer", { .attributes = { { "geometryRequirement", "\"triangles\"" } } });
    qel::declareClass<NewGenericPBRSurfaceFragmentColorShader> (*this, "NewGenericPBRSurfaceFragmentColorShader", "LightedPBRSurfaceFragmentColorShader", with3dLayersShaderSource ("Renderer/Surface/NewGenericPBRSurfaceFragmentColorShader.kglsl"));
    qel::declareClass<PBRSurfaceNodeRenderer> (*this, "PBRSurfaceNodeRenderer", "PBRBasedNodeRenderer", { .attributes = { { "friendlyName", "\"PBR Surface\"" } } });
    qel::declareClass<DiffuseSurfaceComponentShader> (*this, "DiffuseSurfaceComponentShader", "LayerBasedSurfaceComponentShader", with3dLayersShaderSource ("Renderer/Surface/DiffuseSurfaceComponentShader.kglsl"));
    // The name in parentheses ties the component to the shader object it fills. secondValue refers
    // to the declared variable blendingMode by its text, so renaming that variable means changing
    // this row too; the compiler will not notice a mismatch.
    qel::declareClass<DiffuseSurfaceComponent> (*this, "DiffuseSurfaceComponent", "LayerBasedSurfaceComponent(DiffuseSurfaceComponentShader)", { .attributes = { { "secondValue", "\"blendingMode\"" } } });
    qel::declareClass<AlphaSurfaceComponentShader> (*this, "AlphaSurfaceComponentShader", "LayerBasedSurfaceComponentShader", with3dLayersShaderSource ("Renderer/Surface/AlphaSurfaceComponentShader.kglsl"));
    // This component declares no blendingMode, hence no secondValue attribute as on the diffuse
    // row.
    qel::declareClass<AlphaSurfaceComponent> (*this, "AlphaSurfaceComponent", "LayerBasedSurfaceComponent(AlphaSurfaceComponentShader)");
    qel::declareClass<SpecularSurfaceComponentShader> (*this, "SpecularSurfaceComponentShader", "LayerBasedSurfaceComponentShader", with3dLayersShaderSource ("Renderer/Surface/SpecularSurfaceComponentShader.kglsl"));
    // The C++ class adds no getSurfaceShader of its own, so the shader class named here is what
    // separates its shading from that of the other layer-based components. Its shininess lives in
    // that shader object.
    qel::declareClass<SpecularSurfaceComponent> (*this, "SpecularSurfaceComponent", "LayerBasedSurfaceComponent(SpecularSurfaceComponentShader)");
    qel::declareClass<NormalBumpSurfaceComponentShader> (*this, "NormalBumpSurfaceComponentShader", "LayerBasedSurfaceComponentShader", with3dLayersShaderSource ("Renderer/Surface/NormalBumpSurfaceComponentShader.kglsl"));
    qel::declareClass<NormalBumpSurfaceComponent> (*this, "NormalBumpSurfaceComponent", "LayerBasedSurfaceComponent(NormalBumpSurfaceComponentShader)");
    qel::declareClass<HeightBumpSurfaceComponentShader> (*this, "HeightBumpSurfaceComponentShader", "LayerBasedSurfaceComponentShader", with3dLayersShaderSource ("Renderer/Surface/HeightBumpSurfaceComponentShader.kglsl"));
    qel::declareClass<HeightBumpSurfaceComponent> (*this, "HeightBumpSurfaceComponent", "LayerBasedSurfaceComponent(HeightBumpSurfaceComponentShader)");
    // The abstract flag travels through the options argument of with3dLayersShaderSource, so the
    // row keeps both its source and the flag. The four concrete models below name this class as
    // their base and must stay after it.
    qel::declareClass<ReflectanceModel> (*this, "ReflectanceModel", "AnnotatedElement", with3dLayersShaderSource ("Renderer/Surface/ReflectanceModel.kglsl", { .isAbstract = true }));
    qel::declareClass<SimpleReflectanceModel> (*this, "SimpleReflectanceModel", "ReflectanceModel", with3dLayersShaderSource ("Renderer/Surface/SimpleReflectanceModel.kglsl"));
    qel::declareClass<PureReflectionReflectanceModel> (*this, "PureReflectionReflectanceModel", "ReflectanceModel", with3dLayersShaderSource ("Renderer/Surface/PureReflectionReflectanceModel.kglsl"));
    qel::declareClass<PureRefractionReflectanceModel> (*this, "PureRefractionReflectanceModel", "ReflectanceModel", with3dLayersShaderSource ("Renderer/Surface/PureRefractionReflectanceModel.kglsl"));
    qel::declareClass<FresnelReflectanceModel> (*this, "FresnelReflectanceModel", "ReflectanceModel", with3dLayersShaderSource ("Renderer/Surface/FresnelReflectanceModel.kglsl"));
    // The base differs from the rows above because this term reads a directional map instead of a
    // layer; the component row below needs the matching component base.
    qel::declareClass<EnvironmentSurfaceComponentShader> (*this, "EnvironmentSurfaceComponentShader", "DirectionalMapBasedSurfaceComponentShader", with3dLayersShaderSource ("Renderer/Surface/EnvironmentSurfaceComponentShader.kglsl"));
    qel::declareClass<EnvironmentSurfaceComponent> (*this, "EnvironmentSurfaceComponent", "DirectionalMapBasedSurfaceComponent(EnvironmentSurfaceComponentShader)", { .attributes = { { "secondValue", "\"blendingMode\"" } } });
    // The enumeration is registered ahead of the shader and the component, which both hold a
    // colorMode of this type.
    qel::declareEnumeration<VertexInfoColorMode> (*this, "VertexInfoColorMode");
    qel::declareClass<VertexInfoColorSurfaceComponentShader> (*this, "VertexInfoColorSurfaceComponentShader", "SurfaceComponentShader", with3dLayersShaderSource ("Renderer/Surface/VertexInfoColorSurfaceComponentShader.kglsl"));
    // The base is plain SurfaceComponent because the colour comes from vertex attributes, with no
    // layer or map to read.
    qel::declareClass<VertexInfoColorSurfaceComponent> (*this, "VertexInfoColorSurfaceComponent", "SurfaceComponent(VertexInfoColorSurfaceComponentShader)", { .attributes = { { "secondValue", "\"blendingMode\"" } } });
    qel::declareClass<CheckerBoard3dSurfaceComponentShader> (*this, "CheckerBoard3dSurfaceComponentShader", "SurfaceComponentShader", with3dLayersShaderSource ("Renderer/Surface/CheckerBoard3dSurfaceComponentShader.kglsl"));
    qel::declareClass<CheckerBoard3dSurfaceComponent> (*this, "CheckerBoard3dSurfaceComponent", "SurfaceComponent(CheckerBoard3dSurfaceComponentShader)");
}

juce::String _3dLayersRendererSurfaceLibrary::getName() const
{
    // The parent library lists its creation function under this same text, so keep the two equal.
    return "Surface";
}

qel::Library* create3dLayersRendererSurfaceLibrary()
{
    // nothrow covers only the allocation of the library object itself: an exception thrown while
    // the constructor registers classes would still reach the caller. The returned pointer is the
    // sole one kept here, so the caller takes charge of it.
    return new (std::nothrow) _3dLayersRendererSurfaceLibrary();
}

} // namespace vimor
