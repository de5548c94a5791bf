// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/ShaderLanguage/Tree/PrettyPrinterVisitor.h"

#include "Libraries/ShaderLanguage/Lexer/Token.h"

#include <ostream>

namespace kglsl
{
// Writes indented text to a stream. endLine only marks the next line as not started; the first
// write after it emits the blanks, using the level in force at that moment.
void PrettyPrinterVisitor::write (std::string_view text)
{
    if (! lineStarted)
    {
        for (std::uint64_t level = 0; level < indentation; ++level)
            *out << "  ";

        lineStarted = true;
    }

    *out << text;
}

void PrettyPrinterVisitor::endLine()
{
    *out << std::endl;
    lineStarted = false;
}

void PrettyPrinterVisitor::writeToken (const Token* token)
{
    write (tokenText (token));
}

void PrettyPrinterVisitor::startNodeLine (std::string_view text, bool deeper)
{
    // The text is written before the level rises, so the node's line keeps the outer level and
    // only later lines move deeper.
    endLine();
    write (text);
    write (" ");

    if (deeper)
        ++indentation;
}
} // namespace kglsl
