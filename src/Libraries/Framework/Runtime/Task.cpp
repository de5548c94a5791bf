// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Runtime/Task.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Runtime/ThreadIdentity.h"

#include <algorithm>
#include <cmath>

namespace qel
{
// Drives a task through its life one call at a time: step() initialises it, then does work through
// runStep, and ends in terminated on completion, failure or cancel. The state is held in child
// value objects, so a change of state also arrives in childChanged, which may cancel at once. The
// first step() records the calling thread as owner. A cancel set on another thread, or before that
// first step, is left for a later step() to finish. Subclasses supply the work through initialize,
// the two-argument step and onCancel.
Task::Task (const juce::String& taskName)
    : NameableObject (nullptr, taskName),
      ownerThread (getNoThreadId())
{
    parentDeclaredMembers (*this);
    // canceled is not among the variables in declareVariables, so it is given its parent by hand.
    canceled.setParent (this);
}

Task::~Task() = default;

void Task::declareVariables (DeclarationContext& c)
{
    c.variable (&Task::paused, "Boolean", "paused");
    c.readOnlyVariable (&Task::progression, "Percentage", "progression");
    c.readOnlyVariable (&Task::progressionString, "String", "progressionString");
    c.readOnlyVariable (&Task::status, "SuccessStatus", "status");
    c.readOnlyVariable (&Task::state, "TaskState", "state");
    c.variable (&Task::relatedFile, "NativeFile", "relatedFile");
}

bool Task::isPausable()
{
    return true;
}

bool Task::initialize (juce::String&)
{
    return true;
}

void Task::onCancel() {}

void Task::setState (TaskState::Value newState)
{
    if (state.getValue() == newState)
        state.changed(); // a store of the state always notifies
    else
        state.setValue (newState);
}

bool Task::isOwnerThread() const
{
    // False on every thread until step() has recorded an owner.
    return ownerThread != getNoThreadId() && ownerThread == juce::Thread::getCurrentThreadId();
}

Task* Task::findParentTask (int depth) const
{
    int level = 0;
    // Every ancestor counts as a level, task or not: with a plain object as parent and a task as
    // grandparent, depth 1 gives null and depth 2 finds the task.
    for (auto* ancestor = getParent(); ancestor != nullptr && (depth < 0 || level < depth); ancestor = ancestor->getParent(), ++level)
        if (auto* task = dynamicCast<Task> (ancestor))
            return task;
    return nullptr;
}

void Task::cancel()
{
    // Once per task: canceling on the owner thread runs it at once, and the next step would run it again.
    if (canceled.getValue())
        return;
    onCancel();
    progression.setValue (1.0, true);
    progressionString.setValue ("Canceled", true);
    // Set last: isCanceled() still answers false while onCancel runs.
    canceled.setValue (true, true);
}

void Task::requestCancel()
{
    setState (TaskState::canceled);
    onCancel();
}

void Task::childChanged (Object* child, Object* origin)
{
    if (child == &state && getState() == TaskState::canceled && isOwnerThread())
        cancel();
    NameableObject::childChanged (child, origin);
}

//==============================================================================
void Task::step()
{
    // The owner is recorded before the pause check, so a task that starts out paused gets its
    // owner too.
    if (ownerThread == getNoThreadId())
        ownerThread = juce::Thread::getCurrentThreadId();
    if (isPaused())
        return;

    switch (getState())
    {
        case TaskState::uninitialized:
        {
            progressionString.setValue ("Task initializing, please wait...", true);
            juce::String error;
            if (initialize (error))
            {
                setState (TaskState::running);
            }
            else
            {
                // The error is stored before the state changes, so code reacting to terminated
                // already finds it in status.
                status.setError (error);
                setState (TaskState::terminated);
                progressionString.setValue ("Error: " + error, true);
            }
            break;
        }
        case TaskState::canceled:
            // Does nothing when childChanged has already run the cancel; the state still has to
            // move on to terminated here.
            cancel();
            setState (TaskState::terminated);
            break;
        case TaskState::terminated:
            break;
        case TaskState::running:
            runStep();
            break;
    }
}

void Task::runStep()
{
    double fraction = progression.getValue();
    // The task gets back the text it gave, not the time remaining appended to it.
    juce::String text = progressionString.getValue() == lastShownText ? lastStepText : progressionString.getValue();

    const auto start = juce::Time::getHighResolutionTicks();
    const bool more = step (fraction, text);
    elapsed += juce::Time::highResolutionTicksToSeconds (juce::Time::getHighResolutionTicks() - start);

    // NaN, such as 0.0 / 0.0 from a task with no items, is replaced first because std::clamp
    // cannot order it.
    fraction = std::isnan (fraction) ? 0.0 : std::clamp (fraction, 0.0, 1.0);
    progression.setValue (fraction, true);

    lastStepText = text;
    // The estimate assumes an even pace: 30 seconds spent at fraction 0.25 gives 30 / 0.25 * 0.75
    // = 90 seconds left. Fraction 0 would divide by zero, and 1 leaves nothing to estimate.
    if (fraction != 0.0 && fraction != 1.0)
        text << " Time Remaining: " << juce::RelativeTime (elapsed / fraction * (1.0 - fraction)).getDescription ("0");
    lastShownText = text;
    progressionString.setValue (text, true);

    if (! more)
        setState (TaskState::terminated);
}

} // namespace qel
