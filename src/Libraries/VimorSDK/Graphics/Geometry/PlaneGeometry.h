// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Graphics/Geometry/ParametricGeometry.h"
#include "Libraries/VimorSDK/Graphics/Geometry/Wireframe.h"
#include "Libraries/VimorSDK/Type/Interval.h"
#include "Libraries/VimorSDK/Type/Precision.h"

#include <utility>

namespace vimor
{
/**
    The unit square spanning x and z in [-0.5, 0.5] at y = 0, facing +y: a grid of precision.x by
    precision.y segments, with a "Plane" triangle strip, wireframe lines and points restricted to
    the slices of the grid.

    @code
    vimor::PlaneGeometry plane;
    plane.precision.setPrecision (4, 4, true);
    plane.getNumTriangles();   // 32
    @endcode
*/
class PlaneGeometry : public ParametricGeometry
{
    QEL_OBJECT (PlaneGeometry, ParametricGeometry)

public:
    /** Declares the shader source of the class. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares precision, widthSlice, heightSlice and wireframe. */
    static void declareVariables (qel::DeclarationContext& c);

    /** 10 by 10 segments, whole slices, every wireframe line. */
    PlaneGeometry();

    /** Appends nu by nv vertices spanning uAxis and vAxis around centre, row by row, with texture
        coordinates from uvMin to uvMax; returns the index of the first. */
    std::uint32_t addGridVertices (const glm::vec3& uAxis, const glm::vec3& vAxis, const glm::vec2& uvMin, const glm::vec2& uvMax, std::uint32_t nu,
                                   std::uint32_t nv, const glm::vec3& centre, bool flipNormal);
    /** Appends the "Plane" strip, the wireframe's lines and the "Points" of such a grid, restricted
        to the columns in uRange and the rows in vRange (fractions). */
    void addGridPrimitives (std::uint32_t nu, std::uint32_t nv, std::uint32_t first, int wireframeValue, std::pair<float, float> uRange,
                            std::pair<float, float> vRange, bool flipWinding);

    /** Raises counts below 1 and regenerates on a change of precision, wireframe or a slice. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** From (-0.5, 0, -0.5) to (0.5, 0, 0.5). */
    BoundingBox3d getBoundingBox() const override;
    /** Centre 0, radius sqrt (2) / 2. */
    BoundingSphere getBoundingSphere() const override;
    /** Where the line through the ray meets the plane y = 0, in front of or behind the origin, when
        that point lies on the square. */
    bool intersectRay (const Ray3d& ray, glm::vec3& hitPoint) const override;

    /** Segments along x and z. */
    Precision2d precision;
    /** The columns built, as fractions of the width. */
    Interval widthSlice;
    /** The rows built, as fractions of the depth. */
    Interval heightSlice;
    /** Which lines are built. */
    Wireframe wireframe;

protected:
    void generateVertices() override;
    void generatePrimitives() override;
};

} // namespace vimor
