// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "ElementTestSupport.h"

#include <cstring>

namespace elementVisitorTest
{
using namespace elementTestSupport;
using Activation = qel::ActivationState;

/** Records the labels of the tools and elements it reaches, in order. */
struct Recorder : vimor::DefaultElementVisitor
{
    // The label is recorded before the base call, which walks on into what the element holds, so
    // an owner is listed ahead of its tools. Recording after it would reverse that order and break
    // the expected lists.
    void visitElement (vimor::Element& element) override
    {
        seen.add (element.label.getValue());
        DefaultElementVisitor::visitElement (element);
    }
    void visitTool (vimor::Tool& tool) override
    {
        // The prefix keeps a tool apart from an element with the same label in the one shared
        // list.
        seen.add ("tool " + tool.label.getValue());
        DefaultElementVisitor::visitTool (tool);
    }
    // One flag answers for whatever element is asked about. It starts false, so a Recorder skips
    // inactive elements until a test sets it.
    bool shouldVisitInactiveElement (vimor::Element&) override { return visitInactive; }

    juce::StringArray seen;
    bool visitInactive = false;
};

struct AnyRecorder : vimor::AllElementVisitor
{
    // There is no base call here, yet the project test still expects the children to arrive, so
    // the descent does not depend on this hook.
    void visitAnyElement (vimor::Element& element) override { seen.add (element.label.getValue()); }
    juce::StringArray seen;
};

// Returns a raw pointer that nothing owns yet; the tests append it to an element's tools straight
// away. The cast relies on DescriptionTool being a Tool.
vimor::Tool* makeTool (const juce::String& label, Activation::Value activation)
{
    auto* tool = static_cast<vimor::Tool*> (qel::classOf<vimor::DescriptionTool>()->createObject (nullptr));
    tool->label.setValue (label, false);
    tool->activation.setValue (activation);
    return tool;
}

using ElementVisitors = ElementSuite;

TEST_F (ElementVisitors, InactiveToolsAreSkippedUnlessTheVisitorAsksForThem)
{
    Holder<RecordingElement> element (RecordingElement::make ("owner"));
    element->tools.append (makeTool ("on", Activation::active), false);
    element->tools.append (makeTool ("off", Activation::inactive), false);
    element->tools.append (makeTool ("waiting", Activation::activationRequested), false);

    Recorder defaults;
    element->accept (defaults);
    // "waiting" is missing as well as "off": a tool whose activation is only requested counts as
    // not active.
    EXPECT_EQ (defaults.seen, juce::StringArray ({ "owner", "tool on" }));

    Recorder everything;
    everything.visitInactive = true;
    element->accept (everything);
    EXPECT_EQ (everything.seen, juce::StringArray ({ "owner", "tool on", "tool off", "tool waiting" }));
}

TEST_F (ElementVisitors, AVariableNamedFromARewrittenBufferIsTheOneItNamesNow)
{
    // The visitor keeps the names it is given; a buffer rewritten between two visits names
    // another variable the second time.
    Holder<RecordingElement> element (RecordingElement::make ("owner"));
    element->tools.append (makeTool ("on", Activation::active), false);
    struct Named : Recorder
    {
        // Starts the walk at one variable, chosen by name, instead of at the element. That is why
        // "owner" appears in none of the rows below.
        void visitNamed (vimor::Element& e, const char* name) { visitVector (e, name); }
    };
    struct Row
    {
        const char* name;
        juce::StringArray seen;
    };
    // The middle row is the one that matters. An answer remembered by the buffer's address alone
    // would give "tool on" for "label" too, because the address is the same in all three rounds.
    // The third row checks that the first name is found again afterwards.
    const Row rows[] = { { "tools", { "tool on" } }, { "label", {} }, { "tools", { "tool on" } } };
    // Holds the longest name, "tools", with its terminator; a longer row name needs a larger
    // array, as strcpy checks no bounds.
    char name[16] = {};
    for (const auto& row : rows)
    {
        std::strcpy (name, row.name);
        // A new visitor for each row starts with an empty list, so labels from the row before
        // cannot satisfy the comparison.
        Named visitor;
        visitor.visitNamed (*element, name);
        EXPECT_EQ (visitor.seen, row.seen) << row.name;
    }
}

TEST_F (ElementVisitors, APipelineAndMasterSceneAreVisitedEvenWhenInactive)
{
    Holder<TestProject> project;
    project->label.setValue ("project", false);
    project->pipeline.activation.setValue (Activation::inactive);
    project->masterScene.activation.setValue (Activation::inactive);
    // This tool is inactive like the two scenes, and its absence from both lists shows that the
    // exception covers the pipeline and master scene but not tools.
    project->tools.append (makeTool ("off", Activation::inactive), false);

    Recorder recorder;
    project->accept (recorder);
    // The project's own label is absent because its visit does not come through Recorder's
    // visitElement; AnyRecorder below does receive it, as its first entry.
    EXPECT_EQ (recorder.seen, juce::StringArray ({ "pipeline", "masterScene" }));

    AnyRecorder any;
    project->accept (any);
    EXPECT_EQ (any.seen, juce::StringArray ({ "project", "pipeline", "masterScene" }));
}

TEST_F (ElementVisitors, ANodesChildrenFollowItsToolsGeneratorAndRenderer)
{
    Holder<TestNode> node;
    node->label.setValue ("node", false);
    // Renderer, generator and tool are set in the reverse of the expected order, so the result can
    // only come from the visitor's order and not from the order of assignment.
    node->renderer.set (RecordingElement::make ("renderer"), false);
    node->generator.set (RecordingElement::make ("generator"), false);
    node->tools.append (makeTool ("tool", Activation::active), false);

    Recorder recorder;
    node->accept (recorder);
    EXPECT_EQ (recorder.seen, juce::StringArray ({ "tool tool", "generator", "renderer" }));
}

/** Records the world matrix at each element it reaches. */
struct MatrixRecorder : vimor::PlacementAwareElementVisitor
{
    using PlacementAwareElementVisitor::PlacementAwareElementVisitor;
    void visitElement (vimor::Element& element) override
    {
        // The matrix is read on arrival, before the base call goes deeper and can push further
        // placements.
        seen.push_back ({ element.label.getValue(), getWorldMatrix() });
        PlacementAwareElementVisitor::visitElement (element);
    }
    std::vector<std::pair<juce::String, vimor::PlacementMatrix>> seen;
};

// Compares all 16 entries within 1e-6 and names the place and index of each mismatch, since the
// walk's products are floats.
void expectMatrixNear (const vimor::PlacementMatrix& actual, const vimor::PlacementMatrix& expected, const juce::String& where)
{
    for (size_t i = 0; i < 16; ++i)
        EXPECT_NEAR (actual[i], expected[i], 1e-6f) << where << " [" << i << "]";
}

TEST_F (ElementVisitors, APlacementAwareWalkSeesTheNodesPlacementInsideIt)
{
    // A parent with a node translated by (1, 2, 3) and a sibling after it.
    Holder<RecordingElement> parent (RecordingElement::make ("parent"));
    auto* node = static_cast<TestNode*> (qel::classOf<TestNode>()->createObject (nullptr));
    auto* placement = static_cast<TestPlacement*> (qel::classOf<TestPlacement>()->createObject (nullptr));
    placement->x.setValue (1.0, false);
    placement->y.setValue (2.0, false);
    placement->z.setValue (3.0, false);
    node->placement.set (placement, false);
    node->generator.set (RecordingElement::make ("generator"), false);
    node->renderer.set (RecordingElement::make ("renderer"), false);
    // The parent's list now holds the node, but the raw pointer stays in use further down, so the
    // parent has to outlive those uses.
    parent->others.append (node, false);
    parent->others.append (RecordingElement::make ("after"), false);

    // The walk starts from a scale by 2.
    auto top = vimor::PlacementAwareElementVisitor::identity();
    // Entries 0, 5 and 10 are the x, y and z scales on the diagonal; entry 15 stays 1 from the
    // identity.
    top[0] = top[5] = top[10] = 2.0f;
    MatrixRecorder recorder (top);
    parent->accept (recorder);

    auto inside = top;
    // The node's translation (1, 2, 3) passes through the scale by 2 and becomes (2, 4, 6) in
    // entries 12 to 14. Multiplied the other way round, it would remain (1, 2, 3).
    inside[12] = 2.0f;
    inside[13] = 4.0f;
    inside[14] = 6.0f;
    // The four entries are parent, generator, renderer and after; the node itself adds none.
    ASSERT_EQ (recorder.seen.size(), 4u);
    EXPECT_EQ (recorder.seen[1].first, "generator");
    expectMatrixNear (recorder.seen[1].second, inside, "generator");
    expectMatrixNear (recorder.seen[2].second, inside, "renderer");
    EXPECT_EQ (recorder.seen[3].first, "after");
    // The sibling sees the starting matrix again, which proves the node's placement was popped
    // before the walk moved on.
    expectMatrixNear (recorder.seen[3].second, top, "after");
    // Only the starting matrix is left on the stack.
    EXPECT_EQ (recorder.getDepth(), 1);

    // Without a placement the push is the identity, and still matched by a pop.
    node->placement.set (nullptr, false);
    MatrixRecorder plain (top);
    node->accept (plain);
    // The walk starts at the node this time, so entry 0 is already the generator.
    expectMatrixNear (plain.seen[0].second, top, "unplaced");
    EXPECT_EQ (plain.getDepth(), 1);
}

TEST_F (ElementVisitors, MatricesMultiplyWithTheTopOnTheLeft)
{
    auto translate = vimor::PlacementAwareElementVisitor::identity();
    translate[12] = 5.0f;
    auto scale = vimor::PlacementAwareElementVisitor::identity();
    scale[0] = 3.0f;
    auto product = vimor::PlacementAwareElementVisitor::multiply (scale, translate);
    // Entry 12 is 3 * 5 = 15, as the right-hand matrix acts first and the left one then scales its
    // translation. With the operands swapped, the translation comes last and stays 5.
    EXPECT_FLOAT_EQ (product[12], 15.0f); // the translation is scaled
    EXPECT_FLOAT_EQ (product[0], 3.0f);
    auto reversed = vimor::PlacementAwareElementVisitor::multiply (translate, scale);
    EXPECT_FLOAT_EQ (reversed[12], 5.0f);
}

} // namespace elementVisitorTest
