// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Every concrete calibration class instantiates and its saved state survives text and binary.
#include "CalibrationTestSupport.h"
#include "Support/RegistrySweep.h"

#include "Libraries/Framework/State/BinaryState.h"

namespace calibrationRegistrySweepTest
{
using CalibrationRegistrySweep = calibrationTestSupport::CalibrationSuite;

// Finds a library of classes by its path, runs the shared sweep over its classes and hands back
// the number swept, which each test compares with a fixed count. Adding or removing a concrete
// class in one of these libraries therefore means changing its count here.
int sweep (const char* path)
{
    auto* library = qel::getTopLevelLibrary().findLibraryByPath (path);
    EXPECT_NE (library, nullptr) << path;
    // EXPECT_NE does not stop the function, so a missing library yields 0 and fails the caller's
    // count as well.
    return library != nullptr ? testSupport::sweepClasses (library->getClasses()) : 0;
}

TEST_F (CalibrationRegistrySweep, EveryConcreteCalibrationClassInstantiatesAndSurvivesTextAndBinary)
{
    EXPECT_EQ (sweep ("Setup/Calibration"), 22);
}

TEST_F (CalibrationRegistrySweep, EveryConcreteConstraintClassInstantiatesAndSurvivesTextAndBinary)
{
    EXPECT_EQ (sweep ("Setup/Calibration/Constraint"), 14);
}

TEST_F (CalibrationRegistrySweep, EveryCostFunctionWrapperInstantiatesAndSurvivesTextAndBinary)
{
    EXPECT_EQ (sweep ("Setup/Calibration/Functor"), 6);
}
} // namespace calibrationRegistrySweepTest
