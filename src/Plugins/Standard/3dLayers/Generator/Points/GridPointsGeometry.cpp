// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Generator/Points/GridPointsGeometry.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Type/PolygonMath.h"
#include "Plugins/Standard/3dLayers/Generator/Mesh/MeshConventions.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace vimor
{
namespace
{
/** The spacing of n points over [-0.5, 0.5]; 0 for a single point. */
float stepOf (std::int64_t n)
{
    // n points leave n - 1 gaps, so the first and last point land on the faces of the cube: 3
    // points give a step of 0.5. The test also keeps a single point from dividing by zero.
    return n > 1 ? 1.0f / (float) (n - 1) : 0.0f;
}

float coordinate (std::int64_t index, float step)
{
    // A step of 0 marks an axis with a single point, which is centred instead of being left at
    // -0.5. Multiplying by the index, rather than adding up steps, keeps rounding errors from
    // growing along the axis: with 3 points the results are -0.5, 0 and 0.5.
    return step != 0.0f ? (float) index * step - 0.5f : 0.0f;
}
} // namespace

void GridPointsGeometry::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&GridPointsGeometry::precision, "Precision3d", "precision", { { "default", "{x=10,y=10,z=10}" } });
}

GridPointsGeometry::GridPointsGeometry() : ParametricGeometry (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

void GridPointsGeometry::childChanged (qel::Object* child, qel::Object* origin)
{
    ParametricGeometry::childChanged (child, origin);
    if (child == &precision)
        invalidate();
}

bool GridPointsGeometry::hasProperty (GeometryProperty::Value property) const
{
    return property == GeometryProperty::samplable || ParametricGeometry::hasProperty (property);
}

BoundingBox3d GridPointsGeometry::getBoundingBox() const
{
    // The box is the full unit cube whatever the precision, even when an axis has one point and
    // the grid is flat.
    return BoundingBox3d (glm::vec3 (-0.5f), glm::vec3 (0.5f));
}

BoundingSphere GridPointsGeometry::getBoundingSphere() const
{
    // Half the diagonal of the unit cube, about 0.866, so the corner points lie on the sphere.
    return BoundingSphere (glm::vec3 (0.0f), std::sqrt (3.0f) * 0.5f);
}

bool GridPointsGeometry::intersectRay (const Ray3d& ray, glm::vec3& hitPoint) const
{
    const auto offset = ray.target - ray.origin;
    const float length = glm::length (offset);
    // A ray whose target equals its origin has no direction to normalise. The negated comparison
    // rejects a NaN length too.
    if (! (length > 0.0f))
        return false;
    // The test is against the solid box, so a ray passing between the points still counts as a
    // hit.
    return intersectRayWithBox (1.0f, 1.0f, 1.0f, ray.origin, offset / length, hitPoint);
}

void GridPointsGeometry::generateVertices()
{
    const std::int64_t nx = precision.x.getValue(), ny = precision.y.getValue(), nz = precision.z.getValue();
    // Stored counts have no maximum: beyond the meshes' vertex bound nothing is generated.
    if (nx < 1 || ny < 1 || nz < 1 || ! isWithinMeshVertexBound ((double) nx * (double) ny * (double) nz))
        return;
    // The bound check above multiplies in double, where huge counts cannot wrap around; the
    // integer product and its narrowing are only reached once it has passed.
    reserveVertices ((std::uint32_t) (nx * ny * nz), true, true, true);
    const float sx = stepOf (nx), sy = stepOf (ny), sz = stepOf (nz);
    // With z innermost, point (i, j, k) gets index (i * ny + j) * nz + k: in a 2 by 10 by 10 grid,
    // (1, 2, 3) is vertex 123.
    for (std::int64_t i = 0; i < nx; ++i)
        for (std::int64_t j = 0; j < ny; ++j)
            for (std::int64_t k = 0; k < nz; ++k)
            {
                const glm::vec3 p (coordinate (i, sx), coordinate (j, sy), coordinate (k, sz));
                addVertexWithTangents (p, { 0.0f, 1.0f, 0.0f }, { p.x + 0.5f, p.z + 0.5f }, { 1.0f, 0.0f, 0.0f }, { 0.0f, 0.0f, 1.0f });
            }
}

void GridPointsGeometry::generatePrimitives()
{
    static const juce::String name ("Sphere points");
    addPrimitive (name, graphics::PrimitiveType::points, 0);
    // The count is read back from the generated vertices, so they must exist by now; a grid that
    // was refused asks for no indices.
    addIndexSequence (0, (std::uint32_t) getNumVertices(), 1);
    endLineStrip();
}

} // namespace vimor
