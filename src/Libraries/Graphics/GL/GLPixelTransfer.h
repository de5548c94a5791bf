// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Pixel formats in OpenGL's terms and the texture image transfers built on them.
#pragma once

#include <GL/glew.h>

#include <cstdint>

namespace qel
{
class Float32Buffer;
}

namespace graphics
{
class Color2dBuffer;
class Color3dBuffer;
class GLFunctions;
class PixelFormat;

//==============================================================================
/** The OpenGL data format of a pixel format (GL_RGBA, GL_BGRA, GL_RED and so on); 0 for the
    colour spaces OpenGL cannot take as they are. */
GLenum getGLFormat (const PixelFormat& format) noexcept;
/** The OpenGL data type of a pixel format's components (GL_UNSIGNED_BYTE, GL_FLOAT and so on). */
GLenum getGLType (const PixelFormat& format) noexcept;
/** The OpenGL internal format a texture of the pixel format is made with; for some formats the
    pixel size in bytes (OpenGL's legacy component-count form). */
GLint getGLInternalFormat (const PixelFormat& format) noexcept;

/** Bytes of a 1D image of width pixels, with its mipmap chain when withMipmaps; levels (when
    given) receives the number of levels after level 0. */
std::int64_t getMipmappedSizeInBytes1d (const PixelFormat& format, int width, bool withMipmaps, int* levels = nullptr) noexcept;
/** Bytes of a 2D image (level 0 with lineStride, smaller levels tightly packed), with its mipmap
    chain when withMipmaps; levels receives the number of levels after level 0 (an 8 × 2 image
    has 3: 4 × 1, 2 × 1 and 1 × 1). */
std::int64_t getMipmappedSizeInBytes2d (const PixelFormat& format, int width, int height, int lineStride, bool withMipmaps, int* levels = nullptr) noexcept;
/** Bytes of a 3D image, as getMipmappedSizeInBytes2d with depth and slice stride. */
std::int64_t getMipmappedSizeInBytes3d (const PixelFormat& format, int width, int height, int depth, int lineStride, int sliceStride, bool withMipmaps,
                                        int* levels = nullptr) noexcept;

//==============================================================================
/**
    Makes OpenGL read (or write) rows of a given stride for the scope's lifetime: the alignment
    becomes the largest of 8, 4, 2 and 1 that divides the stride, and the row length the stride in
    pixels when that differs from the image's width. Both are restored on exit; image height and
    skips are never touched.

    @code
    PixelStoreScope scope (functions, false, 12, 2, 4);   // 2 rgba pixels in 12-byte rows
    functions.gl.texImage2D (...);
    @endcode

    A pixel size of 0 (a format that cannot be transferred) leaves the row length alone.
*/
class PixelStoreScope
{
public:
    /** Sets the pack (reading from OpenGL) or unpack (feeding OpenGL) alignment and row length. */
    PixelStoreScope (GLFunctions& functions, bool pack, int rowStride, int width, int pixelSize);
    /** Restores what the constructor changed. */
    ~PixelStoreScope();
    PixelStoreScope (const PixelStoreScope&) = delete;
    PixelStoreScope& operator= (const PixelStoreScope&) = delete;

    /** The alignment of rows of a stride: 8, 4, 2 or 1. */
    static int getRowAlignment (int rowStride) noexcept;

private:
    GLFunctions& functions;
    const bool pack;
    GLint previousAlignment = 4;
    GLint previousRowLength = 0;
    bool rowLengthChanged = false;
};

//==============================================================================
/**
    A colour buffer whose pixels live in an OpenGL pixel buffer object: uploads read them from
    there, through GL_PIXEL_UNPACK_BUFFER, instead of from processor memory. The GL colour buffers
    implement it.
*/
class GLPixelUnpackSource
{
public:
    virtual ~GLPixelUnpackSource() = default;

    /** Locks the pixels and binds their pixel buffer to GL_PIXEL_UNPACK_BUFFER, remembering the
        previous binding; false (nothing locked or bound) when that cannot be done. */
    virtual bool lockAndBindForUpload (GLFunctions& functions) = 0;
    /** Binds the previous unpack buffer again and unlocks the pixels. */
    virtual void unbindAndUnlock (GLFunctions& functions) = 0;
};

/**
    Texture image transfers between processor memory (or a pixel buffer) and the texture bound to
    the target by the caller. The pixel format gives the data format, type and internal format;
    uncompressed rows are read with their stride (PixelStoreScope). OpenGL errors are left in the
    error queue for the texture classes to check.
*/
struct GLPixelTransfer
{
    /** Allocates level of a 1D texture and fills it from data (may be null); a compressed format
        is neither allocated nor filled. True. */
    static bool texImage1D (GLFunctions& functions, GLenum target, GLint level, int width, const PixelFormat& format, const void* data);
    /** Allocates level of a 2D texture (or cube-map face) and fills it from data (may be null):
        rows of rowStride bytes, or compressedSize bytes of blocks for a compressed format. True. */
    static bool texImage2D (GLFunctions& functions, GLenum target, GLint level, int width, int height, int rowStride, const PixelFormat& format, int compressedSize,
                            const void* data);
    /** Allocates level of a 3D texture and fills it from data (may be null). True. */
    static bool texImage3D (GLFunctions& functions, GLenum target, GLint level, int width, int height, int depth, int rowStride, const PixelFormat& format, int compressedSize,
                            const void* data);
    /** Replaces pixels of a 1D level; nothing for a compressed format. */
    static void texSubImage1D (GLFunctions& functions, GLenum target, GLint level, int x, int width, const PixelFormat& format, const void* data);
    /** Replaces pixels of a 2D level, from rows of rowStride bytes (or compressedSize bytes of
        blocks). */
    static void texSubImage2D (GLFunctions& functions, GLenum target, GLint level, int x, int y, int width, int height, int rowStride, const PixelFormat& format,
                               int compressedSize, const void* data);
    /** Replaces pixels of a 3D level, from rows of rowStride bytes (slices follow each other
        without gap; sliceStride is not applied); nothing for a compressed format. */
    static void texSubImage3D (GLFunctions& functions, GLenum target, GLint level, int x, int y, int z, int width, int height, int depth, int rowStride, int sliceStride,
                               const PixelFormat& format, int compressedSize, const void* data);

    /** Uploads a float buffer into level of the bound GL_TEXTURE_1D (one red float per texel):
        replacing its pixels when sub, else allocating the level. */
    static bool uploadFloat32Buffer1d (GLFunctions& functions, qel::Float32Buffer& buffer, GLint level, bool sub);
    /** Uploads a 2D colour buffer into level of the bound GL_TEXTURE_2D, from its pixel buffer
        when it is a GLPixelUnpackSource, else from its locked pixels. A replacement (sub) whose
        pixels cannot be reached transfers nothing. */
    static bool uploadColor2dBuffer (GLFunctions& functions, Color2dBuffer& buffer, GLint level, bool sub);
    /** The same for a 3D colour buffer into the bound GL_TEXTURE_3D. */
    static bool uploadColor3dBuffer (GLFunctions& functions, Color3dBuffer& buffer, GLint level, bool sub);
    /** Replaces the pixels of level of target (a cube-map face, say) from a 2D colour buffer. */
    static void uploadColor2dBufferToTarget (GLFunctions& functions, GLenum target, Color2dBuffer& buffer, GLint level);
    /** Allocates level of the six faces of the bound cube map, size × size pixels each. True. */
    static bool allocateCubeMap (GLFunctions& functions, GLint level, int size, const PixelFormat& format);
    /** Generates the levels after baseLevel from it (levels up to baseLevel keep their pixels). */
    static void generateMipmaps (GLFunctions& functions, GLenum target, GLint baseLevel);
};

} // namespace graphics
