// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Display fixture types on Mesa: the stage preview draws each pixel of every fixture at its world
// position, as a dot of the preview's size and mode scaled by its luminosity; renderOnContentMap
// draws, in each fixture's rectangle of the colour content, where each pixel lies in the venue.
#include "FixtureTestSupport.h"

#include "../../../../Libraries/VimorSDK/Graphics/Renderer/RendererGLTestSupport.h"
#include "../../../../Libraries/VimorSDK/Project/Stage/StageTestSupport.h"
#include "Libraries/Framework/Runtime/ServiceTestSupport.h"

#include "Libraries/Framework/Runtime/Service.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"
#include "Libraries/VimorSDK/Project/Stage/StageDisplayColorizer.h"
#include "Libraries/VimorSDK/Project/Stage/StageRenderingOptions.h"

#include <glm/gtc/matrix_transform.hpp>

#include <deque>
#include <optional>
#include <set>

namespace fixturePreviewGLTest
{
using namespace fixturetest;

/** The rendering service as elements find it: its name and its graphics context. */
class PreviewRenderingStandIn : public qel::Service
{
    QEL_OBJECT (PreviewRenderingStandIn, qel::Service)

public:
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&PreviewRenderingStandIn::graphicsContext, "OwnedPointer(GraphicsContext)", "graphicsContext"); }
    // The constructor relies on the class having been declared: SetUpTestSuite does that before
    // GoogleTest constructs a test object, and with it the rendering member.
    PreviewRenderingStandIn() : qel::Service ("rendering")
    {
        setClass (staticMetaClass);
        graphicsContext.setParent (this);
    }
    // The graphics context belongs to the test, so the pointer is released here rather than left
    // to delete it.
    ~PreviewRenderingStandIn() override { graphicsContext.release(); }
    qel::ExecutionContext& getExecutionContext() override { return context; }
    qel::OwnedPointer<graphics::GraphicsContext> graphicsContext { nullptr };
    qel::ExecutionContext context;
};

/** Draws the world position p of each located fragment as (p / 4 + 0.5, 1); transparent elsewhere. */
class WorldPositionColorizer : public vimor::StageDisplayColorizer
{
    QEL_OBJECT (WorldPositionColorizer, vimor::StageDisplayColorizer)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // The shader is stored as state of the class, not of an instance. The mapping fits
        // coordinates from -2 to 2 into the 0 to 1 a colour can hold: 0.3 becomes 0.575, about 147
        // of 255. Alpha 0 marks fragments without a position, which the test uses to tell drawn
        // from undrawn pixels.
        c.getClass().setState ("shaderSourceCode", std::make_shared<qel::State> (juce::String ("#include \"StageDisplayColorizer.kglsl\"\n"
                                                                                               "struct FixtureWorldPositionColorizer : StageDisplayColorizer\n{\n"
                                                                                               "    vec4 compute (const in FragmentAttributes attributes)\n    {\n"
                                                                                               "        vec3 p;\n"
                                                                                               "        if (! getWorldPosition (attributes, p))\n"
                                                                                               "            return vec4 (0.0);\n"
                                                                                               "        return vec4 (p * 0.25 + 0.5, 1.0);\n"
                                                                                               "    }\n};\n")));
    }
};

// A test calls addFixture for each fixture, then prepare on their type, then draws into a target
// from beginTarget and reads the pixels back.
class FixturePreviewGLTest : public renderertest::RendererGLTest
{
protected:
    static void SetUpTestSuite()
    {
        serviceTestSupport::ensureServiceClasses();
        ensureFixtureTestClasses();
        stagetest::ensureStageTestClasses();
        auto& top = qel::getTopLevelLibrary();
        // The top-level library outlives the suite, so the lookup keeps a repeated run from
        // declaring the classes twice. It works because getName returns the same string.
        if (top.findChildLibrary ("FixturePreviewGLTests") == nullptr)
        {
            struct Library : qel::Library
            {
                Library()
                {
                    qel::declareClass<PreviewRenderingStandIn> (*this, "FixturePreviewRenderingStandIn", "Service");
                    qel::declareClass<WorldPositionColorizer> (*this, "FixtureWorldPositionColorizer", "StageDisplayColorizer");
                }
                juce::String getName() const override { return "FixturePreviewGLTests"; }
            };
            top.addChildLibrary (new Library());
        }
        // This static function hides the one of the base class, and GoogleTest calls just the most
        // derived, so the context's own setup has to be called by hand.
        opengltest::OpenGLContextTest::SetUpTestSuite();
    }

    void SetUp() override
    {
        RendererGLTest::SetUp();
        // A skip or fatal failure in the base SetUp returns to this point instead of ending the
        // test. TearDown still runs afterwards, so what it does must also work with no fixtures
        // and a null program.
        if (IsSkipped() || HasFatalFailure())
            return;
        program = std::make_unique<serviceTestSupport::ServiceProgram> (std::vector<qel::Service*> { &rendering });
        rendering.recordThreadId();
        rendering.graphicsContext.set (context.get(), false);
    }

    void TearDown() override
    {
        // Fixtures go first, while the service and its program still exist. The service then lets
        // go of the context before the base class tears down.
        fixtures.clear();
        rendering.graphicsContext.release();
        program.reset();
        RendererGLTest::TearDown();
    }

    /** A fixture of type placed by matrix, at an explicit rectangle origin when given (fractions). */
    vimor::SingleFixture* addFixture (vimor::FixtureType* type, const glm::mat4& matrix, std::optional<glm::vec2> uv = {})
    {
        // A deque does not move its elements as it grows, so earlier holders stay where they are
        // when another fixture is added.
        auto& held = fixtures.emplace_back ("SingleFixture");
        held->type.set (type, true);
        stagetest::placeAt (*held, glm::vec3 (0.0f));
        held->getPlacement()->setMatrix (matrix);
        if (uv)
        {
            held->uvCoordinates.enabled.setValue (true);
            held->uvCoordinates->setVector (*uv, true);
        }
        // No stage update runs in these tests, so the world matrices are computed here. The
        // geometry and the expected positions of the content map test both depend on them.
        vimor::updateStageWorldMatrices (*held);
        return held.get();
    }

    /** Binds type to the engine, preloads it and builds its geometry from the fixtures; the type
        releases its pass when it goes, before the context. */
    void prepare (vimor::DisplayFixtureType& type)
    {
        type.bindToEngine (frames.engine);
        ASSERT_TRUE (type.preload());
        // The list takes in whatever addFixture has made so far, in that order, so all fixtures
        // must be added before prepare is called.
        std::vector<vimor::FixtureStageElement*> list;
        for (auto& f : fixtures)
            list.push_back (f.get());
        type.buildFixturesGeometry (list);
    }

    // Members are destroyed in reverse order, so the service, declared first, outlives the program
    // that holds its address.
    PreviewRenderingStandIn rendering;
    std::unique_ptr<serviceTestSupport::ServiceProgram> program;
    compoTestSupport::FrameEngine frames;
    std::deque<Held<vimor::SingleFixture>> fixtures;
};

TEST_F (FixturePreviewGLTest, ThePreviewDrawsEachPixelAsADotOfItsSizeAndModeScaledByLuminosity)
{
    // A strip of three LEDs 0.3 m apart, centred, on a fixture moved 0.1 m up; seen head-on
    // through 1 m × 1 m over 100 × 100 pixels the LEDs sit at columns 20, 50 and 80 of row 60.
    // Without a content cache the LEDs show white.
    constexpr int side = 100;
    Map content ({ 3, 1 });
    Typed<vimor::StripFixtureType> strip ("StripFixtureType", content);
    strip->numberOfLeds.setValue (3);
    // The pitch is in millimetres. With centering 0.5 the LEDs lie at x = -0.3, 0 and 0.3 m.
    strip->pitch.setValue (300.0);
    strip->centering.setValue (0.5);
    addFixture (strip.type, glm::translate (glm::mat4 (1.0f), { 0.0f, 0.1f, 0.0f }));
    prepare (*strip.type);
    // The geometry holds one vertex per LED, whatever the dot's size or shape.
    ASSERT_EQ (strip->getPointGeometry().getNumVertices(), 3u);

    vimor::StageRenderingOptions options;
    const vimor::StageRenderingParameters parameters { .options = &options };
    struct Case
    {
        vimor::LedPreviewMode::Value mode;
        double sizeMm, luminosity;
        // A pixel covers 10 mm, so a 100 mm quad is 10 × 10 = 100 pixels and a 200 mm one 400. The
        // sprite is a disc: 200 mm across gives a radius of 10 pixels and an area of about 314.
        double areaEach; // lit pixels per LED
        // White at luminosity 0.5 is 127.5, hence 128 with a tolerance of 1.
        int centre;      // red at each LED's centre; -1 not checked
    };
    const Case cases[] = {
        { vimor::LedPreviewMode::cameraFacingQuad, 100.0, 1.0, 100.0, 255 },
        { vimor::LedPreviewMode::cameraFacingQuad, 200.0, 0.5, 400.0, 128 },
        { vimor::LedPreviewMode::orientedQuad, 100.0, 1.0, 100.0, 255 },
        { vimor::LedPreviewMode::cameraFacingSprite, 200.0, 1.0, 3.14159265 * 100.0, -1 },
    };
    for (const auto& c : cases)
    {
        // The preview settings change without another call to prepare, so they have to take effect
        // at drawing time.
        strip->preview.mode.setValue (c.mode);
        strip->preview.size.setValue (c.sizeMm);
        strip->preview.luminosity.setValue (c.luminosity);
        auto& renderer = beginTarget (false, side, side);
        // The orthographic volume is 1 m wide and high, so x = -0.3 lands at (-0.3 + 0.5) × 100 =
        // column 20. The view matrix is the identity, which makes the oriented quad cover the same
        // area as the camera-facing one.
        renderer.setCamera (vimor::ConcreteGraphicsRenderer::getInverseBaseWindowMatrix() * glm::ortho (-0.5f, 0.5f, -0.5f, 0.5f, -10.0f, 10.0f), glm::mat4 (1.0f), nullptr);
        renderer.enterCamera();
        strip->renderFixturesPreview (renderer, parameters);
        renderer.exitCamera();
        int lit = 0;
        std::array<int, 3> litPerLed {};
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                if (readPixel (x, y)[0] > 0)
                {
                    ++lit;
                    // Columns 5 to 34 count for the first LED, 35 to 64 for the second and 65 to
                    // 94 for the third; the clamp keeps stray pixels at the right edge inside the
                    // array.
                    litPerLed[(size_t) std::clamp ((x - 5) / 30, 0, 2)]++;
                }
        std::vector<int> centres;
        for (int x : { 20, 50, 80 })
            centres.push_back (readPixel (x, 60)[0]);
        // Column 35 is midway between two LEDs. Even 200 mm dots reach just 10 pixels from their
        // centres, to about 30 and from 40, so it must stay black.
        const int between = readPixel (35, 60)[0];
        target->finishRender (1);
        const auto label = "mode " + std::to_string ((int) c.mode) + " size " + std::to_string (c.sizeMm);
        // The tolerance leaves room for rasterized disc edges: about 28 pixels of 942 for the
        // three sprites together, and 16 of 314 for each one below.
        EXPECT_NEAR (lit, 3 * c.areaEach, 3 * c.areaEach * 0.03) << label;
        for (int n : litPerLed)
            EXPECT_NEAR (n, c.areaEach, c.areaEach * 0.05) << label;
        EXPECT_EQ (between, 0) << label;
        if (c.centre >= 0)
            for (int v : centres)
                EXPECT_NEAR (v, c.centre, 1) << label;
        else
            for (int v : centres)
                EXPECT_GT (v, 0) << label;
    }
}

TEST_F (FixturePreviewGLTest, OnAContentMapEachFixturesRectangleHoldsItsPixelsWorldPositions)
{
    // A 4 × 4 screen type (0.1 m pitch) whose content is a 16 × 16 map: one fixture at the
    // rectangle (0, 0), turned 30° about y and moved; another at (8, 8), moved along -x.
    Map content ({ 16, 16 });
    Typed<vimor::ScreenFixtureType> screen ("ScreenFixtureType", content);
    screen->resolution.setSize (4, 4, true);
    // The rotation applies first, about the fixture's own origin, then the move. The turn makes z
    // vary along x, so the third component is tested with differing values too.
    const glm::mat4 first = glm::translate (glm::mat4 (1.0f), { 0.3f, -0.2f, 0.5f }) * glm::rotate (glm::mat4 (1.0f), glm::radians (30.0f), { 0.0f, 1.0f, 0.0f });
    const glm::mat4 second = glm::translate (glm::mat4 (1.0f), { -0.6f, 0.1f, 0.0f });
    auto* a = addFixture (screen.type, first);
    // The origin is a fraction of the map: 0.5 × 16 gives pixel 8 on both axes. The first fixture
    // has no explicit origin and is expected at (0, 0).
    auto* b = addFixture (screen.type, second, glm::vec2 (0.5f, 0.5f));
    prepare (*screen.type);
    // The lookup uses the name given to declareClass, which differs from the C++ class name.
    vimortest::Held colorizerHeld (qel::findClassByName ("FixtureWorldPositionColorizer")->createObject (nullptr));
    auto& colorizer = *colorizerHeld.as<vimor::StageDisplayColorizer>();

    auto& renderer = beginTarget (false, 16, 16);
    screen->renderOnContentMap (renderer, *content.map, colorizer);
    std::array<std::array<std::array<int, 4>, 16>, 16> drawn {};
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
        {
            // readPixel counts rows from the bottom while map coordinates count from the top, so
            // map row 0 is read from row 15.
            const auto p = readPixel (x, 15 - y);
            drawn[(size_t) y][(size_t) x] = { p[0], p[1], p[2], p[3] };
        }
    target->finishRender (1);

    std::set<std::pair<int, int>> covered;
    for (auto [fixture, origin] : { std::pair { a, glm::ivec2 (0, 0) }, std::pair { b, glm::ivec2 (8, 8) } })
        for (int i = 0; i < screen->getNumPixels(); ++i)
        {
            const auto pixel = screen->getPixel (i);
            // The expected position is computed on the CPU from the fixture's matrix,
            // independently of the shader.
            const glm::vec3 world = glm::vec3 (fixture->worldMatrix.getMatrix() * glm::vec4 (pixel.position, 1.0f));
            const auto at = origin + pixel.coordinate;
            covered.insert ({ at.x, at.y });
            const auto& actual = drawn[(size_t) at.y][(size_t) at.x];
            // Two levels of 255 are about 0.03 m. Neighbouring pixels 0.1 m apart differ by about
            // 6 levels along an axis, so a position shifted by one pixel would fail.
            for (int k = 0; k < 3; ++k)
                ASSERT_NEAR (actual[(size_t) k], (world[k] * 0.25f + 0.5f) * 255.0f, 2.0f) << "pixel " << i << " at " << at.x << "," << at.y << " component " << k;
            ASSERT_EQ (actual[3], 255);
        }
    // The two 4 × 4 rectangles cover 32 of the 256 pixels; the others must keep alpha 0, which
    // shows that nothing spills over the edges.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if (covered.count ({ x, y }) == 0)
            {
                ASSERT_EQ (drawn[(size_t) y][(size_t) x][3], 0) << "uncovered " << x << "," << y;
            }

    // Another map, or a type without colour content, draws nothing.
    Map other ({ 16, 16 });
    // Step 0 uses a map of the same size, so the map's identity must decide, not its dimensions.
    // Step 1 removes the type's content for good and therefore comes last.
    for (int step = 0; step < 2; ++step)
    {
        auto& again = beginTarget (false, 16, 16);
        if (step == 0)
            screen->renderOnContentMap (again, *other.map, colorizer);
        else
        {
            screen->colorContent.set (nullptr, true);
            // This is the map that was drawn on before, so an empty result can be put down to the
            // removed content.
            screen->renderOnContentMap (again, *content.map, colorizer);
        }
        int lit = 0;
        // Alpha is counted rather than colour, because a drawn position of -2 on every axis would
        // be black.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                lit += readPixel (x, y)[3] != 0;
        target->finishRender (1);
        EXPECT_EQ (lit, 0) << "step " << step;
    }
}
} // namespace fixturePreviewGLTest
