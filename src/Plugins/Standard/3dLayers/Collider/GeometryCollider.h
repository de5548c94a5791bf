// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Graphics/Type/Matrix4d.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Plugins/Standard/3dLayers/Collider/Collider.h"

namespace vimor
{
class Geometry;

/**
    One geometry placed in the world by a matrix. Its shader asks the geometry's own contact and
    ray tests in the geometry's local space (the contact threshold is the geometry's, in local
    units) and carries the answers back: points by worldMatrix, normals by the inverse transpose
    of it, renormalised. The owner keeps inverseWorldMatrix the inverse of worldMatrix; nothing
    here inverts anything.

    @code
    vimor::GeometryCollider collider;
    collider.geometry.set (node->getGeometry(), true);
    collider.worldMatrix.setMatrix (world);
    collider.inverseWorldMatrix.setMatrix (glm::inverse (world));
    @endcode
*/
class GeometryCollider : public Collider
{
    /** Declares geometry, worldMatrix and inverseWorldMatrix (both dynamic). */
    VIMOR_OBJECT_DECLARING_VARIABLES (GeometryCollider, Collider);
    /** No geometry, identity matrices. */
    GeometryCollider();
    /** Lets go of the geometry. */
    ~GeometryCollider() override;

    /** The geometry tested; part of the shader's structure. */
    qel::WeakPointer<Geometry> geometry;
    /** Local to world. */
    graphics::Matrix4d worldMatrix;
    /** World to local: the inverse of worldMatrix. */
    graphics::Matrix4d inverseWorldMatrix;
};

} // namespace vimor
