// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Text labels drawn on Mesa through the renderer with a stand-in label generator.
#include "../Layer/LayerTestSupport.h"
#include "Renderer/RendererGLTestSupport.h"

#include "Libraries/Framework/Value/Color.h"
#include "Libraries/Graphics/Buffer/FrameBuffer.h"
#include "Libraries/Framework/Value/StringObject.h"
#include "Libraries/VimorSDK/Graphics/DummyGraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/TextHelper.h"

#include <glm/gtc/matrix_transform.hpp>

namespace textHelperGLTest
{
using Pixel = std::array<std::uint8_t, 4>;

/** A label generator whose picture is its text colour over its whole resolution. */
class TestLabelGenerator : public vimor::ConfigurableResolutionLayerGenerator
{
    QEL_OBJECT (TestLabelGenerator, vimor::ConfigurableResolutionLayerGenerator)

public:
    // The variables are published by name, and the tests check that the label text given to
    // renderTextHelper arrives in text.
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&TestLabelGenerator::text, "String", "text");
        c.variable (&TestLabelGenerator::textColor, "ColorWithAlpha", "textColor");
    }
    TestLabelGenerator()
    {
        text.setParent (this);
        textColor.setParent (this);
    }
    vimor::Texture* getRawTexture() override
    {
        // The colour is copied at each call, so the picture follows whatever textColor holds at
        // that moment. Empty text gives null, which the tests use as the case of a generator
        // without a picture. The returned pointer refers to a member and is valid only while the
        // generator lives.
        picture.color.setRGBA (textColor.getRed(), textColor.getGreen(), textColor.getBlue(), textColor.getAlpha());
        return text.getValue().isEmpty() ? nullptr : &picture;
    }

    qel::StringObject text;
    qel::ColorWithAlpha textColor;
    vimor::UniformTexture picture;
};

class TextLabelLibrary : public qel::Library
{
public:
    TextLabelLibrary() { qel::declareClass<TestLabelGenerator> (*this, "TestLabelGenerator", "ConfigurableResolutionLayerGenerator"); }
    juce::String getName() const override { return "TextLabelTests"; }
};

class TextHelperGLTest : public renderertest::RendererGLTest
{
protected:
    static void SetUpTestSuite()
    {
        // The layer classes are loaded before the test library because its constructor declares a
        // class derived from one of them.
        opengltest::OpenGLContextTest::SetUpTestSuite();
        layertest::ensureLayerLibrary();
        auto* library = new TextLabelLibrary();
        qel::getTopLevelLibrary().addChildLibrary (library);
        library->initialize();
    }
    static void TearDownTestSuite()
    {
        // The derived test class is removed before the layer library it builds on.
        qel::getTopLevelLibrary().removeChildLibrary ("TextLabelTests");
        layertest::unloadLayerLibrary();
    }

    /** Pixel (x, y) of the target, y counted from the top. */
    Pixel at (int x, int y) { return readPixel (x, height - 1 - y); }

    // Odd sizes, so the label's edges fall between pixel borders. LabelRecorder reports the same
    // resolution.
    static constexpr int width = 33, height = 17;
};

TEST_F (TextHelperGLTest, ALabelStandsAboveItsPointAtTheGeneratorsPixelSize)
{
    auto* generator = layertest::make<TestLabelGenerator> ("TestLabelGenerator");
    // With 8 by 4 pixels the label's fractions are 8/32 and 4/16, both 0.25.
    generator->resolution.setResolution ({ 8, 4 });
    qel::ObjectReference holder (generator);
    auto& renderer = beginTarget (false, width, height);

    // Half sizes 32 and 16 under the base window matrix: the label covers 0.25 by 0.25 of the
    // target, from x = 0.25 to 0.5 and from y = 0.25 down to the point at y = 0.5.
    vimor::renderTextHelper (holder, renderer, { 0.25f, 0.5f, 0.0f }, "Label", { 1.0f, 0.0f, 0.0f, 1.0f });
    EXPECT_EQ (generator->text.getValue(), "Label");
    // The pass has to be finished before the frame buffer is bound again for reading.
    target->finishRender (1);
    ASSERT_TRUE (target->getFrameBuffer()->bind());
    // In pixels the label spans x from 8.25 to 16.5 and y from 4.25 to 8.5. The centre of pixel
    // (12, 6) is (12.5, 6.5), well inside.
    EXPECT_EQ (at (12, 6), (Pixel { 255, 0, 0, 255 }));
    // One pixel on each side of the label, in the order below, left, right and above; they must
    // keep the transparent black of the clear.
    for (auto [x, y] : { std::pair (12, 10), std::pair (5, 6), std::pair (20, 6), std::pair (12, 2) })
        EXPECT_EQ (at (x, y), (Pixel { 0, 0, 0, 0 })) << x << ", " << y;
    target->getFrameBuffer()->unbind();
}

// Runs the two cases into one target: first an empty holder, then a generator whose empty text
// makes getRawTexture return null.
TEST_F (TextHelperGLTest, NothingIsDrawnWithoutAGeneratorOrItsPicture)
{
    auto& renderer = beginTarget (false, width, height);
    qel::ObjectReference empty;
    vimor::renderTextHelper (empty, renderer, { 0.25f, 0.5f, 0.0f }, "Label", { 1.0f, 0.0f, 0.0f, 1.0f });
    auto* generator = layertest::make<TestLabelGenerator> ("TestLabelGenerator");
    qel::ObjectReference holder (generator);
    vimor::renderTextHelper (holder, renderer, { 0.25f, 0.5f, 0.0f }, "", { 1.0f, 0.0f, 0.0f, 1.0f });
    // The blending mode must still be replace, so a call that draws nothing leaves no pushed mode
    // behind.
    EXPECT_EQ (renderer.getBlendingMode(), vimor::BlendingMode::replace);
    target->finishRender (1);
    ASSERT_TRUE (target->getFrameBuffer()->bind());
    EXPECT_EQ (at (12, 6), (Pixel { 0, 0, 0, 0 }));
    target->getFrameBuffer()->unbind();
}

/** Records the steps of a label drawn in camera mode over a 33 × 17 target. */
class LabelRecorder : public vimor::DummyGraphicsRenderer
{
public:
    std::pair<int, int> getTargetResolution() override { return { 33, 17 }; }
    bool isInsideCamera() override { return inside; }
    // A plain translation, which keeps the projected point easy to follow: 1 - 0.75 = 0.25, 2 -
    // 1.5 = 0.5 and 3 - 3 = 0.
    glm::mat4 getModelToTargetMatrix() override { return glm::translate (glm::mat4 (1.0f), glm::vec3 (-0.75f, -1.5f, -3.0f)); }
    glm::mat4 getWindowMatrix() override { return vimor::ConcreteGraphicsRenderer::getBaseWindowMatrix(); }
    void exitCamera() override
    {
        inside = false;
        steps.add ("exit");
    }
    void enterCamera() override
    {
        inside = true;
        steps.add ("enter");
    }
    // Test and write are recorded as two digits, so "depth 01" means the depth test is off and
    // depth writes are on.
    void pushDepthState (bool test, bool write) override { steps.add ("depth " + juce::String ((int) test) + juce::String ((int) write)); }
    void popDepthState() override { steps.add ("pop depth"); }
    void pushBlendingMode (vimor::BlendingMode::Value mode) override { steps.add ("blend " + juce::String ((int) mode)); }
    void popBlendingMode() override { steps.add ("pop blend"); }
    bool setFragmentColorShader (vimor::FragmentColorShader*, graphics::GeometryShader*) override
    {
        // Returning true reports the shader as usable, so the drawing steps that follow are
        // recorded too.
        steps.add ("shader");
        return true;
    }
    void endFragmentColorShader() override { steps.add ("end"); }
    void pushWindowMatrix (const glm::mat4& matrix) override
    {
        steps.add ("push");
        pushed = matrix;
    }
    void popWindowMatrix() override { steps.add ("pop"); }
    void renderUnitQuad() override { steps.add ("quad"); }

    // Starts inside the camera so that the helper has to leave it and come back.
    bool inside = true;
    juce::StringArray steps;
    // Starts as all zeros, so the comparison with the expected matrix fails if nothing is pushed.
    glm::mat4 pushed { 0.0f };
};

TEST_F (TextHelperGLTest, InCameraModeTheLabelStandsAtTheProjectedPointOutsideTheCamera)
{
    auto* generator = layertest::make<TestLabelGenerator> ("TestLabelGenerator");
    generator->resolution.setResolution ({ 8, 4 });
    qel::ObjectReference holder (generator);
    LabelRecorder renderer;
    // The model point (1, 2, 3) is the target point (0.25, 0.5, 0).
    vimor::renderTextHelper (holder, renderer, { 1.0f, 2.0f, 3.0f }, "Label", { 1.0f, 1.0f, 1.0f, 1.0f });
    // The order is the contract: the camera is left before any state changes, the quad lies
    // between push and pop of the window matrix, and states are undone in reverse before the
    // camera is entered again.
    EXPECT_EQ (renderer.steps.joinIntoString (", "), "exit, depth 01, blend " + juce::String ((int) vimor::BlendingMode::normal) + ", shader, push, quad, pop, end, pop blend, pop depth, enter");
    // glm takes columns, so the last vector is the translation. The label is 0.25 high and stands
    // on the point at y = 0.5, which puts its top at 0.5 - 0.25 = 0.25; z is moved by -0.001.
    const glm::mat4 expected (glm::vec4 (0.25f, 0, 0, 0), glm::vec4 (0, 0.25f, 0, 0), glm::vec4 (0, 0, 1, 0), glm::vec4 (0.25f, 0.25f, -0.001f, 1));
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            EXPECT_NEAR (renderer.pushed[c][r], expected[c][r], 1e-6f) << c << ", " << r;
    EXPECT_TRUE (renderer.inside);
}
} // namespace textHelperGLTest
