// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/Seconds.h"

namespace vimor
{
/**
    The frame being rendered: its time, its duration and its number. Every element update reads
    it through the rendering context that holds it.

    Offline renderers set an exact frame:

    @code
    frame.setFrame (120, 60.0);   // time 2 s, duration 1/60 s, number 120
    @endcode
*/
class FrameInformation : public qel::Object
{
    QEL_OBJECT (FrameInformation, qel::Object)

public:
    /** Declares time, deltaTime and number, all read-only. */
    static void declareVariables (qel::DeclarationContext& c);

    /** Frame 0 at time 0. */
    FrameInformation();

    /** Makes frame n of a clock running at rate frames per second current: number n, duration
        1 / rate, time n / rate (each notified when it changes). A rate not above 0 gives a
        duration and a time of 0. */
    void setFrame (int n, double rate);

    /** The time of the frame, in seconds. */
    double getTime() const noexcept { return time.getValue(); }
    /** The duration of the frame, in seconds. */
    double getDeltaTime() const noexcept { return deltaTime.getValue(); }
    /** The frame number. */
    int getNumber() const noexcept { return number.getValue(); }

    /** Time of the frame in seconds. */
    qel::Seconds time;
    /** Duration of the frame in seconds. */
    qel::Seconds deltaTime;
    /** Frame number. */
    qel::PositiveInteger number;
};

} // namespace vimor
