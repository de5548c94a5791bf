// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// libFuzzer target: arbitrary bytes as one message State (binary, or object text when the first
// byte is odd) delivered to a running data service as from an authenticated peer: the State must
// pass the peer list of the service "data", as the network layer checks it, and arrives with a
// peer's processor as its origin. Nothing crashes, and nothing is written outside the media
// directory "Media".
#include "../DocumentTestSupport.h"

#include "Libraries/Framework/Network/NetworkMessageProcessor.h"
#include "Libraries/Framework/Network/NetworkSecurity.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/State/BinaryState.h"
#include "Libraries/VimorSDK/File/Session/Session.h"
#include "Libraries/VimorSDK/File/Session/SessionRemoteCalls.h"

#include <cstdlib>

namespace fuzzSessionMessages
{
/** A data service whose only media directory is <outer>/Media, running for the whole run. */
struct Peer
{
    Peer()
    {
        documentTestSupport::ensureDocumentClasses();
        outer = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("vimor-fuzz-session", "");
        media = outer.getChildFile ("Media");
        media.createDirectory();
        vimor::acceptSessionMessages (security);
        // Nobody is reached: a call naming servers gives up at once.
        vimor::getSessionRequestTimeouts().connectMs = 0;
        program = std::make_unique<fileTestSupport::DataTestProgram> (std::vector<qel::Service*> { &data });
        data.setConfigurationSetup ([this] (vimor::DataService&, vimor::DataRootDirectory& root) {
            auto& configuration = root.configuration;
            configuration.mediaDirectories.clear (true);
            configuration.addMediaDirectory ("Media", media, false);
            configuration.mediaDirectoriesConfiguration.disableAutomaticCacheComputing.setValue (true, true);
            configuration.autoSave.enable.setValue (false, true);
            return true;
        });
        data.start();
    }

    /** Stops the service before its space and the program go. */
    ~Peer()
    {
        data.stop (10000);
        program.reset();
        outer.deleteRecursively();
    }

    juce::File outer, media;
    qel::NetworkSecurity security;
    vimor::DataService data;
    std::unique_ptr<fileTestSupport::DataTestProgram> program;
    qel::NetworkMessageProcessor origin { "data", "data", nullptr };
};

Peer& getPeer()
{
    static Peer peer;
    return peer;
}
} // namespace fuzzSessionMessages

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (size == 0 || size > (1 << 16))
        return 0;
    auto& peer = fuzzSessionMessages::getPeer();

    std::shared_ptr<qel::State> message;
    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    if ((data[0] & 1) != 0)
    {
        message = qel::State::parse (context, juce::String::fromUTF8 ((const char*) data + 1, (int) size - 1), "fuzz");
    }
    else
    {
        juce::MemoryInputStream input (data + 1, size - 1, false);
        auto state = std::make_shared<qel::State>();
        juce::String error;
        if (qel::readBinary (*state, input, error))
            message = state;
    }
    juce::String className;
    if (message == nullptr || ! peer.security.isWithinNestingLimit (*message) || ! peer.security.acceptsMessage ("data", *message, className))
        return 0;

    peer.data.postMessages ({ message }, &peer.origin);
    serviceTestSupport::runOn (peer.data, [] {});

    // The media directory is the only thing in the outer folder.
    const auto inside = peer.outer.findChildFiles (juce::File::findFilesAndDirectories, false, "*");
    if (inside.size() != 1 || inside[0] != peer.media)
        std::abort();
    return 0;
}
