// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/Calibration/CostFunctionChain.h"

#include <vector>

namespace vimor
{
// Evaluates chains of linked functors as Ceres cost functions over a single parameter block.
// Evaluate runs the last link's functor, which calls the link before it on the same parameters, on
// plain doubles or on jets in passes of eight derivatives. Links are built front to back: each
// TransformingChainFunctor takes over the previous cost function, and makeChainCostFunction
// records the new one with the builder, where the next link looks up its functor.
ChainCostFunction::ChainCostFunction (std::unique_ptr<ChainFunctor> newFunctor, int numOutputs) : functor (std::move (newFunctor))
{
    SetNumResiduals (numOutputs);
}

void ChainCostFunction::remake (int numOutputs)
{
    // Ceres appends each declared block to this list, so a size left from the earlier problem
    // would make the next one a second block.
    mutable_parameter_block_sizes()->clear();
    SetNumResiduals (numOutputs);
}

bool ChainCostFunction::Evaluate (const double* const* parameters, double* residuals, double** jacobians) const
{
    const auto& sizes = parameter_block_sizes();
    const int numParameters = sizes.empty() ? 0 : sizes.front();
    // Ceres passes a null jacobians[0] when it wants no derivatives for the block; one evaluation
    // on doubles is then enough.
    if (jacobians == nullptr || numParameters == 0 || jacobians[0] == nullptr)
        return (*functor) (parameters, residuals);

    // Passes of eight derivatives: in each, every parameter's jet holds its value, and the eight
    // parameters of the pass their seeds; the residuals are the last pass's.
    using Jet = ChainFunctor::Jet;
    constexpr int stride = ChainFunctor::stride, onStack = 32;
    const int numOutputs = num_residuals();
    Jet inputsOnStack[onStack], outputsOnStack[onStack];
    std::vector<Jet> inputsOnHeap, outputsOnHeap;
    Jet* inputs = inputsOnStack;
    Jet* outputs = outputsOnStack;
    if (numParameters > onStack)
    {
        inputsOnHeap.resize ((size_t) numParameters);
        inputs = inputsOnHeap.data();
    }
    if (numOutputs > onStack)
    {
        outputsOnHeap.resize ((size_t) numOutputs);
        outputs = outputsOnHeap.data();
    }
    const double* values = parameters[0];
    // Rounds up: 9 parameters give (9 + 7) / 8 = 2 passes, the second seeding only parameter 8, in
    // derivative slot 0.
    const int numPasses = (numParameters + stride - 1) / stride;
    for (int pass = 0; pass < numPasses; ++pass)
    {
        const int first = pass * stride;
        for (int j = 0; j < numParameters; ++j)
        {
            inputs[j].a = values[j];
            inputs[j].v.setZero();
            if (j >= first && j < first + stride)
                inputs[j].v[j - first] = 1.0;
        }
        const Jet* blocks[1] = { inputs };
        if (! (*functor) (blocks, outputs))
            return false;
        // Jacobians are stored row by row, one row per output: with 9 parameters, the derivative
        // of output 1 by parameter 8 goes to 1 * 9 + 8 = 17.
        for (int j = first; j < numParameters && j < first + stride; ++j)
            for (int k = 0; k < numOutputs; ++k)
                jacobians[0][k * numParameters + j] = outputs[k].v[j - first];
        if (pass == numPasses - 1)
            for (int k = 0; k < numOutputs; ++k)
                residuals[k] = outputs[k].a;
    }
    return true;
}

TransformingChainFunctor::TransformingChainFunctor (CeresProblemBuilder& builder, ceres::CostFunction* inner)
    : innerFunctor (builder.findChainFunctor (inner)), constantsHold (&builder.getConstantsHold())
{
    // Exactly one of innerOwned and innerAdaptor takes ownership of inner, since the adaptor
    // deletes the cost function it wraps; giving it to both would delete it twice.
    if (innerFunctor != nullptr)
        innerOwned.reset (inner);
    else
        innerAdaptor = std::make_unique<ceres::DynamicCostFunctionToFunctor> (inner);
    // A cost function the builder did not make may read anything.
    innerDependsOnParameters = innerFunctor == nullptr || innerFunctor->dependsOnParameters();
}

bool TransformingChainFunctor::acceptsInner (const ceres::CostFunction* previous, const Element* element, juce::String& message)
{
    // Three is a hard limit: evaluateInner keeps a constant point in an array of three doubles.
    if (previous != nullptr && previous->num_residuals() == 3)
        return true;
    message = "Could not find the point carried by " + (element != nullptr ? element->getFriendlyName() : juce::String());
    return false;
}

const CeresVariableSlot* findSlot (CeresProblemBuilder& builder, qel::Object* object)
{
    // An object that is not a real yields a null slot, which ChainFunctor::read turns into the
    // value 0.
    auto* real = qel::dynamicCast<qel::Real> (object);
    return real != nullptr ? &builder.registerVariable (*real) : nullptr;
}

ceres::CostFunction* makeChainCostFunction (CeresProblemBuilder& builder, std::unique_ptr<ChainFunctor> functor, int numOutputs)
{
    auto* costFunction = new ChainCostFunction (std::move (functor), numOutputs);
    builder.recordCostFunction (*costFunction);
    return costFunction;
}

} // namespace vimor
