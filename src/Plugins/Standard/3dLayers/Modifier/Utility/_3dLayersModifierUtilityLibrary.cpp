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
    const auto declare = [this] (qel::Class* cls) { declared.push_back (cls); };

    declare (qel::declareClass<IdentityPointsRenderedGeometryShader> (*this, "IdentityPointsRenderedGeometryShader", "GeometryShader"));
    declare (qel::declareClass<IdentityPointsRenderedGeometry> (*this, "IdentityPointsRenderedGeometry", "PointsRenderedGeometry"));
    declare (qel::declareClass<IdentityLinesRenderedGeometryShader> (*this, "IdentityLinesRenderedGeometryShader", "GeometryShader"));
    declare (qel::declareClass<IdentityLinesRenderedGeometry> (*this, "IdentityLinesRenderedGeometry", "LinesRenderedGeometry"));
    declare (qel::declareClass<IdentityTrianglesRenderedGeometryShader> (*this, "IdentityTrianglesRenderedGeometryShader", "GeometryShader"));
    declare (qel::declareClass<IdentityTrianglesRenderedGeometry> (*this, "IdentityTrianglesRenderedGeometry", "TrianglesRenderedGeometry"));
    declare (qel::declareClass<ComputedGeometry> (*this, "ComputedGeometry", "DecoratorGeometry"));
    declare (qel::declareClass<ComputeIfInstancedGeometry> (*this, "ComputeIfInstancedGeometry", "ComputedGeometry"));
    declare (qel::declareClass<ComputeNodeModifier> (*this, "ComputeNodeModifier", "NodeModifier"));
    declare (qel::declareClass<ReferenceNodeModifier> (*this, "ReferenceNodeModifier", "NodeModifier"));
    declare (qel::declareClass<GroupNodeModifier> (*this, "GroupNodeModifier", "NodeModifier"));
    declare (qel::declareClass<InvertNormalsVertexModifier> (*this, "InvertNormalsVertexModifier", "VertexModifier"));
    declare (declareHostingNodeModifier<InvertNormalsNodeModifier, VertexModifier> (*this, "InvertNormalsNodeModifier",
                                                                                   "ShaderVertexNodeModifier(InvertNormalsVertexModifier)"));
    declare (qel::declareClass<RecomputeNormalsGeometryShader> (*this, "RecomputeNormalsGeometryShader", "GeometryShader"));
    declare (qel::declareClass<ApplyNormalsVertexModifier> (*this, "ApplyNormalsVertexModifier", "VertexModifier"));
}

_3dLayersModifierUtilityLibrary::~_3dLayersModifierUtilityLibrary()
{
    for (auto it = declared.rbegin(); it != declared.rend(); ++it)
        removeClass (*it);
}

juce::String _3dLayersModifierUtilityLibrary::getName() const
{
    return "Utility";
}

} // namespace vimor
