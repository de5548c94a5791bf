// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "GeometryTestSupport.h"

#include "Libraries/VimorSDK/Graphics/Geometry/PlaneGeometry.h"
#include "Libraries/VimorSDK/Graphics/Geometry/SphereGeometry.h"

#include <glm/gtc/epsilon.hpp>

namespace parametricGeometryTest
{
using geometrytest::GeometryTest;
using vimor::GeometryPrimitive;
using vimor::GeometryProperty;

// Index that ends one strip and starts the next within a single primitive; runsOf() splits at it.
constexpr std::uint32_t restart = 0xFFFFFFFFu;

/** A counted parametric geometry of type T. */
template <class T>
struct Shape
{
    Shape() : held (new T()) {}
    T* operator->() const { return held.as<T>(); }
    T& operator*() const { return *held.as<T>(); }
    vimortest::Held held;
};

/** The primitives are built by the first query that needs them. */
juce::StringArray primitiveNames (vimor::ParametricGeometry& geometry)
{
    geometry.ensureGenerated();
    juce::StringArray names;
    for (int i = 0; i < geometry.getPrimitives().size(); ++i)
        names.add (geometry.getPrimitives().get (i)->getName());
    return names;
}

// Name and type must both match, because the name alone is ambiguous: each set of lines is stored
// as two primitives of the same name. The result is null when none matches.
const GeometryPrimitive* findPrimitive (vimor::ParametricGeometry& geometry, const juce::String& name, graphics::PrimitiveType::Value type)
{
    // Generation has to come first, since a geometry that nothing has queried yet may not have
    // built its primitives.
    geometry.ensureGenerated();
    for (int i = 0; i < geometry.getPrimitives().size(); ++i)
        if (auto* p = geometry.getPrimitives().get (i); p->getName() == name && p->getType() == type)
            return p;
    return nullptr;
}

std::vector<std::uint32_t> indicesOf (const GeometryPrimitive* primitive)
{
    // A primitive that was not found reads as an empty list, so the caller's comparison fails
    // instead of a null pointer being read.
    if (primitive == nullptr)
        return {};
    return std::vector<std::uint32_t> (primitive->getIndices(), primitive->getIndices() + primitive->getNumIndices());
}

/** The runs of indices between restarts. */
std::vector<std::vector<std::uint32_t>> runsOf (const GeometryPrimitive* primitive)
{
    // Starting with one empty run gives the first index a place to go. Each restart opens a
    // further run, so { 0, 2, 1, 3, restart } is first split into { 0, 2, 1, 3 } and an empty run.
    std::vector<std::vector<std::uint32_t>> runs (1);
    for (auto index : indicesOf (primitive))
    {
        if (index == restart)
            runs.emplace_back();
        else
            runs.back().push_back (index);
    }
    // Drops the empty run left by a closing restart, and also the initial one when there are no
    // indices at all, so an empty primitive has no runs.
    if (runs.back().empty())
        runs.pop_back();
    return runs;
}

// The tolerance applies to each component separately, not to the distance between the points.
bool near (const glm::vec3& a, const glm::vec3& b, float tolerance)
{
    return glm::all (glm::epsilonEqual (a, b, tolerance));
}

//==============================================================================
using PlaneGeometryBuild = GeometryTest;

TEST_F (PlaneGeometryBuild, TheDefaultPlaneIsAnElevenByElevenGridWithTenStripRows)
{
    Shape<vimor::PlaneGeometry> plane;
    EXPECT_TRUE (plane->isReady (false));
    // The line names appear twice because two primitives share each name, one of them the plain
    // line strip that later checks look up by type.
    EXPECT_EQ (primitiveNames (*plane).joinIntoString ("|"), "Plane|Horizontal Lines|Horizontal Lines|Vertical Lines|Vertical Lines|Points");

    // The 121 grid vertices come first; the line strips' adjacency end points follow them.
    ASSERT_GE (plane->getNumVertices(), 121u);
    const auto* positions = plane->findPositionBuffer()->getElements();
    const auto* texCoords = plane->findTexCoordBuffer()->getElements();
    EXPECT_EQ (positions[0], glm::vec3 (-0.5f, 0.0f, -0.5f));
    // With 11 vertices to a row, vertex 12 is row 1, column 1, one step of 0.1 from the corner
    // along both x and z.
    EXPECT_TRUE (near (positions[12], glm::vec3 (-0.4f, 0.0f, -0.4f), 1e-6f));
    EXPECT_EQ (positions[120], glm::vec3 (0.5f, 0.0f, 0.5f));
    EXPECT_TRUE (near (glm::vec3 (texCoords[12], 0.0f), glm::vec3 (0.1f, 0.1f, 0.0f), 1e-6f));
    EXPECT_EQ (plane->findTangentBuffer()->getElements()[7], glm::vec3 (1, 0, 0));
    EXPECT_EQ (plane->findBitangentBuffer()->getElements()[7], glm::vec3 (0, 0, 1));

    auto strip = indicesOf (findPrimitive (*plane, "Plane", graphics::PrimitiveType::triangleStrip));
    // Each of the 10 rows takes 2 x 11 vertex indices and one restart, 23 in all. The last row has
    // its restart too.
    ASSERT_EQ (strip.size(), 10u * 23u);
    for (std::uint32_t row = 0; row < 10; ++row)
    {
        // Within a row the strip alternates between a vertex of this grid row and the one below
        // it, 11 further on. Row 0 starts 0, 11 and its last vertex, at position 21, is index 21,
        // followed by the restart.
        EXPECT_EQ (strip[row * 23 + 0], row * 11);
        EXPECT_EQ (strip[row * 23 + 1], row * 11 + 11);
        EXPECT_EQ (strip[row * 23 + 21], row * 11 + 21);
        EXPECT_EQ (strip[row * 23 + 22], restart);
    }
    // Ten by ten cells of two triangles each. The triangles that would span two rows do not exist,
    // because the restarts cut them off.
    EXPECT_EQ (plane->getNumTriangles(), 200u);
    EXPECT_EQ (indicesOf (findPrimitive (*plane, "Points", graphics::PrimitiveType::points)).size(), 121u);
    EXPECT_EQ (runsOf (findPrimitive (*plane, "Horizontal Lines", graphics::PrimitiveType::lineStrip)).size(), 11u);
    // Column 1 runs down the grid, so its indices grow by a whole row, 11, at each step.
    EXPECT_EQ (runsOf (findPrimitive (*plane, "Vertical Lines", graphics::PrimitiveType::lineStrip))[1],
               (std::vector<std::uint32_t> { 1, 12, 23, 34, 45, 56, 67, 78, 89, 100, 111 }));
    EXPECT_TRUE (plane->hasProperty (GeometryProperty::texCoords));
    EXPECT_FALSE (plane->hasProperty (GeometryProperty::volume));
}

TEST_F (PlaneGeometryBuild, PropertyChangesRebuildAndClampThePrecision)
{
    Shape<vimor::PlaneGeometry> plane;
    plane->wireframe.setValue (vimor::Wireframe::onlyOnU);
    EXPECT_EQ (primitiveNames (*plane).joinIntoString ("|"), "Plane|Horizontal Lines|Horizontal Lines|Points");

    // Uniform precision is switched off first so that x can change alone; the 20 triangles below
    // show that y keeps its 10 rows.
    plane->precision.uniform.setValue (false, true);
    plane->precision.x.setValue (0, true);
    // Zero columns would leave no cells, so the value is raised to the minimum of 1.
    EXPECT_EQ (plane->precision.x.getValue(), 1);
    EXPECT_EQ (runsOf (findPrimitive (*plane, "Plane", graphics::PrimitiveType::triangleStrip))[0].size(), 4u); // 2 columns
    // One column by 10 rows, with two triangles to each cell.
    EXPECT_EQ (plane->getNumTriangles(), 20u);

    // Columns 5 to 10 of the default grid: trunc (11 x 0.5) = 5.
    Shape<vimor::PlaneGeometry> half;
    half->widthSlice.setBeginEnd (0.5, 1.0);
    auto runs = runsOf (findPrimitive (*half, "Plane", graphics::PrimitiveType::triangleStrip));
    ASSERT_EQ (runs.size(), 10u);
    // Slicing picks indices out of the full grid and does not renumber them: the row still pairs
    // column c with c + 11, here for c from 5 to 10.
    EXPECT_EQ (runs[0], (std::vector<std::uint32_t> { 5, 16, 6, 17, 7, 18, 8, 19, 9, 20, 10, 21 }));
    // Six columns remain in each of the 11 grid rows.
    EXPECT_EQ (indicesOf (findPrimitive (*half, "Points", graphics::PrimitiveType::points)).size(), 66u);
}

TEST_F (PlaneGeometryBuild, TheWireframeOfAQuadRunsAlongItsRowsAndColumns)
{
    Shape<vimor::PlaneGeometry> quad;
    quad->precision.setPrecision (1, 1, true);
    quad->invalidate();
    using Runs = std::vector<std::vector<std::uint32_t>>;
    // A quad has four grid vertices: 0 and 1 in the first row, 2 and 3 in the second.
    EXPECT_EQ (runsOf (findPrimitive (*quad, "Horizontal Lines", graphics::PrimitiveType::lineStrip)), (Runs { { 0, 1 }, { 2, 3 } }));
    EXPECT_EQ (runsOf (findPrimitive (*quad, "Vertical Lines", graphics::PrimitiveType::lineStrip)), (Runs { { 0, 2 }, { 1, 3 } }));
    EXPECT_EQ (runsOf (findPrimitive (*quad, "Plane", graphics::PrimitiveType::triangleStrip)), (Runs { { 0, 2, 1, 3 } }));
    EXPECT_EQ (indicesOf (findPrimitive (*quad, "Points", graphics::PrimitiveType::points)), (std::vector<std::uint32_t> { 0, 1, 2, 3 }));
    // Two rows and two columns of one segment each. The second primitive under each line name does
    // not add to the count.
    EXPECT_EQ (quad->getNumLines(), 4u);
    EXPECT_EQ (quad->getNumTriangles(), 2u);
}

TEST_F (PlaneGeometryBuild, AnEmptySliceStillBuildsEveryPrimitive)
{
    Shape<vimor::PlaneGeometry> plane;
    plane->heightSlice.setBeginEnd (0.0, 0.0);
    // All six primitives exist even with nothing to draw, so a lookup by name and type still finds
    // them, only without indices.
    EXPECT_EQ (primitiveNames (*plane).size(), 6);
    EXPECT_EQ (plane->getNumTriangles(), 0u);
    EXPECT_EQ (plane->getNumLines(), 0u);
    EXPECT_TRUE (indicesOf (findPrimitive (*plane, "Points", graphics::PrimitiveType::points)).empty());
}

TEST_F (PlaneGeometryBuild, ARebuildRewritesThePrimitivesInPlaceUnlessAnotherHolderKeepsOne)
{
    Shape<vimor::PlaneGeometry> plane;
    plane->ensureGenerated();
    // These pointers serve only to compare identities after the rebuild.
    std::vector<const GeometryPrimitive*> before;
    for (int i = 0; i < plane->getPrimitives().size(); ++i)
        before.push_back (plane->getPrimitives().get (i));
    // Index 5 is the points primitive, the last of the six. Its change count is read before the
    // slice changes, to be compared after the rebuild.
    const auto pointsBefore = plane->getPrimitives().get (5)->indexBuffer.getNumChanges();

    // Same names and types: the same objects, their index buffers changed (so drawn anew).
    plane->widthSlice.setBeginEnd (0.5, 1.0);
    plane->ensureGenerated();
    ASSERT_EQ (plane->getPrimitives().size(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ (plane->getPrimitives().get (i), before[(size_t) i]) << i;
    EXPECT_NE (plane->getPrimitives().get (5)->indexBuffer.getNumChanges(), pointsBefore);
    EXPECT_EQ (indicesOf (findPrimitive (*plane, "Points", graphics::PrimitiveType::points)).size(), 66u);

    // A primitive someone else holds keeps what it held; the geometry makes a new one.
    vimortest::Held held (plane->getPrimitives().get (0));
    // A copy of the indices made before the rebuild, since the comparison needs the contents as
    // they were while the slice was still half.
    const auto heldIndices = indicesOf (plane->getPrimitives().get (0));
    plane->widthSlice.setBeginEnd (0.0, 1.0);
    plane->ensureGenerated();
    EXPECT_NE (plane->getPrimitives().get (0), held.object);
    // The held primitive still describes the half plane although the geometry has gone back to the
    // full one.
    EXPECT_EQ (indicesOf (held.as<GeometryPrimitive>()), heldIndices);
    // A full row again: 11 columns with two indices each.
    EXPECT_EQ (runsOf (findPrimitive (*plane, "Plane", graphics::PrimitiveType::triangleStrip))[0].size(), 22u);

    // Fewer primitives: those left over go.
    plane->wireframe.setValue (vimor::Wireframe::onlyOnU);
    EXPECT_EQ (primitiveNames (*plane).joinIntoString ("|"), "Plane|Horizontal Lines|Horizontal Lines|Points");
    EXPECT_EQ (indicesOf (findPrimitive (*plane, "Points", graphics::PrimitiveType::points)).size(), 121u);
}

TEST_F (PlaneGeometryBuild, GridVerticesSpanTheirAxesRowByRow)
{
    Shape<vimor::PlaneGeometry> box;
    box->ensureGenerated();
    // New vertices are appended after those the plane already has, so all the checks below count
    // from this base.
    const auto before = box->getNumVertices();
    // A face of a box: +x facing, flipped.
    const auto first = box->addGridVertices ({ 0, 0, 2 }, { 0, 2, 0 }, { 0, 0 }, { 0.5f, 1 }, 3, 2, { 1, 0, 0 }, false);
    EXPECT_EQ (first, before);
    // Three columns by two rows.
    EXPECT_EQ (box->getNumVertices(), before + 6);
    const auto* positions = box->findPositionBuffer()->getElements();
    // The two axes are full extents centred on the origin, and the offset (1, 0, 0) moves the face
    // to x = 1. The first axis varies fastest: first + 0 to first + 2 run along z from -1 to 1,
    // and first + 3 starts the next row at y = 1.
    EXPECT_EQ (positions[first + 0], glm::vec3 (1, -1, -1));
    EXPECT_EQ (positions[first + 2], glm::vec3 (1, -1, 1));
    EXPECT_EQ (positions[first + 3], glm::vec3 (1, 1, -1));
    const auto* normals = box->getNormalBuffer().getElements();
    // B x T = (0, 2, 0) x (0, 0, 1) points along +x.
    EXPECT_TRUE (near (normals[first], glm::vec3 (1, 0, 0), 1e-6f));
    const auto* texCoords = box->findTexCoordBuffer()->getElements();
    // Vertex 4 is row 1, column 1: u is halfway from 0 to 0.5 and v has reached the end of its
    // range, 1.
    EXPECT_EQ (texCoords[first + 4], glm::vec2 (0.25f, 1.0f));
}

//==============================================================================
using SphereGeometryBuild = GeometryTest;

TEST_F (SphereGeometryBuild, TheDefaultSphereHasFiftyRowsOfEightyOneVertices)
{
    Shape<vimor::SphereGeometry> sphere;
    EXPECT_EQ (primitiveNames (*sphere).joinIntoString ("|"),
               "Sphere surface|Sphere vertical lines|Sphere vertical lines|Sphere horizontal lines|Sphere horizontal lines|Sphere points");
    EXPECT_TRUE (sphere->isReady (false));
    // 50 rows of 81 vertices. A row has one vertex more than its 80 segments because the seam is
    // stored twice.
    EXPECT_EQ (sphere->getNumVertices(), 4050u);
    const auto* positions = sphere->findPositionBuffer()->getElements();
    EXPECT_TRUE (near (positions[0], glm::vec3 (0, 1, 0), 1e-6f));
    EXPECT_TRUE (near (positions[4049], glm::vec3 (0, -1, 0), 1e-6f));
    // Row 1, column 0 lies at phi = pi: -z.
    EXPECT_LT (positions[81].z, 0.0f);
    EXPECT_TRUE (near (positions[81 + 80], positions[81], 1e-5f)); // the seam repeats column 0

    // 49 bands lie between the 50 rows, each with 80 cells of two triangles. The count includes
    // the triangles at the poles that have no area.
    EXPECT_EQ (sphere->getNumTriangles(), 49u * 160u);
    // Points: each pole once, N points per other row.
    auto points = indicesOf (findPrimitive (*sphere, "Sphere points", graphics::PrimitiveType::points));
    // The 48 rows between the poles give 80 points each, leaving out the repeated seam vertex, and
    // the poles add one each: 3842.
    ASSERT_EQ (points.size(), 48u * 80u + 2u);
    EXPECT_EQ (points.front(), 0u);
    // The pole row contributes only vertex 0, so the second point is already the first vertex of
    // row 1.
    EXPECT_EQ (points[1], 81u);
    EXPECT_EQ (points.back(), 49u * 81u);
    EXPECT_TRUE (sphere->hasProperty (GeometryProperty::volume));
    EXPECT_TRUE (sphere->hasProperty (GeometryProperty::triangles));

    // Triangles wind counter-clockwise seen from outside.
    auto strip = indicesOf (findPrimitive (*sphere, "Sphere surface", graphics::PrimitiveType::triangleStrip));
    // The first band alone uses 2 x 81 = 162 vertex indices, so position 173 lies beyond it and
    // beyond the triangles that collapse at the pole.
    const auto a = positions[strip[173]], b = positions[strip[174]], c = positions[strip[175]]; // row 1, past the pole row
    // The sphere is centred on the origin, so the position a also points outwards, and a normal
    // with a positive dot product faces the same way.
    EXPECT_GT (glm::dot (glm::cross (b - a, c - a), a), 0.0f);
}

TEST_F (SphereGeometryBuild, SlicesAndWireframeChooseThePrimitives)
{
    Shape<vimor::SphereGeometry> sphere;
    sphere->precision.x.setValue (2, true);
    // A ring needs at least three segments to enclose anything, so the minimum here is 3, where
    // the plane allows 1.
    EXPECT_EQ (sphere->precision.x.getValue(), 3);

    Shape<vimor::SphereGeometry> lines;
    lines->wireframe.setValue (vimor::Wireframe::onlyOnU);
    EXPECT_EQ (primitiveNames (*lines).joinIntoString ("|"), "Sphere surface|Sphere horizontal lines|Sphere horizontal lines|Sphere points");

    // Half the longitudes: every non-pole row runs from column 0 to 40 inclusive.
    Shape<vimor::SphereGeometry> half;
    half->longitudeSlice.setBeginEnd (0.0, 0.5);
    auto points = indicesOf (findPrimitive (*half, "Sphere points", graphics::PrimitiveType::points));
    ASSERT_EQ (points.size(), 48u * 41u + 2u);
    // Point 0 is the pole and points 1 to 41 are row 1, so point 41 is that row's column 40.
    // Unlike on the full sphere, the last column is kept, as it does not repeat the first.
    EXPECT_EQ (points[41], 81u + 40u);

    // No rows: no triangles, no segments, only the north pole.
    Shape<vimor::SphereGeometry> none;
    none->latitudeSlice.setBeginEnd (0.0, 0.0);
    EXPECT_EQ (none->getNumTriangles(), 0u);
    EXPECT_EQ (none->getNumLines(), 0u);
    EXPECT_EQ (indicesOf (findPrimitive (*none, "Sphere points", graphics::PrimitiveType::points)), (std::vector<std::uint32_t> { 0 }));
}

//==============================================================================
using ParametricRays = GeometryTest;

TEST_F (ParametricRays, ThePlaneIsHitAlongTheWholeLineButOnlyOnTheSquare)
{
    Shape<vimor::PlaneGeometry> plane;
    struct Case
    {
        glm::vec3 target;
        bool hits;
        glm::vec3 hit;
    };
    // The target is a second point on a line from (0, 1, 0). The first line goes down and meets y
    // = 0 at twice its length, (0.4, 0, 0.2). The second goes up and meets it behind the origin,
    // at -1 times its direction. The third meets the plane at x = -1, outside the half width of
    // 0.5. The fourth is parallel to the plane, and the fifth has no direction because target and
    // origin coincide.
    for (const auto& c : { Case { { 0.2f, 0.5f, 0.1f }, true, { 0.4f, 0.0f, 0.2f } }, Case { { 0.1f, 2.0f, 0.1f }, true, { -0.1f, 0.0f, -0.1f } },
                           Case { { 1.0f, 2.0f, 0.0f }, false, {} }, Case { { 1.0f, 1.0f, 0.0f }, false, {} }, Case { { 0.0f, 1.0f, 0.0f }, false, {} } })
    {
        // Starts at a point off the plane, so a hit reported without writing the position would
        // fail the comparison.
        glm::vec3 hit (7.0f);
        EXPECT_EQ (plane->intersectRay ({ glm::vec3 (0, 1, 0), c.target }, hit), c.hits) << c.target.x << " " << c.target.y;
        if (c.hits)
        {
            EXPECT_TRUE (near (hit, c.hit, 1e-5f)) << hit.x << " " << hit.z;
        }
    }
    EXPECT_EQ (plane->getBoundingBox(), vimor::BoundingBox3d (glm::vec3 (-0.5f, 0.0f, -0.5f), glm::vec3 (0.5f, 0.0f, 0.5f)));
    // Half the diagonal of the unit square, about 0.707.
    EXPECT_FLOAT_EQ (plane->getBoundingSphere().radius, std::sqrt (0.5f));
}

TEST_F (ParametricRays, TheSphereIsHitWhenTheLinePassesWithinItsRadiusAtTheNearerPoint)
{
    Shape<vimor::SphereGeometry> sphere;
    glm::vec3 hit;
    EXPECT_TRUE (sphere->intersectRay ({ glm::vec3 (0.99f, 0, 5), glm::vec3 (0.99f, 0, 4) }, hit));
    EXPECT_FALSE (sphere->intersectRay ({ glm::vec3 (1.01f, 0, 5), glm::vec3 (1.01f, 0, 4) }, hit));
    // Both points are the same, so there is no direction and no hit, although the origin lies in
    // line with the sphere.
    EXPECT_FALSE (sphere->intersectRay ({ glm::vec3 (0, 0, 5), glm::vec3 (0, 0, 5) }, hit));

    // Nearer to the origin, in front of it or behind it.
    ASSERT_TRUE (sphere->intersectRay ({ glm::vec3 (0, 0, 5), glm::vec3 (0, 0, 4) }, hit));
    EXPECT_TRUE (near (hit, glm::vec3 (0, 0, 1), 1e-6f));
    // This ray points away from the sphere. The whole line counts, so it still hits, at the same
    // point as the ray pointing towards it.
    ASSERT_TRUE (sphere->intersectRay ({ glm::vec3 (0, 0, 5), glm::vec3 (0, 0, 6) }, hit));
    EXPECT_TRUE (near (hit, glm::vec3 (0, 0, 1), 1e-6f));
    // From inside, at z = -0.5, the surface is 0.5 away behind and 1.5 away ahead. The nearer
    // point is taken even though it lies behind.
    ASSERT_TRUE (sphere->intersectRay ({ glm::vec3 (0, 0, -0.5f), glm::vec3 (0, 0, 1) }, hit));
    EXPECT_TRUE (near (hit, glm::vec3 (0, 0, -1), 1e-6f));
    EXPECT_EQ (sphere->getBoundingSphere().radius, 1.0f);
}

TEST_F (ParametricRays, AnalyticHitsAgreeWithRayCastsOnTheTessellatedMesh)
{
    Shape<vimor::PlaneGeometry> plane;
    Shape<vimor::SphereGeometry> sphere;
    // The ray casts below read the generated buffers, so both meshes are built before the loop.
    plane->ensureGenerated();
    sphere->ensureGenerated();
    // The longest chord of an 80 by 50 tessellation strays less than 2e-3 from the unit sphere.
    const float sphereTolerance = 2e-3f;
    int hits = 0;
    for (int k = 0; k < 40; ++k)
    {
        const float a = 0.37f * (float) k, b = 0.11f * (float) k - 2.0f;
        // The origins circle at radius 3 and at heights between 1 and 2, which keeps them outside
        // both shapes.
        const glm::vec3 origin (3.0f * std::cos (a), 1.5f + 0.5f * std::sin (b), 3.0f * std::sin (a));
        // Each aim point stays within 0.45 of the axis in x and z and within 0.2 in y, less than
        // 0.67 from the centre. Every line therefore passes through the sphere.
        const glm::vec3 aim (0.45f * std::sin (1.3f * (float) k), -0.2f + 0.05f * (float) (k % 9), 0.45f * std::cos (0.7f * (float) k));
        for (auto* shape : { (vimor::BufferArrayGeometry*) plane.held.as<vimor::PlaneGeometry>(), (vimor::BufferArrayGeometry*) sphere.held.as<vimor::SphereGeometry>() })
        {
            const vimor::Ray3d ray { origin, aim };
            glm::vec3 analytic, cast;
            const bool analyticHit = shape->intersectRay (ray, analytic);
            // The qualified name bypasses the override, so this call tests the triangles while the
            // one above uses the shape's own formula.
            const bool castHit = shape->BufferArrayGeometry::intersectRay (ray, cast);
            ASSERT_EQ (analyticHit, castHit) << k;
            if (analyticHit)
            {
                ++hits;
                // The plane's triangles lie exactly in the plane, so only rounding separates the
                // two answers. The sphere's flat facets lie inside the true surface and need the
                // wider tolerance.
                EXPECT_TRUE (near (analytic, cast, shape == (vimor::BufferArrayGeometry*) plane.held.as<vimor::PlaneGeometry>() ? 1e-4f : sphereTolerance))
                    << k << ": " << analytic.x << " " << analytic.y << " " << analytic.z << " / " << cast.x << " " << cast.y << " " << cast.z;
            }
        }
    }
    // The sphere alone accounts for 40 hits, one for each ray, so a larger count proves that the
    // plane was hit as well.
    EXPECT_GT (hits, 40);
}

} // namespace parametricGeometryTest
