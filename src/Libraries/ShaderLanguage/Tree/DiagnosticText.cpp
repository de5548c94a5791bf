// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/ShaderLanguage/Tree/DiagnosticText.h"

#include "Libraries/ShaderLanguage/Lexer/Lexer.h"
#include "Libraries/ShaderLanguage/Lexer/TerminalsMap.h"
#include "Libraries/ShaderLanguage/Lexer/Token.h"

#include <filesystem>
#include <fstream>
#include <memory>

namespace kglsl
{
// Produces diagnostic output for the shader compiler: one function stores finished text in a file,
// the other drains a lexer into a one-line token listing. Neither calls the other.
bool writeDiagnosticFile (const std::string& text, const std::string& fileName, const std::string& folder)
{
    namespace fs = std::filesystem;

    if (folder.empty() || fileName.empty() || fileName == "." || fileName == ".." || fileName.find_first_of ("/\\") != std::string::npos)
        return false;

    // With an error_code, a failed lookup makes is_directory return false instead of throwing.
    std::error_code error;

    if (! fs::is_directory (fs::path (folder), error))
        return false;

    // Binary mode keeps "\n" from becoming "\r\n" on Windows.
    std::ofstream out (fs::path (folder) / fileName, std::ios::binary | std::ios::trunc);

    if (! out)
        return false;

    out << text;
    // Flushing here brings out write errors that the stream's destructor would swallow.
    return static_cast<bool> (out.flush());
}

std::string dumpTokens (Lexer& lexer, const TerminalsMap& terminals)
{
    std::string listing;

    // A null token ends the loop; otherwise the unique_ptr frees each token after its pass.
    while (std::unique_ptr<Token> token { lexer.nextToken() })
    {
        const auto name = terminals.getTerminalName (token->symbol);
        listing += name;

        // Comparing with the name avoids listings such as "float[float]".
        if (auto* withText = token->as<GenericToken<std::string>>(); withText != nullptr && withText->value != name)
            listing += "[" + withText->value + "]";

        listing += " ";
    }

    listing += "\n";
    return listing;
}
} // namespace kglsl
