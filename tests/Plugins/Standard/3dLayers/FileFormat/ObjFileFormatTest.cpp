// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The OBJ and LED-OBJ readers on the fixture files: nodes per shape, corners, attributes and their
// defaults, position indices, LED centres and normals, failures and the mesh vertex bound.
#include "ObjTestSupport.h"

#include "Libraries/Framework/Object/Library.h"

#include <glm/geometric.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <set>
#include <fstream>

namespace objFileFormatTest
{
using objTestSupport::findPrimitive;
using objTestSupport::fixture;
using objTestSupport::numPositions;
using objTestSupport::read;

class ObjFileFormatTest : public _3dLayersTestSupport::PluginSuite
{
protected:
    vimor::ObjFileFormat obj;
    vimor::LedObjFileFormat ledObj;
    fileTestSupport::TemporaryFolder folders;
};

std::vector<std::uint32_t> indicesOf (const vimor::GeometryPrimitive& primitive)
{
    return { primitive.getIndices(), primitive.getIndices() + primitive.getNumIndices() };
}

std::vector<std::uint32_t> positionIndicesOf (const vimor::BufferArrayGeometry& mesh)
{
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
    ASSERT_GE (names.size(), 4);
    EXPECT_EQ (names[0], "ObjFileFormat");
    EXPECT_EQ (names[1], "LedObjFileFormat");
    EXPECT_LT (names.indexOf ("LedObjFileFormat"), names.indexOf ("CubeMapColor2dBuffers"));
    EXPECT_EQ (names.indexOf ("CubeMapColor2dBuffers") + 1, names.indexOf ("CubeMapFileFormat"));
    EXPECT_TRUE (qel::findClassByName ("LedObjFileFormat")->inheritsFrom (qel::findClassByName ("ObjFileFormat")));
    EXPECT_EQ (obj.getFormatName(), "ObjFileFormat");
    EXPECT_EQ (ledObj.getFormatName(), "LedObjFileFormat");

    // Each reader accepts its own extension only.
    const struct
    {
        const char* name;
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
    EXPECT_EQ (scene.file->vertices.getValue(), 36);
    EXPECT_EQ (scene.node (0)->renderer.get(), nullptr);

    auto& mesh = scene.mesh (0);
    ASSERT_EQ (mesh.getNumVertices(), 36u);
    ASSERT_EQ (mesh.getPrimitives().size(), 1);
    auto& triangles = *mesh.getPrimitives().get (0);
    EXPECT_EQ (triangles.getName(), "Triangles");
    EXPECT_EQ (triangles.getType(), graphics::PrimitiveType::triangles);
    std::vector<std::uint32_t> sequence (36);
    std::iota (sequence.begin(), sequence.end(), 0u);
    EXPECT_EQ (indicesOf (triangles), sequence);

    // As in the file: positions, then per face its corners' positions, texture coordinates and normal.
    const glm::vec3 positions[] = { { 0, 0, 0 }, { 1, 0, 0 }, { 1, 1, 0 }, { 0, 1, 0 }, { 0, 0, 1 }, { 1, 0, 1 }, { 1, 1, 1 }, { 0, 1, 1 } };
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
    EXPECT_EQ (scene.node (0)->label.getValue(), juce::String (juce::CharPointer_UTF8 ("caf\xc3\xa9")));
    EXPECT_EQ (scene.node (1)->label.getValue(), juce::String (juce::CharPointer_UTF8 ("caf\xc3\xa9 2")));
    EXPECT_EQ (scene.node (2)->label.getValue().length(), 3);
}

TEST_F (ObjFileFormatTest, CornersWithoutAttributesOrWithIndicesOutsideTheListsGetTheDefaults)
{
    const auto scene = read (obj, fixture ("FuzzObjReaderSeeds/defaults.obj"));
    ASSERT_EQ (scene.numNodes(), 1) << scene.reports;
    EXPECT_TRUE (scene.reports.isEmpty()) << "the parser's warnings are dropped: " << scene.reports;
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
    EXPECT_EQ (scene.mesh (0).getPrimitives().size(), 0);
    EXPECT_EQ (scene.mesh (0).getNumVertices(), 0u);
}

TEST_F (ObjFileFormatTest, EveryLedObjFaceIsOneLedAtItsCentreWithItsNormalisedNormal)
{
    const auto scene = read (ledObj, fixture ("FuzzLedObjReaderSeeds/leds.ledobj"));
    ASSERT_EQ (scene.numNodes(), 3) << scene.reports;
    EXPECT_EQ (scene.group()->label.getValue(), "leds.ledobj");
    EXPECT_EQ (scene.file->codec.getValue(), "OBJ");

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
    EXPECT_TRUE (near (triangle.getNormalBuffer().getElements()[0], glm::vec3 (0, 2, 1) / std::sqrt (5.0f)));
    const auto uv = triangle.findTexCoordBuffer()->getElements()[0];
    EXPECT_NEAR (uv.x, 1.0f / 3.0f, 1e-6f);
    EXPECT_NEAR (uv.y, 1.0f / 3.0f, 1e-6f);

    // A quad is two LEDs, one per triangle of the parser's triangulation: together at its centre.
    ASSERT_EQ (ledsOf (1), 2u);
    const auto* quad = scene.mesh (1).findPositionBuffer()->getElements();
    EXPECT_TRUE (near ((quad[0] + quad[1]) / 2.0f, glm::vec3 (1.5f, 1.5f, 0))) << quad[0].x << " " << quad[0].y << " / " << quad[1].x << " " << quad[1].y;
    EXPECT_NE (quad[0], quad[1]);

    ASSERT_EQ (ledsOf (2), 1u);
    EXPECT_EQ (scene.mesh (2).getNormalBuffer().getElements()[0], glm::vec3 (0, 1, 0)) << "corner normals that cancel out";
    EXPECT_EQ (scene.mesh (2).findPositionBuffer()->getElements()[0], glm::vec3 (1, 1, 0));

    const auto cube = read (ledObj, fixture ("FuzzLedObjReaderSeeds/cube.ledobj"));
    ASSERT_EQ (cube.numNodes(), 1) << cube.reports;
    EXPECT_EQ (cube.mesh (0).getNumVertices(), 12u);
}

TEST_F (ObjFileFormatTest, FailuresReportTheReasonAndReadNothing)
{
    const struct
    {
        const char* name;
        const char* text; // null: no file
        const char* message;
    } cases[] = {
        { "missing.obj", nullptr, "Failed to open missing.obj" },
        { "zero.obj", "v 0 0 0\nf 0 1 1\n", "Failed parse `f' line(e.g. zero value for face index. line 2.)\n" },
        { "zero.ledobj", "v 0 0 0\nl 1 0\n", "Failed parse `l' line(e.g. zero value for vertex index. line 2.)\n" },
    };
    for (const auto& c : cases)
    {
        const auto path = c.text != nullptr ? folders.file (c.name, c.text) : folders.root.getChildFile (c.name);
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
        EXPECT_EQ (numPositions (mesh), 4u) << c.name;
    }
}

} // namespace objFileFormatTest
