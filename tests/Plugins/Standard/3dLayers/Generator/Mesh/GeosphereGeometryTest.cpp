// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The geosphere: the icosahedron, its subdivisions, poles and seam copies, the cap on
// subdivisions and the triangle slice; independent checks of its surface, normals, facing and
// volume.
#include "MeshCheckSupport.h"

#include "Plugins/Standard/3dLayers/Generator/Mesh/GeosphereGeometry.h"

#include <algorithm>
#include <cmath>

namespace geosphereGeometryTest
{
using layer3dtest::Held;
using meshcheck::indicesOf;
using meshcheck::named;

// Checks a unit sphere built from subdivided triangles, by exact counts and indices at low levels
// and by measured geometry at several levels. A test holds its own geometry, sets the subdivision,
// then reads either the point and triangle lists or, through the meshcheck helpers, the primitives
// and vertex buffers. The buffers share the numbering of the points, so a point's index also finds
// its texture coordinates, while seam copies make the vertex count larger than the point count.
class Geosphere : public _3dLayersTestSupport::PluginSuite
{
};

TEST_F (Geosphere, SubdivisionZeroIsTheIcosahedron)
{
    Held<vimor::GeosphereGeometry> g ("GeosphereGeometry");
    g->subdivision.setValue (0);
    g->ensureGenerated();
    EXPECT_EQ (g->getPoints().size(), 12u);
    EXPECT_EQ (g->getTriangles().size(), 20u);
    EXPECT_EQ (g->getNumTriangles(), 20u);
    EXPECT_GT (g->getNumVertices(), 12u); // only the seam copies
    const auto points = indicesOf (*named (*g, "Points")[0]);
    EXPECT_EQ (points.size(), 12u);
    EXPECT_EQ (named (*g, "geosphere triangle")[0]->getType(), graphics::PrimitiveType::triangles);
}

TEST_F (Geosphere, AtOneSubdivisionThePolesArePointsSixteenAndThirtySix)
{
    Held<vimor::GeosphereGeometry> g ("GeosphereGeometry");
    g->subdivision.setValue (1);
    g->ensureGenerated();
    ASSERT_EQ (g->getPoints().size(), 42u);
    ASSERT_EQ (g->getTriangles().size(), 80u);
    const auto b = meshcheck::buffersOf (*g);
    // The first midpoint is that of the edge (0, 11).
    EXPECT_LT (glm::length (g->getPoints()[12] - glm::normalize (g->getPoints()[0] + g->getPoints()[11])), 1e-6f);
    for (const std::uint32_t pole : { 16u, 36u })
    {
        EXPECT_EQ (g->getPoints()[pole].x, 0.0f);
        EXPECT_EQ (g->getPoints()[pole].z, 0.0f);
        EXPECT_EQ (std::abs (g->getPoints()[pole].y), 0.99999994f);
        EXPECT_EQ (b.texCoords[pole].x, 0.5f);
        // Six triangles meet at a pole because it is an edge midpoint; the twelve original corners
        // keep five. A copied pole would leave some triangles using the copy and lower the count.
        const auto around = std::count_if (g->getTriangles().begin(), g->getTriangles().end(), [pole] (const auto& t) { return std::find (t.begin(), t.end(), pole) != t.end(); });
        EXPECT_EQ (around, 6) << pole;
    }
    EXPECT_GT (g->getPoints()[16].y, 0.0f);
    // The angle from the top, acos(0.99999994), is about 0.000345; divided by pi it gives 0.00011,
    // so v stays just off 0 here and just off 1 at the other pole.
    EXPECT_NEAR (b.texCoords[16].y, 0.00011f, 0.00002f);
    EXPECT_NEAR (b.texCoords[36].y, 0.99989f, 0.00002f);
    // Once the seam is split no triangle's u spans more than half a turn, but for those around a
    // pole, which is never copied.
    for (const auto& t : g->getTriangles())
    {
        if (std::find (t.begin(), t.end(), 16u) != t.end() || std::find (t.begin(), t.end(), 36u) != t.end())
            continue;
        const float u[] = { b.texCoords[t[0]].x, b.texCoords[t[1]].x, b.texCoords[t[2]].x };
        EXPECT_LE (std::max ({ u[0], u[1], u[2] }) - std::min ({ u[0], u[1], u[2] }), 0.5f);
    }
}

TEST_F (Geosphere, SubdivisionsAreCappedAtEight)
{
    Held<vimor::GeosphereGeometry> g ("GeosphereGeometry");
    g->subdivision.setValue (12);
    EXPECT_EQ (g->subdivision.getValue(), 8);
    g->ensureGenerated();
    // A level multiplies the triangles by 4: 20 * 4^8 = 1310720, with 10 * 4^8 + 2 = 655362
    // points.
    EXPECT_EQ (g->getPoints().size(), 655362u);
    EXPECT_EQ (g->getTriangles().size(), 1310720u);
}

TEST_F (Geosphere, TheTriangleSliceKeepsEveryPoint)
{
    Held<vimor::GeosphereGeometry> g ("GeosphereGeometry");
    g->subdivision.setValue (1);
    g->sliceTriangles.setBeginEnd (0.0, 0.5);
    // Half of the 80 triangles is 40, or 120 indices. The slice needs no ensureGenerated call here
    // because named makes it.
    const auto triangles = indicesOf (*named (*g, "geosphere triangle")[0]);
    ASSERT_EQ (triangles.size(), 120u);
    for (std::size_t k = 0; k < 40; ++k)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ (triangles[3 * k + (std::size_t) c], g->getTriangles()[k][(std::size_t) c]);
    const auto wireframe = named (*g, "geosphere wireframe");
    ASSERT_EQ (wireframe.size(), 2u);
    const auto loops = indicesOf (*wireframe[1]);
    EXPECT_EQ (std::count (loops.begin(), loops.end(), vimor::restartIndex), 40); // a closed loop per triangle
    EXPECT_EQ (loops[0], g->getTriangles()[0][0]);
    EXPECT_EQ (loops[3], g->getTriangles()[0][0]);
    EXPECT_EQ (indicesOf (*named (*g, "Points")[0]).size(), 42u);
}

TEST_F (Geosphere, SurfaceNormalsFacingAndVolumeFollowTheUnitSphere)
{
    for (const int level : { 3, 0, 1, 5 })
    {
        SCOPED_TRACE (level);
        Held<vimor::GeosphereGeometry> g ("GeosphereGeometry");
        g->subdivision.setValue (level);
        g->ensureGenerated();
        meshcheck::expectOnTheSurfaceWithOutwardNormals (
            *g, 0, g->getNumVertices(), [] (glm::dvec3 p) { return glm::length (p) - 1.0; }, [] (glm::dvec3 p) { return glm::normalize (p); });
        // 20 << (2 * level) is 20 * 4^level, so 1280 at level 3. The helper leaves degenerate
        // triangles out of its count, so equality also shows that there are none.
        EXPECT_EQ (meshcheck::expectTrianglesFaceAlongTheirNormals (*g), 20 << (2 * level));
        if (level == 3)
        {
            // Flat faces inscribed in the sphere enclose less than its 4.18879; the icosahedron
            // holds about 2.54, far outside the 2 percent band, so a fine level is needed. The sum
            // is signed: inward winding would turn it negative.
            EXPECT_NEAR (meshcheck::enclosedVolume (*g), 4.0 * 3.14159265358979 / 3.0, 0.02 * 4.0 * 3.14159265358979 / 3.0);
        }
    }
}

} // namespace geosphereGeometryTest
