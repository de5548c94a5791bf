// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// A reflection probe with 512-pixel faces at the centre of a composition whose renderables are
// 100 boxes (one owned 12-triangle mesh, each node with its own placement, drawn by one PBR surface
// renderer under the renderer's default light) scattered around it, and the probe itself: one
// render makes six face passes with depth into the probe's write cube. The reference is a
// hand-written GL loop making the same six passes with the same linked programs: the programs,
// vertex arrays, index buffers, textures, samplers, fixed state and every float uniform of each
// draw (so the six face view matrices) are read back from one engine render during the set-up
// (the draws are observed through the backend's entry-point table). The loop renders each face
// into an RGBA8 cube texture of its own through a frame buffer of its own, with a depth buffer of
// its own.
// The two run interleaved after a common warm-up (PairedRatio.h): the median of the per-pair
// ratios of process CPU time (llvmpipe's threads included), its quartiles and the load average
// are printed. The set-up fails the program (exit 1, the reason printed) on a GL error, or when
// the two cubes differ by more than 2/255 on a channel in more than one pixel in 10000, or hold
// one colour.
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
#include "Libraries/VimorSDK/Layer/2d/Compo.h"
#include "Libraries/VimorSDK/Layer/LayerInterpreters.h"
#include "Libraries/VimorSDK/Layer/Renderable.h"
#include "Libraries/VimorSDK/Library/VimorSDKLibrary.h"
#include "Plugins/Standard/3dLayers/DirectionalMap/ReflectionProbe.h"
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

namespace reflectionProbeBench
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
        ready = makeScene() && makeTarget() && observeFrame() && makeHandSide() && samePictures();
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
            gl.deleteTextures (1, &handCube);
            functions->invalidate();
        }
        if (probe != nullptr)
            for (int i = 0; i < 2; ++i)
                probe->getRenderer (i).release();
        target.reset();
        if (boxes != nullptr)
            boxes->nodes.clear();
        if (compo != nullptr)
            compo->releaseReference();
        if (mesh != nullptr)
            mesh->releaseReference();
        if (nodeRenderer != nullptr)
            nodeRenderer->releaseReference();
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

    /** The composition holding the boxes, then the probe at its centre. */
    bool makeScene()
    {
        nodeRenderer = make<vimor::NodeRenderer> ("PBRSurfaceNodeRenderer");
        mesh = boxMeshBench::makeBox();
        compo = make<vimor::Compo> ("Compo");
        probe = make<vimor::ReflectionProbe> ("ReflectionProbe");
        if (nodeRenderer == nullptr || mesh == nullptr || compo == nullptr || probe == nullptr)
            return false;
        nodeRenderer->addReference();
        mesh->addReference();
        compo->addReference();
        boxes = new Boxes();
        boxes->nodeRenderer = nodeRenderer;
        for (int i = 0; i < numNodes; ++i)
        {
            auto node = std::make_unique<vimor::HomogeneousTransformGeometry> (mesh);
            node->localMatrix.setMatrix (observedDrawBench::placementOf (i, numNodes));
            boxes->nodes.push_back (std::move (node));
        }
        compo->renderables.append (boxes, true);
        compo->renderables.append (probe, true);
        probe->resolution.setValue (faceSize);
        probe->multiSampling.setValue (1);
        return true;
    }

    /** A small RGBA8 target at gamma 1 that the probe's render starts from. */
    bool makeTarget()
    {
        target = std::make_unique<vimor::FrameBufferRenderer>();
        target->setResolution (4, 4);
        target->getParameters().addColorRenderTarget (RenderTargetType::pixel2dBuffer, PixelComponents::colorWithAlpha, PixelType::clamped8Bits, false, true,
                                                      CubeFace::positiveX);
        target->initialize (context, nullptr, "Probe bench", false);
        target->setGamma (GammaValue (1.0));
        return true;
    }

    /** The engine's frame: the probe renders its six faces (and swaps its buffers). */
    void engineFrame()
    {
        if (! target->prepareFrameBuffer())
        {
            ++failedFrames;
            return;
        }
        target->beginRender ({ 0, 0, 0, 0 }, false);
        probe->render (*target->getRenderer(), pass);
        target->finishRender (++stamp);
        context->finish();
        if (probe->hasTargetFailed())
            ++failedFrames;
    }

    /** One engine frame with its draws observed; each face must be drawn into one cube texture,
        node after node with one program and one state. The observed cube's faces are read back
        before the next render. */
    bool observeFrame()
    {
        engineFrame(); // programs linked, frame buffers made
        engineFrame();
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

        const size_t expected = 6 * numNodes;
        if (draws.size() != expected || failedFrames > 0)
        {
            std::fprintf (stderr, "%d draws observed instead of %d (%d failed frames)\n", (int) draws.size(), (int) expected, failedFrames);
            return false;
        }
        engineCube = (GLuint) draws.front().colourTexture;
        std::vector<GLint> faces;
        for (size_t i = 0; i < draws.size(); ++i)
        {
            const auto& d = draws[i];
            const auto& firstOfFace = draws[i - i % numNodes];
            if (d.cubeFace == 0 || (GLuint) d.colourTexture != engineCube || d.cubeFace != firstOfFace.cubeFace || d.program != firstOfFace.program || d.vertexArray != firstOfFace.vertexArray || ! d.elements || ! d.hasDepth)
            {
                std::fprintf (stderr, "Draw %d is not a box of a face of the probe's cube (face 0x%x, texture %d of %u)\n", (int) i, (unsigned) d.cubeFace, d.colourTexture,
                              engineCube);
                return false;
            }
            if (i % numNodes == 0)
                faces.push_back (d.cubeFace);
        }
        std::sort (faces.begin(), faces.end());
        if (engineCube == 0 || std::unique (faces.begin(), faces.end()) != faces.end())
        {
            std::fprintf (stderr, "The probe drew into no cube texture or twice into a face\n");
            return false;
        }
        enginePixels = readCube (engineCube);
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

    /** The six faces of an RGBA8 cube texture, in the order of the faces of the observed draws. */
    std::vector<std::uint8_t> readCube (GLuint cube)
    {
        auto& gl = functions->gl;
        std::vector<std::uint8_t> pixels;
        GLuint frameBuffer = 0;
        gl.genFramebuffers (1, &frameBuffer);
        for (int face = 0; face < 6; ++face)
        {
            gl.bindFramebuffer (GL_FRAMEBUFFER, frameBuffer);
            gl.framebufferTexture2D (GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, (GLenum) draws[(size_t) (face * numNodes)].cubeFace, cube, 0);
            const auto one = headlessGLBench::readPixels (*functions, frameBuffer, faceSize, faceSize);
            pixels.insert (pixels.end(), one.begin(), one.end());
        }
        gl.bindFramebuffer (GL_FRAMEBUFFER, 0);
        gl.deleteFramebuffers (1, &frameBuffer);
        functions->invalidate();
        return pixels;
    }

    /** An RGBA8 cube texture of its own, a frame buffer per face over it and a depth buffer. */
    bool makeHandSide()
    {
        auto& gl = functions->gl;
        gl.genTextures (1, &handCube);
        gl.bindTexture (GL_TEXTURE_CUBE_MAP, handCube);
        gl.texParameteri (GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl.texParameteri (GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl.texParameteri (GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAX_LEVEL, 0);
        for (int face = 0; face < 6; ++face)
            gl.texImage2D (GL_TEXTURE_CUBE_MAP_POSITIVE_X + (GLenum) face, 0, GL_RGBA8, faceSize, faceSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        gl.bindTexture (GL_TEXTURE_CUBE_MAP, 0);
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
            gl.framebufferTexture2D (GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, (GLenum) d.cubeFace, handCube, 0);
            gl.framebufferRenderbuffer (GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, handDepth);
            complete = complete && glCheckFramebufferStatus (GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
            handFrameBuffers.push_back (frameBuffer);
        }
        gl.bindFramebuffer (GL_FRAMEBUFFER, 0);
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

    /** The six face passes into the hand's cube texture. */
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
        gl.bindVertexArray (0);
        gl.bindFramebuffer (GL_FRAMEBUFFER, 0);
        gl.finish();
        functions->invalidate(); // the raw calls went around the state cache
    }

    /** Both cubes agree within 2/255 but for at most one pixel in 10000, and are not one colour. */
    bool samePictures()
    {
        handFrame();
        const auto hand = readCube (handCube);
        const auto& engine = enginePixels;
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
        const int pixels = 6 * faceSize * faceSize;
        std::fprintf (stderr, "Probe cube of %d boxes, six %d × %d faces: red levels %d-%d; %d pixels differ by more than 2/255\n", numNodes, faceSize, faceSize, darkest,
                      brightest, differing);
        return ! engine.empty() && engine.size() == hand.size() && differing <= pixels / 10000 && brightest - darkest > 64 && failedFrames == 0;
    }

    headlessGLBench::HeadlessContext gpu;
    GLGraphicsContext* context = nullptr;
    vimor::NodeRenderer* nodeRenderer = nullptr;
    vimor::OwnedBufferArrayGeometry* mesh = nullptr;
    vimor::Compo* compo = nullptr;
    Boxes* boxes = nullptr;                  // owned by compo
    vimor::ReflectionProbe* probe = nullptr; // owned by compo
    const vimor::Pure3dLayerInterpreter pass { false, false };
    std::unique_ptr<vimor::FrameBufferRenderer> target;
    std::vector<std::uint8_t> enginePixels;
    GLuint engineCube = 0, handCube = 0, handDepth = 0;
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

/** The probe's render (six faces) against the hand-written loop's, interleaved. */
void BM_ReflectionProbeAgainstHandWritten (benchmark::State& state)
{
    pairedRatio::measureScene (state, pairedRatio::sceneOf (sceneInstance), pairs, "Reflection probe / hand-written loop, 100 boxes, six 512x512 faces");
}
BENCHMARK (BM_ReflectionProbeAgainstHandWritten)->Iterations (1)->Unit (benchmark::kMillisecond);

} // namespace reflectionProbeBench

int main (int argc, char** argv)
{
    pairedRatio::takePairsArgument (argc, argv, reflectionProbeBench::pairs);
    return pairedRatio::runMain (argc, argv, reflectionProbeBench::sceneInstance);
}
