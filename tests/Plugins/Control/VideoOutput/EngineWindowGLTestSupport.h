// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// A rendering engine whose own window callback shows its content through the standard video output,
// in a real window of an X server of the suite's own, read back from the server.
#pragma once

#include "../../../Libraries/VimorSDK/Element/ElementTestSupport.h"
#include "../../../Libraries/Graphics/Output/OutputTestSupport.h"
#include "../../../Libraries/VimorSDK/Graphics/Renderer/RendererTestSupport.h"
#include "../../../Libraries/VimorSDK/Layer/2d/CompoTestSupport.h"

#include "Libraries/Graphics/Linux/X11GraphicsDevice.h"
#include "Libraries/Graphics/Native/NativeGraphicsContext.h"
#include "Libraries/Graphics/Native/ScopedNativeGraphicsContext.h"
#include "Libraries/Graphics/OpenGL/GLGraphicsContext.h"
#include "Libraries/Graphics/OpenGL/GraphicsOpenGLLibrary.h"
#include "Libraries/Graphics/Output/GraphicsWindow.h"
#include "Libraries/VimorSDK/Engine/RenderingEngine/RenderingEngine.h"
#include "Libraries/VimorSDK/Engine/RenderingEngine/RenderingEngineGraphicsOutputCallback.h"
#include "Libraries/VimorSDK/Engine/RenderingService.h"
#include "Plugins/Control/VideoOutput/ControlVideoOutputLibrary.h"
#include "Plugins/Control/VideoOutput/StandardVideoOutputDevice.h"
#include "Support/X11TestSupport.h"

namespace engineWindowGLTest
{
using elementTestSupport::Holder;

/** A rendering engine with one 64 × 48 window "Window" at (0, 0), fed by the engine's own callback,
    on an X server of the suite's own; a 64 × 36 composition of one red layer to diffuse. */
class EngineWindowGLTest : public elementTestSupport::ServiceFixture
{
protected:
    EngineWindowGLTest() : ServiceFixture ("rendering") {}

    static void SetUpTestSuite()
    {
        ServiceFixture::SetUpTestSuite();
        auto& top = qel::getTopLevelLibrary();
        if (top.findChildLibrary ("OpenGL") == nullptr)
            top.addChildLibrary (new graphics::GraphicsOpenGLLibrary());
        compoTestSupport::ensureCompoLibraries();
        if (top.findChildLibrary ("VideoOutput") == nullptr)
            top.addChildLibrary (new vimor::ControlVideoOutputLibrary());
        // The 320 × 240 screen holds the whole 64 × 48 window. The result is null when no server
        // starts, which SetUp turns into a skip.
        server = vimor::test::PrivateXServer::start (320, 240);
    }
    static void TearDownTestSuite()
    {
        // The OpenGL and VideoOutput libraries stay registered, which is why SetUpTestSuite looks
        // for them before adding.
        server.reset();
        compoTestSupport::unloadCompoLibraries();
    }

    // Builds in order of dependence: the engine with its window entry, the real window, a current
    // GL context, then the composition that draws with that context. An assertion or skip may
    // leave it halfway, so TearDown checks how far it came.
    void SetUp() override
    {
        ServiceFixture::SetUp();
        if (server == nullptr)
            VIMOR_SKIP_WITHOUT_X ("no Xvfb starts");
        renderingEngine = vimor::RenderingEngine::create();
        service.engineSpace.setRootObject (*renderingEngine, false);
        engine = renderingEngine;
        auto& entries = renderingEngine->configuration.graphicsWindows;
        entries.clear (false);
        auto* entry = static_cast<graphics::GraphicsWindowConfiguration*> (qel::findClassByName ("GraphicsWindowConfiguration")->createObject (nullptr));
        entry->setName ("Window");
        // The engine's entry and the real window below carry the same name, bounds and enabled
        // flag; change them together.
        qel::PixelRectangle (0, 0, 64, 48).copyTo (entry->bounds);
        entry->enableOutput.setValue (true, false);
        entries.append (entry, true);

        displayName = server->getName();
        device = std::make_unique<graphics::X11GraphicsDevice> (poolSize, false, displayName);
        window = device->createWindow();
        ASSERT_NE (window, nullptr);
        window->configuration.setName ("Window");
        qel::PixelRectangle (0, 0, 64, 48).copyTo (window->configuration.bounds);
        window->configuration.enableOutput.setValue (true, true);
        // On failure the message prints what the window reported while opening.
        ASSERT_TRUE (window->ensureOpen (&initialisation)) << initialisation.lines.joinIntoString ("\n");
        renderingEngine->graphicsWindows.append (window, true);

        // OpenGL calls need a current context, so this comes before the GL context object is
        // created. As a member, the scope keeps the context current for the whole test, and
        // frame() and paint() rely on that.
        scope = std::make_unique<graphics::ScopedNativeGraphicsContext> (*device->getNativeContextManager(), window->getNativeContext());
        ASSERT_TRUE (scope->isMadeCurrent());
        context = graphics::GLGraphicsContext::create (*device, initialisation, "", configuration, vimor::RenderingService::makeShaderInterface());
        ASSERT_NE (context, nullptr) << initialisation.lines.joinIntoString ("\n");

        compo = compoTestSupport::make<vimor::Compo> ("Compo");
        // The fixture's own reference, given back in TearDown, keeps the composition alive while
        // tests set and clear the engine's pointer to it.
        compo->addReference();
        compo->rasterizer.resolution.setSize (64, 36, true);
        // Opaque red, read back from the window as 0xff0000.
        compo->renderables.append (compoTestSupport::makeColorLayer ({ 1, 0, 0, 1 }), true);
        compo->bindToEngine (renderingEngine);
        compo->frameBufferRenderer.initialize (context.get(), compo, {}, false);
    }

    // Takes things down while what they depend on still exists: composition and devices first,
    // then the callback and window, and last the context and the graphics device. gtest runs this
    // after a skipped or failed SetUp too, hence the null checks.
    void TearDown() override
    {
        if (compo != nullptr)
        {
            // Cleared before the reference is given back, so the engine is not left pointing at a
            // composition that may be gone.
            renderingEngine->currentlyDiffusedLayerGenerator.set (nullptr, false);
            compo->releaseReference();
        }
        if (renderingEngine != nullptr)
            renderingEngine->clearDevices();
        if (window != nullptr)
        {
            // The callback is released while the GL context is still current, because the context
            // is reset further down.
            if (auto* callback = window->callback.get())
                callback->release();
            window->callback.set (nullptr, true);
            window->ensureClosed (&initialisation);
            // Uses the window pointer before the engine's list is cleared, after which the window
            // may no longer exist.
            device->forgetWindow (window);
            renderingEngine->graphicsWindows.clear (true);
        }
        // Reverse order of creation: the context object goes before the scope that keeps its
        // native context current, and the device that made the window goes last.
        context.reset();
        scope.reset();
        device.reset();
        ServiceFixture::TearDown();
    }

    /** An initialised standard output of the whole window, fitting the content by stretching. */
    vimor::StandardVideoOutputDevice* addOutput()
    {
        auto* id = static_cast<vimor::StandardVideoOutputDeviceIdentifier*> (
            qel::classOf<vimor::StandardVideoOutputDeviceIdentifier>()->createObject (nullptr));
        // The output finds its window by this name, which has to match the one given in SetUp.
        id->graphicsWindow.setValue ("Window");
        id->outputIndex.setValue (1);
        Holder<vimor::StandardVideoOutputDeviceFactory> factory;
        auto* output = static_cast<vimor::StandardVideoOutputDevice*> (factory->createDevice (id));
        // The pair leaves the reference count as createDevice left it, and frees the identifier
        // should nothing have kept it.
        id->addReference();
        id->releaseReference();
        renderingEngine->devices.append (output, true);
        output->setPosition (0, 0, true);
        output->resolution.width.setValue (64);
        output->resolution.height.setValue (48);
        // Stretching scales the 64 × 36 composition by 48/36 in height, so it covers the window
        // without bars and black can only mean that nothing was drawn.
        output->fitMode.setValue (vimor::FitMode::stretch);
        // EXPECT rather than ASSERT, since gtest's ASSERT macros cannot be used in a function that
        // returns a value.
        EXPECT_TRUE (output->initializeIfNeeded());
        return output;
    }

    /** Fills the window with a colour of its own, outside the engine, and shows it. */
    void paint (float red, float green, float blue)
    {
        // The colour lets a test tell a window left untouched, still blue, from one cleared to
        // black.
        context->setViewport ({ 0, 0, 64, 48 });
        context->clearColorAndDepth (red, green, blue, 1.0f);
        window->getNativeContext()->swapBuffers();
    }

    /** Runs in each frame before the callbacks are pointed: what the test updates itself. */
    virtual void beforeRender() {}

    /** One engine frame: the callbacks are pointed, the window renders through its callback and
        is shown; the pixel at the window's centre read from the X server. */
    std::int64_t frame()
    {
        auto& information = renderingEngine->renderingContext.frameInformation;
        // Moves on by one at 60 Hz, so no two calls render under the same frame number.
        information.setFrame (information.getNumber() + 1, 60.0);
        beforeRender();
        renderingEngine->updateGraphicsOutputCallbacks();
        window->render (*context);
        window->getNativeContext()->swapBuffers();
        // (32, 24) is half of 64 × 48. The result is 0xRRGGBB, or -1 when the pixel cannot be
        // read, hence the signed type.
        return vimor::test::readX11WindowPixel (displayName, window->getNativeWindowHandle(), 32, 24);
    }

    static inline std::unique_ptr<vimor::test::PrivateXServer> server;
    renderertest::ScopedResources resources;
    vimor::RenderingEngine* renderingEngine = nullptr;
    std::string displayName;
    qel::PositiveInteger poolSize { 0 };
    graphics::GraphicsContextConfiguration configuration;
    outputtest::RecordingContext initialisation;
    std::unique_ptr<graphics::X11GraphicsDevice> device;
    // Not owned by this pointer. It stays null until SetUp has created the window, and TearDown
    // uses that to decide what to undo.
    graphics::GraphicsWindow* window = nullptr;
    std::unique_ptr<graphics::ScopedNativeGraphicsContext> scope;
    std::unique_ptr<graphics::GLGraphicsContext> context;
    vimor::Compo* compo = nullptr;
};

} // namespace engineWindowGLTest
