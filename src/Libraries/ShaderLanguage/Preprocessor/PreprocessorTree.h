// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/ShaderLanguage/Lexer/PreprocessorSymbols.h" // generated from Preprocessor/PreprocessorGrammar.txt
#include "Libraries/ShaderLanguage/Lexer/Token.h"
#include "Libraries/ShaderLanguage/Tree/ParseTreeNode.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace kglsl
{
class TerminalsMap;
class PreprocessorSymbol;

/** Type codes of the preprocessor tree's node classes; the visitor switches on them.
    The abstract classes LogicalExpression and ConditionalDirective report their base's code. */
enum PreprocessorNodeType : int
{
    expressionNode = 0,
    arithmeticExpressionNode = 1,
    binaryExpressionNode = 2,
    logicalBinaryExpressionNode = 3,
    definedOperatorNode = 4,
    intConstantNode = 5,
    logicalExpressionNode = 6,
    parenthesisExpressionNode = 7,
    unaryExpressionNode = 8,
    expressionListNode = 9,
    macroNode = 10,
    statementNode = 11,
    defineDirectiveNode = 12,
    errorDirectiveNode = 13,
    extensionDirectiveNode = 14,
    identifierListNode = 15,
    includeDirectiveNode = 16,
    lineDirectiveNode = 17,
    pragmaDirectiveNode = 18,
    undefineDirectiveNode = 19,
    versionDirectiveNode = 20,
    conditionalDirectiveNode = 21,
    ifDirectiveNode = 22,
    ifdefDirectiveNode = 23,
    ifndefDirectiveNode = 24,
    textNode = 25,
    tokenListNode = 26
};

/** The preprocessor grammar's symbols, by the short name the preprocessor code uses. */
namespace ppsym = preprocessorSymbols;

// Class bits 48 to 63 of ParseTreeNode's mask (the GLSL tree uses those below). Classes
// without a bit of their own are told apart by getNodeType.
#define KGLSL_PP_NODE_CLASS(BaseClass, bitIndex)                                \
public:                                                                         \
    static constexpr std::uint64_t classBit = std::uint64_t (1) << (bitIndex);  \
    static constexpr std::uint64_t classMask = BaseClass::classMask | classBit; \
    std::uint64_t getClassMask() const noexcept override { return classMask; }

//==============================================================================
/** A run of tokens: a macro's replacement, or the tokens of #error, #pragma and #extension.
    Owns its tokens, each a clone. */
class TokenList : public ParseTreeNode
{
    KGLSL_PP_NODE_CLASS (ParseTreeNode, 48)

public:
    /** An empty list. */
    TokenList();
    ~TokenList() override;

    /** tokenListNode. */
    int getNodeType() const override { return tokenListNode; }

    /** Appends a clone of the token; null is ignored. */
    void append (const Token* token);

    /** Appends the token, taking ownership; null is ignored. */
    void appendOwned (Token* token);

    /** A new list holding a clone of every token, in order. */
    std::unique_ptr<TokenList> cloneTokens() const;

    /** The tokens separated by one blank: a text token's own text, else the terminal name of
        its symbol in the map. Empty for an empty list. */
    std::string toString (const TerminalsMap& terminals) const;

    /** The tokens in order. */
    std::vector<std::unique_ptr<Token>> tokens;
};

/** A run of ordinary shader text between directives, comments included. */
class TextNode : public ParseTreeNode
{
    KGLSL_PP_NODE_CLASS (ParseTreeNode, 49)

public:
    /** A text run of the given symbol (that of its text token). */
    TextNode (int symbol, std::string text);
    ~TextNode() override;

    /** textNode. */
    int getNodeType() const override { return textNode; }

    /** Writes the text unchanged. */
    virtual void print (std::ostream& out) const;

    /** The raw source text of the run. */
    std::string text;
};

//==============================================================================
/** Base of the condition expressions of #if and #elif. Keeps a clone of the token that
    names it (operator, constant, identifier or "(") and takes its symbol from it. */
class Expression : public ParseTreeNode
{
    KGLSL_PP_NODE_CLASS (ParseTreeNode, 50)

public:
    /** An expression named by a clone of the token (which must not be null). */
    explicit Expression (const Token& token);
    ~Expression() override;

    /** expressionNode. */
    int getNodeType() const override { return expressionNode; }

    /** Appends clones of the tokens that spell the expression. */
    virtual void appendTokens (TokenList& list) const;

    /** The clone of the naming token. */
    std::unique_ptr<Token> token;
};

/** Base of the arithmetic expressions. */
class ArithmeticExpression : public Expression
{
    KGLSL_PP_NODE_CLASS (Expression, 51)

public:
    using Expression::Expression;
    ~ArithmeticExpression() override;

    /** arithmeticExpressionNode. */
    int getNodeType() const override { return arithmeticExpressionNode; }
};

/** An integer constant. */
class IntConstant : public ArithmeticExpression
{
    KGLSL_PP_NODE_CLASS (ArithmeticExpression, 52)

public:
    /** A constant named by the constant token with the given value. */
    IntConstant (const Token& token, std::int32_t value);
    ~IntConstant() override;

    /** intConstantNode. */
    int getNodeType() const override { return intConstantNode; }

    /** The constant's value. */
    std::int32_t value;
};

/** A unary operator (+, -, ~, !) applied to an operand. */
class UnaryExpression : public ArithmeticExpression
{
    KGLSL_PP_NODE_CLASS (ArithmeticExpression, 53)

public:
    /** The operator token and the operand, which the node takes over. */
    UnaryExpression (const Token& operatorToken, Expression* operand);
    ~UnaryExpression() override;

    /** unaryExpressionNode. */
    int getNodeType() const override { return unaryExpressionNode; }
    /** The operator, then the operand's tokens. */
    void appendTokens (TokenList& list) const override;
    /** @see ParseTreeNode::detachChildren */
    void detachChildren (std::vector<ParseTreeNode*>& out) noexcept override;

    /** The operand. */
    std::unique_ptr<Expression> operand;
};

/** An arithmetic or bitwise binary operator. */
class BinaryExpression : public ArithmeticExpression
{
    KGLSL_PP_NODE_CLASS (ArithmeticExpression, 54)

public:
    /** The operator token and both operands, which the node takes over. */
    BinaryExpression (const Token& operatorToken, Expression* left, Expression* right);
    ~BinaryExpression() override;

    /** binaryExpressionNode. */
    int getNodeType() const override { return binaryExpressionNode; }
    /** The left operand's tokens, the operator, the right operand's tokens. */
    void appendTokens (TokenList& list) const override;
    /** @see ParseTreeNode::detachChildren */
    void detachChildren (std::vector<ParseTreeNode*>& out) noexcept override;

    /** The operands. */
    std::unique_ptr<Expression> left, right;
};

/** Base of the expressions whose value is a truth value. */
class LogicalExpression : public Expression
{
    KGLSL_PP_NODE_CLASS (Expression, 55)

public:
    using Expression::Expression;
    ~LogicalExpression() override;
};

/** A comparison or a logical and/or. */
class LogicalBinaryExpression : public LogicalExpression
{
    KGLSL_PP_NODE_CLASS (LogicalExpression, 56)

public:
    /** The operator token and both operands, which the node takes over. */
    LogicalBinaryExpression (const Token& operatorToken, Expression* left, Expression* right);
    ~LogicalBinaryExpression() override;

    /** logicalBinaryExpressionNode. */
    int getNodeType() const override { return logicalBinaryExpressionNode; }
    /** The left operand's tokens, the operator, the right operand's tokens. */
    void appendTokens (TokenList& list) const override;
    /** @see ParseTreeNode::detachChildren */
    void detachChildren (std::vector<ParseTreeNode*>& out) noexcept override;

    /** The operands. */
    std::unique_ptr<Expression> left, right;
};

/** defined NAME, also the condition of #ifdef. */
class DefinedOperator : public LogicalExpression
{
    KGLSL_PP_NODE_CLASS (LogicalExpression, 57)

public:
    /** The test of the identifier token's name. */
    DefinedOperator (const StringGenericToken& identifier);
    ~DefinedOperator() override;

    /** definedOperatorNode. */
    int getNodeType() const override { return definedOperatorNode; }
    /** A new "defined" token, then the identifier. */
    void appendTokens (TokenList& list) const override;

    /** The name tested. */
    std::string name;
};

/** A parenthesised expression. */
class ParenthesisExpression : public Expression
{
    KGLSL_PP_NODE_CLASS (Expression, 58)

public:
    /** The "(" token and the inner expression, which the node takes over. */
    ParenthesisExpression (const Token& openParenthesis, Expression* inner);
    ~ParenthesisExpression() override;

    /** parenthesisExpressionNode. */
    int getNodeType() const override { return parenthesisExpressionNode; }
    /** New "(" and ")" tokens around the inner expression's tokens. */
    void appendTokens (TokenList& list) const override;
    /** @see ParseTreeNode::detachChildren */
    void detachChildren (std::vector<ParseTreeNode*>& out) noexcept override;

    /** The expression inside. */
    std::unique_ptr<Expression> inner;
};

class ExpressionList;

/** A macro used as a value in a condition, with its arguments when it has any. */
class Macro : public Expression
{
    KGLSL_PP_NODE_CLASS (Expression, 59)

public:
    /** The macro named by the identifier token; the node takes over the arguments (null for
        none or for an empty pair of parentheses). */
    Macro (const StringGenericToken& identifier, bool hasParentheses, ExpressionList* arguments);
    ~Macro() override;

    /** macroNode. */
    int getNodeType() const override { return macroNode; }
    /** The name; with parentheses, new "(" and ")" tokens around the arguments' tokens,
        separated by new "," tokens. */
    void appendTokens (TokenList& list) const override;
    /** @see ParseTreeNode::detachChildren */
    void detachChildren (std::vector<ParseTreeNode*>& out) noexcept override;

    /** The number of arguments; 0 without an argument list. */
    int getNumArguments() const noexcept;

    /**
        The definition's replacement with every formal parameter replaced by the tokens of its
        argument, formal after formal on the same list (so a later formal that an earlier
        argument brought in is replaced too). Empty when the definition is null or the number
        of arguments differs from the number of formals. Not scanned for further macros.
    */
    std::unique_ptr<TokenList> expand (const PreprocessorSymbol* definition) const;

    /** The macro's name. */
    std::string name;
    /** Whether the name was followed by parentheses. */
    bool hasParentheses;
    /** The arguments; null without arguments. */
    std::unique_ptr<ExpressionList> arguments;
};

/** The arguments of a macro used in a condition. */
class ExpressionList : public ParseTreeNode
{
    KGLSL_PP_NODE_CLASS (ParseTreeNode, 60)

public:
    /** An empty list (symbol 49). */
    ExpressionList();
    ~ExpressionList() override;

    /** expressionListNode. */
    int getNodeType() const override { return expressionListNode; }
    /** @see ParseTreeNode::detachChildren */
    void detachChildren (std::vector<ParseTreeNode*>& out) noexcept override;

    /** Appends the expression, taking ownership; null is ignored. */
    void push (Expression* expression);

    /** The expression at the index. Throws std::runtime_error
        "ExpressionList::operator[]: index out of bounds!" beyond the end. */
    Expression& operator[] (size_t index) const;

    /** The expressions in order. */
    std::vector<std::unique_ptr<Expression>> expressions;
};

//==============================================================================
/** Base of the directives. */
class Statement : public ParseTreeNode
{
public:
    using ParseTreeNode::ParseTreeNode;
    ~Statement() override;

    /** statementNode. */
    int getNodeType() const override { return statementNode; }
};

/** The formal parameter names of a function-like #define. */
class IdentifierList : public Statement
{
    KGLSL_PP_NODE_CLASS (Statement, 61)

public:
    /** An empty list (symbol 44). */
    IdentifierList();
    ~IdentifierList() override;

    /** identifierListNode. */
    int getNodeType() const override { return identifierListNode; }

    /** Appends the name; an empty name is not added. */
    void add (const std::string& name);

    /** The names in order. */
    std::vector<std::string> names;
};

/** #define. */
class DefineDirective : public Statement
{
public:
    /** A definition; the directive takes over the formals (null for none) and the
        replacement (an empty list when null). */
    DefineDirective (std::string name, IdentifierList* formals, TokenList* replacement, bool isFunctionLike);
    ~DefineDirective() override;

    /** defineDirectiveNode. */
    int getNodeType() const override { return defineDirectiveNode; }

    /** Hands the replacement list over to the macro that the directive defines; the directive
        keeps an empty list. A directive that is never executed destroys its list itself. */
    std::unique_ptr<TokenList> releaseReplacement();

    /** The macro's name. */
    std::string name;
    /** The formal parameter names; null for an object-like macro and for "()". */
    std::unique_ptr<IdentifierList> formals;
    /** The replacement tokens; never null. */
    std::unique_ptr<TokenList> replacement;
    /** True for a definition with a parameter list, also an empty one. */
    bool isFunctionLike;
};

/** A directive that only carries its line's tokens: #error, #extension or #pragma. */
class TokenDirective : public Statement
{
public:
    /** The directive of the symbol with the list (an empty list when null), taken over. */
    TokenDirective (int symbol, TokenList* tokens);
    ~TokenDirective() override;

    /** The tokens of the directive's line. */
    std::unique_ptr<TokenList> tokens;
};

/** #error. */
class ErrorDirective : public TokenDirective
{
public:
    /** The directive with its tokens (an empty list when null), taken over. */
    explicit ErrorDirective (TokenList* tokens);
    ~ErrorDirective() override;
    /** errorDirectiveNode. */
    int getNodeType() const override { return errorDirectiveNode; }
};

/** #extension. */
class ExtensionDirective : public TokenDirective
{
public:
    /** The directive with its tokens (an empty list when null), taken over. */
    explicit ExtensionDirective (TokenList* tokens);
    ~ExtensionDirective() override;
    /** extensionDirectiveNode. */
    int getNodeType() const override { return extensionDirectiveNode; }
};

/** #pragma. */
class PragmaDirective : public TokenDirective
{
public:
    /** The directive with its tokens (an empty list when null), taken over. */
    explicit PragmaDirective (TokenList* tokens);
    ~PragmaDirective() override;
    /** pragmaDirectiveNode. */
    int getNodeType() const override { return pragmaDirectiveNode; }
};

/** #include "name". */
class IncludeDirective : public Statement
{
public:
    /** The directive for the text between the quotes. */
    explicit IncludeDirective (std::string fileName);
    ~IncludeDirective() override;
    /** includeDirectiveNode. */
    int getNodeType() const override { return includeDirectiveNode; }

    /** The text between the quotes. */
    std::string fileName;
};

/** #line N ["file"]. */
class LineDirective : public Statement
{
public:
    /** Copies of the line number and of the file name (symbol 46, empty text when absent). */
    LineDirective (const ConstantToken& line, const StringGenericToken& fileName);
    ~LineDirective() override;
    /** lineDirectiveNode. */
    int getNodeType() const override { return lineDirectiveNode; }

    /** The line number as written. */
    ConstantToken line;
    /** The file name; empty text when the directive has none. */
    StringGenericToken fileName;
};

/** #undef NAME. */
class UndefineDirective : public Statement
{
public:
    /** The directive for the name. */
    explicit UndefineDirective (std::string name);
    ~UndefineDirective() override;
    /** undefineDirectiveNode. */
    int getNodeType() const override { return undefineDirectiveNode; }

    /** The macro's name. */
    std::string name;
};

/** #version N [profile]. */
class VersionDirective : public Statement
{
public:
    /** Copies of the version number and of the profile (symbol 44, empty text when absent). */
    VersionDirective (const ConstantToken& version, const StringGenericToken& profile);
    ~VersionDirective() override;
    /** versionDirectiveNode. */
    int getNodeType() const override { return versionDirectiveNode; }

    /** The version as written. */
    ConstantToken version;
    /** The profile; empty text when absent. */
    StringGenericToken profile;
};

/**
    Base of #if (also each #elif), #ifdef and #ifndef: a condition, the branch taken when it
    is not 0 and the part taken otherwise. A branch is a particle list: its first particle's
    node with the later particles' nodes as its children.
*/
class ConditionalDirective : public Statement
{
    KGLSL_PP_NODE_CLASS (Statement, 62)

public:
    /** A conditional of the symbol with the condition, taken over; no body, no else part. */
    ConditionalDirective (int symbol, Expression* condition);
    ~ConditionalDirective() override;

    /** @see ParseTreeNode::detachChildren */
    void detachChildren (std::vector<ParseTreeNode*>& out) noexcept override;

    /** The last directive of the #elif chain that starts here (this one when the else part is
        no IfDirective). */
    ConditionalDirective& getLastOfChain() noexcept;

    /** The condition. */
    std::unique_ptr<Expression> condition;
    /** The branch's particle list; null when it has no node. */
    std::unique_ptr<ParseTreeNode> body;
    /** The next #elif (an IfDirective) or the #else particle list; null when neither. */
    std::unique_ptr<ParseTreeNode> elsePart;
};

/** #if and #elif. */
class IfDirective : public ConditionalDirective
{
    KGLSL_PP_NODE_CLASS (ConditionalDirective, 63)

public:
    /** A directive with the condition, taken over; no body and no else part. */
    explicit IfDirective (Expression* condition);
    ~IfDirective() override;
    /** ifDirectiveNode. */
    int getNodeType() const override { return ifDirectiveNode; }
};

/** #ifdef NAME: the condition is defined NAME. */
class IfdefDirective : public ConditionalDirective
{
public:
    /** A directive with the condition, taken over. */
    explicit IfdefDirective (Expression* condition);
    ~IfdefDirective() override;
    /** ifdefDirectiveNode. */
    int getNodeType() const override { return ifdefDirectiveNode; }
};

/** #ifndef NAME: the condition is !defined NAME. */
class IfndefDirective : public ConditionalDirective
{
public:
    /** A directive with the condition, taken over. */
    explicit IfndefDirective (Expression* condition);
    ~IfndefDirective() override;
    /** ifndefDirectiveNode. */
    int getNodeType() const override { return ifndefDirectiveNode; }
};

#undef KGLSL_PP_NODE_CLASS
} // namespace kglsl
