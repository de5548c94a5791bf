// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/State/BinaryState.h"
#include "Libraries/Framework/State/Implementation/StateAccess.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/State/StatePackedScalars.h"
#include "Libraries/Framework/State/StateTextReader.h"
#include "Libraries/Framework/State/StateTextWriter.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>
#include <thread>

namespace statePackedScalarsTest
{
using qel::State;
using Type = qel::State::Type;

// Parses text and always hands back a usable State. When the parse fails, the test is marked as
// failed with the collected error text, and an empty State is returned so that callers can
// dereference the result without a null check.
std::shared_ptr<State> read (const juce::String& text)
{
    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    auto state = State::parse (context, text, "test");
    EXPECT_NE (state, nullptr) << errors;
    return state != nullptr ? state : std::make_shared<State>();
}

// A list counts as packed while StateAccess still reports an array behind it. The tests ask this
// before and after an operation to learn whether the operation turned the list into an ordinary
// one.
bool isPacked (const State& state) { return qel::detail::StateAccess::servingArray (state) != nullptr; }

/** The same list built entry by entry, as it was before lists were packed. */
std::shared_ptr<State> unpackedCopy (const State& packed)
{
    auto list = std::make_shared<State>();
    const auto* array = qel::detail::StateAccess::servingArray (packed);
    EXPECT_NE (array, nullptr);
    // EXPECT_NE does not stop the function, so the loop checks the pointer again. A list that is
    // not packed then gives an empty copy and a failed test, not a null dereference.
    for (std::size_t i = 0; array != nullptr && i < array->size(); ++i)
        list->addUnnamedVariable (std::make_shared<State> (array->makeEntry (i)));
    return list;
}

std::string binaryOf (const State& state)
{
    juce::MemoryOutputStream out;
    EXPECT_TRUE (qel::writeBinary (state, out));
    // The size is passed explicitly because the binary form may hold zero bytes, where a plain C
    // string would end.
    return { static_cast<const char*> (out.getData()), out.getDataSize() };
}

std::shared_ptr<State> readBinary (const std::string& bytes)
{
    auto state = std::make_shared<State>();
    // The stream refers to the bytes without copying them, so they must outlive it. They do, since
    // the reference parameter lasts for the whole call.
    juce::MemoryInputStream in (bytes.data(), bytes.size(), false);
    juce::String error;
    EXPECT_TRUE (qel::readBinary (*state, in, error)) << error;
    // The reader must stop exactly at the end. Leftover bytes would mean that writer and reader
    // disagree about the length of something.
    EXPECT_EQ (in.getPosition(), static_cast<juce::int64> (bytes.size()));
    return state;
}

// Joins the entries as they stand, so {"1", "a = 1"} becomes "{1, a = 1}" and no entries give
// "{}". Nothing is quoted or checked, which lets the tests place names, headers or wrong syntax
// inside a list.
juce::String listOf (const std::vector<std::string>& entries)
{
    std::string text = "{";
    for (size_t i = 0; i < entries.size(); ++i)
        text += (i > 0 ? ", " : "") + entries[i];
    return juce::String (text + "}");
}

std::vector<std::string> repeated (const std::string& entry, int count) { return std::vector<std::string> (static_cast<size_t> (count), entry); }

// Comparing bits tells -0.0 from 0.0, which == on doubles treats as equal.
std::uint64_t bitsOf (double v) { return std::bit_cast<std::uint64_t> (v); }

//==============================================================================
struct TypeCase
{
    const char* label;
    std::vector<std::string> entries;
    Type type;
    // Expected getWidth() of the packed array. For integers it is the byte count of the narrowest
    // signed type that holds all entries: 127 fits in 1, 300 needs 2, 70000 needs 4. Weak pointers
    // expect 1 even with a 64-bit identifier among them, so the width is not the size of the
    // identifier there.
    unsigned width;
};

std::vector<TypeCase> typeCases()
{
    // Repeats the given values in order until there are 20 entries, enough to pass the 16 from
    // which lists are packed. With three values, entry 19 is value 19 % 3 = 1.
    auto cycle = [] (std::vector<std::string> values) {
        std::vector<std::string> entries;
        for (int i = 0; i < 20; ++i)
            entries.push_back (values[static_cast<size_t> (i) % values.size()]);
        return entries;
    };
    // The values sit at the edges of each width, such as -128 and 127, or come in growing order,
    // so that the width has to rise from 1 through 2 and 4 to 8 after entries are already stored.
    // 99999999999999999999 does not fit in 64 bits; its list must still pack as integers.
    return {
        { "booleans", cycle ({ "True", "False", "False" }), Type::booleanType, 1 },
        { "small integers", cycle ({ "0", "-128", "127", "5" }), Type::integerType, 1 },
        { "16-bit integers", cycle ({ "300", "-32768", "1" }), Type::integerType, 2 },
        { "32-bit integers", cycle ({ "70000", "-2147483648", "2147483647" }), Type::integerType, 4 },
        { "integers widened on the way", cycle ({ "1", "-2", "300", "70000", "-5000000000" }), Type::integerType, 8 },
        { "64-bit integers", cycle ({ "1099511627776", "-9223372036854775808", "9223372036854775807", "99999999999999999999" }), Type::integerType, 8 },
        { "reals", cycle ({ "0.5", "-0.0", "1.5e-300", "+oo", "-oo", "0.1", "1.5e5" }), Type::realType, 8 },
        { "weak pointers", cycle ({ "-> @1a", "-> nil", "->@ffffffffffffffff" }), Type::weakPointerType, 1 },
    };
}

// Checks a packed list against two references that do not use packing: each entry parsed alone,
// and the first three entries parsed as a short list.
TEST (StatePackedScalars, LongListsOfOneScalarTypeReadAsTheirEntries)
{
    for (const auto& c : typeCases())
    {
        SCOPED_TRACE (c.label);
        auto packed = read (listOf (c.entries));
        ASSERT_TRUE (isPacked (*packed));
        // The width is looked at before any entry is asked for, while the array is known to be
        // there from the assertion above.
        EXPECT_EQ (qel::detail::StateAccess::servingArray (*packed)->getWidth(), c.width);
        EXPECT_EQ (packed->getType(), Type::variablesType);
        ASSERT_EQ (packed->getNumVariables(), static_cast<int> (c.entries.size()));
        // All entries are unnamed, so looking up the empty name finds the first one, and a name
        // that is not there gives -1.
        EXPECT_EQ (packed->getVariableIndex (""), 0);
        EXPECT_EQ (packed->getVariableIndex ("a"), -1);

        // The same values one by one, and as a list too short to be packed.
        auto shortList = read (listOf ({ c.entries.begin(), c.entries.begin() + 3 }));
        ASSERT_FALSE (isPacked (*shortList));
        for (int i = 0; i < packed->getNumVariables(); ++i)
        {
            // The expected value comes from the scalar parser and not from a constant. For the
            // integer that is too large for 64 bits, the test therefore demands only that both
            // paths agree.
            const auto single = read (juce::String (c.entries[static_cast<size_t> (i)]));
            EXPECT_TRUE (packed->getVariableName (i).isEmpty());
            ASSERT_NE (packed->getVariable (i), nullptr);
            EXPECT_EQ (*packed->getVariable (i), *single) << c.entries[static_cast<size_t> (i)];
            EXPECT_EQ (packed->getVariablePointer (i)->getType(), c.type);
            // The short list has just three entries; a higher index would be outside it.
            if (i < 3)
            {
                EXPECT_EQ (*packed->getVariable (i), *shortList->getVariable (i));
            }
        }
    }
}

// Equality and hash must not reveal whether a list is packed, or equal trees could be told apart
// by how they were made.
TEST (StatePackedScalars, ComparesAndHashesLikeTheListItStandsFor)
{
    for (const auto& c : typeCases())
    {
        SCOPED_TRACE (c.label);
        auto packed = read (listOf (c.entries));
        auto again = read (listOf (c.entries));
        auto unpacked = unpackedCopy (*packed);
        ASSERT_TRUE (isPacked (*packed));
        ASSERT_TRUE (isPacked (*again));

        EXPECT_EQ (*packed, *again);
        // Both operand orders are tried, so a comparison that handles a packed list on one side
        // only would fail here.
        EXPECT_EQ (*packed, *unpacked);
        EXPECT_EQ (*unpacked, *packed);
        EXPECT_EQ (packed->hash(), unpacked->hash());
        EXPECT_EQ (State (*packed), *packed);

        // One entry different, or one entry more, makes the lists differ.
        unpacked->setVariableValue (7, std::make_shared<State> ("other"));
        EXPECT_NE (*packed, *unpacked);
        // 21 entries against 20, with the first 20 equal: the length has to take part in the
        // comparison.
        auto longer = c.entries;
        longer.push_back (c.entries[0]);
        EXPECT_NE (*packed, *read (listOf (longer)));
        EXPECT_TRUE (isPacked (*packed)) << "comparing must not make the entries";
    }
    // The type counts as well as the value: integer 1 differs from real 1.0, and integer 0 from
    // False, even when whole arrays are compared.
    EXPECT_NE (*read (listOf (repeated ("1", 20))), *read (listOf (repeated ("1.0", 20))));
    EXPECT_NE (*read (listOf (repeated ("0", 20))), *read (listOf (repeated ("False", 20))));
}

// Pins down when a list is packed: at least 16 entries, all of one scalar type, none with a name
// or a header. The entry count is checked in each case too, so that falling back to an ordinary
// list loses nothing.
TEST (StatePackedScalars, OnlyLongUnnamedListsOfOneScalarTypeArePacked)
{
    struct Case
    {
        const char* label;
        juce::String text;
        bool packed;
        int count;
    };
    auto mixed = repeated ("1", 20);
    // The odd entry comes last, after 19 integers have been read. The count of 20 shows that those
    // earlier entries survive the fallback.
    mixed[19] = "2.5";
    auto named = repeated ("1", 20);
    named[4] = "a = 1";
    auto withHeader = repeated ("1", 20);
    withHeader[10] = "@1f 1";
    auto withVoid = repeated ("True", 20);
    // Here the odd entry is the first one, so the list starts with a type that differs from all
    // that follow.
    withVoid[0] = "void";
    auto withString = repeated ("1", 20);
    withString[3] = "\"1\"";
    auto withNil = repeated ("-> nil", 20);
    withNil[2] = "nil -> nil";

    // For a trailing comma, both braces are cut from the list text and put back with a comma
    // before the closing one, so "{1, 1}" would become "{1, 1,}". The last case puts 1 and 2
    // before twenty 3s, which makes 22 entries.
    const Case cases[] = {
        { "15 entries", listOf (repeated ("1", 15)), false, 15 },
        { "16 entries", listOf (repeated ("1", 16)), true, 16 },
        { "16 entries and a trailing comma", "{" + listOf (repeated ("1", 16)).substring (1).dropLastCharacters (1) + ",}", true, 16 },
        { "15 entries and a trailing comma", "{" + listOf (repeated ("1", 15)).substring (1).dropLastCharacters (1) + ",}", false, 15 },
        { "integers and a real", listOf (mixed), false, 20 },
        { "a named entry", listOf (named), false, 20 },
        { "an entry with an identifier", listOf (withHeader), false, 20 },
        { "a void entry", listOf (withVoid), false, 20 },
        { "a string entry", listOf (withString), false, 20 },
        { "an entry with a null reference header", listOf (withNil), false, 20 },
        { "lines and tabs", "{\n 1 ,\t2,\r\n" + listOf (repeated ("3", 20)).substring (1), true, 22 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        auto state = read (c.text);
        EXPECT_EQ (isPacked (*state), c.packed);
        // The count also shows that a trailing comma does not add an empty entry: 16 stays 16.
        EXPECT_EQ (state->getNumVariables(), c.count);
    }

    // A header and named entries around a packed list.
    auto outer = read ("'Curve @2a #3 {name = \"x\", values = " + listOf (repeated ("0.25", 40)) + "}");
    // Identifiers in the text are hexadecimal, so @2a is read as 0x2a.
    EXPECT_EQ (outer->getUid(), 0x2a);
    ASSERT_NE (outer->findVariable ("values"), nullptr);
    EXPECT_TRUE (isPacked (*outer->findVariable ("values")));
}

// Each text fails only after 20 valid integers, more than packing needs, so the error arises in a
// list that has already qualified for it.
TEST (StatePackedScalars, MalformedListsGiveTheSameErrorsAsBefore)
{
    struct Case
    {
        juce::String text;
        const char* error;
    };
    // Without its closing brace the list stays open, and each case can continue it in its own
    // wrong way.
    const auto ones = listOf (repeated ("1", 20)).dropLastCharacters (1);
    // In order: a missing comma between 2 and 3, the end of the text inside the list, and an arrow
    // followed by neither nil nor an identifier.
    const Case cases[] = {
        { ones + ", 2 3}", "=> Expected a value." },
        { ones, "=> Expected a value." },
        { ones + ", -> 5}", "=> Expected a value." },
    };
    for (const auto& c : cases)
    {
        juce::String errors;
        qel::ToStringExecutionContext context (&errors);
        // The reader is used directly because the read helper above would itself fail the test
        // when parsing gives null.
        qel::StateTextReader reader (c.text, "test", context);
        EXPECT_EQ (reader.readValue (true), nullptr) << c.text;
        EXPECT_TRUE (errors.contains (c.error)) << c.text << "\n"
                                                << errors;
    }
}

//==============================================================================
TEST (StatePackedScalars, WritesTheSameTextAndBinaryAsTheUnpackedList)
{
    // The fixed seed gives the same numbers on every run, so a failure can be repeated.
    std::mt19937_64 random (7);
    std::vector<std::string> many;
    // Shifting by 20 leaves 44 bits, from 0 to 2^44 - 1. Subtracting 2^43 centres them on zero,
    // which mixes signs and digit counts and needs more than 32 bits for most values.
    for (int i = 0; i < 1000; ++i)
        many.push_back (std::to_string (static_cast<std::int64_t> (random() >> 20) - (std::int64_t (1) << 43)));

    std::vector<juce::String> texts;
    for (const auto& c : typeCases())
        texts.push_back (listOf (c.entries));
    texts.push_back (listOf (repeated ("7", 16)));                                                                   // fits on one line
    texts.push_back (listOf (many));                                                                                 // one entry per line
    texts.push_back ("{a = {b = " + listOf (repeated ("True", 30)) + "}, c = " + listOf (repeated ("2", 16)) + "}"); // indented
    texts.push_back ("=> " + listOf (repeated ("-> @abc", 50)));

    for (const auto& text : texts)
    {
        // The trace is cut to 80 characters, as the list of 1000 numbers would flood the output.
        SCOPED_TRACE (text.substring (0, 80));
        auto packed = read (text);
        // The unpacked twin: every entry State made, so that the writers take the ordinary path.
        auto twin = std::make_shared<State> (*read (text));
        // A lambda cannot name itself, so it receives itself as an argument to recurse. The
        // written return type is needed because the body calls the lambda before a type could be
        // deduced.
        auto unpack = [] (auto& self, State& s) -> void {
            if (isPacked (s))
            {
                // Adding an entry turns a packed list into an ordinary one. Removing that same
                // last entry at once restores the content, so only the representation has changed.
                s.addUnnamedVariable (std::make_shared<State>());
                s.removeVariableAt (s.getNumVariables() - 1);
            }
            if (s.getType() == Type::ownedPointerType && s.getOwnedPointer() != nullptr)
                self (self, *s.getOwnedPointer());
            // States that are not lists report no variables, so the recursion ends at scalars
            // without a type check.
            for (int i = 0; i < s.getNumVariables(); ++i)
                self (self, *s.getVariablePointer (i));
        };
        // The twin comes from its own read call. Copying a State shares its nested states, so
        // unpacking a copy of the packed tree would unpack the nested lists of both.
        unpack (unpack, *twin);
        // Text and bytes are worth comparing only if unpacking has kept the content, so the test
        // stops here otherwise.
        ASSERT_EQ (*packed, *twin);

        EXPECT_EQ (qel::toText (*packed), qel::toText (*twin));
        EXPECT_EQ (qel::toValueText (*packed, 1000), qel::toValueText (*twin, 1000));
        // The bytes of the unpacked twin are the reference, both for the packed writer and for the
        // second trip through the binary reader.
        const auto bytes = binaryOf (*twin);
        EXPECT_EQ (binaryOf (*packed), bytes);

        // The binary reader packs as well, and what it read writes the same bytes again.
        auto fromBinary = readBinary (bytes);
        EXPECT_EQ (*fromBinary, *packed);
        EXPECT_EQ (binaryOf (*fromBinary), bytes);
        EXPECT_EQ (qel::toText (*fromBinary), qel::toText (*twin));
    }
}

// The binary reader may pack only what an array of bare values can stand for. The same list is
// written three times: plain, with a change count on one entry, and with a name on one entry.
TEST (StatePackedScalars, BinaryListsWithHeadersOrChangeCountsStayUnpacked)
{
    auto list = std::make_shared<State>();
    for (int i = 0; i < 20; ++i)
        list->addUnnamedVariable (std::make_shared<State> (i));
    EXPECT_TRUE (isPacked (*readBinary (binaryOf (*list))));

    list->getVariablePointer (5)->setNumChanges (2);
    auto withChanges = readBinary (binaryOf (*list));
    EXPECT_FALSE (isPacked (*withChanges));
    // Equality ignores change counts, so this one has to be checked by itself.
    EXPECT_EQ (withChanges->getVariablePointer (5)->getNumChanges(), 2);

    // -1 is the default count and undoes the previous step. The name on entry 6 is then the only
    // thing that can keep the list unpacked.
    list->getVariablePointer (5)->setNumChanges (-1);
    list->setVariableName (6, "six");
    auto withName = readBinary (binaryOf (*list));
    EXPECT_FALSE (isPacked (*withName));
    EXPECT_EQ (*withName, *list);
}

// Takes reals from State to text, into a packed array, to text again and back, and demands
// identical bits after each reading.
TEST (StatePackedScalars, RealsWrittenBackReadToTheSameBits)
{
    std::mt19937_64 random (11);
    // Values where rounding or formatting easily goes wrong: fractions without an exact binary
    // form, subnormals down to the smallest one, the smallest normal number, a negative zero and a
    // very large number.
    std::vector<double> values { 0.1, 1.0 / 3.0, -2.5e-310, 123456.789, std::numeric_limits<double>::min(),
                                 std::numeric_limits<double>::denorm_min(), -0.0, 1e300, 5e-324 };
    while (values.size() < 400)
    {
        // Random bit patterns spread over all exponents, unlike a uniform range of numbers.
        // Infinities and NaNs are dropped, and the loop goes on until 400 finite values are there.
        const auto v = std::bit_cast<double> (random());
        if (std::isfinite (v))
            values.push_back (v);
    }
    auto list = std::make_shared<State>();
    for (auto v : values)
        list->addUnnamedVariable (std::make_shared<State> (v));

    auto packed = read (qel::toText (*list));
    // This also shows that each value was written as a real. One whose text read as an integer, as
    // 1e300 might without a point or exponent, would make the list mixed and leave it unpacked.
    ASSERT_TRUE (isPacked (*packed));
    const auto* array = qel::detail::StateAccess::servingArray (*packed);
    ASSERT_EQ (array->size(), values.size());
    // Reads straight from the array, so a failure here points to the text or the packing and not
    // to the making of entries.
    for (size_t i = 0; i < values.size(); ++i)
        EXPECT_EQ (bitsOf (array->getReal (i)), bitsOf (values[i])) << i;

    // Written from the array and read again: still the same bits.
    auto again = read (qel::toText (*packed));
    ASSERT_TRUE (isPacked (*again));
    // This time the values are taken through getVariablePointer, which covers the entries made
    // from the array as well.
    for (size_t i = 0; i < values.size(); ++i)
        EXPECT_EQ (bitsOf (again->getVariablePointer (static_cast<int> (i))->getReal()), bitsOf (values[i])) << i;
}

//==============================================================================
TEST (StatePackedScalars, ThreadsReadingOneListSeeTheSameEntries)
{
    std::vector<std::string> entries;
    // Gives values from 0 to 1000 in scattered order; entry 28 is 1036 % 1001 = 35. The index can
    // thus be checked from the value later on.
    for (int i = 0; i < 5000; ++i)
        entries.push_back (std::to_string (i * 37 % 1001));
    // Each round reads a fresh list, so the threads meet entries that nobody has asked for yet. A
    // second pass over the same list would not test that first access.
    for (int round = 0; round < 4; ++round)
    {
        auto list = read (listOf (entries));
        ASSERT_TRUE (isPacked (*list));
        constexpr int threads = 4;
        // The outer vector has its full size before the threads start, and each thread appends
        // only to its own inner vector, so the recording itself needs no lock.
        std::vector<std::vector<const State*>> seen (threads);
        std::vector<std::thread> readers;
        for (int t = 0; t < threads; ++t)
            readers.emplace_back ([&, t] {
                // Each thread starts at a different entry and asks in its own way.
                for (int k = 0; k < list->getNumVariables(); ++k)
                {
                    // The starting points are 0, 1234, 2468 and 3702, and the index wraps around
                    // at 5000. Each thread still visits every entry once.
                    const auto i = (k + t * 1234) % list->getNumVariables();
                    // Even threads ask for one entry at a time, odd ones go through the whole
                    // variables container, so the two ways of access run against each other.
                    seen[static_cast<size_t> (t)].push_back (t % 2 == 0 ? list->getVariable (i).get()
                                                                        : list->getVariables()[static_cast<size_t> (i)].value.get());
                }
            });
        // Joining comes first because the results may be read only when no thread is writing them
        // any more.
        for (auto& r : readers)
            r.join();

        for (int t = 0; t < threads; ++t)
            for (int k = 0; k < list->getNumVariables(); ++k)
            {
                const auto i = (k + t * 1234) % list->getNumVariables();
                // Compares addresses, not values: all threads must have been given the same State
                // object for an entry, and later calls must still return it.
                ASSERT_EQ (seen[static_cast<size_t> (t)][static_cast<size_t> (k)], list->getVariablePointer (i));
                ASSERT_EQ (list->getVariablePointer (i)->getInteger(), i * 37 % 1001);
            }
    }
}

// Every kind of change starts from a newly read list, so each one meets the packed form and not a
// list that an earlier step has already unpacked.
TEST (StatePackedScalars, ChangesAndCopiesBehaveAsOnAnyList)
{
    const auto text = listOf (repeated ("3", 20));

    // Changing a list makes it an ordinary one that keeps its entries.
    auto changed = read (text);
    // The copy is taken before the change. It must stay at 20 entries when the original grows to
    // 21.
    auto copy = std::make_shared<State> (*changed);
    changed->addVariable ("extra", std::make_shared<State> ("x"));
    EXPECT_EQ (changed->getNumVariables(), 21);
    EXPECT_EQ (changed->getVariablePointer (19)->getInteger(), 3);
    EXPECT_EQ (changed->getVariableIndex ("extra"), 20);
    EXPECT_EQ (copy->getNumVariables(), 20) << "a copy keeps its own list";
    EXPECT_EQ (*copy, *read (text));

    auto replaced = read (text);
    replaced->setVariableValue (0, std::make_shared<State> (9));
    EXPECT_EQ (qel::toValueText (*replaced, 2).substring (0, 8), "{9, 3, 3");

    auto removed = read (text);
    // None of the entries is void, so this call must leave all 20 in place.
    removed->removeVoidVariables();
    EXPECT_EQ (removed->getNumVariables(), 20);
    removed->removeVariableAt (0);
    EXPECT_EQ (removed->getNumVariables(), 19);

    auto retyped = read (text);
    // Setting a scalar replaces the whole list, so no entries may remain visible.
    retyped->setInteger (4);
    EXPECT_EQ (retyped->getNumVariables(), 0);

    // An entry changed in place (not how read trees should be changed, but possible) is what
    // the list writes and compares with from then on.
    auto inPlace = read (listOf (repeated ("123456789", 20)));
    // The change goes through a pointer to the entry and not through the list. The list must
    // notice it anyway and not write or compare with the old 123456789 from its array.
    inPlace->getVariablePointer (2)->setInteger (5);
    EXPECT_EQ (qel::toValueText (*inPlace, 2).substring (0, 24), "{123456789, 123456789, 5");
    EXPECT_NE (*inPlace, *read (listOf (repeated ("123456789", 20))));
}

// Weak pointers in a packed list have to follow the identifiers of the copied tree just as single
// ones do.
TEST (StatePackedScalars, CopiesWithNewUidsRemapWeakPointersOfTheTree)
{
    // The first entry carries identifier 0x20, and the packed list beside it holds twenty weak
    // pointers to it.
    auto links = read ("@10 {@20 1, " + listOf (repeated ("-> @20", 20)) + "}");
    const auto* listState = links->getVariablePointer (1);
    ASSERT_TRUE (isPacked (*listState));

    // New identifiers are the old ones XORed with the argument: 0x10 becomes 0xef and 0x20 becomes
    // 0xdf.
    auto copy = links->copyWithNewUids (0xff);
    EXPECT_EQ (copy->getUid(), 0x10 ^ 0xff);
    const auto* copied = copy->getVariablePointer (1);
    ASSERT_EQ (copied->getNumVariables(), 20);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ (copied->getVariablePointer (i)->getWeakPointer(), 0x20 ^ 0xff);
    EXPECT_EQ (listState->getVariablePointer (0)->getWeakPointer(), 0x20) << "the source is unchanged";

    // Weak pointers to objects outside the tree are kept; other lists are copied as they are.
    auto outside = read (listOf (repeated ("-> @77", 20)))->copyWithNewUids (0xff);
    // No state in this tree has the identifier 0x77, so the pointer must not be remapped.
    EXPECT_EQ (outside->getVariablePointer (3)->getWeakPointer(), 0x77);
    EXPECT_EQ (*read (listOf (repeated ("0.5", 20)))->copyWithNewUids (3), *read (listOf (repeated ("0.5", 20))));
}

} // namespace statePackedScalarsTest
