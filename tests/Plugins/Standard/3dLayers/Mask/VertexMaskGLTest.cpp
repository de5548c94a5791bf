// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The vertex masks' shader structs on Mesa: a probe evaluates a mask per vertex over points with
// varied positions, tangent frames, texture and volume coordinates, seeds, groups, ages and
// speeds; transform feedback captures the results, which are checked against the masks' formulas
// evaluated here.
#include "../../../../Libraries/VimorSDK/Layer/3d/Layer3dShaderTestSupport.h"
#include "../TransformFeedbackProbe.h"

#include "Plugins/Standard/3dLayers/_3dLayersShaderSources.h"
#include "Support/GLTestContext.h"

#include <GL/glew.h>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace vertexMaskGLTest
{
/** One vertex of the test geometry, laid out as the attributes are bound. */
struct Vertex
{
    // The one member without an initializer: a local Vertex has to set it before use. Vectors
    // built with a size value-initialize their elements, so there it starts at zero.
    glm::vec3 position;
    glm::vec2 texCoord { 0.0f };
    glm::vec4 color { 0.0f };
    glm::vec3 normal { 0.0f, 0.0f, 1.0f };
    glm::vec3 tangent { 1.0f, 0.0f, 0.0f };
    glm::vec3 bitangent { 0.0f, 1.0f, 0.0f };
    glm::vec3 volumeUVW { 0.0f };
    // These zeros are relied on by the tests that build single vertices; the instance test, for
    // one, leaves group at 0.
    float seed = 0.0f, group = 0.0f, age = 0.0f, velocity = 0.0f;
};

using Vec3 = glm::dvec3;

// Fixed notation with nine decimals, so a whole number keeps its decimal point in a signature: 2
// becomes "2.000000000". Magnitudes below about 5e-10 print as zero. The same text also names
// cases in failure traces.
std::string number (double value)
{
    char text[32];
    std::snprintf (text, sizeof (text), "%.9f", value);
    return text;
}

/** "blendingMode = m, opacity = o, inverse = i". */
std::string common (int mode = 0, double opacity = 1.0, bool inverse = false)
{
    // The mode numbers are the ones composite() switches on, so the two must agree. common (2,
    // 0.8) gives "blendingMode = 2, opacity = 0.800000000, inverse = false".
    return "blendingMode = " + std::to_string (mode) + ", opacity = " + number (opacity) + ", inverse = " + (inverse ? "true" : "false");
}

const char* const definitions = R"(
struct TestRampFunction : Function
{
    vec4 compute (float x)
    {
        return vec4 (0.1 + 0.8 * x * x);
    }
};

struct TestRedSelector : ColorSelector
{
    float compute (const in vec4 color)
    {
        return color.r;
    }
};

struct TestGradientTexture : Texture
{
    vec4 compute (mat3 coordinates)
    {
        return vec4 (0.2 + 0.5 * coordinates[2].x, 0.0, 0.0, 1.0);
    }
};

struct TestUniformTexture : Texture
{
    vec4 compute (mat3 coordinates)
    {
        return vec4 (0.35, 0.6, 0.1, 1.0);
    }
};

// A smooth noise that stays exact in single precision for the large slice offsets.
struct TestWaveNoise : NoiseFunction
{
    float compute4D (vec4 p)
    {
        return 0.8 * sin (1.3 * p.x + 0.7 * p.y) * cos (0.9 * p.z - 0.4 * p.y) + 0.15 * sin (0.001 * p.w);
    }
};

struct Capture { vec3 position; vec4 result; };

struct Probe
{
    VertexMask k;
    float smoothing;

    Capture kglslMain (VertexAttributes a)
    {
        Capture o;
        o.result = vec4 (smoothing > 0.0 ? k.computeWithSmoothing (a, smoothing) : k.compute (a), 0.0);
        o.position = a.position;
        return o;
    }
};
)";

/** The program of a probe over the mask signature, or empty with a failure. */
std::string generate (const std::string& mask, double smoothing)
{
    auto c = layer3dshadertest::makeCase ({ "VertexMask.kglsl", "Function.kglsl", "ColorSelector.kglsl", "Texture.kglsl", "NoiseFunction.kglsl", "ProcessedNoiseFunction.kglsl" }, "", "", kglsl::vertexStage);
    for (int i = 0; i < vimor::num3dLayersShaderSources; ++i)
    {
        const std::string path = vimor::_3dLayersShaderSources[i].name;
        // With a start position of 0, rfind can match at index 0 alone, so this is a prefix test.
        // "Mask/X.kglsl" is then registered as "X.kglsl".
        if (path.rfind ("Mask/", 0) == 0) // the masks include each other by file name
            c.files.emplace_back (path.substr (5), vimor::_3dLayersShaderSources[i].text);
    }
    // Including each mask source from the table lets a signature name whichever mask class it
    // wants, and a mask added to the table is picked up without a change here.
    std::string includes;
    for (int i = 0; i < vimor::num3dLayersShaderSources; ++i)
        if (std::string (vimor::_3dLayersShaderSources[i].name).rfind ("Mask/", 0) == 0)
            includes += "#include \"" + std::string (vimor::_3dLayersShaderSources[i].name).substr (5) + "\"\n";
    // The case's probe file gets the includes first and the definitions after them. If no file had
    // this name, the test structs and Probe would be left out of the program.
    for (auto& file : c.files)
        if (file.first == "Probe.kglsl")
            file.second += includes + definitions;
    // The mask becomes the member k, which is why the tests' uniform names start with "k.".
    // Smoothing is part of the signature, so each smoothing value needs a program of its own.
    c.signature = "Probe<k = " + mask + ", smoothing = " + number (smoothing) + ">";
    const auto program = generationTestSupport::generateProgram (c);
    // EXPECT rather than ASSERT, because googletest's fatal assertions return without a value and
    // cannot be used in a function that returns a string.
    EXPECT_TRUE (program.written) << c.signature << "\n"
                                  << program.messages;
    return program.written ? program.text : std::string();
}

/** The vec4 results of the probe over the vertices, drawn instances times. */
std::vector<glm::vec4> run (const std::string& text, const std::vector<Vertex>& input, const std::function<void (GLuint)>& setUniforms, int instances = 1)
{
    // Each entry is a shader attribute's name, its float count and its byte offset in Vertex. A
    // field added to Vertex needs an entry here to reach the shader, and a changed type needs a
    // new count.
    const std::vector<transformFeedbackProbe::Attribute> attributes { { "position", 3, offsetof (Vertex, position) }, { "texCoord", 2, offsetof (Vertex, texCoord) }, { "color", 4, offsetof (Vertex, color) }, { "normal", 3, offsetof (Vertex, normal) }, { "tangent", 3, offsetof (Vertex, tangent) }, { "bitangent", 3, offsetof (Vertex, bitangent) }, { "volumeUVW", 3, offsetof (Vertex, volumeUVW) }, { "seed", 1, offsetof (Vertex, seed) }, { "group", 1, offsetof (Vertex, group) }, { "age", 1, offsetof (Vertex, age) }, { "velocity", 1, offsetof (Vertex, velocity) } };
    // Captures the four floats of Probe's result per vertex; the captured position is not asked
    // for. The vertices of all instances follow one another, so one vertex drawn four times gives
    // four results in instance order.
    const auto values = transformFeedbackProbe::run (text, input.data(), input.size(), sizeof (Vertex), attributes, { "var_result" }, 4, setUniforms, instances);
    std::vector<glm::vec4> results;
    // The i + 3 bound drops an incomplete last group and makes an empty capture give an empty
    // result. Callers therefore compare the size with what they expect before they index.
    for (std::size_t i = 0; i + 3 < values.size(); i += 4)
        results.emplace_back (values[i], values[i + 1], values[i + 2], values[i + 3]);
    return results;
}

/** A uniform setter: row-vector matrices are uploaded transposed, so that v * M is glm's M * v. */
struct Uniforms
{
    // Locations are looked up in this program, but glUniform calls write to the program in use, so
    // the setters have to run while this one is bound.
    GLuint program;
    // Mask parameters live under the vertex shader's prefix: "k.sphere" is looked up as
    // "vertexShader.k.sphere". GL ignores writes to location -1, so a misspelt name raises no
    // error here and shows up only through wrong results.
    GLint at (const std::string& name) const
    {
        // -1 when the value folds away (a mask multiplied into a zero target): nothing is set then.
        return glGetUniformLocation (program, ("vertexShader." + name).c_str());
    }
    // glm stores a matrix column by column and GL_TRUE makes GL read that memory as rows. The
    // translation, glm's column 3, so lands in the GLSL matrix's row 3, where v * M multiplies it
    // by v.w.
    void mat4 (const std::string& name, const glm::mat4& m) const { glUniformMatrix4fv (at (name), 1, GL_TRUE, glm::value_ptr (m)); }
    /** A segment's matrix: column 0 its begin, column 1 its end, as the engine binds it. */
    void mat3 (const std::string& name, const glm::mat3& m) const { glUniformMatrix3fv (at (name), 1, GL_TRUE, glm::value_ptr (m)); }
    void vec4 (const std::string& name, const glm::vec4& v) const { glUniform4fv (at (name), 1, glm::value_ptr (v)); }
    void vec3 (const std::string& name, const glm::vec3& v) const { glUniform3fv (at (name), 1, glm::value_ptr (v)); }
    void vec2 (const std::string& name, const glm::vec2& v) const { glUniform2fv (at (name), 1, glm::value_ptr (v)); }
    void ivec2 (const std::string& name, int x, int y) const { glUniform2i (at (name), x, y); }
    // Engine-wide values such as model, view and modelView sit under "globals." instead of the
    // mask's prefix, with the same transposition.
    void global (const std::string& name, const glm::mat4& m) const
    {
        glUniformMatrix4fv (glGetUniformLocation (program, ("globals." + name).c_str()), 1, GL_TRUE, glm::value_ptr (m));
    }
    void globalInt (const std::string& name, int value) const { glUniform1i (glGetUniformLocation (program, ("globals." + name).c_str()), value); }
};

// ---- The formulas, on the CPU in double precision.

/** composite of a raw value into a zero target: clamp, invert, blend. */
Vec3 composite (Vec3 raw, int mode = 0, double opacity = 1.0, bool inverse = false, Vec3 target = Vec3 (0.0))
{
    // A Vec3 here is a mask's value followed by its slopes along tangent and bitangent. The value
    // alone is clamped; slopes pass unchanged. A raw 1.4 counts as 1, and clamping comes before
    // blending, so the blended result itself may leave 0 to 1.
    raw.x = std::clamp (raw.x, 0.0, 1.0);
    // The slope of 1 - x is minus the slope of x, so both derivatives change sign with the
    // inversion.
    if (inverse)
        raw = { 1.0 - raw.x, -raw.y, -raw.z };
    // 0 adds, 1 subtracts, 2 multiplies and the rest mix towards raw; opacity 0 leaves the target
    // as it was in each of them. For mode 2, a target of 0.6 with raw 0.5 gives 0.3 at opacity 1
    // and 0.6 * (1 - 0.5 * 0.8) = 0.36 at opacity 0.8.
    switch (mode)
    {
        case 0: return target + opacity * raw;
        case 1: return target - opacity * raw;
        case 2: return target * (Vec3 (1.0) + (raw - Vec3 (1.0)) * opacity);
        default: return target + (raw - target) * opacity;
    }
}

// Projects the position on the segment from b to e: 0 at b, 1 at e, clamped beyond the ends. The
// slopes are not clamped and stay the same past the ends.
Vec3 linear (const Vertex& v, Vec3 b, Vec3 e)
{
    const double l = glm::length (e - b);
    // Coinciding ends have no direction; returning zeros here avoids dividing by a zero length.
    if (l <= 0.0)
        return Vec3 (0.0);
    const Vec3 dir = (e - b) / l;
    // The first division by l, above, makes dir a unit vector; this one turns distance into a
    // fraction. On a segment of length 2, a point 1 along it gives 0.5, and moving along dir
    // changes the value by 0.5 per unit.
    return { std::clamp (glm::dot (Vec3 (v.position) - b, dir) / l, 0.0, 1.0), glm::dot (Vec3 (v.tangent), dir) / l, glm::dot (Vec3 (v.bitangent), dir) / l };
}

// Falls from 1 at the centre c to 0 at radius r, shaped by the exponent e. At distance 0.5 in a
// unit sphere the value is 0.5 for e = 1 and 0.25 for e = 2.
Vec3 sphere (const Vertex& v, Vec3 c, double r, double e)
{
    const Vec3 q = Vec3 (v.position) - c;
    const double d = glm::length (q);
    // A point exactly on the radius is not outside: its value is 0, but with e = 1 std::pow (0, 0)
    // is 1, so its slopes need not be 0.
    if (d > r)
        return Vec3 (0.0);
    // The value peaks here and both slopes are zero; the test compares this case exactly.
    if (d == 0.0)
        return { 1.0, 0.0, 0.0 };
    const double k = 1.0 - d / r;
    return { std::pow (k, e), e * -glm::dot (Vec3 (v.tangent), q) * std::pow (k, e - 1.0), e * -glm::dot (Vec3 (v.bitangent), q) * std::pow (k, e - 1.0) };
}

Vec3 transformPoint (const glm::dmat4& m, const Vec3& p)
{
    const auto h = m * glm::dvec4 (p, 1.0);
    // The division by w matters for projective matrices; with the affine ones these tests build, w
    // is 1.
    return Vec3 (h) / h.w;
}

/** u of a placed distance sd, with derivatives by steps of 0.01. */
template <class Distance>
Vec3 placedShape (const Vertex& v, const glm::dmat4& matrix, Vec3 offset, double zero, double e, Distance sd)
{
    // The matrix leads from the mask's surroundings into the shape's own space, so callers pass
    // the inverse of the placement. The offset then shifts the point, as for a cylinder whose
    // base, not its middle, sits at the origin.
    const Vec3 q = transformPoint (matrix, Vec3 (v.position)) + offset;
    const double d = sd (q);
    // Distances are positive outside the shape. A point on the surface goes on and gets u = 0.
    if (d > 0.0)
        return Vec3 (0.0);
    // The argument zero is the distance at a reference point inside, hence negative, and makes u 1
    // at that depth. In the unit box it is -0.5, so (0.25, 0, 0) with d = -0.25 gives 0.5. A point
    // deeper than the reference gets more than 1.
    const double u = d / zero;
    // With w = 0 the matrix's translation does not act on directions. They are not normalized
    // afterwards, so scaling in the matrix carries over to the slopes.
    const Vec3 tl = Vec3 (matrix * glm::dvec4 (Vec3 (v.tangent), 0.0)), bl = Vec3 (matrix * glm::dvec4 (Vec3 (v.bitangent), 0.0));
    // Forward differences with a fixed step, whichever smoothing check() runs with.
    const double ut = (sd (q + 0.01 * tl) / zero - u) / 0.01, ub = (sd (q + 0.01 * bl) / zero - u) / 0.01;
    // The chain rule for u to the power e: e * u^(e - 1) times the slope of u.
    return { std::pow (u, e), e * ut * std::pow (u, e - 1.0), e * ub * std::pow (u, e - 1.0) };
}

// Signed distance to a cylinder around the y axis, centred on the origin, with edges rounded by
// cap.
double sdCylinder (Vec3 p, double r, double halfHeight, double cap)
{
    const glm::dvec2 a (std::abs (glm::length (glm::dvec2 (p.x, p.z))) - r + cap, std::abs (p.y) - halfHeight + cap);
    // Inside, both parts of a are negative and the larger one is the distance to the nearer wall;
    // outside, the length of the positive parts takes over. With r = 1, half height 1 and no cap,
    // (0.3, 0, 0) gives a = (-0.7, -1) and so -0.7.
    return std::min (std::max (a.x, a.y), 0.0) + glm::length (glm::max (a, glm::dvec2 (0.0))) - cap;
}

// Signed distance to a rectangle of half extents b around the origin, its corners rounded by r.
double sdRectangle (glm::dvec2 p, glm::dvec2 b, double r)
{
    const glm::dvec2 q = glm::abs (p) - (b - glm::dvec2 (r));
    // Past both shrunken edges the nearest feature is a corner, so the length counts; elsewhere
    // the larger component does. With b = (0.5, 0.5) and r = 0, (0.25, 0) gives q = (-0.25, -0.5)
    // and d = -0.25.
    const double d = std::min (q.x, q.y) > 0.0 ? glm::length (q) : std::max (q.x, q.y);
    return d - r;
}

double sdBox (Vec3 p, Vec3 b, double r)
{
    // The largest of the distances in the xy, xz and yz projections, so a point is inside when it
    // is inside all three outlines. Half extents (1, 2, 3) with r = 0.5 give -1, -1 and -2 at the
    // origin, hence -1.
    return std::max ({ sdRectangle ({ p.x, p.y }, { b.x, b.y }, r), sdRectangle ({ p.x, p.z }, { b.x, b.z }, r), sdRectangle ({ p.y, p.z }, { b.y, b.z }, r) });
}

/** The one-at-a-time mixing of the float's bits, then the low 23 bits as a value in [0, 1). */
double hashRandom (float x)
{
    // An unsigned 32-bit type is needed: its shifts and sums wrap, and memcpy reads the float's
    // bits without breaking aliasing rules.
    std::uint32_t h;
    std::memcpy (&h, &x, 4);
    h += h << 10;
    h ^= h >> 6;
    h += h << 3;
    h ^= h >> 11;
    h += h << 15;
    // Keeps the 23 mantissa bits and sets the exponent of 1.0, which makes a float in [1, 2);
    // subtracting 1 gives the result. The bits of 0.0f are all zero and mix to zero, so an input
    // of 0 yields exactly 0.
    const std::uint32_t bits = (h & 0x007FFFFFu) | 0x3F800000u;
    float f;
    std::memcpy (&f, &bits, 4);
    return (double) f - 1.0;
}

// ---- The vertices.

std::vector<Vertex> makeVertices()
{
    std::vector<Vertex> v;
    // The tests refer to these by index: 4 is the origin, 3 lies at distance 0.5, 10 on the unit
    // sphere, 11 just outside it and 8 where the default cylinder exceeds 1. Add new positions at
    // the end, since reordering changes what the indexed checks look at.
    const glm::vec3 positions[] = { { 0.0f, 0.25f, 0.0f }, { 0.1f, -1.0f, 0.2f }, { 0.3f, 2.0f, -0.1f }, { 0.5f, 0.0f, 0.0f }, { 0.0f, 0.0f, 0.0f }, { 0.25f, 0.0f, 0.0f }, { 0.6f, 0.0f, 0.0f }, { 0.0f, 0.5f, 0.0f }, { 0.3f, 1.0f, 0.0f }, { 0.4f, 0.35f, -0.3f }, { 1.0f, 0.0f, 0.0f }, { 1.01f, 0.0f, 0.0f }, { -0.7f, 0.9f, 0.4f }, { 0.2f, 0.6f, 0.8f }, { 0.05f, 1.7f, 0.3f } };
    int i = 0;
    for (const auto& p : positions)
    {
        Vertex x;
        x.position = p;
        const float a = 0.4f * (float) i;
        x.tangent = glm::normalize (glm::vec3 (std::cos (a), std::sin (a), 0.3f * std::sin (2.0f * a)));
        // An exact y tangent, so that along the default segment from (0, 0, 0) to (0, 1, 0) the
        // slope is exactly 1.
        if (i == 0)
            x.tangent = glm::vec3 (0.0f, 1.0f, 0.0f);
        // The fixed vector is far steeper in z than the tangents, whose z is at most 0.3 of their
        // xy length. The two are thus never parallel, and the cross product can be normalized.
        x.bitangent = glm::normalize (glm::cross (glm::vec3 (0.2f, 0.1f, 1.0f), x.tangent));
        x.normal = glm::normalize (glm::cross (x.tangent, x.bitangent));
        // u runs from -0.3 to 1.38 and v from 0.05 to 1.03, so texture coordinates fall below,
        // inside and above the unit range and reach both wrap modes.
        x.texCoord = glm::vec2 (-0.3f + 0.12f * (float) i, 0.05f + 0.07f * (float) i);
        // Red runs from -0.2 to 1.2, past both ends of the clamp.
        x.color = glm::vec4 (0.1f * (float) i - 0.2f, 0.5f, 0.3f, 1.0f);
        // x crosses both ends of the unit range, y stays inside and z stays above it, so the
        // volume coordinates meet different wrap cases.
        x.volumeUVW = glm::vec3 (0.08f * (float) i - 0.1f, 0.5f, 1.2f);
        x.seed = 0.137f * (float) i;
        // Groups 0 to 9, then 0 to 4 again, so group 3 occurs at vertices 3 and 13.
        x.group = (float) (i % 10);
        // Ages reach 1.82; from vertex 8 on they exceed 1 and are clamped.
        x.age = 0.13f * (float) i;
        // Steps of 0.25 are exact in binary, so vertex 2 has a velocity of exactly 0.5, the
        // threshold of the zero-width case.
        x.velocity = 0.25f * (float) i;
        v.push_back (x);
        ++i;
    }
    return v;
}

// Gives each test its own GL context and vertices. check() builds the shader, runs it and compares
// it with the CPU formula; tests that need particular inputs call generate() and run() directly.
class VertexMaskGLTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gl = vimor::test::GLTestContext::create();
        // Skipping in SetUp keeps the test body from running, so no GL call is made without a
        // context.
        if (gl == nullptr)
            GTEST_SKIP() << vimor::test::GLTestContext::lastError();
    }

    /** Runs the mask with compute (and with computeWithSmoothing at 0.05), comparing with
        expected (raw value's composite) at every vertex. */
    void check (const std::string& what, const std::string& mask, const std::function<void (const Uniforms&)>& uniforms,
                const std::function<Vec3 (const Vertex&, double epsilon)>& expected, const std::vector<Vertex>& input, double tolerance = 1e-5)
    {
        SCOPED_TRACE (what);
        // 0 exercises compute and 0.05 computeWithSmoothing, so each check generates and runs two
        // programs.
        for (double smoothing : { 0.0, 0.05 })
        {
            const auto results = run (generate (mask, smoothing), input, [&] (GLuint program) { uniforms (Uniforms { program }); });
            // Guards the indexing below. A failed ASSERT leaves check() but not the test that
            // called it, so the following checks still run.
            ASSERT_EQ (results.size(), input.size());
            for (std::size_t i = 0; i < input.size(); ++i)
            {
                // The step for slopes found by finite differences: the smoothing when there is
                // one, else 0.001. Of the expectations in this file, the noise mask's is the one
                // that uses it; the others ignore the argument.
                const auto e = expected (input[i], smoothing > 0.0 ? smoothing : 0.001);
                EXPECT_NEAR (results[i].x, e.x, tolerance) << "value, vertex " << i;
                // Slopes have a fixed, looser bound that the tolerance argument does not change:
                // single-precision rounding of about 1e-7, divided by a step of 0.001, already
                // makes errors near 1e-4.
                EXPECT_NEAR (results[i].y, e.y, 1e-3) << "tangent derivative, vertex " << i;
                EXPECT_NEAR (results[i].z, e.z, 1e-3) << "bitangent derivative, vertex " << i;
            }
        }
    }

    std::unique_ptr<vimor::test::GLTestContext> gl;
    std::vector<Vertex> vertices = makeVertices();
};

TEST_F (VertexMaskGLTest, SpatialMasksFollowTheirFormulas)
{
    // Rotates first and then translates; the angle is in radians.
    const glm::dmat4 placement = glm::translate (glm::dmat4 (1.0), Vec3 (0.1, -0.2, 0.05)) * glm::rotate (glm::dmat4 (1.0), 0.4, Vec3 (0.3, 1.0, 0.2));
    // The masks' matrix uniform takes surroundings to shape, the opposite direction of the
    // placement.
    const glm::dmat4 inverse = glm::inverse (placement);

    check (
        "linear, default segment", "LinearVertexMask<" + common() + ">", [] (const Uniforms& u) { u.mat3 ("k.segment", glm::mat3 (glm::vec3 (0), glm::vec3 (0, 1, 0), glm::vec3 (0))); },
        [] (const Vertex& v, double) { return composite (linear (v, Vec3 (0), Vec3 (0, 1, 0))); }, vertices);
    check (
        "linear, placed segment", "LinearVertexMask<" + common() + ">",
        [] (const Uniforms& u) { u.mat3 ("k.segment", glm::mat3 (glm::vec3 (0.2f, -0.3f, 0.1f), glm::vec3 (1.1f, 0.7f, -0.4f), glm::vec3 (0))); },
        [] (const Vertex& v, double) { return composite (linear (v, Vec3 (0.2, -0.3, 0.1), Vec3 (1.1, 0.7, -0.4))); }, vertices);
    check (
        "linear, zero length", "LinearVertexMask<" + common() + ">", [] (const Uniforms& u) { u.mat3 ("k.segment", glm::mat3 (glm::vec3 (0.5f), glm::vec3 (0.5f), glm::vec3 (0))); },
        [] (const Vertex&, double) { return Vec3 (0.0); }, vertices);
    // The sphere uniform packs the centre in xyz and the radius in w.
    check (
        "sphere", "SphereVertexMask<exponent = 1.0, " + common() + ">", [] (const Uniforms& u) { u.vec4 ("k.sphere", glm::vec4 (0, 0, 0, 1)); },
        [] (const Vertex& v, double) { return composite (sphere (v, Vec3 (0), 1.0, 1.0)); }, vertices);
    check (
        "sphere, placed, exponent 2", "SphereVertexMask<exponent = 2.0, " + common() + ">", [] (const Uniforms& u) { u.vec4 ("k.sphere", glm::vec4 (0.1f, 0.2f, 0.0f, 1.5f)); },
        [] (const Vertex& v, double) { return composite (sphere (v, Vec3 (0.1, 0.2, 0.0), 1.5, 2.0)); }, vertices);
    // The formula takes half extents, so size 1 becomes 0.5, and the distance at the centre, -0.5,
    // is the depth that counts as 1.
    check (
        "box of size 1", "BoxVertexMask<exponent = 1.0, roudness = 0.0, roudnessRadius = 0.0, " + common() + ">",
        [] (const Uniforms& u) { u.vec3 ("k.size", glm::vec3 (1)); u.mat4 ("k.matrix", glm::mat4 (1)); },
        [] (const Vertex& v, double) { return composite (placedShape (v, glm::dmat4 (1.0), Vec3 (0), sdBox (Vec3 (0), Vec3 (0.5), 0.0), 1.0, [] (Vec3 q) { return sdBox (q, Vec3 (0.5), 0.0); })); },
        vertices);
    check (
        "box (2, 4, 6), rounded, placed", "BoxVertexMask<exponent = 1.5, roudness = 0.5, roudnessRadius = 0.5, " + common() + ">",
        [&] (const Uniforms& u) { u.vec3 ("k.size", glm::vec3 (2, 4, 6)); u.mat4 ("k.matrix", glm::mat4 (inverse)); },
        [&] (const Vertex& v, double) {
            // Size (2, 4, 6) as half extents with corner radius 0.5; the reference distance at the
            // centre is -1.
            auto sd = [] (Vec3 q) { return sdBox (q, Vec3 (1, 2, 3), 0.5); };
            return composite (placedShape (v, inverse, Vec3 (0), sd (Vec3 (0)), 1.5, sd));
        },
        vertices);
    check (
        "cylinder defaults", "CylinderVertexMask<radius = 1.0, height = 2.0, exponent = 1.0, capsulify = 0.0, " + common() + ">",
        [] (const Uniforms& u) { u.mat4 ("k.matrix", glm::mat4 (1)); },
        [] (const Vertex& v, double) {
            // The base is at the origin, so the offset moves points down by half the height to
            // suit the centred distance. The reference point lies a quarter of the height from the
            // middle, where the distance is -0.5.
            auto sd = [] (Vec3 q) { return sdCylinder (q, 1.0, 1.0, 0.0); };
            return composite (placedShape (v, glm::dmat4 (1.0), Vec3 (0, -1.0, 0), sd (Vec3 (0, 0.5, 0)), 1.0, sd));
        },
        vertices);
    check (
        "cylinder, capsule, placed", "CylinderVertexMask<radius = 0.8, height = 3.0, exponent = 2.0, capsulify = 0.4, " + common() + ">",
        [&] (const Uniforms& u) { u.mat4 ("k.matrix", glm::mat4 (inverse)); },
        [&] (const Vertex& v, double) {
            // Half of the height 3, and a cap of 0.4 * 0.8 = 0.32, the capsulify fraction of the
            // radius. The reference distance at (0, 0.75, 0) comes to -0.75, set by the top rather
            // than the side.
            auto sd = [] (Vec3 q) { return sdCylinder (q, 0.8, 1.5, 0.32); };
            return composite (placedShape (v, inverse, Vec3 (0, -1.5, 0), sd (Vec3 (0, 0.75, 0)), 2.0, sd));
        },
        vertices);

    // The edge cases of the formulas, by value.
    const auto values = run (generate ("SphereVertexMask<exponent = 1.0, " + common() + ">", 0.0), vertices, [] (GLuint p) { Uniforms { p }.vec4 ("k.sphere", glm::vec4 (0, 0, 0, 1)); });
    ASSERT_EQ (values.size(), vertices.size());
    EXPECT_NEAR (values[3].x, 0.5f, 1e-5);         // distance 0.5
    EXPECT_NEAR (values[10].x, 0.0f, 1e-5);        // distance 1
    EXPECT_EQ (values[11], glm::vec4 (0.0f));      // outside
    EXPECT_EQ (values[4], glm::vec4 (1, 0, 0, 0)); // the centre
    const auto linearValues = run (generate ("LinearVertexMask<" + common() + ">", 0.0), vertices,
                                   [] (GLuint p) { Uniforms { p }.mat3 ("k.segment", glm::mat3 (glm::vec3 (0), glm::vec3 (0, 1, 0), glm::vec3 (0))); });
    ASSERT_EQ (linearValues.size(), vertices.size());
    EXPECT_NEAR (linearValues[0].x, 0.25f, 1e-6);
    EXPECT_NEAR (linearValues[0].y, 1.0f, 1e-6) << "the tangent (0, 1, 0)";
    // Vertex 1 has y = -1, before the segment, and vertex 2 has y = 2, beyond it; the clamp makes
    // both results exact.
    EXPECT_EQ (linearValues[1].x, 0.0f);
    EXPECT_EQ (linearValues[2].x, 1.0f);
    const auto boxValues = run (generate ("BoxVertexMask<exponent = 1.0, roudness = 0.0, roudnessRadius = 0.0, " + common() + ">", 0.0), vertices,
                                [] (GLuint p) { Uniforms { p }.vec3 ("k.size", glm::vec3 (1)); Uniforms { p }.mat4 ("k.matrix", glm::mat4 (1)); });
    ASSERT_EQ (boxValues.size(), vertices.size());
    // Vertices 4, 5 and 6 are at x = 0, 0.25 and 0.6 in a box reaching 0.5: the centre, halfway to
    // the wall, and outside.
    EXPECT_NEAR (boxValues[4].x, 1.0f, 1e-6);
    EXPECT_NEAR (boxValues[5].x, 0.5f, 1e-6);
    EXPECT_EQ (boxValues[6].x, 0.0f);
    const auto cylinderValues = run (generate ("CylinderVertexMask<radius = 1.0, height = 2.0, exponent = 1.0, capsulify = 0.0, " + common() + ">", 0.0), vertices,
                                     [] (GLuint p) { Uniforms { p }.mat4 ("k.matrix", glm::mat4 (1)); });
    ASSERT_EQ (cylinderValues.size(), vertices.size());
    EXPECT_NEAR (cylinderValues[7].x, 1.0f, 1e-6) << "a quarter of the height above the base";
    EXPECT_NEAR (cylinderValues[4].x, 0.0f, 1e-6) << "the base centre";
}

TEST_F (VertexMaskGLTest, TheContractClampsInvertsAndBlends)
{
    // A cylinder's raw value exceeds 1 near its centre: (0.3, 1, 0) gives 1.4.
    const std::string cylinder = "CylinderVertexMask<radius = 1.0, height = 2.0, exponent = 1.0, capsulify = 0.0, ";
    // The unclamped value and slopes of the default cylinder, as the checks below need them before
    // composite().
    auto raw = [] (const Vertex& v) {
        auto sd = [] (Vec3 q) { return sdCylinder (q, 1.0, 1.0, 0.0); };
        return placedShape (v, glm::dmat4 (1.0), Vec3 (0, -1.0, 0), sd (Vec3 (0, 0.5, 0)), 1.0, sd);
    };
    auto identity = [] (const Uniforms& u) { u.mat4 ("k.matrix", glm::mat4 (1)); };
    // The probe's target is zero, and multiplying zero by anything leaves zero, whatever the mask
    // gives.
    check (
        "multiply alone", cylinder + common (2) + ">", identity, [] (const Vertex&, double) { return Vec3 (0.0); }, vertices);
    // Subtracting from zero yields negative results: where raw is 1.4 it is clamped to 1, giving
    // -0.7.
    check (
        "remove", cylinder + common (1, 0.7) + ">", identity, [&] (const Vertex& v, double) { return composite (raw (v), 1, 0.7); }, vertices);
    check (
        "opacity 0", cylinder + common (3, 0.0) + ">", identity, [] (const Vertex&, double) { return Vec3 (0.0); }, vertices);
    // Outside the cylinder raw is 0, so the inverted mask gives 1 there.
    check (
        "inverted", cylinder + common (0, 1.0, true) + ">", identity, [&] (const Vertex& v, double) { return composite (raw (v), 0, 1.0, true); }, vertices);
    // Makes sure this vertex really goes over 1; otherwise the inverted case would pass without
    // reaching the upper clamp.
    EXPECT_GT (raw (vertices[8]).x, 1.3);
    EXPECT_EQ (composite (raw (vertices[8]), 0, 1.0, true).x, 0.0) << "clamped to 1, then inverted";
}

TEST_F (VertexMaskGLTest, OrientationAndTextureCoordinateMasksFollowTheirFormulas)
{
    const glm::dmat4 model = glm::rotate (glm::dmat4 (1.0), 0.7, Vec3 (1, 0.2, 0)), view = glm::translate (glm::dmat4 (1.0), Vec3 (0.2, -0.1, -4.0));
    for (int orientation : { 0, 1 })
        for (int referential : { 0, 1, 2 })
        {
            // Unit length, so that its dot product with a unit normal is a cosine.
            const Vec3 direction = glm::normalize (Vec3 (0.3, 0.2, 0.9));
            check (
                "normal " + std::to_string (orientation) + " " + std::to_string (referential),
                "NormalVertexMask<referential = " + std::to_string (referential) + ", orientation = " + std::to_string (orientation) + ", exponent = 2.0, " + common() + ">",
                [&] (const Uniforms& u) {
                    u.vec3 ("k.direction", glm::vec3 (direction));
                    // The angles, in radians, where the value begins to rise and where it reaches
                    // 1; the formula below divides by their difference, 0.8.
                    u.vec2 ("k.spread", glm::vec2 (0.1f, 0.9f));
                    u.global ("model", glm::mat4 (model));
                    u.global ("modelView", glm::mat4 (view * model));
                },
                [&] (const Vertex& v, double) {
                    Vec3 n (v.normal);
                    // Referential 0 keeps the normal as given, 1 turns it by the model matrix and
                    // 2 by the model-view matrix.
                    if (referential == 1)
                        n = glm::normalize (Vec3 (model * glm::dvec4 (n, 0.0)));
                    else if (referential == 2)
                        n = glm::normalize (Vec3 (view * model * glm::dvec4 (n, 0.0)));
                    // Rounding can push the dot product just past 1, where acos and asin would
                    // return NaN.
                    const double c = std::clamp (glm::dot (n, direction), -1.0, 1.0);
                    // Orientation 0 measures the angle from the direction, 1 the angle from the
                    // plane perpendicular to it. The latter can be negative, hence the absolute
                    // value that follows.
                    const double angle = orientation == 0 ? std::acos (c) : std::asin (c);
                    double k = std::clamp ((std::abs (angle) - 0.1) / 0.8, 0.0, 1.0);
                    // Applies the exponent symmetrically about the middle: 0.25 becomes 0.5^2 / 2
                    // = 0.125, 0.75 becomes 0.875, and 0.5 stays in place.
                    k = k < 0.5 ? std::pow (2.0 * k, 2.0) / 2.0 : 1.0 - std::pow (2.0 * (1.0 - k), 2.0) / 2.0;
                    return Vec3 (k, 0.0, 0.0);
                },
                vertices, 5e-4); // Mesa's acos and asin are good to about 1e-4 here
        }

    const glm::dmat4 world = glm::translate (glm::dmat4 (1.0), Vec3 (0.3, 0.1, -0.2));
    check (
        "fresnel", "FresnelVertexMask<ratio = 0.6, exponent = 3.0, " + common() + ">",
        [&] (const Uniforms& u) {
            // This mask reads its own model matrix from k.modelMatrix and only the view from the
            // globals, unlike the normal mask above.
            u.mat4 ("k.modelMatrix", glm::mat4 (world));
            u.global ("view", glm::mat4 (view));
        },
        [&] (const Vertex& v, double) {
            const glm::dmat4 w = view * world;
            const Vec3 nv = glm::normalize (Vec3 (w * glm::dvec4 (Vec3 (v.normal), 0.0))), iv = glm::normalize (transformPoint (w, Vec3 (v.position)));
            // Reflectance looking straight at the surface: (0.4 / 1.6)^2 = 0.0625. It rises to 1
            // where the view direction lies in the surface.
            const double r0 = std::pow ((1.0 - 0.6) / 1.6, 2.0);
            return Vec3 (r0 + (1.0 - r0) * std::pow (1.0 - std::abs (glm::dot (iv, nv)), 3.0), 0.0, 0.0);
        },
        vertices, 1e-4);

    // Texture coordinates, with (negative, positive) wrap modes.
    auto wrap = [] (double c, glm::dvec2 d, int negative, int positive) {
        if (c >= 0.0 && c <= 1.0)
            return Vec3 (c, d);
        // The side the coordinate leaves by picks the mode, so a range may repeat below 0 and
        // clamp above 1.
        const int mode = c < 0.0 ? negative : positive;
        if (mode <= 1)
            return Vec3 (0.0);
        if (mode == 2)
            return Vec3 (1.0, 0.0, 0.0);
        // Repeats with the slope kept: 1.25 gives 0.25 and -0.3 gives 0.7.
        if (mode == 3)
            return Vec3 (c - std::floor (c), d);
        if (mode == 4)
        {
            // Odd whole parts run backwards: 1.25 has i = 1 and f = 0.25, which gives 0.75.
            const double i = std::trunc (c), f = c - i;
            return Vec3 (std::fmod (i, 2.0) == 0.0 ? f : 1.0 - f, d);
        }
        // Limits the upper end here and leaves negative coordinates to composite(), whose clamp
        // brings them to 0.
        return Vec3 (std::min (1.0, c), d); // edge
    };
    // 0 and 1 are u and v, 2 the angle and 3 the radius around the texture's centre, 4 to 6 the
    // volume's x, y and z.
    for (int coordinate = 0; coordinate <= 6; ++coordinate)
        for (auto [negative, positive] : { std::pair { 3, 3 }, std::pair { 4, 5 }, std::pair { 0, 2 } })
            check (
                "coordinate " + std::to_string (coordinate) + " modes " + std::to_string (negative) + std::to_string (positive),
                "TextureCoordinateVertexMask<coordinate = " + std::to_string (coordinate) + ", " + common() + ">",
                [&] (const Uniforms& u) { u.ivec2 ("k.wrapMode", negative, positive); },
                [&] (const Vertex& v, double) {
                    const double uu = v.texCoord.x, vv = v.texCoord.y;
                    switch (coordinate)
                    {
                        case 0: return composite (wrap (uu, { 1, 0 }, negative, positive));
                        case 1: return composite (wrap (vv, { 0, 1 }, negative, positive));
                        case 2:
                        {
                            // Moves the texture's centre, (0.5, 0.5), to the origin and its edges
                            // to -1 and 1. Cases 2 and 3 do not use the wrap modes.
                            const glm::dvec2 c (2.0 * uu - 1.0, 2.0 * vv - 1.0);
                            const double r = glm::length (c), twoPi = 2.0 * 3.14159;
                            return composite ({ std::atan2 (c.y, c.x) / twoPi + 0.5, (-2.0 * c.y / r) / twoPi, (2.0 * c.x / r) / twoPi });
                        }
                        case 3:
                        {
                            // Dividing by the square root of 2 puts 1 at the texture's corners, so
                            // the middle of an edge gives about 0.707.
                            const double r = glm::length (glm::dvec2 (2.0 * uu - 1.0, 2.0 * vv - 1.0)), s = std::sqrt (2.0);
                            return composite ({ r / s, (4.0 * uu - 2.0) / r / s, (4.0 * vv - 2.0) / r / s });
                        }
                        default: return composite (wrap (v.volumeUVW[coordinate - 4], { 0, 0 }, negative, positive));
                    }
                },
                vertices);

    // The named cases.
    std::vector<Vertex> named (5);
    named[0].texCoord = { 0.0f, 0.5f };
    named[1].texCoord = { 1.0f, 0.5f };
    named[2].texCoord = { 0.5f, 0.5f };
    named[3].texCoord = { 1.0f, 1.0f };
    named[4].texCoord = { 1.25f, 0.0f };
    // Runs one coordinate kind over the named vertices; the negative side always repeats, so the
    // positive mode is the one that varies.
    auto at = [&] (int coordinate, int positive) {
        return run (generate ("TextureCoordinateVertexMask<coordinate = " + std::to_string (coordinate) + ", " + common() + ">", 0.0), named,
                    [&] (GLuint p) { Uniforms { p }.ivec2 ("k.wrapMode", 3, positive); });
    };
    const auto angle = at (2, 3), radius = at (3, 3), repeat = at (0, 3), edge = at (0, 5);
    ASSERT_EQ (angle.size(), 5u);
    ASSERT_EQ (radius.size(), 5u);
    // (0, 0.5) lies at an angle of pi, which maps to 1, while (1, 0.5) lies at angle 0 and maps to
    // 0.5.
    EXPECT_NEAR (angle[0].x, 1.0f, 1e-5);
    EXPECT_NEAR (angle[1].x, 0.5f, 1e-5);
    // At the centre the radius is 0, and dividing by it would spoil the slopes; the shader has to
    // return plain zeros, slopes included.
    EXPECT_EQ (radius[2], glm::vec4 (0.0f));
    EXPECT_NEAR (radius[3].x, 1.0f, 1e-5);
    EXPECT_NEAR (repeat[4].x, 0.25f, 1e-5);
    EXPECT_NEAR (edge[4].x, 1.0f, 1e-6);
}

TEST_F (VertexMaskGLTest, ValueMasksFollowTheirFormulas)
{
    check (
        "age", "AgeVertexMask<" + common() + ">", [] (const Uniforms&) {}, [] (const Vertex& v, double) { return composite ({ v.age, 0, 0 }); }, vertices);
    check (
        "velocity", "VelocityVertexMask<minimumVelocity = 0.0, maximumVelocity = 1.0, " + common() + ">", [] (const Uniforms&) {},
        [] (const Vertex& v, double) { return composite ({ std::clamp ((double) v.velocity, 0.0, 1.0), 0, 0 }); }, vertices);
    // With equal limits the mask is a step, not a division by zero, and a velocity equal to the
    // limit counts as 1.
    check (
        "velocity, zero width", "VelocityVertexMask<minimumVelocity = 0.5, maximumVelocity = 0.5, " + common() + ">", [] (const Uniforms&) {},
        [] (const Vertex& v, double) { return Vec3 (v.velocity >= 0.5f ? 1.0 : 0.0, 0, 0); }, vertices);
    // These two hold the inputs in place: one vertex exactly on the threshold and one well above
    // the maximum.
    EXPECT_EQ (vertices[2].velocity, 0.5f);
    EXPECT_GE (vertices[12].velocity, 3.0f);
    // The sum of vertex seed, mask seed and offset is done in single precision as in the shader.
    // The hash works on the sum's bits, so a difference in the last bit would give an unrelated
    // value.
    for (int seed : { 0, 1, 7 })
        check (
            "random " + std::to_string (seed), "RandomVertexMask<seed = " + std::to_string (seed) + ", power = 1.7, " + common() + ">", [] (const Uniforms&) {},
            [&] (const Vertex& v, double) { return Vec3 (std::pow (hashRandom (v.seed + ((float) seed + 51.0f)), 1.7), 0, 0); }, vertices);
    check (
        "color", "ColorVertexMask<colorSelector = TestRedSelector, " + common() + ">", [] (const Uniforms&) {},
        [] (const Vertex& v, double) { return composite ({ v.color.r, 0, 0 }); }, vertices);

    // A function of a linear mask: the chain rule with the function's forward difference.
    auto ramp = [] (double x) { return 0.1 + 0.8 * x * x; };
    check (
        "function", "FunctionVertexMask<mask = LinearVertexMask<" + common() + ">, function = TestRampFunction, " + common() + ">",
        [] (const Uniforms& u) { u.mat3 ("k.mask.segment", glm::mat3 (glm::vec3 (0.2f, -0.3f, 0.1f), glm::vec3 (1.1f, 0.7f, -0.4f), glm::vec3 (0))); },
        [&] (const Vertex& v, double) {
            // The inner mask goes through its own composite first, so the function sees a clamped
            // value.
            const auto m = composite (linear (v, Vec3 (0.2, -0.3, 0.1), Vec3 (1.1, 0.7, -0.4)));
            // The shader's difference quotient, not the exact derivative: at 0.5 it gives 0.8008
            // where the exact slope is 0.8. The step stays 0.001 with smoothing too.
            const double y = ramp (m.x), d = (ramp (m.x + 0.001) - y) / 0.001;
            return composite ({ y, m.y * d, m.z * d });
        },
        vertices, 1e-5);

    // A layer over texture-coordinate masks: the gradient's slope per step, or nothing when uniform.
    const std::string coordinates = "horizontal = TextureCoordinateVertexMask<coordinate = 0, " + common() + ">, vertical = TextureCoordinateVertexMask<coordinate = 1, " + common() + ">";
    // Mode 5 is the edge mode on both sides, which keeps the coordinates' slopes outside the unit
    // range.
    auto setWraps = [] (const Uniforms& u) {
        u.ivec2 ("k.horizontal.wrapMode", 5, 5);
        u.ivec2 ("k.vertical.wrapMode", 5, 5);
    };
    check (
        "uniform layer", "LayerVertexMask<" + coordinates + ", colorSelector = TestRedSelector, generatorTexture = TestUniformTexture, " + common() + ">", setWraps,
        [] (const Vertex&, double) { return Vec3 (0.35, 0.0, 0.0); }, vertices);
    check (
        "gradient layer", "LayerVertexMask<" + coordinates + ", colorSelector = TestRedSelector, generatorTexture = TestGradientTexture, " + common() + ">", setWraps,
        [] (const Vertex& v, double) {
            // The coordinate mask's value is clamped by its composite, its slope is not.
            const double u = std::clamp ((double) v.texCoord.x, 0.0, 1.0);
            // For u = 1.38 the value is 0.2 + 0.5 * 1 = 0.7 while the slope remains 0.5. The
            // texture does not vary vertically, hence the last 0.
            return Vec3 (0.2 + 0.5 * u, 0.5, 0.0);
        },
        vertices, 1e-5);
}

TEST_F (VertexMaskGLTest, NoiseDepthAndFresnelMasksFollowTheirFormulas)
{
    // The processed noise over the test noise: octaves around an anchor, then gamma, brightness and contrast.
    auto wave = [] (glm::dvec4 p) { return 0.8 * std::sin (1.3 * p.x + 0.7 * p.y) * std::cos (0.9 * p.z - 0.4 * p.y) + 0.15 * std::sin (0.001 * p.w); };
    struct Noise
    {
        int seed, octaves;
        bool absolute;
        double fractalize, frequencyMultiplier, brightness, contrast, gamma, transport;
        Vec3 scale, anchor;
    };
    // A single octave with neutral shaping, then four octaves with all settings moved, then
    // absolute values with other scales and signs.
    const Noise noises[] = { { 0, 1, false, 0.5, 0.5, 0.0, 0.0, 0.0, 0.0, Vec3 (1.0), Vec3 (0.0) },
                             { 3, 4, false, 0.3, 0.6, 0.1, -0.05, 0.2, 2.5, Vec3 (0.7, 1.3, 0.9), Vec3 (0.2, -0.1, 0.3) },
                             { 1, 3, true, 0.8, 0.4, -0.1, 0.1, -0.3, 7.25, Vec3 (0.5, 0.8, 2.0), Vec3 (-0.3, 0.4, 0.0) } };
    for (const auto& n : noises)
    {
        auto processed = [&] (Vec3 position) {
            // A component of 0 becomes 0.001, which keeps the division below finite.
            const Vec3 s = n.scale + Vec3 (n.scale.x <= 0.0 ? 0.001 : 0.0, n.scale.y <= 0.0 ? 0.001 : 0.0, n.scale.z <= 0.0 ? 0.001 : 0.0);
            // The slice offset is rounded to float because the shader holds it in single
            // precision. A frequencyMultiplier of 0.5 gives a factor of 2, doubling the frequency
            // per octave; a fractalize of 0.5 gives a power of 0.1.
            const double w = (float) (n.transport * 0.2 + 1664.51), power = std::pow (10.0, n.fractalize * 6.0 - 4.0), factor = std::pow (2.0, 2.0 * n.frequencyMultiplier);
            double frequency = 1.0, sum = 0.0, weights = 0.0;
            for (int i = 0; i < n.octaves; ++i)
            {
                // The first octave has weight 1, as 0 to a positive power is 0, and later ones
                // weigh less.
                const double weight = n.octaves == 1 ? 1.0 : 1.0 - std::pow ((double) i / n.octaves, power);
                // Seed and octave are summed to pick the slice, so octave 1 of seed 3 reads the
                // same slice as octave 0 of seed 4.
                const double c = wave (glm::dvec4 ((position - n.anchor) * frequency / s, w + (n.seed + i) * 1664.51)) * weight;
                sum += (n.absolute ? std::abs (c) : c) * weight;
                weights += weight;
                frequency *= factor;
            }
            // Maps -1..1 to 0..1 before the power. The wave stays within 0.95 in magnitude, so the
            // base is positive. Gamma 0 means an exponent of 1 and changes nothing.
            double v = std::pow ((sum / weights + 1.0) * 0.5, std::exp (n.gamma)) + n.brightness;
            // Scales around the middle, so 0.5 stays put; contrast 0 gives a factor of 1, and 0.1
            // a factor of about 1.65.
            v = (v - 0.5) * std::exp (n.contrast * 5.0) + 0.5;
            return ((v * 2.0 - 1.0) + 1.0) * 0.5;
        };
        check (
            "noise, " + std::to_string (n.octaves) + " octaves",
            "NoiseVertexMask<noise = ProcessedNoiseFunction<function = TestWaveNoise, seed = " + std::to_string (n.seed) + ", octaves = " + std::to_string (n.octaves) +
                ", absolute = " + (n.absolute ? "true" : "false") + ">, " + common() + ">",
            [&] (const Uniforms& u) {
                u.vec3 ("k.noise.scale", glm::vec3 (n.scale));
                u.vec3 ("k.noise.anchor", glm::vec3 (n.anchor));
                for (auto [name, value] : { std::pair { "fractalize", n.fractalize }, std::pair { "frequencyMultiplier", n.frequencyMultiplier }, std::pair { "brightness", n.brightness },
                                            std::pair { "contrast", n.contrast }, std::pair { "gamma", n.gamma } })
                    glUniform1f (u.at (std::string ("k.noise.") + name), (float) value);
                // Transport belongs to the mask itself, so its path has no "noise" part.
                glUniform1f (u.at ("k.transport"), (float) n.transport);
            },
            [&] (const Vertex& v, double epsilon) {
                // Slopes are forward differences over epsilon along the tangents, so with
                // smoothing they span 0.05 instead of 0.001.
                const Vec3 p (v.position);
                const double value = processed (p);
                return composite ({ value, (processed (p + epsilon * Vec3 (v.tangent)) - value) / epsilon, (processed (p + epsilon * Vec3 (v.bitangent)) - value) / epsilon });
            },
            vertices, 1e-4);
    }

    // The depth through the interval, then the function; an interval of zero width steps at its begin.
    const glm::dmat4 modelView = glm::translate (glm::dmat4 (1.0), Vec3 (0.2, -0.1, -3.0)) * glm::rotate (glm::dmat4 (1.0), 0.6, Vec3 (0.4, 1.0, 0.1));
    auto ramp = [] (double x) { return 0.1 + 0.8 * x * x; };
    // An ordinary interval, one of zero width and a reversed one. For 3.5 to 2.5 the width is -1,
    // so a depth of 3 gives 0.5 and nearer points approach 1.
    for (auto [begin, end] : { std::pair { 2.2, 3.8 }, std::pair { 3.0, 3.0 }, std::pair { 3.5, 2.5 } })
        check (
            "depth " + number (begin) + " " + number (end), "DepthVertexMask<function = TestRampFunction, " + common() + ">",
            [&] (const Uniforms& u) {
                u.vec2 ("k.distanceInterval", glm::vec2 ((float) begin, (float) end));
                u.global ("modelView", glm::mat4 (modelView));
            },
            [&] (const Vertex& v, double) {
                // Depth is the distance along the view's z axis, not the distance to the eye.
                const double depth = std::abs (transformPoint (modelView, Vec3 (v.position)).z), width = end - begin;
                const double k = width == 0.0 ? (depth >= begin ? 1.0 : 0.0) : std::clamp ((depth - begin) / width, 0.0, 1.0);
                return composite ({ ramp (k), 0, 0 });
            },
            vertices, 1e-5);

    // Fresnel under a rotated, scaled world matrix: normals turn with it, the eye sits at the view's origin.
    const glm::dmat4 world = glm::translate (glm::dmat4 (1.0), Vec3 (0.3, 0.1, -0.2)) * glm::rotate (glm::dmat4 (1.0), 0.9, Vec3 (0.2, 0.5, 1.0)) * glm::scale (glm::dmat4 (1.0), Vec3 (1.5));
    const glm::dmat4 view = glm::translate (glm::dmat4 (1.0), Vec3 (0.2, -0.1, -4.0));
    // Ratio 1 makes r0 zero, so a surface seen head-on gives 0; 0.6 and 2.5 lie on either side of
    // it, with r0 about 0.0625 and 0.184.
    for (double ratio : { 0.6, 1.0, 2.5 })
        check (
            "fresnel, ratio " + number (ratio), "FresnelVertexMask<ratio = " + number (ratio) + ", exponent = 5.0, " + common() + ">",
            [&] (const Uniforms& u) {
                u.mat4 ("k.modelMatrix", glm::mat4 (world));
                u.global ("view", glm::mat4 (view));
            },
            [&] (const Vertex& v, double) {
                const glm::dmat4 w = view * world;
                // Turning normals by the matrix itself works because the scale is the same on all
                // axes; normalizing removes its length.
                const Vec3 nv = glm::normalize (Vec3 (w * glm::dvec4 (Vec3 (v.normal), 0.0))), iv = glm::normalize (transformPoint (w, Vec3 (v.position)));
                const double r0 = std::pow ((1.0 - ratio) / (1.0 + ratio), 2.0);
                return Vec3 (r0 + (1.0 - r0) * std::pow (1.0 - std::abs (glm::dot (iv, nv)), 5.0), 0.0, 0.0);
            },
            vertices, 1e-4);
}

TEST_F (VertexMaskGLTest, GroupSelectorAndReferenceMasksCombineOtherValues)
{
    // 0.6 added, then 0.5 multiplied: 0.3.
    std::vector<Vertex> one (1);
    // A single vertex whose two values differ, so each member's share of the result can be told
    // apart.
    one[0].age = 0.6f;
    one[0].velocity = 0.5f;
    const auto group = run (generate ("GroupVertexMask<masks = [AgeVertexMask<" + common() + ">, VelocityVertexMask<minimumVelocity = 0.0, maximumVelocity = 1.0, " + common (2) + ">], " + common() + ">", 0.0),
                            one, {});
    ASSERT_EQ (group.size(), 1u);
    EXPECT_NEAR (group[0].x, 0.3f, 1e-6);

    // Three members of different classes, each with its own uniforms, blended in list order.
    const glm::vec3 begin (0.2f, -0.3f, 0.1f), end (1.1f, 0.7f, -0.4f);
    check (
        "group of three",
        "GroupVertexMask<masks = [LinearVertexMask<" + common() + ">, SphereVertexMask<exponent = 1.0, " + common (2, 0.8) + ">, RandomVertexMask<seed = 2, power = 1.0, " +
            common (0, 0.5) + ">], " + common() + ">",
        [&] (const Uniforms& u) {
            // A member's uniforms are named after its place in the list, masks_0, masks_1 and so
            // on, so reordering the masks means renaming these.
            u.mat3 ("k.masks_0.segment", glm::mat3 (begin, end, glm::vec3 (0)));
            u.vec4 ("k.masks_1.sphere", glm::vec4 (0.1f, 0.2f, 0.0f, 1.5f));
        },
        [&] (const Vertex& v, double) {
            // Each member's result is the next one's target, starting from zero.
            Vec3 r = composite (linear (v, Vec3 (begin), Vec3 (end)));
            // Outside the sphere raw is 0, and at opacity 0.8 the multiply leaves 1 - 0.8 = 0.2 of
            // the linear value.
            r = composite (sphere (v, Vec3 (0.1, 0.2, 0.0), 1.5, 1.0), 2, 0.8, false, r);
            // 53 is the mask's seed 2 plus the offset 51 that the random mask's check uses.
            return composite (Vec3 (hashRandom (v.seed + 53.0f), 0, 0), 0, 0.5, false, r);
        },
        vertices);

    // Groups 4, 1 and 9 over the range 2 to 6; a single group; the instance index.
    std::vector<Vertex> groups (3);
    // Group 4 lies halfway, (4 - 2) / (6 - 2) = 0.5; group 1 is below the range and gives 0, group
    // 9 above it and gives 1.
    groups[0].group = 4.0f;
    groups[1].group = 1.0f;
    groups[2].group = 9.0f;
    const auto range = run (generate ("GroupSelectorVertexMask<singleSelection = false, group = 1, rangeMinimum = 2, rangeMaximum = 6, " + common() + ">", 0.0), groups, {});
    ASSERT_EQ (range.size(), 3u);
    EXPECT_NEAR (range[0].x, 0.5f, 1e-6);
    EXPECT_EQ (range[1].x, 0.0f);
    EXPECT_EQ (range[2].x, 1.0f);
    check (
        "single group 3", "GroupSelectorVertexMask<singleSelection = true, group = 3, rangeMinimum = 1, rangeMaximum = 1, " + common() + ">", [] (const Uniforms&) {},
        [] (const Vertex& v, double) { return Vec3 (v.group == 3.0f ? 1.0 : 0.0, 0, 0); }, vertices);
    // Its group stays 0, so the selection has to come from the instance drawn.
    std::vector<Vertex> ungrouped (1);
    const auto instances = run (
        generate ("GroupSelectorVertexMask<singleSelection = true, group = 3, rangeMinimum = 1, rangeMaximum = 1, " + common() + ">", 0.0), ungrouped,
        [] (GLuint p) { Uniforms { p }.globalInt ("numRenderingInstances", 4); }, 4);
    // One vertex in four instances, so result i belongs to instance i and only instance 3 matches
    // the selected group.
    ASSERT_EQ (instances.size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (instances[(std::size_t) i].x, i == 3 ? 1.0f : 0.0f) << "instance " << i;

    // A reference: the target's raw value under the reference's own settings.
    check (
        "reference", "ReferenceVertexMask<targetMask = SphereVertexMask<exponent = 1.0, " + common (2, 0.2, true) + ">, " + common (1, 0.6, true) + ">",
        [] (const Uniforms& u) { u.vec4 ("k.targetMask.sphere", glm::vec4 (0.1f, 0.0f, 0.0f, 1.2f)); },
        [] (const Vertex& v, double) { return composite (sphere (v, Vec3 (0.1, 0, 0), 1.2, 1.0), 1, 0.6, true); }, vertices);
}

} // namespace vertexMaskGLTest
