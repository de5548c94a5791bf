// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/ShaderLanguage/Rewriting/ConstantFoldingRewriter.h"
#include "Libraries/ShaderLanguage/Rewriting/ConstantValue.h"
#include "Libraries/ShaderLanguage/Rewriting/InlineRewriter.h"

#include "../Library/LibraryTestSupport.h"

using namespace kglsl;
using namespace libraryTestSupport;

namespace constantFoldingRewriterTest
{
// The statements of `void f() { <statements> }` after the rewriter, each printed on its own.
std::string rewrittenStatements (Rewriter& rewriter, const std::string& statements)
{
    // Statements cannot stand alone in a translation unit, so they are wrapped in a function and
    // picked out of its body again afterwards.
    auto tree = parseTranslation ("void f() {\n" + statements + "\n}\n");

    // A marker text instead of a crash lets the case fail with a readable comparison.
    if (tree == nullptr)
        return "<no parse>";

    // rewrite returns a new tree that the caller owns. The function passed in belongs to tree,
    // which therefore has to live until the rewriting is done.
    std::unique_ptr<GLSLNode> copy (rewriter.rewrite (firstFunction (tree.get())));
    std::string text;

    // A removed statement leaves a null entry in the list, so anyone walking a rewritten body must
    // check for it.
    for (auto* statement : copy->as<GLSLFunctionDefinition>()->body->statements->statements)
        text += statement != nullptr ? nodeToString (statement) : std::string ("<gone>\n");

    return text;
}

// The source is one statement; the folded text is the printed form, including indentation and the
// final line break.
struct FoldCase
{
    const char* source;
    const char* folded;
};

// Integers wrap at 32 bits, so 65536 * 65536 gives 0, and division truncates. Floats are single
// precision printed with nine decimals: 0.1 + 0.2 becomes 0.300000012. An operation stays as
// written when its result could not be expressed: division by zero, -2147483648 / -1, 1e30 * 1e30
// beyond the float range, and 0.00001 * 0.00001, whose 1e-10 would print as zero. Adding 0 or
// multiplying by 1 disappears on either side, but 0 - x and 1 / x stay, since there the constant
// is on the left.
const FoldCase foldCases[] = {
    { "x = 2 + 3;", "x = 5;\n" },
    { "x = 2 + 3.0;", "x = 5.000000000;\n" },
    { "x = 7 / 2;", "x = 3;\n" },
    { "x = -7 / 2;", "x = -3;\n" },
    { "x = 1 / 0;", "x = 1 / 0;\n" },
    { "x = 1.0 / 0.0;", "x = 1.0 / 0.0;\n" },
    { "x = 1.0 / -0.0;", "x = 1.0 / -0.0;\n" },
    { "x = 1 == 1.0;", "x = false;\n" },
    { "x = 1 < 1.5;", "x = true;\n" },
    { "x = true == true;", "x = true;\n" },
    { "x = true != false;", "x = true;\n" },
    { "x = true < false;", "x = true < false;\n" },
    { "x = 2 >= 2;", "x = true;\n" },
    { "x = 0.1 + 0.2;", "x = 0.300000012;\n" },
    { "x = 2147483647 + 1;", "x = -2147483648;\n" },
    { "x = 65536 * 65536;", "x = 0;\n" },
    { "x = (-2147483647 - 1) / -1;", "x = -2147483648 / -1;\n" },
    { "x = 3 % 2;", "x = 3 % 2;\n" },
    { "x = 0x10 + 1;", "x = 17;\n" },
    { "x = 1e30 * 1e30;", "x = 1e30 * 1e30;\n" },
    { "x = 0.00001 * 0.00001;", "x = 0.00001 * 0.00001;\n" },
    { "x = x * 1;", "x = x;\n" },
    { "x = 1 * x;", "x = x;\n" },
    { "x = x / 1;", "x = x;\n" },
    { "x = x + 0;", "x = x;\n" },
    { "x = 0 + x;", "x = x;\n" },
    { "x = x - 0.0;", "x = x;\n" },
    { "x = 0 - x;", "x = 0 - x;\n" },
    { "x = 1 / x;", "x = 1 / x;\n" },
    { "x = x * true;", "x = x * true;\n" },
    { "x = x * 0;", "x = x * 0;\n" },
    { "x = -(3);", "x = -3;\n" },
    { "x = -(2.5);", "x = -2.500000000;\n" },
    { "x = -(a + b);", "x = -(a + b);\n" },
    { "x = !true;", "x = !true;\n" },
    { "x = ((x));", "x = x;\n" },
    { "x = (a + b);", "x = (a + b);\n" },
    { "x = (2) * (3);", "x = 6;\n" },
    { "x = c ? 1 : 2;", "x = c ? 1 : 2;\n" },
    { "x = true ? a : b;", "x = a;\n" },
    { "x = false ? a : b;", "x = b;\n" },
    { "x = 1 == 1 ? a * 1 : b;", "x = a;\n" },
    { "if (false) x = 1;", "<gone>\n" },
    { "if (true) x = 1; else x = 2;", "x = 1;\n" },
    { "if (false) x = 1; else { x = 2; }", "{\n  x = 2;\n}\n" },
    { "if (c) x = 1 + 1;", "if (c)\n  x = 2;\n" },
};

class ConstantFolding : public ::testing::TestWithParam<FoldCase>
{
};

TEST_P (ConstantFolding, FoldsFromTheLeavesUp)
{
    // Operands are folded before the node above them: in "1 == 1 ? a * 1 : b" the condition
    // becomes true and a * 1 becomes a, and then the choice leaves a.
    ConstantFoldingRewriter folder;
    EXPECT_EQ (rewrittenStatements (folder, GetParam().source), GetParam().folded) << GetParam().source;
}

INSTANTIATE_TEST_SUITE_P (Statements, ConstantFolding, ::testing::ValuesIn (foldCases));

TEST (ConstantFoldingRewriter, LeavesTheVisitedTreeUnchanged)
{
    auto tree = parseTranslation ("void f() { x = 2 + 3; if (false) y = 1; }");
    ASSERT_NE (tree, nullptr);
    // The tree is printed before and after, because a folder that changed nodes in place would
    // still return a correct result. The copy has lost the if statement entirely.
    const auto before = nodeToString (tree.get());
    ConstantFoldingRewriter folder;
    std::unique_ptr<GLSLNode> folded (folder.rewrite (tree.get()));
    EXPECT_EQ (nodeToString (tree.get()), before);
    EXPECT_EQ (nodeToString (folded.get()), "void f()\n{\n  x = 5;\n}\n\n");
}

TEST (InlineRewriter, ReplacesUsesOfNamesOnly)
{
    InlineRewriter inliner;
    // The map owns the replacement expression; each use of i receives its value.
    inliner.substitutions["i"].reset (literalFromText ("2"));
    // Uses as an index, an operand, an initializer and an argument are replaced. The declared
    // variable, the field after the dot and the called function keep the name i.
    EXPECT_EQ (rewrittenStatements (inliner, "x = a[i] + i;\nint i = i;\ny = s.i;\ni (i);"),
               "x = a[2] + 2;\nint i = 2;\ny = s.i;\ni(2);\n");

    // A substitution that uses its own name is not expanded again.
    InlineRewriter selfReferring;
    auto source = parseTranslation ("void f() { n + 1; }");
    Rewriter copier;
    // firstExpression points into source, which owns that node. The plain Rewriter makes a
    // separate copy, so the map and the tree do not both delete it.
    selfReferring.substitutions["n"].reset (copier.rewriteAs (firstExpression (source.get())));
    EXPECT_EQ (rewrittenStatements (selfReferring, "x = n;"), "x = n + 1;\n");
}
} // namespace constantFoldingRewriterTest
