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
// Registers the calibration classes under the names by which the framework knows them, all from
// the constructor. Each declaration ties a C++ type to its name, its base's name and optional
// attributes. Where a base is itself registered here, it comes before the classes derived from it:
// variables run from CalibrationVariable through the composite to the typed nodes, and optimisers
// from Optimizer through the decorators to the multiple-run kinds. The two child libraries are
// added last, once all of these classes exist. A new class belongs after its base and before the
// children.
SetupCalibrationLibrary::SetupCalibrationLibrary()
{
    // Shared by the classes that need no option beyond being abstract. CalibrationVariable below
    // sets isAbstract itself because it also carries attributes.
    const qel::ClassOptions abstract { .isAbstract = true };
    // Attribute values are written as expression text, so a string carries its own inner quotes
    // while False stands bare. The name in mainValue must match the one that declareVariables
    // gives the member, here position.
    qel::declareClass<PointLocator> (*this, "PointLocator", "Locator", { .attributes = { { "mainValue", "\"position\"" }, { "creatableInteractively", "False" } } });
    qel::declareClass<PatternLocator> (*this, "PatternLocator", "Locator", abstract);
    qel::declareClass<CalibrationVariable> (*this, "CalibrationVariable", "Element", { .isAbstract = true, .attributes = { { "creatableInteractively", "False" }, { "mainValue", "\"potentialGain\"" } } });
    qel::declareClass<CompositeCalibrationVariable> (*this, "CompositeCalibrationVariable", "CalibrationVariable", abstract);
    qel::declareClass<RootCalibrationVariable> (*this, "RootCalibrationVariable", "CompositeCalibrationVariable");
    // The only concrete variable class in this list that is not registered under
    // CompositeCalibrationVariable: the composites group children, while this one stands for a
    // single number.
    qel::declareClass<RealCalibrationVariable> (*this, "RealCalibrationVariable", "CalibrationVariable");
    qel::declareClass<CalibrationConstraint> (*this, "CalibrationConstraint", "Element", abstract);
    // The generator has the same name as the abstract class registered just above, so the plain
    // name and its generated forms belong together; renaming one means renaming the other. The two
    // member functions passed at the end supply the variables of the generated classes.
    qel::Library::declareClassGenerator (*this, "CalibrationConstraint", new FunctionClassGenerator ({ "real" }, "CalibrationConstraint", nullptr, nullptr, &CalibrationConstraint::declareGeneratedVariables, &CalibrationConstraint::getGeneratedVariable));
    qel::declareEnumeration<CalibrationLogVerbosity> (*this, "CalibrationLogVerbosity");
    qel::declareClass<CalibrationLogger> (*this, "CalibrationLogger", "Object");
    qel::declareClass<Optimizer> (*this, "Optimizer", "Element", abstract);
    qel::declareClass<Calibrator> (*this, "Calibrator", "Tool", { .attributes = { { "secret", "True" } } });
    // The typed nodes name CompositeCalibrationVariable as their base, although in C++ they derive
    // from the template TypedCompositeCalibrationVariable. The template is not registered, and the
    // QEL_OBJECT line of each node names the same base as here.
    qel::declareClass<StageElementCalibrationVariable> (*this, "StageElementCalibrationVariable", "CompositeCalibrationVariable");
    qel::declareClass<VideoProjectorCalibrationVariable> (*this, "VideoProjectorCalibrationVariable", "CompositeCalibrationVariable");
    qel::declareClass<VideoProjectorFrustumCalibrationVariable> (*this, "VideoProjectorFrustumCalibrationVariable", "CompositeCalibrationVariable");
    qel::declareClass<PositionOrientation3dPlacementCalibrationVariable> (*this, "PositionOrientation3dPlacementCalibrationVariable",
                                                                          "CompositeCalibrationVariable");
    qel::declareClass<PositionOrientationSize3dPlacementCalibrationVariable> (*this, "PositionOrientationSize3dPlacementCalibrationVariable",
                                                                              "CompositeCalibrationVariable");
    qel::declareClass<IntervalCalibrationVariable> (*this, "IntervalCalibrationVariable", "CompositeCalibrationVariable");
    qel::declareClass<Vector3dCalibrationVariable> (*this, "Vector3dCalibrationVariable", "CompositeCalibrationVariable");
    qel::declareClass<Vector2dCalibrationVariable> (*this, "Vector2dCalibrationVariable", "CompositeCalibrationVariable");
    qel::declareClass<Canvas2dPositionCalibrationVariable> (*this, "Canvas2dPositionCalibrationVariable", "CompositeCalibrationVariable");
    qel::declareClass<QuadrilateralCalibrationVariable> (*this, "QuadrilateralCalibrationVariable", "CompositeCalibrationVariable");
    qel::declareClass<EulerAnglesCalibrationVariable> (*this, "EulerAnglesCalibrationVariable", "CompositeCalibrationVariable");
    // The target type of this node is Size3d; the Real in front is part of the registered name.
    qel::declareClass<RealSize3dCalibrationVariable> (*this, "RealSize3dCalibrationVariable", "CompositeCalibrationVariable");
    qel::declareClass<CmaesOptimizer> (*this, "CmaesOptimizer", "Optimizer");
    qel::declareClass<CeresOptimizer> (*this, "CeresOptimizer", "Optimizer");
    // Both abstract levels are registered before the two concrete optimisers that follow, since
    // each names the previous level as its base.
    qel::declareClass<DecoratorOptimizer> (*this, "DecoratorOptimizer", "Optimizer", abstract);
    qel::declareClass<MultipleRunOptimizer> (*this, "MultipleRunOptimizer", "DecoratorOptimizer", abstract);
    qel::declareClass<CrossValidationOptimizer> (*this, "CrossValidationOptimizer", "MultipleRunOptimizer");
    qel::declareClass<LeaveOneOutOptimizer> (*this, "LeaveOneOutOptimizer", "MultipleRunOptimizer");
    qel::declareClass<ElementToCostFunctionWrapper> (*this, "ElementToCostFunctionWrapper", "Object", abstract);
    // Each entry pairs a child's name with the function that creates it. The table is static, so
    // it remains valid after the constructor returns.
    static constexpr ChildLibrary children[] = { { "Constraint", &create<SetupCalibrationConstraintLibrary> },
                                                 { "Functor", &create<SetupCalibrationFunctorLibrary> } };
    addChildLibraries (children);
}

juce::String SetupCalibrationLibrary::getName() const
{
    return "Calibration";
}

} // namespace vimor
