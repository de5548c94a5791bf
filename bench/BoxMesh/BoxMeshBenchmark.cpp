// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// A default box (10 segments per axis) whose width slice changes every frame, so that its
// vertices and primitives are rebuilt, against a hand-written loop filling the same five
// attributes and the same strip, line (with their adjacency copies and end vertices) and point
// indices into plain vectors that keep their capacity. Exits non-zero when either side did not
// build what the other did.
#include "../Support/GeometryBenchClassSystem.h"
#include "../Support/PairedRatio.h"

#include "Libraries/Graphics/Context/GraphicsContextLibrary.h"
#include "Libraries/Graphics/OpenGL/GraphicsLibrary.h"
#include "Libraries/VimorSDK/Graphics/Geometry/GeometryPrimitive.h"
#include "Libraries/VimorSDK/Library/VimorSDKLibrary.h"
#include "Plugins/Standard/3dLayers/Generator/Mesh/BoxGeometry.h"
#include "Plugins/Standard/3dLayers/Library/_3dLayersLibrary.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace
{
/** The plain side: the box's grids and primitives in vectors, in the box's order. Each line
    sub-strip also gets its adjacency copy: a new end vertex at each end (a copy of the end vertex,
    its position extrapolated outwards), which the engine's strips must build for thick lines. */
struct PlainBox
{
    static constexpr std::uint32_t restart = 0xFFFFFFFFu;

    std::vector<glm::vec3> positions, normals, tangents, bitangents;
    std::vector<glm::vec2> texCoords;
    std::vector<std::uint32_t> strip, horizontal, horizontalAdjacency, vertical, verticalAdjacency, points;

    /** A copy of vertex v1 moved outwards from v2 (and v3), for an end of a sub-strip of m vertices. */
    std::uint32_t addEndVertex (std::uint32_t v1, std::uint32_t v2, std::uint32_t v3, std::uint32_t m)
    {
        const auto index = (std::uint32_t) positions.size();
        const auto a = positions[v1];
        glm::vec3 position = a;
        if (m == 2)
            position = 2.0f * a - positions[v2];
        else if (m >= 3)
            position = positions[v3] + 3.0f * a - 3.0f * positions[v2];
        positions.push_back (position);
        normals.push_back (glm::vec3 (normals[v1]));
        texCoords.push_back (glm::vec2 (texCoords[v1]));
        tangents.push_back (glm::vec3 (tangents[v1]));
        bitangents.push_back (glm::vec3 (bitangents[v1]));
        return index;
    }

    /** One open sub-strip of count indices first, first + stride, … into line and adjacency. */
    void addSubStrip (std::vector<std::uint32_t>& line, std::vector<std::uint32_t>& adjacency, std::uint32_t first, std::uint32_t count, std::uint32_t stride)
    {
        if (count == 0)
            return;
        const auto last = first + (count - 1) * stride;
        const auto front = addEndVertex (first, first + stride, first + 2 * stride, count);
        const auto back = addEndVertex (last, last - stride, last - 2 * stride, count);
        adjacency.push_back (front);
        for (std::uint32_t i = 0; i < count; ++i)
        {
            line.push_back (first + i * stride);
            adjacency.push_back (first + i * stride);
        }
        adjacency.push_back (back);
        line.push_back (restart);
        adjacency.push_back (restart);
    }

    void build (float w0, float w1)
    {
        for (auto* v : { &positions, &normals, &tangents, &bitangents })
            v->clear();
        texCoords.clear();
        for (auto* v : { &strip, &horizontal, &horizontalAdjacency, &vertical, &verticalAdjacency, &points })
            v->clear();
        const std::uint32_t n = 11;
        struct Face
        {
            glm::vec3 u, v, centre;
        };
        // Vertices in the box's order: +X, -X, +Z, -Z, +Y, -Y.
        const Face faces[] = { { { 0, 0, -1 }, { 0, -1, 0 }, { 0.5f, 0, 0 } }, { { 0, 0, 1 }, { 0, -1, 0 }, { -0.5f, 0, 0 } }, { { 1, 0, 0 }, { 0, -1, 0 }, { 0, 0, 0.5f } }, { { -1, 0, 0 }, { 0, -1, 0 }, { 0, 0, -0.5f } }, { { 1, 0, 0 }, { 0, 0, 1 }, { 0, 0.5f, 0 } }, { { 1, 0, 0 }, { 0, 0, -1 }, { 0, -0.5f, 0 } } };
        for (const auto& f : faces)
        {
            const auto normal = glm::normalize (glm::cross (f.v, f.u));
            for (std::uint32_t i = 0; i < n; ++i)
                for (std::uint32_t j = 0; j < n; ++j)
                {
                    const float s = (float) j / (float) (n - 1), t = (float) i / (float) (n - 1);
                    positions.push_back (f.centre + (s - 0.5f) * f.u + (t - 0.5f) * f.v);
                    normals.push_back (normal);
                    texCoords.push_back ({ s, t });
                    tangents.push_back (f.u);
                    bitangents.push_back (f.v);
                }
        }
        // Primitives in the box's order: -Z, +Z, -X, +X, +Y, -Y (indices into the list above).
        const int order[] = { 3, 2, 1, 0, 4, 5 };
        for (const int face : order)
        {
            // The box's ranges: +Z mirrors the slice, -X keeps nothing of a partial one.
            float u0 = w0, u1 = w1;
            if (face == 2)
            {
                u0 = 1.0f - w1;
                u1 = 1.0f - w0;
            }
            else if (face == 1 && ! (w0 == 0.0f && w1 == 1.0f))
            {
                u1 = 0.0f;
            }
            const auto first = (std::uint32_t) face * n * n;
            const auto c0 = (std::uint32_t) ((float) n * u0), c1 = std::max (c0, (std::uint32_t) ((float) n * u1));
            if (c0 == c1)
                continue;
            for (std::uint32_t r = 0; r + 1 < n; ++r)
            {
                for (auto c = c0; c < c1; ++c)
                {
                    strip.push_back (first + r * n + c);
                    strip.push_back (first + (r + 1) * n + c);
                }
                strip.push_back (restart);
            }
            for (std::uint32_t r = 0; r < n; ++r)
                addSubStrip (horizontal, horizontalAdjacency, first + r * n + c0, c1 - c0, 1);
            for (auto c = c0; c < c1; ++c)
                addSubStrip (vertical, verticalAdjacency, first + c, n, n);
            for (std::uint32_t r = 0; r < n; ++r)
                for (auto c = c0; c < c1; ++c)
                    points.push_back (first + r * n + c);
        }
    }
};

/** Whether the box holds what the plain side built: every position, and each kind of primitive's
    indices in order. */
bool sameAsPlain (vimor::BoxGeometry& box, const PlainBox& plain)
{
    const auto* positions = box.findPositionBuffer();
    if (positions == nullptr || positions->getNumElements() != plain.positions.size() || ! std::equal (plain.positions.begin(), plain.positions.end(), positions->getElements()))
        return false;
    using Type = graphics::PrimitiveType;
    struct Kind
    {
        const char* name;
        Type::Value type;
        const std::vector<std::uint32_t>* plain;
    };
    const Kind kinds[] = { { "Plane", Type::triangleStrip, &plain.strip }, { "Horizontal Lines", Type::lineStrip, &plain.horizontal }, { "Horizontal Lines", Type::lineStripAdjacency, &plain.horizontalAdjacency }, { "Vertical Lines", Type::lineStrip, &plain.vertical }, { "Vertical Lines", Type::lineStripAdjacency, &plain.verticalAdjacency }, { "Points", Type::points, &plain.points } };
    for (const auto& kind : kinds)
    {
        std::vector<std::uint32_t> indices;
        for (int i = 0; i < box.getPrimitives().size(); ++i)
            if (auto* p = box.getPrimitives().get (i); p->getName() == kind.name && p->getType() == kind.type)
                indices.insert (indices.end(), p->getIndices(), p->getIndices() + p->getNumIndices());
        if (indices != *kind.plain)
            return false;
    }
    return true;
}

void BM_BoxWidthSliceChangingEveryFrame (benchmark::State& state)
{
    static const bool ready = [] {
        benchSupport::setUpGeometryClassSystem();
        return true;
    }();
    (void) ready;
    auto* box = static_cast<vimor::BoxGeometry*> (qel::classOf<vimor::BoxGeometry>()->createObject (nullptr));
    box->addReference();
    PlainBox plain;
    // Each side counts its own frames, so that in every pair both build the same slice (one shared
    // count gave the two sides opposite slices, and the ratios of a pair mixed unequal work).
    int engineFrame = 0, plainFrame = 0;
    auto slice = [] (int& frame) { return (frame++ % 2) == 0 ? 0.5 : 1.0; };

    // Both sides build the same grids and the same primitives before anything is measured, at both
    // slices the loop alternates between.
    for (const double end : { 0.5, 1.0 })
    {
        box->widthSlice.setBeginEnd (0.0, end);
        box->ensureGenerated();
        plain.build (0.0f, (float) end);
        if (! sameAsPlain (*box, plain))
        {
            std::fprintf (stderr, "the two sides differ at the slice (0, %g): %u vertices and %d primitives against %zu vertices\n", end,
                          box->getNumVertices(), box->getPrimitives().size(), plain.positions.size());
            std::exit (1);
        }
    }

    pairedRatio::Result result;
    for (auto _ : state)
    {
        result = pairedRatio::measure (
            [&] {
                box->widthSlice.setBeginEnd (0.0, slice (engineFrame));
                box->ensureGenerated();
                benchmark::DoNotOptimize (box->getNumVertices());
            },
            [&] {
                plain.build (0.0f, (float) slice (plainFrame));
                benchmark::DoNotOptimize (plain.positions.data());
            },
            400, 50);
    }
    pairedRatio::setCounters (state, result);
    pairedRatio::print ("box rebuilt per frame / plain vectors", result);
    box->releaseReference();
}
BENCHMARK (BM_BoxWidthSliceChangingEveryFrame)->Iterations (1)->Unit (benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
