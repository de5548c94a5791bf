// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

namespace qel
{
class Library;

/** Declares the abstract class "Service" (base "MessageProcessor") in the library; the framework's
    standard library calls it. */
void declareServiceClass (Library& library);

/** Declares the enumeration "TaskState" (uninitialized, running, canceled, terminated), whose
    instances are qel::TaskState objects. */
void declareTaskStateEnumeration (Library& library);

/** Declares "Task" (abstract, base "NameableObject") and "GroupTask" (base "Task"), in that order. */
void declareTaskClasses (Library& library);

} // namespace qel
