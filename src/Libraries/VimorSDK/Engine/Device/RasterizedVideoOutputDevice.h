// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Engine/Device/VideoOutputDevice.h"

#include <cstdint>
#include <vector>

namespace graphics
{
class Color2dBuffer;
class PixelFormat;
} // namespace graphics

namespace vimor
{
class DoubleBufferedPixelEncoder;

/**
    A video output for hardware that takes raw pixels: every output is encoded by one of two pixel
    encoders used alternately, and the frames handed to the hardware are those the other encoder
    produced one output earlier, so the output runs one frame behind the render and never waits
    for the GPU.

    @code
    class CardOutput : public vimor::RasterizedVideoOutputDevice
    {
        void getEncoderParameters (graphics::PixelFormat& format) override { format = cardFormat; }
        void sendEncodedFrames (const std::vector<graphics::Color2dBuffer*>& frames) override { card.send (frames); }
    };
    @endcode
*/
class RasterizedVideoOutputDevice : public VideoOutputDevice
{
    QEL_OBJECT (RasterizedVideoOutputDevice, VideoOutputDevice)

public:
    /** No encoders yet, frame 0. */
    RasterizedVideoOutputDevice();
    /** Destroys the encoders. */
    ~RasterizedVideoOutputDevice() override;

    /** Binds the encoders to the device and the rendering thread's context, then the device's
        initialisation. */
    bool initialize() override;
    /** The video output's deinitialisation, then the encoders' frames are released. */
    void deinitialize() override;
    /** Takes the frame's number, then the video output's update. */
    void update (FrameInformation& frame) override;
    /** Nothing while isOutputEnabled is false. Otherwise configures both encoders with
        getEncoderParameters, the resolution and gammaValue (a change discards the frames already
        encoded), encodes texture with this output's encoder and hands the frames the other one
        produced at the previous output to sendEncodedFrames (not called while there are none). */
    void outputTexture (GraphicsRenderer& renderer, Texture& texture) override;

    /** Whether outputs are encoded and sent; true here. */
    virtual bool isOutputEnabled();
    /** Hands encoded frames to the hardware; called on the rendering thread. */
    virtual void sendEncodedFrames (const std::vector<graphics::Color2dBuffer*>& frames) = 0;
    /** The pixel format the hardware needs. */
    virtual void getEncoderParameters (graphics::PixelFormat& format) = 0;

    /** The number of the frame of the last update. */
    std::int64_t getCurrentFrameNumber() const noexcept { return currentFrameNumber; }

private:
    std::unique_ptr<DoubleBufferedPixelEncoder> encoder;
    std::unique_ptr<graphics::PixelFormat> format;
    bool encoderHasContext = false;
    std::int64_t currentFrameNumber = 0;
};

} // namespace vimor
