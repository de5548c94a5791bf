// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The anti-aliasing modifier on a 1920×1080 layer, drawn through the texture graph (the program
// generated from its modified texture over the input, pre-rasterized first when the graph finds
// the nine reads of the input too dear) into an RGBA8 frame buffer, against one hand-written GL
// pass doing the same steps (four diagonal lumas, the edge direction, two and four reads along
// it, the luma range test) over the same procedural input, on the headless EGL display. The input
// is a pattern of sine edges at several angles, a class of this program so that the
// hand-written side can repeat it exactly.
// The two run interleaved after a common warm-up (PairedRatio.h): the median of the per-pair
// ratios of process CPU time (llvmpipe's threads included), its quartiles and the load average are
// printed. The set-up fails the program (exit 1, the reason printed) on a GL error, when more than
// 1 % of the pixels differ by more than 2/255 on a channel, or when the picture is one colour.
#include "../Support/HeadlessGLBenchSupport.h"
#include "../Support/TwoDimensionalLayersBenchSupport.h"
#include "../Support/PairedRatio.h"
#include "Libraries/Framework/Library/QelLibrary.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Graphics/Buffer/FrameBuffer.h"
#include "Libraries/Graphics/OpenGL/GraphicsLibrary.h"
#include "Libraries/VimorSDK/Graphics/Renderer/FrameBufferRenderer.h"
#include "Libraries/VimorSDK/Layer/2d/LayerGenerator.h"
#include "Libraries/VimorSDK/Library/VimorSDKLibrary.h"
#include "Plugins/Standard/2dLayers/Modifier/Blur/AntiAliasingLayerModifier.h"
#include "Plugins/Standard/2dLayers/Library/_2dLayersLibrary.h"
#include "Plugins/Standard/Tool/Library/ToolLibrary.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace antiAliasingBench
{
using namespace graphics;

constexpr int width = 1920, height = 1080;
/** Measured pairs (--pairs=N to change). */
int pairs = 30;

void declareText (qel::DeclarationContext& c, const char* name, const char* text)
{
    c.getClass().setState (name, std::make_shared<qel::State> (juce::String (text)));
}

/** Sine edges at several angles: each channel ramps over a few pixels. */
class BenchEdgesTexture : public vimor::Texture
{
    QEL_OBJECT (BenchEdgesTexture, vimor::Texture)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        declareText (c, "shaderSourceCode",
                     "#include \"Texture.kglsl\"\n"
                     "struct BenchEdgesTexture : Texture\n"
                     "{\n"
                     "    ivec2 getResolution() { return ivec2 (1920, 1080); }\n"
                     "    vec4 compute (mat3 c)\n"
                     "    {\n"
                     "        vec2 p = c[2].xy / c[2].z;\n"
                     "        return vec4 (clamp (0.5 + 8.0 * sin (40.0 * p.x + 17.0 * p.y), 0.0, 1.0), clamp (0.5 + 8.0 * sin (31.0 * p.y - 9.0 * p.x), 0.0, 1.0),\n"
                     "                     clamp (0.5 + 8.0 * sin (23.0 * (p.x + p.y)), 0.0, 1.0), 1.0);\n"
                     "    }\n"
                     "};\n");
    }
    BenchEdgesTexture() : Texture (staticMetaClass) {}
};

/** The layer the modifier sits on: the canvas its one-pixel size is measured on. */
class BenchLayerGenerator : public vimor::LayerGenerator
{
    QEL_OBJECT (BenchLayerGenerator, vimor::LayerGenerator)

public:
    BenchLayerGenerator() = default;
    vimor::Texture* getRawTexture() override { return nullptr; }
    glm::vec2 getSize() const override { return { (float) width, (float) height }; }
    glm::vec2 getResolution() const override { return { (float) width, (float) height }; }
};

class BenchLibrary : public qel::Library
{
public:
    BenchLibrary()
    {
        qel::declareClass<BenchEdgesTexture> (*this, "BenchEdgesTexture", "Texture");
        qel::declareClass<BenchLayerGenerator> (*this, "BenchLayerGenerator", "LayerGenerator");
    }
    juce::String getName() const override { return "AntiAliasingBench"; }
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

// The modifier's steps over the edge pattern, read at exact positions as the graph reads it.
const char* const handFragmentShader = R"(#version 330 core
uniform vec2 size;
in vec2 uv;
layout (location = 0) out vec4 color0;

vec4 readAt (vec2 p)
{
    return vec4 (clamp (0.5 + 8.0 * sin (40.0 * p.x + 17.0 * p.y), 0.0, 1.0), clamp (0.5 + 8.0 * sin (31.0 * p.y - 9.0 * p.x), 0.0, 1.0),
                 clamp (0.5 + 8.0 * sin (23.0 * (p.x + p.y)), 0.0, 1.0), 1.0);
}

float luma (vec3 rgb)
{
    return dot (rgb, vec3 (0.299, 0.587, 0.114));
}

void main()
{
    vec2 t = uv;
    vec2 s = size;
    vec4 inputColor = readAt (t);
    float lumaNW = luma (readAt (t + vec2 (-1.0, -1.0) * s).rgb);
    float lumaNE = luma (readAt (t + vec2 (1.0, -1.0) * s).rgb);
    float lumaSW = luma (readAt (t + vec2 (-1.0, 1.0) * s).rgb);
    float lumaSE = luma (readAt (t + vec2 (1.0, 1.0) * s).rgb);
    float lumaM = luma (inputColor.rgb);
    float lumaMin = min (lumaM, min (min (lumaNW, lumaNE), min (lumaSW, lumaSE)));
    float lumaMax = max (lumaM, max (max (lumaNW, lumaNE), max (lumaSW, lumaSE)));
    vec2 dir = vec2 (-((lumaNW + lumaNE) - (lumaSW + lumaSE)), (lumaNW + lumaSW) - (lumaNE + lumaSE));
    float dirReduce = max ((lumaNW + lumaNE + lumaSW + lumaSE) * 0.25 * (1.0 / 8.0), 1.0 / 128.0);
    float rcpDirMin = 1.0 / (min (abs (dir.x), abs (dir.y)) + dirReduce);
    dir = clamp (dir * rcpDirMin, vec2 (-8.0), vec2 (8.0)) * s;
    vec3 rgbA = 0.5 * (readAt (t + dir * (1.0 / 3.0 - 0.5)).rgb + readAt (t + dir * (2.0 / 3.0 - 0.5)).rgb);
    vec3 rgbB = 0.5 * rgbA + 0.25 * (readAt (t - 0.5 * dir).rgb + readAt (t + 0.5 * dir).rgb);
    float lumaB = luma (rgbB);
    color0 = (lumaB < lumaMin || lumaB > lumaMax) ? vec4 (rgbA, inputColor.a) : vec4 (rgbB, inputColor.a);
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
        if (layer != nullptr)
            layer->releaseReference();
        if (input != nullptr)
            input->releaseReference();
    }

    /** The modifier on its layer over the edge input, and an RGBA8 target of its size at gamma 1. */
    bool makeEngineSide()
    {
        layer = dynamic_cast<vimor::LayerGenerator*> (qel::findClassByName ("BenchLayerGenerator")->createObject (nullptr));
        auto* cls = qel::findClassByName ("AntiAliasingLayerModifier");
        modifier = cls != nullptr ? dynamic_cast<vimor::AntiAliasingLayerModifier*> (cls->createObject (nullptr)) : nullptr;
        if (layer == nullptr || modifier == nullptr)
        {
            std::fprintf (stderr, "No anti-aliasing modifier\n");
            return false;
        }
        layer->addReference();
        layer->modifiers.append (modifier, true);
        input = qel::findClassByName ("BenchEdgesTexture")->createObject (nullptr);
        input->addReference();
        node = modifier->modify ({ static_cast<vimor::Texture*> (input), nullptr, layer });
        if (node == nullptr)
        {
            std::fprintf (stderr, "The modifier gives no texture\n");
            return false;
        }
        target = std::make_unique<vimor::FrameBufferRenderer>();
        target->setResolution (width, height);
        target->getParameters().addColorRenderTarget (RenderTargetType::pixel2dBuffer, PixelComponents::colorWithAlpha, PixelType::clamped8Bits, false, true,
                                                      CubeFace::positiveX);
        target->initialize (gpu.context.get(), nullptr, "AntiAliasing", false);
        target->setGamma (GammaValue (1.0));
        return true;
    }

    bool makeHandSide()
    {
        auto& gl = functions->gl;
        headlessGLBench::makeUnitQuadVertexArray (*functions, handVertexArray, handBuffer);
        const bool complete = headlessGLBench::makeColorTarget (*functions, width, height, handTexture, handFrameBuffer);
        handProgram = headlessGLBench::makeHandProgram (*functions, handVertexShader, handFragmentShader);
        sizeLocation = gl.getUniformLocation (handProgram, "size");
        functions->invalidate();
        if (! complete || handProgram == 0 || sizeLocation < 0)
            std::fprintf (stderr, "The hand loop's frame buffer or program is not usable\n");
        return complete && handProgram != 0 && sizeLocation >= 0;
    }

    /** A frame of the modifier. */
    void engineFrame()
    {
        if (target->renderWith (*node) == nullptr)
            ++failedFrames;
        functions->gl.finish();
    }

    /** The same frame through the hand-written pass: one pixel to the diagonal neighbours. */
    void handFrame()
    {
        auto& gl = functions->gl;
        headlessGLBench::beginHandPass (*functions, handFrameBuffer, width, height);
        gl.useProgram (handProgram);
        gl.uniform2f (sizeLocation, 1.0f / (float) width, 1.0f / (float) height);
        gl.bindVertexArray (handVertexArray);
        gl.drawArrays (GL_TRIANGLE_STRIP, 0, 4);
        gl.finish();
        functions->invalidate(); // the raw calls went around the state cache
    }

    /** The pixels agree within 2/255, and the picture is not one colour. */
    bool compare()
    {
        engineFrame();
        const auto engine = headlessGLBench::readTargetPixels (*functions, *target, width, height, "The modifier");
        if (engine.empty() || failedFrames != 0)
            return false;
        handFrame();
        const auto hand = headlessGLBench::readPixels (*functions, handFrameBuffer, width, height);
        // The steps amplify the rounding differences of two compilations (the edge direction is
        // scaled up to 8 pixels, and the range test picks one of two blends): a few pixels may
        // differ, no more than 1 %.
        if (headlessGLBench::picturesAgree ("Anti-aliasing", engine, hand, width, height))
            return true;
        int differing = 0, darkest = 255, brightest = 0;
        for (size_t i = 0; i + 3 < engine.size() && i + 3 < hand.size(); i += 4)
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
        const bool few = engine.size() == hand.size() && differing * 100 <= width * height && brightest - darkest > 64;
        std::fprintf (stderr, "%s: %d of %d pixels differ by more than 2\n", few ? "Accepted" : "Refused", differing, width * height);
        return few;
    }

    headlessGLBench::HeadlessContext gpu;
    GLFunctions* functions = nullptr;
    qel::Object* input = nullptr;
    vimor::LayerGenerator* layer = nullptr;
    vimor::AntiAliasingLayerModifier* modifier = nullptr;
    vimor::Texture* node = nullptr;
    std::unique_ptr<vimor::FrameBufferRenderer> target;
    GLuint handProgram = 0, handVertexArray = 0, handBuffer = 0, handFrameBuffer = 0, handTexture = 0;
    GLint sizeLocation = -1;
    int failedFrames = 0;
    bool ready = false;
};

std::unique_ptr<Scene> sceneInstance;

Scene& scene()
{
    return pairedRatio::sceneOf (sceneInstance);
}

/** The modifier's frame against the hand-written pass's, interleaved. */
void BM_AntiAliasingAgainstHandWritten (benchmark::State& state)
{
    pairedRatio::measureScene (state, scene(), pairs, "Anti-aliasing modifier / hand-written pass at 1920x1080");
}

BENCHMARK (BM_AntiAliasingAgainstHandWritten)->Iterations (1)->Unit (benchmark::kMillisecond);

} // namespace antiAliasingBench

int main (int argc, char** argv)
{
    pairedRatio::takePairsArgument (argc, argv, antiAliasingBench::pairs);
    return pairedRatio::runMain (argc, argv, antiAliasingBench::sceneInstance);
}
