// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "OpenGLTestSupport.h"

#include "Libraries/Framework/Runtime/MemoryBlockDescription.h"
#include "Libraries/Graphics/Buffer/OwnedColor2dBuffer.h"
#include "Libraries/Graphics/OpenGL/GLFrameBuffer.h"
#include "Libraries/Graphics/OpenGL/GLMultiContextFrameBuffer.h"
#include "Libraries/Graphics/OpenGL/GLMultiContextRegistry.h"
#include "Libraries/Graphics/OpenGL/GLPixel2dBuffer.h"
#include "Libraries/Graphics/OpenGL/GLRenderBuffer.h"
#include "Libraries/Graphics/OpenGL/GraphicsContextObjectManager.h"
#include "Libraries/Graphics/OpenGL/ReusableGraphicsContextObjectManager.h"

#include <cmath>

namespace gLFrameBufferGLTest
{
using namespace graphics;
using opengltest::makeParameters;

/** Records the attachment calls made through a function table. */
struct AttachmentCalls
{
    // The state is static because GL entry points are plain function pointers, which can carry no
    // object. Two recorders alive at once would therefore overwrite each other's state.
    static inline std::vector<std::string> calls;
    static inline decltype (GLEntryPoints::framebufferTexture2D) realTexture2D = nullptr;
    static inline decltype (GLEntryPoints::framebufferRenderbuffer) realRenderbuffer = nullptr;

    static void texture2D (GLenum target, GLenum attachment, GLenum textureTarget, GLuint texture, GLint level)
    {
        // The number is the distance from the first colour attachment, and " none" marks a detach:
        // colour attachment 2 set to texture 0 at level 0 is recorded as "texture 2 level 0 none".
        calls.push_back ("texture " + std::to_string (attachment - GL_COLOR_ATTACHMENT0) + " level " + std::to_string (level) + (texture == 0 ? " none" : ""));
        // The call is forwarded, so the driver's attachments still match what the frame buffer
        // under test believes is attached.
        realTexture2D (target, attachment, textureTarget, texture, level);
    }
    static void renderbuffer (GLenum target, GLenum attachment, GLenum renderbufferTarget, GLuint buffer)
    {
        calls.push_back ("renderbuffer");
        realRenderbuffer (target, attachment, renderbufferTarget, buffer);
    }

    /** Counts on functions' table until destroyed. */
    explicit AttachmentCalls (GLFunctions& f) : functions (f)
    {
        // The list outlives its recorder, so entries of an earlier one are dropped here.
        calls.clear();
        // The real entry points are saved before the table is changed. Saved afterwards, they
        // would name the recording functions, which would then call themselves without end.
        realTexture2D = functions.gl.framebufferTexture2D;
        realRenderbuffer = functions.gl.framebufferRenderbuffer;
        functions.gl.framebufferTexture2D = &texture2D;
        functions.gl.framebufferRenderbuffer = &renderbuffer;
    }
    ~AttachmentCalls()
    {
        // A failed ASSERT that leaves the test early still passes through this destructor, so the
        // real calls go back into the table in that case too.
        functions.gl.framebufferTexture2D = realTexture2D;
        functions.gl.framebufferRenderbuffer = realRenderbuffer;
    }

    GLFunctions& functions;
};

using GLFrameBufferGLTest = opengltest::OpenGLContextTest;

// Follows a pooled frame buffer through bind, clear, unbind, download and release. The last
// argument of makeParameters adds a depth target, which is why the clear names the depth bit as
// well.
TEST_F (GLFrameBufferGLTest, ManagedFrameBufferClearedAndDownloadedGivesTheColourEverywhere)
{
    auto parameters = makeParameters (64, 64, RenderTargetType::pixel2dBuffer, true);
    auto* frameBuffer = context->createManagedFrameBuffer (*parameters, nullptr, "Clear");
    ASSERT_NE (frameBuffer, nullptr);
    ASSERT_TRUE (frameBuffer->bind());
    EXPECT_EQ (functions->getViewport(), (std::array<GLint, 4> { 0, 0, 64, 64 }));
    functions->setClearColor (0.25f, 0.5f, 0.75f, 1.0f);
    functions->gl.clear (GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    frameBuffer->unbind();
    EXPECT_EQ (functions->getDrawFrameBuffer(), 0u);

    auto* texture = frameBuffer->getRenderTargetPixel2dBuffer (0);
    ASSERT_NE (texture, nullptr);
    OwnedColor2dBuffer image (texture->getPixelFormat(), 64, 64);
    ASSERT_TRUE (texture->download (image, 0));
    const auto* pixels = static_cast<const std::uint8_t*> (image.lockForReading());
    // 0.25 × 255 = 63.75, 0.5 × 255 = 127.5 and 0.75 × 255 = 191.25 become 64, 128 and 191. A
    // driver may turn the half into 127, hence the tolerance of one step below.
    const std::uint8_t expected[4] = { 64, 128, 191, 255 };
    // Wrong channel values are counted over 64 × 64 × 4 = 16384 bytes, so a failure gives one
    // message with the first pixel instead of thousands.
    int wrong = 0;
    for (int i = 0; i < 64 * 64 * 4; ++i)
        wrong += std::abs ((int) pixels[i] - (int) expected[i % 4]) > 1 ? 1 : 0;
    EXPECT_EQ (wrong, 0) << (int) pixels[0] << " " << (int) pixels[1] << " " << (int) pixels[2] << " " << (int) pixels[3];
    image.unlockForReading (pixels);
    context->releaseManagedFrameBuffer (*frameBuffer);
}

// The refusal is checked in two ways: as the text returned by checkParameters, then through
// create, which puts that text behind a prefix and leaves the object without storage.
TEST_F (GLFrameBufferGLTest, BadParametersAreRefusedWithTheirReason)
{
    struct Case
    {
        int width, height, multiSampling;
        RenderTargetType::Value type;
        const char* reason;
    };
    // The limits come from the driver, so limit + 1 is the first size refused on whichever machine
    // runs the test.
    const int textureLimit = functions->getMaxTextureSize();
    // Rows with an empty reason are accepted. A zero side is a null size, while a negative one is
    // answered by the size limit. The oversized cube map has equal sides, so that the rule about
    // equal sides does not answer first.
    const Case cases[] = {
        { 0, 1080, 1, RenderTargetType::pixel2dBuffer, "null size" },
        { 64, 64, 4, RenderTargetType::pixel2dBuffer, "multisampled texture not supported use buffer instead" },
        { 64, 64, 4, RenderTargetType::cubeMap, "multisampled cubemap not supported use buffer instead" },
        { 512, 256, 1, RenderTargetType::cubeMap, "cubemap should width and height should be equals" },
        { textureLimit + 1, 16, 1, RenderTargetType::pixel2dBuffer, "size exceed texture size limit" },
        { -16, 16, 1, RenderTargetType::pixel2dBuffer, "size exceed texture size limit" },
        { functions->getMaxRenderbufferSize() + 1, 16, 1, RenderTargetType::buffer, "size exceed render buffer size limit" },
        { functions->getMaxCubeMapSize() + 1, functions->getMaxCubeMapSize() + 1, 1, RenderTargetType::cubeMap, "size exceed cubemap size limit" },
        { 64, 64, 4, RenderTargetType::buffer, "" },
        { 64, 64, 1, RenderTargetType::pixel2dBufferArray, "" },
    };
    for (const auto& c : cases)
    {
        auto parameters = makeParameters (64, 64, c.type, false, c.multiSampling);
        parameters->width.setValue (c.width, false);
        parameters->height.setValue (c.height, false);
        EXPECT_EQ (GLFrameBuffer::checkParameters (*functions, *parameters), juce::String (c.reason)) << c.width << " x " << c.height << " type " << (int) c.type;
    }

    // One object takes three failing attempts in a row, so a failed create has to leave it fit for
    // the next one.
    GLFrameBuffer frameBuffer (*context, context->getFrameBufferPool(), "bad");
    juce::String error;
    EXPECT_FALSE (frameBuffer.create (*makeParameters (0, 1080, RenderTargetType::pixel2dBuffer, false), error));
    EXPECT_EQ (error, "Bad FrameBuffer parameters: null size");
    EXPECT_FALSE (frameBuffer.bind());
    // An array texture target passes the check and fails to be made.
    error.clear();
    // The message lacks the "Bad FrameBuffer parameters" prefix, which tells a failed allocation
    // from refused parameters.
    EXPECT_FALSE (frameBuffer.create (*makeParameters (64, 64, RenderTargetType::pixel2dBufferArray, false), error));
    EXPECT_EQ (error, "Buffer allocation failure");
    EXPECT_FALSE (frameBuffer.hasStorage());
    // Parameters without any target would give an incomplete frame buffer that every draw fails on.
    error.clear();
    auto empty = makeParameters (64, 64, RenderTargetType::pixel2dBuffer, false);
    // The size stays valid, so the size checks cannot be what refuses these parameters.
    empty->renderTargets.clear (false);
    EXPECT_FALSE (frameBuffer.create (*empty, error));
    EXPECT_EQ (error, "Bad FrameBuffer parameters: no render target");
    EXPECT_FALSE (frameBuffer.bind());
}

// Too high a sample count is lowered and not refused: create answers true and uses the error text
// for a warning. Callers must go by the result, as a filled error text does not mean failure.
TEST_F (GLFrameBufferGLTest, TooManySamplesBecomeTheDriversMaximumWithAWarning)
{
    const int maxSamples = functions->getMaxSamples();
    // The request for 16 samples has to exceed the maximum, or there would be nothing to lower and
    // no warning.
    ASSERT_LT (maxSamples, 16);
    auto parameters = makeParameters (32, 32, RenderTargetType::buffer, true, 16);
    GLFrameBuffer frameBuffer (*context, context->getFrameBufferPool(), "Multisampled");
    juce::String error;
    ASSERT_TRUE (frameBuffer.create (*parameters, error));
    EXPECT_EQ (error, "Your hardware maximum multisampling is " + juce::String (maxSamples));
    ASSERT_EQ (frameBuffer.getRenderTargets().size(), 2u);
    // OpenGL wants equal sample counts on the attachments of a complete frame buffer, so the
    // colour and the depth target must both be lowered.
    for (auto& record : frameBuffer.getRenderTargets())
    {
        ASSERT_NE (record.renderBuffer, nullptr);
        EXPECT_EQ (record.renderBuffer->getSamples(), maxSamples);
    }
    if (std::string (functions->getRenderer()).find ("llvmpipe") != std::string::npos)
    {
        EXPECT_EQ (maxSamples, 4);
    }
    // Pooled, the warning is logged as a creation warning.
    opengltest::ReportRecorder recorder;
    ASSERT_NE (context->createManagedFrameBuffer (*parameters, nullptr, "pooled"), nullptr);
    EXPECT_EQ (recorder.lines, opengltest::lines ({ juce::String ("[GLGraphicsContext::createManagedFrameBuffer"), "Warning: FrameBuffer creation: " + error, juce::String ("]") }));
}

// The depth target sits between two colour targets to tell two numberings apart: a target's index
// counts depth too, an attachment's number counts colour targets alone. Target 2 thus gets colour
// attachment 1, and the draw buffers leave depth out.
TEST_F (GLFrameBufferGLTest, ColourAndDepthTargetsGetAttachmentsInOrder)
{
    FrameBufferParameters parameters (16, 16, 1, false);
    parameters.addColorRenderTarget (RenderTargetType::pixel2dBuffer, PixelComponents::colorWithAlpha, PixelType::clamped8Bits, false, false, CubeFace::positiveX);
    parameters.addDepthRenderTarget (RenderTargetType::buffer, DepthPixelType::clamped24Bits, false, CubeFace::positiveX);
    parameters.addColorRenderTarget (RenderTargetType::buffer, PixelComponents::colorWithAlpha, PixelType::clamped8Bits, false, false, CubeFace::positiveX);
    GLFrameBuffer frameBuffer (*context, context->getFrameBufferPool(), "Ordered");
    juce::String error;
    ASSERT_TRUE (frameBuffer.create (parameters, error)) << error;
    EXPECT_EQ (frameBuffer.getDrawBuffers(), (std::vector<GLenum> { GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1 }));
    const auto& records = frameBuffer.getRenderTargets();
    ASSERT_EQ (records.size(), 3u);
    EXPECT_EQ (records[0].attachment, (GLenum) GL_COLOR_ATTACHMENT0);
    EXPECT_EQ (records[1].attachment, (GLenum) GL_DEPTH_ATTACHMENT);
    EXPECT_EQ (records[2].attachment, (GLenum) GL_COLOR_ATTACHMENT1);
    EXPECT_NE (frameBuffer.getRenderTargetPixel2dBuffer (0), nullptr);
    // Target 1 is a render buffer, which has no texture to give, so the answer is null just as for
    // an index out of range.
    EXPECT_EQ (frameBuffer.getRenderTargetPixel2dBuffer (1), nullptr);
    EXPECT_EQ (frameBuffer.getRenderTargetPixel2dBuffer (3), nullptr); // out of range
    EXPECT_EQ (frameBuffer.getRenderTargetPixel2dBuffer (-1), nullptr);

    ASSERT_TRUE (frameBuffer.bind());
    // The status is that of the frame buffer bound for drawing, so the question has to come
    // between bind and unbind.
    EXPECT_EQ (glCheckFramebufferStatus (GL_DRAW_FRAMEBUFFER), (GLenum) GL_FRAMEBUFFER_COMPLETE);
    frameBuffer.unbind();
    EXPECT_EQ (glGetError(), (GLenum) GL_NO_ERROR);
}

// A level halves both sides once per step: 1920 × 1080 becomes 960 × 540 at level 1 and 480 × 270
// at level 2. bind sets that viewport and unbind puts back the one it found.
TEST_F (GLFrameBufferGLTest, MipmapLevelSetsTheViewportAndUnbindRestoresTheFormerOne)
{
    auto parameters = makeParameters (1920, 1080, RenderTargetType::pixel2dBuffer, false);
    // This is set before create, since the storage is made from these parameters and level 2 has
    // to exist before it can be attached.
    parameters->enableMipMapping.setValue (true, false);
    GLFrameBuffer frameBuffer (*context, context->getFrameBufferPool(), "Levels");
    juce::String error;
    ASSERT_TRUE (frameBuffer.create (*parameters, error)) << error;
    // A known viewport is set before bind, so that the check after unbind has a definite value to
    // compare with.
    functions->setViewport (0, 0, 1920, 1080);
    frameBuffer.setMipmapLevel (2);
    EXPECT_EQ (frameBuffer.getParameters().renderTargets[0]->mipmapLevel.getValue(), 2);
    ASSERT_TRUE (frameBuffer.bind());
    EXPECT_EQ (functions->getViewport(), (std::array<GLint, 4> { 0, 0, 480, 270 }));
    // -1 is no valid level, so a query that fails and writes nothing cannot pass for level 2.
    GLint level = -1;
    glGetFramebufferAttachmentParameteriv (GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_FRAMEBUFFER_ATTACHMENT_TEXTURE_LEVEL, &level);
    EXPECT_EQ (level, 2);
    frameBuffer.unbind();
    EXPECT_EQ (functions->getViewport(), (std::array<GLint, 4> { 0, 0, 1920, 1080 }));
}

// The dummy stands in for a frame buffer that could not be made, so callers get an object and not
// null. The one byte it reports also shows up in the pool's memory report.
TEST_F (GLFrameBufferGLTest, TheDummyBindsToNothing)
{
    DummyGLFrameBuffer dummy (*context, context->getFrameBufferPool(), "dummy");
    EXPECT_FALSE (dummy.bind());
    EXPECT_EQ (dummy.getNumRenderTargets(), 0);
    qel::MemoryBlockDescription block;
    dummy.describeMemoryUsage (block);
    EXPECT_EQ (block.identifier.getValue(), "dummy");
    EXPECT_EQ (block.sizeInBytes.getValue(), 1u);
}

// The name in the report is chosen in this order: the frame buffer's own name, its owner's
// friendly name, then "<not used>". The last step sets a name while the owner is still there,
// which shows that the name wins.
TEST_F (GLFrameBufferGLTest, MemoryBlockIsNamedAfterTheOwnerOrNotUsed)
{
    GLFrameBuffer frameBuffer (*context, context->getFrameBufferPool(), "");
    juce::String error;
    ASSERT_TRUE (frameBuffer.create (*makeParameters (8, 4, RenderTargetType::pixel2dBuffer, true), error));
    qel::MemoryBlockDescription unused;
    frameBuffer.describeMemoryUsage (unused);
    EXPECT_EQ (unused.identifier.getValue(), "<not used>");
    ASSERT_EQ (unused.subBlocks.size(), 2);
    // 32 pixels take 128 bytes at 4 bytes each and 96 at 3 bytes each, 224 in total.
    EXPECT_EQ (unused.sizeInBytes.getValue(), 8u * 4u * 4u + 8u * 4u * 3u); // rgba texture, 24-bit depth render buffer

    qel::NameableObject owner ("Blur");
    frameBuffer.setOwner (&owner);
    qel::MemoryBlockDescription owned;
    frameBuffer.describeMemoryUsage (owned);
    EXPECT_EQ (owned.identifier.getValue(), owner.getFriendlyName());
    frameBuffer.setName ("Named");
    qel::MemoryBlockDescription named;
    frameBuffer.describeMemoryUsage (named);
    EXPECT_EQ (named.identifier.getValue(), "Named");
    // owner was declared after frameBuffer and is destroyed before it, so the link is cut while
    // owner still exists.
    frameBuffer.setOwner (nullptr);
}

TEST_F (GLFrameBufferGLTest, ReferenceFrameBufferRendersIntoItsTexturesAndRefusesAMismatchedDepth)
{
    // Counted objects, as the frame buffer holds references on them.
    auto* colour = new OwnedGLPixel2dBuffer (*context, "colour", opengltest::rgba8(), 8, 8, false);
    const PixelFormat depthFormat (PixelColorSpace::depth, 0, PixelSubSampling::none, qel::BufferComponentType::uint32, PixelCompression::none);
    // One row is missing: 8 × 7 against the 8 × 8 of the colour texture is the mismatch that
    // initialize must refuse.
    auto* shortDepth = new OwnedGLPixel2dBuffer (*context, "depth", depthFormat, 8, 7, false);
    qel::ObjectReference colourReference (colour), depthReference (shortDepth);
    GLReferenceFrameBuffer mismatched (*context, context->getFrameBufferPool(), nullptr, "mismatched");
    EXPECT_FALSE (mismatched.initialize (*colour, shortDepth));

    GLReferenceFrameBuffer frameBuffer (*context, context->getFrameBufferPool(), nullptr, "reference");
    ASSERT_TRUE (frameBuffer.initialize (*colour, nullptr));
    juce::String error;
    // create is given the object's own parameters, so initialize, which takes the textures, has to
    // come first.
    ASSERT_TRUE (frameBuffer.create (frameBuffer.getParameters(), error)) << error;
    // The pointers are equal, so drawing lands directly in the caller's texture and not in a copy.
    EXPECT_EQ (frameBuffer.getRenderTargetPixel2dBuffer (0), colour);
    ASSERT_TRUE (frameBuffer.bind());
    functions->setClearColor (1.0f, 0.0f, 0.0f, 1.0f);
    functions->gl.clear (GL_COLOR_BUFFER_BIT);
    EXPECT_EQ (readPixel (3, 3), (std::array<std::uint8_t, 4> { 255, 0, 0, 255 }));
    // The count is read after drawing and before unbind, so the single step found afterwards comes
    // from unbind.
    const auto version = colour->getNumChanges();
    frameBuffer.unbind();
    EXPECT_EQ (colour->getNumChanges(), version + 1); // users see new content
}

// Green travels from source to target by a blit and on to a separate texture by a copy. The calls
// with the empty frame buffer stand between the blit and the check, so damage to the target's
// colour would show in the pixel read.
TEST_F (GLFrameBufferGLTest, BlitsAndCopiesMoveTheColourAndDoNothingWithoutStorage)
{
    auto parameters = makeParameters (8, 8, RenderTargetType::pixel2dBuffer, true);
    GLFrameBuffer source (*context, context->getFrameBufferPool(), "source"), target (*context, context->getFrameBufferPool(), "target"),
        empty (*context, context->getFrameBufferPool(), "empty");
    juce::String error;
    ASSERT_TRUE (source.create (*parameters, error));
    ASSERT_TRUE (target.create (*parameters, error));
    ASSERT_TRUE (source.bind());
    functions->setClearColor (0.0f, 1.0f, 0.0f, 1.0f);
    functions->gl.clear (GL_COLOR_BUFFER_BIT);
    source.unbind();

    source.blitColor (0, target, 0, false);
    source.blitColor (0, empty, 0, false); // nothing: no storage
    empty.copyToPixel2dBuffer (0, *target.getRenderTargetPixel2dBuffer (0), 0);
    ASSERT_TRUE (target.bind());
    EXPECT_EQ (readPixel (2, 5), (std::array<std::uint8_t, 4> { 0, 255, 0, 255 }));
    target.unbind();

    OwnedGLPixel2dBuffer copy (*context, "copy", opengltest::rgba8(), 8, 8, false);
    source.copyToPixel2dBuffer (0, copy, 0);
    OwnedColor2dBuffer image (opengltest::rgba8(), 8, 8);
    ASSERT_TRUE (copy.download (image, 0));
    const auto* pixels = static_cast<const std::uint8_t*> (image.lockForReading());
    // Green is the second byte of an RGBA pixel and red the first. Checking both tells the copied
    // colour from plain white or black.
    EXPECT_EQ (pixels[1], 255);
    EXPECT_EQ (pixels[0], 0);
    image.unlockForReading (pixels);
    // OpenGL keeps an error until it is read, so one raised by the calls with the empty frame
    // buffer would still be found here.
    EXPECT_EQ (glGetError(), (GLenum) GL_NO_ERROR);
}

//==============================================================================
TEST_F (GLFrameBufferGLTest, PoolHandsBackTheSameFrameBufferForEqualParameters)
{
    auto& pool = context->getFrameBufferPool();
    auto parameters = makeParameters (32, 32, RenderTargetType::pixel2dBuffer, false);
    auto* first = context->createManagedFrameBuffer (*parameters, nullptr, "first");
    auto* second = context->createManagedFrameBuffer (*parameters, nullptr, "second");
    EXPECT_NE (first, second);            // the first was not given back
    EXPECT_NE (pool.getDummy(), nullptr); // made by the first request, though creation succeeded
    context->releaseManagedFrameBuffer (*first);
    EXPECT_EQ (pool.getNumIdle(), 1u);
    // A newly built object with equal values finds the idle frame buffer, so the match goes by
    // value and not by address. The frame buffer takes the name of the new request.
    auto* third = context->createManagedFrameBuffer (*makeParameters (32, 32, RenderTargetType::pixel2dBuffer, false), nullptr, "third");
    EXPECT_EQ (third, first);
    EXPECT_EQ (third->getName(), "third");
    // The second and third requests are still out. The first shares its object with the third, so
    // it is not counted again.
    EXPECT_EQ (pool.getNumInUse(), 2u);
    // Released frame buffers that are not pooled, and the dummy, are ignored.
    pool.giveBack (nullptr);
    // If the dummy became idle, a later request could be given it as a real frame buffer.
    pool.giveBack (pool.getDummy()->getSharedObject());
    EXPECT_EQ (pool.getNumIdle(), 0u);
}

// The age runs from the frame stamped by bind. Bound at frame 100, the buffer stays at frame 110
// with an age of 10 and goes at 111 with an age of 11. beginFrame does the removal.
TEST_F (GLFrameBufferGLTest, IdleFrameBuffersAgeOutAfterMaxAgeFrames)
{
    auto& pool = context->getFrameBufferPool();
    context->beginFrame (100);
    auto* frameBuffer = context->createManagedFrameBuffer (*makeParameters (16, 16, RenderTargetType::pixel2dBuffer, false), nullptr, "aged");
    ASSERT_TRUE (frameBuffer->bind()); // stamps frame 100
    frameBuffer->unbind();
    context->releaseManagedFrameBuffer (*frameBuffer);
    // Taken after the release, so idle memory is still counted. The check below uses the
    // difference, 16 × 16 × 4 = 1024 bytes, which leaves out whatever else the pool counts.
    const auto sizeWithFrameBuffer = pool.getMemorySize();
    context->beginFrame (110);
    EXPECT_EQ (pool.getNumIdle(), 1u);
    context->beginFrame (111);
    EXPECT_EQ (pool.getNumIdle(), 0u);
    EXPECT_EQ (pool.getMemorySize(), sizeWithFrameBuffer - 16 * 16 * 4);
}

// A request that cannot be met gives the pool's dummy, so callers receive a pointer they can
// follow but whose bind answers false. They have to look at the result of bind before drawing.
TEST_F (GLFrameBufferGLTest, FailedCreationHandsOutTheDummyWithTheReason)
{
    opengltest::ReportRecorder recorder;
    context->beginFrame (1);
    auto* frameBuffer = context->createManagedFrameBuffer (*makeParameters (0, 16, RenderTargetType::pixel2dBuffer, false), nullptr, "failed");
    ASSERT_NE (frameBuffer, nullptr);
    EXPECT_EQ (frameBuffer, dynamic_cast<GLFrameBuffer*> (context->getFrameBufferPool().getDummy()));
    EXPECT_FALSE (frameBuffer->bind());
    EXPECT_EQ (recorder.lines,
               juce::StringArray ({ "[GLGraphicsContext::createManagedFrameBuffer", "Warning: FrameBuffer creation: Bad FrameBuffer parameters: null size", "]" }));
    // Within 500 frames the warning is not repeated; the dummy is handed out again.
    context->beginFrame (501);
    // Frame 501 is exactly 500 after the warning at frame 1, the last distance at which it is held
    // back. Here the height is zero instead of the width, yet the same dummy serves both requests.
    EXPECT_EQ (context->createManagedFrameBuffer (*makeParameters (16, 0, RenderTargetType::pixel2dBuffer, false), nullptr, "again"), frameBuffer);
    EXPECT_EQ (recorder.lines.size(), 3);
    EXPECT_EQ (context->getFrameBufferPool().getNumInUse(), 0u);
}

// Neither buffer is bound, so both count as frame 0 and the order of giving back decides. Their
// sizes differ so that the freed bytes name the one released: 1024 for the first, 512 for the
// second.
TEST_F (GLFrameBufferGLTest, MemoryPressureReleasesTheIdleFrameBufferGivenBackFirstOnATie)
{
    auto& pool = context->getFrameBufferPool();
    auto* first = context->createManagedFrameBuffer (*makeParameters (16, 16, RenderTargetType::pixel2dBuffer, false), nullptr, "first");
    auto* second = context->createManagedFrameBuffer (*makeParameters (16, 8, RenderTargetType::pixel2dBuffer, false), nullptr, "second");
    context->releaseManagedFrameBuffer (*first);
    context->releaseManagedFrameBuffer (*second);
    EXPECT_EQ (pool.getOldestUnusedObjectFrame(), 0);
    EXPECT_EQ (pool.releaseOldestUnusedObject(), 16 * 16 * 4);
    // first is still read here, so the release has to drop the storage and keep the object itself.
    EXPECT_FALSE (first->hasStorage());
    EXPECT_EQ (pool.releaseOldestUnusedObject(), 16 * 8 * 4);
    EXPECT_EQ (pool.releaseOldestUnusedObject(), 0);
    // -1 means that nothing is idle. 0 could not say so, as it is the answer for buffers that were
    // not bound yet.
    EXPECT_EQ (pool.getOldestUnusedObjectFrame(), -1);
}

/** A manager answering a fixed oldest frame and counting its releases. */
class FixedManager : public GraphicsContextObjectManager
{
public:
    FixedManager (GLGraphicsContext& context, std::int64_t oldest) : GraphicsContextObjectManager (context), oldest (oldest) {}
    void releaseUnusedObjects() override {}
    void releaseAllObjects() override {}
    void describeMemoryUsage (qel::MemoryBlockDescription&) override {}
    // The first call answers 1, so the composite's result shows whether it passed on the answer of
    // the child it chose.
    std::int64_t releaseOldestUnusedObject() override { return ++released; }
    std::int64_t getOldestUnusedObjectFrame() override { return oldest; }
    std::int64_t getMemorySize() override { return 10; }
    std::int64_t oldest;
    int released = 0;
};

// A child answering -1 has nothing to release and is passed over. Among the others the smallest
// frame above 0 wins, and 0 is a last resort: 0 and 7 choose 7, -1 and 0 choose 0. On a tie the
// earlier child wins, so 9, 7, 7 choose index 1.
TEST_F (GLFrameBufferGLTest, CompositeChoosesTheOldestFrameOtherThanZeroElseAZero)
{
    struct Case
    {
        std::vector<std::int64_t> answers;
        // Index of the child expected to release, or -1 when none may.
        int chosen;
        std::int64_t frame;
    };
    const Case cases[] = {
        { { -1, 0 }, 1, 0 },
        { { 0, 7 }, 1, 7 },
        { { 9, 7, 7 }, 1, 7 },
        { { -1, -1 }, -1, -1 },
        { { 0, 0 }, 0, 0 },
        { {}, -1, -1 },
    };
    for (const auto& c : cases)
    {
        // The managers are declared before the composite that is given references to them, so they
        // are destroyed after it.
        std::vector<std::unique_ptr<FixedManager>> children;
        CompositeGraphicsContextObjectManager composite (*context);
        for (auto answer : c.answers)
            composite.add (*children.emplace_back (std::make_unique<FixedManager> (*context, answer)));
        EXPECT_EQ (composite.getOldestUnusedObjectFrame(), c.frame);
        EXPECT_EQ (composite.releaseOldestUnusedObject(), c.chosen >= 0 ? 1 : 0);
        // The children not chosen must stay untouched: one call releases from one manager at most.
        for (size_t i = 0; i < children.size(); ++i)
            EXPECT_EQ (children[i]->released, (int) i == c.chosen ? 1 : 0) << "child " << i;
        EXPECT_EQ (composite.getMemorySize(), 10 * (std::int64_t) children.size());
    }
}

//==============================================================================
TEST_F (GLFrameBufferGLTest, EachNativeContextGetsItsOwnFrameBufferObjectAndRebindingMakesNoAttachmentCall)
{
    // OpenGL can share textures between contexts but not frame buffer objects, so one frame buffer
    // needs a GL object of its own in each native context that binds it.
    auto* frameBuffer = context->createManagedFrameBuffer (*makeParameters (8, 8, RenderTargetType::pixel2dBuffer, true), nullptr, "Shared");
    ASSERT_TRUE (frameBuffer->hasStorage());
    ASSERT_TRUE (frameBuffer->bind());
    frameBuffer->unbind();
    const auto mainName = frameBuffer->getNativeFrameBufferName (*functions);

    GLuint pooledName = 0;
    std::array<std::uint8_t, 4> pooledPixel {};
    ASSERT_TRUE (opengltest::runOnPooledContext (*manager, [&] (GLFunctions& pooled) {
        // A failed ASSERT leaves the lambda alone and not the test, so a failed bind shows up
        // again below as a pooledName of 0.
        ASSERT_TRUE (frameBuffer->bind());
        pooledName = pooled.getDrawFrameBuffer();
        pooled.setClearColor (0.0f, 0.0f, 1.0f, 1.0f);
        pooled.gl.clear (GL_COLOR_BUFFER_BIT);
        // readPixels takes its data from the frame buffer bound for reading, a binding separate
        // from the one the clear draws to.
        pooled.bindReadFrameBuffer (pooledName);
        pooled.gl.readPixels (1, 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pooledPixel.data());
        frameBuffer->unbind();
        // This has to run while the pooled context is current, as its frame buffer objects can be
        // deleted only from there.
        context->releaseNativeContextObjects();
    }));
    // The name is compared with 0 and not with mainName: each context numbers its own frame
    // buffers, so the two names may be equal.
    EXPECT_NE (pooledName, 0u);
    EXPECT_EQ (pooledPixel, (std::array<std::uint8_t, 4> { 0, 0, 255, 255 }));

    auto* shared = frameBuffer->getMultiContextFrameBuffer();
    // The recorder is installed after the first bind, whose attachment calls are expected, so the
    // list shows just what the second bind does.
    AttachmentCalls calls (*functions);
    ASSERT_TRUE (frameBuffer->bind());
    EXPECT_EQ (functions->getDrawFrameBuffer(), mainName);
    EXPECT_TRUE (calls.calls.empty());
    frameBuffer->unbind();
    EXPECT_EQ (context->getFrameBufferRegistry().countObjects (shared), 1u); // the pooled one was released there
}

TEST_F (GLFrameBufferGLTest, TwoNativeContextsHoldTwoObjectsUntilOneIsReleased)
{
    auto* frameBuffer = context->createManagedFrameBuffer (*makeParameters (8, 8, RenderTargetType::buffer, false), nullptr, "Two");
    ASSERT_TRUE (frameBuffer->bind());
    frameBuffer->unbind();
    auto& registry = context->getFrameBufferRegistry();
    auto* shared = frameBuffer->getMultiContextFrameBuffer();
    size_t during = 0;
    ASSERT_TRUE (opengltest::runOnPooledContext (*manager, [&] (GLFunctions&) {
        ASSERT_TRUE (frameBuffer->bind());
        frameBuffer->unbind();
        during = registry.countObjects (shared);
    }));
    EXPECT_EQ (during, 2u);
    // Nothing in the lambda releases its object, so the registry still counts it after the pooled
    // context is left.
    EXPECT_EQ (registry.countObjects (shared), 2u);
}

// getNativeFrameBufferName is called here for its side effect: it brings the GL object in line
// with the wanted attachments and makes calls for the differences alone.
TEST_F (GLFrameBufferGLTest, FewerColourAttachmentsDetachTheLastOnesFirstAndLevelsReattach)
{
    // The first texture is made with mipmap levels, since its level 1 is attached further down.
    OwnedGLPixel2dBuffer a (*context, "a", opengltest::rgba8(), 4, 4, true), b (*context, "b", opengltest::rgba8(), 4, 4, false),
        c (*context, "c", opengltest::rgba8(), 4, 4, false);
    auto shared = context->createMultiContextFrameBuffer ("attachments");
    shared->attachments.getColor (0) = GLAttachment (&a, 0);
    shared->attachments.getColor (1) = GLAttachment (&b, 0);
    shared->attachments.getColor (2) = GLAttachment (&c, 0);
    // The first call makes the object and attaches the three textures before the recorder exists,
    // so those calls stay out of the list.
    ASSERT_NE (shared->getNativeFrameBufferName (*functions), 0u);

    AttachmentCalls calls (*functions);
    shared->attachments.colors.resize (1);
    shared->getNativeFrameBufferName (*functions);
    // Attachment 0 is unchanged and gets no call. The surplus goes from the highest number down, 2
    // before 1.
    EXPECT_EQ (calls.calls, (std::vector<std::string> { "texture 2 level 0 none", "texture 1 level 0 none" }));

    calls.calls.clear();
    shared->attachments.getColor (0).level = 1;
    shared->getNativeFrameBufferName (*functions);
    EXPECT_EQ (calls.calls, (std::vector<std::string> { "texture 0 level 1" }));
    EXPECT_EQ (glGetError(), (GLenum) GL_NO_ERROR);
}

TEST_F (GLFrameBufferGLTest, MoreColourAttachmentsThanTheDriverAllowsAreMadeAndAnswerFalse)
{
    const int allowed = functions->getMaxColorAttachments();
    std::vector<std::unique_ptr<OwnedGLPixel2dBuffer>> textures;
    GLAttachmentSet wanted;
    // The loop includes allowed itself, which gives one attachment too many: with a limit of 8,
    // the numbers 0 to 8 make nine textures.
    for (int i = 0; i <= allowed; ++i)
        wanted.getColor ((size_t) i) = GLAttachment (textures.emplace_back (std::make_unique<OwnedGLPixel2dBuffer> (*context, "t", opengltest::rgba8(), 2, 2, false)).get(), 0);
    GLNativeFrameBuffer native (*context, *functions, "many");
    EXPECT_FALSE (native.synchronize (*functions, wanted));
    // The error would otherwise stay pending and be blamed on a later check.
    functions->clearErrors(); // the attachment beyond the limit is refused by the driver
    // The record holds the refused attachment too: it tells what was asked for, not what the
    // driver accepted.
    EXPECT_EQ (native.getCurrent().colors.size(), (size_t) allowed + 1);
    EXPECT_TRUE (native.release());
    // The second release finds nothing left to delete and says so with false.
    EXPECT_FALSE (native.release());
}

} // namespace gLFrameBufferGLTest
