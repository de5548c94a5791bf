// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Tool/Animation/ElementTrack.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Object/View.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/VimorSDK/Element/ElementNames.h"
#include "Libraries/VimorSDK/File/DataService.h"
#include "Libraries/VimorSDK/Tool/Animation/Cue.h"
#include "Libraries/VimorSDK/Tool/Animation/TimelineCue.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace vimor
{
namespace
{
// Automates one element along a timeline: for a given position it picks the governing block, whose
// footage then writes to the element's activation, intensity and transport. Update and preload
// resolve the target handles and hand the transport and its length down to the blocks;
// applyAtPosition relies on both when it searches the blocks and applies the result. Changes climb
// the other way: a new media length or an edited play parameter reaches the block, which refits an
// automatic length. The track's look-ahead maps the cue's predictions through the same blocks.
constexpr double largest = std::numeric_limits<double>::max();

/** The cue holding object: its parent when that is a cue, else the nearest cue above. */
Cue* findOwningCue (const qel::Object& object)
{
    if (auto* cue = dynamic_cast<Cue*> (object.getParent()))
        return cue;
    return object.findParentOfClass<Cue>();
}
} // namespace

void ElementTrackBlock::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("canHavePresets", "False");
}

void ElementTrackBlock::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ElementTrackBlock::position, "Seconds", "position");
    c.variable (&ElementTrackBlock::autoLength, "Boolean", "autoLength", { { "default", "True" } });
    c.variable (&ElementTrackBlock::length, "Seconds", "length");
    c.variable (&ElementTrackBlock::footage, "Footage", "footage");
}

ElementTrackBlock::ElementTrackBlock()
{
    autoLength.setValue (true, false);
    qel::parentDeclaredMembers (*this);
}

double ElementTrackBlock::getEnd() const noexcept
{
    // Infinity is folded into the one value that clampOverlappingWindows compares with to
    // recognise an endless block.
    const double l = length.getValue();
    if (l == largest || std::isinf (l))
        return largest;
    return position.getValue() + l;
}

double ElementTrackBlock::getUnloadEnd() const noexcept
{
    // The unload time is 0 while the option or its switch is off, so this then equals the plain
    // end. A block at 10 of length 5 with a 2 s unload gives 17.
    return position.getValue() + length.getValue() + footage.activation.getUnloadTime();
}

void ElementTrackBlock::setPositionAndLength (double newPosition, double newLength)
{
    auto& p = footage.position;
    position.setValue (newPosition, true);
    // The media length is read again first, because the choice below compares it with the media
    // position reached at the block's end. With in 2, speed 2 and a new length of 5, that position
    // is 2 + 5 * 2 = 12.
    p.updateTargetLength();
    const double end = p.getIn() + newLength * p.speed.getValue();
    const double t = p.targetLength.getValue();
    const bool automated = p.automateTransport.getValue();
    if (t + 1e-9 > end && automated)
    {
        // The media covers the requested stretch. Media of 20 gets an enabled out at 12; media of
        // 12 ends there by itself, so out stays disabled. The 1e-9 margins keep rounding from
        // cutting media that fits exactly.
        p.out.enabled.setValue (t - 1e-9 > end, true);
        p.out->setValue (end, true);
        autoLength.setValue (true, true);
    }
    else
        autoLength.setValue (newLength == 0.0 && automated && ! (p.looping.getValue() && newLength > p.getPlayDuration()), true);
    // Written last so that the requested length has the final word: switching autoLength on makes
    // childChanged recompute length, while a change of length itself triggers no recomputation.
    length.setValue (newLength, true);
}

void ElementTrackBlock::transformPosition (double offset, double scale)
{
    PositionedKey::transformPosition (offset, scale);
    // Stretching by 2 halves the speed, so the same media fills twice the time. The scale must not
    // be 0. An automatic length is not multiplied below because it follows the play duration,
    // which the new speed changes; scaling it as well would count the stretch twice.
    footage.position.speed.setValue (footage.position.speed.getValue() / scale, true);
    if (! autoLength.getValue())
        length.setValue (length.getValue() * scale, true);
}

void ElementTrackBlock::apply (double u, AnimationState::Value state, CueTransportLookAhead* lookAhead, ElementAutomationTarget& target, int frameNumber, bool forceNotify)
{
    footage.apply (u, length.getValue(), state, lookAhead, target, frameNumber, forceNotify);
}

bool ElementTrackBlock::load (qel::ObjectImporter& importer)
{
    // The saved state is kept at hand because the loaded length can no longer show that a negative
    // number was stored. Reporting one leaves the result of the base load unchanged.
    const auto* saved = importer.getCurrentState();
    const bool beforeAutoLength = saved != nullptr && saved->getVersion() == 0;
    const bool ok = PositionedKey::load (importer);
    if (auto* savedLength = saved != nullptr ? saved->findVariablePointer ("length") : nullptr)
        if ((savedLength->getType() == qel::State::Type::realType || savedLength->getType() == qel::State::Type::integerType) && savedLength->getReal() < 0.0)
        {
            // Seconds are never negative: the block was clamped to length 0 while loading.
            importer.getContext().error ("Block at " + juce::String (position.getValue()) + " has the negative length " + juce::String (savedLength->getReal()) + ": its length is 0");
        }
    if (beforeAutoLength)
    {
        // The constructor left autoLength on, which would let a later recomputation replace the
        // stored length. It stays on when the transport is automated and the stored length equals
        // the play duration exactly: 5 against 5 remains automatic, 5 against 8 becomes manual and
        // keeps its 5.
        auto& p = footage.position;
        if (! (p.getPlayDuration() == length.getValue() && p.automateTransport.getValue()))
            autoLength.setValue (false, true);
    }
    return ok;
}

void ElementTrackBlock::recomputeLength()
{
    // While the guard is set, childChanged skips its length handling, so the write below cannot
    // start another recomputation.
    const juce::ScopedValueSetter<bool> guard (updatingLength, true);
    qel::VolatileTransactionBuilder transaction (length);
    // A play duration of 0 gives nothing to follow, for instance while no media length is known,
    // so the current length is kept.
    if (const double d = footage.position.getPlayDuration(); d != 0.0)
        length.setValue (d, true);
}

void ElementTrackBlock::childChanged (qel::Object* child, qel::Object* origin)
{
    auto& p = footage.position;
    if (! updatingLength)
    {
        if (autoLength.getValue())
        {
            bool recompute = false;
            if (origin == &p.targetLength)
            {
                // The first media length to arrive does not override a length the block already
                // has. A block loaded with length 5 just records a change from 0 to 20, and a
                // later change to 30 refits it; a new block of length 0 is refitted at once by the
                // 20.
                const double t = p.targetLength.getValue();
                if (lastTargetLength != t && (lastTargetLength != 0.0 || length.getValue() == 0.0))
                {
                    p.applyDefaultOut();
                    recompute = true;
                }
                // Recorded even when the refit was skipped, so that the next change is recognised
                // as a real change of media.
                lastTargetLength = t;
            }
            else if (origin == &autoLength || (origin != nullptr && qel::Object::isDescendantOf (origin, &p, false) && origin->isEditableIgnoringDependencies()))
                recompute = true;
            if (recompute)
                recomputeLength();
        }
        // Switching transport automation off also ends the automatic length, which depends on it.
        // Switching it on brings the automatic length back when the block already has exactly the
        // play duration, so a length set by hand is not overwritten. The guard is needed because
        // writing autoLength would re-enter this method.
        if (origin == &p.automateTransport && p.automateTransport.getValue() != autoLength.getValue())
        {
            const juce::ScopedValueSetter<bool> guard (updatingLength, true);
            qel::VolatileTransactionBuilder transaction (autoLength);
            const double d = p.getPlayDuration();
            autoLength.setValue (p.automateTransport.getValue() && d == length.getValue(), true);
            if (autoLength.getValue() && d != 0.0)
                length.setValue (d, true);
        }
    }
    PositionedKey::childChanged (child, origin);
}

bool ElementTrackBlock::isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    if (! PositionedKey::isVariableEditable (variable, declarator))
        return false;
    // The two answers form a chain: with automateTransport off, autoLength is locked, and since
    // childChanged has turned it off, length is open to editing. The dependency is declared before
    // the value is read, so that the answer is tied to the switch it came from.
    if (variable == &length)
    {
        declarator.declareDependency (const_cast<qel::Boolean*> (&autoLength));
        return ! autoLength.getValue();
    }
    if (variable == &autoLength)
    {
        declarator.declareDependency (const_cast<qel::Boolean*> (&footage.position.automateTransport));
        return footage.position.automateTransport.getValue();
    }
    return true;
}

void ElementTrackBlock::declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator)
{
    declarator.declareDependency (&position);
    declarator.declareDependency (&length);
    PositionedKey::declareVariableDependencies (declarator);
}

juce::String ElementTrackBlock::getDefaultLabel() const
{
    return "Position: " + position.toString() + ", Length: " + length.toString();
}

//==============================================================================
double ElementTrackCueTransportLookAhead::getSpeed()
{
    // Takes the timeline position as it is now, a prediction 0 seconds ahead, and finds the block
    // there. A source speed of 1 over footage playing backward at speed 2 gives -2; in a gap the
    // factor stays 1 and the source's speed passes through.
    auto* source = dynamic_cast<CueTransportLookAhead*> (sourceLookAhead.get());
    auto* track = dynamic_cast<ElementTrack*> (getParent());
    const double a = source != nullptr ? source->predictPosition (0.0) : 0.0;
    double factor = 1.0;
    if (auto* block = track != nullptr ? track->findBlockAt (a) : nullptr)
        factor = block->footage.position.computeSpeedFactor (a - block->position.getValue(), block->length.getValue());
    return (source != nullptr ? source->getSpeed() : 1.0) * factor;
}

double ElementTrackCueTransportLookAhead::predictPosition (double secondsAhead)
{
    auto* source = dynamic_cast<CueTransportLookAhead*> (sourceLookAhead.get());
    auto* track = dynamic_cast<ElementTrack*> (getParent());
    const double a = source != nullptr ? source->predictPosition (secondsAhead) : 0.0;
    if (track == nullptr)
        return 0.0;
    // Searches as if playing, so that the prediction does not depend on the current state of the
    // timeline.
    const auto found = track->findBlockToApply (a, AnimationState::playing);
    if (found.block == nullptr)
        return 0.0;
    const double l = found.block->length.getValue();
    // The local position can lie outside the block, in its preload or unload window. For a block
    // of length 5, -2 becomes 0 and 7 becomes 5. The inner maximum keeps the bounds in order,
    // which std::clamp requires.
    return found.block->footage.position.computeTransportPosition (std::clamp (found.localPosition, 0.0, std::max (0.0, l)), l);
}

//==============================================================================
void ElementTrack::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("displayInElementTree", "False");
}

void ElementTrack::declareVariables (qel::DeclarationContext& c)
{
    c.readOnlyVariable (&ElementTrack::target, "ElementAutomationTarget", "target");
    c.variable (&ElementTrack::blocks, "OwnedVector(ElementTrackBlock)", "blocks");
    c.readOnlyVariable (&ElementTrack::customIntensityTrack, "WeakPointer(ParameterTrack)", "customIntensityTrack", { { "advanced", "True" } });
    c.readOnlyVariable (&ElementTrack::customPositionTrack, "WeakPointer(ParameterTrack)", "customPositionTrack", { { "advanced", "True" } });
}

ElementTrack::ElementTrack()
{
    qel::parentDeclaredMembers (*this);
    blocks.setFlag (qel::Object::flagPropagateChildrenChanges);
    // The look-ahead is not a declared variable, so it is given its parent by hand; both of its
    // methods reach the track through getParent.
    lookAhead.setParent (this);
}

ElementTrack::~ElementTrack()
{
    // Emptied here while the other members still exist. Left to member destruction, the blocks
    // would outlive the custom track pointers and the look-ahead, which are declared after them.
    blocks.clear (false);
}

void ElementTrack::applyAtPosition (double position, AnimationState::Value state, bool forceNotify)
{
    auto* cue = findOwningCue (*this);
    if (cue == nullptr)
        return;
    const int frame = getFrameNumber();
    // The track's look-ahead must wrap the cue's current one before a block is applied, because
    // the footage hands it on to the transport. It is replaced only when the source differs, which
    // avoids a change at each call.
    auto* source = cue->transport.getLookAhead();
    if (lookAhead.sourceLookAhead.get() != source)
        lookAhead.sourceLookAhead.set (source, true);
    // The state passed on is the one found for the block, which can differ from the timeline's: a
    // playing timeline can hold a block that is still ready or already finalized.
    const auto found = findBlockToApply (position, state);
    if (found.block != nullptr)
        found.block->apply (found.localPosition, found.state, &lookAhead, target, frame, forceNotify);
}

ElementTrack::BlockToApply ElementTrack::findBlockToApply (double x, AnimationState::Value state) const
{
    BlockToApply result;
    if (blocks.size() == 0)
        return result;
    result.state = state;
    // A timeline at rest at its start shows the earliest active block from its first moment. One
    // starting at 0 or before is paused, which lets its activation switch the element on; one
    // starting at 4 is ready and keeps the element in its state before the start.
    if (state == AnimationState::ready && x == 0.0)
    {
        if (auto* first = findFirstBlockAfter (-largest))
        {
            result.block = first;
            result.localPosition = 0.0;
            result.state = first->position.getValue() <= 0.0 ? AnimationState::paused : AnimationState::ready;
            return result;
        }
    }
    ElementTrackBlock *previous = nullptr, *current = nullptr, *next = nullptr;
    findSurroundingBlocks (x, previous, current, next);
    if (current != nullptr)
    {
        // Inside a block, ready and finalized become paused, because the footage would treat them
        // as before the start or after the end and could deactivate an element that belongs on
        // screen. At 12, a block starting at 10 gets the local position 2.
        result.block = current;
        result.localPosition = x - current->position.getValue();
        if (state == AnimationState::ready || state == AnimationState::finalized)
            result.state = AnimationState::paused;
        return result;
    }
    if (next != nullptr)
    {
        // In a gap, the next block's preload window comes first, then the previous block's unload
        // window, then waiting for the next block. Take one block from 0 to 5 with a 2 s unload
        // and another at 12 with a 3 s preload. Position 6 gives the first block at 6, 8 gives the
        // second as ready at 0, and 10 gives the second at -2, which its activation reads as
        // preloading.
        const double p = next->position.getValue();
        const double w = next->footage.activation.getPreloadTime();
        if (x < p - w)
        {
            if (previous != nullptr && x < previous->getUnloadEnd())
            {
                result.block = previous;
                result.localPosition = x - previous->position.getValue();
                return result;
            }
            result.block = next;
            result.localPosition = 0.0;
            result.state = AnimationState::ready;
            return result;
        }
        result.block = next;
        result.localPosition = x - p;
        return result;
    }
    if (previous != nullptr)
    {
        result.block = previous;
        // With nothing left to come, the last block stays in charge. Ending at 5 with a 2 s
        // unload, it gets the local position 6 at 6, still in the caller's state; from 7 on it is
        // finalized and held at its length.
        if (x >= previous->getUnloadEnd())
        {
            result.localPosition = previous->length.getValue();
            result.state = AnimationState::finalized;
        }
        else
            result.localPosition = x - previous->position.getValue();
    }
    return result;
}

ElementTrackBlock* ElementTrack::findBlockAt (double x) const
{
    // The end is exclusive, so at 5 a block from 0 to 5 gives way to one starting at 5. Where
    // blocks overlap, the first in stored order is taken.
    for (int i = 0; i < blocks.size(); ++i)
        if (auto* b = getBlock (i); b->position.getValue() <= x && x < b->getEnd())
            return b;
    return nullptr;
}

ElementTrackBlock* ElementTrack::findFirstBlockAfter (double x) const
{
    ElementTrackBlock* found = nullptr;
    double best = largest;
    for (int i = 0; i < blocks.size(); ++i)
        if (auto* b = getBlock (i); ! b->isInactive())
            if (const double s = b->position.getValue(); s > x && (found == nullptr || s < best))
            {
                found = b;
                best = s;
            }
    return found;
}

void ElementTrack::findSurroundingBlocks (double x, ElementTrackBlock*& previous, ElementTrackBlock*& current, ElementTrackBlock*& next) const
{
    previous = current = next = nullptr;
    double bestNext = largest, bestPrevious = -largest;
    for (int i = 0; i < blocks.size(); ++i)
    {
        auto* b = getBlock (i);
        if (b->isInactive())
            continue;
        // One pass fills the three results. Ties for next and previous keep the block stored
        // first, whereas for overlapping blocks the last one stored becomes current. A block of
        // length 0 starting exactly at x has already ended there, so it counts as previous.
        const double s = b->position.getValue();
        const double e = b->getEnd();
        if (s > x && s < bestNext)
        {
            next = b;
            bestNext = s;
        }
        else if (x >= e && e > bestPrevious)
        {
            previous = b;
            bestPrevious = e;
        }
        else if (s <= x && x < e)
            current = b;
    }
}

void ElementTrack::refreshTarget()
{
    // Comes first, since the blocks and the custom tracks are both fed from the handles it
    // resolves.
    target.resolveTarget();
    auto* transport = target.transport.get();
    const double length = transport != nullptr ? transport->getLength() : 0.0;
    for (int i = 0; i < blocks.size(); ++i)
    {
        auto& p = getBlock (i)->footage.position;
        // Assigned only on a difference, so that an unchanged transport does not send changes
        // through the footage at each update. A new one makes the footage read its media length by
        // itself.
        if (p.targetTransport.get() != transport)
            p.targetTransport.set (transport, true);
        // The target's length may be computed after the block found it (a compound cue sums its
        // children at its update): the footage follows it here, before the block is applied.
        if (p.targetLength.getValue() != length)
            p.updateTargetLength();
    }
    refreshCustomTracks();
}

void ElementTrack::refreshCustomTracks()
{
    if (! customTracksStale)
        return;
    // Cleared before the lookup, so that a change of target arriving meanwhile still leaves the
    // mark set for the next refresh.
    customTracksStale = false;
    auto* timeline = dynamic_cast<TimelineCue*> (getParent());
    if (timeline == nullptr)
        timeline = findParentOfClass<TimelineCue>();
    auto* intensity = target.intensity.get();
    auto* transport = target.transport.get();
    // A missing timeline or handle resets the pointer to null instead of leaving the previous
    // target's track in place.
    customIntensityTrack.set (timeline != nullptr && intensity != nullptr ? timeline->findParameterTrack (intensity) : nullptr, true);
    customPositionTrack.set (timeline != nullptr && transport != nullptr ? timeline->findParameterTrack (&transport->position) : nullptr, true);
}

juce::String ElementTrack::toString() const
{
    if (auto* e = const_cast<ElementAutomationTarget&> (target).element.get())
        return e->getFriendlyName();
    return Element::toString();
}

bool ElementTrack::load (qel::ObjectImporter& importer)
{
    if (auto* saved = importer.getCurrentState(); saved != nullptr && (saved->findVariablePointer ("position") != nullptr || saved->findVariablePointer ("length") != nullptr))
    {
        // Older tracks held a single block as variables of their own.
        auto* block = static_cast<ElementTrackBlock*> (qel::classOf<ElementTrackBlock>()->createObject (nullptr));
        // The values move into the block and are then removed from the state, so that the base
        // load does not meet them as variables of the track.
        importer.readVariable ("position", block->position);
        importer.readVariable ("length", block->length);
        saved->removeVariable ("position");
        saved->removeVariable ("length");
        saved->removeVariable ("autoLength");
        blocks.append (block, true);
    }
    customTracksStale = true;
    const bool ok = Element::load (importer);
    // Runs after the base load, when the blocks have their positions and windows.
    clampOverlappingWindows (importer.getContext());
    return ok;
}

void ElementTrack::clampOverlappingWindows (qel::ExecutionContext& context)
{
    std::vector<ElementTrackBlock*> ordered;
    for (int i = 0; i < blocks.size(); ++i)
        if (auto* block = getBlock (i); block->activation.getValue() != qel::ActivationState::inactive)
            ordered.push_back (block);
    // Sorting pointers leaves the stored order alone, which decides between overlapping blocks;
    // the stable sort keeps it for equal starts too.
    std::stable_sort (ordered.begin(), ordered.end(), [] (const ElementTrackBlock* a, const ElementTrackBlock* b) { return a->position.getValue() < b->position.getValue(); });
    for (size_t i = 1; i < ordered.size(); ++i)
    {
        auto& before = *ordered[i - 1];
        auto& after = *ordered[i];
        const double end = before.getEnd();
        const double gap = after.position.getValue() - end;
        if (end == largest || gap < 0.0) // overlapping blocks: the later one governs
            continue;
        auto& activation = before.footage.activation;
        // What remains of the gap once the next block's preload is taken out. With an end at 5 and
        // the next block at 10 preloading 3 s, 2 s are free, so an unload of 4 s shrinks to 2. A
        // preload longer than the gap leaves 0.
        const double free = std::max (0.0, gap - after.footage.activation.getPreloadTime());
        if (activation.getUnloadTime() > free)
        {
            // The next block's preload window governs where both windows meet: keep the unload
            // window out of it.
            context.error ("Block at " + juce::String (before.position.getValue()) + " has an unload window overlapping the block at " + juce::String (after.position.getValue()) + " and its preload: its unload is " + juce::String (free) + " s");
            // Setting the value is enough: an unload time above 0 means that the option and its
            // switch are both on.
            activation.unload->setValue (free, true);
        }
    }
}

void ElementTrack::childChanged (qel::Object* child, qel::Object* origin)
{
    // The handles are resolved first so that the element switched off is the one the reference
    // names now. Switching the track on again activates nothing here; that is left to the blocks.
    if (child == &activation && activation.getValue() == qel::ActivationState::inactive && isDataServiceThread())
    {
        target.resolveTarget();
        if (auto* e = target.element.get())
            e->setActive (false);
    }
    else if (child == &target)
        customTracksStale = true;
    Element::childChanged (child, origin);
}

void ElementTrack::declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator)
{
    declarator.declareDependency (&target.element);
    Element::declareVariableDependencies (declarator);
}

void ElementTrack::postUpdate (FrameInformation& frame)
{
    Element::postUpdate (frame);
    refreshTarget();
}

juce::String ElementTrack::getDefaultLabel() const
{
    auto& t = const_cast<ElementAutomationTarget&> (target);
    auto* e = t.element.get();
    if (e == nullptr && t.target.get() != nullptr)
    {
        t.target.changed(); // resolves the target again
        e = t.element.get();
    }
    if (e == nullptr)
        return "<Disconnected Track>";
    // Names the nearest element, going upward, that the element tree displays, so that the label
    // matches something visible there. If none is displayed, the automated element's own name is
    // used.
    for (auto* shown = e; shown != nullptr; shown = shown->getParentElement())
        if (isDisplayedInElementTree (shown))
            return "Track " + shown->getFriendlyName();
    return "Track " + e->getFriendlyName();
}

bool ElementTrack::preload()
{
    // Gives the blocks their transport and media length before a first update has run.
    refreshTarget();
    return true;
}

} // namespace vimor
