// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/Geometry/SdfJoinOptions.h"
#include "Libraries/VimorSDK/Layer/3d/NodeGenerator.h"
#include "Plugins/Standard/3dLayers/Generator/CSGroupGeometry.h"

namespace vimor
{
/** The joiner of a group of 3D generators: the SDF joiner options with a radius in metres. */
class GeometryJoinerOptions : public SdfJoinerOptions
{
    /** Declares radius. */
    VIMOR_OBJECT_DECLARING_VARIABLES (GeometryJoinerOptions, SdfJoinerOptions);
    /** Not used, radius 0.1. */
    GeometryJoinerOptions();

    /** The size of the seam in metres. */
    qel::PositiveMeters radius;
};

/**
    "Group Geometry": the geometries of several node generators as one constructive solid
    geometry group. Each frame the active members produce their geometries (through their own
    modifiers), which become the members of the embedded CSGroupGeometry, merged by merger at
    mergeOpacity through the joiner. inverse, distanceOffset, texCoordsBlend and normalsBlend are
    the embedded geometry's own variables. The group keeps no copy of the members' geometries.

    @code
    group->generators.append (box, true);
    group->generators.append (sphere, true);
    group->merger.setValue (vimor::SdfMerger::subtract);
    vimor::Geometry* solid = group->generateGeometry (renderer);   // the box less the sphere
    @endcode
*/
class GroupNodeGenerator : public NodeGenerator
{
    /** Declares generators, joiner, merger, mergeOpacity, then the embedded geometry's inverse,
        distanceOffset, texCoordsBlend and normalsBlend. */
    VIMOR_OBJECT_DECLARING_VARIABLES (GroupNodeGenerator, NodeGenerator);
    /** No member, joiner not used, pass-through at full opacity, blends of 0.1. */
    GroupNodeGenerator();
    /** Destroys the members before the generator. */
    ~GroupNodeGenerator() override;

    /** The node generator's elements, then each member generator's, in order. */
    void collectUsedElements (HelpersHost& host) override;
    /** The embedded CSG geometry, its members the active generators' non-null geometries and its
        merge options recomputed from merger, mergeOpacity and joiner. */
    Geometry* getGeometry (GraphicsRenderer& renderer) override;
    using NodeGenerator::getGeometry;

    /** True as soon as one member's own ray test hits, in order; false without members. */
    bool hitTestRay (const Ray3d& ray, glm::vec3& hit) override;
    /** The union of the members' boxes, in order; without members the box whose corners are both
        the origin. */
    BoundingBox3d getBoundingBox() override;
    /** The members' spheres merged in order; the cleared sphere without members. */
    BoundingSphere getBoundingSphere() override;

    /** The embedded output geometry. */
    CSGroupGeometry& getGroupGeometry() noexcept { return group; }

    /** The member generators, in merge order. */
    qel::OwnedVector<NodeGenerator> generators;
    /** The seam between members. */
    GeometryJoinerOptions joiner;
    /** How each member merges into the members before it. */
    SdfMerger merger;
    /** How far each merge is faded in. */
    qel::Percentage mergeOpacity;

private:
    CSGroupGeometry group;
};

} // namespace vimor
