// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/ShaderLanguage/Lexer/Token.h"
#include "Libraries/ShaderLanguage/Preprocessor/PreprocessorSymbolTable.h"
#include "Libraries/ShaderLanguage/Preprocessor/PreprocessorTree.h"
#include "Libraries/ShaderLanguage/Preprocessor/PreprocessorVisitor.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace preprocessorVisitorTest
{
// Runs whole shader sources through the preprocessor visitor and compares the resulting text and
// log. Tables of cases cover macros, conditionals and conditions as integer arithmetic; further
// tests cover syntax errors, limits on expansion and nesting, and included files. One helper
// builds a new symbol table and visitor for each source and splits the parser's acceptance line
// from the log, so that a clean walk leaves an empty log. The limit and include tests go through a
// timing wrapper around that helper, and the include tests also work in a temporary folder made
// and removed for each test.
struct Preprocessed
{
    std::string output;
    std::string log; // the walk's messages, after the parser's acceptance line
    bool accepted = false;
};

// A table and visitor of its own per call keep the macros of one case out of the next. An empty
// base path is the default for sources that include nothing.
Preprocessed preprocess (const std::string& source, const std::string& basePath = {})
{
    kglsl::PreprocessorSymbolTable table;
    kglsl::PreprocessorVisitor visitor (&table);
    std::istringstream in (source);
    Preprocessed p;
    p.output = visitor.translate (in, basePath).str();
    p.log = visitor.log.str();
    const std::string acceptedLine = "  accepted.\n\n";
    // Searching backwards from position 0 can match just there, so this tests for a prefix. If the
    // line is absent the log is left whole, and its syntax errors can be checked.
    p.accepted = p.log.rfind (acceptedLine, 0) == 0;
    if (p.accepted)
        p.log = p.log.substr (acceptedLine.size());
    return p;
}

// One row of a table. Output and log are compared in full, so an extra space, line break or
// warning makes a case fail.
struct Case
{
    const char* name;
    const char* source;
    const char* output;
    const char* log;
};

// GoogleTest finds this by argument lookup and prints the case's name instead of its raw bytes, so
// it must stay in the namespace of Case.
void PrintTo (const Case& c, std::ostream* out)
{
    *out << c.name;
}

class PreprocessorCases : public ::testing::TestWithParam<Case>
{
};

// A #define leaves one line break, even when it is continued over two lines. Bodies are printed
// from tokens with single spaces, while arguments keep their own text: SQ(a+1) gives "( ( a+1 ) *
// ( a+1 ) )". Order of definition does not matter: with B defined as A and A as 1, B first becomes
// A and then 1. A number is one token, so a macro named E does not touch 2E+3. With the wrong
// number of arguments the body goes in with its formals unreplaced.
const Case macroCases[] = {
    { "SecondDefineIsIgnored", "#define A 1\n#define A 2\nA\n", "\n\n1\n", "" },
    { "WholeWordsOnly", "#define KK 0.142857142857\nKK * x + KKz + MY_KK\n", "\n0.142857142857 * x + KKz + MY_KK\n", "" },
    { "LaterNameInSamePass", "#define A B\n#define B 1\nA\n", "\n\n1\n", "" },
    { "EarlierNameInNextPass", "#define B A\n#define A 1\nB\n", "\n\n1\n", "" },
    { "FunctionLike", "#define SQ(x) ((x)*(x))\nSQ(a+1) SQ (2)\n", "\n( ( a+1 ) * ( a+1 ) ) ( ( 2 ) * ( 2 ) )\n", "" },
    { "ParameterNamingAnotherParameter", "#define F(a, b) a b\nF(b, 1)\n", "\n1 1\n", "" },
    { "ArgumentCountMismatchKeepsFormals", "#define F(x) x\nF(1, 2) F\n", "\nx x\n", "" },
    { "FirstParenthesisAfterNameOpensArguments", "#define F(x) x\nF; y = G(b);\n", "\nb;\n", "" },
    { "NestedArgumentsKeepParentheses", "#define F(a, b) [a|b]\nF( p , (q, r))\n", "\n[ p  | (q, r) ]\n", "" },
    { "ArgumentsExpandWithTheirOwnMacros", "#define F(x) x\nF(F(1))\n", "\n1\n", "" },
    { "EmptyBodyRemovesName", "#define E\na E b\n", "\na  b\n", "" },
    { "ObjectLikeParenthesisedBody", "#define TWO_PI (2.0 * PI)\n#define PI 3.14\nTWO_PI\n", "\n\n( 2.0 * 3.14 )\n", "" },
    { "UndefStopsSubstitutionAndBlocksRedefinition", "#define X 1\n#undef X\n#define X 2\nX\n", "\n\nX\n", "" },
    { "PredefinedMacros", "__LINE__ __FILE__ __VERSION__\n", "0 0 150\n", "" },
    { "CommentsAreSubstitutedToo", "#define N 4\n// N\n", "\n// 4\n", "" },
    { "ContinuedDirectiveLine", "#define LONG a + \\\n   b\nLONG\n", "\na + b\n", "" },
    { "DirectiveWithoutLineBreakAtEnd", "#define A 1\nA\n#define B 2", "\n1\n\n", "" },
    { "NumbersInABodyStayWhole", "#define P 1e-3\n#define Q .5e+2\n#define R 0x1Fu\n#define S 1.e-6f\nP + Q * R - S\n", "\n\n\n\n1e-3 + .5e+2 * 0x1Fu - 1.e-6f\n", "" },
    { "NumbersInFunctionLikeBodiesStayWhole", "#define F(x) (x * 1E-3 + 2.)\nF(1.e5)\n", "\n( 1.e5 * 1E-3 + 2. )\n", "" },
    { "AMacroNameInsideANumberIsNoName", "#define e5 x\n#define E x\n1.e5 2E+3 e5\n", "\n\n1.e5 2E+3 x\n", "" },
};

const Case conditionalCases[] = {
    { "IncludeGuard", "#ifndef G\n#define G\nt\n#endif\n#ifndef G\n#define G\nt\n#endif\n", "\n\nt\n\n", "" },
    { "ElifChain", "#if 0\na\n#elif 1\nb\n#else\nc\n#endif\n", "\n\nb\n", "" },
    { "ElifChainReachesElse", "#if 0\na\n#elif 0\nb\n#elif 0\nc\n#else\nd\n#endif\n", "\n\n\nd\n", "" },
    { "ElifWithoutElse", "#if 0\na\n#elif 2\nb\n#endif\n", "\n\nb\n", "" },
    { "EmptyBranchWarns", "#if 0\n#\n#else\nt\n#endif\n", "\nt\n", "warning: empty if statement!\n" },
    { "IfdefOfPredefined", "#ifdef __VERSION__\nyes\n#endif\n", "\nyes\n", "" },
    { "NestedConditionals", "#if 1\n#if 0\na\n#else\nb\n#endif\n#endif\n", "\n\nb\n", "" },
    { "ErrorPragmaExtensionLineVersion", "#version 330 core\n#extension GL_ARB_x : enable\n#line 12\n#error stop ## here\n#pragma optimize(on)\nt\n",
      "\n\n\n\n\nt\n", "" },
    { "PragmaAloneEndsAtItsLine", "#define A 1\n#pragma\nA\n", "\n\n1\n", "" },
    { "PragmaAloneAtEndOfInput", "t\n#pragma", "t\n\n", "" },
};

TEST_P (PreprocessorCases, GivesTheExpectedTextAndLog)
{
    const auto& c = GetParam();
    const auto result = preprocess (c.source);
    // Acceptance is an expectation, not an assertion, so a rejected source also shows its output
    // and log.
    EXPECT_TRUE (result.accepted) << result.log;
    EXPECT_EQ (result.output, c.output);
    EXPECT_EQ (result.log, c.log);
}

// The name becomes part of the test's name, so it must be unique within the table and consist of
// characters GoogleTest allows there.
INSTANTIATE_TEST_SUITE_P (Macros, PreprocessorCases, ::testing::ValuesIn (macroCases), [] (auto& info) { return std::string (info.param.name); });
INSTANTIATE_TEST_SUITE_P (Conditionals, PreprocessorCases, ::testing::ValuesIn (conditionalCases), [] (auto& info) { return std::string (info.param.name); });

//==============================================================================
struct ConditionCase
{
    // Placed directly before the #if, so a non-empty text has to end with a line break.
    const char* definitions;
    const char* condition;
    bool isTrue;
    // The exact log expected, empty when the evaluation reports nothing.
    const char* log;
};

// Values are 32-bit integers that wrap: 2147483647 + 1 is negative and 0xFFFFFFFF equals -1. The
// shift count wraps at 32, so 1 << 33 shifts by one and gives 2. Division truncates toward zero:
// -5 / 2 is -2, with remainder -1. Division by zero is logged and yields 0, unless && or || has
// already decided the result, as in 1 || (1/0). Macro arguments are put in before evaluation:
// F(G(3), (1)) with a - b becomes 3 * 2 - 1, which is 5.
const ConditionCase conditionCases[] = {
    { "", "defined(X)", false, "" },
    { "", "X", false, "error: call to undefined macro 'X'!\n" },
    { "", "0 && X", false, "" },
    { "", "1 || (1/0)", true, "" },
    { "", "7 - 2 - 1 == 4", true, "" },
    { "", "-1 >> 1 == -1", true, "" },
    { "", "1 << 33 == 2", true, "" },
    { "", "-5 / 2 == -2", true, "" },
    { "", "-5 % 2 == -1", true, "" },
    { "", "!0 == 1 && ~0 == -1", true, "" },
    { "", "2147483647 + 1 < 0", true, "" },
    { "", "__VERSION__ >= 150", true, "" },
    { "", "0x10 == 16 && 010 == 8 && 0XfF == 255", true, "" },
    { "", "0xFFFFFFFF == -1", true, "" },
    { "", "1 / 0 == 0", true, "error: division by zero in a condition!\n" },
    { "", "5 % 0", false, "error: remainder by zero in a condition!\n" },
    { "", "(-2147483647 - 1) / -1", false, "error: integer overflow in a division in a condition!\n" },
    { "#define ONE 1\n", "ONE + 1 == 2", true, "" },
    { "#define P (1)\n", "P", true, "" },
    { "#define MAX_LIGHTS (4)\n", "MAX_LIGHTS > 0", true, "" },
    { "#define TWICE (2 * (3 + 1))\n", "TWICE == 8", true, "" },
    { "#define A 1 /* c */\n", "A == 1", true, "" },
    { "", "1 /* c */", true, "" },
    { "#define B 2 /* a comment\nover lines */\n", "B == 2", true, "" },
    { "#define F(a) a\n", "F(1, 2)", false, "error: number of formal parameters does not match the number of actual parameters!\n" },
    { "#define F(a) a\n", "F(3) == 3", true, "" },
    { "#define F(a, b) a + b\n", "F(b, 1) == 2", true, "" },
    { "#define G(x) x * 2\n#define F(a, b) a - b\n", "F(G(3), (1)) == 5", true, "" },
    { "#define X 1\n#undef X\n", "defined X", false, "" },
    { "#define X 1\n#undef X\n", "X", true, "" },
};

class PreprocessorConditions : public ::testing::TestWithParam<ConditionCase>
{
};

TEST_P (PreprocessorConditions, EvaluateAsIntegers)
{
    const auto& c = GetParam();
    // The #else makes both outcomes visible, so a condition that produced neither branch fails as
    // well instead of passing for false.
    const auto result = preprocess (std::string (c.definitions) + "#if " + c.condition + "\nyes\n#else\nno\n#endif\n");
    EXPECT_TRUE (result.accepted);
    EXPECT_NE (result.output.find (c.isTrue ? "yes" : "no"), std::string::npos) << c.condition << " gave " << result.output;

    // A failed macro parse quotes the parser's log; its first line is enough here.
    if (std::string (c.log).rfind ("failed to parse", 0) == 0)
        EXPECT_EQ (result.log.rfind ("failed to parse macro body:\n", 0), 0u) << result.log;
    else
        EXPECT_EQ (result.log, c.log) << c.condition;
}

INSTANTIATE_TEST_SUITE_P (Conditions, PreprocessorConditions, ::testing::ValuesIn (conditionCases));

//==============================================================================
TEST (PreprocessorVisitor, FloatingConstantInConditionFailsTheParse)
{
    // A bad constant rejects the whole source, not just its conditional: the "a" in front of it is
    // missing from the output too.
    const auto result = preprocess ("a\n#if 1.5\nb\n#endif\n");
    EXPECT_FALSE (result.accepted);
    EXPECT_EQ (result.output, "");
    EXPECT_NE (result.log.find ("error: '1.5' is no integer constant!\n"), std::string::npos) << result.log;
}

TEST (PreprocessorVisitor, ANumberThatIsNoLiteralIsNoIntegerInACondition)
{
    // The leading 0 announces an octal number, but 9 is no octal digit.
    const auto result = preprocess ("#if 09\nb\n#endif\n");
    EXPECT_FALSE (result.accepted);
    EXPECT_NE (result.log.find ("error: '09' is no integer constant!\n"), std::string::npos) << result.log;
}

TEST (PreprocessorVisitor, AnUnterminatedCommentInADirectiveIsAnErrorWithItsLine)
{
    // The comment is left open once with further lines behind it and once at the very end of the
    // input.
    for (const char* source : { "a\n#define A 1 /* never closed\nint lost;\n", "a\n#define A 1 /* never closed" })
    {
        const auto result = preprocess (source);
        EXPECT_FALSE (result.accepted) << source;
        EXPECT_EQ (result.output, "") << source;
        EXPECT_NE (result.log.find ("Error in line 2 near position 14:\nunterminated comment\n"), std::string::npos) << source << "\n"
                                                                                                                     << result.log;
    }
}

TEST (PreprocessorVisitor, SyntaxErrorsLeaveNoOutput)
{
    // An #if with nothing at all before its #endif is refused, whereas a lone # in the branch is
    // enough to make it parse with a warning. Empty input counts as not accepted too.
    for (const char* source : { "#if 1\n#endif\n", "#endif\n", "#if ## 1\nx\n#endif\n", "#include\n", "" })
    {
        const auto result = preprocess (source);
        EXPECT_FALSE (result.accepted) << source;
        EXPECT_EQ (result.output, "") << source;
    }
}

//==============================================================================
// Hostile sources end with an error, and quickly.
class PreprocessorLimits : public ::testing::Test
{
protected:
    // The time is checked after the call returns, so a slow run fails but a hanging one is not
    // interrupted. The steady clock is unaffected by changes to the system time.
    Preprocessed timed (const std::string& source, const std::string& basePath = {})
    {
        const auto start = std::chrono::steady_clock::now();
        auto result = preprocess (source, basePath);
        const auto seconds = std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
        EXPECT_LT (seconds, 5.0);
        return result;
    }
};

TEST_F (PreprocessorLimits, SelfReferentialMacroExpandsOnce)
{
    const auto result = timed ("#define X X + 1\nX\n#if X\nyes\n#endif\n");
    // X is replaced once and the X inside the result stays. The condition evaluates X separately
    // from the text, so the same error is logged twice.
    EXPECT_EQ (result.output, "\nX + 1\n\nyes\n");
    EXPECT_EQ (result.log, "error: macro 'X' refers to itself!\nerror: macro 'X' refers to itself!\n");
}

TEST_F (PreprocessorLimits, MutuallyRecursiveMacrosStop)
{
    const auto result = timed ("#define A B\n#define B A\nA B\n#if A\nz\n#endif\n#define F(x) G(x)\n#define G(x) F(x)\nF(1)\n");
    // Just the first six characters, two line breaks and "A B", are compared: a name that leads
    // back to itself stays as written. F and G repeat the check for function-like macros.
    EXPECT_EQ (result.output.substr (0, 6), "\n\nA B\n");
    EXPECT_NE (result.log.find ("error: macro 'A' refers to itself!\n"), std::string::npos) << result.log;
    EXPECT_NE (result.log.find ("error: macro 'F' refers to itself!\n"), std::string::npos) << result.log;
}

TEST_F (PreprocessorLimits, ExponentialExpansionStopsAtTheTextLimit)
{
    std::string source = "#define A0 xxxxxxxx\n#define B0 1\n";
    // Each level names the previous one twice, so 40 short lines describe 2^40 copies of the base.
    // A40 would be about 8.8 million million characters long, and B40 a sum of as many ones as
    // there are copies.
    for (int i = 1; i <= 40; ++i)
    {
        const auto n = std::to_string (i), previous = std::to_string (i - 1);
        source += "#define A" + n + " A" + previous + " A" + previous + "\n";
        source += "#define B" + n + " B" + previous + " + B" + previous + "\n";
    }
    source += "A40\n#if B40\nz\n#endif\n";

    const auto result = timed (source);
    // A40 is used before the #if, so the text limit must come first in the log. The condition has
    // a limit of its own, counted in evaluation steps. Failure messages are cut to 300 characters
    // to stay readable.
    EXPECT_EQ (result.log.rfind ("error: macro substitution ", 0), 0u) << result.log.substr (0, 300);
    EXPECT_NE (result.log.find ("  Exception: error: condition needs more than 20000 steps of macro evaluation!\n"), std::string::npos)
        << result.log.substr (0, 300);
}

TEST_F (PreprocessorLimits, MacrosThatGrowThroughTheirArgumentsStop)
{
    // Each F passes its argument on three times, and the argument is F again.
    const auto result = timed ("#define F(a) a a(a)\nF(F)\n");
    // When the limit is hit the line stays as it was written, without a half-expanded result.
    EXPECT_EQ (result.output, "\nF(F)\n");
    EXPECT_EQ (result.log.rfind ("error: macro substitution ", 0), 0u) << result.log;
}

TEST_F (PreprocessorLimits, LongMacroChainsStopAtTheDepthLimit)
{
    std::string source;
    // The chain ends at M400, which has no definition, so no name repeats and the depth limit has
    // to stop it, not the check for self-reference.
    for (int i = 0; i < 400; ++i)
        source += "#define M" + std::to_string (i) + " M" + std::to_string (i + 1) + "\n";
    source += "M0\n#if M0\nz\n#endif\n";

    const auto result = timed (source);
    EXPECT_NE (result.log.find ("levels deep!"), std::string::npos);
    EXPECT_NE (result.log.find ("  Exception: error: macros in a condition nested more than 64 levels deep!\n"), std::string::npos);
}

TEST_F (PreprocessorLimits, DeepConditionalNestingIsRefused)
{
    std::string source;
    for (int i = 0; i < 600; ++i)
        source += "#if 1\n";
    source += "x\n";
    for (int i = 0; i < 600; ++i)
        source += "#endif\n";

    const auto result = timed (source);
    // The parser accepts 600 levels; the refusal at 256 comes from the walk and is found in the
    // log.
    EXPECT_TRUE (result.accepted);
    EXPECT_NE (result.log.find ("error: conditional directives nested more than 256 levels deep!"), std::string::npos);
}

TEST_F (PreprocessorLimits, LongElifChainsAreFine)
{
    std::string source = "#if 0\na\n";
    // In the tree each #elif hangs in the else part of the one before, 20000 deep. An empty log
    // shows that such a chain does not count toward the limit of 256 nested conditionals.
    for (int i = 0; i < 20000; ++i)
        source += "#elif 0\nb\n";
    source += "#else\nlast\n#endif\n";

    const auto result = timed (source);
    EXPECT_TRUE (result.accepted);
    EXPECT_EQ (result.log, "");
    // The failed conditions leave many line breaks in front, so just the end is compared. An
    // output of fewer than five characters would make substr throw.
    EXPECT_EQ (result.output.substr (result.output.size() - 5), "last\n");
}

//==============================================================================
class PreprocessorIncludes : public PreprocessorLimits
{
protected:
    void SetUp() override
    {
        // The test's name in the path keeps tests that run at the same time out of each other's
        // folders.
        folder = std::filesystem::temp_directory_path() / ("vimor-pp-" + std::to_string (::testing::UnitTest::GetInstance()->random_seed()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories (folder / "lib");
    }

    // Removes the folder with everything the test wrote into it.
    void TearDown() override { std::filesystem::remove_all (folder); }

    // The stream is a temporary, so the file is flushed and closed by the end of the statement,
    // before the preprocessor opens it. The parent folder must already exist.
    void write (const std::string& name, const std::string& text) { std::ofstream (folder / name) << text; }

    std::filesystem::path folder;
};

TEST_F (PreprocessorIncludes, IncludedTextAndMacrosArrive)
{
    write ("lib/a.kglsl", "#define FROM_A 7\na says FROM_A\n");
    const auto result = timed ("#include \"lib/a.kglsl\"\nFROM_A\n", folder.string());
    // The first line break comes from the #define in the included file; the #include adds none. A
    // macro defined there holds for the including source as well.
    EXPECT_EQ (result.output, "\na says 7\n7\n");
    EXPECT_EQ (result.log, "parsing included file 'lib/a.kglsl'...\n");
}

TEST_F (PreprocessorIncludes, CyclesAndMissingFilesEndWithAnError)
{
    write ("a.kglsl", "a\n#include \"b.kglsl\"\n");
    write ("b.kglsl", "b\n#include \"a.kglsl\"\n");

    const auto cycle = timed ("#include \"a.kglsl\"\n", folder.string());
    // The walk goes from the source to a, to b, and back to a, where it is refused. Text gathered
    // before that point is kept.
    EXPECT_EQ (cycle.output, "a\nb\n");
    EXPECT_NE (cycle.log.find ("error: include cycle: 'a.kglsl' is already being included!\n"), std::string::npos) << cycle.log;

    // Each "lib/.." cancels out, so the path stays below the base, opens the same a.kglsl and runs
    // into the same cycle.
    const auto self = timed ("#include \"lib/../lib/../a.kglsl\"\n", folder.string());
    EXPECT_NE (self.log.find ("include cycle"), std::string::npos) << self.log;

    const auto missing = timed ("#include \"lib/none.kglsl\"\n", folder.string());
    EXPECT_EQ (missing.log, "failed to open file 'lib/none.kglsl' for inclusion!\n");
    EXPECT_EQ (missing.output, "");
}

TEST_F (PreprocessorIncludes, NamesThatAreNoRegularFileEndWithAnError)
{
    write ("a.kglsl", "a\n");
    // These name nothing or a folder, and none of them leads above the base path. Opening a folder
    // as a stream can succeed on some platforms, so a failed open alone would not catch them. The
    // walk goes on, as "after" shows, and the log quotes the name as written.
    for (const char* name : { "", ".", "lib", "lib/", "lib/.." })
    {
        const auto result = timed (std::string ("#include \"") + name + "\"\nafter\n", folder.string());
        EXPECT_EQ (result.output, "after\n") << name;
        EXPECT_EQ (result.log, std::string ("failed to open file '") + name + "' for inclusion!\n") << name;
    }
}

TEST_F (PreprocessorIncludes, NamesOutsideTheBasePathAreRefused)
{
    write ("secret.txt", "secret\n");
    // The base is the subfolder, so secret.txt exists one level above it. The refusal therefore
    // comes from where the path leads, not from an absent file. Backslashes count as separators in
    // this check.
    const auto base = (folder / "lib").string();

    for (const char* name : { "../secret.txt", "/etc/passwd", "..\\\\secret.txt" })
    {
        const auto result = timed (std::string ("#include \"") + name + "\"\n", base);
        EXPECT_EQ (result.output, "") << name;
        EXPECT_NE (result.log.find ("lies outside the base path!"), std::string::npos) << result.log;
    }
}

TEST (PreprocessorVisitorPaths, ResolvesNamesBelowTheBasePath)
{
    kglsl::PreprocessorSymbolTable table;
    kglsl::PreprocessorVisitor visitor (&table);
    // Without a base path the name comes back unchanged. Otherwise the two are joined by exactly
    // one slash, whether or not the base ends in one, and backslashes become slashes.
    EXPECT_EQ (visitor.resolveIncludePath ("lib/a.kglsl"), "lib/a.kglsl");
    visitor.setBasePath ("shaders");
    EXPECT_EQ (visitor.resolveIncludePath ("lib\\a.kglsl"), "shaders/lib/a.kglsl");
    visitor.setBasePath ("/src/");
    EXPECT_EQ (visitor.resolveIncludePath ("lib/a.kglsl"), "/src/lib/a.kglsl");
}

TEST (PreprocessorVisitor, WalksTheAdditionalHeaderFirst)
{
    kglsl::PreprocessorSymbolTable table;
    kglsl::PreprocessorVisitor visitor (&table);
    visitor.additionalShaderHeader = "#define H 1\nheader H\n";
    std::istringstream in ("source H\n");
    // The header is walked with the same symbol table before the source, so H is known there. Its
    // text comes first, starting with the line break of its #define.
    EXPECT_EQ (visitor.translate (in, {}).str(), "\nheader 1\nsource 1\n");
    EXPECT_EQ (visitor.log.str(), "parsing of additional shader header:\n\n  accepted.\n\n");

    // A source that does not parse leaves the header's text and the source's syntax error.
    std::istringstream broken ("#endif\n");
    // A second call on the same visitor starts with fresh output and walks the header again, so
    // nothing of the first source is left in the text.
    EXPECT_EQ (visitor.translate (broken, {}).str(), "\nheader 1\n");
    EXPECT_NE (visitor.log.str().find ("unexpected symbol '#endif'"), std::string::npos);
}

TEST (PreprocessorVisitor, KeepsATablesOwnPredefinedMacros)
{
    kglsl::PreprocessorSymbolTable table;
    auto replacement = std::make_unique<kglsl::TokenList>();
    replacement->appendOwned (new kglsl::ConstantToken (45, "330", 0, 1));
    // The symbol is in the table before the visitor is created. The visitor's own value for
    // __VERSION__ would be 150, but a name already present keeps its first definition, while
    // __LINE__ is still supplied.
    table.add (std::make_unique<kglsl::PreprocessorSymbol> ("__VERSION__", false, std::move (replacement)));

    kglsl::PreprocessorVisitor visitor (&table);
    std::istringstream in ("__VERSION__ __LINE__\n");
    EXPECT_EQ (visitor.translate (in, {}).str(), "330 0\n");
}
} // namespace preprocessorVisitorTest
