// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Enumeration.h"
#include "Libraries/Framework/Value/NameableObject.h"
#include "Libraries/Framework/Value/NativeFile.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/Framework/Value/StringObject.h"

#include <juce_core/juce_core.h>

namespace qel
{
/** The life state of a task. */
class TaskState : public Enumeration
{
    QEL_OBJECT (TaskState, Enumeration)

public:
    /** The values of the enumeration. */
    enum Value
    {
        uninitialized = 0,
        running = 1,
        canceled = 2,
        terminated = 3
    };

    /** uninitialized. */
    TaskState() noexcept : Enumeration (staticMetaClass, uninitialized) {}
};

/**
    A unit of background work that its owner advances one small step at a time, on the owner's
    thread: a service or the main loop calls step() at each of its own steps. A task initialises
    itself on its first step, then reports a progression between 0 and 1 and a text at every step
    until it says it is done; it can be paused and canceled, and it ends with a success status.

    Threads: like any object, a task is used by one thread, its owner's (the first to step it). A
    state set to canceled from elsewhere (a mirrored change) cancels at the owner's next step.

    @code
    class LoadFilesTask : public qel::Task
    {
        QEL_OBJECT (LoadFilesTask, qel::Task)
    public:
        LoadFilesTask() : qel::Task ("Loading files") {}
        bool step (double& progression, juce::String& text) override
        {
            loadOne (next++);
            progression = next / (double) files.size();
            text = "Loaded " + juce::String (next);
            return next < files.size();
        }
    };
    @endcode
*/
class Task : public NameableObject
{
    QEL_OBJECT (Task, NameableObject)

public:
    /** A task titled name, uninitialised, not paused, with progression 0. */
    explicit Task (const juce::String& name = {});
    ~Task() override;

    /** Declares paused, progression, progressionString, status, state and relatedFile. */
    static void declareVariables (DeclarationContext& c);

    /** Whether the task may be paused; true. */
    virtual bool isPausable();
    /** Prepares the work on the first step; false with error to fail the task. True here. */
    virtual bool initialize (juce::String& error);
    /** Does one step of work, updating progression (0 to 1) and text; false when done. */
    virtual bool step (double& progression, juce::String& text) = 0;
    /** Called when the task is canceled; nothing here. */
    virtual void onCancel();

    /** Advances the task once (what its owner calls at each of its steps): initialises it, runs a
        step of work, or finishes a cancel. Nothing while paused or terminated. */
    void step();
    /** Runs onCancel and marks the task canceled (progression 1, "Canceled"); once per task. */
    void cancel();
    /** Sets state to canceled, then runs onCancel. */
    void requestCancel();
    /** Whether the calling thread is the one that stepped the task first. */
    bool isOwnerThread() const;
    /** The nearest ancestor that is a task, at most depth levels up (negative: any; 0: none). */
    Task* findParentTask (int depth) const;

    /** Cancels at once when state becomes canceled on the owner thread. */
    void childChanged (Object* child, Object* origin) override;

    /** The life state. */
    TaskState::Value getState() const noexcept { return static_cast<TaskState::Value> (state.getValue()); }
    /** Sets the life state, always notifying. */
    void setState (TaskState::Value newState);
    /** Whether the task is paused. */
    bool isPaused() const noexcept { return paused.getValue(); }
    /** Pauses or resumes the task. */
    void setPaused (bool shouldPause) { paused.setValue (shouldPause, true); }
    /** Whether a cancel has run. */
    bool isCanceled() const noexcept { return canceled.getValue(); }
    /** The fraction done, within [0, 1]. */
    double getProgression() const noexcept { return progression.getValue(); }
    /** The text shown with the progression. */
    const juce::String& getProgressionString() const noexcept { return progressionString.getValue(); }
    /** The outcome. */
    SuccessStatus& getStatus() noexcept { return status; }
    /** The outcome. */
    const SuccessStatus& getStatus() const noexcept { return status; }
    /** The seconds spent in the task's own steps. */
    double getElapsedSeconds() const noexcept { return elapsed; }

protected:
    /** Set when a cancel has run (not declared). */
    Boolean canceled;
    /** A paused task is not stepped. */
    Boolean paused;
    /** The fraction done. */
    Percentage progression;
    /** The text shown with the progression. */
    StringObject progressionString;
    /** The outcome. */
    SuccessStatus status;
    /** The life state. */
    TaskState state;
    /** A file the task works on. */
    NativeFile relatedFile;

private:
    juce::Thread::ThreadID ownerThread;
    double elapsed = 0.0;
    // The text the task itself gave at its last step, before the time remaining was appended.
    juce::String lastStepText;
    juce::String lastShownText;

    void runStep();
};

} // namespace qel
