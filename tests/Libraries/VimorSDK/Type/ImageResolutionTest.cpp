// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../VimorSDKTestSupport.h"

#include "Libraries/Graphics/Type/IntegerVectors.h"
#include "Libraries/Graphics/Type/Vector2d.h"

namespace imageResolutionTest
{
using ImageResolutions = vimortest::SdkTest;
using vimor::ImageResolution;
using vimor::ImageResolutionPreset;

// Checks that an image resolution keeps its width, height, preset and aspect ratio consistent,
// whichever of them is changed. The tests enter through the preset table, edits of one side,
// canvas inheritance, copying, loading from text and conversion, and many end in expectResolution,
// which compares all four parts at once. Presets are table indices, with 39 for a custom size and
// 40 for a size inherited from a canvas. Order matters within the tests: linking, choosing a
// preset or attaching a canvas changes how the next edit behaves.
void expectResolution (const ImageResolution& r, int width, int height, int preset, int p, int q, const char* what)
{
    EXPECT_EQ (r.width.getValue(), width) << what;
    EXPECT_EQ (r.height.getValue(), height) << what;
    EXPECT_EQ (r.preset.getValue(), preset) << what;
    EXPECT_EQ (r.aspectRatio.getNumerator(), p) << what;
    EXPECT_EQ (r.aspectRatio.getDenominator(), q) << what;
}

TEST_F (ImageResolutions, PresetTableLookups)
{
    // The lookup runs from a size to its table index and needs an exact match; a size that is not
    // listed yields custom.
    EXPECT_EQ (ImageResolution::findPreset ({ 1280, 800 }), 17);
    EXPECT_EQ (ImageResolution::findPreset ({ 1000, 1000 }), ImageResolutionPreset::custom);
    // The empty size also ends at custom, whose own table entry has width 0.
    EXPECT_EQ (ImageResolution::findPreset ({ 0, 0 }), ImageResolutionPreset::custom);
    EXPECT_EQ (ImageResolution::findPreset ({ 8192, 8192 }), 38);

    const auto twoK = ImageResolution::getPresetInformation (24);
    EXPECT_EQ (twoK.width, 2048);
    // The table ratio of 2048 x 1080 is fully reduced: both sides divided by 8 give 256:135.
    EXPECT_EQ (twoK.aspectNumerator, 256);
    EXPECT_EQ (twoK.aspectDenominator, 135);
    const auto custom = ImageResolution::getPresetInformation (ImageResolutionPreset::custom);
    EXPECT_EQ (custom.width, 0);
    // Custom has no size, but its denominator is 1, so the ratio never has a zero divisor.
    EXPECT_EQ (custom.aspectDenominator, 1);

    struct Case
    {
        int preset;
        const char* label;
    };
    // Presets 13 and 18 are valid indices with an empty label, while 41 lies just past the last
    // index, 40, and also gives an empty text instead of failing.
    for (const auto& c : { Case { 39, "Custom" }, Case { 40, "Inherited" }, Case { 24, "2K" }, Case { 13, "" }, Case { 18, "" }, Case { 9, "Pal +" },
                           Case { 14, "Xga +" }, Case { 22, "Hd 1080" }, Case { 37, "8K video 360" }, Case { 41, "" } })
        EXPECT_EQ (ImageResolution::getPresetLabel (c.preset), c.label) << c.preset;

    // The enumeration holds the same table, labels included.
    auto* presets = dynamic_cast<qel::EnumerationClass*> (qel::classOf<ImageResolutionPreset>());
    // The cast gives null if the class is not an enumeration, and the lines below dereference it,
    // so the test has to stop here.
    ASSERT_NE (presets, nullptr);
    EXPECT_EQ (presets->getNumElements(), 41);
    EXPECT_EQ (presets->getElementName (40), "inheritedResolution");
    EXPECT_EQ (presets->getElementLabel (33, "us-en"), "UHD-1");
}

TEST_F (ImageResolutions, ChoosingAPresetSetsItsSizeAndTableRatio)
{
    vimortest::Made<ImageResolution> resolution ("ImageResolution");
    expectResolution (*resolution, 1920, 1080, ImageResolutionPreset::hd1080, 16, 9, "default");

    resolution->preset.setValue (ImageResolutionPreset::hd720);
    expectResolution (*resolution, 1280, 720, 15, 16, 9, "hd720");

    resolution->preset.setValue (0); // cga
    // The ratio is taken from the table as it stands: 320 x 200 would reduce to 8:5, but cga lists
    // 16:10.
    expectResolution (*resolution, 320, 200, 0, 16, 10, "cga");

    resolution->preset.setValue (ImageResolutionPreset::custom);
    // Switching to custom releases the preset without touching anything else, so even the
    // unreduced 16:10 remains.
    expectResolution (*resolution, 320, 200, ImageResolutionPreset::custom, 16, 10, "custom keeps the size");

    // The sides are not linked, so the first edit gives 1280 x 200, and the height then completes
    // a listed size. The preset is found from the size, and the ratio is now 8:5.
    resolution->width.setValue (1280, true);
    resolution->height.setValue (800, true);
    expectResolution (*resolution, 1280, 800, ImageResolutionPreset::wxga2, 8, 5, "typed");
}

TEST_F (ImageResolutions, EditingASideKeepsTheRatioOnlyWhileLinked)
{
    vimortest::Made<ImageResolution> resolution ("ImageResolution");
    resolution->width.setValue (1280, true);
    // An unlinked edit leaves the height alone and recomputes the ratio: 1280:1080 divided by 40
    // is 32:27.
    expectResolution (*resolution, 1280, 1080, ImageResolutionPreset::custom, 32, 27, "unlinked");

    struct Case
    {
        bool editWidth;
        int value, width, height, preset;
    };
    // The other side follows 16:9 and is rounded: 1000 * 9 / 16 = 562.5 becomes 563, and 1000 * 16
    // / 9 = 1777.8 becomes 1778. The last case gives exactly 720, so the preset is recognised as
    // 15 even though a side was typed.
    for (const auto& c : { Case { true, 1000, 1000, 563, 39 }, Case { false, 1000, 1778, 1000, 39 }, Case { true, 1280, 1280, 720, 15 } })
    {
        // A fresh object per case starts again from 1920 x 1080, so no case inherits the size left
        // by the one before.
        vimortest::Made<ImageResolution> linked ("ImageResolution");
        // Linking has to come before the edit, since it decides whether the other side follows.
        linked->linked.setValue (true, true);
        (c.editWidth ? linked->width : linked->height).setValue (c.value, true);
        EXPECT_EQ (linked->width.getValue(), c.width) << c.value;
        EXPECT_EQ (linked->height.getValue(), c.height) << c.value;
        EXPECT_EQ (linked->preset.getValue(), c.preset) << c.value;
        EXPECT_EQ (linked->aspectRatio.getNumerator(), 16) << c.value; // the ratio is kept as it was
    }
}

TEST_F (ImageResolutions, SettingTheSameSizeSendsNothing)
{
    ImageResolution resolution (1920, 1080);
    vimortest::ChangeCounter changes (resolution);
    resolution.setSize (1920, 1080, true);
    // Setting an equal size must stay silent, so that listeners are not woken for nothing.
    EXPECT_EQ (changes.count, 0);
    resolution.setSize (1280, 720, true);
    // The check asks for at least one notification, because a size change touches several
    // variables and the exact number is not part of the contract.
    EXPECT_GT (changes.count, 0);
    expectResolution (resolution, 1280, 720, 15, 16, 9, "setSize");

    const ImageResolution odd (1000, 1000);
    // The constructor derives preset and ratio from the size: 1000 x 1000 is not listed, so it
    // becomes custom with ratio 1:1.
    expectResolution (odd, 1000, 1000, ImageResolutionPreset::custom, 1, 1, "constructed");
}

TEST_F (ImageResolutions, InheritableResolutionFollowsItsCanvasUntilOverridden)
{
    vimortest::TestCanvas canvas;
    // The fraction shows that canvas pixels are truncated: 1280.9 becomes 1280, not 1281.
    canvas.pixels = glm::vec2 (1280.9f, 720.0f);
    auto& resolution = canvas.resolution;
    ASSERT_EQ (resolution.preset.getValue(), ImageResolutionPreset::inheritedResolution);

    resolution.inheritFromCanvas ("Canvas Resolution", &canvas);
    EXPECT_EQ (resolution.getSize(), glm::ivec2 (1280, 720));
    // The size equals hd720, yet the preset must not be replaced by the matching entry; that would
    // end the inheritance after the first update.
    EXPECT_EQ (resolution.preset.getValue(), ImageResolutionPreset::inheritedResolution);
    EXPECT_EQ (resolution.sourceResolutionName.getValue(), "Canvas Resolution");
    EXPECT_EQ (resolution.sourceResolutionCanvas.get(), &canvas);
    EXPECT_EQ (resolution.sourceResolution.getWidth(), 1280);

    // No canvas: the size stays, the source is recorded as empty.
    resolution.inheritFromCanvas ("Generator Resolution", nullptr);
    // The resolution itself keeps its last size while the recorded source drops to 0 x 0, so a
    // missing canvas never produces an empty image size.
    EXPECT_EQ (resolution.getSize(), glm::ivec2 (1280, 720));
    EXPECT_EQ (resolution.sourceResolutionName.getValue(), "Generator Resolution");
    EXPECT_EQ (resolution.sourceResolutionCanvas.get(), nullptr);
    EXPECT_EQ (resolution.sourceResolution.getDimensions(), std::make_pair (0, 0));

    // Choosing a preset leaves the inherited mode: the canvas no longer changes the size.
    resolution.preset.setValue (ImageResolutionPreset::hd1080);
    canvas.pixels = glm::vec2 (640.0f, 480.0f);
    resolution.inheritFromCanvas ("Canvas Resolution", &canvas);
    // The canvas now offers 640 x 480, but the chosen preset wins.
    EXPECT_EQ (resolution.getSize(), glm::ivec2 (1920, 1080));
}

TEST_F (ImageResolutions, InheritedSidesAreEditableOnlyWhenCustom)
{
    vimortest::TestCanvas canvas;
    canvas.pixels = glm::vec2 (800.0f, 600.0f);
    auto& resolution = canvas.resolution;
    qel::IgnoreVariableDependenciesDeclarator ignore;
    EXPECT_TRUE (resolution.isVariableEditable (&resolution.width, ignore)); // no source canvas yet

    resolution.inheritFromCanvas ("Canvas Resolution", &canvas);
    resolution.preset.setValue (ImageResolutionPreset::hd1080);
    // With a source canvas known and a named preset chosen, the preset dictates both sides, so
    // neither can be edited.
    EXPECT_FALSE (resolution.isVariableEditable (&resolution.width, ignore));
    EXPECT_FALSE (resolution.isVariableEditable (&resolution.height, ignore));
    // The link switch is not part of the size and stays editable.
    EXPECT_TRUE (resolution.isVariableEditable (&resolution.linked, ignore));
    resolution.preset.setValue (ImageResolutionPreset::custom);
    // Custom is the mode that hands the sides back to the user.
    EXPECT_TRUE (resolution.isVariableEditable (&resolution.width, ignore));
}

TEST_F (ImageResolutions, CopyingAnInheritedResolutionCopiesTheMode)
{
    vimor::InheritableImageResolution source;
    ImageResolution target (640, 480);
    // The source is in inherited mode by default. Copying then passes on the mode without a size,
    // so the target keeps its 640 x 480.
    source.copyTo (target);
    EXPECT_EQ (target.preset.getValue(), ImageResolutionPreset::inheritedResolution);
    EXPECT_EQ (target.getSize(), glm::ivec2 (640, 480));

    source.preset.setValue (ImageResolutionPreset::twoK);
    source.copyTo (target);
    // With a named preset, size and ratio are copied too and replace the previous ones.
    expectResolution (target, 2048, 1080, ImageResolutionPreset::twoK, 256, 135, "copied preset");
}

TEST_F (ImageResolutions, StatesWithoutPresetOrRatioAreCompleted)
{
    juce::String errors;
    vimortest::Made<ImageResolution> resolution ("ImageResolution");
    // The text names neither preset nor ratio. Both must be derived from the loaded size, or the
    // defaults hd1080 and 16:9 would remain beside 1280 x 800.
    ASSERT_TRUE (vimortest::loadText (*resolution, "{size = {width = 1280, height = 800}}", errors)) << errors;
    expectResolution (*resolution, 1280, 800, ImageResolutionPreset::wxga2, 8, 5, "size only");

    // The same object still holds 8:5 from the previous load, so a ratio that was not completed
    // would show up here.
    ASSERT_TRUE (vimortest::loadText (*resolution, "{preset = \"hd720\", width = 1280, height = 720}", errors)) << errors;
    expectResolution (*resolution, 1280, 720, 15, 16, 9, "no ratio");
    EXPECT_TRUE (errors.isEmpty()) << errors;
}

TEST_F (ImageResolutions, LinkedResolutionReloadsLinked)
{
    vimortest::Made<ImageResolution> resolution ("ImageResolution");
    resolution->linked.setValue (true, true);
    resolution->preset.setValue (ImageResolutionPreset::hd720);
    juce::String errors;
    auto copy = vimortest::roundTripThroughText (*resolution, errors);
    // The copy is dereferenced below, so a failed reload ends the test here and prints the
    // collected errors.
    ASSERT_NE (copy.as<ImageResolution>(), nullptr) << errors;
    EXPECT_TRUE (copy.as<ImageResolution>()->linked.getValue());
    EXPECT_TRUE (copy.object->equals (*resolution));

    // The legacy "inherited" of a plain resolution is accepted and ignored.
    ASSERT_TRUE (vimortest::loadText (*resolution, "{inherited = True}", errors)) << errors;
    // The preset is still the 15 set before the load, so the legacy switch did not turn on the
    // inherited mode.
    EXPECT_EQ (resolution->preset.getValue(), 15);
    EXPECT_TRUE (errors.isEmpty()) << errors;
}

TEST_F (ImageResolutions, LegacySwitchesOfInheritableResolutions)
{
    struct Case
    {
        const char* text;
        int preset;
    };
    // The two old switches are opposites: inherited = True and overrideResolution = False both
    // select the inherited mode. Leaving it takes the preset from the size, which is 15 when 1280
    // x 720 is given and hd1080 when the text holds no size.
    const Case cases[] = {
        { "{inherited = False, width = 1280, height = 720}", 15 },
        { "{inherited = True}", ImageResolutionPreset::inheritedResolution },
        { "{overrideResolution = True}", ImageResolutionPreset::hd1080 },
        { "{overrideResolution = False}", ImageResolutionPreset::inheritedResolution },
    };
    for (const auto& c : cases)
    {
        // Each text needs its own object, because the mode set by one case would otherwise decide
        // the result of the next.
        vimortest::Made<vimor::InheritableImageResolution> resolution ("InheritableImageResolution");
        juce::String errors;
        ASSERT_TRUE (vimortest::loadText (*resolution, c.text, errors)) << c.text << errors;
        EXPECT_EQ (resolution->preset.getValue(), c.preset) << c.text;
    }
}

TEST_F (ImageResolutions, ConvertToVectorsAndAnswerTheOldSizeName)
{
    ImageResolution resolution (1280, 720);
    graphics::IVector2d integers;
    ASSERT_TRUE (resolution.canConvertTo (integers));
    resolution.convertTo (integers);
    EXPECT_EQ (integers.getVector(), glm::ivec2 (1280, 720));
    graphics::Vector2d reals;
    resolution.convertTo (reals);
    EXPECT_EQ (reals.getVector(), glm::vec2 (1280.0f, 720.0f));
    // The old name leads to the resolution itself, so a nested text such as {size = {width = 1280,
    // height = 800}} fills the same object.
    EXPECT_EQ (resolution.getVariableByName ("size"), &resolution);
    EXPECT_EQ (resolution.getVariableByName ("width"), &resolution.width);
}

TEST_F (ImageResolutions, PowerOfTwoResolutionKeepsLinkedExponentsEqual)
{
    // Width and height hold exponents, while getSize returns pixels: 11 stands for 2048.
    vimortest::Made<vimor::PowerOfTwoResolution> resolution ("PowerOfTwoResolution");
    EXPECT_EQ (resolution->getSize(), glm::ivec2 (2048, 2048));
    resolution->height.setValue (8, true);
    // Without the link the width keeps its 11.
    EXPECT_EQ (resolution->width.getValue(), 11);
    resolution->linked.setValue (true, true);
    // Linking equalises at once and the width wins, so the 8 just typed is overwritten.
    EXPECT_EQ (resolution->height.getValue(), 11);
    resolution->width.setValue (9, true);
    EXPECT_EQ (resolution->height.getValue(), 9);
    // The exponent 9 gives 512 on both sides.
    EXPECT_EQ (resolution->getSize(), glm::ivec2 (512, 512));
    // The largest exponent, 13, limits a side to 8192 pixels.
    EXPECT_EQ (resolution->width.getMaximum(), 13.0);
    EXPECT_EQ (qel::classOf<vimor::PowerOfTwoInteger>()->getFriendlyName(), "Number (power of 2)");
}

} // namespace imageResolutionTest
