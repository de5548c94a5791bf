// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/ShaderLanguage/Grammar/GLSLParser.h"

#include "Libraries/ShaderLanguage/Grammar/ParserAction.h"
#include "Libraries/ShaderLanguage/Grammar/Production.h"
#include "Libraries/ShaderLanguage/Lexer/Token.h"
#include "Libraries/ShaderLanguage/Tree/GLSLTree.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace glslParserTest
{
using namespace kglsl;

/** Holds the stream so that it exists before the parser that reads it. */
struct SourceText
{
    std::istringstream stream;
};

/** A parser over a text that records every action look-up the driver makes. */
class TracingParser : private SourceText, public GLSLParser
{
public:
    // Bases are built in the order the class lists them, so stream exists when GLSLParser receives
    // it. As a member it would be built only after the parser base.
    explicit TracingParser (const std::string& text, TypeNameMap* names = nullptr)
        : SourceText { std::istringstream (text) }, GLSLParser (stream, names)
    {
    }

    // Called by the base class's driver during parse(). The text is taken before the action is
    // handed on, because the receiver owns the action and may delete it.
    ParserAction* getAction (int state, int terminal) override
    {
        auto* action = GLSLParser::getAction (state, terminal);
        std::string entry = action->toString();
        lookUps.push_back (std::to_string (state) + " " + std::to_string (terminal) + " " + entry);
        return action;
    }

    // One "state terminal action" text per look-up, in call order, such as "0 78 transition ->
    // 43".
    std::vector<std::string> lookUps;
};

// Outlives the parser and the stream that produced it; root owns the tree and is null after a
// failed parse.
struct Parsed
{
    std::unique_ptr<ParseTreeNode> root;
    std::string log;

    // Borrowed from root, so valid only while this object lives. Null after a failure or when the
    // root is of another class.
    GLSLTranslation* translation() const { return root != nullptr ? root->as<GLSLTranslation>() : nullptr; }
};

// Without names, each call gets a map of its own and sources cannot see each other's types.
// Passing a map carries the type names of one source into the next.
Parsed parse (const std::string& text, TypeNameMap* names = nullptr)
{
    std::istringstream stream (text);
    TypeNameMap ownNames;
    GLSLParser parser (stream, names != nullptr ? names : &ownNames);
    Parsed result;
    result.root.reset (parser.parse());
    result.log = parser.getLog();
    return result;
}

/** The single declaration of a source, which must parse. */
template <typename T>
T* onlyDeclaration (const Parsed& p)
{
    // Null for a failed parse, for any number of declarations but one, and for one of another
    // class. The result points into p, so callers keep p in a local variable.
    auto* t = p.translation();
    if (t == nullptr || t->declarations.size() != 1)
        return nullptr;
    return t->declarations[0]->as<T>();
}

std::string text (const Token* token)
{
    return tokenText (token);
}

TEST (GLSLParser, ReplaysTheWorkedParseOnTheDriver)
{
    TracingParser parser ("void main ( ) { }");
    std::unique_ptr<ParseTreeNode> root (parser.parse());
    ASSERT_NE (root, nullptr);
    EXPECT_EQ (parser.getLog(), "  accepted.\n");

    // The same 18 look-ups as the replay on the bare tables, in the wording of ParserAction and
    // without the state that follows. A difference in only one of the two tests tells whether
    // driver or tables changed.
    const std::vector<std::string> expected {
        "0 78 transition -> 43",
        "43 142 reduce: pid = 208",
        "40 142 reduce: pid = 205",
        "39 142 reduce: pid = 200",
        "38 142 reduce: pid = 173",
        "11 142 transition -> 50",
        "50 22 transition -> 84",
        "84 23 reduce: pid = 144",
        "13 23 transition -> 51",
        "51 26 reduce: pid = 140",
        "15 26 transition -> 65",
        "65 27 transition -> 155",
        "155 -1 reduce: pid = 23",
        "64 -1 reduce: pid = 7",
        "12 -1 reduce: pid = 4",
        "9 -1 reduce: pid = 2",
        "36 -1 reduce: pid = 1",
        "30 -1 accept",
    };
    EXPECT_EQ (parser.lookUps, expected);

    auto* function = root->as<GLSLTranslation>()->declarations.at (0)->as<GLSLFunctionDefinition>();
    ASSERT_NE (function, nullptr);
    EXPECT_EQ (text (function->prototype->name), "main");
    ASSERT_NE (function->body, nullptr);
    EXPECT_FALSE (function->body->newScope);
}

// Asks the parser's grammar interface directly; the empty stream is there only because the
// constructor needs one.
TEST (GLSLParser, AnswersTheGrammarsQuestions)
{
    std::istringstream empty;
    GLSLParser parser (empty, nullptr);

    struct Case
    {
        int state, terminal;
        std::string action;
    };
    // 80 and 141 are built-in types and share the column of 148, while 78, "void", has its own.
    // States -1 and 415 lie just outside the table and still yield an error action, not null.
    for (const auto& c : { Case { 0, 80, "transition -> 2" }, Case { 0, 141, "transition -> 2" }, Case { 0, 78, "transition -> 43" },
                           Case { 0, 142, "error" }, Case { 30, -1, "accept" }, Case { 30, 33, "error" }, Case { 0, -1, "error" },
                           Case { 2, 142, "reduce: pid = 209" }, Case { 384, 64, "transition -> 402" }, Case { -1, 33, "error" },
                           Case { 415, 33, "error" }, Case { 0, 151, "error" }, Case { 0, 152, "error" }, Case { 0, 0, "error" } })
    {
        // Each look-up returns a new object that the caller must delete.
        std::unique_ptr<ParserAction> action (parser.getAction (c.state, c.terminal));
        ASSERT_NE (action, nullptr);
        EXPECT_EQ (action->toString(), c.action) << c.state << ", " << c.terminal;
    }

    // Both actions are alive at the same time, so different addresses prove different objects. A
    // shared one would be deleted twice by these two pointers.
    std::unique_ptr<ParserAction> first (parser.getAction (0, 78)), second (parser.getAction (0, 78));
    EXPECT_NE (first.get(), second.get());

    std::unique_ptr<Production> rule (parser.getProduction (138));
    ASSERT_NE (rule, nullptr);
    EXPECT_EQ (rule->lhs, 158);
    // Ten symbols in source order, left to right.
    EXPECT_EQ (rule->body, (std::vector<int> { 206, 142, 26, 207, 27, 142, 24, 202, 25, 33 }));
    // Rules run from 0 to 235; a number past either end gives null. The unique_ptr frees the rule
    // if one is returned after all.
    EXPECT_EQ (std::unique_ptr<Production> (parser.getProduction (236)), nullptr);
    EXPECT_EQ (std::unique_ptr<Production> (parser.getProduction (-1)), nullptr);

    EXPECT_EQ (parser.getGoto (0, 154), 30);
    EXPECT_EQ (parser.getGoto (404, 154), -1);
    EXPECT_EQ (parser.getSymbolName (225), "[struct-function-header-with-parameters]");
    EXPECT_TRUE (parser.isSymbolAlias (148, 79));
    EXPECT_FALSE (parser.isSymbolAlias (148, 78));
}

// One source covers the language's additions to structs together with blocks, layouts and
// statements, so the checks below address its parts by position.
TEST (GLSLParser, ParsesStructInheritanceInterfacesAndMemberFunctions)
{
    const std::string source = R"(
struct A { float x; };
struct B : A
{
    float y;
    vec2 uv : TEXCOORD;
    float get (in float scale, const float bias[]) { return y * scale; }
    float twice ();
};
interface Shape { float distance (vec3 p); };
interface Circle : Shape { float radius; float distance (vec3 p) { return length (p) - radius; } };
uniform Lights { vec4 c; } lights[4];
layout (location = 0, index = 1) out vec4 colour;
void main ()
{
    B b;
    for (int i = 0; i < 4; ++i) { b.y += float (i); }
    if (b.y > 1.0) if (b.x > 0.0) colour = vec4 (1.0); else colour = vec4 (0.0);
}
)";
    const auto p = parse (source);
    ASSERT_NE (p.translation(), nullptr) << p.log;
    EXPECT_EQ (p.log, "  accepted.\n");
    const auto& declarations = p.translation()->declarations;
    // In order: A, B, Shape, Circle, the Lights block, colour and main. The indices below depend
    // on it.
    ASSERT_EQ (declarations.size(), 7u);

    auto* b = declarations[1]->as<GLSLDeclarationList>();
    ASSERT_NE (b, nullptr);
    auto* bStruct = b->type->as<GLSLStructSpecifier>();
    ASSERT_NE (bStruct, nullptr);
    EXPECT_EQ (text (bStruct->name), "B");
    EXPECT_EQ (text (bStruct->baseName), "A");
    // A struct declared without a variable still gets one entry, with the placeholder name
    // "anonym".
    EXPECT_EQ (text (b->variables.at (0)->name), "anonym");
    const auto& members = bStruct->declarations->declarations;
    // y, uv, get and twice: data members and functions share one list in source order.
    ASSERT_EQ (members.size(), 4u);
    EXPECT_EQ (text (members[1]->as<GLSLDeclarationList>()->variables.at (0)->semantic), "TEXCOORD");
    auto* get = members[2]->as<GLSLFunctionDefinition>();
    ASSERT_NE (get, nullptr);
    ASSERT_EQ (get->prototype->parameters.size(), 2u);
    // 48 is the qualifier "in".
    EXPECT_EQ (get->prototype->parameters[0]->qualifier->symbol, 48);
    EXPECT_TRUE (get->prototype->parameters[1]->isConst);
    EXPECT_TRUE (get->prototype->parameters[1]->variable->isArray);
    // "bias[]" is an array without a size, so isArray must be asked; a null arraySize alone does
    // not mean that the variable is no array.
    EXPECT_EQ (get->prototype->parameters[1]->variable->arraySize, nullptr);
    EXPECT_NE (get->body, nullptr);
    // "twice ();" is a function definition node too, with a null body. Code that walks members has
    // to allow for that.
    EXPECT_EQ (members[3]->as<GLSLFunctionDefinition>()->body, nullptr);

    auto* circle = declarations[3]->as<GLSLDeclarationList>()->type->as<GLSLStructSpecifier>();
    // An interface uses the same node class as a struct; symbol 153 tells them apart from 75,
    // "struct".
    EXPECT_EQ (circle->symbol, 153);
    EXPECT_EQ (text (circle->baseName), "Shape");

    auto* block = declarations[4]->as<GLSLFieldDeclaration>();
    ASSERT_NE (block, nullptr);
    EXPECT_EQ (block->symbol, 142);
    EXPECT_EQ (text (block->blockName), "Lights");
    ASSERT_NE (block->instance, nullptr);
    EXPECT_TRUE (block->instance->isArray);
    EXPECT_NE (block->instance->arraySize, nullptr);
    // 51 is "uniform".
    EXPECT_EQ (block->qualifier->storage->symbol, 51);

    auto* layout = declarations[5]->as<GLSLDeclarationList>()->type->qualifier->layout;
    ASSERT_NE (layout, nullptr);
    ASSERT_EQ (layout->ids.size(), 2u);
    EXPECT_EQ (text (layout->ids[1].first), "index");
    // Layout values stay tokens, so "1" is compared as text and not as a number.
    EXPECT_EQ (text (layout->ids[1].second), "1");

    auto* body = declarations[6]->as<GLSLFunctionDefinition>()->body->statements;
    // The declaration of b, the for loop and the outer if.
    ASSERT_EQ (body->statements.size(), 3u);
    auto* loop = body->statements[1]->as<GLSLForStatement>();
    ASSERT_NE (loop, nullptr);
    EXPECT_NE (loop->init->as<GLSLDeclarationStatement>(), nullptr);
    EXPECT_NE (loop->condition, nullptr);
    EXPECT_NE (loop->increment->as<GLSLUnaryExpression>(), nullptr);
    EXPECT_NE (loop->body, nullptr);

    // The else belongs to the inner if.
    auto* outer = body->statements[2]->as<GLSLSelectionStatement>();
    // Asserted because the next lines read through the pointer; the same holds for inner below.
    ASSERT_NE (outer, nullptr);
    EXPECT_EQ (outer->elseStatement, nullptr);
    auto* inner = outer->thenStatement->as<GLSLSelectionStatement>();
    ASSERT_NE (inner, nullptr);
    EXPECT_NE (inner->elseStatement, nullptr);
}

// Each block parses one short source and checks the class, the symbol and the optional children of
// its nodes. The blocks keep the owning Parsed alive while pointers into its tree are in use.
TEST (GLSLParser, BuildsTheNodesOfDeclarationsAndExpressions)
{
    {
        const auto p = parse ("int a = 1 , b ;");
        auto* list = onlyDeclaration<GLSLDeclarationList> (p);
        ASSERT_NE (list, nullptr) << p.log;
        EXPECT_EQ (list->symbol, 142);
        // 81 is "int", the keyword itself: the tree keeps it although the tables look it up as
        // 148.
        EXPECT_EQ (list->type->symbol, 81);
        ASSERT_EQ (list->variables.size(), 2u);
        EXPECT_NE (list->variables[0]->initializer->as<GLSLPrimaryExpression>(), nullptr);
        // Only a has a value; a missing initializer is null.
        EXPECT_EQ (list->variables[1]->initializer, nullptr);
    }
    {
        const auto p = parse ("float w [ 3 ] = float [ 3 ] ( 1.0 , 2.0 , 3.0 ) ;");
        auto* list = onlyDeclaration<GLSLDeclarationList> (p);
        ASSERT_NE (list, nullptr) << p.log;
        auto* w = list->variables.at (0);
        EXPECT_TRUE (w->isArray);
        auto* call = w->initializer->as<GLSLFunctionCall>();
        ASSERT_NE (call, nullptr);
        // An array constructor is a function call with symbol 152, and its type and size sit in
        // typeSpecifier.
        EXPECT_EQ (call->symbol, 152);
        EXPECT_TRUE (call->typeSpecifier->isArray);
        EXPECT_NE (call->typeSpecifier->arraySize, nullptr);
        EXPECT_EQ (call->arguments.size(), 3u);
    }
    {
        const auto p = parse ("struct { float x ; } s ;");
        auto* list = onlyDeclaration<GLSLDeclarationList> (p);
        ASSERT_NE (list, nullptr) << p.log;
        // A struct without name gets the same placeholder as a missing variable name, while the
        // real variable s keeps its own.
        EXPECT_EQ (text (list->type->as<GLSLStructSpecifier>()->name), "anonym");
        EXPECT_EQ (text (list->variables.at (0)->name), "s");
    }
    {
        const auto p = parse ("precision highp float ;");
        auto* list = onlyDeclaration<GLSLDeclarationList> (p);
        ASSERT_NE (list, nullptr) << p.log;
        // A precision statement becomes a declaration list as well: 60 is "highp", and the
        // variable is a placeholder.
        EXPECT_EQ (list->type->precision->symbol, 60);
        EXPECT_EQ (text (list->variables.at (0)->name), "anonym");
    }
    {
        const auto p = parse ("void f ( ) { a . b ( c ) ; x = a , b , c ; for ( ; ; ) ; return ; }");
        auto* function = onlyDeclaration<GLSLFunctionDefinition> (p);
        ASSERT_NE (function, nullptr) << p.log;
        const auto& statements = function->body->statements->statements;
        ASSERT_EQ (statements.size(), 4u);

        auto* call = statements[0]->as<GLSLExpressionStatement>()->expression->as<GLSLFunctionCall>();
        ASSERT_NE (call, nullptr);
        // A member call has symbol 147. The object a is kept apart from the arguments, which is
        // why only c is counted.
        EXPECT_EQ (call->symbol, 147);
        EXPECT_EQ (text (call->name), "b");
        EXPECT_NE (call->object, nullptr);
        EXPECT_EQ (call->arguments.size(), 1u);

        auto* comma = statements[1]->as<GLSLExpressionStatement>()->expression->as<GLSLExpressionList>();
        ASSERT_NE (comma, nullptr);
        // The assignment binds tighter than the comma, so the flat list holds "x = a", "b" and
        // "c".
        EXPECT_EQ (comma->expressions.size(), 3u);

        auto* loop = statements[2]->as<GLSLForStatement>();
        ASSERT_NE (loop, nullptr);
        // In "for ( ; ; )" the init part is a statement with a null expression, whereas condition
        // and increment are themselves null.
        EXPECT_EQ (loop->init->as<GLSLExpressionStatement>()->expression, nullptr);
        EXPECT_EQ (loop->condition, nullptr);
        EXPECT_EQ (loop->increment, nullptr);
        // The lone ";" as body still makes a statement node.
        EXPECT_NE (loop->body->as<GLSLExpressionStatement>(), nullptr);

        auto* jump = statements[3]->as<GLSLJumpStatement>();
        ASSERT_NE (jump, nullptr);
        // 74 is "return"; the node holds its keyword even when no value follows.
        EXPECT_EQ (jump->symbol, 74);
        EXPECT_NE (jump->keyword, nullptr);
    }
}

// In the one-line sources positions count from 1: in "float x = ;" the ";" is the 11th character.
// The offending token shows its text if it has one, the symbol before it shows only its name, and
// the "following" part is left out when the error comes first, as with "double".
TEST (GLSLParser, ReportsSyntaxErrorsWithLineAndPosition)
{
    struct Case
    {
        const char* source;
        const char* log;
    };
    // In the last source the first struct makes S a type name, so the second S arrives as
    // TYPE-NAME, which cannot follow "struct".
    for (const auto& c : {
             Case { "float x = ;", "Error in line 1 near position 11:\nunexpected symbol ';' following symbol '='\n" },
             Case { "float x = 1.0;\nfloat y z;", "Error in line 2 near position 10:\nunexpected symbol 'IDENTIFIER'(= 'z') following symbol 'IDENTIFIER'\n" },
             Case { "invariant gl_Position ;", "Error in line 1 near position 23:\nunexpected symbol ';' following symbol 'IDENTIFIER'\n" },
             Case { "double d;", "Error in line 1 near position 1:\nunexpected symbol 'RESERVED-KEYWORD'(= 'double')\n" },
             Case { "float f = a @ b;", "Error in line 1 near position 13:\nunexpected symbol ''(= '@') following symbol 'IDENTIFIER'\n" },
             Case { "struct S { float a; }; struct S { float b; };", "Error in line 1 near position 31:\nunexpected symbol 'TYPE-NAME'(= 'S') following symbol 'struct'\n" },
         })
    {
        const auto p = parse (c.source);
        // After a syntax error no partial tree is returned.
        EXPECT_EQ (p.root, nullptr) << c.source;
        EXPECT_EQ (p.log, c.log) << c.source;
    }
}

TEST (GLSLParser, TypeNamesCarryOverBetweenSourcesOfOneMap)
{
    // Has to outlive both parsers, which work on it through a pointer.
    TypeNameMap names;
    ASSERT_NE (parse ("struct Light { vec3 c; };", &names).translation(), nullptr);
    const auto p = parse ("Light l;", &names);
    auto* list = onlyDeclaration<GLSLDeclarationList> (p);
    ASSERT_NE (list, nullptr) << p.log;
    // 143 is TYPE-NAME. With a fresh map "Light" would be an identifier, and state 0 has no entry
    // for that.
    EXPECT_EQ (list->type->symbol, 143);
}

// A typed pop removes the top node whether or not its class fits. On a match the caller owns the
// result; on a mismatch the node is gone and the caller has nothing to free.
TEST (GLSLParser, TypedPopsDeleteAMismatchingNode)
{
    std::istringstream empty;
    GLSLParser parser (empty, nullptr);
    // Outlives the nodes built from it here.
    const StringGenericToken f (142, "f");

    parser.pushNode (new GLSLFunctionCall (&f));
    std::unique_ptr<GLSLExpression> call (parser.popNodeAs<GLSLExpression>());
    EXPECT_NE (call, nullptr);
    EXPECT_EQ (parser.getNumNodes(), 0);

    parser.pushNode (new GLSLTypeSpecifier ("S"));
    parser.pushNode (new GLSLPrimaryExpression (&f));
    // The top is a primary expression, not a variable: the result is null, yet the count drops
    // from 2 to 1 and the type specifier below is untouched.
    EXPECT_EQ (parser.popNodeAs<GLSLVariable>(), nullptr);
    EXPECT_EQ (parser.getNumNodes(), 1);
    std::unique_ptr<GLSLTypeSpecifier> type (parser.popNodeAs<GLSLTypeSpecifier>());
    EXPECT_NE (type, nullptr);
    // The stack is empty by now; a pop gives null and the count stays 0.
    EXPECT_EQ (parser.popNodeAs<GLSLVariable>(), nullptr);
    EXPECT_EQ (parser.getNumNodes(), 0);
}

TEST (GLSLParser, AMissingChildFailsTheReduction)
{
    // A function definition whose body is of the wrong class.
    std::istringstream empty;
    GLSLParser parser (empty, nullptr);
    const StringGenericToken f (142, "f");
    // Pushed as a parse would do it, prototype before body, so the body is on top and is popped
    // first.
    parser.pushNode (new GLSLFunctionPrototype (&f, new GLSLTypeSpecifier ("float")));
    parser.pushNode (new GLSLPrimaryExpression (&f));

    SymbolEntry body (161, nullptr), prototype (160, nullptr);
    // The entries stand in the order in which they leave the parse stack, last symbol first: the
    // body 161, then the prototype 160.
    EXPECT_FALSE (parser.expandParseTree (7, { &body, &prototype }));
    EXPECT_EQ (parser.getLog(), "GLSLParser::expandParseTree(): error in case 7!\n");
    // Both nodes are off the stack even though the reduction failed; the valid prototype is not
    // left behind.
    EXPECT_EQ (parser.getNumNodes(), 0);

    // Rules without an action of their own, and numbers outside the grammar, change nothing.
    parser.pushNode (new GLSLPrimaryExpression (&f));
    SymbolEntry only (180, nullptr);
    EXPECT_TRUE (parser.expandParseTree (58, { &only }));
    EXPECT_TRUE (parser.expandParseTree (236, { &only }));
    EXPECT_TRUE (parser.expandParseTree (-1, { &only }));
    EXPECT_TRUE (parser.expandParseTree (7, { &only })); // entry count differs from the body
    // Four calls returned true and the single node is still there.
    EXPECT_EQ (parser.getNumNodes(), 1);
}

/** A parser fed with ready-made tokens: the lexer makes no annotation tokens of its own. */
class TokenListParser : private SourceText, public GLSLParser
{
public:
    // The stream stays empty and serves only to construct the base; the tokens come from the
    // overridden nextToken. This object takes over the tokens in the list.
    explicit TokenListParser (std::vector<Token*> tokensToUse)
        : SourceText {}, GLSLParser (stream, nullptr), tokens (std::move (tokensToUse))
    {
    }

    // Tokens already handed out belong to the parser, so only those from next onwards are deleted.
    // Some remain when a parse stops early.
    ~TokenListParser() override
    {
        for (size_t i = next; i < tokens.size(); ++i)
            delete tokens[i];
    }

    // Null after the last token stands for the end of input. Moving next on is also what passes
    // the token's ownership to the caller.
    Token* nextToken() override { return next < tokens.size() ? tokens[next++] : nullptr; }

private:
    std::vector<Token*> tokens;
    // Index of the first token not yet handed out, and so the border between the tokens of the
    // parser and those of this class.
    size_t next = 0;
};

// Builds the tokens of "uniform float exposure ;", with 149 in front and 150 behind on request.
// The callback picks the token class, so the same symbols can come with a fitting or an unfitting
// one. The caller must pass the result to an owner such as TokenListParser.
std::vector<Token*> annotatedDeclaration (bool leading, bool trailing, Token* (*makeAnnotation) (int symbol))
{
    std::vector<Token*> tokens;
    if (leading)
        tokens.push_back (makeAnnotation (149));
    tokens.push_back (new StringGenericToken (51, "uniform"));
    tokens.push_back (new StringGenericToken (80, "float"));
    tokens.push_back (new StringGenericToken (142, "exposure"));
    tokens.push_back (new Token (33));
    if (trailing)
        tokens.push_back (makeAnnotation (150));
    return tokens;
}

Token* annotation (int symbol)
{
    return new AnnotationToken (symbol);
}
// Carries the symbol of an annotation in another token class. The tables see only the symbol and
// accept it, so the mismatch surfaces when the tree is built.
Token* textToken (int symbol)
{
    return new StringGenericToken (symbol, "range 0 1");
}

TEST (GLSLParser, KeepsTheAnnotationsOfADeclaration)
{
    struct Case
    {
        bool leading, trailing;
    };
    for (const auto& c : { Case { true, false }, Case { false, true }, Case { true, true } })
    {
        TokenListParser parser (annotatedDeclaration (c.leading, c.trailing, annotation));
        std::unique_ptr<ParseTreeNode> root (parser.parse());
        ASSERT_NE (root, nullptr) << parser.getLog();
        auto* list = root->as<GLSLTranslation>()->declarations.at (0)->as<GLSLDeclarationList>();
        ASSERT_NE (list, nullptr);
        // Checks the absent side too: a leading annotation must not turn up as the trailing one,
        // nor the other way round.
        EXPECT_EQ (list->leadingAnnotation != nullptr, c.leading);
        EXPECT_EQ (list->trailingAnnotation != nullptr, c.trailing);
        if (c.leading)
        {
            EXPECT_EQ (list->leadingAnnotation->symbol, 149);
        }
        if (c.trailing)
        {
            EXPECT_EQ (list->trailingAnnotation->symbol, 150);
        }
    }
}

// The sequence is valid for the tables: 149 leads to state 1, the declaration to state 44, and the
// end of input reduces by rule 129. The action of that rule finds a token that is no annotation,
// so the parse fails there and returns no tree.
TEST (GLSLParser, AnAnnotationOfAnotherTokenClassFailsTheParse)
{
    TokenListParser parser (annotatedDeclaration (true, false, textToken));
    std::unique_ptr<ParseTreeNode> root (parser.parse());
    EXPECT_EQ (root, nullptr);
    // The failing rule's number is the whole log; no "accepted" line follows.
    EXPECT_EQ (parser.getLog(), "GLSLParser::expandParseTree(): error in case 129!\n");
}

TEST (GLSLParser, ReadsAFileAndThrowsForAMissingOne)
{
    // A path instead of a stream selects the constructor that opens the file itself.
    GLSLParser parser (VIMOR_TEST_DATA_DIR "/Grammar/GLSLParser/interfaces.kglsl", nullptr);
    std::unique_ptr<ParseTreeNode> root (parser.parse());
    ASSERT_NE (root, nullptr) << parser.getLog();
    EXPECT_NE (root->as<GLSLTranslation>(), nullptr);

    // The exception comes from the constructor, before there is a parser to ask for a log.
    EXPECT_THROW (GLSLParser (VIMOR_TEST_DATA_DIR "/Grammar/GLSLParser/missing.kglsl", nullptr), std::runtime_error);
}

// Counterpart to the mismatch test: a request for a base class must return the derived node
// instead of deleting it, since reductions ask for "a statement" or "a type" without knowing which
// kind was built.
TEST (GLSLParser, TypedPopsAcceptDerivedClasses)
{
    std::istringstream empty;
    GLSLParser parser (empty, nullptr);
    const StringGenericToken s (142, "S");

    parser.pushNode (new GLSLForStatement (nullptr, nullptr));
    std::unique_ptr<GLSLStatement> statement (parser.popNodeAs<GLSLStatement>());
    EXPECT_NE (statement, nullptr);

    // 75 is "struct". Keyword and name are locals that live longer than the specifier made from
    // them.
    const Token keyword (75);
    parser.pushNode (new GLSLStructSpecifier (&keyword, &s, nullptr, nullptr));
    std::unique_ptr<GLSLTypeSpecifier> type (parser.popNodeAs<GLSLTypeSpecifier>());
    EXPECT_NE (type, nullptr);
    EXPECT_EQ (parser.getNumNodes(), 0);
}

TEST (GLSLParser, DeeplyNestedSourcesParseOrFailCleanly)
{
    // A depth of 2 gives "float x = ((1.0));".
    auto nested = [] (int depth) {
        return "float x = " + std::string ((size_t) depth, '(') + "1.0" + std::string ((size_t) depth, ')') + ";";
    };

    const auto deep = parse (nested (1000));
    EXPECT_NE (deep.translation(), nullptr) << deep.log;

    // All 20000 opening parentheses must be shifted before the first can be reduced, so the parse
    // stack itself grows with the depth. The parse has to end with a log message rather than run
    // on.
    const auto tooDeep = parse (nested (20000));
    EXPECT_EQ (tooDeep.root, nullptr);
    // The log is cut to 200 characters so that a failure stays readable.
    EXPECT_NE (tooDeep.log.find ("nested more than"), std::string::npos) << tooDeep.log.substr (0, 200);
}

TEST (GLSLParser, LongLeftRecursiveChainsAreBoundedByTreeDepth)
{
    // a+a+a... and a.b.c... nest to the left: the parse stack stays flat while the tree deepens.
    auto chain = [] (int terms, const std::string& separator) {
        // Writes terms operands with one separator fewer: 3 and "+" give "float f() { return
        // a+a+a; }".
        std::string text = "float f() { return a";
        for (int i = 1; i < terms; ++i)
            text += separator + "a";
        return text + "; }";
    };

    // "+" builds binary expressions and "." member selections, two different rules that both
    // deepen the tree by one level per term.
    for (const std::string separator : { "+", "." })
    {
        // 500 terms stay well below the limit of 2000 levels.
        const auto fine = parse (chain (500, separator));
        EXPECT_NE (fine.translation(), nullptr) << separator << ": " << fine.log.substr (0, 200);

        const auto tooDeep = parse (chain (200000, separator));
        EXPECT_EQ (tooDeep.root, nullptr);
        // The message has to name the syntax tree: a limit on the parse stack would not catch
        // these chains, because each term is reduced before the next is read.
        EXPECT_NE (tooDeep.log.find ("the syntax tree is nested more than 2000 levels deep"), std::string::npos)
            << separator << ": " << tooDeep.log.substr (0, 200);
    }
}
} // namespace glslParserTest
