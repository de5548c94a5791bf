// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/QelForward.h"

namespace graphics
{
/** Groups the changes made to an object during a scope into one unnamed volatile transaction of
    the object's space; nothing for an object without space. */
class VolatileTransactionScope
{
public:
    /** Opens the transaction. */
    explicit VolatileTransactionScope (qel::Object& object) noexcept;
    /** Closes it. */
    ~VolatileTransactionScope();
    VolatileTransactionScope (const VolatileTransactionScope&) = delete;
    VolatileTransactionScope& operator= (const VolatileTransactionScope&) = delete;
};

} // namespace graphics
