// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/Calibration/Functor/FrustumCostFunction.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Layer/3d/Frustum.h"
#include "Libraries/VimorSDK/Project/Stage/VideoProjector.h"
#include "Plugins/Miscellaneous/Setup/Calibration/CostFunctionChain.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace vimor
{
namespace
{
/** The video projector owning frustum (its owner, else its nearest projector ancestor); null. */
VideoProjector* findFrustumProjector (Frustum& frustum)
{
    if (auto* owner = qel::dynamicCast<VideoProjector> (frustum.getParent()))
        return owner;
    return frustum.findParentOfClass<VideoProjector>();
}

/** The throw ratio and the two shift components of frustum, found by name; false when one is missing. */
bool findFrustumOptics (Frustum& frustum, qel::Real*& throwRatio, qel::Real* (&shift)[2])
{
    throwRatio = qel::dynamicCast<qel::Real> (frustum.findVariable ("throwRatio"));
    auto* shiftObject = frustum.findVariable ("shift");
    for (int i = 0; i < 2; ++i)
        shift[i] = shiftObject != nullptr && shiftObject->getNumComponents() == 2 ? qel::dynamicCast<qel::Real> (shiftObject->getComponent (i)) : nullptr;
    return throwRatio != nullptr && shift[0] != nullptr && shift[1] != nullptr;
}

double frustumScalarOf (double value)
{
    return value;
}

double frustumScalarOf (const ChainFunctor::Jet& value)
{
    return value.a;
}
} // namespace

class FrustumCostFunction::FrustumFunctor : public TransformingChainFunctor
{
public:
    /** What the link reads: the throw ratio and the shift through slots, the rest once. */
    struct Data
    {
        const CeresVariableSlot* throwRatio = nullptr;
        const CeresVariableSlot* shift[2] {};
        double aspectRatio = 1.0, nearDistance = 0.1, farDistance = 100.0, rotation = 0.0;
    };

    FrustumFunctor (CeresProblemBuilder& builder, ceres::CostFunction* inner, const Data& data)
        // An unturned picture (the usual one) needs no sine: cos (±0) is 1 and sin (±0) is ±0.
        : TransformingChainFunctor (builder, inner), data (data), cosine (data.rotation == 0.0 ? 1.0 : std::cos (data.rotation)),
          sine (data.rotation == 0.0 ? data.rotation : std::sin (data.rotation))
    {
        declareSlots ({ data.throwRatio, data.shift[0], data.shift[1] });
    }

    bool evaluate (const double* parameters, double* outputs) const override { return compute (parameters, outputs); }
    bool evaluate (const Jet* parameters, Jet* outputs) const override { return compute (parameters, outputs); }

private:
    /** The frustum's projection T·R·T⁻¹·S·P applied to the point, divided by w, then mapped to
        the picture ((x + 1) / 2, (1 - y) / 2) with the depth unchanged. */
    template <typename T>
    bool compute (const T* parameters, T* outputs) const
    {
        T point[3];
        if (! evaluateInner (parameters, point))
            return false;
        // On the projector's plane the division by w has no meaning: the step is rejected.
        if (std::abs (frustumScalarOf (point[2])) < 1e-12)
            return false;
        const T t = read (data.throwRatio, parameters);
        const T shiftX = read (data.shift[0], parameters);
        const T shiftY = read (data.shift[1], parameters);
        const double n = data.nearDistance, f = data.farDistance;
        // P: 1 / tan (horizontal / 2) = 2t and 1 / tan (vertical / 2) = 2At for the projector's angles.
        // Constant factors are plain numbers: on jets they cost no product of derivatives.
        const T w = -point[2];
        T x = product (2.0 * t, point[0]);
        T y = product ((2.0 * data.aspectRatio) * t, point[1]);
        const T z = (-(f + n) / (f - n)) * point[2] + (-2.0 * f * n / (f - n));
        // S, then the image's rotation about its centre (0.5, 0.5) in clip coordinates.
        const T halfW = 0.5 * w;
        x += product (-shiftX, w) - halfW;
        y += product (shiftY, w) - halfW;
        const T turnedX = cosine * x - sine * y + halfW;
        const T turnedY = sine * x + cosine * y + halfW;
        outputs[0] = (quotient (turnedX, w) + 1.0) * 0.5;
        outputs[1] = (1.0 - quotient (turnedY, w)) * 0.5;
        outputs[2] = quotient (z, w);
        return true;
    }

    Data data;
    double cosine, sine;
};

bool FrustumCostFunction::findOptics (Frustum& frustum, qel::Real*& throwRatio, qel::Real* (&shift)[2])
{
    if (opticsFrustum.get() != &frustum)
    {
        opticsFrustum.set (&frustum, false);
        opticsFound = findFrustumOptics (frustum, opticsThrowRatio, opticsShift);
        opticsRotation = qel::dynamicCast<qel::Real> (frustum.findVariable ("rotation"));
    }
    throwRatio = opticsThrowRatio;
    shift[0] = opticsShift[0];
    shift[1] = opticsShift[1];
    return opticsFound;
}

std::vector<qel::Object*> FrustumCostFunction::getUsedVariables()
{
    std::vector<qel::Object*> used;
    used.reserve (3);
    appendUsedVariables (used);
    return used;
}

void FrustumCostFunction::appendUsedVariables (std::vector<qel::Object*>& used)
{
    auto* frustum = qel::dynamicCast<Frustum> (element.get());
    qel::Real* throwRatio = nullptr;
    qel::Real* shift[2] = { nullptr, nullptr };
    if (frustum == nullptr || ! findOptics (*frustum, throwRatio, shift))
        return;
    CeresProblemBuilder::appendReal (used, *throwRatio);
    CeresProblemBuilder::appendReal (used, *shift[0]);
    CeresProblemBuilder::appendReal (used, *shift[1]);
}

ceres::CostFunction* FrustumCostFunction::createCostFunction (CeresProblemBuilder& builder, const qel::State&, const CostTermList&,
                                                              ceres::CostFunction* previous, juce::String& message)
{
    auto* frustum = getTypedElement<Frustum> (message);
    if (frustum == nullptr)
        return nullptr;
    auto* projector = findFrustumProjector (*frustum);
    qel::Real* throwRatio = nullptr;
    qel::Real* shift[2] = { nullptr, nullptr };
    if (projector == nullptr || ! findOptics (*frustum, throwRatio, shift))
    {
        message = "Could not find video projector frustum";
        return nullptr;
    }
    if (! TransformingChainFunctor::acceptsInner (previous, frustum, message))
        return nullptr;
    FrustumFunctor::Data data;
    // The slots of one problem's reals stay where they are until it ends: every constraint of a
    // projector registers the same three, found in the builder's map once.
    qel::Real* const reals[3] = { throwRatio, shift[0], shift[1] };
    if (slotsBuilder != &builder || slotsProblem != builder.getProblemNumber() || ! std::equal (std::begin (reals), std::end (reals), std::begin (slotsReals)))
    {
        for (int i = 0; i < 3; ++i)
        {
            slots[i] = &builder.registerVariable (*reals[i]);
            slotsReals[i] = reals[i];
        }
        slotsBuilder = &builder;
        slotsProblem = builder.getProblemNumber();
    }
    data.throwRatio = slots[0];
    data.shift[0] = slots[1];
    data.shift[1] = slots[2];
    data.aspectRatio = (double) projector->processor.getAspectRatio();
    data.nearDistance = frustum->clippingDistances.getNear();
    data.farDistance = frustum->clippingDistances.getFar();
    if (opticsRotation != nullptr)
        data.rotation = opticsRotation->getValue();
    return makeChainLink<FrustumFunctor> (builder, 3, builder, previous, data);
}

} // namespace vimor
