// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The feather's shader function on Mesa: a fragment modifier writes smoothFeather of fixed
// positions into the colour, and the read-back matches the curve.
#include "../LayerTestSupport.h"

#include "../../Graphics/Renderer/RendererGLTestSupport.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/VimorSDK/Layer/2d/BorderParameters.h"
#include "Libraries/VimorSDK/Layer/2d/FragmentModifier.h"

#include <cmath>

namespace featherParametersGLTest
{
/** Colours every fragment with smoothFeather of the first three positions in k, opaque. */
class FeatherProbeModifier : public vimor::FragmentModifier
{
    QEL_OBJECT (FeatherProbeModifier, vimor::FragmentModifier)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // The struct's members feather and k bear the names that declareVariables gives the two
        // C++ members. The three weights go to red, green and blue with an alpha of 1, so one
        // pixel carries three samples of the curve. The fourth component of k is not used.
        c.getClass().setState ("shaderSourceCode", std::make_shared<qel::State> (juce::String ("#include \"FragmentModifier.kglsl\"\n"
                                                                                               "#include \"FeatherParameters.kglsl\"\n"
                                                                                               "struct FeatherProbeModifier : FragmentModifier\n{\n"
                                                                                               "    FeatherParameters feather;\n"
                                                                                               "    vec4 k;\n"
                                                                                               "    void modifyFragment (inout FragmentAttributes attributes)\n    {\n"
                                                                                               "        attributes.color = vec4 (feather.smoothFeather (k.x), feather.smoothFeather (k.y), feather.smoothFeather (k.z), 1.0);\n"
                                                                                               "    }\n};\n")));
    }
    static void declareVariables (qel::DeclarationContext& c)
    {
        // The variable names must stay equal to the member names in the shader struct above.
        c.variable (&FeatherProbeModifier::feather, "FeatherParameters", "feather");
        c.variable (&FeatherProbeModifier::k, "Vector4d", "k");
    }
    FeatherProbeModifier()
    {
        feather.setParent (this);
        k.setParent (this);
    }

    vimor::FeatherParameters feather;
    graphics::Vector4d k;
};

class FeatherProbeLibrary : public qel::Library
{
public:
    FeatherProbeLibrary() { qel::declareClass<FeatherProbeModifier> (*this, "FeatherProbeModifier", "FragmentModifier"); }
    ~FeatherProbeLibrary() override
    {
        for (auto* cls : getClasses())
            removeClass (cls);
    }
    juce::String getName() const override { return "FeatherShaderTests"; }
};

class FeatherParametersGLTest : public renderertest::RendererGLTest
{
protected:
    static void SetUpTestSuite()
    {
        opengltest::OpenGLContextTest::SetUpTestSuite();
        layertest::ensureLayerLibrary();
        auto& top = qel::getTopLevelLibrary();
        // The library is added once: a second set-up in the same process finds it by name and
        // skips the registration. The name must match getName of FeatherProbeLibrary and the name
        // given to removeChildLibrary below.
        if (top.findChildLibrary ("FeatherShaderTests") == nullptr)
        {
            auto* library = new FeatherProbeLibrary();
            top.addChildLibrary (library);
            library->initialize();
        }
    }
    static void TearDownTestSuite()
    {
        // The probe library goes first, because its class derives from FragmentModifier, which
        // belongs to the layer component unloaded next.
        qel::getTopLevelLibrary().removeChildLibrary ("FeatherShaderTests");
        layertest::unloadLayerLibrary();
    }

    /** The three weights read back for the positions k, with exponent and central brightness. */
    glm::vec4 probe (const glm::vec4& k, double exponent, double centralBrightness)
    {
        auto* modifier = layertest::make<FeatherProbeModifier> ("FeatherProbeModifier");
        // This reference keeps the modifier alive from the push until the target has finished
        // rendering; releaseReference below balances it.
        modifier->addReference();
        modifier->k.setValue (k, false);
        modifier->feather.exponent.setValue (exponent, false);
        modifier->feather.centralBrightness.setValue (centralBrightness, false);
        auto& renderer = beginTarget (false);
        // The push returns how many modifiers really went onto the stack, and the pop takes that
        // same number. A count of 0 would mean the probe was left out and the quad drawn in its
        // plain colour.
        const int pushed = renderer.pushFragmentModifiers ({ modifier }, nullptr);
        EXPECT_EQ (pushed, 1);
        // The white drawn here does not reach the result, since the probe overwrites the whole
        // colour.
        EXPECT_TRUE (renderer.setUniformColorShader ({ 1, 1, 1, 1 }, nullptr));
        renderer.renderUnitQuad();
        renderer.endFragmentColorShader();
        renderer.popFragmentModifiers (pushed);
        // The pixel is read while the target is still bound, before finishRender.
        const auto pixel = readPixel (1, 1);
        target->finishRender (1);
        modifier->releaseReference();
        EXPECT_EQ (pixel[3], 255);
        // The bytes return to the range 0 to 1, so a weight is known to within one step of 1/255.
        return glm::vec4 (pixel[0], pixel[1], pixel[2], pixel[3]) / 255.0f;
    }
};

TEST_F (FeatherParametersGLTest, SmoothFeatherRisesThroughTheCentralBrightnessAndClampsItsInput)
{
    const float step = 1.0f / 255.0f;
    // The middle position gives the central brightness whatever the exponent: 0.5 with exponent 2
    // here, 0.3 with exponent 3 below.
    const auto atEnds = probe ({ 0.0f, 0.5f, 1.0f, 0.0f }, 2.0, 0.5);
    EXPECT_NEAR (atEnds.x, 0.0f, step);
    EXPECT_NEAR (atEnds.y, 0.5f, step);
    EXPECT_NEAR (atEnds.z, 1.0f, step);

    const auto outside = probe ({ -1.0f, 2.0f, 0.5f, 0.0f }, 3.0, 0.3);
    EXPECT_NEAR (outside.x, 0.0f, step);
    EXPECT_NEAR (outside.y, 1.0f, step);
    EXPECT_NEAR (outside.z, 0.3f, step);

    // Each half of the curve is a power of the distance from its own end. At 0.25 that distance is
    // half of the lower half, giving 0.5^3 * 0.3 = 0.0375, about byte 10. At 0.75 it gives 1 - 0.7
    // * 0.125 = 0.9125, about byte 233.
    const auto between = probe ({ 0.25f, 0.75f, 0.0f, 0.0f }, 3.0, 0.3);
    EXPECT_NEAR (between.x, std::pow (0.5f, 3.0f) * 0.3f, step);
    EXPECT_NEAR (between.y, 1.0f - 0.7f * std::pow (0.5f, 3.0f), step);
}

} // namespace featherParametersGLTest
