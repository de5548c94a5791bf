// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/SetupCalibrationConstraintLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Function/FunctionClassGenerator.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/AtomicConstraint.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/ConstraintCostFunctions.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/GroupConstraint.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/MappingConstraint.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/PatternConstraint.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/Point3dConstraint.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/ProjectionConstraint.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/ProjectionConstraintVideoPostProcessor.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/SurfaceMapperItemConstraint.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/ZConstraint.h"

namespace vimor
{
// Makes the constraint classes known to the object system by name, each with the text of its base
// class. That text carries the unit of the errors: a base such as AtomicConstraint(PositiveMeters)
// is produced by a class generator from the parameter in brackets. A base or generator declared
// here therefore comes before the first class that names it, and a new class has to be added below
// its base. The cost functions and the post-processor are registered next to the constraints they
// serve.
SetupCalibrationConstraintLibrary::SetupCalibrationConstraintLibrary()
{
    // The generated classes are abstract (no factory); their parameter real is the class of the
    // errors, passed down to CalibrationConstraint(real).
    const qel::ClassOptions abstract { .isAbstract = true };
    qel::declareClass<AtomicConstraint> (*this, "AtomicConstraint", "CalibrationConstraint", abstract);
    qel::Library::declareClassGenerator (*this, "AtomicConstraint", new FunctionClassGenerator ({ "real" }, "CalibrationConstraint(real)", nullptr, nullptr, nullptr));
    // The error class is fixed at this point, so VideoProjectorConstraint and StateConstraint,
    // which name GroupConstraint as their base, work with PositiveReal errors too.
    qel::declareClass<GroupConstraint> (*this, "GroupConstraint", "CalibrationConstraint(PositiveReal)");
    qel::declareClass<SurfaceMapperItemConstraint> (*this, "SurfaceMapperItemConstraint", "CalibrationConstraint(PositivePixels)");
    qel::declareClass<SurfaceMapperItemConstraintCostFunction> (*this, "SurfaceMapperItemConstraintCostFunction", "ElementToCostFunctionWrapper");
    qel::declareClass<VideoProjectorConstraint> (*this, "VideoProjectorConstraint", "GroupConstraint");
    qel::declareClass<Point3dConstraint> (*this, "Point3dConstraint", "AtomicConstraint", abstract);
    // Chains to the generator above: Point3dConstraint(PositivePixels) gets the base
    // AtomicConstraint(PositivePixels), which in turn gets CalibrationConstraint(PositivePixels).
    // Unlike that generator, this one is also handed the function that declares the variables of
    // the C++ class.
    qel::Library::declareClassGenerator (*this, "Point3dConstraint",
                                         new FunctionClassGenerator ({ "real" }, "AtomicConstraint(real)", nullptr, nullptr, &Point3dConstraint::declareVariables));
    // The attribute values are quoted strings inside the C++ strings, so the inner quotes belong
    // to the value. They name variables of the constraint, and renaming one of those means
    // changing the text here as well.
    qel::declareClass<ProjectionConstraint> (*this, "ProjectionConstraint", "Point3dConstraint(PositivePixels)", { .attributes = { { "mainValue", "\"screenPosition\"" }, { "secondValue", "\"surfacePoint\"" } } });
    qel::declareClass<ProjectionConstraintCostFunction> (*this, "ProjectionConstraintCostFunction", "ElementToCostFunctionWrapper");
    qel::declareClass<ProjectionConstraintVideoPostProcessor> (*this, "ProjectionConstraintVideoPostProcessor", "RenderedVideoPostProcessor");
    qel::declareClass<MappingConstraint> (*this, "MappingConstraint", "Point3dConstraint(PositiveMeters)", { .attributes = { { "mainValue", "\"measuredPosition\"" }, { "secondValue", "\"surfacePoint\"" } } });
    qel::declareClass<MappingConstraintCostFunction> (*this, "MappingConstraintCostFunction", "ElementToCostFunctionWrapper");
    qel::declareClass<PatternConstraint> (*this, "PatternConstraint", "AtomicConstraint(PositivePixels)");
    qel::declareClass<PatternConstraintCostFunction> (*this, "PatternConstraintCostFunction", "ElementToCostFunctionWrapper");
    qel::declareClass<StateConstraint> (*this, "StateConstraint", "GroupConstraint");
    qel::declareClass<StateProjectionConstraint> (*this, "StateProjectionConstraint", "ProjectionConstraint");
    // Takes its unit straight from the AtomicConstraint generator, as PatternConstraint does with
    // pixels, and so has none of the point variables of Point3dConstraint.
    qel::declareClass<ZConstraint> (*this, "ZConstraint", "AtomicConstraint(PositiveMeters)");
}

juce::String SetupCalibrationConstraintLibrary::getName() const
{
    return "Constraint";
}

} // namespace vimor
