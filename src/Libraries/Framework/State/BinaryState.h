// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace qel
{

class ClassExpression;
class State;

/** How a binary State may be read. */
struct BinaryReadOptions
{
    /** The bytes were written by this process: native pointers (type 9) are accepted.
        Data from files and packets must leave this false. */
    bool inProcess = false;
};

/** The deepest nesting of States and class expressions the binary reader accepts. */
constexpr int maxBinaryStateDepth = 512;

/** Writes a State in the binary form (little-endian, flags word with format version 1).
    False as soon as a write of the stream fails. */
bool writeBinary (const State& state, juce::OutputStream& output);

/** Writes a presence byte, then the State when there is one. */
bool writeOptionalState (const State* state, juce::OutputStream& output);

/** Reads one State in the binary form into state, replacing its header and value.
    False with an error text on failure (the State may then be partly filled). Every count and
    size is checked against the bytes that remain before anything is allocated. */
bool readBinary (State& state, juce::InputStream& input, juce::String& error, BinaryReadOptions options = {});

/** Reads a presence byte and, when present, a State; an absent State gives an empty pointer. */
bool readOptionalState (std::shared_ptr<State>& result, juce::InputStream& input, juce::String& error,
                        BinaryReadOptions options = {});

/** Writes an optional class expression: presence, form, name, owner, parameter. */
bool writeClassExpressionBinary (const ClassExpression* expression, juce::OutputStream& output);

/** Reads an optional class expression and interns it; null with true when none is stored. */
bool readClassExpressionBinary (juce::InputStream& input, ClassExpression*& result, juce::String& error,
                                BinaryReadOptions options = {});

} // namespace qel
