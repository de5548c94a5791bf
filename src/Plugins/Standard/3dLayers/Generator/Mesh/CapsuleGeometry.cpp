// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Generator/Mesh/CapsuleGeometry.h"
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
void CapsuleGeometry::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&CapsuleGeometry::heightPrecision, "StrictlyPositiveInteger", "heightPrecision");
    // Counts the segments around the axis; the minimum of 3 is the fewest that enclose a volume.
    c.variable (&CapsuleGeometry::capPrecision, "StrictlyPositiveInteger", "capPrecision", { { "minimum", "3" } });
    // Counts the rows of each hemisphere from pole to rim, not the segments around the axis.
    c.variable (&CapsuleGeometry::rotationPrecision, "StrictlyPositiveInteger", "rotationPrecision");
    c.variable (&CapsuleGeometry::radius, "PositiveMeters", "radius", { { "default", "0.1" }, { "oftenAnimated", "True" } });
    c.variable (&CapsuleGeometry::height, "PositiveMeters", "height", { { "default", "1.0" }, { "oftenAnimated", "True" } });
    c.variable (&CapsuleGeometry::horizontalSlice, "Interval(Percentage)", "horizontalSlice", { { "advanced", "True" } });
    c.variable (&CapsuleGeometry::verticalSlice, "Interval(Percentage)", "verticalSlice", { { "advanced", "True" } });
    c.variable (&CapsuleGeometry::wireframe, "Wireframe", "wireframe", { { "advanced", "True" } });
}

// The starting values already satisfy the rule kept by childChanged(): the radius is at most half
// the height.
CapsuleGeometry::CapsuleGeometry()
    : ParametricGeometry (staticMetaClass), heightPrecision (1), capPrecision (50), rotationPrecision (50), radius (0.1), height (1.0)
{
    qel::parentDeclaredMembers (*this);
    auto* sliceClass = qel::findClassByName ("Interval(Percentage)");
    for (auto* slice : { &horizontalSlice, &verticalSlice })
    {
        slice->setClass (sliceClass);
        slice->reset();
    }
}

CapsuleGeometry::~CapsuleGeometry() = default;

void CapsuleGeometry::childChanged (qel::Object* child, qel::Object* origin)
{
    ParametricGeometry::childChanged (child, origin);
    if (child == &heightPrecision || child == &capPrecision || child == &rotationPrecision || child == &radius || child == &height)
    {
        // The value just edited gives way and the other one stays. At a height of 1.0 a radius of
        // 0.6 is set back to 0.5; at a radius of 0.1 a height of 0.15 is raised to 0.2. Without
        // this the straight part would have a negative length.
        if (child == &radius && radius.getValue() > height.getValue() * 0.5)
        {
            qel::VolatileTransactionBuilder transaction (radius);
            radius.setValue (height.getValue() * 0.5, true);
        }
        else if (child == &height && radius.getValue() > height.getValue() * 0.5)
        {
            qel::VolatileTransactionBuilder transaction (height);
            height.setValue (radius.getValue() * 2.0, true);
        }
        invalidate();
    }
    else if (child == &horizontalSlice || child == &verticalSlice || child == &wireframe)
    {
        invalidate();
    }
}

bool CapsuleGeometry::hasProperty (GeometryProperty::Value property) const
{
    return property == GeometryProperty::volume || ParametricGeometry::hasProperty (property);
}

// The capsule stands on the origin, from y = 0 to y = height, and is not centred on it.
BoundingBox3d CapsuleGeometry::getBoundingBox() const
{
    const auto r = (float) radius.getValue();
    return BoundingBox3d (glm::vec3 (-r, 0.0f, -r), glm::vec3 (r, (float) height.getValue(), r));
}

// Half the height is enough as a radius while the capsule's radius is at most half the height:
// each cap's centre is h / 2 - r from the middle, and its surface reaches r further.
BoundingSphere CapsuleGeometry::getBoundingSphere() const
{
    const auto h = (float) height.getValue();
    return BoundingSphere (glm::vec3 (0.0f, h / 2.0f, 0.0f), h / 2.0f);
}

bool CapsuleGeometry::intersectRay (const Ray3d& ray, glm::vec3& hitPoint) const
{
    const double r = radius.getValue(), h = height.getValue();
    MeshRay mesh (ray);
    if (! mesh.isValid())
        return false;
    // Each part only where it is the surface: a hemisphere's root inside the tube is not a hit.
    mesh.hitConeSide (r, r, r, h - r);
    mesh.hitSphere (r, r, -r, r);
    mesh.hitSphere (h - r, r, h - r, h);
    return mesh.getHit (hitPoint);
}

void CapsuleGeometry::generateVertices()
{
    // S is the segments around the axis, R the rows per cap and H the rows of the straight part.
    // Each is at least 1 because all three are divisors below.
    const int S = std::max (1, capPrecision.getValue()), R = std::max (1, rotationPrecision.getValue()), H = std::max (1, heightPrecision.getValue());
    // Rows of S + 1 vertices: R for the bottom cap, H + 1 for the straight part and R for the top
    // cap. The defaults give 51 * 102 = 5202.
    const double count = ((double) S + 1.0) * (2.0 * R + H + 1.0);
    if (! isWithinMeshVertexBound (count))
        return;
    const double rd = radius.getValue(), cd = height.getValue() - 2.0 * rd;
    // The profile is two quarter circles plus the straight part, and v is shared out by length. A
    // radius of 0.1 and a height of 1 give each cap about 0.141 of the texture and the straight
    // part about 0.718.
    const double rPi2d = rd * 3.141592653589793 / 2.0, uvHeightd = 2.0 * rPi2d + cd;
    // An empty capsule (no radius and no height) has no profile to measure: v stays 1.
    const float uvHeight = (float) uvHeightd, uvC = uvHeightd > 0.0 ? (float) (cd / uvHeightd) : 0.0f,
                uvR = uvHeightd > 0.0 ? (float) (rPi2d / uvHeightd) : 0.0f;
    const float r = (float) rd, c = (float) cd;

    const auto range = appendVerticesWithTangents ((std::uint32_t) count);
    if (range.positions == nullptr)
        return;
    // Runs on across all calls of row, so the order of the three loops below fixes the index of
    // every vertex.
    std::uint32_t k = 0;
    // One row: radius from the axis rr, height y, the normal's radial and vertical parts, v; the
    // bitangent is (0, -uvHeight, 0) on the straight part and cross (T, N) uvHeight elsewhere.
    auto row = [&] (float rr, float y, float radial, float up, float v, bool straight) {
        // The last column repeats the position of the first with u = 1 instead of 0, so the
        // texture can close around the capsule.
        for (int j = 0; j <= S; ++j, ++k)
        {
            // The added half turn puts the seam on the -Z side.
            const float phi = 2.0f * meshPi * (float) j / (float) S + meshPi, sinPhi = std::sin (phi), cosPhi = std::cos (phi);
            const glm::vec3 T (cosPhi, 0.0f, -sinPhi), N (radial * sinPhi, up, radial * cosPhi);
            range.positions[k] = { rr * sinPhi, y, rr * cosPhi };
            range.normals[k] = N;
            range.texCoords[k] = { (float) j / (float) S, v };
            // The derivative of the position by u, with the circumference as its length; it
            // shrinks to zero at the poles.
            range.tangents[k] = 2.0f * meshPi * rr * T;
            range.bitangents[k] = straight ? glm::vec3 (0.0f, -uvHeight, 0.0f) : glm::cross (T, N) * uvHeight;
        }
    };
    // From the bottom pole upwards, stopping before the rim, which is the first row of the
    // straight part.
    for (int i = 0; i < R; ++i)
    {
        const float theta = (meshPi / 2.0f) * (float) i / (float) R, sinTheta = std::sin (theta), cosTheta = std::cos (theta);
        row (r * sinTheta, r * (1.0f - cosTheta), sinTheta, -cosTheta, 1.0f - ((float) i / (float) R) * uvR, false);
    }
    for (int i = 0; i <= H; ++i)
        row (r, r + (float) i * c / (float) H, 1.0f, 0.0f, 1.0f - (uvR + (float) i * uvC / (float) H), true);
    // Starts at 1 because the last row of the straight part is already the lower rim of this cap.
    // v reaches 0 at the top pole.
    for (int i = 1; i <= R; ++i)
    {
        // The top pole exactly on the axis: cos (pi / 2) in single precision is not 0, and its
        // ring would turn inside out.
        const float theta = (meshPi / 2.0f) * (float) i / (float) R, sinTheta = i == R ? 1.0f : std::sin (theta), cosTheta = i == R ? 0.0f : std::cos (theta);
        row (r * cosTheta, r * sinTheta + r + c, cosTheta, sinTheta, 1.0f - (uvR + uvC + ((float) i / (float) R) * uvR), false);
    }
}

void CapsuleGeometry::generatePrimitives()
{
    static const juce::String capsuleName ("Capsule"), pointsName ("Points");
    // Nothing can be indexed when generateVertices() returned early.
    if (getNumVertices() == 0)
        return;
    const std::int64_t S = std::max (1, capPrecision.getValue()), R = std::max (1, rotationPrecision.getValue()), H = std::max (1, heightPrecision.getValue());
    // a is the vertices per row, n the row segments and t the total. The defaults give 51, 101 and
    // 5202, matching the layout written by generateVertices().
    const std::int64_t a = S + 1, n = H + 2 * R, t = a * (2 * R + H + 1);
    // The end values are exclusive: r1 equal to n + 1 means that the top pole's row is included.
    const auto [c0, c1] = sliceRange (a, horizontalSlice);
    const auto [r0, r1] = sliceRange (n + 1, verticalSlice);
    auto index = [a] (std::int64_t r, std::int64_t c) { return (std::uint32_t) (r * a + c); };

    addPrimitive (capsuleName, graphics::PrimitiveType::triangleStrip, 0);
    const LatheGridWindow window { a, r0, r1, c0, c1 };
    appendLatheStripIndices (*this, window);
    addLatheGridLines (*this, wireframe.getValue(), (std::uint32_t) (S * H), window);

    addPrimitive (pointsName, graphics::PrimitiveType::points, (std::uint32_t) t);
    // The poles are taken out of the row range, because all the vertices of a pole row share one
    // position and would otherwise give S points there.
    auto first = r0, last = r1;
    // Each pole once, however many copies its row holds.
    if (r0 == 0)
    {
        addIndex (0);
        first = 1;
    }
    if (r1 == n + 1)
    {
        // The last vertex of the top row stands for the whole pole.
        addIndex ((std::uint32_t) (t - 1));
        last = n;
    }
    // The last column is left out, since on a full turn it lies on the first one. The lower limit
    // of 0 keeps an empty slice from becoming a huge unsigned count. A full default capsule gets
    // 100 * 50 points plus the two poles, 5002 in all.
    const std::int64_t pointColumns = std::max<std::int64_t> (0, c1 - 1 - c0);
    // The loops write exactly the number of indices requested here, so their bounds and this
    // product must change together.
    if (last > first && pointColumns > 0)
        if (auto* out = appendIndices ((std::uint64_t) ((last - first) * pointColumns)))
            for (auto r = first; r < last; ++r)
                for (auto c = c0; c < c1 - 1; ++c)
                    *out++ = index (r, c);
}

} // namespace vimor
