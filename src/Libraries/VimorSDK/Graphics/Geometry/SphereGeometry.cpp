// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/Geometry/SphereGeometry.h"
#include "Libraries/VimorSDK/Graphics/Geometry/GeometryShaderSources.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/VimorSDK/Type/PolygonMath.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace vimor
{
namespace
{
// Builds a unit sphere around the origin as a grid of latitude rows and longitude columns, and
// intersects rays with that sphere analytically, without using the mesh. generateVertices lays out
// the whole grid whatever the slices are; generatePrimitives then picks the surface, wireframe and
// point indices that fall inside the slices. Both must derive the same column and row counts from
// precision, because the indices assume the vertex layout. A change to precision, wireframe or a
// slice invalidates the geometry.
constexpr int minimumSphereCount = 3;
constexpr float pi = 3.14159265358979f;
} // namespace

void BaseSphereGeometry::declareAttributes (qel::DeclarationContext& c)
{
    declareGeometryShaderSource (c, "BaseSphereGeometry.kglsl");
}

bool BaseSphereGeometry::hasProperty (GeometryProperty::Value property) const
{
    return property == GeometryProperty::volume || ParametricGeometry::hasProperty (property);
}

BoundingBox3d BaseSphereGeometry::getBoundingBox() const
{
    return BoundingBox3d (glm::vec3 (-1.0f), glm::vec3 (1.0f));
}

BoundingSphere BaseSphereGeometry::getBoundingSphere() const
{
    return BoundingSphere (glm::vec3 (0.0f), 1.0f);
}

// Solves for the points where the line through origin and target meets the unit sphere, and
// returns the one nearest to the origin. From (0, 0, 3) towards (0, 0, 0), b is -6, c is 8 and
// root is 2, so t is 2 or 4 and the hit is (0, 0, 1). t may be negative, so a point behind the
// origin can be chosen. hitPoint is left untouched when the answer is false.
bool BaseSphereGeometry::intersectRay (const Ray3d& ray, glm::vec3& hitPoint) const
{
    const auto offset = ray.target - ray.origin;
    const float length = glm::length (offset);
    // Equal origin and target give no direction to divide by. The negated comparison also rejects
    // a NaN length.
    if (! (length > 0.0f))
        return false;
    const auto direction = offset / length;
    // A line that only touches the sphere, at distance exactly 1, counts as a miss.
    if (! (distancePointToLine3d (glm::vec3 (0.0f), ray.origin, ray.origin + direction) < 1.0f))
        return false;
    // The points at distance 1 on the line: t^2 + b t + c = 0.
    const float b = 2.0f * glm::dot (ray.origin, direction), c = glm::dot (ray.origin, ray.origin) - 1.0f;
    // Rounding can push the discriminant slightly below zero for a line that just passed the
    // distance test; the clamp keeps the square root from giving NaN.
    const float root = std::sqrt (std::max (0.0f, b * b - 4.0f * c));
    const float near = (-b - root) / 2.0f, far = (-b + root) / 2.0f;
    const float t = std::abs (near) <= std::abs (far) ? near : far;
    hitPoint = ray.origin + t * direction;
    return true;
}

//==============================================================================
void SphereGeometry::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&SphereGeometry::precision, "Precision2d", "precision", { { "default", "{x=80,y=50,uniform=False}" } });
    c.variable (&SphereGeometry::longitudeSlice, "Interval(Percentage)", "longitudeSlice", { { "advanced", "True" } });
    c.variable (&SphereGeometry::latitudeSlice, "Interval(Percentage)", "latitudeSlice", { { "advanced", "True" } });
    c.variable (&SphereGeometry::wireframe, "Wireframe", "wireframe", { { "advanced", "True" } });
}

SphereGeometry::SphereGeometry() : BaseSphereGeometry (staticMetaClass), precision (80, 50)
{
    qel::parentDeclaredMembers (*this);
    auto* sliceClass = qel::findClassByName ("Interval(Percentage)");
    for (auto* slice : { &longitudeSlice, &latitudeSlice })
    {
        slice->setClass (sliceClass);
        slice->reset();
    }
}

void SphereGeometry::childChanged (qel::Object* child, qel::Object* origin)
{
    BaseSphereGeometry::childChanged (child, origin);
    if (child == &precision || child == &wireframe)
    {
        // Raises just the count that is too small: 2 by 50 becomes 3 by 50. This comes before the
        // invalidation below.
        if (precision.x.getValue() < minimumSphereCount || precision.y.getValue() < minimumSphereCount)
        {
            qel::VolatileTransactionBuilder transaction (*this);
            for (auto* count : { &precision.x, &precision.y })
                if (count->getValue() < minimumSphereCount)
                    count->setValue (minimumSphereCount, true);
        }
        invalidate();
    }
    else if (child == &longitudeSlice || child == &latitudeSlice)
        invalidate();
}

void SphereGeometry::generateVertices()
{
    // Counts loaded without the change reaction still get the minimum.
    const int n = std::max (minimumSphereCount, precision.x.getValue()), m = std::max (minimumSphereCount, precision.y.getValue());
    // Each row has n + 1 vertices: the last column repeats the positions of the first, so that the
    // texture coordinate can be 0 on one side of the seam and 1 on the other. 80 by 50 gives 81 *
    // 50 = 4050 vertices.
    reserveVertices ((std::uint32_t) ((n + 1) * m), true, true, true);
    // Dividing by m - 1 puts the first and last rows exactly on the poles; with fewer than two
    // rows it would fail, which the minimum rules out.
    const float dTheta = pi / (float) (m - 1), dPhi = 2.0f * pi / (float) n;
    for (int i = 0; i < m; ++i)
    {
        const float theta = (float) i * dTheta;
        // The circumference of the row's circle, which is how fast the position moves per unit of
        // the first texture coordinate. It is zero at the poles, so the floor keeps the tangent
        // from vanishing there.
        const float r = std::max (2.0f * pi * std::sin (theta), 0.001f);
        for (int j = 0; j <= n; ++j)
        {
            // Starting at pi places the seam on the negative z side.
            const float phi = pi + (float) j * dPhi;
            const glm::vec3 position (std::sin (phi) * std::sin (theta), std::cos (theta), std::cos (phi) * std::sin (theta));
            const auto normal = position / glm::length (position);
            const glm::vec3 unitTangent (std::cos (phi), 0.0f, -std::sin (phi));
            addVertexWithTangents (position, normal, { (float) j / (float) n, (float) i / (float) (m - 1) }, r * unitTangent,
                                   pi * glm::cross (unitTangent, normal));
        }
    }
}

void SphereGeometry::generatePrimitives()
{
    const int n = std::max (minimumSphereCount, precision.x.getValue()), m = std::max (minimumSphereCount, precision.y.getValue());
    // Slice fractions become grid positions, rounded down: 0.25 to 0.75 gives columns 20 to 60 of
    // 80 and rows 12 to 37 of 50. uHi may equal n, which is the repeated seam column, while vHi is
    // one past the last row.
    const auto uLo = (int) ((double) n * longitudeSlice.getBegin()), uHi = (int) ((double) n * longitudeSlice.getEnd());
    const auto vLo = (int) ((double) m * latitudeSlice.getBegin()), vHi = (int) ((double) m * latitudeSlice.getEnd());
    auto index = [n] (int j, int i) { return (std::uint32_t) (i * (n + 1) + j); };
    const auto expected = (std::uint32_t) (n * m);

    addPrimitive ("Sphere surface", graphics::PrimitiveType::triangleStrip, 0);
    // Each strip joins row i to row i + 1, hence the stop one row early: 50 full rows make 49
    // strips.
    for (int i = vLo; i < vHi - 1; ++i)
    {
        if (uLo <= uHi)
            for (int j = uLo; j <= uHi; ++j)
            {
                addIndex (index (j, i));
                addIndex (index (j, i + 1));
            }
        // Without the restart, triangles would bridge the end of one row and the start of the
        // next.
        restartPrimitive();
    }
    endLineStrip();

    if (Wireframe::hasVLines (wireframe.getValue()))
    {
        beginLineStrip ("Sphere vertical lines", expected);
        // On a full sphere, stopping before uHi avoids drawing the seam line twice.
        for (int j = uLo; j < uHi; ++j)
        {
            for (int i = vLo; i < vHi; ++i)
                addIndex (index (j, i));
            restartLineLoop();
        }
        endLineStrip();
    }
    if (Wireframe::hasULines (wireframe.getValue()))
    {
        beginLineStrip ("Sphere horizontal lines", expected);
        for (int i = vLo; i < vHi; ++i)
        {
            // Here uHi is included, so that a full ring closes on the repeated seam column.
            if (uLo <= uHi)
                for (int j = uLo; j <= uHi; ++j)
                    addIndex (index (j, i));
            restartLineLoop();
        }
        endLineStrip();
    }

    addPrimitive ("Sphere points", graphics::PrimitiveType::points, 0);
    const int w = (int) ((double) n * longitudeSlice.getSize());
    // All vertices of the first row share the pole's position, so a single index stands for them.
    if (vLo == 0 && w > 0)
        addIndex (0);
    // A partial slice has a distinct end column that needs its own points, while on a full sphere
    // that column would double the first. Columns 20 to 60 give 41 points per row, the full 80
    // give 80.
    const int extra = ((uLo != 0 || uHi < n) && w > 0) ? 1 : 0;
    // Pole rows are skipped because they get one point each. A full 80 by 50 sphere has 48 * 80 +
    // 2 = 3842 points.
    for (int i = vLo == 0 ? 1 : vLo; i < (vHi == m ? m - 1 : vHi); ++i)
        for (int j = uLo; j < uHi + extra; ++j)
            addIndex (index (j, i));
    if (vHi == m && w > 0)
        addIndex (index (0, m - 1));
    endLineStrip();
}

} // namespace vimor
