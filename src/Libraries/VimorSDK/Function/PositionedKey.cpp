// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Function/PositionedKey.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/Number.h"

#include <cmath>
#include <limits>

namespace vimor
{
void PositionedKey::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("displayInElementTree", "False");
}

void PositionedKey::declareVariables (qel::DeclarationContext& c)
{
    c.variableAttribute ("activation", "visible", "False");
}

qel::Object* PositionedKey::getValueVariable()
{
    return nullptr;
}

void PositionedKey::transformPosition (double offset, double scale)
{
    if (auto* number = qel::dynamicCast<qel::Number> (getPositionVariable()))
        number->setRealValue (number->getRealValue() * scale + offset);
}

double PositionedKey::getPositionValue()
{
    auto* number = qel::dynamicCast<qel::Number> (getPositionVariable());
    return number != nullptr ? number->getRealValue() : 0.0;
}

double PositionedKey::getEndPosition (PositionedKey& key)
{
    const double position = key.getPositionValue();
    auto* length = qel::dynamicCast<qel::Number> (key.getLengthVariable());
    if (length == nullptr)
        return position;
    const double l = length->getRealValue();
    constexpr double largest = std::numeric_limits<double>::max();
    if (std::isinf (l) || l == largest)
        return largest;
    return position + l;
}

std::int64_t PositionedKey::getSortPriority() const
{
    return 0;
}

//==============================================================================
bool PositionedKeyContainer::comesBefore (PositionedKey& a, int ia, PositionedKey& b, int ib)
{
    const double pa = a.getPositionValue(), pb = b.getPositionValue();
    if (pa != pb && std::isfinite (pa) && std::isfinite (pb))
        return pa < pb;
    const auto qa = a.getSortPriority(), qb = b.getSortPriority();
    if (qa == qb)
        return ia < ib;
    return qa < qb;
}

void PositionedKeyContainer::sortKeys()
{
    auto& keys = getKeys();
    const int n = keys.size();
    if ((int) sortedIndices.size() == n)
        return;
    // Insertion keeps this well defined for NaN positions, where the order is not a strict weak
    // ordering; rebuilding only happens when the key count changes.
    sortedIndices.clear();
    sortedIndices.reserve ((size_t) n);
    for (int i = 0; i < n; ++i)
    {
        auto* key = static_cast<PositionedKey*> (keys.getElement (i));
        size_t at = sortedIndices.size();
        while (at > 0)
        {
            const int j = sortedIndices[at - 1];
            if (! comesBefore (*key, i, *static_cast<PositionedKey*> (keys.getElement (j)), j))
                break;
            --at;
        }
        sortedIndices.insert (sortedIndices.begin() + (std::ptrdiff_t) at, i);
    }
}

PositionedKey* PositionedKeyContainer::getSortedKey (int sortedIndex)
{
    sortKeys();
    return static_cast<PositionedKey*> (getKeys().getElement (sortedIndices[(size_t) sortedIndex]));
}

} // namespace vimor
