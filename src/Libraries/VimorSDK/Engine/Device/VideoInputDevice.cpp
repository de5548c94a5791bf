// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Engine/Device/VideoInputDevice.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace vimor
{
void VideoInputDevice::declareVariables (qel::DeclarationContext& c)
{
    c.readOnlyVariable (&VideoInputDevice::size, "PixelSize", "size");
    c.readOnlyVariable (&VideoInputDevice::frameCountAndRate, "CountAndRate", "frameCountAndRate");
    c.variable (&VideoInputDevice::frameHistorySize, "PositiveInteger", "frameHistorySize", { { "default", "256" } });
}

VideoInputDevice::VideoInputDevice()
{
    for (qel::Object* member : std::initializer_list<qel::Object*> { &size, &frameCountAndRate, &frameHistorySize })
        member->setParent (this);
}

Texture* VideoInputDevice::getTexture (bool)
{
    return nullptr;
}

} // namespace vimor
