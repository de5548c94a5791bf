// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/ObjectCast.h"

#include <vector>

namespace qel
{
/**
    A text property (registered as the class "String"): one juce::String compared, copied and
    stored exactly, without trimming or case folding.

    @code
    qel::StringObject label ("Intro");
    label.setValue ("Outro", true);   // notifies the views
    @endcode
*/
class StringObject : public Object
{
    QEL_OBJECT (StringObject, Object)
    QEL_ANCESTRAL_CLASS (StringObject, ancestralString)

public:
    /** Declares the class attributes. */
    static void declareAttributes (DeclarationContext& c);

    /** The empty text. */
    StringObject() : StringObject (staticMetaClass, {}) {}
    /** The given text. */
    explicit StringObject (const juce::String& text) : StringObject (staticMetaClass, text) {}

    /** The text. */
    const juce::String& getValue() const noexcept { return value; }
    /** Stores the text when it differs; notifies when asked. False when unchanged. */
    bool setValue (const juce::String& text, bool notify = true);

    /** "String" for plain strings; the class name for the others. */
    juce::String getClassName() const override;
    juce::String toString() const override;
    bool equals (const Object& other) const override;
    void copyTo (Object& target) const override;
    bool canConvertFrom (const Object& source) const override;
    void convertFrom (const Object& source) override;
    void save (ObjectExporter& exporter) const override;
    bool load (ObjectImporter& importer) override;

protected:
    /** A string of the given class. */
    StringObject (Class* cls, const juce::String& text) : Object (cls), value (text) {}

private:
    juce::String value;
};

/** True when the object's class inherits String. */
bool isString (const Object* object);

/** A text edited over several lines. */
class MultiLineString : public StringObject
{
    QEL_OBJECT (MultiLineString, StringObject)

public:
    /** Declares the class attributes. */
    static void declareAttributes (DeclarationContext& c);
    /** The empty text. */
    MultiLineString() : StringObject (staticMetaClass, {}) {}
    /** The given text. */
    explicit MultiLineString (const juce::String& text) : StringObject (staticMetaClass, text) {}

protected:
    /** A multi-line text of the given class. */
    MultiLineString (Class* cls, const juce::String& text) : StringObject (cls, text) {}
};

/** Program source text (a shader, a script). */
class SourceCode : public MultiLineString
{
    QEL_OBJECT (SourceCode, MultiLineString)

public:
    /** Declares the class attributes. */
    static void declareAttributes (DeclarationContext& c);
    /** The empty text. */
    SourceCode() : MultiLineString (staticMetaClass, {}) {}
    /** The given text. */
    explicit SourceCode (const juce::String& text) : MultiLineString (staticMetaClass, text) {}
};

/** A text whose allowed values the object supplies at the moment of asking. */
class ConfigurableString : public StringObject
{
    QEL_OBJECT (ConfigurableString, StringObject)

public:
    /** The values the text may take now. */
    virtual void getChoices (std::vector<juce::String>& choices) const = 0;
    /** The text shown for a choice; empty means the choice itself. */
    virtual juce::String getChoiceFriendlyName (const juce::String& choice) const;

protected:
    /** A configurable text of the given class. */
    ConfigurableString (Class* cls, const juce::String& text) : StringObject (cls, text) {}
};

/**
    A text with its list of allowed values stored beside it. A number converts into it by
    selecting a choice; it converts into a Percentage as the middle of its choice's slot.
*/
class StringWithChoices : public ConfigurableString
{
    QEL_OBJECT (StringWithChoices, ConfigurableString)

public:
    /** Declares the class attributes. */
    static void declareAttributes (DeclarationContext& c);
    /** The empty text, no choices. */
    StringWithChoices() : ConfigurableString (staticMetaClass, {}) {}
    /** The given text, no choices. */
    explicit StringWithChoices (const juce::String& text) : ConfigurableString (staticMetaClass, text) {}

    void getChoices (std::vector<juce::String>& result) const override { result = choices; }
    /** The stored choices. */
    const std::vector<juce::String>& getChoiceList() const noexcept { return choices; }
    /** Replaces the choices when they differ, notifying. */
    void setChoices (const std::vector<juce::String>& newChoices);
    /** Replaces the choices when they differ, notifying. */
    void setChoices (const juce::StringArray& newChoices);
    /** Index of the first choice equal to text; -1 when none. */
    int indexOfChoice (const juce::String& text) const;
    /** Index of the current text among the choices; -1 when none. */
    int getSelectedIndex() const { return indexOfChoice (getValue()); }

    bool equals (const Object& other) const override;
    void copyTo (Object& target) const override;
    bool canConvertTo (const Object& target) const override;
    void convertTo (Object& target) const override;
    /** A bare string, or {value = text, choices = {…}} when there are choices to keep. */
    void save (ObjectExporter& exporter) const override;
    /** Reads either form; notifies once when text or choices changed. */
    bool load (ObjectImporter& importer) override;

private:
    std::vector<juce::String> choices;
};

} // namespace qel
