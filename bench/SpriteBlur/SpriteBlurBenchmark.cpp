// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The sprite blur over a 960×540 layer at radius 8, full mask, average aggregator and an opaque
// white sprite: through the engine (the algorithm's scatter into its two RGBA32F targets, then its
// output node drawn into an RGBA8 frame buffer) and through hand-written GL doing the same work:
// one point per input pixel, one instance per row, a geometry stage making each point's quad, the
// aggregator's two values added by blending into two RGBA32F targets, and a dividing pass into
// RGBA8. The input is a procedural pattern both sides compute the same way, at gamma 1.
// The two run interleaved after a common warm-up (PairedRatio.h): the median of the per-pair
// ratios of process CPU time (llvmpipe's threads included), its quartiles and the load average are
// printed. The set-up fails the program (exit 1, the reason printed) on a GL error, or when the two
// pictures differ by more than 2/255 on a channel, or the picture is one colour.
#include "../Support/HeadlessGLBenchSupport.h"
#include "../Support/PairedRatio.h"
#include "../Support/TwoDimensionalLayersBenchSupport.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Graphics/Buffer/FrameBuffer.h"
#include "Libraries/VimorSDK/Graphics/Renderer/FrameBufferRenderer.h"
#include "Libraries/VimorSDK/Graphics/Texture/UniformTexture.h"
#include "Libraries/VimorSDK/Layer/2d/LayerGenerator.h"
#include "Plugins/Standard/2dLayers/Modifier/Blur/Algorithm/SpriteBlurAlgorithm.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace spriteBlurBench
{
using namespace graphics;

// BenchSineTexture's shader returns ivec2 (960, 540) as literal text and the benchmark's label
// spells out the size too, so a change here has to be made in both places as well.
constexpr int width = 960, height = 540;
// In pixels. The engine gets it through request.radius and the scatter through its "radius"
// uniform, so both sides follow this one constant; only the benchmark's label repeats the number.
constexpr double radius = 8.0;
/** Measured pairs (--pairs=N to change). */
int pairs = 12;

// Stores the text as a state of the class being declared, not of one object, so instances of that
// class share it.
void declareText (qel::DeclarationContext& c, const char* name, const char* text)
{
    c.getClass().setState (name, std::make_shared<qel::State> (juce::String (text)));
}

/** (0.5 + 0.5 sin (40 u), 0.5 + 0.5 sin (30 v), 0.5 + 0.5 sin (25 (u + v)), 1). */
class BenchSineTexture : public vimor::Texture
{
    QEL_OBJECT (BenchSineTexture, vimor::Texture)

public:
    // The formula in this source must stay identical to pattern() in scatterGeometryShader,
    // because the hand-written side never samples this texture but evaluates the pattern itself.
    // If only one of them is edited, the two inputs differ and compare() sees two different
    // pictures.
    static void declareAttributes (qel::DeclarationContext& c)
    {
        declareText (c, "shaderSourceCode",
                     "#include \"Texture.kglsl\"\n"
                     "struct BenchSineTexture : Texture\n"
                     "{\n"
                     "    ivec2 getResolution() { return ivec2 (960, 540); }\n"
                     "    vec4 compute (mat3 c)\n"
                     "    {\n"
                     "        vec2 p = c[2].xy / c[2].z;\n"
                     "        return vec4 (0.5 + 0.5 * sin (40.0 * p.x), 0.5 + 0.5 * sin (30.0 * p.y), 0.5 + 0.5 * sin (25.0 * (p.x + p.y)), 1.0);\n"
                     "    }\n"
                     "};\n");
    }
    BenchSineTexture() : Texture (staticMetaClass) {}
};

/** An opaque white sprite. */
class BenchWhiteSprite : public vimor::LayerGenerator
{
    QEL_OBJECT (BenchWhiteSprite, vimor::LayerGenerator)

public:
    BenchWhiteSprite() { white.color.setRGBA (1.0, 1.0, 1.0, 1.0); }
    // Hands out the address of a member, so the pointer is good only while this sprite lives and
    // the caller must not delete it.
    vimor::Texture* getRawTexture() override { return &white; }
    glm::vec2 getSize() const override { return { 0.0f, 0.0f }; }
    glm::vec2 getResolution() const override { return { 16.0f, 16.0f }; }
    vimor::UniformTexture white;
};

class BenchLibrary : public qel::Library
{
public:
    // The names registered here are the ones makeEngineSide() passes to findClassByName, so a
    // renamed class has to be renamed there as well.
    BenchLibrary()
    {
        qel::declareClass<BenchSineTexture> (*this, "BenchSineTexture", "Texture");
        qel::declareClass<BenchWhiteSprite> (*this, "BenchWhiteSprite", "LayerGenerator");
    }
    juce::String getName() const override { return "SpriteBlurBench"; }
};

// Point i of instance r is input pixel (i, r).
const char* const scatterVertexShader = R"(#version 330 core
in vec3 position;
out float column;
out float row;
void main()
{
    column = position.x;
    row = float (gl_InstanceID);
    gl_Position = vec4 (0.0, 0.0, 0.0, 1.0);
}
)";

// The pixel's quad: the pixel itself plus the radius on each side, coloured by the input there
// (texture space, y down).
const char* const scatterGeometryShader = R"(#version 330 core
layout (points) in;
layout (triangle_strip, max_vertices = 4) out;
uniform vec2 resolution;
uniform float radius;
in float column[];
in float row[];
out vec4 colour;
out vec2 uv;

vec4 pattern (vec2 p)
{
    return vec4 (0.5 + 0.5 * sin (40.0 * p.x), 0.5 + 0.5 * sin (30.0 * p.y), 0.5 + 0.5 * sin (25.0 * (p.x + p.y)), 1.0);
}

void main()
{
    vec2 pixel = 1.0 / resolution;
    vec2 c = (vec2 (column[0], row[0]) + 0.5) * pixel;
    vec4 inputColour = pattern (c);
    vec2 extent = pixel * 0.5 + radius / resolution;
    for (int corner = 0; corner < 4; ++corner)
    {
        vec2 k = vec2 (float (corner % 2), float (corner / 2));
        vec2 p = c + (2.0 * k - 1.0) * extent;
        gl_Position = vec4 (2.0 * p.x - 1.0, 1.0 - 2.0 * p.y, 0.0, 1.0);
        colour = inputColour;
        uv = k;
        EmitVertex();
    }
    EndPrimitive();
}
)";

// The average aggregator's two values with the white sprite's weights.
const char* const scatterFragmentShader = R"(#version 330 core
in vec4 colour;
in vec2 uv;
layout (location = 0) out vec4 data1;
layout (location = 1) out vec4 data2;
void main()
{
    vec4 weights = vec4 (1.0);
    vec4 w = vec4 (weights.rgb * weights.a, weights.a);
    data1 = vec4 (colour.rgb * colour.a, colour.a) * w;
    data2 = w;
}
)";

// Stretches the unit quad over the whole target. Position (0, 0) lands at clip (-1, -1) with uv
// (0, 1), and position (1, 1) lands at clip (1, 1) with uv (1, 0).
const char* const divideVertexShader = R"(#version 330 core
in vec3 position;
out vec2 uv;
void main()
{
    uv = vec2 (position.x, 1.0 - position.y); // texture space, y down
    gl_Position = vec4 (position.xy * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Turns uv back to y up before sampling, since the sums were rendered y up. An inner pixel is
// covered by 17 × 17 = 289 quads, so data2 holds 289 and data1 the sum of 289 input colours; a
// corner pixel gets 9 × 9 = 81. The max keeps a pixel that no quad reached from dividing by zero:
// its quotient has alpha 0 and the pixel becomes transparent black. Elsewhere the colour is
// divided by its alpha, which undoes the premultiplication.
const char* const divideFragmentShader = R"(#version 330 core
uniform sampler2D data1;
uniform sampler2D data2;
in vec2 uv;
layout (location = 0) out vec4 color0;
void main()
{
    vec2 t = vec2 (uv.x, 1.0 - uv.y);
    vec4 r = texture (data1, t) / max (texture (data2, t), vec4 (1e-30));
    color0 = r.a > 0.0 ? clamp (vec4 (r.rgb / r.a, r.a), 0.0, 1.0) : vec4 (0.0);
}
)";

// Holds both sides of the comparison. setUpPairedScene and measureScene are handed the scene
// itself, so the names and signatures of its methods and members are what those helpers have to
// work with. makeEngineSide() and makeHandSide() build the two sides, engineFrame() and
// handFrame() draw one complete frame each, and compare() checks one against the other.
struct Scene
{
    Scene()
    {
        // The classes have to be registered before the set-up, because makeEngineSide() finds the
        // blur, the pattern, the sprite and the aggregator by name.
        headlessGLBench::load2dLayersClasses (new BenchLibrary());
        ready = headlessGLBench::setUpPairedScene (*this);
    }

    // Runs while gpu is still alive, as members are destroyed after this body; GL objects
    // therefore have to be released here.
    ~Scene()
    {
        // A null pointer means there are no GL functions to delete with. After a set-up that
        // stopped half way, the names not yet generated are still 0, and GL ignores 0 in these
        // delete calls.
        if (functions != nullptr)
        {
            auto& gl = functions->gl;
            headlessGLBench::releaseHandObjects (*functions, divideProgram, quadVertexArray, quadBuffer, handFrameBuffer, handTexture);
            gl.deleteProgram (scatterProgram);
            gl.deleteVertexArrays (1, &pointVertexArray);
            gl.deleteBuffers (1, &pointBuffer);
            gl.deleteFramebuffers (1, &dataFrameBuffer);
            gl.deleteTextures (2, dataTextures);
            functions->invalidate();
        }
        // The renderer goes before the blur whose output it drew, and before the context it was
        // initialized with.
        target.reset();
        if (blur != nullptr)
        {
            // Balances the preload() in makeEngineSide() and has to come first, since releasing
            // the reference may destroy the object.
            blur->unload();
            blur->releaseReference();
        }
        // Either pointer can still be null when makeEngineSide() gave up early.
        for (qel::Object* object : std::initializer_list<qel::Object*> { input, aggregator })
            if (object != nullptr)
                object->releaseReference();
    }

    // Builds the blur, its input, its aggregator and the request that engineFrame() reuses
    // unchanged, then the 8-bit target the output is drawn into. False means that the engine side
    // cannot be used.
    bool makeEngineSide()
    {
        auto* cls = qel::findClassByName ("SpriteBlurAlgorithm");
        blur = cls != nullptr ? dynamic_cast<vimor::SpriteBlurAlgorithm*> (cls->createObject (nullptr)) : nullptr;
        if (blur == nullptr)
        {
            std::fprintf (stderr, "No sprite blur\n");
            return false;
        }
        // The scene keeps its own reference, which the destructor gives back.
        blur->addReference();
        blur->sprite.set (qel::findClassByName ("BenchWhiteSprite")->createObject (nullptr), true);
        input = dynamic_cast<vimor::Texture*> (qel::findClassByName ("BenchSineTexture")->createObject (nullptr));
        aggregator = dynamic_cast<vimor::ColorAggregator*> (qel::findClassByName ("AverageColorAggregator")->createObject (nullptr));
        if (input == nullptr || aggregator == nullptr)
            return false;
        input->addReference();
        aggregator->addReference();
        // Full white everywhere, so the mask does not alter any sprite. The hand-written shaders
        // have no mask term at all and match only as long as this stays white.
        mask.color.setRGBA (1.0, 1.0, 1.0, 1.0);
        // Both resolutions are the full layer, the same size as the hand side's floating-point
        // targets, so both sides scatter one sprite per pixel at full size.
        request.resolution = request.workingResolution = { width, height };
        request.radius = radius;
        // The hand-written shaders contain no gamma conversion, so this value and the target's
        // gamma below both have to stay at 1 for the pictures to match.
        request.renderingGamma = 1.0;
        request.mipMapping = false;
        request.aggregator = aggregator;
        request.maskTexture = &mask;

        // No rendering service here: the algorithm's frame buffer takes the context directly.
        blur->preload();
        blur->getRenderer().initialize (gpu.context.get(), blur, "SpriteBlur", false);

        target = std::make_unique<vimor::FrameBufferRenderer>();
        target->setResolution (width, height);
        // Eight clamped bits per channel, like the RGBA8 picture the hand side's dividing pass
        // writes.
        target->getParameters().addColorRenderTarget (RenderTargetType::pixel2dBuffer, PixelComponents::colorWithAlpha, PixelType::clamped8Bits, false, true,
                                                      CubeFace::positiveX);
        target->initialize (gpu.context.get(), nullptr, "SpriteBlur", false);
        target->setGamma (GammaValue (1.0));
        return true;
    }

    // Builds the three-stage program; the dividing program, with its two stages, goes through
    // makeHandProgram instead. A stage that fails does not end the loop, so the logs of all
    // failing stages are printed in one run. Returns 0 on failure, with the program already
    // deleted; otherwise the scene owns the program and its destructor deletes it.
    GLuint makeScatterProgram()
    {
        auto& gl = functions->gl;
        const auto program = gl.createProgram();
        bool compiled = true;
        for (const auto& [type, source] : { std::pair { GL_VERTEX_SHADER, scatterVertexShader }, std::pair { GL_GEOMETRY_SHADER, scatterGeometryShader },
                                            std::pair { GL_FRAGMENT_SHADER, scatterFragmentShader } })
        {
            const auto shader = gl.createShader ((GLenum) type);
            gl.shaderSource (shader, 1, &source, nullptr);
            gl.compileShader (shader);
            GLint status = 0;
            gl.getShaderiv (shader, GL_COMPILE_STATUS, &status);
            if (status == 0)
            {
                char log[2048] = {};
                gl.getShaderInfoLog (shader, sizeof (log), nullptr, log);
                std::fprintf (stderr, "A hand-written shader does not compile: %s\n", log);
                compiled = false;
            }
            gl.attachShader (program, shader);
            // An attached shader is only marked for deletion here; GL frees it when the program
            // lets go of it, so nothing has to be deleted later.
            gl.deleteShader (shader);
        }
        // Takes effect only at the next link, so it must stay above linkProgram. It ties
        // "position" to the location that the point vertex array uses.
        gl.bindAttribLocation (program, positionLocation, "position");
        gl.linkProgram (program);
        GLint linked = 0;
        gl.getProgramiv (program, GL_LINK_STATUS, &linked);
        if (! compiled || linked == 0)
        {
            std::fprintf (stderr, "The hand-written scatter does not link\n");
            gl.deleteProgram (program);
            return 0;
        }
        return program;
    }

    // Creates everything handFrame() needs, so that a measured frame only binds and draws.
    // positionLocation has to be found first, because both the point vertex array and the scatter
    // program depend on it.
    bool makeHandSide()
    {
        auto& gl = functions->gl;
        // Takes the location from the engine's shader interface; without an attribute of that name
        // it stays at 0.
        for (const auto& a : vimor::RenderingService::makeShaderInterface().attributes)
            if (a.name == "position")
                positionLocation = (GLuint) a.location;
        headlessGLBench::makeUnitQuadVertexArray (*functions, quadVertexArray, quadBuffer);
        const bool complete = headlessGLBench::makeColorTarget (*functions, width, height, handTexture, handFrameBuffer);

        // One vertex per column, with the column number in x. The row comes from gl_InstanceID, so
        // 960 vertices serve all 960 × 540 = 518,400 pixels.
        std::vector<float> points;
        for (int i = 0; i < width; ++i)
            points.insert (points.end(), { (float) i, 0.0f, 0.0f });
        gl.genVertexArrays (1, &pointVertexArray);
        gl.genBuffers (1, &pointBuffer);
        gl.bindVertexArray (pointVertexArray);
        gl.bindBuffer (GL_ARRAY_BUFFER, pointBuffer);
        gl.bufferData (GL_ARRAY_BUFFER, (GLsizeiptr) (points.size() * sizeof (float)), points.data(), GL_STATIC_DRAW);
        gl.enableVertexAttribArray (positionLocation);
        gl.vertexAttribPointer (positionLocation, 3, GL_FLOAT, GL_FALSE, 3 * sizeof (float), nullptr);
        gl.bindVertexArray (0);

        // Floating-point storage is needed because the blended sums go far past 1, up to 289 in
        // data2, where an 8-bit target would clamp them.
        gl.genTextures (2, dataTextures);
        gl.genFramebuffers (1, &dataFrameBuffer);
        gl.bindFramebuffer (GL_FRAMEBUFFER, dataFrameBuffer);
        for (int i = 0; i < 2; ++i)
        {
            gl.bindTexture (GL_TEXTURE_2D, dataTextures[i]);
            gl.texImage2D (GL_TEXTURE_2D, 0, GL_RGBA32F, width, height, 0, GL_RGBA, GL_FLOAT, nullptr);
            // Only level 0 exists, and GL's default minifying filter expects mipmaps, which would
            // leave the texture incomplete. Nearest also fits the dividing pass, which reads
            // exactly one texel per pixel.
            gl.texParameteri (GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            gl.texParameteri (GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            // Attachment i receives the fragment output at location i: data1 goes into texture 0
            // and data2 into texture 1.
            gl.framebufferTexture2D (GL_FRAMEBUFFER, (GLenum) (GL_COLOR_ATTACHMENT0 + i), GL_TEXTURE_2D, dataTextures[i], 0);
        }
        const GLenum buffers[] = { GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1 };
        // A new frame buffer object draws into attachment 0 only, so without this call data2 would
        // never be written. The setting is stored in the object and is made just once.
        gl.drawBuffers (2, buffers);
        // Checks whichever frame buffer is bound, so it has to come before the unbinding below.
        const bool dataComplete = glCheckFramebufferStatus (GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        gl.bindFramebuffer (GL_FRAMEBUFFER, 0);
        gl.bindTexture (GL_TEXTURE_2D, 0);

        scatterProgram = makeScatterProgram();
        divideProgram = headlessGLBench::makeHandProgram (*functions, divideVertexShader, divideFragmentShader);
        // Uniform values stay with their program, so setting them once is enough and handFrame()
        // does not repeat it. glUniform acts on the current program, hence the useProgram before
        // each group.
        if (scatterProgram != 0 && divideProgram != 0)
        {
            gl.useProgram (scatterProgram);
            gl.uniform2f (gl.getUniformLocation (scatterProgram, "resolution"), (float) width, (float) height);
            gl.uniform1f (gl.getUniformLocation (scatterProgram, "radius"), (float) radius);
            gl.useProgram (divideProgram);
            gl.uniform1i (gl.getUniformLocation (divideProgram, "data1"), 0);
            gl.uniform1i (gl.getUniformLocation (divideProgram, "data2"), 1);
            gl.useProgram (0);
        }
        // The engine tracks GL state in a cache that these direct calls bypassed; it has to be
        // told before the engine draws again.
        functions->invalidate();
        const bool usable = complete && dataComplete && scatterProgram != 0 && divideProgram != 0;
        if (! usable)
            std::fprintf (stderr, "The hand loop's frame buffers or programs are not usable\n");
        return usable;
    }

    /** The sprite blur's frame and its output drawn. */
    void engineFrame()
    {
        // A null output skips the drawing, and either failure is counted instead of stopping the
        // frame.
        auto* output = blur->blur (request, input);
        if (output == nullptr || target->renderWith (*output) == nullptr)
            ++failedFrames;
        // Waits until GL has completed the frame, so its work is charged to this side and does not
        // spill into the other side's turn. handFrame() ends in the same way.
        functions->gl.finish();
    }

    /** The same frame by hand. */
    void handFrame()
    {
        auto& gl = functions->gl;
        headlessGLBench::beginHandPass (*functions, dataFrameBuffer, width, height);
        // Source plus destination for colour and alpha, in both attachments, which is how the
        // overlapping quads add up to the aggregator's two sums.
        gl.enable (GL_BLEND);
        gl.blendEquation (GL_FUNC_ADD);
        gl.blendFuncSeparate (GL_ONE, GL_ONE, GL_ONE, GL_ONE);
        gl.useProgram (scatterProgram);
        gl.bindVertexArray (pointVertexArray);
        // Vertex i of instance r becomes the quad of pixel (i, r). Each quad reaches 0.5 + 8 = 8.5
        // pixels from its centre and so covers 17 × 17 pixels.
        gl.drawArraysInstanced (GL_POINTS, 0, width, height);
        // The dividing pass has to replace the target's pixels; with blending left on, its result
        // would be added to them.
        gl.disable (GL_BLEND);

        headlessGLBench::beginHandPass (*functions, handFrameBuffer, width, height);
        gl.useProgram (divideProgram);
        // Units 0 and 1 match the sampler values that makeHandSide() set for data1 and data2.
        for (int i = 0; i < 2; ++i)
        {
            gl.activeTexture ((GLenum) (GL_TEXTURE0 + i));
            gl.bindTexture (GL_TEXTURE_2D, dataTextures[i]);
        }
        gl.activeTexture (GL_TEXTURE0);
        gl.bindVertexArray (quadVertexArray);
        gl.drawArrays (GL_TRIANGLE_STRIP, 0, 4);
        gl.finish();
        functions->invalidate(); // the raw calls went around the state cache
    }

    // Draws one frame on each side and compares the pixels. The engine's frame is checked first,
    // so a failed blur or read-back returns false before the hand side draws.
    bool compare()
    {
        engineFrame();
        const auto engine = headlessGLBench::readTargetPixels (*functions, *target, width, height, "The sprite blur");
        if (engine.empty() || failedFrames != 0)
            return false;
        handFrame();
        const auto hand = headlessGLBench::readPixels (*functions, handFrameBuffer, width, height);
        return headlessGLBench::picturesAgree ("Sprite blur", engine, hand, width, height);
    }

    // Declared first and therefore destroyed last, after the members that depend on the context.
    headlessGLBench::HeadlessContext gpu;
    GLFunctions* functions = nullptr;
    vimor::SpriteBlurAlgorithm* blur = nullptr;
    vimor::Texture* input = nullptr;
    vimor::ColorAggregator* aggregator = nullptr;
    vimor::UniformTexture mask;
    vimor::BlurRequest request;
    std::unique_ptr<vimor::FrameBufferRenderer> target;
    GLuint positionLocation = 0, scatterProgram = 0, divideProgram = 0, pointVertexArray = 0, pointBuffer = 0, quadVertexArray = 0, quadBuffer = 0;
    GLuint dataFrameBuffer = 0, dataTextures[2] = {}, handFrameBuffer = 0, handTexture = 0;
    // Only ever counted up here, so one failed frame before or during compare() is enough to fail
    // it.
    int failedFrames = 0;
    bool ready = false;
};

// Shared by the benchmark function and main, which both go through the pairedRatio helpers to
// reach it.
std::unique_ptr<Scene> sceneInstance;

/** The sprite blur's frame against the hand-written scatter's, interleaved. */
void BM_SpriteBlurAgainstHandWritten (benchmark::State& state)
{
    pairedRatio::measureScene (state, pairedRatio::sceneOf (sceneInstance), pairs, "Sprite blur / hand-written scatter at 960x540, radius 8");
}

// One iteration is enough, because the repetition comes from the pair count given to measureScene.
BENCHMARK (BM_SpriteBlurAgainstHandWritten)->Iterations (1)->Unit (benchmark::kMillisecond);

} // namespace spriteBlurBench

// The pair count is taken from the arguments first, so that it is already set when the benchmark
// runs.
int main (int argc, char** argv)
{
    pairedRatio::takePairsArgument (argc, argv, spriteBlurBench::pairs);
    return pairedRatio::runMain (argc, argv, spriteBlurBench::sceneInstance);
}
