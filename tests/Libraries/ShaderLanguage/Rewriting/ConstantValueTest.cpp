// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/ShaderLanguage/Rewriting/ConstantValue.h"

#include "../Library/LibraryTestSupport.h"

using namespace kglsl;
using namespace libraryTestSupport;

namespace constantValueTest
{
// Checks three things: turning text into literal nodes, reading constant values from parsed
// expressions, and writing values back as literals. A table pairs input texts with the expected
// print and token symbol, and a parameterised test runs once per row. The other tests use
// ConstantValue directly, one on the statements of a parsed function body, the other on values it
// builds itself. Nodes that the calls return are owned by the test through unique_ptr.
struct LiteralCase
{
    const char* text;
    const char* printed; // null: no literal
    int symbol;          // of the literal's token (inside the parentheses of a negative value)
};

// The rows fix the edge cases. Integers clamp to the int range, so 99999999999 becomes 2147483647.
// Two minus signs cancel for a float (--1.5 gives 1.5) but give no literal for an int (--5).
const LiteralCase literalCases[] = {
    { "true", "true", 77 },
    { "false", "false", 76 },
    { "5", "5", 145 },
    { "007", "7", 145 },
    { "", "0", 145 },
    { "-", "0", 145 },
    { "-12", "(-12)", 145 },
    { "99999999999", "2147483647", 145 },
    { "-99999999999", "(-2147483648)", 145 },
    { "1.5", "1.500000000", 144 },
    { "1.", "1.0", 144 },
    { ".5", "0.500000000", 144 },
    { "0.0", "0.0", 144 },
    { "-2.0", "(-2.000000000)", 144 },
    { "--1.5", "1.500000000", 144 },
    { "1.-5", "1.0", 144 },
    { "1e5", nullptr, 0 },
    { "1.5e3", nullptr, 0 },
    { "1.2.3", nullptr, 0 },
    { "abc", nullptr, 0 },
    { "True", nullptr, 0 },
    { "--5", nullptr, 0 },
};

class LiteralsFromText : public ::testing::TestWithParam<LiteralCase>
{
};

TEST_P (LiteralsFromText, GiveTheLiteralOfTheirValue)
{
    const auto& c = GetParam();
    std::unique_ptr<GLSLPrimaryExpression> literal (literalFromText (c.text));

    // The message operand runs only when the check fails, so nodeToString never sees the expected
    // null here.
    if (c.printed == nullptr)
    {
        EXPECT_EQ (literal, nullptr) << nodeToString (literal.get());
        return;
    }

    ASSERT_NE (literal, nullptr);
    EXPECT_EQ (nodeToString (literal.get()), c.printed);

    // A negative value is wrapped: "-12" prints as "(-12)", and its number token sits in the inner
    // expression. Otherwise the literal itself carries the token.
    auto* value = literal->expression != nullptr ? literal->expression->as<GLSLPrimaryExpression>() : literal.get();
    ASSERT_NE (value, nullptr);
    EXPECT_EQ (value->token->symbol, c.symbol);
    EXPECT_EQ (literal->expression != nullptr, c.printed[0] == '(');
}

INSTANTIATE_TEST_SUITE_P (Texts, LiteralsFromText, ::testing::ValuesIn (literalCases));

TEST (ConstantValue, ReadsPlainLiteralsOnly)
{
    // A statement's position is its index in the checks below. The first eight have a value and
    // the rest have none, so an insertion shifts the indices.
    auto tree = parseTranslation ("void f() { true; false; 42; 0x1F; 017; 2.5; 1e2; 3.0f; 7u; (4); x; -1; 4294967295; }");
    ASSERT_NE (tree, nullptr);
    std::vector<ConstantValue> values;

    // The cast in the loop is unchecked, so the source above may hold expression statements only.
    for (auto* statement : firstFunction (tree.get())->body->statements->statements)
        values.push_back (ConstantValue::fromExpression (static_cast<GLSLExpressionStatement*> (statement)->expression));

    ASSERT_EQ (values.size(), 13u);
    EXPECT_EQ (values[0].kind, ConstantValue::boolKind);
    EXPECT_TRUE (values[0].boolValue);
    EXPECT_FALSE (values[1].boolValue);
    EXPECT_EQ (values[2].intValue, 42);
    // Hexadecimal 0x1F is 16 + 15 = 31, and the leading zero makes 017 octal, 8 + 7 = 15.
    EXPECT_EQ (values[3].intValue, 31);
    EXPECT_EQ (values[4].intValue, 15);
    EXPECT_EQ (values[5].kind, ConstantValue::floatKind);
    EXPECT_EQ (values[5].floatValue, 2.5f);
    EXPECT_EQ (values[6].floatValue, 100.0f);
    EXPECT_EQ (values[7].floatValue, 3.0f);

    // Unsigned and parenthesised literals, names, negations and out-of-range ints have no value.
    for (size_t i = 8; i < values.size(); ++i)
        EXPECT_EQ (values[i].kind, ConstantValue::none) << i;

    EXPECT_EQ (ConstantValue::fromExpression (nullptr).kind, ConstantValue::none);
}

TEST (ConstantValue, WritesLiteralsBack)
{
    std::unique_ptr<GLSLPrimaryExpression> negative (ConstantValue::toExpression (ConstantValue::ofInt (-3)));
    EXPECT_EQ (nodeToString (negative.get()), "-3");
    // Unlike literalFromText, toExpression puts the sign into a single literal without an inner
    // expression. That is why -3 can be read back, while the parsed -1 above has no value.
    EXPECT_EQ (negative->expression, nullptr);
    EXPECT_EQ (ConstantValue::fromExpression (negative.get()).intValue, -3);

    std::unique_ptr<GLSLPrimaryExpression> one (ConstantValue::toExpression (ConstantValue::ofFloat (1.0f)));
    EXPECT_EQ (nodeToString (one.get()), "1.0");
    std::unique_ptr<GLSLPrimaryExpression> half (ConstantValue::toExpression (ConstantValue::ofFloat (-0.5f)));
    EXPECT_EQ (nodeToString (half.get()), "-0.500000000");
    std::unique_ptr<GLSLPrimaryExpression> no (ConstantValue::toExpression (ConstantValue::ofBool (false)));
    EXPECT_EQ (nodeToString (no.get()), "false");
    // A default-constructed value holds no constant, so there is no literal to write and the
    // result is null.
    EXPECT_EQ (ConstantValue::toExpression (ConstantValue()), nullptr);

    std::unique_ptr<GLSLPrimaryExpression> self (makeThisExpression());
    EXPECT_EQ (self->token->symbol, 142);
    EXPECT_EQ (nodeToString (self.get()), "_this_");
}
} // namespace constantValueTest
