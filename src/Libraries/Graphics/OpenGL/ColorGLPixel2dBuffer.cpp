// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/OpenGL/ColorGLPixel2dBuffer.h"

#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Graphics/GL/GLFunctions.h"
#include "Libraries/Graphics/GL/GLPixelTransfer.h"
#include "Libraries/Graphics/OpenGL/GLGraphicsContext.h"
#include "Libraries/Graphics/OpenGL/Implementation/GLTextureSupport.h"

#include <algorithm>

namespace graphics
{
// Keeps an OpenGL 2D texture in step with a list of CPU images, one per mipmap level. setSources
// records the shape and marks the texture out of date; the transfer waits until a texture name is
// requested, which goes through the context's upload manager and comes back into upload. There the
// levels are sent, missing ones generated, and the sources' change sum stored for the next
// setSources to compare. The recursive lock guards the sources and this bookkeeping.
ColorGLPixel2dBuffer::ColorGLPixel2dBuffer (GLGraphicsContext& c, const std::vector<Color2dBuffer*>& newSources, bool withMipmaps) : GLPixel2dBuffer (c)
{
    mipmaps = withMipmaps;
    setSources (newSources);
}

ColorGLPixel2dBuffer::~ColorGLPixel2dBuffer() = default;

Color2dBuffer* ColorGLPixel2dBuffer::getSource (size_t level)
{
    return sources.get (level);
}

std::int64_t ColorGLPixel2dBuffer::computeVersion()
{
    // setSources and upload call this with the lock already held, which is why the mutex has to be
    // recursive.
    std::lock_guard<std::recursive_mutex> scope (lock);
    return sources.computeVersion();
}

void ColorGLPixel2dBuffer::setSources (const std::vector<Color2dBuffer*>& newSources)
{
    std::lock_guard<std::recursive_mutex> scope (lock);
    // Counted before aimAt replaces the list; afterwards the two sizes could no longer differ.
    const bool sameCount = newSources.size() == sources.size();
    const bool reaimed = sources.aimAt (newSources);

    // A new source can bring a change count that makes the sum come out as before.
    if (reaimed || computeVersion() != uploadedVersion)
        upToDate = false;

    if (newSources.empty() || newSources[0] == nullptr)
    {
        width = height = 0;
        changed();
        return;
    }
    auto& first = *newSources[0];
    // Compared before the fields below are overwritten. If a 256 x 256 texture gets a 128 x 128
    // source, this becomes false and the next upload allocates storage anew instead of writing in
    // place.
    sameShape = textureName != 0 && sameCount && first.getWidth() == width && first.getHeight() == height && first.getPixelFormat().equals (format);
    width = first.getWidth();
    height = first.getHeight();
    first.getPixelFormat().copyTo (format);
    if (getName().isEmpty())
        setName (first.getName());
}

GLuint ColorGLPixel2dBuffer::getTextureId (GLFunctions& functions)
{
    return getTextureIdKeepingBinding (*this, functions, GL_TEXTURE_2D);
}

GLuint ColorGLPixel2dBuffer::getTextureIdFor (GLFunctions& functions)
{
    juce::String ignored;
    context.getUploadManager().upload (functions, *this, ignored);
    // The frame of last use is noted here even when nothing had to be uploaded, unless tracking is
    // suspended.
    if (textureName != 0 && ! context.getUploadManager().usageTrackingSuspended)
        lastUsedFrame = (std::int64_t) context.getFrameNumber();
    return textureName;
}

void ColorGLPixel2dBuffer::setMipmaps (bool newMipmaps)
{
    if (newMipmaps == mipmaps)
        return;
    // The index of the last level, read while the flag still has its old value. A 256 x 256 chain
    // ends at level 8.
    const int chainLevels = getNumMipmapLevels();
    mipmaps = newMipmaps;
    auto& functions = context.getFunctions();
    juce::String ignored;
    if (! mipmaps)
    {
        if (textureName != 0)
        {
            // The generated levels are emptied in place: level 0 (and any given level) stays as
            // uploaded, so nothing is transferred again.
            GLTextureBindingScope binding (functions, GL_TEXTURE_2D, textureName);
            // With one source and a last level of 8, levels 1 to 8 are set to size 0. The lower
            // bound of 1 protects level 0 even when the source list is empty.
            for (auto level = (GLint) std::max<size_t> (sources.size(), 1); level <= chainLevels; ++level)
                GLPixelTransfer::texImage2D (functions, GL_TEXTURE_2D, level, 0, 0, 0, format, 0, nullptr);
            context.getUploadManager().updateSize (*this);
        }
        return;
    }
    // Pending source changes go up first, so the levels below are generated from current pixels.
    context.getUploadManager().upload (functions, *this, ignored);
    if (textureName == 0)
        return;
    GLTextureBindingScope binding (functions, GL_TEXTURE_2D, textureName);
    if (generateMissingLevels (functions))
        context.getUploadManager().updateSize (*this);
}

bool ColorGLPixel2dBuffer::generateMissingLevels (GLFunctions& functions)
{
    const auto given = sources.size();
    // The chain has one level more than its last index: nine sources for a 256 x 256 texture fill
    // it completely and leave nothing to generate.
    if (given == 0 || given == (size_t) getNumMipmapLevels() + 1)
        return false;
    auto* executionContext = qel::getExecutionContext();
    executionContext->beginSection ("ColorGLPixel2dBuffer " + getName() + " generateMipmapFromLevel " + juce::String ((int) given - 1));
    // Generation starts from the last given level, so with two sources it starts from level 1 and
    // both stay as supplied.
    GLPixelTransfer::generateMipmaps (functions, GL_TEXTURE_2D, (GLint) given - 1);
    executionContext->endSection();
    return true;
}

void ColorGLPixel2dBuffer::upload (GLFunctions& functions, juce::String& error)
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
    // An oversized source also gives up the earlier texture, so the old image is not drawn in its
    // place.
    if (first->getWidth() > maxSize || first->getHeight() > maxSize)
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
        // A new name has no storage yet, so its levels cannot be updated in place.
        sameShape = false;
    }
    // Memory is reserved just when storage is to be allocated. A refusal sets the error text but
    // does not stop the upload.
    if (! sameShape && ! context.reserveVideoMemory ((std::int64_t) getMemorySize()))
        error = "Memory is full";

    functions.getTextureBindings (GL_TEXTURE_2D).bind (name);
    bool allLevels = true;
    // A source that is gone is skipped without shifting the others: source 2 still becomes level
    // 2. The upload call stands before the && so that later levels are sent even after one has
    // failed.
    for (size_t i = 0; i < sources.size(); ++i)
        if (auto* source = getSource (i))
            allLevels = GLPixelTransfer::uploadColor2dBuffer (functions, *source, (GLint) i, sameShape) && allLevels;
    if (mipmaps && allLevels)
        generateMissingLevels (functions);

    textureName = name;
    uploadedVersion = computeVersion();
    setNumChanges ((std::uint64_t) uploadedVersion);
    // Set after a failed allocation too; setSources is what clears it again.
    upToDate = true;
    if (! allLevels)
        error = "Texture allocation failure";
}

void ColorGLPixel2dBuffer::releaseTexture()
{
    textureSupport::deleteTexture (context, GL_TEXTURE_2D, textureName);
    textureName = 0;
}

std::uint64_t ColorGLPixel2dBuffer::getMemorySize()
{
    // The row stride assumes tightly packed pixels: 100 pixels of 4 bytes make 400 bytes.
    return (std::uint64_t) getMipmappedSizeInBytes2d (format, width, height, width * (int) format.getPixelSize(), mipmaps);
}

void ColorGLPixel2dBuffer::releaseGraphicsResources()
{
    setSources ({});
}

} // namespace graphics
