// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "LibraryTestSupport.h"

#include "Libraries/ShaderLanguage/Preprocessor/PreprocessorSymbolTable.h"

#include <chrono>
#include <cstdlib>
#include <future>

using namespace kglsl;
using namespace libraryTestSupport;

namespace sourceLibraryTest
{
// Compiles small shader files held in memory through a source library and checks the trees,
// imported functions, struct models and reports that come out. Most tests build a TestLibrary from
// (name, text) pairs, ask for a file by name, which compiles it together with its includes, and
// then compare the collected reports word for word. Reading the reports also clears them, so each
// comparison covers just what happened since the previous one. Where a common file is used, it is
// set before the files that rely on it are requested, because a file takes its imports when it
// compiles.
std::vector<std::string> functionNames (const SourceFile& file)
{
    std::vector<std::string> names;

    for (auto* function : file.getFunctionDefinitions())
        names.push_back (function->prototype->name->value);

    return names;
}

// Variables are listed before functions whatever their order in the struct text, and functions get
// "()" so that a variable and a function of the same name stay distinguishable in the expected
// lists.
std::vector<std::string> memberNames (const StructModel& model)
{
    std::vector<std::string> names;

    for (int i = 0; i < model.getNumVariables(); ++i)
        names.push_back (model.getVariableName (i));

    for (auto* function : model.functions)
        names.push_back (function->prototype->name->value + "()");

    return names;
}

// The files below use commonTwice and COMMON_SCALE without an #include, so these names reach them
// only when a test makes this the common file.
const std::pair<std::string, std::string> commonFile {
    "Common.kglsl", "#define COMMON_SCALE 3.0\n"
                    "float commonTwice (float x) { return 2.0 * x; }\n"
};

// The call of commonTwice does not stop this file from compiling where no common file is set:
// functions are not resolved while parsing, and some tests rely on that.
const std::pair<std::string, std::string> fileA {
    "A.kglsl", "struct A\n"
               "{\n"
               "    float a;\n"
               "    float getA() { return a; }\n"
               "};\n"
               "float helperA() { return commonTwice (1.0); }\n"
};

// Covers three links at once: a struct derived from one in an included file, a macro that comes
// from the common file, and a call of an included function.
const std::pair<std::string, std::string> fileB {
    "B.kglsl", "#include \"A.kglsl\"\n"
               "struct B : A\n"
               "{\n"
               "    float b;\n"
               "    float getB() { return b * COMMON_SCALE; }\n"
               "};\n"
               "float helperB() { return helperA(); }\n"
};

TEST (SourceLibrary, IncludedFileIsCompiledOnceAndImported)
{
    // A second file including A.kglsl, so that A is needed once through B and once through C.
    const std::pair<std::string, std::string> fileC { "C.kglsl", "#include \"A.kglsl\"\nfloat helperC() { return helperA(); }\n" };
    TestLibrary test ({ commonFile, fileA, fileB, fileC });
    // Must come before the first getFile, or the files would compile without the common functions
    // and macros.
    ASSERT_TRUE (test.library.setCommonFile ("Common.kglsl"));

    auto* b = test.library.getFile ("B.kglsl");
    ASSERT_NE (b, nullptr) << test.takeMessages();
    auto* a = test.library.getFile ("A.kglsl");
    ASSERT_NE (a, nullptr);
    // Kept to compare by address later: a new compilation would put another tree in its place.
    auto* treeOfA = a->getSyntaxTree();
    ASSERT_NE (test.library.getFile ("C.kglsl"), nullptr);

    // A second compilation of A would have declared its struct again.
    EXPECT_EQ (test.takeMessages(), "");
    EXPECT_EQ (a->getSyntaxTree(), treeOfA);

    // Imports come before the file's own functions, the common file first: commonTwice, then
    // helperA from A.kglsl, then helperB.
    EXPECT_EQ (functionNames (*b), (std::vector<std::string> { "commonTwice", "helperA", "helperB" }));
    EXPECT_EQ (functionNames (*test.library.getFile ("C.kglsl")), (std::vector<std::string> { "commonTwice", "helperA", "helperC" }));

    auto* modelB = test.library.findStruct ("B");
    ASSERT_NE (modelB, nullptr);
    // The model of a derived struct holds the inherited members too, ahead of its own within each
    // group: a before b, getA() before getB().
    EXPECT_EQ (memberNames (*modelB), (std::vector<std::string> { "a", "b", "getA()", "getB()" }));
    EXPECT_EQ (modelB->baseStruct, test.library.findStruct ("A"));
    EXPECT_EQ (modelB->sourceFile, b);

    // A was declared as a struct by its own file, so B's text lexes it as a type name.
    ASSERT_EQ (test.library.getTypeNames().count ("A"), 1u);
    EXPECT_EQ (test.library.getTypeNames().at ("A").symbol, 143);

    // The common file's macros reach B through its links.
    EXPECT_NE (b->getSymbolTable().find ("COMMON_SCALE"), nullptr);
}

TEST (SourceLibrary, IncludeLineStaysALineForParserMessages)
{
    const std::pair<std::string, std::string> broken { "Broken.kglsl", "#include \"A.kglsl\"\n"
                                                                       "struct Broken\n"
                                                                       "{\n"
                                                                       "    float ];\n"
                                                                       "};\n" };
    TestLibrary test ({ fileA, broken });
    EXPECT_EQ (test.library.getFile ("Broken.kglsl"), nullptr);
    EXPECT_EQ (test.takeMessages(), "Error: Parsing Broken.kglsl: Error in line 4 near position 12:\n"
                                    "unexpected symbol ']' following symbol ''\n\n");
}

// A cycle is an error in the reports but does not fail the files in it: the include that closes
// the cycle is skipped and the compilation goes on.
TEST (SourceLibrary, IncludeCycleEndsWithTheCycleError)
{
    TestLibrary test ({ { "P.kglsl", "#include \"Q.kglsl\"\nfloat p() { return q(); }\n" },
                        { "Q.kglsl", "#include \"P.kglsl\"\nfloat q() { return 1.0; }\n" } });

    // Runs on another thread so that an endless recursion shows as a timeout. The future of
    // std::async waits for its thread when destroyed, so leaving the test normally would hang as
    // well; hence the abort below.
    auto pending = std::async (std::launch::async, [&test] { return test.library.getFile ("P.kglsl"); });

    if (pending.wait_for (std::chrono::seconds (20)) != std::future_status::ready)
    {
        ADD_FAILURE() << "an include cycle does not end";
        std::abort(); // the compilation cannot be stopped from here
    }

    EXPECT_NE (pending.get(), nullptr);
    EXPECT_EQ (test.takeMessages(), "Error: Include cycle: P.kglsl -> Q.kglsl -> P.kglsl\n");
    // Q was compiled while P was still in progress, so it imported nothing from P and lists only
    // its own q. The request reports nothing new, as the next comparison of reports shows.
    EXPECT_EQ (functionNames (*test.library.getFile ("Q.kglsl")), std::vector<std::string> { "q" });

    // A file including itself.
    test.library.addSource ("Self.kglsl", "#include \"Self.kglsl\"\nfloat s;\n");
    EXPECT_NE (test.library.getFile ("Self.kglsl"), nullptr);
    EXPECT_EQ (test.takeMessages(), "Error: Include cycle: Self.kglsl -> Self.kglsl\n");
}

// Builds a chain in which F0 includes F1, F1 includes F2 and so on. The file at the start still
// compiles; only the include beyond the limit is refused, and it is reported once.
TEST (SourceLibrary, IncludeChainsDeeperThanTheLimitAreRefused)
{
    TestLibrary test;

    for (int i = 0; i <= SourceLibrary::maxIncludeDepth; ++i)
        test.library.addSource ("F" + std::to_string (i) + ".kglsl", "#include \"F" + std::to_string (i + 1) + ".kglsl\"\nfloat f" + std::to_string (i) + ";\n");

    // Ends the chain with a file that exists and includes nothing. With the limit of 32 the loop
    // adds F0 to F32 and this is F33, so a missing file cannot be the reason for the error.
    test.library.addSource ("F" + std::to_string (SourceLibrary::maxIncludeDepth + 1) + ".kglsl", "float last;\n");
    EXPECT_NE (test.library.getFile ("F0.kglsl"), nullptr);
    EXPECT_EQ (test.takeMessages(), "Error: Includes nested more than 32 levels deep at F32.kglsl\n");
}

TEST (SourceLibrary, NamesAreUniqueAndCaseSensitive)
{
    TestLibrary test ({ fileA });
    // A second source under a taken name is refused and the first text stays, which the comparison
    // with fileA.second confirms.
    EXPECT_FALSE (test.library.addSource ("A.kglsl", "float other;\n"));
    EXPECT_EQ (test.takeMessages(), "Error: Shader name conflict: A.kglsl, keeping only the first occurence\n");
    EXPECT_EQ (test.library.getFiles().at ("A.kglsl")->getText(), fileA.second);

    // Differs from the stored name only in case, and must be reported as missing instead of
    // finding A.kglsl.
    EXPECT_EQ (test.library.getFile ("a.kglsl"), nullptr);
    EXPECT_EQ (test.takeMessages(), "Error: Could not find file a.kglsl\n");
}

TEST (SourceLibrary, CommonFileIsImportedFirstAndOnce)
{
    TestLibrary test ({ commonFile, { "D.kglsl", "#include \"Common.kglsl\"\nfloat d() { return commonTwice (COMMON_SCALE); }\n" } });
    ASSERT_TRUE (test.library.setCommonFile ("Common.kglsl"));
    auto* common = test.library.getCommonFile();

    // The common file compiled before it became common, so it imports nothing.
    EXPECT_TRUE (common->getSymbolTable().getLinked().empty());

    auto* d = test.library.getFile ("D.kglsl");
    ASSERT_NE (d, nullptr) << test.takeMessages();
    // The same table is linked twice, once for the automatic import and once for the explicit
    // #include. The function list below still names commonTwice once, so functions are not
    // duplicated along with the links.
    EXPECT_EQ (d->getSymbolTable().getLinked(), (std::vector<PreprocessorSymbolTable*> { &common->getSymbolTable(), &common->getSymbolTable() }));
    EXPECT_EQ (functionNames (*d), (std::vector<std::string> { "commonTwice", "d" }));
    EXPECT_EQ (test.takeMessages(), "");
}

// Common.kglsl is in the library but was never made the common file, so A.kglsl compiles without
// importing commonTwice.
TEST (SourceLibrary, UnknownCommonFileLeavesNone)
{
    TestLibrary test ({ commonFile, fileA });
    EXPECT_FALSE (test.library.setCommonFile ("Missing.kglsl"));
    EXPECT_EQ (test.takeMessages(), "Error: Could not find file Missing.kglsl\n");
    EXPECT_EQ (test.library.getCommonFile(), nullptr);

    auto* a = test.library.getFile ("A.kglsl");
    ASSERT_NE (a, nullptr);
    EXPECT_EQ (functionNames (*a), std::vector<std::string> { "helperA" });
}

// A failure is not remembered as a result: each request compiles the file again and gives the full
// report again, so a caller that asks repeatedly gets repeated messages.
TEST (SourceLibrary, FailedFileReportsAgainWhenAskedAgain)
{
    TestLibrary test ({ { "Bad.kglsl", "float x = ;\n" } });
    // The ';' is the 11th character of "float x = ;". The text ends in two line feeds, one from
    // the parser's log and one that closes the report.
    const std::string error = "Error: Parsing Bad.kglsl: Error in line 1 near position 11:\n"
                              "unexpected symbol ';' following symbol '='\n\n";

    EXPECT_EQ (test.library.getFile ("Bad.kglsl"), nullptr);
    EXPECT_EQ (test.takeMessages(), error);
    EXPECT_EQ (test.library.getFile ("Bad.kglsl"), nullptr);
    EXPECT_EQ (test.takeMessages(), error);
    // Looks into the file map instead of calling getFile, which would compile and report once
    // more. The failed file keeps its entry, without a tree.
    EXPECT_EQ (test.library.getFiles().at ("Bad.kglsl")->getSyntaxTree(), nullptr);
}

// One file with each kind of external declaration. The precision statement and the prototype must
// show up in none of the lists checked here.
TEST (SourceLibrary, ExternalsAreSortedIntoLayoutsGlobalsStructsAndFunctions)
{
    TestLibrary test ({ { "G.kglsl", "layout (points) in;\n"
                                     "layout (triangle_strip, max_vertices = 4) out;\n"
                                     "precision highp float;\n"
                                     "uniform float time = 1.5;\n"
                                     "vec2 offsets[2], scale;\n"
                                     "struct S { float s; } instanceOfS;\n"
                                     "float prototypeOnly (float x);\n"
                                     "float defined() { return 1.0; }\n" } });

    auto* g = test.library.getFile ("G.kglsl");
    ASSERT_NE (g, nullptr) << test.takeMessages();
    EXPECT_EQ (test.takeMessages(), "");

    ASSERT_EQ (g->getLayoutDeclarations().size(), 2u);
    // The space after "out" belongs to the printed form of the node, so the comparison needs it.
    EXPECT_EQ (nodeToString (g->getLayoutDeclarations()[1]), "layout (triangle_strip, max_vertices = 4) out ");

    // time, offsets and scale: a declaration with two names gives two variables, while
    // instanceOfS, declared together with its struct, is not counted.
    ASSERT_EQ (g->getNumVariables(), 3);
    EXPECT_EQ (g->getVariableName (0), "time");
    EXPECT_TRUE (g->isUniformVariable (0));
    EXPECT_EQ (g->getVariableDefaultValue (0), "1.5");
    EXPECT_EQ (g->getVariableTypeKind (0), basic);
    EXPECT_EQ (g->getVariableName (1), "offsets");
    EXPECT_TRUE (g->isArrayVariable (1));
    EXPECT_FALSE (g->isUniformVariable (1));
    EXPECT_EQ (g->getVariableName (2), "scale");
    // Each name of a shared declaration carries the type itself; the array size of offsets does
    // not carry over to scale.
    EXPECT_EQ (g->getVariableTypeName (2), "vec2");
    EXPECT_EQ (g->getVariableDefaultValue (2), "");

    EXPECT_TRUE (test.library.hasStruct ("S"));
    EXPECT_EQ (functionNames (*g), std::vector<std::string> { "defined" });
}

// A file that leaves no declarations after preprocessing must still count as compiled, or its
// macros could not be included by others.
TEST (SourceLibrary, FileOfOnlyMacrosCompilesAndShares)
{
    TestLibrary test ({ { "Macros.kglsl", "// settings\n#define LIGHTS 3\n" },
                        { "User.kglsl", "#include \"Macros.kglsl\"\nfloat lights[LIGHTS];\n" } });

    auto* user = test.library.getFile ("User.kglsl");
    ASSERT_NE (user, nullptr) << test.takeMessages();
    // LIGHTS has become 3, and the include line has added nothing to the tree of the including
    // file.
    EXPECT_EQ (nodeToString (user->getSyntaxTree()), "float lights[3];\n");
}

TEST (SourceLibrary, StructDeclaredTwiceIsReportedAndTheFileStillCompiles)
{
    // A named struct, once declared, lexes as a type name, so only structs without a name
    // (all named "anonym") can be declared again.
    TestLibrary test ({ { "One.kglsl", "struct { float a; } one;\n" }, { "Two.kglsl", "struct { float b; } two;\nfloat more;\n" } });
    EXPECT_NE (test.library.getFile ("One.kglsl"), nullptr);
    EXPECT_NE (test.library.getFile ("Two.kglsl"), nullptr);
    EXPECT_EQ (test.takeMessages(), "Error: Struct anonym is already declared\n");
    // The first declaration wins: the model still has the member a of One.kglsl, not b of
    // Two.kglsl.
    EXPECT_EQ (test.library.findStruct ("anonym")->getVariableName (0), "a");
    EXPECT_EQ (test.library.getFiles().at ("Two.kglsl")->getVariableName (0), "more");

    test.library.addSource ("Again.kglsl", "struct Named { float a; };\n");
    test.library.addSource ("NamedTwice.kglsl", "struct Named { float b; };\n");
    // Has to compile before NamedTwice.kglsl, because this is what makes Named a type name. Type
    // names are shared by the whole library, so the second file is affected without including the
    // first.
    EXPECT_NE (test.library.getFile ("Again.kglsl"), nullptr);
    EXPECT_EQ (test.library.getFile ("NamedTwice.kglsl"), nullptr);
    EXPECT_EQ (test.takeMessages(), "Error: Parsing NamedTwice.kglsl: Error in line 1 near position 8:\n"
                                    "unexpected symbol 'TYPE-NAME'(= 'Named') following symbol 'struct'\n\n");
}

// Text without directives must come back character for character, with its comment and final line
// feed, so that positions in parser messages match the source.
TEST (SourceLibrary, PreprocessingKeepsTextWithoutDirectives)
{
    TestLibrary test;
    SourceFile file ("Plain.kglsl", {});
    const std::string text = "float a; // note\nvoid main()\n{\n}\n";
    EXPECT_EQ (file.preprocess (test.library, text, true), text);
    EXPECT_EQ (test.takeMessages(), "");
}

// A file object outside the library can use the library's common file and includes while it is
// never entered there itself.
TEST (SourceLibrary, StandAloneFileCompilesAgainstTheLibrary)
{
    TestLibrary test ({ commonFile, fileA });
    ASSERT_TRUE (test.library.setCommonFile ("Common.kglsl"));

    SourceFile custom ("Custom code", "#include \"A.kglsl\"\nuniform float gain = COMMON_SCALE;\nA makeA() { return A (gain); }\n");
    // A (gain) parses as a constructor call only because the include has made A a type name.
    ASSERT_TRUE (custom.compile (test.library, true)) << test.takeMessages();
    // Default values are taken after macro expansion, hence the number and not COMMON_SCALE.
    EXPECT_EQ (custom.getVariableDefaultValue (0), "3.0");
    EXPECT_EQ (functionNames (custom), (std::vector<std::string> { "commonTwice", "helperA", "makeA" }));
    EXPECT_EQ (test.library.getFiles().count ("Custom code"), 0u);
}
} // namespace sourceLibraryTest
