// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The picture a stage display shows, taken from a content map rendered on Mesa.
#include "../../Graphics/Renderer/RendererGLTestSupport.h"
#include "../Pipeline/PipelineTestSupport.h"
#include "StageTestSupport.h"

#include "Libraries/VimorSDK/Layer/VideoRasterizerCache.h"
#include "Libraries/VimorSDK/Project/Pipeline/PixelizedTexture.h"

#include <optional>

namespace stageDisplayGLTest
{
// Owns everything that must outlive a test body but be gone before the base fixture winds down, so
// the order of release is set in TearDown and not left to destructors.
class StageDisplayGLTest : public renderertest::RendererGLTest
{
protected:
    static void SetUpTestSuite()
    {
        // The GL context comes first, then the pipeline classes, then the stage test kinds, which
        // derive from library classes.
        opengltest::OpenGLContextTest::SetUpTestSuite();
        pipelinetest::ensurePipelineLibraries();
        stagetest::ensureStageTestClasses();
    }
    static void TearDownTestSuite()
    {
        // Goes before the libraries below, since its classes derive from theirs.
        qel::getTopLevelLibrary().removeChildLibrary ("StageTests");
        pipelinetest::unloadPipelineLibraries();
    }

    void TearDown() override
    {
        // Null when a test stopped before creating the cache. The cache was built on the layer and
        // the context, so it goes first, then the layer, then the map the layer targets.
        if (cache != nullptr)
            cache->releaseAll();
        cache.reset();
        layerHolder.reset();
        mapHolder.reset();
        renderertest::RendererGLTest::TearDown();
    }

    compoTestSupport::FrameEngine frames;
    std::optional<vimortest::Held> mapHolder, layerHolder;
    std::unique_ptr<vimor::VideoRasterizerCache> cache;
};

TEST_F (StageDisplayGLTest, ADisplayShowsItsAreasPixelizedPictureWithoutPixelEdges)
{
    mapHolder.emplace (pipelinetest::makeMap ("Map", 8, 8));
    auto* map = mapHolder->as<vimor::ContentMap>();
    map->bindToEngine (frames.engine);
    layerHolder.emplace (compoTestSupport::makeColorLayer ({ 1, 0, 0, 1 }, 1.0f, 0.0f, 0.0f));
    auto* layer = layerHolder->as<vimor::Layer>();
    layer->bindToEngine (frames.engine);
    // Makes the layer draw into the map's root area, the same area the screen takes as its source
    // below.
    static_cast<vimor::SingleLayerRenderer*> (layer->getRenderer())->target.setSceneTarget (&map->rootArea);
    cache = std::make_unique<vimor::VideoRasterizerCache> (context.get(), layer);
    map->updateAreas();
    frames.next();

    layer3dtest::Held<stagetest::TestLedScreen> screen ("TestLedScreen");
    screen->source.set (&map->rootArea, false);
    auto* shown = screen->getDisplayedTexture (cache.get());
    ASSERT_NE (shown, nullptr);
    EXPECT_EQ (shown, screen->getSourceTexture (*cache, true));
    vimor::PixelizedTexture* pixelized = nullptr;
    // Walks from the outermost texture inwards through its decorators. It ends at the first
    // pixelized texture, or with null at a texture that decorates nothing.
    for (auto* t = shown; t != nullptr && pixelized == nullptr;)
    {
        pixelized = qel::dynamicCast<vimor::PixelizedTexture> (t);
        auto* decorator = qel::dynamicCast<vimor::DecoratorTexture> (t);
        t = decorator != nullptr ? decorator->texture.get() : nullptr;
    }
    ASSERT_NE (pixelized, nullptr) << "the pixelized picture of the area";
    EXPECT_FALSE (pixelized->displayPixelEdges.getValue());
}

} // namespace stageDisplayGLTest
