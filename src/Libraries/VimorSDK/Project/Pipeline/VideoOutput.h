// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/VimorSDK/Element/Element.h"
#include "Libraries/VimorSDK/Engine/Device/DeviceSelector.h"

namespace vimor
{
/** The end of a pipeline branch: binds a picture source (a content area, or the rasterizer of a
    content map or processor composition) to one video output device. */
class VideoOutput : public Element
{
    QEL_OBJECT (VideoOutput, Element)

public:
    /** Declares mainValue "source" and canHavePresets False. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares source and outputDevice. */
    static void declareVariables (qel::DeclarationContext& c);

    /** Not connected, no device. */
    VideoOutput();

    /** What the output shows. */
    qel::WeakPointer<Element> source;
    /** The device, of this machine or another of the session. */
    VideoOutputDeviceSelector outputDevice;
};

} // namespace vimor
