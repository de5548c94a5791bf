// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/Calibration/Functor/PointLocatorCostFunction.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Miscellaneous/Setup/Calibration/CostFunctionChain.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Locators.h"

namespace vimor
{
// Starts a chain with a constant point. createCostFunction copies the locator's position into the
// functor, and both evaluate overloads write that copy out without looking at the parameters. A
// locator moved afterwards therefore shows up only once the cost function is made again.
class PointLocatorCostFunction::PointLocatorFunctor : public ChainFunctor
{
public:
    // The empty slot list matches an evaluation that reads no parameter. The functor owns ignored,
    // which is never evaluated and is deleted with it.
    PointLocatorFunctor (const glm::vec3& position, ceres::CostFunction* ignored) : position (position), ignored (ignored) { declareSlots ({}); }

    bool evaluate (const double*, double* outputs) const override { return compute (outputs); }
    bool evaluate (const Jet*, Jet* outputs) const override { return compute (outputs); }

private:
    template <typename T>
    bool compute (T* outputs) const
    {
        // A Jet made from a bare value has zero derivatives, so no parameter appears to move this
        // point.
        for (int i = 0; i < 3; ++i)
            outputs[i] = T ((double) position[i]);
        return true;
    }

    glm::vec3 position;
    std::unique_ptr<ceres::CostFunction> ignored;
};

ceres::CostFunction* PointLocatorCostFunction::createCostFunction (CeresProblemBuilder& builder, const qel::State&, const CostTermList&,
                                                                   ceres::CostFunction* previous, juce::String& message)
{
    auto* locator = getTypedElement<PointLocator> (message);
    if (locator == nullptr)
        return nullptr;
    return makeChainLink<PointLocatorFunctor> (builder, 3, locator->position.getVector(), previous);
}

} // namespace vimor
