// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Every concrete LED screen class instantiates and its saved state survives text and binary.
#include "LedScreenTestSupport.h"
#include "Support/StateRoundTrip.h"

#include "Libraries/Framework/State/BinaryState.h"

namespace ledScreenRegistrySweepTest
{
using LedScreenRegistrySweep = setupTestSupport::SetupSuite;

TEST_F (LedScreenRegistrySweep, EveryConcreteLedScreenClassInstantiatesAndSurvivesTextAndBinary)
{
    auto* library = qel::getTopLevelLibrary().findLibraryByPath ("Setup/LedScreen");
    ASSERT_NE (library, nullptr);
    int swept = 0;
    for (auto* cls : library->getClasses())
    {
        if (cls->isAbstract() || cls->getName().startsWith ("Scene3dFileTo"))
            continue;
        vimortest::Held object (cls->createObject (nullptr));
        ASSERT_NE (object.object, nullptr) << cls->getName();
        testSupport::expectStateRoundTrip (*object.object, cls->getName());
        ++swept;
    }
    EXPECT_EQ (swept, 21);
}
} // namespace ledScreenRegistrySweepTest
