// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Runtime/RuntimeClasses.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Runtime/ExecutionContext.h"
#include "Libraries/Framework/Runtime/Issue.h"
#include "Libraries/Framework/Runtime/Program.h"
#include "Libraries/Framework/Runtime/SoftwareVersion.h"
#include "Libraries/Framework/Runtime/SuccessStatus.h"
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
    // Parents are passed as text, which the compiler cannot check against the C++ base class:
    // renaming "Issue" here means changing the same string in the two declarations below, which
    // name it as their parent.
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
    // The abstract flag describes the declared class, not the C++ type: Program holds an
    // ExecutionContext as a plain member, so the type itself can be instantiated. Of the two
    // classes declared under it here, ToStringExecutionContext leaves the flag at its default and
    // ToSuccessStatusExecutionContext sets it.
    declareClass<ExecutionContext> (library, "ExecutionContext", "Object", { .isAbstract = true });
    declareClass<ToStringExecutionContext> (library, "ToStringExecutionContext", "ExecutionContext");
    declareClass<ToSuccessStatusExecutionContext> (library, "ToSuccessStatusExecutionContext", "ExecutionContext", { .isAbstract = true });
}

void declareProgramClass (Library& library)
{
    declareClass<Program> (library, "Program", "Object", { .isAbstract = true });
}

} // namespace qel
