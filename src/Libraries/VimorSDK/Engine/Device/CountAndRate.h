// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/Rational.h"
#include "Libraries/Framework/Value/Real.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace qel
{
class Library;
}

namespace vimor
{
/** A frame rate in frames per second, written as the frame duration and the rate: "16.67 ms / 60". */
class FramePerSecond : public qel::PositiveReal
{
    QEL_OBJECT (FramePerSecond, qel::PositiveReal)

public:
    /** Declares friendlyName and unit. */
    static void declareAttributes (qel::DeclarationContext& c);

    /** 0 fps. */
    FramePerSecond() noexcept : qel::PositiveReal (staticMetaClass, 0.0) {}
    /** The rate (0 for a negative one). */
    explicit FramePerSecond (double rate) noexcept : qel::PositiveReal (staticMetaClass, rate) {}

    /** 1000 / rate in milliseconds with two decimals (0 for 0), " ms / ", the rate rounded. */
    juce::String toString() const override;
    /** True for a Percentage, else as for any number. */
    bool canConvertTo (const qel::Object& target) const override;
    /** Into a Percentage: 1 − rate / (2 × the requested frame rate of this object's engine),
        clamped to [0, 1]; other targets as for any number. */
    void convertTo (qel::Object& target) const override;
    /** The percentage a rate converts to under a requested frame rate (1 for a requested rate of 0). */
    static double toPercentage (double rate, double requestedRate) noexcept;
};

/** The requested frame rate setting of the engine of object (its configuration's general
    requestedFrameRate); null without an engine or that setting. */
qel::Rational* findRequestedFrameRate (const qel::Object* object);
/** The requested frame rate of the engine of object: the configuration's requestedFrameRate,
    p / q in single precision widened (0 when q is 0); 50 without an engine or that setting. */
double getRequestedFrameRate (const qel::Object* object);

/**
    The arrivals of a stream of events: the total count, and windows of the latest intervals
    between arrivals and of their squares. Pushing into a full window drops its oldest samples; a
    window of capacity 0 keeps nothing. Plain value, not thread-safe.
*/
struct ArrivalStatistics
{
    /** One window of samples with its running sum, in a ring that grows up to the capacity and
        then allocates no more. */
    class Window
    {
    public:
        /** Appends x, dropping the oldest samples until it fits; empties instead at capacity 0. */
        void push (double x);
        /** Empties the window. */
        void clear() noexcept;
        /** Sets the most samples kept; samples beyond it are dropped at the next push. */
        void setCapacity (std::uint64_t newCapacity);

        /** The samples kept. */
        size_t size() const noexcept { return numSamples; }
        /** The sample at index, 0 the oldest. */
        double operator[] (size_t index) const noexcept { return ring[(first + index) % ring.size()]; }
        /** The sum of the samples kept. */
        double getSum() const noexcept { return sum; }
        /** The most samples kept. */
        std::uint64_t getCapacity() const noexcept { return capacity; }

    private:
        void dropOldest() noexcept;
        /** Moves the samples, in order, to the start of a ring of length samples. */
        void relayout (size_t length);

        std::vector<double> ring;
        size_t first = 0, numSamples = 0;
        // Pushes since the sum was last added up afresh: adding and dropping for ever would
        // carry each rounding error along, so every ring's length of pushes the sum is redone.
        size_t pushesSinceSum = 0;
        double sum = 0.0;
        std::uint64_t capacity = 100;
    };

    /** Records an arrival at time t (seconds) and, unless it is the first since construction or
        the last reset, the interval since the last one (0 when negative) and its square. */
    void addArrival (double t);
    /** Forgets the intervals and the last arrival; the count stays. */
    void resetWindows() noexcept;
    /** Sets both windows' capacity. */
    void setCapacity (std::uint64_t capacity);

    std::uint64_t count = 0;
    double lastArrival = 0.0;
    Window intervals, squaredIntervals;
};

/** The count, rate and interval variance of arrivals, published by control devices. */
class CountAndRate : public qel::Object
{
    QEL_OBJECT (CountAndRate, qel::Object)

public:
    /** Declares count, rate and variance. */
    static void declareVariables (qel::DeclarationContext& c);

    /** All 0. */
    CountAndRate();

    /** count = the arrivals; rate = 1 / |mean interval| (0 for a mean of 0); variance = mean of
        the squares − mean² (0 without squared samples). Each set with notification. */
    void update (const ArrivalStatistics& statistics);
    /** update from the count and the windows' sums and sample counts. */
    void update (std::uint64_t arrivals, double intervalSum, size_t numIntervals, double squareSum, size_t numSquares);

    /** Arrivals recorded. */
    qel::PositiveInteger count;
    /** Arrivals per second. */
    FramePerSecond rate;
    /** Variance of the intervals between arrivals, in seconds squared. */
    qel::Real variance;
};

/** Declares FramePerSecond and CountAndRate in library, in that order. The tool library registers
    them; a program that loads the engine without the tool library declares them through this. */
void declareArrivalStatisticsClasses (qel::Library& library);

} // namespace vimor
