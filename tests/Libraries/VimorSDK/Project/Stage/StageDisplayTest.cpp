// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "StageTestSupport.h"

#include "Libraries/VimorSDK/Graphics/Geometry/Geometry.h"
#include "Libraries/VimorSDK/Graphics/GraphicsStandardResources.h"

namespace stageDisplayTest
{
/** Records what a display draws into a content map. */
struct DrawRecorder : vimor::DummyGraphicsRenderer
{
    // Windows and models are kept as plain stacks without multiplying, so an empty vector after a
    // call proves that pushes and pops were balanced.
    void pushWindowMatrix (const glm::mat4& m) override { windows.push_back (m); }
    void popWindowMatrix() override { windows.pop_back(); }
    void pushModelMatrix (const glm::mat4& m) override { models.push_back (m); }
    void popModelMatrix() override { models.pop_back(); }
    void pushVertexModifier (vimor::VertexModifier* m) override
    {
        log.add ("vertex modifier");
        vertexModifier = m;
    }
    void popVertexModifier() override { log.add ("pop vertex modifier"); }
    // Logs the modifier's class name, so the expected strings show which modifier was used and not
    // just that there was one.
    void pushFragmentModifier (vimor::FragmentModifier* m) override { log.add ("fragment modifier " + juce::String (m->getClass()->getName())); }
    void popFragmentModifier() override { log.add ("pop fragment modifier"); }
    bool setFragmentColorShader (vimor::FragmentColorShader*, graphics::GeometryShader*) override
    {
        // The stack depth goes into the entry to prove that the window matrix is pushed before the
        // colorizer is set.
        log.add (juce::String ("colorizer under ") + juce::String ((int) windows.size()) + " window matrix");
        return accept;
    }
    void endFragmentColorShader() override { log.add ("end"); }
    void renderUnitQuad() override { log.add ("unit quad"); }

    // False plays a renderer that refuses the colorizer; the display must then draw nothing.
    bool accept = true;
    vimor::VertexModifier* vertexModifier = nullptr;
    std::vector<glm::mat4> windows, models;
    juce::StringArray log;
};

class StageDisplays : public stagetest::StageTest
{
protected:
    vimortest::Held held { stagetest::make<stagetest::TestColorizer> ("TestColorizer") };
    vimor::StageDisplayColorizer* colorizer = held.as<vimor::StageDisplayColorizer>();
    // A fresh recorder for each test, so that logs and stacks start empty.
    vimortest::Held recorder { new DrawRecorder() };
    DrawRecorder& renderer() { return *recorder.as<DrawRecorder>(); }
};

TEST_F (StageDisplays, ADisplayWithoutSourceShowsWhiteAndDrawsNothingIntoAMap)
{
    layer3dtest::Held<stagetest::TestLedScreen> screen ("TestLedScreen");
    // With a null cache the white texture comes from the global resources. They are swapped for
    // the recorder's own, so the pointers can be compared, and put back straight after so that
    // later tests see the earlier instance.
    auto* previous = vimor::GraphicsStandardResources::getInstance();
    auto* resources = renderer().getStandardResources();
    vimor::GraphicsStandardResources::setInstance (resources);
    EXPECT_EQ (screen->getDisplayedTexture (nullptr), &resources->getWhiteTexture());
    vimor::GraphicsStandardResources::setInstance (previous);

    screen->renderOnContentMap (renderer(), *colorizer);
    // Without a source not even the window matrix or the colorizer is reached.
    EXPECT_TRUE (renderer().log.isEmpty());
    EXPECT_TRUE (renderer().windows.empty());
}

TEST_F (StageDisplays, WithoutGeometryTheAreasSquareIsFilledThroughTheAlphaTest)
{
    layer3dtest::Held<vimor::ContentArea> area ("ContentArea");
    layer3dtest::Held<stagetest::TestLedScreen> screen ("TestLedScreen");
    screen->source.set (area.get(), false);
    // A placement off the origin makes the world matrix differ from identity; otherwise the
    // displayMatrix check below would pass even if the matrix were not handed over. The update is
    // needed because worldMatrix is a stored value.
    stagetest::placeAt (*screen, { 0, 1, 0 });
    vimor::updateStageWorldMatrices (*screen);

    screen->renderOnContentMap (renderer(), *colorizer);
    // The modifier is pushed after the colorizer is accepted and popped before it ends, so the
    // quad is drawn inside both.
    EXPECT_EQ (renderer().log.joinIntoString (", "), "colorizer under 1 window matrix, fragment modifier AlphaTestFragmentModifier, unit quad, pop fragment modifier, end");
    EXPECT_TRUE (renderer().windows.empty());
    EXPECT_EQ (colorizer->displayMatrix.getMatrix(), screen->worldMatrix.getMatrix());
    // Compared by address: the colorizer must refer to the screen's own locator, not to an equal
    // one.
    EXPECT_EQ (colorizer->pixelLocator.get(), &screen->getPixelLocator());
}

TEST_F (StageDisplays, TrianglesAreDrawnAtTheirTextureCoordinatesUnderTheWorldMatrix)
{
    layer3dtest::Held<vimor::ContentArea> area ("ContentArea");
    layer3dtest::Held<stagetest::TestLedScreen> screen ("TestLedScreen");
    vimortest::Held geometry (new stagetest::CountedTriangles());
    screen->geometry = geometry.as<stagetest::CountedTriangles>();
    screen->source.set (area.get(), false);

    screen->renderOnContentMap (renderer(), *colorizer);
    // With geometry neither the unit quad nor the alpha test appears; the triangles take their
    // place between the two vertex modifier entries.
    EXPECT_EQ (renderer().log.joinIntoString (", "), "colorizer under 1 window matrix, vertex modifier, pop vertex modifier, end");
    EXPECT_EQ (renderer().vertexModifier, &renderer().getStandardResources()->getRenderToUVVertexModifier());
    // One push of the vertex modifier covers both draws, which is why the log holds a single pair
    // while the counter reads 2.
    EXPECT_EQ (geometry.as<stagetest::CountedTriangles>()->draws, 2) << "both sides of an LED screen: back faces, then front faces";
    // Model matrices are not logged, so the empty stack is what shows that they were popped again.
    EXPECT_TRUE (renderer().models.empty());
}

TEST_F (StageDisplays, ARefusedColorizerLeavesTheWindowStackAsItWas)
{
    layer3dtest::Held<vimor::ContentArea> area ("ContentArea");
    layer3dtest::Held<stagetest::TestLedScreen> screen ("TestLedScreen");
    screen->source.set (area.get(), false);
    renderer().accept = false;
    screen->renderOnContentMap (renderer(), *colorizer);
    // No "end" may follow a refusal, since nothing was begun. The window matrix was pushed before
    // the colorizer was asked, so it still has to be popped on this path.
    EXPECT_EQ (renderer().log.joinIntoString (", "), "colorizer under 1 window matrix");
    EXPECT_TRUE (renderer().windows.empty());
}

} // namespace stageDisplayTest
