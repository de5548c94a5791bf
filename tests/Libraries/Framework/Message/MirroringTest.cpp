// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "MirrorTestClasses.h"

#include "Libraries/Framework/Message/DiffObjectSpaceMessage.h"
#include "Libraries/Framework/Message/MirroringMessage.h"
#include "Libraries/Framework/Message/ObjectSpaceMirrorer.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Exchange/ObjectExporter.h"
#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/State/State.h"

#include <map>
#include <random>

namespace mirroringTest
{
using namespace serviceTestSupport;
using mirrorTestClasses::MirrorItem;
using qel::State;

/** A diff made from a State a mirrorer posted. */
std::unique_ptr<qel::DiffObjectSpaceMessage> readDiff (const std::shared_ptr<State>& state, juce::String* errors = nullptr, bool* loaded = nullptr)
{
    auto diff = std::make_unique<qel::DiffObjectSpaceMessage>();
    juce::String ignored;
    qel::ToStringExecutionContext context (errors != nullptr ? errors : &ignored);
    qel::ObjectImporter importer (context, state);
    const bool ok = diff->load (importer);
    if (loaded != nullptr)
        *loaded = ok;
    return diff;
}

/** What a side shows of its counted objects: class, name and value, by UID. */
using Snapshot = std::map<std::uint64_t, juce::String>;

Snapshot snapshotOf (qel::ObjectSpace& space)
{
    Snapshot snapshot;
    if (auto* root = dynamic_cast<MirrorItem*> (space.getRootObject()))
        root->forEach ([&snapshot] (MirrorItem& item) {
            juce::String lists;
            for (auto* list : { &item.left, &item.right })
            {
                lists << "[";
                for (int i = 0; i < list->size(); ++i)
                    lists << juce::String::toHexString ((juce::int64) list->get (i)->getUid()) << " ";
                lists << "]";
            }
            snapshot[item.getUid()] = item.getClassName() + " " + item.name.getValue() + " " + juce::String (item.value.getValue()) + " " + lists;
        });
    return snapshot;
}

class MirroringTest : public ServiceSuite<mirrorTestClasses::MirrorTestLibrary>
{
protected:
    void TearDown() override
    {
        for (auto* service : { &data, &late })
            service->stop (10000);
        rendering.first.clear();
        qel::AsyncTriggerQueue::setCurrent (nullptr);
    }

    /** Steps the rendering service until its copy shows what the data service's space shows. */
    bool copyAgrees (TestService& copyService, TestService& source, bool stepCopy)
    {
        Snapshot expected;
        if (! runOn (source, [&] { expected = snapshotOf (source.first); }))
            return false;
        for (int i = 0; i < 5000; ++i)
        {
            if (stepCopy)
                copyService.step();
            Snapshot shown;
            if (stepCopy)
                shown = snapshotOf (copyService.first);
            else if (! runOn (copyService, [&] { shown = snapshotOf (copyService.first); }))
                return false;
            if (shown == expected)
                return true;
            juce::Thread::sleep (1);
        }
        return false;
    }

    TestService data { "data" };
    TestService rendering { "rendering" };
    TestService late { "late" };
    ServiceProgram program { { &data, &rendering, &late } };
};

//==============================================================================
TEST_F (MirroringTest, TheMirrorerSendsAtMostOncePerPeriod)
{
    qel::ObjectSpace space ("data");
    qel::StoreMessageProcessor store;
    space.enableMirroring (true, 20);
    space.addMirrorTarget (&store);
    auto* root = MirrorItem::make ("root");
    space.setRootObject (*root, true);

    struct Step
    {
        double time;
        size_t sent;
    };
    for (auto step : { Step { 0.0, 1 }, Step { 0.02, 1 }, Step { 0.05, 2 }, Step { 0.07, 2 } })
    {
        root->value.setValue (step.time + 1.0, true);
        space.stepMirroring (step.time);
        EXPECT_EQ (store.getMessages().size(), step.sent) << step.time;
    }
    // Changed again and again within one period, the value is pending once and goes out as it
    // was last.
    for (double value : { 7.0, 8.0, 9.0 })
        root->value.setValue (value, true);
    EXPECT_EQ (space.getMirrorer()->getNumPendingObjects(), 1);
    space.stepMirroring (0.2);
    ASSERT_EQ (store.getMessages().size(), 3u);
    auto diff = readDiff (store.getMessages()[2]);
    ASSERT_EQ (diff->getChanges().size(), 1u);
    EXPECT_EQ (diff->getChanges().begin()->first.toString(), "data @1.value");
    EXPECT_EQ (diff->getChanges().begin()->second->getReal(), 9.0);
    space.disableMirroring();
}

TEST_F (MirroringTest, WithinOnePeriodAnObjectGoesOutOnceAsACreationOrNotAtAll)
{
    qel::ObjectSpace space ("data");
    qel::StoreMessageProcessor store;
    space.enableMirroring (true, 20);
    space.addMirrorTarget (&store);
    auto* root = MirrorItem::make ("root");
    space.setRootObject (*root, true);
    space.stepMirroring (0.0);

    auto* kept = MirrorItem::make ("kept", 1.0);
    root->left.append (kept, true);
    kept->value.setValue (2.0, true);
    auto* gone = MirrorItem::make ("gone");
    root->left.append (gone, true);
    root->left.remove (gone, true);
    space.stepMirroring (0.05);

    ASSERT_EQ (store.getMessages().size(), 2u);
    auto diff = readDiff (store.getMessages()[1]);
    ASSERT_EQ (diff->getCreations().size(), 1u);
    auto& creation = *diff->getCreations().begin();
    EXPECT_EQ (creation.first, kept->getUid());
    EXPECT_EQ (creation.second->findVariable ("value")->getReal(), 2.0);
    ASSERT_EQ (diff->getChanges().size(), 1u); // the list the two went into
    EXPECT_EQ (diff->getChanges().begin()->first.toString(), "data @1.left");

    // A member declared internal sends nothing, nor does anything inside one.
    root->internalCount.setValue (5, true);
    auto* inside = MirrorItem::make ("inside");
    root->hidden.append (inside, true);
    inside->value.setValue (3.0, true);
    inside->right.append (MirrorItem::make ("deeper"), true);
    inside->right.get (0)->value.setValue (4.0, true);
    space.stepMirroring (0.1);
    EXPECT_EQ (store.getMessages().size(), 2u);
    space.disableMirroring();
}

TEST_F (MirroringTest, TheHooksKeepWhatIsThereAndANewTargetGetsOnlyLaterChanges)
{
    qel::ObjectSpace space ("data");
    space.enableMirroring (true, 20);
    auto* mirrorer = space.getMirrorer();
    space.enableMirroring (false, 1);
    EXPECT_EQ (space.getMirrorer(), mirrorer);
    EXPECT_EQ (mirrorer->getPeriod(), 0.05);

    qel::StoreMessageProcessor first, second;
    space.setMirrorSource (&first);
    space.setMirrorSource (&second);
    EXPECT_EQ (space.getMirrorSource(), &first);
    space.clearMirrorSource();
    EXPECT_EQ (space.getMirrorSource(), nullptr);

    space.addMirrorTarget (&first);
    auto* root = MirrorItem::make ("root");
    space.setRootObject (*root, true);
    space.addMirrorTarget (&second); // the root's creation goes to the first target only
    space.addMirrorTarget (&second);
    EXPECT_EQ (first.getMessages().size(), 1u);
    EXPECT_TRUE (second.getMessages().empty());
    EXPECT_EQ (mirrorer->getTargets().size(), 2u);

    root->value.setValue (4.0, true);
    space.stepMirroring (1.0);
    EXPECT_EQ (first.getMessages().size(), 2u);
    EXPECT_EQ (second.getMessages().size(), 1u);
    space.removeMirrorTarget (&first);
    EXPECT_EQ (mirrorer->getTargets().size(), 1u);

    // An empty owned pointer as the answer empties the space; another answer is refused.
    qel::ObjectOwnedPointer empty;
    EXPECT_TRUE (space.applyMirroringResponse (&empty));
    EXPECT_EQ (space.getRootObject(), nullptr);
    EXPECT_EQ (second.getMessages().size(), 2u); // the clear went to the remaining target
    qel::Real notAPointer;
    EXPECT_FALSE (space.applyMirroringResponse (&notAPointer));

    // A target that turns mirroring off while it is being sent to changes nothing.
    struct Disabler : qel::MessageProcessor
    {
        void postMessages (const std::vector<std::shared_ptr<State>>&, qel::MessageOrigin*) override
        {
            space->disableMirroring();
            ++received;
        }
        qel::ObjectSpace* space = nullptr;
        int received = 0;
    } disabler;
    disabler.space = &space;
    space.addMirrorTarget (&disabler);
    space.setRootObject (*MirrorItem::make ("again"), true);
    space.stepMirroring (2.0);
    EXPECT_EQ (disabler.received, 1);
    EXPECT_TRUE (space.isMirroringEnabled());

    space.disableMirroring();
    EXPECT_FALSE (space.isMirroringEnabled());
}

TEST_F (MirroringTest, ADiffNamesItsEntriesAndSurvivesItsStateForm)
{
    qel::ObjectSpace space ("data");
    auto* root = MirrorItem::make ("root");
    space.setRootObject (*root, true);
    auto* a = MirrorItem::make ("a");
    auto* b = MirrorItem::make ("b");
    root->left.append (a, true);
    root->left.append (b, true);

    qel::DiffObjectSpaceMessage diff (space, true);
    diff.recordChange (root->name);
    diff.recordChange (root->value);
    diff.recordChange (root->right);
    EXPECT_EQ (diff.toString(), "DiffObjectSpaceMessage: 3 changes");
    diff.recordCreation (*a);
    diff.recordCreation (*b);
    EXPECT_EQ (diff.toString(), "DiffObjectSpaceMessage: 2 creations, 3 changes");

    bool loaded = false;
    auto copy = readDiff (qel::saveObjectToState (diff, false), nullptr, &loaded);
    EXPECT_TRUE (loaded);
    EXPECT_EQ (copy->getSpace(), nullptr);
    EXPECT_EQ (copy->getTargetSpaceName(), "data");
    EXPECT_TRUE (copy->getDiscardBasedOnNumChanges());
    ASSERT_EQ (copy->getCreations().size(), 2u);
    for (auto& [uid, state] : diff.getCreations())
        EXPECT_EQ (*copy->getCreations().at (uid), *state);
    ASSERT_EQ (copy->getChanges().size(), 3u);
    for (auto& [address, state] : diff.getChanges())
        EXPECT_EQ (*copy->getChanges().at (address), *state);
}

TEST_F (MirroringTest, LoadingRejectsMalformedEntriesAndKeepsTheOthers)
{
    auto bad = std::make_shared<State>();
    bad->setClassExpression (qel::ClassRegistry::getInstance().internClassName ("DiffObjectSpaceMessage"));
    auto change = std::make_shared<State>();
    change->addVariable ("address", std::make_shared<State> (State::weakPointer (0x20)));
    change->addVariable ("state", std::make_shared<State> (std::int64_t (3))); // not an owned pointer
    auto good = std::make_shared<State>();
    good->addVariable ("address", std::make_shared<State> (State::weakPointer (0x21)));
    auto pointer = std::make_shared<State>();
    pointer->setOwnedPointer (std::make_shared<State> (std::int64_t (4)));
    good->addVariable ("state", pointer);
    auto changes = std::make_shared<State>();
    changes->addUnnamedVariable (change);
    changes->addUnnamedVariable (good);
    auto creations = std::make_shared<State>();
    creations->addUnnamedVariable (std::make_shared<State> (true));
    bad->addVariable ("creations", creations);
    bad->addVariable ("changes", changes);

    juce::String errors;
    bool loaded = true;
    auto diff = readDiff (bad, &errors, &loaded);
    EXPECT_FALSE (loaded); // also without discardBasedOnNumChanges
    EXPECT_EQ (diff->getChanges().size(), 1u);
    EXPECT_TRUE (diff->getCreations().empty());
    EXPECT_TRUE (errors.contains ("Error: invalid format (in DiffObjectSpaceMessage::load)")) << errors;
    EXPECT_TRUE (errors.contains ("Error: Wrong type: expected ownedPointer, found boolean")) << errors;
}

TEST_F (MirroringTest, AReceiverRefusesNativePointersAndCountsWhatItCannotApply)
{
    rendering.recordThreadId();
    auto* root = MirrorItem::make ("root", 1.0);
    rendering.first.setRootObject (*root, true);

    auto diffWith = [] (std::shared_ptr<State> changeState, std::uint64_t uid) {
        auto state = std::make_shared<State>();
        state->setClassExpression (qel::ClassRegistry::getInstance().internClassName ("DiffObjectSpaceMessage"));
        state->addVariable ("targetSpace", std::make_shared<State> ("first"));
        state->addVariable ("discardBasedOnNumChanges", std::make_shared<State> (false));
        auto entry = std::make_shared<State>();
        auto address = std::make_shared<State>();
        address->addUnnamedVariable (std::make_shared<State> ("first"));
        address->addUnnamedVariable (std::make_shared<State> (State::weakPointer ((std::int64_t) uid)));
        entry->addVariable ("address", address);
        auto pointer = std::make_shared<State>();
        pointer->setOwnedPointer (std::move (changeState));
        entry->addVariable ("state", pointer);
        auto changes = std::make_shared<State>();
        changes->addUnnamedVariable (entry);
        state->addVariable ("changes", changes);
        return state;
    };

    // A native pointer deep inside the change: nothing of it is loaded.
    auto nested = std::make_shared<State>();
    nested->addVariable ("value", std::make_shared<State> (9.0));
    auto inner = std::make_shared<State>();
    inner->addVariable ("handle", std::make_shared<State> (State::nativePointer (root)));
    nested->addVariable ("name", inner);
    rendering.postMessages ({ diffWith (nested, 1), diffWith (nested, 0x77) }, nullptr);
    rendering.processQueuedMessages (rendering.getExecutionContext());
    EXPECT_EQ (root->value.getValue(), 1.0);

    // A mirroring message is refused whole, its pointer included.
    auto message = std::make_shared<State>();
    message->setClassExpression (qel::ClassRegistry::getInstance().internClassName ("MirroringMessage"));
    message->addVariable ("pointer", std::make_shared<State> (State::nativePointer (root)));
    rendering.postMessages ({ message }, nullptr);
    rendering.processQueuedMessages (rendering.getExecutionContext());
    EXPECT_TRUE (rendering.getErrors().contains ("Refused a native pointer (in MirroringMessage::load)")) << rendering.getErrors().joinIntoString ("\n");

    // The same change without it applies; one for an unknown object is dropped.
    auto plain = std::make_shared<State>();
    plain->addVariable ("value", std::make_shared<State> (9.0));
    rendering.postMessages ({ diffWith (plain, 1) }, nullptr);
    rendering.processQueuedMessages (rendering.getExecutionContext());
    EXPECT_EQ (root->value.getValue(), 9.0);
}

TEST_F (MirroringTest, ARootWhoseClassCannotBeMadeInstallsNothing)
{
    rendering.recordThreadId();
    auto state = std::make_shared<State>();
    state->setClassExpression (qel::ClassRegistry::getInstance().internClassName ("DiffObjectSpaceMessage"));
    state->addVariable ("targetSpace", std::make_shared<State> ("first"));
    state->addVariable ("discardBasedOnNumChanges", std::make_shared<State> (true));
    auto root = std::make_shared<State>();
    root->setUid (1);
    root->setClassExpression (qel::ClassRegistry::getInstance().internClassName ("NoSuchMirrorClass"));
    auto entry = std::make_shared<State>();
    entry->setOwnedPointer (root);
    auto creations = std::make_shared<State>();
    creations->addUnnamedVariable (entry);
    state->addVariable ("creations", creations);

    rendering.postMessages ({ state }, nullptr);
    rendering.processQueuedMessages (rendering.getExecutionContext());
    EXPECT_EQ (rendering.first.getRootObject(), nullptr);
    ASSERT_EQ (rendering.getErrors().size(), 1);
    EXPECT_TRUE (rendering.getErrors()[0].startsWith ("Could not create the root of \"first\": ")) << rendering.getErrors()[0];
}

TEST_F (MirroringTest, PinningAnAncestorTakesInTheObjectsPinnedInsideIt)
{
    auto* parent = MirrorItem::make ("parent");
    auto* child = MirrorItem::make ("child");
    parent->left.append (child, false);
    auto* other = MirrorItem::make ("other");
    parent->addReference();
    other->addReference();
    {
        qel::PinnedObjects pinned;
        pinned.pin (*child);
        pinned.pin (*other);
        pinned.pin (*parent);
        pinned.pin (*child); // pinned already, inside the parent
        EXPECT_EQ (pinned.getReleaseOrder(), (std::vector<qel::Object*> { other, child, parent }));
        EXPECT_EQ (child->getReferenceCounter(), 2);
        pinned.releasePinned();
        EXPECT_TRUE (pinned.isEmpty());
        EXPECT_EQ (child->getReferenceCounter(), 1);
    }
    other->releaseReference (true);
    parent->releaseReference (true);
}

TEST_F (MirroringTest, AMirroringMessageLoadsOrMakesTheObjectOfTheSourceSpace)
{
    rendering.recordThreadId();
    auto* root = MirrorItem::make ("root", 1.0);
    rendering.first.setRootObject (*root, true);
    root->value.setValue (2.0, true);
    root->value.setValue (3.0, true);

    // An older State is loaded all the same: edits of the copy always reach the source.
    auto older = qel::exportWithNumChanges (*root, true, true);
    older->findVariable ("value")->setReal (7.0);
    older->setNumChanges (0);
    qel::MirroringMessage load (root, older);
    rendering.postMessage (load, nullptr);

    // An object the source no longer has is made again in the space, with its UID.
    auto* original = MirrorItem::make ("made", 5.0);
    original->addReference();
    auto made = qel::exportWithNumChanges (*original, true, true);
    original->releaseReference (true);
    made->setUid (0x777);
    made->setClassExpression (qel::ClassRegistry::getInstance().internClassName ("MirrorItem"));
    qel::MirroringMessage create (nullptr, made);
    create.pointer.setVariableAddress (qel::VariableAddress ("first", 0x777), false);
    rendering.postMessage (create, nullptr);
    rendering.processQueuedMessages (rendering.getExecutionContext());

    EXPECT_EQ (root->value.getValue(), 7.0);
    auto* object = dynamic_cast<MirrorItem*> (rendering.first.findObject (0x777));
    ASSERT_NE (object, nullptr);
    EXPECT_EQ (object->name.getValue(), "made");
    EXPECT_EQ (object->getParent(), &rendering.first);
    EXPECT_TRUE (rendering.getErrors().isEmpty()) << rendering.getErrors().joinIntoString ("\n");
    object->addReference();
    object->releaseReference (true);
}

TEST_F (MirroringTest, AClearWithoutScopeIsReportedAndOneForAnUnknownSpaceDoesNothing)
{
    qel::ClearObjectSpaceMessage clear;
    clear.objectSpaceName.setValue ("first", false);
    juce::String text;
    qel::ToStringExecutionContext context (&text);
    clear.process (context);
    EXPECT_EQ (text, "Error: Could not find object space scope\n");

    rendering.recordThreadId();
    rendering.first.setRootObject (*MirrorItem::make ("root"), true);
    qel::ClearObjectSpaceMessage unknown;
    unknown.objectSpaceName.setValue ("elsewhere", false);
    rendering.postMessage (unknown, nullptr);
    rendering.postMessage (clear, nullptr);
    rendering.processQueuedMessages (rendering.getExecutionContext());
    EXPECT_EQ (rendering.first.getRootObject(), nullptr);
    EXPECT_TRUE (rendering.getErrors().isEmpty());
}

TEST_F (MirroringTest, ASpaceIsMirroredEndToEndBetweenServices)
{
    // As the engine wires its services: the data service's space is mirrored into the rendering
    // service, whose copy has the data service as mirror source.
    data.first.enableMirroring (true, 20);
    data.first.addMirrorTarget (&rendering);
    rendering.first.enableMirroring (true, 20);
    rendering.first.setMirrorSource (&data);
    rendering.recordThreadId();

    auto* root = MirrorItem::make ("root");
    for (int i = 0; i < 1000; ++i)
        root->left.append (MirrorItem::make ("item " + juce::String (i), i), false);
    data.first.setRootObject (*root, true);
    ASSERT_TRUE (data.start());

    ASSERT_TRUE (rendering.waitForSpaceMirroring (rendering.first, 20000, &data)) << rendering.getErrors().joinIntoString ("\n");
    ASSERT_TRUE (copyAgrees (rendering, data, true));
    EXPECT_EQ (snapshotOf (rendering.first).size(), 1001u);

    // Random edits at the source: values, additions, removals, and one element moved between
    // two lists within a period.
    ASSERT_TRUE (runOn (data, [root] {
        std::mt19937 random (7);
        for (int edit = 0; edit < 100; ++edit)
        {
            auto& list = random() % 2 == 0 ? root->left : root->right;
            const int size = list.size();
            switch (random() % 3)
            {
                case 0:
                    if (size > 0)
                        list.get ((int) (random() % (unsigned) size))->value.setValue (random() % 1000, true);
                    break;
                case 1:
                    list.append (MirrorItem::make ("added " + juce::String (edit), edit), true);
                    break;
                default:
                    if (size > 0)
                        list.removeAt ((int) (random() % (unsigned) size), true);
                    break;
            }
        }
        auto* moved = root->left.get (0);
        moved->addReference();
        root->left.removeAt (0, true);
        root->right.append (moved, true);
        moved->releaseReference (false);
    }));
    ASSERT_TRUE (copyAgrees (rendering, data, true));

    // A target added late asks for the whole content, then receives diffs.
    ASSERT_TRUE (late.start());
    bool requested = false;
    ASSERT_TRUE (runOn (late, [&] { requested = late.first.requestMirroring ("first", data, 10000); }));
    ASSERT_TRUE (requested);
    ASSERT_TRUE (copyAgrees (late, data, false));
    ASSERT_TRUE (runOn (data, [root] { root->left.get (1)->name.setValue ("renamed", true); }));
    ASSERT_TRUE (copyAgrees (late, data, false));
    ASSERT_TRUE (copyAgrees (rendering, data, true));

    // A clear at the source empties the copies.
    ASSERT_TRUE (runOn (data, [this] { data.first.clear(); }));
    for (int i = 0; i < 5000 && rendering.first.getRootObject() != nullptr; ++i, juce::Thread::sleep (1))
        rendering.step();
    EXPECT_EQ (rendering.first.getRootObject(), nullptr);
    bool lateEmpty = false;
    for (int i = 0; i < 5000 && ! lateEmpty; ++i, juce::Thread::sleep (1))
        runOn (late, [&] { lateEmpty = late.first.getRootObject() == nullptr; });
    EXPECT_TRUE (lateEmpty);
    EXPECT_TRUE (rendering.getErrors().isEmpty()) << rendering.getErrors().joinIntoString ("\n");
}

} // namespace mirroringTest
