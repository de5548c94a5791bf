// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// A Sobel modifier on a 1920×1080 layer, its threshold animated, drawn through the texture graph
// (the program generated from the Sobel node, its mask and the input) into an RGBA8 frame buffer,
// against a hand-written GL program doing the same 19 reads of the same procedural input (two 3 × 3
// convolutions and the centre) and the same maths (gradient magnitude, luminance, hard threshold,
// edges coloured by the source), on the headless EGL display. The input is a class of this program
// (smooth sines with sharp stripes) so that the hand-written side can repeat it exactly; its
// stripes fall between pixel centres, so no pixel lies on the threshold.
// The two run interleaved after a common warm-up (PairedRatio.h): the median of the per-pair
// ratios of process CPU time (llvmpipe's threads included), its quartiles and the load average are
// printed. The set-up fails the program (exit 1, the reason printed) on a GL error, or when the two
// frame buffers differ by more than 2/255 on a channel, or the picture is one colour.
#include "../Support/HeadlessGLBenchSupport.h"
#include "../Support/TwoDimensionalLayersBenchSupport.h"
#include "../Support/PairedRatio.h"
#include "Libraries/Framework/Library/QelLibrary.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Graphics/Buffer/FrameBuffer.h"
#include "Libraries/Graphics/OpenGL/GraphicsLibrary.h"
#include "Libraries/VimorSDK/Graphics/Renderer/FrameBufferRenderer.h"
#include "Libraries/VimorSDK/Library/VimorSDKLibrary.h"
#include "Libraries/VimorSDK/Type/CanvasValue.h"
#include "Plugins/Standard/2dLayers/Modifier/Stylize/ConvolutionModifiers.h"
#include "Plugins/Standard/2dLayers/Library/_2dLayersLibrary.h"
#include "Plugins/Standard/Tool/Library/ToolLibrary.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace sobelModifierBench
{
using namespace graphics;

constexpr int width = 1920, height = 1080;
/** Measured pairs (--pairs=N to change). */
int pairs = 30;

void declareText (qel::DeclarationContext& c, const char* name, const char* text)
{
    c.getClass().setState (name, std::make_shared<qel::State> (juce::String (text)));
}

/** Sines in red and blue; green steps by 0.3 across 16 columns and 12 rows of stripes. */
class BenchStripesTexture : public vimor::Texture
{
    QEL_OBJECT (BenchStripesTexture, vimor::Texture)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        declareText (c, "shaderSourceCode",
                     "#include \"Texture.kglsl\"\n"
                     "struct BenchStripesTexture : Texture\n"
                     "{\n"
                     "    vec4 compute (mat3 c)\n"
                     "    {\n"
                     "        vec2 p = c[2].xy / c[2].z;\n"
                     "        return vec4 (0.5 + 0.5 * sin (40.0 * p.x), 0.2 + 0.3 * step (0.5, fract (8.0 * p.x)) + 0.3 * step (0.5, fract (6.0 * p.y)),\n"
                     "                     0.5 + 0.5 * sin (25.0 * (p.x + p.y)), 1.0);\n"
                     "    }\n"
                     "};\n");
    }
    BenchStripesTexture() : Texture (staticMetaClass) {}
};

class BenchLibrary : public qel::Library
{
public:
    BenchLibrary() { qel::declareClass<BenchStripesTexture> (*this, "BenchStripesTexture", "Texture"); }
    juce::String getName() const override { return "SobelBench"; }
};

const char* const handVertexShader = R"(#version 330 core
in vec3 position;
out vec2 uv;
void main()
{
    uv = vec2 (position.x, 1.0 - position.y); // texture space, y down
    gl_Position = vec4 (position.xy * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Two convolutions of nine reads each and the centre, the gradient's luminance against the
// threshold, the edges in the source's colour.
const char* const handFragmentShader = R"(#version 330 core
uniform vec2 stepSize;
uniform float threshold;
in vec2 uv;
layout (location = 0) out vec4 color0;

vec4 pattern (vec2 p)
{
    return vec4 (0.5 + 0.5 * sin (40.0 * p.x), 0.2 + 0.3 * step (0.5, fract (8.0 * p.x)) + 0.3 * step (0.5, fract (6.0 * p.y)),
                 0.5 + 0.5 * sin (25.0 * (p.x + p.y)), 1.0);
}

vec4 convolve (mat3 k)
{
    vec4 sum = vec4 (0.0);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            sum += k[i][j] * pattern (uv + vec2 (float (i - 1) * stepSize.x, float (j - 1) * stepSize.y));
    return sum;
}

void main()
{
    vec4 vertical = convolve (mat3 (-1.0, 0.0, 1.0, -2.0, 0.0, 2.0, -1.0, 0.0, 1.0));
    vec4 horizontal = convolve (mat3 (-1.0, -2.0, -1.0, 0.0, 0.0, 0.0, 1.0, 2.0, 1.0));
    vec3 gradient = sqrt (vertical.rgb * vertical.rgb + horizontal.rgb * horizontal.rgb);
    float luminance = clamp (dot (gradient, vec3 (0.2126, 0.7152, 0.0724)), 0.0, 1.0);
    vec4 source = pattern (uv);
    color0 = vec4 (source.rgb, luminance < threshold ? 0.0 : 1.0);
}
)";

struct Scene
{
    Scene()
    {
        headlessGLBench::load2dLayersClasses (new BenchLibrary());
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
        if (sobel != nullptr)
            sobel->releaseReference();
        if (input != nullptr)
            input->releaseReference();
    }

    /** The Sobel modifier over the stripes, one-pixel steps, edges in the source's colour alone,
        and an RGBA8 target of the layer's size at gamma 1. */
    bool makeEngineSide()
    {
        auto* cls = qel::findClassByName ("SobelLayerModifier");
        sobel = cls != nullptr ? dynamic_cast<vimor::SobelLayerModifier*> (cls->createObject (nullptr)) : nullptr;
        if (sobel == nullptr)
        {
            std::fprintf (stderr, "No Sobel modifier\n");
            return false;
        }
        sobel->addReference();
        sobel->autoPreRasterize.setValue (false);
        input = qel::findClassByName ("BenchStripesTexture")->createObject (nullptr);
        input->addReference();
        node = dynamic_cast<vimor::SobelModifiedTexture*> (sobel->modify ({ static_cast<vimor::Texture*> (input), nullptr, nullptr }));
        if (node == nullptr)
        {
            std::fprintf (stderr, "The Sobel modifier gives no texture\n");
            return false;
        }
        node->size.linked.setValue (false);
        node->size.getWidthValue()->setValue (1.0 / width);
        node->size.getHeightValue()->setValue (1.0 / height);
        node->colorizeEdgesWithSource.setValue (true);
        target = std::make_unique<vimor::FrameBufferRenderer>();
        target->setResolution (width, height);
        target->getParameters().addColorRenderTarget (RenderTargetType::pixel2dBuffer, PixelComponents::colorWithAlpha, PixelType::clamped8Bits, false, true,
                                                      CubeFace::positiveX);
        target->initialize (gpu.context.get(), nullptr, "Sobel", false);
        target->setGamma (GammaValue (1.0));
        return true;
    }

    bool makeHandSide()
    {
        auto& gl = functions->gl;
        headlessGLBench::makeUnitQuadVertexArray (*functions, handVertexArray, handBuffer);
        const bool complete = headlessGLBench::makeColorTarget (*functions, width, height, handTexture, handFrameBuffer);

        handProgram = headlessGLBench::makeHandProgram (*functions, handVertexShader, handFragmentShader);
        stepLocation = gl.getUniformLocation (handProgram, "stepSize");
        thresholdLocation = gl.getUniformLocation (handProgram, "threshold");
        functions->invalidate();
        const bool found = stepLocation >= 0 && thresholdLocation >= 0;
        if (! complete || handProgram == 0 || ! found)
            std::fprintf (stderr, "The hand loop's frame buffer or program is not usable\n");
        return complete && handProgram != 0 && found;
    }

    /** The threshold of the next frame: a slow sweep below the stripes' contrast, as a show
        would animate it. */
    double nextThreshold()
    {
        frame += 1;
        return 0.35 + 0.0004 * (double) (frame % 100);
    }

    /** A frame of the modifier at the next threshold. */
    void engineFrame()
    {
        node->threshold.setValue (nextThreshold());
        sobel->modify ({ static_cast<vimor::Texture*> (input), nullptr, nullptr });
        target->renderWith (*node);
        functions->gl.finish();
    }

    /** The same frame through the hand-written program. */
    void handFrame()
    {
        const auto threshold = (float) nextThreshold();
        auto& gl = functions->gl;
        headlessGLBench::beginHandPass (*functions, handFrameBuffer, width, height);
        gl.useProgram (handProgram);
        gl.uniform2f (stepLocation, 1.0f / (float) width, 1.0f / (float) height);
        gl.uniform1f (thresholdLocation, threshold);
        gl.bindVertexArray (handVertexArray);
        gl.drawArrays (GL_TRIANGLE_STRIP, 0, 4);
        gl.finish();
        functions->invalidate(); // the raw calls went around the state cache
    }

    /** Both sides at the same threshold: the pixels agree within 2/255, and the picture is not
        one colour. */
    bool compare()
    {
        frame = 0;
        engineFrame();
        const auto engine = headlessGLBench::readTargetPixels (*functions, *target, width, height, "The modifier");
        if (engine.empty())
            return false;
        frame = 0;
        handFrame();
        const auto hand = headlessGLBench::readPixels (*functions, handFrameBuffer, width, height);
        int edges = 0;
        for (size_t i = 3; i < engine.size(); i += 4)
            edges += engine[i] == 255 ? 1 : 0;
        std::fprintf (stderr, "Sobel edges: %d pixels\n", edges);
        return headlessGLBench::picturesAgree ("Sobel", engine, hand, width, height) && edges > 0 && edges < width * height / 2;
    }

    headlessGLBench::HeadlessContext gpu;
    GLFunctions* functions = nullptr;
    qel::Object* input = nullptr;
    vimor::SobelLayerModifier* sobel = nullptr;
    vimor::SobelModifiedTexture* node = nullptr;
    std::unique_ptr<vimor::FrameBufferRenderer> target;
    GLuint handProgram = 0, handVertexArray = 0, handBuffer = 0, handFrameBuffer = 0, handTexture = 0;
    GLint stepLocation = -1, thresholdLocation = -1;
    std::int64_t frame = 0;
    bool ready = false;
};

std::unique_ptr<Scene> sceneInstance;

Scene& scene()
{
    return pairedRatio::sceneOf (sceneInstance);
}

/** The modifier's frame against the hand-written program's, interleaved. */
void BM_SobelAgainstHandWritten (benchmark::State& state)
{
    pairedRatio::measureScene (state, scene(), pairs, "Sobel modifier / hand-written program at 1920x1080");
}

BENCHMARK (BM_SobelAgainstHandWritten)->Iterations (1)->Unit (benchmark::kMillisecond);

} // namespace sobelModifierBench

int main (int argc, char** argv)
{
    pairedRatio::takePairsArgument (argc, argv, sobelModifierBench::pairs);
    return pairedRatio::runMain (argc, argv, sobelModifierBench::sceneInstance);
}
