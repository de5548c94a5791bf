// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "DrawTestSupport.h"

#include "Libraries/Framework/Runtime/MemoryBlockDescription.h"
#include "Libraries/Graphics/Buffer/Sampler.h"
#include "Libraries/Graphics/OpenGL/ColorGLPixel2dBuffer.h"
#include "Libraries/Graphics/OpenGL/GLPixel2dBuffer.h"
#include "Libraries/Graphics/Type/Vector4d.h"

#include <glm/glm.hpp>

#include <limits>

namespace gLProgramGLTest
{
using drawtest::Counted;
using graphics::GLEntryPoints;

// Both inputs contribute to the position, which keeps them active: a linker may drop what a shader
// does not use.
const char* const vertexSource = "#version 330\n"
                                 "in vec4 attribute0;\n"
                                 "uniform vec4 offset;\n"
                                 "void main() { gl_Position = attribute0 + offset; }\n";

// The vec4 is declared between the two samplers, so a uniform's index need not equal its texture
// unit. All three are used in main, because an unused uniform may be missing from the driver's
// list of active ones.
const char* const fragmentSource = "#version 330\n"
                                   "uniform sampler2D first;\n"
                                   "uniform vec4 tint;\n"
                                   "uniform sampler2D second;\n"
                                   "out vec4 color0;\n"
                                   "void main() { color0 = tint * texture (first, vec2 (0.5)) + texture (second, vec2 (0.5)); }\n";

// Each test gets a current OpenGL context from the base class and builds its own program, so
// cached uniform values and texture bindings of a program do not carry over from one test to the
// next.
class GLProgramGLTest : public opengltest::OpenGLContextTest
{
protected:
    drawtest::Program makeDefaultProgram() { return drawtest::makeProgram (*context, vertexSource, fragmentSource, { "attribute0" }); }
};

// One shader object goes through three states: not created, failed, and compiled after its source
// is replaced. A failed compile leaves id 0 behind, so the id alone tells whether there is a
// shader to attach.
TEST_F (GLProgramGLTest, ShadersCompileOrReportTheDriverLog)
{
    graphics::GLShader shader (*context, "broken");
    EXPECT_EQ (shader.compileStatus.getMessage(), "shader not yet created");
    shader.source.setValue ("#version 330\nvoid main() { undefinedThing = 1.0; }\n", false);
    EXPECT_FALSE (shader.compile (*functions, GL_FRAGMENT_SHADER));
    EXPECT_TRUE (shader.compileStatus.isError());
    // The wording of a compile log differs between drivers, so only the undeclared name from the
    // source is looked for.
    EXPECT_TRUE (shader.compileStatus.getMessage().contains ("undefinedThing"));
    EXPECT_EQ (shader.shaderId, 0u);
    EXPECT_EQ (shader.getStageName(), "Fragment");

    // The same object is compiled again; the earlier error must not stick to its status.
    shader.source.setValue (fragmentSource, false);
    EXPECT_TRUE (shader.compile (*functions, GL_FRAGMENT_SHADER));
    EXPECT_TRUE (shader.compileStatus.isSuccess());
    EXPECT_NE (shader.shaderId, 0u);
}

TEST_F (GLProgramGLTest, TheLiveObjectCountFollowsTheObjectsMadeAndDeleted)
{
    // The checks compare with this starting count and not with zero, so objects that already exist
    // do not disturb them.
    const auto before = GLEntryPoints::getLiveObjectCount();
    {
        // The inner block destroys the program at its end, before the last check. That check
        // therefore covers the program's clean-up as well as the textures.
        auto program = makeDefaultProgram();
        ASSERT_TRUE (program->linkStatus.isSuccess()) << program->linkStatus.getMessage();
        EXPECT_GT (GLEntryPoints::getLiveObjectCount(), before);
        GLuint textures[2] = {};
        functions->gl.genTextures (2, textures);
        const auto withTextures = GLEntryPoints::getLiveObjectCount();
        functions->gl.deleteTextures (2, textures);
        // Names are counted one by one, not per call: one call that deletes two textures lowers
        // the count by 2.
        EXPECT_EQ (GLEntryPoints::getLiveObjectCount(), withTextures - 2);
    }
    EXPECT_EQ (GLEntryPoints::getLiveObjectCount(), before);
}

TEST_F (GLProgramGLTest, LinkingReadsAttributesUniformsAndOutputs)
{
    auto program = makeDefaultProgram();
    ASSERT_TRUE (program->linkStatus.isSuccess()) << program->linkStatus.getMessage();
    // Named after its shaders, in the set's (address) order.
    EXPECT_TRUE (program->getName() == "vertex, fragment" || program->getName() == "fragment, vertex") << program->getName();
    // The table has a slot for each attribute location the driver supports, not one per attribute
    // in use. Its index is the location, which is why attribute0 is looked for in slot 0.
    ASSERT_EQ ((int) program->attributeNames.size(), functions->getMaxVertexAttributes());
    EXPECT_EQ (program->attributeNames[0], "attribute0");
    EXPECT_EQ (program->fragmentOutputs, std::vector<juce::String> { "color0" });

    // findUniform gives an index into uniforms, not an OpenGL location. The location is read from
    // the entry found there, and getTextureUnit takes that location.
    const int tint = program->findUniform ("tint");
    ASSERT_GE (tint, 0);
    EXPECT_EQ (program->uniforms[(size_t) tint].glType, (GLenum) GL_FLOAT_VEC4);
    EXPECT_EQ (program->uniforms[(size_t) tint].holderClass, qel::classOf<graphics::Vector4d>());
    // Only samplers get a texture unit; -1 says that this uniform has none.
    EXPECT_EQ (program->getTextureUnit (program->uniforms[(size_t) tint].location), -1);

    // Units follow the driver's order of active uniforms.
    std::vector<juce::String> samplers;
    // Collects the samplers in the order of the program's own list, since the test cannot know
    // whether the driver lists first or second earlier.
    for (auto& uniform : program->uniforms)
        if (graphics::GLProgram::isSamplerType (uniform.glType))
            samplers.push_back (uniform.name);
    ASSERT_EQ (samplers.size(), 2u);
    // Units are numbered over the samplers alone. If the driver lists first, tint, second, then
    // first has unit 0 and second has unit 1, although its index in the list is 2.
    for (int unit = 0; unit < 2; ++unit)
    {
        const auto& uniform = program->uniforms[(size_t) program->findUniform (samplers[(size_t) unit])];
        EXPECT_EQ (program->getTextureUnit (uniform.location), unit) << uniform.name;
    }

    qel::MemoryBlockDescription block;
    program->describeMemoryUsage (block);
    juce::StringArray names;
    for (int i = 0; i < block.properties.size(); ++i)
        names.add (block.properties[i]->name.getValue());
    // A uniform's entry joins its GLSL type, the class that holds its value and its name, so this
    // one text checks all three.
    EXPECT_TRUE (names.contains ("Uniform vec4(Vector4d) tint")) << names.joinIntoString (" | ");
    EXPECT_TRUE (names.contains ("Attribute attribute0"));
    EXPECT_TRUE (names.contains ("Fragment color0"));
}

// The program remembers the value last sent to each uniform and calls OpenGL only when it differs.
// The call counter shows this, while the return value stays true whether or not a call was made.
TEST_F (GLProgramGLTest, AnUnchangedUniformValueMakesNoCall)
{
    auto program = makeDefaultProgram();
    ASSERT_TRUE (program->linkStatus.isSuccess());
    // glUniform calls act on the program in use, so this has to come before the first setUniform.
    functions->useProgram (program->programId);
    Counted<&GLEntryPoints::uniform4f> uniform4f (functions->gl);
    graphics::Vector4d tint (0.25, 0.5, 0.75, 1.0);
    const int index = program->findUniform ("tint");
    EXPECT_TRUE (program->setUniform (*functions, index, tint));
    EXPECT_TRUE (program->setUniform (*functions, index, tint));
    EXPECT_EQ (uniform4f.calls, 1);
    tint.setValue (glm::vec4 (1.0f), false);
    EXPECT_TRUE (program->setUniform (*functions, index, tint));
    EXPECT_EQ (uniform4f.calls, 2);

    GLfloat sent[4] = {};
    // Reads the value back from the driver: the count shows that a call was made, this shows that
    // it carried the new value.
    functions->gl.getUniformfv (program->programId, program->uniforms[(size_t) index].location, sent);
    EXPECT_EQ (sent[0], 1.0f);

    // Values are compared as floats: a NaN is always sent again, a zero of the other sign is not.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The call numbers are running totals that start from the 2 above. The two NaN steps give 3
    // and 4, the zero gives 5, the negative zero compares equal and stays at 5, and the last step
    // changes only w, from 1 to 2, and gives 6.
    const struct
    {
        glm::vec4 value;
        int calls;
    } steps[] = { { glm::vec4 (nan, 1, 1, 1), 3 }, { glm::vec4 (nan, 1, 1, 1), 4 }, { glm::vec4 (0, 1, 1, 1), 5 }, { glm::vec4 (-0.0f, 1, 1, 1), 5 }, { glm::vec4 (0, 1, 1, 2), 6 } };
    for (const auto& step : steps)
    {
        tint.setValue (step.value, false);
        EXPECT_TRUE (program->setUniform (*functions, index, tint));
        EXPECT_EQ (uniform4f.calls, step.calls) << step.value.x << " " << step.value.w;
    }

    // A value of a class that does not fit the uniform and an index below zero are both refused
    // with false.
    qel::Integer wrongKind (3);
    EXPECT_FALSE (program->setUniform (*functions, index, wrongKind));
    EXPECT_FALSE (program->setUniform (*functions, -1, tint));
}

// A sampler uniform holds a unit number, not a texture. The unit is sent once, and a change of
// texture only needs another bind on that unit.
TEST_F (GLProgramGLTest, ASamplerKeepsItsUnitAndRebindsOnlyAChangedTexture)
{
    auto program = makeDefaultProgram();
    ASSERT_TRUE (program->linkStatus.isSuccess());
    functions->useProgram (program->programId);
    graphics::OwnedGLPixel2dBuffer red (*context, "red", opengltest::rgba8(), 4, 4, false);
    graphics::OwnedGLPixel2dBuffer green (*context, "green", opengltest::rgba8(), 4, 4, false);
    graphics::Sampler2d sampler;
    sampler.setPixelBuffer (&red, false);

    const int second = program->findUniform ("second");
    const int unit = program->getTextureUnit (program->uniforms[(size_t) second].location);
    // The counters start after the textures are built, so binds made while creating them are not
    // counted.
    Counted<&GLEntryPoints::bindTexture> bindTexture (functions->gl);
    Counted<&GLEntryPoints::uniform1i> uniform1i (functions->gl);
    EXPECT_TRUE (program->setUniform (*functions, second, sampler));
    EXPECT_TRUE (program->setUniform (*functions, second, sampler));
    // Two calls with the same sampler and texture cost one bind and one uniform call; the second
    // finds nothing to change.
    EXPECT_EQ (bindTexture.calls, 1);
    EXPECT_EQ (uniform1i.calls, 1);
    EXPECT_EQ (functions->getTextureBindings (GL_TEXTURE_2D).getBinding (GL_TEXTURE0 + (GLenum) unit), red.getTextureId());

    sampler.setPixelBuffer (&green, false);
    EXPECT_TRUE (program->setUniform (*functions, second, sampler));
    EXPECT_EQ (bindTexture.calls, 2);
    // Still 1 after the switch to green: the texture on the unit changed, the unit did not.
    EXPECT_EQ (uniform1i.calls, 1);
    EXPECT_EQ (functions->getTextureBindings (GL_TEXTURE_2D).getBinding (GL_TEXTURE0 + (GLenum) unit), green.getTextureId());

    // A sampler of another class than the uniform's texture kind is refused.
    graphics::Sampler3d volume;
    EXPECT_FALSE (program->setUniform (*functions, program->findUniform ("tint"), volume));
}

// An upload has to bind its texture to work on it. Done on a unit that already serves another
// sampler, that would displace the other texture, and the draw would read the wrong image.
TEST_F (GLProgramGLTest, ATextureUploadedForOneSamplerLeavesTheOtherSamplersTextureBound)
{
    auto program = makeDefaultProgram();
    ASSERT_TRUE (program->linkStatus.isSuccess());
    functions->useProgram (program->programId);
    // Different sizes make these two distinct images, each with a texture of its own.
    auto firstImage = drawtest::makePattern (4, 4), secondImage = drawtest::makePattern (8, 8);
    auto firstTexture = context->createColorPixel2dBuffer ({ firstImage.get() }, false);
    auto secondTexture = context->createColorPixel2dBuffer ({ secondImage.get() }, false);
    graphics::Sampler2d firstSampler, secondSampler;
    firstSampler.setPixelBuffer (firstTexture.get(), false);
    secondSampler.setPixelBuffer (secondTexture.get(), false);

    const int first = program->findUniform ("first"), second = program->findUniform ("second");
    ASSERT_TRUE (program->setUniform (*functions, first, firstSampler));
    // By now the first texture is already bound to its unit, so an upload that disturbed it would
    // show in the checks below.
    ASSERT_TRUE (program->setUniform (*functions, second, secondSampler)); // uploads the second texture
    auto& bindings = functions->getTextureBindings (GL_TEXTURE_2D);
    // Turns a uniform's index into the OpenGL unit token: index to location, location to unit, and
    // the unit added to GL_TEXTURE0.
    const auto unitOf = [&] (int uniform) { return GL_TEXTURE0 + (GLenum) program->getTextureUnit (program->uniforms[(size_t) uniform].location); };
    const auto firstName = dynamic_cast<graphics::ColorGLPixel2dBuffer&> (*firstTexture).textureName;
    const auto secondName = dynamic_cast<graphics::ColorGLPixel2dBuffer&> (*secondTexture).textureName;
    // Without these two checks, a texture that was not uploaded would compare 0 with 0 below and
    // pass.
    ASSERT_NE (firstName, 0u);
    ASSERT_NE (secondName, 0u);
    EXPECT_EQ (bindings.getBinding (unitOf (first)), firstName);
    EXPECT_EQ (bindings.getBinding (unitOf (second)), secondName);
    GLint bound = 0;
    // The binding query answers for the active unit, so that unit is selected first. The call goes
    // straight to the entry point and past the unit that functions remembers.
    functions->gl.activeTexture (unitOf (first));
    glGetIntegerv (GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ ((GLuint) bound, firstName); // what OpenGL holds, not only the cache
    // Puts OpenGL back on the unit that functions believes is active; otherwise later binds would
    // go to the wrong one.
    functions->gl.activeTexture (functions->getActiveTexture());
}

/** A driver whose program info log is the test's text. */
struct FakeProgramLog
{
    // The entry points are plain function pointers and cannot carry state, so the text and the
    // real function are kept in static members.
    static inline const char* text = "";
    static inline void (*realGetProgramiv) (GLuint, GLenum, GLint*) = nullptr;
    static void getProgramiv (GLuint program, GLenum name, GLint* value)
    {
        // OpenGL counts the closing zero in the log length, hence the 1 added. Other queries go to
        // the real driver, so the link status and the uniform counts stay true.
        if (name == GL_INFO_LOG_LENGTH)
            *value = (GLint) std::strlen (text) + 1;
        else
            realGetProgramiv (program, name, value);
    }
    static void getProgramInfoLog (GLuint, GLsizei size, GLsizei* length, GLchar* log)
    {
        // The size given includes room for the closing zero. For the 26 characters used below and
        // a buffer of 27, n is 26 and the zero goes to index 26; a smaller buffer cuts the text
        // short. The length reported leaves the zero out, as OpenGL does.
        const auto n = std::min ((GLsizei) std::strlen (text), size - 1);
        std::memcpy (log, text, (size_t) n);
        log[n] = 0;
        *length = n;
    }
};

// A driver may attach a log to a successful link. Such a program must stay usable, with its
// uniforms read, and pass the text on as a warning.
TEST_F (GLProgramGLTest, ALinkWithALogIsUsableWithAWarning)
{
    auto& gl = functions->gl;
    const auto savedGetProgramiv = gl.getProgramiv;
    const auto savedGetProgramInfoLog = gl.getProgramInfoLog;
    FakeProgramLog::text = "warning: something to note";
    // Has to be stored before the entry point is replaced, or the fake would forward to itself
    // without end.
    FakeProgramLog::realGetProgramiv = gl.getProgramiv;
    gl.getProgramiv = &FakeProgramLog::getProgramiv;
    gl.getProgramInfoLog = &FakeProgramLog::getProgramInfoLog;
    auto program = makeDefaultProgram();
    // Restored as soon as the program is built, before any check, so the program's clean-up and
    // whatever else uses this table meet the real driver.
    gl.getProgramiv = savedGetProgramiv;
    gl.getProgramInfoLog = savedGetProgramInfoLog;

    EXPECT_TRUE (program->linkStatus.isWarning());
    EXPECT_EQ (program->linkStatus.getMessage(), "warning: something to note");
    EXPECT_NE (program->programId, 0u);
    EXPECT_FALSE (program->uniforms.empty());
}

TEST_F (GLProgramGLTest, AFailedLinkReleasesTheProgram)
{
    // Each shader compiles on its own; the missing main shows only at the link, which is the step
    // under test.
    const char* const mismatched = "#version 330\nout vec4 color0;\nvoid helper() { color0 = vec4 (1.0); }\n"; // no main
    auto program = drawtest::makeProgram (*context, vertexSource, mismatched, { "attribute0" });
    EXPECT_TRUE (program->linkStatus.isError());
    EXPECT_FALSE (program->linkStatus.getMessage().isEmpty());
    EXPECT_EQ (program->programId, 0u);
    EXPECT_TRUE (program->uniforms.empty());
    EXPECT_TRUE (program->shaders.empty());
    // The failed link has already released the program, so this is a second release. It has to
    // cope with id 0 and still empty the attribute table.
    program->release(); // on id 0: only the tables
    EXPECT_TRUE (program->attributeNames.empty());
}

TEST_F (GLProgramGLTest, ValidationIsSkipped)
{
    // This program was never created, yet validate returns true: it reports a warning status and
    // does not judge the program.
    graphics::GLProgram program;
    EXPECT_EQ (program.validationStatus.getMessage(), "program not yet validated");
    EXPECT_TRUE (program.validate (*qel::getExecutionContext(), *functions));
    EXPECT_TRUE (program.validationStatus.isWarning());
    EXPECT_EQ (program.validationStatus.getMessage(), "skipped (Release)");
}

//==============================================================================
/** The bytes of a program binary file: format and length little-endian, then the binary. */
juce::MemoryBlock makeBinaryFile (graphics::GLFunctions& functions, GLuint program)
{
    GLint length = 0;
    // This length sizes the buffer; the bytes really written are counted separately below. The 8
    // extra bytes are the header, two numbers of four bytes each.
    functions.gl.getProgramiv (program, GL_PROGRAM_BINARY_LENGTH, &length);
    juce::MemoryBlock bytes ((size_t) length + 8, true);
    GLenum format = 0;
    GLsizei written = 0;
    functions.gl.getProgramBinary (program, length, &written, &format, static_cast<char*> (bytes.getData()) + 8);
    auto* header = static_cast<std::uint8_t*> (bytes.getData());
    for (int i = 0; i < 4; ++i)
    {
        // Lowest byte first, whatever the byte order of the machine. A length of 300, which is
        // 0x12C, is stored as 2C 01 00 00.
        header[i] = (std::uint8_t) (format >> (8 * i));
        header[4 + i] = (std::uint8_t) ((std::uint32_t) written >> (8 * i));
    }
    // Trims the block to what was written, because the loader compares the file's length with the
    // one in the header and refuses a file that does not match.
    bytes.setSize ((size_t) written + 8);
    return bytes;
}

TEST_F (GLProgramGLTest, ABinaryFileLoadsAndAShortOneFails)
{
    // OpenGL lets a driver offer no binary formats at all, so this is a skip and not a failure.
    if (! functions->hasProgramBinaries())
        GTEST_SKIP() << "the driver offers no program binary format";
    auto linked = makeDefaultProgram();
    ASSERT_TRUE (linked->linkStatus.isSuccess());
    const auto bytes = makeBinaryFile (*functions, linked->programId);
    ASSERT_GT (bytes.getSize(), 8u);

    // Only the unique name is needed here: it becomes a folder for several files, which is why it
    // is deleted with its contents at the end.
    juce::TemporaryFile folder;
    ASSERT_TRUE (folder.getFile().createDirectory());
    const auto file = folder.getFile().getChildFile ("1a2b.shdr");
    ASSERT_TRUE (file.replaceWithData (bytes.getData(), bytes.getSize()));

    // A binary brings no shader sources, so the names of attributes and outputs are given by the
    // description.
    graphics::ProgramDescription description;
    description.attributeNames = { "attribute0" };
    description.fragmentOutputNames = { "color0" };
    graphics::GLProgram loaded;
    ASSERT_TRUE (loaded.create (*context, description, file)) << loaded.linkStatus.getMessage();
    // With no shaders to be named after, the program takes the name of its file.
    EXPECT_EQ (loaded.getName(), "1a2b.shdr");
    EXPECT_GE (loaded.findUniform ("tint"), 0);
    EXPECT_TRUE (loaded.fragmentOutputs.empty()); // no attached shader to ask

    // The program saves itself in the same format.
    const auto saved = folder.getFile().getChildFile ("saved.shdr");
    // Collects what is reported from here on. The failed loads below leave their messages in
    // linkStatus, and the last check confirms that none of them is reported as an error too.
    opengltest::ReportRecorder recorder;
    EXPECT_TRUE (linked->saveToShaderFile (*qel::getExecutionContext(), saved));
    graphics::GLProgram reloaded;
    // Loading the saved file shows that it has the layout the loader expects, the same one that
    // makeBinaryFile builds by hand.
    EXPECT_TRUE (reloaded.create (*context, description, saved)) << reloaded.linkStatus.getMessage();

    const auto truncated = folder.getFile().getChildFile ("short.shdr");
    // One byte less than the header promises: with a length of n, only n - 1 bytes follow it.
    ASSERT_TRUE (truncated.replaceWithData (bytes.getData(), bytes.getSize() - 1));
    graphics::GLProgram shortOne;
    EXPECT_FALSE (shortOne.create (*context, description, truncated));
    EXPECT_EQ (shortOne.linkStatus.getMessage(), "Unexpected file length in " + truncated.getFullPathName());
    EXPECT_NE (shortOne.programId, 0u); // the empty program stays until released

    const auto empty = folder.getFile().getChildFile ("empty.shdr");
    // An empty file is too short even for the 8 bytes of the header, and gives the same message as
    // a truncated one.
    ASSERT_TRUE (empty.create());
    graphics::GLProgram emptyOne;
    EXPECT_FALSE (emptyOne.create (*context, description, empty));
    EXPECT_EQ (emptyOne.linkStatus.getMessage(), "Unexpected file length in " + empty.getFullPathName());

    // Only the path is made, no file, so the failure comes from opening it and has a message of
    // its own.
    const auto missing = folder.getFile().getChildFile ("missing.shdr");
    graphics::GLProgram missingOne;
    EXPECT_FALSE (missingOne.create (*context, description, missing));
    EXPECT_EQ (missingOne.linkStatus.getMessage(), "Could not open file " + missing.getFullPathName());
    EXPECT_FALSE (recorder.lines.joinIntoString ("\n").contains ("Error")) << recorder.lines.joinIntoString ("\n");
    folder.getFile().deleteRecursively();
}

// A program that was never created has no binary to write. Saving returns false and reports
// exactly one line; this error goes to the report, unlike those of loading, which stay in the
// program's status.
TEST_F (GLProgramGLTest, SavingWithoutABinaryReportsIt)
{
    graphics::GLProgram unlinked;
    opengltest::ReportRecorder recorder;
    EXPECT_FALSE (unlinked.saveToShaderFile (*qel::getExecutionContext(), juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("never.shdr")));
    EXPECT_EQ (recorder.lines, opengltest::lines ({ "Error: saveToShaderFile failure: bad binary length" }));
}

//==============================================================================
TEST (GLProgram, TypeNamesCoverTheDriversTypeTokens)
{
    const auto& tokens = graphics::GLProgram::getNamedTypes();
    EXPECT_EQ (tokens.size(), 107u);
    EXPECT_TRUE (std::is_sorted (tokens.begin(), tokens.end()));
    // Finding equal neighbours proves that there are no duplicates only because the line above has
    // shown the list to be sorted.
    EXPECT_EQ (std::adjacent_find (tokens.begin(), tokens.end()), tokens.end());
    // One or more samples from each family of types: scalars, vectors, matrices, samplers, images
    // and the counter. The last two tokens name no GLSL type known to the table and get the
    // placeholder text.
    struct Case
    {
        GLenum token;
        const char* name;
    };
    const Case cases[] = {
        { GL_INT, "int" },
        { GL_UNSIGNED_INT, "unsigned int" },
        { GL_FLOAT, "float" },
        { GL_DOUBLE, "double" },
        { GL_FLOAT_VEC4, "vec4" },
        { GL_FLOAT_MAT4x3, "mat4x3" },
        { GL_DOUBLE_MAT2x4, "dmat2x4" },
        { GL_SAMPLER_2D_RECT_SHADOW, "sampler2DRectShadow" },
        { GL_UNSIGNED_INT_SAMPLER_BUFFER, "usamplerBuffer" },
        { GL_SAMPLER_CUBE_MAP_ARRAY, "samplerCubeArray" },
        { GL_INT_IMAGE_2D_MULTISAMPLE_ARRAY, "iimage2DMSArray" },
        { GL_UNSIGNED_INT_SAMPLER_2D_MULTISAMPLE_ARRAY, "usampler2DMSArray" },
        { GL_UNSIGNED_INT_ATOMIC_COUNTER, "atomic_uint" },
        { GL_BYTE, "<unkown type>" },
        { 0, "<unkown type>" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (graphics::GLProgram::getTypeName (c.token), c.name) << c.token;
    EXPECT_TRUE (graphics::GLProgram::isSamplerType (GL_INT_SAMPLER_2D_MULTISAMPLE));
    EXPECT_TRUE (graphics::GLProgram::isSamplerType (GL_SAMPLER_BUFFER));
    // Image types have names in the table but are not samplers, so linking gives them no texture
    // unit from the samplers' count.
    EXPECT_FALSE (graphics::GLProgram::isSamplerType (GL_IMAGE_2D));
    EXPECT_FALSE (graphics::GLProgram::isSamplerType (GL_FLOAT));
}

} // namespace gLProgramGLTest
