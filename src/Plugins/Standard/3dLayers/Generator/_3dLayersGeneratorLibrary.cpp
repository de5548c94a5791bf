// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Generator/_3dLayersGeneratorLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Standard/3dLayers/Generator/Animation/_3dLayersGeneratorAnimationLibrary.h"
#include "Plugins/Standard/3dLayers/Generator/CSGroupGeometry.h"
#include "Plugins/Standard/3dLayers/Generator/File3dNodeGenerator.h"
#include "Plugins/Standard/3dLayers/Generator/GroupNodeGenerator.h"
#include "Plugins/Standard/3dLayers/Generator/Mesh/_3dLayersGeneratorMeshLibrary.h"
#include "Plugins/Standard/3dLayers/Generator/Points/_3dLayersGeneratorPointsLibrary.h"
#include "Plugins/Standard/3dLayers/Generator/ReferenceNodeGenerator.h"
#include "Plugins/Standard/3dLayers/Generator/ReferencedGeometryNodeGenerator.h"
#include "Plugins/Standard/3dLayers/Generator/Spline/_3dLayersGeneratorSplineLibrary.h"
#include "Plugins/Standard/3dLayers/_3dLayersShaderSources.h"

#include <new>

namespace vimor
{
// Assembles the generator component in two steps: it registers its own classes, then adds the
// child libraries from a table of names and factory functions. The parent thus needs only a
// factory from each child and does not handle the child's classes itself.
_3dLayersGeneratorLibrary::_3dLayersGeneratorLibrary()
{
    qel::declareClass<CSGroupGeometry> (*this, "CSGroupGeometry", "SelectionGroupGeometry", with3dLayersShaderSource ("Generator/CSGroupGeometry.kglsl"));
    qel::declareClass<GeometryJoinerOptions> (*this, "GeometryJoinerOptions", "SdfJoinerOptions");
    // Attribute values are written as expressions, so a string carries its own inner quotes while
    // False and True stand bare.
    qel::declareClass<GroupNodeGenerator> (*this, "GroupNodeGenerator", "NodeGenerator", { .attributes = { { "friendlyName", "\"Group Geometry\"" } } });
    qel::declareClass<ReferenceNodeGenerator> (*this, "ReferenceNodeGenerator", "NodeGenerator", { .attributes = { { "creatableInteractively", "False" }, { "canShareReferences", "True" } } });
    qel::declareClass<ReferencedGeometryNodeGenerator> (*this, "ReferencedGeometryNodeGenerator", "NodeGenerator", { .attributes = { { "creatableInteractively", "False" } } });
    // The converter that makes a referenced node generator from a scene file looks this class up
    // by name and returns false without it, so a rename must be made there too.
    qel::declareClass<File3dNodeGenerator> (*this, "File3dNodeGenerator", "NodeGenerator", { .attributes = { { "creatableInteractively", "False" }, { "friendlyName", "\"3D File\"" } } });
    // Each row pairs a child's name with the function that creates it, and a new child needs both.
    static constexpr ChildLibrary children[] = { { "Animation", &create3dLayersGeneratorAnimationLibrary },
                                                 { "Points", &create3dLayersGeneratorPointsLibrary },
                                                 { "Spline", &create3dLayersGeneratorSplineLibrary },
                                                 { "Mesh", &create3dLayersGeneratorMeshLibrary } };
    addChildLibraries (children);
}

juce::String _3dLayersGeneratorLibrary::getName() const
{
    return "Generator";
}

qel::Library* create3dLayersGeneratorLibrary()
{
    // Every call builds a new library, with its classes and children registered by the
    // constructor.
    return new _3dLayersGeneratorLibrary();
}

} // namespace vimor
