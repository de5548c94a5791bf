// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Object.h"
#include "Plugins/Miscellaneous/Demoscene/MusicAnalysisRecord.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>
#include <memory>
#include <vector>

namespace vimor
{
class TovakiPrecomuteThread;

/**
    A decoded music file: its samples, its sample rate and its analysis, 60 records per second.
    The samples and the rate are written once by the decoder, before the analysis starts; the
    analysis thread then fills the records in order.

    @code
    buffer->startAnalysis (error);              // after decoding
    auto& record = buffer->getAnalysisAt (2.5);  // zero until the thread has finished it
    @endcode

    Threads: the samples are shared (read-only) with the audio callbacks that play them, which may
    outlive the buffer by one block. A record is read only once the analysis has published it:
    records not yet finished read as zeros.
*/
class MusicBuffer : public qel::Object
{
    QEL_OBJECT (MusicBuffer, qel::Object)

public:
    /** The decoded samples, one array per channel. */
    using Samples = juce::AudioBuffer<float>;

    /** No samples, 44100 Hz, no analysis. */
    MusicBuffer();
    /** Stops and deletes the analysis thread first. */
    ~MusicBuffer() override;

    /** The samples; null before decoding. */
    const std::shared_ptr<const Samples>& getSamples() const noexcept { return samples; }
    /** Sets the decoded samples and their rate; done once, before startAnalysis. */
    void setSamples (std::shared_ptr<const Samples> newSamples, double rate);
    /** The number of channels, 0 before decoding. */
    int getNumChannels() const noexcept;
    /** The number of frames, 0 before decoding. */
    int getNumFrames() const noexcept;

    /** Stops a running analysis, sizes the records for the music (60 per second) and starts the
        analysis thread. False, with the reason in error and no records, for a sample rate the
        analysis window cannot handle (below 60 Hz or above 211739 Hz). */
    bool startAnalysis (juce::String& error);
    /** Stops the analysis thread and waits until it has left. */
    void stopAnalysis();
    /** The record at seconds x 60 (truncated): the first one for a negative time, the last one
        past the end, a shared zero record when there are no records. A record the analysis has
        not finished yet reads as zeros. */
    const MusicAnalysisRecord& getAnalysisAt (double seconds) const;
    /** The record at index, or the shared zero record when index is outside the records or the
        record is not finished yet. */
    const MusicAnalysisRecord& getRecord (std::int64_t index) const;
    /** The number of records of the music. */
    std::int64_t getNumRecords() const noexcept { return (std::int64_t) analysis.size(); }
    /** The number of records finished so far; they come first. */
    std::int64_t getNumFinishedRecords() const noexcept { return finishedRecords.load (std::memory_order_acquire); }
    /** A record of zeros shared by every caller. */
    static const MusicAnalysisRecord& getZeroRecord();

    /** The samples per channel, as the decoder delivered them. */
    std::shared_ptr<const Samples> samples;
    /** The sample rate in hertz. */
    double sampleRate = 44100.0;
    /** 60 records per second of music; sized before the analysis starts and never resized while
        it runs. */
    std::vector<MusicAnalysisRecord> analysis;
    /** How many records are finished, published by the analysis thread. */
    std::atomic<std::int64_t> finishedRecords { 0 };
    /** The thread filling analysis, or null. */
    std::unique_ptr<TovakiPrecomuteThread> analysisThread;
};

} // namespace vimor
