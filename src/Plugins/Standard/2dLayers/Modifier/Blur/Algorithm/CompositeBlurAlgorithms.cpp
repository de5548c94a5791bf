// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Modifier/Blur/Algorithm/CompositeBlurAlgorithms.h"

#include "Libraries/Framework/Object/TypedClass.h"

#include <algorithm>

namespace vimor
{
void shareBlurBudget (int budget, const std::vector<BlurAlgorithm*>& passes)
{
    const int n = (int) passes.size();
    if (n == 0)
        return;
    const int share = (budget + n - 1) / n;
    int remaining = budget;
    for (auto* pass : passes)
    {
        const int given = std::min (share, remaining);
        pass->setBudget (std::max (given, 1));
        remaining -= given;
    }
}

void CompositeBlurAlgorithm::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&CompositeBlurAlgorithm::passes, "OwnedVector(BlurAlgorithm)", "passes",
                { { "default", "{=> 'DirectionalBlurAlgorithm void, => 'DirectionalBlurAlgorithm {direction=\"90 deg\"}}" } });
}

CompositeBlurAlgorithm::CompositeBlurAlgorithm()
{
    passes.setParent (this);
}

std::vector<BlurAlgorithm*> CompositeBlurAlgorithm::getActivePasses() const
{
    std::vector<BlurAlgorithm*> active;
    for (auto* element : passes.getElements())
        if (auto* pass = dynamic_cast<BlurAlgorithm*> (element); pass != nullptr && pass->isActiveAlgorithm())
            active.push_back (pass);
    return active;
}

void CompositeBlurAlgorithm::setBudget (int newBudget)
{
    BlurAlgorithm::setBudget (newBudget);
    shareBlurBudget (budget.getValue(), getActivePasses());
}

std::uint64_t CompositeBlurAlgorithm::computePerfectBudget (const BlurRequest& request)
{
    std::uint64_t sum = 0;
    for (auto* pass : getActivePasses())
        sum += pass->computePerfectBudget (request);
    return sum;
}

void CompositeBlurAlgorithm::collectUsedElements (HelpersHost& helpers)
{
    BlurAlgorithm::collectUsedElements (helpers);
    for (auto* pass : getActivePasses())
        pass->collectUsedElements (helpers);
}

//==============================================================================
glm::vec2 MultiPassBlurAlgorithm::getMaximumDownSampling()
{
    glm::vec2 result (1.0f, 1.0f);
    for (auto* pass : getActivePasses())
        result = glm::max (result, pass->getMaximumDownSampling());
    return result;
}

Texture* MultiPassBlurAlgorithm::blur (const BlurRequest& request, Texture* input)
{
    radius.setValue (std::max (0.0, request.radius));
    Texture* current = input;
    for (auto* pass : getActivePasses())
    {
        current = pass->blur (request, current);
        if (current == nullptr)
            return nullptr;
    }
    return current;
}

} // namespace vimor
