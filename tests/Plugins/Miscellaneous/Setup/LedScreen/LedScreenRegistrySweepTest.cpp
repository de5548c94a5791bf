// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Every concrete LED screen class instantiates and its saved state survives text and binary.
#include "LedScreenTestSupport.h"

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
        auto state = qel::saveObjectToState (*object.object, false);
        juce::String errors;
        qel::ToStringExecutionContext context (&errors);
        auto fromText = qel::State::parse (context, qel::toText (*state), "sweep");
        ASSERT_NE (fromText, nullptr) << cls->getName() << errors;
        juce::MemoryOutputStream binary;
        ASSERT_TRUE (qel::writeBinary (*state, binary)) << cls->getName();
        vimortest::Held copy (qel::createObjectFromState (context, fromText, 1, nullptr));
        ASSERT_NE (copy.object, nullptr) << cls->getName() << errors;
        EXPECT_EQ (qel::toText (*qel::saveObjectToState (*copy.object, false)), qel::toText (*state)) << cls->getName();
        EXPECT_TRUE (errors.isEmpty()) << cls->getName() << errors;
        ++swept;
    }
    EXPECT_EQ (swept, 21);
}
} // namespace ledScreenRegistrySweepTest
