// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/ShaderLanguage/Tree/GLSLNode.h"

#include "Libraries/ShaderLanguage/Lexer/Token.h"
#include "Libraries/ShaderLanguage/Tree/GLSLPrettyPrinterVisitor.h"

#include <sstream>

namespace kglsl
{
// Gives nodes their text output and token copying: printGLSL sends a printer through the node's
// accept, nodeToString collects that output in a string, and the token helpers let constructors
// keep clones instead of the caller's tokens.
void GLSLNode::printGLSL (std::ostream& out)
{
    GLSLPrettyPrinterVisitor printer (&out);
    accept (printer);
}

Token* GLSLNode::cloneToken (const Token* token)
{
    return token != nullptr ? token->clone() : nullptr;
}

StringGenericToken* GLSLNode::cloneName (const Token* token)
{
    if (token == nullptr || token->as<StringGenericToken>() == nullptr)
        return nullptr;

    // The cast relies on clone() returning the same class that as<> confirmed above.
    return static_cast<StringGenericToken*> (token->clone());
}

int GLSLNode::symbolOf (const Token* token, int fallback) noexcept
{
    return token != nullptr ? token->symbol : fallback;
}

std::string nodeToString (GLSLNode* node)
{
    if (node == nullptr)
        return {};

    std::ostringstream text;
    node->printGLSL (text);
    return text.str();
}
} // namespace kglsl
