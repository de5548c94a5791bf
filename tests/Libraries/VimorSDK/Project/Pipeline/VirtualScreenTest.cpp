// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Virtual screens outside a set-up and the stage-display selections of screens that feed the
// stage.
#include "../Stage/StageTestSupport.h"

#include "Libraries/Graphics/Type/GammaValue.h"
#include "Libraries/VimorSDK/Project/Pipeline/ContentMap.h"
#include "Libraries/VimorSDK/Project/Pipeline/Setup.h"
#include "Libraries/VimorSDK/Project/Pipeline/StageDisplaysSelection.h"
#include "Libraries/VimorSDK/Project/Pipeline/VirtualScreen.h"

namespace virtualScreenTest
{
/** A virtual screen targeting the content maps it is given. */
class TargetingScreen : public vimor::VirtualScreen
{
    QEL_OBJECT (TargetingScreen, vimor::VirtualScreen)

public:
    TargetingScreen() = default;
    // Draws nothing, since the tests ask only for gamma, size and resolution and never for a
    // picture.
    void render (vimor::GraphicsRenderer&, vimor::Element*, vimor::Texture*, double, vimor::DepthMap*) override {}
    bool isTargetOf (vimor::Element* element) override { return std::find (maps.begin(), maps.end(), element) != maps.end(); }
    void collectTargetedElements (std::set<vimor::Element*>& elements) override { elements.insert (maps.begin(), maps.end()); }
    // Bare pointers to maps that the test's own holders keep. The queries above both read this
    // list, so adding a map changes both at once.
    std::vector<vimor::Element*> maps;
};

using VirtualScreens = stagetest::StageTest;

// Without a set-up there are no parameters to fall back on, so the fallback must come from
// elsewhere.
TEST_F (VirtualScreens, OutsideASetupAScreenRendersWithTheStandardGammaUnlessItsMapsAgree)
{
    vimortest::Held heldScreen (new TargetingScreen());
    auto* screen = heldScreen.as<TargetingScreen>();
    EXPECT_DOUBLE_EQ (screen->getRenderingGamma().getValue(), 2.2) << "targeting nothing";
    // Ties the number above to its source: 2.2 is what a default-constructed gamma value holds.
    EXPECT_DOUBLE_EQ (screen->getRenderingGamma().getValue(), graphics::GammaValue().getValue());

    // The maps stand alone as well, each in a holder of its own, so neither can lead the screen to
    // a set-up.
    vimortest::Held first (new vimor::ContentMap()), second (new vimor::ContentMap());
    for (auto* held : { &first, &second })
    {
        held->as<vimor::ContentMap>()->rasterizer.quality.gammaValue.setValue (1.0);
        screen->maps.push_back (held->as<vimor::ContentMap>());
    }
    // Both maps say 1.0, which differs from the fallback, so the value must have come from them.
    EXPECT_DOUBLE_EQ (screen->getRenderingGamma().getValue(), 1.0);
    // One map at 1.0 and one at 1.8 no longer agree, and the screen returns to 2.2.
    second.as<vimor::ContentMap>()->rasterizer.quality.gammaValue.setValue (1.8);
    EXPECT_DOUBLE_EQ (screen->getRenderingGamma().getValue(), 2.2) << "maps that disagree";

    // This class overrides neither size nor resolution, so these are the values a plain virtual
    // screen starts with.
    EXPECT_EQ (screen->getSize(), glm::vec2 (0.0f));
    EXPECT_EQ (screen->getResolution(), glm::vec2 (1024.0f, 1024.0f));
    // The class is known by name but makes no object, so a caller creating one by name has to
    // expect null.
    EXPECT_EQ (qel::findClassByName ("VirtualScreen")->createObject (nullptr), nullptr);
}

/** A set-up whose stage holds an LED screen showing an area of the first map, a surface showing
    the second map's root area, and a surface without source; a fixture type links an area of the
    third map. */
class StageDisplaySelections : public stagetest::StageTest
{
protected:
    // Builds the set-up from the inside out. Each of the three maps can be reached in one way
    // only, so a map missing from a result points to the route that failed.
    void SetUp() override
    {
        setup = setupHolder.as<vimor::Setup>();
        for (int i = 0; i < 3; ++i)
        {
            maps.push_back (new vimor::ContentMap());
            setup->contentMaps.append (maps.back(), false);
        }
        auto* area = new vimor::ContentArea();
        maps[0]->rootArea.areas.append (area, false);
        // Lies in the third map and is shown by no display. Only the fixture type's link leads to
        // it.
        fixtureArea = new vimor::ContentArea();
        maps[2]->rootArea.areas.append (fixtureArea, false);

        screen = stagetest::make<stagetest::TestLedScreen> ("TestLedScreen");
        screen->source.set (area, false);
        shown = stagetest::make<vimor::Surface> ("Surface");
        shown->source.set (&maps[1]->rootArea, false);
        bare = stagetest::make<vimor::Surface> ("Surface");
        // The order of appending is the stage order the tests expect, and it matches the indices
        // 0, 1 and 2 used in their cases.
        for (auto* display : std::initializer_list<vimor::StageElement*> { screen, shown, bare })
            setup->stage.elements.append (display, false);
        fixtureType = fixtureTypeHolder.as<stagetest::TestFixtureType>();
        fixtureType->linked.push_back (fixtureArea);
    }

    // Keeps the order of the selection's list, so comparing the result checks order as well as
    // content.
    std::vector<qel::Object*> impacted() { return selection.impactedElements.getObjects(); }

    // The holders are declared before the selection. Members are destroyed in reverse order, so
    // the selection goes first, while the displays and the fixture type it refers to still exist.
    vimortest::Held setupHolder { new vimor::Setup() };
    vimortest::Held fixtureTypeHolder { stagetest::make<stagetest::TestFixtureType> ("TestFixtureType") };
    vimor::Setup* setup = nullptr;
    std::vector<vimor::ContentMap*> maps;
    vimor::ContentArea* fixtureArea = nullptr;
    stagetest::TestLedScreen* screen = nullptr;
    vimor::Surface* shown = nullptr;
    vimor::Surface* bare = nullptr;
    stagetest::TestFixtureType* fixtureType = nullptr;
    vimor::StageDisplaysSelection selection;
};

TEST_F (StageDisplaySelections, ExcludeAndElementsChooseTheImpactedDisplaysInStageOrder)
{
    // The numbers are indices into displays. With exclude set, the chosen ones are taken away from
    // all displays: choosing 1 leaves 0 and 2. Without it, only the chosen ones are impacted, so
    // an empty choice impacts none.
    struct Case
    {
        bool exclude;
        std::vector<int> chosen;
        std::vector<int> impacted;
    };
    for (const auto& c : { Case { true, {}, { 0, 1, 2 } }, Case { false, {}, {} }, Case { true, { 1 }, { 0, 2 } }, Case { false, { 1, 2 }, { 1, 2 } } })
    {
        const std::vector<qel::Object*> displays { screen, shown, bare };
        selection.exclude.setValue (c.exclude);
        // The selection is shared by all cases, so the choice made by the previous one has to go
        // first.
        selection.elements.clear (false);
        for (int i : c.chosen)
            selection.elements.add (displays[(size_t) i], false, true);
        // The impacted displays are worked out here from the choice and the stage, so this must
        // follow the changes above and come before the comparison.
        selection.refreshImpactedElements (&setup->stage);
        std::vector<qel::Object*> expected;
        for (int i : c.impacted)
            expected.push_back (displays[(size_t) i]);
        EXPECT_EQ (impacted(), expected) << c.exclude << " " << c.chosen.size();
    }
    // The last case left two impacted displays, so an empty list now shows that a null stage
    // clears the earlier result.
    selection.refreshImpactedElements (nullptr);
    EXPECT_TRUE (impacted().empty()) << "no stage";
}

TEST_F (StageDisplaySelections, TheTargetedMapsAreThoseOfTheFixtureTypesAreasAndOfTheImpactedDisplaysSources)
{
    // The elements and the exclude switch keep their initial values here, and the three impacted
    // displays below show that these select the whole stage.
    selection.fixtureTypes.add (fixtureType, false, true);
    selection.refreshImpactedElements (&setup->stage);
    EXPECT_EQ (impacted().size(), 3u) << "the display without source is impacted too";

    std::set<vimor::Element*> targeted;
    selection.collectTargetedElements (targeted);
    // The fixture type's area leads to the third map, the LED screen's area to the first, and the
    // surface showing a root area to the second. The bare surface adds nothing.
    EXPECT_EQ (targeted, (std::set<vimor::Element*> { maps[0], maps[1], maps[2] }));
    for (auto* map : maps)
        EXPECT_TRUE (selection.isTargetOf (map));

    // The fixture types target maps on their own account, so they must be removed before the bare
    // surface can be examined alone.
    selection.fixtureTypes.clear (false);
    selection.exclude.setValue (false);
    selection.elements.add (bare, false, true);
    selection.refreshImpactedElements (&setup->stage);
    // Still holds the three maps from above. It has to be emptied, or the next check would see
    // those.
    targeted.clear();
    selection.collectTargetedElements (targeted);
    EXPECT_TRUE (targeted.empty()) << "a display without source targets no map";
    EXPECT_FALSE (selection.isTargetOf (maps[0]));
    EXPECT_FALSE (selection.isTargetOf (nullptr));
}

} // namespace virtualScreenTest
