// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/State/StateTextReader.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/State/Implementation/StateAccess.h"
#include "Libraries/Framework/State/Implementation/StateNodePool.h"
#include "Libraries/Framework/State/Implementation/StateReadCaches.h"
#include "Libraries/Framework/State/Implementation/StateTextNumbers.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/State/StatePackedScalars.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <optional>
#include <stdexcept>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qel
{

namespace
{
// Parses the text form of a State by recursive descent over one UTF-8 buffer. readValue turns
// allocation failures into a reported error; readValueAtDepth reads the optional class, uid and
// version, then readBody picks the body by its first bytes. Lists go through readEntries, which
// calls back into readValueAtDepth for values its quick steps do not take. The rules share one
// read position, and several put it back when they do not match so that another rule can be tried.
// Caches holds the leaves, strings, names and waiting entries that one reader shares, and only the
// reader's first error is reported.
enum CharacterClass : std::uint8_t
{
    whitespace = 1,
    valueSeparator = 2,
    referenceSeparator = 4,
    nameCharacter = 8, // letters and digits
    lowerHex = 16
};

// Evaluated at compile time. The classes are bits because one character can have several: 'a' to
// 'f' are both nameCharacter and lowerHex, and ',' is in both separator sets, while '(' ends a
// value token but not a reference token.
constexpr std::array<std::uint8_t, 256> makeCharacterClasses()
{
    std::array<std::uint8_t, 256> table {};
    for (char c : { ' ', '\t', '\n', '\r' })
        table[static_cast<unsigned char> (c)] |= whitespace;
    for (char c : { ' ', ',', '{', '}', '(', ')', ':', '=', '\t', '\r', '\n', '[', ']' })
        table[static_cast<unsigned char> (c)] |= valueSeparator;
    for (char c : { ' ', ',', '{', '\r', '\n', '}' })
        table[static_cast<unsigned char> (c)] |= referenceSeparator;
    for (int c = 'a'; c <= 'z'; ++c)
        table[static_cast<std::size_t> (c)] |= nameCharacter;
    for (int c = 'A'; c <= 'Z'; ++c)
        table[static_cast<std::size_t> (c)] |= nameCharacter;
    for (int c = '0'; c <= '9'; ++c)
        table[static_cast<std::size_t> (c)] |= nameCharacter | lowerHex;
    for (int c = 'a'; c <= 'f'; ++c)
        table[static_cast<std::size_t> (c)] |= lowerHex;
    return table;
}

constexpr auto characterClasses = makeCharacterClasses();

// The cast to unsigned char matters: where char is signed, a byte of 0x80 or above would give a
// negative index.
constexpr bool hasClass (char c, std::uint8_t mask) noexcept { return (characterClasses[static_cast<unsigned char> (c)] & mask) != 0; }
constexpr bool isLetter (char c) noexcept { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
constexpr bool isDigit (char c) noexcept { return c >= '0' && c <= '9'; }
constexpr bool isLowerHex (char c) noexcept { return hasClass (c, lowerHex); }

// Expects a character that isLowerHex accepts; 'c' gives 2 + 10 = 12.
int hexValue (char c) noexcept { return isDigit (c) ? c - '0' : c - 'a' + 10; }

// A list this long whose size is known before it is read gets its room at once.
constexpr int directListThreshold = 64;
// The part of a line an error report quotes on each side of the position, in bytes.
constexpr std::size_t excerptRadius = 60;

// Takes an optional minus and digits. An empty token or a lone minus gives 0. The characters are
// checked before anything is computed, so result is untouched when the token is refused, while a
// number beyond the range is clamped and still accepted.
bool parseIntegerToken (const char* s, std::size_t n, std::int64_t& result)
{
    std::size_t i = 0;
    const bool negative = n > 0 && s[0] == '-';
    if (negative)
        i = 1;
    for (std::size_t j = i; j < n; ++j)
        if (! isDigit (s[j]))
            return false;

    // Accumulate negatively so that the smallest value fits; clamp beyond the range.
    std::int64_t value = 0;
    constexpr auto lowest = std::numeric_limits<std::int64_t>::min();
    bool clamped = false;
    for (; i < n; ++i)
    {
        const int digit = s[i] - '0';
        // Tests whether value * 10 - digit would pass the lowest value, without computing it. With
        // value -922337203685477580, digit 8 gives a limit of -922337203685477580 and is taken,
        // while digit 9 gives -922337203685477579 and clamps.
        if (value < (lowest + digit) / 10)
        {
            clamped = true;
            break;
        }
        value = value * 10 - digit;
    }
    // 9223372036854775808 without a minus accumulates to exactly the lowest value without
    // clamping. Negating that would overflow, so the positive branch turns it into the maximum as
    // well.
    if (negative)
        result = clamped ? lowest : value;
    else
        result = (clamped || value == lowest) ? std::numeric_limits<std::int64_t>::max() : -value;
    return true;
}

bool parseRealToken (const char* s, std::size_t n, double& result)
{
    // The lengths are compared first, so memcmp never reads past the token.
    auto is = [s, n] (const char* k, std::size_t kn) { return kn == n && std::memcmp (s, k, n) == 0; };
    // The two infinity spellings become the largest finite doubles, not IEEE infinities.
    if (is ("+oo", 3))
    {
        result = std::numeric_limits<double>::max();
        return true;
    }
    if (is ("-oo", 3))
    {
        result = -std::numeric_limits<double>::max();
        return true;
    }
    if (is ("NaN", 3))
    {
        result = std::numeric_limits<double>::quiet_NaN();
        return true;
    }

    int points = 0, exponents = 0, minus = 0, plus = 0;
    for (std::size_t i = 0; i < n; ++i)
    {
        switch (s[i])
        {
            case '.': ++points; break;
            case 'e': ++exponents; break;
            case '-': ++minus; break;
            case '+': ++plus; break;
            default:
                if (! isDigit (s[i]))
                    return false;
        }
    }
    // The single point is what tells a real from an integer: "1.0e5" passes and "1e5" does not.
    // Two minus signs are allowed for forms such as "-1.5e-3". The order of the characters is not
    // checked here, only their counts.
    if (points != 1 || exponents > 1 || minus > 2 || plus > 2)
        return false;
    result = detail::parseReal (s, n);
    return true;
}

/** One scan of a token that starts like a number: where it ends, whether the integer or the real
    rule takes it, and the digits of its canonical form ([-]digits.digits[e[+-]digits]). */
struct NumberScan
{
    const char* end = nullptr;
    bool isInteger = false;
    bool isReal = false;
    bool canonical = false;
    bool negative = false;
    // The whole and fraction digits as one number, to be scaled by ten to the power: -12.5e3 is
    // held as negative, mantissa 125 and power 3 - 1 = 2.
    std::uint64_t mantissa = 0;
    int power = 0;

    /** The value of a canonical decimal whose digits fit 53 bits and whose power of ten is exact,
        with one correctly rounded operation (as from_chars gives it); false otherwise. */
    bool toShortDecimal (double& result) const noexcept
    {
        // The table stops at 1e22 because that is the largest power of ten a double holds exactly.
        static constexpr double powers[] = { 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11,
                                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22 };
        // Integers up to 2^53 convert to double without rounding, so the single multiplication or
        // division below is the only step that rounds.
        if (! canonical || mantissa > (std::uint64_t (1) << 53))
            return false;
        double value;
        // Zero is handled before the power is looked at: "0.0e99" has power 98, outside the table,
        // and is still 0. The sign is applied later, so "-0.0" keeps its minus.
        if (mantissa == 0)
            value = 0.0;
        else if (power >= 0 && power <= 22)
            value = static_cast<double> (mantissa) * powers[power];
        else if (power < 0 && power >= -22)
            value = static_cast<double> (mantissa) / powers[-power];
        else
            return false;
        result = negative ? -value : value;
        return true;
    }
};

NumberScan scanNumberGenerally (const char* p, const char* end) noexcept;

/** Appends the decimal digits at p to value (which wraps beyond 19 digits), eight at a time where
    it can; their count. */
[[gnu::always_inline]] inline int readDigits (const char*& p, const char* end, std::uint64_t& value) noexcept
{
    // Advances p itself and continues from the value passed in. For "12.5" the first call leaves
    // 12, and the call for the fraction turns it into 125.
    const char* const start = p;
    while (end - p >= 8)
    {
        std::uint64_t word;
        // memcpy reads the eight bytes whatever the alignment of p. The steps below expect the
        // first character in the lowest byte, as on a little-endian machine.
        std::memcpy (&word, p, 8);
        // All eight are digits when no byte is below 0x30 or above 0x39.
        if ((((word + 0x4646464646464646ull) | (word - 0x3030303030303030ull)) & 0x8080808080808080ull) != 0)
            break;
        // Neighbouring digits are joined in three steps. "12345678" becomes the pairs 12, 34, 56,
        // 78, then 1234 and 5678, then 12345678.
        word = (word & 0x0F0F0F0F0F0F0F0Full) * 2561 >> 8;
        word = (word & 0x00FF00FF00FF00FFull) * 6553601 >> 16;
        word = (word & 0x0000FFFF0000FFFFull) * 42949672960001ull >> 32;
        value = value * 100000000 + word;
        p += 8;
    }
    // Handles the last digits, fewer than eight, or the digits in front of the first other
    // character.
    for (; p < end && isDigit (*p); ++p)
        value = value * 10 + static_cast<std::uint64_t> (*p - '0');
    return static_cast<int> (p - start);
}

/** The canonical forms in tight loops; anything else is scanned generally. */
NumberScan scanNumber (const char* const start, const char* end) noexcept
{
    NumberScan scan;
    const char* p = start;
    scan.negative = p < end && *p == '-';
    if (scan.negative)
        ++p;

    int digits = 0, fraction = 0;
    std::uint64_t mantissa = 0;
    digits = readDigits (p, end, mantissa);
    const int whole = digits;
    bool real = false;
    int exponent = 0;
    // An exponent is only looked for after a point. "1e5" stops at the 'e', which is not a
    // separator, and so goes to the general scan.
    if (p < end && *p == '.')
    {
        real = true;
        ++p;
        fraction = readDigits (p, end, mantissa);
        digits += fraction;
        if (p < end && *p == 'e')
        {
            ++p;
            const bool negativeExponent = p < end && *p == '-';
            if (p < end && (*p == '-' || *p == '+'))
                ++p;
            int exponentDigits = 0;
            // The loop may take a fifth digit so that the test below can tell an exponent that is
            // too long from one of four digits. The bound also keeps exponent from overflowing.
            for (; p < end && isDigit (*p) && exponentDigits <= 4; ++p, ++exponentDigits)
                exponent = exponent * 10 + (*p - '0');
            if (exponentDigits == 0 || exponentDigits > 4)
                return scanNumberGenerally (start, end);
            if (negativeExponent)
                exponent = -exponent;
        }
    }
    // The quick result counts only when the token ends here and has digits on each side of the
    // point that needs them. "1.", ".5" and a lone "-" start over in the general scan.
    if ((p < end && ! hasClass (*p, valueSeparator)) || whole == 0 || (real && fraction == 0))
        return scanNumberGenerally (start, end);

    scan.end = p;
    scan.isInteger = ! real;
    scan.isReal = real;
    // Nineteen digits always fit 64 bits; longer ones are converted by the general rule.
    scan.canonical = real && digits <= 19;
    scan.mantissa = mantissa;
    scan.power = exponent - fraction;
    return scan;
}

// Walks the whole token up to a value separator and counts points, exponents and signs by the same
// limits as parseRealToken, so both accept the same forms. It also tracks whether the token is
// canonical, which decides whether toShortDecimal may use mantissa and power.
NumberScan scanNumberGenerally (const char* p, const char* end) noexcept
{
    NumberScan scan;
    const char* const start = p;
    int points = 0, exponents = 0, minus = 0, plus = 0;
    bool other = false;
    // The canonical form's parts: 0 whole digits, 1 fraction digits, 2 exponent digits.
    int part = 0, whole = 0, fraction = 0, exponentDigits = 0, exponent = 0;
    bool exponentNegative = false, canonical = true;

    scan.negative = p < end && *p == '-';
    for (; p < end && ! hasClass (*p, valueSeparator); ++p)
    {
        const char c = *p;
        if (isDigit (c))
        {
            const auto digit = c - '0';
            if (part == 2)
            {
                // Digits after the fourth are counted but not added, so exponent cannot overflow;
                // the count then makes the token non-canonical.
                if (++exponentDigits <= 4)
                    exponent = exponent * 10 + digit;
            }
            else
            {
                part == 0 ? ++whole : ++fraction;
                // Once the mantissa is past 2^53 further digits are dropped. The value is then
                // incomplete, but toShortDecimal refuses anything above that limit, so it is not
                // used for a real.
                if (scan.mantissa <= (std::uint64_t (1) << 53))
                    scan.mantissa = scan.mantissa * 10 + static_cast<std::uint64_t> (digit);
            }
            continue;
        }
        switch (c)
        {
            case '.':
                ++points;
                // A point keeps the form canonical only directly after whole digits, and an
                // exponent only after fraction digits.
                canonical = canonical && part == 0 && whole > 0;
                part = 1;
                break;
            case 'e':
                ++exponents;
                canonical = canonical && part == 1 && fraction > 0;
                part = 2;
                // The sign of the exponent is consumed together with the 'e', so the minus case
                // below sees only the other signs and can require the start of the token.
                if (p + 1 < end && (p[1] == '-' || p[1] == '+'))
                {
                    exponentNegative = p[1] == '-';
                    (p[1] == '-' ? minus : plus)++;
                    ++p;
                }
                break;
            case '-':
                ++minus;
                canonical = canonical && p == start;
                break;
            case '+':
                ++plus;
                canonical = false;
                break;
            default:
                other = true;
                break;
        }
    }
    scan.end = p;
    // With a foreign character both isInteger and isReal stay false. "-oo" and "0x1f" leave here
    // and are tried by other rules.
    if (other)
        return scan;
    // Without a point, exponent or plus, the only minus allowed is the leading one, so "1-2" is
    // not an integer.
    scan.isInteger = points == 0 && exponents == 0 && plus == 0 && (minus == 0 || (minus == 1 && scan.negative));
    scan.isReal = ! scan.isInteger && points == 1 && exponents <= 1 && minus <= 2 && plus <= 2;
    scan.canonical = canonical && scan.isReal && fraction > 0 && (part == 1 || exponentDigits > 0) && exponentDigits <= 4;
    scan.power = (exponentNegative ? -exponent : exponent) - fraction;
    return scan;
}

/** Text for a message from bytes of a document: malformed UTF-8 and control bytes escaped. */
juce::String textForMessage (const std::string& bytes)
{
    return escapedStringFromUntrustedUtf8 (bytes.data(), bytes.size());
}

/** The start of the UTF-8 character at or before i (never before floor). */
std::size_t characterStartAtOrBefore (const char* bytes, std::size_t i, std::size_t floor) noexcept
{
    // UTF-8 continuation bytes have the form 10xxxxxx; stepping back over them ends on the first
    // byte of the character.
    while (i > floor && (static_cast<unsigned char> (bytes[i]) & 0xC0) == 0x80)
        --i;
    return i;
}
} // namespace

/** A header-less scalar read in place: its type and payload (the bits of a real). */
struct StateTextReader::Scalar
{
    State::Type type = State::Type::voidType;
    std::uint64_t payload = 0;
};

/** What one read shares: leaves, strings, names, and the entries of the lists being read. */
struct StateTextReader::Caches
{
    /** An entry read but not yet in its list: the name (one of the strings) and the value. */
    struct PendingEntry
    {
        // Null for an entry without a name. Otherwise it points to a string owned by the string
        // cache, which must stay in place until the list has been filled.
        const juce::String* name;
        std::shared_ptr<State> value;
    };

    using ExpectedName = detail::ExpectedNames::Name;

    /** The interned class of a class name, by the text of the name's one string. */
    struct ClassNameSlot
    {
        const void* text = nullptr;
        ClassExpression* expression = nullptr;
    };

    detail::LeafCache leaves;
    detail::StringCache strings;
    std::vector<PendingEntry> entries;
    // True while readEntries fills a long flat list, where equal header-less scalars may be one
    // State.
    bool sharingLeaves = false;
    const juce::String unnamed;
    detail::ExpectedNames expectedNames;
    std::array<ClassNameSlot, 16> classNames {};

    /** Whether the bytes at text (size bytes left) start with the expected name. */
    static bool startsWith (const ExpectedName& expected, const char* text, std::size_t size) noexcept
    {
        // The text must be longer than the name, not just as long, because the caller goes on to
        // look at the byte after it.
        if (expected.name == nullptr || size <= expected.length)
            return false;
        if (expected.length <= 8 && size >= 8)
        {
            std::uint64_t word;
            std::memcpy (&word, text, sizeof (word));
            // Keeps only the bytes of the name: a length of 3 gives the mask 0xFFFFFF. A length of
            // 8 skips this, since a shift by 64 bits is undefined.
            if (expected.length < 8)
                word &= (std::uint64_t (1) << (8 * expected.length)) - 1;
            return word == expected.word;
        }
        return std::memcmp (text, expected.text, expected.length) == 0;
    }

    // Remembers where the name stands in the document and, up to 8 bytes, its bytes in one word.
    // The word is cleared first so that the unused bytes are zero, as in the masked word
    // startsWith compares with.
    static void expect (ExpectedName& expected, const char* text, std::size_t length, const juce::String* name) noexcept
    {
        expected = { text, length, name, 0 };
        if (length <= 8)
            std::memcpy (&expected.word, text, length);
    }

    /** The interned class of a plain class name read as name (one of the strings). */
    ClassExpression* className (const juce::String& name)
    {
        // The slot is found by the address of the name's characters: an address ending in 0x40
        // goes to slot 4. A slot is replaced when another address lands on it. Comparing addresses
        // instead of text is valid only as long as the string cache keeps its names alive, since a
        // reused address would bring back the wrong class.
        const void* text = name.getCharPointer().getAddress();
        auto& slot = classNames[(reinterpret_cast<std::uintptr_t> (text) >> 4) & (classNames.size() - 1)];
        if (slot.text != text)
        {
            slot.expression = ClassRegistry::getInstance().internClassName (name);
            slot.text = text;
        }
        return slot.expression;
    }

    /** A scalar leaf: shared when it may be, else a State of its own. */
    std::shared_ptr<State> leaf (bool share, State::Type type, std::uint64_t payload)
    {
        // Callers pass share only for values without a header, because setting a class, uid or
        // version on a shared State would change it in every list that holds it.
        if (share)
            return leaves.get (type, payload);
        return detail::LeafCache::makeLeaf (type, payload);
    }
};

// bytes is taken from the text member and length from bytes, so the members have to be declared in
// that order. The text ends at its first zero byte. errors and companionStream are not owned and
// must outlive the reader.
StateTextReader::StateTextReader (const juce::String& source, const juce::String& sourceLabel,
                                  ExecutionContext& errors, juce::InputStream* companionStream,
                                  const juce::String& companionFileName)
    : text (source),
      bytes (text.toRawUTF8()),
      length (std::strlen (bytes)),
      label (sourceLabel),
      companion (companionStream),
      companionName (companionFileName),
      context (errors),
      caches (std::make_unique<Caches>())
{
}

// Defined here because destroying the unique_ptr needs the complete Caches type.
StateTextReader::~StateTextReader() = default;

//==============================================================================
[[gnu::always_inline]] inline void StateTextReader::skipWhitespace() noexcept
{
    // Small enough to inline at its many callers; only a run of two or more whitespace characters,
    // or whitespace at the end of the text, pays for a call.
    if (position < length && hasClass (bytes[position], whitespace))
    {
        // Mostly one space between tokens.
        if (position + 1 < length && ! hasClass (bytes[position + 1], whitespace))
            ++position;
        else
            skipWhitespaceRun();
    }
}

void StateTextReader::skipWhitespaceRun() noexcept
{
#if defined(__SSE2__)
    // Line ends and indentation, sixteen bytes at a time.
    const auto space = _mm_set1_epi8 (' '), newLine = _mm_set1_epi8 ('\n'), tab = _mm_set1_epi8 ('\t'), carriageReturn = _mm_set1_epi8 ('\r');
    // A block is loaded only when all sixteen bytes lie inside the text; the loop at the end takes
    // the rest.
    while (position + 16 <= length)
    {
        const auto block = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (bytes + position));
        const auto white = _mm_or_si128 (_mm_or_si128 (_mm_cmpeq_epi8 (block, space), _mm_cmpeq_epi8 (block, newLine)),
                                         _mm_or_si128 (_mm_cmpeq_epi8 (block, tab), _mm_cmpeq_epi8 (block, carriageReturn)));
        // One bit per byte, set where the byte is not whitespace. The lowest set bit is the
        // distance to the next token: after three spaces it is bit 3, and position moves by 3.
        const auto notWhite = ~static_cast<unsigned> (_mm_movemask_epi8 (white)) & 0xFFFFu;
        if (notWhite != 0)
        {
            position += static_cast<std::size_t> (__builtin_ctz (notWhite));
            return;
        }
        position += 16;
    }
#endif
    while (position < length && hasClass (bytes[position], whitespace))
        ++position;
}

// The flag chooses which separators end the token. The result points into the document and is not
// copied, so it is valid as long as the reader's text.
bool StateTextReader::readToken (bool valueSeparators, Token& result)
{
    skipWhitespace();
    const auto start = position;
    const auto separators = valueSeparators ? valueSeparator : referenceSeparator;
    while (position < length && ! hasClass (bytes[position], separators))
        ++position;
    // An empty token in front of a separator is refused, but at the end of the text it is returned
    // as a token of length 0.
    if (position == start && position < length)
        return false;
    result = { bytes + start, position - start };
    skipWhitespace();
    return true;
}

// Compares bytes only and does not ask for a separator afterwards. On a mismatch position has
// still moved past the whitespace.
bool StateTextReader::matchLiteral (const char* literal, std::size_t n)
{
    skipWhitespace();
    if (length - position < n || std::memcmp (bytes + position, literal, n) != 0)
        return false;
    position += n;
    skipWhitespace();
    return true;
}

// Whitespace after the character is left in place; callers that need it gone skip it themselves.
[[gnu::always_inline]] inline bool StateTextReader::matchCharacter (char c)
{
    skipWhitespace();
    if (position < length && bytes[position] == c)
    {
        ++position;
        return true;
    }
    return false;
}

[[gnu::always_inline]] inline bool StateTextReader::peek (char c)
{
    skipWhitespace();
    return position < length && bytes[position] == c;
}

bool StateTextReader::isAtEnd()
{
    skipWhitespace();
    return position >= length;
}

//==============================================================================
juce::String StateTextReader::positionReport() const
{
    // Counts lines from the start of the text on every call, which is affordable because it runs
    // only when an error is reported. position is limited to length, as it may stand at the end.
    const auto at = std::min (position, length);
    int lineNumber = 0;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < at; ++i)
        if (bytes[i] == '\n')
        {
            ++lineNumber;
            lineStart = i + 1;
        }
    auto lineEnd = at;
    while (lineEnd < length && bytes[lineEnd] != '\n')
        ++lineEnd;
    // A line ended by CR LF is shown without its CR.
    if (lineEnd > at && bytes[lineEnd - 1] == '\r')
        --lineEnd;
    // Counted as editors count: from 1, in characters.
    std::int64_t column = 1;
    // Continuation bytes are not counted, so a two-byte character moves the column by one.
    for (auto i = lineStart; i < at; ++i)
        column += (static_cast<unsigned char> (bytes[i]) & 0xC0) != 0x80 ? 1 : 0;

    // Only the neighbourhood of the position: a document may be one very long line.
    const auto from = at - lineStart > excerptRadius ? characterStartAtOrBefore (bytes, at - excerptRadius, lineStart) : lineStart;
    // The cut is moved back to the start of a character, so that the quoted part does not end in
    // the middle of one; at is the floor, so the length appended below cannot be negative.
    const auto to = lineEnd - at > excerptRadius ? characterStartAtOrBefore (bytes, at + excerptRadius, at) : lineEnd;

    std::string marked;
    if (from > lineStart)
        marked += "...";
    marked.append (bytes + from, at - from);
    marked += "[*Here*] ";
    marked.append (bytes + at, to - at);
    if (to < lineEnd)
        marked += "...";

    return "Stream: " + label + "\n" + "Line: " + juce::String (lineNumber + 1) + "\n" + "Column: " + juce::String (column) + "\n" + "Entire line in question: " + textForMessage (marked) + "\n";
}

juce::String StateTextReader::summarizeError (const juce::String& error)
{
    const auto asTail = [] (juce::String text) {
        text = text.upToFirstOccurrenceOf ("\n", false, false).trim();
        if (text.endsWithChar ('.'))
            text = text.dropLastCharacters (1);
        // "Expected a value" continues a sentence as "expected a value"; "TimelineCue" stays.
        const auto firstWord = text.upToFirstOccurrenceOf (" ", false, false);
        if (firstWord.length() > 1 && juce::CharacterFunctions::isUpperCase (text[0]) && firstWord.substring (1).containsOnly ("abcdefghijklmnopqrstuvwxyz"))
            text = juce::String::charToString (juce::CharacterFunctions::toLowerCase (text[0])) + text.substring (1);
        return text;
    };
    // The position report: "Stream: <label>\nLine: <n>\nColumn: <n>\nEntire line in question: ...\n => <message>".
    const auto report = error.fromFirstOccurrenceOf ("Stream: ", false, false);
    // The markers must appear in the order positionReport and reportError write them; the offsets
    // 7, 9 and 5 used below are the marker lengths. Changing the report's wording means changing
    // these too.
    const auto lineAt = report.indexOf ("\nLine: ");
    const auto columnAt = report.indexOf ("\nColumn: ");
    const auto messageAt = report.indexOf ("\n => ");
    if (lineAt < 0 || columnAt < lineAt || messageAt < columnAt)
        return asTail (error);
    // A message may quote a second report ("Unexpected expression at the end of state: Stream: ...").
    auto message = report.substring (messageAt + 5).upToFirstOccurrenceOf ("Stream: ", false, false).trim();
    // Cutting off a quoted second report leaves the colon that introduced it, which is removed
    // here.
    if (message.endsWithChar (':'))
        message = message.dropLastCharacters (1);
    return "line " + juce::String (report.substring (lineAt + 7).getLargeIntValue()) + ", column " + juce::String (report.substring (columnAt + 9).getLargeIntValue()) + ": " + asTail (message);
}

// Only the first error gets through. The innermost rule fails first and knows the exact place, so
// the "Expected a value." of each enclosing level is dropped on the way out.
void StateTextReader::reportError (const juce::String& message)
{
    if (errorReported)
        return;
    errorReported = true;
    context.error (positionReport() + " => " + message);
}

//==============================================================================
std::shared_ptr<State> StateTextReader::readValue (bool topLevel)
{
    // Recursion happens in readValueAtDepth, so one handler here covers the whole tree.
    // length_error is caught as well because standard containers throw it when asked for more than
    // they can ever hold.
    try
    {
        return readValueAtDepth (topLevel);
    }
    catch (const std::bad_alloc&)
    {
        // What was read so far has been released on the way out.
        reportError ("Out of memory while reading the value.");
    }
    catch (const std::length_error&)
    {
        reportError ("Out of memory while reading the value.");
    }
    return nullptr;
}

std::shared_ptr<State> StateTextReader::readValueAtDepth (bool topLevel)
{
    // Each level uses stack for several calls, so the limit turns extreme nesting into an error
    // instead of a stack overflow.
    if (depth >= maxDepth)
    {
        reportError ("Values nested deeper than " + juce::String (maxDepth) + " levels.");
        return nullptr;
    }
    ++depth;
    // Lowers the depth on each way out, including the early returns and an exception.
    struct DepthGuard
    {
        int& d;
        ~DepthGuard() { --d; }
    } guard { depth };

    skipWhitespace();
    ClassExpression* expression = nullptr;
    if (position < length && bytes[position] == '\'')
    {
        // When no class name follows the quote, position goes back to it. readBody takes no value
        // that starts with this character, so the value is then reported as missing.
        const auto saved = position;
        ++position;
        skipWhitespace();
        expression = readClassExpressionRule();
        if (expression == nullptr)
            position = saved;
        skipWhitespace();
    }

    // Most values have no header: the two rules are asked only when their first byte is there.
    std::int64_t uid = 0, version = 0;
    // 'n' is tested for "nil", but it may also begin a class name such as "node". readReference
    // then restores the position, and the body rule reads the name.
    const bool hasUid = position < length && (bytes[position] == '@' || bytes[position] == 'n') && readReference (uid);
    const bool hasVersion = position < length && bytes[position] == '#' && readHeaderVersion (version);
    // Only here may the body be a shared leaf. Each setter below needs a condition that makes
    // plain false, so a shared State is not changed.
    const bool plain = expression == nullptr && uid == 0 && version == 0;

    const auto bodyStart = position;
    // A leaf without header may be shared with equal ones; one with a header is its own.
    auto state = readBody (plain && caches->sharingLeaves);
    // The error points to where the body starts, not to where the attempt gave up, unless an inner
    // rule has already reported its own place.
    if (state == nullptr)
    {
        position = bodyStart;
        skipWhitespace();
        reportError ("Expected a value.");
        return nullptr;
    }
    if (expression != nullptr)
        state->setClassExpression (expression);
    // A shared leaf has no header: "nil" and "#0" leave it as it is.
    if (hasUid && uid != 0)
        state->setUid (uid);
    if (hasVersion && version != 0)
        state->setVersion (version);

    // Nested values leave what follows to the list around them; only the outermost value has to
    // use up the whole text.
    if (topLevel && ! isAtEnd())
    {
        reportError ("Unexpected expression at the end of state: " + positionReport());
        return nullptr;
    }
    return state;
}

// The reference and version rules take a token up to a reference separator. Those separators
// do not include parentheses, so a token can run far; the rules look at its first bytes and
// check that the token ends where their syntax ends, instead of scanning it whole.
bool StateTextReader::readReference (std::int64_t& uid)
{
    const auto start = position;
    skipWhitespace();
    // The end of the text counts as a separator. "nil" is therefore not taken from the front of
    // "nilpotent".
    auto endsToken = [this] (std::size_t at) { return at >= length || hasClass (bytes[at], referenceSeparator); };

    if (length - position >= 3 && std::memcmp (bytes + position, "nil", 3) == 0 && endsToken (position + 3))
    {
        position += 3;
        skipWhitespace();
        uid = 0;
        return true;
    }
    if (position < length && bytes[position] == '@')
    {
        std::uint64_t value = 0;
        auto at = position + 1;
        // Each digit shifts four bits: "@1f" gives 1, then 16 + 15 = 31. Beyond sixteen digits the
        // highest bits fall off.
        while (at < length && isLowerHex (bytes[at]))
            value = (value << 4) | static_cast<std::uint64_t> (hexValue (bytes[at++]));
        // Needs at least one digit, so a bare "@" is not a reference.
        if (at > position + 1 && endsToken (at))
        {
            position = at;
            skipWhitespace();
            uid = static_cast<std::int64_t> (value);
            return true;
        }
    }
    position = start;
    return false;
}

bool StateTextReader::readHeaderVersion (std::int64_t& version)
{
    const auto start = position;
    skipWhitespace();
    if (position < length && bytes[position] == '#')
    {
        // The writer writes a signed version, so a minus sign is accepted as well.
        auto at = position + 1;
        const bool negative = at < length && bytes[at] == '-';
        if (negative)
            ++at;
        const auto digits = at;
        std::int64_t value = 0;
        while (at < length && isDigit (bytes[at]))
        {
            // The bound leaves room for one more digit of up to 9; past it the value stays at the
            // maximum instead of overflowing.
            if (value <= (std::numeric_limits<std::int64_t>::max() - 9) / 10)
                value = value * 10 + (bytes[at] - '0');
            else
                value = std::numeric_limits<std::int64_t>::max();
            ++at;
        }
        // A bare "#" is taken as version 0, but "#-" needs digits after the minus.
        if ((! negative || at > digits) && (at >= length || hasClass (bytes[at], referenceSeparator)))
        {
            position = at;
            skipWhitespace();
            version = negative ? -value : value;
            return true;
        }
    }
    position = start;
    return false;
}

//==============================================================================
bool StateTextReader::readNumber (std::int64_t& value)
{
    // Restores the position for a token that is not an integer, so the caller can try something
    // else there.
    const auto saved = position;
    Token t;
    if (readToken (true, t) && parseIntegerToken (t.start, t.length, value))
        return true;
    position = saved;
    return false;
}

bool StateTextReader::readQuotedString (juce::String& value)
{
    skipWhitespace();
    if (position >= length || bytes[position] != '"')
        return false;

    const auto start = position + 1;
    auto end = start;
    bool escaped = false;
    while (end < length && bytes[end] != '"')
    {
        // A backslash skips the byte after it, so an escaped quote does not end the string. This
        // can move end past the text, which is why the check below uses >=.
        if (bytes[end] == '\\')
        {
            escaped = true;
            end += 2;
        }
        else
        {
            ++end;
        }
    }
    if (end >= length)
        return false;

    // Bytes equal to a short string read shortly before were checked then.
    const auto* recent = escaped ? nullptr : caches->strings.recentValue (bytes + start, end - start);
    // Strings are checked before they reach the cache or a juce::String. The check covers the raw
    // bytes between the quotes, before the escapes are removed.
    if (recent == nullptr && ! isWellFormedUtf8 (bytes + start, end - start))
    {
        reportError ("Invalid UTF-8 text.");
        return false;
    }
    if (recent != nullptr)
    {
        value = *recent;
    }
    else if (! escaped)
    {
        value = caches->strings.value (bytes + start, end - start);
    }
    else
    {
        // Two passes: "\\" becomes "\", then "\"" becomes '"'.
        std::string content;
        // Both passes are needed for a backslash in front of a quote. Three backslashes and a
        // quote become two backslashes and a quote in the first pass, and one backslash and a
        // quote in the second.
        content.reserve (end - start);
        for (auto i = start; i < end; ++i)
        {
            content += bytes[i];
            if (bytes[i] == '\\' && i + 1 < end && bytes[i + 1] == '\\')
                ++i;
        }
        // Works in place: out never runs ahead of i, so no byte is overwritten before it has been
        // read.
        std::size_t out = 0;
        for (std::size_t i = 0; i < content.size(); ++i)
        {
            if (content[i] == '\\' && i + 1 < content.size() && content[i + 1] == '"')
                ++i;
            content[out++] = content[i];
        }
        content.resize (out);
        value = juce::String::fromUTF8 (content.data(), static_cast<int> (content.size()));
    }

    position = end + 1;
    skipWhitespace();
    return true;
}

bool StateTextReader::readBuffer (State& state)
{
    std::int64_t offset = 0, size = 0;
    // The form is an offset and a size in bytes: "[16 4]" means the bytes 16 to 19 of the
    // companion.
    if (! matchCharacter ('[') || ! readNumber (offset) || ! readNumber (size) || offset < 0 || size < 0 || ! matchCharacter (']'))
        return false;

    // The State becomes an empty buffer first. It stays one when the size is 0, or when there is
    // neither a companion stream nor a companion name.
    state.setBuffer (BufferData());
    if (size > 0 && (companion != nullptr || companionName.isNotEmpty()))
    {
        const auto reference = "Buffer [" + juce::String (offset) + " " + juce::String (size) + "]";
        if (companion == nullptr)
        {
            reportError (reference + " needs the companion file " + companionName + ", which is missing");
            return false;
        }

        const auto total = companion->getTotalLength();
        // The size is compared with total - offset rather than adding offset and size, because the
        // sum of two numbers from the text could overflow. The limit to the range of int is there
        // for the read call, which takes an int.
        bool read = false;
        // Sizes come from the text: check them against the companion before allocating.
        if (total >= 0 && offset <= total && size <= total - offset && size <= std::numeric_limits<int>::max() && companion->setPosition (offset))
        {
            BufferData block;
            block.allocate (static_cast<std::uint64_t> (size));
            read = companion->read (block.getData(), static_cast<int> (size)) == static_cast<int> (size);
            if (read)
                state.setBuffer (std::move (block));
        }
        // Without a companion name a failed read is not an error, and the buffer stays empty.
        if (! read && companionName.isNotEmpty())
        {
            reportError (reference + " lies outside the companion file " + companionName + " (" + juce::String (std::max<juce::int64> (total, 0)) + " bytes)");
            return false;
        }
    }
    skipWhitespace();
    return true;
}

// Looks ahead from just behind the opening brace without moving position. "1, 2, 3}" has two
// commas and gives 3, "}" gives 0, and -1 means the size is not known. A trailing comma is counted
// as one more entry, so the result is a size to reserve, not an exact count.
int StateTextReader::countFlatEntries() const noexcept
{
    // Only a list of plain values is counted; anything nested or quoted ends the count early.
    int commas = 0;
    bool content = false;
    for (auto at = position; at < length; ++at)
    {
        switch (bytes[at])
        {
            case ',': ++commas; break;
            case '}': return content ? commas + 1 : 0;
            case '{':
            case '(':
            case ')':
            case '"':
            case '[':
            case '\'':
                return -1;
            default:
                if (! hasClass (bytes[at], whitespace))
                    content = true;
                break;
        }
        // Stops early enough that commas + 1 still fits an int.
        if (commas == std::numeric_limits<int>::max() - 1)
            return -1;
    }
    return -1;
}

bool StateTextReader::readEntries (State& state)
{
    // Entries wait on a stack shared by the lists being read, so that each list gets its room
    // once, exactly; a long flat list whose size is known gets it at once and shares its equal
    // scalars, which keeps a list of numbers small.
    const auto count = countFlatEntries();
    // The packed form is tried only for a State that holds nothing yet. The depth test matches the
    // ordinary path, where each entry sits one level deeper. On failure readPackedEntries has put
    // position back, and the list is read below.
    if (count >= static_cast<int> (detail::PackedScalars::minimumCount) && depth < maxDepth && state.getType() == State::Type::voidType && readPackedEntries (state, count))
        return true;

    auto& pending = caches->entries;
    // Marks where this list begins on the shared stack. A nested list pushes above this mark and
    // cuts back to its own before it returns, so the entries of the outer list stay as they were.
    const auto firstEntry = pending.size();
    std::vector<State::Variable>* direct = nullptr;
    if (count >= directListThreshold)
    {
        direct = &detail::StateAccess::variables (state);
        direct->reserve (direct->size() + static_cast<std::size_t> (count));
    }
    const bool wasSharing = caches->sharingLeaves;
    caches->sharingLeaves = direct != nullptr;
    // Restores the flag of the surrounding list on each way out, including an exception.
    struct RestoreSharing
    {
        bool& sharing;
        bool value;
        ~RestoreSharing() { sharing = value; }
    } restoreSharing { caches->sharingLeaves, wasSharing };

    for (std::size_t index = 0;; ++index)
    {
        // Tested before each entry, so an empty list and a trailing comma both end here. An empty
        // list leaves state untouched.
        if (peek ('}'))
            break;

        // A name is a token of letters and digits (a first underscore allowed) followed by "=".
        const juce::String* name = nullptr;
        const auto entryStart = position;
        // Lists at the same depth often repeat the same names in the same order, so the slot for
        // this depth and index holds a guess. A wrong guess falls through to the ordinary scan,
        // which updates the slot. The slot may be null.
        auto* expected = caches->expectedNames.at (depth, index);
        // The byte after the name must be a separator; otherwise an expected "gain" would match
        // the front of "gains".
        if (expected != nullptr && Caches::startsWith (*expected, bytes + position, length - position) && hasClass (bytes[position + expected->length], valueSeparator))
        {
            // The name of the same entry of the last list here: its bytes were checked then.
            position += expected->length;
            skipWhitespace();
            if (position < length && bytes[position] == '=')
            {
                ++position;
                skipWhitespace();
                name = expected->name;
            }
            else
            {
                // No "=" follows, so the token is the value itself, for example a class name, and
                // is read again as one.
                position = entryStart;
            }
        }
        else if (position < length && (hasClass (bytes[position], nameCharacter) || bytes[position] == '_'))
        {
            auto end = position + 1;
            // The class has no underscore in it, so one is accepted only as the first character.
            while (end < length && hasClass (bytes[end], nameCharacter))
                ++end;
            if (end >= length || hasClass (bytes[end], valueSeparator))
            {
                const auto nameEnd = end;
                position = end;
                skipWhitespace();
                if (position < length && bytes[position] == '=')
                {
                    ++position;
                    skipWhitespace();
                    name = &caches->strings.name (bytes + entryStart, nameEnd - entryStart, bytes + length);
                    if (expected != nullptr)
                        Caches::expect (*expected, bytes + entryStart, nameEnd - entryStart, name);
                }
                else
                {
                    position = entryStart;
                }
            }
        }

        // Numbers and strings without header, most entries, are read here in one step; what
        // these steps do not take is read by the general rule.
        std::shared_ptr<State> entry;
        if (depth < maxDepth && position < length)
        {
            const char first = bytes[position];
            Scalar scalar;
            // A value that starts with a digit or a minus has no header, so the header rules can
            // be skipped. When the scalar rule fails it restores the position, and
            // readValueAtDepth gets its turn.
            if ((isDigit (first) || first == '-') && readPlainScalar (scalar))
            {
                entry = caches->leaf (caches->sharingLeaves, scalar.type, scalar.payload);
            }
            else if (first == '"')
            {
                juce::String text;
                if (readQuotedString (text))
                {
                    entry = detail::makePooledState();
                    // The string is moved into a State of its own; only scalar leaves are shared
                    // between entries.
                    detail::StateAccess::setString (*entry, std::move (text));
                }
            }
        }
        if (entry == nullptr)
            entry = readValueAtDepth (false);
        if (entry == nullptr)
        {
            // Drops this list's waiting entries and leaves those of the enclosing lists on the
            // stack.
            pending.resize (firstEntry);
            return false;
        }
        if (direct != nullptr)
            detail::appendEntry (*direct, name != nullptr ? *name : caches->unnamed, std::move (entry));
        else
            pending.push_back ({ name, std::move (entry) });

        // Without a comma the list ends here, and the caller checks for the closing character. It
        // is '}' for a list value and ')' for class parameters.
        if (! matchCharacter (','))
            break;
        skipWhitespace();
    }

    if (direct == nullptr && pending.size() > firstEntry)
    {
        auto& list = detail::StateAccess::variables (state);
        // The number of entries is known now, so one reservation is enough. The values are moved
        // out before the stack is cut back.
        list.reserve (list.size() + pending.size() - firstEntry);
        for (auto i = firstEntry; i < pending.size(); ++i)
            detail::appendEntry (list, pending[i].name != nullptr ? *pending[i].name : caches->unnamed, std::move (pending[i].value));
        pending.resize (firstEntry);
    }
    return true;
}

bool StateTextReader::readPackedEntries (State& state, int count)
{
    // One pass over the entries; at the first one that is not an unnamed, header-less scalar of
    // the first one's type, the list is read again the ordinary way.
    const auto start = position;
    std::optional<detail::PackedScalarsBuilder> values;
    Scalar scalar;
    while (position < length && bytes[position] != '}')
    {
        // The scalar must be followed directly by a comma or the closing brace. A name fails here
        // because "=" comes next, and a mixed list such as "1, 2.5" fails at the change of type.
        if (! readPlainScalar (scalar) || (values.has_value() && scalar.type != values->getType()) || position >= length || (bytes[position] != ',' && bytes[position] != '}'))
        {
            position = start;
            return false;
        }
        // The builder is made at the first value because the type of the list is not known before.
        if (! values.has_value())
            values.emplace (scalar.type, static_cast<std::size_t> (count));
        values->add (scalar.payload);
        if (bytes[position] == ',')
        {
            ++position;
            skipWhitespace();
        }
    }
    // The count may include a trailing comma: 15 values and 15 commas count as 16 and get this
    // far, but are too few to pack and are read the ordinary way.
    if (! values.has_value() || values->size() < detail::PackedScalars::minimumCount)
    {
        position = start;
        return false;
    }
    // Equal entries share their States once made, as in any long list read.
    detail::StateAccess::setPacked (state, values->finish (count >= directListThreshold));
    return true;
}

bool StateTextReader::readIdentifier (juce::String& name)
{
    const auto saved = position;
    Token t;
    // Literal words are excluded so that they are not taken for class names. Beyond the first
    // letter the token may contain any byte that is not a value separator, which is why its UTF-8
    // is checked.
    if (readToken (true, t) && t.length > 0 && isLetter (t.start[0]) && ! t.is ("nil") && ! t.is ("void") && ! t.is ("True") && ! t.is ("False"))
    {
        if (! isWellFormedUtf8 (t.start, t.length))
        {
            position = saved;
            reportError ("Invalid UTF-8 text.");
            return false;
        }
        name = caches->strings.name (t.start, t.length, bytes + length);
        return true;
    }
    position = saved;
    return false;
}

// The entry point for a class expression on its own, with the same handling of failed allocations
// as readValue. Inside a value the rule is called directly, and readValue catches the exception.
ClassExpression* StateTextReader::readClassExpression()
{
    try
    {
        return readClassExpressionRule();
    }
    catch (const std::bad_alloc&)
    {
        reportError ("Out of memory while reading the value.");
    }
    catch (const std::length_error&)
    {
        reportError ("Out of memory while reading the value.");
    }
    return nullptr;
}

ClassExpression* StateTextReader::readClassExpressionRule()
{
    juce::String name;
    if (! readIdentifier (name))
        return nullptr;

    auto& registry = ClassRegistry::getInstance();
    ClassExpression* expression = nullptr;

    const auto saved = position;
    // Parentheses are optional. When they do not hold a readable list of at least one entry,
    // position goes back to the "(" and the name alone is taken as a plain class.
    if (depth < maxDepth && matchCharacter ('('))
    {
        auto parameters = detail::makePooledState();
        ++depth;
        const bool read = readEntries (*parameters) && matchCharacter (')') && parameters->getNumVariables() > 0;
        --depth;
        if (read)
        {
            // One parameter is passed as the value itself, so Name(5) gets the integer 5. Two or
            // more are passed as the list that holds them.
            auto parameter = parameters->getNumVariables() == 1 ? parameters->getVariable (0) : parameters;
            expression = registry.internTemplate (name, std::move (parameter));
        }
    }
    if (expression == nullptr)
    {
        position = saved;
        expression = caches->className (name);
    }

    // Parameters nest from left to right: in A:B:C, B is applied to A and C to the result. A colon
    // without a name after it is left unread.
    for (;;)
    {
        const auto before = position;
        juce::String parameterName;
        if (matchCharacter (':') && readIdentifier (parameterName))
        {
            expression = registry.internParameter (expression, parameterName);
        }
        else
        {
            position = before;
            break;
        }
    }
    return expression;
}

//==============================================================================
bool StateTextReader::readPlainScalar (Scalar& scalar)
{
    skipWhitespace();
    if (position >= length)
        return false;
    const auto start = position;
    const char first = bytes[position];
    const char second = position + 1 < length ? bytes[position + 1] : 0;

    // The arrow is tested before numbers because it also starts with a minus.
    if (first == '-' && second == '>')
    {
        std::int64_t target = 0;
        position += 2;
        skipWhitespace();
        if (! readReference (target))
        {
            position = start;
            return false;
        }
        scalar = { State::Type::weakPointerType, static_cast<std::uint64_t> (target) };
        return true;
    }

    // Numbers, the most common values, in one scan of their token.
    if (isDigit (first) || first == '-')
    {
        const auto number = scanNumber (bytes + position, bytes + length);
        const auto* token = bytes + position;
        const auto tokenLength = static_cast<std::size_t> (number.end - token);
        if (number.isInteger)
        {
            std::int64_t integer = 0;
            // Up to eighteen digits the scan's value is exact; longer ones may need clamping.
            if (tokenLength - (number.negative ? 1 : 0) <= 18 && tokenLength > (number.negative ? 1u : 0u))
                integer = number.negative ? -static_cast<std::int64_t> (number.mantissa) : static_cast<std::int64_t> (number.mantissa);
            else
                parseIntegerToken (token, tokenLength, integer);
            position += tokenLength;
            skipWhitespace();
            scalar = { State::Type::integerType, static_cast<std::uint64_t> (integer) };
            return true;
        }
        if (number.isReal)
        {
            double real = 0.0;
            // Short decimals are converted without parsing the token again; longer mantissas,
            // large powers and unusual forms go to parseReal.
            if (! number.toShortDecimal (real))
                real = detail::parseReal (token, tokenLength);
            position += tokenLength;
            skipWhitespace();
            scalar = { State::Type::realType, std::bit_cast<std::uint64_t> (real) };
            return true;
        }
    }

    // Reached by words, by tokens that start with a plus or a point, and by "-oo", which the
    // number scan refused.
    Token t;
    if (readToken (true, t))
    {
        std::int64_t integer = 0;
        double real = 0.0;
        if (t.is ("True") || t.is ("False"))
        {
            scalar = { State::Type::booleanType, t.is ("True") ? 1u : 0u };
            return true;
        }
        if (parseIntegerToken (t.start, t.length, integer))
        {
            scalar = { State::Type::integerType, static_cast<std::uint64_t> (integer) };
            return true;
        }
        if (parseRealToken (t.start, t.length, real))
        {
            scalar = { State::Type::realType, std::bit_cast<std::uint64_t> (real) };
            return true;
        }
    }
    position = start;
    return false;
}

// Chooses the rule by the first one or two bytes, and falls back to scalars, then "void", then a
// class name. That order matters, because a class name is the loosest form. Null means no value
// was found; the caller restores the position and reports it.
std::shared_ptr<State> StateTextReader::readBody (bool shareLeaf)
{
    // Whitespace before the body has been skipped.
    auto& c = *caches;
    if (position >= length)
    {
        // The empty token at the very end of the text is a valid integer.
        return c.leaf (shareLeaf, State::Type::integerType, 0);
    }

    const char first = bytes[position];
    const char second = position + 1 < length ? bytes[position + 1] : 0;

    // A string gets a State of its own even when shareLeaf is set.
    if (first == '"')
    {
        juce::String s;
        if (! readQuotedString (s))
            return nullptr;
        auto state = detail::makePooledState();
        detail::StateAccess::setString (*state, std::move (s));
        return state;
    }
    if (first == '=' && second == '>')
    {
        position += 2;
        skipWhitespace();
        // The pointee is a complete value with a header of its own, and it counts as one level
        // deeper.
        auto pointee = readValueAtDepth (false);
        if (pointee == nullptr)
            return nullptr;
        auto state = detail::makePooledState();
        state->setOwnedPointer (std::move (pointee));
        return state;
    }
    if (first == '[')
    {
        auto state = detail::makePooledState();
        return readBuffer (*state) ? state : nullptr;
    }
    if (first == '{')
    {
        ++position;
        skipWhitespace();
        auto state = detail::makePooledState();
        if (! readEntries (*state) || ! matchCharacter ('}'))
            return nullptr;
        skipWhitespace();
        return state;
    }

    // Comes after the forms with their own opening character, so only bare tokens get here.
    Scalar scalar;
    if (readPlainScalar (scalar))
        return c.leaf (shareLeaf, scalar.type, scalar.payload);
    if (first == '-' && second == '>')
        return nullptr; // no reference after the arrow

    // The scalar rule consumed nothing, so the same token is now compared with the remaining
    // words. It is given back when it is none of them.
    const auto saved = position;
    Token t;
    if (readToken (true, t))
    {
        if (t.is ("void"))
            return detail::makePooledState();
        if (t.length >= 2 && t.start[0] == '0' && t.start[1] == 'x' && std::all_of (t.start + 2, t.start + t.length, isLowerHex))
            return detail::makePooledState(); // native pointers do not survive the text form
    }
    position = saved;

    // A bare class name is a value in itself here, unlike the name after a quote mark in the
    // header, which describes the value that follows.
    if (auto* expression = readClassExpressionRule())
    {
        auto state = detail::makePooledState();
        state->setClassExpressionValue (expression);
        return state;
    }
    return nullptr;
}

//==============================================================================
std::shared_ptr<State> State::parse (ExecutionContext& context, const juce::String& text, const juce::String& label)
{
    // Reads with the whole text as one value. The reader reports the position of a failure first,
    // and the message below then adds which text it was.
    StateTextReader reader (text, label, context);
    auto result = reader.readValue (true);
    if (result == nullptr)
    {
        // A document may be huge: the message quotes its start.
        constexpr std::size_t quotedBytes = 200;
        const auto* raw = text.toRawUTF8();
        const auto length = std::strlen (raw);
        // raw[quotedBytes] exists because the text is longer than that. If byte 200 is the second
        // byte of a character, the cut moves back to 199, so the quote ends with a whole
        // character.
        const auto cut = length > quotedBytes ? characterStartAtOrBefore (raw, quotedBytes, 0) : length;
        auto quoted = textForMessage (std::string (raw, cut));
        if (cut < length)
            quoted << "...";
        context.error ("Could not parse value " + quoted.quoted());
    }
    return result;
}

} // namespace qel
