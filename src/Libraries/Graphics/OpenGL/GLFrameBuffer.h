// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectSharedPointer.h"
#include "Libraries/Graphics/Buffer/FrameBuffer.h"
#include "Libraries/Graphics/OpenGL/GraphicsContextObject.h"
#include "Libraries/Graphics/Type/FrameBufferParameters.h"

#include <GL/glew.h>

#include <array>
#include <memory>
#include <vector>

namespace graphics
{
class GLFunctions;
class GLGraphicsContext;
class GLMultiContextFrameBuffer;
class GLPixel2dBuffer;
class GLPixel2dBufferArray;
class GLPixelCubeMapBuffer;
class GLRenderBuffer;
class PixelBuffer;
class ReusableGraphicsContextObjectManager;
struct GLAttachment;

/**
    A frame buffer on OpenGL: its render targets (render buffers, 2D textures or cube maps) made
    from a FrameBufferParameters record after checking it against the driver's limits and the
    video-memory budget. It binds itself as the draw target, blits and copies between frame
    buffers, and describes its video memory. Its attachments are kept in a multi-context frame
    buffer, so that each native context that binds it gets a frame buffer object of its own.

    @code
    auto* frameBuffer = context.createManagedFrameBuffer (parameters, this, "Blur");   // pooled
    if (frameBuffer->bind())
    {
        draw();
        frameBuffer->unbind();              // regenerates mipmaps, marks the textures changed
    }
    auto* texture = frameBuffer->getRenderTargetPixel2dBuffer (0);
    @endcode

    Used on threads where a native context of its graphics context is current; no locks.
*/
class GLFrameBuffer : public FrameBuffer, public GraphicsContextObject
{
public:
    /** A frame buffer without storage (1920 × 1080, no render target); no OpenGL call. */
    GLFrameBuffer (GLGraphicsContext& context, ReusableGraphicsContextObjectManager& manager, const juce::String& name);
    /** Releases the storage. */
    ~GLFrameBuffer() override;

    /** Makes the storage for parameters (copied in). False, with the reason in error ("Bad
        FrameBuffer parameters: " and the check's reason, "Memory is full" or "Buffer allocation
        failure"), leaving no storage; on success error may hold the multisampling warning. */
    bool create (const FrameBufferParameters& parameters, juce::String& error);
    /** The first rule the parameters break, given the driver's limits: "null size", "size exceed
        render buffer size limit", "multisampled texture not supported use buffer instead", "size
        exceed texture size limit", "multisampled cubemap not supported use buffer instead",
        "cubemap should width and height should be equals" or "size exceed cubemap size limit";
        empty when they pass. */
    static juce::String checkParameters (GLFunctions& functions, const FrameBufferParameters& parameters);
    /** The video memory the render targets of parameters take, for a driver of maxSamples. */
    static std::int64_t estimateMemory (const FrameBufferParameters& parameters, int maxSamples);

    //==============================================================================
    // Frame buffer operations

    /** Makes this the draw frame buffer of the current native context with the viewport of the
        mipmap level, saving the binding and viewport found; false without storage. */
    bool bind() override;
    /** Puts back what bind found, regenerates the mipmaps of the texture targets that have them
        and counts a change of every attached texture. */
    void unbind() override;
    const FrameBufferParameters& getParameters() const override { return parameters; }
    /** Sets every target's face and points the cube-map attachments at that face. */
    void setCubeFace (CubeFace::Value face) override;
    /** Sets every target's level and the level of the colour attachments. */
    void setMipmapLevel (int level) override;
    int getMipmapLevel() const override { return mipmapLevel; }
    int getNumRenderTargets() const override { return (int) renderTargets.size(); }
    /** The 2D texture of render target index; null when it holds none or index is out of range. */
    Pixel2dBuffer* getRenderTargetPixel2dBuffer (int index) override;
    /** The array texture of render target index, or null. */
    Pixel2dBufferArray* getRenderTargetPixel2dBufferArray (int index) override;
    /** The cube map of render target index, or null. */
    PixelCubeMapBuffer* getRenderTargetCubeMapBuffer (int index) override;
    /** Nothing unless both frame buffers have storage and render targets. */
    void blitColor (int sourceAttachment, FrameBuffer& target, int targetAttachment, bool linearFilter) override;
    /** Nothing unless both frame buffers have storage and render targets. */
    void blitColorAndDepth (int sourceAttachment, FrameBuffer& target, int targetAttachment) override;
    /** Nothing unless both frame buffers have storage and render targets. */
    void blitDepth (FrameBuffer& target) override;
    /** A blit with the scissor test off; nothing without storage. A 2D texture target copied
        unchanged into the window a second time and after is copied through a copy of it held
        upside down in 8-bit blue-green-red-alpha order: the window's own layout on drivers that
        keep window pixels that way, where the blit is then a plain memory copy. */
    bool copyColorToDrawTarget (int sourceAttachment, int x, int y, bool opaque) override;
    bool canCopyColorToDrawTarget (int sourceAttachment, bool opaque) override;
    /** Copies colour attachment into a face of target; nothing without storage. */
    void copyToCubeMapFace (int attachment, PixelCubeMapBuffer& target, CubeFace::Value face, int mipmapLevel) override;
    /** Copies colour attachment into target; nothing without storage. */
    void copyToPixel2dBuffer (int attachment, Pixel2dBuffer& target, int mipmapLevel) override;

    //==============================================================================
    /** What a render target holds (at most one of the four) and its attachment point. */
    struct RenderTarget
    {
        /** The render buffer of a buffer target, owned. */
        std::unique_ptr<GLRenderBuffer> renderBuffer;
        /** Counted references on the textures of texture targets. */
        qel::ObjectReference texture2d, textureArray, cubeMap;
        /** GL_COLOR_ATTACHMENT0 + i or GL_DEPTH_ATTACHMENT; 0 until made. */
        GLenum attachment = 0;

        /** The 2D texture, or null. */
        GLPixel2dBuffer* getTexture2d() const noexcept;
        /** The array texture, or null. */
        GLPixel2dBufferArray* getTextureArray() const noexcept;
        /** The cube map, or null. */
        GLPixelCubeMapBuffer* getCubeMap() const noexcept;
    };

    /** Makes render target index of parameters into record and describes it in attachment;
        false when its storage could not be made. */
    virtual bool createRenderTarget (RenderTarget& record, GLAttachment& attachment, GLFunctions& functions, const FrameBufferParameters& parameters, int index);

    /** Drops the multi-context frame buffer, the render buffers and the textures; the render
        target records stay, empty. */
    void releaseGraphicsResources() override;
    /** "<not used>" without owner, else the frame buffer's name (or the owner's friendly name);
        one block per render target. */
    void describeMemoryUsage (qel::MemoryBlockDescription& block) override;

    /** Whether the frame buffer has storage. */
    bool hasStorage() const noexcept { return multiContextFrameBuffer != nullptr; }
    /** The render target records. */
    const std::vector<RenderTarget>& getRenderTargets() const noexcept { return renderTargets; }
    /** The colour attachment points drawn into, in order. */
    const std::vector<GLenum>& getDrawBuffers() const noexcept { return drawBuffers; }
    /** The shareable attachment description; null without storage. */
    GLMultiContextFrameBuffer* getMultiContextFrameBuffer() const noexcept { return multiContextFrameBuffer.get(); }
    /** The frame buffer object of the current native context; 0 without storage. */
    GLuint getNativeFrameBufferName (GLFunctions& functions);

protected:
    GLGraphicsContext& context;
    ReusableGraphicsContextObjectManager& manager;
    /** What the frame buffer was made from (1920 × 1080, no render target before create). */
    FrameBufferParameters parameters;

private:
    void stampUse();
    void finishRenderTarget (GLFunctions& functions, RenderTarget& record);
    void blit (GLFrameBuffer* target, int sourceAttachment, int targetAttachment, GLbitfield mask, GLenum filter);

    /** The upside-down copy of a colour target for copies into the window, made in the native
        context of functions (frame buffer objects are not shared between native contexts). */
    struct WindowOrderCopy
    {
        GLFunctions* functions = nullptr;
        GLuint texture = 0, frameBuffer = 0;
        /** The source texture and its change count that the copy holds, and those of the last
            copy into the window. */
        GLuint heldTexture = 0, lastTexture = 0;
        std::uint64_t heldChanges = 0, lastChanges = 0;
        /** Whether the window's colour buffer has 8 bits a channel (asked once) and is sRGB. */
        int windowFits = -1;
        bool windowSrgb = false;
        /** The last source texture whose encoding was asked, and whether it is linear. */
        GLuint checkedTexture = 0;
        bool sourceLinear = false;
    };
    bool copyThroughWindowOrder (GLFunctions& functions, int sourceAttachment);
    void releaseWindowOrderCopy();

    std::shared_ptr<GLMultiContextFrameBuffer> multiContextFrameBuffer;
    WindowOrderCopy windowOrder;
    std::vector<RenderTarget> renderTargets;
    std::vector<GLenum> drawBuffers;
    std::array<GLint, 4> savedViewport {}, boundViewport {};
    GLuint savedDrawFramebuffer = 0;
    juce::String savedDrawFramebufferLabel;
    int mipmapLevel = 0;
};

/**
    A frame buffer over existing textures: one colour texture and an optional depth texture of
    the same size and mipmap presence, rendered into in place. The textures are held while the
    frame buffer exists.
*/
class GLReferenceFrameBuffer : public GLFrameBuffer
{
public:
    /** A frame buffer of owner, without textures yet. */
    GLReferenceFrameBuffer (GLGraphicsContext& context, ReusableGraphicsContextObjectManager& manager, qel::Object* owner, const juce::String& name);
    /** Drops the storage, then the textures. */
    ~GLReferenceFrameBuffer() override;

    /** Holds the textures and sets the parameters from them; false when colour is no 2D texture
        or depth differs from it in size or mipmap presence. create then makes the storage. */
    bool initialize (PixelBuffer& colour, PixelBuffer* depth);
    /** Index 0 attaches the colour texture, index 1 the depth texture; false otherwise or
        without depth texture. */
    bool createRenderTarget (RenderTarget& record, GLAttachment& attachment, GLFunctions& functions, const FrameBufferParameters& parameters, int index) override;

private:
    qel::ObjectReference colourTexture, depthTexture;
};

/** The context's stand-in for a frame buffer that could not be made: it binds to nothing, has no
    render targets and describes itself as "dummy", 1 byte. */
class DummyGLFrameBuffer : public GLFrameBuffer
{
public:
    using GLFrameBuffer::GLFrameBuffer;

    /** False. */
    bool bind() override { return false; }
    /** Nothing. */
    void unbind() override {}
    /** 0. */
    int getNumRenderTargets() const override { return 0; }
    /** "dummy", 1 byte. */
    void describeMemoryUsage (qel::MemoryBlockDescription& block) override;
};

} // namespace graphics
