// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/OpenGL/GLGraphicsContext.h"

#include "Libraries/DisplayEnvironment/FrontEnd/GraphicsEnvironment.h"
#include "Libraries/Framework/Buffer/BufferArray.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Runtime/MemoryBlockDescription.h"
#include "Libraries/Graphics/GL/GLEnumerations.h"
#include "Libraries/Graphics/GL/GLFunctions.h"
#include "Libraries/Graphics/Native/NativeGraphicsContext.h"
#include "Libraries/Graphics/Native/NativeGraphicsContextManager.h"
#include "Libraries/Graphics/Native/NativeGraphicsDevice.h"
#include "Libraries/Graphics/OpenGL/ColorGLPixel2dBuffer.h"
#include "Libraries/Graphics/OpenGL/ColorGLPixel3dBuffer.h"
#include "Libraries/Graphics/OpenGL/ColorGLPixelCubeMapBuffer.h"
#include "Libraries/Graphics/OpenGL/Float32GLPixel1dBuffer.h"
#include "Libraries/Graphics/OpenGL/GLBuffer.h"
#include "Libraries/Graphics/OpenGL/GLColor2dBuffer.h"
#include "Libraries/Graphics/OpenGL/GLPixel2dBuffer.h"
#include "Libraries/Graphics/OpenGL/GLPixel2dBufferArray.h"
#include "Libraries/Graphics/OpenGL/GLPixel3dBuffer.h"
#include "Libraries/Graphics/OpenGL/GLPixelRectangleBuffer.h"
#include "Libraries/Graphics/OpenGL/GLBufferAdapter.h"
#include "Libraries/Graphics/OpenGL/GLBufferManager.h"
#include "Libraries/Graphics/OpenGL/GLFrameBuffer.h"
#include "Libraries/Graphics/Buffer/TransformFeedback.h"
#include "Libraries/Graphics/OpenGL/GLGraphicsTimer.h"
#include "Libraries/Graphics/OpenGL/GLResampledFrameBuffer.h"
#include "Libraries/Graphics/OpenGL/GLMultiContextBufferArray.h"
#include "Libraries/Graphics/OpenGL/GLMultiContextBufferArrayManager.h"
#include "Libraries/Graphics/OpenGL/GLMultiContextFrameBuffer.h"
#include "Libraries/Graphics/OpenGL/GLMultiContextRegistry.h"
#include "Libraries/Graphics/OpenGL/GLSamplingParameters.h"
#include "Libraries/Graphics/OpenGL/GLTransformFeedback.h"
#include "Libraries/Graphics/OpenGL/GraphicsContextObjectUploadManager.h"
#include "Libraries/Graphics/OpenGL/ReusableGraphicsContextObjectManager.h"
#include "Libraries/Graphics/OpenGL/SamplingParametersManager.h"
#include "Libraries/Graphics/OpenGL/ShaderProgramRegistry.h"
#include "Libraries/Graphics/OpenGL/TransformFeedbackManager.h"
#include "Libraries/Graphics/Type/GraphicsContextConfiguration.h"

#include <set>

namespace graphics
{
namespace
{
// Last resort of detectTotalVideoMemory, when the driver query, the graphics card record and the
// native context manager give no size. It has to be above zero: it becomes the bound against which
// reserveVideoMemory works out the free memory.
constexpr std::uint64_t fallbackVideoMemory = 1073741824; // 1 GiB
// A call site logs again once more than this many frames have passed: a message logged at frame 10
// is dropped up to frame 510 and logged again from frame 511.
constexpr std::uint64_t throttleFrames = 500;

/** The name of the GL copies refreshed at each draw (made once: drawing allocates nothing). */
const juce::String& getBufferArrayName()
{
    // Made at the first call and kept until the program ends, so the reference returned can be
    // held or passed on without a copy.
    static const juce::String name ("<BufferArray>");
    return name;
}

/** The name of index buffers, made once: it is passed at every draw. */
const juce::String& getIndexBufferName()
{
    static const juce::String name ("BufferArray index");
    return name;
}
} // namespace

// The parts receive *this while the context is still being built, so their constructors must not
// count on members declared after them; members are initialised in the order the class declares
// them, whatever the order of this list. The upload manager and the frame buffer pool are made
// here but join managers only in initialize.
GLGraphicsContext::GLGraphicsContext (NativeGraphicsDevice& device, const GraphicsContextConfiguration& contextConfiguration, const ShaderInterface& interface)
    : GraphicsContext (GraphicsContext::staticMetaClass),
      frameBufferPool (std::make_unique<ReusableGraphicsContextObjectManager> (*this, "Frame Buffer")),
      uploadManager (std::make_unique<GraphicsContextObjectUploadManager> (*this)),
      nativeEnvironment (device),
      nativeContextManager (device.getNativeContextManager()),
      configuration (contextConfiguration),
      bufferManager (std::make_unique<GLBufferManager> (*this)),
      samplingParametersManager (std::make_unique<SamplingParametersManager> (*this)),
      transformFeedbackManager (std::make_unique<TransformFeedbackManager> (*this)),
      bufferArrayManager (std::make_unique<GLMultiContextBufferArrayManager>()),
      bufferArrayRegistry (std::make_unique<GLBufferArrayRegistry> (*this)),
      frameBufferRegistry (std::make_unique<GLFrameBufferRegistry> (*this)),
      managers (std::make_unique<CompositeGraphicsContextObjectManager> (*this)),
      shaderPrograms (std::make_unique<ShaderProgramRegistry> (*this)),
      shaderInterface (interface),
      environment (std::make_unique<kedid::GraphicsEnvironment>())
{
}

// Also runs after a failed initialize, because create then drops the context. The calls below
// therefore have to cope with an environment and shader programs that were never initialised, and
// with a composite manager to which nothing was added. The objects are released in the body, while
// the members they refer to still exist; the members themselves are destroyed afterwards.
GLGraphicsContext::~GLGraphicsContext()
{
    auto* executionContext = qel::getExecutionContext();
    executionContext->beginSection ("Deinitialize OpenGL Graphics");
    environment->deinitialize();
    shaderPrograms->deinitializeGlsl();
    // Takes in the upload manager and the frame buffer pool if initialize got as far as adding
    // them. The managers released below are not added to it there, so they need calls of their
    // own.
    managers->releaseAllObjects();
    bufferArrayManager->releaseAll();
    bufferManager->releaseAll();
    samplingParametersManager->releaseAll();
    transformFeedbackManager->releaseAll();
    executionContext->endSection();
}

// Construction and initialisation are separate steps because a constructor cannot return a
// failure. When initialize returns false, the unique pointer destroys the half-made context and
// the caller gets null; the reason has gone to executionContext where one was reported.
std::unique_ptr<GLGraphicsContext> GLGraphicsContext::create (NativeGraphicsDevice& device, qel::ExecutionContext& executionContext, const juce::String& cardName,
                                                              const GraphicsContextConfiguration& configuration, const ShaderInterface& shaderInterface)
{
    auto context = std::make_unique<GLGraphicsContext> (device, configuration, shaderInterface);
    if (! context->initialize (executionContext, cardName))
        return nullptr;
    return context;
}

// Needs a native context current on the calling thread. The order matters: the function table
// comes first since the later steps ask the driver through it, and the environment precedes the
// video memory detection, which looks the card up in it.
bool GLGraphicsContext::initialize (qel::ExecutionContext& executionContext, const juce::String& name)
{
    cardProperties.cardName.setValue (name, true);
    // Kept as a standard string because detectTotalVideoMemory and beginFrame pass it to the
    // environment to find the card again.
    cardName = name.toStdString();
    executionContext.beginSection ("Initialize OpenGL Graphics");
    // The steps run in a lambda so that an early return leaves just the lambda: endSection below
    // is still reached and closes the section opened above, on success and on failure.
    const bool result = [&] {
        auto* functions = findFunctions();
        // A missing native context and a driver older than OpenGL 3.3 end in the same message, so
        // the message can also mean that no native context was current.
        if (functions == nullptr || ! functions->hasOpenGL33())
        {
            executionContext.error ("graphic context doesn't support OpenGL 3.3, update your graphic driver.");
            return false;
        }
        cardProperties.vendorName.setValue (juce::String::fromUTF8 (functions->getVendor()), true);
        cardProperties.renderName.setValue (juce::String::fromUTF8 (functions->getRenderer()), true);
        cardProperties.renderVersion.setValue (juce::String::fromUTF8 (functions->getVersion()), true);
        cardProperties.shadingLanguageVersion.setValue (juce::String::fromUTF8 (functions->getShadingLanguageVersion()), true);
        amd = functions->isAmd();

        if (! shaderPrograms->initializeGlsl (executionContext))
            return false;

        // From here on the calls made on managers, such as the update of each frame, the release
        // of unused objects and the memory description, reach these two. They are added after the
        // GLSL set-up, so a failure there leaves managers empty.
        managers->add (*uploadManager);
        managers->add (*frameBufferPool);

        std::string error;
        // A failure is reported but does not fail initialize: in this class the environment
        // supplies video memory figures, and the detection below has other sources to fall back
        // on.
        if (! environment->initialize (error, true))
            executionContext.error (juce::String (error));

        // Starts the usage at 0 with the detected total as its bound. beginFrame refreshes the
        // value later, and reserveVideoMemory subtracts it from the bound.
        cardProperties.videoRamUsage.set (0, detectTotalVideoMemory (*functions));
        executionContext.information (toString());
        return true;
    }();
    executionContext.endSection();
    return result;
}

// Tries the sources in turn and returns the first size that is not zero, in bytes: the driver's
// own figure, the card's record in the environment, the native context manager, then the fixed
// fallback. The result is never 0.
std::uint64_t GLGraphicsContext::detectTotalVideoMemory (GLFunctions& functions)
{
    if (functions.hasNvidiaMemoryInfo())
    {
        // Set to 0 beforehand because a query that fails leaves the variable untouched; the test
        // below then moves on to the next source.
        GLint kilobytes = 0;
        functions.gl.getIntegerv (GL_GPU_MEMORY_INFO_TOTAL_AVAILABLE_MEMORY_NVX, &kilobytes);
        // An error raised by the query would otherwise stay pending and be taken for the error of
        // a later, unrelated call.
        functions.clearErrors();
        // The driver answers in kilobytes: 8388608 becomes 8589934592 bytes, 8 GiB. The value is
        // widened before the multiplication, since in 32 bits the product would already overflow
        // at 2097152 kilobytes, 2 GiB.
        if (kilobytes > 0)
            return (std::uint64_t) kilobytes * 1024;
    }
    if (auto* card = environment->findGraphicsCard (cardName, true))
    {
        auto total = card->getVideoMemory();
        // For a driver of neither vendor tested here, the system memory the card may share counts
        // as well: 128 MiB of its own and 4096 MiB shared give 4224 MiB. For the two vendors the
        // card's own memory stands alone.
        if (! functions.isAmd() && ! functions.isNvidia())
            total += card->getSharedSystemMemory();
        // A card that is found but has no size recorded counts as unknown, and the search goes on.
        if (total != 0)
            return total;
    }
    const auto reported = nativeContextManager != nullptr ? nativeContextManager->getVideoMemorySize() : 0;
    return reported != 0 ? reported : fallbackVideoMemory;
}

//==============================================================================
GLFunctions* GLGraphicsContext::findFunctions()
{
    // Null in three cases: there is no context manager, no native context is current, or the
    // current one has no function table. Callers that may run without a native context use this
    // method and test the result; the others go through getFunctions.
    auto* current = nativeContextManager != nullptr ? nativeContextManager->getCurrentContext() : nullptr;
    return current != nullptr ? current->getFunctionTable() : nullptr;
}

// For callers that cannot go on without OpenGL. The assertion is checked in debug builds alone, so
// having a native context current is a condition the caller must meet. The table belongs to the
// context current now: fetch it again after a switch instead of keeping the reference.
GLFunctions& GLGraphicsContext::getFunctions()
{
    auto* functions = findFunctions();
    jassert (functions != nullptr); // OpenGL work needs a native context current on this thread
    return *functions;
}

GraphicsWindow* GLGraphicsContext::getMainWindow()
{
    return nativeEnvironment.getMainWindow();
}

void GLGraphicsContext::invalidateStateCache()
{
    // Acts on the table of the current native context. Needed once OpenGL state has been changed
    // by calls that bypassed the table, because the getters and setters used throughout this class
    // rely on what the table knows of that state.
    getFunctions().invalidate();
}

void GLGraphicsContext::flush()
{
    getFunctions().gl.flush();
}

void GLGraphicsContext::finish()
{
    // Blocks until the driver has completed the commands issued so far, whereas flush just sends
    // them off; in a frame this costs a stall.
    getFunctions().gl.finish();
}

void GLGraphicsContext::clearErrors()
{
    getFunctions().clearErrors();
}

//==============================================================================
void GLGraphicsContext::releaseNativeContextObjects()
{
    // Vertex array objects and frame buffer objects are not shared between OpenGL contexts, so
    // those of a native context can be deleted only while it is current. Call this before that
    // context goes away; with none current nothing happens.
    if (auto* functions = findFunctions())
    {
        bufferArrayRegistry->releaseNativeContext (*functions);
        frameBufferRegistry->releaseNativeContext (*functions);
    }
}

bool GLGraphicsContext::useProgram (qel::Object* vertex, qel::Object* geometry, qel::Object* fragment, TransformFeedback* feedback, qel::Object* globals,
                                    bool& programChanged)
{
    return shaderPrograms->useProgram (vertex, geometry, fragment, feedback, globals, programChanged);
}

void GLGraphicsContext::updateSourceCode (qel::Class& cls, const juce::String& source)
{
    shaderPrograms->updateSourceCode (cls, source);
}

void GLGraphicsContext::collectGarbage()
{
    // Comes before the registries collect, so that frame buffers dropped here can have their
    // native objects collected in the same pass.
    managers->releaseUnusedObjects();
    // The registries can work only on the native context that is current; without one this step is
    // skipped, while the two around it still run.
    if (auto* functions = findFunctions())
    {
        bufferArrayRegistry->collect (*functions);
        frameBufferRegistry->collect (*functions);
    }
    shaderPrograms->clearProgramInstances();
}

// To be called once at the start of a frame, before anything is drawn. It moves the clock that
// logThrottled and the managers go by, works off the queued deletions and renews the video memory
// usage.
void GLGraphicsContext::beginFrame (std::uint64_t newFrameNumber)
{
    // Set before the rest so that a message logged by the work below is throttled against the new
    // frame.
    frameNumber = newFrameNumber;
    managers->update ((std::int64_t) newFrameNumber);
    bufferManager->processPostponedDeletions();
    samplingParametersManager->processPostponedDeletions();
    bufferArrayManager->processPostponedDeletions();
    // Also here: otherwise the queue would only grow, and a new transform feedback made at a
    // freed address would find the deleted one's record.
    transformFeedbackManager->processPostponedDeletions();

    // The usage read here serves every reserveVideoMemory call until the next frame. When the card
    // is not found it is 0, and the whole detected total then counts as free.
    auto* card = environment->findGraphicsCard (cardName, true);
    cardProperties.videoRamUsage.setValue (card != nullptr ? card->getUsedVideoMemory() : 0, true);
}

// Makes room for bytes on top of the free margin set in the configuration, releasing unused
// objects from the oldest on. With 4096 MiB in total, 3900 used and a margin of 128, a request for
// 200 needs 328 while 196 are free; releasing objects of 100 and 50 raises that to 346, and the
// result is true. Nothing is booked for the caller: the answer rests on the usage read at the
// start of the frame.
bool GLGraphicsContext::reserveVideoMemory (std::int64_t bytes)
{
    const auto& usage = cardProperties.videoRamUsage;
    const auto needed = bytes + (std::int64_t) configuration.minimumFreeVideoMemory.getValue();
    // Total and usage can come from different sources, so the usage may exceed the total. Both are
    // made signed before the subtraction, which then gives a negative number, raised to 0, instead
    // of wrapping round to a huge amount of free memory.
    auto free = std::max<std::int64_t> (0, (std::int64_t) usage.getBound() - (std::int64_t) usage.getValue());
    // Ends because each pass either adds what was released or, with nothing left to release,
    // returns from the method.
    while (free < needed)
    {
        const auto freed = managers->releaseOldestUnusedObject();
        if (freed == 0)
        {
            // The entry in the execution context is throttled by its own frame counter; the debug
            // output below is written at every failure.
            logThrottled ("GraphicsContext", "Requested Video Ram panic: " + juce::String (needed), videoMemoryPanicLogFrame, false);
            juce::Logger::outputDebugString ("Requested Video Ram panic: " + juce::String (needed));
            juce::Logger::outputDebugString ("Total ram: " + juce::String ((juce::uint64) usage.getBound()));
            juce::Logger::outputDebugString ("Used ram: " + juce::String ((juce::uint64) usage.getValue()));
            return false;
        }
        free += freed;
    }
    return true;
}

// Limits a message that could recur at each frame. lastLoggedFrame belongs to the call site, so
// sites do not silence each other, but two different messages from one site share the limit and
// the later one is dropped. success selects nothing but the severity, a warning or an error.
void GLGraphicsContext::logThrottled (const juce::String& label, const juce::String& message, std::uint64_t& lastLoggedFrame, bool success)
{
    // 0 stands for never logged, so nothing is held back while the frame number itself is 0. The
    // subtraction is unsigned: should the frame number fall below the last logged one, the
    // difference wraps to a huge value and the message is logged.
    if (lastLoggedFrame != 0 && frameNumber - lastLoggedFrame <= throttleFrames)
        return;
    auto* executionContext = qel::getExecutionContext();
    executionContext->beginSection (label);
    if (success)
        executionContext->warning (message);
    else
        executionContext->error (message);
    executionContext->endSection();
    lastLoggedFrame = frameNumber;
}

//==============================================================================
GLFrameBuffer* GLGraphicsContext::createManagedFrameBuffer (const FrameBufferParameters& parameters, qel::Object* owner, const juce::String& name)
{
    juce::String message;
    // The local reference ends with this method while the plain pointer is handed out, so the pool
    // has to keep holding the object. The caller must not delete it but give it back through
    // releaseManagedFrameBuffer.
    auto object = frameBufferPool->acquire (*this, parameters, message);
    auto* frameBuffer = dynamic_cast<GLFrameBuffer*> (object.get());
    // A message does not mean failure: creation can succeed and still carry the multisampling
    // warning. The frame buffer decides between warning and error, and both share one throttling
    // counter.
    if (message.isNotEmpty())
    {
        if (frameBuffer != nullptr)
            logThrottled ("GLGraphicsContext::createManagedFrameBuffer", "FrameBuffer creation: " + message, managedFrameBufferLogFrame, true);
        else
            logThrottled ("GLGraphicsContext::createManagedFrameBuffer", "FrameBuffer creation failed: " + message, managedFrameBufferLogFrame, false);
    }
    if (frameBuffer == nullptr)
        return nullptr;
    // Set at each call and not just when the object is made, since a frame buffer taken from the
    // pool may still carry the owner and name of its previous user. Memory reports show one
    // without an owner as unused.
    frameBuffer->setOwner (owner);
    frameBuffer->setName (name);
    return frameBuffer;
}

void GLGraphicsContext::releaseManagedFrameBuffer (GLFrameBuffer& frameBuffer)
{
    // Goes back to the pool under its shared object, in contrast to destroyFrameBuffer, which
    // deletes.
    frameBufferPool->giveBack (frameBuffer.getSharedObject());
}

std::shared_ptr<Pixel1dBuffer> GLGraphicsContext::createFloat32Pixel1dBuffer (const std::vector<qel::Float32Buffer*>& sources, bool mipmaps)
{
    return std::make_shared<Float32GLPixel1dBuffer> (*this, sources, mipmaps);
}

void GLGraphicsContext::updateFloat32Pixel1dBuffer (Pixel1dBuffer& texture, const std::vector<qel::Float32Buffer*>& sources)
{
    // A texture of another class, one that is not fed from such sources, is left as it is without
    // a message. The colour, 2D and 3D variants below behave the same way.
    if (auto* uploaded = dynamic_cast<Float32GLPixel1dBuffer*> (&texture))
        uploaded->setSources (sources);
}

void GLGraphicsContext::releasePixel1dBuffer (Pixel1dBuffer& texture)
{
    // A cast across to the other base class: the texture interface itself knows nothing of
    // graphics resources. Just the OpenGL side is released; the texture object lives on as long as
    // someone shares it.
    if (auto* object = dynamic_cast<GraphicsContextObject*> (&texture))
        object->releaseGraphicsResources();
}

std::shared_ptr<Pixel2dBuffer> GLGraphicsContext::createColorPixel2dBuffer (const std::vector<Color2dBuffer*>& sources, bool mipmaps)
{
    return std::make_shared<ColorGLPixel2dBuffer> (*this, sources, mipmaps);
}

void GLGraphicsContext::updateColorPixel2dBuffer (Pixel2dBuffer& texture, const std::vector<Color2dBuffer*>& sources)
{
    if (auto* uploaded = dynamic_cast<ColorGLPixel2dBuffer*> (&texture))
        uploaded->setSources (sources);
}

void GLGraphicsContext::releasePixel2dBuffer (Pixel2dBuffer& texture)
{
    if (auto* object = dynamic_cast<GraphicsContextObject*> (&texture))
        object->releaseGraphicsResources();
}

std::unique_ptr<Pixel2dBuffer> GLGraphicsContext::createOwnedPixel2dBuffer (const juce::String& name, const PixelFormat& format, int width, int height, bool mipmaps)
{
    return std::make_unique<OwnedGLPixel2dBuffer> (*this, name, format, width, height, mipmaps);
}

std::unique_ptr<Pixel2dBuffer> GLGraphicsContext::createReferencePixel2dBuffer (unsigned int textureName, const juce::String& name, const PixelFormat& format, int width,
                                                                                int height, bool mipmaps)
{
    // Built around the existing texture called textureName, where the owned variants are given
    // only a format and a size. The format and size passed must therefore be those of that
    // texture.
    return std::make_unique<ReferenceGLPixel2dBuffer> (*this, textureName, name, format, width, height, mipmaps);
}

std::unique_ptr<PixelRectangleBuffer> GLGraphicsContext::createReferencePixelRectangleBuffer (unsigned int textureName, const juce::String& name, const PixelFormat& format,
                                                                                              int width, int height)
{
    return std::make_unique<ReferenceGLPixelRectangleBuffer> (*this, textureName, name, format, width, height);
}

std::unique_ptr<Pixel3dBuffer> GLGraphicsContext::createOwnedPixel3dBuffer (const juce::String& name, const PixelFormat& format, int width, int height, int depth,
                                                                            bool mipmaps)
{
    return std::make_unique<OwnedGLPixel3dBuffer> (*this, name, format, width, height, depth, mipmaps);
}

std::unique_ptr<Pixel2dBufferArray> GLGraphicsContext::createOwnedPixel2dBufferArray (const juce::String& name, const PixelFormat& format, int width, int height,
                                                                                      int layers, bool mipmaps)
{
    return std::make_unique<OwnedGLPixel2dBufferArray> (*this, name, format, width, height, layers, mipmaps);
}

std::unique_ptr<Color2dBuffer> GLGraphicsContext::createColor2dBuffer (const PixelFormat& format, int width, int height, int lineStride, bool orphanOnWrite,
                                                                       BufferUsage::Value usage)
{
    // The sizes become unsigned here, so a negative width or height would turn into a huge one;
    // the caller must pass values of 0 or more.
    return std::make_unique<GLColor2dBuffer> (*this, format, (std::uint64_t) width, (std::uint64_t) height, lineStride, orphanOnWrite, usage);
}

std::shared_ptr<Pixel3dBuffer> GLGraphicsContext::createColorPixel3dBuffer (const std::vector<Color3dBuffer*>& sources, bool mipmaps)
{
    return std::make_shared<ColorGLPixel3dBuffer> (*this, sources, mipmaps);
}

void GLGraphicsContext::updateColorPixel3dBuffer (Pixel3dBuffer& texture, const std::vector<Color3dBuffer*>& sources)
{
    if (auto* uploaded = dynamic_cast<ColorGLPixel3dBuffer*> (&texture))
        uploaded->setSources (sources);
}

void GLGraphicsContext::releasePixel3dBuffer (Pixel3dBuffer& texture)
{
    if (auto* object = dynamic_cast<GraphicsContextObject*> (&texture))
        object->releaseGraphicsResources();
}

std::shared_ptr<PixelCubeMapBuffer> GLGraphicsContext::createColorPixelCubeMapBuffer (const std::array<Color2dBuffer*, 6>& faces, bool mipmaps)
{
    return std::make_shared<ColorGLPixelCubeMapBuffer> (*this, faces, mipmaps);
}

void GLGraphicsContext::releasePixelCubeMapBuffer (PixelCubeMapBuffer& texture)
{
    if (auto* object = dynamic_cast<GraphicsContextObject*> (&texture))
        object->releaseGraphicsResources();
}

FrameBuffer* GLGraphicsContext::createResampledFrameBuffer (const FrameBufferParameters& parameters, qel::Object* owner, const juce::String& name)
{
    // Held by a unique pointer until it is initialised, so that a failure deletes it. On success
    // the ownership passes to the caller, who ends it with destroyFrameBuffer.
    auto frameBuffer = std::make_unique<GLResampledFrameBuffer> (*this, name);
    if (! frameBuffer->initialize (parameters, owner))
        return nullptr;
    return frameBuffer.release();
}

FrameBuffer* GLGraphicsContext::createReferenceFrameBuffer (PixelBuffer& colour, PixelBuffer* depth, qel::Object* owner, const juce::String& name)
{
    // Receives the pool as its manager but is not taken from it: the caller owns the result and
    // passes it to destroyFrameBuffer, not to releaseManagedFrameBuffer.
    auto frameBuffer = std::make_unique<GLReferenceFrameBuffer> (*this, *frameBufferPool, owner, name);
    // Must precede create, as it holds the textures and derives from them the parameters that
    // create is given below. Textures that do not fit together give null without a log entry.
    if (! frameBuffer->initialize (colour, depth))
        return nullptr;
    juce::String reason;
    if (! frameBuffer->create (frameBuffer->getParameters(), reason))
    {
        logThrottled ("GLGraphicsContext::createReferenceFrameBuffer", "FrameBuffer creation: " + reason, referenceFrameBufferLogFrame, true);
        return nullptr;
    }
    return frameBuffer.release();
}

// For frame buffers the caller owns, from createResampledFrameBuffer and
// createReferenceFrameBuffer; pooled ones must not come here. The caller's pointer is set to null,
// so a second call with the same variable does nothing.
void GLGraphicsContext::destroyFrameBuffer (FrameBuffer*& frameBuffer)
{
    if (frameBuffer == nullptr)
        return;
    // A resampled frame buffer gets an explicit release before it is deleted; a GLFrameBuffer
    // releases its storage in its destructor.
    if (auto* resampled = dynamic_cast<GLResampledFrameBuffer*> (frameBuffer))
        resampled->release();
    delete frameBuffer;
    frameBuffer = nullptr;
}

std::shared_ptr<GLMultiContextFrameBuffer> GLGraphicsContext::createMultiContextFrameBuffer (const juce::String& name)
{
    // Tied to the registry through which releaseNativeContextObjects and collectGarbage reach the
    // frame buffer objects of each native context.
    return std::make_shared<GLMultiContextFrameBuffer> (name, *frameBufferRegistry);
}

GLSamplingParameters* GLGraphicsContext::getSamplingParameters (const SamplingParameters& parameters, bool mipmapped)
{
    // Points at a record the manager owns; the caller must not delete it.
    return &samplingParametersManager->getUpToDate (parameters, mipmapped);
}

std::shared_ptr<GLMultiContextBufferArray> GLGraphicsContext::getBufferArray (qel::BufferArray& array, BufferType::Value type, BufferUsage::Value usage)
{
    // Brings the OpenGL copy of array up to date before a draw, in one of two ways. While the
    // array and its entries are unchanged, just the buffers whose contents changed are refreshed.
    // Otherwise the attributes are set again from the shader interface, and those no longer fed
    // are removed. Entries must not be null, although an entry may lack a buffer.
    auto glArray = bufferArrayManager->find (array);
    // An entry's own edits (its buffer pointer, its layout) do not move the array's count.
    auto version = (std::int64_t) array.getNumChanges();
    // With an array count of 5 and entries at 2 and 3 the version is 10; an edit to one entry's
    // layout makes it 11 and so leads to the rebuild. Changes to the contents of a buffer are not
    // part of the sum and are checked buffer by buffer below.
    for (int i = 0; i < array.size(); ++i)
        version += (std::int64_t) array.get (i)->getNumChanges();
    if (glArray != nullptr && glArray->version == version)
    {
        // A buffer whose change count is the one it was last brought up to date with needs no
        // manager lookup. The pointer may have been retargeted silently: the target is cast to a
        // buffer again unless it is the object of last time, still of the same class.
        auto& checked = glArray->entryBuffers;
        // Keeps one record per entry at the same index, so that checked[i] can be used for each i
        // of the loop.
        checked.resize ((size_t) array.size());
        for (int i = 0; i < array.size(); ++i)
        {
            auto* entry = array.get (i);
            auto& last = checked[(size_t) i];
            const auto* target = entry->buffer.ObjectSharedPointer::get();
            // The address alone would not do: a new object can be made where a deleted one was.
            // Comparing the class as well keeps the stored buffer pointer from being used for an
            // object of another class.
            const bool sameTarget = target != nullptr && target == last.target && last.targetClass != nullptr && target->getClass() == last.targetClass;
            // Null when the entry points at nothing or at something that is no buffer; the entry
            // is then passed over.
            if (auto* buffer = sameTarget ? const_cast<qel::Buffer*> (last.buffer) : entry->getBuffer())
                if (last.buffer != buffer || last.changes != buffer->getNumChanges())
                {
                    // Passes the ready-made name, not the one with the attribute name that the
                    // rebuild composes, because joining strings would allocate memory during a
                    // draw.
                    bufferManager->get (*buffer, getBufferArrayName(), type, usage);
                    // Recorded after the manager has dealt with the buffer, so that the next draw
                    // with an equal change count skips the lookup.
                    last = { buffer, buffer->getClass(), buffer, buffer->getNumChanges() };
                }
        }
        return glArray;
    }
    // Reached for an array seen for the first time and for a known one that changed. The known one
    // keeps its object and has its attributes replaced below.
    if (glArray == nullptr)
    {
        glArray = std::make_shared<GLMultiContextBufferArray> (getBufferArrayName(), *bufferArrayRegistry);
        bufferArrayManager->insert (array, glArray);
    }

    // The attribute locations fed in this rebuild; what the OpenGL copy holds beyond them is
    // removed at the end.
    std::set<std::uint64_t> bound;
    // Empties the records so that none outlives a change of the entries. An entry skipped below
    // keeps an empty record, whose null target can never pass for the target of last time.
    glArray->entryBuffers.assign ((size_t) array.size(), {});
    for (int i = 0; i < array.size(); ++i)
    {
        auto* entry = array.get (i);
        const auto& attributeName = entry->layout.getName();
        const auto* attribute = shaderInterface.findAttribute (attributeName);
        // An entry the shaders have no attribute for, or whose attribute has no location, is left
        // out. The test also protects the casts below, where -1 would become a huge unsigned
        // location.
        if (attribute == nullptr || attribute->location == -1)
            continue;
        // Stays null for an entry without a buffer and is passed on like that; setAttribute then
        // decides whether the attribute counts as fed.
        std::shared_ptr<GLBuffer> glBuffer;
        if (auto* buffer = entry->getBuffer())
        {
            glBuffer = bufferManager->get (*buffer, glArray->getName() + ":" + attributeName, type, usage);
            glArray->entryBuffers[(size_t) i] = { buffer, buffer->getClass(), buffer, buffer->getNumChanges() };
        }
        // When this returns false the location is not noted as fed, so an attribute still held
        // there from an earlier layout is removed below, unless another entry has fed the same
        // location.
        if (glArray->setAttribute ((std::uint64_t) attribute->location, std::move (glBuffer), entry->layout))
            bound.insert ((std::uint64_t) attribute->location);
    }
    // An attribute the framework array no longer feeds must not keep reading its old buffer.
    std::vector<std::uint64_t> stale;
    // The locations are gathered first and removed afterwards, because removing from the container
    // during the walk could invalidate the iteration.
    for (auto& [index, attribute] : glArray->getAttributes())
        if (bound.count (index) == 0)
            stale.push_back (index);
    for (auto index : stale)
        glArray->removeAttribute (index);
    // Written last: if the rebuild is cut short by an exception, the old version stays and the
    // next draw rebuilds again.
    glArray->version = version;
    return glArray;
}

//==============================================================================
void GLGraphicsContext::describeMemoryUsage (qel::MemoryBlockDescription& parent)
{
    // Blocks start at size 0 and are filled before they are handed to parent; nothing here deletes
    // them, so parent has to take them over.
    auto* programs = new qel::MemoryBlockDescription ("Shader and Program", 0);
    shaderPrograms->describeMemoryUsage (*programs);
    parent.addSubBlock (programs);
    auto* buffers = new qel::MemoryBlockDescription ("Buffer", 0);
    bufferManager->describeMemoryUsage (*buffers);
    parent.addSubBlock (buffers);
    managers->describeMemoryUsage (parent);
    // Has to come after the blocks are added, since the size is worked out from them.
    parent.updateSizeFromSubBlocks();
}

//==============================================================================
namespace
{
// Takes the adapter over and returns it as a plain buffer once its storage exists. When the
// allocation fails, the adapter is destroyed on return and the caller gets null, so no buffer
// without storage is handed out.
std::unique_ptr<qel::Buffer> allocated (std::unique_ptr<GLBufferAdapter> adapter, std::uint64_t size, const void* data, BufferType::Value type, BufferUsage::Value usage)
{
    if (! adapter->getBuffer()->allocate (size, data, type, usage))
        return nullptr;
    return adapter;
}
} // namespace

std::unique_ptr<qel::Buffer> GLGraphicsContext::createBufferAdapterWithLayout (const juce::String& name, std::uint64_t size, const void* data, BufferType::Value type,
                                                                               BufferUsage::Value usage, const qel::BufferLayout& layout)
{
    // The adapter gets a copy of its own, so the caller may change or destroy layout afterwards.
    // The cast relies on clone returning an object of the class it was called on.
    auto* copy = static_cast<qel::BufferLayout*> (layout.clone (nullptr));
    return allocated (std::make_unique<GLBufferAdapter> (*this, *bufferManager, name, copy), size, data, type, usage);
}

std::unique_ptr<qel::Buffer> GLGraphicsContext::createBufferAdapter (const juce::String& name, std::uint64_t size, const void* data, BufferType::Value type,
                                                                     BufferUsage::Value usage)
{
    return allocated (std::make_unique<GLBufferAdapter> (*this, *bufferManager, name, nullptr), size, data, type, usage);
}

void GLGraphicsContext::releaseBuffer (const qel::Object* key)
{
    // The key serves to identify the record, as if the object had just been deleted; the cast
    // merely fits the signature of the handler. The same holds for releaseBufferArray.
    bufferManager->onObjectDeleted (const_cast<qel::Object*> (key));
}

void GLGraphicsContext::releaseBufferArray (const qel::Object* key)
{
    bufferArrayManager->onObjectDeleted (const_cast<qel::Object*> (key));
}

bool GLGraphicsContext::drawElements (qel::BufferArray& array, PrimitiveType::Value primitiveType, qel::Buffer& indexBuffer, int indexCount,
                                      IndexBufferType::Value indexType, int baseVertex)
{
    // The vertex buffers and the index buffer are brought up to date before the draw call that
    // reads them. Without an OpenGL index buffer nothing is drawn and the result is false.
    auto glArray = getBufferArray (array, BufferType::array, BufferUsage::dynamicDraw);
    auto glIndices = bufferManager->get (indexBuffer, getIndexBufferName(), BufferType::index, BufferUsage::dynamicDraw);
    if (glIndices == nullptr)
        return false;
    auto& functions = getFunctions();
    // Primitive restart is turned down in just one case: 32-bit indices in a buffer known not to
    // hold the largest index, 0xffffffff, which resetRenderState makes the restart index. Such a
    // buffer passes false; a 16-bit one passes true without being asked, as does a 32-bit one that
    // may hold that index.
    functions.choosePrimitiveRestart (indexType != IndexBufferType::uint32 || ! glIndices->holdsNoLargestIndex());
    return glArray->drawElements (functions, primitiveType, *glIndices, indexCount, indexType, baseVertex);
}

bool GLGraphicsContext::drawArrays (qel::BufferArray& array, PrimitiveType::Value primitiveType, int first, int count)
{
    auto glArray = getBufferArray (array, BufferType::array, BufferUsage::dynamicDraw);
    return glArray->drawArrays (getFunctions(), primitiveType, first, count);
}

bool GLGraphicsContext::drawElementsInstanced (qel::BufferArray& array, PrimitiveType::Value primitiveType, qel::Buffer& indexBuffer, int indexCount,
                                               IndexBufferType::Value indexType, int instanceCount, int baseVertex)
{
    auto glArray = getBufferArray (array, BufferType::array, BufferUsage::dynamicDraw);
    auto glIndices = bufferManager->get (indexBuffer, getIndexBufferName(), BufferType::index, BufferUsage::dynamicDraw);
    if (glIndices == nullptr)
        return false;
    auto& functions = getFunctions();
    functions.choosePrimitiveRestart (indexType != IndexBufferType::uint32 || ! glIndices->holdsNoLargestIndex());
    return glArray->drawElementsInstanced (functions, primitiveType, *glIndices, indexCount, indexType, instanceCount, baseVertex);
}

bool GLGraphicsContext::drawArraysInstanced (qel::BufferArray& array, PrimitiveType::Value primitiveType, int first, int count, int instanceCount)
{
    auto glArray = getBufferArray (array, BufferType::array, BufferUsage::dynamicDraw);
    return glArray->drawArraysInstanced (getFunctions(), primitiveType, first, count, instanceCount);
}

//==============================================================================
bool GLGraphicsContext::beginTransformFeedback (TransformFeedback& transformFeedback, PrimitiveType::Value primitiveType, bool rasterize)
{
    auto& functions = getFunctions();
    // begin, pause and resume fetch an up-to-date record, which may have to be set up first;
    // ending, counting and drawing merely look for an existing one.
    auto* record = transformFeedbackManager->getUpToDate (functions, transformFeedback);
    return record != nullptr && record->begin (functions, primitiveType, rasterize);
}

bool GLGraphicsContext::endTransformFeedback (TransformFeedback& transformFeedback)
{
    // A transform feedback without a record was never begun here, so there is nothing to end and
    // the result is false.
    auto* record = transformFeedbackManager->find (transformFeedback);
    return record != nullptr && record->end (getFunctions());
}

bool GLGraphicsContext::getTransformFeedbackCounts (TransformFeedback& transformFeedback, std::int64_t& generated, std::int64_t& written)
{
    // Without a record the call stops before the counts are touched, so the caller's variables
    // keep their values; drawCaptured sets its own to 0 for that reason.
    auto* record = transformFeedbackManager->find (transformFeedback);
    return record != nullptr && record->getVertexCounts (getFunctions(), generated, written);
}

bool GLGraphicsContext::pauseTransformFeedback (TransformFeedback& transformFeedback)
{
    auto& functions = getFunctions();
    auto* record = transformFeedbackManager->getUpToDate (functions, transformFeedback);
    return record != nullptr && record->pause (functions);
}

bool GLGraphicsContext::resumeTransformFeedback (TransformFeedback& transformFeedback)
{
    auto& functions = getFunctions();
    auto* record = transformFeedbackManager->getUpToDate (functions, transformFeedback);
    return record != nullptr && record->resume (functions);
}

bool GLGraphicsContext::drawTransformFeedback (TransformFeedback& transformFeedback, PrimitiveType::Value primitiveType)
{
    return drawCaptured (transformFeedback, primitiveType, false, 1);
}

bool GLGraphicsContext::drawTransformFeedbackInstanced (TransformFeedback& transformFeedback, PrimitiveType::Value primitiveType, int instanceCount)
{
    return drawCaptured (transformFeedback, primitiveType, true, instanceCount);
}

bool GLGraphicsContext::drawCaptured (TransformFeedback& transformFeedback, PrimitiveType::Value primitiveType, bool instanced, int instanceCount)
{
    // The array describes the captured vertices as attributes, and the record knows how many there
    // are; a draw needs both.
    auto* array = transformFeedback.getBufferArray();
    auto* record = transformFeedbackManager->find (transformFeedback);
    if (array == nullptr || record == nullptr)
        return false;
    auto& functions = getFunctions();
    // The draw of the record takes its vertices from whatever vertex array is bound, so the
    // binding has to come first.
    getBufferArray (*array, BufferType::array, BufferUsage::dynamicDraw)->bind (functions);
    const bool drawn = ! instanced ? record->draw (functions, primitiveType) : record->drawInstanced (functions, primitiveType, instanceCount);
    if (! drawn)
    {
        // When the record cannot draw by itself, the vertex count is read back. The written count
        // is used and not the generated one, because just the vertices that fitted were stored:
        // with 900 generated and room for 600, 600 are drawn. If the counts cannot be had, the 0
        // set here draws none.
        std::int64_t generated = 0, written = 0;
        getTransformFeedbackCounts (transformFeedback, generated, written);
        drawArrays (*array, primitiveType, 0, (int) written);
    }
    return true;
}

//==============================================================================
std::unique_ptr<GraphicsTimer> GLGraphicsContext::createTimer()
{
    // The timer is tied to the function table of the native context current now. The same goes for
    // createTime.
    return std::make_unique<GLGraphicsTimer> (getFunctions());
}

std::unique_ptr<GraphicsTime> GLGraphicsContext::createTime()
{
    return std::make_unique<GLGraphicsTime> (getFunctions());
}

//==============================================================================
void GLGraphicsContext::setColorMask (bool red, bool green, bool blue, bool alpha)
{
    getFunctions().setColorMask (red, green, blue, alpha);
}

std::array<bool, 4> GLGraphicsContext::getColorMask()
{
    return getFunctions().getColorMask();
}

void GLGraphicsContext::clearColor (float red, float green, float blue, float alpha)
{
    auto& functions = getFunctions();
    // The colour is given with straight alpha and cleared as premultiplied: red 1 with alpha 0.5
    // clears to red 0.5, alpha 0.5. The clear obeys the colour mask and, while it is on, the
    // scissor test.
    functions.setClearColor (red * alpha, green * alpha, blue * alpha, alpha);
    functions.gl.clear (GL_COLOR_BUFFER_BIT);
}

namespace
{
// Clears with depth writes on, putting the mask back when it was off.
void clearWithDepthWrites (GLFunctions& functions, GLbitfield mask)
{
    // OpenGL ignores a depth clear while depth writes are off, so the old depth values would
    // remain and hide later drawing. The mask is changed only when needed.
    if (functions.getDepthMask())
    {
        functions.gl.clear (mask);
        return;
    }
    functions.setDepthMask (true);
    functions.gl.clear (mask);
    functions.setDepthMask (false);
}
} // namespace

void GLGraphicsContext::clearDepth()
{
    clearWithDepthWrites (getFunctions(), GL_DEPTH_BUFFER_BIT);
}

void GLGraphicsContext::clearColorAndDepth (float red, float green, float blue, float alpha)
{
    auto& functions = getFunctions();
    functions.setClearColor (red * alpha, green * alpha, blue * alpha, alpha);
    clearWithDepthWrites (functions, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GLGraphicsContext::setDepthTest (bool lessTest, bool write)
{
    auto& functions = getFunctions();
    // A test that always passes and writes nothing is the test switched off: the same pixels, and a
    // software rasteriser then skips the depth buffer altogether. The function and the mask do
    // nothing while it is off, and are left as they are: changing them costs the driver a state
    // validation at the next draw.
    if (! lessTest && ! write)
    {
        functions.disable (GL_DEPTH_TEST);
        return;
    }
    functions.setDepthMask (write);
    // Writing without testing still needs the test switched on, since OpenGL writes no depth while
    // it is off; GL_ALWAYS then lets each fragment through. Testing without writing uses GL_LESS
    // with the mask off.
    functions.setDepthFunc (lessTest ? GL_LESS : GL_ALWAYS);
    functions.enable (GL_DEPTH_TEST);
}

void GLGraphicsContext::exchangeDepthTest (bool& previousLessTest, bool& previousWrite, bool lessTest, bool write)
{
    auto& functions = getFunctions();
    // With the test off, nothing is tested or written whatever the function and the mask say.
    const bool testing = functions.isEnabled (GL_DEPTH_TEST);
    // Read before the new state is set. Passing the two values back to setDepthTest later restores
    // the effect: with the test off both are false, which switches it off again. A depth function
    // other than GL_LESS is reported as no test.
    previousLessTest = testing && functions.getDepthFunc() == GL_LESS;
    previousWrite = testing && functions.getDepthMask();
    setDepthTest (lessTest, write);
}

void GLGraphicsContext::setCullingMode (CullingMode::Value mode)
{
    auto& functions = getFunctions();
    // Leaves the choice of face alone, since it has no effect while culling is off and is set
    // again whenever culling is switched on.
    if (mode == CullingMode::none)
    {
        functions.disable (GL_CULL_FACE);
        return;
    }
    functions.enable (GL_CULL_FACE);
    functions.setCullFace (mode == CullingMode::front ? GL_FRONT : GL_BACK);
}

void GLGraphicsContext::setWindingOrder (WindingOrder::Value order)
{
    getFunctions().setFrontFace (order == WindingOrder::clockwise ? GL_CW : GL_CCW);
}

bool GLGraphicsContext::isWindingOrderClockwise()
{
    return getFunctions().getFrontFace() == GL_CW;
}

void GLGraphicsContext::setLineSmoothing (bool enable, bool nicest)
{
    auto& functions = getFunctions();
    functions.setEnabled (GL_LINE_SMOOTH, enable);
    functions.setHint (GL_LINE_SMOOTH_HINT, nicest ? GL_NICEST : GL_FASTEST);
}

void GLGraphicsContext::setPointSize (double size)
{
    auto& functions = getFunctions();
    const auto range = functions.getPointSizeRange();
    // A size outside the driver's range is still drawn, limited to the nearest end: in a range of
    // 1 to 64, a size of 100 becomes 64. The warning comes once in the life of this context, so a
    // size set at each frame does not flood the log.
    if ((size < range[0] || size > range[1]) && ! pointSizeWarned)
    {
        pointSizeWarned = true;
        qel::getExecutionContext()->warning ("Point size " + juce::String (size, 2) + " exceed plateform limit [" + juce::String (range[0], 2) + ":" + juce::String (range[1], 2) + "]");
    }
    functions.setPointSize ((float) juce::jlimit ((double) range[0], (double) range[1], size));
}

GraphicsRectangle GLGraphicsContext::getViewport()
{
    return getFunctions().getViewport();
}

void GLGraphicsContext::setViewport (const GraphicsRectangle& rectangle)
{
    // Elements are x, y, width and height in OpenGL's order, with the origin at the lower left;
    // setScissor reads its rectangle the same way.
    getFunctions().setViewport (rectangle[0], rectangle[1], rectangle[2], rectangle[3]);
}

GraphicsRectangle GLGraphicsContext::getScissor()
{
    return getFunctions().getScissor();
}

void GLGraphicsContext::setScissor (const GraphicsRectangle& rectangle)
{
    getFunctions().setScissor (rectangle[0], rectangle[1], rectangle[2], rectangle[3]);
}

void GLGraphicsContext::setScissorTest (bool enable)
{
    getFunctions().setEnabled (GL_SCISSOR_TEST, enable);
}

void GLGraphicsContext::setBlending (BlendingEquation::Value colorEquation, BlendingEquation::Value alphaEquation, BlendingFactor::Value sourceColor,
                                     BlendingFactor::Value destinationColor, BlendingFactor::Value sourceAlpha, BlendingFactor::Value destinationAlpha)
{
    auto& functions = getFunctions();
    // Switches blending on along with the equations and factors, so one call gives the complete
    // blend state whatever was set before. Colour and alpha are configured separately.
    functions.enable (GL_BLEND);
    functions.setBlendEquationSeparate (toGLBlendingEquation (colorEquation), toGLBlendingEquation (alphaEquation));
    functions.setBlendFuncSeparate (toGLBlendingFactor (sourceColor), toGLBlendingFactor (destinationColor), toGLBlendingFactor (sourceAlpha),
                                    toGLBlendingFactor (destinationAlpha));
}

void GLGraphicsContext::disableBlending()
{
    getFunctions().disable (GL_BLEND);
}

bool GLGraphicsContext::getPixelStoreSwapBytes (bool pack)
{
    // pack selects the setting for reading pixels back from OpenGL; false means the one for
    // uploading them.
    return getFunctions().getPixelStore (pack, GLPixelStore::swapBytes) != 0;
}

void GLGraphicsContext::setPixelStoreSwapBytes (bool pack, bool value)
{
    getFunctions().setPixelStore (pack, GLPixelStore::swapBytes, value ? 1 : 0);
}

// Puts the states that drawing starts from back to known values. The depth function is set
// although the test is off, so that it is GL_LESS if the test is enabled on its own.
void GLGraphicsContext::resetRenderState()
{
    auto& functions = getFunctions();
    functions.setHint (GL_TEXTURE_COMPRESSION_HINT, GL_NICEST);
    functions.setDepthFunc (GL_LESS);
    functions.disable (GL_DEPTH_TEST);
    functions.disable (GL_BLEND);
    functions.enable (GL_PRIMITIVE_RESTART);
    // The largest 32-bit index ends a strip or fan and starts the next, so it cannot name a
    // vertex. drawElements decides for each index buffer whether restart is wanted.
    functions.setPrimitiveRestartIndex (0xffffffffu);
    // The attribute defaults below are set once; later calls reset just the states above.
    if (defaultVertexAttributesSet)
        return;
    const auto count = (size_t) std::max (0, functions.getMaxVertexAttributes());
    const auto& attributes = shaderInterface.attributes;
    for (size_t i = 0; i < count; ++i)
    {
        // The position in the interface's list is taken as the attribute location. With 16
        // locations and 10 attributes, locations 0 to 9 get the defaults of the interface and 10
        // to 15 get ones.
        const auto value = i < attributes.size() ? attributes[i].defaultValue : std::array<float, 4> { 1.0f, 1.0f, 1.0f, 1.0f };
        // This is the value a shader reads at a location whose attribute array is disabled, for
        // example because the buffer array drawn has no entry for it.
        functions.gl.vertexAttrib4f ((GLuint) i, value[0], value[1], value[2], value[3]);
    }
    defaultVertexAttributesSet = true;
}

// Switches off the features listed and the vertex attribute arrays, and returns the driver's
// number of attribute locations, which is how many arrays were disabled.
int GLGraphicsContext::disableRenderFeatures()
{
    auto& functions = getFunctions();
    for (auto capability : { GL_BLEND, GL_CULL_FACE, GL_DEPTH_TEST, GL_LINE_SMOOTH })
        functions.disable ((GLenum) capability);
    const int count = functions.getMaxVertexAttributes();
    // Which arrays are enabled is recorded in the vertex array object, so this changes the one
    // bound at the time of the call and no other.
    for (int i = 0; i < count; ++i)
        functions.disableVertexAttribArray ((GLuint) i);
    return count;
}

} // namespace graphics
