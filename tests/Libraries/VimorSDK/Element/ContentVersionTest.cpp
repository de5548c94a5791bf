// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "ElementTestSupport.h"

namespace contentVersionTest
{
using namespace elementTestSupport;
using Activation = qel::ActivationState;

/** The element's own part: its change count without the switching and profiling variables. */
std::uint64_t ownPart (const vimor::Element& element)
{
    // The counts are unsigned, so the subtractions wrap modulo 2^64 and their order does not
    // matter.
    return element.getNumChanges() - element.loading.getNumChanges() - element.activation.getNumChanges() - element.frameProfileTime.getNumChanges() - element.frameProfileRendered.getNumChanges();
}

using ContentVersion = ElementSuite;

TEST_F (ContentVersion, SumsTheChildrenWithTheSaltAndTheActivationRule)
{
    Holder<RecordingElement> parent (RecordingElement::make ("P"));
    auto* c1 = RecordingElement::make ("c1");
    auto* c2 = RecordingElement::make ("c2");
    auto* part = RecordingElement::make ("part");
    parent->children.append (c1, true);
    parent->children.append (c2, true);
    parent->part.set (part, true);
    // Three label changes on c1 and none on c2 give the two children different counts, so mixing
    // them up would change the sum.
    for (const char* text : { "a", "b", "c" })
        c1->label.setValue (text, true);
    // Two changes raise c2's activation count and leave it at activationRequested, which is
    // treated as not active.
    c2->activation.setValue (Activation::inactive);
    c2->activation.setValue (Activation::activationRequested);
    part->opacity.setValue (0.5, true);
    parent->label.setValue ("parent", true);

    // Index order: tools, children, part. Wrapping 64-bit arithmetic.
    std::uint64_t sum = 0;
    sum += ownPart (*c1) + 166451; // c1 is active
    // The factor sum + 1 makes the result depend on the order of the children and keeps a zero sum
    // from cancelling the term. With a sum of 10 and a count of 1, an active child gives 10 + 3 *
    // 11 = 43, an inactive one 10 + 2 * 11 = 32.
    sum += (c1->activation.getNumChanges() + 2) * (sum + 1);
    // An inactive child adds only this term; its own part is left out.
    sum += (c2->activation.getNumChanges() + 1) * (sum + 1); // c2 is not
    // The part adds its own part and the constant, but no activation term.
    sum += ownPart (*part) + 166451;
    // The parent's own part goes in without the constant. The sum is unsigned and only the final
    // value is cast to signed.
    EXPECT_EQ (parent->computeContentVersion(), (std::int64_t) (ownPart (*parent) + sum));
    EXPECT_EQ (c1->computeContentVersion(), (std::int64_t) ownPart (*c1));
}

TEST_F (ContentVersion, SwitchingAloneLeavesTheOwnPartUnchanged)
{
    Holder<RecordingElement> element (RecordingElement::make ("e"));
    const auto before = element->computeContentVersion();
    // Three of the four variables that ownPart leaves out change here; opacity below is an
    // ordinary one and has to show.
    element->loading.setValue (Activation::activationRequested);
    element->activation.setValue (Activation::inactive);
    element->frameProfileRendered.setValue (true, true);
    EXPECT_EQ (element->computeContentVersion(), before);

    element->opacity.setValue (0.25, true);
    EXPECT_NE (element->computeContentVersion(), before);
}

TEST_F (ContentVersion, ToolsHaveNone)
{
    Holder<vimor::DescriptionTool> tool;
    tool->author.setValue ("someone", true);
    // Still 0 although author has just changed.
    EXPECT_EQ (tool->computeContentVersion(), 0);
}

class CachedContentVersion : public RenderingFixture
{
};

TEST_F (CachedContentVersion, IsComputedOncePerFrame)
{
    auto& parent = adopt (RecordingElement::make ("P"));
    auto* child = RecordingElement::make ("c");
    parent.children.append (child, false);
    parent.initializeForRendering (engine, false);
    step (parent);

    const auto first = parent.getContentVersion();
    EXPECT_EQ (parent.getContentVersion(), first);
    // Two reads cost one computation, and the child was computed once, as part of its parent.
    EXPECT_EQ (parent.numComputes, 1);
    EXPECT_EQ (child->numComputes, 1);

    // Changed content shows at the next frame, not before.
    child->opacity.setValue (0.75, true);
    // The child has changed, but until the next step the parent answers with the value it kept for
    // this frame.
    EXPECT_EQ (parent.getContentVersion(), first);
    step (parent);
    EXPECT_NE (parent.getContentVersion(), first);
    EXPECT_EQ (parent.numComputes, 2);
}

} // namespace contentVersionTest
