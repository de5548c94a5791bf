// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// A 10 m plane seen from above at an angle, lit by 8 coloured point lights (the default falloff
// over 10 m, white directional maps) and drawn by the classic surface renderer into a 1280×720
// RGBA8 target at gamma 1: each engine frame asks every light for its shader, as a scene does,
// and draws the plane under them. Against it, a hand-written GLSL program draws the same plane
// and sums the same lights (falloff of the distance × cosine × the light's colour) into a
// frame buffer of its own. Both frames end in glFinish. The two run interleaved after a common
// warm-up (PairedRatio.h): the median of the per-pair ratios of process CPU time, its quartiles
// and the load average are printed. The set-up fails the program (exit 1, the reason printed) on
// a GL error, or when the two pictures differ by more than 2/255 at any pixel, or the picture
// holds one colour.
#include "../Support/PluginBenchSupport.h"
#include "../Support/BenchClassSystem.h"
#include "../Support/HeadlessGLBenchSupport.h"
#include "../Support/PairedRatio.h"
#include "Libraries/Graphics/Context/GraphicsContextLibrary.h"
#include "Libraries/Graphics/OpenGL/GraphicsLibrary.h"
#include "Libraries/Graphics/Type/GammaValue.h"
#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"
#include "Libraries/VimorSDK/Layer/3d/Node.h"
#include "Libraries/VimorSDK/Layer/3d/NodeGenerator.h"
#include "Libraries/VimorSDK/Layer/LayerInterpreters.h"
#include "Libraries/VimorSDK/Library/VimorSDKLibrary.h"
#include "Plugins/Standard/2dLayers/Library/_2dLayersLibrary.h"
#include "Plugins/Standard/3dLayers/Light/LightElements.h"
#include "Plugins/Standard/3dLayers/Renderer/Surface/SurfaceNodeRenderer.h"
#include "Plugins/Standard/3dLayers/Library/_3dLayersLibrary.h"
#include "Plugins/Standard/Tool/Library/ToolLibrary.h"

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace lightPointLightsBench
{
using namespace graphics;

constexpr int width = 1280, height = 720, numLights = 8;
/** Measured pairs (--pairs=N to change). */
int pairs = 30;

/** Light i: on a circle of 2.5 m, 1.2 m above the plane, each its own colour at intensity 0.5. */
glm::vec3 lightPosition (int i)
{
    const float a = 6.2831853f * (float) i / (float) numLights;
    return { 2.5f * std::cos (a), 1.2f, 2.5f * std::sin (a) };
}

glm::vec3 lightColour (int i)
{
    const std::array<glm::vec3, numLights> colours { { { 1, 0.2f, 0.2f }, { 0.2f, 1, 0.2f }, { 0.2f, 0.2f, 1 }, { 1, 1, 0.3f }, { 0.3f, 1, 1 }, { 1, 0.3f, 1 }, { 1, 0.6f, 0.2f }, { 0.6f, 0.6f, 1 } } };
    return colours[(size_t) i] * 0.5f;
}

glm::mat4 projection()
{
    return glm::perspective (glm::radians (60.0f), (float) width / (float) height, 0.1f, 50.0f);
}

glm::mat4 view()
{
    return glm::lookAt (glm::vec3 (0.0f, 5.0f, 3.5f), glm::vec3 (0.0f), glm::vec3 (0.0f, 1.0f, 0.0f));
}

const char* const handVertexShader = R"(#version 330 core
in vec3 position;
uniform mat4 viewProjection;
out vec3 worldPosition;

void main()
{
    worldPosition = position;
    gl_Position = viewProjection * vec4 (position, 1.0);
}
)";

const char* const handFragmentShader = R"(#version 330 core
in vec3 worldPosition;
uniform vec3 lightPositions[8];
uniform vec3 lightColours[8];
out vec4 fragment;

void main()
{
    const vec3 normal = vec3 (0.0, 1.0, 0.0);
    vec3 sum = vec3 (0.0);
    for (int i = 0; i < 8; ++i)
    {
        vec3 toLight = lightPositions[i] - worldPosition;
        float d = length (toLight);
        // The default falloff: full at the light, nil from 10 m on, squared.
        float k = clamp ((10.0 - d) / 10.0, 0.0, 1.0);
        sum += k * k * clamp (dot (toLight / d, normal), 0.0, 1.0) * lightColours[i];
    }
    fragment = vec4 (sum, 1.0);
}
)";

template <class T>
T* make (const char* className)
{
    auto* cls = qel::findClassByName (className);
    auto* object = cls != nullptr ? dynamic_cast<T*> (cls->createObject (nullptr)) : nullptr;
    if (object == nullptr)
        std::fprintf (stderr, "No %s\n", className);
    else
        object->addReference();
    return object;
}

struct Scene
{
    Scene()
    {
        auto& top = benchSupport::initializeClassSystemWithAtomicLibrary();
        top.addChildLibrary (new GraphicsLibrary());
        if (top.findChildLibrary ("Context") == nullptr)
            top.addChildLibrary (new GraphicsContextLibrary());
        top.addChildLibrary (new vimor::VimorSDKLibrary());
        // The surface renderer's components read 2D layer generators; the falloff is a tool function.
        benchSupport::add3dLayersPlugins (top);
        ready = headlessGLBench::setUpPairedScene (*this);
    }

    ~Scene()
    {
        if (functions != nullptr)
        {
            functions->gl.deleteBuffers (1, &handVertices);
            headlessGLBench::releaseHandObjects (*functions, handProgram, handVertexArray, 0, handFrameBuffer, handTexture);
            functions->invalidate();
        }
        target.reset();
        if (node != nullptr)
            node->releaseReference();
        for (auto* light : lights)
            light->releaseReference();
    }

    bool makeEngineSide()
    {
        auto* plane = make<vimor::PlaneNodeGenerator> ("PlaneNodeGenerator");
        auto* renderer = make<vimor::SurfaceNodeRenderer> ("SurfaceNodeRenderer");
        if (plane == nullptr || renderer == nullptr)
            return false;
        plane->size.setSize (10.0, 10.0);
        plane->updateMatrix();
        renderer->side.setValue (vimor::SurfaceSide::both);
        // White diffuse, no specular term.
        for (int i = 0; i < renderer->components.size(); ++i)
        {
            renderer->components[i]->setActive (true);
            if (auto* shininess = dynamic_cast<qel::Real*> (renderer->components[i]->findVariable ("shininess")))
                shininess->setValue (0.0);
        }
        node = vimor::createNode (plane, renderer);
        node->addReference();
        plane->releaseReference();
        renderer->releaseReference();

        for (int i = 0; i < numLights; ++i)
        {
            auto* light = make<vimor::PointLight> ("PointLight");
            if (light == nullptr)
                return false;
            light->worldMatrix.setMatrix (glm::translate (glm::mat4 (1.0f), lightPosition (i)));
            const auto c = lightColour (i);
            light->diffuse.color.setRGB (c.r, c.g, c.b);
            lights.push_back (light);
        }
        shaders.reserve (numLights);

        target = std::make_unique<vimor::FrameBufferRenderer>();
        target->setResolution (width, height);
        target->getParameters().addColorRenderTarget (RenderTargetType::pixel2dBuffer, PixelComponents::colorWithAlpha, PixelType::clamped8Bits, false, true,
                                                      CubeFace::positiveX);
        target->initialize (gpu.context.get(), nullptr, "Lit plane", false);
        target->setGamma (GammaValue (1.0));
        return true;
    }

    bool makeHandSide()
    {
        auto& gl = functions->gl;
        handProgram = headlessGLBench::makeHandProgram (*functions, handVertexShader, handFragmentShader);
        if (handProgram == 0 || ! headlessGLBench::makeColorTarget (*functions, width, height, handTexture, handFrameBuffer))
            return false;
        // The plane as two triangles.
        const float corners[6][3] = { { -5, 0, -5 }, { 5, 0, -5 }, { 5, 0, 5 }, { -5, 0, -5 }, { 5, 0, 5 }, { -5, 0, 5 } };
        gl.genVertexArrays (1, &handVertexArray);
        gl.genBuffers (1, &handVertices);
        gl.bindVertexArray (handVertexArray);
        gl.bindBuffer (GL_ARRAY_BUFFER, handVertices);
        gl.bufferData (GL_ARRAY_BUFFER, sizeof (corners), corners, GL_STATIC_DRAW);
        const auto location = (GLuint) gl.getAttribLocation (handProgram, "position");
        gl.enableVertexAttribArray (location);
        gl.vertexAttribPointer (location, 3, GL_FLOAT, GL_FALSE, 3 * sizeof (float), nullptr);
        gl.bindVertexArray (0);
        viewProjectionLocation = gl.getUniformLocation (handProgram, "viewProjection");
        positionsLocation = gl.getUniformLocation (handProgram, "lightPositions");
        coloursLocation = gl.getUniformLocation (handProgram, "lightColours");
        functions->invalidate();
        return true;
    }

    /** The engine's frame: the lights' shaders asked for, the plane drawn under them. */
    void engineFrame()
    {
        if (! target->prepareFrameBuffer())
        {
            ++failedFrames;
            return;
        }
        target->beginRender ({ 0, 0, 0, 0 }, true);
        auto& renderer = *target->getRenderer();
        renderer.setCamera (vimor::ConcreteGraphicsRenderer::getInverseBaseWindowMatrix() * projection(), view(), nullptr);
        shaders.clear();
        for (auto* light : lights)
            if (auto* shader = light->getLightShader())
                shaders.push_back (shader);
        renderer.pushLights (shaders);
        const vimor::Pure3dLayerInterpreter pass (false, true);
        node->render (renderer, pass);
        renderer.popLights ((int) shaders.size());
        target->finishRender (++stamp);
        gpu.context->finish();
    }

    /** The hand-written frame: the same plane and lights, uniforms set each frame. */
    void handFrame()
    {
        auto& gl = functions->gl;
        headlessGLBench::beginHandPass (*functions, handFrameBuffer, width, height);
        gl.useProgram (handProgram);
        const glm::mat4 viewProjection = projection() * view();
        gl.uniformMatrix4fv (viewProjectionLocation, 1, GL_FALSE, glm::value_ptr (viewProjection));
        std::array<glm::vec3, numLights> positions, colours;
        for (int i = 0; i < numLights; ++i)
        {
            positions[(size_t) i] = glm::vec3 (lights[(size_t) i]->worldMatrix.getMatrix()[3]);
            colours[(size_t) i] = lightColour (i);
        }
        glUniform3fv (positionsLocation, numLights, glm::value_ptr (positions[0]));
        glUniform3fv (coloursLocation, numLights, glm::value_ptr (colours[0]));
        gl.bindVertexArray (handVertexArray);
        gl.drawArrays (GL_TRIANGLES, 0, 6);
        gl.bindVertexArray (0);
        gl.bindFramebuffer (GL_FRAMEBUFFER, 0);
        gl.finish();
        functions->invalidate(); // the raw calls went around the state cache
    }

    bool compare()
    {
        engineFrame();
        const auto engine = headlessGLBench::readTargetPixels (*functions, *target, width, height, "The engine");
        handFrame();
        const auto hand = headlessGLBench::readPixels (*functions, handFrameBuffer, width, height);
        return headlessGLBench::picturesAgree ("8 point lights", engine, hand, width, height) && failedFrames == 0;
    }

    headlessGLBench::HeadlessContext gpu;
    GLFunctions* functions = nullptr;
    vimor::Node* node = nullptr;
    std::vector<vimor::PointLight*> lights;
    std::vector<vimor::LightShader*> shaders;
    std::unique_ptr<vimor::FrameBufferRenderer> target;
    GLuint handProgram = 0, handVertexArray = 0, handVertices = 0, handFrameBuffer = 0, handTexture = 0;
    GLint viewProjectionLocation = -1, positionsLocation = -1, coloursLocation = -1;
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

void BM_PointLightsAgainstHandShader (benchmark::State& state)
{
    auto& s = scene();
    if (! s.ready)
    {
        state.SkipWithError ("set-up failed");
        return;
    }
    pairedRatio::Result result;
    for (auto _ : state)
        result = pairedRatio::measure ([&] { s.engineFrame(); }, [&] { s.handFrame(); }, pairs, 5);
    if (s.failedFrames > 0)
    {
        state.SkipWithError ("the renderer's frame buffer could not be prepared");
        return;
    }
    pairedRatio::setCounters (state, result);
    pairedRatio::print ("Surface renderer under 8 point lights / hand-written shader, 1280x720", result);
}

BENCHMARK (BM_PointLightsAgainstHandShader)->Iterations (1)->Unit (benchmark::kMillisecond);

} // namespace lightPointLightsBench

int main (int argc, char** argv)
{
    pairedRatio::takePairsArgument (argc, argv, lightPointLightsBench::pairs);
    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;
    if (! lightPointLightsBench::scene().ready)
    {
        lightPointLightsBench::sceneInstance.reset();
        return 1; // the reason is printed
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const bool failed = lightPointLightsBench::scene().failedFrames > 0;
    // Before the class system and the EGL display go away at exit.
    lightPointLightsBench::sceneInstance.reset();
    return failed ? 1 : 0;
}
