// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// An OBJ file of 10^6 triangles (a grid of 1000 x 500 quads with texture coordinates and normals)
// read by the OBJ reader into a 3D group, against tinyobjloader's stream loader alone reading the
// same file (triangulating, no material reader): what the reader adds over parsing is building
// the mesh. Both sides open the file themselves and free what they read. Exits non-zero when
// either side did not read the 10^6 triangles.
#include "../Support/GeometryBenchClassSystem.h"
#include "../Support/PairedRatio.h"

#include "Libraries/Framework/Pointer/ObjectSharedPointer.h"
#include "Libraries/Graphics/Context/GraphicsContextLibrary.h"
#include "Libraries/Graphics/OpenGL/GraphicsLibrary.h"
#include "Libraries/VimorSDK/File/Scene3dFile.h"
#include "Libraries/VimorSDK/Graphics/Geometry/BufferArrayGeometry.h"
#include "Libraries/VimorSDK/Layer/3d/Group3d.h"
#include "Libraries/VimorSDK/Layer/3d/Node.h"
#include "Libraries/VimorSDK/Layer/3d/NodeGenerator.h"
#include "Libraries/VimorSDK/Library/VimorSDKLibrary.h"
#include "Plugins/Standard/3dLayers/FileFormat/ObjFileFormat.h"
#include "Plugins/Standard/3dLayers/Library/_3dLayersLibrary.h"

#include <tiny_obj_loader.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace
{
constexpr int columns = 1000, rows = 500; // quads: 2 * 1000 * 500 = 10^6 triangles

/** Writes the grid: one position, texture coordinate and normal per grid point, one quad per cell. */
void writeGrid (const juce::File& file)
{
    std::ofstream out (file.getFullPathName().toStdString());
    out << "o grid\n";
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= columns; ++c)
            out << "v " << c * 0.01 << ' ' << 0.001 * ((r * 7 + c * 3) % 11) << ' ' << r * 0.01 << '\n';
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= columns; ++c)
            out << "vt " << (double) c / columns << ' ' << (double) r / rows << '\n';
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= columns; ++c)
            out << "vn 0 1 " << 0.001 * (c % 5) << '\n';
    const auto point = [] (int r, int c) { return std::to_string (r * (columns + 1) + c + 1); };
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
        {
            out << 'f';
            for (const auto& p : { point (r, c), point (r + 1, c), point (r + 1, c + 1), point (r, c + 1) })
                out << ' ' << p << '/' << p << '/' << p;
            out << '\n';
        }
}

/** The triangles the reader's group holds (its one node's mesh), or 0. */
std::uint64_t numTrianglesRead (vimor::Element* content)
{
    auto* group = qel::dynamicCast<vimor::Group3d> (content);
    if (group == nullptr || group->renderables.size() != 1)
        return 0;
    auto* node = qel::dynamicCast<vimor::Node> (group->renderables.getElement (0));
    auto* generator = node != nullptr ? qel::dynamicCast<vimor::OwnedNodeGenerator> (node->generator.get()) : nullptr;
    if (generator == nullptr || generator->geometry.getNumVertices() != 3u * columns * rows * 2)
        return 0;
    return generator->geometry.getNumTriangles();
}

/** tinyobjloader alone; the number of triangles it read. */
std::uint64_t readWithParserAlone (const juce::File& file)
{
    std::ifstream stream (file.getFullPathName().toStdString(), std::ios::binary);
    tinyobj::attrib_t attributes;
    std::vector<tinyobj::shape_t> shapes;
    std::vector<tinyobj::material_t> materials;
    std::string warnings, errors;
    if (! tinyobj::LoadObj (&attributes, &shapes, &materials, &warnings, &errors, &stream, nullptr, true, true) || shapes.size() != 1)
        return 0;
    return shapes[0].mesh.num_face_vertices.size();
}

void BM_ObjFileOfAMillionTriangles (benchmark::State& state)
{
    benchSupport::setUpGeometryClassSystem();
    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("vimor-obj-bench-" + juce::Uuid().toString());
    folder.createDirectory();
    const auto file = folder.getChildFile ("grid.obj");
    writeGrid (file);
    std::printf ("%s: %.1f MB\n", file.getFullPathName().toRawUTF8(), (double) file.getSize() / 1e6);

    vimor::Scene3dFile scene (file);
    const vimor::ObjFileFormat format;
    const auto engine = [&] {
        vimor::FileLoadContext load (scene, nullptr);
        juce::String codec, message;
        const qel::ObjectReference group (format.importGroup3d (load, codec, message));
        return numTrianglesRead (qel::dynamicCast<vimor::Element> (group.get()));
    };
    const std::uint64_t expected = 2ull * columns * rows;
    const auto engineTriangles = engine(), referenceTriangles = readWithParserAlone (file);
    if (engineTriangles != expected || referenceTriangles != expected)
    {
        std::fprintf (stderr, "triangles read: reader %llu, parser alone %llu, expected %llu\n", (unsigned long long) engineTriangles,
                      (unsigned long long) referenceTriangles, (unsigned long long) expected);
        folder.deleteRecursively();
        std::exit (1);
    }

    pairedRatio::Result result;
    for (auto _ : state)
        result = pairedRatio::measure ([&] { benchmark::DoNotOptimize (engine()); }, [&] { benchmark::DoNotOptimize (readWithParserAlone (file)); }, 12, 1);
    pairedRatio::setCounters (state, result);
    pairedRatio::print ("OBJ reader / tinyobjloader alone", result);
    folder.deleteRecursively();
}
BENCHMARK (BM_ObjFileOfAMillionTriangles)->Iterations (1)->Unit (benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
