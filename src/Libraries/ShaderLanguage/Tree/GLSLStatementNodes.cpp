// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/ShaderLanguage/Tree/GLSLStatementNodes.h"

#include "Libraries/ShaderLanguage/Lexer/GLSLTerminals.h"
#include "Libraries/ShaderLanguage/Lexer/Token.h"
#include "Libraries/ShaderLanguage/Tree/GLSLDeclarationNodes.h"
#include "Libraries/ShaderLanguage/Tree/GLSLExpressionNodes.h"
#include "Libraries/ShaderLanguage/Tree/GLSLNodeVisitor.h"
#include "Libraries/ShaderLanguage/Tree/GLSLTypeNodes.h"

#include <utility>

namespace kglsl
{
// Builds, tears down and dispatches the statement nodes and the loop condition. Constructors store
// the child pointers they are given and thereby take ownership, while tokens are cloned. Each
// detachChildren hands the node's own children to the caller's list, clears the fields and then
// lets the base class add its own. Classes with children call destroyChildren in their own
// destructor, because once a base destructor runs, the derived fields are gone and virtual calls
// no longer reach the derived override. A new child field must therefore be added to
// detachChildren, or it is not handed over.
GLSLStatementList::GLSLStatementList()
    : GLSLNode (glslSymbols::unnamed)
{
}

// Differs from the default constructor in its symbol as well, comma instead of unnamed. A null
// first statement leaves the list empty.
GLSLStatementList::GLSLStatementList (GLSLStatement* firstStatement)
    : GLSLNode (glslSymbols::comma)
{
    addStatement (firstStatement);
}

GLSLStatementList::~GLSLStatementList()
{
    destroyChildren();
}

void GLSLStatementList::addStatement (GLSLStatement* statement)
{
    // Null is dropped without notice, so callers may pass on a missing statement and the list
    // gains no null entry. A stored statement belongs to the list from here on.
    if (statement != nullptr)
        statements.push_back (statement);
}

void GLSLStatementList::detachChildren (std::vector<ParseTreeNode*>& out) noexcept
{
    // Leaves the list empty, so a later call cannot hand over the same statements twice.
    detachNodes (out, statements);
    GLSLNode::detachChildren (out);
}

void GLSLStatementList::accept (GLSLNodeVisitor& visitor) { visitor.visitStatementList (*this); }

GLSLCompoundStatement::GLSLCompoundStatement (GLSLStatementList* statementsToUse, bool opensNewScope)
    : GLSLStatement (glslSymbols::leftBracket), statements (statementsToUse)
{
    newScope = opensNewScope;
}

GLSLCompoundStatement::~GLSLCompoundStatement()
{
    destroyChildren();
}

void GLSLCompoundStatement::detachChildren (std::vector<ParseTreeNode*>& out) noexcept
{
    // A null field is skipped, so a compound statement without a list adds nothing.
    detachNode (out, statements);
    GLSLStatement::detachChildren (out);
}

void GLSLCompoundStatement::accept (GLSLNodeVisitor& visitor) { visitor.visitCompoundStatement (*this); }

GLSLDeclarationStatement::GLSLDeclarationStatement (GLSLDeclaration* declarationToUse)
    : GLSLSimpleStatement (glslSymbols::unnamed), declaration (declarationToUse)
{
}

GLSLDeclarationStatement::~GLSLDeclarationStatement()
{
    destroyChildren();
}

void GLSLDeclarationStatement::detachChildren (std::vector<ParseTreeNode*>& out) noexcept
{
    detachNode (out, declaration);
    GLSLSimpleStatement::detachChildren (out);
}

void GLSLDeclarationStatement::accept (GLSLNodeVisitor& visitor) { visitor.visitDeclarationStatement (*this); }

GLSLExpressionStatement::GLSLExpressionStatement (GLSLExpression* expressionToUse)
    : GLSLSimpleStatement (glslSymbols::semicolon), expression (expressionToUse)
{
}

GLSLExpressionStatement::~GLSLExpressionStatement()
{
    destroyChildren();
}

void GLSLExpressionStatement::detachChildren (std::vector<ParseTreeNode*>& out) noexcept
{
    detachNode (out, expression);
    GLSLSimpleStatement::detachChildren (out);
}

void GLSLExpressionStatement::accept (GLSLNodeVisitor& visitor) { visitor.visitExpressionStatement (*this); }

GLSLSelectionStatement::GLSLSelectionStatement (GLSLExpression* conditionToUse, GLSLStatement* thenToUse, GLSLStatement* elseToUse)
    : GLSLSimpleStatement (glslSymbols::ifKeyword), condition (conditionToUse), thenStatement (thenToUse), elseStatement (elseToUse)
{
}

GLSLSelectionStatement::~GLSLSelectionStatement()
{
    destroyChildren();
}

void GLSLSelectionStatement::detachChildren (std::vector<ParseTreeNode*>& out) noexcept
{
    detachNode (out, condition);
    detachNode (out, thenStatement);
    // Null for an `if` without `else`; detachNode then adds no entry.
    detachNode (out, elseStatement);
    GLSLSimpleStatement::detachChildren (out);
}

void GLSLSelectionStatement::accept (GLSLNodeVisitor& visitor) { visitor.visitSelectionStatement (*this); }

// The body is a statement list and not a compound statement, which is why the printer writes the
// braces of a switch itself.
GLSLSwitchStatement::GLSLSwitchStatement (GLSLExpression* expressionToUse, GLSLStatementList* bodyToUse)
    : GLSLSimpleStatement (glslSymbols::switchKeyword), expression (expressionToUse), body (bodyToUse)
{
}

GLSLSwitchStatement::~GLSLSwitchStatement()
{
    destroyChildren();
}

void GLSLSwitchStatement::detachChildren (std::vector<ParseTreeNode*>& out) noexcept
{
    detachNode (out, expression);
    detachNode (out, body);
    GLSLSimpleStatement::detachChildren (out);
}

void GLSLSwitchStatement::accept (GLSLNodeVisitor& visitor) { visitor.visitSwitchStatement (*this); }

// The value alone decides the kind of label: with an expression the symbol is `case`, with null it
// is `default`.
GLSLCaseLabel::GLSLCaseLabel (GLSLExpression* valueToUse)
    : GLSLSimpleStatement (valueToUse != nullptr ? glslSymbols::caseKeyword : glslSymbols::defaultKeyword), value (valueToUse)
{
}

GLSLCaseLabel::~GLSLCaseLabel()
{
    destroyChildren();
}

void GLSLCaseLabel::detachChildren (std::vector<ParseTreeNode*>& out) noexcept
{
    detachNode (out, value);
    GLSLSimpleStatement::detachChildren (out);
}

void GLSLCaseLabel::accept (GLSLNodeVisitor& visitor) { visitor.visitCaseLabel (*this); }

// The plain form, as in `while (i < 4)`: type and name are not set here.
GLSLCondition::GLSLCondition (GLSLExpression* expressionToUse)
    : GLSLNode (glslSymbols::unnamed), expression (expressionToUse)
{
}

// The declaring form, as in `while (bool b = f())`. The initializer goes into the same field as a
// plain condition, so a visitor tells the forms apart by type and name. If the token is not a
// StringGenericToken, the name stays null although the symbol is still taken from the token.
GLSLCondition::GLSLCondition (GLSLTypeSpecifier* typeToUse, const Token* nameToken, GLSLExpression* initializer)
    : GLSLNode (symbolOf (nameToken, glslSymbols::unnamed)), expression (initializer), type (typeToUse), name (cloneName (nameToken))
{
}

GLSLCondition::~GLSLCondition()
{
    destroyChildren();
    // The name is a cloned token and not a child node, so detachChildren does not cover it and it
    // is deleted separately.
    delete name;
}

void GLSLCondition::detachChildren (std::vector<ParseTreeNode*>& out) noexcept
{
    detachNode (out, expression);
    detachNode (out, type);
    GLSLNode::detachChildren (out);
}

void GLSLCondition::accept (GLSLNodeVisitor& visitor) { visitor.visitCondition (*this); }

GLSLWhileStatement::GLSLWhileStatement (GLSLCondition* conditionToUse, GLSLStatement* bodyToUse)
    : GLSLSimpleStatement (glslSymbols::whileKeyword), condition (conditionToUse), body (bodyToUse)
{
}

GLSLWhileStatement::~GLSLWhileStatement()
{
    destroyChildren();
}

void GLSLWhileStatement::detachChildren (std::vector<ParseTreeNode*>& out) noexcept
{
    detachNode (out, condition);
    detachNode (out, body);
    GLSLSimpleStatement::detachChildren (out);
}

void GLSLWhileStatement::accept (GLSLNodeVisitor& visitor) { visitor.visitWhileStatement (*this); }

// The condition is a bare expression here, unlike in `while` and `for`, because GLSL allows no
// declaration in the condition of a do-while loop.
GLSLDoWhileStatement::GLSLDoWhileStatement (GLSLStatement* bodyToUse, GLSLExpression* conditionToUse)
    : GLSLSimpleStatement (glslSymbols::doKeyword), body (bodyToUse), condition (conditionToUse)
{
}

GLSLDoWhileStatement::~GLSLDoWhileStatement()
{
    destroyChildren();
}

void GLSLDoWhileStatement::detachChildren (std::vector<ParseTreeNode*>& out) noexcept
{
    detachNode (out, body);
    detachNode (out, condition);
    GLSLSimpleStatement::detachChildren (out);
}

void GLSLDoWhileStatement::accept (GLSLNodeVisitor& visitor) { visitor.visitDoWhileStatement (*this); }

// Takes neither init nor body; whoever builds the loop sets those fields afterwards. The node then
// owns them like the other parts, since detachChildren hands over all four.
GLSLForStatement::GLSLForStatement (GLSLCondition* conditionToUse, GLSLExpression* incrementToUse)
    : GLSLSimpleStatement (glslSymbols::forKeyword), condition (conditionToUse), increment (incrementToUse)
{
}

GLSLForStatement::~GLSLForStatement()
{
    destroyChildren();
}

void GLSLForStatement::detachChildren (std::vector<ParseTreeNode*>& out) noexcept
{
    detachNode (out, init);
    detachNode (out, condition);
    detachNode (out, increment);
    detachNode (out, body);
    GLSLSimpleStatement::detachChildren (out);
}

void GLSLForStatement::accept (GLSLNodeVisitor& visitor) { visitor.visitForStatement (*this); }

// Without a keyword token the symbol falls back to `return`. The printer takes the keyword text
// from that symbol and not from the token, so such a node still prints correctly.
GLSLJumpStatement::GLSLJumpStatement (const Token* keywordToken, GLSLExpression* valueToUse)
    : GLSLSimpleStatement (symbolOf (keywordToken, glslSymbols::returnKeyword)), keyword (cloneToken (keywordToken)), value (valueToUse)
{
}

GLSLJumpStatement::~GLSLJumpStatement()
{
    destroyChildren();
    // This is the node's own clone, made in the constructor; deleting it does not touch the
    // caller's token, and null is allowed.
    delete keyword;
}

void GLSLJumpStatement::detachChildren (std::vector<ParseTreeNode*>& out) noexcept
{
    detachNode (out, value);
    GLSLSimpleStatement::detachChildren (out);
}

void GLSLJumpStatement::accept (GLSLNodeVisitor& visitor) { visitor.visitJumpStatement (*this); }

// The text is taken by value and moved, so a caller passing a temporary pays for no copy. With a
// string as its only own data, the class needs no detachChildren or destroyChildren call here.
GLSLRawCodeStatement::GLSLRawCodeStatement (std::string text)
    : GLSLSimpleStatement (glslSymbols::unnamed), code (std::move (text))
{
}

void GLSLRawCodeStatement::accept (GLSLNodeVisitor& visitor) { visitor.visitRawCodeStatement (*this); }
} // namespace kglsl
