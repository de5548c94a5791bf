// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <string>
#include <vector>

namespace kglsl
{
class Parser;
struct SymbolEntry;

/**
    The semantic action of the shader dialect's grammar: builds the syntax-tree node of one
    reduction on the parser's node stack.

    The entries are those the reduction popped, the body's last symbol first; their tokens
    stay with the driver, so nodes keep clones. Operands come off the node stack top first
    (Parser::popNodeAs), the built or completed node goes back on it. Productions that only
    pass their single child on (glslRules::externalFunctionDefinition, say) leave the stack as
    it is.

    Returns false when an operand is missing (an empty stack, a node of another class, a name
    token that is not a StringGenericToken, an annotation that is not an AnnotationToken or a
    layout value that is not a ConstantToken). The operands already taken are then deleted and
    nothing is pushed. The start and program rules, numbers that are no rule and a count of
    entries that differs from the production's body do nothing and return true.
*/
bool expandGLSLParseTree (Parser& parser, int productionId, const std::vector<SymbolEntry*>& poppedEntries);

/** The message a failed expansion of the production reports:
    "GLSLParser::expandParseTree(): error in case 7!" and its like. */
std::string expansionErrorMessage (int productionId);

/** The name that stands for a missing name: of an unnamed struct, and of the single
    variable of a declaration that declares none. */
constexpr const char* anonymousName = "anonym";

} // namespace kglsl
