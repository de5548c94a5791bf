// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Instantiation as the program assembly asks for it: the cache, the checks and their exact
// messages, custom code, and the stage entries' failures.

#include "GenerationTestSupport.h"

#include "Libraries/ShaderLanguage/Generation/StageEntryGeneration.h"
#include "Libraries/ShaderLanguage/Generation/StructRewriter.h"
#include "Libraries/ShaderLanguage/Library/StructInstance.h"

using namespace kglsl;
using namespace generationTestSupport;
using namespace libraryTestSupport;

namespace structInstantiationTest
{
// Shape and Light cover inheritance: size() in Light calls area(), which it gets from Shape. Red
// implements ColorSource, so it can be bound wherever a member has that interface as its type.
const std::pair<std::string, std::string> commonFile {
    "Common.kglsl",
    "struct VertexToFragment { vec4 position; vec2 uv; };\n"
    "struct FragmentOutput { vec4 color; };\n"
    "interface ColorSource { vec4 color (vec2 uv); };\n"
    "struct Red : ColorSource { vec4 color (vec2 uv) { return vec4 (1.0, 0.0, 0.0, 1.0); } };\n"
    "struct Shape { float radius; float area() { return radius * radius; } };\n"
    "struct Light : Shape { vec3 tint; float size() { return area(); } };\n"
};

// Painter has an interface member and so needs a binding before it can become code. NoEntry lacks
// kglslMain. Sources has a plain member next to its array, so something is left in the struct when
// the array is bound to nothing.
const std::pair<std::string, std::string> stagesFile {
    "Stages.kglsl",
    "struct Painter\n"
    "{\n"
    "    ColorSource source;\n"
    "    float gain;\n"
    "    FragmentOutput kglslMain (VertexToFragment v) { FragmentOutput o; o.color = source.color (v.uv) * gain; return o; }\n"
    "};\n"
    "struct NoEntry { float a; };\n"
    "struct Sources { ColorSource sources[]; float kept; };\n"
};

struct Instantiation
{
    // The common file is set first since the stages use its types. EXPECT macros are used because
    // the ASSERT ones return from the function, which a constructor does not allow.
    Instantiation() : test ({ commonFile, stagesFile })
    {
        EXPECT_TRUE (test.library.setCommonFile ("Common.kglsl"));
        EXPECT_NE (test.library.getFile ("Stages.kglsl"), nullptr) << test.takeMessages();
    }

    StructModel& model (const std::string& name)
    {
        auto* found = test.library.findStruct (name);
        EXPECT_NE (found, nullptr) << name;
        return *found;
    }

    // The program of a signature, with its success.
    std::pair<bool, std::string> write (std::unique_ptr<SignatureNode> root, ShaderStage stage = fragmentStage)
    {
        ShaderSignature signature (std::move (root), false, nullptr, true);
        std::ostringstream text;
        const bool written = writeProgram (test.library, signature, stage, text);
        // The text is returned on failure too, so that a test can check how far the program got.
        return { written, text.str() };
    }

    // Holds the library, its messages and its log of sections. Every test builds its own fixture,
    // so instance numbers start at 0 and no cached result carries over from another test.
    TestLibrary test;
};

TEST (StructInstantiation, EqualKeysShareOneInstanceAndOneSection)
{
    Instantiation fixture;
    auto& shape = fixture.model ("Shape");
    // There is no root here: the tests call instantiate directly, and the key passed along says
    // what the instance is made of.
    ShaderSignature signature (nullptr, false, nullptr, false);

    InstantiationKey key;
    key.values = { { "radius", "2.0" } };
    auto* first = shape.instantiate (key, false, fragmentStage, signature);
    ASSERT_NE (first, nullptr);
    EXPECT_EQ (shape.instantiate (key, false, fragmentStage, signature), first);
    // The second call was answered from the cache: two equal requests left a single section in the
    // log.
    EXPECT_EQ (fixture.test.context.sections, std::vector<std::string> { "Instantiate Shape" });

    // Another key makes the next instance; the valued member is gone.
    InstantiationKey other;
    auto* second = shape.instantiate (other, false, fragmentStage, signature);
    ASSERT_NE (second, nullptr);
    EXPECT_EQ (first->getStructName(), "Shape_0");
    EXPECT_EQ (second->getStructName(), "Shape_1");
    // A member with a value becomes a constant in the code and leaves the struct. Shape has no
    // other member, and as GLSL allows no empty struct, _dummy_ fills the gap.
    EXPECT_EQ (nodeToString (first->structSpecifier), "struct Shape_0\n{\n  float _dummy_;\n}");
    EXPECT_EQ (nodeToString (second->structSpecifier), "struct Shape_1\n{\n  float radius;\n}");

    // An empty value keeps the member.
    InstantiationKey empty;
    empty.values = { { "radius", "" } };
    // The struct looks the same as Shape_1, but a key with an empty value for radius is not equal
    // to a key without an entry, so it gets an instance of its own.
    EXPECT_EQ (nodeToString (shape.instantiate (empty, false, fragmentStage, signature)->structSpecifier), "struct Shape_2\n{\n  float radius;\n}");
    EXPECT_EQ (fixture.test.takeMessages(), "");
}

TEST (StructInstantiation, DerivedStructLosesItsBaseClauseAndListsInheritedMembersFirst)
{
    Instantiation fixture;
    ShaderSignature signature (nullptr, false, nullptr, false);
    auto* light = fixture.model ("Light").instantiate ({}, false, fragmentStage, signature);
    ASSERT_NE (light, nullptr);
    // radius comes from Shape and stands before Light's own tint. GLSL has no inheritance, so the
    // members have to be copied into one flat struct.
    EXPECT_EQ (nodeToString (light->structSpecifier), "struct Light_0\n{\n  float radius;\n  vec3 tint;\n}");

    std::ostringstream functions;
    light->printFunctions (functions);
    // The inherited area() is written again under Light's name and takes a Light_0. That lets
    // size() hand on its own _this_, which would not fit a function taking a Shape instance.
    // area() comes first because size() calls it.
    EXPECT_EQ (functions.str(), "float Light_0_area(const Light_0 _this_)\n{\n  return _this_.radius * _this_.radius;\n}\n\n\n"
                                "float Light_0_size(const Light_0 _this_)\n{\n  return Light_0_area(_this_);\n}\n\n\n");
}

TEST (StructInstantiation, BindingsAreChecked)
{
    Instantiation fixture;
    auto& painter = fixture.model ("Painter");
    ShaderSignature signature (nullptr, false, nullptr, false);

    // An interface member needs a binding; refusals are not cached and report again.
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        // The second attempt expects the same message again. A refusal kept in the cache would
        // return null silently, as it does for a missing entry point.
        EXPECT_EQ (painter.instantiate ({}, true, fragmentStage, signature), nullptr);
        EXPECT_EQ (fixture.test.takeMessages(), "Error: Missing type inline for variable 'Painter::source'\n");
    }

    // A member that is no array bound to no instance has no type.
    InstantiationKey emptyBinding;
    // An entry that exists but lists no instance is treated like no entry at all, since a single
    // member needs exactly one type.
    emptyBinding.typeInlines = { { "source", {} } };
    EXPECT_EQ (painter.instantiate (emptyBinding, true, fragmentStage, signature), nullptr);
    EXPECT_EQ (fixture.test.takeMessages(), "Error: Missing type inline for variable 'Painter::source'\n");

    // A value that is no literal has no place in the code.
    auto* red = fixture.model ("Red").instantiate ({}, false, fragmentStage, signature);
    InstantiationKey badValue;
    badValue.typeInlines = { { "source", { red } } };
    badValue.values = { { "gain", "loud" } };
    EXPECT_EQ (painter.instantiate (badValue, true, fragmentStage, signature), nullptr);
    EXPECT_EQ (fixture.test.takeMessages(), "Error: Invalid value 'loud' for variable 'Painter::gain'\n");

    // An array bound to nothing has no members; without an entry it fails.
    auto& sources = fixture.model ("Sources");
    InstantiationKey noSources;
    // Arrays differ from single members: an empty list is a valid answer and means zero elements,
    // while a missing entry means that nobody decided.
    noSources.typeInlines = { { "sources", {} } };
    auto* instance = sources.instantiate (noSources, false, fragmentStage, signature);
    ASSERT_NE (instance, nullptr);
    // The array has vanished from the struct and kept is what remains.
    EXPECT_EQ (nodeToString (instance->structSpecifier), "struct Sources_0\n{\n  float kept;\n}");
    EXPECT_EQ (sources.instantiate ({}, false, fragmentStage, signature), nullptr);
    EXPECT_EQ (fixture.test.takeMessages(), "Error: Missing type inline for variable 'Sources::sources'\n");
}

TEST (StructInstantiation, MissingEntryPointIsReportedOnceAndCachedAsNone)
{
    Instantiation fixture;
    // Builds a new node for each attempt because write takes ownership of the one it is given.
    auto root = [&] { return std::make_unique<SignatureNode> (&fixture.model ("NoEntry")); };

    // Assembly stopped right after the version line: no struct or function was written before the
    // entry point was found to be missing.
    EXPECT_EQ (fixture.write (root()), (std::pair<bool, std::string> { false, "#version 330 core\n\n" }));
    EXPECT_EQ (fixture.test.takeMessages(), "Error: Could not find main function in NoEntry\n");
    EXPECT_FALSE (fixture.write (root()).first);
    // The second attempt fails without a word, and the log still shows one instantiation. The
    // failure itself is cached here, unlike refused bindings, so the first message is the one to
    // look for.
    EXPECT_EQ (fixture.test.takeMessages(), "");
    EXPECT_EQ (fixture.test.context.sections, std::vector<std::string> { "Instantiate NoEntry" });
}

TEST (StructInstantiation, InterfacesAreNoNodes)
{
    Instantiation fixture;
    // An interface has no code of its own, so it cannot be the root of a program. The message ends
    // with the signature's text to show which program was asked for.
    EXPECT_FALSE (fixture.write (std::make_unique<SignatureNode> (&fixture.model ("ColorSource"))).first);
    EXPECT_EQ (fixture.test.takeMessages(), "Error: Cannot instantiate interface ColorSource in signature ColorSource\n");

    // An interface member the signature leaves unset would need a default instance.
    auto painter = std::make_unique<SignatureNode> (&fixture.model ("Painter"));
    painter->addFloat ("gain", 0.5);
    EXPECT_FALSE (fixture.write (std::move (painter)).first);
    // The same gap reads "Missing type inline" when instantiate is called directly. Going through
    // the signature, the missing node is noticed earlier and reported with the full signature,
    // including gain with its nine decimals.
    EXPECT_EQ (fixture.test.takeMessages(), "Error: Cannot instantiate interface ColorSource in signature Painter<gain = 0.500000000>\n");
}

TEST (StructInstantiation, CustomCodeMergesIntoItsOwnInstance)
{
    Instantiation fixture;
    auto& shape = fixture.model ("Shape");
    ShaderSignature signature (nullptr, false, nullptr, false);
    auto* plain = shape.instantiate ({}, false, fragmentStage, signature);
    ASSERT_NE (plain, nullptr);

    InstantiationKey custom;
    // One piece of code for four cases: a uniform, a plain global, the same global a second time,
    // and a function that uses radius, a member of the struct it is merged into.
    custom.customSourceCode = "uniform float iTime;\nvec3 tmp;\nvec3 tmp;\nfloat grow (float t) { return radius * t; }\n";
    auto* merged = shape.instantiate (custom, false, fragmentStage, signature);
    ASSERT_NE (merged, nullptr);

    // Two instances of one struct in a program need two names.
    EXPECT_EQ (plain->getStructName(), "Shape_0");
    EXPECT_EQ (merged->getStructName(), "Shape_1");
    // Custom code does not create a model of its own: the merged instance still belongs to Shape.
    EXPECT_EQ (merged->model, &shape);
    // The uniform has become a member. The plain global tmp has not; it stays a global variable,
    // with the instance's name in front to keep it apart from others.
    EXPECT_EQ (nodeToString (merged->structSpecifier), "struct Shape_1\n{\n  float radius;\n  float iTime;\n}");
    // The repeated declaration is reported, but the merge goes on and still gives an instance.
    EXPECT_EQ (fixture.test.takeMessages(), "Error: Variable 'tmp' already exists\n");

    std::ostringstream text;
    merged->print (text);
    EXPECT_NE (text.str().find ("float Shape_1_grow(const Shape_1 _this_, float t)"), std::string::npos) << text.str();
    EXPECT_NE (text.str().find ("vec3 Shape_1_tmp;"), std::string::npos) << text.str();

    // Only iChannelResolution indexed with a literal becomes a name.
    InstantiationKey indexing;
    indexing.customSourceCode = "uniform vec3 other[2];\nvec3 pick (int i) { return iChannelResolution[i] + other[1] + iChannelResolution[0]; }\n";
    auto* indexed = shape.instantiate (indexing, false, fragmentStage, signature);
    ASSERT_NE (indexed, nullptr);
    std::ostringstream indexedText;
    indexed->printFunctions (indexedText);
    // Three ways of indexing side by side: iChannelResolution[i] stays as it is because i is
    // unknown here, other[1] is reached through _this_ as the uniform became a member, and
    // iChannelResolution[0] turns into the single name iChannelResolution0.
    EXPECT_NE (indexedText.str().find ("return iChannelResolution[i] + _this_.other[1] + iChannelResolution0;"), std::string::npos) << indexedText.str();
    // Takes away whatever this step reported, so that the loop below compares its own messages
    // alone.
    fixture.test.takeMessages();

    // Code that does not compile fails the instantiation, which is tried again next time.
    InstantiationKey broken;
    // The ']' is the seventh character of the first line, which is the position the message gives.
    broken.customSourceCode = "float ]\n";

    for (int attempt = 0; attempt < 2; ++attempt)
    {
        EXPECT_EQ (shape.instantiate (broken, false, fragmentStage, signature), nullptr);
        EXPECT_EQ (fixture.test.takeMessages(), "Error: Parsing Shape code: Error in line 1 near position 7:\nunexpected symbol ']' following symbol ''\n\n");
    }
}

// Custom code can bring structs of its own. They must remain usable after the code was merged into
// an instance.
TEST (StructInstantiation, StructsOfCustomCodeStayValid)
{
    Instantiation fixture;
    ShaderSignature signature (nullptr, false, nullptr, false);
    InstantiationKey custom;
    custom.customSourceCode = "struct Helper { float h; };\nfloat helped() { Helper x; return x.h; }\n";
    ASSERT_NE (fixture.model ("Shape").instantiate (custom, false, fragmentStage, signature), nullptr) << fixture.test.takeMessages();

    // The code's struct is registered for good, and its declaration outlives the merge.
    auto* helper = fixture.test.library.findStruct ("Helper");
    ASSERT_NE (helper, nullptr);
    // Printing the declaration walks its nodes, so this would go wrong if they had been released
    // together with the parsed custom code.
    EXPECT_EQ (nodeToString (helper->declaration), "struct Helper\n{\n  float h;\n}");
}

TEST (StructInstantiation, StructThatContainsItselfHasNoDefaultInstance)
{
    Instantiation fixture;
    // Added after the fixture was built, so the struct that contains itself exists in this test
    // alone.
    fixture.test.library.addSource ("Cycle.kglsl", "struct Node { float v; Node next; };\n");
    ASSERT_NE (fixture.test.library.getFile ("Cycle.kglsl"), nullptr);

    // A default instance of Node needs one for its member next, which is a Node again, and so on
    // without end. The cycle has to be detected and reported before the recursion runs away.
    EXPECT_FALSE (fixture.write (std::make_unique<SignatureNode> (&fixture.model ("Node"))).first);
    EXPECT_EQ (fixture.test.takeMessages(), "Error: Struct Node contains itself in signature Node\n");
}

//==============================================================================
TEST (StageEntryGeneration, StagesStopWhereAStructOrPositionIsMissing)
{
    TestLibrary test ({ commonFile,
                        { "Stages.kglsl", "struct NoPosition { vec2 uv; };\n"
                                          "struct FlatPosition { vec2 position; };\n"
                                          "struct ToNoPosition { NoPosition kglslMain (VertexToFragment v) { NoPosition o; return o; } };\n"
                                          "struct FromFloat { FragmentOutput kglslMain (float v) { FragmentOutput o; return o; } };\n"
                                          "struct ToFlat { FlatPosition kglslMain (VertexToFragment v) { FlatPosition o; return o; } };\n" } });
    ASSERT_TRUE (test.library.setCommonFile ("Common.kglsl"));
    ASSERT_NE (test.library.getFile ("Stages.kglsl"), nullptr) << test.takeMessages();

    // One row per program: the struct and stage to write, the exact messages expected, and whether
    // a main function appears in the text.
    struct Expectation
    {
        const char* stage;
        ShaderStage shaderStage;
        const char* messages;
        bool hasMain;
    };

    // The same struct behaves differently by stage: ToNoPosition fails as a vertex stage, which
    // has to write a position, and works as a fragment stage. ToFlat has a position, but a vec2 is
    // refused, and the message is expected twice. FromFloat takes a float where a struct is
    // needed.
    const Expectation expectations[] = {
        { "ToNoPosition", vertexStage, "Error: Struct NoPosition has no member variable called 'position'\n", false },
        { "ToNoPosition", fragmentStage, "", true },
        { "ToFlat", geometryStage, "Error: Variable FlatPosition::position should be of type 'vec3' or 'vec4'\n"
                                   "Error: Variable FlatPosition::position should be of type 'vec3' or 'vec4'\n",
          false },
        { "FromFloat", fragmentStage, "Error: Could not find struct float v\n", false },
    };

    for (const auto& e : expectations)
    {
        ShaderSignature signature (std::make_unique<SignatureNode> (test.library.findStruct (e.stage)), false, nullptr, false);
        std::ostringstream text;
        // writeProgram reports success in all rows, also those without a main function. The
        // messages and the text are what tell them apart.
        EXPECT_TRUE (writeProgram (test.library, signature, e.shaderStage, text)) << e.stage;
        EXPECT_EQ (test.takeMessages(), e.messages) << e.stage;
        EXPECT_EQ (text.str().find ("void main()") != std::string::npos, e.hasMain) << text.str();
    }
}

TEST (StageEntryGeneration, PositionExpressionsWidenVec3)
{
    // A vec3 gets 1.0 as its fourth component, as a point in homogeneous coordinates has; a vec4
    // is passed on unchanged.
    EXPECT_EQ (positionExpression ("vec3", "res"), "vec4(res.position.xyz, 1.0)");
    EXPECT_EQ (positionExpression ("vec4", "res"), "res.position");
}

TEST (ExtractMemberFunctionRewriter, UnknownVertexArrayStructFailsTheInstantiation)
{
    // The ']' after Vanished makes its file fail to parse, so the struct stays unknown while the
    // stage names it as its result, its vertex array and a local variable.
    TestLibrary test ({ { "Geometry.kglsl", "struct Vanished { vec4 position; } ]\n" },
                        { "Stage.kglsl", "struct G { Vanished kglslMain (Vanished v[]) { Vanished w = v[0]; emitVertex (w); } };\n" } });
    test.library.getFile ("Geometry.kglsl");
    // Drops the parser's messages about the broken file, which would otherwise be part of the
    // final comparison.
    test.takeMessages();
    ASSERT_NE (test.library.getFile ("Stage.kglsl"), nullptr) << test.takeMessages();

    ShaderSignature signature (std::make_unique<SignatureNode> (test.library.findStruct ("G")), false, nullptr, false);
    std::ostringstream text;
    // An unknown struct used just for a local variable is reported and the program still counts as
    // written. Here it is the element type of the vertex array, which the rewriting of the
    // function depends on, so the whole program fails.
    EXPECT_FALSE (writeProgram (test.library, signature, geometryStage, text));
    EXPECT_EQ (test.takeMessages(), "Error: Could not find struct Vanished\n");
}
} // namespace structInstantiationTest
