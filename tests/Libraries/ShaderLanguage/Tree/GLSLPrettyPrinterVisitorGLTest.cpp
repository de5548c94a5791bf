// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/ShaderLanguage/Tree/GLSLPrettyPrinterVisitor.h"

#include "Support/GLTestContext.h"
#include "TreeBuilders.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace glslPrettyPrinterVisitorGLTest
{
using namespace kglsl;
using namespace kglsl::treeBuilders;

// Compiles one stage and returns its shader object even when compilation failed, so the caller has
// to delete it in either case. The info log is appended to log on failure only; warnings from a
// successful compile are dropped, which lets the caller test log for emptiness instead of asking
// for the status again.
GLuint compileStage (GLenum stage, const std::string& source, std::string& log)
{
    const GLuint shader = glCreateShader (stage);
    // glShaderSource takes an array of strings, so it needs the address of a pointer variable. The
    // null length array means the text is read up to its terminating zero.
    const char* text = source.c_str();
    glShaderSource (shader, 1, &text, nullptr);
    glCompileShader (shader);

    GLint ok = 0;
    glGetShaderiv (shader, GL_COMPILE_STATUS, &ok);

    if (! ok)
    {
        // A longer log is cut to 4095 characters plus the terminator. Zero filling keeps the
        // buffer a valid empty string if nothing is written.
        char info[4096] = {};
        glGetShaderInfoLog (shader, sizeof (info), nullptr, info);
        log += info;
    }

    return shader;
}

// Takes ownership of the tree and deletes it after printing, so the result of a stage builder can
// be passed straight in. The version line is added here because GLSL wants it ahead of the
// declarations and the trees below do not hold it.
std::string printProgram (GLSLTranslation* translationToPrint)
{
    std::unique_ptr<GLSLTranslation> tree (translationToPrint);
    return "#version 330 core\n" + nodeToString (tree.get());
}

// The vertex stage: layout inputs, invariant, centroid and flat outputs, an interface block
// with an instance name, and a function with a const in parameter.
GLSLTranslation* vertexStage()
{
    const auto blockName = name ("Transform");
    auto* transformBlock = new GLSLFieldDeclaration (qualifiers ("uniform", {}, layout ("std140")), &blockName,
                                                     new GLSLStructDeclarationList (declare (type ("mat4"), { var ("matrix") })));
    // With an instance name the member is reachable only as transform.matrix, which is how main
    // reads it when it computes gl_Position.
    transformBlock->instance = var ("transform");

    // The list order is the print order. GLSL needs a function declared before its use, so scaled
    // has to stand before main. The three outputs uv, shade and cell must keep the names and types
    // that fragmentStage declares as inputs, or the link fails.
    return translation ({
        declare (type ("float", new GLSLPrecisionQualifier (&keyword ("highp"))), { var ("anonym") }),
        declare (qualified (type ("vec4"), qualifiers ("in", {}, layout ("location", "0"))), { var ("position") }),
        declare (qualified (type ("vec2"), qualifiers ("out", {}, nullptr, true)), { var ("uv") }),
        declare (qualified (type ("float"), qualifiers ("out", {}, nullptr, false, true)), { var ("shade") }),
        declare (qualified (type ("int"), qualifiers ("out", "flat")), { var ("cell") }),
        transformBlock,
        function (prototype (type ("float"), "scaled", { parameter (type ("float"), var ("v"), "in", true) }),
                  block ({ jump ("return", binary ("*", id ("v"), num ("0.5"))) })),
        function (prototype (type ("void"), "main"),
                  block ({ statement (assign (id ("uv"), field (id ("position"), "xy"))),
                           statement (assign (id ("shade"), call ("scaled", { field (id ("position"), "z") }))),
                           statement (assign (id ("cell"), construct ("int", { field (id ("position"), "w") }))),
                           statement (assign (id ("gl_Position"), binary ("*", field (id ("transform"), "matrix"), id ("position")))) })),
    });
}

// The fragment stage: a struct, loops of every kind, switch, selection, conditional and
// array expressions, raw code and discard.
GLSLTranslation* fragmentStage()
{
    // Builds float[3](0.25, 0.5, 0.25). The size sits on the type specifier, and the call made
    // from that type becomes an array constructor, later used as the initializer of w.
    auto* sizedFloat = type ("float");
    sizedFloat->isArray = true;
    sizedFloat->arraySize = num ("3");
    auto* weights = new GLSLFunctionCall (sizedFloat);
    weights->addArgument (num ("0.25"));
    weights->addArgument (num ("0.5"));
    weights->addArgument (num ("0.25"));

    // Gives for (int i = 0; i < 3; ++i) with total += w[i] * light.k as its body. The bound 3
    // matches the size of w. The constructor takes only the condition and the step, so init and
    // body are set afterwards.
    auto* forLoop = new GLSLForStatement (new GLSLCondition (binary ("<", id ("i"), num ("3"))), unary ("++", id ("i")));
    forLoop->init = new GLSLDeclarationStatement (declare (type ("int"), { var ("i", num ("0")) }));
    forLoop->body = block ({ statement (assign (id ("total"), binary ("*", index (id ("w"), id ("i")), field (id ("light"), "k")), "+=")) });

    // Labels and statements are siblings in one flat list, not nested: case 0, total *= 1.0,
    // break, default, break. A label with a null expression stands for default. The last break is
    // needed because GLSL does not allow a label directly before the closing brace of a switch.
    auto* cases = new GLSLStatementList();
    cases->addStatement (new GLSLCaseLabel (num ("0")));
    cases->addStatement (statement (assign (id ("total"), num ("1.0"), "*=")));
    cases->addStatement (jump ("break"));
    cases->addStatement (new GLSLCaseLabel (nullptr));
    cases->addStatement (jump ("break"));

    // Names the variable declared inside the loop condition, as in while (bool keep = total >
    // 4.0).
    const auto keepName = name ("keep");

    return translation ({
        declare (qualified (type ("vec2"), qualifiers ("in", {}, nullptr, true)), { var ("uv") }),
        declare (qualified (type ("float"), qualifiers ("in", {}, nullptr, false, true)), { var ("shade") }),
        declare (qualified (type ("int"), qualifiers ("in", "flat")), { var ("cell") }),
        declare (qualified (type ("sampler2D"), qualifiers ("uniform")), { var ("image") }),
        declare (qualified (type ("vec4"), qualifiers ("out", {}, layout ("location", "0"))), { var ("color") }),
        structDeclaration ("Light", { declare (type ("vec3"), { var ("c") }), declare (type ("float"), { var ("k") }) }),
        function (prototype (type ("void"), "main"),
                  block ({
                      declareStatement (type ("Light"), { var ("light", construct ("Light", { construct ("vec3", { num ("1.0") }), id ("shade") })) }),
                      declareStatement (type ("vec4"), { var ("t", call ("texture", { id ("image"), id ("uv") })) }),
                      declareStatement (type ("float"), { arrayVar ("w", num ("3"), weights) }),
                      declareStatement (type ("float"), { var ("total", num ("0.0")) }),
                      forLoop,
                      new GLSLWhileStatement (new GLSLCondition (type ("bool"), &keepName, binary (">", id ("total"), num ("4.0"))),
                                              statement (assign (id ("total"), num ("2.0"), "/="))),
                      new GLSLDoWhileStatement (block ({ statement (assign (id ("total"), num ("0.5"), "-=")) }), binary (">", id ("total"), num ("8.0"))),
                      new GLSLSwitchStatement (id ("cell"), cases),
                      new GLSLSelectionStatement (binary ("<", id ("total"), num ("0.0")), jump ("discard"),
                                                  new GLSLSelectionStatement (unary ("!", paren (binary ("==", field (id ("t"), "a"), num ("0.0")))),
                                                                              statement (assign (id ("total"), conditional (boolean (true), id ("total"), num ("1.0")))),
                                                                              nullptr)),
                      new GLSLRawCodeStatement ("total = clamp(total, 0.0, 1.0);\n"),
                      statement (assign (id ("color"), construct ("vec4", { binary ("*", binary ("*", field (id ("t"), "rgb"), field (id ("light"), "c")), paren (binary ("-", num ("1.0"), unary ("-", id ("total"))))),
                                                                            num ("1.0") }))),
                  })),
    });
}

// Prints both trees and gives the text to a real GLSL compiler and linker, which catches output
// that looks plausible but is not valid GLSL.
TEST (GLSLPrettyPrinterVisitorGLTest, PrintedStagesCompileAndLink)
{
    // Has to stay alive to the end of the test, because the GL calls below need its context.
    auto gl = vimor::test::GLTestContext::create();

    // A machine that cannot provide a context skips the test with the reason instead of failing
    // it.
    if (gl == nullptr)
        GTEST_SKIP() << vimor::test::GLTestContext::lastError();

    const std::string vertexSource = printProgram (vertexStage());
    const std::string fragmentSource = printProgram (fragmentStage());

    // Qualifiers the generated GLSL must keep.
    EXPECT_NE (vertexSource.find ("invariant out vec2 uv;\n"), std::string::npos);
    // A stage without centroid could still compile and link, so the text itself is checked as
    // well.
    EXPECT_NE (vertexSource.find ("centroid out float shade;\n"), std::string::npos);
    EXPECT_NE (vertexSource.find ("} transform;\n"), std::string::npos);

    // Both stages share this log. It must be empty after the vertex stage for the second check to
    // speak of the fragment stage alone.
    std::string log;
    const GLuint vertex = compileStage (GL_VERTEX_SHADER, vertexSource, log);
    ASSERT_TRUE (log.empty()) << log << "\n"
                              << vertexSource;
    const GLuint fragment = compileStage (GL_FRAGMENT_SHADER, fragmentSource, log);
    ASSERT_TRUE (log.empty()) << log << "\n"
                              << fragmentSource;

    const GLuint program = glCreateProgram();
    glAttachShader (program, vertex);
    glAttachShader (program, fragment);
    // Linking checks what a single compile cannot: that uv, shade and cell agree between the two
    // stages.
    glLinkProgram (program);

    GLint linked = 0;
    glGetProgramiv (program, GL_LINK_STATUS, &linked);
    // The link log is read whatever the status, but it is shown only if the expectation below
    // fails, next to both sources.
    char info[4096] = {};
    glGetProgramInfoLog (program, sizeof (info), nullptr, info);
    EXPECT_TRUE (linked) << info << "\n"
                         << vertexSource << "\n"
                         << fragmentSource;

    // Deleting the program first detaches its shaders, so the two deletes that follow can release
    // them at once. A shader that is still attached would only be marked for deletion.
    glDeleteProgram (program);
    glDeleteShader (vertex);
    glDeleteShader (fragment);
}
} // namespace glslPrettyPrinterVisitorGLTest
