// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// A swirl modifier on a 1920×1080 layer, its strength animated, drawn through the texture graph
// (the program generated from the position-remapping node, the swirl transform, its function and
// the input) into an RGBA8 frame buffer, against a hand-written GL program doing the same remap
// over the same procedural input with the same wrap modes ("repeat" on every side), on the
// headless EGL display. The swirl's function is f(d) = d, the input a pattern of sines; both are
// classes of this program so that the hand-written side can repeat them exactly.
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
#include "Libraries/VimorSDK/Function/Function.h"
#include "Libraries/VimorSDK/Graphics/Renderer/FrameBufferRenderer.h"
#include "Libraries/VimorSDK/Layer/2d/LayerGenerator.h"
#include "Libraries/VimorSDK/Library/VimorSDKLibrary.h"
#include "Plugins/Standard/2dLayers/Modifier/Distort/DistortLayerModifiers.h"
#include "Plugins/Standard/2dLayers/Modifier/Distort/DistortTransforms.h"
#include "Plugins/Standard/2dLayers/Library/_2dLayersLibrary.h"
#include "Plugins/Standard/Tool/Library/ToolLibrary.h"

#include <benchmark/benchmark.h>

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace swirlModifierBench
{
using namespace graphics;

constexpr int width = 1920, height = 1080;
/** Measured pairs (--pairs=N to change). */
int pairs = 30;

void declareText (qel::DeclarationContext& c, const char* name, const char* text)
{
    c.getClass().setState (name, std::make_shared<qel::State> (juce::String (text)));
}

/** (0.5 + 0.5 sin (40 u), 0.5 + 0.5 sin (30 v), 0.5 + 0.5 sin (25 (u + v)), 1). */
class BenchSineTexture : public vimor::Texture
{
    QEL_OBJECT (BenchSineTexture, vimor::Texture)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        declareText (c, "shaderSourceCode",
                     "#include \"Texture.kglsl\"\n"
                     "struct BenchSineTexture : Texture\n"
                     "{\n"
                     "    vec4 compute (mat3 c)\n"
                     "    {\n"
                     "        vec2 p = c[2].xy / c[2].z;\n"
                     "        return vec4 (0.5 + 0.5 * sin (40.0 * p.x), 0.5 + 0.5 * sin (30.0 * p.y), 0.5 + 0.5 * sin (25.0 * (p.x + p.y)), 1.0);\n"
                     "    }\n"
                     "};\n");
    }
    BenchSineTexture() : Texture (staticMetaClass) {}
};

/** f(d) = d. */
class BenchLinearFunction : public vimor::ScalarFunction
{
    QEL_OBJECT (BenchLinearFunction, vimor::ScalarFunction)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        declareText (c, "shaderSourceCode",
                     "#include \"Function.kglsl\"\n"
                     "struct BenchLinearFunction : Function { vec4 compute (float x) { return vec4 (x); } };\n");
    }
    bool evaluateScalar (double x, double& value) override
    {
        value = x;
        return true;
    }
};

/** The layer the modifier sits on: the canvas its ellipse is measured on. */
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
        qel::declareClass<BenchSineTexture> (*this, "BenchSineTexture", "Texture");
        qel::declareClass<BenchLinearFunction> (*this, "BenchLinearFunction", "ScalarFunction({input=PositiveReal,output=SignedPercentage})");
        qel::declareClass<BenchLayerGenerator> (*this, "BenchLayerGenerator", "LayerGenerator");
    }
    juce::String getName() const override { return "SwirlBench"; }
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

// The swirl's remap (the ellipse's frame, a turn of strength × distance), the repeat wrap mode on
// every side, and the sine pattern read at the result.
const char* const handFragmentShader = R"(#version 330 core
uniform mat3 ellipse;
uniform mat3 toFrame;
uniform float strength;
in vec2 uv;
layout (location = 0) out vec4 color0;

vec4 pattern (vec2 p)
{
    return vec4 (0.5 + 0.5 * sin (40.0 * p.x), 0.5 + 0.5 * sin (30.0 * p.y), 0.5 + 0.5 * sin (25.0 * (p.x + p.y)), 1.0);
}

void main()
{
    vec3 l = toFrame * vec3 (uv, 1.0);
    float a = length (l.xy / l.z) * strength;
    float c = cos (a);
    float s = sin (a);
    vec3 p = ellipse * vec3 (c * l.x + s * l.y, -s * l.x + c * l.y, l.z);
    vec2 q = p.xy / p.z;
    if (q.y < 0.0)
        q.y = 1.0 - fract (1.0 - q.y);
    if (q.y > 1.0)
        q.y = fract (q.y);
    if (q.x < 0.0)
        q.x = 1.0 - fract (1.0 - q.x);
    if (q.x > 1.0)
        q.x = fract (q.x);
    color0 = pattern (q);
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

    /** The swirl on its layer over the sine input, and an RGBA8 target of its size at gamma 1. */
    bool makeEngineSide()
    {
        layer = dynamic_cast<vimor::LayerGenerator*> (qel::findClassByName ("BenchLayerGenerator")->createObject (nullptr));
        auto* cls = qel::findClassByName ("SwirlLayerModifier");
        swirl = cls != nullptr ? dynamic_cast<vimor::SwirlLayerModifier*> (cls->createObject (nullptr)) : nullptr;
        if (layer == nullptr || swirl == nullptr)
        {
            std::fprintf (stderr, "No swirl modifier\n");
            return false;
        }
        layer->addReference();
        layer->modifiers.append (swirl, true);
        transform = dynamic_cast<vimor::Swirl2dTransform*> (swirl->getShader());
        if (transform == nullptr)
            return false;
        transform->function.set (qel::findClassByName ("BenchLinearFunction")->createObject (nullptr), true);
        transform->ellipse.center.setVector ({ 0.5f, 0.5f });
        input = qel::findClassByName ("BenchSineTexture")->createObject (nullptr);
        input->addReference();
        node = swirl->modify ({ static_cast<vimor::Texture*> (input), nullptr, layer });
        if (node == nullptr)
        {
            std::fprintf (stderr, "The swirl gives no texture\n");
            return false;
        }
        target = std::make_unique<vimor::FrameBufferRenderer>();
        target->setResolution (width, height);
        target->getParameters().addColorRenderTarget (RenderTargetType::pixel2dBuffer, PixelComponents::colorWithAlpha, PixelType::clamped8Bits, false, true,
                                                      CubeFace::positiveX);
        target->initialize (gpu.context.get(), nullptr, "Swirl", false);
        target->setGamma (GammaValue (1.0));
        return true;
    }

    bool makeHandSide()
    {
        auto& gl = functions->gl;
        headlessGLBench::makeUnitQuadVertexArray (*functions, handVertexArray, handBuffer);
        const bool complete = headlessGLBench::makeColorTarget (*functions, width, height, handTexture, handFrameBuffer);

        handProgram = headlessGLBench::makeHandProgram (*functions, handVertexShader, handFragmentShader);
        ellipseLocation = gl.getUniformLocation (handProgram, "ellipse");
        toFrameLocation = gl.getUniformLocation (handProgram, "toFrame");
        strengthLocation = gl.getUniformLocation (handProgram, "strength");
        functions->invalidate();
        const bool found = ellipseLocation >= 0 && toFrameLocation >= 0 && strengthLocation >= 0;
        if (! complete || handProgram == 0 || ! found)
            std::fprintf (stderr, "The hand loop's frame buffer or program is not usable\n");
        return complete && handProgram != 0 && found;
    }

    /** The strength of the next frame: a slow turn, as a show would animate it. */
    double nextStrength()
    {
        frame += 1;
        return 2.0 + 0.01 * (double) (frame % 100);
    }

    /** A frame of the modifier at the next strength. */
    void engineFrame()
    {
        transform->strength.setValue (nextStrength());
        target->renderWith (*node);
        functions->gl.finish();
    }

    /** The same frame through the hand-written program. */
    void handFrame()
    {
        const auto strength = (float) nextStrength();
        const glm::mat3 ellipse = transform->ellipse.getMatrix();
        const glm::mat3 toFrame = glm::inverse (ellipse);
        auto& gl = functions->gl;
        headlessGLBench::beginHandPass (*functions, handFrameBuffer, width, height);
        gl.useProgram (handProgram);
        gl.uniformMatrix3fv (ellipseLocation, 1, GL_FALSE, glm::value_ptr (ellipse));
        gl.uniformMatrix3fv (toFrameLocation, 1, GL_FALSE, glm::value_ptr (toFrame));
        gl.uniform1f (strengthLocation, strength);
        gl.bindVertexArray (handVertexArray);
        gl.drawArrays (GL_TRIANGLE_STRIP, 0, 4);
        gl.finish();
        functions->invalidate(); // the raw calls went around the state cache
    }

    std::vector<std::uint8_t> readPixels (GLuint frameBuffer) { return headlessGLBench::readPixels (*functions, frameBuffer, width, height); }

    /** Both sides at the same strength: the pixels agree within 2/255, and the picture is not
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
        const auto hand = readPixels (handFrameBuffer);

        return headlessGLBench::picturesAgree ("Swirl", engine, hand, width, height);
    }

    headlessGLBench::HeadlessContext gpu;
    GLFunctions* functions = nullptr;
    qel::Object* input = nullptr;
    vimor::LayerGenerator* layer = nullptr;
    vimor::SwirlLayerModifier* swirl = nullptr;
    vimor::Swirl2dTransform* transform = nullptr;
    vimor::Texture* node = nullptr;
    std::unique_ptr<vimor::FrameBufferRenderer> target;
    GLuint handProgram = 0, handVertexArray = 0, handBuffer = 0, handFrameBuffer = 0, handTexture = 0;
    GLint ellipseLocation = -1, toFrameLocation = -1, strengthLocation = -1;
    std::int64_t frame = 0;
    bool ready = false;
};

std::unique_ptr<Scene> sceneInstance;

Scene& scene()
{
    return pairedRatio::sceneOf (sceneInstance);
}

/** The modifier's frame against the hand-written program's, interleaved. */
void BM_SwirlAgainstHandWritten (benchmark::State& state)
{
    pairedRatio::measureScene (state, scene(), pairs, "Swirl modifier / hand-written program at 1920x1080");
}

BENCHMARK (BM_SwirlAgainstHandWritten)->Iterations (1)->Unit (benchmark::kMillisecond);

} // namespace swirlModifierBench

int main (int argc, char** argv)
{
    pairedRatio::takePairsArgument (argc, argv, swirlModifierBench::pairs);
    return pairedRatio::runMain (argc, argv, swirlModifierBench::sceneInstance);
}
