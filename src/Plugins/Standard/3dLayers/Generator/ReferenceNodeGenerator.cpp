// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Generator/ReferenceNodeGenerator.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace vimor
{
void ReferenceNodeGenerator::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ReferenceNodeGenerator::referencer, "Referencer(NodeGenerator)", "referencer");
}

ReferenceNodeGenerator::ReferenceNodeGenerator()
{
    qel::parentDeclaredMembers (*this);
}

Geometry* ReferenceNodeGenerator::getGeometry (GraphicsRenderer& renderer)
{
    // A null answer may be a cycle: the outer acquisition stays, so nothing is released then.
    auto* referenced = referencer.acquire (referencer.shared.getValue());
    if (referenced == nullptr)
        return nullptr;
    auto* geometry = referenced->generateGeometry (renderer);
    referencer.releaseReferencedElement();
    return geometry;
}

} // namespace vimor
