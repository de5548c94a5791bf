// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "DrawTestSupport.h"

#include "Libraries/Graphics/OpenGL/ColorGLPixel2dBuffer.h"
#include "Libraries/Graphics/Buffer/OwnedColor3dBuffer.h"
#include "Libraries/Graphics/OpenGL/ColorGLPixel3dBuffer.h"
#include "Libraries/Graphics/OpenGL/ColorGLPixelCubeMapBuffer.h"
#include "Libraries/Graphics/OpenGL/Float32GLPixel1dBuffer.h"
#include "Libraries/Graphics/OpenGL/GraphicsContextObjectUploadManager.h"

#include <cstring>

namespace colorGLPixel2dBufferGLTest
{
using drawtest::Counted;
using graphics::GLEntryPoints;
using namespace graphics;

class ColorGLPixel2dBufferGLTest : public opengltest::OpenGLContextTest
{
protected:
    /** Level 0 of texture read back, as bytes. */
    std::vector<std::uint8_t> download (Pixel2dBuffer& texture)
    {
        OwnedColor2dBuffer image (texture.getPixelFormat(), texture.getWidth(), texture.getHeight());
        if (! texture.download (image, 0))
            return {};
        const auto* pixels = static_cast<const std::uint8_t*> (image.lockForReading());
        std::vector<std::uint8_t> bytes (pixels, pixels + image.getSizeInBytes());
        image.unlockForReading (pixels);
        return bytes;
    }

    static std::vector<std::uint8_t> bytesOf (Color2dBuffer& image)
    {
        const auto* pixels = static_cast<const std::uint8_t*> (image.lockForReading());
        std::vector<std::uint8_t> bytes (pixels, pixels + image.getSizeInBytes());
        image.unlockForReading (pixels);
        return bytes;
    }
};

TEST_F (ColorGLPixel2dBufferGLTest, AnImageUploadedAtFirstUseDownloadsIdentical)
{
    auto image = drawtest::makePattern (16, 8);
    image->setName ("pattern");
    auto texture = context->createColorPixel2dBuffer ({ image.get() }, false);
    auto& uploaded = dynamic_cast<ColorGLPixel2dBuffer&> (*texture);
    EXPECT_EQ (uploaded.textureName, 0u); // nothing before the first use
    EXPECT_EQ (texture->getWidth(), 16);
    EXPECT_EQ (texture->getName(), "pattern");
    const auto name = uploaded.getTextureIdFor (*functions);
    ASSERT_NE (name, 0u);
    EXPECT_TRUE (uploaded.isUpToDate());
    EXPECT_TRUE (context->getUploadManager().contains (uploaded));
    EXPECT_EQ (download (*texture), bytesOf (*image));
    EXPECT_EQ (uploaded.getTextureIdFor (*functions), name);
}

TEST_F (ColorGLPixel2dBufferGLTest, AChangedSourceIsUpdatedInPlaceAndAResizedOneRespecified)
{
    auto image = drawtest::makePattern (16, 8);
    auto texture = context->createColorPixel2dBuffer ({ image.get() }, false);
    auto& uploaded = dynamic_cast<ColorGLPixel2dBuffer&> (*texture);
    const auto name = uploaded.getTextureIdFor (*functions);
    ASSERT_NE (name, 0u);

    auto* pixels = static_cast<std::uint8_t*> (image->lockForWriting());
    pixels[0] = 7;
    image->unlockForWriting (pixels);
    image->changed();
    context->updateColorPixel2dBuffer (*texture, { image.get() });
    EXPECT_FALSE (uploaded.isUpToDate());
    {
        Counted<&GLEntryPoints::texSubImage2D> sub (functions->gl);
        Counted<&GLEntryPoints::texImage2D> whole (functions->gl);
        EXPECT_EQ (uploaded.getTextureIdFor (*functions), name);
        EXPECT_EQ (sub.calls, 1);
        EXPECT_EQ (whole.calls, 0);
    }
    EXPECT_EQ (download (*texture)[0], 7);

    auto bigger = drawtest::makePattern (32, 8);
    context->updateColorPixel2dBuffer (*texture, { bigger.get() });
    {
        Counted<&GLEntryPoints::texSubImage2D> sub (functions->gl);
        Counted<&GLEntryPoints::texImage2D> whole (functions->gl);
        EXPECT_NE (uploaded.getTextureIdFor (*functions), 0u);
        EXPECT_EQ (sub.calls, 0);
        EXPECT_EQ (whole.calls, 1);
    }
    EXPECT_EQ (texture->getWidth(), 32);
    EXPECT_EQ (download (*texture), bytesOf (*bigger));
}

TEST_F (ColorGLPixel2dBufferGLTest, MipmapsPastTheLastSourceAreGenerated)
{
    auto image = drawtest::makePattern (512, 256);
    auto texture = context->createColorPixel2dBuffer ({ image.get() }, true);
    auto& uploaded = dynamic_cast<ColorGLPixel2dBuffer&> (*texture);
    Counted<&GLEntryPoints::generateMipmap> generated (functions->gl);
    const auto name = uploaded.getTextureIdFor (*functions);
    ASSERT_NE (name, 0u);
    EXPECT_EQ (generated.calls, 1);
    EXPECT_EQ (texture->getNumMipmapLevels(), 9);
    functions->getTextureBindings (GL_TEXTURE_2D).bind (name);
    GLint width = 0, height = 0;
    functions->gl.getTexLevelParameteriv (GL_TEXTURE_2D, 9, GL_TEXTURE_WIDTH, &width);
    functions->gl.getTexLevelParameteriv (GL_TEXTURE_2D, 9, GL_TEXTURE_HEIGHT, &height);
    EXPECT_EQ (width, 1);
    EXPECT_EQ (height, 1);
}

TEST_F (ColorGLPixel2dBufferGLTest, TooBigOrMissingSourcesLeaveNoTexture)
{
    const int tooWide = functions->getMaxTextureSize() + 1;
    OwnedColor2dBuffer wide (opengltest::rgba8(), tooWide, 1);
    auto texture = context->createColorPixel2dBuffer ({ &wide }, false);
    auto& uploaded = dynamic_cast<ColorGLPixel2dBuffer&> (*texture);
    juce::String error;
    uploaded.upload (*functions, error);
    EXPECT_EQ (error, "Texture size is too big");
    EXPECT_EQ (uploaded.getTextureIdFor (*functions), 0u);

    auto image = drawtest::makePattern (4, 4);
    context->updateColorPixel2dBuffer (*texture, { image.get() });
    ASSERT_NE (uploaded.getTextureIdFor (*functions), 0u);
    const auto changes = texture->getNumChanges();
    context->releasePixel2dBuffer (*texture); // no source any more
    EXPECT_EQ (texture->getWidth(), 0);
    EXPECT_GT (texture->getNumChanges(), changes);
    EXPECT_FALSE (uploaded.isUpToDate());
    EXPECT_EQ (uploaded.getTextureIdFor (*functions), 0u);
    EXPECT_FALSE (context->getUploadManager().contains (uploaded));
}

TEST_F (ColorGLPixel2dBufferGLTest, CubeMapsUploadSixSquareFacesAndReportMissingOrOblongOnes)
{
    std::vector<std::unique_ptr<OwnedColor2dBuffer>> images;
    std::array<Color2dBuffer*, 6> faces {};
    for (size_t i = 0; i < 6; ++i)
    {
        images.push_back (drawtest::makePattern (8, 8));
        faces[i] = images.back().get();
    }
    auto cubeMap = context->createColorPixelCubeMapBuffer (faces, true);
    auto& uploaded = dynamic_cast<ColorGLPixelCubeMapBuffer&> (*cubeMap);
    EXPECT_EQ (cubeMap->getSize(), 8);
    const auto name = uploaded.getTextureIdFor (*functions);
    ASSERT_NE (name, 0u);
    GLint width = 0;
    functions->getTextureBindings (GL_TEXTURE_CUBE_MAP).bind (name);
    functions->gl.getTexLevelParameteriv (GL_TEXTURE_CUBE_MAP_NEGATIVE_Z, 3, GL_TEXTURE_WIDTH, &width);
    EXPECT_EQ (width, 1); // mipmapped
    context->releasePixelCubeMapBuffer (*cubeMap);
    EXPECT_EQ (uploaded.textureName, 0u);
    EXPECT_FALSE (context->getUploadManager().contains (uploaded));

    struct Case
    {
        int width, height;
        size_t missing;
        const char* error;
    };
    for (const auto& c : { Case { 8, 4, 6, "Texture size is not square" }, Case { 8, 8, 0, "Texture size is not set" }, Case { 8, 8, 4, "Texture size is not set" } })
    {
        OwnedColor2dBuffer first (opengltest::rgba8(), c.width, c.height);
        auto oddFaces = faces;
        oddFaces[0] = &first;
        if (c.missing < 6)
            oddFaces[c.missing] = nullptr;
        auto odd = context->createColorPixelCubeMapBuffer (oddFaces, false);
        juce::String error;
        dynamic_cast<ColorGLPixelCubeMapBuffer&> (*odd).upload (*functions, error);
        EXPECT_EQ (error, c.error) << c.width << "x" << c.height << " missing " << c.missing;
        EXPECT_EQ (dynamic_cast<ColorGLPixelCubeMapBuffer&> (*odd).getTextureIdFor (*functions), 0u);
    }
}

TEST_F (ColorGLPixel2dBufferGLTest, FloatCurvesBecomeOneDimensionalTexturesWithGeneratedLevels)
{
    qel::Float32Buffer curve;
    curve.resize (4, false);
    auto* values = static_cast<float*> (curve.lockForWriting());
    for (int i = 0; i < 4; ++i)
        values[i] = 0.25f * (float) i;
    curve.unlockForWriting (values);
    auto texture = context->createFloat32Pixel1dBuffer ({ &curve }, true);
    auto& uploaded = dynamic_cast<Float32GLPixel1dBuffer&> (*texture);
    EXPECT_EQ (texture->getSize(), 4);
    Counted<&GLEntryPoints::generateMipmap> generated (functions->gl);
    const auto name = uploaded.getTextureIdFor (*functions);
    ASSERT_NE (name, 0u);
    EXPECT_EQ (generated.calls, 1);
    functions->getTextureBindings (GL_TEXTURE_1D).bind (name);
    GLint width = 0;
    functions->gl.getTexLevelParameteriv (GL_TEXTURE_1D, 2, GL_TEXTURE_WIDTH, &width);
    EXPECT_EQ (width, 1);
    float read[4] = {};
    functions->gl.getTexImage (GL_TEXTURE_1D, 0, GL_RED, GL_FLOAT, read);
    EXPECT_EQ (read[3], 0.75f);

    context->releasePixel1dBuffer (*texture);
    EXPECT_EQ (texture->getSize(), 0);
    EXPECT_EQ (uploaded.getTextureIdFor (*functions), 0u);
}

TEST_F (ColorGLPixel2dBufferGLTest, VolumesAreUploadedAndUpdatedInPlace)
{
    OwnedColor3dBuffer volume;
    ASSERT_TRUE (volume.allocate (opengltest::rgba8(), 4, 4, 4));
    auto* bytes = static_cast<std::uint8_t*> (volume.lockForWriting());
    for (size_t i = 0; i < (size_t) volume.getSizeInBytes(); ++i)
        bytes[i] = (std::uint8_t) i;
    volume.unlockForWriting (bytes);
    auto texture = context->createColorPixel3dBuffer ({ &volume }, false);
    auto& uploaded = dynamic_cast<ColorGLPixel3dBuffer&> (*texture);
    EXPECT_EQ (texture->getDepth(), 4);
    const auto name = uploaded.getTextureIdFor (*functions);
    ASSERT_NE (name, 0u);
    std::vector<std::uint8_t> read ((size_t) volume.getSizeInBytes());
    functions->getTextureBindings (GL_TEXTURE_3D).bind (name);
    functions->gl.getTexImage (GL_TEXTURE_3D, 0, GL_RGBA, GL_UNSIGNED_BYTE, read.data());
    EXPECT_EQ (read[200], 200);

    volume.changed();
    context->updateColorPixel3dBuffer (*texture, { &volume });
    Counted<&GLEntryPoints::texSubImage3D> sub (functions->gl);
    EXPECT_EQ (uploaded.getTextureIdFor (*functions), name);
    EXPECT_EQ (sub.calls, 1);
    context->releasePixel3dBuffer (*texture);
    EXPECT_EQ (uploaded.getTextureIdFor (*functions), 0u);
}

} // namespace colorGLPixel2dBufferGLTest
