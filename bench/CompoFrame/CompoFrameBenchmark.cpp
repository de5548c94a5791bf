// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// One frame of the engine on screen against a hand-written GL loop, under X (DISPLAY) with vertical
// synchronisation and swap pacing off.
//
// The engine: one rendering-service step draws its 256×144 window, whose standard video output shows
// a composition of 100 (or 1000) layers. Each layer is a uniform-colour quad of 32×18 pixels (the area
// of 24×24; neighbours overlap) at its own place, normal mode, every colour changing every frame.
// The hand loop: the program the composition's renderer linked, with the window matrices it set, the
// colour uniform and the blend function its layers drew with, draws the same quads into a frame
// buffer of its own (checked pixel for pixel against the composition's at set-up), draws that into
// the window through the program and uniforms the engine's video output drew with, and swaps. So
// both loops run the same GLSL programs and blending on the same pixels, and the ratio is the
// engine's own cost. A second hand loop draws into the window with a plain copy shader instead, for
// the cost of the output's program.
// The composition renders at the output's quality (8 bits, gamma 2.2), so that both loops do the same
// GPU work; with --linear it keeps its own (16-bit floating point, gamma 1.0): the hand loop's frame
// buffer then has the same pixels and its copy the same gamma conversion, while the output converts
// through a pass of its own.
// Engine and hand frames run interleaved after a common warm-up (PairedRatio.h): each benchmark prints
// the median of the per-pair ratios of process CPU time (all threads, llvmpipe's too) with its
// quartiles and the load average. Measured: 100 and 1000 layers with every colour changing, and an
// engine frame in which nothing changed against the hand frame. The set-up fails the program (exit 1,
// the reason printed) on a GL error or when the loops' pixels differ or show nothing.
#include "Libraries/Framework/Library/QelLibrary.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Graphics/Buffer/FrameBuffer.h"
#include "Libraries/Graphics/GL/GLFunctions.h"
#include "Libraries/Graphics/Native/NativeGraphicsContext.h"
#include "Libraries/Graphics/OpenGL/GLGraphicsContext.h"
#include "Libraries/Graphics/Output/GraphicsWindow.h"
#include "Libraries/Graphics/Type/GraphicsWindowConfiguration.h"
#include "Libraries/VimorSDK/Engine/Device/DeviceConfiguration.h"
#include "Libraries/VimorSDK/Engine/EngineConfiguration.h"
#include "Libraries/VimorSDK/Engine/RenderingEngine/RenderingEngine.h"
#include "Libraries/VimorSDK/Engine/RenderingService.h"
#include "Libraries/VimorSDK/Engine/VimorProgram.h"
#include "Libraries/VimorSDK/Graphics/Texture/UniformTexture.h"
#include "Libraries/VimorSDK/Graphics/Transform2d.h"
#include "Libraries/VimorSDK/Layer/2d/Compo.h"
#include "Libraries/VimorSDK/Layer/2d/Layer.h"
#include "Libraries/VimorSDK/Layer/2d/Placement2d.h"
#include "Libraries/VimorSDK/Layer/2d/SingleLayerRenderer.h"
#include "Plugins/Control/Library/ControlLibrary.h"
#include "Plugins/Control/VideoOutput/StandardVideoOutputDevice.h"
#include "../Support/HeadlessGLBenchSupport.h"
#include "../Support/PairedRatio.h"
#include "../Support/VideoOutputBenchSupport.h"

#include <benchmark/benchmark.h>
#include <glm/glm.hpp>
#include <malloc.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <string>
#include <vector>

namespace compoFrameBench
{
using namespace graphics;

constexpr int width = 256, height = 144, maxLayers = 1000;
/** The compositions' layer counts. */
constexpr std::array<int, 2> layerCounts { 100, 1000 };
/** Measured pairs instead of each benchmark's own count when above 0 (--pairs=N). */
int pairsAsked = 0;
constexpr float layerScale = 0.125f, spacing = 0.0875f;

/** A generator of one colour at its inherited resolution. */
class UniformColorBenchGenerator : public vimor::ConfigurableResolutionLayerGenerator
{
    QEL_OBJECT (UniformColorBenchGenerator, vimor::ConfigurableResolutionLayerGenerator)

public:
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&UniformColorBenchGenerator::color, "ColorWithAlpha", "color", { { "default", "{red = 0.0, green = 0.0, blue = 0.0, alpha = 1.0}" } });
    }
    UniformColorBenchGenerator() { color.setParent (this); }
    vimor::Texture* getRawTexture() override
    {
        const auto rgba = color.getRgba();
        texture.color.setRGBA (rgba[0], rgba[1], rgba[2], rgba[3]);
        return &texture;
    }
    qel::ColorWithAlpha color { 0.0, 0.0, 0.0, 1.0 };
    vimor::UniformTexture texture;
};

/** Scales by scale about the top-left corner, then moves by (offsetX, offsetY), in the unit square. */
class ScaleOffsetBenchPlacement : public vimor::Placement2d
{
    QEL_OBJECT (ScaleOffsetBenchPlacement, vimor::Placement2d)

public:
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&ScaleOffsetBenchPlacement::offsetX, "Real", "offsetX");
        c.variable (&ScaleOffsetBenchPlacement::offsetY, "Real", "offsetY");
        c.variable (&ScaleOffsetBenchPlacement::scale, "Real", "scale", { { "default", "1.0" } });
    }
    ScaleOffsetBenchPlacement()
    {
        offsetX.setParent (this);
        offsetY.setParent (this);
        scale.setParent (this);
    }
    void setFromMatrix (const glm::mat4& m) override
    {
        scale.setValue (m[0][0]);
        offsetX.setValue (m[3][0]);
        offsetY.setValue (m[3][1]);
    }
    void updateTransform (vimor::Transform2d& transform) override
    {
        const auto s = (float) scale.getValue();
        glm::mat3 m (s, 0.0f, 0.0f, 0.0f, s, 0.0f, (float) offsetX.getValue(), (float) offsetY.getValue(), 1.0f);
        static_cast<vimor::Homogeneous2dTransform&> (transform).matrix.setMatrix (m);
    }
    qel::Class* getTransformClass() const override { return qel::classOf<vimor::Homogeneous2dTransform>(); }

    qel::Real offsetX { 0.0 }, offsetY { 0.0 }, scale { 1.0 };
};

class CompoBenchLibrary : public qel::Library
{
public:
    CompoBenchLibrary()
    {
        qel::declareClass<UniformColorBenchGenerator> (*this, "UniformColorBenchGenerator", "ConfigurableResolutionLayerGenerator");
        qel::declareClass<ScaleOffsetBenchPlacement> (*this, "ScaleOffsetBenchPlacement", "Placement2d");
    }
    juce::String getName() const override { return "CompoBench"; }
};

/** The engine's program with one window of the bench's size, unpaced; its configurations and data
    go to folders deleted at the end. */
class CompoBenchProgram : public vimor::VimorProgram
{
public:
    CompoBenchProgram() : vimor::VimorProgram ("Vimor Compo Frame Benchmark", "master")
    {
        const auto unique = juce::String::toHexString (juce::Random::getSystemRandom().nextInt64());
        getSoftwareVersion().set ("Vimor Compo Frame Benchmark " + unique, "master", 0, 0, 0, {});
        dataFolder = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("vimor-compo-bench-" + unique);
        dataFolder.createDirectory();
    }
    ~CompoBenchProgram() override
    {
        dataService.set (nullptr, false);
        renderingService.set (nullptr, false);
        getUserDataDirectory().deleteRecursively();
        dataFolder.deleteRecursively();
    }
    juce::File getDataRootDirectory() override { return dataFolder; }
    bool configureData (vimor::DataService&, vimor::DataRootDirectory&) override { return true; }
    bool configureEngine (vimor::RenderingService&, vimor::Engine& engine) override
    {
        auto& general = engine.configuration.general;
        general.onAir.setValue (true, false);
        general.profile.setValue (false, false);
        general.enableAutomaticPreviews.setValue (false, false);
        benchSupport::configureOneUnpacedWindow (engine, width, height);
        return true;
    }

    juce::File dataFolder;
};

/** Layer i's colour in frame f. */
std::array<float, 4> colourOf (int i, std::int64_t f)
{
    const auto channel = [] (std::int64_t v) { return (float) (v % 256) / 255.0f; };
    return { channel (i * 7 + f), channel (i * 13 + 2 * f), channel (i * 29 + 3 * f), 1.0f };
}

/** The sampling state the hand loop's texture copies from the composition's. */
constexpr std::array<GLenum, 4> samplingParameters { GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER, GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T };

/** A grid of 10 × 10 places, each further hundred of layers shifted down and right. */
glm::vec2 placeOf (int i)
{
    const auto shift = (float) (i / 100);
    return { (float) (i % 10) * spacing + shift * 0.008f, (float) ((i / 10) % 10) * spacing + shift * 0.004f };
}

const char* const copyVertexShader = R"(#version 330 core
layout (location = 0) in vec3 position;
out vec2 uv;
void main() { uv = position.xy; gl_Position = vec4 (position.xy * 2.0 - 1.0, 0.0, 1.0); }
)";

const char* const copyFragmentShader = R"(#version 330 core
uniform sampler2D picture;
uniform float exponent; // from the composition's gamma to the window's
in vec2 uv;
layout (location = 0) out vec4 color0;
void main()
{
    vec4 c = texture (picture, uv);
    color0 = vec4 (pow (c.rgb, vec3 (exponent)), c.a);
}
)";

/** The engine program running its rendering service on this thread, the composition it diffuses,
    and the hand loop's program, frame buffer and copy program. */
struct Scene
{
    /** linear: the composition keeps its own quality (16-bit floating-point pixels, gamma 1.0),
        which the output brings into its gamma through a pass of its own. */
    explicit Scene (bool linear) : linearQuality (linear)
    {
        if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        {
            std::fprintf (stderr, "No DISPLAY: the bench draws into a window (Xvfb :99 will do)\n");
            return;
        }
        auto& top = qel::initializeClassSystem();
        program = std::make_unique<CompoBenchProgram>();
        program->loadLibraries (top);
        top.addChildLibrary (new vimor::ControlLibrary());
        top.addChildLibrary (new CompoBenchLibrary());
        program->createServices (false, false);
        if (! program->startServices (false))
        {
            std::fprintf (stderr, "The services did not start: %s\n", program->getRenderingService()->getStatus().getMessage().toRawUTF8());
            return;
        }
        rendering = program->getRenderingService();
        engine = dynamic_cast<vimor::RenderingEngine*> (rendering->getEngine());
        context = dynamic_cast<GLGraphicsContext*> (rendering->graphicsContext.get());
        if (engine == nullptr || context == nullptr || engine->graphicsWindows.size() != 1 || ! benchSupport::showThroughStandardOutput (*engine, width, height))
        {
            std::fprintf (stderr, "No engine, context, window or standard video output\n");
            return;
        }
        rendering->step(); // leaves the window's context current
        functions = &context->getFunctions();
        window = engine->graphicsWindows.get (0)->getNativeContext();

        headlessGLBench::GLErrorWatch errors (*functions);
        single = makeCompo();
        single->renderables.append (makeLayer (0, singleGenerator), true);
        for (size_t k = 0; k < layerCounts.size(); ++k)
        {
            compos[k] = makeCompo();
            for (int i = 0; i < layerCounts[k]; ++i)
                compos[k]->renderables.append (makeLayer (i, generators[k].emplace_back()), true);
        }
        show (layerCounts[0]);

        ready = captureHandLoop() && captureOutputProgram() && prepareHandLoop();
        for (auto count : layerCounts)
        {
            show (count);
            ready = ready && compareLoops (false) && compareLoops (true);
        }
        show (layerCounts[0]);
        ready = errors.check ("Set-up") && ready;
        if (! ready)
            std::fprintf (stderr, "Set-up failed\n");
    }

    /** The composition of count layers becomes the one diffused and drawn by the hand loop. */
    void show (int count)
    {
        const auto k = (size_t) std::distance (layerCounts.begin(), std::find (layerCounts.begin(), layerCounts.end(), count));
        compo = compos[k];
        layerGenerators = &generators[k];
        layers = count;
        engine->currentlyDiffusedLayerGenerator.set (compo, false);
    }

    ~Scene()
    {
        if (context != nullptr && functions != nullptr)
        {
            auto& gl = functions->gl;
            gl.deleteVertexArrays (1, &handVertexArray);
            gl.deleteBuffers (1, &handBuffer);
            gl.deleteFramebuffers (1, &handFrameBuffer);
            gl.deleteTextures (1, &handTexture);
            gl.deleteProgram (copyProgram);
            functions->invalidate();
            engine->currentlyDiffusedLayerGenerator.set (nullptr, false);
            for (auto* c : { compos[0], compos[1], single })
                if (c != nullptr)
                {
                    c->unload();
                    c->releaseReference();
                }
        }
        if (program != nullptr)
            program->stopServices();
    }

    vimor::Compo* makeCompo()
    {
        auto* c = static_cast<vimor::Compo*> (qel::findClassByName ("Compo")->createObject (nullptr));
        c->addReference();
        c->rasterizer.resolution.setSize (width, height, true);
        if (! linearQuality)
        {
            // The output's gamma and 8-bit pixels: the output shows the frame buffer as it is.
            c->rasterizer.quality.pixelType.setValue (PixelType::clamped8Bits);
            c->rasterizer.quality.gammaValue.setValue (2.2);
        }
        c->bindToEngine (engine);
        c->frameBufferRenderer.initialize (context, c, {}, false);
        return c;
    }

    /** Layer i, its generator kept in generator. */
    vimor::Layer* makeLayer (int i, UniformColorBenchGenerator*& generator)
    {
        generator = static_cast<UniformColorBenchGenerator*> (qel::findClassByName ("UniformColorBenchGenerator")->createObject (nullptr));
        const auto c = colourOf (i, 0);
        generator->color.setRGBA (c[0], c[1], c[2], c[3]);
        auto* layer = vimor::Layer::createLayer (generator, qel::classOf<ScaleOffsetBenchPlacement>());
        auto* placement = placementOf (*layer);
        placement->scale.setValue (layerScale);
        placement->offsetX.setValue (placeOf (i).x);
        placement->offsetY.setValue (placeOf (i).y);
        return layer;
    }

    static ScaleOffsetBenchPlacement* placementOf (vimor::Layer& layer)
    {
        return static_cast<ScaleOffsetBenchPlacement*> (static_cast<vimor::SingleLayerRenderer*> (layer.getRenderer())->placement.get());
    }

    /** An engine frame with every colour changed. */
    void compoFrame()
    {
        ++colourFrame;
        for (int i = 0; i < layers; ++i)
        {
            const auto c = colourOf (i, colourFrame);
            (*layerGenerators)[(size_t) i]->color.setRGBA (c[0], c[1], c[2], c[3]);
        }
        rendering->step();
    }

    /** An engine frame in which nothing changed. */
    void unchangedFrame() { rendering->step(); }

    /** The same quads through plain GL calls into the hand loop's frame buffer, that frame buffer
        drawn into the window, and the swap. */
    void handFrame()
    {
        auto& gl = functions->gl;
        ++colourFrame;
        gl.bindFramebuffer (GL_FRAMEBUFFER, handFrameBuffer);
        gl.viewport (0, 0, width, height);
        gl.disable (GL_DEPTH_TEST);
        gl.disable (GL_SCISSOR_TEST);
        gl.disable (GL_CULL_FACE);
        gl.clearColor (0, 0, 0, 0);
        gl.clear (GL_COLOR_BUFFER_BIT);
        gl.enable (GL_BLEND);
        // The layers' own blend function: with opaque colours another one gives the same pixels
        // for less work per pixel.
        gl.blendEquationSeparate ((GLenum) layerBlend[4], (GLenum) layerBlend[5]);
        gl.blendFuncSeparate ((GLenum) layerBlend[0], (GLenum) layerBlend[1], (GLenum) layerBlend[2], (GLenum) layerBlend[3]);
        gl.useProgram (layerProgram);
        gl.bindVertexArray (handVertexArray);
        for (int i = 0; i < layers; ++i)
        {
            const auto c = colourOf (i, colourFrame);
            gl.uniformMatrix4fv (windowLocation, 1, GL_FALSE, windows[(size_t) i].data());
            gl.uniform4f (colourLocation, c[0], c[1], c[2], c[3]);
            gl.drawArrays (GL_TRIANGLE_STRIP, 0, 4);
        }
        if (plainCopy)
            presentPlainCopy();
        else
            present();
    }

    /** The hand frame, drawn into the window with the plain copy shader. */
    void handFramePlainCopy()
    {
        plainCopy = true;
        handFrame();
        plainCopy = false;
    }

    /** The hand loop's frame buffer drawn into the window through the output's program, and the swap. */
    void present() { presentThrough (outputProgram, outputUnit); }

    void presentPlainCopy() { presentThrough (copyProgram, 0); }

    /** The hand loop's frame buffer drawn into the window by program, its picture at texture unit
        unit, and the swap. */
    void presentThrough (GLuint shownBy, GLint unit)
    {
        auto& gl = functions->gl;
        gl.bindFramebuffer (GL_FRAMEBUFFER, 0);
        gl.viewport (0, 0, width, height);
        gl.disable (GL_BLEND);
        // As the output draws: after an engine frame the depth test is on, and a picture drawn
        // again over its own depth would be rejected before shading.
        gl.disable (GL_DEPTH_TEST);
        gl.useProgram (shownBy);
        gl.activeTexture ((GLenum) (GL_TEXTURE0 + unit));
        gl.bindTexture (GL_TEXTURE_2D, handTexture);
        gl.bindVertexArray (handVertexArray);
        gl.drawArrays (GL_TRIANGLE_STRIP, 0, 4);
        window->swapBuffers();
        functions->invalidate(); // the raw calls went around the state cache
    }

    /** The program, its window and colour uniforms, the blend function, and the window matrix of
        every layer, read back after the one-layer composition drew the layer at each place. */
    bool captureHandLoop()
    {
        auto& gl = functions->gl;
        auto* placement = placementOf (*static_cast<vimor::Layer*> (single->renderables.get (0)));
        auto& frame = engine->renderingContext.frameInformation;
        for (int i = 0; i < maxLayers; ++i)
        {
            placement->offsetX.setValue (placeOf (i).x);
            placement->offsetY.setValue (placeOf (i).y);
            frame.setFrame (frame.getNumber() + 1, 60.0);
            if (single->getTexture() == nullptr)
                return false;
            GLint current = 0;
            gl.getIntegerv (GL_CURRENT_PROGRAM, &current);
            if (i == 0)
            {
                layerProgram = (GLuint) current;
                const auto uniforms = headlessGLBench::findRawUniforms (*functions, layerProgram);
                windowLocation = uniforms.window;
                colourLocation = uniforms.colour;
                if (layerProgram == 0 || windowLocation < 0 || colourLocation < 0)
                {
                    std::fprintf (stderr, "No program, window or colour uniform found (program %u)\n", layerProgram);
                    return false;
                }
                const GLenum blendQueries[] = { GL_BLEND_SRC_RGB, GL_BLEND_DST_RGB, GL_BLEND_SRC_ALPHA, GL_BLEND_DST_ALPHA, GL_BLEND_EQUATION_RGB, GL_BLEND_EQUATION_ALPHA };
                for (size_t k = 0; k < layerBlend.size(); ++k)
                    gl.getIntegerv (blendQueries[k], &layerBlend[k]);
                GLboolean blending = GL_FALSE;
                gl.getBooleanv (GL_BLEND, &blending);
                if (blending == GL_FALSE)
                {
                    std::fprintf (stderr, "The layers drew without blending\n");
                    return false;
                }
            }
            else if ((GLuint) current != layerProgram)
            {
                std::fprintf (stderr, "The layers use more than one program\n");
                return false;
            }
            gl.getUniformfv (layerProgram, windowLocation, windows[(size_t) i].data());
        }
        functions->invalidate();
        return true;
    }

    /** The program the video output drew the composition into the window with (the last one of an
        engine frame; its uniforms stay as the output set them), the texture unit of its picture and
        the sampling parameters of the composition's texture. */
    bool captureOutputProgram()
    {
        auto& gl = functions->gl;
        compoFrame();
        GLint current = 0;
        gl.getIntegerv (GL_CURRENT_PROGRAM, &current);
        outputProgram = (GLuint) current;
        if (outputProgram == 0 || outputProgram == layerProgram)
        {
            std::fprintf (stderr, "No program of the video output found (program %u)\n", outputProgram);
            return false;
        }
        GLint count = 0, samplers = 0;
        gl.getProgramiv (outputProgram, GL_ACTIVE_UNIFORMS, &count);
        for (GLint i = 0; i < count; ++i)
        {
            char name[256] = {};
            GLint size = 0;
            GLenum type = 0;
            gl.getActiveUniform (outputProgram, (GLuint) i, sizeof (name), nullptr, &size, &type, name);
            if (type == GL_SAMPLER_2D)
            {
                glGetUniformiv (outputProgram, gl.getUniformLocation (outputProgram, name), &outputUnit); // GLEW's: not in the backend's table
                ++samplers;
            }
        }
        GLint texture = 0;
        gl.activeTexture ((GLenum) (GL_TEXTURE0 + outputUnit));
        gl.getIntegerv (GL_TEXTURE_BINDING_2D, &texture);
        if (samplers != 1 || texture == 0)
        {
            std::fprintf (stderr, "The video output's program has %d 2D samplers (one expected)\n", (int) samplers);
            return false;
        }
        gl.bindTexture (GL_TEXTURE_2D, (GLuint) texture);
        for (size_t k = 0; k < samplingParameters.size(); ++k)
            glGetTexParameteriv (GL_TEXTURE_2D, samplingParameters[k], &outputSampling[k]);
        gl.activeTexture (GL_TEXTURE0);
        functions->invalidate();
        return true;
    }

    /** The unit quad at the interface's attribute locations, the frame buffer (checked by the comparison
        of the loops) and the copy program. */
    bool prepareHandLoop()
    {
        auto& gl = functions->gl;
        headlessGLBench::makeUnitQuadVertexArray (*functions, handVertexArray, handBuffer);

        gl.genTextures (1, &handTexture);
        gl.bindTexture (GL_TEXTURE_2D, handTexture);
        // The composition's pixels.
        if (linearQuality)
            gl.texImage2D (GL_TEXTURE_2D, 0, GL_RGBA16F, width, height, 0, GL_RGBA, GL_HALF_FLOAT, nullptr);
        else
            gl.texImage2D (GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // Sampled as the composition's texture is.
        for (size_t k = 0; k < samplingParameters.size(); ++k)
            gl.texParameteri (GL_TEXTURE_2D, samplingParameters[k], outputSampling[k]);
        gl.genFramebuffers (1, &handFrameBuffer);
        gl.bindFramebuffer (GL_FRAMEBUFFER, handFrameBuffer);
        gl.framebufferTexture2D (GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, handTexture, 0);
        gl.bindFramebuffer (GL_FRAMEBUFFER, 0);

        copyProgram = gl.createProgram();
        for (const auto& [type, source] : { std::pair { GL_VERTEX_SHADER, copyVertexShader }, std::pair { GL_FRAGMENT_SHADER, copyFragmentShader } })
        {
            const auto shader = gl.createShader ((GLenum) type);
            gl.shaderSource (shader, 1, &source, nullptr);
            gl.compileShader (shader);
            gl.attachShader (copyProgram, shader);
            gl.deleteShader (shader);
        }
        gl.linkProgram (copyProgram);
        GLint linked = 0;
        gl.getProgramiv (copyProgram, GL_LINK_STATUS, &linked);
        gl.useProgram (copyProgram);
        gl.uniform1i (gl.getUniformLocation (copyProgram, "picture"), 0);
        gl.uniform1f (gl.getUniformLocation (copyProgram, "exponent"), (float) (compo->rasterizer.quality.gammaValue.getValue() / 2.2));
        functions->invalidate();
        if (linked == 0)
            std::fprintf (stderr, "The hand loop's copy program does not link\n");
        return linked != 0;
    }

    /** Both loops at the same colours: the composition's frame buffer against the hand loop's, and
        what each showed in the window (the hand loop's window through the plain copy when asked). */
    bool compareLoops (bool throughPlainCopy)
    {
        auto* frameBuffer = compo->frameBufferRenderer.getFrameBuffer();
        compoFrame();
        if (frameBuffer == nullptr)
            frameBuffer = compo->frameBufferRenderer.getFrameBuffer();
        if (frameBuffer == nullptr || ! frameBuffer->bind())
            return false;
        GLint bound = 0;
        functions->gl.getIntegerv (GL_DRAW_FRAMEBUFFER_BINDING, &bound);
        frameBuffer->unbind();
        const auto compoPixels = readFrame ((GLuint) bound), compoWindow = readWindow();
        --colourFrame;
        plainCopy = throughPlainCopy;
        handFrame();
        plainCopy = false;
        const auto handPixels = readFrame (handFrameBuffer), handWindow = readWindow();

        const auto differing = [] (const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
            int count = 0;
            for (size_t i = 0; i < a.size(); i += 4)
                for (size_t k = 0; k < 4; ++k)
                    if (std::abs ((int) a[i + k] - (int) b[i + k]) > 1)
                    {
                        ++count;
                        break;
                    }
            return count;
        };
        int covered = 0;
        for (size_t i = 3; i < compoPixels.size(); i += 4)
            covered += compoPixels[i] != 0 ? 1 : 0;
        const int inFrame = differing (compoPixels, handPixels), inWindow = differing (compoWindow, handWindow);
        std::fprintf (stderr, "%d layers: pixels covered %d of %d; differing between the two loops%s: %d in the frame buffers, %d in the window\n",
                      layers, covered, width * height, throughPlainCopy ? " (hand loop through the plain copy)" : "", inFrame, inWindow);
        return inFrame == 0 && inWindow == 0 && covered > 0;
    }

    std::vector<std::uint8_t> readFrame (GLuint frameBuffer)
    {
        auto& gl = functions->gl;
        std::vector<std::uint8_t> pixels ((size_t) (width * height * 4));
        gl.bindFramebuffer (GL_READ_FRAMEBUFFER, frameBuffer);
        gl.readPixels (0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        gl.bindFramebuffer (GL_READ_FRAMEBUFFER, 0);
        functions->invalidate();
        return pixels;
    }

    /** What the last swap showed. */
    std::vector<std::uint8_t> readWindow()
    {
        auto& gl = functions->gl;
        gl.bindFramebuffer (GL_READ_FRAMEBUFFER, 0);
        gl.readBuffer (GL_FRONT);
        auto pixels = readFrame (0);
        gl.readBuffer (GL_BACK);
        functions->invalidate();
        return pixels;
    }

    std::unique_ptr<CompoBenchProgram> program;
    vimor::RenderingService* rendering = nullptr;
    vimor::RenderingEngine* engine = nullptr;
    GLGraphicsContext* context = nullptr;
    GLFunctions* functions = nullptr;
    NativeGraphicsContext* window = nullptr;
    vimor::Compo* single = nullptr;
    UniformColorBenchGenerator* singleGenerator = nullptr;
    /** The compositions of layerCounts and their layers' generators. */
    std::array<vimor::Compo*, layerCounts.size()> compos {};
    std::array<std::vector<UniformColorBenchGenerator*>, layerCounts.size()> generators;
    /** The one shown, its generators and its layer count. */
    vimor::Compo* compo = nullptr;
    std::vector<UniformColorBenchGenerator*>* layerGenerators = nullptr;
    int layers = 0;
    std::vector<std::array<float, 16>> windows = std::vector<std::array<float, 16>> ((size_t) maxLayers);
    GLuint layerProgram = 0, handVertexArray = 0, handBuffer = 0, handFrameBuffer = 0, handTexture = 0, copyProgram = 0, outputProgram = 0;
    GLint windowLocation = -1, colourLocation = -1, outputUnit = 0;
    /** The layers' blend factors (source and destination colour, source and destination alpha) and
        equations (colour, alpha). */
    std::array<GLint, 6> layerBlend { GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_FUNC_ADD, GL_FUNC_ADD };
    std::array<GLint, samplingParameters.size()> outputSampling { GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE };
    bool plainCopy = false;
    std::int64_t colourFrame = 0;
    const bool linearQuality;
    bool ready = false;
};

bool linearQualityAsked = false;

std::unique_ptr<Scene> sceneInstance;

Scene& scene()
{
    if (sceneInstance == nullptr)
        sceneInstance = std::make_unique<Scene> (linearQualityAsked);
    return *sceneInstance;
}

/** Engine frames of a composition of range (0) layers, colours changing, against hand frames. */
void BM_CompoFrame (benchmark::State& state)
{
    auto& s = scene();
    const auto count = (int) state.range (0);
    s.show (count);
    pairedRatio::Result result;
    for (auto _ : state)
        result = pairedRatio::measure ([&] { s.compoFrame(); }, [&] { s.handFrame(); }, pairsAsked > 0 ? pairsAsked : (count >= 1000 ? 150 : 600), 20);
    pairedRatio::setCounters (state, result);
    pairedRatio::print (("Engine / hand frame, " + std::to_string (count) + " layers, colours changing").c_str(), result);
}

/** Engine frames in which nothing changed against hand frames (colours changing), 100 layers. */
void BM_CompoUnchangedFrame (benchmark::State& state)
{
    auto& s = scene();
    s.show (layerCounts[0]);
    pairedRatio::Result result;
    for (auto _ : state)
        result = pairedRatio::measure ([&] { s.unchangedFrame(); }, [&] { s.handFrame(); }, pairsAsked > 0 ? pairsAsked : 600, 20);
    pairedRatio::setCounters (state, result);
    pairedRatio::print ("Unchanged engine frame / hand frame, 100 layers", result);
    // What the unchanged frame still has to do: show the kept picture and swap.
    const auto againstPresent = pairedRatio::measure ([&] { s.unchangedFrame(); }, [&] { s.present(); }, pairsAsked > 0 ? pairsAsked : 600, 20);
    pairedRatio::print ("Unchanged engine frame / hand present only (the frame buffer drawn into the window, and the swap)", againstPresent);
}

/** The engine frame against the hand loop drawing into the window with a plain copy instead of
    the output's program: what that program costs (for reference). */
void BM_CompoFrameAgainstPlainCopy (benchmark::State& state)
{
    auto& s = scene();
    s.show (layerCounts[0]);
    pairedRatio::Result result;
    for (auto _ : state)
        result = pairedRatio::measure ([&] { s.compoFrame(); }, [&] { s.handFramePlainCopy(); }, pairsAsked > 0 ? pairsAsked : 300, 20);
    pairedRatio::setCounters (state, result);
    pairedRatio::print ("Engine frame / hand frame with a plain copy, 100 layers", result);
}

BENCHMARK (BM_CompoFrame)->Arg (100)->Arg (1000)->Iterations (1)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_CompoUnchangedFrame)->Iterations (1)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_CompoFrameAgainstPlainCopy)->Iterations (1)->Unit (benchmark::kMillisecond);

/** For a profiler (--profile-frames=N): N engine frames, then N hand frames, each in a function of
    its own. */
__attribute__ ((noinline)) void profiledEngineFrames (Scene& s, int n)
{
    for (int i = 0; i < n; ++i)
        s.compoFrame();
}

__attribute__ ((noinline)) void profiledHandFrames (Scene& s, int n)
{
    for (int i = 0; i < n; ++i)
        s.handFrame();
}

/** N engine frames in which nothing changed (--profile-unchanged), after the changing ones. */
__attribute__ ((noinline)) void profiledUnchangedFrames (Scene& s, int n)
{
    for (int i = 0; i < n; ++i)
        s.unchangedFrame();
}

} // namespace compoFrameBench

int main (int argc, char** argv)
{
    // The driver allocates and frees large blocks every frame. With glibc's moving mmap threshold
    // they were mapped afresh (and page-faulted in) each frame in some runs and not in others, so
    // the hand loop's cost varied eightfold between runs. Both loops get the heap's reuse.
    mallopt (M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt (M_TRIM_THRESHOLD, 512 * 1024 * 1024);
    // --linear: the composition at its own default quality instead of the output's; --pairs=N: N
    // measured pairs per benchmark; --profile-frames=N: no benchmark, N frames of each loop
    // (--profile-layers=1000: of the 1000-layer composition; --profile-unchanged: then N engine frames
    // in which nothing changed).
    int profileFrames = 0, profileLayers = compoFrameBench::layerCounts[0];
    bool profileUnchanged = false;
    for (int i = 1; i < argc;)
    {
        const std::string argument (argv[i]);
        if (argument == "--linear")
            compoFrameBench::linearQualityAsked = true;
        else if (argument.rfind ("--pairs=", 0) == 0)
            compoFrameBench::pairsAsked = std::max (1, std::atoi (argument.c_str() + 8));
        else if (argument.rfind ("--profile-frames=", 0) == 0)
            profileFrames = std::max (1, std::atoi (argument.c_str() + 17));
        else if (argument == "--profile-layers=1000")
            profileLayers = 1000;
        else if (argument == "--profile-unchanged")
            profileUnchanged = true;
        else
        {
            ++i;
            continue;
        }
        std::copy (argv + i + 1, argv + argc, argv + i);
        --argc;
    }
    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;
    if (! compoFrameBench::scene().ready) // set up outside every measure
    {
        compoFrameBench::sceneInstance.reset();
        return 1; // the reason is printed
    }
    if (profileFrames > 0)
    {
        compoFrameBench::scene().show (profileLayers);
        for (int i = 0; i < 60; ++i) // past the output's switch from the last composition shown
        {
            compoFrameBench::scene().compoFrame();
            compoFrameBench::scene().handFrame();
        }
        compoFrameBench::profiledEngineFrames (compoFrameBench::scene(), profileFrames);
        compoFrameBench::profiledHandFrames (compoFrameBench::scene(), profileFrames);
        if (profileUnchanged)
        {
            compoFrameBench::scene().unchangedFrame(); // the frame that takes in the last change
            compoFrameBench::profiledUnchangedFrames (compoFrameBench::scene(), profileFrames);
        }
    }
    else
        benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Before the class system goes away at exit.
    compoFrameBench::sceneInstance.reset();
    return 0;
}
