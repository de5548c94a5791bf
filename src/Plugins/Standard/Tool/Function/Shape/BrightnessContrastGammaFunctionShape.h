// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Function/FunctionShape.h"

namespace vimor
{
/** A tone curve: the power x^exp(5 · gamma), then brightness added and contrast exp(5 · contrast)
    applied around 0.5. The identity when every control is 0. */
class BrightnessContrastGammaFunctionShape : public FunctionShape
{
    /** Declares brightness, contrast, gamma, scaledContrast and scaledGamma. */
    VIMOR_OBJECT_DECLARING_VARIABLES (BrightnessContrastGammaFunctionShape, FunctionShape);

    /** Every control 0, both factors 1. */
    BrightnessContrastGammaFunctionShape();

    /** (x^scaledGamma + brightness − 0.5) · scaledContrast + 0.5. */
    double evaluate (double x) override;
    /** Recomputes scaledContrast or scaledGamma when contrast or gamma changes, then the element's handling. */
    void childChanged (qel::Object* child, qel::Object* origin) override;

    /** Added after the gamma, in [−1, 1]. */
    qel::SignedPercentage brightness;
    /** Contrast control in [−1, 1]. */
    qel::SignedPercentage contrast;
    /** Gamma control in [−1, 1]. */
    qel::SignedPercentage gamma;
    /** exp(5 · contrast). */
    qel::PositiveReal scaledContrast { 1.0 };
    /** exp(5 · gamma). */
    qel::PositiveReal scaledGamma { 1.0 };
};

} // namespace vimor
