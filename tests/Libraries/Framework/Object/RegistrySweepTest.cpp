// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "ObjectTestLibrary.h"
#include "Support/DeclaredMemberParents.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Object/VariableSignature.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/State/BinaryState.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/State/StateTextWriter.h"

namespace registrySweepTest
{
using RegistrySweep = qeltest::ObjectTestSuite;

// Holds every class collected from the top-level library to one contract: it is found under its
// own name, can be instantiated, parents its declared members and keeps its defaults through text
// and binary. Each test collects the list afresh, so newly registered classes are covered without
// a new test. The fixture adds the test library first, which brings its classes into the sweep.
std::vector<qel::Class*> allConcreteClasses()
{
    std::vector<qel::Class*> classes;
    // Classes such as TestAbstract are registered too but cannot be instantiated. They must stay
    // out of the result, since the tests assert that each collected class yields an object.
    qel::getTopLevelLibrary().collectClasses (qel::classOf<qel::Object>(), true, classes);
    return classes;
}

TEST_F (RegistrySweep, EveryConcreteClassInstantiates)
{
    // An empty list would let the loop below pass without checking anything.
    ASSERT_GT (allConcreteClasses().size(), 20u); // the framework's value classes are among them
    for (auto* cls : allConcreteClasses())
    {
        EXPECT_EQ (qel::findClassByName (cls->getName()), cls) << cls->getName(); // no class is hidden behind another of its name
        auto* object = cls->createObject (nullptr);
        ASSERT_NE (object, nullptr) << cls->getName();
        // The reference keeps the object alive during the check. It must not be touched after the
        // release, which may delete it.
        object->addReference();
        EXPECT_EQ (object->getClass(), cls) << cls->getName();
        object->releaseReference();
    }
}

TEST_F (RegistrySweep, EveryDeclaredMemberHasItsObjectAsParent)
{
    for (auto* cls : allConcreteClasses())
        testSupport::expectDeclaredMembersParented (*cls);
}

// Checks the signatures first, then the values built from them. A failed ASSERT ends the whole
// sweep at that class, while a failed EXPECT lets it go on to the next.
TEST_F (RegistrySweep, EveryDeclaredDefaultParsedAndDefaultsSurviveTextAndBinaryRoundTrips)
{
    for (auto* cls : allConcreteClasses())
    {
        for (int i = 0; i < cls->getNumVariableSignatures(); ++i)
        {
            auto* signature = cls->getVariableSignature (i);
            EXPECT_NE (signature->variableClass, nullptr) << cls->getName() << "::" << signature->name;
            if (signature->has ("default"))
            {
                // The attribute's name can be present while its state is null, so has alone does
                // not prove that the default was parsed.
                EXPECT_NE (signature->getState ("default"), nullptr) << cls->getName() << "::" << signature->name;
            }
        }

        auto* prototype = cls->getDefaultObject();
        ASSERT_NE (prototype, nullptr) << cls->getName();
        auto state = qel::saveObjectToState (*prototype, false);

        // Collects what the parsing and both creations report, so the check at the end of the loop
        // catches messages even when an object was produced.
        juce::String errors;
        qel::ToStringExecutionContext context (&errors);
        auto fromText = qel::State::parse (context, qel::toText (*state), "sweep");
        ASSERT_NE (fromText, nullptr) << cls->getName() << errors;

        juce::MemoryOutputStream binary;
        ASSERT_TRUE (qel::writeBinary (*state, binary));
        // With false the stream reads the buffer of binary in place, so binary must outlive it and
        // stay unchanged meanwhile.
        juce::MemoryInputStream input (binary.getData(), binary.getDataSize(), false);
        qel::State fromBinary;
        juce::String error;
        ASSERT_TRUE (qel::readBinary (fromBinary, input, error)) << cls->getName() << error;

        // Each copy is compared with the prototype, not with the other copy, so a loss common to
        // both formats is still noticed.
        for (auto& copy : { fromText, std::make_shared<qel::State> (fromBinary) })
        {
            auto* object = qel::createObjectFromState (context, copy, 1, nullptr);
            ASSERT_NE (object, nullptr) << cls->getName() << errors;
            object->addReference();
            EXPECT_TRUE (object->equals (*prototype)) << cls->getName();
            object->releaseReference();
        }
        EXPECT_TRUE (errors.isEmpty()) << cls->getName() << errors;
    }
}
} // namespace registrySweepTest
