// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/Calibration/SetupCalibrationLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/TypedEnumerationClass.h"
#include "Libraries/VimorSDK/Function/FunctionClassGenerator.h"
#include "Plugins/Miscellaneous/Setup/Calibration/CalibrationConstraint.h"
#include "Plugins/Miscellaneous/Setup/Calibration/CalibrationLogger.h"
#include "Plugins/Miscellaneous/Setup/Calibration/CalibrationVariable.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Calibrator.h"
#include "Plugins/Miscellaneous/Setup/Calibration/CeresOptimizer.h"
#include "Plugins/Miscellaneous/Setup/Calibration/CmaesOptimizer.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/SetupCalibrationConstraintLibrary.h"
#include "Plugins/Miscellaneous/Setup/Calibration/CrossValidationOptimizer.h"
#include "Plugins/Miscellaneous/Setup/Calibration/DecoratorOptimizer.h"
#include "Plugins/Miscellaneous/Setup/Calibration/ElementToCostFunctionWrapper.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Functor/SetupCalibrationFunctorLibrary.h"
#include "Plugins/Miscellaneous/Setup/Calibration/LeaveOneOutOptimizer.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Locators.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Optimizer.h"
#include "Plugins/Miscellaneous/Setup/Calibration/TypedCalibrationVariables.h"

namespace vimor
{
SetupCalibrationLibrary::SetupCalibrationLibrary()
{
    const qel::ClassOptions abstract { .isAbstract = true };
    declare (qel::declareClass<PointLocator> (*this, "PointLocator", "Locator"));
    declare (qel::declareClass<PatternLocator> (*this, "PatternLocator", "Locator", abstract));
    declare (qel::declareClass<CalibrationVariable> (*this, "CalibrationVariable", "Element", abstract));
    declare (qel::declareClass<CompositeCalibrationVariable> (*this, "CompositeCalibrationVariable", "CalibrationVariable", abstract));
    declare (qel::declareClass<RootCalibrationVariable> (*this, "RootCalibrationVariable", "CompositeCalibrationVariable"));
    declare (qel::declareClass<RealCalibrationVariable> (*this, "RealCalibrationVariable", "CalibrationVariable"));
    declare (qel::declareClass<CalibrationConstraint> (*this, "CalibrationConstraint", "Element", abstract));
    declareGenerator ("CalibrationConstraint", new FunctionClassGenerator ({ "real" }, "CalibrationConstraint", nullptr, nullptr,
                                                                           &CalibrationConstraint::declareGeneratedVariables,
                                                                           &CalibrationConstraint::getGeneratedVariable));
    declareChild (new SetupCalibrationConstraintLibrary());
    declare (qel::declareEnumeration<CalibrationLogVerbosity> (*this, "CalibrationLogVerbosity"));
    declare (qel::declareClass<CalibrationLogger> (*this, "CalibrationLogger", "Object"));
    declare (qel::declareClass<Optimizer> (*this, "Optimizer", "Element", abstract));
    declare (qel::declareClass<Calibrator> (*this, "Calibrator", "Tool"));
    declare (qel::declareClass<StageElementCalibrationVariable> (*this, "StageElementCalibrationVariable", "CompositeCalibrationVariable"));
    declare (qel::declareClass<VideoProjectorCalibrationVariable> (*this, "VideoProjectorCalibrationVariable", "CompositeCalibrationVariable"));
    declare (qel::declareClass<VideoProjectorFrustumCalibrationVariable> (*this, "VideoProjectorFrustumCalibrationVariable", "CompositeCalibrationVariable"));
    declare (qel::declareClass<PositionOrientation3dPlacementCalibrationVariable> (*this, "PositionOrientation3dPlacementCalibrationVariable",
                                                                                   "CompositeCalibrationVariable"));
    declare (qel::declareClass<PositionOrientationSize3dPlacementCalibrationVariable> (*this, "PositionOrientationSize3dPlacementCalibrationVariable",
                                                                                       "CompositeCalibrationVariable"));
    declare (qel::declareClass<IntervalCalibrationVariable> (*this, "IntervalCalibrationVariable", "CompositeCalibrationVariable"));
    declare (qel::declareClass<Vector3dCalibrationVariable> (*this, "Vector3dCalibrationVariable", "CompositeCalibrationVariable"));
    declare (qel::declareClass<Vector2dCalibrationVariable> (*this, "Vector2dCalibrationVariable", "CompositeCalibrationVariable"));
    declare (qel::declareClass<Canvas2dPositionCalibrationVariable> (*this, "Canvas2dPositionCalibrationVariable", "CompositeCalibrationVariable"));
    declare (qel::declareClass<QuadrilateralCalibrationVariable> (*this, "QuadrilateralCalibrationVariable", "CompositeCalibrationVariable"));
    declare (qel::declareClass<EulerAnglesCalibrationVariable> (*this, "EulerAnglesCalibrationVariable", "CompositeCalibrationVariable"));
    declare (qel::declareClass<RealSize3dCalibrationVariable> (*this, "RealSize3dCalibrationVariable", "CompositeCalibrationVariable"));
    declare (qel::declareClass<CmaesOptimizer> (*this, "CmaesOptimizer", "Optimizer"));
    declare (qel::declareClass<CeresOptimizer> (*this, "CeresOptimizer", "Optimizer"));
    declare (qel::declareClass<DecoratorOptimizer> (*this, "DecoratorOptimizer", "Optimizer", abstract));
    declare (qel::declareClass<MultipleRunOptimizer> (*this, "MultipleRunOptimizer", "DecoratorOptimizer", abstract));
    declare (qel::declareClass<CrossValidationOptimizer> (*this, "CrossValidationOptimizer", "MultipleRunOptimizer"));
    declare (qel::declareClass<LeaveOneOutOptimizer> (*this, "LeaveOneOutOptimizer", "MultipleRunOptimizer"));
    declare (qel::declareClass<ElementToCostFunctionWrapper> (*this, "ElementToCostFunctionWrapper", "Object", abstract));
    declareChild (new SetupCalibrationFunctorLibrary());
}

SetupCalibrationLibrary::~SetupCalibrationLibrary()
{
    for (auto it = registrations.rbegin(); it != registrations.rend(); ++it)
    {
        switch (it->kind)
        {
            case Kind::cls:
                removeClass (it->cls);
                break;
            case Kind::generator:
                removeClassGenerator (it->name);
                break;
            case Kind::child:
                removeChildLibrary (it->name);
                break;
        }
    }
}

juce::String SetupCalibrationLibrary::getName() const
{
    return "Calibration";
}

void SetupCalibrationLibrary::declare (qel::Class* cls)
{
    registrations.push_back ({ Kind::cls, cls, {} });
}

void SetupCalibrationLibrary::declareGenerator (const juce::String& name, qel::ClassGenerator* generator)
{
    qel::Library::declareClassGenerator (*this, name, generator);
    registrations.push_back ({ Kind::generator, nullptr, name });
}

void SetupCalibrationLibrary::declareChild (qel::Library* child)
{
    addChildLibrary (child);
    registrations.push_back ({ Kind::child, nullptr, child->getName() });
}

} // namespace vimor
