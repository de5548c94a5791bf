// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../GraphicsTestSupport.h"

#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Graphics/Type/GraphicsCardChoice.h"
#include "Support/X11TestSupport.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>

namespace graphicsCardChoiceTest
{
using GraphicsCardChoice = graphicstest::GraphicsTest;

// Treats an unset and an empty DISPLAY alike as no display. It reads the variable only and doesn't
// try to connect to a server.
bool hasDisplay()
{
    const char* display = std::getenv ("DISPLAY");
    return display != nullptr && *display != 0;
}

TEST_F (GraphicsCardChoice, ListsTheScreensCardAndPlacesWindowsOnItsOutput)
{
    if (! hasDisplay())
        VIMOR_SKIP_WITHOUT_X ("needs the X server the test command starts");

    graphics::GraphicsCardChoice choice;
    // The entry placed beforehand shows that getChoices appends to the vector and doesn't clear
    // it. The expected size of 2 also means that the test's screen must offer exactly one card.
    std::vector<juce::String> choices { "kept" };
    choice.getChoices (choices);
    ASSERT_EQ (choices.size(), 2u);
    EXPECT_EQ (choices[0], "kept");
    EXPECT_TRUE (choice.getChoiceFriendlyName (choices[1]).isEmpty());

    choice.setValue (choices[1], true);
    EXPECT_EQ (choice.getGraphicsCardIndex(), 0);
    EXPECT_TRUE (choice.hasActiveOutput());

    std::int32_t x = -1, y = -1;
    std::int64_t width = 0, height = 0;
    // The area comes back through the four arguments, and must match the primary display at the
    // origin, in position and in size.
    ASSERT_TRUE (choice.getFirstOutputArea (x, y, width, height));
    const auto* screen = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
    ASSERT_NE (screen, nullptr);
    EXPECT_EQ (x, 0);
    EXPECT_EQ (y, 0);
    EXPECT_EQ (width, screen->totalArea.getWidth());
    EXPECT_EQ (height, screen->totalArea.getHeight());

    // The screen's card is not an Intel one, so it is the default.
    graphics::GraphicsCardChoice chosen;
    EXPECT_TRUE (chosen.selectDefaultGraphicsCard());
    EXPECT_EQ (chosen.getValue(), choices[1]);

    // A name that matches no card is accepted as a value, but then gives index -1, no active
    // output and no area.
    choice.setValue ("No Such Card", true);
    EXPECT_EQ (choice.getGraphicsCardIndex(), -1);
    EXPECT_FALSE (choice.hasActiveOutput());
    EXPECT_FALSE (choice.getFirstOutputArea (x, y, width, height));
}

TEST_F (GraphicsCardChoice, EmptyValueAnswersAtOnce)
{
    graphics::GraphicsCardChoice choice;
    // The sevens are marks: after a refused call they must still be there, so callers may keep
    // their own defaults in these variables.
    std::int32_t x = 7, y = 7;
    std::int64_t width = 7, height = 7;
    EXPECT_FALSE (choice.getFirstOutputArea (x, y, width, height));
    EXPECT_EQ (x, 7);
    EXPECT_EQ (width, 7);
    EXPECT_EQ (choice.getGraphicsCardIndex(), -1);
    EXPECT_FALSE (choice.hasActiveOutput());
}

// Works on plain name and memory pairs, so it needs no display. The result is an index into the
// list, or -1 when the list is empty or holds nothing but Intel cards; a card with zero memory can
// still be chosen.
TEST (GraphicsCardChoiceDefault, LargestMemoryWinsIntelNeverDoes)
{
    using Cards = std::vector<std::pair<std::string, std::uint64_t>>;
    EXPECT_EQ (graphics::GraphicsCardChoice::chooseDefaultGraphicsCard (Cards {}), -1);
    EXPECT_EQ (graphics::GraphicsCardChoice::chooseDefaultGraphicsCard (Cards { { "Intel(R) UHD Graphics", 1u << 30 } }), -1);
    EXPECT_EQ (graphics::GraphicsCardChoice::chooseDefaultGraphicsCard (Cards { { "Mesa INTEL(R) Xe", 8u << 30 }, { "llvmpipe", 0 } }), 1);
    // With equal memory the earlier card wins: the first two both have 4, and index 0 is returned.
    EXPECT_EQ (graphics::GraphicsCardChoice::chooseDefaultGraphicsCard (Cards { { "a", 4 }, { "b", 4 }, { "c", 2 } }), 0);
    // Intel is recognised anywhere in the name and in any case of letters. The third card has the
    // most memory, 9, yet is passed over, so the 4 at index 1 wins.
    EXPECT_EQ (graphics::GraphicsCardChoice::chooseDefaultGraphicsCard (Cards { { "a", 2 }, { "b", 4 }, { "myintelcard", 9 } }), 1);
}

} // namespace graphicsCardChoiceTest
