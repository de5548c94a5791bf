// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Class tests by class name, for the classes of components above the elements (documents,
// projects, cue transports, animation banks): they may not be loaded at all.
#pragma once

#include "Libraries/Framework/QelForward.h"

#include <juce_core/juce_core.h>

namespace vimor::namedClasses
{
/** Whether object is not null and its class inherits from the registered class of that name
    (false while none is registered). */
bool isOfClass (const qel::Object* object, const char* className);

/** The nearest ancestor of object within maxDepth steps (-1 or -2: unlimited; 0: none) whose
    class inherits from the class of that name; null. */
qel::Object* findParentOfClass (const qel::Object* object, const char* className, int maxDepth);

/** object when it is of the class, else its parent when it is, else the parent's nearest ancestor
    of the class; null. */
qel::Object* findSelfOrParentOfClass (const qel::Object* object, const char* className);

/** Whether the calling thread's service bears that name. */
bool isServiceThreadNamed (const char* serviceName);

} // namespace vimor::namedClasses
