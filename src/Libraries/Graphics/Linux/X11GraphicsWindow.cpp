// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/Linux/X11GraphicsWindow.h"

#include "Libraries/Framework/Object/ObjectCast.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Runtime/MemoryBlockDescription.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/Trigger.h"
#include "Libraries/Graphics/Linux/GLXNativeGraphicsContext.h"
#include "Libraries/Graphics/Linux/GLXNativeGraphicsContextManager.h"
#include "Libraries/Graphics/Linux/Implementation/NativeContextSupport.h"
#include "Libraries/Graphics/Linux/X11GraphicsDevice.h"
#include "Platform/X11Display.h"
#include "Platform/X11Window.h"

namespace graphics
{
namespace
{
// How often the mouse cursor is pushed out of an ejecting window.
constexpr double ejectionPeriodMilliseconds = 20.0;

// Translates the configured parameters into the request that openWindow uses to choose a
// frame-buffer configuration.
platform::FramebufferRequest makeFramebufferRequest (const GraphicsDeviceParameters& parameters)
{
    platform::FramebufferRequest request;
    request.floatingPoint = parameters.floatingPoint.getValue();
    // The setting counts bits per channel: 8 asks for 8 red, 8 green and 8 blue bits.
    request.redBits = request.greenBits = request.blueBits = parameters.colorDepthBits.getValue();
    request.alphaBits = parameters.alphaDepthBits.getValue();
    request.depthBits = parameters.depthBufferBits.getValue();
    request.samples = parameters.multiSampling.getValue();
    request.swapExchange = parameters.swapExchange.getValue();
    return request;
}
} // namespace

X11GraphicsWindow::X11GraphicsWindow (X11GraphicsDevice& d) : GraphicsWindow (GraphicsWindow::staticMetaClass), device (d)
{
}

X11GraphicsWindow::~X11GraphicsWindow()
{
    // close already makes the device forget the window; the call after it serves windows that are
    // not open, which would otherwise leave a dangling main window.
    if (window != nullptr)
        close (*qel::getExecutionContext());
    device.forgetWindow (this);
}

bool X11GraphicsWindow::open (qel::ExecutionContext& context)
{
    context.beginSection ("Create X11 OpenGL Window");
    // The work sits in openWindow so that its early returns cannot skip endSection.
    const bool opened = openWindow (context);
    context.endSection();
    return opened;
}

// Builds the window in steps: display, frame-buffer configuration, X window, GL context, then
// placement and mapping. The member window is set only once the X window exists, and is cleared
// again if the context fails, so a non-null window after this method means a complete one.
bool X11GraphicsWindow::openWindow (qel::ExecutionContext& context)
{
    if (window != nullptr)
        return true;
    // These two intervals only cause a warning; opening goes on.
    const auto synchronization = configuration.verticalSynchronization.get();
    if (synchronization == VerticalSynchronizationInterval::half)
        context.warning ("Half vertical synchronization interval is on");
    else if (synchronization == VerticalSynchronizationInterval::quarter)
        context.warning ("Quarter vertical synchronization interval is on");

    std::string reason;
    if (! device.openDisplay (reason))
    {
        context.error ("Could not register window class");
        context.error (juce::String (reason));
        return false;
    }
    auto& display = device.getDisplay();
    const auto& parameters = configuration.graphicsDeviceParameters;
    void* chosen = display.chooseFramebufferConfig (makeFramebufferRequest (parameters));
    if (chosen == nullptr)
    {
        context.error ("Cannot find a suitable pixel format");
        return false;
    }

    // The final placement follows once the context exists; a window on a chosen card starts as
    // a pixel at the top-left corner of the card's first output.
    platform::X11WindowOptions options;
    options.title = configuration.getName().toStdString();
    options.topMost = configuration.topMost.getValue();
    options.parent = configuration.parentWindow.getHandle();
    std::int32_t areaX = 0, areaY = 0;
    std::int64_t areaWidth = 0, areaHeight = 0;
    // With a chosen card only the position is set here, and width and height keep the defaults of
    // the options. Otherwise the configured bounds are used from the start.
    if (configuration.graphicsCard.getFirstOutputArea (areaX, areaY, areaWidth, areaHeight))
    {
        options.x = areaX;
        options.y = areaY;
    }
    else
    {
        options.x = configuration.bounds.getPosition().getX();
        options.y = configuration.bounds.getPosition().getY();
        options.width = configuration.bounds.getSize().getWidth();
        options.height = configuration.bounds.getSize().getHeight();
    }
    // Kept local until create succeeds, so a failure leaves the object closed.
    auto made = std::make_unique<platform::X11Window> (display);
    platform::X11Window::Failure failure = platform::X11Window::Failure::none;
    if (! made->create (chosen, options, failure))
    {
        switch (failure)
        {
            case platform::X11Window::Failure::noVisual: context.error ("Cannot set chosen pixel format"); break;
            case platform::X11Window::Failure::drawable: context.error ("Cannot get Windows DC"); break;
            case platform::X11Window::Failure::window:
            // Shares the general message, so a failed create is reported even when it gave no
            // cause.
            case platform::X11Window::Failure::none:
                context.error ("Could not create window");
                context.error ("Cannot create a Window");
                break;
        }
        return false;
    }
    // Both members are set before the manager is asked for, because the root context and the pool
    // are made from the main window, which may be this one.
    window = std::move (made);
    config = chosen;

    // The first window's manager request makes the root context and the pool from it.
    auto& manager = device.getGLXManager();
    manager.ensureRootContextAndPool (context);
    // The root stays locked while the new context is made with it. The unlock comes before the
    // result is tested, so the failure path releases it too.
    void* root = manager.lockRootContext();
    if (parameters.debugContext.getValue())
        context.warning ("Debug Graphics Context is On");
    std::string error;
    // Without a root no context is tried; error then stays empty and only the general message is
    // reported.
    if (root != nullptr)
        nativeContext = GLXNativeGraphicsContext::create (manager, *window, config, root, makeContextRequest (parameters), error);
    manager.unlockRootContext();
    if (nativeContext == nullptr)
    {
        context.error ("Cannot initialize GL context");
        if (! error.empty())
            context.error (juce::String (error));
        // Back to the closed state: close will do nothing, and a later open starts from the
        // beginning.
        window.reset();
        config = nullptr;
        return false;
    }

    // Describes the configuration that was chosen, which may differ from the request. close does
    // not clear it.
    framebuffer = display.describeFramebufferConfig (config);
    // Placed before it is mapped, so the window does not first show at its starting position.
    place();
    window->setVisible (configuration.enableOutput.getValue());
    // Reached only on success and paired with the resume in close, which returns early for a
    // window that is not open.
    display.suspendScreenSaver();
    return true;
}

void X11GraphicsWindow::close (qel::ExecutionContext& context)
{
    if (window == nullptr)
        return;
    context.beginSection ("Destroy X11 OpenGL Window");
    device.forgetWindow (this);
    // A context still recorded as current must not stay in the record once it is gone.
    auto& manager = device.getGLXManager();
    // An open window has a context, so a thread with no current context (null) does not match
    // here. Only the calling thread's record is looked at.
    if (manager.getCurrentContext() == nativeContext.get())
    {
        nativeContext->doneCurrent();
        manager.setCurrentContext (nullptr);
    }
    // The context was created on this window, so it is destroyed first.
    nativeContext.reset();
    window.reset();
    config = nullptr;
    device.getDisplay().resumeScreenSaver();
    context.endSection();
}

// The interval is applied on each update, so a changed setting takes effect without reopening the
// window.
void X11GraphicsWindow::update (GraphicsContext& context)
{
    if (nativeContext != nullptr)
        nativeContext->setSwapInterval (configuration.verticalSynchronization.get());
    GraphicsWindow::update (context);
    handleEvents();
}

bool X11GraphicsWindow::isEjectingMouseCursor()
{
    // The main window is compared last, so the device's lock is taken only when both settings are
    // on.
    return configuration.enableOutput.getValue() && configuration.ejectMouseCursor.getValue() && device.getMainWindow() == this;
}

void X11GraphicsWindow::handleEvents()
{
    if (window == nullptr)
        return;
    const auto events = window->drainEvents();
    // One trigger per change: two screen changes drained together trigger twice.
    for (int i = 0; i < events.screenChanges; ++i)
        triggerRestart();
    const bool ejecting = isEjectingMouseCursor();
    // The cursor is set only when the pointer has moved, in both directions: after ejecting is
    // switched off, the next movement removes the blank cursor.
    if (events.pointerMoved)
        window->setBlankCursor (ejecting);
    if (! ejecting)
        return;
    const double now = juce::Time::getMillisecondCounterHiRes();
    // With the last check at 1000 ms, a call at 1015 returns here (15 < 20) and one at 1020 goes
    // on. Frames faster than the period therefore do not each move the pointer.
    if (now - lastEjectionCheck < ejectionPeriodMilliseconds)
        return;
    lastEjectionCheck = now;
    window->ejectPointer();
}

void X11GraphicsWindow::triggerRestart()
{
    // The cast gives null when no such variable is found or it is not a trigger; the screen change
    // then has no effect.
    if (auto* trigger = dynamic_cast<qel::Trigger*> (findAncestorVariable ("shouldRestart", qel::classOf<qel::Trigger>())))
        trigger->trig();
}

std::uint64_t X11GraphicsWindow::getNativeWindowHandle() const
{
    return window != nullptr ? window->getHandle() : 0;
}

NativeGraphicsContext* X11GraphicsWindow::getNativeContext() const
{
    return nativeContext.get();
}

// Applies the configured bounds and topMost together, which is why a change of either one ends up
// here.
void X11GraphicsWindow::place()
{
    if (window == nullptr)
        return;
    const auto& position = configuration.bounds.getPosition();
    const auto& size = configuration.bounds.getSize();
    window->place (position.getX(), position.getY(), size.getWidth(), size.getHeight(), configuration.topMost.getValue());
}

void X11GraphicsWindow::childChanged (qel::Object* child, qel::Object* origin)
{
    GraphicsWindow::childChanged (child, origin);
    // Changes made while closed need no handling, since openWindow reads the configuration afresh.
    if (child != &configuration || window == nullptr)
        return;
    if (origin == &configuration.getNameObject())
    {
        window->setTitle (configuration.getName().toStdString());
    }
    else if (qel::isDescendantOf (origin, &configuration.bounds, false))
    {
        // The size's variables are reached through the class, which is how a document sets them.
        if (auto* size = configuration.bounds.findVariable ("size"))
            for (const char* dimension : { "width", "height" })
                if (auto* value = dynamic_cast<qel::Integer*> (size->findVariable (dimension)); value != nullptr && value->getValue() < 1)
                    value->setValue (1, true);
        place();
    }
    else if (origin == &configuration.enableOutput)
    {
        const bool visible = configuration.enableOutput.getValue();
        window->setVisible (visible);
        // A topMost window is already kept above the others, so only an ordinary one is raised
        // when shown.
        if (visible && ! configuration.topMost.getValue())
            window->raise();
    }
    else if (origin == &configuration.topMost)
    {
        place();
    }
}

// Takes width and height from the configuration but the buffer formats from the frame buffer
// recorded at opening.
void X11GraphicsWindow::describeMemoryUsage (qel::MemoryBlockDescription& description)
{
    const int width = configuration.bounds.getSize().getWidth();
    const int height = configuration.bounds.getSize().getHeight();
    const auto& f = framebuffer;
    // Rounds bits up to whole bytes: 24 bits give 31 / 8 = 3, and 30 bits give 37 / 8 = 4.
    const int colorSize = (f.colorBits + 7) / 8;

    description.identifier.setValue (configuration.getName(), true);
    description.addProperty ("Width", juce::String (width));
    description.addProperty ("Height", juce::String (height));
    description.addProperty ("Multi sampling", juce::String (f.samples));
    description.addProperty ("Color type", juce::String (f.redBits) + "_" + juce::String (f.greenBits) + "_" + juce::String (f.blueBits) + "_" + juce::String (f.alphaBits));

    juce::StringArray colorBuffers;
    // Double buffering and stereo each double the list, giving one, two or four colour buffers.
    if (f.doubleBuffered != 0 && f.stereo != 0)
        colorBuffers = { "Front Left Buffer", "Front Right Buffer", "Back Left Buffer", "Back Right Buffer" };
    else if (f.doubleBuffered != 0)
        colorBuffers = { "Front Buffer", "Back Buffer" };
    else if (f.stereo != 0)
        colorBuffers = { "Front Left Buffer", "Front Right Buffer" };
    else
        colorBuffers = { "Front Buffer" };
    for (const auto& name : colorBuffers)
        addBufferBlock (description, name, width, height, colorSize, 0);
    // The colour buffers above are listed with 0 samples; the samples are counted in this separate
    // block.
    if (f.samples != 0)
        addBufferBlock (description, "Multisample Buffer", width, height, colorSize, f.samples);
    // Whole bytes only: 24 depth bits give 3 bytes per pixel, and fewer than 8 bits give no block.
    if (f.depthBits / 8 != 0)
        addBufferBlock (description, "Depth Buffer", width, height, f.depthBits / 8, f.samples);
    if (f.stencilBits / 8 != 0)
        addBufferBlock (description, "Stencil Buffer", width, height, f.stencilBits / 8, f.samples);
    // Numbered from 1: two auxiliary buffers are listed as 1 and 2.
    for (int i = 1; i <= f.auxBuffers; ++i)
        addBufferBlock (description, "Aux. Buffer " + juce::String (i), width, height, colorSize, 0);
}

} // namespace graphics
