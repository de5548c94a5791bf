// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Runtime/ServiceClasses.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Runtime/GroupTask.h"
#include "Libraries/Framework/Runtime/Service.h"

namespace qel
{
namespace
{
/** The enumeration meta-class of TaskState: its instances are TaskState objects. */
class TaskStateClass : public EnumerationClass
{
public:
    TaskStateClass()
    {
        // Each name is tied to the enumerator itself rather than to its place in this list, so
        // TaskState::canceled keeps the value 2 even if these lines are reordered.
        addValue ("uninitialized", TaskState::uninitialized);
        addValue ("running", TaskState::running);
        addValue ("canceled", TaskState::canceled);
        addValue ("terminated", TaskState::terminated);
    }

    ~TaskStateClass() override
    {
        // The static pointer is cleared only while it still refers to this instance, so destroying
        // another instance leaves the current meta-class in place.
        if (TaskState::staticMetaClass == this)
            TaskState::staticMetaClass = nullptr;
    }

    Object* createInstance() const override { return new TaskState(); }
};
} // namespace

void declareServiceClass (Library& library)
{
    declareClass<Service> (library, "Service", "MessageProcessor", { .isAbstract = true });
}

void declareTaskStateEnumeration (Library& library)
{
    auto* cls = new TaskStateClass();
    // TaskState's constructor hands staticMetaClass to Enumeration, so the pointer is set before
    // any instance is made through the declared class.
    TaskState::staticMetaClass = cls;
    Library::declareClass (library, "TaskState", cls);
}

void declareTaskClasses (Library& library)
{
    // GroupTask names Task as its base, so Task is declared first.
    declareClass<Task> (library, "Task", "NameableObject", { .isAbstract = true });
    declareClass<GroupTask> (library, "GroupTask", "Task");
}

} // namespace qel
