// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "LibraryTestSupport.h"

#include "Libraries/ShaderLanguage/Library/ComputeTypeVisitor.h"

using namespace kglsl;
using namespace libraryTestSupport;

namespace computeTypeVisitorTest
{
// Pins down which type ComputeTypeVisitor gives an expression and what it reports on the way. Each
// table row is wrapped in a function, parsed, and typed against a Scope filled by hand, while a
// small compiled library supplies the struct members. The later tests compare addresses: a result
// can be the scope's own entry or a shared built-in record, so it must not be used after the scope
// it came from is gone.
struct TypeCase
{
    const char* expression;
    const char* typeName; // null: no type
    const char* messages;
};

// A short selection is typed by its number of letters, so missing.rg is vec2 even though missing
// itself is reported. Indexing a matrix gives a column, vec3 for mat3. An element of lights is
// looked up as a numbered variable: lights[5] asks for lights_5, which the scope lacks, and
// lights[i] has no number to form a name from.
const TypeCase typeCases[] = {
    { "gl_VertexID", "int", "" },
    { "gl_InstanceID", "int", "" },
    { "gl_PrimitiveIDIn", "int", "" },
    { "gl_FragDepth", "float", "" },
    { "gl_FrontFacing", "bool", "" },
    { "gl_Position", "<unknown>", "Error: Unknown identifier gl_Position\n" },
    { "3", "int", "" },
    { "3u", "uint", "" },
    { "2.5", "float", "" },
    { "true", nullptr, "Error: Could not compute type of expression true\n" },
    { "(color)", "vec4", "" },
    { "color.rgb", "vec3", "" },
    { "color.x", "float", "" },
    { "missing.rg", "vec2", "Error: Unknown identifier missing\n" },
    { "color.rgba", nullptr, "Warning: Cannot compute type of expression color.rgba => fields types not implemented yet\n" },
    { "rotation[1]", "vec3", "" },
    { "transform[0]", "vec4", "" },
    { "small[1]", nullptr, "Error: Could not compute type of expression small[1]\n" },
    { "color[1]", nullptr, "Error: Could not compute type of expression color[1]\n" },
    { "positions[2]", "vec3", "" },
    { "positions[2].xy", "vec2", "" },
    { "lights[i]", nullptr, "Error: Could not compute type of expression lights[i]\n" },
    { "lights[5]", nullptr, "Error: Could not find variable lights_5\n" },
    { "light.intensity", "float", "" },
    { "instance.color", "vec3", "" },
    { "light.nothing", nullptr, "Error: Struct Light has no member called 'nothing'\n" },
    { "light.intensity + color", "vec4", "" },
    { "mix (color, 1.0, 0.5)", "float", "" },
    { "counter++", "int", "" },
};

class ExpressionTypes : public ::testing::TestWithParam<TypeCase>
{
};

struct TypingFixture
{
    TypingFixture()
    {
        test.library.addSource ("Types.kglsl", "struct Light { vec3 color; float intensity; };\n"
                                               "interface LightShader { vec3 shade(); };\n");
        // EXPECT_NE rather than ASSERT_NE, because the fatal form returns from its function and
        // cannot be used in a constructor.
        EXPECT_NE (test.library.getFile ("Types.kglsl"), nullptr);

        // Returns the entry inside the scope, not a copy, so that the size of lights can be set
        // afterwards.
        auto entry = [this] (const char* name, const char* type, bool isArray = false) -> VariableInfo& {
            auto& e = scope[name];
            e.typeName = type;
            e.isArray = isArray;
            return e;
        };

        entry ("color", "vec4");
        entry ("rotation", "mat3");
        entry ("transform", "mat4x4");
        entry ("small", "mat2");
        // An array with no known size can still be indexed: positions[2] is vec3.
        entry ("positions", "vec3", true);
        entry ("light", "Light");
        // The name of a numbered instance leads to its struct: instance.color finds the member
        // color of Light.
        entry ("instance", "Light_12");
        entry ("counter", "int");
        auto& lights = entry ("lights", "LightShader", true);
        lights.hasKnownSize = true;
        lights.arraySize = 3;

        // Adds lights_0 to lights_2 with the types Spot_0 to Spot_2, one entry for each element of
        // lights.
        for (int i = 0; i < 3; ++i)
            entry (("lights_" + std::to_string (i)).c_str(), ("Spot_" + std::to_string (i)).c_str());
    }

    TestLibrary test;
    Scope scope;
};

TEST_P (ExpressionTypes, FollowTheDialectsRules)
{
    const auto& c = GetParam();
    TypingFixture fixture;
    // An expression needs a function around it to parse: color.x becomes "void f() { color.x; }".
    auto tree = parseTranslation (std::string ("void f() { ") + c.expression + "; }");
    ASSERT_NE (firstExpression (tree.get()), nullptr);

    ComputeTypeVisitor types (fixture.test.library);
    const auto* type = types.computeExpressionType (fixture.scope, firstExpression (tree.get()));

    if (c.typeName == nullptr)
    {
        // The streamed part is evaluated only when the expectation fails, and type is not null
        // then.
        EXPECT_EQ (type, nullptr) << type->typeName;
    }
    else
    {
        ASSERT_NE (type, nullptr);
        EXPECT_EQ (type->typeName, c.typeName);
    }

    EXPECT_EQ (fixture.test.takeMessages(), c.messages);
}

INSTANTIATE_TEST_SUITE_P (Expressions, ExpressionTypes, ::testing::ValuesIn (typeCases));

TEST (ComputeTypeVisitor, ResultsAreScopeEntriesSharedRecordsOrTheVisitorsOwn)
{
    TypingFixture fixture;
    ComputeTypeVisitor types (fixture.test.library);
    auto tree = parseTranslation ("void f() { lights[2]; positions[1]; light.color; gl_VertexID; }");
    auto& statements = firstFunction (tree.get())->body->statements->statements;
    // Picks a statement by its position in the source above. The cast is unchecked and relies on
    // each statement being a plain expression.
    auto expression = [&] (size_t i) { return static_cast<GLSLExpressionStatement*> (statements[i])->expression; };

    // An element of an expanded interface array is the scope entry of its numbered member.
    EXPECT_EQ (types.computeExpressionType (fixture.scope, expression (0)), &fixture.scope.at ("lights_2"));

    const auto* element = types.computeExpressionType (fixture.scope, expression (1));
    ASSERT_NE (element, nullptr);
    EXPECT_FALSE (element->isArray);
    // The element's record points to the index expression as its declaration, not to the array's.
    EXPECT_EQ (element->declaration, static_cast<GLSLPostfixExpression*> (expression (1))->index);

    const auto* member = types.computeExpressionType (fixture.scope, expression (2));
    ASSERT_NE (member, nullptr);
    // For a member, the declaration is that of the struct which holds it.
    EXPECT_EQ (member->declaration, fixture.test.library.findStruct ("Light")->declaration);

    // Equal addresses show that built-in types share one record for each name.
    EXPECT_EQ (types.computeExpressionType (fixture.scope, expression (3)), &ComputeTypeVisitor::builtinRecord ("int"));
    EXPECT_EQ (fixture.test.takeMessages(), "");
}

TEST (ComputeTypeVisitor, NameTokensOfOtherKindsAreReported)
{
    TypingFixture fixture;
    // The token has the class of a name but symbol 143 instead of 142, so it is not looked up as a
    // variable although it carries text. The result is the "<unknown>" record, not null.
    const StringGenericToken typeName (143, "Light");
    GLSLPrimaryExpression expression (&typeName);
    ComputeTypeVisitor types (fixture.test.library);
    EXPECT_EQ (types.computeExpressionType (fixture.scope, &expression), &ComputeTypeVisitor::builtinRecord ("<unknown>"));
    EXPECT_EQ (fixture.test.takeMessages(), "Error: Unknown token type Light\n");
}
} // namespace computeTypeVisitorTest
