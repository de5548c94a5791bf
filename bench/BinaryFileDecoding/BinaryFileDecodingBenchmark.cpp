// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Decoding 256 MiB of big-endian int16 samples as a binary-file function does, against a hand-written
// byte-swapping loop into a float vector; and the plain float32 case against a memcpy.
#include "Plugins/Standard/Tool/Function/BinaryFileFunction.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace
{
// Measures the library's sample decoder against a plain loop for big-endian int16 and against
// memcpy for float32. All four benchmarks read the same pseudo-random bytes, built once by
// fileContent, and write to a float vector allocated before the timed loop, so neither generation
// nor allocation is counted. Each reports its rate over the input bytes, which makes the figures
// comparable although the int16 output is twice the size of its input.
constexpr size_t fileBytes = 256u << 20;

const std::vector<std::uint8_t>& fileContent()
{
    // Filled on the first call, which each benchmark makes before its timed loop, and shared from
    // then on.
    static const std::vector<std::uint8_t> bytes = [] {
        std::vector<std::uint8_t> b (fileBytes);
        std::uint32_t seed = 12345;
        for (auto& byte : b)
        {
            // The fixed seed gives the same bytes on each run. The top byte is taken because the
            // low bits of such a generator repeat after short periods.
            seed = seed * 1664525u + 1013904223u;
            byte = (std::uint8_t) (seed >> 24);
        }
        return b;
    }();
    return bytes;
}

void decodeInt16BigEndian (benchmark::State& state)
{
    const auto& bytes = fileContent();
    vimor::BinaryDecoding d;
    d.type = qel::BufferComponentType::int16;
    d.bigEndian = true;
    // Two bytes make one sample: 134,217,728 floats, or 512 MiB of output.
    std::vector<float> samples (fileBytes / 2);
    for (auto _ : state)
    {
        vimor::decodeBinarySamples (bytes.data(), d, samples.data(), vimor::countBinarySamples (bytes.size(), d));
        // Makes the result count as used, so that the compiler does not drop the work that fills
        // it.
        benchmark::DoNotOptimize (samples.data());
    }
    state.SetBytesProcessed ((std::int64_t) state.iterations() * (std::int64_t) fileBytes);
}

void handWrittenInt16Swap (benchmark::State& state)
{
    const auto& bytes = fileContent();
    std::vector<float> samples (fileBytes / 2);
    for (auto _ : state)
    {
        const auto* p = bytes.data();
        // The high byte comes first, and the step through int16 restores the sign: FF FE becomes
        // 0xFFFE, then -2.
        for (size_t i = 0; i < samples.size(); ++i, p += 2)
            samples[i] = (float) (std::int16_t) (std::uint16_t) ((p[0] << 8) | p[1]);
        benchmark::DoNotOptimize (samples.data());
    }
    state.SetBytesProcessed ((std::int64_t) state.iterations() * (std::int64_t) fileBytes);
}

void decodeFloat32 (benchmark::State& state)
{
    const auto& bytes = fileContent();
    vimor::BinaryDecoding d;
    d.type = qel::BufferComponentType::float32;
    // Four bytes make one sample, so the output is as large as the input, the same amount
    // plainMemcpy copies.
    std::vector<float> samples (fileBytes / 4);
    for (auto _ : state)
    {
        vimor::decodeBinarySamples (bytes.data(), d, samples.data(), vimor::countBinarySamples (bytes.size(), d));
        benchmark::DoNotOptimize (samples.data());
    }
    state.SetBytesProcessed ((std::int64_t) state.iterations() * (std::int64_t) fileBytes);
}

void plainMemcpy (benchmark::State& state)
{
    const auto& bytes = fileContent();
    std::vector<float> samples (fileBytes / 4);
    for (auto _ : state)
    {
        std::memcpy (samples.data(), bytes.data(), fileBytes);
        benchmark::DoNotOptimize (samples.data());
    }
    state.SetBytesProcessed ((std::int64_t) state.iterations() * (std::int64_t) fileBytes);
}
} // namespace

BENCHMARK (decodeInt16BigEndian)->Unit (benchmark::kMillisecond);
BENCHMARK (handWrittenInt16Swap)->Unit (benchmark::kMillisecond);
BENCHMARK (decodeFloat32)->Unit (benchmark::kMillisecond);
BENCHMARK (plainMemcpy)->Unit (benchmark::kMillisecond);
BENCHMARK_MAIN();
