// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "OpenGLTestSupport.h"

#include "Libraries/Graphics/Buffer/TransformFeedback.h"
#include "Libraries/Graphics/OpenGL/GLBuffer.h"
#include "Libraries/Graphics/OpenGL/GLBufferAdapter.h"
#include "Libraries/Graphics/OpenGL/GLBufferManager.h"
#include "Libraries/Graphics/OpenGL/GLFrameBuffer.h"
#include "Libraries/Graphics/OpenGL/GLTransformFeedback.h"
#include "Libraries/Graphics/OpenGL/SamplingParametersManager.h"
#include "Libraries/Graphics/OpenGL/TransformFeedbackManager.h"
#include "Libraries/Graphics/Type/SamplingParameters.h"

#include <cstring>

namespace gLSamplerAndTransformFeedbackGLTest
{
using namespace graphics;

// Asks GL itself instead of the record, so the tests compare what the sampler object really holds.
// GL writes nothing when it rejects a query, and the result is then 0.
GLint samplerParameter (GLuint sampler, GLenum name)
{
    GLint value = 0;
    glGetSamplerParameteriv (sampler, name, &value);
    return value;
}

using GLSamplerGLTest = opengltest::OpenGLContextTest;

TEST_F (GLSamplerGLTest, MinificationFiltersFollowTheMipmapsOfTheTexture)
{
    SamplingParameters sampling;
    sampling.setWrapModes (TextureWrapMode::repeat, TextureWrapMode::mirroredRepeat);
    // The second argument tells whether the texture to be sampled has mipmaps. It picks the
    // minification filter, while magnification has no mipmap variant in GL and depends on the
    // sampling parameters alone.
    auto* sampler = context->getSamplingParameters (sampling, true);
    ASSERT_NE (sampler, nullptr);
    ASSERT_NE (sampler->getGLName(), 0u);
    EXPECT_EQ (samplerParameter (sampler->getGLName(), GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_LINEAR);
    EXPECT_EQ (samplerParameter (sampler->getGLName(), GL_TEXTURE_MAG_FILTER), GL_LINEAR);
    EXPECT_EQ (samplerParameter (sampler->getGLName(), GL_TEXTURE_WRAP_S), GL_REPEAT);
    EXPECT_EQ (samplerParameter (sampler->getGLName(), GL_TEXTURE_WRAP_T), GL_MIRRORED_REPEAT);
    EXPECT_EQ (samplerParameter (sampler->getGLName(), GL_TEXTURE_COMPARE_MODE), GL_NONE);

    // The parameters change after their record was made. The next call must return the same record
    // and also bring its GL sampler up to date, so a caller has to ask again after a change before
    // relying on the sampler.
    sampling.setFilters (false, false);
    EXPECT_EQ (context->getSamplingParameters (sampling, true), sampler);
    EXPECT_EQ (samplerParameter (sampler->getGLName(), GL_TEXTURE_MIN_FILTER), GL_NEAREST_MIPMAP_NEAREST);
    EXPECT_EQ (samplerParameter (sampler->getGLName(), GL_TEXTURE_MAG_FILTER), GL_NEAREST);

    // Used for a texture without mipmaps, the same record is applied again.
    context->getSamplingParameters (sampling, false);
    // Still the nearest filter set above, now without its mipmap part. A mipmap filter on a
    // texture that has only level 0 would make that texture incomplete in GL.
    EXPECT_EQ (samplerParameter (sampler->getGLName(), GL_TEXTURE_MIN_FILTER), GL_NEAREST);
    EXPECT_FALSE (sampler->isMipmapped());
}

TEST_F (GLSamplerGLTest, AnisotropyIsClampedToTheDriverAndTheFirstLoweringIsReported)
{
    // The renderer's name decides which path is taken: with llvmpipe the workaround has to be
    // switched off first, with others the test starts at the capability check below.
    const bool llvmpipe = std::string (functions->getRenderer()).find ("llvmpipe") != std::string::npos;
    if (llvmpipe)
    {
        // Its filter blurs texels drawn one to one, so it is left off unless the workaround is.
        EXPECT_FALSE (functions->hasAnisotropicFiltering());
        EXPECT_EQ (functions->getMaxAnisotropy(), 1.0f);
        // The capabilities are forgotten after the switch because they were already queried with
        // the workaround on. Without that step the assertion below could still see the earlier
        // answer.
        functions->workarounds.setEnabled ("llvmpipeAnisotropicFilteringBlurs", false);
        functions->forgetCapabilities();
    }
    ASSERT_TRUE (functions->hasAnisotropicFiltering());
    // Kept as an integer, because it is compared with integer sampler parameters and also forms
    // part of the expected warning text.
    const auto maximum = (GLint) functions->getMaxAnisotropy();
    // The flag is static and outlives a single test. If an earlier lowering had already set it, no
    // warning would reach the recorder and the comparison of lines would fail.
    GLSamplingParameters::anisotropyWarningGiven = false;
    opengltest::ReportRecorder recorder;
    // Three separate objects, so that each gets a sampler of its own. Two of them exceed the
    // limit, which is what shows that the second lowering stays silent.
    SamplingParameters tooMuch, alsoTooMuch, none;
    // With a maximum of 16 this asks for 32, and the sampler must end up with 16.
    tooMuch.anisotropy.setValue (maximum * 2, true);
    alsoTooMuch.anisotropy.setValue (maximum * 2, true);
    // Zero lies below the smallest value GL accepts for anisotropy, so the sampler is expected to
    // get 1.
    none.anisotropy.setValue (0, true);
    EXPECT_EQ (samplerParameter (context->getSamplingParameters (tooMuch, false)->getGLName(), GL_TEXTURE_MAX_ANISOTROPY_EXT), maximum);
    EXPECT_EQ (samplerParameter (context->getSamplingParameters (alsoTooMuch, false)->getGLName(), GL_TEXTURE_MAX_ANISOTROPY_EXT), maximum);
    EXPECT_EQ (samplerParameter (context->getSamplingParameters (none, false)->getGLName(), GL_TEXTURE_MAX_ANISOTROPY_EXT), 1);
    // One warning block for two lowered samplers: the first lowering sets the flag and the second
    // finds it set. Raising 0 to 1 is not reported either.
    EXPECT_EQ (recorder.lines, opengltest::lines ({ "[SamplingParameters", "Warning: Your hardware maximum texture anisotropy is " + juce::String (maximum), "]" }));
    if (llvmpipe)
    {
        EXPECT_EQ (maximum, 16);
        // Puts the workaround back and drops the capabilities that were found without it, in the
        // same order as above.
        functions->workarounds.setEnabled ("llvmpipeAnisotropicFilteringBlurs", true);
        functions->forgetCapabilities();
    }
}

TEST_F (GLSamplerGLTest, ADeletedRecordTakesItsSamplerWithItEvenWhereItIsBound)
{
    // Allocated on the heap so that the test chooses the moment of deletion while the context is
    // still current.
    auto* sampling = new SamplingParameters();
    const auto name = context->getSamplingParameters (*sampling, false)->getGLName();
    // The active unit is 1 while the sampler is bound to unit 3. Cleaning up must therefore reach
    // a unit that is not active, and must leave the active one as it was.
    functions->setActiveTexture (GL_TEXTURE1);
    functions->bindSampler (GL_TEXTURE3, name);
    delete sampling;
    EXPECT_EQ (context->getSamplingParametersManager().size(), 0u);
    EXPECT_FALSE (glIsSampler (name));
    // GL resets the binding of a deleted sampler to 0 by itself, and the binding reported by
    // functions has to agree with it.
    EXPECT_EQ (functions->getSamplerBinding (GL_TEXTURE3), 0u);
    EXPECT_EQ (functions->getActiveTexture(), (GLenum) GL_TEXTURE1);
}

//==============================================================================
/** A program writing, for vertex i, (i, 2i, 3i, 1) into the varying "captured". */
GLuint makeCaptureProgram (GLFunctions& functions)
{
    const char* source = "#version 330 core\n"
                         "out vec4 captured;\n"
                         "void main()\n"
                         "{\n"
                         "    float i = float (gl_VertexID);\n"
                         "    captured = vec4 (i, 2.0 * i, 3.0 * i, 1.0);\n"
                         "    gl_Position = vec4 (0.0, 0.0, 0.0, 1.0);\n"
                         "}\n";
    // A vertex shader is enough, since the draws are captured with rasterization discarded and no
    // fragment is ever shaded.
    const auto shader = functions.gl.createShader (GL_VERTEX_SHADER);
    functions.gl.shaderSource (shader, 1, &source, nullptr);
    functions.gl.compileShader (shader);
    const auto program = functions.gl.createProgram();
    functions.gl.attachShader (program, shader);
    const char* varyings[] = { "captured" };
    // Must come before linking, because GL takes up the list of captured varyings only at link
    // time. Interleaved capture of this one vec4 writes 16 bytes for each vertex.
    functions.gl.transformFeedbackVaryings (program, 1, varyings, GL_INTERLEAVED_ATTRIBS);
    functions.gl.linkProgram (program);
    // The shader is still attached, so GL only marks it here and frees it together with the
    // program.
    functions.gl.deleteShader (shader);
    GLint linked = 0;
    functions.gl.getProgramiv (program, GL_LINK_STATUS, &linked);
    // A failed link gives 0, which the fixture turns into a fatal failure before it uses the
    // program.
    return linked != 0 ? program : 0;
}

/** A buffer array of one GL buffer adapter of 8 vec4s, designated by a transform feedback; the
    capture program current and a vertex array bound. */
class GLTransformFeedbackGLTest : public opengltest::OpenGLContextTest
{
protected:
    void SetUp() override
    {
        OpenGLContextTest::SetUp();
        // A skip or fatal failure in the base class only returns from the base method. Without
        // this check the lines below would run with no usable context.
        if (IsSkipped() || HasFatalFailure())
            return;
        program = makeCaptureProgram (*functions);
        ASSERT_NE (program, 0u);
        functions->useProgram (program);
        functions->gl.genVertexArrays (1, &vertexArray);
        functions->bindVertexArray (vertexArray);
        // A surfaceless context has no default frame buffer: even discarded draws need one.
        auto* target = context->createManagedFrameBuffer (*opengltest::makeParameters (4, 4, RenderTargetType::buffer, false), nullptr, "target");
        ASSERT_TRUE (target->bind());
        adapter = new GLBufferAdapter (*context, context->getBufferManager(), "captured", nullptr);
        // Room for 8 vertices of 16 bytes, 128 bytes in all. The largest capture in these tests is
        // 5 vertices; a test that records more has to enlarge this.
        adapter->getBuffer()->allocate (8 * 16, nullptr, BufferType::transformFeedback, BufferUsage::dynamicCopy);
        array.addBuffer (qel::BufferLayout (4, qel::BufferComponentType::float32, 0, 0), false);
        array.setSharedBuffer (adapter);
        feedback.bufferArray.set (&array, true);
    }

    void TearDown() override
    {
        // The program stays 0 when SetUp stopped early, and then there is nothing to undo here.
        // Each object is unbound before it is deleted, since GL would keep a program alive for as
        // long as it is current.
        if (program != 0)
        {
            functions->useProgram (0);
            functions->gl.deleteProgram (program);
            functions->bindVertexArray (0);
            functions->gl.deleteVertexArrays (1, &vertexArray);
        }
        // The captured buffer releases its GL name while the context still exists.
        array.clear (false);
        OpenGLContextTest::TearDown();
    }

    /** The captured floats. */
    std::vector<float> captured (int count)
    {
        // Four floats for each vertex, so count is in vertices. The values start at zero and stay
        // so if the buffer cannot be locked.
        std::vector<float> values ((size_t) count * 4);
        const auto* bytes = adapter->lockForReading();
        if (bytes != nullptr)
            std::memcpy (values.data(), bytes, values.size() * sizeof (float));
        adapter->unlockForReading (bytes);
        return values;
    }

    // Zero means not made yet; TearDown relies on that for the program.
    GLuint program = 0, vertexArray = 0;
    GLBufferAdapter* adapter = nullptr; // held by the array
    // Declared before the transform feedback that designates it, and so destroyed after it.
    qel::BufferArray array;
    TransformFeedback feedback;
};

TEST_F (GLTransformFeedbackGLTest, ThreePointsAreCapturedAndCounted)
{
    auto* record = context->getTransformFeedbackManager().getUpToDate (*functions, feedback);
    ASSERT_NE (record, nullptr);
    // The last argument asks whether to rasterize as well. With false, begin turns rasterization
    // off and end must turn it on again, as the checks around the draw show.
    ASSERT_TRUE (record->begin (*functions, PrimitiveType::points, false));
    EXPECT_FALSE (functions->isRasterizationEnabled());
    EXPECT_FALSE (record->rebind (*functions, &array)); // refused while recording
    functions->gl.drawArrays (GL_POINTS, 0, 3);
    ASSERT_TRUE (record->end (*functions));
    EXPECT_TRUE (functions->isRasterizationEnabled());

    // Starting at -1 tells a count that was really written from one left untouched.
    std::int64_t generated = -1, written = -1;
    ASSERT_TRUE (record->getVertexCounts (*functions, generated, written));
    EXPECT_EQ (generated, 3);
    EXPECT_EQ (written, 3);
    // Vertex i gives (i, 2i, 3i, 1), so vertex 2 gives 2, 4, 6, 1.
    EXPECT_EQ (captured (3), (std::vector<float> { 0, 0, 0, 1, 1, 2, 3, 1, 2, 4, 6, 1 }));
    EXPECT_EQ (glGetError(), (GLenum) GL_NO_ERROR);
}

TEST_F (GLTransformFeedbackGLTest, CountsAddTheSegmentsAroundAPause)
{
    auto* record = context->getTransformFeedbackManager().getUpToDate (*functions, feedback);
    ASSERT_NE (record, nullptr);
    ASSERT_TRUE (record->begin (*functions, PrimitiveType::points, false));
    functions->gl.drawArrays (GL_POINTS, 0, 3);
    // Pausing and resuming splits the recording in two. The counts must cover both parts, 3 + 2 =
    // 5, and the second part must continue in the buffer where the first stopped.
    ASSERT_TRUE (record->pause (*functions));
    ASSERT_TRUE (record->resume (*functions));
    functions->gl.drawArrays (GL_POINTS, 0, 2);
    ASSERT_TRUE (record->end (*functions));
    std::int64_t generated = 0, written = 0;
    ASSERT_TRUE (record->getVertexCounts (*functions, generated, written));
    EXPECT_EQ (generated, 5);
    EXPECT_EQ (written, 5);
    // Index 16 is the first component of the fifth vertex, 4 vertices times 4 floats. gl_VertexID
    // starts again at 0 with the second draw, hence 1 and not 4.
    EXPECT_EQ (captured (5)[16], 1.0f); // vertex 1 of the second segment, after the first three
    // At least one pair of queries for each of the two segments.
    EXPECT_GE (record->getNumQueryPairs(), 2u);
    EXPECT_EQ (glGetError(), (GLenum) GL_NO_ERROR);
}

TEST_F (GLTransformFeedbackGLTest, TheRecordFollowsItsBufferArrayAndGoesWithTheTransformFeedback)
{
    auto& manager = context->getTransformFeedbackManager();
    auto* transformFeedback = new TransformFeedback();
    transformFeedback->bufferArray.set (&array, true);
    auto* record = manager.getUpToDate (*functions, *transformFeedback);
    ASSERT_NE (record, nullptr);
    EXPECT_EQ (record->getBufferArray(), &array);
    // Takes both the array and its change count, so the record can tell whether it is still
    // current without touching GL.
    EXPECT_FALSE (record->needsRebind (&array, transformFeedback->bufferArray.getNumChanges()));

    qel::BufferArray other;
    other.addBuffer (qel::BufferLayout (4, qel::BufferComponentType::float32, 0, 0), false);
    other.setSharedBuffer (adapter);
    // Another array over the same adapter. The record is kept and bound anew, so pointers to it
    // stay valid across the change.
    transformFeedback->bufferArray.set (&other, true);
    EXPECT_EQ (manager.getUpToDate (*functions, *transformFeedback), record);
    EXPECT_EQ (record->getBufferArray(), &other);

    // Read before the deletion, because the record goes away with its transform feedback.
    const auto name = record->getGLName();
    delete transformFeedback; // on the context's thread: released at once
    EXPECT_EQ (manager.size(), 0u);
    EXPECT_FALSE (glIsTransformFeedback (name));
}

TEST_F (GLTransformFeedbackGLTest, BuffersThatCannotBeBoundLeaveNoRecord)
{
    // An odd offset.
    qel::BufferArray odd;
    // GL requires the start of a transform feedback range to be a multiple of 4 bytes, which 3 is
    // not.
    odd.addBuffer (qel::BufferLayout (4, qel::BufferComponentType::float32, 3, 16), false);
    odd.addBuffer (qel::BufferLayout (1, qel::BufferComponentType::float32, 0, 16), false);
    odd.get (0)->buffer.set (adapter, false);
    odd.get (1)->buffer.set (new GLBufferAdapter (*context, context->getBufferManager(), "other", nullptr), false);
    odd.get (1)->getBuffer()->addReference(); // kept for the second case below
    TransformFeedback bad;
    bad.bufferArray.set (&odd, true);
    EXPECT_EQ (context->getTransformFeedbackManager().getUpToDate (*functions, bad), nullptr);
    // The manager must not keep a record whose buffers could not be bound.
    EXPECT_EQ (context->getTransformFeedbackManager().size(), 0u);

    // A main-memory buffer is not on the GPU.
    qel::BufferArray memory;
    memory.addBuffer (qel::BufferLayout (4, qel::BufferComponentType::float32, 0, 0), false);
    memory.setSharedBuffer (new qel::Float32Buffer());
    // Used directly, without the manager, to see the result of initialize itself. After a failure
    // the name is 0, and begin refuses because there is no buffer array.
    GLTransformFeedback record (*context);
    EXPECT_FALSE (record.initialize (*functions, &memory));
    EXPECT_EQ (record.getGLName(), 0u);
    EXPECT_FALSE (record.initialize (*functions, nullptr));
    EXPECT_FALSE (record.begin (*functions, PrimitiveType::points, true)); // no buffer array
    // Gives back the reference taken above; the array still holds the buffer at this point.
    odd.get (1)->getBuffer()->releaseReference (false);
}

TEST_F (GLTransformFeedbackGLTest, OnlyPointsLinesAndTrianglesAreRecorded)
{
    GLTransformFeedback record (*context);
    ASSERT_TRUE (record.initialize (*functions, &array));
    // GL begins a transform feedback only with points, lines or triangles, so a strip is refused
    // before anything is recorded.
    EXPECT_FALSE (record.begin (*functions, PrimitiveType::lineStrip, true));
    std::int64_t generated = -1, written = -1;
    // Having no recording is not an error: the call succeeds and replaces -1 with 0.
    EXPECT_TRUE (record.getVertexCounts (*functions, generated, written)); // nothing recorded yet
    EXPECT_EQ (generated, 0);
    EXPECT_TRUE (record.release (*functions));
    // The first call gave up the GL object, and false reports that there was nothing left to
    // release.
    EXPECT_FALSE (record.release (*functions));
}

} // namespace gLSamplerAndTransformFeedbackGLTest
