// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/ShaderLanguage/Preprocessor/PreprocessorTree.h"

#include "Libraries/ShaderLanguage/Lexer/TerminalsMap.h"
#include "Libraries/ShaderLanguage/Preprocessor/PreprocessorSymbolTable.h"

#include <ostream>
#include <stdexcept>

namespace kglsl
{
namespace
{
// Implements the nodes of the preprocessor tree: how they own their parts, how a condition is
// spelled back as tokens, and how a macro call is expanded. Nodes with child nodes to hand over do
// so as raw pointers through detachChildren, and call destroyChildren from their own destructors.
// appendTokens walks an expression in source order and adds clones or new tokens to a list, so the
// tree stays unchanged. Macro::expand relies on this to turn each argument into tokens before
// putting them in place of a formal parameter.
void moveOut (std::unique_ptr<Expression>& field, std::vector<ParseTreeNode*>& out) noexcept
{
    if (field != nullptr)
        out.push_back (field.release());
}

// Takes the fields that are not declared as Expression: a macro's argument list and the two
// branches of a conditional.
template <typename Node>
void moveOutNode (std::unique_ptr<Node>& field, std::vector<ParseTreeNode*>& out) noexcept
{
    if (field != nullptr)
        out.push_back (field.release());
}
} // namespace

//==============================================================================
TokenList::TokenList() : ParseTreeNode (ppsym::token) {}
TokenList::~TokenList() = default;

void TokenList::append (const Token* token)
{
    // The caller keeps its token, because the list stores only the clone.
    if (token != nullptr)
        tokens.emplace_back (token->clone());
}

void TokenList::appendOwned (Token* token)
{
    // The token must come from new and have no other owner, since the list deletes it.
    if (token != nullptr)
        tokens.emplace_back (token);
}

std::unique_ptr<TokenList> TokenList::cloneTokens() const
{
    auto copy = std::make_unique<TokenList>();
    copy->tokens.reserve (tokens.size());

    for (auto& t : tokens)
        copy->append (t.get());

    return copy;
}

std::string TokenList::toString (const TerminalsMap& terminals) const
{
    std::string text;

    for (size_t i = 0; i < tokens.size(); ++i)
    {
        // The blank goes before each token but the first, so text tokens A and B give "A B" with
        // nothing trailing.
        if (i > 0)
            text += ' ';

        if (auto* withText = tokens[i]->as<GenericToken<std::string>>())
            text += withText->value;
        else
            text += terminals.getTerminalName (tokens[i]->symbol);
    }

    return text;
}

//==============================================================================
TextNode::TextNode (int symbolToUse, std::string textToUse) : ParseTreeNode (symbolToUse), text (std::move (textToUse)) {}
TextNode::~TextNode() = default;

void TextNode::print (std::ostream& out) const
{
    out << text;
}

//==============================================================================
Expression::Expression (const Token& t) : ParseTreeNode (t.symbol), token (t.clone()) {}
Expression::~Expression() = default;

// This version suits expressions spelled by one token, such as constants. Expressions with
// operands, arguments or a keyword override it.
void Expression::appendTokens (TokenList& list) const
{
    list.append (token.get());
}

ArithmeticExpression::~ArithmeticExpression() = default;
LogicalExpression::~LogicalExpression() = default;

// The value is kept beside the token and plays no part in appendTokens, so a constant is spelled
// from its token and not from the number.
IntConstant::IntConstant (const Token& t, std::int32_t valueToUse) : ArithmeticExpression (t), value (valueToUse) {}
IntConstant::~IntConstant() = default;

//==============================================================================
UnaryExpression::UnaryExpression (const Token& op, Expression* operandToUse)
    : ArithmeticExpression (op), operand (operandToUse)
{
}

// The call belongs in this destructor: once it has finished, a virtual call no longer reaches this
// class's detachChildren, and the operand would not be handed over.
UnaryExpression::~UnaryExpression()
{
    destroyChildren();
}

void UnaryExpression::appendTokens (TokenList& list) const
{
    list.append (token.get());

    if (operand != nullptr)
        operand->appendTokens (list);
}

// The fields are null afterwards, so the unique_ptr members have nothing left to delete and the
// receiver of the list owns the nodes. Each override ends with the base version, so that any
// children held at that level are handed over as well.
void UnaryExpression::detachChildren (std::vector<ParseTreeNode*>& out) noexcept
{
    moveOut (operand, out);
    ParseTreeNode::detachChildren (out);
}

//==============================================================================
BinaryExpression::BinaryExpression (const Token& op, Expression* l, Expression* r)
    : ArithmeticExpression (op), left (l), right (r)
{
}

BinaryExpression::~BinaryExpression()
{
    destroyChildren();
}

// Operands are written in source order without added parentheses. Grouping survives only through
// ParenthesisExpression nodes: (1 + 2) * 3 has one as its left operand, and without it the tokens
// would read 1 + 2 * 3.
void BinaryExpression::appendTokens (TokenList& list) const
{
    if (left != nullptr)
        left->appendTokens (list);

    list.append (token.get());

    if (right != nullptr)
        right->appendTokens (list);
}

void BinaryExpression::detachChildren (std::vector<ParseTreeNode*>& out) noexcept
{
    moveOut (left, out);
    moveOut (right, out);
    ParseTreeNode::detachChildren (out);
}

//==============================================================================
LogicalBinaryExpression::LogicalBinaryExpression (const Token& op, Expression* l, Expression* r)
    : LogicalExpression (op), left (l), right (r)
{
}

LogicalBinaryExpression::~LogicalBinaryExpression()
{
    destroyChildren();
}

// Works like BinaryExpression::appendTokens, but the operands are separate members of this class,
// so a change to one of the two methods usually belongs in the other.
void LogicalBinaryExpression::appendTokens (TokenList& list) const
{
    if (left != nullptr)
        left->appendTokens (list);

    list.append (token.get());

    if (right != nullptr)
        right->appendTokens (list);
}

void LogicalBinaryExpression::detachChildren (std::vector<ParseTreeNode*>& out) noexcept
{
    moveOut (left, out);
    moveOut (right, out);
    ParseTreeNode::detachChildren (out);
}

//==============================================================================
DefinedOperator::DefinedOperator (const StringGenericToken& identifier)
    : LogicalExpression (identifier), name (identifier.value)
{
}

DefinedOperator::~DefinedOperator() = default;

void DefinedOperator::appendTokens (TokenList& list) const
{
    // The node's own token is the identifier, so the keyword has to be created. The result is
    // "defined NAME", with no parentheses around the name.
    list.appendOwned (new Token (ppsym::defined));
    list.append (token.get());
}

//==============================================================================
ParenthesisExpression::ParenthesisExpression (const Token& open, Expression* innerToUse)
    : Expression (open), inner (innerToUse)
{
}

ParenthesisExpression::~ParenthesisExpression()
{
    destroyChildren();
}

void ParenthesisExpression::appendTokens (TokenList& list) const
{
    // Both parentheses are created from their symbols, as the node stores a token only for the
    // opening one.
    list.appendOwned (new Token (ppsym::openParen));

    if (inner != nullptr)
        inner->appendTokens (list);

    list.appendOwned (new Token (ppsym::closeParen));
}

void ParenthesisExpression::detachChildren (std::vector<ParseTreeNode*>& out) noexcept
{
    moveOut (inner, out);
    ParseTreeNode::detachChildren (out);
}

//==============================================================================
Macro::Macro (const StringGenericToken& identifier, bool withParentheses, ExpressionList* args)
    : Expression (identifier), name (identifier.value), hasParentheses (withParentheses), arguments (args)
{
}

Macro::~Macro()
{
    destroyChildren();
}

void Macro::appendTokens (TokenList& list) const
{
    list.append (token.get());

    // A and A() stay distinct: the first ends here, while the second goes on to add "(" and ")"
    // even though its argument list may be null.
    if (! hasParentheses)
        return;

    list.appendOwned (new Token (ppsym::openParen));

    if (arguments != nullptr)
    {
        for (size_t i = 0; i < arguments->expressions.size(); ++i)
        {
            if (i > 0)
                list.appendOwned (new Token (ppsym::comma));

            arguments->expressions[i]->appendTokens (list);
        }
    }

    list.appendOwned (new Token (ppsym::closeParen));
}

void Macro::detachChildren (std::vector<ParseTreeNode*>& out) noexcept
{
    moveOutNode (arguments, out);
    ParseTreeNode::detachChildren (out);
}

int Macro::getNumArguments() const noexcept
{
    return arguments != nullptr ? (int) arguments->expressions.size() : 0;
}

std::unique_ptr<TokenList> Macro::expand (const PreprocessorSymbol* definition) const
{
    // Only the number of arguments is compared. A and A() both count 0, so either matches a
    // definition without formals. The check also keeps the index into formals below within range.
    if (definition == nullptr || getNumArguments() != (int) definition->formals.size())
        return std::make_unique<TokenList>();

    // Works on a clone, because the loop moves tokens out of the list and the definition must stay
    // usable for the next call.
    auto result = definition->replacement != nullptr ? definition->replacement->cloneTokens() : std::make_unique<TokenList>();

    for (int i = 0; i < getNumArguments(); ++i)
    {
        TokenList argument;
        // The argument is inserted as it is spelled, with no parentheses added: for the
        // replacement x * 2, the argument 1 + 2 gives 1 + 2 * 2. The argument list exists here,
        // since the loop runs only when the count is above 0.
        arguments->expressions[(size_t) i]->appendTokens (argument);
        const auto& formal = definition->formals[(size_t) i];

        std::vector<std::unique_ptr<Token>> substituted;
        substituted.reserve (result->tokens.size());

        // Tokens inserted for this formal are not looked at again for it, only for later formals.
        for (auto& t : result->tokens)
        {
            auto* name = t->as<StringGenericToken>();

            // With formals a and b, replacement a + b and arguments b and 2, the pass for a gives
            // b + b, and the pass for b then gives 2 + 2.
            if (name != nullptr && name->value == formal)
            {
                // Cloned for each occurrence, because a formal may appear several times in the
                // replacement.
                for (auto& a : argument.tokens)
                    substituted.emplace_back (a->clone());
            }
            else
            {
                // Moving leaves a null entry in the old list, which is replaced as a whole after
                // the loop.
                substituted.push_back (std::move (t));
            }
        }

        result->tokens = std::move (substituted);
    }

    return result;
}

//==============================================================================
ExpressionList::ExpressionList() : ParseTreeNode (ppsym::expressionList) {}

ExpressionList::~ExpressionList()
{
    destroyChildren();
}

void ExpressionList::detachChildren (std::vector<ParseTreeNode*>& out) noexcept
{
    for (auto& e : expressions)
        moveOut (e, out);

    // Removes the emptied pointers, so that no null entry stays in the list.
    expressions.clear();
    ParseTreeNode::detachChildren (out);
}

void ExpressionList::push (Expression* expression)
{
    // Keeps null out of the list: operator[] and Macro::appendTokens dereference the entries
    // without a test.
    if (expression != nullptr)
        expressions.emplace_back (expression);
}

Expression& ExpressionList::operator[] (size_t index) const
{
    // The index is unsigned, so a negative value passed in becomes a huge one and is rejected here
    // too.
    if (index >= expressions.size())
        throw std::runtime_error ("ExpressionList::operator[]: index out of bounds!");

    return *expressions[index];
}

//==============================================================================
Statement::~Statement() = default;

IdentifierList::IdentifierList() : Statement (ppsym::identifier) {}
IdentifierList::~IdentifierList() = default;

void IdentifierList::add (const std::string& name)
{
    // Order and duplicates are kept.
    if (! name.empty())
        names.push_back (name);
}

//==============================================================================
DefineDirective::DefineDirective (std::string nameToUse, IdentifierList* formalsToUse, TokenList* replacementToUse, bool functionLike)
    : Statement (2),
      name (std::move (nameToUse)),
      formals (formalsToUse),
      replacement (replacementToUse != nullptr ? replacementToUse : new TokenList()),
      isFunctionLike (functionLike)
{
}

DefineDirective::~DefineDirective() = default;

std::unique_ptr<TokenList> DefineDirective::releaseReplacement()
{
    // The member is refilled at once, so it is never left null. A second call returns an empty
    // list.
    auto released = std::move (replacement);
    replacement = std::make_unique<TokenList>();
    return released;
}

//==============================================================================
TokenDirective::TokenDirective (int symbolToUse, TokenList* list)
    : Statement (symbolToUse), tokens (list != nullptr ? list : new TokenList())
{
}

TokenDirective::~TokenDirective() = default;

// A null list may be passed on, as TokenDirective replaces it with an empty one.
ErrorDirective::ErrorDirective (TokenList* list) : TokenDirective (10, list) {}
ErrorDirective::~ErrorDirective() = default;
ExtensionDirective::ExtensionDirective (TokenList* list) : TokenDirective (14, list) {}
ExtensionDirective::~ExtensionDirective() = default;
PragmaDirective::PragmaDirective (TokenList* list) : TokenDirective (11, list) {}
PragmaDirective::~PragmaDirective() = default;

IncludeDirective::IncludeDirective (std::string name) : Statement (15), fileName (std::move (name)) {}
IncludeDirective::~IncludeDirective() = default;

LineDirective::LineDirective (const ConstantToken& lineToUse, const StringGenericToken& name)
    : Statement (13), line (lineToUse), fileName (name)
{
}

LineDirective::~LineDirective() = default;

UndefineDirective::UndefineDirective (std::string nameToUse) : Statement (3), name (std::move (nameToUse)) {}
UndefineDirective::~UndefineDirective() = default;

VersionDirective::VersionDirective (const ConstantToken& versionToUse, const StringGenericToken& profileToUse)
    : Statement (12), version (versionToUse), profile (profileToUse)
{
}

VersionDirective::~VersionDirective() = default;

//==============================================================================
ConditionalDirective::ConditionalDirective (int symbolToUse, Expression* conditionToUse)
    : Statement (symbolToUse), condition (conditionToUse)
{
}

// Each #elif is owned by the elsePart of the directive before it. Freed through unique_ptr alone,
// a chain of 1000 would nest its destructors about 1000 deep.
ConditionalDirective::~ConditionalDirective()
{
    destroyChildren();
}

void ConditionalDirective::detachChildren (std::vector<ParseTreeNode*>& out) noexcept
{
    // The receiver gets the condition, the branch and the else part in this order, with absent
    // ones left out.
    moveOut (condition, out);
    moveOutNode (body, out);
    moveOutNode (elsePart, out);
    ParseTreeNode::detachChildren (out);
}

ConditionalDirective& ConditionalDirective::getLastOfChain() noexcept
{
    auto* last = this;

    // Walks the chain in a loop, so its length costs no stack. For an #if with two #elif parts and
    // an #else that starts with text, it takes two steps and stops at the second #elif, as a text
    // node is no IfDirective.
    while (last->elsePart != nullptr)
    {
        auto* next = last->elsePart->as<IfDirective>();

        if (next == nullptr)
            break;

        last = next;
    }

    return *last;
}

IfDirective::IfDirective (Expression* c) : ConditionalDirective (4, c) {}
IfDirective::~IfDirective() = default;
IfdefDirective::IfdefDirective (Expression* c) : ConditionalDirective (8, c) {}
IfdefDirective::~IfdefDirective() = default;
// Nothing is negated here: the caller has to pass a condition that already holds when the name is
// not defined.
IfndefDirective::IfndefDirective (Expression* c) : ConditionalDirective (9, c) {}
IfndefDirective::~IfndefDirective() = default;
} // namespace kglsl
