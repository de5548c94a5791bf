// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// A text drawn with JUCE's fonts into the layer, outlined on request, revealed by completion.
#pragma once

#include "Libraries/Framework/Container/ObjectOption.h"
#include "Libraries/Framework/Value/Color.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/Framework/Value/StandardEnumerations.h"
#include "Libraries/Framework/Value/StringObject.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Layer/2d/JuceBasedLayerGenerator.h"
#include "Libraries/VimorSDK/Type/Font.h"

namespace qel
{
class Library;
}

namespace vimor
{
/** The outline of a text: its colour and how far, in pixels, it reaches beyond the glyphs (at
    most 5). */
class TextOutlineParameters : public qel::Object
{
    /** Declares color and thickness. */
    VIMOR_OBJECT_DECLARING_VARIABLES (TextOutlineParameters, qel::Object);
    /** Opaque black, 1 pixel. */
    TextOutlineParameters();

    /** The outline's colour. */
    qel::ColorWithAlpha color;
    /** Pixels outside the glyphs. */
    qel::PositivePixels thickness;
};

/**
    Draws text into its resolution with JUCE's fitted-text layout (at most ten lines, squeezed to
    fit), over a background colour, with an optional outline. completion reveals the first
    characters only: n × completion + 0.25 of the n characters, truncated.

    @code
    auto* title = qel::findClassByName ("TextLayerGenerator")->createObject (nullptr);  // "VIMOR", white
    dynamic_cast<vimor::TextLayerGenerator*> (title)->completion.setValue (0.5);         // "VI"
    @endcode

    The picture is drawn again only when the element's content version changes (any property,
    or completion animated) or its size does.
*/
class TextLayerGenerator : public JuceBasedLayerGenerator
{
    /** Declares the properties in order. */
    VIMOR_OBJECT_DECLARING_VARIABLES (TextLayerGenerator, JuceBasedLayerGenerator);
    /** "VIMOR", white on transparent, no outline, centred, complete. */
    TextLayerGenerator();

    /** The element's content version, without the changes of the drawn image itself. */
    std::int64_t computeContentHash() override;
    /** True: the picture starts transparent. */
    bool hasAlpha() override;
    /** Fills the background, lays the visible text out under the font lock, then strokes the
        outline and fills the glyphs. */
    void draw (juce::Graphics& g, glm::vec2 size) override;
    /** The text up to its first line break; the element's usual label for an empty text. */
    juce::String getDefaultLabel() const override;
    /** Declares text, on which the default label depends, then the element's own. */
    void declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator) override;

    /** The characters shown for the text and completion: the first n × completion + 0.25. */
    static juce::String computeVisibleText (const juce::String& text, double completion);

    /** The text, lines separated by line breaks. */
    qel::MultiLineString text;
    /** Fills the picture first; transparent by default. */
    qel::ColorWithAlpha backgroundColor;
    /** Fills the glyphs. */
    qel::ColorWithAlpha textColor;
    /** The outline, off by default. */
    qel::Option<TextOutlineParameters> outline;
    /** The typeface and size. */
    Font font;
    /** Where the lines sit in the picture. */
    qel::Justification justification;
    /** The share of the characters shown. */
    qel::Percentage completion;

    /** The most lines laid out. */
    static constexpr int maxLines = 10;

    /** The number of pictures drawn so far. */
    int getNumDraws() const noexcept { return numDraws; }

private:
    int numDraws = 0;
};

/** Declares TextOutlineParameters and TextLayerGenerator into library, in that order. */
void declareTextClasses (qel::Library& library);

} // namespace vimor
