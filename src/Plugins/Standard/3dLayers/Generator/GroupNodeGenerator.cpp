// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Generator/GroupNodeGenerator.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Graphics/HelpersHost.h"
#include "Libraries/VimorSDK/Layer/Renderable.h"

namespace vimor
{
// Joins the geometries of a list of member generators into one solid held by an embedded group
// geometry, and answers ray and bounds queries by asking the members directly. On each getGeometry
// call the current member geometries and merge settings are pushed into that embedded group, which
// is then returned. Four of the declared variables live in the embedded group and are reached
// through accessors. The constructors set numeric defaults that repeat the declared ones, so a
// default has to be changed in both places.
void GeometryJoinerOptions::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&GeometryJoinerOptions::radius, "PositiveMeters", "radius", { { "default", "0.1" }, { "minimum", "0.0001" } });
}

GeometryJoinerOptions::GeometryJoinerOptions() : SdfJoinerOptions (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
    radius.setValue (0.1, false);
}

//==============================================================================
namespace
{
/** The variable of the embedded group geometry that the generator shows as its own. */
template <class M>
qel::VariableAccessor groupVariable (M CSGroupGeometry::*member)
{
    // The cast is unchecked, so the accessor must only be declared on GroupNodeGenerator. It
    // returns the address of a field inside the generator's own group, valid as long as that
    // generator lives.
    return [member] (qel::Object& o) -> qel::Object* { return &(static_cast<GroupNodeGenerator&> (o).getGroupGeometry().*member); };
}
} // namespace

void GroupNodeGenerator::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&GroupNodeGenerator::generators, "OwnedVector(NodeGenerator)", "generators");
    c.variable (&GroupNodeGenerator::joiner, "GeometryJoinerOptions", "joiner");
    c.variable (&GroupNodeGenerator::merger, "SdfMerger", "merger");
    c.variable (&GroupNodeGenerator::mergeOpacity, "Percentage", "mergeOpacity", { { "default", "1.0" } });
    c.variableThrough (groupVariable (&CSGroupGeometry::inverse), "Boolean", "inverse");
    c.variableThrough (groupVariable (&CSGroupGeometry::distanceOffset), "Real", "distanceOffset");
    c.variableThrough (groupVariable (&CSGroupGeometry::texCoordsBlend), "PositiveReal", "texCoordsBlend", { { "default", "0.1" } });
    c.variableThrough (groupVariable (&CSGroupGeometry::normalsBlend), "PositiveReal", "normalsBlend", { { "default", "0.1" } });
}

GroupNodeGenerator::GroupNodeGenerator()
{
    qel::parentDeclaredMembers (*this);
    // The group itself is not declared as a variable, only four of its fields are, so its parent
    // is set by hand.
    group.setParent (this);
    mergeOpacity.setValue (1.0, false);
    group.texCoordsBlend.setValue (0.1, false);
    group.normalsBlend.setValue (0.1, false);
}

GroupNodeGenerator::~GroupNodeGenerator() = default;

void GroupNodeGenerator::collectUsedElements (HelpersHost& host)
{
    NodeGenerator::collectUsedElements (host);
    for (int i = 0; i < generators.size(); ++i)
        if (auto* member = generators.get (i))
            member->collectUsedElements (host);
}

Geometry* GroupNodeGenerator::getGeometry (GraphicsRenderer& renderer)
{
    std::vector<Geometry*> members;
    members.reserve ((size_t) generators.size());
    // Empty slots, inactive members and null geometries are left out, so positions in members can
    // differ from those in generators: with the second of three switched off, the third directly
    // follows the first.
    for (int i = 0; i < generators.size(); ++i)
        if (auto* member = generators.get (i); member != nullptr && isActivationOn (*member))
            if (auto* geometry = member->generateGeometry (renderer))
                members.push_back (geometry);
    group.setGeometries (members);
    group.mergeOptions.set (merger.get(), mergeOpacity.getValue(), &joiner, joiner.radius.getValue());
    // The caller gets the generator's own object, not a copy; the next call refills it.
    return &group;
}

bool GroupNodeGenerator::hitTestRay (const Ray3d& ray, glm::vec3& hit)
{
    for (int i = 0; i < generators.size(); ++i)
        if (auto* member = generators.get (i); member != nullptr && member->hitTestRay (ray, hit))
            return true;
    return false;
}

BoundingBox3d GroupNodeGenerator::getBoundingBox()
{
    // An empty list returns early with a point at the origin instead of a box that nothing has
    // extended.
    if (generators.size() == 0)
        return { glm::vec3 (0.0f), glm::vec3 (0.0f) };
    BoundingBox3d box;
    for (int i = 0; i < generators.size(); ++i)
        if (auto* member = generators.get (i))
            box.extendWithBox (member->getBoundingBox());
    return box;
}

BoundingSphere GroupNodeGenerator::getBoundingSphere()
{
    BoundingSphere sphere;
    // The first member found replaces the default sphere instead of being merged with it, so the
    // default centre and radius don't influence the result.
    bool first = true;
    for (int i = 0; i < generators.size(); ++i)
        if (auto* member = generators.get (i))
        {
            if (first)
                sphere = member->getBoundingSphere();
            else
                sphere.extendWithSphere (member->getBoundingSphere());
            first = false;
        }
    return sphere;
}

} // namespace vimor
