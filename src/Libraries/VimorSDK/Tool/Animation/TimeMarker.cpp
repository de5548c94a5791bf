// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Tool/Animation/TimeMarker.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/Tool/Animation/Cue.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace vimor
{
// Plays the markers that a timeline move passes over, in the direction of travel.
// fireCrossedMarkers keeps asking findCrossedMarker for the next active marker between a moving
// start point and the target, and findCrossedMarker asks findNextMarker, which walks the list
// sorted by position. Each hit goes to TimeMarker::fire; afterwards the transport's position shows
// whether the action jumped elsewhere, which ends the move. The sorted list is a cache of raw
// pointers shared by the queries: changes reported to the vector empty it, and getOrderedMarkers
// rebuilds it on demand.
void TimeMarker::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("learnable", "False");
    c.attribute ("canHavePresets", "False");
}

void TimeMarker::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&TimeMarker::position, "Seconds", "position");
    c.variable (&TimeMarker::action, "OwnedPointer(TimelineAction)", "action", { { "textWhenEmpty", "\"None\"" }, { "displayAsParameterGroup", "False" } });
    c.variable (&TimeMarker::breaking, "Boolean", "breaking");
    c.variable (&TimeMarker::moveTimelineToMarker, "Trigger", "moveTimelineToMarker");
    c.variable (&TimeMarker::information, "MultiLineString", "information");
}

TimeMarker::TimeMarker()
{
    qel::parentDeclaredMembers (*this);
}

TimeMarker::TimeMarker (const juce::String& name, double seconds, bool isBreaking)
    : TimeMarker()
{
    label.setValue (name, false);
    position.setValue (seconds, false);
    breaking.setValue (isBreaking, false);
}

TimeMarker::~TimeMarker()
{
    action.set (nullptr, false);
}

void TimeMarker::fire (TimeMarkerVector& markers, CueTransport& transport)
{
    // The position is written before the action runs, so the action starts from the marker's time
    // and fireCrossedMarkers can detect a jump by comparing positions afterwards.
    transport.position.setValue (getPosition(), true);
    if (auto* performed = action.get())
        performed->perform (markers, *this, transport);
    // Pausing comes last, so paused is the final state requested even if the action asked for
    // another one.
    if (breaking.getValue())
        transport.setState (AnimationState::paused, true);
}

void TimeMarker::childChanged (qel::Object* child, qel::Object* origin)
{
    // Only a marker held directly by a TimeMarkerVector has an order to invalidate; any other
    // parent is left alone.
    if (child == &position)
        if (auto* markers = dynamic_cast<TimeMarkerVector*> (getParent()))
            markers->invalidateOrder();
    // Unlike fire, this only moves the cue's transport, and pauses it for a breaking marker: the
    // marker's action is not performed.
    if (child == &moveTimelineToMarker && isRenderingServiceThread())
    {
        auto* cue = dynamic_cast<Cue*> (getParent());
        if (cue == nullptr)
            cue = findParentOfClass<Cue>();
        if (cue != nullptr)
        {
            qel::VolatileTransactionBuilder transaction (*cue);
            cue->transport.position.setValue (getPosition(), true);
            if (breaking.getValue())
                cue->transport.setState (AnimationState::paused, true);
        }
    }
    PositionedKey::childChanged (child, origin);
}

//==============================================================================
const std::vector<TimeMarker*>& TimeMarkerVector::getOrderedMarkers()
{
    // Markers are counted objects whose changes need not reach the vector: check the order too.
    auto isOrdered = [this] {
        // Equal positions count as ordered, so markers sharing a time do not force a rebuild on
        // every query.
        for (size_t i = 1; i < ordered.size(); ++i)
            if (ordered[i - 1]->getPosition() > ordered[i]->getPosition())
                return false;
        return true;
    };
    if ((int) ordered.size() != size() || ! isOrdered())
    {
        // A list that is stale but not empty was never passed through invalidateOrder, so the key
        // index may be out of date too and has to be dropped before sorting.
        if (! ordered.empty())
            invalidateSortedKeys();
        sortKeys();
        ordered.clear();
        // The cast holds because getKeys returns this vector, whose elements are TimeMarkers.
        for (int i = 0; i < getNumKeys(); ++i)
            ordered.push_back (static_cast<TimeMarker*> (getSortedKey (i)));
    }
    return ordered;
}

void TimeMarkerVector::invalidateOrder() noexcept
{
    ordered.clear();
    invalidateSortedKeys();
}

void TimeMarkerVector::childChanged (qel::Object* child, qel::Object* origin)
{
    // The order is dropped before the base class is told, so a query made during that call already
    // rebuilds from the new state.
    invalidateOrder();
    qel::OwnedVector<TimeMarker>::childChanged (child, origin);
}

void TimeMarkerVector::onChanged()
{
    invalidateOrder();
    qel::OwnedVector<TimeMarker>::onChanged();
}

TimeMarker* TimeMarkerVector::findNextMarker (double x, bool wrap, bool backward, bool skipInactive)
{
    const auto& markers = getOrderedMarkers();
    if (markers.empty())
        return nullptr;
    auto usable = [skipInactive] (TimeMarker* m) { return ! (skipInactive && m->isInactive()); };

    if (! backward)
    {
        // The comparison is strict, so a marker exactly at x is not returned. With active markers
        // at 2, 5 and 8, x = 5 gives 8; x = 8 gives 2 with wrap and null without.
        for (auto* m : markers)
            if (m->getPosition() > x && usable (m))
                return m;
        auto* first = markers.front();
        return wrap && first->getPosition() < x && usable (first) ? first : nullptr;
    }
    for (auto it = markers.rbegin(); it != markers.rend(); ++it)
        if ((*it)->getPosition() < x && usable (*it))
            return *it;
    auto* last = markers.back();
    return wrap && last->getPosition() > x && usable (last) ? last : nullptr;
}

TimeMarker* TimeMarkerVector::findCrossedMarker (double from, double speed, bool looping, double to)
{
    // Without a direction there is no next marker to look for.
    if (speed == 0.0)
        return nullptr;
    auto* m = findNextMarker (from, looping, speed < 0.0, true);
    if (m == nullptr)
        return nullptr;

    const double e = m->getPosition();
    const double ulps = 5.0 * std::ldexp (1.0, -52);
    if (speed > 0.0)
    {
        // The threshold lies a relative 5 * 2^-52 before the marker, so a move ending at 10 minus
        // rounding error still reaches a marker at 10. At 0 a relative margin would vanish, hence
        // the fixed one. Requiring threshold > from keeps a move that starts on the marker from
        // crossing it again.
        const double threshold = e == 0.0 ? -std::ldexp (1.0, -52) : e * (1.0 - ulps);
        if (to >= threshold && threshold > from)
            return m;
        // When looping, a target below the start means the move ran past the end. From 9 to 1, a
        // marker at 9.5 is crossed before the wrap and one at 0.5 after it, but one at 3 is not.
        if (looping && from > to && (threshold > from || to >= threshold))
            return m;
        return nullptr;
    }
    // Mirror image for backward play: the threshold lies just above the marker.
    const double threshold = e == 0.0 ? std::ldexp (1.0, -52) : e * (1.0 + ulps);
    if (threshold >= to && from > threshold)
        return m;
    if (looping && to > from && (from > threshold || threshold >= to))
        return m;
    return nullptr;
}

bool TimeMarkerVector::fireCrossedMarkers (CueTransport& transport, double speed, bool looping, double& target)
{
    double from = transport.getPosition();
    if (! std::isfinite (from) || ! std::isfinite (target))
    {
        if (auto* context = qel::getExecutionContext())
            context->error ("Cannot move " + transport.getFriendlyName() + " from " + juce::String (from) + " to " + juce::String (target) + " s");
        return true;
    }
    for (int i = 0; i < maximumCrossedMarkers; ++i)
    {
        auto* m = findCrossedMarker (from, speed, looping, target);
        if (m == nullptr)
            return false;
        m->fire (*this, transport);
        // Exact comparison is intended: fire has just stored this very value, so a difference
        // means that the action moved the transport.
        if (m->breaking.getValue() || transport.getPosition() != m->getPosition())
            return true;
        // The next search starts at this marker, and the strict comparison in findNextMarker keeps
        // it from being found again.
        from = m->getPosition();
    }
    return false;
}

void TimeMarkerVector::performCrossedMarkerActions (double from, double to, double speed)
{
    for (int i = 0; i < maximumCrossedMarkers; ++i)
    {
        auto* m = findCrossedMarker (from, speed, false, to);
        if (m == nullptr)
            return;
        if (auto* performed = m->action.get())
        {
            // Each action gets a fresh transport, so a jump or state change aimed at the timeline
            // is discarded and cannot affect the next marker. Actions that reach other objects,
            // such as a trigger or another cue, still take effect.
            auto scratch = std::make_unique<CueTransport>();
            performed->perform (*this, *m, *scratch);
        }
        from = m->getPosition();
    }
}

void TimeMarkerVector::adjustPrediction (CueTransport& transport, CuePlayParameters& parameters, double& predicted)
{
    auto* m = findCrossedMarker (transport.getPosition(), parameters.getSignedSpeed(), parameters.looping.getValue(), predicted);
    if (m == nullptr)
        return;
    // This runs before the goto correction, which then adds no overshoot. For a marker at 10 with
    // a goto to 3 and a prediction of 12, a breaking marker gives 10 and then 3, a plain one 3 +
    // (12 - 10) = 5.
    if (m->breaking.getValue())
        predicted = m->getPosition();
    if (auto* jump = dynamic_cast<GotoTimelineAction*> (m->action.get()))
        if (jump->cue.get() == nullptr)
            if (auto* destination = jump->position.get())
                predicted = destination->getTime (transport) + (predicted - m->getPosition());
}

void TimeMarkerVector::resetLoops()
{
    qel::VolatileTransactionBuilder transaction (*this);
    for (int i = 0; i < size(); ++i)
        if (auto* marker = get (i))
            if (auto* loop = dynamic_cast<LoopTimelineAction*> (marker->action.get()))
                loop->ignoreNextTime.setValue (false, true);
}

} // namespace vimor
