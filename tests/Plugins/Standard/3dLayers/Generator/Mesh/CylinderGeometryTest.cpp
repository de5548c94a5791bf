// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The cylinder and cone: counts, strips, fans and lines, slices, corrections and bounds;
// independent checks of its surface, normals, tangents, facing and volume; its ray test against
// an analytic reference over random segments; the vertex bound.
#include "MeshCheckSupport.h"

#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Plugins/Standard/3dLayers/Generator/Mesh/CylinderGeometry.h"

#include <cmath>
#include <random>

namespace cylinderGeometryTest
{
using layer3dtest::Held;
using meshcheck::indicesOf;
using meshcheck::named;

// Checks the generated cylinder and cone in three ways: exact vertex counts and index lists for
// small settings, geometric properties against formulas for the solid, and ray hits against a
// separately written solver. The tests configure a geometry through one shared helper, which
// leaves the caps and slices alone, and then read its primitives, buffers or bounds. Side vertices
// come first, row by row from the bottom, followed by the top cap and then the bottom cap; the
// expected indices rest on that order. The last test covers a precision too high to generate.
constexpr double pi = 3.14159265358979323846;

class Cylinder : public _3dLayersTestSupport::PluginSuite
{
protected:
    // The radii are unlinked before they are set, since the tests need a top that differs from the
    // bottom. The height runs upwards from y = 0, so bottom is the radius at y = 0 and top the
    // radius at y = height.
    static void set (vimor::CylinderGeometry& c, int segments, int rows, double top, double bottom, double height)
    {
        c.precision.x.setValue (segments, true);
        c.precision.y.setValue (rows, true);
        c.radius.linked.setValue (false, true);
        c.radius.setSize (top, bottom);
        c.height.setValue (height, true);
    }
};

TEST_F (Cylinder, TheDefaultHasElevenRowsOfFiftyOneAndTwoCapsOfFiftyTwo)
{
    Held<vimor::CylinderGeometry> cylinder ("CylinderGeometry");
    const auto strips = named (*cylinder, "Cylinder");
    // 665 generated; the 50 open vertical lines add two end vertices each for their adjacency.
    EXPECT_EQ (cylinder->getNumVertices(), 665u + 2u * 50u);
    // The side takes 11 * 51 = 561 vertices, as the seam column is stored twice. Each cap adds a
    // centre and 51 rim vertices, so the top centre is 561, the bottom centre 561 + 52 = 613 and
    // the total 665.
    EXPECT_EQ (cylinder->getTopCentre(), 561);
    EXPECT_EQ (cylinder->getBottomCentre(), 613);
    ASSERT_EQ (strips.size(), 1u);
    EXPECT_EQ (strips[0]->getType(), graphics::PrimitiveType::triangleStrip);
    ASSERT_EQ (strips[0]->getNumIndices(), 10u * 103u); // 102 indices and a restart per row pair
    EXPECT_EQ (strips[0]->getIndices()[0], 51u);        // the row above first
    EXPECT_EQ (strips[0]->getIndices()[1], 0u);
    const auto top = named (*cylinder, "Top Cap"), bottom = named (*cylinder, "Bottom Cap");
    ASSERT_EQ (top.size(), 1u);
    ASSERT_EQ (bottom.size(), 1u);
    EXPECT_EQ (top[0]->getType(), graphics::PrimitiveType::triangleFan);
    EXPECT_EQ (top[0]->getNumIndices(), 52u);
    EXPECT_EQ (named (*cylinder, "Horizontal Lines").size(), 2u); // adjacency and strip
    EXPECT_EQ (named (*cylinder, "Vertical Lines").size(), 2u);
    EXPECT_TRUE (named (*cylinder, "Top Cap Lines").empty());
    const auto points = named (*cylinder, "Points");
    ASSERT_EQ (points.size(), 1u);
    EXPECT_EQ (points[0]->getNumIndices(), 11u * 50u); // no seam column, no cap centre
    EXPECT_TRUE (cylinder->hasProperty (vimor::GeometryProperty::volume));
}

TEST_F (Cylinder, AConeHasNoTopCapAndItsTopRowSitsNextToTheAxis)
{
    Held<vimor::CylinderGeometry> cone ("CylinderGeometry");
    set (*cone, 50, 10, 0.0, 1.0, 2.0);
    EXPECT_TRUE (named (*cone, "Top Cap").empty());
    EXPECT_EQ (named (*cone, "Bottom Cap").size(), 1u);
    EXPECT_EQ (cone->getTopCentre(), -1);
    // Without a top cap its 52 vertices are not generated either, so the bottom centre moves up to
    // directly after the side.
    EXPECT_EQ (cone->getBottomCentre(), 561);
    const auto b = meshcheck::buffersOf (*cone);
    for (std::uint32_t k = 0; k <= 50; ++k)
    {
        const auto p = b.positions[10 * 51 + k];
        // The top row keeps a radius of 1e-6 instead of shrinking to 0; the tolerance of 1e-12 is
        // tight enough to tell the two apart.
        EXPECT_NEAR (std::hypot (p.x, p.z), 1e-6, 1e-12);
        EXPECT_FLOAT_EQ (p.y, 2.0f);
    }

    set (*cone, 50, 10, 0.0, 0.0, 2.0); // both radii gone: nothing at all
    cone->ensureGenerated();
    EXPECT_EQ (cone->getNumVertices(), 0u);
    EXPECT_EQ (cone->getPrimitives().size(), 0);
}

TEST_F (Cylinder, CorrectionsAndBounds)
{
    Held<vimor::CylinderGeometry> cylinder ("CylinderGeometry");
    cylinder->precision.x.setValue (2, true);
    EXPECT_EQ (cylinder->precision.x.getValue(), 3);
    EXPECT_FLOAT_EQ (cylinder->getBoundingSphere().radius, std::sqrt (2.0f));
    EXPECT_EQ (cylinder->getBoundingSphere().centre, glm::vec3 (0.0f, 1.0f, 0.0f));
    set (*cylinder, 10, 4, 0.5, 1.5, 1.0);
    EXPECT_EQ (cylinder->getBoundingBox().min, glm::vec3 (-1.5f, 0.0f, -1.5f));
    EXPECT_EQ (cylinder->getBoundingBox().max, glm::vec3 (1.5f, 1.0f, 1.5f));
    // The bound is the square root of 2 times the larger radius, about 2.12. It is not the
    // tightest sphere: one around the middle height would need only hypot (1.5, 0.5), about 1.58.
    EXPECT_FLOAT_EQ (cylinder->getBoundingSphere().radius, std::sqrt (2.0f) * 1.5f);
}

TEST_F (Cylinder, SlicesCutColumnsAndRowsAndOrderTheCaps)
{
    Held<vimor::CylinderGeometry> cylinder ("CylinderGeometry");
    cylinder->horizontalSlice.setBeginEnd (0.0, 0.5);
    const auto top = named (*cylinder, "Top Cap"), bottom = named (*cylinder, "Bottom Cap");
    ASSERT_EQ (top.size(), 1u);
    ASSERT_EQ (bottom.size(), 1u);
    std::vector<std::uint32_t> expectedTop { 561 }, expectedBottom { 613 };
    for (std::uint32_t c = 0; c < 25; ++c)
    {
        expectedTop.push_back (562 + c);
        // The bottom rim is listed backwards, 638 down to 614, while the top runs 562 up to 586.
        // The caps face opposite ways, so their fans need opposite orders to both face outwards.
        expectedBottom.push_back (614 + 24 - c);
    }
    EXPECT_EQ (indicesOf (*top[0]), expectedTop);
    EXPECT_EQ (indicesOf (*bottom[0]), expectedBottom);
    const auto strip = indicesOf (*named (*cylinder, "Cylinder")[0]);
    // Half of the 50 segments leaves columns 0 to 24, so a row pair has 25 * 2 indices and a
    // restart, 51 in all.
    EXPECT_EQ (strip.size(), 10u * 51u);
    EXPECT_EQ (strip[49], 24u); // the last column of the first row pair, then a restart
    EXPECT_EQ (strip[50], vimor::restartIndex);

    Held<vimor::CylinderGeometry> upper ("CylinderGeometry");
    upper->verticalSlice.setBeginEnd (0.5, 1.0);
    EXPECT_EQ (named (*upper, "Top Cap").size(), 1u);
    // The bottom cap belongs to row 0, which this slice leaves out; the top row is still included,
    // and so is its cap.
    EXPECT_TRUE (named (*upper, "Bottom Cap").empty());
    const auto rows = indicesOf (*named (*upper, "Cylinder")[0]);
    ASSERT_EQ (rows.size(), 5u * 103u); // rows 5 to 10
    EXPECT_EQ (rows[0], 6u * 51u);
    EXPECT_EQ (rows[1], 5u * 51u);
}

TEST_F (Cylinder, CapLinesOnlyComeWithTheVerticalLinesWhilePointsStillEndWithTheCentres)
{
    Held<vimor::CylinderGeometry> cylinder ("CylinderGeometry");
    cylinder->wireframeCaps.setValue (true, true);
    EXPECT_EQ (named (*cylinder, "Top Cap Lines").size(), 2u);
    EXPECT_EQ (named (*cylinder, "Bottom Cap Lines").size(), 2u);
    cylinder->wireframe.setValue (vimor::Wireframe::onlyOnU);
    EXPECT_TRUE (named (*cylinder, "Top Cap Lines").empty());
    EXPECT_TRUE (named (*cylinder, "Bottom Cap Lines").empty());
    EXPECT_TRUE (named (*cylinder, "Vertical Lines").empty());
    EXPECT_EQ (cylinder->getNumVertices(), 665u); // closed rings only: no end vertices
    const auto points = indicesOf (*named (*cylinder, "Points")[0]);
    // The 11 * 50 side points are followed by the two cap centres. They are present because
    // wireframeCaps is on, even though this wireframe choice has removed the cap lines.
    ASSERT_EQ (points.size(), 550u + 2u);
    EXPECT_EQ (points[550], 561u);
    EXPECT_EQ (points[551], 613u);
}

TEST_F (Cylinder, SurfaceNormalsFacingAndVolumeFollowTheAnalyticSolid)
{
    struct Setting
    {
        int segments, rows;
        double top, bottom, height;
    };
    const Setting settings[] = { { 50, 10, 1.0, 1.0, 2.0 }, { 7, 3, 0.5, 1.5, 0.8 }, { 64, 5, 2.0, 0.25, 3.0 }, { 20, 1, 0.0, 1.0, 1.5 } };
    for (const auto& s : settings)
    {
        SCOPED_TRACE (std::to_string (s.segments) + " " + std::to_string (s.top) + " " + std::to_string (s.bottom) + " " + std::to_string (s.height));
        Held<vimor::CylinderGeometry> c ("CylinderGeometry");
        set (*c, s.segments, s.rows, s.top, s.bottom, s.height);
        c->ensureGenerated();
        // slope is the change of radius per unit of height, and L the slant length that brings the
        // normal to length 1. For the cone with radii 0 and 1 and height 1.5, L is about 1.80, so
        // the normal has 0.83 outwards and 0.55 upwards.
        const double slope = (s.top - s.bottom) / s.height, L = std::hypot (s.top - s.bottom, s.height);
        // The side: the distance along the radius to the cone, and its outward normal.
        const auto sideEnd = (std::uint32_t) ((s.rows + 1) * (s.segments + 1));
        // The distance uses the same minimum radius of 1e-6 as a cone's top row, and adds 1 for a
        // point above or below the solid, so that a vertex on the extended side cannot pass.
        meshcheck::expectOnTheSurfaceWithOutwardNormals (
            *c, 0, sideEnd, [&] (glm::dvec3 p) { return std::hypot (p.x, p.z) - std::max (s.bottom + slope * p.y, 1e-6) + (p.y < -1e-6 || p.y > s.height + 1e-6 ? 1.0 : 0.0); },
            [&] (glm::dvec3 p) {
                const double a = std::atan2 (p.x, p.z);
                return glm::dvec3 (std::sin (a) * s.height / L, -(s.top - s.bottom) / L, std::cos (a) * s.height / L);
            });
        // A cone reports -1 here, which would become a huge index when cast to unsigned. The range
        // spans the centre and segments + 1 rim vertices, hence the 2 added to its end.
        if (c->getTopCentre() >= 0)
            meshcheck::expectOnTheSurfaceWithOutwardNormals (
                *c, (std::uint32_t) c->getTopCentre(), (std::uint32_t) c->getTopCentre() + s.segments + 2,
                [&] (glm::dvec3 p) { return std::abs (p.y - s.height) + std::max (0.0, std::hypot (p.x, p.z) - s.top); }, [] (glm::dvec3) { return glm::dvec3 (0, 1, 0); });
        meshcheck::expectOnTheSurfaceWithOutwardNormals (
            *c, (std::uint32_t) c->getBottomCentre(), (std::uint32_t) c->getBottomCentre() + s.segments + 2,
            [&] (glm::dvec3 p) { return std::abs (p.y) + std::max (0.0, std::hypot (p.x, p.z) - s.bottom); }, [] (glm::dvec3) { return glm::dvec3 (0, -1, 0); });
        EXPECT_GT (meshcheck::expectTrianglesFaceAlongTheirNormals (*c), 0);
        // A mesh with flat sides encloses less than the round solid: about 0.3 % less with 50
        // segments, but about 13 % with 7, far outside the 2 % allowed below.
        if (s.segments == 50)
        {
            const double expected = pi * s.height * (s.bottom * s.bottom + s.bottom * s.top + s.top * s.top) / 3.0;
            EXPECT_NEAR (meshcheck::enclosedVolume (*c), expected, 0.02 * expected);
        }
    }
}

TEST_F (Cylinder, TangentsAreCentralDifferencesAtFourHundredSegments)
{
    for (const auto& [top, bottom] : { std::pair { 1.0, 1.0 }, std::pair { 0.3, 1.2 } })
    {
        Held<vimor::CylinderGeometry> c ("CylinderGeometry");
        // A central difference errs with the square of the spacing, so the mesh must be fine: 400
        // segments put neighbouring columns about 0.016 radians apart.
        set (*c, 400, 40, top, bottom, 2.0);
        meshcheck::expectTangentsAreCentralDifferences (*c, 0, 41, 401, 1e-3);
    }
}

//==============================================================================
// The reference: the nearest point at or after the start on the side (the cone's radius r (y)
// between y = 0 and h) or on a cap that exists, found per surface in long double.
struct Solid
{
    double top, bottom, height;
    bool topCap, bottomCap;
};

// Treats the segment as a ray: end gives only the direction, and a hit may lie beyond it. Side and
// caps each offer distances, of which the smallest not below 0 wins. On a miss, or when start
// equals end, it returns false and leaves hit untouched.
bool referenceHit (const Solid& s, glm::dvec3 start, glm::dvec3 end, glm::dvec3& hit)
{
    using Real = long double;
    const Real length = glm::length (end - start);
    if (length == 0)
        return false;
    const Real dx = (end.x - start.x) / length, dy = (end.y - start.y) / length, dz = (end.z - start.z) / length;
    Real best = INFINITY;
    auto radiusAt = [&] (Real y) { return (Real) s.bottom + ((Real) s.top - (Real) s.bottom) * y / (Real) s.height; };
    auto take = [&] (Real t) {
        if (t >= 0 && t < best)
            best = t;
    };
    // Side: (x² + z²) - r (y)² as a quadratic in t, from three samples of the polynomial.
    auto f = [&] (Real t) {
        const Real x = start.x + t * dx, y = start.y + t * dy, z = start.z + t * dz;
        return x * x + z * z - radiusAt (y) * radiusAt (y);
    };
    const Real f0 = f (0), f1 = f (1), fm = f (-1);
    // For f (t) = A t² + B t + C, the sum of f (1) and f (-1) is 2A + 2C and their difference 2B.
    // With radius 1 and a ray from x = -3 along +x, the samples 8, 3 and 15 give A = 1, B = -6, C
    // = 8 and the roots 2 and 4, at x = -1 and x = 1.
    const Real A = (f1 + fm) / 2 - f0, B = (f1 - fm) / 2, C = f0;
    std::vector<Real> roots;
    // A vanishes when the ray runs parallel to a line on the side. On a cone one root can remain;
    // for a vertical ray and equal radii B vanishes too, and only the caps can be hit.
    if (std::abs (A) > 1e-12L)
    {
        const Real d = B * B - 4 * A * C;
        if (d >= 0)
            roots = { (-B - std::sqrt (d)) / (2 * A), (-B + std::sqrt (d)) / (2 * A) };
    }
    else if (std::abs (B) > 1e-12L)
        roots = { -C / B };
    for (const Real t : roots)
    {
        const Real y = start.y + t * dy;
        if (y >= 0 && y <= (Real) s.height && radiusAt (y) >= 0)
            take (t);
    }
    // A ray with dy = 0 stays level and never crosses a cap's plane, and the division below needs
    // dy to differ from 0. The radius limit drops the cap at a cone's tip.
    for (const auto& [y, r, exists] : { std::tuple { (Real) s.height, (Real) s.top, s.topCap }, std::tuple { (Real) 0, (Real) s.bottom, s.bottomCap } })
        if (exists && r > 1e-6L && dy != 0)
        {
            const Real t = (y - start.y) / dy, x = start.x + t * dx, z = start.z + t * dz;
            if (x * x + z * z <= r * r)
                take (t);
        }
    if (! std::isfinite (best))
        return false;
    hit = glm::dvec3 (start.x + best * dx, start.y + best * dy, start.z + best * dz);
    return true;
}

TEST_F (Cylinder, RayTestsAgreeWithTheAnalyticReferenceOverRandomSegments)
{
    const Solid solids[] = { { 1.0, 1.0, 2.0, true, true }, { 0.4, 1.3, 1.5, true, false }, { 0.0, 1.0, 2.0, true, true } };
    std::mt19937 random (87);
    std::uniform_real_distribution<float> coordinate (-3.0f, 3.0f), unit (0.0f, 1.0f);
    for (const auto& s : solids)
    {
        SCOPED_TRACE (std::to_string (s.top) + " " + std::to_string (s.bottom));
        Held<vimor::CylinderGeometry> c ("CylinderGeometry");
        set (*c, 50, 10, s.top, s.bottom, s.height);
        // Only the second solid switches this cap off, so that rays can enter through the open
        // bottom and meet the wall from inside.
        c->bottomCap.setValue (s.bottomCap, true);
        int hits = 0, vertical = 0;
        for (int i = 0; i < 1000; ++i)
        {
            glm::vec3 start (coordinate (random), coordinate (random), coordinate (random)), end (coordinate (random), coordinate (random), coordinate (random));
            if (i % 4 == 0)
            {
                // Along the axis: inside, on and beyond the caps' radii, from above or below.
                start.x *= 0.5f;
                start.z *= 0.5f;
                // Moving only y keeps the direction exactly vertical, the case in which the side
                // of a straight cylinder offers no root. Halving x and z above keeps these starts
                // within 1.5 of the axis on each, so they fall on both sides of the radii.
                end = start + glm::vec3 (0.0f, unit (random) < 0.5f ? -1.0f : 1.0f, 0.0f);
                ++vertical;
            }
            glm::vec3 hit;
            glm::dvec3 expected;
            const bool answer = c->intersectRay ({ start, end }, hit);
            const bool reference = referenceHit (s, start, end, expected);
            ASSERT_EQ (answer, reference) << "segment " << i << " from " << start.x << ", " << start.y << ", " << start.z << " to " << end.x << ", " << end.y << ", " << end.z;
            if (answer)
            {
                ++hits;
                EXPECT_LT (glm::length (glm::dvec3 (hit) - expected), 1e-4) << "segment " << i;
            }
        }
        // These limits make sure that both outcomes occur often; agreement on nearly all hits or
        // nearly all misses would prove little.
        EXPECT_GT (hits, 150);
        EXPECT_LT (hits, 850);
        EXPECT_EQ (vertical, 250);
    }
}

TEST_F (Cylinder, TheRayTestsFaultsStayMended)
{
    Held<vimor::CylinderGeometry> c ("CylinderGeometry"); // radii 1, height 2
    glm::vec3 hit;
    // Straight down onto the top cap.
    ASSERT_TRUE (c->intersectRay ({ { 0.3f, 5.0f, 0.2f }, { 0.3f, 4.0f, 0.2f } }, hit));
    EXPECT_EQ (hit, glm::vec3 (0.3f, 2.0f, 0.2f));
    // Along the axis beside the cylinder: nothing.
    EXPECT_FALSE (c->intersectRay ({ { 1.5f, 5.0f, 0.0f }, { 1.5f, 4.0f, 0.0f } }, hit));
    // Entering through the top cap at a slant: the side's first root is above the cylinder, and
    // the cap comes first.
    ASSERT_TRUE (c->intersectRay ({ { -2.0f, 4.0f, 0.0f }, { 0.0f, 2.0f, 0.0f } }, hit));
    // In x and y the ray is (-2 + t, 4 - t). It passes x = -1 at y = 3, above the cylinder, then y
    // = 2 at x = 0 on the cap, and x = 1 at y = 1 on the far wall.
    EXPECT_NEAR (hit.x, -0.0f, 1e-5f);
    EXPECT_NEAR (hit.y, 2.0f, 1e-5f);
    // Without the cap the same ray leaves through the far side: the second root.
    c->topCap.setValue (false, true);
    ASSERT_TRUE (c->intersectRay ({ { -2.0f, 4.0f, 0.0f }, { 0.0f, 2.0f, 0.0f } }, hit));
    EXPECT_NEAR (hit.x, 1.0f, 1e-5f);
    EXPECT_NEAR (hit.y, 1.0f, 1e-5f);
    // Pointing away: what lies behind the start is not hit.
    EXPECT_FALSE (c->intersectRay ({ { 3.0f, 1.0f, 0.0f }, { 4.0f, 1.0f, 0.0f } }, hit));
    // A start inside meets the wall on its way out.
    ASSERT_TRUE (c->intersectRay ({ { 0.0f, 1.0f, 0.0f }, { 0.5f, 1.0f, 0.0f } }, hit));
    // The segment ends at x = 0.5, still inside, so a hit at x = 1 shows that the test continues
    // past the end point.
    EXPECT_NEAR (hit.x, 1.0f, 1e-6f);
}

TEST_F (Cylinder, APrecisionBeyondTheVertexBoundGeneratesNothingAndSaysSo)
{
    struct Recorder : qel::ExecutionContextView
    {
        juce::StringArray* errors;
        explicit Recorder (juce::StringArray& e) : errors (&e) {}
        void error (const juce::String& text) override { errors->add (text); }
    };
    juce::StringArray errors;
    auto* recorder = new Recorder (errors);
    // The view is registered before the geometry exists, so that no message is missed. It writes
    // into a list local to this test and must be removed before that list goes out of scope.
    qel::getExecutionContext()->addView (recorder);
    Held<vimor::CylinderGeometry> c ("CylinderGeometry");
    set (*c, 100000, 1000, 1.0, 1.0, 2.0);
    c->ensureGenerated();
    qel::getExecutionContext()->removeView (recorder);
    EXPECT_EQ (c->getNumVertices(), 0u);
    EXPECT_EQ (c->getPrimitives().size(), 0);
    // The side needs 100001 * 1001 = 100101001 vertices and the two caps 2 * 100002 = 200004,
    // together 100301005. The end vertices of open lines are not in this number, and the message
    // must arrive exactly once.
    EXPECT_EQ (errors, juce::StringArray ({ "Too many vertices: 100301005" }));
}

} // namespace cylinderGeometryTest
