// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/Calibration/Functor/PositionOrientationSize3dPlacementCostFunction.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Layer/3d/PositionOrientation3dPlacement.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Functor/PlacementFunctor.h"

namespace vimor
{
// Puts a placement with a size into a chain, as a link that can also scale. The functor is
// PlacementFunctor under a type of its own; createCostFunction checks the element and the previous
// cost function, has the placement prepared together with its size and passes the resulting slots
// on. Preparing changes the placement itself, so it comes after both checks have passed.
class PositionOrientationSize3dPlacementCostFunction::PositionOrientationSize3DPlacementFunctor : public PlacementFunctor
{
public:
    using PlacementFunctor::PlacementFunctor;
};

std::vector<qel::Object*> PositionOrientationSize3dPlacementCostFunction::getUsedVariables()
{
    std::vector<qel::Object*> used;
    appendUsedVariables (used);
    return used;
}

void PositionOrientationSize3dPlacementCostFunction::appendUsedVariables (std::vector<qel::Object*>& used)
{
    // Nine reals for a matching element, none for another type. The size comes last, after the six
    // reals that a placement without size has too.
    if (auto* placement = qel::dynamicCast<PositionOrientationSize3dPlacement> (element.get()))
    {
        CeresProblemBuilder::appendVector3dReals (used, placement->position);
        CeresProblemBuilder::appendEulerAnglesReals (used, placement->orientation);
        CeresProblemBuilder::appendSize3dReals (used, placement->size);
    }
}

ceres::CostFunction* PositionOrientationSize3dPlacementCostFunction::createCostFunction (CeresProblemBuilder& builder, const qel::State& termData, const CostTermList&,
                                                                                         ceres::CostFunction* previous, juce::String& message)
{
    auto* placement = getTypedElement<PositionOrientationSize3dPlacement> (message);
    if (placement == nullptr || ! TransformingChainFunctor::acceptsInner (previous, placement, message))
        return nullptr;
    // Read by the link's constructor before anything prepares again.
    const auto& slots = preparedPlacements.prepare (builder, *placement, &placement->size);
    // The true goes with the size given to prepare, which fills the three size slots. readToLocal
    // yields true only for a boolean true, so a term with any other option carries the point from
    // local to world space.
    return makeChainLink<PositionOrientationSize3DPlacementFunctor> (builder, 3, builder, previous, PlacementFunctor::readToLocal (termData), slots, true, placement->anchor.getVector());
}

} // namespace vimor
