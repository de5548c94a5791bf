// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Applications/DemoPlayer/EmbeddedImageLayerGenerator.h"
#include "Applications/DemoPlayer/EmbeddedResources.h"

#include <gtest/gtest.h>

#include <juce_graphics/juce_graphics.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace embeddedImageLayerGeneratorTest
{
// The bundled logo is looked up by name as raw bytes, and a generator given that same name then
// decodes and draws it. The first test compares the lookup with the source file byte for byte, and
// the second draws into small images and probes single pixels.
TEST (EmbeddedResources, TheLogoIsFoundByNameWithTheBytesOfItsFile)
{
    const auto logo = vimor::EmbeddedResource::find ("madewithvimor.png");
    ASSERT_NE (logo.data, nullptr);
    juce::MemoryBlock file;
    ASSERT_TRUE (juce::File (VIMOR_TEST_DATA_DIR).getChildFile ("../../../src/Applications/DemoPlayer/Resources/madewithvimor.png").loadFileAsData (file));
    ASSERT_EQ (logo.size, file.getSize());
    EXPECT_EQ (std::memcmp (logo.data, file.getData(), logo.size), 0);
    // Only the full name with its extension matches; a prefix, another name and an empty name give
    // null data and size zero.
    for (const char* other : { "madewithvimor", "other.png", "" })
    {
        const auto none = vimor::EmbeddedResource::find (other);
        EXPECT_EQ (none.data, nullptr) << other;
        EXPECT_EQ (none.size, 0u) << other;
    }
}

TEST (EmbeddedImageLayerGenerator, DrawsTheNamedResourceStretchedAndNothingForAnUnknownName)
{
    vimor::EmbeddedImageLayerGenerator generator;
    generator.resource.setValue ("madewithvimor.png", false);
    const auto picture = generator.getImage();
    ASSERT_TRUE (picture.isValid());
    EXPECT_EQ (picture.getWidth(), 512);
    EXPECT_EQ (picture.getHeight(), 512);

    // The target is 2:1 while the picture is square, so only stretching puts the probed points
    // where they are expected.
    juce::Image target (juce::Image::ARGB, 64, 32, true);
    {
        juce::Graphics g (target);
        generator.draw (g, { 64.0f, 32.0f });
    }
    // The corners of the logo are transparent, its middle is the badge and the bottom of the V
    // (256, 380 in the logo) is yellow.
    EXPECT_EQ (target.getPixelAt (0, 0).getAlpha(), 0);
    EXPECT_EQ (target.getPixelAt (32, 16).getAlpha(), 255);
    // Scaled to the target, the point is 256 * 64 / 512 = 32 across and 380 * 32 / 512 = 23.75
    // down, hence row 23.
    const auto v = target.getPixelAt (32, 23);
    EXPECT_GT (v.getRed(), 200);
    EXPECT_LT (v.getBlue(), 120);

    generator.resource.setValue ("missing.png", false);
    EXPECT_FALSE (generator.getImage().isValid());
    juce::Image untouched (juce::Image::ARGB, 8, 8, true);
    {
        juce::Graphics g (untouched);
        generator.draw (g, { 8.0f, 8.0f });
    }
    // The image starts cleared, so alpha 0 shows that nothing was drawn.
    EXPECT_EQ (untouched.getPixelAt (4, 4).getAlpha(), 0);
}

} // namespace embeddedImageLayerGeneratorTest
