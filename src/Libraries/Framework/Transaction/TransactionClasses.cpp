// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Transaction/TransactionClasses.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Transaction/History.h"
#include "Libraries/Framework/Transaction/Transaction.h"

namespace qel
{
// Registers the transaction classes and History with a library, giving each its name and the name
// of its base as strings. A base declared here comes before the classes that name it, as
// MirroredTransaction does before its create, update and destroy records. NameableObject and
// Object are named as bases but not declared here.
void declareTransactionClasses (Library& library)
{
    declareClass<Transaction> (library, "Transaction", "NameableObject", { .isAbstract = true });
    declareClass<DummyTransaction> (library, "DummyTransaction", "Transaction");
    declareClass<CompositeTransaction> (library, "CompositeTransaction", "Transaction");
    declareClass<MirroredTransaction> (library, "MirroredTransaction", "Transaction", { .isAbstract = true });
    declareClass<CreateObjectMirroredTransaction> (library, "CreateObjectMirroredTransaction", "MirroredTransaction");
    declareClass<UpdateObjectMirroredTransaction> (library, "UpdateObjectMirroredTransaction", "MirroredTransaction");
    declareClass<DestroyObjectMirroredTransaction> (library, "DestroyObjectMirroredTransaction", "MirroredTransaction");
    declareClass<History> (library, "History", "Object");
}

} // namespace qel
