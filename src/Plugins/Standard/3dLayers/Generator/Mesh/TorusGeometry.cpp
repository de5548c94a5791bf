// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Generator/Mesh/TorusGeometry.h"
#include "Plugins/Standard/3dLayers/Generator/Mesh/MeshConventions.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"

#include <algorithm>
#include <cmath>

namespace vimor
{
namespace
{
// Generates a torus around the Z axis as a grid of Ny + 1 rows around the tube by Nx + 1 columns
// around the ring, the extra row and column closing the texture seam. generateVertices writes the
// whole grid and generatePrimitives picks the sliced part through indices alone. Both raise the
// counts to this minimum in the same way, as the index stride has to match the vertices written.
// childChanged corrects the stored counts and invalidates the geometry when a variable changes.
constexpr int minimumTorusCount = 3;
} // namespace

void TorusGeometry::declareVariables (qel::DeclarationContext& c)
{
    // The same 80 by 20 is set in the constructor, as are the radii below; keep the two in step.
    c.variable (&TorusGeometry::precision, "Precision2d", "precision", { { "default", "{x=80,y=20,uniform=False}" } });
    c.variable (&TorusGeometry::ringRadius, "PositiveMeters", "ringRadius", { { "default", "1.0" }, { "oftenAnimated", "True" } });
    c.variable (&TorusGeometry::thickness, "PositiveMeters", "thickness", { { "default", "0.2" }, { "oftenAnimated", "True" } });
    c.variable (&TorusGeometry::twist, "Angle", "twist", { { "advanced", "True" } });
    c.variable (&TorusGeometry::twistOffset, "Angle", "twistOffset", { { "advanced", "True" } });
    c.variable (&TorusGeometry::ringRadiusSlice, "Interval(Percentage)", "ringRadiusSlice", { { "advanced", "True" } });
    c.variable (&TorusGeometry::thicknessSlice, "Interval(Percentage)", "thicknessSlice", { { "advanced", "True" } });
    c.variable (&TorusGeometry::wireframe, "Wireframe", "wireframe", { { "advanced", "True" } });
}

TorusGeometry::TorusGeometry() : ParametricGeometry (staticMetaClass), precision (80, 20), ringRadius (1.0), thickness (0.2)
{
    qel::parentDeclaredMembers (*this);
    precision.uniform.setValue (false, false);
    auto* sliceClass = qel::findClassByName ("Interval(Percentage)");
    for (auto* slice : { &ringRadiusSlice, &thicknessSlice })
    {
        // The class is set before the reset, so that the reset runs with the percentage interval's
        // class.
        slice->setClass (sliceClass);
        slice->reset();
    }
}

TorusGeometry::~TorusGeometry() = default;

void TorusGeometry::childChanged (qel::Object* child, qel::Object* origin)
{
    ParametricGeometry::childChanged (child, origin);
    if (child == &precision || child == &wireframe || child == &thickness || child == &ringRadius || child == &twist || child == &twistOffset)
    {
        // The counts are corrected one at a time: 2 by 20 becomes 3 by 20. Each transaction
        // builder lives only for its own block and is gone before invalidate is called.
        if (precision.x.getValue() < minimumTorusCount)
        {
            qel::VolatileTransactionBuilder transaction (*this);
            precision.x.setValue (minimumTorusCount, true);
        }
        if (precision.y.getValue() < minimumTorusCount)
        {
            qel::VolatileTransactionBuilder transaction (*this);
            precision.y.setValue (minimumTorusCount, true);
        }
        invalidate();
    }
    else if (child == &ringRadiusSlice || child == &thicknessSlice)
    {
        // Slices have no influence on the counts, so there is nothing to correct here.
        invalidate();
    }
}

bool TorusGeometry::hasProperty (GeometryProperty::Value property) const
{
    return property == GeometryProperty::volume || ParametricGeometry::hasProperty (property);
}

BoundingBox3d TorusGeometry::getBoundingBox() const
{
    // With R = 1 and t = 0.2 the box reaches 1.2 in X and Y and 0.2 in Z. Twist only turns the
    // tube's circle in itself and slices only leave parts out, so the box encloses those forms as
    // well.
    const auto R = (float) ringRadius.getValue(), t = (float) thickness.getValue();
    return BoundingBox3d (glm::vec3 (-(R + t), -(R + t), -t), glm::vec3 (R + t, R + t, t));
}

BoundingSphere TorusGeometry::getBoundingSphere() const
{
    // The farthest points from the centre lie on the outer equator, at R + t.
    return BoundingSphere (glm::vec3 (0.0f), (float) (ringRadius.getValue() + thickness.getValue()));
}

void TorusGeometry::generateVertices()
{
    // Counts loaded without the change reaction still get the minimum.
    const int Nx = std::max (minimumTorusCount, precision.x.getValue()), Ny = std::max (minimumTorusCount, precision.y.getValue());
    // The default 80 by 20 gives 81 * 21 = 1701 vertices. The product is formed in double, as
    // large counts would overflow an int, and it is cast to 32 bits only after the bound below has
    // passed.
    const double count = ((double) Nx + 1.0) * ((double) Ny + 1.0);
    if (! isWithinMeshVertexBound (count))
        return;
    const float R = (float) ringRadius.getValue(), t = (float) thickness.getValue();
    const float twistAngle = (float) twist.getValue(), offset = (float) twistOffset.getValue();
    const auto range = appendVerticesWithTangents ((std::uint32_t) count);
    if (range.positions == nullptr)
        return;
    std::uint32_t k = 0;
    for (int r = 0; r <= Ny; ++r)
        for (int i = 0; i <= Nx; ++i, ++k)
        {
            // The frame Rz (theta) translate (R, 0, 0) Ry (phi) applied to the tube's circle.
            const float theta = 2.0f * meshPi * (float) i / (float) Nx;
            // The offset turns every circle alike, while the twist grows along the ring from 0 at
            // the first column to its full value at the last. Both are added as radians. The first
            // and last columns coincide when the twist is a whole number of turns.
            const float phi = 2.0f * meshPi * (float) r / (float) Ny + offset + twistAngle * (float) i / (float) Nx;
            const float sinTheta = std::sin (theta), cosTheta = std::cos (theta), sinPhi = std::sin (phi), cosPhi = std::cos (phi);
            // This is the vertex's distance from the Z axis: for R = 1 and t = 0.2 it is 1.2 at
            // phi = 0 and 0.8 at phi = pi.
            const float ring = R + t * cosPhi;
            range.positions[k] = { ring * cosTheta, ring * sinTheta, -t * sinPhi };
            range.normals[k] = { cosPhi * cosTheta, cosPhi * sinTheta, -sinPhi };
            range.texCoords[k] = { (float) i / (float) Nx, (float) r / (float) Ny };
            // The tangent is the change of position per unit of u with phi held fixed, and the
            // bitangent the change per unit of v. Both keep their lengths, unlike the normal,
            // which has length 1 by its formula.
            range.tangents[k] = 2.0f * meshPi * ring * glm::vec3 (-sinTheta, cosTheta, 0.0f);
            range.bitangents[k] = -2.0f * meshPi * t * glm::vec3 (sinPhi * cosTheta, sinPhi * sinTheta, cosPhi);
        }
}

void TorusGeometry::generatePrimitives()
{
    static const juce::String verticalName ("Torus Vertical Lines"), horizontalName ("Torus Horizontal Lines"), surfaceName ("Torus surface"),
        pointsName ("Points");
    // generateVertices may have appended nothing, for instance beyond the vertex bound; indices
    // would then refer to vertices that do not exist.
    if (getNumVertices() == 0)
        return;
    const std::int64_t Nx = std::max (minimumTorusCount, precision.x.getValue()), Ny = std::max (minimumTorusCount, precision.y.getValue());
    const std::int64_t stride = Nx + 1;
    // c1 and r1 count segments: a whole slice gives Nx and Ny, and the last row and column are
    // reached inclusively.
    const auto [c0, c1] = sliceRange (Nx, ringRadiusSlice);
    // A thickness slice of 25 % to 75 % with Ny = 20 gives r0 = 5 and r1 = 15. As r1 is at most
    // Ny, row r1 exists in the grid of Ny + 1 rows.
    const auto [r0, r1] = sliceRange (Ny, thicknessSlice);
    auto index = [stride] (std::int64_t r, std::int64_t c) { return (std::uint32_t) (r * stride + c); };

    if (Wireframe::hasVLines (wireframe.getValue()))
    {
        beginLineStrip (verticalName, (std::uint32_t) (Nx * Ny));
        for (auto i = c0; i < c1; ++i)
        {
            // r1 - r0 segments have one more vertex: 21 for a whole tube of 20. An empty slice, r0
            // = r1, still passes this test and gives a single vertex.
            if (r0 <= r1)
                addIndexSequence (index (r0, i), (std::uint32_t) (r1 - r0 + 1), (std::uint32_t) stride);
            restartLineLoop();
        }
        endLineStrip();
    }
    if (Wireframe::hasULines (wireframe.getValue()))
    {
        beginLineStrip (horizontalName, (std::uint32_t) (Nx * Ny));
        for (auto r = r0; r < r1; ++r)
        {
            if (c0 <= c1)
                addIndexSequence (index (r, c0), (std::uint32_t) (c1 - c0 + 1), 1);
            restartLineLoop();
        }
        endLineStrip();
    }

    addPrimitive (surfaceName, graphics::PrimitiveType::triangleStrip, 0);
    // A whole default torus takes 20 * (2 * 81 + 1) = 3260 indices. Equal column limits still give
    // a strip, but one whose triangles have no area.
    if (r1 > r0 && c0 <= c1)
        if (auto* out = appendIndices ((std::uint64_t) ((r1 - r0) * (2 * (c1 - c0 + 1) + 1))))
            for (auto r = r0; r < r1; ++r)
            {
                // The inclusive end takes in column c1, which closes the last segment; for a whole
                // ring that is the seam column Nx.
                for (auto c = c0; c <= c1; ++c)
                {
                    *out++ = index (r, c);
                    *out++ = index (r + 1, c);
                }
                *out++ = restartIndex;
            }

    addPrimitive (pointsName, graphics::PrimitiveType::points, (std::uint32_t) (Nx * Ny));
    // A sliced torus also lists its last row and column; a whole one lists each point once.
    const std::int64_t fc = (c0 != 0 || c1 < Nx) ? 1 : 0, fr = (r0 != 0 || r1 < Ny) ? 1 : 0;
    // Rows 5 to 15 of 20 end at 16, so row 15 is listed. A whole tube ends at 20 and leaves out
    // row 20, which lies on row 0. With all 80 columns the slice lists 11 * 80 = 880 points.
    const auto rowEnd = r1 + fr, columnEnd = c1 + fc;
    if (rowEnd > r0 && columnEnd > c0)
        if (auto* out = appendIndices ((std::uint64_t) ((rowEnd - r0) * (columnEnd - c0))))
            for (auto r = r0; r < rowEnd; ++r)
                for (auto c = c0; c < columnEnd; ++c)
                    *out++ = index (r, c);
}

} // namespace vimor
