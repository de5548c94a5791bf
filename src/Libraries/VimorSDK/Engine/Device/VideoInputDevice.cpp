// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Engine/Device/VideoInputDevice.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace vimor
{
// Declares the variables of the video inputs and supplies the base behaviour of an input without
// an image. Frame size and rate are declared read-only, while history size, gamma and field
// blending can be set.
void VideoInputDevice::declareVariables (qel::DeclarationContext& c)
{
    c.readOnlyVariable (&VideoInputDevice::size, "PixelSize", "size");
    c.readOnlyVariable (&VideoInputDevice::frameCountAndRate, "CountAndRate", "frameCountAndRate");
    // Repeats the 256 that the member is initialised with; change both together.
    c.variable (&VideoInputDevice::frameHistorySize, "PositiveInteger", "frameHistorySize", { { "default", "256" } });
}

VideoInputDevice::VideoInputDevice()
{
    qel::parentDeclaredMembers (*this);
}

Texture* VideoInputDevice::getTexture (bool)
{
    // Callers must expect null, since an input that does not override this has no image.
    return nullptr;
}

void Pixel2dBufferVideoInputDevice::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&Pixel2dBufferVideoInputDevice::gammaValue, "Option(GammaValue)", "gammaValue", { { "default", "{value = 2.2}" } });
    c.variable (&Pixel2dBufferVideoInputDevice::blendFields, "Boolean", "blendFields");
}

Pixel2dBufferVideoInputDevice::Pixel2dBufferVideoInputDevice()
{
    qel::parentDeclaredMembers (*this);
}

} // namespace vimor
