// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/ShaderLanguage/Grammar/GLSLSymbolNames.h"
#include "Libraries/ShaderLanguage/Grammar/Parser.h"
#include "Libraries/ShaderLanguage/Grammar/ParserAction.h"
#include "Libraries/ShaderLanguage/Grammar/Production.h"
#include "Libraries/ShaderLanguage/Lexer/GLSLLexer.h"
#include "Libraries/ShaderLanguage/Lexer/GLSLTerminals.h"
#include "Libraries/ShaderLanguage/Lexer/Token.h"
#include "Libraries/ShaderLanguage/Tree/ParseTreeNode.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

namespace parserTest
{
using namespace kglsl;

// A node of the test grammar; counts the live nodes so that leaks and double deletes show.
class SumNode : public ParseTreeNode
{
public:
    // Each test node class has a bit of its own, 63 here and 62 in OtherNode, so the two masks
    // never overlap.
    static constexpr std::uint64_t classBit = std::uint64_t (1) << 63;
    static constexpr std::uint64_t classMask = classBit;

    // Constructor and destructor change the counter in pairs. The destructor overrides a virtual
    // one, so deleting a node through a ParseTreeNode pointer counts down as well.
    SumNode (int symbol, std::string textToUse) : ParseTreeNode (symbol), text (std::move (textToUse)) { ++live; }
    ~SumNode() override { --live; }

    int getNodeType() const override { return 1; }
    std::uint64_t getClassMask() const noexcept override { return classMask; }

    std::string text;
    // Shared by all tests in the process, so a node leaked in one test would also make the checks
    // of later tests fail.
    static inline int live = 0;
};

// A second node class with its own counter, used to put a node of the wrong type on the parser's
// node stack.
class OtherNode : public ParseTreeNode
{
public:
    static constexpr std::uint64_t classBit = std::uint64_t (1) << 62;
    static constexpr std::uint64_t classMask = classBit;

    OtherNode() : ParseTreeNode (0) { ++live; }
    ~OtherNode() override { --live; }

    int getNodeType() const override { return 2; }
    std::uint64_t getClassMask() const noexcept override { return classMask; }

    static inline int live = 0;
};

/** Ways to break the test grammar's tables or actions. */
struct SumFaults
{
    // Makes getProduction (2) return null, as for an unknown ID.
    bool noProductionTwo = false;
    // The default, 142, is the true body of rule 2. Another symbol makes the body check fail, and
    // a longer list makes the reduction pop more entries than the stack holds.
    std::vector<int> bodyOfRuleTwo = { 142 };
    // Removes the single goto of the grammar, from state 0 on a sum.
    bool noGoto = false;
    // Makes getAction() return null in state 2, which the parser reports differently from a
    // ParserActionError.
    bool noActionInStateTwo = false;
    bool plusMayStandForName = false;
    // expandParseTree() then writes failureMessage to the log and returns false; an empty message
    // leaves the reporting to the parser.
    bool actionFails = false;
    std::string failureMessage;
    // Number of surplus nodes that rule 2 pushes below the proper one.
    int extraNodesPerName = 0;
    bool parenthesesNest = false; // state 0 shifts "(" to state 0, without end
};

// Lets a test name just the fields it changes; the others keep the defaults of a working grammar.
template <typename Configure>
SumFaults faultsWith (Configure&& configure)
{
    SumFaults faults;
    configure (faults);
    return faults;
}

/**
    The grammar of sums of names, on the shader dialect's symbol numbers:

        0: [$START$]              ::= [additive-expression]
        1: [additive-expression]  ::= [additive-expression] "+" IDENTIFIER
        2: [additive-expression]  ::= IDENTIFIER

    LR(0) states:  0 --IDENTIFIER--> 2,  0 --[additive-expression]--> 1,
                   1 --"+"--> 3,  1 on end of input: accept,
                   2: reduce 2,  3 --IDENTIFIER--> 4,  4: reduce 1.
*/
class SumParser : public Parser
{
public:
    static constexpr int name = 142, plus = 38, sum = 191;

    using Parser::lexer;

    // The lexer is given the address of the stream, so the stream must outlive the parser. The
    // tests declare it first for that reason.
    explicit SumParser (std::istream& source, SumFaults faultsToUse = {})
        : Parser (new GLSLLexer (&source, getGLSLTerminals().getKeywordTokens(), nullptr), true),
          faults (std::move (faultsToUse))
    {
    }

    // Returns a newly allocated action on each call and keeps no pointer to it. For "a + b" the
    // states run 0, 2, back to 0 and on to 1, then 3, 4, back to 0 and 1, where the end of input
    // is accepted.
    ParserAction* getAction (int state, int terminal) override
    {
        switch (state)
        {
            case 0:
                if (terminal == name)
                    return new ParserActionTransition (2);
                // 22 is the opening parenthesis. It leads from state 0 to state 0, so each one
                // adds a state to the stack and no reduction ever removes it.
                if (terminal == 22 && faults.parenthesesNest)
                    return new ParserActionTransition (0);
                break;
            case 1:
                // -1 is the terminal number for the end of input. Only state 1, with one complete
                // sum on the stack, accepts it.
                if (terminal == -1)
                    return new ParserActionAccept();
                if (terminal == plus)
                    return new ParserActionTransition (3);
                break;
            case 2:
                if (faults.noActionInStateTwo)
                    return nullptr;
                if (terminal == plus || terminal == -1)
                    return new ParserActionReduce (2);
                break;
            case 3:
                if (terminal == name)
                    return new ParserActionTransition (4);
                break;
            case 4:
                if (terminal == plus || terminal == -1)
                    return new ParserActionReduce (1);
                break;
            default:
                break;
        }

        // A terminal that no case handles breaks out of the switch and ends up here as a syntax
        // error.
        return new ParserActionError();
    }

    // Runs the tree-building step of a reduction. The popped entries come last body symbol first,
    // so popped[0] is the rightmost one; both rules end in IDENTIFIER, hence it is the name in
    // either case.
    bool expandParseTree (int productionId, const std::vector<SymbolEntry*>& popped) override
    {
        // Recorded before the fault check, so that a failing action still shows up in calls.
        calls.push_back (describe (productionId, popped));

        if (faults.actionFails)
        {
            log << faults.failureMessage;
            return false;
        }

        if (productionId == 2)
        {
            // Pushed before the real node, so they lie beneath it on the stack.
            for (int i = 0; i < faults.extraNodesPerName; ++i)
                pushNode (new SumNode (sum, "extra" + std::to_string (i)));

            pushNode (new SumNode (sum, textOf (*popped[0])));
        }
        else if (productionId == 1)
        {
            // The left operand was pushed by an earlier reduction and is on top of the node stack.
            // The unique_ptr deletes it once its text has been copied into the new node, which
            // keeps the live count right.
            std::unique_ptr<SumNode> left (popNodeAs<SumNode>());

            if (left == nullptr)
                return false;

            // For "a + b", left holds "a" and popped[0] is b, giving "(a+b)". The parentheses make
            // the grouping visible in the result.
            pushNode (new SumNode (sum, "(" + left->text + "+" + textOf (*popped[0]) + ")"));
        }

        return true;
    }

    // Each call allocates a new Production from the static arrays; null means that there is no
    // rule with this ID.
    Production* getProduction (int productionId) override
    {
        static const int ruleZero[] = { sum };
        static const int ruleOne[] = { sum, plus, name };

        switch (productionId)
        {
            case 0: return new Production (0, ruleZero, 1);
            case 1: return new Production (sum, ruleOne, 3);
            case 2: return faults.noProductionTwo ? nullptr
                                                  : new Production (sum, faults.bodyOfRuleTwo.data(), (int) faults.bodyOfRuleTwo.size());
            default: return nullptr;
        }
    }

    // Both rules reduce to a sum and uncover state 0: rule 2 pops state 2, rule 1 pops 4, 3 and 1.
    // One goto is therefore enough, and -1 stands for none.
    int getGoto (int state, int symbol) override
    {
        return state == 0 && symbol == sum && ! faults.noGoto ? 1 : -1;
    }

    std::string getSymbolName (int symbol) override { return getGLSLSymbolName (symbol); }

    // Deliberately one-way: a plus on the stack may pass for a name in the body, but a name never
    // passes for a plus.
    bool isSymbolAlias (int bodySymbol, int stackSymbol) override
    {
        return faults.plusMayStandForName && bodySymbol == name && stackSymbol == plus;
    }

    // Entries without a token, or with a token that carries no string, give an empty text instead
    // of a null access.
    static std::string textOf (const SymbolEntry& entry)
    {
        auto* text = entry.token != nullptr ? entry.token->as<GenericToken<std::string>>() : nullptr;
        return text != nullptr ? text->value : std::string();
    }

    static std::string describe (int productionId, const std::vector<SymbolEntry*>& popped)
    {
        std::string text = std::to_string (productionId) + ":";

        for (auto* entry : popped)
        {
            // Separates a token with text from one without: a name prints as "IDENTIFIER(b)", a
            // plus just as "+".
            const bool hasText = entry->token != nullptr && entry->token->as<GenericToken<std::string>>() != nullptr;
            text += " " + getGLSLSymbolName (entry->symbol) + (hasText ? "(" + textOf (*entry) + ")" : "");
        }

        return text;
    }

    SumFaults faults;
    // One line for each action run, in order, in the format of describe().
    std::vector<std::string> calls;
};

class ParserTest : public ::testing::Test
{
protected:
    // Runs after the test body, when its local parsers and root pointers are gone, so any node
    // still counted has no owner left.
    void TearDown() override
    {
        EXPECT_EQ (SumNode::live, 0) << "nodes leaked or deleted twice";
        EXPECT_EQ (OtherNode::live, 0) << "nodes leaked or deleted twice";
    }

    struct Result
    {
        std::string log;
        std::string tree; // the root's text, "null" without a root
    };

    // Takes a lambda that sets the faults. The inner call passes a SumFaults, for which both
    // overloads match equally well; the non-template one is then preferred, so this doesn't call
    // itself.
    template <typename Configure>
    Result parse (const std::string& source, Configure&& configure)
    {
        return parse (source, faultsWith (configure));
    }

    Result parse (const std::string& source, SumFaults faults = {})
    {
        std::istringstream stream (source);
        SumParser parser (stream, std::move (faults));
        // The caller owns the root that parse() returns, hence the unique_ptr.
        std::unique_ptr<ParseTreeNode> root (parser.parse());
        // Copied out because the parser is destroyed when this function returns.
        calls = parser.calls;
        return { parser.getLog(), root != nullptr ? root->as<SumNode>()->text : "null" };
    }

    std::vector<std::string> calls;
};

//==============================================================================
TEST_F (ParserTest, AcceptedParseLeavesOnlyTheAcceptLineAndReturnsTheRoot)
{
    const auto result = parse ("a + b\n+ c");
    EXPECT_EQ (result.log, "  accepted.\n");
    // Rule 1 is left-recursive, so a and b are joined first and c is added to that sum.
    EXPECT_EQ (result.tree, "((a+b)+c)");
}

TEST_F (ParserTest, ReductionsSeeThePoppedEntriesLastBodySymbolFirst)
{
    parse ("a + b");
    // The name a is reduced first, as soon as the plus is seen. The later reduction lists b, the
    // plus and the sum, the reverse of the order in the rule.
    const std::vector<std::string> expected = { "2: IDENTIFIER(a)", "1: IDENTIFIER(b) + [additive-expression]" };
    EXPECT_EQ (calls, expected);
}

TEST_F (ParserTest, SyntaxErrorsNameTheTokenAndWhatItFollows)
{
    struct Case
    {
        const char* source;
        const char* log;
    };

    const Case cases[] = {
        // At the first token: no "following" part; a bare token has no "(= ...)" part.
        { "+ a", "Error in line 1 near position 1:\nunexpected symbol '+'\n" },
        { "  vec3", "Error in line 1 near position 3:\nunexpected symbol ''(= 'vec3')\n" },
        { "\n#", "Error in line 2 near position 2:\nunexpected symbol ''(= '#')\n" },
        // In the middle.
        { "a + b c", "Error in line 1 near position 7:\nunexpected symbol 'IDENTIFIER'(= 'c') following symbol 'IDENTIFIER'\n" },
        { "a\n  + +", "Error in line 2 near position 6:\nunexpected symbol '+' following symbol '+'\n" },
        { "a + double", "Error in line 1 near position 5:\nunexpected symbol 'RESERVED-KEYWORD'(= 'double') following symbol '+'\n" },
        // At the end of the input: no token, so neither a position nor an "unexpected" part.
        { "a +", " following symbol '+'\n" },
        { "a + // nothing more", " following symbol '+'\n" },
        // No token at all.
        { "", "unexpected end of input\n" },
        { "  /* only a comment */\n", "unexpected end of input\n" },
        // An unterminated comment reaches the parser as a token it rejects.
        { "a /* open", "Error in line 1 near position 3:\nunexpected symbol ''(= 'unterminated comment') following symbol 'IDENTIFIER'\n" },
    };

    for (const auto& c : cases)
    {
        // A rejected input must give no root as well as the exact message; the nodes built before
        // the error are covered by the live count in TearDown().
        const auto result = parse (c.source);
        EXPECT_EQ (result.log, c.log) << c.source;
        EXPECT_EQ (result.tree, "null") << c.source;
    }
}

TEST_F (ParserTest, MissingProductionFailsTheParse)
{
    const auto result = parse ("a", [] (SumFaults& f) { f.noProductionTwo = true; });
    EXPECT_EQ (result.log, "fatal error: there is no production with ID = 2!\n");
    EXPECT_EQ (result.tree, "null");
}

TEST_F (ParserTest, BodyMismatchIsReportedAndSkipsTheAction)
{
    // The body now asks for a plus while the stack holds the name a.
    const auto result = parse ("a", [] (SumFaults& f) { f.bodyOfRuleTwo = { SumParser::plus }; });
    EXPECT_EQ (result.log, "fatal error: top symbol ('IDENTIFIER') does not match the symbol in the production's body ('+')\n"
                           "ProdcutionID = 2\n");
    EXPECT_EQ (result.tree, "null");
    // The action must not run on entries that don't fit the rule, since it relies on popped[0]
    // being the name.
    EXPECT_TRUE (calls.empty());
}

TEST_F (ParserTest, AliasLetsAStackSymbolStandForTheBodySymbol)
{
    // "a + +" reduces "+" as if it were a name when the grammar allows it.
    const auto result = parse ("a + +", [] (SumFaults& f) { f.plusMayStandForName = true; });
    // State 3 shifts only IDENTIFIER, so the second plus is still rejected as a lookahead: the
    // alias flag doesn't change the action table.
    EXPECT_EQ (result.log, "Error in line 1 near position 5:\nunexpected symbol '+' following symbol '+'\n");

    std::istringstream stream ("a");
    SumParser parser (stream, faultsWith ([] (SumFaults& f) { f.plusMayStandForName = true; }));
    EXPECT_TRUE (parser.isSymbolAlias (SumParser::name, SumParser::plus));
    // The qualified call bypasses the override and shows that the base class allows no alias for
    // this pair.
    EXPECT_FALSE (parser.Parser::isSymbolAlias (SumParser::name, SumParser::plus));
}

TEST_F (ParserTest, EveryMismatchOfOneReductionIsReported)
{
    // Three body symbols against one entry and one state below it: the pops run dry.
    const auto result = parse ("a", [] (SumFaults& f) { f.bodyOfRuleTwo = { SumParser::plus, SumParser::plus, SumParser::plus }; });
    // The first pop meets the name and reports the mismatch. The other two find nothing left, and
    // each adds its own line, so one bad reduction logs three problems.
    EXPECT_EQ (result.log, "fatal error: top symbol ('IDENTIFIER') does not match the symbol in the production's body ('+')\n"
                           "ProdcutionID = 2\n"
                           "fatal error: stack is empty!\n"
                           "fatal error: stack is empty!\n");
    EXPECT_TRUE (calls.empty());
}

TEST_F (ParserTest, MissingGotoFailsTheReduction)
{
    const auto result = parse ("a", [] (SumFaults& f) { f.noGoto = true; });
    // State 0 is named because popping the name has removed state 2 and uncovered it.
    EXPECT_EQ (result.log, "fatal: no following state found for state 0 and symbol [additive-expression]\n");
    EXPECT_EQ (result.tree, "null");
}

TEST_F (ParserTest, MissingActionEndsTheParse)
{
    const auto result = parse ("a + b", [] (SumFaults& f) { f.noActionInStateTwo = true; });
    // A null action ends the parse with this message, without the line and position of a syntax
    // error. The plus is the lookahead after a.
    EXPECT_EQ (result.log, "  parser error: no action was found for topmost state '2' and symbol '+'!\n");
    EXPECT_EQ (result.tree, "null");
}

TEST_F (ParserTest, NestingDepthIsBounded)
{
    const auto nestParentheses = [] (SumFaults& f) { f.parenthesesNest = true; };
    // With the start state, this many parentheses fill the stack to exactly maxStackDepth states,
    // which is still allowed.
    const std::string deepest (Parser::maxStackDepth - 1, '(');

    // The plus is character number maxStackDepth and gets an ordinary syntax error, which proves
    // that the limit was not hit. Two more parentheses in the next check go beyond it.
    EXPECT_EQ (parse (deepest + "+", nestParentheses).log,
               "Error in line 1 near position " + std::to_string (Parser::maxStackDepth) + ":\nunexpected symbol '+' following symbol '('\n");
    EXPECT_EQ (parse (deepest + "((", nestParentheses).log, "  parser error: the input is nested more than 10000 levels deep!\n");
}

TEST_F (ParserTest, FailedReductionFailsTheParseWithAMessage)
{
    auto result = parse ("a + b", [] (SumFaults& f) { f.actionFails = true; f.failureMessage = "GLSLParser::expandParseTree(): error in case 7!\n"; });
    // The action's own message stands alone; the general line checked below appears only when the
    // action logged nothing.
    EXPECT_EQ (result.log, "GLSLParser::expandParseTree(): error in case 7!\n");
    EXPECT_EQ (result.tree, "null");
    // The parse stops at the first failed reduction, the one of a, and never gets to b.
    EXPECT_EQ (calls.size(), 1u);

    // A failing action that says nothing still leaves a line.
    result = parse ("a", [] (SumFaults& f) { f.actionFails = true; });
    EXPECT_EQ (result.log, "fatal error: the action of production ID = 2 failed!\n");
}

TEST_F (ParserTest, AcceptWithoutNodesHasNoRoot)
{
    struct NodelessParser : SumParser
    {
        using SumParser::SumParser;
        // Reports success but pushes no node, so the states still run to accept while the node
        // stack stays empty.
        bool expandParseTree (int, const std::vector<SymbolEntry*>&) override { return true; }
    };

    std::istringstream source ("a + b");
    NodelessParser nodeless (source);
    // Accepting is not enough to get a root: the result is null even though the log says accepted.
    EXPECT_EQ (nodeless.parse(), nullptr);
    EXPECT_EQ (nodeless.getLog(), "  accepted.\n !!! Error: parse tree has no  root !!!\n");
}

TEST_F (ParserTest, NodesLeftOnTheStackBecomeAChainUnderTheBottomNode)
{
    std::istringstream stream ("a");
    // Rule 2 now pushes extra0, extra1 and then a, leaving three nodes where a correct grammar
    // leaves one.
    SumParser parser (stream, faultsWith ([] (SumFaults& f) { f.extraNodesPerName = 2; }));
    std::unique_ptr<ParseTreeNode> root (parser.parse());
    ASSERT_NE (root, nullptr);

    // Stack bottom to top: extra0, extra1, a.
    std::string chain;
    // Follows the last child from the root down, which visits the nodes in the order they were
    // pushed.
    for (auto* node = root.get(); node != nullptr; node = node->children.empty() ? nullptr : node->children.back())
        chain += node->as<SumNode>()->text + " ";

    EXPECT_EQ (chain, "extra0 extra1 a ");
    // The leftover nodes now belong to the root's tree, and the parser must not keep them as well
    // or they would be deleted twice.
    EXPECT_EQ (parser.getNumNodes(), 0);
}

TEST_F (ParserTest, VerboseParseTracesEveryStep)
{
    std::istringstream stream ("a");
    SumParser parser (stream);
    parser.setVerbose (true);
    std::unique_ptr<ParseTreeNode> root (parser.parse());

    // Each block shows the lookahead and the stacks before one step, with the top first: "[2 0 ]"
    // means state 2 above state 0. The token is NULL from the second block on because a has been
    // shifted and was the whole input. The last block follows the reduction and goto to state 1.
    EXPECT_EQ (parser.getLog(),
               "current token: <a, ID = 142>\n"
               "states: [0 ]\nsymbols: []\nnodes: []\n\n"
               "current token: NULL\n"
               "states: [2 0 ]\nsymbols: [IDENTIFIER ]\nnodes: []\n\n"
               "current token: NULL\n"
               "states: [1 0 ]\nsymbols: [[additive-expression] ]\nnodes: [[additive-expression] ]\n\n"
               "  accepted.\n");
}

TEST_F (ParserTest, SecondParseStartsFromEmptyStacks)
{
    std::istringstream stream ("a b");
    SumParser parser (stream);
    // After a, state 2 has no action for another name, so b is a syntax error.
    EXPECT_EQ (parser.parse(), nullptr);

    // The failed parse left states behind; a new input on the same parser must not see them.
    stream.clear();
    stream.str ("x + y");
    parser.lexer->reset();
    std::unique_ptr<ParseTreeNode> root (parser.parse());
    ASSERT_NE (root, nullptr);
    EXPECT_EQ (root->as<SumNode>()->text, "(x+y)");
    // The log starts anew too: the error of the first parse is gone.
    EXPECT_EQ (parser.getLog(), "  accepted.\n");
}

TEST_F (ParserTest, NodeStackAccess)
{
    std::istringstream stream ("");
    SumParser parser (stream);

    // Popping from an empty node stack gives null, with or without a type.
    EXPECT_EQ (parser.popNode(), nullptr);
    EXPECT_EQ (parser.popNodeAs<SumNode>(), nullptr);

    // A null node is ignored, so the count stays at zero.
    parser.pushNode (nullptr);
    EXPECT_EQ (parser.getNumNodes(), 0);

    parser.pushNode (new SumNode (1, "below"));
    // Now on top, so the typed pop below meets the wrong class first.
    parser.pushNode (new OtherNode());

    // A node of another class is deleted with its subtree; the one below is next.
    EXPECT_EQ (parser.popNodeAs<SumNode>(), nullptr);
    // The rejected node was taken off and deleted, not put back, so a caller that gets null has
    // lost it.
    EXPECT_EQ (OtherNode::live, 0);
    EXPECT_EQ (parser.getNumNodes(), 1);

    // popNodeAs() hands the node over to the caller, who has to delete it.
    std::unique_ptr<SumNode> below (parser.popNodeAs<SumNode>());
    ASSERT_NE (below, nullptr);
    EXPECT_EQ (below->text, "below");

    // Whatever a parser still holds is deleted with it.
    parser.pushNode (new SumNode (1, "left over"));
}

TEST_F (ParserTest, WithoutALexerTheInputIsEmpty)
{
    struct LexerlessParser : SumParser
    {
        using SumParser::SumParser;
        // Forwards to the base version and makes it callable from the test.
        Token* nextToken() override { return Parser::nextToken(); }
    };

    std::istringstream stream ("a");
    LexerlessParser parser (stream);
    // The constructor allocated this lexer with new, so it is deleted here before the pointer is
    // dropped; setting it to null keeps the parser from using freed memory.
    delete parser.lexer;
    parser.lexer = nullptr;

    EXPECT_EQ (parser.nextToken(), nullptr);
    // A missing lexer acts like an empty source: the stream holds "a", but no token is read and
    // the message is the one for empty input.
    EXPECT_EQ (parser.parse(), nullptr);
    EXPECT_EQ (parser.getLog(), "unexpected end of input\n");
}
} // namespace parserTest
