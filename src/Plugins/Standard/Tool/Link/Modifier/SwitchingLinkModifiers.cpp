// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/Tool/Link/Modifier/SwitchingLinkModifiers.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/Trigger.h"
#include "Libraries/VimorSDK/Tool/LinkHost.h"

namespace vimor
{
namespace
{
bool setBoolean (qel::Object& output, bool value)
{
    if (auto* boolean = qel::dynamicCast<qel::Boolean> (&output))
        boolean->setValue (value);
    return true;
}

/** The text of a string, else the object's text form. */
juce::String textOf (const qel::Object& object)
{
    if (auto* text = qel::dynamicCast<qel::StringObject> (&object))
        return text->getValue();
    return object.toString();
}
} // namespace

bool TrigLinkModifier::acceptsInputClass (qel::Class* cls)
{
    return cls != nullptr;
}

qel::Class* TrigLinkModifier::getOutputClass (qel::Class*)
{
    return qel::classOf<qel::Trigger>();
}

bool TrigLinkModifier::apply (const qel::Object&, const qel::Object*, qel::Object& output)
{
    if (auto* trigger = qel::dynamicCast<qel::Trigger> (&output))
        trigger->trig();
    return true;
}

bool ToggleLinkModifier::acceptsInputClass (qel::Class* cls)
{
    return cls != nullptr;
}

qel::Class* ToggleLinkModifier::getOutputClass (qel::Class*)
{
    return qel::classOf<qel::Boolean>();
}

bool ToggleLinkModifier::apply (const qel::Object&, const qel::Object*, qel::Object& output)
{
    // The output holds the destination's current value.
    if (auto* boolean = qel::dynamicCast<qel::Boolean> (&output))
        boolean->setValue (! boolean->getValue());
    return true;
}

bool EnableLinkModifier::acceptsInputClass (qel::Class* cls)
{
    return cls != nullptr;
}

qel::Class* EnableLinkModifier::getOutputClass (qel::Class*)
{
    return qel::classOf<qel::Boolean>();
}

bool EnableLinkModifier::apply (const qel::Object&, const qel::Object*, qel::Object& output)
{
    return setBoolean (output, true);
}

bool DisableLinkModifier::acceptsInputClass (qel::Class* cls)
{
    return cls != nullptr;
}

qel::Class* DisableLinkModifier::getOutputClass (qel::Class*)
{
    return qel::classOf<qel::Boolean>();
}

bool DisableLinkModifier::apply (const qel::Object&, const qel::Object*, qel::Object& output)
{
    return setBoolean (output, false);
}

bool ToStringLinkModifier::acceptsInputClass (qel::Class* cls)
{
    return cls != nullptr;
}

qel::Class* ToStringLinkModifier::getOutputClass (qel::Class*)
{
    return qel::classOf<qel::StringObject>();
}

bool ToStringLinkModifier::apply (const qel::Object& input, const qel::Object*, qel::Object& output)
{
    if (auto* text = qel::dynamicCast<qel::StringObject> (&output))
        text->setValue (textOf (input));
    return true;
}

//==============================================================================
void SetConstantLinkModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&SetConstantLinkModifier::value, "ObjectOwnedPointer", "value");
}

SetConstantLinkModifier::SetConstantLinkModifier()
{
    qel::parentDeclaredMembers (*this);
}

SetConstantLinkModifier::~SetConstantLinkModifier()
{
    value.set (nullptr, false);
}

bool SetConstantLinkModifier::acceptsInputClass (qel::Class* cls)
{
    return cls != nullptr;
}

qel::Class* SetConstantLinkModifier::getOutputClass (qel::Class*)
{
    auto* stored = value.get();
    return stored != nullptr ? stored->getClass() : nullptr;
}

bool SetConstantLinkModifier::apply (const qel::Object&, const qel::Object*, qel::Object& output)
{
    // The output holds an object of the stored value's class: the link fills it from that class.
    if (auto* stored = value.get(); stored != nullptr && stored != &output)
    {
        if (stored->getClass() == output.getClass())
            stored->copyTo (output);
        else
            (void) convertQuietly (*stored, output);
    }
    return true;
}

//==============================================================================
void AppendStringLinkModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&AppendStringLinkModifier::string, "String", "string");
    c.variable (&AppendStringLinkModifier::appendBefore, "Boolean", "appendBefore");
}

AppendStringLinkModifier::AppendStringLinkModifier()
{
    qel::parentDeclaredMembers (*this);
}

bool AppendStringLinkModifier::acceptsInputClass (qel::Class* cls)
{
    return cls != nullptr && cls->inheritsFrom (qel::classOf<qel::StringObject>());
}

qel::Class* AppendStringLinkModifier::getOutputClass (qel::Class*)
{
    return qel::classOf<qel::StringObject>();
}

bool AppendStringLinkModifier::apply (const qel::Object& input, const qel::Object*, qel::Object& output)
{
    auto* text = qel::dynamicCast<qel::StringObject> (&output);
    if (text == nullptr)
        return false;
    const auto inputText = textOf (input);
    text->setValue (appendBefore.getValue() ? string.getValue() + inputText : inputText + string.getValue());
    return true;
}

void AppendStringLinkModifier::childChanged (qel::Object* child, qel::Object* origin)
{
    if (child == &string || child == &appendBefore)
        flagLinkHost (*this);
    LinkModifier::childChanged (child, origin);
}

} // namespace vimor
