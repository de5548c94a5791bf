// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Content maps and their areas without a GPU: inherited resolutions and transforms, names,
// targets, older documents, hit testing.
#include "PipelineTestSupport.h"

#include "Libraries/Framework/Object/View.h"
#include "Libraries/Graphics/Type/GammaValue.h"
#include "Libraries/VimorSDK/Graphics/Texture/UniformTexture.h"
#include "Libraries/VimorSDK/Project/Pipeline/Setup.h"

namespace contentMapTest
{
using namespace pipelinetest;

/** Records each helper with the number of window matrices pushed at the time. */
class RecordingHost : public vimor::HelpersHost
{
public:
    // The matrix is ignored. Only the nesting counts, which tells whether a helper was added under
    // a placement.
    void pushWindowMatrix (const glm::mat4&) override { ++depth; }
    void popWindowMatrix() override { --depth; }
    void helper (qel::Object* object) override { recorded.emplace_back (object, depth); }
    // Nested hosts are not recorded, so the list holds objects only.
    void helper (vimor::HelpersHost&) override {}
    void clearHelpers() override { recorded.clear(); }
    const HelpersVector& getHelpers() const override { return none; }

    std::vector<std::pair<qel::Object*, int>> recorded;
    int depth = 0;
    // Stays empty. It is a member because getHelpers returns a reference, which must outlive the
    // call.
    HelpersVector none;
};

// Needs no OpenGL context: the libraries are loaded once for the suite, and each test builds its
// own maps and areas.
class ContentMapTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ensurePipelineLibraries(); }
    static void TearDownTestSuite() { unloadPipelineLibraries(); }
};

TEST_F (ContentMapTest, AreasInheritTheMapResolutionScaledByTheirPlacementRoundedToWholePixels)
{
    struct Case
    {
        int mapWidth, mapHeight;
        glm::vec2 scale;
        glm::ivec2 expected;
    };
    // The odd width is the rounding case: 1919 × 0.5 = 959.5 must become 960, where cutting off
    // the fraction would give 959.
    for (const auto& c : { Case { 1920, 1080, { 0.5f, 0.25f }, { 960, 270 } }, Case { 1919, 1080, { 0.5f, 0.5f }, { 960, 540 } },
                           Case { 1920, 1080, { 1.0f, 1.0f }, { 1920, 1080 } } })
    {
        auto held = makeMap ("Map", c.mapWidth, c.mapHeight);
        auto* map = held.as<vimor::ContentMap>();
        auto* child = makeArea ("A", c.scale);
        map->rootArea.areas.append (child, true);
        // The areas get their sizes here, from the root down: the root takes the map's resolution,
        // then the child scales its parent's.
        map->updateAreas();
        EXPECT_EQ (map->rootArea.resolution.getSize(), glm::ivec2 (c.mapWidth, c.mapHeight));
        EXPECT_EQ (map->rootArea.resolution.sourceResolutionName.getValue(), "Content Map Resolution");
        EXPECT_EQ (child->resolution.getSize(), c.expected) << c.mapWidth << " x " << c.scale.x;
        EXPECT_EQ (child->resolution.sourceResolutionName.getValue(), "Extracted Resolution");
        EXPECT_EQ (child->getResolution(), glm::vec2 (c.expected));
    }
}

TEST_F (ContentMapTest, ANewWidthOrHeightOfTheMapIsAnnouncedAsACanvasChangeAndOtherChangesAreNot)
{
    auto held = makeMap ("Map", 1920, 1080);
    auto* map = held.as<vimor::ContentMap>();
    vimortest::ChangeCounter mapChanges (map->canvasChanged), rasterizerChanges (map->rasterizer.canvasChanged);
    // The generation is one count shared by all canvas providers, so it is compared with a value
    // taken just before the change, not with a fixed number.
    auto generation = vimor::CanvasProvider::getCanvasGeneration();
    map->rasterizer.resolution.width.setValue (1280);
    EXPECT_EQ (mapChanges.count, 1);
    EXPECT_EQ (rasterizerChanges.count, 1);
    EXPECT_GT (vimor::CanvasProvider::getCanvasGeneration(), generation);
    // The height is set on its own, so each dimension has to announce itself exactly once, on the
    // map as well as on its rasterizer.
    map->rasterizer.resolution.height.setValue (720);
    EXPECT_EQ (mapChanges.count, 2);
    EXPECT_EQ (rasterizerChanges.count, 2);

    // The baseline is taken again, because the two size changes above have moved it.
    generation = vimor::CanvasProvider::getCanvasGeneration();
    map->opacity.setValue (0.5);
    // Toggled instead of set to a fixed value, so that it is a real change whatever the default
    // is.
    map->rasterizer.alphaLayer.setValue (! map->rasterizer.alphaLayer.getValue());
    EXPECT_EQ (mapChanges.count, 2);
    EXPECT_EQ (rasterizerChanges.count, 2);
    EXPECT_EQ (vimor::CanvasProvider::getCanvasGeneration(), generation);
}

TEST_F (ContentMapTest, PlacementTransformsComposeDownTheTreeAndAnAreaWithoutPlacementTakesItsParents)
{
    auto held = makeMap ("Map", 1920, 1080);
    auto* map = held.as<vimor::ContentMap>();
    auto* a = makeArea ("A", { 0.5f, 0.5f }, { 0.25f, 0.0f });
    auto* b = makeArea ("B", { 0.5f, 0.5f }, { 0.0f, 0.5f });
    // This area has no placement, so it must end up with the transform and the resolution of b.
    auto* c = new vimor::ContentArea();
    map->rootArea.areas.append (a, true);
    a->areas.append (b, true);
    b->areas.append (c, true);
    map->updateAreas();

    EXPECT_EQ (map->rootArea.placementTransform.matrix.getMatrix(), glm::mat3 (1.0f)) << "the root area's placement is hidden";
    const glm::mat3 expectedA (0.5f, 0, 0, 0, 0.5f, 0, 0.25f, 0, 1);
    // The matrices are written column by column, with the shift in the last three numbers. The
    // parent's matrix stands on the left, so b's shift of 0.5 is halved by a: b has a scale of
    // 0.25 and a shift of (0.25, 0.25).
    const glm::mat3 expectedB = expectedA * glm::mat3 (0.5f, 0, 0, 0, 0.5f, 0, 0, 0.5f, 1);
    EXPECT_EQ (a->placementTransform.matrix.getMatrix(), expectedA);
    EXPECT_EQ (b->placementTransform.matrix.getMatrix(), expectedB);
    EXPECT_EQ (c->placementTransform.matrix.getMatrix(), expectedB);
    // Two halvings: 1920 × 0.25 = 480 and 1080 × 0.25 = 270.
    EXPECT_EQ (b->resolution.getSize(), glm::ivec2 (480, 270));
    EXPECT_EQ (c->resolution.getSize(), glm::ivec2 (480, 270));

    // An inactive area and what lies below it are left as they were.
    a->setActivation (qel::ActivationState::inactive);
    // b is itself still active. Its old matrix survives because the update stops at the inactive a
    // and does not go below it.
    static_cast<AreaTestPlacement*> (b->getPlacement())->offsetX.setValue (0.5);
    map->updateAreas();
    EXPECT_EQ (b->placementTransform.matrix.getMatrix(), expectedB);
}

TEST_F (ContentMapTest, TargetNamesFollowTheTreeFromTheMap)
{
    auto held = makeMap ("Map", 1920, 1080);
    auto* map = held.as<vimor::ContentMap>();
    auto* a = makeArea ("A");
    auto* b = makeArea ("B");
    map->rootArea.areas.append (a, true);
    a->areas.append (b, true);
    juce::String name;
    // The map's name stands for the root area, which adds no part of its own to the path.
    EXPECT_EQ (b->getTargetName (name), "Map -> A -> B");
    EXPECT_EQ (map->rootArea.getTargetName (name), "Map");

    // Without a map above it, the path begins with the area's own name.
    vimortest::Held loose (makeArea ("Loose"));
    EXPECT_EQ (loose.as<vimor::ContentArea>()->getTargetName (name), "Loose");
}

TEST_F (ContentMapTest, AnAreaTargetsItsMapAndOutsideAnyMapRendersWithTheStandardGamma)
{
    auto held = makeMap ("Map", 64, 64);
    auto* map = held.as<vimor::ContentMap>();
    auto* a = makeArea ("A");
    map->rootArea.areas.append (a, true);
    // Differs from the standard 2.2, so the check below can tell the map's gamma from the
    // fallback.
    map->rasterizer.quality.gammaValue.setValue (1.8);

    EXPECT_TRUE (a->isTargetOf (map));
    EXPECT_FALSE (a->isTargetOf (nullptr));
    std::set<vimor::Element*> targeted;
    a->collectTargetedElements (targeted);
    EXPECT_EQ (targeted, std::set<vimor::Element*> { map });
    EXPECT_DOUBLE_EQ (a->getRenderingGamma().getValue(), 1.8);
    // The canvases form a chain: an area leads to its parent area, and the root area to the map's
    // rasterizer.
    EXPECT_EQ (a->getSourceCanvas(), &map->rootArea);
    EXPECT_EQ (map->rootArea.getSourceCanvas(), &map->rasterizer);

    vimortest::Held loose (new vimor::ContentArea());
    auto* free = loose.as<vimor::ContentArea>();
    EXPECT_DOUBLE_EQ (free->getRenderingGamma().getValue(), 2.2);
    EXPECT_TRUE (free->isTargetOf (nullptr)) << "a null element matches the missing map";
    // The set still holds the map from the first call, and it has to be empty for the next check
    // to mean anything.
    targeted.clear();
    free->collectTargetedElements (targeted);
    EXPECT_TRUE (targeted.empty());
    EXPECT_EQ (free->getSourceCanvas(), nullptr);
    EXPECT_EQ (free->getSize(), glm::vec2 (0.0f));
    // With a size of 0 × 0 there is no ratio to compute, so 1 is returned.
    EXPECT_EQ (free->getAspectRatio(), 1.0f);
}

TEST_F (ContentMapTest, ThePlacementIsVisibleAndTheResolutionEditableOnlyBelowAParentArea)
{
    auto held = makeMap ("Map", 64, 64);
    auto* map = held.as<vimor::ContentMap>();
    auto* a = makeArea ("A");
    map->rootArea.areas.append (a, true);
    qel::IgnoreVariableDependenciesDeclarator declarator;
    // The root area always covers the whole map and takes its size from it, so neither its
    // placement nor its resolution is offered for change.
    EXPECT_FALSE (map->rootArea.isVariableVisible (&map->rootArea.placement, declarator));
    EXPECT_FALSE (map->rootArea.isVariableEditable (&map->rootArea.resolution, declarator));
    EXPECT_TRUE (a->isVariableVisible (&a->placement, declarator));
    EXPECT_TRUE (a->isVariableEditable (&a->resolution, declarator));
}

TEST_F (ContentMapTest, WithoutModifiersThePublishedPictureIsTheSourceAtTheMapsOpacityClampedToOne)
{
    auto held = makeMap ("Map", 64, 64);
    auto* map = held.as<vimor::ContentMap>();
    vimor::UniformTexture source;
    // 0.25 passes through unchanged, while 1.5 is cut to 1. The source is never drawn: only the
    // wrapper around it and its opacity are looked at.
    for (const auto& [opacity, shown] : { std::pair { 0.25, 0.25 }, std::pair { 1.5, 1.0 } })
    {
        map->opacity.setValue (opacity);
        auto* published = dynamic_cast<vimor::HelpersTextureWithOpacity*> (map->rasterizer.mapSourceValue (&source, nullptr));
        ASSERT_NE (published, nullptr);
        EXPECT_EQ (published->texture.get(), &source);
        EXPECT_DOUBLE_EQ (published->opacity.getValue(), shown) << "opacity " << opacity;
    }
    // The opacity comes from the map that owns the rasterizer, so a rasterizer on its own has
    // nothing to publish.
    vimor::ContentMapVideoRasterizer loose;
    EXPECT_EQ (loose.mapSourceValue (&source, nullptr), nullptr) << "without map";
}

TEST_F (ContentMapTest, AMapIsInvalidWithItsRasterizersMessage)
{
    auto held = makeMap ("Map", 64, 64);
    auto* map = held.as<vimor::ContentMap>();
    // The error is put on the rasterizer directly, so the test needs no real cycle. The map has to
    // pass on both the failure and the text.
    map->rasterizer.status.setError ("Cycle in video processors");
    qel::SuccessStatus status;
    EXPECT_FALSE (map->checkValidity (status));
    EXPECT_TRUE (status.isError());
    EXPECT_EQ (status.getMessage(), "Cycle in video processors");
}

TEST_F (ContentMapTest, OlderDocumentsLoadTheMappersItemsInOrderAndTheMapsOwnRasterizerSettings)
{
    auto held = makeMap ("Map", 64, 64);
    auto* map = held.as<vimor::ContentMap>();
    juce::String errors;
    // The size and the alpha setting stand on the map itself in this form and must reach its
    // rasterizer. Both mapper items are loaded into the one root area, so the later label wins.
    ASSERT_TRUE (vimortest::loadText (*map, R"({
        resolution = {width = 320, height = 200},
        alphaLayer = False,
        mousePosition = 3,
        customPostProcessor = 4,
        mapper = => 'ContentAreaMapper {items = {
            => 'ContentAreaProcessorItem {rootArea = {label = "first", enable3d = True}},
            => 'ContentAreaProcessorItem {rootArea = {label = "second", displayHelperWireframe = False}}
        }}})",
                                      errors))
        << errors;
    EXPECT_EQ (map->rootArea.label.getValue(), "second");
    EXPECT_FALSE (map->rootArea.displayHelperWireframe.getValue());
    EXPECT_EQ (map->rasterizer.resolution.getSize(), glm::ivec2 (320, 200));
    EXPECT_FALSE (map->rasterizer.alphaLayer.getValue());
    // The setting enable3d is dropped without a complaint, so an older document does not fill the
    // error text with it.
    EXPECT_FALSE (errors.contains ("enable3d")) << errors;
}

TEST_F (ContentMapTest, AMapperItemOfAnotherKindIsSkippedWithAWarning)
{
    auto held = makeMap ("Map", 64, 64);
    auto* map = held.as<vimor::ContentMap>();
    juce::String errors;
    // Two kinds of wrong entry are tried, an object of another class and a plain number. Both come
    // after the good item, so they would overwrite its label or stop the load if they were not
    // skipped.
    vimortest::loadText (*map, R"({mapper = => 'ContentAreaMapper {items = {
            => 'ContentAreaProcessorItem {rootArea = {label = "kept"}},
            => 'SomethingElse {rootArea = {label = "skipped"}},
            3
        }}})",
                         errors);
    EXPECT_EQ (map->rootArea.label.getValue(), "kept");
    EXPECT_TRUE (errors.contains ("Skipped a mapper item that is not a ContentAreaProcessorItem")) << errors;
}

TEST_F (ContentMapTest, AnOldProcessorWithAnInheritedResolutionBecomesAnExplicitOne)
{
    auto held = makeMap ("Map", 64, 64);
    auto* map = held.as<vimor::ContentMap>();
    juce::String errors;
    // The preset says that the size is inherited, yet width and height are stored as well. Loading
    // keeps these numbers and drops the preset, so the map has a size of its own.
    ASSERT_TRUE (vimortest::loadText (*map, R"({processor = {resolution = {preset = "inheritedResolution", width = 800, height = 600}}})", errors)) << errors;
    EXPECT_EQ (map->rasterizer.resolution.getSize(), glm::ivec2 (800, 600));
    EXPECT_NE (map->rasterizer.resolution.preset.getValue(), (int) vimor::ImageResolutionPreset::inheritedResolution);
    // The old name still finds the rasterizer, which lets older documents and lookups by name go
    // on working.
    EXPECT_EQ (map->getVariableByName ("processor"), &map->rasterizer);
}

TEST_F (ContentMapTest, ARayCrossesTheAreaPlaneUnlessItRunsAlongIt)
{
    vimortest::Held held (makeArea ("A", { 0.5f, 0.5f }, { 0.5f, 0.0f }));
    auto* area = held.as<vimor::ContentArea>();
    glm::vec3 hit (-1.0f);
    // A ray is given by two points, here straight down through (0.75, 0.25). The area starts at
    // (0.5, 0) with a scale of 0.5, so the hit is (0.25 / 0.5, 0.25 / 0.5) = (0.5, 0.5).
    ASSERT_TRUE (area->hitTestRay ({ { 0.75f, 0.25f, 1.0f }, { 0.75f, 0.25f, 0.0f } }, hit));
    EXPECT_NEAR (hit.x, 0.5f, 1e-6f) << "in the area's own square";
    EXPECT_NEAR (hit.y, 0.5f, 1e-6f);
    // Over a length of 1 this ray changes its height by just 0.00005. It counts as parallel to the
    // plane, so no far-off hit is computed.
    EXPECT_FALSE (area->hitTestRay ({ { 0.0f, 0.0f, 1.0f }, { 1.0f, 0.0f, 1.00005f } }, hit));
    const auto box = area->getBoundingBox();
    EXPECT_EQ (box.min, glm::vec3 (0.5f, 0.0f, 0.0f));
    EXPECT_EQ (box.max, glm::vec3 (1.0f, 0.5f, 1.0f));
    // A box can be asked for, but the area does not report having one, so callers that check first
    // will pass it over.
    EXPECT_FALSE (area->hasBoundingBox());
}

TEST_F (ContentMapTest, ThePlacementIsExpressedInTheCanvasAboveTheAreaAndEverythingElseInTheAreasOwn)
{
    auto held = makeMap ("Map", 1920, 1080);
    auto* map = held.as<vimor::ContentMap>();
    auto* a = makeArea ("A", { 0.5f, 0.5f });
    map->rootArea.areas.append (a, true);
    // The placement says where the area lies in its parent, so its coordinates are those of the
    // canvas above. Masks and child areas lie inside the area and use its own canvas.
    EXPECT_EQ (a->getCanvasOf (a->getPlacement()), &map->rootArea);
    EXPECT_EQ (a->getCanvasOf (&a->placement), &map->rootArea);
    EXPECT_EQ (a->getCanvasOf (&a->masks), a);
    EXPECT_EQ (a->getCanvasOfDescendant (&a->areas), a);
    EXPECT_EQ (map->getCanvasOf (&map->rootArea), &map->rasterizer);
    map->updateAreas();
    EXPECT_EQ (a->getResolution(), glm::vec2 (960.0f, 540.0f));
    // The placement scales both axes by 0.5, so the map's ratio is kept.
    EXPECT_FLOAT_EQ (a->getAspectRatio(), 1920.0f / 1080.0f);
    EXPECT_EQ (a->getMaskTexture(), &a->getWhiteTexture()) << "not preloaded: the full white mask";

    // The whole matrix is compared, so a change of scale or shear would be noticed as well as a
    // shift.
    const auto before = a->getPlacement()->getMatrix();
    a->moveBy ({ 0.1f, 0.1f });
    EXPECT_EQ (a->getPlacement()->getMatrix(), before) << "a placement without position does not move";
}

TEST_F (ContentMapTest, InASetupMapsTakeTheProcessorQualityAndAreasFollowTheDefaultTarget)
{
    vimortest::Held heldSetup (new vimor::Setup());
    auto* setup = heldSetup.as<vimor::Setup>();
    auto* map = new vimor::ContentMap();
    setup->contentMaps.append (map, true);
    auto* a = makeArea ("A");
    auto* b = makeArea ("B");
    map->rootArea.areas.append (a, true);
    a->areas.append (b, true);

    EXPECT_EQ (map->rasterizer.getRenderingParameters(), &setup->parameters.defaultProcessorQuality);
    // A rasterizer outside any set-up has no default quality to point to, so callers must be ready
    // for null.
    EXPECT_EQ (vimor::ContentMapVideoRasterizer().getRenderingParameters(), nullptr);
    EXPECT_EQ (vimor::findSetup (b), setup);

    std::vector<vimor::SceneTarget*> targets;
    setup->collectSceneTargets (targets);
    // The order is part of the check: each parent comes before its children.
    EXPECT_EQ (targets, (std::vector<vimor::SceneTarget*> { &map->rootArea, a, b }));

    setup->updateDefaultTargetFlags (a);
    EXPECT_FALSE (map->rootArea.isDefaultTarget.getValue());
    EXPECT_TRUE (a->isDefaultTarget.getValue());
    EXPECT_FALSE (b->isDefaultTarget.getValue());
    // The flag moves from parent to child: the call clears it on a as well as setting it on b, so
    // one target is marked at a time.
    setup->updateDefaultTargetFlags (b);
    EXPECT_FALSE (a->isDefaultTarget.getValue());
    EXPECT_TRUE (b->isDefaultTarget.getValue());
}

TEST_F (ContentMapTest, HelpersAreCollectedForActiveAreasAndMasksUnderTheirPlacements)
{
    auto held = makeMap ("Map", 64, 64);
    auto* map = held.as<vimor::ContentMap>();
    auto* a = makeArea ("A", { 0.5f, 0.5f }, { 0.5f, 0.0f });
    auto* b = makeArea ("B");
    auto* hidden = makeArea ("Hidden");
    auto* mask = new UniformTestMask();
    auto* inactiveMask = new UniformTestMask();
    map->rootArea.areas.append (a, true);
    map->rootArea.areas.append (hidden, true);
    a->areas.append (b, true);
    a->masks.append (mask, true);
    a->masks.append (inactiveMask, true);
    // Both inactive objects are siblings of active ones, so they must be left out without ending
    // the walk.
    hidden->setActivation (qel::ActivationState::inactive);
    inactiveMask->setActivation (qel::ActivationState::inactive);

    RecordingHost host;
    map->rootArea.collectHelpers (host);
    // Depth 1 is a's placement. The root area pushes no matrix, so a is recorded at 0, and b is
    // recorded at 1 because its own placement is not yet applied. Masks come before child areas.
    EXPECT_EQ (host.recorded, (std::vector<std::pair<qel::Object*, int>> { { &map->rootArea, 0 }, { a, 0 }, { mask, 1 }, { b, 1 } }))
        << "an area is recorded before its placement applies; its masks and children under it";
    // Each push has been matched by a pop, so the host is left as it was found.
    EXPECT_EQ (host.depth, 0);
}

TEST_F (ContentMapTest, AfterTheLibrariesAreUnloadedAndLoadedAgainAnAreasWhiteMaskIsOfTheNewTextureClass)
{
    // Objects kept across an unload would keep the class of the unloaded library.
    for (int cycle = 0; cycle < 2; ++cycle)
    {
        if (cycle > 0)
        {
            unloadPipelineLibraries();
            ensurePipelineLibraries();
        }
        // Made after the reload and released at the end of each cycle, so no area lives through an
        // unload.
        vimortest::Held area (makeArea ("A"));
        auto* mask = area.as<vimor::ContentArea>()->getMaskTexture();
        ASSERT_NE (mask, nullptr) << "cycle " << cycle;
        // The class is looked up by name each time, so the mask is compared with the class that is
        // loaded now.
        EXPECT_EQ (mask->getClass(), qel::findClassByName ("UniformTexture")) << "cycle " << cycle;
        EXPECT_EQ (static_cast<vimor::UniformTexture*> (mask)->color.getRgba(), (std::array<float, 4> { 1.0f, 1.0f, 1.0f, 1.0f })) << "cycle " << cycle;
    }
}

} // namespace contentMapTest
