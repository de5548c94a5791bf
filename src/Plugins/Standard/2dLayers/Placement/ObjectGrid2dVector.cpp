// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Placement/ObjectGrid2dVector.h"

namespace vimor
{
juce::String& ObjectGrid2dVector::getElementLabel (juce::String& out, int index) const
{
    if (columns == 0 || index < 0)
        return ObjectOwnedVector::getElementLabel (out, index);
    out = "Point " + juce::String ((std::uint32_t) index % columns + 1) + " - " + juce::String ((std::uint32_t) index / columns + 1);
    return out;
}

void ObjectGrid2dVector::copyTo (qel::Object& destination) const
{
    ObjectOwnedVector::copyTo (destination);
    if (auto* grid = dynamic_cast<ObjectGrid2dVector*> (&destination))
        grid->setDimensions (columns, rows);
}

qel::TemplateGeneratedClass* Grid2dVectorClassGenerator::createGeneratedClass()
{
    return new qel::FixedBaseGeneratedClass<ObjectGrid2dVector> ("ObjectGrid2dVector", "Grid of %1s", "ObjectGrid2dVector");
}

void Grid2dVectorClassGenerator::declareParameters (qel::ExecutionContext&)
{
    declareParameter ("target", "Object");
}

} // namespace vimor
