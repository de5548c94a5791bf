// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "RendererTestSupport.h"

#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/VimorSDK/Graphics/BlendingMode/BlendFragmentShader.h"
#include "Libraries/VimorSDK/Graphics/BlendingModeTechnique.h"
#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/Renderer/FrameBufferRenderer.h"
#include "Libraries/VimorSDK/Graphics/Texture/Texture.h"
#include "Libraries/VimorSDK/Layer/3d/DefaultLightShader.h"

#include <glm/gtc/matrix_transform.hpp>

namespace concreteGraphicsRendererTest
{
/** A renderer without context over fresh standard resources: every draw prepares its uniforms
    and then fails to bind a program. */
class ConcreteGraphicsRendererTest : public renderertest::RendererTest
{
protected:
    // Declared before the renderer, so the resources exist when it is made and are destroyed after
    // it.
    renderertest::ScopedResources resources;
    vimortest::Held held { new vimor::ConcreteGraphicsRenderer (nullptr) };
    // Refers to the object in held, so it must stay declared after it.
    vimor::ConcreteGraphicsRenderer& renderer = *static_cast<vimor::ConcreteGraphicsRenderer*> (held.object);

    // Tests that look at the globals draw first, as the values are prepared in the draw, even
    // though it then fails for want of a program.
    void drawOnce()
    {
        auto& grid = resources.resources->getGrid1();
        renderer.drawArrays (&grid, &grid.getBufferArray(), graphics::PrimitiveType::triangles, 0, 4, 1);
    }
};

TEST_F (ConcreteGraphicsRendererTest, AFreshRendererBlendsInReplaceAndPopReturnsToIt)
{
    EXPECT_EQ (renderer.getBlendingMode(), vimor::BlendingMode::replace);
    renderer.pushBlendingMode (vimor::BlendingMode::normal);
    EXPECT_EQ (renderer.getBlendingMode(), vimor::BlendingMode::normal);
    renderer.popBlendingMode();
    EXPECT_EQ (renderer.getBlendingMode(), vimor::BlendingMode::replace);
    // The renderer was made without being handed any resources, yet it finds those of the fixture.
    EXPECT_EQ (renderer.getStandardResources(), resources.resources.get());
    EXPECT_EQ (renderer.getClass(), qel::findClassByName ("GraphicsRenderer"));
}

TEST_F (ConcreteGraphicsRendererTest, NextDepthLayerBringsALaterDrawNearerUntilHelpersAreCleared)
{
    drawOnce();
    // glm indexes by column, then row: [3][2] is the shift along z.
    const float first = renderer.getGlobals().window.getMatrix()[3][2];
    renderer.nextDepthLayer();
    drawOnce();
    // One layer lowers z by 0.000025, and lower means nearer here. The tolerance of 1e-9 is far
    // below that step, so a missing or doubled step fails.
    EXPECT_NEAR (renderer.getGlobals().window.getMatrix()[3][2], first - 0.000025f, 1e-9);
    renderer.clearHelpers();
    drawOnce();
    EXPECT_NEAR (renderer.getGlobals().window.getMatrix()[3][2], first, 1e-9);
}

TEST_F (ConcreteGraphicsRendererTest, TheDefaultLightPointsAlongMinusPointTwoPointThreePointFour)
{
    std::vector<vimor::LightShader*> lights;
    // With false, the list stays empty when no light has been pushed; with true, as below, the
    // default light fills in.
    renderer.getLights (false, lights);
    EXPECT_TRUE (lights.empty());

    auto& light = renderer.getDefaultLight();
    // Attached before the lights are asked for, so that it counts the notification sent when the
    // request sets the direction.
    vimortest::ChangeCounter changes (light.direction);
    renderer.getLights (true, lights);
    ASSERT_EQ (lights.size(), 1u);
    EXPECT_EQ (lights[0], &light);
    // The vector has length 0.5385, so the unit direction is about (-0.371, -0.557, -0.743).
    const auto expected = glm::normalize (glm::vec3 (-0.2f, -0.3f, -0.4f));
    EXPECT_NEAR (glm::distance (light.direction.getVector(), expected), 0.0f, 1e-6f);
    EXPECT_GT (changes.count, 0);
}

TEST_F (ConcreteGraphicsRendererTest, APushedLightReplacesTheDefaultOneUntilPopped)
{
    vimor::DefaultLightShader pushed;
    renderer.pushLights ({ &pushed });
    std::vector<vimor::LightShader*> lights;
    renderer.getLights (true, lights);
    EXPECT_EQ (lights, std::vector<vimor::LightShader*> { &pushed });
    renderer.popLights (1);
    // The list still holds the pushed light from the call before. The comparison below therefore
    // also shows that getLights replaces the content and does not append to it.
    renderer.getLights (true, lights);
    EXPECT_EQ (lights, std::vector<vimor::LightShader*> { &renderer.getDefaultLight() });
}

TEST_F (ConcreteGraphicsRendererTest, GroupsSetTheirUniformsOnlyAtTheOutermostLevel)
{
    renderer.beginGroup (0, 3);
    // The inner group asks for index 1, but the outer one is open, so the current group stays 0.
    // Ending the inner group likewise leaves the count at 3; ending the outer one sets it to 0.
    renderer.beginGroup (1, 3);
    EXPECT_EQ (renderer.getGlobals().currentGroup.getValue(), 0);
    renderer.endGroup();
    EXPECT_EQ (renderer.getGlobals().numGroups.getValue(), 3);
    renderer.endGroup();
    EXPECT_EQ (renderer.getGlobals().numGroups.getValue(), 0);
}

TEST_F (ConcreteGraphicsRendererTest, AColourShaderRunSetsAndClearsTheTechniqueShadersColour)
{
    vimor::UniformColorizer colorizer;
    ASSERT_TRUE (renderer.setFragmentColorShader (&colorizer, nullptr));
    EXPECT_TRUE (renderer.isFragmentColorShaderSet());
    auto* technique = resources.resources->getBlendingModeTechnique (vimor::BlendingMode::replace);
    // The technique belongs to the shared resources and points at a local colorizer. Ending the
    // run has to clear that pointer before the colorizer goes out of scope.
    EXPECT_EQ (technique->getBlendFragmentShader()->colorShader.get(), &colorizer);
    renderer.endFragmentColorShader();
    EXPECT_EQ (technique->getBlendFragmentShader()->colorShader.get(), nullptr);
    EXPECT_FALSE (renderer.isFragmentColorShaderSet());
}

TEST_F (ConcreteGraphicsRendererTest, ADepthOnlyTargetDrawsWithTheWhiteColorizer)
{
    vimor::FrameBufferRenderer target;
    // The target gets a depth output and no colour output, so the colour of the shader asked for
    // below cannot matter and the white one takes its place.
    target.getParameters().addDepthRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::DepthPixelType::clamped24Bits, true,
                                                 graphics::CubeFace::positiveX);
    renderer.setFrameBufferRenderer (&target);
    vimor::UniformColorizer colorizer;
    ASSERT_TRUE (renderer.setFragmentColorShader (&colorizer, nullptr));
    auto* technique = resources.resources->getBlendingModeTechnique (vimor::BlendingMode::replace);
    EXPECT_EQ (technique->getBlendFragmentShader()->colorShader.get(), &resources.resources->getWhiteColorizer());
    renderer.endFragmentColorShader();
    // The test sets no size on the target; 1920 by 1080 is what the renderer reports in that case.
    EXPECT_EQ (renderer.getTargetResolution(), (std::pair<int, int> { 1920, 1080 }));
    // The target is local and dies before the fixture's renderer, so it must be taken off first.
    renderer.setFrameBufferRenderer (nullptr);
}

TEST_F (ConcreteGraphicsRendererTest, TheWindowAndModelStacksMultiplyAndMapTheUnitSquareToClipSpace)
{
    const auto base = renderer.getWindowMatrix();
    // The base matrix maps (x, y) to (2x - 1, 1 - 2y): y runs down in the unit square and up in
    // clip space.
    EXPECT_EQ (base * glm::vec4 (0, 0, 0, 1), glm::vec4 (-1, 1, 0, 1));
    EXPECT_EQ (base * glm::vec4 (1, 1, 0, 1), glm::vec4 (1, -1, 0, 1));
    const auto shift = glm::translate (glm::mat4 (1.0f), glm::vec3 (0.25f, 0.5f, 0));
    renderer.pushWindowMatrix (shift);
    // This matrix leaves out the step to clip space, so the origin shows the pushed shift alone.
    // The values 0.25 and 0.5 are exact in binary, which allows the comparison for equality.
    EXPECT_EQ (renderer.getModelToTargetMatrix() * glm::vec4 (0, 0, 0, 1), glm::vec4 (0.25f, 0.5f, 0, 1));
    renderer.popWindowMatrix();
    renderer.pushModelMatrix (shift);
    // Pushing the same shift twice doubles it, which shows that a push multiplies onto the top of
    // the stack and does not replace it.
    renderer.pushModelMatrix (shift);
    EXPECT_EQ (renderer.getModelMatrix() * glm::vec4 (0, 0, 0, 1), glm::vec4 (0.5f, 1.0f, 0, 1));
    renderer.popModelMatrix();
    renderer.popModelMatrix();
}

TEST_F (ConcreteGraphicsRendererTest, HelpersAreRecordedUnderHelperDisplayAndTheTwoThousandthEmptiesTheListOnce)
{
    qel::Object recorded (qel::classOf<qel::Object>());
    // Helper display is still off, so this call must record nothing.
    renderer.helper (&recorded);
    EXPECT_TRUE (renderer.getHelpers().isEmpty());

    // A static switch that outlasts the test, so it is turned off again at the end.
    vimor::Texture::setHelperDisplay (true);
    renderertest::ScopedReports reports;
    const auto shift = glm::translate (glm::mat4 (1.0f), glm::vec3 (0.5f, 0, 0));
    renderer.pushWindowMatrix (shift);
    renderer.helper (&recorded);
    renderer.popWindowMatrix();
    ASSERT_EQ (renderer.getHelpers().size(), 1);
    // The record keeps the window matrix in force at the time of the call. The pop above does not
    // change it.
    EXPECT_EQ (renderer.getHelpers()[0].context.windowMatrix * glm::vec4 (0, 0, 0, 1), glm::vec4 (0.5f, 0, 0, 1));
    // One record exists already and the loop adds 1998, which makes 1999, the most the list holds.
    for (int i = 1; i < 1999; ++i)
        renderer.helper (&recorded);
    EXPECT_EQ (renderer.getHelpers().size(), 1999);
    EXPECT_EQ (reports.count ("helper leak"), 0);
    renderer.helper (&recorded);
    // The call that would make 2000 empties the list and is not kept itself.
    EXPECT_TRUE (renderer.getHelpers().isEmpty());
    EXPECT_EQ (reports.lines, juce::StringArray ("Information: ConcreteGraphicsRenderer::helper leak"));
    vimor::Texture::setHelperDisplay (false);
}

TEST_F (ConcreteGraphicsRendererTest, DeletingARecordedObjectRemovesAllItsRecords)
{
    vimor::Texture::setHelperDisplay (true);
    // Lives outside the block, so its record must survive the deletion of the other object.
    qel::Object kept (qel::classOf<qel::Object>());
    {
        qel::Object gone (qel::classOf<qel::Object>());
        renderer.helper (&gone);
        renderer.helper (&kept);
        // Recorded a second time, after kept, so a removal that stopped at the first match or
        // skipped an entry would leave a record behind.
        renderer.helper (&gone);
        EXPECT_EQ (renderer.getHelpers().size(), 3);
    }
    ASSERT_EQ (renderer.getHelpers().size(), 1);
    EXPECT_EQ (renderer.getHelpers()[0].object, &kept);
    vimor::Texture::setHelperDisplay (false);
}

/** Records the vertex counts of its raw non-indexed draws. */
class CountingRenderer : public vimor::ConcreteGraphicsRenderer
{
public:
    CountingRenderer() : ConcreteGraphicsRenderer (nullptr) {}
    // Overrides the raw draw without calling the base, so the counts can be checked with no
    // context.
    void drawArrays (vimor::Geometry*, qel::BufferArray*, graphics::PrimitiveType::Value, int, int count, int) override { counts.push_back (count); }
    std::vector<int> counts;
};

TEST_F (ConcreteGraphicsRendererTest, ArcsDrawTheirShareOfThreeHundredSixtyVerticesAndNothingBackwards)
{
    vimortest::Held counted (new CountingRenderer());
    auto& arcs = *static_cast<CountingRenderer*> (counted.object);
    const glm::vec3 a (1, 0, 0), b (0, 1, 0);
    // An arc of zero length still draws, with a count of 0, and so appears in the list.
    arcs.renderArc ({}, a, b, 1.0f, 1.0f);
    arcs.renderArc ({}, a, b, 0.0f, 6.2831855f);
    // Half a turn takes half the vertices: 3.14159 / 6.28319 * 360 = 180.
    arcs.renderArc ({}, a, b, 0.0f, 3.14159275f);
    // An end before the start makes no draw at all, and neither do the zero vectors in the next
    // call. Five calls therefore leave three counts.
    arcs.renderArc ({}, a, b, 2.0f, 1.0f);
    arcs.renderArc ({}, {}, {}, 0.0f, 1.0f);
    EXPECT_EQ (arcs.counts, (std::vector<int> { 0, 360, 180 }));
}

} // namespace concreteGraphicsRendererTest
