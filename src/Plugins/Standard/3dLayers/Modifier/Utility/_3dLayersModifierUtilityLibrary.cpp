// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Modifier/Utility/_3dLayersModifierUtilityLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Standard/3dLayers/Modifier/HostingNodeModifierClass.h"
#include "Plugins/Standard/3dLayers/Modifier/Utility/ComputedGeometry.h"
#include "Plugins/Standard/3dLayers/Modifier/Utility/IdentityRenderedGeometries.h"
#include "Plugins/Standard/3dLayers/Modifier/Utility/SmoothNormals.h"
#include "Plugins/Standard/3dLayers/Modifier/Utility/UtilityNodeModifiers.h"
#include "Plugins/Standard/3dLayers/_3dLayersShaderSources.h"

namespace vimor
{
// Registers the component's fifteen classes with the object system, each under its name and its
// parent's name, some with a shader source and attributes. Identity shaders and their rendered
// geometries come first, then the computed geometries, the node modifiers and the two classes for
// rebuilt normals. The sequence matches classNames in the header, so a class added, moved or
// removed here needs the same change there.
_3dLayersModifierUtilityLibrary::_3dLayersModifierUtilityLibrary()
{
    // The geometry types carry escaped quotes because their attribute values are string literals,
    // unlike the bare False used for the Boolean attributes further down. Input and output name
    // the same primitive, as an identity copy keeps the kind it receives.
    qel::declareClass<IdentityPointsRenderedGeometryShader> (*this, "IdentityPointsRenderedGeometryShader", "GeometryShader", with3dLayersShaderSource ("Modifier/Utility/IdentityPointsRenderedGeometryShader.kglsl", { .attributes = { { "inputGeometryType", "\"points\"" }, { "outputGeometryType", "\"points\"" } } }));
    qel::declareClass<IdentityPointsRenderedGeometry> (*this, "IdentityPointsRenderedGeometry", "PointsRenderedGeometry");
    qel::declareClass<IdentityLinesRenderedGeometryShader> (*this, "IdentityLinesRenderedGeometryShader", "GeometryShader", with3dLayersShaderSource ("Modifier/Utility/IdentityLinesRenderedGeometryShader.kglsl", { .attributes = { { "inputGeometryType", "\"lines\"" }, { "outputGeometryType", "\"lines\"" } } }));
    qel::declareClass<IdentityLinesRenderedGeometry> (*this, "IdentityLinesRenderedGeometry", "LinesRenderedGeometry");
    qel::declareClass<IdentityTrianglesRenderedGeometryShader> (*this, "IdentityTrianglesRenderedGeometryShader", "GeometryShader", with3dLayersShaderSource ("Modifier/Utility/IdentityTrianglesRenderedGeometryShader.kglsl", { .attributes = { { "inputGeometryType", "\"triangles\"" }, { "outputGeometryType", "\"triangles\"" } } }));
    qel::declareClass<IdentityTrianglesRenderedGeometry> (*this, "IdentityTrianglesRenderedGeometry", "TrianglesRenderedGeometry");
    qel::declareClass<ComputedGeometry> (*this, "ComputedGeometry", "DecoratorGeometry", with3dLayersShaderSource ("Modifier/Utility/ComputedGeometry.kglsl"));
    // Names ComputedGeometry as its parent, so it stands after that class, and brings a shader
    // source of its own.
    qel::declareClass<ComputeIfInstancedGeometry> (*this, "ComputeIfInstancedGeometry", "ComputedGeometry", with3dLayersShaderSource ("Modifier/Utility/ComputeIfInstancedGeometry.kglsl"));
    // Has no shader source: its modify returns a ComputedGeometry, which is declared with one.
    qel::declareClass<ComputeNodeModifier> (*this, "ComputeNodeModifier", "NodeModifier");
    // Both this class and the group are barred from interactive creation; only the reference also
    // refuses to share references.
    qel::declareClass<ReferenceNodeModifier> (*this, "ReferenceNodeModifier", "NodeModifier", { .attributes = { { "creatableInteractively", "False" }, { "canShareReferences", "False" } } });
    qel::declareClass<GroupNodeModifier> (*this, "GroupNodeModifier", "NodeModifier", { .attributes = { { "creatableInteractively", "False" } } });
    qel::declareClass<InvertNormalsVertexModifier> (*this, "InvertNormalsVertexModifier", "VertexModifier", with3dLayersShaderSource ("Modifier/Utility/InvertNormalsVertexModifier.kglsl"));
    // The parent text names the hosted class in parentheses, InvertNormalsVertexModifier, which is
    // declared just above.
    declareHostingNodeModifier<InvertNormalsNodeModifier, VertexModifier> (*this, "InvertNormalsNodeModifier",
                                                                           "ShaderVertexNodeModifier(InvertNormalsVertexModifier)");
    // Unlike the identity shaders, this one changes the primitive kind: it takes triangles and
    // puts out points.
    qel::declareClass<RecomputeNormalsGeometryShader> (*this, "RecomputeNormalsGeometryShader", "GeometryShader", with3dLayersShaderSource ("Modifier/Utility/RecomputeNormalsGeometryShader.kglsl", { .attributes = { { "inputGeometryType", "\"triangles\"" }, { "outputGeometryType", "\"points\"" } } }));
    qel::declareClass<ApplyNormalsVertexModifier> (*this, "ApplyNormalsVertexModifier", "VertexModifier", with3dLayersShaderSource ("Modifier/Utility/ApplyNormalsVertexModifier.kglsl"));
}

juce::String _3dLayersModifierUtilityLibrary::getName() const
{
    return "Utility";
}

} // namespace vimor
