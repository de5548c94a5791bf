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
SetupCalibrationConstraintLibrary::SetupCalibrationConstraintLibrary()
{
    // The generated classes are abstract (no factory); their parameter real is the class of the
    // errors, passed down to CalibrationConstraint(real).
    const qel::ClassOptions abstract { .isAbstract = true };
    declare (qel::declareClass<AtomicConstraint> (*this, "AtomicConstraint", "CalibrationConstraint", abstract));
    declareGenerator ("AtomicConstraint", new FunctionClassGenerator ({ "real" }, "CalibrationConstraint(real)", nullptr, nullptr, nullptr));
    declare (qel::declareClass<GroupConstraint> (*this, "GroupConstraint", "CalibrationConstraint(PositiveReal)"));
    declare (qel::declareClass<SurfaceMapperItemConstraint> (*this, "SurfaceMapperItemConstraint", "CalibrationConstraint(PositivePixels)"));
    declare (qel::declareClass<SurfaceMapperItemConstraintCostFunction> (*this, "SurfaceMapperItemConstraintCostFunction", "ElementToCostFunctionWrapper"));
    declare (qel::declareClass<VideoProjectorConstraint> (*this, "VideoProjectorConstraint", "GroupConstraint"));
    declare (qel::declareClass<Point3dConstraint> (*this, "Point3dConstraint", "AtomicConstraint", abstract));
    declareGenerator ("Point3dConstraint",
                      new FunctionClassGenerator ({ "real" }, "AtomicConstraint(real)", nullptr, nullptr, &Point3dConstraint::declareVariables));
    declare (qel::declareClass<ProjectionConstraint> (*this, "ProjectionConstraint", "Point3dConstraint(PositivePixels)"));
    declare (qel::declareClass<ProjectionConstraintCostFunction> (*this, "ProjectionConstraintCostFunction", "ElementToCostFunctionWrapper"));
    declare (qel::declareClass<ProjectionConstraintVideoPostProcessor> (*this, "ProjectionConstraintVideoPostProcessor", "RenderedVideoPostProcessor"));
    declare (qel::declareClass<MappingConstraint> (*this, "MappingConstraint", "Point3dConstraint(PositiveMeters)"));
    declare (qel::declareClass<MappingConstraintCostFunction> (*this, "MappingConstraintCostFunction", "ElementToCostFunctionWrapper"));
    declare (qel::declareClass<PatternConstraint> (*this, "PatternConstraint", "AtomicConstraint(PositivePixels)"));
    declare (qel::declareClass<PatternConstraintCostFunction> (*this, "PatternConstraintCostFunction", "ElementToCostFunctionWrapper"));
    declare (qel::declareClass<StateConstraint> (*this, "StateConstraint", "GroupConstraint"));
    declare (qel::declareClass<StateProjectionConstraint> (*this, "StateProjectionConstraint", "ProjectionConstraint"));
    declare (qel::declareClass<ZConstraint> (*this, "ZConstraint", "AtomicConstraint(PositiveMeters)"));
}

SetupCalibrationConstraintLibrary::~SetupCalibrationConstraintLibrary()
{
    for (auto it = registrations.rbegin(); it != registrations.rend(); ++it)
    {
        if (it->cls != nullptr)
            removeClass (it->cls);
        else
            removeClassGenerator (it->generatorName);
    }
}

juce::String SetupCalibrationConstraintLibrary::getName() const
{
    return "Constraint";
}

void SetupCalibrationConstraintLibrary::declare (qel::Class* cls)
{
    registrations.push_back ({ cls, {} });
}

void SetupCalibrationConstraintLibrary::declareGenerator (const juce::String& name, qel::ClassGenerator* generator)
{
    qel::Library::declareClassGenerator (*this, name, generator);
    registrations.push_back ({ nullptr, name });
}

} // namespace vimor
