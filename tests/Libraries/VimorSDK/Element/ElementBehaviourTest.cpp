// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "ElementTestSupport.h"

#include "Libraries/Framework/Space/VariableAddress.h"
#include "Libraries/Graphics/Context/GraphicsTimer.h"
#include "Libraries/VimorSDK/Element/ElementNames.h"
#include "Libraries/VimorSDK/Element/ElementSelection.h"
#include "Libraries/VimorSDK/Element/Implementation/ElementProfilingTimer.h"

namespace elementBehaviourTest
{
using namespace elementTestSupport;
using Activation = qel::ActivationState;

// Adds nothing to RenderingFixture. The separate name groups the tests that need a rendering
// engine, while the ElementQueries tests further down run on ElementSuite without one.
class ElementBehaviour : public RenderingFixture
{
};

// The message is checked on a child rather than on the root, so that the report has to show the
// whole display name, parent included.
TEST_F (ElementBehaviour, AValidityMessageIsReportedOnceWithTheDisplayName)
{
    auto& parent = adopt (RecordingElement::make ("P"));
    auto* child = RecordingElement::make ("c");
    parent.children.append (child, false);
    parent.initializeForRendering (engine, false);

    // Set after initialization, so it is the per-frame step that has to pick the message up.
    child->invalidMessage = "has no input";
    step (parent);
    step (parent);
    // Both steps ran with the same message, yet the list holds one entry. Its text is the display
    // name "P -> c", a space and the message.
    EXPECT_EQ (service.reported ("Error: "), juce::StringArray ({ "P -> c has no input" }));
    EXPECT_TRUE (child->status.isError());

    // An empty message means valid. The next step alone has to bring the status back to success
    // and remove the old text, with no explicit reset of the status.
    child->invalidMessage = {};
    step (parent);
    EXPECT_TRUE (child->status.isSuccess());
    EXPECT_TRUE (child->status.getMessage().isEmpty());
}

// Follows the mark through its whole life: unset while profiling is off, set by update scopes,
// then cleared once through the parent and once by deactivating the child.
TEST_F (ElementBehaviour, ProfiledElementsAreMarkedAndTimedWhileTheEngineProfiles)
{
    auto& parent = adopt (RecordingElement::make ("P"));
    auto* child = RecordingElement::make ("c");
    child->profiled = true;
    parent.children.append (child, false);
    parent.initializeForRendering (engine, false);

    // Without profiling nothing is marked.
    {
        // The braces end the scope before the check, so both its opening and its closing have run
        // with profiling switched off.
        vimor::ElementUpdateScope scope (*child);
    }
    EXPECT_FALSE (child->frameProfileRendered.getValue());

    engine->configuration.general.profile.setValue (true, true);
    // Runs several frames because GPU results arrive late: as the timer test below shows, timers
    // started in frame 1 are read in frame 3.
    for (int frame = 0; frame < 3; ++frame)
    {
        step (parent);
        vimor::ElementUpdateScope outer (*child);
        // A second scope on the element that is already being timed. The two close in reverse
        // order at the end of each iteration, so nesting must be tolerated.
        vimor::ElementUpdateScope nested (*child);
    }
    EXPECT_TRUE (child->frameProfileRendered.getValue());
    // The time is measured and differs from run to run, so only its lower bound can be checked.
    EXPECT_GE (child->frameProfileTime.getValue(), 0.0);

    // A parent no longer rendered clears its profiled children's marks.
    parent.frameProfileRendered.setValue (true, true);
    // The mark is first written as true so that this write is a real change from true to false,
    // which is what the child has to react to.
    parent.frameProfileRendered.setValue (false, true);
    EXPECT_FALSE (child->frameProfileRendered.getValue());

    // The parent's change has just cleared the mark, so it is set by hand again. Otherwise the
    // check after the deactivation would pass without proving anything.
    child->frameProfileRendered.setValue (true, true);
    child->setActive (false);
    EXPECT_FALSE (child->frameProfileRendered.getValue());
    EXPECT_EQ (child->frameProfileTime.getValue(), 0.0);
}

// Traces the seed from 7 to 8 at the first activation, and to 9 when the element is switched off
// and on again.
TEST_F (ElementBehaviour, ASeedSetToIncrementDoesSoAtEachActivation)
{
    // createObject returns a general object, hence the cast. The element is adopted at once, so
    // the test does not have to delete it.
    auto& element = adopt (static_cast<SeededElement*> (qel::classOf<SeededElement>()->createObject (nullptr)));
    juce::String errors;
    // Loaded before initialization, so that the first activation already finds the value 7 and the
    // increment flag.
    ASSERT_TRUE (vimortest::loadText (element.seed, "{value = 7, incrementAtActivation = True}", errors)) << errors;
    element.initializeForRendering (engine, false);
    EXPECT_EQ (element.seed.getValue(), 8);
    // Switching off must not count. If it did, the seed would reach 10 instead of 9 after the next
    // line.
    element.setActive (false);
    element.setActive (true);
    EXPECT_EQ (element.seed.getValue(), 9);
}

// A child can ask to be loaded at any time, but gets no further than activationRequested while its
// parent is not loaded.
TEST_F (ElementBehaviour, LoadingIsSwitchedOnAsFarAsTheTreeAllows)
{
    auto& parent = adopt (RecordingElement::make ("P"));
    auto* child = RecordingElement::make ("c");
    parent.children.append (child, false);
    parent.initializeForRendering (engine, false);

    child->setLoaded (false);
    EXPECT_EQ (child->loading.getValue(), Activation::inactive);
    EXPECT_FALSE (child->isPreloaded());
    // With the parent off, the request that follows cannot be met. It is kept as
    // activationRequested instead of being refused or forgotten.
    parent.loading.setValue (Activation::inactive);
    child->setLoaded (true);
    EXPECT_EQ (child->loading.getValue(), Activation::activationRequested);
    // Only the parent is written here. The child comes up from its stored request, and isActive()
    // shows that it was activated as well as loaded.
    parent.loading.setValue (Activation::active);
    EXPECT_TRUE (child->isActive());
}

// Clones a single element and then a whole tree, because references between elements of the tree
// have to be redirected to the copies.
TEST_F (ElementBehaviour, AClonedElementGetsNewIdentifiersAndKeepsItsInnerReferences)
{
    auto& parent = adopt (RecordingElement::make ("P"));
    auto* first = RecordingElement::make ("first");
    auto* second = RecordingElement::make ("second");
    parent.children.append (first, true);
    parent.children.append (second, true);
    // This link joins two siblings, so both of its ends are copied when the parent is cloned.
    second->link.set (first, true);
    first->link.set (&parent, true);

    auto* copy = dynamic_cast<RecordingElement*> (vimor::cloneElement (*first, nullptr));
    ASSERT_NE (copy, nullptr);
    Holder<RecordingElement> held (copy);
    EXPECT_EQ (copy->label.getValue(), "first");
    EXPECT_NE (copy->getUid(), first->getUid());

    auto* treeCopy = dynamic_cast<RecordingElement*> (vimor::cloneElement (parent, nullptr));
    ASSERT_NE (treeCopy, nullptr);
    Holder<RecordingElement> heldTree (treeCopy);
    ASSERT_EQ (treeCopy->children.size(), 2);
    const auto address = treeCopy->children.get (1)->link.getStoredAddress().toString();
    // In the copy, child 1 must refer to child 0 of the same copy. The stored address ends with
    // the identifier of its target, so comparing the end of the text is enough.
    EXPECT_TRUE (address.endsWith (qel::uidToText (treeCopy->children.get (0)->getUid()))) << address;
    // Completes the previous check: had the copy kept the old identifiers, an address pointing at
    // the original would have passed too.
    EXPECT_NE (treeCopy->children.get (0)->getUid(), first->getUid());
}

// Three elements link to the target: its sibling, its own child and its parent. The search has to
// leave out the child, since that lies inside the target.
TEST_F (ElementBehaviour, ReferencingElementsAreThoseHoldingWeakPointersOutsideTheElement)
{
    auto& parent = adopt (RecordingElement::make ("P"));
    auto* target = RecordingElement::make ("target");
    auto* outside = RecordingElement::make ("outside");
    auto* inside = RecordingElement::make ("inside");
    parent.children.append (target, true);
    parent.children.append (outside, true);
    target->children.append (inside, true);
    outside->link.set (target, true);
    inside->link.set (target, true);
    parent.link.set (target, true);

    std::vector<vimor::Element*> referencing;
    target->collectReferencingElements (referencing);
    EXPECT_EQ (referencing.size(), 2u);
    // Both elements are searched for, so the test does not depend on the order in which they are
    // collected.
    EXPECT_NE (std::find (referencing.begin(), referencing.end(), outside), referencing.end());
    EXPECT_NE (std::find (referencing.begin(), referencing.end(), &parent), referencing.end());

    vimor::ElementSelection referenced;
    // The opposite question: which elements does "outside" itself point to. Its single link gives
    // the single result.
    vimor::collectReferencedElements (outside, referenced);
    EXPECT_EQ (referenced.getObjects(), (std::vector<qel::Object*> { target }));
    vimor::ElementSelection fromParent;
    vimor::collectReferencedElements (&parent, fromParent);
    EXPECT_EQ (fromParent.size(), 0); // the target lies inside the parent
}

//==============================================================================
using ElementQueries = ElementSuite;

TEST_F (ElementQueries, AnimatableValuesAreVisibleEditableAndNotInternal)
{
    Holder<RecordingElement> element (RecordingElement::make ("e"));
    EXPECT_TRUE (vimor::isAnimatable (&element->opacity));
    EXPECT_FALSE (vimor::isAnimatable (&element->status)); // read-only
    // The same query gives the opacity variable for one element type and null for another, so
    // callers must handle null.
    EXPECT_EQ (element->getIntensityVariable(), &element->opacity);
    Holder<SeededElement> seeded;
    EXPECT_EQ (seeded->getIntensityVariable(), nullptr);
    EXPECT_EQ (element->getDisplayColour(), 0xFFFFFFFFu);
}

TEST_F (ElementQueries, LegacyCueListsAndPreviewsAreSkipped)
{
    Holder<RecordingElement> element (RecordingElement::make ("e"));
    juce::String errors;
    // Loading returns true despite the unknown name. The entry is noted in the error text, and the
    // label after it is still read.
    EXPECT_TRUE (vimortest::loadText (*element, "{cueList = 3, label = \"loaded\"}", errors));
    EXPECT_EQ (element->label.getValue(), "loaded");
    EXPECT_TRUE (errors.contains ("Unknown variable cueList")) << errors;

    Holder<vimor::DescriptionTool> tool;
    errors.clear();
    // Here the outdated entry is dropped without a word: the author is read and the error text
    // stays empty, unlike with cueList above.
    EXPECT_TRUE (vimortest::loadText (*tool, "{preview = 1, author = \"Ada\"}", errors));
    EXPECT_EQ (tool->author.getValue(), "Ada");
    EXPECT_TRUE (errors.isEmpty()) << errors;
}

//==============================================================================
/** A GPU timer whose duration is given. */
struct FixedTimer : graphics::GraphicsTimer
{
    explicit FixedTimer (double ms) : duration (ms) {}
    bool isRunning() const override { return running; }
    void start() override { running = true; }
    void stop() override { running = false; }
    // The result is ready at once, so no test has to wait or poll.
    bool isResultAvailable() override { return true; }
    double getDuration() override { return duration; }
    double duration;
    bool running = false;
};

/** Frames set by the test; each new timer lasts one millisecond more than the previous one. */
struct FakeSource : vimor::ElementProfilingTimer::TimerSource
{
    std::uint64_t getFrameNumber() override { return frame; }
    // The counter is raised before use, so the timers last 1, 2, 3 ms and so on. Different
    // durations let a sum show which timers went into it.
    std::unique_ptr<graphics::GraphicsTimer> createTimer() override { return std::make_unique<FixedTimer> (++made); }
    std::uint64_t frame = 1;
    int made = 0;
};

// The expected sums show which frame each part comes from: GPU time from two frames back, CPU time
// from the frame before.
TEST (ElementProfilingTimer, ReadsTheRowStartedTwoFramesEarlierPlusTheCpuTime)
{
    vimor::ElementProfilingTimer timer;
    FakeSource source;

    // Frame 1 runs timers of 1 and 2 ms and 10 ms of CPU.
    for (int i = 0; i < 2; ++i)
    {
        timer.start (source);
        EXPECT_TRUE (timer.isRunning());
        timer.stop();
    }
    timer.addCpuTime (10.0);

    // Frame 2 reads the other row (empty): the CPU time of frame 1 only.
    source.frame = 2;
    // Starting in a new frame is what reads the finished results. It also makes the third timer,
    // of 3 ms, for this frame's row.
    timer.start (source);
    timer.stop();
    EXPECT_EQ (timer.getLastValue(), 10.0);
    timer.addCpuTime (4.0);

    // Frame 3 reads frame 1's timers, whose results are in by now.
    source.frame = 3;
    timer.start (source);
    timer.stop();
    // Frame 1 gives 1 + 2 ms of GPU time and frame 2 gives 4 ms of CPU time, 7 ms in all. The 3 ms
    // timer of frame 2 is not yet included, and the 10 ms were used up in frame 2.
    EXPECT_EQ (timer.getLastValue(), 1.0 + 2.0 + 4.0);
    EXPECT_EQ (source.made, 3); // frame 3 re-uses the first timer of its row

    // A source without GPU timers measures the CPU time alone.
    struct CpuOnly : vimor::ElementProfilingTimer::TimerSource
    {
        std::uint64_t getFrameNumber() override { return frame; }
        // Returns null, so start() and stop() must both cope with having no GPU timer.
        std::unique_ptr<graphics::GraphicsTimer> createTimer() override { return nullptr; }
        std::uint64_t frame = 1;
    } cpuOnly;
    vimor::ElementProfilingTimer cpuTimer;
    cpuTimer.start (cpuOnly);
    cpuTimer.stop();
    cpuTimer.addCpuTime (2.5);
    cpuOnly.frame = 2;
    cpuTimer.start (cpuOnly);
    cpuTimer.stop();
    EXPECT_EQ (cpuTimer.getLastValue(), 2.5);
}

} // namespace elementBehaviourTest
