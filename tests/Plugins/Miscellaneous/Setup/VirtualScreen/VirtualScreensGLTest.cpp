// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Virtual screens on Mesa, with a canvas input whose colour at (u, v) (y down) is (u, v, 0, 1).
// A 2D screen draws its scene with the input published to it. A 3D screen seen through a camera,
// then a video projector, feeds a planar screen of 64 × 32 LEDs whose area lies in the middle of
// a 96 × 48 content map; each LED pixel must read the canvas where the test projects the LED's
// world position with the mapping's matrices:
//
//     content map 96 × 48            stage (seen from above)
//     +----------------------+
//     |   +--------------+   |          camera / projector
//     |   |  LED area    |   |              \   |   /
//     |   |  64 × 32     |   |               \  |  /
//     |   +--------------+   |        ==== LED screen (1.6 m × 0.8 m, turned 25° about Y)
//     +----------------------+
#include "VirtualScreenTestSupport.h"

#include "../../../../Libraries/VimorSDK/Graphics/Renderer/RendererGLTestSupport.h"
#include "Libraries/Framework/Runtime/ServiceTestSupport.h"

#include "Libraries/Framework/Runtime/Service.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/VimorSDK/Graphics/Texture/Texture.h"
#include "Libraries/VimorSDK/Layer/3d/FieldOfViewPerspectiveFrustum.h"
#include "Libraries/VimorSDK/Layer/3d/Matrix3dPlacement.h"
#include "Libraries/VimorSDK/Project/Stage/VideoProjector.h"
#include "Plugins/Miscellaneous/Setup/Fixture/Fixtures.h"
#include "Plugins/Miscellaneous/Setup/Fixture/Type/FixtureTypes.h"

#include <functional>

namespace virtualScreensGLTest
{
using namespace virtualscreentest;
using Pixel = std::array<int, 4>;

/** The rendering service as elements find it: its name and its graphics context. */
class RenderingStandIn : public qel::Service
{
    QEL_OBJECT (RenderingStandIn, qel::Service)

public:
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&RenderingStandIn::graphicsContext, "OwnedPointer(GraphicsContext)", "graphicsContext"); }
    RenderingStandIn() : qel::Service ("rendering")
    {
        // The Service base receives only the service name, so the class is set here.
        setClass (staticMetaClass);
        graphicsContext.setParent (this);
    }
    // The graphics context belongs to the test fixture, so the owning pointer gives it up instead
    // of deleting it. TearDown has normally done so already.
    ~RenderingStandIn() override { graphicsContext.release(); }
    qel::ExecutionContext& getExecutionContext() override { return context; }
    qel::OwnedPointer<graphics::GraphicsContext> graphicsContext { nullptr };
    qel::ExecutionContext context;
};

/** The canvas input: (u, v, 0, 1) at the canvas coordinates (u, v), y down. */
class CanvasCoordinatesTexture : public vimor::Texture
{
    QEL_OBJECT (CanvasCoordinatesTexture, vimor::Texture)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // The source is attached to the class as state. The third column of the matrix holds the
        // homogeneous coordinates: (0.5, 0.25, 1) gives the colour (0.5, 0.25, 0, 1), read back as
        // about 128, 64, 0, 255. Alpha is 1 everywhere, so an alpha of 0 in a result means that
        // nothing was drawn there.
        c.getClass().setState ("shaderSourceCode", std::make_shared<qel::State> (juce::String ("#include \"Texture.kglsl\"\n"
                                                                                               "struct CanvasCoordinatesTexture : Texture\n{\n"
                                                                                               "    vec4 compute (mat3 coordinates)\n    {\n"
                                                                                               "        return vec4 (coordinates[2].xy / coordinates[2].z, 0.0, 1.0);\n"
                                                                                               "    }\n};\n")));
    }
    CanvasCoordinatesTexture() : Texture (staticMetaClass) {}
};

// The LED area is centred in the map, (96 - 64) / 2 = 16 and (48 - 32) / 2 = 8, and so covers
// columns 16 to 79 and rows 8 to 39.
constexpr int mapWidth = 96, mapHeight = 48, ledsX = 64, ledsY = 32, ledLeft = 16, ledTop = 8;

class VirtualScreensGLTest : public renderertest::RendererGLTest
{
protected:
    static void SetUpTestSuite()
    {
        serviceTestSupport::ensureServiceClasses();
        ensureVirtualScreenTestClasses();
        auto& top = qel::getTopLevelLibrary();
        // The top-level library outlives the suite, so the classes are registered only if an
        // earlier run in this process has not done it.
        if (top.findChildLibrary ("VirtualScreenGLTests") == nullptr)
        {
            struct Library : qel::Library
            {
                Library()
                {
                    qel::declareClass<RenderingStandIn> (*this, "VirtualScreenRenderingStandIn", "Service");
                    qel::declareClass<CanvasCoordinatesTexture> (*this, "CanvasCoordinatesTexture", "Texture");
                }
                juce::String getName() const override { return "VirtualScreenGLTests"; }
            };
            top.addChildLibrary (new Library());
        }
        opengltest::OpenGLContextTest::SetUpTestSuite();
    }

    void SetUp() override
    {
        RendererGLTest::SetUp();
        // A skip or fatal failure in the base set-up only returns from that function, so it is
        // tested here before the graphics context is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        program = std::make_unique<serviceTestSupport::ServiceProgram> (std::vector<qel::Service*> { &rendering });
        rendering.recordThreadId();
        // The service only borrows the context, which TearDown takes back before the base class
        // ends.
        rendering.graphicsContext.set (context.get(), false);
    }

    void TearDown() override
    {
        // The set-up goes first, while the service its elements may look up still has its graphics
        // context. The borrowed context is released next, then the program that refers to the
        // service ends, and the base comes last.
        setup.reset();
        rendering.graphicsContext.release();
        program.reset();
        RendererGLTest::TearDown();
    }

    /** What screen draws for map, over a cleared target of the map's size; rows top down. */
    std::vector<Pixel> render (vimor::VirtualScreen& screen, vimor::ContentMap& map)
    {
        const auto size = glm::ivec2 (map.rasterizer.getResolution());
        auto& renderer = beginTarget (false, size.x, size.y);
        screen.render (renderer, &map, &input, 1.0, nullptr);
        return readAll (size);
    }

    /** The input drawn alone over a target of size. */
    std::vector<Pixel> drawInput (glm::ivec2 size)
    {
        auto& renderer = beginTarget (false, size.x, size.y);
        renderer.renderTexture (&input, 1.0f);
        return readAll (size);
    }

    // Rows are read bottom up by readPixel and stored top down: in a map 48 high, y = 0 reads row
    // 47. Pixel (x, y) ends up at index y * width + x. This also finishes the render, so it is
    // called once, last, for each target begun.
    std::vector<Pixel> readAll (glm::ivec2 size)
    {
        std::vector<Pixel> pixels;
        for (int y = 0; y < size.y; ++y)
            for (int x = 0; x < size.x; ++x)
            {
                const auto p = readPixel (x, size.y - 1 - y);
                pixels.push_back ({ p[0], p[1], p[2], p[3] });
            }
        target->finishRender (1);
        return pixels;
    }

    /** The LED map and screen of the file's comment, with the 3D screen; the screen is bound to
        the engine so that it finds the graphics context. */
    void makeLedStage()
    {
        setup.emplace();
        map = &setup->addMap (mapWidth, mapHeight);
        // The area is given as fractions of the map: size 64 / 96 by 32 / 48, offset 16 / 96 and 8
        // / 48, which fall on whole pixels.
        area = &setup->addArea (*map, { (float) ledsX / mapWidth, (float) ledsY / mapHeight }, { (float) ledLeft / mapWidth, (float) ledTop / mapHeight });
        // Read from the right: the screen lies in its local XZ plane, and the quarter turn about X
        // stands it up with local +Z pointing down, so rows of LEDs run downwards like rows of the
        // map. It is then turned about Y and moved.
        ledMatrix = glm::translate (glm::mat4 (1.0f), { 0.1f, 0.2f, 0.0f }) * glm::rotate (glm::mat4 (1.0f), glm::radians (25.0f), { 0.0f, 1.0f, 0.0f }) * glm::rotate (glm::mat4 (1.0f), glm::half_pi<float>(), { 1.0f, 0.0f, 0.0f });
        leds = &setup->addLedScreen (area, { ledsX, ledsY }, { 1.6f, 0.8f }, ledMatrix);
        screen = &setup->addMappingScreen();
        screen->bindToEngine (frames.engine);
        // Fills the list of impacted displays before the first render.
        refresh();
    }

    /** The screen's per-frame update: its impacted displays follow the stage. */
    void refresh()
    {
        vimor::FrameInformation frame;
        screen->preUpdate (frame);
    }

    /** The world position of the LED of content pixel (x, y) of the map. */
    glm::vec3 ledPosition (int x, int y) const
    {
        // Takes the centre of the LED. Pixel (16, 8) is the first one: s = 0.5 / 64 and t = 0.5 /
        // 32, which puts it at x = -0.7875 m and z = -0.3875 m from the middle of the screen. The
        // stage's world matrices must be current, since the screen's is read here.
        const float s = (x - ledLeft + 0.5f) / ledsX, t = (y - ledTop + 0.5f) / ledsY;
        return glm::vec3 (leds->worldMatrix.getMatrix() * glm::vec4 ((s - 0.5f) * 1.6f, 0.0f, (t - 0.5f) * 0.8f, 1.0f));
    }

    /** Every pixel of the LED area reads the input where projection × view sees its LED (±2);
        every other pixel is transparent (a straight-alpha target keeps whatever colour a zero
        alpha came with). */
    void expectProjectedLeds (const std::vector<Pixel>& drawn, const glm::mat4& projection, const glm::mat4& view)
    {
        // Counted so that the test cannot pass without having compared all 64 * 32 = 2048 LEDs.
        int compared = 0;
        for (int y = 0; y < mapHeight; ++y)
            for (int x = 0; x < mapWidth; ++x)
            {
                const auto& actual = drawn[(size_t) (y * mapWidth + x)];
                if (x < ledLeft || x >= ledLeft + ledsX || y < ledTop || y >= ledTop + ledsY)
                {
                    ASSERT_EQ (actual[3], 0) << "uncovered pixel " << x << "," << y;
                    continue;
                }
                const glm::vec4 clip = projection * view * glm::vec4 (ledPosition (x, y), 1.0f);
                // Clip space has y up and the canvas y down, hence the minus sign for v. A clip
                // position with x = 0.5, y = 0.5 and w = 2 gives u = 0.625 and v = 0.375.
                const float u = 0.5f + 0.5f * clip.x / clip.w, v = 0.5f - 0.5f * clip.y / clip.w;
                // An LED outside the canvas would have no defined colour to expect, so the scene
                // must keep each one inside with a margin of 0.01.
                ASSERT_TRUE (u > 0.01f && u < 0.99f && v > 0.01f && v < 0.99f) << "LED " << x << "," << y << " is seen at " << u << "," << v;
                const Pixel expected { (int) std::lround (u * 255.0f), (int) std::lround (v * 255.0f), 0, 255 };
                for (size_t i = 0; i < 4; ++i)
                    ASSERT_NEAR (actual[i], expected[i], 2) << "pixel " << x << "," << y << " component " << i;
                ++compared;
            }
        EXPECT_EQ (compared, ledsX * ledsY);
    }

    // Declared before the program, which holds a pointer to it and is therefore destroyed first.
    RenderingStandIn rendering;
    std::unique_ptr<serviceTestSupport::ServiceProgram> program;
    compoTestSupport::FrameEngine frames;
    CanvasCoordinatesTexture input;
    // Optional so that it can be built once the context exists and be destroyed before the context
    // goes.
    std::optional<TestSetup> setup;
    // These four point into the set-up and are null until makeLedStage has run; they are not valid
    // after the set-up is reset.
    vimor::ContentMap* map = nullptr;
    vimor::ContentArea* area = nullptr;
    vimor::PlanarLedScreen* leds = nullptr;
    vimor::MappingVirtualScreen* screen = nullptr;
    glm::mat4 ledMatrix { 1.0f };
};

TEST_F (VirtualScreensGLTest, TheInputReadsItsOwnCoordinatesYDown)
{
    const auto drawn = drawInput ({ 64, 64 });
    // Two corners and two points off the diagonal, so that swapped or flipped axes show. Pixel
    // (10, 50) must read 10.5 / 64 * 255, about 42, in red and 50.5 / 64 * 255, about 201, in
    // green.
    for (const auto& [x, y] : { std::pair { 0, 0 }, std::pair { 63, 0 }, std::pair { 10, 50 }, std::pair { 40, 20 } })
    {
        const auto& p = drawn[(size_t) (y * 64 + x)];
        EXPECT_NEAR (p[0], (x + 0.5) / 64.0 * 255.0, 1) << x << "," << y;
        EXPECT_NEAR (p[1], (y + 0.5) / 64.0 * 255.0, 1) << x << "," << y;
        EXPECT_EQ (p[2], 0);
        EXPECT_EQ (p[3], 255);
    }
}

TEST_F (VirtualScreensGLTest, ASceneScreenDrawsItsSceneWithTheInputPublished)
{
    setup.emplace();
    auto& shown = setup->addMap (16, 16);
    auto* scene = make<vimor::SceneVirtualScreen> ("SceneVirtualScreen");
    setup->setup->virtualScreens.append (scene, false);
    scene->bindToEngine (frames.engine);
    // Differs from the map's 16 × 16, so the resolution the generator sees can only be the
    // screen's own.
    scene->resolution.setSize (32, 24, true);
    // Removes whatever a new scene holds, leaving the generator's layer as the only content.
    scene->scene.renderables.clear (false);
    auto* generator = make<ParentInputTestGenerator> ("ParentInputTestGenerator");
    scene->scene.renderables.append (makeLayer (generator, &shown.rootArea), false);

    const auto reference = drawInput ({ 16, 16 });
    // A first render takes any one-off requests, so that the count below is that of a repeated
    // render.
    render (*scene, shown);
    int before = generator->requests;
    auto drawn = render (*scene, shown);
    const int requestsPerRender = generator->requests - before;
    EXPECT_GT (requestsPerRender, 0);
    EXPECT_EQ (generator->seenResolution, glm::vec2 (32.0f, 24.0f));
    EXPECT_EQ (vimor::RenderContextGlobalsScope::getCurrent().parentInputTexture, nullptr) << "the input is withdrawn after the render";
    for (size_t i = 0; i < drawn.size(); ++i)
        for (size_t c = 0; c < 4; ++c)
            ASSERT_NEAR (drawn[i][c], reference[i][c], 1) << "pixel " << i;

    // A second layer shows the screen itself: the nested occurrence draws nothing.
    auto* nested = make<ParentInputTestGenerator> ("ParentInputTestGenerator");
    // The layer's target is the screen that draws it, so rendering the scene comes back to the
    // same screen.
    scene->scene.renderables.append (makeLayer (nested, scene), false);
    render (*scene, shown);
    before = generator->requests;
    drawn = render (*scene, shown);
    // An inner drawing of the scene would ask the first generator again and raise its count above
    // the one measured with a single layer.
    EXPECT_EQ (generator->requests - before, requestsPerRender) << "the scene is drawn once per render";
    EXPECT_GT (nested->requests, 0) << "the nested layer is reached";
    for (size_t i = 0; i < drawn.size(); ++i)
        for (size_t c = 0; c < 4; ++c)
            ASSERT_NEAR (drawn[i][c], reference[i][c], 1) << "pixel " << i;
}

TEST_F (VirtualScreensGLTest, EachLedReadsTheCanvasWhereTheCameraSeesIt)
{
    makeLedStage();
    auto* frustum = new vimor::FieldOfViewPerspectiveFrustum();
    auto* placement = new vimor::Matrix3dPlacement();
    placement->setMatrix (glm::translate (glm::mat4 (1.0f), { 0.2f, 0.1f, 3.0f }) * glm::rotate (glm::mat4 (1.0f), glm::radians (4.0f), { 0.0f, 1.0f, 0.0f }));
    vimortest::Held camera (new vimor::AffineCamera (placement, frustum));
    // The matrix is published before the mapping uses it and before the test reads it for its own
    // projection.
    frustum->publishProjectionMatrix();
    screen->mapping.set (camera.object, true);
    // Had nothing been published, both sides could agree on an identity matrix and the comparison
    // would prove little.
    ASSERT_NE (frustum->projectionMatrix.getMatrix(), glm::mat4 (1.0f));

    const auto drawn = render (*screen, *map);
    // The view matrix is the inverse of the camera's placement in the world.
    expectProjectedLeds (drawn, frustum->projectionMatrix.getMatrix(), glm::inverse (camera.as<vimor::AffineCamera>()->getWorldMatrix()));
}

TEST_F (VirtualScreensGLTest, EachLedReadsTheCanvasWhereTheProjectorSeesIt)
{
    makeLedStage();
    auto* projector = make<vimor::VideoProjector> ("VideoProjector");
    // Unlike the camera of the previous test, the projector is an element of the stage, so its
    // world matrix comes from the stage update below.
    setup->setup->stage.elements.append (projector, false);
    projector->getPlacement()->setMatrix (glm::translate (glm::mat4 (1.0f), { -0.3f, 0.0f, 6.0f }) * glm::rotate (glm::mat4 (1.0f), glm::radians (-6.0f), { 0.0f, 1.0f, 0.0f }));
    vimor::updateStageWorldMatrices (setup->setup->stage);
    // The projection depends on the aspect ratio, so the ratio is brought up to date before the
    // matrix is published.
    projector->optics.updateInheritedAspectRatio();
    projector->optics.publishProjectionMatrix();
    screen->mapping.set (projector, true);
    ASSERT_NE (projector->optics.projectionMatrix.getMatrix(), glm::mat4 (1.0f));

    const auto drawn = render (*screen, *map);
    expectProjectedLeds (drawn, projector->optics.projectionMatrix.getMatrix(), glm::inverse (projector->worldMatrix.getMatrix()));
}
TEST_F (VirtualScreensGLTest, EachFixturePixelReadsTheCanvasWhereTheCameraSeesIt)
{
    // An 8 × 8 screen fixture type whose content is the 8 × 8 area at the map's top right, beside
    // the LED area; one fixture of it stands in front of the LED screen.
    makeLedStage();
    // The content covers columns 84 to 91 and rows 0 to 7. The LED area ends at column 79, which
    // leaves four empty columns between them and four more, 92 to 95, on the right.
    constexpr int left = 84, size = 8;
    auto& content = setup->addArea (*map, { (float) size / mapWidth, (float) size / mapHeight }, { (float) left / mapWidth, 0.0f });
    content.resolution.setResolution ({ size, size });
    vimortest::Held typeHolder (make<vimor::ScreenFixtureType> ("ScreenFixtureType"));
    auto* type = typeHolder.as<vimor::ScreenFixtureType>();
    type->resolution.setSize (size, size, true);
    type->colorContent.set (&content, true);
    type->bindToEngine (frames.engine);
    // The type is preloaded before its geometry is built; unload at the end of the test is the
    // counterpart.
    ASSERT_TRUE (type->preload());
    auto* fixture = make<vimor::SingleFixture> ("SingleFixture");
    fixture->type.set (type, true);
    setup->setup->stage.elements.append (fixture, false);
    stagetest::placeAt (*fixture, { 0.0f, 0.0f, 0.0f });
    fixture->getPlacement()->setMatrix (glm::translate (glm::mat4 (1.0f), { -0.2f, 0.1f, 0.4f }) * glm::rotate (glm::mat4 (1.0f), glm::radians (-15.0f), { 0.0f, 1.0f, 0.0f }));
    vimor::updateStageWorldMatrices (setup->setup->stage);
    std::vector<vimor::FixtureStageElement*> fixtures { fixture };
    ASSERT_EQ (type->buildFixturesGeometry (fixtures), 1);
    screen->fixtureTypes.add (type, true, true);

    auto* frustum = new vimor::FieldOfViewPerspectiveFrustum();
    auto* placement = new vimor::Matrix3dPlacement();
    placement->setMatrix (glm::translate (glm::mat4 (1.0f), { 0.1f, 0.0f, 3.0f }));
    vimortest::Held camera (new vimor::AffineCamera (placement, frustum));
    frustum->publishProjectionMatrix();
    screen->mapping.set (camera.object, true);
    const glm::mat4 projection = frustum->projectionMatrix.getMatrix(), view = glm::inverse (camera.as<vimor::AffineCamera>()->getWorldMatrix());

    const auto drawn = render (*screen, *map);
    // A fixture's pixels start at its own origin inside the type's content, which itself starts at
    // column 84 of the map. With a fixture origin of (0, 0), pixel coordinate (3, 2) is read at
    // (87, 2), index 2 * 96 + 87 = 279.
    const auto origin = glm::ivec2 (left, 0) + fixture->getPixelOrigin();
    for (int i = 0; i < type->getNumPixels(); ++i)
    {
        const auto pixel = type->getPixel (i);
        // Pixel positions are relative to the fixture, so its world matrix places them on the
        // stage.
        const glm::vec4 world = fixture->worldMatrix.getMatrix() * glm::vec4 (pixel.position, 1.0f);
        const glm::vec4 clip = projection * view * world;
        const float u = 0.5f + 0.5f * clip.x / clip.w, v = 0.5f - 0.5f * clip.y / clip.w;
        ASSERT_TRUE (u > 0.01f && u < 0.99f && v > 0.01f && v < 0.99f) << "fixture pixel " << i;
        const auto at = origin + pixel.coordinate;
        const auto& actual = drawn[(size_t) (at.y * mapWidth + at.x)];
        const Pixel expected { (int) std::lround (u * 255.0f), (int) std::lround (v * 255.0f), 0, 255 };
        for (size_t c = 0; c < 4; ++c)
            ASSERT_NEAR (actual[c], expected[c], 2) << "fixture pixel " << i << " at " << at.x << "," << at.y << " component " << c;
    }
    // Column 92 is the first one to the right of the area; it must be empty over the full height
    // of the map.
    for (int y = 0; y < mapHeight; ++y)
        EXPECT_EQ (drawn[(size_t) (y * mapWidth + left + size)][3], 0) << "beside the fixture's area, row " << y;
    type->unload();
}

TEST_F (VirtualScreensGLTest, TheUVMapIsRedrawnOnlyWhenWhatItShowsChanges)
{
    // Beside the LED screen, a second one in the map's left strip and a third in another map.
    makeLedStage();
    // Columns 0 to 15 over the full height, which touch the LED area without overlapping it.
    auto& strip = setup->addArea (*map, { (float) ledLeft / mapWidth, 1.0f }, {});
    // Translating on the right of the matrix moves the screen along its own X axis: with half
    // widths of 0.8 m and 0.1 m, centres 1 m apart leave a gap of 0.1 m.
    auto& second = setup->addLedScreen (&strip, { 8, 24 }, { 0.2f, 0.6f }, glm::translate (ledMatrix, { -1.0f, 0.0f, 0.0f }));
    auto& otherMap = setup->addMap (16, 16);
    auto& third = setup->addLedScreen (&otherMap.rootArea, { 16, 16 }, { 0.4f, 0.4f }, glm::translate (ledMatrix, { 1.0f, 0.0f, 0.0f }));
    vimortest::Held fixtureType (stagetest::make<stagetest::TestFixtureType> ("TestFixtureType"));
    screen->fixtureTypes.add (fixtureType.object, true, true);
    auto* projector = make<vimor::VideoProjector> ("VideoProjector");
    setup->setup->stage.elements.append (projector, false);
    // A new placement reaches the world matrices only through the stage update, so both are done
    // together.
    const auto projectorAt = [&] (float x) {
        projector->getPlacement()->setMatrix (glm::translate (glm::mat4 (1.0f), { x, 0.0f, 4.0f }));
        vimor::updateStageWorldMatrices (setup->setup->stage);
    };
    projectorAt (0.0f);
    projector->optics.publishProjectionMatrix();
    screen->mapping.set (projector, true);
    // The screens and the mapping were added after makeLedStage refreshed, so the impacted
    // displays are gathered again. All three count, including the one in the other map.
    refresh();
    ASSERT_EQ (screen->impactedElements.size(), 3);

    auto drawn = render (*screen, *map);
    // The first render for a map creates its UV renderer and draws the UV map once; that renderer
    // is watched through all the edits.
    ASSERT_EQ (screen->getUVRenderers().size(), 1u);
    auto* uv = screen->getUVRenderers()[0].get();
    EXPECT_EQ (uv->getNumRenderUVCalls(), 1);
    // Row 24, column 8 is the middle of the strip.
    EXPECT_EQ (drawn[(size_t) (24 * mapWidth + 8)][3], 255) << "the strip's screen is drawn";

    // Starts from the current world matrix, so repeated moves of one element add up, each along
    // its own X axis.
    const auto moved = [&] (vimor::StageElement& element, float x) {
        element.getPlacement()->setMatrix (glm::translate (element.worldMatrix.getMatrix(), { x, 0.0f, 0.0f }));
        vimor::updateStageWorldMatrices (setup->setup->stage);
    };
    struct Edit
    {
        const char* what;
        std::function<void()> apply;
        // Number of UV redraws expected from the edit and the one render after it.
        int redraws;
    };
    // The edits build on one another, so their order matters: a move of the inactive display must
    // come after it was made inactive, and a move of the display without source after its source
    // was unset. The new area offset of 0.17 is 16.32 pixels instead of 16, a shift of a third of
    // a pixel.
    const std::vector<Edit> edits {
        { "nothing", [] {}, 0 },
        { "moving the projector", [&] { projectorAt (0.05f); }, 1 },
        { "editing the frustum", [&] { projector->optics.throwRatio.setValue (projector->optics.throwRatio.getValue() * 1.1); }, 1 },
        { "moving an impacted display", [&] { moved (*leds, 0.01f); }, 1 },
        { "moving a source area", [&] { static_cast<pipelinetest::AreaTestPlacement*> (area->getPlacement())->offsetX.setValue (0.17); map->updateAreas(); }, 1 },
        { "editing a display of another map", [&] { moved (third, 0.1f); }, 0 },
        { "editing a selected fixture type", [&] { fixtureType.as<vimor::Element>()->label.setValue ("Edited"); }, 1 },
        { "making a display inactive", [&] { second.setActivation (qel::ActivationState::inactive); }, 1 },
        { "moving the inactive display", [&] { moved (second, 0.1f); }, 0 },
        { "unsetting a display's source", [&] { leds->source.set (nullptr, true); }, 1 },
        { "moving the display without source", [&] { moved (*leds, 0.1f); }, 0 },
    };
    for (const auto& edit : edits)
    {
        // Taken before the edit, so a redraw made by the edit itself would count too.
        const int before = uv->getNumRenderUVCalls();
        edit.apply();
        drawn = render (*screen, *map);
        EXPECT_EQ (uv->getNumRenderUVCalls() - before, edit.redraws) << edit.what;
    }
    // The last edits have left the map with one inactive display and one without source, so no
    // pixel may be covered.
    for (const auto& p : drawn)
        ASSERT_EQ (p[3], 0) << "neither the inactive display nor the one without source is drawn";

    // A render for a map the screen does not feed draws nothing and creates no UV renderer.
    auto& unfed = setup->addMap (8, 8);
    // No display shows an area of this map.
    for (const auto& p : render (*screen, unfed))
        ASSERT_EQ (p[3], 0);
    EXPECT_EQ (screen->getUVRenderers().size(), 1u);

    // The other map gets its own renderer, dropped once the map is deleted.
    render (*screen, otherMap);
    ASSERT_EQ (screen->getUVRenderers().size(), 2u);
    setup->setup->contentMaps.remove (&otherMap, true);
    // Renders for the remaining map, because the renderer of the deleted one is dropped by a later
    // render.
    render (*screen, *map);
    ASSERT_EQ (screen->getUVRenderers().size(), 1u);
    // The surviving renderer must be the same object, not a new one made in its place.
    EXPECT_EQ (screen->getUVRenderers()[0].get(), uv);

    // Without mapping the cleared map stays transparent.
    leds->source.set (area, true);
    screen->mapping.set (nullptr, true);
    const int before = uv->getNumRenderUVCalls();
    for (const auto& p : render (*screen, *map))
        ASSERT_EQ (p[3], 0);
    // Losing the mapping is a change as well: the UV map is redrawn once, with nothing in it.
    EXPECT_EQ (uv->getNumRenderUVCalls(), before + 1);
}

TEST_F (VirtualScreensGLTest, ANewUVPixelTypeOnAnActiveScreenRecreatesTheRenderers)
{
    makeLedStage();
    // The projection is not published, as this test looks at the renderers and not at the pixels.
    vimortest::Held camera (new vimor::AffineCamera (new vimor::Matrix3dPlacement(), new vimor::FieldOfViewPerspectiveFrustum()));
    screen->mapping.set (camera.object, true);
    render (*screen, *map);
    ASSERT_EQ (screen->getUVRenderers().size(), 1u);

    screen->uvPixelType.setValue (graphics::PixelType::hdr16Bits);
    EXPECT_EQ (screen->getUVRenderers().size(), 1u) << "an inactive screen keeps its renderers";

    // Only an active screen reacts to the pixel type, so it is preloaded and then activated before
    // the next change.
    screen->preloadRecursively();
    ASSERT_TRUE (screen->activateRecursively());
    screen->uvPixelType.setValue (graphics::PixelType::hdr32Bits);
    // The change drops the renderers at once; the next render creates them with the new type.
    EXPECT_TRUE (screen->getUVRenderers().empty());
    render (*screen, *map);
    ASSERT_EQ (screen->getUVRenderers().size(), 1u);
    auto& uv = *screen->getUVRenderers()[0];
    // A count of 1 shows a new renderer, since the old one had already drawn once.
    EXPECT_EQ (uv.getNumRenderUVCalls(), 1);
    auto* colour = dynamic_cast<graphics::ColorRenderTargetParameters*> (uv.getParameters().renderTargets[0]);
    ASSERT_NE (colour, nullptr);
    EXPECT_EQ (colour->type.get(), graphics::PixelType::hdr32Bits);

    // Deactivating drops the renderers without any further render.
    screen->deactivateRecursively (true, true);
    EXPECT_TRUE (screen->getUVRenderers().empty());
}
} // namespace virtualScreensGLTest
