// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

namespace qel
{
class Library;

/**
    Declares the runtime's enumerations in library: "SuccessState" (success, warning,
    error) and "ActivationState" (active, activationRequested, inactive), whose instances
    are qel::ActivationState objects.
*/
void declareRuntimeEnumerations (Library& library);

/**
    Declares the runtime's status classes in library, in their registration order:
    SuccessStatus, Issue (abstract), LeafIssue, GroupIssue, then SoftwareVersion. The standard library calls it where these
    classes belong in its list.
*/
void declareRuntimeStatusClasses (Library& library);

/**
    Declares the execution-context classes in library, in their registration order:
    ExecutionContext (abstract), ToStringExecutionContext, ToSuccessStatusExecutionContext
    (abstract: it needs a target).
*/
void declareExecutionContextClasses (Library& library);

/** Declares the abstract class Program in library. */
void declareProgramClass (Library& library);

} // namespace qel
