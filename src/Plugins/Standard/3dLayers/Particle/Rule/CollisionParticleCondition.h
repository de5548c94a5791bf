// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Container/ObjectSelection.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Plugins/Standard/3dLayers/Collider/CompositeCollider.h"
#include "Plugins/Standard/3dLayers/Collider/GeometryCollider.h"
#include "Plugins/Standard/3dLayers/Collider/NullCollider.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/ParticleCondition.h"

namespace vimor
{
class Node;

/**
    Holds when a particle touches or hits the geometry of one of the selected 3D nodes in a step,
    and writes the step's collision record for the actions (bounce) of the rules that fire: type
    1 for a particle at rest on a surface (moving less than 0.001 along the normal in the step,
    no ray cast), type 2 for a move that crosses a surface (the hit nearest to the start), 0
    otherwise.

    Every post-update rebuilds the colliders from collidables: one geometry collider per active
    node whose generator yields a collidable geometry, at the node's world matrix; the shader
    tests their composite, or the null collider when there is none. The user edits collidables
    only.

    @code
    condition.collidables.set ({ floorNode, ballNode }, true);
    condition.postUpdate (frame);    // now collider is the composite of two geometry colliders
    @endcode
*/
class CollisionParticleCondition : public ParticleCondition
{
    /** Declares collidables, then the internal nullCollider, colliders, compositeCollider and collider. */
    VIMOR_OBJECT_DECLARING_VARIABLES (CollisionParticleCondition, ParticleCondition);
    /** No collidable; no collider until the first post-update. */
    CollisionParticleCondition();
    /** Lets go of the colliders and the collidables. */
    ~CollisionParticleCondition() override;

    /** Rebuilds the colliders from collidables, then the element's post-update. */
    void postUpdate (FrameInformation& frame) override;
    /** The misuses, the first one found: an earlier collision condition in the same list of
        rules (warning), no collidable (error), a selected item that is not a 3D node (error),
        a node without generator, geometry or collidable geometry (warnings); else the
        element's check. */
    bool checkValidity (qel::SuccessStatus& result) override;

    /** The 3D nodes whose geometry particles collide with. */
    qel::Selection<Node> collidables;
    /** Tested while no collidable is usable. */
    NullCollider nullCollider;
    /** One per usable collidable, in selection order. */
    qel::OwnedVector<GeometryCollider> colliders;
    /** The colliders as one. */
    CompositeCollider compositeCollider;
    /** What the shader tests: nullCollider or compositeCollider, from the first post-update on. */
    qel::WeakPointer<Collider> collider;

private:
    /** The node's collidable geometry, or null. */
    static Geometry* findCollidableGeometry (Node& node);
    void rebuildColliders();
    bool checkEarlierCollisionConditions (qel::SuccessStatus& result);
};

} // namespace vimor
