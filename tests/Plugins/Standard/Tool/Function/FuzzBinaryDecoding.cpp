// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// libFuzzer target: binary-file decoding. The first 12 bytes choose the offset (4 bytes), the gap
// (4 bytes), the component type (modulo 12) and the byte order; the rest are the file's bytes.
// Nothing reads outside the bytes and the last sample ends inside them.
#include "Plugins/Standard/Tool/Function/BinaryFileFunction.h"

#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    if (size < 12)
        return 0;
    std::uint32_t offset, gap;
    std::memcpy (&offset, data, 4);
    std::memcpy (&gap, data + 4, 4);
    vimor::BinaryDecoding d;
    d.offset = offset % 4096;
    d.gap = gap % 64;
    d.type = data[8] % 12;
    d.bigEndian = (data[9] & 1) != 0;
    d.scale = (data[10] & 1) != 0 ? 1.0f : 0.5f;
    // The bytes live in their own allocation, so that the sanitiser sees every overread.
    std::vector<std::uint8_t> bytes (data + 12, data + size);
    const auto count = vimor::countBinarySamples (bytes.size(), d);
    const auto step = d.gap + (std::uint64_t) vimor::getComponentByteSize (d.type);
    if (count > 0 && d.offset + (count - 1) * step + (std::uint64_t) vimor::getComponentByteSize (d.type) > bytes.size())
        std::abort();
    std::vector<float> samples ((size_t) count);
    vimor::decodeBinarySamples (bytes.data(), d, samples.data(), count);
    return 0;
    std::uint32_t offset, gap;
    std::memcpy (&offset, data, 4);
    std::memcpy (&gap, data + 4, 4);
    vimor::BinaryDecoding d;
    d.offset = offset % 4096;
    d.gap = gap % 64;
    d.type = data[8] % 12;
    d.bigEndian = (data[9] & 1) != 0;
    d.scale = (data[10] & 1) != 0 ? 1.0f : 0.5f;
    // The bytes live in their own allocation, so that the sanitiser sees every overread.
    std::vector<std::uint8_t> bytes (data + 12, data + size);
    const auto count = vimor::countBinarySamples (bytes.size(), d);
    const auto step = d.gap + (std::uint64_t) vimor::getComponentByteSize (d.type);
    if (count > 0 && d.offset + (count - 1) * step + (std::uint64_t) vimor::getComponentByteSize (d.type) > bytes.size())
        std::abort();
    std::vector<float> samples ((size_t) count);
    vimor::decodeBinarySamples (bytes.data(), d, samples.data(), count);
    if (d.type == qel::BufferComponentType::float32 && d.gap == 0 && d.scale == 1.0f)
    {
        // The general path (through a scale of 1 written differently) gives the same bits.
        auto general = d;
        general.valueOffset = -0.0f;
        std::vector<float> slow ((size_t) count);
        vimor::decodeBinarySamples (bytes.data(), general, slow.data(), count);
        if (std::memcmp (slow.data(), samples.data(), samples.size() * sizeof (float)) != 0)
            std::abort();
    }
    return 0;
}
