// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Node modifiers that organise other modifiers or change the form of a geometry without moving
// it: a group applied in sequence, a reference to a modifier defined elsewhere, a bake into GPU
// buffers and the inversion of normals.
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Element/ReferenceElement.h"
#include "Libraries/VimorSDK/Graphics/Geometry/VertexModifier.h"
#include "Libraries/VimorSDK/Layer/3d/NodeModifier.h"
#include "Plugins/Standard/3dLayers/Modifier/Utility/ComputedGeometry.h"

namespace vimor
{
/**
    Bakes its input into GPU buffers at every modify: one identity copy per primitive kind the
    input has, drawn instead of the input. A kind the input no longer has is dropped. The masks
    and intensity are not used (the masks list is hidden).

    @code
    Geometry* baked = compute.apply (renderer, *input, nullptr);   // null: a buffer could not be allocated
    @endcode
*/
class ComputeNodeModifier : public NodeModifier
{
    /** Hides the inherited masks. */
    VIMOR_OBJECT_DECLARING_VARIABLES (ComputeNodeModifier, NodeModifier);
    /** An empty bake. */
    ComputeNodeModifier();
    /** Lets go of the input. */
    ~ComputeNodeModifier() override;

    /** Clears the error text, decorates geometry and computes the copy of each kind it has (a kind
        that fails or that the input lacks has no copy; the messages go to the error text). The
        computed geometry, or null when a buffer could not be allocated. */
    Geometry* modify (GraphicsRenderer& renderer, Geometry& geometry, VertexMask* extraMask) override;
    /** The error text as an error, else the node modifier's check. */
    bool checkValidity (qel::SuccessStatus& status) override;

    /** The baked geometry returned by modify. */
    ComputedGeometry& getComputedGeometry() noexcept { return computed; }
    /** The messages of the last modify; empty when all went well. */
    const juce::String& getError() const noexcept { return error; }

private:
    ComputedGeometry computed;
    juce::String error;
};

/**
    A group of node modifiers applied in list order under the group's own masks and intensity:
    each active member first has its geometry requirement checked, then modifies the result of
    the previous one with the group's combined mask as its inherited mask.

    @code
    group.modifiers.add (displace, true);
    Geometry* g = group.apply (renderer, *input, nullptr);   // input itself when no member is active
    @endcode
*/
class GroupNodeModifier : public NodeModifier
{
    /** Declares modifiers. */
    VIMOR_OBJECT_DECLARING_VARIABLES (GroupNodeModifier, NodeModifier);
    /** An empty group. */
    GroupNodeModifier();

    /** The members' result; null as soon as an active member lacks a required property or yields
        nothing; geometry itself when no member is active. */
    Geometry* modify (GraphicsRenderer& renderer, Geometry& geometry, VertexMask* extraMask) override;
    /** Each active member's used elements, then the group's own. */
    void collectUsedElements (HelpersHost& host) override;

    /** The members, owned. */
    qel::OwnedVector<NodeModifier> modifiers;
};

/**
    A node modifier defined elsewhere, applied as if it stood here with this reference's masks and
    intensity as its inherited mask. Without target, or met again through a cycle of references,
    the geometry passes unchanged.
*/
class ReferenceNodeModifier : public ReferenceElement<NodeModifier, NodeModifier>
{
    /** Declares referencer. */
    VIMOR_OBJECT_DECLARING_VARIABLES (ReferenceNodeModifier, NodeModifier);
    /** An empty reference. */
    ReferenceNodeModifier();

    /** The referenced modifier's result (null included); geometry itself without one. */
    Geometry* modify (GraphicsRenderer& renderer, Geometry& geometry, VertexMask* extraMask) override;
};

/** Turns the normal (and on request the tangent and bitangent) of each vertex around where the
    weight is at least 0.5. */
class InvertNormalsVertexModifier : public VertexModifier
{
    /** Declares invertNormals (True), invertTangents and invertBitangents (False). */
    VIMOR_OBJECT_DECLARING_VARIABLES (InvertNormalsVertexModifier, VertexModifier);
    /** Normals inverted only. */
    InvertNormalsVertexModifier();

    /** Whether normals are inverted. */
    qel::Boolean invertNormals { true };
    /** Whether tangents are inverted. */
    qel::Boolean invertTangents { false };
    /** Whether bitangents are inverted. */
    qel::Boolean invertBitangents { false };
};

/** Hosts an InvertNormalsVertexModifier and shows its variables as its own. */
class InvertNormalsNodeModifier : public ShaderVertexNodeModifier
{
    QEL_OBJECT (InvertNormalsNodeModifier, ShaderVertexNodeModifier)

public:
    /** Nothing hosted until first needed. */
    InvertNormalsNodeModifier() = default;
};

} // namespace vimor
