// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The shader library's vertex referential on Mesa: a probe vertex modifier writes the three
// columns of computeVertexReferential into the tangent, normal and bitangent of each test point,
// under a model matrix that turns, scales and moves and a camera looking from aside; the frames are
// compared with frames built here with glm for the four referentials, with the points' scale and
// rotation attributes applied.
#include "ModifierTestSupport.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <string>

namespace vertexReferentialGLTest
{
using namespace modifierTestSupport;

/** Replaces each vertex's frame by the columns of its referential. */
class TestReferentialProbeModifier : public vimor::VertexModifier
{
    QEL_OBJECT (TestReferentialProbeModifier, vimor::VertexModifier)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        declareProbeText (c, "shaderSourceCode",
                          "#include \"VertexModifier.kglsl\"\n"
                          "#include \"VertexReferential.kglsl\"\n"
                          "struct TestReferentialProbeModifier : VertexModifier\n"
                          "{\n"
                          "    int referential;\n"
                          "    void compute (inout VertexAttributes attributes, float intensity, vec2 maskDerivative)\n"
                          "    {\n"
                          "        mat3 frame = computeVertexReferential (attributes, referential);\n"
                          "        attributes.tangent = frame[0];\n"
                          "        attributes.normal = frame[1];\n"
                          "        attributes.bitangent = frame[2];\n"
                          "    }\n"
                          "};\n");
    }
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&TestReferentialProbeModifier::referential, "Integer", "referential"); }
    TestReferentialProbeModifier() : VertexModifier (staticMetaClass) { referential.setParent (this); }

    qel::Integer referential;
};

class ReferentialProbeLibrary : public qel::Library
{
public:
    ReferentialProbeLibrary() { qel::declareClass<TestReferentialProbeModifier> (*this, "TestReferentialProbeModifier", "VertexModifier"); }
    ~ReferentialProbeLibrary() override
    {
        const auto classes = getClasses();
        for (auto it = classes.rbegin(); it != classes.rend(); ++it)
            removeClass (*it);
    }
    juce::String getName() const override { return "ReferentialProbes"; }
};

/** The Euler rotation on column vectors: about x, then z, then y. */
glm::mat3 eulerRotation (const glm::vec3& r)
{
    const glm::mat4 one (1.0f);
    return glm::mat3 (glm::rotate (one, r.y, glm::vec3 (0, 1, 0)) * glm::rotate (one, r.z, glm::vec3 (0, 0, 1)) * glm::rotate (one, r.x, glm::vec3 (1, 0, 0)));
}

glm::vec3 direction (const glm::mat4& m, const glm::vec3& d)
{
    return glm::vec3 (m * glm::vec4 (d, 0.0f));
}

glm::vec3 point (const glm::mat4& m, const glm::vec3& p)
{
    const auto q = m * glm::vec4 (p, 1.0f);
    return glm::vec3 (q) / q.w;
}

/** The frame of the point for the referential, columns x, y, z. */
glm::mat3 referenceFrame (const Point& p, int referential, const glm::mat4& model, const glm::mat4& view)
{
    glm::mat4 axes (1.0f); // maps the unit axes to i, j and k
    if (referential == 0)
        axes = glm::mat4 (glm::mat3 (p.tangent, p.normal, p.bitangent));
    else if (referential == 1)
        axes = glm::inverse (model);
    else if (referential == 3)
    {
        const auto camera = point (glm::inverse (view), glm::vec3 (0.0f));
        const auto d = glm::normalize (camera - point (model, p.position));
        const float phi = std::atan2 (d.x, d.z);
        const float theta = std::asin (d.y);
        const glm::vec3 n (-std::cos (phi), 0.0f, std::sin (phi));
        // Turned about y by phi first, then about n by theta, then into model space.
        axes = glm::inverse (model) * glm::rotate (glm::mat4 (1.0f), theta, n) * glm::rotate (glm::mat4 (1.0f), phi, glm::vec3 (0, 1, 0));
    }
    else
        axes = glm::inverse (view * model);
    const glm::mat3 frame (glm::normalize (direction (axes, { 1, 0, 0 })), glm::normalize (direction (axes, { 0, 1, 0 })),
                           glm::normalize (direction (axes, { 0, 0, 1 })));
    return frame * eulerRotation (p.rotation) * glm::mat3 (glm::scale (glm::mat4 (1.0f), p.scale));
}

class VertexReferentialGLTest : public ModifierGLTest
{
protected:
    static void SetUpTestSuite()
    {
        ensureModifierTestLibraries();
        auto& top = qel::getTopLevelLibrary();
        if (top.findChildLibrary ("ReferentialProbes") == nullptr)
            top.addChildLibrary (new ReferentialProbeLibrary());
        ModifierGLTest::SetUpTestSuite();
    }
};

TEST_F (VertexReferentialGLTest, FourReferentialsMatchCpuFrames)
{
    const glm::mat4 model = glm::scale (glm::rotate (glm::translate (glm::mat4 (1.0f), { 0.5f, -1.0f, 2.0f }), 0.7f, glm::normalize (glm::vec3 (1, 2, 0.5f))),
                                        { 1.5f, 0.5f, 2.0f });
    const glm::mat4 view = glm::lookAt (glm::vec3 (3.0f, 2.0f, 6.0f), glm::vec3 (0.0f, 0.5f, 0.0f), glm::vec3 (0.0f, 1.0f, 0.0f));
    globals.model.setMatrix (model);
    globals.view.setMatrix (view);
    globals.modelDirty = globals.viewDirty = true;
    globals.updateDerivedMatrices();

    // The vertex referential normalises the point's own axes, so give them lengths other than 1.
    auto points = testPoints();
    for (auto& p : points)
        p.normal *= 2.0f;

    TestReferentialProbeModifier probeModifier;
    for (const int referential : { 0, 1, 2, 3 })
    {
        probeModifier.referential.setValue (referential, false);
        const auto results = captureVertexModifier (probeModifier, points);
        ASSERT_EQ (results.size(), points.size()) << "referential " << referential;
        for (size_t i = 0; i < points.size(); ++i)
        {
            const auto expected = referenceFrame (points[i], referential, model, view);
            const auto what = "referential " + std::to_string (referential) + " point " + std::to_string (i);
            // The camera-facing frame goes through the GPU's atan and asin: 1e-4 of the largest scale.
            const double tolerance = referential == 3 ? 5e-4 : 2e-4;
            expectNear (results[i].tangent, expected[0], tolerance, what + " x");
            expectNear (results[i].normal, expected[1], tolerance, what + " y");
            expectNear (results[i].bitangent, expected[2], tolerance, what + " z");
            EXPECT_EQ (results[i].position, points[i].position) << what;
        }
    }
}

TEST_F (VertexReferentialGLTest, CameraIsTheDefaultBranchAndScaleTurnsWithTheRotation)
{
    const glm::mat4 view = glm::lookAt (glm::vec3 (0.0f, 0.0f, 5.0f), glm::vec3 (0.0f), glm::vec3 (0.0f, 1.0f, 0.0f));
    globals.model.setMatrix (glm::mat4 (1.0f));
    globals.view.setMatrix (glm::rotate (view, 0.5f, glm::vec3 (0, 0, 1)));
    globals.modelDirty = globals.viewDirty = true;
    globals.updateDerivedMatrices();

    // Scale (2, 1, 1) turned by 90° about y: x goes to -z with length 2 in the camera frame's axes.
    Point p;
    p.scale = { 2.0f, 1.0f, 1.0f };
    p.rotation = { 0.0f, glm::half_pi<float>(), 0.0f };
    TestReferentialProbeModifier probeModifier;
    probeModifier.referential.setValue (7, false);
    const auto unknown = captureVertexModifier (probeModifier, { p });
    probeModifier.referential.setValue (2, false);
    const auto camera = captureVertexModifier (probeModifier, { p });
    ASSERT_EQ (unknown.size(), 1u);
    ASSERT_EQ (camera.size(), 1u);
    expectNear (unknown[0].tangent, camera[0].tangent, 1e-6, "x");
    expectNear (unknown[0].normal, camera[0].normal, 1e-6, "y");
    const glm::mat3 cameraAxes (glm::inverse (glm::rotate (view, 0.5f, glm::vec3 (0, 0, 1))));
    expectNear (camera[0].tangent, cameraAxes * glm::vec3 (0.0f, 0.0f, -2.0f), 1e-5, "x turned to -z, length 2");
    EXPECT_NEAR (glm::length (camera[0].normal), 1.0f, 1e-5);
}

} // namespace vertexReferentialGLTest
