// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOption.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Graphics/Type/GammaValue.h"
#include "Libraries/Framework/Value/Rational.h"
#include "Libraries/VimorSDK/Engine/Device/CountAndRate.h"
#include "Libraries/VimorSDK/Engine/Device/Device.h"

namespace vimor
{
class Texture;

/** A source of video frames: its frame size, its frame count and rate, and how many frames of
    history it keeps. Concrete inputs are registered by other libraries. */
class VideoInputDevice : public Device
{
    QEL_OBJECT (VideoInputDevice, Device)

public:
    /** Declares size and frameCountAndRate (read-only) and frameHistorySize (default 256). */
    static void declareVariables (qel::DeclarationContext& c);

    /** No frame yet; a history of 256 frames. */
    VideoInputDevice();

    /** The current image as a texture node (its colours read raw when ignoreGamma), or null
        when the device has none; null here. Rendering service thread. */
    virtual Texture* getTexture (bool ignoreGamma);

    /** The frame size in pixels. */
    qel::PixelSize size;
    /** The frames received and their rate. */
    CountAndRate frameCountAndRate;
    /** The number of frames kept. */
    qel::PositiveInteger frameHistorySize { 256 };
};

/** A video input that delivers its frames as 2D pixel buffers, with the gamma of its pixels and
    whether interlaced fields are blended. Concrete inputs are registered by other libraries. */
class Pixel2dBufferVideoInputDevice : public VideoInputDevice
{
    QEL_OBJECT (Pixel2dBufferVideoInputDevice, VideoInputDevice)

public:
    /** Declares gammaValue (default {value = 2.2}) and blendFields. */
    static void declareVariables (qel::DeclarationContext& c);

    /** Gamma off, fields not blended. */
    Pixel2dBufferVideoInputDevice();

    /** The gamma of the delivered pixels, when set. */
    qel::Option<graphics::GammaValue> gammaValue;
    /** Whether the two fields of interlaced frames are blended. */
    qel::Boolean blendFields;
};

} // namespace vimor
