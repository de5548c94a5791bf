// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/ShaderLanguage/Rewriting/ConstantValue.h"

#include "Libraries/ShaderLanguage/Lexer/GLSLTerminals.h"
#include "Libraries/ShaderLanguage/Tree/GLSLTree.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <limits>
#include <optional>
#include <string_view>

namespace kglsl
{
namespace constantValueDetail
{
// Converts between literal expressions of the tree and plain C++ values, and builds small primary
// expressions. Numbers are read in two ways: fromExpression takes the text of a constant token and
// gives `none` when it does not parse or fit, whereas literalFromText takes a signature's value
// text and clamps what is too large. Both toExpression and literalFromText create their nodes
// through the same literal helpers, so a folded value and a signature value get the same kinds of
// token. The functions share no state.
bool isDigits (std::string_view text) noexcept
{
    return std::all_of (text.begin(), text.end(), [] (char c) { return c >= '0' && c <= '9'; });
}

// An optional "-" and digits, possibly none.
bool isIntegerText (std::string_view text) noexcept
{
    // A single minus sign is taken off, so "--2" is no integer text.
    if (! text.empty() && text.front() == '-')
        text.remove_prefix (1);

    return isDigits (text);
}

// The decimal value of an integer text, clamped to 32 bits.
std::int32_t integerTextValue (std::string_view text) noexcept
{
    const bool negative = ! text.empty() && text.front() == '-';

    if (negative)
        text.remove_prefix (1);

    // The limit is 2147483648, one above the largest int, so that the magnitude of the most
    // negative int fits.
    constexpr std::int64_t limit = std::int64_t (1) << 31;
    std::int64_t magnitude = 0;

    // Clamping at each digit keeps the magnitude from overflowing on long texts; once at the limit
    // it stays there. "4000000000" is returned as 2147483647 and "-4000000000" as -2147483648. The
    // text must hold digits only, which isIntegerText establishes beforehand.
    for (char c : text)
        magnitude = std::min (limit, magnitude * 10 + (c - '0'));

    if (negative)
        return (std::int32_t) -magnitude;

    return (std::int32_t) std::min (magnitude, limit - 1);
}

// The value of a float text, or nothing when the text is none.
std::optional<float> floatTextValue (std::string_view text)
{
    // Leading minus signs negate one by one, so two of them cancel.
    bool negative = false;

    while (! text.empty() && text.front() == '-')
    {
        negative = ! negative;
        text.remove_prefix (1);
    }

    const auto point = text.find ('.');

    // The point is required and exponents or suffixes are not accepted: "1e3" and "1.5f" give
    // nothing, while "2." and ".5" are read.
    if (point == std::string_view::npos || ! isDigits (text.substr (0, point)) || ! isIntegerText (text.substr (point + 1)))
        return std::nullopt;

    // Only the digits up to the fraction's own sign count, as a float reader takes them.
    double value = 0.0;
    const auto [end, error] = std::from_chars (text.data(), text.data() + text.size(), value);
    (void) end;

    // On a range error from_chars leaves `value` untouched, so the direction has to come from the
    // text. Without an exponent, a nonzero digit before the point means too large; otherwise the
    // number is too small and becomes 0.
    if (error == std::errc::result_out_of_range)
        value = text.substr (0, point).find_first_not_of ('0') != std::string_view::npos ? DBL_MAX : 0.0;

    // The clamp comes before the cast, since converting a double beyond the float range is
    // undefined: a 1 with forty zeros ends as FLT_MAX.
    value = std::clamp (value, -(double) FLT_MAX, (double) FLT_MAX);
    return (float) (negative ? -value : value);
}

GLSLPrimaryExpression* parenthesised (GLSLPrimaryExpression* literal)
{
    const Token leftParenthesis (glslSymbols::leftParen);
    return new GLSLPrimaryExpression (&leftParenthesis, literal);
}

GLSLPrimaryExpression* intLiteral (std::int32_t value)
{
    const ConstantToken token (glslSymbols::intConstant, std::to_string (value), ConstantToken::integerNumber, ConstantToken::decimal);
    return new GLSLPrimaryExpression (&token);
}

GLSLPrimaryExpression* floatLiteral (float value)
{
    const ConstantToken token (glslSymbols::floatConstant, value);
    return new GLSLPrimaryExpression (&token);
}

GLSLPrimaryExpression* boolLiteral (bool value)
{
    const Token token (value ? glslSymbols::trueKeyword : glslSymbols::falseKeyword);
    return new GLSLPrimaryExpression (&token);
}

// An integer constant's text in its radix, as GLSL reads it (hexadecimal and octal up to
// 32 bits of pattern, decimal up to the largest int); nothing when it does not fit.
std::optional<std::int32_t> integerConstantValue (const ConstantToken& token)
{
    std::string_view text (token.value);
    int base = 10;

    if (token.radix == ConstantToken::hexadecimal)
    {
        // from_chars does not take "0x" as part of a number, so the prefix is skipped; the min
        // keeps remove_prefix within a shorter text.
        base = 16;
        text.remove_prefix (std::min<size_t> (2, text.size()));
    }
    else if (token.radix == ConstantToken::octal)
    {
        // The leading 0 may stay in the text: "017" reads as 15.
        base = 8;
    }

    // Folded literals carry their sign: "-3".
    const bool negative = base == 10 && ! text.empty() && text.front() == '-';

    // from_chars accepts no minus sign for an unsigned type, so the sign is removed here and
    // applied to the result below.
    if (negative)
        text.remove_prefix (1);

    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars (text.data(), text.data() + text.size(), value, base);

    // The whole text has to be consumed; a stray character gives nothing instead of the value of
    // the digits before it.
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;

    // With the sign a magnitude of 2147483648 is allowed, so that the most negative int written by
    // intLiteral can be read back.
    if (negative)
        return value <= (std::uint64_t) 1 << 31 ? std::optional<std::int32_t> ((std::int32_t) - (std::int64_t) value) : std::nullopt;

    // Hexadecimal and octal constants are bit patterns: 0xffffffff passes and the cast below turns
    // it into -1, while decimal 4294967295 is refused.
    if (base == 10 ? value > (std::uint64_t) std::numeric_limits<std::int32_t>::max() : value > 0xffffffffu)
        return std::nullopt;

    return (std::int32_t) (std::uint32_t) value;
}

std::optional<float> floatConstantValue (const ConstantToken& token)
{
    std::string_view text (token.value);

    // The suffix would count as unread text below and refuse the constant; without it "1.5f" reads
    // as 1.5.
    if (! text.empty() && (text.back() == 'f' || text.back() == 'F'))
        text.remove_suffix (1);

    float value = 0.0f;
    const auto [end, error] = std::from_chars (text.data(), text.data() + text.size(), value);

    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;

    return value;
}
} // namespace constantValueDetail

using namespace constantValueDetail;

//==============================================================================
ConstantValue ConstantValue::ofBool (bool value) noexcept
{
    ConstantValue v;
    v.kind = boolKind;
    v.boolValue = value;
    return v;
}

ConstantValue ConstantValue::ofInt (std::int32_t value) noexcept
{
    ConstantValue v;
    v.kind = intKind;
    v.intValue = value;
    return v;
}

ConstantValue ConstantValue::ofFloat (float value) noexcept
{
    ConstantValue v;
    v.kind = floatKind;
    v.floatValue = value;
    return v;
}

ConstantValue ConstantValue::fromExpression (const GLSLExpression* expression)
{
    auto* primary = expression != nullptr ? expression->as<GLSLPrimaryExpression>() : nullptr;

    // An inner expression means parentheses: `(3)` has no value here, though `3` has.
    if (primary == nullptr || primary->expression != nullptr || primary->token == nullptr)
        return {};

    if (primary->token->symbol == glslSymbols::trueKeyword)
        return ofBool (true);

    if (primary->token->symbol == glslSymbols::falseKeyword)
        return ofBool (false);

    if (auto* constant = primary->token->as<ConstantToken>())
    {
        // A constant whose text cannot be converted falls through to `none` at the end, and so
        // does one of another number kind.
        if (constant->numberKind == ConstantToken::integerNumber)
        {
            if (auto value = integerConstantValue (*constant))
                return ofInt (*value);
        }
        else if (constant->numberKind == ConstantToken::floatingNumber)
        {
            if (auto value = floatConstantValue (*constant))
                return ofFloat (*value);
        }
    }

    return {};
}

GLSLPrimaryExpression* ConstantValue::toExpression (const ConstantValue& value)
{
    switch (value.kind)
    {
        case boolKind: return boolLiteral (value.boolValue);
        case intKind: return intLiteral (value.intValue);
        case floatKind: return floatLiteral (value.floatValue);
        case none: break;
    }

    return nullptr;
}

bool ConstantValue::isNumber (int number) const noexcept
{
    if (kind == intKind)
        return intValue == number;

    // 1.0 matches 1 and -0.0 matches 0; foldBinary relies on this to refuse a division by either
    // zero.
    if (kind == floatKind)
        return floatValue == (float) number;

    return false;
}

float ConstantValue::asFloat() const noexcept
{
    if (kind == intKind)
        return (float) intValue;

    return kind == floatKind ? floatValue : 0.0f;
}

//==============================================================================
GLSLPrimaryExpression* literalFromText (const std::string& text)
{
    if (text == "true")
        return boolLiteral (true);

    if (text == "false")
        return boolLiteral (false);

    if (isIntegerText (text))
    {
        const auto value = integerTextValue (text);
        auto* literal = intLiteral (value);
        // The parentheses keep the sign apart from an operator in front of it: `a-` followed by a
        // bare `-3` could run together into a decrement.
        return value < 0 ? parenthesised (literal) : literal;
    }

    if (auto value = floatTextValue (text))
    {
        auto* literal = floatLiteral (*value);
        return *value < 0.0f ? parenthesised (literal) : literal;
    }

    // Texts such as "abc", "1e3" and "--2" end here, so callers must be ready for null.
    return nullptr;
}

GLSLPrimaryExpression* makeIdentifierExpression (const std::string& text)
{
    const StringGenericToken token (glslSymbols::identifier, text);
    return new GLSLPrimaryExpression (&token);
}

GLSLPrimaryExpression* makeThisExpression()
{
    return makeIdentifierExpression ("_this_");
}
} // namespace kglsl
