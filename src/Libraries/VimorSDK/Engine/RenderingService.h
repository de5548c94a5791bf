// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Runtime/Service.h"
#include "Libraries/Framework/Space/ObjectSpace.h"
#include "Libraries/Graphics/Context/GraphicsContext.h"

#include <memory>
#include <mutex>
#include <vector>

namespace graphics
{
class GLGraphicsContext;
class GraphicsWindowConfiguration;
class NativeGraphicsContext;
class NativeGraphicsDevice;
struct ShaderInterface;
} // namespace graphics

namespace qel
{
class ToGroupIssueExecutionContextView;
template <class T>
class OwnedVector;
} // namespace qel

namespace vimor
{
class Engine;
class FrameInformation;
class RenderingEngine;

/**
    The service "rendering": it owns the engine (the root of its "engine" space), a mirror of the
    data service's "data" space, the graphics windows, the OpenGL graphics context with its standard
    resources and the devices.

    Windowed, it opens one X11 window per configured graphics window (the first window's GLX context
    is the main context); windowless, it renders with one hidden context of EGL's surfaceless
    platform and no offscreen pool.

    @code
    vimor::RenderingService rendering (false);
    rendering.recordThreadId();              // run on the calling thread
    if (rendering.initializeThread())
        while (running)
            rendering.step();
    rendering.finalizeThread();              // saves "Engine", releases in reverse order
    @endcode

    Initialisation, steps and finalisation run on one thread: the service's own, or the one that
    adopted it.
*/
class RenderingService : public qel::Service
{
    QEL_OBJECT (RenderingService, qel::Service)

public:
    /** Declares engineSpace, dataSpace, graphicsContext and standardResources. */
    static void declareVariables (qel::DeclarationContext& c);

    /** A windowed service (the class's instance creation). */
    RenderingService();
    /** The service "rendering" with its spaces "data" and "engine", not initialised. */
    explicit RenderingService (bool windowless);
    /** Empties the spaces. The service must be finalised. */
    ~RenderingService() override;

    /** Windowless: initialises on the calling thread; windowed: a thread of its own. True. */
    bool start() override;
    /** Windowless: finalises on the calling thread; windowed: stops the thread. */
    void stop (int timeoutMs) override;
    /** Whether the service is initialised. */
    bool isThreadRunning() override;
    qel::ExecutionContext& getExecutionContext() override { return executionContext; }
    /** Builds the engine from the "Engine" configuration, opens the windows, makes the OpenGL
        context and the devices, in the section "Starting service"; false, with everything it
        made released, when the configuration, the first window or the context fails. */
    bool initializeThread() override;
    /** Renders one frame: the engine's tasks, then under the render lock the messages and
        mirrors, the rendering engine's update, the pipe outputs, the windows with their swaps and
        the frame clock; then, when profiling, the three duration curves. Never sleeps; true. */
    bool step() override;
    /** Nothing: frames are paced by the buffer swaps. */
    void waitForNextStep() override {}
    /** Saves the "Engine" configuration and releases everything in reverse order, in the section
        "Service stopped". */
    void finalizeThread() override;
    /** Nothing. */
    void onMessagesProcessed (std::vector<qel::Message*>&) override {}

    /** Renders every pipe graphics output of the engine in order, unless on air. */
    void renderPipeGraphicsOutputs (graphics::GraphicsContext& context);
    /** Renders each window with its context current (a window whose context cannot be made
        current is skipped), swaps it as often as its synchronisation asks and updates the frame
        clock around the first window's swap. */
    void renderAndSwapWindows (graphics::GraphicsContext& context, FrameInformation& frame);
    /** The process-wide recursive lock the frame steps of every rendering service hold from the
        message processing to the last swap. */
    static std::recursive_mutex& getRenderLock();

    /** The root of the "engine" space, or null. */
    Engine* getEngine() const;
    /** The root of the "data" space (the mirrored data root), or null. */
    qel::Object* getDataRoot() const;
    /** Windowless: the hidden context; windowed: the main window's, or null. */
    graphics::NativeGraphicsContext* getMainNativeContext() const;
    /** The native device (X11 or EGL) while initialised, else null. */
    graphics::NativeGraphicsDevice* getNativeGraphicsDevice() const noexcept { return nativeDevice.get(); }
    /** Whether the service has no windows. */
    bool isWindowless() const noexcept { return windowless; }
    /** Whether frames run: initialisation succeeded and finalisation has not begun. */
    bool isInitialized() const noexcept { return initialized; }

    /** Opens one window per configuration (one "Window" of 1280 by 720 is added to an empty list),
        in the section "Create graphics windows"; false when the first window does not open. */
    bool createGraphicsWindows (qel::ExecutionContext& context, qel::OwnedVector<graphics::GraphicsWindowConfiguration>& configurations);
    /** Closes and deletes the engine's windows, last first, in the section "Destroy graphics outputs". */
    void destroyGraphicsOutputs (qel::ExecutionContext& context);
    /** Releases the graphics context's objects of each window's native context, last first. */
    void releaseWindowContexts (graphics::GraphicsContext& context);
    /** step, and waitForNextStep when the step answers true: keeps frames going from a long
        computation on the rendering thread. */
    void stepFromNestedLoop();

    /** The vertex attributes, fragment outputs and common source the graphics context is given. */
    static graphics::ShaderInterface makeShaderInterface();

    /** The space "engine", whose root is the engine. */
    qel::ObjectSpace engineSpace;
    /** The space "data", the mirror of the data service's. */
    qel::ObjectSpace dataSpace;
    /** The OpenGL graphics context while initialised. */
    qel::OwnedPointer<graphics::GraphicsContext> graphicsContext;
    /** The renderers' standard resources while initialised; empty when no graphics component
        has set its StandardResourcesFunctions. */
    qel::OwnedPointer<qel::Object> standardResources;

    /** How the graphics component, which this layer cannot name, makes and releases the
        standard resources. */
    struct StandardResourcesFunctions
    {
        /** Makes the resources, makes them the calling thread's and initialises them with the
            context current; null on failure. */
        qel::Object* (*create) (graphics::GraphicsContext& context) = nullptr;
        /** Releases the GPU objects of resources with the context current and clears the calling
            thread's; the service deletes them afterwards. */
        void (*release) (qel::Object& resources, graphics::GraphicsContext& context) = nullptr;
    };
    /** Sets the functions every service uses from its next initialisation (empty ones to clear);
        the graphics component sets them when it loads and clears them when it unloads. */
    static void setStandardResourcesFunctions (const StandardResourcesFunctions& functions);
    /** The functions set last. */
    static StandardResourcesFunctions getStandardResourcesFunctions();

protected:
    /** Makes and initialises the OpenGL context on the current main native context; null, with
        the reasons reported to context, on failure. */
    virtual std::unique_ptr<graphics::GLGraphicsContext> createGraphicsContext (qel::ExecutionContext& context, const juce::String& cardName);

private:
    const bool windowless;
    std::unique_ptr<graphics::NativeGraphicsDevice> nativeDevice;
    graphics::NativeGraphicsContext* hiddenContext = nullptr;
    qel::ExecutionContext executionContext;
    qel::ToGroupIssueExecutionContextView* issueView = nullptr;
    bool initialized = false;

    // Profiling: the last durations of the mirroring, the update and the rendering.
    static constexpr size_t profileHistorySize = 256;
    std::vector<double> profileHistories[3];
    std::vector<float> profileSamples[3];

    bool makeMainContextCurrent();
    void recordProfile (Engine& engine, double mirroringTime, double updateTime, double renderTime);

    // The standard resources live from right after the graphics context is made until right
    // before the data space's root is cleared at finalisation.
    void createStandardResources();
    void releaseStandardResources();

    void initializeDevices (Engine& engine);
    void deinitializeDevices();
    void copyLastIssueToStatus();
    void releaseAfterFailedStart();
    void detachIssueView();
};

/** Turns desktop composition off where the system has it; nothing on Linux. */
void disableDesktopComposition();

} // namespace vimor
