// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Control/VideoOutput/StandardVideoOutputDevice.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Runtime/Service.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Graphics/Buffer/FrameBuffer.h"
#include "Libraries/Graphics/Context/GraphicsContext.h"
#include "Libraries/Graphics/Output/GraphicsWindow.h"
#include "Libraries/Graphics/Type/FrameBufferParameters.h"
#include "Libraries/Graphics/Type/GraphicsWindowConfiguration.h"
#include "Libraries/VimorSDK/Engine/Device/DeviceConfiguration.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/Engine/EngineConfiguration.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/Renderer/FrameBufferRenderer.h"
#include "Libraries/VimorSDK/Graphics/Texture/AlphaInterpreter.h"
#include "Libraries/VimorSDK/Graphics/Texture/Sampler2dTexture.h"

namespace vimor
{
// Draws engine content into the graphics window that the device's identifier names, and keeps the
// output's rectangle consistent with the monitors of the desktop. Content reaches the window by
// one of two paths: outputTexture draws it, with a gamma conversion when needed, while copyTexture
// copies its pixels when findCopySource accepts the content. Both paths resolve the window through
// findWindow on each call. Edits to position, resolution or monitor arrive in childChanged, which
// uses the linking flag to stop its own writes from starting the same work again. Status messages
// come from checkDesktopCoverage, which compares the rectangle with the displays and with the
// other initialised outputs.
void StandardVideoOutputDeviceIdentifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&StandardVideoOutputDeviceIdentifier::graphicsWindow, "GraphicsWindowChoice", "graphicsWindow");
    c.variable (&StandardVideoOutputDeviceIdentifier::outputIndex, "StrictlyPositiveInteger", "outputIndex");
}

StandardVideoOutputDeviceIdentifier::StandardVideoOutputDeviceIdentifier()
{
    qel::parentDeclaredMembers (*this);
}

juce::String StandardVideoOutputDeviceIdentifier::toString() const
{
    return graphicsWindow.getValue() + " " + juce::String (outputIndex.getValue());
}

//==============================================================================
const char* const VideoMonitorChoice::customText = "Custom size and position";

void VideoMonitorChoice::getChoices (std::vector<juce::String>& choices) const
{
    // The custom entry comes first, so display i stands at entry i + 1, the same number its text
    // carries. childChanged finds the chosen display by comparing these texts, so both places must
    // build them with makeMonitorText.
    choices.push_back (customText);
    const auto areas = readDisplayAreas();
    for (size_t i = 0; i < areas.size(); ++i)
        choices.push_back (makeMonitorText ((int) i + 1, areas[i]));
}

juce::String VideoMonitorChoice::getChoiceFriendlyName (const juce::String&) const
{
    return {};
}

//==============================================================================
/** The most a position coordinate may be, either side of 0. */
static constexpr int positionLimit = 0x4000;

void StandardVideoOutputDevice::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&StandardVideoOutputDevice::position, "PixelPoint", "position", { { "default", "{x=0, y=0}" } });
    // The quoted default repeats VideoMonitorChoice::customText, which childChanged writes when no
    // display matches the rectangle. Change both texts together.
    c.variable (&StandardVideoOutputDevice::monitor, "VideoMonitorChoice", "monitor", { { "default", "\"Custom size and position\"" } });
    c.variable (&StandardVideoOutputDevice::level, "Percentage", "level", { { "default", "1.0" } });
}

/** Brings a texture into the gamma of the renderer it is drawn with. */
struct StandardVideoOutputDevice::GammaStage
{
    FrameBufferRenderer buffer;
};

/** The frame buffer a copy reads: made over the content's texture, again when that changes. */
struct StandardVideoOutputDevice::CopyStage
{
    ~CopyStage() { release(); }

    // Destroys the frame buffer through the context that created it, so that context must still
    // exist at this point. A second call does nothing, because the context is null by then.
    void release()
    {
        if (context != nullptr)
            context->destroyFrameBuffer (frameBuffer);
        frameBuffer = nullptr;
        source = nullptr;
        context = nullptr;
    }

    graphics::FrameBuffer* over (graphics::GraphicsContext& graphicsContext, graphics::Pixel2dBuffer& pixels, const juce::String& name)
    {
        // The size is compared as well as the addresses, since an unchanged address does not prove
        // that the pixels still have the dimensions the frame buffer was made with. The stored
        // source is only compared, never dereferenced, so it may point to a buffer that is already
        // gone.
        if (frameBuffer != nullptr && (&graphicsContext != context || &pixels != source || frameBuffer->getParameters().width.getValue() != pixels.getWidth() || frameBuffer->getParameters().height.getValue() != pixels.getHeight()))
            release();
        if (frameBuffer == nullptr)
        {
            // If creation yields null, the null is returned to the caller and the next call tries
            // again.
            frameBuffer = graphicsContext.createReferenceFrameBuffer (pixels, nullptr, nullptr, name);
            context = &graphicsContext;
            source = &pixels;
        }
        return frameBuffer;
    }

    graphics::GraphicsContext* context = nullptr;
    graphics::Pixel2dBuffer* source = nullptr;
    graphics::FrameBuffer* frameBuffer = nullptr;
};

// Both stages are created here and never replaced, so the other methods use them without a null
// test. The level is set without notification.
StandardVideoOutputDevice::StandardVideoOutputDevice()
    : gammaStage (std::make_unique<GammaStage>()), copyStage (std::make_unique<CopyStage>())
{
    qel::parentDeclaredMembers (*this);
    level.setValue (1.0, false);
}

DisplayArea StandardVideoOutputDevice::getRectangle() const
{
    return { position.getX(), position.getY(), resolution.width.getValue(), resolution.height.getValue() };
}

void StandardVideoOutputDevice::setPosition (int x, int y, bool notify)
{
    // Neither coordinate is written unless both are found. With notify set, x is announced before
    // y changes, so a listener can briefly see the new x with the old y. A request for (20000,
    // -50) stores (16384, -50).
    auto* px = dynamic_cast<qel::Integer*> (position.getVariableByName ("x"));
    auto* py = dynamic_cast<qel::Integer*> (position.getVariableByName ("y"));
    if (px != nullptr && py != nullptr)
    {
        px->setValue (juce::jlimit (-positionLimit, positionLimit, x), notify);
        py->setValue (juce::jlimit (-positionLimit, positionLimit, y), notify);
    }
}

// Defined here because the header only forward-declares GammaStage and CopyStage, and unique_ptr
// needs the complete types to delete them.
StandardVideoOutputDevice::~StandardVideoOutputDevice() = default;

bool StandardVideoOutputDevice::initialize()
{
    VideoOutputDevice::initialize();
    auto& buffer = gammaStage->buffer;
    // The render target is added only while there is none, so initialising the device again does
    // not add a second one.
    if (buffer.getParameters().renderTargets.size() == 0)
        buffer.getParameters().addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::colorWithAlpha,
                                                     graphics::PixelType::hdr16Bits, true, true, graphics::CubeFace::positiveX);
    // Off the rendering thread there is no context yet: the first output binds the renderer's.
    buffer.initialize (getCurrentGraphicsContext(), this, getFriendlyName() + " (In Rendering Gamma)", false);
    checkDesktopCoverage();
    return true;
}

void StandardVideoOutputDevice::deinitialize()
{
    gammaStage->buffer.release();
    // The copy stage holds a raw pointer to its graphics context, so it has to be released while
    // that context is alive.
    copyStage->release();
    VideoOutputDevice::deinitialize();
}

// Searches by name on each call and caches nothing, so a renamed or replaced window is picked up
// at the next use. With duplicate names the first window wins. The result is also null when the
// identifier is of another type or the device has no engine.
graphics::GraphicsWindow* StandardVideoOutputDevice::findWindow() const
{
    auto* engine = findEngine (this);
    auto* id = dynamic_cast<const StandardVideoOutputDeviceIdentifier*> (identifier.get());
    if (engine == nullptr || id == nullptr)
        return nullptr;
    for (int i = 0; i < engine->graphicsWindows.size(); ++i)
        if (auto* candidate = engine->graphicsWindows.get (i); candidate != nullptr && candidate->configuration.getName() == id->graphicsWindow.getValue())
            return candidate;
    return nullptr;
}

bool StandardVideoOutputDevice::coversWindow (const graphics::GraphicsOutput& window) const
{
    auto* own = findWindow();
    if (own == nullptr || static_cast<const graphics::GraphicsOutput*> (own) != &window)
        return false;
    // The rectangle outputTexture draws, in the window's pixels.
    const auto& bounds = own->configuration.bounds;
    // Widened to 64 bits before subtracting, so neither the difference nor the sums below can
    // overflow an int.
    const auto left = (std::int64_t) position.getX() - bounds.getPosition().getX();
    const auto top = (std::int64_t) position.getY() - bounds.getPosition().getY();
    const auto size = own->getSize();
    // The rectangle must start at or before the window's corner and end at or after its far edges.
    // For a 1920x1080 device at (0, 0) and an 800x600 window at (100, 50), left is -100 and top is
    // -50; 1820 >= 800 and 1030 >= 600, so the window is covered.
    return left <= 0 && top <= 0 && left + resolution.width.getValue() >= size.x && top + resolution.height.getValue() >= size.y;
}

void StandardVideoOutputDevice::outputTexture (GraphicsRenderer& renderer, Texture& texture)
{
    auto* window = findWindow();
    if (window == nullptr)
        return;

    Texture* shown = &texture;
    // The extra pass runs only when the two gammas differ; otherwise the texture is drawn
    // directly.
    if (gammaValue.getValue() != renderer.getRenderingGamma().getValue())
    {
        auto& buffer = gammaStage->buffer;
        if (buffer.getRenderer() == nullptr)
            buffer.initialize (renderer.getGraphicsContext(), this, getFriendlyName() + " (In Rendering Gamma)", false);
        buffer.setResolution (resolution.width.getValue(), resolution.height.getValue());
        buffer.setGamma (renderer.getRenderingGamma());
        // When the conversion yields nothing, shown still points to the original texture and that
        // is drawn instead.
        if (auto* converted = buffer.renderWith (texture))
            shown = converted;
    }

    const auto& bounds = window->configuration.bounds;
    // Turns the desktop position into one relative to the window: a device at (1940, 0) in a
    // window at (1920, 0) is drawn 20 pixels from its left edge.
    const glm::vec2 offset ((float) (position.getX() - bounds.getPosition().getX()), (float) (position.getY() - bounds.getPosition().getY()));
    const auto windowSize = window->getSize();
    // This overwrites the renderer's gamma, which the comparison and the conversion above both
    // read, so it has to come after them. The renderer still has the device's gamma when the
    // method returns.
    renderer.setRenderingGamma (gammaValue);
    drawTextureInRectangle (renderer, *shown, offset, { (float) resolution.width.getValue(), (float) resolution.height.getValue() },
                            { (float) windowSize.x, (float) windowSize.y }, (float) level.getValue());
}

bool StandardVideoOutputDevice::copyTexture (GraphicsRenderer& renderer, Sampler2dTexture& content)
{
    auto* frameBuffer = findCopySource (renderer, content);
    return frameBuffer != nullptr && frameBuffer->copyColorToDrawTarget (0, 0, 0, true);
}

// Shares findCopySource with copyTexture, so both apply the same conditions. Although no pixels
// are copied, the call may create or rebuild the copy stage's frame buffer.
bool StandardVideoOutputDevice::canCopyTexture (GraphicsRenderer& renderer, Sampler2dTexture& content)
{
    auto* frameBuffer = findCopySource (renderer, content);
    return frameBuffer != nullptr && frameBuffer->canCopyColorToDrawTarget (0, true);
}

graphics::FrameBuffer* StandardVideoOutputDevice::findCopySource (GraphicsRenderer& renderer, Sampler2dTexture& content)
{
    auto* window = findWindow();
    auto* context = renderer.getGraphicsContext();
    auto* pixels = content.sampler.getTypedPixelBuffer();
    // A copy cannot blend, flip or fade, so content that needs any of these is refused. The null
    // tests come first because the later lines dereference these pointers.
    if (window == nullptr || context == nullptr || pixels == nullptr || level.getValue() != 1.0 || ! content.bottomToTop.getValue() || dynamic_cast<IgnoreAlphaInterpreter*> (content.alphaInterpreter.get()) == nullptr)
        return nullptr;
    // Drawn, the pixels would go through a gamma step of exponent content's gamma / the device's.
    if (gammaValue.getValue() != renderer.getRenderingGamma().getValue() || (! content.ignoreGamma.getValue() && content.gamma.getValue() != gammaValue.getValue()))
        return nullptr;
    const auto& bounds = window->configuration.bounds;
    const auto size = window->getSize();
    // Position and size must match exactly, since the pixels are taken over without offset or
    // scaling. For a 1920x1080 window, content of 1280x720 gives null even if the device itself
    // fills the window.
    if (position.getX() != bounds.getPosition().getX() || position.getY() != bounds.getPosition().getY() || resolution.width.getValue() != size.x || resolution.height.getValue() != size.y || pixels->getWidth() != size.x || pixels->getHeight() != size.y)
        return nullptr;
    // Reached only after every check has passed, so no frame buffer is made for refused content.
    return copyStage->over (*context, *pixels, getFriendlyName() + " (Copied)");
}

void StandardVideoOutputDevice::checkDesktopCoverage()
{
    const auto areas = readDisplayAreas();
    const auto rectangle = getRectangle();
    // Overlaps are looked for only when the desktop covers the whole rectangle; a rectangle that
    // sticks out gets the desktop warning even if it also overlaps another output.
    if (areasCover (areas, rectangle))
    {
        if (auto* engine = findEngine (this))
            for (int i = 0; i < engine->devices.size(); ++i)
            {
                auto* other = dynamic_cast<StandardVideoOutputDevice*> (engine->devices.get (i));
                // Uninitialised outputs are ignored. The first overlap found ends the search, and
                // only this device's status is set; the other device keeps its own until it is
                // checked itself.
                if (other != nullptr && other != this && other->isDeviceInitialized() && other->getRectangle().intersects (rectangle))
                {
                    setStatus (qel::SuccessStatus::warning, "Some pixels overlap Video output \"" + other->getFriendlyName() + "\"");
                    return;
                }
            }
        // The empty text replaces any warning left by an earlier check.
        setStatus (qel::SuccessStatus::success, {});
        return;
    }
    // On a single 1920x1080 display at (0, 0), a 1920x1080 rectangle at (1000, 0) is partly
    // outside, and one at (5000, 0) is wholly outside. With no displays, any_of is false and the
    // second message is used.
    const bool some = std::any_of (areas.begin(), areas.end(), [&] (const DisplayArea& a) { return a.intersects (rectangle); });
    setStatus (qel::SuccessStatus::warning, some ? "Some pixels are outside the OS desktop, check position and resolution"
                                                 : "All pixels are outside the OS desktop, check position and resolution");
}

void StandardVideoOutputDevice::childChanged (qel::Object* child, qel::Object* origin)
{
    if (child == &position && ! linking)
    {
        const int x = position.getX(), y = position.getY();
        if (x != juce::jlimit (-positionLimit, positionLimit, x) || y != juce::jlimit (-positionLimit, positionLimit, y))
        {
            // setPosition notifies, which can lead back here; the guard keeps that nested call
            // from clamping, checking or linking. It ends with this block, so the steps below
            // still run for the outer call.
            const juce::ScopedValueSetter<bool> guard (linking, true);
            setPosition (x, y, true);
        }
    }
    const bool geometry = child == &position || child == &resolution;
    if (geometry && isDeviceInitialized() && ! linking)
        checkDesktopCoverage();

    auto* service = qel::getCurrentService();
    // On other services a changed position or resolution leaves the monitor text as it is, and a
    // changed monitor text does not move the rectangle.
    if ((geometry || child == &monitor) && ! linking && service != nullptr && service->getName() == "userinterface")
    {
        const juce::ScopedValueSetter<bool> guard (linking, true);
        const auto areas = readDisplayAreas();
        if (child == &monitor)
        {
            // The custom text, or the text of a display that is no longer present, matches nothing
            // here and leaves position and resolution unchanged.
            for (size_t i = 0; i < areas.size(); ++i)
                if (makeMonitorText ((int) i + 1, areas[i]) == monitor.getValue())
                {
                    setPosition (areas[i].x, areas[i].y, true);
                    resolution.width.setValue (areas[i].width);
                    resolution.height.setValue (areas[i].height);
                    break;
                }
        }
        else
        {
            // The opposite direction: starts from the custom text and replaces it only if the
            // rectangle equals a display exactly. One pixel of difference keeps it custom; of two
            // identical displays, the first is named.
            juce::String text (VideoMonitorChoice::customText);
            for (size_t i = 0; i < areas.size(); ++i)
                if (areas[i] == getRectangle())
                {
                    text = makeMonitorText ((int) i + 1, areas[i]);
                    break;
                }
            monitor.setValue (text);
        }
        // Changes made under the guard skipped the check, so it runs here once the whole rectangle
        // is in place.
        if (isDeviceInitialized())
            checkDesktopCoverage();
    }
    VideoOutputDevice::childChanged (child, origin);
}

bool StandardVideoOutputDevice::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    if (name == "bounds")
    {
        auto* state = importer.getCurrentState();
        // A missing state or key reads as 0.
        auto read = [state] (const char* key) {
            auto value = state != nullptr ? state->findVariable (key) : nullptr;
            return value != nullptr ? (int) value->getInteger() : 0;
        };
        setPosition (read ("x"), read ("y"), true);
        resolution.width.setValue (read ("width"));
        resolution.height.setValue (read ("height"));
        return true;
    }
    // The base class loads the value first; the position is then written back through setPosition,
    // so the limit holds whether or not loading notified childChanged. A stored x of 20000 becomes
    // 16384.
    const bool loaded = VideoOutputDevice::loadVariable (importer, name);
    if (loaded && name == "position")
        setPosition (position.getX(), position.getY(), true);
    return loaded;
}

//==============================================================================
DeviceIdentifier* StandardVideoOutputDeviceFactory::createDefaultIdentifier (qel::Object* parent) const
{
    auto* id = static_cast<StandardVideoOutputDeviceIdentifier*> (qel::classOf<StandardVideoOutputDeviceIdentifier>()->createObject (parent));
    id->factory.setValue (getDeviceTypeName());
    // Outputs without an identifier are not counted: with three entries, one of them lacking an
    // identifier, the new index is 3. A parent that is not an engine configuration gives index 1
    // and no window name.
    int outputs = 0;
    if (auto* configuration = dynamic_cast<EngineConfiguration*> (parent))
    {
        for (int i = 0; i < configuration->additionalVideoOutputs.size(); ++i)
            if (auto* output = configuration->additionalVideoOutputs.get (i); output != nullptr && output->deviceIdentifier.get() != nullptr)
                ++outputs;
        if (configuration->graphicsWindows.size() > 0 && configuration->graphicsWindows.get (0) != nullptr)
            id->graphicsWindow.setValue (configuration->graphicsWindows.get (0)->getName());
    }
    id->outputIndex.setValue (outputs + 1);
    return id;
}

Device* StandardVideoOutputDeviceFactory::createDevice (const DeviceIdentifier* id)
{
    auto* device = static_cast<StandardVideoOutputDevice*> (qel::classOf<StandardVideoOutputDevice>()->createObject (nullptr));
    // The device receives its own clone, so later changes to the caller's identifier do not reach
    // it. A null id leaves the device's identifier as it was created.
    if (id != nullptr)
        device->identifier.set (static_cast<DeviceIdentifier*> (id->clone (nullptr)), true);
    return device;
}

} // namespace vimor
