// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "ValueTestSupport.h"

#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Pointer/ObjectSharedPointer.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/Value/Color.h"

#include <juce_graphics/juce_graphics.h>

#include <cmath>
#include <cstdio>

namespace colorTest
{
using Colors = valuetest::ValueTest;

/** Loads object from object text; errors go into messages. */
bool loadFromText (qel::Object& object, const juce::String& text, juce::String& messages)
{
    // The context keeps a pointer to messages, so the string has to outlive this call. Text that
    // gives no State returns false at the null test, before the object is touched.
    qel::ToStringExecutionContext context (&messages);
    auto state = qel::State::parse (context, text, "test");
    return state != nullptr && qel::loadObjectFromState (object, context, state, 0);
}

// Seventeen significant digits are enough for a double to be read back to the same value, so
// Python computes on exactly the numbers the C++ side uses. The longest such text has 24
// characters and fits the buffer.
juce::String exact (double value)
{
    char buffer[40];
    std::snprintf (buffer, sizeof (buffer), "%.17g", value);
    return buffer;
}

/** Runs python3 on script with the lines of input in a file; gives its output lines. */
juce::StringArray runPython (const juce::String& script, const juce::StringArray& input)
{
    juce::TemporaryFile inputFile (".txt");
    EXPECT_TRUE (inputFile.getFile().replaceWithText (input.joinIntoString ("\n")));
    juce::ChildProcess python;
    // The arguments go as an array, not through a shell, so the newlines and brackets of the
    // script need no quoting. After "-c" and the script, the file name is sys.argv[1].
    if (! python.start (juce::StringArray { "python3", "-c", script, inputFile.getFile().getFullPathName() }))
    {
        ADD_FAILURE() << "python3 did not start";
        return {};
    }
    // Reading runs until the script closes its output, so the exit code is asked for afterwards
    // and the input file is still there while Python reads it. Error output is captured too, so a
    // Python traceback shows up in the failure message.
    const auto output = python.readAllProcessOutput();
    EXPECT_EQ (python.getExitCode(), 0u) << output;
    // Without the trim, the newline after the last print would add an empty line and upset the
    // caller's count of lines.
    return juce::StringArray::fromLines (output.trim());
}

//==============================================================================
TEST_F (Colors, ConstructorsClampAndTheTextTruncatesEachChannelToTwoHexDigits)
{
    qel::Color color (1.2, -0.3, 0.5);
    EXPECT_EQ (color.getRed(), 1.0);
    EXPECT_EQ (color.getGreen(), 0.0);
    EXPECT_EQ (color.getBlue(), 0.5);
    EXPECT_EQ (color.toString(), "ff0080");

    // The expected texts fit a factor of 256 with the fraction dropped: 0.0039 gives 0.998 and so
    // 00, 0.004 gives 1.024 and so 01, 0.0625 gives 16 and so 10. A factor of 255 would make the
    // last one 0f. The channel 1.0 would reach 256 and has to stop at ff.
    const struct
    {
        double channel;
        const char* text;
    } channels[] = { { 0.999, "ff" }, { 0.0039, "00" }, { 0.004, "01" }, { 1.0, "ff" }, { 0.0, "00" }, { 0.0625, "10" } };
    for (const auto& c : channels)
        EXPECT_EQ (qel::Color (c.channel).toString(), juce::String (c.text) + c.text + c.text) << c.channel;

    // Alpha is the last pair of digits; the two 80s are green and alpha.
    EXPECT_EQ (qel::ColorWithAlpha (1.0, 0.5, 0.0, 0.5).toString(), "ff800080");
    EXPECT_EQ (qel::ColorWithAlpha().toString(), "00000000") << "transparent black";
    // With two arguments the first is the grey level of all three channels and the second is
    // alpha, which is clamped like a channel.
    EXPECT_EQ (qel::ColorWithAlpha (0.25, 2.0).getAlpha(), 1.0);
}

TEST_F (Colors, ComponentsAndSingleFloatViews)
{
    qel::ColorWithAlpha color (0.1, 0.2, 0.3, 0.4);
    // Asserted rather than expected, because the loop below casts and dereferences each of the
    // four components.
    ASSERT_EQ (color.getNumComponents(), 4);
    EXPECT_EQ (color.getComponent (0)->toString(), color.getComponent (0)->toString());
    const double expected[] = { 0.1, 0.2, 0.3, 0.4 };
    // The comparison is exact: a channel keeps its double unrounded, and only the text form and
    // the float views lose digits.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (static_cast<qel::Real*> (color.getComponent (i))->getValue(), expected[i]) << i;
    EXPECT_EQ (color.getComponent (7), color.getComponent (0)) << "other indexes give red";
    EXPECT_EQ (qel::Color().getNumComponents(), 3);

    const auto rgba = color.getRgba();
    EXPECT_EQ (rgba[3], 0.4f);
    EXPECT_EQ (color.getRgb()[1], 0.2f);

    qel::ColorShift shift;
    ASSERT_EQ (shift.getNumComponents(), 3);
    // Unlike a colour, which falls back to red, a ColorShift gives null past its last component,
    // so callers have to check the index or the result.
    EXPECT_EQ (shift.getComponent (3), nullptr);
}

TEST_F (Colors, SettersNotifyOncePerWriteAndCountEachChangedChannel)
{
    qel::ColorWithAlpha color (0.5, 0.5, 0.5, 1.0);
    valuetest::ChangeCounter counter (color);

    // Red and alpha are written with the values they have, and blue is clamped from 1.5 to 1.0
    // before it is stored. That leaves two changed channels for getNumChanges but one
    // notification.
    color.setRGBA (0.5, 0.7, 1.5, 1.0);
    EXPECT_EQ (counter.count, 1) << "green and blue changed, told as one change of the colour";
    EXPECT_EQ (color.getNumChanges(), 2u);
    EXPECT_EQ (color.getBlue(), 1.0);

    // As a double, 0.7f is about 0.69999999, so green changes once more, while 0.5 and 1.0 are
    // exact as floats and stay equal.
    color.setRGBFromVector ({ 0.5f, 0.7f, 1.0f });
    EXPECT_EQ (counter.count, 2) << "0.7f is not 0.7";
    // The same values written as doubles change nothing, so neither the notifications nor the
    // number of changes may move.
    color.setRGB (0.5, (double) 0.7f, 1.0);
    EXPECT_EQ (counter.count, 2);
    EXPECT_EQ (color.getNumChanges(), 3u);

    // A watched channel keeps its own notification, and the colour hears each channel.
    valuetest::ChangeCounter alphaCounter (*color.getComponent (3));
    color.setRGBA (0.0, 0.7f, 1.0, 0.25);
    EXPECT_EQ (alphaCounter.count, 1);
    // Red and alpha changed. With a channel being watched they reach the colour as two
    // notifications, from 2 to 4, where the unwatched write above gave one.
    EXPECT_EQ (counter.count, 4);
    EXPECT_EQ (color.getAlpha(), 0.25);
}

TEST_F (Colors, ToolkitColoursConvertBothWays)
{
    const auto colour = juce::Colour::fromFloatRGBA (1.0f, 0.5f, 0.25f, 0.75f);
    qel::ColorWithAlpha withAlpha (colour);
    // A juce::Colour holds 8 bits per channel, so 0.75 becomes 191 / 255, about 0.749. The
    // expected value is therefore read back from the colour and not written as 0.75.
    EXPECT_EQ (withAlpha.getAlpha(), (double) colour.getFloatAlpha());
    EXPECT_EQ (withAlpha.toColour(), colour);

    qel::Color color (colour);
    EXPECT_EQ (color.toColour(), colour.withAlpha (1.0f)) << "a Color is opaque";

    qel::Color black;
    black.setColour (juce::Colours::white);
    EXPECT_EQ (black.toString(), "ffffff");
}

TEST_F (Colors, ConversionBetweenColorAndColorWithAlpha)
{
    qel::Color color (1.0, 0.5, 0.0);
    qel::ColorWithAlpha transparent;
    ASSERT_TRUE (color.canConvertTo (transparent));
    color.convertTo (transparent);
    EXPECT_EQ (transparent.toString(), "ff8000ff") << "a converted Color is opaque";

    qel::ColorWithAlpha half (0.0, 0.0, 1.0, 0.5);
    qel::Color target;
    ASSERT_TRUE (half.canConvertTo (target));
    half.convertTo (target);
    // Alpha is dropped, not multiplied in: blue stays ff although the source was half transparent.
    EXPECT_EQ (target.toString(), "0000ff");

    qel::ColorWithAlpha copy;
    half.copyTo (copy);
    EXPECT_TRUE (copy.equals (half));
    EXPECT_FALSE (copy.equals (qel::ColorWithAlpha (0.0, 0.0, 1.0, 0.6)));

    // Three components on both sides are not enough; the conversion depends on the class.
    EXPECT_FALSE (color.canConvertTo (qel::ColorShift()));
}

TEST_F (Colors, InterpolationLuminanceAndAlpha)
{
    const auto mid = qel::Color::interpolate (qel::Color (0.0, 0.2, 1.0), qel::Color (1.0, 0.4, 0.0), 0.5);
    EXPECT_DOUBLE_EQ (mid.getRed(), 0.5);
    EXPECT_DOUBLE_EQ (mid.getGreen(), 0.3);
    EXPECT_DOUBLE_EQ (mid.getBlue(), 0.5);
    // Going 3.0 of the way from 0.5 to 1.0 would give 2.0, so a weight beyond 1 must not carry a
    // channel out of its range.
    EXPECT_EQ (qel::Color::interpolate (qel::Color (0.5), qel::Color (1.0), 3.0).getRed(), 1.0) << "clamped";

    const auto faded = qel::ColorWithAlpha::interpolate (qel::ColorWithAlpha (0.0, 0.0), qel::ColorWithAlpha (1.0, 1.0), 0.25);
    EXPECT_DOUBLE_EQ (faded.getAlpha(), 0.25);

    const auto withAlpha = qel::Color (0.2).withAlpha (0.5);
    EXPECT_EQ (withAlpha.getRgba()[3], 0.5f);

    // The weights 0.31, 0.61 and 0.08 are single floats widened to double, which gives the long
    // tails. The comparison is exact, so changing the weights to double constants would fail here.
    EXPECT_EQ (qel::Color (1.0, 0.0, 0.0).getLuminance(), 0.3100000023841858);
    EXPECT_EQ (qel::Color (0.0, 1.0, 0.0).getLuminance(), 0.6100000143051147);
    EXPECT_EQ (qel::Color (0.0, 0.0, 1.0).getLuminance(), 0.07999999821186066);
    EXPECT_TRUE (qel::Color().isBlack());
    // The test for black is exactly zero, without a tolerance: this blue prints as 00 and still
    // does not count as black.
    EXPECT_FALSE (qel::Color (0.0, 0.0, 1e-9).isBlack());
}

TEST_F (Colors, HslAgreesWithPythonColorsys)
{
    // The fixed seed gives the same cases on every run, so a failing input can be reproduced.
    juce::Random random (20240611);
    juce::StringArray input;
    std::vector<std::array<double, 6>> cases;
    for (int i = 0; i < 1000; ++i)
    {
        std::array<double, 6> c;
        for (auto& value : c)
            value = random.nextDouble();
        // Make some channels equal, the branches where two channels share the maximum.
        if (i % 10 == 0)
            c[1] = c[0];
        // Stored only after the channels were made equal, and in step with input, because line i
        // of the Python output is checked against case i. The first three numbers are red, green
        // and blue, the last three an unrelated hue, saturation and lightness.
        cases.push_back (c);
        input.add (exact (c[0]) + " " + exact (c[1]) + " " + exact (c[2]) + " " + exact (c[3]) + " " + exact (c[4]) + " " + exact (c[5]));
    }

    // The colorsys functions order their values hue, lightness, saturation. The script swaps the
    // last two when it prints and when it calls hls_to_rgb, to match the order of toHSL and
    // fromHSL.
    const auto output = runPython ("import colorsys, sys\n"
                                   "for line in open (sys.argv[1]):\n"
                                   "    r, g, b, h, s, l = map (float, line.split())\n"
                                   "    H, L, S = colorsys.rgb_to_hls (r, g, b)\n"
                                   "    R, G, B = colorsys.hls_to_rgb (h, l, s)\n"
                                   "    print (repr (H), repr (S), repr (L), repr (R), repr (G), repr (B))\n",
                                   input);
    ASSERT_EQ (output.size(), 1000);

    for (int i = 0; i < 1000; ++i)
    {
        const auto& c = cases[(size_t) i];
        const auto expected = juce::StringArray::fromTokens (output[i], " ", "");
        ASSERT_EQ (expected.size(), 6) << output[i];

        double hue, saturation, lightness;
        qel::Color (c[0], c[1], c[2]).toHSL (hue, saturation, lightness);
        EXPECT_NEAR (hue, expected[0].getDoubleValue(), 1e-6) << input[i];
        EXPECT_NEAR (saturation, expected[1].getDoubleValue(), 1e-6) << input[i];
        EXPECT_NEAR (lightness, expected[2].getDoubleValue(), 1e-6) << input[i];

        // This starts from the separate random triple and not from the result of toHSL, so errors
        // that cancel in a round trip still show.
        const auto fromHsl = qel::Color::fromHSL (c[3], c[4], c[5]);
        EXPECT_NEAR (fromHsl.getRed(), expected[3].getDoubleValue(), 1e-6) << input[i];
        EXPECT_NEAR (fromHsl.getGreen(), expected[4].getDoubleValue(), 1e-6) << input[i];
        EXPECT_NEAR (fromHsl.getBlue(), expected[5].getDoubleValue(), 1e-6) << input[i];
    }
}

TEST_F (Colors, HslEdgeCases)
{
    EXPECT_EQ (qel::Color::fromHSL (0.0, 1.0, 0.5).toString(), "ff0000");
    // The hue of 0.7 has no effect here, and 0.25 * 256 is 64, which is 40 in hex.
    EXPECT_EQ (qel::Color::fromHSL (0.7, 0.0, 0.25).toString(), "404040") << "no saturation gives a grey";

    // Started outside the valid range, so an output that toHSL leaves unwritten fails the checks.
    double hue = -1.0, saturation = -1.0, lightness = -1.0;
    qel::Color (0.2).toHSL (hue, saturation, lightness);
    EXPECT_EQ (hue, 0.0);
    EXPECT_EQ (saturation, 0.0);
    EXPECT_DOUBLE_EQ (lightness, 0.2);

    // Red is the maximum, and green minus blue is -0.5 over a spread of 1, so the hue is -0.5 / 6
    // = -1 / 12. Adding 1 gives 11 / 12.
    qel::Color (1.0, 0.0, 0.5).toHSL (hue, saturation, lightness);
    EXPECT_GE (hue, 0.0) << "a negative hue wraps into [0, 1]";
    EXPECT_NEAR (hue, 11.0 / 12.0, 1e-12);
}

TEST_F (Colors, CmykFollowsItsClosedForms)
{
    double c, m, y, k;
    // For black, 1 - k is 0 and the closed forms below would divide by it, so the ink channels
    // have to come out as 0 and not as NaN.
    qel::Color().toCMYK (c, m, y, k);
    EXPECT_EQ (juce::String (c) + " " + juce::String (m) + " " + juce::String (y) + " " + juce::String (k), "0 0 0 1");
    qel::Color (1.0).toCMYK (c, m, y, k);
    EXPECT_EQ (juce::String (c) + " " + juce::String (m) + " " + juce::String (y) + " " + juce::String (k), "0 0 0 0");

    juce::Random random (7);
    for (int i = 0; i < 1000; ++i)
    {
        const double r = random.nextDouble(), g = random.nextDouble(), b = random.nextDouble();
        qel::Color (r, g, b).toCMYK (c, m, y, k);
        // For example red 0.2, green 0.5 and blue 0.8 give black 0.2, cyan 0.6 / 0.8 = 0.75,
        // magenta 0.3 / 0.8 = 0.375 and yellow 0. Going back, red is (1 - 0.75) * (1 - 0.2) = 0.2.
        const double black = 1.0 - std::max ({ r, g, b });
        EXPECT_NEAR (k, black, 1e-12);
        EXPECT_NEAR (c, (1.0 - r - black) / (1.0 - black), 1e-9);
        EXPECT_NEAR (m, (1.0 - g - black) / (1.0 - black), 1e-9);
        EXPECT_NEAR (y, (1.0 - b - black) / (1.0 - black), 1e-9);

        const auto back = qel::Color::fromCMYK (c, m, y, k);
        EXPECT_NEAR (back.getRed(), r, 1e-9);
        EXPECT_NEAR (back.getGreen(), g, 1e-9);
        EXPECT_NEAR (back.getBlue(), b, 1e-9);
    }
}

//==============================================================================
/** Counts the change notifications of each gamma channel. */
struct GammaCounters
{
    // Each variable is dereferenced at once, so all three names have to be declared by the class.
    explicit GammaCounters (qel::GammaCorrection& gamma)
        : red (*gamma.getVariableByName ("red")), green (*gamma.getVariableByName ("green")),
          blue (*gamma.getVariableByName ("blue"))
    {
    }
    valuetest::ChangeCounter red, green, blue;
};

// The entry added to keep holds the object, so the returned reference is good only as long as that
// entry lives.
qel::GammaCorrection& createGamma (std::vector<qel::ObjectReference>& keep)
{
    auto* object = qel::classOf<qel::GammaCorrection>()->createObject (nullptr);
    keep.emplace_back (object);
    return static_cast<qel::GammaCorrection&> (*object);
}

TEST_F (Colors, UniformGammaMovesTheChannelsTogether)
{
    std::vector<qel::ObjectReference> keep;
    auto& gamma = createGamma (keep);
    ASSERT_TRUE (gamma.isUniform());
    EXPECT_EQ (gamma.getRed(), 2.2);
    EXPECT_TRUE (gamma.recordsChangesAsWhole());

    GammaCounters counters (gamma);
    // One write to green moves red and blue as well, and each channel tells its change once;
    // channels that kept setting each other would count higher.
    static_cast<qel::PositiveReal*> (gamma.getVariableByName ("green"))->setValue (1.8, true);
    EXPECT_EQ (gamma.getRed(), 1.8);
    EXPECT_EQ (gamma.getBlue(), 1.8);
    EXPECT_EQ (counters.red.count, 1);
    EXPECT_EQ (counters.green.count, 1);
    EXPECT_EQ (counters.blue.count, 1);

    auto* uniform = static_cast<qel::Boolean*> (gamma.getVariableByName ("uniform"));
    uniform->setValue (false, true);
    static_cast<qel::PositiveReal*> (gamma.getVariableByName ("red"))->setValue (1.0, true);
    static_cast<qel::PositiveReal*> (gamma.getVariableByName ("green"))->setValue (2.0, true);
    static_cast<qel::PositiveReal*> (gamma.getVariableByName ("blue"))->setValue (3.0, true);
    EXPECT_EQ (gamma.getRed(), 1.0) << "not uniform: channels move alone";

    // The channels 1, 2 and 3 become equal as soon as uniform is set, without a write to any of
    // them.
    uniform->setValue (true, true);
    EXPECT_EQ (gamma.getRed(), 2.0);
    EXPECT_EQ (gamma.getGreen(), 2.0);
    EXPECT_EQ (gamma.getBlue(), 2.0);

    uniform->setValue (false, true);
    EXPECT_EQ (gamma.getRed(), 2.0) << "turning uniform off changes nothing";
}

TEST_F (Colors, LoadingAGammaKeepsItsStoredChannels)
{
    std::vector<qel::ObjectReference> keep;
    auto& gamma = createGamma (keep);
    juce::String messages;
    // The new gamma is still uniform when loading starts, and uniform=False comes last in the
    // text. If loading a channel moved the others, the three stored values would be lost.
    ASSERT_TRUE (loadFromText (gamma, "{red=1.0, green=2.0, blue=3.0, uniform=False}", messages)) << messages;
    EXPECT_EQ (gamma.getRed(), 1.0);
    EXPECT_EQ (gamma.getGreen(), 2.0);
    EXPECT_EQ (gamma.getBlue(), 3.0);
    EXPECT_FALSE (gamma.isUniform());

    // Growing the vector may move its references but not the objects they hold, so gamma stays
    // valid.
    auto& target = createGamma (keep);
    gamma.copyTo (target);
    EXPECT_TRUE (target.equals (gamma)) << "copying into a uniform gamma keeps the channels too";
}

TEST_F (Colors, PresetsAreDeclaredInOrder)
{
    for (auto* cls : { qel::classOf<qel::Color>(), qel::classOf<qel::ColorWithAlpha>() })
    {
        cls->initialize();
        auto presets = cls->getState ("presets");
        ASSERT_NE (presets, nullptr) << cls->getName();
        ASSERT_EQ (presets->getNumVariables(), 6);
        const char* names[] = { "black", "gray", "white", "red", "green", "blue" };
        for (int i = 0; i < 6; ++i)
        {
            EXPECT_EQ (presets->getVariableName (i), names[i]);
            auto* preset = presets->getVariable (i).get();
            if (cls == qel::classOf<qel::ColorWithAlpha>())
            {
                EXPECT_EQ (preset->getVariableName (3), "alpha");
            }
        }
    }
    EXPECT_EQ (qel::classOf<qel::Color>()->getFriendlyName(), "RGB Color");
    EXPECT_EQ (qel::classOf<qel::ColorWithAlpha>()->getFriendlyName(), "RGBA Color");
}

} // namespace colorTest
