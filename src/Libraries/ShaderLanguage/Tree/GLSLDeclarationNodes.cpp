// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/ShaderLanguage/Tree/GLSLDeclarationNodes.h"

#include "Libraries/ShaderLanguage/Lexer/GLSLTerminals.h"
#include "Libraries/ShaderLanguage/Lexer/Token.h"
#include "Libraries/ShaderLanguage/Tree/FunctionPrototypePrettyPrinterVisitor.h"
#include "Libraries/ShaderLanguage/Tree/GLSLExpressionNodes.h"
#include "Libraries/ShaderLanguage/Tree/GLSLNodeVisitor.h"
#include "Libraries/ShaderLanguage/Tree/GLSLStatementNodes.h"
#include "Libraries/ShaderLanguage/Tree/GLSLTypeNodes.h"

#include <sstream>

namespace kglsl
{
// Builds, links and tears down the declaration nodes of a GLSL syntax tree, from the translation
// root down to single declarators and parameters. Constructors clone the tokens they are given but
// take over the child nodes, so a child must belong to one parent only. Each concrete class lists
// its children in detachChildren, then chains to its base, and its destructor calls
// destroyChildren before deleting the name tokens it owns. A new child field therefore has to be
// added to detachChildren, and a new token field to the destructor. The accept methods pass the
// node to the visitor callback for its class.
GLSLTranslation::GLSLTranslation()
    : GLSLNode (glslSymbols::unnamed)
{
}

GLSLTranslation::~GLSLTranslation()
{
    // This has to run in the concrete class's own destructor: by the time a base destructor runs,
    // `declarations` is gone and virtual calls no longer reach this class's detachChildren. The
    // other node destructors here follow the same rule.
    destroyChildren();
}

void GLSLTranslation::addDeclaration (GLSLExternalDeclaration* declaration)
{
    // Dropping null here means that declarations added through this method are never null entries
    // in the list.
    if (declaration != nullptr)
        declarations.push_back (declaration);
}

void GLSLTranslation::detachChildren (std::vector<ParseTreeNode*>& out) noexcept
{
    detachNodes (out, declarations);
    GLSLNode::detachChildren (out);
}

void GLSLTranslation::accept (GLSLNodeVisitor& visitor) { visitor.visitTranslation (*this); }

GLSLDeclaration::~GLSLDeclaration()
{
    // Annotations are tokens rather than tree nodes, so they are deleted directly and no
    // detachChildren lists them. Deleting a null pointer does nothing.
    delete leadingAnnotation;
    delete trailingAnnotation;
}

// isArray is passed separately from the size expression because `float a[]` has brackets but no
// size: isArray is then true while arraySize is null. A null name token gives the node the unnamed
// symbol.
GLSLVariable::GLSLVariable (const Token* nameToken, bool isArrayVariable, GLSLExpression* arraySizeToUse,
                            GLSLExpression* initializerToUse, const Token* semanticToken)
    : GLSLNode (symbolOf (nameToken, glslSymbols::unnamed)),
      name (cloneName (nameToken)), isArray (isArrayVariable), arraySize (arraySizeToUse),
      initializer (initializerToUse), semantic (cloneName (semanticToken))
{
}

GLSLVariable::GLSLVariable (const std::string& nameText, int size)
    : GLSLNode (glslSymbols::identifier),
      name (new StringGenericToken (glslSymbols::identifier, nameText)), isArray (size != 0)
{
    // With size 0 the variable is a plain one and arraySize keeps its null default; size 4 builds
    // the constant "4", as if `[4]` had been written.
    if (size != 0)
    {
        // A local token is enough, because the primary expression keeps its own clone and this one
        // may die at the end of the block.
        const ConstantToken sizeToken (glslSymbols::intConstant, std::to_string (size), ConstantToken::integerNumber, ConstantToken::decimal);
        arraySize = new GLSLPrimaryExpression (&sizeToken);
    }
}

GLSLVariable::~GLSLVariable()
{
    destroyChildren();
    // The name and semantic are owned tokens, not children, so destroyChildren does not cover
    // them.
    delete name;
    delete semantic;
}

void GLSLVariable::detachChildren (std::vector<ParseTreeNode*>& out) noexcept
{
    // The size comes before the initializer, as in the source. The name and semantic must stay out
    // of this list, which holds parse tree nodes only.
    detachNode (out, arraySize);
    detachNode (out, initializer);
    GLSLNode::detachChildren (out);
}

void GLSLVariable::accept (GLSLNodeVisitor& visitor) { visitor.visitVariable (*this); }

// The base class is initialised first, so the symbol is read from the variable before it is
// stored. A null variable gives the unnamed symbol and an empty list.
GLSLDeclarationList::GLSLDeclarationList (GLSLTypeSpecifier* typeToUse, GLSLVariable* firstVariable)
    : GLSLDeclaration (firstVariable != nullptr ? firstVariable->symbol : glslSymbols::unnamed), type (typeToUse)
{
    addVariable (firstVariable);
}

GLSLDeclarationList::~GLSLDeclarationList()
{
    destroyChildren();
}

void GLSLDeclarationList::addVariable (GLSLVariable* variable)
{
    if (variable != nullptr)
        variables.push_back (variable);
}

void GLSLDeclarationList::detachChildren (std::vector<ParseTreeNode*>& out) noexcept
{
    // The type is owned along with the declarators: for `float a, b;` one type node and two
    // variables are handed over.
    detachNode (out, type);
    detachNodes (out, variables);
    GLSLDeclaration::detachChildren (out);
}

void GLSLDeclarationList::accept (GLSLNodeVisitor& visitor) { visitor.visitDeclarationList (*this); }

GLSLStructDeclarationList::GLSLStructDeclarationList (GLSLExternalDeclaration* firstMember)
    : GLSLDeclaration (firstMember != nullptr ? firstMember->symbol : glslSymbols::unnamed)
{
    // Going through addDeclaration filters out a null first member, so an empty body `{}` ends up
    // with an empty list.
    addDeclaration (firstMember);
}

GLSLStructDeclarationList::~GLSLStructDeclarationList()
{
    destroyChildren();
}

void GLSLStructDeclarationList::addDeclaration (GLSLExternalDeclaration* member)
{
    if (member != nullptr)
        declarations.push_back (member);
}

void GLSLStructDeclarationList::detachChildren (std::vector<ParseTreeNode*>& out) noexcept
{
    detachNodes (out, declarations);
    GLSLDeclaration::detachChildren (out);
}

void GLSLStructDeclarationList::accept (GLSLNodeVisitor& visitor) { visitor.visitStructDeclarationList (*this); }

GLSLFieldDeclaration::GLSLFieldDeclaration (GLSLTypeQualifier* qualifierToUse, const Token* blockNameToken, GLSLStructDeclarationList* membersToUse)
    : GLSLDeclaration (symbolOf (blockNameToken, glslSymbols::unnamed)),
      qualifier (qualifierToUse), blockName (cloneName (blockNameToken)), members (membersToUse)
{
}

GLSLFieldDeclaration::~GLSLFieldDeclaration()
{
    destroyChildren();
    // The block name is a token clone made by the constructor and is absent from detachChildren,
    // so it is released here.
    delete blockName;
}

void GLSLFieldDeclaration::detachChildren (std::vector<ParseTreeNode*>& out) noexcept
{
    detachNode (out, qualifier);
    detachNode (out, members);
    // No constructor argument sets the instance; whoever assigns it later gives up ownership,
    // since it is handed over here with the other children.
    detachNode (out, instance);
    GLSLDeclaration::detachChildren (out);
}

void GLSLFieldDeclaration::accept (GLSLNodeVisitor& visitor) { visitor.visitFieldDeclaration (*this); }

// The symbol is unnamed even when the parameter has a declarator; the name has to be read from
// `variable`, which may be null.
GLSLParameter::GLSLParameter (GLSLTypeSpecifier* typeToUse, GLSLParameterQualifier* qualifierToUse, bool isConstParameter, GLSLVariable* variableToUse)
    : GLSLNode (glslSymbols::unnamed), type (typeToUse), qualifier (qualifierToUse), isConst (isConstParameter), variable (variableToUse)
{
}

GLSLParameter::~GLSLParameter()
{
    destroyChildren();
}

void GLSLParameter::detachChildren (std::vector<ParseTreeNode*>& out) noexcept
{
    detachNode (out, type);
    detachNode (out, qualifier);
    detachNode (out, variable);
    GLSLNode::detachChildren (out);
}

void GLSLParameter::accept (GLSLNodeVisitor& visitor) { visitor.visitParameter (*this); }

GLSLFunctionPrototype::GLSLFunctionPrototype (const Token* nameToken, GLSLTypeSpecifier* returnTypeToUse)
    : GLSLNode (symbolOf (nameToken, glslSymbols::unnamed)), name (cloneName (nameToken)), returnType (returnTypeToUse)
{
}

GLSLFunctionPrototype::~GLSLFunctionPrototype()
{
    destroyChildren();
    delete name;
}

void GLSLFunctionPrototype::addParameter (GLSLParameter* parameter)
{
    if (parameter != nullptr)
        parameters.push_back (parameter);
}

std::string GLSLFunctionPrototype::toString (bool withReturnType)
{
    std::ostringstream text;
    FunctionPrototypePrettyPrinterVisitor printer (&text, withReturnType);
    // Dispatches to the printer's visitFunctionPrototype, which fills `text` through the pointer
    // it was given. The stream must outlive the printer and is read only after the visit.
    accept (printer);
    return text.str();
}

void GLSLFunctionPrototype::detachChildren (std::vector<ParseTreeNode*>& out) noexcept
{
    detachNode (out, returnType);
    detachNodes (out, parameters);
    GLSLNode::detachChildren (out);
}

void GLSLFunctionPrototype::accept (GLSLNodeVisitor& visitor) { visitor.visitFunctionPrototype (*this); }

// The null check comes first because the base initialiser dereferences the prototype to reach its
// name. For `float f(float x);` the declaration thus carries the symbol of `f`.
GLSLFunctionDeclaration::GLSLFunctionDeclaration (GLSLFunctionPrototype* prototypeToUse)
    : GLSLDeclaration (prototypeToUse != nullptr ? symbolOf (prototypeToUse->name, glslSymbols::unnamed) : glslSymbols::unnamed),
      prototype (prototypeToUse)
{
}

GLSLFunctionDeclaration::~GLSLFunctionDeclaration()
{
    destroyChildren();
}

void GLSLFunctionDeclaration::detachChildren (std::vector<ParseTreeNode*>& out) noexcept
{
    detachNode (out, prototype);
    GLSLDeclaration::detachChildren (out);
}

void GLSLFunctionDeclaration::accept (GLSLNodeVisitor& visitor) { visitor.visitFunctionDeclaration (*this); }

// Unlike a function declaration, a definition does not take the symbol of its name. It also
// derives straight from GLSLExternalDeclaration, so it has no annotation fields.
GLSLFunctionDefinition::GLSLFunctionDefinition (GLSLFunctionPrototype* prototypeToUse, GLSLCompoundStatement* bodyToUse)
    : GLSLExternalDeclaration (glslSymbols::unnamed), prototype (prototypeToUse), body (bodyToUse)
{
}

GLSLFunctionDefinition::~GLSLFunctionDefinition()
{
    destroyChildren();
}

void GLSLFunctionDefinition::detachChildren (std::vector<ParseTreeNode*>& out) noexcept
{
    // The prototype precedes the body, in source order; the body may be null for an abstract
    // member function.
    detachNode (out, prototype);
    detachNode (out, body);
    GLSLExternalDeclaration::detachChildren (out);
}

void GLSLFunctionDefinition::accept (GLSLNodeVisitor& visitor) { visitor.visitFunctionDefinition (*this); }
} // namespace kglsl
