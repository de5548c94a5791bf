// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/GL/GLPixelTransfer.h"

#include "Libraries/Framework/Buffer/VectorBuffer.h"
#include "Libraries/Graphics/Buffer/ColorBuffer.h"
#include "Libraries/Graphics/GL/GLFunctions.h"

#include <algorithm>
#include <cstdlib>

namespace graphics
{
namespace
{
using ComponentType = qel::BufferComponentType;

// Translates pixel formats into OpenGL's format, type and internal format, computes image sizes
// with their mipmap chains, and moves images into the texture the caller has bound. A colour
// buffer upload starts with UploadSource, which locks the buffer and supplies the data pointer. It
// then goes through a texImage or texSubImage wrapper, which translates the format and, for
// uncompressed data, sets the row layout with PixelStoreScope. Both helpers undo their work in
// their destructors, so they have to stay alive across the OpenGL call they serve.
bool isPacked (std::int64_t componentType) noexcept
{
    return componentType == ComponentType::int2_10_10_10 || componentType == ComponentType::uint2_10_10_10;
}

bool isYuv (std::int64_t colorSpace) noexcept
{
    return colorSpace == PixelColorSpace::yuvItu601 || colorSpace == PixelColorSpace::yuvItu601FullScale || colorSpace == PixelColorSpace::yuvItu709 || colorSpace == PixelColorSpace::yuvItu2020;
}

// The uyvy422rgba sub-sampling does not count here; getGLFormat and getGLInternalFormat test for
// it separately.
bool isTwoComponentYuv (const PixelFormat& format) noexcept
{
    const auto subSampling = format.getSubSampling();
    return subSampling == PixelSubSampling::yuyv422 || subSampling == PixelSubSampling::uyvy422;
}

// Used as an internal format in the old style, where a plain number means a component count: a
// pixel size of 3 asks OpenGL for three components.
GLint pixelSizeOf (const PixelFormat& format) noexcept
{
    return (GLint) format.getPixelSize();
}

// The uncompressed internal format of a colour space family, by component type.
GLint sizedFormat (std::int64_t componentType, GLint eightBit, GLint packed, GLint sixteenBit, GLint halfFloat, GLint otherwise) noexcept
{
    // Signed and unsigned integers of one width share a format, so signedness is not carried into
    // the texture. Types without a case, such as float32 and the 32-bit integers, get the last
    // argument, which the callers below fill with a 32-bit float format.
    switch (componentType)
    {
        case ComponentType::int8:
        case ComponentType::uint8: return eightBit;
        case ComponentType::int2_10_10_10:
        case ComponentType::uint2_10_10_10: return packed;
        case ComponentType::int16:
        case ComponentType::uint16: return sixteenBit;
        case ComponentType::float16: return halfFloat;
        default: return otherwise;
    }
}

// The data pointer of an upload and how to give it back: the pixel buffer (offset 0 into the
// bound GL_PIXEL_UNPACK_BUFFER) of a GL colour buffer, else the processor memory of the image.
class UploadSource
{
public:
    UploadSource (GLFunctions& f, ColorBuffer& b) : functions (f), buffer (b)
    {
        // Whether the buffer also implements the pixel buffer interface is found out at run time;
        // a null result selects the path through processor memory.
        unpackSource = dynamic_cast<GLPixelUnpackSource*> (&buffer);
        // On this path pixels stays null on purpose: while an unpack buffer is bound, OpenGL takes
        // the data pointer as a byte offset into it, and null is offset 0.
        if (unpackSource != nullptr)
            available = unpackSource->lockAndBindForUpload (functions);
        else
            available = (pixels = buffer.lockForReading()) != nullptr;
    }

    ~UploadSource()
    {
        // Gives back just what the constructor obtained. A failed lockAndBindForUpload leaves
        // nothing locked or bound, so unbinding after it would have no matching lock; a null
        // pixels pointer is likewise not unlocked.
        if (unpackSource != nullptr)
        {
            if (available)
                unpackSource->unbindAndUnlock (functions);
        }
        else if (pixels != nullptr)
        {
            buffer.unlockForReading (pixels);
        }
    }

    // Callers have to ask this instead of testing getData() for null, because null means offset 0
    // for a bound pixel buffer but a failed lock for processor memory.
    bool isAvailable() const noexcept { return available; }
    const void* getData() const noexcept { return pixels; }

private:
    GLFunctions& functions;
    ColorBuffer& buffer;
    GLPixelUnpackSource* unpackSource = nullptr;
    const void* pixels = nullptr;
    bool available = false;
};
} // namespace

//==============================================================================
GLenum getGLFormat (const PixelFormat& format) noexcept
{
    const auto colorSpace = format.getColorSpace();
    const bool packed = isPacked (format.getComponentType());
    switch (colorSpace)
    {
        case PixelColorSpace::grayScale: return GL_RED;
        case PixelColorSpace::grayScaleAndAlpha: return GL_RG;
        // OpenGL accepts the 10_10_10_2 type that getGLType returns for packed pixels only with a
        // four-component format, so packed rgb is described as GL_RGBA. The internal format
        // GL_RGB10 then drops the extra two bits.
        case PixelColorSpace::rgb: return packed ? GL_RGBA : GL_RGB;
        case PixelColorSpace::bgr: return packed ? GL_BGRA : GL_BGR;
        case PixelColorSpace::rgba:
        case PixelColorSpace::rgbx:
        case PixelColorSpace::yCoCg: return GL_RGBA;
        case PixelColorSpace::bgra:
        case PixelColorSpace::argb:
        case PixelColorSpace::bgrx:
        case PixelColorSpace::xrgb: return GL_BGRA;
        case PixelColorSpace::yuvItu601:
        case PixelColorSpace::yuvItu601FullScale:
        case PixelColorSpace::yuvItu709:
        case PixelColorSpace::yuvItu2020:
            // yuyv422 without the flag gives GL_RG. With the flag it falls through to the return
            // below and gives GL_RGB, like the other sub-samplings apart from uyvy422rgba.
            if (isTwoComponentYuv (format) && ! format.hasFlag (PixelFormat::packedWithThreeComponents))
                return GL_RG;
            return format.getSubSampling() == PixelSubSampling::uyvy422rgba ? GL_RGBA : GL_RGB;
        case PixelColorSpace::depth: return GL_DEPTH_COMPONENT;
        default: return 0;
    }
}

GLenum getGLType (const PixelFormat& format) noexcept
{
    const auto colorSpace = format.getColorSpace();
    switch (format.getComponentType())
    {
        case ComponentType::int8:
        // This type reads a pixel as one 32-bit word with the first component in the top byte.
        // Together with GL_BGRA from getGLFormat, blue is the top byte and alpha the lowest, so on
        // a little-endian machine the bytes in memory run A, R, G, B. Changing the format or the
        // type alone would swap channels.
        case ComponentType::uint8: return colorSpace == PixelColorSpace::argb || colorSpace == PixelColorSpace::xrgb ? GL_UNSIGNED_INT_8_8_8_8 : GL_UNSIGNED_BYTE;
        case ComponentType::int16:
        case ComponentType::uint16: return GL_UNSIGNED_SHORT;
        case ComponentType::int32:
        case ComponentType::uint32: return GL_UNSIGNED_INT;
        case ComponentType::int2_10_10_10:
        case ComponentType::uint2_10_10_10: return GL_UNSIGNED_INT_10_10_10_2;
        case ComponentType::float16: return GL_HALF_FLOAT;
        case ComponentType::float32: return GL_FLOAT;
        case ComponentType::int24: return colorSpace == PixelColorSpace::depth ? GL_FLOAT : GL_UNSIGNED_BYTE;
        default: return GL_UNSIGNED_BYTE;
    }
}

GLint getGLInternalFormat (const PixelFormat& format) noexcept
{
    const auto colorSpace = format.getColorSpace();
    const auto componentType = format.getComponentType();
    const auto compression = format.getCompression();
    const bool compressed = format.isCompressed();

    if (isYuv (colorSpace))
    {
        if (! compressed && isTwoComponentYuv (format))
        {
            switch (componentType)
            {
                case ComponentType::int8: return GL_RGBA8;
                case ComponentType::int2_10_10_10: return GL_RGB10;
                case ComponentType::int16: return GL_RGBA16;
                case ComponentType::float16: return GL_RGBA16F;
                default: return GL_RGBA32F;
            }
        }
        return format.getSubSampling() == PixelSubSampling::uyvy422rgba ? GL_RGBA : pixelSizeOf (format);
    }

    switch (colorSpace)
    {
        case PixelColorSpace::grayScale:
            // OpenGL has no packed 10-bit format with one or two components, so here and for
            // grayScaleAndAlpha the packed argument repeats the 32-bit float format.
            return compressed ? pixelSizeOf (format) : sizedFormat (componentType, GL_R8, GL_R32F, GL_R16, GL_R16F, GL_R32F);
        case PixelColorSpace::grayScaleAndAlpha:
            return compressed ? pixelSizeOf (format) : sizedFormat (componentType, GL_RG8, GL_RG32F, GL_RG16, GL_RG16F, GL_RG32F);
        case PixelColorSpace::rgb:
        case PixelColorSpace::bgr:
            if (compressed)
                return compression == PixelCompression::s3tcDxt1 ? GL_COMPRESSED_RGB_S3TC_DXT1_EXT : pixelSizeOf (format);
            return sizedFormat (componentType, GL_RGB8, GL_RGB10, GL_RGB16, GL_RGB16F, GL_RGB32F);
        case PixelColorSpace::rgba:
        case PixelColorSpace::bgra:
        case PixelColorSpace::argb:
        case PixelColorSpace::rgbx:
        case PixelColorSpace::bgrx:
        case PixelColorSpace::xrgb:
        case PixelColorSpace::yCoCg:
            if (compressed)
            {
                switch (compression)
                {
                    case PixelCompression::s3tcDxt1: return GL_COMPRESSED_RGBA_S3TC_DXT1_EXT;
                    case PixelCompression::s3tcDxt3: return GL_COMPRESSED_RGBA_S3TC_DXT3_EXT;
                    case PixelCompression::s3tcDxt5: return GL_COMPRESSED_RGBA_S3TC_DXT5_EXT;
                    default: return pixelSizeOf (format);
                }
            }
            // The x variants share these formats with the alpha ones, so their unused component is
            // stored in the texture as alpha.
            return sizedFormat (componentType, GL_RGBA8, GL_RGB10_A2, GL_RGBA16, GL_RGBA16F, GL_RGBA32F);
        case PixelColorSpace::depth:
            switch (componentType)
            {
                case ComponentType::float32: return GL_DEPTH_COMPONENT32F;
                case ComponentType::int16: return GL_DEPTH_COMPONENT16;
                case ComponentType::int32: return GL_DEPTH_COMPONENT32;
                default: return GL_DEPTH_COMPONENT24;
            }
        default: return pixelSizeOf (format);
    }
}

//==============================================================================
std::int64_t getMipmappedSizeInBytes1d (const PixelFormat& format, int width, bool withMipmaps, int* levels) noexcept
{
    auto size = (std::int64_t) format.getSizeInBytes1d (width);
    int added = 0;
    // Halving rounds down and stops after 1: a width of 5 adds levels of 2 and 1 pixels, so levels
    // receives 2. A width of 1 adds none.
    if (withMipmaps && width > 1)
        for (int w = width / 2; w >= 1; w /= 2, ++added)
            size += (std::int64_t) format.getSizeInBytes1d (w);
    if (levels != nullptr)
        *levels = added;
    return size;
}

std::int64_t getMipmappedSizeInBytes2d (const PixelFormat& format, int width, int height, int lineStride, bool withMipmaps, int* levels) noexcept
{
    auto size = (std::int64_t) format.getSizeInBytes2d (width, height, lineStride);
    const auto pixelSize = (int) format.getPixelSize();
    int added = 0;
    if (withMipmaps)
    {
        // The loop runs until both sides have reached 0, and the side that gets there first is
        // held at 1. For 5 × 3 the halves are 2 × 1, then 1 × 0, which counts as 1 × 1, then 0 ×
        // 0, which ends the loop with levels at 2.
        for (int w = width / 2, h = height / 2; w + h > 0; w /= 2, h /= 2, ++added)
        {
            const int levelWidth = std::max (w, 1), levelHeight = std::max (h, 1);
            size += (std::int64_t) format.getSizeInBytes2d (levelWidth, levelHeight, levelWidth * pixelSize);
        }
    }
    if (levels != nullptr)
        *levels = added;
    return size;
}

std::int64_t getMipmappedSizeInBytes3d (const PixelFormat& format, int width, int height, int depth, int lineStride, int sliceStride, bool withMipmaps, int* levels) noexcept
{
    auto size = (std::int64_t) format.getSizeInBytes3d (width, height, depth, lineStride, sliceStride);
    const auto pixelSize = (int) format.getPixelSize();
    int added = 0;
    if (withMipmaps)
    {
        // The longest side sets the number of levels: 4 × 2 × 8 adds 2 × 1 × 4, 1 × 1 × 2 and 1 ×
        // 1 × 1, so levels receives 3.
        for (int w = width / 2, h = height / 2, d = depth / 2; w + h + d > 0; w /= 2, h /= 2, d /= 2, ++added)
        {
            const int levelWidth = std::max (w, 1), levelHeight = std::max (h, 1), levelDepth = std::max (d, 1);
            const int levelStride = levelWidth * pixelSize;
            // The strides passed in describe level 0 alone; smaller levels are counted without
            // padding between rows or slices.
            size += (std::int64_t) format.getSizeInBytes3d (levelWidth, levelHeight, levelDepth, levelStride, levelStride * levelHeight);
        }
    }
    if (levels != nullptr)
        *levels = added;
    return size;
}

//==============================================================================
int PixelStoreScope::getRowAlignment (int rowStride) noexcept
{
    // A negative stride, as for rows stored bottom-up, is judged by its magnitude. 12 gives 4, 6
    // gives 2, 7 gives 1, and 0 gives 8.
    const int stride = std::abs (rowStride);
    if (stride % 8 == 0)
        return 8;
    if (stride % 4 == 0)
        return 4;
    return (stride % 2) != 0 ? 1 : 2;
}

PixelStoreScope::PixelStoreScope (GLFunctions& f, bool p, int rowStride, int width, int pixelSize) : functions (f), pack (p)
{
    // The old value has to be read before the next line overwrites it, as the destructor puts it
    // back.
    previousAlignment = functions.getPixelStore (pack, GLPixelStore::alignment);
    functions.setPixelStore (pack, GLPixelStore::alignment, getRowAlignment (rowStride));
    // Guards the division below. The alignment is already set by now and is still restored by the
    // destructor.
    if (pixelSize <= 0)
        return;
    // The division rounds down, and the alignment makes up small padding. Five 3-byte pixels in
    // 16-byte rows give 16 / 3 = 5, equal to the width; alignment 8 then rounds the 15 bytes up to
    // 16. Two 4-byte pixels in 12-byte rows give 3, which differs from the width and has to be
    // set.
    const int rowLength = std::abs (rowStride) / pixelSize;
    // When the two agree, the current row length is left in force. This relies on it being 0,
    // OpenGL's default, which means the width of the image.
    if (width != rowLength)
    {
        previousRowLength = functions.getPixelStore (pack, GLPixelStore::rowLength);
        functions.setPixelStore (pack, GLPixelStore::rowLength, rowLength);
        rowLengthChanged = true;
    }
}

PixelStoreScope::~PixelStoreScope()
{
    functions.setPixelStore (pack, GLPixelStore::alignment, previousAlignment);
    // previousRowLength was read from OpenGL only if the constructor changed the row length;
    // otherwise it is just its initial 0 and must not be written back.
    if (rowLengthChanged)
        functions.setPixelStore (pack, GLPixelStore::rowLength, previousRowLength);
}

//==============================================================================
bool GLPixelTransfer::texImage1D (GLFunctions& functions, GLenum target, GLint level, int width, const PixelFormat& format, const void* data)
{
    if (format.isCompressed())
        return true;
    const int pixelSize = (int) format.getPixelSize();
    // The rows are tight, so stride divided by pixel size equals the width and, for a non-zero
    // pixel size, the alignment is the one setting that changes.
    PixelStoreScope scope (functions, false, width * pixelSize, width, pixelSize);
    functions.gl.texImage1D (target, level, getGLInternalFormat (format), width, 0, getGLFormat (format), getGLType (format), data);
    return true;
}

bool GLPixelTransfer::texImage2D (GLFunctions& functions, GLenum target, GLint level, int width, int height, int rowStride, const PixelFormat& format, int compressedSize,
                                  const void* data)
{
    // Compressed blocks have no pixel rows, so this path returns before any row layout is set and
    // passes their size in bytes instead of a data format and type.
    if (format.isCompressed())
    {
        functions.gl.compressedTexImage2D (target, level, (GLenum) getGLInternalFormat (format), width, height, 0, compressedSize, data);
        return true;
    }
    PixelStoreScope scope (functions, false, rowStride, width, (int) format.getPixelSize());
    // Null data allocates the level with undefined contents, but only while no buffer is bound to
    // GL_PIXEL_UNPACK_BUFFER; with one bound, the same null reads from its start.
    functions.gl.texImage2D (target, level, getGLInternalFormat (format), width, height, 0, getGLFormat (format), getGLType (format), data);
    return true;
}

bool GLPixelTransfer::texImage3D (GLFunctions& functions, GLenum target, GLint level, int width, int height, int depth, int rowStride, const PixelFormat& format,
                                  int compressedSize, const void* data)
{
    if (format.isCompressed())
    {
        functions.gl.compressedTexImage3D (target, level, (GLenum) getGLInternalFormat (format), width, height, depth, 0, compressedSize, data);
        return true;
    }
    // No image height is set, so with OpenGL's default a slice begins right after the height rows
    // of the one before it. The data has to be laid out that way.
    PixelStoreScope scope (functions, false, rowStride, width, (int) format.getPixelSize());
    functions.gl.texImage3D (target, level, getGLInternalFormat (format), width, height, depth, 0, getGLFormat (format), getGLType (format), data);
    return true;
}

void GLPixelTransfer::texSubImage1D (GLFunctions& functions, GLenum target, GLint level, int x, int width, const PixelFormat& format, const void* data)
{
    if (format.isCompressed())
        return;
    const int pixelSize = (int) format.getPixelSize();
    PixelStoreScope scope (functions, false, width * pixelSize, width, pixelSize);
    functions.gl.texSubImage1D (target, level, x, width, getGLFormat (format), getGLType (format), data);
}

void GLPixelTransfer::texSubImage2D (GLFunctions& functions, GLenum target, GLint level, int x, int y, int width, int height, int rowStride, const PixelFormat& format,
                                     int compressedSize, const void* data)
{
    // OpenGL requires the format given here to match the internal format of the existing level,
    // which holds if the level was made by texImage2D with the same pixel format.
    if (format.isCompressed())
    {
        functions.gl.compressedTexSubImage2D (target, level, x, y, width, height, (GLenum) getGLInternalFormat (format), compressedSize, data);
        return;
    }
    PixelStoreScope scope (functions, false, rowStride, width, (int) format.getPixelSize());
    functions.gl.texSubImage2D (target, level, x, y, width, height, getGLFormat (format), getGLType (format), data);
}

void GLPixelTransfer::texSubImage3D (GLFunctions& functions, GLenum target, GLint level, int x, int y, int z, int width, int height, int depth, int rowStride, int,
                                     const PixelFormat& format, int, const void* data)
{
    if (format.isCompressed())
        return;
    PixelStoreScope scope (functions, false, rowStride, width, (int) format.getPixelSize());
    functions.gl.texSubImage3D (target, level, x, y, z, width, height, depth, getGLFormat (format), getGLType (format), data);
}

//==============================================================================
bool GLPixelTransfer::uploadFloat32Buffer1d (GLFunctions& functions, qel::Float32Buffer& buffer, GLint level, bool sub)
{
    // Through the functions above this becomes GL_RED, GL_FLOAT and the internal format GL_R32F,
    // so values are stored unscaled and unclamped.
    const PixelFormat format (PixelColorSpace::grayScale, 0, PixelSubSampling::none, qel::BufferComponentType::float32, PixelCompression::none);
    const void* data = buffer.lockForReading();
    const auto width = (int) buffer.getNumElements();
    bool result = true;
    if (sub)
    {
        // A replacement from null would make OpenGL read address 0. The allocation below may take
        // null, which leaves the level without defined contents.
        if (data != nullptr)
            texSubImage1D (functions, GL_TEXTURE_1D, level, 0, width, format, data);
    }
    else
    {
        result = texImage1D (functions, GL_TEXTURE_1D, level, width, format, data);
    }
    // OpenGL has finished reading processor memory when the transfer call returns, so the lock is
    // not needed beyond this point.
    buffer.unlockForReading (data);
    return result;
}

bool GLPixelTransfer::uploadColor2dBuffer (GLFunctions& functions, Color2dBuffer& buffer, GLint level, bool sub)
{
    // Declared first so that it is destroyed last: the pixel buffer stays bound, or the memory
    // locked, until the transfer below has returned.
    UploadSource source (functions, buffer);
    const auto& format = buffer.getPixelFormat();
    // Only the compressed path of the wrappers uses this size; uncompressed transfers go by
    // dimensions and stride.
    const auto compressedSize = (int) buffer.getSizeInBytes();
    if (sub)
    {
        // Without pixels there is nothing to replace them with (and OpenGL would read address 0).
        if (source.isAvailable())
            texSubImage2D (functions, GL_TEXTURE_2D, level, 0, 0, buffer.getWidth(), buffer.getHeight(), buffer.getLineStride(), format, compressedSize, source.getData());
        return true;
    }
    // If the pixels could not be reached, getData() is null and the level is still allocated,
    // without defined contents. The result is true in that case as well, so it does not tell
    // whether pixels arrived.
    return texImage2D (functions, GL_TEXTURE_2D, level, buffer.getWidth(), buffer.getHeight(), buffer.getLineStride(), format, compressedSize, source.getData());
}

bool GLPixelTransfer::uploadColor3dBuffer (GLFunctions& functions, Color3dBuffer& buffer, GLint level, bool sub)
{
    UploadSource source (functions, buffer);
    const auto& format = buffer.getPixelFormat();
    const auto compressedSize = (int) buffer.getSizeInBytes();
    if (sub)
    {
        // An unreachable buffer skips the replacement and still returns true, as in the 2D upload.
        if (source.isAvailable())
            texSubImage3D (functions, GL_TEXTURE_3D, level, 0, 0, 0, buffer.getWidth(), buffer.getHeight(), buffer.getDepth(), buffer.getLineStride(), buffer.getSliceStride(), format,
                           compressedSize, source.getData());
        return true;
    }
    // The slice stride is not passed on, so the slices of the buffer have to follow each other
    // without gaps.
    return texImage3D (functions, GL_TEXTURE_3D, level, buffer.getWidth(), buffer.getHeight(), buffer.getDepth(), buffer.getLineStride(), format, compressedSize, source.getData());
}

void GLPixelTransfer::uploadColor2dBufferToTarget (GLFunctions& functions, GLenum target, Color2dBuffer& buffer, GLint level)
{
    UploadSource source (functions, buffer);
    // Replacing pixels needs a level that already exists, so a cube-map face has to be allocated
    // first, for instance by allocateCubeMap. With no return value, the caller is not told when an
    // unreachable buffer leaves the old pixels in place.
    if (source.isAvailable())
        texSubImage2D (functions, target, level, 0, 0, buffer.getWidth(), buffer.getHeight(), buffer.getLineStride(), buffer.getPixelFormat(), (int) buffer.getSizeInBytes(),
                       source.getData());
}

bool GLPixelTransfer::allocateCubeMap (GLFunctions& functions, GLint level, int size, const PixelFormat& format)
{
    // The size matters to the compressed path of texImage2D alone, so 0 will do for other formats.
    const int compressedSize = format.isCompressed() ? (int) format.getSizeInBytes2d (size, size, 0) : 0;
    const int rowStride = size * (int) format.getPixelSize();
    // OpenGL numbers the six face targets consecutively from positive X to negative Z, which lets
    // the loop step through them. The null data means allocation only, provided the caller has no
    // unpack buffer bound.
    for (GLenum face = GL_TEXTURE_CUBE_MAP_POSITIVE_X; face <= GL_TEXTURE_CUBE_MAP_NEGATIVE_Z; ++face)
        texImage2D (functions, face, level, size, size, rowStride, format, compressedSize, nullptr);
    return true;
}

void GLPixelTransfer::generateMipmaps (GLFunctions& functions, GLenum target, GLint baseLevel)
{
    // OpenGL derives the chain from the texture's base level, so that has to be moved before the
    // call. With baseLevel 2, levels 3 and up are computed from level 2, while 0 and 1 stay as
    // they are.
    if (baseLevel != 0)
        functions.gl.texParameterIiv (target, GL_TEXTURE_BASE_LEVEL, &baseLevel);
    functions.gl.generateMipmap (target);
    if (baseLevel != 0)
    {
        const GLint zero = 0;
        // The base level goes back to 0, not to an earlier value, so that sampling can use the
        // full chain again. A texture that had another base level before the call has to set it
        // anew.
        functions.gl.texParameterIiv (target, GL_TEXTURE_BASE_LEVEL, &zero);
    }
}

} // namespace graphics
