// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// libFuzzer target: any shader source must tokenise and parse without crashing; every token
// must be spelled in the source where its line and column say it starts, and a parse that
// gives no tree must say why in its log.
#include "Libraries/ShaderLanguage/Grammar/GLSLParser.h"
#include "Libraries/ShaderLanguage/Grammar/GLSLSymbolNames.h"
#include "Libraries/ShaderLanguage/Lexer/GLSLLexer.h"
#include "Libraries/ShaderLanguage/Lexer/GLSLTerminals.h"
#include "Libraries/ShaderLanguage/Lexer/Token.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Offsets of the line starts; the lexer counts lines at line feeds only.
std::vector<std::size_t> findLineStarts (const std::string& source)
{
    std::vector<std::size_t> starts { 0 };

    for (std::size_t i = 0; i < source.size(); ++i)
        if (source[i] == '\n')
            starts.push_back (i + 1);

    return starts;
}

void checkTokens (const std::string& source)
{
    const auto lineStarts = findLineStarts (source);
    kglsl::TypeNameMap typeNames;
    std::istringstream stream (source);
    kglsl::GLSLLexer lexer (&stream, kglsl::getGLSLTerminals().getKeywordTokens(), &typeNames);

    while (std::unique_ptr<kglsl::Token> token { lexer.nextToken() })
    {
        if (token->line < 1 || token->line > (int) lineStarts.size() || token->column < 1)
            std::abort();

        // The first line's first character has column 1, every later line's column 2.
        const auto lineStart = lineStarts[(std::size_t) token->line - 1];
        const auto offset = lineStart + (std::size_t) token->column - (token->line == 1 ? 1 : 2);

        std::string spelling;

        if (auto* text = token->as<kglsl::GenericToken<std::string>>())
            spelling = text->value == kglsl::GLSLLexer::unterminatedCommentText ? "/*" : text->value;
        else
            spelling = kglsl::getGLSLSymbolName (token->symbol);

        if (spelling.empty() || source.compare (offset, spelling.size(), spelling) != 0)
            std::abort();
    }
}

void checkParse (const std::string& source)
{
    kglsl::TypeNameMap typeNames;
    std::istringstream stream (source);
    kglsl::GLSLParser parser (stream, &typeNames);
    std::unique_ptr<kglsl::ParseTreeNode> root (parser.parse());

    if (root == nullptr && parser.getLog().empty())
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (size > (1 << 16))
        return 0;

    const std::string source (reinterpret_cast<const char*> (data), size);
    checkTokens (source);
    checkParse (source);
    return 0;
}
