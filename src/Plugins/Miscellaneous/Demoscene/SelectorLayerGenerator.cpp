// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Demoscene/SelectorLayerGenerator.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace vimor
{
// Forwards texture and resolution requests to one generator out of a list, chosen by an integer
// selector. The choice is worked out anew on each request, so a changed selector or list takes
// effect at the next call.
void SelectorLayerGenerator::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&SelectorLayerGenerator::generators, "OwnedVector(LayerGenerator)", "generators", { { "displayInElementTree", "True" } });
    c.variable (&SelectorLayerGenerator::selector, "PositiveInteger", "selector");
}

SelectorLayerGenerator::SelectorLayerGenerator()
{
    qel::parentDeclaredMembers (*this);
}

LayerGenerator* SelectorLayerGenerator::getSelectedGenerator() const
{
    const auto count = (std::uint64_t) generators.size();
    // Also keeps the modulo below from dividing by zero.
    if (count == 0)
        return nullptr;
    // Selectors past the end wrap around: with 3 generators, selector 7 picks index 1.
    return generators.get ((int) ((std::uint64_t) selector.getValue() % count));
}

Texture* SelectorLayerGenerator::getRawTexture()
{
    auto* chosen = getSelectedGenerator();
    return chosen != nullptr ? chosen->getTexture() : nullptr;
}

glm::vec2 SelectorLayerGenerator::getSize() const
{
    // Zero whatever is selected, unlike getResolution, which asks the chosen generator.
    return glm::vec2 (0.0f);
}

glm::vec2 SelectorLayerGenerator::getResolution() const
{
    auto* chosen = getSelectedGenerator();
    return chosen != nullptr ? chosen->getResolution() : glm::vec2 (0.0f);
}

} // namespace vimor
