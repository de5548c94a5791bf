// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The stage layers without drawing: surface geometry in content, the surface mask's checks and
// label, the stage renderables' pushes and pops recorded, the stage views' options and lights.
#include "SetupTestSupport.h"

#include "../../../Libraries/VimorSDK/Graphics/Renderer/RendererTestSupport.h"
#include "../../../Libraries/VimorSDK/Project/Stage/StageTestSupport.h"

#include "Libraries/Framework/Object/View.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/VimorSDK/Graphics/Texture/DepthMap.h"
#include "Libraries/VimorSDK/Layer/3d/DefaultLightShader.h"
#include "Libraries/VimorSDK/Layer/3d/GroupLightShader.h"
#include "Libraries/VimorSDK/Layer/3d/MaskVertexModifiers.h"
#include "Libraries/VimorSDK/Layer/LayerInterpreters.h"
#include "Libraries/VimorSDK/Project/Pipeline/ProcessorCompo.h"
#include "Libraries/VimorSDK/Project/Pipeline/Setup.h"
#include "Libraries/VimorSDK/Project/Project.h"
#include "Libraries/VimorSDK/Project/Stage/MappingStageElement.h"
#include "Libraries/VimorSDK/Project/Stage/StageRenderingProjector.h"
#include "Plugins/Miscellaneous/Setup/Layer/Stage3dRenderables.h"
#include "Plugins/Miscellaneous/Setup/Layer/StageLights.h"
#include "Plugins/Miscellaneous/Setup/Layer/StageRenderables.h"
#include "Plugins/Miscellaneous/Setup/Layer/StageSurfaceMask.h"
#include "Plugins/Miscellaneous/Setup/Layer/StageSurfaceNodeGenerator.h"

#include <glm/gtc/matrix_transform.hpp>

#include <functional>
#include <optional>

namespace stageLayersTest
{
/** A generator of counted triangles holding another generator. */
class NestingGenerator : public stagetest::TestPlaneGenerator
{
    QEL_OBJECT (NestingGenerator, stagetest::TestPlaneGenerator)

public:
    // Declaring inner as a variable and making this object its parent ties the held generator into
    // the object tree. The first test depends on that: it never chooses a surface for the nested
    // generator, which has to find one from where it sits.
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&NestingGenerator::inner, "OwnedPointer(NodeGenerator)", "inner"); }
    NestingGenerator() { inner.setParent (this); }
    // A destructor body runs before the members are destroyed, so the held generator is let go
    // while its parent is still intact.
    ~NestingGenerator() override { inner.set (nullptr, false); }
    qel::OwnedPointer<vimor::NodeGenerator> inner;
};

/** Stands for the lit-surface plugin's modifier of 3D masks. */
class VertexMaskAlphaFragmentModifier : public vimor::VertexMaskBasedFragmentModifier
{
    QEL_OBJECT (VertexMaskAlphaFragmentModifier, vimor::VertexMaskBasedFragmentModifier)
};

/** A stage renderable whose draw runs a step of the test between the shared begin and end. */
class ProbeStageRenderable : public vimor::StageRenderable
{
    QEL_OBJECT (ProbeStageRenderable, vimor::StageRenderable)

public:
    void render (vimor::GraphicsRenderer& renderer, const vimor::LayerInterpreter&) override
    {
        // The value returned here says what was pushed and is handed back to endStageRendering, so
        // the pops follow the pushes even if settings change during the draw.
        const auto pushed = beginStageRendering (renderer);
        // Calling an empty std::function throws, so a probe without a step goes straight from
        // begin to end.
        if (during)
            during();
        endStageRendering (renderer, pushed);
    }
    std::function<void()> during;
    // Reads the threshold held by the alpha test itself, not the one set in depthBuffer. The two
    // can differ: 1.5 set there is expected as 1.0 here.
    double alphaThreshold() const { return alphaTest.threshold.getValue(); }
};

/** An LED screen kind lighting with a light of its own. */
class LightingLedScreen : public stagetest::TestLedScreen
{
    QEL_OBJECT (LightingLedScreen, stagetest::TestLedScreen)

public:
    LightingLedScreen() { light.setParent (this); }
    // Gives the same object at every call, whatever the texture, so a test can recognise this
    // screen's light by its address.
    vimor::LightShader* getLightShader (vimor::Texture*) override { return &light; }
    vimor::DefaultLightShader light;
};

/** A projector in the projectors' visiting slot, with a depth map and a light of its own. */
class LightingProjector : public vimor::StageElement, public vimor::StageRenderingProjector
{
    QEL_OBJECT (LightingProjector, vimor::StageElement)

public:
    LightingProjector()
    {
        light.setParent (this);
        depthMap.setParent (this);
    }
    // The registered base is only StageElement; it is this call into the projector slot that makes
    // a visitor treat the element as a projector.
    void accept (vimor::ElementVisitor& visitor) override { visitor.visitVideoProjector (*this); }
    vimor::Texture* getInputTexture (vimor::VideoRasterizerCache&) override { return nullptr; }
    vimor::DepthMap* getDepthMap() override { return &depthMap; }
    vimor::LightShader* getLightShader (vimor::Texture*, vimor::DepthMap*, double maxIllumination) override
    {
        // Keeps the argument of the latest call, so a test can check that the limit set on the
        // stage lights arrives here.
        lastMaximum = maxIllumination;
        return &light;
    }
    vimor::DefaultLightShader light;
    vimor::EmptyDepthMap depthMap;
    double lastMaximum = 0.0;
};

/** A renderable counting its draws. */
class CountedRenderable : public vimor::Renderable
{
    QEL_OBJECT (CountedRenderable, vimor::Renderable)

public:
    void render (vimor::GraphicsRenderer&, const vimor::LayerInterpreter&) override { ++draws; }
    // Never set back to zero, so the tests read it as a running total: 1 after the first draw and
    // 2 after the second mean one call each.
    int draws = 0;
};

// Bases are given by name and live in other libraries, which must be initialised before this one.
// StageLayers::SetUpTestSuite keeps that order.
class StageLayersTestLibrary : public qel::Library
{
public:
    StageLayersTestLibrary()
    {
        qel::declareClass<NestingGenerator> (*this, "NestingGenerator", "TestPlaneGenerator");
        qel::declareClass<VertexMaskAlphaFragmentModifier> (*this, "VertexMaskAlphaFragmentModifier", "VertexMaskBasedFragmentModifier");
        qel::declareClass<ProbeStageRenderable> (*this, "ProbeStageRenderable", "StageRenderable");
        qel::declareClass<CountedRenderable> (*this, "CountedRenderable", "Renderable");
        qel::declareClass<LightingLedScreen> (*this, "LightingLedScreen", "TestLedScreen");
        qel::declareClass<LightingProjector> (*this, "LightingProjector", "StageElement");
    }
    ~StageLayersTestLibrary() override
    {
        // auto makes a copy of the list, so removing classes does not disturb the loop. It runs
        // backwards, taking the class declared last first.
        const auto classes = getClasses();
        for (auto it = classes.rbegin(); it != classes.rend(); ++it)
            removeClass (*it);
    }
    // SetUpTestSuite looks for this exact name to decide whether the library is already there, so
    // the two must change together.
    juce::String getName() const override { return "StageLayersTests"; }
};

/** Records the renderer's stack operations as words. */
class RecordingRenderer : public vimor::DummyGraphicsRenderer
{
public:
    // The overrides only write to the log and do not call the base class. The mode is logged as
    // its number, so the value 2 becomes "blend+2".
    void pushBlendingMode (vimor::BlendingMode::Value mode) override { log.add ("blend+" + juce::String ((int) mode)); }
    void popBlendingMode() override { log.add ("blend-"); }
    // The two flags become one digit each, test before write: both on gives "depth+11", and test
    // without write would give "depth+10".
    void pushDepthState (bool test, bool write) override { log.add ("depth+" + juce::String ((int) test) + juce::String ((int) write)); }
    void popDepthState() override { log.add ("depth-"); }
    // Logs the modifier's class name, so it must not be null. A pop carries no name and is matched
    // to its push by position.
    void pushFragmentModifier (vimor::FragmentModifier* modifier) override { log.add ("fragment+" + modifier->getClassName()); }
    void popFragmentModifier() override { log.add ("fragment-"); }
    void enterCamera() override { log.add ("camera+"); }
    void exitCamera() override { log.add ("camera-"); }

    juce::StringArray log;
};

class StageLayers : public setupTestSupport::SetupSuite
{
protected:
    // Hides the static function of the same name in SetupSuite. GoogleTest calls just this one, so
    // the base version has to be called explicitly.
    static void SetUpTestSuite()
    {
        // The SDK's classes first: a test class declared before its base is initialised without
        // it (no ancestry, no inherited variables) and stays so, e.g. a test LED screen that no
        // walk over the stage recognises as an element.
        setupTestSupport::SetupSuite::SetUpTestSuite();
        stagetest::ensureStageTestClasses();
        auto& top = qel::getTopLevelLibrary();
        // Runs once for each suite built on this fixture, so from the second suite on the library
        // is already there.
        if (top.findChildLibrary ("StageLayersTests") == nullptr)
        {
            auto* library = new StageLayersTestLibrary();
            top.addChildLibrary (library);
            library->initialize();
        }
    }

    template <class T>
    static T* make (const char* name)
    {
        return compoTestSupport::make<T> (name);
    }
};

//==============================================================================
TEST_F (StageLayers, ASurfaceGeneratorInsideASurfacesGeometryShowsThatGeometryUnmoved)
{
    vimortest::Held held (make<vimor::Surface> ("Surface"));
    auto* surface = held.as<vimor::Surface>();
    stagetest::placeAt (*surface, { 3.0f, 0.0f, 0.0f });
    // The surface stands 3 units along x. If the generator applied that position itself, its
    // matrix would differ from the identity expected below and the geometry would be moved twice.
    surface->worldMatrix.setMatrix (glm::translate (glm::mat4 (1.0f), { 3.0f, 0.0f, 0.0f }));
    auto* outer = make<NestingGenerator> ("NestingGenerator");
    surface->setGeometry (outer);
    auto* generator = make<vimor::StageSurfaceNodeGenerator> ("StageSurfaceNodeGenerator");
    outer->inner.set (generator, true);

    vimor::DummyGraphicsRenderer renderer;
    auto* g = generator->getGeometry (renderer);
    ASSERT_NE (g, nullptr);
    auto* placed = dynamic_cast<vimor::HomogeneousTransformGeometry*> (g);
    ASSERT_NE (placed, nullptr);
    EXPECT_EQ (placed->localMatrix.getMatrix(), glm::mat4 (1.0f)) << "the enclosing surface already places it";
    ASSERT_NE (placed->getTarget(), nullptr);
    // The target is compared by address with a second call to the outer generator, which must
    // therefore return the same geometry object both times.
    EXPECT_EQ (placed->getTarget(), outer->generateGeometry (renderer));
}

TEST_F (StageLayers, ASurfaceGeneratorFollowsTheChosenSurfaceAndDoesNotBuildItself)
{
    vimortest::Held held (make<vimor::Surface> ("Surface"));
    auto* surface = held.as<vimor::Surface>();
    surface->setGeometry (make<stagetest::TestPlaneGenerator> ("TestPlaneGenerator"));
    vimortest::Held generatorHeld (make<vimor::StageSurfaceNodeGenerator> ("StageSurfaceNodeGenerator"));
    auto* generator = generatorHeld.as<vimor::StageSurfaceNodeGenerator>();
    generator->stageSurface.set (surface, true);
    vimor::DummyGraphicsRenderer renderer;
    // Two positions in a row on the same generator: one that kept the matrix of its first call
    // would pass for the first position and fail for the second.
    for (const glm::vec3 at : { glm::vec3 (1.0f, 2.0f, 3.0f), glm::vec3 (-4.0f, 0.0f, 0.5f) })
    {
        surface->worldMatrix.setMatrix (glm::translate (glm::mat4 (1.0f), at));
        auto* placed = dynamic_cast<vimor::HomogeneousTransformGeometry*> (generator->getGeometry (renderer));
        ASSERT_NE (placed, nullptr);
        EXPECT_EQ (stagetest::translationOf (placed->localMatrix.getMatrix()), at);
    }

    // A surface whose geometry is the generator itself gives nothing instead of recursing.
    vimortest::Held loopHeld (make<vimor::Surface> ("Surface"));
    auto* loop = loopHeld.as<vimor::Surface>();
    auto* own = make<vimor::StageSurfaceNodeGenerator> ("StageSurfaceNodeGenerator");
    // No surface is chosen on this generator, so it falls back on the enclosing one, whose
    // geometry is the generator itself.
    loop->setGeometry (own);
    EXPECT_EQ (own->getGeometry (renderer), nullptr);
    // The question about subdivision leads to the same surface and back here, so it too has to end
    // without recursing.
    EXPECT_FALSE (own->supportsSubdivision());
}

TEST_F (StageLayers, ASurfaceGeneratorWarnsAboutAnEmptySurfaceOnlyOncePreloaded)
{
    vimortest::Held held (make<vimor::StageSurfaceNodeGenerator> ("StageSurfaceNodeGenerator"));
    auto* generator = held.as<vimor::StageSurfaceNodeGenerator>();
    qel::SuccessStatus before;
    EXPECT_TRUE (generator->checkValidity (before));
    // Only preload lies between the two checks, so the change in the answer comes from it. Each
    // check gets a fresh status, which keeps the first result out of the second.
    generator->preload();
    qel::SuccessStatus after;
    EXPECT_FALSE (generator->checkValidity (after));
    // A warning, not an error: the surface mask and the stage renderables tested below report
    // their missing reference as an error.
    EXPECT_TRUE (after.isWarning());
    EXPECT_EQ (after.getMessage(), "Stage Surface is null");
}

//==============================================================================
TEST_F (StageLayers, ASurfaceMaskIsLabelledByItsSurfaceAndNeedsOne)
{
    vimortest::Held held (make<vimor::StageSurfaceMask> ("StageSurfaceMask"));
    auto* mask = held.as<vimor::StageSurfaceMask>();
    // Compares two conditions and not two objects: the mask must be absent exactly when no
    // PlacementMask class is registered, so the line holds with and without that class.
    EXPECT_EQ (mask->mask.get() == nullptr, qel::findClassByName ("PlacementMask") == nullptr) << "a PlacementMask only with the 2D plugin";
    EXPECT_DOUBLE_EQ (mask->gamma.getValue(), 2.2);
    qel::SuccessStatus status;
    EXPECT_FALSE (mask->checkValidity (status));
    EXPECT_TRUE (status.isError());
    EXPECT_EQ (status.getMessage(), "Missing surface");

    vimortest::Held surfaceHeld (make<vimor::Surface> ("Surface"));
    auto* surface = surfaceHeld.as<vimor::Surface>();
    surface->label.setValue ("Wall");
    mask->surface.set (surface, true);
    EXPECT_EQ (mask->getDefaultLabel(), "Surface Mask Wall");
    // The version is compared with its own earlier value, not a fixed number. Only the surface's
    // label changes in between, so a new value has to come from the surface.
    const auto before = mask->computeContentVersion();
    surface->label.setValue ("Floor");
    EXPECT_NE (mask->computeContentVersion(), before) << "the surface's changes reach the mask";
}

//==============================================================================
class StageRenderables : public StageLayers
{
protected:
    /** The recorded stack operations of one draw of probe. */
    juce::StringArray draw (vimor::Renderable& renderable)
    {
        // A new renderer for each draw starts with an empty log, so the text compared belongs to
        // that draw alone.
        RecordingRenderer renderer;
        const vimor::Pure3dLayerInterpreter interpreter (false, false);
        renderable.render (renderer, interpreter);
        return renderer.log;
    }
};

TEST_F (StageRenderables, BeginAndEndPushAndPopTheSettingsThatApply)
{
    vimortest::Held held (make<ProbeStageRenderable> ("ProbeStageRenderable"));
    auto* probe = held.as<ProbeStageRenderable>();
    ASSERT_NE (probe->getVertexMaskModifier(), nullptr);

    struct Case
    {
        double threshold;
        int activeMasks, inactiveMasks;
        const char* log;
    };
    // A threshold of 0.01 adds the alpha test and 0.0 leaves it out. Inactive masks add nothing,
    // even two of them, while one active mask of two is enough for the mask modifier. With both,
    // the alpha test is pushed first. The pops run in reverse order of the pushes.
    const Case cases[] = {
        { 0.01, 0, 0, "blend+2 camera+ depth+11 fragment+AlphaTestFragmentModifier fragment- depth- camera- blend-" },
        { 0.0, 0, 2, "blend+2 camera+ depth+11 depth- camera- blend-" },
        { 0.0, 1, 1, "blend+2 camera+ depth+11 fragment+VertexMaskAlphaFragmentModifier fragment- depth- camera- blend-" },
        { 1.5, 1, 0,
          "blend+2 camera+ depth+11 fragment+AlphaTestFragmentModifier fragment+VertexMaskAlphaFragmentModifier fragment- fragment- depth- camera- blend-" },
    };
    for (const auto& c : cases)
    {
        // The cases share one probe, so the masks of the case before have to go first.
        probe->masks3d.clear (false);
        probe->depthBuffer.alphaThreshold.setValue (c.threshold);
        for (int i = 0; i < c.activeMasks + c.inactiveMasks; ++i)
        {
            auto* mask = make<vimor::VertexMask> ("FullVertexMask");
            // The first masks are the active ones: with one active and one inactive, index 0 is
            // active and index 1 is not.
            mask->activation.setValue (i < c.activeMasks ? qel::ActivationState::active : qel::ActivationState::inactive);
            probe->masks3d.append (mask, true);
        }
        EXPECT_EQ (draw (*probe).joinIntoString (" "), c.log) << c.threshold << " " << c.activeMasks;
        // Only the last case gets here: a threshold of 1.5 must reach the alpha test as 1.0.
        if (c.threshold > 1.0)
        {
            EXPECT_DOUBLE_EQ (probe->alphaThreshold(), 1.0);
        }
    }

    // Tried both ways, so that an answer that ignored the setting would fail one of the two
    // checks.
    probe->depthBuffer.write.setValue (false);
    EXPECT_FALSE (probe->writesDepth());
    probe->depthBuffer.write.setValue (true);
    EXPECT_TRUE (probe->writesDepth());
}

TEST_F (StageRenderables, AMaskSwitchedOffDuringTheDrawStillHasItsModifierPopped)
{
    vimortest::Held held (make<ProbeStageRenderable> ("ProbeStageRenderable"));
    auto* probe = held.as<ProbeStageRenderable>();
    // A threshold of zero keeps the alpha test out of the log, so the one fragment pair left
    // belongs to the mask.
    probe->depthBuffer.alphaThreshold.setValue (0.0);
    auto* mask = make<vimor::VertexMask> ("FullVertexMask");
    probe->masks3d.append (mask, true);
    // Runs after the modifier has been pushed. By the end no mask is active, so an end that asked
    // the masks again would leave out the pop and keep the modifier on the renderer's stack for
    // whatever is drawn next.
    probe->during = [mask] { mask->activation.setValue (qel::ActivationState::inactive); };
    EXPECT_EQ (draw (*probe).joinIntoString (" "), "blend+2 camera+ depth+11 fragment+VertexMaskAlphaFragmentModifier fragment- depth- camera- blend-");
}

TEST_F (StageRenderables, EachKindNeedsItsReferenceAndIsLabelledByIt)
{
    vimortest::Held surfaceHeld (make<vimor::StageSurfaceRenderable> ("StageSurfaceRenderable"));
    vimortest::Held mappingHeld (make<vimor::StageMappingRenderable> ("StageMappingRenderable"));
    auto* surfaceRenderable = surfaceHeld.as<vimor::StageSurfaceRenderable>();
    auto* mappingRenderable = mappingHeld.as<vimor::StageMappingRenderable>();
    EXPECT_EQ (surfaceRenderable->getDefaultLabel(), "Surface");
    EXPECT_EQ (mappingRenderable->getDefaultLabel(), "Mapping");
    for (auto [renderable, message] : { std::pair<vimor::Renderable*, const char*> { surfaceRenderable, "No selected surface" },
                                        std::pair<vimor::Renderable*, const char*> { mappingRenderable, "No selected mapping" } })
    {
        qel::SuccessStatus status;
        EXPECT_FALSE (renderable->checkValidity (status));
        EXPECT_TRUE (status.isError());
        EXPECT_EQ (status.getMessage(), message);
        // The log must be empty and not just balanced: without a reference not even the blending
        // mode or the camera may be touched.
        EXPECT_TRUE (draw (*renderable).isEmpty()) << "nothing drawn without reference";
    }

    vimortest::Held wallHeld (make<vimor::Surface> ("Surface"));
    auto* wall = wallHeld.as<vimor::Surface>();
    wall->label.setValue ("Wall");
    surfaceRenderable->surface.set (wall, true);
    vimortest::Held beamHeld (make<vimor::MappingStageElement> ("MappingStageElement"));
    auto* beam = beamHeld.as<vimor::MappingStageElement>();
    beam->label.setValue ("Beam");
    mappingRenderable->mapping.set (beam, true);
    // With a reference the label is that object's own label in double square brackets, which sets
    // it apart from the plain fallback "Surface".
    EXPECT_EQ (surfaceRenderable->getDefaultLabel(), "[[Wall]]");
    EXPECT_EQ (mappingRenderable->getDefaultLabel(), "[[Beam]]");
    qel::SuccessStatus status;
    EXPECT_TRUE (surfaceRenderable->checkValidity (status));
    // A valid reference is not enough to draw. This renderer offers no rasterizer cache, so the
    // draw must again end before the first push.
    EXPECT_TRUE (draw (*surfaceRenderable).isEmpty()) << "no video rasterizer cache";
    EXPECT_TRUE (draw (*mappingRenderable).isEmpty()) << "no video rasterizer cache";
}

//==============================================================================
TEST_F (StageLayers, ThePreviewAndSimulationSetTheirOptionsAtEveryDraw)
{
    vimortest::Held previewHeld (make<vimor::StagePreview3dRenderable> ("StagePreview3dRenderable"));
    vimortest::Held simulationHeld (make<vimor::StageSimulation3dRenderable> ("StageSimulation3dRenderable"));
    auto* preview = previewHeld.as<vimor::StagePreview3dRenderable>();
    auto* simulation = simulationHeld.as<vimor::StageSimulation3dRenderable>();
    // These options start with values other than the ones expected below, so the checks pass only
    // if render writes them itself.
    preview->options.ledLights.setValue (true);
    preview->options.renderingMode.setValue (vimor::StageRenderingMode::illumination);
    preview->options.defaultGammaValue.setValue (1.0);
    simulation->videoProjectors.setValue (false);
    simulation->maxIllumination.setValue (800.0);

    vimor::DummyGraphicsRenderer renderer;
    const vimor::Pure3dLayerInterpreter interpreter (false, false);
    preview->render (renderer, interpreter);
    simulation->render (renderer, interpreter);
    EXPECT_FALSE (preview->options.ledLights.getValue());
    EXPECT_FALSE (preview->options.videoProjectorLights.getValue());
    EXPECT_EQ (preview->options.getMode(), vimor::StageRenderingMode::preview);
    EXPECT_DOUBLE_EQ (preview->options.defaultGammaValue.getValue(), 2.2);
    EXPECT_DOUBLE_EQ (preview->options.maxIllumination.getValue(), 500.0);
    EXPECT_TRUE (simulation->options.ledLights.getValue());
    // The simulation fills its options from its own variables: projector lights follow
    // videoProjectors, and the limit of 800 comes from maxIllumination, where the preview has a
    // fixed 500.
    EXPECT_FALSE (simulation->options.videoProjectorLights.getValue());
    EXPECT_EQ (simulation->options.getMode(), vimor::StageRenderingMode::simulation);
    EXPECT_DOUBLE_EQ (simulation->options.maxIllumination.getValue(), 800.0);
    EXPECT_DOUBLE_EQ (simulation->options.defaultGammaValue.getValue(), 1.0);

    qel::IgnoreVariableDependenciesDeclarator declarator;
    // The limit can be edited only while projectors are on, so the answer has to change with
    // videoProjectors on the same object.
    EXPECT_FALSE (simulation->isVariableEditable (&simulation->maxIllumination, declarator));
    simulation->videoProjectors.setValue (true);
    EXPECT_TRUE (simulation->isVariableEditable (&simulation->maxIllumination, declarator));
    EXPECT_TRUE (preview->writesDepth());
}

TEST_F (StageLayers, StageViewsReportANewContentVersionEveryFrame)
{
    // Declared before the two renderables bound to its engine, so it is destroyed after them.
    compoTestSupport::FrameEngine frames;
    vimortest::Held previewHeld (make<vimor::StagePreview3dRenderable> ("StagePreview3dRenderable"));
    vimortest::Held sceneHeld (make<vimor::MasterScene3dRenderable> ("MasterScene3dRenderable"));
    for (auto* element : { previewHeld.as<vimor::Renderable>(), sceneHeld.as<vimor::Renderable>() })
    {
        element->bindToEngine (frames.engine);
        frames.next();
        const auto first = element->computeContentVersion();
        // Nothing but the frame changes between the two versions, so the difference has to come
        // from the frame itself.
        frames.next();
        EXPECT_NE (element->computeContentVersion(), first) << element->getClassName();
    }
}

TEST_F (StageLayers, AViewInsideTheMasterSceneDrawsItOnceWithoutRecursing)
{
    vimortest::Held held (new vimor::Project());
    auto* project = held.as<vimor::Project>();
    ASSERT_TRUE (project->preload());
    auto* counted = make<CountedRenderable> ("CountedRenderable");
    auto* inside = make<vimor::MasterScene3dRenderable> ("MasterScene3dRenderable");
    project->masterScene.renderables.append (counted, true);
    // The renderable is put into the scene it draws, next to the counter. Drawing it reaches the
    // scene's list, and through that list the renderable again.
    project->masterScene.renderables.append (inside, true);

    vimor::DummyGraphicsRenderer renderer;
    const vimor::Pure3dLayerInterpreter pass (false, false);
    inside->render (renderer, pass);
    // The nested call must stop at once: going through the list a second time would draw the
    // counter twice or never end.
    EXPECT_EQ (counted->draws, 1);
    inside->render (renderer, pass);
    // Whatever stops the recursion has to be released when the draw ends; left in force, it would
    // keep the count at 1.
    EXPECT_EQ (counted->draws, 2) << "the next frame draws it again";
    EXPECT_FALSE (inside->writesDepth()) << "asked once, without recursion";
    project->unload();
}

//==============================================================================
class StageLightsTest : public StageLayers
{
protected:
    void SetUp() override
    {
        // Builds the surroundings the light needs: a set-up with its stage, a compo in that
        // set-up, and the light among the compo's renderables. Adding elements to that stage is
        // then enough for the light to find them.
        setupHeld.emplace (new vimor::Setup());
        auto* compo = make<vimor::ProcessorCompo> ("ProcessorCompo");
        setupHeld->as<vimor::Setup>()->compos.append (compo, true);
        lights = make<vimor::StageLights> ("StageLights");
        compo->renderables.append (lights, true);
    }

    // Optional because the fixture is constructed before SetUp runs, and the holder is made there
    // together with its object.
    std::optional<vimortest::Held> setupHeld;
    vimor::StageLights* lights = nullptr;
};

TEST_F (StageLightsTest, WithBothKindsOffOrOutsideAStageTheLightHasNoShader)
{
    vimor::DummyGraphicsRenderer renderer;
    const vimor::Pure3dLayerInterpreter pass (false, false);
    // The light sits inside a set-up here, so the null shader comes from the two switches alone.
    lights->ledScreens.setValue (false);
    lights->videoProjectors.setValue (false);
    lights->render (renderer, pass);
    EXPECT_EQ (lights->getLightShader(), nullptr);

    // This light keeps its default switches but belongs to no set-up, so here the null shader
    // comes from having no stage.
    vimortest::Held loose (make<vimor::StageLights> ("StageLights"));
    loose.as<vimor::StageLights>()->render (renderer, pass);
    EXPECT_EQ (loose.as<vimor::StageLights>()->getLightShader(), nullptr);
}

TEST_F (StageLightsTest, CollectsTheStagesScreenAndProjectorLightsScreensFirst)
{
    renderertest::ScopedResources resources; // the white picture of displays without cache
    auto& stage = setupHeld->as<vimor::Setup>()->stage;
    auto* projector = make<LightingProjector> ("LightingProjector");
    auto* screen = make<LightingLedScreen> ("LightingLedScreen");
    // The projector is added before the screen, yet the screen's light is expected first: the
    // order goes by kind and not by place in the stage.
    stage.elements.append (projector, true);
    stage.elements.append (screen, true);
    lights->maxIllumination.setValue (800.0);
    lights->intensity.setValue (1.5);

    vimor::DummyGraphicsRenderer renderer;
    const vimor::Pure3dLayerInterpreter pass (false, false);
    // The first argument makes this a depth pass; the colour passes give false there.
    const vimor::Pure3dLayerInterpreter depthPass (true, false);
    struct Case
    {
        const char* what;
        bool leds, projectors;
        std::vector<vimor::LightShader*> expected;
    };
    const Case cases[] = {
        { "both kinds", true, true, { &screen->light, &projector->light } },
        { "LED screens only", true, false, { &screen->light } },
        { "projectors only", false, true, { &projector->light } },
    };
    // The cases run on one object, so each draw has to start a new list: in the third case the
    // screen's light from the second must be gone.
    for (const auto& c : cases)
    {
        lights->ledScreens.setValue (c.leds);
        lights->videoProjectors.setValue (c.projectors);
        lights->render (renderer, pass);
        EXPECT_EQ (lights->getCollectedShaders(), c.expected) << c.what;
        // The shader is a group even when it holds a single light, as in the last two cases.
        auto* group = dynamic_cast<vimor::GroupLightShader*> (lights->getLightShader());
        ASSERT_NE (group, nullptr) << c.what;
        // Stops the test on a size mismatch, because the loop below uses the group's index to read
        // the expected list and could run past its end.
        ASSERT_EQ (group->lights.size(), (int) c.expected.size()) << c.what;
        for (int i = 0; i < group->lights.size(); ++i)
            EXPECT_EQ (group->lights.get (i), c.expected[(size_t) i]) << c.what;
        // The intensity was set to 1.5 above and must arrive in the group as 1.0.
        EXPECT_DOUBLE_EQ (group->intensity.getValue(), 1.0) << c.what << ": the intensity is clamped";
    }
    EXPECT_DOUBLE_EQ (projector->lastMaximum, 800.0);

    // A depth pass collects nothing: the last colour pass's list stays.
    lights->ledScreens.setValue (true);
    // The last case left only the projector's light in the list. Screens are on again, but this
    // pass must not add theirs; the colour pass after it does.
    lights->render (renderer, depthPass);
    EXPECT_EQ (lights->getCollectedShaders(), std::vector<vimor::LightShader*> { &projector->light });
    lights->render (renderer, pass);
    EXPECT_EQ (lights->getCollectedShaders(), (std::vector<vimor::LightShader*> { &screen->light, &projector->light }));
    // The screen stays in the stage and its switch stays on, so only its activation can take its
    // light out of the next list.
    screen->activation.setValue (qel::ActivationState::inactive);
    lights->render (renderer, pass);
    EXPECT_EQ (lights->getCollectedShaders(), std::vector<vimor::LightShader*> { &projector->light }) << "an inactive screen";
}

} // namespace stageLayersTest
