// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Tool/LinkModifier.h"

#include "Libraries/Framework/Object/Class.h"
#include "Libraries/Framework/Object/ObjectConverter.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"

namespace vimor
{
LinkModifier::LinkModifier() = default;

LinkModifier::~LinkModifier()
{
    // The holders are not variables: nobody else releases what they hold.
    convertedInput.set (nullptr, false);
    previousInput.set (nullptr, false);
    output.set (nullptr, false);
}

qel::Class* LinkModifier::getDefaultInputClass() const
{
    if (! defaultInputClassKnown)
    {
        auto* cls = getClass();
        defaultInputClass = cls != nullptr ? cls->getClassAttribute ("defaultInputClass", nullptr) : nullptr;
        defaultInputClassKnown = cls != nullptr;
    }
    return defaultInputClass;
}

bool LinkModifier::acceptsInputClass (qel::Class* cls)
{
    if (cls == nullptr)
        return false;
    auto* wanted = getDefaultInputClass();
    if (wanted == nullptr || cls == wanted)
        return true;
    auto* prototype = cls->getDefaultObject();
    return prototype != nullptr && qel::canConvertToClass (*prototype, wanted);
}

qel::Class* LinkModifier::getOutputClass (qel::Class* inputClass)
{
    auto* wanted = getDefaultInputClass();
    return wanted != nullptr ? wanted : inputClass;
}

//==============================================================================
bool convertQuietly (const qel::Object& source, qel::Object& target)
{
    if (auto* registry = qel::ObjectConverters::getInstanceIfCreated())
        if (auto* converter = registry->findConverter (source, target.getClass()))
        {
            // A context without views: evaluation failures are silent.
            thread_local qel::ExecutionContext silent;
            return converter->convert (silent, source, target);
        }
    if (! source.canConvertTo (target))
        return false;
    source.convertTo (target);
    return true;
}

bool assignConverted (qel::ObjectOwnedPointer& holder, const qel::Object& value, qel::Class* cls)
{
    if (cls == nullptr || ! qel::canConvertToClass (value, cls))
        return false;
    auto* held = holder.get();
    const bool valueIsOfClass = value.getClass() == cls;
    if (held == nullptr || held->getClass() != cls)
    {
        auto* made = valueIsOfClass ? value.clone (nullptr) : cls->createObject (nullptr);
        if (made == nullptr)
            return false;
        holder.set (made, false);
        return valueIsOfClass || convertQuietly (value, *made);
    }
    if (&value == held)
        return true;
    if (valueIsOfClass)
    {
        value.copyTo (*held);
        return true;
    }
    return convertQuietly (value, *held);
}

void assignCopy (qel::ObjectOwnedPointer& holder, const qel::Object* value)
{
    if (value == nullptr)
    {
        holder.set (nullptr, false);
        return;
    }
    auto* held = holder.get();
    if (held == value)
        return;
    if (held != nullptr && held->getClass() == value->getClass())
    {
        value->copyTo (*held);
        return;
    }
    holder.set (value->clone (nullptr), false);
}

} // namespace vimor
