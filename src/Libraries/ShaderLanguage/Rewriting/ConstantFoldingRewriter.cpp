// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/ShaderLanguage/Rewriting/ConstantFoldingRewriter.h"

#include "Libraries/ShaderLanguage/Lexer/GLSLTerminals.h"
#include "Libraries/ShaderLanguage/Rewriting/ConstantValue.h"
#include "Libraries/ShaderLanguage/Tree/GLSLTree.h"

#include <cmath>
#include <limits>
#include <memory>
#include <optional>

namespace kglsl
{
namespace constantFoldingRewriterDetail
{
// Folds constant expressions while a tree is being copied. The visit methods first rewrite the
// children of their node, so that a literal computed further down is already in place, and then
// look whether the new children are literals. The outcome goes into `result`: a fresh literal, one
// surviving child, or a new node around the rewritten children. Children that are left out of it
// are passed to destroy. A ConstantValue holds its own copy of the number, so it stays usable
// after the expression it was read from is gone.
std::int32_t wrapToInt32 (std::int64_t value) noexcept
{
    return (std::int32_t) (std::uint32_t) (std::uint64_t) value;
}

bool isNumeric (const ConstantValue& value) noexcept
{
    return value.kind == ConstantValue::intKind || value.kind == ConstantValue::floatKind;
}

// A float result folds only when its literal reads back as the same value, sign included: the
// literal text has nine decimals, so tiny values would print as zero, -0.0 prints as 0.0, and
// inf or NaN have no literal.
std::optional<ConstantValue> foldedFloat (float value)
{
    if (! std::isfinite (value))
        return std::nullopt;

    // The trial literal takes the same way out and back that a later visit would, and the
    // unique_ptr frees it again. 0.25 returns as 0.25 and folds; 1e-10 returns as zero and is
    // refused.
    std::unique_ptr<GLSLPrimaryExpression> literal (ConstantValue::toExpression (ConstantValue::ofFloat (value)));
    const auto readBack = ConstantValue::fromExpression (literal.get());

    if (readBack.kind != ConstantValue::floatKind || readBack.floatValue != value || std::signbit (readBack.floatValue) != std::signbit (value))
        return std::nullopt;

    return ConstantValue::ofFloat (value);
}

// Computes the operation for two literals, or returns nothing to leave it in the tree. The caller
// makes sure that neither value is `none`.
std::optional<ConstantValue> foldBinary (int op, const ConstantValue& left, const ConstantValue& right)
{
    using namespace glslSymbols;

    if (op == eqOp || op == neOp)
    {
        bool equal = false;

        if (left.kind == right.kind)
        {
            switch (left.kind)
            {
                case ConstantValue::boolKind: equal = left.boolValue == right.boolValue; break;
                case ConstantValue::intKind: equal = left.intValue == right.intValue; break;
                case ConstantValue::floatKind: equal = left.floatValue == right.floatValue; break;
                case ConstantValue::none: break;
            }
        }

        return ConstantValue::ofBool (op == eqOp ? equal : ! equal);
    }

    // Bools take part in == and != only; `true + 1` goes back unfolded.
    if (! isNumeric (left) || ! isNumeric (right))
        return std::nullopt;

    // One float operand makes the whole operation a float one: 1 + 0.5 gives 1.5, while 7 / 2 on
    // two ints gives 3.
    const bool bothInt = left.kind == ConstantValue::intKind && right.kind == ConstantValue::intKind;
    const float l = left.asFloat(), r = right.asFloat();

    switch (op)
    {
        case leftAngle: return ConstantValue::ofBool (l < r);
        case leOp: return ConstantValue::ofBool (l <= r);
        case rightAngle: return ConstantValue::ofBool (l > r);
        case geOp: return ConstantValue::ofBool (l >= r);

        // The int sum is formed in 64 bits, where it cannot overflow, and then cut to 32:
        // 2147483647 + 1 becomes -2147483648. Signed overflow in 32 bits would be undefined
        // behaviour. Difference and product take the same route.
        case plus:
            return bothInt ? ConstantValue::ofInt (wrapToInt32 ((std::int64_t) left.intValue + right.intValue)) : foldedFloat (l + r);

        case dash:
            return bothInt ? ConstantValue::ofInt (wrapToInt32 ((std::int64_t) left.intValue - right.intValue)) : foldedFloat (l - r);

        case star:
            return bothInt ? ConstantValue::ofInt (wrapToInt32 ((std::int64_t) left.intValue * right.intValue)) : foldedFloat (l * r);

        // This test must come before the quotient, since an integer division by zero is undefined.
        // isNumber compares by value, so 0, 0.0 and -0.0 are all refused.
        case slash:
            if (right.isNumber (0))
                return std::nullopt;

            if (! bothInt)
                return foldedFloat (l / r);

            // The one quotient that does not fit 32 bits stays a division.
            if (left.intValue == std::numeric_limits<std::int32_t>::min() && right.intValue == -1)
                return std::nullopt;

            // The quotient is truncated toward zero: -7 / 2 gives -3.
            return ConstantValue::ofInt (left.intValue / right.intValue);

        default:
            return std::nullopt;
    }
}

// The operand that an identity leaves of `left op right`, or null when none applies.
GLSLExpression* identityOperand (int op, GLSLExpression* left, const ConstantValue& leftValue,
                                 GLSLExpression* right, const ConstantValue& rightValue)
{
    using namespace glslSymbols;

    // For * and + either side may be the neutral one; for / and - only the right side may, because
    // 1 / x and 0 - x are not x.
    switch (op)
    {
        case star:
            if (leftValue.isNumber (1))
                return right;

            return rightValue.isNumber (1) ? left : nullptr;

        case slash:
            return rightValue.isNumber (1) ? left : nullptr;

        case plus:
            if (leftValue.isNumber (0))
                return right;

            return rightValue.isNumber (0) ? left : nullptr;

        case dash:
            return rightValue.isNumber (0) ? left : nullptr;

        default:
            return nullptr;
    }
}

// Expects an int or a float, which visitUnaryExpression checks with isNumeric; another kind would
// come out as a float.
ConstantValue negated (const ConstantValue& value) noexcept
{
    // The value is widened first because the most negative int has no positive counterpart in 32
    // bits: -2147483648 becomes 2147483648 and wraps back to -2147483648.
    if (value.kind == ConstantValue::intKind)
        return ConstantValue::ofInt (wrapToInt32 (-(std::int64_t) value.intValue));

    return ConstantValue::ofFloat (-value.floatValue);
}
} // namespace constantFoldingRewriterDetail

using namespace constantFoldingRewriterDetail;

//==============================================================================
void ConstantFoldingRewriter::visitBinaryExpression (GLSLBinaryExpression& node)
{
    auto* left = rewriteAs (node.left);
    auto* right = rewriteAs (node.right);
    const auto leftValue = ConstantValue::fromExpression (left);
    const auto rightValue = ConstantValue::fromExpression (right);
    const int op = node.token != nullptr ? node.token->symbol : glslSymbols::unnamed;

    // Two literals go to foldBinary alone. When it declines, as for 8 / 0, no identity is tried
    // and the operation is rebuilt at the end.
    if (leftValue.kind != ConstantValue::none && rightValue.kind != ConstantValue::none)
    {
        if (auto folded = foldBinary (op, leftValue, rightValue))
        {
            destroy (left);
            destroy (right);
            result = ConstantValue::toExpression (*folded);
            return;
        }
    }
    else if (auto* kept = identityOperand (op, left, leftValue, right, rightValue))
    {
        // `kept` is one of the two rewritten operands, not a copy of it, so just the other one is
        // destroyed: for x * 1 the literal goes and x moves up.
        destroy (kept == left ? right : left);
        result = kept;
        return;
    }

    result = new GLSLBinaryExpression (node.token, left, right);
}

void ConstantFoldingRewriter::visitUnaryExpression (GLSLUnaryExpression& node)
{
    auto* operand = rewriteAs (node.operand);
    const auto value = ConstantValue::fromExpression (operand);

    if (node.token != nullptr && node.token->symbol == glslSymbols::dash && isNumeric (value))
    {
        std::optional<ConstantValue> folded = negated (value);

        // Floats need the extra pass through foldedFloat: 1.5 under a minus becomes -1.5, but 0.0
        // keeps its unary minus because the literal would lose the sign.
        if (value.kind == ConstantValue::floatKind)
            folded = foldedFloat (folded->floatValue);

        if (folded)
        {
            destroy (operand);
            result = ConstantValue::toExpression (*folded);
            return;
        }
    }

    result = new GLSLUnaryExpression (node.token, operand);
}

void ConstantFoldingRewriter::visitConditionalExpression (GLSLConditionalExpression& node)
{
    auto* condition = rewriteAs (node.condition);
    auto* ifTrue = rewriteAs (node.ifTrue);
    auto* ifFalse = rewriteAs (node.ifFalse);
    const auto value = ConstantValue::fromExpression (condition);

    // In `1 < 2 ? a : b` the condition has become `true` by now, so b is destroyed and a stands
    // for the whole expression. An int literal decides nothing here.
    if (value.kind == ConstantValue::boolKind)
    {
        destroy (condition);
        destroy (value.boolValue ? ifFalse : ifTrue);
        result = value.boolValue ? ifTrue : ifFalse;
        return;
    }

    result = new GLSLConditionalExpression (condition, ifTrue, ifFalse);
}

void ConstantFoldingRewriter::visitSelectionStatement (GLSLSelectionStatement& node)
{
    auto* condition = rewriteAs (node.condition);
    auto* thenStatement = rewriteAs (node.thenStatement);
    auto* elseStatement = rewriteAs (node.elseStatement);
    const auto value = ConstantValue::fromExpression (condition);

    // With `if (false)` and no else, elseStatement is null and so is `result`; whoever takes the
    // result has to allow for that.
    if (value.kind == ConstantValue::boolKind)
    {
        destroy (condition);
        destroy (value.boolValue ? elseStatement : thenStatement);
        result = value.boolValue ? thenStatement : elseStatement;
        return;
    }

    result = new GLSLSelectionStatement (condition, thenStatement, elseStatement);
}

void ConstantFoldingRewriter::visitPrimaryExpression (GLSLPrimaryExpression& node)
{
    auto* inner = rewriteAs (node.expression);

    // The enclosing node depends on this, because ConstantValue::fromExpression finds no value in
    // a parenthesised literal. In (2 + 3) * 4 the sum becomes 5, its parentheses go, and the
    // product folds to 20. A compound such as (a + b) is no primary expression and keeps its
    // parentheses.
    if (inner != nullptr && inner->as<GLSLPrimaryExpression>() != nullptr)
    {
        result = inner;
        return;
    }

    result = inner != nullptr ? new GLSLPrimaryExpression (node.token, inner) : new GLSLPrimaryExpression (node.token);
}
} // namespace kglsl
