// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// One frame of N textured 8×8 quads (a texture among 16, two vec4 uniforms and a sampler) into a
// 512×512 frame buffer, ending in glFinish: through the backend (program setters, state cache,
// drawArrays of a framework buffer array) and through a raw GL loop making only the calls the
// frame needs. Beside it, a 1920×1080 rgba image uploaded through the uploaded-texture class,
// whole and in place, against a raw glTexSubImage2D of the same bytes. The same quads through
// useProgram from element objects carrying kglsl sources (one instance-key walk per draw), and
// the creation of that program by generating, compiling and linking against loading its binary
// from the disk cache. The backend and raw loops run interleaved after a common warm-up and
// report the median of per-pair ratios; the set-up fails the program when a GL error was raised
// or the two loops do not draw the same, non-clear pixels.
#include "../Support/GLBenchChecks.h"
#include "../Support/PairedRatio.h"
#include "Libraries/Framework/Buffer/BufferArray.h"
#include "Libraries/Framework/Buffer/VectorBuffer.h"
#include "Libraries/Framework/Library/QelLibrary.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Pointer/ObjectSharedPointer.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Runtime/MemoryBlockDescription.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/Value/MemorySize.h"
#include "Libraries/Graphics/Buffer/OwnedColor2dBuffer.h"
#include "Libraries/Graphics/Buffer/Sampler.h"
#include "Libraries/Graphics/GL/GLFunctions.h"
#include "Libraries/Graphics/Linux/EGLGraphicsDevice.h"
#include "Libraries/Graphics/Native/NativeGraphicsContextManager.h"
#include "Libraries/Graphics/Native/ScopedNativeGraphicsContext.h"
#include "Libraries/Graphics/OpenGL/ColorGLPixel2dBuffer.h"
#include "Libraries/Graphics/OpenGL/GLFrameBuffer.h"
#include "Libraries/Graphics/OpenGL/GLGraphicsContext.h"
#include "Libraries/Graphics/OpenGL/GLPixel2dBuffer.h"
#include "Libraries/Graphics/OpenGL/GLProgram.h"
#include "Libraries/Graphics/OpenGL/GLSamplingParameters.h"
#include "Libraries/Graphics/OpenGL/GLShader.h"
#include "Libraries/Graphics/OpenGL/GraphicsLibrary.h"
#include "Libraries/Graphics/OpenGL/ShaderProgramRegistry.h"
#include "Libraries/Graphics/ShaderPrograms/ProgramBinaryCache.h"
#include "Libraries/Graphics/Type/FrameBufferParameters.h"
#include "Libraries/Graphics/Type/GraphicsContextConfiguration.h"
#include "Libraries/Graphics/Type/PixelFormat.h"
#include "Libraries/Graphics/Type/Vector4d.h"
#include "Platform/EGLRenderingContext.h"

#include <benchmark/benchmark.h>
#include <glm/glm.hpp>

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace
{
using namespace graphics;

// Measures drawing, program creation and image upload through the graphics backend, with raw GL as
// the reference for drawing and upload. Scene owns the device, context, program, textures and
// target; main builds it before any benchmark runs and destroys it before returning. The backend
// and raw loops share the program, textures and target, so they differ in the calls made and the
// vertex array used. Raw code bypasses the cached GL state and must therefore end with
// invalidate(), or later backend calls would rely on bindings that no longer hold. Each benchmark
// tests ready before it touches the context.
const char* const vertexSource = "#version 330\n"
                                 "in vec2 attribute0;\n"
                                 "uniform vec4 placement;\n"
                                 "out vec2 coordinates;\n"
                                 "void main() { coordinates = attribute0; gl_Position = vec4 (placement.xy + attribute0 * placement.zw, 0.0, 1.0); }\n";
// The names tint, image and color0 are looked up or listed again when Scene creates the program,
// so a change here has to be made there too.
const char* const fragmentSource = "#version 330\n"
                                   "in vec2 coordinates;\n"
                                   "uniform vec4 tint;\n"
                                   "uniform sampler2D image;\n"
                                   "out vec4 color0;\n"
                                   "void main() { color0 = tint * texture (image, coordinates); }\n";

/** Declares the framework classes the graphics classes name when the framework did not. */
class FrameworkStandInLibrary : public qel::Library
{
public:
    FrameworkStandInLibrary()
    {
        // One class name decides for the whole group its call declares. The test avoids declaring
        // a class a second time when the framework has already done so.
        if (qel::findClassByName ("MemorySize") == nullptr)
            qel::declareMemorySizeClasses (*this);
        if (qel::findClassByName ("Buffer") == nullptr)
            qel::declareBufferClasses (*this);
        if (qel::findClassByName ("MemoryBlockDescription") == nullptr)
            qel::declareMemoryBlockClasses (*this);
    }
    juce::String getName() const override { return "FrameworkStandIns"; }
};

// Stores the text on the class being declared, not on an object, so all instances of the class
// share one source.
void declareSource (qel::DeclarationContext& c, const juce::String& name, const char* text)
{
    c.getClass().setState (name, std::make_shared<qel::State> (juce::String (text)));
}

/** The vertex stage of the element path: the quad placed by a vec4. */
class BenchQuadVertex : public qel::Object
{
    QEL_OBJECT (BenchQuadVertex, qel::Object)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // Both stages depend on these structs. BenchQuadFragment uses VertexToFragment and
        // FragmentOutput but declares no common text of its own.
        declareSource (c, "shaderIncludeCommon",
                       "struct VertexAttributes { vec2 attribute0; };\n"
                       "struct VertexToFragment { vec4 position; vec2 coordinates; };\n"
                       "struct FragmentOutput { vec4 color0; };\n");
        declareSource (c, "shaderSourceCode",
                       "struct BenchQuadVertex\n"
                       "{\n"
                       "    vec4 placement;\n"
                       "    VertexToFragment kglslMain (VertexAttributes v)\n"
                       "    {\n"
                       "        VertexToFragment r;\n"
                       "        r.position = vec4 (placement.xy + v.attribute0 * placement.zw, 0.0, 1.0);\n"
                       "        r.coordinates = v.attribute0;\n"
                       "        return r;\n"
                       "    }\n"
                       "};\n");
    }
    // The variable has the same name and kind as the vec4 member of the shader struct above; the
    // two have to be kept in step.
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&BenchQuadVertex::placement, "Vector4d", "placement"); }
    BenchQuadVertex() : Object (staticMetaClass) {}

    Vector4d placement;
};

/** The fragment stage of the element path: a tinted texture. */
class BenchQuadFragment : public qel::Object
{
    QEL_OBJECT (BenchQuadFragment, qel::Object)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        declareSource (c, "shaderSourceCode",
                       "struct BenchQuadFragment\n"
                       "{\n"
                       "    vec4 tint;\n"
                       "    sampler2D image;\n"
                       "    FragmentOutput kglslMain (VertexToFragment v)\n"
                       "    {\n"
                       "        FragmentOutput o;\n"
                       "        o.color0 = tint * texture (image, v.coordinates);\n"
                       "        return o;\n"
                       "    }\n"
                       "};\n");
    }
    // As in the vertex stage, these names repeat the members tint and image of the shader struct.
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&BenchQuadFragment::tint, "Vector4d", "tint");
        c.variable (&BenchQuadFragment::image, "Sampler2d", "image");
    }
    BenchQuadFragment() : Object (staticMetaClass) {}

    Vector4d tint;
    Sampler2d image;
};

class BenchShaderLibrary : public qel::Library
{
public:
    BenchShaderLibrary()
    {
        qel::declareClass<BenchQuadVertex> (*this, "BenchQuadVertex", "Object");
        qel::declareClass<BenchQuadFragment> (*this, "BenchQuadFragment", "Object");
    }
    juce::String getName() const override { return "BenchShaders"; }
};

// Four components of 8 bits, so 4 bytes a pixel. makeFrameImage sizes its loop by this, and the
// raw upload names the matching GL_RGBA8 format.
PixelFormat rgba8()
{
    return PixelFormat (PixelColorSpace::rgba, 0, PixelSubSampling::none, qel::BufferComponentType::uint8, PixelCompression::none);
}

/** The headless device, a current offscreen context, the graphics context, the program, the
    16 textures, the quad's buffer array and the 512×512 target. */
struct Scene
{
    // Each early return leaves ready false and the members not yet reached at their null or zero
    // defaults, which the destructor relies on to know what there is to release.
    Scene()
    {
        std::string error;
        if (platform::EGLHeadlessDisplay::get (error) == nullptr)
        {
            std::fprintf (stderr, "No headless EGL display: %s\n", error.c_str());
            return;
        }
        auto& top = qel::initializeClassSystem();
        top.addChildLibrary (new FrameworkStandInLibrary());
        top.addChildLibrary (new GraphicsLibrary());
        top.addChildLibrary (new BenchShaderLibrary());
        device = std::make_unique<EGLGraphicsDevice> (poolSize);
        manager = device->getNativeContextManager();
        nativeContext = manager->createOffscreenContext();
        // GL calls need a current context, so this comes before the graphics context is created
        // and stays until that context has been destroyed.
        scope = std::make_unique<ScopedNativeGraphicsContext> (*manager, nativeContext);
        // Declares attribute0 to attribute12 with their number as the location, though the quad
        // uses only the first. The raw vertex array feeds index 0 and so depends on attribute0
        // being there.
        for (int i = 0; i < 13; ++i)
            shaderInterface.attributes.push_back ({ "attribute" + juce::String (i), i, { 0.0f, 0.0f, 0.0f, 1.0f } });
        shaderInterface.fragmentOutputs.push_back ({ "color0", 0, {} });
        shaderInterface.text = "Common.kglsl";
        context = GLGraphicsContext::create (*device, executionContext, "", configuration, shaderInterface);
        if (context == nullptr)
            return;
        functions = &context->getFunctions();

        auto& f = *functions;
        auto* vertex = new GLShader (*context, "vertex");
        // The reference keeps the shader alive while the plain pointer is in use. The destructor
        // drops it while the graphics context still exists.
        vertexReference = qel::ObjectReference (vertex);
        vertex->source.setValue (vertexSource, false);
        vertex->compile (f, GL_VERTEX_SHADER);
        auto* fragment = new GLShader (*context, "fragment");
        fragmentReference = qel::ObjectReference (fragment);
        fragment->source.setValue (fragmentSource, false);
        fragment->compile (f, GL_FRAGMENT_SHADER);
        ProgramDescription description;
        description.shaders.insert (vertex);
        description.shaders.insert (fragment);
        description.attributeNames.insert ("attribute0");
        description.fragmentOutputNames.push_back ("color0");
        program = new GLProgram();
        programReference = qel::ObjectReference (program);
        if (! program->create (*context, description, {}))
            return;
        // The backend setters take the index of a uniform, the raw calls its GL location, so both
        // are looked up once here and not during the frames. Each name must be present in the
        // program, since its index is used to subscript uniforms; the shader sources use all
        // three.
        placementIndex = program->findUniform ("placement");
        tintIndex = program->findUniform ("tint");
        imageIndex = program->findUniform ("image");
        placementLocation = program->uniforms[(size_t) placementIndex].location;
        tintLocation = program->uniforms[(size_t) tintIndex].location;
        imageLocation = program->uniforms[(size_t) imageIndex].location;

        for (int i = 0; i < 16; ++i)
        {
            auto* texture = new OwnedGLPixel2dBuffer (*context, "texture", rgba8(), 8, 8, false);
            // The references hold the textures, and the plain pointers beside them serve the
            // drawing loops. Both lists have the same order.
            textureReferences.emplace_back (texture);
            textures.push_back (texture);
            // The raw loop samples with the texture's own parameters, set as the backend's sampler
            // object sets them (linear, clamped, anisotropy 16).
            f.getTextureBindings (GL_TEXTURE_2D).bind (texture->getTextureId());
            f.gl.texParameteri (GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            f.gl.texParameteri (GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            f.gl.texParameteri (GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            f.gl.texParameteri (GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            // Limited to what the driver offers: a maximum of 8 gives 8, while 16 or more gives
            // 16.
            if (f.hasAnisotropicFiltering())
                f.gl.texParameteri (GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, (GLint) std::min (16.0f, f.getMaxAnisotropy()));
        }

        quad.addBuffer (qel::BufferLayout (2, qel::BufferComponentType::float32, 0, 0), false);
        quad.get (0)->layout.setName ("attribute0");
        auto* corners = new qel::Float32Buffer();
        corners->resize (8, false);
        auto* data = static_cast<float*> (corners->lockForWriting());
        // Corners (0,0), (1,0), (0,1) and (1,1) in strip order, so four vertices make the two
        // triangles. They also serve as texture coordinates. The 8 floats match the size given to
        // resize above.
        const float strip[8] = { 0, 0, 1, 0, 0, 1, 1, 1 };
        std::memcpy (data, strip, sizeof (strip));
        corners->unlockForWriting (data);
        quad.setSharedBuffer (corners);

        // The raw loop's own vertex array over a copy of the same corners.
        f.gl.genVertexArrays (1, &rawVertexArray);
        f.gl.genBuffers (1, &rawBuffer);
        f.bindVertexArray (rawVertexArray);
        // The order matters: vertexAttribPointer records the buffer bound to GL_ARRAY_BUFFER into
        // the vertex array bound at that moment, so both must be bound before it.
        f.bindBuffer (GL_ARRAY_BUFFER, rawBuffer);
        f.gl.bufferData (GL_ARRAY_BUFFER, sizeof (strip), strip, GL_STATIC_DRAW);
        f.enableVertexAttribArray (0);
        f.gl.vertexAttribPointer (0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
        // Unbound so that later attribute set-up can't change this vertex array by accident.
        f.bindVertexArray (0);

        // The size fits placementOf: 64 cells of 8 pixels make 512 in each direction.
        FrameBufferParameters parameters (512, 512, 1, false);
        parameters.addColorRenderTarget (RenderTargetType::pixel2dBuffer, PixelComponents::colorWithAlpha, PixelType::clamped8Bits, false, false, CubeFace::positiveX);
        target = context->createManagedFrameBuffer (parameters, nullptr, "Quads");
        ready = target != nullptr;

        // The driver allocates and frees large blocks every frame; the C library only stops
        // returning them to the system (and faulting fresh pages in) after the first big frees.
        // Warm both loops up so that neither pays that depending on which runs first.
        if (ready)
            for (int i = 0; i < 4; ++i)
            {
                backendFrame (1000);
                rawFrame (1000);
            }
        if (ready)
        {
            // Errors raised earlier in the set-up are still pending for the watch's check.
            headlessGLBench::GLErrorWatch watch (*functions);
            // The comparison runs first, so errors raised by its frames are still caught by the
            // check after it. When the frames differ, the check is skipped and the set-up has
            // failed anyway.
            ready = sameFrames() && watch.check ("Set-up");
            if (! ready)
                std::fprintf (stderr, "Set-up failed\n");
        }
    }

    /** Both loops give the same pixels at the first, the 100th and the last of 1000 quads, and
        those are not the clear colour. */
    bool sameFrames()
    {
        const std::array<std::uint8_t, 4> clear { 0, 0, 0, 255 };
        // The centres of quads 0, 99 and 999. Quad 99 is in column 99 % 64 = 35 and row 99 / 64 =
        // 1, so its centre is pixel (284, 12); quad 999 is in column 39 and row 15, at (316, 124).
        const std::pair<int, int> probes[] = { { 4, 4 }, { 35 * 8 + 4, 8 + 4 }, { 39 * 8 + 4, 15 * 8 + 4 } };
        const auto name = target->getNativeFrameBufferName (*functions);
        // Both loops draw into the same target, so the backend's pixels are read and kept before
        // the raw frame replaces them. Each frame clears first, so an empty raw frame can't pass
        // on the backend's pixels.
        backendFrame (1000);
        std::vector<std::array<std::uint8_t, 4>> expected;
        for (auto [x, y] : probes)
            expected.push_back (headlessGLBench::readPixel (*functions, name, x, y));
        rawFrame (1000);
        for (size_t i = 0; i < std::size (probes); ++i)
        {
            const auto got = headlessGLBench::readPixel (*functions, name, probes[i].first, probes[i].second);
            // Testing only the expected pixel against the clear colour is enough, because the
            // other one has to equal it.
            if (expected[i] == clear || got != expected[i])
            {
                std::fprintf (stderr, "The loops differ or draw nothing at (%d, %d)\n", probes[i].first, probes[i].second);
                return false;
            }
        }
        return true;
    }

    ~Scene()
    {
        // Null when the set-up stopped before the graphics context was made, and then there are no
        // GL objects to delete. After a later stop the raw names may still be 0, which the GL
        // delete calls ignore.
        if (context != nullptr)
        {
            functions->gl.deleteVertexArrays (1, &rawVertexArray);
            functions->gl.deleteBuffers (1, &rawBuffer);
            if (target != nullptr)
                context->releaseManagedFrameBuffer (*target);
            // The textures, program and shaders were made with this context, so their references
            // go before it does.
            textureReferences.clear();
            programReference = {};
            vertexReference = {};
            fragmentReference = {};
            context.reset();
        }
        // Gives up the current context before the native context is destroyed. The device goes
        // last, because the manager used in between comes from it.
        scope.reset();
        if (nativeContext != nullptr)
            manager->destroyOffscreenContext (nativeContext);
        device.reset();
    }

    /** The placement of quad i: 8×8 pixels on a 64×64 grid. */
    static glm::vec4 placementOf (int i)
    {
        // Clip space is 2 wide, so a cell is 0.03125, or 8 of 512 pixels. Quad 99 starts at x = -1
        // + 35 * 0.03125 = 0.09375 and y = -0.96875. From quad 4096 on, the rows start again at
        // the bottom and cover earlier quads.
        const float cell = 2.0f / 64.0f;
        return { -1.0f + (float) (i % 64) * cell, -1.0f + (float) ((i / 64) % 64) * cell, cell, cell };
    }

    // Green runs through seven steps from 0 to 6/7. Neighbouring quads therefore differ in tint as
    // well as in placement and texture, and each draw has new values to set.
    static glm::vec4 tintOf (int i) { return { 1.0f, (float) (i % 7) / 7.0f, 0.5f, 1.0f }; }

    // Draws the frame through the cached state and the program's setters. The program is chosen
    // once before the loop, as in rawFrame, which leaves the uniforms, the texture and the draw as
    // the cost per quad. The closing finish makes the time include the execution of the commands,
    // not just their submission.
    void backendFrame (int count)
    {
        target->bind();
        context->clearColor (0, 0, 0, 1);
        functions->useProgram (program->programId);
        for (int i = 0; i < count; ++i)
        {
            placement.setValue (placementOf (i), false);
            tint.setValue (tintOf (i), false);
            sampler.setPixelBuffer (textures[(size_t) (i % 16)], false);
            program->setUniform (*functions, placementIndex, placement);
            program->setUniform (*functions, tintIndex, tint);
            program->setUniform (*functions, imageIndex, sampler);
            context->drawArrays (quad, PrimitiveType::triangleStrip, 0, 4);
        }
        target->unbind();
        context->finish();
    }

    // Draws the same quads as backendFrame, but the values sit in the two stage objects and the
    // program is requested from them for every draw. This adds the cost of finding the program to
    // each quad.
    void elementFrame (int count)
    {
        target->bind();
        context->clearColor (0, 0, 0, 1);
        bool changed = false;
        for (int i = 0; i < count; ++i)
        {
            quadVertex.placement.setValue (placementOf (i), false);
            quadFragment.tint.setValue (tintOf (i), false);
            quadFragment.image.setPixelBuffer (textures[(size_t) (i % 16)], false);
            // Without a program the draw would be meaningless and the timing misleading, so the
            // process stops at once.
            if (! context->useProgram (&quadVertex, nullptr, &quadFragment, nullptr, nullptr, changed))
                std::abort();
            context->drawArrays (quad, PrimitiveType::triangleStrip, 0, 4);
        }
        target->unbind();
        context->finish();
    }

    /** Empties the registry as a new run would start, then gets the element path's program. */
    GLProgram* createElementProgram()
    {
        // Emptying and initialising the registry is part of what each timed creation costs.
        // Without it, later iterations could be answered with the program already held. The result
        // may be null, which the caller tests.
        auto& registry = context->getShaderPrograms();
        registry.deinitializeGlsl();
        registry.initializeGlsl (executionContext);
        return registry.getProgram (&quadVertex, nullptr, &quadFragment, nullptr, nullptr);
    }

    void rawFrame (int count)
    {
        // The backend's sampler object, so that both loops sample alike.
        if (rawSampler == 0)
            rawSampler = context->getSamplingParameters (sampler.samplingParameters, false)->getGLName();
        // Calls through this table go straight to GL and leave the cached state unaware of them.
        auto& gl = functions->gl;
        const GLuint frameBuffer = target->getNativeFrameBufferName (*functions);
        gl.bindFramebuffer (GL_DRAW_FRAMEBUFFER, frameBuffer);
        gl.viewport (0, 0, 512, 512);
        gl.clearColor (0, 0, 0, 1);
        gl.clear (GL_COLOR_BUFFER_BIT);
        gl.useProgram (program->programId);
        gl.bindVertexArray (rawVertexArray);
        gl.activeTexture (GL_TEXTURE0);
        // Texture unit 0 is used three times and must agree: as the active unit, for this sampler
        // and as the value of the image uniform. While a sampler object is bound to the unit, its
        // parameters take the place of the texture's own.
        gl.bindSampler (0, rawSampler);
        gl.uniform1i (imageLocation, 0);
        // Everything constant over the frame is set before the loop. Four calls remain for each
        // quad, so 1000 quads make 4000 calls.
        for (int i = 0; i < count; ++i)
        {
            const auto p = placementOf (i);
            const auto t = tintOf (i);
            gl.uniform4f (placementLocation, p.x, p.y, p.z, p.w);
            gl.uniform4f (tintLocation, t.x, t.y, t.z, t.w);
            gl.bindTexture (GL_TEXTURE_2D, textures[(size_t) (i % 16)]->getTextureId());
            gl.drawArrays (GL_TRIANGLE_STRIP, 0, 4);
        }
        // Back to the frame buffer bound before, as the backend's unbind does.
        gl.bindFramebuffer (GL_DRAW_FRAMEBUFFER, 0);
        gl.finish();
        // The raw calls went around the state cache.
        functions->invalidate();
    }

    qel::PositiveInteger poolSize { 1 };
    GraphicsContextConfiguration configuration;
    ShaderInterface shaderInterface;
    qel::ExecutionContext executionContext;
    // The device, scope and context are owned here; the manager and functions pointers are
    // borrowed from the device and the context and are valid only as long as those are.
    std::unique_ptr<EGLGraphicsDevice> device;
    NativeGraphicsContextManager* manager = nullptr;
    NativeGraphicsContext* nativeContext = nullptr;
    std::unique_ptr<ScopedNativeGraphicsContext> scope;
    std::unique_ptr<GLGraphicsContext> context;
    GLFunctions* functions = nullptr;
    qel::ObjectReference vertexReference, fragmentReference, programReference;
    GLProgram* program = nullptr;
    int placementIndex = -1, tintIndex = -1, imageIndex = -1;
    GLint placementLocation = -1, tintLocation = -1, imageLocation = -1;
    std::vector<qel::ObjectReference> textureReferences;
    std::vector<OwnedGLPixel2dBuffer*> textures;
    qel::BufferArray quad;
    // Zero means not created yet. The sampler name is fetched by the first raw frame and kept for
    // later ones; it belongs to the backend, so the destructor doesn't delete it.
    GLuint rawVertexArray = 0, rawBuffer = 0, rawSampler = 0;
    GLFrameBuffer* target = nullptr;
    Vector4d placement, tint;
    Sampler2d sampler;
    BenchQuadVertex quadVertex;
    BenchQuadFragment quadFragment;
    // Becomes true only when the target exists, and stays true only when both loops draw the same
    // pixels without a GL error.
    bool ready = false;
};

// Held in a global pointer and not in a static inside scene(), so that main can destroy it at a
// chosen moment.
std::unique_ptr<Scene> sceneInstance;

Scene& scene()
{
    // A scene whose set-up failed is kept and returned as well, so a failed set-up is not repeated
    // and callers have to test ready.
    if (sceneInstance == nullptr)
        sceneInstance = std::make_unique<Scene>();
    return *sceneInstance;
}

/** N quads through the backend against the raw loop, interleaved. */
void BM_BackendAgainstRaw (benchmark::State& state)
{
    auto& s = scene();
    if (! s.ready)
    {
        state.SkipWithError ("set-up failed");
        return;
    }
    const auto count = (int) state.range (0);
    pairedRatio::Result result;
    // Registered with one iteration, so the loop runs once and the repetition takes place inside
    // measure. The result is reported after the loop, outside the library's timing.
    for (auto _ : state)
        result = pairedRatio::measure ([&] { s.backendFrame (count); }, [&] { s.rawFrame (count); }, count >= 1000 ? 200 : 1000, 20);
    pairedRatio::setCounters (state, result);
    const auto name = "Backend / raw GL, " + std::to_string (count) + " quads";
    pairedRatio::print (name.c_str(), result);
}

void BM_ElementQuads (benchmark::State& state)
{
    auto& s = scene();
    if (! s.ready)
    {
        state.SkipWithError ("no OpenGL context");
        return;
    }
    for (auto _ : state)
        s.elementFrame ((int) state.range (0));
    // Gives a rate per quad, so the runs with 100 and 1000 quads can be compared directly.
    state.SetItemsProcessed (state.iterations() * state.range (0));
}

/** Creating the element path's program by generating, compiling and linking (range 0), or by
    loading the binary that a first creation saved (range 1). */
void BM_ElementProgramCreation (benchmark::State& state)
{
    auto& s = scene();
    // Both variants are skipped without support for program binaries, so neither is reported
    // without the other.
    if (! s.ready || ! s.functions->hasProgramBinaries())
    {
        state.SkipWithError ("no OpenGL context with program binaries");
        return;
    }
    // The name is fixed, so binaries from an earlier run may still be there. Deleting the folder
    // first keeps them from being loaded.
    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("VimorGLDrawBenchmarkShaders");
    folder.deleteRecursively();
    auto& cache = s.context->getShaderPrograms().getProgramCache();
    const bool load = state.range (0) == 1;
    // The loading variant creates the program once before timing starts, so that its binary is
    // already in the folder. The other variant gives the cache no folder here.
    if (load)
    {
        cache.prepareFolder (folder);
        s.createElementProgram();
    }
    for (auto _ : state)
        if (s.createElementProgram() == nullptr)
            state.SkipWithError ("no program");
    // The cache is taken off the folder before the folder is deleted, and later benchmarks don't
    // inherit it.
    cache.prepareFolder (juce::File());
    folder.deleteRecursively();
}

/** 1920×1080 rgba with a pattern. */
std::unique_ptr<OwnedColor2dBuffer> makeFrameImage()
{
    auto image = std::make_unique<OwnedColor2dBuffer> (rgba8(), 1920, 1080);
    auto* pixels = static_cast<std::uint8_t*> (image->lockForWriting());
    // The first factor is widened so the whole product, 8294400 bytes, is computed in size_t. The
    // cast keeps the low 8 bits: byte 36 is 252, and byte 37 is 259 - 256 = 3.
    for (size_t i = 0; i < (size_t) 1920 * 1080 * 4; ++i)
        pixels[i] = (std::uint8_t) (i * 7);
    image->unlockForWriting (pixels);
    return image;
}

void BM_UploadWhole (benchmark::State& state)
{
    auto& s = scene();
    if (! s.ready)
    {
        state.SkipWithError ("no OpenGL context");
        return;
    }
    auto image = makeFrameImage();
    // The texture is given a plain pointer to the image. The image is declared first and is
    // therefore destroyed after the texture's local handle.
    auto texture = std::make_shared<ColorGLPixel2dBuffer> (*s.context, std::vector<Color2dBuffer*> { image.get() }, false);
    for (auto _ : state)
    {
        // Released in every iteration so that each upload starts without a texture to update, and
        // the cost of making one is included.
        s.context->releasePixel2dBuffer (*texture);
        texture->setSources ({ image.get() });
        benchmark::DoNotOptimize (texture->getTextureIdFor (*s.functions));
        s.context->finish();
    }
    s.context->getUploadManager().release (*texture);
}

void BM_UploadInPlace (benchmark::State& state)
{
    auto& s = scene();
    if (! s.ready)
    {
        state.SkipWithError ("no OpenGL context");
        return;
    }
    auto image = makeFrameImage();
    auto texture = std::make_shared<ColorGLPixel2dBuffer> (*s.context, std::vector<Color2dBuffer*> { image.get() }, false);
    // The first upload is done before timing, so the loop measures only updates of a texture that
    // already exists.
    texture->getTextureIdFor (*s.functions);
    for (auto _ : state)
    {
        // Announces a change although the bytes stay the same, so that each iteration has an
        // upload to make.
        image->changed();
        texture->setSources ({ image.get() });
        benchmark::DoNotOptimize (texture->getTextureIdFor (*s.functions));
        s.context->finish();
    }
    s.context->getUploadManager().release (*texture);
}

void BM_UploadRaw (benchmark::State& state)
{
    auto& s = scene();
    if (! s.ready)
    {
        state.SkipWithError ("no OpenGL context");
        return;
    }
    auto image = makeFrameImage();
    auto& gl = s.functions->gl;
    GLuint name = 0;
    gl.genTextures (1, &name);
    gl.bindTexture (GL_TEXTURE_2D, name);
    // Reserves the storage without sending pixels, which leaves only the transfer itself for the
    // loop.
    gl.texImage2D (GL_TEXTURE_2D, 0, GL_RGBA8, 1920, 1080, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Locked once around the whole loop, because each upload reads through this pointer. It is
    // unlocked after the last finish.
    const auto* pixels = image->lockForReading();
    for (auto _ : state)
    {
        gl.texSubImage2D (GL_TEXTURE_2D, 0, 0, 0, 1920, 1080, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        gl.finish();
    }
    image->unlockForReading (pixels);
    gl.deleteTextures (1, &name);
    // The texture was bound and deleted without the cached state knowing, so the cache must be
    // reset before the backend is used again.
    s.functions->invalidate();
}

// A single iteration, since the function repeats the frames itself; the other benchmarks leave the
// number of iterations to the library.
BENCHMARK (BM_BackendAgainstRaw)->Arg (100)->Arg (1000)->Iterations (1)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_ElementQuads)->Arg (100)->Arg (1000)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_ElementProgramCreation)->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_UploadWhole)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_UploadInPlace)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_UploadRaw)->Unit (benchmark::kMillisecond);

} // namespace

int main (int argc, char** argv)
{
    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;
    // Builds the scene before any benchmark starts, so a failed set-up ends the process with exit
    // code 1 instead of a list of skipped benchmarks.
    if (! scene().ready)
    {
        sceneInstance.reset();
        return 1; // the reason is printed
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Before the class system and the EGL display go away at exit.
    sceneInstance.reset();
    return 0;
}
