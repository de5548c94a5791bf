// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Renderer/Lines/_3dLayersRendererLinesLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/TypedEnumerationClass.h"
#include "Plugins/Standard/3dLayers/Renderer/EmbeddedShaderRendererClass.h"
#include "Plugins/Standard/3dLayers/Renderer/Lines/ThickLines3dGeometryShader.h"
#include "Plugins/Standard/3dLayers/Renderer/Lines/ThickLinesNodeRenderer.h"
#include "Plugins/Standard/3dLayers/Renderer/Lines/TubeLinesNodeRenderer.h"
#include "Plugins/Standard/3dLayers/Renderer/Lines/WireframeLinesNodeRenderer.h"
#include "Plugins/Standard/3dLayers/_3dLayersShaderSources.h"

#include <new>

namespace vimor
{
// Registers the line renderers, their geometry shaders and their enumerations with the library,
// one call after another. Names tie the rows together: base classes are given as strings, and
// variable declarations refer to enumerations by name. Keep an enumeration or shader above the
// renderer that uses it when adding rows.
_3dLayersRendererLinesLibrary::_3dLayersRendererLinesLibrary()
{
    // One row per class, in registration order.
    qel::declareEnumeration<LineAntiAliasing> (*this, "LineAntiAliasing");
    // The geometry requirement is given in this row, whereas TubeLinesNodeRenderer declares its
    // own in declareAttributes.
    qel::declareClass<WireframeLinesNodeRenderer> (*this, "WireframeLinesNodeRenderer", "NodeRenderer", { .attributes = { { "geometryRequirement", "\"lines\"" } } });
    qel::declareEnumeration<ThickLinesAlgorithm> (*this, "ThickLinesAlgorithm");
    qel::declareClass<ThickLinesGeometryShader> (*this, "ThickLinesGeometryShader", "GeometryShader", with3dLayersShaderSource ("Renderer/Lines/ThickLinesGeometryShader.kglsl", { .attributes = { { "inputGeometryType", "\"linesAdjacency\"" }, { "outputGeometryType", "\"triangles\"" } } }));
    declareEmbeddedShaderRenderer<ThickLinesNodeRenderer> (*this, "ThickLinesNodeRenderer", "NodeRenderer", { .version = 1 });
    // This stage takes plain lines, two vertices per primitive, where the other two take lines
    // with adjacency, four per primitive.
    qel::declareClass<ThickLines3dGeometryShader> (*this, "ThickLines3dGeometryShader", "GeometryShader", with3dLayersShaderSource ("Renderer/Lines/ThickLines3dGeometryShader.kglsl", { .attributes = { { "inputGeometryType", "\"lines\"" }, { "outputGeometryType", "\"triangles\"" } } }));
    // The input type has to agree with the renderer's renderLinesWithAdjacency call and its
    // geometryRequirement.
    qel::declareClass<TubeLinesGeometryShader> (*this, "TubeLinesGeometryShader", "GeometryShader", with3dLayersShaderSource ("Renderer/Lines/TubeLinesGeometryShader.kglsl", { .attributes = { { "inputGeometryType", "\"linesAdjacency\"" }, { "outputGeometryType", "\"triangles\"" } } }));
    // The shader class registered just above is the one this renderer names in
    // embeddedShaderClass.
    declareEmbeddedShaderRenderer<TubeLinesNodeRenderer> (*this, "TubeLinesNodeRenderer", "SurfaceNodeRenderer");
}

juce::String _3dLayersRendererLinesLibrary::getName() const
{
    return "Lines";
}

qel::Library* create3dLayersRendererLinesLibrary()
{
    // With nothrow, a failed allocation of the library object gives null and not an exception, so
    // the result needs a check before use.
    return new (std::nothrow) _3dLayersRendererLinesLibrary();
}

} // namespace vimor
