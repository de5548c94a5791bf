// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Engine/Device/VideoOutputDevice.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/PipeOutput/PipeGraphicsOutput.h"
#include "Libraries/VimorSDK/Graphics/Texture/ModifyPositionTexture.h"
#include "Libraries/VimorSDK/Graphics/Texture/Sampler2dTexture.h"
#include "Libraries/VimorSDK/Graphics/Texture/UniformTexture.h"
#include "Libraries/VimorSDK/Graphics/Transform2d.h"
#include "Libraries/VimorSDK/Layer/2d/MaskTextures.h"

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>

#include <algorithm>

namespace vimor
{
// Brings content onto an output by fitting it to the resolution, passing it through the signal
// monitor and handing the result to the device's outputTexture. When the fit and the monitor would
// leave the pixels unchanged, the device is first offered a plain copy, and drawing happens only
// if it declines. The fit is computed as scales and offsets relative to the output size, then
// placed in the nodes of a stage that the device owns and reuses. Without content of its own, a
// device shows the engine's first pipe output, or transparency if there is none.
void VideoOutputDevice::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&VideoOutputDevice::signalMonitor, "VideoSignalMonitor", "signalMonitor");
    c.variable (&VideoOutputDevice::fitMode, "FitMode", "fitMode", { { "default", "\"pixelPerfect\"" } });
    c.variable (&VideoOutputDevice::fitPosition, "Canvas2dPosition", "fitPosition", { { "default", "{x=0.5, y=0.5}" } });
    c.variable (&VideoOutputDevice::resolution, "ImageResolution", "resolution",
                { { "default", "{width=1280, height=720}" }, { "reslim", "\"output\"" }, { "minimum", "{width = 1, height = 1}" } });
    c.variable (&VideoOutputDevice::gammaValue, "GammaValue", "gammaValue", { { "default", "2.2" } });
}

/** The content looked up through the fit matrix, over the whole output; a transparent node
    stands for missing content. */
struct VideoOutputDevice::FittingStage
{
    FittingStage() { missing.color.setRGBA (0.0, 0.0, 0.0, 0.0); }

    ModifyPositionTexture fitted;
    FullMaskTexture mask;
    Homogeneous2dTransform transform;
    UniformTexture missing;
};

VideoOutputDevice::VideoOutputDevice()
    : resolution (1280, 720), fitting (std::make_unique<FittingStage>())
{
    qel::parentDeclaredMembers (*this);
    // The constructor repeats the declared defaults for resolution, fit mode and position; change
    // them together.
    fitMode.setValue (FitMode::pixelPerfect);
    fitPosition.setVector (glm::vec2 (0.5f), false);
}

// Defined here, where FittingStage is a complete type, as unique_ptr needs for destroying it.
VideoOutputDevice::~VideoOutputDevice() = default;

void VideoOutputDevice::deinitialize()
{
    signalMonitor.deinitializeMonitor();
    Device::deinitialize();
}

void VideoOutputDevice::update (FrameInformation& frame)
{
    Device::update (frame);
    signalMonitor.updateMonitor (frame);
}

Texture* VideoOutputDevice::findPipeContent (glm::vec2& size) const
{
    auto* engine = findEngine (this);
    if (engine == nullptr || engine->pipeGraphicsOutputs.size() == 0)
        return nullptr;
    // Only the first pipe output is considered, and only if it is rasterized. Size is written on
    // success alone, so on null the caller keeps its own value.
    auto* pipe = dynamic_cast<RasterizedPipeGraphicsOutput*> (engine->pipeGraphicsOutputs.get (0));
    if (pipe == nullptr)
        return nullptr;
    auto& outputs = pipe->frameBufferRenderer.getOutputs();
    if (outputs.empty() || outputs[0] == nullptr)
        return nullptr;
    size = glm::vec2 (pipe->getSize());
    return outputs[0].get();
}

bool VideoOutputDevice::coversWindow (const graphics::GraphicsOutput&) const
{
    return false;
}

bool VideoOutputDevice::paintsAllOf (const graphics::GraphicsOutput& window) const
{
    // A muted or frozen output never claims the window, and coversWindow is asked last, only for a
    // device that is otherwise active.
    return initialized.getValue() && ! mute.getValue() && ! signalMonitor.freeze.getValue() && coversWindow (window);
}

void VideoOutputDevice::outputContent (GraphicsRenderer& renderer, Texture* content, glm::vec2 contentResolution)
{
    // Falling back to the pipe also replaces contentResolution by the pipe's size, so the fit
    // below matches the picture actually shown.
    if (content == nullptr)
        content = findPipeContent (contentResolution);
    // Content the fit leaves 1:1 and the monitor passes on needs no drawing when the device can
    // copy it: the copy moves the same pixels for a fraction of a full-screen drawing's cost.
    if (auto* sampled = dynamic_cast<Sampler2dTexture*> (content); sampled != nullptr && isPassedOneToOne (renderer, *sampled, contentResolution) && copyTexture (renderer, *sampled))
        return;
    // Missing content is still drawn, as a transparent node.
    auto* fitted = fitContent (content != nullptr ? content : &fitting->missing, contentResolution);
    // The monitor may return another texture than the fitted one, or null, in which case nothing
    // is output.
    auto* shown = signalMonitor.getOutputTexture (renderer.getGraphicsContext(), fitted, { resolution.width.getValue(), resolution.height.getValue() });
    if (shown != nullptr)
        outputTexture (renderer, *shown);
}

// False means that nothing was copied and makes outputContent draw; an override must return true
// only when the output has its pixels.
bool VideoOutputDevice::copyTexture (GraphicsRenderer&, Sampler2dTexture&)
{
    return false;
}

// Asks without copying. An override should agree with copyTexture, because copiesContent predicts
// the copy from this answer.
bool VideoOutputDevice::canCopyTexture (GraphicsRenderer&, Sampler2dTexture&)
{
    return false;
}

bool VideoOutputDevice::isPassedOneToOne (GraphicsRenderer& renderer, Sampler2dTexture& content, glm::vec2 contentResolution)
{
    if (signalMonitor.freeze.getValue())
        return false;
    const auto fit = computeContentFit (contentResolution.x, contentResolution.y);
    auto* pixels = content.sampler.getTypedPixelBuffer();
    const glm::ivec2 size (resolution.width.getValue(), resolution.height.getValue());
    // The exact comparisons work because equal sizes give a scale of 1 and an offset of 0 without
    // rounding, as in 1 * 1280 / 1280. The sizes need their own tests: stretch yields the same
    // default fit for 640 by 360 content as for content of the output's size. The monitor must
    // return the very same node, which shows that it adds nothing.
    return fit.scaleX == 1.0 && fit.scaleY == 1.0 && fit.offsetX == 0.0 && fit.offsetY == 0.0 && pixels != nullptr && pixels->getWidth() == size.x && pixels->getHeight() == size.y && glm::ivec2 (contentResolution) == size && signalMonitor.getOutputTexture (renderer.getGraphicsContext(), &content, { size.x, size.y }) == &content;
}

bool VideoOutputDevice::copiesContent (GraphicsRenderer& renderer, Texture* content, glm::vec2 contentResolution)
{
    auto* sampled = dynamic_cast<Sampler2dTexture*> (content);
    return sampled != nullptr && isPassedOneToOne (renderer, *sampled, contentResolution) && canCopyTexture (renderer, *sampled);
}

Texture* VideoOutputDevice::fitContent (Texture* texture, glm::vec2 contentResolution)
{
    if (texture == nullptr)
        return nullptr;
    auto& stage = *fitting;
    const auto fit = computeContentFit (contentResolution.x, contentResolution.y);
    glm::mat3 matrix (1.0f);
    matrix[0][0] = (float) fit.scaleX;
    matrix[1][1] = (float) fit.scaleY;
    // glm stores columns first, so index 2 is the translation: scale 0.5 with offset 0.25 maps
    // 0..1 to 0.25..0.75.
    matrix[2] = glm::vec3 ((float) fit.offsetX, (float) fit.offsetY, 1.0f);
    stage.transform.matrix.setMatrix (matrix); // ignores changes below its threshold

    stage.fitted.inputTexture.set (texture, true);
    if (auto* shader = stage.transform.getShaderObject())
    {
        stage.fitted.transform.set (shader, true);
        shader->releaseReference(); // the transform keeps its shader object
    }
    stage.fitted.maskTexture.set (&stage.mask, true);
    // Clearing first leaves the current texture as the only helper, instead of adding one per
    // call.
    stage.fitted.clearHelpers();
    stage.fitted.helper (*texture);
    // The node belongs to the device and is refilled by the next call, so the result must be used
    // before then.
    return &stage.fitted;
}

void VideoOutputDevice::drawTextureInRectangle (GraphicsRenderer& renderer, Texture& texture, glm::vec2 position, glm::vec2 size, glm::vec2 targetSize,
                                                float opacity)
{
    glm::mat4 window (1.0f);
    // Turns pixels into fractions of the target: 640 by 360 at (320, 180) in 1280 by 720 gives
    // scales of 0.5 and offsets of 0.25. An empty target keeps the identity matrix and avoids a
    // division by zero.
    if (targetSize.x > 0.0f && targetSize.y > 0.0f)
    {
        window[0][0] = size.x / targetSize.x;
        window[1][1] = size.y / targetSize.y;
        window[3] = glm::vec4 (position.x / targetSize.x, position.y / targetSize.y, 0.0f, 1.0f);
    }
    renderer.pushWindowMatrix (window);
    renderer.pushBlendingMode (BlendingMode::replace);
    renderer.pushDepthState (false, false);
    renderer.renderTexture (&texture, opacity);
    // The pops mirror the pushes in reverse order; an early return between them would leave this
    // state active for later drawing.
    renderer.popDepthState();
    renderer.popBlendingMode();
    renderer.popWindowMatrix();
}

ContentFit VideoOutputDevice::computeFit (FitMode::Value mode, double w, double h, double W, double H, double x, double y)
{
    ContentFit fit;
    // Stretch needs no arithmetic, and a zero size would divide by zero below; both return the
    // default fit.
    if (mode == FitMode::stretch || w == 0.0 || h == 0.0 || W == 0.0 || H == 0.0)
        return fit;
    double s = 1.0;
    if (mode == FitMode::fitInside)
        s = std::min (W / w, H / h);
    else if (mode == FitMode::fitOutside)
        s = std::max (W / w, H / h);
    // For 640 by 480 content on 1280 by 720, fitInside takes s = min (2, 1.5) = 1.5, so scaleX is
    // 960 / 1280 = 0.75 and scaleY is 1. With x = 0.5 the free quarter is split into an offset of
    // 0.125. fitOutside takes s = 2, so scaleY is about 1.33 and the offset turns negative,
    // cropping both edges.
    fit.scaleX = s * w / W;
    fit.scaleY = s * h / H;
    fit.offsetX = (1.0 - fit.scaleX) * x;
    fit.offsetY = (1.0 - fit.scaleY) * y;
    return fit;
}

ContentFit VideoOutputDevice::computeContentFit (double contentWidth, double contentHeight) const
{
    const auto position = fitPosition.getVector();
    return computeFit ((FitMode::Value) fitMode.getValue(), contentWidth, contentHeight, resolution.width.getValue(), resolution.height.getValue(), position.x,
                       position.y);
}

bool VideoOutputDevice::isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    if (variable == &fitPosition)
    {
        // Declared before the test, so the dependency is recorded for both answers. Under stretch
        // the position is locked because computeFit ignores it.
        declarator.declareDependency (const_cast<FitMode*> (&fitMode));
        if (fitMode.getValue() == FitMode::stretch)
            return false;
    }
    return Device::isVariableEditable (variable, declarator);
}

} // namespace vimor
