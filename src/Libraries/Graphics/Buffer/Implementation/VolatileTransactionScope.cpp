// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/Buffer/Implementation/VolatileTransactionScope.h"

namespace graphics
{
// Object spaces record no transactions yet: until they do, the changes go out one by one as they
// are made, which is what a space without recording does with a volatile transaction too.
VolatileTransactionScope::VolatileTransactionScope (qel::Object&) noexcept {}

VolatileTransactionScope::~VolatileTransactionScope() = default;

} // namespace graphics
