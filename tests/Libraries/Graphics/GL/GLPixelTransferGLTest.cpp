// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../GraphicsTestSupport.h"

#include "Libraries/Framework/Buffer/VectorBuffer.h"
#include "Libraries/Graphics/Buffer/OwnedColor2dBuffer.h"
#include "Libraries/Graphics/GL/GLFunctions.h"
#include "Libraries/Graphics/GL/GLPixelTransfer.h"
#include "Support/GLTestContext.h"

#include <cstring>

namespace gLPixelTransferGLTest
{
using namespace graphics;

/** Counts glTexParameterIiv and glTexImage1D calls of a table. */
struct Calls
{
    // The counters are static because a GL entry point is a plain function pointer and can't carry
    // an object. They outlive a test, so each test that reads one sets it to 0 first.
    static inline int texParameter = 0, texImage1D = 0;
    // Has to hold the real entry point before countTexParameter is installed, since that function
    // calls it without a null check.
    static inline decltype (GLEntryPoints::texParameterIiv) realTexParameter = nullptr;
    // Counts and forwards, so the texture's state still changes as it would without the counter.
    static void countTexParameter (GLenum target, GLenum name, const GLint* values)
    {
        ++texParameter;
        realTexParameter (target, name, values);
    }
    // Only counts; nothing reaches GL, so a texture gets no storage while this is installed.
    static void countTexImage1D (GLenum, GLint, GLint, GLsizei, GLint, GLenum, GLenum, const void*) { ++texImage1D; }
};

class GLPixelTransferGLTest : public graphicstest::GraphicsTest
{
protected:
    void SetUp() override
    {
        // A current context has to exist before entry points are loaded or a texture is made. The
        // skip returns from here, which leaves the texture name at 0 and the test body unrun.
        context = vimor::test::GLTestContext::create();
        if (context == nullptr)
            GTEST_SKIP() << vimor::test::GLTestContext::lastError();
        functions.loadEntryPoints();
        glGenTextures (1, &texture);
        functions.getTextureBindings (GL_TEXTURE_2D).bind (texture);
    }

    void TearDown() override
    {
        // TearDown also runs after a skip, when there is no context to call GL in; the zero name
        // keeps the call out. The context member is still alive here, as members are destroyed
        // later.
        if (texture != 0)
            glDeleteTextures (1, &texture);
    }

    /** The texels of the bound 2D texture's level, read back tightly packed. */
    std::vector<std::uint8_t> readBack (int width, int height, GLint level = 0)
    {
        // Four bytes per texel. The caller has to pass the size of the level itself, because
        // glGetTexImage writes the whole level: level 2 of a 4 × 4 image is 1 × 1, so 4 bytes.
        std::vector<std::uint8_t> pixels ((size_t) (width * height * 4));
        // Here true selects the pack state, used for reading, where the upload tests pass false
        // for unpack. A stride of width * 4 means rows without padding.
        PixelStoreScope scope (functions, true, width * 4, width, 4);
        glGetTexImage (GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    // Declared before the functions, so it is destroyed after them.
    std::unique_ptr<vimor::test::GLTestContext> context;
    GLFunctions functions;
    GLuint texture = 0;
};

TEST_F (GLPixelTransferGLTest, PaddedRowsUploadAndReadBackExactly)
{
    // Two rgba pixels per row, in rows of 12 bytes: alignment 4 and row length 3 while uploading.
    const PixelFormat rgba (PixelColorSpace::rgba, 0, PixelSubSampling::none, qel::BufferComponentType::uint8, PixelCompression::none);
    // Each row has 2 × 4 = 8 bytes of pixels and 4 of padding. The padding is filled with 0xEE, so
    // a wrong row length would show up in the pixels read back.
    OwnedColor2dBuffer image (rgba, 2, 2, 12);
    auto* bytes = static_cast<std::uint8_t*> (image.lockForWriting());
    ASSERT_NE (bytes, nullptr);
    const std::uint8_t rows[24] = { 1, 2, 3, 4, 5, 6, 7, 8, 0xEE, 0xEE, 0xEE, 0xEE, 9, 10, 11, 12, 13, 14, 15, 16, 0xEE, 0xEE, 0xEE, 0xEE };
    std::memcpy (bytes, rows, sizeof (rows));
    image.unlockForWriting (bytes);

    ASSERT_TRUE (GLPixelTransfer::uploadColor2dBuffer (functions, image, 0, false));
    EXPECT_EQ (glGetError(), (GLenum) GL_NO_ERROR);
    EXPECT_EQ (readBack (2, 2), (std::vector<std::uint8_t> { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16 }));
    // The scope put the unpack state back.
    EXPECT_EQ (functions.getPixelStore (false, GLPixelStore::alignment), 4);
    // These two checks ask the GLFunctions object for its unpack values; 4 and 0 are also GL's
    // defaults.
    EXPECT_EQ (functions.getPixelStore (false, GLPixelStore::rowLength), 0);

    // A replacement of the same image reads its rows the same way.
    bytes = static_cast<std::uint8_t*> (image.lockForWriting());
    // Changes just the red byte of the first pixel, enough to tell the second upload from the
    // first.
    bytes[0] = 99;
    image.unlockForWriting (bytes);
    ASSERT_TRUE (GLPixelTransfer::uploadColor2dBuffer (functions, image, 0, true));
    EXPECT_EQ (readBack (2, 2)[0], 99);
}

TEST_F (GLPixelTransferGLTest, PixelStoreScopeSetsOnlyWhatTheRowsNeed)
{
    {
        // 8 bytes are exactly 2 × 4, so the row length can stay at 0, which makes GL use the
        // image's width.
        PixelStoreScope scope (functions, false, 8, 2, 4); // 2 rgba pixels in 8 bytes
        GLint alignment = 0, rowLength = -1;
        glGetIntegerv (GL_UNPACK_ALIGNMENT, &alignment);
        glGetIntegerv (GL_UNPACK_ROW_LENGTH, &rowLength);
        EXPECT_EQ (alignment, 8);
        EXPECT_EQ (rowLength, 0);
    }
    {
        // The row is wider than its 2 pixels: 12 / 4 gives a row length of 3. The alignment is 4
        // because 8 doesn't divide 12.
        PixelStoreScope scope (functions, false, 12, 2, 4);
        GLint alignment = 0, rowLength = -1;
        glGetIntegerv (GL_UNPACK_ALIGNMENT, &alignment);
        glGetIntegerv (GL_UNPACK_ROW_LENGTH, &rowLength);
        EXPECT_EQ (alignment, 4);
        EXPECT_EQ (rowLength, 3);
    }
    // Asks GL itself after both scopes have ended, so it shows that the state was really put back.
    GLint alignment = 0;
    glGetIntegerv (GL_UNPACK_ALIGNMENT, &alignment);
    EXPECT_EQ (alignment, 4);
}

TEST_F (GLPixelTransferGLTest, MipmapsFromABaseLevelTouchTheBaseOnlyWhenNeeded)
{
    Calls::texParameter = 0;
    // The real pointer is saved before it is replaced. In the other order countTexParameter would
    // call itself without end.
    Calls::realTexParameter = functions.gl.texParameterIiv;
    functions.gl.texParameterIiv = &Calls::countTexParameter;
    const PixelFormat rgba (PixelColorSpace::rgba, 0, PixelSubSampling::none, qel::BufferComponentType::uint8, PixelCompression::none);
    std::vector<std::uint8_t> red (4 * 4 * 4, 0);
    for (size_t i = 0; i < red.size(); i += 4)
        red[i] = red[i + 3] = 255;
    GLPixelTransfer::texImage2D (functions, GL_TEXTURE_2D, 0, 4, 4, 16, rgba, 0, red.data());
    // Level 0 is the texture's default base level, so no parameter has to change. The chain goes 4
    // × 4, 2 × 2, 1 × 1, which makes level 2 a single red texel.
    GLPixelTransfer::generateMipmaps (functions, GL_TEXTURE_2D, 0);
    EXPECT_EQ (Calls::texParameter, 0);
    EXPECT_EQ (readBack (1, 1, 2), (std::vector<std::uint8_t> { 255, 0, 0, 255 }));

    // From level 1 on: level 0 keeps its pixels, later levels follow level 1.
    std::vector<std::uint8_t> green (2 * 2 * 4, 0);
    for (size_t i = 0; i < green.size(); i += 4)
        green[i + 1] = green[i + 3] = 255;
    // Replacing part of level 1 needs that level to exist; the first generateMipmaps call created
    // it as 2 × 2. Its rows take 2 × 4 = 8 bytes.
    GLPixelTransfer::texSubImage2D (functions, GL_TEXTURE_2D, 1, 0, 0, 2, 2, 8, rgba, 0, green.data());
    GLPixelTransfer::generateMipmaps (functions, GL_TEXTURE_2D, 1);
    // The count was still 0, so both calls come from this one request. The base level read below
    // has to be 0 again, or later sampling would start at level 1.
    EXPECT_EQ (Calls::texParameter, 2);
    EXPECT_EQ (readBack (1, 1, 2), (std::vector<std::uint8_t> { 0, 255, 0, 255 }));
    EXPECT_EQ (readBack (4, 4, 0)[0], 255);
    GLint base = -1;
    glGetTexParameteriv (GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, &base);
    EXPECT_EQ (base, 0);
}

TEST_F (GLPixelTransferGLTest, CompressedOneDimensionalImagesAreNotTransferred)
{
    Calls::texImage1D = 0;
    functions.gl.texImage1D = &Calls::countTexImage1D;
    const PixelFormat dxt1 (PixelColorSpace::rgb, 0, PixelSubSampling::none, qel::BufferComponentType::uint8, PixelCompression::s3tcDxt1);
    // The call reports success although no image is sent: the counter has to stay at 0.
    EXPECT_TRUE (GLPixelTransfer::texImage1D (functions, GL_TEXTURE_1D, 0, 16, dxt1, nullptr));
    EXPECT_EQ (Calls::texImage1D, 0);
}

TEST_F (GLPixelTransferGLTest, FloatBuffersBecomeOneDimensionalRedTextures)
{
    qel::Float32Buffer samples;
    samples.resize (3, false);
    auto* values = static_cast<float*> (samples.lockForWriting());
    ASSERT_NE (values, nullptr);
    values[0] = 0.25f;
    values[1] = 0.5f;
    values[2] = 1.0f;
    samples.unlockForWriting (values);
    // Needs a texture of its own: the fixture's was first bound as a 2D texture, and GL doesn't
    // let a texture change its target.
    GLuint texture1d = 0;
    glGenTextures (1, &texture1d);
    functions.getTextureBindings (GL_TEXTURE_1D).bind (texture1d);
    EXPECT_TRUE (GLPixelTransfer::uploadFloat32Buffer1d (functions, samples, 0, false));
    float read[3] = {};
    glGetTexImage (GL_TEXTURE_1D, 0, GL_RED, GL_FLOAT, read);
    // 0.5 is exact in binary floating point, so a plain comparison works.
    EXPECT_EQ (read[1], 0.5f);
    GLint internalFormat = 0;
    glGetTexLevelParameteriv (GL_TEXTURE_1D, 0, GL_TEXTURE_INTERNAL_FORMAT, &internalFormat);
    EXPECT_EQ (internalFormat, GL_R32F);
    glDeleteTextures (1, &texture1d);
}

TEST_F (GLPixelTransferGLTest, CubeMapsAllocateSixFaces)
{
    GLuint cube = 0;
    glGenTextures (1, &cube);
    functions.getTextureBindings (GL_TEXTURE_CUBE_MAP).bind (cube);
    const PixelFormat rgba (PixelColorSpace::rgba, 0, PixelSubSampling::none, qel::BufferComponentType::uint8, PixelCompression::none);
    EXPECT_TRUE (GLPixelTransfer::allocateCubeMap (functions, 0, 8, rgba));
    // The six face targets are consecutive enum values, so counting from positive X to negative Z
    // visits each face once.
    for (GLenum face = GL_TEXTURE_CUBE_MAP_POSITIVE_X; face <= GL_TEXTURE_CUBE_MAP_NEGATIVE_Z; ++face)
    {
        GLint width = 0;
        glGetTexLevelParameteriv (face, 0, GL_TEXTURE_WIDTH, &width);
        EXPECT_EQ (width, 8) << face;
    }
    EXPECT_EQ (glGetError(), (GLenum) GL_NO_ERROR);
    glDeleteTextures (1, &cube);
}

} // namespace gLPixelTransferGLTest
