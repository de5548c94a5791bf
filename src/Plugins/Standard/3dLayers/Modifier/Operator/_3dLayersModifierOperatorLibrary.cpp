// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Modifier/Operator/_3dLayersModifierOperatorLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/TypedEnumerationClass.h"
#include "Plugins/Standard/3dLayers/Modifier/Operator/EmitParticlesNodeModifier.h"
#include "Plugins/Standard/3dLayers/Modifier/Operator/Instancing.h"
#include "Plugins/Standard/3dLayers/Modifier/Operator/OperatorNodeModifier.h"
#include "Plugins/Standard/3dLayers/Modifier/Operator/PlacementNodeModifier.h"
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

    // The base of the triangles computed on the GPU, used by other components too.
    declare (qel::declareClass<TrianglesRenderedGeometry> (*this, "TrianglesRenderedGeometry", "RenderedGeometry", abstract));

    // The triangulated outline.
    declare (qel::declareClass<TriangulateGeometry> (*this, "TriangulateGeometry", "BufferArrayGeometry"));

    // Point operators.

    // Points scattered by a position sampler.
    declare (qel::declareClass<RandomPointsGeometryShader> (*this, "RandomPointsGeometryShader", "GeometryShader"));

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

    // Extrusion along paths.

    // Placement.
    declare (qel::declareClass<PlacementNodeModifier> (*this, "PlacementNodeModifier", "OperatorNodeModifier"));

    // Path solidify.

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
