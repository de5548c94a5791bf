// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/ShaderLanguage/Tree/GLSLTree.h"

#include "TreeBuilders.h"

#include <gtest/gtest.h>

#include <memory>

namespace glslNodeTest
{
using namespace kglsl;
using namespace kglsl::treeBuilders;

// Checks what the tree's constructors and builder helpers put into nodes: symbols, tokens, type
// codes and the parts that stay null. Class tests through as<>() are tried on base, derived and
// unrelated classes. Most nodes come from the builders and are owned by a unique_ptr, while some
// are plain locals. The last test builds very deep trees only to destroy them.
TEST (GLSLNodeTest, VariableBuiltFromNameAndSize)
{
    GLSLVariable array ("weights", 4);
    EXPECT_EQ (array.symbol, glslSymbols::identifier);
    EXPECT_EQ (array.name->value, "weights");
    EXPECT_TRUE (array.isArray);
    // The size is an expression node, not a number, so 4 has to be found as the text "4" in a
    // constant token.
    auto* size = array.arraySize != nullptr ? array.arraySize->as<GLSLPrimaryExpression>() : nullptr;
    ASSERT_NE (size, nullptr);
    auto* constant = size->token->as<ConstantToken>();
    ASSERT_NE (constant, nullptr);
    EXPECT_EQ (constant->value, "4");
    EXPECT_EQ (constant->symbol, glslSymbols::intConstant);
    EXPECT_EQ (constant->numberKind, ConstantToken::integerNumber);
    EXPECT_EQ (constant->radix, ConstantToken::decimal);
    EXPECT_EQ (array.initializer, nullptr);
    EXPECT_EQ (array.semantic, nullptr);

    // A size of 0 means no array: no size expression is built.
    GLSLVariable plain ("x", 0);
    EXPECT_FALSE (plain.isArray);
    EXPECT_EQ (plain.arraySize, nullptr);
}

TEST (GLSLNodeTest, TypeCodesAndClassTests)
{
    std::unique_ptr<GLSLNode> raw (new GLSLRawCodeStatement ("x;"));
    // A raw code statement reports the type code of a simple statement, so the code cannot tell
    // the two apart; as<>() can.
    EXPECT_EQ (raw->getNodeType(), glslSimpleStatement);
    EXPECT_NE (raw->as<GLSLRawCodeStatement>(), nullptr);
    EXPECT_NE (raw->as<GLSLSimpleStatement>(), nullptr);
    EXPECT_NE (raw->as<GLSLStatement>(), nullptr);
    EXPECT_EQ (raw->as<GLSLCompoundStatement>(), nullptr);

    std::unique_ptr<GLSLTypeQualifier> qualifier (qualifiers ("out", "flat", layout ("location", "1")));
    EXPECT_EQ (qualifier->getNodeType(), glslTypeQualifier);
    EXPECT_EQ (qualifier->storage->getNodeType(), glslStorageQualifier);
    EXPECT_EQ (qualifier->interpolation->getNodeType(), glslInterpolationQualifier);
    EXPECT_EQ (qualifier->layout->getNodeType(), glslLayoutQualifier);
    EXPECT_NE (qualifier->layout->as<GLSLQualifier>(), nullptr);
    // A layout qualifier is a GLSLQualifier but not a GLSLTypeQualifier, which is the node that
    // groups the single qualifiers.
    EXPECT_EQ (qualifier->layout->as<GLSLTypeQualifier>(), nullptr);
    EXPECT_EQ (qualifier->symbol, glslSymbols::unnamed);
    EXPECT_EQ (qualifier->token->symbol, glslSymbols::unnamed);

    std::unique_ptr<GLSLDeclarationList> structure (structDeclaration ("S", { declare (type ("float"), { var ("a") }) }));
    EXPECT_EQ (structure->getNodeType(), glslDeclarationList);
    EXPECT_EQ (structure->type->getNodeType(), glslStructSpecifier);
    EXPECT_NE (structure->type->as<GLSLTypeSpecifier>(), nullptr);
    EXPECT_NE (structure->as<GLSLExternalDeclaration>(), nullptr);
    // A declaration list is an external declaration and never passes as a statement; inside a
    // function it needs a declaration statement around it.
    EXPECT_EQ (structure->as<GLSLStatement>(), nullptr);

    std::unique_ptr<GLSLExpression> sum (binary ("+", id ("a"), id ("b")));
    EXPECT_EQ (sum->getNodeType(), glslBinaryExpression);
    EXPECT_EQ (sum->symbol, glslSymbols::plus);
    EXPECT_NE (sum->as<GLSLExpression>(), nullptr);
    EXPECT_EQ (sum->as<GLSLAssignmentExpression>(), nullptr);
}

TEST (GLSLNodeTest, LayoutQualifierKeepsItsEntries)
{
    std::unique_ptr<GLSLLayoutQualifier> l (layout ("location", "0"));
    EXPECT_EQ (l->symbol, glslSymbols::layoutKeyword);
    EXPECT_EQ (l->token->symbol, glslSymbols::layoutKeyword);
    EXPECT_EQ (l->name->value, "location");
    ASSERT_EQ (l->ids.size(), 1u);
    EXPECT_EQ (l->ids[0].first->value, "location");
    EXPECT_EQ (l->ids[0].second->value, "0");
    EXPECT_NE (l->ids[0].first, l->name); // clones, not shared
}

TEST (GLSLNodeTest, StatementSymbolsAndScopes)
{
    std::unique_ptr<GLSLStatement> returnValue (jump ("return", id ("x")));
    EXPECT_EQ (returnValue->symbol, glslSymbols::returnKeyword);
    // A return with a value has no keyword token, while a bare return has one. The symbol is set
    // for the value form too, so it is the field to test for the kind of jump.
    EXPECT_EQ (static_cast<GLSLJumpStatement&> (*returnValue).keyword, nullptr);

    std::unique_ptr<GLSLStatement> bareReturn (jump ("return"));
    EXPECT_NE (static_cast<GLSLJumpStatement&> (*bareReturn).keyword, nullptr);
    EXPECT_EQ (nodeToString (bareReturn.get()), "return;\n");

    // A label without an expression is the default label; with one it is a case label.
    GLSLCaseLabel defaultLabel (nullptr);
    EXPECT_EQ (defaultLabel.symbol, glslSymbols::defaultKeyword);
    GLSLCaseLabel caseLabel (num ("1"));
    EXPECT_EQ (caseLabel.symbol, glslSymbols::caseKeyword);

    std::unique_ptr<GLSLCompoundStatement> scoped (block ({}, true));
    EXPECT_TRUE (scoped->newScope);
    // An empty block has a null statement list, not an empty one, so code that walks blocks must
    // check for null first.
    EXPECT_EQ (scoped->statements, nullptr);
    std::unique_ptr<GLSLCompoundStatement> body (block ({}));
    EXPECT_FALSE (body->newScope);

    GLSLStatementList parsed (statement (id ("x")));
    EXPECT_EQ (parsed.symbol, glslSymbols::comma);
    // Adding null is ignored, so the count stays at 1.
    parsed.addStatement (nullptr);
    EXPECT_EQ (parsed.statements.size(), 1u);
}

TEST (GLSLNodeTest, NameTokensMustBeNames)
{
    // This token has the identifier symbol but is a plain Token without text. The nodes below
    // therefore leave name and field null instead of treating it as a string token.
    const Token bare (glslSymbols::identifier);
    GLSLFunctionCall call (&bare);
    EXPECT_NE (call.token, nullptr);
    EXPECT_EQ (call.name, nullptr);

    GLSLPostfixExpression selection (id ("v"), &bare);
    EXPECT_EQ (selection.field, nullptr);
    // The selection's own token is the dot, whatever token was given for the field.
    EXPECT_EQ (selection.token->symbol, glslSymbols::dot);
}

TEST (GLSLNodeTest, DeepTreesAreDestroyedWithoutRecursion)
{
    // Far deeper than any stack would hold if each level cost a destructor frame.
    constexpr int depth = 500000;

    GLSLExpression* expression = id ("x");
    // Each round wraps the previous tree, unary on even and binary on odd rounds with the chain as
    // left operand, so both node kinds take part in the deep chain.
    for (int i = 0; i < depth; ++i)
        expression = i % 2 == 0 ? unary ("-", expression) : binary ("+", expression, num ("1"));

    std::unique_ptr<GLSLNode> deepExpression (statement (expression));
    // Destroys the chain here; if that recursed once per level, the stack would overflow and end
    // the test program.
    deepExpression.reset();

    GLSLStatement* statementNode = statement (id ("y"));
    // Alternates blocks, which hold the child in a list, with if statements, which hold it
    // directly. The cast gives both branches of the conditional operator a common pointer type.
    for (int i = 0; i < depth; ++i)
        statementNode = i % 2 == 0 ? static_cast<GLSLStatement*> (block ({ statementNode }, true))
                                   : new GLSLSelectionStatement (id ("c"), statementNode, nullptr);

    std::unique_ptr<GLSLNode> deepStatements (statementNode);
    deepStatements.reset();
    // There is no value to compare: reaching this line is the result.
    SUCCEED();
}
} // namespace glslNodeTest
