// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Every concrete calibration class instantiates and its saved state survives text and binary.
#include "CalibrationTestSupport.h"
#include "Support/StateRoundTrip.h"

#include "Libraries/Framework/State/BinaryState.h"

namespace calibrationRegistrySweepTest
{
using CalibrationRegistrySweep = calibrationTestSupport::CalibrationSuite;

int sweep (const char* path)
{
    auto* library = qel::getTopLevelLibrary().findLibraryByPath (path);
    EXPECT_NE (library, nullptr) << path;
    int swept = 0;
    for (auto* cls : library != nullptr ? library->getClasses() : std::vector<qel::Class*>())
    {
        if (cls->isAbstract())
            continue;
        vimortest::Held object (cls->createObject (nullptr));
        EXPECT_NE (object.object, nullptr) << cls->getName();
        if (object.object == nullptr)
            continue;
        testSupport::expectStateRoundTrip (*object.object, cls->getName());
        ++swept;
    }
    return swept;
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
