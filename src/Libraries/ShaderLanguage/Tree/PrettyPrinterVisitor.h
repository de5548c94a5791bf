// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/ShaderLanguage/Tree/DefaultVisitor.h"

#include <cstdint>
#include <iosfwd>
#include <string_view>

namespace kglsl
{
class Token;

/**
    Base of the printers: the output stream, the indentation level and the writing
    operations, on top of DefaultVisitor's traversal. Indentation is two blanks per level,
    written lazily before the first text of a line.
*/
class PrettyPrinterVisitor : public DefaultVisitor
{
public:
    /** A printer on the caller's stream, which must outlive it; level 0, line not started. */
    explicit PrettyPrinterVisitor (std::ostream* output) noexcept : out (output) {}

    /** Writes the pending indentation (once per line), then the text; "" writes only the indentation. */
    void write (std::string_view text);

    /** Ends the line ("\n", flushed). */
    void endLine();

    /** Writes a token's text (tokenText): its own text, else its GLSL terminal name; nothing for null. */
    void writeToken (const Token* token);

    /** Ends the line, writes the text and a blank, and when `deeper` goes one level deeper. */
    void startNodeLine (std::string_view text, bool deeper);

    /** The output stream (not owned). */
    std::ostream* out;
    /** The indentation level. */
    std::uint64_t indentation = 0;
    /** True once the current line's indentation has been written. */
    bool lineStarted = false;
};
} // namespace kglsl
