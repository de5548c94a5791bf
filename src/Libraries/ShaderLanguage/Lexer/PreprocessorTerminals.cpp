// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/ShaderLanguage/Lexer/PreprocessorTerminals.h"

namespace kglsl
{
namespace
{
struct PreprocessorTerminalEntry
{
    const char* name;
    int symbol;
    bool isKeyword;
};

const PreprocessorTerminalEntry preprocessorTerminalEntries[] = {
    { "#", 1, false },
    { "#define", 2, true },
    { "#undef", 3, true },
    { "#if", 4, true },
    { "#elif", 5, true },
    { "#else", 6, true },
    { "#endif", 7, true },
    { "#ifdef", 8, true },
    { "#ifndef", 9, true },
    { "#error", 10, true },
    { "#pragma", 11, true },
    { "#version", 12, true },
    { "#line", 13, true },
    { "#extension", 14, true },
    { "#include", 15, true },
    { "defined", 16, true },
    { "##", 17, false },
    { "(", 18, false },
    { ")", 19, false },
    { ",", 20, false },
    { "\"", 21, false },
    { "+", 22, false },
    { "-", 23, false },
    { "~", 24, false },
    { "!", 25, false },
    { "*", 26, false },
    { "/", 27, false },
    { "%", 28, false },
    { "<<", 29, false },
    { ">>", 30, false },
    { "<", 31, false },
    { "<=", 32, false },
    { ">=", 33, false },
    { ">", 34, false },
    { "==", 35, false },
    { "!=", 36, false },
    { "&", 37, false },
    { "^", 38, false },
    { "|", 39, false },
    { "&&", 40, false },
    { "||", 41, false },
    { "identifier", 44, false },
    { "token", 42, false },
    { "text", 43, false },
    { "int-constant", 45, false },
    { "string", 46, false },
    { "newline", 47, false },
    { "macro-evaluation", 48, false },
    { "pirate", 50, false },
};
} // namespace

PreprocessorTerminals::PreprocessorTerminals()
{
    for (const auto& entry : preprocessorTerminalEntries)
        addTerminal (entry.name, entry.symbol, entry.isKeyword);
}

PreprocessorTerminals::~PreprocessorTerminals() = default;
} // namespace kglsl
