// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/ShaderLanguage/Tree/ParseTreeNode.h"

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace kglsl
{
class Lexer;
class Token;
class ParserAction;
class ParserActionError;
class Production;

/**
    One entry of the parser's symbol stack: a shifted token with its own terminal number,
    or the left-hand symbol of a reduction (no token). The entry owns its token.
*/
struct SymbolEntry
{
    /** An entry for a symbol; takes ownership of the token, which may be null. */
    SymbolEntry (int symbol, Token* token) noexcept;
    /** Deletes the token. */
    ~SymbolEntry();

    SymbolEntry (const SymbolEntry&) = delete;
    SymbolEntry& operator= (const SymbolEntry&) = delete;

    /** A shifted token's terminal number, or the left-hand symbol of a reduction. */
    int symbol;
    /** The shifted token, owned by the entry; null for an entry pushed by a reduction. */
    Token* token;
};

/**
    The grammar-independent table-driven LR parser.

    A grammar derives from it and supplies the action and goto tables, the productions,
    the symbol names, an alias test and one semantic action per reduction. The driver
    owns the three parse stacks, pulls tokens, runs the shift/reduce loop, checks every
    reduction against its production and writes every diagnostic into its log; it throws
    nothing of its own. Threads: a parser belongs to the thread that runs it; parsers on
    different threads share nothing but the read-only tables and terminal maps (a type-name
    map handed to several parsers must not be used by two threads at once).

    @code
    MyGrammarParser parser (new MyLexer (stream), true);
    std::unique_ptr<ParseTreeNode> root (parser.parse());
    if (root == nullptr)
        report (parser.getLog());
    @endcode
*/
class Parser
{
public:
    /** A parser reading its tokens from the lexer, which may be null; the parser deletes
        the lexer on destruction when ownsLexer is set. */
    Parser (Lexer* lexer, bool ownsLexer) noexcept;

    /** Deletes an owned lexer and everything left on the stacks. */
    virtual ~Parser();

    Parser (const Parser&) = delete;
    Parser& operator= (const Parser&) = delete;

    //==============================================================================
    // The grammar's tables.

    /** The action for a state and a terminal (-1 at the end of the input): a new object
        that the caller deletes, or null when the grammar has none. */
    virtual ParserAction* getAction (int state, int terminal) = 0;

    /** The semantic action of a reduction by the production. The entries are those the
        reduction popped, in pop order (the entry of the body's last symbol first); they and
        their tokens still belong to the driver, so a node that keeps a token keeps a clone.
        Operands come off the node stack (popNode, popNodeAs) and results go onto it
        (pushNode). Returns false when the reduction failed, which fails the parse; write the
        reason to the log first. Only called when the popped entries matched the body. */
    virtual bool expandParseTree (int productionId, const std::vector<SymbolEntry*>& poppedEntries) = 0;

    /** A new record of the production, which the caller deletes, or null for an id outside
        the grammar. */
    virtual Production* getProduction (int productionId) = 0;

    /** The state to enter after a reduction to the nonterminal in the state, or a negative
        number when the table has none. */
    virtual int getGoto (int state, int symbol) = 0;

    /** The printable name of a symbol; used only for the log. */
    virtual std::string getSymbolName (int symbol) = 0;

    /** Whether a stack entry of stackSymbol may stand for bodySymbol in a production's body.
        The base answers false. */
    virtual bool isSymbolAlias (int bodySymbol, int stackSymbol);

    /** The next token, owned by the caller, or null at the end of the input. The base asks
        the lexer and returns null when there is none. */
    virtual Token* nextToken();

    //==============================================================================
    /** Parses the whole input and returns the root of the tree, owned by the caller, or null
        when the parse failed; the log says what happened. A parse that accepts without a
        message and without verbose tracing leaves exactly "  accepted.\n" in the log.
        A second call starts from empty stacks. */
    ParseTreeNode* parse();

    /** The text of all messages of the last parse. */
    std::string getLog() const { return log.str(); }

    /** When set, every step of the parse writes the current token and the stacks to the log. */
    void setVerbose (bool shouldTrace) noexcept { verbose = shouldTrace; }
    /** Whether steps are traced; false after construction. */
    bool isVerbose() const noexcept { return verbose; }

    /** Deepest parse stack a parse accepts before it fails as nested too deeply. */
    static constexpr int maxStackDepth = 10000;

    /** Deepest syntax tree a parse builds. Left-recursive rules (a+a+a..., a.b.c...) deepen
        the tree without deepening the parse stack, and every pass over the tree recurses. */
    static constexpr int maxTreeDepth = 2000;

    //==============================================================================
    // Node stack access for the reductions.

    /** Pushes a node onto the node stack, which owns it from then on; null is ignored. */
    void pushNode (ParseTreeNode* node);

    /** Removes the top node and returns it (the caller owns it), or null when the node
        stack is empty. */
    ParseTreeNode* popNode() noexcept;

    /** Removes the top node and returns it as a T (the caller owns it). When the top node
        is not a T, or of a class derived from T, it is deleted with its subtree and null is
        returned; null too when the stack is empty. */
    template <typename T>
    T* popNodeAs()
    {
        if (nodes.empty())
            return nullptr;

        auto* top = nodes.back();
        nodes.pop_back();
        notePopped (top);

        if (top == nullptr)
            return nullptr;

        auto* converted = top->template as<T>();

        if (converted == nullptr)
            delete top;

        return converted;
    }

    /** The node on top of the node stack, still owned by the stack, or null. */
    ParseTreeNode* getTopNode() const noexcept { return nodes.empty() ? nullptr : nodes.back(); }

    /** Number of nodes on the node stack. */
    int getNumNodes() const noexcept { return (int) nodes.size(); }

protected:
    /** All messages of the current parse; reductions may write their own. */
    std::ostringstream log;

    /** Token source of the default nextToken; may be null. */
    Lexer* lexer;

private:
    void notePopped (ParseTreeNode* node)
    {
        poppedNodes.emplace_back (node, nodeDepths.back());
        nodeDepths.pop_back();
    }

    int takePoppedDepth (const ParseTreeNode* pushed) noexcept;

    bool reduce (int productionId);
    void reportSyntaxError (ParserActionError& error, const Token* token);
    void dumpStacks();
    void clearStacks();
    ParseTreeNode* assembleTree();

    bool verbose = false;
    bool ownsLexer;
    std::vector<int> states;
    std::vector<std::unique_ptr<SymbolEntry>> symbols;
    std::vector<ParseTreeNode*> nodes;
    std::vector<int> nodeDepths;                             // tree depth of each entry of nodes
    std::vector<std::pair<ParseTreeNode*, int>> poppedNodes; // popped since the last push, with depths
    bool treeTooDeep = false;

    // Reused between reductions so that a reduction allocates no container.
    std::vector<std::unique_ptr<SymbolEntry>> popped;
    std::vector<SymbolEntry*> poppedView;
};

} // namespace kglsl
