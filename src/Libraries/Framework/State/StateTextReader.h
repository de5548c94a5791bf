// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace qel
{

class ClassExpression;
class ExecutionContext;
class State;

/** Reads object text into States.

    The reader works on the UTF-8 bytes of the text in place. Errors go to the execution context
    with a position report (source label, line, column and the marked part of the line, at most
    a few dozen characters either side of the position); a reader delivers only its first error.
    Input is treated as untrusted: nesting is capped at maxDepth, and running out of memory is
    reported as an error, like a syntax error.

    @code
    qel::StateTextReader reader (text, "demo.compo", context);
    std::shared_ptr<qel::State> state = reader.readValue (true);
    @endcode
*/
class StateTextReader
{
public:
    /** The deepest nesting of values, template parameters included, that the reader accepts. */
    static constexpr int maxDepth = 512;

    /** A reader over text; buffer references are read from companion when given.

        With a companionName the text belongs to a state file whose companion has that name (a
        null companion meaning that it is missing): a reference to bytes the companion does not
        hold is an error naming the companion and the reference. Without one, such references
        read as empty buffers. */
    StateTextReader (const juce::String& text, const juce::String& label, ExecutionContext& context,
                     juce::InputStream* companion = nullptr, const juce::String& companionName = {});
    /** Frees what the reader shared while reading (the States it made stay with their owners). */
    ~StateTextReader();

    /** Reads one value; with topLevel the text must end after it. Null on failure. */
    std::shared_ptr<State> readValue (bool topLevel);

    /** Reads a class expression (interned); null when none can be read here. */
    ClassExpression* readClassExpression();

    /** True when the whole text has been read (trailing whitespace skipped). */
    bool isAtEnd();

    /** Whether an error was delivered. */
    bool hasError() const noexcept { return errorReported; }

    /** The current byte position. */
    std::size_t getPosition() const noexcept { return position; }

    /** A one-line form of a reported error, to follow a colon in a sentence. An error of a reader
        becomes "line 66, column 112: expected a value"; any other text gives its first line. The
        capital of a first word otherwise in lower-case letters is lowered ("Invalid", not
        "TimelineCue" or "GL") and a final full stop dropped. */
    static juce::String summarizeError (const juce::String& error);

private:
    struct Token
    {
        const char* start;
        std::size_t length;
        template <std::size_t n>
        bool is (const char (&keyword)[n]) const noexcept
        {
            return length == n - 1 && std::memcmp (start, keyword, n - 1) == 0;
        }
    };
    struct Caches;
    struct Scalar;

    juce::String text;
    const char* bytes;
    std::size_t length;
    juce::String label;
    std::size_t position = 0;
    juce::InputStream* companion;
    juce::String companionName;
    ExecutionContext& context;
    bool errorReported = false;
    int depth = 0;
    std::unique_ptr<Caches> caches;

    void skipWhitespace() noexcept;
    void skipWhitespaceRun() noexcept;
    bool readToken (bool valueSeparators, Token& result);
    bool matchLiteral (const char* literal, std::size_t literalLength);
    template <std::size_t n>
    bool matchLiteral (const char (&literal)[n])
    {
        return matchLiteral (literal, n - 1);
    }
    bool matchCharacter (char c);
    bool peek (char c);

    bool readReference (std::int64_t& uid);
    bool readHeaderVersion (std::int64_t& version);
    bool readQuotedString (juce::String& value);
    bool readBuffer (State& state);
    bool readEntries (State& state);
    bool readIdentifier (juce::String& name);
    bool readNumber (std::int64_t& value);
    int countFlatEntries() const noexcept;
    bool readPlainScalar (Scalar& scalar);
    bool readPackedEntries (State& state, int count);
    ClassExpression* readClassExpressionRule();
    std::shared_ptr<State> readBody (bool shareLeaf);

    juce::String positionReport() const;
    void reportError (const juce::String& message);
    std::shared_ptr<State> readValueAtDepth (bool topLevel);
};

} // namespace qel
