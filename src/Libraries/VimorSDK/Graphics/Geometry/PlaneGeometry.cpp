// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/Geometry/PlaneGeometry.h"
#include "Libraries/VimorSDK/Graphics/Geometry/GeometryShaderSources.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/VimorSDK/Type/PolygonMath.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace vimor
{
// Builds a flat grid in two steps: generateVertices lays out all vertices, and generatePrimitives
// then picks the indices that the slices and the wireframe setting allow. A change to one of these
// properties arrives in childChanged, which invalidates the arrays for the next query to rebuild.
// Bounds and ray tests use the fixed full square and need no arrays.
void PlaneGeometry::declareAttributes (qel::DeclarationContext& c)
{
    declareGeometryShaderSource (c, "PlaneGeometry.kglsl");
}

void PlaneGeometry::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&PlaneGeometry::precision, "Precision2d", "precision", { { "default", "{x=10, y=10}" } });
    c.variable (&PlaneGeometry::widthSlice, "Interval(Percentage)", "widthSlice", { { "advanced", "True" } });
    c.variable (&PlaneGeometry::heightSlice, "Interval(Percentage)", "heightSlice", { { "advanced", "True" } });
    c.variable (&PlaneGeometry::wireframe, "Wireframe", "wireframe", { { "advanced", "True" } });
}

PlaneGeometry::PlaneGeometry() : ParametricGeometry (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
    auto* sliceClass = qel::findClassByName ("Interval(Percentage)");
    for (auto* slice : { &widthSlice, &heightSlice })
    {
        // The class is set before the reset, so that the reset already works under
        // Interval(Percentage).
        slice->setClass (sliceClass);
        slice->reset();
    }
}

void PlaneGeometry::childChanged (qel::Object* child, qel::Object* origin)
{
    ParametricGeometry::childChanged (child, origin);
    if (child == &precision || child == &wireframe)
    {
        // At least one segment per direction gives at least two vertices per direction, enough for
        // a strip. A precision of 0 by 5 becomes 1 by 5, thus 2 by 6 vertices.
        if (precision.x.getValue() < 1 || precision.y.getValue() < 1)
        {
            qel::VolatileTransactionBuilder transaction (*this);
            for (auto* count : { &precision.x, &precision.y })
                if (count->getValue() < 1)
                    count->setValue (1, true);
        }
        invalidate();
    }
    else if (child == &widthSlice || child == &heightSlice)
        invalidate();
}

// The vertices go in row by row, u running fastest, which is the order addGridPrimitives relies
// on. The normal is the cross product of bitangent and tangent: z cross x gives +y for the plane.
// Both are scaled by the texture range, so reversing one texture direction turns the normal over,
// and the range must not be zero in either direction.
std::uint32_t PlaneGeometry::addGridVertices (const glm::vec3& uAxis, const glm::vec3& vAxis, const glm::vec2& uvMin, const glm::vec2& uvMax, std::uint32_t nu,
                                              std::uint32_t nv, const glm::vec3& centre, bool flipNormal)
{
    const float du = uvMax.x - uvMin.x, dv = uvMax.y - uvMin.y;
    const auto tangent = du * uAxis, bitangent = dv * vAxis;
    auto normal = glm::normalize (glm::cross (bitangent, tangent));
    if (flipNormal)
        normal = -normal;
    const auto first = getNumVertices();
    for (std::uint32_t j = 0; j < nv; ++j)
        for (std::uint32_t i = 0; i < nu; ++i)
        {
            // Runs from 0 to 1 with both ends included. For nu = 5, column 1 has fu = 0.25 and
            // lies a quarter of uAxis before the centre. A single column gets 0, which avoids
            // dividing by zero.
            const float fu = nu > 1 ? (float) i / (float) (nu - 1) : 0.0f;
            const float fv = nv > 1 ? (float) j / (float) (nv - 1) : 0.0f;
            addVertexWithTangents (centre + (fu - 0.5f) * uAxis + (fv - 0.5f) * vAxis, normal, { uvMin.x + du * fu, uvMin.y + dv * fv }, tangent, bitangent);
        }
    return first;
}

void PlaneGeometry::addGridPrimitives (std::uint32_t nu, std::uint32_t nv, std::uint32_t first, int wireframeValue, std::pair<float, float> uRange,
                                       std::pair<float, float> vRange, bool flipWinding)
{
    // The ranges select vertex columns and rows, not segments, rounded down and without the upper
    // end. With nu = 11, the range 0 to 0.5 gives columns 0 to 4, thus four segments, and 0 to 1
    // gives all eleven.
    const auto uLo = (std::int64_t) ((float) nu * uRange.first), uHi = (std::int64_t) ((float) nu * uRange.second);
    const auto vLo = (std::int64_t) ((float) nv * vRange.first), vHi = (std::int64_t) ((float) nv * vRange.second);
    auto index = [first, nu] (std::int64_t i, std::int64_t j) { return (std::uint32_t) (first + (std::uint32_t) j * nu + (std::uint32_t) i); };

    addPrimitive ("Plane", graphics::PrimitiveType::triangleStrip, nu * nv);
    // Strip j joins rows j and j + 1, so the last row starts none and fewer than two rows give no
    // triangles. Taking row j first makes the triangles wind counter-clockwise seen from +y, in
    // agreement with the unflipped normal.
    for (auto j = vLo; j < vHi - 1; ++j)
    {
        for (auto i = uLo; i < uHi; ++i)
        {
            addIndex (flipWinding ? index (i, j + 1) : index (i, j));
            addIndex (flipWinding ? index (i, j) : index (i, j + 1));
        }
        // Ends the strip, or triangles would stretch from the end of this row to the start of the
        // next.
        restartPrimitive();
    }
    endLineStrip();

    if (Wireframe::hasULines (wireframeValue))
    {
        beginLineStrip ("Horizontal Lines", nu * nv);
        for (auto j = vLo; j < vHi; ++j)
        {
            for (auto i = uLo; i < uHi; ++i)
                addIndex (index (i, j));
            restartPrimitive();
        }
        endLineStrip();
    }
    if (Wireframe::hasVLines (wireframeValue))
    {
        beginLineStrip ("Vertical Lines", nu * nv);
        for (auto i = uLo; i < uHi; ++i)
        {
            for (auto j = vLo; j < vHi; ++j)
                addIndex (index (i, j));
            restartPrimitive();
        }
        endLineStrip();
    }

    addPrimitive ("Points", graphics::PrimitiveType::points, nu * nv);
    for (auto j = vLo; j < vHi; ++j)
        for (auto i = uLo; i < uHi; ++i)
            addIndex (index (i, j));
    endLineStrip();
}

void PlaneGeometry::generateVertices()
{
    // Segments plus one are vertices: 10 by 10 segments need 121. The slices play no part here.
    const auto nu = (std::uint32_t) precision.x.getValue() + 1, nv = (std::uint32_t) precision.y.getValue() + 1;
    reserveVertices (nu * nv, true, true, true);
    addGridVertices ({ 1, 0, 0 }, { 0, 0, 1 }, { 0, 0 }, { 1, 1 }, nu, nv, glm::vec3 (0.0f), false);
}

void PlaneGeometry::generatePrimitives()
{
    const auto nu = (std::uint32_t) precision.x.getValue() + 1, nv = (std::uint32_t) precision.y.getValue() + 1;
    // The counts must be those of generateVertices, since they turn a column and row into an
    // index. The grid starts at vertex 0 because it is the only one in the arrays.
    addGridPrimitives (nu, nv, 0, wireframe.getValue(), { (float) widthSlice.getBegin(), (float) widthSlice.getEnd() },
                       { (float) heightSlice.getBegin(), (float) heightSlice.getEnd() }, false);
}

BoundingBox3d PlaneGeometry::getBoundingBox() const
{
    return BoundingBox3d (glm::vec3 (-0.5f, 0.0f, -0.5f), glm::vec3 (0.5f, 0.0f, 0.5f));
}

BoundingSphere PlaneGeometry::getBoundingSphere() const
{
    return BoundingSphere (glm::vec3 (0.0f), std::sqrt (2.0f) * 0.5f);
}

bool PlaneGeometry::intersectRay (const Ray3d& ray, glm::vec3& hitPoint) const
{
    const auto offset = ray.target - ray.origin;
    const float length = glm::length (offset);
    // Written this way round, the test also rejects a length that is not a number.
    if (! (length > 0.0f))
        return false;
    const auto direction = offset / length;
    const glm::vec3 normal (0.0f, 1.0f, 0.0f);
    if (glm::dot (normal, direction) == 0.0f)
        return false;
    const auto hit = intersectRayWithPlane (ray.origin, direction, glm::vec3 (0.0f), normal);
    // The edges belong to the square, and the slices are ignored. From (0.2, 1, 0) towards (0.2,
    // 0.5, 0) the hit is (0.2, 0, 0), beyond the ray's target point.
    if (hit.x < -0.5f || hit.x > 0.5f || hit.z < -0.5f || hit.z > 0.5f)
        return false;
    hitPoint = hit;
    return true;
}

} // namespace vimor
