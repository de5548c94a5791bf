// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Generator/TextLayerGenerator.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Type/ToolkitLock.h"

#include <juce_graphics/juce_graphics.h>

#include <initializer_list>

namespace vimor
{
void TextOutlineParameters::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&TextOutlineParameters::color, "ColorWithAlpha", "color", { { "default", "{red=0.0,green=0.0,blue=0.0,alpha=1.0}" } });
    // draw doubles this value for its stroke, so the maximum of 5 gives a stroke 10 pixels wide.
    c.variable (&TextOutlineParameters::thickness, "PositivePixels", "thickness", { { "default", "1.0" }, { "maximum", "5.0" } });
}

TextOutlineParameters::TextOutlineParameters() : Object (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
    // These two values repeat the default texts given in declareVariables; change both places
    // together.
    color.setRGBA (0.0, 0.0, 0.0, 1.0);
    thickness.setValue (1.0, false);
}

//==============================================================================
void TextLayerGenerator::declareVariables (qel::DeclarationContext& c)
{
    using T = TextLayerGenerator;
    // The inner quotes are part of the default, which is a quoted string, unlike the bare numbers
    // and braces of the other defaults.
    c.variable (&T::text, "MultiLineString", "text", { { "default", "\"VIMOR\"" } });
    c.variable (&T::backgroundColor, "ColorWithAlpha", "backgroundColor", { { "default", "{red=0.0,green=0.0,blue=0.0,alpha=0.0}" } });
    c.variable (&T::textColor, "ColorWithAlpha", "textColor", { { "default", "{red=1.0,green=1.0,blue=1.0,alpha=1.0}" } });
    c.variable (&T::outline, "Option(TextOutlineParameters)", "outline");
    c.variable (&T::font, "Font", "font");
    c.variable (&T::justification, "Justification", "justification");
    c.variable (&T::completion, "Percentage", "completion", { { "default", "1.0" } });
}

TextLayerGenerator::TextLayerGenerator()
{
    qel::parentDeclaredMembers (*this);
    text.setValue ("VIMOR", false);
    backgroundColor.setRGBA (0.0, 0.0, 0.0, 0.0);
    textColor.setRGBA (1.0, 1.0, 1.0, 1.0);
    completion.setValue (1.0, false);
}

// An example: if a drawing takes the image's change count from 7 to 8 and the element's version
// from 40 to 41, the difference stays 33 and no new drawing follows.
std::int64_t TextLayerGenerator::computeContentHash()
{
    // The drawn image is a variable of the element too: leave its own changes out, or every
    // drawing would ask for the next one.
    return Element::computeContentVersion() - (std::int64_t) image.getNumChanges();
}

bool TextLayerGenerator::hasAlpha()
{
    return true;
}

// Line breaks count as characters too. "VIMOR" at 0.5 gives 5 × 0.5 + 0.25 = 2.75, truncated to 2,
// hence "VI".
juce::String TextLayerGenerator::computeVisibleText (const juce::String& text, double completion)
{
    const int n = text.length();
    // The added 0.25 keeps a product that rounding leaves just under a whole number from losing a
    // character; it also shows character k slightly early, the fifth of five from 0.95 on.
    const auto k = (int) ((double) n * completion + 0.25);
    return k >= n ? text : k <= 0 ? juce::String()
                                  : text.substring (0, k);
}

static juce::Colour juceColourOf (const qel::ColorWithAlpha& color)
{
    const auto rgba = color.getRgba();
    return juce::Colour::fromFloatRGBA (rgba[0], rgba[1], rgba[2], rgba[3]);
}

void TextLayerGenerator::draw (juce::Graphics& g, glm::vec2 size)
{
    // Counted before the early return below, so a picture with no visible text counts as well.
    ++numDraws;
    // Painted before the text is tested, so the background remains when completion hides every
    // character.
    if (backgroundColor.getAlpha() > 0.0)
        g.fillAll (juceColourOf (backgroundColor));
    // The text is cut before layout, so fitting and justification see only the shown characters: a
    // centred line shifts as completion grows.
    auto visible = computeVisibleText (text.getValue(), completion.getValue());
    if (visible.isEmpty())
        return;
    // JUCE lays text with line breaks out line by line, without its line limit: keep ten lines.
    if (visible.containsAnyOf ("\r\n"))
    {
        juce::StringArray lines;
        lines.addLines (visible);
        // The count may reach past the end, which JUCE clips: 12 lines keep indices 0 to 9, and
        // ten or fewer stay whole.
        lines.removeRange (maxLines, lines.size());
        visible = lines.joinIntoString ("\n");
    }

    juce::Path path;
    {
        // Held while the font is created, laid out and turned into a path; the stroke and fill
        // below need only the finished path.
        const ToolkitLock lock;
        juce::GlyphArrangement glyphs;
        glyphs.addFittedText (font.createJuceFont (false), visible, 0.0f, 0.0f, size.x, size.y, qel::toJuceJustification ((int) justification.getValue()), maxLines, 0.0f);
        glyphs.createPath (path);
    }
    if (outline.isEnabled())
        if (const auto* parameters = outline.get())
        {
            // The fill covers the stroke's inner half: thickness pixels show outside the glyphs.
            g.setColour (juceColourOf (parameters->color));
            g.strokePath (path, juce::PathStrokeType (2.0f * (float) parameters->thickness.getValue()));
        }
    g.setColour (juceColourOf (textColor));
    g.fillPath (path);
}

// Reads the whole text, not the part completion reveals, so the label stays the same during a
// reveal.
juce::String TextLayerGenerator::getDefaultLabel() const
{
    const auto& value = text.getValue();
    if (value.isEmpty())
        return JuceBasedLayerGenerator::getDefaultLabel();
    const int lineEnd = value.indexOfAnyOf ("\r\n");
    return lineEnd >= 0 ? value.substring (0, lineEnd) : value;
}

void TextLayerGenerator::declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator)
{
    declarator.declareDependency (&text);
    JuceBasedLayerGenerator::declareVariableDependencies (declarator);
}

//==============================================================================
void declareTextClasses (qel::Library& library)
{
    // Declared first because the generator's outline variable names this class in its type,
    // "Option(TextOutlineParameters)".
    qel::declareClass<TextOutlineParameters> (library, "TextOutlineParameters", "Object");
    qel::declareClass<TextLayerGenerator> (library, "TextLayerGenerator", "JuceBasedLayerGenerator");
}

} // namespace vimor
