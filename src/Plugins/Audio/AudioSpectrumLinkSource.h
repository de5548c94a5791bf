// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Tool/LinkSource.h"
#include "Plugins/Audio/AudioSpectrumExtractor.h"

namespace vimor
{
/** The engine's audio output device (output) or input device, as an element finds it; null
    without engine or device. */
AudioDevice* findEngineAudioDevice (const qel::Object& element, bool output);

/**
    A link source whose value is the energy of a band of one audio channel's spectrum: the
    extractor's method, raised to exponent, clamped to [0, 1]. It is polled: every frame it flags
    its link host, so that its link reads it again.

    @code
    source->outputChannel.setValue (true);   // the engine's audio output
    source->method.setValue (AudioSpectrumExtractorMethod::max);
    @endcode

    No device, no channel on the chosen side or an index out of range gives 0 and clears the
    extractor's channel. The channel index is bounded by the device's channel count.
*/
class AudioSpectrumLinkSource : public LinkSource
{
    /** Declares outputValue, outputChannel, channel, method, exponent and extractor. */
    VIMOR_OBJECT_DECLARING_VARIABLES (AudioSpectrumLinkSource, LinkSource);

    /** The input device's first channel, mean, exponent 1. */
    AudioSpectrumLinkSource();
    ~AudioSpectrumLinkSource() override;

    /** Percentage. */
    qel::Class* getValueClass() override;
    /** Computes outputValue and returns it. */
    const qel::Object* getValue (FrameInformation& frame) override;
    /** Nothing. */
    void sendValueToDevice (const qel::Object& value) override;
    /** Flags the link host (the link reads the source every frame), then the element's. */
    void postUpdate (FrameInformation& frame) override;

    /** The last value computed. */
    qel::Percentage outputValue;
    /** The engine's audio output device when on, else its input device. */
    qel::Boolean outputChannel;
    /** The channel, from 0, bounded by the device's channel count. */
    qel::BoundedPositiveInteger channel;
    /** How the band becomes a value. */
    AudioSpectrumExtractorMethod method;
    /** The power the method's result is raised to. */
    qel::PositiveReal exponent;
    /** The band and the amplitude mapping. */
    AudioSpectrumExtractor extractor;
};

} // namespace vimor
