// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Stage rendering without GL: the options, which lights a pass pushes, the order of the renderer
// calls, the native 3D content and what a surface draws in each mode.
#include "../../Graphics/Renderer/RendererTestSupport.h"
#include "StageTestSupport.h"

#include "Libraries/Framework/Object/View.h"
#include "Libraries/Framework/State/StateTextWriter.h"
#include "Libraries/VimorSDK/Graphics/Texture/DepthMap.h"
#include "Libraries/VimorSDK/Layer/3d/DefaultLightShader.h"
#include "Libraries/VimorSDK/Layer/LayerInterpreters.h"
#include "Libraries/VimorSDK/Layer/VideoRasterizerCache.h"
#include "Libraries/VimorSDK/Project/Stage/StageRendering.h"
#include "Libraries/VimorSDK/Project/Stage/StageRenderingOptions.h"
#include "Libraries/VimorSDK/Project/Stage/StageRenderingProjector.h"

namespace stageRenderingTest
{
/** Records the light pushes and pops and the order of the state calls. */
class RecordingRenderer : public vimor::DummyGraphicsRenderer
{
public:
    void pushLights (const std::vector<vimor::LightShader*>& lights) override
    {
        // Keeps a copy of the list, so the pushed lights can be compared after the pass. The log
        // gets just their number.
        pushed.push_back (lights);
        log << "lights+" << (int) lights.size() << " ";
    }
    void popLights (int count) override { log << "lights-" << count << " "; }
    // Writes test and write as two digits: "depth(11)" means both are on.
    void pushDepthState (bool test, bool write) override { log << "depth(" << (int) test << (int) write << ") "; }
    void popDepthState() override { log << "depth- "; }
    void enterCamera() override { log << "camera "; }
    void exitCamera() override { log << "camera- "; }
    // Recorded whether or not helpers are displayed. The decision is left to the caller, which is
    // what the tests look at.
    void helper (qel::Object* object) override { helpers.push_back (object); }
    bool areHelpersDisplayed() override { return displaysHelpers; }

    std::vector<std::vector<vimor::LightShader*>> pushed;
    std::vector<qel::Object*> helpers;
    juce::String log;
    bool displaysHelpers = false;
};

/** An LED screen kind that lights with a light of its own. */
class LitLedScreen : public stagetest::TestLedScreen
{
    QEL_OBJECT (LitLedScreen, stagetest::TestLedScreen)

public:
    // The light is a member of the screen, so it lives exactly as long; the parent link ties it
    // into the object tree.
    LitLedScreen() { light.setParent (this); }
    vimor::LightShader* getLightShader (vimor::Texture* texture) override
    {
        // Counts the requests, so a test can tell "not asked" from "asked and left out".
        ++asked;
        lastTexture = texture;
        return &light;
    }
    void renderStageHelpers (vimor::GraphicsRenderer& renderer, const vimor::StageRenderingParameters& parameters) override
    {
        // Notes the flags and then goes on to the base class, so the screen still renders like any
        // other.
        passes.push_back ({ parameters.flatPass, parameters.helperPass });
        stagetest::TestLedScreen::renderStageHelpers (renderer, parameters);
    }
    vimor::DefaultLightShader light;
    int asked = 0;
    vimor::Texture* lastTexture = nullptr;
    /** The flat and helper flags of each stage render. */
    std::vector<std::pair<bool, bool>> passes;
};

/** A projector: a stage element in the projectors' visiting slot with a light of its own. */
class TestProjector : public vimor::StageElement, public vimor::StageRenderingProjector
{
    QEL_OBJECT (TestProjector, vimor::StageElement)

public:
    TestProjector()
    {
        light.setParent (this);
        depthMap.setParent (this);
    }
    // Light collection finds projectors through this visitor call. Without it the element would be
    // visited as an ordinary stage element and its light would not be collected.
    void accept (vimor::ElementVisitor& visitor) override { visitor.visitVideoProjector (*this); }
    vimor::Texture* getInputTexture (vimor::VideoRasterizerCache&) override { return nullptr; }
    // Null plays a projector without a depth map, which has to be left out of the lights. The
    // counter rises in both cases.
    vimor::DepthMap* getDepthMap() override
    {
        ++depthPasses;
        return hasDepth ? &depthMap : nullptr;
    }
    vimor::LightShader* getLightShader (vimor::Texture* texture, vimor::DepthMap*, double maxIllumination) override
    {
        // Stores what the pass handed over, so the texture and the limit can be checked after
        // rendering.
        lastTexture = texture;
        lastMaximum = maxIllumination;
        return &light;
    }

    vimor::DefaultLightShader light;
    vimor::EmptyDepthMap depthMap;
    bool hasDepth = true;
    int depthPasses = 0;
    vimor::Texture* lastTexture = nullptr;
    double lastMaximum = 0.0;
};

/** A renderable counting its draws and remembering the interpreter's flags. */
class CountedRenderable : public vimor::Renderable
{
    QEL_OBJECT (CountedRenderable, vimor::Renderable)

public:
    void render (vimor::GraphicsRenderer&, const vimor::LayerInterpreter& interpreter) override
    {
        ++draws;
        // True only for a pure 3D interpreter that fills more than depth and does not expand
        // compositions. The value is that of the latest draw.
        pure3d = dynamic_cast<const vimor::Pure3dLayerInterpreter*> (&interpreter) != nullptr && ! interpreter.isDepthOnly() && ! interpreter.expandsCompositions();
    }
    int draws = 0;
    bool pure3d = false;
};

/** A node user remembering how it was asked to draw. */
class TestNodeUser : public vimor::NodeUser
{
    QEL_OBJECT (TestNodeUser, vimor::NodeUser)

public:
    void renderNode (vimor::GraphicsRenderer&, const vimor::LayerInterpreter& interpreter, vimor::Geometry&, double opacity) override
    {
        ++draws;
        // The counterpart of pure3d above: here the interpreter has to expand compositions.
        expanding = interpreter.expandsCompositions() && ! interpreter.isDepthOnly();
        lastOpacity = opacity;
    }
    // Accepts any geometry, so that a draw cannot be missing because the shape was refused.
    bool acceptsGeometry (vimor::GeometryProperty::Value) override { return true; }
    int draws = 0;
    bool expanding = false;
    double lastOpacity = 0.0;
};

class StageRenderingTestLibrary : public qel::Library
{
public:
    // The bases are given by name and have to be registered already; TestLedScreen comes from the
    // stage test classes, so those must be set up before this library.
    StageRenderingTestLibrary()
    {
        qel::declareClass<LitLedScreen> (*this, "LitLedScreen", "TestLedScreen");
        qel::declareClass<TestProjector> (*this, "TestProjector", "StageElement");
        qel::declareClass<CountedRenderable> (*this, "CountedRenderable", "Renderable");
        qel::declareClass<TestNodeUser> (*this, "TestNodeUser", "NodeUser");
    }
    ~StageRenderingTestLibrary() override
    {
        // Iterates over a copy, since removeClass changes the library's own list, and takes the
        // classes out in reverse order of registration.
        const auto classes = getClasses();
        for (auto it = classes.rbegin(); it != classes.rend(); ++it)
            removeClass (*it);
    }
    juce::String getName() const override { return "StageRenderingTests"; }
};

// Each test gets an empty root, default options and no emitters. populate fills the root, render
// runs one pass with a fresh recorder.
class StageRendering : public stagetest::StageTest
{
protected:
    static void SetUpTestSuite()
    {
        // The base suite registers TestLedScreen, from which LitLedScreen derives, so it has to
        // run before the library is initialized.
        stagetest::StageTest::SetUpTestSuite();
        auto* library = new StageRenderingTestLibrary();
        // The top-level library takes the new library over; it is taken out again by name below.
        qel::getTopLevelLibrary().addChildLibrary (library);
        library->initialize();
    }
    static void TearDownTestSuite()
    {
        // The derived kinds go before the base suite removes the classes they build on.
        qel::getTopLevelLibrary().removeChildLibrary ("StageRenderingTests");
        stagetest::StageTest::TearDownTestSuite();
    }

    /** A root with an LED screen and a projector, both active unless said otherwise. */
    void populate (bool withScreen, bool withProjector)
    {
        // The root's list takes the new elements; screen and projector are plain pointers into it.
        // A flag that is false leaves its pointer as it was, so a caller that refills the root has
        // to reset both.
        if (withScreen)
        {
            screen = stagetest::make<LitLedScreen> ("LitLedScreen");
            root->elements.append (screen, false);
        }
        if (withProjector)
        {
            projector = stagetest::make<TestProjector> ("TestProjector");
            root->elements.append (projector, false);
        }
    }

    /** The lights renderStage pushed. */
    std::vector<vimor::LightShader*> render (vimor::StageRenderingMode::Value mode, bool leds, bool projectors, bool depthOnly)
    {
        // The options stay as set after the call, so a later pass in the same test starts from
        // these values.
        options.renderingMode.setValue (mode);
        options.ledLights.setValue (leds);
        options.videoProjectorLights.setValue (projectors);
        vimortest::Held holder (new RecordingRenderer());
        auto& renderer = *holder.as<RecordingRenderer>();
        // Runs without a cache, so the emitters get their fallback textures.
        vimor::renderStage (*root, renderer, options, nullptr, depthOnly);
        // Copied out because the renderer goes away with holder at the end of this function.
        lastLog = renderer.log;
        // An empty result stands for no push as well as for a push of an empty list; lastLog tells
        // them apart.
        auto result = renderer.pushed.empty() ? std::vector<vimor::LightShader*>() : renderer.pushed.front();
        // A pass may push its lights once at most. EXPECT is used because googletest's ASSERT
        // macros need a function that returns void.
        EXPECT_LE (renderer.pushed.size(), 1u);
        return result;
    }

    // Declared first, so the resources exist before the root and the options and are destroyed
    // after them.
    renderertest::ScopedResources resources;
    layer3dtest::Held<vimor::RootStageNode> root { "RootStageNode" };
    vimor::StageRenderingOptions options;
    LitLedScreen* screen = nullptr;
    TestProjector* projector = nullptr;
    juce::String lastLog;
};

TEST_F (StageRendering, NewOptionsSimulateWithBothLightKindsAndTheirEditabilityFollowsTheMode)
{
    vimortest::Held created (qel::findClassByName ("StageRenderingOptions")->createObject (nullptr));
    // Checks the member built by the constructor and an object made through the class, so that
    // defaults in code and in the registered class cannot drift apart.
    for (auto* o : { &options, created.as<vimor::StageRenderingOptions>() })
    {
        ASSERT_NE (o, nullptr);
        EXPECT_EQ (o->getMode(), vimor::StageRenderingMode::simulation);
        EXPECT_TRUE (o->videoProjectorLights.getValue());
        EXPECT_TRUE (o->ledLights.getValue());
        EXPECT_TRUE (o->native3dContent.getValue());
        EXPECT_EQ (o->maxIllumination.getValue(), 500.0);
        EXPECT_EQ (o->maxBrightness.getValue(), 5000.0);
        EXPECT_EQ (o->defaultGammaValue.getValue(), 2.2);
    }

    // Collects the variables an editability answer depends on; an editor needs them to know when
    // to ask again.
    struct Recorder : qel::VariableDependenciesDeclarator
    {
        void declareDependency (qel::Object* o) override { objects.push_back (o); }
        std::vector<qel::Object*> objects;
    } recorder;
    EXPECT_TRUE (options.isVariableEditable (&options.maxIllumination, recorder));
    EXPECT_TRUE (options.isVariableEditable (&options.maxBrightness, recorder));
    EXPECT_FALSE (options.isVariableEditable (&options.native3dContent, recorder));
    EXPECT_TRUE (options.isVariableEditable (&options.ledLights, recorder));
    // Four questions give three dependencies: the first three answers follow the mode, while
    // ledLights can be edited in any case and declares none.
    ASSERT_EQ (recorder.objects.size(), 3u);
    EXPECT_EQ (recorder.objects[0], &options.renderingMode);

    // In preview the three mode-dependent answers turn round: the two light limits are locked and
    // the native content opens up.
    options.renderingMode.setValue (vimor::StageRenderingMode::preview);
    EXPECT_FALSE (options.isVariableEditable (&options.maxIllumination, recorder));
    EXPECT_FALSE (options.isVariableEditable (&options.maxBrightness, recorder));
    EXPECT_TRUE (options.isVariableEditable (&options.native3dContent, recorder));
}

TEST_F (StageRendering, OlderOptionsLoadSilentlyAndTheModesHaveTheirTexts)
{
    juce::String errors;
    // The first two names belong to older files and must pass without a report. The values after
    // them show that the rest is still read, the mode by its text.
    EXPECT_TRUE (vimortest::loadText (options, "{simulationMode = 2, additionalContent = {}, renderingMode = \"illumination\", ledLights = False}", errors));
    EXPECT_EQ (errors, "");
    EXPECT_EQ (options.getMode(), vimor::StageRenderingMode::illumination);
    EXPECT_FALSE (options.ledLights.getValue());

    auto* modes = dynamic_cast<qel::EnumerationClass*> (qel::findClassByName ("StageRenderingMode"));
    ASSERT_NE (modes, nullptr);
    ASSERT_EQ (modes->getNumElements(), 3);
    for (int i = 0; i < 3; ++i)
    {
        // Value and index must agree, and the text is what files store. Reordering or renaming the
        // modes would change the meaning of saved options.
        EXPECT_EQ (modes->getElementValue (i), i);
        EXPECT_EQ (modes->getElementName (i), juce::StringArray ({ "preview", "simulation", "illumination" })[i]);
    }
}

TEST_F (StageRendering, SimulationWithoutLightingElementsPushesTheRootsDefaultLight)
{
    // Both light kinds are on but the root is empty, so nothing is collected and the default light
    // steps in.
    const auto lights = render (vimor::StageRenderingMode::simulation, true, true, false);
    ASSERT_EQ (lights.size(), 1u);
    auto* light = dynamic_cast<vimor::DefaultLightShader*> (lights[0]);
    ASSERT_NE (light, nullptr);
    EXPECT_EQ (light, &root->getStageDefaultLight()) << "kept by the root and reused";
    const auto direction = light->direction.getVector();
    // A unit vector with the ratio 2 : 3 : 4, all parts negative: the length of (2, 3, 4) is the
    // root of 29, about 5.385, and 2 / 5.385 gives 0.3714.
    EXPECT_NEAR (direction.x, -0.3714f, 1e-4f);
    EXPECT_NEAR (direction.y, -0.5571f, 1e-4f);
    EXPECT_NEAR (direction.z, -0.7428f, 1e-4f);
    // The states are nested: lights, then depth with test and write on, then camera, undone in the
    // reverse order.
    EXPECT_EQ (lastLog, "lights+1 depth(11) camera camera- depth- lights-1 ");

    // Each pass sets the direction again, with notification.
    light->direction.setValue (glm::vec3 (0.0f, 0.0f, 1.0f), false);
    // Set up after the silent change above, so it counts just what the pass itself causes.
    vimortest::ChangeCounter changes (light->direction);
    // The same pointer comes back in another mode, so the light is reused and not made anew. Its
    // altered direction has to be replaced, since users of the light may have changed it.
    EXPECT_EQ (render (vimor::StageRenderingMode::illumination, false, true, false), lights);
    EXPECT_NEAR (light->direction.getVector().z, -0.7428f, 1e-4f);
    EXPECT_GT (changes.count, 0);
}

TEST_F (StageRendering, WhichLightsAPassPushes)
{
    using Mode = vimor::StageRenderingMode;
    // Names the expected set instead of the pointers, because the screen and the projector of a
    // case do not exist yet when the table is built.
    enum Expected
    {
        none,
        defaultLight,
        ledThenProjector,
        projectorOnly,
        ledOnly
    };
    struct Case
    {
        const char* name;
        Mode::Value mode;
        bool leds, projectors, depthOnly, withScreen, withProjector;
        Expected expected;
    };
    // Preview, depth-only passes and switching both flags off give no light at all, not even the
    // default one. Otherwise an empty collection is replaced by the default light. In the last row
    // the LED flag still counts as lighting being on, though illumination collects no LED light,
    // so the default light appears.
    const Case cases[] = {
        { "preview with both flags", Mode::preview, true, true, false, true, true, none },
        { "simulation, both flags off", Mode::simulation, false, false, false, true, true, none },
        { "depth-only simulation", Mode::simulation, true, true, true, true, true, none },
        { "depth-only illumination", Mode::illumination, true, true, true, false, true, none },
        { "simulation with both kinds", Mode::simulation, true, true, false, true, true, ledThenProjector },
        { "simulation, LED lights only", Mode::simulation, true, false, false, true, true, ledOnly },
        { "illumination with both kinds", Mode::illumination, true, true, false, true, true, projectorOnly },
        { "illumination with LED screens only", Mode::illumination, true, true, false, true, false, defaultLight },
        { "illumination, projector lights off", Mode::illumination, true, false, false, true, true, defaultLight },
    };
    for (const auto& c : cases)
    {
        // Starts each case from an empty root. The pointers are reset because they refer to the
        // elements just removed and populate sets only those it creates.
        root->elements.clear (false);
        screen = nullptr;
        projector = nullptr;
        populate (c.withScreen, c.withProjector);
        const auto lights = render (c.mode, c.leds, c.projectors, c.depthOnly);
        std::vector<vimor::LightShader*> expected;
        // Dereferencing screen and projector is fine here because the rows that expect their
        // lights also create them.
        switch (c.expected)
        {
            case none:
                break;
            case defaultLight:
                expected = { &root->getStageDefaultLight() };
                break;
            case ledThenProjector:
                // The order counts: LED lights come before projector lights.
                expected = { &screen->light, &projector->light };
                break;
            case projectorOnly:
                expected = { &projector->light };
                break;
            case ledOnly:
                expected = { &screen->light };
                break;
        }
        EXPECT_EQ (lights, expected) << c.name;
        // The pop at the end must name as many lights as were pushed. With none expected this is
        // "lights-0 ", so an empty list is pushed and popped too.
        EXPECT_TRUE (lastLog.endsWith ("lights-" + juce::String ((int) expected.size()) + " ")) << c.name << ": " << lastLog;
        if (c.mode == Mode::illumination && screen != nullptr)
        {
            // Looks at the request, not just the result: the screen must not even be asked for its
            // light.
            EXPECT_EQ (screen->asked, 0) << c.name << ": LED lights are never collected in illumination";
        }
        if (c.depthOnly && projector != nullptr)
        {
            // Asking a projector for its depth map may mean rendering one, so a depth pass must
            // not get that far.
            EXPECT_EQ (projector->depthPasses, 0) << c.name << ": a depth pass collects no light";
        }
    }
}

TEST_F (StageRendering, InactiveOrDepthlessEmittersAreLeftOutAndProjectorsGetTheWhiteTextureWithoutCache)
{
    populate (true, true);
    screen->activation.setValue (qel::ActivationState::inactive);
    // The projector is active but has no depth map, so it is asked once and then left out. With
    // the screen inactive no light remains, and the default one is used.
    projector->hasDepth = false;
    EXPECT_EQ (render (vimor::StageRenderingMode::simulation, true, true, false), std::vector<vimor::LightShader*> { &root->getStageDefaultLight() });
    EXPECT_EQ (screen->asked, 0);
    EXPECT_EQ (projector->depthPasses, 1);

    projector->hasDepth = true;
    options.maxIllumination.setValue (800.0);
    // The screen is still inactive, so the projector's light stands alone and the default light is
    // gone.
    EXPECT_EQ (render (vimor::StageRenderingMode::simulation, true, true, false), std::vector<vimor::LightShader*> { &projector->light });
    // Without a cache there is nothing to pass to getInputTexture, so the white texture is used
    // instead.
    EXPECT_EQ (projector->lastTexture, &resources.resources->getWhiteTexture());
    // The limit from the options reaches the projector unchanged.
    EXPECT_EQ (projector->lastMaximum, 800.0);
}

TEST_F (StageRendering, LedScreensLightWithTheirDisplayedTextureAndOnlyDepthPassesAreFlat)
{
    populate (true, false);
    EXPECT_EQ (render (vimor::StageRenderingMode::simulation, true, false, false), std::vector<vimor::LightShader*> { &screen->light });
    EXPECT_EQ (screen->lastTexture, &resources.resources->getWhiteTexture()) << "without cache the screen displays the white texture";
    // A second pass over the same screen, this time depth-only. Its flags are added after those of
    // the colour pass, giving two entries in order.
    render (vimor::StageRenderingMode::simulation, true, false, true);
    // Flat is false in the colour pass and true in the depth pass; neither is a helper pass.
    const std::vector<std::pair<bool, bool>> expected { { false, false }, { true, false } };
    EXPECT_EQ (screen->passes, expected);
}

TEST_F (StageRendering, PreviewDrawsTheCachesSourceRenderableOnlyInColourPasses)
{
    layer3dtest::Held<CountedRenderable> renderable ("CountedRenderable");
    vimor::VideoRasterizerCache cache;
    cache.setSourceRenderable (renderable.get());
    struct Case
    {
        vimor::StageRenderingMode::Value mode;
        bool native, depthOnly, withCache;
        int draws;
    };
    // The first case meets all the conditions: preview, native content on, a colour pass and a
    // cache. Each of the others changes one of them and must draw nothing.
    for (auto c : { Case { vimor::StageRenderingMode::preview, true, false, true, 1 }, Case { vimor::StageRenderingMode::preview, true, true, true, 0 },
                    Case { vimor::StageRenderingMode::preview, false, false, true, 0 }, Case { vimor::StageRenderingMode::preview, true, false, false, 0 },
                    Case { vimor::StageRenderingMode::simulation, true, false, true, 0 } })
    {
        // The renderable is shared by the cases, so its count is cleared for each.
        renderable->draws = 0;
        options.renderingMode.setValue (c.mode);
        options.native3dContent.setValue (c.native);
        vimortest::Held holder (new RecordingRenderer());
        auto& renderer = *holder.as<RecordingRenderer>();
        vimor::renderStage (*root, renderer, options, c.withCache ? &cache : nullptr, c.depthOnly);
        EXPECT_EQ (renderable->draws, c.draws) << c.mode << c.native << c.depthOnly << c.withCache;
        if (c.draws > 0)
        {
            EXPECT_TRUE (renderable->pure3d) << "a pure 3D pass that neither expands nor fills only depth";
        }
    }
    // Detaches the renderable while both objects are still alive.
    cache.setSourceRenderable (nullptr);
}

TEST_F (StageRendering, ASurfaceDrawsByModeAndRegistersItsGeneratorInPreview)
{
    auto* surface = stagetest::make<vimor::Surface> ("Surface");
    root->elements.append (surface, false);
    // The default renderer is the 3D plugin's, created by name (checked with the plugin in the set-up tests).
    auto declared = surface->getClass()->findVariableSignature ("renderer")->getState ("default");
    // The default is read from the variable's signature, so the check does not need the plugin
    // that provides the class.
    ASSERT_NE (declared, nullptr);
    EXPECT_TRUE (qel::toText (*declared).contains ("PBRSurfaceNodeRenderer")) << qel::toText (*declared);
    surface->setGeometry (stagetest::make<stagetest::TestPlaneGenerator> ("TestPlaneGenerator"));
    auto* user = stagetest::make<TestNodeUser> ("TestNodeUser");
    // Replaces the default with a user that counts, so draws can be checked without the plugin.
    surface->setRenderer (user);
    vimor::VideoRasterizerCache cache;

    // Renders the surface once in the given mode and tells whether its generator was registered as
    // a helper. The user's counters run on across the calls.
    const auto pass = [&] (vimor::StageRenderingMode::Value mode, vimor::VideoRasterizerCache* withCache) {
        options.renderingMode.setValue (mode);
        vimortest::Held holder (new RecordingRenderer());
        auto& renderer = *holder.as<RecordingRenderer>();
        vimor::StageRenderingParameters parameters { &options, withCache, false };
        surface->renderStageHelpers (renderer, parameters);
        const bool registered = std::find (renderer.helpers.begin(), renderer.helpers.end(), surface->geometry.get()) != renderer.helpers.end();
        return registered;
    };
    // The recorder does not display helpers here, so in preview the generator is registered
    // regardless of that flag. A cache is needed, as the next line shows.
    EXPECT_TRUE (pass (vimor::StageRenderingMode::preview, &cache)) << "no picture, but the generator is a helper";
    EXPECT_FALSE (pass (vimor::StageRenderingMode::preview, nullptr));
    EXPECT_EQ (user->draws, 0);
    // The triangles behind the generator are not drawn directly either.
    EXPECT_EQ (static_cast<stagetest::TestPlaneGenerator*> (surface->geometry.get())->triangles->draws, 0);

    // One pass without a cache and one with it: both draw, so outside preview the cache makes no
    // difference to whether the surface is drawn.
    pass (vimor::StageRenderingMode::simulation, nullptr);
    pass (vimor::StageRenderingMode::illumination, &cache);
    EXPECT_EQ (user->draws, 2);
    EXPECT_TRUE (user->expanding) << "a pure 3D interpreter (not depth-only, expanding)";
    EXPECT_EQ (user->lastOpacity, 1.0);

    // There is no fallback to drawing the bare geometry when the renderer is missing.
    surface->setRenderer (nullptr);
    pass (vimor::StageRenderingMode::illumination, &cache);
    EXPECT_EQ (static_cast<stagetest::TestPlaneGenerator*> (surface->geometry.get())->triangles->draws, 0) << "without renderer nothing is drawn";
}

TEST_F (StageRendering, TheUsersOfASurfacesMaterialRegisterTheSurfacesGeneratorAsHelper)
{
    // surface > group > member: the surface draws the group itself, the group its member.
    auto* surface = stagetest::make<vimor::Surface> ("Surface");
    root->elements.append (surface, false);
    surface->setGeometry (stagetest::make<stagetest::TestPlaneGenerator> ("TestPlaneGenerator"));
    auto* group = stagetest::make<vimor::GroupNodeUser> ("GroupNodeUser");
    auto* member = stagetest::make<TestNodeUser> ("TestNodeUser");
    group->renderers.append (member, true);
    surface->setRenderer (group);
    options.renderingMode.setValue (vimor::StageRenderingMode::simulation);

    // Filled by the lambda below, whose return value is already taken by the helpers.
    std::uint64_t draws = 0;
    const auto pass = [&] (bool displayed, bool suppressed) {
        vimortest::Held holder (new RecordingRenderer());
        auto& renderer = *holder.as<RecordingRenderer>();
        renderer.displaysHelpers = displayed;
        // Suppression is separate from the display flag: helpers can be displayed in general and
        // still be held back for the users of a material.
        renderer.setHelpersSuppressed (suppressed);
        vimor::StageRenderingParameters parameters { &options, nullptr, false };
        surface->renderStageHelpers (renderer, parameters);
        draws = renderer.getDrawCount();
        // Returned by value, so the list outlives the renderer that holder releases here.
        return renderer.helpers;
    };
    // The surface registers itself as a stage element first.
    EXPECT_EQ (pass (true, false), (std::vector<qel::Object*> { surface, surface->geometry.get(), member }));
    // The member's renderNode does nothing but count, so the renderer sees a single draw.
    EXPECT_EQ (draws, 1u) << "the group's draw";
    // Suppressing takes out the generator and the member. The surface's own entry is made as a
    // stage element and stays.
    EXPECT_EQ (pass (true, true), (std::vector<qel::Object*> { surface }));
    EXPECT_TRUE (pass (false, false).empty());
    // One draw in each of the three passes: the helper settings change what is registered, not
    // what is drawn.
    EXPECT_EQ (member->draws, 3);

    // The renderer is still set, so the missing draw is due to the missing shape. The surface goes
    // on registering itself.
    surface->setGeometry (nullptr);
    EXPECT_EQ (pass (true, false), (std::vector<qel::Object*> { surface })) << "nothing is drawn without a shape";
    EXPECT_EQ (draws, 0u);
}

} // namespace stageRenderingTest
