// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// A graphics context whose operations do nothing, for tests that need a context object only to
// pass it along (output callbacks, windows).
#pragma once

#include "Libraries/Graphics/Buffer/ColorBuffer.h"
#include "Libraries/Graphics/Buffer/PixelBuffer.h"
#include "Libraries/Graphics/Context/GraphicsContext.h"
#include "Libraries/Graphics/Context/GraphicsTimer.h"
#include "Libraries/Graphics/Context/ShaderInterface.h"

namespace graphicstest
{
/** A context of class GraphicsContext whose operations do nothing and answer 0, false or null. */
class NullGraphicsContext : public graphics::GraphicsContext
{
public:
    // Passes on the class object of GraphicsContext itself, so the framework sees a plain
    // GraphicsContext and no class has to be declared for this type.
    NullGraphicsContext() : GraphicsContext (GraphicsContext::staticMetaClass) {}

    void releaseNativeContextObjects() override {}
    void collectGarbage() override {}
    void beginFrame (std::uint64_t) override {}
    // Stays 0 however often beginFrame() is called, since the number passed there is dropped. Code
    // that waits for the frame number to advance would wait forever with this context.
    std::uint64_t getFrameNumber() const override { return 0; }
    // Like the other create operations here, this answers an empty pointer. A test can use this
    // context only for code that checks the result or never asks for a buffer.
    std::shared_ptr<graphics::Pixel1dBuffer> createFloat32Pixel1dBuffer (const std::vector<qel::Float32Buffer*>&, bool) override { return nullptr; }
    void updateFloat32Pixel1dBuffer (graphics::Pixel1dBuffer&, const std::vector<qel::Float32Buffer*>&) override {}
    void releasePixel1dBuffer (graphics::Pixel1dBuffer&) override {}
    std::shared_ptr<graphics::Pixel2dBuffer> createColorPixel2dBuffer (const std::vector<graphics::Color2dBuffer*>&, bool) override { return nullptr; }
    void updateColorPixel2dBuffer (graphics::Pixel2dBuffer&, const std::vector<graphics::Color2dBuffer*>&) override {}
    void releasePixel2dBuffer (graphics::Pixel2dBuffer&) override {}
    std::unique_ptr<graphics::Pixel2dBuffer> createOwnedPixel2dBuffer (const juce::String&, const graphics::PixelFormat&, int, int, bool) override { return nullptr; }
    // The texture id passed in is ignored and not taken over, so whoever made the texture still
    // has to delete it.
    std::unique_ptr<graphics::Pixel2dBuffer> createReferencePixel2dBuffer (unsigned int, const juce::String&, const graphics::PixelFormat&, int, int, bool) override
    {
        return nullptr;
    }
    std::unique_ptr<graphics::PixelRectangleBuffer> createReferencePixelRectangleBuffer (unsigned int, const juce::String&, const graphics::PixelFormat&, int, int) override
    {
        return nullptr;
    }
    std::unique_ptr<graphics::Pixel3dBuffer> createOwnedPixel3dBuffer (const juce::String&, const graphics::PixelFormat&, int, int, int, bool) override { return nullptr; }
    std::unique_ptr<graphics::Pixel2dBufferArray> createOwnedPixel2dBufferArray (const juce::String&, const graphics::PixelFormat&, int, int, int, bool) override
    {
        return nullptr;
    }
    void releasePixel2dBufferArray (graphics::Pixel2dBufferArray&) override {}
    std::unique_ptr<graphics::Color2dBuffer> createColor2dBuffer (const graphics::PixelFormat&, int, int, int, bool, graphics::BufferUsage::Value) override { return nullptr; }
    std::shared_ptr<graphics::Pixel3dBuffer> createColorPixel3dBuffer (const std::vector<graphics::Color3dBuffer*>&, bool) override { return nullptr; }
    void updateColorPixel3dBuffer (graphics::Pixel3dBuffer&, const std::vector<graphics::Color3dBuffer*>&) override {}
    void releasePixel3dBuffer (graphics::Pixel3dBuffer&) override {}
    std::shared_ptr<graphics::PixelCubeMapBuffer> createColorPixelCubeMapBuffer (const std::array<graphics::Color2dBuffer*, 6>&, bool) override { return nullptr; }
    void releasePixelCubeMapBuffer (graphics::PixelCubeMapBuffer&) override {}
    // This and the next function return raw pointers, and both give null, so no frame buffer is
    // ever made by this context.
    graphics::FrameBuffer* createResampledFrameBuffer (const graphics::FrameBufferParameters&, qel::Object*, const juce::String&) override { return nullptr; }
    graphics::FrameBuffer* createReferenceFrameBuffer (graphics::PixelBuffer&, graphics::PixelBuffer*, qel::Object*, const juce::String&) override { return nullptr; }
    // Nothing is deleted, because this context never hands out a frame buffer. The caller's
    // pointer is passed by reference and is still cleared, so code that checks it afterwards finds
    // null.
    void destroyFrameBuffer (graphics::FrameBuffer*& frameBuffer) override { frameBuffer = nullptr; }
    void reservedOperation() override {}
    // The initial data is neither read nor copied, so the size and the data pointer do not have to
    // match anything.
    std::unique_ptr<qel::Buffer> createBufferAdapterWithLayout (const juce::String&, std::uint64_t, const void*, graphics::BufferType::Value, graphics::BufferUsage::Value,
                                                                const qel::BufferLayout&) override
    {
        return nullptr;
    }
    std::unique_ptr<qel::Buffer> createBufferAdapter (const juce::String&, std::uint64_t, const void*, graphics::BufferType::Value, graphics::BufferUsage::Value) override
    {
        return nullptr;
    }
    void releaseBuffer (const qel::Object*) override {}
    // Like the other draw operations, this answers false: nothing was drawn. A caller that treats
    // false as an error will take its error path with this context.
    bool drawElements (qel::BufferArray&, graphics::PrimitiveType::Value, qel::Buffer&, int, graphics::IndexBufferType::Value, int) override { return false; }
    bool drawArrays (qel::BufferArray&, graphics::PrimitiveType::Value, int, int) override { return false; }
    bool drawElementsInstanced (qel::BufferArray&, graphics::PrimitiveType::Value, qel::Buffer&, int, graphics::IndexBufferType::Value, int, int) override { return false; }
    bool drawArraysInstanced (qel::BufferArray&, graphics::PrimitiveType::Value, int, int, int) override { return false; }
    void releaseBufferArray (const qel::Object*) override {}
    bool beginTransformFeedback (graphics::TransformFeedback&, graphics::PrimitiveType::Value, bool) override { return false; }
    bool endTransformFeedback (graphics::TransformFeedback&) override { return false; }
    // The two counts are left untouched, so a caller must give them a value beforehand or look at
    // the false result before reading them.
    bool getTransformFeedbackCounts (graphics::TransformFeedback&, std::int64_t&, std::int64_t&) override { return false; }
    bool pauseTransformFeedback (graphics::TransformFeedback&) override { return false; }
    bool resumeTransformFeedback (graphics::TransformFeedback&) override { return false; }
    bool drawTransformFeedback (graphics::TransformFeedback&, graphics::PrimitiveType::Value) override { return false; }
    bool drawTransformFeedbackInstanced (graphics::TransformFeedback&, graphics::PrimitiveType::Value, int) override { return false; }
    // The result is a reference and cannot be null, so a real object has to stand behind it. Each
    // call gives the same member, which is valid as long as this context.
    const graphics::ShaderInterface& getShaderInterface() const override { return shaderInterface; }
    // The flag is an output, so it is written even though no program is used. Without that, a
    // caller that declares it uninitialised would read an undefined value.
    bool useProgram (qel::Object*, qel::Object*, qel::Object*, graphics::TransformFeedback*, qel::Object*, bool& changed) override
    {
        changed = false;
        return false;
    }
    void updateSourceCode (qel::Class&, const juce::String&) override {}
    bool isAmd() const override { return false; }
    // There is no window behind this context, so code that goes through the main window has to
    // cope with null.
    graphics::GraphicsWindow* getMainWindow() override { return nullptr; }
    graphics::NativeGraphicsContextManager* getNativeContextManager() override { return nullptr; }
    // The description stays exactly as the caller passed it, so this context adds nothing to a
    // memory report.
    void describeMemoryUsage (qel::MemoryBlockDescription&) override {}
    // Code that measures time through the context gets no timer, and none from createTime()
    // either, and has to do without one.
    std::unique_ptr<graphics::GraphicsTimer> createTimer() override { return nullptr; }
    std::unique_ptr<graphics::GraphicsTime> createTime() override { return nullptr; }
    void setColorMask (bool, bool, bool, bool) override {}
    void clearColor (float, float, float, float) override {}
    void clearDepth() override {}
    void clearColorAndDepth (float, float, float, float) override {}
    void setDepthTest (bool, bool) override {}
    // Both outputs get false whatever was set before, because setDepthTest() stores nothing. After
    // setDepthTest (true, true) this still reports false and false. Code that saves the old values
    // and restores them later therefore runs without harm, but a test cannot use it to check what
    // was set.
    void exchangeDepthTest (bool& previousLessTest, bool& previousWrite, bool, bool) override { previousLessTest = previousWrite = false; }
    void setCullingMode (graphics::CullingMode::Value) override {}
    void setWindingOrder (graphics::WindingOrder::Value) override {}
    // Fixed at false, even after setWindingOrder() was called with another order.
    bool isWindingOrderClockwise() override { return false; }
    void setLineSmoothing (bool, bool) override {}
    void setPointSize (double) override {}
    // Gives a value-initialised rectangle and not the last one passed to setViewport(). The
    // scissor below behaves in the same way, so a set followed by a get does not return what was
    // set.
    graphics::GraphicsRectangle getViewport() override { return {}; }
    void setViewport (const graphics::GraphicsRectangle&) override {}
    graphics::GraphicsRectangle getScissor() override { return {}; }
    void setScissor (const graphics::GraphicsRectangle&) override {}
    void setScissorTest (bool) override {}
    void setBlending (graphics::BlendingEquation::Value, graphics::BlendingEquation::Value, graphics::BlendingFactor::Value, graphics::BlendingFactor::Value,
                      graphics::BlendingFactor::Value, graphics::BlendingFactor::Value) override
    {
    }
    void disableBlending() override {}
    // Answers false for both values of the argument, whatever setPixelStoreSwapBytes() was given.
    bool getPixelStoreSwapBytes (bool) override { return false; }
    void setPixelStoreSwapBytes (bool, bool) override {}
    void resetRenderState() override {}
    void invalidateStateCache() override {}
    // The result is the same 0 on each call, and no feature is switched off.
    int disableRenderFeatures() override { return 0; }
    void flush() override {}
    void finish() override {}
    void clearErrors() override {}

private:
    // Default-constructed and never changed by this class. It exists so that getShaderInterface()
    // has an object to refer to.
    graphics::ShaderInterface shaderInterface;
};

} // namespace graphicstest
