// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Demoscene/TovakiPrecomuteThread.h"

#include <algorithm>
#include <cmath>

namespace vimor
{
namespace tovakiPrecomute
{
// Steps through the music one record at a time, turning the newest samples of each channel into
// key amplitudes, bass and noise levels, and back-filling older records with smoothed statistics.
// run first builds the tables, then for each step lets analyseChannel fill the current record and
// computeLeftStatistics write the averages 5 records back and the beat count 11 back. Steps must
// run in ascending order, because the sample windows, the running sums and beatCount carry over
// from one to the next. Readers on other threads may use just the records below finished, which
// trails the step being worked on.
constexpr int numKeys = MusicAnalysisRecord::numKeys;
constexpr int numBassKeys = 26;
constexpr std::uint64_t noiseSampleLimit = 1024;
constexpr int noiseJumpThreshold = 6;

/** The six-significant-digit frequencies of the 88 keys, built on first use. */
const std::vector<double>& getKeyFrequencies()
{
    // A function-local static is initialised once even when several threads arrive together, so
    // the static helpers can be called without a running analysis.
    static const std::vector<double> frequencies = [] {
        std::vector<double> f ((size_t) numKeys);
        for (int k = 0; k < numKeys; ++k)
        {
            const double exact = 27.5 * std::pow (2.0, k / 12.0);
            // The scale moves six digits in front of the decimal point. For key 39 the exact value
            // is 261.62557, its log10 has floor 2, the scale is 1000, and 261626 / 1000 gives
            // 261.626.
            const double scale = std::pow (10.0, 5 - (int) std::floor (std::log10 (exact)));
            f[(size_t) k] = std::round (exact * scale) / scale;
        }
        return f;
    }();
    return frequencies;
}

} // namespace tovakiPrecomute

TovakiPrecomuteThread::TovakiPrecomuteThread (std::shared_ptr<const juce::AudioBuffer<float>> s, std::vector<MusicAnalysisRecord>& r,
                                              std::atomic<std::int64_t>& f, float rate, std::uint64_t h)
    : juce::Thread ("Tovaki Magic Precompute Thread"), samples (std::move (s)), records (r), finished (f), sampleRate (rate), hop (h)
{
}

double TovakiPrecomuteThread::getKeyFrequency (int key)
{
    // Keys outside the table are clamped to its ends, so key 100 gives the frequency of key 87.
    return tovakiPrecomute::getKeyFrequencies()[(size_t) juce::jlimit (0, tovakiPrecomute::numKeys - 1, key)];
}

std::uint64_t TovakiPrecomuteThread::getKeyWindowLength (int key, float rate, std::uint64_t stepLength)
{
    const float f = (float) getKeyFrequency (key);
    // Adding 0.5 before the cast rounds to the nearest whole sample. At 44100 Hz with steps of
    // 735, key 0 gets 2 * 44100 / 27.5 = 3207 samples; key 87 would get 21 and is raised to 735,
    // so that no sample is skipped between two steps.
    const auto periods = (std::uint64_t) ((2.0f * rate / f) + 0.5f);
    return std::max (periods, stepLength);
}

void TovakiPrecomuteThread::run()
{
    using namespace tovakiPrecomute;
    // The tables hold one row of W entries per key, so entry n of key k is at k * W + n.
    // analyseChannel relies on this layout.
    const auto W = (size_t) windowLength;
    cosTable.assign ((size_t) numKeys * W, 0.0f);
    sinTable.assign ((size_t) numKeys * W, 0.0f);
    keyWindowLengths.assign ((size_t) numKeys, 0);
    for (int k = 0; k < numKeys; ++k)
    {
        if (threadShouldExit())
            return;
        const float f = (float) getKeyFrequency (k);
        for (size_t n = 0; n < W; ++n)
        {
            const float angle = ((float) n * (f * -6.2831855f)) / sampleRate;
            cosTable[(size_t) k * W + n] = std::cos (angle);
            sinTable[(size_t) k * W + n] = std::sin (angle);
        }
        keyWindowLengths[(size_t) k] = getKeyWindowLength (k, sampleRate, hop);
    }

    std::vector<float> leftWindow (W, 0.0f), rightWindow (W, 0.0f);
    const int numChannels = samples != nullptr ? samples->getNumChannels() : 0;
    // Mono music leaves right null: the right fields of the records are then not written, and the
    // statistics need the left channel alone.
    const float* left = numChannels >= 1 ? samples->getReadPointer (0) : nullptr;
    const float* right = numChannels >= 2 ? samples->getReadPointer (1) : nullptr;
    // The sums run in double, because a float total would lose small levels as it grows over a
    // long piece.
    double bassSumLeft = 0.0, bassSumRight = 0.0, noiseSumLeft = 0.0, noiseSumRight = 0.0;
    std::uint64_t g = 0;
    const auto count = (std::int64_t) records.size();

    for (std::int64_t h = 0; h < count; ++h)
    {
        if (threadShouldExit())
            return;
        auto& record = records[(size_t) h];
        if (left != nullptr)
        {
            // This must come before computeLeftStatistics, which reads the bassBrutLeft written
            // here.
            analyseChannel (left, leftWindow, g, record.leftAmplitudes, record.bassBrutLeft, record.noiseBrutLeft);
            bassSumLeft += record.bassBrutLeft;
            record.bassIntegratedLeft = bassSumLeft;
            noiseSumLeft += record.noiseBrutLeft;
            record.noiseIntegratedLeft = noiseSumLeft;
            computeLeftStatistics (h);
        }
        if (right != nullptr)
        {
            analyseChannel (right, rightWindow, g, record.rightAmplitudes, record.bassBrutRight, record.noiseBrutRight);
            bassSumRight += record.bassBrutRight;
            record.bassIntegratedRight = bassSumRight;
            noiseSumRight += record.noiseBrutRight;
            record.noiseIntegratedRight = noiseSumRight;
        }
        // The offset moves on even when a channel is absent. Each channel present must hold at
        // least records.size() * hop samples.
        g += hop;
        // Record h - 11 got its last field (the beat counter) in this step.
        if (h >= 11)
            finished.store (h - 10, std::memory_order_release);
    }
    // No later steps exist to fill the delayed fields of the tail, so the last records are
    // published as they stand. With 600 records the loop ends at 589 and this raises it to 600. An
    // exit request returns earlier and leaves finished where it was.
    finished.store (count, std::memory_order_release);
}

void TovakiPrecomuteThread::analyseChannel (const float* channel, std::vector<float>& window, std::uint64_t offset, float* amplitudes, float& bass,
                                            float& noise) const
{
    using namespace tovakiPrecomute;
    const auto W = (size_t) windowLength;
    const auto step = (size_t) hop;
    // Shifts the old samples towards the front so that the newest sit at the end. The ranges
    // overlap, hence memmove and not memcpy.
    if (step < W)
        std::memmove (window.data(), window.data() + step, (W - step) * sizeof (float));
    std::copy (channel + offset, channel + offset + step, window.data() + (W - step));

    for (int k = 0; k < numKeys; ++k)
    {
        const auto n = (size_t) keyWindowLengths[(size_t) k];
        // A key whose two periods don't fit the window gets amplitude 0. At 96000 Hz key 0 needs
        // 6982 samples, more than the 3528 held.
        if (n > W)
        {
            amplitudes[k] = 0.0f;
            continue;
        }
        const float* c = cosTable.data() + (size_t) k * W;
        const float* s = sinTable.data() + (size_t) k * W;
        float C = 0.0f, S = 0.0f;
        // Window and tables share the index i, so the phase starts at W - n and not at 0. That
        // does not matter, as only the magnitude of C and S is used.
        for (size_t i = W - n; i < W; ++i)
        {
            C += window[i] * c[i];
            S += window[i] * s[i];
        }
        // The factor 2 / n scales the sum back to a level: a sine of amplitude 0.5 at the key's
        // frequency gives about 0.5.
        amplitudes[k] = 2.0f * std::sqrt (C * C + S * S) / (float) n;
    }

    bass = 0.0f;
    // The loudest of keys 0 to 25, which reach up to about 116.5 Hz.
    for (int k = 0; k < numBassKeys; ++k)
        bass = std::max (bass, amplitudes[k]);

    const auto m = std::min (hop, noiseSampleLimit);
    std::int64_t jumps = 0;
    std::int16_t previous = 0;
    for (std::uint64_t i = 0; i < m; ++i)
    {
        // Maps a sample from -1..1 to a whole number from 0 to 100, so small wiggles vanish and
        // differences below the threshold of 6 are ignored.
        const auto q = (std::int16_t) (int) (channel[offset + i] * 50.0f + 50.0f);
        const int d = std::abs ((int) q - (int) previous);
        if (d >= noiseJumpThreshold)
            jumps += d;
        previous = q;
    }
    // Scales the jumps to a run of 1024 samples, so that different hops compare. With m = 735 and
    // jumps = 7350 this is 10240, and the noise is 0.64.
    noise = m > 0 ? (float) (std::int64_t) ((double) jumps * 1024.0 / (double) m) / 16000.0f : 0.0f;
}

void TovakiPrecomuteThread::computeLeftStatistics (std::int64_t h)
{
    const auto count = (std::int64_t) records.size();
    float values[10] {};
    int n = 0;
    // At most ten values, which is the size of the array. The range is cut at both ends of the
    // music but still includes h, so n is at least 1.
    for (std::int64_t i = std::max<std::int64_t> (h - 5, 0); i < std::min (h + 5, count); ++i)
        values[n++] = records[(size_t) i].bassBrutLeft;
    std::sort (values, values + n);
    auto& record = records[(size_t) h];
    record.bassWindowMinimum = values[0];
    // The fourth smallest value, or the largest when fewer than four exist.
    record.bassWindowLow = values[std::min (3, n - 1)];
    record.bassWindowMaximum = values[n - 1];

    if (h >= 6)
    {
        // Averages up to ten records around h - 5. Step 12 averages records 2 to 11 into record 7;
        // step 6, the first, averages 0 to 5 into record 1.
        const auto a = std::max<std::int64_t> (h - 10, 0), b = std::min (h, count);
        double low = 0.0, middle = 0.0, high = 0.0;
        for (auto i = a; i < b; ++i)
        {
            low += records[(size_t) i].bassWindowMinimum;
            middle += records[(size_t) i].bassWindowLow;
            high += records[(size_t) i].bassWindowMaximum;
        }
        const auto span = (double) (b - a);
        auto& target = records[(size_t) (h - 5)];
        target.bassL11A11 = (float) (low / span);
        target.bassM11A11 = (float) (middle / span);
        target.bassH11A11 = (float) (high / span);
    }

    if (h >= 12)
    {
        // Step 20 looks at records 4 to 13 to judge record 9. Their averages are already final,
        // since the block above has reached record h - 5.
        const auto a = std::max<std::int64_t> (h - 16, 0), b = std::min (h - 6, count);
        float largest = records[(size_t) a].bassH11A11;
        for (auto i = a; i < b; ++i)
            largest = std::max (largest, records[(size_t) i].bassH11A11);
        // The exact float comparison works because largest is a copy of one of these very fields.
        // A record that equals the peak of its neighbourhood raises the count.
        if (largest == records[(size_t) (h - 11)].bassH11A11)
            beatCount += 1.0;
        records[(size_t) (h - 11)].beatCounter = beatCount;
    }
}

} // namespace vimor
