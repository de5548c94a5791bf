// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/Type/RenderingGammaProvider.h"

#include "Libraries/Framework/Object/Class.h"
#include "Libraries/Graphics/Type/GammaValue.h"

namespace graphics
{
bool findColorGammaExponent (const qel::Object& colour, double& exponent)
{
    const qel::Object* providerObject = nullptr;
    const RenderingGammaProvider* provider = nullptr;
    for (auto* owner = colour.getParent(); owner != nullptr && provider == nullptr; owner = owner->getParent())
    {
        provider = dynamic_cast<const RenderingGammaProvider*> (owner);
        providerObject = owner;
    }
    if (provider == nullptr)
        return false;

    const double gamma = provider->getRenderingGamma().getValue();
    if (gamma == 2.2)
        return false;

    // Elements declare ignoreGamma on properties that hold data rather than colour.
    if (auto* holder = providerObject->getParent())
        if (auto* holderClass = holder->getClass(); holderClass != nullptr && holderClass->getVariableBooleanAttribute (holder->getVariableSignatureInParent(), "ignoreGamma", false))
            return false;

    exponent = 2.2 / gamma;
    return true;
}

RenderingGammaProvider* findRenderingGammaProviderAncestor (const qel::Object& object, int depth)
{
    for (auto* ancestor = object.getParent(); ancestor != nullptr && depth != 0; ancestor = ancestor->getParent(), --depth)
        if (auto* provider = dynamic_cast<RenderingGammaProvider*> (ancestor))
            return provider;
    return nullptr;
}

} // namespace graphics
