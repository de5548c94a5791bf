// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// A default torus (80 by 20 segments) whose twist changes every frame, so that its vertices and
// primitives are rebuilt, against a hand-written loop filling the same five attributes and the same
// closed line loops (with their adjacency), surface strip and point indices into plain vectors
// that keep their capacity. Exits non-zero when either side did not build what the other did.
#include "../Support/GeometryBenchClassSystem.h"
#include "../Support/PairedRatio.h"

#include "Libraries/Graphics/Context/GraphicsContextLibrary.h"
#include "Libraries/Graphics/OpenGL/GraphicsLibrary.h"
#include "Libraries/VimorSDK/Graphics/Geometry/GeometryPrimitive.h"
#include "Libraries/VimorSDK/Library/VimorSDKLibrary.h"
#include "Plugins/Standard/3dLayers/Generator/Mesh/TorusGeometry.h"
#include "Plugins/Standard/3dLayers/Library/_3dLayersLibrary.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace
{
constexpr float pi = 3.14159265358979f;
// Each row stores nx + 1 = 81 vertices, because column nx closes the ring with texture coordinate
// 1 where column 0 has 0. Vertex i of row r has the index r * stride + i, and the rows 0 to ny
// give 21 * 81 = 1701 vertices.
constexpr std::uint32_t nx = 80, ny = 20, stride = nx + 1;

/** The plain side. */
struct PlainTorus
{
    // Ends one strip inside a shared index list. It cannot be mistaken for a vertex, since the
    // highest index here is 1700.
    static constexpr std::uint32_t restart = 0xFFFFFFFFu;

    std::vector<glm::vec3> positions, normals, tangents, bitangents;
    std::vector<glm::vec2> texCoords;
    std::vector<std::uint32_t> vertical, verticalAdjacency, horizontal, horizontalAdjacency, surface, points;

    /** One closed loop of count indices first, first + step, …: its adjacency wraps around. */
    static void addLoop (std::vector<std::uint32_t>& line, std::vector<std::uint32_t>& adjacency, std::uint32_t first, std::uint32_t count, std::uint32_t step)
    {
        // The last vertex of a loop lies where the first one does, so the neighbour before the
        // first is the last but one, not the last. For the vertical loop of column 0 (count 21,
        // step 81) that is 19 * 81 = 1539, and the neighbour after the last is 81.
        adjacency.push_back (first + (count - 2) * step);
        for (std::uint32_t k = 0; k < count; ++k)
        {
            line.push_back (first + k * step);
            adjacency.push_back (first + k * step);
        }
        adjacency.push_back (first + step);
        line.push_back (restart);
        adjacency.push_back (restart);
    }

    // Clears all ten vectors first, since everything below appends. Their final sizes do not
    // depend on the twist.
    void build (float twist)
    {
        for (auto* v : { &positions, &normals, &tangents, &bitangents })
            v->clear();
        texCoords.clear();
        for (auto* v : { &vertical, &verticalAdjacency, &horizontal, &horizontalAdjacency, &surface, &points })
            v->clear();
        const float R = 1.0f, t = 0.2f;
        for (std::uint32_t r = 0; r <= ny; ++r)
            for (std::uint32_t i = 0; i <= nx; ++i)
            {
                // The twist is spread evenly along the ring: with a twist of 1.5, column 40 of 80
                // adds 0.75 to phi in every row.
                const float theta = 2.0f * pi * (float) i / (float) nx, phi = 2.0f * pi * (float) r / (float) ny + twist * (float) i / (float) nx;
                const float st = std::sin (theta), ct = std::cos (theta), sp = std::sin (phi), cp = std::cos (phi), ring = R + t * cp;
                positions.push_back ({ ring * ct, ring * st, -t * sp });
                normals.push_back ({ cp * ct, cp * st, -sp });
                texCoords.push_back ({ (float) i / (float) nx, (float) r / (float) ny });
                // The tangent and bitangent are the derivatives of the position by the two texture
                // coordinates, with phi held fixed for the first, hence the factor 2 * pi and no
                // normalisation.
                tangents.push_back (2.0f * pi * ring * glm::vec3 (-st, ct, 0.0f));
                bitangents.push_back (-2.0f * pi * t * glm::vec3 (sp * ct, sp * st, cp));
            }
        // Column nx and row ny only close the loops, so neither starts a loop of its own. That
        // leaves 80 vertical loops of 21 vertices and 20 horizontal ones of 81.
        for (std::uint32_t i = 0; i < nx; ++i)
            addLoop (vertical, verticalAdjacency, i, ny + 1, stride);
        for (std::uint32_t r = 0; r < ny; ++r)
            addLoop (horizontal, horizontalAdjacency, r * stride, nx + 1, 1);
        for (std::uint32_t r = 0; r < ny; ++r)
        {
            // Zigzags between two neighbouring rows: 162 indices give 160 triangles per strip,
            // 3200 for the whole surface.
            for (std::uint32_t c = 0; c <= nx; ++c)
                surface.insert (surface.end(), { r * stride + c, (r + 1) * stride + c });
            surface.push_back (restart);
        }
        for (std::uint32_t r = 0; r < ny; ++r)
            for (std::uint32_t c = 0; c < nx; ++c)
                points.push_back (r * stride + c);
    }
};

// Positions must be equal float for float, without a tolerance, so regrouping the arithmetic in
// build can make this fail. The sizes are compared first, which keeps std::equal inside the
// engine's buffer.
bool sameAsPlain (vimor::TorusGeometry& torus, const PlainTorus& plain)
{
    const auto* positions = torus.findPositionBuffer();
    if (positions == nullptr || positions->getNumElements() != plain.positions.size() || ! std::equal (plain.positions.begin(), plain.positions.end(), positions->getElements()))
        return false;
    using Type = graphics::PrimitiveType;
    struct Kind
    {
        const char* name;
        Type::Value type;
        const std::vector<std::uint32_t>* plain;
    };
    // Name and type are both needed to tell the kinds apart, as the plain and the adjacency lines
    // share a name.
    const Kind kinds[] = { { "Torus Vertical Lines", Type::lineStrip, &plain.vertical }, { "Torus Vertical Lines", Type::lineStripAdjacency, &plain.verticalAdjacency }, { "Torus Horizontal Lines", Type::lineStrip, &plain.horizontal }, { "Torus Horizontal Lines", Type::lineStripAdjacency, &plain.horizontalAdjacency }, { "Torus surface", Type::triangleStrip, &plain.surface }, { "Points", Type::points, &plain.points } };
    for (const auto& kind : kinds)
    {
        std::vector<std::uint32_t> indices;
        // All matching primitives are joined in their order, so a kind may be split over several
        // of them. When none matches, the empty list differs from the plain one and the check
        // fails.
        for (int i = 0; i < torus.getPrimitives().size(); ++i)
            if (auto* p = torus.getPrimitives().get (i); p->getName() == kind.name && p->getType() == kind.type)
                indices.insert (indices.end(), p->getIndices(), p->getIndices() + p->getNumIndices());
        if (indices != *kind.plain)
        {
            std::fprintf (stderr, "%s differs: %zu indices against %zu\n", kind.name, indices.size(), kind.plain->size());
            return false;
        }
    }
    return true;
}

void BM_TorusTwistChangingEveryFrame (benchmark::State& state)
{
    static const bool ready = [] {
        benchSupport::setUpGeometryClassSystem();
        return true;
    }();
    (void) ready;
    auto* torus = static_cast<vimor::TorusGeometry*> (qel::classOf<vimor::TorusGeometry>()->createObject (nullptr));
    torus->addReference();
    PlainTorus plain;
    // Each side counts its own frames, so that in every pair both build the same twist.
    int engineFrame = 0, plainFrame = 0;
    // Steps through 0.00 to 0.99 and starts again at frame 100, so two consecutive frames never
    // have the same twist.
    auto twist = [] (int& frame) { return 0.01f * (float) (frame++ % 100); };

    // Checked before anything is timed. These two builds also bring the plain vectors to their
    // full capacity, so the measured ones need no allocation.
    for (const float value : { 0.0f, 1.5f })
    {
        torus->twist.setValue (value, true);
        torus->ensureGenerated();
        plain.build (value);
        if (! sameAsPlain (*torus, plain))
        {
            std::fprintf (stderr, "the two sides differ at the twist %g: %u vertices against %zu\n", value, torus->getNumVertices(), plain.positions.size());
            std::exit (1);
        }
    }

    pairedRatio::Result result;
    for (auto _ : state)
    {
        result = pairedRatio::measure (
            [&] {
                torus->twist.setValue (twist (engineFrame), true);
                torus->ensureGenerated();
                benchmark::DoNotOptimize (torus->getNumVertices());
            },
            [&] {
                plain.build (twist (plainFrame));
                benchmark::DoNotOptimize (plain.positions.data());
            },
            400, 50);
    }
    // The last frame of the engine's side was rebuilt with its twist.
    torus->ensureGenerated();
    // The counter already points past the last frame used: after 450 calls it is 450, and the last
    // twist was that of frame 449, 0.49. A copy is taken because twist increments its argument.
    int lastFrame = engineFrame - 1;
    plain.build (twist (lastFrame));
    if (! sameAsPlain (*torus, plain))
    {
        std::fprintf (stderr, "the torus was not rebuilt with the twist of its last frame\n");
        std::exit (1);
    }
    pairedRatio::setCounters (state, result);
    pairedRatio::print ("torus rebuilt per frame / plain vectors", result);
    torus->releaseReference();
}
BENCHMARK (BM_TorusTwistChangingEveryFrame)->Iterations (1)->Unit (benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
