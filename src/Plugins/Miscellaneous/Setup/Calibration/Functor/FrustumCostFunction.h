// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Layer/3d/Frustum.h"
#include "Plugins/Miscellaneous/Setup/Calibration/ElementToCostFunctionWrapper.h"

#include <cstdint>

namespace vimor
{
struct CeresVariableSlot;

/**
    A video projector's optics in a chain: the previous point, in the projector's view space (the
    projector looking along -z), becomes where the projector's picture shows it: the projector's
    own projection (the frustum's, built from the throw ratio, the shift, the rotation, the
    picture's aspect ratio and the clipping distances), divided by w, then ((x + 1) / 2,
    (1 - y) / 2) in canvas fractions with y down, and the depth z (-1 at the near distance, 1 at
    the far one). The throw ratio and shift are read through variable slots (used variables:
    throwRatio, shift x, shift y, found by name); the aspect ratio of the projector's processor,
    the clipping distances and the rotation are read once.

    A frustum outside a video projector, or without the variables "throwRatio" and "shift",
    refuses the chain with "Could not find video projector frustum". An evaluation at a point
    with |z| below 1e-12 (on the projector's plane) fails, so the solver rejects the step.
*/
class FrustumCostFunction : public ElementToCostFunctionWrapper
{
    QEL_OBJECT (FrustumCostFunction, ElementToCostFunctionWrapper)

public:
    /** The cost function's functor. */
    class FrustumFunctor;

    /** Without element. */
    FrustumCostFunction() = default;

    /** See the class. */
    std::vector<qel::Object*> getUsedVariables() override;
    void appendUsedVariables (std::vector<qel::Object*>& used) override;
    /** See the class; null with a message as the class says. */
    ceres::CostFunction* createCostFunction (CeresProblemBuilder& builder, const qel::State& termData, const CostTermList& terms,
                                             ceres::CostFunction* previous, juce::String& message) override;

private:
    /** The optics of frustum, found by name once per frustum while this wrapper serves one
        problem's build (every constraint of a projector meets the same frustum twice). */
    bool findOptics (Frustum& frustum, qel::Real*& throwRatio, qel::Real* (&shift)[2]);

    /** Watched: a frustum deleted meanwhile is looked at again. */
    qel::WeakPointer<Frustum> opticsFrustum;
    qel::Real* opticsThrowRatio = nullptr;
    qel::Real* opticsShift[2] {};
    /** The frustum's "rotation", when it has one. */
    qel::Real* opticsRotation = nullptr;
    bool opticsFound = false;
    /** The slots registered for the optics' reals in the problem a builder built last here. */
    const CeresProblemBuilder* slotsBuilder = nullptr;
    std::uint64_t slotsProblem = 0;
    const qel::Real* slotsReals[3] {};
    const CeresVariableSlot* slots[3] {};
};

} // namespace vimor
