// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Renderer/_3dLayersRendererLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Standard/3dLayers/Renderer/Lines/_3dLayersRendererLinesLibrary.h"
#include "Plugins/Standard/3dLayers/Renderer/Points/_3dLayersRendererPointsLibrary.h"
#include "Plugins/Standard/3dLayers/Renderer/PathAnimationNodeUser.h"
#include "Plugins/Standard/3dLayers/Renderer/RendererFragmentShaders.h"
#include "Plugins/Standard/3dLayers/Renderer/Surface/_3dLayersRendererSurfaceLibrary.h"

#include <new>

namespace vimor
{
_3dLayersRendererLibrary::_3dLayersRendererLibrary()
{
    addChildLibrary (create3dLayersRendererSurfaceLibrary());
    addChildLibrary (create3dLayersRendererLinesLibrary());
    addChildLibrary (create3dLayersRendererPointsLibrary());

    const auto declare = [this] (qel::Class* cls) { declared.push_back (cls); };
    declare (qel::declareClass<DiffuseTextureFragmentColorShader> (*this, "DiffuseTextureFragmentColorShader", "LightFragmentColorShader"));
    declare (qel::declareClass<PathAnimationNodeUser> (*this, "PathAnimationNodeUser", "NodeUser"));
    declare (qel::declareClass<VertexMaskDiscardFragmentModifier> (*this, "VertexMaskDiscardFragmentModifier", "VertexMaskBasedFragmentModifier"));
    declare (qel::declareClass<VertexMaskAlphaFragmentModifier> (*this, "VertexMaskAlphaFragmentModifier", "VertexMaskBasedFragmentModifier"));
}

_3dLayersRendererLibrary::~_3dLayersRendererLibrary()
{
    for (auto it = declared.rbegin(); it != declared.rend(); ++it)
        removeClass (*it);
    for (auto i = std::size (childLibraryNames); i-- > 0;)
        removeChildLibrary (childLibraryNames[i]);
}

juce::String _3dLayersRendererLibrary::getName() const
{
    return "Renderer";
}

qel::Library* create3dLayersRendererLibrary()
{
    return new (std::nothrow) _3dLayersRendererLibrary();
}

} // namespace vimor
