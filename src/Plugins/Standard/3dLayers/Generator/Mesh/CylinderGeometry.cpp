// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Generator/Mesh/CylinderGeometry.h"
#include "Plugins/Standard/3dLayers/Generator/Mesh/MeshRay.h"
#include "Plugins/Standard/3dLayers/Generator/Mesh/MeshConventions.h"
#include "Plugins/Standard/3dLayers/Generator/Mesh/MeshGrid.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace vimor
{
namespace
{
// Builds a cylinder or truncated cone in two passes over one vertex layout: the side grid row by
// row from the bottom, then the top cap, then the bottom cap. The vertex pass records each cap's
// start in topCentre and bottomCentre and the primitive pass reads them, so the vertices must be
// generated first. Both passes clamp the segment counts alike, and the clamps must stay equal for
// the indices to match. A radius at or below this threshold counts as zero. Bounds and ray tests
// work from the variables, without the buffers.
constexpr float minimumCylinderRadius = 1e-6f;
} // namespace

void CylinderGeometry::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&CylinderGeometry::precision, "Precision2d", "precision", { { "default", "{x=50,y=10,uniform=False}" } });
    c.variable (&CylinderGeometry::radius, "Size2d(PositiveMeters)", "radius", { { "default", "{width=1.0, height=1.0, linked=True}" }, { "oftenAnimated", "True" } });
    c.variable (&CylinderGeometry::height, "PositiveMeters", "height", { { "default", "2.0" }, { "oftenAnimated", "True" } });
    c.variable (&CylinderGeometry::horizontalSlice, "Interval(Percentage)", "horizontalSlice", { { "advanced", "True" } });
    c.variable (&CylinderGeometry::verticalSlice, "Interval(Percentage)", "verticalSlice", { { "advanced", "True" } });
    c.variable (&CylinderGeometry::topCap, "Boolean", "topCap", { { "default", "True" } });
    c.variable (&CylinderGeometry::bottomCap, "Boolean", "bottomCap", { { "default", "True" } });
    c.variable (&CylinderGeometry::wireframe, "Wireframe", "wireframe", { { "advanced", "True" } });
    c.variable (&CylinderGeometry::wireframeCaps, "Boolean", "wireframeCaps", { { "advanced", "True" } });
}

CylinderGeometry::CylinderGeometry() : ParametricGeometry (staticMetaClass), precision (50, 10), height (2.0), topCap (true), bottomCap (true)
{
    qel::parentDeclaredMembers (*this);
    precision.uniform.setValue (false, false);
    if (auto* sizeClass = qel::findClassByName ("Size2d(PositiveMeters)"))
        radius.setClass (sizeClass);
    radius.setSize (1.0, 1.0, false);
    radius.linked.setValue (true, false);
    auto* sliceClass = qel::findClassByName ("Interval(Percentage)");
    for (auto* slice : { &horizontalSlice, &verticalSlice })
    {
        slice->setClass (sliceClass);
        slice->reset();
    }
}

CylinderGeometry::~CylinderGeometry() = default;

void CylinderGeometry::childChanged (qel::Object* child, qel::Object* origin)
{
    ParametricGeometry::childChanged (child, origin);
    if (child == &precision || child == &radius || child == &height)
    {
        // Fewer than three segments around the axis enclose no area. Only x is raised here; a y
        // below 1 is lifted to 1 when the mesh is generated.
        if (precision.x.getValue() < 3)
        {
            qel::VolatileTransactionBuilder transaction (*this);
            precision.x.setValue (3, true);
        }
        invalidate();
    }
    else if (child == &horizontalSlice || child == &verticalSlice || child == &wireframe || child == &wireframeCaps || child == &topCap || child == &bottomCap)
    {
        invalidate();
    }
}

bool CylinderGeometry::hasProperty (GeometryProperty::Value property) const
{
    return property == GeometryProperty::volume || ParametricGeometry::hasProperty (property);
}

BoundingBox3d CylinderGeometry::getBoundingBox() const
{
    const auto rm = (float) std::max (radius.getWidth(), radius.getHeight());
    return BoundingBox3d (glm::vec3 (-rm, 0.0f, -rm), glm::vec3 (rm, (float) height.getValue(), rm));
}

BoundingSphere CylinderGeometry::getBoundingSphere() const
{
    const auto h = (float) height.getValue();
    // The farthest points are the rims, at the root of r * r + (h / 2) * (h / 2) from the centre,
    // which cannot exceed sqrt (2) times the larger term. Height 4 with radii 1 gives 2.83 against
    // a true distance of 2.24.
    const auto extent = std::max ({ h / 2.0f, (float) radius.getWidth(), (float) radius.getHeight() });
    return BoundingSphere (glm::vec3 (0.0f, h / 2.0f, 0.0f), std::sqrt (2.0f) * extent);
}

bool CylinderGeometry::intersectRay (const Ray3d& ray, glm::vec3& hitPoint) const
{
    const double rT = (float) radius.getWidth(), rB = (float) radius.getHeight(), h = height.getValue();
    MeshRay mesh (ray);
    if (! mesh.isValid())
        return false;
    if (rT > minimumCylinderRadius || rB > minimumCylinderRadius)
        mesh.hitConeSide (rB, rT, 0.0, h);
    if (topCap.getValue() && rT > minimumCylinderRadius)
        mesh.hitDisc (h, rT);
    if (bottomCap.getValue() && rB > minimumCylinderRadius)
        mesh.hitDisc (0.0, rB);
    return mesh.getHit (hitPoint);
}

void CylinderGeometry::generateVertices()
{
    // Cleared before the early returns, so that indices of an earlier generation are not taken for
    // caps of this one.
    topCentre = bottomCentre = -1;
    // Counts loaded without the change reaction still make a closed, non-degenerate grid.
    const int S = std::max (3, precision.x.getValue()), P = std::max (1, precision.y.getValue());
    const float rT = (float) radius.getWidth(), rB = (float) radius.getHeight(), h = (float) height.getValue();
    const bool side = rT > minimumCylinderRadius || rB > minimumCylinderRadius;
    if (! side)
        return;
    const double a = (double) S + 1.0;
    // Summed in double, since a product of two large int counts could overflow, and tested before
    // the int product and the casts below are formed. Each cap adds a centre and S + 1 rim
    // vertices: the defaults give 51 * 11 + 52 + 52 = 665.
    const double count = a * ((double) P + 1.0) + (rT > minimumCylinderRadius ? a + 1.0 : 0.0) + (rB > minimumCylinderRadius ? a + 1.0 : 0.0);
    if (! isWithinMeshVertexBound (count))
        return;
    reserveVertices ((std::uint32_t) count, true, true, true);

    // theta is the side's lean from the vertical and L its slant length. With rT = 0, rB = 1 and h
    // = 2, sinTheta is -0.447, so the normals tilt upwards, and L is 2.236; the bitangent at sinA
    // = 1 is then (1, -2, 0), the way from tip to base along which v grows.
    const float theta = std::atan2 (rT - rB, h), L = std::sqrt ((rT - rB) * (rT - rB) + h * h);
    const float sinTheta = std::sin (theta), cosTheta = std::cos (theta);
    const auto first = appendVerticesWithTangents ((std::uint32_t) ((P + 1) * (S + 1)));
    if (first.positions != nullptr)
    {
        std::uint32_t k = 0;
        for (int j = 0; j <= P; ++j)
        {
            // By the row's fraction rather than y / h: a zero height still gives finite values.
            const float f = (float) j / (float) P, y = f * h;
            // A cone's tip keeps a tiny ring rather than a single point, so the tangents there
            // still have a direction.
            const float ry = std::max (rB + (rT - rB) * f, minimumCylinderRadius);
            for (int column = 0; column <= S; ++column, ++k)
            {
                // The added half turn puts column 0 at -Z. Column S repeats that position with u =
                // 1 instead of 0, so the texture does not run backwards across the last segment.
                // With S = 4 the columns lie at -Z, -X, +Z, +X and -Z again.
                const float A = 2.0f * meshPi * (float) column / (float) S + meshPi, sinA = std::sin (A), cosA = std::cos (A);
                first.positions[k] = { ry * sinA, y, ry * cosA };
                first.normals[k] = { sinA * cosTheta, -sinTheta, cosA * cosTheta };
                first.texCoords[k] = { (float) column / (float) S, 1.0f - f };
                first.tangents[k] = 2.0f * meshPi * ry * glm::vec3 (cosA, 0.0f, -sinA);
                first.bitangents[k] = -L * glm::vec3 (sinTheta * sinA, cosTheta, sinTheta * cosA);
            }
        }
    }
    // Appends the centre, then S + 1 rim vertices at the angles of the side's columns;
    // generatePrimitives relies on rim vertex i being at centre + 1 + i. The rim is not shared
    // with the side because its normals and texture coordinates differ.
    auto cap = [&] (float y, float r, float normalY) {
        const glm::vec3 normal (0.0f, normalY, 0.0f), tangent (2.0f * r, 0.0f, 0.0f), bitangent (0.0f, 0.0f, 2.0f * r);
        const auto centre = addVertexWithTangents ({ 0.0f, y, 0.0f }, normal, { 0.5f, 0.5f }, tangent, bitangent);
        for (int i = 0; i <= S; ++i)
        {
            const float A = 2.0f * meshPi * (float) i / (float) S + meshPi, sinA = std::sin (A), cosA = std::cos (A);
            addVertexWithTangents ({ r * sinA, y, r * cosA }, normal, { (sinA + 1.0f) / 2.0f, (cosA + 1.0f) / 2.0f }, tangent, bitangent);
        }
        return (std::int64_t) centre;
    };
    // The caps get vertices whatever topCap and bottomCap say; those flags only decide in
    // generatePrimitives whether they are drawn. With the default settings the centres are
    // vertices 561 and 613.
    if (rT > minimumCylinderRadius)
        topCentre = cap (h, rT, 1.0f);
    if (rB > minimumCylinderRadius)
        bottomCentre = cap (0.0f, rB, -1.0f);
}

void CylinderGeometry::generatePrimitives()
{
    static const juce::String cylinderName ("Cylinder"), topName ("Top Cap"), bottomName ("Bottom Cap"), topLinesName ("Top Cap Lines"), bottomLinesName ("Bottom Cap Lines"), pointsName ("Points");
    const float rT = (float) radius.getWidth(), rB = (float) radius.getHeight();
    if (! (rT > minimumCylinderRadius || rB > minimumCylinderRadius) || getNumVertices() == 0)
        return;
    const int S = std::max (3, precision.x.getValue()), P = std::max (1, precision.y.getValue());
    const std::int64_t a = S + 1, b = P + 1;
    // Plain variables rather than structured bindings: the cap lines' lambda reads them.
    const auto columnRange = sliceRange (a, horizontalSlice), rowRange = sliceRange (b, verticalSlice);
    // Half-open ranges of vertex columns and rows, not of segments: a horizontal slice from 0 to
    // 0.5 over 51 columns gives columns 0 to 24, which is 24 segments.
    const std::int64_t c0 = columnRange.first, c1 = columnRange.second, r0 = rowRange.first, r1 = rowRange.second;
    const bool drawTop = topCap.getValue() && topCentre >= 0, drawBottom = bottomCap.getValue() && bottomCentre >= 0;
    // A cap hangs on its end row and goes when the slice drops that row: with 11 rows, a vertical
    // slice ending at 0.95 gives r1 = 10 and no top cap.
    const bool topRow = r1 == b, bottomRow = r0 == 0;
    auto index = [a] (std::int64_t r, std::int64_t c) { return (std::uint32_t) (r * a + c); };
    const std::int64_t columns = std::max<std::int64_t> (0, c1 - c0), rows = std::max<std::int64_t> (0, r1 - r0);

    addPrimitive (cylinderName, graphics::PrimitiveType::triangleStrip, (std::uint32_t) (2 * a * b));
    const LatheGridWindow window { a, r0, r1, c0, c1 };
    appendLatheStripIndices (*this, window);

    if (drawTop && topRow)
    {
        addPrimitive (topName, graphics::PrimitiveType::triangleFan, (std::uint32_t) (columns + 1));
        addIndex ((std::uint32_t) topCentre);
        for (auto c = c0; c < c1; ++c)
            addIndex ((std::uint32_t) (topCentre + 1 + c));
    }
    if (drawBottom && bottomRow)
    {
        addPrimitive (bottomName, graphics::PrimitiveType::triangleFan, (std::uint32_t) (columns + 1));
        addIndex ((std::uint32_t) bottomCentre);
        // Runs backwards against the top fan, so that the bottom cap's triangles turn
        // counter-clockwise seen from below, as the top's do seen from above.
        for (auto c = c1 - 1; c >= c0; --c)
            addIndex ((std::uint32_t) (bottomCentre + 1 + c));
    }

    addLatheGridLines (*this, wireframe.getValue(), (std::uint32_t) (a * b), window);
    // The cap lines come with the vertical lines.
    if (Wireframe::hasVLines (wireframe.getValue()) && wireframeCaps.getValue())
    {
        auto capLines = [&] (const juce::String& name, std::int64_t centre) {
            beginLineStrip (name, (std::uint32_t) std::max<std::int64_t> (0, 2 * (c1 - 1 - c0)));
            // One two-point line per column, each ended by a restart. The last column is passed
            // over, as on a full turn it coincides with column 0 and its line would be drawn
            // twice.
            for (auto c = c0; c < c1 - 1; ++c)
            {
                addIndex ((std::uint32_t) centre);
                addIndex ((std::uint32_t) (centre + 1 + c));
                restartPrimitive();
            }
            endLineStrip();
        };
        if (drawTop && topRow)
            capLines (topLinesName, topCentre);
        if (drawBottom && bottomRow)
            capLines (bottomLinesName, bottomCentre);
    }

    addPrimitive (pointsName, graphics::PrimitiveType::points, (std::uint32_t) (b * S + 2));
    const std::int64_t pointColumns = std::max<std::int64_t> (0, c1 - 1 - c0); // the seam column is left out
    if (rows > 0 && pointColumns > 0)
        if (auto* out = appendIndices ((std::uint64_t) (rows * pointColumns)))
            for (auto r = r0; r < r1; ++r)
                for (auto c = c0; c < c1 - 1; ++c)
                    *out++ = index (r, c);
    if (wireframeCaps.getValue())
    {
        if (drawTop && topRow)
            addIndex ((std::uint32_t) topCentre);
        if (drawBottom && bottomRow)
            addIndex ((std::uint32_t) bottomCentre);
    }
}

} // namespace vimor
