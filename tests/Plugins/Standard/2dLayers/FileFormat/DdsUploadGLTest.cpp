// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// DDS blocks read from ImageMagick's files, uploaded as compressed textures on Mesa and read back.
#include "ImageFileTestSupport.h"

#include "Support/GLTestContext.h"

#include <GL/glew.h>

namespace ddsUploadGLTest
{
using namespace imageFileTestSupport;

// Checks that S3TC blocks taken from DDS files decode on the OpenGL driver as they do in Pillow.
// The test draws a PNG, has ImageMagick turn it into a DDS file, loads that through the DDS reader
// and passes the picture to uploadAndReadBack. That function works on whatever GL context is
// current, so the context must be created first and kept until the loop ends.
class DdsUploadGLTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ensureReaderClasses(); }
    fileTestSupport::TemporaryFolder folder;
};

/** The picture's blocks uploaded as level 0 of a texture, read back as top-down RGBA bytes. */
std::vector<std::uint8_t> uploadAndReadBack (graphics::Color2dBuffer& picture)
{
    const auto compression = picture.getPixelFormat().getCompression();
    // Every compression other than DXT1 and DXT3 ends up as DXT5 here, so a new case needs its own
    // branch. DXT1 goes up in its RGB form, which reads back with alpha 255.
    const GLenum internalFormat = compression == graphics::PixelCompression::s3tcDxt1   ? GL_COMPRESSED_RGB_S3TC_DXT1_EXT
                                  : compression == graphics::PixelCompression::s3tcDxt3 ? GL_COMPRESSED_RGBA_S3TC_DXT3_EXT
                                                                                        : GL_COMPRESSED_RGBA_S3TC_DXT5_EXT;
    GLuint texture = 0;
    glGenTextures (1, &texture);
    glBindTexture (GL_TEXTURE_2D, texture);
    const auto* blocks = picture.lockForReading();
    // GL refuses a byte count that does not match the size: 32 × 16 pixels are 8 × 4 blocks, 256
    // bytes in DXT1 and 512 in DXT5. It copies the blocks before returning, so they can be
    // unlocked right after.
    glCompressedTexImage2D (GL_TEXTURE_2D, 0, internalFormat, picture.getWidth(), picture.getHeight(), 0, (GLsizei) picture.getSizeInBytes(), blocks);
    picture.unlockForReading (blocks);
    std::vector<std::uint8_t> pixels ((size_t) picture.getWidth() * (size_t) picture.getHeight() * 4);
    glPixelStorei (GL_PACK_ALIGNMENT, 1);
    glGetTexImage (GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glDeleteTextures (1, &texture);
    // GL keeps an error flag until it is read, so this one check covers all the calls above.
    EXPECT_EQ (glGetError(), (GLenum) GL_NO_ERROR);
    return pixels;
}

TEST_F (DdsUploadGLTest, Dxt1AndDxt5BlocksReadBackWithinTwoOfPillowsDecode)
{
    IMAGE_FILE_TOOLS_OR_SKIP();
    auto gl = vimor::test::GLTestContext::create();
    if (gl == nullptr)
        GTEST_SKIP() << vimor::test::GLTestContext::lastError();
    if (! GLEW_EXT_texture_compression_s3tc)
        GTEST_SKIP() << "No S3TC on " << gl->getRenderer();

    struct Case
    {
        const char* mode;
        const char* compression;
    };
    for (const auto& c : { Case { "RGB", "dxt1" }, Case { "RGBA", "dxt5" } })
    {
        const auto source = folder.root.getChildFile (juce::String (c.mode) + ".png");
        drawPicture (source, c.mode, 32, 16);
        const auto dds = folder.root.getChildFile (juce::String (c.compression) + ".dds");
        run ({ tool ("convert").getFullPathName(), source.getFullPathName(), "-define", "dds:compression=" + juce::String (c.compression), dds.getFullPathName() });
        qel::ObjectOwnedPointer held;
        juce::String reports;
        auto* picture = load (formatOfClass ("DdsPixelFileFormat"), dds, held, reports);
        ASSERT_NE (picture, nullptr) << reports;
        EXPECT_LE (largestDifference (uploadAndReadBack (*picture), decodeWithPillow (dds)), 2) << c.compression;
    }
}

} // namespace ddsUploadGLTest
