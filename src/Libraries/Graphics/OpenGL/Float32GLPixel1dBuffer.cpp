// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/OpenGL/Float32GLPixel1dBuffer.h"

#include "Libraries/Graphics/GL/GLFunctions.h"
#include "Libraries/Graphics/GL/GLPixelTransfer.h"
#include "Libraries/Graphics/OpenGL/GLGraphicsContext.h"
#include "Libraries/Graphics/OpenGL/Implementation/GLTextureSupport.h"

namespace graphics
{
namespace
{
// Keeps a one-dimensional float texture in step with a list of float buffers, one for each mipmap
// level starting at level 0. setSources takes the list and compares versions to decide whether the
// texture is out of date. upload then sends the levels, has missing ones generated if mipmaps are
// on, and records the version it sent. size, sameShape and uploadedVersion carry what setSources
// and upload need to know from each other. Both hold the recursive lock, under which
// computeVersion can lock again.
PixelFormat float32GrayScale()
{
    return PixelFormat (PixelColorSpace::grayScale, 0, PixelSubSampling::none, qel::BufferComponentType::float32, PixelCompression::none);
}
} // namespace

Float32GLPixel1dBuffer::Float32GLPixel1dBuffer (GLGraphicsContext& c, const std::vector<qel::Float32Buffer*>& newSources, bool withMipmaps) : GLPixel1dBuffer (c)
{
    float32GrayScale().copyTo (format);
    mipmaps = withMipmaps;
    setSources (newSources);
}

Float32GLPixel1dBuffer::~Float32GLPixel1dBuffer() = default;

qel::Float32Buffer* Float32GLPixel1dBuffer::getSource (size_t level)
{
    return sources.get (level);
}

std::int64_t Float32GLPixel1dBuffer::computeVersion()
{
    std::lock_guard<std::recursive_mutex> scope (lock);
    return sources.computeVersion();
}

void Float32GLPixel1dBuffer::setSources (const std::vector<qel::Float32Buffer*>& newSources)
{
    std::lock_guard<std::recursive_mutex> scope (lock);
    const bool sameCount = newSources.size() == sources.size();
    const bool reaimed = sources.aimAt (newSources);

    // A new source can bring a change count that makes the sum come out as before.
    if (reaimed || computeVersion() != uploadedVersion)
        upToDate = false;

    if (newSources.empty() || newSources[0] == nullptr)
    {
        size = 0;
        changed();
        return;
    }
    auto& first = *newSources[0];
    // Must be worked out before the next line overwrites size, which still holds the previous
    // length here. The texture keeps its shape only if it exists and both the number of levels and
    // the length of level 0 are unchanged.
    sameShape = textureName != 0 && sameCount && (int) first.getNumElements() == size;
    size = (int) first.getNumElements();
    if (getName().isEmpty())
        setName (first.getFriendlyName());
}

GLuint Float32GLPixel1dBuffer::getTextureId (GLFunctions& functions)
{
    return getTextureIdKeepingBinding (*this, functions, GL_TEXTURE_1D);
}

GLuint Float32GLPixel1dBuffer::getTextureIdFor (GLFunctions& functions)
{
    juce::String ignored;
    context.getUploadManager().upload (functions, *this, ignored);
    if (textureName != 0 && ! context.getUploadManager().usageTrackingSuspended)
        lastUsedFrame = (std::int64_t) context.getFrameNumber();
    return textureName;
}

void Float32GLPixel1dBuffer::setMipmaps (bool newMipmaps)
{
    if (newMipmaps == mipmaps)
        return;
    mipmaps = newMipmaps;
    auto& functions = context.getFunctions();
    juce::String ignored;
    if (! mipmaps)
    {
        context.getUploadManager().reupload (functions, *this, ignored);
        return;
    }
    // The given levels must be on the GPU before the missing ones can be computed from them.
    context.getUploadManager().upload (functions, *this, ignored);
    if (textureName == 0)
        return;
    GLTextureBindingScope binding (functions, GL_TEXTURE_1D, textureName);
    if (generateMissingLevels (functions))
        context.getUploadManager().updateSize (*this);
}

// Counts the levels down to length 1, halving and rounding down. A size of 5 gives 5, 2, 1 and so
// 3 levels; without mipmaps the answer is 1.
int Float32GLPixel1dBuffer::getFullChainLevels() const
{
    int levels = 1;
    if (mipmaps)
        for (int s = size / 2; s != 0; s /= 2)
            ++levels;
    return levels;
}

bool Float32GLPixel1dBuffer::generateMissingLevels (GLFunctions& functions)
{
    const auto given = sources.size();
    if (given == 0 || given == (size_t) getFullChainLevels())
        return false;
    // Generation starts from the last level given, so supplied levels are kept. With size 8 and
    // two sources the full chain has 4 levels, and levels 2 and 3 are made from level 1.
    GLPixelTransfer::generateMipmaps (functions, GL_TEXTURE_1D, (GLint) given - 1);
    return true;
}

void Float32GLPixel1dBuffer::upload (GLFunctions& functions, juce::String& error)
{
    std::lock_guard<std::recursive_mutex> scope (lock);
    auto* first = getSource (0);
    // Without a source for level 0 there is nothing to show, so an existing texture is given back.
    // This is no error, and the text stays untouched.
    if (first == nullptr)
    {
        if (textureName != 0)
            context.getUploadManager().release (*this);
        return;
    }
    if ((std::int64_t) first->getNumElements() > (std::int64_t) functions.getMaxTextureSize())
    {
        error = "Texture size is too big";
        if (textureName != 0)
            context.getUploadManager().release (*this);
        return;
    }
    setName (first->getFriendlyName());

    // An existing texture keeps its name and is filled again, so names handed out earlier stay
    // valid across updates.
    GLuint name = textureName;
    if (name != 0)
    {
        if (! context.getUploadManager().usageTrackingSuspended)
            lastUsedFrame = (std::int64_t) context.getFrameNumber();
    }
    else
    {
        functions.gl.genTextures (1, &name);
        // A new name has no storage yet, so there is no earlier shape to reuse, whatever
        // setSources found.
        sameShape = false;
    }
    // Memory is reserved only when the storage changes. A refusal is reported, but the upload goes
    // on.
    if (! sameShape && ! context.reserveVideoMemory ((std::int64_t) getMemorySize()))
        error = "Memory is full";

    functions.getTextureBindings (GL_TEXTURE_1D).bind (name);
    bool allLevels = true;
    for (size_t i = 0; i < sources.size(); ++i)
        if (auto* source = getSource (i))
            allLevels = GLPixelTransfer::uploadFloat32Buffer1d (functions, *source, (GLint) i, sameShape) && allLevels;
    if (mipmaps && allLevels)
        generateMissingLevels (functions);

    textureName = name;
    // Recorded while the lock is still held; setSources compares against this value next time.
    uploadedVersion = computeVersion();
    setNumChanges ((std::uint64_t) uploadedVersion);
    upToDate = true;
    if (! allLevels)
        error = "Texture allocation failure";
}

void Float32GLPixel1dBuffer::releaseTexture()
{
    textureSupport::deleteTexture (context, GL_TEXTURE_1D, textureName);
    textureName = 0;
}

std::uint64_t Float32GLPixel1dBuffer::getMemorySize()
{
    std::uint64_t total = 0;
    // Adds up the whole chain, including generated levels. Size 5 with mipmaps gives 5 + 2 + 1 = 8
    // floats, or 32 bytes. A size of 0 gives 0.
    for (int s = size, level = 0; level < getFullChainLevels(); s = std::max (1, s / 2), ++level)
        total += (std::uint64_t) s * sizeof (float);
    return total;
}

void Float32GLPixel1dBuffer::releaseGraphicsResources()
{
    // Only the sources are dropped here; upload releases the texture when it finds none for level
    // 0.
    setSources ({});
}

} // namespace graphics
