// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// One frame of shape placement: 1000 animated circles, each rebuilding its 1024-entry arc table,
// and 100 cubic paths of 10 closed sections, each measured with 512 chords per section, through
// the shape classes; against a hand-written loop computing the same matrices and tables into
// plain arrays. The two loops run interleaved after a common warm-up; the figure is the median of
// the per-pair ratios of process CPU time. The set-up fails the program when both sides do not
// compute the same tables.
#include "../Support/BenchClassSystem.h"
#include "../Support/PairedRatio.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Graphics/OpenGL/GraphicsLibrary.h"
#include "Libraries/VimorSDK/Library/VimorSDKLibrary.h"
#include "Plugins/Standard/2dLayers/Shape/Generator/CenteredShapes.h"
#include "Plugins/Standard/2dLayers/Library/_2dLayersLibrary.h"

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

#include <cmath>
#include <cstdio>
#include <vector>

namespace
{
// Scene holds both sides of the comparison: shape objects created through the class registry, and
// plain vectors that the reference loop fills. Its constructor builds the shapes, sizes the
// vectors and runs one frame of each side through sameResults, whose verdict ends up in ready.
// After that the benchmark function alternates engineFrame and referenceFrame. Each keeps its own
// frame counter, so the two must be called equally often to work on the same matrices.
constexpr int numCircles = 1000, numPaths = 100, numSections = 10, tableSize = 1024;
constexpr float pi = 3.14159265358979f;
const glm::vec2 resolution (1920.0f, 1080.0f);

/** The local matrix of circle i at frame f: an ellipse moving and breathing on the canvas. */
glm::mat4 localMatrixOf (int i, int f)
{
    // The index shifts the phase, so circles differ within a frame. The semi-axes stay within 20
    // to 60 pixels across and 20 to 40 pixels down, never zero, which keeps the matrix invertible
    // for referenceFrame.
    const float t = (float) f * 0.04f + (float) i;
    glm::mat4 m (1.0f);
    m[0][0] = (40.0f + 20.0f * std::sin (t)) / resolution.x;
    m[1][1] = -(30.0f + 10.0f * std::cos (t)) / resolution.y;
    // Centres form a grid of 40 columns and 25 rows; i / 40 is meant as an integer division.
    // Circle 999 is in column 39, row 24, so its centre is (0.88, 0.868) of the canvas.
    m[3] = glm::vec4 (0.1f + 0.8f * (float) (i % 40) / 40.0f, 0.1f + 0.8f * (float) (i / 40) / 25.0f, 0.0f, 1.0f);
    return m;
}

/** The placement of path p at frame f. */
glm::mat4 placementOf (int p, int f)
{
    const auto pixels = glm::scale (glm::mat4 (1.0f), glm::vec3 (resolution, 1.0f));
    // The translation applies before the scale to pixels, so 0.001 is a thousandth of the canvas
    // width: 1.92 pixels a frame, back to zero after 50 frames. The path lengths therefore stay
    // the same while the positions move.
    return glm::translate (pixels, glm::vec3 (0.001f * (float) ((f + p) % 50), 0.0f, 0.0f));
}

struct Scene
{
    Scene()
    {
        auto& top = benchSupport::initializeClassSystemWithAtomicLibrary();
        top.addChildLibrary (new graphics::GraphicsLibrary());
        top.addChildLibrary (new vimor::VimorSDKLibrary());
        auto* plugin = vimor::create2dLayersPluginLibrary();
        plugin->initialize();
        top.addChildLibrary (plugin);
        // The lookup by name comes after the libraries have been added. If a class is missing, the
        // constructor returns with empty vectors and ready still false.
        auto* circleClass = qel::findClassByName ("CircleShape");
        auto* pathClass = qel::findClassByName ("Path2d");
        auto* pathShapeClass = qel::findClassByName ("Path2dShape");
        if (circleClass == nullptr || pathClass == nullptr || pathShapeClass == nullptr)
        {
            std::fprintf (stderr, "The shape classes are missing\n");
            return;
        }
        for (int i = 0; i < numCircles; ++i)
        {
            circles.push_back (static_cast<vimor::CircleShape*> (circleClass->createObject (nullptr)));
            circles.back()->addReference();
        }
        for (int p = 0; p < numPaths; ++p)
        {
            auto* path = static_cast<vimor::Path2d*> (pathClass->createObject (nullptr));
            path->addReference();
            // Point k of the ring around (0.5, 0.5). Only the sine carries the path's phase, so
            // the rings differ in shape and not merely in their starting point.
            const auto at = [p] (int k) {
                const float angle = 2.0f * pi * (float) k / (float) numSections;
                return glm::vec2 (0.5f + 0.3f * std::cos (angle), 0.5f + 0.3f * std::sin (angle + 0.01f * (float) p));
            };
            path->addPoint (at (0));
            for (int k = 1; k <= numSections; ++k)
            {
                const auto a = at (k - 1), d = at (k);
                // The chord turned by 90 degrees, at the same length. For a chord from (0, 0) to
                // (1, 0) it is (0, 1), and the control points become (0.3, 0.2) and (0.7, -0.2):
                // an S-shaped section.
                const glm::vec2 bend (-(d - a).y, (d - a).x);
                path->cubicTo (a + 0.3f * (d - a) + 0.2f * bend, a + 0.7f * (d - a) - 0.2f * bend, d);
            }
            path->close();
            auto* shape = static_cast<vimor::Path2dShape*> (pathShapeClass->createObject (nullptr));
            shape->addReference();
            shape->setPath (path);
            paths.push_back (path);
            pathShapes.push_back (shape);
        }
        tables.resize ((size_t) numCircles * tableSize);
        centring.resize (numCircles);
        pathTables.resize ((size_t) numPaths * numSections);
        pathHandles.resize ((size_t) numPaths * numSections);
        // Comes last because referenceFrame writes into the vectors sized above.
        ready = sameResults();
    }

    // Gives back the references taken in the constructor; after an early return the vectors are
    // empty and the loops do nothing.
    ~Scene()
    {
        for (auto* c : circles)
            c->releaseReference();
        for (auto* s : pathShapes)
            s->releaseReference();
        for (auto* p : paths)
            p->releaseReference();
    }

    void engineFrame()
    {
        // Incremented before use, as in referenceFrame, so the first frame of both sides is number
        // 1.
        ++frame;
        const auto pixels = glm::scale (glm::mat4 (1.0f), glm::vec3 (resolution, 1.0f));
        for (int i = 0; i < numCircles; ++i)
        {
            circles[(size_t) i]->setLocalMatrix (localMatrixOf (i, frame));
            circles[(size_t) i]->placeShape (pixels, resolution);
        }
        for (int p = 0; p < numPaths; ++p)
            pathShapes[(size_t) p]->placeShape (placementOf (p, frame), resolution);
    }

    static glm::vec2 project (const glm::mat4& m, glm::vec2 p)
    {
        const auto r = m * glm::vec4 (p, 0.0f, 1.0f);
        return glm::vec2 (r) / r.w;
    }

    void referenceFrame()
    {
        ++referenceFrameNumber;
        const auto pixels = glm::scale (glm::mat4 (1.0f), glm::vec3 (resolution, 1.0f));
        const float step = 2.0f * pi / (float) tableSize;
        for (int i = 0; i < numCircles; ++i)
        {
            const auto c = pixels * localMatrixOf (i, referenceFrameNumber);
            // The column lengths are the semi-axes in pixels; taking lengths drops the minus sign
            // of the y scale.
            const glm::vec2 r (glm::length (glm::vec3 (c[0])), glm::length (glm::vec3 (c[1])));
            // Maps canvas pixels to pixels around the ellipse's centre, with y mirrored: the
            // centre goes to (0, 0), and the point r.x to its right goes to (r.x, 0).
            centring[(size_t) i] = glm::scale (glm::mat4 (1.0f), glm::vec3 (r, 1.0f)) * glm::inverse (c);
            float* table = &tables[(size_t) i * tableSize];
            glm::vec2 previous (r.x * std::cos (-0.5f * pi), r.y * std::sin (-0.5f * pi));
            float sum = 0.0f;
            for (int k = 0; k < tableSize; ++k)
            {
                // Entry k holds the length up to the end of its chord, hence the extra step:
                // table[0] is already one chord long, and table[1023] is the whole perimeter.
                const float angle = (float) k * step - 0.5f * pi + step;
                const glm::vec2 q (r.x * std::cos (angle), r.y * std::sin (angle));
                sum += glm::length (q - previous);
                previous = q;
                table[k] = sum;
            }
        }
        for (int p = 0; p < numPaths; ++p)
        {
            const auto m = placementOf (p, referenceFrameNumber);
            const auto& path = *paths[(size_t) p];
            // Not reset between sections, so the stored lengths accumulate along the path.
            float s = 0.0f;
            for (int k = 0; k < numSections; ++k)
            {
                const auto& point = path.getPoint (k);
                // Wraps round, so that section 9 ends at point 0 and closes the path.
                const auto& next = path.getPoint ((k + 1) % numSections);
                const auto position = point.position.getVector();
                const auto a = project (m, position), d = project (m, next.position.getVector());
                // Tangents are offsets from their point, so they are added to it before
                // projecting.
                const auto b = project (m, position + point.tangents.positive.getVector());
                const auto c = project (m, next.position.getVector() + next.tangents.negative.getVector());
                auto previous = a;
                for (int j = 1; j <= 512; ++j)
                {
                    // j starts at 1 because previous already holds the point at t = 0; j = 512
                    // gives t = 1, the section's end.
                    const float t = (float) j / 512.0f, u = 1.0f - t;
                    const auto q = u * u * u * a + 3.0f * t * u * u * b + 3.0f * t * t * u * c + t * t * t * d;
                    s += glm::length (q - previous);
                    previous = q;
                }
                // The section's start in x and y, the path's length up to the section's end in z.
                pathTables[(size_t) (p * numSections + k)] = glm::vec3 (a, s);
                // Both handles relative to the start point: incoming in the first two components,
                // outgoing in the last two.
                pathHandles[(size_t) (p * numSections + k)] = glm::vec4 (project (m, position + point.tangents.negative.getVector()) - a, b - a);
            }
        }
    }

    /** Both sides at the same frame give the same last arc-table entries and path lengths. */
    bool sameResults()
    {
        engineFrame();
        referenceFrame();
        for (int i = 0; i < numCircles; i += 97)
        {
            const float engine = circles[(size_t) i]->arcLengths.getElements()[tableSize - 1];
            const float reference = tables[(size_t) i * tableSize + tableSize - 1];
            // Written as a negated comparison so that a NaN fails too. The tolerance is relative:
            // a perimeter of 200 pixels allows a difference of 0.2. A zero reference is refused,
            // since two empty tables would otherwise agree.
            if (! (std::abs (engine - reference) <= 1e-3f * reference) || reference <= 0.0f)
            {
                std::fprintf (stderr, "Circle %d: arc table ends at %g, the reference at %g\n", i, engine, reference);
                return false;
            }
        }
        for (int p = 0; p < numPaths; p += 13)
        {
            const float engine = (float) pathShapes[(size_t) p]->edgeLength.getValue();
            // The last section's z is the length of the whole path; for path 13 that is entry 139.
            const float reference = pathTables[(size_t) (p * numSections + numSections - 1)].z;
            if (! (std::abs (engine - reference) <= 1e-3f * reference) || reference <= 0.0f)
            {
                std::fprintf (stderr, "Path %d: length %g, the reference %g\n", p, engine, reference);
                return false;
            }
        }
        return true;
    }

    std::vector<vimor::CircleShape*> circles;
    std::vector<vimor::Path2d*> paths;
    std::vector<vimor::Path2dShape*> pathShapes;
    std::vector<float> tables;
    std::vector<glm::mat4> centring;
    std::vector<glm::vec3> pathTables;
    std::vector<glm::vec4> pathHandles;
    int frame = 0, referenceFrameNumber = 0;
    bool ready = false;
};

std::unique_ptr<Scene> sceneInstance;

Scene& scene()
{
    return pairedRatio::sceneOf (sceneInstance);
}

void BM_ShapePlacementAgainstPlainLoop (benchmark::State& state)
{
    auto& s = scene();
    pairedRatio::Result result;
    // 60 measured pairs after 5 warm-up pairs.
    for (auto _ : state)
        result = pairedRatio::measure ([&] { s.engineFrame(); }, [&] { s.referenceFrame(); }, 60, 5);
    benchmark::DoNotOptimize (s.tables.data());
    pairedRatio::setCounters (state, result);
    pairedRatio::print ("Shape placement / plain loop, 1000 circles and 100 paths", result);
}

// One iteration, because measure runs all its pairs itself; more would repeat the whole
// measurement and keep only the last result.
BENCHMARK (BM_ShapePlacementAgainstPlainLoop)->Iterations (1)->Unit (benchmark::kMillisecond);

} // namespace

int main (int argc, char** argv)
{
    return pairedRatio::runMain (argc, argv, sceneInstance);
}
