// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The light shaders' own functions on Mesa through a vertex probe, against the same steps run here
// in double precision: the point light's volumetric ray march (the one-sample case included), the
// projector's beam along a ray parallel to frustum faces, the line-plane solve of the frustum test,
// the directional light's soft shadow, whose samples go round a circle in the depth map, and each
// kind of share a light gives a coloured surface.
#include "../PluginShaderProbe.h"

#include "Support/GLTestContext.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <functional>

namespace lightShadersProbeGLTest
{
using pluginShaderProbe::Uniforms;
using pluginShaderProbe::Vertex;

// Each test wraps one light function in a small shader struct called Probe, feeds it inputs packed
// into vertex attributes, and compares the captured floats with a loop written out in double
// precision. The text below goes in front of the probe's own, and a signature string then picks
// the light and the pieces it is built from. The fixture opens a GL context first, after which run
// generates the program, lets a callback set the uniforms and returns one vec4 per vertex. The
// last test calls the probe library itself, as it reads two captures and needs two more includes.
// TestFalloff here and falloff on the CPU are a pair, so a change to one needs the same change to
// the other.
const char* const definitions = R"(
#include "PointLightShader.kglsl"
#include "ProjectorLightShader.kglsl"
#include "RectangularLightShader.kglsl"
#include "DirectionalLightShader.kglsl"
#include "UniformTexture.kglsl"
#include "EmptyDepthMap.kglsl"

struct Capture { vec3 position; vec4 a; };

// ((end - x) / end)^2 clamped: full at 0, nil from end on.
struct TestFalloff : Function
{
    float end;

    vec4 compute (float x)
    {
        return vec4 (pow (clamp ((end - x) / end, 0.0, 1.0), 2.0));
    }
};

// Nothing beyond edge in x (depth -1e6, far behind everything); an occluder at 1e6 before it.
struct TestEdgeDepthMap : DepthMap
{
    float edge;

    bool isEmpty()
    {
        return false;
    }

    float computeNormalizedDepth (mat3 coordinates)
    {
        return 0.0;
    }

    vec3 computeNormalFromDepth (mat3 coordinates)
    {
        return vec3 (0.0, 0.0, 1.0);
    }

    vec3 computePosition (mat3 coordinates)
    {
        return vec3 (0.0, 0.0, coordinates[2].x > edge ? 1e6 : -1e6);
    }
};
)";

// Ray colours: normal = view-space direction, seed = samples, age = near, velocity = far.
const char* const rayProbe = R"(
struct Probe
{
    LightShader l;

    Capture kglslMain (VertexAttributes v)
    {
        Capture o;
        o.position = v.position;
        o.a = vec4 (l.computeRayColor (v.normal, int (v.seed), v.age, v.velocity), 1.0);
        return o;
    }
};
)";

/** The canvas map that follows every projection: x, y from 0 to 1 downwards. */
glm::dmat4 canvas()
{
    // glm indexes by column, so m[3] is the offset. The result is x' = 0.5 x + 0.5 and y' = 0.5 -
    // 0.5 y, which takes the clip corner (-1, 1) to (0, 0) and (1, -1) to (1, 1). z and w pass
    // through, and as the offset is multiplied by w, the map can be applied before the perspective
    // divide.
    glm::dmat4 m (1.0);
    m[0] = { 0.5, 0.0, 0.0, 0.0 };
    m[1] = { 0.0, -0.5, 0.0, 0.0 };
    m[3] = { 0.5, 0.5, 0.0, 1.0 };
    return m;
}

// For points only: the 1 in w lets the translation act, and the divide also covers projective
// matrices. Directions must go through the matrix with w = 0 instead, as the ray march test does.
glm::dvec3 transformPoint (const glm::dmat4& m, glm::dvec3 p)
{
    const glm::dvec4 q = m * glm::dvec4 (p, 1.0);
    return glm::dvec3 (q) / q.w;
}

// The CPU twin of TestFalloff. With end = 10, a distance of 5 gives 0.5 squared, 0.25. The clamp
// comes before the square, without which a distance past end would grow bright again, its negative
// ratio turning positive.
double falloff (double x, double end)
{
    const double k = std::clamp ((end - x) / end, 0.0, 1.0);
    return k * k;
}

class LightShadersProbeGLTest : public ::testing::Test
{
protected:
    // A machine that can't give a context skips the tests rather than failing them. GTEST_SKIP in
    // SetUp also keeps the test body from running, so the bodies needn't check gl.
    void SetUp() override
    {
        gl = vimor::test::GLTestContext::create();
        if (gl == nullptr)
            GTEST_SKIP() << vimor::test::GLTestContext::lastError();
    }

    /** The probe's first capture per vertex. */
    static std::vector<glm::vec4> run (const std::string& probe, const std::string& signature, const std::vector<Vertex>& vertices, const std::function<void (Uniforms&)>& set)
    {
        // The shared definitions must come first, since the probe's text uses Capture and the
        // light types they bring in.
        const auto text = pluginShaderProbe::generate (std::string (definitions) + probe, signature);
        const auto results = pluginShaderProbe::run (text, vertices, { "var_a" }, [&] (GLuint p) {
            Uniforms u { p };
            set (u);
        });
        // One capture name is asked for, so row[0] is the probe's a, in vertex order.
        std::vector<glm::vec4> firsts;
        for (const auto& row : results)
            firsts.push_back (row[0]);
        // An ASSERT can't be used in a function that returns a value, so a wrong count is only
        // recorded here. Callers assert the size again before they index the result.
        EXPECT_EQ (firsts.size(), vertices.size());
        return firsts;
    }

    /** The standard fields of light l placed at world. */
    static void setStandard (Uniforms& u, const glm::dmat4& world)
    {
        // Names start with "l." because the probes hold their light in a field l. The inverse is
        // taken in double precision and only then narrowed to float, which keeps its rounding
        // error out of the comparison.
        u.mat4 ("l.lightWorldMatrix", glm::mat4 (world));
        u.mat4 ("l.inverseLightWorldMatrix", glm::mat4 (glm::inverse (world)));
        // White colours let a test read the bare strength from any channel. A test that wants
        // another colour sets it after this call, and the later value wins.
        for (const char* name : { "l.diffuseColor", "l.specularColor", "l.volumetricColor" })
            u.vec3 (name, glm::vec3 (1.0f));
        u.real ("l.specularShininess", 1.0f);
    }

    // Holds the context for the length of one test. run is static and doesn't mention it, yet its
    // GL calls depend on it being there.
    std::unique_ptr<vimor::test::GLTestContext> gl;
};

TEST_F (LightShadersProbeGLTest, ThePointLightsRayMarchIsTheLoopOverItsSphere)
{
    // A light of radius 0.5 and influence 4 at (1, 0.5, -6) in view space; the eye looks along -Z.
    const glm::dvec3 centre (1.0, 0.5, -6.0);
    // The falloff ends at 10, well past the sphere's edge, so samples inside the march have a
    // share above zero and the sphere, not the falloff, bounds the result.
    const double radius = 0.5, influence = 4.0, end = 10.0;
    const glm::dmat4 view = glm::lookAt (glm::dvec3 (0.3, 1.0, 2.0), glm::dvec3 (0.3, 0.8, -4.0), glm::dvec3 (0.0, 1.0, 0.0));
    // Undoing the view first puts the light at centre as the eye sees it, whatever the camera's
    // pose. The tilted camera still matters: a shader that mixed up view and world space would
    // miss the expected values.
    const glm::dmat4 world = glm::inverse (view) * glm::translate (glm::dmat4 (1.0), centre);

    struct Ray
    {
        glm::dvec3 direction;
        int samples;
        double nearDistance, farDistance;
    };
    // The order counts: the checks below treat the first four as rays that must be lit and index 6
    // as the one that misses.
    const Ray rays[] = {
        { { 0.0, 0.0, -1.0 }, 8, 0.1, 100.0 },
        { { 0.15, 0.05, -1.0 }, 16, 0.1, 100.0 },
        { { 0.15, 0.05, -1.0 }, 16, 0.1, 5.0 },   // the far distance cuts the march
        { { 0.15, 0.05, -1.0 }, 16, 7.0, 100.0 }, // so does the near one
        { { 0.0, 0.0, -1.0 }, 1, 0.1, 100.0 },    // one sample: the midpoint
        { { 0.0, 0.0, -1.0 }, 0, 0.1, 100.0 },    // none asked: the midpoint too
        { { 1.0, 0.0, -0.2 }, 8, 0.1, 100.0 },    // passes far from the sphere
    };
    std::vector<Vertex> vertices;
    for (const auto& r : rays)
    {
        Vertex v;
        v.normal = glm::vec3 (r.direction);
        v.seed = (float) r.samples;
        v.age = (float) r.nearDistance;
        v.velocity = (float) r.farDistance;
        vertices.push_back (v);
    }
    const auto colours = run (rayProbe, "Probe<l = PointLightShader<attenuation = TestFalloff, map = UniformDirectionalMap>>", vertices, [&] (Uniforms& u) {
        setStandard (u, world);
        // Unequal channels show that the colour multiplies the march: green must come out at half
        // of red and blue at a quarter.
        u.vec3 ("l.volumetricColor", glm::vec3 (1.0f, 0.5f, 0.25f));
        u.real ("l.radius", (float) radius);
        u.real ("l.influenceRadius", (float) influence);
        u.real ("l.areaNoise", 0.0f);
        u.integer ("l.areaNumSamples", 1);
        u.real ("l.attenuation.end", (float) end);
        u.mat3 ("l.map.rotationMatrix", glm::mat3 (1.0f));
        u.vec4 ("l.map.color", glm::vec4 (1.0f));
        u.global ("view", glm::mat4 (view));
        u.global ("inverseView", glm::mat4 (glm::inverse (view)));
    });
    ASSERT_EQ (colours.size(), std::size (rays));

    // World to local after view to world. With the light placed as above this comes to a shift by
    // -centre, so the eye lands at (-1, -0.5, 6) in the light's space.
    const glm::dmat4 viewToLocal = glm::inverse (world) * glm::inverse (view);
    for (std::size_t i = 0; i < std::size (rays); ++i)
    {
        const auto& r = rays[i];
        const glm::dvec3 o = transformPoint (viewToLocal, glm::dvec3 (0.0));
        // w = 0 leaves the translation out. The direction has to be of unit length, because the
        // distances along the ray are measured with it and compared with the near and far limits.
        const glm::dvec3 d = glm::normalize (glm::dvec3 (viewToLocal * glm::dvec4 (glm::normalize (r.direction), 0.0)));
        // Distance along the ray to the point p nearest the light's centre. For the first ray it
        // is 6, and p = (-1, -0.5, 0) lies 1.118 from the centre, inside the sphere of 4.5.
        const double k0 = glm::dot (-o, d);
        const glm::dvec3 p = o + k0 * d;
        const double big = influence + radius; // the radius counts twice in the sphere
        double expected = 0.0;
        // Also keeps the square root's argument from going negative. The last ray passes about 5.7
        // from the centre, so its expected value stays 0.
        if (glm::length (p) <= big)
        {
            // Half the chord the ray cuts from the sphere: for the first ray sqrt(20.25 - 1.25) =
            // 4.359, so it is inside from 1.641 to 10.359.
            const double h = std::sqrt (big * big - glm::dot (p, p));
            // Both ends are clamped to the near and far distances, so a sphere wholly outside that
            // range collapses to an empty interval, which the next test drops.
            const double start = std::min (r.farDistance, std::max (r.nearDistance, k0 - h)), stop = std::min (r.farDistance, std::max (r.nearDistance, k0 + h));
            if (start < stop)
            {
                // A request for no samples counts as one, which also keeps the division by n
                // defined.
                const int n = std::max (r.samples, 1);
                double sum = 0.0;
                for (int s = 0; s < n; ++s)
                {
                    // Samples include both ends of the interval, hence n - 1, which would be a
                    // division by zero for a single sample.
                    const double t = n < 2 ? 0.5 : (double) s / (n - 1);
                    // Distance is taken from the light's surface, not its centre, and stays at 0
                    // inside the radius.
                    sum += falloff (std::max (0.0, glm::length (o + (start + (stop - start) * t) * d) - radius), end);
                }
                // The mean of the samples times the marched length, in units of the influence
                // radius. The one-sample ray has its midpoint 1.118 from the centre, so 0.618 from
                // the surface, a falloff of 0.880, and 8.718 * 0.880 / 4 gives about 1.92.
                expected = (stop - start) * sum / (influence * n);
            }
        }
        SCOPED_TRACE (testing::Message() << "ray " << i);
        EXPECT_NEAR (colours[i].r, expected, 1e-4);
        EXPECT_NEAR (colours[i].g, 0.5 * expected, 1e-4);
        EXPECT_NEAR (colours[i].b, 0.25 * expected, 1e-4);
        // Guards the test itself: if the reference came out as 0 for these rays, a shader that
        // returned black would pass.
        if (i < 4)
        {
            EXPECT_GT (expected, 0.01) << "the ray crosses the lit sphere";
        }
    }
    // Exactly zero, not merely near it: a miss must add nothing at all.
    EXPECT_EQ (colours[6].r, 0.0f) << "a ray that misses the sphere";
}

TEST_F (LightShadersProbeGLTest, AProjectorBeamAlongFacesItRunsParallelToStaysFinite)
{
    // A projector at the origin looking down -Z (near 1, far 10, 60 degrees square); the eye stands
    // inside the frustum at z = -5 and looks along +X, parallel to the near and far faces and to
    // the top and bottom ones.
    const double end = 20.0, influence = 10.0, halfWidth = 5.0 * std::tan (glm::radians (30.0));
    // x = 5 tan 30 is about 2.887, the frustum's half width at the eye's depth of 5, and this
    // matrix maps that side face to a canvas x of 1.
    const glm::dmat4 frustum = canvas() * glm::perspective (glm::radians (60.0), 1.0, 1.0, 10.0);
    const glm::dmat4 inverseView = glm::translate (glm::dmat4 (1.0), glm::dvec3 (0.0, 0.0, -5.0));
    std::vector<Vertex> vertices (2);
    // Opposite directions along the same line. The frustum is symmetric, so both must give the
    // same value, while the ray meets a different side face each time.
    vertices[0].normal = { 1.0f, 0.0f, 0.0f };
    vertices[1].normal = { -1.0f, 0.0f, 0.0f };
    for (auto& v : vertices)
    {
        v.seed = 9.0f;
        // A near distance of 0 starts the march at the eye, and 100 lies far past the side face,
        // so the face alone ends it.
        v.age = 0.0f;
        v.velocity = 100.0f;
    }
    const auto colours = run (rayProbe, "Probe<l = ProjectorLightShader<attenuation = TestFalloff, colorTexture = UniformTexture, depthMap = EmptyDepthMap>>", vertices,
                              [&] (Uniforms& u) {
                                  setStandard (u, glm::dmat4 (1.0));
                                  u.mat4 ("l.frustumMatrix", glm::mat4 (frustum));
                                  u.real ("l.nearPlane", 1.0f);
                                  u.real ("l.influenceRadius", (float) influence);
                                  u.real ("l.attenuation.end", (float) end);
                                  u.vec4 ("l.colorTexture.color", glm::vec4 (1.0f));
                                  u.global ("view", glm::mat4 (glm::inverse (inverseView)));
                                  u.global ("inverseView", glm::mat4 (inverseView));
                              });
    ASSERT_EQ (colours.size(), 2u);
    // The beam runs from the eye to the side face, halfWidth away: the march from 0 to there.
    double sum = 0.0;
    // Nine samples make eight steps, both ends included. The distance to the projector runs from 5
    // at the eye to 5.774 at the face, so the falloff goes from 0.5625 down to about 0.506.
    for (int s = 0; s < 9; ++s)
        sum += falloff (glm::length (glm::dvec3 (halfWidth * s / 8.0, 0.0, -5.0)), end);
    // Comes to about 0.156, the mean falloff of 0.542 times 2.887 / 10.
    const double expected = sum * halfWidth / (influence * 9.0);
    for (int i = 0; i < 2; ++i)
    {
        SCOPED_TRACE (i);
        for (int c = 0; c < 3; ++c)
        {
            // A parallel face can turn a division by zero into an infinity or NaN. The comparison
            // below would fail on those too; this check names the cause.
            EXPECT_TRUE (std::isfinite (colours[(size_t) i][c]));
            EXPECT_NEAR (colours[(size_t) i][c], expected, 1e-4);
        }
    }
}

TEST_F (LightShadersProbeGLTest, TheRectanglesGlowStaysFiniteAlongRaysInItsPlane)
{
    // A 1 x 1 m rectangle at the world origin lighting both sides, viewing angles of 90 degrees;
    // the view is a translation to the eye, so view directions are world directions.
    const double end = 3.0, influence = 3.0;
    struct Ray
    {
        glm::dvec3 eye, direction;
    };
    // The last three have a direction with z exactly 0, so dividing by it to find the plane would
    // give no usable number.
    const Ray rays[] = {
        { { 0.5, 0.5, 2.0 }, { 0.0, 0.0, -1.0 } }, // through the middle
        { { 0.5, 0.5, 2.0 }, { 0.3, -0.2, -1.0 } },
        { { -1.0, 2.0, 0.0 }, { 1.0, 0.0, 0.0 } }, // in the plane, eye in it too
        { { -1.0, 2.0, 0.0 }, { 1.0, 0.3, 0.0 } },
        { { -1.0, 2.0, 0.5 }, { 1.0, 0.0, 0.0 } }, // parallel to the plane, above it
    };
    const char* probe = R"(
struct Probe
{
    LightShader l;

    Capture kglslMain (VertexAttributes v)
    {
        Capture o;
        o.position = v.position;
        o.a = vec4 (l.computeRayColor (v.normal, 8, 0.0, 100.0), 1.0);
        return o;
    }
};
)";
    // The eye position is held in the view uniforms, not in a vertex attribute, so each ray needs
    // a run of its own.
    for (const auto& r : rays)
    {
        const glm::dmat4 inverseView = glm::translate (glm::dmat4 (1.0), r.eye);
        std::vector<Vertex> vertices (1);
        vertices[0].normal = glm::vec3 (r.direction);
        const auto colours = run (probe, "Probe<l = RectangularLightShader<attenuation = TestFalloff, texture = UniformTexture>>", vertices, [&] (Uniforms& u) {
            setStandard (u, glm::dmat4 (1.0));
            u.vec2 ("l.size", glm::vec2 (1.0f));
            // Lit on both sides, which is why the reference below takes the absolute value of z
            // when it measures angles.
            u.integer ("l.side", 2);
            u.vec2 ("l.horizontalViewingAngle", glm::vec2 (0.0f, (float) M_PI / 2.0f));
            u.vec2 ("l.verticalViewingAngle", glm::vec2 (0.0f, (float) M_PI / 2.0f));
            u.real ("l.areaNoise", 0.0f);
            u.integer ("l.areaNumSamples", 1);
            u.real ("l.influenceRadius", (float) influence);
            u.real ("l.attenuation.end", (float) end);
            u.vec4 ("l.texture.color", glm::vec4 (1.0f));
            u.global ("view", glm::mat4 (glm::inverse (inverseView)));
            u.global ("inverseView", glm::mat4 (inverseView));
        });
        ASSERT_EQ (colours.size(), 1u);

        // The loop on the CPU; a ray that never crosses the plane is centred where it passes
        // nearest the rectangle's middle.
        const glm::dvec3 o = r.eye, d = glm::normalize (r.direction), high (1.0, 1.0, 0.0);
        // Where the ray crosses z = 0, or, if it runs parallel, where it comes nearest the middle.
        // For the eye (-1, 2, 0) looking along +X that is k = 1.5, at (0.5, 2, 0).
        const double k = std::abs (d.z) > 1e-6 ? -o.z / d.z : glm::dot (glm::dvec3 (0.5, 0.5, 0.0) - o, d);
        // The crossing is pulled back onto the rectangle, so the march centres on a lit point even
        // when the ray crosses far outside. In the same example c is (0.5, 1, 0).
        const glm::dvec3 c = glm::clamp (o + k * d, glm::dvec3 (0.0), high);
        // The interval is centred on the straight distance from the eye to c, not on k, and is one
        // influence long unless it would begin behind the eye. The example gives k0 = 1.803 and a
        // march from 0.303 to 3.303.
        const double k0 = glm::distance (c, o), start = std::max (0.0, k0 - influence / 2.0), stop = std::max (0.0, k0 + influence / 2.0);
        double sum = 0.0;
        for (int i = 0; i < 8; ++i)
        {
            // cl is the rectangle's nearest point to the sample x, and l leads from it to the
            // sample, so straight above the surface l has only a z part.
            const glm::dvec3 x = o + (start + (stop - start) * i / 7.0) * d, cl = glm::clamp (x, glm::dvec3 (0.0), high), l = x - cl;
            // The angle off the rectangle's axis as a share of 90 degrees. std::atan2 (0, 0) is 0,
            // so a sample level with the rectangle in x counts as on axis even in the plane
            // itself.
            const double hr = std::min (1.0, std::abs (std::atan2 (l.x, std::abs (l.z))) / (M_PI / 2.0));
            // For the two rays in the plane l.z is 0 and l.y is at least 1, so this is 90 degrees,
            // vr is 1 and the expected glow is 0. The ray at z = 0.5 sees l.y = 1, about 63
            // degrees, and keeps a share of about 0.50.
            const double vr = std::min (1.0, std::abs (std::atan2 (l.y, std::abs (l.z))) / (M_PI / 2.0));
            sum += falloff (glm::length (l), end) * (1.0 - hr * hr) * (1.0 - vr * vr);
        }
        // The scale uses a constant 10 over the influence and the sample count, where the other
        // two marches use the marched length.
        const double expected = sum * 10.0 / (influence * 8.0);
        SCOPED_TRACE (testing::Message() << "eye " << o.x << ", " << o.y << ", " << o.z << ", direction " << d.x << ", " << d.y << ", " << d.z);
        EXPECT_TRUE (std::isfinite (colours[0].r));
        EXPECT_NEAR (colours[0].r, expected, 1e-4);
    }
}

TEST_F (LightShadersProbeGLTest, TheLinePlaneSolveRefusesParallelLines)
{
    // normal = line origin, tangent = line direction; (found, k, u, v) against the plane through
    // (1, 0, 0) spanned by (2, 0, 0) and (0, 3, 0).
    const char* probe = R"(
struct Probe
{
    ProjectorLightShader l;

    Capture kglslMain (VertexAttributes v)
    {
        Capture o;
        o.position = v.position;
        float k;
        float a;
        float b;
        bool found = l.intersectLinePlane (v.normal, v.tangent, vec3 (1.0, 0.0, 0.0), vec3 (3.0, 0.0, 0.0), vec3 (1.0, 3.0, 0.0), k, a, b);
        o.a = vec4 (found ? 1.0 : 0.0, k, a, b);
        return o;
    }
};
)";
    struct Case
    {
        glm::vec3 origin, direction;
        glm::vec4 expected;
    };
    // k is counted in lengths of the direction vector: from z = 4, direction -1 gives 4 and
    // direction 2 gives -2, so hits behind the origin are accepted. The point (2, 1.5, 0) is
    // halfway along both spans, hence 0.5 and 0.5. A refused line must still write zeros to its
    // outputs, and the test for parallel must not depend on the direction's length.
    const Case cases[] = {
        { { 2, 1.5f, 4 }, { 0, 0, -1 }, { 1, 4, 0.5f, 0.5f } },
        { { 2, 1.5f, 4 }, { 0, 0, 2 }, { 1, -2, 0.5f, 0.5f } },
        { { 0, 0, 1 }, { 1, 0, 0 }, { 0, 0, 0, 0 } },    // parallel, above the plane
        { { 0, 0, 0 }, { 1, 1, 0 }, { 0, 0, 0, 0 } },    // parallel, in the plane
        { { 0, 0, 1 }, { 1e3f, 0, 0 }, { 0, 0, 0, 0 } }, // a long direction changes nothing
    };
    std::vector<Vertex> vertices;
    for (const auto& c : cases)
    {
        Vertex v;
        v.normal = c.origin;
        v.tangent = c.direction;
        vertices.push_back (v);
    }
    // No uniforms are set: the expected values follow from the arguments alone.
    const auto results = run (probe, "Probe<l = ProjectorLightShader<attenuation = TestFalloff, colorTexture = UniformTexture, depthMap = EmptyDepthMap>>", vertices,
                              [] (Uniforms&) {});
    ASSERT_EQ (results.size(), std::size (cases));
    for (std::size_t i = 0; i < std::size (cases); ++i)
        for (int c = 0; c < 4; ++c)
        {
            EXPECT_TRUE (std::isfinite (results[i][c])) << "case " << i;
            EXPECT_NEAR (results[i][c], cases[i].expected[c], 1e-5) << "case " << i << ", component " << c;
        }
}

TEST_F (LightShadersProbeGLTest, SoftShadowSamplesGoRoundACircleOfTheSoftRadius)
{
    // A directional light straight down over the plane y = 0 with an orthographic 4 x 4 m map; the
    // test depth map has an occluder wherever the map's x exceeds 0.5. Points along x at offsets
    // from the edge read the share of circle samples beyond it.
    const glm::dmat4 world = glm::translate (glm::dmat4 (1.0), glm::dvec3 (0.0, 5.0, 0.0)) * glm::rotate (glm::dmat4 (1.0), glm::radians (-90.0), glm::dvec3 (1.0, 0.0, 0.0));
    const glm::dmat4 frustum = canvas() * glm::ortho (-2.0, 2.0, -2.0, 2.0, 0.1, 10.0);
    // r is 0.05 of the map, which is 0.2 m on the ground as the map is 4 m wide.
    const double intensity = 0.8, softRadius = 50.0, r = 0.001 * softRadius; // r in the map's units
    const char* probe = R"(
struct Probe
{
    DirectionalLightShader l;

    Capture kglslMain (VertexAttributes v)
    {
        Capture o;
        o.position = v.position;
        vec3 d;
        vec3 c;
        vec3 dm;
        vec3 sm;
        bool found = l.getRayProperties (0, v.normal, vec3 (0.0, 1.0, 0.0), d, c, dm, sm);
        o.a = vec4 (c, found ? 1.0 : 0.0);
        return o;
    }
};
)";
    for (int samples : { 1, 10, 7 })
    {
        SCOPED_TRACE (testing::Message() << samples << " samples");
        std::vector<double> offsets; // from the edge, in the map's x
        // From well clear of the occluder to well under it, in 25 steps. An eighth is exact in
        // binary, so the loop reaches 1.5 without drift.
        for (double k = -1.5; k <= 1.5; k += 0.125)
            offsets.push_back (k * r);
        std::vector<Vertex> vertices;
        for (double offset : offsets)
        {
            Vertex v;
            // The inverse of the map's projection: the edge at 0.5 falls on world x = 0, and an
            // offset of r moves the point by 0.2 m.
            v.normal = glm::vec3 ((float) ((0.5 + offset) * 4.0 - 2.0), 0.0f, 0.3f); // map x = (world x + 2) / 4
            vertices.push_back (v);
        }
        // The sample count goes in twice, here as a shader parameter and below as a uniform, and
        // the two must agree with the loop that works out the expected share.
        const auto colours = run (probe, "Probe<l = DirectionalLightShader<depthMap = TestEdgeDepthMap, softNumSamples = " + std::to_string (samples) + ">>", vertices,
                                  [&] (Uniforms& u) {
                                      setStandard (u, world);
                                      u.mat4 ("l.frustumMatrix", glm::mat4 (frustum));
                                      u.real ("l.shadowParameters.intensity", (float) intensity);
                                      u.real ("l.shadowParameters.bias", 0.1f);
                                      u.real ("l.shadowParameters.softRadius", (float) softRadius);
                                      u.integer ("l.shadowParameters.softNumSamples", samples);
                                      u.real ("l.depthMap.edge", 0.5f);
                                  });
        ASSERT_EQ (colours.size(), offsets.size());
        for (std::size_t i = 0; i < offsets.size(); ++i)
        {
            int occluded = 0;
            bool nearEdge = false;
            for (int s = 0; s < samples; ++s)
            {
                // Samples start on the +x side, so a single one sits at distance r, not at the
                // point itself. With ten samples at offset 0, five have a positive cosine, and the
                // light is 1 - 0.8 * 5 / 10 = 0.6.
                const double x = offsets[i] + r * std::cos (2.0 * M_PI * s / samples);
                occluded += x > 0.0 ? 1 : 0;
                nearEdge = nearEdge || std::abs (x) < 1e-4;
            }
            // A sample right on the edge, such as the first one at offset -r, may fall on either
            // side in the shader's float arithmetic, so such a point has no single right answer
            // and is left out.
            if (nearEdge)
                continue;
            const double expected = 1.0 - intensity * occluded / samples;
            EXPECT_NEAR (colours[i].r, expected, 1e-4) << "offset " << offsets[i] / r << " r";
            // Full occlusion still counts as a found ray: the shadow only dims the colour, down to
            // 0.2 here.
            EXPECT_EQ (colours[i].a, 1.0f);
        }
    }
}

TEST_F (LightShadersProbeGLTest, ALightsShareOfAColouredSurfaceIsItsFactorsTimesTheSurfacesColours)
{
    // A lit surface sums its lights' factors and multiplies its own diffuse and specular colours
    // once; whatever a light gives (factors, or a colour of its own), that must make the classic
    // colour of a surface whose two colours differ, with a specular term.
    const char* probe = R"(
struct SurfaceCapture { vec3 position; vec4 a; vec4 b; };

struct Probe
{
    LightShader l;

    SurfaceCapture kglslMain (VertexAttributes v)
    {
        SurfaceState s;
        s.inputColor = vec3 (1.0);
        s.diffuse = vec3 (0.5, 0.25, 1.0);
        s.specular = vec3 (1.0, 0.5, 0.25);
        s.shininess = 8.0;
        s.opacity = 1.0;
        s.worldPosition = v.position;
        s.worldOrientation = mat3 (vec3 (1.0, 0.0, 0.0), vec3 (0.0, 0.0, -1.0), v.normal);
        s.coordinates = mat3 (1.0);
        vec3 d = vec3 (0.0);
        vec3 sp = vec3 (0.0);
        vec3 c = vec3 (0.0);
        l.addSurfaceLight (s, d, sp, c);
        SurfaceCapture o;
        o.position = v.position;
        o.a = vec4 (d * s.diffuse + sp * s.specular + c, 1.0);
        o.b = vec4 (l.computeSurfaceColor (s), 1.0);
        return o;
    }
};
)";
    // The surface's and the light's diffuse and specular colours differ channel by channel, so a
    // shader that swapped two of them, or applied one twice, would give a wrong colour.
    const glm::dvec3 light (0.5, 2.0, -0.25), eye (1.0, 4.0, 3.0), diffuse (0.5, 0.25, 1.0), specular (1.0, 0.5, 0.25);
    const glm::dvec3 lightDiffuse (1.0, 0.5, 0.25), lightSpecular (0.25, 1.0, 0.5), mapColour (0.8, 0.6, 1.0);
    const double end = 6.0, specularShininess = 2.0;
    // The reference colour: falloff times map colour times the diffuse and half-vector specular
    // terms. The exponent is the surface's 8, written in the probe, times the light's 2. At the
    // first vertex the light is 2.077 away, so the falloff is 0.428, the cosine 0.963 and the
    // diffuse part of red 0.8 * 0.428 * 0.963 * 0.5 = 0.165.
    const auto pointColour = [&] (glm::dvec3 p, glm::dvec3 n) {
        const glm::dvec3 l = glm::normalize (light - p), h = glm::normalize (glm::normalize (eye - p) + l);
        const double att = falloff (glm::distance (light, p), end);
        return att * mapColour * (std::clamp (glm::dot (l, n), 0.0, 1.0) * diffuse * lightDiffuse + std::pow (std::clamp (glm::dot (h, n), 0.0, 1.0), 8.0 * specularShininess) * specular * lightSpecular);
    };
    // The prefix l is the path of the point light inside the probe: "l" when it is the light
    // itself, "l.light" when the reference light holds it. The position is given on its own as
    // well as in the matrices, and they have to agree.
    const auto setPoint = [&] (Uniforms& u, const std::string& l) {
        const glm::dmat4 world = glm::translate (glm::dmat4 (1.0), light);
        u.mat4 (l + ".lightWorldMatrix", glm::mat4 (world));
        u.mat4 (l + ".inverseLightWorldMatrix", glm::mat4 (glm::inverse (world)));
        u.vec3 (l + ".lightWorldPosition", glm::vec3 (light));
        u.vec3 (l + ".diffuseColor", glm::vec3 (lightDiffuse));
        u.vec3 (l + ".specularColor", glm::vec3 (lightSpecular));
        u.real (l + ".specularShininess", (float) specularShininess);
        u.real (l + ".radius", 0.0f);
        u.real (l + ".areaNoise", 0.0f);
        u.integer (l + ".areaNumSamples", 1);
        u.real (l + ".attenuation.end", (float) end);
        u.mat3 (l + ".map.rotationMatrix", glm::mat3 (1.0f));
        u.vec4 (l + ".map.color", glm::vec4 (glm::vec3 (mapColour), 1.0f));
        // What the light's object makes on the CPU for a uniform map.
        u.vec3 (l + ".diffuseMapColor", glm::vec3 (mapColour * lightDiffuse));
        u.vec3 (l + ".specularMapColor", glm::vec3 (mapColour * lightSpecular));
    };
    const std::string point = "PointLightShader<attenuation = TestFalloff, map = UniformDirectionalMap>";
    struct Case
    {
        const char* name;
        std::string signature;
        std::function<void (Uniforms&)> set;
        std::function<glm::dvec3 (glm::dvec3, glm::dvec3)> expected;
    };
    // The lambdas capture the locals above by reference, so the cases must not outlive this test
    // body. The ambient case ignores position and normal and has no specular term, which gives
    // (0.5, 0.125, 0.25) at any vertex.
    const Case cases[] = {
        { "a point light gives factors", "Probe<l = " + point + ">", [&] (Uniforms& u) { setPoint (u, "l"); }, pointColour },
        { "an ambient light gives its colour as the diffuse factor", "Probe<l = AmbientLightShader>",
          [&] (Uniforms& u) { u.vec3 ("l.diffuseColor", glm::vec3 (lightDiffuse)); }, [&] (glm::dvec3, glm::dvec3) { return diffuse * lightDiffuse; } },
        { "a reference light gives a colour of its own, made of its light's factors", "Probe<l = ReferenceLightShader<light = " + point + ">>",
          [&] (Uniforms& u) {
              setPoint (u, "l.light");
              // Half intensity must halve the diffuse and the specular part alike.
              u.real ("l.intensity", 0.5f);
          },
          [&] (glm::dvec3 p, glm::dvec3 n) { return 0.5 * pointColour (p, n); } },
    };
    // The three points face the light and lie within its falloff, at 2.08, 1.95 and 3.44 of 6, so
    // none of the point light's comparisons is of black with black.
    std::vector<Vertex> vertices (3);
    vertices[0].position = { 0.0f, 0.0f, 0.0f };
    vertices[0].normal = { 0.0f, 1.0f, 0.0f };
    vertices[1].position = { 1.5f, 0.5f, -1.0f };
    vertices[1].normal = glm::normalize (glm::vec3 (-0.3f, 1.0f, 0.4f));
    vertices[2].position = { -2.0f, 0.0f, 1.0f };
    vertices[2].normal = glm::normalize (glm::vec3 (0.5f, 0.8f, 0.0f));
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto text = pluginShaderProbe::generate (std::string (definitions) + "#include \"AmbientLightShader.kglsl\"\n#include \"ReferenceLightShader.kglsl\"\n" + probe, c.signature);
        // The order of the names sets the capture index below: 0 is the colour built from factors,
        // 1 the one computeSurfaceColor returns.
        const auto results = pluginShaderProbe::run (text, vertices, { "var_a", "var_b" }, [&] (GLuint p) {
            Uniforms u { p };
            // The reference takes the eye from the same place, the translation of the inverse
            // view; the specular term depends on it.
            u.global ("inverseView", glm::mat4 (glm::translate (glm::dmat4 (1.0), eye)));
            c.set (u);
        });
        ASSERT_EQ (results.size(), vertices.size());
        for (std::size_t i = 0; i < vertices.size(); ++i)
        {
            // Widened from the very floats sent to the shader, so the normals' rounding is the
            // same on both sides.
            const auto want = c.expected (glm::dvec3 (vertices[i].position), glm::dvec3 (vertices[i].normal));
            for (int k = 0; k < 3; ++k)
            {
                // Both ways of asking must give the same colour, so each light is held to one
                // reference twice.
                EXPECT_NEAR (results[i][0][k], want[k], 1e-4) << "factors, vertex " << i << ", channel " << k;
                EXPECT_NEAR (results[i][1][k], want[k], 1e-4) << "colour, vertex " << i << ", channel " << k;
            }
        }
    }
}

} // namespace lightShadersProbeGLTest
