// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Runtime/GroupTask.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace qel
{
// Runs a list of child tasks as one task, advancing at most one child per step. Each call of step
// first adds up the children's progress and drops canceled ones, then walks what is left to pick
// the child to advance. The sequential flag decides whether a paused or failed child holds up
// those behind it. Pausing and canceling reach the children through childChanged and onCancel.
GroupTask::GroupTask()
    : GroupTask (false, false) {}

GroupTask::GroupTask (bool isPausableGroup, bool isCancelableGroup)
    : Task ("Tasks (group)")
{
    parentDeclaredMembers (*this);
    pausable.setValue (isPausableGroup, false);
    cancelable.setValue (isCancelableGroup, false);
}

void GroupTask::declareVariables (DeclarationContext& c)
{
    c.variable (&GroupTask::tasks, "OwnedVector(Task)", "tasks");
    c.variable (&GroupTask::pausable, "Boolean", "pausable");
    c.variable (&GroupTask::cancelable, "Boolean", "cancelable");
    c.variable (&GroupTask::sequential, "Boolean", "sequential");
}

bool GroupTask::isPausable()
{
    return pausable.getValue();
}

bool GroupTask::step (double& progressionOut, juce::String& text)
{
    const bool isSequential = sequential.getValue();
    // Returning true keeps the group running, so an empty group waits for children unless it is
    // sequential, which ends here.
    if (tasks.size() == 0)
    {
        progressionOut = 0.0;
        text = {};
        return ! isSequential;
    }

    double sum = 0.0;
    int finished = 0;
    // The index moves on only when the child stays, because a removal shifts the next child into
    // the same position.
    for (int i = 0; i < tasks.size();)
    {
        auto* child = tasks[i];
        if (child->getState() == TaskState::terminated)
        {
            sum += 1.0;
            ++finished;
        }
        else
        {
            sum += child->getProgression();
        }

        // A canceled child leaves the group; what it did still counts.
        if (child->isCanceled())
            tasks.removeAt (i, true);
        else
            ++i;
    }

    const int left = tasks.size();
    // With every child gone in this step there is nothing to divide by: the group is done.
    progressionOut = left > 0 ? sum / left : 1.0;
    // With three children, one terminated, one at 0.5 and one at 0, sum is 1.5, giving a
    // progression of 0.5 and the text "1 / 3 tasks".
    text = juce::String (finished) + " / " + juce::String (left) + (left == 1 ? " task" : " tasks");
    if (left == 0)
        return true;

    for (int i = 0; i < left; ++i)
    {
        auto* child = tasks[i];
        if (child->isPaused())
        {
            if (isSequential)
                break;
            continue;
        }
        if (child->getState() != TaskState::terminated)
        {
            child->step();
            break;
        }
        // A child's failure is noticed on a step after the one that ended it, since stepping a
        // child leaves the loop. Without sequential, a failed child is passed over like a finished
        // one.
        if (isSequential && child->getStatus().isError())
        {
            child->getStatus().copyTo (status);
            for (int later = i + 1; later < left; ++later)
                tasks[later]->setState (TaskState::canceled);
            return false;
        }
    }
    return true;
}

void GroupTask::onCancel()
{
    for (int i = 0; i < tasks.size(); ++i)
        tasks[i]->setState (TaskState::canceled);
}

void GroupTask::childChanged (Object* child, Object* origin)
{
    // The group's state overwrites each child's own, so resuming the group also resumes a child
    // that was paused by itself.
    if (child == &paused)
        for (int i = 0; i < tasks.size(); ++i)
            tasks[i]->setPaused (isPaused());
    Task::childChanged (child, origin);
}

bool GroupTask::isVariableEditable (Object* variable, VariableDependenciesDeclarator& declarator) const
{
    if (variable == &name && findParentTask (-1) == nullptr)
        return false;
    return Task::isVariableEditable (variable, declarator);
}

bool GroupTask::isWorking() const
{
    for (int i = 0; i < tasks.size(); ++i)
        if (tasks[i]->getState() == TaskState::running && ! tasks[i]->isPaused())
            return true;
    return false;
}

void GroupTask::removeTerminatedTasks (bool notify)
{
    const int before = tasks.size();
    // Runs backwards so that a removal does not shift children still to be visited. Removals are
    // silent, leaving one notification for the whole pass.
    for (int i = tasks.size(); --i >= 0;)
        if (tasks[i]->getState() == TaskState::terminated)
            tasks.removeAt (i, false);
    if (notify && tasks.size() != before)
        tasks.changed();
}

} // namespace qel
