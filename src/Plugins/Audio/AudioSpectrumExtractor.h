// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Enumeration.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Engine/Device/AudioDevice.h"
#include "Libraries/VimorSDK/Type/Interval.h"

#include <span>

namespace vimor
{
/** How a band of a spectrum becomes one value. */
class AudioSpectrumExtractorMethod : public qel::Enumeration
{
    QEL_OBJECT (AudioSpectrumExtractorMethod, qel::Enumeration)

public:
    /** The methods, in order. */
    enum Value
    {
        mean = 0,
        max,
        smoothMax
    };
    /** Adds the values. */
    static void addValues (qel::EnumerationClass& cls);
    /** mean. */
    AudioSpectrumExtractorMethod() noexcept : qel::Enumeration (staticMetaClass, 0) {}
};

/**
    Reduces a band of an audio channel's spectrum to a value in [0, 1]. With N values, the band
    runs from truncate(N × begin) to truncate(N × end) of frequencyInterval (end excluded); its
    mean, maximum or sine-windowed maximum is mapped from amplitudeInterval: (m − begin) / size.
    An empty band (an interval narrower than one value) or no channel gives 0.

    @code
    extractor.audioChannel.set (channel, false);
    const double level = extractor.extract (AudioSpectrumExtractorMethod::max);
    @endcode
*/
class AudioSpectrumExtractor : public qel::Object
{
    /** Declares frequencyInterval, amplitudeInterval and audioChannel. */
    VIMOR_OBJECT_DECLARING_VARIABLES (AudioSpectrumExtractor, qel::Object);

    /** The band 0.33 to 0.66, the amplitudes 0.1 to 0.9, no channel. */
    AudioSpectrumExtractor();
    ~AudioSpectrumExtractor() override;

    /** The method's value for the channel's spectrum; 0 without channel. */
    double extract (AudioSpectrumExtractorMethod::Value method) const;

    /** The band values of spectrum, the mean mapped and clamped to [0, 1]. */
    double mean (std::span<const float> spectrum) const;
    /** The band's largest value (at least 0) clamped to the amplitude interval, then mapped. */
    double max (std::span<const float> spectrum) const;
    /** The band's largest value weighted by sin((t + 0.5) π / L) at its t-th of L values, clamped
        to the amplitude interval, then mapped. */
    double smoothMax (std::span<const float> spectrum) const;

    /** The band, as parts of the spectrum. */
    Interval frequencyInterval;
    /** The values mapped to 0 and 1. */
    Interval amplitudeInterval;
    /** The channel whose spectrum is read. */
    qel::WeakPointer<AudioDeviceChannel> audioChannel;
};

} // namespace vimor
