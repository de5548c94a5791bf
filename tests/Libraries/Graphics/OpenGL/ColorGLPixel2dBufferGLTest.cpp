// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "DrawTestSupport.h"

#include "Libraries/Graphics/OpenGL/ColorGLPixel2dBuffer.h"
#include "Libraries/Graphics/Buffer/OwnedColor3dBuffer.h"
#include "Libraries/Graphics/OpenGL/ColorGLPixel3dBuffer.h"
#include "Libraries/Graphics/OpenGL/ColorGLPixelCubeMapBuffer.h"
#include "Libraries/Graphics/OpenGL/Float32GLPixel1dBuffer.h"
#include "Libraries/Graphics/OpenGL/GraphicsContextObjectUploadManager.h"

#include <FreeImage.h>

#include <cstdio>
#include <cstring>

namespace colorGLPixel2dBufferGLTest
{
using drawtest::Counted;
using graphics::GLEntryPoints;
using namespace graphics;

// Adds byte-wise comparison of textures and images to the OpenGL fixture, which supplies context
// and functions. A test usually creates a texture from source images, asks for its name to trigger
// the upload, then compares what comes back from OpenGL with the source.
class ColorGLPixel2dBufferGLTest : public opengltest::OpenGLContextTest
{
protected:
    /** Level 0 of texture read back, as bytes. */
    std::vector<std::uint8_t> download (Pixel2dBuffer& texture)
    {
        // The image takes the texture's own format and size, so the result can be compared
        // directly with bytesOf() of a source in that format.
        OwnedColor2dBuffer image (texture.getPixelFormat(), texture.getWidth(), texture.getHeight());
        // A failed download gives an empty vector, which is unequal to the bytes of any non-empty
        // image and so fails the comparison.
        if (! texture.download (image, 0))
            return {};
        const auto* pixels = static_cast<const std::uint8_t*> (image.lockForReading());
        // Copied while the lock is held, so that the result does not depend on the image, which
        // ends with this function.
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
    // Nothing is uploaded here, so the source is read later and has to stay alive until then.
    auto texture = context->createColorPixel2dBuffer ({ image.get() }, false);
    // A cast to a reference throws if the context made another class, so the test stops here
    // instead of going on with a null pointer.
    auto& uploaded = dynamic_cast<ColorGLPixel2dBuffer&> (*texture);
    EXPECT_EQ (uploaded.textureName, 0u); // nothing before the first use
    // Size and name are known from the source before any texture exists.
    EXPECT_EQ (texture->getWidth(), 16);
    EXPECT_EQ (texture->getName(), "pattern");
    // The first request creates the texture and uploads the source. From then on the upload
    // manager lists it.
    const auto name = uploaded.getTextureIdFor (*functions);
    ASSERT_NE (name, 0u);
    EXPECT_TRUE (uploaded.isUpToDate());
    EXPECT_TRUE (context->getUploadManager().contains (uploaded));
    EXPECT_EQ (download (*texture), bytesOf (*image));
    // With an unchanged source a further request returns the same texture.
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
    // Marking the image as changed and passing it again makes the texture outdated but uploads
    // nothing. That waits for the next request for the name.
    EXPECT_FALSE (uploaded.isUpToDate());
    {
        // The counters sit in a block of their own, so calls made by later uploads and downloads
        // do not count.
        Counted<&GLEntryPoints::texSubImage2D> sub (functions->gl);
        Counted<&GLEntryPoints::texImage2D> whole (functions->gl);
        // The size is still 16×8, so the existing storage is reused: one texSubImage2D and the
        // same name.
        EXPECT_EQ (uploaded.getTextureIdFor (*functions), name);
        EXPECT_EQ (sub.calls, 1);
        EXPECT_EQ (whole.calls, 0);
    }
    EXPECT_EQ (download (*texture)[0], 7);

    auto bigger = drawtest::makePattern (32, 8);
    // 32×8 does not fit the 16×8 storage, so the level is specified anew with texImage2D. The
    // check asks for a non-zero name, not for the old one.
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
    // Halving 512 nine times gives 1, so the full chain has levels 0 to 9. The height already
    // reaches 1 at level 8 and stays there. One source covers level 0, and a single generateMipmap
    // call makes the rest.
    auto image = drawtest::makePattern (512, 256);
    auto texture = context->createColorPixel2dBuffer ({ image.get() }, true);
    auto& uploaded = dynamic_cast<ColorGLPixel2dBuffer&> (*texture);
    Counted<&GLEntryPoints::generateMipmap> generated (functions->gl);
    const auto name = uploaded.getTextureIdFor (*functions);
    ASSERT_NE (name, 0u);
    EXPECT_EQ (generated.calls, 1);
    // Level 0 is not counted: ten levels in total give 9.
    EXPECT_EQ (texture->getNumMipmapLevels(), 9);
    // Level queries read whatever texture is bound. Binding through the tracked bindings instead
    // of calling OpenGL directly keeps their record in step with the real state.
    functions->getTextureBindings (GL_TEXTURE_2D).bind (name);
    GLint width = 0, height = 0;
    functions->gl.getTexLevelParameteriv (GL_TEXTURE_2D, 9, GL_TEXTURE_WIDTH, &width);
    functions->gl.getTexLevelParameteriv (GL_TEXTURE_2D, 9, GL_TEXTURE_HEIGHT, &height);
    EXPECT_EQ (width, 1);
    EXPECT_EQ (height, 1);
}

TEST_F (ColorGLPixel2dBufferGLTest, AFullChainOfSourcesGeneratesNothing)
{
    std::vector<std::unique_ptr<OwnedColor2dBuffer>> levels;
    // Plain pointers for the call below; levels owns the images and has to outlive the upload.
    std::vector<Color2dBuffer*> sources;
    // Runs through the widths 512, 256, ... 1 and stops when 1 / 2 gives 0, which makes ten
    // images. The height would reach 0 one step earlier, so it is held at 1: level 8 is 2×1 and
    // level 9 is 1×1.
    for (int width = 512, height = 256; width > 0; width /= 2, height = std::max (1, height / 2))
    {
        levels.push_back (drawtest::makePattern (width, height));
        sources.push_back (levels.back().get());
    }
    ASSERT_EQ (sources.size(), 10u);
    auto* last = static_cast<std::uint8_t*> (levels.back()->lockForWriting());
    last[0] = 77; // a generated level would average level 8 instead
    levels.back()->unlockForWriting (last);

    auto texture = context->createColorPixel2dBuffer (sources, true);
    auto& uploaded = dynamic_cast<ColorGLPixel2dBuffer&> (*texture);
    Counted<&GLEntryPoints::generateMipmap> generated (functions->gl);
    Counted<&GLEntryPoints::texImage2D> specified (functions->gl);
    const auto name = uploaded.getTextureIdFor (*functions);
    ASSERT_NE (name, 0u);
    EXPECT_EQ (generated.calls, 0);
    // One texImage2D call for each of the ten sources.
    EXPECT_EQ (specified.calls, 10);
    // Level 9 is a single pixel of four one-byte channels, so four bytes are enough for
    // getTexImage.
    std::uint8_t pixel[4] = {};
    functions->getTextureBindings (GL_TEXTURE_2D).bind (name);
    functions->gl.getTexImage (GL_TEXTURE_2D, 9, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ (pixel[0], 77);
}

TEST_F (ColorGLPixel2dBufferGLTest, SwitchingMipmapsOffDropsTheChainAndOnGeneratesIt)
{
    auto image = drawtest::makePattern (16, 8);
    auto texture = context->createColorPixel2dBuffer ({ image.get() }, true);
    auto& uploaded = dynamic_cast<ColorGLPixel2dBuffer&> (*texture);
    ASSERT_NE (uploaded.getTextureIdFor (*functions), 0u);
    const auto memoryWithChain = uploaded.getMemorySize();
    // Reads textureName anew on each call, because switching mipmaps may replace the texture.
    // OpenGL reports width 0 for a level that was never specified.
    auto levelWidth = [&] (int level) {
        functions->getTextureBindings (GL_TEXTURE_2D).bind (uploaded.textureName);
        GLint width = 0;
        functions->gl.getTexLevelParameteriv (GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &width);
        return width;
    };
    // 16, 8, 4, 2, 1: level 4 is the last.
    EXPECT_EQ (levelWidth (4), 1);

    {
        Counted<&GLEntryPoints::generateMipmap> generated (functions->gl);
        texture->setMipmaps (false);
        EXPECT_EQ (generated.calls, 0);
    }
    // Reads the field instead of calling getTextureIdFor, which could upload and so hide that
    // setMipmaps(false) left no texture.
    ASSERT_NE (uploaded.textureName, 0u);
    EXPECT_TRUE (uploaded.isUpToDate());
    EXPECT_EQ (texture->getNumMipmapLevels(), 0);
    EXPECT_EQ (levelWidth (0), 16);
    // Level 1 no longer exists in OpenGL. The chain is really gone and not just left unused, which
    // the smaller memory size confirms.
    EXPECT_EQ (levelWidth (1), 0);
    EXPECT_LT (uploaded.getMemorySize(), memoryWithChain);

    {
        // One counter spans both calls, so a repeated generation would show as 2.
        Counted<&GLEntryPoints::generateMipmap> generated (functions->gl);
        texture->setMipmaps (true);
        texture->setMipmaps (true); // unchanged: nothing
        EXPECT_EQ (generated.calls, 1);
    }
    EXPECT_EQ (texture->getNumMipmapLevels(), 4);
    EXPECT_EQ (levelWidth (4), 1);
    // The full chain is back at its former size, and the comparison after it shows that level 0
    // came through both switches unharmed.
    EXPECT_EQ (uploaded.getMemorySize(), memoryWithChain);
    EXPECT_EQ (download (*texture), bytesOf (*image));
}

TEST_F (ColorGLPixel2dBufferGLTest, TooBigOrMissingSourcesLeaveNoTexture)
{
    // One pixel past the limit of the running driver. A height of 1 keeps the image small in
    // memory.
    const int tooWide = functions->getMaxTextureSize() + 1;
    OwnedColor2dBuffer wide (opengltest::rgba8(), tooWide, 1);
    auto texture = context->createColorPixel2dBuffer ({ &wide }, false);
    auto& uploaded = dynamic_cast<ColorGLPixel2dBuffer&> (*texture);
    juce::String error;
    // Called directly to get at the error text, which getTextureIdFor does not hand out. That call
    // answers a failure with 0.
    uploaded.upload (*functions, error);
    EXPECT_EQ (error, "Texture size is too big");
    EXPECT_EQ (uploaded.getTextureIdFor (*functions), 0u);

    auto image = drawtest::makePattern (4, 4);
    // The failure is not lasting: the same object uploads normally once it has a source that fits.
    context->updateColorPixel2dBuffer (*texture, { image.get() });
    ASSERT_NE (uploaded.getTextureIdFor (*functions), 0u);
    // Noted before the release, so that the comparison shows that releasing counts as a change.
    const auto changes = texture->getNumChanges();
    context->releasePixel2dBuffer (*texture); // no source any more
    EXPECT_EQ (texture->getWidth(), 0);
    EXPECT_GT (texture->getNumChanges(), changes);
    // Without a source the texture stays outdated, asking for its name gives 0, and the upload
    // manager no longer lists it.
    EXPECT_FALSE (uploaded.isUpToDate());
    EXPECT_EQ (uploaded.getTextureIdFor (*functions), 0u);
    EXPECT_FALSE (context->getUploadManager().contains (uploaded));
}

TEST_F (ColorGLPixel2dBufferGLTest, CubeMapsUploadSixSquareFacesAndReportMissingOrOblongOnes)
{
    // Owns the six images. They are used again for the odd cube maps further down, after the first
    // cube map has been released.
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
    // Level queries address one face at a time, although binding uses the cube map target. Faces
    // of 8 pixels go 8, 4, 2, 1, so level 3 has width 1.
    functions->gl.getTexLevelParameteriv (GL_TEXTURE_CUBE_MAP_NEGATIVE_Z, 3, GL_TEXTURE_WIDTH, &width);
    EXPECT_EQ (width, 1); // mipmapped
    context->releasePixelCubeMapBuffer (*cubeMap);
    // The texture goes with the release itself, without waiting for the next request for its name.
    EXPECT_EQ (uploaded.textureName, 0u);
    EXPECT_FALSE (context->getUploadManager().contains (uploaded));

    struct Case
    {
        int width, height;
        // Index of the face to leave out; 6 is past the last face and leaves out none.
        size_t missing;
        const char* error;
    };
    // In the first case face 0 is 8×4 and all faces are there. In the second, face 0 is replaced
    // by an 8×8 image and then removed. In the third, face 4 is removed, so a gap after valid
    // faces is found too.
    for (const auto& c : { Case { 8, 4, 6, "Texture size is not square" }, Case { 8, 8, 0, "Texture size is not set" }, Case { 8, 8, 4, "Texture size is not set" } })
    {
        // Declared before the cube map that refers to it, so it is destroyed after it.
        OwnedColor2dBuffer first (opengltest::rgba8(), c.width, c.height);
        // A copy, so that a face removed in one case is present again in the next.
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
    // Gives 0, 0.25, 0.5 and 0.75, which binary floats hold exactly, so the value read back can be
    // compared without a tolerance.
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
    // A width of 4 goes 4, 2, 1, so level 2 is the last one generated.
    functions->gl.getTexLevelParameteriv (GL_TEXTURE_1D, 2, GL_TEXTURE_WIDTH, &width);
    EXPECT_EQ (width, 1);
    float read[4] = {};
    // The curve has one channel, so GL_RED reads one float per texel and four floats hold the
    // whole level.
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
    // 4×4×4 pixels of 4 bytes are 256 bytes, so the index runs from 0 to 255 and no value occurs
    // twice.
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
    // Byte 200 belongs to pixel 50, which is the third pixel of the first row in the last slice
    // (50 = 3 × 16 + 2). A volume with missing or misplaced slices would give another value.
    EXPECT_EQ (read[200], 200);

    // The bytes stay the same: marking the volume as changed is enough to cause a new upload.
    volume.changed();
    context->updateColorPixel3dBuffer (*texture, { &volume });
    Counted<&GLEntryPoints::texSubImage3D> sub (functions->gl);
    // Same size, so the texture keeps its name and is updated by one texSubImage3D call.
    EXPECT_EQ (uploaded.getTextureIdFor (*functions), name);
    EXPECT_EQ (sub.calls, 1);
    context->releasePixel3dBuffer (*texture);
    EXPECT_EQ (uploaded.getTextureIdFor (*functions), 0u);
}

TEST_F (ColorGLPixel2dBufferGLTest, AskingForTheNameUploadsAndLeavesTheBoundTextureBound)
{
    auto image = drawtest::makePattern (4, 4);
    OwnedColor3dBuffer volume;
    ASSERT_TRUE (volume.allocate (opengltest::rgba8(), 2, 2, 2));
    // The contents of the curve and the volume play no part here; they need a size so that they
    // can be uploaded.
    qel::Float32Buffer curve;
    curve.resize (4, false);
    auto flat = context->createColorPixel2dBuffer ({ image.get() }, false);
    auto deep = context->createColorPixel3dBuffer ({ &volume }, false);
    auto line = context->createFloat32Pixel1dBuffer ({ &curve }, false);
    const std::pair<PixelBuffer*, GLenum> textures[] = { { flat.get(), GL_TEXTURE_2D }, { deep.get(), GL_TEXTURE_3D }, { line.get(), GL_TEXTURE_1D } };
    for (const auto& [texture, target] : textures)
    {
        GLuint other = 0;
        // A foreign texture, bound before the upload. Uploading has to bind its own texture to the
        // same target, so it must put this one back afterwards.
        functions->gl.genTextures (1, &other);
        auto& bindings = functions->getTextureBindings (target);
        bindings.bind (other);
        // The first request for the name, so it includes the upload. It goes through the common
        // PixelBuffer interface, which lets one loop cover all three targets.
        const auto name = texture->getGraphicsContextObject()->getTextureId (*functions);
        EXPECT_NE (name, 0u) << target;
        EXPECT_EQ (bindings.getBinding(), other) << target;
        GLint bound = 0;
        // Asks OpenGL itself as well, because the tracked binding alone could be right while the
        // real one differs.
        glGetIntegerv (bindings.getBindingQuery(), &bound);
        EXPECT_EQ ((GLuint) bound, other) << target;
        // Done before deleting, so that the record does not keep a deleted name. OpenGL may hand
        // out that name again, and the new texture would then seem to be bound already.
        bindings.unbindEverywhere (other);
        functions->gl.deleteTextures (1, &other);
    }
}

/** 8-bit bgra, the byte order of FreeImage's 32-bit images. */
inline PixelFormat bgra8()
{
    return PixelFormat (PixelColorSpace::bgra, 0, PixelSubSampling::none, qel::BufferComponentType::uint8, PixelCompression::none);
}

/** The 32-bit decoded image, its rows top down, as bgra bytes. */
inline std::vector<std::uint8_t> topDownBytes (FIBITMAP* image)
{
    const auto width = (size_t) FreeImage_GetWidth (image);
    const auto height = (int) FreeImage_GetHeight (image);
    std::vector<std::uint8_t> bytes;
    // FreeImage stores the bottom row first, so the rows are read from height - 1 down to 0. y has
    // to be signed, as the loop ends at -1.
    for (int y = height - 1; y >= 0; --y)
    {
        const auto* line = FreeImage_GetScanLine (image, y);
        // Takes exactly the pixels of the row, 4 bytes each, whatever distance FreeImage keeps
        // between rows.
        bytes.insert (bytes.end(), line, line + width * 4);
    }
    return bytes;
}

TEST_F (ColorGLPixel2dBufferGLTest, APngDecodedByFreeImageComesBackByteIdentical)
{
    FreeImage_Initialise();
    // The fixture: a 13×7 PNG with alpha, encoded in memory.
    constexpr int width = 13, height = 7;
    FIBITMAP* drawn = FreeImage_Allocate (width, height, 32);
    ASSERT_NE (drawn, nullptr);
    for (int y = 0; y < height; ++y)
    {
        auto* line = FreeImage_GetScanLine (drawn, y);
        for (int x = 0; x < width; ++x)
        {
            // None of the four channels wraps: at x = 12 and y = 6 they are 228, 222, 216 and 250
            // - 72 = 178. The FI_RGBA constants give the place of each channel in FreeImage's byte
            // order.
            line[x * 4 + FI_RGBA_RED] = (BYTE) (x * 19);
            line[x * 4 + FI_RGBA_GREEN] = (BYTE) (y * 37);
            line[x * 4 + FI_RGBA_BLUE] = (BYTE) (x * y * 3);
            line[x * 4 + FI_RGBA_ALPHA] = (BYTE) (250 - x * y);
        }
    }
    FIMEMORY* png = FreeImage_OpenMemory();
    ASSERT_TRUE (FreeImage_SaveToMemory (FIF_PNG, drawn, png, PNG_DEFAULT));
    FreeImage_Unload (drawn);
    // Saving leaves the position at the end of the stream, so it has to go back to the start
    // before loading.
    FreeImage_SeekMemory (png, 0, SEEK_SET);
    FIBITMAP* decoded = FreeImage_LoadFromMemory (FIF_PNG, png, PNG_DEFAULT);
    FreeImage_CloseMemory (png);
    ASSERT_NE (decoded, nullptr);
    // topDownBytes copies 4 bytes per pixel, so it relies on a 32-bit image.
    ASSERT_EQ (FreeImage_GetBPP (decoded), 32u);
    // Copied out before the image is unloaded, since the scan lines belong to it.
    const auto pixels = topDownBytes (decoded);
    FreeImage_Unload (decoded);
    FreeImage_DeInitialise();

    OwnedColor2dBuffer image (bgra8(), width, height);
    // 13 × 7 × 4 = 364 bytes. Equal sizes mean that the copy below fits and that the buffer has no
    // padding between rows.
    ASSERT_EQ (image.getSizeInBytes(), pixels.size());
    auto* target = static_cast<std::uint8_t*> (image.lockForWriting());
    std::memcpy (target, pixels.data(), pixels.size());
    image.unlockForWriting (target);

    auto texture = context->createColorPixel2dBuffer ({ &image }, false);
    ASSERT_NE (dynamic_cast<ColorGLPixel2dBuffer&> (*texture).getTextureIdFor (*functions), 0u);
    // The texture keeps the bgra format, so download() asks for the same byte order and the
    // comparison needs no swapping of channels.
    EXPECT_TRUE (texture->getPixelFormat().equals (bgra8()));
    EXPECT_EQ (download (*texture), pixels);
}

/** A DXT1 .dds file of width×height pixels holding blocks (8 bytes per 4×4 block, rows of blocks
    top down). */
inline std::vector<std::uint8_t> makeDds (int width, int height, const std::vector<std::uint8_t>& blocks)
{
    // The 4 bytes of the signature and the 124 of the header make 128; the blocks follow directly.
    // Fields not written below stay 0.
    std::vector<std::uint8_t> file (128 + blocks.size(), 0);
    // Writes the lowest byte first whatever the byte order of the machine: 124 becomes 7c 00 00
    // 00. Offsets count from the start of the file, signature included.
    auto put = [&file] (size_t offset, std::uint32_t value) {
        for (size_t i = 0; i < 4; ++i)
            file[offset + i] = (std::uint8_t) (value >> (8 * i));
    };
    std::memcpy (file.data(), "DDS ", 4);
    put (4, 124);                                // header size
    put (8, 0x1 | 0x2 | 0x4 | 0x1000 | 0x80000); // caps, height, width, pixel format, linear size
    put (12, (std::uint32_t) height);
    put (16, (std::uint32_t) width);
    // For the 8×8 image of the test this is 4 blocks × 8 bytes = 32.
    put (20, (std::uint32_t) blocks.size());
    put (76, 32);  // pixel format size
    put (80, 0x4); // four-character code
    std::memcpy (file.data() + 84, "DXT1", 4);
    put (108, 0x1000); // texture
    std::copy (blocks.begin(), blocks.end(), file.begin() + 128);
    return file;
}

TEST_F (ColorGLPixel2dBufferGLTest, ADxt1DdsFileDecodedByFreeImageAgreesWithTheCompressedUpload)
{
    // 8×8: four opaque four-colour blocks (first colour above the second), every row using all
    // four indices in another order.
    constexpr int width = 8, height = 8;
    const std::uint16_t colours[4][2] = { { 0xf800, 0x001f }, { 0xffe0, 0x0410 }, { 0x7bef, 0x2104 }, { 0xfd20, 0x8811 } };
    const std::uint8_t rows[4][4] = { { 0x1b, 0xe4, 0x4e, 0xb1 }, { 0xe4, 0x1b, 0xb1, 0x4e }, { 0x4e, 0xb1, 0x1b, 0xe4 }, { 0x93, 0x6c, 0x39, 0xc6 } };
    std::vector<std::uint8_t> blocks;
    // Each block takes 8 bytes: two 16-bit colours, low byte first, then one byte of indices for
    // each of its four rows. With two blocks per row of blocks, b = 0 and 1 form the upper half of
    // the image, 2 and 3 the lower.
    for (int b = 0; b < 4; ++b)
    {
        for (auto colour : colours[b])
        {
            blocks.push_back ((std::uint8_t) (colour & 0xff));
            blocks.push_back ((std::uint8_t) (colour >> 8));
        }
        blocks.insert (blocks.end(), rows[b], rows[b] + 4);
    }

    const auto path = juce::File::createTempFile (".dds");
    const auto file = makeDds (width, height, blocks);
    ASSERT_TRUE (path.replaceWithData (file.data(), file.size()));
    FreeImage_Initialise();
    ASSERT_EQ (FreeImage_GetFileType (path.getFullPathName().toRawUTF8(), 0), FIF_DDS);
    FIBITMAP* decoded = FreeImage_Load (FIF_DDS, path.getFullPathName().toRawUTF8(), 0);
    // Deleted before the checks on the decoded image, so that a failure there leaves no file
    // behind.
    path.deleteFile();
    ASSERT_NE (decoded, nullptr);
    ASSERT_EQ ((int) FreeImage_GetWidth (decoded), width);
    ASSERT_EQ ((int) FreeImage_GetHeight (decoded), height);
    ASSERT_EQ (FreeImage_GetBPP (decoded), 32u);
    // The reference: the same blocks decoded on the CPU, in the bgra order that is read back from
    // OpenGL below.
    const auto expected = topDownBytes (decoded);
    FreeImage_Unload (decoded);
    FreeImage_DeInitialise();

    const PixelFormat dxt1 (PixelColorSpace::rgb, 0, PixelSubSampling::none, qel::BufferComponentType::uint8, PixelCompression::s3tcDxt1);
    OwnedColor2dBuffer image (dxt1, width, height);
    // Compressed, the 64 pixels take 32 bytes. The buffer therefore holds the blocks as they are
    // and the copy below fits exactly.
    ASSERT_EQ (image.getSizeInBytes(), blocks.size());
    auto* target = static_cast<std::uint8_t*> (image.lockForWriting());
    std::memcpy (target, blocks.data(), blocks.size());
    image.unlockForWriting (target);

    auto texture = context->createColorPixel2dBuffer ({ &image }, false);
    const auto name = dynamic_cast<ColorGLPixel2dBuffer&> (*texture).getTextureIdFor (*functions);
    ASSERT_NE (name, 0u);
    functions->getTextureBindings (GL_TEXTURE_2D).bind (name);
    GLint internalFormat = 0;
    functions->gl.getTexLevelParameteriv (GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &internalFormat);
    // The blocks have to arrive compressed. Had they been decoded on the way and stored
    // uncompressed, the pixels could still agree, so the format is checked separately.
    EXPECT_EQ (internalFormat, GL_COMPRESSED_RGB_S3TC_DXT1_EXT);
    std::vector<std::uint8_t> read ((size_t) (width * height * 4));
    // OpenGL decompresses the level while reading it back, so 8 × 8 × 4 = 256 bytes are needed and
    // not the 32 of the blocks.
    functions->gl.getTexImage (GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_BYTE, read.data());
    ASSERT_EQ (expected.size(), read.size());
    int worst = 0;
    for (size_t i = 0; i < read.size(); ++i)
        worst = std::max (worst, std::abs ((int) read[i] - (int) expected[i]));
    // The two in-between colours of a block are interpolated, and decoders may round them
    // differently, so a difference of 1 per channel is accepted.
    EXPECT_LE (worst, 1);
    // The blocks differ enough that a misplaced block or row would show.
    EXPECT_NE (std::vector<std::uint8_t> (read.begin(), read.begin() + 32), std::vector<std::uint8_t> (read.end() - 32, read.end()));
}

} // namespace colorGLPixel2dBufferGLTest
