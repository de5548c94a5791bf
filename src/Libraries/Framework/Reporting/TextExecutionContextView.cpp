// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Reporting/TextExecutionContextView.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <iostream>

namespace qel
{
namespace
{
/** Two spaces per open section. */
size_t indentationWidth (int depth) noexcept
{
    return (size_t) juce::jmax (0, depth) * 2;
}

/** formatMillisecondsInto for a value of [0.0001, 100000), where "%g" writes six significant
    digits without exponent, from the value's exact binary form (a half-way case rounds to even,
    as the library does): the library's general conversion costs several times more, and a file
    listing times a section per file. Null for any other value. */
char* formatShortMillisecondsInto (char (&buffer)[64], double milliseconds) noexcept
{
    if (! (milliseconds >= 1.0e-4 && milliseconds < 1.0e5))
        return nullptr;
    using Wide = unsigned __int128;
    static constexpr std::uint64_t powersOfTen[] { 1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000 };
    // milliseconds = mantissa / 2^shift exactly (a normal number), shift in [36, 66] over this range.
    const auto bits = std::bit_cast<std::uint64_t> (milliseconds);
    constexpr auto implicitBit = (std::uint64_t) 1 << 52;
    const auto mantissa = (bits & (implicitBit - 1)) | implicitBit;
    const int shift = 1075 - (int) (bits >> 52);
    // The decimal exponent: the largest e with 10^e <= milliseconds, as the doubles nearest the
    // powers tell it, checked exactly where such a double is not the power itself (e < 0).
    static constexpr double nearestPowers[] { 1.0e-4, 1.0e-3, 1.0e-2, 1.0e-1, 1.0, 1.0e1, 1.0e2, 1.0e3, 1.0e4 };
    int exponent = 4;
    while (milliseconds < nearestPowers[exponent + 4])
        --exponent;
    if (exponent < 0 && (Wide) mantissa * powersOfTen[-exponent] < (Wide) 1 << shift)
        --exponent;
    // Six significant digits, rounded to nearest, half-way cases to even.
    const auto scaled = (Wide) mantissa * powersOfTen[5 - exponent];
    auto digits = (std::uint64_t) (scaled >> shift);
    const auto rest = scaled - ((Wide) digits << shift), half = (Wide) 1 << (shift - 1);
    if (rest > half || (rest == half && (digits & 1) != 0))
        ++digits;
    if (digits == powersOfTen[6]) // rounded up to the next power of ten
    {
        digits = powersOfTen[5];
        ++exponent;
    }
    char six[6];
    for (int i = 5; i >= 0; --i, digits /= 10)
        six[i] = (char) ('0' + digits % 10);
    int used = 6; // without the fraction's trailing zeros
    while (used > exponent + 1 && six[used - 1] == '0')
        --used;
    char* out = buffer;
    if (exponent < 0)
    {
        *out++ = '0';
        *out++ = '.';
        for (int i = -1; i > exponent; --i)
            *out++ = '0';
        return std::copy (six, six + used, out);
    }
    out = std::copy (six, six + exponent + 1, out);
    if (used > exponent + 1)
    {
        *out++ = '.';
        out = std::copy (six + exponent + 1, six + used, out);
    }
    return out;
}

/** formatMilliseconds into buffer (64 bytes), giving the end of the digits. */
char* formatMillisecondsInto (char (&buffer)[64], double milliseconds) noexcept
{
    // As printf's "%g" in the C locale, which the engine keeps (the toolkit restores the locale
    // it changes), at a fraction of the cost: a file listing times a section per file.
    if (auto* end = formatShortMillisecondsInto (buffer, milliseconds))
        return end;
    return std::to_chars (buffer, buffer + sizeof (buffer), milliseconds, std::chars_format::general, 6).ptr;
}

/** The debug output batches open on this thread, and what its debug output views sent meanwhile. */
thread_local int numOpenBatches = 0;
thread_local std::string batchedText;

/** What this thread's debug output views send while no batch is open. */
void sendToDebugOutput (const std::string& text)
{
    // The debug output of this system is the error stream, as the toolkit's outputDebugString
    // writes it, but in one write per section: that writes the text and its line end apart. The
    // stream flushes after each output (unitbuf).
    std::cerr.write (text.data(), (std::streamsize) text.size());
}
} // namespace

TextExecutionContextView::TextExecutionContextView()
{
    lineCounts.push_back (0);
}

juce::String TextExecutionContextView::formatMilliseconds (double milliseconds)
{
    char buffer[64];
    const auto end = formatMillisecondsInto (buffer, milliseconds);
    return juce::String (juce::CharPointer_UTF8 (buffer), juce::CharPointer_UTF8 (end));
}

juce::String TextExecutionContextView::escapeControlCharacters (const juce::String& text)
{
    const auto isControl = [] (juce::juce_wchar c) { return (c < 0x20 && c != '\t' && c != '\n') || (c >= 0x7f && c <= 0x9f); };
    // Most reported text is plain ASCII, which a look at its bytes clears; anything else is
    // decoded character by character.
    static constexpr auto plainBytes = [] {
        std::array<bool, 256> plain {};
        for (int b = 0x20; b < 0x7f; ++b)
            plain[(size_t) b] = true;
        plain['\t'] = plain['\n'] = true;
        return plain;
    }();
    const auto* byte = reinterpret_cast<const unsigned char*> (text.toRawUTF8());
    // Eight bytes at a time while none is below 0x20 or above 0x7e (a tab, a line feed or the
    // end stops the run; the table decides from there): a file listing logs three paths a file.
    constexpr std::uint64_t ones = 0x0101010101010101ull, highBits = 0x8080808080808080ull;
    const auto* const wordsEnd = byte + (std::strlen (reinterpret_cast<const char*> (byte)) & ~(size_t) 7);
    for (; byte != wordsEnd; byte += 8)
    {
        std::uint64_t word;
        std::memcpy (&word, byte, 8);
        const auto below = (word - ones * 0x20) & ~word;
        const auto above = (word + ones * (0x7f - 0x7e)) | word;
        if (((below | above) & highBits) != 0)
            break;
    }
    while (plainBytes[*byte])
        ++byte;
    if (*byte == 0)
        return text;
    auto p = text.getCharPointer();
    while (! p.isEmpty() && ! isControl (*p))
        ++p;
    if (p.isEmpty())
        return text;

    juce::String escaped;
    escaped.preallocateBytes (text.getNumBytesAsUTF8() + 16);
    for (auto q = text.getCharPointer(); ! q.isEmpty(); ++q)
    {
        const auto c = *q;
        if (c == '\r' && q[1] == '\n')
            continue;
        if (! isControl (c))
            escaped += c;
        else if (c < 0x80)
            escaped << "\\x" << juce::String::toHexString ((int) c).paddedLeft ('0', 2).toUpperCase();
        else
            escaped << "\\u00" << juce::String::toHexString ((int) c).toUpperCase();
    }
    return escaped;
}

void TextExecutionContextView::countLine() noexcept
{
    ++lineCounts.back();
}

juce::String TextExecutionContextView::getIndentation() const
{
    return juce::String::repeatedString (" ", (int) indentationWidth (depth));
}

void TextExecutionContextView::writeLine (const juce::String& text)
{
    if (lineOpen)
    {
        write ("\r\n");
        lineOpen = false;
    }
    countLine();
    write (getIndentation());
    write (escapeControlCharacters (text).replace ("\n", "\r\n"));
    flush();
    lineOpen = true;
}

void TextExecutionContextView::beginSection (const juce::String& name)
{
    sectionNames.push_back (name);
    writeLine (name);
    ++depth;
    lineCounts.push_back (0);
    sectionStartTimes.push_back (juce::Time::getMillisecondCounterHiRes());
}

void TextExecutionContextView::endSection()
{
    // Unpaired calls would pop the top-level entry; ignore them.
    if (sectionNames.empty() || lineCounts.size() < 2)
        return;

    --depth;
    const auto elapsed = formatMilliseconds (juce::Time::getMillisecondCounterHiRes() - sectionStartTimes.back());
    const auto& name = sectionNames.back();

    if (lineCounts.back() == 0)
    {
        write (" (" + elapsed + " ms)");
        flush();
    }
    else
    {
        juce::String line;
        line.preallocateBytes (std::strlen (name.toRawUTF8()) + std::strlen (elapsed.toRawUTF8()) + 12);
        line << (name.isEmpty() ? "Done (" : "Done ") << name << (name.isEmpty() ? "" : " (") << elapsed << " ms)";
        writeLine (line);
    }

    sectionNames.pop_back();
    sectionStartTimes.pop_back();
    lineCounts.pop_back();
}

void TextExecutionContextView::asked (const juce::String& question, const juce::String& answer, bool canceled)
{
    writeLine ("Asked: " + question + " => " + (canceled ? juce::String ("Canceled") : answer));
}

void TextExecutionContextView::warning (const juce::String& text)
{
    writeLine ("Warning: " + text);
}

void TextExecutionContextView::error (const juce::String& text)
{
    writeLine ("Error: " + text);
}

void TextExecutionContextView::information (const juce::String& text)
{
    writeLine ("Information: " + text);
}

//==============================================================================
void StandardOutputExecutionContextView::write (const juce::String& text)
{
    std::cout << text.toRawUTF8();
}

void StandardOutputExecutionContextView::flush()
{
    std::cout.flush();
}

//==============================================================================
DebugOutputExecutionContextView::~DebugOutputExecutionContextView()
{
    writeBuffered();
}

void DebugOutputExecutionContextView::writeLine (const juce::String& text)
{
    appendLine ("", text);
}

void DebugOutputExecutionContextView::appendLine (const char* label, const juce::String& text)
{
    countLine();
    // Reported text may quote outside bytes (file names): escaped as the other text views do
    // (the labels are plain text). Built in place: a file listing logs a section per file.
    // A text sharing the last plain text's characters is plain (shared characters do not change,
    // and the one kept here keeps them): a listing's checks mostly report one information text.
    const bool knownPlain = text.getCharPointer().getAddress() == lastPlainText.getCharPointer().getAddress();
    const auto escaped = knownPlain ? text : escapeControlCharacters (text);
    if (! knownPlain && escaped.getCharPointer().getAddress() == text.getCharPointer().getAddress())
        lastPlainText = text;
    if (startingSection)
        escapedSectionNames.push_back (escaped);
    if (pending.isNotEmpty())
    {
        buffered.append (pending.toRawUTF8());
        pending.clear();
    }
    buffered.append (indentationWidth (depth), ' ');
    buffered.append (label);
    buffered.append (escaped.toRawUTF8());
    buffered += '\n';
    // The lines of a section go out together when it ends; other lines outside every section
    // go out at once.
    if ((depth == 0 && ! startingSection) || buffered.size() >= maxBufferedBytes)
        writeBuffered();
}

void DebugOutputExecutionContextView::beginSection (const juce::String& name)
{
    startingSection = true;
    TextExecutionContextView::beginSection (name);
    startingSection = false;
}

void DebugOutputExecutionContextView::endSection()
{
    // TextExecutionContextView::endSection, its closing line built in place.
    if (sectionNames.empty() || lineCounts.size() < 2)
        return;
    --depth;
    char digits[64];
    const auto* const digitsEnd = formatMillisecondsInto (digits, juce::Time::getMillisecondCounterHiRes() - sectionStartTimes.back());
    const auto& name = escapedSectionNames.back();
    if (lineCounts.back() == 0)
        pending << " (" << juce::String (juce::CharPointer_UTF8 (digits), juce::CharPointer_UTF8 (digitsEnd)) << " ms)";
    else
    {
        countLine();
        if (pending.isNotEmpty())
        {
            buffered.append (pending.toRawUTF8());
            pending.clear();
        }
        buffered.append (indentationWidth (depth), ' ');
        if (name.isEmpty())
            buffered.append ("Done (");
        else
        {
            buffered.append ("Done ");
            buffered.append (name.toRawUTF8());
            buffered.append (" (");
        }
        buffered.append (digits, (size_t) (digitsEnd - digits));
        buffered.append (" ms)\n");
    }
    sectionNames.pop_back();
    escapedSectionNames.pop_back();
    sectionStartTimes.pop_back();
    lineCounts.pop_back();
    writeBuffered();
}

void DebugOutputExecutionContextView::warning (const juce::String& text)
{
    appendLine ("Warning: ", text);
}

void DebugOutputExecutionContextView::error (const juce::String& text)
{
    appendLine ("Error: ", text);
}

void DebugOutputExecutionContextView::information (const juce::String& text)
{
    appendLine ("Information: ", text);
}

void DebugOutputExecutionContextView::writeBuffered()
{
    if (buffered.empty())
        return;
    if (numOpenBatches == 0)
        sendToDebugOutput (buffered);
    else
    {
        // Kept in sending order with what the thread's other views send.
        batchedText += buffered;
        if (batchedText.size() >= maxBufferedBytes)
        {
            sendToDebugOutput (batchedText);
            batchedText.clear();
        }
    }
    buffered.clear();
}

void DebugOutputExecutionContextView::write (const juce::String& text)
{
    pending += text;
}

void DebugOutputExecutionContextView::flush() {}

//==============================================================================
DebugOutputBatch::DebugOutputBatch() noexcept
{
    ++numOpenBatches;
}

DebugOutputBatch::~DebugOutputBatch()
{
    --numOpenBatches;
    if (batchedText.empty())
        return;
    sendToDebugOutput (batchedText);
    batchedText.clear();
}

} // namespace qel
