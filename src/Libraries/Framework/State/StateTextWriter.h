// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <string>
#include <vector>

namespace qel
{

class State;

namespace detail
{
class PackedScalars;
}

/** The value of a State as one line of object text, without its header; nested values below
    the depth are abbreviated ("{...}", "=> ..."). A depth of unsigned(-1) means no limit. */
juce::String toValueText (const State& state, unsigned depth);

/** The text form of an integer: decimal. */
juce::String integerToText (std::int64_t value);

/** The text form of a real: twelve decimal places when that keeps the value, "+oo"/"-oo" for
    the largest finite doubles, and otherwise a scientific form that reads back to the same value. */
juce::String realToText (double value);

/** Renders whole States as object text: header, value, indented lines where a value does not
    fit in 140 columns, buffer bytes sent to a companion stream and referred to by offset.

    @code
    juce::MemoryOutputStream text, companion;
    qel::StateTextWriter writer (text, companion);
    writer.write (state);
    @endcode
*/
class StateTextWriter
{
public:
    /** A writer sending the text to output and buffer bytes to companion. */
    StateTextWriter (juce::OutputStream& output, juce::OutputStream& companion);

    /** Flushes what is still buffered. */
    ~StateTextWriter();

    /** Writes one State and what it holds (no final line feed). */
    void write (const State& state);

    /** Sends the buffered text to the output stream; false when the stream failed. */
    bool flush();

    StateTextWriter (const StateTextWriter&) = delete;
    StateTextWriter& operator= (const StateTextWriter&) = delete;

private:
    juce::OutputStream& output;
    juce::OutputStream& companion;
    int depth = 0;
    int column = 0;
    std::vector<bool> oneLineStack;
    bool newlinePending = false;
    bool failed = false;
    std::string pending;
    std::string scratch;

    void token (const std::string& text);
    void token (const char* text);
    void newLine();
    void writeValue (const State& state, bool oneLine);
    void writePackedEntries (const detail::PackedScalars& array, bool oneLine);
};

/** Writes the State with a StateTextWriter, then one line feed. False when a stream failed. */
bool writeText (const State& state, juce::OutputStream& output, juce::OutputStream& companion);

/** The object text of a State (its buffer bytes are dropped). */
juce::String toText (const State& state);

} // namespace qel
