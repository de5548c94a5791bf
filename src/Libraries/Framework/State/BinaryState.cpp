// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/State/BinaryState.h"

#include "Libraries/Framework/Object/ClassExpression.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/State/Implementation/StateAccess.h"
#include "Libraries/Framework/State/Implementation/StateNodePool.h"
#include "Libraries/Framework/State/Implementation/StateReadCaches.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/State/StatePackedScalars.h"

#include <algorithm>
#include <array>
#include <bit>
#include <stdexcept>
#include <cstring>
#include <limits>
#include <string_view>
#include <unordered_map>

namespace qel
{

namespace
{
using Type = State::Type;

// Writes State trees and class expressions in a compact little-endian form and reads them back. On
// the way out, writeState, writeOptional and writeExpression call one another and gather bytes in
// a Sink, which finish hands to the stream. On the way in, a Reader mirrors them: header reads the
// flags word and optional fields, and value reads what the type calls for. From memory, plainLeaf
// and packedEntries take common shapes in one step and must accept exactly what the general path
// would read alike. A change of layout therefore touches the writers, the general path and both
// short paths.
constexpr std::uint16_t formatVersion = 1;
// The flags word holds the format version in bits 0 to 5, the type in bits 6 to 9 and three
// presence bits above. Type number 2 with a uid gives 0x0001 | 0x0080 | 0x0400 = 0x0481.
constexpr std::uint16_t versionMask = 0x003F;
constexpr std::uint16_t typeMask = 0x03C0;
constexpr int typeShift = 6;
// A set bit means the field follows the class expression. Fields at their default (0, 0 and -1)
// are left out, and Reader::Header starts from the same defaults, so they come back unchanged.
constexpr std::uint16_t hasUid = 0x0400;
constexpr std::uint16_t hasVersion = 0x0800;
constexpr std::uint16_t hasNumChanges = 0x1000;

//==============================================================================
/** The bytes of a write, gathered in one growing buffer and handed to the stream in large
    blocks: a stream call per field costs more than the field. */
struct Sink
{
    juce::OutputStream& out;
    std::string bytes;
    // Stays true once set: later blocks are dropped and finish reports false. Blocks handed over
    // earlier remain in the stream.
    bool failed = false;

    static constexpr std::size_t blockSize = 1 << 16;

    explicit Sink (juce::OutputStream& stream) : out (stream) {}

    // Hands the gathered bytes to the stream. Every write has to end with this call, because the
    // destructor flushes nothing. The buffer is emptied after a failure too, so it does not go on
    // growing.
    bool finish()
    {
        if (! bytes.empty() && ! failed && ! out.write (bytes.data(), bytes.size()))
            failed = true;
        bytes.clear();
        return ! failed;
    }

    // Called after a whole value or entry, so the buffer may pass the block size a little: at
    // 65,530 bytes, an entry of 13 more makes 65,543, and all of them go out together.
    void settle()
    {
        if (bytes.size() >= blockSize)
            finish();
    }

    // Keeps the low eight bits of b.
    void byte (int b) { bytes += static_cast<char> (b); }

    template <typename T>
    void little (T value)
    {
        // Copying the value's memory gives the file's byte order only on a little-endian machine;
        // on others the build stops here instead of producing different files.
        static_assert (std::endian::native == std::endian::little);
        char raw[sizeof (T)];
        std::memcpy (raw, &value, sizeof (T));
        bytes.append (raw, sizeof (T));
    }

    void raw (const void* data, std::size_t size)
    {
        // What is already buffered has to reach the stream first, or the large block would
        // overtake the fields written before it.
        if (size >= blockSize)
        {
            // Large blocks go straight to the stream.
            finish();
            if (! failed && ! out.write (data, size))
                failed = true;
            return;
        }
        bytes.append (static_cast<const char*> (data), size);
        settle();
    }

    // Strings go out byte for byte: the stream's own string writer measures the text by
    // characters, which miscounts bytes that are not valid UTF-8.
    void text (const juce::String& text)
    {
        const auto* data = text.toRawUTF8();
        // The closing 0 byte goes out too, as the reader finds the end of a text by it: "ab"
        // becomes 61 62 00.
        bytes.append (data, std::strlen (data) + 1);
    }
};

// Declared ahead because states, optional states and class expressions contain one another.
void writeExpression (const ClassExpression* e, Sink& out);
void writeOptional (const State* state, Sink& out);

/** The flags word of an entry of a packed list: no header, no change count. */
std::uint16_t packedEntryFlags (Type type) noexcept
{
    // For type number 2 this is 1 | (2 << 6) = 0x0081. packedEntries builds its comparison prefix
    // from the same function, so writer and reader agree.
    return static_cast<std::uint16_t> (formatVersion | (static_cast<int> (type) << typeShift));
}

/** The entries of a packed list, as writing each entry's State gives them: an empty name, the
    presence byte, the flags word, no class expression and the value. */
void writePackedEntries (const detail::PackedScalars& array, Sink& out)
{
    // One word serves the whole list, since a packed array holds values of a single type.
    const auto flags = packedEntryFlags (array.getType());
    for (std::size_t i = 0; i < array.size(); ++i)
    {
        // This 0 is the end of an empty name; the 1 after it is the presence byte. With flags,
        // expression byte and value, an entry takes 6 bytes for a Boolean and 13 for the other
        // types.
        out.byte (0);
        out.byte (1);
        out.little (flags);
        out.byte (0);
        switch (array.getType())
        {
            case Type::booleanType: out.byte (array.getBoolean (i) ? 1 : 0); break;
            case Type::realType: out.little (array.getReal (i)); break;
            default: out.little (array.getInteger (i)); break;
        }
        out.settle();
    }
}

// Writes flags, class expression, the optional fields and then the value. Reader::header and
// Reader::value read in exactly this order.
void writeState (const State& s, Sink& out)
{
    std::uint16_t flags = formatVersion | static_cast<std::uint16_t> (static_cast<int> (s.getType()) << typeShift);
    if (s.getUid() != 0)
        flags |= hasUid;
    if (s.getVersion() != 0)
        flags |= hasVersion;
    if (s.getNumChanges() != -1)
        flags |= hasNumChanges;

    out.little (flags);
    writeExpression (s.getClassExpression(), out);
    if ((flags & hasUid) != 0)
        out.little (s.getUid());
    // Sixteen bits hold the sign as well: version -1 goes out as 0xFFFF and comes back as -1
    // through the reader's int16_t.
    if ((flags & hasVersion) != 0)
        out.little (static_cast<std::uint16_t> (s.getVersion() & 0xFFFF));
    if ((flags & hasNumChanges) != 0)
        out.little (s.getNumChanges());

    switch (s.getType())
    {
        // A void State is complete after its header.
        case Type::voidType: break;
        case Type::booleanType: out.byte (s.getBoolean() ? 1 : 0); break;
        case Type::integerType: out.little (s.getInteger()); break;
        case Type::realType: out.little (s.getReal()); break;
        case Type::stringType: out.text (s.getString()); break;
        case Type::weakPointerType: out.little (s.getWeakPointer()); break;
        case Type::ownedPointerType: writeOptional (s.getOwnedPointer().get(), out); break;
        case Type::variablesType:
        {
            // A list held as a packed array is written from that array, giving the same bytes as
            // the loop below, so a reader cannot tell which way was taken.
            if (const auto* array = detail::StateAccess::servingArray (s))
            {
                out.little (static_cast<std::int32_t> (array->size()));
                writePackedEntries (*array, out);
                break;
            }
            const auto& list = s.getVariables();
            // The count is stored as a signed 32-bit number, so a longer list fails the write
            // rather than wrapping to a wrong count.
            if (list.size() > static_cast<size_t> (std::numeric_limits<int>::max()))
            {
                out.failed = true;
                return;
            }
            out.little (static_cast<std::int32_t> (list.size()));
            for (const auto& v : list)
            {
                out.text (v.name);
                writeOptional (v.value.get(), out);
                // A failure deeper in the tree ends the remaining entries as well; their bytes
                // would be dropped anyway.
                if (out.failed)
                    return;
            }
            break;
        }
        case Type::classExpressionType: writeExpression (s.getClassExpressionValue(), out); break;
        // Widened to 64 bits so the field is 8 bytes whatever the pointer size. Reader::value
        // accepts it only with the inProcess option.
        case Type::nativePointerType: out.little (static_cast<std::int64_t> (reinterpret_cast<std::intptr_t> (s.getNativePointer()))); break;
        case Type::bufferType:
        {
            const auto& block = s.getBuffer();
            // Buffers have the same limit as lists, because their size is stored in 32 signed bits
            // too.
            if (block.getSize() > static_cast<std::uint64_t> (std::numeric_limits<int>::max()))
            {
                out.failed = true;
                return;
            }
            out.little (static_cast<std::int32_t> (block.getSize()));
            // An empty buffer consists of its size alone, and the reader stops after a size of 0
            // to match.
            if (block.getSize() != 0)
                out.raw (block.getData(), static_cast<size_t> (block.getSize()));
            break;
        }
    }
    // One check per State keeps the buffer near the block size without testing it for each field.
    out.settle();
}

// A presence byte, then the State if there is one. A null pointer is the single byte 0.
void writeOptional (const State* state, Sink& out)
{
    if (state == nullptr)
    {
        out.byte (0);
        return;
    }
    out.byte (1);
    writeState (*state, out);
}

// Writes presence, form, name, owner and parameter. Owner and parameter are written for every
// form, as a 0 byte when absent, so the reader needs no knowledge of the form to get past them. A
// plain class "Foo" takes 8 bytes: presence, form, four for the name and two zeros.
void writeExpression (const ClassExpression* e, Sink& out)
{
    if (e == nullptr)
    {
        out.byte (0);
        return;
    }
    out.byte (1);
    out.byte (static_cast<char> (e->getForm()));
    out.text (e->getName());
    writeExpression (e->getOwner(), out);
    writeOptional (e->getParameter().get(), out);
}

//==============================================================================
/** One read: the stream, the options, the nesting depth reached and what the read shares. A
    memory stream is read through a cursor of its own, written back when the read ends. */
struct Reader
{
    // The stream and the error text belong to the caller and have to outlive the Reader.
    juce::InputStream& in;
    juce::String& error;
    BinaryReadOptions options;
    int depth = 0;
    // Null unless the input is a memory stream. data, size and cursor mean something only when it
    // is set, and its being set chooses the short paths throughout.
    juce::MemoryInputStream* memory;
    const char* data = nullptr;
    std::size_t size = 0;
    std::size_t cursor = 0;
    // Collects the bytes of a text from other streams; kept between texts so its capacity is
    // reused.
    std::string scratch;
    detail::StringCache strings;

    Reader (juce::InputStream& input, juce::String& errorText, BinaryReadOptions readOptions, int startDepth)
        : in (input), error (errorText), options (readOptions), depth (startDepth),
          memory (dynamic_cast<juce::MemoryInputStream*> (&input))
    {
        if (memory != nullptr)
        {
            data = static_cast<const char*> (memory->getData());
            size = memory->getDataSize();
            // Starts where the stream stands, held between 0 and size. From here on cursor stays
            // at or below size, and the many size - cursor expressions depend on that to avoid
            // wrapping.
            cursor = std::min (size, static_cast<std::size_t> (std::max<juce::int64> (0, memory->getPosition())));
        }
    }

    // Puts the position back after failed reads too, so the caller's stream stands where reading
    // stopped and a next read continues from there.
    ~Reader()
    {
        if (memory != nullptr)
            memory->setPosition (static_cast<juce::int64> (cursor));
    }

    // A copy would set the stream's position a second time, from its own cursor.
    Reader (const Reader&) = delete;
    Reader& operator= (const Reader&) = delete;

    bool exhausted() const { return memory != nullptr ? cursor >= size : in.isExhausted(); }

    // Returns 0 at the end of the input, just like a real 0 byte. Where the two must be told
    // apart, the caller tests exhausted() first.
    int readByte()
    {
        if (memory != nullptr)
            return cursor < size ? static_cast<unsigned char> (data[cursor++]) : 0;
        return static_cast<unsigned char> (in.readByte());
    }

    // Bytes up to a 0 byte (or the end of the stream), kept as they are.
    bool readText (juce::String& out) { return readBytes (false, out); }

    // Entry and class names repeat: one string per distinct name when reading from memory.
    bool readName (juce::String& out) { return readBytes (true, out); }

    // The bytes up to the next 0 byte (or the end) of the memory being read; false, with the
    // read's error, for bytes that are not well-formed UTF-8.
    bool textInMemory (const char*& start, std::size_t& length)
    {
        // Expects a memory input. The text is not copied: start points into the input itself.
        start = data + cursor;
        const auto* end = static_cast<const char*> (std::memchr (start, 0, size - cursor));
        length = end != nullptr ? static_cast<size_t> (end - start) : size - cursor;
        // Steps over the 0 byte if there is one. For "ab" followed by 0 the cursor moves by 3; for
        // "ab" at the very end it moves by 2 and the text still counts.
        cursor += length + (end != nullptr ? 1 : 0);
        if (! isWellFormedUtf8 (start, length))
            return fail ("Invalid UTF-8 text in State");
        return true;
    }

    // The names last read at the first entry indices of the lists at each depth, with their bytes
    // in the input.
    detail::ExpectedNames expectedNames;

    // The name of entry index of a list, read from memory: the one string of that name.
    bool entryNameInMemory (std::int32_t index, const juce::String*& out)
    {
        // Only the first few positions of a list are remembered; later entries take the ordinary
        // name lookup.
        if (index >= static_cast<std::int32_t> (detail::ExpectedNames::indices))
            return nameInMemory (out);
        // Lists at one depth often have the same layout. After a list with the entries "x" and
        // "y", the next list at that depth is expected to start with "x" again, which one
        // comparison confirms.
        auto& expected = expectedNames.slot (depth, static_cast<std::size_t> (index));
        // Bytes equal to a name read before, with its 0 byte, were checked then.
        if (expected.name != nullptr && size - cursor > expected.length)
        {
            bool same = false;
            if (expected.length < 8 && size - cursor >= 8)
            {
                std::uint64_t word;
                std::memcpy (&word, data + cursor, sizeof (word));
                // Compares the name and its 0 byte in one step. The mask keeps the low length + 1
                // bytes: for "ab" the shift is 8 * (7 - 2) = 40, leaving 24 bits, and the word
                // expected is 0x006261. Including the 0 byte keeps "abc" from matching.
                same = (word & (~std::uint64_t (0) >> (8 * (7 - expected.length)))) == expected.word;
            }
            else
            {
                // The terminator is tested as well, so an expected "gain" does not match "gain2".
                // The outer condition guarantees that this byte lies inside the input.
                same = data[cursor + expected.length] == 0 && std::memcmp (data + cursor, expected.text, expected.length) == 0;
            }
            if (same)
            {
                cursor += expected.length + 1;
                out = expected.name;
                return true;
            }
        }
        const auto start = cursor;
        if (! nameInMemory (out))
            return false;
        // A name cut off by the end of the input has no 0 byte and is not remembered, since the
        // comparison above and the copy below both count on one.
        if (cursor > start && data[cursor - 1] == 0)
        {
            // The length leaves out the 0 byte, and word starts at 0 so that the bytes beyond the
            // copied ones stay 0, as in the masked comparison.
            expected = { data + start, cursor - 1 - start, out, 0 };
            if (expected.length < 8)
                std::memcpy (&expected.word, data + start, expected.length + 1);
        }
        return true;
    }

    // An entry name read from memory: the one string of that name (the empty string at the end).
    bool nameInMemory (const juce::String*& out)
    {
        // Static, because a pointer to it is handed out and must stay valid after the call.
        static const juce::String empty;
        out = &empty;
        if (cursor >= size)
            return true;
        // A name met just before was checked then: its bytes are only compared.
        const auto* start = data + cursor;
        const char* end = nullptr;
        if (size - cursor >= 8)
        {
            // The 0 byte of a short name is found in its first word.
            std::uint64_t word;
            std::memcpy (&word, start, sizeof (word));
            // Finds the first 0 byte of the word: the expression sets the high bit of each 0 byte.
            // False hits can occur only above a real one, so the lowest hit is right. For "ab" and
            // its 0 byte the lowest set bit is 23, and 23 / 8 gives index 2. This relies on the
            // first byte being the lowest, as on little-endian machines.
            if (const auto zeros = (word - 0x0101010101010101ull) & ~word & 0x8080808080808080ull; zeros != 0)
                end = start + std::countr_zero (zeros) / 8;
        }
        // Reached by names of 8 bytes or more and near the end of the input, where a whole word
        // can no longer be loaded.
        if (end == nullptr)
            end = static_cast<const char*> (std::memchr (start, 0, size - cursor));
        if (end != nullptr)
        {
            if (const auto* recent = strings.recentName (start, static_cast<std::size_t> (end - start), data + size))
            {
                cursor += static_cast<std::size_t> (end - start) + 1;
                out = recent;
                return true;
            }
        }
        // The full way: the bytes are checked as UTF-8 before the cache takes them. A name without
        // a 0 byte comes here too.
        std::size_t length = 0;
        if (! textInMemory (start, length))
            return false;
        out = &strings.name (start, length, data + size);
        return true;
    }

    // False, with the read's error, for bytes that are not well-formed UTF-8.
    bool readBytes (bool isName, juce::String& out)
    {
        if (memory != nullptr)
        {
            // At the end of the input a text is empty rather than an error; callers that need a
            // name test exhausted() beforehand.
            if (cursor >= size)
            {
                out = {};
                return true;
            }
            const char* start = nullptr;
            std::size_t length = 0;
            if (! textInMemory (start, length))
                return false;
            // Names and values go through separate calls of the cache, as names are expected to
            // repeat.
            out = isName ? strings.name (start, length, data + size) : strings.value (start, length);
            return true;
        }
        scratch.clear();
        char c = 0;
        // One byte at a time, because bytes taken beyond the 0 byte would belong to the next field
        // and could not be given back.
        while (in.read (&c, 1) == 1 && c != 0)
            scratch += c;
        if (! isWellFormedUtf8 (scratch.data(), scratch.size()))
            return fail ("Invalid UTF-8 text in State");
        out = juce::String::fromUTF8 (scratch.data(), static_cast<int> (scratch.size()));
        return true;
    }

    // Returns false so that a caller can write return fail (...). Callers pass that false straight
    // up without setting another message, so the text names the place where reading first went
    // wrong.
    bool fail (const juce::String& message)
    {
        error = message;
        return false;
    }

    // Bytes left, or max when the stream cannot tell.
    juce::int64 remaining() const
    {
        if (memory != nullptr)
            return static_cast<juce::int64> (size - cursor);
        const auto n = in.getNumBytesRemaining();
        // An unknown length counts as unlimited: size checks then pass, and the read itself
        // detects the end.
        return n < 0 ? std::numeric_limits<juce::int64>::max() : n;
    }

    bool readExactly (void* target, int count, const char* message)
    {
        if (memory != nullptr)
        {
            // When too little is left, the rest is copied and the cursor goes to the end before
            // the failure is reported, so the read cannot go on from the middle of a value.
            const auto available = std::min (static_cast<std::size_t> (count), size - cursor);
            std::memcpy (target, data + cursor, available);
            cursor += available;
            if (available != static_cast<std::size_t> (count))
                return fail (message);
            return true;
        }
        if (in.read (target, count) != count)
            return fail (message);
        return true;
    }

    template <typename T>
    bool readLittleEndian (T& value, const char* message)
    {
        static_assert (std::endian::native == std::endian::little);
        // With enough bytes in memory the value is copied directly. Otherwise the bytes are
        // gathered below, where readExactly also produces the message for a short input.
        if (memory != nullptr && size - cursor >= sizeof (T))
        {
            std::memcpy (&value, data + cursor, sizeof (T));
            cursor += sizeof (T);
            return true;
        }
        std::uint8_t raw[sizeof (T)];
        if (! readExactly (raw, sizeof (T), message))
            return false;
        std::uint64_t bits = 0;
        // Puts the first byte lowest: 34 12 becomes 0x1234.
        for (size_t i = 0; i < sizeof (T); ++i)
            bits |= static_cast<std::uint64_t> (raw[i]) << (8 * i);
        // A double needs its bit pattern taken over; a plain cast would turn the integer into a
        // number of that size.
        if constexpr (std::is_same_v<T, double>)
            value = std::bit_cast<double> (bits);
        else
            value = static_cast<T> (bits);
        return true;
    }

    // Counts one nesting level for as long as it lives. The destructor takes the level back even
    // when ok is false, so every early return leaves depth balanced. The object does not stop
    // anything itself: the limit holds only where ok, or depth beforehand, is tested.
    struct Nest
    {
        Reader& r;
        bool ok;
        explicit Nest (Reader& reader) : r (reader), ok (++reader.depth <= maxBinaryStateDepth) {}
        ~Nest() { --r.depth; }
    };

    /** A State's header, read before its value. */
    struct Header
    {
        // These defaults stand for the fields a writer leaves out, so they have to match the
        // conditions in writeState.
        Type type = Type::voidType;
        ClassExpression* expression = nullptr;
        std::int64_t uid = 0, numChanges = -1;
        std::int16_t version = 0;
    };

    static constexpr const char* valueEnd = "Unexpected end of stream, expected State value";

    /** How reading a State through the short path for plain leaves went. */
    enum class Leaf
    {
        read,
        failed,
        notPlain // not a header-less scalar or string with its bytes at hand: the general path reads it
    };
    // On notPlain the cursor has not moved, so the general path can start over from the same byte.
    // On failed the error is already set and bytes have been consumed, so it must not be tried
    // again.
    Leaf plainLeaf (std::shared_ptr<State>& result);

    /** The interned class of a name read from memory: names repeat, and interned expressions
        live as long as the registry. */
    ClassExpression* className (const juce::String& name);
    struct ClassNameSlot
    {
        // Compared by address, not by text.
        const juce::String* name = nullptr;
        ClassExpression* expression = nullptr;
    };
    std::array<ClassNameSlot, 16> classNames {};

    /** The entry count and entries of a variables State. */
    bool entries (State& s);
    bool packedEntries (State& s, std::int32_t count);
    bool header (Header& h);
    /** Gives s the class expression, uid, version and change count of its header. */
    static void applyHeader (State& s, const Header& h);
    bool value (State& s, const Header& h);
    bool state (State& s);
    bool node (std::shared_ptr<State>& result);
    bool optionalState (std::shared_ptr<State>& result);
    /** optionalState past the short path for plain leaves. */
    bool optionalStateGenerally (std::shared_ptr<State>& result);
    bool expression (ClassExpression*& result);
};

// Reads a presence byte and the State after it. True with a null result means that none was
// stored; result is also null after a failure, since it is assigned only once a State is complete.
bool Reader::optionalState (std::shared_ptr<State>& result)
{
    result.reset();
    if (memory != nullptr)
    {
        if (const auto leaf = plainLeaf (result); leaf != Leaf::notPlain)
            return leaf == Leaf::read;
    }
    return optionalStateGenerally (result);
}

bool Reader::optionalStateGenerally (std::shared_ptr<State>& result)
{
    // Without this test the 0 that readByte gives at the end would pass for an absent State, and
    // truncated data would be accepted.
    if (exhausted())
        return fail ("Unexpected end of stream, expected State");
    if (readByte() == 0)
        return true;
    if (exhausted())
        return fail ("Unexpected end of stream, expected State");
    return node (result);
}

Reader::Leaf Reader::plainLeaf (std::shared_ptr<State>& result)
{
    // Present, a flags word of this format without uid, version or change count, no class
    // expression: what the general path reads the same way, in one step.
    constexpr std::size_t headerSize = 4;
    // Five bytes are the least a leaf with a value needs: presence, two for the flags, the
    // expression byte and one of the value. At the depth limit the general path takes over and
    // reports the error.
    if (size - cursor < headerSize + 1 || depth + 1 > maxBinaryStateDepth)
        return Leaf::notPlain;
    const auto* p = reinterpret_cast<const std::uint8_t*> (data + cursor);
    const auto flags = static_cast<std::uint16_t> (p[1] | (p[2] << 8));
    // Any absent State, class expression, optional field or other format version is left to the
    // general path, which also words the errors.
    if (p[0] != 1 || p[3] != 0 || (flags & versionMask) != formatVersion || (flags & (hasUid | hasVersion | hasNumChanges)) != 0)
        return Leaf::notPlain;

    const auto type = static_cast<Type> ((flags & typeMask) >> typeShift);
    const auto left = size - cursor - headerSize;
    switch (type)
    {
        case Type::booleanType:
            result = detail::makePooledState (p[headerSize] != 0);
            cursor += headerSize + 1;
            return Leaf::read;
        case Type::integerType:
        case Type::realType:
        case Type::weakPointerType:
        {
            // A truncated number goes to the general path so that it is reported there.
            if (left < 8)
                return Leaf::notPlain;
            std::int64_t bits;
            // Copied rather than read through a cast pointer, because the value can lie at any
            // address.
            std::memcpy (&bits, p + headerSize, sizeof (bits));
            if (type == Type::integerType)
                result = detail::makePooledState (bits);
            else if (type == Type::realType)
                result = detail::makePooledState (std::bit_cast<double> (bits));
            else
                result = detail::makePooledState (State::weakPointer (bits));
            cursor += headerSize + 8;
            return Leaf::read;
        }
        case Type::stringType:
        {
            // From here on the cursor has moved, so this case ends in read or failed, never in
            // notPlain.
            cursor += headerSize;
            // A short text met shortly before is taken as it is.
            if (const auto* end = static_cast<const char*> (std::memchr (data + cursor, 0, size - cursor)))
            {
                const auto count = static_cast<std::size_t> (end - (data + cursor));
                if (const auto* recent = strings.recentValue (data + cursor, count))
                {
                    cursor += count + 1;
                    auto leaf = detail::makePooledState (*recent);
                    result = std::move (leaf);
                    return Leaf::read;
                }
            }
            const char* start = nullptr;
            std::size_t length = 0;
            if (! textInMemory (start, length))
                return Leaf::failed;
            // A text not met recently is checked as UTF-8 first and then put into a new State.
            auto leaf = detail::makePooledState();
            detail::StateAccess::setString (*leaf, strings.value (start, length));
            result = std::move (leaf);
            return Leaf::read;
        }
        case Type::variablesType:
        {
            // A list without header, read as the general path reads it after its header.
            cursor += headerSize;
            // Its ok needs no test, as depth + 1 was compared with the limit at the top. The level
            // still has to be counted for the entries inside.
            Nest nest (*this);
            auto list = detail::makePooledState();
            if (! entries (*list))
                return Leaf::failed;
            result = std::move (list);
            return Leaf::read;
        }
        default:
            return Leaf::notPlain;
    }
}

ClassExpression* Reader::className (const juce::String& name)
{
    // The address chooses one of 16 slots: 0x1000 and 0x1010 fall into slots 0 and 1, while 0x1100
    // shares slot 0 with the first. A clash costs another registry lookup but gives no wrong
    // class, as the full address is compared. The name must be a string that keeps its address for
    // the whole read; a temporary one could leave its address to a different name.
    auto& slot = classNames[(reinterpret_cast<std::uintptr_t> (&name) >> 4) & (classNames.size() - 1)];
    if (slot.name != &name)
    {
        slot.expression = ClassRegistry::getInstance().internClassName (name);
        slot.name = &name;
    }
    return slot.expression;
}

// Reads presence, form, name, owner and parameter, and only then looks at the form. True with a
// null result means that no expression was stored.
bool Reader::expression (ClassExpression*& result)
{
    result = nullptr;
    if (exhausted())
        return fail ("Unexpected end of stream, expected Class Expression");
    if (readByte() == 0)
        return true;
    if (exhausted())
        return fail ("Unexpected end of stream, expected Class Expression");

    const auto form = readByte();
    // From memory the name is the read's one string of it, whose address stays while it lasts.
    const juce::String* sharedName = nullptr;
    juce::String name;
    if (memory != nullptr)
    {
        if (! nameInMemory (sharedName))
            return false;
        name = *sharedName;
    }
    else if (! readName (name))
    {
        return false;
    }
    ClassExpression* owner = nullptr;
    std::shared_ptr<State> parameter;
    {
        // An owner is an expression of its own, so this recursion needs the depth limit. The level
        // ends with this block; the parameter counts its own when it is read.
        Nest nest (*this);
        if (! nest.ok)
            return fail ("Class expressions nested deeper than " + juce::String (maxBinaryStateDepth) + " levels");
        if (! expression (owner))
            return false;
    }
    if (! optionalState (parameter))
        return false;

    auto& registry = ClassRegistry::getInstance();
    // Everything has been consumed by now. What a form cannot do without is tested here, before
    // the registry is asked.
    switch (form)
    {
        case ClassExpression::className:
            result = sharedName != nullptr ? className (*sharedName) : registry.internClassName (name);
            return true;
        case ClassExpression::templateInstance:
            if (parameter == nullptr)
                return fail ("Template class expression " + name + " without parameter");
            result = registry.internTemplate (name, std::move (parameter));
            return true;
        case ClassExpression::classParameter:
            if (owner == nullptr)
                return fail ("Class parameter expression " + name + " without owner");
            result = registry.internParameter (owner, name);
            return true;
        default:
            return fail ("Unexpected type of class expression");
    }
}

bool Reader::header (Header& h)
{
    if (exhausted())
        return fail ("Unexpected end of stream, expected State");

    std::uint16_t flags = 0;
    // The version sits in the first word so that data of another format is refused before its
    // layout is relied on.
    if (! readLittleEndian (flags, "Unexpected end of stream, expected State"))
        return false;
    if ((flags & versionMask) != formatVersion)
        return fail ("Unexpected binary stream version: " + juce::String (flags & versionMask));

    if (! expression (h.expression))
        return false;
    if ((flags & hasUid) != 0 && ! readLittleEndian (h.uid, "Unexpected end of stream, expected unique identifier"))
        return false;
    if ((flags & hasVersion) != 0 && ! readLittleEndian (h.version, "Unexpected end of stream, expected version Number"))
        return false;
    if ((flags & hasNumChanges) != 0 && ! readLittleEndian (h.numChanges, "Unexpected end of stream, expected numChanges"))
        return false;

    const auto typeNumber = (flags & typeMask) >> typeShift;
    // Every type except number 0 has at least one byte of value, so an input ending here is
    // truncated.
    if (typeNumber != 0 && exhausted())
        return fail ("Unexpected end of stream, expected State value");
    // Four bits can hold numbers up to 15; those beyond bufferType are refused before the cast to
    // Type.
    if (typeNumber > static_cast<int> (Type::bufferType))
        return fail ("Unexpected type of State");
    h.type = static_cast<Type> (typeNumber);
    return true;
}

bool Reader::state (State& s)
{
    Nest nest (*this);
    if (! nest.ok)
        return fail ("States nested deeper than " + juce::String (maxBinaryStateDepth) + " levels");
    Header h;
    if (! header (h))
        return false;
    // Fills the caller's State in place, so after a failure s may already carry the new header or
    // part of the value. node avoids this by building a new State.
    return value (s, h);
}

// Like state, but makes the State itself and hands it over only when it is complete.
bool Reader::node (std::shared_ptr<State>& result)
{
    Nest nest (*this);
    if (! nest.ok)
        return fail ("States nested deeper than " + juce::String (maxBinaryStateDepth) + " levels");
    Header h;
    if (! header (h))
        return false;

    // Scalars, the most common nodes, are made holding their value.
    std::shared_ptr<State> s;
    if (h.type == Type::booleanType || h.type == Type::integerType || h.type == Type::realType)
    {
        if (h.type == Type::booleanType)
        {
            std::uint8_t b = 0;
            if (! readLittleEndian (b, valueEnd))
                return false;
            s = detail::makePooledState (b != 0);
        }
        else
        {
            std::int64_t bits = 0;
            if (! readLittleEndian (bits, valueEnd))
                return false;
            s = h.type == Type::integerType ? detail::makePooledState (bits) : detail::makePooledState (std::bit_cast<double> (bits));
        }
        // The header is applied after the State is made, since the scalar constructors know
        // nothing of it.
        applyHeader (*s, h);
    }
    else
    {
        s = detail::makePooledState();
        if (! value (*s, h))
            return false;
    }
    result = std::move (s);
    return true;
}

// Sets all four fields, defaults included, so a State that is read into again keeps nothing of its
// earlier header.
void Reader::applyHeader (State& s, const Header& h)
{
    s.setClassExpression (h.expression);
    s.setUid (h.uid);
    s.setVersion (h.version);
    s.setNumChanges (h.numChanges);
}

bool Reader::value (State& s, const Header& h)
{
    applyHeader (s, h);

    switch (h.type)
    {
        case Type::voidType:
            // Needed because s may be the caller's State and still hold another value.
            s.setVoid();
            return true;
        case Type::booleanType:
        {
            std::uint8_t b = 0;
            if (! readLittleEndian (b, valueEnd))
                return false;
            s.setBoolean (b != 0);
            return true;
        }
        case Type::integerType:
        case Type::weakPointerType:
        {
            std::int64_t v = 0;
            if (! readLittleEndian (v, valueEnd))
                return false;
            if (h.type == Type::integerType)
                s.setInteger (v);
            else
                s.setWeakPointer (v);
            return true;
        }
        case Type::realType:
        {
            double v = 0;
            if (! readLittleEndian (v, valueEnd))
                return false;
            s.setReal (v);
            return true;
        }
        case Type::stringType:
        {
            juce::String text;
            if (! readText (text))
                return false;
            detail::StateAccess::setString (s, std::move (text));
            return true;
        }
        case Type::ownedPointerType:
        {
            std::shared_ptr<State> pointee;
            // An absent pointee is valid and gives an owned pointer that is null.
            if (! optionalState (pointee))
                return false;
            s.setOwnedPointer (std::move (pointee));
            return true;
        }
        case Type::variablesType:
            return entries (s);
        case Type::classExpressionType:
        {
            ClassExpression* value = nullptr;
            if (! expression (value))
                return false;
            s.setClassExpressionValue (value);
            return true;
        }
        case Type::nativePointerType:
        {
            std::int64_t address = 0;
            if (! readLittleEndian (address, valueEnd))
                return false;
            // An address has a meaning only in the process that wrote it, so it is refused unless
            // the caller states that the data stayed inside.
            if (! options.inProcess)
                return fail ("Refused a native pointer in data from outside the process");
            s.setNativePointer (reinterpret_cast<void*> (static_cast<std::intptr_t> (address)));
            return true;
        }
        case Type::bufferType:
        {
            std::int32_t bufferSize = 0;
            if (! readLittleEndian (bufferSize, valueEnd))
                return false;
            if (bufferSize < 0)
                return fail ("Invalid buffer size " + juce::String (bufferSize));
            if (bufferSize == 0)
            {
                s.setBuffer (BufferData());
                return true;
            }
            if (exhausted())
                return fail ("Unexpected end of stream, expected buffer");
            // Compared before anything is allocated: a size of 2,000,000,000 with ten bytes left
            // fails here without asking for the memory. If the stream cannot tell its length,
            // readExactly finds the shortage later.
            if (bufferSize > remaining())
                return fail ("Unexpected end of stream, truncated buffer");
            BufferData block;
            block.allocate (static_cast<std::uint64_t> (bufferSize));
            if (! readExactly (block.getData(), bufferSize, "Unexpected end of stream, truncated buffer"))
                return false;
            s.setBuffer (std::move (block));
            return true;
        }
    }
    // header has already refused other type numbers; this return covers the path on which no case
    // applies.
    return fail ("Unexpected type of State");
}

bool Reader::entries (State& s)
{
    std::int32_t count = 0;
    if (! readLittleEndian (count, valueEnd))
        return false;
    if (count < 0)
        return fail ("Invalid variable count " + juce::String (count));
    // Each entry takes at least two bytes (its name's 0 byte and a presence byte), so the
    // room reserved never exceeds what the remaining bytes can fill; a count larger than
    // that ends at the end of the stream.
    if (packedEntries (s, count))
        return true;
    // packedEntries changes neither s nor the cursor when it returns false, so the entries are
    // read one by one from the same position.
    auto& list = detail::StateAccess::variables (s);
    const auto left = remaining();
    // With 100 bytes left, a count of 1,000,000 reserves room for 50 entries. If the length is
    // unknown, 4096 is the ceiling and the list grows as entries arrive.
    const auto bound = left == std::numeric_limits<juce::int64>::max() ? juce::int64 (4096) : left / 2;
    list.reserve (static_cast<std::size_t> (std::min<juce::int64> (count, bound)));
    // Declared outside the loop so that it is reused for each name read from a stream.
    juce::String streamName;
    for (std::int32_t i = 0; i < count; ++i)
    {
        if (exhausted())
            return fail ("Unexpected end of stream, expected variable name");
        // From memory the name is the cache's one string, taken by reference: one count
        // increment per entry, no exchange.
        const juce::String* name = nullptr;
        if (memory != nullptr)
        {
            if (! entryNameInMemory (i, name))
                return false;
        }
        else
        {
            if (! readName (streamName))
                return false;
            name = &streamName;
        }
        std::shared_ptr<State> v;
        const auto leaf = memory != nullptr ? plainLeaf (v) : Leaf::notPlain;
        // Calls the general path directly, because plainLeaf has just been tried on these bytes.
        if (leaf == Leaf::failed || (leaf == Leaf::notPlain && ! optionalStateGenerally (v)))
            return false;
        detail::appendEntry (list, *name, std::move (v));
    }
    return true;
}

// Tries to read the whole list as one array. All checks come before the first change, so false
// means only that the caller should read the entries singly; no error is set.
bool Reader::packedEntries (State& s, std::int32_t count)
{
    // Only from memory, where the entries can be looked at before they are read: a long list
    // whose entries are all unnamed, header-less scalars of one type is read into one array.
    if (memory == nullptr || count < static_cast<std::int32_t> (detail::PackedScalars::minimumCount) || depth + 1 > maxBinaryStateDepth || s.getType() != Type::voidType || cursor + 5 > size)
        return false;

    const auto* entry = reinterpret_cast<const std::uint8_t*> (data + cursor);
    // The first entry decides the type for all. Skipping its name and presence bytes, the flags
    // 0x0081 shifted by 6 and masked with 0x0F give type number 2.
    const auto type = static_cast<Type> ((entry[2] | (entry[3] << 8)) >> typeShift & (typeMask >> typeShift));
    if (! detail::PackedScalars::canPack (type))
        return false;
    const std::size_t valueSize = type == Type::booleanType ? 1 : 8;
    const auto entrySize = 5 + valueSize;
    // Divides instead of multiplying, so a huge count cannot overflow. It also proves that all
    // entries lie in memory before the builder gets its size: 1000 integers need 13,000 bytes.
    if (static_cast<std::size_t> (count) > (size - cursor) / entrySize)
        return false;

    const auto flags = packedEntryFlags (type);
    // What each entry must begin with: empty name, present, flags, no class expression. For type
    // number 2 that is 00 01 81 00 00.
    const std::uint8_t prefix[] = { 0, 1, static_cast<std::uint8_t> (flags & 0xFF), static_cast<std::uint8_t> (flags >> 8), 0 };
    detail::PackedScalarsBuilder values (type, static_cast<std::size_t> (count));
    for (std::int32_t i = 0; i < count; ++i, entry += entrySize)
    {
        // One named, absent or differently typed entry is enough to give up the array; the values
        // collected so far are dropped.
        if (std::memcmp (entry, prefix, sizeof (prefix)) != 0)
            return false;
        if (valueSize == 1)
        {
            // Any non-zero byte is true, as on the general path.
            values.add (entry[5] != 0 ? 1 : 0);
        }
        else
        {
            std::uint64_t bits;
            std::memcpy (&bits, entry + 5, sizeof (bits));
            values.add (bits);
        }
    }
    // s and the cursor change here for the first time, after the last entry has matched.
    detail::StateAccess::setPacked (s, values.finish (false));
    cursor += static_cast<std::size_t> (count) * entrySize;
    return true;
}

/** Runs a read, turning a failed allocation into the reader's error. */
template <class Read>
bool guardedRead (juce::String& error, Read&& read)
{
    // The Reader lives inside the call, so when an allocation fails its destructor still writes
    // the stream position back before the error is set. Other exceptions pass through.
    try
    {
        return read();
    }
    catch (const std::bad_alloc&)
    {
    }
    catch (const std::length_error&)
    {
    }
    error = "Out of memory while reading a State";
    return false;
}
} // namespace

//==============================================================================
bool writeBinary (const State& state, juce::OutputStream& output)
{
    Sink sink (output);
    writeState (state, sink);
    // Sends the last partial block; most small states reach the stream only through this call.
    return sink.finish();
}

// Adds a presence byte before the State, so it has to be read with readOptionalState, not with
// readBinary.
bool writeOptionalState (const State* state, juce::OutputStream& output)
{
    Sink sink (output);
    writeOptional (state, sink);
    return sink.finish();
}

// Reads into an existing State. On false, error holds the reason and state may be partly filled.
bool readBinary (State& state, juce::InputStream& input, juce::String& error, BinaryReadOptions options)
{
    return guardedRead (error, [&] {
        Reader reader { input, error, options, 0 };
        return reader.state (state);
    });
}

// The counterpart of writeOptionalState. A true return with an empty result means that a null
// pointer was written.
bool readOptionalState (std::shared_ptr<State>& result, juce::InputStream& input, juce::String& error, BinaryReadOptions options)
{
    return guardedRead (error, [&] {
        Reader reader { input, error, options, 0 };
        return reader.optionalState (result);
    });
}

// The expression may be null, which is written as a single 0 byte.
bool writeClassExpressionBinary (const ClassExpression* expression, juce::OutputStream& output)
{
    Sink sink (output);
    writeExpression (expression, sink);
    return sink.finish();
}

// The result points to an expression interned in the ClassRegistry, so the caller does not delete
// it. It is null when a null expression was stored.
bool readClassExpressionBinary (juce::InputStream& input, ClassExpression*& result, juce::String& error, BinaryReadOptions options)
{
    return guardedRead (error, [&] {
        Reader reader { input, error, options, 0 };
        return reader.expression (result);
    });
}

} // namespace qel
