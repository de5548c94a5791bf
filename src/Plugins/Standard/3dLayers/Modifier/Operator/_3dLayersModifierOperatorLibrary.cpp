// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Modifier/Operator/_3dLayersModifierOperatorLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/TypedEnumerationClass.h"
#include "Plugins/Standard/3dLayers/Modifier/Operator/ComputedPaths.h"
#include "Plugins/Standard/3dLayers/Modifier/Operator/DownloadablePoints.h"
#include "Plugins/Standard/3dLayers/Modifier/Operator/EmitParticlesNodeModifier.h"
#include "Plugins/Standard/3dLayers/Modifier/Operator/ExtrudeModifiers.h"
#include "Plugins/Standard/3dLayers/Modifier/Operator/Extrusion.h"
#include "Plugins/Standard/3dLayers/Modifier/Operator/Instancing.h"
#include "Plugins/Standard/3dLayers/Modifier/Operator/OperatorNodeModifier.h"
#include "Plugins/Standard/3dLayers/Modifier/Operator/PlacementNodeModifier.h"
#include "Plugins/Standard/3dLayers/Modifier/Operator/PointOperators.h"
#include "Plugins/Standard/3dLayers/Modifier/Operator/RandomPointsGeometryShader.h"
#include "Plugins/Standard/3dLayers/Modifier/Operator/RepeatModifiers.h"
#include "Plugins/Standard/3dLayers/Modifier/Operator/SymmetryModifiers.h"
#include "Plugins/Standard/3dLayers/Modifier/Operator/TriangulateGeometry.h"
#include "Plugins/Standard/3dLayers/Modifier/Operator/TriangulateNodeModifier.h"
#include "Plugins/Standard/3dLayers/Modifier/TrianglesRenderedGeometry.h"

namespace vimor
{
_3dLayersModifierOperatorLibrary::_3dLayersModifierOperatorLibrary()
{
    const auto declare = [this] (qel::Class* cls) { declared.push_back (cls); };
    const qel::ClassOptions abstract { .isAbstract = true };

    // The operator contract.
    declare (qel::declareEnumeration<GeometryOperatorMode> (*this, "GeometryOperatorMode"));
    declare (qel::declareClass<OperatorGeometry> (*this, "OperatorGeometry", "DecoratorGeometry", abstract));
    declare (qel::declareClass<OperatorNodeModifier> (*this, "OperatorNodeModifier", "NodeModifier", abstract));

    // Point records read back to the CPU.
    declare (qel::declareClass<DownloadablePointAttributes> (*this, "DownloadablePointAttributes", "Object"));
    declare (qel::declareClass<DownloadablePointsGeometryShader> (*this, "DownloadablePointsGeometryShader", "GeometryShader"));
    declare (qel::declareClass<DownloadablePointsRenderedGeometry> (*this, "DownloadablePointsRenderedGeometry", "PointsRenderedGeometry"));

    // The base of the triangles computed on the GPU, used by other components too.
    declare (qel::declareClass<TrianglesRenderedGeometry> (*this, "TrianglesRenderedGeometry", "RenderedGeometry", abstract));

    // The triangulated outline.
    declare (qel::declareClass<TriangulateGeometry> (*this, "TriangulateGeometry", "BufferArrayGeometry"));

    // Point operators.
    declare (qel::declareClass<DiscardPointsNodeModifier> (*this, "DiscardPointsNodeModifier", "OperatorNodeModifier"));
    declare (qel::declareClass<ConnectPointsGeometry> (*this, "ConnectPointsGeometry", "BufferArrayGeometry"));
    declare (qel::declareClass<ConnectPointsNodeModifier> (*this, "ConnectPointsNodeModifier", "OperatorNodeModifier"));
    declare (qel::declareClass<MotionLinesGeometry> (*this, "MotionLinesGeometry", "BufferArrayGeometry"));
    declare (qel::declareClass<MotionLinesNodeModifier> (*this, "MotionLinesNodeModifier", "OperatorNodeModifier"));

    // Points scattered by a position sampler.
    declare (qel::declareClass<RandomPointsGeometryShader> (*this, "RandomPointsGeometryShader", "GeometryShader"));
    declare (qel::declareClass<RandomPointsNodeModifier> (*this, "RandomPointsNodeModifier", "OperatorNodeModifier"));

    // Particle emission.
    declare (qel::declareClass<EmitParticlesNodeModifier> (*this, "EmitParticlesNodeModifier", "OperatorNodeModifier", { .version = 1 }));

    // Instancing.
    declare (qel::declareClass<InstantiateInputGeometryShader> (*this, "InstantiateInputGeometryShader", "GeometryShader"));
    declare (qel::declareClass<InstantiateInputGeometry> (*this, "InstantiateInputGeometry", "PointsRenderedGeometry"));
    declare (qel::declareClass<InstantiateVertexModifier> (*this, "InstantiateVertexModifier", "VertexModifier"));
    declare (qel::declareClass<InstantiateInputAttributes> (*this, "InstantiateInputAttributes", "Object"));
    declare (qel::declareClass<InstantiatedGeometry> (*this, "InstantiatedGeometry", "DecoratorGeometry"));
    declare (qel::declareClass<InstantiateNodeModifier> (*this, "InstantiateNodeModifier", "NodeModifier", { .version = 1 }));

    // Repeat.
    declare (qel::declareClass<RepeatVertexModifier> (*this, "RepeatVertexModifier", "VertexModifier"));
    declare (qel::declareClass<RepeatedGeometry> (*this, "RepeatedGeometry", "DecoratorGeometry"));
    declare (qel::declareClass<RepeatNodeModifier> (*this, "RepeatNodeModifier", "NodeModifier"));

    // Triangulation.
    declare (qel::declareClass<TriangulateNodeModifier> (*this, "TriangulateNodeModifier", "OperatorNodeModifier"));

    // Computed paths.
    declare (qel::declareClass<BaseComputedPathGeometryShader> (*this, "BaseComputedPathGeometryShader", "GeometryShader", abstract));
    declare (qel::declareClass<ComputedPathPointsGeometryShader> (*this, "ComputedPathPointsGeometryShader", "BaseComputedPathGeometryShader"));
    declare (qel::declareClass<ComputedPathLinesGeometryShader> (*this, "ComputedPathLinesGeometryShader", "BaseComputedPathGeometryShader"));
    declare (qel::declareClass<ComputedPathPointsGeometry> (*this, "ComputedPathPointsGeometry", "PointsRenderedGeometry"));
    declare (qel::declareClass<ComputedPathLinesGeometry> (*this, "ComputedPathLinesGeometry", "LinesRenderedGeometry"));

    // Extrusion along paths.
    declare (qel::declareClass<BaseExtrudePathGeometryShader> (*this, "BaseExtrudePathGeometryShader", "GeometryShader", abstract));
    declare (qel::declareClass<ExtrudePathTrianglesGeometryShader> (*this, "ExtrudePathTrianglesGeometryShader", "BaseExtrudePathGeometryShader"));
    declare (qel::declareClass<ExtrudePathLinesGeometryShader> (*this, "ExtrudePathLinesGeometryShader", "BaseExtrudePathGeometryShader"));
    declare (qel::declareClass<ExtrudeCapTrianglesGeometryShader> (*this, "ExtrudeCapTrianglesGeometryShader", "GeometryShader"));
    declare (qel::declareClass<ExtrudeVertexModifier> (*this, "ExtrudeVertexModifier", "VertexModifier"));
    declare (qel::declareClass<ExtrudePathTrianglesGeometry> (*this, "ExtrudePathTrianglesGeometry", "TrianglesRenderedGeometry"));
    declare (qel::declareClass<ExtrudePathLinesGeometry> (*this, "ExtrudePathLinesGeometry", "LinesRenderedGeometry"));
    declare (qel::declareClass<ExtrudeCapTrianglesGeometry> (*this, "ExtrudeCapTrianglesGeometry", "TrianglesRenderedGeometry"));
    declare (qel::declareClass<ExtrudeCapsLinesAndPointsGeometry> (*this, "ExtrudeCapsLinesAndPointsGeometry", "VertexModifiedGeometry"));
    // Its reflected variables are its own eight, without the selection group's list.
    declare (qel::declareClass<ExtrudeGeometry> (*this, "ExtrudeGeometry", "GroupGeometry"));
    declare (qel::declareClass<ExtrudeShapeNodeModifier> (*this, "ExtrudeShapeNodeModifier", "OperatorNodeModifier"));

    // Placement.
    declare (qel::declareClass<PlacementNodeModifier> (*this, "PlacementNodeModifier", "OperatorNodeModifier"));

    // Path solidify.
    declare (qel::declareClass<SolidifyPathNodeModifier> (*this, "SolidifyPathNodeModifier", "OperatorNodeModifier"));

    // Symmetry.
    declare (qel::declareClass<BaseSymmetryGeometry> (*this, "BaseSymmetryGeometry", "SelectionGroupGeometry", abstract));
    declare (qel::declareClass<CentralSymmetryGeometry> (*this, "CentralSymmetryGeometry", "BaseSymmetryGeometry"));
    declare (qel::declareClass<CentralSymmetryNodeModifier> (*this, "CentralSymmetryNodeModifier", "OperatorNodeModifier"));
    declare (qel::declareClass<MirrorGeometry> (*this, "MirrorGeometry", "BaseSymmetryGeometry"));
    declare (qel::declareClass<MirrorNodeModifier> (*this, "MirrorNodeModifier", "OperatorNodeModifier"));
}

_3dLayersModifierOperatorLibrary::~_3dLayersModifierOperatorLibrary()
{
    for (auto it = declared.rbegin(); it != declared.rend(); ++it)
        removeClass (*it);
}

juce::String _3dLayersModifierOperatorLibrary::getName() const
{
    return "Operator";
}

} // namespace vimor
