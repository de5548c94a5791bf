// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The network library: its place, its registration order, and the registry sweep of its classes.
#include "../Runtime/ServiceTestSupport.h"

#include "Libraries/Framework/Library/QelLibrary.h"
#include "Libraries/Framework/Network/NetworkServer.h"
#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Object/VariableSignature.h"
#include "Libraries/Framework/Pointer/ObjectSharedPointer.h"
#include "Libraries/Framework/State/BinaryState.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/State/StateTextWriter.h"

#include <gtest/gtest.h>

namespace qelNetworkLibraryTest
{
// Each test works on the network library as it sits in the live library tree, so the tests check
// what was really registered and build no library of their own.
class NetworkLibrary : public testing::Test
{
protected:
    // GoogleTest runs this once before the first test of the suite, so the service classes exist
    // by the time library() looks for them.
    static void SetUpTestSuite() { serviceTestSupport::ensureServiceClasses(); }

    static qel::Library& library()
    {
        auto* network = qel::getTopLevelLibrary().findLibraryByPath ("Qel/Network");
        jassert (network != nullptr);
        return *network;
    }
};

TEST_F (NetworkLibrary, IsTheSixthChildAndRegistersItsClassesInOrder)
{
    const auto& siblings = qel::getTopLevelLibrary().findChildLibrary ("Qel")->getChildLibraries();
    // A fatal assertion, because indexes 4 and 5 are read next. The sixth child is index 5.
    ASSERT_EQ (siblings.size(), 6u);
    EXPECT_EQ (siblings[4]->getName(), "Standard");
    EXPECT_EQ (siblings[5], &library());
    EXPECT_EQ (library().getName(), "Network");

    // Names are joined into one string, so a missing, extra or reordered class fails a single
    // comparison that shows the whole list. Abstract classes carry a suffix, which pins that flag
    // as well.
    juce::StringArray registered;
    for (auto* cls : library().getClasses())
        registered.add (cls->getName() + (cls->isAbstract() ? " (abstract)" : ""));
    EXPECT_EQ (registered.joinIntoString (" "),
               "HostIdentifier NetworkPort NetworkAddress LocalIp LocalNetworkPort LocalNetworkAddress NetworkMessageProcessor "
               "NetworkConnection NetworkClientHelloMessage NetworkClient NetworkServer (abstract) NetworkServerInformation "
               "NetworkBroadcaster");
    EXPECT_EQ (qel::classOf<qel::NetworkServer>(), qel::findClassByName ("NetworkServer"));
}

TEST_F (NetworkLibrary, SweepEveryClassInstantiatesAndItsDefaultsSurviveTextAndBinaryRoundTrips)
{
    for (auto* cls : library().getClasses())
    {
        SCOPED_TRACE (cls->getName().toStdString());
        cls->initialize();
        EXPECT_EQ (cls->getVersion(), 0);
        EXPECT_EQ (cls->getDescription(), "");
        // A null variable class would mean that the class name given in the declaration did not
        // resolve.
        for (int i = 0; i < cls->getNumVariableSignatures(); ++i)
            EXPECT_NE (cls->getVariableSignature (i)->variableClass, nullptr) << cls->getVariableSignature (i)->name;
        // Abstract classes get only the declaration checks above, since the rest needs an
        // instance.
        if (cls->isAbstract())
            continue;

        qel::ObjectReference made (cls->createObject (nullptr));
        ASSERT_NE (made.get(), nullptr);
        EXPECT_EQ (made->getClass(), cls);

        auto state = qel::saveObjectToState (*made.get(), false);
        juce::String errors;
        // The context writes into errors, which collects the messages of the text parse and of
        // both loads below. The final check therefore also catches a message from a step that
        // still returned a result.
        qel::ToStringExecutionContext context (&errors);
        auto fromText = qel::State::parse (context, qel::toText (*state), "sweep");
        ASSERT_NE (fromText, nullptr) << errors;
        juce::MemoryOutputStream binary;
        ASSERT_TRUE (qel::writeBinary (*state, binary));
        // Passing false makes the stream read the buffer of binary in place, so binary must
        // outlive input.
        juce::MemoryInputStream input (binary.getData(), binary.getDataSize(), false);
        auto fromBinary = std::make_shared<qel::State>();
        juce::String error;
        ASSERT_TRUE (qel::readBinary (*fromBinary, input, error)) << error;
        // Both copies must load into an object equal to the freshly made one, so neither format
        // may lose or alter a default value.
        for (const auto& copy : std::vector<std::shared_ptr<qel::State>> { fromText, fromBinary })
        {
            qel::ObjectReference loaded (qel::createObjectFromState (context, copy, qel::importEveryState, nullptr));
            ASSERT_NE (loaded.get(), nullptr) << errors;
            EXPECT_TRUE (loaded->equals (*made.get()));
        }
        EXPECT_TRUE (errors.isEmpty()) << errors;
    }
}

} // namespace qelNetworkLibraryTest
