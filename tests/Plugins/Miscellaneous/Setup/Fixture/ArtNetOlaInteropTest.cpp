// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Art-Net output received by an independent node: Debian's OLA daemon, started by the test with a
// private configuration (only its Art-Net plugin, on 127.0.0.1 with loopback, RPC on a free port),
// its input ports patched and its universes read back through Debian's Python client. olad refuses
// to run as root: under root it runs as the package's "olad" user. Art-Net's port 6454 is fixed,
// so these tests run under one CTest resource lock. On Mesa, the project of
// FixtureProjectTestSupport.h sends its universes to OLA.
#include "FixtureProjectTestSupport.h"

#include "Plugins/Miscellaneous/Setup/Fixture/ArtNetOutputDevice.h"

#include <juce_core/juce_core.h>

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

namespace artNetOlaInteropTest
{
using namespace fixturetest;

const char* const olad = "/usr/bin/olad";
const char* const python = "/usr/bin/python3";

/** Patches input ports of the Art-Net device to universes, or prints "universe:hex" per universe
    fetched. Arguments: RPC port, "patch" or "fetch", universes. */
const char* const client = R"(
import socket, sys
from ola.ClientWrapper import ClientWrapper
from ola.OlaClient import OlaClient, Plugin
port, mode, universes = int(sys.argv[1]), sys.argv[2], [int(u) for u in sys.argv[3:]]
wrapper = ClientWrapper(socket.create_connection(('127.0.0.1', port), timeout=5))
ola = wrapper.Client()
pending = [len(universes)]
def done():
    pending[0] -= 1
    if pending[0] == 0:
        wrapper.Stop()
def patched(status):
    print('patched' if status.Succeeded() else 'error ' + str(status.message))
    done()
def devices(status, found):
    artnet = [d for d in found if d.plugin_id == Plugin.OLA_PLUGIN_ARTNET] if status.Succeeded() else []
    if not artnet:
        print('error no Art-Net device')
        wrapper.Stop()
        return
    for i, u in enumerate(universes):
        ola.PatchPort(artnet[0].alias, artnet[0].input_ports[i].id, False, OlaClient.PATCH, u, patched)
def fetcher(u):
    def fetched(status, universe, data):
        print('%d:%s' % (u, bytes(data).hex() if status.Succeeded() else 'error'))
        done()
    return fetched
if mode == 'patch':
    ola.FetchDevices(devices)
else:
    for u in universes:
        ola.FetchDmx(u, fetcher(u))
wrapper.AddEvent(5000, wrapper.Stop)
wrapper.Run()
)";

/** The plugins of the ola package besides Art-Net: each is switched off. */
const char* const otherPlugins[] = { "dummy", "e131", "espnet", "ftdidmx", "gpio", "karate", "kinet", "milinst", "opendmx", "openpixelcontrol",
                                     "osc", "pathport", "renard", "sandnet", "shownet", "spi", "stageprofi", "uartdmx", "usbdmx", "usbserial" };

/** A TCP port free on 127.0.0.1 now. */
int findFreePort()
{
    juce::StreamingSocket probe;
    if (! probe.createListener (0, "127.0.0.1"))
        return 0;
    return probe.getBoundPort();
}

/** An olad of its own, stopped and its directory removed at the end. */
class OlaNode
{
public:
    /** Empty when started; else why not. */
    juce::String start()
    {
        folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("vimor-ola", "");
        if (! folder.createDirectory().wasOk())
            return "cannot make " + folder.getFullPathName();
        for (auto* plugin : otherPlugins)
            folder.getChildFile (juce::String ("ola-") + plugin + ".conf").replaceWithText ("enabled = false\n");
        folder.getChildFile ("ola-artnet.conf").replaceWithText ("enabled = true\nip = 127.0.0.1\nuse_loopback = true\nnet = 0\nsubnet = 0\noutput_ports = 0\n");

        rpcPort = findFreePort();
        juce::StringArray command;
        if (geteuid() == 0)
        {
            // setpriv executes olad in place, so that stopping the child stops olad.
            const auto* user = getpwnam ("olad");
            if (user == nullptr)
                return "olad refuses root and the package's olad user is missing";
            for (const auto& file : folder.findChildFiles (juce::File::findFilesAndDirectories, true))
                (void) chown (file.getFullPathName().toRawUTF8(), user->pw_uid, user->pw_gid);
            (void) chown (folder.getFullPathName().toRawUTF8(), user->pw_uid, user->pw_gid);
            command.addArray ({ "/usr/bin/setpriv", "--reuid=" + juce::String ((int) user->pw_uid), "--regid=" + juce::String ((int) user->pw_gid), "--clear-groups" });
        }
        command.addArray ({ olad, "--config-dir", folder.getFullPathName(), "--rpc-port", juce::String (rpcPort), "--no-http", "--no-register-with-dns-sd", "--log-level", "1" });
        if (! process.start (command, 0))
            return "cannot start olad";
        for (int i = 0; i < 100; ++i)
        {
            juce::StreamingSocket probe;
            if (probe.connect ("127.0.0.1", rpcPort, 100))
                return {};
            if (! process.isRunning())
                return "olad stopped at start";
            juce::Thread::sleep (50);
        }
        return "olad does not answer on port " + juce::String (rpcPort);
    }

    ~OlaNode()
    {
        if (process.isRunning())
            process.kill();
        process.waitForProcessToFinish (2000);
        folder.deleteRecursively();
    }

    /** The lines the client prints for mode and universes. */
    juce::StringArray runClient (const char* mode, std::initializer_list<int> universes)
    {
        juce::StringArray command { python, "-c", client, juce::String (rpcPort), mode };
        for (int u : universes)
            command.add (juce::String (u));
        juce::ChildProcess child;
        if (! child.start (command))
            return { "error cannot start python" };
        const auto output = child.readAllProcessOutput();
        return juce::StringArray::fromLines (output.trim());
    }

    /** The DMX data OLA holds for each universe, by universe. */
    std::map<int, std::vector<int>> fetch (std::initializer_list<int> universes)
    {
        std::map<int, std::vector<int>> result;
        for (const auto& line : runClient ("fetch", universes))
        {
            const int u = line.upToFirstOccurrenceOf (":", false, false).getIntValue();
            juce::MemoryBlock bytes;
            bytes.loadFromHexString (line.fromFirstOccurrenceOf (":", false, false));
            auto* data = static_cast<const std::uint8_t*> (bytes.getData());
            result[u] = std::vector<int> (data, data + bytes.getSize());
        }
        return result;
    }

private:
    juce::File folder;
    int rpcPort = 0;
    juce::ChildProcess process;
};

/** Why OLA cannot run here; empty when it can. */
juce::String missingTools()
{
    if (! juce::File (olad).existsAsFile())
        return "olad is missing (Debian package ola): the Art-Net interop test is skipped";
    juce::ChildProcess probe;
    const bool imported = probe.start (juce::StringArray { python, "-c", "import ola.ClientWrapper" }) && probe.waitForProcessToFinish (10000) && probe.getExitCode() == 0;
    if (! imported)
        return "OLA's Python client is missing (Debian package ola-python): the Art-Net interop test is skipped";
    return {};
}

TEST_F (FixtureSuite, OlaReceivesTheUniversesAnArtNetOutputSends)
{
    if (const auto missing = missingTools(); missing.isNotEmpty())
        GTEST_SKIP() << missing;
    OlaNode node;
    const auto failure = node.start();
    ASSERT_TRUE (failure.isEmpty()) << failure;
    // Input port i patched to universe u listens to Art-Net universe u & 15: 17 takes key 1.
    const auto patched = node.runClient ("patch", { 0, 17, 2 });
    ASSERT_EQ (patched.joinIntoString (" "), "patched patched patched");

    Held<vimor::ArtNetOutputDeviceIdentifier> identifier ("ArtNetOutputDeviceIdentifier");
    identifier->address.host.setValue ("127.0.0.1", false);
    Held<vimor::ArtNetOutputDeviceFactory> factory ("ArtNetOutputDeviceFactory");
    vimortest::Held device (factory->createDevice (identifier.get()));
    auto* output = device.as<vimor::ArtNetOutputDevice>();
    ASSERT_TRUE (output->initialize()) << output->status.getMessage();

    std::map<int, std::vector<int>> sent;
    for (int key : { 0, 1, 2 })
    {
        std::vector<std::uint8_t> data (512);
        for (size_t c = 0; c < data.size(); ++c)
            data[c] = (std::uint8_t) (c * (size_t) (key + 3) + (size_t) key);
        output->sendUniverse (0, key, 0, data.data(), 512);
        sent[key == 1 ? 17 : key] = std::vector<int> (data.begin(), data.end());
    }
    // A universe only the node's subnet 0 would not take: nothing changes in OLA for it.
    std::vector<std::uint8_t> other (512, 99);
    output->sendUniverse (1, 0, 0, other.data(), 512);

    std::map<int, std::vector<int>> received;
    for (int attempt = 0; attempt < 20 && received != sent; ++attempt)
    {
        juce::Thread::sleep (50);
        received = node.fetch ({ 0, 17, 2 });
    }
    for (const auto& [u, bytes] : sent)
    {
        ASSERT_EQ (received.count (u), 1u) << u;
        EXPECT_EQ (received[u], bytes) << "universe " << u;
    }
}

class OlaProjectGLTest : public fixtureprojecttest::FixtureProjectGLTest
{
};

TEST_F (OlaProjectGLTest, OlaReceivesTheUniversesOfAProjectFromItsFourthFrame)
{
    if (const auto missing = missingTools(); missing.isNotEmpty())
        GTEST_SKIP() << missing;
    OlaNode node;
    const auto failure = node.start();
    ASSERT_TRUE (failure.isEmpty()) << failure;
    ASSERT_EQ (node.runClient ("patch", { 0, 1, 2 }).joinIntoString (" "), "patched patched patched");
    configureOutput (6454);
    openProject();

    // OLA keeps the last packet of each universe: what it holds once it has them all.
    auto fetchAll = [&] (const std::map<int, std::vector<int>>& wanted) {
        std::map<int, std::vector<int>> held;
        for (int attempt = 0; attempt < 20 && held != wanted; ++attempt)
        {
            juce::Thread::sleep (50);
            held = node.fetch ({ 0, 1, 2 });
        }
        return held;
    };
    std::map<int, std::vector<int>> zeros, expected;
    for (const auto& [key, bytes] : fixtureprojecttest::expectedUniverses())
    {
        zeros[key] = std::vector<int> (512, 0);
        expected[key] = std::vector<int> (bytes.begin(), bytes.end());
    }
    (void) frame (0);
    EXPECT_EQ (fetchAll (zeros), zeros) << "frame 1";
    for (int i = 2; i <= 4; ++i)
        (void) frame (0);
    const auto held = fetchAll (expected);
    for (const auto& [key, bytes] : expected)
    {
        ASSERT_EQ (held.count (key), 1u) << key;
        EXPECT_EQ (held.at (key), bytes) << "universe " << key;
    }
}
} // namespace artNetOlaInteropTest
