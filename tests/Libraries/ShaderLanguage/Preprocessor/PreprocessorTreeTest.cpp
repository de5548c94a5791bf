// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/ShaderLanguage/Lexer/PreprocessorTerminals.h"
#include "Libraries/ShaderLanguage/Lexer/Token.h"
#include "Libraries/ShaderLanguage/Preprocessor/PreprocessorParser.h"
#include "Libraries/ShaderLanguage/Preprocessor/PreprocessorSymbolTable.h"
#include "Libraries/ShaderLanguage/Preprocessor/PreprocessorTree.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

namespace preprocessorTreeTest
{
using namespace kglsl;

// Checks how directive text becomes a tree, how macro calls expand and how linked symbol tables
// look names up, without running a visitor over the result. Source text or a token queue goes into
// the parser, and the tests read the returned tree by casting its nodes or by printing expressions
// back to text. A macro definition can also be turned into a symbol, so that a parsed call can be
// expanded by hand. The tests own each tree through its root and look into it with plain pointers,
// so the root must stay alive while they are used. Printing shares one table of terminals, built
// on first use.
const PreprocessorTerminals& names()
{
    static const PreprocessorTerminals terminals;
    return terminals;
}

// The tree is handed out after the parser and its stream are gone, so it must not depend on
// either. A null result means there was no tree, and the log, copied out on request, is then the
// way to learn why.
std::unique_ptr<ParseTreeNode> parse (const std::string& source, std::string* log = nullptr)
{
    std::istringstream in (source);
    PreprocessorParser parser (in);
    std::unique_ptr<ParseTreeNode> root (parser.parse());
    if (log != nullptr)
        *log = parser.getLog();
    return root;
}

/** The tree of a condition expression, parsed in token-list mode behind "pirate". */
std::unique_ptr<ParseTreeNode> parseExpression (const std::string& text)
{
    // The text becomes the condition of a complete #if, because the grammar wants a body and an
    // #endif too. The expression is therefore not the root: callers reach it through conditionOf.
    std::istringstream in ("#if " + text + "\nx\n#endif\n");
    PreprocessorParser lexed (in);
    std::unique_ptr<ParseTreeNode> root (lexed.parse());
    return root;
}

// Gives null unless the source parses to a #define as its root. The symbol gets the name passed
// in, not the one in the source, so the two should agree.
std::unique_ptr<PreprocessorSymbol> macro (const std::string& name, const std::string& source)
{
    auto root = parse (source);
    auto* define = root != nullptr && root->getNodeType() == defineDirectiveNode ? static_cast<DefineDirective*> (root.get()) : nullptr;
    if (define == nullptr)
        return nullptr;
    // The tree dies when this function returns, so the replacement is handed over to the symbol
    // and the formal names are copied.
    auto symbol = std::make_unique<PreprocessorSymbol> (name, define->isFunctionLike, define->releaseReplacement());
    if (define->formals != nullptr)
        symbol->formals = define->formals->names;
    return symbol;
}

// Gives null for a null node or one that is no conditional, so tests can assert once on the
// result. The pointer belongs to the tree.
Expression* conditionOf (ParseTreeNode* node)
{
    auto* conditional = node != nullptr ? node->as<ConditionalDirective>() : nullptr;
    return conditional != nullptr ? conditional->condition.get() : nullptr;
}

// Tokens are joined by spaces and no parentheses are added for grouping. A test of precedence must
// therefore go down to the operands and spell each one.
std::string spell (const Expression& e)
{
    TokenList list;
    e.appendTokens (list);
    return list.toString (names());
}

//==============================================================================
TEST (PreprocessorTree, BuildsDefinitions)
{
    auto root = parse ("#define F(a, b) a + b\n");
    ASSERT_NE (root, nullptr);
    ASSERT_EQ (root->getNodeType(), defineDirectiveNode);
    auto& f = static_cast<DefineDirective&> (*root);
    EXPECT_EQ (f.name, "F");
    EXPECT_TRUE (f.isFunctionLike);
    ASSERT_NE (f.formals, nullptr);
    EXPECT_EQ (f.formals->names, (std::vector<std::string> { "a", "b" }));
    EXPECT_EQ (f.replacement->toString (names()), "a + b");

    for (const char* source : { "#define F()\n", "#define A\n" })
    {
        auto other = parse (source);
        ASSERT_NE (other, nullptr) << source;
        auto& d = static_cast<DefineDirective&> (*other);
        // Index 9 is the character right after the one-letter name: '(' in "#define F()" and the
        // line break in "#define A". An empty parameter list still makes the macro function-like,
        // though its formals stay null as for an object-like one.
        EXPECT_EQ (d.isFunctionLike, source[9] == '(');
        EXPECT_EQ (d.formals, nullptr);
        EXPECT_TRUE (d.replacement->tokens.empty());
    }
}

TEST (PreprocessorTree, BuildsLineVersionUndefAndPragma)
{
    auto root = parse ("#line 12\n#version 330 core\n#version 150\n#undef NAME\n#pragma\n#line 3 \"f\"\n");
    ASSERT_NE (root, nullptr);
    // Six directives give five children, because the first directive is itself the root and the
    // later ones hang below it. children[0] is thus the first #version.
    ASSERT_EQ (root->children.size(), 5u);

    auto& line = static_cast<LineDirective&> (*root);
    EXPECT_EQ (line.line.value, "12");
    // A file name that was left out is still a token, with its own symbol and an empty value, so
    // readers need no null check. The profile of #version behaves the same way below.
    EXPECT_EQ (line.fileName.symbol, 46);
    EXPECT_EQ (line.fileName.value, "");
    EXPECT_EQ (static_cast<VersionDirective&> (*root->children[0]).profile.value, "core");
    EXPECT_EQ (static_cast<VersionDirective&> (*root->children[1]).profile.value, "");
    EXPECT_EQ (static_cast<VersionDirective&> (*root->children[1]).profile.symbol, 44);
    EXPECT_EQ (static_cast<UndefineDirective&> (*root->children[2]).name, "NAME");
    EXPECT_TRUE (static_cast<PragmaDirective&> (*root->children[3]).tokens->tokens.empty());
    EXPECT_EQ (static_cast<LineDirective&> (*root->children[4]).fileName.value, "f");
}

TEST (PreprocessorTree, ChainsElifBranches)
{
    auto root = parse ("#if A\na\n#elif B\nb\n#elif C\nc\n#else\nd\n#endif\n");
    ASSERT_NE (root, nullptr);
    // Each #elif is an IfDirective stored as the elsePart of the branch before it, so the chain is
    // walked a to b to c. The text of #else sits directly in the last elsePart.
    auto* a = root->as<IfDirective>();
    ASSERT_NE (a, nullptr);
    auto* b = a->elsePart != nullptr ? a->elsePart->as<IfDirective>() : nullptr;
    ASSERT_NE (b, nullptr);
    auto* c = b->elsePart != nullptr ? b->elsePart->as<IfDirective>() : nullptr;
    ASSERT_NE (c, nullptr);
    ASSERT_NE (c->elsePart, nullptr);
    EXPECT_EQ (c->elsePart->getNodeType(), textNode);
    EXPECT_EQ (static_cast<TextNode&> (*c->elsePart).text, "d\n");
    EXPECT_EQ (static_cast<TextNode&> (*b->body).text, "b\n");
    EXPECT_EQ (spell (*c->condition), "C");

    auto two = parse ("#if A\na\n#elif B\nb\n#endif\n");
    ASSERT_NE (two, nullptr);
    auto* elif = static_cast<IfDirective&> (*two).elsePart.get();
    ASSERT_NE (elif, nullptr);
    EXPECT_EQ (elif->getNodeType(), ifDirectiveNode);
    // Without an #else the chain ends in a null elsePart, which code that follows it has to
    // expect.
    EXPECT_EQ (static_cast<IfDirective*> (elif)->elsePart, nullptr);
}

TEST (PreprocessorTree, IfndefNegatesDefinedAndNullDirectivesVanish)
{
    auto root = parse ("#ifndef X\nx\n#endif\n");
    ASSERT_NE (root, nullptr);
    EXPECT_EQ (root->getNodeType(), ifndefDirectiveNode);
    // The node keeps its own type, but its condition already contains the negation, so evaluating
    // it needs no special case for #ifndef.
    EXPECT_EQ (spell (*conditionOf (root.get())), "! defined X");

    auto texts = parse ("a\n#\nb\n");
    ASSERT_NE (texts, nullptr);
    EXPECT_EQ (texts->getNodeType(), textNode);
    // The lone # leaves no node: "a" is the root and "b" its one child.
    ASSERT_EQ (texts->children.size(), 1u);
    EXPECT_EQ (static_cast<TextNode&> (*texts->children[0]).text, "b\n");

    std::string log;
    // With nothing but a blank line and a null directive there is no node to serve as root, so the
    // result is null and the log says so. The two spaces in the message are part of the compared
    // text.
    EXPECT_EQ (parse ("\n#\n", &log), nullptr);
    EXPECT_NE (log.find ("parse tree has no  root"), std::string::npos);
}

TEST (PreprocessorTree, GroupsOperatorsLeftToRight)
{
    // Expected grouping is (((1 - 2) - 3) == (!A)) == B. The test peels it from the outside: B,
    // then !A, then 3, then 1 - 2. Grouping to the right would put other operands in these places.
    auto root = parseExpression ("1 - 2 - 3 == !A == B");
    ASSERT_NE (conditionOf (root.get()), nullptr);
    auto& top = *conditionOf (root.get());
    ASSERT_EQ (top.getNodeType(), logicalBinaryExpressionNode);
    auto& eq = static_cast<LogicalBinaryExpression&> (top);
    EXPECT_EQ (spell (*eq.right), "B");
    auto& inner = static_cast<LogicalBinaryExpression&> (*eq.left);
    EXPECT_EQ (spell (*inner.right), "! A");
    auto& minus = static_cast<BinaryExpression&> (*inner.left);
    EXPECT_EQ (spell (*minus.right), "3");
    EXPECT_EQ (spell (*minus.left), "1 - 2");

    auto call = parseExpression ("F(G(1), (x), defined(Y))");
    ASSERT_NE (conditionOf (call.get()), nullptr);
    // Parentheses around an argument survive as tokens, while those of defined(Y) are dropped.
    EXPECT_EQ (spell (*conditionOf (call.get())), "F ( G ( 1 ) , ( x ) , defined Y )");
}

TEST (PreprocessorTree, ExpandsMacroArgumentsFormalAfterFormal)
{
    const auto f = macro ("F", "#define F(a, b) a b\n");
    auto call = parseExpression ("F(b, 1)");
    auto* m = conditionOf (call.get());
    ASSERT_NE (m, nullptr);
    ASSERT_EQ (m->getNodeType(), macroNode);
    // Formals are replaced one after the other over the whole body: "a b" becomes "b b" when a
    // takes the argument b, and then "1 1" when b takes 1. Replacing both at once would give "b
    // 1".
    EXPECT_EQ (static_cast<Macro&> (*m).expand (f.get())->toString (names()), "1 1");

    const auto sq = macro ("SQ", "#define SQ(x) x * x\n");
    // expand works on the symbol it is given and does not compare names, so the same call serves
    // here. A wrong argument count or a null symbol yields an empty list, not a null pointer.
    EXPECT_EQ (static_cast<Macro&> (*m).expand (sq.get())->toString (names()), ""); // two arguments, one formal
    EXPECT_EQ (static_cast<Macro&> (*m).expand (nullptr)->toString (names()), "");

    const auto empty = macro ("E", "#define E()\n");
    auto noArguments = parseExpression ("E()");
    EXPECT_EQ (static_cast<Macro&> (*conditionOf (noArguments.get())).expand (empty.get())->tokens.size(), 0u);
}

TEST (PreprocessorTree, SmallContracts)
{
    ExpressionList list;
    list.push (nullptr);
    EXPECT_TRUE (list.expressions.empty());

    // The exception is caught by hand so that its text can be compared. FAIL is reached when the
    // access returns normally.
    try
    {
        (void) list[0];
        FAIL();
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ (e.what(), "ExpressionList::operator[]: index out of bounds!");
    }

    IdentifierList ids;
    // Empty names and null pointers are dropped without an error, so the lists hold no such
    // entries.
    ids.add ("");
    EXPECT_TRUE (ids.names.empty());

    TokenList tokens;
    tokens.append (nullptr);
    EXPECT_TRUE (tokens.tokens.empty());
    // The list takes over the new tokens, which have no other owner here.
    tokens.appendOwned (new Token (18));
    tokens.appendOwned (new ConstantToken (45, "1", 0, 1));
    EXPECT_EQ (tokens.toString (names()), "( 1");
    EXPECT_EQ (tokens.cloneTokens()->toString (names()), "( 1");
}

TEST (PreprocessorTree, DeepExpressionTreesAreDestroyedWithoutRecursion)
{
    std::unique_ptr<Expression> e (new IntConstant (ConstantToken (45, "1", 0, 1), 1));

    // release empties e before reset stores the new node, so the old tree becomes the operand
    // instead of being deleted. The result is a chain one million nodes deep.
    for (int i = 0; i < 1000000; ++i)
        e.reset (new UnaryExpression (Token (23), e.release()));

    // Destroying here keeps the work inside the test. A destructor that called itself for each
    // operand would need a million nested calls and could exhaust the stack.
    e.reset();
    SUCCEED();
}

TEST (PreprocessorTree, TokenListModeParsesOneExpression)
{
    std::deque<std::unique_ptr<Token>> tokens;
    tokens.emplace_back (new Token (50));
    tokens.emplace_back (new ConstantToken (45, "2", 0, 1));
    tokens.emplace_back (new Token (26));
    tokens.emplace_back (new ConstantToken (45, "3", 0, 1));
    // The queue is moved in, so the parser owns the tokens from here on. The leading token 50 does
    // not appear in the printed expression.
    PreprocessorParser parser (std::move (tokens));
    std::unique_ptr<ParseTreeNode> root (parser.parse());
    ASSERT_NE (root, nullptr);
    ASSERT_NE (root->as<Expression>(), nullptr);
    EXPECT_EQ (spell (*root->as<Expression>()), "2 * 3");

    std::deque<std::unique_ptr<Token>> trailing;
    trailing.emplace_back (new Token (50));
    trailing.emplace_back (new ConstantToken (45, "2", 0, 1));
    trailing.emplace_back (new ConstantToken (45, "3", 0, 1));
    trailing.emplace_back (new ConstantToken (45, "4", 0, 1));
    PreprocessorParser stops (std::move (trailing));
    EXPECT_EQ (stops.parse(), nullptr); // the tokens left over go with the parser
}

//==============================================================================
TEST (PreprocessorSymbolTable, FindAndMergeDifferInLinkPrecedence)
{
    // Links are plain pointers. Locals are destroyed in reverse order, so declaring table last
    // makes it go before the tables it points to.
    PreprocessorSymbolTable b, c, table;
    b.add (std::make_unique<PreprocessorSymbol> ("X", false, nullptr));
    c.add (std::make_unique<PreprocessorSymbol> ("X", false, nullptr));
    table.link (&b);
    table.link (&c);

    PreprocessorSymbolView view;
    table.mergeInto (view);
    // When two linked tables define the same name, find takes the one linked first, while
    // mergeInto leaves the one linked last in the view.
    EXPECT_EQ (table.find ("X"), b.find ("X"));
    EXPECT_EQ (view.at ("X"), c.find ("X"));

    table.add (std::make_unique<PreprocessorSymbol> ("X", false, nullptr));
    // Without clearing, entries of the first merge would remain and could hide what the second one
    // does.
    view.clear();
    table.mergeInto (view);
    // A symbol of the table's own wins over linked ones in both lookups.
    EXPECT_EQ (table.find ("X"), table.getSymbols().at ("X").get());
    EXPECT_EQ (view.at ("X"), table.find ("X"));
}

TEST (PreprocessorSymbolTable, AddKeepsTheFirstAndClearForgets)
{
    PreprocessorSymbolTable linked, table;
    linked.add (std::make_unique<PreprocessorSymbol> ("L", false, nullptr));
    table.link (&linked);
    table.link (&linked);

    // The raw pointer is kept to compare identity later; the table owns the symbol.
    auto* first = new PreprocessorSymbol ("X", false, nullptr);
    EXPECT_TRUE (table.add (std::unique_ptr<PreprocessorSymbol> (first)));
    // An undefined symbol still occupies its name, so add refuses a second X and find still
    // returns the first.
    first->defined = false;
    EXPECT_FALSE (table.add (std::make_unique<PreprocessorSymbol> ("X", true, nullptr)));
    EXPECT_EQ (table.find ("X"), first);

    PreprocessorSymbolView view;
    table.mergeInto (view);
    // The two entries are L and X: the undefined symbol is merged too, and linking the same table
    // twice adds nothing.
    EXPECT_EQ (view.size(), 2u);

    // clear drops the table's own symbols and its links, but leaves the linked table's contents
    // alone.
    table.clear();
    EXPECT_EQ (table.find ("X"), nullptr);
    EXPECT_EQ (table.find ("L"), nullptr);
    EXPECT_NE (linked.find ("L"), nullptr);
}

TEST (PreprocessorSymbolTable, RefusesLinksThatCloseACycle)
{
    PreprocessorSymbolTable a, b, c;
    EXPECT_TRUE (a.link (&b));
    EXPECT_TRUE (b.link (&c));
    // a reaches c through b, so this link would close a ring that a lookup could follow forever.
    EXPECT_FALSE (c.link (&a));
    EXPECT_FALSE (a.link (&a));
    EXPECT_FALSE (a.link (nullptr));
    // A second path to c is no cycle and is allowed. The refused link has left no trace in c, as
    // the next check shows.
    EXPECT_TRUE (a.link (&c));
    EXPECT_EQ (c.getLinked().size(), 0u);
    EXPECT_EQ (a.find ("nothing"), nullptr);
}
} // namespace preprocessorTreeTest
