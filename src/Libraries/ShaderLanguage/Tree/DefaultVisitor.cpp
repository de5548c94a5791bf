// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/ShaderLanguage/Tree/DefaultVisitor.h"

#include "Libraries/ShaderLanguage/Tree/GLSLTree.h"

namespace kglsl
{
// Walks a tree depth first without changing it. Each visit passes its node's children to
// visitChild, which skips null and otherwise calls accept, leading back to the visit for the
// child's class. An override that does not call the default visit, or visitChild itself, cuts the
// walk off below that node. No state is kept here; what a pass collects lives in the subclass.
void DefaultVisitor::visitChild (GLSLNode* node)
{
    if (node != nullptr)
        node->accept (*this);
}

void DefaultVisitor::visitCompoundStatement (GLSLCompoundStatement& node)
{
    visitChild (node.statements);
}

// Raw code has no child nodes, so the walk ends here; a pass that needs the text must override
// this visit.
void DefaultVisitor::visitRawCodeStatement (GLSLRawCodeStatement&)
{
}

void DefaultVisitor::visitWhileStatement (GLSLWhileStatement& node)
{
    visitChild (node.condition);
    visitChild (node.body);
}

void DefaultVisitor::visitSwitchStatement (GLSLSwitchStatement& node)
{
    visitChild (node.expression);
    visitChild (node.body);
}

void DefaultVisitor::visitSelectionStatement (GLSLSelectionStatement& node)
{
    // The condition is visited before either branch, and an absent else branch is skipped by
    // visitChild.
    visitChild (node.condition);
    visitChild (node.thenStatement);
    visitChild (node.elseStatement);
}

void DefaultVisitor::visitJumpStatement (GLSLJumpStatement& node)
{
    visitChild (node.value);
}

void DefaultVisitor::visitForStatement (GLSLForStatement& node)
{
    // Source order, with condition before increment; Rewriter takes increment first, so a pass
    // must not assume that both meet the nodes in the same sequence.
    visitChild (node.init);
    visitChild (node.condition);
    visitChild (node.increment);
    visitChild (node.body);
}

void DefaultVisitor::visitExpressionStatement (GLSLExpressionStatement& node)
{
    visitChild (node.expression);
}

void DefaultVisitor::visitDoWhileStatement (GLSLDoWhileStatement& node)
{
    // The body precedes the condition, as in the source text of a do-while.
    visitChild (node.body);
    visitChild (node.condition);
}

void DefaultVisitor::visitDeclarationStatement (GLSLDeclarationStatement& node)
{
    visitChild (node.declaration);
}

void DefaultVisitor::visitCaseLabel (GLSLCaseLabel& node)
{
    visitChild (node.value);
}

void DefaultVisitor::visitStatementList (GLSLStatementList& node)
{
    // The list is iterated directly, so an override must not add or remove elements of it during
    // the walk, which could invalidate the loop's iterators. The same holds for the other list
    // visits.
    for (auto* statement : node.statements)
        visitChild (statement);
}

void DefaultVisitor::visitFunctionCall (GLSLFunctionCall& node)
{
    // Both are offered because a call may have a type specifier or an object; the one that is
    // absent is null and skipped. Arguments follow from left to right.
    visitChild (node.typeSpecifier);
    visitChild (node.object);

    for (auto* argument : node.arguments)
        visitChild (argument);
}

void DefaultVisitor::visitExpressionList (GLSLExpressionList& node)
{
    for (auto* expression : node.expressions)
        visitChild (expression);
}

void DefaultVisitor::visitConditionalExpression (GLSLConditionalExpression& node)
{
    visitChild (node.condition);
    visitChild (node.ifTrue);
    visitChild (node.ifFalse);
}

void DefaultVisitor::visitAssignmentExpression (GLSLAssignmentExpression& node)
{
    visitChild (node.left);
    visitChild (node.right);
}

void DefaultVisitor::visitBinaryExpression (GLSLBinaryExpression& node)
{
    visitChild (node.left);
    visitChild (node.right);
}

void DefaultVisitor::visitUnaryExpression (GLSLUnaryExpression& node)
{
    visitChild (node.operand);
}

void DefaultVisitor::visitPostfixExpression (GLSLPostfixExpression& node)
{
    // The index is visited before the operand: for `a[i]` a pass meets i first, then a.
    visitChild (node.index);
    visitChild (node.operand);
}

void DefaultVisitor::visitPrimaryExpression (GLSLPrimaryExpression& node)
{
    visitChild (node.expression);
}

void DefaultVisitor::visitStructSpecifier (GLSLStructSpecifier& node)
{
    // The struct's own qualifier, precision and size come before its members, so a pass knows them
    // when the member declarations arrive.
    visitChild (node.qualifier);
    visitChild (node.precision);
    visitChild (node.arraySize);
    visitChild (node.declarations);
}

void DefaultVisitor::visitTypeSpecifier (GLSLTypeSpecifier& node)
{
    visitChild (node.qualifier);
    visitChild (node.precision);
    visitChild (node.arraySize);
}

void DefaultVisitor::visitTypeQualifier (GLSLTypeQualifier& node)
{
    // Interpolation is visited before storage, whereas Rewriter takes storage first.
    visitChild (node.interpolation);
    visitChild (node.storage);
    visitChild (node.layout);
}

void DefaultVisitor::visitStorageQualifier (GLSLStorageQualifier&)
{
}

void DefaultVisitor::visitPrecisionQualifier (GLSLPrecisionQualifier&)
{
}

void DefaultVisitor::visitParameterQualifier (GLSLParameterQualifier&)
{
}

// The entries of a layout are tokens, not nodes, so they are not walked; a pass interested in them
// reads ids in its override.
void DefaultVisitor::visitLayoutQualifier (GLSLLayoutQualifier&)
{
}

void DefaultVisitor::visitInterpolationQualifier (GLSLInterpolationQualifier&)
{
}

void DefaultVisitor::visitFunctionPrototype (GLSLFunctionPrototype& node)
{
    // The name is a token and gets no visit; only the return type and the parameters are walked.
    visitChild (node.returnType);

    for (auto* parameter : node.parameters)
        visitChild (parameter);
}

void DefaultVisitor::visitParameter (GLSLParameter& node)
{
    visitChild (node.type);
    visitChild (node.qualifier);
    // A parameter without a declarator has a null variable, which is skipped.
    visitChild (node.variable);
}

void DefaultVisitor::visitVariable (GLSLVariable& node)
{
    // The initializer comes before the array size, the reverse of Rewriter.
    visitChild (node.initializer);
    visitChild (node.arraySize);
}

void DefaultVisitor::visitCondition (GLSLCondition& node)
{
    // The expression is visited before the type, so a pass that needs the declared type first has
    // to read node.type itself.
    visitChild (node.expression);
    visitChild (node.type);
}

void DefaultVisitor::visitFunctionDeclaration (GLSLFunctionDeclaration& node)
{
    visitChild (node.prototype);
}

void DefaultVisitor::visitFieldDeclaration (GLSLFieldDeclaration& node)
{
    visitChild (node.qualifier);
    visitChild (node.members);
    visitChild (node.instance);
}

void DefaultVisitor::visitStructDeclarationList (GLSLStructDeclarationList& node)
{
    for (auto* declaration : node.declarations)
        visitChild (declaration);
}

void DefaultVisitor::visitDeclarationList (GLSLDeclarationList& node)
{
    // The shared type is visited once, ahead of the variables: `float a, b;` gives the type, then
    // a, then b.
    visitChild (node.type);

    for (auto* variable : node.variables)
        visitChild (variable);
}

void DefaultVisitor::visitFunctionDefinition (GLSLFunctionDefinition& node)
{
    // The prototype comes first, so parameters are met before the body that uses them.
    visitChild (node.prototype);
    visitChild (node.body);
}

void DefaultVisitor::visitTranslation (GLSLTranslation& node)
{
    // Top-level declarations are visited in list order; null elements left by a Rewriter are
    // skipped.
    for (auto* declaration : node.declarations)
        visitChild (declaration);
}
} // namespace kglsl
