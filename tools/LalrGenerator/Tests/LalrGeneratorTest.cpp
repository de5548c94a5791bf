// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Runs the generator program as the build does and checks what it prints.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace lalrGeneratorTest
{
namespace fs = std::filesystem;

/** The dangling "else": one shift/reduce conflict, resolved as shift. */
std::string danglingElse (int expected)
{
    // The expect line carries the number of shift/reduce conflicts the grammar admits to. This
    // grammar has one, so passing 1 makes the run succeed and passing 0 makes it fail.
    return "start [S']\n"
           "nonterminal 0 s0 [S']\n"
           "terminal 1 ifKeyword if\n"
           "terminal 2 elseKeyword else\n"
           "terminal 3 statement x\n"
           "nonterminal 10 s10 [S]\n"
           "expect " +
           std::to_string (expected) +
           "\n"
           "rule 0 r0 [S'] ::= [S]\n"
           "rule 1 r1 [S] ::= if [S]\n"
           "rule 2 r2 [S] ::= if [S] else [S]\n"
           "rule 3 r3 [S] ::= x\n";
}

// Reads the bytes unchanged. A file that could not be opened gives an empty text, which the
// callers' comparisons then show.
std::string readFile (const fs::path& path)
{
    std::ifstream in (path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/** One run of the generator in a folder of its own. */
struct GeneratorRun
{
    // The whole run happens in the constructor, so a test only inspects the fields afterwards.
    explicit GeneratorRun (const std::string& grammar)
    {
        // mkdtemp writes the unique name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/lalrgeneratorXXXXXX";
        folder = mkdtemp (pattern);
        // The temporary stream is closed at the end of this statement, which puts the grammar on
        // disk before the generator starts.
        std::ofstream (folder / "grammar.txt") << grammar;
        // Output and errors go to separate files so that the tests can tell them apart. The single
        // quotes keep the shell from splitting the paths.
        const auto command = "'" LALR_GENERATOR "' --grammar '" + (folder / "grammar.txt").string() + "' --output '" + (folder / "tables.cpp").string() + "' --report '" + (folder / "states.txt").string() + "' --include ParseTables.h --name tables >'" + (folder / "stdout.txt").string() + "' 2>'" + (folder / "stderr.txt").string() + "'";
        status = std::system (command.c_str());
        output = readFile (folder / "stdout.txt");
        errors = readFile (folder / "stderr.txt");
        report = readFile (folder / "states.txt");
        wroteTables = fs::exists (folder / "tables.cpp");
    }
    // The files exist only as long as this object, so a test must finish with the folder before
    // the run leaves scope.
    ~GeneratorRun() { fs::remove_all (folder); }

    fs::path folder;
    int status = -1;
    std::string output, errors, report;
    bool wroteTables = false;
};

TEST (LalrGenerator, SucceedsSilentlyWithItsFiguresInTheReport)
{
    const GeneratorRun run (danglingElse (1));
    EXPECT_EQ (run.status, 0) << run.errors;
    EXPECT_EQ (run.output, "");
    EXPECT_EQ (run.errors, "");
    EXPECT_TRUE (run.wroteTables);
    // With start position 0, rfind can match only at the beginning, which makes this a prefix
    // test.
    EXPECT_EQ (run.report.rfind ("states ", 0), 0u) << run.report;
    EXPECT_NE (run.report.find ("\nshift/reduce conflict in state "), std::string::npos) << run.report;
}

TEST (LalrGenerator, AnUnexpectedConflictFailsWithItsText)
{
    const GeneratorRun run (danglingElse (0));
    EXPECT_NE (run.status, 0);
    // A failed run must leave no tables behind that a build could pick up.
    EXPECT_FALSE (run.wroteTables);
    EXPECT_EQ (run.output, "");
    const auto grammar = (run.folder / "grammar.txt").string();
    EXPECT_EQ (run.errors.rfind ("LalrGenerator: " + grammar + ": expected 0 shift/reduce conflicts, found 1\nshift/reduce conflict in state ", 0), 0u) << run.errors;
    // The message must point the reader to the report by its full path.
    EXPECT_NE (run.errors.find ("(every state: " + (run.folder / "states.txt").string() + ")\n"), std::string::npos) << run.errors;
}

} // namespace lalrGeneratorTest
