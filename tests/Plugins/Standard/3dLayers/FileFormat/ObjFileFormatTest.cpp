// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The OBJ and LED-OBJ readers on the fixture files: nodes per shape, corners, attributes and their
// defaults, position indices, LED centres and normals, failures and the mesh vertex bound.
#include "ObjTestSupport.h"

#include "Libraries/Framework/Object/Library.h"

#include <glm/geometric.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <fstream>
#include <functional>
#include <numeric>
#include <set>
#include <sstream>
#include <tuple>

namespace objFileFormatTest
{
using objTestSupport::findPrimitive;
using objTestSupport::fixture;
using objTestSupport::numPositions;
using objTestSupport::read;

// Feeds small OBJ and LED-OBJ files to the two readers held by the fixture and compares the scenes
// with values known to the test. Input is a stored file or one written to the temporary folder;
// the result carries the nodes, the file's counters and the reports. A face mesh has one vertex
// per triangle corner plus a table from vertex to file position, and the helpers copy these into
// plain vectors. Node counts are asserted before nodes are accessed. expectCover judges a cut by
// area, winding and placement, so it does not prescribe the diagonals.
class ObjFileFormatTest : public _3dLayersTestSupport::PluginSuite
{
protected:
    vimor::ObjFileFormat obj;
    vimor::LedObjFileFormat ledObj;
    fileTestSupport::TemporaryFolder folders;
};

std::vector<std::uint32_t> indicesOf (const vimor::GeometryPrimitive& primitive)
{
    // The two pointers are the begin and end of the index array, copied so that the caller can
    // compare whole sequences with ==.
    return { primitive.getIndices(), primitive.getIndices() + primitive.getNumIndices() };
}

std::vector<std::uint32_t> positionIndicesOf (const vimor::BufferArrayGeometry& mesh)
{
    // Filled by the call with the number of positions the table refers to, which is not the
    // table's length, and dropped here; numPositions is used for that. A mesh without a table
    // gives an empty vector, so callers check the size before they index it.
    std::uint64_t count = 0;
    auto* buffer = mesh.getVertexToPositions (count);
    if (buffer == nullptr)
        return {};
    return { buffer->getElements(), buffer->getElements() + buffer->getNumElements() };
}

TEST_F (ObjFileFormatTest, TheReadersComeFirstInTheirLibraryAndAreChosenByExtension)
{
    auto* library = qel::getTopLevelLibrary().findLibraryByPath ("3dLayers/FileFormat");
    ASSERT_NE (library, nullptr);
    juce::StringArray names;
    for (auto* cls : library->getClasses())
        names.add (cls->getName());
    // Must stop the test on a short list, because the next two lines index it.
    ASSERT_GE (names.size(), 4);
    EXPECT_EQ (names[0], "ObjFileFormat");
    EXPECT_EQ (names[1], "LedObjFileFormat");
    EXPECT_LT (names.indexOf ("LedObjFileFormat"), names.indexOf ("CubeMapColor2dBuffers"));
    // indexOf gives -1 for a missing name. If CubeMapColor2dBuffers were missing, the line above
    // would already fail, as no index is below -1.
    EXPECT_EQ (names.indexOf ("CubeMapColor2dBuffers") + 1, names.indexOf ("CubeMapFileFormat"));
    EXPECT_TRUE (qel::findClassByName ("LedObjFileFormat")->inheritsFrom (qel::findClassByName ("ObjFileFormat")));
    EXPECT_EQ (obj.getFormatName(), "ObjFileFormat");
    EXPECT_EQ (ledObj.getFormatName(), "LedObjFileFormat");

    // Each reader accepts its own extension only.
    const struct
    {
        const char* name;
        // The expected answers show that case is ignored and that the last extension alone
        // decides: "a.obj.txt" is refused by both.
        bool obj, ledObj;
    } files[] = { { "a.obj", true, false }, { "a.OBJ", true, false }, { "a.ledobj", false, true }, { "a.obj.txt", false, false } };
    for (const auto& f : files)
    {
        const vimor::Scene3dFile file (folders.file (f.name, "v 0 0 0\n"));
        EXPECT_EQ (obj.canConvert (file), f.obj) << f.name;
        EXPECT_EQ (ledObj.canConvert (file), f.ledObj) << f.name;
    }
}

TEST_F (ObjFileFormatTest, ACubeOfSixQuadsIsOneNodeOfThirtySixCornersOverItsEightPositions)
{
    const auto scene = read (obj, fixture ("FuzzObjReaderSeeds/cube.obj"));
    ASSERT_EQ (scene.numNodes(), 1) << scene.reports;
    EXPECT_TRUE (scene.reports.isEmpty()) << scene.reports;
    EXPECT_EQ (scene.group()->label.getValue(), "cube.obj");
    EXPECT_EQ (scene.file->codec.getValue(), "OBJ");
    EXPECT_EQ (scene.file->triangles.getValue(), 12);
    // Corners are not merged: 6 quads of 2 triangles with 3 corners each give 36 vertices,
    // although the file lists 8 positions.
    EXPECT_EQ (scene.file->vertices.getValue(), 36);
    EXPECT_EQ (scene.node (0)->renderer.get(), nullptr);

    auto& mesh = scene.mesh (0);
    ASSERT_EQ (mesh.getNumVertices(), 36u);
    ASSERT_EQ (mesh.getPrimitives().size(), 1);
    auto& triangles = *mesh.getPrimitives().get (0);
    EXPECT_EQ (triangles.getName(), "Triangles");
    EXPECT_EQ (triangles.getType(), graphics::PrimitiveType::triangles);
    // With one vertex per corner, the index list is simply 0, 1, 2 and so on up to 35.
    std::vector<std::uint32_t> sequence (36);
    std::iota (sequence.begin(), sequence.end(), 0u);
    EXPECT_EQ (indicesOf (triangles), sequence);

    // As in the file: positions, then per face its corners' positions, texture coordinates and normal.
    const glm::vec3 positions[] = { { 0, 0, 0 }, { 1, 0, 0 }, { 1, 1, 0 }, { 0, 1, 0 }, { 0, 0, 1 }, { 1, 0, 1 }, { 1, 1, 1 }, { 0, 1, 1 } };
    // Counted from 0, while the OBJ text counts from 1. Each row winds so that the face looks
    // outwards: 0, 3, 2 turns towards -z, the first entry of the normals.
    const std::uint32_t faces[6][4] = { { 0, 3, 2, 1 }, { 4, 5, 6, 7 }, { 0, 1, 5, 4 }, { 1, 2, 6, 5 }, { 2, 3, 7, 6 }, { 3, 0, 4, 7 } };
    const glm::vec2 uvs[] = { { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 } };
    const glm::vec3 normals[] = { { 0, 0, -1 }, { 0, 0, 1 }, { 0, -1, 0 }, { 1, 0, 0 }, { 0, 1, 0 }, { -1, 0, 0 } };
    EXPECT_EQ (numPositions (mesh), 8u);
    const auto topology = positionIndicesOf (mesh);
    ASSERT_EQ (topology.size(), 36u);
    const auto* p = mesh.findPositionBuffer()->getElements();
    const auto* uv = mesh.findTexCoordBuffer()->getElements();
    const auto* n = mesh.getNormalBuffer().getElements();
    std::set<std::uint32_t> used;
    for (std::uint32_t k = 0; k < 36; ++k)
    {
        const auto& face = faces[k / 6]; // a quad gives two triangles, six corners
        // Finds the corner through its position, so the test holds for either diagonal of the
        // quad. If vertex 7 refers to position 5, its face is 7 / 6 = 1, the corner is 1 and the
        // texture coordinate must be (1, 0). The result is 4 when the position is not part of the
        // face, which the assertion catches before uvs is read.
        const auto corner = std::find (std::begin (face), std::end (face), topology[k]) - std::begin (face);
        ASSERT_LT (corner, 4) << "vertex " << k << " is not a corner of face " << k / 6;
        EXPECT_EQ (p[k], positions[topology[k]]) << k;
        EXPECT_EQ (uv[k], uvs[corner]) << k;
        EXPECT_EQ (n[k], normals[k / 6]) << k;
        used.insert (topology[k]);
    }
    EXPECT_EQ (used.size(), 8u);
}

TEST_F (ObjFileFormatTest, GroupsBecomeNodesNamedUniquelyThatShareTheFilesPositions)
{
    const auto scene = read (obj, fixture ("FuzzObjReaderSeeds/groups.obj"));
    ASSERT_EQ (scene.numNodes(), 3) << scene.reports;
    EXPECT_TRUE (scene.reports.isEmpty()) << "a missing material file is not read: " << scene.reports;
    const struct
    {
        const char* label;
        std::uint64_t triangles;
    } expected[] = { { "body", 1 }, { "wheels", 2 }, { "body 2", 1 } };
    // The second group called "body" becomes "body 2". Each mesh reports all 4 positions of the
    // file, however few its triangles use, so that position indices mean the same in each node.
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ (scene.node (i)->label.getValue(), expected[i].label);
        EXPECT_EQ (scene.mesh (i).getNumTriangles(), expected[i].triangles) << i;
        EXPECT_EQ (numPositions (scene.mesh (i)), 4u) << i;
    }
    EXPECT_EQ (scene.file->meshes.getValue(), 3);
}

TEST_F (ObjFileFormatTest, NamesThatAreNotUtf8AreReadAsLatin1)
{
    const auto scene = read (obj, fixture ("FuzzObjReaderSeeds/latin1-names.obj"));
    ASSERT_EQ (scene.numNodes(), 3) << scene.reports;
    // The expected text is spelled in UTF-8, where the Latin-1 byte E9 becomes the pair C3 A9. The
    // next name shows that the suffix for duplicates is added to the converted name.
    EXPECT_EQ (scene.node (0)->label.getValue(), juce::String (juce::CharPointer_UTF8 ("caf\xc3\xa9")));
    EXPECT_EQ (scene.node (1)->label.getValue(), juce::String (juce::CharPointer_UTF8 ("caf\xc3\xa9 2")));
    // The length counts characters and not bytes.
    EXPECT_EQ (scene.node (2)->label.getValue().length(), 3);
}

TEST_F (ObjFileFormatTest, CornersWithoutAttributesOrWithIndicesOutsideTheListsGetTheDefaults)
{
    const auto scene = read (obj, fixture ("FuzzObjReaderSeeds/defaults.obj"));
    ASSERT_EQ (scene.numNodes(), 1) << scene.reports;
    EXPECT_TRUE (scene.reports.isEmpty()) << "the parser's warnings are dropped: " << scene.reports;
    // The defaults: a missing or unusable normal becomes up, a texture coordinate becomes the
    // centre of the image, and a position index outside the list becomes 0.
    const glm::vec3 up (0, 1, 0), z (0, 0, 1);
    const glm::vec2 centre (0.5f, 0.5f);
    const struct
    {
        glm::vec3 position, normal;
        glm::vec2 uv;
        std::uint32_t positionIndex;
    } expected[] = {
        { { 0, 0, 0 }, z, { 0.25f, 0.75f }, 0 }, // f 1/1/1 2 3//1: the coordinate is not flipped
        { { 1, 0, 0 }, up, centre, 1 },
        { { 0, 1, 0 }, z, centre, 2 },
        { { 0, 0, 0 }, up, centre, 0 }, // f 1 2 9
        { { 1, 0, 0 }, up, centre, 1 },
        { { 0, 0, 0 }, up, centre, 0 }, // beyond the positions: tied to the first
        { { 0, 0, 0 }, up, centre, 0 }, // f -9 2/7/5 3: before the first position
        { { 1, 0, 0 }, up, centre, 1 }, // coordinate and normal beyond their lists
        { { 0, 1, 0 }, up, centre, 2 },
    };
    auto& mesh = scene.mesh (0);
    // Three faces of three corners, in file order. The size is settled here because the loop
    // indexes the mesh's buffers with the same k.
    ASSERT_EQ (mesh.getNumVertices(), std::size (expected));
    const auto topology = positionIndicesOf (mesh);
    ASSERT_EQ (topology.size(), std::size (expected));
    EXPECT_EQ (numPositions (mesh), 3u);
    for (std::size_t k = 0; k < std::size (expected); ++k)
    {
        EXPECT_EQ (mesh.findPositionBuffer()->getElements()[k], expected[k].position) << k;
        EXPECT_EQ (mesh.getNormalBuffer().getElements()[k], expected[k].normal) << k;
        EXPECT_EQ (mesh.findTexCoordBuffer()->getElements()[k], expected[k].uv) << k;
        EXPECT_EQ (topology[k], expected[k].positionIndex) << k;
    }
}

TEST_F (ObjFileFormatTest, LineElementsAreNotImported)
{
    const auto scene = read (obj, fixture ("FuzzObjReaderSeeds/lines.obj"));
    ASSERT_EQ (scene.numNodes(), 1) << scene.reports;
    EXPECT_EQ (scene.node (0)->label.getValue(), "polyline");
    // A shape made of lines still gives a node with its name, but the mesh behind it is empty: no
    // primitive and no vertex.
    EXPECT_EQ (scene.mesh (0).getPrimitives().size(), 0);
    EXPECT_EQ (scene.mesh (0).getNumVertices(), 0u);
}

TEST_F (ObjFileFormatTest, EveryLedObjFaceIsOneLedAtItsCentreWithItsNormalisedNormal)
{
    const auto scene = read (ledObj, fixture ("FuzzLedObjReaderSeeds/leds.ledobj"));
    ASSERT_EQ (scene.numNodes(), 3) << scene.reports;
    EXPECT_EQ (scene.group()->label.getValue(), "leds.ledobj");
    EXPECT_EQ (scene.file->codec.getValue(), "OBJ");

    // Checks what holds for each LED mesh and returns its number of LEDs. A lambda that returns a
    // value cannot use ASSERT, which returns nothing, hence the EXPECT and the separate null test
    // before leds is used.
    const auto ledsOf = [&scene] (int node) {
        auto& mesh = scene.mesh (node);
        EXPECT_EQ (mesh.getPrimitives().size(), 1);
        auto* leds = findPrimitive (mesh, "Leds");
        EXPECT_TRUE (leds != nullptr && leds->getType() == graphics::PrimitiveType::points);
        std::vector<std::uint32_t> sequence (mesh.getNumVertices());
        std::iota (sequence.begin(), sequence.end(), 0u);
        if (leds != nullptr)
        {
            EXPECT_EQ (indicesOf (*leds), sequence);
        }
        EXPECT_EQ (numPositions (mesh), 0u) << "LEDs refer to no position";
        return mesh.getNumVertices();
    };
    const auto near = [] (glm::vec3 a, glm::vec3 b) { return glm::length (a - b) < 1e-6f; };

    ASSERT_EQ (ledsOf (0), 1u);
    auto& triangle = scene.mesh (0);
    EXPECT_EQ (triangle.findPositionBuffer()->getElements()[0], glm::vec3 (1, 1, 0));
    // The direction (0, 2, 1) has the length sqrt (0 + 4 + 1), so the unit normal is about (0,
    // 0.894, 0.447).
    EXPECT_TRUE (near (triangle.getNormalBuffer().getElements()[0], glm::vec3 (0, 2, 1) / std::sqrt (5.0f)));
    const auto uv = triangle.findTexCoordBuffer()->getElements()[0];
    EXPECT_NEAR (uv.x, 1.0f / 3.0f, 1e-6f);
    EXPECT_NEAR (uv.y, 1.0f / 3.0f, 1e-6f);

    // A quad is two LEDs, one per triangle of the reader's cut: together at its centre.
    ASSERT_EQ (ledsOf (1), 2u);
    const auto* quad = scene.mesh (1).findPositionBuffer()->getElements();
    // The mean is tested because it is the same for both diagonals. In a unit square cut from
    // corner 0 to corner 2, the LEDs lie at (2/3, 1/3) and (1/3, 2/3), and their mean is (1/2,
    // 1/2). The next check rules out two LEDs placed on the same spot.
    EXPECT_TRUE (near ((quad[0] + quad[1]) / 2.0f, glm::vec3 (1.5f, 1.5f, 0))) << quad[0].x << " " << quad[0].y << " / " << quad[1].x << " " << quad[1].y;
    EXPECT_NE (quad[0], quad[1]);

    ASSERT_EQ (ledsOf (2), 1u);
    // A sum of zero has no direction, and normalising it would divide by zero; the default normal
    // stands in.
    EXPECT_EQ (scene.mesh (2).getNormalBuffer().getElements()[0], glm::vec3 (0, 1, 0)) << "corner normals that cancel out";
    EXPECT_EQ (scene.mesh (2).findPositionBuffer()->getElements()[0], glm::vec3 (1, 1, 0));

    const auto cube = read (ledObj, fixture ("FuzzLedObjReaderSeeds/cube.ledobj"));
    ASSERT_EQ (cube.numNodes(), 1) << cube.reports;
    // One LED per triangle, where the OBJ reader gives its cube 36 vertices.
    EXPECT_EQ (cube.mesh (0).getNumVertices(), 12u);
}

/** The triangles of a mesh's "Triangles" primitive, three positions each. */
std::vector<glm::vec3> trianglesOf (const vimor::BufferArrayGeometry& mesh)
{
    // Stays empty when the mesh has no such primitive, so a missing one shows up as a wrong
    // triangle count.
    std::vector<glm::vec3> corners;
    if (auto* triangles = findPrimitive (mesh, "Triangles"))
        for (const auto index : indicesOf (*triangles))
            corners.push_back (mesh.findPositionBuffer()->getElements()[index]);
    return corners;
}

/** Whether point lies inside the outline (even-odd rule), both seen along the axes u and v. */
bool isInside (const std::vector<glm::dvec2>& outline, glm::dvec2 point)
{
    // Counts the edges crossed by a ray from the point towards larger x; an odd number means
    // inside. For the dart below and the point (1, 0.25) in its notch, the ray crosses at x = 1.5
    // and at about 1.92: two edges, so the point is outside.
    bool inside = false;
    // j trails i and starts at the last corner, so the closing edge is included. The comparison of
    // the two sides skips edges of constant y, which keeps the division away from zero, and counts
    // a corner shared by two edges consistently.
    for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++)
        if ((outline[i].y > point.y) != (outline[j].y > point.y) && point.x < (outline[j].x - outline[i].x) * (point.y - outline[i].y) / (outline[j].y - outline[i].y) + outline[i].x)
            inside = ! inside;
    return inside;
}

/** Checks that the triangles of a face cover it exactly: their number, their areas (each wound
    as the face, along normal) adding up to the face's, each centre inside the face, each corner
    one of the face's. */
void expectCover (const std::vector<glm::vec3>& triangles, const std::vector<glm::vec3>& face, glm::vec3 normal, std::size_t numTriangles, double area, const char* name)
{
    // Also ensures that the loop below finds three corners at each step.
    ASSERT_EQ (triangles.size(), 3 * numTriangles) << name;
    // The face seen along the normal's axis.
    const int axis = std::abs (normal.x) > 0.5f ? 0 : (std::abs (normal.y) > 0.5f ? 1 : 2);
    // Drops the coordinate along the normal and keeps the other two in cyclic order: a normal
    // along z leaves (x, y), one along x leaves (y, z). This expects a unit normal along one of
    // the axes.
    const auto flat = [axis] (glm::vec3 p) { return glm::dvec2 (p[(axis + 1) % 3], p[(axis + 2) % 3]); };
    std::vector<glm::dvec2> outline;
    for (const auto& p : face)
        outline.push_back (flat (p));
    double total = 0.0;
    for (std::size_t t = 0; t < triangles.size(); t += 3)
    {
        const glm::dvec3 a (triangles[t]), b (triangles[t + 1]), c (triangles[t + 2]);
        const double signedArea = glm::dot (glm::cross (b - a, c - a), glm::dvec3 (normal)) / 2.0;
        EXPECT_GE (signedArea, -1e-9) << name << ": triangle " << t / 3 << " winds against the face";
        // The sum alone would not expose a wrong cut. The dart cut along 0-2 gives the areas -0.5
        // and 3, which still add up to 2.5; the sign of the first and its centre outside the face
        // give it away.
        total += signedArea;
        EXPECT_TRUE (isInside (outline, flat ((triangles[t] + triangles[t + 1] + triangles[t + 2]) / 3.0f))) << name << ": triangle " << t / 3 << " lies outside";
        // Compares floats exactly, so a corner must be one of the face's own positions and not a
        // point computed near it.
        for (int k = 0; k < 3; ++k)
            EXPECT_NE (std::find (face.begin(), face.end(), triangles[t + k]), face.end()) << name << ": triangle " << t / 3;
    }
    EXPECT_NEAR (total, area, 1e-5) << name;
}

TEST_F (ObjFileFormatTest, FacesOfMoreThanThreeCornersAreCutIntoTrianglesThatCoverThemExactly)
{
    // The dart whose shorter diagonal (0-2) lies outside it, the arrow and the C shape, z up:
    //
    //       3                  4     7-----6
    //      / \           6----5|\    |  4--5
    //     / 1 \          |     | 3   |  3--2
    //   0/     \2        0----1|/    |     |
    //                          2     0-----1
    const struct
    {
        const char* name;
        std::vector<glm::vec3> face;
        std::size_t triangles;
        // The areas follow from simple shapes: the C is a 3 by 3 square less a 2 by 1 notch, 7;
        // the arrow is a shaft of 2 and a head of 1.5; the dart is a triangle of 3 less a notch of
        // 0.5. A face of n corners gives n - 2 triangles.
        double area;
    } cases[] = {
        { "c-shape", { { 0, 0, 0 }, { 3, 0, 0 }, { 3, 1, 0 }, { 1, 1, 0 }, { 1, 2, 0 }, { 3, 2, 0 }, { 3, 3, 0 }, { 0, 3, 0 } }, 6, 7.0 },
        { "arrow", { { 0, 0.5f, 0 }, { 2, 0.5f, 0 }, { 2, 0, 0 }, { 3.5f, 1, 0 }, { 2, 2, 0 }, { 2, 1.5f, 0 }, { 0, 1.5f, 0 } }, 5, 3.5 },
        { "dart", { { 0, 0, 0 }, { 1, 0.5f, 0 }, { 2, 0, 0 }, { 1, 3, 0 } }, 2, 2.5 },
    };
    for (const auto& c : cases)
    {
        std::string text;
        for (const auto& p : c.face)
            text += "v " + std::to_string (p.x) + " " + std::to_string (p.y) + " " + std::to_string (p.z) + "\n";
        text += "f";
        // Face indices in OBJ text start at 1.
        for (std::size_t k = 1; k <= c.face.size(); ++k)
            text += " " + std::to_string (k);
        const auto scene = read (obj, folders.file (juce::String (c.name) + ".obj", text + "\n"));
        ASSERT_EQ (scene.numNodes(), 1) << c.name << scene.reports;
        expectCover (trianglesOf (scene.mesh (0)), c.face, { 0, 0, 1 }, c.triangles, c.area, c.name);
        EXPECT_EQ (scene.file->triangles.getValue(), (int) c.triangles) << c.name;
    }

    // A ring of 64 positions closed by a bridge walked both ways (66 corners, facing +x): the
    // ring's area, 0.2454966872 by the shoelace formula over the corners.
    const auto ring = read (obj, fixture ("FuzzObjReaderSeeds/concave_polygon.obj"));
    ASSERT_EQ (ring.numNodes(), 1) << ring.reports;
    std::vector<glm::vec3> corners;
    for (std::uint64_t k = 0; k < ring.mesh (0).getNumVertices(); ++k)
        corners.push_back (ring.mesh (0).findPositionBuffer()->getElements()[k]);
    // unique removes neighbouring duplicates only, so equal positions must first be brought
    // together by sorting.
    std::sort (corners.begin(), corners.end(), [] (glm::vec3 a, glm::vec3 b) { return std::tie (a.x, a.y, a.z) < std::tie (b.x, b.y, b.z); });
    corners.erase (std::unique (corners.begin(), corners.end()), corners.end());
    EXPECT_EQ (corners.size(), 64u) << "every position of the face is a corner of a triangle";
    std::vector<glm::vec3> outline;
    {
        // Parses the face again without the reader, so that the expected outline is independent of
        // the code under test. It relies on the position lines standing before the face and on
        // positive indices; stoi stops at a slash, should a corner carry further indices.
        std::ifstream in (fixture ("FuzzObjReaderSeeds/concave_polygon.obj").getFullPathName().toStdString());
        std::vector<glm::vec3> positions;
        for (std::string line; std::getline (in, line);)
            if (line.rfind ("v ", 0) == 0)
            {
                glm::vec3 p;
                std::istringstream (line.substr (2)) >> p.x >> p.y >> p.z;
                positions.push_back (p);
            }
            else if (line.rfind ("f ", 0) == 0)
            {
                std::istringstream words (line.substr (2));
                for (std::string word; words >> word;)
                    outline.push_back (positions[(std::size_t) std::stoi (word) - 1]);
            }
    }
    ASSERT_EQ (outline.size(), 66u);
    // 66 corners give 64 triangles. The bridge appears in the outline twice, once in each
    // direction, so the even-odd rule crosses it twice and it cancels out.
    expectCover (trianglesOf (ring.mesh (0)), outline, { 1, 0, 0 }, 64, 0.2454966872, "concave_polygon.obj");
}

TEST_F (ObjFileFormatTest, AConvexFaceIsAFanFromItsFirstCorner)
{
    // A regular hexagon, tilted out of every axis plane.
    std::string text;
    std::vector<glm::vec3> face;
    for (int k = 0; k < 6; ++k)
    {
        // Steps of 60 degrees in radians. The third coordinate is 0.5 x + 0.25 y, which keeps the
        // six corners in one plane up to rounding.
        const float angle = (float) k * 1.0471976f;
        face.emplace_back (std::cos (angle), std::sin (angle), 0.5f * std::cos (angle) + 0.25f * std::sin (angle));
        text += "v " + std::to_string (face.back().x) + " " + std::to_string (face.back().y) + " " + std::to_string (face.back().z) + "\n";
    }
    const auto scene = read (obj, folders.file ("hexagon.obj", text + "f 1 2 3 4 5 6\n"));
    ASSERT_EQ (scene.numNodes(), 1) << scene.reports;
    const auto topology = positionIndicesOf (scene.mesh (0));
    // Triangle k is corner 0 with corners k + 1 and k + 2, for k from 0 to 3. Unlike the concave
    // cases, the exact order is prescribed here.
    EXPECT_EQ (topology, (std::vector<std::uint32_t> { 0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 5 }));
}

TEST_F (ObjFileFormatTest, AFaceOfAHundredThousandCornersIsReadWithinASecond)
{
    // A circle (convex) and a comb of 49,999 teeth (concave), 100,000 corners each.
    const int n = 100000;
    const struct
    {
        const char* name;
        // The functions use n without capturing it, which compiles because n is a constant
        // initialised with a literal.
        std::function<glm::dvec2 (int)> corner;
        // The circle is a polygon of n triangles around its centre, each of area sin (2 pi / n) /
        // 2. The comb has n - 3 strips of width 0.01 whose height runs between 1 and 2, on average
        // 1.5: 99997 * 0.015 = 1499.955.
        double area;
    } cases[] = {
        { "circle", [] (int k) { return glm::dvec2 (std::cos (k * 6.283185307179586 / n), std::sin (k * 6.283185307179586 / n)); }, 0.5 * n * std::sin (6.283185307179586 / n) },
        // The teeth from left to right along the top, then back along the bottom: clockwise.
        { "comb", [] (int k) { return k < n - 2 ? glm::dvec2 (k * 0.01, k % 2 == 0 ? 2.0 : 1.0) : glm::dvec2 (k == n - 2 ? (n - 3) * 0.01 : 0.0, 0.0); }, (n - 3) * 0.01 * 1.5 },
    };
    for (const auto& c : cases)
    {
        const auto path = folders.root.getChildFile (juce::String (c.name) + ".obj");
        {
            // The stream lives in its own block so that it is flushed and closed before the file
            // is read.
            std::ofstream out (path.getFullPathName().toStdString());
            // Seventeen digits reproduce a double exactly. The default of six would move corners
            // by up to 5e-7, far more than the 2e-9 by which a circle corner stands out from the
            // line between its neighbours.
            out.precision (17);
            for (int k = 0; k < n; ++k)
            {
                const auto p = c.corner (k);
                out << "v " << p.x << ' ' << p.y << " 0\n";
            }
            out << 'f';
            for (int k = 1; k <= n; ++k)
                out << ' ' << k;
            out << '\n';
        }
        // Processor time: the machine may be shared, and the file is read on this thread.
        const auto started = std::clock();
        const auto scene = read (obj, path);
        const double seconds = (double) (std::clock() - started) / CLOCKS_PER_SEC;
        EXPECT_LT (seconds, 1.0) << c.name;
        ASSERT_EQ (scene.numNodes(), 1) << c.name << scene.reports;
        const auto triangles = trianglesOf (scene.mesh (0));
        ASSERT_EQ (triangles.size(), 3u * (n - 2)) << c.name;
        double area = 0.0;
        for (std::size_t t = 0; t < triangles.size(); t += 3)
            area += glm::cross (glm::dvec3 (triangles[t + 1] - triangles[t]), glm::dvec3 (triangles[t + 2] - triangles[t])).z / 2.0;
        // The comb winds clockwise: its triangles too, so their areas add up with one sign.
        EXPECT_NEAR (std::abs (area), c.area, 1e-3 * c.area) << c.name;
    }
    // The circle's positions, rounded to single precision, turn right by a rounding step here and
    // there: it is still cut as a convex face, a fan from its first corner.
    const auto circle = read (obj, folders.root.getChildFile ("circle.obj"));
    ASSERT_EQ (circle.numNodes(), 1) << circle.reports;
    const auto topology = positionIndicesOf (circle.mesh (0));
    ASSERT_EQ (topology.size(), 3u * (n - 2));
    // The triangle starting at t = 6 is number 2 and must be 0, 3, 4. ASSERT ends the test at the
    // first difference instead of printing up to 99998 of them.
    for (std::size_t t = 0; t < topology.size(); t += 3)
        ASSERT_EQ (std::vector<std::uint32_t> (topology.begin() + (std::ptrdiff_t) t, topology.begin() + (std::ptrdiff_t) t + 3), (std::vector<std::uint32_t> { 0, (std::uint32_t) t / 3 + 1, (std::uint32_t) t / 3 + 2 })) << "triangle " << t / 3;
}

TEST_F (ObjFileFormatTest, FailuresReportTheReasonAndReadNothing)
{
    const struct
    {
        const char* name;
        const char* text; // null: no file
        // Searched for within the reports, so other text around it does not matter. The number in
        // the parser messages is the line of the file, counted from 1.
        const char* message;
    } cases[] = {
        { "missing.obj", nullptr, "Failed to open missing.obj" },
        { "zero.obj", "v 0 0 0\nf 0 1 1\n", "Failed parse `f' line(e.g. zero value for face index. line 2.)\n" },
        { "zero.ledobj", "v 0 0 0\nl 1 0\n", "Failed parse `l' line(e.g. zero value for vertex index. line 2.)\n" },
    };
    for (const auto& c : cases)
    {
        const auto path = c.text != nullptr ? folders.file (c.name, c.text) : folders.root.getChildFile (c.name);
        // The cast gives both branches the common base type as a reference, so the chosen reader
        // is called through it and not copied.
        const auto scene = read (juce::String (c.name).endsWith (".ledobj") ? static_cast<const vimor::FileFormat&> (ledObj) : obj, path);
        EXPECT_EQ (scene.content.get(), nullptr) << c.name;
        EXPECT_TRUE (scene.reports.contains (c.message)) << c.name << ": " << scene.reports;
        EXPECT_EQ (scene.file->codec.getValue(), "") << c.name;
    }
}

TEST_F (ObjFileFormatTest, AShapeOfMoreCornersThanAMeshMayHoldIsRefused)
{
    // 399457 hexadecagons (14 triangles each) and 8 triangles: 16777218 corners, two beyond 2^24.
    const auto path = folders.root.getChildFile ("huge.obj");
    {
        // The sums are 399457 * 42 = 16777194 and 8 * 3 = 24. Corners come in threes, and 16777218
        // is the smallest multiple of three above 2^24. The faces reuse 16 positions, which shows
        // that the bound applies to corners and not to the positions in the file.
        std::ofstream out (path.getFullPathName().toStdString());
        for (int i = 0; i < 16; ++i)
            out << "v " << std::cos (i * 0.3926991) << ' ' << std::sin (i * 0.3926991) << " 0\n";
        const std::string polygon = "f 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16\n";
        for (int i = 0; i < 399457; ++i)
            out << polygon;
        for (int i = 0; i < 8; ++i)
            out << "f 1 2 3\n";
    }
    const auto scene = read (obj, path);
    EXPECT_EQ (scene.content.get(), nullptr);
    EXPECT_TRUE (scene.reports.contains ("Too many vertices: 16777218")) << scene.reports;
}

TEST_F (ObjFileFormatTest, PointCloudsKeepEveryPointAtItsPosition)
{
    const glm::vec3 positions[] = { { 0, 0, 0 }, { 1, 0, 0 }, { 0, 2, 0 }, { 0, 0, 3 } };
    juce::String vertices;
    for (const auto& p : positions)
        vertices << "v " << p.x << " " << p.y << " " << p.z << "\n";
    struct Case
    {
        const char* name;
        juce::String text;
        std::uint32_t firstPoint; // the vertices before are a triangle's corners
        std::vector<std::uint32_t> pointPositions;
    };
    // Without any element, each position becomes a point. With "p" lines, just the listed
    // positions do, in the order of the lines: "p 4 2" and "p 1" give 3, 1, 0 when counted from 0.
    // In the mixed file, the triangle's three corners take vertices 0 to 2 and the point becomes
    // vertex 3.
    const Case cases[] = {
        { "bare.obj", vertices, 0, { 0, 1, 2, 3 } },
        { "point-element.obj", "o cloud\n" + vertices + "p 4 2\np 1\n", 0, { 3, 1, 0 } },
        { "face-and-points.obj", "o mixed\n" + vertices + "f 1 2 3\np 4\n", 3, { 3 } },
    };
    for (const auto& c : cases)
    {
        const auto scene = read (obj, folders.file (c.name, c.text));
        ASSERT_EQ (scene.numNodes(), 1) << c.name << scene.reports;
        const auto& mesh = scene.mesh (0);
        auto* points = findPrimitive (mesh, "Points");
        ASSERT_NE (points, nullptr) << c.name;
        EXPECT_EQ (points->getType(), graphics::PrimitiveType::points) << c.name;
        const auto numPoints = (std::uint32_t) c.pointPositions.size();
        std::vector<std::uint32_t> expectedIndices (numPoints);
        // The point indices continue after the triangle corners: 3 for the mixed file, and from 0
        // on where there is no face.
        std::iota (expectedIndices.begin(), expectedIndices.end(), c.firstPoint);
        EXPECT_EQ (indicesOf (*points), expectedIndices) << c.name;
        EXPECT_EQ (mesh.getNumPoints(), numPoints) << c.name;
        ASSERT_EQ (mesh.getNumVertices(), c.firstPoint + numPoints) << c.name;
        const auto topology = positionIndicesOf (mesh);
        for (std::uint32_t k = 0; k < numPoints; ++k)
        {
            const auto vertex = c.firstPoint + k;
            EXPECT_EQ (mesh.findPositionBuffer()->getElements()[vertex], positions[c.pointPositions[k]]) << c.name << " " << k;
            EXPECT_EQ (topology[vertex], c.pointPositions[k]) << c.name << " " << k;
        }
        // The file's whole list is kept, including positions that no point refers to, such as the
        // third one in the "p" case.
        EXPECT_EQ (numPositions (mesh), 4u) << c.name;
    }
}

} // namespace objFileFormatTest
