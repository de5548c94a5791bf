// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/ShaderLanguage/Grammar/Parser.h"
#include "Libraries/ShaderLanguage/Lexer/Token.h" // TypeNameMap holds tokens by value
#include "Libraries/ShaderLanguage/Lexer/TypeNameMap.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace kglsl
{

/**
    The parser of the shader dialect: the LR driver bound to a GLSLLexer and to the
    dialect's generated LALR(1) tables (GLSLParseTables), whose reductions build the
    syntax tree (GLSLParseTreeExpansion).

    @code
    TypeNameMap typeNames;
    std::istringstream source ("struct S { float x; }; void main() { S s; }");
    GLSLParser parser (source, &typeNames);
    std::unique_ptr<ParseTreeNode> root (parser.parse());
    if (root == nullptr || root->as<GLSLTranslation>() == nullptr)
        report (parser.getLog());   // e.g. "Error in line 1 near position 11:\n..."
    @endcode

    One parser parses one source. Parsers that share a type-name map must not run at the
    same time: the lexer adds the structures and interfaces it meets to the map.
*/
class GLSLParser : public Parser
{
public:
    /** A parser over the named file, which its lexer opens. typeNames must outlive the
        parser (null: the lexer keeps a map of its own). Throws when the file cannot be opened. */
    GLSLParser (const std::string& path, TypeNameMap* typeNames);

    /** A parser over the caller's stream, which must outlive the parser. typeNames must
        outlive the parser (null: the lexer keeps a map of its own). */
    GLSLParser (std::istream& stream, TypeNameMap* typeNames);

    /** Deletes the lexer and whatever is left on the stacks. */
    ~GLSLParser() override;

    /** A new action for the state and terminal (glslSymbols::endOfInput included); the
        built-in type keywords are looked up as "NATIVE-TYPE". Every pair without an entry, and
        every state outside the tables, gives a new ParserActionError. Never null. */
    ParserAction* getAction (int state, int terminal) override;

    /** Builds the node of a reduction from the popped entries and the node stack (the start
        and program rules build none). Returns false, with a message in the log, when an
        operand is missing. */
    bool expandParseTree (int productionId, const std::vector<SymbolEntry*>& poppedEntries) override;

    /** A new record of a production of the grammar, or null for any other number. */
    Production* getProduction (int productionId) override;

    /** The state after reducing to a nonterminal in a state, or -1. */
    int getGoto (int state, int symbol) override;

    /** The display name of a symbol (getGLSLSymbolName). */
    std::string getSymbolName (int symbol) override;

    /** True exactly when the body has "NATIVE-TYPE" and the stack a built-in type keyword. */
    bool isSymbolAlias (int bodySymbol, int stackSymbol) override;
};

} // namespace kglsl
