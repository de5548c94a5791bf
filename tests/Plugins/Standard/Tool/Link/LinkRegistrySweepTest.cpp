// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "ToolLinkTestSupport.h"

#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Object/VariableSignature.h"
#include "Libraries/Framework/State/BinaryState.h"
#include "Libraries/Framework/State/StateTextWriter.h"

namespace linkRegistrySweepTest
{
using LinkRegistrySweep = toolTestSupport::PluginSuite;

TEST_F (LinkRegistrySweep, EveryLinkClassResolvesAndItsDefaultsSurviveTextAndBinary)
{
    auto* link = toolTestSupport::ensureToolLibrary().findChildLibrary ("Link");
    ASSERT_NE (link, nullptr);
    int made = 0;
    for (auto* child : link->getChildLibraries())
        for (auto* cls : child->getClasses())
        {
            EXPECT_EQ (qel::findClassByName (cls->getName()), cls) << cls->getName();
            if (cls->isAbstract())
                continue;
            vimortest::Held object (cls->createObject (nullptr));
            ASSERT_NE (object.object, nullptr) << cls->getName();
            ++made;
            auto state = qel::saveObjectToState (*object.object, false);
            juce::String errors;
            qel::ToStringExecutionContext context (&errors);
            auto fromText = qel::State::parse (context, qel::toText (*state), "sweep");
            ASSERT_NE (fromText, nullptr) << cls->getName() << errors;

            juce::MemoryOutputStream binary;
            ASSERT_TRUE (qel::writeBinary (*state, binary)) << cls->getName();
            juce::MemoryInputStream input (binary.getData(), binary.getDataSize(), false);
            qel::State fromBinary;
            juce::String error;
            ASSERT_TRUE (qel::readBinary (fromBinary, input, error)) << cls->getName() << error;

            for (auto& copy : { fromText, std::make_shared<qel::State> (fromBinary) })
            {
                vimortest::Held loaded (qel::createObjectFromState (context, copy, 1, nullptr));
                ASSERT_NE (loaded.object, nullptr) << cls->getName() << errors;
                // Owned pointers compare by identity, so the saved texts are compared.
                EXPECT_EQ (qel::toText (*qel::saveObjectToState (*loaded.object, false)), qel::toText (*state)) << cls->getName();
            }
            EXPECT_TRUE (errors.isEmpty()) << cls->getName() << errors;
        }
    EXPECT_EQ (made, 43);
}

} // namespace linkRegistrySweepTest
