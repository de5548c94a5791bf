// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Type/Implementation/VolatileTransactionScope.h"

namespace vimor
{
#if VIMOR_HAS_TRANSACTIONS
// Holds a volatile transaction open on the object through the builder member, from construction to
// destruction; without framework transactions both do nothing.
VolatileTransactionScope::VolatileTransactionScope (qel::Object& object) : builder (object)
{
}
#else
VolatileTransactionScope::VolatileTransactionScope (qel::Object&)
{
}
#endif

VolatileTransactionScope::~VolatileTransactionScope() = default;

} // namespace vimor
