// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../Library/LibraryTestSupport.h"

#include "Libraries/ShaderLanguage/Generation/DeadStoreRemoval.h"
#include "Libraries/ShaderLanguage/Library/StructModel.h"
#include "Libraries/ShaderLanguage/Tree/GLSLTree.h"

using namespace kglsl;
using namespace libraryTestSupport;

namespace deadStoreRemovalTest
{
// main after the pass, with var_out as the only output nothing reads.
std::string prunedMain (TestLibrary& test, const std::string& code)
{
    auto tree = parseTranslation ("struct Inner { float a; float b; };\nstruct Frame { vec4 p; float n; Inner inner; };\n" + code);
    std::vector<GLSLFunctionDefinition*> functions;

    if (tree == nullptr)
        return "(no tree)";

    for (auto* declaration : tree->declarations)
        if (auto* function = declaration->as<GLSLFunctionDefinition>())
            functions.push_back (function);

    const std::vector<StructModel*> structs { test.library.findStruct ("Inner"), test.library.findStruct ("Frame") };
    std::map<GLSLFunctionDefinition*, GLSLFunctionDefinition*> replaced;
    std::vector<std::unique_ptr<GLSLFunctionDefinition>> owned;
    DeadStoreAnalysis ({}, functions, structs, nullptr, { "var_out" }).removeDeadStores (replaced, owned);

    auto* main = functions.back();
    return nodeToString (replaced.count (main) != 0 ? replaced[main] : main);
}

TEST (DeadStoreRemoval, StoresGoOnlyWhereNothingCanSeeTheirValue)
{
    TestLibrary test ({ { "Common.kglsl", "struct Inner { float a; float b; };\n"
                                          "struct Frame { vec4 p; float n; Inner inner; };\n" } });
    ASSERT_TRUE (test.library.setCommonFile ("Common.kglsl"));
    ASSERT_NE (test.library.findStruct ("Frame"), nullptr) << test.takeMessages();

    // Each case: the code (main last), a store and whether it stays.
    const struct
    {
        const char* code;
        const char* store;
        bool stays;
    } cases[] = {
        // Read by nothing, or only by a store that goes itself, or only by the unread output.
        { "void main() { Frame f; f.n = 1.0; var_kept = f.p; }", "f.n = 1.0;", false },
        { "void main() { Frame f; f.n = 1.0; f.p = vec4(f.n); }", "f.n = 1.0;", false },
        { "void main() { Frame f; f.n = 1.0; var_out = f.n; }", "f.n = 1.0;", false },
        { "void main() { Frame f; f.n = 1.0; var_out = f.n; }", "var_out = f.n;", false },
        // Read through a store that stays, through a function taking the struct, through a copy.
        { "void main() { Frame f; f.n = 1.0; f.p = vec4(f.n); var_kept = f.p; }", "f.n = 1.0;", true },
        { "float get(Frame g) { return g.inner.b; }\nvoid main() { Frame f; f.inner.b = 1.0; var_kept = get(f); }", "f.inner.b = 1.0;", true },
        { "float get(Frame g) { return g.inner.b; }\nvoid main() { Frame f; f.inner.a = 1.0; var_kept = get(f); }", "f.inner.a = 1.0;", false },
        { "void main() { Frame f; Frame g; f.n = 1.0; g = f; var_kept = g.n; }", "f.n = 1.0;", true },
        // Struct equality reads every member, nested ones too.
        { "bool same(Frame a, Frame b) { return a == b; }\nvoid main() { Frame f; f.inner.a = 1.0; var_kept = same(f, f); }", "f.inner.a = 1.0;", true },
        // A store with an effect stays; raw code and other functions may read anything they name.
        { "float k;\nfloat bump() { k += 1.0; return k; }\nvoid main() { Frame f; f.n = bump(); var_kept = k; }", "f.n = bump();", true },
        { "void set(out float x) { x = 1.0; }\nfloat get(float x) { set(x); return x; }\nvoid main() { Frame f; f.n = get(2.0); }", "f.n = get(2.0);", true },
        { "float look() { return var_out; }\nvoid main() { Frame f; f.n = 1.0; var_out = f.n; var_kept = look(); }", "var_out = f.n;", true },
        // A dead store alone in a branch leaves the branch, empty.
        { "void main() { Frame f; if (var_kept > 0.0) f.n = 1.0; var_kept = f.p.x; }", "f.n = 1.0;", false },
        { "void main() { Frame f; if (var_kept > 0.0) f.n = 1.0; var_kept = f.p.x; }", "if (var_kept > 0.0)", true },
    };

    for (const auto& c : cases)
    {
        const auto main = prunedMain (test, c.code);
        EXPECT_EQ (main.find (c.store) != std::string::npos, c.stays) << c.code << "\n"
                                                                      << main;
    }
}
} // namespace deadStoreRemovalTest
