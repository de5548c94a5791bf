// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The point-cache animation of a 400 × 250 grid (10^5 positions, one vertex each, 198702 indexed
// triangles) and a cache of 10 samples: each engine iteration is a frame of the animation element
// (animateWith: the checks, the normals pass summing every triangle's frame into a 725 × 725
// RGBA16F target through the geometry stage, the wiring) followed by the capture of the animated
// mesh by transform feedback (the cache interpolated per vertex, the normals read back). The
// reference does the same in hand-written GL: a vertex shader interpolating the cache from a
// buffer texture, a geometry shader writing nine points per triangle into a target of the same
// size and format with additive blending, then a vertex shader interpolating again and reading
// the normals back under transform feedback. The two run interleaved after a common warm-up
// (PairedRatio.h): the median of the per-pair ratios of process CPU time, its quartiles and the
// load average are printed. The set-up fails the program (exit 1, the reason printed) on a GL
// error, when the animation reports a message, or when the two captures differ by more than 1e-4
// on a position or 2e-3 on a normal.
#include "../Support/RenderingServiceBenchSupport.h"
#include "../Support/ElementBenchSupport.h"
#include "../Support/GLBenchChecks.h"
#include "../Support/HeadlessGLBenchSupport.h"
#include "../Support/PairedRatio.h"
#include "../Support/PluginBenchSupport.h"
#include "Libraries/Graphics/Context/GraphicsContextLibrary.h"
#include "Libraries/Graphics/OpenGL/GraphicsLibrary.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/Engine/FrameInformation.h"
#include "Libraries/VimorSDK/Graphics/Geometry/BufferArrayGeometry.h"
#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/Renderer/FrameBufferRenderer.h"
#include "Libraries/VimorSDK/Library/VimorSDKLibrary.h"
#include "Plugins/Standard/3dLayers/Generator/Animation/ReferencedPC2FileNodeGeneratorAnimation.h"
#include "Plugins/Standard/3dLayers/Modifier/Utility/ComputedGeometry.h"
#include "Plugins/Standard/3dLayers/Modifier/Utility/IdentityRenderedGeometries.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace pc2AnimationBench
{
using namespace graphics;

// Positions run along x first, so position i sits at column i % 400 of row i / 400. Each of the
// 399 × 249 cells gives two triangles, hence 198702.
constexpr int gridWidth = 400, gridHeight = 250;
constexpr int numPositions = gridWidth * gridHeight;
constexpr int numTriangles = (gridWidth - 1) * (gridHeight - 1) * 2;
constexpr int numSamples = 10;
// The time falls between two samples: 0.13 s × 25 is about frame 3.25, so both sides must blend
// samples 3 and 4 with weights of about 0.75 and 0.25. A whole frame would leave the interpolation
// unchecked.
constexpr float sampleRate = 25.0f, time = 0.13f;
// Four vec3 per captured corner, in the order the varyings are given to applyProgram: position,
// normal, tangent, bitangent. It sizes the capture buffer and is the stride compare() walks with.
constexpr int handRecordFloats = 12;
/** Measured pairs (--pairs=N to change). */
int pairs = 20;

using benchSupport::RenderingService;

// Makes the bench's rendering service known to the class system. The Scene constructor adds this
// library before it creates the service.
class BenchClasses : public qel::Library
{
public:
    BenchClasses() { qel::declareClass<RenderingService> (*this, "Pc2AnimationBenchRenderingService", "Service"); }
    juce::String getName() const override { return "Pc2AnimationBenchClasses"; }
};

// Shared by both hand-written vertex stages. The cache is a flat run of floats, sample after
// sample, three texels per position, so position p of sample s starts at texel 3 * (p +
// numVertices * s). Both sample numbers are clamped to the last one, so a time past the end holds
// the last sample instead of reading outside the buffer. At frame 3.25, b is 3 and f is 0.25.
const char* const cacheFunctions = R"(
uniform samplerBuffer cache;
uniform int numVertices;
uniform int numSamples;
uniform float time;
uniform float rate;

vec3 cached (int i)
{
    int first = 3 * i;
    return vec3 (texelFetch (cache, first).r, texelFetch (cache, first + 1).r, texelFetch (cache, first + 2).r);
}

vec3 cachedAt (int p)
{
    float frame = time * rate;
    int b = int (frame);
    float f = frame - float (b);
    int last = numSamples - 1;
    return mix (cached (p + numVertices * min (b, last)), cached (p + numVertices * min (b + 1, last)), f);
}
)";

// Under an indexed draw gl_VertexID is the index value, and the mesh has one vertex per position,
// so it serves directly as the position's number in the cache. It is handed on flat because the
// geometry stage needs it unchanged as an integer to find the texels to write.
const char* const accumulateVertex = R"(
in vec3 position;
in vec2 texCoord;
out vec3 vertexPosition;
out vec2 vertexTexCoord;
flat out int vertexIndex;
void main()
{
    vertexPosition = cachedAt (gl_VertexID);
    vertexTexCoord = texCoord;
    vertexIndex = gl_VertexID;
    gl_Position = vec4 (vertexPosition, 1.0);
}
)";

const char* const accumulateGeometry = R"(#version 330 core
layout (triangles) in;
layout (points, max_vertices = 9) out;
in vec3 vertexPosition[];
in vec2 vertexTexCoord[];
flat in int vertexIndex[];
out vec4 frameColor;
uniform ivec2 size;
void main()
{
    vec3 e1 = vertexPosition[1] - vertexPosition[0];
    vec3 e2 = vertexPosition[2] - vertexPosition[0];
    vec3 n = cross (e1, e2);
    float s1 = vertexTexCoord[1].x - vertexTexCoord[0].x;
    float s2 = vertexTexCoord[2].x - vertexTexCoord[0].x;
    float t1 = vertexTexCoord[1].y - vertexTexCoord[0].y;
    float t2 = vertexTexCoord[2].y - vertexTexCoord[0].y;
    float d = s1 * t2 - s2 * t1;
    vec3 t = vec3 (0.0);
    vec3 b = vec3 (0.0);
    if (d != 0.0)
    {
        t = (t2 * e1 - t1 * e2) / d;
        b = (s1 * e2 - s2 * e1) / d;
    }
    for (int k = 0; k < 9; ++k)
    {
        int kind = k / 3;
        int texel = 3 * vertexIndex[k - 3 * kind] + kind;
        int line = texel / size.x;
        int column = texel - size.x * line;
        gl_Position = vec4 ((vec2 (float (column), float (line)) + 0.5) / vec2 (size) * 2.0 - 1.0, 0.0, 1.0);
        frameColor = vec4 (kind == 0 ? n : kind == 1 ? t : b, 1.0);
        EmitVertex();
        EndPrimitive();
    }
}
)";

// The sum itself is made by the blending, so the colour passes through unchanged. As alpha is 1
// for every point, the target's alpha ends up counting the triangles that met at the vertex.
const char* const accumulateFragment = R"(#version 330 core
in vec4 frameColor;
out vec4 color;
void main()
{
    color = frameColor;
}
)";

// Reads back the three texels the accumulation wrote for this vertex, with the same 3i + kind
// layout and the width taken from the texture itself. Only the normal is normalised; tangent and
// bitangent are captured as raw sums.
const char* const applyVertex = R"(
in vec3 position;
uniform sampler2D normals;
out vec3 var_position;
out vec3 var_normal;
out vec3 var_tangent;
out vec3 var_bitangent;
vec3 texel (int i, int width)
{
    return texelFetch (normals, ivec2 (i % width, i / width), 0).xyz;
}
void main()
{
    int width = textureSize (normals, 0).x;
    int first = 3 * gl_VertexID;
    var_position = cachedAt (gl_VertexID);
    var_normal = normalize (texel (first, width));
    var_tangent = texel (first + 1, width);
    var_bitangent = texel (first + 2, width);
    gl_Position = vec4 (var_position, 1.0);
}
)";

// The flat rest grid in the plane y = 0, spanning -1 to 1 in x and z: position 0 is (-1, 0, -1)
// and the last one is (1, 0, 1).
glm::vec3 gridPoint (int i)
{
    const int x = i % gridWidth, y = i / gridWidth;
    return { 2.0f * (float) x / (gridWidth - 1) - 1.0f, 0.0f, 2.0f * (float) y / (gridHeight - 1) - 1.0f };
}

glm::vec3 cachedPoint (int s, int i)
{
    auto p = gridPoint (i);
    p.y = 0.1f * std::sin (3.0f * p.x + 0.5f * (float) s) * std::cos (2.0f * p.z);
    return p;
}

struct Scene
{
    Scene()
    {
        // The libraries have to be registered before anything is made through the class system, as
        // the engine and the elements further down are.
        auto& top = qel::initializeClassSystem();
        top.addChildLibrary (new GraphicsLibrary());
        if (top.findChildLibrary ("Context") == nullptr)
            top.addChildLibrary (new GraphicsContextLibrary());
        top.addChildLibrary (new vimor::VimorSDKLibrary());
        benchSupport::add3dLayersPlugins (top);
        top.addChildLibrary (new elementBench::BenchLibrary());
        top.addChildLibrary (new BenchClasses());
        // Without a context nothing below can be built. ready stays false and functions null,
        // which the destructor takes as the sign that there are no GL objects to delete.
        if (! gpu.create (true))
            return;
        functions = gpu.functions;
        service = std::make_unique<RenderingService>();
        program.service = service.get();
        service->recordThreadId();
        service->graphicsContext.set (gpu.context.get(), false);
        engine.reset (elementBench::make<vimor::Engine>());
        headlessGLBench::GLErrorWatch errors (*functions);
        // The order matters: makeEngineSide() fills indices and cacheFloats, which makeHandSide()
        // uploads, and compare() runs both. The first failure skips the rest.
        ready = makeEngineSide() && makeHandSide() && compare();
        // The check stands on the left of the && so that it also runs, and can report a GL error,
        // when a step before it has failed.
        ready = errors.check ("Set-up") && ready;
        if (! ready)
            std::fprintf (stderr, "Set-up failed\n");
    }

    ~Scene()
    {
        // GL objects go first, while context, engine and service are all still alive. Set-up may
        // have stopped at any step, so each pointer is tested; GL ignores the name 0 in its delete
        // calls, so names that were never generated do no harm.
        if (functions != nullptr)
        {
            auto& gl = functions->gl;
            GLuint buffers[] = { handVertices, handIndices, handCache, handCapture };
            gl.deleteBuffers (4, buffers);
            gl.deleteTextures (1, &handCacheTexture);
            for (auto p : { accumulateProgram, applyProgram })
                gl.deleteProgram (p);
            headlessGLBench::releaseHandObjects (*functions, 0, handVertexArray, 0, handFrameBuffer, handNormals);
            functions->invalidate();
            if (computed != nullptr)
                computed->releaseGpuResources (*gpu.context);
            if (mesh != nullptr)
                mesh->releaseGpuResources (*gpu.context);
        }
        if (computed != nullptr)
        {
            // Detaches the geometry that engineFrame() set, before the animation that returned it
            // and the mesh are released.
            computed->geometry.set (nullptr, false);
            computed->releaseReference();
        }
        if (animation != nullptr)
        {
            animation->unload();
            animation->releaseReference();
        }
        target.reset();
        if (content != nullptr)
            content->releaseReference();
        if (mesh != nullptr)
            mesh->releaseReference();
        // The animation was bound to this engine, so the engine goes only after the animation has
        // been released, and the service last.
        engine.reset();
        service.reset();
    }

    bool makeEngineSide()
    {
        mesh = new vimor::OwnedBufferArrayGeometry();
        mesh->addReference();
        std::vector<std::uint32_t> toPosition;
        for (int i = 0; i < numPositions; ++i)
        {
            const auto p = gridPoint (i);
            // The texture coordinates map the grid from [-1, 1] to [0, 1]. They must equal those
            // in handVertices, since both sides derive tangents from them.
            mesh->addVertex (p, { 0.0f, 1.0f, 0.0f }, { 0.5f * (p.x + 1.0f), 0.5f * (p.z + 1.0f) });
            toPosition.push_back ((std::uint32_t) i);
        }
        mesh->addPrimitive ("Triangles", PrimitiveType::triangles, (std::uint32_t) numTriangles * 3);
        for (int y = 0; y + 1 < gridHeight; ++y)
            for (int x = 0; x + 1 < gridWidth; ++x)
            {
                // The corners of one cell, a and b on row y, d and c on the next. The first cell
                // gives 0, 400, 401 and 0, 401, 1. This winding makes the cross product of the
                // edges point to +y, like the rest normal given to the vertices.
                const auto a = (std::uint32_t) (y * gridWidth + x), b = a + 1, c = a + gridWidth + 1, d = a + gridWidth;
                for (auto k : { a, d, c, a, c, b })
                {
                    mesh->addIndex (k);
                    // Kept a second time for the hand side's element buffer, so that both sides
                    // draw the same corners in the same order and compare() can match them one to
                    // one.
                    indices.push_back (k);
                }
            }
        // Vertex i uses position i: the mapping is the identity because no position is split into
        // several vertices. The hand shaders rely on the same fact when they use gl_VertexID as
        // position number.
        mesh->setVertexToPositionIndices (toPosition, numPositions);

        content = elementBench::make<vimor::PC2FileContent>();
        content->addReference();
        // 10 samples × 10^5 positions × 3 coordinates, 3 million floats, stored sample by sample
        // as the lookup in cacheFunctions expects.
        content->positions.resize ((std::uint64_t) numSamples * numPositions * 3, false);
        auto* floats = static_cast<float*> (content->positions.lockForReadWrite());
        for (int s = 0; s < numSamples; ++s)
            for (int i = 0; i < numPositions; ++i)
            {
                const auto p = cachedPoint (s, i);
                std::copy_n (&p.x, 3, floats + ((size_t) s * numPositions + (size_t) i) * 3);
            }
        // The hand side's buffer texture is filled from this copy, so the two sides cannot differ
        // in their input.
        cacheFloats.assign (floats, floats + content->positions.getNumElements());
        content->numVertices.setValue (numPositions, false);
        content->numSamples.setValue (numSamples, false);

        animation = elementBench::make<vimor::ReferencedPC2FileNodeGeneratorAnimation>();
        animation->addReference();
        animation->bindToEngine (engine.get());
        animation->preload();
        auto& transport = animation->getModifier().transport;
        transport.timeBase.enabled.setValue (true, true);
        // The same 25 samples per second that the hand shaders get as rate; with the position set
        // below to the same time, both sides land on the same frame and blend weight.
        transport.timeBase->setFromReal (sampleRate);
        setFrame();
        animation->animateWith (*mesh, content);
        transport.position.setValue (time, true);

        computed = elementBench::make<vimor::ComputedGeometry>();
        computed->addReference();
        target = std::make_unique<vimor::FrameBufferRenderer>();
        // One pixel is enough: the target is there to provide a renderer to capture with, and the
        // results are read from the captured vertices, not from its pixels.
        target->setResolution (1, 1);
        target->getParameters().addColorRenderTarget (RenderTargetType::pixel2dBuffer, PixelComponents::colorWithAlpha, PixelType::clamped8Bits, false, true,
                                                      CubeFace::positiveX);
        target->initialize (gpu.context.get(), nullptr, "Capture", false);
        return true;
    }

    // Each call moves on to a new frame number, so no two engine frames share one; finishRender()
    // in engineFrame() is given the same number.
    void setFrame() { engine->renderingContext.frameInformation.number.setValue (++frame, false); }

    /** A program of the given stages (the cache functions put before the vertex stage), with the
        varyings captured interleaved when given; 0 (the log printed) when it does not link. */
    GLuint makeProgram (const char* vertex, const char* geometry, const char* fragment, std::vector<const char*> varyings)
    {
        auto& gl = functions->gl;
        const auto program = gl.createProgram();
        // The #version line has to come first in a shader, so it is put here and the vertex
        // sources carry none, while the geometry and fragment sources bring their own.
        std::string vertexText ("#version 330 core\n");
        vertexText.append (cacheFunctions).append (vertex);
        const std::pair<GLenum, const char*> stages[] = { { GL_VERTEX_SHADER, vertexText.c_str() }, { GL_GEOMETRY_SHADER, geometry }, { GL_FRAGMENT_SHADER, fragment } };
        for (const auto& [type, source] : stages)
        {
            if (source == nullptr)
                continue;
            const auto shader = gl.createShader (type);
            gl.shaderSource (shader, 1, &source, nullptr);
            gl.compileShader (shader);
            gl.attachShader (program, shader);
            // An attached shader is only marked for deletion; GL frees it once the program is
            // deleted, so nothing needs to keep its name.
            gl.deleteShader (shader);
        }
        // Attribute locations and captured varyings take effect only at link time, so both are set
        // before linkProgram. The fixed locations 0 and 1 let one vertex array serve both
        // programs.
        gl.bindAttribLocation (program, 0, "position");
        gl.bindAttribLocation (program, 1, "texCoord");
        if (! varyings.empty())
            gl.transformFeedbackVaryings (program, (GLsizei) varyings.size(), varyings.data(), GL_INTERLEAVED_ATTRIBS);
        gl.linkProgram (program);
        GLint linked = 0;
        gl.getProgramiv (program, GL_LINK_STATUS, &linked);
        if (linked == 0)
        {
            char log[4096] = {};
            gl.getProgramInfoLog (program, sizeof (log), nullptr, log);
            std::fprintf (stderr, "A hand-written program does not link: %s\n", log);
            gl.deleteProgram (program);
            return 0;
        }
        return program;
    }

    bool makeHandSide()
    {
        auto& gl = functions->gl;
        accumulateProgram = makeProgram (accumulateVertex, accumulateGeometry, accumulateFragment, {});
        applyProgram = makeProgram (applyVertex, nullptr, nullptr, { "var_position", "var_normal", "var_tangent", "var_bitangent" });
        if (accumulateProgram == 0 || applyProgram == 0)
            return false;
        // The size comes from the animation's own function, so both sides fill and read a target
        // of equal side.
        side = vimor::ReferencedPC2FileNodeGeneratorAnimation::getNormalsTargetSide (numPositions);
        gl.genTextures (1, &handNormals);
        gl.bindTexture (GL_TEXTURE_2D, handNormals);
        gl.texImage2D (GL_TEXTURE_2D, 0, GL_RGBA16F, side, side, 0, GL_RGBA, GL_FLOAT, nullptr);
        // Without this the default minifying filter would expect mipmaps, and a texture with a
        // single level would be incomplete and could not be read by the second pass.
        gl.texParameteri (GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gl.texParameteri (GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        gl.genFramebuffers (1, &handFrameBuffer);
        gl.bindFramebuffer (GL_FRAMEBUFFER, handFrameBuffer);
        gl.framebufferTexture2D (GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, handNormals, 0);
        if (glCheckFramebufferStatus (GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        {
            std::fprintf (stderr, "The hand side's normals target is not complete\n");
            return false;
        }
        gl.bindFramebuffer (GL_FRAMEBUFFER, 0);

        std::vector<float> vertices;
        for (int i = 0; i < numPositions; ++i)
        {
            const auto p = gridPoint (i);
            // Five floats per vertex: position, then texture coordinates at byte 12 of a 20-byte
            // stride, as the attribute pointers below describe.
            vertices.insert (vertices.end(), { p.x, p.y, p.z, 0.5f * (p.x + 1.0f), 0.5f * (p.z + 1.0f) });
        }
        gl.genVertexArrays (1, &handVertexArray);
        gl.bindVertexArray (handVertexArray);
        gl.genBuffers (1, &handVertices);
        gl.bindBuffer (GL_ARRAY_BUFFER, handVertices);
        gl.bufferData (GL_ARRAY_BUFFER, (GLsizeiptr) (vertices.size() * sizeof (float)), vertices.data(), GL_STATIC_DRAW);
        gl.enableVertexAttribArray (0);
        gl.vertexAttribPointer (0, 3, GL_FLOAT, GL_FALSE, 5 * sizeof (float), nullptr);
        gl.enableVertexAttribArray (1);
        gl.vertexAttribPointer (1, 2, GL_FLOAT, GL_FALSE, 5 * sizeof (float), (const void*) (3 * sizeof (float)));
        gl.genBuffers (1, &handIndices);
        // The element buffer binding is part of the vertex array's state, so it is made while the
        // array is bound, and the array is unbound before anything else is bound.
        gl.bindBuffer (GL_ELEMENT_ARRAY_BUFFER, handIndices);
        gl.bufferData (GL_ELEMENT_ARRAY_BUFFER, (GLsizeiptr) (indices.size() * sizeof (std::uint32_t)), indices.data(), GL_STATIC_DRAW);
        gl.bindVertexArray (0);

        gl.genBuffers (1, &handCache);
        gl.bindBuffer (GL_TEXTURE_BUFFER, handCache);
        gl.bufferData (GL_TEXTURE_BUFFER, (GLsizeiptr) (cacheFloats.size() * sizeof (float)), cacheFloats.data(), GL_STATIC_DRAW);
        gl.genTextures (1, &handCacheTexture);
        gl.bindTexture (GL_TEXTURE_BUFFER, handCacheTexture);
        // One float per texel, which is why the shader fetches three texels for each position. The
        // texture keeps its link to the buffer after the buffer is unbound.
        gl.texBuffer (GL_TEXTURE_BUFFER, GL_R32F, handCache);
        gl.bindBuffer (GL_TEXTURE_BUFFER, 0);

        gl.genBuffers (1, &handCapture);
        gl.bindBuffer (GL_TRANSFORM_FEEDBACK_BUFFER, handCapture);
        // Transform feedback writes every corner out in full, with no sharing through indices:
        // 198702 × 3 records of 48 bytes, 28613088 bytes.
        gl.bufferData (GL_TRANSFORM_FEEDBACK_BUFFER, (GLsizeiptr) numTriangles * 3 * handRecordFloats * (GLsizeiptr) sizeof (float), nullptr, GL_DYNAMIC_COPY);
        gl.bindBuffer (GL_TRANSFORM_FEEDBACK_BUFFER, 0);
        // The raw calls above changed bindings behind the state cache, which must forget what it
        // believes is bound before the engine draws again.
        functions->invalidate();
        return true;
    }

    // Leaves the program in use, so callers can set their own uniforms right after it. The cache
    // texture takes unit 0 in both passes.
    void setCacheUniforms (GLuint program)
    {
        auto& gl = functions->gl;
        gl.useProgram (program);
        gl.activeTexture (GL_TEXTURE0);
        gl.bindTexture (GL_TEXTURE_BUFFER, handCacheTexture);
        gl.uniform1i (gl.getUniformLocation (program, "cache"), 0);
        gl.uniform1i (gl.getUniformLocation (program, "numVertices"), numPositions);
        gl.uniform1i (gl.getUniformLocation (program, "numSamples"), numSamples);
        gl.uniform1f (gl.getUniformLocation (program, "time"), time);
        gl.uniform1f (gl.getUniformLocation (program, "rate"), sampleRate);
    }

    /** A frame of the animation element, then the capture of the animated mesh. */
    void engineFrame()
    {
        // The new number must be in place before animateWith(), so that the animation sees this as
        // another frame.
        setFrame();
        auto* animated = animation->animateWith (*mesh, content);
        computed->geometry.set (animated, false);
        if (! target->prepareFrameBuffer())
            return;
        auto& renderer = *target->getRenderer();
        juce::String error;
        // A message from the animation counts as a failed capture, even if the mesh itself could
        // be captured.
        captured = animation->getMessage().isEmpty() && computed->computeTriangles (renderer, error);
        target->finishRender (frame);
        // Waits for the GL work to end, so that it falls inside this side's measurement and not in
        // the other's. handFrame() ends in the same way.
        functions->gl.finish();
    }

    /** The same two passes in hand-written GL. */
    void handFrame()
    {
        auto& gl = functions->gl;
        gl.bindFramebuffer (GL_FRAMEBUFFER, handFrameBuffer);
        // The geometry stage computes positions from the target's size, so the viewport must cover
        // exactly side × side for points to land on their texels.
        gl.viewport (0, 0, side, side);
        gl.disable (GL_DEPTH_TEST);
        gl.disable (GL_CULL_FACE);
        gl.clearColor (0.0f, 0.0f, 0.0f, 0.0f);
        // The pass adds to what is there, so without the clear the sums of the previous frame
        // would stay in.
        gl.clear (GL_COLOR_BUFFER_BIT);
        gl.enable (GL_BLEND);
        gl.blendEquation (GL_FUNC_ADD);
        // Plain addition: each texel collects the vectors of all triangles around its vertex, six
        // for one inside the grid.
        gl.blendFuncSeparate (GL_ONE, GL_ONE, GL_ONE, GL_ONE);
        setCacheUniforms (accumulateProgram);
        gl.uniform2i (gl.getUniformLocation (accumulateProgram, "size"), side, side);
        gl.bindVertexArray (handVertexArray);
        gl.drawElements (GL_TRIANGLES, (GLsizei) indices.size(), GL_UNSIGNED_INT, nullptr);
        gl.disable (GL_BLEND);

        setCacheUniforms (applyProgram);
        // The normals need a unit of their own: GL refuses a draw in which samplers of different
        // types, here a buffer and a 2D one, refer to the same unit.
        gl.activeTexture (GL_TEXTURE1);
        gl.bindTexture (GL_TEXTURE_2D, handNormals);
        gl.uniform1i (gl.getUniformLocation (applyProgram, "normals"), 1);
        gl.bindBufferBase (GL_TRANSFORM_FEEDBACK_BUFFER, 0, handCapture);
        // Only the captured vertices matter, and applyProgram has no fragment stage, so
        // rasterisation is switched off for this draw and on again after it.
        gl.enable (GL_RASTERIZER_DISCARD);
        gl.beginTransformFeedback (GL_TRIANGLES);
        gl.drawElements (GL_TRIANGLES, (GLsizei) indices.size(), GL_UNSIGNED_INT, nullptr);
        gl.endTransformFeedback();
        gl.disable (GL_RASTERIZER_DISCARD);
        gl.bindVertexArray (0);
        gl.bindFramebuffer (GL_FRAMEBUFFER, 0);
        gl.activeTexture (GL_TEXTURE0);
        gl.finish();
        functions->invalidate(); // the raw calls went around the state cache
    }

    std::vector<float> readHand()
    {
        return headlessGLBench::readCapturedFloats (*functions, handCapture, (size_t) numTriangles * 3 * handRecordFloats);
    }

    /** Both sides captured the same corners: positions within 1e-4, normals within 2e-3, and the
        surface really moved. */
    bool compare()
    {
        // The engine goes first and its records are copied to memory before the hand pass runs.
        engineFrame();
        std::vector<vimor::RenderedGeometry::Record> engineRecords;
        juce::String error;
        auto* copy = computed->getTrianglesCopy();
        // The tests run from left to right, so the download is tried only after a successful
        // capture with a copy to read. The count must match as well, because the loop below
        // indexes both captures by the same corner.
        if (! captured || copy == nullptr || ! copy->downloadVertices (*gpu.context, engineRecords, error) || engineRecords.size() != indices.size())
        {
            std::fprintf (stderr, "The engine captured %d of %d corners: %s %s\n", (int) engineRecords.size(), (int) indices.size(), animation->getMessage().toRawUTF8(),
                          error.toRawUTF8());
            return false;
        }
        functions->invalidate();
        handFrame();
        const auto hand = readHand();
        float positionError = 0.0f, normalError = 0.0f, lift = 0.0f;
        for (size_t i = 0; i < indices.size(); ++i)
        {
            const float* h = &hand[i * handRecordFloats];
            for (size_t k = 0; k < 3; ++k)
            {
                // An engine record has the position at floats 0 to 2 and the normal at 9 to 11; a
                // hand record has the normal at 3 to 5.
                positionError = std::max (positionError, std::abs (engineRecords[i][k] - h[k]));
                normalError = std::max (normalError, std::abs (engineRecords[i][9 + k] - h[3 + k]));
            }
            // The rest grid has y = 0 everywhere, so a height above 0.01 shows that the cache
            // really reached the engine's mesh.
            lift = std::max (lift, std::abs (engineRecords[i][1]));
        }
        std::printf ("%d positions, %d triangles, normals target %d x %d; largest differences: position %g, normal %g; largest lift %g\n", numPositions,
                     numTriangles, side, side, positionError, normalError, lift);
        // Gets the figures out before a possible failure message on the unbuffered error stream.
        std::fflush (stdout);
        if (positionError > 1e-4f || normalError > 2e-3f || lift < 0.01f)
        {
            std::fprintf (stderr, "The engine's and the hand passes' captures differ, or nothing moved\n");
            return false;
        }
        return true;
    }

    // Declared first and therefore destroyed last: the context outlives the members below, which
    // are destroyed before it.
    headlessGLBench::HeadlessContext gpu;
    GLFunctions* functions = nullptr;
    elementBench::BenchProgram program;
    std::unique_ptr<RenderingService> service;
    std::unique_ptr<vimor::Engine> engine;
    // These four are reference counted: makeEngineSide() takes one reference to each and the
    // destructor gives it back.
    vimor::OwnedBufferArrayGeometry* mesh = nullptr;
    vimor::PC2FileContent* content = nullptr;
    vimor::ReferencedPC2FileNodeGeneratorAnimation* animation = nullptr;
    vimor::ComputedGeometry* computed = nullptr;
    std::unique_ptr<vimor::FrameBufferRenderer> target;
    std::vector<std::uint32_t> indices;
    std::vector<float> cacheFloats;
    int frame = 0, side = 0;
    // Written by engineFrame() and read by compare().
    bool captured = false;
    GLuint accumulateProgram = 0, applyProgram = 0, handVertexArray = 0, handVertices = 0, handIndices = 0, handCache = 0, handCacheTexture = 0,
           handCapture = 0, handFrameBuffer = 0, handNormals = 0;
    // True only when both sides were built, their captures agreed and no GL error was found.
    bool ready = false;
};

std::unique_ptr<Scene> sceneInstance;

void BM_Pc2AnimationAgainstHandWritten (benchmark::State& state)
{
    pairedRatio::measureScene (state, pairedRatio::sceneOf (sceneInstance), pairs, "10^5 positions through the PC2 animation and its normals pass / hand-written GL");
}

// A single iteration is enough, since the repeated pairs are run by measureScene() inside it.
BENCHMARK (BM_Pc2AnimationAgainstHandWritten)->Iterations (1)->Unit (benchmark::kMillisecond);
} // namespace pc2AnimationBench

int main (int argc, char** argv)
{
    // Must come before runMain(), so that the number of pairs is settled when the measurement
    // starts.
    pairedRatio::takePairsArgument (argc, argv, pc2AnimationBench::pairs);
    return pairedRatio::runMain (argc, argv, pc2AnimationBench::sceneInstance);
}
