// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The light shaders on Mesa: a colour shader lights a plane facing +z (diffuse white) with one
// light, and the read-back matches the default light's formula.
#include "Layer3dTestSupport.h"

#include "../../Graphics/Renderer/RendererGLTestSupport.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/VimorSDK/Graphics/FragmentColorShader.h"
#include "Libraries/VimorSDK/Layer/3d/DefaultLightShader.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace lightShaderGLTest
{
/** Lights a point at worldPosition with the normal +z and a white diffuse colour. */
class TestLitColorShader : public vimor::FragmentColorShader
{
    QEL_OBJECT (TestLitColorShader, vimor::FragmentColorShader)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // The surface is fixed in the shader: an identity orientation makes the normal +z, and the
        // white diffuse colour makes the output the light's own contribution. The fields light and
        // shininess have the same names as the variables declared below.
        c.getClass().setState ("shaderSourceCode", std::make_shared<qel::State> (juce::String ("#include \"FragmentColorShader.kglsl\"\n"
                                                                                               "#include \"LightShader.kglsl\"\n"
                                                                                               "struct TestLitColorShader : FragmentColorShader\n{\n"
                                                                                               "    LightShader light;\n"
                                                                                               "    float shininess;\n"
                                                                                               "    vec4 compute (const in FragmentAttributes attributes)\n    {\n"
                                                                                               "        SurfaceState s;\n"
                                                                                               "        s.coordinates = attributes.coordinates;\n"
                                                                                               "        s.diffuse = vec3 (1.0);\n"
                                                                                               "        s.worldOrientation = mat3 (1.0);\n"
                                                                                               "        s.worldPosition = vec3 (0.0, 0.0, -1.0);\n"
                                                                                               "        s.shininess = shininess;\n"
                                                                                               "        return vec4 (light.computeSurfaceColor (s), 1.0);\n"
                                                                                               "    }\n};\n")));
    }
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&TestLitColorShader::light, "WeakPointer(LightShader)", "light");
        c.variable (&TestLitColorShader::shininess, "Real", "shininess");
    }
    TestLitColorShader()
    {
        light.setParent (this);
        shininess.setParent (this);
    }

    // A weak pointer does not keep the light alive, so whoever calls drawLit has to hold it until
    // the draw is done.
    qel::ObjectWeakPointer light;
    qel::Real shininess;
};

class LitShaderLibrary : public qel::Library
{
public:
    LitShaderLibrary() { qel::declareClass<TestLitColorShader> (*this, "TestLitColorShader", "FragmentColorShader"); }
    ~LitShaderLibrary() override
    {
        for (auto* cls : getClasses())
            removeClass (cls);
    }
    // The suite finds and removes the library by this name, so the strings in its set-up and
    // tear-down must match it.
    juce::String getName() const override { return "LightShaderTests"; }
};

class LightShaderGLTest : public renderertest::RendererGLTest
{
protected:
    static void SetUpTestSuite()
    {
        // This function hides the inherited one of the same name, so the context's set-up has to
        // be called explicitly. The layer library follows, before the test class that builds on
        // its shaders is declared.
        opengltest::OpenGLContextTest::SetUpTestSuite();
        layertest::ensureLayerLibrary();
        auto& top = qel::getTopLevelLibrary();
        // Adds the library only if it is absent, so running the set-up again does not register the
        // class twice.
        if (top.findChildLibrary ("LightShaderTests") == nullptr)
        {
            auto* library = new LitShaderLibrary();
            top.addChildLibrary (library);
            library->initialize();
        }
    }
    static void TearDownTestSuite()
    {
        // Undone in reverse order: the test's shader class goes before the layer library is
        // unloaded.
        qel::getTopLevelLibrary().removeChildLibrary ("LightShaderTests");
        layertest::unloadLayerLibrary();
    }

    /** The red channel of a 4 × 4 target filled with the lit plane. */
    float drawLit (vimor::GraphicsRenderer& renderer, vimor::LightShader* light, double shininess)
    {
        layer3dtest::Held<TestLitColorShader> shader ("TestLitColorShader");
        EXPECT_NE (shader.get(), nullptr);
        // ASSERT cannot be used in a function that returns a value. The result -1 lies outside the
        // 0 to 255 of a pixel, so the caller's comparison fails as well.
        if (shader.get() == nullptr)
            return -1.0f;
        shader->light.set (light, false);
        shader->shininess.setValue (shininess, false);
        EXPECT_TRUE (renderer.setFragmentColorShader (shader.get(), nullptr));
        renderer.renderUnitQuad();
        renderer.endFragmentColorShader();
        // Position and normal are constants in the shader, so one pixel can speak for the whole
        // plane.
        const auto pixel = readPixel (1, 1);
        target->finishRender (1);
        return (float) pixel[0];
    }
};

TEST_F (LightShaderGLTest, TheRenderersDefaultLightLightsAPlaneByItsFormula)
{
    auto& renderer = beginTarget (false);
    std::vector<vimor::LightShader*> lights;
    renderer.getLights (true, lights);
    ASSERT_EQ (lights.size(), 1u);
    auto* light = dynamic_cast<vimor::DefaultLightShader*> (lights[0]);
    ASSERT_NE (light, nullptr);
    const auto direction = glm::normalize (glm::vec3 (-0.2f, -0.3f, -0.4f));
    EXPECT_LT (glm::distance (light->direction.getVector(), direction), 1e-6f);

    // Ambient 0.05 plus the cosine to the normal +z.
    EXPECT_NEAR (drawLit (renderer, light, 0.0), (0.05f - direction.z) * 255.0f, 1.5f);
}

TEST_F (LightShaderGLTest, ShininessAddsTheBlinnTermAndTheSumIsClampedToOne)
{
    layer3dtest::Held<vimor::DefaultLightShader> light ("DefaultLightShader");
    ASSERT_NE (light.get(), nullptr);
    const auto direction = glm::normalize (glm::vec3 (-0.2f, -0.3f, -0.4f));
    light->direction.setValue (direction, false);

    // The eye at the origin sees the point (0, 0, -1) along +z.
    const float cosine = glm::normalize (-direction + glm::vec3 (0.0f, 0.0f, 1.0f)).z;
    // The exponent 50 keeps the highlight small, about 0.032, so the sum of about 0.825 stays
    // below 1 and the term can be measured, at a level of about 210.
    const float expected = 0.05f - direction.z + std::pow (cosine, 50.0f);
    EXPECT_NEAR (drawLit (beginTarget (false), light.get(), 50.0), expected * 255.0f, 1.5f);
    // With exponent 4 the highlight is about 0.76 and the sum about 1.55, so the pixel has to stop
    // at 255.
    EXPECT_NEAR (drawLit (beginTarget (false), light.get(), 4.0), 255.0f, 0.5f);
}

TEST_F (LightShaderGLTest, ALightFacingAwayLeavesOnlyTheAmbientFloor)
{
    layer3dtest::Held<vimor::DefaultLightShader> light ("DefaultLightShader");
    ASSERT_NE (light.get(), nullptr);
    // The light now travels along the normal, so the cosine is -1 and must count as 0. What
    // remains is 0.05 * 255 = 12.75; adding the negative cosine would give black instead.
    light->direction.setValue (glm::vec3 (0.0f, 0.0f, 1.0f), false);
    EXPECT_NEAR (drawLit (beginTarget (false), light.get(), 0.0), 0.05f * 255.0f, 1.5f);
}

} // namespace lightShaderGLTest
