// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Engine/RenderingService.h"

#include "Libraries/Framework/Object/Library.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/Issue.h"
#include "Libraries/Framework/Startup/Program.h"
#include "Libraries/Graphics/Context/ShaderInterface.h"
#include "Libraries/Graphics/Linux/EGLGraphicsDevice.h"
#include "Libraries/Graphics/Linux/X11GraphicsDevice.h"
#include "Libraries/Graphics/Native/NativeGraphicsContext.h"
#include "Libraries/Graphics/Native/NativeGraphicsContextManager.h"
#include "Libraries/Graphics/Native/ScopedNativeGraphicsContext.h"
#include "Libraries/Graphics/OpenGL/GLGraphicsContext.h"
#include "Libraries/Graphics/Output/GraphicsWindow.h"
#include "Libraries/VimorSDK/Element/PluginLibrary.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/Engine/RenderingEngine/RenderingEngine.h"
#include "Libraries/VimorSDK/Engine/VimorProgram.h"

#include <mutex>

namespace vimor
{
namespace
{
// Runs the engine's rendering from start-up to shutdown, either with windows or windowless on a
// hidden context. Start-up builds the engine, the native device, its windows or hidden context,
// the graphics context, the standard resources and the devices, in that order, because each stage
// uses earlier ones. Each step then synchronises, updates and renders one frame, and shutdown
// takes the stages down while a native context is still there to release graphics objects. The
// engine is the root object of engineSpace, and most methods reach it through getEngine. The
// initialized flag keeps step from rendering outside the span between start-up and shutdown.
std::mutex standardResourcesFunctionsLock;
// One set of functions shared by all services of the process. It is read and written as a whole,
// under the lock above.
RenderingService::StandardResourcesFunctions standardResourcesFunctions;
} // namespace

void RenderingService::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&RenderingService::engineSpace, "ObjectSpace", "engineSpace");
    c.variable (&RenderingService::dataSpace, "ObjectSpace", "dataSpace");
    c.variable (&RenderingService::graphicsContext, "OwnedPointer(GraphicsContext)", "graphicsContext");
    c.variable (&RenderingService::standardResources, "OwnedPointer(Object)", "standardResources");
}

RenderingService::RenderingService() : RenderingService (false)
{
}

RenderingService::RenderingService (bool isWindowless)
    : qel::Service ("rendering"), engineSpace ("engine"), dataSpace ("data"), windowless (isWindowless)
{
    qel::parentDeclaredMembers (*this);
}

// Data goes before the engine, the same order as in finalizeThread.
RenderingService::~RenderingService()
{
    dataSpace.clear();
    engineSpace.clear();
}

// Windowless, initializeThread runs on the calling thread, so start-up is over when this returns,
// and isThreadRunning then tells whether it succeeded. The caller must drive step itself, on that
// same thread, because the native context is current per thread.
bool RenderingService::start()
{
    if (windowless)
        initializeThread();
    else
        qel::Service::start();
    return true;
}

// Windowless, the teardown runs on the calling thread and timeoutMs plays no part.
void RenderingService::stop (int timeoutMs)
{
    if (windowless)
        finalizeThread();
    else
        qel::Service::stop (timeoutMs);
}

// Reports the initialized flag rather than the state of a thread, so it also works windowless. It
// turns true at the end of a successful initializeThread and false as soon as finalizeThread
// begins.
bool RenderingService::isThreadRunning()
{
    return initialized;
}

// Null while the space has no root or when the root is not an Engine, so callers that can run
// before start-up or after a failure check the result.
Engine* RenderingService::getEngine() const
{
    return dynamic_cast<Engine*> (engineSpace.getRootObject());
}

qel::Object* RenderingService::getDataRoot() const
{
    return dataSpace.getRootObject();
}

// The context that graphics work outside a particular window runs on. It is null when the hidden
// context could not be created, or when there is no device or main window.
graphics::NativeGraphicsContext* RenderingService::getMainNativeContext() const
{
    if (windowless)
        return hiddenContext;
    if (nativeDevice != nullptr)
        if (auto* window = nativeDevice->getMainWindow())
            return window->getNativeContext();
    return nullptr;
}

graphics::ShaderInterface RenderingService::makeShaderInterface()
{
    graphics::ShaderInterface shaderInterface;
    const std::array<float, 4> ones { 1.0f, 1.0f, 1.0f, 1.0f }, zeros { 0.0f, 0.0f, 0.0f, 0.0f };
    int location = 0;
    // The position in this list is the attribute's location: position is 0, normal 1 and age 12.
    // Inserting or moving a name therefore shifts the locations of those after it, and shaders or
    // vertex data with fixed locations would no longer match.
    for (const char* name : { "position", "normal", "color", "texCoord", "velocity", "seed", "life", "tangent", "bitangent", "mask", "scale", "rotation", "age" })
    {
        const juce::String attribute (name);
        shaderInterface.attributes.push_back ({ attribute, location++, attribute == "normal" || attribute == "life" ? zeros : ones });
    }
    // Gives color0 to color3 the locations 0 to 3.
    for (int i = 0; i < 4; ++i)
        shaderInterface.fragmentOutputs.push_back ({ "color" + juce::String (i), i, {} });
    shaderInterface.text = "Common.kglsl";
    return shaderInterface;
}

// Returns true only once the graphics context exists and the devices are initialised. The engine
// becomes the root of engineSpace early, because the helpers called further down fetch it through
// getEngine.
bool RenderingService::initializeThread()
{
    if (! qel::Service::initializeThread())
        return false;

    auto& context = executionContext;
    auto* program = qel::getProgram();
    auto* engine = RenderingEngine::create();
    // Without a program the engine keeps its default configuration. If loading fails, the engine
    // is not yet in engineSpace, so it has to be deleted by hand.
    if (program != nullptr && ! program->loadConfiguration (context, "Engine", engine->configuration))
    {
        delete engine;
        return false;
    }
    if (auto* vimorProgram = dynamic_cast<VimorProgram*> (program))
    {
        vimorProgram->configureEngine (*this, *engine);
        VimorProgram::configureNetworkSecurity (context, *engine);
    }
    engine->updateFilePreviewsTask();

    engine->systemStats.update();
    engineSpace.setRootObject (*engine, false);

    auto& configuration = engine->configuration;
    if (configuration.general.disableAeroOnStartup.getValue())
        disableDesktopComposition();

    // From here on, issues reported to the context are also collected in engine->issues, where
    // copyLastIssueToStatus looks for the reason of a failed start. The view refers to the engine,
    // so it must be detached before engineSpace is cleared.
    issueView = new qel::ToGroupIssueExecutionContextView (engine->issues);
    context.addView (issueView);
    context.beginSection ("Starting service");

    auto& contextConfiguration = configuration.general.graphicsContextConfiguration;
    // Must come before the device is made, since the pool size is passed to its constructor.
    if (windowless)
        contextConfiguration.offscreenContextPoolSize.setValue (0, true);

    if (windowless)
        nativeDevice = std::make_unique<graphics::EGLGraphicsDevice> (contextConfiguration.offscreenContextPoolSize);
    else
        nativeDevice = std::make_unique<graphics::X11GraphicsDevice> (contextConfiguration.offscreenContextPoolSize);

    if (windowless)
    {
        // A missing hidden context does not return at once. getMainNativeContext then gives null,
        // so created stays empty below and the start ends in releaseAfterFailedStart.
        auto* manager = nativeDevice->getNativeContextManager();
        hiddenContext = manager != nullptr ? manager->createOffscreenContext() : nullptr;
        if (hiddenContext == nullptr)
            context.error ("Could not create the hidden graphics context");
    }
    else if (! createGraphicsWindows (context, configuration.graphicsWindows))
    {
        copyLastIssueToStatus();
        destroyGraphicsOutputs (context); // later windows that did open go before their device
        nativeDevice.reset();
        context.endSection();
        return false;
    }

    const juce::String cardName = configuration.graphicsWindows.size() > 0 ? configuration.graphicsWindows.get (0)->graphicsCard.getValue() : juce::String();

    // OpenGL needs a current native context, so the graphics context is made inside the scope of
    // the main one. It stays empty when there is no main context or manager, when the context
    // cannot be made current, or when creation itself fails.
    std::unique_ptr<graphics::GLGraphicsContext> created;
    if (auto* main = getMainNativeContext())
        if (auto* manager = nativeDevice->getNativeContextManager())
        {
            graphics::ScopedNativeGraphicsContext scope (*manager, main);
            if (scope.isMadeCurrent())
                created = createGraphicsContext (context, cardName);
        }

    bool result = false;
    if (created != nullptr)
    {
        auto* manager = nativeDevice->getNativeContextManager();
        // The card properties are copied before release() hands the context over, since created is
        // empty from then on.
        engine->graphicsCardProperties.setClass (created->getCardProperties().getClass());
        created->getCardProperties().copyTo (engine->graphicsCardProperties);
        graphicsContext.set (created.release(), false);
        {
            graphics::ScopedNativeGraphicsContext scope (*manager, getMainNativeContext());
            createStandardResources();
        }
        // Libraries are told once the standard resources exist, so they can use them.
        // finalizeThread mirrors this by telling them before it releases the resources.
        notifyRenderingServiceStart (qel::getTopLevelLibrary(), *graphicsContext.get());
        initializeDevices (*engine);
        // The devices now follow the configuration: its changes so far need no re-synchronisation.
        if (auto* renderingEngine = dynamic_cast<RenderingEngine*> (engine))
            renderingEngine->configurationChanged = false;
        // Set last: until then, step does no more than the base class's step.
        initialized = true;
        result = true;
    }
    else
    {
        releaseAfterFailedStart();
    }

    context.endSection();
    return result;
}

std::unique_ptr<graphics::GLGraphicsContext> RenderingService::createGraphicsContext (qel::ExecutionContext& context, const juce::String& cardName)
{
    return graphics::GLGraphicsContext::create (*nativeDevice, context, cardName, getEngine()->configuration.general.graphicsContextConfiguration,
                                                makeShaderInterface());
}

// Undoes a start that got as far as the graphics context. The status is copied first because it is
// read from the engine's issues, and engineSpace is cleared last because the calls before it still
// reach the engine through getEngine.
void RenderingService::releaseAfterFailedStart()
{
    copyLastIssueToStatus();
    deinitializeDevices();
    if (hiddenContext != nullptr)
    {
        // A hidden context can only have come from this device's manager, so both exist here. It
        // must be destroyed before the device is reset.
        nativeDevice->getNativeContextManager()->destroyOffscreenContext (hiddenContext);
        hiddenContext = nullptr;
    }
    if (! windowless)
        destroyGraphicsOutputs (executionContext);
    graphicsContext.set (nullptr, false);
    nativeDevice.reset();
    detachIssueView();
    engineSpace.clear();
}

// Makes the service's status show the most recent concrete issue, and leaves the status alone when
// there is none. For the issues A, a group of B and C, and an empty group, the search finds
// nothing in the empty group, enters the other group from its end and returns C.
void RenderingService::copyLastIssueToStatus()
{
    auto* engine = getEngine();
    if (engine == nullptr)
        return;
    // The last leaf issue, searched from the last issue backwards, depth first.
    std::function<qel::LeafIssue*(qel::GroupIssue&)> findLast = [&findLast] (qel::GroupIssue& group) -> qel::LeafIssue* {
        auto& issues = group.getIssues();
        for (int i = issues.size() - 1; i >= 0; --i)
        {
            if (auto* leaf = dynamic_cast<qel::LeafIssue*> (issues.get (i)))
                return leaf;
            if (auto* inner = dynamic_cast<qel::GroupIssue*> (issues.get (i)))
                if (auto* found = findLast (*inner))
                    return found;
        }
        return nullptr;
    };
    if (auto* leaf = findLast (engine->issues))
        getStatus().setState (leaf->getStatus().getState(), leaf->getStatus().getMessage());
}

// Must run while the engine still exists. Clearing the pointer makes a second call do nothing.
void RenderingService::detachIssueView()
{
    if (issueView != nullptr)
    {
        executionContext.removeView (issueView);
        issueView = nullptr;
    }
}

// Fails only when the first window cannot be created or opened; a later one that fails is left
// out. With three configurations of which the second does not open, the result is true and the
// engine holds two windows, so an index into graphicsWindows need not match the index into
// configurations.
bool RenderingService::createGraphicsWindows (qel::ExecutionContext& context, qel::OwnedVector<graphics::GraphicsWindowConfiguration>& configurations)
{
    context.beginSection ("Create graphics windows");
    // The default window is added to the configuration itself, so it is saved with it at shutdown.
    // It also ensures that the list is not empty when initializeThread reads the graphics card of
    // the first entry.
    if (configurations.size() == 0)
    {
        auto* window = static_cast<graphics::GraphicsWindowConfiguration*> (qel::classOf<graphics::GraphicsWindowConfiguration>()->createObject (nullptr));
        window->setName ("Window");
        qel::PixelRectangle (0, 0, 1280, 720).copyTo (window->bounds);
        configurations.append (window, true);
    }

    bool result = true;
    auto* engine = getEngine();
    for (int i = 0; i < configurations.size(); ++i)
    {
        auto* configuration = configurations.get (i);
        auto* window = nativeDevice->createWindow();
        if (window == nullptr)
        {
            result = result && i > 0;
            continue;
        }
        configuration->copyTo (window->configuration);
        // A window without output is still opened, because its native context may be needed, but
        // it shrinks to one pixel at its position: bounds of (100, 50, 1920, 1080) become (100,
        // 50, 1, 1). Only the window's copy changes, so the stored configuration keeps its size.
        if (! configuration->enableOutput.getValue())
        {
            const auto& position = configuration->bounds.getPosition();
            qel::PixelRectangle (position.getX(), position.getY(), 1, 1).copyTo (window->configuration.bounds);
        }
        if (window->ensureOpen (&context))
        {
            engine->graphicsWindows.append (window, true);
        }
        else
        {
            // The device must drop the window before it is deleted, or it would be left with a
            // dangling pointer.
            nativeDevice->forgetWindow (window);
            delete window;
            if (i == 0)
                result = false;
        }
    }
    context.endSection();
    return result;
}

// Closes from the last window to the first, so the first one opened goes last. It needs the
// engine, and must run before the device is reset so that forgetWindow can still be called.
void RenderingService::destroyGraphicsOutputs (qel::ExecutionContext& context)
{
    auto* engine = getEngine();
    if (engine == nullptr)
        return;
    context.beginSection ("Destroy graphics outputs");
    auto& windows = engine->graphicsWindows;
    while (windows.size() > 0)
    {
        auto* window = windows.get (windows.size() - 1);
        window->ensureClosed (&context);
        if (nativeDevice != nullptr)
            nativeDevice->forgetWindow (window);
        windows.removeLast (true);
    }
    context.endSection();
}

// Some OpenGL objects, such as vertex arrays and framebuffers, belong to one native context and
// are not shared. Each window's context is therefore made current in turn to release its own; a
// context that cannot be made current is skipped.
void RenderingService::releaseWindowContexts (graphics::GraphicsContext& context)
{
    auto* engine = getEngine();
    if (engine == nullptr || nativeDevice == nullptr)
        return;
    auto* manager = nativeDevice->getNativeContextManager();
    for (int i = engine->graphicsWindows.size() - 1; i >= 0; --i)
    {
        graphics::ScopedNativeGraphicsContext scope (*manager, engine->graphicsWindows.get (i)->getNativeContext());
        if (scope.isMadeCurrent())
            context.releaseNativeContextObjects();
    }
}

// One lock for the whole process. It is recursive because a frame can contain another on the same
// thread: step holds it, and code run inside the frame may call stepFromNestedLoop, which enters
// step again.
std::recursive_mutex& RenderingService::getRenderLock()
{
    static std::recursive_mutex lock;
    return lock;
}

bool RenderingService::makeMainContextCurrent()
{
    // The main window's context, or the hidden one when windowless.
    auto* main = getMainNativeContext();
    auto* manager = nativeDevice != nullptr ? nativeDevice->getNativeContextManager() : nullptr;
    if (main == nullptr || manager == nullptr)
        return false;
    // Switches only when another context is current, and lets go of that one first. The manager is
    // updated together with the native call, since the rest of the code asks it which context is
    // current.
    if (manager->getCurrentContext() != main)
    {
        if (auto* current = manager->getCurrentContext())
            current->doneCurrent();
        if (main->makeCurrent())
            manager->setCurrentContext (main);
    }
    return true;
}

// One turn of the service: network server, tasks, synchronisation, update and rendering. It
// returns true on each path, including those where nothing could be rendered.
bool RenderingService::step()
{
    auto* engine = dynamic_cast<RenderingEngine*> (getEngine());
    auto* graphics = graphicsContext.get();
    if (engine == nullptr || graphics == nullptr || ! initialized)
    {
        qel::Service::step();
        return true;
    }

    auto& general = engine->configuration.general;
    auto& clockParameters = general.renderingClockAdvancedParameters;
    auto& frame = engine->renderingContext.frameInformation;

    // The server is started on the first step that finds it enabled with a data root present, and
    // is then updated once per step.
    if (engine->configuration.network.shouldRunServer() && dataSpace.getRootObject() != nullptr)
    {
        if (! engine->server.isRunning())
            engine->server.start (executionContext);
        engine->server.update();
    }

    engine->tasks.step();
    engine->working.setValue (engine->tasks.isWorking(), true);

    double mirroringTime = 0.0, updateTime = 0.0, pipeTime = 0.0, windowTime = 0.0;
    if (makeMainContextCurrent())
    {
        // Held from synchronisation to the last swap, so other threads that take the lock never
        // see a half-finished frame.
        const std::lock_guard<std::recursive_mutex> lock (getRenderLock());
        double start = FrameInformation::readClock();
        qel::Service::step();
        double end = FrameInformation::readClock();
        mirroringTime = end - start;

        // This decides which state the frame shows. Normally the update runs first and the frame
        // shows its result; with updateAfterRender the frame shows what the previous step's update
        // left, and the new update follows the swap.
        const bool updateAfterRender = clockParameters.updateAfterRender.getValue();
        if (! updateAfterRender)
        {
            start = end;
            engine->update (*graphics, frame);
            end = FrameInformation::readClock();
            updateTime = end - start;
        }

        // Each part starts at the reading that ended the one before, so no time between them is
        // lost and the clock is read once per boundary.
        start = end;
        renderPipeGraphicsOutputs (*graphics);
        end = FrameInformation::readClock();
        pipeTime = end - start;

        start = end;
        // With windows, the frame clock advances at the swap of the first window. Windowless there
        // is no swap, so it advances here.
        if (windowless)
            frame.updateClock (graphics, clockParameters.useImperfectClock.getValue());
        else
            renderAndSwapWindows (*graphics, frame);
        end = FrameInformation::readClock();
        windowTime = end - start;

        if (updateAfterRender)
        {
            start = end;
            engine->update (*graphics, frame);
            updateTime = FrameInformation::readClock() - start;
        }
    }
    else
    {
        // Without a main context, synchronisation still goes on so that changes do not pile up.
        // The update is skipped, and its time and the render time are recorded as zero.
        const double start = FrameInformation::readClock();
        qel::Service::step();
        mirroringTime = FrameInformation::readClock() - start;
    }

    if (general.profile.getValue())
        recordProfile (*engine, mirroringTime, updateTime, pipeTime + windowTime);
    return true;
}

void RenderingService::recordProfile (Engine& engine, double mirroringTime, double updateTime, double renderTime)
{
    const double times[3] = { mirroringTime, updateTime, renderTime };
    for (int i = 0; i < 3; ++i)
    {
        auto& history = profileHistories[i];
        history.push_back (times[i]);
        // Keeps a sliding window of the latest times. If the size were 3, a history of 1, 2, 3
        // would become 2, 3, 4 when 4 arrives. The copy into profileSamples provides the
        // contiguous array that setValues takes by pointer.
        if (history.size() > profileHistorySize)
            history.erase (history.begin());
        profileSamples[i].assign (history.begin(), history.end());
    }
    // Stays open until the method returns, so it spans the changes to all three curves.
    qel::VolatileTransactionBuilder transaction (engine);
    engine.mirroringTimeCurve.setValues (profileSamples[0].data(), (int) profileSamples[0].size(), true);
    engine.updateTimeCurve.setValues (profileSamples[1].data(), (int) profileSamples[1].size(), true);
    engine.renderTimeCurve.setValues (profileSamples[2].data(), (int) profileSamples[2].size(), true);
}

void RenderingService::renderPipeGraphicsOutputs (graphics::GraphicsContext& context)
{
    auto* engine = getEngine();
    // Pipe outputs are not rendered while on air.
    if (engine == nullptr || engine->configuration.general.onAir.getValue())
        return;
    for (int i = 0; i < engine->pipeGraphicsOutputs.size(); ++i)
        if (auto* output = engine->pipeGraphicsOutputs.get (i))
            output->render (context);
}

void RenderingService::renderAndSwapWindows (graphics::GraphicsContext& context, FrameInformation& frame)
{
    auto* engine = getEngine();
    auto* manager = nativeDevice != nullptr ? nativeDevice->getNativeContextManager() : nullptr;
    if (engine == nullptr || manager == nullptr)
        return;
    const auto& general = engine->configuration.general;
    const bool clockAfterSwap = general.renderingClockAdvancedParameters.frameTimeMesurementAfterSwap.getValue();
    const bool imperfect = general.renderingClockAdvancedParameters.useImperfectClock.getValue();
    const auto flushStrategy = general.flushStrategy.getValue();
    const auto& vendor = context.getCardProperties().vendorName.getValue();

    for (int i = 0; i < engine->graphicsWindows.size(); ++i)
    {
        auto* window = engine->graphicsWindows.get (i);
        auto* native = window != nullptr ? window->getNativeContext() : nullptr;
        if (native == nullptr)
            continue;
        graphics::ScopedNativeGraphicsContext scope (*manager, native);
        if (! scope.isMadeCurrent())
            continue;

        window->render (context);
        // If rendering left another context current, the flush and the swap below would act on the
        // wrong one, so this window is not presented in this frame.
        if (manager->getCurrentContext() != native)
            continue;

        // Only the first window drives the clock, so several windows do not advance it several
        // times a frame. It is read either here or after the swap, depending on clockAfterSwap.
        if (i == 0 && ! clockAfterSwap)
            frame.updateClock (&context, imperfect);
        if (flushStrategy == FlushStrategy::beforeSwap)
            context.flush();
        // The count depends on the window's synchronisation setting and the card's vendor. A count
        // of 2 swaps twice, which holds the frame for two display refreshes when each swap waits
        // for one.
        const int swaps = graphics::getSwapsPerFrame (window->configuration.verticalSynchronization.get(), vendor);
        for (int swap = 0; swap < swaps; ++swap)
            native->swapBuffers();
        if (flushStrategy == FlushStrategy::afterSwap)
            context.flush();
        if (i == 0 && clockAfterSwap)
            frame.updateClock (&context, imperfect);
    }
}

// Lets code that blocks in a loop of its own on the rendering thread keep frames coming, by
// running one step and the wait that follows it.
void RenderingService::stepFromNestedLoop()
{
    if (step())
        waitForNextStep();
}

// Clears initialized first so that a step from now on renders nothing. The null checks throughout
// let this run when some stages are absent.
void RenderingService::finalizeThread()
{
    initialized = false;
    auto& context = executionContext;
    context.beginSection ("Service stopped");
    dataSpace.disableMirroring();
    engineSpace.disableMirroring();

    // The configuration must be saved here, while the engine still exists; engineSpace is cleared
    // near the end.
    if (auto* engine = getEngine())
    {
        engine->server.stop (context);
        auto* program = qel::getProgram();
        if (dynamic_cast<VimorProgram*> (program) != nullptr)
            VimorProgram::clearNetworkSecurity (*engine);
        if (program != nullptr)
            program->saveConfigurationObject (context, "Engine", engine->configuration);
    }
    // Devices go before the standard resources and the graphics context, which were there before
    // them at start-up.
    deinitializeDevices();

    if (auto* graphics = graphicsContext.get(); graphics != nullptr && nativeDevice != nullptr)
    {
        auto* manager = nativeDevice->getNativeContextManager();
        {
            graphics::ScopedNativeGraphicsContext scope (*manager, getMainNativeContext());
            notifyRenderingServiceStop (qel::getTopLevelLibrary(), *graphics);
            releaseStandardResources();
            dataSpace.clear(); // the mirror's objects go while the context still exists
            // Windowless there are no windows to go through, so the hidden context's own objects
            // are released here while it is current. With windows, releaseWindowContexts does this
            // for each of them.
            if (windowless)
                graphics->releaseNativeContextObjects();
        }
        if (! windowless)
            releaseWindowContexts (*graphics);
        {
            // Destroying the graphics context can delete OpenGL objects, which needs a current
            // native context, so the main one is made current again after the walk through the
            // windows.
            graphics::ScopedNativeGraphicsContext scope (*manager, getMainNativeContext());
            graphicsContext.set (nullptr, false);
        }
        // The frames leave the main context current: released before it goes, so that the thread
        // holds no context of a destroyed device.
        if (auto* current = manager->getCurrentContext())
        {
            current->doneCurrent();
            manager->setCurrentContext (nullptr);
        }
    }

    if (hiddenContext != nullptr)
    {
        nativeDevice->getNativeContextManager()->destroyOffscreenContext (hiddenContext);
        hiddenContext = nullptr;
    }
    // The windows need both the engine, which lists them, and the device, which must forget them,
    // so they go before either.
    destroyGraphicsOutputs (context);
    nativeDevice.reset();
    detachIssueView();
    engineSpace.clear();
    qel::Service::finalizeThread();
    context.endSection();
}

void RenderingService::setStandardResourcesFunctions (const StandardResourcesFunctions& functions)
{
    const std::lock_guard<std::mutex> lock (standardResourcesFunctionsLock);
    standardResourcesFunctions = functions;
}

// Returns a copy, so callers run the functions without holding the lock, and a function may itself
// call setStandardResourcesFunctions without a deadlock.
RenderingService::StandardResourcesFunctions RenderingService::getStandardResourcesFunctions()
{
    const std::lock_guard<std::mutex> lock (standardResourcesFunctionsLock);
    return standardResourcesFunctions;
}

// Needs graphicsContext set and a native context current. Without a create function
// standardResources stays empty, and releaseStandardResources then has nothing to do.
void RenderingService::createStandardResources()
{
    if (auto* create = getStandardResourcesFunctions().create)
        standardResources.set (create (*graphicsContext.get()), false);
}

void RenderingService::releaseStandardResources()
{
    if (auto* resources = standardResources.get())
    {
        // The release function is looked up now rather than remembered from creation, so replacing
        // the functions in between changes which one runs. It must be called before the pointer is
        // cleared, as it works on the resources.
        if (auto* release = getStandardResourcesFunctions().release)
            release (*resources, *graphicsContext.get());
        standardResources.set (nullptr, false);
    }
}

void RenderingService::initializeDevices (Engine& engine)
{
    engine.initializeDevices();
}

// Does nothing without an engine. Both the failed start and the normal shutdown call it before the
// graphics context goes.
void RenderingService::deinitializeDevices()
{
    if (auto* engine = getEngine())
        engine->clearDevices();
}

void disableDesktopComposition()
{
    // Linux desktops have no switch for composition: the system library is missing here.
}

} // namespace vimor
