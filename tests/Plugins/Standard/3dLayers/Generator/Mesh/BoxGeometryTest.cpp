// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The box: its vertices and strips per face, the face switches, slices and texture layouts, its
// corrections and legacy names, independent checks of its surface, the vertex bound, and the
// box generator's variables.
#include "../../_3dLayersTestSupport.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/VimorSDK/Graphics/Geometry/GeometryPrimitive.h"
#include "Libraries/VimorSDK/Graphics/Geometry/Wireframe.h"
#include "Libraries/VimorSDK/Type/Precision.h"
#include "Plugins/Standard/3dLayers/Generator/Mesh/BoxGeometry.h"
#include "Plugins/Standard/3dLayers/Generator/Mesh/BoxNodeGenerator.h"

#include <glm/geometric.hpp>

#include <set>

namespace boxGeometryTest
{
using layer3dtest::Held;

// Builds boxes with different settings and compares their vertex buffers, index strips and loaded
// properties with numbers worked out by hand or with a second box. The fixture's helpers set the
// segment counts, pick primitives by name, find where the face grids end and load property text.
// Setting a property does not produce geometry by itself: ensureGenerated must run before buffers
// or face offsets are read, and named and gridVertices call it themselves. The last tests rebuild
// one box repeatedly and compare its full text dump with that of a freshly made one.
class Box : public _3dLayersTestSupport::PluginSuite
{
protected:
    // Uniform is switched off before the axes are written, so that x, y and z are set as three
    // separate counts. The stored values can differ from the arguments: 0, 0, 0 reads back as 1,
    // 2, 1.
    static void setPrecision (vimor::BoxGeometry& box, int x, int y, int z)
    {
        box.precision.uniform.setValue (false, true);
        box.precision.x.setValue (x, true);
        box.precision.y.setValue (y, true);
        box.precision.z.setValue (z, true);
    }

    /** The primitives named name, in order. */
    static std::vector<const vimor::GeometryPrimitive*> named (vimor::BoxGeometry& box, const juce::String& name)
    {
        // The list belongs to the latest build, so pending changes must be generated before it is
        // searched. The returned pointers are the box's own primitives, not copies.
        box.ensureGenerated();
        std::vector<const vimor::GeometryPrimitive*> found;
        for (int i = 0; i < box.getPrimitives().size(); ++i)
            if (auto* p = box.getPrimitives().get (i); p->getName() == name)
                found.push_back (p);
        return found;
    }

    /** The vertices of the face grids: those after them are the end points the line strips'
        adjacency adds. */
    static std::uint32_t gridVertices (vimor::BoxGeometry& box)
    {
        box.ensureGenerated();
        std::int64_t end = 0;
        // Gives the grid points along an axis, one more than its segments: 10 segments make 11
        // points. The 64-bit type keeps the products below from overflowing for large counts.
        const auto n = [&] (int axis) { return (std::int64_t) (axis == 0 ? box.precision.x : axis == 1 ? box.precision.y
                                                                                                       : box.precision.z)
                                                   .getValue() +
                                               1; };
        // The axes that a face's columns and rows run along, by face index: 0 and 1 use z and y, 2
        // and 3 use x and z, 4 and 5 use x and y.
        const int uAxis[] = { 2, 2, 0, 0, 0, 0 }, vAxis[] = { 1, 1, 2, 2, 1, 1 };
        // A face that is left out reports -1 and is skipped. The maximum is needed because face
        // index and grid order differ: in the default box, face 5 starts at vertex 363 although
        // the grids end at 726.
        for (int face = 0; face < 6; ++face)
            if (box.getFaceFirstVertex (face) >= 0)
                end = std::max (end, box.getFaceFirstVertex (face) + n (uAxis[face]) * n (vAxis[face]));
        EXPECT_GE ((std::int64_t) box.getNumVertices(), end);
        return (std::uint32_t) end;
    }

    static glm::vec3 position (const vimor::BoxGeometry& box, std::uint32_t i) { return box.findPositionBuffer()->getElements()[i]; }

    /** Loads text into object; the reports. */
    static juce::String load (qel::Object& object, const juce::String& text)
    {
        // The context writes into this string while the text is parsed and imported, so one result
        // carries the reports of both steps. The object itself is changed in place.
        juce::String reports;
        qel::ToStringExecutionContext context (&reports);
        auto state = qel::State::parse (context, text, "test");
        qel::ObjectImporter importer (context, state);
        importer.importObject (object);
        return reports;
    }
};

TEST_F (Box, TheDefaultBoxHasSixElevenByElevenGridsWithTenRowPairsEach)
{
    Held<vimor::BoxGeometry> box ("BoxGeometry");
    box->ensureGenerated();
    // Six faces of 11 by 11 points give 6 * 121 = 726. Edges are not shared between faces, because
    // each face has its own grid.
    EXPECT_EQ (gridVertices (*box), 726u);
    const auto planes = named (*box, "Plane");
    ASSERT_EQ (planes.size(), 6u);
    for (auto* plane : planes)
    {
        EXPECT_EQ (plane->getType(), graphics::PrimitiveType::triangleStrip);
        ASSERT_EQ (plane->getNumIndices(), 10u * 23u); // 22 indices and a restart per row pair
        // Each row pair takes 23 places, so its restart sits at offset 22: the first at index 22,
        // the second at 45, the last at 229.
        for (int pair = 0; pair < 10; ++pair)
            EXPECT_EQ (plane->getIndices()[pair * 23 + 22], vimor::restartIndex);
    }
    EXPECT_EQ (named (*box, "Horizontal Lines").size(), 12u); // an adjacency strip and a strip per face
    EXPECT_EQ (named (*box, "Vertical Lines").size(), 12u);
    EXPECT_EQ (named (*box, "Points").size(), 6u);
    // The -Z face comes first among the primitives; its grid is the fourth generated.
    EXPECT_EQ (planes[0]->getIndices()[0], 363u);

    // With one segment per axis a face has 2 by 2 points, which makes 24 vertices in all. Its only
    // row pair needs four indices and a restart, hence five.
    setPrecision (*box, 1, 1, 1);
    box->ensureGenerated();
    EXPECT_EQ (gridVertices (*box), 24u);
    for (auto* plane : named (*box, "Plane"))
        EXPECT_EQ (plane->getNumIndices(), 5u);
}

TEST_F (Box, AxisWireframesAndFaceSwitchesLeaveFacesOut)
{
    Held<vimor::BoxGeometry> box ("BoxGeometry");
    box->axisWireframe.setValue (vimor::AxisWireframe::yZAxisWireframe);
    box->ensureGenerated();
    // The two X faces are gone, vertices included: 4 * 121 = 484. Their offsets read -1, which is
    // why offsets are signed and the index below is cast before the comparison.
    EXPECT_EQ (gridVertices (*box), 484u);
    EXPECT_EQ (box->getFaceFirstVertex (0), -1);
    EXPECT_EQ (box->getFaceFirstVertex (1), -1);
    const auto planes = named (*box, "Plane");
    ASSERT_EQ (planes.size(), 4u);
    EXPECT_EQ ((std::int64_t) planes[0]->getIndices()[0], box->getFaceFirstVertex (5)); // -Z first

    // The axis setting goes back to all faces first, so that the switch for -Z is the only thing
    // missing a face: 5 * 121 = 605.
    box->axisWireframe.setValue (vimor::AxisWireframe::completeAxis);
    box->faces.negativeZ.setValue (false, true);
    box->ensureGenerated();
    EXPECT_EQ (gridVertices (*box), 605u);
    EXPECT_EQ (box->getFaceFirstVertex (5), -1);
}

TEST_F (Box, SlicesCutEveryFace)
{
    Held<vimor::BoxGeometry> box ("BoxGeometry");
    box->widthSlice.setBeginEnd (0.0, 0.5);
    const auto planes = named (*box, "Plane");
    ASSERT_EQ (planes.size(), 6u); // -Z, +Z, -X, +X, +Y, -Y
    // A slice shortens the index lists and leaves the vertices alone, so the count is still that
    // of the whole box.
    EXPECT_EQ (gridVertices (*box), 726u);
    // Collects the grid columns a primitive still uses. Taking off the face's first vertex and
    // reducing by the row length of 11 leaves the column: index 378 on a face starting at 363 is
    // 15, which is column 4.
    auto columns = [&] (const vimor::GeometryPrimitive* p, std::int64_t first) {
        std::set<std::int64_t> seen;
        for (std::uint64_t i = 0; i < p->getNumIndices(); ++i)
            if (p->getIndices()[i] != vimor::restartIndex)
                seen.insert (((std::int64_t) p->getIndices()[i] - first) % 11);
        return seen;
    };
    // The two Z faces keep opposite ends of their columns. The middle column 5 stays on +Z alone,
    // so one face has five columns left and the other six.
    EXPECT_EQ (columns (planes[0], box->getFaceFirstVertex (5)), (std::set<std::int64_t> { 0, 1, 2, 3, 4 }));
    EXPECT_EQ (columns (planes[1], box->getFaceFirstVertex (4)), (std::set<std::int64_t> { 5, 6, 7, 8, 9, 10 }));
    // A face that is sliced away entirely keeps its place in the list with no indices, so the
    // order and the count of six hold.
    EXPECT_EQ (planes[2]->getNumIndices(), 0u); // -X loses everything

    // A second box is used so that the width slice set above does not combine with the height
    // slice. Here all six faces lose the same rows.
    Held<vimor::BoxGeometry> half ("BoxGeometry");
    half->heightSlice.setBeginEnd (0.0, 0.5);
    for (auto* plane : named (*half, "Plane"))
        EXPECT_EQ (plane->getNumIndices(), 4u * 23u); // rows 0 to 4: four row pairs
}

TEST_F (Box, TextureLayouts)
{
    Held<vimor::BoxGeometry> box ("BoxGeometry");
    box->uvMode.setValue (vimor::BoxUVMode::horizontalSplit);
    box->ensureGenerated();
    auto* uv = box->findTexCoordBuffer();
    ASSERT_NE (uv, nullptr);
    // The +X grid starts at vertex 0 and has 11 * 11 = 121 vertices. In this layout it must stay
    // within the first sixth of u; v is not checked.
    for (std::uint32_t i = 0; i < 121; ++i) // the +X grid
    {
        EXPECT_GE (uv->getElements()[i].x, 0.0f);
        EXPECT_LE (uv->getElements()[i].x, 1.0f / 6.0f + 1e-6f);
    }
    box->uvMode.setValue (vimor::BoxUVMode::crossHorizontal);
    box->ensureGenerated();
    // The buffer is fetched again after the rebuild instead of relying on the earlier pointer.
    uv = box->findTexCoordBuffer();
    const auto first = (std::uint32_t) box->getFaceFirstVertex (2);
    // The bounds start inverted, so the first vertex replaces both and the result is the exact
    // rectangle the face covers.
    glm::vec2 lo (1e9f), hi (-1e9f);
    for (std::uint32_t i = first; i < first + 121; ++i)
    {
        lo = glm::min (lo, uv->getElements()[i]);
        hi = glm::max (hi, uv->getElements()[i]);
    }
    // Face 2 must fill one cell of a layout four cells wide and three high: the second in u, from
    // 1/4 to 2/4, and the first in v, from 0 to 1/3.
    EXPECT_NEAR (lo.x, 0.25f, 1e-6f);
    EXPECT_NEAR (lo.y, 0.0f, 1e-6f);
    EXPECT_NEAR (hi.x, 0.5f, 1e-6f);
    EXPECT_NEAR (hi.y, 1.0f / 3.0f, 1e-6f);
}

TEST_F (Box, PrecisionCorrectionsLegacyNamesAndTheRay)
{
    Held<vimor::BoxGeometry> box ("BoxGeometry");
    setPrecision (*box, 0, 0, 0);
    // Zero is raised to the smallest count allowed, which is 1 for x and z but 2 for y.
    EXPECT_EQ (box->precision.x.getValue(), 1);
    EXPECT_EQ (box->precision.y.getValue(), 2);
    EXPECT_EQ (box->precision.z.getValue(), 1);

    const auto reports = load (*box, "{top = False, front = False}");
    // Leaving out the first letter matches both "Error" and "error" in the reports.
    EXPECT_FALSE (reports.contains ("rror")) << reports;
    EXPECT_FALSE (box->faces.positiveY.getValue());
    EXPECT_FALSE (box->faces.positiveZ.getValue());
    // A face that the loaded text does not mention keeps its value.
    EXPECT_TRUE (box->faces.negativeY.getValue());

    glm::vec3 hit;
    // The ray is given by two points, from z = -2 to z = 2. It passes through the box, and the
    // nearer crossing at z = -0.5 must be returned, not the one at 0.5.
    ASSERT_TRUE (box->intersectRay ({ { 0.0f, 0.0f, -2.0f }, { 0.0f, 0.0f, 2.0f } }, hit));
    EXPECT_EQ (hit, glm::vec3 (0.0f, 0.0f, -0.5f));
}

TEST_F (Box, TheSurfaceFacesOutwardsHasConsistentTangentsAndEnclosesAUnitVolume)
{
    Held<vimor::BoxGeometry> box ("BoxGeometry");
    box->ensureGenerated();
    // These pointers are taken once and used throughout. The later call of named asks for
    // generation again, but no setting has changed in between.
    const auto* positions = box->findPositionBuffer()->getElements();
    const auto* tangents = box->findTangentBuffer()->getElements();
    const auto* bitangents = box->findBitangentBuffer()->getElements();
    double volume = 0.0;
    int triangles = 0;
    for (auto* plane : named (*box, "Plane"))
    {
        // The strip's triangles by GL's rule: every second one of a sub-strip is taken as
        // (i + 1, i, i + 2) so that all keep the strip's winding.
        std::vector<std::uint32_t> plain;
        const auto* indices = plane->getIndices();
        std::uint64_t start = 0;
        for (std::uint64_t i = 0; i < plane->getNumIndices(); ++i)
        {
            if (indices[i] == vimor::restartIndex)
            {
                // The next sub-strip begins after the restart. The odd and even count runs from
                // there, so a wrong start would flip the winding of a whole row pair.
                start = i + 1;
                continue;
            }
            // The first two indices of a sub-strip do not complete a triangle yet.
            if (i < start + 2)
                continue;
            // Here i is the triangle's last index, while the rule above counts from its first. The
            // two are 2 apart, so the parity is the same: at i - start = 3 the corners are taken
            // as i - 1, i - 2, i.
            const bool odd = ((i - start) % 2) == 1;
            plain.insert (plain.end(), { odd ? indices[i - 1] : indices[i - 2], odd ? indices[i - 2] : indices[i - 1], indices[i] });
        }
        for (size_t t = 0; t + 2 < plain.size(); t += 3)
        {
            const auto a = positions[plain[t]], b = positions[plain[t + 1]], c = positions[plain[t + 2]];
            const auto n = glm::cross (b - a, c - a);
            // The box is centred on the origin, so the vector to a triangle's centre points out of
            // the box. A positive product with the triangle's normal therefore means that it faces
            // outwards.
            EXPECT_GT (glm::dot (n, (a + b + c) / 3.0f), 0.0f) << "triangle " << t / 3;
            // Adds the signed volume of the tetrahedron between the origin and the triangle. Over
            // a closed surface with one winding these add up to the enclosed volume; a missing or
            // flipped triangle would change the sum. Doubles keep the rounding of 1200 terms
            // small.
            volume += glm::dot (glm::dvec3 (a), glm::cross (glm::dvec3 (b), glm::dvec3 (c))) / 6.0;
            ++triangles;
        }
    }
    // Each face has 10 * 10 cells of two triangles.
    EXPECT_EQ (triangles, 6 * 200);
    EXPECT_NEAR (volume, 1.0, 1e-5);

    // Neighbouring grid samples differ by the tangent per unit of u (1/10 of it per column) and
    // by the bitangent per unit of v.
    for (int face = 0; face < 6; ++face)
    {
        const auto first = (std::uint32_t) box->getFaceFirstVertex (face);
        for (std::uint32_t r = 0; r < 10; ++r)
            for (std::uint32_t c = 0; c < 10; ++c)
            {
                // Rows are 11 vertices long, so i + 1 is the next column and i + 11 the next row.
                // Both loops stop at 10 to keep these neighbours inside the face's grid.
                const auto i = first + r * 11 + c;
                EXPECT_LT (glm::length ((positions[i + 1] - positions[i]) * 10.0f - tangents[i]), 1e-5f) << face;
                EXPECT_LT (glm::length ((positions[i + 11] - positions[i]) * 10.0f - bitangents[i]), 1e-5f) << face;
            }
    }
}

TEST_F (Box, EveryVertexCarriesANormalAndAFrameInEveryLayoutAndPrecision)
{
    // The box's vertex stage is written without the fallbacks for a missing normal or frame, so
    // every vertex must carry a normal and a tangent apart from its bitangent.
    Held<vimor::BoxGeometry> box ("BoxGeometry");
    // One box goes through all twelve combinations, so every pass after the first is also a
    // rebuild.
    for (const auto mode : { vimor::BoxUVMode::repeatOnEachFace, vimor::BoxUVMode::horizontalSplit, vimor::BoxUVMode::verticalSplit, vimor::BoxUVMode::crossHorizontal })
        for (const int precision : { 1, 3, 10 })
        {
            SCOPED_TRACE (testing::Message() << "uv mode " << (int) mode << ", precision " << precision);
            box->uvMode.setValue (mode);
            box->precision.x.setValue (precision, true);
            box->ensureGenerated();
            // This count covers the whole buffer, including the end points added for the line
            // strips, and not just the face grids.
            const auto n = box->getNumVertices();
            ASSERT_GT (n, 0u);
            const auto* normals = box->getNormalBuffer().getElements();
            const auto* tangents = box->findTangentBuffer()->getElements();
            const auto* bitangents = box->findBitangentBuffer()->getElements();
            for (std::uint32_t i = 0; i < n; ++i)
            {
                // The length is only compared with 0.5: that catches a missing, zero normal
                // without asking for exact unit length.
                EXPECT_GT (glm::length (normals[i]), 0.5f) << "vertex " << i;
                // Comparing the two for inequality also catches a vertex where both were left at
                // zero.
                EXPECT_NE (tangents[i], bitangents[i]) << "vertex " << i;
            }
        }
}

TEST_F (Box, AStoredHugePrecisionLoadsButGeneratesNothingAndSaysSo)
{
    // Collects error messages in a list that belongs to the test. The view is taken off the
    // context again before that list goes out of scope.
    struct Recorder : qel::ExecutionContextView
    {
        juce::StringArray* errors;
        explicit Recorder (juce::StringArray& e) : errors (&e) {}
        void error (const juce::String& text) override { errors->add (text); }
    };
    juce::StringArray errors;
    auto* recorder = new Recorder (errors);
    qel::getExecutionContext()->addView (recorder);

    Held<vimor::BoxGeometry> box ("BoxGeometry");
    const auto reports = load (*box, "{precision = {x=100000, y=100000, z=100000, uniform=True}}");
    EXPECT_FALSE (reports.contains ("rror")) << reports;
    // The property keeps the loaded number unchanged; the limit on vertices takes effect at
    // generation.
    EXPECT_EQ (box->precision.x.getValue(), 100000);
    box->ensureGenerated();
    // The second call is deliberate: with nothing changed in between, it must not report the error
    // again.
    box->ensureGenerated();
    EXPECT_EQ (box->getNumVertices(), 0u);
    EXPECT_EQ (named (*box, "Plane").size(), 0u);
    qel::getExecutionContext()->removeView (recorder);
    // The number is 6 * 100001 * 100001, which does not fit in 32 bits, so the count has to be
    // made in a wider type before it is compared with the limit.
    EXPECT_EQ (errors, juce::StringArray ({ "Too many vertices: 60001200006" })); // once per change
}

TEST_F (Box, TheGeneratorListsSizeThenTheGeometrysVariables)
{
    auto* cls = qel::findClassByName ("BoxNodeGenerator");
    ASSERT_NE (cls, nullptr);
    EXPECT_EQ (cls->getDescription(), "Generates a box mesh.");
    EXPECT_EQ (qel::findClassByName ("BoxGeometry")->getDescription(), "");
    juce::StringArray names;
    // Starting at the first own variable leaves the inherited ones out of the comparison.
    for (int i = cls->getFirstOwnVariable(); i < cls->getNumVariableSignatures(); ++i)
        names.add (cls->getVariableSignature (i)->getName());
    EXPECT_EQ (names, juce::StringArray ({ "size", "precision", "uvMode", "faces", "widthSlice", "heightSlice", "wireframe", "axisWireframe" }));

    Held<vimor::BoxNodeGenerator> generator ("BoxNodeGenerator");
    auto* precision = dynamic_cast<vimor::Precision3d*> (generator->getVariable (cls->findVariableIndex ("precision")));
    ASSERT_NE (precision, nullptr);
    // The value is written through the generator's variable and read back from its geometry, which
    // shows that the listed variable reaches the geometry's own precision.
    precision->x.setValue (3, true);
    EXPECT_EQ (generator->getBoxGeometry()->precision.x.getValue(), 3);

    generator->size.setSize (2.0, 3.0, 4.0);
    // The size shows up as a plain scale in the local matrix.
    EXPECT_EQ (generator->getLocalMatrix(), glm::scale (glm::mat4 (1.0f), glm::vec3 (2.0f, 3.0f, 4.0f)));
    // One text sets both parts: width goes to the x size, which was 2 before, and top reaches the
    // face switch of the geometry.
    const auto reports = load (*generator, "{width = 5.0, top = False}");
    EXPECT_FALSE (reports.contains ("rror")) << reports;
    EXPECT_DOUBLE_EQ (generator->size.getX(), 5.0);
    EXPECT_FALSE (generator->getBoxGeometry()->faces.positiveY.getValue());
}

TEST_F (Box, SubdivisionNamesTheLatticePoints)
{
    Held<vimor::BoxNodeGenerator> generator ("BoxNodeGenerator");
    generator->size.setSize (2.0, 2.0, 2.0);
    EXPECT_TRUE (generator->supportsSubdivision());
    // The caller owns the returned object, so it is held in a unique pointer.
    std::unique_ptr<vimor::Precision3d> subdivision (generator->createBoxSubdivision());
    EXPECT_EQ (glm::ivec3 (subdivision->x.getValue(), subdivision->y.getValue(), subdivision->z.getValue()), glm::ivec3 (1));

    std::vector<std::pair<glm::vec3, juce::String>> points;
    generator->subdivide (*subdivision, points);
    // One segment per axis gives 2 * 2 * 2 points. At size 2 they are the corners at -1 and 1,
    // named by letters, with z changing fastest: the second point differs from the first in z
    // alone.
    ASSERT_EQ (points.size(), 8u);
    EXPECT_EQ (points[0], std::make_pair (glm::vec3 (-1.0f), juce::String ("A")));
    EXPECT_EQ (points[1], std::make_pair (glm::vec3 (-1.0f, -1.0f, 1.0f), juce::String ("B")));
    EXPECT_EQ (points[7], std::make_pair (glm::vec3 (1.0f), juce::String ("H")));

    points.clear();
    for (auto* count : { &subdivision->x, &subdivision->y, &subdivision->z })
        count->setValue (2);
    generator->subdivide (*subdivision, points);
    // Two segments per axis give 3 * 3 * 3 = 27 points, and the names are now the lattice indices.
    ASSERT_EQ (points.size(), 27u);
    EXPECT_EQ (points[0].second, "0, 0, 0");
    // Point 5 is 0 * 9 + 1 * 3 + 2, hence "0, 1, 2". With a step of 1 from the corner at -1, that
    // places it at (-1, 0, 1).
    EXPECT_EQ (points[5].second, "0, 1, 2");
    EXPECT_EQ (points[5].first, glm::vec3 (-1.0f, 0.0f, 1.0f));
    EXPECT_EQ (points[26].second, "2, 2, 2");

    // Counts below 1 and lattices beyond the vertex bound give nothing.
    points.clear();
    subdivision->x.setValue (0);
    generator->subdivide (*subdivision, points);
    // A thousand segments per axis would mean 1001 points along each, over a billion in total.
    for (auto* count : { &subdivision->x, &subdivision->y, &subdivision->z })
        count->setValue (1000);
    generator->subdivide (*subdivision, points);
    EXPECT_TRUE (points.empty());
}

/** Every attribute and every primitive's indices, as text. */
juce::String describe (vimor::BoxGeometry& box)
{
    // The dump must describe the current settings, so pending changes are generated first.
    box.ensureGenerated();
    juce::String text;
    text << (int) box.getNumVertices() << " vertices:";
    // A buffer the box does not have is skipped, so both boxes must lack it for their texts to
    // agree.
    for (auto* buffer : { box.findPositionBuffer(), box.findTangentBuffer(), box.findBitangentBuffer() })
        for (std::uint64_t i = 0; buffer != nullptr && i < buffer->getNumElements(); ++i)
            text << " " << buffer->getElements()[i].x << "," << buffer->getElements()[i].y << "," << buffer->getElements()[i].z;
    for (std::uint64_t i = 0; box.findTexCoordBuffer() != nullptr && i < box.findTexCoordBuffer()->getNumElements(); ++i)
        text << " " << box.findTexCoordBuffer()->getElements()[i].x << "," << box.findTexCoordBuffer()->getElements()[i].y;
    // Primitives are written in list order with name, type and indices, so a changed order or a
    // leftover primitive shows up as different text.
    for (int p = 0; p < box.getPrimitives().size(); ++p)
    {
        auto* primitive = box.getPrimitives().get (p);
        text << "\n"
             << primitive->getName() << " " << (int) primitive->getType() << ":";
        for (std::uint64_t i = 0; i < primitive->getNumIndices(); ++i)
            text << " " << (std::int64_t) primitive->getIndices()[i];
    }
    return text;
}

TEST_F (Box, ARebuildWithFewerVerticesAndPrimitivesEqualsAFreshBoxOfTheSameSettings)
{
    // Capacity kept from a larger build must leave nothing behind: no vertex, index or primitive.
    Held<vimor::BoxGeometry> rebuilt ("BoxGeometry");
    setPrecision (*rebuilt, 12, 9, 7);
    rebuilt->wireframe.setValue (vimor::Wireframe::all);
    // The large build has to take place here. Without this call the settings below would simply
    // replace the first ones, and the box would be built only once.
    rebuilt->ensureGenerated();
    setPrecision (*rebuilt, 2, 3, 1);
    rebuilt->widthSlice.setBeginEnd (0.0, 0.5);
    rebuilt->wireframe.setValue (vimor::Wireframe::onlyOnU);
    rebuilt->faces.getFace (2).setValue (false, true);

    Held<vimor::BoxGeometry> fresh ("BoxGeometry");
    setPrecision (*fresh, 2, 3, 1);
    fresh->widthSlice.setBeginEnd (0.0, 0.5);
    fresh->wireframe.setValue (vimor::Wireframe::onlyOnU);
    fresh->faces.getFace (2).setValue (false, true);
    // The dumps bring both boxes up to date, so the counts compared below belong to the new
    // settings.
    EXPECT_EQ (describe (*rebuilt), describe (*fresh));
    EXPECT_EQ (rebuilt->getNumTriangles(), fresh->getNumTriangles());
    EXPECT_EQ (rebuilt->getNumLines(), fresh->getNumLines());
    EXPECT_EQ (rebuilt->getNumPoints(), fresh->getNumPoints());
}

TEST_F (Box, RebuildsToTheSameSmallerAndLargerSegmentCountsEqualAFreshBox)
{
    // Each step rebuilds one box over its last build (primitives rewritten in place where the
    // topology is unchanged) and compares it with a box built once with the same settings.
    struct Step
    {
        int x, y, z;
        // The end of the width slice, which starts at 0; 1.0 keeps the full width.
        double w1;
        int wireframe;
    };
    const Step steps[] = {
        { 10, 10, 10, 1.0, vimor::Wireframe::all },     // the defaults again
        { 10, 10, 10, 0.5, vimor::Wireframe::all },     // same topology, fewer indices
        { 10, 10, 10, 1.0, vimor::Wireframe::all },     // and back
        { 3, 2, 4, 1.0, vimor::Wireframe::all },        // fewer segments
        { 14, 12, 13, 0.7, vimor::Wireframe::all },     // more
        { 14, 12, 13, 0.7, vimor::Wireframe::onlyOnV }, // fewer primitives
        { 5, 6, 7, 1.0, vimor::Wireframe::all },        // more primitives again
    };
    Held<vimor::BoxGeometry> rebuilt ("BoxGeometry");
    // The first build comes before the loop, so that even the first step is a rebuild.
    rebuilt->ensureGenerated();
    for (const auto& step : steps)
    {
        // Both boxes get their settings from the same function, so a difference between them can
        // only come from what the rebuilt one kept from earlier steps.
        auto apply = [&step] (vimor::BoxGeometry& box) {
            setPrecision (box, step.x, step.y, step.z);
            box.widthSlice.setBeginEnd (0.0, step.w1);
            box.wireframe.setValue (step.wireframe);
        };
        apply (*rebuilt);
        // A new box is made in every step, so it carries no earlier build, while the other one
        // goes on from the step before.
        Held<vimor::BoxGeometry> fresh ("BoxGeometry");
        apply (*fresh);
        const auto label = juce::String (step.x) + " " + juce::String (step.y) + " " + juce::String (step.z) + " " + juce::String (step.w1);
        EXPECT_EQ (describe (*rebuilt), describe (*fresh)) << label;
        EXPECT_EQ (rebuilt->getNumTriangles(), fresh->getNumTriangles()) << label;
        EXPECT_EQ (rebuilt->getNumLines(), fresh->getNumLines()) << label;
        EXPECT_EQ (rebuilt->getNumPoints(), fresh->getNumPoints()) << label;
    }
}

} // namespace boxGeometryTest
