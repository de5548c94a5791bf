// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/Fixture/DmxFixtureAddress.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace vimor
{
// Steps a DMX address through one continuous run of channels and copies it to and from the
// declared members. Both moves rebuild all three fields from a single number, so carries between
// channel, universe and subnet need no separate handling.
void DmxAddressValue::advance (std::uint32_t n) noexcept
{
    // The low 9 bits hold the channel, the next 8 the universe, the next 8 the subnet. Channel 510
    // plus 5 gives 515: universe 1, channel 3.
    const std::uint32_t linear = getLinearAddress() + n;
    channel = (int) (linear & 511u);
    universe = (int) ((linear >> 9) & 255u);
    subnet = (int) ((linear >> 17) & 255u);
}

void DmxAddressValue::moveToNextUniverse() noexcept
{
    // Subnet 3, universe 255 is key 1023; adding 1 gives 1024, hence subnet 4, universe 0.
    const std::uint16_t key = (std::uint16_t) (getUniverseKey() + 1);
    channel = 0;
    universe = key & 255;
    subnet = key >> 8;
}

//==============================================================================
void DmxFixtureAddress::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&DmxFixtureAddress::subnet, "PositiveInteger8Bits", "subnet", { { "oneBased", "True" } });
    c.variable (&DmxFixtureAddress::universe, "PositiveInteger8Bits", "universe", { { "oneBased", "True" } });
    c.variable (&DmxFixtureAddress::channel, "PositiveInteger9Bits", "channel", { { "oneBased", "True" } });
}

DmxFixtureAddress::DmxFixtureAddress()
{
    qel::parentDeclaredMembers (*this);
}

DmxAddressValue DmxFixtureAddress::getValue() const noexcept
{
    return { subnet.getValue(), universe.getValue(), channel.getValue() };
}

void DmxFixtureAddress::setValue (const DmxAddressValue& address, bool notify)
{
    subnet.setValue (address.subnet, notify);
    universe.setValue (address.universe, notify);
    channel.setValue (address.channel, notify);
}

} // namespace vimor
