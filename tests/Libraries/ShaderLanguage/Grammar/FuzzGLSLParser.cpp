// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// libFuzzer target: any text parses to a tree or fails with a log, without crashing or leaking.

#include "Libraries/ShaderLanguage/Grammar/GLSLParser.h"
#include "Libraries/ShaderLanguage/Tree/GLSLTree.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    std::istringstream stream (std::string (reinterpret_cast<const char*> (data), size));
    kglsl::TypeNameMap typeNames;
    kglsl::GLSLParser parser (stream, &typeNames);
    std::unique_ptr<kglsl::ParseTreeNode> root (parser.parse());
    if (root != nullptr && parser.getLog().empty())
        __builtin_trap(); // an accepted parse always logs "  accepted."
    return 0;
}
