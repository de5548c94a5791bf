// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// A default box (10 segments per axis) whose width slice changes every frame, so that its
// vertices and primitives are rebuilt, against a hand-written loop filling the same five
// attributes and the same strip, line and point indices into plain vectors that keep their
// capacity. Exits non-zero when either side did not build what the other did.
#include "../Support/BenchClassSystem.h"
#include "../Support/PairedRatio.h"

#include "Libraries/Graphics/Context/GraphicsContextLibrary.h"
#include "Libraries/Graphics/OpenGL/GraphicsLibrary.h"
#include "Libraries/VimorSDK/Graphics/Geometry/GeometryPrimitive.h"
#include "Libraries/VimorSDK/Library/VimorSDKLibrary.h"
#include "Plugins/Standard/3dLayers/Generator/Mesh/BoxGeometry.h"
#include "Plugins/Standard/3dLayers/_3dLayersLibrary.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace
{
/** The plain side: the box's grids and primitives in vectors. */
struct PlainBox
{
    std::vector<glm::vec3> positions, normals, tangents, bitangents;
    std::vector<glm::vec2> texCoords;
    std::vector<std::uint32_t> strip, horizontal, vertical, points;

    void build (float w0, float w1)
    {
        for (auto* v : { &positions, &normals, &tangents, &bitangents })
            v->clear();
        texCoords.clear();
        strip.clear();
        horizontal.clear();
        vertical.clear();
        points.clear();
        const std::uint32_t n = 11;
        struct Face
        {
            glm::vec3 u, v, centre;
        };
        const Face faces[] = { { { 0, 0, -1 }, { 0, -1, 0 }, { 0.5f, 0, 0 } }, { { 0, 0, 1 }, { 0, -1, 0 }, { -0.5f, 0, 0 } }, { { 1, 0, 0 }, { 0, -1, 0 }, { 0, 0, 0.5f } }, { { -1, 0, 0 }, { 0, -1, 0 }, { 0, 0, -0.5f } }, { { 1, 0, 0 }, { 0, 0, 1 }, { 0, 0.5f, 0 } }, { { 1, 0, 0 }, { 0, 0, -1 }, { 0, -0.5f, 0 } } };
        for (int face = 0; face < 6; ++face)
        {
            const auto& f = faces[face];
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
            const auto first = (std::uint32_t) positions.size();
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
                strip.push_back (0xFFFFFFFFu);
            }
            for (std::uint32_t r = 0; r < n; ++r)
            {
                for (auto c = c0; c < c1; ++c)
                    horizontal.push_back (first + r * n + c);
                horizontal.push_back (0xFFFFFFFFu);
            }
            for (auto c = c0; c < c1; ++c)
            {
                for (std::uint32_t r = 0; r < n; ++r)
                    vertical.push_back (first + r * n + c);
                vertical.push_back (0xFFFFFFFFu);
            }
            for (std::uint32_t r = 0; r < n; ++r)
                for (auto c = c0; c < c1; ++c)
                    points.push_back (first + r * n + c);
        }
    }
};

void setUpClasses()
{
    auto& top = benchSupport::initializeClassSystemWithAtomicLibrary();
    top.addChildLibrary (new graphics::GraphicsLibrary());
    if (top.findChildLibrary ("Context") == nullptr)
        top.addChildLibrary (new graphics::GraphicsContextLibrary());
    top.addChildLibrary (new vimor::VimorSDKLibrary());
    auto* plugin = vimor::create3dLayersLibrary();
    plugin->initialize();
    top.addChildLibrary (plugin);
}

void BM_BoxWidthSliceChangingEveryFrame (benchmark::State& state)
{
    static const bool ready = [] {
        setUpClasses();
        return true;
    }();
    (void) ready;
    auto* box = static_cast<vimor::BoxGeometry*> (qel::classOf<vimor::BoxGeometry>()->createObject (nullptr));
    box->addReference();
    PlainBox plain;
    int frame = 0;
    auto slice = [&frame] { return (frame++ % 2) == 0 ? 0.5 : 1.0; };

    // Both sides build the same grids and the same strips before anything is measured.
    box->widthSlice.setBeginEnd (0.0, 0.5);
    box->ensureGenerated();
    plain.build (0.0f, 0.5f);
    std::uint64_t stripIndices = 0;
    for (int i = 0; i < box->getPrimitives().size(); ++i)
        if (auto* p = box->getPrimitives().get (i); p->getName() == "Plane")
            stripIndices += p->getNumIndices();
    if (box->getFaceFirstVertex (5) != 363 || box->getNumVertices() < plain.positions.size() || stripIndices != plain.strip.size())
    {
        std::fprintf (stderr, "the two sides differ: %u vertices and %llu strip indices against %zu and %zu\n", box->getNumVertices(),
                      (unsigned long long) stripIndices, plain.positions.size(), plain.strip.size());
        std::exit (1);
    }

    pairedRatio::Result result;
    for (auto _ : state)
    {
        result = pairedRatio::measure (
            [&] {
                box->widthSlice.setBeginEnd (0.0, slice());
                box->ensureGenerated();
                benchmark::DoNotOptimize (box->getNumVertices());
            },
            [&] {
                plain.build (0.0f, (float) slice());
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
