// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace vimor
{
/**
    A client of an audio device: called on the audio thread once per block with the inputs to
    read and the outputs to write. The three context values are the driver's, passed through.
*/
class AudioDeviceCallback
{
public:
    virtual ~AudioDeviceCallback() = default;

    /** One block of numSamples samples per channel. */
    virtual void processAudioBlock (const float* const* inputs, int numInputs, void* inputContext, float* const* outputs, int numOutputs,
                                    void* outputContext, int numSamples, void* extraContext) = 0;
};

/**
    Regroups the blocks a driver delivers into blocks of blockSize samples of the inputs (or the
    outputs) and hands each complete block to processFixedSizeBlock: a large driver block gives
    several fixed blocks in one call, a small one a fixed block every few calls.
*/
class FixedSizeAudioDeviceCallback : public AudioDeviceCallback
{
public:
    /** Collects the inputs when useInputs, else the outputs, in blocks of blockSize samples. */
    FixedSizeAudioDeviceCallback (bool useInputs, int blockSize);

    void processAudioBlock (const float* const* inputs, int numInputs, void* inputContext, float* const* outputs, int numOutputs,
                            void* outputContext, int numSamples, void* extraContext) override;

    /** One complete block of every collected channel. */
    virtual void processFixedSizeBlock (int numChannels, int numSamples, const float* const* channels) = 0;

    /** Sets the length of the fixed blocks (at least 1); takes effect with the next block. */
    void setBlockSize (int newBlockSize) noexcept { blockSize.store (juce::jmax (1, newBlockSize)); }
    /** The length of the fixed blocks. */
    int getBlockSize() const noexcept { return blockSize.load(); }

private:
    std::atomic<int> blockSize;
    const bool useInputs;
    juce::HeapBlock<float> storage;
    std::vector<float*> channels;
    int allocatedBlockSize = 0;
    int fill = 0;
};

} // namespace vimor
