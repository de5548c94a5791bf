// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "CompoTestSupport.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/VimorSDK/Graphics/DummyGraphicsRenderer.h"
#include "Libraries/VimorSDK/Layer/SceneTarget.h"

namespace compoTest
{
using namespace compoTestSupport;
using Held = elementTestSupport::Holder<vimor::Compo>;

// The suites below are aliases of this one fixture. GoogleTest groups tests by the name written in
// TEST_F and runs the suite set-up and tear-down for each such name, so the libraries are loaded
// and unloaded once per alias and must stand being registered again in the same process.
class CompoSuite : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ensureCompoLibraries(); }
    static void TearDownTestSuite() { unloadCompoLibraries(); }

    /** Loads text into object; the reports. */
    static juce::String load (qel::Object& object, const juce::String& text, int version = 0)
    {
        juce::String reports;
        qel::ToStringExecutionContext context (&reports);
        auto state = qel::State::parse (context, text, "test");
        // The version has to be on the state before the import, because the object picks its
        // defaults for missing entries from it. The default argument of 0 therefore loads text as
        // an old state without a version.
        state->setVersion (version);
        qel::ObjectImporter importer (context, state);
        importer.importObject (object);
        return reports;
    }

    // The labels in vector order, which lets a test check content and order with one string. The
    // cast is unchecked, so the vector must hold elements only.
    static juce::StringArray labels (qel::ObjectOwnedVector& vector)
    {
        juce::StringArray result;
        for (auto* o : vector.getElements())
            result.add (static_cast<vimor::Element*> (o)->label.getValue());
        return result;
    }
};

//==============================================================================
using VideoRasterizers = CompoSuite;

// The loaded text names only alphaLayer, so the quality values checked here come from the version
// alone: 0 gives clamped 8 bits with gamma 2.2, and 1 gives 16-bit HDR with gamma 1.0.
TEST_F (VideoRasterizers, AStateWithoutVersionKeepsTheOldQualityDefaults)
{
    struct Case
    {
        int version;
        graphics::PixelType::Value pixelType;
        double gamma;
    };
    for (auto c : { Case { 0, graphics::PixelType::clamped8Bits, 2.2 }, Case { 1, graphics::PixelType::hdr16Bits, 1.0 } })
    {
        Held compo;
        auto& rasterizer = compo->rasterizer;
        load (rasterizer, "{alphaLayer = False}", c.version);
        EXPECT_EQ (rasterizer.quality.pixelType.getValue(), c.pixelType) << c.version;
        EXPECT_DOUBLE_EQ (rasterizer.quality.gammaValue.getValue(), c.gamma) << c.version;
        EXPECT_FALSE (rasterizer.alphaLayer.getValue());
    }
    // Nothing is loaded into this one: it shows that a new composition has the version 1 pixel
    // type, and that alphaLayer starts as true, so the False read above did come from the text.
    Held fresh;
    EXPECT_EQ (fresh->rasterizer.quality.pixelType.getValue(), graphics::PixelType::hdr16Bits);
    EXPECT_TRUE (fresh->rasterizer.alphaLayer.getValue());
}

TEST_F (VideoRasterizers, CountRisesWithTheResolutionOnly)
{
    Held compo;
    auto& rasterizer = compo->rasterizer;
    // Counts are compared with each other and never with a fixed number, since creating the
    // composition may already have raised the count.
    const auto start = rasterizer.getCount();
    rasterizer.alphaLayer.setValue (false);
    rasterizer.quality.gammaValue.setValue (2.2);
    rasterizer.quality.pixelType.setValue (graphics::PixelType::clamped16Bits);
    rasterizer.label.setValue ("named");
    EXPECT_EQ (rasterizer.getCount(), start);
    rasterizer.resolution.setSize (640, 480, true);
    const auto afterOne = rasterizer.getCount();
    EXPECT_GT (afterOne, start);
    // Smaller than the size before, yet the count must still rise: it tracks changes of the
    // resolution, not its magnitude.
    rasterizer.resolution.setSize (320, 200, true);
    EXPECT_GT (rasterizer.getCount(), afterOne);
    EXPECT_EQ (rasterizer.computeContentVersion(), rasterizer.getCount());
}

TEST_F (VideoRasterizers, AnEmptyResolutionIsInvalid)
{
    Held compo;
    auto& rasterizer = compo->rasterizer;
    // One zero side is enough to make the resolution empty, although the height is valid.
    rasterizer.resolution.setSize (0, 1080, true);
    qel::SuccessStatus status;
    EXPECT_FALSE (rasterizer.checkValidity (status));
    EXPECT_TRUE (status.isError());
    EXPECT_EQ (status.getMessage(), "Empty resolution");

    // A proper size again, so that the next error can only be about gamma: clamped 8 bits together
    // with a gamma of 1.0 is refused. Only the start of that message is compared, which leaves the
    // text after "than" open.
    rasterizer.resolution.setSize (64, 36, true);
    rasterizer.quality.pixelType.setValue (graphics::PixelType::clamped8Bits);
    rasterizer.quality.gammaValue.setValue (1.0);
    qel::SuccessStatus gamma;
    EXPECT_FALSE (rasterizer.checkValidity (gamma));
    EXPECT_TRUE (gamma.getMessage().startsWith ("Using a gamma different of sRGB requires a better pixel resolution than ")) << gamma.getMessage();
}

TEST_F (VideoRasterizers, LegacyToolsAreIgnoredAndAPlainCompositionPublishesWhatItDrew)
{
    Held compo;
    auto& rasterizer = compo->rasterizer;
    // The tools entry holds an object of a class called Whatever. Empty reports show that the
    // entry is passed over without a message, and alphaLayer, which follows it, is still read.
    const auto reports = load (rasterizer, "{tools = {=> 'Whatever {}}, alphaLayer = False}");
    EXPECT_TRUE (reports.isEmpty()) << reports;
    EXPECT_FALSE (rasterizer.alphaLayer.getValue());

    vimor::UniformTexture drawn;
    // With no other source in play the drawn texture itself comes back, compared by address, so no
    // copy or conversion stands between drawing and publishing.
    EXPECT_EQ (rasterizer.mapSourceValue (&drawn, nullptr), &drawn);
    EXPECT_TRUE (rasterizer.hasCompoSource());
    EXPECT_EQ (rasterizer.getCompo(), compo.object);
}

//==============================================================================
using Compositions = CompoSuite;

// Traced through the text: the lights give L1 and L2, with the 7 between them dropped, and go
// before A. The sound tracks give S1, S2 and S3, with void and "x" dropped, and go after it. The
// environment's camera moves to the composition's cameras, and tools ends empty because neither
// the environment nor the 5 is kept.
TEST_F (Compositions, LegacyEnvironmentLightsGoToTheFrontAndSoundTracksToTheEnd)
{
    Held compo;
    const auto reports = load (*compo, "{tools = {=> 'Environment3d {lights = {=> 'Layer {label = \"L1\"}, 7, => 'Layer {label = \"L2\"}}, "
                                       "cameras = {=> 'AffineCamera {label = \"C\"}}}, 5},"
                                       " renderables = {=> 'Layer {label = \"A\"}},"
                                       " soundTracks = {=> 'Layer {label = \"S1\"}, void, => 'Layer {label = \"S2\"}, \"x\", => 'Layer {label = \"S3\"}}}");
    EXPECT_EQ (labels (compo->renderables).joinIntoString (","), "L1,L2,A,S1,S2,S3") << reports;
    ASSERT_EQ (compo->cameras.size(), 1);
    EXPECT_EQ (static_cast<vimor::Element*> (compo->cameras.getElement (0))->label.getValue(), "C");
    EXPECT_EQ (compo->tools.size(), 0);
}

TEST_F (Compositions, LegacyConversionsSkipValuesOfTheWrongKind)
{
    Held compo;
    // Each legacy entry has a value that is no list, and each is skipped on its own: A still loads
    // although tools comes before it and soundTracks after it.
    load (*compo, "{tools = {=> 'Environment3d {lights = 3, cameras = \"no\"}}, renderables = {=> 'Layer {label = \"A\"}}, soundTracks = 12}");
    EXPECT_EQ (labels (compo->renderables).joinIntoString (","), "A");
    EXPECT_EQ (compo->cameras.size(), 0);

    Held noList;
    // When renderables itself is no list, the sound track is not added either, so the vector stays
    // empty instead of holding S.
    load (*noList, "{renderables = 4, soundTracks = {=> 'Layer {label = \"S\"}}}");
    EXPECT_EQ (noList->renderables.size(), 0);
}

TEST_F (Compositions, TheRasterizerLoadsFromItsLegacyNames)
{
    for (const char* name : { "processor", "target" })
    {
        Held compo;
        load (*compo, juce::String ("{") + name + " = {alphaLayer = False}}");
        EXPECT_FALSE (compo->rasterizer.alphaLayer.getValue()) << name;
    }
    Held compo;
    // The older name works for lookup as well as for loading, and gives the address of the same
    // rasterizer.
    EXPECT_EQ (compo->getVariableByName ("processor"), &compo->rasterizer);
}

TEST_F (Compositions, BoundsAreTheActiveLayersOnlyOverATransparentBackground)
{
    Held compo;
    // With no layers the result is this default box; the same box is expected below for a
    // background that is not transparent and for layers that are all inactive.
    EXPECT_EQ (static_cast<vimor::Canvas&> (*compo).getBounds(), vimor::BoundingBox2d (true));

    // Scale 0.25 and offset 0.25 on both axes place the unit square from 0.25 to 0.25 + 0.25 =
    // 0.5.
    compo->renderables.append (makeColorLayer ({ 1, 0, 0, 1 }, 0.25f, 0.25f, 0.25f), true);
    auto bounds = static_cast<vimor::Canvas&> (*compo).getBounds();
    EXPECT_NEAR (bounds.min.x, 0.25f, 1e-6f);
    EXPECT_NEAR (bounds.min.y, 0.25f, 1e-6f);
    EXPECT_NEAR (bounds.max.x, 0.5f, 1e-6f);
    EXPECT_NEAR (bounds.max.y, 0.5f, 1e-6f);

    // Any visible background counts as content beyond the layers: at alpha 0.5 the layer's smaller
    // box no longer limits the bounds.
    compo->background.setRGBA (0, 0, 0, 0.5);
    EXPECT_EQ (static_cast<vimor::Canvas&> (*compo).getBounds(), vimor::BoundingBox2d (true));
    // The background is made transparent again first, so that the inactive layer is the only cause
    // of the last result.
    compo->background.setRGBA (0, 0, 0, 0.0);
    static_cast<vimor::Element*> (compo->renderables.getElement (0))->setActivation (qel::ActivationState::inactive);
    EXPECT_EQ (static_cast<vimor::Canvas&> (*compo).getBounds(), vimor::BoundingBox2d (true));
}

TEST_F (Compositions, AZeroWidthTakesTheResolutionOfASingleLayer)
{
    // Declared outside the loop, so the engine outlives the compositions bound to it.
    FrameEngine frames;
    for (int layers : { 1, 2 })
    {
        Held compo;
        compo->bindToEngine (frames.engine);
        // Only the width is zero. With one layer both sides are replaced, so 0 x 1080 becomes 640
        // x 480; with two layers there is no single size to take and the width stays 0.
        compo->rasterizer.resolution.setSize (0, 1080, true);
        for (int i = 0; i < layers; ++i)
        {
            auto* layer = makeColorLayer ({ 1, 1, 1, 1 });
            static_cast<UniformColorTestGenerator*> (layer->getGenerator())->resolution.setSize (640, 480, true);
            compo->renderables.append (layer, true);
        }
        frames.next();
        // The resolution is read after this call because the update is what fills it in.
        compo->postUpdate (frames.frame());
        const auto size = compo->rasterizer.resolution.getSize();
        if (layers == 1)
            EXPECT_EQ (size, glm::ivec2 (640, 480));
        else
            EXPECT_EQ (size.x, 0);
    }
}

// The inner composition has no camera of its own throughout, so what it answers depends only on
// the outer one. It takes the outer's current camera if that is affine, and otherwise its own
// defaultCamera.
TEST_F (Compositions, TheCurrentCameraFollowsItsRules)
{
    Held outer;
    auto* innerLayer = makeColorLayer ({ 1, 1, 1, 1 });
    auto* inner = make<vimor::Compo> ("Compo");
    innerLayer->generator.set (inner, true);
    outer->renderables.append (innerLayer, true);

    // Empty: an inner composition sees through the outer one's affine camera.
    EXPECT_EQ (&outer->getCurrentCamera(), &outer->defaultCamera);
    EXPECT_EQ (&inner->getCurrentCamera(), &outer->defaultCamera);

    // A camera that is not affine stops the inheritance.
    auto* spherical = make<RecommendingCamera> ("RecommendingCamera");
    spherical->affine = false;
    outer->cameras.append (spherical, true);
    // The outer composition still uses this camera itself; only the passing on to the inner one
    // depends on affine.
    outer->currentCamera.set (spherical, true);
    EXPECT_EQ (&outer->getCurrentCamera(), spherical);
    EXPECT_EQ (&inner->getCurrentCamera(), &inner->defaultCamera);

    // An inactive camera is passed over.
    spherical->setActivation (qel::ActivationState::inactive);
    EXPECT_EQ (&outer->getCurrentCamera(), &outer->defaultCamera);
    EXPECT_EQ (&inner->getCurrentCamera(), &outer->defaultCamera);
}

TEST_F (Compositions, CameraCountsFollowTheCurrentCameraAndComeBackOnUnload)
{
    Held compo;
    auto* a = make<RecommendingCamera> ("RecommendingCamera");
    auto* b = make<RecommendingCamera> ("RecommendingCamera");
    compo->cameras.append (a, true);
    compo->cameras.append (b, true);
    FrameEngine frames;
    compo->bindToEngine (frames.engine);

    compo->currentCamera.set (a, true);
    // The counts are read only after postUpdate. Both updates run on the same frame number, so the
    // count must follow the change of camera and not wait for a new frame.
    compo->postUpdate (frames.frame());
    EXPECT_EQ (a->numComposReferencingThisAsCurrentCamera.getValue(), 1);
    compo->currentCamera.set (b, true);
    compo->postUpdate (frames.frame());
    EXPECT_EQ (a->numComposReferencingThisAsCurrentCamera.getValue(), 0);
    EXPECT_EQ (b->numComposReferencingThisAsCurrentCamera.getValue(), 1);
    // Unloading gives back the last reference, taking b from 1 to 0; without that the camera would
    // go on counting as in use.
    compo->unload();
    EXPECT_EQ (b->numComposReferencingThisAsCurrentCamera.getValue(), 0);
}

TEST_F (Compositions, ACameraRecommendingAnotherAspectRatioWarns)
{
    Held compo;
    auto* camera = make<RecommendingCamera> ("RecommendingCamera");
    camera->label.setValue ("Wide");
    // 32:18 reduces to the 16:9 of the message, while 1920 x 1200 is 8:5, so the two differ.
    camera->recommended = { 32, 18 };
    compo->cameras.append (camera, true);
    compo->currentCamera.set (camera, true);
    compo->rasterizer.resolution.setSize (1920, 1200, true);
    qel::SuccessStatus status;
    // A warning alone is enough to make checkValidity answer false, so callers need the status to
    // tell it from an error.
    EXPECT_FALSE (compo->checkValidity (status));
    EXPECT_TRUE (status.isWarning());
    EXPECT_EQ (status.getMessage(), "Recommanded aspect ratio is 16:9 (Wide)");

    // 1920 x 1080 is 16:9, equal to 32:18 once both are reduced: the ratios are compared, not the
    // raw numbers.
    compo->rasterizer.resolution.setSize (1920, 1080, true);
    qel::SuccessStatus fine;
    EXPECT_TRUE (compo->checkValidity (fine)) << fine.getMessage();
}

TEST_F (Compositions, AnAutoResolutionCameraOfAnotherRatioWarnsWhenGroupsAreShown)
{
    Held compo;
    auto* frustum = make<vimor::Frustum> ("AutoResolutionFrustum");
    ASSERT_NE (frustum, nullptr);
    // 8/6 is set so that the message has to show the reduced ratio, 4/3.
    static_cast<qel::Rational*> (frustum->customAspectRatio.getValue())->setValue (8, 6);
    compo->defaultCamera.frustum.set (frustum, true);
    compo->defaultCamera.label.setValue ("Main");
    compo->rasterizer.resolution.setSize (1920, 1080, true);
    qel::SuccessStatus withoutGroup;
    // The ratios already differ here, 16/9 against 4/3, but without a group among the renderables
    // there is no warning.
    EXPECT_TRUE (compo->checkValidity (withoutGroup)) << withoutGroup.getMessage();

    compo->renderables.append (make<vimor::GroupRenderable> ("GroupRenderable"), true);
    qel::SuccessStatus status;
    EXPECT_FALSE (compo->checkValidity (status));
    EXPECT_EQ (status.getMessage(), "The compo is using a camera (Main) with a different aspect ratio (aspect ratio of this compo 16/9 camera aspect ratio 4/3)");

    static_cast<qel::Rational*> (frustum->customAspectRatio.getValue())->setValue (16, 9);
    qel::SuccessStatus same;
    EXPECT_TRUE (compo->checkValidity (same)) << same.getMessage();
}

//==============================================================================
using GroupRenderables = CompoSuite;

TEST_F (GroupRenderables, BoundsCoverTheActiveChildrenThroughThePlacement)
{
    elementTestSupport::Holder<vimor::GroupRenderable> group;
    EXPECT_TRUE (group->getBounds().isEmpty());
    // With no placement the group's box is that of its children, unchanged.
    group->placement.set (nullptr, true);
    // At scale 0.25 the children span 0 to 0.25, 0.25 to 0.5 and 0.5 to 0.75 in x, and 0 to 0.25
    // in y. The third is then made inactive, so the box ends at 0.5 instead of 0.75.
    for (float x : { 0.0f, 0.25f, 0.5f })
        group->renderables.append (makeColorLayer ({ 1, 1, 1, 1 }, 0.25f, x, 0.0f), true);
    static_cast<vimor::Element*> (group->renderables.getElement (2))->setActivation (qel::ActivationState::inactive);
    auto bounds = group->getBounds();
    EXPECT_NEAR (bounds.min.x, 0.0f, 1e-6f);
    EXPECT_NEAR (bounds.max.x, 0.5f, 1e-6f);
    EXPECT_NEAR (bounds.max.y, 0.25f, 1e-6f);

    auto* placement = make<ScaleOffsetPlacement> ("ScaleOffsetPlacement");
    // The scale stays 1, so the box only moves: 0 to 0.5 becomes 0.1 to 0.6.
    placement->offsetX.setValue (0.1);
    group->placement.set (placement, true);
    bounds = group->getBounds();
    EXPECT_NEAR (bounds.min.x, 0.1f, 1e-6f);
    EXPECT_NEAR (bounds.max.x, 0.6f, 1e-6f);
}

TEST_F (GroupRenderables, LegacySoundTracksJoinTheChildrenAndPreserveDepthIsIgnored)
{
    elementTestSupport::Holder<vimor::GroupRenderable> group;
    const auto reports = load (*group, "{preserveDepth = True, renderables = {=> 'Layer {label = \"A\"}},"
                                       " soundTracks = {=> 'Layer {label = \"S1\"}, void, => 'Layer {label = \"S2\"}}}");
    // The void between the tracks is dropped and the order of the others is kept, after the
    // existing child.
    EXPECT_EQ (labels (group->renderables).joinIntoString (","), "A,S1,S2");
    // Only these two names must be absent from the reports; other messages would not fail the
    // test.
    EXPECT_FALSE (reports.contains ("preserveDepth")) << reports;
    EXPECT_FALSE (reports.contains ("soundTracks")) << reports;
}

TEST_F (Compositions, AGroupDrawsItsPlacementsHelpersAndNothingWithoutAPlacement)
{
    elementTestSupport::Holder<vimor::GroupRenderable> group;
    auto* placement = make<ScaleOffsetPlacement> ("ScaleOffsetPlacement");
    group->placement.set (placement, true);
    vimor::DummyGraphicsRenderer renderer;
    // The active flag must reach the placement unchanged, once per call and in call order;
    // helperDraws records exactly that.
    group->renderHelpers (renderer, true);
    group->renderHelpers (renderer, false);
    EXPECT_EQ (placement->helperDraws, (std::vector<bool> { true, false }));
    group->placement.set (nullptr, true);
    group->renderHelpers (renderer, true); // nothing to draw, nothing to fail
}

TEST_F (Compositions, WalksUpFindTheNearestCompositionPastLayersPointersAndVectors)
{
    // outer holds a layer whose generator is inner, which holds a colour layer; loose is in none.
    Held outer;
    auto* inner = make<vimor::Compo> ("Compo");
    auto* nested = vimor::Layer::createLayer (inner, qel::classOf<ScaleOffsetPlacement>());
    outer->renderables.append (nested, true);
    auto* layer = makeColorLayer ({ 1, 0, 0, 1 });
    inner->renderables.append (layer, true);
    // This layer is held by the test and never appended to a composition, so a walk up from it
    // finds none.
    elementTestSupport::Holder<vimor::Layer> loose (makeColorLayer ({ 0, 1, 0, 1 }));

    // Both casts are unchecked: the layer must have a SingleLayerRenderer, as those made by
    // createLayer here do.
    const auto placementOf = [] (vimor::Layer& l) { return static_cast<vimor::SingleLayerRenderer*> (l.getRenderer())->placement.get(); };
    struct Case
    {
        const char* what;
        qel::Object* object;
        // insideCompo counts the object itself, so a composition is inside one even when nothing
        // owns it, as the row for outer shows. In the same way container is the composition itself
        // and not the one around it, as the row for inner shows.
        bool compo, insideCompo;
        vimor::Element* container;
    };
    const Case cases[] = { Case { "outer", outer.object, true, true, outer.object },
                           Case { "renderables", &outer->renderables, false, true, outer.object },
                           Case { "nested layer", nested, false, true, outer.object },
                           Case { "its generator pointer", &nested->generator, false, true, outer.object },
                           Case { "inner", inner, true, true, inner },
                           Case { "inner layer's placement", placementOf (*layer), false, true, inner },
                           Case { "loose layer's placement", placementOf (*loose), false, false, nullptr } };
    // Twice, in both orders: an answer kept from an earlier walk is the one a fresh walk gives.
    for (const bool reversed : { false, true })
        for (size_t i = 0; i < std::size (cases); ++i)
        {
            // In the reversed pass i = 0 picks the last case, the loose placement, and the final i
            // picks outer. Each object is thus asked both before and after its owners.
            const auto& c = cases[reversed ? std::size (cases) - 1 - i : i];
            EXPECT_EQ (vimor::isCompo (c.object), c.compo) << c.what;
            EXPECT_EQ (vimor::isInsideCompo (c.object), c.insideCompo) << c.what;
            EXPECT_EQ (vimor::findRenderContainer (c.object), c.container) << c.what;
        }

    // A placement's target canvas is the nearest composition; its content canvas the generator.
    vimor::Canvas* content = nullptr;
    // The target is the return value and the content is written through the second argument.
    EXPECT_EQ (vimor::findCanvas (placementOf (*layer), &content), static_cast<vimor::Canvas*> (inner));
    EXPECT_EQ (content, static_cast<vimor::Canvas*> (layer->getGenerator()));
    // One level up inner changes its role: it was the target of its own layer's placement, and
    // here it is the content while outer is the target.
    EXPECT_EQ (vimor::findCanvas (placementOf (*nested), &content), static_cast<vimor::Canvas*> (outer.object));
    EXPECT_EQ (content, static_cast<vimor::Canvas*> (inner));
    // Without a composition above, the shared empty canvas is returned instead of null. The
    // content argument may be left out.
    EXPECT_EQ (vimor::findCanvas (placementOf (*loose)), &vimor::EmptyCanvas::getInstance());
}

} // namespace compoTest
