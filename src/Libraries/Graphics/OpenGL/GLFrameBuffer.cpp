// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/OpenGL/GLFrameBuffer.h"

#include "Libraries/Framework/Runtime/MemoryBlockDescription.h"
#include "Libraries/Graphics/GL/GLFunctions.h"
#include "Libraries/Graphics/GL/GLPixelTransfer.h"
#include "Libraries/Graphics/OpenGL/GLGraphicsContext.h"
#include "Libraries/Graphics/OpenGL/GLMultiContextFrameBuffer.h"
#include "Libraries/Graphics/OpenGL/GLPixel2dBuffer.h"
#include "Libraries/Graphics/OpenGL/GLPixel2dBufferArray.h"
#include "Libraries/Graphics/OpenGL/GLPixelCubeMapBuffer.h"
#include "Libraries/Graphics/OpenGL/GLRenderBuffer.h"
#include "Libraries/Graphics/OpenGL/ReusableGraphicsContextObjectManager.h"

namespace graphics
{
namespace
{
// Maps the engine's cube face to the texture target that OpenGL expects when one face of a cube
// map is attached or copied into.
constexpr GLenum toGLCubeFace (CubeFace::Value face) noexcept
{
    switch (face)
    {
        case CubeFace::positiveX: return GL_TEXTURE_CUBE_MAP_POSITIVE_X;
        case CubeFace::negativeX: return GL_TEXTURE_CUBE_MAP_NEGATIVE_X;
        case CubeFace::positiveY: return GL_TEXTURE_CUBE_MAP_POSITIVE_Y;
        case CubeFace::negativeY: return GL_TEXTURE_CUBE_MAP_NEGATIVE_Y;
        case CubeFace::positiveZ: return GL_TEXTURE_CUBE_MAP_POSITIVE_Z;
        case CubeFace::negativeZ: return GL_TEXTURE_CUBE_MAP_NEGATIVE_Z;
    }
    // A value outside the enumeration falls through the switch and is treated as the positive X
    // face, so the result is still a legal cube face target.
    return GL_TEXTURE_CUBE_MAP_POSITIVE_X;
}

/** A size field as the limit tests compare it: sign-extended, then unsigned, so that a negative
    size exceeds every limit. */
std::uint64_t asLimitSize (int value) noexcept
{
    // Widening to 64 bits with the sign first matters: -1 becomes 18446744073709551615, which is
    // above whatever limit the driver reports, while 1024 stays 1024.
    return (std::uint64_t) (std::int64_t) value;
}
} // namespace

// The record keeps its textures in general pointers. The unchecked casts in these three getters
// hold because createRenderTarget stores only the GL classes there. A record that holds another
// kind of target gives null, and callers use that to find out which kind it is.
GLPixel2dBuffer* GLFrameBuffer::RenderTarget::getTexture2d() const noexcept
{
    return static_cast<GLPixel2dBuffer*> (texture2d.get());
}

GLPixel2dBufferArray* GLFrameBuffer::RenderTarget::getTextureArray() const noexcept
{
    return static_cast<GLPixel2dBufferArray*> (textureArray.get());
}

GLPixelCubeMapBuffer* GLFrameBuffer::RenderTarget::getCubeMap() const noexcept
{
    return static_cast<GLPixelCubeMapBuffer*> (cubeMap.get());
}

//==============================================================================
GLFrameBuffer::GLFrameBuffer (GLGraphicsContext& c, ReusableGraphicsContextObjectManager& pool, const juce::String& name)
    : FrameBuffer (FrameBuffer::staticMetaClass, name), context (c), manager (pool)
{
}

GLFrameBuffer::~GLFrameBuffer()
{
    // A call from a destructor does not reach an override in a derived class, so a subclass with
    // references of its own has to drop them in its own destructor.
    releaseGraphicsResources();
}

// Returns the reason the parameters cannot be used, or an empty string when they pass. It only
// reads limits and creates nothing, so create can call it before it reserves memory.
juce::String GLFrameBuffer::checkParameters (GLFunctions& functions, const FrameBufferParameters& parameters)
{
    const int width = parameters.width.getValue(), height = parameters.height.getValue();
    if (width == 0 || height == 0)
        return "null size";
    // Without an attachment the driver's frame buffer is incomplete and every draw into it fails.
    if (parameters.renderTargets.size() == 0)
        return "no render target";
    // Sample counts of 0 and 1 both mean plain single-sampled targets.
    const bool multisampled = parameters.multiSampling.getValue() > 1;
    // The kinds of target are gathered first because all targets share one width, height and
    // sample count, so each limit needs testing once per kind and not once per target.
    bool buffers = false, textures = false, cubeMaps = false;
    for (int i = 0; i < parameters.renderTargets.size(); ++i)
    {
        switch (parameters.renderTargets[i]->targetType.get())
        {
            case RenderTargetType::buffer: buffers = true; break;
            case RenderTargetType::pixel2dBuffer: textures = true; break;
            case RenderTargetType::cubeMap: cubeMaps = true; break;
            default: break;
        }
    }
    const auto w = asLimitSize (width), h = asLimitSize (height);
    // The render buffer limit is tested first, so an oversized multisampled request gets the size
    // message even when its targets are textures that the next tests would refuse for being
    // multisampled.
    if (multisampled || buffers)
    {
        const auto limit = asLimitSize (functions.getMaxRenderbufferSize());
        if (w > limit || h > limit)
            return "size exceed render buffer size limit";
    }
    if (textures)
    {
        if (multisampled)
            return "multisampled texture not supported use buffer instead";
        const auto limit = asLimitSize (functions.getMaxTextureSize());
        if (w > limit || h > limit)
            return "size exceed texture size limit";
    }
    if (cubeMaps)
    {
        if (multisampled)
            return "multisampled cubemap not supported use buffer instead";
        if (width != height)
            return "cubemap should width and height should be equals";
        // Width and height are equal by this point, so testing one of them is enough.
        if (w > asLimitSize (functions.getMaxCubeMapSize()))
            return "size exceed cubemap size limit";
    }
    return {};
}

// Estimates the bytes the targets will take, so that create can reserve them before allocating. A
// 1024 by 1024 render buffer with 4 bytes a pixel and 4 samples counts 1024 * 1024 * 4 * 4 =
// 16777216 bytes.
std::int64_t GLFrameBuffer::estimateMemory (const FrameBufferParameters& parameters, int maxSamples)
{
    const int width = parameters.width.getValue(), height = parameters.height.getValue();
    const bool mipmaps = parameters.enableMipMapping.getValue();
    // The requested count is clamped just as the allocation clamps it: 8 samples on hardware that
    // allows 4 count as 4, and a request of 0 counts as 1, so the product below never becomes zero
    // through the sample count.
    const auto samples = (std::int64_t) juce::jlimit (1, std::max (1, maxSamples), parameters.multiSampling.getValue());
    std::int64_t total = 0;
    for (int i = 0; i < parameters.renderTargets.size(); ++i)
    {
        const auto* target = parameters.renderTargets[i];
        const auto format = target->getPixelFormat();
        const auto pixelSize = (std::int64_t) format.getPixelSize();
        switch (target->targetType.get())
        {
            case RenderTargetType::buffer: total += (std::int64_t) width * height * pixelSize; break;
            case RenderTargetType::pixel2dBuffer:
            case RenderTargetType::pixel2dBufferArray: total += getMipmappedSizeInBytes2d (format, width, height, width * (int) pixelSize, mipmaps); break;
            // A cube map has six faces, each with a mipmap chain of its own when mipmaps are on.
            case RenderTargetType::cubeMap: total += 6 * getMipmappedSizeInBytes2d (format, width, height, width * (int) pixelSize, mipmaps); break;
            default: break;
        }
    }
    return total * samples;
}

// Builds the frame buffer in a fixed order: drop the old resources, copy the parameters, check
// them, reserve memory, then make one record per requested target. When it returns false, no GL
// resources are held, but the new parameters stay in place.
bool GLFrameBuffer::create (const FrameBufferParameters& requested, juce::String& error)
{
    // Release comes before the records are cleared, because it is the step that calls release on
    // the render buffers. Clearing first would destroy the records without that call.
    releaseGraphicsResources();
    renderTargets.clear();
    // The object's own parameters may be passed in to build it again, and copying them onto
    // themselves is skipped.
    if (&requested != &parameters)
        requested.copyTo (parameters);

    auto& functions = context.getFunctions();
    const int maxSamples = functions.getMaxSamples();
    // Too many samples is not a failure: the count is lowered later and creation goes on. The call
    // can therefore return true with a message in error, so success must be read from the return
    // value.
    if (parameters.multiSampling.getValue() > maxSamples)
        error = "Your hardware maximum multisampling is " + juce::String (maxSamples);

    if (const auto reason = checkParameters (functions, parameters); reason.isNotEmpty())
    {
        error = "Bad FrameBuffer parameters: " + reason;
        return false;
    }
    if (! context.reserveVideoMemory (estimateMemory (parameters, maxSamples)))
    {
        error = "Memory is full";
        return false;
    }

    multiContextFrameBuffer = context.createMultiContextFrameBuffer ("render frame buffer");
    // Counts colour targets only. For the targets colour, depth, colour the records get
    // GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT and GL_COLOR_ATTACHMENT1, and drawBuffers ends up
    // with the two colour entries.
    size_t colorIndex = 0;
    renderTargets.reserve ((size_t) parameters.renderTargets.size());
    for (int j = 0; j < parameters.renderTargets.size(); ++j)
    {
        auto& record = renderTargets.emplace_back();
        // The class of the parameter object decides whether a target is depth, not its pixel
        // format or its target type.
        const bool depth = dynamic_cast<const DepthRenderTargetParameters*> (parameters.renderTargets[j]) != nullptr;
        auto& attachments = multiContextFrameBuffer->attachments;
        auto& attachment = depth ? attachments.depth : attachments.getColor (colorIndex);
        if (! createRenderTarget (record, attachment, functions, parameters, j))
        {
            error = "Buffer allocation failure";
            // Targets made before the failing one are released too, so a partly built frame buffer
            // is never left behind.
            releaseGraphicsResources();
            return false;
        }
        if (depth)
        {
            record.attachment = GL_DEPTH_ATTACHMENT;
        }
        else
        {
            record.attachment = GL_COLOR_ATTACHMENT0 + (GLenum) colorIndex;
            drawBuffers.push_back (record.attachment);
            ++colorIndex;
        }
    }
    return true;
}

// Allocates the storage for one target, keeps it in the record and describes it in the attachment.
// A GL name of 0 means the driver gave no object, which is reported as false and makes create undo
// everything. GLReferenceFrameBuffer replaces this step to use existing textures.
bool GLFrameBuffer::createRenderTarget (RenderTarget& record, GLAttachment& attachment, GLFunctions& functions, const FrameBufferParameters& requested, int index)
{
    const auto* target = requested.renderTargets[index];
    const auto format = target->getPixelFormat();
    const int width = requested.width.getValue(), height = requested.height.getValue();
    const bool mipmaps = requested.enableMipMapping.getValue();
    switch (target->targetType.get())
    {
        case RenderTargetType::buffer:
        {
            // A request above the hardware maximum is lowered here: 16 samples with a maximum of 8
            // gives 8.
            const int samples = std::min (functions.getMaxSamples(), requested.multiSampling.getValue());
            record.renderBuffer = std::make_unique<GLRenderBuffer> (context, getName(), format, (std::uint64_t) width, (std::uint64_t) height, samples);
            attachment = GLAttachment (record.renderBuffer.get());
            return record.renderBuffer->getGLName() != 0;
        }
        case RenderTargetType::pixel2dBuffer:
        {
            auto* texture = new OwnedGLPixel2dBuffer (context, getName(), format, width, height, mipmaps);
            // The record holds the texture for the life of the frame buffer, so it must be stored
            // before the attachment is made from the plain pointer.
            record.texture2d = texture;
            attachment = GLAttachment (texture, 0);
            return texture->getTextureIdFor (functions) != 0;
        }
        case RenderTargetType::pixel2dBufferArray:
            // No array texture is made for a frame buffer: the empty one is attached and fails.
            attachment = GLAttachment (record.getTextureArray(), 0);
            return false;
        case RenderTargetType::cubeMap:
        {
            auto* cube = new OwnedGLPixelCubeMapBuffer (context, getName(), format, width, mipmaps, requested.generateMipmaps.getValue());
            record.cubeMap = cube;
            attachment = GLAttachment (cube, toGLCubeFace (target->face.get()), 0);
            return cube->getTextureIdFor (functions) != 0;
        }
    }
    return true;
}

// Drops the GL side and leaves the parameters and the list of records as they are, so an index
// stays in range afterwards but its getters return null. It may be called repeatedly, as create
// and the destructors do. A null multiContextFrameBuffer is what the other methods take to mean
// that nothing has been created.
void GLFrameBuffer::releaseGraphicsResources()
{
    releaseWindowOrderCopy();
    // The frame buffer objects go before the textures and render buffers attached to them.
    multiContextFrameBuffer.reset();
    for (auto& record : renderTargets)
    {
        if (record.renderBuffer != nullptr)
        {
            // Without GL functions for the context no GL call can be made, so the explicit release
            // is skipped and only the C++ object is destroyed.
            if (context.findFunctions() != nullptr)
                record.renderBuffer->release();
            record.renderBuffer.reset();
        }
        // These drop this record's reference only. A texture that someone else also holds, such as
        // one wrapped by GLReferenceFrameBuffer, lives on.
        record.texture2d.reset();
        record.textureArray.reset();
        record.cubeMap.reset();
        record.attachment = 0;
    }
    drawBuffers.clear();
}

GLuint GLFrameBuffer::getNativeFrameBufferName (GLFunctions& functions)
{
    return multiContextFrameBuffer != nullptr ? multiContextFrameBuffer->getNativeFrameBufferName (functions) : 0;
}

// Records the current frame number as the time of last use, unless the manager has suspended
// tracking, in which case the earlier stamp stays.
void GLFrameBuffer::stampUse()
{
    if (! manager.usageTrackingSuspended)
        lastUsedFrame = (std::int64_t) context.getFrameNumber();
}

// Makes this the draw target and remembers what was bound before, for unbind to put back. There is
// one set of saved values, so a second bind before unbind would overwrite the first one's state.
// It returns false and changes nothing when the frame buffer has not been created.
bool GLFrameBuffer::bind()
{
    if (multiContextFrameBuffer == nullptr)
        return false;
    stampUse();
    auto& functions = context.getFunctions();
    // The viewport and draw binding have to be read before anything below changes them.
    savedViewport = functions.getViewport();
    savedDrawFramebufferLabel = functions.getDrawFrameBufferName();
    savedDrawFramebuffer = functions.getDrawFrameBuffer();

    const auto name = multiContextFrameBuffer->getNativeFrameBufferName (functions);
    if (name != savedDrawFramebuffer)
        functions.bindDrawFrameBuffer (name, getName());

    // The viewport covers the mipmap level being drawn, and each level halves the size: 256 by 128
    // at level 2 gives 64 by 32.
    boundViewport = { 0, 0, parameters.width.getValue() >> mipmapLevel, parameters.height.getValue() >> mipmapLevel };
    if (savedViewport != boundViewport)
        functions.setViewport (boundViewport[0], boundViewport[1], boundViewport[2], boundViewport[3]);

    // The draw buffers are set on each bind because they are state of the frame buffer object, and
    // a colour blit into it leaves just one selected. With only a depth target the list is empty
    // and GL_NONE turns colour output off.
    if (drawBuffers.size() >= 2)
        functions.gl.drawBuffers ((GLsizei) drawBuffers.size(), drawBuffers.data());
    else
        functions.gl.drawBuffer (drawBuffers.empty() ? GL_NONE : drawBuffers.front());
    return true;
}

// Brings a target up to date after something was drawn or copied into it: the smaller mipmap
// levels are rebuilt from the new content and the change count goes up by one. A render buffer has
// neither, so such a record is left alone.
void GLFrameBuffer::finishRenderTarget (GLFunctions& functions, RenderTarget& record)
{
    qel::Object* changed = nullptr;
    if (auto* texture = record.getTexture2d())
    {
        if (texture->hasMipmaps())
            texture->regenerateMipmaps (functions);
        changed = texture;
    }
    else if (auto* array = record.getTextureArray())
    {
        if (array->hasMipmaps())
            array->regenerateMipmaps (functions);
        changed = array;
    }
    else if (auto* cube = record.getCubeMap())
    {
        // A cube map has an extra switch for this, taken from the generateMipmaps parameter when
        // the frame buffer owns it. With the switch off, levels drawn one by one through
        // setMipmapLevel are not overwritten.
        if (cube->hasMipmaps() && cube->isMipmapGenerationEnabled())
            cube->regenerateMipmaps (functions);
        changed = cube;
    }
    // Users of the texture see new content; no notification, rendering is not an edit.
    if (changed != nullptr)
        changed->setNumChanges (changed->getNumChanges() + 1);
}

// Ends what bind began. The previous draw frame buffer and viewport come back first, then the
// records are finished, since their mipmaps and change counts may only be updated once drawing is
// over.
void GLFrameBuffer::unbind()
{
    auto& functions = context.getFunctions();
    if (functions.getDrawFrameBuffer() != savedDrawFramebuffer)
        functions.bindDrawFrameBuffer (savedDrawFramebuffer, savedDrawFramebufferLabel);
    if (savedViewport != boundViewport)
        functions.setViewport (savedViewport[0], savedViewport[1], savedViewport[2], savedViewport[3]);
    for (auto& record : renderTargets)
        finishRenderTarget (functions, record);
}

// Selects the cube face that later drawing goes to. The choice is written to the parameters even
// when nothing has been created, so a later create starts with that face. In a live frame buffer
// only attachments that hold a cube map change.
void GLFrameBuffer::setCubeFace (CubeFace::Value face)
{
    for (int i = 0; i < parameters.renderTargets.size(); ++i)
        parameters.renderTargets[i]->face.setValue (face);
    if (multiContextFrameBuffer == nullptr)
        return;
    for (auto& attachment : multiContextFrameBuffer->attachments.colors)
        if (attachment.cubeMap != nullptr)
            attachment.target = toGLCubeFace (face);
}

// Selects the mipmap level to draw into. The value is kept in mipmapLevel, from which bind works
// out the viewport, and is also written to the parameters and the live colour attachments, so the
// three must be changed together.
void GLFrameBuffer::setMipmapLevel (int level)
{
    mipmapLevel = level;
    for (int i = 0; i < parameters.renderTargets.size(); ++i)
        parameters.renderTargets[i]->mipmapLevel.setValue (level, true);
    if (multiContextFrameBuffer == nullptr)
        return;
    for (auto& attachment : multiContextFrameBuffer->attachments.colors)
    {
        attachment.level = level;
        if (attachment.textureArray != nullptr)
            attachment.layer = level;
    }
}

// Returns null for an index out of range or a target that is not a 2D texture. Asking for the
// texture of a live frame buffer counts as use and refreshes its frame stamp, and the two getters
// below do the same.
Pixel2dBuffer* GLFrameBuffer::getRenderTargetPixel2dBuffer (int index)
{
    if (index < 0 || (size_t) index >= renderTargets.size())
        return nullptr;
    if (multiContextFrameBuffer != nullptr)
        stampUse();
    return renderTargets[(size_t) index].getTexture2d();
}

Pixel2dBufferArray* GLFrameBuffer::getRenderTargetPixel2dBufferArray (int index)
{
    if (index < 0 || (size_t) index >= renderTargets.size())
        return nullptr;
    if (multiContextFrameBuffer != nullptr)
        stampUse();
    return renderTargets[(size_t) index].getTextureArray();
}

PixelCubeMapBuffer* GLFrameBuffer::getRenderTargetCubeMapBuffer (int index)
{
    if (index < 0 || (size_t) index >= renderTargets.size())
        return nullptr;
    if (multiContextFrameBuffer != nullptr)
        stampUse();
    return renderTargets[(size_t) index].getCubeMap();
}

// Copies the whole of this frame buffer onto the whole of the target, scaling when the sizes
// differ. The three public blit methods end here, and a target that is not a GLFrameBuffer reaches
// it as null and is ignored.
void GLFrameBuffer::blit (GLFrameBuffer* target, int sourceAttachment, int targetAttachment, GLbitfield mask, GLenum filter)
{
    if (target == nullptr || multiContextFrameBuffer == nullptr || target->multiContextFrameBuffer == nullptr || parameters.renderTargets.size() == 0 || target->parameters.renderTargets.size() == 0)
        return;
    if (! manager.usageTrackingSuspended)
    {
        lastUsedFrame = (std::int64_t) context.getFrameNumber();
        target->lastUsedFrame = lastUsedFrame;
    }
    auto& functions = context.getFunctions();
    // The earlier bindings are kept so that a blit in the middle of other drawing leaves both the
    // read and the draw frame buffer as they were.
    const auto previousRead = functions.getReadFrameBuffer();
    const auto previousDraw = functions.getDrawFrameBuffer();
    const auto previousDrawLabel = functions.getDrawFrameBufferName();
    functions.bindReadFrameBuffer (multiContextFrameBuffer->getNativeFrameBufferName (functions));
    functions.bindDrawFrameBuffer (target->multiContextFrameBuffer->getNativeFrameBufferName (functions), target->getName());

    const bool color = (mask & GL_COLOR_BUFFER_BIT) != 0;
    // A depth blit uses the depth attachment whatever the read and draw buffers are, so these are
    // chosen only when colour is copied.
    if (color)
    {
        functions.gl.readBuffer (GL_COLOR_ATTACHMENT0 + (GLenum) sourceAttachment);
        functions.gl.drawBuffer (GL_COLOR_ATTACHMENT0 + (GLenum) targetAttachment);
    }
    functions.gl.blitFramebuffer (0, 0, parameters.width.getValue(), parameters.height.getValue(), 0, 0, target->parameters.width.getValue(),
                                  target->parameters.height.getValue(), mask, filter);

    // Only the targets the mask wrote are finished. A depth-only blit leaves the colour textures'
    // mipmaps and change counts alone.
    for (auto& record : target->renderTargets)
        if ((color && record.attachment == GL_COLOR_ATTACHMENT0 + (GLenum) targetAttachment) || ((mask & GL_DEPTH_BUFFER_BIT) != 0 && record.attachment == GL_DEPTH_ATTACHMENT))
            target->finishRenderTarget (functions, record);

    functions.bindDrawFrameBuffer (previousDraw, previousDrawLabel);
    functions.bindReadFrameBuffer (previousRead);
}

namespace
{
/** The colour buffer the draw frame buffer now bound draws into, as its attachment point: the
    default frame buffer names its colour buffers apart from the draw buffer's name. */
GLenum drawnColourAttachment (GLFunctions& functions)
{
    GLint drawBuffer = GL_NONE;
    functions.gl.getIntegerv (GL_DRAW_BUFFER0, &drawBuffer);
    if (functions.getDrawFrameBuffer() != 0)
        return (GLenum) drawBuffer;
    return drawBuffer == GL_FRONT ? GL_FRONT_LEFT : drawBuffer == GL_BACK ? GL_BACK_LEFT
                                                                          : (GLenum) drawBuffer;
}
} // namespace

// Tells whether a plain blit into the draw frame buffer now bound may stand in for drawing the
// picture. A multisampled target is refused. With opaque set, a target that stores alpha is
// refused as well, because a blit copies the source's alpha unchanged.
bool GLFrameBuffer::canCopyColorToDrawTarget (int sourceAttachment, bool opaque)
{
    if (multiContextFrameBuffer == nullptr || sourceAttachment < 0 || sourceAttachment >= (int) parameters.renderTargets.size())
        return false;
    auto& functions = context.getFunctions();
    auto& gl = functions.gl;
    GLint sampleBuffers = 0;
    gl.getIntegerv (GL_SAMPLE_BUFFERS, &sampleBuffers);
    if (sampleBuffers != 0)
        return false;
    if (opaque)
    {
        const GLenum attachment = drawnColourAttachment (functions);
        // Starting from 1 makes the answer a refusal when there is no colour buffer to ask about.
        // Only a reported size of 0 lets the opaque copy through.
        GLint alphaBits = 1;
        if (attachment != GL_NONE)
            gl.getFramebufferAttachmentParameteriv (GL_DRAW_FRAMEBUFFER, attachment, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE, &alphaBits);
        if (alphaBits != 0)
            return false;
    }
    return true;
}

// Copies one colour attachment at its own size to the point x, y of the bound draw frame buffer.
// False means nothing was copied and no binding was changed, so the caller can draw the picture
// another way.
bool GLFrameBuffer::copyColorToDrawTarget (int sourceAttachment, int x, int y, bool opaque)
{
    if (! canCopyColorToDrawTarget (sourceAttachment, opaque))
        return false;
    auto& functions = context.getFunctions();
    auto& gl = functions.gl;
    if (! manager.usageTrackingSuspended)
        lastUsedFrame = (std::int64_t) context.getFrameNumber();
    const auto previousRead = functions.getReadFrameBuffer();
    functions.bindReadFrameBuffer (multiContextFrameBuffer->getNativeFrameBufferName (functions));
    gl.readBuffer (GL_COLOR_ATTACHMENT0 + (GLenum) sourceAttachment);
    // A blit is clipped by the scissor test, which a drawing of the whole picture would not be.
    const bool scissor = functions.isEnabled (GL_SCISSOR_TEST);
    if (scissor)
        functions.disable (GL_SCISSOR_TEST);
    const int width = parameters.width.getValue(), height = parameters.height.getValue();
    // The route through the kept copy is tried only for the default frame buffer at the origin.
    // Otherwise, or when that route declines, one direct blit does it: a 640 by 480 picture at 10,
    // 20 fills 10, 20 to 650, 500.
    if (x != 0 || y != 0 || functions.getDrawFrameBuffer() != 0 || ! copyThroughWindowOrder (functions, sourceAttachment))
        gl.blitFramebuffer (0, 0, width, height, x, y, x + width, y + height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    if (scissor)
        functions.enable (GL_SCISSOR_TEST);
    // This has to come after the blits, because copyThroughWindowOrder leaves its own frame buffer
    // bound for reading when it succeeds.
    functions.bindReadFrameBuffer (previousRead);
    return true;
}

// Shows unchanged content from a second texture kept in the BGRA order. It expects the source
// bound for reading, the default frame buffer bound for drawing and the scissor test off. Each
// return of false comes before the read binding changes, so the caller's direct blit still reads
// the right source.
bool GLFrameBuffer::copyThroughWindowOrder (GLFunctions& functions, int sourceAttachment)
{
    auto* texture = sourceAttachment < (int) renderTargets.size() ? renderTargets[(size_t) sourceAttachment].getTexture2d() : nullptr;
    if (texture == nullptr || mipmapLevel != 0)
        return false;
    auto& w = windowOrder;
    const GLuint source = texture->getTextureIdFor (functions);
    const auto changes = texture->getNumChanges();
    // Content that changes between copies goes straight: its copy would cost a blit each time.
    const bool repeated = source == w.lastTexture && changes == w.lastChanges;
    w.lastTexture = source;
    w.lastChanges = changes;
    // Frame buffer objects are not shared between native contexts, so the copy is used only with
    // the functions it was made with.
    if (! repeated || source == 0 || (w.functions != nullptr && w.functions != &functions))
        return false;
    auto& gl = functions.gl;
    // A negative value means the window has not been examined yet. The answer is then kept, so the
    // attachment queries are not repeated for each copy.
    if (w.windowFits < 0)
    {
        // The copy holds 8 bits a channel, which the window must not exceed.
        const GLenum attachment = drawnColourAttachment (functions);
        GLint red = 0, green = 0, blue = 0, encoding = GL_NONE;
        if (attachment != GL_NONE)
        {
            gl.getFramebufferAttachmentParameteriv (GL_DRAW_FRAMEBUFFER, attachment, GL_FRAMEBUFFER_ATTACHMENT_RED_SIZE, &red);
            gl.getFramebufferAttachmentParameteriv (GL_DRAW_FRAMEBUFFER, attachment, GL_FRAMEBUFFER_ATTACHMENT_GREEN_SIZE, &green);
            gl.getFramebufferAttachmentParameteriv (GL_DRAW_FRAMEBUFFER, attachment, GL_FRAMEBUFFER_ATTACHMENT_BLUE_SIZE, &blue);
            gl.getFramebufferAttachmentParameteriv (GL_DRAW_FRAMEBUFFER, attachment, GL_FRAMEBUFFER_ATTACHMENT_COLOR_ENCODING, &encoding);
        }
        w.windowFits = red == 8 && green == 8 && blue == 8 ? 1 : 0;
        w.windowSrgb = encoding == GL_SRGB;
    }
    // Both blits are plain copies only while neither end is converted to or from sRGB.
    if (w.windowFits == 0 || (w.windowSrgb && functions.isEnabled (GL_FRAMEBUFFER_SRGB)))
        return false;
    // The source's encoding is asked once per texture name. The query goes to the read frame
    // buffer, which the caller has bound to the source.
    if (w.checkedTexture != source)
    {
        GLint encoding = GL_NONE;
        gl.getFramebufferAttachmentParameteriv (GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0 + (GLenum) sourceAttachment, GL_FRAMEBUFFER_ATTACHMENT_COLOR_ENCODING, &encoding);
        w.checkedTexture = source;
        w.sourceLinear = encoding == GL_LINEAR;
    }
    if (! w.sourceLinear)
        return false;

    const int width = parameters.width.getValue(), height = parameters.height.getValue();
    const GLuint window = functions.getDrawFrameBuffer();
    const auto windowLabel = functions.getDrawFrameBufferName();
    // The copy is made on first need with the size of this frame buffer. It never has to be
    // resized, since create releases it before taking new parameters.
    if (w.frameBuffer == 0)
    {
        w.functions = &functions;
        gl.genTextures (1, &w.texture);
        {
            GLTextureBindingScope scope (functions, GL_TEXTURE_2D, w.texture);
            // An unsized format with data in this order lets the driver store it in this order.
            gl.texImage2D (GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
            gl.texParameteri (GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            gl.texParameteri (GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            // The texture has one level only, and saying so makes it complete without mipmaps.
            gl.texParameteri (GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        }
        gl.genFramebuffers (1, &w.frameBuffer);
        functions.bindDrawFrameBuffer (w.frameBuffer, getName() + " (Window Order)");
        gl.framebufferTexture2D (GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, w.texture, 0);
        gl.drawBuffer (GL_COLOR_ATTACHMENT0);
        functions.bindDrawFrameBuffer (window, windowLabel);
    }
    // The last pair records what was seen at the previous call, the held pair what the copy
    // contains. Only a difference in the held pair costs a new blit into the copy.
    if (w.heldTexture != source || w.heldChanges != changes)
    {
        functions.bindDrawFrameBuffer (w.frameBuffer, getName() + " (Window Order)");
        // The destination's top and bottom are swapped, so the copy is stored upside down: with a
        // height of 480, row 0 lands in row 479. The final blit swaps its source the same way and
        // turns the picture upright again, so the two must be changed together.
        gl.blitFramebuffer (0, 0, width, height, 0, height, width, 0, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        functions.bindDrawFrameBuffer (window, windowLabel);
        w.heldTexture = source;
        w.heldChanges = changes;
    }
    functions.bindReadFrameBuffer (w.frameBuffer);
    gl.readBuffer (GL_COLOR_ATTACHMENT0);
    gl.blitFramebuffer (0, height, width, 0, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    return true;
}

// Deletes the kept copy and resets what was learned about the window and the source. If the
// context has no functions now, the names are simply forgotten.
void GLFrameBuffer::releaseWindowOrderCopy()
{
    auto& w = windowOrder;
    if (w.frameBuffer != 0 || w.texture != 0)
        if (auto* functions = context.findFunctions())
        {
            // Textures are shared between native contexts; a frame buffer object of another
            // native context goes with that context.
            if (functions == w.functions)
                functions->gl.deleteFramebuffers (1, &w.frameBuffer);
            functions->gl.deleteTextures (1, &w.texture);
        }
    w = {};
}

void GLFrameBuffer::blitColor (int sourceAttachment, FrameBuffer& target, int targetAttachment, bool linearFilter)
{
    blit (dynamic_cast<GLFrameBuffer*> (&target), sourceAttachment, targetAttachment, GL_COLOR_BUFFER_BIT, linearFilter ? GL_LINEAR : GL_NEAREST);
}

void GLFrameBuffer::blitColorAndDepth (int sourceAttachment, FrameBuffer& target, int targetAttachment)
{
    blit (dynamic_cast<GLFrameBuffer*> (&target), sourceAttachment, targetAttachment, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, GL_NEAREST);
}

// Nearest filtering is required here and in the combined blit above, because OpenGL rejects a
// linear filter when depth is copied. The attachment numbers are unused for depth.
void GLFrameBuffer::blitDepth (FrameBuffer& target)
{
    blit (dynamic_cast<GLFrameBuffer*> (&target), 0, 0, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
}

// Copies a colour attachment into one level of a texture owned elsewhere. Nothing happens when
// this frame buffer has not been created or the target has no GL object.
void GLFrameBuffer::copyToPixel2dBuffer (int attachment, Pixel2dBuffer& target, int level)
{
    auto* texture = target.getGraphicsContextObject();
    if (multiContextFrameBuffer == nullptr || texture == nullptr)
        return;
    auto& functions = context.getFunctions();
    const auto previousRead = functions.getReadFrameBuffer();
    functions.bindReadFrameBuffer (multiContextFrameBuffer->getNativeFrameBufferName (functions));
    functions.gl.readBuffer (GL_COLOR_ATTACHMENT0 + (GLenum) attachment);
    {
        GLTextureBindingScope scope (functions, GL_TEXTURE_2D, texture->getTextureId (functions));
        // This call reads from the read frame buffer and defines the level anew in the target's
        // own internal format, which is why the read buffer is chosen first.
        functions.gl.copyTexImage2D (GL_TEXTURE_2D, level, (GLenum) getGLInternalFormat (target.getPixelFormat()), 0, 0, target.getWidth(), target.getHeight(), 0);
    }
    functions.bindReadFrameBuffer (previousRead);
}

void GLFrameBuffer::copyToCubeMapFace (int attachment, PixelCubeMapBuffer& target, CubeFace::Value face, int level)
{
    auto* texture = target.getGraphicsContextObject();
    if (multiContextFrameBuffer == nullptr || texture == nullptr)
        return;
    auto& functions = context.getFunctions();
    const auto previousRead = functions.getReadFrameBuffer();
    functions.bindReadFrameBuffer (multiContextFrameBuffer->getNativeFrameBufferName (functions));
    functions.gl.readBuffer (GL_COLOR_ATTACHMENT0 + (GLenum) attachment);
    {
        GLTextureBindingScope scope (functions, GL_TEXTURE_CUBE_MAP, texture->getTextureId (functions));
        // The texture is bound as a whole cube map, but the copy has to name the single face it
        // writes.
        functions.gl.copyTexImage2D (toGLCubeFace (face), level, (GLenum) getGLInternalFormat (target.getPixelFormat()), 0, 0, target.getSize(), target.getSize(), 0);
    }
    functions.bindReadFrameBuffer (previousRead);
}

// Adds one sub-block per target, even for a record whose resources are gone, then sums them. The
// identifier is the frame buffer's name, or its owner's friendly name when that is empty, or a
// fixed text when no owner is left.
void GLFrameBuffer::describeMemoryUsage (qel::MemoryBlockDescription& block)
{
    auto* currentOwner = owner.get();
    if (currentOwner == nullptr)
        block.identifier.setValue ("<not used>", true);
    else
        block.identifier.setValue (getName().isNotEmpty() ? getName() : currentOwner->getFriendlyName(), true);
    for (auto& record : renderTargets)
    {
        auto* targetBlock = new qel::MemoryBlockDescription ({}, 0);
        if (record.renderBuffer != nullptr)
            record.renderBuffer->describeMemoryUsage (*targetBlock);
        if (auto* texture = record.getTexture2d())
            texture->describeMemoryUsage (*targetBlock);
        if (auto* cube = record.getCubeMap())
            cube->describeMemoryUsage (*targetBlock);
        block.addSubBlock (targetBlock);
    }
    block.updateSizeFromSubBlocks();
}

//==============================================================================
GLReferenceFrameBuffer::GLReferenceFrameBuffer (GLGraphicsContext& c, ReusableGraphicsContextObjectManager& pool, qel::Object* frameBufferOwner,
                                                const juce::String& name)
    : GLFrameBuffer (c, pool, name)
{
    owner.set (frameBufferOwner, false);
}

GLReferenceFrameBuffer::~GLReferenceFrameBuffer()
{
    // The records drop their references first, then this object drops its own. The base destructor
    // releases once more and finds nothing left to do.
    releaseGraphicsResources();
    colourTexture.reset();
    depthTexture.reset();
}

// Sets up the parameters to match existing textures but creates no GL objects, which is left to
// create. The colour buffer must be a 2D buffer, and on failure the previous parameters stay.
bool GLReferenceFrameBuffer::initialize (PixelBuffer& colour, PixelBuffer* depth)
{
    colourTexture = &colour;
    depthTexture = depth;
    releaseGraphicsResources();

    auto* colour2d = dynamic_cast<Pixel2dBuffer*> (&colour);
    if (colour2d == nullptr)
        return false;
    FrameBufferParameters wanted (colour2d->getWidth(), colour2d->getHeight(), 1, colour2d->hasMipmaps());
    wanted.addRenderTargetForPixelFormat (RenderTargetType::pixel2dBuffer, colour.getPixelFormat(), CubeFace::positiveX);
    if (depth != nullptr)
    {
        auto* depth2d = dynamic_cast<Pixel2dBuffer*> (depth);
        // Both textures share one set of parameters, so a 512 by 512 colour texture cannot go with
        // a 256 by 256 depth texture, nor a mipmapped one with a plain one.
        if (depth2d == nullptr || depth2d->getWidth() != colour2d->getWidth() || depth2d->getHeight() != colour2d->getHeight() || depth2d->hasMipmaps() != colour2d->hasMipmaps())
            return false;
        wanted.addDepthRenderTarget (RenderTargetType::pixel2dBuffer, toDepthPixelType (depth->getPixelFormat().getComponentType()), true, CubeFace::positiveX);
    }
    // The parameters are replaced only after both textures have passed.
    wanted.copyTo (parameters);
    return true;
}

bool GLReferenceFrameBuffer::createRenderTarget (RenderTarget& record, GLAttachment& attachment, GLFunctions&, const FrameBufferParameters&, int index)
{
    // The index follows the order in which initialize added the targets: 0 is the colour texture
    // and 1 the depth texture. Nothing is allocated, and a texture of another class or a missing
    // one makes create fail.
    qel::Object* wrapped = index == 0 ? colourTexture.get() : index == 1 ? depthTexture.get()
                                                                         : nullptr;
    auto* texture = dynamic_cast<GLPixel2dBuffer*> (wrapped);
    if (texture == nullptr)
        return false;
    record.texture2d = texture;
    attachment = GLAttachment (texture, 0);
    return true;
}

//==============================================================================
void DummyGLFrameBuffer::describeMemoryUsage (qel::MemoryBlockDescription& block)
{
    // Reports a fixed entry of one byte and asks neither the targets nor the owner.
    block.identifier.setValue ("dummy", true);
    block.sizeInBytes.setValue (1);
}

} // namespace graphics
