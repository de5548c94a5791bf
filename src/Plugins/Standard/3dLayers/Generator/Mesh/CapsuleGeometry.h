// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/Geometry/ParametricGeometry.h"
#include "Libraries/VimorSDK/Graphics/Geometry/Wireframe.h"
#include "Libraries/VimorSDK/Type/Interval.h"

namespace vimor
{
/**
    A cylinder of radius r around the Y axis closed by two hemispheres, spanning y = 0 to height;
    its texture v follows the profile's arc length from 1 at the bottom pole to 0 at the top one.
    Rows: the bottom hemisphere (rotationPrecision of them, from the pole), the straight part
    (heightPrecision + 1) and the top hemisphere (rotationPrecision, to the pole), each of
    capPrecision + 1 vertices; a "Capsule" strip, wireframe lines and "Points". A radius above half
    the height is corrected when either changes. A precision asking for more than maxMeshVertices
    vertices generates none and reports "Too many vertices: " with the count.
*/
class CapsuleGeometry : public ParametricGeometry
{
    /** Declares heightPrecision, capPrecision, rotationPrecision, radius, height, horizontalSlice,
        verticalSlice and wireframe. */
    VIMOR_OBJECT_DECLARING_VARIABLES (CapsuleGeometry, ParametricGeometry);

    /** 1, 50 and 50 segments, radius 0.1, height 1. */
    CapsuleGeometry();
    /** Destroys the members before the geometry. */
    ~CapsuleGeometry() override;

    /** A radius changed above half the height becomes half the height; a height changed below
        twice the radius becomes twice the radius; then regenerates. Regenerates on any other change
        of its variables. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** True for volume, else the buffer answer. */
    bool hasProperty (GeometryProperty::Value property) const override;
    /** (-r, 0, -r) to (r, height, r). */
    BoundingBox3d getBoundingBox() const override;
    /** Centre (0, height / 2, 0), radius height / 2. */
    BoundingSphere getBoundingSphere() const override;
    /** The nearest point of the capsule at or after the ray's origin, along the direction from
        origin to target (unlimited by the target); false when there is none or the origin equals
        the target. */
    bool intersectRay (const Ray3d& ray, glm::vec3& hitPoint) const override;

    /** Segments of the straight part. */
    qel::StrictlyPositiveInteger heightPrecision;
    /** Segments around the axis. */
    qel::StrictlyPositiveInteger capPrecision;
    /** Ring steps of each hemisphere from its pole to its equator. */
    qel::StrictlyPositiveInteger rotationPrecision;
    /** The radius of the tube and the hemispheres. */
    qel::PositiveMeters radius;
    /** The total height, poles included. */
    qel::PositiveMeters height;
    /** The columns built, as fractions of the turn. */
    Interval horizontalSlice;
    /** The rows built, as fractions from the bottom pole. */
    Interval verticalSlice;
    /** Which line primitives are built. */
    Wireframe wireframe;

protected:
    void generateVertices() override;
    void generatePrimitives() override;
};

} // namespace vimor
