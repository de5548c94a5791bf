// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The noise generator at 1920×1080 with 8 octaves of Perlin noise, drifting with its transport,
// drawn through the texture graph (the program generated from its node, function and gradient)
// into an RGBA8 frame buffer, against a hand-written GL program with the same formula and the same
// Perlin noise source drawing into a frame buffer of its own, on the headless EGL display.
// The two run interleaved after a common warm-up (PairedRatio.h): the median of the per-pair
// ratios of process CPU time (llvmpipe's threads included), its quartiles and the load average are
// printed. The set-up fails the program (exit 1, the reason printed) on a GL error, or when the two
// frame buffers differ by more than 2/255 on a channel, or hold a single grey.
#include "../Support/HandPerlinGlsl.h"
#include "../Support/HeadlessGLBenchSupport.h"
#include "../Support/PairedRatio.h"
#include "Libraries/Framework/Library/QelLibrary.h"
#include "Libraries/Graphics/Buffer/FrameBuffer.h"
#include "Libraries/Graphics/OpenGL/GraphicsLibrary.h"
#include "Libraries/VimorSDK/Graphics/Renderer/FrameBufferRenderer.h"
#include "Libraries/VimorSDK/Library/VimorSDKLibrary.h"
#include "Plugins/Standard/2dLayers/Generator/NoiseTextures.h"
#include "Plugins/Standard/2dLayers/Library/_2dLayersLibrary.h"
#include "Plugins/Standard/Tool/Library/ToolLibrary.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace noiseGeneratorBench
{
using namespace graphics;

constexpr int width = 1920, height = 1080, octaves = 8;
/** Measured pairs (--pairs=N to change). */
int pairs = 30;

const char* const handVertexShader = R"(#version 330 core
in vec3 position;
out vec2 uv;
void main()
{
    uv = vec2 (position.x, 1.0 - position.y); // texture space, y down
    gl_Position = vec4 (position.xy * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The noise generator's formula with its default settings (scale 100 × 100 pixels, offset at the
// centre, fractalize 1, frequency doubling, seed 0) and its default gradient (black to white, mid
// point 0.5), over the same Perlin noise.
const std::string handFragmentShader = R"(#version 330 core
uniform float transport;
in vec2 uv;
layout (location = 0) out vec4 color0;

const vec2 resolution = vec2 (1920.0, 1080.0);
const vec2 scale = vec2 (100.0);
const vec2 offset = vec2 (0.5);
const int octaves = 8;

)" + std::string (handPerlinGlsl) + R"(
void main()
{
    float frequency = 1.0;
    float sum = 0.0;
    float noise = 0.0;
    for (int i = 0; i < octaves; ++i)
    {
        vec2 q = (uv - offset) * frequency * 0.5 * resolution / scale + offset;
        float weight = 1.0 - pow (float (i) / float (octaves), 100.0); // fractalize 1
        float n = perlin (vec3 (q, 0.2 * transport + 1664.51 * float (i)));
        noise += n * weight * weight;
        sum += weight;
        frequency *= 2.0;
    }
    float x = (noise / sum + 1.0) / 2.0;
    if (x == -1.0)
    {
        color0 = vec4 (0.0);
        return;
    }
    x = clamp (x, 0.0, 1.0);
    const float midPoint = 0.5;
    float k = clamp (x < midPoint ? 0.5 * x / midPoint : 1.0 - 0.5 * (1.0 - x) / (1.0 - midPoint), 0.0, 1.0);
    color0 = mix (vec4 (0.0, 0.0, 0.0, 1.0), vec4 (1.0), k);
}
)";

struct Scene
{
    Scene()
    {
        auto& top = qel::initializeClassSystem();
        top.addChildLibrary (new GraphicsLibrary());
        top.addChildLibrary (new vimor::VimorSDKLibrary());
        for (auto* plugin : { vimor::create2dLayersPluginLibrary(), vimor::createToolPluginLibrary() })
        {
            plugin->initialize();
            top.addChildLibrary (plugin);
        }
        ready = headlessGLBench::setUpPairedScene (*this);
    }

    ~Scene()
    {
        if (functions != nullptr)
        {
            headlessGLBench::releaseHandObjects (*functions, handProgram, handVertexArray, handBuffer, handFrameBuffer, handTexture);
            functions->invalidate();
        }
        target.reset();
        if (generator != nullptr)
            generator->releaseReference();
    }

    /** The generator with 8 octaves, and an RGBA8 target of its size at gamma 1. */
    bool makeEngineSide()
    {
        auto* cls = qel::findClassByName ("NoiseLayerGenerator");
        generator = cls != nullptr ? dynamic_cast<vimor::ShaderBasedLayerGenerator*> (cls->createObject (nullptr)) : nullptr;
        if (generator == nullptr)
        {
            std::fprintf (stderr, "No noise generator\n");
            return false;
        }
        generator->addReference();
        generator->resolution.setResolution ({ width, height });
        node = dynamic_cast<vimor::NoiseTexture*> (generator->getHostedShader());
        if (node == nullptr || node->function.get() == nullptr || node->gradient.get() == nullptr)
        {
            std::fprintf (stderr, "The noise generator has no noise node, noise function or gradient\n");
            return false;
        }
        node->octaves.setValue (octaves);
        target = std::make_unique<vimor::FrameBufferRenderer>();
        target->setResolution (width, height);
        target->getParameters().addColorRenderTarget (RenderTargetType::pixel2dBuffer, PixelComponents::colorWithAlpha, PixelType::clamped8Bits, false, true,
                                                      CubeFace::positiveX);
        target->initialize (gpu.context.get(), nullptr, "Noise", false);
        target->setGamma (GammaValue (1.0));
        return true;
    }

    bool makeHandSide()
    {
        auto& gl = functions->gl;
        headlessGLBench::makeUnitQuadVertexArray (*functions, handVertexArray, handBuffer);
        const bool complete = headlessGLBench::makeColorTarget (*functions, width, height, handTexture, handFrameBuffer);

        handProgram = headlessGLBench::makeHandProgram (*functions, handVertexShader, handFragmentShader);
        transportLocation = gl.getUniformLocation (handProgram, "transport");
        functions->invalidate();
        if (! complete || handProgram == 0 || transportLocation < 0)
            std::fprintf (stderr, "The hand loop's frame buffer or program is not usable\n");
        return complete && handProgram != 0 && transportLocation >= 0;
    }

    /** A frame of the generator, its transport moved on by a frame at 60 Hz. */
    void engineFrame()
    {
        time += 1.0 / 60.0;
        node->transport.position.setValue (time, true);
        target->renderWith (*generator->getRawTexture());
        functions->gl.finish();
    }

    /** The same frame through the hand-written program. */
    void handFrame()
    {
        time += 1.0 / 60.0;
        auto& gl = functions->gl;
        headlessGLBench::beginHandPass (*functions, handFrameBuffer, width, height);
        gl.useProgram (handProgram);
        gl.uniform1f (transportLocation, (float) time);
        gl.bindVertexArray (handVertexArray);
        gl.drawArrays (GL_TRIANGLE_STRIP, 0, 4);
        gl.finish();
        functions->invalidate(); // the raw calls went around the state cache
    }

    std::vector<std::uint8_t> readPixels (GLuint frameBuffer) { return headlessGLBench::readPixels (*functions, frameBuffer, width, height); }

    /** Both sides at the same transport (several seconds in, where slices differ): the pixels
        agree within 2/255, and the picture is not one grey. */
    bool compare()
    {
        time = 5.0 - 1.0 / 60.0;
        engineFrame();
        const auto engine = headlessGLBench::readTargetPixels (*functions, *target, width, height, "The generator");
        if (engine.empty())
            return false;
        time = 5.0 - 1.0 / 60.0;
        handFrame();
        const auto hand = readPixels (handFrameBuffer);

        const auto what = "Noise, " + std::to_string (octaves) + " octaves,";
        return headlessGLBench::picturesAgree (what.c_str(), engine, hand, width, height);
    }

    headlessGLBench::HeadlessContext gpu;
    GLFunctions* functions = nullptr;
    vimor::ShaderBasedLayerGenerator* generator = nullptr;
    vimor::NoiseTexture* node = nullptr;
    std::unique_ptr<vimor::FrameBufferRenderer> target;
    GLuint handProgram = 0, handVertexArray = 0, handBuffer = 0, handFrameBuffer = 0, handTexture = 0;
    GLint transportLocation = -1;
    double time = 0.0;
    bool ready = false;
};

std::unique_ptr<Scene> sceneInstance;

Scene& scene()
{
    return pairedRatio::sceneOf (sceneInstance);
}

/** The generator's frame against the hand-written program's, interleaved. */
void BM_NoiseAgainstHandWritten (benchmark::State& state)
{
    pairedRatio::measureScene (state, scene(), pairs, "Noise generator / hand-written program, 8 octaves at 1920x1080");
}

BENCHMARK (BM_NoiseAgainstHandWritten)->Iterations (1)->Unit (benchmark::kMillisecond);

} // namespace noiseGeneratorBench

int main (int argc, char** argv)
{
    pairedRatio::takePairsArgument (argc, argv, noiseGeneratorBench::pairs);
    return pairedRatio::runMain (argc, argv, noiseGeneratorBench::sceneInstance);
}
