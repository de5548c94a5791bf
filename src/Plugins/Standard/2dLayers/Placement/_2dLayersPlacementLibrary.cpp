// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Placement/_2dLayersPlacementLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Standard/2dLayers/Placement/Canvas2dTangent.h"
#include "Plugins/Standard/2dLayers/Placement/Parametric2dPlacement.h"

#include <new>

namespace vimor
{
_2dLayersPlacementLibrary::_2dLayersPlacementLibrary()
{
    qel::declareClass<Canvas2dTangent> (*this, "Canvas2dTangent", "Object");
    qel::declareClass<Placement2dScale> (*this, "Placement2dScale", "Object", { .isAbstract = true });
    qel::declareClass<SizePlacement2dScale> (*this, "SizePlacement2dScale", "Placement2dScale");
    qel::declareClass<ScaleFactorPlacement2dScale> (*this, "ScaleFactorPlacement2dScale", "Placement2dScale");
    qel::declareClass<Placement2dScaleOwnedPointer> (*this, "Placement2dScaleOwnedPointer", "OwnedPointer(Placement2dScale)");
    qel::declareClass<Parametric2dPlacement> (*this, "Parametric2dPlacement", "Placement2d");
}

_2dLayersPlacementLibrary::~_2dLayersPlacementLibrary()
{
    const auto classes = getClasses();
    for (auto it = classes.rbegin(); it != classes.rend(); ++it)
        removeClass (*it);
}

juce::String _2dLayersPlacementLibrary::getName() const
{
    return "Placement";
}

qel::Library* create2dLayersPlacementLibrary()
{
    return new (std::nothrow) _2dLayersPlacementLibrary();
}

} // namespace vimor
