// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Tool/LinkHost.h"

#include "Libraries/Framework/Object/Object.h"

namespace vimor
{
// Climbs the parent chain from an object, starting at its parent and never testing the object
// itself, and flags the first LinkHost met so that its evaluator sees a change.
LinkHost* findLinkHost (const qel::Object& object)
{
    for (auto* parent = object.getParent(); parent != nullptr; parent = parent->getParent())
        if (auto* host = dynamic_cast<LinkHost*> (parent))
            return host;
    return nullptr;
}

void flagLinkHost (const qel::Object& object)
{
    if (auto* host = findLinkHost (object))
        host->setLinkChanged (true);
}

} // namespace vimor
