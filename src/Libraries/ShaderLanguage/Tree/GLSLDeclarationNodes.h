// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/ShaderLanguage/Tree/GLSLNode.h"

#include <string>
#include <vector>

namespace kglsl
{
class AnnotationToken;
class GLSLCompoundStatement;
class GLSLExpression;
class GLSLParameterQualifier;
class GLSLTypeQualifier;
class GLSLTypeSpecifier;

/** What may stand at top level or inside a struct body. */
class GLSLExternalDeclaration : public GLSLNode
{
    KGLSL_NODE_CLASS (GLSLNode, glslExternalDeclaration)

public:
    /** @see GLSLNode::getNodeType */
    int getNodeType() const override { return glslExternalDeclaration; }

protected:
    explicit GLSLExternalDeclaration (int symbolToUse) noexcept : GLSLNode (symbolToUse) {}
};

/** The root of one source's tree: its top-level declarations in source order. */
class GLSLTranslation : public GLSLNode
{
    KGLSL_NODE_CLASS (GLSLNode, glslTranslation)
    KGLSL_CONCRETE_NODE (glslTranslation)

public:
    /** An empty translation; symbol 152. */
    GLSLTranslation();
    ~GLSLTranslation() override;

    /** Appends a declaration, taking ownership; null is ignored. */
    void addDeclaration (GLSLExternalDeclaration* declaration);

    /** @see ParseTreeNode::detachChildren */
    void detachChildren (std::vector<ParseTreeNode*>& out) noexcept override;

    std::vector<GLSLExternalDeclaration*> declarations;
};

/** Base of the declarations. Annotations are never produced, so both stay null. */
class GLSLDeclaration : public GLSLExternalDeclaration
{
    KGLSL_NODE_CLASS (GLSLExternalDeclaration, glslDeclaration)

public:
    ~GLSLDeclaration() override;

    /** @see GLSLNode::getNodeType */
    int getNodeType() const override { return glslDeclaration; }

    AnnotationToken* leadingAnnotation = nullptr;
    AnnotationToken* trailingAnnotation = nullptr;

protected:
    explicit GLSLDeclaration (int symbolToUse) noexcept : GLSLExternalDeclaration (symbolToUse) {}
};

/** One declarator: a name with its array part, initializer and (in struct members) semantic. */
class GLSLVariable : public GLSLNode
{
    KGLSL_NODE_CLASS (GLSLNode, glslVariable)
    KGLSL_CONCRETE_NODE (glslVariable)

public:
    /** A declarator as parsed: the tokens are cloned (the semantic may be null), the expressions taken over. */
    GLSLVariable (const Token* nameToken, bool isArrayVariable, GLSLExpression* arraySizeToUse,
                  GLSLExpression* initializerToUse, const Token* semanticToken);

    /**
        A variable declared by code: an identifier of that name; when size is not 0 an array
        of that size (an INTCONSTANT in decimal).
    */
    GLSLVariable (const std::string& nameText, int size);

    ~GLSLVariable() override;

    /** @see ParseTreeNode::detachChildren */
    void detachChildren (std::vector<ParseTreeNode*>& out) noexcept override;

    StringGenericToken* name = nullptr;
    /** The declarator has brackets. */
    bool isArray = false;
    /** The expression between the brackets, or null. */
    GLSLExpression* arraySize = nullptr;
    /** The expression after '=', or null. */
    GLSLExpression* initializer = nullptr;
    /** The name after ':' in a struct member (carried through copies, printed nowhere), or null. */
    StringGenericToken* semantic = nullptr;
};

/** A variable, member, struct type or precision declaration: a type and its declarators. */
class GLSLDeclarationList : public GLSLDeclaration
{
    KGLSL_NODE_CLASS (GLSLDeclaration, glslDeclarationList)
    KGLSL_CONCRETE_NODE (glslDeclarationList)

public:
    /** Takes the type (may be null) and the first variable (takes its symbol). */
    GLSLDeclarationList (GLSLTypeSpecifier* typeToUse, GLSLVariable* firstVariable);
    ~GLSLDeclarationList() override;

    /** Appends a declarator, taking ownership; null is ignored. */
    void addVariable (GLSLVariable* variable);

    /** @see ParseTreeNode::detachChildren */
    void detachChildren (std::vector<ParseTreeNode*>& out) noexcept override;

    /** The type with its qualifier (a GLSLStructSpecifier when a struct is declared). */
    GLSLTypeSpecifier* type = nullptr;
    /** The declarators in order; a sole "anonym" stands for a declaration without declarator. */
    std::vector<GLSLVariable*> variables;
};

/** The body of a struct, an interface or an interface block. */
class GLSLStructDeclarationList : public GLSLDeclaration
{
    KGLSL_NODE_CLASS (GLSLDeclaration, glslStructDeclarationList)
    KGLSL_CONCRETE_NODE (glslStructDeclarationList)

public:
    /** A body with its first member (takes its symbol; 152 for none). */
    explicit GLSLStructDeclarationList (GLSLExternalDeclaration* firstMember);
    ~GLSLStructDeclarationList() override;

    /** Appends a member, taking ownership; null is ignored. */
    void addDeclaration (GLSLExternalDeclaration* member);

    /** @see ParseTreeNode::detachChildren */
    void detachChildren (std::vector<ParseTreeNode*>& out) noexcept override;

    /** Member variables (GLSLDeclarationList) and member functions (GLSLFunctionDefinition) in order. */
    std::vector<GLSLExternalDeclaration*> declarations;
};

/** An interface block: `uniform B { vec4 c; } b;`. */
class GLSLFieldDeclaration : public GLSLDeclaration
{
    KGLSL_NODE_CLASS (GLSLDeclaration, glslFieldDeclaration)
    KGLSL_CONCRETE_NODE (glslFieldDeclaration)

public:
    /** Takes the qualifier and members; the block name token is cloned. `instance` starts null. */
    GLSLFieldDeclaration (GLSLTypeQualifier* qualifierToUse, const Token* blockNameToken, GLSLStructDeclarationList* membersToUse);
    ~GLSLFieldDeclaration() override;

    /** @see ParseTreeNode::detachChildren */
    void detachChildren (std::vector<ParseTreeNode*>& out) noexcept override;

    GLSLTypeQualifier* qualifier = nullptr;
    StringGenericToken* blockName = nullptr;
    GLSLStructDeclarationList* members = nullptr;
    /** The block's instance name with its array part, or null. */
    GLSLVariable* instance = nullptr;
};

/** A function's parameter: type, qualifier, const and the declarator (null for a type alone). */
class GLSLParameter : public GLSLNode
{
    KGLSL_NODE_CLASS (GLSLNode, glslParameter)
    KGLSL_CONCRETE_NODE (glslParameter)

public:
    /** Takes the nodes (qualifier and variable may be null); symbol 152. */
    GLSLParameter (GLSLTypeSpecifier* typeToUse, GLSLParameterQualifier* qualifierToUse, bool isConstParameter, GLSLVariable* variableToUse);
    ~GLSLParameter() override;

    /** @see ParseTreeNode::detachChildren */
    void detachChildren (std::vector<ParseTreeNode*>& out) noexcept override;

    GLSLTypeSpecifier* type = nullptr;
    GLSLParameterQualifier* qualifier = nullptr;
    /** The declaration starts with `const`. */
    bool isConst = false;
    GLSLVariable* variable = nullptr;
};

/** A function's name, return type and parameters. */
class GLSLFunctionPrototype : public GLSLNode
{
    KGLSL_NODE_CLASS (GLSLNode, glslFunctionPrototype)
    KGLSL_CONCRETE_NODE (glslFunctionPrototype)

public:
    /** Clones the name token and takes the return type; no parameters yet. */
    GLSLFunctionPrototype (const Token* nameToken, GLSLTypeSpecifier* returnTypeToUse);
    ~GLSLFunctionPrototype() override;

    /** Appends a parameter, taking ownership; null is ignored. */
    void addParameter (GLSLParameter* parameter);

    /**
        The signature text without parameter names, e.g. "vec4 shade(in vec3 , float [2])";
        without the return type when withReturnType is false.
    */
    std::string toString (bool withReturnType);

    /** @see ParseTreeNode::detachChildren */
    void detachChildren (std::vector<ParseTreeNode*>& out) noexcept override;

    StringGenericToken* name = nullptr;
    GLSLTypeSpecifier* returnType = nullptr;
    /** In order; empty for f() and f(void). */
    std::vector<GLSLParameter*> parameters;
};

/** A prototype closed by a semicolon. */
class GLSLFunctionDeclaration : public GLSLDeclaration
{
    KGLSL_NODE_CLASS (GLSLDeclaration, glslFunctionDeclaration)
    KGLSL_CONCRETE_NODE (glslFunctionDeclaration)

public:
    /** Takes the prototype; the node takes the symbol of its name. */
    explicit GLSLFunctionDeclaration (GLSLFunctionPrototype* prototypeToUse);
    ~GLSLFunctionDeclaration() override;

    /** @see ParseTreeNode::detachChildren */
    void detachChildren (std::vector<ParseTreeNode*>& out) noexcept override;

    GLSLFunctionPrototype* prototype = nullptr;
};

/** A function, or a member function of a struct or interface (body null when abstract). */
class GLSLFunctionDefinition : public GLSLExternalDeclaration
{
    KGLSL_NODE_CLASS (GLSLExternalDeclaration, glslFunctionDefinition)
    KGLSL_CONCRETE_NODE (glslFunctionDefinition)

public:
    /** Takes the prototype and the body (may be null); symbol 152. */
    GLSLFunctionDefinition (GLSLFunctionPrototype* prototypeToUse, GLSLCompoundStatement* bodyToUse);
    ~GLSLFunctionDefinition() override;

    /** @see ParseTreeNode::detachChildren */
    void detachChildren (std::vector<ParseTreeNode*>& out) noexcept override;

    GLSLFunctionPrototype* prototype = nullptr;
    GLSLCompoundStatement* body = nullptr;
};
} // namespace kglsl
