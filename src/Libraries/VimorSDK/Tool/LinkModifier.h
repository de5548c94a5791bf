// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/VimorSDK/Element/Element.h"

#include <cstdint>
#include <vector>

namespace qel
{
class Real;
}

namespace vimor
{
/** A conversion check remembered where a chain makes it, for the last pair of classes seen:
    whether some converter of the registry could serve it (only then is the registry asked again
    for each value) and the target class's prototype. Refilled when either class changes or the
    classes did (qel::getClassRevision). */
struct ConversionMemo
{
    qel::Class* from = nullptr;
    qel::Class* to = nullptr;
    std::uint64_t revision = 0;
    const void* registry = nullptr;
    qel::Object* prototype = nullptr;
    bool converterPossible = false;
};

/**
    One step of a link's modifier chain: transforms an input value into an output value. A
    modifier class names the class it works on in its class attribute defaultInputClass; inputs
    of other classes are converted to it first. Between evaluations a modifier keeps its previous
    input, so it can react to changes.

    The chain operations (applyModifierChain, computeChainOutputClass) run modifiers; a concrete
    modifier implements apply:

    @code
    bool Scale::apply (const qel::Object& input, const qel::Object*, qel::Object& output)
    {
        static_cast<qel::Real&> (output).setValue (static_cast<const qel::Real&> (input).getValue() * 2.0, false);
        return true;
    }
    @endcode
*/
class LinkModifier : public Element
{
    QEL_OBJECT (LinkModifier, Element)

public:
    /** No holders filled. */
    LinkModifier();
    ~LinkModifier() override;

    /** Whether the modifier takes inputs of cls: false for no class; with a defaultInputClass,
        whether cls's prototype converts to it; otherwise true. */
    virtual bool acceptsInputClass (qel::Class* cls);
    /** The class of the outputs for inputs of inputClass: the defaultInputClass when there is one,
        else inputClass. */
    virtual qel::Class* getOutputClass (qel::Class* inputClass);
    /** Computes output from input (of the defaultInputClass when there is one) and the previous
        input (null the first time); false when there is no result. */
    virtual bool apply (const qel::Object& input, const qel::Object* previousInput, qel::Object& output) = 0;

    /** Whether applyToReal serves this modifier; false here. */
    virtual bool hasRealStep() const;
    /** For a modifier with a real step: what apply does for an input and an output that are both
        of class Real itself, on the input's number, with the same writes to output but without
        apply's class checks. Chains use it when every active modifier has one. */
    virtual bool applyToReal (double input, qel::Real& output);

    /** The class named by the class attribute defaultInputClass, looked up once; null without it. */
    qel::Class* getDefaultInputClass() const;

    /** The input converted to the class the modifier works on. Not saved. */
    qel::ObjectOwnedPointer convertedInput;
    /** A copy of the input of the last apply. Not saved. */
    qel::ObjectOwnedPointer previousInput;
    /** The output of the last apply. Not saved. */
    qel::ObjectOwnedPointer output;

    /** The conversion checks of the modifier's step in a chain: of its input, of the value its
        output starts from, and of its result into the next holder. Not saved. */
    ConversionMemo inputConversion, startConversion, resultConversion;

private:
    mutable qel::Class* defaultInputClass = nullptr;
    mutable bool defaultInputClassKnown = false;
};

/**
    The active modifiers of one list, resolved once and kept for the evaluations that follow.
    Each evaluation checks the list against what was resolved (one pointer and one activation
    compare per modifier) and resolves it again when a modifier was added, removed, replaced,
    enabled or disabled since. Resolving again reuses the storage: steady evaluations allocate
    nothing.

    @code
    const auto& active = source.resolvedModifiers.resolve (source.modifiers);
    applyModifierChain (value, active, holder);
    @endcode
*/
class ResolvedModifiers
{
public:
    /** The active modifiers of modifiers, in order; valid until the next call. Inline: asked
        twice by every link evaluation (the source's list, then the target's, often empty), and
        the steady case is the compare alone. */
    const std::vector<LinkModifier*>& resolve (const qel::OwnedVector<LinkModifier>& modifiers)
    {
        if (resolved && matches (modifiers))
            return active;
        return resolveAgain (modifiers);
    }
    /** Whether every modifier of the last resolve has a real step and works on its input's own
        class, so that a chain of Reals can run on numbers. */
    bool hasRealSteps() const noexcept { return realSteps; }

private:
    /** Whether modifiers holds the modifiers seen last, each as active as it was. */
    bool matches (const qel::OwnedVector<LinkModifier>& modifiers) const
    {
        const int size = modifiers.size();
        if ((size_t) size != seen.size())
            return false;
        for (int i = 0; i < size; ++i)
        {
            auto* m = modifiers.get (i);
            if (m != seen[(size_t) i].modifier || (m != nullptr && m->activation.getValue() == qel::ActivationState::active) != seen[(size_t) i].active)
                return false;
        }
        return true;
    }
    const std::vector<LinkModifier*>& resolveAgain (const qel::OwnedVector<LinkModifier>& modifiers);

    struct Seen
    {
        LinkModifier* modifier;
        bool active;
    };
    std::vector<Seen> seen;
    std::vector<LinkModifier*> active;
    bool resolved = false;
    bool realSteps = false;
};

/** Fills holder with value converted to cls: fails when value cannot be converted to cls's
    prototype. A holder that is empty or holds another class receives a copy of value when value
    is a cls, else a new cls object; a held cls object receives a copy of a cls value; in every
    other case value is converted into the held object. Allocates nothing once the holder holds a cls. */
bool assignConverted (qel::ObjectOwnedPointer& holder, const qel::Object& value, qel::Class* cls);

/** assignConverted with its conversion check remembered in memo: the same answers, without
    walking the converter registry or locking a prototype while the classes stay the same. */
bool assignConverted (qel::ObjectOwnedPointer& holder, const qel::Object& value, qel::Class* cls, ConversionMemo& memo);

/** Empties holder for a null value; copies value into the held object when their classes match;
    otherwise replaces the held object by a copy of value. */
void assignCopy (qel::ObjectOwnedPointer& holder, const qel::Object* value);

/** Converts source into target without reporting: through the registry's converter when one
    serves target's class, else through the objects' own conversion; false when neither applies
    or the conversion fails. */
bool convertQuietly (const qel::Object& source, qel::Object& target);

} // namespace vimor
