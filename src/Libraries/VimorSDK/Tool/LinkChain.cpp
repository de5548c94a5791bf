// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Tool/LinkChain.h"

#include "Libraries/Framework/Object/Class.h"
#include "Libraries/Framework/Object/ObjectConverter.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Tool/LinkSource.h"

namespace vimor
{
namespace
{
/** The index of the first active modifier at or after from; size when none. */
int nextActive (const qel::OwnedVector<LinkModifier>& modifiers, int from)
{
    // Null entries count as inactive. With four modifiers of which only 1 and 3 are active, from 0
    // gives 1, from 2 gives 3, and from 4 gives 4, the size, which callers take as the end.
    const int size = modifiers.size();
    for (int i = from; i < size; ++i)
        if (auto* m = modifiers.get (i); m != nullptr && isActiveElement (*m))
            return i;
    return size;
}

/** One modifier step: input through m into destination. */
bool applyModifier (LinkModifier& m, const qel::Object& input, qel::ObjectOwnedPointer& destination)
{
    auto* inputObjectClass = input.getClass();
    if (! m.acceptsInputClass (inputObjectClass))
        return false;
    // The output class is asked for the class that came in, even when the input is converted to
    // the modifier's default input class below.
    auto* outputClass = m.getOutputClass (inputObjectClass);
    auto* inputClass = m.getDefaultInputClass() != nullptr ? m.getDefaultInputClass() : inputObjectClass;
    if (outputClass == nullptr || inputClass == nullptr)
        return false;

    const qel::Object* in = &input;
    // A modifier without a default input class works on the caller's object directly; otherwise
    // the converted copy is kept in the modifier and reused as the holder at the next run.
    if (inputClass != inputObjectClass)
    {
        if (! assignConverted (m.convertedInput, input, inputClass, m.inputConversion))
            return false;
        in = m.convertedInput.get();
    }

    // The output starts from what the destination holds, converted to the output class. With an
    // empty destination the modifier's last output serves as the start, and a new object is made
    // only when there is none or its class differs.
    if (auto* start = destination.get())
    {
        if (! assignConverted (m.output, *start, outputClass, m.startConversion))
            return false;
    }
    else if (m.output.get() == nullptr || m.output.get()->getClass() != outputClass)
    {
        auto* made = outputClass->createObject (nullptr);
        if (made == nullptr)
            return false;
        m.output.set (made, false);
    }

    const bool applied = m.apply (*in, m.previousInput.get(), *m.output.get());
    // Copied after apply, which still needs the older input, and before the failure test, so the
    // next run sees this input as the previous one even when apply refused it.
    assignCopy (m.previousInput, in);
    if (! applied)
        return false;
    auto* result = m.output.get();
    auto* held = destination.get();
    // A destination that holds an object keeps that object's class and the result is converted to
    // it; an empty one takes the modifier's output class.
    return assignConverted (destination, *result, held != nullptr ? held->getClass() : outputClass, m.resultConversion);
}
/** The object in holder when it is of class real itself, else null. */
qel::Real* heldReal (const qel::ObjectOwnedPointer& holder, qel::Class* real) noexcept
{
    auto* held = holder.get();
    // The class must match exactly, because writeReal calls Real's own setValue without virtual
    // dispatch, which would bypass an override in a derived class.
    return held != nullptr && knownClassOf (*held) == real ? static_cast<qel::Real*> (held) : nullptr;
}

/** Whether every holder that applyModifierChain writes for a Real input already holds a Real. */
bool holdersHoldReals (const std::vector<LinkModifier*>& active, qel::Class* real) noexcept
{
    for (size_t i = 0; i < active.size(); ++i)
    {
        auto* m = active[i];
        // The first modifier reads the input itself, so its convertedInput plays no part; from the
        // second on, that holder is the destination of the step before.
        if (heldReal (m->output, real) == nullptr || heldReal (m->previousInput, real) == nullptr || (i > 0 && heldReal (m->convertedInput, real) == nullptr))
            return false;
    }
    return true;
}

/** applyModifierChain for an input and an output of class Real through modifiers with real
    steps, once holdersHoldReals: the same values written to the same holders in the same order
    (each step starts from its destination, keeps its input, passes its result on), on numbers
    instead of through class checks and conversions. */
bool applyRealChain (double input, const std::vector<LinkModifier*>& active, qel::Real& output)
{
    const size_t count = active.size();
    for (size_t i = 0; i < count; ++i)
    {
        auto* m = active[i];
        auto& result = *static_cast<qel::Real*> (m->output.get());
        // For 0.5 through a modifier that doubles and one that adds 1, the first step leaves 1.0
        // in its output and in the second's convertedInput, and the second leaves 2.0 in its
        // output and in the chain's output.
        auto& destination = i + 1 < count ? *static_cast<qel::Real*> (active[i + 1]->convertedInput.get()) : output;
        // Loads the destination's value from the last run, so a modifier that builds on its
        // current output starts from the same number as in applyModifier.
        writeReal (result, destination.getValue());
        const bool applied = m->applyToReal (input, result);
        writeReal (*static_cast<qel::Real*> (m->previousInput.get()), input);
        // The destination keeps its former value after a failure, while the holders written by the
        // steps so far, this one's previousInput included, stay changed.
        if (! applied)
            return false;
        writeReal (destination, result.getValue());
        input = result.getValue();
    }
    return true;
}
} // namespace

bool hasActiveModifier (const qel::OwnedVector<LinkModifier>& modifiers)
{
    return nextActive (modifiers, 0) < modifiers.size();
}

qel::Class* computeChainOutputClass (const qel::OwnedVector<LinkModifier>& modifiers, qel::Class* inputClass, qel::SuccessStatus& status)
{
    auto* current = inputClass;
    for (int i = nextActive (modifiers, 0); i < modifiers.size(); i = nextActive (modifiers, i + 1))
    {
        auto* m = modifiers.get (i);
        if (current == nullptr)
        {
            status.setError ("Modifier " + m->getFriendlyName() + " does not have any input.");
            return nullptr;
        }
        if (! m->acceptsInputClass (current))
        {
            status.setError ("Modifier " + m->getFriendlyName() + " does not support inputs of type " + current->getFriendlyName());
            return nullptr;
        }
        // A null class becomes an error only if another active modifier follows. After the last
        // one it is returned with no error set, so a caller has to look at status to tell the two
        // nulls apart.
        current = m->getOutputClass (current);
    }
    return current;
}

bool applyModifierChain (const qel::Object& input, const std::vector<LinkModifier*>& activeModifiers, qel::ObjectOwnedPointer& output)
{
    const qel::Object* current = &input;
    const size_t count = activeModifiers.size();
    for (size_t i = 0; i < count; ++i)
    {
        auto* m = activeModifiers[i];
        // The next modifier's convertedInput remembers what this step delivered last time and so
        // gives it its starting value; the last step uses output in that role.
        auto& destination = i + 1 < count ? activeModifiers[i + 1]->convertedInput : output;
        if (current == nullptr || ! applyModifier (*m, *current, destination))
            return false;
        // The next step reads the unconverted output, not the destination, and does any conversion
        // to its own input class itself.
        current = m->output.get();
    }
    return true;
}

void sendToTargets (const qel::Object& value, LinkSource& source, qel::OwnedVector<LinkTarget>& targets)
{
    sendToTargets (value, source.modifiers, source.resolvedModifiers, targets);
}

void sendToTargets (const qel::Object& value, qel::OwnedVector<LinkModifier>& modifiers, ResolvedModifiers& resolved, qel::OwnedVector<LinkTarget>& targets)
{
    const auto* active = &resolved.resolve (modifiers);
    const bool direct = active->empty();
    // Starts true because the list has just been resolved for the first target that runs the
    // chain.
    bool checked = true;
    auto* real = qel::classOf<qel::Real>();
    const bool realValue = knownClassOf (value) == real;
    for (int i = 0; i < targets.size(); ++i)
    {
        auto* target = targets.get (i);
        if (target == nullptr || ! isActiveElement (*target) || target->getValueClass() == nullptr)
            continue;
        if (direct)
        {
            target->receiveValue (value);
            continue;
        }
        // A target may have switched a source modifier: the list is checked again before each
        // further target (a compare when nothing changed).
        if (! checked)
            active = &resolved.resolve (modifiers);
        checked = false;
        // A chain of Reals runs on numbers once its holders hold Reals (after its first run).
        if (realValue && resolved.hasRealSteps())
        {
            auto* start = target->getValue();
            auto* holder = heldReal (target->sourceChainHolder, real);
            // The holder must be another object than the target's value, or the chain would write
            // that value in place before receiveValue is called. At a first run the holders may
            // still be empty, and the general path below then fills them.
            if (start != nullptr && knownClassOf (*start) == real && holder != nullptr && holder != start && holdersHoldReals (*active, real))
            {
                writeReal (*holder, static_cast<qel::Real*> (start)->getValue());
                if (applyRealChain (static_cast<const qel::Real&> (value).getValue(), *active, *holder))
                    target->receiveValue (*holder);
                // A failed chain skips the target without trying the general path, which would run
                // the steps a second time on holders already written.
                continue;
            }
        }
        // Each target starts the source chain from its own current value.
        assignCopy (target->sourceChainHolder, target->getValue());
        if (applyModifierChain (value, *active, target->sourceChainHolder) && target->sourceChainHolder.get() != nullptr)
            target->receiveValue (*target->sourceChainHolder.get());
    }
}

[[gnu::always_inline]] inline bool RealLinkPath::fits (const qel::Object& input, const LinkSource& from, const qel::OwnedVector<LinkTarget>& to) const
{
    // The holders' classes as stored: a holder always has its class set (a holder without one
    // only sends the link to find the shape again).
    auto* real = qel::classOf<qel::Real>();
    // The input is compared by address: a source that hands out another object, even with an equal
    // number, sends the link back to find.
    if (! found || &from != source || &input != value || knownClassOf (input) != real)
        return false;
    const auto& modifiers = from.modifiers.getElements();
    if (modifiers.size() != numSteps)
        return false;
    for (size_t i = 0; i < numSteps; ++i)
    {
        const auto& step = steps[i];
        auto* m = static_cast<LinkModifier*> (modifiers[i]);
        // The order matters: the modifier and its holders are first matched against the remembered
        // pointers, and only then are the remembered holders read for their class, so a pointer to
        // a replaced object is not followed.
        if (m != step.modifier || knownClassOf (*m) != step.modifierClass || ! isActiveElement (*m) || m->output.get() != step.output || m->previousInput.get() != step.previousInput || step.output->getStoredClass() != real || step.previousInput->getStoredClass() != real)
            return false;
        if (i > 0 && (m->convertedInput.get() != step.convertedInput || step.convertedInput->getStoredClass() != real))
            return false;
    }
    const auto& list = to.getElements();
    // Here too the list entry is compared before the remembered target is read, and the holders
    // are compared before their classes.
    return list.size() == 1 && list[0] == target && isActiveElement (*target) && target->modifiers.getElements().empty() && target->sourceChainHolder.get() == chainHolder && target->valueHolder.get() == valueHolder && chainHolder->getStoredClass() == real && valueHolder->getStoredClass() == real;
}

bool RealLinkPath::find (const qel::Object& input, LinkSource& from, const qel::OwnedVector<LinkTarget>& to)
{
    // Cleared first and set again only after the fields are filled, so an early return cannot
    // leave a partly written shape for fits to accept.
    found = false;
    auto* real = qel::classOf<qel::Real>();
    const auto& list = to.getElements();
    const auto& modifiers = from.modifiers.getElements();
    // One to eight modifiers fit; an empty list or a ninth modifier leaves the link to
    // sendToTargets.
    if (list.size() != 1 || modifiers.empty() || modifiers.size() > maxSteps || knownClassOf (input) != real)
        return false;
    auto* t = static_cast<LinkTarget*> (list[0]);
    if (t == nullptr || ! isActiveElement (*t) || ! t->modifiers.getElements().empty())
        return false;
    auto* chain = heldReal (t->sourceChainHolder, real);
    auto* applied = heldReal (t->valueHolder, real);
    // These holders are filled by the general path, so a link that has not yet been evaluated can
    // end here and qualify at a later evaluation.
    if (chain == nullptr || applied == nullptr || chain == applied)
        return false;
    for (size_t i = 0; i < modifiers.size(); ++i)
    {
        auto* m = static_cast<LinkModifier*> (modifiers[i]);
        // An inactive modifier rules the shape out, although sendToTargets would merely skip it:
        // steps follows the list index by index, which lets fits compare the two without
        // filtering. A default input class is refused too, as the steps here convert nothing.
        if (m == nullptr || ! isActiveElement (*m) || ! m->hasRealStep() || m->getDefaultInputClass() != nullptr)
            return false;
        Step step { m, knownClassOf (*m), heldReal (m->output, real), heldReal (m->previousInput, real), i > 0 ? heldReal (m->convertedInput, real) : nullptr };
        if (step.output == nullptr || step.previousInput == nullptr || (i > 0 && step.convertedInput == nullptr))
            return false;
        steps[i] = step;
    }
    numSteps = modifiers.size();
    source = &from;
    value = &input;
    target = t;
    chainHolder = chain;
    valueHolder = applied;
    found = true;
    return true;
}

bool RealLinkPath::send (const qel::Object& input, LinkSource& from, qel::OwnedVector<LinkTarget>& to)
{
    if (! fits (input, from, to) && ! find (input, from, to))
        return false;
    auto* real = qel::classOf<qel::Real>();
    auto* cls = target->getValueClass();
    if (cls == nullptr)
        return true; // skipped, as sendToTargets skips it
    auto* start = target->getValue();
    // The last point at which false is returned: no holder has been written yet, so the caller can
    // run sendToTargets from the beginning.
    if (cls != real || start == nullptr || knownClassOf (*start) != real || start == chainHolder)
        return false;

    // applyRealChain into the target's chain holder, then receiveValue of a Real without modifiers.
    writeReal (*chainHolder, static_cast<qel::Real*> (start)->getValue());
    double x = static_cast<const qel::Real&> (input).getValue();
    const size_t count = numSteps;
    for (size_t i = 0; i < count; ++i)
    {
        const auto& step = steps[i];
        auto& result = *step.output;
        auto& destination = i + 1 < count ? *steps[i + 1].convertedInput : *chainHolder;
        writeReal (result, destination.getValue());
        const bool applied = step.modifier->applyToReal (x, result);
        writeReal (*step.previousInput, x);
        // Returns true although the step failed, because the evaluation has been dealt with; false
        // would make Link::update run the same steps again through sendToTargets. The target is
        // not set.
        if (! applied)
            return true;
        writeReal (destination, result.getValue());
        x = result.getValue();
    }
    // The target is known to have no modifiers of its own, so the chain's result goes unchanged
    // into the holder that setValue receives.
    writeReal (*valueHolder, chainHolder->getValue());
    target->setValue (*valueHolder);
    return true;
}

bool checkTargets (qel::OwnedVector<LinkTarget>& targets, qel::SuccessStatus& status, qel::Class* sourceOutputClass)
{
    for (int i = 0; i < targets.size(); ++i)
    {
        auto* target = targets.get (i);
        if (target == nullptr || ! isActiveElement (*target))
            continue;
        auto* current = target->getValue();
        if (current == nullptr)
        {
            status.setError ("Target \"" + target->getFriendlyName() + "\" " + " has no value");
            return false;
        }
        // Checked every frame: a target without an active modifier takes the source's class as
        // it is, with no status object made for a chain it does not have (and no call for an
        // empty list, the usual case).
        auto* cls = sourceOutputClass;
        if (target->modifiers.size() > 0 && hasActiveModifier (target->modifiers))
        {
            qel::SuccessStatus chain;
            cls = computeChainOutputClass (target->modifiers, sourceOutputClass, chain);
            // A null class without an error, as when the last modifier gives no output class,
            // falls through to the missing type error below.
            if (cls == nullptr && chain.isError())
            {
                chain.copyTo (status);
                return false;
            }
        }
        if (cls == nullptr)
        {
            status.setError ("Source doesn't have a type");
            return false;
        }
        // An equal class needs no conversion, so the target passes without the default object
        // being asked for.
        if (target->getValueClass() == cls)
            continue;
        // Only a class is known at this point, so its default object serves as the sample value
        // for the conversion test; a class without one fails.
        auto* prototype = cls->getDefaultObject();
        if (prototype == nullptr || ! qel::canConvertToClass (*prototype, current->getClass()))
        {
            status.setError ("Cannot convert " + cls->getFriendlyName() + " to " + current->getClassFriendlyName() + " for target: " + target->getFriendlyName());
            return false;
        }
    }
    // Checked every frame: setSuccess would make an empty string to compare and change nothing.
    if (! status.isSuccess() || status.getMessage().isNotEmpty())
        status.setSuccess ({});
    return true;
}

} // namespace vimor
