// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/State/BinaryState.h"
#include "Libraries/Framework/State/Implementation/StateNodePool.h"
#include "Libraries/Framework/State/State.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <thread>

namespace binaryStateTest
{
using qel::State;
using Type = qel::State::Type;

// Moves a State to the heap, since entries and owned pointers are held through shared pointers.
std::shared_ptr<State> make (State s) { return std::make_shared<State> (std::move (s)); }

// Writes a State and copies the bytes out before the stream that owns them is destroyed. A failed
// write is reported but does not stop the test.
std::vector<std::uint8_t> bytesOf (const State& s)
{
    juce::MemoryOutputStream out;
    EXPECT_TRUE (qel::writeBinary (s, out));
    auto* p = static_cast<const std::uint8_t*> (out.getData());
    return { p, p + out.getDataSize() };
}

// The outcome of a read. After a failure only ok and error are looked at in these tests.
struct ReadResult
{
    bool ok;
    State state;
    juce::String error;
};

ReadResult readBytes (const std::vector<std::uint8_t>& bytes, qel::BinaryReadOptions options = {})
{
    ReadResult r;
    // With false the stream reads straight from the vector without copying it, so the vector has
    // to outlive the stream.
    juce::MemoryInputStream in (bytes.data(), bytes.size(), false);
    r.ok = qel::readBinary (r.state, in, r.error, options);
    return r;
}

ReadResult roundTrip (const State& s, qel::BinaryReadOptions options = {})
{
    return readBytes (bytesOf (s), options);
}

TEST (BinaryState, ByteLayout)
{
    // The three header bytes hold the format version in the low bits of the first, the value's
    // type in its top two bits and the low two of the second, and a class flag in the third. The
    // value follows, an integer as eight little-endian bytes.
    EXPECT_EQ (bytesOf (State()), (std::vector<std::uint8_t> { 0x01, 0x00, 0x00 }));
    EXPECT_EQ (bytesOf (State (5)), (std::vector<std::uint8_t> { 0x81, 0x00, 0x00, 5, 0, 0, 0, 0, 0, 0, 0 }));

    State named (true);
    named.setClassExpression (qel::ClassRegistry::getInstance().internClassName ("Ab"));
    named.setUid (2);
    named.setNumChanges (3);
    // In the second byte, 0x04 announces a uid and 0x10 a change count; 0x14 is both. The third
    // byte is 1 because a class expression follows. Then come the class, the uid, the change count
    // and, last, the value, here the single byte of true.
    EXPECT_EQ (bytesOf (named), (std::vector<std::uint8_t> { 0x41, 0x14, 1, 1, 'A', 'b', 0, 0, 0,
                                                             2, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 1 }));

    State emptyBuffer;
    emptyBuffer.setBuffer (qel::BufferData());
    // A buffer is a four-byte size followed by its bytes, so an empty one ends after the size.
    EXPECT_EQ (bytesOf (emptyBuffer), (std::vector<std::uint8_t> { 0x81, 0x02, 0x00, 0, 0, 0, 0 }));
}

TEST (BinaryState, VersionKeepsItsLow16BitsSignExtended)
{
    State s;
    s.setVersion (70000);
    auto r = roundTrip (s);
    ASSERT_TRUE (r.ok) << r.error;
    // 70000 - 65536 = 4464. Sign extension also means that a version from 32768 to 65535 comes
    // back negative: 40000 would be read as -25536.
    EXPECT_EQ (r.state.getVersion(), 4464);

    s.setVersion (-1);
    EXPECT_EQ (roundTrip (s).state.getVersion(), -1);
}

TEST (BinaryState, EveryTypeRoundTrips)
{
    auto& registry = qel::ClassRegistry::getInstance();
    auto parameter = make (State (registry.internClassName ("Tool")));
    int local = 0;

    State doc;
    doc.setClassExpression (registry.internTemplate ("OwnedVector", parameter));
    doc.setUid (-5);
    doc.setVersion (3);
    doc.setNumChanges (12);
    doc.addVariable ("b", make (State (true)));
    // Negative and wider than 32 bits, so a lost upper half or a lost sign would show.
    doc.addVariable ("i", make (State (std::int64_t (-1234567890123))));
    doc.addVariable ("r", make (State (-0.0)));
    doc.addVariable ("s", make (State ("héllo")));
    doc.addVariable ("w", make (State::weakPointer (77)));
    auto owned = std::make_shared<State>();
    owned->setOwnedPointer (make (State (1)));
    doc.addVariable ("o", owned);
    // An owned pointer that points to nothing is a State of its own. This differs from the
    // "missing" entry below, which has a name but no State at all.
    auto ownedWithout = std::make_shared<State>();
    ownedWithout->setOwnedPointer (nullptr);
    doc.addVariable ("n", ownedWithout);
    doc.addVariable ("c", make (State (registry.internParameter (registry.internClassName ("Layer"), "diff"))));
    auto buffer = std::make_shared<State>();
    buffer->setBuffer (5, "abcde", true);
    doc.addVariable ("buf", buffer);
    doc.addVariable ("missing", nullptr);
    doc.addVariable ("p", make (State::nativePointer (&local)));

    // The document holds a native pointer, which the default options refuse; inProcess admits it.
    auto r = roundTrip (doc, { .inProcess = true });
    ASSERT_TRUE (r.ok) << r.error;
    EXPECT_EQ (r.state, doc);
    EXPECT_EQ (r.state.getNumChanges(), 12);
    EXPECT_EQ (r.state.getClassExpression(), doc.getClassExpression()); // interned again
    EXPECT_EQ (r.state.findVariable ("missing"), nullptr);
    // An entry without a State still takes up its name and its index: nine entries were added
    // before it.
    EXPECT_EQ (r.state.getVariableIndex ("missing"), 9);
}

TEST (BinaryState, ScalarEntriesKeepTheirHeadersAndRepeatedNamesAreChecked)
{
    auto& registry = qel::ClassRegistry::getInstance();
    State list;
    // Each round adds a boolean, an integer and a real with all optional header fields, then a
    // plain integer without them. Headers of different lengths thus alternate under one repeated
    // name.
    for (int i = 0; i < 3; ++i)
    {
        for (auto scalar : { State (i % 2 == 0), State (std::int64_t (i - 7)), State (i + 0.25) })
        {
            scalar.setClassExpression (registry.internClassName ("Real"));
            scalar.setUid (100 + i);
            scalar.setVersion (i + 1);
            scalar.setNumChanges (i);
            list.addVariable ("entry", make (scalar));
        }
        list.addVariable ("entry", make (State (i)));
    }
    auto r = roundTrip (list);
    ASSERT_TRUE (r.ok) << r.error;
    EXPECT_EQ (r.state, list);
    for (int i = 0; i < list.getNumVariables(); ++i)
        EXPECT_EQ (r.state.getVariable (i)->getNumChanges(), list.getVariable (i)->getNumChanges());

    // A name read just before is only compared: a later copy with a malformed byte is refused.
    auto bytes = bytesOf (list);
    auto at = std::find_end (bytes.begin(), bytes.end(), std::begin ("entry"), std::begin ("entry") + 5);
    ASSERT_NE (at, bytes.end());
    // The final "y" becomes a lead byte, and the name's terminating zero cannot continue it. The
    // first four bytes still match the earlier name, so a comparison that stopped early would let
    // it through.
    at[4] = 0xC3;
    auto malformed = readBytes (bytes);
    EXPECT_FALSE (malformed.ok);
    EXPECT_EQ (malformed.error, "Invalid UTF-8 text in State");

    // A scalar cut short ends with the reader's message.
    auto cut = bytesOf (list);
    // The last entry is an integer of eight bytes, of which five remain.
    cut.resize (cut.size() - 3);
    auto truncated = readBytes (cut);
    EXPECT_FALSE (truncated.ok);
    EXPECT_EQ (truncated.error, "Unexpected end of stream, expected State value");
}

/** A stream that takes at most limit bytes; a write beyond them fails and writes nothing. */
class LimitedStream : public juce::OutputStream
{
public:
    // The limit counts the bytes of the whole stream, not those of a single write.
    explicit LimitedStream (std::size_t maximum) : limit (maximum) {}
    void flush() override {}
    // Refuses to seek, so a writer can only append to this stream.
    bool setPosition (juce::int64) override { return false; }
    juce::int64 getPosition() override { return static_cast<juce::int64> (bytes.getDataSize()); }
    bool write (const void* data, size_t count) override
    {
        // A block that does not fit is refused as a whole, so the stream never holds part of a
        // write.
        if (bytes.getDataSize() + count > limit)
            return false;
        return bytes.write (data, count);
    }
    juce::MemoryOutputStream bytes;
    std::size_t limit;
};

TEST (BinaryState, WritesFailWithTheirStreamAndLargeBuffersArriveWhole)
{
    // A list of 200 KB of text and a buffer of 300 KB: more than one block of the writer.
    State doc;
    for (int i = 0; i < 2000; ++i)
        doc.addVariable ("entry" + juce::String (i), make (State (juce::String::repeatedString ("x", 100))));
    std::vector<char> large (300 * 1024);
    // The values run through a cycle of 256 different bytes, so a shift by fewer than 256
    // positions changes the contents.
    for (size_t i = 0; i < large.size(); ++i)
        large[i] = static_cast<char> (i * 7);
    auto buffer = std::make_shared<State>();
    buffer->setBuffer (large.size(), large.data(), true);
    doc.addVariable ("buffer", buffer);

    const auto whole = bytesOf (doc);
    // The limits cut the output at the very start, early on, further in and one byte before the
    // end. The last but one shows that failure of the final write is reported too; only the full
    // size succeeds.
    for (const std::size_t limit : { std::size_t (0), std::size_t (10), std::size_t (70000), whole.size() - 1, whole.size() })
    {
        LimitedStream out (limit);
        EXPECT_EQ (qel::writeBinary (doc, out), limit >= whole.size()) << limit;
    }
    auto r = readBytes (whole);
    ASSERT_TRUE (r.ok) << r.error;
    EXPECT_EQ (r.state, doc);
}

TEST (BinaryState, NativePointersAreRefusedFromOutside)
{
    int local = 0;
    // roundTrip() reads with the default options here, which treat the bytes as coming from
    // another process.
    auto r = roundTrip (State::nativePointer (&local));
    EXPECT_FALSE (r.ok);
    EXPECT_EQ (r.error, "Refused a native pointer in data from outside the process");
}

TEST (BinaryState, MalformedInputFailsWithItsMessage)
{
    struct Case
    {
        std::vector<std::uint8_t> bytes;
        const char* error;
    };
    // Sizes and counts are signed 32-bit little-endian numbers: FF FF FF 7F is 2147483647, more
    // than the input holds, and FE FF FF FF is -2. An entry is a zero-terminated name, a byte
    // telling whether a State is present, and that State. The huge count therefore reads one
    // unnamed, absent entry from the two zeros and fails at the next name.
    const Case cases[] = {
        { {}, "Unexpected end of stream, expected State" },
        { { 0x02, 0x00, 0x00 }, "Unexpected binary stream version: 2" },
        { { 0x01, 0x00 }, "Unexpected end of stream, expected Class Expression" },
        { { 0x01, 0x04, 0x00, 1, 2 }, "Unexpected end of stream, expected unique identifier" },
        { { 0x01, 0x08, 0x00 }, "Unexpected end of stream, expected version Number" },
        { { 0x01, 0x10, 0x00 }, "Unexpected end of stream, expected numChanges" },
        { { 0x81, 0x00, 0x00 }, "Unexpected end of stream, expected State value" },
        { { 0xC1, 0x02, 0x00, 0 }, "Unexpected type of State" },
        { { 0xC1, 0x02, 0x00 }, "Unexpected end of stream, expected State value" },
        { { 0x01, 0x00, 0x01, 0x07, 'A', 0, 0, 0 }, "Unexpected type of class expression" },
        { { 0x81, 0x02, 0x00, 4, 0, 0, 0, 'a', 'b' }, "Unexpected end of stream, truncated buffer" },
        { { 0x81, 0x02, 0x00, 0xFF, 0xFF, 0xFF, 0x7F, 'a' }, "Unexpected end of stream, truncated buffer" },
        { { 0x81, 0x02, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 'a' }, "Invalid buffer size -1" },
        { { 0xC1, 0x01, 0x00, 0xFF, 0xFF, 0xFF, 0x7F, 0, 0 }, "Unexpected end of stream, expected variable name" },
        { { 0xC1, 0x01, 0x00, 0xFE, 0xFF, 0xFF, 0xFF }, "Invalid variable count -2" },
        { { 0xC1, 0x01, 0x00, 1, 0, 0, 0 }, "Unexpected end of stream, expected variable name" },
        { { 0x81, 0x01, 0x00, 1 }, "Unexpected end of stream, expected State" },
        { { 0x01, 0x00, 0x01, 0x02, 'T', 0, 0, 0 }, "Template class expression T without parameter" },
        // Header-less lists below an owned pointer: cut short in their count or entries, or with
        // a wrong count.
        { { 0x81, 0x01, 0x00, 0x01, 0xC1, 0x01, 0x00, 1, 0, 0 }, "Unexpected end of stream, expected State value" },
        { { 0x81, 0x01, 0x00, 0x01, 0xC1, 0x01, 0x00 }, "Unexpected end of stream, expected State value" },
        { { 0x81, 0x01, 0x00, 0x01, 0xC1, 0x01, 0x00, 0xFE, 0xFF, 0xFF, 0xFF }, "Invalid variable count -2" },
        { { 0x81, 0x01, 0x00, 0x01, 0xC1, 0x01, 0x00, 1, 0, 0, 0 }, "Unexpected end of stream, expected variable name" },
        { { 0x81, 0x01, 0x00, 0x01, 0xC1, 0x01, 0x00, 1, 0, 0, 0, 'a', 0 }, "Unexpected end of stream, expected State" },
        { { 0x81, 0x01, 0x00, 0x01, 0xC1, 0x01, 0x00, 1, 0, 0, 0, 'a', 0, 0x01, 0x81, 0x00, 0x00, 1 }, "Unexpected end of stream, expected State value" },
        // Header-less leaves below an owned pointer: cut short, or with text that is no UTF-8.
        { { 0x81, 0x01, 0x00, 0x01, 0x81, 0x00, 0x00, 1, 2, 3 }, "Unexpected end of stream, expected State value" },
        { { 0x81, 0x01, 0x00, 0x01, 0xC1, 0x00, 0x00, 1, 2, 3, 4, 5, 6, 7 }, "Unexpected end of stream, expected State value" },
        { { 0x81, 0x01, 0x00, 0x01, 0x41, 0x00, 0x00 }, "Unexpected end of stream, expected State value" },
        { { 0x81, 0x01, 0x00, 0x01, 0x01, 0x01, 0x00, 'a', 0xFF, 0x00 }, "Invalid UTF-8 text in State" },
        { { 0x81, 0x01, 0x00, 0x01, 0x41, 0x00, 0x01, 0x07, 'A', 0, 0, 0, 1 }, "Unexpected type of class expression" },
    };
    for (const auto& c : cases)
    {
        auto r = readBytes (c.bytes);
        EXPECT_FALSE (r.ok) << c.error;
        EXPECT_EQ (r.error, c.error);
    }
}

TEST (BinaryState, DeepNestingIsRefused)
{
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < 100000; ++i)
        bytes.insert (bytes.end(), { 0x81, 0x01, 0x00, 0x01 }); // owned pointer to a present State
    // The input also ends without an innermost State, but the depth limit is reached long before
    // that, so its message is the one expected.
    auto r = readBytes (bytes);
    EXPECT_FALSE (r.ok);
    EXPECT_EQ (r.error, "States nested deeper than 512 levels");

    // A leaf counts as a level: below 511 owned pointers it is read, below 512 refused.
    for (const int pointers : { 511, 512 })
    {
        // Each pointer is one level and the integer is one more: 511 + 1 = 512 is still read, 512
        // + 1 = 513 is not.
        std::vector<std::uint8_t> chain;
        for (int i = 0; i < pointers; ++i)
            chain.insert (chain.end(), { 0x81, 0x01, 0x00, 0x01 });
        chain.insert (chain.end(), { 0x81, 0x00, 0x00, 42, 0, 0, 0, 0, 0, 0, 0 }); // the integer 42
        auto leaf = readBytes (chain);
        EXPECT_EQ (leaf.ok, pointers == 511) << pointers << leaf.error;
        if (! leaf.ok)
        {
            EXPECT_EQ (leaf.error, "States nested deeper than 512 levels");
        }
    }
}

TEST (BinaryState, RunningOutOfMemoryIsTheReadersError)
{
    State list;
    for (int i = 0; i < 20000; ++i)
        list.addVariable ("entry", make (State (i + 0.5)));
    // The list and its bytes are made before the budget is lowered, so the limit affects only the
    // reader.
    const auto bytes = bytesOf (list);

    // 262144 bytes for 20000 entries is about 13 bytes each, less than an entry and its State
    // need, so the read runs out partway through the list.
    qel::detail::setStateNodeBudgetForTesting (256 * 1024);
    auto r = readBytes (bytes);
    // The budget is not tied to one reader, so it is lifted right after the read and before any
    // check, or later reads would fail as well.
    qel::detail::setStateNodeBudgetForTesting (-1);
    EXPECT_FALSE (r.ok);
    EXPECT_EQ (r.error, "Out of memory while reading a State");

    // The same bytes must read completely once the budget is lifted, which shows that the failed
    // read left the reader usable.
    auto again = readBytes (bytes);
    ASSERT_TRUE (again.ok) << again.error;
    EXPECT_EQ (again.state, list);
}

TEST (BinaryState, StatesMadeOnOneThreadMayBeReleasedOnAnother)
{
    State list;
    for (int i = 0; i < 5000; ++i)
        list.addVariable ("n", make (State (std::int64_t (i))));
    const auto bytes = bytesOf (list);

    std::vector<std::shared_ptr<State>> made;
    std::mutex lock;
    // Reads a tree of 5000 entries in each of 20 rounds and hands it over. Reading happens outside
    // the lock, so that trees can be built here while others are torn down on the second thread.
    std::thread reader ([&] {
        for (int round = 0; round < 20; ++round)
        {
            auto state = std::make_shared<State>();
            juce::MemoryInputStream in (bytes.data(), bytes.size(), false);
            juce::String error;
            ASSERT_TRUE (qel::readBinary (*state, in, error)) << error;
            const std::lock_guard<std::mutex> guard (lock);
            made.push_back (state);
        }
    });
    std::thread releaser ([&] {
        // Counts the trees taken, not the passes of the loop, because a pass may find nothing to
        // take.
        for (int taken = 0; taken < 20;)
        {
            // Declared outside the locked block, so that the releaser's pointer is dropped after
            // the lock is gone and tearing down a tree does not hold up the reader.
            std::shared_ptr<State> state;
            {
                const std::lock_guard<std::mutex> guard (lock);
                if (! made.empty())
                {
                    state = made.back();
                    made.pop_back();
                }
            }
            if (state != nullptr)
            {
                EXPECT_EQ (state->getNumVariables(), 5000);
                ++taken;
            }
            else
            {
                std::this_thread::yield();
            }
        }
    });
    // Both threads use the vector, the mutex and the bytes by reference, so they are joined before
    // these go out of scope.
    reader.join();
    releaser.join();
}
} // namespace binaryStateTest
namespace binaryStateTest
{
TEST (BinaryState, MalformedUtf8TextIsRefused)
{
    // Three places where text is read: a plain value, a value inside a list, and the name of an
    // entry.
    for (const auto& s : { State ("ok"), [] {
                              State list;
                              list.addVariable ("name", make (State ("ok")));
                              return list; }(),
                           [] {
                               State list;
                               list.addVariable ("ok", make (State (1)));
                               return list;
                           }() })
    {
        auto bytes = bytesOf (s);
        // The only "ok" of each form (a value or an entry name): its first byte becomes a lone lead byte.
        auto at = std::search (bytes.begin(), bytes.end(), std::begin ("ok"), std::begin ("ok") + 2);
        ASSERT_NE (at, bytes.end());
        *at = 0xC3;
        // The text is now 0xC3 followed by "k", which is no continuation byte, so the sequence is
        // malformed.
        auto r = readBytes (bytes);
        EXPECT_FALSE (r.ok);
        EXPECT_EQ (r.error, "Invalid UTF-8 text in State");
    }
}
} // namespace binaryStateTest
namespace binaryStateTest
{
/** A list of records, each a list of (name, value) entries. */
State records (const std::vector<std::vector<std::pair<const char*, State>>>& table)
{
    State list;
    for (const auto& row : table)
    {
        auto record = std::make_shared<State>();
        // The table is constant, so make() receives a copy of each value and the table itself
        // stays unchanged.
        for (const auto& [name, value] : row)
            record->addVariable (name, make (value));
        list.addUnnamedVariable (record);
    }
    return list;
}

TEST (BinaryState, NestedListsCountTheirLevels)
{
    // A root list, lists of one unnamed entry nested in it, and the integer 42 in the last: a
    // leaf below 510 nested lists is at the deepest level read.
    for (const int lists : { 510, 511 })
    {
        // The root list with a count of one. Each nested list then adds an empty name, the byte
        // for a present State, and its own header and count.
        std::vector<std::uint8_t> bytes { 0xC1, 0x01, 0x00, 1, 0, 0, 0 };
        for (int i = 0; i < lists; ++i)
            bytes.insert (bytes.end(), { 0x00, 0x01, 0xC1, 0x01, 0x00, 1, 0, 0, 0 });
        bytes.insert (bytes.end(), { 0x00, 0x01, 0x81, 0x00, 0x00, 42, 0, 0, 0, 0, 0, 0, 0 });
        auto r = readBytes (bytes);
        // Root, nested lists and leaf add up: 1 + 510 + 1 = 512 levels is read, 1 + 511 + 1 = 513
        // is refused.
        ASSERT_EQ (r.ok, lists == 510) << lists << r.error;
        if (! r.ok)
        {
            EXPECT_EQ (r.error, "States nested deeper than 512 levels");
            continue;
        }
        // Walks down through entry 0 with plain pointers into r.state, which owns every level.
        const State* s = &r.state;
        for (int i = 0; i < lists; ++i)
        {
            ASSERT_EQ (s->getNumVariables(), 1);
            s = s->getVariablePointer (0);
        }
        ASSERT_EQ (s->getNumVariables(), 1);
        EXPECT_EQ (s->getVariable (0)->getInteger(), 42);
        // Writing the result again must give the same bytes, so nothing in the nesting was
        // normalised or lost.
        EXPECT_EQ (bytesOf (r.state), bytes);
    }
}

TEST (BinaryState, SiblingListsReadBackWhateverNamesAndTextsTheyRepeat)
{
    // Sibling records repeat, shorten, lengthen, drop and change the names at each index, and
    // repeat short texts or change them by a byte or a length.
    auto list = records ({ { { "key", State ("param") }, { "value", State (1) }, { "ab", State ("") } },
                           { { "key", State ("param") }, { "value", State (2) }, { "abc", State ("") } },
                           { { "ke", State ("param1") }, { "valuf", State (3) }, { "a", State ("x") } },
                           { { "", State ("param") }, { "value", State (4) }, { "ab", State ("param") } },
                           { { "key", State ("paran") }, { "", State (5) } },
                           { { "keyy", State ("param") }, { "value", State (6) }, { "ab", State ("") }, { "extra", State (7) } } });
    // More entries than the names expected per list, and lists deeper than the depths told apart.
    auto wide = std::make_shared<State>();
    // Forty entries under only three names, n0 to n2, so neighbouring names differ in their last
    // byte and each one returns three entries later.
    for (int i = 0; i < 40; ++i)
        wide->addVariable ("n" + juce::String (i % 3), make (State (i)));
    list.addVariable ("wide", wide);
    // A second copy right after the first, so that the same long list is met twice in a row.
    list.addVariable ("wideAgain", std::make_shared<State> (*wide));
    auto deep = std::make_shared<State> (State ("leaf"));
    // Wraps the leaf in 20 lists. The name of the first entry alternates between "key" and "value"
    // from level to level, while the second entry is the same everywhere.
    for (int level = 0; level < 20; ++level)
    {
        auto outer = std::make_shared<State>();
        outer->addVariable (level % 2 == 0 ? "key" : "value", deep);
        outer->addVariable ("ab", make (State ("param")));
        deep = outer;
    }
    list.addVariable ("deep", deep);

    auto r = roundTrip (list);
    ASSERT_TRUE (r.ok) << r.error;
    EXPECT_EQ (r.state, list);
    // Names are also compared one by one, so a failure tells the record and the index at which a
    // wrong name was taken over.
    for (int i = 0; i < list.getNumVariables(); ++i)
        for (int j = 0; j < list.getVariable (i)->getNumVariables(); ++j)
            EXPECT_EQ (r.state.getVariable (i)->getVariableName (j), list.getVariable (i)->getVariableName (j)) << i << ", " << j;
}

TEST (BinaryState, ShortTextsRepeatedOrChangedAtAnyByteReadBack)
{
    State list;
    for (const int count : { 3, 5, 7, 8, 12, 16 })
        for (int code = 0; code < 300; ++code)
        {
            // The value is count bytes long: a fixed beginning and two letters made from code. For
            // count 3, code 27 gives "abb". Values in a row share their beginning and differ near
            // the end. Each serves both as the name and as the text of its entry.
            const auto value = juce::String ("abcdefghijklmnop").substring (0, count - 2) + juce::String::charToString ((juce::juce_wchar) ('a' + code % 26)) + juce::String::charToString ((juce::juce_wchar) ('a' + code / 26));
            list.addVariable (value, make (State (value)));
        }
    for (int count = 1; count <= 20; ++count)
    {
        // For each length up to 20, every position is changed once and then restored: for length 3
        // and position 1 the entries are "abc", "aXc", "abc". A change missed at any byte would
        // bring back the previous text.
        const auto base = juce::String ("abcdefghijklmnopqrst").substring (0, count);
        for (int at = 0; at < count; ++at)
            for (const auto& value : { base, base.substring (0, at) + "X" + base.substring (at + 1), base })
                list.addVariable (value, make (State (value)));
    }
    auto r = roundTrip (list);
    ASSERT_TRUE (r.ok) << r.error;
    // Fatal on purpose, since the loop below uses the same index for both lists.
    ASSERT_EQ (r.state.getNumVariables(), list.getNumVariables());
    for (int i = 0; i < list.getNumVariables(); ++i)
    {
        EXPECT_EQ (r.state.getVariableName (i), list.getVariableName (i)) << i;
        EXPECT_EQ (r.state.getVariable (i)->getString(), list.getVariable (i)->getString()) << i;
    }
}

TEST (BinaryState, ARepeatedNameOrTextWithAMalformedByteIsRefused)
{
    // The last copy of a name or a short text met before in the same place gets a lone lead byte.
    for (const char* repeated : { "key", "param" })
    {
        // Three equal records, so the name and the text have been met twice before the damaged
        // copy in the third.
        auto list = records ({ { { "key", State ("param") } }, { { "key", State ("param") } }, { { "key", State ("param") } } });
        auto bytes = bytesOf (list);
        auto at = std::find_end (bytes.begin(), bytes.end(), repeated, repeated + std::strlen (repeated));
        ASSERT_NE (at, bytes.end());
        // The byte after 0xC3 is an ordinary letter, "y" or "r", so the sequence is malformed
        // although the text around it matches the earlier copies.
        at[1] = 0xC3;
        auto r = readBytes (bytes);
        EXPECT_FALSE (r.ok) << repeated;
        EXPECT_EQ (r.error, "Invalid UTF-8 text in State");
    }
}

TEST (BinaryState, ATreeDroppedOnAnotherThreadLeavesItsSharedPartsWhole)
{
    // Enough records for the nodes of the tree to span many chunks.
    State document;
    for (int i = 0; i < 4000; ++i)
    {
        auto record = std::make_shared<State>();
        record->addVariable ("index", make (State (i)));
        record->addVariable ("text", make (State ("record " + juce::String (i))));
        document.addUnnamedVariable (record);
    }
    const auto bytes = bytesOf (document);
    // Reads a new, independent tree from the same bytes at each call, on the thread that calls it.
    auto read = [&bytes] {
        auto tree = std::make_shared<State>();
        juce::MemoryInputStream in (bytes.data(), bytes.size(), false);
        juce::String error;
        EXPECT_TRUE (qel::readBinary (*tree, in, error)) << error;
        return tree;
    };

    auto tree = read();
    ASSERT_EQ (*tree, document);
    std::vector<std::pair<int, std::shared_ptr<State>>> kept;
    // Keeps two kinds of parts: a whole record under its index i, and only the text of record i +
    // 1 under -1 - i. For i = 7 these are 7 and -8, the latter standing for "record 8". Starting
    // at -1 keeps the second kind apart from record 0.
    for (int i = 0; i < 4000; i += 7)
    {
        kept.emplace_back (i, tree->getVariable (i));
        kept.emplace_back (-1 - i, tree->getVariable (i + 1)->getVariable (1));
    }
    // Dropped on another thread, within a teardown of a tree of its own, while this one reads on.
    std::thread dropper ([&tree] {
        State holder;
        // Moving the pointer leaves the outer one empty, so the tree goes with the holder at the
        // end of this function. The records and texts in kept have owners of their own and must
        // survive. The main thread does not use tree again.
        holder.addUnnamedVariable (std::move (tree));
    });
    // Runs while the other thread may still be releasing, so building new nodes and giving back
    // old ones can overlap.
    auto second = read();
    dropper.join();
    EXPECT_EQ (*second, document);
    // Checked only after the join, when the teardown is complete. A node released too early, or
    // reused by the second read, would differ from the document here.
    for (const auto& [index, part] : kept)
    {
        if (index >= 0)
            EXPECT_EQ (*part, *document.getVariable (index)) << index;
        else
            EXPECT_EQ (part->getString(), "record " + juce::String (-index)) << index;
    }
    // The kept parts go first, then the second tree, both on this thread. The final read shows
    // that whole trees can still be built after everything has been given back.
    kept.clear();
    second.reset();
    EXPECT_EQ (*read(), document);
}
} // namespace binaryStateTest
