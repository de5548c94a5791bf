// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The stage in a processor composition on Mesa: a surface with its area's content, a mapping, the
// stage preview, and a pipeline generator showing an area. Where a surface lands is computed from
// the composition's camera; pixels clearly inside and clearly outside it are compared.
#include "SetupTestSupport.h"

#include "../../../Libraries/VimorSDK/Graphics/Renderer/RendererGLTestSupport.h"
#include "../../../Libraries/VimorSDK/Project/Stage/StageTestSupport.h"

#include "Libraries/VimorSDK/Graphics/Geometry/PlaneGeometry.h"
#include "Libraries/VimorSDK/Layer/2d/Layer.h"
#include "Libraries/VimorSDK/Layer/2d/SingleLayerRenderer.h"
#include "Libraries/VimorSDK/Layer/3d/Camera.h"
#include "Libraries/VimorSDK/Layer/3d/UVMapping.h"
#include "Libraries/VimorSDK/Layer/VideoRasterizerCache.h"
#include "Libraries/VimorSDK/Project/Pipeline/ProcessorCompo.h"
#include "Libraries/VimorSDK/Project/Pipeline/Setup.h"
#include "Libraries/VimorSDK/Project/Stage/MappingStageElement.h"
#include "Libraries/VimorSDK/Project/Stage/Surface.h"
#include "Plugins/Miscellaneous/Setup/Layer/PipelineLayerGenerator.h"
#include "Plugins/Miscellaneous/Setup/Layer/Stage3dRenderables.h"
#include "Plugins/Miscellaneous/Setup/Layer/StageRenderables.h"

#include <glm/gtc/matrix_transform.hpp>

#include <optional>

namespace stageRenderablesGLTest
{
using Pixel = std::array<int, 4>;

/** What the area shows: (51, 102, 153). */
const glm::vec4 areaColour { 0.2f, 0.4f, 0.6f, 1.0f };
const Pixel areaPixel { 51, 102, 153, 255 };
const Pixel background { 0, 0, 0, 0 };

class StageRenderablesGLTest : public renderertest::RendererGLTest
{
protected:
    static constexpr int size = 32;

    static void SetUpTestSuite()
    {
        opengltest::OpenGLContextTest::SetUpTestSuite();
        setupTestSupport::ensureSetupLibrary();
        stagetest::ensureStageTestClasses();
    }

    /** A set-up with an 8 × 8 content map showing the area colour, a processor composition of
        size × size and a cache working for the colour layer. */
    void SetUp() override
    {
        renderertest::RendererGLTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        setupHeld.emplace (new vimor::Setup());
        setup = setupHeld->as<vimor::Setup>();
        map = new vimor::ContentMap();
        map->rasterizer.resolution.setSize (8, 8, true);
        setup->contentMaps.append (map, true);
        map->bindToEngine (frames.engine);
        layerHeld.emplace (compoTestSupport::makeColorLayer (areaColour));
        auto* layer = layerHeld->as<vimor::Layer>();
        layer->bindToEngine (frames.engine);
        static_cast<vimor::SingleLayerRenderer*> (layer->getRenderer())->target.setSceneTarget (&map->rootArea);
        cache = std::make_unique<vimor::VideoRasterizerCache> (context.get(), layer);
        map->updateAreas();
        processor = newProcessor (size);
    }

    void TearDown() override
    {
        if (cache != nullptr)
            cache->releaseAll();
        cache.reset();
        looseCompos.clear();
        setupHeld.reset();
        layerHeld.reset();
        renderertest::RendererGLTest::TearDown();
    }

    /** A processor composition of side × side pixels drawing with the test's context: in the
        set-up, or loose (a composition of the set-up that no output needs is not updated). */
    vimor::ProcessorCompo* newProcessor (int side, bool inSetup = true)
    {
        auto* compo = compoTestSupport::make<vimor::ProcessorCompo> ("ProcessorCompo");
        if (inSetup)
            setup->compos.append (compo, true);
        else
            looseCompos.emplace_back (compo);
        compo->bindToEngine (frames.engine);
        compo->frameBufferRenderer.initialize (context.get(), compo, {}, false);
        compo->rasterizer.resolution.setSize (side, side, true);
        compo->rasterizer.alphaLayer.setValue (true); // the transparent background stays transparent
        return compo;
    }

    /** A stage surface showing area: a unit plane turned to face the camera, scaled by 1.2 and
        moved by offset along x; both sides drawn. */
    vimor::Surface* addSurface (vimor::ContentArea* area, float offset)
    {
        auto* surface = compoTestSupport::make<vimor::Surface> ("Surface");
        setup->stage.elements.append (surface, true);
        surface->source.set (area, true);
        auto* plane = compoTestSupport::make<vimor::PlaneGeometry> ("PlaneGeometry");
        plane->precision.setPrecision (1, 1, true);
        auto* generator = compoTestSupport::make<stagetest::TestGeometryGenerator> ("TestGeometryGenerator");
        generator->setGeometry (plane);
        surface->setGeometry (generator);
        auto* user = compoTestSupport::make<stagetest::TestSurfaceNodeRenderer> ("SurfaceNodeRenderer");
        user->side.setValue (vimor::SurfaceSide::both);
        surface->setRenderer (user);
        const glm::mat4 world = glm::translate (glm::mat4 (1.0f), { offset, 0.0f, 0.0f }) * glm::rotate (glm::mat4 (1.0f), glm::half_pi<float>(), { 1.0f, 0.0f, 0.0f }) * glm::scale (glm::mat4 (1.0f), glm::vec3 (1.2f));
        surface->worldMatrix.setMatrix (world);
        return surface;
    }

    /** The next frame: the compositions are updated, then the cache is told the frame. */
    void nextFrame()
    {
        frames.next();
        for (int i = 0; i < setup->compos.size(); ++i)
            if (auto* compo = dynamic_cast<vimor::Compo*> (setup->compos.getElement (i)))
                compo->update (frames.frame());
        for (auto& held : looseCompos)
            held.as<vimor::Compo>()->update (frames.frame());
        cache->releaseUnusedFrameBuffers (frames.frame().getNumber());
    }

    /** The pixels of texture drawn over a cleared side × side straight-alpha target, row by row
        from the bottom. */
    std::vector<Pixel> pixelsOf (vimor::Texture* texture, int side)
    {
        auto& renderer = beginTarget (false, side, side);
        if (texture != nullptr)
            renderer.renderTexture (texture, 1.0f);
        std::vector<Pixel> pixels;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
            {
                const auto p = readPixel (x, y);
                pixels.push_back ({ p[0], p[1], p[2], p[3] });
            }
        target->finishRender (1);
        return pixels;
    }

    /** The processor's picture of the next frame. */
    std::vector<Pixel> drawProcessor()
    {
        nextFrame();
        auto* picture = cache->getRasterizedTexture (&processor->rasterizer, false, false);
        EXPECT_NE (picture, nullptr);
        EXPECT_FALSE (processor->rasterizer.status.isError()) << processor->rasterizer.status.getMessage();
        return pixelsOf (picture, size);
    }

    /** Where each pixel centre lies against the surface's plane seen through the processor's
        camera: 1 more than a pixel inside, -1 more than a pixel outside, 0 near the edge. */
    std::vector<int> coverageOf (vimor::Surface& surface)
    {
        auto& camera = processor->getCurrentCamera();
        const glm::mat4 matrix = camera.getProjectionMatrix() * camera.getViewMatrix() * surface.worldMatrix.getMatrix();
        std::array<glm::vec2, 4> corners;
        const glm::vec3 plane[4] = { { -0.5f, 0.0f, -0.5f }, { 0.5f, 0.0f, -0.5f }, { 0.5f, 0.0f, 0.5f }, { -0.5f, 0.0f, 0.5f } };
        for (size_t i = 0; i < 4; ++i)
        {
            const glm::vec4 clip = matrix * glm::vec4 (plane[i], 1.0f);
            corners[i] = (glm::vec2 (clip) / clip.w + 1.0f) * 0.5f * (float) size;
        }
        // Signed distances to the edges, made positive inside whatever the winding.
        float area = 0.0f;
        for (size_t i = 0; i < 4; ++i)
        {
            const auto a = corners[i], b = corners[(i + 1) % 4];
            area += a.x * b.y - b.x * a.y;
        }
        const float sign = area > 0.0f ? 1.0f : -1.0f;
        std::vector<int> result;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
            {
                const glm::vec2 p ((float) x + 0.5f, (float) y + 0.5f);
                float nearest = 1e9f;
                for (size_t i = 0; i < 4; ++i)
                {
                    const auto a = corners[i], b = corners[(i + 1) % 4];
                    const glm::vec2 edge = b - a;
                    nearest = std::min (nearest, sign * (edge.x * (p.y - a.y) - edge.y * (p.x - a.x)) / glm::length (edge));
                }
                result.push_back (nearest > 1.0f ? 1 : (nearest < -1.0f ? -1 : 0));
            }
        return result;
    }

    /** Checks that pixels inside show inside and pixels outside show outside (±tolerance), with
        enough of each. */
    static void expectPicture (const std::vector<Pixel>& pixels, const std::vector<int>& coverage, Pixel inside, Pixel outside, const char* what,
                               int tolerance = 1)
    {
        int counted[2] = { 0, 0 };
        for (size_t i = 0; i < pixels.size(); ++i)
        {
            if (coverage[i] == 0)
                continue;
            const auto& expected = coverage[i] > 0 ? inside : outside;
            ++counted[coverage[i] > 0 ? 0 : 1];
            for (size_t c = 0; c < 4; ++c)
                EXPECT_NEAR (pixels[i][c], expected[c], tolerance) << what << ": pixel (" << i % size << ", " << i / size << ") component " << c;
        }
        EXPECT_GT (counted[0], 20) << what << ": pixels inside the surface";
        EXPECT_GT (counted[1], 20) << what << ": pixels outside the surface";
    }

    compoTestSupport::FrameEngine frames;
    std::optional<vimortest::Held> setupHeld, layerHeld;
    std::vector<vimortest::Held> looseCompos;
    vimor::Setup* setup = nullptr;
    vimor::ContentMap* map = nullptr;
    vimor::ProcessorCompo* processor = nullptr;
    std::unique_ptr<vimor::VideoRasterizerCache> cache;
};

TEST_F (StageRenderablesGLTest, ASurfaceShowsItsAreaWhereItProjectsThroughOpacityBlackAndMasks)
{
    auto* surface = addSurface (&map->rootArea, 0.3f);
    auto* renderable = compoTestSupport::make<vimor::StageSurfaceRenderable> ("StageSurfaceRenderable");
    processor->renderables.append (renderable, true);
    renderable->bindToEngine (frames.engine);
    renderable->surface.set (surface, true);
    renderable->getMaskRenderer().initialize (context.get(), renderable, {}, false);

    auto pixels = drawProcessor();
    const auto coverage = coverageOf (*surface);
    expectPicture (pixels, coverage, areaPixel, background, "the area's colour");

    renderable->opacity.setValue (0.0);
    expectPicture (drawProcessor(), coverage, background, background, "opacity 0");

    renderable->opacity.setValue (1.0);
    renderable->displayInBlack.setValue (true);
    expectPicture (drawProcessor(), coverage, { 0, 0, 0, 255 }, background, "black");

    renderable->displayInBlack.setValue (false);
    renderable->masks.append (new pipelinetest::UniformTestMask (0.5f), true);
    expectPicture (drawProcessor(), coverage, { 51, 102, 153, 128 }, background, "a mask of 0.5", 2);
    renderable->getMaskRenderer().release();
}

TEST_F (StageRenderablesGLTest, AMappingPaintsTheSurfacesItCoversAndNothingElse)
{
    // Two surfaces side by side; the mapping element's own selection leaves the right one out.
    //   +---------+   +----------+
    //   | covered |   | left out |
    //   +---------+   +----------+
    auto* covered = addSurface (nullptr, -0.7f);
    auto* excluded = addSurface (nullptr, 0.7f);
    for (auto* surface : { covered, excluded })
        surface->worldMatrix.setMatrix (surface->worldMatrix.getMatrix() * glm::scale (glm::mat4 (1.0f), glm::vec3 (0.9f)));
    auto* mapping = compoTestSupport::make<vimor::MappingStageElement> ("MappingStageElement");
    setup->stage.elements.append (mapping, true);
    mapping->source.set (&map->rootArea, true);
    mapping->mapping.set (compoTestSupport::make<vimor::UVMapping> ("UVMapping"), true);
    mapping->elements.add (excluded, true, true);
    auto* renderable = compoTestSupport::make<vimor::StageMappingRenderable> ("StageMappingRenderable");
    processor->renderables.append (renderable, true);
    renderable->bindToEngine (frames.engine);
    renderable->mapping.set (mapping, true);

    const auto pixels = drawProcessor();
    const auto onCovered = coverageOf (*covered);
    const auto onExcluded = coverageOf (*excluded);
    std::vector<int> coverage (onCovered.size());
    for (size_t i = 0; i < coverage.size(); ++i)
        coverage[i] = onExcluded[i] == 0 ? 0 : onCovered[i];
    expectPicture (pixels, coverage, areaPixel, background, "the covered surface");
    for (size_t i = 0; i < pixels.size(); ++i)
        if (onExcluded[i] > 0)
        {
            EXPECT_EQ (pixels[i], background) << "pixel (" << i % size << ", " << i / size << ") of the excluded surface";
        }
}

TEST_F (StageRenderablesGLTest, AStagePreviewShowsTheSurfaceInItsAreasColourUnlit)
{
    auto* surface = addSurface (&map->rootArea, -0.2f);
    auto* preview = compoTestSupport::make<vimor::StagePreview3dRenderable> ("StagePreview3dRenderable");
    processor->renderables.append (preview, true);
    preview->bindToEngine (frames.engine);
    expectPicture (drawProcessor(), coverageOf (*surface), areaPixel, background, "the preview");
    EXPECT_DOUBLE_EQ (preview->options.defaultGammaValue.getValue(), 2.2);
}

TEST_F (StageRenderablesGLTest, APipelineGeneratorShowingAnAreaShowsTheAreasOwnPicture)
{
    // The map's layer fills its left half; the area is the map's top half, so its picture is
    // coloured on the left and empty on the right.
    auto* layer = layerHeld->as<vimor::Layer>();
    auto* placement = static_cast<compoTestSupport::ScaleOffsetPlacement*> (static_cast<vimor::SingleLayerRenderer*> (layer->getRenderer())->placement.get());
    placement->offsetX.setValue (-0.5);
    auto* area = pipelinetest::makeArea ("Top", { 1.0f, 0.5f });
    map->rootArea.areas.append (area, true);
    map->updateAreas();
    auto* viewer = newProcessor (8, false);
    auto* generator = compoTestSupport::make<vimor::PipelineLayerGenerator> ("PipelineLayerGenerator");
    generator->source.set (area, true);
    auto* shown = vimor::Layer::createLayer (generator, qel::classOf<compoTestSupport::ScaleOffsetPlacement>());
    viewer->renderables.append (shown, true);
    shown->bindToEngine (frames.engine);
    EXPECT_EQ (generator->getDefaultLabel(), "[[Content Map -> Top]]");

    nextFrame();
    const auto seen = pixelsOf (cache->getRasterizedTexture (&viewer->rasterizer, false, false), 8);
    const auto own = pixelsOf (area->getContentTexture (*cache, false), 8);
    EXPECT_EQ (generator->sourceResolution.getWidth(), 8);
    EXPECT_EQ (generator->sourceResolution.getHeight(), 4);
    for (size_t i = 0; i < seen.size(); ++i)
        for (size_t c = 0; c < 4; ++c)
            EXPECT_NEAR (seen[i][c], own[i][c], 1) << "pixel (" << i % 8 << ", " << i / 8 << ") component " << c;
    EXPECT_EQ (own[(size_t) (4 * 8 + 1)], areaPixel) << "left: the layer";
    EXPECT_EQ (own[(size_t) (4 * 8 + 6)], background) << "right: nothing";
}

} // namespace stageRenderablesGLTest
