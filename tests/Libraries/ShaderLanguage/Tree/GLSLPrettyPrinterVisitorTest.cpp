// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/ShaderLanguage/Tree/GLSLPrettyPrinterVisitor.h"

#include "TreeBuilders.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace glslPrettyPrinterVisitorTest
{
using namespace kglsl;
using namespace kglsl::treeBuilders;

// One row of a test table: a way to build a tree and the exact text it must print as. The tree is
// built only when expectPrints runs the row, so a table that is merely declared allocates no
// nodes.
struct PrintCase
{
    // Serves only as the label in a failure message.
    const char* name;
    // Returns a new heap node that the caller must delete. The rows' lambdas return different node
    // classes, and std::function converts each result to the common GLSLNode pointer.
    std::function<GLSLNode*()> build;
    // Compared as a whole, including indentation, spaces and the final newline.
    const char* expected;
};

// Owns the built tree for the length of the check. It uses EXPECT, so one wrong row does not keep
// the later rows from running.
void expectPrints (const PrintCase& c)
{
    std::unique_ptr<GLSLNode> node (c.build());
    EXPECT_EQ (nodeToString (node.get()), c.expected) << c.name;
}

// Expressions print without a newline or semicolon; the statement or declaration around them adds
// those. In the parentheses row the tree holds an explicit paren node around a + b.
TEST (GLSLPrettyPrinterVisitorTest, Expressions)
{
    const PrintCase cases[] = {
        { "negation", [] { return unary ("-", id ("x")); }, "-x" },
        { "index", [] { return index (id ("a"), id ("i")); }, "a[i]" },
        { "swizzle", [] { return field (id ("v"), "xy"); }, "v.xy" },
        { "increment", [] { return postfix (id ("i"), "++"); }, "i++" },
        { "parentheses", [] { return binary ("*", paren (binary ("+", id ("a"), id ("b"))), id ("c")); }, "(a + b) * c" },
        { "conditional", [] { return conditional (id ("c"), id ("a"), id ("b")); }, "c ? a : b" },
        { "hex constant keeps its text", [] {
             // The token is made by hand because num() marks its literals as decimal. The printer
             // must give back the spelling 0x1F and not the value 31.
             const ConstantToken token (145, "0x1F", ConstantToken::integerNumber, ConstantToken::hexadecimal);
             return new GLSLPrimaryExpression (&token); },
          "0x1F" },
        { "compound assignment", [] { return assign (id ("x"), num ("2"), "<<="); }, "x <<= 2" },
        { "call", [] { return call ("f", { id ("a"), num ("1.0") }); }, "f(a, 1.0)" },
        { "call without arguments", [] { return call ("f"); }, "f()" },
        { "constructor", [] { return construct ("vec3", { num ("0.0") }); }, "vec3(0.0)" },
        { "member call", [] { auto* c = call ("f", { num ("1") }); c->object = id ("s"); return c; }, "s.f(1)" },
        { "array constructor keeps its size", [] {
             // The size belongs to the type specifier, so it prints between the type name and the
             // arguments: float[2](1.0, 2.0).
             auto* t = type ("float");
             t->isArray = true;
             t->arraySize = num ("2");
             auto* c = new GLSLFunctionCall (t);
             c->addArgument (num ("1.0"));
             c->addArgument (num ("2.0"));
             return c; },
          "float[2](1.0, 2.0)" },
        { "comma list", [] { auto* l = new GLSLExpressionList(); l->addExpression (id ("a")); l->addExpression (id ("b")); return l; }, "a, b" },
        { "nested selection", [] { return field (index (id ("a"), id ("i")), "x"); }, "a[i].x" },
        { "boolean", [] { return unary ("!", boolean (true)); }, "!true" },
    };

    for (const auto& c : cases)
        expectPrints (c);
}

// Declarations end with a semicolon and a newline. The variable name "anonym" is a placeholder
// that is not printed: with a precision on the type it gives precision highp float; and after a
// struct body it leaves just the closing brace and semicolon. Qualifiers come out in a fixed
// order, as in invariant smooth centroid out.
TEST (GLSLPrettyPrinterVisitorTest, Declarations)
{
    const PrintCase cases[] = {
        { "two declarators", [] { return declare (type ("float"), { var ("a"), var ("b", num ("1.0")) }); }, "float a, b = 1.0;\n" },
        { "array before initializer", [] { return declare (type ("float"), { arrayVar ("a", num ("2"), call ("f")) }); }, "float a[2] = f();\n" },
        { "unsized array", [] { return declare (type ("float"), { arrayVar ("a", nullptr) }); }, "float a[];\n" },
        { "precision declaration", [] { return declare (type ("float", new GLSLPrecisionQualifier (&keyword ("highp"))), { var ("anonym") }); },
          "precision highp float;\n" },
        { "precision of a declaration", [] { return declare (qualified (type ("float", new GLSLPrecisionQualifier (&keyword ("highp"))), qualifiers ("uniform")), { var ("x") }); },
          "uniform highp float x;\n" },
        { "layout", [] { return declare (qualified (type ("vec4"), qualifiers ("out", {}, layout ("location", "0"))), { var ("color") }); },
          "layout (location = 0) out vec4 color;\n" },
        { "layout list", [] {
             // layout() makes the list with its first identifier and addId appends the second;
             // they print joined by a comma, as (std140, row_major).
             auto* l = layout ("std140");
             const auto row = name ("row_major");
             l->addId (&row);
             return declare (qualified (type ("Block"), qualifiers ("uniform", {}, l)), { var ("b") }); },
          "layout (std140, row_major) uniform Block b;\n" },
        { "interpolation and storage", [] { return declare (qualified (type ("vec2"), qualifiers ("out", "flat")), { var ("uv") }); },
          "flat out vec2 uv;\n" },
        { "invariant and centroid are kept", [] { return declare (qualified (type ("vec2"), qualifiers ("out", "smooth", nullptr, true, true)), { var ("uv") }); },
          "invariant smooth centroid out vec2 uv;\n" },
        { "struct with base", [] { return structDeclaration ("S", { declare (type ("float"), { var ("x") }) }, "B"); },
          "struct S : B\n{\n  float x;\n};\n" },
        { "struct variable", [] {
             auto* list = structDeclaration ("S", { declare (type ("float"), { var ("a") }), declare (type ("vec2"), { var ("b") }) });
             // structDeclaration leaves one "anonym" variable in the list. It is deleted before
             // its slot is overwritten, since the list holds raw pointers and the old node would
             // otherwise leak. With s in its place the text ends in } s; instead of };.
             delete list->variables.front();
             list->variables.front() = var ("s");
             return list; },
          "struct S\n{\n  float a;\n  vec2 b;\n} s;\n" },
        { "interface block keeps its instance", [] {
             const auto blockName = name ("Lights");
             auto* block = new GLSLFieldDeclaration (qualifiers ("uniform"), &blockName, new GLSLStructDeclarationList (declare (type ("vec4"), { var ("c") })));
             // An instance may itself be an array, and its size must follow the name: }
             // lights[4];.
             block->instance = arrayVar ("lights", num ("4"));
             return block; },
          "uniform Lights\n{\n  vec4 c;\n} lights[4];\n" },
        { "interface block without instance", [] {
             // The instance is left unset here, so the closing brace is followed directly by the
             // semicolon.
             const auto blockName = name ("B");
             return new GLSLFieldDeclaration (qualifiers ("uniform"), &blockName, new GLSLStructDeclarationList (declare (type ("vec4"), { var ("c") }))); },
          "uniform B\n{\n  vec4 c;\n};\n" },
        { "function declaration", [] { return new GLSLFunctionDeclaration (prototype (type ("vec4"), "shade", { parameter (type ("vec3"), var ("n"), "in"), parameter (type ("float"), arrayVar ("k", num ("2")), {}, true) })); },
          "vec4 shade(in vec3 n, const float k[2]);\n" },
    };

    for (const auto& c : cases)
        expectPrints (c);
}

// Nesting adds two spaces per level, also for a body without braces, so an else if prints as an if
// indented below its else. A case label stays on the line of the statement after it, while later
// statements of that case start lines of their own at the label's depth.
TEST (GLSLPrettyPrinterVisitorTest, Statements)
{
    const PrintCase cases[] = {
        { "function", [] { return function (prototype (type ("float"), "f", { parameter (type ("float"), var ("x")) }),
                                            block ({ jump ("return", binary ("*", id ("x"), num ("2.0"))) })); },
          "float f(float x)\n{\n  return x * 2.0;\n}\n\n" },
        { "empty block", [] { return block ({}, true); }, "{\n}\n" },
        { "if else", [] { return new GLSLSelectionStatement (id ("a"), statement (assign (id ("b"), num ("1"))), statement (assign (id ("c"), num ("2")))); },
          "if (a)\n  b = 1;\nelse\n  c = 2;\n" },
        { "if else with braces", [] { return new GLSLSelectionStatement (id ("a"), block ({ statement (assign (id ("b"), num ("1"))) }, true),
                                                                         block ({ statement (assign (id ("c"), num ("2"))) }, true)); },
          "if (a)\n{\n  b = 1;\n}\nelse\n{\n  c = 2;\n}\n" },
        { "else if", [] { return new GLSLSelectionStatement (id ("a"), jump ("break"), new GLSLSelectionStatement (id ("b"), jump ("continue"), nullptr)); },
          "if (a)\n  break;\nelse\n  if (b)\n    continue;\n" },
        { "switch", [] {
             auto* body = new GLSLStatementList();
             body->addStatement (new GLSLCaseLabel (num ("1")));
             body->addStatement (statement (assign (id ("y"), num ("1"))));
             body->addStatement (jump ("break"));
             // A null expression makes this label print as default.
             body->addStatement (new GLSLCaseLabel (nullptr));
             body->addStatement (statement (assign (id ("y"), num ("2"))));
             return new GLSLSwitchStatement (id ("x"), body); },
          "switch (x)\n{\n  case 1: y = 1;\n  break;\n  default: y = 2;\n}\n" },
        { "empty switch", [] { return new GLSLSwitchStatement (id ("k"), nullptr); }, "switch (k)\n{\n}\n" },
        { "for", [] {
             // The init part is a full statement and prints its own semicolon and newline. That is
             // why the expected text breaks after int i = 0; and goes on with i < n on the next
             // line.
             auto* loop = new GLSLForStatement (new GLSLCondition (binary ("<", id ("i"), id ("n"))), unary ("++", id ("i")));
             loop->init = new GLSLDeclarationStatement (declare (type ("int"), { var ("i", num ("0")) }));
             loop->body = block ({ statement (assign (id ("s"), id ("i"), "+=")) });
             return loop; },
          "for (int i = 0;\ni < n; ++i)\n{\n  s += i;\n}\n" },
        { "endless for", [] {
             // Condition and step may both be null. The init is still set, to an expression
             // statement without an expression, which supplies the first semicolon; the header
             // becomes a semicolon, a newline, then a semicolon and a space.
             auto* loop = new GLSLForStatement (nullptr, nullptr);
             loop->init = new GLSLExpressionStatement (nullptr);
             loop->body = block ({});
             return loop; },
          "for (;\n; )\n{\n}\n" },
        { "while with declared condition", [] {
             // The condition declares b and initializes it with f(). The expected text has two
             // spaces between bool and b, and the comparison is exact.
             const auto b = name ("b");
             return new GLSLWhileStatement (new GLSLCondition (type ("bool"), &b, call ("f")), jump ("discard")); },
          "while (bool  b = f())\n  discard;\n" },
        { "do while", [] { return new GLSLDoWhileStatement (block ({ statement (postfix (id ("i"), "--")) }), id ("c")); },
          "do\n{\n  i--;\n}\n\nwhile (c);\n" },
        { "return", [] { return jump ("return"); }, "return;\n" },
        { "raw code", [] {
             // Raw code is printed as it stands, with no newline added. After "x = 1;" the line is
             // still open, so y; follows on the same line; "z();\n" closes its own line, so w;
             // starts a new one.
             auto* list = new GLSLStatementList();
             list->addStatement (new GLSLRawCodeStatement ("x = 1;"));
             list->addStatement (statement (id ("y")));
             list->addStatement (new GLSLRawCodeStatement ("z();\n"));
             list->addStatement (statement (id ("w")));
             return list; },
          "x = 1;y;\nz();\nw;\n" },
        { "declaration statement in a block", [] { return block ({ declareStatement (type ("vec4"), { var ("c", construct ("vec4", { num ("1.0") })) }) }); },
          "{\n  vec4 c = vec4(1.0);\n}\n" },
    };

    for (const auto& c : cases)
        expectPrints (c);
}

// Declarations keep the order in which they were added: tint, main, two. Each function definition
// is followed by an empty line, the uniform is not.
TEST (GLSLPrettyPrinterVisitorTest, TranslationPrintsDeclarationsInOrder)
{
    std::unique_ptr<GLSLTranslation> tree (translation ({
        declare (qualified (type ("vec4"), qualifiers ("uniform")), { var ("tint") }),
        function (prototype (type ("void"), "main"), block ({ statement (assign (id ("gl_FragColor"), id ("tint"))) })),
        function (prototype (type ("float"), "two"), block ({ jump ("return", num ("2.0")) })),
    }));

    EXPECT_EQ (nodeToString (tree.get()),
               "uniform vec4 tint;\n"
               "void main()\n{\n  gl_FragColor = tint;\n}\n\n"
               "float two()\n{\n  return 2.0;\n}\n\n");
}

// The flag of toString decides whether the return type is part of the text. Parameter names are
// left out but the space before them and the array size stay, hence "vec3 " and "float [2]".
// Prototypes that differ only in parameter names therefore give equal text.
TEST (GLSLPrettyPrinterVisitorTest, PrototypeSignatureLeavesParameterNamesOut)
{
    std::unique_ptr<GLSLFunctionPrototype> shade (prototype (type ("vec4"), "shade", { parameter (type ("vec3"), var ("n"), "in"), parameter (type ("float"), arrayVar ("k", num ("2"))) }));
    EXPECT_EQ (shade->toString (true), "vec4 shade(in vec3 , float [2])");
    EXPECT_EQ (shade->toString (false), "shade(in vec3 , float [2])");

    // Same types and qualifiers as above with n and k renamed to normal and weights, so its
    // signature has to match that of shade.
    std::unique_ptr<GLSLFunctionPrototype> renamed (prototype (type ("vec4"), "shade", { parameter (type ("vec3"), var ("normal"), "in"), parameter (type ("float"), arrayVar ("weights", num ("2"))) }));
    EXPECT_EQ (renamed->toString (true), shade->toString (true));

    std::unique_ptr<GLSLFunctionPrototype> main (prototype (type ("void"), "main"));
    EXPECT_EQ (main->toString (true), "void main()");
}

// Drives the visitor directly instead of through nodeToString, to start at a depth other than
// zero.
TEST (GLSLPrettyPrinterVisitorTest, PrintsAtTheCurrentIndentation)
{
    std::unique_ptr<GLSLNode> loop (new GLSLWhileStatement (new GLSLCondition (id ("c")), statement (call ("f"))));
    std::ostringstream text;
    // The printer is given a pointer to the stream, so text is declared first and outlives it.
    GLSLPrettyPrinterVisitor printer (&text);
    // Counts levels, not spaces: 2 puts while after four spaces and its body, one level deeper,
    // after six.
    printer.indentation = 2;
    loop->accept (printer);

    EXPECT_EQ (text.str(), "    while (c)\n      f();\n");
    // The body raised the depth to 3 for a while; it must be back at 2 so that whatever is printed
    // next lines up. The last newline also has to leave no line open.
    EXPECT_EQ (printer.indentation, 2u);
    EXPECT_FALSE (printer.lineStarted);
}
} // namespace glslPrettyPrinterVisitorTest
