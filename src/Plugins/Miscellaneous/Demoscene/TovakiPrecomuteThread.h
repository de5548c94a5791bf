// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Plugins/Miscellaneous/Demoscene/MusicAnalysisRecord.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace vimor
{
/**
    Analyses a whole music once, 1/60 s per step: the amplitude of each piano key (a single-bin
    Fourier transform over two periods of the key, at least one step long) on both channels, the
    bass and noise levels, the bass window statistics, their averages, running sums and a beat
    counter. Each step appends hop samples to a window of windowLength samples per channel.

    @code
    MusicBuffer::startAnalysis() creates and starts it; records are published in order through
    finished, each once all of its fields are final.
    @endcode
*/
class TovakiPrecomuteThread : public juce::Thread
{
public:
    /** Samples per channel in the correlation window. */
    static constexpr int windowLength = 3528;
    /** Records per second of music. */
    static constexpr int recordsPerSecond = 60;

    /** A thread for samples at sampleRate writing records, hop samples per record; finished
        receives the number of completed records. The three must outlive the thread. */
    TovakiPrecomuteThread (std::shared_ptr<const juce::AudioBuffer<float>> samples, std::vector<MusicAnalysisRecord>& records,
                           std::atomic<std::int64_t>& finished, float sampleRate, std::uint64_t hop);

    /** The analysis; leaves at the first exit request. */
    void run() override;

    /** The frequency of piano key k (0 to 87) in hertz, with six significant digits. */
    static double getKeyFrequency (int key);
    /** The number of newest window samples correlated for key at sampleRate with steps of hop. */
    static std::uint64_t getKeyWindowLength (int key, float sampleRate, std::uint64_t hop);

private:
    void analyseChannel (const float* channel, std::vector<float>& window, std::uint64_t offset, float* amplitudes, float& bass, float& noise) const;
    void computeLeftStatistics (std::int64_t h);

    std::shared_ptr<const juce::AudioBuffer<float>> samples;
    std::vector<MusicAnalysisRecord>& records;
    std::atomic<std::int64_t>& finished;
    const float sampleRate;
    const std::uint64_t hop;
    std::vector<float> cosTable, sinTable;
    std::vector<std::uint64_t> keyWindowLengths;
    double beatCount = 0.0;
};

} // namespace vimor
