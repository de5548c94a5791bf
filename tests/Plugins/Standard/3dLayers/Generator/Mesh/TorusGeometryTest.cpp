// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The torus: counts, strips and points, the twist, corrections and the ring slice; independent
// checks of its surface, normals, tangents, facing and volume.
#include "MeshCheckSupport.h"

#include "Plugins/Standard/3dLayers/Generator/Mesh/TorusGeometry.h"

#include <cmath>
#include <set>

namespace torusGeometryTest
{
using layer3dtest::Held;
using meshcheck::indicesOf;
using meshcheck::named;

// Spelled out to double precision because standard C++ offers no portable M_PI; the twist test and
// the expected volume both use it.
constexpr double pi = 3.14159265358979323846;

class Torus : public _3dLayersTestSupport::PluginSuite
{
protected:
    // Sets the four values that shape a torus in one go: segments around the ring, segments around
    // the tube, ring radius R and tube radius.
    static void set (vimor::TorusGeometry& t, int ring, int tube, double R, double thickness)
    {
        t.precision.x.setValue (ring, true);
        t.precision.y.setValue (tube, true);
        t.ringRadius.setValue (R, true);
        t.thickness.setValue (thickness, true);
    }

    /** Distance to the torus and its outward normal. */
    static double distance (glm::dvec3 p, double R, double t) { return std::hypot (std::hypot (p.x, p.y) - R, p.z) - t; }
    // The normal points away from the nearest point on the ring's centre circle, found by pushing
    // p's xy direction out to length R. A p on the z axis has no such direction; the settings used
    // here keep R above the tube radius, so the closest a vertex comes is 1.5 - 1.0 = 0.5.
    static glm::dvec3 outward (glm::dvec3 p, double R)
    {
        const auto centre = glm::dvec3 (glm::normalize (glm::dvec2 (p.x, p.y)) * R, 0.0);
        return glm::normalize (p - centre);
    }
};

TEST_F (Torus, TheDefaultHasEightyOneByTwentyOneVertices)
{
    Held<vimor::TorusGeometry> torus ("TorusGeometry");
    const auto surface = named (*torus, "Torus surface");
    EXPECT_EQ (torus->getNumVertices(), 1701u); // closed lines only: no end vertices
    ASSERT_EQ (surface.size(), 1u);
    // A strip between two rows uses 2 * 81 indices and one restart index, 163 in all, and 21 rows
    // have 20 gaps between them.
    ASSERT_EQ (surface[0]->getNumIndices(), 20u * 163u);
    EXPECT_EQ (surface[0]->getIndices()[0], 0u);
    // The strip alternates between neighbouring rows, so its second index is column 0 of row 1,
    // which is vertex 81.
    EXPECT_EQ (surface[0]->getIndices()[1], 81u);
    EXPECT_EQ (surface[0]->getIndices()[162], vimor::restartIndex);
    // The points leave out the repeated seam column and seam row: 80 * 20 instead of 81 * 21.
    EXPECT_EQ (indicesOf (*named (*torus, "Points")[0]).size(), 1600u);
    EXPECT_EQ (named (*torus, "Torus Vertical Lines").size(), 2u);
    EXPECT_EQ (named (*torus, "Torus Horizontal Lines").size(), 2u);
    // In x and y the box reaches ring radius plus tube radius, 1.0 + 0.2, and in z the tube radius
    // alone.
    EXPECT_EQ (torus->getBoundingBox().min, glm::vec3 (-1.2f, -1.2f, -0.2f));
    EXPECT_FLOAT_EQ (torus->getBoundingSphere().radius, 1.2f);
    EXPECT_TRUE (torus->hasProperty (vimor::GeometryProperty::volume));
}

TEST_F (Torus, AFullTwistStillClosesTheSeamAndPrecisionsBelowThreeBecomeThree)
{
    Held<vimor::TorusGeometry> torus ("TorusGeometry");
    torus->twist.setValue (2.0 * pi, true);
    const auto b = meshcheck::buffersOf (*torus);
    // Columns 0 and 80 of a row are separate vertices at the seam. A twist of one whole turn
    // brings the tube back onto itself, so they must still coincide in each of the 21 rows.
    for (std::uint32_t r = 0; r <= 20; ++r)
        EXPECT_LT (glm::length (b.positions[r * 81 + 80] - b.positions[r * 81]), 1e-5f) << r;

    torus->precision.x.setValue (2, true);
    torus->precision.y.setValue (1, true);
    EXPECT_EQ (torus->precision.x.getValue(), 3);
    EXPECT_EQ (torus->precision.y.getValue(), 3);
}

TEST_F (Torus, TheRingSliceKeepsItsLastColumnInTheSurfaceAndThePoints)
{
    Held<vimor::TorusGeometry> torus ("TorusGeometry");
    torus->ringRadiusSlice.setBeginEnd (0.0, 0.5);
    // Rows are 81 vertices long, so the index modulo 81 is the ring column. The restart index is
    // skipped first, as its remainder would pass for a real column.
    auto columns = [] (const vimor::GeometryPrimitive* p) {
        std::set<std::uint32_t> seen;
        for (const auto i : indicesOf (*p))
            if (i != vimor::restartIndex)
                seen.insert (i % 81);
        return seen;
    };
    auto range = [] (std::uint32_t first, std::uint32_t last) {
        std::set<std::uint32_t> s;
        for (auto i = first; i <= last; ++i)
            s.insert (i);
        return s;
    };
    // Half of 80 segments ends at column 40, which the surface needs as the far edge of its last
    // segment.
    EXPECT_EQ (columns (named (*torus, "Torus surface")[0]), range (0, 40));
    EXPECT_EQ (columns (named (*torus, "Torus Horizontal Lines")[1]), range (0, 40));
    // The vertical lines stop one column earlier than the surface, at 39.
    EXPECT_EQ (columns (named (*torus, "Torus Vertical Lines")[1]), range (0, 39));
    EXPECT_EQ (columns (named (*torus, "Points")[0]), range (0, 40));
    // A set hides repeats, so the total is checked too: 41 columns times 20 rows gives 820,
    // without the seam row.
    EXPECT_EQ (indicesOf (*named (*torus, "Points")[0]).size(), 41u * 20u); // rows unsliced: each once
}

TEST_F (Torus, SurfaceNormalsFacingTangentsAndVolumeFollowTheAnalyticSolid)
{
    struct Setting
    {
        int ring, tube;
        double R, t, twist;
    };
    // The settings run from a fine mesh to the smallest allowed one of 3 by 3, with one twisted
    // torus and one fat tube.
    const Setting settings[] = { { 80, 20, 1.0, 0.2, 0.0 }, { 3, 3, 2.0, 0.5, 0.0 }, { 40, 12, 0.6, 0.3, 1.3 }, { 17, 9, 1.5, 1.0, 0.0 } };
    for (const auto& s : settings)
    {
        SCOPED_TRACE (std::to_string (s.ring) + " " + std::to_string (s.R) + " " + std::to_string (s.t));
        Held<vimor::TorusGeometry> torus ("TorusGeometry");
        set (*torus, s.ring, s.tube, s.R, s.t);
        torus->twist.setValue (s.twist, true);
        meshcheck::expectOnTheSurfaceWithOutwardNormals (
            *torus, 0, torus->getNumVertices(), [&] (glm::dvec3 p) { return distance (p, s.R, s.t); }, [&] (glm::dvec3 p) { return outward (p, s.R); });
        // The returned number must be positive, or a mesh without triangles would pass unchecked.
        EXPECT_GT (meshcheck::expectTrianglesFaceAlongTheirNormals (*torus), 0);
        // The flat facets lie inside the true torus, so coarse meshes lose far too much volume: a
        // triangle covers about 41% of its circle. With 20 sides the loss is about 1.6%, and 80
        // ring segments add about 0.1%, which fits the 2% allowed.
        if (s.ring == 80)
        {
            const double expected = 2.0 * pi * pi * s.R * s.t * s.t;
            EXPECT_NEAR (meshcheck::enclosedVolume (*torus), expected, 0.02 * expected);
        }
    }
    Held<vimor::TorusGeometry> fine ("TorusGeometry");
    set (*fine, 400, 400, 1.0, 0.3);
    // The error of a central difference shrinks with the square of the step, so 400 segments each
    // way are used to meet 1e-3. With the seam repeated that makes 401 by 401 vertices.
    meshcheck::expectTangentsAreCentralDifferences (*fine, 0, 401, 401, 1e-3);
}

} // namespace torusGeometryTest
