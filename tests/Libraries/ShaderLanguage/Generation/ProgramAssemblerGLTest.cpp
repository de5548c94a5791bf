// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Generated programs on Mesa: every generator case compiles as its stage, and small
// libraries compile, link and draw the expected pixels, full screen into a 16 by 16 target.

#include "GenerationTestSupport.h"

#include "Libraries/ShaderLanguage/Generation/FlatUniformHandOver.h"

#include "Support/GLTestContext.h"

#include <GL/glew.h>

#include <algorithm>
#include <array>
#include <cmath>

using namespace generationTestSupport;
using namespace kglsl;

namespace programAssemblerGLTest
{
// Any stage other than vertex and geometry falls through to the fragment type, so a new
// ShaderStage value would be compiled as a fragment shader until it gets a branch here.
GLenum glStage (ShaderStage stage)
{
    return stage == vertexStage ? GL_VERTEX_SHADER : (stage == geometryStage ? GL_GEOMETRY_SHADER : GL_FRAGMENT_SHADER);
}

// The shader, or 0 with the driver's log added to the failure.
GLuint compileStage (ShaderStage stage, const std::string& source)
{
    // The caller owns the returned shader. Neither a rejected source nor a driver log ends the
    // test from here: ADD_FAILURE records the failure and execution goes on, so callers have to
    // check for 0 themselves.
    const GLuint shader = glCreateShader (glStage (stage));
    // glShaderSource takes an array of string pointers, hence the named pointer whose address is
    // passed. The null length array makes GL read up to the terminating zero. GL copies the text
    // during the call, so source need not outlive it.
    const char* text = source.c_str();
    glShaderSource (shader, 1, &text, nullptr);
    glCompileShader (shader);

    // Starting at 0 means that a status query which fails and writes nothing counts as a failed
    // compile. The same holds for the link status in linkProgram.
    GLint compiled = 0;
    glGetShaderiv (shader, GL_COMPILE_STATUS, &compiled);

    if (compiled == 0)
    {
        char log[4096] = {};
        glGetShaderInfoLog (shader, sizeof (log), nullptr, log);
        ADD_FAILURE() << log << "\n"
                      << source;
        glDeleteShader (shader);
        return 0;
    }

    return shader;
}

// A linked program of the stages' texts, or 0.
GLuint linkProgram (const std::vector<std::pair<ShaderStage, std::string>>& stages)
{
    // The stages are compiled and attached in the order given, but GL pairs their inputs and
    // outputs by name at link time, so the order of the vector does not matter to the result. The
    // caller deletes the program.
    const GLuint program = glCreateProgram();
    std::vector<GLuint> shaders;

    for (const auto& [stage, text] : stages)
    {
        shaders.push_back (compileStage (stage, text));

        if (shaders.back() == 0)
            return 0;

        glAttachShader (program, shaders.back());
    }

    // Linking checks what compiling single stages cannot: an input which the fragment stage uses
    // needs an output of the same name and type in the stage before it. For the hand-over tests
    // this proves that both texts agree on the flat values.
    glLinkProgram (program);

    // Deleting an attached shader just marks it; GL keeps it until the program that holds it goes.
    // After this loop the program is the one handle left to delete. It has to come after the link,
    // which still needs the shaders.
    for (auto shader : shaders)
        glDeleteShader (shader);

    GLint linked = 0;
    glGetProgramiv (program, GL_LINK_STATUS, &linked);

    if (linked == 0)
    {
        char log[4096] = {};
        glGetProgramInfoLog (program, sizeof (log), nullptr, log);
        ADD_FAILURE() << log;
        glDeleteProgram (program);
        return 0;
    }

    return program;
}

/**
    Draws two triangles covering the 16 by 16 target with the program (vertex inputs
    `position` as vec3 and `uv` as vec2) and reads the pixel at the centre.

        (-1, 1) +-----+ (1, 1)
                |   / |
                | /   |
       (-1, -1) +-----+ (1, -1)
*/
std::array<int, 4> drawFullScreen (GLuint program)
{
    // With 16 pixels a side, the pixel read back is (8, 8), whose centre lies at 8.5 / 16 =
    // 0.53125 in both uv directions. The tests that multiply by v.uv rely on that number, so a new
    // size changes their expected colours.
    constexpr int size = 16;
    GLuint texture = 0, frameBuffer = 0, vertexArray = 0, buffer = 0;

    glGenTextures (1, &texture);
    glBindTexture (GL_TEXTURE_2D, texture);
    // Eight bits per channel: a colour is clamped to 0..1 and rounded to steps of 1/255. That is
    // why the tests clamp their expected values and mostly allow a difference of 1, for example
    // 0.5 * 255 = 127.5 may come back as 127 or 128.
    glTexImage2D (GL_TEXTURE_2D, 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers (1, &frameBuffer);
    glBindFramebuffer (GL_FRAMEBUFFER, frameBuffer);
    glFramebufferTexture2D (GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    // The checks in this function are EXPECTs because the ASSERT macros return without a value,
    // which does not compile in a function that returns an array.
    EXPECT_EQ (glCheckFramebufferStatus (GL_FRAMEBUFFER), (GLenum) GL_FRAMEBUFFER_COMPLETE);

    // Six vertices of five floats, x y z then u v, with uv running from 0 to 1 while the position
    // runs from -1 to 1. The centre of the pixel read back lies exactly on the diagonal shared by
    // both triangles; GL gives such a point to one of them, and uv interpolates to the same value
    // in either.
    const float vertices[] = {
        -1,
        -1,
        0,
        0,
        0,
        1,
        -1,
        0,
        1,
        0,
        1,
        1,
        0,
        1,
        1,
        -1,
        -1,
        0,
        0,
        0,
        1,
        1,
        0,
        1,
        1,
        -1,
        1,
        0,
        0,
        1,
    };

    // A core profile context refuses to draw without a bound vertex array, and the attribute
    // set-up below is stored in it. It must therefore be bound before the glVertexAttribPointer
    // calls.
    glGenVertexArrays (1, &vertexArray);
    glBindVertexArray (vertexArray);
    glGenBuffers (1, &buffer);
    glBindBuffer (GL_ARRAY_BUFFER, buffer);
    glBufferData (GL_ARRAY_BUFFER, sizeof (vertices), vertices, GL_STATIC_DRAW);

    // The locations are looked up by name, so the vertex struct of a test library has to call its
    // members position and uv. The position is required. uv may be -1, because the linker drops an
    // attribute that the vertex stage does not use, and it is then left unset.
    const GLint position = glGetAttribLocation (program, "position");
    const GLint uv = glGetAttribLocation (program, "uv");
    EXPECT_GE (position, 0);

    if (position >= 0)
    {
        glEnableVertexAttribArray ((GLuint) position);
        // The stride is 5 * 4 = 20 bytes from one vertex to the next. The position starts at byte
        // 0 and uv follows its three floats, at byte 12.
        glVertexAttribPointer ((GLuint) position, 3, GL_FLOAT, GL_FALSE, 5 * sizeof (float), nullptr);
    }

    if (uv >= 0)
    {
        glEnableVertexAttribArray ((GLuint) uv);
        glVertexAttribPointer ((GLuint) uv, 2, GL_FLOAT, GL_FALSE, 5 * sizeof (float), reinterpret_cast<const void*> (3 * sizeof (float)));
    }

    glViewport (0, 0, size, size);
    // Clearing to zero in all four channels makes an undrawn pixel visible to the tests: each
    // expected colour has an alpha above 0, so a draw that covers nothing cannot match it.
    glClearColor (0, 0, 0, 0);
    glClear (GL_COLOR_BUFFER_BIT);
    // Uniform values belong to the program object, so callers set them with glProgramUniform
    // before this call, while the program is not yet in use, and they take effect here.
    glUseProgram (program);
    glDrawArrays (GL_TRIANGLES, 0, 6);

    unsigned char pixel[4] = {};
    glReadPixels (size / 2, size / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    // glGetError reports an error that was recorded earlier and not yet fetched, so this check
    // also covers the set-up above, not just the read.
    EXPECT_EQ (glGetError(), (GLenum) GL_NO_ERROR);

    glUseProgram (0);
    glDeleteBuffers (1, &buffer);
    glDeleteVertexArrays (1, &vertexArray);
    // Everything created here is unbound and deleted again, since the tests call this function
    // repeatedly in one context. The program is left to the caller.
    glBindFramebuffer (GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers (1, &frameBuffer);
    glDeleteTextures (1, &texture);
    // The bytes widen to int, so that a failing comparison prints numbers instead of characters
    // and EXPECT_NEAR can subtract them without wrapping.
    return { pixel[0], pixel[1], pixel[2], pixel[3] };
}

// The texts of the signatures' stages; empty when one could not be written.
std::vector<std::pair<ShaderStage, std::string>> writeStages (libraryTestSupport::TestLibrary& test,
                                                              std::vector<std::pair<ShaderStage, std::unique_ptr<ShaderSignature>>> signatures)
{
    std::vector<std::pair<ShaderStage, std::string>> stages;

    for (auto& [stage, signature] : signatures)
    {
        std::ostringstream text;
        EXPECT_TRUE (writeProgram (test.library, *signature, stage, text)) << signature->toString() << "\n"
                                                                           << test.takeMessages();
        // Each text goes through glslangValidator before the driver sees it, so a program that
        // Mesa tolerates but the reference compiler rejects still fails the test.
        EXPECT_EQ (validatorComplaints (text.str(), stage), "") << text.str();
        stages.emplace_back (stage, text.str());
    }

    // Reports count even when the writing succeeded: a library that compiles with a complaint
    // fails here.
    EXPECT_EQ (test.takeMessages(), "");
    return stages;
}

// A program's fragment and vertex texts written with a flat hand-over of at most room inputs (none
// at 0), each checked by the validator; ok is false when a stage could not be written.
struct HandedOverProgram
{
    // Filled while the fragment text is written and read while the vertex text is written. The
    // tests then look up the names, types and sources of the handed values in it, so they need not
    // guess the generated names.
    FlatUniformHandOver handOver;
    std::string fragment, vertex;
    bool ok = false;
};

// Both signatures are borrowed for the call, and the same hand-over goes through both writes. The
// room counts all inputs of the fragment stage, its own ones included: with the two members of
// VertexToFragment, a room of 5 leaves three for handed values.
HandedOverProgram writeHandedOver (libraryTestSupport::TestLibrary& test, const ShaderSignature& fragmentSignature, const ShaderSignature& vertexSignature, int room)
{
    HandedOverProgram p;
    p.handOver.maximumInputs = room;
    std::ostringstream fragmentText, vertexText;
    // The fragment stage must be written first, because it decides which values are handed over
    // and the vertex stage has to produce just those. The && keeps that order and skips the vertex
    // stage when the fragment stage fails, which leaves the vertex text empty.
    p.ok = writeProgram (test.library, fragmentSignature, fragmentStage, fragmentText, &p.handOver) && writeProgram (test.library, vertexSignature, vertexStage, vertexText, &p.handOver);
    EXPECT_TRUE (p.ok) << test.takeMessages();
    p.fragment = fragmentText.str();
    p.vertex = vertexText.str();
    EXPECT_EQ (validatorComplaints (p.fragment, fragmentStage), "") << p.fragment;
    EXPECT_EQ (validatorComplaints (p.vertex, vertexStage), "") << p.vertex;
    return p;
}

// An unknown struct is recorded as a failure, and the node is still built around the null model,
// so the caller goes on. The struct's file has to be loaded first, which compiledLibrary does.
std::unique_ptr<SignatureNode> nodeOf (libraryTestSupport::TestLibrary& test, const std::string& structName)
{
    auto* model = test.library.findStruct (structName);
    EXPECT_NE (model, nullptr) << structName;
    return std::make_unique<SignatureNode> (model);
}

// Takes over the root node. The two fixed arguments are no globals struct and folding switched on,
// the same places that generateProgram fills from a case's options; the tests below all run with
// folding.
std::unique_ptr<ShaderSignature> signatureOf (std::unique_ptr<SignatureNode> root, bool vargs = false)
{
    return std::make_unique<ShaderSignature> (std::move (root), vargs, nullptr, true);
}

// The file name must stay "Common.kglsl", which compiledLibrary passes to setCommonFile. The
// member names position and uv must stay too, because drawFullScreen looks up attributes by them.
// VertexToFragment has two members, and the hand-over tests count on that when they choose their
// room.
const std::pair<std::string, std::string> commonFile {
    "Common.kglsl",
    "struct VertexAttributes { vec3 position; vec2 uv; };\n"
    "struct VertexToFragment { vec4 position; vec2 uv; };\n"
    "struct FragmentOutput { vec4 color; };\n"
    "interface ColorSource { vec4 color (vec2 uv); };\n"
    "interface LightShader { vec3 color(); };\n"
};

const std::pair<std::string, std::string> vertexFile {
    "PassThrough.kglsl",
    "struct PassThrough\n"
    "{\n"
    "    float scale;\n"
    "    VertexToFragment kglslMain (VertexAttributes vertex)\n"
    "    {\n"
    "        VertexToFragment result;\n"
    "        result.position = vec4 (vertex.position * scale, 1.0);\n"
    "        result.uv = vertex.uv;\n"
    "        return result;\n"
    "    }\n"
    "};\n"
};

const std::pair<std::string, std::string> fragmentFile {
    "SourceFragment.kglsl",
    "struct SourceFragment\n"
    "{\n"
    "    ColorSource source;\n"
    "    bool inverted;\n"
    "    FragmentOutput kglslMain (VertexToFragment v)\n"
    "    {\n"
    "        FragmentOutput o;\n"
    "        o.color = source.color (v.uv);\n"
    "        if (inverted)\n"
    "            o.color = vec4 (1.0) - o.color;\n"
    "        return o;\n"
    "    }\n"
    "};\n"
    "struct Red : ColorSource { vec4 color (vec2 uv) { return vec4 (1.0, 0.0, 0.0, 1.0); } };\n"
    "struct Blue : ColorSource { vec4 color (vec2 uv) { return vec4 (0.0, 0.0, 1.0, 1.0); } };\n"
};

// A scale of 1 keeps the rectangle of drawFullScreen covering the whole target. With vargs the
// outputs are named vargs_position and so on instead of var_position, as a geometry stage that
// follows needs them.
std::unique_ptr<ShaderSignature> passThroughVertex (libraryTestSupport::TestLibrary& test, bool vargs = false)
{
    auto root = nodeOf (test, "PassThrough");
    root->addFloat ("scale", 1.0);
    return signatureOf (std::move (root), vargs);
}

// The caller owns the result and wraps it in a unique_ptr. The common file is set before the
// others are fetched, since they use its structs and interfaces. Every file is then fetched by
// name, so a compile error shows up here with its messages and not later as an unknown struct.
libraryTestSupport::TestLibrary* compiledLibrary (std::vector<std::pair<std::string, std::string>> files)
{
    auto* test = new libraryTestSupport::TestLibrary (files);
    EXPECT_TRUE (test->library.setCommonFile ("Common.kglsl"));

    for (const auto& file : files)
        EXPECT_NE (test->library.getFile (juce::String (file.first)), nullptr) << file.first << "\n"
                                                                               << test->takeMessages();

    return test;
}

// This has to be a macro, because GTEST_SKIP returns from the function it stands in and must end
// the test itself. It also leaves the variable gl in the test's scope, which keeps the context
// alive until the test ends, after the libraries and programs declared below it are done. It
// brings its own last semicolon.
#define VIMOR_GL_OR_SKIP                            \
    auto gl = vimor::test::GLTestContext::create(); \
    if (gl == nullptr)                              \
        GTEST_SKIP() << vimor::test::GLTestContext::lastError();

// Compiles each case on its own, without linking, because a case describes a single stage. It
// complements the golden-file test: that one fixes the text, this one shows that a driver takes
// it.
TEST (ProgramAssemblerGLTest, EveryGeneratorCaseCompilesAsItsStage)
{
    VIMOR_GL_OR_SKIP

    for (const auto& input : programCases (programCaseFolder()))
    {
        const auto programCase = parseProgramCase (readText (input));

        // Cases marked nogl are expected to produce text that GLSL rejects, so compiling them
        // would report a failure that the case intends.
        if (! programCase.forGL)
            continue;

        const auto generated = generateProgram (programCase);
        SCOPED_TRACE (input.filename().string());
        ASSERT_TRUE (generated.written) << generated.messages;
        // compileStage has already recorded a failure when it returns 0, and glDeleteShader
        // ignores 0, so the result can be passed on unchecked and the loop goes on to the next
        // case.
        glDeleteShader (compileStage (programCase.stage, generated.text));
    }
}

TEST (ProgramAssemblerGLTest, BoundColourSourceIsWhatTheFragmentStageDraws)
{
    VIMOR_GL_OR_SKIP
    std::unique_ptr<libraryTestSupport::TestLibrary> test (compiledLibrary ({ commonFile, vertexFile, fragmentFile }));

    // Only the bound node differs between the two runs, so the colour shows which implementation
    // of ColorSource the generator called. The channels are exactly 0 or 1, which become 0 and 255
    // without rounding, so the comparison needs no tolerance.
    const std::pair<const char*, std::array<int, 4>> sources[] = { { "Red", { 255, 0, 0, 255 } }, { "Blue", { 0, 0, 255, 255 } } };

    for (const auto& [source, expected] : sources)
    {
        auto fragment = nodeOf (*test, "SourceFragment");
        fragment->addNode ("source", nodeOf (*test, source));
        fragment->addBool ("inverted", false);

        // The signatures are added one by one because an initializer list copies its elements, and
        // the unique_ptr in each pair cannot be copied.
        std::vector<std::pair<ShaderStage, std::unique_ptr<ShaderSignature>>> signatures;
        signatures.emplace_back (vertexStage, passThroughVertex (*test));
        signatures.emplace_back (fragmentStage, signatureOf (std::move (fragment)));
        const auto program = linkProgram (writeStages (*test, std::move (signatures)));
        ASSERT_NE (program, 0u) << source;

        EXPECT_EQ (drawFullScreen (program), expected) << source;
        glDeleteProgram (program);
    }
}

TEST (ProgramAssemblerGLTest, GeometryStageEmitsThroughEmitVertex)
{
    VIMOR_GL_OR_SKIP

    // The geometry stage passes each triangle on and marks its vertices with an int layer,
    // which reaches the fragment stage flat; the fragment stage reads the struct of the
    // geometry stage's file.
    const std::pair<std::string, std::string> geometryFile {
        "Layered.kglsl",
        "layout (triangles) in;\n"
        "layout (triangle_strip, max_vertices = 3) out;\n"
        "struct LayeredVertex { vec4 position; vec2 uv; int layer; };\n"
        "struct Layered\n"
        "{\n"
        "    int layer;\n"
        "    LayeredVertex kglslMain (VertexToFragment vertices[])\n"
        "    {\n"
        "        for (int i = 0; i < 3; ++i)\n"
        "        {\n"
        "            VertexToFragment source = vertices[i];\n"
        "            LayeredVertex o;\n"
        "            o.position = source.position;\n"
        "            o.uv = vertices[i].uv;\n"
        "            o.layer = layer;\n"
        "            emitVertex (o);\n"
        "        }\n"
        "        EndPrimitive();\n"
        "    }\n"
        "};\n"
    };

    // The root file's layouts go into each program of it, so the fragment stage has a file of its own.
    const std::pair<std::string, std::string> fragmentFileOfLayers {
        "LayerColour.kglsl",
        "struct LayerColour\n"
        "{\n"
        "    FragmentOutput kglslMain (LayeredVertex v)\n"
        "    {\n"
        "        FragmentOutput o;\n"
        "        o.color = v.layer == 2 ? vec4 (0.0, 1.0, 0.0, 1.0) : vec4 (1.0, 0.0, 1.0, 1.0);\n"
        "        return o;\n"
        "    }\n"
        "};\n"
    };

    std::unique_ptr<libraryTestSupport::TestLibrary> test (compiledLibrary ({ commonFile, vertexFile, geometryFile, fragmentFileOfLayers }));
    auto geometry = nodeOf (*test, "Layered");
    // The value that makes the picture prove the path: the fragment stage draws green for layer 2
    // and magenta for any other number. A layer lost or altered on its way through the geometry
    // stage would give (255, 0, 255, 255).
    geometry->addInt ("layer", 2);

    std::vector<std::pair<ShaderStage, std::unique_ptr<ShaderSignature>>> signatures;
    // With a geometry stage in between, two sets of outputs exist in one program. The vertex stage
    // writes the vargs_ names, and the var_ names are left to the geometry stage, whose outputs
    // the fragment stage reads.
    signatures.emplace_back (vertexStage, passThroughVertex (*test, true));
    signatures.emplace_back (geometryStage, signatureOf (std::move (geometry)));
    signatures.emplace_back (fragmentStage, signatureOf (nodeOf (*test, "LayerColour")));
    const auto stages = writeStages (*test, std::move (signatures));
    // An ASSERT, because the checks below index the three texts.
    ASSERT_EQ (stages.size(), 3u);

    EXPECT_NE (stages[0].second.find ("out vec4 vargs_position;\n"), std::string::npos) << stages[0].second;
    // GLSL demands flat for an integer input of the fragment stage, as integers cannot be
    // interpolated. The generator must add the word itself, since the library's struct just says
    // int layer.
    EXPECT_NE (stages[1].second.find ("flat out int var_layer;\n"), std::string::npos) << stages[1].second;
    EXPECT_NE (stages[2].second.find ("flat in int var_layer;\n"), std::string::npos) << stages[2].second;

    const auto program = linkProgram (stages);
    ASSERT_NE (program, 0u);
    EXPECT_EQ (drawFullScreen (program), (std::array<int, 4> { 0, 255, 0, 255 }));
    glDeleteProgram (program);
}

TEST (ProgramAssemblerGLTest, UnrolledInterfaceArrayDrawsTheSumOfItsLights)
{
    VIMOR_GL_OR_SKIP

    const std::pair<std::string, std::string> lightsFile {
        "Lights.kglsl",
        "struct RedLight : LightShader { float amount; vec3 color() { return vec3 (amount, 0.0, 0.0); } };\n"
        "struct GreenLight : LightShader { float amount; vec3 color() { return vec3 (0.0, amount, 0.0); } };\n"
        "struct BlueLight : LightShader { float amount; vec3 color() { return vec3 (0.0, 0.0, amount); } };\n"
        "struct LightSum\n"
        "{\n"
        "    LightShader lights[];\n"
        "    FragmentOutput kglslMain (VertexToFragment v)\n"
        "    {\n"
        "        vec3 sum = vec3 (0.0);\n"
        "        for (int i = 0; i < lights.length; ++i)\n"
        "            sum += lights[i].color();\n"
        "        FragmentOutput o;\n"
        "        o.color = vec4 (sum, 1.0);\n"
        "        return o;\n"
        "    }\n"
        "};\n"
    };

    std::unique_ptr<libraryTestSupport::TestLibrary> test (compiledLibrary ({ commonFile, vertexFile, lightsFile }));
    std::vector<std::unique_ptr<SignatureNode>> lights;
    // Each light fills a channel of its own with an amount of its own, so a light that is left
    // out, repeated or given another's amount changes the pixel.
    const std::pair<const char*, double> amounts[] = { { "RedLight", 0.25 }, { "GreenLight", 0.5 }, { "BlueLight", 0.75 } };

    for (const auto& [light, amount] : amounts)
    {
        lights.push_back (nodeOf (*test, light));
        lights.back()->addFloat ("amount", amount);
    }

    auto sum = nodeOf (*test, "LightSum");
    sum->addNodeList ("lights", std::move (lights));

    std::vector<std::pair<ShaderStage, std::unique_ptr<ShaderSignature>>> signatures;
    signatures.emplace_back (vertexStage, passThroughVertex (*test));
    signatures.emplace_back (fragmentStage, signatureOf (std::move (sum)));
    const auto stages = writeStages (*test, std::move (signatures));
    ASSERT_EQ (stages.size(), 2u);

    // The loop over lights.length has to become one direct call per light, since GLSL has no
    // interface types to call through. The index in the member name follows the order of the node
    // list: RedLight was added first and sits in lights_0.
    for (const char* body : { "sum += RedLight_0_color(_this_.lights_0);", "sum += GreenLight_0_color(_this_.lights_1);",
                              "sum += BlueLight_0_color(_this_.lights_2);" })
        EXPECT_NE (stages[1].second.find (body), std::string::npos) << body << "\n"
                                                                    << stages[1].second;

    const auto program = linkProgram (stages);
    ASSERT_NE (program, 0u);
    const auto pixel = drawFullScreen (program);
    // The amounts times 255: 0.25 gives 63.75, 0.5 gives 127.5 and 0.75 gives 191.25. The
    // tolerance of 1 covers the half-way case in the middle.
    const std::array<int, 4> expected { 64, 128, 191, 255 };

    for (size_t i = 0; i < 4; ++i)
        EXPECT_NEAR (pixel[i], expected[i], 1) << i;

    glDeleteProgram (program);
}
} // namespace programAssemblerGLTest

namespace programAssemblerGLTest
{
TEST (ProgramAssemblerGLTest, PlainUniformReadsReachTheFragmentStageAsFlatInputsFedByTheVertexStage)
{
    VIMOR_GL_OR_SKIP

    // tint and the bound source's level are plain values: flat inputs when there is room, in the
    // order the code first reads them; the sampler and the array stay uniform reads. The picture
    // is the same with and without room.
    const std::pair<std::string, std::string> tintFile {
        "Tint.kglsl",
        "struct Dim : ColorSource { float level; vec4 color (vec2 uv) { return vec4 (level, level, level, 0.0); } };\n"
        "struct Tint\n"
        "{\n"
        "    vec4 tint;\n"
        "    float weights[2];\n"
        "    sampler2D image;\n"
        "    ColorSource source;\n"
        "    FragmentOutput kglslMain (VertexToFragment v)\n"
        "    {\n"
        "        FragmentOutput o;\n"
        "        o.color = (vec4 (tint.rgb * weights[1], tint.a) + source.color (v.uv)) + texture (image, v.uv) * 0.0;\n"
        "        return o;\n"
        "    }\n"
        "};\n"
    };

    std::unique_ptr<libraryTestSupport::TestLibrary> test (compiledLibrary ({ commonFile, vertexFile, tintFile }));
    // The level stands before the tint although kglslMain names tint first. The order matters when
    // the room is short: with space for one value, the level is handed over and the tint stays a
    // uniform read.
    const std::vector<std::string> sources { "fragmentShader.source.level", "fragmentShader.tint" };

    // The fragment stage's own inputs (VertexToFragment) take two slots of the room.
    for (const int values : { 0, 1, 8 })
    {
        SCOPED_TRACE (values);
        auto fragment = nodeOf (*test, "Tint");
        fragment->addNode ("source", nodeOf (*test, "Dim"));
        const auto fragmentSignature = signatureOf (std::move (fragment));
        const auto vertexSignature = passThroughVertex (*test);

        // The loop counts handed values, while the room counts all inputs. One value needs a room
        // of 3 and eight values a room of 10; for none the room is 0, which switches the hand-over
        // off.
        const auto written = writeHandedOver (*test, *fragmentSignature, *vertexSignature, values == 0 ? 0 : 2 + values);
        ASSERT_TRUE (written.ok);
        const auto& handOver = written.handOver;
        const auto& fragmentGLSL = written.fragment;
        const auto& vertexGLSL = written.vertex;

        // Just two values qualify, so a room for eight still hands over two. The counts for the
        // three rounds are 0, 1 and 2.
        const size_t handed = std::min<size_t> ((size_t) values, sources.size());
        ASSERT_EQ (handOver.values.size(), handed);

        for (size_t i = 0; i < handed; ++i)
        {
            const auto& value = handOver.values[i];
            EXPECT_EQ (value.source, sources[i]);
            EXPECT_NE (fragmentGLSL.find ("flat in " + value.type + " " + value.name + ";"), std::string::npos) << fragmentGLSL;
            EXPECT_NE (vertexGLSL.find ("flat out " + value.type + " " + value.name + ";"), std::string::npos) << vertexGLSL;
            EXPECT_NE (vertexGLSL.find (value.name + " = " + value.source + ";"), std::string::npos) << vertexGLSL;
        }

        // A handed value must disappear from the fragment stage's uniform reads, and one without
        // room must still be read there. Comparing the two truth values checks both directions: in
        // the round with one value the level is gone and the tint remains.
        EXPECT_EQ (fragmentGLSL.find ("_this_.level") == std::string::npos, handed >= 1) << fragmentGLSL;
        EXPECT_EQ (fragmentGLSL.find ("_this_.tint") == std::string::npos, handed >= 2) << fragmentGLSL;
        // The vertex stage declares the fragment stage's uniform struct when it has values to
        // feed. With the same name and type in both stages, the linker merges them into one
        // uniform, so the application sets it once whichever stage reads it.
        EXPECT_EQ (vertexGLSL.find ("uniform Tint_0 fragmentShader;") != std::string::npos, handed > 0) << vertexGLSL;

        for (const char* read : { "_this_.weights[1]", "texture(_this_.image" })
            EXPECT_NE (fragmentGLSL.find (read), std::string::npos) << read << "\n"
                                                                    << fragmentGLSL;

        const auto program = linkProgram ({ { vertexStage, vertexGLSL }, { fragmentStage, fragmentGLSL } });
        ASSERT_NE (program, 0u);

        // One uniform per member in the linked program, set once.
        glProgramUniform4f (program, glGetUniformLocation (program, "fragmentShader.tint"), 0.2f, 0.4f, 0.6f, 1.0f);
        // Element 0 keeps the value 0 that linking gives it. Reading the wrong weight would remove
        // the tint from the colour and leave 0.25 in each of red, green and blue.
        glProgramUniform1f (program, glGetUniformLocation (program, "fragmentShader.weights[1]"), 0.5f);
        glProgramUniform1f (program, glGetUniformLocation (program, "fragmentShader.source.level"), 0.25f);
        // Setting a uniform whose location is -1 is ignored without an error, so this check finds
        // wrong types and wrong values but not a misspelt name; that shows up in the pixel.
        EXPECT_EQ (glGetError(), (GLenum) GL_NO_ERROR);

        // (0.1, 0.2, 0.3, 1) + (0.25, 0.25, 0.25, 0).
        const auto pixel = drawFullScreen (program);
        // The sum is (0.35, 0.45, 0.55, 1), and times 255 that is 89.25, 114.75, 140.25 and 255.
        const std::array<int, 4> expected { 89, 115, 140, 255 };

        for (size_t i = 0; i < 4; ++i)
            EXPECT_NEAR (pixel[i], expected[i], 1) << i;

        glDeleteProgram (program);
    }
}
} // namespace programAssemblerGLTest

namespace programAssemblerGLTest
{
TEST (ProgramAssemblerGLTest, InverseOfAUniformMatrixReachesTheFragmentStageAsFlatColumnsFedByTheVertexStage)
{
    VIMOR_GL_OR_SKIP

    // inverse (frame * stretch) is the same for the whole draw: three flat columns the vertex stage
    // computes when there is room for all three, else the fragment stage computes it as before.
    // Reading a matrix itself stays a uniform read. The vector it takes varies (step gives 1), so
    // the product is not one uniform value.
    const std::pair<std::string, std::string> frameFile {
        "Frame.kglsl",
        "struct Frame\n"
        "{\n"
        "    mat3 frame;\n"
        "    mat3 stretch;\n"
        "    FragmentOutput kglslMain (VertexToFragment v)\n"
        "    {\n"
        "        FragmentOutput o;\n"
        "        o.color = vec4 (inverse (frame * stretch) * (vec3 (1.0, 2.0, 1.0) * step (0.0, v.uv.x)) + frame[2] * v.uv.y * 0.0, 1.0);\n"
        "        return o;\n"
        "    }\n"
        "};\n"
    };

    std::unique_ptr<libraryTestSupport::TestLibrary> test (compiledLibrary ({ commonFile, vertexFile, frameFile }));

    // The fragment stage's own inputs (VertexToFragment) take two slots of the room.
    const struct
    {
        // Rooms on both sides of the limit. Two inputs are the stage's own and the inverse needs
        // three columns, so 5 is the smallest room that fits. At 4 two slots are free, but a
        // matrix handed over in part would be useless, so nothing is handed.
        int room;
        bool handed;
    } cases[] = { { 0, false }, { 4, false }, { 5, true }, { 10, true } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.room);
        const auto fragmentSignature = signatureOf (nodeOf (*test, "Frame"));
        const auto vertexSignature = passThroughVertex (*test);

        const auto written = writeHandedOver (*test, *fragmentSignature, *vertexSignature, c.room);
        ASSERT_TRUE (written.ok);
        const auto& handOver = written.handOver;
        const auto& fragmentGLSL = written.fragment;
        const auto& vertexGLSL = written.vertex;

        ASSERT_EQ (handOver.values.size(), c.handed ? 3u : 0u);
        // The vertex stage reads the uniform by its full name, fragmentShader, where the fragment
        // stage's functions go through _this_. The product is kept in the order it is written in
        // the library, as matrix products cannot be swapped.
        const std::string computed = "inverse(fragmentShader.frame * fragmentShader.stretch)";

        for (size_t i = 0; i < handOver.values.size(); ++i)
        {
            const auto& value = handOver.values[i];
            EXPECT_EQ (value.type, "vec3");
            EXPECT_EQ (value.source, "(" + computed + ")[" + std::to_string (i) + "]");
            EXPECT_NE (fragmentGLSL.find ("flat in vec3 " + value.name + ";"), std::string::npos) << fragmentGLSL;
            EXPECT_NE (vertexGLSL.find (value.name + " = " + value.source + ";"), std::string::npos) << vertexGLSL;
        }

        EXPECT_EQ (fragmentGLSL.find ("inverse(") == std::string::npos, c.handed) << fragmentGLSL;
        EXPECT_NE (fragmentGLSL.find ("_this_.frame[2]"), std::string::npos) << fragmentGLSL;

        const auto program = linkProgram ({ { vertexStage, vertexGLSL }, { fragmentStage, fragmentGLSL } });
        ASSERT_NE (program, 0u);

        // Columns (2, 0, 0), (1, 4, 0), (0, 0, 2) times the stretch (1, 2, 1): the inverse takes
        // (1, 2, 1) to (0.25, 0.25, 0.5); its transpose would give (0.5, 0.125, 0.5), the inverse of
        // stretch * frame (0.375, 0.25, 0.5).
        const float frame[9] = { 2.0f, 0.0f, 0.0f, 1.0f, 4.0f, 0.0f, 0.0f, 0.0f, 2.0f };
        const float stretch[9] = { 1.0f, 0.0f, 0.0f, 0.0f, 2.0f, 0.0f, 0.0f, 0.0f, 1.0f };
        // GL_FALSE means the floats are already in column order, so the first three are the first
        // column. With GL_TRUE the same numbers would describe the transposed matrix.
        glProgramUniformMatrix3fv (program, glGetUniformLocation (program, "fragmentShader.frame"), 1, GL_FALSE, frame);
        glProgramUniformMatrix3fv (program, glGetUniformLocation (program, "fragmentShader.stretch"), 1, GL_FALSE, stretch);
        EXPECT_EQ (glGetError(), (GLenum) GL_NO_ERROR);

        const auto pixel = drawFullScreen (program);
        // The product frame * stretch has the columns (2, 0, 0), (2, 8, 0) and (0, 0, 2). Solving
        // for (1, 2, 1) gives z = 1 / 2, y = 2 / 8 and x = (1 - 2 * 0.25) / 2 = 0.25, and 0.25 and
        // 0.5 become 64 and 128.
        const std::array<int, 4> expected { 64, 64, 128, 255 };

        for (size_t i = 0; i < 4; ++i)
            EXPECT_NEAR (pixel[i], expected[i], 1) << i;

        glDeleteProgram (program);
    }
}

TEST (ProgramAssemblerGLTest, ValuesComputedFromUniformsAloneReachTheFragmentStageAsFlatInputsTheVertexStageComputes)
{
    VIMOR_GL_OR_SKIP

    // The look-up count and spacing (through out parameters), the series' start (carried into
    // the loop), twice's uniform part at each of its two callers and quarter (1) (an int argument
    // of a float parameter) are the same for the whole draw: with room, the vertex stage computes
    // them and the fragment stage keeps only what varies. The pixels are the same either way.
    const std::pair<std::string, std::string> spreadFile {
        "Spread.kglsl",
        "struct Spread\n"
        "{\n"
        "    float radius;\n"
        "    float level;\n"
        "    int budget;\n"
        "    void lookUps (float len, out int count, out float spacing)\n"
        "    {\n"
        "        float covered = 1.0 + ceil (len);\n"
        "        count = max (1, min (int (ceil (covered / 2.0)), budget));\n"
        "        spacing = covered / float (count);\n"
        "    }\n"
        "    float twice (float x, float u) { return (x * 2.0 + level) * u; }\n"
        "    float quarter (float x) { return x / 4; }\n"
        "    FragmentOutput kglslMain (VertexToFragment v)\n"
        "    {\n"
        "        FragmentOutput o;\n"
        "        int count;\n"
        "        float spacing;\n"
        "        lookUps (2.0 * radius, count, spacing);\n"
        "        float series = exp (-radius * level);\n"
        "        float sum = 0.0;\n"
        "        for (int i = 0; i < count; ++i)\n"
        "        {\n"
        "            sum += spacing * series * v.uv.x;\n"
        "            series *= 0.5;\n"
        "        }\n"
        "        o.color = vec4 (sum / 8.0, twice (radius, v.uv.x) / 8.0, twice (level, v.uv.y), quarter (1) * (level + 3.0));\n"
        "        return o;\n"
        "    }\n"
        "};\n"
    };

    std::unique_ptr<libraryTestSupport::TestLibrary> test (compiledLibrary ({ commonFile, vertexFile, spreadFile }));

    // The rows take different ways through lookUps. The first gives covered = 1 + ceil (6) = 7 and
    // a count of ceil (3.5) = 4, within the budget. The second is cut to the budget of 2, with a
    // spacing of 3.5. The third gives covered = 2 and a count of 1.
    const struct
    {
        float radius, level;
        int budget;
    } uniforms[] = { { 3.0f, 0.25f, 4 }, { 3.0f, 0.25f, 2 }, { 0.5f, 0.1f, 8 } };

    for (const int room : { 0, 16 })
        for (const auto& u : uniforms)
        {
            SCOPED_TRACE (std::to_string (room) + " " + std::to_string (u.radius) + " " + std::to_string (u.budget));
            const auto fragmentSignature = signatureOf (nodeOf (*test, "Spread"));
            const auto vertexSignature = passThroughVertex (*test);

            const auto written = writeHandedOver (*test, *fragmentSignature, *vertexSignature, room);
            ASSERT_TRUE (written.ok);
            const auto& fragmentGLSL = written.fragment;
            const auto& vertexGLSL = written.vertex;

            // What the fragment stage reads of the uniforms' work.
            const auto kglslMain = fragmentGLSL.substr (fragmentGLSL.find ("Spread_0_kglslMain"));
            // Without room exp must still be in kglslMain, with room it must have moved. The same
            // pattern follows for the loop bound and for the call of quarter. The search starts at
            // kglslMain because the helper functions may stay defined above it.
            EXPECT_EQ (kglslMain.find ("exp(") == std::string::npos, room > 0) << fragmentGLSL;
            EXPECT_EQ (kglslMain.find ("< count") == std::string::npos, room > 0) << fragmentGLSL;
            EXPECT_EQ (kglslMain.find ("Spread_0_quarter") == std::string::npos, room > 0) << fragmentGLSL;
            EXPECT_EQ (vertexGLSL.find ("exp(") != std::string::npos, room > 0) << vertexGLSL;
            // Holds for both rooms: twice multiplies by u, which is v.uv at its callers and varies
            // from pixel to pixel, so this part of the function has to stay in the fragment stage.
            EXPECT_NE (fragmentGLSL.find ("* u;"), std::string::npos) << fragmentGLSL;

            const auto program = linkProgram ({ { vertexStage, vertexGLSL }, { fragmentStage, fragmentGLSL } });
            ASSERT_NE (program, 0u);
            glProgramUniform1f (program, glGetUniformLocation (program, "fragmentShader.radius"), u.radius);
            glProgramUniform1f (program, glGetUniformLocation (program, "fragmentShader.level"), u.level);
            // The budget is an int in the library, so it needs the 1i call; setting it through 1f
            // would raise GL_INVALID_OPERATION and leave it at 0.
            glProgramUniform1i (program, glGetUniformLocation (program, "fragmentShader.budget"), u.budget);
            EXPECT_EQ (glGetError(), (GLenum) GL_NO_ERROR);

            // The centre pixel's uv is (8.5, 8.5) / 16.
            const double uv = 8.5 / 16.0;
            const double covered = 1.0 + std::ceil (2.0 * u.radius);
            // Repeats lookUps on the CPU, with the lower limit of 1 applied last, so that the
            // count cannot reach 0 and the spacing is never divided by it.
            const int count = std::max (1, std::min ((int) std::ceil (covered / 2.0), u.budget));
            double sum = 0.0, series = std::exp (-u.radius * u.level);

            for (int i = 0; i < count; ++i, series *= 0.5)
                sum += covered / count * series * uv;

            // The last channel guards the conversion of quarter (1): as a float parameter, 1 / 4
            // is 0.25, and a level of 0.25 gives 0.25 * 3.25 = 0.8125. If the int argument were
            // pasted into the body as it is, the integer division would give 0.
            const double expected[4] = { sum / 8.0, (u.radius * 2.0 + u.level) * uv / 8.0, (u.level * 2.0 + u.level) * uv, 0.25 * (u.level + 3.0) };
            const auto pixel = drawFullScreen (program);

            for (size_t i = 0; i < 4; ++i)
                EXPECT_NEAR (pixel[i], std::clamp (expected[i], 0.0, 1.0) * 255.0, 1.0) << i;

            glDeleteProgram (program);
        }
}

TEST (ProgramAssemblerGLTest, AUniformValueFollowsTheBranchesThatReachIt)
{
    VIMOR_GL_OR_SKIP

    // x takes a branch of a uniform condition, y one of a varying condition, and z a case of a
    // switch, where the second case reads the value from before the switch, not the first's.
    const std::pair<std::string, std::string> pathsFile {
        "Paths.kglsl",
        "struct Paths\n"
        "{\n"
        "    float a;\n"
        "    int pick;\n"
        "    FragmentOutput kglslMain (VertexToFragment v)\n"
        "    {\n"
        "        FragmentOutput o;\n"
        "        float x = a * 2.0;\n"
        "        if (a > 0.5)\n"
        "            x = a * 4.0;\n"
        "        float y = a * 3.0;\n"
        "        if (v.uv.x > 0.25)\n"
        "            y = a * 0.5;\n"
        "        float z = a * 1.0;\n"
        "        switch (pick)\n"
        "        {\n"
        "        case 0:\n"
        "            z = a * 0.5;\n"
        "            break;\n"
        "        case 1:\n"
        "            z = z * 0.25;\n"
        "            break;\n"
        "        }\n"
        "        o.color = vec4 (x * v.uv.x, y * v.uv.y, z * v.uv.y * 4.0, 1.0);\n"
        "        return o;\n"
        "    }\n"
        "};\n"
    };

    std::unique_ptr<libraryTestSupport::TestLibrary> test (compiledLibrary ({ commonFile, vertexFile, pathsFile }));
    // The two values of a lie on either side of the 0.5 in the condition, and the two picks select
    // one case of the switch each, so that every combination of paths is drawn.
    const std::pair<float, int> uniforms[] = { { 0.25f, 0 }, { 0.25f, 1 }, { 0.75f, 0 }, { 0.75f, 1 } };

    for (const int room : { 0, 16 })
        for (const auto& [a, pick] : uniforms)
        {
            SCOPED_TRACE (std::to_string (room) + " " + std::to_string (a) + " " + std::to_string (pick));
            const auto fragmentSignature = signatureOf (nodeOf (*test, "Paths"));
            const auto vertexSignature = passThroughVertex (*test);

            const auto written = writeHandedOver (*test, *fragmentSignature, *vertexSignature, room);
            ASSERT_TRUE (written.ok);
            const auto& fragmentGLSL = written.fragment;
            const auto& vertexGLSL = written.vertex;

            const auto program = linkProgram ({ { vertexStage, vertexGLSL }, { fragmentStage, fragmentGLSL } });
            ASSERT_NE (program, 0u);
            glProgramUniform1f (program, glGetUniformLocation (program, "fragmentShader.a"), a);
            glProgramUniform1i (program, glGetUniformLocation (program, "fragmentShader.pick"), pick);
            EXPECT_EQ (glGetError(), (GLenum) GL_NO_ERROR);

            // The centre pixel's uv is (8.5, 8.5) / 16.
            const double uv = 8.5 / 16.0;
            // y has one formula because uv.x at the centre is 0.53125, above 0.25, so that branch
            // is taken. For a pick of 1, z starts from a * 1.0; carrying over the first case's a *
            // 0.5 would halve it. With a = 0.25 the blue channel is 0.0625 * 0.53125 * 4, about
            // 34, and would drop to about 17.
            const double x = a > 0.5 ? a * 4.0 : a * 2.0, y = a * 0.5, z = pick == 0 ? a * 0.5 : a * 0.25;
            const double expected[4] = { x * uv, y * uv, z * uv * 4.0, 1.0 };
            const auto pixel = drawFullScreen (program);

            // The clamp is needed for a = 0.75: x is then 3, and times uv that is about 1.59,
            // which the target stores as 255.
            for (size_t i = 0; i < 4; ++i)
                EXPECT_NEAR (pixel[i], std::clamp (expected[i], 0.0, 1.0) * 255.0, 1.0) << i << "\n"
                                                                                        << fragmentGLSL << vertexGLSL;

            glDeleteProgram (program);
        }
}

TEST (ProgramAssemblerGLTest, ElementsOfAUniformMatrixEnterUniformValuesWhileItsColumnsStayReads)
{
    VIMOR_GL_OR_SKIP

    // frame[1][0] (the second column's first row) and an element of the inverse give uniform
    // values; frame[0], a column, is read as it is.
    const std::pair<std::string, std::string> elementFile {
        "Element.kglsl",
        "struct Element\n"
        "{\n"
        "    mat2 frame;\n"
        "    FragmentOutput kglslMain (VertexToFragment v)\n"
        "    {\n"
        "        FragmentOutput o;\n"
        "        o.color = vec4 (frame[1][0] * 0.5 * v.uv.x, frame[0] * v.uv.y, abs (inverse (frame)[1][1]) * 0.25 * v.uv.x);\n"
        "        return o;\n"
        "    }\n"
        "};\n"
    };

    std::unique_ptr<libraryTestSupport::TestLibrary> test (compiledLibrary ({ commonFile, vertexFile, elementFile }));
    // Four floats in column order. The numbers are not symmetric, so mixing up rows and columns
    // shows: in the first matrix frame[1][0] is the third float, 0.6, while frame[0][1] is 0.4.
    const std::array<float, 4> frames[] = { { 0.2f, 0.4f, 0.6f, 0.8f }, { 1.0f, 0.0f, 0.25f, 0.5f } };

    for (const int room : { 0, 16 })
        for (const auto& frame : frames)
        {
            SCOPED_TRACE (std::to_string (room) + " " + std::to_string (frame[2]));
            const auto fragmentSignature = signatureOf (nodeOf (*test, "Element"));
            const auto vertexSignature = passThroughVertex (*test);

            const auto written = writeHandedOver (*test, *fragmentSignature, *vertexSignature, room);
            ASSERT_TRUE (written.ok);
            const auto& fragmentGLSL = written.fragment;
            const auto& vertexGLSL = written.vertex;
            EXPECT_EQ (fragmentGLSL.find ("_this_.frame[1][0]") == std::string::npos, room > 0) << fragmentGLSL;
            // A bare column gains nothing from being computed in the vertex stage, so it stays a
            // uniform read with and without room. The single element and the inverse, checked
            // around it, do move.
            EXPECT_NE (fragmentGLSL.find ("_this_.frame[0]"), std::string::npos) << fragmentGLSL;
            EXPECT_EQ (fragmentGLSL.find ("inverse(") == std::string::npos, room > 0) << fragmentGLSL;

            const auto program = linkProgram ({ { vertexStage, vertexGLSL }, { fragmentStage, fragmentGLSL } });
            ASSERT_NE (program, 0u);
            glProgramUniformMatrix2fv (program, glGetUniformLocation (program, "fragmentShader.frame"), 1, GL_FALSE, frame.data());
            EXPECT_EQ (glGetError(), (GLenum) GL_NO_ERROR);

            // Columns (frame[0], frame[1]) and (frame[2], frame[3]), whose inverse's [1][1] is
            // frame[0] over the determinant; the centre pixel's uv is (8.5, 8.5) / 16.
            const double uv = 8.5 / 16.0;
            const double determinant = (double) frame[0] * frame[3] - (double) frame[2] * frame[1];
            // For the first matrix the determinant is 0.2 * 0.8 - 0.6 * 0.4 = -0.08, so the
            // element of the inverse is -2.5. The abs in the shader keeps the channel from being
            // clamped to 0, and the factor 0.25 keeps it below 1: 2.5 * 0.25 * 0.53125 is about
            // 0.33.
            const double expected[4] = { frame[2] * 0.5 * uv, frame[0] * uv, frame[1] * uv, std::abs (frame[0] / determinant) * 0.25 * uv };
            const auto pixel = drawFullScreen (program);

            for (size_t i = 0; i < 4; ++i)
                EXPECT_NEAR (pixel[i], expected[i] * 255.0, 1.0) << i;

            glDeleteProgram (program);
        }
}

TEST (ProgramAssemblerGLTest, ColumnsOfUniformMatricesAndTheirProductsWithUniformVectorsReachTheFragmentStageAsFlatInputs)
{
    VIMOR_GL_OR_SKIP

    // Each row's value is the same for the whole draw: with room, the vertex stage computes it and
    // the fragment stage reads one flat input; the pixels are the same either way. across is
    // called from two places in the fourth row, once with a varying argument. turned is read by
    // the handed value or not at all: the fragment stage drops it, so its columns need no inputs.
    const struct
    {
        const char* value;
        // The value before the multiplication by uv, worked out from the frame and toward set
        // below. For frame * toward the first component is 0.2 * 0.5 + 0.3 * 0.25 + 0.6 * 1 =
        // 0.775; for toward * frame it is the dot product with the first column, 0.1 + 0.1 + 0.1 =
        // 0.3.
        std::array<double, 3> expected;
    } rows[] = {
        { "frame[1] * 2.0", { 0.6, 0.2, 1.0 } },
        { "frame * toward", { 0.775, 0.425, 0.475 } },
        { "toward * frame", { 0.3, 0.675, 0.65 } },
        { "across (frame, toward) * 0.5 + across (frame, toward) * 0.5", { 0.3, 0.675, 0.65 } },
        { "turned[2] * 2.0", { 0.72, 0.64, 0.5 } },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.value);
        // Each row gets a library of its own, with its expression pasted into kglslMain. The first
        // piece is wrapped in std::string because two character pointers cannot be joined with +.
        const std::pair<std::string, std::string> lensFile {
            "Lens.kglsl",
            std::string ("struct Lens\n"
                         "{\n"
                         "    mat3 frame;\n"
                         "    vec3 toward;\n"
                         "    vec3 across (mat3 m, vec3 d) { return d * m; }\n"
                         "    FragmentOutput kglslMain (VertexToFragment v)\n"
                         "    {\n"
                         "        mat3 turned = frame * frame;\n"
                         "        FragmentOutput o;\n"
                         "        o.color = vec4 ((") +
                row.value + ") * v.uv.x, across (frame, vec3 (v.uv, 0.0)).x * 0.0 + 1.0);\n"
                            "        return o;\n"
                            "    }\n"
                            "};\n"
        };

        std::unique_ptr<libraryTestSupport::TestLibrary> test (compiledLibrary ({ commonFile, vertexFile, lensFile }));
        std::array<int, 4> pixels[2];

        for (const int room : { 0, 16 })
        {
            SCOPED_TRACE (room);
            const auto fragmentSignature = signatureOf (nodeOf (*test, "Lens"));
            const auto vertexSignature = passThroughVertex (*test);

            const auto written = writeHandedOver (*test, *fragmentSignature, *vertexSignature, room);
            ASSERT_TRUE (written.ok);
            const auto& handOver = written.handOver;
            const auto& fragmentGLSL = written.fragment;
            const auto& vertexGLSL = written.vertex;

            // One input per row, however many reads the expression has: the fourth row calls
            // across twice and still hands over a single finished vec3. More than one would mean
            // that parts were handed over and combined per pixel.
            ASSERT_EQ (handOver.values.size(), room > 0 ? 1u : 0u) << fragmentGLSL;

            for (const auto& value : handOver.values)
            {
                EXPECT_EQ (value.type, "vec3");
                EXPECT_NE (value.source.find ("fragmentShader.frame"), std::string::npos) << value.source;
                EXPECT_NE (vertexGLSL.find (value.name + " = "), std::string::npos) << vertexGLSL;
                // The handed value must stand directly before the varying factor, which shows that
                // the whole bracket was replaced and nothing of it is left to compute in the
                // fragment stage.
                EXPECT_NE (fragmentGLSL.find ("vec4(" + value.name + " * v.uv.x"), std::string::npos) << fragmentGLSL;
            }

            const auto program = linkProgram ({ { vertexStage, vertexGLSL }, { fragmentStage, fragmentGLSL } });
            ASSERT_NE (program, 0u);
            const float frame[9] = { 0.2f, 0.4f, 0.1f, 0.3f, 0.1f, 0.5f, 0.6f, 0.2f, 0.3f };
            glProgramUniformMatrix3fv (program, glGetUniformLocation (program, "fragmentShader.frame"), 1, GL_FALSE, frame);
            glProgramUniform3f (program, glGetUniformLocation (program, "fragmentShader.toward"), 0.5f, 0.25f, 1.0f);
            EXPECT_EQ (glGetError(), (GLenum) GL_NO_ERROR);

            // The centre pixel's uv is (8.5, 8.5) / 16.
            auto& pixel = pixels[room > 0 ? 1 : 0];
            pixel = drawFullScreen (program);

            for (size_t i = 0; i < 3; ++i)
                EXPECT_NEAR (pixel[i], row.expected[i] * 8.5 / 16.0 * 255.0, 1.0) << i;

            // The alpha term calls across with the varying uv and multiplies it by 0 before adding
            // 1. It keeps a second use of the function alive without changing the picture.
            EXPECT_EQ (pixel[3], 255);
            glDeleteProgram (program);
        }

        // Compared without tolerance: moving the work to the vertex stage must not change even one
        // step of a channel.
        EXPECT_EQ (pixels[0], pixels[1]);
    }
}

TEST (ProgramAssemblerGLTest, MembersOfAnInstanceAtSeveralPlacesEnterValuesAtThePlaceEachCallPasses)
{
    VIMOR_GL_OR_SKIP

    // Tone sits at two places of the uniform: each call of its color reads the tone of the place
    // it is passed, so the mix of the two is the same for the whole draw, one flat input that the
    // vertex stage computes from both places; the pixels are the same either way.
    const std::pair<std::string, std::string> blendFile {
        "Blend.kglsl",
        "struct Tone : ColorSource { vec4 tone; vec4 color (vec2 uv) { return tone; } };\n"
        "struct Blend\n"
        "{\n"
        "    ColorSource base;\n"
        "    ColorSource veil;\n"
        "    float strength;\n"
        "    FragmentOutput kglslMain (VertexToFragment v)\n"
        "    {\n"
        "        FragmentOutput o;\n"
        "        o.color = vec4 ((base.color (v.uv).rgb * strength + veil.color (v.uv).rgb * 0.5) * v.uv.x, 1.0);\n"
        "        return o;\n"
        "    }\n"
        "};\n"
    };

    std::unique_ptr<libraryTestSupport::TestLibrary> test (compiledLibrary ({ commonFile, vertexFile, blendFile }));
    std::array<int, 4> pixels[2];

    for (const int room : { 0, 16 })
    {
        SCOPED_TRACE (room);
        auto blend = nodeOf (*test, "Blend");
        // Two nodes of the same struct at two places share the code of Tone but not its uniform. A
        // member read inside color therefore has no single uniform name; it depends on the
        // instance that the call passes.
        blend->addNode ("base", nodeOf (*test, "Tone"));
        blend->addNode ("veil", nodeOf (*test, "Tone"));
        const auto fragmentSignature = signatureOf (std::move (blend));
        const auto vertexSignature = passThroughVertex (*test);

        const auto written = writeHandedOver (*test, *fragmentSignature, *vertexSignature, room);
        ASSERT_TRUE (written.ok);
        const auto& handOver = written.handOver;
        const auto& fragmentGLSL = written.fragment;
        const auto& vertexGLSL = written.vertex;

        ASSERT_EQ (handOver.values.size(), room > 0 ? 1u : 0u) << fragmentGLSL;

        for (const auto& value : handOver.values)
        {
            EXPECT_EQ (value.type, "vec3");
            // Both places have to appear in the one source. If the generator resolved the member
            // from the first call alone, base.tone would stand for both.
            EXPECT_NE (value.source.find ("fragmentShader.base.tone"), std::string::npos) << value.source;
            EXPECT_NE (value.source.find ("fragmentShader.veil.tone"), std::string::npos) << value.source;
            // Searches from kglslMain on, as color may still be defined above it. With the mix
            // handed over, no call of it is left in the main function.
            EXPECT_EQ (fragmentGLSL.substr (fragmentGLSL.find ("Blend_0_kglslMain")).find ("_color("), std::string::npos) << fragmentGLSL;
        }

        const auto program = linkProgram ({ { vertexStage, vertexGLSL }, { fragmentStage, fragmentGLSL } });
        ASSERT_NE (program, 0u);
        glProgramUniform4f (program, glGetUniformLocation (program, "fragmentShader.base.tone"), 0.8f, 0.4f, 0.2f, 1.0f);
        glProgramUniform4f (program, glGetUniformLocation (program, "fragmentShader.veil.tone"), 0.2f, 0.6f, 1.0f, 1.0f);
        glProgramUniform1f (program, glGetUniformLocation (program, "fragmentShader.strength"), 0.5f);
        EXPECT_EQ (glGetError(), (GLenum) GL_NO_ERROR);

        // The centre pixel's uv is (8.5, 8.5) / 16.
        auto& pixel = pixels[room > 0 ? 1 : 0];
        pixel = drawFullScreen (program);
        // From the uniforms above: (0.8, 0.4, 0.2) * 0.5 + (0.2, 0.6, 1.0) * 0.5 = (0.5, 0.5,
        // 0.6). Reading base.tone for both calls would give (0.8, 0.4, 0.2) instead.
        const std::array<double, 3> mixed { 0.5, 0.5, 0.6 };

        for (size_t i = 0; i < 3; ++i)
            EXPECT_NEAR (pixel[i], mixed[i] * 8.5 / 16.0 * 255.0, 1.0) << i;

        glDeleteProgram (program);
    }

    EXPECT_EQ (pixels[0], pixels[1]);
}

TEST (ProgramAssemblerGLTest, OutputsTheFragmentStageDoesNotReadGoUnwrittenWithWhatOnlyTheyNeed)
{
    VIMOR_GL_OR_SKIP

    // Lit writes world through a member function taking the struct, from normal and the toWorld
    // uniform; normal comes from the normalDirection uniform. Flat reads uv alone; World reads
    // world through a function taking the whole struct, so normal stays computed (world needs it)
    // though its output goes unwritten.
    const std::pair<std::string, std::string> litFiles[] = {
        { "Common.kglsl", "struct VertexAttributes { vec3 position; vec2 uv; };\n"
                          "struct Frame { vec4 position; vec2 uv; vec3 normal; vec3 world; };\n"
                          "struct FragmentOutput { vec4 color; };\n"
                          "vec3 worldOf (Frame f) { return f.world; }\n" },
        { "Lit.kglsl", "struct Lit\n"
                       "{\n"
                       "    mat4 toWorld;\n"
                       "    vec3 normalDirection;\n"
                       "    void setWorld (inout Frame f) { f.world = (vec4 (f.normal, 0.0) * toWorld).xyz; }\n"
                       "    Frame kglslMain (VertexAttributes vertex)\n"
                       "    {\n"
                       "        Frame f;\n"
                       "        f.position = vec4 (vertex.position, 1.0);\n"
                       "        f.uv = vertex.uv;\n"
                       "        f.normal = normalize (normalDirection);\n"
                       "        setWorld (f);\n"
                       "        return f;\n"
                       "    }\n"
                       "};\n" },
        { "Shades.kglsl", "struct Flat { FragmentOutput kglslMain (Frame v) { FragmentOutput o; o.color = vec4 (v.uv, 0.0, 1.0); return o; } };\n"
                          "struct World { FragmentOutput kglslMain (Frame v) { FragmentOutput o; o.color = vec4 (worldOf (v) * 0.5 + 0.5, 1.0); return o; } };\n" },
    };

    std::unique_ptr<libraryTestSupport::TestLibrary> test (compiledLibrary ({ litFiles[0], litFiles[1], litFiles[2] }));

    // What one fragment shader asks of the vertex stage: the inputs it leaves unread, text that
    // the pruned vertex program must contain, text that it must have lost, and the vertex uniforms
    // that must be active or gone after linking.
    struct Case
    {
        const char* fragment;
        std::vector<std::string> unread, written, unwritten, uniforms, inactiveUniforms;
    };

    const Case cases[] = {
        { "Flat", { "position", "normal", "world" }, { "var_uv = res.uv;" }, { "var_normal =", "var_world =", "f.normal =", "f.world =", "_this_.toWorld", "_this_.normalDirection" }, {}, { "vertexShader.toWorld", "vertexShader.normalDirection" } },
        { "World", { "position", "uv", "normal" }, { "var_world = res.world;", "f.normal = normalize(_this_.normalDirection);", "f.world = " }, { "var_normal =", "var_uv =" }, { "vertexShader.toWorld", "vertexShader.normalDirection" }, {} },
    };

    std::vector<std::pair<std::string, std::string>> keysAndTexts;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.fragment);
        const auto fragmentSignature = signatureOf (nodeOf (*test, c.fragment));
        const auto vertexSignature = signatureOf (nodeOf (*test, "Lit"));

        FlatUniformHandOver handOver;
        handOver.maximumInputs = 8;
        std::ostringstream fragmentText, vertexText, wholeVertexText;
        // The fragment stage goes first, as its reads fill the list of unread inputs. The vertex
        // signature is then written twice, with that list and without a hand-over; the second text
        // keeps all outputs and serves as the reference.
        ASSERT_TRUE (writeProgram (test->library, *fragmentSignature, fragmentStage, fragmentText, &handOver)) << test->takeMessages();
        ASSERT_TRUE (writeProgram (test->library, *vertexSignature, vertexStage, vertexText, &handOver)) << test->takeMessages();
        ASSERT_TRUE (writeProgram (test->library, *vertexSignature, vertexStage, wholeVertexText)) << test->takeMessages();
        EXPECT_EQ (validatorComplaints (vertexText.str(), vertexStage), "") << vertexText.str();
        EXPECT_EQ (handOver.unreadInputs, c.unread);

        const auto glsl = vertexText.str(), wholeGlsl = wholeVertexText.str();

        for (const auto& text : c.written)
            EXPECT_NE (glsl.find (text), std::string::npos) << text << "\n"
                                                            << glsl;

        for (const auto& text : c.unwritten)
        {
            EXPECT_EQ (glsl.find (text), std::string::npos) << text << "\n"
                                                            << glsl;
            // The text must be present in the unpruned program. Without this check, a change in
            // how the generator spells or spaces its output would make the search above succeed
            // without anything being pruned.
            EXPECT_NE (wholeGlsl.find (text), std::string::npos) << text;
        }

        keysAndTexts.emplace_back (handOver.toString(), glsl);

        // The same picture as the vertex stage that writes every output, with the same uniforms.
        std::array<int, 4> pixels[2];
        const std::string* vertexTexts[] = { &glsl, &wholeGlsl };

        for (int i = 0; i < 2; ++i)
        {
            const auto program = linkProgram ({ { vertexStage, *vertexTexts[i] }, { fragmentStage, fragmentText.str() } });
            ASSERT_NE (program, 0u);
            // Swaps x and y. The matrix is symmetric, so it gives the same result multiplied from
            // either side. The normal (0, 0, 2) is normalized to (0, 0, 1), which the swap leaves
            // alone, so World draws (0.5, 0.5, 1).
            const float toWorld[16] = { 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1 };
            glProgramUniformMatrix4fv (program, glGetUniformLocation (program, "vertexShader.toWorld"), 1, GL_FALSE, toWorld);
            glProgramUniform3f (program, glGetUniformLocation (program, "vertexShader.normalDirection"), 0.0f, 0.0f, 2.0f);
            pixels[i] = drawFullScreen (program);

            // The uniforms are checked in the pruned program alone. There the linker must report
            // -1 for those that fed just the unread outputs; the calls above that set them are
            // then ignored by GL, which lets both programs share the same code.
            if (i == 0)
            {
                for (const auto& name : c.uniforms)
                    EXPECT_GE (glGetUniformLocation (program, name.c_str()), 0) << name;

                for (const auto& name : c.inactiveUniforms)
                    EXPECT_EQ (glGetUniformLocation (program, name.c_str()), -1) << name;
            }

            glDeleteProgram (program);
        }

        EXPECT_EQ (pixels[0], pixels[1]);
    }

    // A vertex shader is keyed by the hand-over's text: different prunings must not share one.
    ASSERT_EQ (keysAndTexts.size(), 2u);
    // If both prunings had the same key, the vertex shader made for Flat could be reused for
    // World, whose fragment stage reads var_world, an output that the Flat version does not write.
    EXPECT_NE (keysAndTexts[0].first, keysAndTexts[1].first);
    EXPECT_NE (keysAndTexts[0].second, keysAndTexts[1].second);
}
} // namespace programAssemblerGLTest
