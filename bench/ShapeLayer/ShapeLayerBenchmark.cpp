// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// A 1920×1080 composition of one shape layer: a group of 100 circles of radius 40 on a 10 × 10
// grid, drawn by the layer's default renderer (grey fill, white stroke of 10, anti-aliased) into
// an RGBA8 frame buffer at gamma 1, against a hand-written GL loop drawing the same 100 quads (each
// circle's box grown by half the stroke and a pixel) with one program computing the same circle
// distance and the simple colorizer's colour, into a frame buffer of its own, on the headless EGL
// display. The two run interleaved after a common warm-up (PairedRatio.h): the median of the
// per-pair ratios of process CPU time (llvmpipe's threads included), its quartiles and the load
// average are printed. The set-up fails the program (exit 1, the reason printed) on a GL error, or
// when the two frame buffers differ by more than 2/255 on a channel, or hold a single grey.
#include "../Support/HeadlessGLBenchSupport.h"
#include "../Support/TwoDimensionalLayersBenchSupport.h"
#include "../Support/PairedRatio.h"
#include "Libraries/Framework/Library/QelLibrary.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Graphics/Buffer/FrameBuffer.h"
#include "Libraries/Graphics/OpenGL/GraphicsLibrary.h"
#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/Renderer/FrameBufferRenderer.h"
#include "Libraries/VimorSDK/Layer/LayerInterpreter.h"
#include "Libraries/VimorSDK/Library/VimorSDKLibrary.h"
#include "Plugins/Standard/2dLayers/Shape/Generator/CenteredShapeGenerators.h"
#include "Plugins/Standard/2dLayers/Shape/Renderer/ShapeRenderers.h"
#include "Plugins/Standard/2dLayers/Shape/ShapeGenerator.h"
#include "Plugins/Standard/2dLayers/Shape/ShapeLayer.h"
#include "Plugins/Standard/2dLayers/Library/_2dLayersLibrary.h"
#include "Plugins/Standard/Tool/Library/ToolLibrary.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace shapeLayerBench
{
using namespace graphics;

constexpr int width = 1920, height = 1080, columns = 10, rows = 10;
constexpr float radius = 40.0f, thickness = 10.0f;
/** Measured pairs (--pairs=N to change). */
int pairs = 30;

/** The centre of circle (i, j) in pixels: the middle of its grid cell. */
glm::vec2 centreOf (int i, int j)
{
    return { ((float) i + 0.5f) * (float) width / (float) columns, ((float) j + 0.5f) * (float) height / (float) rows };
}

/** The composition's canvas, 1920 × 1080 pixels of a millimetre each, for everything under it. */
class ShapeBenchCanvas : public qel::Object, public vimor::CanvasProvider, public vimor::Canvas
{
    QEL_OBJECT (ShapeBenchCanvas, qel::Object)

public:
    vimor::Canvas* getCanvasOf (qel::Object*) override { return this; }
    vimor::Canvas* getCanvasOfDescendant (qel::Object*) override { return this; }
    glm::vec2 getSize() const override { return getResolution() * 0.001f; }
    glm::vec2 getResolution() const override { return { (float) width, (float) height }; }
};

class ShapeBenchLibrary : public qel::Library
{
public:
    ShapeBenchLibrary() { qel::declareClass<ShapeBenchCanvas> (*this, "ShapeBenchCanvas", "Object"); }
    juce::String getName() const override { return "ShapeBench"; }
};

/** Draws the layers it is given one by one, as a composition's renderer does. */
struct LayersPass : vimor::LayerInterpreter
{
    bool drawsSingleLayers() const override { return true; }
    bool isTarget (vimor::SceneTarget&) const override { return true; }
    bool renderLayer (vimor::GraphicsRenderer&, vimor::SingleLayerRenderer&, vimor::Texture*, double, vimor::DepthMap*) const override { return false; }
    qel::Object* getVideoRasterizer() const override { return nullptr; }
    bool drawsLayersIn3d() const override { return false; }
};

const char* const handVertexShader = R"(#version 330 core
in vec3 position;
uniform vec4 box; // x0, y0, x1, y1 in pixels
out vec2 pixel;
void main()
{
    pixel = mix (box.xy, box.zw, position.xy);
    gl_Position = vec4 (pixel / vec2 (1920.0, 1080.0) * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The circle's exact distance and the simple colorizer with its default colours and thickness.
const std::string handFragmentShader = R"(#version 330 core
uniform vec2 centre;
in vec2 pixel;
layout (location = 0) out vec4 color0;

const float radius = 40.0;
const vec4 fillColor = vec4 (0.5, 0.5, 0.5, 1.0);
const vec4 strokeColor = vec4 (1.0);
const float hi = 5.0, lo = -5.0;

vec4 normalBlend (vec4 source, vec4 dest)
{
    vec3 rgb = dest.rgb * dest.a + source.rgb * source.a * (1.0 - dest.a);
    float alpha = dest.a + source.a * (1.0 - dest.a);
    return alpha == 0.0 ? vec4 (0.0) : vec4 (rgb / alpha, alpha);
}

void main()
{
    float sd = length (gl_FragCoord.xy - centre) - radius;
    if (sd > hi + 1.0)
        discard;
    if (sd < lo - 1.0)
    {
        color0 = fillColor;
        return;
    }
    vec4 s = strokeColor;
    if (sd < lo + 1.0)
        s.a *= smoothstep (-1.0, 1.0, sd - lo);
    else if (sd > hi - 1.0)
        s.a *= 1.0 - smoothstep (-1.0, 1.0, sd - hi);
    else
    {
        color0 = strokeColor;
        return;
    }
    color0 = sd > 0.0 ? s : normalBlend (fillColor, s);
}
)";

struct Scene
{
    Scene()
    {
        headlessGLBench::load2dLayersClasses (new ShapeBenchLibrary());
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
        if (canvas != nullptr)
            canvas->releaseReference();
    }

    /** The layer of 100 circles with its default renderer, and an RGBA8 target of the composition's size at gamma 1. */
    bool makeEngineSide()
    {
        layer = dynamic_cast<vimor::ShapeLayer*> (qel::findClassByName ("ShapeLayer")->createObject (nullptr));
        if (layer == nullptr)
            return false;
        layer->addReference();
        canvas = qel::findClassByName ("ShapeBenchCanvas")->createObject (nullptr);
        canvas->addReference();
        layer->setParent (canvas);
        auto* group = dynamic_cast<vimor::GroupShapeGenerator*> (qel::findClassByName ("GroupShapeGenerator")->createObject (nullptr));
        group->placement.set (nullptr, true);
        group->rasterizeShapes.setValue (false);
        for (int j = 0; j < rows; ++j)
            for (int i = 0; i < columns; ++i)
            {
                auto* circle = dynamic_cast<vimor::CircleShapeGenerator*> (qel::findClassByName ("CircleShapeGenerator")->createObject (nullptr));
                circle->placement.set (nullptr, true);
                circle->rasterizeMergedShape.setValue (false);
                circle->merger.setValue (vimor::SdfMerger::passThrough);
                circle->position.center.setVector (centreOf (i, j) / glm::vec2 (width, height));
                circle->position.size.linked.setValue (false);
                circle->position.size.setSize (2.0f * radius, 2.0f * radius, true);
                group->shapes.append (circle, true);
                circle->activation.setValue (qel::ActivationState::active);
            }
        group->activation.setValue (qel::ActivationState::active);
        layer->generator.set (group, true);
        auto* renderer = dynamic_cast<vimor::SimpleShapeRenderer*> (layer->renderer.get());
        if (renderer == nullptr)
        {
            std::fprintf (stderr, "The shape layer's default renderer is not the simple one\n");
            return false;
        }
        renderer->placement.set (nullptr, true);
        renderer->activation.setValue (qel::ActivationState::active);
        target = std::make_unique<vimor::FrameBufferRenderer>();
        target->setResolution (width, height);
        target->getParameters().addColorRenderTarget (RenderTargetType::pixel2dBuffer, PixelComponents::colorWithAlpha, PixelType::clamped8Bits, false, true,
                                                      CubeFace::positiveX);
        target->initialize (gpu.context.get(), nullptr, "Shapes", false);
        target->setGamma (GammaValue (1.0));
        return true;
    }

    bool makeHandSide()
    {
        auto& gl = functions->gl;
        headlessGLBench::makeUnitQuadVertexArray (*functions, handVertexArray, handBuffer);
        const bool complete = headlessGLBench::makeColorTarget (*functions, width, height, handTexture, handFrameBuffer);

        handProgram = headlessGLBench::makeHandProgram (*functions, handVertexShader, handFragmentShader);
        boxLocation = gl.getUniformLocation (handProgram, "box");
        centreLocation = gl.getUniformLocation (handProgram, "centre");
        functions->invalidate();
        const bool usable = complete && handProgram != 0 && boxLocation >= 0 && centreLocation >= 0;
        if (! usable)
            std::fprintf (stderr, "The hand loop's frame buffer or program is not usable\n");
        return usable;
    }

    /** A frame of the layer, as a composition draws it. */
    void engineFrame()
    {
        if (! target->prepareFrameBuffer())
            return;
        target->beginRender ({ 0, 0, 0, 0 }, false);
        layer->render (*target->getRenderer(), LayersPass {});
        target->finishRender (-1);
        functions->gl.finish();
    }

    /** The same frame through the hand-written loop: one quad per circle. */
    void handFrame()
    {
        auto& gl = functions->gl;
        headlessGLBench::beginHandPass (*functions, handFrameBuffer, width, height);
        gl.enable (GL_BLEND); // the normal blending mode over straight colour
        gl.blendEquation (GL_FUNC_ADD);
        gl.blendFuncSeparate (GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        gl.useProgram (handProgram);
        gl.bindVertexArray (handVertexArray);
        const float margin = thickness / 2.0f + 1.0f;
        for (int j = 0; j < rows; ++j)
            for (int i = 0; i < columns; ++i)
            {
                const auto c = centreOf (i, j);
                const float reach = radius + margin;
                gl.uniform4f (boxLocation, c.x - reach, c.y - reach, c.x + reach, c.y + reach);
                gl.uniform2f (centreLocation, c.x, c.y);
                gl.drawArrays (GL_TRIANGLE_STRIP, 0, 4);
            }
        gl.finish();
        functions->invalidate(); // the raw calls went around the state cache
    }

    /** Both sides agree within 2/255, and the picture is not one grey. */
    bool compare()
    {
        engineFrame();
        const auto engine = headlessGLBench::readTargetPixels (*functions, *target, width, height, "The shape layer");
        if (engine.empty())
            return false;
        handFrame();
        const auto hand = headlessGLBench::readPixels (*functions, handFrameBuffer, width, height);
        return headlessGLBench::picturesAgree ("100 circles", engine, hand, width, height);
    }

    headlessGLBench::HeadlessContext gpu;
    GLFunctions* functions = nullptr;
    qel::Object* canvas = nullptr;
    vimor::ShapeLayer* layer = nullptr;
    std::unique_ptr<vimor::FrameBufferRenderer> target;
    GLuint handProgram = 0, handVertexArray = 0, handBuffer = 0, handFrameBuffer = 0, handTexture = 0;
    GLint boxLocation = -1, centreLocation = -1;
    bool ready = false;
};

std::unique_ptr<Scene> sceneInstance;

Scene& scene()
{
    return pairedRatio::sceneOf (sceneInstance);
}

/** The shape layer's frame against the hand-written loop's, interleaved. */
void BM_ShapeLayerAgainstHandWritten (benchmark::State& state)
{
    pairedRatio::measureScene (state, scene(), pairs, "Shape layer of 100 circles / hand-written loop at 1920x1080");
}

BENCHMARK (BM_ShapeLayerAgainstHandWritten)->Iterations (1)->Unit (benchmark::kMillisecond);

} // namespace shapeLayerBench

int main (int argc, char** argv)
{
    pairedRatio::takePairsArgument (argc, argv, shapeLayerBench::pairs);
    return pairedRatio::runMain (argc, argv, shapeLayerBench::sceneInstance);
}
