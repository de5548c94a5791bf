// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// 10^6 points through a test vertex modifier that writes the weight of a group of three vertex
// masks (a linear mask added, a sphere mask multiplied at 0.8, a random mask added at 0.5) and its
// derivatives into the vertex colour, drawn by the engine's renderer with the masks prepared each
// iteration and the colours (the records the modifier writes) captured by transform feedback,
// against a hand-written GLSL vertex shader computing the same weights and writing the same
// records, on the headless EGL display. The two run interleaved after a common warm-up
// (PairedRatio.h): the median of the per-pair ratios of process CPU time, its quartiles and the
// load average are printed. The set-up fails the program (exit 1, the reason printed) on a GL
// error, when the two captures differ by more than 1e-5 on a weight or 1e-3 on a derivative, or
// when the weights do not vary.
#include "../Support/PluginBenchSupport.h"
#include "../Support/GLBenchChecks.h"
#include "../Support/HeadlessGLBenchSupport.h"
#include "../Support/PairedRatio.h"
#include "Libraries/Framework/Library/QelLibrary.h"
#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Graphics/Buffer/TransformFeedback.h"
#include "Libraries/Graphics/OpenGL/GLBuffer.h"
#include "Libraries/Graphics/OpenGL/GLBufferAdapter.h"
#include "Libraries/Graphics/OpenGL/GraphicsLibrary.h"
#include "Libraries/VimorSDK/Graphics/Geometry/BufferArrayGeometry.h"
#include "Libraries/VimorSDK/Graphics/Geometry/VertexModifier.h"
#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/Renderer/FrameBufferRenderer.h"
#include "Libraries/VimorSDK/Layer/3d/VertexMask.h"
#include "Libraries/VimorSDK/Library/VimorSDKLibrary.h"
#include "Plugins/Standard/2dLayers/Library/_2dLayersLibrary.h"
#include "Plugins/Standard/3dLayers/Library/_3dLayersLibrary.h"
#include "Plugins/Standard/Tool/Library/ToolLibrary.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace vertexMaskBench
{
using namespace graphics;

// Computes the same mask weights for the same points in two ways, through the engine's vertex
// modifier and through a plain GLSL program, and compares both the values and the time. Scene owns
// both sides: makeEngineSide and makeHandSide fill their buffers from makePoint, engineFrame and
// handFrame each draw once into a transform feedback buffer, and compare reads both buffers back.
// The two sides share one GL context, so code that calls GL directly has to invalidate the
// engine's cached state before the engine draws again.
constexpr int numPoints = 1000000;
/** Measured pairs (--pairs=N to change). */
int pairs = 30;

/** Writes its mask's (weight, d/dt, d/db) into the vertex colour, alpha 1. */
class MaskWeightModifier : public vimor::VertexModifier
{
    QEL_OBJECT (MaskWeightModifier, vimor::VertexModifier)

public:
    // Stores the GLSL struct as the class's shader source. Its mask member carries the same name
    // as the variable declared in declareVariables; keep the two names in step.
    static void declareAttributes (qel::DeclarationContext& c)
    {
        c.getClass().setState ("shaderSourceCode", std::make_shared<qel::State> (juce::String ("#include \"VertexModifier.kglsl\"\n"
                                                                                               "#include \"VertexMask.kglsl\"\n"
                                                                                               "struct MaskWeightModifier : VertexModifier\n"
                                                                                               "{\n"
                                                                                               "    VertexMask mask;\n"
                                                                                               "    void modify (inout VertexAttributes attributes)\n"
                                                                                               "    {\n"
                                                                                               "        attributes.color = vec4 (mask.compute (attributes), 1.0);\n"
                                                                                               "    }\n"
                                                                                               "};\n")));
    }
    // The name given here is also the key under which makeEngineSide loads the group, as "{mask =
    // ...}".
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&MaskWeightModifier::mask, "OwnedPointer(VertexMask)", "mask"); }
    MaskWeightModifier() : VertexModifier (staticMetaClass) { mask.setParent (this); }

    // Filled from groupText by makeEngineSide, which gives up if it is still null afterwards.
    qel::OwnedPointer<vimor::VertexMask> mask;
};

// Registers the test modifier on construction, so that it can be found by class name like the
// engine's own classes.
class VertexMaskBenchLibrary : public qel::Library
{
public:
    VertexMaskBenchLibrary() { qel::declareClass<MaskWeightModifier> (*this, "MaskWeightModifier", "VertexModifier"); }
    juce::String getName() const override { return "VertexMaskBench"; }
};

// The group's members, as object text and as the hand shader's constants.
const char* const groupText = "=> 'GroupVertexMask {masks = {"
                              "=> 'LinearVertexMask {segment = {begin = {x = -0.8, y = -0.6, z = 0.1}, end = {x = 0.9, y = 0.7, z = -0.4}}}, "
                              "=> 'SphereVertexMask {sphere = {center = {x = 0.1, y = 0.2, z = 0.0}, radius = 0.9}, exponent = 1.5, blendingMode = \"multiply\", opacity = 0.8}, "
                              "=> 'RandomVertexMask {seed = {value = 2}, power = 1.0, opacity = 0.5}"
                              "}}";

// Segment, sphere, exponent and the opacities 0.8 and 0.5 repeat groupText, so change both
// together or the records no longer agree. The random functions put hash bits into the mantissa of
// a float in [1, 2) and subtract 1, giving [0, 1). Opacity blends a factor towards 1: outside the
// sphere m is 0, so the linear weight is multiplied by mix (1, 0, 0.8) = 0.2. The random mask then
// adds less than 0.5 to the weight and leaves the derivatives alone.
const char* const handVertexShader = R"(#version 330 core
in vec3 position;
in vec3 tangent;
in vec3 bitangent;
out vec4 var_color;

uint hash (uint x)
{
    x += (x << 10u);
    x ^= (x >> 6u);
    x += (x << 3u);
    x ^= (x >> 11u);
    x += (x << 15u);
    return x;
}

float floatConstruct (uint m)
{
    return uintBitsToFloat ((m & 0x007FFFFFu) | 0x3F800000u) - 1.0;
}

float random (float x)
{
    return floatConstruct (hash (floatBitsToUint (x)));
}

float random2 (vec2 v)
{
    uvec2 u = floatBitsToUint (v);
    return floatConstruct (hash (u.x ^ hash (u.y)));
}

const vec3 segmentBegin = vec3 (-0.8, -0.6, 0.1);
const vec3 segmentEnd = vec3 (0.9, 0.7, -0.4);
const vec4 sphere = vec4 (0.1, 0.2, 0.0, 0.9);
const float exponent = 1.5;

void main()
{
    // The vertex seed as the engine's geometry derives it without seeds: from the vertex index.
    float s = random2 (vec2 (float (gl_VertexID), float (gl_InstanceID)));

    vec3 d = segmentEnd - segmentBegin;
    float l = length (d);
    vec3 dir = d / l;
    vec3 r = vec3 (clamp (dot (position - segmentBegin, dir) / l, 0.0, 1.0), dot (tangent, dir) / l, dot (bitangent, dir) / l);

    vec3 q = position - sphere.xyz;
    float distance = length (q);
    vec3 m = vec3 (0.0);
    if (distance == 0.0)
        m = vec3 (1.0, 0.0, 0.0);
    else if (distance <= sphere.w)
    {
        float k = 1.0 - distance / sphere.w;
        float p = exponent * pow (k, exponent - 1.0);
        m = vec3 (pow (k, exponent), -p * dot (tangent, q), -p * dot (bitangent, q));
    }
    m.x = clamp (m.x, 0.0, 1.0);
    r *= mix (vec3 (1.0), m, 0.8);

    r.x += 0.5 * clamp (random (s + 53.0), 0.0, 1.0);
    // The group is a mask too: its own weight is clamped.
    r.x = clamp (r.x, 0.0, 1.0);

    var_color = vec4 (r, 1.0);
    gl_Position = vec4 (position, 1.0);
}
)";

/** Point i of n: a spread over [-1, 1]^3 with a turning tangent frame. */
void makePoint (int i, glm::vec3& position, glm::vec3& tangent, glm::vec3& bitangent)
{
    // Runs from 0 up to just below 1, so it depends on the index alone and both sides get
    // identical points.
    const float t = (float) i / (float) numPoints;
    // x and y sweep their range 97 and 131 times while z rises once, which spreads the points
    // through the cube. Point 500000 has t = 0.5, so 48.5 and 65.5 both leave 0.5 and the position
    // is (0, 0, 0).
    position = { 2.0f * std::fmod (t * 97.0f, 1.0f) - 1.0f, 2.0f * std::fmod (t * 131.0f, 1.0f) - 1.0f, 2.0f * t - 1.0f };
    const float a = 6.2831853f * std::fmod (t * 17.0f, 1.0f);
    tangent = { std::cos (a), std::sin (a), 0.0f };
    // Perpendicular to the tangent and of length 1, as 0.6 squared plus 0.8 squared is 1. The z
    // part tilts the frame, so the derivatives depend on all three axes of the masks.
    bitangent = { -std::sin (a) * 0.6f, std::cos (a) * 0.6f, 0.8f };
}

// Everything both sides need, kept for the whole run so that the timed frames create none of it.
// Set-up can stop half way, so the members start out null or zero and the destructor tests the
// pointers it uses.
struct Scene
{
    Scene()
    {
        auto& top = qel::initializeClassSystem();
        top.addChildLibrary (new graphics::GraphicsLibrary());
        top.addChildLibrary (new vimor::VimorSDKLibrary());
        benchSupport::add3dLayersPlugins (top);
        // Added after the SDK library, because the test modifier names VertexModifier as its base
        // class.
        top.addChildLibrary (new VertexMaskBenchLibrary());
        // The result is kept, not thrown, so a scene whose set-up failed is still destroyed in the
        // normal way.
        ready = headlessGLBench::setUpPairedScene (*this);
    }

    ~Scene()
    {
        // Null when set-up ended before there were GL functions; then there are no hand-made GL
        // objects to delete either.
        if (functions != nullptr)
        {
            auto& gl = functions->gl;
            GLuint buffers[] = { handVertices, handCapture };
            // GL ignores the name 0, so buffers that were never generated do no harm here.
            gl.deleteBuffers (2, buffers);
            headlessGLBench::releaseHandObjects (*functions, handProgram, handVertexArray, 0, handFrameBuffer, handTexture);
            functions->invalidate();
        }
        // The renderer goes before the modifier and geometry it has drawn with, and while the GL
        // context still exists.
        target.reset();
        if (modifier != nullptr)
            modifier->releaseReference();
        if (geometry != nullptr)
            geometry->releaseReference();
    }

    bool makeEngineSide()
    {
        geometry = dynamic_cast<vimor::BufferArrayGeometry*> (qel::findClassByName ("OwnedBufferArrayGeometry")->createObject (nullptr));
        modifier = dynamic_cast<MaskWeightModifier*> (qel::findClassByName ("MaskWeightModifier")->createObject (nullptr));
        if (geometry == nullptr || modifier == nullptr)
        {
            std::fprintf (stderr, "The geometry or the test modifier cannot be made\n");
            return false;
        }
        geometry->addReference();
        modifier->addReference();
        // Reserves all points at once and returns pointers for filling them in place. Null
        // positions mean that the buffers could not take them.
        const auto range = geometry->appendVerticesWithTangents ((std::uint32_t) numPoints);
        if (range.positions == nullptr)
        {
            std::fprintf (stderr, "The points do not fit in the geometry's buffers\n");
            return false;
        }
        for (int i = 0; i < numPoints; ++i)
        {
            makePoint (i, range.positions[i], range.tangents[i], range.bitangents[i]);
            // Tangent and bitangent are perpendicular unit vectors, so the cross product is
            // already about unit length; normalising removes the rounding.
            range.normals[i] = glm::normalize (glm::cross (range.tangents[i], range.bitangents[i]));
            range.texCoords[i] = glm::vec2 (0.0f);
        }

        juce::String errors;
        {
            qel::ToStringExecutionContext context (&errors);
            // The group text is wrapped in an object with a mask entry, so loading it into the
            // modifier sets that member and leaves the rest alone.
            if (auto state = qel::State::parse (context, juce::String ("{mask = ") + groupText + "}", "bench"))
                qel::loadObjectFromState (*modifier, context, state, 0);
        }
        group = modifier->mask.get();
        // Messages count as failure even when a mask exists: a group that loaded only in part
        // would be timed against a shader doing more work.
        if (group == nullptr || errors.isNotEmpty())
        {
            std::fprintf (stderr, "The mask group did not load: %s\n", errors.toRawUTF8());
            return false;
        }

        target = std::make_unique<vimor::FrameBufferRenderer>();
        // One pixel is enough, since rasterisation is off during the draw and nothing reaches the
        // target.
        target->setResolution (1, 1);
        target->getParameters().addColorRenderTarget (RenderTargetType::pixel2dBuffer, PixelComponents::colorWithAlpha, PixelType::clamped8Bits, false, true,
                                                      CubeFace::positiveX);
        target->initialize (gpu.context.get(), nullptr, "Masks", false);

        // The records, interleaved; the array holds the capture buffer's reference.
        captureBuffer = headlessGLBench::makeCaptureBuffer (*gpu.context, captured, (std::uint64_t) numPoints, { { "color", 4 } });
        if (captureBuffer == nullptr)
            return false;
        // The feedback refers to captured, a member of this scene declared before it, so the array
        // outlives the feedback.
        feedback.bufferArray.set (&captured, false);
        return true;
    }

    bool makeHandSide()
    {
        auto& gl = functions->gl;
        // Names var_color as the output to capture. A result of 0 means that there is no usable
        // program.
        handProgram = headlessGLBench::makeCaptureProgram (*functions, handVertexShader, { "var_color" });
        if (handProgram == 0)
            return false;

        // Nine floats a point: position, tangent, bitangent. A million points take 36,000,000
        // bytes.
        std::vector<float> vertices ((size_t) numPoints * 9);
        for (int i = 0; i < numPoints; ++i)
        {
            glm::vec3 p, t, b;
            makePoint (i, p, t, b);
            for (int k = 0; k < 3; ++k)
            {
                vertices[(size_t) i * 9 + (size_t) k] = p[k];
                // Within a point the position has offsets 0 to 2, the tangent 3 to 5 and the
                // bitangent 6 to 8. The tangent of point 2 therefore starts at 2 * 9 + 3 = 21.
                vertices[(size_t) i * 9 + 3 + (size_t) k] = t[k];
                vertices[(size_t) i * 9 + 6 + (size_t) k] = b[k];
            }
        }
        // A surfaceless context has no default frame buffer: a draw needs one even with rasterisation off.
        if (! headlessGLBench::makeColorTarget (*functions, 1, 1, handTexture, handFrameBuffer))
        {
            std::fprintf (stderr, "The hand side's frame buffer is not complete\n");
            return false;
        }
        gl.genVertexArrays (1, &handVertexArray);
        gl.bindVertexArray (handVertexArray);
        gl.genBuffers (1, &handVertices);
        // Has to be bound before the attribute pointers are set, because each pointer records the
        // buffer bound at that moment.
        gl.bindBuffer (GL_ARRAY_BUFFER, handVertices);
        gl.bufferData (GL_ARRAY_BUFFER, (GLsizeiptr) (vertices.size() * sizeof (float)), vertices.data(), GL_STATIC_DRAW);
        const char* names[] = { "position", "tangent", "bitangent" };
        // Locations are asked for by name, as the linker chooses them. A location of -1 means the
        // attribute is not active, and it is skipped.
        for (int k = 0; k < 3; ++k)
            if (const GLint location = gl.getAttribLocation (handProgram, names[k]); location >= 0)
            {
                gl.enableVertexAttribArray ((GLuint) location);
                // The stride is 36 bytes and the offsets are 0, 12 and 24, matching the order in
                // which the points were written.
                gl.vertexAttribPointer ((GLuint) location, 3, GL_FLOAT, GL_FALSE, 9 * sizeof (float), (const void*) (k * 3 * sizeof (float)));
            }
        gl.genBuffers (1, &handCapture);
        gl.bindBuffer (GL_TRANSFORM_FEEDBACK_BUFFER, handCapture);
        // Only allocates: 16 bytes a record, 16,000,000 in all. The size must hold every point,
        // since transform feedback stops recording when the buffer is full.
        gl.bufferData (GL_TRANSFORM_FEEDBACK_BUFFER, (GLsizeiptr) numPoints * 4 * (GLsizeiptr) sizeof (float), nullptr, GL_DYNAMIC_COPY);
        // Unbound so that later attribute calls cannot change this vertex array.
        gl.bindVertexArray (0);
        functions->invalidate();
        return true;
    }

    /** An iteration of the engine: the masks prepared, the points drawn through the modifier, the records captured. */
    void engineFrame()
    {
        auto& gl = functions->gl;
        if (! target->prepareFrameBuffer())
            return;
        auto& renderer = *target->getRenderer();
        group->prepare (geometry);
        // The steps are nested: feedback, modifier, shader, draw. Each is undone in reverse order,
        // and the shader and the feedback are ended only if they were begun.
        if (renderer.beginTransformFeedback (&feedback, PrimitiveType::points))
        {
            renderer.pushVertexModifier (modifier);
            if (renderer.setUniformColorShader ({ 1.0f, 1.0f, 1.0f, 1.0f }, nullptr))
            {
                // Transform feedback records vertices before rasterisation, so discarding here
                // loses no records and keeps pixel work out of the timing. It is switched off
                // right after the draw, or later draws would produce no pixels.
                gl.enable (GL_RASTERIZER_DISCARD);
                // One instance, so the instance index is 0, as it is in the hand side's plain
                // draw. The random mask's seed relies on that.
                renderer.drawArrays (geometry, &geometry->getBufferArray(), PrimitiveType::points, 0, numPoints, 1);
                gl.disable (GL_RASTERIZER_DISCARD);
                renderer.endFragmentColorShader();
            }
            renderer.popVertexModifier();
            renderer.endTransformFeedback();
        }
        target->finishRender (-1);
        // Waits until GL has done all the work, so this frame's cost is not counted in the other
        // side's measurement.
        gl.finish();
    }

    /** The same records through the hand-written shader. */
    void handFrame()
    {
        auto& gl = functions->gl;
        gl.bindFramebuffer (GL_FRAMEBUFFER, handFrameBuffer);
        gl.useProgram (handProgram);
        gl.bindVertexArray (handVertexArray);
        // Binding the whole buffer makes each frame write from its start, so a new frame
        // overwrites the records of the last one.
        gl.bindBufferBase (GL_TRANSFORM_FEEDBACK_BUFFER, 0, handCapture);
        gl.enable (GL_RASTERIZER_DISCARD);
        // The mode has to match the primitive drawn, and the capturing program must be in use by
        // now.
        gl.beginTransformFeedback (GL_POINTS);
        gl.drawArrays (GL_POINTS, 0, numPoints);
        // Capture has to end before the buffer is read or the program is changed.
        gl.endTransformFeedback();
        gl.disable (GL_RASTERIZER_DISCARD);
        gl.bindVertexArray (0);
        gl.bindFramebuffer (GL_FRAMEBUFFER, 0);
        gl.finish();
        functions->invalidate(); // the raw calls went around the state cache
    }

    // Four floats for each point: the weight, its two derivatives and alpha.
    std::vector<float> read (GLuint buffer)
    {
        return headlessGLBench::readCapturedFloats (*functions, buffer, (size_t) numPoints * 4);
    }

    /** Both sides wrote the same records, and the weights vary. */
    bool compare()
    {
        // Each side draws one frame and is read back before the other starts. The two results are
        // then compared record by record, since both keep the order of the points.
        engineFrame();
        auto* adapter = dynamic_cast<GLBufferAdapter*> (captureBuffer);
        if (adapter == nullptr || adapter->getBuffer() == nullptr)
        {
            std::fprintf (stderr, "The engine's capture buffer has no GL buffer\n");
            return false;
        }
        const auto engine = read (adapter->getBuffer()->getGLName());
        handFrame();
        const auto hand = read (handCapture);
        // Weights lie between 0 and 1, so starting low at 1 and high at 0 lets the data set both.
        // If every weight were 0.3, both would end at 0.3 and the spread would be 0.
        float low = 1.0f, high = 0.0f, worstWeight = 0.0f, worstDerivative = 0.0f;
        for (size_t i = 0; i < (size_t) numPoints; ++i)
        {
            const float* e = &engine[i * 4];
            const float* h = &hand[i * 4];
            // Alpha shares the tight limit, as both shaders write exactly 1 there.
            worstWeight = std::max ({ worstWeight, std::abs (e[0] - h[0]), std::abs (e[3] - h[3]) });
            worstDerivative = std::max ({ worstDerivative, std::abs (e[1] - h[1]), std::abs (e[2] - h[2]) });
            low = std::min (low, e[0]);
            high = std::max (high, e[0]);
        }
        std::printf ("%d records: weights %.4f-%.4f; largest differences: weight %g, derivative %g\n", numPoints, low, high, worstWeight, worstDerivative);
        std::fflush (stdout);
        // Agreement alone is not enough: two captures full of zeros would match perfectly. Their
        // spread of 0 is below 0.5, so they are refused here.
        if (worstWeight > 1e-5f || worstDerivative > 1e-3f || high - low < 0.5f)
        {
            std::fprintf (stderr, "The engine's and the hand shader's records differ\n");
            return false;
        }
        return true;
    }

    // Declared first and so destroyed last, after the renderer, the capture array and the
    // feedback.
    headlessGLBench::HeadlessContext gpu;
    GLFunctions* functions = nullptr;
    vimor::BufferArrayGeometry* geometry = nullptr;
    MaskWeightModifier* modifier = nullptr;
    // Points to the mask owned by modifier, so it is valid only as long as the modifier keeps that
    // mask.
    vimor::VertexMask* group = nullptr;
    std::unique_ptr<vimor::FrameBufferRenderer> target;
    qel::BufferArray captured;
    /** Owned by captured. */
    qel::Buffer* captureBuffer = nullptr;
    TransformFeedback feedback;
    GLuint handProgram = 0, handVertexArray = 0, handVertices = 0, handCapture = 0, handFrameBuffer = 0, handTexture = 0;
    bool ready = false;
};

// Kept outside the benchmark function, so that main can pass it to runMain as well.
std::unique_ptr<Scene> sceneInstance;

Scene& scene()
{
    return pairedRatio::sceneOf (sceneInstance);
}

/** The engine's masked points against the hand-written shader's, interleaved. */
void BM_VertexMaskGroupAgainstHandWritten (benchmark::State& state)
{
    pairedRatio::measureScene (state, scene(), pairs, "10^6 points weighted by a group of 3 vertex masks / hand-written vertex shader");
}

BENCHMARK (BM_VertexMaskGroupAgainstHandWritten)->Iterations (1)->Unit (benchmark::kMillisecond);

} // namespace vertexMaskBench

int main (int argc, char** argv)
{
    // Comes before runMain, so that pairs has its final value when the benchmark reads it.
    pairedRatio::takePairsArgument (argc, argv, vertexMaskBench::pairs);
    return pairedRatio::runMain (argc, argv, vertexMaskBench::sceneInstance);
}
