// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Engine/RenderingEngine/RenderingEngine.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/ObjectCast.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Runtime/Service.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/Graphics/Context/GraphicsContext.h"
#include "Libraries/VimorSDK/Engine/Device/VideoOutputDevice.h"
#include "Libraries/VimorSDK/Engine/RenderingEngine/RenderingEngineGraphicsOutputCallback.h"
#include "Libraries/VimorSDK/File/DataRootDirectory.h"
#include "Libraries/VimorSDK/Type/PolygonMath.h"

namespace vimor
{
namespace
{
// Calls of updateStatistics in this process.
std::uint64_t statisticsUpdates = 0;

// With both sides within 16384 the pixel limit holds too, since 16384 × 16384 is exactly
// 268435456. updateWindowGlobalBounds and updateGraphicsOutputCallbacks both go through here, so
// computed and hand-entered sizes obey the same limits.
glm::ivec2 fitWindowSize (glm::ivec2 size)
{
    return fitSizeToLimits (size, { RenderingEngine::maximumWindowSide, RenderingEngine::maximumWindowSide }, RenderingEngine::maximumWindowPixels);
}
} // namespace

RenderingEngine* RenderingEngine::create()
{
    // The instance is initialised from the default object of Engine, not of a class of its own,
    // because RenderingEngine has no meta-class.
    auto* engineClass = qel::classOf<Engine>();
    auto* prototype = engineClass->getDefaultObject();
    auto* engine = new RenderingEngine();
    engine->enableReferenceCounting();
    engineClass->initializeInstance (engine, prototype);
    // Whatever initialisation did to the change count, the new engine starts from zero.
    engine->setNumChanges (0);
    return engine;
}

void RenderingEngine::update (graphics::GraphicsContext& context, FrameInformation& frame)
{
    // Done before updateGraphicsOutputCallbacks, which copies the configured bounds to the open
    // windows, so a moved or resized output reaches its window within the same update.
    if (configuration.general.autoWindowGlobalBounds.getValue())
        updateWindowGlobalBounds();
    updateDevices (frame);
    if (configurationChanged)
    {
        synchronizeDevices();
        // Cleared after the call, so configuration changes made during synchronizeDevices do not
        // request another synchronisation on the next update.
        configurationChanged = false;
    }
    updateGraphicsOutputCallbacks();
    renderingContext.updateElements();
    context.beginFrame ((std::uint64_t) frame.getNumber());
    const auto& usage = context.getCardProperties().videoRamUsage;
    // The figures are written only when they differ, which spares the variable a change on every
    // frame.
    if (! usage.equals (graphicsCardProperties.videoRamUsage))
        usage.copyTo (graphicsCardProperties.videoRamUsage);
    updateStatistics (context);
}

//==============================================================================
std::array<int, 4> RenderingEngine::getVideoOutputRectangle (const Device* device)
{
    if (device == nullptr)
        return { 0, 0, 0, 0 };
    // The class name is compared exactly, so a class derived from either of these two yields the
    // zero rectangle.
    const auto className = device->getClass()->getName();
    if (className != "StandardVideoOutputDevice" && className != "OndrelVideoOutputDevice")
        return { 0, 0, 0, 0 };
    // A variable that is missing or of another type leaves its two numbers at zero. Without a
    // resolution the size stays 0 × 0, and updateWindowGlobalBounds then skips the device.
    std::array<int, 4> rectangle { 0, 0, 0, 0 };
    if (auto* position = qel::dynamicCast<qel::PixelPoint> (device->findVariable ("position")))
        rectangle[0] = position->getX(), rectangle[1] = position->getY();
    if (auto* resolution = qel::dynamicCast<ImageResolution> (device->findVariable ("resolution")))
        rectangle[2] = resolution->getSize().x, rectangle[3] = resolution->getSize().y;
    return rectangle;
}

void RenderingEngine::updateWindowGlobalBounds()
{
    auto& windows = configuration.graphicsWindows;
    if (windows.size() == 0)
        return;
    int left = 0, top = 0, right = 0, bottom = 0;
    auto add = [&] (qel::OwnedVector<VideoOutputDeviceConfiguration>& outputs) {
        for (int i = 0; i < outputs.size(); ++i)
        {
            auto* device = outputs.get (i)->getDevicePointer();
            if (device == nullptr || device->mute.getValue())
                continue;
            const auto r = getVideoOutputRectangle (device);
            if (r[2] <= 0 || r[3] <= 0)
                continue;
            // The first usable rectangle replaces the empty union instead of being merged with it,
            // otherwise the origin would always be included. Outputs at (1920, 0) of 1920 × 1080
            // and at (3840, 0) of 1280 × 720 give left 1920, right 5120 and bottom 1080, so 3200 ×
            // 1080; merging with the initial zeros would give a width of 5120.
            if (right - left <= 0 || bottom - top <= 0)
                left = r[0], top = r[1], right = r[0] + r[2], bottom = r[1] + r[3];
            else
                left = juce::jmin (left, r[0]), top = juce::jmin (top, r[1]), right = juce::jmax (right, r[0] + r[2]), bottom = juce::jmax (bottom, r[1] + r[3]);
        }
    };
    add (configuration.additionalVideoOutputs);
    add (configuration.builtinVideoOutputs);

    const auto fitted = fitWindowSize ({ right - left, bottom - top });
    auto& bounds = windows.get (0)->bounds;
    // With no usable output the window keeps its position and only its size drops to zero.
    if (fitted.x <= 0 || fitted.y <= 0)
    {
        const auto& position = bounds.getPosition();
        const qel::PixelRectangle empty (position.getX(), position.getY(), 0, 0);
        if (! empty.equals (bounds))
        {
            qel::VolatileTransactionBuilder transaction (bounds);
            empty.copyTo (bounds);
        }
        return;
    }
    const qel::PixelRectangle united (left, top, fitted.x, fitted.y);
    // The union is recomputed on every update while automatic bounds are on, so the transaction is
    // opened only when the result really differs.
    if (! united.equals (bounds))
    {
        qel::VolatileTransactionBuilder transaction (bounds);
        united.copyTo (bounds);
    }
}

void RenderingEngine::updateGraphicsOutputCallbacks()
{
    auto* diffused = currentlyDiffusedLayerGenerator.get();
    auto* root = findDataRootDirectory (this);
    auto* sessionProject = root != nullptr ? root->getSessionProject() : nullptr;
    auto& entries = configuration.graphicsWindows;
    for (int i = 0; i < graphicsWindows.size(); ++i)
    {
        auto* window = graphicsWindows.get (i);
        auto* callback = dynamic_cast<RenderingEngineGraphicsOutputCallback*> (window->callback.get());
        // A window without a callback, or with one of another kind, gets a new one; later updates
        // find it here and only refresh its pointers.
        if (callback == nullptr)
        {
            callback = new RenderingEngineGraphicsOutputCallback (this);
            window->callback.set (callback, true);
        }
        // Both pointers are refreshed each time because the callback renders the project when
        // there is one and the composition otherwise. Without a data root or session project the
        // null set here selects the composition.
        callback->projectCallback.project.set (sessionProject, false);
        callback->compoCallback.layerGenerator.set (diffused, false);

        // Windows and entries are paired by index. A window beyond the last entry still has its
        // callback but keeps its own configuration.
        if (i >= entries.size())
            continue;
        auto* entry = entries.get (i);
        auto& own = window->configuration;
        if (own.getName() != entry->getName())
            own.setName (entry->getName());

        const auto [width, height] = entry->bounds.getSize().getDimensions();
        const auto fitted = fitWindowSize ({ width, height });
        const auto& position = entry->bounds.getPosition();
        const qel::PixelRectangle limited (position.getX(), position.getY(), fitted.x, fitted.y);
        // An oversized entry is corrected in the configuration itself, so the stored bounds and
        // those given to the window agree.
        if (! limited.equals (entry->bounds))
        {
            qel::VolatileTransactionBuilder transaction (entry->bounds);
            limited.copyTo (entry->bounds);
        }
        if (! limited.equals (own.bounds))
            limited.copyTo (own.bounds);
        if (! own.verticalSynchronization.equals (entry->verticalSynchronization))
            entry->verticalSynchronization.copyTo (own.verticalSynchronization);
        if (own.ejectMouseCursor.getValue() != entry->ejectMouseCursor.getValue())
            own.ejectMouseCursor.setValue (entry->ejectMouseCursor.getValue(), true);
        // Full screen follows the output switch, and only when that switch changes; otherwise the
        // window's full-screen setting is left as it is.
        if (own.enableOutput.getValue() != entry->enableOutput.getValue())
        {
            own.enableOutput.setValue (entry->enableOutput.getValue(), true);
            own.graphicsDeviceParameters.fullScreen.setValue (entry->enableOutput.getValue(), true);
        }
    }
}

void RenderingEngine::updateStatistics (graphics::GraphicsContext& context)
{
    // The counter is incremented before the test, so calls 1 to 49 return here and call 50 is the
    // first to refresh the figures.
    if (++statisticsUpdates % 50 != 0)
        return;
    if (configuration.general.onAir.getValue())
    {
        // The name doubles as a marker: once the block is called "On Air", further refreshes leave
        // it untouched until the engine goes off air and the tree replaces it.
        if (memoryBlockDescription.identifier.getValue() != "On Air")
            qel::MemoryBlockDescription ("On Air", 0).copyTo (memoryBlockDescription);
        return;
    }
    qel::MemoryBlockDescription root ("GPU Memory", 0);
    context.describeMemoryUsage (root);
    auto* windowBlock = new qel::MemoryBlockDescription ("Window Frame Buffer", 0);
    for (int i = 0; i < graphicsWindows.size(); ++i)
    {
        auto* block = new qel::MemoryBlockDescription ({}, 0);
        graphicsWindows.get (i)->describeMemoryUsage (*block);
        windowBlock->addSubBlock (block);
    }
    // The window total is computed before the root's, which has to include it.
    windowBlock->updateSizeFromSubBlocks();
    root.addSubBlock (windowBlock);
    root.updateSizeFromSubBlocks();
    // The tree is built in a local object and copied once complete, so memoryBlockDescription is
    // not filled piece by piece.
    root.copyTo (memoryBlockDescription);
}

void RenderingEngine::updateFilePreviewsTask()
{
    // The class is looked up by name, so where it is not registered the setting simply has no
    // effect.
    auto* previewClass = qel::findClassByName ("ComputeFilePreviewsTask");
    if (previewClass == nullptr)
        return;
    auto& children = tasks.tasks;
    qel::Task* existing = nullptr;
    // The search stops at the first match and accepts derived classes. Calling this again with an
    // unchanged setting therefore neither adds a second task nor removes anything.
    for (int i = 0; i < children.size() && existing == nullptr; ++i)
        if (auto* child = children.get (i); child != nullptr && child->getClass()->inheritsFrom (previewClass))
            existing = child;

    const bool wanted = configuration.general.enableAutomaticPreviews.getValue();
    if (wanted && existing == nullptr)
    {
        if (auto* task = qel::dynamicCast<qel::Task> (previewClass->createObject (nullptr)))
            children.append (task, true);
    }
    else if (! wanted && existing != nullptr)
    {
        children.remove (existing, true);
    }
}

//==============================================================================
void RenderingEngine::childChanged (qel::Object* child, qel::Object* variable)
{
    auto& network = configuration.network;
    if (variable == &flushUnreferencedObjects)
    {
        // The graphics context releases objects when their last reference goes; nothing is pending.
    }
    else if (child == &configuration)
    {
        auto& general = configuration.general;
        // Changes under the general settings and the graphics windows do not concern the devices.
        // The exclusion also matters because update itself writes window bounds, which would
        // otherwise trigger a device synchronisation.
        if (! qel::isDescendantOf (variable, &general, false) && ! qel::isDescendantOf (variable, &configuration.graphicsWindows, false))
            configurationChanged = true;
        if (variable == &general.enableAutomaticPreviews)
            updateFilePreviewsTask();
        if (variable == &network.enableVimorNet || variable == &network.runServer)
        {
            if (auto* service = qel::getCurrentService())
            {
                auto& context = service->getExecutionContext();
                // Either switch leads here, and shouldRunServer decides on the resulting state.
                // The isRunning tests keep a running server from being started twice or a stopped
                // one from being stopped again, and a start also needs the service's thread to be
                // running.
                if (network.shouldRunServer())
                {
                    if (! server.isRunning() && service->isThreadRunning())
                        server.start (context);
                }
                else if (server.isRunning())
                {
                    server.stop (context);
                }
            }
        }
        else if (qel::isDescendantOf (variable, &network.address, false) && server.isRunning())
        {
            if (auto* context = qel::getExecutionContext())
            {
                // A running server is restarted so that it takes up the changed address; a stopped
                // one needs nothing, as this branch is entered only while it runs.
                server.stop (*context);
                server.start (*context);
            }
            if (auto* root = findDataRootDirectory (this))
            {
                auto& port = root->configuration.localServerPort;
                qel::VolatileTransactionBuilder transaction (root->configuration);
                // The data root's configuration is given the same local port, so that its value
                // follows the server's.
                port.setValue (network.address.localPort.getValue(), true);
            }
        }
    }
    else if (variable == &invalidateConfiguration)
    {
        // Outputs configurations are applied by a factory answering to "Ondrel Video Output";
        // none of the engine's own factories does.
    }
    else if (child == &remoteDeviceIdentifiers)
    {
        configurationChanged = true;
    }
    // Reached from every branch, including the two empty ones, so the base class sees each change
    // after the reactions above.
    Engine::childChanged (child, variable);
}

} // namespace vimor
