// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The fixtures component without GL: registration, DMX addresses, scan orders, colour formats,
// fixture types, fixtures and their encoding into pixel entries, and what each change reports.
#include "FixtureTestSupport.h"
#include "Support/RegistrySweep.h"

#include "Libraries/Framework/Object/View.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/VimorSDK/Engine/FrameInformation.h"

namespace fixtureModelTest
{
using namespace fixturetest;

// The tests here build fixture objects by class name, change their variables and compare what
// comes out: scan indexes, pixel bytes, transforms, geometry and encoder calls. A fixture links to
// a type, and a display type links to a content map, so the tests create the map first, then the
// type, then the fixture. Results leave through a RecordingEncoder, which keeps one call per filed
// group of pixel entries, or through the log of the type's bank, which collects a letter for each
// reported change. Several objects are reused within a test, so the order of the changes matters.
juce::StringArray rowsOf (const char* path)
{
    juce::StringArray rows;
    // The rows keep the order in which the library lists its classes, so moving a registration
    // changes the result even when the same classes are present.
    for (auto* cls : qel::getTopLevelLibrary().findLibraryByPath (path)->getClasses())
        rows.add (cls->getName() + ":" + cls->getInitializedBaseClass()->getName() + (cls->isAbstract() ? " abstract" : ""));
    return rows;
}

TEST_F (FixtureSuite, TheTwoLibrariesRegisterTheirRowsInOrderAndEveryConcreteClassSurvivesTextAndBinary)
{
    EXPECT_EQ (rowsOf ("Setup/Fixture"), juce::StringArray ({ "DmxFixtureAddress:Object", "StandardFixtureType:FixtureType abstract", "FixtureTypeBank:StageElement",
                                                              "StandardFixture:FixtureStageElement abstract", "SingleFixture:StandardFixture", "ArrayFixture:StandardFixture",
                                                              "ArtNetOutputDevice:ArtNetControlDevice", "ArtNetOutputDeviceIdentifier:DeviceIdentifier",
                                                              "ArtNetOutputDeviceFactory:DeviceFactory" }))
        << rowsOf ("Setup/Fixture").joinIntoString (", ");
    EXPECT_EQ (rowsOf ("Setup/Fixture/Type"),
               juce::StringArray ({ "DisplayColorFormat:Enumeration", "DisplayColorProperties:Object", "Corner2d:Enumeration", "ScanOrder:Object", "ZOrder:Enumeration",
                                    "ScanOrderWithDepth:ScanOrder", "DisplayFixturePreviewParameters:Object", "DisplayFixtureType:StandardFixtureType abstract",
                                    "LedFixtureType:DisplayFixtureType", "StripFixtureType:DisplayFixtureType", "ScreenFixtureType:DisplayFixtureType" }))
        << rowsOf ("Setup/Fixture/Type").joinIntoString (", ");

    // Both libraries go through the sweep, and only ArtNetOutputDeviceFactory is left out, by its
    // exact name. Renaming that class would bring it into the sweep.
    for (const char* path : { "Setup/Fixture", "Setup/Fixture/Type" })
        testSupport::sweepClasses (qel::getTopLevelLibrary().findLibraryByPath (path)->getClasses(),
                                   { .skip = [] (const qel::Class& cls) { return cls.getName() == "ArtNetOutputDeviceFactory"; } });
}

TEST_F (FixtureSuite, AddressesCountFromOneInTextAndAdvanceAcrossUniversesAndSubnets)
{
    Held<vimor::DmxFixtureAddress> address ("DmxFixtureAddress");
    juce::String error;
    // Text counts from one while the stored value counts from zero, so typing "1" must store 0.
    // The same offset applies to the channel below, where "512" is stored as 511 and printed back
    // as "512".
    for (auto* field : { &address->subnet, &address->universe })
    {
        ASSERT_TRUE (field->parseValue ("1", error)) << error;
        EXPECT_EQ (field->getValue(), 0);
    }
    ASSERT_TRUE (address->channel.parseValue ("512", error)) << error;
    EXPECT_EQ (address->channel.getValue(), 511);
    EXPECT_EQ (address->channel.toString(), "512");

    using A = vimor::DmxAddressValue;
    struct Case
    {
        A start;
        int advance; // -1: move to the next universe
        A expected;
    };
    // A universe has 512 channels and a subnet 256 universes. From channel 500, 11 more end on 511
    // in the same universe, and 12 carry to channel 0 of the next. Moving to the next universe
    // also resets the channel, so 300 becomes 0. After the last address, 255/255/511, numbering
    // wraps to 0/0/0, and 1024 channels are exactly two universes.
    const Case cases[] = {
        { { 0, 0, 500 }, 12, { 0, 1, 0 } },
        { { 0, 0, 500 }, 11, { 0, 0, 511 } },
        { { 0, 255, 0 }, -1, { 1, 0, 0 } },
        { { 255, 255, 300 }, -1, { 0, 0, 0 } },
        { { 0, 0, 10 }, -1, { 0, 1, 0 } },
        { { 255, 255, 511 }, 1, { 0, 0, 0 } },
        { { 0, 0, 0 }, 1024, { 0, 2, 0 } },
    };
    for (const auto& c : cases)
    {
        A a = c.start;
        // The marker has to be tested before the cast: as an unsigned number, -1 would be an
        // advance of 4294967295 channels.
        if (c.advance < 0)
            a.moveToNextUniverse();
        else
            a.advance ((std::uint32_t) c.advance);
        EXPECT_EQ (a, c.expected) << c.start.subnet << "/" << c.start.universe << "/" << c.start.channel << " by " << c.advance;
    }
}

TEST_F (FixtureSuite, ScanOrdersNumberCellsFromTheirCornerLineByLineAndLayerByLayer)
{
    Held<vimor::ScanOrderWithDepth> order ("ScanOrderWithDepth");
    // The lambda reads the order by reference, so each call uses the settings in force at that
    // moment. The expected rows below therefore depend on the changes made between the calls.
    auto row = [&] (int r, int width = 4, int height = 3) {
        std::vector<unsigned> indexes;
        for (int c = 0; c < width; ++c)
            indexes.push_back (order->getScanIndex (c, r, width, height));
        return indexes;
    };
    EXPECT_EQ (row (0), (std::vector<unsigned> { 0, 1, 2, 3 }));
    EXPECT_EQ (row (1), (std::vector<unsigned> { 4, 5, 6, 7 }));
    order->snakeMode.setValue (true);
    // Snake mode reverses every second line. Row 1 starts at 1 × 4, and its column 0 is now
    // counted from the far end: 4 + 3 = 7.
    EXPECT_EQ (row (1), (std::vector<unsigned> { 7, 6, 5, 4 }));
    // Snake mode goes off before the orientation changes; otherwise columns 1 and 3 would run
    // backwards and row 0 would no longer read 0, 3, 6, 9.
    order->snakeMode.setValue (false);
    order->mainOrientation.setValue (qel::Orientation::vertical);
    // With vertical lines, each column of 3 cells is numbered before the next one, so the cell in
    // column c of row 0 gets 3 × c.
    EXPECT_EQ (row (0), (std::vector<unsigned> { 0, 3, 6, 9 }));
    order->mainOrientation.setValue (qel::Orientation::horizontal);
    order->startCorner.setValue (vimor::Corner2d::bottomRight);
    // Column 3, row 2 is the bottom right cell of a 4 × 3 grid, so numbering starts there. The
    // corner is then put back, because the layer checks below assume the top left.
    EXPECT_EQ (order->getScanIndex (3, 2, 4, 3), 0u);
    order->startCorner.setValue (vimor::Corner2d::topLeft);

    // 2 × 2 × 3: frontToBack numbers layer 2 first.
    auto layer = [&] (int k) {
        std::vector<unsigned> indexes;
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 2; ++c)
                indexes.push_back (order->getScanIndex (c, r, k, 2, 2, 3));
        return indexes;
    };
    // A layer holds 2 × 2 = 4 cells. With three layers numbered from layer 2 down, layer 0 comes
    // last and starts at 2 × 4 = 8; backToFront gives it 0 instead.
    EXPECT_EQ (layer (2), (std::vector<unsigned> { 0, 1, 2, 3 }));
    EXPECT_EQ (layer (0), (std::vector<unsigned> { 8, 9, 10, 11 }));
    order->zOrder.setValue (vimor::ZOrder::backToFront);
    EXPECT_EQ (layer (0), (std::vector<unsigned> { 0, 1, 2, 3 }));
}

TEST_F (FixtureSuite, ScanOrderPropertiesAreEditableOnlyWhereTheArrayHasSeveralCellsAlongThem)
{
    Held<vimor::ArrayFixture> array ("ArrayFixture");
    auto& order = array->dmxScanOrder;
    qel::IgnoreVariableDependenciesDeclarator ignore;
    struct Case
    {
        int x, y, z;
        bool lines, layers;
    };
    // Line settings need more than one cell along both x and y, since a single row or column has
    // no second line to turn or snake. The z order depends on z alone: 4 × 1 × 2 has layers to
    // order but no lines, and 3 × 2 × 1 is the reverse.
    for (const Case c : { Case { 1, 4, 1, false, false }, Case { 4, 1, 2, false, true }, Case { 3, 2, 1, true, false }, Case { 2, 2, 3, true, true } })
    {
        array->count.x.setValue (c.x);
        array->count.y.setValue (c.y);
        array->count.z.setValue (c.z);
        EXPECT_EQ (order.isVariableEditable (&order.mainOrientation, ignore), c.lines) << c.x << c.y << c.z;
        EXPECT_EQ (order.isVariableEditable (&order.snakeMode, ignore), c.lines) << c.x << c.y << c.z;
        EXPECT_EQ (order.isVariableEditable (&order.zOrder, ignore), c.layers) << c.x << c.y << c.z;
    }
    // A scan order that belongs to no array has no cell counts to restrict it, so its properties
    // stay editable.
    Held<vimor::ScanOrder> alone ("ScanOrder");
    EXPECT_TRUE (alone->isVariableEditable (&alone->snakeMode, ignore));
}

TEST_F (FixtureSuite, ColourFormatsWriteTheirBytesInWireOrderWithTruncatedLuminance)
{
    const std::uint8_t source[4] = { 10, 20, 30, 40 };
    struct Case
    {
        int format;
        int size;
        std::vector<int> bytes;
    };
    // The source bytes are red, green, blue and alpha, so green, at index 1, has the largest
    // weight. The sum is 11.74 + 2.99 + 3.42 = 18.15, which the cast truncates to 18.
    const int l = (int) (20 * 0.587f + 10 * 0.299f + 30 * 0.114f);
    const Case cases[] = { { 0, 1, { l } }, { 1, 2, { l, 40 } }, { 2, 3, { 10, 20, 30 } }, { 3, 3, { 30, 20, 10 } }, { 4, 4, { 10, 20, 30, 40 } }, { 5, 4, { 30, 20, 10, 40 } }, { 6, 4, { 40, 10, 20, 30 } } };
    for (const auto& c : cases)
    {
        EXPECT_EQ (vimor::DisplayColorFormat::getPixelSize (c.format), c.size) << c.format;
        // The buffer is larger than the longest pixel of 4 bytes and is filled with 99, so a
        // writer that runs past its own size changes the byte checked at the end of the loop.
        std::uint8_t out[6] = { 99, 99, 99, 99, 99, 99 };
        vimor::getDmxPixelWriter (c.format) (source, out);
        EXPECT_EQ (std::vector<int> (out, out + c.size), c.bytes) << c.format;
        EXPECT_EQ (out[c.size], 99) << c.format;
    }
    // An unknown format has no writer, yet its pixel size still comes back as 1. The size alone
    // does not tell whether a format is valid; the writer pointer does.
    EXPECT_EQ (vimor::getDmxPixelWriter (7), nullptr);
    EXPECT_EQ (vimor::DisplayColorFormat::getPixelSize (9), 1);

    const std::uint8_t colours[4][4] = { { 255, 0, 0, 255 }, { 0, 255, 0, 255 }, { 0, 0, 255, 255 }, { 255, 255, 255, 255 } };
    // Truncation shows in pure green: 255 × 0.587 = 149.685 gives 149, not 150. White must still
    // reach 255, so rounding errors in the three weighted terms must not pull the sum down to 254.
    const int luminance[4] = { 76, 149, 29, 255 };
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (vimor::computeDmxLuminance (colours[i]), luminance[i]) << i;

    Held<vimor::DisplayColorProperties> color ("DisplayColorProperties");
    color->format.setValue (vimor::DisplayColorFormat::rgba);
    color->enableWhiteChannel.setValue (true);
    // The white channel is an extra byte on top of the colour format: 4 for rgba plus 1.
    EXPECT_EQ (color->getDmxPixelSize(), 5);
}

TEST_F (FixtureSuite, ScreenAndStripTypesPlaceNumberAndSizeTheirPixels)
{
    Map content ({ 100, 100 });
    Typed<vimor::ScreenFixtureType> screen ("ScreenFixtureType", content);
    screen->preload();
    EXPECT_DOUBLE_EQ (screen->size.getWidth(), 1.0);
    EXPECT_DOUBLE_EQ (screen->size.getHeight(), 1.0);
    // The 10 × 10 pixels take 3 bytes each, hence 300 channels.
    EXPECT_EQ (screen->dmxFootprint.getValue(), 300);
    // The screen is centred on the origin, with the first pixel at the top left. Pixels lie half a
    // pitch inside the edge: -0.5 + 0.1 / 2 = -0.45. Row numbers grow downwards while y grows
    // upwards, so the last pixel has a negative y.
    const auto first = screen->getPixel (0), last = screen->getPixel (99);
    EXPECT_NEAR (first.position.x, -0.45f, 1e-6f);
    EXPECT_NEAR (first.position.y, 0.45f, 1e-6f);
    EXPECT_NEAR (last.position.x, 0.45f, 1e-6f);
    EXPECT_NEAR (last.position.y, -0.45f, 1e-6f);
    EXPECT_EQ (last.coordinate, glm::ivec2 (9, 9));
    EXPECT_EQ (last.normal, glm::vec3 (0.0f, 0.0f, -1.0f));

    Typed<vimor::StripFixtureType> strip ("StripFixtureType", content);
    // With a centering of 0 the strip begins at the origin, so pixel i lies at i × 0.1.
    strip->centering.setValue (0.0);
    EXPECT_FLOAT_EQ (strip->getPixel (0).position.x, 0.0f);
    EXPECT_FLOAT_EQ (strip->getPixel (9).position.x, 0.9f);
    strip->invertDmxOrder.setValue (true);
    // Inverting changes only the place on the wire, 10 - 1 - 0 = 9. The pixel keeps its grid
    // coordinate and so still shows the same picture content.
    EXPECT_EQ (strip->getPixel (0).dmxIndex, 9u);
    EXPECT_EQ (strip->getPixel (0).coordinate, glm::ivec2 (0, 0));
    strip.bank->log.clear();
    strip->orientation.setValue (qel::Orientation::vertical);
    EXPECT_EQ (strip->getPixelGridSize(), glm::ivec2 (1, 10));
    EXPECT_EQ (strip->getPixel (3).coordinate, glm::ivec2 (0, 3));

    // A one-pixel type's box is a cube of the preview size around its pixel.
    Typed<vimor::LedFixtureType> led ("LedFixtureType", content);
    const auto box = led->getPixelsBoundingBox();
    EXPECT_FLOAT_EQ (box.max.x - box.min.x, 0.05f);
    EXPECT_FLOAT_EQ (box.min.z, -0.025f);
}

TEST_F (FixtureSuite, TypeTriggersFireForWhatChangedAndFixturesForwardThemToTheBank)
{
    Map content ({ 100, 100 });
    Typed<vimor::StripFixtureType> strip ("StripFixtureType", content);
    Held<vimor::SingleFixture> fixture ("SingleFixture");
    fixture->type.set (strip.type, true);
    // Linking a type is itself a reported change, so the log is not empty at this point. It is
    // cleared before each case so that a case sees only its own reports.
    EXPECT_EQ (strip.bank->log, "CA");
    fixture->preload();

    // In these cases A goes with changes to channels, B with changes to the pixel rectangle and C
    // with changes to placement in space. The cases share one strip and one fixture, so each
    // starts from what the earlier ones left. Reordering them can leave a step without a change to
    // report.
    struct Case
    {
        std::function<void()> change;
        std::string reported;
    };
    const Case cases[] = {
        { [&] { strip->numberOfLeds.setValue (12); }, "AC" },
        { [&] { strip->pitch.setValue (50.0); }, "C" },
        { [&] { strip->centering.setValue (0.5); }, "C" },
        { [&] { strip->invertDmxOrder.setValue (true); }, "A" },
        { [&] { strip->orientation.setValue (qel::Orientation::vertical); }, "BC" },
        { [&] { strip->color.format.setValue (vimor::DisplayColorFormat::rgba); }, "A" },
        { [&] { fixture->label.setValue ("renamed"); }, "" },
        { [&] { fixture->uvCoordinates.enabled.setValue (true); }, "B" },
        { [&] { fixture->dmxAddress->channel.setValue (5); }, "A" },
        { [&] { fixture->worldMatrix.setMatrix (glm::mat4 (2.0f)); }, "C" },
    };
    // A matrix notifies once per component it changes: repeated reports count once.
    auto reports = [&] {
        auto log = strip.bank->log;
        log.erase (std::unique (log.begin(), log.end()), log.end());
        return log;
    };
    for (size_t i = 0; i < std::size (cases); ++i)
    {
        strip.bank->log.clear();
        cases[i].change();
        EXPECT_EQ (reports(), cases[i].reported) << "case " << i;
    }
    // The length follows the two earlier changes: 12 LEDs at a pitch of 50 mm make 0.6 m.
    EXPECT_DOUBLE_EQ (strip->length.getValue(), 0.6);

    Held<vimor::ArrayFixture> array ("ArrayFixture");
    array->type.set (strip.type, true);
    // The array passes its own changes to the bank of its linked type. Count alters both placement
    // and channels, spacing only placement, while snake mode and the universe limit only move
    // elements on the wire.
    for (const auto& [change, reported] : std::vector<std::pair<std::function<void()>, std::string>> {
             { [&] { array->count.x.setValue (3); }, "CA" },
             { [&] { array->spacing.setSize (2.0, 1.0, 1.0); }, "C" },
             { [&] { array->dmxScanOrder.snakeMode.setValue (true); }, "A" },
             { [&] { array->maxFixturesPerDmxUniverse.enabled.setValue (true); }, "A" } })
    {
        strip.bank->log.clear();
        change();
        EXPECT_EQ (reports(), reported);
    }
}

TEST_F (FixtureSuite, DisplayTypesCheckTheirContentFootprintAndWhiteChannel)
{
    Map content ({ 16, 16 });
    Typed<vimor::ScreenFixtureType> screen ("ScreenFixtureType", content);
    qel::IgnoreVariableDependenciesDeclarator ignore;
    // White content can be edited only while the type has a white channel, whose byte also raises
    // the rgb pixel from 3 to 4 bytes.
    EXPECT_FALSE (screen->isVariableEditable (&screen->whiteContent, ignore));
    screen->color.enableWhiteChannel.setValue (true);
    EXPECT_TRUE (screen->isVariableEditable (&screen->whiteContent, ignore));
    EXPECT_EQ (screen->color.getDmxPixelSize(), 4);

    qel::SuccessStatus status;
    screen->resolution.setSize (16, 16, true);
    // Without this the footprint would be 16 × 16 × 4 = 1024 rather than the 768 expected below.
    screen->color.enableWhiteChannel.setValue (false);
    screen->preload();
    EXPECT_EQ (screen->dmxFootprint.getValue(), 768);
    EXPECT_TRUE (screen->checkValidity (status));
    // 768 channels exceed the 512 of a universe, but that counts as an error only while the bank
    // is sending. The same type passes the check one line earlier.
    screen.bank->sending = true;
    EXPECT_FALSE (screen->checkValidity (status));
    EXPECT_EQ (status.getMessage(), "Fixture does not fit in one DMX universe");
    screen->colorContent.set (nullptr, true);
    // Sending is switched off again so that the size error cannot hide the missing link. The
    // status object is reused, so its message has to be that of the latest failure.
    screen.bank->sending = false;
    EXPECT_FALSE (screen->checkValidity (status));
    EXPECT_EQ (status.getMessage(), "Not linked to content map or content area");
}

TEST_F (FixtureSuite, ArraysPlaceTheirElementsInSpaceInThePixelGridAndOnTheWire)
{
    Held<vimor::ArrayFixture> array ("ArrayFixture");
    EXPECT_EQ (array->getNumElements(), 5);
    // Elements are centred on the origin at a spacing of 1: element 0 lies at 0 - (5 - 1) / 2 =
    // -2.
    EXPECT_FLOAT_EQ (array->getElementTransform (0)[3].x, -2.0f);
    EXPECT_FLOAT_EQ (array->getElementTransform (4)[3].x, 2.0f);
    EXPECT_EQ (array->getGridSize(), glm::ivec2 (5, 1));

    array->count.x.setValue (2);
    array->count.y.setValue (2);
    array->count.z.setValue (2);
    EXPECT_FLOAT_EQ (array->getElementTransform (4)[3].z, -0.5f); // layer 1
    EXPECT_FLOAT_EQ (array->getElementTransform (0)[3].z, 0.5f);  // layer 0
    // Element indexes run along x, then y, then z, so 5 = 1 × 4 + 0 × 2 + 1 is column 1, row 0,
    // layer 1. In the pixel grid the layers lie side by side along x, which gives 1 × 2 + 1 = 3
    // and a grid of 4 × 2.
    EXPECT_EQ (array->getElementGridPosition (5), glm::ivec2 (3, 0));
    EXPECT_EQ (array->getGridSize(), glm::ivec2 (4, 2));
    EXPECT_EQ (array->getElementDmxIndex (5), 1u); // frontToBack: layer 1 comes first
}

/** Per element, in filing order: (universe key, first channel). */
std::vector<std::pair<int, int>> elementStarts (const RecordingEncoder& encoder)
{
    std::vector<std::pair<int, int>> starts;
    // Every recorded call must hold at least one entry, because front() of an empty vector is
    // undefined. The pairs match the array's elements only as long as each element files exactly
    // one call.
    for (const auto& call : encoder.calls)
        starts.push_back ({ call.key, (int) call.entries.front().channel });
    return starts;
}

TEST_F (FixtureSuite, ArraysFillUniversesWithWholeElementsUpToTheirLimit)
{
    Map content ({ 256, 256 });
    Typed<vimor::LedFixtureType> led ("LedFixtureType", content);
    led->preload();
    Held<vimor::ArrayFixture> array ("ArrayFixture");
    array->type.set (led.type, true);
    array->count.x.setValue (200);
    vimor::FrameInformation frame;
    array->postUpdate (frame);
    // An rgb LED takes 3 channels, so 512 / 3 = 170 whole LEDs fit and 2 channels stay unused.
    EXPECT_EQ (array->maxFixturesPerDmxUniverse->getValue(), 170);

    struct Case
    {
        bool limited;
        int limit;
        int inFirst; // elements in universe 0
    };
    // A limit can only lower the number that fits: 100 is used as it is, while 500 still gives
    // 170. In the first case the limit is switched off and its 0 is never set.
    for (const Case c : { Case { false, 0, 170 }, Case { true, 100, 100 }, Case { true, 500, 170 } })
    {
        array->maxFixturesPerDmxUniverse.enabled.setValue (c.limited);
        if (c.limited)
            array->maxFixturesPerDmxUniverse->setValue (c.limit);
        array->postUpdate (frame);
        RecordingEncoder encoder;
        array->encodeDmx (encoder);
        const auto starts = elementStarts (encoder);
        ASSERT_EQ (starts.size(), 200u);
        // The last element of universe 0 starts at (170 - 1) × 3 = 507 when 170 fit, or at 297 for
        // a limit of 100. The next one opens universe 1 at channel 0.
        EXPECT_EQ (starts[(size_t) c.inFirst - 1], std::make_pair (0, (c.inFirst - 1) * 3)) << c.limit;
        EXPECT_EQ (starts[(size_t) c.inFirst], std::make_pair (1, 0)) << c.limit;
    }

    // A strip of 200 rgb LEDs takes 600 bytes: every element starts a universe (the running
    // address passes the next one), and only its first 170 LEDs fit in it.
    Typed<vimor::StripFixtureType> strip ("StripFixtureType", content);
    strip->numberOfLeds.setValue (200);
    strip->preload();
    array->type.set (strip.type, true);
    array->count.x.setValue (2);
    // The loop above ends with the limit enabled at 500, so it is switched off before the strip is
    // laid out.
    array->maxFixturesPerDmxUniverse.enabled.setValue (false);
    array->postUpdate (frame);
    RecordingEncoder encoder;
    array->encodeDmx (encoder);
    // At channel 0, 600 bytes do not fit, so element 0 moves on to universe 1. Advancing 600 from
    // there reaches universe 2, channel 88, where the next strip does not fit either, so it goes
    // to universe 3.
    EXPECT_EQ (elementStarts (encoder), (std::vector<std::pair<int, int>> { { 1, 0 }, { 3, 0 } }));
    // The array still hands over all 200 LEDs, and the last one starts at 199 × 3 = 597. Dropping
    // channels beyond the universe is left to the encoder.
    EXPECT_EQ (encoder.calls[0].entries.back().channel, 597u);
}

TEST_F (FixtureSuite, FixturesEncodeFromTheirHeldAddressAndRectangleWithTheWhiteByteAfterTheColour)
{
    Map content ({ 40, 20 });
    Map white ({ 40, 20 });
    Typed<vimor::ScreenFixtureType> screen ("ScreenFixtureType", content);
    screen->resolution.setSize (2, 2, true);
    screen->color.enableWhiteChannel.setValue (true);
    screen->preload();
    Held<vimor::SingleFixture> fixture ("SingleFixture");
    fixture->type.set (screen.type, true);
    fixture->dmxAddress->setValue ({ 1, 2, 100 }, true); // held, not enabled
    fixture->uvCoordinates->setVector ({ 0.5f, 0.25f }, true);

    RecordingEncoder encoder;
    fixture->encodeDmx (encoder);
    ASSERT_EQ (encoder.calls.size(), 1u); // no white content: colour bytes only
    const auto& colour = encoder.calls[0];
    // The key joins subnet and universe: 1 × 256 + 2 = 258.
    EXPECT_EQ (colour.key, 258);
    EXPECT_EQ (colour.colorSpace, vimor::DisplayColorFormat::rgb);
    EXPECT_DOUBLE_EQ (colour.gamma, 2.2);
    std::vector<std::tuple<int, int, int>> entries;
    for (auto& e : colour.entries)
        entries.push_back ({ e.x, e.y, (int) e.channel });
    // The uv position scales with the map: 0.5 × 40 = 20 and 0.25 × 20 = 5. Channels step by 4
    // although only three colour bytes are filed, because the white byte keeps its place even
    // without white content.
    EXPECT_EQ (entries, (std::vector<std::tuple<int, int, int>> { { 20, 5, 100 }, { 21, 5, 104 }, { 20, 6, 108 }, { 21, 6, 112 } }));

    screen->whiteContent.set (&white.root(), true);
    // The colour reference points into the recorded calls, so it must not be used after this
    // clear. Its entries were copied out above.
    encoder.clear();
    fixture->encodeDmx (encoder);
    ASSERT_EQ (encoder.calls.size(), 2u);
    EXPECT_EQ (encoder.calls[1].area, &white.root());
    EXPECT_EQ (encoder.calls[1].colorSpace, vimor::DisplayColorFormat::grayscale);
    // Entry 1 is the second pixel: 100 + 4 × 1 + 3 = 107, right after its colour bytes 104 to 106.
    EXPECT_EQ (encoder.calls[1].entries[1].channel, 107u); // address + 4k + 3

    // Either content alone is enough to produce a call, so both links have to go before nothing is
    // encoded.
    screen->colorContent.set (nullptr, true);
    screen->whiteContent.set (nullptr, true);
    encoder.clear();
    fixture->encodeDmx (encoder);
    EXPECT_TRUE (encoder.calls.empty());
}

TEST_F (FixtureSuite, TooManyFixturePixelsIsAnErrorAndEncodesNothing)
{
    Map content ({ 64, 64 });
    Typed<vimor::ScreenFixtureType> screen ("ScreenFixtureType", content);
    // 4096 × 4097 is one row more than 4096 × 4096 = 16777216 pixels.
    screen->resolution.setSize (4096, 4097, true);
    Held<vimor::SingleFixture> fixture ("SingleFixture");
    fixture->type.set (screen.type, true);
    qel::SuccessStatus status;
    EXPECT_FALSE (fixture->checkValidity (status));
    EXPECT_EQ (status.getMessage(), "Too many fixture pixels");
    RecordingEncoder encoder;
    fixture->encodeDmx (encoder);
    EXPECT_TRUE (encoder.calls.empty());
    // Building the geometry has to refuse the same fixture by itself, since nothing here makes the
    // caller run checkValidity first.
    std::vector<vimor::FixtureStageElement*> list { fixture.get() };
    screen->buildFixturesGeometry (list);
    EXPECT_EQ (screen->getPointGeometry().getNumVertices(), 0u);

    screen->resolution.setSize (4, 4, true);
    Held<vimor::ArrayFixture> array ("ArrayFixture");
    array->type.set (screen.type, true);
    // The type is small now, and the product is what counts: 2048 × 2048 elements of 16 pixels
    // make 67108864.
    array->count.x.setValue (1 << 11);
    array->count.y.setValue (1 << 11);
    EXPECT_FALSE (array->checkValidity (status));
    EXPECT_EQ (status.getMessage(), "Too many fixture pixels");
}

TEST_F (FixtureSuite, TheGeometryHasOnePointPerPixelOfEveryFixtureOfTheType)
{
    Map content ({ 20, 10 });
    Typed<vimor::ScreenFixtureType> screen ("ScreenFixtureType", content);
    screen->resolution.setSize (2, 1, true);
    Held<vimor::ArrayFixture> array ("ArrayFixture");
    array->type.set (screen.type, true);
    array->count.x.setValue (3);
    array->uvCoordinates->setVector ({ 0.5f, 0.5f }, true);
    Held<vimor::SingleFixture> other ("SingleFixture");
    // The second fixture has no type linked, so it must add no points: the 6 vertices are the
    // array's 3 elements of 2 pixels each.
    std::vector<vimor::FixtureStageElement*> list { array.get(), other.get() };
    EXPECT_EQ (screen->buildFixturesGeometry (list), 2);
    auto& points = screen->getPointGeometry();
    ASSERT_EQ (points.getNumVertices(), 6u);
    // Element 2's second pixel: content pixel (10 + 2 × 2 + 1, 5), at x = 1 m + 0.05 m.
    ASSERT_NE (points.texCoords.get(), nullptr);
    const auto* uv = static_cast<const glm::vec2*> (points.texCoords->lockForReading());
    // Point 5 is element 2 × 2 pixels + 1. The added half aims at the centre of the content pixel,
    // so 15 becomes 15.5 / 20. Both buffers are unlocked after reading, with the pointer that the
    // lock returned.
    EXPECT_EQ (uv[5], glm::vec2 (15.5f / 20.0f, 5.5f / 10.0f));
    points.texCoords->unlockForReading (uv);
    const auto* xyz = static_cast<const glm::vec3*> (points.positions->lockForReading());
    EXPECT_NEAR (xyz[5].x, 1.05f, 1e-6f);
    points.positions->unlockForReading (xyz);
}
} // namespace fixtureModelTest
