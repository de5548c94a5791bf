// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/ShaderLanguage/Grammar/Parser.h"

#include "Libraries/ShaderLanguage/Grammar/ParserAction.h"
#include "Libraries/ShaderLanguage/Grammar/Production.h"
#include "Libraries/ShaderLanguage/Lexer/Lexer.h"
#include "Libraries/ShaderLanguage/Lexer/Token.h"

namespace kglsl
{
// Runs a shift/reduce parse and keeps its stacks consistent while grammar-specific code builds the
// tree. parse() looks up an action for the top state and the lookahead token; a shift moves the
// token into a SymbolEntry, and reduce() swaps a production's body for its left-hand symbol before
// calling expandParseTree(). That call comes back through popNode() and pushNode(), which keep a
// depth beside each node so that deep trees can be refused. The node stack holds raw owning
// pointers, so parse() ends with clearStacks() on success and failure alike, and just the
// assembled root outlives it.
SymbolEntry::SymbolEntry (int symbolNumber, Token* ownedToken) noexcept
    : symbol (symbolNumber), token (ownedToken)
{
}

SymbolEntry::~SymbolEntry()
{
    delete token;
}

//==============================================================================
Parser::Parser (Lexer* tokenSource, bool shouldOwnLexer) noexcept
    : lexer (tokenSource), ownsLexer (shouldOwnLexer)
{
}

Parser::~Parser()
{
    if (ownsLexer)
        delete lexer;

    clearStacks();
}

bool Parser::isSymbolAlias (int, int)
{
    return false;
}

Token* Parser::nextToken()
{
    return lexer != nullptr ? lexer->nextToken() : nullptr;
}

// The depth is worked out from the nodes popped since the last push, so an action has to pop its
// operands before it pushes their parent. A null node returns early and leaves that record
// untouched for the next push.
void Parser::pushNode (ParseTreeNode* node)
{
    if (node == nullptr)
        return;

    const int depth = takePoppedDepth (node);
    nodes.push_back (node);
    nodeDepths.push_back (depth);

    // Only raises a flag, because a push has no way to fail; reduce() turns the flag into a parse
    // error once the action has returned.
    if (depth > maxTreeDepth)
        treeTooDeep = true;
}

ParseTreeNode* Parser::popNode() noexcept
{
    if (nodes.empty())
        return nullptr;

    auto* top = nodes.back();
    nodes.pop_back();
    // Takes the depth off in step with the node and records the pair, from which the next
    // pushNode() derives the parent's depth.
    notePopped (top);
    return top;
}

// Popped operands of depth 3 and 1 give a new parent max (1, 4, 2) = 4. If the node of depth 3 is
// itself pushed back, the result is max (1, 3, 2) = 3. Recorded pointers are compared but not
// dereferenced, since an action may have deleted the nodes. Clearing the record makes a second
// push in the same action start again at depth 1.
int Parser::takePoppedDepth (const ParseTreeNode* pushed) noexcept
{
    // A node pushed back keeps its depth; the others popped become its children.
    int depth = 1;

    for (auto& [node, nodeDepth] : poppedNodes)
        depth = std::max (depth, node == pushed ? nodeDepth : nodeDepth + 1);

    poppedNodes.clear();
    return depth;
}

//==============================================================================
ParseTreeNode* Parser::parse()
{
    log.str ({});
    log.clear();

    // A parser used a second time starts clean rather than on the states of the first parse.
    clearStacks();
    states.clear();
    states.push_back (0);

    std::unique_ptr<Token> token (nextToken());
    bool accepted = false;

    // Each pass carries out one action. A reduction keeps the token, so the same lookahead is
    // tried again in the new state; a shift fetches the next one.
    for (;;)
    {
        // A lexical error (an unterminated comment) fails the parse where the lexer met it.
        if (lexer != nullptr && ! lexer->getError().empty())
        {
            log << lexer->getError() << "\n";
            break;
        }

        if (verbose)
        {
            log << "current token: " << (token != nullptr ? token->toString() : std::string ("NULL")) << "\n";
            dumpStacks();
        }

        // The stack cannot be empty here: it starts with state 0, and a reduction that succeeds
        // has just pushed a state.
        const int state = states.back();
        const int terminal = token != nullptr ? token->symbol : -1;
        std::unique_ptr<ParserAction> action (getAction (state, terminal));

        if (action == nullptr)
        {
            log << "  parser error: no action was found for topmost state '" << state
                << "' and symbol '" << getSymbolName (terminal) << "'!\n";
            break;
        }

        if (action->kind == ParserAction::transition || action->kind == ParserAction::accept)
        {
            if (action->kind == ParserAction::transition)
            {
                // The count includes the initial state, so a shift is refused when 10000 states
                // are already stacked, state 0 among them.
                if ((int) states.size() >= maxStackDepth)
                {
                    log << "  parser error: the input is nested more than " << maxStackDepth << " levels deep!\n";
                    break;
                }

                states.push_back (static_cast<ParserActionTransition&> (*action).state);
            }

            if (token != nullptr)
            {
                // Read before the release: the order in which arguments are evaluated is
                // unspecified, so reading token->symbol in the same call could go through an
                // already released, null pointer.
                const int symbol = token->symbol;
                symbols.push_back (std::make_unique<SymbolEntry> (symbol, token.release()));
            }

            if (action->kind == ParserAction::accept)
            {
                accepted = true;
                break;
            }

            token.reset (nextToken());
        }
        else if (action->kind == ParserAction::reduce)
        {
            if (! reduce (static_cast<ParserActionReduce&> (*action).pid))
                break;
        }
        else
        {
            if (action->kind == ParserAction::error)
                reportSyntaxError (static_cast<ParserActionError&> (*action), token.get());
            else
                log << "  parser error: unknown action kind " << action->kind << "!\n";

            break;
        }
    }

    ParseTreeNode* root = nullptr;

    if (accepted)
    {
        log << "  accepted.\n";

        if (nodes.empty())
            log << " !!! Error: parse tree has no  root !!!\n";
        else
            root = assembleTree();
    }

    // After an accepted parse assembleTree() has emptied the node stack, so this frees symbol
    // entries and their tokens but not the returned tree. After a failure it deletes the partial
    // trees as well.
    clearStacks();
    return root;
}

// Needs at least one node on the stack. With A, B and C pushed in that order, C is added to B, B
// to A, and A is returned.
ParseTreeNode* Parser::assembleTree()
{
    // Several nodes left on the stack become a chain: each is the last child of the one below.
    auto* result = popNode();

    while (! nodes.empty())
    {
        auto* below = popNode();
        below->addChild (result);
        result = below;
    }

    return result;
}

//==============================================================================
bool Parser::reduce (int productionId)
{
    // Pops and checks the body first, then pushes the left-hand symbol and its goto state. The
    // semantic action runs last, and only if every check passed, so a mismatch is logged without
    // touching the node stack.
    std::unique_ptr<Production> production (getProduction (productionId));

    if (production == nullptr)
    {
        log << "fatal error: there is no production with ID = " << productionId << "!\n";
        return false;
    }

    bool succeeded = true;
    popped.clear();

    // Runs from right to left because the body's last symbol is on top. An empty body pops nothing
    // and goes on from the current state.
    for (auto it = production->body.rbegin(); it != production->body.rend(); ++it)
    {
        const int bodySymbol = *it;

        if (states.empty())
        {
            log << "fatal error: stack is empty!\n";
            succeeded = false;
        }
        else
        {
            states.pop_back();
        }

        if (symbols.empty())
            continue;

        auto& top = symbols.back();

        if (top->symbol != bodySymbol && ! isSymbolAlias (bodySymbol, top->symbol))
        {
            log << "fatal error: top symbol ('" << getSymbolName (top->symbol)
                << "') does not match the symbol in the production's body ('" << getSymbolName (bodySymbol) << "')\n"
                << "ProdcutionID = " << productionId << "\n";
            succeeded = false;
        }

        // Moved out before the slot is removed, which keeps the entry and its token alive until
        // the action has used them.
        popped.push_back (std::move (top));
        symbols.pop_back();
    }

    const int lhs = production->lhs;
    symbols.push_back (std::make_unique<SymbolEntry> (lhs, nullptr));

    if (states.empty())
    {
        // The body popped the initial state too; there is no state to go from.
        log << "fatal error: stack is empty!\n";
        succeeded = false;
    }
    else
    {
        // This is the state uncovered by the pops. With states 0 3 5 7 and a body of two symbols,
        // 7 and 5 are gone and the goto is looked up from state 3.
        const int state = states.back();
        const int next = getGoto (state, lhs);

        if (next < 0)
        {
            log << "fatal: no following state found for state " << state << " and symbol " << getSymbolName (lhs) << "\n";
            succeeded = false;
        }
        else
        {
            states.push_back (next);
        }
    }

    production.reset();

    if (succeeded)
    {
        poppedView.clear();

        for (auto& entry : popped)
            poppedView.push_back (entry.get());

        // Compared after the action to find out whether it wrote a reason of its own.
        const auto logLengthBefore = log.tellp();
        // Starts the record afresh, so that depths count only what this action pops.
        poppedNodes.clear();

        if (! expandParseTree (productionId, poppedView))
        {
            // A failing action normally says why; never let a failure pass without a line.
            if (log.tellp() == logLengthBefore)
                log << "fatal error: the action of production ID = " << productionId << " failed!\n";

            succeeded = false;
        }

        // Operands popped and added to a node that stayed on the stack deepen that node.
        if (! poppedNodes.empty() && ! nodeDepths.empty())
        {
            // No node matches null, so each node left in the record counts as a child. If the top
            // has depth 2 and an operand of depth 4 was added to it, its depth becomes max (2, 5)
            // = 5.
            nodeDepths.back() = std::max (nodeDepths.back(), takePoppedDepth (nullptr));
            treeTooDeep = treeTooDeep || nodeDepths.back() > maxTreeDepth;
        }

        poppedNodes.clear();

        if (succeeded && treeTooDeep)
        {
            log << "  parser error: the syntax tree is nested more than " << maxTreeDepth << " levels deep!\n";
            succeeded = false;
        }

        poppedView.clear();
    }

    // Destroys the popped entries with their tokens, which is why a node may not hold on to a
    // token from them.
    popped.clear();
    return succeeded;
}

// Replaces any message the action carried. At the end of the input there is no token, so line and
// position keep their values and only the symbol on top of the stack can be named.
void Parser::reportSyntaxError (ParserActionError& error, const Token* token)
{
    std::string message;

    if (token != nullptr)
    {
        message += "unexpected symbol '" + getSymbolName (token->symbol) + "'";

        if (auto* textToken = token->as<GenericToken<std::string>>())
            message += "(= '" + textToken->value + "')";
    }

    if (! symbols.empty())
        message += " following symbol '" + getSymbolName (symbols.back()->symbol) + "'";

    // Without a token and without anything shifted the input held no token at all.
    if (message.empty())
        message = "unexpected end of input";

    error.message = message;

    if (token != nullptr)
    {
        error.line = token->line;
        error.position = token->column;
    }

    // Asked for last, since the text is built from the fields set above.
    const auto description = error.getMessage();

    if (! description.empty())
        log << description << "\n";
}

// Each stack is written top first, so the entry that decides the next action leads its list.
void Parser::dumpStacks()
{
    log << "states: [";

    for (auto it = states.rbegin(); it != states.rend(); ++it)
        log << *it << " ";

    log << "]\nsymbols: [";

    for (auto it = symbols.rbegin(); it != symbols.rend(); ++it)
        log << getSymbolName ((*it)->symbol) << " ";

    log << "]\nnodes: [";

    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
        log << (*it != nullptr ? getSymbolName ((*it)->symbol) : std::string()) << " ";

    log << "]\n\n";
}

// Nodes are deleted by hand because their stack holds raw pointers, while symbol entries free
// themselves and their tokens. The states are left alone; parse() resets them itself.
void Parser::clearStacks()
{
    nodeDepths.clear();
    poppedNodes.clear();
    treeTooDeep = false;

    while (! nodes.empty())
    {
        delete nodes.back();
        nodes.pop_back();
    }

    while (! symbols.empty())
        symbols.pop_back();
}

} // namespace kglsl
