// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "ElementTestSupport.h"

#include <functional>
#include <thread>

namespace elementLifeCycleTest
{
using namespace elementTestSupport;
using Activation = qel::ActivationState;

/** P with an owned vector [c1, c2] in the data space of the rendering service. */
class ElementLifeCycle : public RenderingFixture
{
protected:
    // Builds the tree but does not adopt it, so each test can still change values before anything
    // is loaded.
    void SetUp() override
    {
        RenderingFixture::SetUp();
        parent = RecordingElement::make ("P");
        c1 = RecordingElement::make ("c1");
        c2 = RecordingElement::make ("c2");
        parent->children.append (c1, false);
        parent->children.append (c2, false);
    }

    // Adopts the tree and brings it up at once. Tests that want the first step() to do the loading
    // call adopt() alone.
    void start()
    {
        adopt (parent);
        parent->initializeForRendering (engine, true);
    }

    RecordingElement* parent = nullptr;
    // The children belong to the parent's vector; these pointers only give the tests access to
    // them.
    RecordingElement* c1 = nullptr;
    RecordingElement* c2 = nullptr;
};

// Preloading runs from the children up and activation from the parent down, so a parent can rely
// on its children's resources when it preloads.
TEST_F (ElementLifeCycle, ChildrenPreloadBeforeTheirParentWhichActivatesBeforeTheSoloChild)
{
    // Set before the start, so c1 is preloaded with the rest but held back from activation.
    c2->solo.setValue (true, false);
    start();

    EXPECT_EQ (callLog(), juce::StringArray ({ "preload c1", "preload c2", "preload P", "activate P", "activate c2" }));
    EXPECT_TRUE (c1->isPreloaded());
    EXPECT_FALSE (c1->isActive());
    EXPECT_TRUE (c2->isActive());
    // Only the root is registered in the context; the children are reached through it.
    ASSERT_EQ (engine->renderingContext.getElements().size(), 1);
    EXPECT_EQ (engine->renderingContext.getElements().get (0), parent);

    callLog().clear();
    // With no solo left, c1 starts. c2 is already running and must not be started again, so the
    // log has one entry.
    c2->solo.setValue (false, true);
    EXPECT_EQ (callLog(), juce::StringArray ({ "activate c1" }));
    EXPECT_TRUE (c1->isActive());
    EXPECT_EQ (c1->activation.getValue(), Activation::active);

    // Soloing one element stops its siblings again.
    callLog().clear();
    c1->solo.setValue (true, true);
    EXPECT_EQ (callLog(), juce::StringArray ({ "deactivate c2" }));
    // Stopped by a sibling's solo, c2 keeps its request instead of becoming inactive, so it can
    // resume once the solo ends.
    EXPECT_EQ (c2->activation.getValue(), Activation::activationRequested);
}

// The parent never gets past preloading here, so it is neither activated nor updated until the
// failure goes away.
TEST_F (ElementLifeCycle, AFailingPreloadRetriesEveryFrameButIsReportedOncePerFailureStreak)
{
    parent->failPreload = true;
    adopt (parent);
    for (int frame = 0; frame < 60; ++frame)
        step (*parent);

    // Sixty failures, one report.
    EXPECT_EQ (service.reported ("Error: "), juce::StringArray ({ "Preload failure on Recording P" }));
    EXPECT_EQ (parent->loading.getValue(), Activation::activationRequested);
    EXPECT_FALSE (parent->isPreloaded());
    EXPECT_FALSE (parent->isActive());
    EXPECT_EQ (callLog().size(), 60 + 2); // a retry per frame; the children stay preloaded
    EXPECT_TRUE (c1->isPreloaded());
    EXPECT_TRUE (c2->isPreloaded());
    EXPECT_EQ (parent->numUpdates, 0);

    // Content that arrives lets the element come up at the next frame.
    parent->failPreload = false;
    // A single step does it all: it preloads, activates and already updates the element, which is
    // why numUpdates is 1.
    step (*parent);
    EXPECT_TRUE (parent->isActive());
    EXPECT_EQ (parent->loading.getValue(), Activation::active);
    EXPECT_EQ (parent->activation.getValue(), Activation::active);
    EXPECT_EQ (parent->numUpdates, 1);

    // A new failure streak is reported again.
    parent->unloadRecursively (false);
    parent->failPreload = true;
    step (*parent);
    step (*parent);
    EXPECT_EQ (service.reported ("Error: ").size(), 2);
}

// Unlike a failed preload, a failed activation is silent. The children are preloaded but not
// activated, since they follow the parent.
TEST_F (ElementLifeCycle, AFailingActivationLeavesTheChildrenStoppedAndIsNotReported)
{
    parent->failActivate = true;
    start();
    EXPECT_EQ (callLog(), juce::StringArray ({ "preload c1", "preload c2", "preload P", "activate P" }));
    EXPECT_FALSE (parent->isActive());
    // The value while the element is not active.
    EXPECT_EQ (parent->getActivationTime(), -1.0);
    EXPECT_EQ (parent->activation.getValue(), Activation::activationRequested);
    EXPECT_TRUE (service.reported ("Error: ").isEmpty());
}

// A parent's switch moves its children between active and activationRequested, so their own wish
// survives and they return with it.
TEST_F (ElementLifeCycle, LoadingFollowsTheParent)
{
    start();
    callLog().clear();

    parent->loading.setValue (Activation::inactive);
    // The mirror image of the start: the children stop before the parent, and the parent unloads
    // before the children it relied on.
    EXPECT_EQ (callLog(), juce::StringArray ({ "deactivate c1", "deactivate c2", "deactivate P", "unload P", "unload c1", "unload c2" }));
    EXPECT_EQ (c1->loading.getValue(), Activation::activationRequested);
    EXPECT_FALSE (c1->isPreloaded());

    // Back on: the children are preloaded before the parent, then everything runs again.
    callLog().clear();
    parent->loading.setValue (Activation::active);
    EXPECT_EQ (callLog(), juce::StringArray ({ "preload c1", "preload c2", "preload P", "activate P", "activate c1", "activate c2" }));
    EXPECT_EQ (c1->loading.getValue(), Activation::active);
    EXPECT_TRUE (c2->isActive());
}

// A lock set by the user is inactive, one taken over from the parent is activationRequested. Only
// the second kind is lifted when the parent is unlocked.
TEST_F (ElementLifeCycle, EditabilityLocksChildrenButLeavesTheUsersLocks)
{
    start();
    // The user's own lock, set while the parent is still editable.
    c1->editable.setValue (Activation::inactive);

    parent->editable.setValue (Activation::inactive);
    EXPECT_EQ (c1->editable.getValue(), Activation::inactive);
    // c2 was editable, so it is merely waiting for its parent.
    EXPECT_EQ (c2->editable.getValue(), Activation::activationRequested);

    parent->editable.setValue (Activation::active);
    EXPECT_EQ (c1->editable.getValue(), Activation::inactive);
    EXPECT_EQ (c2->editable.getValue(), Activation::active);

    // The switches of a child follow its parent's editability, its other values its own.
    qel::IgnoreVariableDependenciesDeclarator ignore;
    // c1 is locked itself while its parent is editable: its solo switch can still be used, its
    // opacity cannot.
    EXPECT_TRUE (c1->isVariableEditable (&c1->solo, ignore));
    EXPECT_FALSE (c1->isVariableEditable (&c1->opacity, ignore));
    parent->editable.setValue (Activation::inactive);
    // With the parent locked again, the switches of its children are locked as well.
    EXPECT_FALSE (c2->isVariableEditable (&c2->solo, ignore));
}

// An element in the part property belongs to its parent and shares its state; the ones in the
// children vector can be switched on their own.
TEST_F (ElementLifeCycle, ADependentElementCannotBeSwitchedOffWhileItsParentRuns)
{
    auto* part = RecordingElement::make ("part");
    parent->part.set (part, false);
    start();
    EXPECT_FALSE (part->isIndependent());
    EXPECT_TRUE (c1->isIndependent());
    EXPECT_TRUE (part->isActive());

    // The request is undone: the value stays active and the part keeps running.
    part->setActive (false);
    EXPECT_EQ (part->activation.getValue(), Activation::active);
    EXPECT_TRUE (part->isActive());

    c1->setActive (false);
    EXPECT_EQ (c1->activation.getValue(), Activation::inactive);
    EXPECT_FALSE (c1->isActive());

    // An independent element switched off stays off while its parent starts again.
    parent->setActive (false);
    EXPECT_FALSE (part->isActive());
    parent->setActive (true);
    EXPECT_TRUE (part->isActive());
    EXPECT_TRUE (c2->isActive());
    EXPECT_FALSE (c1->isActive());
}

TEST_F (ElementLifeCycle, TheUpdateReachesOnlyActiveElementsParentFirst)
{
    // Switched off before the start, so c2 is never activated and its update count stays at 0.
    c2->activation.setValue (Activation::inactive);
    start();
    step (*parent);
    step (*parent);
    EXPECT_EQ (parent->numUpdates, 2);
    EXPECT_EQ (c1->numUpdates, 2);
    EXPECT_EQ (c2->numUpdates, 0);
    EXPECT_EQ (parent->getLastUpdateFrame(), engine->renderingContext.frameInformation.getNumber());

    // Elements appended while the tree runs are bound, loaded and activated at once.
    auto* late = RecordingElement::make ("late");
    callLog().clear();
    // Announced while the tree runs, so no further call is needed before the next step updates the
    // new element.
    parent->children.append (late, true);
    EXPECT_EQ (callLog(), juce::StringArray ({ "preload late", "activate late" }));
    step (*parent);
    EXPECT_EQ (late->numUpdates, 1);
    EXPECT_EQ (late->getEngine(), engine);

    // The rendering context updates what is registered in it.
    engine->renderingContext.updateElements();
    // Three steps and this direct call make four updates. The context finds the parent because it
    // registered at the start.
    EXPECT_EQ (parent->numUpdates, 4);
}

TEST_F (ElementLifeCycle, AnElementPlacedInAnyChildPropertyWhileRunningStartsAndValueWritesStartNothing)
{
    start();
    // The child-holding properties first, last and between in the element's layout, then the
    // values that lie between and after them.
    const struct
    {
        const char* what;
        // Receives a new element and must either place it in the tree or destroy it; nothing else
        // does.
        std::function<void (RecordingElement&, RecordingElement*)> write;
        // Whether the write should lead to one preload and one activation of the new element.
        bool starts;
    } cases[] = {
        { "children", [] (RecordingElement& p, RecordingElement* e) { p.children.append (e, true); }, true },
        { "part", [] (RecordingElement& p, RecordingElement* e) { p.part.set (e, true); }, true },
        { "others", [] (RecordingElement& p, RecordingElement* e) { p.others.append (e, true); }, true },
        { "opacity", [] (RecordingElement& p, RecordingElement* e) {
             // The opacity holds no element, so the new one is not needed and is destroyed here.
             p.opacity.setValue (0.25, true);
             e->destroy();
         },
          false },
        { "link", [] (RecordingElement& p, RecordingElement* e) {
             // Points at c1, which already runs. A link only refers to an element, so setting it
             // must not load or start anything.
             p.link.set (p.children.get (0), true);
             e->destroy();
         },
          false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        callLog().clear();
        // The element is labelled with the name of the case, so the log shows exactly which one
        // started.
        c.write (*parent, RecordingElement::make (c.what));
        juce::StringArray expected;
        if (c.starts)
            expected.addArray ({ juce::String ("preload ") + c.what, juce::String ("activate ") + c.what });
        EXPECT_EQ (callLog(), expected);
    }
}

// Values written between two frames have to be noticed by the next update, even where no change
// handler ran for them.
TEST_F (ElementLifeCycle, TheUpdateNoticesStatusAndActivationWrittenBetweenFrames)
{
    start();
    step (*parent);
    step (*parent);

    // The element itself is valid, so the next update replaces this warning with success.
    c1->status.setWarning ("stale");
    step (*parent);
    EXPECT_TRUE (c1->status.isSuccess());
    EXPECT_EQ (c1->status.getMessage(), "");

    // A write off the rendering thread is not handled there, yet the update skips the element
    // from the next frame on.
    std::thread ([this] { c1->activation.setValue (Activation::inactive); }).join();
    // The value is already inactive, but the element has not been deactivated, since that is
    // handled on the rendering thread only.
    EXPECT_TRUE (c1->isActive());
    const int updates = c1->numUpdates;
    step (*parent);
    // Skipped in this step, while its sibling gets one more update.
    EXPECT_EQ (c1->numUpdates, updates);
    EXPECT_EQ (c2->numUpdates, updates + 1);
}

// Leaves the tree in the same way as switching the loading off, and removes the root from the
// context as well.
TEST_F (ElementLifeCycle, DeinitialisingUnloadsTheSubtreeAndUnbinds)
{
    start();
    callLog().clear();
    parent->deinitializeForRendering();
    EXPECT_EQ (callLog(), juce::StringArray ({ "deactivate c1", "deactivate c2", "deactivate P", "unload P", "unload c1", "unload c2" }));
    EXPECT_EQ (engine->renderingContext.getElements().size(), 0);
    EXPECT_EQ (parent->getRenderingContext(), &engine->renderingContext); // found again on demand
    EXPECT_FALSE (c2->isPreloaded());
}

TEST_F (ElementLifeCycle, RemovingAChildFromTheTreeStopsAndUnloadsIt)
{
    start();
    callLog().clear();
    parent->children.remove (c1, true);
    // The parent and c2 do not appear, so the removal leaves the rest of the tree running.
    EXPECT_EQ (callLog(), juce::StringArray ({ "deactivate c1", "unload c1" }));
}

// Changes the elements make to their own states must reach the mirror, but must not fill the
// user's undo list.
TEST_F (ElementLifeCycle, AutomaticWritesAreMirroredButNotUndoable)
{
    // Attached before the start, so the writes made while the tree comes up are recorded too.
    transactionTestSupport::BatchRecorder source;
    service.dataSpace.setMirrorSource (&source);
    start();
    c1->solo.setValue (true, true); // c2 stops: its activation becomes requested
    // The recorder is local to this test, while the service belongs to the fixture and outlives
    // it, so the link has to be cut here.
    service.dataSpace.clearMirrorSource();

    EXPECT_EQ (c2->activation.getValue(), Activation::activationRequested);
    EXPECT_EQ (service.numEdits(), 0);
    juce::StringArray sent;
    for (auto& batch : source.batches)
        sent.addArray (transactionTestSupport::describeBatch (batch));
    // Looks for c2's activation by its identifier in hexadecimal. This write came from the solo
    // rule, not from the test itself.
    EXPECT_TRUE (sent.contains ("data @" + juce::String::toHexString ((juce::int64) c2->getUid()) + ".activation \"activationRequested\"")) << sent.joinIntoString ("\n");
}

//==============================================================================
/** The same tree on a service that is not the rendering service: nothing reacts to changes. */
class ElementsOffTheRenderingThread : public ServiceFixture
{
protected:
    ElementsOffTheRenderingThread() : ServiceFixture ("data") {}
};

// Switches the loading off and on and appends a child, all of which would load or start elements
// on the rendering service.
TEST_F (ElementsOffTheRenderingThread, ChangesDoNotLoadOrActivate)
{
    auto* parent = RecordingElement::make ("P");
    adopt (parent);
    parent->loading.setValue (Activation::inactive);
    parent->loading.setValue (Activation::active);
    parent->children.append (RecordingElement::make ("c"), true);
    EXPECT_TRUE (callLog().isEmpty());
    EXPECT_FALSE (parent->isPreloaded());
}

using ElementsWithoutEngine = ElementSuite;

// Without an engine an update must do nothing, rather than fail or preload.
TEST_F (ElementsWithoutEngine, AnElementOutsideAnyEngineStaysUnbound)
{
    auto* orphan = RecordingElement::make ("orphan");
    Holder<RecordingElement> holder (orphan);
    vimor::FrameInformation frame;
    orphan->update (frame);
    EXPECT_EQ (orphan->getEngine(), nullptr);
    EXPECT_FALSE (orphan->isPreloaded());
    // The wish to be active stays as it was, although the element cannot come up here.
    EXPECT_EQ (orphan->activation.getValue(), Activation::active);
    EXPECT_TRUE (callLog().isEmpty());
}

} // namespace elementLifeCycleTest
