// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Graphics/Type/GammaValue.h"
#include "Libraries/VimorSDK/Engine/Device/Device.h"
#include "Libraries/VimorSDK/Engine/Device/VideoSignalMonitor.h"
#include "Libraries/VimorSDK/Type/Canvas2dPosition.h"
#include "Libraries/VimorSDK/Type/ImageResolution.h"
#include "Libraries/VimorSDK/Type/VimorSDKEnumerations.h"

#include <glm/vec2.hpp>

#include <memory>

namespace graphics
{
class GraphicsOutput;
}

namespace vimor
{
class GraphicsRenderer;
class Sampler2dTexture;
class Texture;
/** Where fitted content lies in its output, as shares of the output: the unit square scaled by
    (scaleX, scaleY) and moved by (offsetX, offsetY). */
struct ContentFit
{
    double scaleX = 1.0, scaleY = 1.0, offsetX = 0.0, offsetY = 0.0;
};

/**
    A destination for rendered frames: it fits the content into its resolution by its fit mode
    and position, lets its signal monitor replace or freeze the picture, and sends the result to
    its output. The rendering engine's window callbacks call outputContent once per window render
    for every initialised, unmuted output, on the rendering thread with the window's context
    current.

    @code
    auto fit = vimor::VideoOutputDevice::computeFit (vimor::FitMode::fitInside, 1920, 1080, 1280, 720, 0.5, 0.5);
    // fit.scaleX == 1, fit.scaleY == 1
    device.outputContent (renderer, generator.getTexture(), { 1920, 1080 });
    @endcode
*/
class VideoOutputDevice : public Device
{
    QEL_OBJECT (VideoOutputDevice, Device)

public:
    /** Declares signalMonitor, fitMode, fitPosition, resolution and gammaValue. */
    static void declareVariables (qel::DeclarationContext& c);

    /** Pixel perfect, centred, 1280 × 720, gamma 2.2. */
    VideoOutputDevice();
    /** Destructor. */
    ~VideoOutputDevice() override;

    /** Deinitialises the signal monitor, then the device's deinitialisation. */
    void deinitialize() override;
    /** The device's update, then the signal monitor's. */
    void update (FrameInformation& frame) override;
    /** Sends a finished texture to the output; renderer draws into the current window. */
    virtual void outputTexture (GraphicsRenderer& renderer, Texture& texture) = 0;
    /** Puts content's pixels into the output unchanged, as outputTexture would for content
        fitted 1:1 (no scaling, no offset), by a copy in place of a drawing; false when the device
        cannot (nothing done) and the content is to be drawn. False here. */
    virtual bool copyTexture (GraphicsRenderer& renderer, Sampler2dTexture& content);
    /** Whether copyTexture would copy content now (nothing done); false here. */
    virtual bool canCopyTexture (GraphicsRenderer& renderer, Sampler2dTexture& content);
    /** Whether outputContent would copy content of that resolution (the fit 1:1, the monitor
        passing it on, copyTexture able to copy it) rather than draw it; nothing done. */
    bool copiesContent (GraphicsRenderer& renderer, Texture* content, glm::vec2 contentResolution);
    /** Whether outputContent, while the device is initialised, unmuted and not freezing, replaces
        every pixel of window (drawn into it over the whole of it); false here. */
    virtual bool coversWindow (const graphics::GraphicsOutput& window) const;
    /** Whether this frame's outputContent replaces every pixel of window: the device initialised,
        unmuted, not freezing (a frozen picture may be missing) and covering it. A window whose
        every pixel some output replaces needs no clear before the outputs draw. */
    bool paintsAllOf (const graphics::GraphicsOutput& window) const;

    /** Fits content of the given size in pixels (a layer generator's resolution) into the output,
        lets the signal monitor choose or freeze the picture and, when there is one, outputs it.
        Without content, the picture of the engine's first pipe output stands in for it (at that
        output's size), else transparent black. */
    void outputContent (GraphicsRenderer& renderer, Texture* content, glm::vec2 contentResolution);
    /** The last picture of the engine's first pipe output, size set to that output's size; null
        without engine, pipe output or picture. */
    Texture* findPipeContent (glm::vec2& size) const;
    /** The fitting stage over texture: texture looked up through the fit matrix of the content
        resolution; null when texture is null. */
    Texture* fitContent (Texture* texture, glm::vec2 contentResolution);
    /** Draws texture at opacity into the rectangle at position of the given size inside a target
        of targetSize pixels, replacing what is there, without depth test or write. */
    static void drawTextureInRectangle (GraphicsRenderer& renderer, Texture& texture, glm::vec2 position, glm::vec2 size, glm::vec2 targetSize,
                                        float opacity);

    /** The fit of content of w × h pixels into an output of W × H pixels at position (x, y): the
        identity for stretch or a zero size; else scale s (1 for pixelPerfect, the smaller of
        W / w and H / h for fitInside, the larger for fitOutside), shares s·w / W and s·h / H,
        offsets (1 − share) × position. */
    static ContentFit computeFit (FitMode::Value mode, double w, double h, double W, double H, double x, double y);
    /** computeFit with the device's mode, resolution and position. */
    ContentFit computeContentFit (double contentWidth, double contentHeight) const;

    /** fitPosition is editable only while fitMode is not stretch. */
    bool isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;

    /** What the output shows in place of the content, and freezing. */
    VideoSignalMonitor signalMonitor;
    /** How the content is scaled. */
    FitMode fitMode;
    /** Where scaled content sits when it does not fill the output. */
    Canvas2dPosition fitPosition;
    /** The output's size in pixels. */
    ImageResolution resolution;
    /** The gamma of the output signal. */
    graphics::GammaValue gammaValue;

private:
    struct FittingStage;
    /** Whether content of that resolution reaches the output unchanged: not freezing, the fit
        1:1, the pixels of the output's size and the monitor passing them on. */
    bool isPassedOneToOne (GraphicsRenderer& renderer, Sampler2dTexture& content, glm::vec2 contentResolution);
    std::unique_ptr<FittingStage> fitting;
};

} // namespace vimor
