// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Startup/RuntimeClasses.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Reporting/Issue.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/Startup/Program.h"
#include "Libraries/Framework/Startup/SoftwareVersion.h"

namespace qel
{
namespace
{
/** The enumeration meta-class of ActivationState: its instances are ActivationState objects. */
class ActivationStateClass : public EnumerationClass
{
public:
    ActivationStateClass()
    {
        addValue ("active", ActivationState::active);
        addValue ("activationRequested", ActivationState::activationRequested);
        addValue ("inactive", ActivationState::inactive);
    }

    ~ActivationStateClass() override
    {
        if (ActivationState::staticMetaClass == this)
            ActivationState::staticMetaClass = nullptr;
    }

    Object* createInstance() const override { return new ActivationState(); }
};
} // namespace

void declareRuntimeEnumerations (Library& library)
{
    auto* successState = new EnumerationClass();
    successState->addValue ("success", SuccessStatus::success);
    successState->addValue ("warning", SuccessStatus::warning);
    successState->addValue ("error", SuccessStatus::error);
    Library::declareClass (library, "SuccessState", successState);

    auto* activationState = new ActivationStateClass();
    ActivationState::staticMetaClass = activationState;
    Library::declareClass (library, "ActivationState", activationState);
}

void declareRuntimeStatusClasses (Library& library)
{
    declareClass<SuccessStatus> (library, "SuccessStatus", "Object");
    declareClass<Issue> (library, "Issue", "Object", { .isAbstract = true });
    declareClass<LeafIssue> (library, "LeafIssue", "Issue");
    declareClass<GroupIssue> (library, "GroupIssue", "Issue");
    declareClass<SoftwareVersion> (library, "SoftwareVersion", "Object");
}

void declareExecutionContextClasses (Library& library)
{
    declareClass<ExecutionContext> (library, "ExecutionContext", "Object", { .isAbstract = true });
    declareClass<ToStringExecutionContext> (library, "ToStringExecutionContext", "ExecutionContext");
    declareClass<ToSuccessStatusExecutionContext> (library, "ToSuccessStatusExecutionContext", "ExecutionContext", { .isAbstract = true });
}

void declareProgramClass (Library& library)
{
    declareClass<Program> (library, "Program", "Object", { .isAbstract = true });
}

} // namespace qel
