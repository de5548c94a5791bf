// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/Tool/Animation/CompoundCues.h"

#include "Libraries/Framework/Container/ObjectSelection.h"
#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"

#include <algorithm>
#include <cmath>

namespace vimor
{
namespace
{
// Drives cues made of other cues: children played in sequence, together or repeatedly, a transport
// played by reference, and a cue that only takes time. Lengths travel up in postUpdate, from the
// children to the parent's transport. State and position travel down in applyAtPosition, which
// synchronizes the child transports and hands them a look-ahead that predicts in the child's own
// time. The sequence needs one look-ahead for each child, matched by index, before it places them.
// A reference cue also copies its target's changes back into its own transport, with flags that
// keep the two directions from chasing each other.
constexpr double infiniteCueLength = CuePlayParameters::infiniteLength;

// A null entry counts as inactive, so the loops over the children skip both cases with one test.
bool isActiveCompoundChild (const Cue* cue)
{
    return cue != nullptr && cue->activation.getValue() != qel::ActivationState::inactive;
}

// Walks up the parents starting with object itself, so an object equal to container counts as
// inside. Null on either side gives false.
bool isInsideCompoundCue (const qel::Object* object, const qel::Object* container)
{
    for (; object != nullptr && container != nullptr; object = object->getParent())
        if (object == container)
            return true;
    return false;
}

/** Lengths add up to the infiniteCueLength length at most (two infiniteCueLength ones would overflow). */
double addCueLengths (double a, double b)
{
    return std::min (a + b, infiniteCueLength);
}

/** Gives a child its state and position from its parent (volatile: the parent's own placement). */
void placeChildCue (Cue& child, AnimationState::Value state, double position, CueTransportLookAhead* lookAhead, int frameNumber)
{
    // A negative position becomes 0. One can come from RepeatCueTransportLookAhead, whose fmod
    // keeps the sign of a negative prediction.
    child.transport.synchronize (state, std::max (0.0, position), lookAhead, frameNumber);
}

/** Sets a cue's length as its own volatile change, when it differs. */
void setCompoundCueLength (CueTransport& transport, double length)
{
    // The compound cues call this on their updates, so an unchanged length has to return before a
    // transaction is opened.
    if (transport.getLength() == length)
        return;
    qel::VolatileTransactionBuilder transaction (transport);
    transport.length.setValue (length, true);
}
} // namespace

//==============================================================================
void CueLoopMode::addValues (qel::EnumerationClass& cls)
{
    cls.addValue ("repetitions", repetitions);
    cls.addValue ("totalTime", totalTime);
}

double SequenceCueTransportLookAhead::predictPosition (double secondsAhead)
{
    // With start 2 and length 3, a sequence prediction of 4 gives 2, one of 1 gives 0 and one of 9
    // gives 3. The inner max keeps the upper limit from falling below the lower one, which jlimit
    // requires.
    return juce::jlimit (0.0, std::max (0.0, length), DecoratorCueTransportLookAhead::predictPosition (secondsAhead) - start);
}

double RepeatCueTransportLookAhead::predictPosition (double secondsAhead)
{
    // The pointer is weak: once the inner cue is gone the length counts as 0, and so does the
    // prediction.
    auto* inner = dynamic_cast<Cue*> (innerCue.get());
    const double length = inner != nullptr ? inner->transport.getLength() : 0.0;
    // With an inner length of 2, a prediction of 5 becomes 1, and exactly 4 becomes 0, the start
    // of the third pass.
    const double decorated = DecoratorCueTransportLookAhead::predictPosition (secondsAhead);
    // The remainder by 0 has no value: an empty inner cue stays at its start.
    return length > 0.0 ? std::fmod (decorated, length) : 0.0;
}

//==============================================================================
void SequenceCue::declareVariables (qel::DeclarationContext& c)
{
    c.readOnlyVariable (&SequenceCue::currentCue, "PositiveInteger", "currentCue");
}

SequenceCue::SequenceCue()
{
    qel::parentDeclaredMembers (*this);
    lookAheads.setParent (this);
}

SequenceCue::~SequenceCue()
{
    lookAheads.clear (false);
}

SequenceCueTransportLookAhead* SequenceCue::getChildLookAhead (int index) const
{
    // Null also covers a child added since the last updateLength, which has no look-ahead yet.
    return index >= 0 && index < lookAheads.size() ? lookAheads.get (index) : nullptr;
}

void SequenceCue::updateLength()
{
    // There is one look-ahead for each entry of cues, inactive and null ones included, so that an
    // index means the same child in both lists. Only the tail grows or shrinks; the loop below
    // rewrites the values by index.
    while (lookAheads.size() > cues.size())
        lookAheads.removeLast (false);
    while (lookAheads.size() < cues.size())
        lookAheads.append (static_cast<SequenceCueTransportLookAhead*> (qel::classOf<SequenceCueTransportLookAhead>()->createObject (nullptr)), false);

    double sum = 0.0;
    for (int i = 0; i < cues.size(); ++i)
    {
        auto* child = cues.get (i);
        if (! isActiveCompoundChild (child))
            continue; // takes no time; its look-ahead stays as it was
        auto* lookAhead = lookAheads.get (i);
        // Active children of lengths 2 and 3 get the starts 0 and 2, and the sum ends at 5.
        lookAhead->start = sum;
        lookAhead->length = child->transport.getLength();
        lookAhead->sourceLookAhead.set (transport.getLookAhead(), false);
        sum = addCueLengths (sum, lookAhead->length);
    }
    setCompoundCueLength (transport, sum);
}

void SequenceCue::postUpdate (FrameInformation& frame)
{
    // The length is set first, so the base update already runs with the new sum.
    updateLength();
    CompositeCue::postUpdate (frame);
}

qel::Object* SequenceCue::getTargetAutomation (qel::Object*, qel::VariableDependenciesDeclarator&)
{
    return nullptr;
}

// Adds up the lengths of the active children and compares x with each child's span from e up to,
// but not including, e + length. With lengths 2 and 3 and x = 2.5, the first child is finalized at
// 2, the second gets the state at 0.5, and currentCue becomes 1.
void SequenceCue::applyAtPosition (AnimationState::Value state, double x, int frameNumber)
{
    if (state == AnimationState::ready)
        return resetChildren();
    if (state == AnimationState::finalized)
        return finalizeChildren();
    // Readying and finalizing above work without a look-ahead; placing the children needs one to
    // hand on.
    if (transport.getLookAhead() == nullptr)
        return;

    // Children may have come or gone since the last update, and the loop below reads a look-ahead
    // for each active index.
    if (lookAheads.size() != cues.size())
        updateLength();
    double e = 0.0;
    int current = 0;
    for (int i = 0; i < cues.size(); ++i)
    {
        auto* child = cues.get (i);
        if (! isActiveCompoundChild (child))
            continue;
        const double length = child->transport.getLength();
        // Set again at each placement, because the transport may have been given another
        // look-ahead since updateLength ran.
        lookAheads.get (i)->sourceLookAhead.set (transport.getLookAhead(), false);
        // At a shared border the earlier child is finalized and the later one starts at 0. A child
        // of length 0 has an empty span, so it goes straight from ready to finalized and never
        // becomes current.
        if (x < e)
            placeChildCue (*child, AnimationState::ready, 0.0, lookAheads.get (i), frameNumber);
        else if (x >= addCueLengths (e, length))
            placeChildCue (*child, AnimationState::finalized, length, lookAheads.get (i), frameNumber);
        else
        {
            placeChildCue (*child, state, x - e, lookAheads.get (i), frameNumber);
            current = i;
        }
        // The same capped sum as in updateLength. Behind an endless child e stays at
        // infiniteCueLength, so the later children remain ready for any x below that.
        e = addCueLengths (e, length);
    }
    // Written only when it differs, to avoid a change at each placement. An x past the last child
    // leaves current at 0.
    if (currentCue.getValue() != current)
        currentCue.setValue (current, true);
}

//==============================================================================
void SimultaneousCue::postUpdate (FrameInformation& frame)
{
    CompositeCue::postUpdate (frame);
    // Starting from 0 gives a cue without active children the length 0.
    double longest = 0.0;
    for (int i = 0; i < cues.size(); ++i)
        if (auto* child = cues.get (i); isActiveCompoundChild (child))
            longest = std::max (longest, child->transport.getLength());
    setCompoundCueLength (transport, longest);
}

qel::Object* SimultaneousCue::getTargetAutomation (qel::Object* target, qel::VariableDependenciesDeclarator& declarator)
{
    // Asks the children in order, inactive ones included. The first answer that is not null wins,
    // so the order decides when several children could give one.
    for (int i = 0; i < cues.size(); ++i)
        if (auto* child = cues.get (i))
            if (auto* automation = child->getTargetAutomation (target, declarator))
                return automation;
    return nullptr;
}

void SimultaneousCue::applyAtPosition (AnimationState::Value state, double x, int frameNumber)
{
    if (state == AnimationState::ready)
        return resetChildren();
    if (state == AnimationState::finalized)
        return finalizeChildren();
    // The children start together with this cue, so their time is its time and they can share its
    // look-ahead unshifted.
    auto* lookAhead = transport.getLookAhead();
    if (lookAhead == nullptr)
        return;
    for (int i = 0; i < cues.size(); ++i)
    {
        auto* child = cues.get (i);
        if (! isActiveCompoundChild (child))
            continue;
        const double length = child->transport.getLength();
        // With lengths 2 and 5 and x = 3, the first child is finalized at 2 and the second gets
        // the state at 3. An x equal to the length already finalizes.
        if (x < length)
            placeChildCue (*child, state, x, lookAhead, frameNumber);
        else
            placeChildCue (*child, AnimationState::finalized, length, lookAhead, frameNumber);
    }
}

//==============================================================================
void RepeatCue::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&RepeatCue::loopMode, "CueLoopMode", "loopMode");
    c.variable (&RepeatCue::repetitions, "StrictlyPositiveInteger", "repetitions", { { "default", "1" } });
    c.variable (&RepeatCue::cue, "OwnedPointer(Cue)", "cue", { { "displayInElementTree", "True" } });
}

RepeatCue::RepeatCue()
{
    qel::parentDeclaredMembers (*this);
    repetitions.setValue (1, false);
    lookAhead.setParent (this);
}

RepeatCue::~RepeatCue()
{
    // lookAhead is declared after cue and would be destroyed before it. Releasing the inner cue
    // here lets it go while the look-ahead handed to its transport still exists.
    cue.set (nullptr, false);
}

Cue* RepeatCue::getInnerCue() const
{
    return cue.get();
}

bool RepeatCue::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    // The type is tested before getString is asked, so a loopMode saved in another form goes to
    // the base class like any other variable.
    if (name == "loopMode" && importer.getCurrentKind() == qel::State::Type::stringType && importer.getCurrentState()->getString() == "infinite")
        return true; // a mode of older versions: the mode stays as it is
    return Cue::loadVariable (importer, name);
}

void RepeatCue::childChanged (qel::Object* child, qel::Object* origin)
{
    // The origin test lets only a change of the pointer itself through, not one that comes from
    // inside the inner cue.
    if (child == &cue && origin == &cue)
    {
        // Held weakly, so a former inner cue that has been destroyed reads as null and is skipped
        // below.
        auto* previous = dynamic_cast<Cue*> (previousInnerCue.get());
        auto* inner = getInnerCue();
        if (inner != previous)
        {
            if (inner != nullptr)
                inner->parameters.looping.setValue (false, true);
            // The looping flags' editability follows the new owner: their views ask again.
            for (auto* announced : { previous, inner })
                if (announced != nullptr)
                    announced->parameters.looping.changed();
            // Remembered so that a further notice with the same inner cue neither resets looping
            // nor announces it again.
            previousInnerCue.set (inner, false);
        }
    }
    Cue::childChanged (child, origin);
}

bool RepeatCue::isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    if (variable == &repetitions)
    {
        // Declared before the mode is read and whatever it is, so a switch in either direction
        // affects the answer.
        declarator.declareDependency (const_cast<CueLoopMode*> (&loopMode));
        if (loopMode.getValue() != CueLoopMode::repetitions)
            return false;
    }
    return Cue::isVariableEditable (variable, declarator);
}

void RepeatCue::declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator)
{
    // The pointer is declared along with the inner cue's own dependencies, so replacing the cue
    // counts as much as a change inside it.
    declarator.declareDependency (&cue);
    if (auto* inner = getInnerCue())
        inner->declareVariableDependencies (declarator);
    Cue::declareVariableDependencies (declarator);
}

void RepeatCue::postUpdate (FrameInformation& frame)
{
    // In the totalTime mode, or without an inner cue, the length stays as it was set.
    if (auto* inner = getInnerCue(); inner != nullptr && loopMode.getValue() == CueLoopMode::repetitions)
    {
        const double innerLength = inner->transport.getLength();
        const double product = (double) repetitions.getValue() * innerLength;
        // Three repetitions of a cue of length 2 give 6. An endless inner cue gives
        // infiniteCueLength whatever the count, and larger products are cut to it.
        setCompoundCueLength (transport, innerLength >= infiniteCueLength || product > infiniteCueLength ? infiniteCueLength : product);
    }
    Cue::postUpdate (frame);
}

bool RepeatCue::checkValidity (qel::SuccessStatus& status)
{
    if (! Cue::checkValidity (status))
        return false;
    auto* inner = getInnerCue();
    if (inner == nullptr)
    {
        status.setError ("Missing inner cue to loop.");
        return false;
    }
    // Reached only when the own checks have passed, so the inner cue's status does not cover an
    // earlier error of this cue.
    inner->status.copyTo (status);
    return ! status.isError();
}

juce::String RepeatCue::getDefaultLabel() const
{
    if (auto* inner = getInnerCue())
        return "Repeat (" + inner->getFriendlyName() + ")";
    return Cue::getDefaultLabel();
}

void RepeatCue::collectTargets (qel::ObjectSelection& targets)
{
    if (auto* inner = getInnerCue())
        inner->collectTargets (targets);
}

bool RepeatCue::isTarget (qel::Object* object, bool deep, qel::VariableDependenciesDeclarator& declarator)
{
    // Declared before the null test, so the answer also depends on the pointer while there is no
    // inner cue.
    declarator.declareDependency (&cue);
    auto* inner = getInnerCue();
    return inner != nullptr && inner->isTarget (object, deep, declarator);
}

qel::Object* RepeatCue::getTargetAutomation (qel::Object*, qel::VariableDependenciesDeclarator&)
{
    return nullptr;
}

bool RepeatCue::isLengthEditable() const
{
    return loopMode.getValue() == CueLoopMode::totalTime;
}

bool RepeatCue::hasFiniteLength() const
{
    return false;
}

void RepeatCue::applyAtPosition (AnimationState::Value state, double, int frameNumber)
{
    auto* inner = getInnerCue();
    if (inner == nullptr)
        return;
    // The position parameter is left unnamed because the place comes from the look-ahead, asked 0
    // seconds ahead. Position and later predictions thus go through the same modulo. Both pointers
    // have to be set before predictPosition is called.
    lookAhead.sourceLookAhead.set (transport.getLookAhead(), false);
    lookAhead.innerCue.set (inner, false);
    placeChildCue (*inner, state, lookAhead.predictPosition (0.0), &lookAhead, frameNumber);
}

//==============================================================================
void ReferenceCue::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ReferenceCue::target, "WeakPointer(CueTransport)", "target", { { "advanced", "True" } });
}

ReferenceCue::ReferenceCue()
{
    qel::parentDeclaredMembers (*this);
}

ReferenceCue::~ReferenceCue()
{
    detachFromAll();
}

CueTransport* ReferenceCue::getTargetTransport() const
{
    // A target that is gone or is not a CueTransport gives null, which the callers treat as no
    // target.
    return dynamic_cast<CueTransport*> (const_cast<qel::ObjectWeakPointer&> (target).get());
}

Cue* ReferenceCue::getTargetOwner() const
{
    auto* transportPlayed = getTargetTransport();
    // Only the direct parent counts: a transport held by something other than a cue has no owner
    // here.
    return transportPlayed != nullptr ? dynamic_cast<Cue*> (transportPlayed->getParent()) : nullptr;
}

// Climbs from this cue through its parents and compares their transports with the target. It looks
// at enclosing cues only; a round trip through another reference cue is stopped by the placing
// flag instead.
bool ReferenceCue::isCyclic() const
{
    auto* played = getTargetTransport();
    if (played == nullptr)
        return false;
    // Its own transport or an enclosing cue's: placing it would place this cue again.
    for (const qel::Object* above = this; above != nullptr; above = above->getParent())
        if (auto* enclosing = dynamic_cast<const Cue*> (above); enclosing != nullptr && &enclosing->transport == played)
            return true;
    return false;
}

void ReferenceCue::declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator)
{
    declarator.declareDependency (&target);
    Cue::declareVariableDependencies (declarator);
}

void ReferenceCue::copyFrom (CueTransport& source, int what)
{
    // Writing to the own transport can bring notices back to this cue while it is still copying;
    // the flag drops them.
    if (copying || &source == &transport)
        return;
    copying = true;
    {
        qel::VolatileTransactionBuilder transaction (transport);
        ScopedUpdatingFlag updating (transport);
        // what combines Copied bits: copyPosition | copyLength is 3, for example. Each value is
        // written only when it differs, so a notice that brings back the present value changes
        // nothing.
        if ((what & copyLength) != 0 && transport.getLength() != source.getLength())
            transport.length.setValue (source.getLength(), true);
        if ((what & copyPosition) != 0 && transport.getPosition() != source.getPosition())
            transport.position.setValue (source.getPosition(), true);
        if ((what & copyTimeBase) != 0 && ! transport.timeBase.equals (source.timeBase))
            source.timeBase.copyTo (transport.timeBase);
    }
    copying = false;
}

void ReferenceCue::postUpdate (FrameInformation& frame)
{
    auto* played = getTargetTransport();
    // Compared at each update, so a target that was set, replaced or cleared is picked up here.
    if (played != watched.get())
    {
        if (auto* old = watched.get())
            detachFrom (old);
        // The own transport is remembered too, though neither copied nor attached, so the next
        // update finds no difference.
        watched.set (played, false);
        if (played != nullptr && played != &transport)
        {
            // The values are copied once at the start, because objectChanged only brings later
            // changes.
            copyFrom (*played, copyPosition | copyLength | copyTimeBase);
            attachTo (played, false);
        }
    }
    Cue::postUpdate (frame);
}

void ReferenceCue::objectChanged (qel::Object* viewed, qel::Object* changed)
{
    auto* source = dynamic_cast<CueTransport*> (viewed);
    // Drops notices from a transport that is no longer the one watched.
    if (source == nullptr || source != watched.get() || changed == nullptr)
        return;
    // Position and length are compared directly. A time base may report a change of something
    // inside it, so its whole subtree counts.
    if (changed == &source->position)
        copyFrom (*source, copyPosition);
    else if (changed == &source->length)
        copyFrom (*source, copyLength);
    else if (isInsideCompoundCue (changed, &source->timeBase))
        copyFrom (*source, copyTimeBase);
}

bool ReferenceCue::checkValidity (qel::SuccessStatus& status)
{
    // Tested ahead of the base check, so a missing target is reported before any other error.
    if (getTargetTransport() == nullptr)
    {
        status.setError ("No target");
        return false;
    }
    if (! Cue::checkValidity (status))
        return false;
    if (isCyclic())
    {
        status.setError ("Cyclic cue reference");
        return false;
    }
    return true;
}

juce::String ReferenceCue::getDefaultLabel() const
{
    if (auto* owner = getTargetOwner())
        return owner->getFriendlyName();
    if (auto* played = getTargetTransport())
        return played->getFriendlyName();
    return Cue::getDefaultLabel();
}

void ReferenceCue::collectTargets (qel::ObjectSelection& targets)
{
    if (auto* played = getTargetTransport())
        targets.add (played, true, true);
}

bool ReferenceCue::isTarget (qel::Object* object, bool deep, qel::VariableDependenciesDeclarator& declarator)
{
    declarator.declareDependency (&target);
    auto* played = getTargetTransport();
    if (played == nullptr || object == nullptr)
        return false;
    // The walk goes up from object, so deep accepts the target transport and whatever lies inside
    // it; otherwise only the transport itself matches.
    return deep ? isInsideCompoundCue (object, played) || played == object : played == object;
}

qel::Object* ReferenceCue::getTargetAutomation (qel::Object* object, qel::VariableDependenciesDeclarator& declarator)
{
    declarator.declareDependency (&target);
    auto* owner = getTargetOwner();
    // The owner may be a reference cue that leads back here. The flag makes the second visit
    // return null, which ends the round.
    if (owner == nullptr || askingAutomation)
        return nullptr;
    askingAutomation = true;
    auto* automation = owner->getTargetAutomation (object, declarator);
    askingAutomation = false;
    return automation;
}

void ReferenceCue::applyAtPosition (AnimationState::Value state, double x, int frameNumber)
{
    auto* played = getTargetTransport();
    auto* lookAhead = transport.getLookAhead();
    // placing refuses a placement that returns to this cue while its own synchronize call is still
    // running.
    if (played == nullptr || lookAhead == nullptr || placing || isCyclic())
        return;
    placing = true;
    played->synchronize (state, std::max (0.0, x), lookAhead, frameNumber);
    placing = false;
}

//==============================================================================
bool WaitingCue::isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    return variable != &parameters && Cue::isVariableVisible (variable, declarator);
}

void WaitingCue::collectTargets (qel::ObjectSelection&)
{
}

bool WaitingCue::isTarget (qel::Object*, bool, qel::VariableDependenciesDeclarator&)
{
    return false;
}

qel::Object* WaitingCue::getTargetAutomation (qel::Object*, qel::VariableDependenciesDeclarator&)
{
    return nullptr;
}

bool WaitingCue::isLengthEditable() const
{
    return true;
}

// There is nothing to place, but the length still counts: in a sequence, a waiting cue of length 2
// starts the next active child 2 later.
void WaitingCue::applyAtPosition (AnimationState::Value, double, int)
{
}

} // namespace vimor
