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
#include "Plugins/Standard/3dLayers/_3dLayersShaderSources.h"

namespace vimor
{
// Registers the operator component's enumeration and classes with the framework while the library
// object is constructed. Each class declaration ties a C++ type to its reflected name and to the
// name of its base, with options for abstractness, version, attributes and shader source. Bases
// are given as text, and a base declared here comes before the classes that derive from it, so
// keep that order when adding or moving entries. Other bases, such as NodeModifier and
// GeometryShader, come from outside this constructor. The geometries and shaders of a modifier are
// declared ahead of its node modifier.
_3dLayersModifierOperatorLibrary::_3dLayersModifierOperatorLibrary()
{
    // Shared by the abstract classes that have no shader source. Those that have one pass
    // isAbstract through with3dLayersShaderSource instead, since a declaration takes a single
    // options value.
    const qel::ClassOptions abstract { .isAbstract = true };

    // The operator contract.
    qel::declareEnumeration<GeometryOperatorMode> (*this, "GeometryOperatorMode");
    qel::declareClass<OperatorGeometry> (*this, "OperatorGeometry", "DecoratorGeometry", with3dLayersShaderSource ("Modifier/Operator/OperatorGeometry.kglsl", { .isAbstract = true }));
    // Has to precede the modifiers below that name it as their base. InstantiateNodeModifier and
    // RepeatNodeModifier name NodeModifier directly, so nothing added to this class reaches them.
    qel::declareClass<OperatorNodeModifier> (*this, "OperatorNodeModifier", "NodeModifier", abstract);

    // Point records read back to the CPU.
    qel::declareClass<DownloadablePointAttributes> (*this, "DownloadablePointAttributes", "Object", with3dLayersShaderSource ("Modifier/Operator/DownloadablePointAttributes.kglsl"));
    // The inner quotes belong to the attribute's text: a string value such as "points" carries
    // them, while a flag such as True is written bare. The two attributes describe the two ends of
    // the shader stage, here points in and points out.
    qel::declareClass<DownloadablePointsGeometryShader> (*this, "DownloadablePointsGeometryShader", "GeometryShader", with3dLayersShaderSource ("Modifier/Operator/DownloadablePointsGeometryShader.kglsl", { .attributes = { { "inputGeometryType", "\"points\"" }, { "outputGeometryType", "\"points\"" } } }));
    qel::declareClass<DownloadablePointsRenderedGeometry> (*this, "DownloadablePointsRenderedGeometry", "PointsRenderedGeometry");

    // The base of the triangles computed on the GPU, used by other components too.
    qel::declareClass<TrianglesRenderedGeometry> (*this, "TrianglesRenderedGeometry", "RenderedGeometry", abstract);

    // The triangulated outline.
    qel::declareClass<TriangulateGeometry> (*this, "TriangulateGeometry", "BufferArrayGeometry");

    // Point operators.
    qel::declareClass<DiscardPointsNodeModifier> (*this, "DiscardPointsNodeModifier", "OperatorNodeModifier", { .attributes = { { "secret", "True" } } });
    qel::declareClass<ConnectPointsGeometry> (*this, "ConnectPointsGeometry", "BufferArrayGeometry");
    // The modifier asks for points and announces lines. Both attributes are plain text that
    // nothing here compares with ConnectPointsGeometry, so a change in what that geometry builds
    // has to be repeated in operatorOutputType by hand.
    qel::declareClass<ConnectPointsNodeModifier> (*this, "ConnectPointsNodeModifier", "OperatorNodeModifier", { .attributes = { { "geometryRequirement", "\"points\"" }, { "operatorOutputType", "\"lines\"" } } });
    qel::declareClass<MotionLinesGeometry> (*this, "MotionLinesGeometry", "BufferArrayGeometry");
    qel::declareClass<MotionLinesNodeModifier> (*this, "MotionLinesNodeModifier", "OperatorNodeModifier", { .attributes = { { "geometryRequirement", "\"points\"" }, { "operatorOutputType", "\"lines\"" } } });

    // Points scattered by a position sampler.
    qel::declareClass<RandomPointsGeometryShader> (*this, "RandomPointsGeometryShader", "GeometryShader", with3dLayersShaderSource ("Modifier/Operator/RandomPointsGeometryShader.kglsl", { .attributes = { { "inputGeometryType", "\"points\"" }, { "outputGeometryType", "\"points\"" } } }));
    // The modifier asks for samplable geometry although the geometry shader above takes points:
    // one attribute describes what the modifier can be applied to, the other what the shader stage
    // reads.
    qel::declareClass<RandomPointsNodeModifier> (*this, "RandomPointsNodeModifier", "OperatorNodeModifier", { .attributes = { { "geometryRequirement", "\"samplable\"" }, { "operatorOutputType", "\"points\"" } } });

    // Particle emission.
    qel::declareClass<EmitParticlesNodeModifier> (*this, "EmitParticlesNodeModifier", "OperatorNodeModifier", { .version = 1, .attributes = { { "geometryRequirement", "\"samplable\"" }, { "operatorOutputType", "\"points\"" }, { "requiresAncestorOfClass", "{Node, NodeRenderer}" } } });

    // Instancing.
    qel::declareClass<InstantiateInputGeometryShader> (*this, "InstantiateInputGeometryShader", "GeometryShader", with3dLayersShaderSource ("Modifier/Operator/InstantiateInputGeometryShader.kglsl", { .attributes = { { "inputGeometryType", "\"points\"" }, { "outputGeometryType", "\"points\"" } } }));
    qel::declareClass<InstantiateInputGeometry> (*this, "InstantiateInputGeometry", "PointsRenderedGeometry");
    qel::declareClass<InstantiateVertexModifier> (*this, "InstantiateVertexModifier", "VertexModifier", with3dLayersShaderSource ("Modifier/Operator/InstantiateVertexModifier.kglsl"));
    // Derives from plain Object, as DownloadablePointAttributes does: a class needs to be neither
    // a geometry nor a shader stage to carry a shader source.
    qel::declareClass<InstantiateInputAttributes> (*this, "InstantiateInputAttributes", "Object", with3dLayersShaderSource ("Modifier/Operator/InstantiateInputAttributes.kglsl"));
    qel::declareClass<InstantiatedGeometry> (*this, "InstantiatedGeometry", "DecoratorGeometry", with3dLayersShaderSource ("Modifier/Operator/InstantiatedGeometry.kglsl"));
    // Derives from NodeModifier rather than OperatorNodeModifier and states only the geometry it
    // needs, with no operatorOutputType. In the options, version stands before attributes because
    // C++ designated initializers must follow the order in which the members are declared.
    qel::declareClass<InstantiateNodeModifier> (*this, "InstantiateNodeModifier", "NodeModifier", { .version = 1, .attributes = { { "geometryRequirement", "\"points\"" } } });

    // Repeat.
    qel::declareClass<RepeatVertexModifier> (*this, "RepeatVertexModifier", "VertexModifier", with3dLayersShaderSource ("Modifier/Operator/RepeatVertexModifier.kglsl"));
    qel::declareClass<RepeatedGeometry> (*this, "RepeatedGeometry", "DecoratorGeometry", with3dLayersShaderSource ("Modifier/Operator/RepeatedGeometry.kglsl"));
    qel::declareClass<RepeatNodeModifier> (*this, "RepeatNodeModifier", "NodeModifier");

    // Triangulation.
    qel::declareClass<TriangulateNodeModifier> (*this, "TriangulateNodeModifier", "OperatorNodeModifier", { .attributes = { { "operatorOutputType", "\"triangles\"" } } });

    // Computed paths.
    qel::declareClass<BaseComputedPathGeometryShader> (*this, "BaseComputedPathGeometryShader", "GeometryShader", with3dLayersShaderSource ("Modifier/Operator/BaseComputedPathGeometryShader.kglsl", { .isAbstract = true }));
    // Computed paths keep the kind of primitive they read: points give points here, and lines give
    // lines in the next class. The kinds are set on the concrete classes because the abstract base
    // serves both.
    qel::declareClass<ComputedPathPointsGeometryShader> (*this, "ComputedPathPointsGeometryShader", "BaseComputedPathGeometryShader", with3dLayersShaderSource ("Modifier/Operator/ComputedPathPointsGeometryShader.kglsl", { .attributes = { { "inputGeometryType", "\"points\"" }, { "outputGeometryType", "\"points\"" } } }));
    qel::declareClass<ComputedPathLinesGeometryShader> (*this, "ComputedPathLinesGeometryShader", "BaseComputedPathGeometryShader", with3dLayersShaderSource ("Modifier/Operator/ComputedPathLinesGeometryShader.kglsl", { .attributes = { { "inputGeometryType", "\"lines\"" }, { "outputGeometryType", "\"lines\"" } } }));
    qel::declareClass<ComputedPathPointsGeometry> (*this, "ComputedPathPointsGeometry", "PointsRenderedGeometry");
    qel::declareClass<ComputedPathLinesGeometry> (*this, "ComputedPathLinesGeometry", "LinesRenderedGeometry");

    // Extrusion along paths.
    qel::declareClass<BaseExtrudePathGeometryShader> (*this, "BaseExtrudePathGeometryShader", "GeometryShader", with3dLayersShaderSource ("Modifier/Operator/BaseExtrudePathGeometryShader.kglsl", { .isAbstract = true }));
    // Sweeping along a path raises the dimension by one: a line segment sweeps out a surface, so
    // lines go in and triangles come out.
    qel::declareClass<ExtrudePathTrianglesGeometryShader> (*this, "ExtrudePathTrianglesGeometryShader", "BaseExtrudePathGeometryShader", with3dLayersShaderSource ("Modifier/Operator/ExtrudePathTrianglesGeometryShader.kglsl", { .attributes = { { "inputGeometryType", "\"lines\"" }, { "outputGeometryType", "\"triangles\"" } } }));
    // By the same rule a swept point traces a line, hence points in and lines out.
    qel::declareClass<ExtrudePathLinesGeometryShader> (*this, "ExtrudePathLinesGeometryShader", "BaseExtrudePathGeometryShader", with3dLayersShaderSource ("Modifier/Operator/ExtrudePathLinesGeometryShader.kglsl", { .attributes = { { "inputGeometryType", "\"points\"" }, { "outputGeometryType", "\"lines\"" } } }));
    // Caps are not swept, so the dimension stays the same, triangles in and triangles out, and the
    // base is GeometryShader itself instead of the path shader base.
    qel::declareClass<ExtrudeCapTrianglesGeometryShader> (*this, "ExtrudeCapTrianglesGeometryShader", "GeometryShader", with3dLayersShaderSource ("Modifier/Operator/ExtrudeCapTrianglesGeometryShader.kglsl", { .attributes = { { "inputGeometryType", "\"triangles\"" }, { "outputGeometryType", "\"triangles\"" } } }));
    qel::declareClass<ExtrudeVertexModifier> (*this, "ExtrudeVertexModifier", "VertexModifier", with3dLayersShaderSource ("Modifier/Operator/ExtrudeVertexModifier.kglsl"));
    // Depends on TrianglesRenderedGeometry, declared near the top of this constructor, as does
    // ExtrudeCapTrianglesGeometry. Moving that declaration below this group would put the base
    // after its subclasses.
    qel::declareClass<ExtrudePathTrianglesGeometry> (*this, "ExtrudePathTrianglesGeometry", "TrianglesRenderedGeometry");
    qel::declareClass<ExtrudePathLinesGeometry> (*this, "ExtrudePathLinesGeometry", "LinesRenderedGeometry");
    qel::declareClass<ExtrudeCapTrianglesGeometry> (*this, "ExtrudeCapTrianglesGeometry", "TrianglesRenderedGeometry");
    // Unlike the three geometries before it, this one derives from VertexModifiedGeometry and not
    // from a rendered geometry.
    qel::declareClass<ExtrudeCapsLinesAndPointsGeometry> (*this, "ExtrudeCapsLinesAndPointsGeometry", "VertexModifiedGeometry");
    // Its reflected variables are its own eight, without the selection group's list.
    qel::declareClass<ExtrudeGeometry> (*this, "ExtrudeGeometry", "GroupGeometry");
    // Sets neither geometryRequirement nor operatorOutputType, so code that reads those attributes
    // finds no value given at this level.
    qel::declareClass<ExtrudeShapeNodeModifier> (*this, "ExtrudeShapeNodeModifier", "OperatorNodeModifier");

    // Placement.
    qel::declareClass<PlacementNodeModifier> (*this, "PlacementNodeModifier", "OperatorNodeModifier", { .attributes = { { "deprecated", "True" }, { "deprecationMessage", "\"Use 3D Transform instead\"" } } });

    // Path solidify.
    qel::declareClass<SolidifyPathNodeModifier> (*this, "SolidifyPathNodeModifier", "OperatorNodeModifier");

    // Symmetry.
    qel::declareClass<BaseSymmetryGeometry> (*this, "BaseSymmetryGeometry", "SelectionGroupGeometry", abstract);
    // Both symmetry geometries share the abstract base above, while their node modifiers derive
    // separately from OperatorNodeModifier. A change to the geometry base therefore reaches
    // central symmetry and mirror alike, a change to one modifier only its own kind.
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
