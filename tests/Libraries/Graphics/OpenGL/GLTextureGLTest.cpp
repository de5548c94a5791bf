// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "OpenGLTestSupport.h"

#include "Libraries/Framework/Runtime/MemoryBlockDescription.h"
#include "Libraries/Graphics/Buffer/OwnedColor2dBuffer.h"
#include "Libraries/Graphics/GL/GLPixelTransfer.h"
#include "Libraries/Graphics/OpenGL/GLPixel1dBuffer.h"
#include "Libraries/Graphics/OpenGL/GLPixel2dBuffer.h"
#include "Libraries/Graphics/OpenGL/GLPixel2dBufferArray.h"
#include "Libraries/Graphics/OpenGL/GLPixel3dBuffer.h"
#include "Libraries/Graphics/OpenGL/GLPixelCubeMapBuffer.h"
#include "Libraries/Graphics/OpenGL/GLPixelRectangleBuffer.h"
#include "Libraries/Graphics/OpenGL/GLRenderBuffer.h"

namespace gLTextureGLTest
{
using namespace graphics;

/** The value of the named property of a block, or "<none>". */
juce::String propertyOf (const qel::MemoryBlockDescription& block, const juce::String& name)
{
    // The first property with the name wins if a block holds several.
    for (int i = 0; i < block.properties.size(); ++i)
        if (block.properties[i]->name.getValue() == name)
            return block.properties[i]->value.getValue();
    // A marker instead of an empty string, so that a missing property differs from one with an
    // empty value.
    return "<none>";
}

/** The names of a block's properties, in order. */
juce::StringArray propertyNames (const qel::MemoryBlockDescription& block)
{
    juce::StringArray names;
    for (int i = 0; i < block.properties.size(); ++i)
        names.add (block.properties[i]->name.getValue());
    return names;
}

using GLTextureGLTest = opengltest::OpenGLContextTest;

TEST_F (GLTextureGLTest, MipmapLevelsCountTheLevelsAboveZeroOfTwoDimensionalTexturesOnly)
{
    // The size and mipmap setting of a texture, with the number of levels expected above level 0.
    struct Case
    {
        int width, height;
        bool mipmaps;
        int levels;
    };
    // The larger side decides: it is halved, rounding down, until it reaches 1. For 3 x 5 that is
    // 5, 2, 1, so 2 levels; 256 x 1 gives 8 although its height cannot shrink. Without mipmaps the
    // count is 0 whatever the size.
    const Case cases[] = { { 1, 1, true, 0 }, { 256, 1, true, 8 }, { 1024, 512, true, 10 }, { 256, 1, false, 0 }, { 3, 5, true, 2 } };
    for (const auto& c : cases)
    {
        // The texture name is 0, so the count has to come from the size and the setting, not from
        // GL.
        ReferenceGLPixel2dBuffer texture (*context, 0, "count", opengltest::rgba8(), c.width, c.height, c.mipmaps);
        EXPECT_EQ (texture.getNumMipmapLevels(), c.levels) << c.width << " x " << c.height;
    }
    OwnedGLPixel3dBuffer volume (*context, "3d", opengltest::rgba8(), 4, 4, 4, true);
    OwnedGLPixelCubeMapBuffer cube (*context, "cube", opengltest::rgba8(), 4, true, true);
    OwnedGLPixel2dBufferArray layers (*context, "array", opengltest::rgba8(), 4, 4, 2, true);
    // These three were made with mipmaps and still report 0, so a caller cannot use this count to
    // find out whether they have any. The checks below show that the textures themselves do exist.
    EXPECT_EQ (volume.getNumMipmapLevels(), 0);
    EXPECT_EQ (cube.getNumMipmapLevels(), 0);
    EXPECT_EQ (layers.getNumMipmapLevels(), 0);
    EXPECT_NE (volume.getTextureIdFor (*functions), 0u);
    EXPECT_NE (cube.getTextureIdFor (*functions), 0u);
    EXPECT_NE (layers.getTextureIdFor (*functions), 0u);
    EXPECT_EQ (glGetError(), (GLenum) GL_NO_ERROR);
}

TEST_F (GLTextureGLTest, AnOwnedHalfFloatTextureDescribesItsMipmapChain)
{
    // Four components of 16 bits make 8 bytes for each texel, the factor used in the expected size
    // below.
    const PixelFormat format (PixelColorSpace::rgba, 0, PixelSubSampling::none, qel::BufferComponentType::float16, PixelCompression::none);
    OwnedGLPixel2dBuffer texture (*context, "hdr", format, 64, 32, true);
    ASSERT_NE (texture.getTextureIdFor (*functions), 0u);
    qel::MemoryBlockDescription block;
    texture.describeMemoryUsage (block);
    EXPECT_EQ (block.identifier.getValue(), "hdr");
    EXPECT_EQ (propertyOf (block, "Mipmaps"), "6");
    std::uint64_t expected = 0;
    // Runs until both sides are 0, and the maximum with 1 keeps the shorter side from dropping out
    // early. From 64 x 32 it visits 7 levels, the last with w = 1 and h = 0 counted as 1 x 1: 2731
    // texels, or 21848 bytes.
    for (int w = 64, h = 32; w >= 1 || h >= 1; w /= 2, h /= 2)
        expected += (std::uint64_t) std::max (w, 1) * (std::uint64_t) std::max (h, 1) * 8u;
    EXPECT_EQ (block.sizeInBytes.getValue(), expected);
    const auto names = propertyNames (block);
    // Guards the indexing below. The last two names are counted from the end, so other properties
    // may stand between them and the first three.
    ASSERT_GE (names.size(), 5);
    EXPECT_EQ (names[0], "Width");
    EXPECT_EQ (names[1], "Height");
    EXPECT_EQ (names[2], "Mipmaps");
    EXPECT_EQ (names[names.size() - 2], "OpenGL ID");
    EXPECT_EQ (names[names.size() - 1], "Version");
    EXPECT_EQ (propertyOf (block, "OpenGL ID"), juce::String (texture.getTextureId()));
    EXPECT_EQ (texture.getClassName(), "Pixel2dBuffer"); // reflection sees the interface
    // The chain exists on the GPU: the smallest level is 1 × 1.
    GLTextureBindingScope scope (*functions, GL_TEXTURE_2D, texture.getTextureId());
    // Level 6 is the last one, 64 halved six times. GL reports a width of 0 for a level that was
    // never defined, which is also the starting value here.
    GLint width = 0;
    glGetTexLevelParameteriv (GL_TEXTURE_2D, 6, GL_TEXTURE_WIDTH, &width);
    EXPECT_EQ (width, 1);
}

TEST_F (GLTextureGLTest, DestroyingAReferenceTextureLeavesTheGLTextureAlive)
{
    GLuint name = 0;
    functions->gl.genTextures (1, &name);
    // Binding is what turns the generated name into a texture object; before that glIsTexture
    // would be false. Going through the bindings kept by functions also lets the later check see
    // the unbinding.
    functions->getTextureBindings (GL_TEXTURE_2D).bind (name);
    {
        // The inner scope ends the wrapper's life before the checks. It gives up the binding but
        // not the texture, which the test has to delete itself.
        ReferenceGLPixel2dBuffer reference (*context, name, "wrapped", opengltest::rgba8(), 2, 2, false);
        EXPECT_EQ (reference.getTextureIdFor (*functions), name);
    }
    EXPECT_TRUE (glIsTexture (name));
    EXPECT_EQ (functions->getTextureBindings (GL_TEXTURE_2D).getBinding(), 0u); // unbound where it was bound
    functions->gl.deleteTextures (1, &name);

    // The contrast: an owned texture takes its GL texture with it, so the name is copied out
    // before the scope ends.
    GLuint owned = 0;
    {
        OwnedGLPixel2dBuffer texture (*context, "owned", opengltest::rgba8(), 2, 2, false);
        owned = texture.getTextureId();
    }
    EXPECT_FALSE (glIsTexture (owned));
}

TEST_F (GLTextureGLTest, MakingAnOwnedTextureKeepsTheBindingFoundUnlessItWasNone)
{
    auto& bindings = functions->getTextureBindings (GL_TEXTURE_2D);
    bindings.bind (0);
    OwnedGLPixel2dBuffer first (*context, "first", opengltest::rgba8(), 2, 2, false);
    EXPECT_EQ (bindings.getBinding(), first.getTextureId()); // nothing was bound: it stays
    // Creating a texture has to bind it for a while. Here another one was bound before, so that
    // one must be back afterwards.
    OwnedGLPixel2dBuffer second (*context, "second", opengltest::rgba8(), 2, 2, false);
    EXPECT_EQ (bindings.getBinding(), first.getTextureId());
}

TEST_F (GLTextureGLTest, DownloadRefusesAnotherSize)
{
    OwnedGLPixel2dBuffer texture (*context, "sized", opengltest::rgba8(), 4, 4, false);
    // One column short of the 4 x 4 texture, and the download must refuse it instead of filling
    // part of it.
    OwnedColor2dBuffer narrower (opengltest::rgba8(), 3, 4);
    EXPECT_FALSE (texture.download (narrower, 0));
    // Here the size matches the buffer, so the refusal comes from the missing texture, name 0.
    // Regenerating mipmaps fails for the same texture.
    ReferenceGLPixel2dBuffer none (*context, 0, "none", opengltest::rgba8(), 3, 4, false);
    EXPECT_FALSE (none.download (narrower, 0));
    EXPECT_FALSE (none.regenerateMipmaps (*functions));
}

TEST_F (GLTextureGLTest, CubeMapsAndRectanglesDescribeThemselvesAsTheirKind)
{
    // The last argument asks for mipmap generation, but it has no effect while the argument before
    // it leaves mipmaps off.
    OwnedGLPixelCubeMapBuffer plain (*context, "plain", opengltest::rgba8(), 4, false, true);
    EXPECT_FALSE (plain.isMipmapGenerationEnabled()); // no mipmaps: nothing to generate
    OwnedGLPixelCubeMapBuffer chained (*context, "chained", opengltest::rgba8(), 4, true, true);
    EXPECT_TRUE (chained.isMipmapGenerationEnabled());
    EXPECT_TRUE (chained.regenerateMipmaps (*functions));

    qel::MemoryBlockDescription cube;
    plain.describeMemoryUsage (cube);
    // One sub-block for each face, in GL's order from positive x to negative z.
    ASSERT_EQ (cube.subBlocks.size(), 6);
    EXPECT_EQ (cube.subBlocks[0]->identifier.getValue(), "positiveX");
    EXPECT_EQ (cube.subBlocks[5]->identifier.getValue(), "negativeZ");
    EXPECT_EQ (propertyOf (*cube.subBlocks[2], "Dimensions"), "4 x 4");
    // Six faces of 4 x 4 texels at 4 bytes, 384 bytes, with no further levels to add.
    EXPECT_EQ (cube.sizeInBytes.getValue(), 6u * 4u * 4u * 4u);
    EXPECT_EQ (propertyNames (cube), opengltest::lines ({ "Mipmap", "OpenGL ID" }));
    EXPECT_EQ (propertyOf (cube, "Mipmap"), "No");

    ReferenceGLPixelRectangleBuffer rectangle (*context, 0, "rectangle", opengltest::rgba8(), 6, 2);
    EXPECT_FALSE (rectangle.hasMipmaps());
    qel::MemoryBlockDescription block;
    rectangle.describeMemoryUsage (block);
    // Rectangle textures cannot have mipmaps in GL, so the property is left out altogether and not
    // given as 0.
    EXPECT_EQ (propertyOf (block, "Mipmaps"), "<none>");
    EXPECT_EQ (block.sizeInBytes.getValue(), 48u);
    EXPECT_EQ (rectangle.getClassName(), "PixelRectangleBuffer");
}

//==============================================================================
TEST_F (GLTextureGLTest, RenderBuffersReportTheSamplesTheDriverGave)
{
    const auto format = opengltest::rgba8();
    // One sample asks for ordinary storage, which is reported as 0 samples. The size must still
    // count each pixel once, 8 x 4 x 4 = 128 bytes, and not be multiplied by that 0.
    GLRenderBuffer single (*context, "single", format, 8, 4, 1);
    ASSERT_NE (single.getGLName(), 0u);
    EXPECT_EQ (single.getSamples(), 0);
    qel::MemoryBlockDescription block;
    single.describeMemoryUsage (block);
    EXPECT_EQ (propertyOf (block, "Multi-sampling"), "0");
    EXPECT_EQ (block.sizeInBytes.getValue(), 8u * 4u * 4u);

    GLRenderBuffer multi (*context, "multi", format, 8, 4, 4);
    GLint given = 0;
    functions->bindRenderbuffer (multi.getGLName());
    // GL may give more samples than were asked for, so the expected value is read from the driver.
    // With exactly 4 the size is 512 bytes.
    glGetRenderbufferParameteriv (GL_RENDERBUFFER, GL_RENDERBUFFER_SAMPLES, &given);
    EXPECT_EQ (multi.getSamples(), given);
    EXPECT_GE (multi.getSamples(), 4);
    qel::MemoryBlockDescription multiBlock;
    multi.describeMemoryUsage (multiBlock);
    EXPECT_EQ (multiBlock.sizeInBytes.getValue(), 8u * 4u * 4u * (std::uint64_t) given);
    EXPECT_EQ (propertyNames (multiBlock)[0], "Width");
    EXPECT_EQ (propertyNames (multiBlock)[2], "Multi-sampling");
}

TEST_F (GLTextureGLTest, RenderBufferReleasesOnceAndKeepsAnotherBinding)
{
    GLRenderBuffer bound (*context, "bound", opengltest::rgba8(), 2, 2, 1);
    functions->bindRenderbuffer (bound.getGLName());
    // Making a render buffer has to bind it in order to give it storage; the one bound before must
    // be bound again afterwards.
    GLRenderBuffer made (*context, "made", opengltest::rgba8(), 2, 2, 1);
    EXPECT_EQ (functions->getRenderbuffer(), bound.getGLName());
    const auto name = made.getGLName();
    made.release();
    // The name is cleared on release, which is what makes the second call harmless.
    EXPECT_EQ (made.getGLName(), 0u);
    EXPECT_FALSE (glIsRenderbuffer (name));
    made.release(); // nothing left to delete
    // This one is currently bound, so releasing it must also bring the binding reported by
    // functions back to 0.
    bound.release();
    EXPECT_EQ (functions->getRenderbuffer(), 0u);
}

} // namespace gLTextureGLTest
