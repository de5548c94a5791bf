// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// A "knot1" spline of 10^5 steps whose precision changes every frame (100000 and 100001 in turn),
// so that its vertices and primitives are rebuilt, against a hand-written loop filling the same
// five attributes (points in double, unit tangents from central differences, Eigen's shortest-arc
// frames), the closed strip with its adjacency and the dots into plain vectors that keep their
// capacity. Exits non-zero when either side did not build what the other did.
#include "../Support/GeometryBenchClassSystem.h"
#include "../Support/PairedRatio.h"

#include "Libraries/Graphics/Context/GraphicsContextLibrary.h"
#include "Libraries/Graphics/OpenGL/GraphicsLibrary.h"
#include "Libraries/VimorSDK/Graphics/Geometry/GeometryPrimitive.h"
#include "Libraries/VimorSDK/Library/VimorSDKLibrary.h"
#include "Plugins/Standard/3dLayers/Generator/Spline/KnotSplineGeometry.h"
#include "Plugins/Standard/3dLayers/Library/_3dLayersLibrary.h"

#include <Eigen/Geometry>
#include <glm/geometric.hpp>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace
{
// Checks that the engine's knot and a plain loop produce the same geometry, then times them
// against each other. The benchmark first builds both precisions on both sides and compares them
// through sameAsPlain, then hands one closure per side to pairedRatio::measure. Each closure
// advances its own frame counter, which selects the precision. Afterwards both sides are compared
// once more at the precision of the engine's last frame, so a knot that had stopped rebuilding
// would be noticed.
constexpr int basePrecision = 100000;

/** The plain side. */
struct PlainKnot
{
    std::vector<glm::vec3> positions, normals, tangents, bitangents;
    std::vector<glm::vec2> texCoords;
    std::vector<std::uint32_t> strip, adjacency, dots;

    // Evaluated in double and narrowed at the end; t = 0 gives (1.1, 0, 0). The factor sin (5t /
    // 2) changes sign after a full turn, but sin (3t) is zero there, so the end still meets the
    // start.
    static glm::vec3 point (double t)
    {
        using std::cos, std::sin;
        return { (float) ((10.0 * (cos (t) + cos (3.0 * t)) + cos (2.0 * t) + cos (4.0 * t)) / 20.0), (float) ((6.0 * sin (t) + 10.0 * sin (3.0 * t)) / 20.0),
                 (float) ((4.0 * sin (3.0 * t) * sin (5.0 * t / 2.0) + 4.0 * sin (4.0 * t) - 2.0 * sin (6.0 * t)) / 20.0) };
    }

    void build (int n)
    {
        // clear() keeps the capacity, so a rebuild no larger than an earlier one does not
        // allocate.
        for (auto* v : { &positions, &normals, &tangents, &bitangents })
            v->clear();
        texCoords.clear();
        for (auto* v : { &strip, &adjacency, &dots })
            v->clear();
        const float step = 6.2831855f / (float) n;
        // The angle is formed in single precision and only then widened. Indices -1 and n + 1 are
        // valid too and supply the neighbours of the two end vertices.
        auto at = [step] (int i) { return point ((double) ((float) i * step)); };
        auto previous = at (-1), current = at (0);
        // Runs to n inclusive, giving n + 1 vertices, the last at the place of the first with
        // texture coordinate 1 instead of 0. Sliding previous, current and next along costs one
        // new point per step.
        for (int i = 0; i <= n; ++i)
        {
            const auto next = at (i + 1);
            const auto tangent = glm::normalize (next - previous);
            Eigen::Quaterniond q;
            // The rotation takes +z to the tangent, so the rotated x and y axes are unit vectors
            // perpendicular to it and to each other. A tangent along +z leaves them as they are:
            // bitangent (1, 0, 0), normal (0, 1, 0).
            q.setFromTwoVectors (Eigen::Vector3d (0.0, 0.0, 1.0), Eigen::Vector3d (tangent.x, tangent.y, tangent.z));
            const Eigen::Vector3d b = q * Eigen::Vector3d::UnitX(), nn = q * Eigen::Vector3d::UnitY();
            const float u = (float) i / (float) n;
            positions.push_back (current);
            normals.push_back ({ (float) nn.x(), (float) nn.y(), (float) nn.z() });
            texCoords.push_back ({ u, u });
            tangents.push_back (tangent);
            bitangents.push_back ({ (float) b.x(), (float) b.y(), (float) b.z() });
            previous = current;
            current = next;
        }
        const auto count = (std::uint32_t) n + 1;
        // Vertices 0 and n coincide, so the neighbour before the start is n - 1 and the one after
        // the end is 1. For n = 4 the strip is 0 1 2 3 4 and the adjacency list 3 0 1 2 3 4 1.
        adjacency.push_back (count - 2);
        for (std::uint32_t i = 0; i < count; ++i)
        {
            strip.push_back (i);
            adjacency.push_back (i);
        }
        adjacency.push_back (1);
        // Leaves out the last vertex, which would put a second dot on the first. For n = 4 the
        // dots are 0 to 3.
        for (std::uint32_t i = 0; i + 1 < count; ++i)
            dots.push_back (i);
    }
};

bool sameAsPlain (vimor::KnotSplineGeometry& knot, const PlainKnot& plain)
{
    auto close = [] (const glm::vec3* engine, const std::vector<glm::vec3>& reference) {
        for (std::size_t i = 0; i < reference.size(); ++i)
            if (glm::length (engine[i] - reference[i]) > 1e-5f)
                return false;
        return true;
    };
    // The vertex count is compared first: close() reads as many engine elements as the plain side
    // has, and the short circuit keeps it from running on buffers of another length.
    if (knot.getNumVertices() != plain.positions.size() || ! close (knot.getPositionBuffer().getElements(), plain.positions) || ! close (knot.getTangentBuffer().getElements(), plain.tangents) || ! close (knot.getNormalBuffer().getElements(), plain.normals) || ! close (knot.getBitangentBuffer().getElements(), plain.bitangents))
        return false;
    using Type = graphics::PrimitiveType;
    struct Kind
    {
        const char* name;
        Type::Value type;
        const std::vector<std::uint32_t>* plain;
    };
    // Two entries share the name "Knot", so the primitive type is needed to tell them apart.
    const Kind kinds[] = { { "Knot", Type::lineStripAdjacency, &plain.adjacency }, { "Knot", Type::lineStrip, &plain.strip }, { "Knot Dots", Type::points, &plain.dots } };
    for (const auto& kind : kinds)
    {
        std::vector<std::uint32_t> indices;
        // Indices of all matching primitives are joined in order, so a list split over several
        // primitives still compares equal. If none matches, the empty list differs from the plain
        // one and the check fails.
        for (int i = 0; i < knot.getPrimitives().size(); ++i)
            if (auto* p = knot.getPrimitives().get (i); p->getName() == kind.name && p->getType() == kind.type)
                indices.insert (indices.end(), p->getIndices(), p->getIndices() + p->getNumIndices());
        if (indices != *kind.plain)
        {
            std::fprintf (stderr, "%s differs: %zu indices against %zu\n", kind.name, indices.size(), kind.plain->size());
            return false;
        }
    }
    return true;
}

void BM_KnotRegeneratedEveryFrame (benchmark::State& state)
{
    static const bool ready = [] {
        benchSupport::setUpGeometryClassSystem();
        return true;
    }();
    (void) ready;
    auto* knot = static_cast<vimor::KnotSplineGeometry*> (qel::classOf<vimor::KnotSplineGeometry>()->createObject (nullptr));
    knot->addReference();
    PlainKnot plain;
    // Each side counts its own frames, so that in every pair both build the same precision.
    int engineFrame = 0, plainFrame = 0;
    // Takes the counter by reference and advances it: frame 0 gives 100000, frame 1 gives 100001,
    // frame 2 gives 100000 again.
    auto precision = [] (int& frame) { return basePrecision + (frame++ % 2); };

    // Besides checking both precisions, this grows the plain vectors to their largest size before
    // anything is measured.
    for (const int value : { basePrecision, basePrecision + 1 })
    {
        knot->precision.setValue (value, true);
        knot->ensureGenerated();
        plain.build (value);
        if (! sameAsPlain (*knot, plain))
        {
            std::fprintf (stderr, "the two sides differ at precision %d: %u vertices against %zu\n", value, knot->getNumVertices(), plain.positions.size());
            std::exit (1);
        }
    }

    pairedRatio::Result result;
    for (auto _ : state)
    {
        result = pairedRatio::measure (
            [&] {
                knot->precision.setValue (precision (engineFrame), true);
                knot->ensureGenerated();
                benchmark::DoNotOptimize (knot->getNumVertices());
            },
            [&] {
                plain.build (precision (plainFrame));
                benchmark::DoNotOptimize (plain.positions.data());
            },
            60, 6);
    }
    knot->ensureGenerated();
    // The counter already points at the next frame, so the last one built is one less: a count of
    // 8 means frame 7 and precision 100001. A copy is used because precision() advances its
    // argument.
    int lastFrame = engineFrame - 1;
    plain.build (precision (lastFrame));
    if (! sameAsPlain (*knot, plain))
    {
        std::fprintf (stderr, "the knot was not rebuilt with the precision of its last frame\n");
        std::exit (1);
    }
    pairedRatio::setCounters (state, result);
    pairedRatio::print ("knot of 10^5 steps rebuilt per frame / plain vectors", result);
    knot->releaseReference();
}
// One iteration is enough, since pairedRatio::measure runs the closures repeatedly itself.
BENCHMARK (BM_KnotRegeneratedEveryFrame)->Iterations (1)->Unit (benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
