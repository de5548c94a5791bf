// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Modifier/Utility/UtilityNodeModifiers.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/VimorSDK/Graphics/Geometry/Geometry.h"
#include "Libraries/VimorSDK/Layer/Renderable.h"

namespace vimor
{
namespace
{
// Implements node modifiers that bake a geometry, chain other modifiers or forward to a referenced
// one, plus the settings of a vertex modifier that inverts normals. Each modify takes the geometry
// produced so far and returns the one to use next, which may be the input itself, an object owned
// by the modifier, or null for failure. The baking modifier also keeps the error text of its last
// run, which checkValidity reports afterwards.
std::uint64_t inputPrimitiveCount (const Geometry& geometry, GeometryProperty::Value kind)
{
    return kind == GeometryProperty::triangles ? geometry.getNumTriangles() : kind == GeometryProperty::lines ? geometry.getNumLines()
                                                                                                              : geometry.getNumPoints();
}
} // namespace

void ComputeNodeModifier::declareVariables (qel::DeclarationContext& c)
{
    // The masks setting is hidden because modify ignores the mask it is given.
    c.variableAttribute ("masks", "visible", "False");
}

ComputeNodeModifier::ComputeNodeModifier()
{
    computed.setParent (this);
}

ComputeNodeModifier::~ComputeNodeModifier()
{
    computed.geometry.set (nullptr, false);
}

Geometry* ComputeNodeModifier::modify (GraphicsRenderer& renderer, Geometry& geometry, VertexMask*)
{
    // The text describes one run only, so messages from an earlier modify must not survive into
    // this one.
    error.clear();
    computed.geometry.set (&geometry, true);
    bool allocationFailed = false;
    for (auto kind : { GeometryProperty::triangles, GeometryProperty::lines, GeometryProperty::points })
    {
        // A kind the input no longer has must not be drawn from an earlier bake.
        if (! geometry.hasProperty (kind) || inputPrimitiveCount (geometry, kind) == 0)
        {
            computed.dropCopy (renderer, kind);
            continue;
        }
        juce::String message;
        if (computed.computeCopy (renderer, kind, message))
            continue;
        // Accumulated over the kinds, because the next computeCopy resets the flag inside
        // computed.
        allocationFailed = allocationFailed || computed.hasAllocationFailed();
        // Messages are joined by line breaks: if triangles and points both fail, the text has the
        // triangles message first and the points message after it.
        error += (error.isEmpty() ? "" : "\n") + message;
        // Removes the empty copy a failure leaves behind, so that computed stops claiming to have
        // this kind.
        computed.dropCopy (renderer, kind);
    }
    // One failed allocation discards the whole result, even if other kinds were baked. After other
    // failures the kinds that succeeded are still returned, and the error shows up through
    // checkValidity.
    return allocationFailed ? nullptr : &computed;
}

bool ComputeNodeModifier::checkValidity (qel::SuccessStatus& status)
{
    if (error.isNotEmpty())
    {
        status.setError (error);
        return false;
    }
    return NodeModifier::checkValidity (status);
}

//==============================================================================
void GroupNodeModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&GroupNodeModifier::modifiers, "OwnedVector(NodeModifier)", "modifiers");
}

GroupNodeModifier::GroupNodeModifier()
{
    qel::parentDeclaredMembers (*this);
}

Geometry* GroupNodeModifier::modify (GraphicsRenderer& renderer, Geometry& geometry, VertexMask* extraMask)
{
    // Combined once from the incoming geometry; every active member receives this same mask, even
    // after earlier members have replaced the geometry.
    auto* mask = combineMasks (geometry, extraMask);
    Geometry* current = &geometry;
    // The size is read at each step: a member may change the list it belongs to.
    for (int i = 0; i < modifiers.size(); ++i)
    {
        auto* member = modifiers[i];
        if (member == nullptr || ! isActivationOn (*member))
            continue;
        // Requirements are checked against the output of the preceding members, not the group's
        // input, so an earlier member can supply or remove what a later one needs.
        if (! checkGeometryProperties (member->requirement, *current))
            return nullptr;
        current = member->apply (renderer, *current, mask);
        if (current == nullptr)
            return nullptr;
    }
    // With no active member this is still the input geometry.
    return current;
}

void GroupNodeModifier::collectUsedElements (HelpersHost& host)
{
    // Uses the same activation test as modify, so that inactive members contribute no elements.
    for (int i = 0; i < modifiers.size(); ++i)
        if (auto* member = modifiers[i]; member != nullptr && isActivationOn (*member))
            member->collectUsedElements (host);
    NodeModifier::collectUsedElements (host);
}

//==============================================================================
void ReferenceNodeModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ReferenceNodeModifier::referencer, "Referencer(NodeModifier)", "referencer");
}

ReferenceNodeModifier::ReferenceNodeModifier()
{
    qel::parentDeclaredMembers (*this);
}

Geometry* ReferenceNodeModifier::modify (GraphicsRenderer& renderer, Geometry& geometry, VertexMask* extraMask)
{
    // Not found, not loaded, or met again through a cycle (the outer level keeps its
    // acquisition): the geometry passes unchanged.
    auto* element = referencer.acquireReferencedElement (referencer.shared.getValue());
    if (element == nullptr)
        return &geometry;
    auto* referenced = dynamic_cast<NodeModifier*> (element);
    if (referenced == nullptr)
    {
        // The acquisition succeeded even though the element is of the wrong type, so it has to be
        // released on this path too.
        referencer.releaseReferencedElement();
        return &geometry;
    }
    // The result is kept in a local so that the element stays acquired while apply runs and is
    // released on success and failure alike.
    auto* result = referenced->apply (renderer, geometry, combineMasks (geometry, extraMask));
    referencer.releaseReferencedElement();
    return result;
}

//==============================================================================
void InvertNormalsVertexModifier::declareVariables (qel::DeclarationContext& c)
{
    // By default only normals are inverted; tangents and bitangents have to be switched on
    // separately.
    c.variable (&InvertNormalsVertexModifier::invertNormals, "Boolean", "invertNormals", { { "default", "True" } });
    c.variable (&InvertNormalsVertexModifier::invertTangents, "Boolean", "invertTangents", { { "default", "False" } });
    c.variable (&InvertNormalsVertexModifier::invertBitangents, "Boolean", "invertBitangents", { { "default", "False" } });
}

InvertNormalsVertexModifier::InvertNormalsVertexModifier() : VertexModifier (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

} // namespace vimor
