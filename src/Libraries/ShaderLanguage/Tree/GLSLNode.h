// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/ShaderLanguage/Tree/ParseTreeNode.h"

#include <iosfwd>
#include <string>

namespace kglsl
{
class GLSLNodeVisitor;
class Token;
class StringGenericToken;

/** Type codes of the GLSL node classes (getNodeType). 7, 8 and 15 belong to no class. */
enum GLSLNodeType : int
{
    glslNode = 0,
    glslTranslation = 1,
    glslExternalDeclaration = 2,
    glslFunctionDefinition = 3,
    glslDeclaration = 4,
    glslDeclarationList = 5,
    glslStructDeclarationList = 6,
    glslFieldDeclaration = 9,
    glslFunctionDeclaration = 10,
    glslCondition = 11,
    glslVariable = 12,
    glslParameter = 13,
    glslFunctionPrototype = 14,
    glslStorageQualifier = 16,
    glslPrecisionQualifier = 17,
    glslInterpolationQualifier = 18,
    glslParameterQualifier = 19,
    glslLayoutQualifier = 20,
    glslTypeQualifier = 21,
    glslTypeSpecifier = 22,
    glslStructSpecifier = 23,
    glslExpression = 24,
    glslAssignmentExpression = 25,
    glslBinaryExpression = 26,
    glslConditionalExpression = 27,
    glslExpressionList = 28,
    glslFunctionCall = 29,
    glslPostfixExpression = 30,
    glslPrimaryExpression = 31,
    glslUnaryExpression = 32,
    glslStatementList = 33,
    glslStatement = 34,
    glslSimpleStatement = 35,
    glslCaseLabel = 36,
    glslDeclarationStatement = 37,
    glslDoWhileStatement = 38,
    glslExpressionStatement = 39,
    glslForStatement = 40,
    glslJumpStatement = 41,
    glslSelectionStatement = 42,
    glslSwitchStatement = 43,
    glslWhileStatement = 44,
    glslCompoundStatement = 45
};

/** Class bits of the classes that share a type code with their base. */
constexpr int glslQualifierClassBit = 15;
constexpr int glslRawCodeStatementClassBit = 46;

/** Declares a node class's place in the class tree: its class bit and the mask with its bases'. */
#define KGLSL_NODE_CLASS(BaseClass, bitIndex)                                   \
public:                                                                         \
    static constexpr std::uint64_t classBit = std::uint64_t (1) << (bitIndex);  \
    static constexpr std::uint64_t classMask = BaseClass::classMask | classBit; \
    std::uint64_t getClassMask() const noexcept override { return classMask; }

/** Declares the type code and visitor dispatch of a concrete node class. */
#define KGLSL_CONCRETE_NODE(typeCode)                     \
public:                                                   \
    int getNodeType() const override { return typeCode; } \
    void accept (GLSLNodeVisitor& visitor) override;

/**
    Base of every node of the GLSL syntax tree. Nodes are plain data: each owns its child
    nodes (typed fields, null when a part is absent) and clones of the tokens it was built
    from; behaviour lives in visitors (GLSLNodeVisitor).

    @code
    std::unique_ptr<GLSLNode> tree (parser.parse());
    std::string text = nodeToString (tree.get());
    @endcode
*/
class GLSLNode : public ParseTreeNode
{
    KGLSL_NODE_CLASS (ParseTreeNode, glslNode)

public:
    /** A node of the given grammar symbol. */
    explicit GLSLNode (int symbolToUse) noexcept : ParseTreeNode (symbolToUse) {}

    /** 0; the concrete classes return their own code. */
    int getNodeType() const override { return glslNode; }

    /** Calls the visitor's operation for the node's own class; no traversal, no null check. */
    virtual void accept (GLSLNodeVisitor& visitor) = 0;

    /** Writes the node as GLSL text to the stream (GLSLPrettyPrinterVisitor at level 0). */
    void printGLSL (std::ostream& out);

protected:
    /** A clone of the token, or null for no token. */
    static Token* cloneToken (const Token* token);

    /** A clone of a name token; null when there is none or it is not a StringGenericToken. */
    static StringGenericToken* cloneName (const Token* token);

    /** The token's symbol, or the fallback for no token. */
    static int symbolOf (const Token* token, int fallback) noexcept;

    /** Moves an owned child field into the detach list and clears it. */
    template <typename NodeClass>
    static void detachNode (std::vector<ParseTreeNode*>& out, NodeClass*& field) noexcept
    {
        if (field != nullptr)
            out.push_back (field);

        field = nullptr;
    }

    /** Moves the non-null entries of an owned list into the detach list and empties it. */
    template <typename NodeClass>
    static void detachNodes (std::vector<ParseTreeNode*>& out, std::vector<NodeClass*>& list) noexcept
    {
        for (auto* node : list)
            if (node != nullptr)
                out.push_back (node);

        list.clear();
    }
};

/** The node printed as GLSL text; "" for no node. */
std::string nodeToString (GLSLNode* node);
} // namespace kglsl
