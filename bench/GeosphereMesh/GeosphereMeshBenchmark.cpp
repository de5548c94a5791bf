// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// A geosphere of six subdivisions (40962 points, 81920 triangles) generated again every frame,
// against a hand-written loop doing the same work into plain vectors that keep their capacity: the
// same points and vertex attributes, the same ordered midpoint cache, the seam split, and the
// points, triangles and closed wireframe loops (with their adjacency). Exits non-zero when either
// side did not build what the other did.
#include "../Support/GeometryBenchClassSystem.h"
#include "../Support/PairedRatio.h"

#include "Libraries/Graphics/Context/GraphicsContextLibrary.h"
#include "Libraries/Graphics/OpenGL/GraphicsLibrary.h"
#include "Libraries/VimorSDK/Graphics/Geometry/GeometryPrimitive.h"
#include "Libraries/VimorSDK/Library/VimorSDKLibrary.h"
#include "Plugins/Standard/3dLayers/Generator/Mesh/GeosphereGeometry.h"
#include "Plugins/Standard/3dLayers/Library/_3dLayersLibrary.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <map>
#include <vector>

namespace
{
constexpr float pi = 3.14159265358979f;

/** The plain side. */
struct PlainGeosphere
{
    // Ends each strip in loops and loopsAdjacency. With all 32 bits set it lies far above any
    // vertex index built here, so it can't be taken for a vertex.
    static constexpr std::uint32_t restart = 0xFFFFFFFFu;

    // The vertex attributes grow in step, one entry per vertex. points stops growing before the
    // seam split, so afterwards positions holds the same points followed by the seam copies.
    std::vector<glm::vec3> points, positions, normals, tangents, bitangents;
    std::vector<glm::vec2> texCoords;
    // next collects the triangles of the level being built and then swaps with triangles, so both
    // buffers are used again.
    std::vector<std::array<std::uint32_t, 3>> triangles, next;
    std::map<std::uint64_t, std::uint32_t> midpoints;
    std::vector<std::uint32_t> pointIndices, triangleIndices, loops, loopsAdjacency;

    // Projects p onto the unit sphere and appends it with its attributes, returning the new vertex
    // index. p must not be the zero vector, since its length is a divisor. During subdivision a
    // vertex index is also an index into points.
    std::uint32_t addPoint (const glm::vec3& p)
    {
        // The order of the additions matters: float sums depend on it, and sameAsPlain compares
        // the results exactly, without a tolerance.
        const float s = std::sqrt (p.y * p.y + p.x * p.x + p.z * p.z), r = 1.0f / s;
        const glm::vec3 n (p.x * r, p.y * r, p.z * r);
        points.push_back (n);
        // phi turns around the y axis from +z towards +x, and theta runs down from +y. A point on
        // +z gets u = 0.5, one on +x gets phi = pi / 2 and so u = 0.75; the seam where u jumps
        // between 1 and 0 lies towards -z.
        const float phi = std::atan2 (n.x, n.z), theta = std::acos (n.y);
        const glm::vec3 T (std::cos (phi), 0.0f, -std::sin (phi));
        positions.push_back (n);
        normals.push_back (n);
        texCoords.push_back ({ phi / (2.0f * pi) + 0.5f, theta / pi });
        // Tangent and bitangent are the derivatives of the position by u and v, so they aren't
        // unit vectors: the tangent's length is 2 pi sin(theta), which shrinks to zero at the
        // poles.
        tangents.push_back (2.0f * pi * std::sin (theta) * T);
        bitangents.push_back (pi * glm::cross (T, n));
        return (std::uint32_t) positions.size() - 1;
    }

    // Returns the vertex halfway along the edge i-j, adding it the first time. Two triangles that
    // share an edge thus share its midpoint too.
    std::uint32_t midpoint (std::uint32_t i, std::uint32_t j)
    {
        // The smaller index goes in the upper half, so the direction of the edge doesn't matter:
        // (5, 11) and (11, 5) both give 5 * 2^32 + 11 = 21474836491.
        const auto key = ((std::uint64_t) std::min (i, j) << 32) + std::max (i, j);
        // lower_bound serves both cases: it finds an existing key, or gives the place where the
        // new one belongs. addPoint doesn't touch the map, so the iterator is still a valid hint
        // afterwards.
        const auto found = midpoints.lower_bound (key);
        if (found != midpoints.end() && found->first == key)
            return found->second;
        const auto index = addPoint ((points[i] + points[j]) * 0.5f);
        midpoints.emplace_hint (found, key, index);
        return index;
    }

    // Every level splits each triangle into four and adds one point per edge: the 12 points, 30
    // edges and 20 triangles of the start become 42 points and 80 triangles after one level.
    void build (int levels)
    {
        // clear keeps a vector's capacity, so a repeated build of the same size fills memory it
        // already has. The map, in contrast, frees its nodes and allocates them again.
        for (auto* v : { &points, &positions, &normals, &tangents, &bitangents })
            v->clear();
        texCoords.clear();
        triangles.clear();
        midpoints.clear();
        for (auto* v : { &pointIndices, &triangleIndices, &loops, &loopsAdjacency })
            v->clear();
        const float g = (float) ((1.0 + std::sqrt (5.0)) / 2.0);
        // The corners of an icosahedron, not yet of unit length. Their order fixes vertex indices
        // 0 to 11, which the triangle table below refers to.
        const glm::vec3 corners[] = { { -1, g, 0 }, { 1, g, 0 }, { -1, -g, 0 }, { 1, -g, 0 }, { 0, -1, g }, { 0, 1, g }, { 0, -1, -g }, { 0, 1, -g }, { g, 0, -1 }, { g, 0, 1 }, { -g, 0, -1 }, { -g, 0, 1 } };
        for (const auto& corner : corners)
            addPoint (corner);
        triangles = { { 0, 11, 5 }, { 0, 5, 1 }, { 0, 1, 7 }, { 0, 7, 10 }, { 0, 10, 11 }, { 1, 5, 9 }, { 5, 11, 4 }, { 11, 10, 2 }, { 10, 7, 6 }, { 7, 1, 8 }, { 3, 9, 4 }, { 3, 4, 2 }, { 3, 2, 6 }, { 3, 6, 8 }, { 3, 8, 9 }, { 4, 9, 5 }, { 2, 4, 11 }, { 6, 2, 10 }, { 8, 6, 7 }, { 9, 8, 1 } };
        for (int level = 0; level < levels; ++level)
        {
            next.clear();
            for (const auto& [i0, i1, i2] : triangles)
            {
                // The three calls run in this order and may each append a vertex, so the order
                // decides the indices that sameAsPlain compares.
                const auto a = midpoint (i0, i1), b = midpoint (i1, i2), c = midpoint (i2, i0);
                // Three corner triangles and the middle one, all wound like their parent. Their
                // order also shows in the index lists.
                next.push_back ({ i0, a, c });
                next.push_back ({ i1, b, a });
                next.push_back ({ i2, c, b });
                next.push_back ({ a, b, c });
            }
            std::swap (triangles, next);
        }
        for (auto& t : triangles)
        {
            // A triangle whose u values span more than half the texture crosses the seam. With
            // 0.98, 0.99 and 0.02 the span is 0.97, so the first two corners get copies at -0.02
            // and -0.01, and u runs continuously over the triangle.
            const float u[] = { texCoords[t[0]].x, texCoords[t[1]].x, texCoords[t[2]].x };
            if (std::max ({ u[0], u[1], u[2] }) - std::min ({ u[0], u[1], u[2] }) <= 0.5f)
                continue;
            for (int c = 0; c < 3; ++c)
                if (u[c] > 0.5f)
                {
                    // The vertex is copied, not changed, because triangles on the other side of
                    // the seam still use its old u. Copies aren't shared: each crossing triangle
                    // adds its own.
                    const auto o = t[(size_t) c];
                    positions.push_back (glm::vec3 (positions[o]));
                    normals.push_back (glm::vec3 (normals[o]));
                    tangents.push_back (glm::vec3 (tangents[o]));
                    bitangents.push_back (glm::vec3 (bitangents[o]));
                    texCoords.push_back ({ u[c] - 1.0f, texCoords[o].y });
                    t[(size_t) c] = (std::uint32_t) positions.size() - 1;
                }
        }
        // Runs over points, not positions, so the seam copies don't appear as extra points.
        for (std::uint32_t i = 0; i < (std::uint32_t) points.size(); ++i)
            pointIndices.push_back (i);
        for (const auto& [i0, i1, i2] : triangles)
        {
            triangleIndices.insert (triangleIndices.end(), { i0, i1, i2 });
            // A strip doesn't close itself, so the first corner is repeated before the restart
            // index.
            loops.insert (loops.end(), { i0, i1, i2, i0, restart });
            // A closed loop's adjacency wraps around: the vertex before the last, then the second.
            loopsAdjacency.insert (loopsAdjacency.end(), { i2, i0, i1, i2, i0, i1, restart });
        }
    }
};

// Joins the indices of the matching primitives in their order. The type is needed besides the
// name, because the wireframe exists both as plain strips and as strips with adjacency. Without a
// match the result is empty.
std::vector<std::uint32_t> indicesOf (vimor::GeosphereGeometry& g, const char* name, graphics::PrimitiveType::Value type)
{
    std::vector<std::uint32_t> indices;
    for (int i = 0; i < g.getPrimitives().size(); ++i)
        if (auto* p = g.getPrimitives().get (i); p->getName() == name && p->getType() == type)
            indices.insert (indices.end(), p->getIndices(), p->getIndices() + p->getNumIndices());
    return indices;
}

// Compares positions, texture coordinates and the four index lists exactly. The number of
// positions is checked before their elements are read, because std::equal gets no end for the
// engine's buffer.
bool sameAsPlain (vimor::GeosphereGeometry& g, const PlainGeosphere& plain)
{
    const auto* positions = g.findPositionBuffer();
    const auto* texCoords = g.findTexCoordBuffer();
    if (positions == nullptr || positions->getNumElements() != plain.positions.size() || ! std::equal (plain.positions.begin(), plain.positions.end(), positions->getElements()))
        return false;
    if (texCoords == nullptr || ! std::equal (plain.texCoords.begin(), plain.texCoords.end(), texCoords->getElements()))
        return false;
    using Type = graphics::PrimitiveType;
    return indicesOf (g, "Points", Type::points) == plain.pointIndices && indicesOf (g, "geosphere triangle", Type::triangles) == plain.triangleIndices && indicesOf (g, "geosphere wireframe", Type::lineStrip) == plain.loops && indicesOf (g, "geosphere wireframe", Type::lineStripAdjacency) == plain.loopsAdjacency;
}

void BM_GeosphereSubdivisionSix (benchmark::State& state)
{
    // A static initialiser runs once, even if the benchmark function is called again.
    static const bool ready = [] {
        benchSupport::setUpGeometryClassSystem();
        return true;
    }();
    (void) ready;
    auto* g = static_cast<vimor::GeosphereGeometry*> (qel::classOf<vimor::GeosphereGeometry>()->createObject (nullptr));
    g->addReference();
    g->subdivision.setValue (6);
    PlainGeosphere plain;
    // Both sides are built and compared before the measurement, so the plain vectors already have
    // their capacity in the first measured frame.
    g->ensureGenerated();
    plain.build (6);
    if (! sameAsPlain (*g, plain))
    {
        std::fprintf (stderr, "the two sides differ: %u vertices against %zu\n", g->getNumVertices(), plain.positions.size());
        std::exit (1);
    }

    pairedRatio::Result result;
    for (auto _ : state)
    {
        result = pairedRatio::measure (
            [&] {
                g->invalidate();
                g->ensureGenerated();
                benchmark::DoNotOptimize (g->getNumVertices());
            },
            [&] {
                plain.build (6);
                benchmark::DoNotOptimize (plain.positions.data());
            },
            40, 5);
    }
    // Compares again, since state left over from one rebuild to the next would show only after
    // repeated frames.
    if (! sameAsPlain (*g, plain))
    {
        std::fprintf (stderr, "the two sides differ after the measured frames\n");
        std::exit (1);
    }
    pairedRatio::setCounters (state, result);
    pairedRatio::print ("geosphere of 6 subdivisions / plain vectors", result);
    g->releaseReference();
}
// One iteration is enough, because measure repeats both sides itself.
BENCHMARK (BM_GeosphereSubdivisionSix)->Iterations (1)->Unit (benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
