// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Project/Stage/FixtureType.h"

#include "Libraries/VimorSDK/Project/Pipeline/ContentArea.h"

namespace vimor
{
// Parents the change triggers to the type and answers questions about linked content areas. Both
// queries collect the areas afresh through collectLinkedElements on each call, so they keep no
// copy that could go stale.
FixtureType::FixtureType()
{
    for (qel::Object* trigger : { &dmxLayoutChanged, &uvLayoutChanged, &geometryChanged })
        trigger->setParent (this);
}

ContentArea* FixtureType::getLinkedContentArea()
{
    qel::Selection<ContentArea> linked;
    collectLinkedElements (linked);
    return linked.size() > 0 ? linked.get (0) : nullptr;
}

bool FixtureType::isLinkedTo (ContentArea& area)
{
    qel::Selection<ContentArea> linked;
    collectLinkedElements (linked);
    return linked.contains (&area);
}

} // namespace vimor
