// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

namespace qel
{
class Library;

/** Declares the classes "Message" (abstract, base "Object"), "MessageProcessor" (abstract, base
    "NameableObject") and "StoreMessageProcessor" in the library, in that order; the framework's
    standard library calls it. */
void declareMessageClasses (Library& library);

} // namespace qel
