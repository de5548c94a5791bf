// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Tool/Animation/TimelinePosition.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Tool/Animation/CueTransport.h"
#include "Libraries/VimorSDK/Tool/Animation/TimeMarker.h"

namespace vimor
{
// Resolves a jump target to seconds, either from a stored time or from a marker that is read at
// the moment of the call, so a marker moved in between is followed.
void TimeTimelinePosition::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&TimeTimelinePosition::time, "Seconds", "time", { { "default", "0.0" } });
}

TimeTimelinePosition::TimeTimelinePosition (double seconds)
    : time (seconds)
{
    qel::parentDeclaredMembers (*this);
}

double TimeTimelinePosition::getTime (CueTransport&)
{
    return time.getValue();
}

void MarkerTimelinePosition::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&MarkerTimelinePosition::marker, "WeakPointer(TimeMarker)", "marker", { { "textWhenEmpty", "\"< No Selected Marker >\"" } });
}

MarkerTimelinePosition::MarkerTimelinePosition()
{
    qel::parentDeclaredMembers (*this);
}

double MarkerTimelinePosition::getTime (CueTransport& transport)
{
    // The cast yields null for an empty pointer and for an object of another class alike. Both
    // then fall back to the play head: with the transport at 12 s the result is 12.
    if (auto* found = dynamic_cast<TimeMarker*> (marker.get()))
        return found->getPosition();
    return transport.getPosition();
}

} // namespace vimor
