// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// What processor compositions publish from the pictures their rasterizers draw, and what plain
// compositions publish.
#include "PipelineTestSupport.h"

#include "Libraries/VimorSDK/Graphics/DummyGraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/Texture/UniformTexture.h"
#include "Libraries/VimorSDK/Project/Pipeline/ProcessorCompo.h"
#include "Libraries/VimorSDK/Project/Pipeline/Setup.h"
#include "Libraries/VimorSDK/Project/Pipeline/VideoPostProcessor.h"
#include "Libraries/VimorSDK/Project/Project.h"

namespace processorCompoTest
{
using namespace pipelinetest;

/** A post-processor that answers a fixed picture (null: none) and records its input. */
class ReplacingPostProcessor : public vimor::VideoPostProcessor
{
    QEL_OBJECT (ReplacingPostProcessor, vimor::VideoPostProcessor)

public:
    ReplacingPostProcessor() = default;
    vimor::Texture* process (vimor::VideoRasterizer& rasterizer, vimor::Texture* input) override
    {
        // Both arguments are kept as plain pointers, so a test can check by identity what the
        // composition handed over.
        seenRasterizer = &rasterizer;
        seenInput = input;
        return replacement;
    }
    // Points at a texture the test owns. While it is null, process answers null and the
    // composition has to fall back to its drawn picture.
    vimor::Texture* replacement = nullptr;
    vimor::VideoRasterizer* seenRasterizer = nullptr;
    vimor::Texture* seenInput = nullptr;
};

/** Records the lines drawn. */
class LineRecorder : public vimor::DummyGraphicsRenderer
{
    QEL_OBJECT (LineRecorder, vimor::DummyGraphicsRenderer)

public:
    LineRecorder() = default;
    // Only x and y are kept, as the expected lines are flat. The order of the calls is preserved,
    // and the test compares line by line in that order.
    void renderLine (const glm::vec3& from, const glm::vec3& to) override { lines.emplace_back (glm::vec2 (from), glm::vec2 (to)); }
    std::vector<std::pair<glm::vec2, glm::vec2>> lines;
};

// Declares the two helper classes by name, which lets the tests create them through
// compoTestSupport::make like the SDK's own classes.
class ProcessorCompoTestLibrary : public qel::Library
{
public:
    ProcessorCompoTestLibrary()
    {
        qel::declareClass<ReplacingPostProcessor> (*this, "ReplacingPostProcessor", "VideoPostProcessor");
        qel::declareClass<LineRecorder> (*this, "LineRecorder", "DummyGraphicsRenderer");
    }
    ~ProcessorCompoTestLibrary() override
    {
        // The loop walks a local copy of the list, because removeClass changes the library's
        // classes meanwhile. Going backwards removes the class declared last first.
        const auto classes = getClasses();
        for (auto it = classes.rbegin(); it != classes.rend(); ++it)
            removeClass (*it);
    }
    juce::String getName() const override { return "ProcessorCompoTests"; }
};

class ProcessorCompoTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        ensurePipelineLibraries();
        // The lookup by name keeps a second library of the same name from being added when one is
        // already registered.
        if (qel::getTopLevelLibrary().findChildLibrary ("ProcessorCompoTests") == nullptr)
        {
            auto* tests = new ProcessorCompoTestLibrary();
            qel::getTopLevelLibrary().addChildLibrary (tests);
            tests->initialize();
        }
    }
    static void TearDownTestSuite()
    {
        // The helper classes derive from classes of the pipeline libraries, so they have to be
        // gone before those are unloaded.
        qel::getTopLevelLibrary().removeChildLibrary ("ProcessorCompoTests");
        unloadPipelineLibraries();
    }

    // Nothing is rendered in this suite. The two textures serve as distinct addresses that tell
    // which picture was published.
    vimor::UniformTexture drawn, replacement;
};

TEST_F (ProcessorCompoTest, APlainCompositionPublishesWhatItsRasterizerDrew)
{
    vimortest::Held held (compoTestSupport::make<vimor::Compo> ("Compo"));
    auto* compo = held.as<vimor::Compo>();
    EXPECT_EQ (compo->rasterizer.mapSourceValue (&drawn, nullptr), &drawn);
    // A rasterizer that belongs to no composition has no opacity or post-processor to apply and
    // must hand the drawn picture through as well.
    vimor::CompoVideoRasterizer orphan;
    EXPECT_EQ (orphan.mapSourceValue (&drawn, nullptr), &drawn);
}

TEST_F (ProcessorCompoTest, AProcessorCompositionPublishesThePictureAtItsOpacityClampedToOne)
{
    vimortest::Held held (compoTestSupport::make<vimor::ProcessorCompo> ("ProcessorCompo"));
    auto* compo = held.as<vimor::ProcessorCompo>();
    // 0.25 is published unchanged, while 1.5 is above the limit and comes out as 1.0.
    for (double opacity : { 0.25, 1.5 })
    {
        compo->opacity.setValue (opacity);
        // The result is the rasterizer's own output texture, which wraps the drawn picture and
        // carries the opacity. The drawn picture itself is not returned, unlike in a plain
        // composition.
        EXPECT_EQ (compo->rasterizer.mapSourceValue (&drawn, nullptr), &compo->rasterizer.output);
        EXPECT_EQ (compo->rasterizer.output.texture.get(), &drawn);
        EXPECT_DOUBLE_EQ (compo->rasterizer.output.opacity.getValue(), std::min (opacity, 1.0));
    }
}

TEST_F (ProcessorCompoTest, ThePostProcessorsPictureIsPublishedAndWithoutOneTheDrawnPictureIs)
{
    vimortest::Held held (compoTestSupport::make<vimor::ProcessorCompo> ("ProcessorCompo"));
    auto* compo = held.as<vimor::ProcessorCompo>();
    auto* processor = compoTestSupport::make<ReplacingPostProcessor> ("ReplacingPostProcessor");
    compo->customPostProcessor.set (processor, false);

    // With a replacement set, the processor still receives the drawn picture as input, but the
    // output wraps what it answered.
    processor->replacement = &replacement;
    compo->rasterizer.mapSourceValue (&drawn, nullptr);
    EXPECT_EQ (processor->seenRasterizer, &compo->rasterizer);
    EXPECT_EQ (processor->seenInput, &drawn);
    EXPECT_EQ (compo->rasterizer.output.texture.get(), &replacement);

    // The processor stays installed and now answers null, so this covers a processor without a
    // picture, not a composition without a processor. The output must also drop the replacement of
    // the previous call.
    processor->replacement = nullptr;
    compo->rasterizer.mapSourceValue (&drawn, nullptr);
    EXPECT_EQ (compo->rasterizer.output.texture.get(), &drawn);
}

TEST_F (ProcessorCompoTest, InASetupTheRasterizerInheritsTheProcessorQuality)
{
    vimortest::Held heldSetup (new vimor::Setup());
    auto* setup = heldSetup.as<vimor::Setup>();
    auto* compo = compoTestSupport::make<vimor::ProcessorCompo> ("ProcessorCompo");
    // Before it joins a set-up the composition has nothing to inherit from, and the answer is
    // null.
    EXPECT_EQ (compo->rasterizer.getRenderingParameters(), nullptr);
    setup->compos.append (compo, true);
    // Comparing addresses proves that the rasterizer refers to the set-up's own parameters, so
    // later edits there reach it. Equal values in a copy would not pass.
    EXPECT_EQ (compo->rasterizer.getRenderingParameters(), &setup->parameters.defaultProcessorQuality);
}

TEST_F (ProcessorCompoTest, InAProjectAPlainCompositionInheritsTheContentQuality)
{
    vimortest::Held heldProject (compoTestSupport::make<vimor::Project> ("Project"));
    auto* project = heldProject.as<vimor::Project>();
    auto* outer = compoTestSupport::make<vimor::Compo> ("Compo");
    EXPECT_EQ (outer->rasterizer.getRenderingParameters(), nullptr) << "outside a project";

    auto* layer = compoTestSupport::makeColorLayer ({ 1, 0, 0, 1 });
    // The composition hangs below the layer and the layer below the master scene. The quality is
    // found only once the whole chain is linked by the append that follows.
    layer->generator.set (outer, true);
    project->masterScene.renderables.append (layer, true);
    EXPECT_EQ (outer->rasterizer.getRenderingParameters(), &project->pipeline.parameters.defaultContentQuality) << "in the master scene";

    // A composition inside another still takes the enclosing one's quality.
    auto* inner = compoTestSupport::make<vimor::Compo> ("Compo");
    auto* innerLayer = compoTestSupport::makeColorLayer ({ 0, 1, 0, 1 });
    innerLayer->generator.set (inner, true);
    outer->renderables.append (innerLayer, true);
    // The nearest enclosing rasterizer wins over the project: inner gets the quality object of
    // outer, not the project's default content quality.
    EXPECT_EQ (inner->rasterizer.getRenderingParameters(), &outer->rasterizer.quality);

    // The same project gives a composition in its pipeline the processor quality, so the place in
    // the project decides which default applies.
    auto* processor = compoTestSupport::make<vimor::ProcessorCompo> ("ProcessorCompo");
    project->pipeline.compos.append (processor, true);
    EXPECT_EQ (processor->rasterizer.getRenderingParameters(), &project->pipeline.parameters.defaultProcessorQuality);
}

TEST_F (ProcessorCompoTest, TheMouseCrossDrawsOnlyTheLinesOfTheDirectionsThePointerIsInside)
{
    vimortest::Held held (compoTestSupport::make<vimor::ProcessorCompo> ("ProcessorCompo"));
    auto* compo = held.as<vimor::ProcessorCompo>();
    // The expected coordinates below are computed for this size, so the two must change together.
    compo->rasterizer.resolution.setSize (1920, 1080, true);
    auto* cross = compoTestSupport::make<vimor::MouseCrossVideoPostProcessor> ("MouseCrossVideoPostProcessor");
    compo->customPostProcessor.set (cross, false);
    using Line = std::pair<glm::vec2, glm::vec2>;
    // Half a pixel in coordinates that run from 0 to 1. The border is expected in these units,
    // while the cross lines are expected in pixels.
    const float gx = 0.5f / 1920.0f, gy = 0.5f / 1080.0f;
    const std::vector<Line> border { { { gx, gy }, { 1 - gx, gy } }, { { 1 - gx, gy }, { 1 - gx, 1 - gy } }, { { 1 - gx, 1 - gy }, { gx, 1 - gy } }, { { gx, 1 - gy }, { gx, gy } } };

    struct Case
    {
        glm::vec2 mouse;
        std::vector<Line> cross;
    };
    // Pixel positions are mouse × size + 0.5: 0.5 × 1080 + 0.5 = 540.5 and 1.0 × 1920 + 0.5 =
    // 1920.5. At x = 1.2 the pointer is outside horizontally, so the vertical line is missing. A
    // coordinate of exactly 1.0 still counts as inside, so both lines are drawn.
    for (const auto& c : { Case { { 1.2f, 0.5f }, { { { 0, 540.5f }, { 1920, 540.5f } } } },
                           Case { { 1.0f, 1.0f }, { { { 1920.5f, 0 }, { 1920.5f, 1080 } }, { { 0, 1080.5f }, { 1920, 1080.5f } } } } })
    {
        compo->mousePosition.setValue (c.mouse.x, c.mouse.y);
        // A new recorder for each case starts with an empty list, so lines of the case before
        // cannot be counted again.
        vimortest::Held recorder (compoTestSupport::make<LineRecorder> ("LineRecorder"));
        auto& lines = recorder.as<LineRecorder>()->lines;
        cross->render (*recorder.as<LineRecorder>(), compo->rasterizer, &drawn);
        auto expected = c.cross;
        // The order is part of the expectation: first the cross, then the four border lines, then
        // the dot.
        expected.insert (expected.end(), border.begin(), border.end());
        // Both cases have y inside, so testing x is enough here. A further case with y outside
        // would need its own condition. The dot is a line a tenth of a pixel long.
        if (c.mouse.x <= 1.0f)
            expected.push_back ({ { 1920.5f, 1080.5f }, { 1920.5f, 1080.4f } }); // the dot under the pointer
        // The loop indexes expected by the position in lines, so unequal sizes must stop the test
        // before it reads past the end.
        ASSERT_EQ (lines.size(), expected.size()) << c.mouse.x;
        for (size_t i = 0; i < lines.size(); ++i)
            for (int k = 0; k < 2; ++k)
            {
                const auto& got = k == 0 ? lines[i].first : lines[i].second;
                const auto& want = k == 0 ? expected[i].first : expected[i].second;
                // Floats near 1080 are about 0.0001 apart and cannot hold 1080.4 exactly, so the
                // comparison allows a small tolerance.
                EXPECT_NEAR (got.x, want.x, 1e-3f) << c.mouse.x << " line " << i;
                EXPECT_NEAR (got.y, want.y, 1e-3f) << c.mouse.x << " line " << i;
            }
    }
}

} // namespace processorCompoTest
