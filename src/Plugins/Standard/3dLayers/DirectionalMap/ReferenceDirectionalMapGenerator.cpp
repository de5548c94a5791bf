// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/DirectionalMap/ReferenceDirectionalMapGenerator.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace vimor
{
void ReferenceDirectionalMapGenerator::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ReferenceDirectionalMapGenerator::referencer, "Referencer(DirectionalMapGenerator)", "referencer");
}

ReferenceDirectionalMapGenerator::ReferenceDirectionalMapGenerator()
{
    qel::parentDeclaredMembers (*this);
}

qel::Object* ReferenceDirectionalMapGenerator::getDirectionalMap()
{
    // A null answer may be a cycle: the outer acquisition stays, so nothing is released then.
    auto* referenced = referencer.acquire (referencer.shared.getValue());
    if (referenced == nullptr)
        return nullptr;
    auto* map = referenced->getDirectionalMap();
    referencer.releaseReferencedElement();
    return map;
}

} // namespace vimor
