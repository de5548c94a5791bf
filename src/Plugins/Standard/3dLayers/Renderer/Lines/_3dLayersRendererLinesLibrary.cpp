// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Renderer/Lines/_3dLayersRendererLinesLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/TypedEnumerationClass.h"
#include "Plugins/Standard/3dLayers/Renderer/EmbeddedShaderRendererClass.h"
#include "Plugins/Standard/3dLayers/Renderer/Lines/ThickLines3dGeometryShader.h"
#include "Plugins/Standard/3dLayers/Renderer/Lines/ThickLinesNodeRenderer.h"
#include "Plugins/Standard/3dLayers/Renderer/Lines/TubeLinesNodeRenderer.h"
#include "Plugins/Standard/3dLayers/Renderer/Lines/WireframeLinesNodeRenderer.h"

#include <new>

namespace vimor
{
_3dLayersRendererLinesLibrary::_3dLayersRendererLinesLibrary()
{
    // One row per class, in registration order.
    const auto declare = [this] (qel::Class* cls) { declared.push_back (cls); };
    declare (qel::declareEnumeration<LineAntiAliasing> (*this, "LineAntiAliasing"));
    declare (qel::declareClass<WireframeLinesNodeRenderer> (*this, "WireframeLinesNodeRenderer", "NodeRenderer"));
    declare (qel::declareEnumeration<ThickLinesAlgorithm> (*this, "ThickLinesAlgorithm"));
    declare (qel::declareClass<ThickLinesGeometryShader> (*this, "ThickLinesGeometryShader", "GeometryShader"));
    declare (declareEmbeddedShaderRenderer<ThickLinesNodeRenderer> (*this, "ThickLinesNodeRenderer", "NodeRenderer", { .version = 1 }));
    declare (qel::declareClass<ThickLines3dGeometryShader> (*this, "ThickLines3dGeometryShader", "GeometryShader"));
    declare (qel::declareClass<TubeLinesGeometryShader> (*this, "TubeLinesGeometryShader", "GeometryShader"));
    declare (declareEmbeddedShaderRenderer<TubeLinesNodeRenderer> (*this, "TubeLinesNodeRenderer", "SurfaceNodeRenderer"));
}

_3dLayersRendererLinesLibrary::~_3dLayersRendererLinesLibrary()
{
    for (auto it = declared.rbegin(); it != declared.rend(); ++it)
        removeClass (*it);
}

juce::String _3dLayersRendererLinesLibrary::getName() const
{
    return "Lines";
}

qel::Library* create3dLayersRendererLinesLibrary()
{
    return new (std::nothrow) _3dLayersRendererLinesLibrary();
}

} // namespace vimor
