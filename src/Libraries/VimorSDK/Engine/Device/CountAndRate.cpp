// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Engine/Device/CountAndRate.h"

#include "Libraries/Framework/Object/ObjectCast.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/VimorSDK/Engine/Engine.h"

#include <algorithm>
#include <cmath>

namespace vimor
{
void FramePerSecond::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"Frames per second (FPS)\"");
    c.attribute ("unit", "\"fps\"");
}

juce::String FramePerSecond::toString() const
{
    const double rate = getValue();
    // A rate of 0 has no duration, so 0 is written instead of dividing by it; 25 fps gives "40.00
    // ms / 25".
    const double duration = rate != 0.0 ? 1000.0 / rate : 0.0;
    return juce::String (duration, 2) + " ms / " + juce::String (juce::roundToInt (rate));
}

bool FramePerSecond::canConvertTo (const qel::Object& target) const
{
    // Must accept the same extra target that convertTo handles itself.
    return qel::isKindOf<qel::Percentage> (&target) || qel::PositiveReal::canConvertTo (target);
}

void FramePerSecond::convertTo (qel::Object& target) const
{
    if (auto* percentage = qel::dynamicCast<qel::Percentage> (&target))
        percentage->setValue (toPercentage (getValue(), getRequestedFrameRate (this)), true);
    else
        qel::PositiveReal::convertTo (target);
}

double FramePerSecond::toPercentage (double rate, double requestedRate) noexcept
{
    // The requested rate gives one half, twice it or more none, and 0 fps all.
    const double share = requestedRate > 0.0 ? rate / (2.0 * requestedRate) : (rate > 0.0 ? 1.0 : 0.0);
    // With 50 fps requested, 25 fps gives 1 - 25 / 100 = 0.75 and 100 fps gives 0. With no
    // positive requested rate, any positive rate gives 0.
    return 1.0 - juce::jlimit (0.0, 1.0, share);
}

qel::Rational* findRequestedFrameRate (const qel::Object* object)
{
    auto* engine = findEngine (object);
    // Looked up by name: the general configuration may not declare it.
    return engine != nullptr ? qel::dynamicCast<qel::Rational> (engine->configuration.general.findVariable ("requestedFrameRate")) : nullptr;
}

double getRequestedFrameRate (const qel::Object* object)
{
    auto* rate = findRequestedFrameRate (object);
    return rate != nullptr ? (double) rate->getFrameRate() : 50.0;
}

//==============================================================================
void ArrivalStatistics::Window::push (double x)
{
    // Handled before any indexing, since the ring may still have no slots.
    if (capacity == 0)
    {
        clear();
        return;
    }
    // Overwriting in place needs the ring itself to be full. After the capacity was lowered the
    // ring can be longer than the window, and the other branch drops and appends instead.
    if (numSamples == capacity && numSamples == ring.size())
    {
        // Full: the newest sample takes the oldest one's place.
        sum -= ring[first];
        ring[first] = x;
        if (++first == ring.size())
            first = 0;
    }
    else
    {
        // A lowered capacity can leave many samples too many, hence a loop; it stops at capacity -
        // 1 to leave room for x.
        while (numSamples >= capacity)
            dropOldest();
        // With the default capacity of 100 the ring grows to 16, 32, 64 and then 100 slots. The
        // samples are below the capacity here, so the new length always has a free slot.
        if (numSamples == ring.size())
            relayout ((size_t) std::min<std::uint64_t> (capacity, std::max<size_t> (16, 2 * ring.size())));
        const auto end = first + numSamples;
        ring[end < ring.size() ? end : end - ring.size()] = x;
        ++numSamples;
    }
    sum += x;
    if (++pushesSinceSum >= ring.size())
    {
        pushesSinceSum = 0;
        double fresh = 0.0;
        // The samples may wrap around the end of the ring. With 16 slots, first = 10 and 12
        // samples, the first part covers slots 10 to 15 and the second slots 0 to 5.
        const auto firstPart = std::min (numSamples, ring.size() - first);
        for (size_t i = 0; i < firstPart; ++i)
            fresh += ring[first + i];
        for (size_t i = 0; i < numSamples - firstPart; ++i)
            fresh += ring[i];
        sum = fresh;
    }
}

void ArrivalStatistics::Window::dropOldest() noexcept
{
    // Needs at least one sample; push calls this only while the count has reached a capacity above
    // 0.
    sum -= ring[first];
    if (++first == ring.size())
        first = 0;
    --numSamples;
}

void ArrivalStatistics::Window::relayout (size_t length)
{
    // The length must not be below numSamples. Reading goes through the old ring and first, so
    // both are replaced only after the copy.
    std::vector<double> moved (length);
    for (size_t i = 0; i < numSamples; ++i)
        moved[i] = (*this)[i];
    ring = std::move (moved);
    first = 0;
}

void ArrivalStatistics::Window::clear() noexcept
{
    // The ring keeps its memory and the capacity stays, so refilling need not allocate.
    first = numSamples = pushesSinceSum = 0;
    sum = 0.0;
}

void ArrivalStatistics::Window::setCapacity (std::uint64_t newCapacity)
{
    // Lowering 100 to 40 with 30 samples held in 100 slots shrinks the ring to 40; with 100
    // samples held, nothing moves yet.
    capacity = newCapacity;
    // A ring left much longer than the capacity gives its memory back; the samples stay until
    // the next push drops those beyond the capacity.
    if (capacity < ring.size() / 2 && numSamples <= capacity)
        relayout (std::max<size_t> ((size_t) capacity, numSamples));
}

void ArrivalStatistics::addArrival (double t)
{
    // The first arrival (and the first after a reset) ends no interval: counting it as an
    // interval of 0 would make arrivals 0.5 s apart read faster than 2 per second.
    if (lastArrival != 0.0)
    {
        // A time stamp earlier than the last one counts as an interval of 0. Both windows get one
        // sample per interval, so their sums cover the same intervals.
        const double interval = std::max (0.0, t - lastArrival);
        intervals.push (interval);
        squaredIntervals.push (interval * interval);
    }
    ++count;
    lastArrival = t;
}

void ArrivalStatistics::resetWindows() noexcept
{
    // Forgetting the last arrival along with the samples keeps the silence before a reset from
    // being recorded as one long interval.
    intervals.clear();
    squaredIntervals.clear();
    lastArrival = 0.0;
}

void ArrivalStatistics::setCapacity (std::uint64_t capacity)
{
    intervals.setCapacity (capacity);
    squaredIntervals.setCapacity (capacity);
}

//==============================================================================
void CountAndRate::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&CountAndRate::count, "PositiveInteger", "count");
    c.variable (&CountAndRate::rate, "FramePerSecond", "rate");
    c.variable (&CountAndRate::variance, "Real", "variance");
}

CountAndRate::CountAndRate()
{
    qel::parentDeclaredMembers (*this);
}

void CountAndRate::update (const ArrivalStatistics& statistics)
{
    update (statistics.count, statistics.intervals.getSum(), statistics.intervals.size(), statistics.squaredIntervals.getSum(),
            statistics.squaredIntervals.size());
}

void CountAndRate::update (std::uint64_t arrivals, double intervalSum, size_t numIntervals, double squareSum, size_t numSquares)
{
    const double mean = numIntervals == 0 ? 0.0 : intervalSum / (double) numIntervals;
    // The arrivals are counted in 64 bits but published as an int, so the shown count stops at the
    // largest int instead of wrapping.
    count.setValue ((int) juce::jmin<std::uint64_t> (arrivals, (std::uint64_t) std::numeric_limits<int>::max()), true);
    // Intervals of 0.4 s and 0.6 s have a mean of 0.5, so the rate is 2; their squares sum to
    // 0.52, so the variance is 0.26 - 0.25 = 0.01.
    rate.setValue (mean != 0.0 ? 1.0 / std::abs (mean) : 0.0, true);
    // Without squared samples there is no spread to report (not −mean²).
    variance.setValue (numSquares == 0 ? 0.0 : squareSum / (double) numSquares - mean * mean, true);
}

void declareArrivalStatisticsClasses (qel::Library& library)
{
    // CountAndRate names this class as the type of its rate.
    qel::declareClass<FramePerSecond> (library, "FramePerSecond", "PositiveReal");
    qel::declareClass<CountAndRate> (library, "CountAndRate", "Object");
}

} // namespace vimor
