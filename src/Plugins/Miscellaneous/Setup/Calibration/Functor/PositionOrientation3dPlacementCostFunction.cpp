// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/Calibration/Functor/PositionOrientation3dPlacementCostFunction.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Layer/3d/PositionOrientation3dPlacement.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Functor/PlacementFunctor.h"

namespace vimor
{
// Puts a placement without size into a chain. The functor adds nothing to PlacementFunctor but a
// type of its own; the work here is to check the element and the previous cost function, get the
// placement's slots from preparedPlacements and pass them on with the direction and the anchor.
// Chains of one problem that pass through the same placement share those slots.
class PositionOrientation3dPlacementCostFunction::PositionOrientation3DPlacementFunctor : public PlacementFunctor
{
public:
    using PlacementFunctor::PlacementFunctor;
};

std::vector<qel::Object*> PositionOrientation3dPlacementCostFunction::getUsedVariables()
{
    std::vector<qel::Object*> used;
    // Three position reals and three angles.
    used.reserve (6);
    appendUsedVariables (used);
    return used;
}

void PositionOrientation3dPlacementCostFunction::appendUsedVariables (std::vector<qel::Object*>& used)
{
    if (auto* placement = qel::dynamicCast<PositionOrientation3dPlacement> (element.get()))
    {
        // Position goes before orientation, the order in which the class lists its used variables.
        CeresProblemBuilder::appendVector3dReals (used, placement->position);
        CeresProblemBuilder::appendEulerAnglesReals (used, placement->orientation);
    }
}

ceres::CostFunction* PositionOrientation3dPlacementCostFunction::createCostFunction (CeresProblemBuilder& builder, const qel::State& termData, const CostTermList&,
                                                                                     ceres::CostFunction* previous, juce::String& message)
{
    auto* placement = getTypedElement<PositionOrientation3dPlacement> (message);
    if (placement == nullptr || ! TransformingChainFunctor::acceptsInner (previous, placement, message))
        return nullptr;
    // Read by the link's constructor before anything prepares again.
    const auto& slots = preparedPlacements.prepare (builder, *placement, nullptr);
    // The false goes with the null size given to prepare: the size slots are null then, so the
    // link must not read them. The anchor is handed over as a value, not as a slot, so the solver
    // cannot vary it.
    return makeChainLink<PositionOrientation3DPlacementFunctor> (builder, 3, builder, previous, PlacementFunctor::readToLocal (termData), slots, false, placement->anchor.getVector());
}

} // namespace vimor
