// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Vertex masks and the mask-applying shader objects on Mesa: programs generated from the SDK's
// sources run over points with varied tangent frames, their results captured by transform
// feedback and compared with a reference computed here from the masks' objects.
#include "Layer3dShaderTestSupport.h"
#include "SceneTestSupport.h"

#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Graphics/Geometry/BufferArrayGeometry.h"
#include "Libraries/VimorSDK/Layer/3d/VertexMask.h"
#include "Support/GLTestContext.h"

#include <GL/glew.h>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <functional>

namespace vertexMaskShaderGLTest
{
/** A mask of analytic weight base + slope x + curve y², whose derivatives are the exact forward
    differences of step epsilon, so that the step shows in them. */
class TestQuadMask : public vimor::VertexMask
{
    QEL_OBJECT (TestQuadMask, vimor::VertexMask)

public:
    static void declareVariables (qel::DeclarationContext& c)
    {
        // These names must equal the fields of the TestQuadMask struct in testShaders and the keys
        // that signatureOf writes.
        c.variable (&TestQuadMask::base, "Real", "base");
        c.variable (&TestQuadMask::slope, "Real", "slope");
        c.variable (&TestQuadMask::curve, "Real", "curve");
    }
    TestQuadMask()
    {
        base.setParent (this);
        slope.setParent (this);
        curve.setParent (this);
    }

    qel::Real base, slope, curve;
};

// Prefixed to each vertex probe by vertexProbe. In along, (f(p + εd) − f(p)) / ε leaves the term
// curve · ε · d.y². With curve 1.5, p.y 0.7, d.y 0.6 and ε 0.1 the curve part is 1.5 × (0.84 +
// 0.036) = 1.314, against 1.26 in the limit. TestTranslate exposes the weight and both derivatives
// through the colour, and the weight again as a shift in z.
const char* const testShaders = R"(
struct TestQuadMask : VertexMask
{
    float base;
    float slope;
    float curve;

    float along (vec3 p, vec3 d, float epsilon)
    {
        return slope * d.x + curve * (2.0 * p.y * d.y + epsilon * d.y * d.y);
    }

    vec3 computeMask (const in VertexAttributes attributes, float epsilon)
    {
        vec3 p = attributes.position;
        return vec3 (base + slope * p.x + curve * p.y * p.y, along (p, attributes.tangent, epsilon), along (p, attributes.bitangent, epsilon));
    }
};

struct TestTranslate : VertexModifier
{
    void compute (inout VertexAttributes attributes, float intensity, vec2 intensityDerivatives)
    {
        attributes.position += vec3 (0.0, 0.0, intensity);
        attributes.color = vec4 (intensity, intensityDerivatives, 1.0);
    }
};

struct TestMaskValue : VertexMaskBasedFragmentModifier
{
    void modifyFragment (inout FragmentAttributes attributes)
    {
        attributes.color.x = computeMaskValue (attributes);
    }
};

struct Capture { vec3 position; vec4 result; };
)";

class MaskTestLibrary : public qel::Library
{
public:
    // VertexMask is named as the base class, so the library that declares it must be loaded first.
    MaskTestLibrary() { qel::declareClass<TestQuadMask> (*this, "TestQuadMask", "VertexMask"); }
    ~MaskTestLibrary() override
    {
        for (auto* cls : getClasses())
            removeClass (cls);
    }
    juce::String getName() const override { return "MaskShaderTests"; }
};

/** A point with its tangent frame and seed. */
struct Point
{
    // runCapture uploads these structs as they lie in memory and finds each member by offsetof.
    // Members may be reordered, but they must stay plain floats.
    glm::vec3 position, normal, tangent, bitangent;
    float seed;
};

// The frames are deliberately uneven: the last two are neither orthogonal nor of unit length, so a
// shader that normalised them would differ from the reference. Each bitangent has a y component,
// which is what makes the step epsilon visible in the third result.
const std::vector<Point> points = {
    { { 0.1f, 0.2f, 0.3f }, { 0, 0, 1 }, { 1, 0, 0 }, { 0, 1, 0 }, 0.1f },
    { { -0.4f, 0.7f, 0.0f }, { 0, 0, 1 }, { 0.6f, 0.8f, 0 }, { -0.8f, 0.6f, 0 }, 0.2f },
    { { 0.9f, -0.3f, 0.5f }, { 1, 0, 0 }, { 0, 0, 1 }, { 0.3f, 0.5f, 0.2f }, 0.3f },
    { { 0.25f, 0.5f, -0.2f }, { 0, 1, 0 }, { 0.5f, -0.5f, 0.7f }, { 0.1f, 0.9f, -0.4f }, 0.4f },
};

// ---- The reference: the masks' algorithm on the CPU, in double precision, read from the objects.

using Vec3 = glm::dvec3;

// Declared ahead because the functions are mutually recursive: computeMask descends into child
// masks through this one and composite, and both come back to computeMask.
Vec3 computeWithSmoothing (vimor::VertexMask& mask, const Point& point, double epsilon);

void composite (vimor::VertexMask& mask, const Point& point, double epsilon, Vec3& r);

// Gives the mask's raw weight and its derivatives along tangent and bitangent. Clamping,
// inversion, opacity and blending are left to composite, so a caller that wants the finished mask
// uses computeWithSmoothing.
Vec3 computeMask (vimor::VertexMask& mask, const Point& point, double epsilon)
{
    if (auto* quad = dynamic_cast<TestQuadMask*> (&mask))
    {
        const Vec3 p (point.position);
        const double base = quad->base.getValue(), slope = quad->slope.getValue(), curve = quad->curve.getValue();
        auto along = [&] (const Vec3& d) { return slope * d.x + curve * (2.0 * p.y * d.y + epsilon * d.y * d.y); };
        return { base + slope * p.x + curve * p.y * p.y, along (Vec3 (point.tangent)), along (Vec3 (point.bitangent)) };
    }
    if (auto* multiply = dynamic_cast<vimor::MultiplyVertexMask*> (&mask))
    {
        // Each factor is finished on its own, with its clamp, inversion and opacity, before the
        // product rule joins them. For weights 0.5 and 0.4 with tangent derivatives 0.2 and 0.1
        // this gives 0.2 and 0.5 × 0.1 + 0.4 × 0.2 = 0.13.
        const auto f = computeWithSmoothing (*multiply->first.get(), point, epsilon);
        const auto s = computeWithSmoothing (*multiply->second.get(), point, epsilon);
        return { f.x * s.x, f.x * s.y + s.x * f.y, f.x * s.z + s.x * f.z };
    }
    if (auto* combined = dynamic_cast<vimor::CompositeVertexMask*> (&mask))
    {
        // Children are folded in list order from zero, and the order counts since multiply and
        // replace depend on what is already there. The running sum is not clamped here: 0.6 + 0.6
        // stays 1.2 until composite clamps the combined mask as a whole.
        Vec3 r (0.0);
        for (int i = 0; i < combined->masks.size(); ++i)
            composite (*combined->masks.get (i), point, epsilon, r);
        return r;
    }
    return { 1.0, 0.0, 0.0 }; // FullVertexMask
}

void composite (vimor::VertexMask& mask, const Point& point, double epsilon, Vec3& r)
{
    auto s = computeMask (mask, point, epsilon);
    // Only the weight is clamped; the derivatives keep their values even where the weight
    // saturates. Clamping comes before inversion, so the inverted weight also lies in 0 to 1.
    s.x = std::clamp (s.x, 0.0, 1.0);
    if (mask.inverse.getValue())
        s = { 1.0 - s.x, -s.y, -s.z };
    // Opacity scales the effect of the blend, not the mask itself. In mode 2 opacity 0 therefore
    // leaves r as it was, and opacity 1 turns 0.5 with a mask of 0.4 into 0.2. The default case
    // moves r towards s: from 0 towards 1 at opacity 0.5 gives 0.5.
    const double o = mask.opacity.getValue();
    switch (mask.blendingMode.getValue())
    {
        case 0: r = r + o * s; break;
        case 1: r = r - o * s; break;
        case 2: r = r * (Vec3 (1.0) + (s - Vec3 (1.0)) * o); break;
        default: r = r + (s - r) * o; break;
    }
}

Vec3 computeWithSmoothing (vimor::VertexMask& mask, const Point& point, double epsilon)
{
    // Blending starts from zero, so a lone mask in mode 0 or 3 yields opacity times its value,
    // while one in mode 2 yields zero.
    Vec3 r (0.0);
    composite (mask, point, epsilon, r);
    return r;
}

// ---- The shader side.

std::string number (double value)
{
    // The fixed format writes a decimal point even for whole values, so 1 becomes 1.000000000 and
    // reads as a float literal in the shader. Nine decimals keep rounding far below the 1e-5
    // tolerance of the comparisons.
    char text[32];
    std::snprintf (text, sizeof (text), "%.9f", value);
    return text;
}

/** The signature node of a mask object, with its values as literals. */
std::string signatureOf (vimor::VertexMask& mask)
{
    // The settings shared by all masks close each node. They must be the ones composite reads, or
    // the program and the reference would describe different masks.
    const std::string common = "blendingMode = " + std::to_string (mask.blendingMode.getValue()) + ", opacity = " + number (mask.opacity.getValue()) +
                               ", inverse = " + (mask.inverse.getValue() ? "true" : "false");
    // Types are told apart in the same order as in computeMask, and here too anything unrecognised
    // counts as a FullVertexMask. A new mask type needs a branch in both functions.
    if (auto* quad = dynamic_cast<TestQuadMask*> (&mask))
        return "TestQuadMask<base = " + number (quad->base.getValue()) + ", slope = " + number (quad->slope.getValue()) + ", curve = " +
               number (quad->curve.getValue()) + ", " + common + ">";
    if (auto* multiply = dynamic_cast<vimor::MultiplyVertexMask*> (&mask))
        return "MultiplyVertexMask<first = " + signatureOf (*multiply->first.get()) + ", second = " + signatureOf (*multiply->second.get()) + ", " + common + ">";
    if (auto* combined = dynamic_cast<vimor::CompositeVertexMask*> (&mask))
    {
        std::string list;
        // The list keeps the order of the masks, on which the blended result depends.
        for (int i = 0; i < combined->masks.size(); ++i)
            list += (i == 0 ? "" : ", ") + signatureOf (*combined->masks.get (i));
        return "CompositeVertexMask<masks = [" + list + "], " + common + ">";
    }
    return "FullVertexMask<" + common + ">";
}

/** A vertex-stage probe running body on vertex a; o.result is captured. */
std::string vertexProbe (const std::string& members, const std::string& body)
{
    // The members become fields of Probe, to be filled by the signature, and body is pasted in
    // where a and o are in scope. The result is zeroed beforehand for bodies that write only part
    // of it, and the position is copied afterwards, so it includes whatever body did to a.
    return std::string (testShaders) + "struct Probe\n{\n" + members +
           "\n    Capture kglslMain (VertexAttributes a)\n    {\n        Capture o;\n        o.result = vec4 (0.0);\n" + body +
           "\n        o.position = a.position;\n        return o;\n    }\n};\n";
}

/** The program text of a case, or empty with a failure. */
std::string generate (const std::string& definitions, const std::string& signature, kglsl::ShaderStage stage)
{
    const auto program = generationTestSupport::generateProgram (
        layer3dshadertest::makeCase ({ "VertexModifier.kglsl", "VertexMask.kglsl", "FragmentModifier.kglsl", "VertexMaskBasedFragmentModifier.kglsl" },
                                     definitions, signature, stage));
    // A failed generation is reported here without ending the test. The empty text makes
    // runCapture return no values, which the callers catch by checking the size.
    EXPECT_TRUE (program.written) << signature << "\n"
                                  << program.messages;
    return program.written ? program.text : std::string();
}

// Returns the shader even when compilation failed; the link then fails as well, and runCapture
// cleans up on that path. The caller must delete the shader.
GLuint compile (GLenum kind, const std::string& text)
{
    const GLuint shader = glCreateShader (kind);
    const char* source = text.c_str();
    glShaderSource (shader, 1, &source, nullptr);
    glCompileShader (shader);
    GLint compiled = 0;
    glGetShaderiv (shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == 0)
    {
        char log[4096] = {};
        glGetShaderInfoLog (shader, sizeof (log), nullptr, log);
        ADD_FAILURE() << log << "\n"
                      << text;
    }
    return shader;
}

/**
    Runs the stages over the points drawn as mode and returns the captured floats of the varying
    named captured (components each), after setUniforms ran on the bound program.
*/
std::vector<float> runCapture (const std::string& vertexText, const std::string& geometryText, const char* captured, int components, GLenum mode,
                               const std::vector<Point>& input, int outputVertices, const std::function<void (GLuint)>& setUniforms = {})
{
    if (vertexText.empty())
        return {};
    const GLuint program = glCreateProgram();
    std::vector<GLuint> shaders { compile (GL_VERTEX_SHADER, vertexText) };
    if (! geometryText.empty())
        shaders.push_back (compile (GL_GEOMETRY_SHADER, geometryText));
    for (auto shader : shaders)
        glAttachShader (program, shader);
    // The captured varying has to be named before linking, as it takes effect only at the next
    // link. With a geometry shader attached, the value comes from that stage rather than from the
    // vertex shader.
    glTransformFeedbackVaryings (program, 1, &captured, GL_INTERLEAVED_ATTRIBS);
    glLinkProgram (program);
    // Attached shaders are only marked for deletion here, and go away together with the program.
    for (auto shader : shaders)
        glDeleteShader (shader);
    GLint linked = 0;
    glGetProgramiv (program, GL_LINK_STATUS, &linked);
    if (linked == 0)
    {
        char log[4096] = {};
        glGetProgramInfoLog (program, sizeof (log), nullptr, log);
        ADD_FAILURE() << log << "\n"
                      << vertexText;
        // The program is the only object alive at this point, so deleting it is all the cleanup
        // this early return needs.
        glDeleteProgram (program);
        return {};
    }
    // The glUniform calls act on the program in use, so it must be bound before setUniforms runs.
    glUseProgram (program);
    if (setUniforms)
        setUniforms (program);

    // A surfaceless context has no default framebuffer, and a draw needs a complete one even when
    // nothing is rasterised.
    GLuint frameBuffer = 0, colour = 0;
    glGenRenderbuffers (1, &colour);
    glBindRenderbuffer (GL_RENDERBUFFER, colour);
    // One pixel is enough, as the framebuffer only has to be complete and rasterisation is
    // switched off for the draw.
    glRenderbufferStorage (GL_RENDERBUFFER, GL_RGBA8, 1, 1);
    glGenFramebuffers (1, &frameBuffer);
    glBindFramebuffer (GL_FRAMEBUFFER, frameBuffer);
    glFramebufferRenderbuffer (GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);

    GLuint vertexArray = 0, buffers[2] = {};
    glGenVertexArrays (1, &vertexArray);
    glBindVertexArray (vertexArray);
    glGenBuffers (2, buffers);
    glBindBuffer (GL_ARRAY_BUFFER, buffers[0]);
    glBufferData (GL_ARRAY_BUFFER, (GLsizeiptr) (input.size() * sizeof (Point)), input.data(), GL_STATIC_DRAW);
    const std::pair<const char*, std::size_t> attributes[] = { { "position", offsetof (Point, position) },
                                                               { "normal", offsetof (Point, normal) },
                                                               { "tangent", offsetof (Point, tangent) },
                                                               { "bitangent", offsetof (Point, bitangent) },
                                                               { "seed", offsetof (Point, seed) } };
    // The linker removes attributes that the program does not use, and their location is then -1.
    // A probe that never reads seed, for example, simply goes without it.
    for (const auto& [name, offset] : attributes)
        if (const GLint location = glGetAttribLocation (program, name); location >= 0)
        {
            glEnableVertexAttribArray ((GLuint) location);
            // The pointer refers to the buffer bound to GL_ARRAY_BUFFER at this moment, so
            // buffers[0] must still be bound. The stride is a whole Point; seed is a single float
            // and the other members are three.
            glVertexAttribPointer ((GLuint) location, std::string (name) == "seed" ? 1 : 3, GL_FLOAT, GL_FALSE, sizeof (Point), (const void*) offset);
        }

    glBindBuffer (GL_TRANSFORM_FEEDBACK_BUFFER, buffers[1]);
    // Sized for exactly outputVertices results. Primitives that no longer fit would not be
    // recorded, so the count must cover everything the last stage emits.
    glBufferData (GL_TRANSFORM_FEEDBACK_BUFFER, (GLsizeiptr) (outputVertices * components * sizeof (float)), nullptr, GL_STATIC_READ);
    glBindBufferBase (GL_TRANSFORM_FEEDBACK_BUFFER, 0, buffers[1]);
    glEnable (GL_RASTERIZER_DISCARD);
    // This mode must match the primitives leaving the last stage: points for the probes, and
    // separate triangles for a geometry shader that emits triangles, even as strips.
    glBeginTransformFeedback (mode == GL_POINTS ? GL_POINTS : GL_TRIANGLES);
    glDrawArrays (mode, 0, (GLsizei) input.size());
    glEndTransformFeedback();
    glDisable (GL_RASTERIZER_DISCARD);

    std::vector<float> values ((std::size_t) (outputVertices * components));
    // Read only after the feedback has ended; the call waits until the draw has written its
    // results.
    glGetBufferSubData (GL_TRANSFORM_FEEDBACK_BUFFER, 0, (GLsizeiptr) (values.size() * sizeof (float)), values.data());
    // OpenGL keeps an error until it is asked for, so this single check covers the calls made
    // since the last query, setUniforms included.
    EXPECT_EQ (glGetError(), (GLenum) GL_NO_ERROR);
    glDeleteBuffers (2, buffers);
    glDeleteVertexArrays (1, &vertexArray);
    glBindFramebuffer (GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers (1, &frameBuffer);
    glDeleteRenderbuffers (1, &colour);
    glDeleteProgram (program);
    return values;
}

/** The vec4 results of a vertex probe over the points. */
std::vector<glm::vec4> runProbe (const std::string& members, const std::string& body, const std::string& signature,
                                 const std::function<void (GLuint)>& setUniforms = {})
{
    // Each point yields one vec4, so four points give 16 floats. The varying var_result is the
    // result member of Capture.
    const auto values = runCapture (generate (vertexProbe (members, body), signature, kglsl::vertexStage), "", "var_result", 4, GL_POINTS, points,
                                    (int) points.size(), setUniforms);
    std::vector<glm::vec4> results;
    // The bound i + 3 stops before an incomplete group, and empty values give empty results.
    // Callers must therefore assert the size before indexing.
    for (std::size_t i = 0; i + 3 < values.size(); i += 4)
        results.emplace_back (values[i], values[i + 1], values[i + 2], values[i + 3]);
    return results;
}

// A name that the program lacks gives location -1, which OpenGL ignores silently. A misspelt
// uniform thus shows up only as wrong results.
void setMatrix (GLuint program, const char* name, const glm::mat4& m)
{
    // The dialect multiplies row vectors (v * M): a transposed upload makes v * M what glm's M * v is.
    glUniformMatrix4fv (glGetUniformLocation (program, name), 1, GL_TRUE, glm::value_ptr (m));
}

class VertexMaskShaderGLTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The scene library comes first, because TestQuadMask derives from a class that must
        // already be registered.
        scenetest::ensureSceneLibrary();
        auto& top = qel::getTopLevelLibrary();
        if (top.findChildLibrary ("MaskShaderTests") == nullptr)
        {
            auto* library = new MaskTestLibrary();
            top.addChildLibrary (library);
            library->initialize();
        }
    }
    static void TearDownTestSuite()
    {
        // Removed before the scene library is unloaded, since its class derives from one declared
        // there.
        qel::getTopLevelLibrary().removeChildLibrary ("MaskShaderTests");
        scenetest::unloadSceneLibrary();
    }

    void SetUp() override
    {
        // Each test has a context of its own. When none can be created the test is skipped, but
        // TearDown still runs, with geometry still null; hence the check there.
        gl = vimor::test::GLTestContext::create();
        if (gl == nullptr)
            GTEST_SKIP() << vimor::test::GLTestContext::lastError();
        geometry = new vimor::OwnedBufferArrayGeometry();
        // This reference keeps the geometry alive for the whole test and is returned in TearDown,
        // while gl still exists.
        geometry->addReference();
    }
    void TearDown() override
    {
        if (geometry != nullptr)
            geometry->releaseReference();
    }

public:
    /** A quad mask appended to the element's masks. */
    TestQuadMask& addMask (double base, double slope, double curve, int mode = 0, double opacity = 1.0, bool inverse = false)
    {
        auto* mask = new TestQuadMask();
        // The object is made with new, so its class is assigned by hand. The lookup relies on the
        // library registered in SetUpTestSuite.
        mask->setClass (qel::findClassByName ("TestQuadMask"));
        mask->base.setValue (base);
        mask->slope.setValue (slope);
        mask->curve.setValue (curve);
        mask->blendingMode.setValue (mode);
        mask->opacity.setValue (opacity);
        mask->inverse.setValue (inverse);
        masks.append (mask, false);
        return *mask;
    }

    // Declared first so that it is destroyed last, after the masks and the combiner.
    std::unique_ptr<vimor::test::GLTestContext> gl;
    vimor::OwnedBufferArrayGeometry* geometry = nullptr;
    qel::OwnedVector<vimor::VertexMask> masks;
    vimor::VertexMaskCombiner combiner;
};

// Compares the weight and both derivatives only. The fourth component has a different use in each
// probe and is left to the caller.
void expectNear (const glm::vec4& gpu, const Vec3& cpu, const std::string& what, int point)
{
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR (gpu[c], cpu[c], 1e-5) << what << ", point " << point << ", component " << c;
}

TEST_F (VertexMaskShaderGLTest, TheEffectiveMaskOfEachCombinationMatchesTheReference)
{
    struct Case
    {
        const char* name;
        std::function<void (VertexMaskShaderGLTest&)> build;
        double intensity;
        double expectedWeight; // at every point, when not negative
        bool extra = false;
    };
    // The weights follow from composite, with the intensity limited to 0 to 1. Two adds of 0.6
    // reach 1.2, are clamped to 1 and become 0.8 at intensity 0.8; intensity 1.5 acts as 1 and
    // leaves 0.4, and -0.2 gives 0. With the only mask inactive, the intensity alone remains: 0.6.
    // A weight of -1 marks cases whose result varies by point or includes the extra mask, which
    // are checked against the reference alone.
    const Case cases[] = {
        { "inverse", [] (auto& t) { t.addMask (0.3, 0, 0, 0, 1.0, true); }, 1.0, 0.7 },
        { "two clamped adds", [] (auto& t) { t.addMask (0.6, 0, 0); t.addMask (0.6, 0, 0); }, 0.8, 0.8 },
        { "multiply with opacity 0", [] (auto& t) { t.addMask (0.5, 0, 0); t.addMask (0.4, 0, 0, 2, 0.0); }, 1.0, 0.5 },
        { "multiply with opacity 1", [] (auto& t) { t.addMask (0.5, 0, 0); t.addMask (0.4, 0, 0, 2, 1.0); }, 1.0, 0.2 },
        { "replace at half opacity", [] (auto& t) { t.addMask (1.0, 0, 0, 3, 0.5); }, 1.0, 0.5 },
        { "intensity above 1", [] (auto& t) { t.addMask (0.4, 0, 0); }, 1.5, 0.4 },
        { "intensity below 0", [] (auto& t) { t.addMask (0.4, 0, 0); }, -0.2, 0.0 },
        { "no usable mask", [] (auto& t) { t.addMask (0.4, 0.1, 0.2).activation.setValue (qel::ActivationState::inactive); }, 0.6, 0.6 },
        { "varied shapes", [] (auto& t) { t.addMask (0.2, 0.5, 1.5); t.addMask (0.1, -0.3, 0.8, 1, 0.5); t.addMask (0.9, 0.2, -0.4, 2, 0.7, true); }, 0.9, -1 },
        { "extra mask", [] (auto& t) { t.addMask (0.2, 0.5, 1.5); }, 0.7, -1, true },
        { "no usable mask, extra mask", [] (auto& t) { t.addMask (0.4, 0.1, 0.2).activation.setValue (qel::ActivationState::inactive); }, 0.7, -1, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The masks and the combiner are shared by all cases, so the previous case's masks are
        // removed first.
        masks.clear (false);
        c.build (*this);
        // Lives until the end of the iteration, because effective still refers to it when its
        // signature is written and the reference is computed.
        TestQuadMask extra;
        extra.setClass (qel::findClassByName ("TestQuadMask"));
        extra.base.setValue (0.3);
        extra.slope.setValue (-0.6);
        extra.curve.setValue (0.9);
        auto* effective = combiner.combine (geometry, masks, c.intensity, c.extra ? &extra : nullptr);
        ASSERT_NE (effective, nullptr);
        // An extra mask makes the result the combiner's own multiply object, with the combined
        // masks and the extra one as its factors; otherwise another mask is returned.
        EXPECT_EQ (effective == &combiner.multiply, c.extra);

        const auto results = runProbe ("    VertexMask k;", "o.result = vec4 (k.compute (a), 0.0);", "Probe<k = " + signatureOf (*effective) + ">");
        ASSERT_EQ (results.size(), points.size());
        for (std::size_t i = 0; i < points.size(); ++i)
        {
            // The step must equal the one behind the shader's compute (a). For the first point
            // curve 1.5 along its bitangent adds 1.5 × 0.001 = 0.0015 to the derivative, far above
            // the tolerance, so a different step would be noticed.
            expectNear (results[i], computeWithSmoothing (*effective, points[i], 0.001), c.name, (int) i);
            if (c.expectedWeight >= 0.0)
            {
                EXPECT_NEAR (results[i].x, c.expectedWeight, 1e-5) << i;
            }
        }
    }
}

TEST_F (VertexMaskShaderGLTest, ApplyMaskWeighsItsModifierWithTheMaskAndItsDerivativesAtTheSmoothingStep)
{
    addMask (0.2, 0.5, 1.5);
    // The second mask is subtracted at half opacity, which leaves a net curve of 1.5 - 0.5 × 4.0 =
    // -0.5. It must not cancel to zero, or the step would vanish from the derivatives and the last
    // check would fail.
    addMask (0.1, -0.3, 4.0, 1, 0.5);
    auto* effective = combiner.combine (geometry, masks, 0.9, nullptr);
    std::vector<glm::vec4> byStep[2];
    // Pairs each normalsSmoothing value with the step expected from it: 0 with 1e-4 and 1 with
    // 0.1.
    const double smoothing[] = { 0.0, 1.0 }, steps[] = { 1e-4, 0.1 };

    for (int s = 0; s < 2; ++s)
    {
        const auto signature = "Probe<m = ApplyMaskVertexModifier<modifier = TestTranslate, mask = " + signatureOf (*effective) +
                               ", normalsSmoothing = " + number (smoothing[s]) + ">>";
        // The modifier receives an intensity of 0.8 with derivatives of its own, so both halves of
        // the product rule are exercised. The fourth component carries the shift in z that
        // TestTranslate applied.
        byStep[s] = runProbe ("    VertexModifier m;", "vec3 before = a.position;\n m.compute (a, 0.8, vec2 (0.3, -0.2));\n"
                                                       " o.result = vec4 (a.color.xyz, a.position.z - before.z);",
                              signature);
        ASSERT_EQ (byStep[s].size(), points.size());
        for (std::size_t i = 0; i < points.size(); ++i)
        {
            const auto m = computeWithSmoothing (*effective, points[i], steps[s]);
            // Intensity times mask, differentiated: 0.8 times the mask's derivative plus the
            // intensity's derivative, 0.3 or -0.2, times the mask's weight.
            const Vec3 expected (0.8 * m.x, 0.8 * m.y + 0.3 * m.x, 0.8 * m.z - 0.2 * m.x);
            expectNear (byStep[s][i], expected, "step " + number (steps[s]), (int) i);
            EXPECT_NEAR (byStep[s][i].w, 0.8 * m.x, 1e-5) << "the translation by weight, point " << i;
        }
    }
    // The step shows in the derivatives wherever the bitangent has a y component.
    EXPECT_GT (std::abs (byStep[1][1].z - byStep[0][1].z), 1e-3);
}

TEST_F (VertexMaskShaderGLTest, AMaskBasedFragmentModifierValuesItsMasksAtTheFragmentsPoint)
{
    addMask (0.2, 0.5, 1.5);
    addMask (0.3, -0.3, 0.8, 3, 0.5, true);
    std::string list;
    for (int i = 0; i < masks.size(); ++i)
        list += (i == 0 ? "" : ", ") + signatureOf (*masks.get (i));

    // Runs the fragment modifier in the vertex stage, so that its result can be captured like any
    // other. The fragment is built by hand from the point: its position serves as window position
    // and its tangent frame as orientation.
    const auto results = runProbe ("    FragmentModifier f;",
                                   "FragmentAttributes fragment;\n fragment.color = vec4 (0.0);\n fragment.windowPosition = vec4 (a.position, 1.0);\n"
                                   " fragment.orientation = mat3 (a.tangent, a.bitangent, a.normal);\n fragment.coordinates = mat3 (1.0);\n"
                                   " f.modifyFragment (fragment);\n o.result = fragment.color;",
                                   "Probe<f = TestMaskValue<masks = [" + list + "]>>",
                                   [] (GLuint program) {
                                       // With both inverse matrices set to identity, the position
                                       // recovered from the window position is the point itself,
                                       // so the reference can use the point directly.
                                       setMatrix (program, "globals.inverseModelViewProjectionWindow", glm::mat4 (1.0f));
                                       setMatrix (program, "globals.inverseModelView", glm::mat4 (1.0f));
                                   });
    ASSERT_EQ (results.size(), points.size());
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        // The modifier takes the bare list of masks, so the reference folds it from zero without a
        // combiner. The step of 1e-6 affects only derivatives, and only the weight is compared.
        Vec3 r (0.0);
        for (int m = 0; m < masks.size(); ++m)
            composite (*masks.get (m), points[i], 1e-6, r);
        EXPECT_NEAR (results[i].x, r.x, 1e-5) << i;
    }
}

TEST_F (VertexMaskShaderGLTest, AHomogeneousModifierMovesProjectedCornersByItsHomographyAndKeepsDepth)
{
    const glm::mat4 modelView = glm::translate (glm::mat4 (1.0f), glm::vec3 (0.1f, -0.2f, -3.0f)) * glm::rotate (glm::mat4 (1.0f), 0.3f, glm::vec3 (0, 1, 0));
    const glm::mat4 projection = glm::perspective (0.8f, 1.0f, 0.5f, 10.0f);
    // glm indexes columns, so each assignment fills a column and window[2] holds the translation.
    // The small third components make it a true homography, whose divisor varies with the
    // position.
    glm::mat3 window (1.0f);
    window[0] = glm::vec3 (0.9f, 0.1f, 0.05f);
    window[1] = glm::vec3 (-0.2f, 1.1f, -0.08f);
    window[2] = glm::vec3 (0.1f, 0.05f, 1.0f);
    const std::vector<Point> quad = { { { -0.5f, -0.5f, 0 }, { 0, 0, 1 }, { 1, 0, 0 }, { 0, 1, 0 }, 0 },
                                      { { 0.5f, -0.5f, 0 }, { 0, 0, 1 }, { 1, 0, 0 }, { 0, 1, 0 }, 0 },
                                      { { 0.5f, 0.5f, 0 }, { 0, 0, 1 }, { 1, 0, 0 }, { 0, 1, 0 }, 0 },
                                      { { -0.5f, 0.5f, 0 }, { 0, 0, 1 }, { 1, 0, 0 }, { 0, 1, 0 }, 0 } };

    const auto text = generate (vertexProbe ("    VertexModifier m;", "m.modify (a);\n o.result = vec4 (a.position, 1.0);"), "Probe<m = Homogeneous2dVertexModifier>",
                                kglsl::vertexStage);
    const auto values = runCapture (text, "", "var_result", 4, GL_POINTS, quad, 4,
                                    [&] (GLuint program) {
                                        glUniform1i (glGetUniformLocation (program, "globals.insideCamera"), 1);
                                        setMatrix (program, "globals.modelView", modelView);
                                        setMatrix (program, "globals.projection", projection);
                                        // The signature gives windowMatrix no value, so it stays a
                                        // uniform, addressed through the probe's member m. The
                                        // location is checked because a missing uniform would
                                        // otherwise be ignored in silence.
                                        const GLint location = glGetUniformLocation (program, "vertexShader.m.windowMatrix");
                                        EXPECT_GE (location, 0) << text;
                                        // Uploaded transposed for the same reason as in setMatrix.
                                        glUniformMatrix3fv (location, 1, GL_TRUE, glm::value_ptr (window));
                                    });
    ASSERT_EQ (values.size(), 16u);

    const float pixels = 512.0f; // a 512 × 512 target: one pixel is 2 / 512 in normalised coordinates
    for (int i = 0; i < 4; ++i)
    {
        // Maps a position through both matrices and divides by w, giving normalised coordinates
        // from -1 to 1.
        auto project = [&] (glm::vec3 p) {
            const auto h = projection * modelView * glm::vec4 (p, 1.0f);
            return glm::vec3 (h) / h.w;
        };
        const auto before = project (quad[(std::size_t) i].position);
        // The reference moves the corner in normalised coordinates. For example, (0.2, 0.1)
        // becomes (0.26, 0.18, 1.002), and after the division about (0.2595, 0.1796).
        auto moved = window * glm::vec3 (before.x, before.y, 1.0f);
        moved /= moved.z;
        // The modifier returns a position in the model's own space, so it goes through the same
        // projection before it is compared.
        const auto after = project (glm::vec3 (values[(std::size_t) i * 4], values[(std::size_t) i * 4 + 1], values[(std::size_t) i * 4 + 2]));
        // Half of 512 turns normalised units into pixels, so the tolerance of one pixel is 1 /
        // 256, about 0.0039.
        EXPECT_NEAR (after.x * pixels / 2, moved.x * pixels / 2, 1.0) << "corner " << i;
        EXPECT_NEAR (after.y * pixels / 2, moved.y * pixels / 2, 1.0) << "corner " << i;
        EXPECT_NEAR (after.z, before.z, 1e-4) << "corner " << i;
        // Makes sure the comparison means something: a shift of 0.01 is about 2.6 pixels, so a
        // modifier that left the corner in place could not pass.
        EXPECT_GT (glm::length (glm::vec2 (moved) - glm::vec2 (before)), 0.01f) << "the homography moves corner " << i;
    }
}

TEST_F (VertexMaskShaderGLTest, FlatShadingGivesFaceNormalsTurnedByTheAveragedNormalsAndTheMeanSeed)
{
    // Two triangles: the first wound so that its cross product agrees with its vertex normals, the
    // second against them.
    const std::vector<Point> triangles = { { { 0, 0, 0 }, { 0.1f, 0, 1 }, {}, {}, 0.1f }, { { 1, 0, 0 }, { 0, 0.2f, 1 }, {}, {}, 0.2f }, { { 0, 1, 0.5f }, { 0, 0, 1 }, {}, {}, 0.6f }, { { 0, 0, 0 }, { 0, 0, 1 }, {}, {}, 0.3f }, { { 0, 1, 0 }, { 0, 0, 1 }, {}, {}, 0.3f }, { { 1, 0, 0.2f }, { 0, 0, 1 }, {}, {}, 0.9f } };
    // The vertex stage hands all attributes on unchanged, so whatever is captured is the work of
    // the geometry shader.
    auto vertexCase = layer3dshadertest::makeCase ({ "VertexModifier.kglsl" }, "struct PassVertex { VertexAttributes kglslMain (VertexAttributes a) { return a; } };\n",
                                                   "PassVertex", kglsl::vertexStage);
    vertexCase.vargs = true;
    const auto passThrough = generationTestSupport::generateProgram (vertexCase);
    ASSERT_TRUE (passThrough.written) << passThrough.messages;
    const auto geometryText = generate ("", "FlatShadingGeometryShader", kglsl::geometryStage);

    // runCapture records one varying at a time, so the triangles are drawn once for each name.
    for (const char* captured : { "var_viewNormal", "var_seed" })
    {
        const int components = std::string (captured) == "var_seed" ? 1 : 3;
        const auto values = runCapture (passThrough.text, geometryText, captured, components, GL_TRIANGLES, triangles, 6,
                                        [] (GLuint program) {
                                            // With identity matrices, normals in view space equal
                                            // those of the model, and the reference needs no
                                            // transform.
                                            setMatrix (program, "globals.modelView", glm::mat4 (1.0f));
                                            setMatrix (program, "globals.modelViewProjectionWindow", glm::mat4 (1.0f));
                                        });
        ASSERT_EQ (values.size(), (std::size_t) (6 * components));
        for (int t = 0; t < 2; ++t)
        {
            const auto& p0 = triangles[(std::size_t) t * 3];
            const auto& p1 = triangles[(std::size_t) t * 3 + 1];
            const auto& p2 = triangles[(std::size_t) t * 3 + 2];
            auto face = glm::normalize (glm::cross (p1.position - p0.position, p2.position - p0.position));
            // In the second triangle the cross product points along (0.2, 0, -1) while the vertex
            // normals sum to (0, 0, 3). The dot product is negative, so the face normal is turned
            // to point along (-0.2, 0, 1).
            if (glm::dot (face, p0.normal + p1.normal + p2.normal) < 0.0f)
                face = -face;
            // Gives 0.3 for the first triangle, from 0.1, 0.2 and 0.6, and 0.5 for the second.
            const float seed = (p0.seed + p1.seed + p2.seed) / 3.0f;
            // All three vertices must carry the same value, as interpolation across the face would
            // otherwise bring back smooth shading.
            for (int v = 0; v < 3; ++v)
            {
                const auto* value = &values[(std::size_t) ((t * 3 + v) * components)];
                if (components == 1)
                {
                    EXPECT_NEAR (value[0], seed, 1e-6) << "triangle " << t;
                }
                else
                    for (int c = 0; c < 3; ++c)
                        EXPECT_NEAR (value[c], face[c], 1e-5) << "triangle " << t << ", vertex " << v;
            }
        }
    }
}

} // namespace vertexMaskShaderGLTest
