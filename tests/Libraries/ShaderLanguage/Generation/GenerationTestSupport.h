// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Program cases of the generator tests: a library and a signature in one text file, and the
// program they generate.
//
//   //// file Common.kglsl          a source of the library ("Common.kglsl" is the common file)
//   ...
//   //// code Toy                   custom source code, named for the signature
//   ...
//   //// program fragment fold vargs globals=Globals nogl
//   Stage<source = Red, mode = 2, lights = [A, B], toy = Toy{Toy}>
//
// A node is written as in the signature's text form, with {name} naming its custom code. The
// program line gives the stage and the options; "nogl" keeps the output away from the GL
// compilers (cases whose output GLSL rejects on purpose).
#pragma once

#include "../Library/LibraryTestSupport.h"

#include "Libraries/ShaderLanguage/Generation/ProgramAssembler.h"
#include "Libraries/ShaderLanguage/Generation/ShaderSignature.h"
#include "Support/GoldenFile.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

namespace generationTestSupport
{
namespace fs = std::filesystem;

inline std::string readText (const fs::path& file)
{
    std::ifstream in (file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/** One case: the library's files, the custom codes and the program to generate. */
struct ProgramCase
{
    std::vector<std::pair<std::string, std::string>> files;
    std::map<std::string, std::string> codes;
    std::string signature;
    kglsl::ShaderStage stage = kglsl::fragmentStage;
    bool vargs = false, fold = false, forGL = true;
    std::string globals;
};

inline ProgramCase parseProgramCase (const std::string& text)
{
    ProgramCase c;
    std::istringstream lines (text);
    std::string line, *section = nullptr;

    while (std::getline (lines, line))
    {
        if (line.rfind ("//// ", 0) != 0)
        {
            if (section != nullptr)
                *section += line + "\n";

            continue;
        }

        std::istringstream words (line.substr (5));
        std::string kind, word;
        words >> kind;

        if (kind == "file" && words >> word)
        {
            c.files.emplace_back (word, "");
            section = &c.files.back().second;
        }
        else if (kind == "code" && words >> word)
        {
            section = &c.codes[word];
        }
        else if (kind == "program")
        {
            while (words >> word)
            {
                if (word == "vertex")
                    c.stage = kglsl::vertexStage;
                else if (word == "geometry")
                    c.stage = kglsl::geometryStage;
                else if (word == "fragment")
                    c.stage = kglsl::fragmentStage;
                else if (word == "vargs")
                    c.vargs = true;
                else if (word == "fold")
                    c.fold = true;
                else if (word == "nogl")
                    c.forGL = false;
                else if (word.rfind ("globals=", 0) == 0)
                    c.globals = word.substr (8);
            }

            section = &c.signature;
        }
    }

    return c;
}

/** Reads signature text back into nodes. */
class SignatureReader
{
public:
    SignatureReader (const std::string& textToRead, kglsl::SourceLibrary& libraryToUse, const std::map<std::string, std::string>& codesToUse)
        : text (textToRead), library (libraryToUse), codes (codesToUse)
    {
    }

    std::unique_ptr<kglsl::SignatureNode> readNode()
    {
        const auto name = readWord();
        auto node = std::make_unique<kglsl::SignatureNode> (library.findStruct (name));
        EXPECT_NE (node->structModel, nullptr) << "no struct " << name;

        if (accept ('{'))
        {
            const auto code = readWord();
            EXPECT_EQ (codes.count (code), 1u) << "no code " << code;
            node->customSourceCode = codes.count (code) != 0 ? codes.at (code) : std::string();
            expect ('}');
        }

        if (accept ('<'))
        {
            do
            {
                const auto parameter = readWord();
                expect ('=');
                readValue (*node, parameter);
            } while (accept (','));

            expect ('>');
        }

        return node;
    }

private:
    void readValue (kglsl::SignatureNode& node, const std::string& parameter)
    {
        if (accept ('['))
        {
            std::vector<std::unique_ptr<kglsl::SignatureNode>> nodes;

            if (! accept (']'))
            {
                do
                    nodes.push_back (readNode());
                while (accept (','));

                expect (']');
            }

            node.addNodeList (parameter, std::move (nodes));
            return;
        }

        skipBlanks();
        const auto start = position;

        if (position < text.size() && (std::isdigit ((unsigned char) text[position]) != 0 || text[position] == '-'))
        {
            const auto word = readWord();

            if (word.find ('.') != std::string::npos)
                node.addFloat (parameter, std::stod (word));
            else
                node.addInt (parameter, std::stoi (word));

            return;
        }

        const auto word = readWord();

        if (word == "true" || word == "false")
        {
            node.addBool (parameter, word == "true");
            return;
        }

        position = start;
        node.addNode (parameter, readNode());
    }

    void skipBlanks()
    {
        while (position < text.size() && std::isspace ((unsigned char) text[position]) != 0)
            ++position;
    }

    bool accept (char c)
    {
        skipBlanks();

        if (position < text.size() && text[position] == c)
        {
            ++position;
            return true;
        }

        return false;
    }

    void expect (char c)
    {
        EXPECT_TRUE (accept (c)) << "expected " << c << " at " << position << " of " << text;
    }

    std::string readWord()
    {
        skipBlanks();
        const auto start = position;

        while (position < text.size() && (std::isalnum ((unsigned char) text[position]) != 0 || std::strchr ("_.-", text[position]) != nullptr))
            ++position;

        return text.substr (start, position - start);
    }

    const std::string& text;
    kglsl::SourceLibrary& library;
    const std::map<std::string, std::string>& codes;
    size_t position = 0;
};

/** What a case generates: the program text, whether it was written, and every report. */
struct GeneratedProgram
{
    bool written = false;
    std::string text, messages;

    /** The text of the expected file: the program, then the outcome as comments when it failed or reported. */
    std::string expectedForm() const
    {
        std::string form = text;

        if (! written)
            form += "//// not written\n";

        if (! messages.empty())
        {
            form += "//// messages\n";
            std::istringstream lines (messages);

            for (std::string line; std::getline (lines, line);)
                form += "// " + line + "\n";
        }

        return form;
    }
};

/** Compiles the case's library (the common file first) and writes its program. */
inline GeneratedProgram generateProgram (const ProgramCase& c)
{
    libraryTestSupport::TestLibrary test (c.files);
    GeneratedProgram program;

    if (std::any_of (c.files.begin(), c.files.end(), [] (auto& f) { return f.first == "Common.kglsl"; }))
        test.library.setCommonFile ("Common.kglsl");

    for (const auto& file : c.files)
        test.library.getFile (juce::String (file.first));

    SignatureReader reader (c.signature, test.library, c.codes);
    kglsl::ShaderSignature signature (reader.readNode(), c.vargs, c.globals.empty() ? nullptr : test.library.findStruct (c.globals), c.fold);

    std::ostringstream text;
    program.written = kglsl::writeProgram (test.library, signature, c.stage, text);
    program.text = text.str();
    program.messages = test.takeMessages();
    return program;
}

/** The cases of a folder: NN-name.kglsl, in name order. */
inline std::vector<fs::path> programCases (const fs::path& folder)
{
    std::vector<fs::path> cases;

    for (const auto& entry : fs::directory_iterator (folder))
        if (entry.path().extension() == ".kglsl")
            cases.push_back (entry.path());

    std::sort (cases.begin(), cases.end());
    return cases;
}

/** The folder of the generator's cases. */
inline fs::path programCaseFolder()
{
    return fs::path (VIMOR_TEST_DATA_DIR) / "Generation" / "Programs";
}
} // namespace generationTestSupport

namespace generationTestSupport
{
/** The name glslangValidator gives a stage (-S). */
inline const char* validatorStageName (kglsl::ShaderStage stage)
{
    return stage == kglsl::vertexStage ? "vert" : (stage == kglsl::geometryStage ? "geom" : "frag");
}

/**
    The complaints of glslangValidator about the text as a program of the stage; empty when it
    accepts the text. A missing validator is a complaint too.
*/
inline std::string validatorComplaints (const std::string& text, kglsl::ShaderStage stage)
{
    const auto base = vimor::test::uniqueTemporaryPath ("vimor-kglsl");
    const auto source = base.string() + "." + validatorStageName (stage);
    const auto report = base.string() + ".txt";
    std::ofstream (source, std::ios::binary) << text;

    std::ostringstream command;
    command << "glslangValidator -S " << validatorStageName (stage) << " \"" << source << "\" > \"" << report << "\" 2>&1";
    const int status = std::system (command.str().c_str());
    std::ostringstream complaints;

    if (status != 0)
        complaints << "exit status " << status << ":\n"
                   << readText (report);

    std::error_code ignored;
    fs::remove (source, ignored);
    fs::remove (report, ignored);
    return complaints.str();
}
} // namespace generationTestSupport
