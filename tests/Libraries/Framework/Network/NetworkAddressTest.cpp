// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Addresses and ports: their texts, values, defaults and the local-IP rules.
#include "../Space/SpaceTestSupport.h"

#include "Libraries/Framework/Network/NetworkAddress.h"
#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/State/State.h"

#include <gtest/gtest.h>

namespace networkAddressTest
{
// Tests of address and port values that open no socket. GoogleTest calls SetUpTestSuite once,
// before the suite's first test, so the framework classes are ready when the tests construct,
// parse and load objects.
class NetworkAddresses : public testing::Test
{
protected:
    static void SetUpTestSuite() { spacetest::ensureFrameworkClasses(); }
};

TEST_F (NetworkAddresses, AddressesPrintHostOrAdapterAndPort)
{
    EXPECT_EQ (qel::LocalNetworkAddress ("0.0.0.0", 0).toString(), "Any:0");
    EXPECT_EQ (qel::LocalNetworkAddress ("192.168.1.20", 0).toString(), "192.168.1.20:0");
    EXPECT_EQ (qel::NetworkAddress ("192.168.1.20", 5186).toString(), "192.168.1.20:5186");
}

TEST_F (NetworkAddresses, Ipv4TextsHaveExactlyFourPieces)
{
    const std::pair<const char*, std::uint32_t> cases[] = {
        { "10.0.0", 0 },
        { "1.2.3.4.5", 0 },
        { "", 0 },
        { "10.0.0.1", (10u << 24) + 1 },
        { "192.168.1.20", 0xC0A80114u },
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ (qel::ipv4FromText (text), value) << text;
    EXPECT_EQ (qel::ipv4ToText (0xC0A80114u), "192.168.1.20");
    EXPECT_EQ (qel::HostIdentifier ("10.0.0.1").toIpv4(), (10u << 24) + 1);
}

TEST_F (NetworkAddresses, NewAddressesAndPortsHoldTheirDefaultsWithoutClamping)
{
    EXPECT_EQ (qel::NetworkAddress().port.getValue(), 1);
    EXPECT_EQ (qel::LocalNetworkAddress().localPort.getValue(), 0);
    // The constructors keep 70000 and -3 although both lie outside the ranges checked below; the
    // limits are only reported by getMinimum and getMaximum. A local port may be 0, which asks the
    // system for a free port when binding, while the other port type starts at 1.
    EXPECT_EQ (qel::NetworkPort (70000).getValue(), 70000);
    EXPECT_EQ (qel::LocalNetworkPort (-3).getValue(), -3);
    EXPECT_EQ (qel::NetworkPort().getMaximum(), 65535.0);
    EXPECT_EQ (qel::NetworkPort().getMinimum(), 1.0);
    EXPECT_EQ (qel::LocalNetworkPort().getMaximum(), 65535.0);
    EXPECT_EQ (qel::LocalNetworkPort().getMinimum(), 0.0);
}

TEST_F (NetworkAddresses, ALocalAddressReadsFromObjectText)
{
    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    auto state = qel::State::parse (context, "{localIp = \"0.0.0.0\", localPort = 5186}", "test");
    ASSERT_NE (state, nullptr) << errors;
    qel::LocalNetworkAddress address;
    ASSERT_TRUE (qel::loadObjectFromState (address, context, state, qel::importEveryState)) << errors;
    EXPECT_EQ (address.toString(), "Any:5186");
}

TEST_F (NetworkAddresses, ABadLocalIpFallsBackToTheLocalHostWithAWarning)
{
    const auto adapters = qel::getLocalAdapterAddresses();
    struct Case
    {
        juce::String ip, result, warning;
    };
    std::vector<Case> cases {
        { "", "127.0.0.1", "Bad local ip:  Fallback to local host." },
        { "10.255.255.1", "127.0.0.1", "Bad local ip: 10.255.255.1 Fallback to local host." },
        { "localhost", "127.0.0.1", "Bad local ip: localhost Fallback to local host." },
        { "0.0.0.0", "0.0.0.0", "" },
    };
    // The machine's own adapters join the table, so the accepting cases fit whatever computer runs
    // the test.
    for (const auto& adapter : adapters)
        cases.push_back ({ adapter, adapter, "" });
    // If an adapter really had this address, validateLocalIp would be expected to keep it and the
    // second case would be wrong, so the test stops here.
    ASSERT_FALSE (adapters.contains ("10.255.255.1")) << "the test needs an address that is no adapter";

    for (const auto& c : cases)
    {
        juce::String warnings;
        qel::ToStringExecutionContext context (&warnings);
        EXPECT_EQ (qel::validateLocalIp (context, c.ip), c.result) << c.ip;
        // An accepted address must leave no text at all, not even the bare prefix, so the prefix
        // is added only to a non-empty warning.
        EXPECT_EQ (warnings.trim(), c.warning.isEmpty() ? juce::String() : "Warning: " + c.warning) << c.ip;
        EXPECT_EQ (qel::isLocalAdapterAddress (c.ip), adapters.contains (c.ip)) << c.ip;
    }
}

TEST_F (NetworkAddresses, LocalIpChoicesStartWithAnyThenEveryAdapter)
{
    qel::LocalIp ip;
    std::vector<juce::String> choices;
    ip.getChoices (choices);
    ASSERT_FALSE (choices.empty());
    EXPECT_EQ (choices[0], "0.0.0.0");
    // The array is built from the second choice onwards, so the rest must match the adapter list
    // in content and order. The assertion above that choices is not empty keeps both the index and
    // the length valid.
    EXPECT_EQ (juce::StringArray (choices.data() + 1, (int) choices.size() - 1), qel::getLocalAdapterAddresses());
    for (const auto& choice : choices)
        EXPECT_FALSE (choice.contains (":")) << "no IPv6 address: " << choice;

    EXPECT_EQ (ip.getChoiceFriendlyName ("0.0.0.0"), "(Any)");
    EXPECT_EQ (ip.getChoiceFriendlyName ("127.0.0.1"), "(Local Host)");
    EXPECT_EQ (ip.getChoiceFriendlyName ("192.168.1.20"), "");
}

} // namespace networkAddressTest
