// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/ShaderLanguage/Rewriting/Rewriter.h"

#include "Libraries/ShaderLanguage/Lexer/GLSLTerminals.h"
#include "Libraries/ShaderLanguage/Tree/GLSLTree.h"

namespace kglsl
{
// Builds a new shader tree from an existing one, node by node. rewrite dispatches through accept
// to the visit for the node's class; that visit rewrites the children with rewriteAs or
// rewriteAll, builds a node around them and leaves it in result, from which rewrite hands it to
// the caller. Children go through the same virtual dispatch, so a subclass's override takes effect
// in nested nodes too. The order in which a visit rewrites its children matters to subclasses that
// keep state, such as a scope stack.
Rewriter::~Rewriter()
{
    // A finished outermost rewrite puts back the null it found, so a node is left here when a
    // visit ran without rewrite, for example through a direct accept.
    destroy (result);
}

// Runs one visit with result set aside, so calls can nest: if a parent's visit has already stored
// P, the child's rewrite saves P, collects the child's product C, puts P back and returns C.
GLSLNode* Rewriter::rewrite (GLSLNode* node)
{
    if (node == nullptr)
        return nullptr;

    // A visit may rewrite children before or after it stores its own product.
    auto* enclosing = result;
    // Cleared so that a visit that stores nothing yields null; otherwise the parent's pending
    // product would be returned as the child's and end up with two owners.
    result = nullptr;
    node->accept (*this);

    auto* product = result;
    result = enclosing;
    return product;
}

Token* Rewriter::cloneToken (const Token* token)
{
    return token != nullptr ? token->clone() : nullptr;
}

StringGenericToken* Rewriter::cloneName (const Token* token)
{
    // The class is checked before the cast below, so a token of another class gives null instead
    // of a wrongly typed pointer.
    if (token == nullptr || token->as<StringGenericToken>() == nullptr)
        return nullptr;

    return static_cast<StringGenericToken*> (token->clone());
}

// Defined here because the header only forward-declares GLSLNode, and delete needs the complete
// type to run its destructor.
void Rewriter::destroy (GLSLNode* node) noexcept
{
    delete node;
}

//==============================================================================
void Rewriter::visitCompoundStatement (GLSLCompoundStatement& node)
{
    result = new GLSLCompoundStatement (rewriteAs (node.statements), node.newScope);
}

void Rewriter::visitRawCodeStatement (GLSLRawCodeStatement& node)
{
    result = new GLSLRawCodeStatement (node.code);
}

void Rewriter::visitWhileStatement (GLSLWhileStatement& node)
{
    // The local fixes the order: C++ does not specify in which order constructor arguments are
    // evaluated, so two rewriteAs calls in one argument list could run body first. The locals in
    // the visits below serve the same purpose.
    auto* condition = rewriteAs (node.condition);
    result = new GLSLWhileStatement (condition, rewriteAs (node.body));
}

void Rewriter::visitSwitchStatement (GLSLSwitchStatement& node)
{
    auto* expression = rewriteAs (node.expression);
    result = new GLSLSwitchStatement (expression, rewriteAs (node.body));
}

// A missing else branch stays null, because rewriteAs passes null through.
void Rewriter::visitSelectionStatement (GLSLSelectionStatement& node)
{
    auto* condition = rewriteAs (node.condition);
    auto* thenStatement = rewriteAs (node.thenStatement);
    result = new GLSLSelectionStatement (condition, thenStatement, rewriteAs (node.elseStatement));
}

void Rewriter::visitJumpStatement (GLSLJumpStatement& node)
{
    // Without a keyword the constructor gives the symbol of `return`.
    result = new GLSLJumpStatement (node.keyword, rewriteAs (node.value));
}

void Rewriter::visitForStatement (GLSLForStatement& node)
{
    // init goes first so that a subclass tracking names has entered the loop variable before the
    // other parts are rewritten: in `for (int i = 0; i < 4; ++i)` they all may use i.
    auto* init = rewriteAs (node.init);
    auto* increment = rewriteAs (node.increment);
    auto* condition = rewriteAs (node.condition);
    // The constructor takes only condition and increment; init and body are set as fields, body
    // being rewritten last.
    auto* copy = new GLSLForStatement (condition, increment);
    copy->init = init;
    copy->body = rewriteAs (node.body);
    result = copy;
}

void Rewriter::visitExpressionStatement (GLSLExpressionStatement& node)
{
    result = new GLSLExpressionStatement (rewriteAs (node.expression));
}

void Rewriter::visitDoWhileStatement (GLSLDoWhileStatement& node)
{
    auto* body = rewriteAs (node.body);
    result = new GLSLDoWhileStatement (body, rewriteAs (node.condition));
}

void Rewriter::visitDeclarationStatement (GLSLDeclarationStatement& node)
{
    result = new GLSLDeclarationStatement (rewriteAs (node.declaration));
}

void Rewriter::visitCaseLabel (GLSLCaseLabel& node)
{
    result = new GLSLCaseLabel (rewriteAs (node.value));
}

void Rewriter::visitStatementList (GLSLStatementList& node)
{
    auto* copy = new GLSLStatementList();
    rewriteAll (copy->statements, node.statements);
    result = copy;
}

void Rewriter::visitFunctionCall (GLSLFunctionCall& node)
{
    GLSLFunctionCall* copy = nullptr;

    // A call is built from either a name or a type specifier. The name takes precedence, and the
    // type specifier is rewritten only without one.
    if (node.name != nullptr)
        copy = new GLSLFunctionCall (node.name);
    else
        copy = new GLSLFunctionCall (rewriteAs (node.typeSpecifier));

    copy->object = rewriteAs (node.object);
    // Positions are kept: if the second of three arguments disappears, the copy still has three
    // elements, the middle one null.
    rewriteAll (copy->arguments, node.arguments);
    result = copy;
}

void Rewriter::visitExpressionList (GLSLExpressionList& node)
{
    auto* copy = new GLSLExpressionList();
    rewriteAll (copy->expressions, node.expressions);
    result = copy;
}

void Rewriter::visitConditionalExpression (GLSLConditionalExpression& node)
{
    auto* condition = rewriteAs (node.condition);
    auto* ifTrue = rewriteAs (node.ifTrue);
    result = new GLSLConditionalExpression (condition, ifTrue, rewriteAs (node.ifFalse));
}

void Rewriter::visitAssignmentExpression (GLSLAssignmentExpression& node)
{
    auto* left = rewriteAs (node.left);
    result = new GLSLAssignmentExpression (node.token, left, rewriteAs (node.right));
}

void Rewriter::visitBinaryExpression (GLSLBinaryExpression& node)
{
    auto* left = rewriteAs (node.left);
    result = new GLSLBinaryExpression (node.token, left, rewriteAs (node.right));
}

void Rewriter::visitUnaryExpression (GLSLUnaryExpression& node)
{
    result = new GLSLUnaryExpression (node.token, rewriteAs (node.operand));
}

void Rewriter::visitPostfixExpression (GLSLPostfixExpression& node)
{
    // The operand is rewritten before the index. cloneName is needed for field because it is
    // assigned directly and the copy must not share the source's token.
    auto* copy = new GLSLPostfixExpression (node.token, rewriteAs (node.operand));
    copy->field = cloneName (node.field);
    copy->index = rewriteAs (node.index);
    result = copy;
}

void Rewriter::visitPrimaryExpression (GLSLPrimaryExpression& node)
{
    // The source decides which constructor is used, not the product: an inner expression that
    // disappears still takes this branch, with a null expression.
    if (node.expression != nullptr)
        result = new GLSLPrimaryExpression (node.token, rewriteAs (node.expression));
    else
        result = new GLSLPrimaryExpression (node.token);
}

void Rewriter::visitStructSpecifier (GLSLStructSpecifier& node)
{
    auto* copy = new GLSLStructSpecifier (node.token, node.name, rewriteAs (node.declarations), node.baseName);
    copy->qualifier = rewriteAs (node.qualifier);
    copy->arraySize = rewriteAs (node.arraySize);
    copy->precision = rewriteAs (node.precision);
    // Derived from the copied size, so a size that disappears in the rewrite also clears the flag.
    copy->isArray = copy->arraySize != nullptr;
    result = copy;
}

void Rewriter::visitTypeSpecifier (GLSLTypeSpecifier& node)
{
    auto* precision = rewriteAs (node.precision);
    // isArray is carried over separately from the size, so an array type without a size expression
    // stays an array with a null arraySize.
    auto* copy = new GLSLTypeSpecifier (node.token, precision, node.isArray, rewriteAs (node.arraySize));
    copy->qualifier = rewriteAs (node.qualifier);
    result = copy;
}

void Rewriter::visitTypeQualifier (GLSLTypeQualifier& node)
{
    auto* storage = rewriteAs (node.storage);
    auto* interpolation = rewriteAs (node.interpolation);
    result = new GLSLTypeQualifier (storage, interpolation, rewriteAs (node.layout), node.invariant);
}

void Rewriter::visitStorageQualifier (GLSLStorageQualifier& node)
{
    result = new GLSLStorageQualifier (node.token, node.centroid);
}

void Rewriter::visitPrecisionQualifier (GLSLPrecisionQualifier& node)
{
    result = new GLSLPrecisionQualifier (node.token);
}

void Rewriter::visitParameterQualifier (GLSLParameterQualifier& node)
{
    result = new GLSLParameterQualifier (node.token);
}

void Rewriter::visitLayoutQualifier (GLSLLayoutQualifier& node)
{
    // The constructor enters a first entry; the copy holds exactly the visited node's entries.
    auto* copy = new GLSLLayoutQualifier (nullptr);
    copy->ids.clear();
    copy->name = cloneName (node.name);

    // Each pair keeps its place. For `location = 0` both tokens are cloned; an identifier without
    // a value keeps a null value. The cast relies on clone returning a token of the same class.
    for (const auto& [identifier, value] : node.ids)
        copy->ids.emplace_back (cloneName (identifier), value != nullptr ? static_cast<ConstantToken*> (value->clone()) : nullptr);

    result = copy;
}

void Rewriter::visitInterpolationQualifier (GLSLInterpolationQualifier& node)
{
    result = new GLSLInterpolationQualifier (node.token);
}

void Rewriter::visitFunctionPrototype (GLSLFunctionPrototype& node)
{
    // The return type is rewritten before the parameters, which follow in declaration order.
    auto* copy = new GLSLFunctionPrototype (node.name, rewriteAs (node.returnType));
    rewriteAll (copy->parameters, node.parameters);
    result = copy;
}

void Rewriter::visitParameter (GLSLParameter& node)
{
    auto* type = rewriteAs (node.type);
    auto* qualifier = rewriteAs (node.qualifier);
    result = new GLSLParameter (type, qualifier, node.isConst, rewriteAs (node.variable));
}

void Rewriter::visitVariable (GLSLVariable& node)
{
    // The array size is rewritten before the initializer.
    auto* arraySize = rewriteAs (node.arraySize);
    result = new GLSLVariable (node.name, node.isArray, arraySize, rewriteAs (node.initializer), node.semantic);
}

void Rewriter::visitCondition (GLSLCondition& node)
{
    auto* expression = rewriteAs (node.expression);
    auto* type = rewriteAs (node.type);

    // The constructor that takes a type also takes a name, so a condition without a name is built
    // from its expression alone and gets its type through the field.
    if (node.name != nullptr)
    {
        result = new GLSLCondition (type, node.name, expression);
        return;
    }

    auto* copy = new GLSLCondition (expression);
    copy->type = type;
    result = copy;
}

void Rewriter::visitFunctionDeclaration (GLSLFunctionDeclaration& node)
{
    result = new GLSLFunctionDeclaration (rewriteAs (node.prototype));
}

void Rewriter::visitFieldDeclaration (GLSLFieldDeclaration& node)
{
    auto* qualifier = rewriteAs (node.qualifier);
    // The members are rewritten before the instance, which is set afterwards as a field.
    auto* copy = new GLSLFieldDeclaration (qualifier, node.blockName, rewriteAs (node.members));
    copy->instance = rewriteAs (node.instance);
    result = copy;
}

void Rewriter::visitStructDeclarationList (GLSLStructDeclarationList& node)
{
    // The null argument is only a placeholder: rewriteAll resizes the list to the source's length
    // and sets each slot, so an empty source gives an empty list.
    auto* copy = new GLSLStructDeclarationList (nullptr);
    rewriteAll (copy->declarations, node.declarations);
    result = copy;
}

void Rewriter::visitDeclarationList (GLSLDeclarationList& node)
{
    auto* copy = new GLSLDeclarationList (rewriteAs (node.type), nullptr);
    // Taken from the rewritten type rather than the visited node, so a type replaced by an
    // override also determines the symbol; a type that disappeared gives unnamed.
    copy->symbol = copy->type != nullptr ? copy->type->symbol : glslSymbols::unnamed;
    rewriteAll (copy->variables, node.variables);
    result = copy;
}

void Rewriter::visitFunctionDefinition (GLSLFunctionDefinition& node)
{
    // The body comes first, so an override that gathers facts there has them when the prototype is
    // rewritten. ScopeAwareRewriter replaces this visit because it needs the opposite order.
    auto* body = rewriteAs (node.body);
    result = new GLSLFunctionDefinition (rewriteAs (node.prototype), body);
}

void Rewriter::visitTranslation (GLSLTranslation& node)
{
    auto* copy = new GLSLTranslation();
    // Top-level declarations are rewritten in source order; one that disappears leaves a null
    // element, so indices still match the source.
    rewriteAll (copy->declarations, node.declarations);
    result = copy;
}
} // namespace kglsl
