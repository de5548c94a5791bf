// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <cstdint>
#include <string>

namespace kglsl
{
class GLSLExpression;
class GLSLPrimaryExpression;

/**
    The value of a literal expression as constant folding sees it: a bool, a 32-bit int, a
    32-bit float, or none for every expression that is not a plain literal.

    @code
    auto value = ConstantValue::fromExpression (expression);
    if (value.kind == ConstantValue::intKind)
        std::unique_ptr<GLSLPrimaryExpression> literal (ConstantValue::toExpression (ConstantValue::ofInt (value.intValue + 1)));
    @endcode
*/
struct ConstantValue
{
    /** The kinds of value. */
    enum Kind : int
    {
        boolKind = 0,
        intKind = 1,
        floatKind = 2,
        none = 3
    };

    /** A bool value. */
    static ConstantValue ofBool (bool value) noexcept;
    /** An int value. */
    static ConstantValue ofInt (std::int32_t value) noexcept;
    /** A float value. */
    static ConstantValue ofFloat (float value) noexcept;

    /**
        The value of a primary expression without inner expression whose token is `true`,
        `false`, an integer constant (read in its radix) or a floating constant; none for
        everything else: unsigned and parenthesised literals, names, other expressions, null,
        and integer texts that do not fit 32 bits.
    */
    static ConstantValue fromExpression (const GLSLExpression* expression);

    /**
        The literal of the value, owned by the caller: `true` or `false`, an INTCONSTANT
        with the decimal text, or a FLOATCONSTANT with the text of computed floats ("0.0",
        "1.0", else nine decimals); null for none. Negative values are not parenthesised.
    */
    static GLSLPrimaryExpression* toExpression (const ConstantValue& value);

    /** Whether this is an int or float equal to the number (bools never match). */
    bool isNumber (int number) const noexcept;

    /** The value as a float (ints converted); 0 for bools and none. */
    float asFloat() const noexcept;

    Kind kind = none;
    bool boolValue = false;
    std::int32_t intValue = 0;
    float floatValue = 0.0f;
};

/**
    The literal for a value text of a shader signature, owned by the caller, or null:
    "true" and "false" give the keywords; an optional "-" and digits (also "" and "-",
    both 0) an integer literal; a text with a "." (digits before it, an integer text after
    it, any leading minus signs negating) a float literal. Negative values come in
    parentheses, so that they can stand anywhere. Integers beyond 32 bits are clamped.
*/
GLSLPrimaryExpression* literalFromText (const std::string& text);

/** A primary expression of an identifier token (IDENTIFIER) holding the text; owned by the caller. */
GLSLPrimaryExpression* makeIdentifierExpression (const std::string& text);

/** The identifier expression `_this_`. */
GLSLPrimaryExpression* makeThisExpression();
} // namespace kglsl
