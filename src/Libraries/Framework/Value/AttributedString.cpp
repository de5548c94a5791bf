// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Value/AttributedString.h"

#include "Libraries/Framework/Exchange/ObjectExporter.h"
#include "Libraries/Framework/Exchange/ObjectImporter.h"

#include <juce_graphics/juce_graphics.h>

namespace qel
{
// Wraps a toolkit attributed string as a framework object whose identity is its text. The text
// decides whether a setter does anything, whether two objects are equal and what is saved, so a
// change of formatting alone goes unnoticed by all of these. Copying passes through setValue and
// loading through setText, and both therefore skip equal text.
AttributedString::AttributedString() : AttributedString (juce::String()) {}

AttributedString::AttributedString (const juce::String& text)
    : Object (staticMetaClass), value (std::make_unique<juce::AttributedString>())
{
    // The text goes in first, because the toolkit's setColour applies to the characters already
    // present.
    value->setText (text);
    value->setColour (juce::Colour (0xffffffff));
    value->setJustification (juce::Justification::centred);
}

AttributedString::AttributedString (const juce::AttributedString& other)
    : Object (staticMetaClass), value (std::make_unique<juce::AttributedString> (other))
{
}

AttributedString::~AttributedString() = default;

juce::String AttributedString::getText() const
{
    return value->getText();
}

void AttributedString::setText (const juce::String& text, bool notify)
{
    if (value->getText() == text)
        return;
    value->setText (text);
    if (notify)
        changed();
}

void AttributedString::setValue (const juce::AttributedString& other, bool notify)
{
    // Returning here also means no notification, even when one was asked for.
    if (other.getText() == value->getText())
        return;
    // The toolkit's copy takes the text, the layout settings and then the attributes.
    *value = other;
    if (notify)
        changed();
}

void AttributedString::copyTo (Object& target) const
{
    propagateClassTo (target);
    if (auto* text = dynamic_cast<AttributedString*> (&target))
        text->setValue (*value, true);
}

bool AttributedString::equals (const Object& other) const
{
    auto* text = dynamic_cast<const AttributedString*> (&other);
    // The classes must match exactly, so an object of a derived class is unequal even with the
    // same text.
    return text != nullptr && getClass() == other.getClass() && text->getText() == getText();
}

juce::String AttributedString::toString() const
{
    return value->getText();
}

void AttributedString::save (ObjectExporter& exporter) const
{
    exporter.writeString (value->getText());
}

bool AttributedString::load (ObjectImporter& importer)
{
    juce::String text;
    if (! importer.readString (text))
        return false;
    // Loading the text already held succeeds without notifying.
    setText (text, true);
    return true;
}

} // namespace qel
