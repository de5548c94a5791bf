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
    const qel::ClassOptions abstract { .isAbstract = true };

    // The operator contract.
    qel::declareEnumeration<GeometryOperatorMode> (*this, "GeometryOperatorMode");
    qel::declareClass<OperatorGeometry> (*this, "OperatorGeometry", "DecoratorGeometry", abstract);
    qel::declareClass<OperatorNodeModifier> (*this, "OperatorNodeModifier", "NodeModifier", abstract);

    // Point records read back to the CPU.
    qel::declareClass<DownloadablePointAttributes> (*this, "DownloadablePointAttributes", "Object");
    qel::declareClass<DownloadablePointsGeometryShader> (*this, "DownloadablePointsGeometryShader", "GeometryShader");
    qel::declareClass<DownloadablePointsRenderedGeometry> (*this, "DownloadablePointsRenderedGeometry", "PointsRenderedGeometry");

    // The base of the triangles computed on the GPU, used by other components too.
    qel::declareClass<TrianglesRenderedGeometry> (*this, "TrianglesRenderedGeometry", "RenderedGeometry", abstract);

    // The triangulated outline.
    qel::declareClass<TriangulateGeometry> (*this, "TriangulateGeometry", "BufferArrayGeometry");

    // Point operators.
    qel::declareClass<DiscardPointsNodeModifier> (*this, "DiscardPointsNodeModifier", "OperatorNodeModifier");
    qel::declareClass<ConnectPointsGeometry> (*this, "ConnectPointsGeometry", "BufferArrayGeometry");
    qel::declareClass<ConnectPointsNodeModifier> (*this, "ConnectPointsNodeModifier", "OperatorNodeModifier");
    qel::declareClass<MotionLinesGeometry> (*this, "MotionLinesGeometry", "BufferArrayGeometry");
    qel::declareClass<MotionLinesNodeModifier> (*this, "MotionLinesNodeModifier", "OperatorNodeModifier");

    // Points scattered by a position sampler.
    qel::declareClass<RandomPointsGeometryShader> (*this, "RandomPointsGeometryShader", "GeometryShader");
    qel::declareClass<RandomPointsNodeModifier> (*this, "RandomPointsNodeModifier", "OperatorNodeModifier");

    // Particle emission.
    qel::declareClass<EmitParticlesNodeModifier> (*this, "EmitParticlesNodeModifier", "OperatorNodeModifier", { .version = 1 });

    // Instancing.
    qel::declareClass<InstantiateInputGeometryShader> (*this, "InstantiateInputGeometryShader", "GeometryShader");
    qel::declareClass<InstantiateInputGeometry> (*this, "InstantiateInputGeometry", "PointsRenderedGeometry");
    qel::declareClass<InstantiateVertexModifier> (*this, "InstantiateVertexModifier", "VertexModifier");
    qel::declareClass<InstantiateInputAttributes> (*this, "InstantiateInputAttributes", "Object");
    qel::declareClass<InstantiatedGeometry> (*this, "InstantiatedGeometry", "DecoratorGeometry");
    qel::declareClass<InstantiateNodeModifier> (*this, "InstantiateNodeModifier", "NodeModifier", { .version = 1 });

    // Repeat.
    qel::declareClass<RepeatVertexModifier> (*this, "RepeatVertexModifier", "VertexModifier");
    qel::declareClass<RepeatedGeometry> (*this, "RepeatedGeometry", "DecoratorGeometry");
    qel::declareClass<RepeatNodeModifier> (*this, "RepeatNodeModifier", "NodeModifier");

    // Triangulation.
    qel::declareClass<TriangulateNodeModifier> (*this, "TriangulateNodeModifier", "OperatorNodeModifier");

    // Computed paths.
    qel::declareClass<BaseComputedPathGeometryShader> (*this, "BaseComputedPathGeometryShader", "GeometryShader", abstract);
    qel::declareClass<ComputedPathPointsGeometryShader> (*this, "ComputedPathPointsGeometryShader", "BaseComputedPathGeometryShader");
    qel::declareClass<ComputedPathLinesGeometryShader> (*this, "ComputedPathLinesGeometryShader", "BaseComputedPathGeometryShader");
    qel::declareClass<ComputedPathPointsGeometry> (*this, "ComputedPathPointsGeometry", "PointsRenderedGeometry");
    qel::declareClass<ComputedPathLinesGeometry> (*this, "ComputedPathLinesGeometry", "LinesRenderedGeometry");

    // Extrusion along paths.
    qel::declareClass<BaseExtrudePathGeometryShader> (*this, "BaseExtrudePathGeometryShader", "GeometryShader", abstract);
    qel::declareClass<ExtrudePathTrianglesGeometryShader> (*this, "ExtrudePathTrianglesGeometryShader", "BaseExtrudePathGeometryShader");
    qel::declareClass<ExtrudePathLinesGeometryShader> (*this, "ExtrudePathLinesGeometryShader", "BaseExtrudePathGeometryShader");
    qel::declareClass<ExtrudeCapTrianglesGeometryShader> (*this, "ExtrudeCapTrianglesGeometryShader", "GeometryShader");
    qel::declareClass<ExtrudeVertexModifier> (*this, "ExtrudeVertexModifier", "VertexModifier");
    qel::declareClass<ExtrudePathTrianglesGeometry> (*this, "ExtrudePathTrianglesGeometry", "TrianglesRenderedGeometry");
    qel::declareClass<ExtrudePathLinesGeometry> (*this, "ExtrudePathLinesGeometry", "LinesRenderedGeometry");
    qel::declareClass<ExtrudeCapTrianglesGeometry> (*this, "ExtrudeCapTrianglesGeometry", "TrianglesRenderedGeometry");
    qel::declareClass<ExtrudeCapsLinesAndPointsGeometry> (*this, "ExtrudeCapsLinesAndPointsGeometry", "VertexModifiedGeometry");
    // Its reflected variables are its own eight, without the selection group's list.
    qel::declareClass<ExtrudeGeometry> (*this, "ExtrudeGeometry", "GroupGeometry");
    qel::declareClass<ExtrudeShapeNodeModifier> (*this, "ExtrudeShapeNodeModifier", "OperatorNodeModifier");

    // Placement.
    qel::declareClass<PlacementNodeModifier> (*this, "PlacementNodeModifier", "OperatorNodeModifier");

    // Path solidify.
    qel::declareClass<SolidifyPathNodeModifier> (*this, "SolidifyPathNodeModifier", "OperatorNodeModifier");

    // Symmetry.
    qel::declareClass<BaseSymmetryGeometry> (*this, "BaseSymmetryGeometry", "SelectionGroupGeometry", abstract);
    qel::declareClass<CentralSymmetryGeometry> (*this, "CentralSymmetryGeometry", "BaseSymmetryGeometry");
    qel::declareClass<CentralSymmetryNodeModifier> (*this, "CentralSymmetryNodeModifier", "OperatorNodeModifier");
    qel::declareClass<MirrorGeometry> (*this, "MirrorGeometry", "BaseSymmetryGeometry");
    qel::declareClass<MirrorNodeModifier> (*this, "MirrorNodeModifier", "OperatorNodeModifier");
}

juce::String _3dLayersModifierOperatorLibrary::getName() const
{
    return "Operator";
}

} // namespace vimor
