// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Reporting/Issue.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace qel
{
// Keeps the reports of a context as a group of issues. Section and information texts overwrite the
// group's status, while warnings and errors go through report, which counts a repeat on its
// existing leaf or appends a new one. The view keeps its own stack of section names, because
// endSection is not told which section it closes.
LeafIssue::LeafIssue()
    : Issue (staticMetaClass)
{
    parentDeclaredMembers (*this);
}

void LeafIssue::declareVariables (DeclarationContext& c)
{
    c.variable (&LeafIssue::status, "SuccessStatus", "status");
    c.variable (&LeafIssue::time, "Time", "time");
    c.variable (&LeafIssue::numOccurences, "StrictlyPositiveInteger", "numOccurences");
}

GroupIssue::GroupIssue()
    : Issue (staticMetaClass)
{
    parentDeclaredMembers (*this);
}

void GroupIssue::declareVariables (DeclarationContext& c)
{
    c.variable (&GroupIssue::name, "String", "name");
    c.variable (&GroupIssue::status, "String", "status");
    c.variable (&GroupIssue::issues, "OwnedVector(Issue)", "issues");
}

//==============================================================================
void ToGroupIssueExecutionContextView::beginSection (const juce::String& name)
{
    sectionNames.push_back (name);
    target.getStatus().setValue (name, true);
}

void ToGroupIssueExecutionContextView::endSection()
{
    // An end without a matching begin is ignored; back() on an empty vector would be undefined.
    if (sectionNames.empty())
        return;
    // The name is read before pop_back drops it: closing "Loading" gives "Loading: ok".
    target.getStatus().setValue (sectionNames.back() + ": ok", true);
    sectionNames.pop_back();
}

void ToGroupIssueExecutionContextView::information (const juce::String& text)
{
    target.getStatus().setValue (text, true);
}

void ToGroupIssueExecutionContextView::warning (const juce::String& text)
{
    report (SuccessStatus::warning, "Warning: ", text);
}

void ToGroupIssueExecutionContextView::error (const juce::String& text)
{
    report (SuccessStatus::error, "Error: ", text);
}

void ToGroupIssueExecutionContextView::report (SuccessStatus::Level level, const juce::String& prefix, const juce::String& text)
{
    auto& issues = target.getIssues();
    for (auto* element : issues.getElements())
    {
        auto* leaf = dynamicCast<LeafIssue> (element);
        // Level and text must both match, so the same text as a warning and as an error makes two
        // leaves. A repeat leaves the group's status text as it was.
        if (leaf != nullptr && leaf->getStatus().getState() == level && leaf->getStatus().getMessage() == text)
        {
            auto& count = leaf->getNumOccurences();
            count.setValue (count.getValue() + 1, true);
            leaf->getTime().setValue (juce::Time::getCurrentTime(), true);
            return;
        }
    }

    // Tested after the search, so repeats are still counted in a full group. With 100 issues one
    // more is taken, making 101; from then on new ones are refused.
    if (issues.size() > maxIssues)
    {
        target.getStatus().setValue ("Too many issues...", true);
        return;
    }

    auto* leaf = new LeafIssue();
    leaf->getStatus().setState (level, text);
    // The leaf is filled in before it joins the group, so it is complete once it can be found
    // there.
    leaf->getTime().setValue (juce::Time::getCurrentTime(), false);
    issues.append (leaf, true);
    target.getStatus().setValue (prefix + text, true);
}

} // namespace qel
