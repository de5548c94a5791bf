// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Content maps rendered on Mesa: area pictures, layers drawn into areas, the pre-pass.
#include "../Stage/StageTestSupport.h"
#include "PipelineTestSupport.h"

#include "../../Graphics/Renderer/RendererGLTestSupport.h"
#include "Libraries/Graphics/Type/GammaValue.h"
#include "Libraries/VimorSDK/Layer/VideoRasterizerCache.h"
#include "Libraries/VimorSDK/Engine/Device/VideoOutputDevice.h"
#include "Libraries/VimorSDK/Graphics/Geometry/SphereGeometry.h"
#include "Libraries/VimorSDK/Project/Pipeline/ProcessorCompo.h"
#include "Libraries/VimorSDK/Project/Pipeline/Setup.h"
#include "Libraries/VimorSDK/Project/Pipeline/VideoOutput.h"
#include "Libraries/VimorSDK/Layer/3d/Mapping3d.h"
#include "Libraries/VimorSDK/Project/Stage/LedScreen.h"
#include "Libraries/VimorSDK/Project/Stage/MappingStageElement.h"
#include "Libraries/VimorSDK/Project/Stage/StageRenderingOptions.h"

#include <optional>

namespace contentMapGLTest
{
using namespace pipelinetest;
using Pixel = std::array<int, 4>;

/** An LED screen kind without geometry. */
class BareLedScreen : public vimor::LedScreen
{
    // An output area shown by this screen gets no pixel layout and no light shader, so a test can
    // tell a missing layout apart from an outline that is still drawn.
    QEL_OBJECT (BareLedScreen, vimor::LedScreen)

public:
    BareLedScreen() = default;
    glm::vec2 getSize() const override { return { 1.0f, 1.0f }; }
    vimor::PixelLocator* updatePixelLayout() override { return nullptr; }
    vimor::LightShader* getLightShader (vimor::Texture*) override { return nullptr; }
};

// The map, the layer and the cache are made by makeMapWithLayer and live until the next call or
// TearDown. Tests that build their own set-up leave the holders empty and may fill in the cache
// themselves.
class ContentMapGLTest : public renderertest::RendererGLTest
{
protected:
    static void SetUpTestSuite()
    {
        // The base class prepares the OpenGL context first, then the pipeline libraries are
        // loaded, and the stage test classes come last.
        opengltest::OpenGLContextTest::SetUpTestSuite();
        ensurePipelineLibraries();
        stagetest::ensureStageTestClasses();
    }
    static void TearDownTestSuite()
    {
        // The library of stage test classes goes before the pipeline libraries, in the reverse
        // order of the set-up.
        qel::getTopLevelLibrary().removeChildLibrary ("StageTests");
        unloadPipelineLibraries();
    }

    /** A map of width × height bound to the test's frames, with a red layer drawn into target
        (the map's root area when null), scaled by layerScale about the target's top left corner
        and moved by layerOffset. */
    vimor::ContentMap& makeMapWithLayer (int width, int height, vimor::ContentArea* target = nullptr, float layerScale = 1.0f, glm::vec2 layerOffset = {})
    {
        // Emplacing drops the map of an earlier call, so pointers and references to that map must
        // not be used afterwards.
        mapHolder.emplace (makeMap ("Map", width, height));
        auto* map = mapHolder->as<vimor::ContentMap>();
        if (target != nullptr)
            map->rootArea.areas.append (target, true);
        // The target is already in the tree when the map is bound to the engine and when
        // updateAreas runs below, so a caller must not append it again. An area appended after
        // this method returns needs its own updateAreas call if its resolution or transform
        // matters.
        map->bindToEngine (frames.engine);
        layerHolder.emplace (compoTestSupport::makeColorLayer ({ 1, 0, 0, 1 }, layerScale, layerOffset.x, layerOffset.y));
        auto* layer = layerHolder->as<vimor::Layer>();
        layer->bindToEngine (frames.engine);
        // The layer must have its target before the frames start. With a null target it draws into
        // the root area, which covers the whole map.
        getLayerRenderer().target.setSceneTarget (target != nullptr ? target : &map->rootArea);
        // The cache is made for the layer as its scene, not for the map. The map is reached
        // through the layer's scene target.
        cache = std::make_unique<vimor::VideoRasterizerCache> (context.get(), layer);
        map->updateAreas();
        return *map;
    }

    // Valid only after makeMapWithLayer: the holder is an optional that is read without a check,
    // and the cast relies on the layer having a single-layer renderer.
    vimor::SingleLayerRenderer& getLayerRenderer() { return *static_cast<vimor::SingleLayerRenderer*> (layerHolder->as<vimor::Layer>()->getRenderer()); }
    // The generator of the red layer, whose request counter shows whether the layer was rendered.
    // Like getLayerRenderer, it needs a layer in the holder.
    compoTestSupport::UniformColorTestGenerator& getGenerator()
    {
        return *static_cast<compoTestSupport::UniformColorTestGenerator*> (layerHolder->as<vimor::Layer>()->getGenerator());
    }

    /** Starts the next frame of the cache. */
    void nextFrame()
    {
        // The frame number has to advance first, because the cache is told the number of the new
        // frame when it lets go of unused buffers.
        frames.next();
        cache->releaseUnusedFrameBuffers (frames.frame().getNumber());
    }

    /** The pixel at (u, v) of texture drawn over a cleared 8 × 8 straight-alpha target (y down). */
    Pixel pixelOf (vimor::Texture* texture, float u, float v)
    {
        auto& renderer = beginTarget (false, 8, 8);
        // A null texture draws nothing, so the result is then the cleared pixel, (0, 0, 0, 0).
        if (texture != nullptr)
            renderer.renderTexture (texture, 1.0f);
        // Rows are read from the bottom while v runs down, hence the flip: (0.8, 0.8) gives column
        // 6 and row 7 - 6 = 1. Both coordinates must stay below 1, since 1.0 would give column 8
        // or row -1, outside the target.
        const auto p = readPixel ((int) (u * 8.0f), 7 - (int) (v * 8.0f));
        target->finishRender (1);
        return { p[0], p[1], p[2], p[3] };
    }

    void TearDown() override
    {
        // Tests that draw only helper lines never make a cache. Where there is one, it releases
        // its buffers and is destroyed before the layer and map it works on, and all of this
        // happens before the base class tears down.
        if (cache != nullptr)
            cache->releaseAll();
        cache.reset();
        layerHolder.reset();
        mapHolder.reset();
        renderertest::RendererGLTest::TearDown();
    }

    // Declared before the holders and the cache, so it is destroyed after them: the map and the
    // layer are bound to its engine.
    compoTestSupport::FrameEngine frames;
    std::optional<vimortest::Held> mapHolder, layerHolder;
    std::unique_ptr<vimor::VideoRasterizerCache> cache;
};

// The textures are compared as pointers: an area whose placement changes nothing must hand on its
// parent's texture, with no extraction in between. The shear values lie on both sides of the
// tolerance, which takes in 1e-9 itself but not 2e-9.
TEST_F (ContentMapGLTest, AnIdentityPlacementWithinOneBillionthGivesTheParentsTextureItself)
{
    auto& map = makeMapWithLayer (8, 8);
    auto* child = makeArea ("A");
    map.rootArea.areas.append (child, true);
    nextFrame();
    auto* parent = map.rootArea.getContentTexture (*cache, false);
    ASSERT_NE (parent, nullptr);
    EXPECT_EQ (parent, cache->getRasterizedTexture (&map.rasterizer, false, false)) << "a root area without placement shows the map";

    auto& shear = static_cast<AreaTestPlacement*> (child->getPlacement())->shear;
    for (const auto& [value, extracted] : { std::pair { 0.0, false }, std::pair { 1e-9, false }, std::pair { 2e-9, true } })
    {
        shear.setValue (value);
        auto* texture = child->getContentTexture (*cache, false);
        if (! extracted)
            EXPECT_EQ (texture, parent) << "shear " << value;
        else
        {
            ASSERT_EQ (texture, &child->extractedTexture) << "shear " << value;
            // The extracted texture is a view: it refers to the parent's texture and reads it
            // through the area's extraction transform.
            EXPECT_EQ (child->extractedTexture.texture.get(), parent);
            EXPECT_EQ (child->extractedTexture.transform.get(), &child->extractionTransform);
        }
    }

    // The shear is still 2e-9 here, so without the inactive state the area would return its
    // extracted texture.
    child->setActivation (qel::ActivationState::inactive);
    EXPECT_EQ (child->getContentTexture (*cache, false), nullptr) << "an inactive area shows nothing";
}

TEST_F (ContentMapGLTest, AnExtractedAreaShowsItsPartOfTheMap)
{
    // The layer fills the map's left half; the area is the map's top half from x = 0.25 to 0.75.
    auto* area = makeArea ("A", { 0.5f, 0.5f }, { 0.25f, 0.0f });
    auto& map = makeMapWithLayer (8, 8, nullptr, 1.0f);
    // An offset of -0.5 moves the full-size layer to x from -0.5 to 0.5, of which 0 to 0.5 lies on
    // the map.
    static_cast<compoTestSupport::ScaleOffsetPlacement*> (getLayerRenderer().placement.get())->offsetX.setValue (-0.5);
    map.rootArea.areas.append (area, true);
    // The area joined the tree after makeMapWithLayer had updated the areas, so they are updated
    // once more.
    map.updateAreas();
    nextFrame();
    auto* texture = area->getContentTexture (*cache, false);
    ASSERT_EQ (texture, &area->extractedTexture);
    // A point u of the area lies at 0.25 + 0.5 u on the map: 0.25 becomes 0.375, inside the red
    // half, and 0.75 becomes 0.625, beyond it.
    EXPECT_EQ (pixelOf (texture, 0.25f, 0.5f), (Pixel { 255, 0, 0, 255 }));
    EXPECT_EQ (pixelOf (texture, 0.75f, 0.5f), (Pixel { 0, 0, 0, 0 }));
}

TEST_F (ContentMapGLTest, ALayerDrawnIntoAnAreaIsClippedToItAndOtherElementsAreRefused)
{
    // The area is the map's bottom-right quarter (y down); the layer, twice the area's size and
    // centred on it, would reach a quarter of the way into the rest of the map.
    //   +-----+-----+
    //   |     |     |
    //   +-----+-----+
    //   |     | red |
    //   +-----+-----+
    auto* area = makeArea ("A", { 0.5f, 0.5f }, { 0.5f, 0.5f });
    // In the area's units the layer runs from -0.5 to 1.5 on both axes. On the map that is 0.5 -
    // 0.25 = 0.25 to 1.25, so without clipping it would cover everything right of and below 0.25.
    auto& map = makeMapWithLayer (8, 8, area, 2.0f, { -0.5f, -0.5f });
    nextFrame();
    auto* texture = cache->getRasterizedTexture (&map.rasterizer, false, false);
    ASSERT_NE (texture, nullptr);
    EXPECT_EQ (pixelOf (texture, 0.8f, 0.8f), (Pixel { 255, 0, 0, 255 }));
    // 0.55 falls into pixel 4, the first one inside the area, so the clipping must not eat into
    // the area's edge.
    EXPECT_EQ (pixelOf (texture, 0.55f, 0.55f), (Pixel { 255, 0, 0, 255 }));
    // 0.3 falls into pixel 2, which the layer would cover if it were not clipped. A point below
    // 0.25 would be empty either way and prove nothing.
    EXPECT_EQ (pixelOf (texture, 0.3f, 0.3f), (Pixel { 0, 0, 0, 0 })) << "clipped";
    EXPECT_EQ (pixelOf (texture, 0.3f, 0.8f), (Pixel { 0, 0, 0, 0 })) << "clipped";
    EXPECT_EQ (pixelOf (texture, 0.8f, 0.3f), (Pixel { 0, 0, 0, 0 })) << "clipped";

    auto& renderer = beginTarget (false, 8, 8);
    vimor::UniformTexture white;
    white.color.setRGBA (1, 1, 1, 1);
    // The second argument is the element that wants to draw. Neither the area itself nor a null
    // element is the layer that targets this area, so both calls must return false and leave the
    // target untouched.
    EXPECT_FALSE (area->renderInto (renderer, area, getLayerRenderer(), &white, 1.0, nullptr));
    EXPECT_FALSE (area->renderInto (renderer, nullptr, getLayerRenderer(), &white, 1.0, nullptr));
    // Column 6 and row 1 from the bottom lie inside the area, where the white texture would show
    // if either call had drawn.
    const auto p = readPixel (6, 1);
    target->finishRender (1);
    EXPECT_EQ ((Pixel { p[0], p[1], p[2], p[3] }), (Pixel { 0, 0, 0, 0 })) << "nothing drawn";
}

TEST_F (ContentMapGLTest, APreloadedAreasMasksShapeWhatIsDrawnIntoIt)
{
    // A mask of 0.25 keeps a quarter of the layer's alpha; a mask of 0 removes it.
    auto* area = makeArea ("A");
    auto* mask = new UniformTestMask (0.25f);
    area->masks.append (mask, true);
    auto& map = makeMapWithLayer (8, 8, area);
    // The masks take effect through preload. Without it the area falls back to its full white mask
    // and the layer would keep its whole alpha.
    ASSERT_TRUE (area->preload());
    nextFrame();
    auto* texture = cache->getRasterizedTexture (&map.rasterizer, false, false);
    const auto quarter = pixelOf (texture, 0.5f, 0.5f);
    // The target has straight alpha, so the mask lowers the alpha to 0.25 × 255 ≈ 64 while the red
    // stays at 255.
    EXPECT_EQ (quarter[0], 255);
    EXPECT_NEAR (quarter[3], 64, 2);

    // The colour drops to black while the alpha stays 1, so it is the mask's colour that removes
    // the layer. The new value shows in the next frame without another preload.
    mask->texture.color.setRGBA (0, 0, 0, 1);
    nextFrame();
    texture = cache->getRasterizedTexture (&map.rasterizer, false, false);
    EXPECT_EQ (pixelOf (texture, 0.5f, 0.5f), (Pixel { 0, 0, 0, 0 }));

    area->unload();
    // Unloading brings back the white mask that an area has before it is preloaded.
    EXPECT_EQ (area->getMaskTexture(), &area->getWhiteTexture());
}

TEST_F (ContentMapGLTest, HelperLinesShowTheOutlineWhenAskedAndTheDiagonalsWhenSelected)
{
    // On 8 pixels the area runs from 2.5 to 5.5, so its edges pass through pixel centres, and the
    // pixels 3 and 4 in both directions stay free inside the outline for the diagonals to light.
    vimortest::Held held (makeArea ("A", { 0.375f, 0.375f }, { 0.3125f, 0.3125f }));
    auto* area = held.as<vimor::ContentArea>();
    // Counts the pixels with any alpha after drawing the area's helpers into a freshly cleared
    // target, so the counts of different calls can be compared.
    const auto litPixels = [this, area] (bool selected) {
        auto& renderer = beginTarget (false, 8, 8);
        area->renderHelpers (renderer, selected);
        int lit = 0;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                lit += readPixel (x, y)[3] != 0 ? 1 : 0;
        target->finishRender (1);
        return lit;
    };
    const int outline = litPixels (false);
    EXPECT_GT (outline, 0);
    EXPECT_GT (litPixels (true), outline) << "the diagonals too";
    area->displayHelperWireframe.setValue (false);
    EXPECT_EQ (litPixels (false), 0);
    // Selection overrides the wireframe setting: more pixels are lit than by the outline alone,
    // although the outline is switched off.
    EXPECT_GT (litPixels (true), outline);
}

TEST_F (ContentMapGLTest, AnOutputOfAnAreaShowsTheAreasPictureWithItsMapsGammaAndNeedsOnlyThatMap)
{
    auto* area = makeArea ("A", { 0.5f, 0.5f });
    auto& map = makeMapWithLayer (8, 8, area);
    // The map's gamma is set to a value other than the 2.2 that the variable below starts with, so
    // a result of 1.0 can only have come from the map.
    map.rasterizer.quality.gammaValue.setValue (1.0);
    map.updateAreas();
    vimortest::Held held (new vimor::VideoOutput());
    auto* output = held.as<vimor::VideoOutput>();
    output->source.set (area, false);
    nextFrame();

    glm::vec2 resolution (0.0f);
    graphics::GammaValue gamma (2.2);
    // Resolution and gamma are filled in by the call. The area is half the 8 × 8 map in each
    // direction, hence 4 × 4.
    EXPECT_EQ (output->getSourceTexture (*cache, resolution, gamma), area->getContentTexture (*cache, false));
    EXPECT_EQ (resolution, glm::vec2 (4.0f, 4.0f));
    EXPECT_DOUBLE_EQ (gamma.getValue(), 1.0);
    // The source element is the map that owns the area, not the area.
    EXPECT_EQ (output->getSourceElement(), &map);
    std::set<vimor::ContentMap*> maps;
    std::set<vimor::Element*> compos;
    // This decides what has to be rendered for the output. The layer that draws into the area is
    // not a composition and adds nothing to the second set.
    output->collectRequiredElements (maps, compos);
    EXPECT_EQ (maps, std::set<vimor::ContentMap*> { &map });
    EXPECT_TRUE (compos.empty());

    // With the map's rasterizer as the source the whole map is shown, so the resolution becomes
    // the full 8 × 8, while the source element stays the map.
    output->source.set (&map.rasterizer, false);
    EXPECT_EQ (output->getSourceTexture (*cache, resolution, gamma), cache->getRasterizedTexture (&map.rasterizer, false, true));
    EXPECT_EQ (resolution, glm::vec2 (8.0f, 8.0f));
    EXPECT_EQ (output->getSourceElement(), &map);

    output->source.set (nullptr, false);
    EXPECT_EQ (output->getSourceTexture (*cache, resolution, gamma), nullptr);
    EXPECT_EQ (output->getSourceElement(), nullptr);
}

TEST_F (ContentMapGLTest, AnOutputIsNamedAfterItsDeviceAndInvalidWithoutOne)
{
    vimortest::Held held (new vimor::VideoOutput());
    auto* output = held.as<vimor::VideoOutput>();
    // The label is emptied so that a name of the output's own cannot stand in for the device's
    // name.
    output->label.setValue ({});
    // Taken before the device gets a name, so the last check can show that the default label
    // really changed.
    const auto unnamed = output->getDefaultLabel();
    qel::SuccessStatus status;
    EXPECT_FALSE (output->checkValidity (status));
    EXPECT_EQ (status.getMessage(), "No selected " + qel::classOf<vimor::VideoOutputDevice>()->getFriendlyName());
    output->outputDevice.deviceName.setValue ("Left");
    EXPECT_EQ (output->getDefaultLabel(), "Left");
    EXPECT_NE (unnamed, "Left");
}

TEST_F (ContentMapGLTest, ThePublishedPictureShowsTheMapAtItsOpacityClampedToOne)
{
    auto& map = makeMapWithLayer (8, 8);
    // 0.5 × 255 = 127.5 is expected as 128 with a tolerance of 1, and 1.5 must give the same full
    // alpha as 1.0. The red stays 255 because opacity acts on the alpha alone.
    for (const auto& [opacity, alpha] : { std::pair { 0.5, 128 }, std::pair { 1.5, 255 } })
    {
        map.opacity.setValue (opacity);
        nextFrame();
        const auto p = pixelOf (cache->getRasterizedTexture (&map.rasterizer, false, false), 0.5f, 0.5f);
        EXPECT_EQ (p[0], 255) << "opacity " << opacity;
        EXPECT_NEAR (p[3], alpha, 1) << "opacity " << opacity;
    }
}

TEST_F (ContentMapGLTest, AnAreaShownByAnLedScreenDrawsTheScreensLayoutInPlaceOfItsOutline)
{
    // The map and the stage belong to one set-up, which is what links the area to the elements
    // that show it. The area is placed so that its edges pass through pixel centres, as in the
    // helper line test.
    vimortest::Held heldSetup (new vimor::Setup());
    auto* setup = heldSetup.as<vimor::Setup>();
    auto* map = new vimor::ContentMap();
    setup->contentMaps.append (map, true);
    auto* area = makeArea ("A", { 0.375f, 0.375f }, { 0.3125f, 0.3125f });
    map->rootArea.areas.append (area, true);
    const auto litPixels = [this, area] {
        auto& renderer = beginTarget (false, 8, 8);
        area->renderHelpers (renderer, false);
        int lit = 0;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                lit += readPixel (x, y)[3] != 0 ? 1 : 0;
        target->finishRender (1);
        return lit;
    };
    EXPECT_GT (litPixels(), 0) << "the outline";
    auto* screen = new BareLedScreen();
    screen->source.set (area, false);
    setup->stage.elements.append (screen, true);
    // Only the screen was added since the first count, so a count of 0 shows that the outline gave
    // way even though nothing took its place.
    EXPECT_EQ (litPixels(), 0) << "a screen without geometry has no layout to draw";
}

TEST_F (ContentMapGLTest, AnAreaShownByASurfaceDrawsNoOutline)
{
    vimortest::Held heldSetup (new vimor::Setup());
    auto* setup = heldSetup.as<vimor::Setup>();
    auto* map = new vimor::ContentMap();
    setup->contentMaps.append (map, true);
    // On 8 pixels the area runs from 1 to 7, which leaves room for the sphere's layout.
    auto* area = makeArea ("A", { 0.75f, 0.75f }, { 0.125f, 0.125f });
    map->rootArea.areas.append (area, true);
    // Lit pixels, and how many of them are white (the outline is opaque white, layouts half grey,
    // which overlapping lines make opaque but never white).
    const auto lit = [this, area] {
        auto& renderer = beginTarget (false, 8, 8);
        area->renderHelpers (renderer, false);
        std::pair<int, int> counts { 0, 0 };
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                if (const auto pixel = readPixel (x, y); pixel[3] != 0)
                {
                    ++counts.first;
                    counts.second += pixel[0] == 255 && pixel[3] == 255 ? 1 : 0;
                }
        target->finishRender (1);
        return counts;
    };
    const auto outline = lit();
    EXPECT_GT (outline.first, 0);
    // Every lit pixel of the outline is white. Without this check, a white count of 0 further down
    // would not prove that the outline is gone.
    EXPECT_EQ (outline.second, outline.first);

    auto* surface = stagetest::make<vimor::Surface> ("Surface");
    auto* generator = stagetest::make<stagetest::TestGeometryGenerator> ("TestGeometryGenerator");
    layer3dtest::Held<vimor::SphereGeometry> sphere ("SphereGeometry");
    ASSERT_NE (sphere.get(), nullptr);
    // The sphere is generated before the generator gets it, so that it has texture coordinates to
    // draw as a layout.
    sphere->ensureGenerated();
    generator->setGeometry (sphere.get());
    surface->setGeometry (generator);
    surface->source.set (area, false);
    setup->stage.elements.append (surface, true);
    const auto layout = lit();
    EXPECT_EQ (layout.second, 0) << "no white outline";
    EXPECT_GT (layout.first, 0) << "the sphere's UV layout, half grey";
}

TEST_F (ContentMapGLTest, AMappingPaintsItsSourceOnItsSurfacesInTheStagePreviewOnly)
{
    auto& map = makeMapWithLayer (8, 8);
    nextFrame();
    vimortest::Held heldSetup (new vimor::Setup());
    auto* setup = heldSetup.as<vimor::Setup>();
    auto* surface = stagetest::make<vimor::Surface> ("Surface");
    auto* generator = stagetest::make<stagetest::TestPlaneGenerator> ("TestPlaneGenerator");
    surface->setGeometry (generator);
    setup->stage.elements.append (surface, true);
    auto* element = stagetest::make<vimor::MappingStageElement> ("MappingStageElement");
    element->mapping.set (stagetest::make<vimor::Mapping3d> ("UVMapping"), false);
    element->source.set (&map.rootArea, false);
    setup->stage.elements.append (element, true);

    // The surface's draws during one stage helper pass.
    const auto draws = [&] (vimor::StageRenderingMode::Value mode, bool withCache) {
        vimor::StageRenderingOptions options;
        options.renderingMode.setValue (mode);
        vimor::StageRenderingParameters parameters;
        parameters.options = &options;
        parameters.contentCache = withCache ? cache.get() : nullptr;
        const int before = generator->triangles->draws;
        auto& renderer = beginTarget (false, 8, 8);
        element->renderStageHelpers (renderer, parameters);
        target->finishRender (1);
        return generator->triangles->draws - before;
    };
    EXPECT_EQ (draws (vimor::StageRenderingMode::preview, true), 1);
    EXPECT_EQ (draws (vimor::StageRenderingMode::simulation, true), 0) << "nothing is painted in simulation";
    EXPECT_EQ (draws (vimor::StageRenderingMode::illumination, true), 0);
    EXPECT_EQ (draws (vimor::StageRenderingMode::preview, false), 0) << "no content without a cache";
    // Mode and cache are those of the first case, which drew once, so only the missing source can
    // account for the 0.
    element->source.set (nullptr, false);
    EXPECT_EQ (draws (vimor::StageRenderingMode::preview, true), 0) << "no source";
}

TEST_F (ContentMapGLTest, ARasterizerPlacedInAProcessorCompositionIsCutOutOfThatCompositionsPicture)
{
    vimortest::Held heldSetup (new vimor::Setup());
    auto* setup = heldSetup.as<vimor::Setup>();
    auto* map = new vimor::ContentMap();
    // Map and composition have the same size, so the matrix checked below holds nothing but the
    // layer's placement.
    map->rasterizer.resolution.setSize (8, 8, true);
    setup->contentMaps.append (map, true);
    auto* compo = compoTestSupport::make<vimor::ProcessorCompo> ("ProcessorCompo");
    compo->rasterizer.resolution.setSize (8, 8, true);
    // With an alpha layer the composition stays transparent where the map is not drawn, which the
    // check outside the map relies on.
    compo->rasterizer.alphaLayer.setValue (true);
    setup->compos.append (compo, true);
    // The composition shows the map, as a green picture, at half size in its top left quarter.
    auto* generator = compoTestSupport::make<RasterizerReadingGenerator> ("RasterizerReadingGenerator");
    generator->color.setRGBA (0, 1, 0, 1);
    // Reading the map's rasterizer is what ties this layer to the map. The green comes from the
    // generator, so the test needs no content in the map.
    generator->processor.set (&map->rasterizer, false);
    auto* layer = vimor::Layer::createLayer (generator, qel::classOf<compoTestSupport::ScaleOffsetPlacement>());
    static_cast<compoTestSupport::ScaleOffsetPlacement*> (static_cast<vimor::SingleLayerRenderer*> (layer->getRenderer())->placement.get())->scale.setValue (0.5);
    compo->renderables.append (layer, true);
    auto* output = new vimor::VideoOutput();
    // The output leads from the set-up to the composition: the cache looks through the outputs to
    // find where the map is shown.
    output->source.set (&compo->rasterizer, false);
    setup->outputs.append (output, true);
    for (vimor::Element* element : std::initializer_list<vimor::Element*> { map, compo, layer })
        element->bindToEngine (frames.engine);
    cache = std::make_unique<vimor::VideoRasterizerCache> (context.get(), &compo->scene);
    nextFrame();

    auto* rasterized = cache->getRasterizedTexture (&map->rasterizer, false, false);
    ASSERT_NE (rasterized, nullptr);
    // The composition has not been rendered in this frame, so the map's own picture is returned in
    // its place.
    EXPECT_EQ (cache->getElementTexture (&map->rasterizer, false), rasterized) << "nothing drawn yet to cut from";

    // Rendering the composition has to come before the next getElementTexture call, which then has
    // a picture to cut the map's part from.
    auto* picture = cache->getRasterizedTexture (&compo->rasterizer, false, false);
    ASSERT_NE (picture, nullptr);
    auto& info = cache->getInfo (map->rasterizer);
    auto* cut = cache->getElementTexture (&map->rasterizer, false);
    ASSERT_EQ (cut, &info.extractedOutput);
    EXPECT_EQ (info.extractedOutput.texture.get(), picture);
    EXPECT_EQ (info.extractedOutput.transform.get(), &info.placementTransform);
    // A scale of 0.5 without a shift: the point (0.75, 0.75) of the map lies at (0.375, 0.375) in
    // the composition. So the same coordinates are empty in the whole picture and green in the
    // cut.
    EXPECT_EQ (info.placementTransform.matrix.getMatrix(), glm::mat3 (0.5f, 0.0f, 0.0f, 0.0f, 0.5f, 0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ (pixelOf (picture, 0.75f, 0.75f), (Pixel { 0, 0, 0, 0 })) << "outside the map in the composition";
    EXPECT_EQ (pixelOf (cut, 0.75f, 0.75f), (Pixel { 0, 255, 0, 255 })) << "the map's part of the composition";
    EXPECT_EQ (pixelOf (cut, 0.125f, 0.125f), (Pixel { 0, 255, 0, 255 }));

    // The same extracted texture is used again, now pointing at the composition's pixelized
    // output, so its contents depend on the latest call.
    ASSERT_EQ (cache->getElementTexture (&map->rasterizer, true), &info.extractedOutput);
    EXPECT_EQ (info.extractedOutput.texture.get(), &cache->getInfo (compo->rasterizer).pixelizedOutput) << "pixelized";

    // An output that shows the map itself, listed first, ends the search.
    auto* direct = new vimor::VideoOutput();
    direct->source.set (&map->rasterizer, false);
    // The position matters: at index 0 this output is met before the one that shows the
    // composition.
    setup->outputs.insert (0, direct, true);
    EXPECT_EQ (cache->getElementTexture (&map->rasterizer, false), rasterized);

    vimortest::Held loose (new vimor::ContentMap());
    EXPECT_EQ (cache->getElementTexture (&loose.as<vimor::ContentMap>()->rasterizer, false), nullptr) << "outside any set-up";
}

TEST_F (ContentMapGLTest, AMapRenderedInThePrePassIsRenderedEveryFrameThoughNobodyAsks)
{
    for (const bool prepass : { false, true })
    {
        auto& map = makeMapWithLayer (8, 8);
        map.prepassRendering.setValue (prepass);
        nextFrame();
        // Asking once renders the layer, so the counter read next is a baseline that already
        // includes this request.
        ASSERT_NE (cache->getRasterizedTexture (&map.rasterizer, false, false), nullptr);
        const int requests = getGenerator().requests;
        // Three frames pass without a call for the map's picture, so any further request to the
        // generator comes from the pre-pass.
        for (int i = 0; i < 3; ++i)
            nextFrame();
        // The comparison checks both directions: with the pre-pass the count must grow, without it
        // the count must stay as it was.
        EXPECT_EQ (getGenerator().requests > requests, prepass) << (prepass ? "pre-pass" : "no pre-pass");
        // The buffers are released while this round's map and layer still exist, since the next
        // round replaces both.
        cache->releaseAll();
    }
}

} // namespace contentMapGLTest
