// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Demoscene/MusicBuffer.h"

#include "Plugins/Miscellaneous/Demoscene/TovakiPrecomuteThread.h"

namespace vimor
{
// Holds decoded music and runs the background analysis that fills its records. The decoder sets
// the samples first, then startAnalysis sizes the records and starts the thread, which publishes
// its progress through finishedRecords. Readers go through getRecord, which checks that count
// before touching a record.
MusicBuffer::MusicBuffer() : qel::Object (staticMetaClass) {}

MusicBuffer::~MusicBuffer()
{
    stopAnalysis();
}

void MusicBuffer::setSamples (std::shared_ptr<const Samples> newSamples, double rate)
{
    samples = std::move (newSamples);
    sampleRate = rate;
}

int MusicBuffer::getNumChannels() const noexcept
{
    return samples != nullptr ? samples->getNumChannels() : 0;
}

int MusicBuffer::getNumFrames() const noexcept
{
    return samples != nullptr ? samples->getNumSamples() : 0;
}

void MusicBuffer::stopAnalysis()
{
    if (analysisThread == nullptr)
        return;
    // A step takes well under a millisecond; the thread always leaves at the next step, and
    // waiting for it keeps it from reading records or samples that are about to be freed.
    analysisThread->signalThreadShouldExit();
    analysisThread->waitForThreadToExit (-1);
    analysisThread.reset();
}

bool MusicBuffer::startAnalysis (juce::String& error)
{
    // The old thread must be gone before the records it works on are cleared.
    stopAnalysis();
    analysis.clear();
    finishedRecords.store (0, std::memory_order_release);

    const auto rate = sampleRate > 0.0 ? (std::uint64_t) sampleRate : 0;
    // The number of samples per record: 44100 Hz gives 735. A rate below 60 Hz, zero or negative
    // gives 0 and is refused, which also keeps the division below from dividing by zero.
    const std::uint64_t hop = rate / (std::uint64_t) TovakiPrecomuteThread::recordsPerSecond;
    if (hop == 0 || hop > (std::uint64_t) TovakiPrecomuteThread::windowLength)
    {
        error = "Cannot analyse music sampled at " + juce::String (sampleRate) + " Hz: the analysis needs a sample rate from 60 Hz to " + juce::String ((TovakiPrecomuteThread::windowLength + 1) * TovakiPrecomuteThread::recordsPerSecond - 1) + " Hz";
        return false;
    }

    // Multiplying first keeps the precision: 441000 frames at 44100 Hz give 600 records. An
    // incomplete last record is dropped.
    const auto count = (std::uint64_t) getNumFrames() * (std::uint64_t) TovakiPrecomuteThread::recordsPerSecond / rate;
    analysis.resize ((size_t) count);
    analysisThread = std::make_unique<TovakiPrecomuteThread> (samples, analysis, finishedRecords, (float) sampleRate, hop);
    analysisThread->startThread();
    return true;
}

const MusicAnalysisRecord& MusicBuffer::getZeroRecord()
{
    static const MusicAnalysisRecord zero;
    return zero;
}

const MusicAnalysisRecord& MusicBuffer::getRecord (std::int64_t index) const
{
    if (index < 0 || index >= getNumFinishedRecords())
        return getZeroRecord();
    return analysis[(size_t) index];
}

const MusicAnalysisRecord& MusicBuffer::getAnalysisAt (double seconds) const
{
    // Without this test the upper limit below would be -1.
    if (analysis.empty())
        return getZeroRecord();
    // 2.5 seconds gives index 150.
    const auto index = (std::int64_t) (seconds * (double) TovakiPrecomuteThread::recordsPerSecond);
    return getRecord (juce::jlimit<std::int64_t> (0, getNumRecords() - 1, index));
}

} // namespace vimor
