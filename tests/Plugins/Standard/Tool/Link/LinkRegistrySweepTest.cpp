// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "ToolLinkTestSupport.h"

#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Object/VariableSignature.h"
#include "Libraries/Framework/State/BinaryState.h"
#include "Libraries/Framework/State/StateTextWriter.h"
#include "Support/RegistrySweep.h"

namespace linkRegistrySweepTest
{
using LinkRegistrySweep = toolTestSupport::PluginSuite;

TEST_F (LinkRegistrySweep, EveryLinkClassResolvesAndItsDefaultsSurviveTextAndBinary)
{
    auto* link = toolTestSupport::ensureToolLibrary().findChildLibrary ("Link");
    ASSERT_NE (link, nullptr);
    int made = 0;
    for (auto* child : link->getChildLibraries())
    {
        for (auto* cls : child->getClasses())
            EXPECT_EQ (qel::findClassByName (cls->getName()), cls) << cls->getName();
        made += testSupport::sweepClasses (child->getClasses(), { .loadsFromBinary = true });
    }
    EXPECT_EQ (made, 43);
}

} // namespace linkRegistrySweepTest
