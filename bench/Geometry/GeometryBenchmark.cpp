// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// A grid of 708 × 708 vertices (999,698 triangles) in the plane z = 0, slightly waved: built
// through the geometry's builder against plain vectors of the same attributes; the Bullet
// collision tree built on the first ray query; and ray queries through the tree against a
// brute-force ray-triangle test over every triangle; and the upload of its attribute and index
// buffers through the OpenGL context's draw, against raw glBufferData of the same bytes and the
// same draw, both ending in glFinish. The GL set-up fails the program (exit 1, the reason printed)
// when a GL error was raised or either draw leaves the target otherwise than covered in white.
#include "../Support/GLBenchChecks.h"
#include "Libraries/Framework/Library/QelLibrary.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Graphics/GL/GLFunctions.h"
#include "Libraries/Graphics/Linux/EGLGraphicsDevice.h"
#include "Libraries/Graphics/Native/NativeGraphicsContextManager.h"
#include "Libraries/Graphics/Native/ScopedNativeGraphicsContext.h"
#include "Libraries/Graphics/OpenGL/GLFrameBuffer.h"
#include "Libraries/Graphics/OpenGL/GLGraphicsContext.h"
#include "Libraries/Graphics/OpenGL/GLProgram.h"
#include "Libraries/Graphics/OpenGL/GLShader.h"
#include "Libraries/Graphics/OpenGL/GraphicsLibrary.h"
#include "Libraries/Graphics/Type/FrameBufferParameters.h"
#include "Libraries/Graphics/Type/GraphicsContextConfiguration.h"
#include "Platform/EGLRenderingContext.h"
#include "Libraries/VimorSDK/Graphics/Geometry/BufferArrayGeometry.h"
#include "Libraries/VimorSDK/Graphics/Geometry/VimorSDKGraphicsGeometryLibrary.h"

#include <benchmark/benchmark.h>

#include <glm/geometric.hpp>

#include <cmath>
#include <cstdio>
#include <memory>
#include <random>

namespace
{
// Times a geometry class, its ray queries and its OpenGL upload against plain counterparts, all on
// one waved square grid. The geometry-side benchmarks and the set-up check share a single instance
// from grid(), and the GL ones also share the context held by gpu(). main() makes both before
// anything is timed, lets Gpu::check() prove that the two upload paths really draw, and only then
// runs the registered benchmarks. The timed loops change shared state: marking buffers changed or
// invalidating the geometry affects the same object that later benchmarks use.
constexpr int side = 708;

// Dividing by side - 1 makes the last row and column land exactly on the edge: x = 0 gives -1 and
// x = 707 gives 1. The grid therefore spans the whole clip-space square, which drawsWhite() relies
// on, and z stays within ±0.05, inside the clip range.
glm::vec3 gridPoint (int x, int y)
{
    const float u = (float) x / (side - 1), v = (float) y / (side - 1);
    return { u * 2.0f - 1.0f, v * 2.0f - 1.0f, 0.05f * std::sin (u * 20.0f) * std::cos (v * 20.0f) };
}

void buildGrid (vimor::BufferArrayGeometry& geometry)
{
    // Clearing first lets the same geometry be rebuilt on each benchmark iteration without piling
    // up vertices and primitives.
    geometry.clear();
    geometry.reserveVertices (side * side, true, true, true);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            geometry.addVertex (gridPoint (x, y), glm::vec3 (0, 0, 1), glm::vec2 ((float) x / side, (float) y / side));
    // addIndex() below names no primitive, so this one is added before the first index. Its count
    // is six indices per cell: 6 × 707 × 707 = 2,999,094.
    geometry.addPrimitive ("grid", graphics::PrimitiveType::triangles, 6 * (side - 1) * (side - 1));
    for (int y = 0; y + 1 < side; ++y)
        for (int x = 0; x + 1 < side; ++x)
        {
            // Vertices are stored row by row, so i + 1 is the neighbour in x and i + side the one
            // in y. The highest index is 501,263, too large for 16 bits.
            const auto i = (std::uint32_t) (y * side + x);
            // Splits a cell into two triangles with the same winding. For the first cell, i = 0
            // gives 0, 1, 708 and 1, 709, 708, which share the diagonal from 1 to 708.
            for (auto k : { i, i + 1, i + side, i + 1, i + side + 1, i + side })
                geometry.addIndex (k);
        }
}

// Holds no data: constructing one registers the class libraries. The functions that create
// geometry keep it as a local static, so its constructor runs once for each such function, before
// the geometry is made.
struct Classes
{
    Classes()
    {
        auto& top = qel::initializeClassSystem();
        if (top.findChildLibrary ("Graphics") == nullptr)
            top.addChildLibrary (new graphics::GraphicsLibrary());
        top.addChildLibrary (new vimor::VimorSDKGraphicsGeometryLibrary());
    }
};

/** The grid, built once, with its collision tree. */
vimor::OwnedBufferArrayGeometry& grid()
{
    // Must stay above the geometry: local statics are initialized in the order they are reached,
    // and the libraries have to be registered before the first geometry is constructed.
    static Classes classes;
    static auto* geometry = [] {
        auto* made = new vimor::OwnedBufferArrayGeometry();
        // This reference is not released, so the grid stays alive until the process ends and the
        // returned reference stays valid for every benchmark.
        made->addReference();
        buildGrid (*made);
        return made;
    }();
    return *geometry;
}

// The fixed seed repeats the same rays on every call. Targets stay within ±0.9 and the wave shifts
// the crossing point sideways by less than 0.004, so the line of each ray crosses the grid well
// inside its edges at ±1.
std::vector<vimor::Ray3d> makeRays (int count)
{
    std::mt19937 random (7);
    std::uniform_real_distribution<float> spread (-0.9f, 0.9f);
    std::vector<vimor::Ray3d> rays;
    for (int i = 0; i < count; ++i)
    {
        const glm::vec3 target (spread (random), spread (random), 0.0f);
        rays.push_back ({ target + glm::vec3 (0.1f, -0.2f, 3.0f), target });
    }
    return rays;
}

// One geometry is refilled through buildGrid() on every iteration, so creating and releasing the
// object itself stay outside the timed loop.
void BM_BuildGeometry (benchmark::State& state)
{
    static Classes classes;
    auto* geometry = new vimor::OwnedBufferArrayGeometry();
    geometry->addReference();
    for (auto _ : state)
        buildGrid (*geometry);
    // Read after the loop from the finished geometry: 2,999,094 indices make 999,698 triangles.
    state.counters["triangles"] = (double) geometry->getNumTriangles();
    geometry->releaseReference();
}

// Mirrors buildGrid() attribute by attribute and index by index, so a change to one must be made
// in the other for the comparison to hold. The vectors live inside the loop, which puts their
// allocation and release into the measured time.
void BM_BuildVectorsReference (benchmark::State& state)
{
    for (auto _ : state)
    {
        std::vector<glm::vec3> positions, normals;
        std::vector<glm::vec2> texCoords;
        std::vector<std::uint32_t> indices;
        positions.reserve (side * side);
        normals.reserve (side * side);
        texCoords.reserve (side * side);
        indices.reserve (6 * (side - 1) * (side - 1));
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
            {
                positions.push_back (gridPoint (x, y));
                normals.push_back (glm::vec3 (0, 0, 1));
                texCoords.push_back (glm::vec2 ((float) x / side, (float) y / side));
            }
        for (int y = 0; y + 1 < side; ++y)
            for (int x = 0; x + 1 < side; ++x)
            {
                const auto i = (std::uint32_t) (y * side + x);
                for (auto k : { i, i + 1, i + side, i + 1, i + side + 1, i + side })
                    indices.push_back (k);
            }
        // Makes the result count as used, so the optimizer can't drop the filling of the index
        // vector.
        benchmark::DoNotOptimize (indices.data());
    }
}

void BM_CollisionTreeBuild (benchmark::State& state)
{
    auto& geometry = grid();
    // One ray is enough to trigger the build. Its own query is timed too, once per iteration.
    const auto ray = makeRays (1).front();
    glm::vec3 hit;
    for (auto _ : state)
    {
        geometry.invalidate(); // drops the tree; the query rebuilds it
        benchmark::DoNotOptimize (geometry.intersectRay (ray, hit));
    }
}

void BM_RayQueries (benchmark::State& state)
{
    auto& geometry = grid();
    const auto rays = makeRays (1000);
    glm::vec3 hit;
    // Run before the loop so that the timed queries find the tree ready and the build cost isn't
    // counted.
    geometry.intersectRay (rays.front(), hit); // builds the tree
    std::int64_t hits = 0;
    for (auto _ : state)
        for (const auto& ray : rays)
            hits += geometry.intersectRay (ray, hit) ? 1 : 0;
    // Counts rays rather than passes, 1000 per iteration here, so the reported rate can be set
    // beside the brute-force one, which uses only 4 rays per iteration.
    state.SetItemsProcessed (state.iterations() * (std::int64_t) rays.size());
    benchmark::DoNotOptimize (hits);
}

/** Möller–Trumbore over every triangle: the nearest hit along the ray's line. */
bool bruteForce (const vimor::BufferArrayGeometry& geometry, const vimor::Ray3d& ray, glm::vec3& hit)
{
    // Filled on the first call in each thread and reused without looking at the geometry again.
    // The function therefore fits only one geometry with unchanging indices per thread, which
    // holds while grid() is the only one passed in.
    static thread_local std::vector<std::uint32_t> cache;
    if (cache.empty())
        geometry.expandTriangles (cache);
    const auto* p = geometry.findPositionBuffer()->getElements();
    // Normalizing makes the distances below true lengths, so best * d leads straight to the hit
    // point.
    const auto d = glm::normalize (ray.target - ray.origin);
    float best = std::numeric_limits<float>::max();
    for (size_t t = 0; t < cache.size(); t += 3)
    {
        const auto a = p[cache[t]], e1 = p[cache[t + 1]] - a, e2 = p[cache[t + 2]] - a;
        const auto h = glm::cross (d, e2);
        const float det = glm::dot (e1, h);
        // A determinant near zero means the line runs parallel to the triangle's plane, and
        // dividing by it would be meaningless. Grid edges are about 2 / 707 = 0.0028 long, so a
        // steep ray gives roughly 8e-6, far above the limit. Taking the absolute value accepts
        // triangles seen from either side.
        if (std::abs (det) < 1e-12f)
            continue;
        const auto s = ray.origin - a;
        const float u = glm::dot (s, h) / det;
        if (u < 0.0f || u > 1.0f)
            continue;
        const auto q = glm::cross (s, e1);
        const float v = glm::dot (d, q) / det;
        // u and v weigh the second and third corners, and the first gets 1 - u - v. A sum above 1
        // makes that weight negative, so the point lies beyond the edge opposite the first corner.
        if (v < 0.0f || u + v > 1.0f)
            continue;
        const float distance = glm::dot (e2, q) / det;
        // Distances are signed, and comparing magnitudes lets a crossing behind the origin count
        // as well. With -2 and 3 the one at -2 wins.
        if (std::abs (distance) < std::abs (best))
            best = distance;
    }
    // best still holds its starting value only when no triangle was crossed. hit is then left as
    // the caller passed it.
    if (best == std::numeric_limits<float>::max())
        return false;
    hit = ray.origin + best * d;
    return true;
}

void BM_RayQueriesBruteForceReference (benchmark::State& state)
{
    auto& geometry = grid();
    // Four rays already mean about four million triangle tests per iteration.
    const auto rays = makeRays (4);
    glm::vec3 hit;
    std::int64_t hits = 0;
    for (auto _ : state)
        for (const auto& ray : rays)
            hits += bruteForce (geometry, ray, hit) ? 1 : 0;
    state.SetItemsProcessed (state.iterations() * (std::int64_t) rays.size());
    benchmark::DoNotOptimize (hits);
}

//==============================================================================
/** A current offscreen context with a program reading "position" and a 64×64 target. */
struct Gpu
{
    // Each early return leaves ready false and keeps what was made so far for the destructor.
    // Callers must test ready before drawing, since context, program or target may still be null.
    Gpu()
    {
        std::string error;
        if (platform::EGLHeadlessDisplay::get (error) == nullptr)
            return;
        device = std::make_unique<graphics::EGLGraphicsDevice> (poolSize);
        manager = device->getNativeContextManager();
        nativeContext = manager->createOffscreenContext();
        // Keeps the offscreen context current for as long as this object lives. The GL calls here,
        // in the upload methods and in the destructor depend on it.
        scope = std::make_unique<graphics::ScopedNativeGraphicsContext> (*manager, nativeContext);
        graphics::ShaderInterface shaderInterface;
        int location = 0;
        // Numbers the attributes 0, 1 and 2 in list order. rawUpload() feeds position through
        // location 0, so position must stay first.
        for (const char* name : { "position", "normal", "texCoord" })
            shaderInterface.attributes.push_back ({ name, location++, { 0.0f, 0.0f, 0.0f, 1.0f } });
        shaderInterface.fragmentOutputs.push_back ({ "color0", 0, {} });
        context = graphics::GLGraphicsContext::create (*device, executionContext, "", configuration, shaderInterface);
        if (context == nullptr)
            return;
        auto& f = context->getFunctions();
        auto* vertex = new graphics::GLShader (*context, "vertex");
        // The reference is taken straight after creation, so the object has an owner even if a
        // later step returns early.
        references.emplace_back (vertex);
        vertex->source.setValue ("#version 330\nin vec3 position;\nvoid main() { gl_Position = vec4 (position, 1.0); }\n", false);
        vertex->compile (f, GL_VERTEX_SHADER);
        auto* fragment = new graphics::GLShader (*context, "fragment");
        references.emplace_back (fragment);
        fragment->source.setValue ("#version 330\nout vec4 color0;\nvoid main() { color0 = vec4 (1.0); }\n", false);
        fragment->compile (f, GL_FRAGMENT_SHADER);
        graphics::ProgramDescription description;
        description.shaders.insert (vertex);
        description.shaders.insert (fragment);
        description.attributeNames.insert ("position");
        description.fragmentOutputNames.push_back ("color0");
        program = new graphics::GLProgram();
        references.emplace_back (program);
        if (! program->create (*context, description, {}))
            return;
        graphics::FrameBufferParameters parameters (64, 64, 1, false);
        parameters.addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::colorWithAlpha,
                                         graphics::PixelType::clamped8Bits, false, false, graphics::CubeFace::positiveX);
        target = context->createManagedFrameBuffer (parameters, nullptr, "Grid");
        if (target == nullptr || ! target->bind())
            return;
        // Neither upload method chooses a program itself, so the one put in use here serves the
        // draws.
        f.useProgram (program->programId);
        f.gl.genVertexArrays (1, &rawArray);
        f.gl.genBuffers (4, rawBuffers);
        ready = true;
    }

    ~Gpu()
    {
        // Without a context there is no function table to call. With one but an early return later
        // on, the raw names are still 0, which glDelete calls ignore.
        if (context == nullptr)
            return;
        auto& f = context->getFunctions();
        f.gl.deleteBuffers (4, rawBuffers);
        f.gl.deleteVertexArrays (1, &rawArray);
        f.invalidate();
    }

    /** The grid's buffers marked changed, so that the context's draw uploads them again. */
    void engineUpload (vimor::BufferArrayGeometry& geometry)
    {
        // buildGrid() adds exactly one primitive, so index 0 is the whole grid.
        auto* primitive = geometry.getPrimitives().get (0);
        for (int i = 0; i < geometry.getBufferArray().size(); ++i)
            geometry.getBufferArray().get (i)->getBuffer()->changed();
        primitive->indexBuffer.changed();
        context->drawElements (geometry.getBufferArray(), primitive->getType(), primitive->indexBuffer, (int) primitive->getNumIndices(),
                               graphics::IndexBufferType::uint32, 0);
        // Waits until the GPU is done. Otherwise the timing would cover little more than queuing
        // the commands.
        context->finish();
    }

    /** The same bytes through raw glBufferData and the same draw. */
    void rawUpload (vimor::BufferArrayGeometry& geometry)
    {
        auto& f = context->getFunctions();
        auto* primitive = geometry.getPrimitives().get (0);
        // Bound before the rest because a vertex array records the attribute pointers and the
        // index buffer binding made while it is bound.
        f.bindVertexArray (rawArray);
        // Covers position, normal and texture coordinates, the three attributes buildGrid()
        // reserves. The shader reads only position, but the others are sent too so that both paths
        // upload the same bytes.
        for (int i = 0; i < 3; ++i)
        {
            auto* buffer = geometry.getBufferArray().get (i)->getBuffer();
            f.bindBuffer (GL_ARRAY_BUFFER, rawBuffers[i]);
            f.gl.bufferData (GL_ARRAY_BUFFER, (GLsizeiptr) buffer->getSizeInBytes(), buffer->lockForReading(), GL_STATIC_DRAW);
            if (geometry.getBufferArray().get (i)->layout.getName() == "position")
            {
                f.enableVertexAttribArray (0);
                // Takes its data from whichever buffer is bound to GL_ARRAY_BUFFER at this moment,
                // so it has to follow the bind above. A stride of 0 means tightly packed vectors.
                f.gl.vertexAttribPointer (0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
            }
        }
        f.gl.bindBuffer (GL_ELEMENT_ARRAY_BUFFER, rawBuffers[3]);
        f.gl.bufferData (GL_ELEMENT_ARRAY_BUFFER, (GLsizeiptr) primitive->indexBuffer.getSizeInBytes(), primitive->indexBuffer.lockForReading(), GL_STATIC_DRAW);
        f.gl.drawElements (GL_TRIANGLES, (GLsizei) primitive->getNumIndices(), GL_UNSIGNED_INT, nullptr);
        f.gl.finish();
        // Unbinding keeps later index buffer bindings from being recorded in the raw vertex array.
        f.bindVertexArray (0);
    }

    /** Whether a draw left every pixel of the cleared target white (the grid covers it); prints
        the first pixel that is not. */
    template <typename Draw>
    bool drawsWhite (const char* what, Draw&& draw)
    {
        auto& f = context->getFunctions();
        const auto name = target->getNativeFrameBufferName (f);
        f.gl.bindFramebuffer (GL_FRAMEBUFFER, name);
        f.gl.viewport (0, 0, 64, 64);
        // Clearing to zero in all four channels, alpha included, makes a pixel the draw missed
        // differ from the expected 255s.
        f.gl.clearColor (0, 0, 0, 0);
        f.gl.clear (GL_COLOR_BUFFER_BIT);
        // The calls through f.gl bypass the wrapper's own bind functions, so its state is
        // invalidated before the draw and again after the read-back.
        f.invalidate();
        draw();
        std::vector<std::uint8_t> pixels (64 * 64 * 4);
        f.gl.bindFramebuffer (GL_READ_FRAMEBUFFER, name);
        f.gl.readPixels (0, 0, 64, 64, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        f.invalidate();
        for (size_t i = 0; i < pixels.size(); ++i)
            if (pixels[i] != 255)
            {
                // Rounds the byte index down to the start of its pixel. For i = 1030, at is 1028,
                // which is pixel 257, so x = 1 and y = 4, with y counted from the bottom row as
                // glReadPixels delivers it.
                const auto at = i / 4 * 4;
                std::fprintf (stderr, "%s left pixel (%d, %d) at %d %d %d %d, not white\n", what, (int) (at / 4 % 64), (int) (at / 4 / 64), pixels[at],
                              pixels[at + 1], pixels[at + 2], pixels[at + 3]);
                return false;
            }
        return true;
    }

    /** Both uploads draw the whole grid, with no GL error raised. */
    bool check (vimor::BufferArrayGeometry& geometry)
    {
        headlessGLBench::GLErrorWatch errors (context->getFunctions());
        bool drawn = drawsWhite ("The context's draw", [&] { engineUpload (geometry); });
        // The call stands before && so that the raw draw is tested and reported even when the
        // first one failed. The error check below is ordered the same way.
        drawn = drawsWhite ("The raw draw", [&] { rawUpload (geometry); }) && drawn;
        return errors.check ("GL set-up") && drawn;
    }

    qel::PositiveInteger poolSize { 1 };
    graphics::GraphicsContextConfiguration configuration;
    qel::ExecutionContext executionContext;
    // Members are destroyed in reverse order of declaration: the references to shaders and program
    // go first, then the context, then the scope that keeps it current, and the device after them.
    // Reordering these fields changes that sequence.
    std::unique_ptr<graphics::EGLGraphicsDevice> device;
    graphics::NativeGraphicsContextManager* manager = nullptr;
    graphics::NativeGraphicsContext* nativeContext = nullptr;
    std::unique_ptr<graphics::ScopedNativeGraphicsContext> scope;
    std::unique_ptr<graphics::GLGraphicsContext> context;
    std::vector<qel::ObjectReference> references;
    graphics::GLProgram* program = nullptr;
    graphics::GLFrameBuffer* target = nullptr;
    GLuint rawArray = 0, rawBuffers[4] = {};
    bool ready = false;
};

// Kept at namespace scope rather than as a static inside gpu(), so that main() can destroy it at a
// chosen moment.
std::unique_ptr<Gpu> gpuInstance;

// Creates the instance on the first call. A failed set-up isn't retried: the same object comes
// back with ready still false.
Gpu& gpu()
{
    if (gpuInstance == nullptr)
        gpuInstance = std::make_unique<Gpu>();
    return *gpuInstance;
}

void BM_UploadGeometry (benchmark::State& state)
{
    auto& geometry = grid();
    auto& g = gpu();
    for (auto _ : state)
        g.engineUpload (geometry);
}

void BM_UploadRawReference (benchmark::State& state)
{
    auto& geometry = grid();
    auto& g = gpu();
    // rawUpload() binds no framebuffer, so it draws into the target left bound by the check in
    // main().
    for (auto _ : state)
        g.rawUpload (geometry);
}

} // namespace

BENCHMARK (BM_UploadGeometry)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_UploadRawReference)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_BuildGeometry)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_BuildVectorsReference)->Unit (benchmark::kMillisecond);
// A fixed count replaces the library's own search for an iteration count, which would repeat this
// slow build more often.
BENCHMARK (BM_CollisionTreeBuild)->Unit (benchmark::kMillisecond)->Iterations (3);
BENCHMARK (BM_RayQueries)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_RayQueriesBruteForceReference)->Unit (benchmark::kMillisecond);
int main (int argc, char** argv)
{
    benchmark::Initialize (&argc, argv);
    // Initialize() has removed the flags it knows, so whatever remains is a mistyped option, and
    // the program stops before the costly set-up.
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;
    // The grid first: it loads the classes the context's frame buffers are made of.
    auto& geometry = grid();
    bool ready = gpu().ready;
    if (! ready)
        std::fprintf (stderr, "No OpenGL context with the grid's program and target\n");
    // The short circuit matters: check() uses the context and target, which may be null when ready
    // is false.
    ready = ready && gpu().check (geometry);
    if (ready)
    {
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }
    else
        std::fprintf (stderr, "Set-up failed\n");
    // The context goes before the function-local statics it was made beside (the class system,
    // the EGL display): destroyed at exit after them, it called through a released function table.
    gpuInstance.reset();
    return ready ? 0 : 1;
}
