// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/Fixture/ArtNetOutputDevice.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cstring>

namespace vimor
{
// Checks the configured node, opens a UDP socket for it and turns each universe it is handed into
// a fixed 530-byte ArtDmx packet. The factory clones an identifier into a new device, initialize
// reads host, port and broadcast permission from that clone, and sendUniverse then works from the
// copied values. A later change to the identifier therefore has no effect until initialize runs
// again. Sequence counters, warned keys and the failure flag last for one opening.
void ArtNetOutputDeviceIdentifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ArtNetOutputDeviceIdentifier::address, "NetworkAddress", "address", { { "default", "{host=\"\", port=6454}" } });
    c.variable (&ArtNetOutputDeviceIdentifier::allowBroadcast, "Boolean", "allowBroadcast");
}

ArtNetOutputDeviceIdentifier::ArtNetOutputDeviceIdentifier()
{
    qel::parentDeclaredMembers (*this);
    address.port.setValue (6454, false);
}

//==============================================================================
namespace
{
constexpr int headerSize = 18;
}

ArtNetOutputDevice::ArtNetOutputDevice() = default;

ArtNetOutputDevice::~ArtNetOutputDevice()
{
    socket.reset();
}

bool ArtNetOutputDevice::initialize()
{
    // Dropping the old socket first means that each early return below leaves the device closed,
    // not still sending to its previous node.
    socket.reset();
    auto* id = dynamic_cast<ArtNetOutputDeviceIdentifier*> (identifier.get());
    if (id == nullptr)
    {
        setStatus (qel::SuccessStatus::error, "Not an Art-Net output identifier");
        return false;
    }
    const auto text = id->address.host.getValue().trim();
    if (text.isEmpty())
    {
        setStatus (qel::SuccessStatus::error, "Empty Art-Net address");
        return false;
    }
    // Only numeric IPv4 nodes: a name would need a lookup, which could stall the frame.
    const auto ip = id->address.host.toIpv4();
    if (ip == 0 && text != "0.0.0.0")
    {
        setStatus (qel::SuccessStatus::error, "Art-Net address is not an IPv4 address: " + text);
        return false;
    }
    if ((ip >> 28) == 0xe)
    {
        setStatus (qel::SuccessStatus::error, "Multicast Art-Net addresses are not supported: " + text);
        return false;
    }
    // Without allowBroadcast the socket lacks the permission, so the kernel refuses broadcasts.
    socket = std::make_unique<juce::DatagramSocket> (id->allowBroadcast.getValue());
    if (socket->getRawSocketHandle() < 0)
    {
        socket.reset();
        setStatus (qel::SuccessStatus::error, "Unable to create the Art-Net socket");
        return false;
    }
    host = text;
    port = id->address.port.getValue();
    sequences.fill (0);
    warnedKeys.clear();
    sendFailureReported = false;
    return ArtNetControlDevice::initialize();
}

void ArtNetOutputDevice::deinitialize()
{
    socket.reset();
    ArtNetControlDevice::deinitialize();
}

void ArtNetOutputDevice::sendUniverse (int subnet, int universe, int startChannel, const std::uint8_t* data, int length)
{
    const int key = ((subnet & 255) << 8) | (universe & 255);
    // Subnet 127, universe 255 gives 32767, the last key; subnet 128, universe 0 gives 32768. The
    // test must precede the lookup below, since sequences has 32768 entries.
    if (key > 32767)
    {
        if (warnedKeys.insert (key).second)
            setStatusFromDeviceThread (qel::SuccessStatus::warning, "Universe " + juce::String (key) + " does not fit Art-Net (at most 32767): not sent");
        return;
    }
    auto& sequence = sequences[(size_t) key];
    // Skips 0 on wrapping, because Art-Net receivers take sequence 0 as "sequencing disabled".
    sequence = (std::uint8_t) (sequence == 255 ? 1 : sequence + 1);

    // The buffer is reused, so it is zeroed each time; otherwise channels outside the given range
    // would repeat the previous universe's data.
    packet.assign (headerSize + 512, 0);
    std::memcpy (packet.data(), "Art-Net", 8);
    packet[8] = 0x00; // OpCode 0x5000, little-endian
    packet[9] = 0x50;
    packet[10] = 0; // protocol version 14, big-endian
    packet[11] = 14;
    packet[12] = sequence;
    packet[13] = 0; // physical
    packet[14] = (std::uint8_t) (key & 255);
    packet[15] = (std::uint8_t) (key >> 8);
    packet[16] = 512 >> 8;
    packet[17] = 512 & 255;
    // Start 500 with length 100 copies 12 bytes, and a start of 512 copies none, so the copy stays
    // inside the packet.
    const int start = std::clamp (startChannel, 0, 512);
    const int count = std::clamp (length, 0, 512 - start);
    if (data != nullptr && count > 0)
        std::memcpy (packet.data() + headerSize + start, data, (size_t) count);

    // Tested only after the packet is built, so getLastPacket reflects the call even while the
    // device is closed.
    if (socket == nullptr)
        return;
    if (socket->write (host, port, packet.data(), (int) packet.size()) < 0 && ! sendFailureReported)
    {
        sendFailureReported = true;
        setStatusFromDeviceThread (qel::SuccessStatus::warning, "Art-Net send to " + host + ":" + juce::String (port) + " failed");
    }
}

//==============================================================================
juce::String ArtNetOutputDeviceFactory::getDeviceTypeName() const
{
    return "Art-Net Output";
}

bool ArtNetOutputDeviceFactory::canEnumerateIdentifiers() const
{
    return false;
}

Device* ArtNetOutputDeviceFactory::createDevice (const DeviceIdentifier* id)
{
    if (dynamic_cast<const ArtNetOutputDeviceIdentifier*> (id) == nullptr)
        return nullptr;
    auto* device = static_cast<ArtNetOutputDevice*> (qel::classOf<ArtNetOutputDevice>()->createObject (nullptr));
    device->identifier.set (static_cast<DeviceIdentifier*> (id->clone (nullptr)), true);
    return device;
}

} // namespace vimor
