// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "GenerationTestSupport.h"

#include "Libraries/ShaderLanguage/Library/StructInstance.h"

using namespace kglsl;
using namespace generationTestSupport;
using namespace libraryTestSupport;

namespace programAssemblerTest
{
// Parses the source, lets ReorderFunctionsVisitor sort its function definitions and returns their
// printed prototypes in the resulting order. Prototypes are compared instead of bare names so that
// overloads stay apart: "float a(float x)" and "float a(int x)" are two different entries.
std::vector<std::string> orderedNames (const std::string& source)
{
    // The pointers collected below refer to nodes reached through this tree, so it has to stay
    // alive until the last prototype is printed.
    auto tree = parseTranslation (source);
    std::vector<GLSLFunctionDefinition*> input, ordered;

    // A translation unit can also hold declarations that are no function definitions; the cast
    // gives null for those and they are skipped.
    for (auto* declaration : tree->declarations)
        if (auto* function = declaration->as<GLSLFunctionDefinition>())
            input.push_back (function);

    ReorderFunctionsVisitor reorder;
    // The input keeps source order, callers before callees if the source has them so. The result
    // goes to a second vector, which can be shorter because unreached functions are dropped.
    reorder.reorder (input, ordered);
    std::vector<std::string> names;

    for (auto* function : ordered)
        names.push_back (nodeToString (function->prototype));

    return names;
}

TEST (ReorderFunctionsVisitor, CalleesComeFirstAndUnreachedFunctionsStayOut)
{
    // main stands first in the source but last in the result, since what it calls has to be
    // defined before it. c comes before a(float), which calls it, and a(int) before b, whose a (2)
    // picks the int overload. unused calls c, yet nothing reached from main calls unused, so it is
    // absent.
    EXPECT_EQ (orderedNames ("void main() { b(); a (1.0); }\n"
                             "float a (float x) { return c (x); }\n"
                             "float a (int x) { return 1.0; }\n"
                             "float b() { return vec3 (a (2)).x; }\n"
                             "float c (float x) { return x; }\n"
                             "float unused() { return c (0.0); }\n"),
               (std::vector<std::string> { "float c(float x)", "float a(float x)", "float a(int x)", "float b()", "void main()" }));
}

TEST (ReorderFunctionsVisitor, RecursionIsEmittedOnce)
{
    // self calls itself and the two ping overloads call each other, so a walk that did not
    // remember where it has been would not end. No order puts every callee of such a cycle first;
    // the expected list settles on ping(float) before ping(int), with each function present once.
    EXPECT_EQ (orderedNames ("float self (float x) { return self (x - 1.0); }\n"
                             "float ping (float x) { return ping (int (x)); }\n"
                             "float ping (int x) { return ping (float (x)); }\n"
                             "void main() { self (1.0); ping (1); }\n"),
               (std::vector<std::string> { "float self(float x)", "float ping(float x)", "float ping(int x)", "void main()" }));
}

// A struct used inside a function body can turn out to be an interface or to be unknown. Both
// cases are reported while the program is written, but neither makes writeProgram fail.
TEST (ProgramAssembler, DependentStructsThatAreNoneAreReported)
{
    TestLibrary test ({ { "Common.kglsl", "struct VertexToFragment { vec4 position; vec2 uv; };\n"
                                          "struct FragmentOutput { vec4 color; };\n"
                                          "interface ColorSource { vec4 color (vec2 uv); };\n" },
                        { "Broken.kglsl", "struct Lost { float a; ]\n" },
                        { "Stage.kglsl", "struct Stage\n"
                                         "{\n"
                                         "    FragmentOutput kglslMain (VertexToFragment v)\n"
                                         "    {\n"
                                         "        ColorSource source;\n"
                                         "        Lost lost;\n"
                                         "        FragmentOutput o;\n"
                                         "        return o;\n"
                                         "    }\n"
                                         "};\n" } });
    // The common file goes first because the stage's signature uses VertexToFragment and
    // FragmentOutput, which it declares.
    ASSERT_TRUE (test.library.setCommonFile ("Common.kglsl"));
    // The stray ']' breaks this file, so Lost cannot be found later. The result is ignored on
    // purpose and the parser's messages are taken away, otherwise they would show up in the exact
    // comparison at the end.
    test.library.getFile ("Broken.kglsl");
    test.takeMessages();
    // Loading the stage succeeds although its body names an interface and an unknown struct: these
    // names are looked up when the program is written, not when the file is read.
    ASSERT_NE (test.library.getFile ("Stage.kglsl"), nullptr) << test.takeMessages();

    ShaderSignature signature (std::make_unique<SignatureNode> (test.library.findStruct ("Stage")), false, nullptr, false);
    std::ostringstream text;
    // Success and messages are separate answers here: the program counts as written while two
    // errors are waiting. Code that relies on the return value alone would miss them.
    EXPECT_TRUE (writeProgram (test.library, signature, fragmentStage, text));
    EXPECT_EQ (test.takeMessages(), "Error: Struct ColorSource is an interface\nError: Could not find struct Lost\n");
    // The interface must not slip into the text as a plain struct either, so the report goes
    // together with leaving it out.
    EXPECT_EQ (text.str().find ("struct ColorSource"), std::string::npos);
}

// Derived is used only as a local variable in the stage's body, so it reaches the program as a
// dependent struct and not as an instance with a numbered name.
TEST (ProgramAssembler, DependentStructsAreWrittenAsPlainStructs)
{
    // A struct with member functions or a base is written as the plain struct of its members.
    TestLibrary test ({ { "Common.kglsl", "struct VertexToFragment { vec4 position; vec2 uv; };\n"
                                          "struct FragmentOutput { vec4 color; };\n"
                                          "struct Base { float a; float twice() { return a * 2.0; } };\n"
                                          "struct Derived : Base { vec2 b, c; };\n" },
                        { "Stage.kglsl", "struct Stage { FragmentOutput kglslMain (VertexToFragment v) { Derived d; FragmentOutput o; return o; } };\n" } });
    ASSERT_TRUE (test.library.setCommonFile ("Common.kglsl"));
    ASSERT_NE (test.library.getFile ("Stage.kglsl"), nullptr) << test.takeMessages();

    ShaderSignature signature (std::make_unique<SignatureNode> (test.library.findStruct ("Stage")), false, nullptr, false);
    std::ostringstream text;
    EXPECT_TRUE (writeProgram (test.library, signature, fragmentStage, text));
    // The inherited member a leads, and the declaration "vec2 b, c" is split into one line per
    // member. The closing brace right after c shows that twice() left no trace inside the struct.
    EXPECT_NE (text.str().find ("struct Derived\n{\n  float a;\n  vec2 b;\n  vec2 c;\n};\n"), std::string::npos) << text.str();
    // The validator's complaints come back as text, so an empty string means that the GLSL was
    // accepted.
    EXPECT_EQ (validatorComplaints (text.str(), fragmentStage), "");
}

// Checks both the number and the order of the instances: a GLSL struct has to be defined before
// another struct can have a member of its type.
TEST (ProgramAssembler, EveryInstanceIsListedOnceAfterThoseItUses)
{
    TestLibrary test ({ { "Common.kglsl", "struct VertexToFragment { vec4 position; vec2 uv; };\n"
                                          "struct FragmentOutput { vec4 color; };\n"
                                          "struct Leaf { float v; float get() { return v; } };\n"
                                          "struct Pair { Leaf first; Leaf second; float sum() { return first.get() + second.get(); } };\n" },
                        { "Stage.kglsl", "struct Stage\n"
                                         "{\n"
                                         "    Pair pair;\n"
                                         "    Leaf leaf;\n"
                                         "    FragmentOutput kglslMain (VertexToFragment v) { FragmentOutput o; o.color = vec4 (pair.sum() + leaf.get()); return o; }\n"
                                         "};\n" } });
    ASSERT_TRUE (test.library.setCommonFile ("Common.kglsl"));
    ASSERT_NE (test.library.getFile ("Stage.kglsl"), nullptr) << test.takeMessages();

    // Default instances: the pair's two leaves and the stage's leaf share one key.
    std::ostringstream text;
    // The assembler is used directly here instead of through writeProgram, because its list of
    // instances is read after assembling.
    ProgramAssembler assembler (test.library, fragmentStage, text);
    ShaderSignature signature (std::make_unique<SignatureNode> (test.library.findStruct ("Stage")), false, nullptr, true);
    ASSERT_TRUE (assembler.assemble (signature)) << test.takeMessages();

    std::vector<std::string> names;

    for (auto* instance : assembler.instances)
        names.push_back (instance->getStructName());

    // Three members have the type Leaf (first and second in Pair, leaf in Stage), yet one Leaf_0
    // serves them all. It precedes Pair_0, which contains it, and Stage_0 comes last as it
    // contains both.
    EXPECT_EQ (names, (std::vector<std::string> { "Leaf_0", "Pair_0", "Stage_0" }));
    // Member calls turn into free functions that take the object as an argument. Sharing an
    // instance therefore loses nothing: both calls go to Leaf_0_get and differ in the member they
    // pass.
    EXPECT_NE (text.str().find ("return Leaf_0_get(_this_.first) + Leaf_0_get(_this_.second);"), std::string::npos) << text.str();
    EXPECT_EQ (validatorComplaints (text.str(), fragmentStage), "");
}
TEST (ProgramAssembler, AGeometryStagesRoomComesFromItsSignatureAndCodeCanShareIt)
{
    // The stage writes copies of its point while the room allows: the count emitVertex keeps
    // against the max_vertices the program declares.
    TestLibrary test ({ { "Common.kglsl", "struct VertexToGeometry { vec4 position; };\n"
                                          "struct GeometryToFragment { vec4 position; };\n" },
                        { "Copies.kglsl", "layout (points) in;\n"
                                          "layout (points, max_vertices = 1) out;\n"
                                          "struct Copies\n"
                                          "{\n"
                                          "    GeometryToFragment kglslMain (VertexToGeometry vertices[])\n"
                                          "    {\n"
                                          "        GeometryToFragment o;\n"
                                          "        o.position = vertices[0].position;\n"
                                          "        while (getEmittedVertexCount() < getMaximumOutputVertices())\n"
                                          "            emitVertex (o);\n"
                                          "        EndPrimitive();\n"
                                          "    }\n"
                                          "};\n" } });
    // The geometry stage's input and output structs both live in the common file, so it has to be
    // set before the stage is loaded.
    ASSERT_TRUE (test.library.setCommonFile ("Common.kglsl"));
    ASSERT_NE (test.library.getFile ("Copies.kglsl"), nullptr) << test.takeMessages();

    // Zero stands for a signature that sets no room, which leaves the max_vertices = 1 of the
    // source in force. Seven replaces that number.
    for (const int room : { 0, 7 })
    {
        ShaderSignature signature (std::make_unique<SignatureNode> (test.library.findStruct ("Copies")), false, nullptr, false);
        // The room is set after construction and has to be in place before writeProgram, which
        // puts it into the text.
        signature.maximumOutputVertices = room;
        std::ostringstream text;
        ASSERT_TRUE (writeProgram (test.library, signature, geometryStage, text)) << test.takeMessages();
        // The number expected in the program: a room of 0 gives "1" from the source's layout, a
        // room of 7 gives "7".
        const auto declared = std::to_string (room > 0 ? room : 1);
        EXPECT_NE (text.str().find ("max_vertices = " + declared + ")"), std::string::npos) << text.str();
        // The number the code reads must equal the declared one. If the layout said 1 while the
        // function returned 7, the stage's loop would emit more vertices than the program has room
        // for.
        EXPECT_NE (text.str().find ("return " + declared + ";"), std::string::npos) << text.str();
        // The stage's loop ends because emitVertex raises this counter; without the increment its
        // condition would stay true.
        EXPECT_NE (text.str().find ("kglslEmittedVertices += 1;"), std::string::npos) << text.str();
        EXPECT_EQ (validatorComplaints (text.str(), geometryStage), "") << text.str();
        // The signature's text mentions the room only when it was set, so the default program
        // keeps its short name.
        EXPECT_EQ (signature.toString(), room > 0 ? "Copies (max_vertices = 7)" : "Copies");
    }
}
TEST (ProgramAssembler, CodeKnowsWhetherItRunsInTheFragmentStageAndItsPixelDerivativesInTextValidInEachStage)
{
    // The same struct as a vertex and a fragment stage: each program answers its own stage, and
    // the validator of each accepts it; a program that does not ask has no such function.
    TestLibrary test ({ { "Common.kglsl", "struct Varying { vec4 position; };\n"
                                          "struct Output { vec4 position; vec4 color; };\n" },
                        { "Either.kglsl", "struct Either\n"
                                          "{\n"
                                          "    Output kglslMain (Varying v)\n"
                                          "    {\n"
                                          "        Output o;\n"
                                          "        o.position = v.position;\n"
                                          "        o.color = isFragmentStage() ? vec4 (1.0) : v.position;\n"
                                          "        o.color.xy += pixelDerivativeX (v.position.xy) + pixelDerivativeY (v.position.xy);\n"
                                          "        return o;\n"
                                          "    }\n"
                                          "};\n" },
                        { "Plain.kglsl", "struct Plain { Output kglslMain (Varying v) { Output o; o.position = v.position; o.color = v.position; return o; } };\n" } });
    ASSERT_TRUE (test.library.setCommonFile ("Common.kglsl"));
    ASSERT_NE (test.library.getFile ("Either.kglsl"), nullptr) << test.takeMessages();
    ASSERT_NE (test.library.getFile ("Plain.kglsl"), nullptr) << test.takeMessages();

    // Two stages and two structs make four programs. Plain is the counterpart that uses none of
    // the functions in question.
    for (const auto stage : { vertexStage, fragmentStage })
    {
        for (const char* name : { "Either", "Plain" })
        {
            ShaderSignature signature (std::make_unique<SignatureNode> (test.library.findStruct (name)), false, nullptr, false);
            std::ostringstream text;
            ASSERT_TRUE (writeProgram (test.library, signature, stage, text)) << test.takeMessages();
            // The comparisons below equate "was found" with this flag, so they check both
            // directions: the helper functions must be present for Either and absent for Plain.
            const bool asks = std::string (name) == "Either";
            EXPECT_EQ (text.str().find ("bool isFragmentStage()") != std::string::npos, asks) << text.str();
            EXPECT_EQ (text.str().find ("vec2 pixelDerivativeX(") != std::string::npos, asks) << text.str();
            // Derivatives are written in the fragment stage only: elsewhere the text has none.
            EXPECT_EQ (text.str().find ("dFdy (position)") != std::string::npos, asks && stage == fragmentStage) << text.str();
            if (asks)
            {
                // Plain is left out because without isFragmentStage there is no constant answer to
                // look for.
                EXPECT_NE (text.str().find (stage == fragmentStage ? "return true;" : "return false;"), std::string::npos) << text.str();
            }
            EXPECT_EQ (validatorComplaints (text.str(), stage), "") << text.str();
        }
    }
}
} // namespace programAssemblerTest
