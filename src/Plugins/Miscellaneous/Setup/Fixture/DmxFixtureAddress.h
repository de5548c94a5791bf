// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"

#include <cstdint>

namespace vimor
{
/** A DMX address as plain numbers, all stored from 0: subnet and universe 0 to 255, channel
    0 to 511. The arithmetic keeps each field to its own bits. */
struct DmxAddressValue
{
    /** The subnet, 0 to 255. */
    int subnet = 0;
    /** The universe within the subnet, 0 to 255. */
    int universe = 0;
    /** The channel within the universe, 0 to 511. */
    int channel = 0;

    /** subnet × 256 + universe. */
    std::uint16_t getUniverseKey() const noexcept { return (std::uint16_t) (((subnet & 255) << 8) | (universe & 255)); }
    /** (subnet × 256 + universe) × 512 + channel. */
    std::uint32_t getLinearAddress() const noexcept { return ((std::uint32_t) getUniverseKey() << 9) | (std::uint32_t) (channel & 511); }
    /** Moves n channels on; wraps after subnet 255, universe 255, channel 511. */
    void advance (std::uint32_t n) noexcept;
    /** Channel 0 of the next universe; universe 255 carries into the subnet, key 65535 wraps to 0. */
    void moveToNextUniverse() noexcept;

    bool operator== (const DmxAddressValue&) const = default;
};

/** The address of the first DMX channel of something. The text counts from 1; the stored values
    count from 0. */
class DmxFixtureAddress : public qel::Object
{
    /** Declares subnet, universe and channel, one-based in text. */
    VIMOR_OBJECT_DECLARING_VARIABLES (DmxFixtureAddress, qel::Object);
    /** Subnet 0, universe 0, channel 0. */
    DmxFixtureAddress();

    /** The stored values. */
    DmxAddressValue getValue() const noexcept;
    /** Stores the three values, notifying each change when asked. */
    void setValue (const DmxAddressValue& address, bool notify = true);

    /** The subnet, 0 to 255. */
    qel::PositiveInteger8Bits subnet;
    /** The universe within the subnet, 0 to 255. */
    qel::PositiveInteger8Bits universe;
    /** The channel, 0 to 511. */
    qel::PositiveInteger9Bits channel;
};

} // namespace vimor
