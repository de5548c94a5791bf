// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Demoscene/OggMusic.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/Graphics/Type/GraphicsWindowConfiguration.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/Engine/EngineConfiguration.h"
#include "Libraries/VimorSDK/Engine/FrameInformation.h"
#include "Libraries/VimorSDK/File/DataFile.h"
#include "Libraries/VimorSDK/File/DataRootDirectory.h"
#include "Libraries/VimorSDK/File/FileFormat.h"
#include "Libraries/VimorSDK/Tool/Animation/AnimationEnumerations.h"
#include "Plugins/Miscellaneous/Demoscene/MusicFile.h"

#include <cmath>

namespace vimor
{
// Plays a decoded MusicBuffer on the audio device in step with a transport, and looks up the
// analysis at the transport's position. On the frame side, postUpdate publishes play state,
// position and gain through atomics; processAudioBlock reads them and mixes samples into the
// device's outputs. Playback runs on its own sample counter and jumps to the transport's position
// only when resyncRequested is set, by activate or by detectSeek. setMusic swaps the buffer when
// the content changes or is unloaded. The converter at the end builds such a music from a
// MusicFile.
void OggMusic::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&OggMusic::transport, "StandalonePlayableCueTransport", "transport");
    c.variable (&OggMusic::audioLevel, "Percentage", "audioLevel", { { "default", "1.0" } });
    c.variable (&OggMusic::file, "FileReference(MusicBuffer)", "file");
}

OggMusic::OggMusic() : AudioDeviceClient (true)
{
    qel::parentDeclaredMembers (*this);
}

OggMusic::~OggMusic()
{
    // Disconnects before the members are destroyed, because processAudioBlock reads them.
    disconnectFromAudioDevice();
}

//==============================================================================
bool OggMusic::activate()
{
    connectToAudioDevice();
    // samplePosition can still hold the place where an earlier activation stopped, so the next
    // playing block has to take the transport's position.
    resyncRequested.store (true, std::memory_order_relaxed);
    return true;
}

void OggMusic::deactivate()
{
    disconnectFromAudioDevice();
}

bool OggMusic::preload()
{
    if (! FileLoaderElementWithFileContent::preload())
        return false;
    if (isContentDirty())
        updateContent (true);
    return true;
}

void OggMusic::unload()
{
    FileLoaderElementWithFileContent::unload();
    // Clears playedMusic, so getCurrentAnalysis falls back to the zero record and
    // processAudioBlock finds no samples.
    setMusic (nullptr);
}

void OggMusic::onContentChanged()
{
    setMusic (getContent());
}

// Looks in the referenced file rather than at playedMusic, so it does not depend on setMusic
// having run. An empty path, an unresolved file or content of another type gives null.
MusicBuffer* OggMusic::getLoadedMusicBuffer() const
{
    if (file.path.getValue().isEmpty())
        return nullptr;
    auto* data = qel::dynamicCast<DataFile> (const_cast<FileReference&> (file).file.get());
    return data != nullptr ? qel::dynamicCast<MusicBuffer> (data->getContent()) : nullptr;
}

void OggMusic::setMusic (MusicBuffer* buffer)
{
    playedMusic = buffer;
    if (buffer == nullptr)
    {
        playedSamples.store (nullptr);
        return;
    }
    // The rate is stored before the samples, so a block that loads the new samples also sees their
    // rate.
    musicSampleRate.store (buffer->sampleRate, std::memory_order_relaxed);
    playedSamples.store (buffer->getSamples());
    const double rate = buffer->sampleRate;
    const qel::VolatileTransactionBuilder transaction (transport);
    transport.length.setValue (rate > 0.0 ? juce::jmax (0.0, buffer->getNumFrames() / rate) : 0.0, true);
}

void OggMusic::publishPlaybackState()
{
    transportPlaying.store (transport.getState() == AnimationState::playing, std::memory_order_relaxed);
    transportPosition.store (transport.getPosition(), std::memory_order_relaxed);
    gain.store ((float) audioLevel.getValue(), std::memory_order_relaxed);
}

void OggMusic::postUpdate (FrameInformation& frame)
{
    // Has to run before rememberTransport, which overwrites the snapshot that the comparison
    // needs.
    detectSeek (frame);
    FileLoaderElementWithFileContent::postUpdate (frame);
    publishPlaybackState();
    rememberTransport (frame);
}

// Compares the transport with the place one mean frame at the last speed would have taken it to,
// and asks for a resync when the distance exceeds the tolerance.
void OggMusic::detectSeek (const FrameInformation& frame)
{
    skipAudio.store (frame.synchronous.getValue(), std::memory_order_relaxed);

    // The clamp keeps the end of the music from looking like a seek: at 9.99 of 10 s with a step
    // of 0.02 s, the prediction is 10, not 10.01.
    const double predicted = juce::jlimit (0.0, juce::jmax (0.0, previousTransport.length),
                                           previousTransport.position + previousTransport.speed * previousTransport.meanDeltaTime);
    const double distance = std::abs (transport.getPosition() - predicted);

    auto* owner = const_cast<OggMusic*> (this)->getEngine();
    float framePeriod = 0.0f;
    bool synchronisedWindow = false;
    if (owner != nullptr)
    {
        auto& rate = owner->configuration.general.requestedFrameRate;
        const float fps = rate.getDenominator() != 0 ? (float) rate.getNumerator() / (float) rate.getDenominator() : 0.0f;
        framePeriod = fps != 0.0f ? 1.0f / fps : 0.0f;
        auto& windows = owner->configuration.graphicsWindows;
        synchronisedWindow = windows.size() > 0 && windows[0]->verticalSynchronization.get() == graphics::VerticalSynchronizationInterval::active;
    }
    double factor = 1.0;
    // When frames come clearly faster than requested and are not paced by clock sync together with
    // vertical sync, the tolerance becomes 20 requested periods. With 60 fps requested and a mean
    // of 0.005 s, factor is about 66.7 and the tolerance 0.33 s. At a mean of 1/60 s factor stays
    // 1 and the tolerance is one frame.
    if (! (frame.clockSync.getValue() && synchronisedWindow) && previousTransport.meanDeltaTime < 0.8 * framePeriod)
        factor = previousTransport.meanDeltaTime > 0.0 ? 20.0 * framePeriod / previousTransport.meanDeltaTime : 1.0;
    if (distance > previousTransport.meanDeltaTime * factor)
    {
        juce::Logger::outputDebugString ("factorOfTheDead " + juce::String (factor) + " previousTransport.meanDeltaTime " + juce::String (previousTransport.meanDeltaTime));
        juce::Logger::outputDebugString ("frameInformation.getClockSync() " + juce::String (frame.clockSync.getValue() ? "clocksync" : "nosync") + "IT HAS BEEN SEEKED!!!");
        resyncRequested.store (true, std::memory_order_relaxed);
    }
}

void OggMusic::rememberTransport (const FrameInformation& frame)
{
    previousTransport.position = transport.getPosition();
    previousTransport.speed = transport.getLookAheadSpeed (false);
    previousTransport.length = transport.length.getValue();
    const double measured = frame.rate.getValue();
    // With a rate of 0 the mean is 0, and the next detectSeek tolerates no distance from its
    // prediction.
    previousTransport.meanDeltaTime = measured != 0.0 ? 1.0 / measured : 0.0;
}

// The checks run in order and the first finding ends them, so one message is reported at a time.
// Warnings return false just as errors do.
bool OggMusic::checkValidity (qel::SuccessStatus& result)
{
    const auto path = file.path.toString();
    if (path.isEmpty())
    {
        result.setError ("No selected file");
        return false;
    }
    if (isPreloaded())
    {
        auto* target = qel::dynamicCast<DataFile> (file.resolveFile (false).get());
        if (target == nullptr)
        {
            result.setError ("Could not find file " + path);
            return false;
        }
        if (target->status.isError())
        {
            result.setError (target->status.getMessage());
            return false;
        }
        if (target->status.isWarning())
        {
            result.setWarning (target->status.getMessage());
            return false;
        }
    }
    if (! Renderable::checkValidity (result))
        return false;

    auto* owner = getEngine();
    auto* identifier = owner != nullptr ? owner->configuration.audioOutput.deviceIdentifier.get() : nullptr;
    if (identifier == nullptr)
    {
        result.setError ("No audio output device configured. Check your preferences");
        return false;
    }
    if (identifier->factory.toString() == "Null Audio")
    {
        result.setWarning ("No audio output device configured. Check your preferences");
        return false;
    }
    const double speed = transport.getLookAheadSpeed (false);
    // processAudioBlock advances one music frame per output sample whatever the speed, hence the
    // warning. Speed 0 is let through.
    if (transport.getState() == AnimationState::playing && transport.getLookAhead() != nullptr && speed != 1.0 && speed != 0.0)
    {
        result.setWarning ("Custom speed of audio is not supported by demoscene plugin !");
        return false;
    }
    const double deviceRate = deviceSampleRate.load (std::memory_order_relaxed);
    // A device rate of -1.0 skips this check. Nothing is resampled, so a 44100 Hz file on a 48000
    // Hz device would run about 1.09 times too fast.
    if (playedMusic != nullptr && deviceRate != -1.0 && deviceRate != playedMusic->sampleRate)
    {
        result.setWarning ("Sample Rate of output device is different from the file, please configure it to " + juce::String (playedMusic->sampleRate));
        return false;
    }
    return true;
}

qel::Percentage* OggMusic::getIntensityVariable() const
{
    return const_cast<qel::Percentage*> (&audioLevel);
}

//==============================================================================
void OggMusic::processAudioBlock (const float* const*, int, void*, float* const* outputs, int numOutputs, void* outputContext, int numSamples,
                                  void* extraContext)
{
    // Stored ahead of the early returns, so checkValidity can learn the device's rate while
    // nothing plays.
    if (extraContext != nullptr)
        deviceSampleRate.store (*static_cast<const double*> (extraContext), std::memory_order_relaxed);
    if (skipAudio.load (std::memory_order_relaxed) || ! transportPlaying.load (std::memory_order_relaxed))
        return;
    const auto samples = playedSamples.load();
    if (samples == nullptr)
        return;

    // exchange consumes the request once. Since it comes after the returns above, a request made
    // while stopped waits for the first playing block.
    if (resyncRequested.exchange (false, std::memory_order_relaxed))
    {
        const std::int64_t latency = outputContext != nullptr ? *static_cast<const int*> (outputContext) : 0;
        const double position = transportPosition.load (std::memory_order_relaxed);
        // At 44100 Hz, a position of 2 s and a latency of 512 samples give 88200 + 512 = 88712.
        samplePosition.store (latency + (std::int64_t) (musicSampleRate.load (std::memory_order_relaxed) * position), std::memory_order_relaxed);
    }

    const int channels = juce::jmin (numOutputs, samples->getNumChannels());
    const std::int64_t frames = samples->getNumSamples();
    const std::int64_t start = samplePosition.load (std::memory_order_relaxed);
    if (start >= frames)
        return;
    // The last block is cut short: with 1000 frames, a start of 900 and 512 samples wanted, count
    // is 100. The counter then moves to 1412, and later blocks return above until a resync.
    const int count = (int) juce::jmin<std::int64_t> (frames - start, numSamples);
    const float level = gain.load (std::memory_order_relaxed);
    if (start >= 0 && level != 0.0f && count > 0 && ! samples->hasBeenCleared())
        for (int c = 0; c < channels; ++c)
        {
            if (outputs[c] == nullptr)
                continue;
            const float* source = samples->getReadPointer (c, (int) start);
            // Both calls add to what the outputs already hold instead of overwriting it; level 1
            // merely saves the multiplication.
            if (level == 1.0f)
                juce::FloatVectorOperations::add (outputs[c], source, count);
            else
                juce::FloatVectorOperations::addWithMultiply (outputs[c], source, level, count);
        }
    // Advances by the full block even at level 0, so muted music keeps its time.
    samplePosition.store (start + numSamples, std::memory_order_relaxed);
}

const MusicAnalysisRecord& OggMusic::getCurrentAnalysis() const
{
    if (playedMusic == nullptr)
        return MusicBuffer::getZeroRecord();
    // Records are indexed at 60 per second of music: 2.5 s gives record 150, and fractions are cut
    // off.
    return playedMusic->getRecord ((std::int64_t) (transport.getPosition() * 60.0));
}

//==============================================================================
juce::String MusicFileToOggMusic::toString() const
{
    return "Demoscene Music (Ogg) ;)";
}

bool MusicFileToOggMusic::canConvert (const qel::Object& source) const
{
    auto* musicFile = qel::dynamicCast<MusicFile> (const_cast<qel::Object*> (&source));
    if (musicFile == nullptr)
        return false;
    auto* content = qel::findClassByName ("OwnedPointer(MusicBuffer)");
    // A music file qualifies only if a converter from it to an owned MusicBuffer is registered; an
    // unknown class name gives false.
    return content != nullptr && qel::ObjectConverters::getInstance().hasConverter (*musicFile, content);
}

bool MusicFileToOggMusic::convert (qel::ExecutionContext&, const qel::Object& source, qel::Object& target) const
{
    auto* musicFile = qel::dynamicCast<MusicFile> (const_cast<qel::Object*> (&source));
    auto* pointer = dynamic_cast<qel::ObjectOwnedPointer*> (&target);
    if (musicFile == nullptr || pointer == nullptr)
        return false;
    auto* music = static_cast<OggMusic*> (qel::classOf<OggMusic>()->createObject (nullptr));
    // Both casts were checked before the music was created, so a refused conversion leaves target
    // untouched. From here target owns the music, and the file is linked afterwards.
    pointer->set (music, true);
    music->file.setFile (musicFile);
    return true;
}

} // namespace vimor
