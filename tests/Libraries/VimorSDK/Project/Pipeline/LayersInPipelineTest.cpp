// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Layers, generators, modifiers and masks inside content maps, content areas and the set-up:
// their parent canvases, rendering gammas and rendering parameters, and older targets.
#include "PipelineTestSupport.h"

#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Graphics/Type/GammaValue.h"
#include "Libraries/VimorSDK/Layer/2d/LayerModifier.h"
#include "Libraries/VimorSDK/Project/Pipeline/Setup.h"

namespace layersInPipelineTest
{
using namespace pipelinetest;
using compoTestSupport::make;

/** A modifier that passes its input and holds a generator of its own. */
class HoldingModifier : public vimor::LayerModifier
{
    QEL_OBJECT (HoldingModifier, vimor::LayerModifier)

public:
    // Publishes the pointer under the name source, so the class system knows it as a variable and
    // not just as a C++ member.
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&HoldingModifier::source, "OwnedPointer(LayerGenerator)", "source"); }
    // Parents the pointer to this modifier. The search for a canvas or a gamma climbs parents, so
    // without this link a generator held here could not reach the content map above the modifier.
    HoldingModifier() { source.setParent (this); }
    vimor::Texture* modify (const vimor::LayerModifierInput& input) override { return input.texture; }
    qel::OwnedPointer<vimor::LayerGenerator> source;
};

class LayersInPipelineTestLibrary : public qel::Library
{
public:
    LayersInPipelineTestLibrary() { qel::declareClass<HoldingModifier> (*this, "LayersInPipelineHoldingModifier", "LayerModifier"); }
    ~LayersInPipelineTestLibrary() override
    {
        // const auto makes a local copy of the list, so removeClass can change the library's own
        // list while the loop runs. Going backwards takes out later declarations first, which
        // keeps a base class registered until the classes declared after it are gone.
        const auto classes = getClasses();
        for (auto it = classes.rbegin(); it != classes.rend(); ++it)
            removeClass (*it);
    }
    juce::String getName() const override { return "LayersInPipelineTests"; }
};

// Drops whatever is reported during loading. The test that uses it judges the load by the
// resulting target alone.
class QuietContext : public qel::ExecutionContext
{
public:
    void warning (const juce::String&) override {}
    void error (const juce::String&) override {}
    void information (const juce::String&) override {}
};

class LayersInPipelineTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Has to come first: the base class LayerModifier and the VimorSDK library must exist
        // before a child library can be added below, and sdk is used without a null test.
        ensurePipelineLibraries();
        auto* sdk = qel::getTopLevelLibrary().findChildLibrary ("VimorSDK");
        // A second set-up in the same process finds the library by name and adds nothing, so the
        // class is not declared twice.
        if (sdk->findChildLibrary ("LayersInPipelineTests") == nullptr)
        {
            auto* library = new LayersInPipelineTestLibrary();
            sdk->addChildLibrary (library);
            library->initialize();
        }
    }
    static void TearDownTestSuite()
    {
        // Undoes the set-up in reverse: the library that depends on the pipeline test libraries
        // goes before they do.
        if (auto* sdk = qel::getTopLevelLibrary().findChildLibrary ("VimorSDK"))
            sdk->removeChildLibrary ("LayersInPipelineTests");
        unloadPipelineLibraries();
    }

    /** A modifier of map, holding a uniform generator. */
    static HoldingModifier* addHoldingModifier (vimor::ContentMap& map)
    {
        // Creation goes through the registered class name, so this works only after
        // SetUpTestSuite. The result is a chain of map, modifier and generator, which lets a test
        // ask at both depths below the map.
        auto* modifier = make<HoldingModifier> ("LayersInPipelineHoldingModifier");
        modifier->source.set (make<vimor::LayerGenerator> ("UniformColorTestGenerator"), false);
        map.modifiers.append (modifier, true);
        return modifier;
    }
};

TEST_F (LayersInPipelineTest, WhatAContentMapHoldsInheritsItsCanvasAndGamma)
{
    auto held = makeMap ("Map", 1280, 720);
    auto* map = held.as<vimor::ContentMap>();
    // 1.8 differs from the 2.2 that a modifier without parents answers, so reading 1.8 further
    // down proves that the value came from this map.
    map->rasterizer.quality.gammaValue.setValue (1.8);
    auto* modifier = addHoldingModifier (*map);

    juce::String label;
    // The canvas of a content map is its rasterizer member, not the map itself. The cast gives
    // both sides the same pointer type for the comparison.
    EXPECT_EQ (vimor::findParentCanvas (*modifier, label), static_cast<vimor::Canvas*> (&map->rasterizer));
    EXPECT_EQ (label, "Content Map");
    // Cleared so that the second search must write the label itself; otherwise the text left by
    // the first would satisfy the check.
    label = {};
    EXPECT_EQ (vimor::findParentCanvas (*modifier->source.get(), label), static_cast<vimor::Canvas*> (&map->rasterizer)) << "a modifier's content";
    EXPECT_EQ (label, "Content Map");

    EXPECT_DOUBLE_EQ (modifier->getRenderingGamma().getValue(), 1.8);
    EXPECT_DOUBLE_EQ (modifier->source->getRenderingGamma().getValue(), 1.8);

    auto* mask = new UniformTestMask();
    modifier->masks.append (mask, true);
    // Called after the append because the mask takes its size from what it hangs under: mask,
    // modifier, then the 1280 by 720 map.
    mask->updateResolution();
    EXPECT_EQ (mask->resolution.getSize(), glm::ivec2 (1280, 720));
    EXPECT_EQ (mask->resolution.sourceResolutionName.getValue(), "Content Map Resolution");
}

TEST_F (LayersInPipelineTest, AMaskOfAContentAreaTakesTheAreasResolution)
{
    auto held = makeMap ("Map", 1920, 1080);
    auto* map = held.as<vimor::ContentMap>();
    auto* area = makeArea ("Half", { 0.5f, 0.5f });
    map->rootArea.areas.append (area, true);
    // Brings the areas up to date after the new one joins the root, before a mask asks for its
    // size. The placement scales by 0.5 on both axes, so 1920 by 1080 becomes 960 by 540.
    map->updateAreas();
    auto* mask = new UniformTestMask();
    area->masks.append (mask, true);
    mask->updateResolution();
    EXPECT_EQ (mask->resolution.getSize(), glm::ivec2 (960, 540));
    // The source name shows that the nearest holder wins: the area answers, although the map above
    // it has a resolution too.
    EXPECT_EQ (mask->resolution.sourceResolutionName.getValue(), "Content Area Resolution");
}

TEST_F (LayersInPipelineTest, TheSetupGammaDecidesWhenTargetsDisagreeAndAboveLoneModifiers)
{
    vimortest::Held setupHeld (new vimor::Setup());
    auto* setup = setupHeld.as<vimor::Setup>();
    // The set-up's 1.6 matches neither map (1.0 and 2.2), so a result of 1.6 can only be the
    // set-up's.
    setup->parameters.defaultProcessorQuality.gammaValue.setValue (1.6);
    auto first = makeMap ("A", 64, 36);
    auto second = makeMap ("B", 64, 36);
    first.as<vimor::ContentMap>()->rasterizer.quality.gammaValue.setValue (1.0);
    second.as<vimor::ContentMap>()->rasterizer.quality.gammaValue.setValue (2.2);
    vimor::SceneTargetSet targets { &first.as<vimor::ContentMap>()->rootArea, &second.as<vimor::ContentMap>()->rootArea };
    // With 1.0 against 2.2 there is no common value, and the set-up decides.
    EXPECT_DOUBLE_EQ (vimor::getCommonRenderingGamma (targets, setup).getValue(), 1.6);
    EXPECT_DOUBLE_EQ (vimor::getCommonRenderingGamma (targets, nullptr).getValue(), 2.2) << "no set-up: the standard gamma";
    // A single target has nothing to disagree with, so its own 1.0 is used even though a set-up
    // with 1.6 is passed.
    const vimor::SceneTargetSet same { &first.as<vimor::ContentMap>()->rootArea };
    EXPECT_DOUBLE_EQ (vimor::getCommonRenderingGamma (same, setup).getValue(), 1.0);

    // A modifier below the set-up, outside any generator or content map.
    vimortest::Held modifierHeld (make<HoldingModifier> ("LayersInPipelineHoldingModifier"));
    auto* modifier = modifierHeld.as<HoldingModifier>();
    EXPECT_DOUBLE_EQ (modifier->getRenderingGamma().getValue(), 2.2) << "alone";
    // Only the parent link is set here; the modifier joins no list of the set-up. That link alone
    // moves the answer from 2.2 to 1.6, and it is taken back by hand before the holders go out of
    // scope.
    modifier->setParent (setup);
    EXPECT_DOUBLE_EQ (modifier->getRenderingGamma().getValue(), 1.6);
    modifier->setParent (nullptr);
}

TEST_F (LayersInPipelineTest, GeneratorsAnswerTheRenderingParametersOfTheirComposition)
{
    vimortest::Held compoHeld (make<vimor::Compo> ("Compo"));
    auto* compo = compoHeld.as<vimor::Compo>();
    auto* layer = compoTestSupport::makeColorLayer ({ 1, 0, 0, 1 });
    compo->renderables.append (layer, true);
    // Compares addresses, not values: the generator must hand out the very quality object of the
    // composition's rasterizer, so later changes to that object are seen through it.
    EXPECT_EQ (layer->getGenerator()->getRenderingParameters(), &compo->getRasterizer().quality);
    EXPECT_EQ (compo->getRenderingParameters(), &compo->getRasterizer().quality);

    vimortest::Held alone (make<vimor::LayerGenerator> ("UniformColorTestGenerator"));
    // Without a composition above it the answer is null, so callers have to be ready for that.
    EXPECT_EQ (alone.as<vimor::LayerGenerator>()->getRenderingParameters(), nullptr);
}

TEST_F (LayersInPipelineTest, AnOlderTargetNamingAContentMapPointsAtItsRootArea)
{
    auto held = makeMap ("Map", 64, 36);
    auto* map = held.as<vimor::ContentMap>();
    vimortest::Held rendererHeld (make<vimor::SingleLayerRenderer> ("SingleLayerRenderer"));
    auto* renderer = rendererHeld.as<vimor::SingleLayerRenderer>();

    // Builds the old form by hand: a variables state whose target entry carries a native pointer
    // to the map itself.
    auto targetState = std::make_shared<qel::State>();
    targetState->setNativePointer (map);
    auto legacy = std::make_shared<qel::State>();
    legacy->setType (qel::State::Type::variablesType);
    legacy->addVariable ("target", targetState);
    QuietContext context;
    qel::loadObjectFromState (*renderer, context, legacy, 0);
    // The state named the map, yet the loaded target is the map's root area, so loading has
    // redirected it.
    EXPECT_EQ (renderer->target.get(), static_cast<vimor::Element*> (&map->rootArea));
}

} // namespace layersInPipelineTest
