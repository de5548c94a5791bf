// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/ShaderLanguage/Rewriting/ScopeAwareRewriter.h"

#include "../Library/LibraryTestSupport.h"

using namespace kglsl;
using namespace libraryTestSupport;

namespace scopeAwareRewriterTest
{
// Records, for every identifier it copies, the type of the name in the innermost scope ("-" for none).
class ScopeRecorder : public ScopeAwareRewriter
{
public:
    // Looks the name up before the base class copies the node, so the entry shows the scope as it
    // stands at that point of the rewrite.
    void visitPrimaryExpression (GLSLPrimaryExpression& node) override
    {
        // Number literals carry another token class and a node may have no token at all, so
        // neither adds an entry: the 3 in "i < 3" is not recorded.
        if (auto* name = node.token != nullptr ? node.token->as<StringGenericToken>() : nullptr)
        {
            auto found = getScope().find (name->value);
            seen.push_back (name->value + ":" + (found != getScope().end() ? found->second.typeName : std::string ("-")));
        }

        // The base visit makes the copy; without it the recorder would no longer produce the tree
        // that the test prints.
        ScopeAwareRewriter::visitPrimaryExpression (node);
    }

    std::vector<std::string> seen;
};

TEST (ScopeAwareRewriter, ScopesFollowTheBlocks)
{
    // The names inner and i are each used inside and after their block, so a scope that is popped
    // too late shows up as a type where "-" is expected.
    auto tree = parseTranslation ("void f (vec2 p, float weights[3])\n"
                                  "{\n"
                                  "    { vec3 inner; inner; }\n"
                                  "    inner;\n"
                                  "    for (int i = 0; i < 3; ++i) { i; }\n"
                                  "    i;\n"
                                  "    float p2[2], q;\n"
                                  "    p; weights; p2; q;\n"
                                  "}\n");
    ASSERT_NE (tree, nullptr);

    ScopeRecorder recorder;
    // This scope stands for the surroundings of the function. It must be the only one left
    // afterwards, and still empty.
    recorder.pushScope();
    std::unique_ptr<GLSLNode> copy (recorder.rewrite (firstFunction (tree.get())));

    // The for statement rewrites its init, then increment, condition and body.
    EXPECT_EQ (recorder.seen, (std::vector<std::string> { "inner:vec3", "inner:-", "i:int", "i:int", "i:int", "i:-",
                                                          "p:vec2", "weights:float", "p2:float", "q:float" }));
    // Tracking scopes must not alter the copy, which still prints as the source does.
    EXPECT_EQ (nodeToString (copy.get()), nodeToString (firstFunction (tree.get())));
    ASSERT_EQ (recorder.scopes.size(), 1u);
    EXPECT_TRUE (recorder.scopes.front().empty());
}

TEST (ScopeAwareRewriter, EntriesDescribeTheirDeclarations)
{
    auto tree = parseTranslation ("void f (vec2 p, float weights[3])\n"
                                  "{\n"
                                  "    float p2[2], q;\n"
                                  "    q;\n"
                                  "}\n");
    ASSERT_NE (tree, nullptr);

    // The function's scopes are gone once rewrite returns, so the entries have to be captured
    // during the walk.
    struct Snapshot : ScopeAwareRewriter
    {
        void visitExpressionStatement (GLSLExpressionStatement& node) override
        {
            // Copies the whole scope at the statement "q;", after all four names are declared. A
            // second expression statement would overwrite the copy.
            taken = getScope();
            ScopeAwareRewriter::visitExpressionStatement (node);
        }

        Scope taken;
    } snapshot;

    auto* function = firstFunction (tree.get());
    std::unique_ptr<GLSLNode> copy (snapshot.rewrite (function));
    auto* copiedPrototype = copy->as<GLSLFunctionDefinition>()->prototype;

    // A parameter's entry points into the copied tree, whereas the entry of a local such as p2
    // points at the statement in the source tree. Code that follows these pointers needs the
    // matching tree alive.
    EXPECT_EQ (snapshot.taken.at ("p").declaration, copiedPrototype);
    EXPECT_TRUE (snapshot.taken.at ("weights").isArray);
    EXPECT_EQ (snapshot.taken.at ("p2").declaration, function->body->statements->statements[0]);
    EXPECT_TRUE (snapshot.taken.at ("p2").isArray);
    EXPECT_FALSE (snapshot.taken.at ("q").isArray);
    EXPECT_EQ (snapshot.taken.at ("q").access, VariableInfo::memberAccess);
}

TEST (ScopeAwareRewriter, UnnamedParameterWritesATraceLineAndTheFunctionStays)
{
    auto tree = parseTranslation ("float f (int) { return 1.0; }\n");
    ASSERT_NE (tree, nullptr);

    ScopeAwareRewriter rewriter;
    ::testing::internal::CaptureStderr();
    std::unique_ptr<GLSLNode> copy (rewriter.rewrite (firstFunction (tree.get())));
    // Ends the capture before the checks, so that their own output is not swallowed.
    const auto trace = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ (trace, "Warning: unnamed parameter in <f, ID = 142>\n");
    // The space after int remains although no name follows it.
    EXPECT_EQ (nodeToString (copy.get()), "float f(int )\n{\n  return 1.0;\n}\n\n");
}

TEST (VariableInfo, StructMembersAreDeclaredIntoAScope)
{
    auto tree = parseTranslation ("struct S { vec3 a[2], b; float f() { return 1.0; } mat4 m; };\n");
    ASSERT_NE (tree, nullptr);
    auto* structSpecifier = static_cast<GLSLStructSpecifier*> (static_cast<GLSLDeclarationList*> (tree->declarations[0])->type);

    Scope scope;
    // Entering m beforehand shows that declareMembers fills in the type of an existing entry but
    // leaves its access alone.
    scope["m"].access = VariableInfo::structVariableAccess;
    declareMembers (*structSpecifier, scope);

    // Only a, b and m count: the member function f gets no entry, and m is reused rather than
    // added twice.
    EXPECT_EQ (scope.size(), 3u);
    EXPECT_TRUE (scope.at ("a").isArray);
    EXPECT_EQ (scope.at ("b").typeName, "vec3");
    EXPECT_FALSE (scope.at ("b").isArray);
    // A member's declaration is the whole struct specifier, not the line that declares it.
    EXPECT_EQ (scope.at ("b").declaration, structSpecifier);
    EXPECT_EQ (scope.at ("m").typeName, "mat4");
    EXPECT_EQ (scope.at ("m").access, VariableInfo::structVariableAccess);
}
} // namespace scopeAwareRewriterTest
