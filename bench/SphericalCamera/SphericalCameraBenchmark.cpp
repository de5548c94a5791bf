// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The spherical camera with 512-pixel cube faces over a scene of 100 boxes (one owned 12-triangle
// mesh, each node with its own placement, drawn by one PBR surface renderer under the renderer's
// default light) scattered around it: six face passes with depth, then the equirectangular unwrap
// into an RGBA8 target of that layout's resolution for those faces (2048×1024). The reference is
// a hand-written GL loop making the same passes with the same linked programs: the programs,
// vertex arrays, index buffers, textures, samplers, fixed state and every float uniform of each
// draw are read back from one engine frame during the set-up (the draws are observed through the
// backend's entry-point table). The loop renders each face into the camera's own cube texture
// through a frame buffer of its own (with its own depth buffer), then unwraps that cube into an
// RGBA8 target of its own.
// The two run interleaved after a common warm-up (PairedRatio.h): the median of the per-pair
// ratios of process CPU time (llvmpipe's threads included), its quartiles and the load average
// are printed. The set-up fails the program (exit 1, the reason printed) on a GL error, or when
// the two panoramas differ by more than 2/255 on a channel in more than one pixel in 10000, or
// hold one colour. Two more figures, without reference: the engine's frame with the dome master
// layout (five faces, 1024² output) and with a single face (one face, 512² output).
#include "../Support/BenchClassSystem.h"
#include "../Support/BoxMeshBenchSupport.h"
#include "../Support/HeadlessGLBenchSupport.h"
#include "../Support/ObservedDrawBenchSupport.h"
#include "../Support/PairedRatio.h"
#include "Libraries/Framework/Library/QelLibrary.h"
#include "Libraries/Framework/Pointer/ObjectSharedPointer.h"
#include "Libraries/Graphics/Context/GraphicsContextLibrary.h"
#include "Libraries/Graphics/GL/GLEntryPoints.h"
#include "Libraries/Graphics/OpenGL/GraphicsLibrary.h"
#include "Libraries/VimorSDK/Graphics/Geometry/BufferArrayGeometry.h"
#include "Libraries/VimorSDK/Graphics/Geometry/HomogeneousTransformGeometry.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"
#include "Libraries/VimorSDK/Layer/3d/NodeRenderer.h"
#include "Libraries/VimorSDK/Layer/LayerInterpreters.h"
#include "Libraries/VimorSDK/Layer/Renderable.h"
#include "Libraries/VimorSDK/Library/VimorSDKLibrary.h"
#include "Plugins/Standard/3dLayers/Mapping/CubeMapUnwrappers.h"
#include "Plugins/Standard/3dLayers/Mapping/SphericalCamera.h"
#include "Plugins/Standard/3dLayers/Library/_3dLayersLibrary.h"

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sphericalCameraBench
{
using namespace graphics;

constexpr int faceSize = 512, numNodes = 100;
/** Measured pairs (--pairs=N to change). */
int pairs = 20;

using observedDrawBench::Binding;
using observedDrawBench::Boxes;
using observedDrawBench::Draw;
using observedDrawBench::floatsOf;
using observedDrawBench::Uniform;

struct Scene;
Scene* observing = nullptr;

/** The backend's draw entry points, wrapped while a frame is observed. */
struct DrawObserver
{
    static inline decltype (GLEntryPoints::drawElements) drawElements = nullptr;
    static inline decltype (GLEntryPoints::drawArrays) drawArrays = nullptr;
    static void GLAPIENTRY onDrawElements (GLenum mode, GLsizei count, GLenum type, const void* indices);
    static void GLAPIENTRY onDrawArrays (GLenum mode, GLint first, GLsizei count);
};

struct Scene : observedDrawBench::DrawRecorder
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
        headlessGLBench::GLErrorWatch errors (*functions);
        ready = makeScene() && makeTargets() && observeFrame() && makeHandSide() && samePictures();
        ready = errors.check ("Set-up") && ready;
        if (! ready)
            std::fprintf (stderr, "Set-up failed\n");
    }

    ~Scene()
    {
        if (functions != nullptr)
        {
            auto& gl = functions->gl;
            for (auto name : handFrameBuffers)
                gl.deleteFramebuffers (1, &name);
            gl.deleteRenderbuffers (1, &handDepth);
            gl.deleteFramebuffers (1, &handOutputFrameBuffer);
            gl.deleteTextures (1, &handOutputTexture);
            functions->invalidate();
        }
        if (camera != nullptr)
        {
            camera->getFaceRenderer().release();
            camera->releaseReference();
        }
        targets.clear();
        boxes.nodes.clear();
        if (mesh != nullptr)
            mesh->releaseReference();
        if (boxes.nodeRenderer != nullptr)
            boxes.nodeRenderer->releaseReference();
    }

    template <class T>
    static T* make (const char* className)
    {
        auto* cls = qel::findClassByName (className);
        auto* made = cls != nullptr ? dynamic_cast<T*> (cls->createObject (nullptr)) : nullptr;
        if (made == nullptr)
            std::fprintf (stderr, "No %s\n", className);
        return made;
    }

    bool makeScene()
    {
        boxes.nodeRenderer = make<vimor::NodeRenderer> ("PBRSurfaceNodeRenderer");
        mesh = boxMeshBench::makeBox();
        camera = make<vimor::SphericalCamera> ("SphericalCamera");
        if (boxes.nodeRenderer == nullptr || mesh == nullptr || camera == nullptr)
            return false;
        boxes.nodeRenderer->addReference();
        mesh->addReference();
        camera->addReference();
        for (int i = 0; i < numNodes; ++i)
        {
            auto node = std::make_unique<vimor::HomogeneousTransformGeometry> (mesh);
            node->localMatrix.setMatrix (observedDrawBench::placementOf (i, numNodes));
            boxes.nodes.push_back (std::move (node));
        }
        camera->cubeMapResolution.setValue (faceSize);
        camera->multiSampling.setValue (1);
        return true;
    }

    /** An RGBA8 target at gamma 1 for each layout's output, in the order of the layouts. */
    bool makeTargets()
    {
        for (const char* layout : { "EquirectangularCubeMapUnwrapper", "DomeMasterCubeMapUnwrapper", "SingleFaceCubeMapUnwrapper" })
        {
            auto* unwrapper = make<vimor::CubeMapUnwrapper> (layout);
            if (unwrapper == nullptr)
                return false;
            const auto size = unwrapper->computeResolution (faceSize);
            qel::ObjectReference keep (unwrapper);
            auto target = std::make_unique<vimor::FrameBufferRenderer>();
            target->setResolution (size.x, size.y);
            target->getParameters().addColorRenderTarget (RenderTargetType::pixel2dBuffer, PixelComponents::colorWithAlpha, PixelType::clamped8Bits, false, true,
                                                          CubeFace::positiveX);
            target->initialize (context, nullptr, layout, false);
            target->setGamma (GammaValue (1.0));
            targets.push_back (std::move (target));
            sizes.push_back (size);
        }
        return useLayout ("EquirectangularCubeMapUnwrapper", 0);
    }

    /** The camera unwraps with a new unwrapper of class layout into target index. */
    bool useLayout (const char* layout, size_t index)
    {
        auto* unwrapper = make<vimor::CubeMapUnwrapper> (layout);
        if (unwrapper == nullptr)
            return false;
        camera->unwrapMode.set (unwrapper, true);
        layoutIndex = index;
        return true;
    }

    /** The engine's frame: the camera renders its faces, then unwraps them over the target. */
    void engineFrame()
    {
        auto& target = *targets[layoutIndex];
        if (! target.prepareFrameBuffer())
        {
            ++failedFrames;
            return;
        }
        target.beginRender ({ 0, 0, 0, 0 }, false);
        camera->renderScene (boxes, *target.getRenderer(), pass);
        target.finishRender (++stamp);
        context->finish();
    }

    /** One engine frame with its draws observed; each face must be drawn into the cube texture
        the unwrap then samples, node after node with one program and one state. */
    bool observeFrame()
    {
        engineFrame(); // programs linked, frame buffers made
        draws.clear();
        auto& gl = functions->gl;
        DrawObserver::drawElements = gl.drawElements;
        DrawObserver::drawArrays = gl.drawArrays;
        gl.drawElements = &DrawObserver::onDrawElements;
        gl.drawArrays = &DrawObserver::onDrawArrays;
        observing = this;
        engineFrame();
        observing = nullptr;
        gl.drawElements = DrawObserver::drawElements;
        gl.drawArrays = DrawObserver::drawArrays;
        functions->invalidate();

        const size_t expected = 6 * numNodes + 1;
        if (draws.size() != expected || failedFrames > 0)
        {
            std::fprintf (stderr, "%d draws observed instead of %d\n", (int) draws.size(), (int) expected);
            return false;
        }
        const auto& unwrap = draws.back();
        cubeTexture = 0;
        for (const auto& b : unwrap.bindings)
            if (b.target == GL_TEXTURE_CUBE_MAP)
                cubeTexture = b.texture;
        for (size_t i = 0; i + 1 < draws.size(); ++i)
        {
            const auto& d = draws[i];
            const auto& firstOfFace = draws[i - i % numNodes];
            if (d.cubeFace == 0 || (GLuint) d.colourTexture != cubeTexture || d.cubeFace != firstOfFace.cubeFace || d.program != firstOfFace.program || d.vertexArray != firstOfFace.vertexArray || ! d.elements)
            {
                std::fprintf (stderr, "Draw %d is not a box of a face of the cube the unwrap samples (face 0x%x, texture %d of %u)\n", (int) i, (unsigned) d.cubeFace,
                              d.colourTexture, cubeTexture);
                return false;
            }
        }
        if (cubeTexture == 0 || unwrap.cubeFace != 0)
        {
            std::fprintf (stderr, "The unwrap samples no cube texture or draws into a cube face\n");
            return false;
        }
        // The uniforms each draw sets: on its program's first draw every one, then the differing.
        std::map<GLuint, const Draw*> previous;
        for (auto& d : draws)
        {
            const auto found = previous.find (d.program);
            for (size_t k = 0; k < d.values.size(); ++k)
                if (found == previous.end() || found->second->values[k] != d.values[k])
                    d.changed.push_back (k);
            previous[d.program] = &d;
        }
        return true;
    }

    /** A frame buffer per face over the camera's cube texture with a depth buffer of its own, and
        an RGBA8 output. */
    bool makeHandSide()
    {
        auto& gl = functions->gl;
        gl.genRenderbuffers (1, &handDepth);
        gl.bindRenderbuffer (GL_RENDERBUFFER, handDepth);
        gl.renderbufferStorage (GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, faceSize, faceSize);
        gl.bindRenderbuffer (GL_RENDERBUFFER, 0);
        bool complete = true;
        for (int face = 0; face < 6; ++face)
        {
            const auto& d = draws[(size_t) (face * numNodes)];
            GLuint frameBuffer = 0;
            gl.genFramebuffers (1, &frameBuffer);
            gl.bindFramebuffer (GL_FRAMEBUFFER, frameBuffer);
            gl.framebufferTexture2D (GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, (GLenum) d.cubeFace, cubeTexture, 0);
            if (d.hasDepth)
                gl.framebufferRenderbuffer (GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, handDepth);
            complete = complete && glCheckFramebufferStatus (GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
            handFrameBuffers.push_back (frameBuffer);
        }
        gl.bindFramebuffer (GL_FRAMEBUFFER, 0);
        complete = headlessGLBench::makeColorTarget (*functions, sizes[0].x, sizes[0].y, handOutputTexture, handOutputFrameBuffer) && complete;
        functions->invalidate();
        if (! complete)
            std::fprintf (stderr, "The hand loop's frame buffers are incomplete\n");
        return complete;
    }

    /** The state, program, buffers and textures of a draw. */
    void apply (const Draw& d)
    {
        auto& gl = functions->gl;
        gl.viewport (d.viewport[0], d.viewport[1], d.viewport[2], d.viewport[3]);
        d.depthTest ? gl.enable (GL_DEPTH_TEST) : gl.disable (GL_DEPTH_TEST);
        gl.depthFunc ((GLenum) d.depthFunction);
        gl.depthMask (d.depthWrite);
        d.culling ? gl.enable (GL_CULL_FACE) : gl.disable (GL_CULL_FACE);
        gl.cullFace ((GLenum) d.cullFace);
        gl.frontFace ((GLenum) d.frontFace);
        d.blending ? gl.enable (GL_BLEND) : gl.disable (GL_BLEND);
        gl.blendFuncSeparate ((GLenum) d.blend[0], (GLenum) d.blend[1], (GLenum) d.blend[2], (GLenum) d.blend[3]);
        gl.blendEquationSeparate ((GLenum) d.blend[4], (GLenum) d.blend[5]);
        gl.useProgram (d.program);
        gl.bindVertexArray (d.vertexArray);
        if (d.elements)
            gl.bindBuffer (GL_ELEMENT_ARRAY_BUFFER, d.elementBuffer);
        for (const auto& b : d.bindings)
        {
            gl.activeTexture (GL_TEXTURE0 + (GLenum) b.unit);
            gl.bindTexture (b.target, b.texture);
            gl.bindSampler ((GLuint) b.unit, b.sampler);
        }
    }

    /** The uniforms that changed since the program's previous draw, then the draw. */
    void draw (const Draw& d)
    {
        auto& gl = functions->gl;
        const auto& uniforms = programUniforms[d.program];
        for (auto k : d.changed)
        {
            const auto& u = uniforms[k];
            const auto* v = d.values[k].data();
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
        if (d.elements)
            DrawObserver::drawElements (d.mode, d.count, d.indexType, d.indices);
        else
            DrawObserver::drawArrays (d.mode, d.first, d.count);
    }

    /** The six face passes into the cube texture, then the unwrap into the hand's target. */
    void handFrame()
    {
        auto& gl = functions->gl;
        gl.disable (GL_SCISSOR_TEST);
        gl.colorMask (GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        for (int face = 0; face < 6; ++face)
        {
            const auto* first = &draws[(size_t) (face * numNodes)];
            gl.bindFramebuffer (GL_FRAMEBUFFER, handFrameBuffers[(size_t) face]);
            apply (*first);
            gl.depthMask (GL_TRUE);
            gl.clearColor (0, 0, 0, 0);
            gl.clearDepth (1.0);
            gl.clear (GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            gl.depthMask (first->depthWrite);
            for (int i = 0; i < numNodes; ++i)
                draw (first[i]);
        }
        const auto& unwrap = draws.back();
        gl.bindFramebuffer (GL_FRAMEBUFFER, handOutputFrameBuffer);
        apply (unwrap);
        gl.clearColor (0, 0, 0, 0);
        gl.clear (GL_COLOR_BUFFER_BIT);
        draw (unwrap);
        gl.bindVertexArray (0);
        gl.bindFramebuffer (GL_FRAMEBUFFER, 0);
        gl.finish();
        functions->invalidate(); // the raw calls went around the state cache
    }

    /** Both panoramas agree within 2/255 but for at most one pixel in 10000, and are not one colour. */
    bool samePictures()
    {
        const int width = sizes[0].x, height = sizes[0].y;
        engineFrame();
        const auto engine = headlessGLBench::readTargetPixels (*functions, *targets[0], width, height, "The spherical camera");
        handFrame();
        const auto hand = headlessGLBench::readPixels (*functions, handOutputFrameBuffer, width, height);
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
        std::fprintf (stderr, "Equirectangular panorama of %d boxes at %d × %d: red levels %d-%d; %d pixels differ by more than 2/255\n", numNodes, width, height,
                      darkest, brightest, differing);
        return ! engine.empty() && engine.size() == hand.size() && differing <= width * height / 10000 && brightest - darkest > 64 && failedFrames == 0;
    }

    headlessGLBench::HeadlessContext gpu;
    GLGraphicsContext* context = nullptr;
    Boxes boxes;
    vimor::OwnedBufferArrayGeometry* mesh = nullptr;
    vimor::SphericalCamera* camera = nullptr;
    const vimor::Pure3dLayerInterpreter pass { false, true };
    std::vector<std::unique_ptr<vimor::FrameBufferRenderer>> targets;
    std::vector<glm::ivec2> sizes;
    size_t layoutIndex = 0;
    GLuint cubeTexture = 0, handDepth = 0, handOutputFrameBuffer = 0, handOutputTexture = 0;
    std::vector<GLuint> handFrameBuffers;
    std::int64_t stamp = 0;
    int failedFrames = 0;
    bool ready = false;
};

void GLAPIENTRY DrawObserver::onDrawElements (GLenum mode, GLsizei count, GLenum type, const void* indices)
{
    if (observing != nullptr)
    {
        Draw d;
        d.elements = true;
        d.mode = mode;
        d.count = count;
        d.indexType = type;
        d.indices = indices;
        observing->observe (std::move (d));
    }
    drawElements (mode, count, type, indices);
}

void GLAPIENTRY DrawObserver::onDrawArrays (GLenum mode, GLint first, GLsizei count)
{
    if (observing != nullptr)
    {
        Draw d;
        d.mode = mode;
        d.first = first;
        d.count = count;
        observing->observe (std::move (d));
    }
    drawArrays (mode, first, count);
}

std::unique_ptr<Scene> sceneInstance;

/** The camera's frame (six faces and the panorama) against the hand-written loop's, interleaved. */
void BM_SphericalCameraAgainstHandWritten (benchmark::State& state)
{
    pairedRatio::measureScene (state, pairedRatio::sceneOf (sceneInstance), pairs,
                               "Spherical camera / hand-written loop, 100 boxes, six 512x512 faces and the 2048x1024 equirectangular unwrap");
}
BENCHMARK (BM_SphericalCameraAgainstHandWritten)->Iterations (1)->Unit (benchmark::kMillisecond);

/** The engine's frame with another layout (figure only). */
void measureLayout (benchmark::State& state, const char* layout, size_t index, const char* name)
{
    auto& s = pairedRatio::sceneOf (sceneInstance);
    if (! s.useLayout (layout, index))
    {
        ++s.failedFrames;
        return;
    }
    for (int i = 0; i < 4; ++i)
        s.engineFrame();
    std::vector<double> times;
    for (auto _ : state)
    {
        const auto start = pairedRatio::processSeconds();
        s.engineFrame();
        times.push_back (pairedRatio::processSeconds() - start);
    }
    const double median = pairedRatio::quantile (times, 0.5);
    state.counters["engine_us"] = median * 1e6;
    std::printf ("%s: engine %.1f us per frame (median of %d; quartiles %.1f-%.1f us of process CPU time); load %.2f\n", name, median * 1e6, (int) times.size(),
                 pairedRatio::quantile (times, 0.25) * 1e6, pairedRatio::quantile (times, 0.75) * 1e6, pairedRatio::loadAverage());
    s.useLayout ("EquirectangularCubeMapUnwrapper", 0);
}

void BM_SphericalCameraDome (benchmark::State& state)
{
    measureLayout (state, "DomeMasterCubeMapUnwrapper", 1, "Spherical camera, dome master (five 512x512 faces, 1024x1024 output)");
}
BENCHMARK (BM_SphericalCameraDome)->Iterations (20)->Unit (benchmark::kMillisecond);

void BM_SphericalCameraSingleFace (benchmark::State& state)
{
    measureLayout (state, "SingleFaceCubeMapUnwrapper", 2, "Spherical camera, single face (one 512x512 face and output)");
}
BENCHMARK (BM_SphericalCameraSingleFace)->Iterations (20)->Unit (benchmark::kMillisecond);

} // namespace sphericalCameraBench

int main (int argc, char** argv)
{
    pairedRatio::takePairsArgument (argc, argv, sphericalCameraBench::pairs);
    return pairedRatio::runMain (argc, argv, sphericalCameraBench::sceneInstance);
}
