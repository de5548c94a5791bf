// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/PipeOutput/PipeGraphicsOutput.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Runtime/Service.h"
#include "Libraries/Graphics/Buffer/Color2dBufferRerefenceImage.h"
#include "Libraries/Graphics/Buffer/ColorBuffer.h"
#include "Libraries/Graphics/Context/GraphicsContext.h"
#include "Libraries/VimorSDK/Engine/RenderingService.h"
#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"

#include <juce_graphics/juce_graphics.h>
#include <map>

namespace vimor
{
namespace
{
/** The process-wide pipes, by output identifier. */
struct PipeRegistry
{
    // Renders a callback's picture into a frame buffer, reads it back through an encoder and
    // publishes it as an image that other code in the process can draw. An output must be opened
    // first, which attaches the graphics context and registers its pipe; each update then renders,
    // encodes and publishes. Publisher and readers meet in a process-wide registry, where each
    // pipe has two image slots, one to read and one to fill. The registry lock guards the map, the
    // entry lock guards the slots and the image lock guards reading a picture. Closing removes the
    // pipe before the GPU objects are released.
    struct Entry
    {
        std::mutex lock;
        int readable = 0;
        bool written = false;
        std::array<std::shared_ptr<LocalPipeGraphicsOutput::SharedImage>, 2> slots;
    };

    std::mutex lock;
    // Entries are shared, so one that a reader or publisher has just found stays alive when the
    // pipe is erased from the map.
    std::map<std::uint64_t, std::shared_ptr<Entry>> entries;

    static PipeRegistry& get()
    {
        static PipeRegistry registry;
        return registry;
    }

    // The registry lock is released on return, so callers take the entry's lock without holding
    // it. Code that needs both must lock the registry first, as registerPipe does.
    std::shared_ptr<Entry> find (std::uint64_t identifier)
    {
        std::lock_guard<std::mutex> guard (lock);
        auto it = entries.find (identifier);
        return it != entries.end() ? it->second : nullptr;
    }

    /** The readable slot of the pipe, or null. */
    std::shared_ptr<LocalPipeGraphicsOutput::SharedImage> findReadable (std::uint64_t identifier)
    {
        auto entry = find (identifier);
        if (entry == nullptr)
            return nullptr;
        // The slot pointer is copied under the lock; the caller can then use the image without
        // blocking the next publication.
        std::lock_guard<std::mutex> guard (entry->lock);
        return entry->slots[(size_t) entry->readable];
    }
};

// The search starts at the parent, so the object itself does not count. Without a registered class
// named "Engine" the answer is false.
bool hasEngineOwner (const qel::Object& object)
{
    auto* engineClass = qel::findClassByName ("Engine");
    if (engineClass == nullptr)
        return false;
    for (auto* owner = object.getParent(); owner != nullptr; owner = owner->getParent())
        if (owner->getClass() != nullptr && owner->getClass()->inheritsFrom (engineClass))
            return true;
    return false;
}
} // namespace

//==============================================================================
void PipeGraphicsOutput::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&PipeGraphicsOutput::bounds, "PixelRectangle", "bounds");
    c.variable (&PipeGraphicsOutput::visible, "Boolean", "visible");
}

PipeGraphicsOutput::PipeGraphicsOutput (qel::Class* cls) : GraphicsOutput (cls)
{
    qel::parentDeclaredMembers (*this);
}

glm::ivec2 PipeGraphicsOutput::getSize() const
{
    return { bounds.getSize().getWidth(), bounds.getSize().getHeight() };
}

//==============================================================================
RasterizedPipeGraphicsOutput::RasterizedPipeGraphicsOutput (qel::Class* cls) : PipeGraphicsOutput (cls)
{
    frameBufferRenderer.getParameters().addRenderTargetForPixelFormat (graphics::RenderTargetType::pixel2dBuffer, getPipePixelFormat(),
                                                                       graphics::CubeFace::positiveX);
}

RasterizedPipeGraphicsOutput::~RasterizedPipeGraphicsOutput()
{
    frameBufferRenderer.release();
    encoder.reset();
}

// The render target and the encoder both take their format from here, which keeps the two in
// agreement.
graphics::PixelFormat RasterizedPipeGraphicsOutput::getPipePixelFormat()
{
    return graphics::PixelFormat (graphics::PixelColorSpace::bgra, graphics::PixelFormat::premultipliedAlpha | graphics::PixelFormat::bottomToTop,
                                  graphics::PixelSubSampling::none, 0, graphics::PixelCompression::none);
}

bool RasterizedPipeGraphicsOutput::open (qel::ExecutionContext&)
{
    if (! hasEngineOwner (*this))
        return false;
    // The context comes from the service of the calling thread, so opening fails on a thread whose
    // current service is not a rendering service.
    auto* service = dynamic_cast<RenderingService*> (qel::getCurrentService());
    return attachGraphicsContext (service != nullptr ? service->graphicsContext.get() : nullptr);
}

bool RasterizedPipeGraphicsOutput::attachGraphicsContext (graphics::GraphicsContext* context)
{
    if (context == nullptr)
        return false;
    frameBufferRenderer.initialize (context, this, "Rasterized Pipe", false);
    encoder.setSources (this, context);
    return true;
}

void RasterizedPipeGraphicsOutput::close (qel::ExecutionContext&)
{
    frameBufferRenderer.release();
    resetEncoder();
}

void RasterizedPipeGraphicsOutput::resetEncoder()
{
    encoder.reset();
}

// Produces at most one frame per call. A hidden callback or a zero size returns before any
// drawing, so readers keep what was published before. Without a callback the frame is still
// cleared to transparent and goes on to the encoder.
void RasterizedPipeGraphicsOutput::update (graphics::GraphicsContext& context)
{
    auto* outputCallback = callback.get();
    if (outputCallback != nullptr && ! outputCallback->isVisible())
        return;
    const auto size = getSize();
    if (size.x == 0 || size.y == 0)
        return;
    frameBufferRenderer.setResolution (size.x, size.y);
    context.resetRenderState();
    // Set by prepareFrameBuffer when it makes a new frame buffer. It then restarts the encoder and
    // asks for a synchronous encode.
    bool created = false;
    if (frameBufferRenderer.prepareFrameBuffer (&created))
    {
        frameBufferRenderer.beginRender ({ 0.0f, 0.0f, 0.0f, 0.0f }, true);
        if (outputCallback != nullptr)
            outputCallback->render (context, *this);
        frameBufferRenderer.finishRender (frameBufferRenderer.getLastRenderStamp() + 1);
    }
    if (created)
        resetEncoder();
    if (frameBufferRenderer.getOutputs().empty() || frameBufferRenderer.getOutputs()[0] == nullptr)
        return;
    encoder.prepare (getPipePixelFormat(), size.x, size.y, graphics::GammaValue (2.2));
    // The first frame after a resize is encoded synchronously, so that it is not lost.
    const auto buffers = encoder.encode (frameBufferRenderer.getOutputs()[0].get(), frameBufferRenderer.getGamma(), created);
    // The encoder may return no buffer, in which case nothing is published in this update.
    if (! buffers.empty() && buffers[0] != nullptr)
        publishFrame (*buffers[0], (int) frameBufferRenderer.getLastRenderStamp());
}

//==============================================================================
LocalPipeGraphicsOutput::LocalPipeGraphicsOutput() : RasterizedPipeGraphicsOutput (staticMetaClass)
{
}

// The pipe is erased here as well as in close, so an output destroyed while open leaves no entry
// behind. Erasing an identifier that is not in the map does nothing.
LocalPipeGraphicsOutput::~LocalPipeGraphicsOutput()
{
    auto& registry = PipeRegistry::get();
    std::lock_guard<std::mutex> guard (registry.lock);
    registry.entries.erase (getPipeIdentifier());
}

// This is the registry key, so it must give the same value when the pipe is registered, published
// to and erased.
std::uint64_t LocalPipeGraphicsOutput::getPipeIdentifier() const
{
    // Outputs outside an object space have no identifier: their address stands for it.
    return getUid() != 0 ? getUid() : (std::uint64_t) reinterpret_cast<std::uintptr_t> (this);
}

bool LocalPipeGraphicsOutput::open (qel::ExecutionContext& context)
{
    // The base class goes first, so a pipe is registered only once a graphics context is attached.
    if (! RasterizedPipeGraphicsOutput::open (context))
        return false;
    registerPipe();
    return true;
}

// Starts the pipe afresh, reusing an entry that already exists under the identifier. Both slots
// get a blank image, so a reader of a registered pipe finds a slot even before the first frame.
void LocalPipeGraphicsOutput::registerPipe()
{
    auto& registry = PipeRegistry::get();
    std::lock_guard<std::mutex> guard (registry.lock);
    auto& entry = registry.entries[getPipeIdentifier()];
    if (entry == nullptr)
        entry = std::make_shared<PipeRegistry::Entry>();
    // A reader may already hold an existing entry, and the registry lock alone does not keep it
    // away from the slots.
    std::lock_guard<std::mutex> entryGuard (entry->lock);
    entry->readable = 0;
    entry->written = false;
    for (auto& slot : entry->slots)
        slot = std::make_shared<SharedImage>();
}

void LocalPipeGraphicsOutput::close (qel::ExecutionContext& context)
{
    {
        // The inner block ends the registry lock before the base class releases its GPU objects,
        // so other pipes are not held up meanwhile.
        auto& registry = PipeRegistry::get();
        std::lock_guard<std::mutex> guard (registry.lock);
        registry.entries.erase (getPipeIdentifier());
    }
    RasterizedPipeGraphicsOutput::close (context);
}

// Fails when the pipe is not registered. The frame number passed in is ignored; publications are
// counted here instead.
bool LocalPipeGraphicsOutput::publishFrame (graphics::Color2dBuffer& buffer, int)
{
    auto entry = PipeRegistry::get().find (getPipeIdentifier());
    if (entry == nullptr)
        return false;
    // Each frame goes into a new shared image, so a reader still holding an earlier slot keeps
    // its frame. The previous publication becomes readable and this one takes the other slot:
    // readers stay one publication behind and their frame numbers never go back.
    auto published = std::make_shared<SharedImage>();
    // The pixels are copied before the entry's lock is taken, so readers wait only for the slot
    // exchange.
    published->image = std::make_unique<juce::Image> (graphics::copyToJuceImage (buffer));
    published->frameNumber = ++publishedFrames;
    std::lock_guard<std::mutex> guard (entry->lock);
    // After registration, frame 1 goes into slot 1 while readers stay on the blank slot 0. Frame 2
    // makes slot 1 readable and goes into slot 0; frame 3 makes slot 0 readable and goes into slot
    // 1.
    if (entry->written)
        entry->readable = 1 - entry->readable;
    entry->written = true;
    entry->slots[(size_t) (1 - entry->readable)] = std::move (published);
    return true;
}

int LocalPipeGraphicsOutput::getLatestFrameNumber()
{
    return getLatestFrameNumber (getPipeIdentifier());
}

// Needs only the identifier, not the output object; an unregistered one answers 0. The number
// belongs to the readable slot, so it is that of the publication before the newest.
int LocalPipeGraphicsOutput::getLatestFrameNumber (std::uint64_t identifier)
{
    auto slot = PipeRegistry::get().findReadable (identifier);
    if (slot == nullptr)
        return 0;
    std::lock_guard<std::mutex> guard (slot->lock);
    return slot->frameNumber;
}

int LocalPipeGraphicsOutput::drawLatestFrame (juce::Graphics& g, int x, int y)
{
    auto slot = PipeRegistry::get().findReadable (getPipeIdentifier());
    if (slot == nullptr)
        return 0;
    // The image stays locked while it is drawn. A publication can still go ahead, because it
    // replaces the slot's pointer and leaves this image alone.
    std::lock_guard<std::mutex> guard (slot->lock);
    // A blank slot draws nothing, yet its number is still returned. The final false makes JUCE
    // draw the image's own colours instead of using its alpha as a mask for the current brush.
    if (slot->image != nullptr && slot->image->isValid())
        g.drawImageAt (*slot->image, x, y, false);
    return slot->frameNumber;
}

} // namespace vimor
