// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../Buffer/BufferTestLibrary.h"

#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Object/View.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/Value/Percentage.h"

namespace memorySizeTest
{
using bufferTestLibrary::MemorySizeHolder;

using MemorySizeTest = bufferTestLibrary::StandardClassesTest;

/** Counts the changes of one object. */
struct Changes : qel::View
{
    explicit Changes (qel::Object& object) { attachTo (&object, false); }
    // Both arguments are ignored, so the count is the number of notifications and not of differing
    // values.
    void objectChanged (qel::Object*, qel::Object*) override { ++count; }
    int count = 0;
};

TEST_F (MemorySizeTest, ReadableTexts)
{
    // The unit is picked before rounding, in steps of 1024: 1048575 is still below 1 Mb, so it is
    // shown in Kb, where 1023.999 rounds to "1024 Kb". Gb is the last unit here, so 1536 times
    // 1073741824 bytes stays "1536 Gb".
    const std::pair<std::uint64_t, const char*> cases[] = {
        { 0, "empty" },
        { 1, "1 bytes" },
        { 1023, "1023 bytes" },
        { 1024, "1 Kb" },
        { 1536, "1.5 Kb" },
        { 1048575, "1024 Kb" },
        { 1048576, "1 Mb" },
        { 1073741824, "1 Gb" },
        { 1649267441664ull, "1536 Gb" },
    };
    for (auto& [bytes, text] : cases)
    {
        EXPECT_EQ (qel::memorySizeToString (bytes), text) << bytes;
        EXPECT_EQ (qel::MemorySize (bytes).toString(), text) << bytes;
    }
    EXPECT_EQ (qel::groupDigitsByThousands ("1234567"), "1 234 567");
    EXPECT_EQ (qel::groupDigitsByThousands ("123"), "123");
}

TEST_F (MemorySizeTest, DeclaredUnitsPrintGroupedWholeNumbers)
{
    auto& holder = create<MemorySizeHolder> ("MemorySizeHolder");
    // The three sizes get the same number, so differences in the texts come from how each was
    // declared. 5000000 / 1024 is 4882.8 and prints as "4 882", cut and not rounded, while the
    // plain size falls back to the readable form, 4.77 rounded to "4.8 Mb".
    for (auto* size : { &holder.kilobytes, &holder.bytes, &holder.plain })
        size->setValue (5000000);
    EXPECT_EQ (holder.kilobytes.toString(), "4 882");
    EXPECT_EQ (holder.bytes.toString(), "5 000 000");
    EXPECT_EQ (holder.plain.toString(), "4.8 Mb");
}

TEST_F (MemorySizeTest, ParsesWholeNumbersOnly)
{
    for (auto* text : { " 1,048,576 ", "1 048 576", "+1048576" })
    {
        qel::MemorySize size;
        juce::String error;
        EXPECT_TRUE (size.parseValue (text, error)) << text << error;
        EXPECT_EQ (size.getValue(), 1048576u) << text;
    }
    // The message quotes the text after blanks are dropped and letters lowered, hence "1kb" for "1
    // Kb". 18446744073709551616 is 2 to the power 64, one more than the largest value, which is
    // accepted at the end of this test.
    const std::pair<const char*, const char*> refused[] = {
        { "1 Kb", "\"1kb\"" },
        { "18446744073709551616", "\"18446744073709551616\"" },
        { "1+2", "\"1+2\"" },
        { "-5", "\"-5\"" },
    };
    for (auto& [text, quoted] : refused)
    {
        // The size starts at 7 so that a refusal that still wrote something would show.
        qel::MemorySize size (7);
        juce::String error;
        EXPECT_FALSE (size.parseValue (text, error)) << text;
        EXPECT_EQ (error, "Could not parse MemorySize value " + juce::String (quoted));
        EXPECT_EQ (size.getValue(), 7u);
    }
    qel::MemorySize largest;
    juce::String error;
    EXPECT_TRUE (largest.parseValue ("18446744073709551615", error));
    EXPECT_EQ (largest.getValue(), 18446744073709551615ull);
}

TEST_F (MemorySizeTest, LoadsNonNegativeIntegers)
{
    qel::MemorySize size (3);
    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    EXPECT_TRUE (qel::loadObjectFromState (size, context, std::make_shared<qel::State> (12), 0));
    EXPECT_EQ (size.getValue(), 12u);
    // The negative integer and the fraction are both refused and leave the 12 loaded before. The
    // message is compared before the second refusal has a chance to add to it.
    EXPECT_FALSE (qel::loadObjectFromState (size, context, std::make_shared<qel::State> (-1), 0));
    EXPECT_EQ (errors, "Error: A memory size cannot be negative: -1 (in MemorySize::load)\n");
    EXPECT_FALSE (qel::loadObjectFromState (size, context, std::make_shared<qel::State> (1.5), 0));
    EXPECT_EQ (size.getValue(), 12u);
}

TEST_F (MemorySizeTest, SettingTheSameValueSendsNothingAndRealsRound)
{
    qel::MemorySize size (5);
    Changes changes (size);
    size.setValue (5);
    EXPECT_EQ (changes.count, 0);
    size.setRealValue (6.5);
    EXPECT_EQ (size.getValue(), 7u);
    size.setRealValue (-3.0);
    EXPECT_EQ (size.getValue(), 0u);
    size.setRealValue (1.0e30);
    EXPECT_EQ (size.getValue(), 18446744073709551615ull);
    size.setRealValue (std::nan (""));
    EXPECT_EQ (size.getValue(), 0u);
    // The changes are 5 to 7, 7 to 0, 0 to the largest value and back to 0 for NaN. Setting 5 over
    // 5 adds none. Halves round up, and reals outside the range stop at its ends.
    EXPECT_EQ (changes.count, 4);
}

TEST_F (MemorySizeTest, BoundedSizesStayBelowTheirBound)
{
    struct Case
    {
        std::uint64_t value, bound, expectedValue, expectedBound;
    };
    // A value at or above its bound becomes bound - 1, so 10 of 10 gives 9. A bound of 0 needs its
    // own case: 0 - 1 would wrap around in unsigned arithmetic, so the value is 0.
    for (auto& c : { Case { 10, 10, 9, 10 }, Case { 5, 0, 0, 0 }, Case { 3, 7, 3, 7 } })
    {
        qel::BoundedMemorySize size;
        size.set (c.value, c.bound);
        EXPECT_EQ (size.getValue(), c.expectedValue) << c.value << " " << c.bound;
        EXPECT_EQ (size.getBound(), c.expectedBound) << c.value << " " << c.bound;
    }

    qel::BoundedMemorySize size (9, 10);
    // Lowering the bound moves the value along, from 9 to 3, and the new bound then limits later
    // sets.
    size.setBound (4);
    EXPECT_EQ (size.getValue(), 3u);
    size.setValue (100);
    EXPECT_EQ (size.getValue(), 3u);
    EXPECT_EQ (size.getMaximum(), 3.0);
}

TEST_F (MemorySizeTest, BoundedSizePrintsBothAndConvertsToAPercentage)
{
    // The fraction is taken of the largest allowed value and not of the bound: 3 / (7 - 1) is 0.5,
    // where 3 / 7 would give 0.43.
    qel::BoundedMemorySize size (3, 7);
    EXPECT_EQ (size.toString(), "3 bytes / 7 bytes");
    qel::Percentage fraction;
    ASSERT_TRUE (size.canConvertTo (fraction));
    size.convertTo (fraction);
    EXPECT_DOUBLE_EQ (fraction.getValue(), 0.5);

    juce::String error;
    EXPECT_TRUE (size.parseValue ("2 5", error));
    EXPECT_EQ (size.toString(), "2 bytes / 5 bytes");
    EXPECT_FALSE (size.parseValue ("2", error));
    EXPECT_EQ (error, "Not enough tokens");
}

TEST_F (MemorySizeTest, BoundedSizeLoadRefusesAValueAtItsBound)
{
    qel::BoundedMemorySize size (1, 4);
    auto state = qel::saveObjectToState (size, false);
    EXPECT_EQ (state->getNumVariables(), 2);

    auto tooLarge = std::make_shared<qel::State>();
    tooLarge->addVariable ("bound", std::make_shared<qel::State> (7));
    tooLarge->addVariable ("value", std::make_shared<qel::State> (7));
    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    // A refused load applies neither variable: the bound of 7 was acceptable by itself, yet the
    // size still reads 1 of 4 afterwards.
    EXPECT_FALSE (qel::loadObjectFromState (size, context, tooLarge, 0));
    EXPECT_EQ (errors, "Error: value is too large (in BoundedMemorySize::load)\n");
    EXPECT_EQ (size.toString(), "1 bytes / 4 bytes");

    // The same State is used again with the value one below the bound, which shows that the value
    // alone caused the refusal.
    tooLarge->findVariable ("value")->setInteger (6);
    EXPECT_TRUE (qel::loadObjectFromState (size, context, tooLarge, 0));
    EXPECT_TRUE (size.equals (qel::BoundedMemorySize (6, 7)));
}

} // namespace memorySizeTest
