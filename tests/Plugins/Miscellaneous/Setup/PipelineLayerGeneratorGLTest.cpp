// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The pipeline layer generator drawn on Mesa: a processor composition's picture seen through it
// in another composition, and two compositions showing each other.
#include "SetupTestSupport.h"

#include "../../../Libraries/VimorSDK/Graphics/Renderer/RendererGLTestSupport.h"
#include "Libraries/VimorSDK/Layer/2d/Layer.h"
#include "Libraries/VimorSDK/Layer/VideoRasterizerCache.h"
#include "Libraries/VimorSDK/Project/Pipeline/ProcessorCompo.h"
#include "Plugins/Miscellaneous/Setup/Layer/PipelineLayerGenerator.h"

namespace pipelineLayerGeneratorGLTest
{
// Draws processor compositions through a rasterizer cache in a real GL context and reads pixels
// back to check what a pipeline layer shows. The helpers build and bind the compositions and
// layers; nextFrame then has to run before a test uses the cache, because it creates the cache and
// updates the compositions. The fixture holds a reference to each composition until TearDown,
// which lets go of the cache first, then the compositions, then the context's fixture.
class PipelineLayerGeneratorGLTest : public renderertest::RendererGLTest
{
protected:
    static void SetUpTestSuite()
    {
        // This static method hides the one of the base class, so the GL set-up has to be called by
        // name.
        opengltest::OpenGLContextTest::SetUpTestSuite();
        setupTestSupport::ensureSetupLibrary();
    }

    void TearDown() override
    {
        // The cache is null when a test ends before its first nextFrame. It was given a pointer to
        // a composition's scene, so it goes before the compositions are released.
        if (cache != nullptr)
            cache->releaseAll();
        cache.reset();
        for (auto* compo : compos)
            compo->releaseReference();
        compos.clear();
        renderertest::RendererGLTest::TearDown();
    }

    /** An 8 × 8 processor composition bound to the frames and the test's context. */
    vimor::ProcessorCompo* newProcessor (const char* name)
    {
        auto* compo = compoTestSupport::make<vimor::ProcessorCompo> ("ProcessorCompo");
        // This reference is the one TearDown gives back through compos.
        compo->addReference();
        compos.push_back (compo);
        compo->label.setValue (name);
        compo->bindToEngine (frames.engine);
        compo->frameBufferRenderer.initialize (context.get(), compo, {}, false);
        compo->rasterizer.resolution.setSize (8, 8, true);
        return compo;
    }

    /** A full-frame layer of a pipeline generator showing source, in compo. */
    vimor::PipelineLayerGenerator* addPipelineLayer (vimor::Compo& compo, qel::Object* source)
    {
        auto* generator = compoTestSupport::make<vimor::PipelineLayerGenerator> ("PipelineLayerGenerator");
        generator->source.set (source, true);
        auto* layer = vimor::Layer::createLayer (generator, qel::classOf<compoTestSupport::ScaleOffsetPlacement>());
        compo.renderables.append (layer, true);
        // The composition was bound before this layer existed, so the layer is bound to the engine
        // on its own.
        layer->bindToEngine (frames.engine);
        return generator;
    }

    /** The next frame: the elements are updated, then the cache is told the frame. */
    void nextFrame (vimor::Compo& shown)
    {
        frames.next();
        // Every composition is updated, not just the shown one, since the shown one may draw the
        // others.
        for (auto* compo : compos)
            compo->update (frames.frame());
        // The cache is made once, for the scene of the composition passed first; a later call with
        // another composition keeps that cache.
        if (cache == nullptr)
            cache = std::make_unique<vimor::VideoRasterizerCache> (context.get(), &shown.scene);
        cache->releaseUnusedFrameBuffers (frames.frame().getNumber());
    }

    /** The centre pixel of texture drawn over a cleared 8 × 8 straight-alpha target. */
    std::array<int, 4> centreOf (vimor::Texture* texture)
    {
        auto& renderer = beginTarget (false, 8, 8);
        // With a null texture nothing is drawn, and the pixel read is that of the cleared target.
        if (texture != nullptr)
            renderer.renderTexture (texture, 1.0f);
        const auto p = readPixel (4, 4);
        target->finishRender (1);
        return { p[0], p[1], p[2], p[3] };
    }

    compoTestSupport::FrameEngine frames;
    std::vector<vimor::Compo*> compos;
    std::unique_ptr<vimor::VideoRasterizerCache> cache;
};

TEST_F (PipelineLayerGeneratorGLTest, AProcessorShowingRedIsSeenThroughTheGeneratorElsewhere)
{
    auto* red = newProcessor ("Red");
    auto* redLayer = compoTestSupport::makeColorLayer ({ 1, 0, 0, 1 });
    red->renderables.append (redLayer, true);
    redLayer->bindToEngine (frames.engine);
    auto* viewer = newProcessor ("Viewer");
    auto* generator = addPipelineLayer (*viewer, &red->rasterizer);
    EXPECT_EQ (generator->getDefaultLabel(), "[[Red]]");
    // Starting from a zero matrix shows that the identity expected below was really written by the
    // search.
    glm::mat4 placed (0.0f);
    EXPECT_TRUE (vimor::ProcessorCompo::findRasterizerPlacement (*viewer, &red->rasterizer, placed)) << "the viewer's layer shows the processor";
    EXPECT_EQ (placed, glm::mat4 (1.0f));
    // The viewer shows only red, so looking for its own rasterizer among its layers finds nothing.
    EXPECT_FALSE (vimor::ProcessorCompo::findRasterizerPlacement (*viewer, &viewer->rasterizer, placed));

    nextFrame (*viewer);
    auto* picture = cache->getRasterizedTexture (&viewer->rasterizer, false, false);
    ASSERT_NE (picture, nullptr);
    const auto centre = centreOf (picture);
    const std::array<int, 4> expected { 255, 0, 0, 255 };
    // A tolerance of one step in 255 allows for rounding in the drawing and reading back.
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NEAR (centre[i], expected[i], 1) << "component " << i;
    EXPECT_EQ (generator->sourceResolution.getWidth(), 8);
    EXPECT_FALSE (viewer->rasterizer.status.isError());
}

TEST_F (PipelineLayerGeneratorGLTest, TwoProcessorsShowingEachOtherReportACycleWithoutRecursing)
{
    auto* first = newProcessor ("First");
    auto* second = newProcessor ("Second");
    addPipelineLayer (*first, &second->rasterizer);
    addPipelineLayer (*second, &first->rasterizer);

    nextFrame (*first);
    // The picture itself is not examined. Drawing first needs second, which needs first again, so
    // returning from this call is already part of the check.
    cache->getRasterizedTexture (&first->rasterizer, false, false);
    EXPECT_TRUE (first->rasterizer.status.isError());
    EXPECT_EQ (first->rasterizer.status.getMessage(), "Cycle in video processors");
}

} // namespace pipelineLayerGeneratorGLTest
