// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The operator geometry with a graphics context on Mesa: the order in which its halves are
// updated, prepared and drawn, and its shader struct sampling, touching and hitting the two
// halves by the mode.
#include "OperatorTestSupport.h"

#include "../../PluginShaderProbe.h"
#include "Libraries/Graphics/OpenGL/OpenGLTestSupport.h"
#include "Support/GLTestContext.h"

namespace operatorGeometryGLTest
{
using namespace operatorTestSupport;
using vimor::GeometryOperatorMode;
using vimor::GeometryProperty;

class OperatorContextTest : public opengltest::OpenGLContextTest
{
protected:
    static void SetUpTestSuite()
    {
        opengltest::OpenGLContextTest::SetUpTestSuite();
        ensureOperatorTestLibraries();
    }
};

TEST_F (OperatorContextTest, HalvesAreUpdatedPreparedAndDrawnInTheModesOrder)
{
    struct Case
    {
        int mode;
        GeometryProperty::Value kind;
        const char* expected;
    };
    const Case cases[] = {
        { GeometryOperatorMode::replace, GeometryProperty::triangles, "built update|built prepare|built render 3" },
        { GeometryOperatorMode::append, GeometryProperty::triangles, "input update|built update|input prepare|built prepare|input render 3|built render 3" },
        { GeometryOperatorMode::prepend, GeometryProperty::triangles, "built update|input update|built prepare|input prepare|built render 3|input render 3" },
        // Lines: the operator has none, the input alone answers (update goes by the mode).
        { GeometryOperatorMode::replace, GeometryProperty::lines, "built update|input prepare|input render 3" },
        { GeometryOperatorMode::prepend, GeometryProperty::lines, "built update|input update|input prepare|input render 3" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.expected);
        Halves h;
        h.input.properties = { GeometryProperty::triangles, GeometryProperty::lines };
        h.built.properties = { GeometryProperty::triangles };
        h.mode (c.mode);
        juce::String message;
        h.output.update (*context);
        EXPECT_TRUE (h.output.prepareRender (h.renderer, c.kind, false, message));
        EXPECT_TRUE (h.output.render (h.renderer, c.kind, 3));
        EXPECT_EQ (h.log.joinIntoString ("|"), c.expected);
    }

    // The bounds enclose both halves: both are brought up to date, whatever the mode.
    Halves h;
    h.input.properties = h.built.properties = { GeometryProperty::triangles };
    EXPECT_TRUE (h.output.updateBounds (*context));
    EXPECT_EQ (h.log.joinIntoString ("|"), "input bounds|built bounds");
}

//==============================================================================
// The input half is the unit sphere at (5, 0, 0), the operator's half the unit sphere at the
// origin; sampling answers the half's x (5 or 0) with the seed it was given in y.
const char* const probe = R"(
#include "OperatorGeometry.kglsl"
struct TestInputHalf : Geometry
{
    float computeSignedDistance (vec3 p) { return length (p - vec3 (5.0, 0.0, 0.0)) - 1.0; }
    bool sampleSurfaceInfo (float seed, out BaseGeometryAttributes a)
    {
        computeSurfaceInfo (vec3 (5.0, seed, 0.0), a);
        return true;
    }
};
struct TestOperatorHalf : Geometry
{
    float computeSignedDistance (vec3 p) { return length (p) - 1.0; }
    bool sampleSurfaceInfo (float seed, out BaseGeometryAttributes a)
    {
        computeSurfaceInfo (vec3 (0.0, seed, 0.0), a);
        return true;
    }
};
struct Capture { vec3 position; vec4 sampled; vec4 touched; };
struct Probe
{
    Geometry g;
    Capture kglslMain (VertexAttributes v)
    {
        Capture o;
        o.position = v.position;
        BaseGeometryAttributes a;
        bool ok = g.sampleSurfaceInfo (v.seed, a);
        o.sampled = vec4 (a.position, ok ? 1.0 : 0.0);
        vec3 normal;
        vec3 hitPosition;
        vec3 hitNormal;
        bool contact = g.isInContact (v.position, normal);
        bool hit = g.rayHitTest (v.position + vec3 (0.0, 0.0, 3.0), v.position - vec3 (0.0, 0.0, 0.5), hitPosition, hitNormal);
        o.touched = vec4 (contact ? 1.0 : 0.0, hit ? 1.0 : 0.0, hitPosition.z, 0.0);
        return o;
    }
};
)";

class OperatorShaderGLTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gl = vimor::test::GLTestContext::create();
        if (gl == nullptr)
            GTEST_SKIP() << vimor::test::GLTestContext::lastError();
    }

    std::unique_ptr<vimor::test::GLTestContext> gl;
};

TEST_F (OperatorShaderGLTest, SamplingSplitsEvenlyOutsideReplaceAndTouchingFollowsTheMode)
{
    const auto text = pluginShaderProbe::generate (probe, "Probe<g = OperatorGeometry<geometry = TestInputHalf, operatorGeometry = TestOperatorHalf>>");
    ASSERT_FALSE (text.empty());
    constexpr int numSeeds = 10000;
    std::vector<pluginShaderProbe::Vertex> seeds (numSeeds);
    for (int i = 0; i < numSeeds; ++i)
        seeds[(size_t) i].seed = (float) i;

    for (auto mode : { GeometryOperatorMode::replace, GeometryOperatorMode::append, GeometryOperatorMode::prepend })
    {
        SCOPED_TRACE (mode);
        const auto results = pluginShaderProbe::run (text, seeds, { "var_sampled", "var_touched" }, [&] (GLuint p) { pluginShaderProbe::Uniforms { p }.integer ("g.operatorMode", mode); });
        ASSERT_EQ (results.size(), seeds.size());
        int fromInput = 0;
        for (int i = 0; i < numSeeds; ++i)
        {
            const auto& sampled = results[(size_t) i][0];
            ASSERT_EQ (sampled.w, 1.0f) << i;
            fromInput += sampled.x == 5.0f ? 1 : 0;
            // Replace passes the seed on unchanged; the others after drawing from it.
            ASSERT_EQ (sampled.y, (float) i + (mode == GeometryOperatorMode::replace ? 0.0f : 1.0f)) << i;
        }
        if (mode == GeometryOperatorMode::replace)
            EXPECT_EQ (fromInput, 0);
        else
        {
            // Binomial(10^4, 1/2): the standard deviation is 50.
            EXPECT_NEAR (fromInput, numSeeds / 2, 250);
        }
    }

    // Contact and ray hits: the operator's sphere always, the input's sphere outside replace mode.
    std::vector<pluginShaderProbe::Vertex> points (3);
    points[0].position = { 0.0f, 0.0f, 1.0f };
    points[1].position = { 5.0f, 0.0f, 1.0f };
    points[2].position = { 2.5f, 0.0f, 0.0f };
    for (auto mode : { GeometryOperatorMode::replace, GeometryOperatorMode::append })
    {
        SCOPED_TRACE (mode);
        const auto results = pluginShaderProbe::run (text, points, { "var_sampled", "var_touched" }, [&] (GLuint p) { pluginShaderProbe::Uniforms { p }.integer ("g.operatorMode", mode); });
        ASSERT_EQ (results.size(), points.size());
        EXPECT_EQ (results[0][1].x, 1.0f);
        EXPECT_EQ (results[0][1].y, 1.0f);
        EXPECT_NEAR (results[0][1].z, 1.0f, 1e-3f);
        const float inputTouched = mode == GeometryOperatorMode::replace ? 0.0f : 1.0f;
        EXPECT_EQ (results[1][1].x, inputTouched);
        EXPECT_EQ (results[1][1].y, inputTouched);
        EXPECT_EQ (results[2][1].x, 0.0f);
        EXPECT_EQ (results[2][1].y, 0.0f);
    }
}

} // namespace operatorGeometryGLTest
