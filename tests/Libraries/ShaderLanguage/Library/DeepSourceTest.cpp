// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Shader text from compositions is outside input: the deepest trees the parser accepts must go
// through compilation, the identity-rewrite check, folding, typing and printing, and as custom
// code through instantiation and program writing, on a thread with the stack of the engine's
// service threads.

#include "LibraryTestSupport.h"

#include "Libraries/ShaderLanguage/Generation/ProgramAssembler.h"
#include "Libraries/ShaderLanguage/Generation/ShaderSignature.h"
#include "Libraries/ShaderLanguage/Library/ComputeTypeVisitor.h"
#include "Libraries/ShaderLanguage/Rewriting/ConstantFoldingRewriter.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <map>

using namespace kglsl;
using namespace libraryTestSupport;

namespace deepSourceTest
{
// Finds, for several kinds of nesting, the greatest depth the parser still accepts, and sends a
// source of that depth through the later stages on a separate thread. The generators turn a depth
// into text, deepestAccepted bisects for the limit and remembers it, and both tests loop over the
// shapes. The work writes its results into locals of the test, which may be read only once the
// thread has ended. A stack overflow would end the whole process instead of failing an
// expectation.
struct Shape
{
    const char* name;
    std::function<std::string (int)> source; // the source at a nesting depth
};

std::string repeated (int times, const std::string& text)
{
    std::string result;

    for (int i = 0; i < times; ++i)
        result += text;

    return result;
}

// At depth 2, parentheses gives "float x = ((1.0));" and sum gives "return a + a + a;". The
// sources only have to parse, so calls may use a g that is declared nowhere. The blank in "- "
// matters: without it two signs would be read as a decrement.
const Shape shapes[] = {
    { "parentheses", [] (int n) { return "float x = " + repeated (n, "(") + "1.0" + repeated (n, ")") + ";\n"; } },
    { "sum", [] (int n) { return "float f (float a) { return a" + repeated (n, " + a") + "; }\n"; } },
    { "selection", [] (int n) { return "float f (float a) { return a" + repeated (n, ".x") + "; }\n"; } },
    { "calls", [] (int n) { return "float f (float a) { return " + repeated (n, "g(") + "a" + repeated (n, ")") + "; }\n"; } },
    { "negations", [] (int n) { return "float f (float a) { return " + repeated (n, "- ") + "a; }\n"; } },
    { "blocks", [] (int n) { return "void f() { " + repeated (n, "{ ") + "float a;" + repeated (n, " }") + " }\n"; } },
    { "ifs", [] (int n) { return "void f (bool c) { " + repeated (n, "if (c) ") + "return; }\n"; } },
    { "loops", [] (int n) { return "void f() { " + repeated (n, "for (int i = 0; i < 2; ++i) ") + "return; }\n"; } },
};

bool parses (const std::string& text)
{
    std::istringstream source (text);
    TypeNameMap typeNames;
    GLSLParser parser (source, &typeNames);
    // A null result means the text was refused; an accepted tree is freed at once.
    return std::unique_ptr<ParseTreeNode> (parser.parse()) != nullptr;
}

// The deepest nesting of the shape that the parser accepts (searched once per shape).
int deepestAccepted (const Shape& shape)
{
    // Keyed by address, which works because callers pass elements of the static array by
    // reference. A copy of a shape would be searched again.
    static std::map<const Shape*, int> found;

    if (auto known = found.find (&shape); known != found.end())
        return known->second;

    int accepted = 1, refused = Parser::maxTreeDepth * 2;

    // Keeps accepted at a depth that parses and refused at one that does not, given that depth 1
    // parses and twice maxTreeDepth does not; these two ends are not tried. With ends 1 and 9 and
    // a limit of 6, it tries 5, 7 and 6, then stops at 6.
    while (refused - accepted > 1)
    {
        const int middle = accepted + (refused - accepted) / 2;
        (parses (shape.source (middle)) ? accepted : refused) = middle;
    }

    return found[&shape] = accepted;
}

// Runs the work on a thread made like the engine's service threads (a JUCE thread with the default stack).
class ServiceLikeThread : public juce::Thread
{
public:
    explicit ServiceLikeThread (std::function<void()> workToDo) : juce::Thread ("Deep source"), work (std::move (workToDo)) {}

    void run() override { work(); }

private:
    std::function<void()> work;
};

// The defaults stand if compilation fails, so the size expectations fail along with compiled.
struct Outcome
{
    bool compiled = false;
    size_t printedSize = 0, foldedSize = 0;
    std::string messages;
};

TEST (DeepSource, DeepestAcceptedTreesCompileCheckFoldAndPrint)
{
    for (const auto& shape : shapes)
    {
        const int depth = deepestAccepted (shape);
        // Keeps the test meaningful: a parser that gave up early would leave only shallow trees to
        // try.
        EXPECT_GT (depth, 300) << shape.name;
        const auto text = shape.source (depth);

        Outcome outcome;
        ServiceLikeThread thread ([&] {
            // The library lives inside the work, so freeing the deep tree also runs on this
            // thread's stack.
            TestLibrary test ({ { "Deep.kglsl", text } });
            auto* file = test.library.getFiles().at ("Deep.kglsl").get();
            // Has to be set before getFile, which compiles the file and runs the check.
            file->checkRewriter = true;
            outcome.compiled = test.library.getFile ("Deep.kglsl") != nullptr;

            if (outcome.compiled)
            {
                outcome.printedSize = nodeToString (file->getSyntaxTree()).size();
                ConstantFoldingRewriter folder;
                std::unique_ptr<GLSLNode> folded (folder.rewrite (file->getSyntaxTree()));
                outcome.foldedSize = nodeToString (folded.get()).size();

                Scope scope;
                scope["a"].typeName = "float";
                ComputeTypeVisitor types (test.library);

                for (auto* function : file->getFunctionDefinitions())
                    types.computeExpressionType (scope, function);
            }

            outcome.messages = test.takeMessages();
        });

        thread.startThread();
        // Waits up to 60 seconds. The assertion is fatal because outcome must not be read while
        // the thread may still write to it.
        ASSERT_TRUE (thread.waitForThreadToExit (60000)) << shape.name;
        EXPECT_TRUE (outcome.compiled) << shape.name << " at depth " << depth;
        // Requires more than one printed character for each level, so printing that lost the
        // nesting would fail.
        EXPECT_GT (outcome.printedSize, (size_t) depth) << shape.name;
        // Folding may collapse levels, so the result only has to be non-empty.
        EXPECT_GT (outcome.foldedSize, 0u) << shape.name;
        // Other messages are tolerated, as typing may report names or types it cannot resolve.
        EXPECT_EQ (outcome.messages.find ("Rewriter error"), std::string::npos) << shape.name;
    }
}

TEST (DeepSource, DeepestAcceptedCustomCodeInstantiatesAndWrites)
{
    for (const auto& shape : shapes)
    {
        const auto code = shape.source (deepestAccepted (shape));
        bool written = false;
        std::string messages;

        ServiceLikeThread thread ([&] {
            TestLibrary test ({ { "Common.kglsl", "struct VertexToFragment { vec4 position; vec2 uv; };\nstruct FragmentOutput { vec4 color; };\n" },
                                { "Deep.kglsl", "struct Deep { FragmentOutput kglslMain (VertexToFragment v) { FragmentOutput o; return o; } };\n" } });
            // Comes before Deep.kglsl is compiled, because that file uses the structs of the
            // common file.
            test.library.setCommonFile ("Common.kglsl");
            test.library.getFile ("Deep.kglsl");

            auto root = std::make_unique<SignatureNode> (test.library.findStruct ("Deep"));
            // The deep text enters as custom code of the root node, not as a file, so it is
            // handled while the program is being written.
            root->customSourceCode = code;
            ShaderSignature signature (std::move (root), false, nullptr, true);
            std::ostringstream program;
            written = writeProgram (test.library, signature, fragmentStage, program);
            messages = test.takeMessages();
        });

        thread.startThread();
        ASSERT_TRUE (thread.waitForThreadToExit (60000)) << shape.name;
        // Quotes only the first 500 characters, since a message may repeat the very long source.
        EXPECT_TRUE (written) << shape.name << "\n"
                              << messages.substr (0, 500);
    }
}
} // namespace deepSourceTest
