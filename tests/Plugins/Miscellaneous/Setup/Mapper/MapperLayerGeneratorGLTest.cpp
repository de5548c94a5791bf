// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The mapper generator drawn on Mesa: its input seen through one full item, a UV map drawn only
// when the items change, a grid of one point moving the content, group opacity, the debug view of
// the map, the custom-helpers pass, and surface items seen through a projector (masking,
// illuminance, grazing cut-off, vertex masks and the depth they keep).
#include "MapperItemTestSupport.h"
#include "Libraries/Framework/Runtime/ServiceTestSupport.h"
#include "Libraries/VimorSDK/Graphics/Renderer/RendererGLTestSupport.h"
#include "Libraries/VimorSDK/Project/Stage/StageTestSupport.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Graphics/Buffer/FrameBuffer.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/Engine/FrameInformation.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/Texture/Sampler2dTexture.h"
#include "Libraries/VimorSDK/Graphics/Texture/UniformTexture.h"
#include "Libraries/VimorSDK/Graphics/Geometry/PlaneGeometry.h"
#include "Libraries/VimorSDK/Layer/2d/Layer.h"
#include "Libraries/VimorSDK/Layer/3d/PositionOrientation3dPlacement.h"
#include "Libraries/VimorSDK/Project/Pipeline/ContentArea.h"
#include "Libraries/VimorSDK/Project/Stage/Surface.h"
#include "Libraries/VimorSDK/Project/Stage/VideoProjector.h"
#include "Plugins/Miscellaneous/Setup/Mapper/SurfaceMapperItem.h"
#include "Plugins/Standard/3dLayers/Mask/SpatialVertexMasks.h"
#include "Plugins/Standard/2dLayers/Generator/TestPatternLayerGenerator.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace mapperLayerGeneratorGLTest
{
/** The rendering service as elements find it: its name and its graphics context. */
class MapperRenderingStandIn : public qel::Service
{
    QEL_OBJECT (MapperRenderingStandIn, qel::Service)
public:
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&MapperRenderingStandIn::graphicsContext, "OwnedPointer(GraphicsContext)", "graphicsContext");
    }
    MapperRenderingStandIn() : qel::Service ("rendering")
    {
        setClass (staticMetaClass);
        graphicsContext.setParent (this);
    }
    ~MapperRenderingStandIn() override { graphicsContext.release(); }
    qel::ExecutionContext& getExecutionContext() override { return context; }
    qel::OwnedPointer<graphics::GraphicsContext> graphicsContext { nullptr };
    qel::ExecutionContext context;
};

/** An item that covers the whole map with one UV colour. */
class UniformMapperItem : public vimor::MapperItem
{
    QEL_OBJECT (UniformMapperItem, vimor::MapperItem)
public:
    UniformMapperItem() { colour.setParent (this); }
    void renderUV (vimor::GraphicsRenderer& renderer, vimor::FrameBufferRenderer*, double) override
    {
        renderer.pushBlendingMode (vimor::BlendingMode::replace);
        renderer.renderTexture (&colour, 1.0f);
        renderer.popBlendingMode();
    }
    vimor::UniformTexture colour;
};

class MapperGLClasses : public qel::Library
{
public:
    MapperGLClasses()
    {
        qel::declareClass<MapperRenderingStandIn> (*this, "MapperRenderingStandIn", "Service");
        qel::declareClass<UniformMapperItem> (*this, "UniformMapperItem", "MapperItem");
    }
    ~MapperGLClasses() override
    {
        const auto classes = getClasses();
        for (auto it = classes.rbegin(); it != classes.rend(); ++it)
            removeClass (*it);
    }
    juce::String getName() const override { return "MapperGLClasses"; }
};

using Pixels = std::vector<std::array<std::uint8_t, 4>>;

class MapperLayerGeneratorGLTest : public renderertest::RendererGLTest
{
protected:
    static void SetUpTestSuite()
    {
        RendererGLTest::SetUpTestSuite();
        mapperTestSupport::ensureMapperLibraries();
        serviceTestSupport::ensureServiceClasses();
        if (qel::getTopLevelLibrary().findChildLibrary ("MapperGLClasses") == nullptr)
            qel::getTopLevelLibrary().addChildLibrary (new MapperGLClasses());
    }

    void SetUp() override
    {
        RendererGLTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        program = std::make_unique<serviceTestSupport::ServiceProgram> (std::vector<qel::Service*> { &rendering });
        rendering.recordThreadId();
        rendering.graphicsContext.set (context.get(), false);
        engine.reset (new vimor::Engine());
    }

    void TearDown() override
    {
        if (mapper != nullptr)
        {
            mapper->unload();
            mapper->releaseReference();
        }
        pass.reset();
        rendering.graphicsContext.release();
        engine.reset();
        program.reset();
        RendererGLTest::TearDown();
    }

    /** A preloaded mapper of width × height whose input is a test pattern; blue only unless full. */
    vimor::MapperLayerGenerator& makeMapper (int width, int height, bool fullPattern)
    {
        mapper = mapperTestSupport::make<vimor::MapperLayerGenerator> ("MapperLayerGenerator");
        mapper->addReference();
        mapper->resolution.setResolution ({ width, height });
        auto* pattern = dynamic_cast<vimor::TestPatternLayerGenerator*> (mapper->input.get());
        EXPECT_NE (pattern, nullptr);
        if (pattern != nullptr)
        {
            pattern->resolution.setResolution ({ width, height });
            pattern->movingBarsPeriod.setValue (0.0);
            if (! fullPattern)
            {
                for (auto* component : std::initializer_list<vimor::TestPatternComponent*> { &pattern->grid, &pattern->cornerCircles, &pattern->centeredCircles,
                                                                                             &pattern->diagonals, &pattern->edges, &pattern->corners, &pattern->labelText })
                    component->enabled.setValue (false);
                pattern->background.setRGBA (0.0, 0.0, 1.0, 1.0);
            }
        }
        mapper->bindToEngine (engine.get());
        EXPECT_EQ (mapper->getGraphicsContext(), context.get());
        EXPECT_TRUE (mapper->preload());
        mapper->refreshItemsVersion (*mapper);
        return *mapper;
    }

    /** texture drawn over a width × height straight-alpha RGBA8 target at gamma 1, top row first. */
    Pixels render (vimor::Texture* texture, int width, int height)
    {
        EXPECT_NE (texture, nullptr);
        if (texture == nullptr)
            return {};
        pass = std::make_unique<vimor::FrameBufferRenderer>();
        pass->setResolution (width, height);
        pass->getParameters().addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::colorWithAlpha,
                                                    graphics::PixelType::clamped8Bits, false, true, graphics::CubeFace::positiveX);
        pass->initialize (context.get(), nullptr, "Pass", false);
        pass->setGamma (graphics::GammaValue (1.0));
        opengltest::ReportRecorder recorder;
        EXPECT_NE (pass->renderWith (*texture), nullptr);
        EXPECT_FALSE (recorder.lines.joinIntoString ("\n").contains ("rror")) << recorder.lines.joinIntoString ("\n");
        Pixels rows ((size_t) (width * height));
        EXPECT_TRUE (pass->getFrameBuffer()->bind());
        functions->bindReadFrameBuffer (functions->getDrawFrameBuffer());
        functions->gl.readPixels (0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
        pass->getFrameBuffer()->unbind();
        Pixels pixels (rows.size());
        for (int y = 0; y < height; ++y)
            std::copy_n (rows.begin() + (height - 1 - y) * width, width, pixels.begin() + y * width);
        return pixels;
    }

    /** The UV map as floats, top row first. */
    std::vector<std::array<float, 4>> readUVMap (int width, int height)
    {
        auto* frameBuffer = mapper->getUVRenderer().getFrameBuffer();
        EXPECT_NE (frameBuffer, nullptr);
        if (frameBuffer == nullptr || ! frameBuffer->bind())
            return {};
        std::vector<std::array<float, 4>> rows ((size_t) (width * height));
        functions->bindReadFrameBuffer (functions->getDrawFrameBuffer());
        functions->gl.readPixels (0, 0, width, height, GL_RGBA, GL_FLOAT, rows.data());
        frameBuffer->unbind();
        std::vector<std::array<float, 4>> texels (rows.size());
        for (int y = 0; y < height; ++y)
            std::copy_n (rows.begin() + (height - 1 - y) * width, width, texels.begin() + y * width);
        return texels;
    }

    /** The depth of the frame buffer's target as floats, top row first. */
    std::vector<float> readDepth (graphics::FrameBuffer* frameBuffer, int width, int height)
    {
        EXPECT_NE (frameBuffer, nullptr);
        if (frameBuffer == nullptr || ! frameBuffer->bind())
            return {};
        std::vector<float> rows ((size_t) (width * height), -1.0f);
        functions->bindReadFrameBuffer (functions->getDrawFrameBuffer());
        functions->gl.readPixels (0, 0, width, height, GL_DEPTH_COMPONENT, GL_FLOAT, rows.data());
        frameBuffer->unbind();
        std::vector<float> depths (rows.size());
        for (int y = 0; y < height; ++y)
            std::copy_n (rows.begin() + (height - 1 - y) * width, width, depths.begin() + y * width);
        return depths;
    }

    /** Starts a new frame (content versions are cached per frame) and draws the map again when
        the items changed. */
    void nextFrame()
    {
        if (auto* information = mapper->getFrameInformation())
            information->setFrame (information->getNumber() + 1, 60.0);
        mapper->refreshItemsVersion (*mapper);
        EXPECT_NE (mapper->getRawTexture(), nullptr);
    }

    /**
        A projector at the origin looking down -z (throw ratio 2, 5000 lumens) holding a size × size
        mapper, and a plane surface 20 m wide facing it 2 m away, connected to a content area:
        the plane fills the view, which spans ±0.5 m at the plane, ±0.025 in the plane's own
        coordinates.
    */
    struct SurfaceScene
    {
        /** Gives back the reference taken for the projector's layer, before the projector goes. */
        ~SurfaceScene()
        {
            if (mapper != nullptr)
                mapper->releaseReference();
        }

        vimortest::Held projectorHeld { mapperTestSupport::make<vimor::VideoProjector> ("VideoProjector") };
        vimortest::Held area { mapperTestSupport::make<vimor::ContentArea> ("ContentArea") };
        vimortest::Held surfaceHeld { mapperTestSupport::make<vimor::Surface> ("Surface") };
        vimor::VideoProjector* projector = projectorHeld.as<vimor::VideoProjector>();
        vimor::Surface* surface = surfaceHeld.as<vimor::Surface>();
        vimor::SurfaceMapperItem* item = nullptr;
        vimor::MapperLayerGenerator* mapper = nullptr;

        /** The plane's own coordinates seen at the centre of pixel (x, y) of a size × size map,
            the pixel centre taken back through the projector's matrices. */
        glm::vec3 localAt (int x, int y, int size) const
        {
            const glm::mat4 toWindow = projector->optics.getProjectionMatrix() * projector->getViewMatrix();
            const glm::vec2 ndc ((x + 0.5f) / (float) size * 2.0f - 1.0f, 1.0f - (y + 0.5f) / (float) size * 2.0f);
            const auto unproject = [&toWindow] (glm::vec2 p, float z) {
                const glm::vec4 h = glm::inverse (toWindow) * glm::vec4 (p, z, 1.0f);
                return glm::vec3 (h) / h.w;
            };
            const glm::vec3 nearPoint = unproject (ndc, -1.0f), farPoint = unproject (ndc, 1.0f);
            const glm::vec3 hit = nearPoint + (farPoint - nearPoint) * ((-2.0f - nearPoint.z) / (farPoint.z - nearPoint.z));
            return glm::vec3 (glm::inverse (surface->worldMatrix.getMatrix()) * glm::vec4 (hit, 1.0f));
        }
    };

    /** The scene of SurfaceScene, its mapper's only item a surface item showing the plane. */
    std::unique_ptr<SurfaceScene> makeSurfaceScene (int size)
    {
        stagetest::ensureStageTestClasses();
        auto scene = std::make_unique<SurfaceScene>();
        EXPECT_NE (scene->projector, nullptr);
        if (scene->projector == nullptr)
            return scene;
        scene->projector->worldMatrix.setMatrix (glm::mat4 (1.0f));
        scene->projector->optics.throwRatio.setValue (2.0);
        scene->projector->luminance.intensity.setValue (5000.0);
        auto* surface = scene->surface;
        surface->source.set (scene->area.as<vimor::ContentArea>(), true);
        auto* plane = mapperTestSupport::make<vimor::PlaneGeometry> ("PlaneGeometry");
        plane->precision.setPrecision (1, 1, true);
        auto* generator = mapperTestSupport::make<stagetest::TestGeometryGenerator> ("TestGeometryGenerator");
        generator->setGeometry (plane);
        surface->setGeometry (generator);
        auto* user = mapperTestSupport::make<stagetest::TestSurfaceNodeRenderer> ("SurfaceNodeRenderer");
        user->side.setValue (vimor::SurfaceSide::both);
        surface->setRenderer (user);
        surface->worldMatrix.setMatrix (glm::translate (glm::mat4 (1.0f), { 0.0f, 0.0f, -2.0f }) * glm::rotate (glm::mat4 (1.0f), glm::half_pi<float>(), { 1.0f, 0.0f, 0.0f }) * glm::scale (glm::mat4 (1.0f), glm::vec3 (20.0f)));

        auto& m = makeMapper (size, size, false);
        m.addReference();
        scene->mapper = &m;
        scene->projector->processor.renderables.append (vimor::Layer::createLayer (&m, qel::findClassByName ("Parametric2dPlacement")), true);
        EXPECT_EQ (m.findParentOfClass<vimor::VideoProjector>(), scene->projector);
        scene->item = mapperTestSupport::make<vimor::SurfaceMapperItem> ("SurfaceMapperItem");
        scene->item->surface.set (surface, true);
        m.items.clear (true);
        m.items.append (scene->item, true);
        m.refreshItemsVersion (m);
        return scene;
    }

    MapperRenderingStandIn rendering;
    std::unique_ptr<serviceTestSupport::ServiceProgram> program;
    std::unique_ptr<vimor::Engine> engine;
    std::unique_ptr<vimor::FrameBufferRenderer> pass;
    vimor::MapperLayerGenerator* mapper = nullptr;
};

TEST_F (MapperLayerGeneratorGLTest, ANewMapperShowsItsTestPatternUnchanged)
{
    auto& m = makeMapper (32, 16, true);
    const auto mapped = render (m.getRawTexture(), 32, 16);
    const auto direct = render (m.input->getTexture(), 32, 16);
    ASSERT_EQ (mapped.size(), direct.size());
    int worst = 0;
    for (size_t i = 0; i < mapped.size(); ++i)
        for (size_t c = 0; c < 4; ++c)
            worst = std::max (worst, std::abs ((int) mapped[i][c] - (int) direct[i][c]));
    EXPECT_LE (worst, 1) << "the mapper's picture is its input's";
}

TEST_F (MapperLayerGeneratorGLTest, EditingAPointRedrawsTheMapOnceAndAnUnchangedFrameReusesIt)
{
    auto& m = makeMapper (16, 8, false);
    auto* item = dynamic_cast<vimor::FullMapperItem*> (m.items[0]);
    ASSERT_NE (item, nullptr);
    item->placement.set (nullptr, true);
    const int before = m.getUVRenderer().getNumDraws(); // preloading evaluates the generator once
    int frame = 0;
    const auto drawn = [&m, before, &frame] {
        // Each call is a new frame: content versions are cached per frame.
        if (auto* information = m.getFrameInformation())
            information->setFrame (++frame, 60.0);
        m.refreshItemsVersion (m);
        EXPECT_NE (m.getRawTexture(), nullptr);
        return m.getUVRenderer().getNumDraws() - before;
    };
    EXPECT_EQ (drawn(), 1);
    EXPECT_EQ (drawn(), 1) << "an unchanged frame reuses the map";
    item->points.append (mapperTestSupport::makePoint ({ 0.5f, 0.5f }, { 0.5f, 0.5f }), true);
    EXPECT_EQ (drawn(), 2);
    item->points[0]->output.setVector ({ 0.6f, 0.5f }, true);
    EXPECT_EQ (drawn(), 3) << "a moved point redraws";
    EXPECT_EQ (drawn(), 3);

    //  one point moved from 0.5 to 0.6: the whole content shifts right by a tenth, so every
    //  texel reads the input 0.1 to its left (where it lies inside the input)
    const auto uv = readUVMap (16, 8);
    ASSERT_EQ (uv.size(), 128u);
    for (int x = 2; x < 16; x += 3)
    {
        const auto& t = uv[(size_t) (4 * 16 + x)];
        EXPECT_NEAR (t[0], (x + 0.5f) / 16.0f - 0.1f, 2e-4f) << x;
        EXPECT_NEAR (t[1], 4.5f / 8.0f, 2e-4f) << x;
        EXPECT_NEAR (t[2], 1.0f, 1e-4f) << x;
    }
}

TEST_F (MapperLayerGeneratorGLTest, AGroupAtHalfOpacityHoldingAnItemAtHalfDrawsAQuarterCoverage)
{
    auto& m = makeMapper (8, 8, false);
    auto* group = mapperTestSupport::make<vimor::GroupMapperItem> ("GroupMapperItem");
    group->placement.set (nullptr, true);
    group->opacity.setValue (0.5);
    auto* item = mapperTestSupport::make<vimor::FullMapperItem> ("FullMapperItem");
    item->placement.set (nullptr, true);
    item->opacity.setValue (0.5);
    group->items.append (item, true);
    m.items.clear (true);
    m.items.append (group, true);
    m.refreshItemsVersion (m);
    ASSERT_NE (m.getRawTexture(), nullptr);
    const auto uv = readUVMap (8, 8);
    ASSERT_EQ (uv.size(), 64u);
    EXPECT_NEAR (uv[27][2], 0.25f, 1e-3f);
    EXPECT_NEAR (uv[27][0], 3.5f / 8.0f, 2e-4f);

    m.items.clear (true);
    m.refreshItemsVersion (m);
    ASSERT_NE (m.getRawTexture(), nullptr);
    const auto cleared = readUVMap (8, 8);
    for (size_t c = 0; c < 3; ++c)
        EXPECT_EQ (cleared[27][c], 0.0f) << "items that draw nothing leave the map clear";
}

TEST_F (MapperLayerGeneratorGLTest, TheDebugViewShowsCheckerboardsAndAFrameColouredByTheVersion)
{
    //  a 128 × 64 view: the frame is the outer pixel (under 1 % of the size); the left half of
    //  the map holds a UV item, the right half the force-black value
    auto& m = makeMapper (128, 64, false);
    auto* full = dynamic_cast<vimor::FullMapperItem*> (m.items[0]);
    ASSERT_NE (full, nullptr);
    full->placement.set (nullptr, true);
    auto* black = new UniformMapperItem();
    black->colour.color.setRGBA (0.051, 0.0086, 1.0, 1.0);
    m.items.append (black, true);
    m.debugDisplay.setValue (true);
    m.refreshItemsVersion (m);
    const auto version = (double) m.getItemsVersion();
    const auto pixels = render (m.getRawTexture(), 128, 64);
    ASSERT_EQ (pixels.size(), (size_t) (128 * 64));

    const auto at = [&pixels] (int x, int y) { return pixels[(size_t) (y * 128 + x)]; };
    const auto expectedFrame = [] (double v) {
        const auto f = [] (double x) { return (int) std::lround ((x - std::floor (x)) * 255.0); };
        return std::array<int, 3> { f (v / 5.1861664), f (v / 16.6451), f (v / 8.6) };
    };
    for (auto [x, y] : { std::pair { 0, 0 }, { 127, 30 }, { 60, 63 } })
        for (size_t c = 0; c < 3; ++c)
            EXPECT_NEAR (at (x, y)[c], expectedFrame (version)[c], 2) << x << ", " << y << " component " << c;

    // The force-black item covers the whole map: a red checkerboard, 0.5 on even pixels.
    EXPECT_NEAR (at (40, 20)[0], 128, 2);
    EXPECT_NEAR (at (41, 20)[0], 255, 2);
    EXPECT_EQ (at (40, 20)[1], 0);

    // Without it, the UV item shows through: grey mixed fully toward (u, v, 0).
    m.items.removeAt (1, true);
    m.refreshItemsVersion (m);
    ASSERT_NE (m.getItemsVersion(), (std::int64_t) version);
    const auto redrawn = render (m.getRawTexture(), 128, 64);
    const auto p = redrawn[(size_t) (20 * 128 + 40)];
    EXPECT_NEAR (p[0], 40.5 / 128.0 * 255.0, 2);
    EXPECT_NEAR (p[1], 20.5 / 64.0 * 255.0, 2);
    EXPECT_EQ (p[2], 0);
    for (size_t c = 0; c < 3; ++c)
        EXPECT_NEAR (redrawn[0][c], expectedFrame ((double) m.getItemsVersion())[c], 2) << "the frame changes with the redraw";
}

TEST_F (MapperLayerGeneratorGLTest, ASurfaceItemOutsideAnyProjectorDrawsNothingIntoAMapWithDepth)
{
    auto& m = makeMapper (8, 8, false);
    auto* item = mapperTestSupport::make<vimor::SurfaceMapperItem> ("SurfaceMapperItem");
    ASSERT_NE (item, nullptr);
    vimortest::Held surface (mapperTestSupport::make<vimor::Surface> ("Surface"));
    item->surface.set (surface.as<vimor::Surface>(), true);
    m.items.clear (true);
    m.items.append (item, true);
    m.refreshItemsVersion (m);
    ASSERT_NE (m.getRawTexture(), nullptr);
    EXPECT_TRUE (m.getUVRenderer().handlesElement (&m));
    EXPECT_EQ (m.getUVRenderer().getParameters().renderTargets.size(), 2) << "a colour and a depth target";
    const auto uv = readUVMap (8, 8);
    ASSERT_EQ (uv.size(), 64u);
    for (size_t c = 0; c < 3; ++c)
        EXPECT_EQ (uv[27][c], 0.0f) << "no projector, nothing drawn";

    // Without surface items the depth target goes again.
    m.items.clear (true);
    m.items.append (mapperTestSupport::make<vimor::FullMapperItem> ("FullMapperItem"), true);
    m.refreshItemsVersion (m);
    ASSERT_NE (m.getRawTexture(), nullptr);
    EXPECT_EQ (m.getUVRenderer().getParameters().renderTargets.size(), 1);
}

TEST_F (MapperLayerGeneratorGLTest, ASurfaceSeenByItsProjectorIsMaskedBlackOrDimmedToItsTargetIlluminance)
{
    //  the projector sits at the origin looking down -z; a plane 20 m wide faces it 2 m away and
    //  fills its view, so the centre pixel sees the plane head on at a distance of 2 m
    auto scene = makeSurfaceScene (16);
    ASSERT_NE (scene->item, nullptr);
    auto& m = *mapper;
    auto* projector = scene->projector;
    auto* surface = scene->surface;
    auto* item = scene->item;
    item->treatAsMask.setValue (true);
    m.refreshItemsVersion (m);
    const auto masked = render (m.getRawTexture(), 16, 16);
    ASSERT_EQ (masked.size(), 256u);
    EXPECT_EQ (masked[8 * 16 + 8], (std::array<std::uint8_t, 4> { 0, 0, 0, 255 })) << "the mapper output is black where the surface masks";
    const auto uv = readUVMap (16, 16);
    ASSERT_EQ (uv.size(), 256u);
    EXPECT_NEAR (uv[8 * 16 + 8][0], 0.051f, 1e-4f);
    EXPECT_NEAR (uv[8 * 16 + 8][1], 0.0086f, 1e-4f);
    EXPECT_NEAR (uv[8 * 16 + 8][2], 1.0f, 1e-4f);

    // Full illuminance at the centre: throw ratio² × aspect × lumens / distance².
    item->treatAsMask.setValue (false);
    item->targetIlluminance.enabled.setValue (true);
    nextFrame();
    const double full = 2.0 * 2.0 * (double) projector->processor.getAspectRatio() * 5000.0 / (2.0 * 2.0);
    const auto dimmed = readUVMap (16, 16);
    EXPECT_NEAR (dimmed[8 * 16 + 8][2], 300.0 / full, 1.0 / 255.0) << "u " << dimmed[8 * 16 + 8][0] << ", v " << dimmed[8 * 16 + 8][1];
    // The content coordinates there: the plane's own unit square (orientation aside).
    const glm::vec3 local = scene->localAt (8, 8, 16);
    EXPECT_NEAR (std::abs (dimmed[8 * 16 + 8][0] - 0.5f), std::abs (local.x), 1e-3f);
    EXPECT_NEAR (std::abs (dimmed[8 * 16 + 8][1] - 0.5f), std::abs (local.z), 1e-3f);

    // Moving the projector redraws the map.
    const int draws = m.getUVRenderer().getNumDraws();
    auto* placement = dynamic_cast<vimor::PositionOrientation3dPlacement*> (projector->getPlacement());
    ASSERT_NE (placement, nullptr);
    placement->setPosition ({ 0.1f, 0.0f, 0.0f });
    nextFrame();
    EXPECT_EQ (m.getUVRenderer().getNumDraws(), draws + 1);

    // Turned by 75 degrees about y, the plane is seen at a grazing angle of 15 degrees: with the
    // cut-off at 30 degrees and exponent 2 it keeps (15 / 30)² of its coverage.
    item->targetIlluminance.enabled.setValue (false);
    item->cutoffParameters.enable.setValue (true);
    surface->worldMatrix.setMatrix (glm::translate (glm::mat4 (1.0f), { 0.0f, 0.0f, -2.0f }) * glm::rotate (glm::mat4 (1.0f), glm::radians (75.0f), { 0.0f, 1.0f, 0.0f }) * glm::rotate (glm::mat4 (1.0f), glm::half_pi<float>(), { 1.0f, 0.0f, 0.0f }) * glm::scale (glm::mat4 (1.0f), glm::vec3 (20.0f)));
    nextFrame();
    EXPECT_NEAR (readUVMap (16, 16)[8 * 16 + 8][2], 0.25f, 1.0f / 255.0f);
    item->cutoffParameters.enable.setValue (false);
    nextFrame();
    EXPECT_NEAR (readUVMap (16, 16)[8 * 16 + 8][2], 1.0f, 1.0f / 255.0f) << "without cut-off, no fade";

    // The tilted plane's depth runs across the view; bent through the item's empty grid, the UV
    // map keeps the surface pass's depth pixel for pixel.
    const auto surfaceDepth = readDepth (m.getAuxiliaryRenderer().getFrameBuffer(), 16, 16);
    const auto mapDepth = readDepth (m.getUVRenderer().getFrameBuffer(), 16, 16);
    ASSERT_EQ (surfaceDepth.size(), 256u);
    ASSERT_EQ (mapDepth.size(), 256u);
    EXPECT_GT (std::abs (surfaceDepth[8 * 16 + 1] - surfaceDepth[8 * 16 + 14]), 1e-3f) << "the plane is tilted";
    for (int x = 1; x < 16; x += 2)
    {
        EXPECT_LT (surfaceDepth[8 * 16 + x], 1.0f) << x;
        EXPECT_NEAR (mapDepth[8 * 16 + x], surfaceDepth[8 * 16 + x], 1e-5f) << x;
    }
}

TEST_F (MapperLayerGeneratorGLTest, ASurfacesVertexMasksScaleItsCoverage)
{
    //  a linear mask along the plane's own x across the projector's view: from -0.025 (the left
    //  edge of the view) to 0.025 (its right edge); the coverage at each pixel is the mask's value
    //  at the surface point seen there, times what else limits it
    auto scene = makeSurfaceScene (16);
    ASSERT_NE (scene->item, nullptr);
    auto* mask = mapperTestSupport::make<vimor::LinearVertexMask> ("LinearVertexMask");
    ASSERT_NE (mask, nullptr);
    mask->segment.begin.setValue (-0.025, 0.0, 0.0);
    mask->segment.end.setValue (0.025, 0.0, 0.0);
    scene->item->getFragmentModifier().masks.append (mask, true);
    const double full = 2.0 * 2.0 * (double) scene->projector->processor.getAspectRatio() * 5000.0;

    struct Row
    {
        const char* name;
        bool inverse, limitIlluminance;
    } rows[] = {
        { "the mask", false, false },
        { "the mask inverted", true, false },
        { "the mask and the illuminance limit", false, true },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        mask->inverse.setValue (row.inverse);
        scene->item->targetIlluminance.enabled.setValue (row.limitIlluminance);
        nextFrame();
        const auto uv = readUVMap (16, 16);
        ASSERT_EQ (uv.size(), 256u);
        for (int y : { 3, 12 })
            for (int x = 0; x < 16; x += 3)
            {
                const glm::vec3 local = scene->localAt (x, y, 16);
                double expected = std::clamp ((local.x + 0.025) / 0.05, 0.0, 1.0);
                if (row.inverse)
                    expected = 1.0 - expected;
                if (row.limitIlluminance)
                {
                    // the view-space distance of the plane is 2 m everywhere
                    expected *= std::min (1.0, 300.0 / (full / (2.0 * 2.0)));
                }
                EXPECT_NEAR (uv[(size_t) (y * 16 + x)][2], expected, 1.0 / 255.0) << "pixel " << x << ", " << y;
            }
    }
}

TEST_F (MapperLayerGeneratorGLTest, AGridInEditTargetModeDrawsItsWireframeOverTheOutput)
{
    //  0 (0.2,0.2) ------ 1 (0.8,0.2)        one triangle, inputs = outputs: the grid's matrix is
    //     |          .                       the identity, so the mapped output is the blue
    //  2 (0.2,0.8)                           pattern; in editTarget mode red edges and green
    //                                        points are drawn over it
    constexpr int size = 64;
    auto& m = makeMapper (size, size, false);
    auto* item = dynamic_cast<vimor::FullMapperItem*> (m.items[0]);
    ASSERT_NE (item, nullptr);
    item->placement.set (nullptr, true);
    for (glm::vec2 p : { glm::vec2 (0.2f, 0.2f), glm::vec2 (0.8f, 0.2f), glm::vec2 (0.2f, 0.8f) })
        item->points.append (mapperTestSupport::makePoint (p, p), true);
    item->shapes.append (new vimor::TriangleMapperShape (0, 1, 2), true);
    using Pixel = std::array<std::uint8_t, 4>;
    const Pixel red { 255, 0, 0, 255 }, green { 0, 255, 0, 255 }, blue { 0, 0, 255, 255 };

    struct Row
    {
        vimor::GridMapperItemMode::Value mode;
        bool helpers;
    } rows[] = { { vimor::GridMapperItemMode::editTarget, true }, { vimor::GridMapperItemMode::locked, false }, { vimor::GridMapperItemMode::editSource, false } };
    for (const auto& row : rows)
    {
        SCOPED_TRACE ((int) row.mode);
        item->gridMode.setValue (row.mode);
        m.refreshItemsVersion (m);
        auto* texture = m.getRawTexture();
        ASSERT_NE (texture, nullptr);
        const bool fromHelpersPass = ! m.getHelpersRenderer().getOutputs().empty() && texture == m.getHelpersRenderer().getOutputs().front().get();
        EXPECT_EQ (fromHelpersPass, row.helpers);
        const auto pixels = render (texture, size, size);
        ASSERT_EQ (pixels.size(), (size_t) (size * size));
        // Whether colour is within a pixel of the canvas position p.
        const auto near = [&pixels] (glm::vec2 p, const Pixel& colour) {
            const int cx = (int) (p.x * size), cy = (int) (p.y * size);
            for (int y = cy - 1; y <= cy + 1; ++y)
                for (int x = cx - 1; x <= cx + 1; ++x)
                    if (pixels[(size_t) (y * size + x)] == colour)
                        return true;
            return false;
        };
        for (glm::vec2 edge : { glm::vec2 (0.5f, 0.2f), glm::vec2 (0.2f, 0.5f), glm::vec2 (0.5f, 0.5f) })
            EXPECT_EQ (near (edge, red), row.helpers) << "edge at " << edge.x << ", " << edge.y;
        EXPECT_EQ (near (glm::vec2 (0.8f, 0.2f) + glm::vec2 (2.0f / size, 0.0f), green), row.helpers) << "point 1";
        EXPECT_EQ (pixels[(size_t) (size / 3 * size + size / 3)], blue) << "the mapped input inside the triangle";
        EXPECT_EQ (pixels[(size_t) (size * 9 / 10 * size + size * 9 / 10)], blue) << "and outside it";
    }
}

} // namespace mapperLayerGeneratorGLTest
