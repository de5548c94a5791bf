// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The capsule: rows, poles and points, corrections and the texture's rows; independent checks of
// its surface, normals, tangents, facing and volume; its ray test against an analytic reference
// over random segments.
#include "MeshCheckSupport.h"

#include "Plugins/Standard/3dLayers/Generator/Mesh/CapsuleGeometry.h"

#include <cmath>
#include <random>

namespace capsuleGeometryTest
{
using layer3dtest::Held;
using meshcheck::indicesOf;
using meshcheck::named;

constexpr double pi = 3.14159265358979323846;

class Capsule : public _3dLayersTestSupport::PluginSuite
{
protected:
    /** Height first, so that the radius is not corrected against the old height. */
    static void set (vimor::CapsuleGeometry& c, int around, int rings, int straight, double radius, double height)
    {
        c.capPrecision.setValue (around, true);
        c.rotationPrecision.setValue (rings, true);
        c.heightPrecision.setValue (straight, true);
        c.height.setValue (height, true);
        c.radius.setValue (radius, true);
    }
};

TEST_F (Capsule, TheDefaultHasOneHundredAndTwoRowsFromPoleToPole)
{
    Held<vimor::CapsuleGeometry> capsule ("CapsuleGeometry");
    const auto strip = named (*capsule, "Capsule");
    // 5202 generated; the 50 open vertical lines add two end vertices each.
    EXPECT_EQ (capsule->getNumVertices(), 5202u + 2u * 50u);
    const auto b = meshcheck::buffersOf (*capsule);
    for (std::uint32_t j = 0; j <= 50; ++j)
    {
        EXPECT_LT (glm::length (b.positions[j]), 1e-7f) << j;
        EXPECT_LT (glm::length (b.positions[101 * 51 + j] - glm::vec3 (0.0f, 1.0f, 0.0f)), 1e-7f) << j;
        EXPECT_FLOAT_EQ (b.texCoords[j].x, (float) j / 50.0f);
    }
    ASSERT_EQ (strip.size(), 1u);
    EXPECT_EQ (strip[0]->getNumIndices(), 101u * 103u);
    const auto points = indicesOf (*named (*capsule, "Points")[0]);
    ASSERT_EQ (points.size(), 2u + 100u * 50u);
    EXPECT_EQ (points[0], 0u);
    EXPECT_EQ (points[1], 5201u);
    EXPECT_EQ (points[2], 51u);
}

TEST_F (Capsule, SlicesDrawTheirRowsAndColumnsOnly)
{
    // Five columns (the last the seam) by seven rows; the upper rows 3 to 6 and the columns 0 and 1.
    Held<vimor::CapsuleGeometry> capsule ("CapsuleGeometry");
    set (*capsule, 4, 2, 2, 0.25, 1.0);
    capsule->horizontalSlice.setBeginEnd (0.0, 0.5);
    capsule->verticalSlice.setBeginEnd (0.5, 1.0);
    const auto R = vimor::restartIndex;
    EXPECT_EQ (indicesOf (*named (*capsule, "Capsule")[0]), (std::vector<std::uint32_t> { 20, 15, 21, 16, R, 25, 20, 26, 21, R, 30, 25, 31, 26, R }));
    EXPECT_EQ (indicesOf (*named (*capsule, "Points")[0]), (std::vector<std::uint32_t> { 34, 15, 20, 25 }));
    EXPECT_EQ (named (*capsule, "Horizontal Lines").size(), 2u);
    EXPECT_EQ (named (*capsule, "Vertical Lines").size(), 2u);
}

TEST_F (Capsule, ARadiusAboveHalfTheHeightIsCorrected)
{
    Held<vimor::CapsuleGeometry> capsule ("CapsuleGeometry");
    capsule->radius.setValue (0.6, true);
    EXPECT_DOUBLE_EQ (capsule->radius.getValue(), 0.5);
    EXPECT_DOUBLE_EQ (capsule->height.getValue(), 1.0);
    capsule->radius.setValue (0.1, true);
    capsule->height.setValue (0.1, true);
    EXPECT_DOUBLE_EQ (capsule->height.getValue(), 0.2);
    EXPECT_DOUBLE_EQ (capsule->radius.getValue(), 0.1);
    EXPECT_EQ (capsule->getBoundingSphere().centre, glm::vec3 (0.0f, 0.1f, 0.0f));
    EXPECT_FLOAT_EQ (capsule->getBoundingSphere().radius, 0.1f);
    EXPECT_EQ (capsule->getBoundingBox().max, glm::vec3 (0.1f, 0.2f, 0.1f));
}

TEST_F (Capsule, RowsFollowTheProfilesArcLength)
{
    Held<vimor::CapsuleGeometry> capsule ("CapsuleGeometry");
    const auto b = meshcheck::buffersOf (*capsule);
    const double r = 0.1, c = 0.8, uvHeight = r * pi + c, uvR = r * pi / 2.0 / uvHeight;
    const int R = 50;
    auto v = [&] (int row) { return (double) b.texCoords[row * 51 + 7].y; };
    EXPECT_NEAR (v (R - 1), 1.0 - ((R - 1.0) / R) * uvR, 1e-6);
    EXPECT_NEAR (v (R), 1.0 - uvR, 1e-6);               // the first straight row
    EXPECT_NEAR (v (R + 1) - v (R + 2), uvR / R, 1e-6); // the straight part's last row, then the top's first
    EXPECT_NEAR (v (0), 1.0, 1e-7);
    EXPECT_NEAR (v (101), 0.0, 1e-6);
}

TEST_F (Capsule, SurfaceNormalsFacingTangentsAndVolumeFollowTheAnalyticSolid)
{
    struct Setting
    {
        int around, rings, straight;
        double radius, height;
    };
    const Setting settings[] = { { 50, 50, 1, 0.1, 1.0 }, { 12, 4, 3, 0.5, 2.0 }, { 5, 7, 2, 1.0, 2.0 }, { 30, 10, 6, 0.3, 3.0 } };
    for (const auto& s : settings)
    {
        SCOPED_TRACE (std::to_string (s.around) + " " + std::to_string (s.radius) + " " + std::to_string (s.height));
        Held<vimor::CapsuleGeometry> capsule ("CapsuleGeometry");
        set (*capsule, s.around, s.rings, s.straight, s.radius, s.height);
        const double r = s.radius, h = s.height;
        // The nearest point of the axis segment from (0, r, 0) to (0, h - r, 0).
        auto axisPoint = [&] (glm::dvec3 p) { return glm::dvec3 (0.0, std::clamp (p.y, r, h - r), 0.0); };
        const auto end = (std::uint32_t) ((s.around + 1) * (2 * s.rings + s.straight + 1));
        meshcheck::expectOnTheSurfaceWithOutwardNormals (
            *capsule, 0, end, [&] (glm::dvec3 p) { return glm::length (p - axisPoint (p)) - r; },
            [&] (glm::dvec3 p) {
                // At a pole the radial direction is lost: the pole's own axis direction.
                const auto d = p - axisPoint (p);
                return glm::length (d) > 1e-9 ? glm::normalize (d) : glm::dvec3 (0.0, p.y < h / 2 ? -1.0 : 1.0, 0.0);
            });
        EXPECT_GT (meshcheck::expectTrianglesFaceAlongTheirNormals (*capsule), 0);
        if (s.around == 50)
        {
            const double expected = pi * r * r * (h - 2 * r + 4.0 * r / 3.0);
            EXPECT_NEAR (meshcheck::enclosedVolume (*capsule), expected, 0.02 * expected);
        }
    }

    Held<vimor::CapsuleGeometry> fine ("CapsuleGeometry");
    set (*fine, 400, 100, 40, 0.5, 2.0);
    // Rows 100 and 140 join the hemispheres to the straight part.
    meshcheck::expectTangentsAreCentralDifferences (*fine, 0, 2 * 100 + 40 + 1, 401, 1e-2, { 100, 140 });
}

//==============================================================================
// The reference: the capsule as the points within r of its axis segment; the nearest point at or
// after the start is where the distance along the ray first reaches r, bracketed on a fine march
// and refined by bisection in long double.
bool referenceHit (double r, double h, glm::dvec3 start, glm::dvec3 end, glm::dvec3& hit)
{
    using Real = long double;
    const auto direction = glm::normalize (end - start);
    auto distance = [&] (Real t) {
        const Real x = start.x + t * direction.x, y = start.y + t * direction.y, z = start.z + t * direction.z;
        const Real cy = std::clamp (y, (Real) r, (Real) (h - r));
        return std::sqrt (x * x + (y - cy) * (y - cy) + z * z) - (Real) r;
    };
    const Real step = 1e-3L, far = 20;
    Real previous = distance (0);
    if (previous == 0)
    {
        hit = start;
        return true;
    }
    for (Real t = step; t < far; t += step)
    {
        const Real d = distance (t);
        if ((previous > 0) != (d > 0))
        {
            Real lo = t - step, hi = t;
            for (int i = 0; i < 80; ++i)
            {
                const Real mid = (lo + hi) / 2;
                ((distance (mid) > 0) == (previous > 0) ? lo : hi) = mid;
            }
            hit = start + (double) hi * direction;
            return true;
        }
        previous = d;
    }
    return false;
}

TEST_F (Capsule, RayTestsAgreeWithTheAnalyticReferenceOverRandomSegments)
{
    Held<vimor::CapsuleGeometry> capsule ("CapsuleGeometry");
    set (*capsule, 50, 50, 1, 0.5, 2.0);
    std::mt19937 random (89);
    std::uniform_real_distribution<float> coordinate (-2.0f, 2.0f), unit (0.0f, 1.0f);
    int hits = 0;
    for (int i = 0; i < 1000; ++i)
    {
        glm::vec3 start (coordinate (random), coordinate (random) + 1.0f, coordinate (random)), end (coordinate (random), coordinate (random) + 1.0f, coordinate (random));
        if (i % 4 == 0)
        {
            start.x *= 0.4f;
            start.z *= 0.4f;
            end = start + glm::vec3 (0.0f, unit (random) < 0.5f ? -1.0f : 1.0f, 0.0f);
        }
        glm::vec3 hit;
        glm::dvec3 expected;
        const bool answer = capsule->intersectRay ({ start, end }, hit);
        const bool reference = referenceHit (0.5, 2.0, start, end, expected);
        ASSERT_EQ (answer, reference) << "segment " << i << " from " << start.x << ", " << start.y << ", " << start.z << " to " << end.x << ", " << end.y << ", " << end.z;
        if (answer)
        {
            ++hits;
            EXPECT_LT (glm::length (glm::dvec3 (hit) - expected), 1e-4) << "segment " << i << " from " << start.x << ", " << start.y << ", " << start.z;
        }
    }
    EXPECT_GT (hits, 150);
    EXPECT_LT (hits, 850);
}

TEST_F (Capsule, RaysAlongTheAxisHitWithinTheRadiusAndWriteTheNearestPoint)
{
    Held<vimor::CapsuleGeometry> capsule ("CapsuleGeometry");
    set (*capsule, 50, 50, 1, 0.5, 2.0);
    glm::vec3 hit (7.0f);
    ASSERT_TRUE (capsule->intersectRay ({ { 0.0f, -3.0f, 0.0f }, { 0.0f, -2.0f, 0.0f } }, hit));
    EXPECT_NEAR (glm::length (hit - glm::vec3 (0.0f)), 0.0f, 1e-6f);
    ASSERT_TRUE (capsule->intersectRay ({ { 0.3f, 5.0f, 0.0f }, { 0.3f, 4.0f, 0.0f } }, hit));
    EXPECT_NEAR (hit.y, 1.5f + std::sqrt (0.25f - 0.09f), 1e-5f);
    EXPECT_FALSE (capsule->intersectRay ({ { 0.6f, 5.0f, 0.0f }, { 0.6f, 4.0f, 0.0f } }, hit));
    EXPECT_FALSE (capsule->intersectRay ({ { 30.0f, 5.0f, 0.0f }, { 30.0f, 4.0f, 0.0f } }, hit));
    // A slanted ray that meets the tube's line beyond the straight part but a hemisphere first.
    ASSERT_TRUE (capsule->intersectRay ({ { -2.0f, 2.9f, 0.0f }, { 2.0f, 0.9f, 0.0f } }, hit));
    EXPECT_NEAR (glm::length (hit - glm::vec3 (0.0f, 1.5f, 0.0f)), 0.5f, 1e-5f);
    EXPECT_GT (hit.y, 1.5f);
    // Behind the start: nothing.
    EXPECT_FALSE (capsule->intersectRay ({ { 0.0f, 5.0f, 0.0f }, { 0.0f, 6.0f, 0.0f } }, hit));
}

} // namespace capsuleGeometryTest
