// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Value/StringObject.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/Percentage.h"

#include <typeinfo>

#include "Libraries/Framework/Exchange/ObjectExporter.h"
#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/Implementation/ClassKindMemo.h"
#include "Libraries/Framework/State/State.h"

namespace qel
{
// Implements text values: a plain string and variants for multi-line text, source code and a list
// of choices. StringObject::setValue is the shared write path; it drops equal text and calls
// changed() only when asked. StringWithChoices treats text and list as one state: its copy and
// load write both silently, then call changed() once. Its save picks between bare text and a
// structured form, and load accepts either. The text need not be among the choices; indexOfChoice
// then gives -1.
void StringObject::declareAttributes (DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"Text\"");
    c.attribute ("learnable", "True");
}

bool StringObject::setValue (const juce::String& text, bool notify)
{
    // Exact comparison: a change of case is a change. Copies share their text (every empty
    // string shares one): the same text needs no comparison.
    if (value.getCharPointer() == text.getCharPointer() || value.compare (text) == 0)
        return false;

    value = text;

    if (notify)
        changed();

    return true;
}

juce::String StringObject::getClassName() const
{
    // Plain strings are registered as "String"; subclasses answer with their own class's name.
    if (typeid (*this) == typeid (StringObject))
        return "String";

    return Object::getClassName();
}

juce::String StringObject::toString() const
{
    return value;
}

bool StringObject::equals (const Object& other) const
{
    const auto* text = dynamicCast<StringObject> (&other);
    return text != nullptr && text->value.compare (value) == 0;
}

void StringObject::copyTo (Object& target) const
{
    detail::propagateStoredClass (*this, target);

    // The qualified call runs this class's setValue even if the target's class declares its own; a
    // target that is not a string gets no text.
    if (auto* text = dynamicCast<StringObject> (&target))
        text->StringObject::setValue (value, true);
}

bool StringObject::canConvertFrom (const Object& source) const
{
    return source.getClass() != nullptr && isString (&source);
}

void StringObject::convertFrom (const Object& source)
{
    if (auto* text = dynamicCast<StringObject> (&source))
        setValue (text->value, true);
}

void StringObject::save (ObjectExporter& exporter) const
{
    exporter.writeString (value);
}

bool StringObject::load (ObjectImporter& importer)
{
    // Read into a local first, so a failed read leaves the stored text as it was.
    juce::String read;
    if (! importer.readString (read))
        return false;

    setValue (read, true);
    return true;
}

bool isString (const Object* object)
{
    return object != nullptr && isKindOf<StringObject> (object);
}

//==============================================================================
void MultiLineString::declareAttributes (DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"Multi-line Text\"");
    c.attribute ("heightWhenUsedInParameterRow", "100");
}

void SourceCode::declareAttributes (DeclarationContext& c)
{
    c.attribute ("displayInParameters", "False");
}

juce::String ConfigurableString::getChoiceFriendlyName (const juce::String&) const
{
    return {};
}

//==============================================================================
void StringWithChoices::declareAttributes (DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"Multiple-choices option\"");
}

void StringWithChoices::setChoices (const std::vector<juce::String>& newChoices)
{
    // Compared element by element, so the same choices in another order count as a change. The
    // current text stays even when the new list lacks it.
    if (newChoices == choices)
        return;

    choices = newChoices;
    changed();
}

void StringWithChoices::setChoices (const juce::StringArray& newChoices)
{
    setChoices (std::vector<juce::String> (newChoices.begin(), newChoices.end()));
}

int StringWithChoices::indexOfChoice (const juce::String& text) const
{
    // The match is exact, case included; among duplicates the first index wins.
    for (size_t i = 0; i < choices.size(); ++i)
        if (choices[i] == text)
            return (int) i;

    return -1;
}

bool StringWithChoices::equals (const Object& other) const
{
    const auto* withChoices = dynamicCast<StringWithChoices> (&other);
    return withChoices != nullptr && withChoices->getValue().compare (getValue()) == 0 && withChoices->choices == choices;
}

void StringWithChoices::copyTo (Object& target) const
{
    propagateClassTo (target);

    auto* other = dynamicCast<StringWithChoices> (&target);
    if (other == nullptr)
    {
        StringObject::copyTo (target);
        return;
    }

    if (other->equals (*this))
        return;

    // Stored without notifying because the choices are still the old ones; the single changed()
    // below comes after both are in place.
    other->StringObject::setValue (getValue(), false);
    if (other != this)
        other->choices = choices;
    other->changed();
}

void StringWithChoices::save (ObjectExporter& exporter) const
{
    const bool withoutIdentity = getUid() == 0 || exporter.hasFlag (ObjectExporter::noUids);

    // The list is written only if it has entries and either includeReadOnly is set or the object
    // has a uid that noUids does not suppress. With choices A and B and no flags, uid 0 saves the
    // bare text, uid 7 the structured form.
    if (choices.empty() || (! exporter.hasFlag (ObjectExporter::includeReadOnly) && withoutIdentity))
    {
        exporter.writeString (getValue());
        return;
    }

    exporter.exportVariable ("value", getValue());
    ObjectExporter::VariableScope list (exporter, "choices");
    for (const auto& choice : choices)
        exporter.exportVariable ({}, choice);
}

bool StringWithChoices::load (ObjectImporter& importer)
{
    // Kept to tell after the load whether text or list really changed, since the steps below store
    // both without notifying.
    const auto previousText = getValue();
    const auto previousChoices = choices;
    bool ok = true;

    if (importer.getNumVariables() > 0)
    {
        for (int i = 0; i < importer.getNumVariables(); ++i)
        {
            const auto name = importer.getVariableName (i);
            ObjectImporter::VariableScope scope (importer, i);

            if (name == "value")
            {
                juce::String text;
                if (importer.readString (text))
                    StringObject::setValue (text, false);
                else
                    ok = false;
            }
            else if (name == "choices")
            {
                choices.clear();
                for (int j = 0; j < importer.getNumVariables(); ++j)
                {
                    ObjectImporter::VariableScope element (importer, j);
                    const auto* state = importer.getCurrentState();
                    // An element that is not a string becomes an empty one instead of being
                    // skipped, so later choices keep their index.
                    choices.push_back (state != nullptr && state->getType() == State::Type::stringType ? state->getString() : juce::String());
                }
            }
            else
            {
                importer.sendUnknownVariableWarning ("StringWithChoices", name);
            }
        }
    }
    else
    {
        juce::String text;
        if (importer.readString (text))
            StringObject::setValue (text, false);
        else
            ok = false;
    }

    // Reached after a failed read too: a list loaded beside an unreadable value still notifies.
    if (getValue().compare (previousText) != 0 || choices != previousChoices)
        changed();

    return ok;
}

bool StringWithChoices::canConvertTo (const Object& target) const
{
    // Percentage must match exactly, not through a subclass, the same test convertTo makes.
    if (target.getClass() != nullptr && (target.getClass() == classOf<Percentage>() || isString (&target)))
        return true;

    return ConfigurableString::canConvertTo (target);
}

void StringWithChoices::convertTo (Object& target) const
{
    auto* targetClass = target.getClass();

    if (targetClass != nullptr && targetClass == classOf<Percentage>())
    {
        const int index = indexOfChoice (getValue());
        // Maps the choice to the middle of its equal share of 0 to 1: index 1 of 4 gives 1.5 / 4 =
        // 0.375. Text outside the list gives 0.0, which also keeps an empty list from dividing by
        // zero.
        const double fraction = index >= 0 ? (index + 0.5) / (double) choices.size() : 0.0;
        static_cast<Percentage&> (target).Real::setValue (juce::jlimit (0.0, 1.0, fraction), true);
        return;
    }

    // A target of this very class goes on to the base conversion, since setValue here would carry
    // the text without the choices.
    if (targetClass != nullptr && targetClass != getClass() && isString (&target))
    {
        static_cast<StringObject&> (target).setValue (getValue(), true);
        return;
    }

    ConfigurableString::convertTo (target);
}

} // namespace qel
