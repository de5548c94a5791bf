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
    qel::declareEnumeration<LineAntiAliasing> (*this, "LineAntiAliasing");
    qel::declareClass<WireframeLinesNodeRenderer> (*this, "WireframeLinesNodeRenderer", "NodeRenderer");
    qel::declareEnumeration<ThickLinesAlgorithm> (*this, "ThickLinesAlgorithm");
    qel::declareClass<ThickLinesGeometryShader> (*this, "ThickLinesGeometryShader", "GeometryShader");
    declareEmbeddedShaderRenderer<ThickLinesNodeRenderer> (*this, "ThickLinesNodeRenderer", "NodeRenderer", { .version = 1 });
    qel::declareClass<ThickLines3dGeometryShader> (*this, "ThickLines3dGeometryShader", "GeometryShader");
    qel::declareClass<TubeLinesGeometryShader> (*this, "TubeLinesGeometryShader", "GeometryShader");
    declareEmbeddedShaderRenderer<TubeLinesNodeRenderer> (*this, "TubeLinesNodeRenderer", "SurfaceNodeRenderer");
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
