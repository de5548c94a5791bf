// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "ShapeTestSupport.h"

#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Object/VariableSignature.h"
#include "Libraries/Framework/State/BinaryState.h"
#include "Libraries/Framework/State/StateTextWriter.h"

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
        vimortest::Held object (cls->createObject (nullptr));
        ASSERT_NE (object.object, nullptr) << cls->getName();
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
            EXPECT_TRUE (loaded.object->equals (*object.object)) << cls->getName() << "\n"
                                                                 << qel::toText (*state);
        }
        EXPECT_TRUE (errors.isEmpty()) << cls->getName() << errors;
    }
}

} // namespace shapeRegistrySweepTest
