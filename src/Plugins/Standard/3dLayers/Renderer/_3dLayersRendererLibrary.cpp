// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Renderer/_3dLayersRendererLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Standard/3dLayers/Renderer/Lines/_3dLayersRendererLinesLibrary.h"
#include "Plugins/Standard/3dLayers/Renderer/Points/_3dLayersRendererPointsLibrary.h"
#include "Plugins/Standard/3dLayers/Renderer/PathAnimationNodeUser.h"
#include "Plugins/Standard/3dLayers/Renderer/RendererFragmentShaders.h"
#include "Plugins/Standard/3dLayers/Renderer/Surface/_3dLayersRendererSurfaceLibrary.h"
#include "Plugins/Standard/3dLayers/_3dLayersShaderSources.h"

#include <new>

namespace vimor
{
// Builds the renderer part of the 3D plugin as a small tree of libraries. The constructor first
// hands a table of names and creation functions to addChildLibraries, then registers the classes
// that belong to this level directly. Shader and modifier classes get a source path, while the
// node user is described by attributes alone.
_3dLayersRendererLibrary::_3dLayersRendererLibrary()
{
    // Static storage keeps the table alive after the constructor returns. Its order is the order
    // of creation, so a new child goes where its dependencies allow.
    static constexpr ChildLibrary children[] = { { "Surface", &create3dLayersRendererSurfaceLibrary },
                                                 { "Lines", &create3dLayersRendererLinesLibrary },
                                                 { "Points", &create3dLayersRendererPointsLibrary } };
    addChildLibraries (children);

    qel::declareClass<DiffuseTextureFragmentColorShader> (*this, "DiffuseTextureFragmentColorShader", "LightFragmentColorShader", with3dLayersShaderSource ("Renderer/DiffuseTextureFragmentColorShader.kglsl"));
    qel::declareClass<PathAnimationNodeUser> (*this, "PathAnimationNodeUser", "NodeUser", { .attributes = { { "geometryRequirement", "\"lines\"" }, { "requiresAncestorOfClass", "\"Node\"" } } });
    // mainValue names a variable by text, so it must follow any renaming of threshold; the alpha
    // modifier below sets no such attribute.
    qel::declareClass<VertexMaskDiscardFragmentModifier> (*this, "VertexMaskDiscardFragmentModifier", "VertexMaskBasedFragmentModifier", with3dLayersShaderSource ("Renderer/VertexMaskDiscardFragmentModifier.kglsl", { .attributes = { { "friendlyName", "\"3D Discard\"" }, { "mainValue", "\"threshold\"" } } }));
    qel::declareClass<VertexMaskAlphaFragmentModifier> (*this, "VertexMaskAlphaFragmentModifier", "VertexMaskBasedFragmentModifier", with3dLayersShaderSource ("Renderer/VertexMaskAlphaFragmentModifier.kglsl", { .attributes = { { "friendlyName", "\"3D Alpha\"" } } }));
}

juce::String _3dLayersRendererLibrary::getName() const
{
    return "Renderer";
}

qel::Library* create3dLayersRendererLibrary()
{
    // Null reports a failed allocation of this object, not a failure inside its constructor.
    return new (std::nothrow) _3dLayersRendererLibrary();
}

} // namespace vimor
