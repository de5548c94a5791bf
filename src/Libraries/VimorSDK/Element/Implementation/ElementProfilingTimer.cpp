// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Element/Implementation/ElementProfilingTimer.h"

#include "Libraries/Graphics/Context/GraphicsTimer.h"

namespace vimor
{
// Times an element by running GPU timers between start and stop, and publishes one value per
// graphics frame. Each start needs its stop before the next one, because stop moves on to the next
// timer slot.
ElementProfilingTimer::ElementProfilingTimer() = default;
ElementProfilingTimer::~ElementProfilingTimer() = default;

void ElementProfilingTimer::start (TimerSource& source)
{
    const auto frameNumber = source.getFrameNumber();
    if (! started || frameNumber != frame)
    {
        started = true;
        frame = frameNumber;
        // Remembers how many timers this row completed: three start and stop pairs leave 3, so
        // stale timers beyond them are not summed later.
        used[(size_t) current] = index;
        current = 1 - current;
        index = 0;
        // The timers of this row were started two frames ago: their results are in.
        double sum = cpuTotal;
        auto& row = rows[(size_t) current];
        for (size_t i = 0; i < used[(size_t) current] && i < row.size(); ++i)
            if (row[i] != nullptr)
                sum += row[i]->getDuration();
        used[(size_t) current] = 0;
        lastValue = sum;
        cpuTotal = 0.0;
    }

    auto& row = rows[(size_t) current];
    // Timers are kept and reused, and a null one still fills its slot.
    if (row.size() <= index)
        row.push_back (source.createTimer());
    if (row[index] != nullptr)
        row[index]->start();
    running = true;
}

void ElementProfilingTimer::stop()
{
    if (! running)
        return;
    auto& row = rows[(size_t) current];
    if (index < row.size() && row[index] != nullptr)
        row[index]->stop();
    ++index;
    running = false;
}

} // namespace vimor
