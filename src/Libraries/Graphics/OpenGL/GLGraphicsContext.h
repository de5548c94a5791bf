// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Graphics/Context/GraphicsContext.h"
#include "Libraries/Graphics/Context/ShaderInterface.h"
#include "Libraries/Graphics/Type/GraphicsEnumerations.h"

#include <cstdint>
#include <memory>
#include <string>

namespace kedid
{
class GraphicsEnvironment;
}

namespace qel
{
class BufferArray;
class ExecutionContext;
} // namespace qel

namespace graphics
{
class CompositeGraphicsContextObjectManager;
class FrameBufferParameters;
class GLBufferManager;
class GLFrameBuffer;
class GLFunctions;
class GLMultiContextBufferArray;
class GLMultiContextBufferArrayManager;
class GLMultiContextFrameBuffer;
class GLNativeFrameBuffer;
class GLSamplingParameters;
class GLVertexArrayRecord;
class GraphicsContextConfiguration;
class GraphicsContextObjectUploadManager;
class NativeGraphicsDevice;
class ReusableGraphicsContextObjectManager;
class SamplingParameters;
class SamplingParametersManager;
class ShaderProgramRegistry;
class TransformFeedbackManager;
template <class Shared, class PerContext>
class GLMultiContextRegistry;

/** The per-native-context vertex arrays of the context's buffer arrays. */
using GLBufferArrayRegistry = GLMultiContextRegistry<GLMultiContextBufferArray, GLVertexArrayRecord>;
/** The per-native-context frame buffer objects of the context's frame buffers. */
using GLFrameBufferRegistry = GLMultiContextRegistry<GLMultiContextFrameBuffer, GLNativeFrameBuffer>;

/**
    The graphics context on OpenGL 3.3: the engine's only graphics device.

    It owns the managers that create, pool, age and release GPU objects within a video-memory
    budget, the registries of the objects that exist once per native context (frame buffer
    objects, vertex arrays), the shader program registry, a display-environment holder and the
    card description. It holds no OpenGL state of its own: every OpenGL call goes through the
    function table of the native context current on the calling thread (getFunctions), so one
    context serves the window's native context and any pooled one a worker thread made current.

    @code
    graphics::ScopedNativeGraphicsContext scope (*device.getNativeContextManager(), mainContext);
    auto context = graphics::GLGraphicsContext::create (device, executionContext, cardName, configuration, shaderInterface);
    if (context == nullptr)
        return false;                                 // the reasons went to executionContext
    context->beginFrame (1);
    auto* frameBuffer = context->createManagedFrameBuffer (parameters, this, "Blur");
    if (frameBuffer->bind())
    {
        draw();
        frameBuffer->unbind();
    }
    context->releaseManagedFrameBuffer (*frameBuffer);
    @endcode

    The context is used on the rendering thread; worker threads that made a pooled native
    context current may use its GPU objects too. It must be destroyed with a native context
    current, since its destruction releases OpenGL objects.
*/
class GLGraphicsContext : public GraphicsContext
{
public:
    /** Builds the members; no OpenGL call. The configuration must outlive the context. */
    GLGraphicsContext (NativeGraphicsDevice& device, const GraphicsContextConfiguration& configuration, const ShaderInterface& shaderInterface);
    /** Releases every GPU object it holds in the section "Deinitialize OpenGL Graphics". */
    ~GLGraphicsContext() override;

    /** A context initialised on the native context current on the calling thread, or null
        (the reasons reported to executionContext) when initialisation fails. */
    static std::unique_ptr<GLGraphicsContext> create (NativeGraphicsDevice& device, qel::ExecutionContext& executionContext, const juce::String& cardName,
                                                      const GraphicsContextConfiguration& configuration, const ShaderInterface& shaderInterface);

    /** Fills the card properties, prepares the shader programs, links the managers, opens the
        display environment and measures the video memory, in the section "Initialize OpenGL
        Graphics"; false (with an error) without OpenGL 3.3 or when the shader programs fail. */
    bool initialize (qel::ExecutionContext& executionContext, const juce::String& cardName);

    //==============================================================================
    // Context operations

    /** Drops, in each registry, the objects of the native context current on this thread. */
    void releaseNativeContextObjects() override;
    /** Releases unused pooled objects, collects the registries for the current native context
        and empties the program instance cache. */
    void collectGarbage() override;
    /** Ages the pools, processes postponed deletions and reads the video memory in use. */
    void beginFrame (std::uint64_t frameNumber) override;
    std::uint64_t getFrameNumber() const override { return frameNumber; }
    /** A Float32GLPixel1dBuffer of the sources. */
    std::shared_ptr<Pixel1dBuffer> createFloat32Pixel1dBuffer (const std::vector<qel::Float32Buffer*>& sources, bool mipmaps) override;
    /** setSources on a Float32GLPixel1dBuffer; nothing for another texture. */
    void updateFloat32Pixel1dBuffer (Pixel1dBuffer& texture, const std::vector<qel::Float32Buffer*>& sources) override;
    /** releaseGraphicsResources of the texture's context-object part. */
    void releasePixel1dBuffer (Pixel1dBuffer& texture) override;
    /** A ColorGLPixel2dBuffer of the sources. */
    std::shared_ptr<Pixel2dBuffer> createColorPixel2dBuffer (const std::vector<Color2dBuffer*>& sources, bool mipmaps) override;
    /** setSources on a ColorGLPixel2dBuffer; nothing for another texture. */
    void updateColorPixel2dBuffer (Pixel2dBuffer& texture, const std::vector<Color2dBuffer*>& sources) override;
    /** releaseGraphicsResources of the texture's context-object part. */
    void releasePixel2dBuffer (Pixel2dBuffer& texture) override;
    /** A new OwnedGLPixel2dBuffer. */
    std::unique_ptr<Pixel2dBuffer> createOwnedPixel2dBuffer (const juce::String& name, const PixelFormat& format, int width, int height, bool mipmaps) override;
    /** A new ReferenceGLPixel2dBuffer. */
    std::unique_ptr<Pixel2dBuffer> createReferencePixel2dBuffer (unsigned int textureName, const juce::String& name, const PixelFormat& format, int width, int height,
                                                                 bool mipmaps) override;
    /** A new ReferenceGLPixelRectangleBuffer. */
    std::unique_ptr<PixelRectangleBuffer> createReferencePixelRectangleBuffer (unsigned int textureName, const juce::String& name, const PixelFormat& format, int width,
                                                                               int height) override;
    /** A new OwnedGLPixel3dBuffer. */
    std::unique_ptr<Pixel3dBuffer> createOwnedPixel3dBuffer (const juce::String& name, const PixelFormat& format, int width, int height, int depth, bool mipmaps) override;
    /** A new OwnedGLPixel2dBufferArray. */
    std::unique_ptr<Pixel2dBufferArray> createOwnedPixel2dBufferArray (const juce::String& name, const PixelFormat& format, int width, int height, int layers,
                                                                       bool mipmaps) override;
    /** Nothing. */
    void releasePixel2dBufferArray (Pixel2dBufferArray&) override {}
    /** A new GLColor2dBuffer. */
    std::unique_ptr<Color2dBuffer> createColor2dBuffer (const PixelFormat& format, int width, int height, int lineStride, bool orphanOnWrite,
                                                        BufferUsage::Value usage) override;
    /** A ColorGLPixel3dBuffer of the sources. */
    std::shared_ptr<Pixel3dBuffer> createColorPixel3dBuffer (const std::vector<Color3dBuffer*>& sources, bool mipmaps) override;
    /** setSources on a ColorGLPixel3dBuffer; nothing for another texture. */
    void updateColorPixel3dBuffer (Pixel3dBuffer& texture, const std::vector<Color3dBuffer*>& sources) override;
    /** releaseGraphicsResources of the texture's context-object part. */
    void releasePixel3dBuffer (Pixel3dBuffer& texture) override;
    /** A ColorGLPixelCubeMapBuffer of the faces. */
    std::shared_ptr<PixelCubeMapBuffer> createColorPixelCubeMapBuffer (const std::array<Color2dBuffer*, 6>& faces, bool mipmaps) override;
    /** releaseGraphicsResources of the cube map's context-object part. */
    void releasePixelCubeMapBuffer (PixelCubeMapBuffer& texture) override;
    /** A GLResampledFrameBuffer initialised with parameters for owner; null when that fails. */
    FrameBuffer* createResampledFrameBuffer (const FrameBufferParameters& parameters, qel::Object* owner, const juce::String& name) override;
    /** A GLReferenceFrameBuffer on the textures, its storage made; null (with a throttled warning
        when the storage fails) otherwise. */
    FrameBuffer* createReferenceFrameBuffer (PixelBuffer& colour, PixelBuffer* depth, qel::Object* owner, const juce::String& name) override;
    /** Gives a resampled frame buffer's pooled frame buffers back, then deletes the frame buffer. */
    void destroyFrameBuffer (FrameBuffer*& frameBuffer) override;
    /** Nothing. */
    void reservedOperation() override {}
    /** A GLBufferAdapter with a clone of layout, allocated; null when the allocation fails. */
    std::unique_ptr<qel::Buffer> createBufferAdapterWithLayout (const juce::String& name, std::uint64_t size, const void* data, BufferType::Value type,
                                                                BufferUsage::Value usage, const qel::BufferLayout& layout) override;
    /** A GLBufferAdapter, allocated; null when the allocation fails. */
    std::unique_ptr<qel::Buffer> createBufferAdapter (const juce::String& name, std::uint64_t size, const void* data, BufferType::Value type,
                                                      BufferUsage::Value usage) override;
    /** The buffer manager forgets the key's GL buffer. */
    void releaseBuffer (const qel::Object* key) override;
    /** The buffer-array manager forgets the key's GL buffer array. */
    void releaseBufferArray (const qel::Object* key) override;
    /** Draws through the array's GL buffer array (type array, usage dynamicDraw); the index
        buffer's GL copy is named "BufferArray index". */
    bool drawElements (qel::BufferArray& array, PrimitiveType::Value primitiveType, qel::Buffer& indexBuffer, int indexCount, IndexBufferType::Value indexType,
                       int baseVertex) override;
    /** Draws through the array's GL buffer array (type array, usage dynamicDraw). */
    bool drawArrays (qel::BufferArray& array, PrimitiveType::Value primitiveType, int first, int count) override;
    bool drawElementsInstanced (qel::BufferArray& array, PrimitiveType::Value primitiveType, qel::Buffer& indexBuffer, int indexCount, IndexBufferType::Value indexType,
                                int instanceCount, int baseVertex) override;
    bool drawArraysInstanced (qel::BufferArray& array, PrimitiveType::Value primitiveType, int first, int count, int instanceCount) override;
    /** Begins on the transform feedback's record, made or refreshed for the current context. */
    bool beginTransformFeedback (TransformFeedback& transformFeedback, PrimitiveType::Value primitiveType, bool rasterize) override;
    bool endTransformFeedback (TransformFeedback& transformFeedback) override;
    bool getTransformFeedbackCounts (TransformFeedback& transformFeedback, std::int64_t& generated, std::int64_t& written) override;
    bool pauseTransformFeedback (TransformFeedback& transformFeedback) override;
    bool resumeTransformFeedback (TransformFeedback& transformFeedback) override;
    /** Binds the designated array's GL buffer array and draws the captured vertices, with
        drawArrays of the written count where the driver has no transform feedback objects. */
    bool drawTransformFeedback (TransformFeedback& transformFeedback, PrimitiveType::Value primitiveType) override;
    /** drawTransformFeedback instanced; the fallback draws once. */
    bool drawTransformFeedbackInstanced (TransformFeedback& transformFeedback, PrimitiveType::Value primitiveType, int instanceCount) override;
    const ShaderInterface& getShaderInterface() const override { return shaderInterface; }
    /** The shader program registry's useProgram. */
    bool useProgram (qel::Object* vertex, qel::Object* geometry, qel::Object* fragment, TransformFeedback* feedback, qel::Object* globals,
                     bool& programChanged) override;
    /** The shader program registry's updateSourceCode. */
    void updateSourceCode (qel::Class& cls, const juce::String& source) override;
    bool isAmd() const override { return amd; }
    GraphicsWindow* getMainWindow() override;
    NativeGraphicsContextManager* getNativeContextManager() override { return nativeContextManager; }
    /** Blocks "Shader and Program" and "Buffer", then the managers' blocks; parent's size
        becomes the sum of its sub-blocks. */
    void describeMemoryUsage (qel::MemoryBlockDescription& parent) override;
    /** A GLGraphicsTimer on the current function table. */
    std::unique_ptr<GraphicsTimer> createTimer() override;
    /** A GLGraphicsTime on the current function table. */
    std::unique_ptr<GraphicsTime> createTime() override;

    //==============================================================================
    // Render state, through the state cache of the current native context

    void setColorMask (bool red, bool green, bool blue, bool alpha) override;
    std::array<bool, 4> getColorMask() override;
    /** glClearColor only when the premultiplied colour differs from the cached one; then glClear. */
    void clearColor (float red, float green, float blue, float alpha) override;
    void clearDepth() override;
    void clearColorAndDepth (float red, float green, float blue, float alpha) override;
    void setDepthTest (bool lessTest, bool write) override;
    void exchangeDepthTest (bool& previousLessTest, bool& previousWrite, bool lessTest, bool write) override;
    /** none disables culling and leaves the cached face as it is. */
    void setCullingMode (CullingMode::Value mode) override;
    void setWindingOrder (WindingOrder::Value order) override;
    bool isWindingOrderClockwise() override;
    void setLineSmoothing (bool enable, bool nicest) override;
    /** Clamps to GL_POINT_SIZE_RANGE; the first size outside it in the process is warned about. */
    void setPointSize (double size) override;
    GraphicsRectangle getViewport() override;
    void setViewport (const GraphicsRectangle& rectangle) override;
    GraphicsRectangle getScissor() override;
    void setScissor (const GraphicsRectangle& rectangle) override;
    void setScissorTest (bool enable) override;
    void setBlending (BlendingEquation::Value colorEquation, BlendingEquation::Value alphaEquation, BlendingFactor::Value sourceColor,
                      BlendingFactor::Value destinationColor, BlendingFactor::Value sourceAlpha, BlendingFactor::Value destinationAlpha) override;
    void disableBlending() override;
    bool getPixelStoreSwapBytes (bool pack) override;
    void setPixelStoreSwapBytes (bool pack, bool value) override;
    /** Texture compression hint nicest, depth function less, depth test and blending off,
        primitive restart on at index 0xffffffff; the first time on this object, the vertex
        attributes' default values (the shader interface's, then (1, 1, 1, 1)). */
    void resetRenderState() override;
    void invalidateStateCache() override;
    int disableRenderFeatures() override;
    void flush() override;
    void finish() override;
    void clearErrors() override;

    //==============================================================================
    /** The function table of the native context current on the calling thread; one must be. */
    GLFunctions& getFunctions();
    /** The function table of the native context current on the calling thread, or null. */
    GLFunctions* findFunctions();

    /** Makes room for bytes of video memory plus the configuration's minimumFreeVideoMemory,
        releasing idle pooled objects, oldest first; false (logging the panic) when there is not
        enough even then. The memory values are left as they are. */
    bool reserveVideoMemory (std::int64_t bytes);

    /** A pooled frame buffer for the parameters, owned by owner and named name; the pool's dummy
        (with a warning logged) when it cannot be made; null only when the pool gives nothing. */
    GLFrameBuffer* createManagedFrameBuffer (const FrameBufferParameters& parameters, qel::Object* owner, const juce::String& name);
    /** Gives a frame buffer of createManagedFrameBuffer back to the pool. */
    void releaseManagedFrameBuffer (GLFrameBuffer& frameBuffer);
    /** A new multi-context frame buffer named name, on the frame-buffer registry. */
    std::shared_ptr<GLMultiContextFrameBuffer> createMultiContextFrameBuffer (const juce::String& name);
    /** The buffer array of a framework buffer array, its buffers' GL copies brought up to date,
        its attributes matched to the shader interface by name when the array or one of its
        entries changed. */
    std::shared_ptr<GLMultiContextBufferArray> getBufferArray (qel::BufferArray& array, BufferType::Value type, BufferUsage::Value usage);
    /** The sampler object of a sampling record, up to date for mipmapped textures or not. */
    GLSamplingParameters* getSamplingParameters (const SamplingParameters& parameters, bool mipmapped);

    /** Logs message (a warning when success, else an error) in a section named label on the
        calling thread's execution context, unless lastLoggedFrame is set and at most 500 frames
        old; stores the frame number in lastLoggedFrame when it logs. */
    void logThrottled (const juce::String& label, const juce::String& message, std::uint64_t& lastLoggedFrame, bool success);

    /** The frames at which each kind of throttled message was last logged, process-wide. */
    static inline std::uint64_t managedFrameBufferLogFrame = 0, referenceFrameBufferLogFrame = 0, videoMemoryPanicLogFrame = 0;
    /** Whether a point size outside the driver's range was warned about, process-wide. */
    static inline bool pointSizeWarned = false;

    //==============================================================================
    /** The configuration given at construction. */
    const GraphicsContextConfiguration& getConfiguration() const noexcept { return configuration; }
    /** The native environment given at construction. */
    NativeGraphicsDevice& getNativeEnvironment() const noexcept { return nativeEnvironment; }
    /** The pool of frame buffers ("Frame Buffer"). */
    ReusableGraphicsContextObjectManager& getFrameBufferPool() const noexcept { return *frameBufferPool; }
    /** The uploaded textures. */
    GraphicsContextObjectUploadManager& getUploadManager() const noexcept { return *uploadManager; }
    /** The framework buffers' GL buffers. */
    GLBufferManager& getBufferManager() const noexcept { return *bufferManager; }
    /** The sampling records' sampler objects. */
    SamplingParametersManager& getSamplingParametersManager() const noexcept { return *samplingParametersManager; }
    /** The transform feedbacks' records. */
    TransformFeedbackManager& getTransformFeedbackManager() const noexcept { return *transformFeedbackManager; }
    /** The framework buffer arrays' GL buffer arrays. */
    GLMultiContextBufferArrayManager& getBufferArrayManager() const noexcept { return *bufferArrayManager; }
    /** The vertex arrays of every native context. */
    GLBufferArrayRegistry& getBufferArrayRegistry() const noexcept { return *bufferArrayRegistry; }
    /** The frame buffer objects of every native context. */
    GLFrameBufferRegistry& getFrameBufferRegistry() const noexcept { return *frameBufferRegistry; }
    /** The managers the budget and the frame step go through: uploads, then the pool. */
    CompositeGraphicsContextObjectManager& getManagers() const noexcept { return *managers; }
    /** The shader program registry. */
    ShaderProgramRegistry& getShaderPrograms() const noexcept { return *shaderPrograms; }
    /** Whether the default vertex attribute values were written on this context object. */
    bool defaultVertexAttributesSet = false;

private:
    bool drawCaptured (TransformFeedback& transformFeedback, PrimitiveType::Value primitiveType, bool instanced, int instanceCount);
    std::uint64_t detectTotalVideoMemory (GLFunctions& functions);

    std::uint64_t frameNumber = 0;
    std::unique_ptr<ReusableGraphicsContextObjectManager> frameBufferPool;
    std::unique_ptr<GraphicsContextObjectUploadManager> uploadManager;
    NativeGraphicsDevice& nativeEnvironment;
    NativeGraphicsContextManager* nativeContextManager;
    const GraphicsContextConfiguration& configuration;
    std::unique_ptr<GLBufferManager> bufferManager;
    std::unique_ptr<SamplingParametersManager> samplingParametersManager;
    std::unique_ptr<TransformFeedbackManager> transformFeedbackManager;
    std::unique_ptr<GLMultiContextBufferArrayManager> bufferArrayManager;
    std::unique_ptr<GLBufferArrayRegistry> bufferArrayRegistry;
    std::unique_ptr<GLFrameBufferRegistry> frameBufferRegistry;
    std::unique_ptr<CompositeGraphicsContextObjectManager> managers;
    std::unique_ptr<ShaderProgramRegistry> shaderPrograms;
    ShaderInterface shaderInterface;
    std::unique_ptr<kedid::GraphicsEnvironment> environment;
    std::string cardName;
    bool amd = false;
};

} // namespace graphics
