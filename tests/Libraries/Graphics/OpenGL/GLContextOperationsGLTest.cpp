// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "DrawTestSupport.h"

#include "Libraries/Framework/Buffer/BufferArray.h"
#include "Libraries/Framework/Buffer/VectorBuffer.h"
#include "Libraries/Graphics/Buffer/TransformFeedback.h"
#include "Libraries/Graphics/Context/GraphicsTimeRing.h"
#include "Libraries/Graphics/OpenGL/GLBuffer.h"
#include "Libraries/Graphics/OpenGL/GLBufferAdapter.h"
#include "Libraries/Graphics/OpenGL/GLBufferManager.h"
#include "Libraries/Graphics/OpenGL/GLFrameBuffer.h"
#include "Libraries/Graphics/OpenGL/GLPixel2dBuffer.h"
#include "Libraries/Graphics/OpenGL/GLResampledFrameBuffer.h"

#include <chrono>
#include <thread>
#include <vector>

namespace gLContextOperationsGLTest
{
using drawtest::Counted;
using graphics::GLEntryPoints;
using namespace graphics;

// The tests run the graphics context against a live OpenGL context and judge it in three ways: by
// the state cached in `functions`, by pixels or state read back from the driver, and by how often
// single entry points were called, which Counted records. Tests that draw first make a 16×16
// target and bind it, since clears, draws and readPixel work on the bound frame buffer. A counter
// or log is set up just before the step it measures, so that earlier set-up calls stay out of its
// totals.
class GLContextOperationsGLTest : public opengltest::OpenGLContextTest
{
protected:
    /** A 16×16 rgba8 frame buffer with a depth buffer, bound. */
    GLFrameBuffer* bindTarget()
    {
        auto* frameBuffer = context->createManagedFrameBuffer (*opengltest::makeParameters (16, 16, RenderTargetType::pixel2dBuffer, true), nullptr, "Target");
        // A failed creation and a failed bind both come back as null, so the caller's one
        // ASSERT_NE stops the test in either case.
        if (frameBuffer == nullptr || ! frameBuffer->bind())
            return nullptr;
        return frameBuffer;
    }
};

TEST_F (GLContextOperationsGLTest, ClearColourIsPremultipliedAndAnUnchangedOneOnlyClears)
{
    ASSERT_NE (bindTarget(), nullptr);
    // Counting starts after the target is bound, so calls made while binding it do not show up in
    // the totals.
    Counted<&GLEntryPoints::clearColor> clearColor (functions->gl);
    Counted<&GLEntryPoints::clear> clear (functions->gl);
    // The three colour components are multiplied by alpha before they reach GL: (1, 0.5, 0) at
    // alpha 0.5 becomes (0.5, 0.25, 0), and alpha itself stays 0.5.
    context->clearColor (1.0f, 0.5f, 0.0f, 0.5f);
    EXPECT_EQ (functions->getClearColor(), (std::array<float, 4> { 0.5f, 0.25f, 0.0f, 0.5f }));
    const auto pixel = readPixel (3, 3);
    // 0.5 × 255 is 127.5 and 0.25 × 255 is 63.75. The tolerance of 1 below lets a driver round the
    // half either way, to 127 or 128.
    const std::array<int, 4> expected { 128, 64, 0, 128 };
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NEAR ((int) pixel[i], expected[i], 1) << i;
    EXPECT_EQ (clearColor.calls, 1);
    EXPECT_EQ (clear.calls, 1);

    // The cache already holds this colour, so glClearColor is skipped and its count stays at 1.
    // The clear itself has to run again, which takes its count to 2.
    context->clearColor (1.0f, 0.5f, 0.0f, 0.5f);
    EXPECT_EQ (clearColor.calls, 1);
    EXPECT_EQ (clear.calls, 2);
}

TEST_F (GLContextOperationsGLTest, DepthClearsAndTestsKeepTheDepthWriteMaskAsSet)
{
    ASSERT_NE (bindTarget(), nullptr);
    // The first flag chooses between a less-than and an always-passing test, the second switches
    // depth writes. Here that means GL_LESS, mask off and test on.
    context->setDepthTest (true, false);
    EXPECT_EQ (functions->getDepthFunc(), (GLenum) GL_LESS);
    EXPECT_FALSE (functions->getDepthMask());
    EXPECT_TRUE (functions->isEnabled (GL_DEPTH_TEST));
    // Always passing and writing nothing is the test switched off; function and mask stay.
    context->setDepthTest (false, false);
    EXPECT_FALSE (functions->isEnabled (GL_DEPTH_TEST));
    EXPECT_EQ (functions->getDepthFunc(), (GLenum) GL_LESS);
    EXPECT_FALSE (functions->getDepthMask());

    // The clear needs depth writes: switched on for it, off again afterwards.
    context->clearDepth();
    EXPECT_FALSE (functions->getDepthMask());
    // Starts at 0 so that a read that writes nothing cannot pass for the cleared depth of 1.
    float depth = 0;
    // glReadPixels takes its data from the read binding, so the frame buffer that was cleared
    // through the draw binding must be bound for reading too.
    functions->bindReadFrameBuffer (functions->getDrawFrameBuffer());
    functions->gl.readPixels (1, 1, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    EXPECT_FLOAT_EQ (depth, 1.0f);

    // Both start as true, so the two false values checked below can only come from the exchange
    // writing the previous state into them.
    bool less = true, write = true;
    // Hands back the old pair and sets the new one in a single call. The old pair is (false,
    // false) although the cached function is still GL_LESS, because a disabled test counts as
    // always passing and writing nothing.
    context->exchangeDepthTest (less, write, true, true);
    EXPECT_FALSE (less);
    EXPECT_FALSE (write);
    EXPECT_EQ (functions->getDepthFunc(), (GLenum) GL_LESS);
    EXPECT_TRUE (functions->getDepthMask());
    EXPECT_TRUE (functions->isEnabled (GL_DEPTH_TEST));

    // Writing depth needs the test on, even when it always passes.
    context->setDepthTest (false, true);
    // Unlike the (false, false) case above, the test stays enabled here, so the function does
    // matter and has to move from GL_LESS to GL_ALWAYS.
    EXPECT_EQ (functions->getDepthFunc(), (GLenum) GL_ALWAYS);
    EXPECT_TRUE (functions->isEnabled (GL_DEPTH_TEST));
}

TEST_F (GLContextOperationsGLTest, AnExchangedDepthTestThatWasOffIsRestoredOff)
{
    ASSERT_NE (bindTarget(), nullptr);
    // The context's own start: the test off, with a less-than function and depth writes on.
    functions->disable (GL_DEPTH_TEST);
    functions->setDepthFunc (GL_LESS);
    functions->setDepthMask (true);

    bool less = true, write = true;
    // The old state must read as (false, false) even though the function is GL_LESS and the mask
    // is on. Reporting those two values as they stand would make the later restore switch the test
    // on.
    context->exchangeDepthTest (less, write, true, true);
    EXPECT_TRUE (functions->isEnabled (GL_DEPTH_TEST));
    EXPECT_FALSE (less);
    EXPECT_FALSE (write);

    // Switched off again without touching what does nothing while it is off.
    Counted<&GLEntryPoints::depthFunc> depthFunc (functions->gl);
    Counted<&GLEntryPoints::depthMask> depthMask (functions->gl);
    // Passing the exchanged pair back is how a caller restores the earlier state. (false, false)
    // leads to a plain disable, so the function and mask counts both stay at 0.
    context->setDepthTest (less, write);
    EXPECT_FALSE (functions->isEnabled (GL_DEPTH_TEST));
    EXPECT_EQ (depthFunc.calls, 0);
    EXPECT_EQ (depthMask.calls, 0);
}

TEST_F (GLContextOperationsGLTest, CullingWindingBlendingAndPixelStoreGoThroughTheCache)
{
    // Setting a face before switching culling off shows that `none` only disables GL_CULL_FACE and
    // leaves the selected face at GL_FRONT.
    context->setCullingMode (CullingMode::front);
    context->setCullingMode (CullingMode::none);
    EXPECT_FALSE (functions->isEnabled (GL_CULL_FACE));
    EXPECT_EQ (functions->getCullFace(), (GLenum) GL_FRONT); // left as it was

    // Both orders are set and checked, so a query that returned one fixed answer would fail.
    context->setWindingOrder (WindingOrder::clockwise);
    EXPECT_TRUE (context->isWindingOrderClockwise());
    context->setWindingOrder (WindingOrder::counterClockwise);
    EXPECT_FALSE (context->isWindingOrderClockwise());

    // The arguments are the colour and alpha equations, then source and destination factors for
    // colour, then the same two for alpha. getBlendFunc returns the four factors in that order,
    // and GL_MAX must end up on the alpha equation.
    context->setBlending (BlendingEquation::add, BlendingEquation::max, BlendingFactor::one, BlendingFactor::oneMinusSourceAlpha, BlendingFactor::zero,
                          BlendingFactor::one);
    EXPECT_TRUE (functions->isEnabled (GL_BLEND));
    EXPECT_EQ (functions->getBlendEquationAlpha(), (GLenum) GL_MAX);
    EXPECT_EQ (functions->getBlendFunc(), (std::array<GLenum, 4> { GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE }));
    {
        // The same six values again: the cache finds nothing changed, so glBlendFuncSeparate is
        // not called.
        Counted<&GLEntryPoints::blendFuncSeparate> blendFunc (functions->gl);
        context->setBlending (BlendingEquation::add, BlendingEquation::max, BlendingFactor::one, BlendingFactor::oneMinusSourceAlpha, BlendingFactor::zero,
                              BlendingFactor::one);
        EXPECT_EQ (blendFunc.calls, 0);
    }
    context->disableBlending();
    EXPECT_FALSE (functions->isEnabled (GL_BLEND));

    // Four different numbers in each rectangle make a swapped component visible, and different
    // sets for viewport and scissor show that the two are kept apart.
    context->setViewport ({ 1, 2, 3, 4 });
    EXPECT_EQ (context->getViewport(), (GraphicsRectangle { 1, 2, 3, 4 }));
    context->setScissor ({ 5, 6, 7, 8 });
    EXPECT_EQ (context->getScissor(), (GraphicsRectangle { 5, 6, 7, 8 }));

    // The first flag selects packing, which is reading pixels back, as opposed to unpacking. The
    // unpack side must stay false, and the driver is asked directly to show that the value got
    // past the cache.
    context->setPixelStoreSwapBytes (true, true);
    EXPECT_TRUE (context->getPixelStoreSwapBytes (true));
    EXPECT_FALSE (context->getPixelStoreSwapBytes (false));
    GLint swap = 0;
    functions->gl.getIntegerv (GL_PACK_SWAP_BYTES, &swap);
    EXPECT_EQ (swap, 1);
    // Put back because a later readback of components wider than a byte in this context would
    // otherwise arrive with its bytes swapped.
    context->setPixelStoreSwapBytes (true, false);

    context->setLineSmoothing (true, true);
    EXPECT_TRUE (functions->isEnabled (GL_LINE_SMOOTH));
    EXPECT_EQ (functions->getHint (GL_LINE_SMOOTH_HINT), (GLenum) GL_NICEST);
    // The return value is the number of vertex attributes the driver supports. The same call is
    // what turns line smoothing off for the next check.
    EXPECT_EQ (context->disableRenderFeatures(), functions->getMaxVertexAttributes());
    EXPECT_FALSE (functions->isEnabled (GL_LINE_SMOOTH));
}

TEST_F (GLContextOperationsGLTest, PointSizeOutsideTheDriversRangeIsClampedAndWarnedAboutOnce)
{
    const auto range = functions->getPointSizeRange();
    // With a driver that accepts size 1000 nothing would be clamped or reported, so the test has
    // nothing to check.
    if (range[1] >= 1000.0f)
        GTEST_SKIP() << "the driver allows point size 1000";
    // The flag is static and so outlives a single context. Without this reset, a warning given
    // earlier in the process would keep the expected one from appearing.
    GLGraphicsContext::pointSizeWarned = false;
    opengltest::ReportRecorder recorder;
    context->setPointSize (1000);
    // The cache has to hold the clamped size, not the requested one. Otherwise it would disagree
    // with the driver, whose own value is read next.
    EXPECT_EQ (functions->getPointSize(), range[1]);
    GLfloat size = 0;
    functions->gl.getFloatv (GL_POINT_SIZE, &size);
    EXPECT_EQ (size, range[1]);
    // 2000 is clamped as well but adds no second line, since the warning has been given. Size 4
    // has to pass through unchanged, so the test counts on the driver's range including it.
    context->setPointSize (2000);
    context->setPointSize (4);
    EXPECT_EQ (functions->getPointSize(), 4.0f);
    // The text is matched exactly, with two decimals for each number: a range of 1 to 64 reads
    // [1.00:64.00]. Comparing the whole list of lines also proves that one warning was given, and
    // that it names 1000, not 2000.
    const juce::String warning ("Warning: Point size 1000.00 exceed plateform limit [" + juce::String (range[0], 2) + ":" + juce::String (range[1], 2) + "]");
    EXPECT_EQ (recorder.lines, opengltest::lines ({ warning })) << recorder.lines.joinIntoString ("\n");
}

TEST_F (GLContextOperationsGLTest, ResetRenderStateWritesTheDefaultVertexAttributesOncePerContext)
{
    // Blending is switched on first so that the reset has something to undo.
    functions->enable (GL_BLEND);
    Counted<&GLEntryPoints::vertexAttrib4f> attributes (functions->gl);
    context->resetRenderState();
    // One glVertexAttrib4f call is expected for each attribute the driver supports, whether or not
    // the shader interface uses it.
    EXPECT_EQ (attributes.calls, functions->getMaxVertexAttributes());
    EXPECT_FALSE (functions->isEnabled (GL_BLEND));
    EXPECT_TRUE (functions->isEnabled (GL_PRIMITIVE_RESTART));
    // The largest 32-bit value marks a strip restart, so it cannot serve as an ordinary vertex
    // index while restart is enabled.
    EXPECT_EQ (functions->getPrimitiveRestartIndex(), 0xffffffffu);
    EXPECT_EQ (functions->getHint (GL_TEXTURE_COMPRESSION_HINT), (GLenum) GL_NICEST);
    // The zeros are overwritten by the queries. GL's own initial attribute value is (0, 0, 0, 1),
    // so a fourth component of 0 in attribute 2, and a first component of 1 in the last attribute,
    // can only come from the reset.
    GLfloat value[4] = {};
    functions->gl.getVertexAttribfv (2, GL_CURRENT_VERTEX_ATTRIB, value);
    EXPECT_EQ (value[3], 0.0f); // the shader interface's default
    functions->gl.getVertexAttribfv ((GLuint) functions->getMaxVertexAttributes() - 1, GL_CURRENT_VERTEX_ATTRIB, value);
    EXPECT_EQ (value[0], 1.0f); // beyond the interface's attributes

    // The second reset on the same context leaves the count where it was: the default attribute
    // values are written once and then taken as set.
    context->resetRenderState();
    EXPECT_EQ (attributes.calls, functions->getMaxVertexAttributes());
}

TEST_F (GLContextOperationsGLTest, AFrameworkBufferArrayIsDrawnThroughAProgram)
{
    // The program has a single input. The list of names ties attribute0 to location 0, and the
    // buffer array's entries are matched to it by their layout name.
    auto program = drawtest::makeProgram (*context, "#version 330\nin vec2 attribute0;\nvoid main() { gl_Position = vec4 (attribute0, 0.0, 1.0); }\n",
                                          "#version 330\nout vec4 color0;\nvoid main() { color0 = vec4 (1.0, 0.0, 0.0, 1.0); }\n", { "attribute0" });
    ASSERT_TRUE (program->linkStatus.isSuccess()) << program->linkStatus.getMessage();
    ASSERT_NE (bindTarget(), nullptr);
    context->clearColor (0, 0, 0, 0);
    functions->useProgram (program->programId);

    qel::BufferArray array;
    array.addBuffer (qel::BufferLayout (2, qel::BufferComponentType::float32, 0, 0), false);
    array.get (0)->layout.setName ("attribute0");
    // This entry names an attribute the program lacks. It must be passed over without a report,
    // yet it still takes up its float in each vertex: 2 + 1 floats make a stride of 12 bytes.
    array.addBuffer (qel::BufferLayout (1, qel::BufferComponentType::float32, 0, 0), false);
    array.get (1)->layout.setName ("noSuchAttribute");
    // One shared buffer: the entries interleave, (x, y, unused) per vertex.
    auto* positions = new qel::Float32Buffer();
    // Three vertices of three floats each.
    positions->resize (9, false);
    auto* data = static_cast<float*> (positions->lockForWriting());
    const float corners[9] = { -1, -1, 0, 1, -1, 0, -1, 1, 0 };
    std::copy (corners, corners + 9, data);
    positions->unlockForWriting (data);
    // The buffer made with new is not deleted in this test. It is written again through
    // `positions` further down, which relies on the array keeping it alive.
    array.setSharedBuffer (positions);

    opengltest::ReportRecorder recorder;
    ASSERT_TRUE (context->drawArrays (array, PrimitiveType::triangles, 0, 3));
    EXPECT_TRUE (recorder.lines.isEmpty()) << recorder.lines.joinIntoString ("\n");
    // The triangle covers the half where x + y < 0. The centre of pixel (2, 2) is at 2.5 / 8 − 1 =
    // −0.6875 on both axes, which is inside. Pixel (13, 13) is at +0.6875 on both, which is
    // outside and keeps the clear colour.
    EXPECT_EQ (readPixel (2, 2), (std::array<std::uint8_t, 4> { 255, 0, 0, 255 }));
    EXPECT_EQ (readPixel (13, 13), (std::array<std::uint8_t, 4> { 0, 0, 0, 0 }));

    // Indexed: the upper triangle, with the indices in a framework buffer.
    data = static_cast<float*> (positions->lockForWriting());
    const float upper[9] = { 1, -1, 0, 1, 1, 0, -1, 1, 0 };
    std::copy (upper, upper + 9, data);
    positions->unlockForWriting (data);
    positions->changed(); // the GL copy follows the change counter
    qel::UInt32Buffer indices;
    indices.resize (3, false);
    auto* index = static_cast<std::uint32_t*> (indices.lockForWriting());
    index[0] = 0;
    index[1] = 1;
    index[2] = 2;
    indices.unlockForWriting (index);
    // There is no clear between the two draws, and the first one left pixel (13, 13) empty, so red
    // there can only come from this indexed draw using the new positions.
    ASSERT_TRUE (context->drawElements (array, PrimitiveType::triangles, indices, 3, IndexBufferType::uint32, 0));
    EXPECT_EQ (readPixel (13, 13), (std::array<std::uint8_t, 4> { 255, 0, 0, 255 }));
}

TEST_F (GLContextOperationsGLTest, PrimitiveRestartIsOnForDrawsWhoseIndicesHoldTheRestartIndexAlone)
{
    //  +--------+--------+       one strip, restarted after vertex 2: two corner triangles,
    //  |        |    4 /3|       nothing between them; the same six vertices without the restart
    //  |        |    / 5 |       index are one strip through the centre.
    //  +--------+--------+
    //  |2 \     |        |
    //  |0  1\   |        |
    //  +--------+--------+
    auto program = drawtest::makeProgram (*context, "#version 330\nin vec2 attribute0;\nvoid main() { gl_Position = vec4 (attribute0, 0.0, 1.0); }\n",
                                          "#version 330\nout vec4 color0;\nvoid main() { color0 = vec4 (1.0); }\n", { "attribute0" });
    ASSERT_TRUE (program->linkStatus.isSuccess());
    ASSERT_NE (bindTarget(), nullptr);
    // The reset turns primitive restart on with index 0xffffffff, so the case without a restart
    // index has to switch it off by itself.
    context->resetRenderState();
    functions->useProgram (program->programId);
    qel::BufferArray array;
    array.addBuffer (qel::BufferLayout (2, qel::BufferComponentType::float32, 0, 0), false);
    array.get (0)->layout.setName ("attribute0");
    auto* corners = new qel::Float32Buffer();
    corners->resize (12, false);
    // In order the vertices are (−1, −1), (0, −1), (−1, 0), then (1, 1), (0, 1), (1, 0): one small
    // triangle in the lower-left corner and one in the upper-right.
    const float vertices[12] = { -1, -1, 0, -1, -1, 0, 1, 1, 0, 1, 1, 0 };
    std::copy (vertices, vertices + 12, static_cast<float*> (corners->lockForWriting()));
    array.setSharedBuffer (corners);

    qel::UInt32Buffer indices;
    // The three cases reuse one index buffer, going from restart to none and back. An answer
    // remembered from the previous contents would therefore fail the second or the third case.
    const struct
    {
        std::vector<std::uint32_t> indices;
        // Whether GL_PRIMITIVE_RESTART must be enabled once the draw is done.
        bool restart;
        // The red byte expected at pixel (7, 7), which lies between the two corner triangles.
        std::uint8_t centre;
    } cases[] = { { { 0, 1, 2, 0xffffffffu, 3, 4, 5 }, true, 0 }, { { 0, 1, 2, 3, 4, 5 }, false, 255 }, { { 0, 1, 2, 0xffffffffu, 3, 4, 5 }, true, 0 } };
    for (const auto& c : cases)
    {
        indices.resize (c.indices.size(), false);
        std::copy (c.indices.begin(), c.indices.end(), static_cast<std::uint32_t*> (indices.lockForWriting()));
        // Marks the contents as new. Without it, the GL copy and whatever was worked out from the
        // indices could still belong to the previous case.
        indices.changed();
        context->clearColor (0, 0, 0, 0);
        ASSERT_TRUE (context->drawElements (array, PrimitiveType::triangleStrip, indices, (int) c.indices.size(), IndexBufferType::uint32, 0));
        EXPECT_EQ (functions->isEnabled (GL_PRIMITIVE_RESTART), c.restart) << c.indices.size() << " indices";
        EXPECT_EQ (readPixel (2, 2)[0], 255);
        EXPECT_EQ (readPixel (13, 13)[0], 255);
        // Pixel (7, 7) has its centre at (−0.0625, −0.0625). Without a restart, the strip includes
        // the triangle of vertices 1, 2 and 3, (0, −1), (−1, 0), (1, 1), which contains that
        // point. With the restart, only 0-1-2 and 3-4-5 are drawn and the centre stays clear.
        EXPECT_EQ (readPixel (7, 7)[0], c.centre) << c.indices.size() << " indices";
    }
    EXPECT_EQ (glGetError(), (GLenum) GL_NO_ERROR);
}

TEST_F (GLContextOperationsGLTest, AnEditedArrayRebindsItsAttributesAndAnUnchangedOneDoesNot)
{
    auto program = drawtest::makeProgram (*context, "#version 330\nin vec2 attribute0;\nvoid main() { gl_Position = vec4 (attribute0, 0.0, 1.0); }\n",
                                          "#version 330\nout vec4 color0;\nvoid main() { color0 = vec4 (1.0); }\n", { "attribute0" });
    ASSERT_TRUE (program->linkStatus.isSuccess());
    ASSERT_NE (bindTarget(), nullptr);
    functions->useProgram (program->programId);
    qel::BufferArray array;
    array.addBuffer (qel::BufferLayout (2, qel::BufferComponentType::float32, 0, 0), false);
    array.get (0)->layout.setName ("attribute0");
    auto* corners = new qel::Float32Buffer();
    corners->resize (6, false);
    auto* data = static_cast<float*> (corners->lockForWriting());
    const float triangle[6] = { -1, -1, 1, -1, -1, 1 };
    std::copy (triangle, triangle + 6, data);
    corners->unlockForWriting (data);
    array.setSharedBuffer (corners);
    // The first draw sets up the attribute pointers. The counter is created after it, so it sees
    // only what the later draws do.
    ASSERT_TRUE (context->drawArrays (array, PrimitiveType::triangles, 0, 3));

    Counted<&GLEntryPoints::vertexAttribPointer> pointers (functions->gl);
    ASSERT_TRUE (context->drawArrays (array, PrimitiveType::triangles, 0, 3));
    // Neither the array nor the program has changed, so the attribute set-up of the first draw is
    // reused as it is.
    EXPECT_EQ (pointers.calls, 0);

    // Another buffer (an edit of the entry, not of the array itself): attribute 0 reads from it.
    auto* moved = new qel::Float32Buffer();
    moved->resize (6, false);
    data = static_cast<float*> (moved->lockForWriting());
    const float upper[6] = { 1, -1, 1, 1, -1, 1 };
    std::copy (upper, upper + 6, data);
    moved->unlockForWriting (data);
    array.setSharedBuffer (moved);
    // Wipes the white lower triangle, so that pixel (2, 2) shows whether the draw still read the
    // old buffer.
    context->clearColor (0, 0, 0, 0);
    ASSERT_TRUE (context->drawArrays (array, PrimitiveType::triangles, 0, 3));
    // The array has one entry, so moving it to another buffer costs one pointer call.
    EXPECT_EQ (pointers.calls, 1);
    EXPECT_EQ (readPixel (13, 13), (std::array<std::uint8_t, 4> { 255, 255, 255, 255 }));
    EXPECT_EQ (readPixel (2, 2), (std::array<std::uint8_t, 4> { 0, 0, 0, 0 }));

    // The rename goes straight to the entry's layout and not through the array, so the next draw
    // has to notice the change itself.
    array.get (0)->layout.setName ("attribute1"); // now feeds location 1 instead of 0
    ASSERT_TRUE (context->drawArrays (array, PrimitiveType::triangles, 0, 3));
    // The counter runs on: one call for the new buffer plus one for the new name.
    EXPECT_EQ (pointers.calls, 2);
    // Starts at 1 so that a query that writes nothing cannot pass the check for 0. The driver is
    // asked directly, as an attribute left enabled would still be fetched from its old buffer.
    GLint enabled = 1;
    glGetVertexAttribiv (0, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
    EXPECT_EQ (enabled, 0); // no longer fed, so no longer read
    glGetVertexAttribiv (1, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
    EXPECT_EQ (enabled, 1);
    EXPECT_EQ (glGetError(), (GLenum) GL_NO_ERROR);
}

TEST_F (GLContextOperationsGLTest, BufferAdaptersAreAllocatedWithTheirDataAndLayout)
{
    const float values[4] = { 1, 2, 3, 4 };
    qel::BufferLayout layout (4, qel::BufferComponentType::float32, 0, 0);
    layout.setName ("attribute3");
    // Storage, contents and layout are given in one step: 16 bytes, four floats, for the attribute
    // named in the layout.
    auto adapter = context->createBufferAdapterWithLayout ("adapter", sizeof (values), values, BufferType::array, BufferUsage::staticDraw, layout);
    ASSERT_NE (adapter, nullptr);
    EXPECT_EQ (adapter->getSizeInBytes(), sizeof (values));
    const auto* bytes = static_cast<const float*> (adapter->lockForReading());
    ASSERT_NE (bytes, nullptr);
    // The last float is checked because a copy that stopped short would miss it first.
    EXPECT_EQ (bytes[3], 4.0f);
    adapter->unlockForReading (bytes);
    // Null data is accepted and means storage of the given size with no contents supplied.
    EXPECT_NE (context->createBufferAdapter ("plain", 16, nullptr, BufferType::array, BufferUsage::dynamicDraw), nullptr);

    // A framework buffer's GL copy is forgotten and made again.
    qel::Float32Buffer framework;
    framework.resize (4, false);
    auto first = context->getBufferManager().get (framework, "copy", BufferType::array, BufferUsage::dynamicDraw);
    // Takes the framework buffer itself and leaves it usable. The same name, type and usage are
    // passed to the next get, so a different result can only be due to the release.
    context->releaseBuffer (&framework);
    EXPECT_NE (context->getBufferManager().get (framework, "copy", BufferType::array, BufferUsage::dynamicDraw), first);
}

TEST_F (GLContextOperationsGLTest, TextureFactoriesMakeTheOpenGLKinds)
{
    auto owned = context->createOwnedPixel2dBuffer ("owned", opengltest::rgba8(), 8, 4, true);
    ASSERT_NE (owned, nullptr);
    EXPECT_NE (owned->getTextureId(), 0u);
    // For 8×4 the full chain down to 1×1 would be 8×4, 4×2, 2×1 and 1×1. The count expected here
    // is 3, one less than that.
    EXPECT_EQ (owned->getNumMipmapLevels(), 3);
    // A reference wraps the existing texture name and makes no texture of its own, so both objects
    // must report the same id.
    auto reference = context->createReferencePixel2dBuffer (owned->getTextureId(), "reference", opengltest::rgba8(), 8, 4, false);
    EXPECT_EQ (reference->getTextureId(), owned->getTextureId());
    EXPECT_NE (context->createOwnedPixel3dBuffer ("volume", opengltest::rgba8(), 4, 4, 4, false)->getTextureId(), 0u);
    auto layers = context->createOwnedPixel2dBufferArray ("layers", opengltest::rgba8(), 4, 4, 3, false);
    ASSERT_NE (layers, nullptr);
    context->releasePixel2dBufferArray (*layers); // nothing
    // Creation alone is tested here. The name 5 is just a number to wrap, and nothing is drawn to
    // or uploaded through it.
    EXPECT_NE (context->createReferencePixelRectangleBuffer (5, "rectangle", opengltest::rgba8(), 4, 4), nullptr);
    auto image = context->createColor2dBuffer (opengltest::rgba8(), 4, 4, 16, false, BufferUsage::dynamicDraw);
    ASSERT_NE (image, nullptr);
    EXPECT_EQ (image->getWidth(), 4);
}

/** Captures three points at the centres of pixels (4, 8), (8, 8) and (12, 8) of a 16×16 target. */
const char* const captureSource = "#version 330\n"
                                  "out vec4 captured;\n"
                                  "void main() { captured = vec4 (-0.4375 + 0.5 * float (gl_VertexID), 0.0625, 0.0, 1.0); gl_Position = captured; }\n";

TEST_F (GLContextOperationsGLTest, CapturedPointsAreDrawnWithOrWithoutTransformFeedbackObjects)
{
    // There is no fragment shader, since this program serves to record vertices. The last list
    // names the output that GL writes into the feedback buffer.
    auto capture = drawtest::makeProgram (*context, captureSource, nullptr, {}, {}, { "captured" });
    ASSERT_TRUE (capture->linkStatus.isSuccess()) << capture->linkStatus.getMessage();
    auto draw = drawtest::makeProgram (*context, "#version 330\nin vec4 attribute0;\nvoid main() { gl_Position = attribute0; }\n",
                                       "#version 330\nout vec4 color0;\nvoid main() { color0 = vec4 (0.0, 1.0, 0.0, 1.0); }\n", { "attribute0" });
    ASSERT_TRUE (draw->linkStatus.isSuccess()) << draw->linkStatus.getMessage();
    ASSERT_NE (bindTarget(), nullptr);

    auto* adapter = new GLBufferAdapter (*context, context->getBufferManager(), "captured", nullptr);
    // Room for eight vec4 values of 16 bytes, while the capture below writes three. The number of
    // points to draw must therefore come from the capture and not from the buffer's size.
    adapter->getBuffer()->allocate (8 * 16, nullptr, BufferType::transformFeedback, BufferUsage::dynamicCopy);
    qel::BufferArray array;
    array.addBuffer (qel::BufferLayout (4, qel::BufferComponentType::float32, 0, 0), false);
    array.get (0)->layout.setName ("attribute0");
    array.setSharedBuffer (adapter);
    // Declared after the array so that it is destroyed first, since it refers to that stack
    // object.
    TransformFeedback feedback;
    feedback.bufferArray.set (&array, true);
    EXPECT_FALSE (context->drawTransformFeedback (feedback, PrimitiveType::points)); // nothing captured yet
    // Ending a capture that was not begun is refused with false.
    EXPECT_FALSE (context->endTransformFeedback (feedback));

    // A core profile refuses to draw without a bound vertex array, even when the shader, like this
    // one, reads no attributes.
    GLuint vertexArray = 0;
    functions->gl.genVertexArrays (1, &vertexArray);
    functions->bindVertexArray (vertexArray);
    functions->useProgram (capture->programId);
    // The capture program must be in use before this call, because GL takes the outputs to record
    // from the active program. It also forbids changing programs during the capture, so the switch
    // to the drawing program waits until after the end.
    ASSERT_TRUE (context->beginTransformFeedback (feedback, PrimitiveType::points, false));
    // gl_VertexID runs over 0, 1, 2 and gives x = −0.4375, 0.0625 and 0.5625, which are window
    // positions 4.5, 8.5 and 12.5. The y value 0.0625 lands at 8.5.
    functions->gl.drawArrays (GL_POINTS, 0, 3);
    ASSERT_TRUE (context->endTransformFeedback (feedback));
    std::int64_t generated = 0, written = 0;
    ASSERT_TRUE (context->getTransformFeedbackCounts (feedback, generated, written));
    EXPECT_EQ (written, 3);

    const auto green = std::array<std::uint8_t, 4> { 0, 255, 0, 255 };
    // Counts green over the full 16×16 target and then checks the three known places. The total
    // catches stray points that checking the places alone would miss.
    const auto expectThreePoints = [&] (const char* how) {
        int lit = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                lit += readPixel (x, y) == green ? 1 : 0;
        EXPECT_EQ (lit, 3) << how;
        for (int x : { 4, 8, 12 })
            EXPECT_EQ (readPixel (x, 8), green) << how << " " << x;
    };
    functions->useProgram (draw->programId);
    context->clearColor (0, 0, 0, 0);
    {
        // With feedback objects at hand, GL itself remembers how many vertices were captured and
        // the context passes no count.
        Counted<&GLEntryPoints::drawTransformFeedback> drawn (functions->gl);
        ASSERT_TRUE (context->drawTransformFeedback (feedback, PrimitiveType::points));
        EXPECT_EQ (drawn.calls, 1);
    }
    expectThreePoints ("transform feedback object");

    // Forces the other path: the same captured data now has to be drawn by one plain glDrawArrays
    // call, with the number of points supplied by the context. The picture must be the same.
    functions->disableTransformFeedbackObjects();
    context->clearColor (0, 0, 0, 0);
    {
        Counted<&GLEntryPoints::drawArrays> drawn (functions->gl);
        ASSERT_TRUE (context->drawTransformFeedback (feedback, PrimitiveType::points));
        EXPECT_EQ (drawn.calls, 1);
    }
    expectThreePoints ("fallback");
    // Unbound through `functions` before deletion. GL drops the binding of a deleted vertex array
    // by itself, and the cached binding would not hear of it.
    functions->bindVertexArray (0);
    functions->gl.deleteVertexArrays (1, &vertexArray);
    EXPECT_EQ (glGetError(), (GLenum) GL_NO_ERROR);
}

/** The red bytes of a resampled frame buffer's first texture after the lower-left half of it
    was drawn white: 16×16, four samples or one. */
std::vector<int> drawDiagonalEdge (GLGraphicsContext& context, GLFunctions& functions, int multiSampling, FrameBuffer*& frameBuffer)
{
    auto program = drawtest::makeProgram (context, "#version 330\nin vec2 attribute0;\nvoid main() { gl_Position = vec4 (attribute0, 0.0, 1.0); }\n",
                                          "#version 330\nout vec4 color0;\nvoid main() { color0 = vec4 (1.0); }\n", { "attribute0" });
    auto parameters = opengltest::makeParameters (16, 16, RenderTargetType::pixel2dBuffer, true, multiSampling);
    // Handed to the caller through the reference parameter. The caller has to destroy it, also
    // when this function later gives up and returns an empty list.
    frameBuffer = context.createResampledFrameBuffer (*parameters, nullptr, "Edge");
    // On failure the result is empty, which the callers catch by asserting a size of 256.
    if (frameBuffer == nullptr || ! program->linkStatus.isSuccess() || ! frameBuffer->bind())
        return {};
    context.clearColorAndDepth (0, 0, 0, 1);
    functions.useProgram (program->programId);
    qel::BufferArray array;
    array.addBuffer (qel::BufferLayout (2, qel::BufferComponentType::float32, 0, 0), false);
    array.get (0)->layout.setName ("attribute0");
    auto* corners = new qel::Float32Buffer();
    corners->resize (6, false);
    auto* data = static_cast<float*> (corners->lockForWriting());
    const float triangle[6] = { -1, -1, 1, -1, -1, 1 };
    std::copy (triangle, triangle + 6, data);
    corners->unlockForWriting (data);
    array.setSharedBuffer (corners);
    context.drawArrays (array, PrimitiveType::triangles, 0, 3);
    // Unbinding is what resolves the samples into the texture, so the download has to come after
    // it.
    frameBuffer->unbind();

    auto* texture = frameBuffer->getRenderTargetPixel2dBuffer (0);
    if (texture == nullptr)
        return {};
    OwnedColor2dBuffer image (texture->getPixelFormat(), 16, 16);
    if (! texture->download (image, 0))
        return {};
    std::vector<int> reds;
    const auto* pixels = static_cast<const std::uint8_t*> (image.lockForReading());
    // Each pixel takes four bytes with red first, so byte i × 4 is the red of pixel i. The reds
    // are copied out before the unlock, after which the pointer may no longer be used.
    for (int i = 0; i < 16 * 16; ++i)
        reds.push_back (pixels[i * 4]);
    image.unlockForReading (pixels);
    return reds;
}

TEST_F (GLContextOperationsGLTest, AResampledFrameBufferResolvesAnEdgeIntoItsTexture)
{
    FrameBuffer* frameBuffer = nullptr;
    const auto reds = drawDiagonalEdge (*context, *functions, 4, frameBuffer);
    ASSERT_NE (frameBuffer, nullptr);
    auto* resampled = dynamic_cast<GLResampledFrameBuffer*> (frameBuffer);
    ASSERT_NE (resampled, nullptr);
    EXPECT_NE (resampled->getMultisampledFrameBuffer(), nullptr);
    EXPECT_EQ (frameBuffer->getParameters().multiSampling.getValue(), 4);
    EXPECT_EQ (frameBuffer->getNumRenderTargets(), 1); // the depth buffer stays multisampled
    ASSERT_EQ (reds.size(), 256u);
    // The triangle's long edge runs through the 16 pixels on the diagonal. With four samples, some
    // of those are partly covered and resolve to a grey, for example 2 of 4 samples to about 128.
    // The 16 × 15 / 2 = 120 pixels below the diagonal are fully white, well over the limit of 100.
    int between = 0, white = 0;
    for (auto red : reds)
    {
        between += red > 0 && red < 255 ? 1 : 0;
        white += red == 255 ? 1 : 0;
    }
    EXPECT_GT (between, 0);
    EXPECT_GT (white, 100);
    context->destroyFrameBuffer (frameBuffer);
    // The pointer is taken by reference and set to null, so the caller is not left with a dangling
    // one.
    EXPECT_EQ (frameBuffer, nullptr);
}

TEST_F (GLContextOperationsGLTest, AResampledFrameBufferOfOneSampleDrawsIntoItsResolveFrameBufferAlone)
{
    FrameBuffer* frameBuffer = nullptr;
    const auto reds = drawDiagonalEdge (*context, *functions, 1, frameBuffer);
    ASSERT_NE (frameBuffer, nullptr);
    EXPECT_EQ (dynamic_cast<GLResampledFrameBuffer*> (frameBuffer)->getMultisampledFrameBuffer(), nullptr);
    // With one sample there is no second frame buffer to draw into, so the resolve frame buffer
    // carries the depth buffer as well: colour plus depth makes two.
    EXPECT_EQ (frameBuffer->getNumRenderTargets(), 2);
    ASSERT_EQ (reds.size(), 256u);
    int between = 0, white = 0;
    for (auto red : reds)
    {
        between += red > 0 && red < 255 ? 1 : 0;
        white += red == 255 ? 1 : 0;
    }
    // A single sample is either covered or not, so each pixel is black or white, with nothing in
    // between.
    EXPECT_EQ (between, 0);
    EXPECT_GT (white, 100);
    context->destroyFrameBuffer (frameBuffer);
}

/** Records every blit of a function table with the read buffer and frame-buffer bindings it
    ran with; the entry is put back by the destructor. */
struct BlitLog
{
    // What was asked of the blit, and the GL state it ran under.
    struct Blit
    {
        GLbitfield mask;
        GLenum filter;
        GLint readBuffer, readFrameBuffer, drawFrameBuffer;
    };

    // Empties the shared log, saves the current entry and puts the wrapper in its place. At most
    // one log may exist at a time: a second would save the wrapper as the real function, and the
    // wrapper would then call itself without end.
    explicit BlitLog (GLEntryPoints& table) : gl (table)
    {
        blits.clear();
        real = gl.blitFramebuffer;
        gl.blitFramebuffer = &wrapper;
    }
    ~BlitLog() { gl.blitFramebuffer = real; }
    // Copying is ruled out because the destructor of a copy would put the entry back while the
    // original is still logging.
    BlitLog (const BlitLog&) = delete;
    BlitLog& operator= (const BlitLog&) = delete;

    // Static, as the table holds a plain function pointer that cannot carry an object. This is why
    // the log and the saved entry are static too.
    static void wrapper (GLint x0, GLint y0, GLint x1, GLint y1, GLint u0, GLint v0, GLint u1, GLint v1, GLbitfield mask, GLenum filter)
    {
        Blit blit { mask, filter, 0, 0, 0 };
        // The bindings are asked from GL at the moment of the blit, so they show what the driver
        // will really use, not what a cache believes.
        glGetIntegerv (GL_READ_BUFFER, &blit.readBuffer);
        glGetIntegerv (GL_READ_FRAMEBUFFER_BINDING, &blit.readFrameBuffer);
        glGetIntegerv (GL_DRAW_FRAMEBUFFER_BINDING, &blit.drawFrameBuffer);
        blits.push_back (blit);
        // The blit is passed on, so the resolve still takes place and the textures can be checked
        // afterwards.
        real (x0, y0, x1, y1, u0, v0, u1, v1, mask, filter);
    }

    static inline std::vector<Blit> blits;
    static inline PFNGLBLITFRAMEBUFFERPROC real = nullptr;
    // A reference to the table being patched, which must outlive the log because the destructor
    // writes to it.
    GLEntryPoints& gl;
};

/** 16×16 parameters with colours rgba8 colour textures and a 24-bit depth texture. */
inline std::unique_ptr<FrameBufferParameters> makeTexturesParameters (int colours, int multiSampling, bool depth = true)
{
    auto parameters = std::make_unique<FrameBufferParameters> (16, 16, multiSampling, false);
    for (int i = 0; i < colours; ++i)
        parameters->addColorRenderTarget (RenderTargetType::pixel2dBuffer, PixelComponents::colorWithAlpha, PixelType::clamped8Bits, false, false, CubeFace::positiveX);
    // Depth as a texture is a target that unbind resolves, unlike the depth buffer used for the
    // diagonal edge above.
    if (depth)
        parameters->addDepthRenderTarget (RenderTargetType::pixel2dBuffer, DepthPixelType::clamped24Bits, false, CubeFace::positiveX);
    return parameters;
}

TEST_F (GLContextOperationsGLTest, UnbindResolvesOneColourAndADepthTextureInOneBlitAndMoreColoursOneByOne)
{
    struct Case
    {
        int colours;
        // The expected mask of each blit, in the order in which the blits are issued.
        std::vector<GLbitfield> masks;
        std::vector<GLint> readBuffers; // of the colour blits
    };
    // A blit reads from a single colour read buffer. One colour can therefore share a blit with
    // depth, while two colours need one blit each with its own read buffer, and depth then follows
    // in a third.
    const Case cases[] = {
        { 1, { GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT }, { GL_COLOR_ATTACHMENT0 } },
        { 2, { GL_COLOR_BUFFER_BIT, GL_COLOR_BUFFER_BIT, GL_DEPTH_BUFFER_BIT }, { GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1 } },
    };
    for (const auto& c : cases)
    {
        auto* frameBuffer = context->createResampledFrameBuffer (*makeTexturesParameters (c.colours, 4), nullptr, "Resolved");
        ASSERT_NE (frameBuffer, nullptr);
        auto& resampled = dynamic_cast<GLResampledFrameBuffer&> (*frameBuffer);
        ASSERT_NE (resampled.getMultisampledFrameBuffer(), nullptr);
        EXPECT_EQ (resampled.getMultisampledFrameBuffer()->getNumRenderTargets(), c.colours + 1);
        EXPECT_EQ (frameBuffer->getNumRenderTargets(), c.colours + 1); // the depth texture is resolved
        ASSERT_TRUE (frameBuffer->bind());
        // White in both cases, so a texture that was not resolved stands out in the pixel check
        // below.
        context->clearColorAndDepth (1, 1, 1, 1);
        {
            // Created after the clear and ended right after the checks, so the log holds the blits
            // of this one unbind.
            BlitLog log (functions->gl);
            frameBuffer->unbind();
            ASSERT_EQ (log.blits.size(), c.masks.size()) << c.colours;
            const auto multisampledName = (GLint) resampled.getMultisampledFrameBuffer()->getNativeFrameBufferName (*functions);
            const auto resolveName = (GLint) resampled.getResolveFrameBuffer()->getNativeFrameBufferName (*functions);
            for (size_t i = 0; i < c.masks.size(); ++i)
            {
                EXPECT_EQ (log.blits[i].mask, c.masks[i]) << c.colours << " " << i;
                // GL accepts no other filter than nearest for a blit that includes depth.
                EXPECT_EQ (log.blits[i].filter, (GLenum) GL_NEAREST);
                EXPECT_EQ (log.blits[i].readFrameBuffer, multisampledName);
                EXPECT_EQ (log.blits[i].drawFrameBuffer, resolveName);
                // The list covers the colour blits alone. In the two-colour case the third blit
                // copies depth, for which the colour read buffer has no meaning.
                if (i < c.readBuffers.size())
                {
                    EXPECT_EQ (log.blits[i].readBuffer, c.readBuffers[i]) << c.colours << " " << i;
                }
            }
        }
        EXPECT_EQ (glGetError(), (GLenum) GL_NO_ERROR);
        for (int i = 0; i < c.colours; ++i)
        {
            auto* texture = frameBuffer->getRenderTargetPixel2dBuffer (i);
            ASSERT_NE (texture, nullptr);
            OwnedColor2dBuffer image (texture->getPixelFormat(), 16, 16);
            ASSERT_TRUE (texture->download (image, 0));
            const auto* pixels = static_cast<const std::uint8_t*> (image.lockForReading());
            // Pixel 100 of a 16-wide image is column 4 of row 6, and its red byte is at offset
            // 400.
            EXPECT_EQ (pixels[4 * 100], 255) << c.colours << " colour " << i;
            image.unlockForReading (pixels);
        }
        context->destroyFrameBuffer (frameBuffer);
    }
}

TEST_F (GLContextOperationsGLTest, ABlitBetweenResampledFrameBuffersReadsTheSamplesAndWritesTheResolvedTextures)
{
    auto* source = context->createResampledFrameBuffer (*makeTexturesParameters (1, 4, false), nullptr, "Source");
    auto* target = context->createResampledFrameBuffer (*makeTexturesParameters (1, 4, false), nullptr, "Target");
    ASSERT_NE (source, nullptr);
    ASSERT_NE (target, nullptr);
    auto& from = dynamic_cast<GLResampledFrameBuffer&> (*source);
    auto& to = dynamic_cast<GLResampledFrameBuffer&> (*target);
    ASSERT_NE (from.getMultisampledFrameBuffer(), nullptr);
    ASSERT_NE (to.getMultisampledFrameBuffer(), nullptr);
    ASSERT_NE (from.getResolveFrameBuffer(), to.getResolveFrameBuffer());

    // The clear colours the source's samples only. Its texture gets nothing until the source is
    // unbound.
    ASSERT_TRUE (source->bind());
    context->clearColor (1, 0, 0, 1);
    {
        BlitLog log (functions->gl);
        // Colour 0 of the source goes to colour 0 of the target in one blit, straight from the
        // source's samples to the target's texture, with no resolve of the source in between.
        source->blitColor (0, *target, 0, false);
        ASSERT_EQ (log.blits.size(), 1u);
        EXPECT_EQ (log.blits[0].readFrameBuffer, (GLint) from.getMultisampledFrameBuffer()->getNativeFrameBufferName (*functions));
        EXPECT_EQ (log.blits[0].drawFrameBuffer, (GLint) to.getResolveFrameBuffer()->getNativeFrameBufferName (*functions));
    }
    EXPECT_EQ (glGetError(), (GLenum) GL_NO_ERROR);

    // The target's texture holds the samples without the target being drawn or unbound; the
    // source's own texture is not resolved before its unbind.
    auto redOf = [] (Pixel2dBuffer& texture) {
        OwnedColor2dBuffer image (texture.getPixelFormat(), 16, 16);
        // −1 lies outside the range of a byte, so a failed download cannot be taken for the
        // expected 255.
        if (! texture.download (image, 0))
            return -1;
        const auto* pixels = static_cast<const std::uint8_t*> (image.lockForReading());
        // Pixel 37 is column 5 of row 2.
        const int red = pixels[4 * 37];
        image.unlockForReading (pixels);
        return red;
    };
    EXPECT_EQ (redOf (*target->getRenderTargetPixel2dBuffer (0)), 255);
    // Nothing has been written to the source's texture so far, so the check rules out the clear's
    // red but does not expect a particular value.
    EXPECT_NE (redOf (*source->getRenderTargetPixel2dBuffer (0)), 255);
    source->unbind();
    EXPECT_EQ (redOf (*source->getRenderTargetPixel2dBuffer (0)), 255);
    context->destroyFrameBuffer (source);
    context->destroyFrameBuffer (target);
}

TEST_F (GLContextOperationsGLTest, ReferenceFrameBuffersDrawIntoTheGivenTexture)
{
    // Counted objects, as the frame buffer holds references on them.
    auto* texture = new OwnedGLPixel2dBuffer (*context, "target", opengltest::rgba8(), 8, 8, false);
    const PixelFormat depthFormat (PixelColorSpace::depth, 0, PixelSubSampling::none, qel::BufferComponentType::uint32, PixelCompression::none);
    // One row shorter than the 8×8 colour texture, which is enough for the frame buffer to be
    // refused.
    auto* shortDepth = new OwnedGLPixel2dBuffer (*context, "depth", depthFormat, 8, 7, false);
    // These references keep both textures alive through the refused creation and the later
    // destruction of the frame buffer, and let go of them at the end of the test.
    qel::ObjectReference textureReference (texture), depthReference (shortDepth);
    EXPECT_EQ (context->createReferenceFrameBuffer (*texture, shortDepth, nullptr, "Mismatched"), nullptr);

    FrameBuffer* frameBuffer = context->createReferenceFrameBuffer (*texture, nullptr, nullptr, "Reference");
    ASSERT_NE (frameBuffer, nullptr);
    // The frame buffer must hand back the very object it was given, not a copy or a second
    // wrapper.
    EXPECT_EQ (frameBuffer->getRenderTargetPixel2dBuffer (0), texture);
    ASSERT_TRUE (frameBuffer->bind());
    context->clearColor (0, 1, 0, 1);
    EXPECT_EQ (readPixel (5, 5), (std::array<std::uint8_t, 4> { 0, 255, 0, 255 }));
    frameBuffer->unbind();
    context->destroyFrameBuffer (frameBuffer);
    EXPECT_EQ (frameBuffer, nullptr);
    context->destroyFrameBuffer (frameBuffer); // nothing for null
}

TEST_F (GLContextOperationsGLTest, ATimerReportsAtLeastTheProcessorTimeBetweenStartAndStop)
{
    auto timer = context->createTimer();
    ASSERT_NE (timer, nullptr);
    EXPECT_FALSE (timer->isRunning());
    timer->start();
    EXPECT_TRUE (timer->isRunning());
    // The deadline is taken after the start, so the full 20 milliseconds fall between start and
    // stop.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds (20);
    // Volatile makes the compiler carry out each increment, which keeps the processor busy while
    // it waits.
    volatile std::uint64_t work = 0;
    while (std::chrono::steady_clock::now() < until)
        work = work + 1;
    timer->stop();
    EXPECT_FALSE (timer->isRunning());
    const double duration = timer->getDuration();
    // The test issues no drawing between start and stop, so a duration of at least 20 ms has to
    // come from the processor's side of the measurement.
    EXPECT_GE (duration, 20.0);
    EXPECT_TRUE (timer->isResultAvailable());
    {
        Counted<&GLEntryPoints::getQueryObjectui64v> reads (functions->gl);
        // Exact equality is fair for these doubles because the second call returns the stored
        // result, as the read count of 0 confirms.
        EXPECT_EQ (timer->getDuration(), duration); // the GPU span is read once per start
        EXPECT_EQ (reads.calls, 0);
    }
}

TEST_F (GLContextOperationsGLTest, ATimeRingReadsTheTimestampIssuedTwoStepsEarlier)
{
    auto single = context->createTime();
    EXPECT_FALSE (single->isAvailable());
    EXPECT_EQ (single->getTimestamp(), 0u); // never issued
    single->issue();
    EXPECT_TRUE (single->isPending());
    // Reading fetches the result of the issued query, which ends the pending state and makes the
    // timestamp available.
    const auto first = single->getTimestamp();
    EXPECT_GT (first, 0u);
    EXPECT_FALSE (single->isPending());
    EXPECT_TRUE (single->isAvailable());

    GraphicsTimeRing ring;
    ASSERT_TRUE (ring.initialize (*context));
    // The 7 is a marker: the first two steps have nothing to deliver and must leave the variable
    // as it is.
    std::uint64_t timestamp = 7;
    EXPECT_FALSE (ring.step (timestamp));
    EXPECT_FALSE (ring.step (timestamp));
    EXPECT_EQ (timestamp, 7u);
    // The third step delivers the timestamp issued by the first. That one was issued after the
    // single query above, so it cannot be smaller than `first`.
    EXPECT_TRUE (ring.step (timestamp));
    const auto third = timestamp;
    EXPECT_GE (third, first);
    // Initialising again keeps the slots and the position: the next read is the second issue.
    ASSERT_TRUE (ring.initialize (*context));
    EXPECT_TRUE (ring.step (timestamp));
    // This fourth step reads the second issue, which came after the first. If the ring had started
    // over, the step would have returned false.
    EXPECT_GE (timestamp, third);
}

} // namespace gLContextOperationsGLTest
