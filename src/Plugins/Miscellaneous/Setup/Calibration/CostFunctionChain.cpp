// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/Calibration/CostFunctionChain.h"

namespace vimor
{
TransformingChainFunctor::TransformingChainFunctor (CeresProblemBuilder& builder, ceres::CostFunction* inner)
    : innerFunctor (builder.findChainFunctor (inner)), constantsHold (&builder.getConstantsHold())
{
    if (innerFunctor != nullptr)
        innerOwned.reset (inner);
    else
        innerAdaptor = std::make_unique<ceres::DynamicCostFunctionToFunctor> (inner);
    // A cost function the builder did not make may read anything.
    innerDependsOnParameters = innerFunctor == nullptr || innerFunctor->dependsOnParameters();
}

bool TransformingChainFunctor::acceptsInner (const ceres::CostFunction* previous, const Element* element, juce::String& message)
{
    if (previous != nullptr && previous->num_residuals() == 3)
        return true;
    message = "Could not find the point carried by " + (element != nullptr ? element->getFriendlyName() : juce::String());
    return false;
}

const CeresVariableSlot* findSlot (CeresProblemBuilder& builder, qel::Object* object)
{
    auto* real = qel::dynamicCast<qel::Real> (object);
    return real != nullptr ? &builder.registerVariable (*real) : nullptr;
}

ceres::CostFunction* makeChainCostFunction (CeresProblemBuilder& builder, std::unique_ptr<ChainFunctor> functor, int numOutputs)
{
    auto& link = *functor;
    auto* costFunction = new ChainCostFunction (functor.release());
    costFunction->SetNumResiduals (numOutputs);
    builder.recordCostFunction (*costFunction, link);
    return costFunction;
}

} // namespace vimor
