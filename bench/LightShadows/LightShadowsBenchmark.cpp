// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// A static 3D composition (a 10 m plane and a unit box standing on it, drawn by the classic
// surface renderer) under a directional light whose shadow is on (intensity 0.8, a 2048 × 2048
// depth map, 10 soft samples), against two references: the same composition built a second time
// with the light's shadow off, and a hand-written GL program drawing the same plane and box lit by
// the same light, sampling 10 times a 2048 × 2048 depth map it rendered once from the light's
// matrix. Each engine frame runs the renderable pre-pass (which asks the light for its shader, so
// fits the scene box and asks for the depth map) and draws the composition's scene into a
// 1280×720 RGBA8 target at gamma 1, ending in glFinish; a static scene renders its depth map once,
// not per frame. Each pair runs interleaved after a common warm-up (PairedRatio.h): the median of
// the per-pair ratios of process CPU time, its quartiles and the load average are printed. The
// set-up fails the program (exit 1, the reason printed) on a GL error, or unless, for the engine
// and for the hand-written program alike, the shadowed and unshadowed pictures agree within 2/255
// outside the shadow, the shadow covers at least 0.25 % of the picture (it covers about 0.46 %),
// and a quarter of it reads 0.2 of the unshadowed level (±0.02), and unless the two shadows cover
// the same number of pixels within 10 %. A depth map rendered again for the unchanged scene is
// reported and, after the measurement, fails the program too.
#include "../Support/PluginBenchSupport.h"
#include "../Support/BenchClassSystem.h"
#include "../Support/HeadlessGLBenchSupport.h"
#include "../Support/PairedRatio.h"
#include "Libraries/Graphics/Context/GraphicsContextLibrary.h"
#include "Libraries/Graphics/OpenGL/GraphicsLibrary.h"
#include "Libraries/Graphics/Type/GammaValue.h"
#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"
#include "Libraries/VimorSDK/Layer/2d/Compo.h"
#include "Libraries/VimorSDK/Layer/3d/Node.h"
#include "Libraries/VimorSDK/Layer/3d/NodeGenerator.h"
#include "Libraries/VimorSDK/Layer/3d/PositionOrientation3dPlacement.h"
#include "Libraries/VimorSDK/Layer/LayerInterpreters.h"
#include "Libraries/VimorSDK/Layer/RenderablePrePassElementVisitor.h"
#include "Libraries/VimorSDK/Library/VimorSDKLibrary.h"
#include "Plugins/Standard/2dLayers/Library/_2dLayersLibrary.h"
#include "Plugins/Standard/3dLayers/Light/LightElements.h"
#include "Plugins/Standard/3dLayers/Renderer/Surface/SurfaceNodeRenderer.h"
#include "Plugins/Standard/3dLayers/Library/_3dLayersLibrary.h"
#include "Plugins/Standard/Tool/Library/ToolLibrary.h"

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace lightShadowsBench
{
using namespace graphics;

constexpr int width = 1280, height = 720;
/** Measured pairs (--pairs=N to change). */
int pairs = 30;

template <class T>
T* make (const char* className)
{
    auto* cls = qel::findClassByName (className);
    auto* object = cls != nullptr ? dynamic_cast<T*> (cls->createObject (nullptr)) : nullptr;
    if (object == nullptr)
        std::fprintf (stderr, "No %s\n", className);
    return object;
}

/** A surface renderer drawing both sides white, without specular term. */
vimor::SurfaceNodeRenderer* makeSurfaceRenderer()
{
    auto* renderer = make<vimor::SurfaceNodeRenderer> ("SurfaceNodeRenderer");
    if (renderer == nullptr)
        return nullptr;
    renderer->side.setValue (vimor::SurfaceSide::both);
    for (int i = 0; i < renderer->components.size(); ++i)
    {
        renderer->components[i]->setActive (true);
        if (auto* shininess = dynamic_cast<qel::Real*> (renderer->components[i]->findVariable ("shininess")))
            shininess->setValue (0.0);
    }
    return renderer;
}

glm::mat4 projection()
{
    return glm::perspective (glm::radians (50.0f), (float) width / (float) height, 0.1f, 50.0f);
}

/** The light's placement: shining down at 35 degrees from the horizon, turned 30 degrees about the vertical. */
glm::mat4 lightPlacement()
{
    return glm::rotate (glm::mat4 (1.0f), glm::radians (30.0f), glm::vec3 (0, 1, 0)) * glm::rotate (glm::mat4 (1.0f), glm::radians (-35.0f), glm::vec3 (1, 0, 0));
}

glm::mat4 view()
{
    return glm::lookAt (glm::vec3 (1.0f, 6.0f, 5.0f), glm::vec3 (0.0f, 0.0f, -0.5f), glm::vec3 (0.0f, 1.0f, 0.0f));
}

constexpr int depthMapSize = 2048;

const char* const handDepthVertexShader = R"(#version 330 core
in vec3 position;
uniform mat4 lightMatrix;

void main()
{
    gl_Position = lightMatrix * vec4 (position, 1.0);
}
)";

const char* const handDepthFragmentShader = R"(#version 330 core
void main() {}
)";

const char* const handVertexShader = R"(#version 330 core
in vec3 position;
in vec3 normal;
uniform mat4 viewProjection;
uniform mat4 lightMatrix;
out vec3 worldNormal;
out vec4 lightPosition;

void main()
{
    worldNormal = normal;
    lightPosition = lightMatrix * vec4 (position, 1.0);
    gl_Position = viewProjection * vec4 (position, 1.0);
}
)";

// White diffuse under the directional light, darkened by the shadow's intensity times the share
// of 10 depth-map samples around the point that see an occluder.
const char* const handFragmentShader = R"(#version 330 core
in vec3 worldNormal;
in vec4 lightPosition;
uniform vec3 toLight;
uniform float shadowIntensity;
uniform sampler2DShadow depthMap;
out vec4 fragment;

const vec2 offsets[10] = vec2[] (vec2 (-0.94, -0.40), vec2 (0.95, -0.77), vec2 (-0.09, -0.93), vec2 (0.34, 0.29), vec2 (-0.92, 0.46),
                                 vec2 (-0.82, -0.88), vec2 (0.54, 0.96), vec2 (0.18, -0.54), vec2 (0.74, -0.07), vec2 (-0.32, 0.85));

void main()
{
    vec3 n = normalize (worldNormal);
    float lit = clamp (dot (n, toLight), 0.0, 1.0);
    vec3 p = lightPosition.xyz / lightPosition.w * 0.5 + 0.5;
    float texel = 1.0 / float (textureSize (depthMap, 0).x);
    float visible = 0.0;
    for (int i = 0; i < 10; ++i)
        visible += texture (depthMap, vec3 (p.xy + offsets[i] * 1.5 * texel, p.z - 0.002));
    float shadow = shadowIntensity * (1.0 - visible / 10.0);
    fragment = vec4 (vec3 (lit * (1.0 - shadow)), 1.0);
}
)";

/** The same plane and box as the composition, drawn by hand-written GL: a depth map from the
    light's matrix made once (the scene is static), then each frame the lit scene sampling it. */
struct HandScene
{
    bool make (int targetWidth, int targetHeight)
    {
        depthProgram = headlessGLBench::makeHandProgram (*functions, handDepthVertexShader, handDepthFragmentShader);
        program = headlessGLBench::makeHandProgram (*functions, handVertexShader, handFragmentShader);
        if (depthProgram == 0 || program == 0 || ! headlessGLBench::makeColorTarget (*functions, targetWidth, targetHeight, colorTexture, frameBuffer))
            return false;
        glGenRenderbuffers (1, &depthBuffer);
        glBindRenderbuffer (GL_RENDERBUFFER, depthBuffer);
        glRenderbufferStorage (GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, targetWidth, targetHeight);
        glBindFramebuffer (GL_FRAMEBUFFER, frameBuffer);
        glFramebufferRenderbuffer (GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer);
        bool complete = glCheckFramebufferStatus (GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;

        glGenTextures (1, &depthMap);
        glBindTexture (GL_TEXTURE_2D, depthMap);
        glTexImage2D (GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, depthMapSize, depthMapSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
        glTexParameteri (GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri (GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri (GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri (GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri (GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri (GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glGenFramebuffers (1, &depthFrameBuffer);
        glBindFramebuffer (GL_FRAMEBUFFER, depthFrameBuffer);
        glFramebufferTexture2D (GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthMap, 0);
        glDrawBuffer (GL_NONE);
        glReadBuffer (GL_NONE);
        complete = complete && glCheckFramebufferStatus (GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer (GL_FRAMEBUFFER, 0);

        // The 10 m plane facing up, then the unit box standing on it: positions and normals.
        std::vector<float> vertices;
        auto quad = [&vertices] (glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 n) {
            for (auto& p : { a, b, c, a, c, d })
                vertices.insert (vertices.end(), { p.x, p.y, p.z, n.x, n.y, n.z });
        };
        quad ({ -5, 0, -5 }, { 5, 0, -5 }, { 5, 0, 5 }, { -5, 0, 5 }, { 0, 1, 0 });
        for (int axis = 0; axis < 3; ++axis)
            for (float side : { -1.0f, 1.0f })
            {
                glm::vec3 n (0.0f), u (0.0f), v (0.0f);
                n[axis] = side;
                u[(axis + 1) % 3] = 0.5f;
                v[(axis + 2) % 3] = 0.5f;
                const glm::vec3 centre = glm::vec3 (0.0f, 0.5f, 0.0f) + n * 0.5f;
                quad (centre - u - v, centre + u - v, centre + u + v, centre - u + v, n);
            }
        numVertices = (GLsizei) (vertices.size() / 6);
        glGenVertexArrays (1, &vertexArray);
        glGenBuffers (1, &vertexBuffer);
        glBindVertexArray (vertexArray);
        glBindBuffer (GL_ARRAY_BUFFER, vertexBuffer);
        glBufferData (GL_ARRAY_BUFFER, (GLsizeiptr) (vertices.size() * sizeof (float)), vertices.data(), GL_STATIC_DRAW);
        const auto positionLocation = (GLuint) glGetAttribLocation (program, "position");
        const auto normalLocation = (GLuint) glGetAttribLocation (program, "normal");
        glEnableVertexAttribArray (positionLocation);
        glVertexAttribPointer (positionLocation, 3, GL_FLOAT, GL_FALSE, 6 * sizeof (float), nullptr);
        glEnableVertexAttribArray (normalLocation);
        glVertexAttribPointer (normalLocation, 3, GL_FLOAT, GL_FALSE, 6 * sizeof (float), reinterpret_cast<const void*> (3 * sizeof (float)));
        glBindVertexArray (0);
        functions->invalidate();
        return complete;
    }

    /** The depth map seen from the light's placement through its matrix (the engine's fit of the
        same scene box); the light shines along its placement's -z. */
    void renderDepthMap (const glm::mat4& light, const glm::mat4& placement)
    {
        lightMatrix = light * glm::inverse (placement);
        toLight = glm::normalize (glm::vec3 (placement * glm::vec4 (0.0f, 0.0f, 1.0f, 0.0f)));
        glBindFramebuffer (GL_FRAMEBUFFER, depthFrameBuffer);
        glViewport (0, 0, depthMapSize, depthMapSize);
        glDisable (GL_BLEND);
        glDisable (GL_SCISSOR_TEST);
        glDisable (GL_CULL_FACE);
        glEnable (GL_DEPTH_TEST);
        glDepthFunc (GL_LESS);
        glDepthMask (GL_TRUE);
        glClearDepth (1.0);
        glClear (GL_DEPTH_BUFFER_BIT);
        // Slope-scaled offset: the plane meets the light at a grazing angle.
        glEnable (GL_POLYGON_OFFSET_FILL);
        glPolygonOffset (2.0f, 4.0f);
        glUseProgram (depthProgram);
        glUniformMatrix4fv (glGetUniformLocation (depthProgram, "lightMatrix"), 1, GL_FALSE, glm::value_ptr (lightMatrix));
        glBindVertexArray (vertexArray);
        glDrawArrays (GL_TRIANGLES, 0, numVertices);
        glBindVertexArray (0);
        glDisable (GL_POLYGON_OFFSET_FILL);
        glBindFramebuffer (GL_FRAMEBUFFER, 0);
        glFinish();
        functions->invalidate();
    }

    /** A frame of the lit scene, ending in glFinish. */
    void frame (float shadowIntensity)
    {
        glBindFramebuffer (GL_FRAMEBUFFER, frameBuffer);
        glViewport (0, 0, width, height);
        glDisable (GL_BLEND);
        glDisable (GL_SCISSOR_TEST);
        glDisable (GL_CULL_FACE);
        glEnable (GL_DEPTH_TEST);
        glDepthFunc (GL_LESS);
        glDepthMask (GL_TRUE);
        glClearDepth (1.0);
        glClearColor (0, 0, 0, 0);
        glClear (GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glUseProgram (program);
        glUniformMatrix4fv (glGetUniformLocation (program, "viewProjection"), 1, GL_FALSE, glm::value_ptr (projection() * view()));
        glUniformMatrix4fv (glGetUniformLocation (program, "lightMatrix"), 1, GL_FALSE, glm::value_ptr (lightMatrix));
        glUniform3fv (glGetUniformLocation (program, "toLight"), 1, glm::value_ptr (toLight));
        glUniform1f (glGetUniformLocation (program, "shadowIntensity"), shadowIntensity);
        glActiveTexture (GL_TEXTURE0);
        glBindTexture (GL_TEXTURE_2D, depthMap);
        glBindSampler (0, 0); // the engine's sampler objects would override the texture's comparison
        glUniform1i (glGetUniformLocation (program, "depthMap"), 0);
        glBindVertexArray (vertexArray);
        glDrawArrays (GL_TRIANGLES, 0, numVertices);
        glBindVertexArray (0);
        glBindFramebuffer (GL_FRAMEBUFFER, 0);
        glFinish();
        functions->invalidate(); // the raw calls went around the state cache
    }

    void release()
    {
        if (functions == nullptr)
            return;
        glDeleteBuffers (1, &vertexBuffer);
        glDeleteRenderbuffers (1, &depthBuffer);
        glDeleteFramebuffers (1, &depthFrameBuffer);
        glDeleteTextures (1, &depthMap);
        glDeleteProgram (depthProgram);
        headlessGLBench::releaseHandObjects (*functions, program, vertexArray, 0, frameBuffer, colorTexture);
        functions->invalidate();
        functions = nullptr;
    }

    GLFunctions* functions = nullptr;
    GLuint depthProgram = 0, program = 0, vertexArray = 0, vertexBuffer = 0, frameBuffer = 0, colorTexture = 0, depthBuffer = 0;
    GLuint depthMap = 0, depthFrameBuffer = 0;
    GLsizei numVertices = 0;
    glm::mat4 lightMatrix { 1.0f };
    glm::vec3 toLight { 0.0f, 1.0f, 0.0f };
};

/** One composition: the plane, the box and the light, drawing into its own target. */
struct Composition
{
    /** False (with a message) when a part cannot be made. */
    bool make (GLGraphicsContext& context, bool shadowed)
    {
        compo = lightShadowsBench::make<vimor::Compo> ("Compo");
        auto* plane = lightShadowsBench::make<vimor::PlaneNodeGenerator> ("PlaneNodeGenerator");
        auto* box = lightShadowsBench::make<vimor::NodeGenerator> ("BoxNodeGenerator");
        light = lightShadowsBench::make<vimor::DirectionalLight> ("DirectionalLight");
        auto* placement = lightShadowsBench::make<vimor::PositionOrientation3dPlacement> ("PositionOrientation3dPlacement");
        auto* planeRenderer = makeSurfaceRenderer();
        auto* boxRenderer = makeSurfaceRenderer();
        if (compo == nullptr || plane == nullptr || box == nullptr || light == nullptr || placement == nullptr || planeRenderer == nullptr || boxRenderer == nullptr)
            return false;
        compo->addReference();
        plane->size.setSize (10.0, 10.0);
        plane->updateMatrix();
        compo->renderables.append (vimor::createNode (plane, planeRenderer), true);
        auto* boxNode = vimor::createNode (box, boxRenderer);
        auto* standing = lightShadowsBench::make<vimor::PositionOrientation3dPlacement> ("PositionOrientation3dPlacement");
        if (standing == nullptr)
            return false;
        standing->setMatrix (glm::translate (glm::mat4 (1.0f), glm::vec3 (0.0f, 0.5f, 0.0f)));
        boxNode->placement.set (standing, true);
        compo->renderables.append (boxNode, true);
        // Shining down at 35 degrees from the horizon, turned 30 degrees about the vertical.
        placement->setMatrix (lightPlacement());
        light->placement.set (placement, true);
        light->shadowParameters.intensity.setValue (shadowed ? 0.8 : 0.0);
        compo->renderables.append (light, true);
        light->getDepthRenderer().initialize (&context, light, shadowed ? "Shadowed Depth" : "Unshadowed Depth", false);

        target = std::make_unique<vimor::FrameBufferRenderer>();
        target->setResolution (width, height);
        target->getParameters().addColorRenderTarget (RenderTargetType::pixel2dBuffer, PixelComponents::colorWithAlpha, PixelType::clamped8Bits, false, true,
                                                      CubeFace::positiveX);
        target->getParameters().addDepthRenderTarget (RenderTargetType::buffer, DepthPixelType::clamped24Bits, true, CubeFace::positiveX);
        target->initialize (&context, nullptr, shadowed ? "Shadowed" : "Unshadowed", false);
        target->setGamma (GammaValue (1.0));
        // As the engine's load does: each generator builds its geometry once, before the first frame.
        for (auto* generator : { static_cast<vimor::NodeGenerator*> (plane), box })
            if (auto* geometry = generator->generateGeometry (*target->getRenderer()))
                geometry->updateBounds (context);
        return true;
    }

    void release()
    {
        target.reset();
        if (light != nullptr)
            light->getDepthRenderer().release();
        if (compo != nullptr)
            compo->releaseReference();
        compo = nullptr;
        light = nullptr;
    }

    /** A frame: the pre-pass (the light's shader, its scene box and depth map), then the scene. */
    bool frame (GLGraphicsContext& context)
    {
        vimor::runRenderablePrePass (*compo, glm::mat4 (1.0f));
        if (! target->prepareFrameBuffer())
            return false;
        target->beginRender ({ 0, 0, 0, 0 }, true);
        auto& renderer = *target->getRenderer();
        renderer.setCamera (vimor::ConcreteGraphicsRenderer::getInverseBaseWindowMatrix() * projection(), view(), nullptr);
        const vimor::Pure3dLayerInterpreter pass (false, true);
        compo->scene.render (renderer, pass);
        target->finishRender (++stamp);
        context.finish();
        return true;
    }

    /** Whether the depth pass drew since the last call: it sets the light's matrix as its camera. */
    bool depthDrewSinceLastAsked()
    {
        auto* renderer = light->getDepthRenderer().getRenderer();
        const bool drew = renderer != nullptr && renderer->getProjectionMatrix() == light->getLightMatrix();
        if (renderer != nullptr)
            renderer->setCamera (glm::mat4 (2.0f), glm::mat4 (1.0f), nullptr);
        return drew;
    }

    vimor::Compo* compo = nullptr;
    vimor::DirectionalLight* light = nullptr;
    std::unique_ptr<vimor::FrameBufferRenderer> target;
    std::int64_t stamp = 0;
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
        // The surface renderer's components read 2D layer generators; the falloffs are tool functions.
        benchSupport::add3dLayersPlugins (top);
        ready = headlessGLBench::setUpPairedScene (*this);
    }

    ~Scene()
    {
        shadowed.release();
        unshadowed.release();
        hand.release();
    }

    bool makeEngineSide() { return shadowed.make (*gpu.context, true); }
    bool makeHandSide()
    {
        hand.functions = functions;
        return unshadowed.make (*gpu.context, false) && hand.make (width, height);
    }
    void handFrame() { hand.frame (0.8f); }

    void shadowedFrame() { failedFrames += shadowed.frame (*gpu.context) ? 0 : 1; }
    void unshadowedFrame() { failedFrames += unshadowed.frame (*gpu.context) ? 0 : 1; }

    bool compare()
    {
        shadowedFrame();
        if (! shadowed.depthDrewSinceLastAsked())
        {
            std::fprintf (stderr, "The first frame rendered no depth map\n");
            return false;
        }
        shadowedFrame();
        shadowedFrame();
        // A static scene should keep its map: reported, and the program fails after measuring.
        if (shadowed.depthDrewSinceLastAsked())
        {
            std::fprintf (stderr, "The depth map of an unchanged scene was rendered again\n");
            depthRenderedAgain = true;
        }
        unshadowedFrame();
        const auto lit = headlessGLBench::readTargetPixels (*functions, *shadowed.target, width, height, "The shadowed composition");
        const auto plain = headlessGLBench::readTargetPixels (*functions, *unshadowed.target, width, height, "The unshadowed composition");
        if (lit.empty() || lit.size() != plain.size() || failedFrames > 0)
            return false;
        const int shadow = countShadow (lit, plain, "Shadowed against unshadowed");
        if (shadow < 0)
            return false;

        // The hand-written scene with the engine's light matrix: its shadow covers about as much.
        hand.renderDepthMap (shadowed.light->getLightMatrix(), lightPlacement());
        hand.frame (0.0f);
        const auto handPlain = headlessGLBench::readPixels (*functions, hand.frameBuffer, width, height);
        handFrame();
        const auto handLit = headlessGLBench::readPixels (*functions, hand.frameBuffer, width, height);
        const int handShadow = countShadow (handLit, handPlain, "Hand-written shadowed against unshadowed");
        std::fprintf (stderr, "The hand-written shadow covers %d pixels, the engine's %d\n", handShadow, shadow);
        return handShadow * 10 >= shadow * 9 && handShadow * 10 <= shadow * 11;
    }

    /** The pixels in shadow, or -1 (with what it found printed) unless the two pictures agree
        within 2/255 outside the shadow, the shadow covers at least the share of the picture the
        check needs, and its umbra reads 0.2 of the unshadowed level (±0.02). */
    static int countShadow (const std::vector<std::uint8_t>& lit, const std::vector<std::uint8_t>& plain, const char* what)
    {
        int shadow = 0, umbra = 0, elsewhere = 0, darkest = 255, brightest = 0;
        for (size_t i = 0; i + 3 < lit.size(); i += 4)
        {
            darkest = std::min (darkest, (int) plain[i]);
            brightest = std::max (brightest, (int) plain[i]);
            const int drop = (int) plain[i] - (int) lit[i];
            if (drop <= 2)
            {
                // Outside the shadow both agree on every component.
                for (size_t k = 0; k < 4; ++k)
                    elsewhere += std::abs ((int) plain[i + k] - (int) lit[i + k]) > 2 ? 1 : 0;
                continue;
            }
            ++shadow;
            if (plain[i] > 100 && std::abs ((double) lit[i] / plain[i] - 0.2) <= 0.02)
                ++umbra;
        }
        std::fprintf (stderr, "%s at %d × %d: red levels %d-%d; %d pixels in shadow, %d of them at 0.2 of the lit level; %d components differ elsewhere\n",
                      what, width, height, darkest, brightest, shadow, umbra, elsewhere);
        const bool agree = elsewhere == 0 && shadow >= width * height / 400 && umbra >= shadow / 4 && brightest - darkest > 64;
        return agree ? shadow : -1;
    }

    headlessGLBench::HeadlessContext gpu;
    GLFunctions* functions = nullptr;
    Composition shadowed, unshadowed;
    HandScene hand;
    int failedFrames = 0;
    bool depthRenderedAgain = false;
    bool ready = false;
};

std::unique_ptr<Scene> sceneInstance;

Scene& scene()
{
    if (sceneInstance == nullptr)
        sceneInstance = std::make_unique<Scene>();
    return *sceneInstance;
}

void BM_ShadowedAgainstUnshadowed (benchmark::State& state)
{
    auto& s = scene();
    if (! s.ready)
    {
        state.SkipWithError ("set-up failed");
        return;
    }
    pairedRatio::Result result;
    for (auto _ : state)
        result = pairedRatio::measure ([&] { s.shadowedFrame(); }, [&] { s.unshadowedFrame(); }, pairs, 5);
    if (s.failedFrames > 0)
    {
        state.SkipWithError ("the renderer's frame buffer could not be prepared");
        return;
    }
    s.depthRenderedAgain = s.shadowed.depthDrewSinceLastAsked() || s.depthRenderedAgain;
    pairedRatio::setCounters (state, result);
    pairedRatio::print ("Static composition with shadows / without, 1280x720", result);
}

void BM_ShadowedAgainstHandShadowMap (benchmark::State& state)
{
    auto& s = scene();
    if (! s.ready)
    {
        state.SkipWithError ("set-up failed");
        return;
    }
    pairedRatio::Result result;
    for (auto _ : state)
        result = pairedRatio::measure ([&] { s.shadowedFrame(); }, [&] { s.handFrame(); }, pairs, 5);
    if (s.failedFrames > 0)
    {
        state.SkipWithError ("the renderer's frame buffer could not be prepared");
        return;
    }
    s.depthRenderedAgain = s.shadowed.depthDrewSinceLastAsked() || s.depthRenderedAgain;
    pairedRatio::setCounters (state, result);
    pairedRatio::print ("Static composition with shadows / hand-written shadow map, 1280x720", result);
}

BENCHMARK (BM_ShadowedAgainstUnshadowed)->Iterations (1)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_ShadowedAgainstHandShadowMap)->Iterations (1)->Unit (benchmark::kMillisecond);

} // namespace lightShadowsBench

int main (int argc, char** argv)
{
    pairedRatio::takePairsArgument (argc, argv, lightShadowsBench::pairs);
    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;
    if (! lightShadowsBench::scene().ready)
    {
        lightShadowsBench::sceneInstance.reset();
        return 1; // the reason is printed
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const bool failed = lightShadowsBench::scene().failedFrames > 0 || lightShadowsBench::scene().depthRenderedAgain;
    if (lightShadowsBench::scene().depthRenderedAgain)
        std::fprintf (stderr, "Goal missed: the depth map of the static scene was rendered on every frame\n");
    // Before the class system and the EGL display go away at exit.
    lightShadowsBench::sceneInstance.reset();
    return failed ? 1 : 0;
}
