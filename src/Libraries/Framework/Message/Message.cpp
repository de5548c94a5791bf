// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Message/Message.h"

#include "Libraries/Framework/Space/ObjectSpaceScope.h"

namespace qel
{
// Gives messages a default action that does nothing and finds their scope through the origin and
// the calling thread's service.
void Message::process (ExecutionContext&) {}

ObjectSpaceScope* Message::findOriginScope() const
{
    // Without an origin, the current service is not even looked up.
    if (origin == nullptr)
        return nullptr;
    auto* service = findCurrentService();
    return service != nullptr ? origin->getObjectSpaceScope (*service) : nullptr;
}

} // namespace qel
