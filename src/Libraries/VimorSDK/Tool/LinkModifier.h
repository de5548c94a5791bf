// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/VimorSDK/Element/Element.h"

namespace vimor
{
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

    /** The class named by the class attribute defaultInputClass, looked up once; null without it. */
    qel::Class* getDefaultInputClass() const;

    /** The input converted to the class the modifier works on. Not saved. */
    qel::ObjectOwnedPointer convertedInput;
    /** A copy of the input of the last apply. Not saved. */
    qel::ObjectOwnedPointer previousInput;
    /** The output of the last apply. Not saved. */
    qel::ObjectOwnedPointer output;

private:
    mutable qel::Class* defaultInputClass = nullptr;
    mutable bool defaultInputClassKnown = false;
};

/** Fills holder with value converted to cls: fails when value cannot be converted to cls's
    prototype. A holder that is empty or holds another class receives a copy of value when value
    is a cls, else a new cls object; a held cls object receives a copy of a cls value; in every
    other case value is converted into the held object. Allocates nothing once the holder holds a cls. */
bool assignConverted (qel::ObjectOwnedPointer& holder, const qel::Object& value, qel::Class* cls);

/** Empties holder for a null value; copies value into the held object when their classes match;
    otherwise replaces the held object by a copy of value. */
void assignCopy (qel::ObjectOwnedPointer& holder, const qel::Object* value);

/** Converts source into target without reporting: through the registry's converter when one
    serves target's class, else through the objects' own conversion; false when neither applies
    or the conversion fails. */
bool convertQuietly (const qel::Object& source, qel::Object& target);

} // namespace vimor
