// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/Geometry/ParametricGeometry.h"
#include "Libraries/VimorSDK/Graphics/Geometry/Wireframe.h"
#include "Libraries/VimorSDK/Type/Interval.h"
#include "Libraries/VimorSDK/Type/Precision.h"
#include "Libraries/VimorSDK/Type/Size2d.h"

#include <cstdint>

namespace vimor
{
/**
    A cylinder or truncated cone around the Y axis, standing on y = 0, with separate top and
    bottom radii (radius width and height) and optional flat caps. Its side is a grid of
    precision.x segments around the axis by precision.y along the height ("Cylinder" strip), the
    caps are fans ("Top Cap", "Bottom Cap"), with wireframe lines and "Points". A radius of at most
    1e-6 has no cap; when both are, there is nothing. A precision asking for more than
    maxMeshVertices vertices generates none and reports "Too many vertices: " with the count.

    @code
    auto* cylinder = static_cast<vimor::CylinderGeometry*> (qel::classOf<vimor::CylinderGeometry>()->createObject (nullptr));
    cylinder->radius.setSize (0.0, 1.0);   // a cone: no top cap
    cylinder->ensureGenerated();
    @endcode
*/
class CylinderGeometry : public ParametricGeometry
{
    /** Declares precision, radius, height, horizontalSlice, verticalSlice, topCap, bottomCap,
        wireframe and wireframeCaps. */
    VIMOR_OBJECT_DECLARING_VARIABLES (CylinderGeometry, ParametricGeometry);

    /** 50 by 10 segments, radii 1, height 2, both caps. */
    CylinderGeometry();
    /** Destroys the members before the geometry. */
    ~CylinderGeometry() override;

    /** Raises a precision x below 3 to 3 and regenerates on a change of precision, radius or
        height; regenerates on any other change of its variables. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** True for volume, else the buffer answer. */
    bool hasProperty (GeometryProperty::Value property) const override;
    /** (-Rm, 0, -Rm) to (Rm, height, Rm), Rm the larger radius. */
    BoundingBox3d getBoundingBox() const override;
    /** Centre (0, height / 2, 0), radius sqrt (2) max (height / 2, radii). */
    BoundingSphere getBoundingSphere() const override;
    /**
        The nearest point at or after the ray's origin, along the direction from origin to target
        (unlimited by the target), where the ray meets the side (between y = 0 and height) or a cap
        that exists; false when there is none or the origin equals the target.
    */
    bool intersectRay (const Ray3d& ray, glm::vec3& hitPoint) const override;

    /** The index of the top cap's centre vertex in the last generation, -1 without a top cap. */
    std::int64_t getTopCentre() const noexcept { return topCentre; }
    /** The index of the bottom cap's centre vertex in the last generation, -1 without one. */
    std::int64_t getBottomCentre() const noexcept { return bottomCentre; }

    /** x segments around the axis, y along the height. */
    Precision2d precision;
    /** Width: the top radius; height: the bottom radius. */
    Size2d radius;
    /** The height. */
    qel::PositiveMeters height;
    /** The columns built, as fractions of the turn. */
    Interval horizontalSlice;
    /** The rows built, as fractions of the height from the bottom. */
    Interval verticalSlice;
    /** Whether the top cap is drawn. */
    qel::Boolean topCap;
    /** Whether the bottom cap is drawn. */
    qel::Boolean bottomCap;
    /** Which line primitives are built. */
    Wireframe wireframe;
    /** Whether the caps get radial lines and their centres are among the points. */
    qel::Boolean wireframeCaps;

protected:
    void generateVertices() override;
    void generatePrimitives() override;

private:
    std::int64_t topCentre = -1, bottomCentre = -1;
};

} // namespace vimor
