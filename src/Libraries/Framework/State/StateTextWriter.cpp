// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/State/StateTextWriter.h"

#include "Libraries/Framework/Object/ClassExpression.h"
#include "Libraries/Framework/State/Implementation/StateAccess.h"
#include "Libraries/Framework/State/Implementation/StateTextNumbers.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/State/StatePackedScalars.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qel
{

namespace
{
constexpr int lineWidth = 140;
constexpr unsigned unlimited = static_cast<unsigned> (-1);
constexpr std::size_t flushThreshold = 1 << 16;

using Type = State::Type;

/** The UTF-8 characters of the bytes: all bytes but the continuation bytes, eight at a time.
    With readPastEnd, the seven bytes after the last may be read too (and are ignored). */
std::size_t countCharacters (const char* utf8, std::size_t bytes, bool readPastEnd = false) noexcept
{
    constexpr std::uint64_t highBits = 0x8080808080808080ull;
    std::size_t continuation = 0;
    std::size_t i = 0;
#if defined(__SSE2__)
    // Runs of ASCII, the usual text, are passed sixteen bytes at a time.
    for (; i + 16 <= bytes; i += 16)
    {
        const auto block = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (utf8 + i));
        if (_mm_movemask_epi8 (block) != 0)
            break;
    }
#endif
    for (; i + 8 <= bytes; i += 8)
    {
        std::uint64_t word;
        std::memcpy (&word, utf8 + i, sizeof (word));
        // A continuation byte has its top bit set and the next one clear.
        if (const auto high = word & highBits; high != 0)
            continuation += static_cast<std::size_t> (std::popcount (high & ~(word << 1)));
    }
    if (readPastEnd && i < bytes)
    {
        std::uint64_t word;
        std::memcpy (&word, utf8 + i, sizeof (word));
        word &= ~std::uint64_t (0) >> (8 * (8 - (bytes - i)));
        if (const auto high = word & highBits; high != 0)
            continuation += static_cast<std::size_t> (std::popcount (high & ~(word << 1)));
        return bytes - continuation;
    }
    for (; i < bytes; ++i)
        continuation += (static_cast<unsigned char> (utf8[i]) & 0xC0) == 0x80 ? 1 : 0;
    return bytes - continuation;
}

/** A growing run of bytes written through a pointer: no call per byte. */
class TextBuffer
{
public:
    TextBuffer() = default;
    ~TextBuffer() { std::free (begin); }
    TextBuffer (const TextBuffer&) = delete;
    TextBuffer& operator= (const TextBuffer&) = delete;

    const char* data() const noexcept { return begin; }
    std::size_t size() const noexcept { return static_cast<std::size_t> (end - begin); }
    void clear() noexcept
    {
        end = begin;
        multibyteEnd = 0;
    }

    /** The characters of the text from that offset to the end: its bytes, where no byte of a
        multibyte character was appended after the offset. */
    std::size_t charactersFrom (std::size_t from) const noexcept
    {
        if (multibyteEnd <= from)
            return size() - from;
        return countCharacters (begin + from, size() - from, true);
    }

    /** True when every byte from that offset to the end is ASCII. */
    bool asciiFrom (std::size_t from) const noexcept { return multibyteEnd <= from; }

    void truncate (std::size_t length) noexcept
    {
        end = begin + length;
        multibyteEnd = std::min (multibyteEnd, length);
    }

    /** Appends bytes that may hold multibyte characters (names, text, earlier output). */
    void appendText (const char* text, std::size_t count)
    {
        const auto from = size();
        append (text, count);
        constexpr std::uint64_t highBits = 0x8080808080808080ull;
        std::uint64_t seen = 0;
        std::size_t i = from;
        const auto length = size();
        for (; i + 8 <= length; i += 8)
        {
            std::uint64_t word;
            std::memcpy (&word, begin + i, sizeof (word));
            seen |= word;
        }
        if (i < length)
        {
            std::uint64_t word; // the eight bytes past the capacity may be read
            std::memcpy (&word, begin + i, sizeof (word));
            seen |= word & (~std::uint64_t (0) >> (8 * (8 - (length - i))));
        }
        if ((seen & highBits) != 0)
            noteMultibyte();
    }

    /** Records that the text appended last holds a byte of a multibyte character. */
    void noteMultibyte() noexcept { multibyteEnd = size(); }

    /** Room for count more bytes, at the end; commit what was written there. */
    forcedinline char* room (std::size_t count)
    {
        if (static_cast<std::size_t> (limit - end) < count)
            grow (count);
        return end;
    }
    void commit (char* newEnd) noexcept { end = newEnd; }

    forcedinline void put (char c)
    {
        room (1);
        *end++ = c;
    }

    forcedinline void append (const char* text, std::size_t count)
    {
        room (count);
        if (count != 0)
            std::memcpy (end, text, count);
        end += count;
    }

    template <std::size_t N>
    forcedinline void literal (const char (&text)[N])
    {
        room (N - 1);
        std::memcpy (end, text, N - 1);
        end += N - 1;
    }

    /** A line feed and the spaces that indent the next line. */
    void lineFeed (std::size_t indentation)
    {
        // Sixteen bytes at a time: the room asked for covers what is written past the end.
        auto* w = room (indentation + 17);
        *w++ = '\n';
        for (std::size_t i = 0; i < indentation; i += 16)
            std::memcpy (w + i, "                ", 16);
        end = w + indentation;
    }

    void real (double value) { commit (detail::writeReal (room (detail::maxNumberTextLength), value)); }
    void integer (std::int64_t value) { commit (detail::writeInteger (room (detail::maxNumberTextLength), value)); }
    void uid (std::int64_t value) { commit (detail::writeUid (room (detail::maxNumberTextLength), value)); }
    void address (const void* value) { commit (detail::writeAddress (room (detail::maxNumberTextLength), value)); }

private:
    char* begin = nullptr;
    char* end = nullptr;
    char* limit = nullptr;
    std::size_t multibyteEnd = 0; // no byte of a multibyte character lies at or after it

    [[gnu::noinline]] void grow (std::size_t count)
    {
        const auto used = size();
        const auto capacity = std::max ({ std::size_t (256), 2 * static_cast<std::size_t> (limit - begin), used + count });
        // Eight bytes beyond the capacity, so that counting may read a whole word past the end.
        auto* memory = static_cast<char*> (std::realloc (begin, capacity + 8));
        if (memory == nullptr)
            throw std::bad_alloc();
        begin = memory;
        end = memory + used;
        limit = memory + capacity;
    }
};

/** A State rendered whole on one line: where its text lies, and its measure less its characters. */
struct Rendering
{
    const State* state;
    std::size_t offset;
    std::size_t length;
    std::ptrdiff_t adjustment;
};

/** The renderings kept from the last attempt that did not fit. A rendering does not depend on
    where it goes, so the nested States of a value too long for one line, written next one by
    one, take their text from here instead of being rendered again. */
class RenderingMemo
{
public:
    /** Keeps the renderings of an attempt whose text (from its first byte) is given. */
    void keep (const char* attemptText, std::size_t length, bool ascii, std::vector<Rendering>& renderings)
    {
        text.clear();
        text.append (attemptText, length);
        if (! ascii)
            text.noteMultibyte();
        for (const auto& entry : entries)
            slots[slotOf (entry.state)] = 0;
        entries.swap (renderings);
        renderings.clear();
        for (std::size_t i = 0; i < entries.size(); ++i)
            slots[slotOf (entries[i].state)] = static_cast<std::uint32_t> (i + 1);
    }

    /** The rendering of that State, or null. */
    const Rendering* find (const State* state) const noexcept
    {
        const auto index = slots[slotOf (state)];
        if (index == 0 || entries[index - 1].state != state)
            return nullptr;
        return &entries[index - 1];
    }

    const char* textOf (const Rendering& rendering) const noexcept { return text.data() + rendering.offset; }

    /** The characters of a rendering's text. */
    std::size_t charactersOf (const Rendering& rendering) const noexcept
    {
        if (text.asciiFrom (0))
            return rendering.length;
        return countCharacters (textOf (rendering), rendering.length, true); // the buffer has room past its end
    }

private:
    static constexpr std::size_t slotCount = 64;
    TextBuffer text;
    std::vector<Rendering> entries;
    std::array<std::uint32_t, slotCount> slots {};

    static std::size_t slotOf (const State* state) noexcept
    {
        return static_cast<std::size_t> ((reinterpret_cast<std::uintptr_t> (state) >> 4) * 0x9E3779B97F4A7C15ull >> 58);
    }
};

/** The UTF-8 bytes a string holds, read in place (what toRawUTF8 gives, without a call). */
const char* utf8Of (const juce::String& s) noexcept
{
    static_assert (std::is_same_v<juce::String::CharPointerType, juce::CharPointer_UTF8>);
    return s.getCharPointer().getAddress();
}

/** Copies length bytes (at least 1) from p to w, which has room for them, reading no byte past
    the last; returns the bits of the bytes read OR-ed together. */
forcedinline std::uint64_t copyShort (char* w, const char* p, std::size_t length) noexcept
{
    std::uint64_t seen = 0;
    if (length >= 8)
    {
        std::uint64_t word;
        for (std::size_t i = 0; i + 8 < length; i += 8)
        {
            std::memcpy (&word, p + i, sizeof (word));
            std::memcpy (w + i, &word, sizeof (word));
            seen |= word;
        }
        // The last eight bytes, overlapping what was copied.
        std::memcpy (&word, p + length - 8, sizeof (word));
        std::memcpy (w + length - 8, &word, sizeof (word));
        return seen | word;
    }
    if (length >= 4)
    {
        std::uint32_t head, tail;
        std::memcpy (&head, p, sizeof (head));
        std::memcpy (&tail, p + length - 4, sizeof (tail));
        std::memcpy (w, &head, sizeof (head));
        std::memcpy (w + length - 4, &tail, sizeof (tail));
        return head | tail;
    }
    // One to three bytes: the first, the middle and the last.
    w[0] = p[0];
    w[length / 2] = p[length / 2];
    w[length - 1] = p[length - 1];
    return static_cast<unsigned char> (p[0] | p[length / 2] | p[length - 1]);
}

void appendUtf8 (TextBuffer& out, const juce::String& s)
{
    const auto* p = utf8Of (s);
    const auto length = std::strlen (p);
    if (length == 0)
        return;
    auto* w = out.room (length);
    const auto seen = copyShort (w, p, length);
    out.commit (w + length);
    if ((seen & 0x8080808080808080ull) != 0)
        out.noteMultibyte();
}

/** Appends an entry's name (not empty) and " = ". */
void appendName (TextBuffer& out, const juce::String& name)
{
    const auto* p = utf8Of (name);
    const auto length = std::strlen (p);
    auto* w = out.room (length + 3);
    const auto seen = copyShort (w, p, length);
    std::memcpy (w + length, " = ", 3);
    out.commit (w + length + 3);
    if ((seen & 0x8080808080808080ull) != 0)
        out.noteMultibyte();
}

void appendQuoted (TextBuffer& out, const juce::String& text)
{
    const auto* p = utf8Of (text);
    const auto length = std::strlen (p);
    auto* w = out.room (2 * length + 2);
    *w++ = '"';
    unsigned char seen = 0;
    std::size_t i = 0;
    // Eight bytes at a time while none needs a backslash.
    constexpr std::uint64_t ones = 0x0101010101010101ull, highBits = 0x8080808080808080ull;
    for (; i + 8 <= length; i += 8)
    {
        std::uint64_t word;
        std::memcpy (&word, p + i, sizeof (word));
        const auto quotes = word ^ (ones * '"'), backslashes = word ^ (ones * '\\');
        if ((((quotes - ones) & ~quotes) | ((backslashes - ones) & ~backslashes)) & highBits)
            break;
        std::memcpy (w, &word, sizeof (word));
        w += 8;
        seen |= (word & highBits) != 0 ? 0x80 : 0;
    }
    for (; i < length; ++i)
    {
        const char c = p[i];
        seen |= static_cast<unsigned char> (c);
        if (c == '\\' || c == '"')
            *w++ = '\\';
        *w++ = c;
    }
    *w++ = '"';
    out.commit (w);
    if ((seen & 0x80) != 0)
        out.noteMultibyte();
}

void appendClassExpression (TextBuffer& out, const ClassExpression* expression)
{
    if (expression == nullptr)
        out.literal ("void");
    else if (expression->getForm() == ClassExpression::className)
        appendUtf8 (out, expression->getName()); // what toString gives for a plain name
    else
        appendUtf8 (out, expression->toString());
}

/** The characters of a class expression's text. */
std::size_t classExpressionLength (const ClassExpression& expression)
{
    if (expression.getForm() == ClassExpression::className)
        return static_cast<std::size_t> (expression.getName().length());
    return static_cast<std::size_t> (expression.toString().length());
}

/** Appends the text of one entry of a packed list, as appendValueText writes that scalar. */
void appendPackedEntry (TextBuffer& out, const detail::PackedScalars& array, std::size_t index)
{
    switch (array.getType())
    {
        case Type::booleanType:
            if (array.getBoolean (index))
                out.literal ("True");
            else
                out.literal ("False");
            return;
        case Type::realType: out.real (array.getReal (index)); return;
        case Type::weakPointerType:
            out.literal ("-> ");
            out.uid (array.getInteger (index));
            return;
        default: out.integer (array.getInteger (index)); return;
    }
}

void appendValueText (TextBuffer& out, const State& state, unsigned depth)
{
    switch (state.getType())
    {
        case Type::voidType: out.literal ("void"); return;
        case Type::booleanType:
            if (state.getBoolean())
                out.literal ("True");
            else
                out.literal ("False");
            return;
        case Type::integerType: out.integer (state.getInteger()); return;
        case Type::realType: out.real (state.getReal()); return;
        case Type::stringType: appendQuoted (out, state.getString()); return;
        case Type::weakPointerType:
            out.literal ("-> ");
            out.uid (state.getWeakPointer());
            return;
        case Type::ownedPointerType:
            if (depth == 0)
            {
                out.literal ("=> ...");
                return;
            }
            out.literal ("=> ");
            if (auto& pointee = state.getOwnedPointer())
                appendValueText (out, *pointee, depth == unlimited ? depth : depth - 1);
            else
                out.literal ("void");
            return;
        case Type::variablesType:
        {
            if (depth == 0)
            {
                out.literal ("{...}");
                return;
            }
            out.put ('{');
            if (const auto* array = detail::StateAccess::servingArray (state))
            {
                for (size_t i = 0; i < array->size(); ++i)
                {
                    appendPackedEntry (out, *array, i);
                    if (i + 1 < array->size())
                        out.literal (", ");
                }
                out.put ('}');
                return;
            }
            const auto& list = state.getVariables();
            for (size_t i = 0; i < list.size(); ++i)
            {
                if (list[i].name.isNotEmpty())
                {
                    appendName (out, list[i].name);
                }
                if (list[i].value != nullptr)
                    appendValueText (out, *list[i].value, depth == unlimited ? depth : depth - 1);
                else
                    out.literal ("void");
                if (i + 1 < list.size())
                    out.literal (", ");
            }
            out.put ('}');
            return;
        }
        case Type::classExpressionType: appendClassExpression (out, state.getClassExpressionValue()); return;
        case Type::nativePointerType: out.address (state.getNativePointer()); return;
        case Type::bufferType: return;
    }
}

std::size_t decimalLength (std::int64_t v)
{
    char buffer[detail::maxNumberTextLength];
    return static_cast<std::size_t> (detail::writeInteger (buffer, v) - buffer);
}

/** The characters of a text: its bytes, where they are all ASCII. */
std::size_t charactersOf (const juce::String& s) noexcept
{
    const auto* p = utf8Of (s);
    const auto length = std::strlen (p);
    std::uint64_t bits = 0;
    if (length >= 8)
    {
        std::uint64_t word;
        for (std::size_t i = 0; i + 8 < length; i += 8)
        {
            std::memcpy (&word, p + i, sizeof (word));
            bits |= word;
        }
        std::memcpy (&word, p + length - 8, sizeof (word)); // the last eight, overlapping
        bits |= word;
    }
    else if (length >= 4)
    {
        std::uint32_t head, tail;
        std::memcpy (&head, p, sizeof (head));
        std::memcpy (&tail, p + length - 4, sizeof (tail));
        bits = head | tail;
    }
    else if (length != 0)
    {
        bits = static_cast<unsigned char> (p[0] | p[length / 2] | p[length - 1]);
    }
    return (bits & 0x8080808080808080ull) == 0 ? length : countCharacters (p, length);
}

/** A lower bound of the measure of a State's header: "'", a name, " ", then "@", hexadecimal
    digits, " ", then "#", digits, " ". */
std::size_t leastHeaderMeasure (const State& state) noexcept
{
    std::size_t least = 0;
    if (state.getClassExpression() != nullptr)
        least += 3;
    if (const auto uid = static_cast<std::uint64_t> (state.getUid()); uid != 0)
        least += 2 + static_cast<std::size_t> (67 - std::countl_zero (uid)) / 4;
    if (state.getVersion() != 0)
        least += 3;
    return least;
}

/** A lower bound of the one-line measure of a State (what OneLineRenderer measures, and what
    oneLineLength counts alike), found without formatting a number: names and strings count
    their characters, other values their shortest text. Counting stops once it reaches the limit. */
std::size_t leastMeasure (const State& state, std::size_t limit)
{
    std::size_t least = leastHeaderMeasure (state);
    switch (state.getType())
    {
        case Type::voidType:
        case Type::booleanType: return least + 4;
        case Type::integerType:
        case Type::classExpressionType: return least + 1;
        case Type::realType: return least + 3;
        case Type::stringType: return least + 2 + charactersOf (state.getString());
        case Type::weakPointerType: return least + 5;    // "-> @1" at least
        case Type::nativePointerType: return least + 10; // as measured
        case Type::bufferType: return least + 5;         // "[0 0]" at least
        case Type::ownedPointerType:
            least += 3;
            if (auto& pointee = state.getOwnedPointer(); pointee != nullptr && least < limit)
                return least + leastMeasure (*pointee, limit - least);
            return least + 4;
        case Type::variablesType:
        {
            if (const auto* array = detail::StateAccess::servingArray (state))
                return least + (array->size() == 0 ? 2 : 3 * array->size());
            const auto& list = state.getVariables();
            if (list.empty())
                return least + 2; // "void", measured as an empty list
            least += 2 * list.size();
            for (const auto& entry : list)
            {
                if (entry.name.isNotEmpty())
                    least += charactersOf (entry.name) + 3;
                if (least >= limit)
                    return least;
                least += entry.value != nullptr ? leastMeasure (*entry.value, limit - least) : 4;
            }
            return least;
        }
    }
    return least;
}

/** True when the State cannot measure less than the limit on one line. A list of scalars is
    cheaper to render than to bound: it is bounded only where its room is small next to its
    entries and names. */
bool cannotFit (const State& state, std::size_t limit)
{
    if (state.getType() == Type::variablesType && detail::StateAccess::servingArray (state) == nullptr)
    {
        const auto& list = state.getVariables();
        std::size_t structure = 3 * list.size();
        bool nested = false;
        for (const auto& entry : list)
        {
            structure += entry.name.isNotEmpty() ? 3 : 0;
            if (entry.value != nullptr)
            {
                const auto type = entry.value->getType();
                nested = nested || type == Type::variablesType || type == Type::ownedPointerType;
            }
        }
        if (! nested && 2 * structure < limit)
            return false;
    }
    return leastMeasure (state, limit) >= limit;
}

// Characters of the one-line rendering, counted until the limit is reached.
std::size_t oneLineLength (const State& state, std::size_t limit, std::int64_t companionPosition, TextBuffer& scratch)
{
    std::size_t total = 0;
    if (auto* e = state.getClassExpression())
        total += classExpressionLength (*e) + 2;
    if (state.getUid() != 0)
    {
        char buffer[detail::maxNumberTextLength];
        total += static_cast<std::size_t> (detail::writeUid (buffer, state.getUid()) - buffer) + 1;
    }
    if (state.getVersion() != 0)
        total += decimalLength (state.getVersion()) + 2;
    if (total >= limit)
        return total;

    switch (state.getType())
    {
        case Type::ownedPointerType:
            total += 3;
            if (auto& pointee = state.getOwnedPointer())
                total += oneLineLength (*pointee, limit - std::min (limit, total), companionPosition, scratch);
            else
                total += 4;
            return total;
        case Type::variablesType:
        {
            total += 1;
            if (const auto* array = detail::StateAccess::servingArray (state))
            {
                for (size_t i = 0; i < array->size() && total < limit; ++i)
                {
                    scratch.clear();
                    appendPackedEntry (scratch, *array, i);
                    total += scratch.size();
                    if (i + 1 < array->size())
                        total += 2;
                }
                return total + 1;
            }
            const auto& list = state.getVariables();
            for (size_t i = 0; i < list.size() && total < limit; ++i)
            {
                if (list[i].name.isNotEmpty())
                    total += static_cast<std::size_t> (list[i].name.length()) + 3;
                if (total >= limit)
                    break;
                total += list[i].value != nullptr ? oneLineLength (*list[i].value, limit - total, companionPosition, scratch) : 4;
                if (i + 1 < list.size())
                    total += 2;
            }
            return total + 1;
        }
        case Type::nativePointerType:
            return total + 10;
        case Type::bufferType:
            return total + decimalLength (companionPosition) + decimalLength (static_cast<std::int64_t> (state.getBuffer().getSize())) + 3;
        case Type::stringType:
        {
            std::size_t length = 2;
            for (auto p = utf8Of (state.getString()); *p != 0; ++p)
                length += (*p == '\\' || *p == '"') ? 2 : ((static_cast<unsigned char> (*p) & 0xC0) != 0x80 ? 1 : 0);
            return total + length;
        }
        default:
            scratch.clear();
            appendValueText (scratch, state, 1);
            return total + countCharacters (scratch.data(), scratch.size());
    }
}

/** How an attempt to render a State on one line ended. */
enum class OneLine
{
    fits,
    tooLong,
    hasBuffer // buffers write to the companion stream: left to the token path
};

/** Renders a State on one line straight into out, as the token path would, measuring what the
    line-width rule measures (an empty list counts 2, a native pointer 10). Stops as soon as
    the measure reaches the limit; the caller then drops what was appended.

    For an owned pointer it notes what was measured before the pointee: when the whole is too
    long, the pointee alone measures at least the limit less that. */
class OneLineRenderer
{
public:
    OneLineRenderer (TextBuffer& output, std::size_t widthLimit, const RenderingMemo& renderingMemo, std::vector<Rendering>& completed)
        : out (output), start (output.size()), limit (widthLimit), memo (renderingMemo), renderings (completed) {}

    OneLine render (const State& state)
    {
        top = &state;
        if (! appendState (state))
            return result;
        return exceedsLimit() ? OneLine::tooLong : OneLine::fits;
    }

    /** The pointee of the rendered owned pointer, once reached; null otherwise. */
    const State* pointee = nullptr;
    /** The measure before that pointee. */
    std::size_t measureBeforePointee = 0;

private:
    TextBuffer& out;
    const std::size_t start;
    const std::size_t limit;
    const RenderingMemo& memo;
    std::vector<Rendering>& renderings; // every nested State rendered whole, in order of completion
    const State* top = nullptr;
    std::ptrdiff_t adjustment = 0; // measured minus written characters
    OneLine result = OneLine::fits;

    std::ptrdiff_t measure() const noexcept
    {
        return static_cast<std::ptrdiff_t> (out.charactersFrom (start)) + adjustment;
    }

    bool exceedsLimit() const noexcept
    {
        const auto bytes = static_cast<std::ptrdiff_t> (out.size() - start) + adjustment;
        if (bytes < static_cast<std::ptrdiff_t> (limit))
            return false; // characters never outnumber bytes
        return measure() >= static_cast<std::ptrdiff_t> (limit);
    }

    bool stop (OneLine why)
    {
        result = why;
        return false;
    }

    /** A nested State: from the memo when it was rendered before, and noted once whole. The
        caller checks the measure next, as it would after rendering it. */
    bool appendNested (const State& state)
    {
        const auto from = out.size();
        const auto adjustmentBefore = adjustment;
        if (const auto* known = memo.find (&state))
        {
            out.appendText (memo.textOf (*known), known->length);
            adjustment += known->adjustment;
        }
        else if (! appendState (state))
        {
            // A real without header that ran past the limit was still written whole: kept for
            // the values written next, as formatting it again is what it would cost most.
            if (state.getType() == Type::realType && out.size() != from && state.getClassExpression() == nullptr && state.getUid() == 0 && state.getVersion() == 0)
                renderings.push_back ({ &state, from - start, out.size() - from, 0 });
            return false;
        }
        // Other scalars cost no more to render again than to copy.
        if (const auto type = state.getType(); type == Type::variablesType || type == Type::ownedPointerType || type == Type::realType)
            renderings.push_back ({ &state, from - start, out.size() - from, adjustment - adjustmentBefore });
        return true;
    }

    bool appendState (const State& state)
    {
        if (auto* e = state.getClassExpression())
        {
            out.put ('\'');
            appendClassExpression (out, e);
            out.put (' ');
        }
        if (state.getUid() != 0)
        {
            out.uid (state.getUid());
            out.put (' ');
        }
        if (state.getVersion() != 0)
        {
            out.put ('#');
            out.integer (state.getVersion());
            out.put (' ');
        }
        if (exceedsLimit())
            return stop (OneLine::tooLong);

        switch (state.getType())
        {
            case Type::ownedPointerType:
                out.literal ("=> ");
                if (auto& target = state.getOwnedPointer())
                {
                    if (&state == top)
                    {
                        pointee = target.get();
                        measureBeforePointee = static_cast<std::size_t> (measure());
                    }
                    return appendNested (*target);
                }
                out.literal ("void");
                return ! exceedsLimit() || stop (OneLine::tooLong);

            case Type::variablesType:
            {
                if (const auto* array = detail::StateAccess::servingArray (state))
                {
                    // Scalars only: the measure grows with the text, one check per entry will do.
                    out.put ('{');
                    for (size_t i = 0; i < array->size(); ++i)
                    {
                        appendPackedEntry (out, *array, i);
                        if (i + 1 < array->size())
                            out.literal (", ");
                        if (exceedsLimit())
                            return stop (OneLine::tooLong);
                    }
                    out.put ('}');
                    return ! exceedsLimit() || stop (OneLine::tooLong);
                }
                const auto& list = state.getVariables();
                if (list.empty())
                {
                    out.literal ("void");
                    adjustment -= 2;
                    return ! exceedsLimit() || stop (OneLine::tooLong);
                }
                out.put ('{');
                for (size_t i = 0; i < list.size(); ++i)
                {
                    if (list[i].name.isNotEmpty())
                    {
                        appendName (out, list[i].name);
                        if (exceedsLimit())
                            return stop (OneLine::tooLong);
                    }
                    if (list[i].value != nullptr)
                    {
                        if (! appendNested (*list[i].value))
                            return false;
                    }
                    else
                    {
                        out.literal ("void");
                    }
                    if (i + 1 < list.size())
                        out.literal (", ");
                    if (exceedsLimit())
                        return stop (OneLine::tooLong);
                }
                out.put ('}');
                return ! exceedsLimit() || stop (OneLine::tooLong);
            }

            case Type::nativePointerType:
            {
                const auto before = out.size();
                out.address (state.getNativePointer());
                adjustment += 10 - static_cast<std::ptrdiff_t> (out.size() - before);
                return ! exceedsLimit() || stop (OneLine::tooLong);
            }

            case Type::bufferType:
                return stop (OneLine::hasBuffer);

            default:
                appendValueText (out, state, 1);
                return ! exceedsLimit() || stop (OneLine::tooLong);
        }
    }
};

/** One call of StateTextWriter::write: the writer's layout state, taken for the call, and the
    text gathered in a buffer of its own that goes to the stream in large blocks. What is left
    at the end goes back to the writer's pending text. */
class Emitter
{
public:
    struct Layout
    {
        int& depth;
        int& column;
        bool& newlinePending;
        bool& failed;
        std::vector<bool>& oneLineStack;
        std::string& pending;
    };

    Emitter (juce::OutputStream& textOutput, juce::OutputStream& companionOutput, Layout writerLayout)
        : output (textOutput), companion (companionOutput), layout (writerLayout),
          depth (layout.depth), column (layout.column), newlinePending (layout.newlinePending)
    {
        out.appendText (layout.pending.data(), layout.pending.size());
        layout.pending.clear();
    }

    ~Emitter()
    {
        layout.depth = depth;
        layout.column = column;
        layout.newlinePending = newlinePending;
        layout.pending.assign (out.data(), out.size());
    }

    Emitter (const Emitter&) = delete;
    Emitter& operator= (const Emitter&) = delete;

    /** Writes a top-level State: the writer's stack tells whether it goes on its parent's line. */
    void write (const State& state)
    {
        const auto& stack = layout.oneLineStack;
        write (state, ! stack.empty() && stack.back());
    }

private:
    juce::OutputStream& output;
    juce::OutputStream& companion;
    Layout layout;
    int depth;
    int column;
    bool newlinePending;
    TextBuffer out;
    TextBuffer scratch;
    RenderingMemo memo;
    std::vector<Rendering> renderings;
    // An owned pointer found too long on one line: its pointee measures at least the bound.
    const State* longPointee = nullptr;
    std::size_t longPointeeBound = 0;

    /** True when the value's lower bound reaches the limit. The pointee of an owned pointer
        found so is noted too long wherever its room is no larger than its own bound. */
    bool knownTooLong (const State& state, std::size_t limit)
    {
        if (state.getType() != Type::ownedPointerType)
            return cannotFit (state, limit);
        const auto before = leastHeaderMeasure (state) + 3; // "=> "
        const auto& pointee = state.getOwnedPointer();
        if (pointee == nullptr || before >= limit)
            return before + 4 >= limit;
        const auto least = leastMeasure (*pointee, limit - before);
        if (before + least < limit)
            return false;
        longPointee = pointee.get();
        longPointeeBound = least;
        return true;
    }

    void settle()
    {
        if (out.size() >= flushThreshold)
        {
            if (! output.write (out.data(), out.size()))
                layout.failed = true;
            out.clear();
        }
    }

    void newLine()
    {
        out.lineFeed (static_cast<std::size_t> (depth) * 2);
        column = depth * 2;
        newlinePending = false;
    }

    /** Starts a token: the pending line feed first. Returns where the token's text begins. */
    std::size_t beginToken()
    {
        if (newlinePending)
            newLine();
        return out.size();
    }

    void endToken (std::size_t from)
    {
        column += static_cast<int> (out.charactersFrom (from));
        settle();
    }

    template <std::size_t N>
    void token (const char (&text)[N])
    {
        beginToken();
        out.literal (text);
        column += static_cast<int> (N - 1); // literals are ASCII
        settle();
    }

    /** Writes a State; on its parent's line, as a whole, when parentOneLine. */
    void write (const State& state, bool parentOneLine);
    void writeValue (const State& state, bool oneLine);
    void writePackedEntries (const detail::PackedScalars& array, bool oneLine);
};

void Emitter::write (const State& state, bool parentOneLine)
{
    bool oneLine = true;
    const auto type = state.getType();
    // Only lists and owned pointers break over lines: any other value gives the same text
    // whether it fits or not, written at once.
    if (! parentOneLine && (type == Type::variablesType || type == Type::ownedPointerType))
    {
        const auto start = column != 0 ? column : 2 * depth;
        oneLine = false;
        if (start < lineWidth)
        {
            const auto limit = static_cast<std::size_t> (lineWidth - start);
            if (const auto* known = memo.find (&state))
            {
                const auto characters = memo.charactersOf (*known);
                if (static_cast<std::ptrdiff_t> (characters) + known->adjustment < static_cast<std::ptrdiff_t> (limit))
                {
                    if (newlinePending)
                        newLine();
                    out.appendText (memo.textOf (*known), known->length);
                    column += static_cast<int> (characters);
                    settle();
                    return;
                }
            }
            // A value known too long is not rendered: the pointee of an owned pointer found too
            // long where its room is no larger, or a value too long by its lower bound.
            if ((&state != longPointee || limit > longPointeeBound) && ! knownTooLong (state, limit))
            {
                // Most values fit: they are rendered once, straight into the output, and taken
                // back when they turn out too long.
                const auto mark = out.size();
                const auto markColumn = column;
                const bool markNewline = newlinePending;
                if (newlinePending)
                    newLine();
                const auto textStart = out.size();
                OneLineRenderer renderer (out, limit, memo, renderings);
                const auto attempt = renderer.render (state);
                if (attempt == OneLine::fits)
                {
                    renderings.clear();
                    endToken (textStart);
                    return;
                }
                memo.keep (out.data() + textStart, out.size() - textStart, out.asciiFrom (textStart), renderings);
                if (attempt == OneLine::tooLong && renderer.pointee != nullptr && renderer.measureBeforePointee < limit)
                {
                    longPointee = renderer.pointee;
                    longPointeeBound = limit - renderer.measureBeforePointee;
                }
                out.truncate (mark);
                column = markColumn;
                newlinePending = markNewline;
                if (attempt == OneLine::hasBuffer)
                    oneLine = oneLineLength (state, limit, companion.getPosition(), scratch) < limit;
            }
        }
    }
    if (auto* e = state.getClassExpression())
    {
        const auto from = beginToken();
        out.put ('\'');
        appendClassExpression (out, e);
        out.put (' ');
        endToken (from);
    }
    if (state.getUid() != 0)
    {
        const auto from = beginToken();
        out.uid (state.getUid());
        out.put (' ');
        endToken (from);
    }
    if (state.getVersion() != 0)
    {
        const auto from = beginToken();
        out.put ('#');
        out.integer (state.getVersion()); // whole, so that any version reads back
        out.put (' ');
        endToken (from);
    }

    writeValue (state, oneLine);
}

void Emitter::writeValue (const State& state, bool oneLine)
{
    switch (state.getType())
    {
        case Type::ownedPointerType:
            token ("=> ");
            if (auto& pointee = state.getOwnedPointer())
                write (*pointee, oneLine);
            else
                token ("void");
            return;

        case Type::variablesType:
        {
            if (const auto* array = detail::StateAccess::servingArray (state))
            {
                writePackedEntries (*array, oneLine);
                return;
            }
            const auto& list = state.getVariables();
            if (list.empty())
            {
                token ("void");
                return;
            }
            if (! oneLine || newlinePending)
                newLine();
            token ("{");
            if (! oneLine)
                newlinePending = true;

            ++depth;
            for (size_t i = 0; i < list.size(); ++i)
            {
                if (list[i].name.isNotEmpty())
                {
                    const auto from = beginToken();
                    appendName (out, list[i].name);
                    endToken (from);
                }
                if (list[i].value != nullptr)
                    write (*list[i].value, oneLine);
                else
                    token ("void");
                if (i + 1 < list.size())
                    token (", ");
                if (! oneLine)
                    newlinePending = true;
            }
            --depth;
            if (! oneLine)
                newlinePending = true;
            token ("}");
            return;
        }

        case Type::nativePointerType:
        {
            const auto from = beginToken();
            out.address (state.getNativePointer());
            endToken (from);
            return;
        }

        case Type::bufferType:
        {
            const auto& block = state.getBuffer();
            const auto from = beginToken();
            out.put ('[');
            out.integer (companion.getPosition());
            out.put (' ');
            out.integer (static_cast<std::int64_t> (block.getSize()));
            out.put (']');
            endToken (from);
            if (block.getSize() != 0 && ! companion.write (block.getData(), static_cast<size_t> (block.getSize())))
                layout.failed = true;
            return;
        }

        case Type::realType:
        {
            const auto from = beginToken();
            // A real of a failed attempt is copied from there: formatting is what it costs most.
            // Its rendering is its value text when it has no header.
            const auto* known = memo.find (&state);
            if (known != nullptr && state.getClassExpression() == nullptr && state.getUid() == 0 && state.getVersion() == 0)
                out.append (memo.textOf (*known), known->length); // ASCII
            else
                out.real (state.getReal());
            endToken (from);
            return;
        }

        default:
        {
            const auto from = beginToken();
            appendValueText (out, state, 1);
            endToken (from);
            return;
        }
    }
}

void Emitter::writePackedEntries (const detail::PackedScalars& array, bool oneLine)
{
    // What writing each entry as a State gives (every entry text fits or goes on a line of its
    // own, unchanged either way), without a State per entry. Entry texts are ASCII.
    if (! oneLine || newlinePending)
        newLine();
    token ("{");
    if (! oneLine)
        newlinePending = true;

    ++depth;
    for (size_t i = 0; i < array.size(); ++i)
    {
        if (newlinePending)
            newLine();
        const auto before = out.size();
        appendPackedEntry (out, array, i);
        if (i + 1 < array.size())
            out.literal (", ");
        column += static_cast<int> (out.size() - before);
        if (! oneLine)
            newlinePending = true;
        settle();
    }
    --depth;
    if (! oneLine)
        newlinePending = true;
    token ("}");
}
} // namespace

//==============================================================================
juce::String toValueText (const State& state, unsigned depth)
{
    TextBuffer out;
    appendValueText (out, state, depth);
    return juce::String::fromUTF8 (out.data(), static_cast<int> (out.size()));
}

juce::String integerToText (std::int64_t value)
{
    char buffer[detail::maxNumberTextLength];
    auto* end = detail::writeInteger (buffer, value);
    return juce::String (buffer, static_cast<size_t> (end - buffer));
}

juce::String realToText (double value)
{
    char buffer[detail::maxNumberTextLength];
    auto* end = detail::writeReal (buffer, value);
    return juce::String (buffer, static_cast<size_t> (end - buffer));
}

//==============================================================================
StateTextWriter::StateTextWriter (juce::OutputStream& out, juce::OutputStream& bytes)
    : output (out), companion (bytes)
{
    oneLineStack.reserve (32);
}

StateTextWriter::~StateTextWriter()
{
    flush();
}

bool StateTextWriter::flush()
{
    if (! pending.empty())
    {
        if (! output.write (pending.data(), pending.size()))
            failed = true;
        pending.clear();
    }
    return ! failed;
}

void StateTextWriter::write (const State& state)
{
    Emitter emitter (output, companion, { depth, column, newlinePending, failed, oneLineStack, pending });
    emitter.write (state);
}

//==============================================================================
bool writeText (const State& state, juce::OutputStream& output, juce::OutputStream& companion)
{
    StateTextWriter writer (output, companion);
    writer.write (state);
    if (! writer.flush())
        return false;
    return output.writeByte ('\n');
}

juce::String toText (const State& state)
{
    juce::MemoryOutputStream text (32), companion (32);
    writeText (state, text, companion);
    return text.toUTF8();
}

} // namespace qel
