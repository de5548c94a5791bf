// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The set-up, its parameters, processor compositions and post-processors without a GPU.
#include "PipelineTestSupport.h"

#include "Libraries/Framework/Object/View.h"

#include "Libraries/VimorSDK/Project/Pipeline/ProcessorCompo.h"
#include "Libraries/VimorSDK/Project/Pipeline/Setup.h"
#include "Libraries/VimorSDK/Project/Pipeline/VideoOutput.h"
#include "Libraries/VimorSDK/Project/Pipeline/VideoPostProcessor.h"
#include "Libraries/VimorSDK/Project/Pipeline/VirtualScreen.h"
#include "Libraries/Graphics/Type/GammaValue.h"
#include "Libraries/VimorSDK/Project/Stage/StageElement.h"

namespace setupTest
{
using namespace pipelinetest;

/** A stage element that shows one area and records itself when asked about it. */
class DisplayingTestElement : public vimor::StageElement
{
    QEL_OBJECT (DisplayingTestElement, vimor::StageElement)

public:
    DisplayingTestElement() = default;
    // The comparison is by address, so the element answers only for the very area held in shown.
    // While shown is null no area can match, and the element stays out of the record.
    void collectDisplayingElements (vimor::HelpersHost& host, vimor::ContentArea& area) override
    {
        if (&area == shown)
            host.helper (this);
    }
    // A plain pointer that this class never deletes. The test sets it to an area living in a map's
    // tree.
    vimor::ContentArea* shown = nullptr;
};

/** Records the helpers in order. */
class OrderHost : public vimor::HelpersHost
{
public:
    // Appends without looking for duplicates, so an object reported twice would show up twice and
    // fail a comparison of the whole list.
    void helper (qel::Object* object) override { recorded.push_back (object); }
    // A nested host is dropped, so only helpers handed over as objects reach recorded.
    void helper (vimor::HelpersHost&) override {}
    void clearHelpers() override { recorded.clear(); }
    // Hands out the vector that nothing here fills. Tests must read recorded instead, which also
    // keeps the order of the calls.
    const HelpersVector& getHelpers() const override { return none; }
    std::vector<qel::Object*> recorded;
    HelpersVector none;
};

/** A virtual screen that feeds the content maps it is given. */
class FeedingScreen : public vimor::VirtualScreen
{
    QEL_OBJECT (FeedingScreen, vimor::VirtualScreen)

public:
    FeedingScreen() = default;
    void render (vimor::GraphicsRenderer&, vimor::Element*, vimor::Texture*, double, vimor::DepthMap*) override {}
    // Both this answer and the one below come from maps, so the two cannot contradict each other.
    // The set filled below loses the order of the list and any repeated map.
    bool isTargetOf (vimor::Element* element) override { return std::find (maps.begin(), maps.end(), element) != maps.end(); }
    void collectTargetedElements (std::set<vimor::Element*>& elements) override { elements.insert (maps.begin(), maps.end()); }
    // Holds bare pointers without owning them. A test swaps the whole list between checks to
    // change what feeds the screen.
    std::vector<vimor::Element*> maps;
};

// The libraries are loaded once for the whole suite, because tests create objects through classes
// looked up by name, such as ProcessorCompo, and such a lookup needs the classes to be declared
// first.
class SetupTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ensurePipelineLibraries(); }
    static void TearDownTestSuite() { unloadPipelineLibraries(); }
};

// Checks the two default qualities of fresh parameters, which differ in both pixel type and gamma,
// and then what loading older and newer text does to the content gamma.
TEST_F (SetupTest, ParametersStartWithThePipelineQualitiesAndConvertOlderDocuments)
{
    vimor::SetupParameters fresh;
    EXPECT_EQ (fresh.defaultContentQuality.pixelType.getValue(), (int) graphics::PixelType::hdr16Bits);
    EXPECT_DOUBLE_EQ (fresh.defaultContentQuality.gammaValue.getValue(), 1.0);
    EXPECT_EQ (fresh.defaultProcessorQuality.pixelType.getValue(), (int) graphics::PixelType::clamped8Bits);
    EXPECT_DOUBLE_EQ (fresh.defaultProcessorQuality.gammaValue.getValue(), 2.2);

    struct Case
    {
        // The first text names neither quality, only two older resolution settings, and still
        // moves the content gamma from the fresh 1.0 to 2.2. The second text states 1.8, and that
        // value must survive the loading.
        const char* text;
        double contentGamma;
    };
    for (const auto& c : { Case { "{defaultOutputResolution = 3, defaultTextureResolution = 4}", 2.2 },
                           Case { "{defaultContentQuality = {gammaValue = 1.8}}", 1.8 } })
    {
        // New parameters for each case, so the gamma left by one text cannot pass for the result
        // of the next.
        vimortest::Held held (new vimor::SetupParameters());
        juce::String errors;
        EXPECT_TRUE (vimortest::loadText (*held.object, c.text, errors)) << errors;
        // Checked apart from the return value: the older names must be accepted without leaving a
        // message either.
        EXPECT_TRUE (errors.isEmpty()) << errors;
        EXPECT_DOUBLE_EQ (held.as<vimor::SetupParameters>()->defaultContentQuality.gammaValue.getValue(), c.contentGamma) << c.text;
    }
}

TEST_F (SetupTest, OlderSetupsLoadTheirContentProcessorsAsContentMaps)
{
    vimortest::Held held (new vimor::Setup());
    auto* setup = held.as<vimor::Setup>();
    juce::String errors;
    // Both names in this text belong to older documents. The maps listed under contentProcessors
    // have to arrive in contentMaps, and the number given for videoOutputDeviceWrappers must not
    // make the loading fail.
    ASSERT_TRUE (vimortest::loadText (*setup, R"({videoOutputDeviceWrappers = 1, contentProcessors = {=> 'ContentMap {label = "Old"}}})", errors)) << errors;
    // An assertion, so that a conversion that yields nothing ends the test here, before element 0
    // is read.
    ASSERT_EQ (setup->contentMaps.size(), 1);
    EXPECT_EQ (dynamic_cast<vimor::ContentMap*> (setup->contentMaps.getElement (0))->getFriendlyName(), "Old");
}

TEST_F (SetupTest, AProcessorCompositionRendersWithTheProcessorQualityAndItsPointerRedrawsTheMouseCross)
{
    // Created through its registered class rather than with new, so the defaults checked below are
    // those of an object made by name.
    vimortest::Held held (qel::findClassByName ("ProcessorCompo")->createObject (nullptr));
    auto* compo = held.as<vimor::ProcessorCompo>();
    ASSERT_NE (compo, nullptr);
    EXPECT_FALSE (compo->rasterizer.alphaLayer.getValue());
    // The rasterizer of a composition starts with the values that fresh parameters have for
    // processors, 2.2 and clamped 8 bits, and not with the 1.0 and 16 bit HDR meant for content.
    EXPECT_DOUBLE_EQ (compo->rasterizer.quality.gammaValue.getValue(), 2.2);
    EXPECT_EQ (compo->rasterizer.quality.pixelType.getValue(), (int) graphics::PixelType::clamped8Bits);

    auto* cross = new vimor::MouseCrossVideoPostProcessor();
    compo->customPostProcessor.set (cross, false);
    // Read after the post-processor is attached, so that nothing but the pointer's move can
    // account for a higher version.
    const auto before = cross->computeContentVersion();
    // Only the composition is told of the new position. The version of the cross must rise all the
    // same, which shows that the attached post-processor follows the composition's pointer.
    compo->mousePosition.setValue (0.5, 0.5);
    EXPECT_GT (cross->computeContentVersion(), before);

    vimor::UniformTexture input;
    // Compares addresses: the returned texture must be the input object itself, not an equal copy.
    EXPECT_EQ (cross->process (compo->rasterizer, &input), &input) << "without a graphics context the picture passes unchanged";
}

// Follows the helpers from a map's root area down to a nested area and across to the stage of the
// same set-up.
TEST_F (SetupTest, TheStageElementsShowingAnAreaRecordTheirHelpersAfterTheAreasOwn)
{
    vimortest::Held heldSetup (new vimor::Setup());
    auto* setup = heldSetup.as<vimor::Setup>();
    auto* map = new vimor::ContentMap();
    setup->contentMaps.append (map, true);
    auto* a = makeArea ("A");
    map->rootArea.areas.append (a, true);
    auto* display = new DisplayingTestElement();
    // The display shows the nested area and not the root, so it reports itself only when asked
    // about that area and appears once in the record.
    display->shown = a;
    setup->stage.elements.append (display, true);

    OrderHost host;
    // Collecting starts at the root area. The expected order is the root, then its child area,
    // then the stage element showing that child. The map and the stage must hang in the same
    // set-up for this, as the set-up is all that joins them.
    map->rootArea.collectHelpers (host);
    EXPECT_EQ (host.recorded, (std::vector<qel::Object*> { &map->rootArea, a, display }));
}

TEST_F (SetupTest, StageElementsAndPipelineElementsFindTheStageOfTheirSetup)
{
    vimortest::Held heldSetup (new vimor::Setup());
    auto* setup = heldSetup.as<vimor::Setup>();
    auto* group = new vimor::StageNode();
    setup->stage.elements.append (group, true);
    auto* element = new DisplayingTestElement();
    // Nested inside a group, so the lookup has to climb more than one level to reach the stage.
    group->elements.append (element, true);
    auto* map = new vimor::ContentMap();
    setup->contentMaps.append (map, true);

    // The starting points cover the set-up itself, the stage, a node on it, an element inside that
    // node, and a content map, which is not on the stage at all and can reach it only by way of
    // the set-up.
    for (qel::Object* object : std::initializer_list<qel::Object*> { setup, &setup->stage, group, element, map })
        EXPECT_EQ (vimor::findStage (object), &setup->stage) << object->getClassName();

    // A node without a set-up above it has no stage to find. The answer is null, as it is for a
    // null object.
    vimortest::Held loose (new vimor::StageNode());
    EXPECT_EQ (vimor::findStage (loose.object), nullptr);
    EXPECT_EQ (vimor::findStage (nullptr), nullptr);
}

TEST_F (SetupTest, TheStageLoadsAfterTheContentMaps)
{
    vimortest::Held held (new vimor::Setup());
    auto* setup = held.as<vimor::Setup>();
    juce::String errors;
    // The text puts the stage before the maps, so neither may depend on its place in the text to
    // be loaded. The checks look at the outcome: one label on the stage and one map.
    ASSERT_TRUE (vimortest::loadText (*setup, R"({stage = {label = "Venue"}, contentMaps = {=> 'ContentMap {label = "Map"}}})", errors)) << errors;
    EXPECT_EQ (setup->stage.getFriendlyName(), "Venue");
    EXPECT_EQ (setup->contentMaps.size(), 1);
}

// Covers three separate questions put to one composition: its default name, where it places a
// rasterizer that one of its layers reads, and which of its variables are visible.
TEST_F (SetupTest, AProcessorCompositionIsNamedAfterTheOutputItFeedsAndFindsWhereItPlacesARasterizer)
{
    vimortest::Held heldSetup (new vimor::Setup());
    auto* setup = heldSetup.as<vimor::Setup>();
    auto* compo = compoTestSupport::make<vimor::ProcessorCompo> ("ProcessorCompo");
    setup->compos.append (compo, true);
    auto* map = new vimor::ContentMap();
    setup->contentMaps.append (map, true);
    auto* output = new vimor::VideoOutput();
    output->label.setValue ("Left");
    // The output reads the composition's rasterizer. That link alone gives the composition its
    // name: the label Left followed by Compo.
    output->source.set (&compo->rasterizer, false);
    setup->outputs.append (output, true);
    EXPECT_EQ (compo->getDefaultLabel(), "Left Compo");
    // With the source cleared no output reads this composition any more, so the name must change.
    // The check leaves open what it changes to.
    output->source.set (nullptr, false);
    EXPECT_NE (compo->getDefaultLabel(), "Left Compo");

    auto* generator = compoTestSupport::make<RasterizerReadingGenerator> ("RasterizerReadingGenerator");
    // The generator reads the map's rasterizer, which makes the layer built around it the one that
    // findRasterizerPlacement has to come upon.
    generator->processor.set (&map->rasterizer, false);
    // The placement class is passed here, and the unchecked casts on the next line rely on it: the
    // layer must have a single-layer renderer whose placement is of exactly this type.
    auto* layer = vimor::Layer::createLayer (generator, qel::classOf<compoTestSupport::ScaleOffsetPlacement>());
    auto* placement = static_cast<compoTestSupport::ScaleOffsetPlacement*> (static_cast<vimor::SingleLayerRenderer*> (layer->getRenderer())->placement.get());
    placement->scale.setValue (0.5);
    placement->offsetX.setValue (0.25);
    compo->renderables.append (layer, true);
    // Starts with all zeros, so the 0.5 and 0.25 found afterwards can only have been written by
    // the call.
    glm::mat4 matrix (0.0f);
    ASSERT_TRUE (vimor::ProcessorCompo::findRasterizerPlacement (*compo, &map->rasterizer, matrix));
    // In glm the first index is the column, so [0][0] is the horizontal scale of 0.5 and [3][0]
    // the horizontal shift of 0.25.
    EXPECT_FLOAT_EQ (matrix[0][0], 0.5f);
    EXPECT_FLOAT_EQ (matrix[3][0], 0.25f);
    // The composition's own rasterizer is what it renders with, not something its layers read, so
    // there is no placement to find.
    EXPECT_FALSE (vimor::ProcessorCompo::findRasterizerPlacement (*compo, &compo->rasterizer, matrix));
    EXPECT_FALSE (vimor::ProcessorCompo::findRasterizerPlacement (*compo, map, matrix)) << "a map is no rasterizer";

    qel::IgnoreVariableDependenciesDeclarator declarator;
    // This composition sits in the set-up's list of compositions. There the custom post-processor
    // is hidden while the current camera is shown.
    EXPECT_FALSE (compo->isVariableVisible (&compo->customPostProcessor, declarator));
    EXPECT_TRUE (compo->isVariableVisible (&compo->currentCamera, declarator)) << "not a projector's processor";
}

TEST_F (SetupTest, OlderProcessorCompositionsHandTheirResolutionToTheRasterizerAndDropOldSwitches)
{
    vimortest::Held held (qel::findClassByName ("ProcessorCompo")->createObject (nullptr));
    auto* compo = held.as<vimor::ProcessorCompo>();
    juce::String errors;
    // The width and height were once stored on the composition itself and must end up in its
    // rasterizer as 320 by 200. The two switches have nowhere to go.
    ASSERT_TRUE (vimortest::loadText (*compo, "{rasterized = True, perspectiveQuad = 1, resolution = {width = 320, height = 200}}", errors)) << errors;
    // An empty report shows that the dropped switches are passed over silently, not merely
    // tolerated with a message.
    EXPECT_TRUE (errors.isEmpty()) << errors;
    EXPECT_EQ (compo->rasterizer.resolution.getSize(), glm::ivec2 (320, 200));
}

TEST_F (SetupTest, AVirtualScreenRendersWithTheGammaItsMapsAgreeOnElseTheProcessorGamma)
{
    vimortest::Held heldSetup (new vimor::Setup());
    auto* setup = heldSetup.as<vimor::Setup>();
    // Differs from the 2.2 that fresh parameters hold, so a result of 2.4 proves that this
    // set-up's own value was read.
    setup->parameters.defaultProcessorQuality.gammaValue.setValue (2.4);
    auto* first = new vimor::ContentMap();
    auto* second = new vimor::ContentMap();
    setup->contentMaps.append (first, true);
    setup->contentMaps.append (second, true);
    first->rasterizer.quality.gammaValue.setValue (1.8);
    second->rasterizer.quality.gammaValue.setValue (1.8);
    auto* screen = new FeedingScreen();
    setup->virtualScreens.append (screen, true);
    juce::String name;
    screen->label.setValue ("Wall");
    EXPECT_EQ (screen->getTargetName (name), "Wall");

    // The two maps that both say 1.8 give 1.8. With no map there is nothing to agree on, and the
    // set-up's 2.4 applies.
    struct Case
    {
        std::vector<vimor::Element*> maps;
        double gamma;
    };
    for (const auto& c : { Case { { first, second }, 1.8 }, Case { {}, 2.4 } })
    {
        screen->maps = c.maps;
        EXPECT_DOUBLE_EQ (screen->getRenderingGamma().getValue(), c.gamma) << c.maps.size() << " maps";
    }
    // Now the maps say 1.8 and 1.0. The screen takes neither of them, nor a value in between, but
    // the set-up's 2.4.
    second->rasterizer.quality.gammaValue.setValue (1.0);
    screen->maps = { first, second };
    EXPECT_DOUBLE_EQ (screen->getRenderingGamma().getValue(), 2.4) << "maps that disagree";

    std::vector<vimor::SceneTarget*> targets;
    // The order is part of the check: the root areas in the order of their maps, then the virtual
    // screen.
    setup->collectSceneTargets (targets);
    EXPECT_EQ (targets, (std::vector<vimor::SceneTarget*> { &first->rootArea, &second->rootArea, screen }));
}

TEST_F (SetupTest, AnOutputIsFoundByItsMachineAndDeviceName)
{
    vimortest::Held heldSetup (new vimor::Setup());
    auto* setup = heldSetup.as<vimor::Setup>();
    auto* left = new vimor::VideoOutput();
    auto* right = new vimor::VideoOutput();
    left->outputDevice.deviceName.setValue ("Left");
    right->outputDevice.deviceName.setValue ("Right");
    setup->outputs.append (left, true);
    setup->outputs.append (right, true);
    // Neither output has its machine set, so both carry the default one and the device name alone
    // decides which is found.
    EXPECT_EQ (setup->findOutput (right->outputDevice.machine, "Right"), right);
    // A machine that matches is not enough. With an unknown device name the result is null, not
    // the nearest output.
    EXPECT_EQ (setup->findOutput (right->outputDevice.machine, "Centre"), nullptr);
    EXPECT_EQ (setup->findOutputForDevice (nullptr), nullptr);
}

TEST_F (SetupTest, OutputsStoredAsAnOlderMapBecomeOneOutputPerEntryInOrder)
{
    vimortest::Held held (new vimor::Setup());
    auto* setup = held.as<vimor::Setup>();
    // An output already present before the loading. The two stored entries must replace it, so the
    // size checked below is 2 and not 3.
    setup->outputs.append (new vimor::VideoOutput(), true);
    juce::String errors;
    // In the older form an entry is a pair of key and value. The new output takes its device name
    // from the key, and an empty value does not stop the entry from becoming an output.
    ASSERT_TRUE (vimortest::loadText (*setup, R"({outputs = {{key = {deviceName = "Left"}, value = -> nil}, {key = {deviceName = "Right"}, value = -> nil}}})", errors))
        << errors;
    ASSERT_EQ (setup->outputs.size(), 2);
    EXPECT_EQ (dynamic_cast<vimor::VideoOutput*> (setup->outputs.getElement (0))->outputDevice.deviceName.getValue(), "Left");
    EXPECT_EQ (dynamic_cast<vimor::VideoOutput*> (setup->outputs.getElement (1))->outputDevice.deviceName.getValue(), "Right");
}

} // namespace setupTest
