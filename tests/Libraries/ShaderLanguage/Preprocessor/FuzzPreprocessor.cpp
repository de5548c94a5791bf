// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// libFuzzer target: any text must preprocess and parse without crashing or hanging. The
// preprocessed text then goes through the GLSL parser, and the directive tokens of the input,
// behind the expression marker, through the preprocessor parser in token-list mode.
#include "Libraries/ShaderLanguage/Grammar/GLSLParser.h"
#include "Libraries/ShaderLanguage/Lexer/PreprocessorTerminals.h"
#include "Libraries/ShaderLanguage/Lexer/Token.h"
#include "Libraries/ShaderLanguage/Lexer/TypeNameMap.h"
#include "Libraries/ShaderLanguage/Preprocessor/PreprocessorLexer.h"
#include "Libraries/ShaderLanguage/Preprocessor/PreprocessorParser.h"
#include "Libraries/ShaderLanguage/Preprocessor/PreprocessorSymbolTable.h"
#include "Libraries/ShaderLanguage/Preprocessor/PreprocessorTree.h"
#include "Libraries/ShaderLanguage/Preprocessor/PreprocessorVisitor.h"

#include <cstdint>
#include <cstdlib>
#include <deque>
#include <memory>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    const std::string source (reinterpret_cast<const char*> (data), size);

    kglsl::PreprocessorSymbolTable table;
    kglsl::PreprocessorVisitor visitor (&table);
    std::istringstream in (source);
    const std::string output = visitor.translate (in, "/nonexistent-vimor-fuzz-folder").str();
    const std::string log = visitor.log.str();

    // A parse that fails leaves no output.
    if (log.rfind ("  accepted.", 0) != 0 && ! output.empty())
        std::abort();

    {
        kglsl::TypeNameMap typeNames;
        std::istringstream preprocessed (output);
        kglsl::GLSLParser parser (preprocessed, &typeNames);
        std::unique_ptr<kglsl::ParseTreeNode> tree (parser.parse());
    }

    {
        std::istringstream again (source);
        kglsl::PreprocessorLexer lexer (&again, kglsl::sharedPreprocessorTerminals().getKeywordTokens());
        std::deque<std::unique_ptr<kglsl::Token>> tokens;
        tokens.emplace_back (new kglsl::Token (kglsl::ppsym::pirate));

        while (auto* token = lexer.nextToken())
            if (token->symbol != kglsl::ppsym::text && token->symbol != kglsl::ppsym::newline && tokens.size() < 4096)
                tokens.emplace_back (token);
            else
                delete token;

        kglsl::PreprocessorParser parser (std::move (tokens));
        std::unique_ptr<kglsl::ParseTreeNode> expression (parser.parse());

        if (expression != nullptr)
        {
            auto* e = expression->as<kglsl::Expression>();

            if (e == nullptr)
                std::abort();

            kglsl::TokenList spelled;
            e->appendTokens (spelled);
            (void) spelled.toString (visitor.terminals);

            try
            {
                (void) visitor.evaluate (e);
            }
            catch (const std::runtime_error&)
            {
            }
        }
    }

    return 0;
}
