// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/OpenGL/ColorGLPixel3dBuffer.h"

#include "Libraries/Graphics/GL/GLFunctions.h"
#include "Libraries/Graphics/GL/GLPixelTransfer.h"
#include "Libraries/Graphics/OpenGL/GLGraphicsContext.h"
#include "Libraries/Graphics/OpenGL/Implementation/GLTextureSupport.h"

namespace graphics
{
// Mirrors a list of CPU volume images as the levels of an OpenGL 3D texture. setSources takes over
// the shape and decides whether the texture is out of date, without calling OpenGL; requesting the
// texture name makes the upload manager run upload, which sends the levels and generates the rest
// when mipmaps are on. The stored change sum links the two: setSources compares against what the
// last upload saw. Sources and bookkeeping share one recursive lock.
ColorGLPixel3dBuffer::ColorGLPixel3dBuffer (GLGraphicsContext& c, const std::vector<Color3dBuffer*>& newSources, bool withMipmaps) : GLPixel3dBuffer (c)
{
    mipmaps = withMipmaps;
    setSources (newSources);
}

ColorGLPixel3dBuffer::~ColorGLPixel3dBuffer() = default;

Color3dBuffer* ColorGLPixel3dBuffer::getSource (size_t level)
{
    return sources.get (level);
}

std::int64_t ColorGLPixel3dBuffer::computeVersion()
{
    // Locks again when called from setSources or upload, which the recursive mutex permits.
    std::lock_guard<std::recursive_mutex> scope (lock);
    return sources.computeVersion();
}

void ColorGLPixel3dBuffer::setSources (const std::vector<Color3dBuffer*>& newSources)
{
    std::lock_guard<std::recursive_mutex> scope (lock);
    // Must precede aimAt, which replaces the list being counted.
    const bool sameCount = newSources.size() == sources.size();
    const bool reaimed = sources.aimAt (newSources);

    // A new source can bring a change count that makes the sum come out as before.
    if (reaimed || computeVersion() != uploadedVersion)
        upToDate = false;

    // A null level 0 is treated like an empty list: the size drops to 0, while the format and name
    // stay as they were.
    if (newSources.empty() || newSources[0] == nullptr)
    {
        width = height = depth = 0;
        changed();
        return;
    }
    auto& first = *newSources[0];
    // Tests the new source against the shape of the previous one, so it has to come before the
    // assignments below. Any difference in size, depth, format or level count rules out an
    // in-place update, as does having no texture yet.
    sameShape = textureName != 0 && sameCount && first.getWidth() == width && first.getHeight() == height && first.getDepth() == depth && first.getPixelFormat().equals (format);
    width = first.getWidth();
    height = first.getHeight();
    depth = first.getDepth();
    first.getPixelFormat().copyTo (format);
    if (getName().isEmpty())
        setName (first.getName());
}

GLuint ColorGLPixel3dBuffer::getTextureId (GLFunctions& functions)
{
    return getTextureIdKeepingBinding (*this, functions, GL_TEXTURE_3D);
}

GLuint ColorGLPixel3dBuffer::getTextureIdFor (GLFunctions& functions)
{
    juce::String ignored;
    context.getUploadManager().upload (functions, *this, ignored);
    if (textureName != 0 && ! context.getUploadManager().usageTrackingSuspended)
        lastUsedFrame = (std::int64_t) context.getFrameNumber();
    return textureName;
}

void ColorGLPixel3dBuffer::setMipmaps (bool newMipmaps)
{
    if (newMipmaps == mipmaps)
        return;
    // Set before any upload or generation, because getFullChainLevels reads the flag and reports a
    // single level while it is off.
    mipmaps = newMipmaps;
    auto& functions = context.getFunctions();
    juce::String ignored;
    if (! mipmaps)
    {
        // Switching off sends the sources again through the manager, rather than emptying the
        // generated levels one by one.
        context.getUploadManager().reupload (functions, *this, ignored);
        return;
    }
    context.getUploadManager().upload (functions, *this, ignored);
    if (textureName == 0)
        return;
    GLTextureBindingScope binding (functions, GL_TEXTURE_3D, textureName);
    // The manager's size for this texture is refreshed after generation, since the added levels
    // take memory.
    if (generateMissingLevels (functions))
        context.getUploadManager().updateSize (*this);
}

int ColorGLPixel3dBuffer::getFullChainLevels() const
{
    int levels = 1;
    if (mipmaps)
        for (int s = std::max ({ width, height, depth }) / 2; s != 0; s /= 2)
            ++levels;
    return levels;
}

bool ColorGLPixel3dBuffer::generateMissingLevels (GLFunctions& functions)
{
    const auto given = sources.size();
    // This is a count, not a last index: 7 sources for a 64 x 32 x 16 volume are already the full
    // chain.
    if (given == 0 || given == (size_t) getFullChainLevels())
        return false;
    GLPixelTransfer::generateMipmaps (functions, GL_TEXTURE_3D, (GLint) given - 1);
    return true;
}

void ColorGLPixel3dBuffer::upload (GLFunctions& functions, juce::String& error)
{
    std::lock_guard<std::recursive_mutex> scope (lock);
    auto* first = getSource (0);
    if (first == nullptr)
    {
        if (textureName != 0)
            context.getUploadManager().release (*this);
        return;
    }
    const int maxSize = functions.getMaxTextureSize();
    // Depth is held to the same limit as width and height; exceeding it in one direction is enough
    // to refuse the upload and release the old texture.
    if (first->getWidth() > maxSize || first->getHeight() > maxSize || first->getDepth() > maxSize)
    {
        error = "Texture size is too big";
        if (textureName != 0)
            context.getUploadManager().release (*this);
        return;
    }
    setName (first->getName());

    GLuint name = textureName;
    if (name != 0)
    {
        if (! context.getUploadManager().usageTrackingSuspended)
            lastUsedFrame = (std::int64_t) context.getFrameNumber();
    }
    else
    {
        functions.gl.genTextures (1, &name);
        // Forces allocation for the new name, whatever setSources concluded about the shape.
        sameShape = false;
    }
    // An in-place update needs no further memory and skips the reservation. When the reservation
    // fails, the upload still goes on with the error text set.
    if (! sameShape && ! context.reserveVideoMemory ((std::int64_t) getMemorySize()))
        error = "Memory is full";

    // The texture stays bound after the upload; getTextureId is the variant that puts the earlier
    // binding back.
    functions.getTextureBindings (GL_TEXTURE_3D).bind (name);
    bool allLevels = true;
    for (size_t i = 0; i < sources.size(); ++i)
        if (auto* source = getSource (i))
            allLevels = GLPixelTransfer::uploadColor3dBuffer (functions, *source, (GLint) i, sameShape) && allLevels;
    // Skipped after a failed level, since the chain would be built on incomplete storage.
    if (mipmaps && allLevels)
        generateMissingLevels (functions);

    textureName = name;
    // Summed again after the transfer; the next setSources finds the texture out of date if the
    // sum has moved since.
    uploadedVersion = computeVersion();
    setNumChanges ((std::uint64_t) uploadedVersion);
    upToDate = true;
    if (! allLevels)
        error = "Texture allocation failure";
}

void ColorGLPixel3dBuffer::releaseTexture()
{
    textureSupport::deleteTexture (context, GL_TEXTURE_3D, textureName);
    textureName = 0;
}

std::uint64_t ColorGLPixel3dBuffer::getMemorySize()
{
    const int lineStride = width * (int) format.getPixelSize();
    // The slice stride is the row stride times the height: 64 x 32 pixels of 4 bytes give rows of
    // 256 bytes and slices of 8192.
    return (std::uint64_t) getMipmappedSizeInBytes3d (format, width, height, depth, lineStride, lineStride * height, mipmaps);
}

void ColorGLPixel3dBuffer::releaseGraphicsResources()
{
    // No OpenGL call is made here: the texture lives on until an upload finds no level 0 and has
    // the manager release it.
    setSources ({});
}

} // namespace graphics
