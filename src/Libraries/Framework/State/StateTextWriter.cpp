// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/State/StateTextWriter.h"

#include "Libraries/Framework/Object/ClassExpression.h"
#include "Libraries/Framework/State/Implementation/StateAccess.h"
#include "Libraries/Framework/State/Implementation/StateTextNumbers.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/State/StatePackedScalars.h"

namespace qel
{

namespace
{
constexpr int lineWidth = 140;
constexpr unsigned unlimited = static_cast<unsigned> (-1);
constexpr std::size_t flushThreshold = 1 << 16;

using Type = State::Type;

std::size_t countCharacters (const char* utf8, std::size_t bytes) noexcept
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < bytes; ++i)
        count += (static_cast<unsigned char> (utf8[i]) & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

std::size_t countCharacters (const std::string& s) noexcept { return countCharacters (s.data(), s.size()); }

void appendUtf8 (std::string& out, const juce::String& s)
{
    auto p = s.toRawUTF8();
    out.append (p, std::strlen (p));
}

void appendQuoted (std::string& out, const juce::String& text)
{
    out += '"';
    for (auto p = text.toRawUTF8(); *p != 0; ++p)
    {
        if (*p == '\\')
            out += "\\\\";
        else if (*p == '"')
            out += "\\\"";
        else
            out += *p;
    }
    out += '"';
}

void appendClassExpression (std::string& out, const ClassExpression* expression)
{
    if (expression == nullptr)
        out += "void";
    else
        appendUtf8 (out, expression->toString());
}

/** Appends the text of one entry of a packed list, as appendValueText writes that scalar. */
void appendPackedEntry (std::string& out, const detail::PackedScalars& array, std::size_t index)
{
    switch (array.getType())
    {
        case Type::booleanType: out += array.getBoolean (index) ? "True" : "False"; return;
        case Type::realType: detail::appendReal (out, array.getReal (index)); return;
        case Type::weakPointerType:
            out += "-> ";
            detail::appendUid (out, array.getInteger (index));
            return;
        default: detail::appendInteger (out, array.getInteger (index)); return;
    }
}

void appendValueText (std::string& out, const State& state, unsigned depth)
{
    switch (state.getType())
    {
        case Type::voidType: out += "void"; return;
        case Type::booleanType: out += state.getBoolean() ? "True" : "False"; return;
        case Type::integerType: detail::appendInteger (out, state.getInteger()); return;
        case Type::realType: detail::appendReal (out, state.getReal()); return;
        case Type::stringType: appendQuoted (out, state.getString()); return;
        case Type::weakPointerType:
            out += "-> ";
            detail::appendUid (out, state.getWeakPointer());
            return;
        case Type::ownedPointerType:
            if (depth == 0)
            {
                out += "=> ...";
                return;
            }
            out += "=> ";
            if (auto& pointee = state.getOwnedPointer())
                appendValueText (out, *pointee, depth == unlimited ? depth : depth - 1);
            else
                out += "void";
            return;
        case Type::variablesType:
        {
            if (depth == 0)
            {
                out += "{...}";
                return;
            }
            out += '{';
            if (const auto* array = detail::StateAccess::servingArray (state))
            {
                for (size_t i = 0; i < array->size(); ++i)
                {
                    appendPackedEntry (out, *array, i);
                    if (i + 1 < array->size())
                        out += ", ";
                }
                out += '}';
                return;
            }
            const auto& list = state.getVariables();
            for (size_t i = 0; i < list.size(); ++i)
            {
                if (list[i].name.isNotEmpty())
                {
                    appendUtf8 (out, list[i].name);
                    out += " = ";
                }
                if (list[i].value != nullptr)
                    appendValueText (out, *list[i].value, depth == unlimited ? depth : depth - 1);
                else
                    out += "void";
                if (i + 1 < list.size())
                    out += ", ";
            }
            out += '}';
            return;
        }
        case Type::classExpressionType: appendClassExpression (out, state.getClassExpressionValue()); return;
        case Type::nativePointerType: detail::appendAddress (out, state.getNativePointer()); return;
        case Type::bufferType: return;
    }
}

std::size_t decimalLength (std::int64_t v)
{
    std::string s;
    detail::appendInteger (s, v);
    return s.size();
}

// Characters of the one-line rendering, counted until the limit is reached.
std::size_t oneLineLength (const State& state, std::size_t limit, std::int64_t companionPosition, std::string& scratch)
{
    std::size_t total = 0;
    if (auto* e = state.getClassExpression())
        total += static_cast<std::size_t> (e->toString().length()) + 2;
    if (state.getUid() != 0)
    {
        scratch.clear();
        detail::appendUid (scratch, state.getUid());
        total += scratch.size() + 1;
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
            for (auto p = state.getString().toRawUTF8(); *p != 0; ++p)
                length += (*p == '\\' || *p == '"') ? 2 : ((static_cast<unsigned char> (*p) & 0xC0) != 0x80 ? 1 : 0);
            return total + length;
        }
        default:
            scratch.clear();
            appendValueText (scratch, state, 1);
            return total + countCharacters (scratch);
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
    the measure reaches the limit; the caller then drops what was appended. */
class OneLineRenderer
{
public:
    OneLineRenderer (std::string& output, std::size_t widthLimit)
        : out (output), start (output.size()), limit (widthLimit) {}

    OneLine render (const State& state)
    {
        if (! appendState (state))
            return result;
        return exceedsLimit() ? OneLine::tooLong : OneLine::fits;
    }

private:
    std::string& out;
    const std::size_t start;
    const std::size_t limit;
    std::ptrdiff_t adjustment = 0; // measured minus written characters
    OneLine result = OneLine::fits;

    bool exceedsLimit()
    {
        const auto bytes = static_cast<std::ptrdiff_t> (out.size() - start) + adjustment;
        if (bytes < static_cast<std::ptrdiff_t> (limit))
            return false; // characters never outnumber bytes
        return static_cast<std::ptrdiff_t> (countCharacters (out.data() + start, out.size() - start)) + adjustment >= static_cast<std::ptrdiff_t> (limit);
    }

    bool stop (OneLine why)
    {
        result = why;
        return false;
    }

    bool appendState (const State& state)
    {
        if (auto* e = state.getClassExpression())
        {
            out += '\'';
            appendUtf8 (out, e->toString());
            out += ' ';
        }
        if (state.getUid() != 0)
        {
            detail::appendUid (out, state.getUid());
            out += ' ';
        }
        if (state.getVersion() != 0)
        {
            out += '#';
            detail::appendInteger (out, state.getVersion());
            out += ' ';
        }
        if (exceedsLimit())
            return stop (OneLine::tooLong);

        switch (state.getType())
        {
            case Type::ownedPointerType:
                out += "=> ";
                if (auto& pointee = state.getOwnedPointer())
                    return appendState (*pointee);
                out += "void";
                return ! exceedsLimit() || stop (OneLine::tooLong);

            case Type::variablesType:
            {
                if (const auto* array = detail::StateAccess::servingArray (state))
                {
                    // Scalars only: the measure grows with the text, one check per entry will do.
                    out += '{';
                    for (size_t i = 0; i < array->size(); ++i)
                    {
                        appendPackedEntry (out, *array, i);
                        if (i + 1 < array->size())
                            out += ", ";
                        if (exceedsLimit())
                            return stop (OneLine::tooLong);
                    }
                    out += '}';
                    return ! exceedsLimit() || stop (OneLine::tooLong);
                }
                const auto& list = state.getVariables();
                if (list.empty())
                {
                    out += "void";
                    adjustment -= 2;
                    return ! exceedsLimit() || stop (OneLine::tooLong);
                }
                out += '{';
                for (size_t i = 0; i < list.size(); ++i)
                {
                    if (list[i].name.isNotEmpty())
                    {
                        appendUtf8 (out, list[i].name);
                        out += " = ";
                        if (exceedsLimit())
                            return stop (OneLine::tooLong);
                    }
                    if (list[i].value != nullptr)
                    {
                        if (! appendState (*list[i].value))
                            return false;
                    }
                    else
                    {
                        out += "void";
                    }
                    if (i + 1 < list.size())
                        out += ", ";
                    if (exceedsLimit())
                        return stop (OneLine::tooLong);
                }
                out += '}';
                return ! exceedsLimit() || stop (OneLine::tooLong);
            }

            case Type::nativePointerType:
            {
                const auto before = out.size();
                detail::appendAddress (out, state.getNativePointer());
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
} // namespace

//==============================================================================
juce::String toValueText (const State& state, unsigned depth)
{
    std::string out;
    appendValueText (out, state, depth);
    return juce::String::fromUTF8 (out.data(), static_cast<int> (out.size()));
}

juce::String integerToText (std::int64_t value)
{
    std::string out;
    detail::appendInteger (out, value);
    return juce::String (out);
}

juce::String realToText (double value)
{
    std::string out;
    detail::appendReal (out, value);
    return juce::String (out);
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

void StateTextWriter::newLine()
{
    pending += '\n';
    pending.append (static_cast<size_t> (depth) * 2, ' ');
    column = depth * 2;
    newlinePending = false;
}

void StateTextWriter::token (const std::string& text)
{
    if (newlinePending)
        newLine();
    pending += text;
    column += static_cast<int> (countCharacters (text.data(), text.size()));
    if (pending.size() >= flushThreshold)
        flush();
}

void StateTextWriter::token (const char* text)
{
    if (newlinePending)
        newLine();
    const auto length = std::strlen (text);
    pending.append (text, length);
    column += static_cast<int> (countCharacters (text, length));
    if (pending.size() >= flushThreshold)
        flush();
}

void StateTextWriter::write (const State& state)
{
    bool oneLine = true;
    if (oneLineStack.empty() || ! oneLineStack.back())
    {
        const auto start = column != 0 ? column : 2 * depth;
        oneLine = false;
        if (start < lineWidth)
        {
            // Most values fit: they are rendered once, straight into the output, and taken
            // back when they turn out too long.
            const auto mark = pending.size();
            const auto markColumn = column;
            const bool markNewline = newlinePending;
            if (newlinePending)
                newLine();
            const auto textStart = pending.size();
            const auto attempt = OneLineRenderer (pending, static_cast<std::size_t> (lineWidth - start)).render (state);
            if (attempt == OneLine::fits)
            {
                column += static_cast<int> (countCharacters (pending.data() + textStart, pending.size() - textStart));
                if (pending.size() >= flushThreshold)
                    flush();
                return;
            }
            pending.resize (mark);
            column = markColumn;
            newlinePending = markNewline;
            if (attempt == OneLine::hasBuffer)
                oneLine = oneLineLength (state, static_cast<std::size_t> (lineWidth - start), companion.getPosition(), scratch) < static_cast<std::size_t> (lineWidth - start);
        }
    }
    oneLineStack.push_back (oneLine);

    if (auto* e = state.getClassExpression())
    {
        scratch = "'";
        appendUtf8 (scratch, e->toString());
        scratch += ' ';
        token (scratch);
    }
    if (state.getUid() != 0)
    {
        scratch.clear();
        detail::appendUid (scratch, state.getUid());
        scratch += ' ';
        token (scratch);
    }
    if (state.getVersion() != 0)
    {
        scratch = "#";
        detail::appendInteger (scratch, state.getVersion()); // whole, so that any version reads back
        scratch += ' ';
        token (scratch);
    }

    writeValue (state, oneLine);
    oneLineStack.pop_back();
}

void StateTextWriter::writeValue (const State& state, bool oneLine)
{
    switch (state.getType())
    {
        case Type::ownedPointerType:
            token ("=> ");
            if (auto& pointee = state.getOwnedPointer())
                write (*pointee);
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
                    scratch.clear();
                    appendUtf8 (scratch, list[i].name);
                    scratch += " = ";
                    token (scratch);
                }
                if (list[i].value != nullptr)
                    write (*list[i].value);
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
            scratch.clear();
            detail::appendAddress (scratch, state.getNativePointer());
            token (scratch);
            return;

        case Type::bufferType:
        {
            const auto& block = state.getBuffer();
            scratch = "[";
            detail::appendInteger (scratch, companion.getPosition());
            scratch += ' ';
            detail::appendInteger (scratch, static_cast<std::int64_t> (block.getSize()));
            scratch += ']';
            token (scratch);
            if (block.getSize() != 0 && ! companion.write (block.getData(), static_cast<size_t> (block.getSize())))
                failed = true;
            return;
        }

        default:
            scratch.clear();
            appendValueText (scratch, state, 1);
            token (scratch);
            return;
    }
}

void StateTextWriter::writePackedEntries (const detail::PackedScalars& array, bool oneLine)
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
        const auto before = pending.size();
        appendPackedEntry (pending, array, i);
        if (i + 1 < array.size())
            pending += ", ";
        column += static_cast<int> (pending.size() - before);
        if (! oneLine)
            newlinePending = true;
        if (pending.size() >= flushThreshold)
            flush();
    }
    --depth;
    if (! oneLine)
        newlinePending = true;
    token ("}");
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
