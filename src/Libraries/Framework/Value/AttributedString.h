// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Object.h"

#include <memory>

namespace juce
{
class AttributedString;
}

namespace qel
{
/**
    Rich text: a framework object holding one toolkit attributed string (a text with its layout
    settings and character ranges carrying a font and a colour), ready for the toolkit's text
    layout. Only the text is saved, loaded and compared as text; the formatting lives in memory
    and is copied object to object.

    @code
    qel::AttributedString title ("Intro");        // white, centred
    title.setText ("Verse", true);
    juce::TextLayout layout;
    layout.createLayout (title.getValue(), 400.0f);
    @endcode
*/
class AttributedString : public Object
{
    QEL_OBJECT (AttributedString, Object)

public:
    /** An empty text, white and centred. */
    AttributedString();
    /** The text, coloured opaque white and centred, with the toolkit's other defaults. */
    explicit AttributedString (const juce::String& text);
    /** A copy of the toolkit value, formatting included. */
    explicit AttributedString (const juce::AttributedString& value);
    ~AttributedString() override;

    /** The toolkit value. */
    const juce::AttributedString& getValue() const noexcept { return *value; }
    /** A copy of the text. */
    juce::String getText() const;
    /** Sets the text as the toolkit does (attribute ranges follow the new length) when it
        differs; notifies when asked. An equal text changes nothing. */
    void setText (const juce::String& text, bool notify);
    /** Copies the other value, formatting included, when its text differs from this one's;
        notifies when asked. An equal text copies nothing, even if the formatting differs. */
    void setValue (const juce::AttributedString& other, bool notify);

    /** The target (given this class when it has none) takes this value, notifying. */
    void copyTo (Object& target) const override;
    /** Same class and same text (the formatting is not compared). */
    bool equals (const Object& other) const override;
    /** The text. */
    juce::String toString() const override;
    /** Writes the text as one string; nothing else is saved. */
    void save (ObjectExporter& exporter) const override;
    /** Reads a string and sets the text, notifying; false, changing nothing, for another kind. */
    bool load (ObjectImporter& importer) override;

private:
    std::unique_ptr<juce::AttributedString> value;
};

} // namespace qel
