// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Startup/RuntimeClasses.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Reporting/Issue.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/Startup/Program.h"
#include "Libraries/Framework/Startup/SoftwareVersion.h"
#include "Libraries/Framework/Value/TypedEnumerationClass.h"

namespace qel
{
void declareSuccessStateEnumeration (Library& library)
{
    declareEnumeration<SuccessState> (library, "SuccessState");
}

void declareStatusClasses (Library& library)
{
    declareClass<SuccessStatus> (library, "SuccessStatus", "Object");
    declareClass<Issue> (library, "Issue", "Object", { .isAbstract = true });
    declareClass<LeafIssue> (library, "LeafIssue", "Issue");
    declareClass<GroupIssue> (library, "GroupIssue", "Issue");
}

void declareActivationStateEnumeration (Library& library)
{
    declareEnumeration<ActivationState> (library, "ActivationState");
}

void declareSoftwareVersionClass (Library& library)
{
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
