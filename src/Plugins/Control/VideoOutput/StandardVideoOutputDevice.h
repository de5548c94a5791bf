// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/Framework/Value/Rational.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Engine/Device/AudioInputChannelChoice.h"
#include "Libraries/VimorSDK/Engine/Device/DeviceFactory.h"
#include "Libraries/VimorSDK/Engine/Device/VideoOutputDevice.h"
#include "Plugins/Control/VideoOutput/DisplayAreas.h"

#include <memory>

namespace graphics
{
class FrameBuffer;
class GraphicsWindow;
} // namespace graphics

namespace vimor
{
/** A standard video output: the graphics window it draws into and its output number. */
class StandardVideoOutputDeviceIdentifier : public DeviceIdentifier
{
    /** Declares graphicsWindow and outputIndex. */
    VIMOR_OBJECT_DECLARING_VARIABLES (StandardVideoOutputDeviceIdentifier, DeviceIdentifier);
    /** No window, output 1. */
    StandardVideoOutputDeviceIdentifier();

    /** The window's name, " " and the output index: "Window 1". */
    juce::String toString() const override;

    /** The name of the graphics window drawn into. */
    GraphicsWindowChoice graphicsWindow;
    /** The output's number. */
    qel::StrictlyPositiveInteger outputIndex;
};

/** The monitor a standard output fits: "Custom size and position" or "Fit to monitor n: x y w h". */
class VideoMonitorChoice : public qel::ConfigurableString
{
    QEL_OBJECT (VideoMonitorChoice, qel::ConfigurableString)

public:
    /** "Custom size and position". */
    VideoMonitorChoice() : qel::ConfigurableString (staticMetaClass, customText) {}

    /** "Custom size and position", then one text per display of the desktop. */
    void getChoices (std::vector<juce::String>& choices) const override;
    /** Empty: the choice itself is shown. */
    juce::String getChoiceFriendlyName (const juce::String& choice) const override;

    /** "Custom size and position". */
    static const char* const customText;
};

/**
    The video output of a graphics window: a rectangle at a desktop position with the size of its
    resolution, drawn at its level. Its status says whether the rectangle lies on the desktop and
    whether it overlaps another standard output.

    @code
    // In the window's output callback, with the window's context current:
    device.outputContent (renderer, content, { 1920, 1080 }); // draws into the window it names
    @endcode
*/
class StandardVideoOutputDevice : public VideoOutputDevice
{
    /** Declares position, monitor and level. */
    VIMOR_OBJECT_DECLARING_VARIABLES (StandardVideoOutputDevice, VideoOutputDevice);
    /** At (0, 0), custom, full level. */
    StandardVideoOutputDevice();
    /** Releases the gamma and copy stages. */
    ~StandardVideoOutputDevice() override;

    /** Initialises, prepares the gamma stage and checks the desktop coverage. */
    bool initialize() override;
    /** Releases the gamma and copy stages, then the video output's deinitialisation. */
    void deinitialize() override;
    /** Draws texture into the graphics window the identifier names (nothing when the engine has
        no such window): brought into the device's gamma when the renderer's differs, placed at
        position relative to the window, of the size of resolution, at level. */
    void outputTexture (GraphicsRenderer& renderer, Texture& texture) override;
    /** Copies content into the window when outputTexture would only move its pixels: the device
        at the window's corner and of its size, at full level, content read bottom to top as
        opaque, in the device's gamma (which the renderer's is), the window single-sampled
        without alpha channel. */
    bool copyTexture (GraphicsRenderer& renderer, Sampler2dTexture& content) override;
    /** Whether copyTexture would copy content now; nothing copied. */
    bool canCopyTexture (GraphicsRenderer& renderer, Sampler2dTexture& content) override;
    /** Whether window is the graphics window the identifier names and the device's rectangle,
        placed relative to it, holds all of it. */
    bool coversWindow (const graphics::GraphicsOutput& window) const override;
    /** Clamps the position, keeps monitor, position and resolution linked on the user interface
        service and checks the coverage while initialised. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** "bounds" of the older form sets position and resolution. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;
    /** True. */
    bool recordsChangesAsWhole() const override { return true; }

    /** The device's rectangle on the desktop. */
    DisplayArea getRectangle() const;
    /** Sets the position, each coordinate clamped into −16384 to 16384. */
    void setPosition (int x, int y, bool notify);
    /** Sets the status from where the rectangle lies on the desktop and other outputs. */
    void checkDesktopCoverage();

    /** The top-left corner on the desktop, in pixels. */
    qel::PixelPoint position;
    /** The monitor fitted, or custom. */
    VideoMonitorChoice monitor;
    /** The opacity the picture is drawn with. */
    qel::Percentage level;

private:
    struct GammaStage;
    /** The engine's graphics window the identifier names, or null. */
    graphics::GraphicsWindow* findWindow() const;
    /** The frame buffer over content's pixels that copyTexture copies from, when nothing but the
        draw target can stop the copy; else null. */
    graphics::FrameBuffer* findCopySource (GraphicsRenderer& renderer, Sampler2dTexture& content);

    struct CopyStage;
    std::unique_ptr<GammaStage> gammaStage;
    std::unique_ptr<CopyStage> copyStage;
    bool linking = false;
};

/** The factory of standard video outputs, "Standard Video Output"; it lists no devices. */
class StandardVideoOutputDeviceFactory : public DeviceFactory
{
    QEL_OBJECT (StandardVideoOutputDeviceFactory, DeviceFactory)

public:
    /** A standard video output holding a copy of the identifier. */
    Device* createDevice (const DeviceIdentifier* id) override;
    /** For an engine configuration: a standard identifier of this factory whose output index is
        one more than the number of additional video outputs with an identifier and whose window
        is the configuration's first graphics window (when there is one). */
    DeviceIdentifier* createDefaultIdentifier (qel::Object* parent) const override;
};

} // namespace vimor
