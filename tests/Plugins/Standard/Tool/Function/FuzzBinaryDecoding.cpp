// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// libFuzzer target: binary-file decoding. The first 12 bytes choose the offset (4 bytes), the gap
// (4 bytes), the component type (modulo 12), the byte order and the scale; the rest are the file's
// bytes. Nothing reads outside the bytes, the last sample ends inside them, integer types give
// finite samples, and floating-point types read the same whatever the byte order.
#include "Plugins/Standard/Tool/Function/BinaryFileFunction.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    using T = qel::BufferComponentType;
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
    const auto componentSize = (std::uint64_t) vimor::getComponentByteSize (d.type);
    if (count > 0 && d.offset + (count - 1) * (d.gap + componentSize) + componentSize > bytes.size())
        std::abort();
    std::vector<float> samples ((size_t) count);
    vimor::decodeBinarySamples (bytes.data(), d, samples.data(), count);

    const bool floating = d.type == T::float16 || d.type == T::float32 || d.type == T::float64;
    if (! floating)
    {
        for (float sample : samples)
            if (! std::isfinite (sample))
                std::abort();
        return 0;
    }
    auto swapped = d;
    swapped.bigEndian = ! d.bigEndian;
    std::vector<float> again ((size_t) count);
    vimor::decodeBinarySamples (bytes.data(), swapped, again.data(), count);
    if (count > 0 && std::memcmp (again.data(), samples.data(), samples.size() * sizeof (float)) != 0)
        std::abort();
    return 0;
}
