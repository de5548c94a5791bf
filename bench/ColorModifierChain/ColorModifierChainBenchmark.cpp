// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Four colour modifiers in a chain on a 1920×1080 layer: brightness-contrast-gamma (its brightness
// animated), hue-saturation-luminance, colour balance and a 33³ lookup table, drawn through the
// texture graph (one program generated from the four colour nodes over the input texture) into an
// RGBA8 frame buffer, against a hand-written GL program doing the same maths on the same input
// texture, on the headless EGL display. The table is the lookup-table shader hosted by its generated
// layer modifier, fed a 3D texture directly: what the file-loading modifier draws each frame once
// its file is loaded.
// The two run interleaved after a common warm-up (PairedRatio.h): the median of the per-pair
// ratios of process CPU time (llvmpipe's threads included), its quartiles and the load average are
// printed. The set-up fails the program (exit 1, the reason printed) on a GL error, or when the two
// frame buffers differ by more than 2/255 on a channel, or the picture is one colour.
#include "../Support/HeadlessGLBenchSupport.h"
#include "../Support/GLBenchChecks.h"
#include "../Support/PairedRatio.h"
#include "Libraries/Framework/Library/QelLibrary.h"
#include "Libraries/Graphics/Buffer/FrameBuffer.h"
#include "Libraries/Graphics/Buffer/OwnedColor2dBuffer.h"
#include "Libraries/Graphics/Buffer/OwnedColor3dBuffer.h"
#include "Libraries/Graphics/OpenGL/GLPixel2dBuffer.h"
#include "Libraries/Graphics/OpenGL/GraphicsLibrary.h"
#include "Libraries/Graphics/Type/PixelFormat.h"
#include "Libraries/VimorSDK/Graphics/Renderer/FrameBufferRenderer.h"
#include "Libraries/VimorSDK/Graphics/Texture/Sampler2dTexture.h"
#include "Libraries/VimorSDK/Graphics/Texture/Texture3d.h"
#include "Libraries/VimorSDK/Library/VimorSDKLibrary.h"
#include "Plugins/Standard/2dLayers/Modifier/Color/ColorModifiers.h"
#include "Plugins/Standard/2dLayers/Modifier/Color/LutColorModifier.h"
#include "Plugins/Standard/2dLayers/Library/_2dLayersLibrary.h"
#include "Plugins/Standard/Tool/Library/ToolLibrary.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace colorModifierChainBench
{
using namespace graphics;

// Input picture, engine target and hand target share this size, so one output pixel reads one
// input texel and compare can set the two pictures side by side. The table size is entries per
// axis: 33 entries make 32 steps and 35937 colours in all.
constexpr int width = 1920, height = 1080, tableSize = 33;
/** Measured pairs (--pairs=N to change). */
int pairs = 30;

// The quad's corners run from 0 to 1, so the corner (0, 0) lands at clip position (-1, -1) and
// reads the input at uv (0, 1). Without the flip of y the hand picture would stand upside down
// against the engine's.
const char* const handVertexShader = R"(#version 330 core
in vec3 position;
out vec2 uv;
void main()
{
    uv = vec2 (position.x, 1.0 - position.y); // texture space, y down
    gl_Position = vec4 (position.xy * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The four modifiers' formulas; their values are uniforms, as the engine's are, so that neither
// side folds them into constants.
const char* const handFragmentShader = R"(#version 330 core
uniform sampler2D inputTexture;
uniform sampler3D table;
uniform float brightness;
uniform vec3 tableScale;
uniform vec3 tableOffset;
in vec2 uv;
layout (location = 0) out vec4 color0;

uniform float contrast;
uniform float gammaValue;
uniform float hue;
uniform float saturation;
uniform float luminance;
uniform vec3 shadows;
uniform vec3 midtones;
uniform vec3 highlights;

vec3 rgb2hsl (vec3 rgb)
{
    float hi = max (rgb.r, max (rgb.g, rgb.b));
    float lo = min (rgb.r, min (rgb.g, rgb.b));
    float delta = hi - lo;
    float l = (hi + lo) / 2.0;
    if (delta == 0.0)
        return vec3 (0.0, 0.0, l);
    float s = l < 0.5 ? delta / (hi + lo) : delta / (2.0 - hi - lo);
    vec3 d = ((vec3 (hi) - rgb) / 6.0 + delta / 2.0) / delta;
    float h;
    if (rgb.r == hi)
        h = d.b - d.g;
    else if (rgb.g == hi)
        h = 1.0 / 3.0 + d.r - d.b;
    else
        h = 2.0 / 3.0 + d.g - d.r;
    return vec3 (fract (h), s, l);
}

float hue2rgb (float v1, float v2, float h)
{
    h = fract (h);
    if (6.0 * h < 1.0)
        return v1 + (v2 - v1) * 6.0 * h;
    if (2.0 * h < 1.0)
        return v2;
    if (3.0 * h < 2.0)
        return v1 + (v2 - v1) * (2.0 / 3.0 - h) * 6.0;
    return v1;
}

vec3 hsl2rgb (vec3 hsl)
{
    if (hsl.y == 0.0)
        return vec3 (hsl.z);
    float v2 = hsl.z < 0.5 ? hsl.z * (1.0 + hsl.y) : hsl.z + hsl.y - hsl.y * hsl.z;
    float v1 = 2.0 * hsl.z - v2;
    return vec3 (hue2rgb (v1, v2, hsl.x + 1.0 / 3.0), hue2rgb (v1, v2, hsl.x), hue2rgb (v1, v2, hsl.x - 1.0 / 3.0));
}

float parabola (float x, float e, float s)
{
    float t = 2.0 * pow (x, e) - 1.0;
    return s * (1.0 - t * t);
}

float balance (float x, vec3 raw, vec3 adjusted)
{
    float c = max (x, 0.0);
    float k1 = raw.x > 0.0 ? parabola (c, 0.6, 0.125) : min (c, parabola (c, 0.87, 0.41));
    float k2 = raw.y > 0.0 ? min (1.35 * pow (c, 0.8), parabola (c, 0.51, 0.25)) : parabola (c, 1.0, 0.25);
    float k3 = raw.z > 0.0 ? 0.52 * pow (c, 0.5) : parabola (c, 0.82, 0.125);
    float offset = clamp (dot (adjusted, vec3 (k1, k2, k3)), -x, 1.0 - x);
    return clamp (x + offset, 0.0, 1.0);
}

void main()
{
    vec4 c = texture (inputTexture, uv);
    // Brightness, contrast, gamma.
    c.rgb = sign (c.rgb) * pow (abs (c.rgb), vec3 (exp (5.0 * gammaValue)));
    c.rgb = (c.rgb + brightness - 0.5) * exp (5.0 * contrast) + 0.5;
    // Hue, saturation, luminance.
    vec3 hsl = rgb2hsl (c.rgb);
    hsl.y *= saturation > 0.0 ? saturation * saturation * 5.0 + 1.0 : saturation + 1.0;
    hsl.x += hue / 6.283185307179586;
    hsl.z += luminance;
    c.rgb = hsl2rgb (hsl);
    // Colour balance, luminosity preserved.
    vec3 s = shadows - vec3 ((shadows.x + shadows.y + shadows.z) / 3.0);
    vec3 m = midtones - vec3 ((midtones.x + midtones.y + midtones.z) / 3.0);
    vec3 h = highlights - vec3 ((highlights.x + highlights.y + highlights.z) / 3.0);
    c.rgb = vec3 (balance (c.r, vec3 (shadows.x, midtones.x, highlights.x), vec3 (s.x, m.x, h.x)),
                  balance (c.g, vec3 (shadows.y, midtones.y, highlights.y), vec3 (s.y, m.y, h.y)),
                  balance (c.b, vec3 (shadows.z, midtones.z, highlights.z), vec3 (s.z, m.z, h.z)));
    // The table at the texel centres.
    c.rgb = texture (table, c.rgb * tableScale + tableOffset).rgb;
    color0 = c;
}
)";

/** The table's entry (r, g, b) of n per axis: a warm grade with some cross-talk. */
std::array<float, 3> tableEntry (int r, int g, int b, int n)
{
    // Dividing by n - 1 makes the first entry 0 and the last exactly 1: with n = 33, index 16
    // gives 0.5 and index 32 gives 1. So n must be at least 2.
    const float x = (float) r / (float) (n - 1), y = (float) g / (float) (n - 1), z = (float) b / (float) (n - 1);
    // The weights of a channel add up to at most 1 and none is negative, so the powers are defined
    // and the results stay within 0 to 1. White (1, 1, 1) becomes about (1, 1, 0.945).
    return { std::pow (0.9f * x + 0.1f * y, 0.9f), 0.05f * x + 0.9f * y + 0.05f * z, std::pow (0.1f * y + 0.85f * z, 1.1f) };
}

// Looks the variable up by name and type at run time. A miss is printed but not returned, so
// set-up goes on with the modifier's own value, and it is left to the picture comparison to reject
// the result.
void setReal (qel::Object& host, const char* name, double value)
{
    if (auto* variable = dynamic_cast<qel::Real*> (host.findVariable (name)))
        variable->setValue (value);
    else
        std::fprintf (stderr, "No %s\n", name);
}

void setShift (qel::Object& host, const char* name, double a, double b, double c)
{
    // The cast gives null both for an unknown name and for a variable of another type, so one test
    // covers the two cases.
    auto* shift = dynamic_cast<qel::ColorShift*> (host.findVariable (name));
    if (shift == nullptr)
    {
        std::fprintf (stderr, "No %s\n", name);
        return;
    }
    // The order a, b, c becomes components 0, 1, 2 and must match x, y, z of the hand shader's
    // vec3 of the same name, which takes them as red, green and blue.
    const double values[] = { a, b, c };
    for (int i = 0; i < 3; ++i)
        static_cast<qel::Real*> (shift->getComponent (i))->setValue (values[i]);
}

// Both sides live in one GL context and read the same input texture. The engine goes through a
// cache of GL state while the hand side calls GL directly, so a block of direct calls ends with
// invalidate; otherwise the engine could skip a state change it still needs. A failed set-up
// leaves a partly built object with ready false, which the destructor has to cope with.
struct Scene
{
    Scene()
    {
        // The libraries have to be in the class system before makeEngineSide, which finds the
        // modifiers by class name.
        auto& top = qel::initializeClassSystem();
        top.addChildLibrary (new GraphicsLibrary());
        top.addChildLibrary (new vimor::VimorSDKLibrary());
        for (auto* plugin : { vimor::create2dLayersPluginLibrary(), vimor::createToolPluginLibrary() })
        {
            plugin->initialize();
            top.addChildLibrary (plugin);
        }
        // Returning here leaves functions null, which is how the destructor knows that there are
        // no GL objects to delete.
        if (! gpu.create (true))
            return;
        functions = gpu.functions;
        headlessGLBench::GLErrorWatch errors (*functions);
        // The order matters and the first failure stops the rest: makeEngineSide chains over the
        // input and hands the table node to the lookup shader, makeHandSide needs the context's
        // functions, and compare draws with both sides complete.
        ready = makeInput() && makeTable() && makeEngineSide() && makeHandSide() && compare();
        // The check stands on the left of the && so that GL errors are still looked for when a
        // step has already failed.
        ready = errors.check ("Set-up") && ready;
        if (! ready)
            std::fprintf (stderr, "Set-up failed\n");
    }

    ~Scene()
    {
        if (functions != nullptr)
        {
            // The hand side's raw GL names have no owner object, so they are deleted here, while
            // the context still exists. The input texture's name is not among them, because it
            // belongs to inputBuffer.
            headlessGLBench::releaseHandObjects (*functions, handProgram, handVertexArray, handBuffer, handFrameBuffer, handTexture);
            functions->gl.deleteTextures (1, &handTable);
            functions->invalidate();
        }
        // Users go before what they use: first the renderer, then the modifiers and texture nodes,
        // and last the pixel buffers that the nodes were given as plain pointers.
        target.reset();
        // Gives back the reference that add took for each modifier.
        for (auto* modifier : modifiers)
            modifier->releaseReference();
        if (tableNode != nullptr)
            tableNode->releaseReference();
        input.reset();
        // The context is told to release the 3D buffer before the last pointer to it held here is
        // dropped. Both tests are needed because set-up may have stopped before either existed.
        if (tableBuffer != nullptr && gpu.context != nullptr)
            gpu.context->releasePixel3dBuffer (*tableBuffer);
        tableBuffer.reset();
        inputBuffer.reset();
    }

    /** An opaque RGBA8 picture: red and green ramps, blue bands. */
    bool makeInput()
    {
        image = headlessGLBench::makeRampPicture (width, height, true);
        inputBuffer = gpu.context->createColorPixel2dBuffer ({ image.get() }, false);
        // The hand program needs the GL texture name, which is only reachable through the GL class
        // of buffer.
        auto* gl = dynamic_cast<GLPixel2dBuffer*> (inputBuffer.get());
        if (gl == nullptr)
        {
            std::fprintf (stderr, "No input texture\n");
            return false;
        }
        // Both sides sample this one texture, so a difference between the pictures cannot come
        // from two uploads of the input.
        inputName = gl->getTextureIdFor (*functions);
        input = std::make_unique<vimor::Sampler2dTexture>();
        input->setPixelBuffer (inputBuffer.get());
        // The hand shader uses the sampled values as they are, so the engine's node must not
        // convert them from a gamma either.
        input->ignoreGamma.setValue (true);
        input->sampler.samplingParameters.anisotropy.setValue (1);
        functions->invalidate();
        return inputName != 0;
    }

    /** The 33³ table as float RGB: the engine's 3D texture node and the hand side's texture. */
    bool makeTable()
    {
        const PixelFormat format (PixelColorSpace::rgb, 0, PixelSubSampling::none, qel::BufferComponentType::float32, PixelCompression::none);
        table = std::make_unique<OwnedColor3dBuffer> (format);
        if (! table->setSize (tableSize, tableSize, tableSize))
            return false;
        auto* values = static_cast<float*> (table->lockForWriting());
        // Red runs fastest and blue slowest, the x, y, z order in which GL reads a 3D image. Entry
        // (1, 2, 0) has k = 1 + 2 * 33 = 67 and starts at float 201.
        for (int b = 0, k = 0; b < tableSize; ++b)
            for (int g = 0; g < tableSize; ++g)
                for (int r = 0; r < tableSize; ++r, ++k)
                {
                    const auto e = tableEntry (r, g, b, tableSize);
                    std::copy (e.begin(), e.end(), values + k * 3);
                }
        auto& gl = functions->gl;
        gl.genTextures (1, &handTable);
        gl.bindTexture (GL_TEXTURE_3D, handTable);
        // A row is 33 * 3 * 4 = 396 bytes, a multiple of 4, so GL expects no padding between rows.
        // The value is set here because it is context state that earlier code may have changed.
        gl.pixelStorei (GL_UNPACK_ALIGNMENT, 4);
        // GL copies the data during this call, so it has to come before unlockForWriting, while
        // the pointer is still valid.
        gl.texImage3D (GL_TEXTURE_3D, 0, GL_RGB32F, tableSize, tableSize, tableSize, 0, GL_RGB, GL_FLOAT, values);
        for (const GLenum parameter : { GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T, GL_TEXTURE_WRAP_R })
            gl.texParameteri (GL_TEXTURE_3D, parameter, GL_CLAMP_TO_EDGE);
        // Only level 0 is uploaded. GL's default minifying filter wants mipmaps, and with it the
        // texture would be incomplete and sample as black.
        gl.texParameteri (GL_TEXTURE_3D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl.texParameteri (GL_TEXTURE_3D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl.bindTexture (GL_TEXTURE_3D, 0);
        table->unlockForWriting (values);
        functions->invalidate();

        tableBuffer = gpu.context->createColorPixel3dBuffer ({ table.get() }, false);
        tableNode = new vimor::Sampler3dTexture();
        // This reference is the scene's own and is given back in the destructor, apart from
        // whatever the lookup shader does with the node.
        tableNode->addReference();
        tableNode->setPixelBuffer (tableBuffer.get());
        // These settings are the counterpart of the filter and wrap parameters given to handTable
        // above. Change the two together, or the sides interpolate the table differently.
        auto& sampling = tableNode->sampler.samplingParameters;
        sampling.setFilters (true, true);
        sampling.setWrapModes (TextureWrapMode::clampToEdge, TextureWrapMode::clampToEdge);
        sampling.anisotropy.setValue (1);
        return tableBuffer != nullptr;
    }

    // Creates a modifier by class name, keeps a reference and appends it. The order of the calls
    // is the order of the chain, since makeEngineSide later walks this list. Null means that the
    // class is unknown or is not a colour modifier.
    vimor::ColorLayerModifier* add (const char* className)
    {
        auto* cls = qel::findClassByName (className);
        auto* modifier = cls != nullptr ? dynamic_cast<vimor::ColorLayerModifier*> (cls->createObject (nullptr)) : nullptr;
        if (modifier == nullptr)
        {
            std::fprintf (stderr, "No %s\n", className);
            return nullptr;
        }
        modifier->addReference();
        modifiers.push_back (modifier);
        return modifier;
    }

    /** The four modifiers chained over the input, and an RGBA8 target of its size at gamma 1. */
    bool makeEngineSide()
    {
        // The order is that of the steps in the hand shader's main; the operations do not commute,
        // so swapping two would change the picture. All four are created before the test, so each
        // missing class gets its own message.
        auto* tone = add ("BrightnessContrastGammaLayerModifier");
        auto* hsl = add ("HueSaturationLuminanceLayerModifier");
        auto* balance = add ("ColorBalanceLayerModifier");
        auto* lut = add ("ColorLayerModifier(LutColorModifier)");
        if (tone == nullptr || hsl == nullptr || balance == nullptr || lut == nullptr)
            return false;
        // The values from here to the highlights are written a second time, as uniforms, in
        // makeHandSide. A change on one side needs the same change on the other.
        setReal (*tone, "contrast", 0.1);
        setReal (*tone, "gamma", -0.05);
        // Kept as a pointer because engineFrame writes it before each draw, which also spares a
        // lookup by name within the measured time.
        brightness = dynamic_cast<qel::Real*> (tone->findVariable ("brightness"));
        setReal (*hsl, "hue", 0.4);
        setReal (*hsl, "saturation", 0.2);
        setReal (*hsl, "luminance", -0.05);
        setShift (*balance, "shadows", 0.3, -0.1, 0.0);
        setShift (*balance, "midtones", -0.2, 0.25, 0.1);
        setShift (*balance, "highlights", 0.1, 0.0, -0.3);
        auto* lutShader = dynamic_cast<vimor::LutColorModifier*> (lut->getShader());
        if (brightness == nullptr || lutShader == nullptr)
            return false;
        lutShader->lookUpTable.set (tableNode, true);
        // The hand side's counterpart is the pair tableScale and tableOffset.
        lutShader->setTableMapping (tableSize, glm::vec3 (0.0f), glm::vec3 (1.0f));
        // Each modifier receives the texture the one before it returned, starting from the input.
        // The last result stands for the whole chain, and it is what engineFrame draws.
        vimor::Texture* chained = input.get();
        for (auto* modifier : modifiers)
            chained = modifier->modify ({ chained, nullptr, nullptr });
        node = chained;
        if (node == nullptr)
        {
            std::fprintf (stderr, "The chain gives no texture\n");
            return false;
        }
        target = std::make_unique<vimor::FrameBufferRenderer>();
        target->setResolution (width, height);
        target->getParameters().addColorRenderTarget (RenderTargetType::pixel2dBuffer, PixelComponents::colorWithAlpha, PixelType::clamped8Bits, false, true,
                                                      CubeFace::positiveX);
        target->initialize (gpu.context.get(), nullptr, "Colour chain", false);
        // At gamma 1 the target keeps the chain's values unconverted, as the hand shader writes
        // its colour straight out.
        target->setGamma (GammaValue (1.0));
        return true;
    }

    // Uniform values belong to the program object and survive a switch to another program, so all
    // but the brightness are set once here and cost nothing in the measured frames.
    bool makeHandSide()
    {
        auto& gl = functions->gl;
        headlessGLBench::makeUnitQuadVertexArray (*functions, handVertexArray, handBuffer);
        const bool complete = headlessGLBench::makeColorTarget (*functions, width, height, handTexture, handFrameBuffer);

        handProgram = headlessGLBench::makeHandProgram (*functions, handVertexShader, handFragmentShader);
        brightnessLocation = gl.getUniformLocation (handProgram, "brightness");
        const GLint inputLocation = gl.getUniformLocation (handProgram, "inputTexture");
        const GLint tableLocation = gl.getUniformLocation (handProgram, "table");
        const GLint scaleLocation = gl.getUniformLocation (handProgram, "tableScale");
        const GLint offsetLocation = gl.getUniformLocation (handProgram, "tableOffset");
        // A location of -1 means that the linked program has no such active uniform. Only these
        // five are tested; GL silently ignores a write to location -1, so a misspelt name among
        // the others would show up only in compare.
        const bool found = brightnessLocation >= 0 && inputLocation >= 0 && tableLocation >= 0 && scaleLocation >= 0 && offsetLocation >= 0;
        if (handProgram != 0 && found)
        {
            const float n = (float) tableSize;
            gl.useProgram (handProgram);
            // Texture units 0 and 1 are the ones handFrame binds the picture and the table to.
            gl.uniform1i (inputLocation, 0);
            gl.uniform1i (tableLocation, 1);
            // Maps 0 to 1 onto the centres of the first and last texel. With n = 33 the scale is
            // 32/33 and the offset 0.5/33: 0 goes to about 0.0152, 0.5 stays at 0.5, the centre of
            // entry 16, and 1 goes to about 0.9848. Without this the outer half texels would be
            // clamped and the colours between them stretched.
            gl.uniform3f (scaleLocation, (n - 1.0f) / n, (n - 1.0f) / n, (n - 1.0f) / n);
            gl.uniform3f (offsetLocation, 0.5f / n, 0.5f / n, 0.5f / n);
            gl.uniform1f (gl.getUniformLocation (handProgram, "contrast"), 0.1f);
            gl.uniform1f (gl.getUniformLocation (handProgram, "gammaValue"), -0.05f);
            gl.uniform1f (gl.getUniformLocation (handProgram, "hue"), 0.4f);
            gl.uniform1f (gl.getUniformLocation (handProgram, "saturation"), 0.2f);
            gl.uniform1f (gl.getUniformLocation (handProgram, "luminance"), -0.05f);
            gl.uniform3f (gl.getUniformLocation (handProgram, "shadows"), 0.3f, -0.1f, 0.0f);
            gl.uniform3f (gl.getUniformLocation (handProgram, "midtones"), -0.2f, 0.25f, 0.1f);
            gl.uniform3f (gl.getUniformLocation (handProgram, "highlights"), 0.1f, 0.0f, -0.3f);
            gl.useProgram (0);
        }
        functions->invalidate();
        if (! complete || handProgram == 0 || ! found)
            std::fprintf (stderr, "The hand loop's frame buffer or program is not usable\n");
        return complete && handProgram != 0 && found;
    }

    /** The brightness of the next frame: a slow sweep, as a show would animate it. */
    double nextBrightness()
    {
        // The counter is raised first and shared by both sides. The values cycle through 0, 0.02,
        // 0.04, 0.06 and 0.08; because 5 is odd, a side that takes every second value still meets
        // all five and never gets the same one twice running.
        frame += 1;
        return 0.02 * (double) (frame % 5);
    }

    /** A frame of the chain at the next brightness. */
    void engineFrame()
    {
        brightness->setValue (nextBrightness());
        target->renderWith (*node);
        // Waits until the drawing is done, so that the work of the rasteriser's threads falls into
        // this frame's measure and not into the next one's.
        functions->gl.finish();
    }

    /** The same frame through the hand-written program. */
    void handFrame()
    {
        const auto value = (float) nextBrightness();
        auto& gl = functions->gl;
        headlessGLBench::beginHandPass (*functions, handFrameBuffer, width, height);
        gl.useProgram (handProgram);
        gl.uniform1f (brightnessLocation, value);
        // The units must match the sampler uniforms set in makeHandSide. Unit 0 comes last and so
        // stays the active one.
        gl.activeTexture (GL_TEXTURE1);
        gl.bindTexture (GL_TEXTURE_3D, handTable);
        gl.activeTexture (GL_TEXTURE0);
        gl.bindTexture (GL_TEXTURE_2D, inputName);
        gl.bindVertexArray (handVertexArray);
        gl.drawArrays (GL_TRIANGLE_STRIP, 0, 4);
        gl.finish();
        functions->invalidate(); // the raw calls went around the state cache
    }

    std::vector<std::uint8_t> readPixels (GLuint frameBuffer) { return headlessGLBench::readPixels (*functions, frameBuffer, width, height); }

    /** Both sides at the same brightness: the pixels agree within 2/255, and the picture is not
        one colour. */
    bool compare()
    {
        // Setting the counter back before each side gives both the same brightness: nextBrightness
        // raises it to 2 and returns 0.04. Without the second reset the hand side would draw at
        // 0.06.
        frame = 1;
        engineFrame();
        const auto engine = headlessGLBench::readTargetPixels (*functions, *target, width, height, "The chain");
        // An empty result means that the target could not be read, which counts as a failed
        // set-up.
        if (engine.empty())
            return false;
        frame = 1;
        handFrame();
        const auto hand = readPixels (handFrameBuffer);

        return headlessGLBench::picturesAgree ("Colour chain", engine, hand, width, height);
    }

    // Declared first and therefore destroyed last, so the context outlives the members that hold
    // GL resources.
    headlessGLBench::HeadlessContext gpu;
    GLFunctions* functions = nullptr;
    // Stays alive as long as the scene, since inputBuffer is created from a plain pointer to it.
    std::unique_ptr<OwnedColor2dBuffer> image;
    std::shared_ptr<Pixel2dBuffer> inputBuffer;
    GLuint inputName = 0;
    std::unique_ptr<vimor::Sampler2dTexture> input;
    std::unique_ptr<OwnedColor3dBuffer> table;
    std::shared_ptr<Pixel3dBuffer> tableBuffer;
    vimor::Sampler3dTexture* tableNode = nullptr;
    std::vector<vimor::ColorLayerModifier*> modifiers;
    // Points into the first modifier of the chain and is valid only while that modifier is
    // referenced.
    qel::Real* brightness = nullptr;
    // The texture returned by the last modifier; the scene takes no reference to it and does not
    // release it.
    vimor::Texture* node = nullptr;
    std::unique_ptr<vimor::FrameBufferRenderer> target;
    GLuint handProgram = 0, handVertexArray = 0, handBuffer = 0, handFrameBuffer = 0, handTexture = 0, handTable = 0;
    GLint brightnessLocation = -1;
    std::int64_t frame = 0;
    bool ready = false;
};

std::unique_ptr<Scene> sceneInstance;

Scene& scene()
{
    return pairedRatio::sceneOf (sceneInstance);
}

/** The chain's frame against the hand-written program's, interleaved. */
void BM_ColorChainAgainstHandWritten (benchmark::State& state)
{
    pairedRatio::measureScene (state, scene(), pairs, "Colour modifier chain / hand-written program at 1920x1080");
}

// One iteration, because the repetition is done inside, by the number of pairs; more would repeat
// the entire measurement.
BENCHMARK (BM_ColorChainAgainstHandWritten)->Iterations (1)->Unit (benchmark::kMillisecond);

} // namespace colorModifierChainBench

int main (int argc, char** argv)
{
    // Has to come before runMain, so that the pair count is set by the time the benchmark reads
    // it.
    pairedRatio::takePairsArgument (argc, argv, colorModifierChainBench::pairs);
    return pairedRatio::runMain (argc, argv, colorModifierChainBench::sceneInstance);
}
