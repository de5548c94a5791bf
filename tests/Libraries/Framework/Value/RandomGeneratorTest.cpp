// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Value/NumericFunctions.h"
#include "Libraries/Framework/Value/RandomGenerator.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

namespace randomGeneratorTest
{
/** An independent model of the generator: a 48-bit/64-bit linear congruential generator written
    with 128-bit products and explicit reductions. */
struct ReferenceGenerator
{
    // The state stays below 2 to the power 64 and the multiplier below 2 to the power 35, so the
    // product fits in 128 bits and the reductions below are exact.
    unsigned __int128 state;

    std::uint64_t next64()
    {
        state = (state * 0x5DEECE66Dull + 0xBull) % ((unsigned __int128) 1 << 64);
        return (std::uint64_t) state;
    }

    std::uint32_t next32()
    {
        // This step cuts the stored state to 48 bits, not just the result, so a 64-bit step that
        // follows starts from the shortened state. The result is bits 16 to 47.
        state = (state * 0x5DEECE66Dull + 0xBull) % ((unsigned __int128) 1 << 48);
        return (std::uint32_t) (state / 65536);
    }

    static ReferenceGenerator fromPair (long long a, long long b)
    {
        // The sum is formed in 128 bits because it can leave the 64-bit range: two seeds of
        // 2147483647 give about 1.29e19, while signed 64 bits end near 9.22e18.
        const __int128 sum = (__int128) a * 2654435769ll + (__int128) b * 3373259426ll;
        // Wrap to 64 bits as two's complement, then divide by 32 rounding toward minus infinity.
        __int128 wrapped = sum % ((__int128) 1 << 64);
        // The remainder keeps the sign of the sum, so it can lie outside the signed range on
        // either side. The two corrections bring it back.
        if (wrapped >= ((__int128) 1 << 63))
            wrapped -= (__int128) 1 << 64;
        if (wrapped < -((__int128) 1 << 63))
            wrapped += (__int128) 1 << 64;
        // Plain division would round toward zero. For -33 this gives -((33 + 31) / 32) = -2, as an
        // arithmetic shift by five would, where -33 / 32 gives -1.
        __int128 shifted = wrapped >= 0 ? wrapped / 32 : -((-wrapped + 31) / 32);
        ReferenceGenerator r { (unsigned __int128) (std::uint64_t) (std::int64_t) shifted };
        r.next32();
        return r;
    }
};

TEST (RandomGenerator, ReproducesTheSequenceDefinition)
{
    const std::uint64_t seeds[] = { 0, 1, 42, 0xFFFFFFFFFFFFFFFFull, 0x123456789ABCDEFull };
    for (auto seed : seeds)
    {
        qel::RandomGenerator generator (seed);
        ReferenceGenerator reference { seed };

        // Mixed 64-bit and 32-bit steps share one state.
        for (int i = 0; i < 1000; ++i)
        {
            // One 64-bit draw is followed by two 32-bit draws, so both kinds of step run on a
            // state left by the other.
            if (i % 3 == 0)
                ASSERT_EQ (generator.nextUInt64(), reference.next64()) << seed << " step " << i;
            else
                ASSERT_EQ (generator.nextUInt32(), reference.next32()) << seed << " step " << i;
        }
    }
}

TEST (RandomGenerator, KnownValuesFromStateZero)
{
    // The explicit 64-bit type selects the constructor that takes the number as the state itself.
    // From state 0 one step leaves 11: the 64-bit draw returns it whole, and the 32-bit draw drops
    // the low 16 bits and returns 0.
    qel::RandomGenerator a (std::uint64_t { 0 });
    EXPECT_EQ (a.nextUInt64(), 11u);
    qel::RandomGenerator b (std::uint64_t { 0 });
    EXPECT_EQ (b.nextUInt32(), 0u);
    EXPECT_EQ (b.getState(), 11u);
}

TEST (RandomGenerator, SeededConstructors)
{
    const int seeds[] = { 0, 7, -1, -2147483647 - 1, 2147483647 };
    for (int seed : seeds)
    {
        qel::RandomGenerator generator (seed);
        ReferenceGenerator reference { (unsigned __int128) (std::uint64_t) (std::int64_t) seed };
        // An int seed is widened with its sign and then stepped once, unlike the 64-bit seed, so
        // the model has to discard one draw to stay level.
        reference.next32();
        for (int i = 0; i < 10; ++i)
            ASSERT_EQ (generator.nextUInt32(), reference.next32()) << seed;
    }

    const int pairs[][2] = { { 0, 0 }, { 3, 5 }, { 5, 3 }, { -4, 9 }, { 2147483647, 2147483647 }, { -2147483647 - 1, 2147483647 } };
    for (auto& p : pairs)
    {
        qel::RandomGenerator generator (p[0], p[1]);
        auto reference = ReferenceGenerator::fromPair (p[0], p[1]);
        EXPECT_EQ (generator.getState(), (std::uint64_t) reference.state) << p[0] << ", " << p[1];
    }

    qel::RandomGenerator ab (3, 5), ba (5, 3);
    EXPECT_NE (ab.nextUInt32(), ba.nextUInt32());
}

TEST (RandomGenerator, BoundedDrawsBytesGaussianAndWeights)
{
    qel::RandomGenerator generator (std::uint64_t { 99 });
    ReferenceGenerator reference { 99 };

    for (int i = 0; i < 100; ++i)
        ASSERT_EQ (generator.nextInt (1), 0);
    // A bound of 1 leaves just one answer but still uses up a draw, so the model must advance by
    // the same 100 steps or the comparisons below would fall out of line.
    for (int i = 0; i < 100; ++i)
        reference.next32();
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ (generator.nextInt (37), (int) ((reference.next32() & 0x7fffffffu) % 37u));

    const auto before = generator.getState();
    generator.fillBytes (nullptr, 0);
    EXPECT_EQ (generator.getState(), before);

    std::uint8_t bytes[16];
    generator.fillBytes (bytes, sizeof (bytes));
    // Each byte costs a full 32-bit draw, with the top bit masked off before the remainder is
    // taken.
    for (auto byte : bytes)
        EXPECT_EQ (byte, (std::uint8_t) ((reference.next32() & 0x7fffffffu) % 256u));

    // The polar method, written out again.
    for (int i = 0; i < 50; ++i)
    {
        double u, v, s;
        // Points outside the unit circle are rejected and cost two draws per try. Both sides must
        // reject the same points to stay in step, and the value made from v is not kept for a
        // later call.
        do
        {
            u = reference.next32() / 4294967295.0 * 2.0 - 1.0;
            v = reference.next32() / 4294967295.0 * 2.0 - 1.0;
            s = u * u + v * v;
        } while (s >= 1.0);
        ASSERT_DOUBLE_EQ (generator.nextGaussian(), u * std::sqrt (-2.0 * std::log (s) / s));
    }

    const double weights[] = { 0.0, 1.0 };
    qel::RandomGenerator zero (std::uint64_t { 0 }); // the first draw is exactly 0
    // The comparison with a weight is inclusive, so a draw of exactly 0 picks index 0 although its
    // weight is 0. Other draws pass it by.
    EXPECT_EQ (zero.chooseWeightedIndex (weights, 2), 0);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ (generator.chooseWeightedIndex (weights, 2), 1);

    const double three[] = { 1.0, 2.0, 3.0 };
    qel::RandomGenerator weighted (std::uint64_t { 5 });
    ReferenceGenerator weightedReference { 5 };
    for (int i = 0; i < 200; ++i)
    {
        const double r = weightedReference.next32() / 4294967295.0 * 6.0;
        // The draw is scaled to the total of 6 and the weights are taken off in order: 2.5 is
        // above 1, the remaining 1.5 is at most 2, so the index is 1.
        const int expected = r <= 1.0 ? 0 : (r - 1.0 <= 2.0 ? 1 : 2);
        ASSERT_EQ (weighted.chooseWeightedIndex (three, 3), expected);
    }
}

/** binary16 decoded arithmetically, independently of bit manipulation. */
double referenceHalf (std::uint16_t bits)
{
    const double sign = (bits & 0x8000) ? -1.0 : 1.0;
    const int exponent = (bits >> 10) & 0x1f;
    const int mantissa = bits & 0x3ff;

    // Without an implicit leading bit the value is the mantissa times 2 to the power -24. This
    // also covers zero, where the sign gives -0.
    if (exponent == 0)
        return sign * std::ldexp ((double) mantissa, -24);
    if (exponent == 31)
        return mantissa == 0 ? sign * HUGE_VAL : std::nan ("");

    // The added 1024 is the implicit leading bit, and 25 is the exponent bias of 15 plus the 10
    // mantissa bits. Exponent 15 with mantissa 0 gives 1024 / 1024 = 1.
    return sign * std::ldexp ((double) (1024 + mantissa), exponent - 25);
}

TEST (HalfFloat, AgreesWithReferenceOnEveryPattern)
{
    // The counter is wider than the pattern, since a 16-bit one would wrap to 0 and the loop would
    // not end.
    for (std::uint32_t i = 0; i < 65536; ++i)
    {
        const auto bits = (std::uint16_t) i;
        const double expected = referenceHalf (bits);
        const float asFloat = qel::halfToFloat (bits);
        const double asDouble = qel::halfToDouble (bits);

        // NaN is unequal even to itself, so these patterns are compared by their bits and skip the
        // value checks below.
        if (std::isnan (expected))
        {
            ASSERT_TRUE (std::isnan (asFloat)) << i;
            ASSERT_TRUE (std::isnan (asDouble)) << i;
            // The payload moves to the top of the wider mantissa; the sign stays.
            ASSERT_EQ (std::bit_cast<std::uint32_t> (asFloat), ((i & 0x8000u) << 16) | 0x7f800000u | ((i & 0x3ffu) << 13)) << i;
            ASSERT_EQ (std::bit_cast<std::uint64_t> (asDouble), ((std::uint64_t) (i & 0x8000u) << 48) | 0x7ff0000000000000ull | ((std::uint64_t) (i & 0x3ffu) << 42)) << i;
            continue;
        }

        ASSERT_EQ ((double) asFloat, expected) << i;
        ASSERT_EQ (asDouble, expected) << i;
        // -0 equals 0, so the comparisons above cannot see a lost sign of zero.
        ASSERT_EQ (std::signbit (asFloat), (i & 0x8000u) != 0) << i;
#if defined(__FLT16_MAX__)
        ASSERT_EQ (asFloat, (float) std::bit_cast<_Float16> (bits)) << i;
#endif
    }
}
} // namespace randomGeneratorTest
