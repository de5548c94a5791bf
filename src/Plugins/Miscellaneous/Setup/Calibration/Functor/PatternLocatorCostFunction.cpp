// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/Calibration/Functor/PatternLocatorCostFunction.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Miscellaneous/Setup/Calibration/CostFunctionChain.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Locators.h"

namespace vimor
{
// Starts a chain at a fixed point: createCostFunction checks the term's index and copies that
// pattern point into a functor, which then gives the same three coordinates at every evaluation
// and reads no parameters.
class PatternLocatorCostFunction::PatternLocatorFunctor : public ChainFunctor
{
public:
    PatternLocatorFunctor (const PatternPoint& point, ceres::CostFunction* ignored) : point (point), ignored (ignored) { declareSlots ({}); }

    bool evaluate (const double*, double* outputs) const override { return compute (outputs); }
    bool evaluate (const Jet*, Jet* outputs) const override { return compute (outputs); }

private:
    template <typename T>
    bool compute (T* outputs) const
    {
        // On jets, converting from a plain double leaves all derivatives zero, so the point counts
        // as a constant.
        outputs[0] = T ((double) point.x);
        outputs[1] = T ((double) point.y);
        outputs[2] = T ((double) point.z);
        return true;
    }

    PatternPoint point;
    // Owned but not evaluated: a preceding cost function handed to this link is deleted with it.
    std::unique_ptr<ceres::CostFunction> ignored;
};

ceres::CostFunction* PatternLocatorCostFunction::createCostFunction (CeresProblemBuilder& builder, const qel::State& termData, const CostTermList&,
                                                                     ceres::CostFunction* previous, juce::String& message)
{
    auto* locator = getTypedElement<PatternLocator> (message);
    if (locator == nullptr)
        return nullptr;
    // An option that is no integer becomes -1 and fails the range test below: with 4 points, 0 to
    // 3 pass, while -1 and 4 are refused.
    const std::int64_t index = termData.getType() == qel::State::Type::integerType ? termData.getInteger() : -1;
    const auto points = locator->getPatternPoints();
    if (index < 0 || index >= (std::int64_t) points.size())
    {
        message = "Could not find pattern point " + juce::String (index) + " of " + locator->getFriendlyName();
        // previous has not been handed on yet, so it stays the caller's.
        return nullptr;
    }
    return makeChainLink<PatternLocatorFunctor> (builder, 3, points[(size_t) index], previous);
}

} // namespace vimor
