// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// 10^4 box instances (100 × 100 points; --side=N for N × N) through the instantiate node modifier:
// each iteration applies it to the points as a node does (pass 1 writes one record per point by
// transform feedback), prepares the instanced geometry and draws it with the engine's renderer in
// one colour; against one hand-written instanced draw of a box over the same record buffer (a
// float texel buffer, 17 floats per instance) placing each vertex in its record's frame, on the
// headless EGL display. The two run interleaved after a common warm-up (PairedRatio.h): the median
// of the per-pair ratios of process CPU time, its quartiles and the load average are printed. The
// set-up fails the program (exit 1, the reason printed) on a GL error, when the engine wrote fewer
// records than points, when either side drew nothing or when their pictures differ on more than
// 0.5% of the covered pixels. A second benchmark draws the records of one application again each
// frame, which measures the engine's draw (pass 2) alone against the hand-written one.
#include "../Support/PluginBenchSupport.h"
#include "../Support/GLBenchChecks.h"
#include "../Support/HeadlessGLBenchSupport.h"
#include "../Support/PairedRatio.h"
#include "Libraries/Framework/Library/QelLibrary.h"
#include "Libraries/Graphics/OpenGL/GLBuffer.h"
#include "Libraries/Graphics/OpenGL/GLBufferAdapter.h"
#include "Libraries/Graphics/OpenGL/GraphicsLibrary.h"
#include "Libraries/VimorSDK/Graphics/Geometry/BufferArrayGeometry.h"
#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/Renderer/FrameBufferRenderer.h"
#include "Libraries/VimorSDK/Library/VimorSDKLibrary.h"
#include "Plugins/Standard/2dLayers/Library/_2dLayersLibrary.h"
#include "Plugins/Standard/3dLayers/Generator/Mesh/BoxNodeGenerator.h"
#include "Plugins/Standard/3dLayers/Modifier/Operator/Instancing.h"
#include "Plugins/Standard/3dLayers/Library/_3dLayersLibrary.h"
#include "Plugins/Standard/Tool/Library/ToolLibrary.h"

#include <benchmark/benchmark.h>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace instancedBoxesBench
{
using namespace graphics;

/** Points per side of the grid (--side=N to change). */
int side = 100;
/** Measured pairs (--pairs=N to change). */
int pairs = 30;
constexpr int size = 256;

const char* const handVertexShader = R"(#version 330 core
in vec3 position;
uniform samplerBuffer records;
uniform mat4 window;
uniform vec2 selectorRange;
uniform vec3 outOfScreenPosition;

float at (int i)
{
    return texelFetch (records, i).r;
}

void main()
{
    int base = gl_InstanceID * 17;
    vec3 p = position;
    if (selectorRange.x < at (base + 16) && at (base + 16) <= selectorRange.y)
    {
        vec3 origin = vec3 (at (base), at (base + 1), at (base + 2));
        vec3 tangent = vec3 (at (base + 3), at (base + 4), at (base + 5));
        vec3 normal = vec3 (at (base + 6), at (base + 7), at (base + 8));
        vec3 bitangent = vec3 (at (base + 9), at (base + 10), at (base + 11));
        p = origin + p.x * tangent + p.y * normal + p.z * bitangent;
    }
    else
        p = outOfScreenPosition;
    gl_Position = vec4 (p, 1.0) * window;
}
)";

const char* const handFragmentShader = R"(#version 330 core
out vec4 colour;
void main()
{
    colour = vec4 (1.0);
}
)";

/** The grid's spacing and the boxes' edge (a box covers 60% of its cell). */
float spacing()
{
    return 1.6f / (float) std::max (1, side - 1);
}

float edge()
{
    return 0.6f * spacing();
}

/** The 36 corners of the 12 triangles of a centred box of the given edge. */
std::vector<float> boxTriangles (float e)
{
    const float h = 0.5f * e;
    const int faces[6][4][3] = { { { -1, -1, 1 }, { 1, -1, 1 }, { 1, 1, 1 }, { -1, 1, 1 } }, { { 1, -1, -1 }, { -1, -1, -1 }, { -1, 1, -1 }, { 1, 1, -1 } }, { { -1, -1, -1 }, { -1, -1, 1 }, { -1, 1, 1 }, { -1, 1, -1 } }, { { 1, -1, 1 }, { 1, -1, -1 }, { 1, 1, -1 }, { 1, 1, 1 } }, { { -1, 1, 1 }, { 1, 1, 1 }, { 1, 1, -1 }, { -1, 1, -1 } }, { { -1, -1, -1 }, { 1, -1, -1 }, { 1, -1, 1 }, { -1, -1, 1 } } };
    std::vector<float> corners;
    for (const auto& face : faces)
        for (int k : { 0, 1, 2, 0, 2, 3 })
            for (int c = 0; c < 3; ++c)
                corners.push_back (h * (float) face[k][c]);
    return corners;
}

struct Scene
{
    Scene()
    {
        auto& top = qel::initializeClassSystem();
        top.addChildLibrary (new graphics::GraphicsLibrary());
        top.addChildLibrary (new vimor::VimorSDKLibrary());
        benchSupport::add3dLayersPlugins (top);
        ready = headlessGLBench::setUpPairedScene (*this);
    }

    ~Scene()
    {
        if (functions != nullptr)
        {
            auto& gl = functions->gl;
            gl.deleteTextures (1, &recordTexture);
            headlessGLBench::releaseHandObjects (*functions, handProgram, handVertexArray, handVertices, handFrameBuffer, handTexture);
            functions->invalidate();
            if (modifier != nullptr)
            {
                modifier->getResult().releaseGpuResources (*gpu.context);
                modifier->getInstances().getInputGeometry().releaseGpuResources (*gpu.context);
            }
        }
        target.reset();
        if (modifier != nullptr)
            modifier->releaseReference();
        if (points != nullptr)
            points->releaseReference();
    }

    bool makeEngineSide()
    {
        const int count = side * side;
        points = new vimor::OwnedBufferArrayGeometry();
        points->addReference();
        points->addPrimitive ("points", PrimitiveType::points, (std::uint32_t) count);
        for (int i = 0; i < count; ++i)
        {
            const glm::vec3 p (-0.8f + spacing() * (float) (i % side), -0.8f + spacing() * (float) (i / side), 0.0f);
            points->addIndex (points->addVertexWithAllAttributes (p, { 0, 1, 0 }, { 0.5f, 0.5f }, { 1, 0, 0 }, { 0, 0, 1 }, { 1, 1, 1, 1 }));
        }

        auto* object = qel::findClassByName ("InstantiateNodeModifier")->createObject (nullptr);
        modifier = qel::dynamicCast<vimor::InstantiateNodeModifier> (object);
        if (modifier == nullptr)
        {
            std::fprintf (stderr, "The instantiate node modifier cannot be made\n");
            return false;
        }
        modifier->addReference();
        const auto& generators = modifier->getInstances().generators.getElements();
        auto* box = generators.size() == 1 ? qel::dynamicCast<vimor::BoxNodeGenerator> (generators[0]) : nullptr;
        if (box == nullptr)
        {
            std::fprintf (stderr, "The modifier's default generator is not one box\n");
            return false;
        }
        box->size.setSize (edge(), edge(), edge());
        box->updateMatrix();

        target = std::make_unique<vimor::FrameBufferRenderer>();
        target->setResolution (size, size);
        target->getParameters().addColorRenderTarget (RenderTargetType::pixel2dBuffer, PixelComponents::colorWithAlpha, PixelType::clamped8Bits, false, true,
                                                      CubeFace::positiveX);
        target->initialize (gpu.context.get(), nullptr, "Instances", false);
        return true;
    }

    bool makeHandSide()
    {
        auto& gl = functions->gl;
        handProgram = headlessGLBench::makeHandProgram (*functions, handVertexShader, handFragmentShader);
        if (handProgram == 0)
            return false;
        if (! headlessGLBench::makeColorTarget (*functions, size, size, handTexture, handFrameBuffer))
        {
            std::fprintf (stderr, "The hand side's frame buffer is not complete\n");
            return false;
        }
        const auto corners = boxTriangles (edge());
        gl.genVertexArrays (1, &handVertexArray);
        gl.bindVertexArray (handVertexArray);
        gl.genBuffers (1, &handVertices);
        gl.bindBuffer (GL_ARRAY_BUFFER, handVertices);
        gl.bufferData (GL_ARRAY_BUFFER, (GLsizeiptr) (corners.size() * sizeof (float)), corners.data(), GL_STATIC_DRAW);
        const auto location = (GLuint) gl.getAttribLocation (handProgram, "position");
        gl.enableVertexAttribArray (location);
        gl.vertexAttribPointer (location, 3, GL_FLOAT, GL_FALSE, 3 * sizeof (float), nullptr);
        gl.bindVertexArray (0);
        gl.genTextures (1, &recordTexture);
        functions->invalidate();
        return true;
    }

    /** An iteration of the engine: the modifier applied to the points (unless applyEachFrame is
        off and it was applied before), the instances prepared and drawn in one colour. */
    void engineFrame()
    {
        auto& gl = functions->gl;
        drawn = false;
        if (! target->prepareFrameBuffer())
            return;
        target->beginRender ({ 0, 0, 0, 0 }, false);
        auto& renderer = *target->getRenderer();
        juce::String message;
        if (applyEachFrame || instances == nullptr)
            instances = modifier->apply (renderer, *points, nullptr);
        if (instances != nullptr && instances->prepareRender (renderer, vimor::GeometryProperty::triangles, false, message))
        {
            if (renderer.setUniformColorShader ({ 1.0f, 1.0f, 1.0f, 1.0f }, nullptr))
            {
                drawn = instances->render (renderer, vimor::GeometryProperty::triangles, 1);
                renderer.endFragmentColorShader();
            }
            window = renderer.getWindowMatrix();
            const glm::vec4 outside = glm::inverse (renderer.getModelToTargetMatrix()) * glm::vec4 (2.0f, 2.0f, 0.0f, 1.0f);
            outOfScreen = glm::vec3 (outside) / outside.w;
        }
        target->finishRender (-1);
        gl.finish();
    }

    /** The same boxes in one instanced draw over the engine's record buffer. */
    void handFrame()
    {
        auto& gl = functions->gl;
        headlessGLBench::beginHandPass (*functions, handFrameBuffer, size, size);
        gl.useProgram (handProgram);
        gl.activeTexture (GL_TEXTURE0);
        gl.bindTexture (GL_TEXTURE_BUFFER, recordTexture);
        gl.texBuffer (GL_TEXTURE_BUFFER, GL_R32F, recordBuffer);
        gl.uniform1i (gl.getUniformLocation (handProgram, "records"), 0);
        // Row vectors, as the engine's shaders use them: uploaded transposed.
        gl.uniformMatrix4fv (gl.getUniformLocation (handProgram, "window"), 1, GL_TRUE, glm::value_ptr (window));
        gl.uniform2f (gl.getUniformLocation (handProgram, "selectorRange"), 0.0f, 1.0f);
        gl.uniform3f (gl.getUniformLocation (handProgram, "outOfScreenPosition"), outOfScreen.x, outOfScreen.y, outOfScreen.z);
        gl.bindVertexArray (handVertexArray);
        gl.drawArraysInstanced (GL_TRIANGLES, 0, 36, side * side);
        gl.bindVertexArray (0);
        gl.bindTexture (GL_TEXTURE_BUFFER, 0);
        gl.bindFramebuffer (GL_FRAMEBUFFER, 0);
        gl.finish();
        functions->invalidate(); // the raw calls went around the state cache
    }

    /** The engine wrote a record per point, and both sides covered the same pixels. */
    bool compare()
    {
        engineFrame();
        auto& input = modifier->getInstances().getInputGeometry();
        const auto written = input.getNumWrittenVertices (*gpu.context);
        auto* adapter = dynamic_cast<GLBufferAdapter*> (input.geometryBuffer.get());
        if (! drawn || adapter == nullptr || adapter->getBuffer() == nullptr || written != (std::uint64_t) (side * side))
        {
            std::fprintf (stderr, "The engine drew nothing, wrote %llu records for %d points or has no GL record buffer\n", (unsigned long long) written,
                          side * side);
            return false;
        }
        recordBuffer = adapter->getBuffer()->getGLName();
        const auto engine = headlessGLBench::readTargetPixels (*functions, *target, size, size, "The engine");
        handFrame();
        const auto hand = headlessGLBench::readPixels (*functions, handFrameBuffer, size, size);
        int covered = 0, differing = 0;
        for (size_t i = 0; i + 3 < engine.size() && i + 3 < hand.size(); i += 4)
        {
            const bool e = engine[i] > 127, h = hand[i] > 127;
            covered += e ? 1 : 0;
            differing += e != h ? 1 : 0;
        }
        std::printf ("%d instances of 12 triangles at %d × %d: %d pixels covered by the engine, %d differ from the hand draw\n", side * side, size, size, covered,
                     differing);
        std::fflush (stdout);
        if (engine.size() != hand.size() || covered < size * size / 20 || differing * 200 > covered)
        {
            std::fprintf (stderr, "The engine's and the hand draw's pictures differ, or nothing was drawn\n");
            return false;
        }
        return true;
    }

    headlessGLBench::HeadlessContext gpu;
    GLFunctions* functions = nullptr;
    vimor::OwnedBufferArrayGeometry* points = nullptr;
    vimor::InstantiateNodeModifier* modifier = nullptr;
    std::unique_ptr<vimor::FrameBufferRenderer> target;
    glm::mat4 window { 1.0f };
    glm::vec3 outOfScreen { 0.0f };
    /** Off, frames draw the records of the last application again (pass 2 alone). */
    bool applyEachFrame = true;
    vimor::Geometry* instances = nullptr;
    bool drawn = false;
    GLuint recordBuffer = 0, recordTexture = 0;
    GLuint handProgram = 0, handVertexArray = 0, handVertices = 0, handFrameBuffer = 0, handTexture = 0;
    bool ready = false;
};

std::unique_ptr<Scene> sceneInstance;

/** The engine's instancing against the hand-written instanced draw, interleaved. */
void BM_InstancedBoxesAgainstHandWritten (benchmark::State& state)
{
    const auto name = std::to_string (side * side) + " box instances through the instantiate node modifier / one hand-written instanced draw";
    pairedRatio::measureScene (state, pairedRatio::sceneOf (sceneInstance), pairs, name.c_str());
}

/** The same with the records of one application drawn again each frame: the draws alone. */
void BM_InstancedBoxesDrawOnlyAgainstHandWritten (benchmark::State& state)
{
    auto& scene = pairedRatio::sceneOf (sceneInstance);
    const auto name = std::to_string (side * side) + " box instances drawn from the records of one application / one hand-written instanced draw";
    scene.applyEachFrame = false;
    pairedRatio::measureScene (state, scene, pairs, name.c_str());
    scene.applyEachFrame = true;
}

BENCHMARK (BM_InstancedBoxesAgainstHandWritten)->Iterations (1)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_InstancedBoxesDrawOnlyAgainstHandWritten)->Iterations (1)->Unit (benchmark::kMillisecond);

/** Takes every "--side=N" out of the arguments, leaving side at N (at least 2). */
void takeSideArgument (int& argc, char** argv)
{
    for (int i = 1; i < argc;)
    {
        const std::string argument (argv[i]);
        if (argument.rfind ("--side=", 0) != 0)
        {
            ++i;
            continue;
        }
        side = std::max (2, std::atoi (argument.c_str() + 7));
        std::copy (argv + i + 1, argv + argc, argv + i);
        --argc;
    }
}

} // namespace instancedBoxesBench

int main (int argc, char** argv)
{
    instancedBoxesBench::takeSideArgument (argc, argv);
    pairedRatio::takePairsArgument (argc, argv, instancedBoxesBench::pairs);
    return pairedRatio::runMain (argc, argv, instancedBoxesBench::sceneInstance);
}
