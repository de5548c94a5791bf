// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Every concrete LED screen class instantiates and its saved state survives text and binary.
#include "LedScreenTestSupport.h"
#include "Support/RegistrySweep.h"

#include "Libraries/Framework/State/BinaryState.h"

namespace ledScreenRegistrySweepTest
{
using LedScreenRegistrySweep = setupTestSupport::SetupSuite;

TEST_F (LedScreenRegistrySweep, EveryConcreteLedScreenClassInstantiatesAndSurvivesTextAndBinary)
{
    auto* library = qel::getTopLevelLibrary().findLibraryByPath ("Setup/LedScreen");
    ASSERT_NE (library, nullptr);
    int swept = 0;
    swept += testSupport::sweepClasses (library->getClasses(), { .skip = [] (const qel::Class& cls) { return cls.getName().startsWith ("Scene3dFileTo"); } });
    EXPECT_EQ (swept, 21);
}
} // namespace ledScreenRegistrySweepTest
