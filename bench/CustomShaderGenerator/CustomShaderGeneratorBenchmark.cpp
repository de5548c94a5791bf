// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The custom shader generator at 1920×1080 running the default ramp plus 32 arithmetic
// operations, drawn through the texture graph (the program generated from its node and the user's
// text) into an RGBA8 frame buffer, against a hand-written GL program running the same main in one
// pass into a frame buffer of its own, on the headless EGL display. The two run interleaved after
// a common warm-up (PairedRatio.h): the median of the per-pair ratios of process CPU time
// (llvmpipe's threads included), its quartiles and the load average are printed. The set-up fails
// the program (exit 1, the reason printed) on a GL error, or when the two frame buffers differ by
// more than 2/255 on a channel, or hold a single grey.
#include "../Support/HeadlessGLBenchSupport.h"
#include "../Support/PairedRatio.h"
#include "Libraries/Framework/Library/QelLibrary.h"
#include "Libraries/Graphics/Buffer/FrameBuffer.h"
#include "Libraries/Graphics/OpenGL/GraphicsLibrary.h"
#include "Libraries/VimorSDK/Graphics/Renderer/FrameBufferRenderer.h"
#include "Libraries/VimorSDK/Library/VimorSDKLibrary.h"
#include "Plugins/Standard/2dLayers/Generator/ShaderLayerGenerator.h"
#include "Plugins/Standard/2dLayers/Library/_2dLayersLibrary.h"
#include "Plugins/Standard/Tool/Library/ToolLibrary.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace customShaderGeneratorBench
{
using namespace graphics;

constexpr int width = 1920, height = 1080;
/** Measured pairs (--pairs=N to change). */
int pairs = 30;

/** The ramp, bent by 16 multiply-adds of 2 operations each. */
std::string userMain()
{
    std::string text = "vec4 main(vec2 uv, vec2 dx, vec2 dy)\n{\n  float a = uv.x;\n";
    for (int i = 0; i < 16; ++i)
        text += "  a = a * 0.999 + uv.y * 0.0005;\n";
    return text + "  return vec4(a, uv.y, 1.0, 1.0);\n}\n";
}

const char* const handVertexShader = R"(#version 330 core
in vec3 position;
out vec2 uv;
void main()
{
    uv = vec2 (position.x, 1.0 - position.y); // texture space, y down
    gl_Position = vec4 (position.xy * 2.0 - 1.0, 0.0, 1.0);
}
)";

std::string handFragmentShader()
{
    std::string text = userMain();
    text.replace (text.find ("vec4 main("), 10, "vec4 userMain(");
    return "#version 330 core\nin vec2 uv;\nlayout (location = 0) out vec4 color0;\n" + text + "void main()\n{\n  color0 = userMain (uv, dFdx (uv), dFdy (uv));\n}\n";
}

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

    /** The generator with the user's text, and an RGBA8 target of its size at gamma 1. */
    bool makeEngineSide()
    {
        auto* cls = qel::findClassByName ("ShaderLayerGenerator");
        generator = cls != nullptr ? dynamic_cast<vimor::ShaderLayerGenerator*> (cls->createObject (nullptr)) : nullptr;
        if (generator == nullptr)
        {
            std::fprintf (stderr, "No custom shader generator\n");
            return false;
        }
        generator->addReference();
        generator->resolution.setResolution ({ width, height });
        generator->shaderTexture.shaderSourceCode.setValue (juce::String (userMain()), false);
        target = std::make_unique<vimor::FrameBufferRenderer>();
        target->setResolution (width, height);
        target->getParameters().addColorRenderTarget (RenderTargetType::pixel2dBuffer, PixelComponents::colorWithAlpha, PixelType::clamped8Bits, false, true,
                                                      CubeFace::positiveX);
        target->initialize (gpu.context.get(), nullptr, "Custom shader", false);
        target->setGamma (GammaValue (1.0));
        return true;
    }

    bool makeHandSide()
    {
        headlessGLBench::makeUnitQuadVertexArray (*functions, handVertexArray, handBuffer);
        const bool complete = headlessGLBench::makeColorTarget (*functions, width, height, handTexture, handFrameBuffer);

        handProgram = headlessGLBench::makeHandProgram (*functions, handVertexShader, handFragmentShader());
        functions->invalidate();
        if (! complete || handProgram == 0)
            std::fprintf (stderr, "The hand loop's frame buffer or program is not usable\n");
        return complete && handProgram != 0;
    }

    /** A frame of the generator. */
    void engineFrame()
    {
        target->renderWith (*generator->getRawTexture());
        functions->gl.finish();
    }

    /** The same frame through the hand-written program. */
    void handFrame()
    {
        auto& gl = functions->gl;
        headlessGLBench::beginHandPass (*functions, handFrameBuffer, width, height);
        gl.useProgram (handProgram);
        gl.bindVertexArray (handVertexArray);
        gl.drawArrays (GL_TRIANGLE_STRIP, 0, 4);
        gl.finish();
        functions->invalidate(); // the raw calls went around the state cache
    }

    std::vector<std::uint8_t> readPixels (GLuint frameBuffer) { return headlessGLBench::readPixels (*functions, frameBuffer, width, height); }

    /** The pixels of both sides agree within 2/255, and the picture is not one grey. */
    bool compare()
    {
        engineFrame();
        const auto engine = headlessGLBench::readTargetPixels (*functions, *target, width, height, "The generator");
        if (engine.empty())
            return false;
        handFrame();
        const auto hand = readPixels (handFrameBuffer);

        return headlessGLBench::picturesAgree ("Custom shader ramp,", engine, hand, width, height);
    }

    headlessGLBench::HeadlessContext gpu;
    GLFunctions* functions = nullptr;
    vimor::ShaderLayerGenerator* generator = nullptr;
    std::unique_ptr<vimor::FrameBufferRenderer> target;
    GLuint handProgram = 0, handVertexArray = 0, handBuffer = 0, handFrameBuffer = 0, handTexture = 0;
    bool ready = false;
};

std::unique_ptr<Scene> sceneInstance;

Scene& scene()
{
    return pairedRatio::sceneOf (sceneInstance);
}

/** The generator's frame against the hand-written program's, interleaved. */
void BM_CustomShaderAgainstHandWritten (benchmark::State& state)
{
    pairedRatio::measureScene (state, scene(), pairs, "Custom shader generator / hand-written program, ramp + 32 operations at 1920x1080");
}

BENCHMARK (BM_CustomShaderAgainstHandWritten)->Iterations (1)->Unit (benchmark::kMillisecond);

} // namespace customShaderGeneratorBench

int main (int argc, char** argv)
{
    pairedRatio::takePairsArgument (argc, argv, customShaderGeneratorBench::pairs);
    return pairedRatio::runMain (argc, argv, customShaderGeneratorBench::sceneInstance);
}
