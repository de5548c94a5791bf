// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Seconds.h"

namespace vimor
{
class CueTransport;
class TimeMarker;

/** Where a goto action jumps to: a time or a marker. */
class TimelinePosition : public qel::Object
{
    QEL_OBJECT (TimelinePosition, qel::Object)

public:
    /** The time of the position, in seconds, for transport. */
    virtual double getTime (CueTransport& transport) = 0;
};

/** A time. */
class TimeTimelinePosition : public TimelinePosition
{
    QEL_OBJECT (TimeTimelinePosition, TimelinePosition)

public:
    /** Declares time. */
    static void declareVariables (qel::DeclarationContext& c);
    /** At seconds. */
    explicit TimeTimelinePosition (double seconds = 0.0);
    /** The value of time. */
    double getTime (CueTransport& transport) override;

    /** The time. */
    qel::Seconds time;
};

/** The position of a marker. */
class MarkerTimelinePosition : public TimelinePosition
{
    QEL_OBJECT (MarkerTimelinePosition, TimelinePosition)

public:
    /** Declares marker. */
    static void declareVariables (qel::DeclarationContext& c);
    /** No marker. */
    MarkerTimelinePosition();
    /** The marker's position; the transport's own position without marker. */
    double getTime (CueTransport& transport) override;

    /** The marker. */
    qel::ObjectWeakPointer marker;
};

} // namespace vimor
