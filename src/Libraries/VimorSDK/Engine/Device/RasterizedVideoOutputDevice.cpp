// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Engine/Device/RasterizedVideoOutputDevice.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Graphics/Type/PixelFormat.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/Engine/FrameInformation.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/PixelEncoder/DoubleBufferedPixelEncoder.h"

namespace vimor
{
// Encodes each texture the device outputs into pixel frames and hands them to sendEncodedFrames.
// initialize gives the encoder its sources, and outputTexture supplies the graphics context if
// none was current then. Each output prepares the encoder before encoding, and deinitialize resets
// it.
RasterizedVideoOutputDevice::RasterizedVideoOutputDevice()
    : encoder (std::make_unique<DoubleBufferedPixelEncoder>()), format (std::make_unique<graphics::PixelFormat>())
{
}

RasterizedVideoOutputDevice::~RasterizedVideoOutputDevice() = default;

bool RasterizedVideoOutputDevice::initialize()
{
    // Off the rendering thread there is no context yet: the first output binds the renderer's.
    auto* context = getCurrentGraphicsContext();
    encoder->setSources (this, context);
    encoderHasContext = context != nullptr;
    return VideoOutputDevice::initialize();
}

void RasterizedVideoOutputDevice::deinitialize()
{
    // The reverse of initialize: the base stops before the encoder is reset.
    VideoOutputDevice::deinitialize();
    encoder->reset();
}

void RasterizedVideoOutputDevice::update (FrameInformation& frame)
{
    // Stored first, so whatever the base update triggers sees this frame's number.
    currentFrameNumber = frame.getNumber();
    VideoOutputDevice::update (frame);
}

bool RasterizedVideoOutputDevice::isOutputEnabled()
{
    return true;
}

void RasterizedVideoOutputDevice::outputTexture (GraphicsRenderer& renderer, Texture& texture)
{
    if (! isOutputEnabled())
        return;
    if (! encoderHasContext && renderer.getGraphicsContext() != nullptr)
    {
        encoder->setSources (this, renderer.getGraphicsContext());
        encoderHasContext = true;
    }
    // Fetched for every texture, so a changed format, resolution or gamma reaches the encoder with
    // the next output.
    getEncoderParameters (*format);
    encoder->prepare (*format, resolution.width.getValue(), resolution.height.getValue(), gammaValue);
    const auto frames = encoder->encode (&texture, renderer.getRenderingGamma(), false);
    // An encode call may return no frames; nothing is sent for it.
    if (! frames.empty())
        sendEncodedFrames (frames);
}

} // namespace vimor
