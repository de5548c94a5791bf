// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Generator/Points/GridPointsNodeGenerator.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Standard/3dLayers/Generator/Mesh/MeshNodeGeneratorClass.h"
#include "Plugins/Standard/3dLayers/Generator/Points/GridPointsGeometry.h"

#include <glm/gtc/matrix_transform.hpp>

namespace vimor
{
// Places a unit point grid in a 3D node and sizes it purely through the node's matrix. A change of
// size only updates that matrix, while other changes are passed on to the owned geometry, which
// decides whether to rebuild its points.
void GridPointsNodeGenerator::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("mainGeometryType", "\"points\"");
}

void GridPointsNodeGenerator::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&GridPointsNodeGenerator::size, "Size3d(PositiveMeters)", "size", { { "default", "{linked=True}" } });
}

GridPointsNodeGenerator::GridPointsNodeGenerator()
{
    qel::parentDeclaredMembers (*this);
    // The more specific size class is looked up by name at run time; if it is not registered, size
    // keeps the class it was built with.
    if (auto* sizeClass = qel::findClassByName ("Size3d(PositiveMeters)"))
        size.setClass (sizeClass);
}

GridPointsNodeGenerator::~GridPointsNodeGenerator() = default;

GridPointsGeometry* GridPointsNodeGenerator::getGridGeometry()
{
    return qel::dynamicCast<GridPointsGeometry> (getGeometryObject());
}

glm::mat4 GridPointsNodeGenerator::getLocalMatrix()
{
    // The grid spans -0.5 to 0.5, so a size of 4 along X puts its outer points at -2 and 2.
    return glm::scale (glm::mat4 (1.0f), size.getVector());
}

void GridPointsNodeGenerator::childChanged (qel::Object* child, qel::Object* origin)
{
    // Size never reaches the geometry, which avoids regenerating the points for a mere scaling.
    if (child == &size)
        updateMatrix();
    else
        forwardToGeometry (*this, child, origin);
    ParametricNodeGenerator::childChanged (child, origin);
}

qel::Class* createGridPointsNodeGeneratorClass()
{
    return new MeshNodeGeneratorClass<GridPointsNodeGenerator> ("GridPointsGeometry", "", 1);
}

} // namespace vimor
