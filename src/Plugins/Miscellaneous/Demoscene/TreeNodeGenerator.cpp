// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Demoscene/TreeNodeGenerator.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace vimor
{
// Turns five properties into a plant mesh and rebuilds it only when needed. childChanged and
// unload set rebuildDue, preload and getGeometry call buildTree while it is set, and buildTree
// clears it. The mesh object itself is created once and refilled in place.
void TreeNodeGenerator::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&TreeNodeGenerator::seed, "Seed", "seed");
    c.variable (&TreeNodeGenerator::maxDepth, "StrictlyPositiveInteger", "maxDepth", { { "default", "12" } });
    c.variable (&TreeNodeGenerator::lastDepthGrow, "Percentage", "lastDepthGrow", { { "default", "1.0" } });
    c.variable (&TreeNodeGenerator::leafDepthStart, "StrictlyPositiveInteger", "leafDepthStart", { { "default", "2" } });
    c.variable (&TreeNodeGenerator::leafDensity, "UnboundedPercentage", "leafDensity", { { "default", "1.0" } });
}

TreeNodeGenerator::TreeNodeGenerator()
{
    qel::parentDeclaredMembers (*this);
    plantGeometry = static_cast<PlantGeometry*> (qel::classOf<PlantGeometry>()->createObject (nullptr));
    // This reference keeps the mesh alive for the generator's lifetime; the destructor gives it
    // back.
    plantGeometry->addReference();
}

TreeNodeGenerator::~TreeNodeGenerator()
{
    plantGeometry->releaseReference();
}

void TreeNodeGenerator::childChanged (qel::Object* child, qel::Object* origin)
{
    // Children are told apart by address. A new property that shapes the tree must be added here,
    // or its changes would leave the old mesh in use.
    if (child == &seed || child == &maxDepth || child == &lastDepthGrow || child == &leafDepthStart || child == &leafDensity)
        rebuildDue = true;
    NodeGenerator::childChanged (child, origin);
}

bool TreeNodeGenerator::preload()
{
    if (! NodeGenerator::preload())
        return false;
    if (rebuildDue)
        buildTree();
    return true;
}

void TreeNodeGenerator::unload()
{
    plantGeometry->clear();
    // Without this the next getGeometry would hand out the emptied mesh.
    rebuildDue = true;
    NodeGenerator::unload();
}

Geometry* TreeNodeGenerator::getGeometry (GraphicsRenderer&)
{
    if (rebuildDue)
        buildTree();
    return plantGeometry;
}

void TreeNodeGenerator::buildTree()
{
    Plant plant;
    PlantGrower grower (plant, (std::uint32_t) seed.getValue(), (int) maxDepth.getValue(), (float) lastDepthGrow.getValue());
    // Must precede the meshing, which reads the grown plant and takes over the grower's engine.
    // Both locals end with this call.
    grower.grow();
    plantGeometry->buildPlantGeometry (plant, (int) leafDepthStart.getValue(), (float) leafDensity.getValue(), grower.getEngine(), (float) maxDepth.getValue());
    rebuildDue = false;
}

} // namespace vimor
