// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Network/NetworkAddress.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Engine/Device/DeviceFactory.h"
#include "Libraries/VimorSDK/Engine/Device/DeviceIdentifier.h"
#include "Libraries/VimorSDK/Engine/Device/DmxControlDevice.h"

#include <array>
#include <memory>
#include <set>
#include <vector>

namespace juce
{
class DatagramSocket;
}

namespace vimor
{
/** Where an Art-Net output sends: an IPv4 node address (port 6454 by default) and whether a
    broadcast address may be used. */
class ArtNetOutputDeviceIdentifier : public DeviceIdentifier
{
    /** Declares address and allowBroadcast. */
    VIMOR_OBJECT_DECLARING_VARIABLES (ArtNetOutputDeviceIdentifier, DeviceIdentifier);
    /** No host, port 6454, no broadcast. */
    ArtNetOutputDeviceIdentifier();

    /** The address's text. */
    juce::String toString() const override { return address.toString(); }

    /** The node the packets go to. */
    qel::NetworkAddress address;
    /** The socket may send to broadcast addresses. */
    qel::Boolean allowBroadcast;
};

/**
    Sends each universe as one ArtDmx packet over UDP: "Art-Net", OpCode 0x5000, protocol 14, a
    sequence number per universe running 1 to 255, SubUni = key & 255, Net = key >> 8 and 512
    bytes of data. Keys above 32767 do not fit Art-Net: they are not sent, with one warning per
    key. Sends never wait; the first failed send of an opening is reported as a warning.

    @code
    if (device->initialize())                    // an IPv4 node, not multicast
        device->sendUniverse (0, 1, 0, bytes, 512);
    @endcode

    Threads: initialize and deinitialize on the engine's thread, sendUniverse on the rendering
    thread.
*/
class ArtNetOutputDevice : public ArtNetControlDevice
{
    QEL_OBJECT (ArtNetOutputDevice, ArtNetControlDevice)

public:
    /** No socket. */
    ArtNetOutputDevice();
    /** Closes the socket. */
    ~ArtNetOutputDevice() override;

    /** Opens the socket; false with an error status for a missing identifier, an empty host
        ("Empty Art-Net address"), a host that is not an IPv4 address, a multicast address or a
        socket that cannot be made. */
    bool initialize() override;
    /** Closes the socket. */
    void deinitialize() override;
    /** Sends one ArtDmx packet of the universe key subnet × 256 + universe; data from
        startChannel, length bytes (at most 512; the rest of the packet is 0). */
    void sendUniverse (int subnet, int universe, int startChannel, const std::uint8_t* data, int length) override;

    /** The packet of the last send attempt. */
    const std::vector<std::uint8_t>& getLastPacket() const noexcept { return packet; }

private:
    std::unique_ptr<juce::DatagramSocket> socket;
    juce::String host;
    int port = 6454;
    std::array<std::uint8_t, 32768> sequences {};
    std::set<int> warnedKeys;
    bool sendFailureReported = false;
    std::vector<std::uint8_t> packet;
};

/** Opens Art-Net outputs on ArtNetOutputDeviceIdentifiers. It offers no identifier of its own:
    an output exists only where a configuration names an address. */
class ArtNetOutputDeviceFactory : public DeviceFactory
{
    QEL_OBJECT (ArtNetOutputDeviceFactory, DeviceFactory)

public:
    /** "Art-Net Output". */
    juce::String getDeviceTypeName() const override;
    /** False. */
    bool canEnumerateIdentifiers() const override;
    /** An output for an ArtNetOutputDeviceIdentifier; none otherwise. */
    Device* createDevice (const DeviceIdentifier* id) override;
};

} // namespace vimor
