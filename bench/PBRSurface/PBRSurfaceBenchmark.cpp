// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// 1000 nodes sharing one owned 12-triangle box mesh, each with its own placement (a transform
// decorator over the shared mesh), drawn by one shared PBR surface renderer under the renderer's
// default light into a 1280×720 RGBA8 target with depth, against a hand-written loop that issues
// the same draws with the same linked program, uniforms and buffers: the program, vertex array,
// index buffer, bound textures and each node's differing uniforms are read back from the engine's
// own draws during the set-up (the culling, depth and blending state from inside the first draw,
// as the engine gives it back after each node), and it draws into the target's own frame buffer, bound and
// resolved through it. Both frames end in glFinish. The two run interleaved after a common
// warm-up (PairedRatio.h): the median of the per-pair ratios of process CPU time, its quartiles
// and the load average are printed. The set-up fails the program (exit 1, the reason printed) on
// a GL error, or when more than one pixel in 10000 differs by more than 2/255, or the picture
// holds one colour.
#include "../Support/BenchClassSystem.h"
#include "../Support/BoxMeshBenchSupport.h"
#include "../Support/HeadlessGLBenchSupport.h"
#include "../Support/PairedRatio.h"
#include "Libraries/Framework/Library/QelLibrary.h"
#include "Libraries/Graphics/Context/GraphicsContextLibrary.h"
#include "Libraries/Graphics/OpenGL/GLFrameBuffer.h"
#include "Libraries/Graphics/OpenGL/GLResampledFrameBuffer.h"
#include "Libraries/Graphics/OpenGL/GraphicsLibrary.h"
#include "Libraries/VimorSDK/Graphics/Geometry/HomogeneousTransformGeometry.h"
#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"
#include "Libraries/VimorSDK/Layer/3d/NodeRenderer.h"
#include "Libraries/VimorSDK/Layer/LayerInterpreters.h"
#include "Libraries/VimorSDK/Library/VimorSDKLibrary.h"
#include "Libraries/VimorSDK/Graphics/Geometry/BufferArrayGeometry.h"
#include "Plugins/Standard/3dLayers/Library/_3dLayersLibrary.h"

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <utility>
#include <tuple>
#include <memory>
#include <vector>

namespace pbrSurfaceBench
{
using namespace graphics;

constexpr int width = 1280, height = 720, numNodes = 1000;
/** Measured pairs (--pairs=N to change). */
int pairs = 30;

/** Node i's placement: a 40 × 25 grid of half-metre boxes, each turned its own way. */
glm::mat4 placementOf (int i)
{
    const float x = (float) (i % 40) - 19.5f, z = (float) (i / 40) - 12.0f;
    auto m = glm::translate (glm::mat4 (1.0f), { x * 0.8f, 0.0f, z * 0.8f });
    m = glm::rotate (m, 0.37f * (float) i, glm::normalize (glm::vec3 (1.0f, 2.0f, 0.5f)));
    return glm::scale (m, glm::vec3 (0.5f));
}

/** One active uniform of a program: where, what type, how many floats. */
struct Uniform
{
    GLint location = -1;
    GLenum type = 0;
    int floats = 0;
};

/** The floats of a float-typed uniform (0 for other types, which the raw loop does not set). */
int floatsOf (GLenum type)
{
    switch (type)
    {
        case GL_FLOAT: return 1;
        case GL_FLOAT_VEC2: return 2;
        case GL_FLOAT_VEC3: return 3;
        case GL_FLOAT_VEC4: return 4;
        case GL_FLOAT_MAT3: return 9;
        case GL_FLOAT_MAT4: return 16;
        default: return 0;
    }
}

/**
    While it lives, the next indexed draw made through the table runs onDraw just before the draw
    itself: the fixed state read there is the draw's own, which the engine gives back once its
    node is drawn.
*/
class NextDrawWatch
{
public:
    NextDrawWatch (GLEntryPoints& tableToUse, std::function<void()> onDrawToUse) : table (tableToUse), saved (tableToUse)
    {
        onDraw = std::move (onDrawToUse);
        plain = table.drawElements;
        baseVertex = table.drawElementsBaseVertex;
        table.drawElements = &drawPlain;
        if (baseVertex != nullptr)
            table.drawElementsBaseVertex = &drawBaseVertex;
    }

    ~NextDrawWatch()
    {
        table.drawElements = saved.drawElements;
        table.drawElementsBaseVertex = saved.drawElementsBaseVertex;
        onDraw = {};
    }

    NextDrawWatch (const NextDrawWatch&) = delete;
    NextDrawWatch& operator= (const NextDrawWatch&) = delete;

private:
    static void runOnce()
    {
        if (auto f = std::exchange (onDraw, {}))
            f();
    }

    static void GLAPIENTRY drawPlain (GLenum mode, GLsizei count, GLenum type, const void* indices)
    {
        runOnce();
        plain (mode, count, type, indices);
    }

    static void GLAPIENTRY drawBaseVertex (GLenum mode, GLsizei count, GLenum type, const void* indices, GLint base)
    {
        runOnce();
        baseVertex (mode, count, type, indices, base);
    }

    static inline std::function<void()> onDraw;
    static inline decltype (GLEntryPoints::drawElements) plain = nullptr;
    static inline decltype (GLEntryPoints::drawElementsBaseVertex) baseVertex = nullptr;
    GLEntryPoints& table;
    GLEntryPoints saved;
};

struct Scene
{
    Scene()
    {
        auto& top = benchSupport::initializeClassSystemWithAtomicLibrary();
        top.addChildLibrary (new GraphicsLibrary());
        if (top.findChildLibrary ("Context") == nullptr)
            top.addChildLibrary (new GraphicsContextLibrary());
        top.addChildLibrary (new vimor::VimorSDKLibrary());
        auto* plugin = vimor::create3dLayersLibrary();
        plugin->initialize();
        top.addChildLibrary (plugin);
        if (! gpu.create (true))
            return;
        context = gpu.context.get();
        functions = gpu.functions;

        auto* rendererClass = qel::findClassByName ("PBRSurfaceNodeRenderer");
        renderer = rendererClass != nullptr ? dynamic_cast<vimor::NodeRenderer*> (rendererClass->createObject (nullptr)) : nullptr;
        mesh = boxMeshBench::makeBox();
        if (renderer == nullptr || mesh == nullptr)
        {
            std::fprintf (stderr, "No PBR surface renderer or no mesh\n");
            return;
        }
        renderer->addReference();
        mesh->addReference();
        for (int i = 0; i < numNodes; ++i)
        {
            auto node = std::make_unique<vimor::HomogeneousTransformGeometry> (mesh);
            node->localMatrix.setMatrix (placementOf (i));
            nodes.push_back (std::move (node));
        }

        target = std::make_unique<vimor::FrameBufferRenderer>();
        target->setResolution (width, height);
        target->getParameters().addColorRenderTarget (RenderTargetType::pixel2dBuffer, PixelComponents::colorWithAlpha, PixelType::clamped8Bits, false, true,
                                                      CubeFace::positiveX);
        target->getParameters().addDepthRenderTarget (RenderTargetType::buffer, DepthPixelType::clamped24Bits, true, CubeFace::positiveX);
        target->initialize (context, nullptr, "Boxes", false);
        target->setGamma (GammaValue (1.0));
        headlessGLBench::GLErrorWatch errors (*functions);
        ready = prepareRawLoop() && samePictures() && errors.check ("Set-up");
        if (! ready)
            std::fprintf (stderr, "Set-up failed\n");
    }

    ~Scene()
    {
        if (context != nullptr)
            target.reset();
        nodes.clear();
        if (mesh != nullptr)
            mesh->releaseReference();
        if (renderer != nullptr)
            renderer->releaseReference();
    }

    static glm::mat4 projection() { return glm::perspective (glm::radians (60.0f), (float) width / (float) height, 0.1f, 100.0f); }
    static glm::mat4 view() { return glm::lookAt (glm::vec3 (0.0f, 14.0f, 14.0f), glm::vec3 (0.0f), glm::vec3 (0.0f, 1.0f, 0.0f)); }

    /** The engine's frame of the nodes first to last (all when last is numNodes). */
    void engineFrame (int first = 0, int last = numNodes, const std::function<void()>& afterFirstDraw = {})
    {
        if (! target->prepareFrameBuffer())
        {
            ++failedFrames;
            return;
        }
        target->beginRender ({ 0, 0, 0, 0 }, true);
        auto& graphics = *target->getRenderer();
        graphics.setCamera (vimor::ConcreteGraphicsRenderer::getInverseBaseWindowMatrix() * projection(), view(), nullptr);
        const vimor::Pure3dLayerInterpreter pass (false, true);
        for (int i = first; i < last; ++i)
        {
            renderer->renderNode (graphics, pass, *nodes[(size_t) i], 1.0);
            if (i == first && afterFirstDraw)
                afterFirstDraw();
        }
        target->finishRender (++stamp);
        context->finish();
    }

    void rawFrame()
    {
        auto& gl = functions->gl;
        // The target's own frame buffer: it may be multisampled, resolved by unbind.
        auto* frameBuffer = target->getFrameBuffer();
        if (frameBuffer == nullptr || ! frameBuffer->bind())
        {
            ++failedFrames;
            return;
        }
        gl.viewport (0, 0, width, height);
        gl.disable (GL_SCISSOR_TEST);
        if (blending)
        {
            gl.enable (GL_BLEND);
            gl.blendFuncSeparate (blendSource, blendDestination, blendSourceAlpha, blendDestinationAlpha);
        }
        else
            gl.disable (GL_BLEND);
        if (depthTest)
            gl.enable (GL_DEPTH_TEST);
        else
            gl.disable (GL_DEPTH_TEST);
        gl.depthFunc (depthFunction);
        gl.depthMask (GL_TRUE);
        if (culling)
        {
            gl.enable (GL_CULL_FACE);
            gl.cullFace (cullFace);
            gl.frontFace (frontFace);
        }
        else
            gl.disable (GL_CULL_FACE);
        gl.clearColor (0, 0, 0, 0);
        gl.clearDepth (1.0);
        gl.clear (GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        gl.depthMask (depthWrite);
        gl.useProgram (program);
        gl.bindVertexArray (vertexArray);
        for (const auto& [unit, kind, name] : textures)
        {
            gl.activeTexture (GL_TEXTURE0 + (GLenum) unit);
            gl.bindTexture (kind, name);
        }
        for (int i = 0; i < numNodes; ++i)
        {
            const auto& values = perNode[(size_t) i];
            size_t at = 0;
            for (const auto& u : varying)
            {
                setUniform (u, &values[at]);
                at += (size_t) u.floats;
            }
            gl.drawElements (drawMode, indexCount, GL_UNSIGNED_INT, nullptr);
        }
        gl.bindVertexArray (0);
        functions->invalidate(); // the raw calls went around the state cache
        frameBuffer->unbind();
        gl.finish();
    }

    void setUniform (const Uniform& u, const float* v)
    {
        auto& gl = functions->gl;
        switch (u.type)
        {
            case GL_FLOAT: gl.uniform1f (u.location, v[0]); break;
            case GL_FLOAT_VEC2: gl.uniform2f (u.location, v[0], v[1]); break;
            case GL_FLOAT_VEC3: gl.uniform3f (u.location, v[0], v[1], v[2]); break;
            case GL_FLOAT_VEC4: gl.uniform4f (u.location, v[0], v[1], v[2], v[3]); break;
            case GL_FLOAT_MAT3: gl.uniformMatrix3fv (u.location, 1, GL_FALSE, v); break;
            case GL_FLOAT_MAT4: gl.uniformMatrix4fv (u.location, 1, GL_FALSE, v); break;
            default: break;
        }
    }

    /** The float uniforms of the current program, by name. */
    std::map<std::string, Uniform> listUniforms()
    {
        auto& gl = functions->gl;
        std::map<std::string, Uniform> uniforms;
        GLint count = 0;
        gl.getProgramiv (program, GL_ACTIVE_UNIFORMS, &count);
        for (GLint i = 0; i < count; ++i)
        {
            char name[256] = {};
            GLsizei length = 0;
            GLint size = 0;
            GLenum type = 0;
            gl.getActiveUniform (program, (GLuint) i, (GLsizei) sizeof (name), &length, &size, &type, name);
            Uniform u { gl.getUniformLocation (program, name), type, floatsOf (type) };
            if (u.location >= 0 && u.floats > 0 && size == 1)
                uniforms[name] = u;
        }
        return uniforms;
    }

    std::vector<float> read (const Uniform& u)
    {
        std::vector<float> values (16);
        functions->gl.getUniformfv (program, u.location, values.data());
        values.resize ((size_t) u.floats);
        return values;
    }

    /** The program, vertex array, index count and textures of the draw just made. */
    bool captureDrawState()
    {
        auto& gl = functions->gl;
        GLint value = 0;
        gl.getIntegerv (GL_CURRENT_PROGRAM, &value);
        program = (GLuint) value;
        gl.getIntegerv (GL_VERTEX_ARRAY_BINDING, &value);
        vertexArray = (GLuint) value;
        if (program == 0 || vertexArray == 0)
        {
            std::fprintf (stderr, "No program or vertex array bound after a draw (program %u)\n", program);
            return false;
        }
        gl.bindVertexArray (vertexArray);
        GLint indexBuffer = 0, indexBytes = 0;
        gl.getIntegerv (GL_ELEMENT_ARRAY_BUFFER_BINDING, &indexBuffer);
        if (indexBuffer != 0)
        {
            gl.bindBuffer (GL_ELEMENT_ARRAY_BUFFER, (GLuint) indexBuffer);
            gl.getBufferParameteriv (GL_ELEMENT_ARRAY_BUFFER, GL_BUFFER_SIZE, &indexBytes);
        }
        gl.bindVertexArray (0);
        indexCount = indexBytes / 4;
        if (indexCount != 36)
        {
            std::fprintf (stderr, "The box draws %d indices, not 12 triangles\n", indexCount);
            return false;
        }
        GLint units = 0;
        gl.getIntegerv (GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, &units);
        for (GLint unit = 0; unit < std::min (units, 16); ++unit)
        {
            gl.activeTexture (GL_TEXTURE0 + (GLenum) unit);
            for (auto [target2, query] : { std::pair<GLenum, GLenum> { GL_TEXTURE_2D, GL_TEXTURE_BINDING_2D }, { GL_TEXTURE_CUBE_MAP, GL_TEXTURE_BINDING_CUBE_MAP }, { GL_TEXTURE_BUFFER, GL_TEXTURE_BINDING_BUFFER } })
            {
                gl.getIntegerv (query, &value);
                if (value != 0)
                    textures.emplace_back (unit, target2, (GLuint) value);
            }
        }
        functions->invalidate(); // the queries rebound the vertex array and texture units
        return true;
    }

    /** The culling, depth and blending state of the draw being made: read from inside it. */
    void captureFixedState()
    {
        auto& gl = functions->gl;
        GLint value = 0;
        GLboolean cull = GL_FALSE;
        cull = gl.isEnabled (GL_CULL_FACE);
        culling = cull == GL_TRUE;
        gl.getIntegerv (GL_CULL_FACE_MODE, &value);
        cullFace = (GLenum) value;
        gl.getIntegerv (GL_FRONT_FACE, &value);
        frontFace = (GLenum) value;
        gl.getIntegerv (GL_DEPTH_FUNC, &value);
        depthFunction = (GLenum) value;

        GLboolean flag = gl.isEnabled (GL_DEPTH_TEST);
        depthTest = flag == GL_TRUE;
        flag = gl.isEnabled (GL_BLEND);
        blending = flag == GL_TRUE;
        gl.getIntegerv (GL_BLEND_SRC_RGB, &value);
        blendSource = (GLenum) value;
        gl.getIntegerv (GL_BLEND_DST_RGB, &value);
        blendDestination = (GLenum) value;
        gl.getIntegerv (GL_BLEND_SRC_ALPHA, &value);
        blendSourceAlpha = (GLenum) value;
        gl.getIntegerv (GL_BLEND_DST_ALPHA, &value);
        blendDestinationAlpha = (GLenum) value;
        gl.getBooleanv (GL_DEPTH_WRITEMASK, &flag);
        depthWrite = flag;
        fixedStateCaptured = true;
    }

    /** Draws node 0 alone to find the program, vertex array, index buffer, textures and fixed
        state; then each node alone, keeping the float uniforms that differ from node to node. */
    bool prepareRawLoop()
    {
        auto& gl = functions->gl;
        bool captured = false;
        {
            NextDrawWatch watch (functions->gl, [this] { captureFixedState(); });
            engineFrame (0, 1, [&] { captured = captureDrawState(); });
        }
        if (! captured || ! fixedStateCaptured)
        {
            std::fprintf (stderr, "The first node's draw was not seen\n");
            return false;
        }

        GLint value = 0;
        const auto uniforms = listUniforms();
        std::vector<std::vector<std::vector<float>>> snapshots;
        for (int i = 0; i < numNodes; ++i)
        {
            engineFrame (i, i + 1);
            gl.getIntegerv (GL_CURRENT_PROGRAM, &value);
            if ((GLuint) value != program)
            {
                std::fprintf (stderr, "Node %d draws with another program\n", i);
                return false;
            }
            std::vector<std::vector<float>> values;
            for (const auto& [name, u] : uniforms)
                values.push_back (read (u));
            snapshots.push_back (std::move (values));
        }
        size_t index = 0;
        std::vector<size_t> kept;
        for (const auto& [name, u] : uniforms)
        {
            for (int i = 1; i < numNodes; ++i)
                if (snapshots[(size_t) i][index] != snapshots[0][index])
                {
                    varying.push_back (u);
                    kept.push_back (index);
                    std::fprintf (stderr, "Per node: %s\n", name.c_str());
                    break;
                }
            ++index;
        }
        for (int i = 0; i < numNodes; ++i)
        {
            std::vector<float> values;
            for (auto k : kept)
                values.insert (values.end(), snapshots[(size_t) i][k].begin(), snapshots[(size_t) i][k].end());
            perNode.push_back (std::move (values));
        }
        frameBufferName = nativeFrameBufferName();
        if (frameBufferName == 0 || varying.empty())
        {
            std::fprintf (stderr, "No frame buffer name or no uniform differs between nodes\n");
            return false;
        }
        return true;
    }

    /** The GL frame buffer the renderer draws into (the resolve one of a resampled frame buffer). */
    GLuint nativeFrameBufferName()
    {
        auto* frameBuffer = target->getFrameBuffer();
        if (auto* resampled = dynamic_cast<GLResampledFrameBuffer*> (frameBuffer))
        {
            frameBuffer = resampled->getResolveFrameBuffer();
        }
        if (auto* gl = dynamic_cast<GLFrameBuffer*> (frameBuffer))
            return gl->getNativeFrameBufferName (*functions);
        return 0;
    }

    /** Whole frames of both loops agree within 2/255 but for at most one pixel in 10000 (about 40
        dozen isolated edge pixels of the boxes come out differently), and are not one colour. */
    bool samePictures()
    {
        engineFrame();
        const auto engine = headlessGLBench::readPixels (*functions, frameBufferName, width, height);
        rawFrame();
        const auto hand = headlessGLBench::readPixels (*functions, frameBufferName, width, height);
        int differing = 0, darkest = 255, brightest = 0;
        for (size_t i = 0; i + 3 < engine.size() && engine.size() == hand.size(); i += 4)
        {
            darkest = std::min (darkest, (int) engine[i]);
            brightest = std::max (brightest, (int) engine[i]);
            for (size_t k = 0; k < 4; ++k)
                if (std::abs ((int) engine[i + k] - (int) hand[i + k]) > 2)
                {
                    ++differing;
                    break;
                }
        }
        std::fprintf (stderr, "PBR boxes at %d × %d: red levels %d-%d; %d pixels differ by more than 2/255\n", width, height, darkest, brightest, differing);
        return engine.size() == hand.size() && ! engine.empty() && differing <= width * height / 10000 && brightest - darkest > 64 && failedFrames == 0;
    }

    headlessGLBench::HeadlessContext gpu;
    GLGraphicsContext* context = nullptr;
    GLFunctions* functions = nullptr;
    vimor::NodeRenderer* renderer = nullptr;
    vimor::OwnedBufferArrayGeometry* mesh = nullptr;
    std::vector<std::unique_ptr<vimor::HomogeneousTransformGeometry>> nodes;
    std::unique_ptr<vimor::FrameBufferRenderer> target;
    GLuint program = 0, vertexArray = 0, frameBufferName = 0;
    GLenum drawMode = GL_TRIANGLES, cullFace = GL_BACK, frontFace = GL_CCW, depthFunction = GL_LESS;
    bool culling = false, depthTest = false, blending = false, fixedStateCaptured = false;
    GLboolean depthWrite = GL_TRUE;
    GLenum blendSource = GL_ONE, blendDestination = GL_ZERO, blendSourceAlpha = GL_ONE, blendDestinationAlpha = GL_ZERO;
    GLsizei indexCount = 0;
    std::vector<std::tuple<GLint, GLenum, GLuint>> textures;
    std::vector<Uniform> varying;
    std::vector<std::vector<float>> perNode;
    std::int64_t stamp = 0;
    int failedFrames = 0;
    bool ready = false;
};

std::unique_ptr<Scene> sceneInstance;

Scene& scene()
{
    if (sceneInstance == nullptr)
        sceneInstance = std::make_unique<Scene>();
    return *sceneInstance;
}

void BM_PBRSurfaceAgainstRaw (benchmark::State& state)
{
    auto& s = scene();
    if (! s.ready)
    {
        state.SkipWithError ("set-up failed");
        return;
    }
    pairedRatio::Result result;
    for (auto _ : state)
        result = pairedRatio::measure ([&] { s.engineFrame(); }, [&] { s.rawFrame(); }, pairs, 5);
    if (s.failedFrames > 0)
    {
        state.SkipWithError ("the renderer's frame buffer could not be prepared");
        return;
    }
    pairedRatio::setCounters (state, result);
    pairedRatio::print ("PBR surface renderer / raw GL, 1000 boxes", result);
}

BENCHMARK (BM_PBRSurfaceAgainstRaw)->Iterations (1)->Unit (benchmark::kMillisecond);

} // namespace pbrSurfaceBench

int main (int argc, char** argv)
{
    pairedRatio::takePairsArgument (argc, argv, pbrSurfaceBench::pairs);
    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;
    if (! pbrSurfaceBench::scene().ready)
    {
        pbrSurfaceBench::sceneInstance.reset();
        return 1; // the reason is printed
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const bool failed = pbrSurfaceBench::scene().failedFrames > 0;
    // Before the class system and the EGL display go away at exit.
    pbrSurfaceBench::sceneInstance.reset();
    return failed ? 1 : 0;
}
