// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/Calibration/Functor/SetupCalibrationFunctorLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Functor/FrustumCostFunction.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Functor/PatternLocatorCostFunction.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Functor/PlaneNodeGeneratorCostFunction.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Functor/PointLocatorCostFunction.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Functor/PositionOrientation3dPlacementCostFunction.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Functor/PositionOrientationSize3dPlacementCostFunction.h"

namespace vimor
{
// Makes the cost-function wrappers known to the object system when the library is constructed,
// each under its class name and with one common base. The order of the calls is the order of
// registration, and removal runs through it backwards.
SetupCalibrationFunctorLibrary::SetupCalibrationFunctorLibrary()
{
    // The base is given as text, which the compiler does not compare with the C++ base class;
    // renaming ElementToCostFunctionWrapper means changing this string too.
    const char* base = "ElementToCostFunctionWrapper";
    // The template argument and the string name the same class in each call, so a new wrapper
    // needs both, along with its include.
    qel::declareClass<PointLocatorCostFunction> (*this, "PointLocatorCostFunction", base);
    qel::declareClass<PatternLocatorCostFunction> (*this, "PatternLocatorCostFunction", base);
    qel::declareClass<PlaneNodeGeneratorCostFunction> (*this, "PlaneNodeGeneratorCostFunction", base);
    qel::declareClass<PositionOrientation3dPlacementCostFunction> (*this, "PositionOrientation3dPlacementCostFunction", base);
    qel::declareClass<PositionOrientationSize3dPlacementCostFunction> (*this, "PositionOrientationSize3dPlacementCostFunction", base);
    qel::declareClass<FrustumCostFunction> (*this, "FrustumCostFunction", base);
}

juce::String SetupCalibrationFunctorLibrary::getName() const
{
    return "Functor";
}

} // namespace vimor
