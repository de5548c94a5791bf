// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/Geometry/ParametricGeometry.h"
#include "Libraries/VimorSDK/Type/Precision.h"

namespace vimor
{
/**
    A regular 3D grid of points spanning the unit cube centred on the origin: precision.x by
    precision.y by precision.z points, x outermost and z innermost, each with normal (0, 1, 0),
    tangent (1, 0, 0), bitangent (0, 0, 1) and texture coordinates (x + 0.5, z + 0.5). An axis with
    one point sits at 0. All points form one point primitive "Sphere points". A grid of more than
    maxMeshVertices points generates none and reports "Too many vertices: " with the count.

    @code
    auto* grid = static_cast<vimor::GridPointsGeometry*> (qel::findClassByName ("GridPointsGeometry")->createObject (nullptr));
    grid->precision.uniform.setValue (false, true);
    grid->precision.x.setValue (2, true);   // 2 × 10 × 10 points, x in {-0.5, 0.5}
    @endcode
*/
class GridPointsGeometry : public ParametricGeometry
{
    /** Declares precision. */
    VIMOR_OBJECT_DECLARING_VARIABLES (GridPointsGeometry, ParametricGeometry);

    /** 10 points per axis. */
    GridPointsGeometry();

    /** A change of precision regenerates the grid. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** True for samplable, else the buffer answer. */
    bool hasProperty (GeometryProperty::Value property) const override;
    /** (-0.5, -0.5, -0.5) to (0.5, 0.5, 0.5). */
    BoundingBox3d getBoundingBox() const override;
    /** Centre 0, radius sqrt (3) / 2. */
    BoundingSphere getBoundingSphere() const override;
    /** The face point of the unit box nearest to the ray's origin on its line; false when missed. */
    bool intersectRay (const Ray3d& ray, glm::vec3& hitPoint) const override;

    /** The points per axis. */
    Precision3d precision;

protected:
    void generateVertices() override;
    void generatePrimitives() override;
};

} // namespace vimor
