// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The OSC device on 127.0.0.1: messages from liblo's oscsend and datagrams written here to the
// OSC 1.0 layout become controller events; the sender's queue reaches liblo's oscdump.
#include "OscTestSupport.h"

#include "Libraries/Framework/Value/Color.h"
#include "Plugins/Control/Osc/OscControllerIdentifier.h"
#include "Plugins/Control/Osc/OscDatagramReader.h"
#include "Plugins/Standard/Tool/Link/Source/SinglePrecisionDeviceLinkSource.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <thread>

namespace oscDeviceTest
{
using namespace oscTestSupport;

using OscDevice = OscFixture;

// The type string "fi" makes oscsend send 0.5 as a float and 3 as an integer in one message, so
// the two events differ in type and argument index but share the address. The port is read back
// from the device, since oscsend needs the number that was really bound.
TEST_F (OscDevice, AFloatThenAnIntegerFromOscsendGiveTwoEventsOfOneArrival)
{
    auto* device = openReceiver();
    ASSERT_NE (device, nullptr);
    ASSERT_TRUE (runTool ({ "/usr/bin/oscsend", "127.0.0.1", juce::String (device->getBoundPort()), "/fader", "fi", "0.5", "3" }));
    ASSERT_TRUE (waitForPending (*device, 2));
    post (*device);
    EXPECT_EQ (recorder.events.joinIntoString ("\n"), "OscControllerIdentifier oscReal /fader [0] = Real 0.5\n"
                                                      "OscControllerIdentifier oscInteger /fader [1] = Integer 3");
    // queueEvents counts one arrival per call: both events carry its one time stamp.
    EXPECT_EQ (device->messageCountAndRate.count.getValue(), 1);
    EXPECT_EQ (device->status.getMessage(), "Initialized");
}

// Nothing is posted between the two sends, so the pending count accumulates: 1 after /go, 2 after
// /name. Waiting for the first event before sending the second keeps the recorded order fixed.
TEST_F (OscDevice, AMessageWithoutArgumentsGivesOneVoidEventAndStringsArriveAsStrings)
{
    auto* device = openReceiver();
    ASSERT_NE (device, nullptr);
    const juce::String port (device->getBoundPort());
    ASSERT_TRUE (runTool ({ "/usr/bin/oscsend", "127.0.0.1", port, "/go" }));
    ASSERT_TRUE (waitForPending (*device, 1));
    ASSERT_TRUE (runTool ({ "/usr/bin/oscsend", "127.0.0.1", port, "/name", "s", "stage left" }));
    ASSERT_TRUE (waitForPending (*device, 2));
    post (*device);
    EXPECT_EQ (recorder.events.joinIntoString ("\n"), "OscControllerIdentifier oscVoid /go [0] = Void Void()\n"
                                                      "OscControllerIdentifier oscString /name [0] = String stage left");
}

// oscsend is not used here: the bytes are laid out by hand, so the blob's padding and the colour's
// byte order are known exactly. The three blob bytes take a length word plus one byte of padding
// before the colour begins.
TEST_F (OscDevice, BlobsAndColoursFromDatagramsOfTheOscLayout)
{
    auto* device = openReceiver();
    ASSERT_NE (device, nullptr);
    juce::DatagramSocket client;
    // The colour word is read from its highest byte down as red, green, blue, alpha: 0xff0000ff is
    // red 255, green 0, blue 0, alpha 255, which is the { 1, 0, 0, 1 } expected below.
    const auto datagram = DatagramWriter ("/pixel").tags (",br").blob ({ 1, 2, 3 }).int32 (0xff0000ffu).bytes;
    ASSERT_EQ (client.write ("127.0.0.1", device->getBoundPort(), datagram.data(), (int) datagram.size()), (int) datagram.size());
    ASSERT_TRUE (waitForPending (*device, 2));
    post (*device);
    ASSERT_EQ (recorder.values.size(), 2u);
    EXPECT_EQ (recorder.events[0], "OscControllerIdentifier oscBlob /pixel [0] = UInt8Buffer 3 bytes 1 2 3");
    // The recorder keeps the value objects as well as their text, so the components can be
    // compared as numbers. The null check must be fatal, because the next line dereferences the
    // pointer.
    auto* colour = dynamic_cast<qel::ColorWithAlpha*> (recorder.values[1].get());
    ASSERT_NE (colour, nullptr) << recorder.events[1];
    EXPECT_EQ (colour->getRgba(), (std::array<float, 4> { 1.0f, 0.0f, 0.0f, 1.0f }));
    EXPECT_TRUE (recorder.events[1].startsWith ("OscControllerIdentifier oscColor /pixel [1] = ColorWithAlpha"));
}

// The device is created but not opened, and the bytes go straight into handleDatagram. No socket
// or receiver thread takes part, so a pending count of zero can be checked at once, without
// waiting.
TEST_F (OscDevice, BundlesAndMalformedDatagramsQueueNothing)
{
    auto* device = createDevice (socketIdentifier (true, 0, false, 0));
    // This is the well-formed base for several cases, 16 bytes long: address 4, tags 4, the
    // integer 7, and 0x3f000000, which is 0.5 as a float.
    const auto valid = DatagramWriter ("/a").tags (",if").int32 (7).int32 (0x3f000000u).bytes;
    // The length word claims 64 bytes of blob but four follow.
    auto truncatedBlob = DatagramWriter ("/a").tags (",b").int32 (64).int32 (0).bytes;
    // Eight bytes follow the tag, the size of an OSC double, so the length is right for the tag
    // and the tag itself is what has to be refused.
    auto unknownTag = DatagramWriter ("/a").tags (",d").int32 (0).int32 (0).bytes;
    auto noComma = DatagramWriter ("/a").tags ("if").int32 (1).int32 (1).bytes;
    auto badAddress = DatagramWriter ("/a b").tags (",i").int32 (1).bytes;
    // Four characters fill the first aligned word completely, leaving no zero byte to end the
    // string. A reader looking for the terminator must stop at the end of the data.
    auto unterminated = std::vector<std::uint8_t> { '/', 'a', 'b', 'c' };
    auto trailing = valid;
    // Four bytes keep the total a multiple of four, so the datagram passes an alignment check and
    // must be refused because data is left over after the last argument.
    trailing.insert (trailing.end(), { 0, 0, 0, 0 });
    // A complete bundle: its name, the two words of the time tag (0 and 1, meaning "immediately"),
    // the element's size and then the valid message. Being well formed, it has to be reported as a
    // bundle and not as malformed.
    auto bundle = DatagramWriter ("#bundle").int32 (0).int32 (1).int32 ((std::uint32_t) valid.size()).bytes;
    bundle.insert (bundle.end(), valid.begin(), valid.end());
    // The length is a multiple of four and the blob would start at offset 12. Added in 32 bits, 12
    // + 0xfffffffc wraps to 8, which looks like a position inside the datagram, so the bounds
    // check has to hold without that sum wrapping.
    auto hugeBlob = DatagramWriter ("/a").tags (",b").int32 (0xfffffffcu).bytes;
    // The byte 0xc3 opens a two-byte UTF-8 sequence, and "(" (0x28) cannot continue one. The
    // parenthesis also ends the hex escape in the literal, as it is not a hex digit.
    auto badUtf8Address = DatagramWriter ("/\xc3(").tags (",i").int32 (1).bytes;
    auto badUtf8 = DatagramWriter ("/a").tags (",s").bytes;
    // The same broken sequence as a string argument. It is appended as raw bytes, and the two
    // zeros terminate it and fill its word, so the encoding is the one thing wrong.
    badUtf8.insert (badUtf8.end(), { 0xc3, 0x28, 0, 0 });

    // The two cuts of the valid message test different checks: without its last 4 bytes it is 12
    // long and still aligned but lacks the float, while without its last byte it is 15 long and
    // breaks the alignment.
    const struct
    {
        const char* name;
        std::vector<std::uint8_t> bytes;
        vimor::OscDatagramReader::Result result;
    } cases[] = {
        { "a bundle", bundle, vimor::OscDatagramReader::Result::bundle },
        { "a message cut in its last argument", { valid.begin(), valid.end() - 4 }, vimor::OscDatagramReader::Result::malformed },
        { "a message cut off its alignment", { valid.begin(), valid.end() - 1 }, vimor::OscDatagramReader::Result::malformed },
        { "a blob longer than the datagram", truncatedBlob, vimor::OscDatagramReader::Result::malformed },
        { "a blob length near 4 GiB", hugeBlob, vimor::OscDatagramReader::Result::malformed },
        { "an unknown tag", unknownTag, vimor::OscDatagramReader::Result::malformed },
        { "tags without their comma", noComma, vimor::OscDatagramReader::Result::malformed },
        { "an address with a blank", badAddress, vimor::OscDatagramReader::Result::malformed },
        { "an address without terminator", unterminated, vimor::OscDatagramReader::Result::malformed },
        { "bytes after the last argument", trailing, vimor::OscDatagramReader::Result::malformed },
        { "a string that is not UTF-8", badUtf8, vimor::OscDatagramReader::Result::malformed },
        { "an address that is not UTF-8", badUtf8Address, vimor::OscDatagramReader::Result::malformed },
    };
    for (const auto& c : cases)
    {
        juce::OSCMessage message ("/");
        // Each case is checked at two levels: the reader tells a bundle from a malformed message,
        // while the device answers false to both and queues nothing.
        EXPECT_EQ (vimor::OscDatagramReader::read (c.bytes.data(), c.bytes.size(), message), c.result) << c.name;
        EXPECT_FALSE (device->handleDatagram (c.bytes.data(), (int) c.bytes.size())) << c.name;
    }
    EXPECT_EQ (device->getNumPendingEvents(), 0);

    // The device still reads what follows.
    EXPECT_TRUE (device->handleDatagram (valid.data(), (int) valid.size()));
    post (*device);
    EXPECT_EQ (recorder.events.joinIntoString ("\n"), "OscControllerIdentifier oscInteger /a [0] = Integer 7\n"
                                                      "OscControllerIdentifier oscReal /a [1] = Real 0.5");
}

TEST_F (OscDevice, DatagramsQueuedTogetherPostEachTheirOwnArguments)
{
    // The device fills its events in place and queues them without copies: each datagram's
    // events must keep their values through the next datagrams, frame after frame.
    auto* device = createDevice (socketIdentifier (true, 0, false, 0));
    // The bit patterns and floatTexts are parallel arrays indexed by round: 0x3f000000 is 0.5,
    // 0x3e800000 is 0.25 and 0x3e000000 is 0.125.
    const std::uint32_t floatBits[] = { 0x3f000000u, 0x3e800000u, 0x3e000000u };
    const char* floatTexts[] = { "0.5", "0.25", "0.125" };
    for (int round = 0; round < 3; ++round)
    {
        const auto r = juce::String (round);
        // The four datagrams give 1 + 2 + 1 + 2 = 6 events before anything is posted. Address /a
        // comes back as a float, without arguments and as two integers, so an event that kept its
        // type, index or value from an earlier use would show in the text.
        const std::vector<std::uint8_t> datagrams[] = {
            DatagramWriter ("/a").tags (",f").int32 (floatBits[round]).bytes,
            DatagramWriter (("/b/" + r).toRawUTF8()).tags (",is").int32 ((std::uint32_t) round).text (("take " + r).toRawUTF8()).bytes,
            DatagramWriter ("/a").bytes,
            DatagramWriter ("/a").tags (",ii").int32 (7).int32 ((std::uint32_t) (100 + round)).bytes,
        };
        for (const auto& d : datagrams)
            ASSERT_TRUE (device->handleDatagram (d.data(), (int) d.size()));
        post (*device);
        const juce::StringArray expected {
            juce::String ("OscControllerIdentifier oscReal /a [0] = Real ") + floatTexts[round],
            "OscControllerIdentifier oscInteger /b/" + r + " [0] = Integer " + r,
            "OscControllerIdentifier oscString /b/" + r + " [1] = String take " + r,
            "OscControllerIdentifier oscVoid /a [0] = Void Void()",
            "OscControllerIdentifier oscInteger /a [0] = Integer 7",
            "OscControllerIdentifier oscInteger /a [1] = Integer " + juce::String (100 + round),
        };
        EXPECT_EQ (recorder.events.joinIntoString ("\n"), expected.joinIntoString ("\n")) << round;
        // The recorder accumulates over posts, so both lists are emptied for the next round's
        // comparison to see that round alone.
        recorder.events.clear();
        recorder.values.clear();
    }
}

TEST_F (OscDevice, EveryEventOfABurstOfDatagramsArrivesInOrderWithItsValues)
{
    // Bursts larger and smaller than the spare objects kept between frames, datagrams of zero
    // to four arguments of every type and a few addresses: the queue hands each datagram's
    // events over as they were filled and gives the device recycled objects to fill next.
    auto* device = createDevice (socketIdentifier (true, 0, false, 0));
    const char* addresses[] = { "/mixer/strip", "/a", "/b/c" };
    // The serial number runs on across bursts, so addresses, argument counts, types and values do
    // not start again at the same point for each burst.
    int serial = 0;
    for (const int burst : { 1300, 3, 700, 1300 })
    {
        juce::StringArray expected;
        for (int d = 0; d < burst; ++d, ++serial)
        {
            const juce::String address = addresses[serial % 3];
            DatagramWriter datagram (address.toRawUTF8());
            juce::String tags (",");
            // In a datagram the tag string comes before the argument data, but the tags are known
            // only after the loop below. The writes are therefore collected here and run once the
            // tags are in place. They hold the datagram by reference, which is valid because they
            // run within the same iteration.
            std::vector<std::function<void()>> arguments;
            // Five consecutive serials give 0, 2, 4, 1 and 3 arguments. As a message without
            // arguments still gives one event, that is 11 events per five datagrams, or 2860 for a
            // burst of 1300.
            const int numArguments = (serial * 7) % 5;
            for (int a = 0; a < numArguments; ++a)
            {
                const auto prefix = "OscControllerIdentifier ";
                const auto where = " " + address + " [" + juce::String (a) + "] = ";
                // The argument index stays below 4, so multiplying the serial by ten gives each
                // argument of the whole test its own value. A swapped, lost or repeated event
                // therefore cannot pass as another one.
                const int value = serial * 10 + a;
                // Adding the index to the serial changes the type from one argument to the next,
                // so a message of four arguments carries all four types, starting with a different
                // one as the serial grows.
                switch ((serial + a) % 4)
                {
                    case 0:
                        tags << "i";
                        arguments.push_back ([&datagram, value] { datagram.int32 ((std::uint32_t) value); });
                        expected.add (prefix + juce::String ("oscInteger") + where + "Integer " + juce::String (value));
                        break;
                    case 1:
                    {
                        // The 3303 datagrams keep values at or below 33023, and a float holds such
                        // a number plus one half exactly. The expected text can therefore be built
                        // by appending ".5" to the integer.
                        const float f = (float) value + 0.5f;
                        std::uint32_t bits;
                        // Copying the bytes gives the float's bit pattern without reading it
                        // through a pointer of another type; int32 then writes that pattern as it
                        // would an integer.
                        std::memcpy (&bits, &f, 4);
                        tags << "f";
                        arguments.push_back ([&datagram, bits] { datagram.int32 (bits); });
                        expected.add (prefix + juce::String ("oscReal") + where + "Real " + juce::String (value) + ".5");
                        break;
                    }
                    case 2:
                        tags << "s";
                        arguments.push_back ([&datagram, value] { datagram.text (("v" + juce::String (value)).toRawUTF8()); });
                        expected.add (prefix + juce::String ("oscString") + where + "String v" + juce::String (value));
                        break;
                    default:
                        tags << "b";
                        // The value is split into its low and high byte, for example 300 into 44
                        // and 1. Two bytes are enough for the largest value used, 33023.
                        arguments.push_back ([&datagram, value] { datagram.blob ({ (std::uint8_t) value, (std::uint8_t) (value >> 8) }); });
                        expected.add (prefix + juce::String ("oscBlob") + where + "UInt8Buffer 2 bytes " + juce::String (value & 255) + " " + juce::String ((value >> 8) & 255));
                        break;
                }
            }
            // A message without arguments is sent with no tag string at all, and the device still
            // has to announce it, as one void event with index 0.
            if (numArguments == 0)
                expected.add ("OscControllerIdentifier oscVoid " + address + " [0] = Void Void()");
            else
                datagram.tags (tags.toRawUTF8());
            for (auto& write : arguments)
                write();
            ASSERT_TRUE (device->handleDatagram (datagram.bytes.data(), (int) datagram.bytes.size())) << serial;
        }
        post (*device);
        // The count is checked first and fatally, so the loop below does not index past the
        // recorded events. Comparing one by one makes a failure name the first wrong event and not
        // print thousands of lines.
        ASSERT_EQ (recorder.events.size(), expected.size()) << burst;
        for (int i = 0; i < expected.size(); ++i)
            ASSERT_EQ (recorder.events[i], expected[i]) << "burst of " << burst << ", event " << i;
        recorder.events.clear();
        recorder.values.clear();
    }
    // Checked once after all bursts: the largest of them, 2860 events queued before a post, must
    // fit without a loss.
    EXPECT_EQ (device->getNumDroppedEvents(), 0u);
}

TEST_F (OscDevice, AMessageReadAgainTakesEachNewAddress)
{
    // One message reused for a stream of datagrams, as the device does, against a new message
    // for each: the same result, address and arguments every time.
    const char* addresses[] = { "/a", "/a", "/b/c", "/a", "/a b", "/a", "/a/", "/a", "/b/*", "/b/c" };
    // This message lives through the whole loop, so the order of the addresses matters: they cover
    // a repeat, a change, a return to an earlier address, a refused address ("/a b") followed by a
    // good one, and a pattern with a wildcard followed by a plain address.
    juce::OSCMessage reused ("/");
    for (const auto* address : addresses)
    {
        const auto bytes = DatagramWriter (address).tags (",i").int32 (3).bytes;
        juce::OSCMessage fresh ("/");
        // The fresh message supplies the expected result, so the test does not fix which addresses
        // are accepted. For a refused one the results are compared and the contents are left
        // alone.
        const auto expected = vimor::OscDatagramReader::read (bytes.data(), bytes.size(), fresh);
        EXPECT_EQ (vimor::OscDatagramReader::read (bytes.data(), bytes.size(), reused), expected) << address;
        if (expected != vimor::OscDatagramReader::Result::message)
            continue;
        EXPECT_EQ (reused.getAddressPattern().toString(), fresh.getAddressPattern().toString()) << address;
        // The wildcard flag is compared apart from the text, because a reused pattern could show
        // the new address and still carry the flag of the one before.
        EXPECT_EQ (reused.getAddressPattern().containsWildcards(), fresh.getAddressPattern().containsWildcards()) << address;
        ASSERT_EQ (reused.size(), 1) << address;
        EXPECT_EQ (reused[0].getInt32(), 3) << address;
    }
}

TEST_F (OscDevice, AMessageReadAgainHoldsExactlyTheNewArguments)
{
    // A message keeps its arguments' storage for a datagram of as many arguments: each read
    // must leave the same arguments (types and values) as a fresh message, whatever came before.
    const auto text = [] (const juce::OSCArgument& a) {
        if (a.isInt32())
            return "i " + juce::String (a.getInt32());
        if (a.isFloat32())
            return "f " + juce::String (a.getFloat32());
        if (a.isString())
            return "s " + a.getString();
        if (a.isBlob())
            return "b " + juce::String::toHexString (a.getBlob().getData(), (int) a.getBlob().getSize());
        return "r " + juce::String::toHexString ((int) a.getColour().toInt32());
    };
    // The order is chosen for reuse: three messages of two arguments each, with the types changing
    // in place, then counts of 1, 0, 2, 0, 2 and 1, so storage is kept, shrunk and grown. A tag
    // string of just "," is a valid message without arguments, like one with no tags.
    const std::vector<std::uint8_t> datagrams[] = {
        DatagramWriter ("/a").tags (",if").int32 (1).int32 (0x3f000000u).bytes,
        DatagramWriter ("/a").tags (",fi").int32 (0x3e800000u).int32 (2).bytes,
        DatagramWriter ("/a").tags (",sb").text ("two").blob ({ 9, 8, 7 }).bytes,
        DatagramWriter ("/a").tags (",r").int32 (0xff000080u).bytes,
        DatagramWriter ("/a").bytes,
        DatagramWriter ("/a").tags (",ii").int32 (5).int32 (6).bytes,
        DatagramWriter ("/a").tags (",").bytes,
        DatagramWriter ("/a").tags (",bs").blob ({ 1 }).text ("").bytes,
        DatagramWriter ("/a").tags (",i").int32 (3).bytes,
    };
    juce::OSCMessage reused ("/");
    int index = 0;
    for (const auto& d : datagrams)
    {
        juce::OSCMessage fresh ("/");
        ASSERT_EQ (vimor::OscDatagramReader::read (d.data(), d.size(), fresh), vimor::OscDatagramReader::Result::message) << index;
        ASSERT_EQ (vimor::OscDatagramReader::read (d.data(), d.size(), reused), vimor::OscDatagramReader::Result::message) << index;
        juce::StringArray expected, got;
        for (const auto& a : fresh)
            expected.add (text (a));
        for (const auto& a : reused)
            got.add (text (a));
        EXPECT_EQ (got.joinIntoString (", "), expected.joinIntoString (", ")) << index++;
    }
}

// The same refusal as for bundles passed in directly, but through the receiver thread. Since an
// absence cannot be waited for, /after is sent behind the bundle from the same socket: when it is
// pending the bundle has already been read, and the single recorded event shows that it left
// nothing.
TEST_F (OscDevice, ABundleSentOverTheSocketQueuesNothing)
{
    auto* device = openReceiver();
    ASSERT_NE (device, nullptr);
    const auto inner = DatagramWriter ("/a").tags (",i").int32 (1).bytes;
    auto bundle = DatagramWriter ("#bundle").int32 (0).int32 (1).int32 ((std::uint32_t) inner.size()).bytes;
    bundle.insert (bundle.end(), inner.begin(), inner.end());
    const auto after = DatagramWriter ("/after").bytes;
    juce::DatagramSocket client;
    client.write ("127.0.0.1", device->getBoundPort(), bundle.data(), (int) bundle.size());
    client.write ("127.0.0.1", device->getBoundPort(), after.data(), (int) after.size());
    ASSERT_TRUE (waitForPending (*device, 1));
    post (*device);
    EXPECT_EQ (recorder.events.joinIntoString ("\n"), "OscControllerIdentifier oscVoid /after [0] = Void Void()");
}

TEST_F (OscDevice, IdentifiersPrintTypeAddressAndIndexAndNameTheirValueClass)
{
    auto* id = make<vimor::OscControllerIdentifier>();
    id->path.setValue ("/mixer/1", false);
    id->type.setValue (vimor::OscValueType::oscInteger);
    EXPECT_EQ (id->toString(), "oscInteger /mixer/1 [0]");
    id->argumentIndex.setValue (2, false);
    id->type.setValue (vimor::OscValueType::oscColor);
    EXPECT_EQ (id->toString(), "oscColor /mixer/1 [2]");

    // The position in this array is the number of the value type, so the order must follow
    // OscValueType: type 1 is an integer and names the class Integer.
    const char* classes[] = { "Void", "Integer", "String", "Real", "UInt8Buffer", "ColorWithAlpha" };
    for (int type = 0; type < 6; ++type)
    {
        id->type.setValue (type);
        EXPECT_EQ (id->getValueClass()->getName(), classes[type]) << type;
    }
}

// Two targets receive the same source side by side, one through the identifier's own copyTo and
// one through the base class version. Both the resulting state and the number of changes counted
// have to agree.
TEST_F (OscDevice, IdentifiersCopyAsTheGeneralCopyDoes)
{
    // The identifier's own copy must leave the target, and tell its owners, as the general
    // copy of its declared properties does: into fresh identifiers, into equal ones, then with
    // one property changed.
    auto* source = make<vimor::OscControllerIdentifier>();
    source->path.setValue ("/mixer/strip", false);
    source->type.setValue (vimor::OscValueType::oscReal);
    source->argumentIndex.setValue (3, false);
    auto* own = make<vimor::OscControllerIdentifier>();
    auto* general = make<vimor::OscControllerIdentifier>();
    // Round 0 copies into fresh identifiers, round 1 copies the same values again, and round 2
    // copies after the path alone has changed.
    const std::function<void()> changes[] = { [] {}, [] {}, [&] { source->path.setValue ("/mixer/other", false); } };
    for (size_t round = 0; round < std::size (changes); ++round)
    {
        changes[round]();
        // The counts are taken just before copying and compared as differences, so changes counted
        // in earlier rounds do not matter.
        const auto ownBefore = own->getNumChanges(), generalBefore = general->getNumChanges();
        source->copyTo (*own);
        // Naming the base class in the call bypasses the override, which is what makes this the
        // general copy to compare against.
        source->qel::Object::copyTo (*general);
        EXPECT_TRUE (own->equals (*source)) << round;
        EXPECT_EQ (own->toString(), general->toString()) << round;
        EXPECT_EQ (own->getNumChanges() - ownBefore, general->getNumChanges() - generalBefore) << round;
    }
    EXPECT_EQ (own->toString(), "oscReal /mixer/other [3]");
}

TEST_F (OscDevice, APortAlreadyBoundFailsWithTheLocalAddress)
{
    juce::DatagramSocket other;
    // Port 0 lets the system choose a free port. The socket stays open until the test ends, so the
    // device finds that port taken when it tries to bind it.
    ASSERT_TRUE (other.bindToPort (0, "127.0.0.1"));
    const int port = other.getBoundPort();
    auto* device = createDevice (socketIdentifier (true, port, false, 0));
    EXPECT_FALSE (device->initializeIfNeeded());
    EXPECT_TRUE (device->status.isError());
    EXPECT_EQ (device->status.getMessage(), "unable to bind port on 127.0.0.1:" + juce::String (port));
    EXPECT_FALSE (device->isReceiving());
}

// The receiving device is checked first and on its own: once its OscReceiver thread is there, a
// count of zero sender threads belongs to it. The send-only device is created after that, as its
// thread would spoil the count.
TEST_F (OscDevice, OnlyASendOnlyDeviceStartsTheSenderThread)
{
    auto* receiving = openReceiver (true);
    ASSERT_NE (receiving, nullptr);
    EXPECT_TRUE (receiving->isReceiving());
    EXPECT_TRUE (threadsNamedBecome ("OscReceiver", 1));
    EXPECT_EQ (countThreadsNamed ("OscAsyncSender"), 0);
    EXPECT_FALSE (receiving->getSender().isThreaded());

    auto* sending = createDevice (socketIdentifier (false, 0, true, 9));
    ASSERT_TRUE (sending->initializeIfNeeded()) << sending->status.getMessage();
    EXPECT_FALSE (sending->isReceiving());
    EXPECT_TRUE (sending->getSender().isThreaded());
    EXPECT_TRUE (threadsNamedBecome ("OscAsyncSender", 1));

    // Threads are counted by name across the process, so both devices must be shut down before the
    // counts can return to zero.
    sending->deinitializeIfNeeded();
    receiving->deinitializeIfNeeded();
    EXPECT_TRUE (threadsNamedBecome ("OscAsyncSender", 0));
    EXPECT_TRUE (threadsNamedBecome ("OscReceiver", 0));
    EXPECT_EQ (sending->status.getMessage(), "Deinitialized");
}

// Runs the same send twice: first from a send-only device, whose sender has its own thread, then
// from one that also receives. The text printed by oscdump must be the same in both.
TEST_F (OscDevice, QueuedMessagesReachOscdumpFromEitherDrain)
{
    for (const bool receive : { false, true })
    {
        const int port = freeUdpPort();
        juce::ChildProcess dump;
        // The -L option makes oscdump flush its output line by line. Without it the line could
        // still be in its buffer when the process is killed, and the output would come back empty.
        ASSERT_TRUE (dump.start (juce::StringArray { "/usr/bin/oscdump", "-L", juce::String (port) }));
        std::this_thread::sleep_for (std::chrono::milliseconds (300)); // oscdump binds its port

        auto* device = createDevice (socketIdentifier (receive, 0, true, port));
        ASSERT_TRUE (device->initializeIfNeeded()) << device->status.getMessage();
        juce::OSCMessage message ("/cue/go");
        message.addFloat32 (0.25f);
        message.addInt32 (12);
        message.addString ("intro");
        device->sendAsync (message);

        // An empty queue shows that the message was taken out, not that oscdump has printed it,
        // hence the further 200 ms after this loop. The deadline keeps a sender that does not
        // drain from hanging the test.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (3);
        while (device->getSender().getNumQueued() > 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for (std::chrono::milliseconds (5));
        std::this_thread::sleep_for (std::chrono::milliseconds (200));
        // The process must end before its output is read, because reading all of it waits for the
        // end of the stream and oscdump runs until it is stopped.
        dump.kill();
        const auto output = dump.readAllProcessOutput();
        // oscdump prints the address, the type tags and then the arguments, with six decimals for
        // a float, so 0.25 appears as 0.250000.
        EXPECT_TRUE (output.contains ("/cue/go fis 0.250000 12 \"intro\"")) << "receive " << (int) receive << ": " << output;
        device->deinitializeIfNeeded();
    }
}

// Measures the time from just before each write until the pending count rises, and judges the
// slowest of the hundred, so a single late wake-up is enough to fail a run.
TEST_F (OscDevice, EachOfAHundredMessagesToAnIdleDeviceIsQueuedWithinTenMilliseconds)
{
    auto* device = openReceiver();
    ASSERT_NE (device, nullptr);
    juce::DatagramSocket client;
    const auto datagram = DatagramWriter ("/ping").tags (",f").int32 (0x3f800000u).bytes;
    // A run the scheduler stalled (a loaded machine) is tried again; the last run counts, so a
    // loop that sleeps through its wait fails every time.
    double slowest = 0.0;
    for (int attempt = 0; attempt < 3; ++attempt)
    {
        slowest = 0.0;
        for (int i = 0; i < 100; ++i)
        {
            // Idle long enough for the loop to sit in its wait, at varying points of it.
            std::this_thread::sleep_for (std::chrono::milliseconds (3 + (i * 7) % 23));
            // Events are not posted during a run, so the count grows by one per message and any
            // rise above this value is the arrival of the one just sent.
            const int before = device->getNumPendingEvents();
            const auto sent = std::chrono::steady_clock::now();
            client.write ("127.0.0.1", device->getBoundPort(), datagram.data(), (int) datagram.size());
            // Yielding instead of sleeping keeps the test's own wait out of the measured time. If
            // a datagram were lost, the loop would end after a second and the run would count as
            // slower than the limit.
            while (device->getNumPendingEvents() == before && std::chrono::steady_clock::now() - sent < std::chrono::seconds (1))
                std::this_thread::yield();
            slowest = std::max (slowest, std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - sent).count());
        }
        EXPECT_EQ (device->getNumPendingEvents(), 100);
        // Empties the queue, so that a further attempt starts from zero and its count can again be
        // expected to reach exactly 100.
        post (*device);
        if (slowest < 10.0)
            break;
    }
    EXPECT_LT (slowest, 10.0);
}

// Follows a float from the network to a parameter: the datagram becomes an event, the link source
// picks it out by its identifier, and a step writes the value to the target. The target starts at
// 0.0, so 0.25 can only come from the message.
TEST_F (OscDevice, AnOscFloatDrivesALinkTargetThroughALinkBank)
{
    auto* device = openReceiver();
    ASSERT_NE (device, nullptr);
    auto* link = addLink (linkTestSupport::real (0.0));
    auto* source = create<vimor::SinglePrecisionDeviceLinkSource> ("SinglePrecisionDeviceLinkSource");
    source->device.selectDevice (device);
    // The argument index is left at its default of 0, which is the float's position in the
    // message; path and type are set to those the device reports for it.
    auto* id = make<vimor::OscControllerIdentifier>();
    id->path.setValue ("/layer/opacity", false);
    id->type.setValue (vimor::OscValueType::oscReal);
    source->controllerIdentifier.set (id, false);
    link->source.set (source, false);
    owner->initializeForRendering (engine, true);

    ASSERT_TRUE (runTool ({ "/usr/bin/oscsend", "127.0.0.1", juce::String (device->getBoundPort()), "/layer/opacity", "f", "0.25" }));
    ASSERT_TRUE (waitForPending (*device, 1));
    post (*device);
    step();
    // 0.25 is exact in single precision too, so the comparison needs no tolerance despite the
    // single precision source.
    EXPECT_DOUBLE_EQ (linkTestSupport::realOf (*link->targets.get (0)), 0.25);
    owner->deinitializeForRendering();
}

TEST_F (OscDevice, TheFactoryAnswersToBothNamesAndOffersTheBroadcastDefault)
{
    auto* factory = make<vimor::JuceOscControlDeviceFactory>();
    EXPECT_EQ (factory->getDeviceTypeName(), "OSC");
    EXPECT_TRUE (factory->matchesFactoryName ("OSC"));
    EXPECT_TRUE (factory->matchesFactoryName ("Pack OSC Control"));
    EXPECT_FALSE (factory->matchesFactoryName ("Osc"));
    EXPECT_FALSE (factory->canEnumerateIdentifiers());
    juce::String error;
    // Enumerating still returns true although the factory says it cannot enumerate: having nothing
    // to list is not reported as a failure.
    EXPECT_TRUE (factory->enumerateIdentifiers (nullptr, error));
    auto* id = dynamic_cast<vimor::SocketDeviceIdentifier*> (factory->defaultIdentifier.get());
    ASSERT_NE (id, nullptr);
    EXPECT_EQ (id->toString(), "Any:13000<->*:13000");
    EXPECT_EQ (id->factory.getValue(), "OSC");
    EXPECT_TRUE (id->broadcast.getValue());
    EXPECT_FALSE (id->reuseLocalPort.getValue());

    auto* other = make<vimor::LocalNetworkAddressDeviceIdentifier>();
    // An identifier of another class gives no device, so a caller has to check the result for
    // null.
    EXPECT_EQ (factory->createDevice (other), nullptr);
    // Made, never opened: no test listens on every interface.
    auto* device = factory->createDevice (id);
    ASSERT_NE (device, nullptr);
    // The test takes its own reference for the checks below and gives it back at the end.
    device->addReference();
    EXPECT_EQ (device->getClassName(), "JuceOscControlDevice");
    EXPECT_NE (device->identifier.get(), id); // a copy
    EXPECT_FALSE (device->isDeviceInitialized());
    device->releaseReference();
}

} // namespace oscDeviceTest
