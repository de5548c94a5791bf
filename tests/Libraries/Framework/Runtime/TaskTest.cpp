// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "ServiceTestSupport.h"

#include "Libraries/Framework/Runtime/GroupTask.h"

#include <vector>

namespace taskTest
{
using namespace serviceTestSupport;
using qel::TaskState;

/** A task that fails to initialise when given a reason, then returns its progressions one per
    step and ends after the last. */
class ScriptedTask : public qel::Task
{
    QEL_OBJECT (ScriptedTask, qel::Task)

public:
    ScriptedTask() : qel::Task ("scripted") {}

    using qel::Task::step;

    bool initialize (juce::String& error) override
    {
        error = failure;
        return failure.isEmpty();
    }

    bool step (double& progression, juce::String& text) override
    {
        ++steps;
        if (sleepMs > 0)
            juce::Thread::sleep (sleepMs);
        progression = progressions.empty() ? 0.0 : progressions[(size_t) std::min<int> (steps, (int) progressions.size()) - 1];
        text = "step " + juce::String (steps);
        return steps < (int) progressions.size();
    }

    void onCancel() override { ++cancels; }

    juce::String failure;
    std::vector<double> progressions { 0.5, 1.0 };
    int steps = 0;
    int cancels = 0;
    int sleepMs = 0;
};

class TaskTestLibrary : public qel::Library
{
public:
    TaskTestLibrary() { qel::declareClass<ScriptedTask> (*this, "ScriptedTask", "Task"); }
    juce::String getName() const override { return "TaskTests"; }
};

class TaskTest : public ServiceSuite<TaskTestLibrary>
{
protected:
    /** A new counted task. */
    static ScriptedTask* make (std::vector<double> progressions = { 0.5, 1.0 })
    {
        auto* task = static_cast<ScriptedTask*> (qel::classOf<ScriptedTask>()->createObject (nullptr));
        task->progressions = std::move (progressions);
        return task;
    }

    /** A group of a terminated, a paused and a running child. */
    static qel::GroupTask* makeMixedGroup (bool sequential, ScriptedTask*& running)
    {
        auto* group = static_cast<qel::GroupTask*> (qel::classOf<qel::GroupTask>()->createObject (nullptr));
        group->setSequential (sequential);
        auto* done = make ({ 1.0 });
        done->step();
        done->step();
        auto* paused = make();
        paused->setPaused (true);
        running = make ({ 0.2, 0.5, 1.0 });
        running->step();
        for (auto* child : { done, paused, running })
            group->tasks.append (child, false);
        return group;
    }

    /** Deletes a counted object made here. */
    static void destroy (qel::Object* object)
    {
        object->addReference();
        object->releaseReference (true);
    }
};

//==============================================================================
TEST_F (TaskTest, APausedTaskIsNotInitialized)
{
    auto* task = make();
    task->setPaused (true);
    task->step();
    EXPECT_EQ (task->getState(), TaskState::uninitialized);
    EXPECT_EQ (task->getProgressionString(), "");
    EXPECT_EQ (task->getProgression(), 0.0);
    destroy (task);
}

TEST_F (TaskTest, AFailedInitializationTerminatesTheTaskWithItsReason)
{
    auto* task = make();
    task->failure = "no such file";
    task->step();
    EXPECT_EQ (task->getState(), TaskState::terminated);
    EXPECT_TRUE (task->getStatus().isError());
    EXPECT_EQ (task->getStatus().getMessage(), "no such file");
    EXPECT_EQ (task->getProgressionString(), "Error: no such file");
    task->step();
    EXPECT_EQ (task->steps, 0);
    destroy (task);
}

TEST_F (TaskTest, ProgressionIsKeptWithinZeroAndOneAndShowsTheTimeRemainingInBetween)
{
    struct Case
    {
        double returned, stored;
        bool timeRemaining;
    };
    for (const auto& c : { Case { 1.4, 1.0, false }, Case { 0.0, 0.0, false }, Case { -0.5, 0.0, false }, Case { 0.5, 0.5, true } })
    {
        auto* task = make ({ c.returned, 1.0 });
        task->sleepMs = c.timeRemaining ? 20 : 0;
        task->step();
        EXPECT_EQ (task->getState(), TaskState::running);
        task->step();
        EXPECT_EQ (task->getProgression(), c.stored) << c.returned;
        const auto& text = task->getProgressionString();
        if (c.timeRemaining)
            EXPECT_EQ (text, "step 1 Time Remaining: " + juce::RelativeTime (task->getElapsedSeconds()).getDescription ("0"));
        else
            EXPECT_EQ (text, "step 1") << c.returned;

        task->step();
        EXPECT_EQ (task->getProgressionString(), "step 2"); // the task's own text, without the time appended before
        EXPECT_EQ (task->getState(), TaskState::terminated);
        destroy (task);
    }
}

TEST_F (TaskTest, AGroupStepsItsFirstUnfinishedChildUnlessAPausedOneStopsASequence)
{
    for (const bool sequential : { false, true })
    {
        ScriptedTask* running = nullptr;
        auto* group = makeMixedGroup (sequential, running);
        group->step(); // initialisation
        group->step();
        EXPECT_EQ (group->getProgressionString().upToFirstOccurrenceOf (" Time", false, false), "1 / 3 tasks");
        EXPECT_EQ (running->steps, sequential ? 0 : 1) << sequential;
        EXPECT_NEAR (group->getProgression(), (1.0 + 0.0 + 0.0) / 3.0, 1e-9);
        EXPECT_TRUE (group->isWorking());
        destroy (group);
    }
}

TEST_F (TaskTest, AFailingChildEndsASequentialGroupWithItsStatus)
{
    auto* group = static_cast<qel::GroupTask*> (qel::classOf<qel::GroupTask>()->createObject (nullptr));
    group->setSequential (true);
    auto* fine = make ({ 1.0 });
    auto* failing = make();
    failing->failure = "broken";
    auto* later = make();
    for (auto* child : { fine, failing, later })
        group->tasks.append (child, false);

    for (int i = 0; i < 10 && group->getState() != TaskState::terminated; ++i)
        group->step();

    EXPECT_EQ (group->getState(), TaskState::terminated);
    EXPECT_TRUE (group->getStatus().isError());
    EXPECT_EQ (group->getStatus().getMessage(), "broken");
    EXPECT_EQ (later->getState(), TaskState::canceled);
    EXPECT_EQ (later->steps, 0);
    destroy (group);
}

TEST_F (TaskTest, ACancelRunsOnceEvenOnTheOwnerThread)
{
    auto* task = make();
    task->step();
    task->setState (TaskState::canceled); // on the owner thread: canceled at once
    EXPECT_EQ (task->cancels, 1);
    EXPECT_TRUE (task->isCanceled());
    task->step();
    EXPECT_EQ (task->cancels, 1);
    EXPECT_EQ (task->getState(), TaskState::terminated);
    EXPECT_EQ (task->getProgressionString(), "Canceled");
    EXPECT_EQ (task->getProgression(), 1.0);
    destroy (task);
}

TEST_F (TaskTest, EmptyGroupsKeepRunningOrEndAndAGroupWhoseChildrenAllLeftIsDone)
{
    auto* open = static_cast<qel::GroupTask*> (qel::classOf<qel::GroupTask>()->createObject (nullptr));
    open->step();
    open->step();
    EXPECT_EQ (open->getState(), TaskState::running);
    EXPECT_EQ (open->getProgression(), 0.0);
    EXPECT_EQ (open->getProgressionString(), "");
    EXPECT_FALSE (open->isPausable());

    auto* a = make();
    auto* b = make();
    open->tasks.append (a, false);
    open->tasks.append (b, false);
    a->step();
    b->step();
    a->setState (TaskState::canceled);
    b->setState (TaskState::canceled);
    open->step();
    EXPECT_EQ (open->tasks.size(), 0);
    EXPECT_EQ (open->getProgression(), 1.0);
    EXPECT_EQ (open->getState(), TaskState::running);

    auto* closed = new qel::GroupTask (true, true);
    closed->setSequential (true);
    closed->step();
    closed->step();
    EXPECT_EQ (closed->getState(), TaskState::terminated);
    EXPECT_TRUE (closed->isPausable());
    delete closed;
    destroy (open);
}

TEST_F (TaskTest, PausingAGroupPausesItsChildrenAndRemovingTerminatedOnesNotifiesOnce)
{
    ScriptedTask* running = nullptr;
    auto* group = makeMixedGroup (false, running);
    group->setPaused (true);
    for (int i = 0; i < group->tasks.size(); ++i)
        EXPECT_TRUE (group->tasks.get (i)->isPaused());
    group->setPaused (false);
    EXPECT_FALSE (running->isPaused());

    const auto before = group->tasks.getNumChanges();
    group->removeTerminatedTasks (true);
    EXPECT_EQ (group->tasks.size(), 2);
    EXPECT_EQ (group->tasks.getNumChanges(), before + 1);
    destroy (group);
}

} // namespace taskTest
