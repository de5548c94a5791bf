// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The whole DMX output cycle on Mesa (FixtureProjectTestSupport.h): the project's universes reach
// a socket of the test, each byte checked against the quadrants' colours.
#include "FixtureProjectTestSupport.h"

namespace fixtureProjectGLTest
{
using namespace fixtureprojecttest;

TEST_F (FixtureProjectGLTest, AProjectOpenedFromTextSendsItsMapsColoursAtTheAddressesTheBankGave)
{
    configureOutput();
    openProject();
    ASSERT_NE (bank(), nullptr);

    const auto first = frame();
    // Addresses and rectangles are right from the first frame, the array's limit included although
    // the bank, first in the stage, is updated before the array.
    auto* leds = dynamic_cast<vimor::StandardFixture*> (project->pipeline.stage.elements.getElement (1));
    auto* screen = dynamic_cast<vimor::StandardFixture*> (project->pipeline.stage.elements.getElement (2));
    auto* strip = dynamic_cast<vimor::StandardFixture*> (project->pipeline.stage.elements.getElement (3));
    ASSERT_TRUE (leds != nullptr && screen != nullptr && strip != nullptr);
    struct Expected
    {
        vimor::StandardFixture* fixture;
        int universe, channel, footprint;
    };
    for (const auto& e : { Expected { leds, 0, 0, 1024 }, Expected { screen, 2, 0, 400 }, Expected { strip, 2, 400, 96 } })
    {
        const auto address = e.fixture->dmxAddress->getValue();
        EXPECT_EQ (std::make_tuple (address.universe, address.channel), std::make_tuple (e.universe, e.channel)) << e.fixture->getFriendlyName();
        EXPECT_EQ (e.fixture->dmxFootprint.getValue(), e.footprint) << e.fixture->getFriendlyName();
    }
    EXPECT_EQ (leds->getPixelOrigin(), glm::ivec2 (0, 0));
    EXPECT_EQ (screen->getPixelOrigin(), glm::ivec2 (48, 0));

    // The first frame has no finished read-back: every universe is sent, all zeros.
    ASSERT_EQ (first.size(), 3u);
    for (const auto& [key, bytes] : first)
        EXPECT_EQ (std::count (bytes.begin(), bytes.end(), 0), 512) << "universe " << key;

    // Frame 1 yields no picture of the map yet, and a read-back started in frame n is written
    // in frame n + 2: the quadrants go out from frame 4.
    for (int i = 2; i <= 3; ++i)
    {
        const auto received = frame();
        ASSERT_EQ (received.size(), 3u) << "frame " << i;
        for (const auto& [key, bytes] : received)
            EXPECT_EQ (std::count (bytes.begin(), bytes.end(), 0), 512) << "universe " << key << " frame " << i;
    }
    const auto expected = expectedUniverses();
    for (int i = 4; i <= 5; ++i)
    {
        const auto received = frame();
        ASSERT_EQ (received.size(), 3u) << "frame " << i;
        for (const auto& [key, bytes] : expected)
        {
            ASSERT_EQ (received.count (key), 1u) << key;
            const auto& actual = received.at (key);
            for (size_t c = 0; c < 512; ++c)
                ASSERT_EQ ((int) actual[c], (int) bytes[c]) << "universe " << key << " channel " << c << " frame " << i;
        }
    }

    // Without sendThroughDmx, nothing leaves within a second.
    bank()->sendThroughDmx.enabled.setValue (false, true);
    EXPECT_TRUE (frame (1000).empty());
}
} // namespace fixtureProjectGLTest
