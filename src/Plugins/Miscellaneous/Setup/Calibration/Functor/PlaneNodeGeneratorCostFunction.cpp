// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/Calibration/Functor/PlaneNodeGeneratorCostFunction.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Layer/3d/NodeGenerator.h"
#include "Plugins/Miscellaneous/Setup/Calibration/CostFunctionChain.h"

namespace vimor
{
// Scales a chain's point by a plane's width and height. createCostFunction checks the element and
// the previous cost function, finds a slot for each of the two sizes and makes a link over the
// previous one. At evaluation the link first gets the inner point, then multiplies x and z by the
// sizes read from the parameters. One template body serves doubles and Jets, so values and
// derivatives come from the same arithmetic.
class PlaneNodeGeneratorCostFunction::PlaneSizeFunctor : public TransformingChainFunctor
{
public:
    PlaneSizeFunctor (CeresProblemBuilder& builder, ceres::CostFunction* inner, const CeresVariableSlot* width, const CeresVariableSlot* height)
        : TransformingChainFunctor (builder, inner), width (width), height (height)
    {
        declareSlots ({ width, height });
    }

    bool evaluate (const double* parameters, double* outputs) const override { return compute (parameters, outputs); }
    bool evaluate (const Jet* parameters, Jet* outputs) const override { return compute (parameters, outputs); }

private:
    template <typename T>
    bool compute (const T* parameters, T* outputs) const
    {
        T point[3];
        // A failure of the inner function is passed on before any output is written.
        if (! evaluateInner (parameters, point))
            return false;
        // The point (0.5, 0, -0.5) with width 4 and height 2 becomes (2, 0, -1): height acts on z,
        // and y passes through.
        outputs[0] = point[0] * read (width, parameters);
        outputs[1] = point[1];
        outputs[2] = point[2] * read (height, parameters);
        return true;
    }

    const CeresVariableSlot* width;
    const CeresVariableSlot* height;
};

std::vector<qel::Object*> PlaneNodeGeneratorCostFunction::getUsedVariables()
{
    std::vector<qel::Object*> used;
    appendUsedVariables (used);
    return used;
}

void PlaneNodeGeneratorCostFunction::appendUsedVariables (std::vector<qel::Object*>& used)
{
    // An element of another type adds nothing; what used already holds stays in place.
    if (auto* plane = qel::dynamicCast<PlaneNodeGenerator> (element.get()))
        CeresProblemBuilder::appendSize2dReals (used, plane->size);
}

ceres::CostFunction* PlaneNodeGeneratorCostFunction::createCostFunction (CeresProblemBuilder& builder, const qel::State&, const CostTermList&,
                                                                         ceres::CostFunction* previous, juce::String& message)
{
    auto* plane = getTypedElement<PlaneNodeGenerator> (message);
    if (plane == nullptr)
        return nullptr;
    // Checked before the slots are looked up: when this returns null, previous has not been handed
    // to a link.
    if (! TransformingChainFunctor::acceptsInner (previous, plane, message))
        return nullptr;
    auto* width = findSlot (builder, plane->size.getWidthObject());
    auto* height = findSlot (builder, plane->size.getHeightObject());
    return makeChainLink<PlaneSizeFunctor> (builder, 3, builder, previous, width, height);
}

} // namespace vimor
