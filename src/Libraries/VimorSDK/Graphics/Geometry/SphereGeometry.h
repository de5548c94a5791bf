// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Graphics/Geometry/ParametricGeometry.h"
#include "Libraries/VimorSDK/Graphics/Geometry/Wireframe.h"
#include "Libraries/VimorSDK/Type/Interval.h"
#include "Libraries/VimorSDK/Type/Precision.h"

namespace vimor
{
/**
    The base of the spheres of radius 1 around the origin: analytic bounds and ray queries, and
    the sphere's shader struct. Derived classes build the mesh.
*/
class BaseSphereGeometry : public ParametricGeometry
{
    QEL_OBJECT (BaseSphereGeometry, ParametricGeometry)

public:
    /** Declares the shader source of the class. */
    static void declareAttributes (qel::DeclarationContext& c);

    /** True for volume, else the mesh's answer. */
    bool hasProperty (GeometryProperty::Value property) const override;
    /** From (-1, -1, -1) to (1, 1, 1). */
    BoundingBox3d getBoundingBox() const override;
    /** Centre 0, radius 1. */
    BoundingSphere getBoundingSphere() const override;
    /** Whether the line through the ray passes closer than 1 to the centre; the hit point is the
        one of the line's two points on the sphere nearer to the ray's origin. */
    bool intersectRay (const Ray3d& ray, glm::vec3& hitPoint) const override;

protected:
    /** A sphere of the given class. */
    explicit BaseSphereGeometry (qel::Class* cls) : ParametricGeometry (cls) {}
};

/**
    The UV sphere: precision.x longitude segments and precision.y rows of vertices from the north
    pole (y = 1) to the south pole, with a "Sphere surface" strip, wireframe loops and points,
    restricted to the slices.

    @code
    vimor::SphereGeometry sphere;   // 80 by 50: 4050 vertices
    @endcode
*/
class SphereGeometry : public BaseSphereGeometry
{
    QEL_OBJECT (SphereGeometry, BaseSphereGeometry)

public:
    /** Declares precision, longitudeSlice, latitudeSlice and wireframe. */
    static void declareVariables (qel::DeclarationContext& c);

    /** 80 by 50, whole slices, every wireframe line. */
    SphereGeometry();

    /** Raises counts below 3 and regenerates on a change of precision, wireframe or a slice. */
    void childChanged (qel::Object* child, qel::Object* origin) override;

    /** Longitude segments and latitude rows. */
    Precision2d precision;
    /** The longitudes built, as fractions of the turn. */
    Interval longitudeSlice;
    /** The rows built, as fractions from the north pole. */
    Interval latitudeSlice;
    /** Which lines are built. */
    Wireframe wireframe;

protected:
    void generateVertices() override;
    void generatePrimitives() override;
};

} // namespace vimor
