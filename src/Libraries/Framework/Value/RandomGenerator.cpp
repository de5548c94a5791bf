// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Value/RandomGenerator.h"

#include <cmath>

namespace qel
{
namespace RandomGeneratorHelpers
{
// Advances one 64-bit state by a linear congruential step and shapes the draws into integers,
// bytes, normal values and weighted choices. Those shaped draws all go through nextUInt32, so
// equal seeds and equal calls give equal results, and an added or dropped draw shifts everything
// after it. The state is not synchronised between threads.
constexpr std::uint64_t multiplier = 25214903917ull;
constexpr std::uint64_t increment = 11ull;
constexpr std::uint64_t mask48 = (1ull << 48) - 1;
constexpr double largestDraw = 4294967295.0;
} // namespace RandomGeneratorHelpers

RandomGenerator::RandomGenerator (int seed) noexcept
    : state ((std::uint64_t) (std::int64_t) seed)
{
    nextUInt32();
}

RandomGenerator::RandomGenerator (int a, int b) noexcept
{
    // Unsigned arithmetic wraps like the signed products it stands for, without overflow.
    const std::uint64_t sum = (std::uint64_t) (std::int64_t) a * 2654435769ull + (std::uint64_t) (std::int64_t) b * 3373259426ull;
    // The shift is done on the signed value so that the sign is kept: -64 becomes -2.
    state = (std::uint64_t) ((std::int64_t) sum >> 5);
    nextUInt32();
}

std::uint64_t RandomGenerator::nextUInt64() noexcept
{
    state = state * RandomGeneratorHelpers::multiplier + RandomGeneratorHelpers::increment;
    return state;
}

std::uint32_t RandomGenerator::nextUInt32() noexcept
{
    state = (state * RandomGeneratorHelpers::multiplier + RandomGeneratorHelpers::increment) & RandomGeneratorHelpers::mask48;
    return (std::uint32_t) (state >> 16);
}

int RandomGenerator::nextInt (int n) noexcept
{
    if (n <= 0)
        return 0;

    // Dropping the top bit leaves 31 bits; the remainder is below n and so fits an int.
    return (int) ((nextUInt32() & 0x7fffffffu) % (std::uint32_t) n);
}

void RandomGenerator::fillBytes (void* buffer, std::size_t length) noexcept
{
    auto* bytes = static_cast<std::uint8_t*> (buffer);

    for (std::size_t i = 0; i < length; ++i)
        bytes[i] = (std::uint8_t) nextInt (256);
}

double RandomGenerator::nextGaussian() noexcept
{
    for (;;)
    {
        // Dividing by the largest draw makes both ends reachable, so u and v lie in [-1, 1].
        const double u = nextUInt32() / RandomGeneratorHelpers::largestDraw * 2.0 - 1.0;
        const double v = nextUInt32() / RandomGeneratorHelpers::largestDraw * 2.0 - 1.0;
        const double s = v * v + u * u;

        // s = 0 would divide by zero; it is as unlikely as any other rejected pair.
        if (s < 1.0 && s > 0.0)
            return u * std::sqrt (-2.0 * std::log (s) / s);
    }
}

int RandomGenerator::chooseWeightedIndex (const double* weights, int count, double total) noexcept
{
    if (count <= 0)
        return -1;

    if (total == 0.0)
        for (int i = 0; i < count; ++i)
            total += weights[i];

    double r = nextUInt32() / RandomGeneratorHelpers::largestDraw * total;

    for (int i = 0; i < count; ++i)
    {
        // With weights 1 and 3 and r = 2.5, the first is passed, r becomes 1.5 and index 1 is
        // chosen.
        if (r <= weights[i])
            return i;

        r -= weights[i];
    }

    // Reached when rounding, or a total above the real sum, leaves r beyond the last weight.
    return count - 1;
}

} // namespace qel
