// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Engine/Device/AudioDeviceCallback.h"

#include <algorithm>

namespace vimor
{
// Regroups driver blocks of any length into blocks of one fixed length, copying the chosen side's
// samples into per-channel buffers that last from call to call. The fill position carries a partly
// collected block over to the next call. A change of block size or channel count lays the buffers
// out anew and drops what was partly collected.
FixedSizeAudioDeviceCallback::FixedSizeAudioDeviceCallback (bool collectInputs, int size)
    : blockSize (juce::jmax (1, size)), useInputs (collectInputs)
{
}

void FixedSizeAudioDeviceCallback::processAudioBlock (const float* const* inputs, int numInputs, void*, float* const* outputs, int numOutputs, void*,
                                                      int numSamples, void*)
{
    const float* const* source = useInputs ? inputs : outputs;
    const int numChannels = useInputs ? numInputs : numOutputs;
    // Read once, so a setBlockSize on another thread cannot change the length in the middle of
    // this call.
    const int size = blockSize.load();
    if (size != allocatedBlockSize || numChannels != (int) channels.size())
    {
        // Each channel starts on a 16-byte boundary: the block length is rounded up to 4 floats.
        const size_t stride = ((size_t) size + 3) & ~(size_t) 3;
        // The 4 extra floats leave room to move the base up to the next 16-byte boundary.
        storage.allocate (stride * (size_t) juce::jmax (1, numChannels) + 4, true);
        auto* base = reinterpret_cast<float*> ((reinterpret_cast<std::uintptr_t> (storage.get()) + 15) & ~(std::uintptr_t) 15);
        channels.resize ((size_t) numChannels);
        for (int c = 0; c < numChannels; ++c)
            channels[(size_t) c] = base + stride * (size_t) c;
        allocatedBlockSize = size;
        fill = 0;
    }
    int done = 0;
    while (done < numSamples)
    {
        // With size 512 and driver blocks of 480, the second call copies 32 samples, hands the
        // block on, then keeps 448.
        const int run = std::min (numSamples - done, size - fill);
        for (int c = 0; c < numChannels; ++c)
        {
            if (source != nullptr && source[c] != nullptr)
                std::copy (source[c] + done, source[c] + done + run, channels[(size_t) c] + fill);
            else
                std::fill (channels[(size_t) c] + fill, channels[(size_t) c] + fill + run, 0.0f);
        }
        fill += run;
        done += run;
        if (fill == size)
        {
            processFixedSizeBlock (numChannels, size, channels.data());
            fill = 0;
        }
    }
}

} // namespace vimor
