// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// OBJ files written by assimp (assimp-utils) from a Collada scene of quads and triangles that the
// test writes, and assimp's concave test model: each node's triangle count and the file's position
// count against `assimp info`.
#include "ObjTestSupport.h"

#include <glm/geometric.hpp>

#include <gtest/gtest.h>

#include <vector>

namespace objFileFormatAssimpTest
{
// Checks the OBJ reader against an independent one, the assimp command line tool. The first test
// writes three meshes as Collada, has assimp convert them to OBJ, and compares what `assimp info`
// prints about that file with what the reader returns; the second does the same for a ready-made
// concave model. runAssimp starts the tool and parseInfo turns its printed text into numbers. Both
// tests are skipped where the tool is not installed.
const juce::File assimp ("/usr/bin/assimp");

struct Mesh
{
    const char* name;
    // Added to the positions when they are written; faces and normals do not depend on it.
    glm::vec3 offset;
    std::vector<glm::vec3> positions;
    std::vector<std::vector<int>> faces;
};

/** A Collada document holding the meshes, one node each; every position has one normal. */
juce::String toCollada (const std::vector<Mesh>& meshes)
{
    juce::String geometries, nodes;
    for (const auto& mesh : meshes)
    {
        const juce::String id (mesh.name);
        // The mean of the positions before the offset. Normals point away from it, so a position
        // lying exactly on it would have no direction to normalise. The pyramid's centre is (0.5,
        // 0.2, 0.5), which gives its tip the normal (0, 1, 0).
        glm::vec3 centre (0.0f);
        for (const auto& p : mesh.positions)
            centre += p / (float) mesh.positions.size();
        juce::String positions, normals, counts, corners;
        for (const auto& p : mesh.positions)
        {
            const auto q = p + mesh.offset;
            const auto n = glm::normalize (p - centre);
            positions << q.x << " " << q.y << " " << q.z << " ";
            normals << n.x << " " << n.y << " " << n.z << " ";
        }
        for (const auto& face : mesh.faces)
        {
            // Collada keeps the corner counts and the corners in two flat lists. The pyramid gives
            // "4 3 3 3 3" and sixteen corners. Both inputs sit behind the single offset 0, so one
            // number per corner picks the position and its normal together.
            counts << (int) face.size() << " ";
            for (const int corner : face)
                corners << corner << " ";
        }
        // The float array counts single numbers and the accessor counts triples: the box's 8
        // positions are announced as 24 and 8.
        const auto source = [&id] (const juce::String& kind, const juce::String& values, std::size_t count) {
            return "<source id=\"" + id + "-" + kind + "\"><float_array id=\"" + id + "-" + kind + "-array\" count=\"" + juce::String (count * 3) + "\">" + values + "</float_array><technique_common><accessor source=\"#" + id + "-" + kind + "-array\" count=\"" + juce::String (count) + "\" stride=\"3\"><param name=\"X\" type=\"float\"/><param name=\"Y\" type=\"float\"/><param name=\"Z\" type=\"float\"/></accessor></technique_common></source>\n";
        };
        geometries << "<geometry id=\"" << id << "\" name=\"" << id << "\"><mesh>\n"
                   << source ("positions", positions, mesh.positions.size()) << source ("normals", normals, mesh.positions.size())
                   << "<vertices id=\"" << id << "-vertices\"><input semantic=\"POSITION\" source=\"#" << id << "-positions\"/><input semantic=\"NORMAL\" source=\"#" << id
                   << "-normals\"/></vertices>\n"
                   << "<polylist count=\"" << (int) mesh.faces.size() << "\"><input semantic=\"VERTEX\" source=\"#" << id << "-vertices\" offset=\"0\"/><vcount>" << counts
                   << "</vcount><p>" << corners << "</p></polylist>\n</mesh></geometry>\n";
        nodes << "<node id=\"" << id << "-node\" name=\"" << id << "\"><instance_geometry url=\"#" << id << "\"/></node>\n";
    }
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<COLLADA xmlns=\"http://www.collada.org/2005/11/COLLADASchema\" version=\"1.4.1\">\n"
           "<asset><unit name=\"meter\" meter=\"1\"/><up_axis>Y_UP</up_axis></asset>\n<library_geometries>\n" +
           geometries + "</library_geometries>\n<library_visual_scenes><visual_scene id=\"scene\">\n" + nodes + "</visual_scene></library_visual_scenes>\n<scene><instance_visual_scene url=\"#scene\"/></scene>\n</COLLADA>\n";
}

/** Runs assimp with arguments; its standard output (a test failure when it fails). */
juce::String runAssimp (const juce::StringArray& arguments)
{
    juce::ChildProcess process;
    juce::StringArray command (assimp.getFullPathName());
    command.addArray (arguments);
    if (! process.start (command, juce::ChildProcess::wantStdOut))
    {
        ADD_FAILURE() << "cannot start " << command.joinIntoString (" ");
        return {};
    }
    // The output is read to its end before waiting, since a child process can stall on a full pipe
    // that nobody empties.
    const auto output = process.readAllProcessOutput();
    process.waitForProcessToFinish (60000);
    // A bad exit code marks the test as failed but does not stop it; the output is still returned
    // and parsed.
    EXPECT_EQ (process.getExitCode(), 0u) << command.joinIntoString (" ") << "\n"
                                          << output;
    return output;
}

/** What `assimp info` reports: the total vertex count and each mesh's name and face count. */
struct AssimpInfo
{
    // Stays -1 when the text has no such line, so a missing count cannot pass for a count of zero.
    int vertices = -1;
    juce::StringArray meshNames;
    std::vector<int> meshFaces;
};

AssimpInfo parseInfo (const juce::String& text)
{
    AssimpInfo info;
    juce::StringArray lines;
    lines.addLines (text);
    // Set by the header of the mesh list and cleared by the next blank line. Lines in between are
    // taken as one mesh each, so names and face counts grow in step and share their index.
    bool inMeshes = false;
    for (const auto& line : lines)
    {
        if (line.startsWith ("Vertices:"))
            info.vertices = line.fromFirstOccurrenceOf (":", false, false).trim().getIntValue();
        else if (line.startsWith ("Meshes:  (name)"))
            inMeshes = true;
        else if (inMeshes && line.trim().isEmpty())
            inMeshes = false;
        else if (inMeshes)
        {
            // "    0 (box): [8 / 0 / 12 | triangle]": vertices / bones / faces
            info.meshNames.add (line.fromFirstOccurrenceOf ("(", false, false).upToLastOccurrenceOf ("):", false, false));
            // Cuts " 8 / 0 / 12 " out of the example and keeps what follows the last slash, 12.
            info.meshFaces.push_back (line.fromFirstOccurrenceOf ("[", false, false).upToFirstOccurrenceOf ("|", false, false).fromLastOccurrenceOf ("/", false, false).trim().getIntValue());
        }
    }
    return info;
}

class ObjFileFormatAssimpTest : public _3dLayersTestSupport::PluginSuite
{
protected:
    fileTestSupport::TemporaryFolder folders;
};

TEST_F (ObjFileFormatAssimpTest, NodesAndPositionsOfAnAssimpWrittenFileMatchAssimpInfo)
{
    if (! assimp.existsAsFile())
        GTEST_SKIP() << "/usr/bin/assimp is missing: install assimp-utils (scripts/setup)";

    // Positions differ between meshes, so that the written file shares none.
    const std::vector<Mesh> meshes = {
        { "box",
          { 0, 0, 0 },
          { { 0, 0, 0 }, { 1, 0, 0 }, { 1, 1, 0 }, { 0, 1, 0 }, { 0, 0, 1 }, { 1, 0, 1 }, { 1, 1, 1 }, { 0, 1, 1 } },
          { { 0, 3, 2, 1 }, { 4, 5, 6, 7 }, { 0, 1, 5, 4 }, { 1, 2, 6, 5 }, { 2, 3, 7, 6 }, { 3, 0, 4, 7 } } },
        { "pyramid", { 3, 0, 0 }, { { 0, 0, 0 }, { 1, 0, 0 }, { 1, 0, 1 }, { 0, 0, 1 }, { 0.5f, 1, 0.5f } }, { { 0, 1, 2, 3 }, { 0, 4, 1 }, { 1, 4, 2 }, { 2, 4, 3 }, { 3, 4, 0 } } },
        { "prism", { 6, 0, 0 }, { { 0, 0, 0 }, { 1, 0, 0 }, { 0.5f, 1, 0 }, { 0, 0, 2 }, { 1, 0, 2 }, { 0.5f, 1, 2 } }, { { 0, 2, 1 }, { 3, 4, 5 }, { 0, 1, 4, 3 }, { 1, 2, 5, 4 }, { 2, 0, 3, 5 } } },
    };
    const auto collada = folders.file ("scene.dae", toCollada (meshes));
    const auto written = folders.root.getChildFile ("scene.obj");
    // The exporter is chosen by the -f option: OBJ without a material file.
    runAssimp ({ "export", collada.getFullPathName(), written.getFullPathName(), "-fobjnomtl" });
    ASSERT_TRUE (written.existsAsFile());
    const auto info = parseInfo (runAssimp ({ "info", written.getFullPathName() }));
    // The loop below uses the node index for both lists, so their length must be settled first.
    // The 19 vertices are 8 + 5 + 6 positions.
    ASSERT_EQ (info.meshNames.size(), 3) << info.meshNames.joinIntoString (", ");
    EXPECT_EQ (info.vertices, 19) << "one normal per position: assimp joins the corners of each position";

    const vimor::ObjFileFormat format;
    const auto scene = objTestSupport::read (format, written);
    ASSERT_EQ (scene.numNodes(), info.meshNames.size()) << scene.reports;
    for (int i = 0; i < scene.numNodes(); ++i)
    {
        EXPECT_EQ (scene.node (i)->label.getValue(), info.meshNames[i]);
        // Quads count as two triangles on both sides: 12 for the box, 4 + 2 = 6 for the pyramid
        // and 2 + 6 = 8 for the prism.
        EXPECT_EQ (scene.mesh (i).getNumTriangles(), (std::uint64_t) info.meshFaces[(std::size_t) i]) << info.meshNames[i];
        // Each node is expected to report the positions of the whole file, 19, and not just those
        // its own faces use.
        EXPECT_EQ (objTestSupport::numPositions (scene.mesh (i)), (std::uint64_t) info.vertices) << info.meshNames[i];
    }
}

TEST_F (ObjFileFormatAssimpTest, TheConcaveTestModelHasAsManyTrianglesAsAssimpCutsItInto)
{
    if (! assimp.existsAsFile())
        GTEST_SKIP() << "/usr/bin/assimp is missing: install assimp-utils (scripts/setup)";
    const auto model = objTestSupport::fixture ("FuzzObjReaderSeeds/concave_polygon.obj");
    const auto info = parseInfo (runAssimp ({ "info", model.getFullPathName() }));
    ASSERT_EQ (info.meshFaces.size(), 1u);
    // Fixes the number itself, so that the comparison below cannot succeed on two equal but wrong
    // counts.
    EXPECT_EQ (info.meshFaces[0], 64);

    const vimor::ObjFileFormat format;
    const auto scene = objTestSupport::read (format, model);
    ASSERT_EQ (scene.numNodes(), 1) << scene.reports;
    EXPECT_EQ (scene.mesh (0).getNumTriangles(), (std::uint64_t) info.meshFaces[0]);
}

} // namespace objFileFormatAssimpTest
