// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/StringObject.h"
#include "Libraries/Framework/Value/Time.h"

#include <vector>

namespace qel
{
/** A problem the user interface can show: a leaf (one repeated report) or a group of issues. */
class Issue : public Object
{
    QEL_OBJECT (Issue, Object)

public:
    ~Issue() override = default;

protected:
    /** An issue of the given class. */
    explicit Issue (Class* cls) noexcept
        : Object (cls) {}
};

/** One warning or error, with the time of its last occurrence and how often it occurred. */
class LeafIssue : public Issue
{
    QEL_OBJECT (LeafIssue, Issue)

public:
    /** A success status, no time, one occurrence. */
    LeafIssue();

    /** Declares status, time and numOccurences. */
    static void declareVariables (DeclarationContext& c);

    /** The level and message. */
    SuccessStatus& getStatus() noexcept { return status; }
    /** The last occurrence. */
    Time& getTime() noexcept { return time; }
    /** How often it occurred (at least 1). */
    StrictlyPositiveInteger& getNumOccurences() noexcept { return numOccurences; }

private:
    SuccessStatus status;
    Time time;
    StrictlyPositiveInteger numOccurences;
};

/** A named group of issues with the text of its current activity or last report. */
class GroupIssue : public Issue
{
    QEL_OBJECT (GroupIssue, Issue)

public:
    /** An empty group. */
    GroupIssue();

    /** Declares name, status and issues. */
    static void declareVariables (DeclarationContext& c);

    /** The group's name. */
    StringObject& getName() noexcept { return name; }
    /** The current activity or last report. */
    StringObject& getStatus() noexcept { return status; }
    /** The issues of the group. */
    OwnedVector<Issue>& getIssues() noexcept { return issues; }

private:
    StringObject name;
    StringObject status;
    OwnedVector<Issue> issues;
};

/**
    A view that turns the reports of a context into issues of a group: sections and
    information become the group's status text; each distinct warning or error becomes one
    leaf issue counting its occurrences. A group holding more than 100 issues takes no new
    ones (its status then reads "Too many issues...").
*/
class ToGroupIssueExecutionContextView : public ExecutionContextView
{
public:
    /** The most issues a group takes new ones at (it may then hold one more). */
    static constexpr int maxIssues = 100;

    /** A view reporting into target (not owned; it must outlive the view). */
    explicit ToGroupIssueExecutionContextView (GroupIssue& target) noexcept
        : target (target) {}

    void beginSection (const juce::String& name) override;
    void endSection() override;
    void warning (const juce::String& text) override;
    void error (const juce::String& text) override;
    void information (const juce::String& text) override;

private:
    void report (SuccessStatus::Level level, const juce::String& prefix, const juce::String& text);

    GroupIssue& target;
    std::vector<juce::String> sectionNames;
};

} // namespace qel
