// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Graphics/Context/GraphicsCardProperties.h"
#include "Libraries/Graphics/Type/GraphicsEnumerations.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace qel
{
class Buffer;
class BufferArray;
class BufferLayout;
class Class;
class Float32Buffer;
class MemoryBlockDescription;
class Object;
} // namespace qel

namespace graphics
{
class Color2dBuffer;
class Color3dBuffer;
class FrameBuffer;
class FrameBufferParameters;
class GraphicsTime;
class GraphicsTimer;
class GraphicsWindow;
class NativeGraphicsContextManager;
class Pixel1dBuffer;
class Pixel2dBuffer;
class Pixel2dBufferArray;
class Pixel3dBuffer;
class PixelFormat;
class PixelRectangleBuffer;
class PixelBuffer;
class PixelCubeMapBuffer;
class TransformFeedback;
struct ShaderInterface;

/** A viewport or scissor box: x, y, width, height. */
using GraphicsRectangle = std::array<int, 4>;

/**
    The graphics device, independent of the graphics API: every renderer, texture, frame buffer
    and shader program reaches the GPU through its operations. The OpenGL context is its only
    implementation. It owns the description of the card it works on.

    The rendering service steps it once per frame and, at shutdown, drops what each window's
    native context holds before deleting it:
    @code
    context->beginFrame (frameNumber);
    ...
    context->releaseNativeContextObjects();   // once per window, that window's context current
    @endcode
*/
class GraphicsContext : public qel::Object
{
    QEL_OBJECT (GraphicsContext, qel::Object)

public:
    /** Declares cardProperties. */
    static void declareVariables (qel::DeclarationContext& c);

    //==============================================================================
    // Context operations, in slot order

    /** Drops every GPU object kept for the native context current on the calling thread. */
    virtual void releaseNativeContextObjects() = 0;
    /** Releases the GPU objects nobody uses any more. */
    virtual void collectGarbage() = 0;
    /** The per-frame work: ages and releases pooled objects, processes deletions reported by
        other threads and reads the video memory in use. */
    virtual void beginFrame (std::uint64_t frameNumber) = 0;
    /** The frame number given to the last beginFrame; 0 before the first. */
    virtual std::uint64_t getFrameNumber() const = 0;
    /** A 1D float texture whose level i is sources[i], uploaded when first used after a change. */
    virtual std::shared_ptr<Pixel1dBuffer> createFloat32Pixel1dBuffer (const std::vector<qel::Float32Buffer*>& sources, bool mipmaps) = 0;
    /** Gives a texture of createFloat32Pixel1dBuffer new sources. */
    virtual void updateFloat32Pixel1dBuffer (Pixel1dBuffer& texture, const std::vector<qel::Float32Buffer*>& sources) = 0;
    /** Releases the GPU storage of a texture (made again at its next use); the texture stays. */
    virtual void releasePixel1dBuffer (Pixel1dBuffer& texture) = 0;
    /** A 2D texture whose level i is sources[i], uploaded when first used after a change. */
    virtual std::shared_ptr<Pixel2dBuffer> createColorPixel2dBuffer (const std::vector<Color2dBuffer*>& sources, bool mipmaps) = 0;
    /** Gives a texture of createColorPixel2dBuffer new sources. */
    virtual void updateColorPixel2dBuffer (Pixel2dBuffer& texture, const std::vector<Color2dBuffer*>& sources) = 0;
    /** Releases the GPU storage of a texture (made again at its next use); the texture stays. */
    virtual void releasePixel2dBuffer (Pixel2dBuffer& texture) = 0;
    /** A 2D texture with storage of its own, without pixels. */
    virtual std::unique_ptr<Pixel2dBuffer> createOwnedPixel2dBuffer (const juce::String& name, const PixelFormat& format, int width, int height, bool mipmaps) = 0;
    /** A 2D texture over a texture name made elsewhere (never deleted by it). */
    virtual std::unique_ptr<Pixel2dBuffer> createReferencePixel2dBuffer (unsigned int textureName, const juce::String& name, const PixelFormat& format, int width,
                                                                         int height, bool mipmaps) = 0;
    /** A rectangle texture over a texture name made elsewhere (never deleted by it). */
    virtual std::unique_ptr<PixelRectangleBuffer> createReferencePixelRectangleBuffer (unsigned int textureName, const juce::String& name, const PixelFormat& format,
                                                                                       int width, int height) = 0;
    /** A 3D texture with storage of its own, without pixels. */
    virtual std::unique_ptr<Pixel3dBuffer> createOwnedPixel3dBuffer (const juce::String& name, const PixelFormat& format, int width, int height, int depth,
                                                                     bool mipmaps) = 0;
    /** An array of 2D textures with storage of its own, without pixels. */
    virtual std::unique_ptr<Pixel2dBufferArray> createOwnedPixel2dBufferArray (const juce::String& name, const PixelFormat& format, int width, int height, int layers,
                                                                               bool mipmaps) = 0;
    /** Nothing. */
    virtual void releasePixel2dBufferArray (Pixel2dBufferArray& texture) = 0;
    /** An image whose pixels live in a GPU pixel buffer. */
    virtual std::unique_ptr<Color2dBuffer> createColor2dBuffer (const PixelFormat& format, int width, int height, int lineStride, bool orphanOnWrite,
                                                                BufferUsage::Value usage) = 0;
    /** A 3D texture whose level i is sources[i], uploaded when first used after a change. */
    virtual std::shared_ptr<Pixel3dBuffer> createColorPixel3dBuffer (const std::vector<Color3dBuffer*>& sources, bool mipmaps) = 0;
    /** Gives a texture of createColorPixel3dBuffer new sources. */
    virtual void updateColorPixel3dBuffer (Pixel3dBuffer& texture, const std::vector<Color3dBuffer*>& sources) = 0;
    /** Releases the GPU storage of a texture (made again at its next use); the texture stays. */
    virtual void releasePixel3dBuffer (Pixel3dBuffer& texture) = 0;
    /** A cube map whose faces are the six images (in cube-face order), uploaded at first use. */
    virtual std::shared_ptr<PixelCubeMapBuffer> createColorPixelCubeMapBuffer (const std::array<Color2dBuffer*, 6>& faces, bool mipmaps) = 0;
    /** Releases the GPU storage of a cube map and forgets its faces; the cube map stays. */
    virtual void releasePixelCubeMapBuffer (PixelCubeMapBuffer& texture) = 0;
    /** A frame buffer rendered into with parameters' multisampling and resolved into its textures
        at unbind; null when it cannot be made. Destroy it with destroyFrameBuffer. */
    virtual FrameBuffer* createResampledFrameBuffer (const FrameBufferParameters& parameters, qel::Object* owner, const juce::String& name) = 0;
    /** A frame buffer rendering into existing textures (depth may be null); null when they do not
        fit together or the frame buffer cannot be made. Destroy it with destroyFrameBuffer. */
    virtual FrameBuffer* createReferenceFrameBuffer (PixelBuffer& colour, PixelBuffer* depth, qel::Object* owner, const juce::String& name) = 0;
    /** Deletes a frame buffer of the context's factories; frameBuffer becomes null. Nothing for null. */
    virtual void destroyFrameBuffer (FrameBuffer*& frameBuffer) = 0;
    /** Reserved; does nothing. */
    virtual void reservedOperation() = 0;
    /** A buffer living on the GPU, with a copy of layout, allocated with size bytes of data (may
        be null); null when the allocation fails. */
    virtual std::unique_ptr<qel::Buffer> createBufferAdapterWithLayout (const juce::String& name, std::uint64_t size, const void* data, BufferType::Value type,
                                                                        BufferUsage::Value usage, const qel::BufferLayout& layout) = 0;
    /** A buffer living on the GPU, allocated with size bytes of data (may be null); null when the
        allocation fails. */
    virtual std::unique_ptr<qel::Buffer> createBufferAdapter (const juce::String& name, std::uint64_t size, const void* data, BufferType::Value type,
                                                              BufferUsage::Value usage) = 0;
    /** Forgets the GPU copy of the framework buffer at key (only a key: it may be gone). */
    virtual void releaseBuffer (const qel::Object* key) = 0;
    /** Draws indexed primitives of a framework buffer array; false when it cannot be drawn. */
    virtual bool drawElements (qel::BufferArray& array, PrimitiveType::Value primitiveType, qel::Buffer& indexBuffer, int indexCount, IndexBufferType::Value indexType,
                               int baseVertex) = 0;
    /** Draws count vertices from first of a framework buffer array; false when it cannot be drawn. */
    virtual bool drawArrays (qel::BufferArray& array, PrimitiveType::Value primitiveType, int first, int count) = 0;
    /** The instanced form of drawElements. */
    virtual bool drawElementsInstanced (qel::BufferArray& array, PrimitiveType::Value primitiveType, qel::Buffer& indexBuffer, int indexCount,
                                        IndexBufferType::Value indexType, int instanceCount, int baseVertex) = 0;
    /** The instanced form of drawArrays. */
    virtual bool drawArraysInstanced (qel::BufferArray& array, PrimitiveType::Value primitiveType, int first, int count, int instanceCount) = 0;
    /** Forgets the GPU copy of the framework buffer array at key (only a key: it may be gone). */
    virtual void releaseBufferArray (const qel::Object* key) = 0;
    /** Starts capturing vertices into the transform feedback's buffer array; rasterize says
        whether the pass also draws. False when it cannot start. */
    virtual bool beginTransformFeedback (TransformFeedback& transformFeedback, PrimitiveType::Value primitiveType, bool rasterize) = 0;
    /** Ends capturing; false when the transform feedback never began. */
    virtual bool endTransformFeedback (TransformFeedback& transformFeedback) = 0;
    /** The vertices generated and written by the last capture; false when unknown. */
    virtual bool getTransformFeedbackCounts (TransformFeedback& transformFeedback, std::int64_t& generated, std::int64_t& written) = 0;
    /** Pauses capturing; false when the driver cannot. */
    virtual bool pauseTransformFeedback (TransformFeedback& transformFeedback) = 0;
    /** Resumes capturing; false when the driver cannot. */
    virtual bool resumeTransformFeedback (TransformFeedback& transformFeedback) = 0;
    /** Draws the captured vertices; false when nothing was captured. */
    virtual bool drawTransformFeedback (TransformFeedback& transformFeedback, PrimitiveType::Value primitiveType) = 0;
    /** Draws the captured vertices instanceCount times (once without driver support). */
    virtual bool drawTransformFeedbackInstanced (TransformFeedback& transformFeedback, PrimitiveType::Value primitiveType, int instanceCount) = 0;
    /** The shader interface given at construction. */
    virtual const ShaderInterface& getShaderInterface() const = 0;
    /** Makes the program of these stage objects current and sets its uniforms from them; false when
        there is none. programChanged tells whether another program had to be made current. */
    virtual bool useProgram (qel::Object* vertex, qel::Object* geometry, qel::Object* fragment, TransformFeedback* feedback, qel::Object* globals,
                             bool& programChanged) = 0;
    /** Replaces a class's shader source and rebuilds every shader and program from the sources. */
    virtual void updateSourceCode (qel::Class& cls, const juce::String& source) = 0;
    /** Whether the driver's vendor is AMD. */
    virtual bool isAmd() const = 0;
    /** The first window of the native environment, or null. */
    virtual GraphicsWindow* getMainWindow() = 0;
    /** The native context manager of the environment. */
    virtual NativeGraphicsContextManager* getNativeContextManager() = 0;
    /** Adds the context's memory blocks to parent. */
    virtual void describeMemoryUsage (qel::MemoryBlockDescription& parent) = 0;
    /** A GPU timer on the current native context (used only while it is current). */
    virtual std::unique_ptr<GraphicsTimer> createTimer() = 0;
    /** A GPU timestamp on the current native context (used only while it is current). */
    virtual std::unique_ptr<GraphicsTime> createTime() = 0;

    /** Sets which colour channels are written. */
    virtual void setColorMask (bool red, bool green, bool blue, bool alpha) = 0;
    /** Which colour channels are written (red, green, blue, alpha); all here. */
    virtual std::array<bool, 4> getColorMask() { return { true, true, true, true }; }
    /** Clears the colour buffer with the colour premultiplied by its alpha. */
    virtual void clearColor (float red, float green, float blue, float alpha) = 0;
    /** Clears the depth buffer (depth writes on for the clear). */
    virtual void clearDepth() = 0;
    /** Clears colour (premultiplied, as clearColor) and depth together. */
    virtual void clearColorAndDepth (float red, float green, float blue, float alpha) = 0;
    /** The depth test: less-than or always passing, writing depth or not. A test that always
        passes and writes nothing is switched off. */
    virtual void setDepthTest (bool lessTest, bool write) = 0;
    /** setDepthTest, giving back what was set before (a test switched off as always passing,
        writing nothing). */
    virtual void exchangeDepthTest (bool& previousLessTest, bool& previousWrite, bool lessTest, bool write) = 0;
    /** Culls no faces, back faces or front faces. */
    virtual void setCullingMode (CullingMode::Value mode) = 0;
    /** Which winding makes a face a front face. */
    virtual void setWindingOrder (WindingOrder::Value order) = 0;
    /** Whether front faces wind clockwise. */
    virtual bool isWindingOrderClockwise() = 0;
    /** Switches line smoothing, with the nicest or the fastest quality. */
    virtual void setLineSmoothing (bool enable, bool nicest) = 0;
    /** Sets the point size, clamped to the driver's range (warning once per process outside it). */
    virtual void setPointSize (double size) = 0;
    /** The viewport. */
    virtual GraphicsRectangle getViewport() = 0;
    /** Sets the viewport. */
    virtual void setViewport (const GraphicsRectangle& rectangle) = 0;
    /** The scissor box. */
    virtual GraphicsRectangle getScissor() = 0;
    /** Sets the scissor box. */
    virtual void setScissor (const GraphicsRectangle& rectangle) = 0;
    /** Switches the scissor test. */
    virtual void setScissorTest (bool enable) = 0;
    /** Enables blending with separate colour and alpha equations and factors. */
    virtual void setBlending (BlendingEquation::Value colorEquation, BlendingEquation::Value alphaEquation, BlendingFactor::Value sourceColor,
                              BlendingFactor::Value destinationColor, BlendingFactor::Value sourceAlpha, BlendingFactor::Value destinationAlpha) = 0;
    /** Disables blending. */
    virtual void disableBlending() = 0;
    /** Whether bytes are swapped when reading from (pack) or feeding (unpack) the GPU. */
    virtual bool getPixelStoreSwapBytes (bool pack) = 0;
    /** Sets whether bytes are swapped when reading from (pack) or feeding (unpack) the GPU. */
    virtual void setPixelStoreSwapBytes (bool pack, bool value) = 0;
    /** Puts the render state every renderer expects back (depth test and blending off, primitive
        restart on, default vertex attribute values once per context). */
    virtual void resetRenderState() = 0;
    /** Forgets every cached state value of the current native context. */
    virtual void invalidateStateCache() = 0;
    /** Disables blending, culling, the depth test, line smoothing and every vertex attribute
        array; the number of vertex attributes. */
    virtual int disableRenderFeatures() = 0;
    /** Sends the queued commands of the current native context to the GPU. */
    virtual void flush() = 0;
    /** Waits until the current native context's commands have run. */
    virtual void finish() = 0;
    /** Empties the error queue of the current native context. */
    virtual void clearErrors() = 0;

    //==============================================================================
    /** The card the context works on. */
    const GraphicsCardProperties& getCardProperties() const noexcept { return cardProperties; }

    /** The card the context works on, filled by the implementation when it initialises. */
    GraphicsCardProperties cardProperties;

    /** While set, programs are chosen as if each sampled texture had mip maps where it has none
        and none where it has (programs that read one level only where a texture has a single
        one): a precache that renders its times once each way makes the programs of both states,
        whichever state a texture is in when the show reaches a draw. */
    bool programsForOtherMipmapState = false;

protected:
    /** A context of the given class. */
    explicit GraphicsContext (qel::Class* cls);
};

} // namespace graphics
