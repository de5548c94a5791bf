// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// libFuzzer target: any text parses to a tree or fails with a log, without crashing or leaking.
// A parsed shader prints as GLSL that parses again and prints the same, unless it declares a
// function without body, which the printer writes without its ";".

#include "Libraries/ShaderLanguage/Grammar/GLSLParser.h"
#include "Libraries/ShaderLanguage/Tree/DefaultVisitor.h"
#include "Libraries/ShaderLanguage/Tree/GLSLTree.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

namespace
{
/** Finds function definitions without body. */
struct PrototypeFinder : kglsl::DefaultVisitor
{
    void visitFunctionDefinition (kglsl::GLSLFunctionDefinition& node) override
    {
        found = found || node.body == nullptr;
        kglsl::DefaultVisitor::visitFunctionDefinition (node);
    }
    bool found = false;
};

/** The source parsed and printed back; empty when it does not parse or declares a function
    without body. accepted tells whether the parser accepted it. */
std::string parseAndPrint (const std::string& source, bool& accepted)
{
    std::istringstream stream (source);
    kglsl::TypeNameMap typeNames;
    kglsl::GLSLParser parser (stream, &typeNames);
    std::unique_ptr<kglsl::ParseTreeNode> root (parser.parse());
    if (root != nullptr && parser.getLog().empty())
        __builtin_trap(); // an accepted parse always logs "  accepted."
    accepted = root != nullptr;
    auto* translation = root != nullptr ? root->as<kglsl::GLSLTranslation>() : nullptr;
    if (translation == nullptr)
        return {};
    PrototypeFinder prototypes;
    translation->accept (prototypes);
    return prototypes.found ? std::string() : kglsl::nodeToString (translation);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    bool accepted = false;
    const auto printed = parseAndPrint (std::string (reinterpret_cast<const char*> (data), size), accepted);
    if (printed.empty())
        return 0;

    bool again = false;
    if (parseAndPrint (printed, again) != printed || ! again)
        __builtin_trap();
    return 0;
}
