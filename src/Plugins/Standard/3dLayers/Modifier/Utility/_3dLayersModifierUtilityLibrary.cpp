// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Modifier/Utility/_3dLayersModifierUtilityLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Standard/3dLayers/Modifier/HostingNodeModifierClass.h"
#include "Plugins/Standard/3dLayers/Modifier/Utility/ComputedGeometry.h"
#include "Plugins/Standard/3dLayers/Modifier/Utility/IdentityRenderedGeometries.h"
#include "Plugins/Standard/3dLayers/Modifier/Utility/SmoothNormals.h"
#include "Plugins/Standard/3dLayers/Modifier/Utility/UtilityNodeModifiers.h"

namespace vimor
{
_3dLayersModifierUtilityLibrary::_3dLayersModifierUtilityLibrary()
{

    qel::declareClass<IdentityPointsRenderedGeometryShader> (*this, "IdentityPointsRenderedGeometryShader", "GeometryShader");
    qel::declareClass<IdentityPointsRenderedGeometry> (*this, "IdentityPointsRenderedGeometry", "PointsRenderedGeometry");
    qel::declareClass<IdentityLinesRenderedGeometryShader> (*this, "IdentityLinesRenderedGeometryShader", "GeometryShader");
    qel::declareClass<IdentityLinesRenderedGeometry> (*this, "IdentityLinesRenderedGeometry", "LinesRenderedGeometry");
    qel::declareClass<IdentityTrianglesRenderedGeometryShader> (*this, "IdentityTrianglesRenderedGeometryShader", "GeometryShader");
    qel::declareClass<IdentityTrianglesRenderedGeometry> (*this, "IdentityTrianglesRenderedGeometry", "TrianglesRenderedGeometry");
    qel::declareClass<ComputedGeometry> (*this, "ComputedGeometry", "DecoratorGeometry");
    qel::declareClass<ComputeIfInstancedGeometry> (*this, "ComputeIfInstancedGeometry", "ComputedGeometry");
    qel::declareClass<ComputeNodeModifier> (*this, "ComputeNodeModifier", "NodeModifier");
    qel::declareClass<ReferenceNodeModifier> (*this, "ReferenceNodeModifier", "NodeModifier");
    qel::declareClass<GroupNodeModifier> (*this, "GroupNodeModifier", "NodeModifier");
    qel::declareClass<InvertNormalsVertexModifier> (*this, "InvertNormalsVertexModifier", "VertexModifier");
    declareHostingNodeModifier<InvertNormalsNodeModifier, VertexModifier> (*this, "InvertNormalsNodeModifier",
                                                                           "ShaderVertexNodeModifier(InvertNormalsVertexModifier)");
    qel::declareClass<RecomputeNormalsGeometryShader> (*this, "RecomputeNormalsGeometryShader", "GeometryShader");
    qel::declareClass<ApplyNormalsVertexModifier> (*this, "ApplyNormalsVertexModifier", "VertexModifier");
}

juce::String _3dLayersModifierUtilityLibrary::getName() const
{
    return "Utility";
}

} // namespace vimor
