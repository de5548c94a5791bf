// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The surface components' and reflectance models' shader structs on Mesa, each alone over a
// surface state built from a vertex: a probe runs computeComponent (or compute) and the results
// are checked against the formulas evaluated here in double precision.
#include "../../PluginShaderProbe.h"

#include "Support/GLTestContext.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace surfaceShaderGLTest
{
using pluginShaderProbe::Uniforms;
using pluginShaderProbe::Vertex;
using V3 = glm::dvec3;
using V4 = glm::dvec4;

// Builds a small shader program for each signature, feeds it hand-made vertices and compares the
// captured outputs with the same formula evaluated on the CPU. This text holds a test texture,
// selector and direction map plus two probes; texture, directionColour and stateOf repeat parts of
// it in C++, so an edit on one side needs the same edit on the other. Component tests go through
// check, which sets the uniforms and compares every vertex, while the reflectance tests run their
// probe directly. The vertex seed carries the level for components and the dispersion angle for
// reflectance models.
const char* const definitions = R"(
struct TestTexture : Texture
{
    vec4 compute (mat3 c)
    {
        vec2 uv = c[2].xy / c[2].z;
        return vec4 (0.2 + 0.6 * uv.x, 0.3 + 0.4 * uv.y, 0.5 + 0.25 * sin (5.0 * uv.x + 3.0 * uv.y), 0.25 + 0.5 * uv.y);
    }
};

struct TestRedSelector : ColorSelector
{
    float compute (const in vec4 color)
    {
        return color.r;
    }
};

// The direction as colour, its alpha varying with x.
struct TestDirectionMap : DirectionalMap
{
    vec4 compute (vec3 d, float scale)
    {
        return vec4 (d, 0.5 + 0.25 * d.x);
    }
};

struct Capture { vec3 position; vec4 d; vec4 s; vec4 n; };

struct Probe
{
    SurfaceComponentShader k;

    Capture kglslMain (VertexAttributes a)
    {
        SurfaceState s;
        s.inputColor = a.color.rgb;
        s.opacity = a.color.a;
        s.diffuse = a.volumeUVW * a.color.a;
        s.specular = vec3 (a.age, a.velocity, a.group);
        s.shininess = 3.0;
        s.worldPosition = a.position;
        s.worldOrientation = mat3 (a.tangent, a.bitangent, a.normal);
        s.coordinates = mat3 (vec3 (0.01, 0.0, 0.0), vec3 (0.0, 0.01, 0.0), vec3 (a.texCoord, 1.0));
        k.computeComponent (a.seed, s);
        Capture o;
        o.position = a.position;
        o.d = vec4 (s.diffuse, s.opacity);
        o.s = vec4 (s.specular, s.shininess);
        o.n = vec4 (s.worldOrientation[2], 0.0);
        return o;
    }
};

struct ReflectanceProbe
{
    ReflectanceModel r;

    Capture kglslMain (VertexAttributes a)
    {
        Capture o;
        o.position = a.position;
        o.d = r.compute (a.position, normalize (a.tangent), normalize (a.normal), a.seed);
        o.s = vec4 (0.0);
        o.n = vec4 (0.0);
        return o;
    }
};
)";

// Spliced in as the last argument of each component signature. With opacity 1 and no inversion the
// level is the vertex's seed alone, which is why the expected formulas carry no mask factor.
const std::string fullMask = "mask = FullVertexMask<blendingMode = 0, opacity = 1.0, inverse = false>";

/** The state a vertex gives the probe. */
struct State
{
    // stateOf fills this struct by position, and neighbouring fields share a type, so a reordering
    // here would still compile there and silently swap values.
    V3 inputColor, diffuse, specular;
    double opacity, shininess;
    // Tangent and bitangent keep the lengths they have in the vertex; a formula that needs a
    // direction normalises them itself.
    V3 position, tangent, bitangent, normal;
    glm::dvec2 uv;
};

// Mirrors the assignments in Probe's kglslMain and must change with them. Diffuse is premultiplied
// by the alpha: vertex 3 has volumeUVW (0.3, 0.3, 0.6) and alpha 0.66, which gives (0.198, 0.198,
// 0.396).
State stateOf (const Vertex& v)
{
    // The 3.0 is the shininess the probe assigns. It differs from the 12 the specular case asks
    // for, so a kept value and a written one can be told apart.
    return { V3 (v.color), V3 (v.volumeUVW) * (double) v.color.a, V3 (v.age, v.velocity, v.group), v.color.a, 3.0, V3 (v.position), V3 (v.tangent), V3 (v.bitangent), V3 (v.normal), glm::dvec2 (v.texCoord) };
}

// CPU twin of TestTexture. The probe stores the texture coordinate with a third component of 1, so
// the shader's division by c[2].z leaves it as it is. Inside the unit square red runs from 0.2 to
// 0.8 and alpha from 0.25 to 0.75, so no channel saturates.
V4 texture (glm::dvec2 uv)
{
    return { 0.2 + 0.6 * uv.x, 0.3 + 0.4 * uv.y, 0.5 + 0.25 * std::sin (5.0 * uv.x + 3.0 * uv.y), 0.25 + 0.5 * uv.y };
}

/** Normal blending of premultiplied colours. */
V4 blend (V4 target, V4 source)
{
    // An empty target gives the source unchanged. This test comes first, so the source is also
    // what is returned when both alphas are 0, as at vertex 1.
    if (target.a == 0.0)
        return source;
    if (source.a == 0.0)
        return target;
    // The source colour already contains its alpha, so only the target's colour is scaled. A
    // source alpha of 0.5 over a target alpha of 0.54 gives 0.5 + 0.54 - 0.27 = 0.77 and keeps
    // half of the target's colour.
    return V4 (V3 (source) + V3 (target) * (1.0 - source.a), source.a + target.a - source.a * target.a);
}

/** Vertices with varied colours, frames, texture coordinates and levels (seed). */
std::vector<Vertex> makeVertices()
{
    std::vector<Vertex> vertices;
    // One level per vertex, with both ends and values between them. The loop below indexes this
    // array, so its bound must not exceed the number of entries.
    const float levels[] = { 1.0f, 0.0f, 0.3f, 0.7f, 1.0f, 0.5f };
    for (int i = 0; i < 6; ++i)
    {
        Vertex v;
        const float a = 0.5f * (float) i;
        v.position = { 0.07f * (float) i - 0.2f, 0.13f * (float) i - 0.31f, 0.4f - 0.09f * (float) i };
        v.texCoord = { 0.1f + 0.15f * (float) i, 0.85f - 0.12f * (float) i };
        // Vertex 1 gets alpha 0 to reach the empty-target branch of blend; the others climb from
        // 0.3 to 0.9.
        v.color = { 0.9f - 0.1f * (float) i, 0.4f + 0.05f * (float) i, 0.7f, i == 1 ? 0.0f : 0.3f + 0.12f * (float) i };
        // The length grows from 0.5 to 3, so a shader that forgets to normalise the tangent gives
        // a different result, and the length colour mode gets distinct inputs.
        v.tangent = glm::normalize (glm::vec3 (std::cos (a), std::sin (a), 0.2f)) * (0.5f + 0.5f * (float) i);
        // The cross product makes this perpendicular to the tangent; the fixed vector must not be
        // parallel to any tangent, or the normalisation would divide by zero. The lengths are
        // 0.001, 0.01 and so on up to 100, one decade per vertex, which the logarithmic length
        // colour turns into steps of 1/8.
        v.bitangent = glm::normalize (glm::cross (glm::vec3 (0.1f, 0.2f, 1.0f), v.tangent)) * 0.001f * std::pow (10.0f, (float) i);
        // Being perpendicular to the tangent matters beyond the frame: the reflectance tests use
        // the tangent as the incident direction, so these vertices meet the surface at a grazing
        // angle.
        v.normal = glm::normalize (glm::cross (v.tangent, v.bitangent));
        v.volumeUVW = { 0.3f, 0.1f * (float) i, 0.6f };
        v.seed = levels[i];
        v.age = 0.2f;
        v.velocity = 0.5f - 0.05f * (float) i;
        v.group = 0.1f * (float) i;
        vertices.push_back (v);
    }
    return vertices;
}

/** What a component writes: diffuse and opacity, specular and shininess, normal. */
struct Expected
{
    // Laid out like the vec4 outputs d and s of Capture, so check can compare them by channel
    // index.
    V4 d, s;
    V3 n;
};

// GoogleTest builds a new fixture for each test, so a test may edit, clear or replace the vertices
// without affecting the others.
class SurfaceShaderGLTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gl = vimor::test::GLTestContext::create();
        // Where no context can be made the test is skipped, not failed. Skipping inside SetUp also
        // keeps the test body from running without a context.
        if (gl == nullptr)
            GTEST_SKIP() << vimor::test::GLTestContext::lastError();
    }

    /** Runs the probe bound by signature and compares every vertex with expected. */
    void check (const std::string& what, const std::string& signature, const std::function<void (const Uniforms&)>& uniforms,
                const std::function<Expected (const Vertex&)>& expected, double tolerance = 2e-5)
    {
        // Many cases share the comparison lines below, so this name is what tells them apart in a
        // failure.
        SCOPED_TRACE (what);
        // The captures come back in the order of the names: index 0 is diffuse and opacity, 1 is
        // specular and shininess, 2 is the normal.
        const auto results = pluginShaderProbe::run (pluginShaderProbe::generate (definitions, signature), vertices, { "var_d", "var_s", "var_n" }, [&] (GLuint p) {
            Uniforms u { p };
            // These values are set before the caller's uniforms, so a case can overwrite them. The
            // caller's function may be empty and is tested first, because calling an empty one
            // would throw.
            u.vec2 ("k.scale", glm::vec2 (1.0f));
            u.global ("inverseView", glm::mat4 (1.0f));
            if (uniforms)
                uniforms (u);
        });
        // Guards the indexing by vertex below. A fatal assertion in a helper returns from the
        // helper only, so the test still goes on to its next case.
        ASSERT_EQ (results.size(), vertices.size());
        for (std::size_t i = 0; i < vertices.size(); ++i)
        {
            const auto e = expected (vertices[i]);
            for (int k = 0; k < 4; ++k)
            {
                EXPECT_FALSE (std::isnan (results[i][0][k]) || std::isnan (results[i][1][k]) || std::isnan (results[i][2][k])) << "vertex " << i;
                EXPECT_NEAR (results[i][0][k], e.d[k], tolerance) << "diffuse/opacity " << k << ", vertex " << i;
                EXPECT_NEAR (results[i][1][k], e.s[k], tolerance) << "specular/shininess " << k << ", vertex " << i;
                // The normal's fourth channel is a constant 0 in the probe, and the expected
                // normal has three components.
                if (k < 3)
                {
                    EXPECT_NEAR (results[i][2][k], e.n[k], tolerance) << "normal " << k << ", vertex " << i;
                }
            }
        }
    }

    /** What the probe leaves when a component writes nothing. */
    static Expected unchanged (const State& s) { return { V4 (s.diffuse, s.opacity), V4 (s.specular, s.shininess), s.normal }; }

    // Holds the context for the whole test, so every probe run of a test shares it.
    std::unique_ptr<vimor::test::GLTestContext> gl;
    std::vector<Vertex> vertices = makeVertices();
};

// Each expectation starts from the untouched state and replaces only what its component should
// write, so a stray write to another output fails as well.
TEST_F (SurfaceShaderGLTest, EachLayerComponentAloneFollowsItsFormula)
{
    for (bool useTextureOpacity : { true, false })
        check (
            useTextureOpacity ? "diffuse with the texture's opacity" : "diffuse, opaque",
            std::string ("Probe<k = DiffuseSurfaceComponentShader<useTextureOpacity = ") + (useTextureOpacity ? "true" : "false") + ", blendingMode = NormalBlendingModeTechnique, texture = TestTexture, " + fullMask + ">>",
            {},
            [&] (const Vertex& v) {
                auto s = stateOf (v);
                const auto c = texture (s.uv);
                // Without the texture's opacity the source alpha is the level alone, so at level
                // 1, as at vertices 0 and 4, the layer covers the target completely. The same
                // factor then premultiplies the source colour.
                const double a = (useTextureOpacity ? c.a : 1.0) * v.seed;
                const auto r = blend (V4 (s.diffuse, s.opacity), V4 (a * s.inputColor * V3 (c), a));
                auto e = unchanged (s);
                e.d = r;
                return e;
            });

    check (
        "alpha through a colour selector", "Probe<k = AlphaSurfaceComponentShader<colorSelector = TestRedSelector, texture = TestTexture, " + fullMask + ">>", {},
        [] (const Vertex& v) {
            auto s = stateOf (v);
            auto e = unchanged (s);
            // A linear step from the old opacity towards the texture's red, by the level. Vertex 2
            // has opacity 0.54, red 0.44 and level 0.3, which gives 0.54 - 0.1 * 0.3 = 0.51. The
            // diffuse colour is not rescaled to match.
            e.d.a = s.opacity + (texture (s.uv).r - s.opacity) * v.seed;
            return e;
        });

    // The previous term is kept at level 0 and replaced at level 1.
    check (
        "specular", "Probe<k = SpecularSurfaceComponentShader<shininess = 12.0, texture = TestTexture, " + fullMask + ">>", {},
        [] (const Vertex& v) {
            auto s = stateOf (v);
            const auto c = texture (s.uv);
            // The texture's alpha weakens the level: vertex 0 has level 1 and alpha 0.675, so its
            // specular colour moves 67.5 % of the way. Shininess is not mixed and becomes 12 even
            // at vertex 1, whose level is 0.
            const double a = v.seed * c.a;
            auto e = unchanged (s);
            e.s = V4 (s.specular + (s.inputColor * V3 (c) - s.specular) * a, 12.0);
            return e;
        });

    for (bool inversion : { false, true })
        for (double intensity : { 0.5, 10.0 })
            check (
                std::string ("normal bump, intensity ") + std::to_string (intensity) + (inversion ? ", red and green swapped" : ""),
                "Probe<k = NormalBumpSurfaceComponentShader<intensity = " + std::to_string (intensity) + ", rgbInversion = " + (inversion ? "true" : "false") + ", texture = TestTexture, " + fullMask + ">>",
                {},
                [&] (const Vertex& v) {
                    auto s = stateOf (v);
                    const auto c = texture (s.uv);
                    // Red and green go from 0..1 to -1..1 before scaling. Vertex 0 reads 0.26 and
                    // 0.64: intensity 0.5 gives -0.24 and 0.14, intensity 10 gives -4.8 and 2.8.
                    double r = v.seed * intensity * (2.0 * c.r - 1.0), g = v.seed * intensity * (2.0 * c.g - 1.0);
                    // Completes the vector to unit length where it can: about 0.961 for -0.24 and
                    // 0.14. For -4.8 and 2.8 the difference is negative, and the clamp gives 0
                    // where the root would be NaN. The later swap does not change this value,
                    // since the sum is symmetric.
                    const double b = std::sqrt (std::max (1.0 - r * r - g * g, 0.0));
                    if (inversion)
                        std::swap (r, g);
                    auto e = unchanged (s);
                    // Green counts against the bitangent. At level 0 red and green vanish and b is
                    // 1, so the old normal comes back.
                    e.n = glm::normalize (glm::normalize (s.tangent) * r - glm::normalize (s.bitangent) * g + s.normal * b);
                    return e;
                },
                1e-4);

    // A texture without a resolution is stepped by 1/1024.
    check (
        "height bump", "Probe<k = HeightBumpSurfaceComponentShader<colorSelector = TestRedSelector, intensity = 10.0, texture = TestTexture, " + fullMask + ">>", {},
        [] (const Vertex& v) {
            auto s = stateOf (v);
            const double d = 1.0 / 1024.0;
            auto h = [&] (double x, double y) { return texture (s.uv + glm::dvec2 (x, y)).r; };
            // Central differences, b along v and t along u. The selector picks red, which depends
            // on u only, so b is 0 and at level 1 t is 10 * (-1.2 / 1024) / 2, about -0.00586.
            const double b = v.seed * 10.0 * (h (0, -d) - h (0, d)) / 2.0, t = v.seed * 10.0 * (h (-d, 0) - h (d, 0)) / 2.0;
            // The old normal loses as much weight as the slope is long, about 0.99414 being left
            // at level 1. The sum is normalised afterwards.
            const double n = 1.0 - std::sqrt (t * t + b * b);
            auto e = unchanged (s);
            e.n = glm::normalize (n * s.normal + b * glm::normalize (s.bitangent) + t * glm::normalize (s.tangent));
            return e;
        },
        1e-4);
}

TEST_F (SurfaceShaderGLTest, VertexInfoColourShowsEachMode)
{
    vertices[2].texCoord = { 1.2f, 0.5f }; // outside the unit square: blue
    // Mode 5 has no case in the switch and expects black. Its source alpha is still the level, so
    // the target is darkened, not left alone.
    for (int mode = 0; mode <= 5; ++mode)
        check (
            "mode " + std::to_string (mode),
            "Probe<k = VertexInfoColorSurfaceComponentShader<colorMode = " + std::to_string (mode) + ", blendingMode = NormalBlendingModeTechnique, " + fullMask + ">>", {},
            [&] (const Vertex& v) {
                auto s = stateOf (v);
                V3 c (0.0);
                // Maps eight decades, 0.001 to 100000, onto 0 to 1 and clamps the rest: a length
                // of 0.001 gives 0, 1 gives 3/8 and 100 gives 5/8.
                auto lengthColour = [] (V3 x) { return std::clamp ((std::log10 (glm::length (x)) + 3.0) / 8.0, 0.0, 1.0); };
                switch (mode)
                {
                    case 0: c = s.normal * 0.5 + 0.5; break;
                    case 1: c = glm::normalize (s.tangent) * 0.5 + 0.5; break;
                    case 2: c = glm::normalize (s.bitangent) * 0.5 + 0.5; break;
                    case 3: c = V3 (lengthColour (s.tangent), lengthColour (s.bitangent), 0.0); break;
                    // Coordinates of exactly 0 or 1 still count as inside the square.
                    case 4: c = s.uv.x < 0.0 || s.uv.y < 0.0 || s.uv.x > 1.0 || s.uv.y > 1.0 ? V3 (0, 0, 1) : V3 (s.uv, 0.0); break;
                    default: break;
                }
                auto e = unchanged (s);
                e.d = blend (V4 (s.diffuse, s.opacity), V4 ((double) v.seed * c, v.seed));
                return e;
            },
            1e-4);
}

TEST_F (SurfaceShaderGLTest, TheCheckerBoardAlternatesEveryCellAndMovesWithItsOffset)
{
    // Points along x at 0.1 m cells; the offset of half a cell moves every boundary by 0.05.
    vertices.clear();
    // Each point lies 0.025 from the nearest cell boundary, so rounding cannot change its cell.
    // The cells are 0, 0, 1, 1, 2, 2, 3, 3 without the offset and 0, 1, 1, 2, 2, 3, 3, 4 with it.
    for (int i = 0; i < 8; ++i)
    {
        Vertex v;
        v.position = { 0.025f + 0.05f * (float) i, 0.02f, 0.03f };
        // Alpha 0 makes the incoming diffuse black and the opacity 0, so the colour and the
        // opacity of 1 expected below come from the component.
        v.color = glm::vec4 (1.0f, 1.0f, 1.0f, 0.0f);
        v.seed = 1.0f;
        vertices.push_back (v);
    }
    for (double offset : { 0.0, 0.05 })
        check (
            "offset " + std::to_string (offset), "Probe<k = CheckerBoard3dSurfaceComponentShader<cubeSize = 0.1, " + fullMask + ">>",
            [&] (const Uniforms& u) { u.mat4 ("k.matrix", glm::translate (glm::mat4 (1.0f), glm::vec3 ((float) offset, 0.0f, 0.0f))); },
            [&] (const Vertex& v) {
                auto s = stateOf (v);
                const double k = std::floor ((v.position.x + offset) / 0.1) + std::floor (v.position.y / 0.1) + std::floor (v.position.z / 0.1);
                // Even sums are white, odd ones black. The points keep the sum from going
                // negative, where fmod would return a negative remainder.
                const double cube = std::fmod (k, 2.0) > 0.0 ? 0.0 : 1.0;
                auto e = unchanged (s);
                e.d = V4 (s.diffuse + V3 (cube), 1.0);
                return e;
            });
}

/** The test map's colour for a direction. */
V4 directionColour (V3 d)
{
    // Alpha follows x and stays between 0.25 and 0.75 for a unit direction, so it also shows which
    // direction was looked up.
    return { d, 0.5 + 0.25 * d.x };
}

/** glm's refract in double precision, as GLSL defines it. */
V3 refract (V3 i, V3 n, double eta)
{
    // A negative k means total internal reflection and gives the zero vector. At grazing incidence
    // with eta 0.5, k is 1 - 0.25 = 0.75.
    const double k = 1.0 - eta * eta * (1.0 - glm::dot (n, i) * glm::dot (n, i));
    return k < 0.0 ? V3 (0.0) : eta * i - (eta * glm::dot (n, i) + std::sqrt (k)) * n;
}

TEST_F (SurfaceShaderGLTest, ReflectanceModelsLookTheirDirectionsUp)
{
    for (auto& v : vertices)
        v.seed = 0.0f; // no dispersion
    // Captures the vertices by reference, so the calls after the loop draw the single head-on
    // vertex that replaces them.
    auto run = [&] (const std::string& model) {
        return pluginShaderProbe::run (pluginShaderProbe::generate (definitions, "ReflectanceProbe<r = " + model + ">"), vertices, { "var_d", "var_s", "var_n" },
                                       [] (GLuint p) { Uniforms { p }.mat3 ("r.map.rotationMatrix", glm::mat3 (1.0f)); });
    };
    const auto reflection = run ("PureReflectionReflectanceModel<map = TestDirectionMap>");
    const auto refraction = run ("PureRefractionReflectanceModel<etaRatio = 1.0, map = TestDirectionMap>");
    const auto simple = run ("SimpleReflectanceModel<map = TestDirectionMap>");
    const auto fresnel = run ("FresnelReflectanceModel<ratio = 0.5, exponent = 5.0, map = TestDirectionMap>");
    ASSERT_EQ (fresnel.size(), vertices.size());
    ASSERT_EQ (reflection.size(), vertices.size());
    ASSERT_EQ (refraction.size(), vertices.size());
    ASSERT_EQ (simple.size(), vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i)
    {
        SCOPED_TRACE (i);
        // The tangent serves as the incident direction. It is perpendicular to the normal, so the
        // loop covers grazing incidence and the head-on case after it covers the other end.
        const V3 incident = glm::normalize (V3 (vertices[i].tangent)), n = glm::normalize (V3 (vertices[i].normal));
        const auto expectNear = [] (glm::vec4 got, V4 want, const char* what) {
            for (int k = 0; k < 4; ++k)
                EXPECT_NEAR (got[k], want[k], 1e-5) << what << ", channel " << k;
        };
        expectNear (reflection[i][0], directionColour (glm::reflect (incident, n)), "reflection");
        expectNear (refraction[i][0], directionColour (refract (incident, n, 1.0)), "refraction at ratio 1");
        expectNear (simple[i][0], directionColour (n), "along the normal");
        // For ratio 0.5 the base is ((1 - 0.5) / (1 + 0.5)) squared, or 1/9. At these grazing
        // vertices the cosine is about 0, so the factor is about 1 and the reflection takes nearly
        // all the weight.
        const double base = 1.0 / 9.0, factor = base + (1.0 - base) * std::pow (std::max (1.0 - glm::dot (-incident, n), 0.0), 5.0);
        expectNear (fresnel[i][0], glm::mix (directionColour (refract (incident, n, 0.5)), directionColour (glm::reflect (incident, n)), factor), "Fresnel");
    }

    // Head-on: 8/9 refracted, 1/9 reflected; the refraction at ratio 1 looks straight through.
    vertices.assign (1, Vertex {});
    vertices[0].tangent = { 0, 0, -1 };
    vertices[0].normal = { 0, 0, 1 };
    const auto headOn = run ("FresnelReflectanceModel<ratio = 0.5, exponent = 5.0, map = TestDirectionMap>");
    ASSERT_EQ (headOn.size(), 1u);
    // Both directions have x = 0 and so alpha 0.5; the sum is (0, 0, -7/9, 0.5).
    const V4 expected = directionColour (V3 (0, 0, -1)) * (8.0 / 9.0) + directionColour (V3 (0, 0, 1)) * (1.0 / 9.0);
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR (headOn[0][0][k], expected[k], 1e-6);
    const auto through = run ("PureRefractionReflectanceModel<etaRatio = 1.0, map = TestDirectionMap>");
    ASSERT_EQ (through.size(), 1u);
    EXPECT_NEAR (through[0][0].z, -1.0f, 1e-6);
}

TEST_F (SurfaceShaderGLTest, DispersionReadsThreeDirectionsWithTheSmallestAlpha)
{
    const double angle = 0.3;
    for (auto& v : vertices)
        v.seed = (float) angle;
    const auto results = pluginShaderProbe::run (pluginShaderProbe::generate (definitions, "ReflectanceProbe<r = SimpleReflectanceModel<map = TestDirectionMap>>"), vertices,
                                                 { "var_d", "var_s", "var_n" }, [] (GLuint p) { Uniforms { p }.mat3 ("r.map.rotationMatrix", glm::mat3 (1.0f)); });
    ASSERT_EQ (results.size(), vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i)
    {
        SCOPED_TRACE (i);
        const V3 d = glm::normalize (V3 (vertices[i].normal));
        // The red direction lies on the cone of half-angle angle; green and blue are it turned
        // by a third of a turn either way about d.
        const auto& c = results[i][0];
        const double cosAngle = std::cos (angle);
        // The colour's channels are the three directions' components: red.x, green.y, blue.z;
        // each lookup's alpha is 0.5 + 0.25 x, and the smallest of the three is kept.
        const auto rotate = [] (V3 v, V3 axis, double a) { return glm::dvec3 (glm::rotate (glm::dmat4 (1.0), a, axis) * glm::dvec4 (v, 0.0)); };
        V3 tangent, bitangent;
        {
            // The shader's referential: the axis of the smallest component, made orthogonal.
            int axis = 0;
            double m = std::abs (d.x);
            if (std::abs (d.y) < m)
            {
                m = d.y;
                axis = 1;
            }
            if (std::abs (d.z) < m)
                axis = 2;
            V3 j (0.0);
            j[axis] = 1.0;
            bitangent = glm::normalize (glm::cross (d, j));
            tangent = glm::normalize (glm::cross (bitangent, d));
        }
        // The shader's rotation matrix, applied to a row vector, turns as glm's does.
        const V3 r = rotate (d, tangent, angle), g = rotate (r, d, 2.0943951), b = rotate (r, d, -2.0943951);
        // Checks the reference directions, not the shader: the tangent is perpendicular to d, so
        // turning d about it by 0.3 must leave a cosine of about 0.955.
        EXPECT_NEAR (glm::dot (r, d), cosAngle, 1e-5);
        EXPECT_NEAR (c.r, r.x, 1e-4);
        EXPECT_NEAR (c.g, g.y, 1e-4);
        EXPECT_NEAR (c.b, b.z, 1e-4);
        EXPECT_NEAR (c.a, std::min ({ 0.5 + 0.25 * r.x, 0.5 + 0.25 * g.x, 0.5 + 0.25 * b.x }), 1e-4);
    }
}

TEST_F (SurfaceShaderGLTest, TheEnvironmentComponentBlendsItsModelsColour)
{
    for (bool useOpacity : { true, false })
        check (
            useOpacity ? "environment opacity used" : "environment opacity ignored",
            std::string ("Probe<k = EnvironmentSurfaceComponentShader<blendingMode = NormalBlendingModeTechnique, reflectance = PureReflectionReflectanceModel<map = "
                         "TestDirectionMap>, useEnvironmentOpacity = ") +
                (useOpacity ? "true" : "false") + ", chromaticDispersion = 0.0, map = TestDirectionMap, " + fullMask + ">>",
            [] (const Uniforms& u) {
                // The signature names two maps, one inside the reflectance model and one on the
                // component itself, and each has its own rotation to set.
                u.mat3 ("k.reflectance.map.rotationMatrix", glm::mat3 (1.0f));
                u.mat3 ("k.map.rotationMatrix", glm::mat3 (1.0f));
            },
            [&] (const Vertex& v) {
                auto s = stateOf (v);
                // The eye at the origin (identity view).
                const V3 incident = glm::normalize (s.position), n = glm::normalize (s.normal);
                const auto e4 = directionColour (glm::reflect (incident, n));
                // Here the seed is the level again; the dispersion is fixed at 0 in the signature.
                const double a = v.seed * e4.a;
                const auto r = blend (V4 (s.diffuse, s.opacity), V4 (a * s.inputColor * V3 (e4), a));
                auto e = unchanged (s);
                // Ignoring the environment's opacity affects the stored opacity only. The colour
                // is still blended with the weight a, which includes the map's alpha.
                e.d = V4 (V3 (r), useOpacity ? r.a : s.opacity);
                return e;
            },
            1e-4);
}

} // namespace surfaceShaderGLTest
