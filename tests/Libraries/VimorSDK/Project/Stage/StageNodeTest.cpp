// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "StageTestSupport.h"

namespace stageNodeTest
{
using State = qel::State;

/** An owned pointer to a state of class className labelled label, with uid when not 0. */
std::shared_ptr<State> item (const char* className, const char* label, std::int64_t uid = 0)
{
    // The inner state describes the object, the outer one the pointer that owns it. Element lists
    // hold such pointers, so the object cannot be added to them directly.
    auto pointee = std::make_shared<State>();
    pointee->addVariable ("label", std::make_shared<State> (label));
    // The class is looked up by name, so it has to be registered before the state is built.
    pointee->setClass (qel::findClassByName (className));
    pointee->setUid (uid);
    auto pointer = std::make_shared<State>();
    pointer->setOwnedPointer (pointee);
    return pointer;
}

std::shared_ptr<State> list (std::initializer_list<std::shared_ptr<State>> items)
{
    auto result = std::make_shared<State>();
    // Set by hand before the loop, so that a list without items is still a list of variables.
    result->setType (State::Type::variablesType);
    for (auto& i : items)
        result->addUnnamedVariable (i);
    return result;
}

/** Loads state into node; the reports. */
juce::String load (qel::Object& node, std::shared_ptr<State> state)
{
    // The context writes what the importer reports into this string. An empty result thus means
    // that the state loaded silently.
    juce::String reports;
    qel::ToStringExecutionContext context (&reports);
    qel::ObjectImporter importer (context, state);
    importer.importObject (node);
    return reports;
}

// Gives "Class:label" for each element in order, so one string comparison checks kind, order and
// identity. The cast is unchecked: the vector may hold nothing but vimor elements.
juce::StringArray labels (qel::ObjectOwnedVector& vector)
{
    juce::StringArray result;
    for (auto* o : vector.getElements())
        result.add (o->getClass()->getName() + ":" + static_cast<vimor::Element*> (o)->label.getValue());
    return result;
}

using StageNodeLoading = stagetest::StageTest;

TEST_F (StageNodeLoading, AVersion0StateMergesStageElementsAndNodesIntoElements)
{
    // No version is set, which makes this a version 0 state and starts the conversion.
    auto state = std::make_shared<State>();
    state->addVariable ("stageElements", list ({ item ("TestSurface", "a"), item ("TestSurface", "b") }));
    state->addVariable ("nodes", list ({ item ("TestSurface", "n") }));
    layer3dtest::Held<vimor::StageNode> node ("StageNode");
    EXPECT_EQ (load (*node, state), "");
    // The stage elements come first and keep their order; the nodes follow. The entry under
    // "nodes" was written as a TestSurface but arrives as a StageNode: the conversion decides the
    // class of those entries, not the state.
    EXPECT_EQ (labels (node->elements).joinIntoString (" "), "TestSurface:a TestSurface:b StageNode:n");
}

TEST_F (StageNodeLoading, AffineCamerasOfAVersion0StateMoveToCamerasWithTheirIdentifier)
{
    auto state = std::make_shared<State>();
    // This older camera list is replaced, not extended: the camera labelled "dropped" must not
    // turn up in the result.
    state->addVariable ("cameras", list ({ item ("AffineCamera", "dropped") }));
    // The camera stands between two surfaces to show that taking it out keeps their order. Its
    // identifier has to survive the move to the other list.
    state->addVariable ("elements", list ({ item ("TestSurface", "a"), item ("AffineCamera", "cam", 0x5a17), item ("TestSurface", "b") }));
    layer3dtest::Held<vimor::StageNode> node ("StageNode");
    EXPECT_EQ (load (*node, state), "");
    EXPECT_EQ (labels (node->elements).joinIntoString (" "), "TestSurface:a TestSurface:b");
    // Asserted, because the checks below read element 0.
    ASSERT_EQ (node->cameras.size(), 1);
    EXPECT_EQ (node->cameras.getElement (0)->getClass()->getName(), "AffineCamera");
    EXPECT_EQ (static_cast<vimor::Element*> (node->cameras.getElement (0))->label.getValue(), "cam");
    EXPECT_EQ (node->cameras.getElement (0)->getUid(), 0x5a17u);
}

TEST_F (StageNodeLoading, AVersion1StateIsLoadedWithoutConversion)
{
    auto state = std::make_shared<State>();
    // The registered version of StageNode is 1, so this state counts as current and no conversion
    // runs. The old name is then an unknown variable: it is reported and its element is not
    // loaded.
    state->setVersion (1);
    state->addVariable ("stageElements", list ({ item ("TestSurface", "a") }));
    layer3dtest::Held<vimor::StageNode> node ("StageNode");
    const auto reports = load (*node, state);
    EXPECT_TRUE (reports.contains ("Unknown variable stageElements in StageNode")) << reports;
    EXPECT_EQ (node->elements.size(), 0);
}

//==============================================================================
using StageNodeBounds = stagetest::StageTest;

// Having bounds and having a non-empty box are separate answers. A group says yes to the first
// even without children, so callers still have to check for an empty box.
TEST_F (StageNodeBounds, AnEmptyNodeHasAnEmptyBoxAndStillSaysItHasOne)
{
    layer3dtest::Held<vimor::StageNode> node ("StageNode");
    EXPECT_TRUE (node->hasBoundingBox());
    EXPECT_TRUE (node->hasBoundingSphere());
    EXPECT_TRUE (node->getBoundingBox().isEmpty());
    EXPECT_EQ (node->getBoundingSphere().radius, 0.0f);
    // Left unset on purpose: after a miss its value is not read.
    glm::vec3 hit;
    EXPECT_FALSE (node->hitTestRay (vimor::Ray3d { glm::vec3 (0, 0, -5), glm::vec3 (0) }, hit));
}

TEST_F (StageNodeBounds, TheBoundsAreTheActiveChildrensUnderTheNodesPlacement)
{
    layer3dtest::Held<vimor::StageNode> node ("StageNode");
    auto* near = stagetest::make<stagetest::BoxStageElement> ("BoxStageElement");
    auto* far = stagetest::make<stagetest::BoxStageElement> ("BoxStageElement");
    auto* off = stagetest::make<stagetest::BoxStageElement> ("BoxStageElement");
    node->elements.append (near, false);
    node->elements.append (far, false);
    node->elements.append (off, false);
    // An element without bounds must be passed over and not end up as a point or an empty box in
    // the union.
    node->elements.append (stagetest::make<stagetest::TestSurface> ("TestSurface"), false); // no bounds
    far->box = vimor::BoundingBox3d (glm::vec3 (4, -1, -1), glm::vec3 (6, 1, 1));
    // Far outside the others, so that counting the inactive element would show at once in the
    // maximum.
    off->box = vimor::BoundingBox3d (glm::vec3 (50), glm::vec3 (60));
    off->activation.setValue (qel::ActivationState::inactive);
    stagetest::placeAt (*node, { 0, 10, 0 });

    const auto box = node->getBoundingBox();
    // In x the box runs from near's -1 to far's 6. In y both children stay within -1 to 1, and the
    // placement lifts that by 10 to 9 and 11.
    EXPECT_EQ (box.min, glm::vec3 (-1, 9, -1));
    EXPECT_EQ (box.max, glm::vec3 (6, 11, 1));
    const auto sphere = node->getBoundingSphere();
    EXPECT_NEAR (sphere.centre.y, 10.0f, 1e-4f);
    // The box measures 7 by 2 by 2, half its diagonal being about 3.8, so 6 leaves room for a
    // looser sphere. The origin lies ten below the centre, and including it would push the radius
    // past 6.
    EXPECT_LT (sphere.radius, 6.0f) << "the cleared start sphere adds no point at the origin";

    glm::vec3 hit;
    // At x = 5 the ray passes through far's box, which spans 4 to 6, and enters it at z = -1. The
    // ray is given with the node's placement included, hence y = 10.
    ASSERT_TRUE (node->hitTestRay (vimor::Ray3d { glm::vec3 (5, 10, -10), glm::vec3 (5, 10, 0) }, hit));
    EXPECT_NEAR (hit.z, -1.0f, 1e-5f);
}

//==============================================================================
/** Counts the helpers drawn by the element kinds of the tests. */
struct CountingRenderer : vimor::DummyGraphicsRenderer
{
    // Goes up on a push and down on a pop, so 0 at the end means balanced. The number of drawn
    // helpers is kept by TestLedScreen itself.
    void pushModelMatrix (const glm::mat4&) override { ++pushes; }
    void popModelMatrix() override { --pushes; }
    int pushes = 0;
};

using StageNodeHelpers = stagetest::StageTest;

TEST_F (StageNodeHelpers, ChildrensHelpersAreDrawnOnlyWhenTheyShareOneClass)
{
    struct Case
    {
        const char* what;
        std::vector<const char*> kinds;
        bool active;
        int drawn;
    };
    // In the mixed case the screen is not drawn either: the count is 0, not 1. The empty row
    // guards against reading the class of a first child that does not exist.
    const Case cases[] = {
        { "two screens", { "TestLedScreen", "TestLedScreen" }, true, 2 },
        { "a screen and a surface", { "TestLedScreen", "TestSurface" }, true, 0 },
        { "not active", { "TestLedScreen" }, false, 0 },
        { "empty", {}, true, 0 },
    };
    for (const auto& c : cases)
    {
        layer3dtest::Held<vimor::StageNode> node ("StageNode");
        for (auto* kind : c.kinds)
            node->elements.append (stagetest::make<vimor::StageElement> (kind), false);
        vimortest::Held held (new CountingRenderer());
        auto& renderer = *held.as<CountingRenderer>();
        // The counter is static and would otherwise carry the two draws of the first case into the
        // next ones.
        stagetest::TestLedScreen::drawn = 0;
        node->renderHelpers (renderer, c.active);
        EXPECT_EQ (stagetest::TestLedScreen::drawn, c.drawn) << c.what;
        EXPECT_EQ (renderer.pushes, 0) << c.what;
    }
}

} // namespace stageNodeTest
