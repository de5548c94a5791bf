// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Library/QelLibrary.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/Library.h"
#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Object/VariableSignature.h"
#include "Libraries/Framework/Reporting/Issue.h"
#include "Libraries/Framework/Startup/SoftwareVersion.h"
#include "Libraries/Framework/Value/Boolean.h"

#include <gtest/gtest.h>

namespace issueTest
{
/** The class system, whose standard library declares the runtime's classes. */
struct RuntimeClassesFixture : ::testing::Test
{
    // Each test starts with a newly initialized class system and shuts it down afterwards. Objects
    // created in a test body are gone by then, because the body's local variables are destroyed
    // before TearDown runs.
    void SetUp() override { qel::initializeClassSystem(); }
    void TearDown() override { qel::shutdownClassSystem(); }
};

using GroupIssueTest = RuntimeClassesFixture;

// The cast gives null when the element is not a leaf, so a test that is not sure of the type has
// to check the result before using it.
qel::LeafIssue* leafAt (qel::GroupIssue& group, int index)
{
    return dynamic_cast<qel::LeafIssue*> (group.getIssues().getElement (index));
}

// Level and text together decide whether a report is a repeat. Five equal errors end in one leaf
// with the count 5, while the warning with the same text gets a leaf of its own.
TEST_F (GroupIssueTest, RepeatedErrorIsOneLeafCountingItsOccurrences)
{
    qel::GroupIssue group;
    qel::ToStringExecutionContext context;
    context.addView (new qel::ToGroupIssueExecutionContextView (group));

    for (int i = 0; i < 5; ++i)
        context.error ("disk full");
    context.warning ("disk full");

    ASSERT_EQ (group.getIssues().size(), 2);
    auto* leaf = leafAt (group, 0);
    ASSERT_NE (leaf, nullptr);
    EXPECT_EQ (leaf->getNumOccurences().getValue(), 5);
    EXPECT_EQ (leaf->getStatus().toString(), "error: disk full");
    // A leaf that was never reported reads "N/A", so this shows that reporting set the time.
    EXPECT_NE (leaf->getTime().toString(), "N/A");
    EXPECT_EQ (leafAt (group, 1)->getStatus().toString(), "warning: disk full");
    // The group shows the latest report, with a capital letter, where the status of a leaf is
    // written in lower case.
    EXPECT_EQ (group.getStatus().getValue(), "Warning: disk full");
}

// The status is a single line that each event overwrites. The end of a section writes its name
// with "ok" even though an error was reported inside it.
TEST_F (GroupIssueTest, StatusFollowsSectionsAndInformation)
{
    qel::GroupIssue group;
    qel::ToStringExecutionContext context;
    context.addView (new qel::ToGroupIssueExecutionContextView (group));

    context.beginSection ("Loading");
    EXPECT_EQ (group.getStatus().getValue(), "Loading");
    context.error ("bad file");
    EXPECT_EQ (group.getStatus().getValue(), "Error: bad file");
    context.information ("step 2");
    EXPECT_EQ (group.getStatus().getValue(), "step 2");
    context.endSection();
    EXPECT_EQ (group.getStatus().getValue(), "Loading: ok");
    context.endSection(); // unpaired: ignored
    EXPECT_EQ (group.getStatus().getValue(), "Loading: ok");
}

TEST_F (GroupIssueTest, GroupTakesNewIssuesUpToOneHundredAndOne)
{
    qel::GroupIssue group;
    qel::ToStringExecutionContext context;
    context.addView (new qel::ToGroupIssueExecutionContextView (group));

    // The number makes each text different; equal warnings would be merged into one leaf and the
    // group would not fill up.
    for (int i = 0; i < 100; ++i)
        context.warning ("warning " + juce::String (i));
    ASSERT_EQ (group.getIssues().size(), 100);

    // A group of 100 still accepts a new issue, and one of 101 does not, so this warning is the
    // last to get a leaf.
    context.warning ("the 101st");
    EXPECT_EQ (group.getIssues().size(), 101);
    EXPECT_EQ (group.getStatus().getValue(), "Warning: the 101st");

    context.warning ("one too many");
    EXPECT_EQ (group.getIssues().size(), 101);
    // The refused text is not kept anywhere in the group; the status shows this notice in its
    // place.
    EXPECT_EQ (group.getStatus().getValue(), "Too many issues...");

    // Repeats are looked up before the limit applies. This text was the fourth reported, at index
    // 3, and its count goes from 1 to 2.
    context.warning ("warning 3"); // a repeat is still counted
    EXPECT_EQ (leafAt (group, 3)->getNumOccurences().getValue(), 2);
}

using ActivationStateTest = RuntimeClassesFixture;

TEST_F (ActivationStateTest, ConvertsToAndFromBooleansAndIntegers)
{
    // The conversions need both classes in the registry, so the test is skipped instead of failing
    // when either is absent.
    if (qel::classOf<qel::Boolean>() == nullptr || qel::classOf<qel::Integer>() == nullptr)
        GTEST_SKIP() << "Boolean and Integer are not registered yet";

    qel::ActivationState state (qel::ActivationState::activationRequested);
    qel::Boolean boolean (true);
    ASSERT_TRUE (state.canConvertTo (boolean));
    state.convertTo (boolean);
    // A requested activation does not count as active yet, so it converts to false.
    EXPECT_FALSE (boolean.getValue());

    qel::Integer five (5), zero (0);
    ASSERT_TRUE (state.canConvertFrom (five));
    // Any integer would not do as a proof of the general rule, but 5 shows that the value need not
    // be 1 to mean active.
    state.convertFrom (five);
    EXPECT_EQ (state.getValue(), qel::ActivationState::active);
    state.convertTo (boolean);
    EXPECT_TRUE (boolean.getValue());
    state.convertFrom (zero);
    EXPECT_EQ (state.getValue(), qel::ActivationState::inactive);

    // The text names a valid state, yet strings are not accepted. Converting anyway leaves the
    // state as the zero before it had set it.
    qel::StringObject text ("active");
    EXPECT_FALSE (state.canConvertFrom (text));
    state.convertFrom (text);
    EXPECT_EQ (state.getValue(), qel::ActivationState::inactive);
}

using SoftwareVersionStateTest = RuntimeClassesFixture;

// State files that use the name revisionString must stay readable: the value arrives in
// commitHash. The file also leaves out several variables, which does not make loading fail.
TEST_F (SoftwareVersionStateTest, OlderRevisionStringLoadsIntoTheCommitHash)
{
    const juce::TemporaryFile file (".state");
    ASSERT_TRUE (file.getFile().replaceWithText ("'SoftwareVersion {programName = \"P\", majorVersion = 2, revisionString = \"3fa81c07d2\"}"));

    juce::String messages;
    // Collects what the loader reports, so that a failed load prints its reasons with the
    // assertion.
    qel::ToStringExecutionContext context (&messages);
    qel::SoftwareVersion version;
    EXPECT_TRUE (qel::loadObjectFromStateFile (version, context, file.getFile())) << messages;
    EXPECT_EQ (version.getProgramName(), "P");
    EXPECT_EQ (version.getMajorVersion(), 2);
    EXPECT_EQ (version.getCommitHash(), "3fa81c07d2");
}

using RuntimeClassesTest = RuntimeClassesFixture;

// An abstract class is registered and can be found by name, but creating an instance yields null
// instead of an object. Code that creates objects by class name has to expect that.
TEST_F (RuntimeClassesTest, AbstractClassesMakeNoInstances)
{
    for (const char* name : { "Issue", "ExecutionContext", "ToSuccessStatusExecutionContext", "Program" })
    {
        auto* cls = qel::findClassByName (name);
        ASSERT_NE (cls, nullptr) << name;
        EXPECT_EQ (cls->createInstance(), nullptr) << name;
    }

    for (const char* name : { "ToStringExecutionContext", "LeafIssue", "GroupIssue", "SuccessStatus", "SoftwareVersion", "ActivationState" })
    {
        auto* cls = qel::findClassByName (name);
        ASSERT_NE (cls, nullptr) << name;
        // The caller owns the new instance, hence the unique_ptr.
        std::unique_ptr<qel::Object> instance (cls->createInstance());
        EXPECT_NE (instance, nullptr) << name;
    }
}

// Names are compared exactly as spelled, "numOccurences" included, and in order, so renaming,
// adding or moving a variable means changing this table as well.
TEST_F (RuntimeClassesTest, VariablesAreDeclaredInOrder)
{
    const std::pair<const char*, std::vector<const char*>> cases[] = {
        { "SuccessStatus", { "state", "message" } },
        { "LeafIssue", { "status", "time", "numOccurences" } },
        { "GroupIssue", { "name", "status", "issues" } },
        { "SoftwareVersion", { "programName", "branchName", "majorVersion", "minorVersion", "buildRevision", "commitHash", "targetPlatform" } },
        { "Program", { "startTime", "softwareVersion" } },
    };
    for (auto& [className, names] : cases)
    {
        auto* cls = qel::findClassByName (className);
        ASSERT_NE (cls, nullptr) << className;
        // Stops the test when the counts differ, before the loop below uses the indexes.
        ASSERT_EQ (cls->getNumVariableSignatures(), (int) names.size()) << className;
        for (int i = 0; i < (int) names.size(); ++i)
            EXPECT_EQ (cls->getVariableSignature (i)->getName(), names[(size_t) i]) << className;
    }
}

// A new leaf already stands for one occurrence, so a count equals the number of reports and not
// the number of repeats.
TEST_F (RuntimeClassesTest, LeafIssueStartsWithOneOccurrenceAndEnumerationsNameTheirValues)
{
    qel::LeafIssue leaf;
    EXPECT_EQ (leaf.getNumOccurences().getValue(), 1);
    EXPECT_EQ (leaf.getTime().toString(), "N/A");

    qel::ActivationState state (qel::ActivationState::activationRequested);
    EXPECT_EQ (state.toString(), "activationRequested");
}
} // namespace issueTest
