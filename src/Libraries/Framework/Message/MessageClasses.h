// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

namespace qel
{
class Library;

/** Declares the classes "Message" (abstract, base "Object"), "MessageProcessor" (abstract, base
    "NameableObject") and "StoreMessageProcessor" in the library, in that order; the framework's
    standard library calls it. */
void declareMessageClasses (Library& library);

/** Declares "RemoteCallResultMessage" (base "Message"), "RemoteCall" (abstract, base "Message") and
    "MirroringRequestRemoteCall" (base "RemoteCall"), in that order. */
void declareRemoteCallClasses (Library& library);

/** Declares "DiffObjectSpaceMessage", "MirroringMessage" and "ClearObjectSpaceMessage" (each with
    base "Message"), in that order. */
void declareMirroringMessageClasses (Library& library);

} // namespace qel
