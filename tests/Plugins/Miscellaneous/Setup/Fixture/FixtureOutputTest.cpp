// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The DMX output without GL: filing entries in the encoder, writing a group from a picture,
// automatic addresses and pixel rectangles of the bank, and Art-Net packets on a local socket.
#include "FixtureTestSupport.h"

#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/VimorSDK/Engine/FrameInformation.h"
#include "Plugins/Miscellaneous/Setup/Fixture/ArtNetOutputDevice.h"

#include <juce_core/juce_core.h>

#include <deque>

namespace fixtureOutputTest
{
using namespace fixturetest;

// DMX output is followed here from pixel entries to bytes on a socket. An encoder files entries by
// universe key, groups write them from a picture into a 512-byte universe, and an Art-Net device
// sends such a universe to a local receiver. In between, the bank gives addresses and picture
// rectangles to fixtures that have no explicit ones, walking its list in order so that each result
// depends on the fixtures before it. The bank tests preload their types or set their sizes first,
// because the layout is worked out from these.
std::vector<vimor::DmxPixelEntry> entriesAt (std::initializer_list<std::uint32_t> channels)
{
    std::vector<vimor::DmxPixelEntry> entries;
    for (auto c : channels)
        entries.push_back ({ 0, 0, c });
    return entries;
}

TEST_F (FixtureSuite, TheEncoderKeepsOnlyPixelsThatEndInsideTheirUniverse)
{
    Map content ({ 100, 100 });
    vimor::SoftwarePixelToDmxEncoder encoder;
    const auto rgb = vimor::DisplayColorFormat::getPixelFormat (vimor::DisplayColorFormat::rgb);
    const auto rgba = vimor::DisplayColorFormat::getPixelFormat (vimor::DisplayColorFormat::rgba);
    // 70000 would wrap to 4464 in 16 bits: it is dropped as any pixel beyond the universe.
    encoder.addPixels (content.root(), rgb, graphics::GammaValue (2.2), 7, entriesAt ({ 509, 510, 70000 }));
    // A pixel has to end inside the 512 channels, so the last usable start is 512 minus its size:
    // 509 for rgb and 508 for rgba.
    encoder.addPixels (content.root(), rgba, graphics::GammaValue (2.2), 3, entriesAt ({ 508, 509 }));
    // A pixel format that matches none of the DMX colour formats files nothing, so key 5 must not
    // show up below.
    encoder.addPixels (content.root(), graphics::PixelFormat (9, 0, 0, 0, 0), graphics::GammaValue (2.2), 5, entriesAt ({ 0 }));
    // This area belongs to no map and so has no picture to read from. Its entries are dropped as
    // well, and key 9 stays absent.
    Held<vimor::ContentArea> orphan ("ContentArea");
    encoder.addPixels (*orphan, rgb, graphics::GammaValue (2.2), 9, entriesAt ({ 0 }));
    // Keys come back in ascending order, although 7 was filed before 3, and a universe whose
    // entries were all refused is not listed.
    EXPECT_EQ (encoder.getUniverseKeys(), (std::vector<std::uint16_t> { 3, 7 }));
    EXPECT_EQ (encoder.getEntries (7).size(), 1u);
    EXPECT_EQ (encoder.getEntries (7)[0].channel, 509u);
    EXPECT_EQ (encoder.getEntries (3)[0].channel, 508u);
    encoder.clear();
    EXPECT_TRUE (encoder.getUniverseKeys().empty());
}

TEST_F (FixtureSuite, ASubAreaMapsItsPixelsThroughItsPlacementIntoTheMapPicture)
{
    Map content ({ 100, 100 });
    auto* area = static_cast<vimor::ContentArea*> (qel::findClassByName ("ContentArea")->createObject (nullptr));
    content.root().areas.append (area, true);
    area->resolution.setResolution ({ 10, 10 });
    glm::mat3 half (1.0f);
    half[0][0] = half[1][1] = 0.5f;
    // glm matrices are indexed by column, so half[2] is the translation. With the scale of 0.5,
    // the area covers 0.25 to 0.75 of the map in both directions.
    half[2] = glm::vec3 (0.25f, 0.25f, 1.0f);
    area->placementTransform.matrix.setMatrix (half);

    vimor::SoftwarePixelToDmxEncoder encoder;
    encoder.addPixels (*area, vimor::DisplayColorFormat::getPixelFormat (vimor::DisplayColorFormat::rgb), graphics::GammaValue (2.2), 0,
                       { { 0, 0, 0 }, { 9, 9, 3 } });
    // (0.5 / 10) × 0.5 + 0.25 = 0.275 of 100, plus 0.5, truncated; (9.5 / 10) × 0.5 + 0.25 = 0.725.
    const auto entries = encoder.getEntries (0);
    ASSERT_EQ (entries.size(), 2u);
    // The first pixel lands on 27.5 and the last on 72.5; adding a half before truncating gives 28
    // and 73.
    EXPECT_EQ (glm::ivec2 (entries[0].x, entries[0].y), glm::ivec2 (28, 28));
    EXPECT_EQ (glm::ivec2 (entries[1].x, entries[1].y), glm::ivec2 (73, 73));
}

TEST_F (FixtureSuite, AGroupWritesItsPixelsAtItsExponentSkippingThoseOutsideThePicture)
{
    // A 3 × 1 picture, rgba, 16 bytes per line.
    std::uint8_t picture[16] = { 128, 255, 0, 77, 10, 20, 30, 40, 1, 2, 3, 4 };
    using Group = vimor::SoftwarePixelToDmxEncoder::Group;
    struct Case
    {
        int format;
        double exponent;
        std::vector<vimor::DmxPixelEntry> entries;
        std::vector<int> expected; // the first 8 bytes of the universe
    };
    // At 2.2, 128 becomes (128 / 256)^2.2 × 256 = 55.7, stored as 55. In the rgba case alpha stays
    // 77, because the exponent applies to the colour bytes only. In the last case the pixel at
    // channel 2 writes 10, 20, 30, and the one at channel 3 then replaces 20 and 30 with 1 and 2
    // and adds 3.
    const Case cases[] = {
        { vimor::DisplayColorFormat::rgb, 1.0, { { 0, 0, 0 } }, { 128, 255, 0, 0, 0, 0, 0, 0 } },
        { vimor::DisplayColorFormat::rgb, 2.2, { { 0, 0, 0 } }, { 55, 253, 0, 0, 0, 0, 0, 0 } },
        { vimor::DisplayColorFormat::rgba, 2.2, { { 0, 0, 1 } }, { 0, 55, 253, 0, 77, 0, 0, 0 } },
        // Outside the picture, negative, or past the universe: nothing.
        { vimor::DisplayColorFormat::rgb, 1.0, { { 3, 0, 0 }, { -1, 0, 0 }, { 0, 1, 0 }, { 0, 0, 510 } }, { 0, 0, 0, 0, 0, 0, 0, 0 } },
        // Entries of a group are written in order: the later one wins.
        { vimor::DisplayColorFormat::rgb, 1.0, { { 1, 0, 2 }, { 2, 0, 3 } }, { 0, 0, 10, 1, 2, 3, 0, 0 } },
    };
    for (const auto& c : cases)
    {
        Group group (vimor::getDmxPixelWriter (c.format), vimor::DisplayColorFormat::getPixelSize (c.format), c.exponent);
        group.entries = c.entries;
        std::vector<std::uint8_t> universe (512, 0);
        // The arguments after the picture are width, height, bytes per line and bytes per pixel.
        // Three pixels use 12 of the 16 bytes, so x = 3 would read the padding if the width were
        // not checked.
        group.write (picture, 3, 1, 16, 4, universe.data());
        EXPECT_EQ (std::vector<int> (universe.begin(), universe.begin() + 8), c.expected) << c.format << " at " << c.exponent;
        // The other 504 bytes must stay zero. This also shows that the pixel at channel 510 is
        // dropped whole instead of leaving its first two bytes at the end of the universe.
        EXPECT_EQ (std::count (universe.begin() + 8, universe.end(), 0), 504);
    }
    // v / 256 throughout: 255 at 2.2 gives 253, and the gamma table matches the formula.
    Group gamma (vimor::getDmxPixelWriter (2), 3, 2.2);
    for (int v : { 0, 1, 64, 128, 200, 255 })
        EXPECT_EQ (gamma.table[(size_t) v], (int) std::min (std::pow (v * 0.00390625, 2.2) * 256.0, 255.0)) << v;
}

/** A single fixture of type at an optional explicit address. */
vimor::SingleFixture* single (std::deque<Held<vimor::SingleFixture>>& held, vimor::FixtureType* type)
{
    // A deque does not move its elements when it grows at the end, so fixtures made earlier stay
    // where they are. The returned pointer is good only until the deque is cleared.
    held.emplace_back ("SingleFixture");
    held.back()->type.set (type, true);
    return held.back().get();
}

std::tuple<int, int, int> addressOf (vimor::StandardFixture* fixture)
{
    const auto a = fixture->dmxAddress->getValue();
    return { a.subnet, a.universe, a.channel };
}

TEST_F (FixtureSuite, TheBankGivesAutomaticFixturesTheNextChannelsThatFit)
{
    Map content ({ 100, 100 });
    Typed<vimor::ScreenFixtureType> screen ("ScreenFixtureType", content); // 10 × 10 rgb: 300
    Typed<vimor::LedFixtureType> led ("LedFixtureType", content);
    // Preloading comes before any assignment because it brings the footprints up to date: 300
    // channels for the screen and 3 for the LED.
    for (auto* type : std::initializer_list<vimor::StandardFixtureType*> { screen.type, led.type })
        type->preload();
    auto& bank = *screen.bank;
    std::deque<Held<vimor::SingleFixture>> held;
    std::vector<vimor::FixtureStageElement*> list;

    for (int i = 0; i < 3; ++i)
        list.push_back (single (held, screen.type));
    bank.assignDmxAddresses (list);
    // Two screens would need 600 channels, so each one after the first moves on to channel 0 of
    // the next universe rather than being split.
    EXPECT_EQ (addressOf (held[0].get()), std::make_tuple (0, 0, 0));
    EXPECT_EQ (addressOf (held[1].get()), std::make_tuple (0, 1, 0));
    EXPECT_EQ (addressOf (held[2].get()), std::make_tuple (0, 2, 0));
    EXPECT_EQ (held[2]->dmxFootprint.getValue(), 300);
    // The bank writes the address into the held value without enabling it. The fixture therefore
    // stays automatic and can be given a different address next time.
    EXPECT_FALSE (held[0]->dmxAddress.isEnabled());

    // Clearing the deque destroys the fixtures, so the list of raw pointers to them is emptied
    // before it is filled again.
    held.clear();
    list.clear();
    for (int i = 0; i < 3; ++i)
        list.push_back (single (held, led.type));
    bank.assignDmxAddresses (list);
    // Two LEDs of 3 channels come before the third, which starts at channel 6.
    EXPECT_EQ (addressOf (held[2].get()), std::make_tuple (0, 0, 6));

    // An explicit address restarts the numbering; later automatic fixtures follow it.
    led->color.format.setValue (vimor::DisplayColorFormat::rgb);
    Typed<vimor::StripFixtureType> strip ("StripFixtureType", content);
    strip->numberOfLeds.setValue (50);
    strip->color.format.setValue (vimor::DisplayColorFormat::grayscale);
    strip->preload();
    held.clear();
    // The elements of a braced list are evaluated from left to right, so held[0] is the strip and
    // held[1] the LED. The lines below rely on that.
    list = { single (held, strip.type), single (held, led.type) };
    held[0]->dmxAddress.enabled.setValue (true);
    held[0]->dmxAddress->setValue ({ 0, 5, 100 }, true);
    strip.bank->assignDmxAddresses (list);
    // The strip takes 50 channels of one byte each from channel 100, so the LED follows at 150 in
    // the same universe.
    EXPECT_EQ (addressOf (held[1].get()), std::make_tuple (0, 5, 150));

    // A 200-element LED array needs two whole universes.
    held.clear();
    Held<vimor::ArrayFixture> array ("ArrayFixture");
    array->type.set (led.type, true);
    array->count.x.setValue (200);
    vimor::FrameInformation frame;
    array->postUpdate (frame);
    list = { array.get(), single (held, led.type) };
    bank.assignDmxAddresses (list);
    // Elements are never split, so 200 LEDs at 170 to a universe fill one and part of a second.
    // The footprint counts both as whole universes, 2 × 512, and the LED after the array starts in
    // universe 2.
    EXPECT_EQ (array->dmxFootprint.getValue(), 1024);
    EXPECT_EQ (addressOf (held[0].get()), std::make_tuple (0, 2, 0));

    // 600 channels from channel 0 stay; from channel 10 they move to the next universe first.
    strip->numberOfLeds.setValue (200);
    strip->color.format.setValue (vimor::DisplayColorFormat::rgb);
    strip->preload();
    held.clear();
    list = { single (held, strip.type) };
    bank.assignDmxAddresses (list);
    // A strip that is longer than any universe gains nothing from moving when it already stands at
    // channel 0.
    EXPECT_EQ (addressOf (held[0].get()), std::make_tuple (0, 0, 0));
    held.clear();
    list = { single (held, led.type), single (held, strip.type) };
    bank.assignDmxAddresses (list);
    // The LED takes channels 0 to 2, so the strip would start in the middle of universe 0 and goes
    // to channel 0 of universe 1 instead.
    EXPECT_EQ (addressOf (held[1].get()), std::make_tuple (0, 1, 0));
}

TEST_F (FixtureSuite, TheBankAddressesAnArrayByItsLimitEvenBeforeTheArraysOwnUpdate)
{
    // Elements before the array in the stage (the bank itself) are updated first: in the frame
    // after loading, the array has not yet brought its held limit up to date.
    Map content ({ 100, 100 });
    Typed<vimor::LedFixtureType> led ("LedFixtureType", content); // rgb: 170 to a universe
    led->preload();
    Held<vimor::ArrayFixture> array ("ArrayFixture");
    array->type.set (led.type, true);
    array->count.x.setValue (200);
    std::deque<Held<vimor::SingleFixture>> held;
    const std::vector<vimor::FixtureStageElement*> list { array.get(), single (held, led.type) };
    struct Case
    {
        bool limited;
        int held; // the stale held value
        int footprint;
        int nextUniverse;
    };
    // With the limit off, the held 1 is ignored and 170 elements go in each universe. A limit of
    // 500 is cut to 170 as well, which gives 2 universes. At 60 per universe, 200 elements need 4,
    // so the footprint is 4 × 512 = 2048.
    for (const Case c : { Case { false, 1, 1024, 2 }, Case { true, 500, 1024, 2 }, Case { true, 60, 2048, 4 } })
    {
        array->maxFixturesPerDmxUniverse.enabled.setValue (c.limited);
        array->maxFixturesPerDmxUniverse->setValue (c.held);
        // No postUpdate runs on the array before this call, and that is the condition under test:
        // the bank has to work out the usable limit itself.
        led.bank->assignDmxAddresses (list);
        EXPECT_EQ (array->dmxFootprint.getValue(), c.footprint) << c.held;
        EXPECT_EQ (addressOf (held[0].get()), std::make_tuple (0, c.nextUniverse, 0)) << c.held;
    }
}

TEST_F (FixtureSuite, TheBankLaysAutomaticRectanglesOutAlongItsPreferedOrientation)
{
    Map content ({ 100, 100 });
    Typed<vimor::ScreenFixtureType> screen ("ScreenFixtureType", content);
    screen->resolution.setSize (40, 10, true);
    auto& bank = *screen.bank;
    std::deque<Held<vimor::SingleFixture>> held;
    std::vector<vimor::FixtureStageElement*> list;
    for (int i = 0; i < 12; ++i)
        list.push_back (single (held, screen.type));
    auto origins = [&] {
        std::vector<glm::ivec2> result;
        for (auto& f : held)
            result.push_back (f->getPixelOrigin());
        return result;
    };

    bank.layoutUvCoordinates (list);
    auto placed = origins();
    EXPECT_EQ (placed[0], glm::ivec2 (0, 0));
    EXPECT_EQ (placed[1], glm::ivec2 (40, 0));
    // Two rectangles of 40 fill 80 of the 100 pixels across. A third would end at 120, so it opens
    // a new row, 10 pixels further down.
    EXPECT_EQ (placed[2], glm::ivec2 (0, 10));
    // The position is held as a fraction of the map, 10 / 100 = 0.1. As with addresses, it is
    // stored without being enabled, so a later layout may move it.
    EXPECT_EQ (held[2]->uvCoordinates->getVector(), glm::vec2 (0.0f, 0.1f));
    EXPECT_FALSE (held[2]->uvCoordinates.isEnabled());

    bank.uvPreferedOrientation.setValue (qel::Orientation::vertical);
    bank.layoutUvCoordinates (list);
    placed = origins();
    // Going down first, ten rectangles of height 10 fill the column exactly. The eleventh starts a
    // new column at x = 40, the width of a rectangle.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ (placed[(size_t) i], glm::ivec2 (0, 10 * i)) << i;
    EXPECT_EQ (placed[10], glm::ivec2 (40, 0));

    // An explicit position stays; the automatic ones continue after its rectangle.
    bank.uvPreferedOrientation.setValue (qel::Orientation::horizontal);
    held[0]->uvCoordinates.enabled.setValue (true);
    held[0]->uvCoordinates->setVector ({ 0.2f, 0.5f }, true);
    bank.layoutUvCoordinates (list);
    placed = origins();
    EXPECT_EQ (placed[0], glm::ivec2 (20, 50));
    // The explicit rectangle starts at 0.2 × 100 = 20 and is 40 wide, so the next begins at 60 in
    // the same row. It ends at 100, which still fits.
    EXPECT_EQ (placed[1], glm::ivec2 (60, 50));
}

/** A receiving socket on 127.0.0.1 and an output sending to it. */
struct Loopback
{
    Loopback()
    {
        // Binding to port 0 lets the system choose a free port, so tests running side by side do
        // not collide. The port has to be read back after binding and put into the identifier
        // before the device is created from it.
        EXPECT_TRUE (receiver.bindToPort (0, "127.0.0.1"));
        identifier->address.host.setValue ("127.0.0.1", false);
        identifier->address.port.setValue (receiver.getBoundPort(), false);
        auto* factory = static_cast<vimor::DeviceFactory*> (qel::findClassByName ("ArtNetOutputDeviceFactory")->createObject (nullptr));
        factoryHeld = std::make_unique<vimortest::Held> (factory);
        device = dynamic_cast<vimor::ArtNetOutputDevice*> (factory->createDevice (identifier.get()));
        deviceHeld = std::make_unique<vimortest::Held> (device);
    }
    std::vector<std::uint8_t> receive()
    {
        std::vector<std::uint8_t> bytes (1024);
        // An empty result means that nothing arrived within one second. Checking that no packet
        // was sent therefore costs that full wait.
        if (receiver.waitUntilReady (true, 1000) != 1)
            return {};
        const int n = receiver.read (bytes.data(), (int) bytes.size(), false);
        bytes.resize ((size_t) std::max (n, 0));
        return bytes;
    }
    juce::DatagramSocket receiver { false };
    Held<vimor::ArtNetOutputDeviceIdentifier> identifier { "ArtNetOutputDeviceIdentifier" };
    // Members are destroyed in reverse order, so the device goes before the factory that made it,
    // and both go before the identifier and the receiver.
    std::unique_ptr<vimortest::Held> factoryHeld, deviceHeld;
    // This pointer does not own the device, deviceHeld does. It stays null if the factory returns
    // another kind of device, so a test should check it before use.
    vimor::ArtNetOutputDevice* device = nullptr;
};

TEST_F (FixtureSuite, ArtNetPacketsCarryTheHeaderTheUniverseAndASequenceWrappingTo1)
{
    Loopback loop;
    ASSERT_NE (loop.device, nullptr);
    ASSERT_TRUE (loop.device->initialize()) << loop.device->status.getMessage();
    std::vector<std::uint8_t> data (512);
    // Neighbouring bytes differ, so a payload shifted by a byte would not compare equal.
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = (std::uint8_t) (i * 7);

    loop.device->sendUniverse (3, 9, 0, data.data(), 512);
    const auto packet = loop.receive();
    // An 18-byte header comes before the 512 data bytes.
    ASSERT_EQ (packet.size(), 530u);
    EXPECT_EQ (std::string ((const char*) packet.data(), 8), std::string ("Art-Net\0", 8));
    const std::vector<int> header (packet.begin() + 8, packet.begin() + 18);
    // The operation code 0x5000 is sent low byte first, while the version 14 and the length, 2 ×
    // 256 + 0 = 512, go high byte first. Between them are the sequence 1, the physical port 0, the
    // universe 9 and the subnet 3.
    EXPECT_EQ (header, (std::vector<int> { 0x00, 0x50, 0, 14, 1, 0, 9, 3, 2, 0 }));
    EXPECT_TRUE (std::equal (data.begin(), data.end(), packet.begin() + 18));

    // Sequences count per universe, 1 to 255, then 1 again.
    loop.device->sendUniverse (0, 1, 0, data.data(), 512);
    // Universe 0/1 starts its own count at 1, although 3/9 has already sent a packet.
    EXPECT_EQ (loop.receive()[12], 1);
    std::vector<int> sequences;
    for (int i = 0; i < 255; ++i)
    {
        loop.device->sendUniverse (3, 9, 0, data.data(), 512);
        sequences.push_back (loop.receive()[12]);
    }
    // The earlier packet to 3/9 used 1, so these 255 packets carry 2 to 255 in places 0 to 253 and
    // then 1. Zero is skipped because Art-Net uses it to say that sequencing is off.
    EXPECT_EQ (sequences.front(), 2);
    EXPECT_EQ (sequences[253], 255);
    EXPECT_EQ (sequences[254], 1);

    // Key 32768 and above do not fit: nothing is sent, one warning.
    loop.device->sendUniverse (128, 0, 0, data.data(), 512);
    EXPECT_TRUE (loop.receive().empty());
    vimor::FrameInformation frame;
    // The warning is read after update, which runs once the refused send is over.
    loop.device->update (frame);
    EXPECT_EQ (loop.device->status.getMessage(), "Universe 32768 does not fit Art-Net (at most 32767): not sent");
}

TEST_F (FixtureSuite, ArtNetOutputsRefuseEmptyMulticastAndUnpermittedBroadcastAddresses)
{
    Loopback loop;
    struct Case
    {
        const char* host;
        const char* error; // null: opens
    };
    // The first three hosts fail in initialize, before anything is sent. The broadcast address
    // opens normally and shows its problem only when a universe goes out.
    for (const Case c : { Case { "", "Empty Art-Net address" }, Case { "239.255.0.1", "Multicast Art-Net addresses are not supported: 239.255.0.1" },
                          Case { "node.local", "Art-Net address is not an IPv4 address: node.local" }, Case { "255.255.255.255", nullptr } })
    {
        loop.identifier->address.host.setValue (c.host, false);
        auto* device = dynamic_cast<vimor::ArtNetOutputDevice*> (
            static_cast<vimor::DeviceFactory*> (loop.factoryHeld->object)->createDevice (loop.identifier.get()));
        // Holding the device before it is initialized means it is released on every path,
        // including the continue below.
        vimortest::Held held (device);
        EXPECT_EQ (device->initialize(), c.error == nullptr) << c.host;
        if (c.error != nullptr)
        {
            EXPECT_EQ (device->status.getMessage(), c.error);
            continue;
        }
        // The socket has no broadcast permission: the kernel refuses the send, reported once.
        std::uint8_t data[512] = {};
        device->sendUniverse (0, 0, 0, data, 512);
        // The second send fails in the same way, yet the status has to show a single plain
        // message. The port in that message is the receiver's, since only the host of the shared
        // identifier was changed.
        device->sendUniverse (0, 0, 0, data, 512);
        vimor::FrameInformation frame;
        device->update (frame);
        EXPECT_EQ (device->status.getMessage(), "Art-Net send to 255.255.255.255:" + juce::String (loop.receiver.getBoundPort()) + " failed");
    }
}
} // namespace fixtureOutputTest
