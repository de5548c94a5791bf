// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

#include <vector>

namespace vimor
{
/**
    The function library's child "Shape": the function shape classes (basic shapes, tone curve,
    superformula, noise shapes and their enumeration, easing shapes), registered in a fixed order
    and removed last first. Each class's meta-class is reachable through qel::classOf while the
    library holds it.
*/
class ToolFunctionShapeLibrary : public qel::Library
{
public:
    /** Declares the classes, in order. */
    ToolFunctionShapeLibrary();
    /** Removes the classes, last first. */
    ~ToolFunctionShapeLibrary() override;
    /** "Shape". */
    juce::String getName() const override;

    /** The names of the registered classes, in the order of registration. */
    static constexpr const char* classNames[] = { "LinearRampFunctionShape",
                                                  "SinusFunctionShape",
                                                  "SquareFunctionShape",
                                                  "TriangleFunctionShape",
                                                  "GaussFunctionShape",
                                                  "BoxFunctionShape",
                                                  "SigmoidFunctionShape",
                                                  "BrightnessContrastGammaFunctionShape",
                                                  "SuperFormulaFunctionShape",
                                                  "WhiteNoiseFunctionShape",
                                                  "NoiseFunctionShapeType",
                                                  "NoiseFunctionShape",
                                                  "SineFunctionShape",
                                                  "QuadFunctionShape",
                                                  "CubicFunctionShape",
                                                  "QuartFunctionShape",
                                                  "QuintFunctionShape",
                                                  "ExpoFunctionShape",
                                                  "CircFunctionShape",
                                                  "BackFunctionShape",
                                                  "ElasticFunctionShape",
                                                  "BounceFunctionShape" };

private:
    std::vector<qel::Class*> declared;
};

} // namespace vimor
