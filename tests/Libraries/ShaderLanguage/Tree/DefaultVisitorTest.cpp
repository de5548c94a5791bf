// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/ShaderLanguage/Tree/DefaultVisitor.h"

#include "TreeBuilders.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace defaultVisitorTest
{
using namespace kglsl;
using namespace kglsl::treeBuilders;

// Records the primary expressions and a few statement kinds in visiting order.
struct OrderRecorder : DefaultVisitor
{
    // Records before descending, so a node comes ahead of its children in the list; the other
    // overrides keep the same order.
    void visitPrimaryExpression (GLSLPrimaryExpression& node) override
    {
        seen.push_back (tokenText (node.token));
        DefaultVisitor::visitPrimaryExpression (node);
    }

    void visitExpressionStatement (GLSLExpressionStatement& node) override
    {
        seen.push_back ("statement");
        DefaultVisitor::visitExpressionStatement (node);
    }

    void visitDeclarationStatement (GLSLDeclarationStatement& node) override
    {
        seen.push_back ("declaration");
        DefaultVisitor::visitDeclarationStatement (node);
    }

    void visitTypeSpecifier (GLSLTypeSpecifier& node) override
    {
        seen.push_back ("type " + tokenText (node.token));
        DefaultVisitor::visitTypeSpecifier (node);
    }

    // A struct specifier is also a type specifier, but it is recorded under its own label to show
    // which visit it reaches.
    void visitStructSpecifier (GLSLStructSpecifier& node) override
    {
        seen.push_back ("struct " + tokenText (node.name));
        DefaultVisitor::visitStructSpecifier (node);
    }

    std::vector<std::string> seen;
};

// Takes ownership of the root and destroys the tree on return. The result stays valid because it
// holds strings, not nodes.
std::vector<std::string> visitOrder (GLSLNode* root)
{
    std::unique_ptr<GLSLNode> owner (root);
    OrderRecorder recorder;
    root->accept (recorder);
    return recorder.seen;
}

// For a[i] the index i comes before a. The function name f and the operators are missing from the
// list because they are not primary expressions.
TEST (DefaultVisitorTest, VisitsIndexBeforeOperandAndLeftBeforeRight)
{
    // x = a[i] + f(b)
    EXPECT_EQ (visitOrder (assign (id ("x"), binary ("+", index (id ("a"), id ("i")), call ("f", { id ("b") })))),
               (std::vector<std::string> { "x", "i", "a", "b" }));
}

// The initializer w is visited before the size n, although n stands first in the source. The
// variable's own name v is not visited as an expression.
TEST (DefaultVisitorTest, VisitsInitializerBeforeArraySize)
{
    // float v[n] = w;
    EXPECT_EQ (visitOrder (declare (type ("float"), { arrayVar ("v", id ("n"), id ("w")) })),
               (std::vector<std::string> { "type float", "w", "n" }));
}

TEST (DefaultVisitorTest, SkipsAbsentPartsOfAForLoop)
{
    // Only init and body are filled in below; the parts left null must be skipped, not followed.
    auto* loop = new GLSLForStatement (nullptr, nullptr);
    loop->init = new GLSLExpressionStatement (id ("init"));
    loop->body = statement (id ("body"));

    EXPECT_EQ (visitOrder (loop), (std::vector<std::string> { "statement", "init", "statement", "body" }));
}

TEST (DefaultVisitorTest, StructSpecifierHasItsOwnVisit)
{
    // The list has "struct S" but no "type S", so visiting a struct does not also pass through
    // visitTypeSpecifier.
    EXPECT_EQ (visitOrder (structDeclaration ("S", { declare (type ("float"), { var ("a", num ("1.0")) }) })),
               (std::vector<std::string> { "struct S", "type float", "1.0" }));
}

TEST (DefaultVisitorTest, WalksWholeFunctionsInSourceOrder)
{
    auto* tree = translation ({
        function (prototype (type ("float"), "f", { parameter (type ("float"), var ("p")) }),
                  block ({ declareStatement (type ("float"), { var ("y", id ("p")) }),
                           new GLSLSelectionStatement (id ("c"), statement (id ("t")), statement (id ("e"))),
                           jump ("return", conditional (id ("q"), id ("r"), id ("s"))) })),
    });

    // The first two types are the return type and the parameter's. The condition c has no
    // "statement" before it, since it is a bare expression, while the branches t and e are
    // expression statements. The return adds no entry of its own, only its operands q, r and s.
    EXPECT_EQ (visitOrder (tree), (std::vector<std::string> { "type float", "type float", "declaration", "type float", "p",
                                                              "c", "statement", "t", "statement", "e", "q", "r", "s" }));
}
} // namespace defaultVisitorTest
