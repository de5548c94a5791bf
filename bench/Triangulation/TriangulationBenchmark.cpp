// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Ten glyph-like outlines (an outer contour of 64 points around a hole of 36, 1000 vertices in all,
// in one line strip with restart indices) filled by TriangulateGeometry every iteration, against
// the same contours given straight to the tessellator with callbacks that only collect indices and
// intersection vertices. Exits non-zero when the two sides do not give the same number of triangles.
#include "../Support/GeometryBenchClassSystem.h"
#include "../Support/PairedRatio.h"

#include "Libraries/VimorSDK/Graphics/DummyGraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/Geometry/BufferArrayGeometry.h"
#include "Plugins/Standard/3dLayers/Modifier/Operator/TriangulateGeometry.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include <GL/glew.h>
#include <GL/glu.h>

namespace
{
// Builds one set of closed contours twice, as a line strip in an engine geometry and as flat
// double arrays for GLU, and times the two triangulations in pairs. The direct side runs once
// first to give the reference triangle count. The engine side has to match that count before
// timing starts and again after it, so a ratio is only reported for equal work. Both sides empty
// their earlier results at the start of each run and keep their input unchanged.
constexpr int glyphs = 10, outerPoints = 64, holePoints = 36;
constexpr double twoPi = 6.283185307179586;

/** The contours, each a list of points. */
std::vector<std::vector<glm::vec2>> makeContours()
{
    std::vector<std::vector<glm::vec2>> contours;
    for (int g = 0; g < glyphs; ++g)
    {
        // Glyphs stand 3 units apart and reach at most 1.15 from their origin in x, so neighbours
        // keep a gap of at least 0.7 and their contours never cross.
        const glm::vec2 origin (3.0f * (float) g, 0.0f);
        std::vector<glm::vec2> outer, hole;
        for (int i = 0; i < outerPoints; ++i)
        {
            const double a = twoPi * i / outerPoints;
            // The radius stays within 0.85 to 1.15 and the hole's within 0.45 to 0.55, with the
            // same 1.3 stretch in y, so the hole lies strictly inside. Adding g shifts the wave,
            // which gives each glyph a different outline.
            const double r = 1.0 + 0.15 * std::sin (5.0 * a + g);
            outer.push_back (origin + glm::vec2 ((float) (r * std::cos (a)), (float) (1.3 * r * std::sin (a))));
        }
        for (int i = 0; i < holePoints; ++i)
        {
            const double a = -twoPi * i / holePoints; // turning the other way, as font holes do
            const double r = 0.5 + 0.05 * std::sin (3.0 * a);
            hole.push_back (origin + glm::vec2 ((float) (r * std::cos (a)), (float) (1.3 * r * std::sin (a))));
        }
        contours.push_back (outer);
        contours.push_back (hole);
    }
    return contours;
}

/** The direct tessellator calls: coordinates kept as doubles, triangles and intersection
    vertices collected in plain vectors. */
struct DirectTessellation
{
    // One flat x, y, z list for each contour. GLU is handed pointers into these lists, so they
    // must not change during run().
    std::vector<std::vector<GLdouble>> contours;
    std::vector<std::uint32_t> indices;
    std::vector<glm::vec3> created;
    // Set this to the number of input vertices before run(): combine() numbers its new vertices
    // from here on.
    std::uint32_t numVertices = 0;

    static void GLAPIENTRY begin (GLenum, void*) {}
    static void GLAPIENTRY end (void*) {}
    // Does nothing, but has to be registered: with an edge flag callback GLU emits separate
    // triangles only, no fans or strips. That is why begin() can ignore the primitive type and
    // run() can divide the index count by 3.
    static void GLAPIENTRY edgeFlag (GLboolean, void*) {}
    // The data pointer is a vertex number in disguise and is never dereferenced.
    static void GLAPIENTRY vertex (void* data, void* self)
    {
        static_cast<DirectTessellation*> (self)->indices.push_back ((std::uint32_t) reinterpret_cast<std::uintptr_t> (data));
    }
    static void GLAPIENTRY combine (GLdouble coords[3], void* [4], GLfloat[4], void** result, void* self)
    {
        auto& t = *static_cast<DirectTessellation*> (self);
        // The new vertex is stored first and then numbered after the inputs: with 1000 input
        // vertices the first one gets 1000 + 1 - 1 = 1000, the next 1001.
        t.created.emplace_back ((float) coords[0], (float) coords[1], (float) coords[2]);
        *result = reinterpret_cast<void*> ((std::uintptr_t) (t.numVertices + t.created.size() - 1));
    }
    static void GLAPIENTRY error (GLenum, void*) {}

    /** One triangulation; the number of triangles. */
    std::size_t run()
    {
        // Clearing keeps the vectors' capacity, so later runs reuse the storage of the first.
        indices.clear();
        created.clear();
        auto* tessellator = gluNewTess();
        gluTessCallback (tessellator, GLU_TESS_BEGIN_DATA, reinterpret_cast<_GLUfuncptr> (&begin));
        gluTessCallback (tessellator, GLU_TESS_VERTEX_DATA, reinterpret_cast<_GLUfuncptr> (&vertex));
        gluTessCallback (tessellator, GLU_TESS_EDGE_FLAG_DATA, reinterpret_cast<_GLUfuncptr> (&edgeFlag));
        gluTessCallback (tessellator, GLU_TESS_COMBINE_DATA, reinterpret_cast<_GLUfuncptr> (&combine));
        gluTessCallback (tessellator, GLU_TESS_END_DATA, reinterpret_cast<_GLUfuncptr> (&end));
        gluTessCallback (tessellator, GLU_TESS_ERROR_DATA, reinterpret_cast<_GLUfuncptr> (&error));
        // Under the odd rule a point inside both outer contour and hole is crossed an even number
        // of times, so the hole stays empty whichever way it turns.
        gluTessProperty (tessellator, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_ODD);
        gluTessBeginPolygon (tessellator, this);
        // Counts on across contours, so a number identifies a vertex in the whole input and not
        // just within its contour.
        std::uintptr_t number = 0;
        for (auto& contour : contours)
        {
            gluTessBeginContour (tessellator);
            for (std::size_t i = 0; i < contour.size(); i += 3)
                gluTessVertex (tessellator, &contour[i], reinterpret_cast<void*> (number++));
            gluTessEndContour (tessellator);
        }
        // GLU computes the triangles here, so indices and created are complete only after this
        // call.
        gluTessEndPolygon (tessellator);
        gluDeleteTess (tessellator);
        return indices.size() / 3;
    }
};

void BM_TriangulationOfTextLikeOutlines (benchmark::State& state)
{
    // A static initialiser runs once, even if the benchmark function is entered again.
    static const bool ready = [] {
        benchSupport::setUpGeometryClassSystem();
        return true;
    }();
    (void) ready;

    const auto contours = makeContours();
    auto* outline = new vimor::OwnedBufferArrayGeometry();
    outline->addReference();
    DirectTessellation direct;
    outline->addPrimitive ("outline", graphics::PrimitiveType::lineStrip, 0);
    for (const auto& contour : contours)
    {
        std::vector<GLdouble> coordinates;
        for (const auto& p : contour)
        {
            outline->addIndex (outline->addVertexWithTangents ({ p, 0.0f }, { 0, 0, 1 }, p, { 1, 0, 0 }, { 0, 1, 0 }));
            coordinates.insert (coordinates.end(), { p.x, p.y, 0.0 });
        }
        // Ends the strip, so the last point of this contour is not joined to the first of the
        // next.
        outline->restartPrimitive();
        direct.contours.push_back (std::move (coordinates));
    }
    direct.numVertices = outline->getNumVertices();

    auto* fill = new vimor::TriangulateGeometry();
    fill->addReference();
    vimor::DummyGraphicsRenderer renderer;
    auto triangulate = [&] {
        // The old result is dropped first, so each call does the full work and the count covers
        // one run only.
        fill->clear();
        fill->clearMessages();
        return fill->triangulate (renderer, *outline, glm::mat4 (1.0f));
    };

    const auto referenceTriangles = direct.run();
    // The order matters: triangulate() has to run before getNumTriangles() is compared. The test
    // for zero stops two empty results from passing as equal.
    if (outline->getNumVertices() != 1000 || ! triangulate() || fill->getNumTriangles() != referenceTriangles || referenceTriangles == 0)
    {
        std::fprintf (stderr, "%u vertices: the geometry has %llu triangles (%s), the tessellator %zu\n", outline->getNumVertices(),
                      (unsigned long long) fill->getNumTriangles(), fill->getErrorText().toRawUTF8(), referenceTriangles);
        std::exit (1);
    }

    pairedRatio::Result result;
    for (auto _ : state)
        result = pairedRatio::measure ([&] { benchmark::DoNotOptimize (triangulate()); }, [&] { benchmark::DoNotOptimize (direct.run()); }, 300, 30);

    if (fill->getNumTriangles() != referenceTriangles)
    {
        std::fprintf (stderr, "the last iteration has %llu triangles, the tessellator %zu\n", (unsigned long long) fill->getNumTriangles(), referenceTriangles);
        std::exit (1);
    }
    std::printf ("%u vertices, %zu triangles per iteration\n", outline->getNumVertices(), referenceTriangles);
    pairedRatio::setCounters (state, result);
    pairedRatio::print ("TriangulateGeometry / direct tessellator calls", result);
    fill->releaseReference();
    outline->releaseReference();
}
// One iteration is enough, because the repeated pairs are run inside pairedRatio::measure.
BENCHMARK (BM_TriangulationOfTextLikeOutlines)->Iterations (1)->Unit (benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
