// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../../Libraries/VimorSDK/Element/ElementTestSupport.h"

#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/State/StateTextWriter.h"
#include "Libraries/Framework/Object/ObjectState.h"
#include "Plugins/Control/Library/ControlLibrary.h"
#include "Plugins/Control/SocketDeviceIdentifier.h"

#include <juce_core/juce_core.h>
#include "Support/RegistrySweep.h"

namespace controlLibraryTest
{
using elementTestSupport::Holder;

/** The control plugin's root library in place of a lone "VideoOutput" library. */
class ControlLibraryTest : public elementTestSupport::ElementSuite
{
protected:
    static void SetUpTestSuite()
    {
        // The base suite's setup runs first, since the lines after it edit the library tree. The
        // lone "VideoOutput" goes before the control root is added because that root brings a
        // child library of the same name, as the first test's expected list shows.
        ElementSuite::SetUpTestSuite();
        auto& top = qel::getTopLevelLibrary();
        top.removeChildLibrary ("VideoOutput");
        // The lookup keeps a second "Control" from being added when the tree already holds one.
        if (top.findChildLibrary ("Control") == nullptr)
            top.addChildLibrary (new vimor::ControlLibrary());
    }

    static void TearDownTestSuite() { qel::getTopLevelLibrary().removeChildLibrary ("Control"); }
};

TEST_F (ControlLibraryTest, TheRootRegistersTheNetworkIdentifiersThenItsChildLibraries)
{
    auto* library = qel::getTopLevelLibrary().findChildLibrary ("Control");
    ASSERT_NE (library, nullptr);
    EXPECT_EQ (library->getDescription(), "Control devices");
    // A language the library has no text for yields an empty description, with no fallback to the
    // English one.
    EXPECT_EQ (vimor::ControlLibrary::getDescriptionFor ("fr-fr"), "");
    // Classes and child libraries go into one array, so the single comparison below pins names,
    // base classes and registration order at once. A class reads "name:base" and a child library
    // just its name, which tells the two apart in the joined text.
    juce::StringArray names;
    for (auto* cls : library->getClasses())
        names.add (cls->getName() + ":" + cls->getInitializedBaseClass()->getName());
    for (auto* child : library->getChildLibraries())
        names.add (child->getName());
    EXPECT_EQ (names.joinIntoString (" "), "LocalNetworkAddressDeviceIdentifier:DeviceIdentifier SocketDeviceIdentifier:DeviceIdentifier Keyboard Midi Osc PJLink Clock VideoOutput");
    EXPECT_TRUE (library->findChildLibrary ("PJLink")->getClasses().empty());
    juce::StringArray keyboardClasses;
    for (auto* cls : library->findChildLibrary ("Keyboard")->getClasses())
        keyboardClasses.add (cls->getName() + ":" + cls->getInitializedBaseClass()->getName());
    EXPECT_EQ (keyboardClasses.joinIntoString (" "), "KeyboardControllerIdentifier:ControllerIdentifier KeyboardControlDevice:ControlDevice "
                                                     "JuceKeyboardControlDevice:KeyboardControlDevice JuceKeyboardControlDeviceFactory:SingleDeviceFactory "
                                                     "MouseValueType:Enumeration MouseControllerIdentifier:ControllerIdentifier MouseControlDevice:ControlDevice "
                                                     "JuceMouseControlDevice:MouseControlDevice MouseControlDeviceFactory:SingleDeviceFactory");
    juce::StringArray oscClasses;
    for (auto* cls : library->findChildLibrary ("Osc")->getClasses())
        oscClasses.add (cls->getName());
    EXPECT_EQ (oscClasses.joinIntoString (" "), "OscValueType OscControllerIdentifier JuceOscControlDevice JuceOscControlDeviceFactory");

    // `auto` makes a copy of the list here, so appending the child libraries' classes leaves the
    // library's own list as it was.
    auto swept = library->getClasses();
    for (const char* child : { "Keyboard", "Osc" })
        for (auto* cls : library->findChildLibrary (child)->getClasses())
            if (! cls->isAbstract())
                swept.push_back (cls);
    // The root's classes enter the sweep unfiltered, while abstract ones from the two child
    // libraries were left out above.
    testSupport::sweepClasses (swept, { .match = testSupport::SweepMatch::equalObjects, .writesBinary = false });
}

TEST_F (ControlLibraryTest, SocketIdentifierTextsFollowTheDirections)
{
    Holder<vimor::SocketDeviceIdentifier> id;
    // The checks up to the factory name pin the defaults of a new identifier, so they have to run
    // before any value is set.
    EXPECT_TRUE (id->receive.getValue());
    EXPECT_TRUE (id->send.getValue());
    EXPECT_TRUE (id->broadcast.getValue());
    EXPECT_FALSE (id->reuseLocalPort.getValue());
    EXPECT_EQ (id->factory.getValue(), "");
    // The wildcard address reads "Any" and the broadcast address reads "*" in the texts below.
    // Both ports are 13000, so the texts differ by address and direction alone.
    id->localInput.localIp.setValue ("0.0.0.0");
    id->localInput.localPort.setValue (13000);
    id->remoteOutput.host.setValue ("255.255.255.255");
    id->remoteOutput.port.setValue (13000);
    struct Case
    {
        bool receive, send;
        const char* text;
    };
    // With both directions on, the local side comes first, then "<->" and the remote side. With
    // one direction on, its side stands alone. The last case leaves both switched off, which the
    // check after the loop builds on.
    for (const auto& c : { Case { true, true, "Any:13000<->*:13000" }, Case { true, false, "Any:13000" }, Case { false, true, "*:13000" },
                           Case { false, false, "No sender/receiver" } })
    {
        id->receive.setValue (c.receive);
        id->send.setValue (c.send);
        EXPECT_EQ (id->toString(), c.text);
    }
    // Receiving is still off from the last case, so turning sending back on shows the remote side
    // alone, now with an ordinary address printed as it is.
    id->send.setValue (true);
    id->remoteOutput.host.setValue ("192.168.1.20");
    EXPECT_EQ (id->toString(), "192.168.1.20:13000");

    Holder<vimor::LocalNetworkAddressDeviceIdentifier> local;
    local->value.localIp.setValue ("127.0.0.1");
    local->value.localPort.setValue (5186);
    EXPECT_EQ (local->toString(), "127.0.0.1:5186");
}

/** Records the objects an editability check depends on. */
class DependencyRecorder : public qel::VariableDependenciesDeclarator
{
public:
    // Declarations are appended in call order with repeats kept, so the list grows over every
    // check made with the same recorder.
    void declareDependency (qel::Object* object) override { dependencies.push_back (object); }
    std::vector<qel::Object*> dependencies;
};

TEST_F (ControlLibraryTest, TheRemoteSideIsEditableOnlyWhileSending)
{
    Holder<vimor::SocketDeviceIdentifier> id;
    DependencyRecorder recorder;
    EXPECT_TRUE (id->isVariableEditable (&id->remoteOutput, recorder));
    // Compared right after the first check, while the list holds that check's declarations and no
    // others. It must name the `send` variable and nothing else.
    EXPECT_EQ (recorder.dependencies, std::vector<qel::Object*> { &id->send });
    id->send.setValue (false);
    // Receiving is turned off as well, to show that the local side and the port reuse flag stay
    // editable with both directions off.
    id->receive.setValue (false);
    EXPECT_FALSE (id->isVariableEditable (&id->remoteOutput, recorder));
    EXPECT_FALSE (id->isVariableEditable (&id->broadcast, recorder));
    EXPECT_TRUE (id->isVariableEditable (&id->localInput, recorder));
    EXPECT_TRUE (id->isVariableEditable (&id->reuseLocalPort, recorder));
}

TEST_F (ControlLibraryTest, SocketsBindAsTheIdentifierSaysAndNameWhatFailed)
{
    Holder<vimor::SocketDeviceIdentifier> id;
    juce::String error;
    // Sending only from port 0: an unbound socket.
    id->receive.setValue (false);
    // The caller owns the returned socket, hence the unique pointer. JUCE reports -1 as the bound
    // port of a socket that was not bound.
    std::unique_ptr<juce::DatagramSocket> unbound (id->createSocket (error));
    ASSERT_NE (unbound, nullptr);
    EXPECT_EQ (error, "");
    EXPECT_EQ (unbound->getBoundPort(), -1);

    // Receiving on the loopback adapter at a free port.
    id->receive.setValue (true);
    // The port is still unset, so the system picks a free one, and the number is read back from
    // the socket below.
    id->localInput.localIp.setValue ("127.0.0.1");
    std::unique_ptr<juce::DatagramSocket> receiving (id->createSocket (error));
    ASSERT_NE (receiving, nullptr) << error;
    EXPECT_EQ (error, "");
    const int taken = receiving->getBoundPort();
    // A real port number is needed from here on, as the rest of the test asks for the same one
    // again. `receiving` has to stay alive until the end, because it is what keeps that port
    // occupied.
    ASSERT_GT (taken, 0);

    // The same port again, without reuse: each direction names what it could not bind.
    id->localInput.localPort.setValue (taken);
    EXPECT_EQ (id->createSocket (error), nullptr);
    EXPECT_EQ (error, "unable to bind port on 127.0.0.1:" + juce::String (taken));
    id->receive.setValue (false);
    // Cleared so that the text compared below must come from the second attempt and cannot be left
    // over from the first.
    error.clear();
    EXPECT_EQ (id->createSocket (error), nullptr);
    EXPECT_EQ (error, "unable to bind port on " + juce::String (taken));
}

} // namespace controlLibraryTest
