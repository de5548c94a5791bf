// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// libFuzzer target: any text must preprocess and parse without crashing or hanging. Includes are
// resolved in a real base folder holding include files, a folder, an empty file and a cycle. The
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
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>

namespace
{
/** The base folder of the includes, made once per process:
    a.kglsl, lib/b.kglsl (includes a.kglsl and lib/c.kglsl), lib/c.kglsl (includes lib/b.kglsl: a
    cycle), lib/empty.kglsl, lib/nested/ (a folder) and macros.kglsl (function-like macros). */
const std::string& getBaseFolder()
{
    static const std::string base = [] {
        namespace fs = std::filesystem;
        static const auto folder = fs::temp_directory_path() / ("vimor-fuzz-preprocessor-" + std::to_string (std::random_device()()));
        fs::create_directories (folder / "lib" / "nested");
        const std::pair<const char*, const char*> files[] = {
            { "a.kglsl", "#define FROM_A 7\nfloat a = FROM_A;\n" },
            { "lib/b.kglsl", "#include \"../a.kglsl\"\n#include \"c.kglsl\"\nfloat b = FROM_A;\n" },
            { "lib/c.kglsl", "#ifndef C\n#define C\n#include \"b.kglsl\"\n#endif\nfloat c;\n" },
            { "lib/empty.kglsl", "" },
            { "macros.kglsl", "#define MAX(a, b) ((a) > (b) ? (a) : (b))\n#define TWICE(x) MAX(x, x) + MAX(x, x)\n#if defined(FROM_A) && FROM_A > 3\nint big;\n#endif\n" },
        };
        for (const auto& [name, text] : files)
            std::ofstream (folder / name, std::ios::binary) << text;
        std::atexit ([] { std::filesystem::remove_all (folder); });
        return folder.string();
    }();
    return base;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    const std::string source (reinterpret_cast<const char*> (data), size);

    kglsl::PreprocessorSymbolTable table;
    kglsl::PreprocessorVisitor visitor (&table);
    std::istringstream in (source);
    const std::string output = visitor.translate (in, getBaseFolder()).str();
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
