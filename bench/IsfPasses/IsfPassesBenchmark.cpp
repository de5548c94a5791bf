// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// A three-pass ISF file at 1920×1080 through the ISF pass renderer: a persistent target mixing
// last frame's picture with a ramp, a blur of that target (which reads last frame's picture, as
// every read of a persistent target does) and the output pass inverting the blur. The reference is
// a hand-written GL program running the same three passes: the same GLSL body, one program with
// the pass index as a uniform, its own RGBA8 targets (two for the persistent one, swapped each
// frame) drawn with a unit quad. The two run interleaved after a common warm-up (PairedRatio.h):
// the median of the per-pair ratios of process CPU time (llvmpipe's threads included), its
// quartiles and the load average are printed. The set-up fails the program (exit 1, the reason
// printed) on a GL error, or when the two outputs differ by more than 2/255 on a channel or hold
// one colour.
#include "../Support/HeadlessGLBenchSupport.h"
#include "../Support/PairedRatio.h"
#include "Libraries/Framework/Library/QelLibrary.h"
#include "Libraries/Graphics/OpenGL/GraphicsLibrary.h"
#include "Libraries/VimorSDK/Library/VimorSDKLibrary.h"
#include "Plugins/Standard/2dLayers/Isf/IsfFileContent.h"
#include "Plugins/Standard/2dLayers/Isf/IsfRenderer.h"
#include "Plugins/Standard/2dLayers/Library/_2dLayersLibrary.h"
#include "Plugins/Standard/Tool/Library/ToolLibrary.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace isfPassesBench
{
using namespace graphics;

constexpr int width = 1920, height = 1080;
/** Measured pairs (--pairs=N to change). */
int pairs = 30;

/** The passes' body, in ISF terms; the hand program spells the macros out. Reads stay a half
    texel inside the picture, so the edges do not depend on the wrap mode. */
const char* const body = R"(
vec4 readAt (vec2 uv, vec2 texel, int which)
{
    vec2 inside = clamp (uv, 0.5 * texel, 1.0 - 0.5 * texel);
    return which == 0 ? IMG_NORM_PIXEL (trail, inside) : IMG_NORM_PIXEL (blurred, inside);
}

void main()
{
    vec2 uv = isf_FragNormCoord;
    vec2 texel = 1.0 / RENDERSIZE;
    if (PASSINDEX == 0)
        gl_FragColor = mix (readAt (uv, texel, 0), vec4 (uv, 0.5, 1.0), 0.5);
    else if (PASSINDEX == 1)
        gl_FragColor = 0.25 * (readAt (uv + vec2 (texel.x, 0.0), texel, 0) + readAt (uv - vec2 (texel.x, 0.0), texel, 0)
                               + readAt (uv + vec2 (0.0, texel.y), texel, 0) + readAt (uv - vec2 (0.0, texel.y), texel, 0));
    else
        gl_FragColor = vec4 (1.0 - readAt (uv, texel, 1).rgb, 1.0);
}
)";

std::string isfFile()
{
    std::string text ("/*{\n"
                      "    \"ISFVSN\": \"2\",\n"
                      "    \"DESCRIPTION\": \"Feedback, blur and inversion\",\n"
                      "    \"PASSES\": [ { \"TARGET\": \"trail\", \"PERSISTENT\": true }, { \"TARGET\": \"blurred\" }, {} ]\n"
                      "}*/\n");
    text.append (body);
    return text;
}

const char* const handVertexShader = R"(#version 330 core
in vec3 position;
out vec2 normalisedCoordinates;
void main()
{
    normalisedCoordinates = position.xy; // y up, as isf_FragNormCoord
    gl_Position = vec4 (position.xy * 2.0 - 1.0, 0.0, 1.0);
}
)";

std::string handFragmentShader()
{
    std::string text = "#version 330 core\n"
                       "in vec2 normalisedCoordinates;\n"
                       "layout (location = 0) out vec4 colour;\n"
                       "uniform int PASSINDEX;\n"
                       "uniform vec2 RENDERSIZE;\n"
                       "uniform sampler2D trail;\n"
                       "uniform sampler2D blurred;\n"
                       "#define IMG_NORM_PIXEL(image, uv) texture (image, uv)\n"
                       "#define isf_FragNormCoord normalisedCoordinates\n";
    text += body;
    for (size_t at; (at = text.find ("gl_FragColor")) != std::string::npos;)
        text.replace (at, 12, "colour");
    return text;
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
            auto& gl = functions->gl;
            headlessGLBench::releaseHandObjects (*functions, handProgram, handVertexArray, handBuffer, 0, 0);
            gl.deleteFramebuffers (4, handFrameBuffers);
            gl.deleteTextures (4, handTextures);
            functions->invalidate();
        }
        renderer.release();
        if (content != nullptr)
            content->destroy();
    }

    /** The file parsed and the renderer's passes built for it. */
    bool makeEngineSide()
    {
        content = static_cast<vimor::IsfFileContent*> (qel::classOf<vimor::IsfFileContent>()->createObject (nullptr));
        juce::String message;
        if (content == nullptr || ! content->parse ("bench.fs", isfFile(), {}, message))
        {
            std::fprintf (stderr, "The ISF file does not parse: %s\n", message.toRawUTF8());
            return false;
        }
        renderer.setup (gpu.context.get(), content, nullptr);
        if (renderer.passes.size() != 3)
        {
            std::fprintf (stderr, "%d passes instead of 3\n", (int) renderer.passes.size());
            return false;
        }
        return true;
    }

    /** The hand program, the quad, and the targets: trail twice, blurred and the output. */
    bool makeHandSide()
    {
        headlessGLBench::makeUnitQuadVertexArray (*functions, handVertexArray, handBuffer);
        bool complete = true;
        for (int i = 0; i < 4; ++i)
            complete = headlessGLBench::makeColorTarget (*functions, width, height, handTextures[i], handFrameBuffers[i]) && complete;
        handProgram = headlessGLBench::makeHandProgram (*functions, handVertexShader, handFragmentShader());
        if (! complete || handProgram == 0)
        {
            std::fprintf (stderr, "The hand program's frame buffers or program are not usable\n");
            return false;
        }
        auto& gl = functions->gl;
        passIndexLocation = gl.getUniformLocation (handProgram, "PASSINDEX");
        gl.useProgram (handProgram);
        gl.uniform2f (gl.getUniformLocation (handProgram, "RENDERSIZE"), (float) width, (float) height);
        gl.uniform1i (gl.getUniformLocation (handProgram, "trail"), 0);
        gl.uniform1i (gl.getUniformLocation (handProgram, "blurred"), 1);
        gl.useProgram (0);
        functions->invalidate();
        return passIndexLocation >= 0;
    }

    /** A frame of the pass renderer. */
    void engineFrame()
    {
        if (renderer.render ({ (float) width, (float) height }, ++engineFrameNumber, GammaValue (1.0), nullptr) == nullptr)
            ++failedFrames;
        functions->gl.finish();
    }

    /** The same passes in raw GL: the persistent target written into one of its two textures while
        the other, last frame's, is read. */
    void handFrame()
    {
        auto& gl = functions->gl;
        const int written = (int) (++handFrameNumber & 1), previous = 1 - written;
        gl.bindVertexArray (handVertexArray);
        gl.useProgram (handProgram);
        gl.disable (GL_BLEND);
        gl.disable (GL_DEPTH_TEST);
        gl.disable (GL_SCISSOR_TEST);
        gl.viewport (0, 0, width, height);
        const auto pass = [&] (int index, GLuint frameBuffer) {
            gl.bindFramebuffer (GL_FRAMEBUFFER, frameBuffer);
            gl.uniform1i (passIndexLocation, index);
            gl.drawArrays (GL_TRIANGLE_STRIP, 0, 4);
        };
        // Unit 1 never holds the texture a pass writes into.
        gl.activeTexture (GL_TEXTURE1);
        gl.bindTexture (GL_TEXTURE_2D, handTextures[3]);
        gl.activeTexture (GL_TEXTURE0);
        gl.bindTexture (GL_TEXTURE_2D, handTextures[previous]);
        pass (0, handFrameBuffers[written]);
        pass (1, handFrameBuffers[2]);
        gl.activeTexture (GL_TEXTURE1);
        gl.bindTexture (GL_TEXTURE_2D, handTextures[2]);
        pass (2, handFrameBuffers[3]);
        gl.bindVertexArray (0);
        gl.bindFramebuffer (GL_FRAMEBUFFER, 0);
        gl.activeTexture (GL_TEXTURE0);
        gl.finish();
        functions->invalidate(); // the raw calls went around the state cache
    }

    /** After 16 frames of each side (the feedback has settled), the outputs agree within 2/255
        and are not one colour. */
    bool compare()
    {
        for (int i = 0; i < 16; ++i)
        {
            engineFrame();
            handFrame();
        }
        auto* output = renderer.getLastRendered();
        if (output == nullptr || failedFrames > 0)
        {
            std::fprintf (stderr, "The pass renderer rendered nothing\n");
            return false;
        }
        const auto engine = headlessGLBench::readTargetPixels (*functions, *output, width, height, "The pass renderer");
        const auto hand = headlessGLBench::readPixels (*functions, handFrameBuffers[3], width, height);
        return ! engine.empty() && headlessGLBench::picturesAgree ("ISF feedback, blur and inversion", engine, hand, width, height);
    }

    headlessGLBench::HeadlessContext gpu;
    GLFunctions* functions = nullptr;
    vimor::IsfFileContent* content = nullptr;
    vimor::IsfRenderer renderer;
    std::int64_t engineFrameNumber = 0, handFrameNumber = 0;
    GLuint handProgram = 0, handVertexArray = 0, handBuffer = 0;
    GLuint handFrameBuffers[4] = {}, handTextures[4] = {};
    GLint passIndexLocation = -1;
    int failedFrames = 0;
    bool ready = false;
};

std::unique_ptr<Scene> sceneInstance;

/** The pass renderer's frame against the hand-written program's, interleaved. */
void BM_IsfPassesAgainstHandWritten (benchmark::State& state)
{
    pairedRatio::measureScene (state, pairedRatio::sceneOf (sceneInstance), pairs, "ISF passes / hand-written program, three passes (one persistent) at 1920x1080");
}

BENCHMARK (BM_IsfPassesAgainstHandWritten)->Iterations (1)->Unit (benchmark::kMillisecond);

} // namespace isfPassesBench

int main (int argc, char** argv)
{
    pairedRatio::takePairsArgument (argc, argv, isfPassesBench::pairs);
    return pairedRatio::runMain (argc, argv, isfPassesBench::sceneInstance);
}
