// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The mapping stage element: which surfaces it paints, its label, size and helpers.
#include "StageTestSupport.h"

#include "Libraries/VimorSDK/Graphics/Texture/UniformTexture.h"
#include "Libraries/VimorSDK/Project/Pipeline/Setup.h"
#include "Libraries/VimorSDK/Project/Stage/MappingStageElement.h"

namespace mappingStageElementTest
{
/** A mapping of 2 m by 1 m that counts the helpers it draws. */
class TestMapping : public vimor::Mapping3d
{
    QEL_OBJECT (TestMapping, vimor::Mapping3d)

public:
    static void declareAttributes (qel::DeclarationContext& c) { c.attribute ("friendlyName", "\"Test Mapping\""); }
    TestMapping() = default;
    glm::vec2 getPhysicalSize() override { return { 2.0f, 1.0f }; }
    // Counts the call instead of drawing, so the tests can tell whether the helper was requested.
    void renderMappingHelpers (vimor::GraphicsRenderer&) override { ++drawn; }
    int drawn = 0;
};

class MappingTestLibrary : public qel::Library
{
public:
    MappingTestLibrary() { qel::declareClass<TestMapping> (*this, "TestMapping", "Mapping3d"); }
    ~MappingTestLibrary() override
    {
        // Works on its own copy of the class list, because `removeClass` changes the library's
        // list during the loop. Classes go in the reverse of their declaration order.
        const auto classes = getClasses();
        for (auto it = classes.rbegin(); it != classes.rend(); ++it)
            removeClass (*it);
    }
    juce::String getName() const override { return "MappingTests"; }
};

/** A set-up whose stage holds the surfaces A and B, an inactive group with the surface C, and the
    mapping element. */
class MappingStageElementTest : public stagetest::StageTest
{
protected:
    static void SetUpTestSuite()
    {
        // The stage libraries come first because `TestMapping` is declared on top of `Mapping3d`.
        // Teardown runs the other way round, removing this library before the ones it builds on.
        stagetest::StageTest::SetUpTestSuite();
        if (qel::getTopLevelLibrary().findChildLibrary ("MappingTests") == nullptr)
        {
            auto* tests = new MappingTestLibrary();
            qel::getTopLevelLibrary().addChildLibrary (tests);
            tests->initialize();
        }
    }
    static void TearDownTestSuite()
    {
        qel::getTopLevelLibrary().removeChildLibrary ("MappingTests");
        stagetest::StageTest::TearDownTestSuite();
    }

    void SetUp() override
    {
        setup = setupHolder.as<vimor::Setup>();
        auto* group = stagetest::make<vimor::StageNode> ("StageNode");
        for (auto* name : { "A", "B", "C" })
        {
            auto* surface = stagetest::make<vimor::Surface> ("Surface");
            surface->label.setValue (name);
            surface->setGeometry (stagetest::make<stagetest::TestPlaneGenerator> ("TestPlaneGenerator"));
            surfaces.push_back (surface);
            // C goes into the group and the other two directly onto the stage. As the group is
            // made inactive below, C can be chosen by a filter and still not be painted.
            if (juce::String (name) == "C")
                group->elements.append (surface, false);
            else
                setup->stage.elements.append (surface, false);
        }
        setup->stage.elements.append (group, false);
        group->activation.setValue (qel::ActivationState::inactive);
        element = stagetest::make<vimor::MappingStageElement> ("MappingStageElement");
        setup->stage.elements.append (element, false);
        // The tests cast this mapping back to `TestMapping`, so its type here must stay in step
        // with them.
        element->mapping.set (stagetest::make<TestMapping> ("TestMapping"), false);
    }

    /** The names of the surfaces painted by one call, then the call's result. */
    std::pair<juce::String, bool> paint (qel::ObjectSelection& selection, bool excludeSelection)
    {
        // Draw counters keep growing over several calls in one test. Comparing each with its value
        // before the call isolates the surfaces painted by this call alone.
        std::vector<int> before;
        for (auto* surface : surfaces)
            before.push_back (draws (*surface));
        const bool painted = element->renderMappedSurfaces (*renderer.as<vimor::GraphicsRenderer>(), &texture, selection, excludeSelection, glm::mat4 (1.0f));
        juce::StringArray names;
        for (size_t i = 0; i < surfaces.size(); ++i)
            if (draws (*surfaces[i]) != before[i])
                names.add (surfaces[i]->getFriendlyName());
        return { names.joinIntoString (" "), painted };
    }

    // The unchecked cast relies on `SetUp` giving every surface a `TestPlaneGenerator`; a surface
    // with another generator or none must not be passed.
    static int draws (vimor::Surface& surface) { return static_cast<stagetest::TestPlaneGenerator*> (surface.geometry.get())->triangles->draws; }

    // Declared first, so it is destroyed last, after the renderer and the selection. The raw
    // pointers below point into the stage it holds.
    vimortest::Held setupHolder { new vimor::Setup() };
    vimortest::Held renderer { new vimor::DummyGraphicsRenderer() };
    vimor::Setup* setup = nullptr;
    std::vector<vimor::Surface*> surfaces;
    vimor::MappingStageElement* element = nullptr;
    vimor::UniformTexture texture;
    // Stays empty. Passed with `excludeSelection` set to true it filters nothing out, which leaves
    // the element's own filter as the only one at work.
    qel::Selection<vimor::StageElement> none;
};

TEST_F (MappingStageElementTest, ExcludeAndElementsChooseTheActiveSurfacesPainted)
{
    struct Case
    {
        bool exclude;
        std::vector<int> chosen;
        const char* painted;
    };
    // With `exclude` on, the listed surfaces are left out; with it off, they are the only ones
    // taken. An empty list therefore means A and B in the first case and nothing in the second.
    // The last case lists A and C but paints A alone, since C sits in the inactive group.
    for (const auto& c : { Case { true, {}, "A B" }, Case { false, {}, "" }, Case { true, { 0 }, "B" }, Case { false, { 0 }, "A" },
                           Case { false, { 0, 2 }, "A" } })
    {
        element->exclude.setValue (c.exclude);
        element->elements.clear (false);
        for (int i : c.chosen)
            element->elements.add (surfaces[(size_t) i], false, true);
        // The result is true in all five cases, including the one that paints nothing: it tells
        // that painting could take place, not that a surface was hit.
        EXPECT_EQ (paint (none, true), std::make_pair (juce::String (c.painted), true)) << c.exclude << " " << c.chosen.size();
        // A surface is mapped when exactly one of `exclude` and "is listed" holds. Activation
        // plays no part: in the first case C counts as mapped although it is not painted.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ (element->isMapped (*surfaces[(size_t) i]), c.exclude != (std::find (c.chosen.begin(), c.chosen.end(), i) != c.chosen.end()));
    }
}

TEST_F (MappingStageElementTest, TheCallersSelectionFiltersToo)
{
    qel::Selection<vimor::StageElement> onlyB;
    onlyB.add (surfaces[1], false, true);
    // The element's own filter lets A and B through here, so the caller's selection decides: B
    // when it includes, A when it excludes.
    EXPECT_EQ (paint (onlyB, false).first, "B");
    EXPECT_EQ (paint (onlyB, true).first, "A");
    // With `exclude` off and no elements listed, the element maps nothing. A surface must pass
    // both filters, so the caller's choice of B cannot bring it back.
    element->exclude.setValue (false);
    EXPECT_EQ (paint (onlyB, false).first, "") << "the element's own filter still applies";
}

TEST_F (MappingStageElementTest, NothingIsPaintedWithoutMappingOrSetup)
{
    // Without a mapping the call returns false, unlike a filter that merely matches nothing, and
    // the physical size falls back to zero.
    element->mapping.set (nullptr, false);
    EXPECT_EQ (paint (none, true), std::make_pair (juce::String(), false));
    EXPECT_EQ (element->getPhysicalSize(), glm::vec2 (0.0f));

    // This element belongs to no set-up, so there is no stage to take surfaces from and painting
    // fails. Its size comes from the mapping alone and is still 2 by 1.
    layer3dtest::Held<vimor::MappingStageElement> alone ("MappingStageElement");
    alone->mapping.set (stagetest::make<TestMapping> ("TestMapping"), false);
    EXPECT_FALSE (alone->renderMappedSurfaces (*renderer.as<vimor::GraphicsRenderer>(), &texture, none, true, glm::mat4 (1.0f)));
    EXPECT_EQ (alone->getPhysicalSize(), glm::vec2 (2.0f, 1.0f));
}

TEST_F (MappingStageElementTest, TheLabelNamesTheMappingAndTheShapeIsDrawnOnlyWhenSelected)
{
    EXPECT_TRUE (element->getFriendlyName().endsWith (" Test Mapping")) << element->getFriendlyName();
    auto* mapping = static_cast<TestMapping*> (element->mapping.get());
    // The flag is the selected state: the unselected call must leave the counter at 0, so the 1
    // below comes from the second call only.
    element->renderHelpers (*renderer.as<vimor::GraphicsRenderer>(), false);
    EXPECT_EQ (mapping->drawn, 0);
    element->renderHelpers (*renderer.as<vimor::GraphicsRenderer>(), true);
    EXPECT_EQ (mapping->drawn, 1);
}

TEST_F (MappingStageElementTest, StageDrawingPaintsNoSurface)
{
    vimor::StageRenderingParameters parameters;
    // Both passes are run, since drawing in either would count. The counters start at 0 for each
    // test, so they can be compared with 0 directly.
    for (bool depthOnly : { false, true })
    {
        parameters.depthOnly = depthOnly;
        element->renderStageHelpers (*renderer.as<vimor::GraphicsRenderer>(), parameters);
    }
    for (auto* surface : surfaces)
        EXPECT_EQ (draws (*surface), 0) << surface->getFriendlyName();
}

} // namespace mappingStageElementTest
