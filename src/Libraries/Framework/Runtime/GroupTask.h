// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Runtime/Task.h"

namespace qel
{
/**
    A task made of tasks: each step advances the first child that is neither paused nor finished,
    and the group reports the children's overall progress ("1 / 3 tasks"). A sequential group
    waits on a paused child and ends with the status of a child that failed; a group that is not
    sequential keeps running, waiting for children, when it has none.

    @code
    auto* group = new qel::GroupTask (true, true);
    group->tasks.append (new LoadFilesTask(), true);
    group->step();            // once per owner step
    @endcode
*/
class GroupTask : public Task
{
    QEL_OBJECT (GroupTask, Task)

public:
    /** A group that is neither pausable nor cancelable. */
    GroupTask();
    /** An empty group named "Tasks (group)", not sequential. */
    GroupTask (bool pausable, bool cancelable);

    /** Declares tasks, pausable, cancelable and sequential. */
    static void declareVariables (DeclarationContext& c);

    using Task::step;

    /** pausable. */
    bool isPausable() override;
    /** The group step: progress of the children, then one child stepped. */
    bool step (double& progression, juce::String& text) override;
    /** Sets every child's state to canceled. */
    void onCancel() override;
    /** Passes a change of paused on to every child. */
    void childChanged (Object* child, Object* origin) override;
    /** The name is editable only inside another task. */
    bool isVariableEditable (Object* variable, VariableDependenciesDeclarator& declarator) const override;

    /** Whether some child is running and not paused. */
    bool isWorking() const;
    /** Removes every terminated child; with notify, one change of the list when it changed. */
    void removeTerminatedTasks (bool notify);
    /** Whether the children run one after the other. */
    void setSequential (bool shouldBeSequential) { sequential.setValue (shouldBeSequential, true); }

    /** The children, owned, in order. */
    OwnedVector<Task> tasks;
    /** Whether the group may be paused. */
    Boolean pausable;
    /** Whether the group may be canceled. */
    Boolean cancelable;
    /** Whether a paused or failed child stops the children after it. */
    Boolean sequential;
};

} // namespace qel
