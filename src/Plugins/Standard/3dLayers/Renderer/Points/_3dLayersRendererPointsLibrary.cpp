// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Renderer/Points/_3dLayersRendererPointsLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/TypedEnumerationClass.h"
#include "Plugins/Standard/3dLayers/Renderer/Points/BallPointsNodeRenderer.h"
#include "Plugins/Standard/3dLayers/Renderer/Points/BoxPointsNodeRenderer.h"
#include "Plugins/Standard/3dLayers/Renderer/EmbeddedShaderRendererClass.h"
#include "Plugins/Standard/3dLayers/Renderer/Points/PointsToSortRenderedGeometry.h"
#include "Plugins/Standard/3dLayers/Renderer/Points/SimplePointsNodeRenderer.h"
#include "Plugins/Standard/3dLayers/Renderer/Points/SpritePointsNodeRenderer.h"
#include "Plugins/Standard/3dLayers/Renderer/Points/VertexReferentialNodeRenderer.h"
#include "Plugins/Standard/3dLayers/_3dLayersShaderSources.h"

#include <new>

namespace vimor
{
// Builds the point library by registering its shaders, parameter records, enumerations and node
// renderers while the library itself is being constructed. Each row ties a C++ type to its
// registered name and to the name of its base, and some rows add a shader source or attributes.
// The sprite shaders and records come before the renderer that holds them, and each axis or box
// stage comes before its renderer. The factory at the end creates the library on the heap.
_3dLayersRendererPointsLibrary::_3dLayersRendererPointsLibrary()
{
    // One row per class, in registration order.
    qel::declareClass<PointsToSortGeometryShader> (*this, "PointsToSortGeometryShader", "GeometryShader", with3dLayersShaderSource ("Renderer/Points/PointsToSortGeometryShader.kglsl", { .attributes = { { "inputGeometryType", "\"points\"" }, { "outputGeometryType", "\"points\"" } } }));
    qel::declareClass<PointsToSortRenderedGeometry> (*this, "PointsToSortRenderedGeometry", "PointsRenderedGeometry", with3dLayersShaderSource ("Renderer/Points/PointsToSortRenderedGeometry.kglsl"));
    qel::declareClass<SimplePointsNodeRenderer> (*this, "SimplePointsNodeRenderer", "NodeRenderer", { .attributes = { { "geometryRequirement", "\"points\"" } } });
    // The three enumerations precede the sprite classes that have members of these types:
    // interpolation in the colour shader and sprite record, the axis pair in the placement record,
    // the size type in the geometry stage and size record.
    qel::declareEnumeration<SpriteInterpolationType> (*this, "SpriteInterpolationType");
    qel::declareEnumeration<Axis3dPair> (*this, "Axis3dPair");
    qel::declareEnumeration<SpriteSizeType> (*this, "SpriteSizeType");
    // Points go in and triangles come out, as each point becomes a quad. The attribute values
    // carry their own quotes inside the C++ string, so the escaped quotes are part of the text.
    qel::declareClass<SpritePointsGeometryShader> (*this, "SpritePointsGeometryShader", "GeometryShader", with3dLayersShaderSource ("Renderer/Points/SpritePointsGeometryShader.kglsl", { .attributes = { { "inputGeometryType", "\"points\"" }, { "outputGeometryType", "\"triangles\"" } } }));
    qel::declareClass<SpritePointsFragmentColorShader> (*this, "SpritePointsFragmentColorShader", "LightFragmentColorShader", with3dLayersShaderSource ("Renderer/Points/SpritePointsFragmentColorShader.kglsl"));
    qel::declareClass<SpritePointsSizeParameters> (*this, "SpritePointsSizeParameters", "Object");
    qel::declareClass<SpritePointsPlacementParameters> (*this, "SpritePointsPlacementParameters", "Object");
    qel::declareClass<SpritePointsSpriteParameters> (*this, "SpritePointsSpriteParameters", "Object");
    // Comes after the rows of the two shaders, the three parameter records and the sort geometry,
    // all of which the renderer holds by value.
    qel::declareClass<SpritePointsNodeRenderer> (*this, "SpritePointsNodeRenderer", "NodeRenderer", { .attributes = { { "geometryRequirement", "\"points\"" } } });
    qel::declareClass<BallPointsFragmentColorShader> (*this, "BallPointsFragmentColorShader", "LightFragmentColorShader");
    qel::declareClass<BallPointsNodeRenderer> (*this, "BallPointsNodeRenderer", "NodeRenderer", { .attributes = { { "geometryRequirement", "\"points\"" } } });
    qel::declareClass<BoxPointsGeometryShader> (*this, "BoxPointsGeometryShader", "GeometryShader", with3dLayersShaderSource ("Renderer/Points/BoxPointsGeometryShader.kglsl", { .attributes = { { "inputGeometryType", "\"points\"" }, { "outputGeometryType", "\"triangles\"" } } }));
    declareEmbeddedShaderRenderer<BoxPointsNodeRenderer> (*this, "BoxPointsNodeRenderer", "SurfaceNodeRenderer");
    // The registered name must stay equal to embeddedShaderClass in VertexReferentialNodeRenderer,
    // which refers to this class by that text. The output is lines because every axis is a
    // segment.
    qel::declareClass<VertexReferentialGeometryShader> (*this, "VertexReferentialGeometryShader", "GeometryShader", with3dLayersShaderSource ("Renderer/Points/VertexReferentialGeometryShader.kglsl", { .attributes = { { "inputGeometryType", "\"points\"" }, { "outputGeometryType", "\"lines\"" } } }));
    // No geometryRequirement is passed here, since the renderer declares "points" itself in
    // declareAttributes.
    declareEmbeddedShaderRenderer<VertexReferentialNodeRenderer> (*this, "VertexReferentialNodeRenderer", "NodeRenderer");
}

juce::String _3dLayersRendererPointsLibrary::getName() const
{
    return "Points";
}

qel::Library* create3dLayersRendererPointsLibrary()
{
    // The nothrow form yields null instead of throwing when memory runs out, and the constructor
    // is then not run, so callers must test the result.
    return new (std::nothrow) _3dLayersRendererPointsLibrary();
}

} // namespace vimor
