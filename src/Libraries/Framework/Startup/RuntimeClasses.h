// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

namespace qel
{
class Library;

/** Declares the enumeration "SuccessState" (success, warning, error) in library. */
void declareSuccessStateEnumeration (Library& library);

/**
    Declares the status classes in library, in their registration order: SuccessStatus, Issue
    (abstract), LeafIssue, GroupIssue.
*/
void declareStatusClasses (Library& library);

/** Declares the enumeration "ActivationState" (active, activationRequested, inactive), whose
    instances are qel::ActivationState objects, in library. */
void declareActivationStateEnumeration (Library& library);

/** Declares the class SoftwareVersion in library. */
void declareSoftwareVersionClass (Library& library);

/**
    Declares the execution-context classes in library, in their registration order:
    ExecutionContext (abstract), ToStringExecutionContext, ToSuccessStatusExecutionContext
    (abstract: it needs a target).
*/
void declareExecutionContextClasses (Library& library);

/** Declares the abstract class Program in library. */
void declareProgramClass (Library& library);

} // namespace qel
