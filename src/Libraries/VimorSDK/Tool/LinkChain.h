// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Tool/LinkModifier.h"
#include "Libraries/VimorSDK/Tool/LinkTarget.h"

#include <array>

namespace vimor
{
class LinkSource;

/**
    The operations that type-check and run modifier chains, shared by links, parameters and the
    other hosts of link targets. Modifiers whose activation is not active are skipped everywhere.

    @code
    auto* cls = computeChainOutputClass (source.modifiers, source.getValueClass(), status);
    if (cls != nullptr && checkTargets (link.targets, status, cls))
        sendToTargets (*value, source, link.targets);
    @endcode
*/

/** Whether the element's activation is active (inline: asked for every modifier and target at
    every evaluation). */
inline bool isActiveElement (const Element& element)
{
    return element.activation.getValue() == qel::ActivationState::active;
}

/** object.getClass(), read in place once the class is known: the number paths of the chains ask
    it of every holder at every evaluation, and getClass is out of line. */
inline qel::Class* knownClassOf (const qel::Object& object)
{
    auto* cls = object.getStoredClass();
    return cls != nullptr ? cls : object.getClass();
}

/** pointer.get(), with a stored target read in place (get returns it as it is): the parameter
    sources and targets ask for their object several times at every evaluation, and get is out of
    line. */
inline qel::Object* currentTargetOf (qel::ObjectWeakPointer& pointer)
{
    auto* stored = pointer.getStoredTarget();
    return stored != nullptr ? stored : pointer.get();
}

/** real.Real::setValue (value, true), with the equal case decided inline: a chain of Reals writes
    its holders several times at every evaluation, and a steady link meets the values they hold
    (a NaN never equals, so it is written as Real::setValue writes it). True when written. */
inline bool writeReal (qel::Real& real, double value)
{
    return real.getValue() != value && real.Real::setValue (value, true);
}

/** Whether some modifier of the list is active. */
bool hasActiveModifier (const qel::OwnedVector<LinkModifier>& modifiers);

/** The class coming out of the active modifiers for inputs of inputClass (inputClass itself
    without active modifiers). Null when a modifier has no input ("Modifier " + name + " does not
    have any input.") or refuses its input ("Modifier " + name + " does not support inputs of
    type " + class); the error goes to status. */
qel::Class* computeChainOutputClass (const qel::OwnedVector<LinkModifier>& modifiers, qel::Class* inputClass, qel::SuccessStatus& status);

/** Runs input through the active modifiers (as ResolvedModifiers gives them) into output
    (converted to the class of output's object when it holds one). True without active
    modifiers; false, silently, at the first step that fails. Every modifier keeps a copy of its
    input once it has been applied. */
bool applyModifierChain (const qel::Object& input, const std::vector<LinkModifier*>& activeModifiers, qel::ObjectOwnedPointer& output);

/** Gives value to every active target that has a value class, in order: directly without active
    source modifiers, else through the source's modifiers, run once per target from that target's
    current value. A target whose chain fails is skipped. */
void sendToTargets (const qel::Object& value, LinkSource& source, qel::OwnedVector<LinkTarget>& targets);

/** sendToTargets for a host that carries the modifiers itself (a parameter): value runs through
    modifiers, as resolved resolves them, once per target. */
void sendToTargets (const qel::Object& value, qel::OwnedVector<LinkModifier>& modifiers, ResolvedModifiers& resolved, qel::OwnedVector<LinkTarget>& targets);

/**
    The evaluation of a link of the common shape: a Real from the source, every modifier of the
    source's list active and with a real step, and one target without modifiers that takes Reals.
    send does what sendToTargets and the target's receiveValue do for it (the same values written
    to the same holders, the target's setValue called the same way) without finding the shape
    again: the objects it was found for are compared at each evaluation, and any difference (a
    modifier added, replaced or switched off, another holder, another target or a second one)
    makes it find the shape again, or leave the evaluation to sendToTargets. Not saved.
*/
class RealLinkPath
{
public:
    /** Sends value to targets through source's modifiers as sendToTargets does; false, with
        nothing done, when the link is not of that shape (the caller then runs sendToTargets). */
    bool send (const qel::Object& value, LinkSource& source, qel::OwnedVector<LinkTarget>& targets);

private:
    struct Step
    {
        LinkModifier* modifier;
        /** Its class, so that another modifier made where a removed one was is found again. */
        qel::Class* modifierClass;
        qel::Real *output, *previousInput, *convertedInput;
    };

    // Inline in send, its only caller: it runs at every evaluation.
    inline bool fits (const qel::Object& value, const LinkSource& source, const qel::OwnedVector<LinkTarget>& targets) const;
    bool find (const qel::Object& value, LinkSource& source, const qel::OwnedVector<LinkTarget>& targets);

    /** The longest chain it takes: held in place, so that finding the shape allocates nothing. */
    static constexpr size_t maxSteps = 8;

    const LinkSource* source = nullptr;
    const qel::Object* value = nullptr;
    std::array<Step, maxSteps> steps {};
    size_t numSteps = 0;
    LinkTarget* target = nullptr;
    qel::Real *chainHolder = nullptr, *valueHolder = nullptr;
    bool found = false;
};

/** Whether every active target can take values of sourceOutputClass: it has a current value, its
    chain accepts the class, and the chain's class is its value class or converts to its current
    value. The first failure's error goes to status; all passing leaves status a success with an
    empty message. */
bool checkTargets (qel::OwnedVector<LinkTarget>& targets, qel::SuccessStatus& status, qel::Class* sourceOutputClass);

} // namespace vimor
