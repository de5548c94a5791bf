// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// A 1920×1080 layer under a mask modifier, drawn through the texture graph into an RGBA8 frame
// buffer, against hand-written GL programs over the same input texture, on the headless EGL display:
// - one 8-octave noise mask drifting with its transport: the single-mask path, computed in the
//   layer's own program; the hand program computes the same noise and the alpha product;
// - five masks that do not change: drawn once into the mask buffer and not again; the hand program
//   reads the input and a mask texture holding the mask values the engine applied.
// The two sides run interleaved after a common warm-up (PairedRatio.h): the median of the per-pair
// ratios of process CPU time (llvmpipe's threads included), its quartiles and the load average are
// printed. The set-up fails the program (exit 1, the reason printed) on a GL error, when the two
// frame buffers differ by more than 2/255 on a channel or hold no mask at all, or when an unchanged
// mask was drawn again.
#include "../Support/RenderingServiceBenchSupport.h"
#include "../Support/ElementBenchSupport.h"
#include "../Support/GLBenchChecks.h"
#include "../Support/HandPerlinGlsl.h"
#include "../Support/HeadlessGLBenchSupport.h"
#include "../Support/PairedRatio.h"
#include "Libraries/Framework/Library/QelLibrary.h"
#include "Libraries/Graphics/Buffer/FrameBuffer.h"
#include "Libraries/Graphics/Buffer/OwnedColor2dBuffer.h"
#include "Libraries/Graphics/Context/GraphicsContextLibrary.h"
#include "Libraries/Graphics/OpenGL/GLPixel2dBuffer.h"
#include "Libraries/Graphics/OpenGL/GraphicsLibrary.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/Graphics/Renderer/FrameBufferRenderer.h"
#include "Libraries/VimorSDK/Graphics/Texture/Sampler2dTexture.h"
#include "Libraries/VimorSDK/Library/VimorSDKLibrary.h"
#include "Libraries/VimorSDK/Type/Canvas.h"
#include "Plugins/Standard/2dLayers/Mask/GeometricMasks.h"
#include "Plugins/Standard/2dLayers/Mask/NoiseMask.h"
#include "Plugins/Standard/2dLayers/Mask/PolygonalMask.h"
#include "Plugins/Standard/2dLayers/Modifier/Utility/UtilityLayerModifiers.h"
#include "Plugins/Standard/2dLayers/Library/_2dLayersLibrary.h"
#include "Plugins/Standard/Tool/Library/ToolLibrary.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace maskModifierBench
{
using namespace graphics;

// The noise shader carries its own copies of these numbers (resolution 1920 × 1080, octaves 8), so
// a change here has to be made there too, or the two sides of compareNoise no longer compute the
// same mask.
constexpr int width = 1920, height = 1080, octaves = 8;
/** Measured pairs (--pairs=N to change). */
int pairs = 30;

// The unit quad's corner (0, 0) lands at the bottom left of the frame buffer and gets uv (0, 1),
// so the bottom row of the target reads the last texture row. The row flip in compareFive depends
// on this.
const char* const handVertexShader = R"(#version 330 core
in vec3 position;
out vec2 uv;
void main()
{
    uv = vec2 (position.x, 1.0 - position.y); // texture space, y down
    gl_Position = vec4 (position.xy * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The noise mask's formula with its defaults (scale 100 × 100 pixels, offset at the centre,
// fractalize 1, frequency doubling, seed 0) over the same Perlin noise, times the input's alpha.
const std::string handNoiseShader = R"(#version 330 core
uniform float transport;
uniform sampler2D inputTexture;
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
        noise += perlin (vec3 (q, 0.2 * transport + 1664.51 * float (i))) * weight * weight;
        sum += weight;
        frequency *= 2.0;
    }
    vec4 c = texture (inputTexture, uv);
    c.a *= (noise / sum + 1.0) / 2.0;
    color0 = c;
}
)";

// The input times a mask texture's red, as a mask buffer is applied.
const char* const handBufferShader = R"(#version 330 core
uniform sampler2D inputTexture;
uniform sampler2D maskTexture;
in vec2 uv;
layout (location = 0) out vec4 color0;
void main()
{
    vec4 c = texture (inputTexture, uv);
    c.a *= texture (maskTexture, uv).r;
    color0 = c;
}
)";

using benchSupport::RenderingService;

/** A linear mask counting its draws into the mask buffer. */
class CountingMask : public vimor::LinearMask
{
    QEL_OBJECT (CountingMask, vimor::LinearMask)
public:
    CountingMask() = default;
    // The base class does the drawing, so the picture is that of a plain linear mask. The count is
    // what shows whether a mask that did not change was drawn again.
    void renderMask (vimor::GraphicsRenderer& renderer, const vimor::LayerModifierInput& input) override
    {
        ++draws;
        vimor::LinearMask::renderMask (renderer, input);
    }
    // Never reset: readers keep an earlier value and compare with it.
    int draws = 0;
};

class BenchClasses : public qel::Library
{
public:
    BenchClasses()
    {
        qel::declareClass<RenderingService> (*this, "MaskBenchRenderingService", "Service");
        // makeModifiers looks the counting mask up under this very name, so the two strings have
        // to stay equal.
        qel::declareClass<CountingMask> (*this, "MaskBenchCountingMask", "LinearMask");
    }
    juce::String getName() const override { return "MaskModifierBenchClasses"; }
};

// A canvas whose size and resolution are both those of the render target, so one canvas unit is
// one pixel of the compared pictures.
class BenchCanvas : public vimor::Canvas
{
public:
    glm::vec2 getSize() const override { return { (float) width, (float) height }; }
    glm::vec2 getResolution() const override { return { (float) width, (float) height }; }
};

// Holds both sides of the comparison: the engine's modifiers and target, and the raw GL programs,
// quad and target. The two share the input texture and the running time. The constructor does the
// whole set-up and leaves its outcome in ready.
struct Scene
{
    // The class libraries are registered first, because modifiers, masks and the alpha interpreter
    // are found by class name later on. The GL context comes next, and everything after it needs
    // that context.
    Scene()
    {
        auto& top = qel::initializeClassSystem();
        top.addChildLibrary (new GraphicsLibrary());
        // Added only when no child library of that name is there yet, so it is not registered
        // twice.
        if (top.findChildLibrary ("Context") == nullptr)
            top.addChildLibrary (new GraphicsContextLibrary());
        top.addChildLibrary (new vimor::VimorSDKLibrary());
        for (auto* plugin : { vimor::create2dLayersPluginLibrary(), vimor::createToolPluginLibrary() })
        {
            plugin->initialize();
            top.addChildLibrary (plugin);
        }
        top.addChildLibrary (new elementBench::BenchLibrary());
        top.addChildLibrary (new BenchClasses());
        // Leaving here keeps functions null and ready false; the destructor tests functions before
        // it makes any GL call.
        if (! gpu.create (true))
            return;
        functions = gpu.functions;
        service = std::make_unique<RenderingService>();
        program.service = service.get();
        service->recordThreadId();
        service->graphicsContext.set (gpu.context.get(), false);
        engine.reset (elementBench::make<vimor::Engine>());
        headlessGLBench::GLErrorWatch errors (*functions);
        // The order matters: the modifiers need the engine, the comparisons need both sides, and
        // compareNoise fills the inputPixels that compareFive divides by. The first step that
        // fails skips the rest.
        ready = makeInput() && makeModifiers() && makeHandSide() && compareNoise() && compareFive();
        // check() stands to the left of && so that GL errors are looked at even when a step has
        // already failed.
        ready = errors.check ("Set-up") && ready;
        if (! ready)
            std::fprintf (stderr, "Set-up failed\n");
    }

    // Takes things down in the reverse of their dependence: GL objects while the context lives,
    // modifiers before the engine they are bound to, and the input texture before the pixel buffer
    // it was given as a raw pointer. The context itself goes last, as the first declared member.
    ~Scene()
    {
        if (functions != nullptr)
        {
            auto& gl = functions->gl;
            // GL ignores the name 0 when deleting, so a set-up that stopped halfway needs no test
            // for each object.
            for (auto p : { noiseProgram, bufferProgram })
                gl.deleteProgram (p);
            gl.deleteVertexArrays (1, &handVertexArray);
            gl.deleteBuffers (1, &handBuffer);
            gl.deleteFramebuffers (1, &handFrameBuffer);
            gl.deleteTextures (1, &handTexture);
            gl.deleteTextures (1, &handMask);
            functions->invalidate();
        }
        for (auto* m : { noiseModifier, fiveModifier })
            if (m != nullptr)
            {
                // Undoes initializeForRendering from makeModifiers; the release after it gives
                // back the reference taken in makeModifier.
                m->deinitializeForRendering();
                m->releaseReference();
            }
        target.reset();
        input.reset();
        inputBuffer.reset();
        engine.reset();
        service.reset();
    }

    /** A straight-alpha RGBA8 picture: red and green ramps, blue bands, alpha falling to the right. */
    bool makeInput()
    {
        image = headlessGLBench::makeRampPicture (width, height, false);
        inputBuffer = gpu.context->createColorPixel2dBuffer ({ image.get() }, false);
        // The hand loop needs the raw GL texture name, which it gets from the GL class of the
        // buffer. The cast gives null both for a missing buffer and for one of another kind, so
        // one test covers both.
        auto* gl = dynamic_cast<GLPixel2dBuffer*> (inputBuffer.get());
        if (gl == nullptr)
        {
            std::fprintf (stderr, "No input texture\n");
            return false;
        }
        // Both sides sample this one texture, so a difference between the pictures cannot come
        // from two separate uploads.
        inputName = gl->getTextureIdFor (*functions);
        input = std::make_unique<vimor::Sampler2dTexture>();
        input->setPixelBuffer (inputBuffer.get());
        // The hand shaders use the sampled values without any gamma conversion, and the target is
        // set to gamma 1; the engine's input has to skip the conversion as well for the bytes to
        // match.
        input->ignoreGamma.setValue (true);
        input->sampler.samplingParameters.anisotropy.setValue (1);
        // Straight alpha means that a mask changes only the alpha channel and leaves the colours
        // alone, which is what `c.a *= ...` does in the hand shaders.
        vimor::setAlphaInterpreterClass (input->alphaInterpreter, qel::findClassByName ("StraightAlphaInterpreter"));
        functions->invalidate();
        return inputName != 0;
    }

    // The caller gets the modifier with one reference taken, which the scene's destructor
    // releases. The 2D layers library must be registered by then, as the class lookup is used
    // directly.
    vimor::MaskLayerModifier* makeModifier()
    {
        auto* modifier = static_cast<vimor::MaskLayerModifier*> (qel::findClassByName ("MaskLayerModifier")->createObject (nullptr));
        modifier->addReference();
        modifier->bindToEngine (engine.get());
        return modifier;
    }

    // T has to be the class registered under name or one of its bases, because the cast is not
    // checked at run time. The returned pointer is for changing settings; the mask itself sits in
    // the modifier's list.
    template <class T>
    T* addMask (vimor::MaskLayerModifier& modifier, const char* name)
    {
        auto* mask = static_cast<T*> (qel::findClassByName (name)->createObject (nullptr));
        modifier.masks.append (mask, true);
        mask->resolution.setSize (width, height, false);
        return mask;
    }

    /** The noise modifier with one 8-octave noise mask; the other with five masks of four kinds
        combined in different modes. Both preloaded, and an RGBA8 target at gamma 1. */
    bool makeModifiers()
    {
        noiseModifier = makeModifier();
        noise = addMask<vimor::NoiseMask> (*noiseModifier, "NoiseMask");
        // Only the octave count is set here. The other settings keep their defaults, which the
        // constants of the noise shader repeat.
        noise->texture.octaves.setValue (octaves);

        fiveModifier = makeModifier();
        // The one mask of the five whose draws are counted; compareFive and the second benchmark
        // judge the caching by it.
        counting = addMask<CountingMask> (*fiveModifier, "MaskBenchCountingMask");
        auto* radial = addMask<vimor::RadialMask> (*fiveModifier, "RadialMask");
        radial->blendingMode.setValue (vimor::MaskBlendingMode::add);
        auto* polygon = addMask<vimor::PolygonalMask> (*fiveModifier, "PolygonalMask");
        for (auto p : { glm::vec2 (0.1f, 0.2f), glm::vec2 (0.6f, 0.1f), glm::vec2 (0.8f, 0.7f), glm::vec2 (0.3f, 0.9f) })
            polygon->points.append (new vimor::Canvas2dPosition (p), true);
        polygon->closed.setValue (true);
        polygon->blendingMode.setValue (vimor::MaskBlendingMode::remove);
        polygon->opacity.setValue (0.5);
        auto* placement = addMask<vimor::PlacementMask> (*fiveModifier, "PlacementMask");
        placement->blendingMode.setValue (vimor::MaskBlendingMode::multiply);
        placement->inverse.setValue (true);
        // This noise mask stays still: engineFrame moves the transport of the single mask in
        // noiseModifier only. Moving this one as well would make the five masks change on every
        // frame.
        auto* fine = addMask<vimor::NoiseMask> (*fiveModifier, "NoiseMask");
        fine->texture.octaves.setValue (2);
        fine->blendingMode.setValue (vimor::MaskBlendingMode::add);
        fine->opacity.setValue (0.3);

        for (auto* m : { noiseModifier, fiveModifier })
        {
            m->initializeForRendering (engine.get(), false);
            if (! m->isPreloaded())
            {
                std::fprintf (stderr, "A mask modifier did not preload\n");
                return false;
            }
        }
        target = std::make_unique<vimor::FrameBufferRenderer>();
        target->setResolution (width, height);
        // Eight bits per channel with alpha, the same precision as the GL_RGBA8 texture of the
        // hand side, so both round to the same steps.
        target->getParameters().addColorRenderTarget (RenderTargetType::pixel2dBuffer, PixelComponents::colorWithAlpha, PixelType::clamped8Bits, false, true,
                                                      CubeFace::positiveX);
        target->initialize (gpu.context.get(), nullptr, "Masked", false);
        target->setGamma (GammaValue (1.0));
        return true;
    }

    bool makeHandSide()
    {
        auto& gl = functions->gl;
        headlessGLBench::makeUnitQuadVertexArray (*functions, handVertexArray, handBuffer);
        const auto makeTexture = [&] (GLuint& name) {
            gl.genTextures (1, &name);
            gl.bindTexture (GL_TEXTURE_2D, name);
            // No data is given, so the contents are undefined at first. The mask texture gets its
            // first values in compareNoise, before the first pass of the program that reads it.
            gl.texImage2D (GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
            // GL's default minifying filter expects mipmaps, and with a single level the texture
            // would be incomplete and sample as black. Nearest filtering also gives each pixel
            // exactly its own mask texel, with no blend of neighbours.
            gl.texParameteri (GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            gl.texParameteri (GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        };
        makeTexture (handTexture);
        makeTexture (handMask);
        gl.genFramebuffers (1, &handFrameBuffer);
        gl.bindFramebuffer (GL_FRAMEBUFFER, handFrameBuffer);
        gl.framebufferTexture2D (GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, handTexture, 0);
        // The status is that of the frame buffer bound now, so it is read before the binding goes
        // back to 0.
        const bool complete = glCheckFramebufferStatus (GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        gl.bindFramebuffer (GL_FRAMEBUFFER, 0);

        noiseProgram = headlessGLBench::makeHandProgram (*functions, handVertexShader, handNoiseShader);
        bufferProgram = headlessGLBench::makeHandProgram (*functions, handVertexShader, handBufferShader);
        if (noiseProgram != 0)
        {
            // GL returns -1 when the linked program has no active uniform of that name; the final
            // test of this method turns that into a failed set-up.
            transportLocation = gl.getUniformLocation (noiseProgram, "transport");
            // Sampler units are part of a program's own state, so setting them once is enough for
            // every later frame. Unit 0 is the input and unit 1 the mask, the units handFrame
            // binds to.
            gl.useProgram (noiseProgram);
            gl.uniform1i (gl.getUniformLocation (noiseProgram, "inputTexture"), 0);
        }
        if (bufferProgram != 0)
        {
            gl.useProgram (bufferProgram);
            gl.uniform1i (gl.getUniformLocation (bufferProgram, "inputTexture"), 0);
            gl.uniform1i (gl.getUniformLocation (bufferProgram, "maskTexture"), 1);
        }
        gl.useProgram (0);
        functions->invalidate();
        if (! complete || noiseProgram == 0 || bufferProgram == 0 || transportLocation < 0)
            std::fprintf (stderr, "The hand loop's frame buffer or programs are not usable\n");
        return complete && noiseProgram != 0 && bufferProgram != 0 && transportLocation >= 0;
    }

    /** A frame of the layer under modifier; the noise drifts by a frame at 60 Hz. */
    void engineFrame (vimor::MaskLayerModifier& modifier)
    {
        // Both sides advance the same clock, so in an interleaved run the engine and the hand loop
        // draw successive moments, not the same one. A comparison has to set time back between the
        // two calls.
        time += 1.0 / 60.0;
        noise->texture.transport.position.setValue (time, true);
        auto& frame = engine->renderingContext.frameInformation;
        // Versions are cached per frame, so without a new frame number the moved transport could
        // go unnoticed.
        frame.setFrame (frame.getNumber() + 1, 60.0);
        auto* node = vimor::LayerModifier::applyModifier (modifier, { input.get(), nullptr, &canvas });
        // A missing node or an undrawn target is counted and the run goes on, so a failure does
        // not break off a measurement.
        if (node == nullptr || target->renderWith (*node) == nullptr)
            ++failedFrames;
        // Waits until GL has finished, so that the cost of this frame falls into its own
        // measurement and not into that of the other side.
        functions->gl.finish();
    }

    /** The same frame through a hand-written program. */
    void handFrame (GLuint program)
    {
        // The same step as in engineFrame, taken before drawing, so equal starting times give
        // equal transports.
        time += 1.0 / 60.0;
        auto& gl = functions->gl;
        headlessGLBench::beginHandPass (*functions, handFrameBuffer, width, height);
        gl.useProgram (program);
        // glUniform writes to the program in use, and this location was asked of noiseProgram; in
        // bufferProgram it would mean something else or nothing.
        if (program == noiseProgram)
            gl.uniform1f (transportLocation, (float) time);
        // Unit 1 is bound first so that unit 0 is the active one afterwards. The mask is bound for
        // the noise program too, which does not read it.
        gl.activeTexture (GL_TEXTURE1);
        gl.bindTexture (GL_TEXTURE_2D, handMask);
        gl.activeTexture (GL_TEXTURE0);
        gl.bindTexture (GL_TEXTURE_2D, inputName);
        gl.bindVertexArray (handVertexArray);
        gl.drawArrays (GL_TRIANGLE_STRIP, 0, 4);
        gl.finish();
        functions->invalidate(); // the raw calls went around the state cache
    }

    std::vector<std::uint8_t> readPixels (GLuint frameBuffer) { return headlessGLBench::readPixels (*functions, frameBuffer, width, height); }

    std::vector<std::uint8_t> readTarget() { return headlessGLBench::readTargetPixels (*functions, *target, width, height, "The modifier"); }

    /** Within 2/255 on every channel, and the alpha not the input's everywhere. */
    static bool agree (const char* what, const std::vector<std::uint8_t>& engine, const std::vector<std::uint8_t>& hand, const std::vector<std::uint8_t>& input)
    {
        // A size mismatch is taken to mean that the engine side has no pixels; the loop below
        // indexes all three pictures by the engine's size.
        if (engine.size() != hand.size())
        {
            std::fprintf (stderr, "%s: the engine drew into no frame buffer\n", what);
            return false;
        }
        int differing = 0, largest = 0, masked = 0, firstX = -1, firstY = -1;
        for (size_t i = 0; i < engine.size(); i += 4)
        {
            int difference = 0;
            for (size_t k = 0; k < 4; ++k)
                difference = std::max (difference, std::abs ((int) engine[i + k] - (int) hand[i + k]));
            largest = std::max (largest, difference);
            // A pixel counts as masked when its alpha moved by more than 8 steps: 200 to 150
            // counts, 200 to 195 does not.
            masked += std::abs ((int) engine[i + 3] - (int) input[i + 3]) > 8 ? 1 : 0;
            // The post-increment makes this true for the first differing pixel alone, while
            // differing goes on counting the others.
            if (difference > 2 && differing++ == 0)
            {
                // Four bytes make a pixel: i = 7692 is pixel 1923, which is x = 3, y = 1.
                firstX = (int) (i / 4) % width;
                firstY = (int) (i / 4) / width;
            }
        }
        std::fprintf (stderr, "%s: %d pixels masked; %d differ by more than 2 (largest difference %d)\n", what, masked, differing, largest);
        if (differing > 0)
        {
            const auto at = ((size_t) firstY * width + (size_t) firstX) * 4;
            std::fprintf (stderr, "First at (%d, %d) from the bottom: engine %d %d %d %d, hand %d %d %d %d\n", firstX, firstY, engine[at], engine[at + 1],
                          engine[at + 2], engine[at + 3], hand[at], hand[at + 1], hand[at + 2], hand[at + 3]);
        }
        // More than a quarter of the pixels, 518400, must be masked. Otherwise two sides that both
        // left the mask out would agree and pass.
        return differing == 0 && masked > width * height / 4;
    }

    /** Both sides at the same transport, several seconds in. */
    bool compareNoise()
    {
        // engineFrame adds a sixtieth of a second before it draws, so this start gives a transport
        // of 5.0; the same value is set again for the hand side.
        time = 5.0 - 1.0 / 60.0;
        engineFrame (*noiseModifier);
        const auto engineSide = readTarget();
        time = 5.0 - 1.0 / 60.0;
        handFrame (noiseProgram);
        const auto hand = readPixels (handFrameBuffer);
        // The input as drawn: the hand pass with a mask texture of 1.
        std::vector<std::uint8_t> white ((size_t) width * height * 4, 255);
        auto& gl = functions->gl;
        // The upload uses whichever texture unit is active; handFrame binds both units anew, so
        // nothing has to be put back.
        gl.bindTexture (GL_TEXTURE_2D, handMask);
        gl.texSubImage2D (GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, white.data());
        functions->invalidate();
        handFrame (bufferProgram);
        // Taken through the same pass and read-back as the masked pictures, so rounding and row
        // order match. compareFive needs these pixels afterwards.
        inputPixels = readPixels (handFrameBuffer);
        return agree ("One noise mask, 8 octaves", engineSide, hand, inputPixels);
    }

    /** The five masks drawn once; the hand side's mask texture holds the engine's mask values. */
    bool compareFive()
    {
        // A new mask's first draw sets its texture up, which changes it once more.
        for (int i = 0; i < 2; ++i)
            engineFrame (*fiveModifier);
        const auto engineSide = readTarget();
        // Checked before the loop because inputPixels is read at the indices of engineSide.
        if (engineSide.size() != inputPixels.size())
        {
            std::fprintf (stderr, "Five masks: the engine drew into no frame buffer\n");
            return false;
        }
        // The mask values as the engine applied them: its alpha over the input's (never below 127).
        // Read-backs run from the bottom row, the hand pass reads texture rows from the top.
        std::vector<std::uint8_t> maskValues (engineSide.size(), 255);
        for (size_t i = 0; i < engineSide.size(); i += 4)
        {
            const auto row = (i / 4) / width, column = (i / 4) % width;
            const auto flipped = ((height - 1 - row) * width + column) * 4;
            // An engine alpha of 100 over an input alpha of 200 gives 127.5, stored as 128; the
            // hand pass then yields 200 × 128 / 255, again 100. The lower bound of 1 prevents a
            // division by zero, and the upper one catches an engine alpha rounded above the
            // input's, where 201 over 200 would give 256. Only red is written, the channel the
            // shader reads. Read-back pixel 0 goes to the start of texture row 1079.
            maskValues[flipped] = (std::uint8_t) std::min (255, (int) std::lround (255.0 * engineSide[i + 3] / std::max (1, (int) inputPixels[i + 3])));
        }
        auto& gl = functions->gl;
        gl.bindTexture (GL_TEXTURE_2D, handMask);
        gl.texSubImage2D (GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, maskValues.data());
        functions->invalidate();
        handFrame (bufferProgram);
        const auto hand = readPixels (handFrameBuffer);
        // Noted after the frames that settle the masks and before three more that must add
        // nothing. A count of 0 fails as well: a mask that was never drawn would otherwise look
        // perfectly cached.
        const int draws = counting->draws;
        for (int i = 0; i < 3; ++i)
            engineFrame (*fiveModifier);
        if (counting->draws != draws || draws == 0)
        {
            std::fprintf (stderr, "Five masks: drawn %d times, then %d times more while nothing changed\n", draws, counting->draws - draws);
            return false;
        }
        return agree ("Five unchanged masks", engineSide, hand, inputPixels);
    }

    // Declared first and therefore destroyed last, after the members that hold GL objects.
    headlessGLBench::HeadlessContext gpu;
    GLFunctions* functions = nullptr;
    elementBench::BenchProgram program;
    std::unique_ptr<RenderingService> service;
    std::unique_ptr<vimor::Engine> engine;
    std::unique_ptr<OwnedColor2dBuffer> image;
    std::shared_ptr<Pixel2dBuffer> inputBuffer;
    std::unique_ptr<vimor::Sampler2dTexture> input;
    // Belongs to inputBuffer, so the destructor does not delete it with the hand-made textures.
    GLuint inputName = 0;
    BenchCanvas canvas;
    vimor::MaskLayerModifier* noiseModifier = nullptr;
    vimor::MaskLayerModifier* fiveModifier = nullptr;
    // This pointer and counting refer to masks in the lists of the two modifiers and are of use
    // only while those live.
    vimor::NoiseMask* noise = nullptr;
    CountingMask* counting = nullptr;
    std::unique_ptr<vimor::FrameBufferRenderer> target;
    // The unmasked input as the hand pass draws it, bottom row first.
    std::vector<std::uint8_t> inputPixels;
    GLuint noiseProgram = 0, bufferProgram = 0, handVertexArray = 0, handBuffer = 0, handFrameBuffer = 0, handTexture = 0, handMask = 0;
    GLint transportLocation = -1;
    double time = 0.0;
    int failedFrames = 0;
    bool ready = false;
};

std::unique_ptr<Scene> sceneInstance;

Scene& scene()
{
    return pairedRatio::sceneOf (sceneInstance);
}

// The transport moves before every frame, so the engine has to compute the noise anew each time
// and no cached mask can help it. The scene is fetched ahead of the loop, which keeps the set-up
// out of the timed part.
void BM_NoiseMaskAgainstHandWritten (benchmark::State& state)
{
    auto& s = scene();
    pairedRatio::Result result;
    for (auto _ : state)
        result = pairedRatio::measure ([&] { s.engineFrame (*s.noiseModifier); }, [&] { s.handFrame (s.noiseProgram); }, pairs, 4);
    pairedRatio::setCounters (state, result);
    pairedRatio::print ("Mask modifier with one 8-octave noise mask / hand-written program at 1920x1080", result);
}

// Measures the path where the masks come from the mask buffer. The hand program reads the values
// compareFive left in its mask texture, so both sides do one pass with two lookups' worth of
// input.
void BM_FiveUnchangedMasksAgainstHandWritten (benchmark::State& state)
{
    auto& s = scene();
    pairedRatio::Result result;
    const int draws = s.counting->draws;
    for (auto _ : state)
        result = pairedRatio::measure ([&] { s.engineFrame (*s.fiveModifier); }, [&] { s.handFrame (s.bufferProgram); }, pairs, 4);
    // A redraw during the run means the engine did more than the cached path this figure stands
    // for; it is counted as one failed frame, however many redraws there were.
    if (s.counting->draws != draws)
        ++s.failedFrames;
    pairedRatio::setCounters (state, result);
    pairedRatio::print ("Mask modifier with five unchanged masks / hand-written mask texture pass at 1920x1080", result);
}

// One iteration is enough, because measure() runs all the pairs itself; more would repeat the
// whole run and keep the last result only.
BENCHMARK (BM_NoiseMaskAgainstHandWritten)->Iterations (1)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_FiveUnchangedMasksAgainstHandWritten)->Iterations (1)->Unit (benchmark::kMillisecond);

} // namespace maskModifierBench

int main (int argc, char** argv)
{
    // Has to come before runMain, since the benchmarks read pairs when they run.
    pairedRatio::takePairsArgument (argc, argv, maskModifierBench::pairs);
    return pairedRatio::runMain (argc, argv, maskModifierBench::sceneInstance);
}
