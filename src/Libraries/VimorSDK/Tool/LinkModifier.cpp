// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Tool/LinkModifier.h"

#include "Libraries/Framework/Object/Class.h"
#include "Libraries/Framework/Object/ClassRevision.h"
#include "Libraries/Framework/Object/ObjectConverter.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/VimorSDK/Tool/LinkChain.h"

namespace vimor
{
// Holds what the steps of a modifier chain share: class checks, the resolved list of active
// modifiers, and the filling of reusable holders. A list is resolved into its active modifiers,
// and each value is then brought to the class a step wants by assignConverted, which checks
// convertibility first and converts into the held object where it can. The memo form takes the
// same path but asks the converter registry for each value only when some converter could serve
// the pair of classes. Holders own their objects, so steady evaluations reuse them.
LinkModifier::LinkModifier() = default;

LinkModifier::~LinkModifier()
{
    // The holders are not variables: nobody else releases what they hold.
    convertedInput.set (nullptr, false);
    previousInput.set (nullptr, false);
    output.set (nullptr, false);
}

bool LinkModifier::hasRealStep() const
{
    return false;
}

bool LinkModifier::applyToReal (double, qel::Real&)
{
    jassertfalse; // only for modifiers whose hasRealStep is true
    return false;
}

qel::Class* LinkModifier::getDefaultInputClass() const
{
    // A null class leaves the known flag false, so the lookup is tried again on the next call. A
    // class without the attribute is remembered as null and not asked again.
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
    // Convertibility is judged on the class's default object, since no actual value exists at this
    // point; a class without one is refused.
    auto* prototype = cls->getDefaultObject();
    return prototype != nullptr && qel::canConvertToClass (*prototype, wanted);
}

qel::Class* LinkModifier::getOutputClass (qel::Class* inputClass)
{
    auto* wanted = getDefaultInputClass();
    return wanted != nullptr ? wanted : inputClass;
}

//==============================================================================
const std::vector<LinkModifier*>& ResolvedModifiers::resolveAgain (const qel::OwnedVector<LinkModifier>& modifiers)
{
    seen.clear();
    active.clear();
    // True for an empty list; from here on an active modifier can only turn it off.
    realSteps = true;
    const int size = modifiers.size();
    for (int i = 0; i < size; ++i)
    {
        auto* m = modifiers.get (i);
        const bool isActive = m != nullptr && isActiveElement (*m);
        // Null slots and inactive modifiers are recorded too, because matches compares the list
        // slot by slot. With three modifiers, one of them disabled, seen gets 3 entries and active
        // gets 2.
        seen.push_back ({ m, isActive });
        if (isActive)
        {
            active.push_back (m);
            // Inactive modifiers don't count: a real-step modifier beside a disabled one without a
            // real step gives true, and enabling the second gives false at the next resolve.
            realSteps = realSteps && m->hasRealStep() && m->getDefaultInputClass() == nullptr;
        }
    }
    resolved = true;
    return active;
}

//==============================================================================
bool convertQuietly (const qel::Object& source, qel::Object& target)
{
    // A converter that is found decides alone: when it fails, its false is returned and the
    // objects' own conversion is not tried.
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

namespace
{
/** Whether a converter of the registry serves sources of from (at class level) for requests of to. */
bool someConverterServes (const qel::ObjectConverters& registry, qel::Class* from, qel::Class* to)
{
    // This looks at classes only, so true means that a converter might serve; whether it takes a
    // particular value must still be asked of that value.
    for (auto* singleton : registry.getSingletons())
        if (auto* converter = qel::dynamicCast<qel::ObjectConverter> (singleton))
            if (auto* own = converter->getSourceClass(); own != nullptr && from->inheritsFrom (own) && qel::ObjectConverter::targetMatches (converter->getTargetClass(), to))
                return true;
    return false;
}

/** memo made current for value's class and cls. */
void refresh (ConversionMemo& memo, const qel::Object& value, qel::Class* cls)
{
    auto* registry = qel::ObjectConverters::getInstanceIfCreated();
    auto* from = value.getClass();
    const auto revision = qel::getClassRevision();
    // The registry pointer is part of the key because it is null until the registry is created. A
    // memo filled before that would otherwise keep claiming that no converter is possible.
    if (memo.from == from && memo.to == cls && memo.revision == revision && memo.registry == registry)
        return;
    memo.from = from;
    memo.to = cls;
    memo.revision = revision;
    memo.registry = registry;
    memo.prototype = cls->getDefaultObject();
    memo.converterPossible = registry != nullptr && from != nullptr && someConverterServes (*registry, from, cls);
}

/** canConvertToClass (value, memo.to), through the memo. */
bool canConvertRemembered (const qel::Object& value, const ConversionMemo& memo)
{
    if (memo.converterPossible)
        return qel::canConvertToClass (value, memo.to);
    // With no converter possible for these classes, the value's own conversion is the only route
    // left, so the registry search is skipped.
    return memo.prototype != nullptr && value.canConvertTo (*memo.prototype);
}

/** convertQuietly (source, target) for a target of memo.to, through the memo. */
bool convertRemembered (const qel::Object& source, qel::Object& target, const ConversionMemo& memo)
{
    if (memo.converterPossible)
        return convertQuietly (source, target);
    if (! source.canConvertTo (target))
        return false;
    source.convertTo (target);
    return true;
}

/** The one body of both assignConverted forms. */
template <class CanConvert, class Convert>
bool assignConvertedWith (qel::ObjectOwnedPointer& holder, const qel::Object& value, qel::Class* cls, CanConvert&& canConvert, Convert&& convert)
{
    // The check runs before the holder is touched, so a refused value leaves the old content in
    // place.
    if (! canConvert())
        return false;
    auto* held = holder.get();
    const bool valueIsOfClass = value.getClass() == cls;
    if (held == nullptr || held->getClass() != cls)
    {
        auto* made = valueIsOfClass ? value.clone (nullptr) : cls->createObject (nullptr);
        if (made == nullptr)
            return false;
        holder.set (made, false);
        // A clone already carries the value; a newly created object still has to be filled by
        // convert. If that fails, the new object stays in the holder, so the content counts only
        // after true is returned.
        return valueIsOfClass || convert (*made);
    }
    // The holder already owns this very object, so there is nothing to copy.
    if (&value == held)
        return true;
    if (valueIsOfClass)
    {
        value.copyTo (*held);
        return true;
    }
    return convert (*held);
}
} // namespace

bool assignConverted (qel::ObjectOwnedPointer& holder, const qel::Object& value, qel::Class* cls)
{
    if (cls == nullptr)
        return false;
    return assignConvertedWith (
        holder, value, cls, [&] { return qel::canConvertToClass (value, cls); }, [&] (qel::Object& target) { return convertQuietly (value, target); });
}

bool assignConverted (qel::ObjectOwnedPointer& holder, const qel::Object& value, qel::Class* cls, ConversionMemo& memo)
{
    if (cls == nullptr)
        return false;
    // Must come before the call below: both lambdas read the memo's target class, prototype and
    // converter flag, which have to match this value and cls.
    refresh (memo, value, cls);
    return assignConvertedWith (
        holder, value, cls, [&] { return canConvertRemembered (value, memo); }, [&] (qel::Object& target) { return convertRemembered (value, target, memo); });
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
    // Only an exact class match is copied in place; an object of a derived class is replaced by a
    // clone, so the holder's class follows the value's.
    if (held != nullptr && held->getClass() == value->getClass())
    {
        value->copyTo (*held);
        return;
    }
    holder.set (value->clone (nullptr), false);
}

} // namespace vimor
