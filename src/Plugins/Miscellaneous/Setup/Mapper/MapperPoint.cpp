// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/Mapper/MapperPoint.h"

#include "Plugins/Miscellaneous/Setup/Mapper/MapperGrid.h"

#include <algorithm>

namespace vimor
{
// Defines grid points whose input side is locked while a locator is set, and the point list that
// names them and keeps its grid in step. When a point is about to go, the list first has the grid
// rework its cells, and a flag held on the grid stops that step from starting itself again. A
// point's label is its locator's name when there is one, otherwise letters worked out from its
// index.
void MapperPoint::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&MapperPoint::locator, "WeakPointer(PointLocator)", "locator");
    c.variable (&MapperPoint::input, "Canvas2dPosition", "input");
    c.variable (&MapperPoint::output, "Canvas2dPosition", "output");
}

MapperPoint::MapperPoint() : MapperPoint (glm::vec2 (0.0f))
{
}

MapperPoint::MapperPoint (const glm::vec2& position) : qel::Object (staticMetaClass), input (position), output (position)
{
    qel::parentDeclaredMembers (*this);
}

bool MapperPoint::isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    if (! qel::Object::isVariableEditable (variable, declarator))
        return false;
    if (variable != &input)
        return true;
    // Declared just for input, the one variable whose answer reads locator.
    declarator.declareDependency (const_cast<qel::WeakPointer<PointLocator>*> (&locator));
    return locator.isNull();
}

//==============================================================================
juce::String& MapperPointOwnedVector::getElementLabel (juce::String& out, int index) const
{
    if (index >= 0 && index < size())
        if (auto* pointLocator = get (index)->locator.get())
            return out = pointLocator->getFriendlyName();
    return out = getLetterLabel (index);
}

void MapperPointOwnedVector::aboutToRemove (int index, bool)
{
    if (grid == nullptr || grid->removingPoint)
        return;
    // Set before the call, so a removal from this list inside removePoint returns at the test
    // above instead of recursing.
    grid->removingPoint = true;
    grid->removePoint (index);
    grid->removingPoint = false;
}

juce::String MapperPointOwnedVector::getLetterLabel (int index)
{
    // Bijective base 26: "Z" is followed by "AA", so no two indices share a label.
    juce::String label;
    // Index 27 gives n = 28: 27 % 26 = 1 adds B, then n = 27 / 26 = 1 puts A in front, so AB. The
    // 64-bit n keeps the + 1 from overflowing at the largest int.
    for (std::int64_t n = (std::int64_t) std::max (index, 0) + 1; n > 0; n = (n - 1) / 26)
        label = juce::String::charToString ((juce::juce_wchar) ('A' + (n - 1) % 26)) + label;
    return label;
}

} // namespace vimor
