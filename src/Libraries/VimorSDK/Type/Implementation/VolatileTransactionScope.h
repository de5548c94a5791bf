// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/QelForward.h"

// The scope records through the framework's transactions where the framework has them; without
// them, changes go out one by one as they are made, as they do in a space that records nothing.
#if __has_include("Libraries/Framework/Transaction/TransactionBuilder.h")
#define VIMOR_HAS_TRANSACTIONS 1
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#endif

namespace vimor
{
/** Groups the changes made to an object during a scope into one unnamed volatile transaction of
    the object's space; nothing for an object without space. */
class VolatileTransactionScope
{
public:
    /** Opens the transaction. */
    explicit VolatileTransactionScope (qel::Object& object);
    /** Closes it. */
    ~VolatileTransactionScope();
    VolatileTransactionScope (const VolatileTransactionScope&) = delete;
    VolatileTransactionScope& operator= (const VolatileTransactionScope&) = delete;

private:
#if VIMOR_HAS_TRANSACTIONS
    qel::VolatileTransactionBuilder builder;
#endif
};

} // namespace vimor
