// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "ShapeTestSupport.h"

#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Object/VariableSignature.h"
#include "Libraries/Framework/State/BinaryState.h"
#include "Libraries/Framework/State/StateTextWriter.h"
#include "Support/RegistrySweep.h"

namespace shapeRegistrySweepTest
{
using ShapeRegistrySweep = shapeTestSupport::ShapeSuite;

TEST_F (ShapeRegistrySweep, EveryShapeClassInstantiatesParsesItsDefaultsAndSurvivesTextAndBinary)
{
    auto* library = qel::findClassByName ("LinearRampFunctionShape")->getLibrary();
    ASSERT_EQ (library->getClasses().size(), (size_t) 22);
    for (auto* cls : library->getClasses())
    {
        EXPECT_EQ (qel::findClassByName (cls->getName()), cls) << cls->getName();
        for (int i = 0; i < cls->getNumVariableSignatures(); ++i)
        {
            auto* signature = cls->getVariableSignature (i);
            EXPECT_NE (signature->variableClass, nullptr) << cls->getName() << "::" << signature->name;
            if (signature->has ("default"))
            {
                EXPECT_NE (signature->getState ("default"), nullptr) << cls->getName() << "::" << signature->name;
            }
        }
    }
    testSupport::sweepClasses (library->getClasses(), { .match = testSupport::SweepMatch::equalObjects, .loadsFromBinary = true });
}

} // namespace shapeRegistrySweepTest
