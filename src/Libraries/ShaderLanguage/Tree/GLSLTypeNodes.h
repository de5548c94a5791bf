// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/ShaderLanguage/Tree/GLSLNode.h"

#include <string>
#include <utility>
#include <vector>

namespace kglsl
{
class ConstantToken;
class GLSLExpression;
class GLSLStructDeclarationList;

/** Base of the qualifier nodes: `token` is the qualifier's keyword token. */
class GLSLQualifier : public GLSLNode
{
    KGLSL_NODE_CLASS (GLSLNode, glslQualifierClassBit)

public:
    ~GLSLQualifier() override;

    /** The qualifier's keyword token (a clone, owned). */
    Token* token = nullptr;

protected:
    /** A qualifier around a clone of the token; the node takes the token's symbol. */
    explicit GLSLQualifier (const Token* keyword);
    /** A qualifier that owns the given token already. */
    GLSLQualifier (int symbolToUse, Token* ownedToken) noexcept;
};

/** `const`, `attribute`, `varying`, `in`, `out` or `uniform`, possibly after `centroid`. */
class GLSLStorageQualifier : public GLSLQualifier
{
    KGLSL_NODE_CLASS (GLSLQualifier, glslStorageQualifier)
    KGLSL_CONCRETE_NODE (glslStorageQualifier)

public:
    /** A storage qualifier of the keyword token (cloned). */
    explicit GLSLStorageQualifier (const Token* keyword, bool isCentroid = false);

    /** The keyword was preceded by `centroid`. */
    bool centroid = false;
};

/** `highp`, `mediump` or `lowp`. */
class GLSLPrecisionQualifier : public GLSLQualifier
{
    KGLSL_NODE_CLASS (GLSLQualifier, glslPrecisionQualifier)
    KGLSL_CONCRETE_NODE (glslPrecisionQualifier)

public:
    /** A precision qualifier of the keyword token (cloned). */
    explicit GLSLPrecisionQualifier (const Token* keyword) : GLSLQualifier (keyword) {}
};

/** `smooth`, `flat` or `noperspective`. */
class GLSLInterpolationQualifier : public GLSLQualifier
{
    KGLSL_NODE_CLASS (GLSLQualifier, glslInterpolationQualifier)
    KGLSL_CONCRETE_NODE (glslInterpolationQualifier)

public:
    /** An interpolation qualifier of the keyword token (cloned). */
    explicit GLSLInterpolationQualifier (const Token* keyword) : GLSLQualifier (keyword) {}
};

/** A parameter's `in`, `out` or `inout`. */
class GLSLParameterQualifier : public GLSLQualifier
{
    KGLSL_NODE_CLASS (GLSLQualifier, glslParameterQualifier)
    KGLSL_CONCRETE_NODE (glslParameterQualifier)

public:
    /** A parameter qualifier of the keyword token (cloned). */
    explicit GLSLParameterQualifier (const Token* keyword) : GLSLQualifier (keyword) {}
};

/** `layout (a, b = 2)`; `token` is a bare "layout" keyword token made by the node. */
class GLSLLayoutQualifier : public GLSLQualifier
{
    KGLSL_NODE_CLASS (GLSLQualifier, glslLayoutQualifier)
    KGLSL_CONCRETE_NODE (glslLayoutQualifier)

public:
    /** One entry of the list: an identifier and its value, or null for none. Both owned. */
    using Id = std::pair<StringGenericToken*, ConstantToken*>;

    /** A layout with its first identifier (cloned) and, when given, its value (cloned). */
    explicit GLSLLayoutQualifier (const Token* firstIdentifier, const Token* value = nullptr);
    ~GLSLLayoutQualifier() override;

    /** Appends an entry; the tokens are cloned (an identifier that is no name token is kept as null). */
    void addId (const Token* identifier, const Token* value = nullptr);

    /** The first identifier of the list. */
    StringGenericToken* name = nullptr;
    /** Every entry in order, the first included. */
    std::vector<Id> ids;
};

/** The qualifiers of a declaration: interpolation, storage, layout and invariant. */
class GLSLTypeQualifier : public GLSLQualifier
{
    KGLSL_NODE_CLASS (GLSLQualifier, glslTypeQualifier)
    KGLSL_CONCRETE_NODE (glslTypeQualifier)

public:
    /** Takes the three qualifier nodes (each may be null); symbol 152. */
    GLSLTypeQualifier (GLSLStorageQualifier* storageToUse, GLSLInterpolationQualifier* interpolationToUse,
                       GLSLLayoutQualifier* layoutToUse, bool isInvariant);
    ~GLSLTypeQualifier() override;

    /** @see ParseTreeNode::detachChildren */
    void detachChildren (std::vector<ParseTreeNode*>& out) noexcept override;

    GLSLInterpolationQualifier* interpolation = nullptr;
    GLSLStorageQualifier* storage = nullptr;
    GLSLLayoutQualifier* layout = nullptr;
    /** The qualifier contains `invariant`. */
    bool invariant = false;
};

/** A type as written: a keyword, a type name, or a name given by code. */
class GLSLTypeSpecifier : public GLSLNode
{
    KGLSL_NODE_CLASS (GLSLNode, glslTypeSpecifier)
    KGLSL_CONCRETE_NODE (glslTypeSpecifier)

public:
    /** A type named by code: an identifier token (142) of that name. */
    explicit GLSLTypeSpecifier (const std::string& typeName);

    /** A type of the token (cloned), with an optional precision and array part (taken over). */
    GLSLTypeSpecifier (const Token* typeToken, GLSLPrecisionQualifier* precisionToUse, bool isArrayType, GLSLExpression* arraySizeToUse);

    ~GLSLTypeSpecifier() override;

    /** @see ParseTreeNode::detachChildren */
    void detachChildren (std::vector<ParseTreeNode*>& out) noexcept override;

    /** `void`, a built-in type keyword, a TYPE-NAME, an identifier, or `struct` / `interface` in a struct specifier. */
    Token* token = nullptr;
    /** The qualifier of the declaration the type stands in, or null. */
    GLSLTypeQualifier* qualifier = nullptr;
    /** The precision written before the type, or that of a precision declaration, or null. */
    GLSLPrecisionQualifier* precision = nullptr;
    /** The type has brackets (float[3], float[]). */
    bool isArray = false;
    /** The size in those brackets, or null. */
    GLSLExpression* arraySize = nullptr;
};

/** A struct or interface definition; an interface has the `interface` keyword (153) as token. */
class GLSLStructSpecifier : public GLSLTypeSpecifier
{
    KGLSL_NODE_CLASS (GLSLTypeSpecifier, glslStructSpecifier)
    KGLSL_CONCRETE_NODE (glslStructSpecifier)

public:
    /** Takes the body; the keyword, name and base name tokens (the latter may be null) are cloned. */
    GLSLStructSpecifier (const Token* keyword, const Token* nameToken, GLSLStructDeclarationList* body, const Token* baseNameToken);
    ~GLSLStructSpecifier() override;

    /** @see ParseTreeNode::detachChildren */
    void detachChildren (std::vector<ParseTreeNode*>& out) noexcept override;

    /** The struct's name; "anonym" for a struct written without one. */
    StringGenericToken* name = nullptr;
    /** The body. */
    GLSLStructDeclarationList* declarations = nullptr;
    /** The base struct or interface after ':', or null. */
    Token* baseName = nullptr;
};
} // namespace kglsl
