// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Text labels drawn on Mesa through the renderer with a stand-in label generator.
#include "../Layer/LayerTestSupport.h"
#include "Renderer/RendererGLTestSupport.h"

#include "Libraries/Framework/Value/Color.h"
#include "Libraries/Framework/Value/StringObject.h"
#include "Libraries/VimorSDK/Graphics/TextHelper.h"

namespace textHelperGLTest
{
using Pixel = std::array<std::uint8_t, 4>;

/** A label generator whose picture is its text colour over its whole resolution. */
class TestLabelGenerator : public vimor::ConfigurableResolutionLayerGenerator
{
    QEL_OBJECT (TestLabelGenerator, vimor::ConfigurableResolutionLayerGenerator)

public:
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
        opengltest::OpenGLContextTest::SetUpTestSuite();
        layertest::ensureLayerLibrary();
        auto* library = new TextLabelLibrary();
        qel::getTopLevelLibrary().addChildLibrary (library);
        library->initialize();
    }
    static void TearDownTestSuite()
    {
        qel::getTopLevelLibrary().removeChildLibrary ("TextLabelTests");
        layertest::unloadLayerLibrary();
    }

    /** Pixel (x, y) of the target, y counted from the top. */
    Pixel at (int x, int y) { return readPixel (x, height - 1 - y); }

    static constexpr int width = 33, height = 17;
};

TEST_F (TextHelperGLTest, ALabelStandsAboveItsPointAtTheGeneratorsPixelSize)
{
    auto* generator = layertest::make<TestLabelGenerator> ("TestLabelGenerator");
    generator->resolution.setResolution ({ 8, 4 });
    qel::ObjectReference holder (generator);
    auto& renderer = beginTarget (false, width, height);

    // Half sizes 32 and 16 under the base window matrix: the label covers 0.25 by 0.25 of the
    // target, from x = 0.25 to 0.5 and from y = 0.25 down to the point at y = 0.5.
    vimor::renderTextHelper (holder, renderer, { 0.25f, 0.5f, 0.0f }, "Label", { 1.0f, 0.0f, 0.0f, 1.0f });
    EXPECT_EQ (generator->text.getValue(), "Label");
    target->finishRender (1);
    ASSERT_TRUE (target->getFrameBuffer()->bind());
    EXPECT_EQ (at (12, 6), (Pixel { 255, 0, 0, 255 }));
    for (auto [x, y] : { std::pair (12, 10), std::pair (5, 6), std::pair (20, 6), std::pair (12, 2) })
        EXPECT_EQ (at (x, y), (Pixel { 0, 0, 0, 0 })) << x << ", " << y;
    target->getFrameBuffer()->unbind();
}

TEST_F (TextHelperGLTest, NothingIsDrawnWithoutAGeneratorOrItsPicture)
{
    auto& renderer = beginTarget (false, width, height);
    qel::ObjectReference empty;
    vimor::renderTextHelper (empty, renderer, { 0.25f, 0.5f, 0.0f }, "Label", { 1.0f, 0.0f, 0.0f, 1.0f });
    auto* generator = layertest::make<TestLabelGenerator> ("TestLabelGenerator");
    qel::ObjectReference holder (generator);
    vimor::renderTextHelper (holder, renderer, { 0.25f, 0.5f, 0.0f }, "", { 1.0f, 0.0f, 0.0f, 1.0f });
    EXPECT_EQ (renderer.getBlendingMode(), vimor::BlendingMode::replace);
    target->finishRender (1);
    ASSERT_TRUE (target->getFrameBuffer()->bind());
    EXPECT_EQ (at (12, 6), (Pixel { 0, 0, 0, 0 }));
    target->getFrameBuffer()->unbind();
}
} // namespace textHelperGLTest
