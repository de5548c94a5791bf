// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "FileTestSupport.h"

#include "Libraries/Framework/Space/VariableAddress.h"

namespace fileUsersTest
{
using namespace fileTestSupport;

using FileUsers = DataServiceFixture;

TEST_F (FileUsers, CountEveryRegistrationButListEachReferenceOnce)
{
    start();
    onData ([&] {
        auto* file = data.getDataRoot()->findFile ("Show/sub/a.txt");
        ASSERT_NE (file, nullptr);
        // A single reference object is registered twice, so the count goes 0, 1, 2 while the list
        // of users goes 0, 1, 1. One removal then takes the entry off the list although the count
        // is still 1.
        vimortest::Held reference (new vimor::FileReference());
        auto* user = reference.as<vimor::FileReference>();

        file->addUser (user);
        file->addUser (user);
        EXPECT_EQ (file->numUsers.getValue(), 2);
        EXPECT_EQ (file->users.size(), 1);

        file->removeUser (user);
        EXPECT_EQ (file->numUsers.getValue(), 1);
        EXPECT_EQ (file->users.size(), 0);
        // A null user changes the count but not the list. The first call takes it from 1 to 0, and
        // the second finds 0 and leaves it there.
        file->removeUser (nullptr);
        file->removeUser (nullptr);
        EXPECT_EQ (file->numUsers.getValue(), 0) << "never below zero";
    });
}

TEST_F (FileUsers, UpToDateRequestsAreThrottledToOnePerSecond)
{
    start();
    const auto a = show.getChildFile ("sub/a.txt");
    onData ([&] {
        auto* file = data.getDataRoot()->findFile ("Show/sub/a.txt");
        file->ensureIsUpToDate();
        const auto seen = file->lastModificationTime.getValue();
        EXPECT_TRUE (seen.toMilliseconds() != 0);
        // Moving the time on disk three seconds ahead makes a real change to detect, so an
        // unchanged value below means that the second request did not look. Both requests have to
        // run in the same onData call to stay within the 1000 ms.
        ASSERT_TRUE (a.setLastModificationTime (seen + juce::RelativeTime::seconds (3)));
        file->ensureIsUpToDate();
        EXPECT_EQ (file->lastModificationTime.getValue(), seen) << "within 1000 ms nothing happens";
    });
}

TEST_F (FileUsers, TheEditLockOfAReadOnlyMediaDirectoryHoldsItsChildren)
{
    start();
    onData ([&] {
        auto& root = *data.getDataRoot();
        auto* showDirectory = root.findFile ("Show");
        auto* sub = root.findFile ("Show/sub");
        ASSERT_NE (sub, nullptr);
        // The fixture adds "Show" as read-only, which makes its own lock inactive. The folder
        // below it asks to be editable and waits, so it reports activationRequested and cannot be
        // modified.
        EXPECT_EQ (showDirectory->editable.getValue(), qel::ActivationState::inactive);
        EXPECT_EQ (sub->editable.getValue(), qel::ActivationState::activationRequested);
        EXPECT_FALSE (sub->isModifiable());

        sub->editable.setValue (qel::ActivationState::active);
        EXPECT_EQ (sub->editable.getValue(), qel::ActivationState::activationRequested) << "a locked parent keeps it locked";
        qel::IgnoreVariableDependenciesDeclarator declarator;
        EXPECT_FALSE (sub->isVariableEditable (&sub->autoReload, declarator));
        // The lock variable itself stays editable while the other variables are held, otherwise a
        // locked file could not ask to be unlocked.
        EXPECT_TRUE (sub->isVariableEditable (&sub->editable, declarator));

        auto* a = root.findFile ("Show/sub/a.txt");
        a->editable.setValue (qel::ActivationState::inactive);
        // Unlocking the parent turns the waiting request of "sub" into active. The text file was
        // set to inactive itself, so it has no request to grant.
        showDirectory->editable.setValue (qel::ActivationState::active);
        EXPECT_EQ (sub->editable.getValue(), qel::ActivationState::active);
        EXPECT_EQ (a->editable.getValue(), qel::ActivationState::inactive) << "a lock of its own stays";
    });
}

TEST_F (FileUsers, AnUnusedMissingFilePlaceholderGoesAtTheNextCheck)
{
    start();
    vimor::File* missing = nullptr;
    onData ([&] {
        missing = data.getDataRoot()->findFile ("Show/none.txt", nullptr, true, true);
        // A null user is enough to make the placeholder count as used, which has to keep it
        // through the sleep that follows.
        missing->addUser (nullptr);
    });
    juce::Thread::sleep (1200);
    onData ([&] { EXPECT_EQ (data.getDataRoot()->missingFiles.getNumChildren(), 1) << "used placeholders stay"; });

    // From here on the placeholder may be deleted at any time, so the pointer must not be used
    // again. The loop reads just the number of children.
    onData ([&] { missing->removeUser (nullptr); });
    int remaining = 1;
    const auto end = juce::Time::getMillisecondCounter() + 3000;
    while (remaining > 0 && juce::Time::getMillisecondCounter() < end)
        onData ([&] { remaining = data.getDataRoot()->missingFiles.getNumChildren(); });
    EXPECT_EQ (remaining, 0);
}

TEST_F (FileUsers, AnAddAndARemovePostedBeforeTheirFileArrivesBothTakeEffect)
{
    start();
    constexpr std::uint64_t uid = 0x5eed1234;
    vimor::DataFile* late = nullptr;
    int changes = 0;
    std::unique_ptr<vimortest::ChangeCounter> counter;
    onData ([&] {
        late = new vimor::DataFile (show.getChildFile ("late.txt")); // a file the listing does not know yet
        // Nothing owns the new file until it is appended to "Show", so the test holds a reference
        // of its own until its last step.
        late->addReference();
        late->setUid (uid);
        counter = std::make_unique<vimortest::ChangeCounter> (late->numUsers);

        vimor::AddUserFileMessage add;
        add.file.setVariableAddress (qel::VariableAddress ("data", uid), false);
        data.postMessage (add, nullptr);
        vimor::RemoveUserFileMessage remove;
        remove.file.setVariableAddress (qel::VariableAddress ("data", uid), false);
        data.postMessage (remove, nullptr);
    });
    onData ([] {});
    onData ([&] { qel::dynamicCast<vimor::CompositeFile> (data.getDataRoot()->findFile ("Show"))->files.append (late, true); });

    const auto end = juce::Time::getMillisecondCounter() + 3000;
    // The count is 0 both before and after, so the final value alone would also fit two lost
    // messages. Waiting for two changes shows that the add and the removal both ran.
    while (changes < 2 && juce::Time::getMillisecondCounter() < end)
        onData ([&] { changes = counter->count; });
    onData ([&] {
        EXPECT_EQ (data.getDataRoot()->findFile ("Show/late.txt", nullptr, false), late);
        EXPECT_EQ (counter->count, 2) << "added, then removed";
        EXPECT_EQ (late->numUsers.getValue(), 0);
        // The counter watches a variable of the file, so it goes before the reference that may be
        // the last one.
        counter.reset();
        late->releaseReference();
    });
}

} // namespace fileUsersTest
