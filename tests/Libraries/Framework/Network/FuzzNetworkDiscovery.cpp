// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// libFuzzer target: discovery datagrams from anyone on the network, read once as they came and once
// with a valid code appended. Nothing may crash, and what is made is a server information.
#include "Libraries/Framework/Library/QelLibrary.h"
#include "Libraries/Framework/Network/NetworkDiscoverer.h"
#include "Libraries/Framework/Network/NetworkProtocol.h"
#include "Libraries/Framework/Network/NetworkSecurity.h"
#include "Libraries/Framework/Network/NetworkServerInformation.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"

#include <cstdlib>

namespace fuzzNetworkDiscovery
{
const qel::NetworkSecurity& security()
{
    static const auto instance = [] {
        qel::initializeClassSystem();
        auto s = std::make_unique<qel::NetworkSecurity>();
        const juce::String key ("fuzzing key of the discovery");
        s->setKey (key.toRawUTF8(), key.getNumBytesAsUTF8());
        return s;
    }();
    return *instance;
}
} // namespace fuzzNetworkDiscovery

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    const auto& security = fuzzNetworkDiscovery::security();
    for (int sealed = 0; sealed < 2; ++sealed)
    {
        juce::MemoryBlock datagram (data, size);
        if (sealed == 1)
            qel::appendDatagramCode (security, datagram);
        qel::ExecutionContext warnings;
        if (auto* found = qel::NetworkDiscoverer::readDatagram (security, datagram.getData(), datagram.getSize(), "127.0.0.1", 1664, nullptr, &warnings))
        {
            found->addReference();
            if (sealed == 0 || found->address.toString() != "127.0.0.1:1664")
                std::abort(); // only an authentic datagram makes an object, addressed by its sender
            found->releaseReference (true);
        }
    }
    return 0;
}
