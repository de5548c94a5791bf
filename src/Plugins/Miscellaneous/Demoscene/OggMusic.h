// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/ObjectConverter.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Engine/Device/AudioDeviceClient.h"
#include "Libraries/VimorSDK/Engine/FileLoaderElement.h"
#include "Libraries/VimorSDK/Layer/Renderable.h"
#include "Libraries/VimorSDK/Tool/Animation/StandalonePlayableCueTransport.h"
#include "Plugins/Miscellaneous/Demoscene/MusicBuffer.h"

#include <atomic>
#include <memory>

namespace vimor
{
/**
    Plays a decoded music file through the engine's audio output, in step with its transport.
    The music is the content of file, which the file-loading mixin keeps in step with the file and
    holds while the element is loaded. The per-frame update (rendering thread) detects seeks, brings
    the content up to date, and publishes the transport's state, position and the gain; the audio
    callback mixes the music into each output block from a sample position of its own,
    resynchronised on activation and after a seek.

    The audio callback receives the output latency (int*) as output context and the device's
    sample rate (double*) as extra context, as the engine's audio devices pass them.

    Threads: the callback reads only atomics and a shared snapshot of the samples, which the
    rendering thread may replace or empty at any time; the samples stay alive while a block
    reads them.
*/
class OggMusic : public FileLoaderElementWithFileContent<Renderable, MusicBuffer>, public AudioDeviceClient
{
    /** Declares transport, audioLevel (default 1) and file. */
    VIMOR_OBJECT_DECLARING_VARIABLES (OggMusic, Renderable);
    /** No file, full level, nothing played yet. */
    OggMusic();
    /** Leaves the audio device. */
    ~OggMusic() override;

    //==============================================================================
    /** Registers with the engine's audio output and asks for a resynchronisation; true. */
    bool activate() override;
    /** Leaves the audio device. */
    void deactivate() override;
    /** The file loader's preload; music it could not take yet is loaded now, so that the show
        starts with its soundtrack (the caller may wait). */
    bool preload() override;
    /** The file loader's unload; nothing plays any more. */
    void unload() override;
    /** Plays the new content (none stops the music) and sets the transport's length from it. */
    void onContentChanged() override;
    /** Seek detection, content update, validity, then remembers the transport. */
    void postUpdate (FrameInformation& frame) override;
    /** Why the music cannot be heard, first match wins. */
    bool checkValidity (qel::SuccessStatus& result) override;
    /** audioLevel. */
    qel::Percentage* getIntensityVariable() const override;
    /** Nothing drawn, no depth. */
    bool writesDepth() override { return false; }

    /** Mixes the music into outputs at the music's own sample position. */
    void processAudioBlock (const float* const* inputs, int numInputs, void* inputContext, float* const* outputs, int numOutputs, void* outputContext,
                            int numSamples, void* extraContext) override;

    //==============================================================================
    /** The analysis record at the transport's position; the zero record outside the records or
        without music. */
    const MusicAnalysisRecord& getCurrentAnalysis() const;
    /** The content of file as the file model holds it, without starting a load; null when the
        file does not resolve or holds no music. */
    MusicBuffer* getLoadedMusicBuffer() const;
    /** Plays buffer (null: nothing), held alive elsewhere (normally the loaded content), and sets
        the transport's length from it. */
    void setMusic (MusicBuffer* buffer);
    /** The index of the next music frame the audio callback plays. */
    std::int64_t getSamplePosition() const noexcept { return samplePosition.load (std::memory_order_relaxed); }
    /** The sample rate of the last audio block, -1 before the first. */
    double getDeviceSampleRate() const noexcept { return deviceSampleRate.load (std::memory_order_relaxed); }
    /** Whether a resynchronisation waits for the next block. */
    bool isResyncRequested() const noexcept { return resyncRequested.load (std::memory_order_relaxed); }
    /** Copies the transport's state and position and the gain for the audio callback. */
    void publishPlaybackState();
    /** Takes the frame's synchronous flag and asks for a resynchronisation when the transport is
        farther from where its own advance would have brought it than the tolerance. */
    void detectSeek (const FrameInformation& frame);
    /** Remembers the transport's position, speed and length and the frame's mean duration. */
    void rememberTransport (const FrameInformation& frame);

    /** Where the music is. */
    StandalonePlayableCueTransport transport;
    /** The gain applied to the music. */
    qel::Percentage audioLevel { 1.0 };

private:
    struct PreviousTransport
    {
        double position = 0.0, speed = 0.0, length = 0.0, meanDeltaTime = 0.0;
    };

    MusicBuffer* playedMusic = nullptr;
    std::atomic<std::shared_ptr<const MusicBuffer::Samples>> playedSamples;
    std::atomic<double> musicSampleRate { 44100.0 };
    std::atomic<std::int64_t> samplePosition { 0 };
    std::atomic<bool> skipAudio { false };
    std::atomic<double> deviceSampleRate { -1.0 };
    std::atomic<bool> resyncRequested { false };
    std::atomic<bool> transportPlaying { false };
    std::atomic<double> transportPosition { 0.0 };
    std::atomic<float> gain { 1.0f };
    PreviousTransport previousTransport;
};

/** Makes an OggMusic playing a music file. */
class MusicFileToOggMusic : public qel::ObjectConverter
{
    QEL_OBJECT (MusicFileToOggMusic, qel::ObjectConverter)

public:
    /** "Demoscene Music (Ogg) ;)". */
    juce::String toString() const override;
    /** Whether a file format can load the music file's content. */
    bool canConvert (const qel::Object& source) const override;
    /** A new OggMusic whose file is the music file, stored in the target owned pointer. */
    bool convert (qel::ExecutionContext& context, const qel::Object& source, qel::Object& target) const override;
};

} // namespace vimor
