// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The blur modifier's default Gaussian (two directional passes) over a 1920×1080 RGBA8 layer,
// radius 10, 21 look-ups per pass, no down-sampling: through the engine (the modifier's frame,
// then its output drawn into the target) and through a hand-written pair of GL passes doing the
// same work: the layer copied into an RGBA8 frame buffer, 21 taps across it and 21 taps down, the
// weights computed in the shader from the same Gauss shape, then the same final draw. Both frames
// end in glFinish. The two loops run interleaved after a common warm-up; the figure is the median
// of the per-pair ratios of process CPU time, with its quartiles. A second figure times the engine
// with the layer down-sampled by 2 on both axes against the same reference. The set-up fails the
// program on a GL error, or when the two loops do not draw the same pixels.
#include "../Support/ElementBenchSupport.h"
#include "../Support/HeadlessGLBenchSupport.h"
#include "../Support/PairedRatio.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Graphics/Buffer/OwnedColor2dBuffer.h"
#include "Libraries/Graphics/GL/GLFunctions.h"
#include "Libraries/Graphics/OpenGL/GLFrameBuffer.h"
#include "Libraries/Graphics/OpenGL/GLGraphicsContext.h"
#include "Libraries/Graphics/OpenGL/GLResampledFrameBuffer.h"
#include "Libraries/Graphics/OpenGL/GraphicsLibrary.h"
#include "Libraries/Graphics/Type/PixelFormat.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/Renderer/FrameBufferRenderer.h"
#include "Libraries/VimorSDK/Graphics/Texture/Sampler2dTexture.h"
#include "Libraries/VimorSDK/Library/VimorSDKLibrary.h"
#include "Libraries/VimorSDK/Type/Canvas.h"
#include "Libraries/VimorSDK/Type/RenderingParameters.h"
#include "Plugins/Standard/2dLayers/Modifier/Blur/BlurV8LayerModifier.h"
#include "Plugins/Standard/2dLayers/Library/_2dLayersLibrary.h"
#include "Plugins/Standard/Tool/Library/ToolLibrary.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <random>
#include <string>

namespace
{
using namespace graphics;

// Sets up one off-screen GL scene in which the engine's blur modifier and a chain of plain GL
// passes draw the same noise image into the same frame buffer, then times one against the other.
// Scene's constructor builds the engine side first, because the raw side borrows the frame buffer
// that the first engine frame creates. It then compares pixels from both sides, and the result
// goes into ready, which measure checks before timing anything. The raw calls bypass the engine's
// GL state cache, so the cache is invalidated before the engine draws again. The two benchmarks
// differ just in the modifier's down-sampling setting.
constexpr int width = 1920, height = 1080;

/** The rendering service as elements find it: its name and its graphics context. */
class BlurBenchService : public qel::Service
{
    QEL_OBJECT (BlurBenchService, qel::Service)

public:
    // Publishes the field to the class system under the text name "graphicsContext", with its type
    // also given as text, so both strings have to follow any change to the field.
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&BlurBenchService::graphicsContext, "OwnedPointer(GraphicsContext)", "graphicsContext");
    }
    BlurBenchService() : qel::Service ("rendering")
    {
        setClass (staticMetaClass);
        graphicsContext.setParent (this);
    }
    ~BlurBenchService() override { graphicsContext.release(); }
    qel::ExecutionContext& getExecutionContext() override { return context; }
    // Borrowed from Scene, whose gpu member holds the context; Scene fills this in after
    // construction and releases it in its destructor, before gpu goes away.
    qel::OwnedPointer<GraphicsContext> graphicsContext { nullptr };
    qel::ExecutionContext context;
};

class BlurBenchClasses : public qel::Library
{
public:
    BlurBenchClasses() { qel::declareClass<BlurBenchService> (*this, "BlurBenchService", "Service"); }
    juce::String getName() const override { return "BlurBench"; }
};

/** The layer's canvas: full HD, rendered at gamma 1 in RGBA8. */
class BenchCanvas : public vimor::Canvas
{
public:
    BenchCanvas()
    {
        parameters.gammaValue.setValue (1.0);
        parameters.pixelType.setValue (PixelType::clamped8Bits);
    }
    // Size and resolution give the same numbers as the layer's pixel dimensions, which keeps the
    // blur comparable with raw passes that step in whole texels.
    glm::vec2 getSize() const override { return { (float) width, (float) height }; }
    glm::vec2 getResolution() const override { return { (float) width, (float) height }; }
    vimor::RenderingParameters* getRenderingParameters() const override { return &parameters; }
    // Mutable because the const getter above hands out a non-const pointer to it.
    mutable vimor::RenderingParameters parameters;
};

// Has neither a #version line nor input declarations: prepareRawPasses puts both in front, since
// the attribute locations are known only at run time. Positions run from 0 to 1 and are stretched
// to clip space, so 0 becomes -1, 0.5 becomes 0 and 1 becomes 1, and the quad fills the viewport.
const char* const vertexBody = "out vec2 uv;\nvoid main() { uv = texCoord; gl_Position = vec4 (position.xy * 2.0 - 1.0, 0.0, 1.0); }\n";

/** One line pass: 21 taps along step (one texel), weighted by the Gauss shape over the radius as
    the engine's line pass spaces and weighs them, averaged on premultiplied colours. */
const char* const lineFragment = "#version 330 core\n"
                                 "uniform sampler2D source;\n"
                                 "uniform vec2 step;\n"
                                 "in vec2 uv;\n"
                                 "out vec4 colour;\n"
                                 "float gauss (float x) { float n = 4.0 * (1.0 - x); return abs (n) > 4.0 ? 0.0 : exp (-0.5 * n * n); }\n"
                                 "void main()\n"
                                 "{\n"
                                 "    const float radius = 10.0;\n"
                                 "    const int taps = 21;\n"
                                 "    float iScale = 2.0 * radius / float (taps + 1);\n"
                                 "    vec4 sum = vec4 (0.0);\n"
                                 "    float weights = 0.0;\n"
                                 "    for (int i = 0; i < taps; ++i)\n"
                                 "    {\n"
                                 "        float offset = float (i) - 10.0;\n"
                                 "        float k = iScale * offset / (radius + 0.5);\n"
                                 "        float w = abs (k) >= 1.0 ? 0.0 : gauss (1.0 - abs (k));\n"
                                 "        vec4 c = texture (source, uv + offset * step);\n"
                                 "        sum += vec4 (c.rgb * c.a, c.a) * w;\n"
                                 "        weights += w;\n"
                                 "    }\n"
                                 "    vec4 r = sum / max (weights, 1e-30);\n"
                                 "    colour = r.a > 0.0 ? clamp (vec4 (r.rgb / r.a, r.a), 0.0, 1.0) : vec4 (0.0);\n"
                                 "}\n";

/** The copy of the layer, and the final draw: the blur laid over the layer in full. */
const char* const copyFragment = "#version 330 core\nuniform sampler2D source;\nuniform float flipY;\nin vec2 uv;\nout vec4 colour;\n"
                                 "void main() { colour = texture (source, vec2 (uv.x, mix (uv.y, 1.0 - uv.y, flipY))); }\n";
// A mix factor of 1.0 yields the blurred colour alone. The layer is still bound on unit 1 as the
// second input.
const char* const finalFragment = "#version 330 core\n"
                                  "uniform sampler2D source;\n"
                                  "uniform sampler2D layer;\n"
                                  "in vec2 uv;\n"
                                  "out vec4 colour;\n"
                                  "void main() { vec4 blurred = texture (source, uv); colour = mix (texture (layer, uv), blurred, 1.0); }\n";

// Owns what both loops need. If set-up stops early, ready stays false and the members not yet
// reached keep their null or zero defaults, which the destructor relies on.
struct Scene
{
    Scene()
    {
        auto& top = qel::initializeClassSystem();
        // The libraries have to be in the class system before the modifier is looked up by its
        // class name further down.
        top.addChildLibrary (new GraphicsLibrary());
        top.addChildLibrary (new vimor::VimorSDKLibrary());
        top.addChildLibrary (new elementBench::BenchLibrary());
        top.addChildLibrary (new BlurBenchClasses());
        for (auto* plugin : { vimor::createToolPluginLibrary(), vimor::create2dLayersPluginLibrary() })
        {
            plugin->initialize();
            top.addChildLibrary (plugin);
        }
        // Without a context nothing below can run. Returning here leaves context, service, engine
        // and blur null and ready false, so the destructor skips their clean-up and measure
        // reports the failure.
        if (! gpu.create (true))
            return;
        context = gpu.context.get();
        functions = gpu.functions;

        service = new BlurBenchService();
        program.service = service;
        // The service receives its context before the engine and the modifier are created, so
        // elements that look the service up find it complete.
        service->recordThreadId();
        service->graphicsContext.set (context, false);
        engine = elementBench::make<vimor::Engine>();
        engine->addReference();

        blur = dynamic_cast<vimor::BlurV8LayerModifier*> (qel::findClassByName ("BlurV8LayerModifier")->createObject (nullptr));
        // This reference, like the one taken on the engine, is given back in the destructor.
        blur->addReference();
        blur->bindToEngine (engine);
        // The radius and the look-ups per pass are repeated as constants in lineFragment (10.0 and
        // 21). Changing them here alone makes sameImage compare two different blurs.
        blur->radius.setValue (10.0);
        blur->quality.budget.lookups.setValue (42); // 21 per pass
        blur->quality.mipMapping.setValue (false);
        blur->quality.pixelType.enabled.setValue (true);
        // Eight-bit buffers between the passes match the GL_RGBA8 textures of the raw side, so
        // both lose the same precision from one pass to the next.
        blur->quality.pixelType->setValue (PixelType::clamped8Bits);
        setDownSampled (false);

        const PixelFormat rgba8 (PixelColorSpace::rgba, 0, PixelSubSampling::none, qel::BufferComponentType::uint8, PixelCompression::none);
        image = std::make_unique<OwnedColor2dBuffer> (rgba8, width, height);
        auto* bytes = static_cast<std::uint8_t*> (image->lockForWriting());
        // A fixed seed gives the same noise on each run, so figures from different runs are about
        // the same picture.
        std::mt19937 random (80);
        for (int i = 0; i < width * height * 4; i += 4)
        {
            // One 32-bit draw fills three channels from its low bytes: 0x12345678 gives red 0x78,
            // green 0x56 and blue 0x34, and the top byte is dropped. Alpha is 255, so
            // premultiplying leaves the colours as they are. The loop treats the rows as packed,
            // 1920 × 4 = 7680 bytes each.
            const auto v = random();
            bytes[i] = (std::uint8_t) v, bytes[i + 1] = (std::uint8_t) (v >> 8), bytes[i + 2] = (std::uint8_t) (v >> 16), bytes[i + 3] = 255;
        }
        image->unlockForWriting (bytes);
        pixels = context->createColorPixel2dBuffer ({ image.get() }, false);
        layer.setPixelBuffer (pixels.get());

        target = std::make_unique<vimor::FrameBufferRenderer>();
        target->setResolution (width, height);
        target->getParameters().addColorRenderTarget (RenderTargetType::pixel2dBuffer, PixelComponents::colorWithAlpha, PixelType::clamped8Bits, false, true, CubeFace::positiveX);
        target->initialize (context, nullptr, "Layer", false);
        target->setGamma (GammaValue (1.0));
        headlessGLBench::GLErrorWatch errors (*functions);
        // The order matters: prepareRawPasses makes the programs and finds the frame buffer name
        // that sameImage uses, and the error check comes last to cover the GL calls of both. A
        // failure in one skips the rest.
        ready = prepareRawPasses() && sameImage() && errors.check ("Set-up");
        if (! ready)
            std::fprintf (stderr, "Set-up failed\n");
    }

    // GL objects are deleted here, while the context still exists. Names that were never created
    // are still 0, which the GL delete calls ignore, so a set-up that stopped halfway needs no
    // special case.
    ~Scene()
    {
        if (context != nullptr)
        {
            auto& gl = functions->gl;
            for (auto p : { lineProgram, copyProgram, finalProgram })
                gl.deleteProgram (p);
            for (auto& pass : passes)
            {
                gl.deleteFramebuffers (1, &pass.frameBuffer);
                gl.deleteTextures (1, &pass.texture);
            }
            gl.deleteVertexArrays (1, &rawVertexArray);
            gl.deleteBuffers (1, &rawBuffer);
            gl.deleteTextures (1, &layerTexture);
            // The layer holds a plain pointer to the pixel buffer, so it is detached before pixels
            // drops its share.
            layer.setPixelBuffer (nullptr);
            target.reset();
            pixels.reset();
        }
        if (blur != nullptr)
        {
            blur->unload();
            blur->releaseReference();
        }
        if (engine != nullptr)
            engine->releaseReference();
        if (service != nullptr)
            service->graphicsContext.release();
    }

    // Down-sampling stays enabled in both cases and only the values change: 0 on both axes keeps
    // 1920×1080, 1 halves it to 960×540.
    void setDownSampled (bool halved)
    {
        blur->quality.downSampling.enabled.setValue (true);
        blur->quality.downSampling->width.setValue (halved ? 1 : 0);
        blur->quality.downSampling->height.setValue (halved ? 1 : 0);
    }

    // Runs the modifier on the layer and draws its output into the target at full opacity. A
    // failure is counted, not reported, because this runs inside the timed loop; sameImage and
    // measure look at the count afterwards. The count is never reset, so one failed frame also
    // rejects later measurements on this scene.
    void engineFrame()
    {
        auto* output = blur->modify ({ &layer, nullptr, &canvas });
        if (output == nullptr || ! target->prepareFrameBuffer())
        {
            ++failedFrames;
            return;
        }
        target->beginRender ({ 0, 0, 0, 0 }, false);
        target->getRenderer()->renderTexture (output, 1.0f);
        target->finishRender (++stamp);
        // Waits for the GL work to complete, as rawFrame does, so neither side leaves queued work
        // for the other's timing.
        context->finish();
    }

    // Draws the quad with source on unit 0 and second on unit 1, the units link assigned to the
    // samplers. The caller binds the vertex array, turns blending off and sets the uniforms
    // beforehand. Nothing is cleared, since the quad overwrites the whole viewport. The texture
    // being read must not be the one attached to into.
    void drawPass (GLuint into, GLuint programName, GLuint source, GLuint second)
    {
        auto& gl = functions->gl;
        gl.bindFramebuffer (GL_DRAW_FRAMEBUFFER, into);
        gl.viewport (0, 0, width, height);
        gl.useProgram (programName);
        gl.activeTexture (GL_TEXTURE0);
        gl.bindTexture (GL_TEXTURE_2D, source);
        gl.activeTexture (GL_TEXTURE1);
        gl.bindTexture (GL_TEXTURE_2D, second);
        gl.drawArrays (GL_TRIANGLE_STRIP, 0, 4);
    }

    // Each pass reads what the one before wrote: the layer goes into passes[0], the blur across
    // into passes[1], the blur down into passes[2], and the final draw lands in the engine
    // target's own frame buffer.
    void rawFrame()
    {
        auto& gl = functions->gl;
        gl.disable (GL_BLEND);
        // A sampler object bound to a unit overrides the texture's own filter and wrap settings,
        // so any left behind by the engine would change what the raw passes read.
        headlessGLBench::unbindSamplers (*functions, 2);
        gl.bindVertexArray (rawVertexArray);
        drawPass (passes[0].frameBuffer, copyProgram, layerTexture, 0);
        gl.useProgram (lineProgram);
        // A uniform belongs to the program in use, hence useProgram just before. With a step of
        // one texel the taps lie at -10 to 10 texels. The outermost has k = (20 / 22) × 10 / 10.5
        // ≈ 0.866 and weighs exp (-8 × 0.866²) ≈ 0.0025, against 1 at the centre.
        gl.uniform2f (stepLocation, 1.0f / width, 0.0f);
        drawPass (passes[1].frameBuffer, lineProgram, passes[0].texture, 0);
        gl.useProgram (lineProgram);
        // Both blur passes share one program, so the direction has to be set again each time; the
        // value from the pass across would otherwise persist.
        gl.uniform2f (stepLocation, 0.0f, 1.0f / height);
        drawPass (passes[2].frameBuffer, lineProgram, passes[1].texture, 0);
        drawPass (frameBufferName, finalProgram, passes[2].texture, layerTexture);
        gl.bindFramebuffer (GL_DRAW_FRAMEBUFFER, 0);
        gl.finish();
        functions->invalidate(); // the raw calls went around the state cache
    }

    // Returns the shader name even when compilation fails. The log is printed here, and the
    // failure then shows up as a failed link.
    GLuint compile (GLenum type, const std::string& source)
    {
        auto& gl = functions->gl;
        const GLuint shader = gl.createShader (type);
        const char* text = source.c_str();
        gl.shaderSource (shader, 1, &text, nullptr);
        gl.compileShader (shader);
        GLint ok = 0;
        gl.getShaderiv (shader, GL_COMPILE_STATUS, &ok);
        if (ok == 0)
        {
            char log[2048] = {};
            gl.getShaderInfoLog (shader, sizeof (log), nullptr, log);
            std::fprintf (stderr, "A raw shader does not compile: %s\n", log);
        }
        return shader;
    }

    // Returns 0 when linking fails, which prepareRawPasses tests for.
    GLuint link (const std::string& vertex, const char* fragment)
    {
        auto& gl = functions->gl;
        const GLuint vs = compile (GL_VERTEX_SHADER, vertex), fs = compile (GL_FRAGMENT_SHADER, fragment);
        const GLuint p = gl.createProgram();
        gl.attachShader (p, vs);
        gl.attachShader (p, fs);
        gl.linkProgram (p);
        // Deleting an attached shader only marks it; GL frees it once the program that uses it is
        // deleted.
        gl.deleteShader (vs);
        gl.deleteShader (fs);
        GLint linked = 0;
        gl.getProgramiv (p, GL_LINK_STATUS, &linked);
        if (linked == 0)
            std::fprintf (stderr, "A raw program does not link\n");
        gl.useProgram (p);
        // The sampler units are stored in the program, so setting them once is enough. A program
        // without a "layer" uniform gets location -1, which uniform1i silently ignores.
        gl.uniform1i (gl.getUniformLocation (p, "source"), 0);
        gl.uniform1i (gl.getUniformLocation (p, "layer"), 1);
        gl.useProgram (0);
        return linked != 0 ? p : 0;
    }

    bool prepareRawPasses()
    {
        auto& gl = functions->gl;
        engineFrame(); // makes the target's frame buffer
        frameBufferName = nativeFrameBufferName();
        if (frameBufferName == 0)
        {
            std::fprintf (stderr, "The renderer's frame buffer has no GL name\n");
            return false;
        }
        // These defaults stand when the shader interface lists no attribute of that name.
        int positionLocation = 0, texCoordLocation = 1;
        for (const auto& a : vimor::RenderingService::makeShaderInterface().attributes)
        {
            if (a.name == "position")
                positionLocation = a.location;
            if (a.name == "texCoord")
                texCoordLocation = a.location;
        }
        // GLSL wants #version ahead of any declaration, so it opens this prefix. With the default
        // locations the text declares position at 0 and texCoord at 1.
        const std::string vertex = "#version 330 core\nlayout (location = " + std::to_string (positionLocation) + ") in vec3 position;\nlayout (location = " + std::to_string (texCoordLocation) + ") in vec2 texCoord;\n" + vertexBody;
        lineProgram = link (vertex, lineFragment);
        copyProgram = link (vertex, copyFragment);
        finalProgram = link (vertex, finalFragment);
        if (lineProgram == 0 || copyProgram == 0 || finalProgram == 0)
            return false;
        stepLocation = gl.getUniformLocation (lineProgram, "step");
        flipLocation = gl.getUniformLocation (copyProgram, "flipY");

        // The engine reads the layer as sRGB and renders linear values (gamma 1) into RGBA8
        // frame buffers it samples with mirrored wrapping.
        const auto makeTexture = [&gl] (GLenum format, const void* data) {
            GLuint name = 0;
            gl.genTextures (1, &name);
            gl.bindTexture (GL_TEXTURE_2D, name);
            gl.texImage2D (GL_TEXTURE_2D, 0, (GLint) format, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, data);
            // Only level 0 is uploaded. GL's default minifying filter expects mipmaps and would
            // leave the texture incomplete, so a filter without them is set.
            gl.texParameteri (GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            gl.texParameteri (GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            // Taps beyond an edge read back inwards: texel -1 gives texel 0, and texel -10 gives
            // texel 9.
            gl.texParameteri (GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_MIRRORED_REPEAT);
            gl.texParameteri (GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_MIRRORED_REPEAT);
            gl.bindTexture (GL_TEXTURE_2D, 0);
            return name;
        };
        // With an sRGB format the sampler returns linear values: a stored 128 reads as about
        // 0.216, which the copy pass writes as 55 into its plain RGBA8 texture.
        layerTexture = makeTexture (GL_SRGB8_ALPHA8, image->lockForReading());
        for (auto& pass : passes)
        {
            pass.texture = makeTexture (GL_RGBA8, nullptr);
            gl.genFramebuffers (1, &pass.frameBuffer);
            gl.bindFramebuffer (GL_FRAMEBUFFER, pass.frameBuffer);
            gl.framebufferTexture2D (GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, pass.texture, 0);
        }
        gl.bindFramebuffer (GL_FRAMEBUFFER, 0);
        functions->invalidate();
        headlessGLBench::makeUnitQuadVertexArray (*functions, rawVertexArray, rawBuffer);
        return true;
    }

    // Finds the GL name behind the target's frame buffer, going through the resolve buffer when
    // the target is a resampled one. Returns 0 when there is none; 0 is GL's default frame buffer
    // and so cannot be confused with a created one.
    GLuint nativeFrameBufferName()
    {
        auto* frameBuffer = target->getFrameBuffer();
        if (frameBuffer == nullptr)
            return 0;
        if (auto* resampled = dynamic_cast<GLResampledFrameBuffer*> (frameBuffer))
            frameBuffer = resampled->getResolveFrameBuffer();
        if (auto* gl = dynamic_cast<GLFrameBuffer*> (frameBuffer))
            return gl->getNativeFrameBufferName (*functions);
        return 0;
    }

    /** Both loops draw the same blurred noise, away from the mirrored borders, within 3 steps; the
        raw copy is tried with both vertical orientations of the layer. */
    bool sameImage()
    {
        std::vector<std::pair<int, int>> probes;
        // The 48 probes keep 16 pixels from the borders, more than the 10-texel reach of the taps.
        // Multiplying by 7, which shares no factor with 48, gives each probe its own row band, so
        // they scatter instead of following a diagonal: i = 0 lands on (35, 26) and i = 1 on (75,
        // 179).
        for (int i = 0; i < 48; ++i)
            probes.push_back ({ 16 + (int) ((i + 0.5) * (width - 32) / 48.0), 16 + (int) ((i * 7 % 48 + 0.5) * (height - 32) / 48.0) });
        // The engine's pixels are read before any raw frame, because rawFrame overwrites the same
        // frame buffer.
        engineFrame();
        std::vector<std::array<std::uint8_t, 4>> expected;
        for (auto [x, y] : probes)
            expected.push_back (readPixel (x, y));
        for (float flip : { 0.0f, 1.0f })
        {
            functions->gl.useProgram (copyProgram);
            // The value stays in copyProgram, so the orientation that matches is the one later raw
            // frames use without setting it again.
            functions->gl.uniform1f (flipLocation, flip);
            functions->gl.useProgram (0);
            functions->invalidate();
            rawFrame();
            int differing = 0, varied = 0;
            for (size_t i = 0; i < probes.size(); ++i)
            {
                const auto got = readPixel (probes[i].first, probes[i].second);
                // Counts probes that differ from the engine's first one. Two blank pictures would
                // agree everywhere, but with varied at 0 they are not accepted as a match.
                varied += got != expected.front() ? 1 : 0;
                // A channel may be off by 3 but not by 4. The break counts a pixel once, however
                // many of its channels differ.
                for (int c = 0; c < 4; ++c)
                    if (std::abs ((int) got[(size_t) c] - (int) expected[i][(size_t) c]) > 3)
                    {
                        // Only the last orientation tried is reported: the first may be the wrong one.
                        if (++differing <= 4 && flip == 1.0f)
                            std::fprintf (stderr, "Pixel (%d, %d): engine %d %d %d %d, raw %d %d %d %d\n", probes[i].first, probes[i].second, expected[i][0],
                                          expected[i][1], expected[i][2], expected[i][3], got[0], got[1], got[2], got[3]);
                        break;
                    }
            }
            if (differing == 0 && varied > 0)
                return failedFrames == 0;
        }
        std::fprintf (stderr, "The raw passes do not draw what the engine draws\n");
        return false;
    }

    std::array<std::uint8_t, 4> readPixel (int x, int y) { return headlessGLBench::readPixel (*functions, frameBufferName, x, y); }

    struct RawPass
    {
        GLuint frameBuffer = 0, texture = 0;
    };

    // Declared first, hence destroyed last: the context outlives the other members.
    headlessGLBench::HeadlessContext gpu;
    GLGraphicsContext* context = nullptr;
    GLFunctions* functions = nullptr;
    elementBench::BenchProgram program;
    BlurBenchService* service = nullptr;
    vimor::Engine* engine = nullptr;
    vimor::BlurV8LayerModifier* blur = nullptr;
    BenchCanvas canvas;
    std::unique_ptr<OwnedColor2dBuffer> image;
    std::shared_ptr<Pixel2dBuffer> pixels;
    vimor::Sampler2dTexture layer;
    std::unique_ptr<vimor::FrameBufferRenderer> target;
    // In drawing order: the layer's copy, the blur across, the blur down.
    std::array<RawPass, 3> passes;
    GLuint lineProgram = 0, copyProgram = 0, finalProgram = 0, frameBufferName = 0, rawVertexArray = 0, rawBuffer = 0, layerTexture = 0;
    GLint stepLocation = -1, flipLocation = -1;
    std::int64_t stamp = 0;
    int failedFrames = 0;
    bool ready = false;
};

// One scene serves both benchmarks, so measure has to put back any setting it changes.
std::unique_ptr<Scene> sceneInstance;

void measure (benchmark::State& state, bool halved, const char* name)
{
    auto& s = pairedRatio::sceneOf (sceneInstance);
    if (! s.ready)
    {
        state.SkipWithError ("set-up failed");
        return;
    }
    s.setDownSampled (halved);
    pairedRatio::Result result;
    for (auto _ : state)
        result = pairedRatio::measure ([&] { s.engineFrame(); }, [&] { s.rawFrame(); }, 12, 2);
    s.setDownSampled (false);
    // Checked after the loop because engineFrame cannot stop a measurement. A failed frame returns
    // early and would make the engine look faster than it is.
    if (s.failedFrames > 0)
    {
        state.SkipWithError ("the modifier or the target could not render");
        return;
    }
    pairedRatio::setCounters (state, result);
    pairedRatio::print (name, result);
}

void BM_GaussianBlurAgainstRaw (benchmark::State& state)
{
    measure (state, false, "Engine / raw GL, 1920x1080 Gaussian blur, radius 10, 21 taps each way");
}

void BM_DownSampledGaussianBlurAgainstRaw (benchmark::State& state)
{
    measure (state, true, "Engine down-sampled by 2 / raw GL at full size, the same blur");
}

// One iteration is enough, since pairedRatio::measure repeats the frames itself.
BENCHMARK (BM_GaussianBlurAgainstRaw)->Iterations (1)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_DownSampledGaussianBlurAgainstRaw)->Iterations (1)->Unit (benchmark::kMillisecond);

} // namespace

int main (int argc, char** argv)
{
    return pairedRatio::runMain (argc, argv, sceneInstance);
}
