// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../GraphicsTestSupport.h"

#include "Libraries/Graphics/Type/IntegerVectors.h"
#include "Libraries/VimorSDK/Graphics/WrapMode/CoordinateWrapModes.h"
#include "Libraries/VimorSDK/Graphics/WrapMode/FrameWrapModes.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace frameWrapModesTest
{
using vimor::FrameWrapMode;
using WrapModes = sdkgraphicstest::GraphicsTest;

// Joins the stored values in the order top, bottom, left, right. With one digit per side, a whole
// frame compares with a string such as "0055".
juce::String sides (const vimor::FrameWrapModes& modes)
{
    return juce::String (modes.top.getValue()) + juce::String (modes.bottom.getValue()) + juce::String (modes.left.getValue()) + juce::String (modes.right.getValue());
}

TEST_F (WrapModes, ANewFrameIsLinkedTransparentAndConvertsToZeros)
{
    vimortest::Made<vimor::FrameWrapModes> modes ("FrameWrapModes");
    EXPECT_EQ (modes->link.getValue(), qel::FrameSidesLink::all);
    EXPECT_TRUE (modes->isAllTransparent());
    graphics::IVector4d vector;
    // Nines go in first, so the zeros expected below can only come from the conversion.
    vector.setValue (9, 9, 9, 9, false);
    ASSERT_TRUE (modes->canConvertTo (vector));
    modes->convertTo (vector);
    EXPECT_EQ (vector.getVector(), glm::ivec4 (0));
}

TEST_F (WrapModes, EditingASideSetsTheSidesItIsLinkedWith)
{
    struct Case
    {
        qel::FrameSidesLink::Value link;
        const char* expected; // top bottom left right after left := edge (5)
    };
    // Left is the edited side in each case, so topBottom gives the same result as none: left lies
    // outside the linked pair and changes alone.
    for (auto c : { Case { qel::FrameSidesLink::all, "5555" }, Case { qel::FrameSidesLink::leftRight, "0055" }, Case { qel::FrameSidesLink::topBottom, "0050" },
                    Case { qel::FrameSidesLink::leftRightAndTopBottom, "0055" }, Case { qel::FrameSidesLink::none, "0050" } })
    {
        // A new frame for each case starts again from zeros, so no side keeps a value from the
        // case before.
        vimor::FrameWrapModes modes;
        modes.link.setValue (c.link);
        modes.left.setValue (FrameWrapMode::edge);
        EXPECT_EQ (sides (modes), c.expected) << (int) c.link;
    }

    vimor::FrameWrapModes modes;
    // The link has to be off before the sides get different values. Under the initial all, each
    // call would overwrite the other three and leave "4444".
    modes.link.setValue (qel::FrameSidesLink::none);
    modes.top.setValue (1);
    modes.bottom.setValue (2);
    modes.left.setValue (3);
    modes.right.setValue (4);
    modes.link.setValue (qel::FrameSidesLink::all);
    EXPECT_EQ (sides (modes), "1234"); // a new link copies nothing
    // The link acts on the next edit: 6 replaces 1, 3 and 4 as well.
    modes.bottom.setValue (6);
    EXPECT_EQ (sides (modes), "6666");

    graphics::IVector4d vector;
    modes.link.setValue (qel::FrameSidesLink::none);
    // Unlinked again, top changes alone. The vector takes the sides in the order of sides(), so
    // the 3 comes first and the sixes follow.
    modes.top.setValue (3);
    modes.convertTo (vector);
    EXPECT_EQ (vector.getVector(), glm::ivec4 (3, 6, 6, 6));
    EXPECT_FALSE (modes.isAllTransparent());
}

TEST_F (WrapModes, CoordinateEndsFollowEachOtherOnlyWhileLinked)
{
    vimortest::Made<vimor::CoordinateWrapModes> modes ("CoordinateWrapModes");
    EXPECT_TRUE (modes->linked.getValue());
    graphics::IVector2d vector;
    ASSERT_TRUE (modes->canConvertTo (vector));
    modes->convertTo (vector);
    // Unlike a new frame, which converts to zeros, a new pair of ends converts to 3 and 3.
    EXPECT_EQ (vector.getVector(), glm::ivec2 (3, 3));

    modes->negative.setValue (FrameWrapMode::mirroredRepeat);
    EXPECT_EQ (modes->positive.getValue(), FrameWrapMode::mirroredRepeat);
    modes->linked.setValue (false);
    modes->positive.setValue (FrameWrapMode::black);
    EXPECT_EQ (modes->negative.getValue(), FrameWrapMode::mirroredRepeat);
    // The ends differ here and are unlinked, yet setBoth reaches both: white converts to 2 at each
    // end.
    modes->setBoth (FrameWrapMode::white);
    modes->convertTo (vector);
    EXPECT_EQ (vector.getVector(), glm::ivec2 (2, 2));
}
} // namespace frameWrapModesTest
