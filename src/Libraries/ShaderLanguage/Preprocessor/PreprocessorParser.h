// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/ShaderLanguage/Grammar/Parser.h"

#include <deque>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace kglsl
{
class Token;
class ConditionalDirective;

/**
    The LR parser of the preprocessor: the driver bound to the generated preprocessor tables,
    whose reductions build the preprocessor tree (PreprocessorTree.h).

    It reads a source through a PreprocessorLexer (a file or a stream), or a list of tokens;
    a token list that starts with a "pirate" token (50) parses as one constant expression,
    the way a macro used in a condition is evaluated.

    @code
    std::istringstream source ("#define A 1\nA\n");
    PreprocessorParser parser (source);
    std::unique_ptr<ParseTreeNode> root (parser.parse());   // DefineDirective, child TextNode
    @endcode

    The wildcard "token" (42) stands for every terminal that a state has no entry for, except
    the end of input: in a state that shifts "token" such a terminal is shifted as a token,
    in a state that reduces on "token" it reduces. A #pragma directly followed by its line end
    ends there with an empty token list.

    One parser serves one parse.
*/
class PreprocessorParser : public Parser
{
public:
    /** A parser over the named file. Throws SourceFileError when it cannot be opened. */
    explicit PreprocessorParser (const std::string& path);

    /** A parser over the caller's stream, which must outlive the parser. */
    explicit PreprocessorParser (std::istream& stream);

    /** A parser over a list of tokens, which it takes over. */
    explicit PreprocessorParser (std::deque<std::unique_ptr<Token>> tokens);

    /** Deletes the tokens not consumed, the lexer and the stacks. */
    ~PreprocessorParser() override;

    /** The action of the tables for the state and terminal, the wildcard applied; a new
        ParserActionError where there is none. Never null. */
    ParserAction* getAction (int state, int terminal) override;

    /** Builds the tree node of a reduction. Fails, with a message in the log, when a rule
        meets an operand of the wrong kind (a floating constant in #if, for instance). */
    bool expandParseTree (int productionId, const std::vector<SymbolEntry*>& poppedEntries) override;

    /** A new record of rule 0 to 102, or null. */
    Production* getProduction (int productionId) override;

    /** The state after a reduction to the nonterminal, or -1. */
    int getGoto (int state, int symbol) override;

    /** The symbol's name; empty for 49 and numbers outside 0 to 93. */
    std::string getSymbolName (int symbol) override;

    /** True when the body symbol is the wildcard "token" (42). */
    bool isSymbolAlias (int bodySymbol, int stackSymbol) override;

    /** The lexer's next token, or the next token of the list; null at the end of input. */
    Token* nextToken() override;

private:
    Token* readToken();
    bool expand (int rule, const std::vector<SymbolEntry*>& items);

    std::deque<std::unique_ptr<Token>> pendingTokens;
    std::deque<std::unique_ptr<Token>> queued;     // read ahead after a #pragma
    std::vector<ConditionalDirective*> chainTails; // last #elif of each open chain
    bool atLineStart = true;
};
} // namespace kglsl
