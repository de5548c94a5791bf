// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Audio/AudioSpectrumExtractor.h"

#include "Libraries/Framework/Value/Number.h"

#include <algorithm>
#include <cmath>

namespace vimor
{
namespace audioSpectrumExtractor
{
/** The band [lo, hi) of a spectrum of n values; clampBelow limits lo and hi to n − 1. */
void band (const Interval& interval, size_t n, bool clampBelow, int& lo, int& hi)
{
    // The casts drop the fraction: 512 values and the interval 0.33 to 0.66 give 168.96 and
    // 337.92, so lo = 168 and hi = 337, a band of 169 values.
    lo = (int) ((double) n * interval.getBegin());
    hi = (int) ((double) n * interval.getEnd());
    // hi is exclusive and also stops at n − 1, so reads stay inside the spectrum. A spectrum of
    // one value gives lo = hi = 0, an empty band.
    const int last = (int) n - 1;
    lo = std::min (lo, last);
    hi = std::min (hi, last);
    // Matters for an interval that begins below 0: with n = 10 and begin = −0.1, lo is −1. mean
    // clamps it to 0 and averages the rest, while findPeakBand leaves it negative and rejects the
    // band.
    if (clampBelow)
    {
        lo = std::max (lo, 0);
        hi = std::max (hi, 0);
    }
}

/** (m − begin) / size; a zero size maps nothing. */
double mapAmplitude (const Interval& amplitude, double m)
{
    const double size = amplitude.getSize();
    // The result is not limited here; each caller clamps either the input or the result.
    return size != 0.0 ? (m - amplitude.getBegin()) / size : 0.0;
}

/** The band max and smoothMax read: false when the spectrum is empty or the band holds no value. */
bool findPeakBand (const Interval& interval, std::span<const float> spectrum, int& lo, int& hi)
{
    // Checked first because band would compute a last index of −1 for an empty spectrum.
    if (spectrum.empty())
        return false;
    band (interval, spectrum.size(), false, lo, hi);
    return lo < hi && lo >= 0;
}
} // namespace audioSpectrumExtractor

void AudioSpectrumExtractorMethod::addValues (qel::EnumerationClass& cls)
{
    // The numbers must match the Value enum (mean 0, max 1, smoothMax 2), because a stored number
    // is cast to it before extract switches on it.
    int value = 0;
    for (const char* name : { "mean", "max", "smoothMax" })
        cls.addValue (name, value++);
}

void AudioSpectrumExtractor::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&AudioSpectrumExtractor::frequencyInterval, "Interval(Percentage)", "frequencyInterval",
                { { "default", "{center = 0.5, size = 0.33, begin = 0.33, end = 0.66}" } });
    c.variable (&AudioSpectrumExtractor::amplitudeInterval, "Interval(Percentage)", "amplitudeInterval",
                { { "default", "{center = 0.5, size = 0.80, begin = 0.10, end = 0.90}" } });
    c.variable (&AudioSpectrumExtractor::audioChannel, "WeakPointer(AudioDeviceChannel)", "audioChannel");
}

AudioSpectrumExtractor::AudioSpectrumExtractor()
{
    auto* intervalClass = qel::findClassByName ("Interval(Percentage)");
    // Rows follow the order of the loop below, frequency then amplitude; columns are center, size,
    // begin and end.
    const double defaults[2][4] = { { 0.5, 0.33, 0.33, 0.66 }, { 0.5, 0.8, 0.1, 0.9 } };
    int which = 0;
    for (auto* interval : { &frequencyInterval, &amplitudeInterval })
    {
        interval->setParent (this);
        interval->setClass (intervalClass);
        interval->reset();
        // The defaults as declared, component by component (their center is not (begin + end) / 2).
        for (int component = 0; component < 4; ++component)
            if (auto* number = qel::dynamicCast<qel::Number> (interval->getComponentObject (component)))
                number->setRealValue (defaults[which][component]);
        ++which;
    }
    qel::parentDeclaredMembers (*this);
}

AudioSpectrumExtractor::~AudioSpectrumExtractor() = default;

double AudioSpectrumExtractor::extract (AudioSpectrumExtractorMethod::Value method) const
{
    // The cast is there because this method is const and get() is called through a non-const
    // reference.
    auto* channel = const_cast<qel::WeakPointer<AudioDeviceChannel>&> (audioChannel).get();
    if (channel == nullptr)
        return 0.0;
    // A view of the channel's own values, not a copy, used only during this call.
    const std::span<const float> spectrum (channel->spectrum.values.getElements(), (size_t) channel->spectrum.getNumValues());
    switch (method)
    {
        case AudioSpectrumExtractorMethod::mean:
            return mean (spectrum);
        case AudioSpectrumExtractorMethod::max:
            return max (spectrum);
        case AudioSpectrumExtractorMethod::smoothMax:
            return smoothMax (spectrum);
    }
    // Reached only when method holds a number outside the enum.
    return 0.0;
}

double AudioSpectrumExtractor::mean (std::span<const float> spectrum) const
{
    if (spectrum.empty())
        return 0.0;
    int lo = 0, hi = 0;
    audioSpectrumExtractor::band (frequencyInterval, spectrum.size(), true, lo, hi);
    // Also guards the division below: 10 values with 0.33 to 0.38 give lo = hi = 3.
    if (lo >= hi)
        return 0.0;
    float sum = 0.0f;
    for (int i = lo; i < hi; ++i)
        sum += spectrum[(size_t) i];
    const float m = sum / (float) (hi - lo);
    // The mean is mapped first and clamped afterwards. With amplitudes 0.1 to 0.9, a mean of 0.3
    // gives 0.2 / 0.8 = 0.25, and 0.05 gives a negative value that becomes 0.
    return juce::jlimit (0.0, 1.0, audioSpectrumExtractor::mapAmplitude (amplitudeInterval, m));
}

double AudioSpectrumExtractor::max (std::span<const float> spectrum) const
{
    int lo = 0, hi = 0;
    if (! audioSpectrumExtractor::findPeakBand (frequencyInterval, spectrum, lo, hi))
        return 0.0;
    float m = 0.0f;
    for (int i = lo; i < hi; ++i)
        m = std::max (m, spectrum[(size_t) i]);
    // Here the clamp comes before the mapping: with amplitudes 0.1 to 0.9, a peak of 0.95 becomes
    // 0.9 and maps to 1.
    const double clamped = juce::jlimit (amplitudeInterval.getBegin(), amplitudeInterval.getEnd(), (double) m);
    return audioSpectrumExtractor::mapAmplitude (amplitudeInterval, clamped);
}

double AudioSpectrumExtractor::smoothMax (std::span<const float> spectrum) const
{
    int lo = 0, hi = 0;
    if (! audioSpectrumExtractor::findPeakBand (frequencyInterval, spectrum, lo, hi))
        return 0.0;
    const int length = hi - lo;
    double o = 0.0;
    // The half step keeps the outer weights above 0: 4 values are weighted about 0.38, 0.92, 0.92
    // and 0.38. A single value has weight 1, as in max. A peak thus fades in as it moves from the
    // band's edge to its middle.
    for (int t = 0; t < length; ++t)
        o = std::max (o, std::sin ((t + 0.5) * juce::MathConstants<double>::pi / length) * spectrum[(size_t) (lo + t)]);
    const double clamped = juce::jlimit (amplitudeInterval.getBegin(), amplitudeInterval.getEnd(), o);
    return audioSpectrumExtractor::mapAmplitude (amplitudeInterval, clamped);
}

} // namespace vimor
