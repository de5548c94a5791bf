// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The 3D layer's drawing chain without GL: what reaches the renderer, in what order, through which
// groups and users; its validity messages and its legacy states.
#include "SceneTestSupport.h"

#include "Libraries/Framework/Container/ObjectSelection.h"
#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/Graphics/Geometry/BufferArrayGeometry.h"
#include "Libraries/VimorSDK/Layer/3d/Field.h"
#include "Libraries/VimorSDK/Layer/3d/PositionOrientation3dPlacement.h"

namespace nodeTest
{
using layer3dtest::Held;

// Builds small node trees by class name, renders them into a recording renderer and a counting
// interpreter, and compares the log, the helper list and the draw counts with expected values. The
// renderer and interpreter keep accumulating over successive render calls, so several tests
// compare against earlier totals or clear the log between frames. Other tests skip drawing: they
// import state text into an empty node and inspect the generator, renderer and placement that
// result, or flatten a group's meshes into one geometry. The static helpers serve both kinds, and
// the class library is loaded once around the whole suite.
class Nodes : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { scenetest::ensureSceneLibrary(); }
    static void TearDownTestSuite() { scenetest::unloadSceneLibrary(); }

    /** A node with a triangles generator and a flat renderer, without parent. */
    static vimor::Node* makeNode()
    {
        auto* generator = scenetest::make<vimor::NodeGenerator> ("TrianglesGenerator");
        auto* renderer = scenetest::make<vimor::NodeUser> ("FlatNodeRenderer");
        return vimor::createNode (generator, renderer);
    }
    // The cast result is dereferenced unchecked, so the node's direct renderer must be a
    // FlatNodeRenderer. A node that draws through a group, or has no renderer, would give a null
    // dereference here.
    static scenetest::FlatNodeRenderer& flat (vimor::Node& node) { return *dynamic_cast<scenetest::FlatNodeRenderer*> (node.getRenderer()); }

    // Folds the result, the severity and the message into one string, so a single comparison
    // covers all three. With neither warning nor error the middle part is one space, which is why
    // a valid element without a message reads "valid " with a trailing space.
    static juce::String validity (vimor::Element& element)
    {
        qel::SuccessStatus status;
        const bool valid = element.checkValidity (status);
        return (valid ? "valid" : "invalid") + juce::String (status.isWarning() ? " warning " : status.isError() ? " error "
                                                                                                                 : " ") +
               status.getMessage();
    }

    /** Loads text into object; the reports. */
    static juce::String load (qel::Object& object, const juce::String& text, int version = 0)
    {
        // The context writes into this string through a pointer, so it is declared first and
        // returned only once the import has run. Text that does not parse leaves the object
        // untouched and yields "unparsed" instead of the reports.
        juce::String reports;
        qel::ToStringExecutionContext context (&reports);
        auto state = qel::State::parse (context, text, "test");
        if (state == nullptr)
            return "unparsed";
        // The version has to be on the state before the importer reads it. Every call in these
        // tests keeps the default 0, including those that load the legacy forms.
        state->setVersion (version);
        qel::ObjectImporter importer (context, state);
        importer.importObject (object);
        return reports;
    }
};

// Nesting is checked through the flat log: whatever is pushed last must be popped first, and the
// number of entries depends on the alpha threshold.
TEST_F (Nodes, TheRendererPushesBlendingDepthAndAlphaTestInOrderAndPopsThemInReverse)
{
    struct Case
    {
        double threshold;
        const char* fragment;
    };
    // One threshold above the range, one inside it and one at zero: 1.5 is expected to arrive
    // limited to 1, 0.3 arrives unchanged, and 0.0 pushes no fragment modifier at all, which the
    // null pointer stands for.
    for (auto [threshold, fragment] : { Case { 1.5, "fragment 1" }, Case { 0.3, "fragment 0.3" }, Case { 0.0, nullptr } })
    {
        Held<vimor::Node> node ("Node");
        node->generator.set (scenetest::make<vimor::NodeGenerator> ("TrianglesGenerator"), true);
        node->renderer.set (scenetest::make<vimor::NodeUser> ("FlatNodeRenderer"), true);
        auto& r = flat (*node);
        r.depthBuffer.alphaThreshold.setValue (threshold, true);
        r.depthBuffer.write.setValue (false, true);
        r.blendingMode.setValue (vimor::BlendingMode::multiply);

        scenetest::RecordingRenderer renderer;
        scenetest::CountingInterpreter pass (false);
        node->render (renderer, pass);

        // The dash marks depth writing switched off; with writing on, the same entry reads "depth
        // test write".
        juce::StringArray expected { "blend multiply", "depth test -" };
        // The fragment pair sits innermost, between the depth push and its pop, so the log has six
        // entries for 1.5 and 0.3 and four for 0.0.
        if (fragment != nullptr)
            expected.addArray ({ fragment, "pop fragment" });
        expected.addArray ({ "pop depth", "pop blend" });
        EXPECT_EQ (renderer.log.joinIntoString (", "), expected.joinIntoString (", ")) << threshold;
        EXPECT_EQ (pass.draws, 1);
        EXPECT_EQ (renderer.models.size(), 1u); // the model stack ends as it began
        EXPECT_FALSE (node->writesDepth());     // depth writes off: no shadow caster
    }
}

TEST_F (Nodes, ARendererWithoutShaderPushesNothingAndADepthOnlyPassEmptiesTheLights)
{
    Held<vimor::Node> node ("Node");
    node->generator.set (scenetest::make<vimor::NodeGenerator> ("TrianglesGenerator"), true);
    node->renderer.set (scenetest::make<vimor::NodeUser> ("FlatNodeRenderer"), true);
    auto& r = flat (*node);
    // A refusal has to be noticed before the first push. If blending or depth were pushed earlier,
    // the log would not be empty, and a skipped pop would leave the state stacks unbalanced for
    // the next node.
    r.refuse = true;
    scenetest::RecordingRenderer renderer;
    scenetest::CountingInterpreter pass (false);
    node->render (renderer, pass);
    EXPECT_TRUE (renderer.log.isEmpty());
    EXPECT_EQ (pass.draws, 0);

    r.refuse = false;
    // The renderer itself serves as the list entry, since only the emptiness of the list after the
    // pass matters. Without an entry beforehand the later check would pass even if nothing had
    // been cleared.
    r.fallback.lights.set ({ &r }, false);
    scenetest::CountingInterpreter depthOnly (true);
    node->render (renderer, depthOnly);
    EXPECT_EQ (depthOnly.draws, 1);
    EXPECT_TRUE (r.fallback.lights.getObjects().empty());
    // Depth writing was left at its default here, so this is the counterpart to the node that
    // switches it off and reports false.
    EXPECT_TRUE (node->writesDepth());
}

// The group's opacity of 0.5 times the member's 0.5 gives the 0.25 that the member is prepared
// with. The product is handed down during the render call.
TEST_F (Nodes, OpacitiesMultiplyDownTheUserTreeAndInactiveUsersAreSkipped)
{
    Held<vimor::Node> node ("Node");
    node->generator.set (scenetest::make<vimor::NodeGenerator> ("TrianglesGenerator"), true);
    auto* group = scenetest::make<vimor::GroupNodeUser> ("GroupNodeUser");
    node->renderer.set (group, true);
    auto* drawn = scenetest::make<scenetest::FlatNodeRenderer> ("FlatNodeRenderer");
    auto* skipped = scenetest::make<scenetest::FlatNodeRenderer> ("FlatNodeRenderer");
    group->renderers.append (drawn, true);
    group->renderers.append (skipped, true);
    group->opacity.setValue (0.5, true);
    drawn->opacity.setValue (0.5, true);
    skipped->setActivation (qel::ActivationState::inactive);
    // The inactive member writes depth and the active one does not, so the group can only answer
    // false to the shadow question by leaving inactive members out. With the settings swapped the
    // check would prove nothing.
    skipped->depthBuffer.write.setValue (true, true);
    drawn->depthBuffer.write.setValue (false, true);

    scenetest::RecordingRenderer renderer;
    scenetest::CountingInterpreter pass (false);
    node->render (renderer, pass);
    // Stops the test unless there is exactly one record, because the next line reads element 0.
    ASSERT_EQ (drawn->preparedOpacities.size(), 1u);
    EXPECT_DOUBLE_EQ (drawn->preparedOpacities[0], 0.25);
    EXPECT_TRUE (skipped->preparedOpacities.empty());
    EXPECT_FALSE (group->isShadowCaster()); // the only caster is inactive
    // The group answers as its flat members do: they draw triangles, so triangles are accepted and
    // lines are not.
    EXPECT_TRUE (group->acceptsGeometry (vimor::GeometryProperty::triangles));
    EXPECT_FALSE (group->acceptsGeometry (vimor::GeometryProperty::lines));
}

// Renders the same tree three times with different renderer settings. Helper registration must
// follow those settings, while the drawing itself stays the same.
TEST_F (Nodes, UsersRegisterTheirNodesGeneratorAndThemselvesAsHelpersUnlessSuppressed)
{
    // node > group > (first, second)
    Held<vimor::Node> node ("Node");
    auto* generator = scenetest::make<vimor::NodeGenerator> ("TrianglesGenerator");
    node->generator.set (generator, true);
    auto* group = scenetest::make<vimor::GroupNodeUser> ("GroupNodeUser");
    node->renderer.set (group, true);
    auto* first = scenetest::make<scenetest::FlatNodeRenderer> ("FlatNodeRenderer");
    auto* second = scenetest::make<scenetest::FlatNodeRenderer> ("FlatNodeRenderer");
    group->renderers.append (first, true);
    group->renderers.append (second, true);
    scenetest::CountingInterpreter pass (false);

    scenetest::RecordingRenderer hidden;
    node->render (hidden, pass);
    EXPECT_TRUE (hidden.helpers.empty()) << "helpers not displayed";

    scenetest::RecordingRenderer shown;
    shown.displaysHelpers = true;
    node->render (shown, pass);
    // Each user after its own drawing, the group after its members.
    const std::vector<qel::Object*> expected { node.get(), generator, first, generator, second, generator, group };
    // The comparison covers order and repetition. The generator is registered again by each user
    // and is not merged, so it appears three times: for first, for second and for the group.
    EXPECT_EQ (shown.helpers, expected);

    scenetest::RecordingRenderer suppressed;
    suppressed.displaysHelpers = true;
    // Suppression is set on top of displayed helpers, so the missing entries come from suppression
    // and not from helpers being switched off.
    suppressed.setHelpersSuppressed (true);
    node->render (suppressed, pass);
    EXPECT_EQ (suppressed.helpers, (std::vector<qel::Object*> { node.get() })) << "only the node's own registration";
    // One draw per render call, in the hidden, shown and suppressed frames alike, so helper
    // settings do not affect drawing.
    EXPECT_EQ (first->draws, 3);
}

// The renderer's count rises by one per active group drawn, while the interpreter counts the leaf
// draws. The same renderer is kept throughout, so the expected counts are running totals.
TEST_F (Nodes, EachGroupDrawCountsOneDrawOnTheRenderer)
{
    // node > outer > (inner > (a, b), c)
    Held<vimor::Node> node ("Node");
    node->generator.set (scenetest::make<vimor::NodeGenerator> ("TrianglesGenerator"), true);
    auto* outer = scenetest::make<vimor::GroupNodeUser> ("GroupNodeUser");
    auto* inner = scenetest::make<vimor::GroupNodeUser> ("GroupNodeUser");
    node->renderer.set (outer, true);
    outer->renderers.append (inner, true);
    outer->renderers.append (scenetest::make<vimor::NodeUser> ("FlatNodeRenderer"), true);
    inner->renderers.append (scenetest::make<vimor::NodeUser> ("FlatNodeRenderer"), true);
    inner->renderers.append (scenetest::make<vimor::NodeUser> ("FlatNodeRenderer"), true);
    scenetest::RecordingRenderer renderer;
    scenetest::CountingInterpreter pass (false);
    EXPECT_EQ (renderer.getDrawCount(), 0u);
    node->render (renderer, pass);
    // Outer and inner add one each, while the three flat renderers make three draws in the pass.
    EXPECT_EQ (renderer.getDrawCount(), 2u);
    EXPECT_EQ (pass.draws, 3);
    inner->setActivation (qel::ActivationState::inactive);
    node->render (renderer, pass);
    // Only outer adds to the count in this frame, taking it from 2 to 3. Had the inactive group
    // counted as well, the total would be 4.
    EXPECT_EQ (renderer.getDrawCount(), 3u) << "an inactive group draws nothing and counts nothing";

    // A renderer drawn directly counts nothing.
    node->renderer.set (scenetest::make<vimor::NodeUser> ("FlatNodeRenderer"), true);
    node->render (renderer, pass);
    EXPECT_EQ (renderer.getDrawCount(), 3u);
}

TEST_F (Nodes, AMirroringPlacementFlipsTheWindingAroundItsNodeOnly)
{
    Held<vimor::Node> node ("Node");
    node->generator.set (scenetest::make<vimor::NodeGenerator> ("TrianglesGenerator"), true);
    node->renderer.set (scenetest::make<vimor::NodeUser> ("FlatNodeRenderer"), true);
    // A zero threshold keeps the fragment entries out of the log, leaving only blending, depth and
    // winding to compare.
    flat (*node).depthBuffer.alphaThreshold.setValue (0.0, true);
    auto* sized = scenetest::make<vimor::PositionOrientationSize3dPlacement> ("PositionOrientationSize3dPlacement");
    node->placement.set (sized, true);

    scenetest::RecordingRenderer renderer;
    scenetest::CountingInterpreter pass (false);
    node->render (renderer, pass);
    EXPECT_FALSE (renderer.log.contains ("flip"));

    renderer.log.clear();
    // One negative side gives a scale with determinant -1 * 1 * 1 = -1, which reverses the winding
    // of triangles. Two negative sides would multiply to a positive value and amount to a
    // rotation.
    sized->size.setSize (-1.0, 1.0, 1.0);
    ASSERT_TRUE (sized->isMirroring());
    node->render (renderer, pass);
    // The flip is a toggle without a pop of its own, so it must appear twice: once before the
    // node's states are pushed and once after they are popped. A missing second flip would leave
    // every later node with reversed winding.
    EXPECT_EQ (renderer.log.joinIntoString (", "), "flip, blend normal, depth test write, pop depth, pop blend, flip");
}

// The expected path of the geometry is: generator output, into the outer group's space through
// that group's decorator, past its modifier, then back into the node's space through a decorator
// of the node.
TEST_F (Nodes, EnclosingGroupsWithEffectiveModifiersSeeTheGeometryInTheirSpace)
{
    // outer (modifier, intensity 1) > inner (modifier, intensity 0) > node
    Held<vimor::Group3d> outer ("Group3d");
    auto* inner = scenetest::make<vimor::Group3d> ("Group3d");
    outer->renderables.append (inner, true);
    auto* node = makeNode();
    inner->renderables.append (node, true);
    auto* outerModifier = scenetest::make<scenetest::RecordingModifier> ("RecordingModifier");
    auto* innerModifier = scenetest::make<scenetest::RecordingModifier> ("RecordingModifier");
    outer->modifiers3d.append (outerModifier, true);
    inner->modifiers3d.append (innerModifier, true);
    // Zero intensity makes the inner modifier ineffective although it is active, so the inner
    // group must drop out of the chain entirely.
    innerModifier->intensity.setValue (0.0, true);

    const glm::mat4 outerWorld = glm::translate (glm::mat4 (1.0f), { 1.0f, 0.0f, 0.0f });
    const glm::mat4 innerWorld = glm::rotate (glm::translate (outerWorld, { 0.0f, 2.0f, 0.0f }), 0.5f, glm::vec3 (0.0f, 0.0f, 1.0f));
    // The node is rendered directly and not through its groups, so the world matrices that the
    // groups would otherwise supply are set by hand.
    outer->worldMatrix.setMatrix (outerWorld);
    inner->worldMatrix.setMatrix (innerWorld);
    auto* placement = dynamic_cast<vimor::PositionOrientation3dPlacement*> (node->getPlacement());
    ASSERT_NE (placement, nullptr);
    placement->position.setValue (0.0, 0.0, 3.0);

    scenetest::RecordingRenderer renderer;
    // The bottom of the model stack takes the inner group's world matrix, the space in which the
    // node's own placement is applied. It has to agree with the matrix set on the group, or the
    // expected products below would not hold.
    renderer.models[0] = innerWorld;
    scenetest::CountingInterpreter pass (false);
    node->render (renderer, pass);

    // The node's full model matrix: the inner world followed by the placement's shift of 3 along
    // Z. Its origin lands at (1, 2, 3) in the world and at (0, 2, 3) in the outer group, since the
    // rotation about Z leaves a point on that axis where it is.
    const glm::mat4 m0 = innerWorld * glm::translate (glm::mat4 (1.0f), { 0.0f, 0.0f, 3.0f });
    EXPECT_EQ (innerModifier->calls, 0);
    EXPECT_EQ (inner->getTransformDecorator().getTarget(), nullptr); // never touched
    ASSERT_EQ (outerModifier->calls, 1);
    // Identity is checked, not just equal contents: the modifier has to receive the group's own
    // decorator object.
    EXPECT_EQ (outerModifier->seen, &outer->getTransformDecorator());
    EXPECT_LT (layer3dtest::maxDifference (outerModifier->seenMatrix, glm::inverse (outerWorld) * m0), 1e-5f) << layer3dtest::text (outerModifier->seenMatrix);

    // Brought back into the node's space by a decorator of the node.
    auto* drawn = dynamic_cast<vimor::HomogeneousTransformGeometry*> (flat (*node).drawnGeometry);
    ASSERT_NE (drawn, nullptr);
    EXPECT_EQ (drawn->getTarget(), &outer->getTransformDecorator());
    EXPECT_LT (layer3dtest::maxDifference (drawn->localMatrix.getMatrix(), glm::inverse (m0) * outerWorld), 1e-5f);
    // The two decorators must cancel out. Otherwise an unmodified mesh would shift merely because
    // an enclosing group has a modifier.
    EXPECT_LT (layer3dtest::maxDifference (drawn->localMatrix.getMatrix() * outer->getTransformDecorator().localMatrix.getMatrix(), glm::mat4 (1.0f)), 1e-5f);

    // Without effective modifiers the generator's output is drawn as it is; a refusing one draws nothing.
    outerModifier->setActivation (qel::ActivationState::inactive);
    node->render (renderer, pass);
    EXPECT_EQ (flat (*node).drawnGeometry, node->getGenerator()->getOutputGeometry());
    outerModifier->setActivation (qel::ActivationState::active);
    outerModifier->refuse = true;
    // Earlier frames have already raised this count, so it is captured here and compared after the
    // refused frame.
    const int draws = flat (*node).draws;
    node->render (renderer, pass);
    EXPECT_EQ (flat (*node).draws, draws);
}

TEST_F (Nodes, ASteadyFrameOfAHundredNodesInThreeNestedGroupsAllocatesNothing)
{
    /** Keeps the model stack and records nothing. */
    struct QuietRenderer : scenetest::RecordingRenderer
    {
        // Room for the nested groups and the node is reserved up front, so that pushing matrices
        // never makes the test's own stack allocate.
        QuietRenderer() { models.reserve (16); }
        // This override and the empty ones after it replace the logging versions, whose strings
        // would be counted as allocations of the frame.
        void pushBlendingMode (vimor::BlendingMode::Value) override {}
        void popBlendingMode() override {}
        void pushDepthState (bool, bool) override {}
        void popDepthState() override {}
        void pushFragmentModifier (vimor::FragmentModifier*) override {}
        void popFragmentModifier() override {}
        void flipFrontFace() override {}
    };
    // outer > middle > inner, with a third of the nodes at each level.
    vimortest::Held engine (qel::classOf<vimor::Engine>()->createObject (nullptr)); // outlives the tree
    Held<vimor::Group3d> outer ("Group3d");
    auto* middle = scenetest::make<vimor::Group3d> ("Group3d");
    auto* inner = scenetest::make<vimor::Group3d> ("Group3d");
    outer->renderables.append (middle, true);
    middle->renderables.append (inner, true);
    vimor::Group3d* levels[] = { outer.get(), middle, inner };
    for (int i = 0; i < 100; ++i)
    {
        auto* node = makeNode();
        // Each node is prepared once per frame and three frames are drawn, two to warm up and one
        // measured, so 8 places are never outgrown.
        flat (*node).preparedOpacities.reserve (8); // the test renderer's own record
        dynamic_cast<vimor::PositionOrientation3dPlacement*> (node->getPlacement())->position.setValue ((double) i, 0.0, 0.0);
        // Indices 0 to 99 taken modulo 3 put 34 nodes into outer and 33 each into middle and
        // inner.
        levels[i % 3]->renderables.append (node, true);
    }
    // Bound to an engine, as every drawn element is: unbound ones look theirs up on each call.
    outer->bindToEngine (engine.as<vimor::Engine>());
    QuietRenderer renderer;
    scenetest::CountingInterpreter pass (false);
    // Two full frames come first so that whatever is built or grown on first use exists before
    // counting begins; the claim is about a steady frame, not the first one.
    for (int warmUp = 0; warmUp < 2; ++warmUp)
        outer->render (renderer, pass);
    const int drawsBefore = pass.draws;
    std::uint64_t allocations = 0;
    {
        // The counter lives only in this block and is read before the block ends, so allocations
        // made by the expectations afterwards are not included.
        layer3dtest::AllocationCounter counter;
        outer->render (renderer, pass);
        allocations = counter.getCount();
    }
    EXPECT_EQ (pass.draws - drawsBefore, 100);
    EXPECT_EQ (allocations, 0u);
}

// A missing generator is reported before a missing renderer, and with a different severity: the
// first is an error, the second only a warning, yet both make the node invalid.
TEST_F (Nodes, ValidityMessages)
{
    Held<vimor::Node> node ("Node");
    EXPECT_EQ (validity (*node), "invalid error 3D Layer has no generator");
    node->generator.set (scenetest::make<vimor::NodeGenerator> ("TrianglesGenerator"), true);
    EXPECT_EQ (validity (*node), "invalid warning 3D Layer has no renderer");
    node->renderer.set (scenetest::make<vimor::NodeUser> ("FlatNodeRenderer"), true);
    EXPECT_EQ (validity (*node), "valid ");

    // A renderer of triangles given points reports the missing property.
    auto* user = node->getRenderer();
    vimor::DummyGeometry points;
    points.properties = { vimor::GeometryProperty::points };
    scenetest::RecordingRenderer renderer;
    scenetest::CountingInterpreter pass (false);
    // The user is rendered directly with geometry of the wrong kind. The refusal is remembered by
    // the user, so this call has to come before its validity is asked for.
    vimor::NodeUser::render (*user, renderer, pass, points, 1.0);
    EXPECT_EQ (pass.draws, 0);
    EXPECT_EQ (validity (*user), "invalid error No Triangles information in geometry");
}

TEST_F (Nodes, LegacyUsersBecomeOneRendererOrAGroup)
{
    Held<vimor::Node> node ("Node");
    // Three old entries go in: the collider leaves only a report, and the two renderers that
    // remain need a group to hold them. Their opacities 0.25 and 0.75 differ so that the order can
    // be checked.
    const auto reports = load (*node, "{generator = => 'TrianglesGenerator void, users = {=> 'FlatNodeRenderer {opacity = 0.25}, => 'ColliderNodeUser void, "
                                      "=> 'FlatNodeRenderer {opacity = 0.75}}}");
    EXPECT_TRUE (reports.contains ("A node in your scene used to have a Collider (deprecated element)")) << reports;
    auto* group = dynamic_cast<vimor::GroupNodeUser*> (node->getRenderer());
    ASSERT_NE (group, nullptr);
    ASSERT_EQ (group->renderers.size(), 2);
    EXPECT_DOUBLE_EQ (group->renderers[0]->opacity.getValue(), 0.25);
    EXPECT_DOUBLE_EQ (group->renderers[1]->opacity.getValue(), 0.75);
    EXPECT_NE (node->getGenerator(), nullptr);
}

// Each row loads an old wrapper and states what should stand in its place: the class, opacity and
// effect count of the node's renderer, and the report if one is due.
TEST_F (Nodes, LegacyWrappersHandTheirSettingsToTheirRenderer)
{
    struct Case
    {
        const char* text;
        const char* rendererClass;
        double opacity;
        int effects;
        const char* report;
    };
    // In the first row the wrapper's 0.5 replaces the renderer's 0.9 and is not multiplied with
    // it, which would give 0.45. Post modifiers count as effects in the second row. Pre modifiers,
    // even an empty list, lead to a group whose own opacity stays 1.0. A wrapper without a
    // renderer leaves the node with none.
    const Case cases[] = {
        { "{users = {=> 'DefaultNodeRenderer {opacity = 0.5, effects = {=> 'AlphaTestFragmentModifier void}, renderer = => 'FlatNodeRenderer {opacity = 0.9}}}}",
          "FlatNodeRenderer", 0.5, 1, "" },
        { "{renderers = {=> 'RendererNodeUser {postModifiers = {=> 'AlphaTestFragmentModifier void}, renderer = => 'FlatNodeRenderer void}}}", "FlatNodeRenderer",
          1.0, 1, "" },
        { "{users = {=> 'RendererNodeUser {preModifiers = {}, opacity = 0.5, renderer = => 'FlatNodeRenderer void}}}", "GroupNodeUser", 1.0, 0, "" },
        { "{users = {=> 'RendererNodeUser {opacity = 0.5}}}", nullptr, 0.0, 0, "Legacy renderer wrapper without renderer ignored" },
    };
    for (const auto& c : cases)
    {
        Held<vimor::Node> node ("Node");
        const auto reports = load (*node, c.text);
        // The fragment "rror" matches both "Error" and "error". Rows without an expected report
        // must produce neither.
        EXPECT_TRUE (juce::String (c.report).isEmpty() ? ! reports.contains ("rror") : reports.contains (c.report)) << c.text << "\n"
                                                                                                                    << reports;
        auto* user = node->getRenderer();
        if (c.rendererClass == nullptr)
        {
            EXPECT_EQ (user, nullptr) << c.text;
            continue;
        }
        ASSERT_NE (user, nullptr) << c.text;
        EXPECT_EQ (user->getClassName(), c.rendererClass) << c.text;
        EXPECT_DOUBLE_EQ (user->opacity.getValue(), c.opacity) << c.text;
        EXPECT_EQ (user->effects.size(), c.effects) << c.text;
        // Only the row with pre modifiers yields a group, so the fixed 0.5 below is the opacity
        // from that row's text.
        if (auto* group = dynamic_cast<vimor::GroupNodeUser*> (user))
        {
            ASSERT_EQ (group->renderers.size(), 1);
            EXPECT_DOUBLE_EQ (group->renderers[0]->opacity.getValue(), 0.5); // moved into the renderer
        }
    }
}

// A bad entry costs only itself: the error names the class, the slot stays empty, and the rest of
// the node still loads.
TEST_F (Nodes, EntriesNamingAbstractOrUnknownClassesLoadEmptyWithAnError)
{
    struct Case
    {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        { "{generator = => 'NodeGenerator void, renderer = => 'FlatNodeRenderer void}", "Cannot instantiate abstract class NodeGenerator" },
        { "{generator = => 'NoSuchGenerator void, renderer = => 'FlatNodeRenderer void}", "NoSuchGenerator" },
        { "{generator = => 'TrianglesGenerator void, renderer = => 'NodeRenderer void}", "Cannot instantiate abstract class NodeRenderer" },
        { "{generator = => 'TrianglesGenerator void, renderer = => 'NoSuchRenderer {opacity = 0.5}}", "NoSuchRenderer" },
        { "{generator = => 'TrianglesGenerator {modifiers = {=> 'NodeModifier void, => 'RecordingModifier void}}, renderer = => 'FlatNodeRenderer void}",
          "Cannot instantiate abstract class NodeModifier" },
        { "{generator = => 'TrianglesGenerator {modifiers = {=> 'NoSuchModifier void, => 'RecordingModifier void}}, renderer = => 'FlatNodeRenderer void}",
          "NoSuchModifier" },
    };
    for (const auto& c : cases)
    {
        Held<vimor::Node> node ("Node");
        const auto reports = load (*node, c.text);
        EXPECT_TRUE (reports.contains ("rror") && reports.contains (c.error)) << c.text << "\n"
                                                                              << reports;
        const juce::String text (c.text);
        // The expectation is read from the text itself: the abstract and unknown class names used
        // here begin with N, while the usable ones begin with T or F. A new row has to keep to
        // that pattern or the two flags will be wrong.
        const bool badGenerator = text.startsWith ("{generator = => 'N");
        const bool badRenderer = text.contains ("renderer = => 'N");
        EXPECT_EQ (node->getGenerator() == nullptr, badGenerator) << c.text;
        EXPECT_EQ (node->getRenderer() == nullptr, badRenderer) << c.text;
        // Applies to the two rows with a modifier list. Their generator is valid, so only the
        // first modifier may be lost.
        if (auto* generator = node->getGenerator(); generator != nullptr && text.contains ("modifiers"))
        {
            ASSERT_EQ (generator->modifiers.size(), 1) << c.text; // the bad entry dropped, the good one kept
            EXPECT_EQ (generator->modifiers[0]->getClassName(), "RecordingModifier");
        }
    }
}

TEST_F (Nodes, APlacementSavedInTheGeneratorMovesToTheNode)
{
    Held<vimor::Node> node ("Node");
    load (*node, "{generator = => 'TrianglesGenerator {placement = => 'PositionOrientation3dPlacement {position = {x = 1.0, y = 2.0, z = 3.0}}}}");
    ASSERT_NE (node->getGenerator(), nullptr);
    // The placement must be gone from the generator as well as present on the node; kept in both
    // places, it could be applied twice.
    EXPECT_EQ (node->getGenerator()->placement.get(), nullptr);
    auto* placement = dynamic_cast<vimor::PositionOrientation3dPlacement*> (node->getPlacement());
    ASSERT_NE (placement, nullptr);
    EXPECT_EQ (placement->position.getVector(), glm::vec3 (1.0f, 2.0f, 3.0f));
}

// Goes through save, load and save again and compares the two states as text, so a setting lost or
// changed on the way shows up without listing the properties one by one.
TEST_F (Nodes, ANodeSavesAndLoadsToAnEqualState)
{
    Held<vimor::Node> node ("Node");
    node->generator.set (scenetest::make<vimor::NodeGenerator> ("PlaneNodeGenerator"), true);
    auto* group = scenetest::make<vimor::GroupNodeUser> ("GroupNodeUser");
    node->renderer.set (group, true);
    group->renderers.append (scenetest::make<vimor::NodeUser> ("FlatNodeRenderer"), true);
    auto* modifier = scenetest::make<vimor::NodeModifier> ("RecordingModifier");
    modifier->masks.append (scenetest::make<vimor::VertexMask> ("FullVertexMask"), true);
    // Differs from the default intensity of 1, so a value dropped on saving or loading would
    // change the text.
    modifier->intensity.setValue (0.5, true);
    group->modifiers.append (modifier, true);
    auto saved = qel::saveObjectToState (*node, false);
    ASSERT_NE (saved, nullptr);

    Held<vimor::Node> copy ("Node");
    juce::String reports;
    qel::ToStringExecutionContext context (&reports);
    qel::ObjectImporter importer (context, saved);
    EXPECT_TRUE (importer.importObject (*copy)) << reports;
    auto again = qel::saveObjectToState (*copy, false);
    EXPECT_EQ (qel::toText (*again), qel::toText (*saved));
}

TEST_F (Nodes, AGroupFlattensTheOwnedMeshesOfItsNodesActiveOrNot)
{
    Held<vimor::Group3d> group ("Group3d");
    auto* placement = dynamic_cast<vimor::PositionOrientation3dPlacement*> (group->getPlacement());
    ASSERT_NE (placement, nullptr);
    placement->position.setValue (0.0, 1.0, 0.0);
    for (float x : { 1.0f, 5.0f })
    {
        auto* mesh = scenetest::make<vimor::OwnedNodeGenerator> ("OwnedNodeGenerator");
        mesh->geometry.addPrimitive ("faces", graphics::PrimitiveType::triangles, 3);
        for (const glm::vec3 corner : { glm::vec3 (0.0f), glm::vec3 (1.0f, 0.0f, 0.0f), glm::vec3 (0.0f, 1.0f, 0.0f) })
            mesh->geometry.addIndexedVertex (corner, { 0.0f, 0.0f, 1.0f }, { 0.0f, 0.0f });
        // The nodes get no renderer, since flattening needs only their meshes and placements.
        auto* node = vimor::createNode (mesh, nullptr);
        dynamic_cast<vimor::PositionOrientation3dPlacement*> (node->getPlacement())->position.setValue (x, 0.0, 0.0);
        group->renderables.append (node, true);
    }
    // The second node is switched off, yet its three vertices are still expected in the result.
    group->renderables[1]->setActivation (qel::ActivationState::inactive);

    // This local name hides the fixture's helper function of the same name for the rest of the
    // test.
    vimor::OwnedBufferArrayGeometry flat;
    // The matrix passed in is applied last, after the node's and the group's placements. The first
    // corner (0, 0, 0) moves by (1, 0, 0) and (0, 1, 0) to (1, 1, 0), then doubles to (2, 2, 0).
    vimor::appendElementGeometry (*group, flat, false, glm::scale (glm::mat4 (1.0f), glm::vec3 (2.0f)));
    auto* positions = flat.findPositionBuffer();
    ASSERT_NE (positions, nullptr);
    ASSERT_EQ (positions->getNumElements(), 6u);
    EXPECT_EQ (positions->getElements()[0], glm::vec3 (2.0f, 2.0f, 0.0f));
    // Element 4 is the second corner of the second triangle: (1, 0, 0) plus (5, 0, 0) plus (0, 1,
    // 0) is (6, 1, 0), doubled to (12, 2, 0). It confirms that the inactive node's mesh follows
    // the first one with its own placement.
    EXPECT_EQ (positions->getElements()[4], glm::vec3 (12.0f, 2.0f, 0.0f));
}

} // namespace nodeTest
