// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Renderer/RendererTestSupport.h"

#include "Libraries/Framework/Value/StandardEnumerations.h"
#include "Libraries/VimorSDK/Graphics/TextHelper.h"
#include "Libraries/VimorSDK/Type/Font.h"
#include "Libraries/VimorSDK/Type/ImageResolution.h"

namespace textHelperTest
{
/** A text generator reduced to the variables the text helpers set. */
class TestTextGenerator : public vimor::Element
{
    QEL_OBJECT (TestTextGenerator, vimor::Element)

public:
    // The names have to match those the text helper sets, since it knows the generator by its
    // registered class name and not by this C++ type.
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&TestTextGenerator::resolution, "ImageResolution", "resolution");
        c.variable (&TestTextGenerator::font, "Font", "font");
        c.variable (&TestTextGenerator::outline, "Boolean", "outline");
        c.variable (&TestTextGenerator::justification, "Justification", "justification");
    }
    TestTextGenerator() = default;

    vimor::ImageResolution resolution;
    vimor::Font font;
    qel::Boolean outline;
    qel::Justification justification;
};

class TextGeneratorLibrary : public qel::Library
{
public:
    // Registered as TextLayerGenerator, the name the helper looks for, although the C++ class is
    // called otherwise.
    TextGeneratorLibrary() { qel::declareClass<TestTextGenerator> (*this, "TextLayerGenerator", "Element"); }
    juce::String getName() const override { return "TextGeneratorTests"; }
};

using TextHelperTest = renderertest::RendererTest;

// Depends on no TextLayerGenerator being registered, which is why the other test removes its
// library when it ends.
TEST_F (TextHelperTest, WithoutAGeneratorClassTheHolderStaysEmptyWithAnError)
{
    renderertest::ScopedReports reports;
    qel::ObjectReference holder;
    vimor::createTextHelper (holder, nullptr, nullptr, 20);
    EXPECT_FALSE (holder);
    // Compares the whole list, so exactly one report is allowed.
    EXPECT_EQ (reports.lines, juce::StringArray ("Error: Cannot create the text helper: no class TextLayerGenerator"));
}

TEST_F (TextHelperTest, ALabelOfSizeTwentyUsesAFourHundredByTwentyOutlinedTopLeftGenerator)
{
    auto& top = qel::getTopLevelLibrary();
    auto* library = new TextGeneratorLibrary();
    top.addChildLibrary (library);
    library->initialize();
    {
        // The inner scope releases the holder before the library that declares the generator's
        // class is removed.
        qel::ObjectReference holder;
        vimor::createTextHelper (holder, nullptr, nullptr, 20);
        auto* generator = dynamic_cast<TestTextGenerator*> (holder.get());
        ASSERT_NE (generator, nullptr);
        // The size 20 is used three times: as the height, as the font size and, times 20, as the
        // width of 400.
        EXPECT_EQ (generator->resolution.getSize(), glm::ivec2 (400, 20));
        EXPECT_EQ (generator->font.size.getValue(), 20);
        EXPECT_TRUE (generator->outline.getValue());
        EXPECT_EQ (generator->justification.getValue(), qel::Justification::topLeft);
    }
    top.removeChildLibrary ("TextGeneratorTests");
}

} // namespace textHelperTest
