// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

namespace qel
{
class Library;

/** Declares "Transaction" (abstract, base "NameableObject"), "DummyTransaction",
    "CompositeTransaction", "MirroredTransaction" (abstract), "CreateObjectMirroredTransaction",
    "UpdateObjectMirroredTransaction", "DestroyObjectMirroredTransaction" (each with the base before
    it in the family) and "History" (base "Object"), in that order; the framework's standard
    library calls it. */
void declareTransactionClasses (Library& library);

} // namespace qel
