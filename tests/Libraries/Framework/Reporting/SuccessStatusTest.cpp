// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"

#include <gtest/gtest.h>

namespace successStatusTest
{
using Level = qel::SuccessStatus::Level;

// The flag and the message together choose the level: a message turns success into a warning,
// while failure is an error with or without one. An empty message also drops the colon from the
// text.
TEST (SuccessStatus, ConstructorsFollowTheSuccessFlagAndMessage)
{
    struct Case
    {
        bool succeeded;
        const char* message;
        Level level;
        const char* text;
    };
    const Case cases[] = {
        { false, "broken", Level::error, "error: broken" },
        { false, "", Level::error, "error" },
        { true, "careful", Level::warning, "warning: careful" },
        { true, "", Level::success, "success" },
    };
    for (auto& c : cases)
    {
        const qel::SuccessStatus status (c.succeeded, c.message);
        EXPECT_EQ (status.getState(), c.level) << c.message;
        EXPECT_EQ (status.getMessage(), c.message);
        EXPECT_EQ (status.toString(), c.text);
    }
    EXPECT_TRUE (qel::SuccessStatus().isSuccess());
    EXPECT_EQ (qel::SuccessStatus().toString(), "success");
}

// The change counter stands in for a listener. Repeating the same level and message must leave it
// alone, and a real change raises it by exactly one.
TEST (SuccessStatus, SettingTheSameStateAgainNotifiesNobody)
{
    qel::SuccessStatus status;
    status.setError ("x");
    const auto afterFirst = status.getNumChanges();
    EXPECT_GT (afterFirst, 0u);
    status.setError ("x");
    EXPECT_EQ (status.getNumChanges(), afterFirst);

    status.setWarning ("x");
    EXPECT_TRUE (status.isWarning());
    EXPECT_EQ (status.getNumChanges(), afterFirst + 1); // only the level changed
}

// Equality needs the same level and the same message, and the message is compared with case: "w"
// and "W" differ.
TEST (SuccessStatus, CopyAndEqualityCompareLevelAndMessage)
{
    const qel::SuccessStatus source (Level::warning, "w");
    qel::SuccessStatus target;
    EXPECT_FALSE (target.equals (source));
    source.copyTo (target);
    EXPECT_TRUE (target.equals (source));
    EXPECT_FALSE (target.equals (qel::SuccessStatus (Level::warning, "W")));
}

// Success with a text is reported as information. The last status, an error without text, adds
// nothing to the target, whereas reportResult does report a failure without text.
TEST (SuccessStatus, ContextsReportAndKeepStatuses)
{
    juce::String text;
    qel::ToStringExecutionContext context (&text);
    context.reportStatus (qel::SuccessStatus (Level::error, "e"));
    context.reportStatus (qel::SuccessStatus (Level::warning, "w"));
    context.reportStatus (qel::SuccessStatus (Level::success, "s"));
    context.reportStatus (qel::SuccessStatus (Level::error, ""));
    EXPECT_EQ (text, "Error: e\nWarning: w\n>s\n");

    // Holds only the latest report: each one replaces level and message, so a later success hides
    // an earlier error.
    qel::SuccessStatus kept;
    qel::ToSuccessStatusExecutionContext statusContext (&kept);
    statusContext.error ("bad");
    EXPECT_EQ (kept.toString(), "error: bad");
    statusContext.warning ("meh");
    EXPECT_EQ (kept.toString(), "warning: meh");
    statusContext.information ("fine");
    EXPECT_EQ (kept.toString(), "success: fine");

    // Without a target the report is dropped, and the context stays usable.
    qel::ToSuccessStatusExecutionContext withoutTarget;
    withoutTarget.error ("ignored");
    EXPECT_EQ (withoutTarget.getTarget(), nullptr);
}
} // namespace successStatusTest
