// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Every concrete calibration class instantiates and its saved state survives text and binary.
#include "CalibrationTestSupport.h"
#include "Support/StateRoundTrip.h"

#include "Libraries/Framework/State/BinaryState.h"

namespace calibrationRegistrySweepTest
{
using CalibrationRegistrySweep = calibrationTestSupport::CalibrationSuite;

TEST_F (CalibrationRegistrySweep, EveryConcreteCalibrationClassInstantiatesAndSurvivesTextAndBinary)
{
    auto* library = qel::getTopLevelLibrary().findLibraryByPath ("Setup/Calibration");
    ASSERT_NE (library, nullptr);
    int swept = 0;
    for (auto* cls : library->getClasses())
    {
        if (cls->isAbstract())
            continue;
        vimortest::Held object (cls->createObject (nullptr));
        ASSERT_NE (object.object, nullptr) << cls->getName();
        testSupport::expectStateRoundTrip (*object.object, cls->getName());
        ++swept;
    }
    EXPECT_EQ (swept, 19);
}
} // namespace calibrationRegistrySweepTest
