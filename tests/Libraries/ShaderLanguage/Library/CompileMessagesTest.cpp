// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Every message of the source library, the compile pipeline and the struct model, with its
// exact text and level ("Error: ", "Warning: "), from sources where they can be reached and
// from hand-built nodes where only code can make the situation.

#include "LibraryTestSupport.h"

#include <functional>

using namespace kglsl;
using namespace libraryTestSupport;

namespace compileMessagesTest
{
// Compares whole message logs, so an extra message fails a case just as a lost one does. The table
// part pairs in-memory files with an action on the library; the parameterised test builds a
// TestLibrary from the files, runs the action and compares what was logged. The remaining tests
// hand syntax nodes built in code straight to declareStruct, addFunction, VariableTable or
// checkIdentityRewrite. They call takeMessages() after each step, because it also empties the log
// and a leftover message would spoil the next comparison.
struct MessageCase
{
    const char* name;
    // Pairs of file name and source text. Registering a file does not compile it; that happens
    // when the action asks for it, so the action decides the order of the messages.
    std::vector<std::pair<std::string, std::string>> files;
    std::function<void (SourceLibrary&)> action;
    // The entire log in the order of reporting, not a fragment to search for.
    std::string messages;
};

// Asks for each file in turn.
std::function<void (SourceLibrary&)> getFiles (std::vector<std::string> names)
{
    // The names are captured by value because the function is stored in the table and runs long
    // after the argument is gone.
    return [names] (SourceLibrary& library) {
        for (const auto& name : names)
            library.getFile (juce::String (name));
    };
}

// Asks for the file, then runs the check on the struct model.
std::function<void (SourceLibrary&)> onStruct (std::string file, std::string structName, std::function<void (StructModel&)> check)
{
    // Captures copies for the same reason as getFiles: the strings and the check must outlive this
    // call.
    return [=] (SourceLibrary& library) {
        library.getFile (juce::String (file));
        auto* model = library.findStruct (structName);
        // A failed ASSERT_NE returns from the lambda alone, which is possible because the lambda
        // returns void. The check is then skipped, and the test goes on to compare the log.
        ASSERT_NE (model, nullptr) << structName;
        check (*model);
    };
}

// A position of type vec3, one of type vec2, and a struct with no position at all. This must stay
// above messageCases: both are initialised at start-up in order of definition, and the table
// copies this text.
const std::string stageStructs = "struct In { vec3 position; };\n"
                                 "struct Flat { vec2 position; };\n"
                                 "struct None { float depth; };\n";

// An entry with getFiles expects messages from compiling alone. With onStruct the log covers the
// compilation and the check together, so the file itself has to compile quietly for the single
// expected message to match.
const MessageCase messageCases[] = {
    // The library.
    { "UnknownInclude", { { "X.kglsl", "#include \"Missing.kglsl\"\nfloat x;\n" } }, getFiles ({ "X.kglsl" }), "Error: Could not find file Missing.kglsl\n" },

    // The compile pipeline.
    { "Preprocessing", { { "X.kglsl", "#define 3\nfloat x;\n" } }, getFiles ({ "X.kglsl" }), "Error: Preprocessing X.kglsl: Error in line 3 near position 1:\n"
                                                                                             "unexpected symbol 'int-constant'(= '3') following symbol '#define'\n\n\n" },
    { "Parsing", { { "X.kglsl", "void main() { float x = ; }\n" } }, getFiles ({ "X.kglsl" }), "Error: Parsing X.kglsl: Error in line 1 near position 25:\nunexpected symbol ';' following symbol '='\n\n" },
    { "StructAlreadyDeclared", { { "X.kglsl", "struct { float a; } x;\n" }, { "Y.kglsl", "struct { float b; } y;\n" } }, getFiles ({ "X.kglsl", "Y.kglsl" }), "Error: Struct anonym is already declared\n" },

    // The struct model.
    { "UnknownBaseStruct",
      { { "X.kglsl", "struct Base { float a ]\n" }, { "Y.kglsl", "struct Derived : Base { float b; };\n" } },
      [] (SourceLibrary& library) {
          // This file breaks off after the name Base has been read, so no such struct gets
          // declared. The second file still parses, and the lack of the base is noticed when
          // Derived is declared.
          library.getFile ("X.kglsl");
          // Puts a marker between the messages of the two compilations. The earlier error stays in
          // the log, as the expected text shows.
          library.getExecutionContext().error ("(cleared)");
          library.getFile ("Y.kglsl");
      },
      "Error: Parsing X.kglsl: Error in line 1 near position 23:\nunexpected symbol ']' following symbol 'IDENTIFIER'\n\n"
      "Error: (cleared)\n"
      "Error: Unknown base struct Base\n" },
    { "NeedsToBeImplemented", { { "X.kglsl", "interface I { float f(); };\nstruct S : I { float a; };\ninterface J : I { float g() { return 1.0; } };\n" } }, getFiles ({ "X.kglsl" }), "Error: Function 'S::f' needs to be implemented\n" },
    { "AbstractFunctionInStruct", { { "X.kglsl", "struct S { float f(); };\n" } }, getFiles ({ "X.kglsl" }), "Error: Cannot declare abstract function 'f' in struct S. Abstract functions are only allowed in interfaces\n" },
    { "AbstractMasking", { { "X.kglsl", "interface I { float f() { return 1.0; } };\ninterface J : I { float f(); };\n" } }, getFiles ({ "X.kglsl" }), "Error: Abstract function 'J::f' is masking 'I::f'\n" },
    { "OverloadOfInheritedName", { { "X.kglsl", "interface I { float f (float x); };\nstruct S : I { float f (vec2 x) { return x.x; } };\n" } }, getFiles ({ "X.kglsl" }), "Error: Function 'S::f' do not match prototype declared in I\n" },
    { "OverrideWithOtherParameterType",
      { { "X.kglsl", "struct B { float f (float x, int n) { return x; } };\nstruct S : B { float f (float x, uint n) { return x; } };\n" } },
      getFiles ({ "X.kglsl" }),
      "Error: Function 'S::f' do not match prototype declared in B\n" },
    { "MemberAlreadyExists", { { "X.kglsl", "struct B { float a; };\nstruct S : B { vec2 a; };\n" } }, getFiles ({ "X.kglsl" }), "Error: Variable 'a' already exists\n" },
    { "OneBadMemberNoCascade", { { "X.kglsl", "interface I { float f(); };\nstruct S : I { float a, a; float g(); };\n" } }, getFiles ({ "X.kglsl" }), "Error: Variable 'a' already exists\n" },
    { "CouldNotFindStruct", { { "X.kglsl", "struct Broken { float a ]\n" }, { "Y.kglsl", "struct S { Broken b; };\n" } }, [] (SourceLibrary& library) {
         library.getFile ("X.kglsl");
         library.getExecutionContext().error ("(cleared)");
         library.getFile ("Y.kglsl");
         // S is declared even though the type of its member is not, so it can be found here and
         // asked for the kind of member 0.
         library.findStruct ("S")->getVariableTypeKind (0);
     },
      "Error: Parsing X.kglsl: Error in line 1 near position 25:\nunexpected symbol ']' following symbol 'IDENTIFIER'\n\n"
      "Error: (cleared)\n"
      "Error: Could not find struct Broken\n" },
    { "UnknownTypeToken", { { "X.kglsl", "struct S { void v; };\n" } }, onStruct ("X.kglsl", "S", [] (StructModel& s) { EXPECT_EQ (s.getVariableTypeKind (0), invalid); }), "Error: Unknown type token void\n" },
    { "NoMainFunction", { { "X.kglsl", "struct S { float a; };\n" } }, onStruct ("X.kglsl", "S", [] (StructModel& s) { EXPECT_EQ (s.findMainFunction(), nullptr); }), "Error: Could not find main function in S\n" },
    { "MainWithoutParameters", { { "X.kglsl", "struct S { float kglslMain() { return 1.0; } };\n" } }, onStruct ("X.kglsl", "S", [] (StructModel& s) { EXPECT_EQ (s.findMainFunction(), nullptr); }), "Error: Invalid number of parameters in S::kglslMain()\n" },
    { "MainWithTwoParameters", { { "X.kglsl", "struct S { float kglslMain (float a, float b) { return a; } };\n" } }, onStruct ("X.kglsl", "S", [] (StructModel& s) {
          // One parameter too many is refused with the same text as none at all, here through
          // getMainSignature instead of findMainFunction.
          std::string in, out;
          EXPECT_FALSE (s.getMainSignature (in, out));
      }),
      "Error: Invalid number of parameters in S::kglslMain()\n" },
    { "NoPositionMember", { { "X.kglsl", stageStructs } }, onStruct ("X.kglsl", "None", [] (StructModel& s) { EXPECT_EQ (s.findPositionMember(), -1); }), "Error: Struct None has no member variable called 'position'\n" },
    { "PositionOfWrongType", { { "X.kglsl", stageStructs } }, onStruct ("X.kglsl", "Flat", [] (StructModel& s) { EXPECT_EQ (s.findPositionMember(), -1); }), "Error: Variable Flat::position should be of type 'vec3' or 'vec4'\n" },
};

class CompileMessages : public ::testing::TestWithParam<MessageCase>
{
};

TEST_P (CompileMessages, AreReportedWithTheirTextAndLevel)
{
    const auto& c = GetParam();
    // A library of its own for each case keeps a struct of one case, such as S, from colliding
    // with the same name in the next.
    TestLibrary test (c.files);
    c.action (test.library);
    EXPECT_EQ (test.takeMessages(), c.messages);
}

// The case name replaces the running index in the test name, so GoogleTest needs it to be unique
// and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P (Sources, CompileMessages, ::testing::ValuesIn (messageCases), [] (auto& info) { return std::string (info.param.name); });

//==============================================================================
// Situations that only code builds.

TEST (CompileMessagesOfCode, StructWithoutNameOrMembers)
{
    TestLibrary test;
    SourceFile file ("X.kglsl", {});
    const Token keyword (75);
    GLSLStructSpecifier unnamed (&keyword, nullptr, nullptr, nullptr);
    // Without a name the declaration is refused.
    EXPECT_FALSE (file.declareStruct (test.library, &unnamed));
    EXPECT_EQ (test.takeMessages(), "Error: No struct name\n");

    const StringGenericToken name (142, "Empty");
    auto* empty = new GLSLStructSpecifier (&keyword, &name, nullptr, nullptr);
    // The list takes over the specifier allocated above, so there is no delete for it here.
    GLSLDeclarationList holder (empty, nullptr);
    // A null member list brings only a warning: the call still succeeds, unlike the one for the
    // unnamed struct.
    EXPECT_TRUE (file.declareStruct (test.library, empty));
    EXPECT_EQ (test.takeMessages(), "Warning: No declarations in struct Empty\n");

    // An empty member list is walked silently.
    auto* emptyList = new GLSLStructDeclarationList (nullptr);
    const StringGenericToken otherName (142, "EmptyList");
    GLSLDeclarationList otherHolder (new GLSLStructSpecifier (&keyword, &otherName, emptyList, nullptr), nullptr);
    // The specifier was created inside the constructor call, so it is fetched back through the
    // list's type.
    EXPECT_TRUE (file.declareStruct (test.library, static_cast<GLSLStructSpecifier*> (otherHolder.type)));
    EXPECT_EQ (test.takeMessages(), "");
}

TEST (CompileMessagesOfCode, FunctionsWithoutPrototypeOrName)
{
    TestLibrary test;
    StructModel model (&test.library);
    // The model is not made from a declaration, so its name is set by hand; the messages below
    // quote it.
    model.name = "S";

    GLSLFunctionDefinition noPrototype (nullptr, new GLSLCompoundStatement (nullptr));
    EXPECT_FALSE (model.addFunction (&noPrototype));
    EXPECT_EQ (test.takeMessages(), "Error: Missing function prototype in S\n");

    const Token floatKeyword (80);
    // The return type is present and only the name is null, so the name alone can be the cause of
    // the failure.
    GLSLFunctionDefinition noName (new GLSLFunctionPrototype (nullptr, new GLSLTypeSpecifier (&floatKeyword, nullptr, false, nullptr)),
                                   new GLSLCompoundStatement (nullptr));
    EXPECT_FALSE (model.addFunction (&noName));
    EXPECT_EQ (test.takeMessages(), "Error: Missing name in function prototype in S\n");
}

TEST (CompileMessagesOfCode, BadVariableDeclarations)
{
    TestLibrary test;
    VariableTable table (&test.library);
    const Token floatKeyword (80);

    // A declarator without a type is not stored, which is why b can take index 0 further down.
    GLSLDeclarationList withoutType (nullptr, new GLSLVariable ("a", 0));
    EXPECT_FALSE (table.addDeclarationList (&withoutType));
    EXPECT_EQ (test.takeMessages(), "Error: Invalid variable type specifier\n");

    // A missing declarator is reported and the walk goes on.
    GLSLDeclarationList withHole (new GLSLTypeSpecifier (&floatKeyword, nullptr, false, nullptr), new GLSLVariable ("b", 0));
    // The null goes in front of b, so b can be found only if the walk passes the gap.
    withHole.variables.insert (withHole.variables.begin(), nullptr);
    // The result is false for the list as a whole even though b was added.
    EXPECT_FALSE (table.addDeclarationList (&withHole));
    EXPECT_EQ (test.takeMessages(), "Error: Invalid variable declaration\n");
    EXPECT_EQ (table.findVariable ("b"), 0);

    GLSLVariable unnamed (nullptr, false, nullptr, nullptr, nullptr);
    // The refused variable takes no slot either, so the entry appended next lands at index 1,
    // right behind b.
    EXPECT_FALSE (table.addVariable (withHole.type, &unnamed));
    EXPECT_EQ (test.takeMessages(), "Error: Missing identifier in variable declaration\n");

    // Writes to the vector directly, past the checks of addVariable, to get an entry with a
    // variable but no type.
    table.variables.emplace_back (nullptr, &unnamed);
    EXPECT_EQ (table.getVariableTypeKind (1), invalid);
    EXPECT_EQ (test.takeMessages(), "Error: Missing type specifier\n");

    // The reverse state at index 2: a type but no variable. The default value is then empty text.
    table.variables.emplace_back (withHole.type, nullptr);
    EXPECT_EQ (table.getVariableDefaultValue (2), "");
    EXPECT_EQ (test.takeMessages(), "Error: Missing variable\n");
}

TEST (CompileMessagesOfCode, RewriterCheckReportsBothTexts)
{
    TestLibrary test;

    // A jump node whose symbol disagrees with its keyword prints its symbol; the copy takes the keyword's.
    const Token breakKeyword (71);
    GLSLJumpStatement jump (&breakKeyword, nullptr);
    jump.symbol = 74;
    // The check compares printed text: symbol 74 prints as "return;", while the copy, built from
    // keyword 71, prints as "break;".
    EXPECT_FALSE (SourceFile::checkIdentityRewrite (test.library, jump));
    EXPECT_EQ (test.takeMessages(), "Error:  == Rewriter error == \n>Translation: return;\n\n>Translation Copy: break;\n\n");

    SourceFile file ("X.kglsl", "float x;\n");
    // With the check switched on, a source that survives the rewrite unchanged must leave the log
    // empty.
    file.checkRewriter = true;
    EXPECT_TRUE (file.compile (test.library, false));
    EXPECT_EQ (test.takeMessages(), "");
}
} // namespace compileMessagesTest
