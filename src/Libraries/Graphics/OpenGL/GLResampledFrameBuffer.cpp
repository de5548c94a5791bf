// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/OpenGL/GLResampledFrameBuffer.h"

#include "Libraries/Graphics/OpenGL/GLFrameBuffer.h"
#include "Libraries/Graphics/OpenGL/GLGraphicsContext.h"
#include "Libraries/Graphics/Type/RenderTargetParameters.h"

namespace graphics
{
// Pairs two pooled frame buffers so that multisampled drawing ends up in single-sample render
// targets. initialize() splits one request into two parameter sets and takes the buffers from the
// context; bind() directs draws to the multisampled one and unbind() blits the result into the
// resolve one. Blits to other frame buffers read from the drawing side, while texture getters and
// copies read from the resolve side, so those see new content after unbind(). With one sample the
// resolve buffer plays both roles. A null resolve pointer means uninitialized, and the methods
// then do nothing or return false, 0 or null.
GLResampledFrameBuffer::GLResampledFrameBuffer (GLGraphicsContext& c, const juce::String& name)
    : FrameBuffer (FrameBuffer::staticMetaClass, name), context (c), parameters (1920, 1080, 1, false)
{
}

GLResampledFrameBuffer::~GLResampledFrameBuffer() = default;

bool GLResampledFrameBuffer::initialize (const FrameBufferParameters& requested, qel::Object* owner)
{
    // The object may be initialized from its own parameters, in which case there is nothing to
    // copy.
    if (&requested != &parameters)
        requested.copyTo (parameters);
    const int width = requested.width.getValue(), height = requested.height.getValue();
    const int multiSampling = requested.multiSampling.getValue();

    FrameBufferParameters resolveParameters (width, height, 1, requested.enableMipMapping.getValue());
    resolveParameters.generateMipmaps.setValue (requested.generateMipmaps.getValue(), false);
    // Mipmaps are left off here because this side holds render buffers, which have a single level;
    // the resolve side carries the mipmap settings.
    FrameBufferParameters multisampledParameters (width, height, multiSampling, false);
    colourCount = 0;
    resolveDepth = false;
    for (int i = 0; i < requested.renderTargets.size(); ++i)
    {
        const auto* target = requested.renderTargets[i];
        const auto format = target->getPixelFormat();
        const auto type = target->targetType.get();
        const auto face = target->face.get();
        if (dynamic_cast<const DepthRenderTargetParameters*> (target) == nullptr)
        {
            // Each colour target is added to both sets in the same order, so colour attachment i
            // means the same target on either side. The blits in unbind() depend on that.
            resolveParameters.addRenderTargetForPixelFormat (type, format, face);
            multisampledParameters.addRenderTargetForPixelFormat (RenderTargetType::buffer, format, CubeFace::positiveX);
            ++colourCount;
            continue;
        }
        switch (type)
        {
            case RenderTargetType::buffer:
                // A depth buffer is only drawn with: it stays multisampled, unresolved.
                if (! resolveDepth && multiSampling > 1)
                {
                    multisampledParameters.addRenderTargetForPixelFormat (RenderTargetType::buffer, format, CubeFace::positiveX);
                    break;
                }
                // Reached with one sample, where draws go straight to the resolve buffer and it
                // needs the depth storage itself, or after a depth texture has already set
                // resolveDepth.
                resolveParameters.addRenderTargetForPixelFormat (RenderTargetType::buffer, format, face);
                multisampledParameters.addRenderTargetForPixelFormat (RenderTargetType::buffer, format, CubeFace::positiveX);
                break;
            case RenderTargetType::pixel2dBuffer:
                // A depth texture is meant to be read later, so unbind() has to resolve depth as
                // well as colour.
                resolveDepth = true;
                resolveParameters.addRenderTargetForPixelFormat (RenderTargetType::pixel2dBuffer, format, face);
                multisampledParameters.addRenderTargetForPixelFormat (RenderTargetType::buffer, format, CubeFace::positiveX);
                break;
            case RenderTargetType::cubeMap:
                resolveParameters.addRenderTargetForPixelFormat (RenderTargetType::cubeMap, format, face);
                multisampledParameters.addRenderTargetForPixelFormat (RenderTargetType::buffer, format, CubeFace::positiveX);
                break;
            default:
                break;
        }
    }

    resolve = context.createManagedFrameBuffer (resolveParameters, owner, getName());
    if (resolve == nullptr)
        return false;
    if (multiSampling > 1)
    {
        multisampled = context.createManagedFrameBuffer (multisampledParameters, owner, getName());
        if (multisampled == nullptr)
        {
            // Gives back the resolve buffer already taken, so a failed call leaves both pointers
            // null.
            release();
            return false;
        }
    }
    return true;
}

// The owner is cleared before each buffer returns to the pool, and the pointer is nulled after it,
// so a second call finds nothing to give back.
void GLResampledFrameBuffer::release()
{
    for (auto** frameBuffer : { &resolve, &multisampled })
    {
        if (*frameBuffer == nullptr)
            continue;
        (*frameBuffer)->setOwner (nullptr);
        context.releaseManagedFrameBuffer (**frameBuffer);
        *frameBuffer = nullptr;
    }
}

// Dereferences resolve when there is no multisampled buffer, so callers check resolve for null
// first.
FrameBuffer& GLResampledFrameBuffer::drawing() const
{
    return multisampled != nullptr ? *multisampled : *resolve;
}

// Lets one resampled frame buffer blit into another: the pixels land in the target's single-sample
// side, where its textures are. Other kinds of target, and resampled ones without a resolve
// buffer, are passed through unchanged.
FrameBuffer& GLResampledFrameBuffer::receiving (FrameBuffer& target)
{
    if (auto* resampled = dynamic_cast<GLResampledFrameBuffer*> (&target); resampled != nullptr && resampled->resolve != nullptr)
        return *resampled->resolve;
    return target;
}

bool GLResampledFrameBuffer::bind()
{
    return resolve != nullptr && drawing().bind();
}

void GLResampledFrameBuffer::unbind()
{
    if (resolve == nullptr)
        return;
    // With one sample the draws are already in the resolve buffer, so unbinding is enough.
    if (multisampled == nullptr)
    {
        resolve->unbind();
        return;
    }
    multisampled->unbind();
    // One colour target plus a depth texture can be resolved with a single combined blit.
    if (resolveDepth && colourCount == 1)
    {
        multisampled->blitColorAndDepth (0, *resolve, 0);
        return;
    }
    // The other combinations go attachment by attachment, unfiltered. Three colours and a depth
    // texture take three colour blits and one depth blit; a depth texture alone skips the loop and
    // takes just the depth blit.
    for (int i = 0; i < (int) colourCount; ++i)
        multisampled->blitColor (i, *resolve, i, false);
    if (resolveDepth)
        multisampled->blitDepth (*resolve);
}

void GLResampledFrameBuffer::setCubeFace (CubeFace::Value face)
{
    if (resolve != nullptr)
        resolve->setCubeFace (face);
    if (multisampled != nullptr)
        multisampled->setCubeFace (face);
}

// The level is stored even without frame buffers, so getMipmapLevel() reports the last value set.
void GLResampledFrameBuffer::setMipmapLevel (int level)
{
    mipmapLevel = level;
    if (resolve != nullptr)
        resolve->setMipmapLevel (level);
    if (multisampled != nullptr)
        multisampled->setMipmapLevel (level);
}

int GLResampledFrameBuffer::getNumRenderTargets() const
{
    return resolve != nullptr ? resolve->getNumRenderTargets() : 0;
}

Pixel2dBuffer* GLResampledFrameBuffer::getRenderTargetPixel2dBuffer (int index)
{
    return resolve != nullptr ? resolve->getRenderTargetPixel2dBuffer (index) : nullptr;
}

Pixel2dBufferArray* GLResampledFrameBuffer::getRenderTargetPixel2dBufferArray (int index)
{
    return resolve != nullptr ? resolve->getRenderTargetPixel2dBufferArray (index) : nullptr;
}

PixelCubeMapBuffer* GLResampledFrameBuffer::getRenderTargetCubeMapBuffer (int index)
{
    return resolve != nullptr ? resolve->getRenderTargetCubeMapBuffer (index) : nullptr;
}

// Reads the drawing buffer directly, so the source need not have been resolved first. The target
// is mapped through receiving(), as in the other two blits.
void GLResampledFrameBuffer::blitColor (int sourceAttachment, FrameBuffer& target, int targetAttachment, bool linearFilter)
{
    if (resolve != nullptr)
        drawing().blitColor (sourceAttachment, receiving (target), targetAttachment, linearFilter);
}

void GLResampledFrameBuffer::blitColorAndDepth (int sourceAttachment, FrameBuffer& target, int targetAttachment)
{
    if (resolve != nullptr)
        drawing().blitColorAndDepth (sourceAttachment, receiving (target), targetAttachment);
}

void GLResampledFrameBuffer::blitDepth (FrameBuffer& target)
{
    if (resolve != nullptr)
        drawing().blitDepth (receiving (target));
}

// Reads the resolve buffer: with multisampling, a call made before unbind() would see what the
// previous resolve left there.
bool GLResampledFrameBuffer::copyColorToDrawTarget (int sourceAttachment, int x, int y, bool opaque)
{
    return resolve != nullptr && resolve->copyColorToDrawTarget (sourceAttachment, x, y, opaque);
}

bool GLResampledFrameBuffer::canCopyColorToDrawTarget (int sourceAttachment, bool opaque)
{
    return resolve != nullptr && resolve->canCopyColorToDrawTarget (sourceAttachment, opaque);
}

void GLResampledFrameBuffer::copyToCubeMapFace (int attachment, PixelCubeMapBuffer& target, CubeFace::Value face, int level)
{
    if (resolve != nullptr)
        resolve->copyToCubeMapFace (attachment, target, face, level);
}

void GLResampledFrameBuffer::copyToPixel2dBuffer (int attachment, Pixel2dBuffer& target, int level)
{
    if (resolve != nullptr)
        resolve->copyToPixel2dBuffer (attachment, target, level);
}

// The pooled buffers follow the owner of this object, so all of them agree on it until release()
// clears theirs.
void GLResampledFrameBuffer::setOwner (qel::Object* newOwner)
{
    FrameBuffer::setOwner (newOwner);
    if (resolve != nullptr)
        resolve->setOwner (newOwner);
    if (multisampled != nullptr)
        multisampled->setOwner (newOwner);
}

} // namespace graphics
