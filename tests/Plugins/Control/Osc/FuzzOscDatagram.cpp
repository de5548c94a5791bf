// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// libFuzzer target: arbitrary bytes as one UDP datagram that an OSC device receives; the device
// reads it and queues its events, then updates as at a frame. Nothing crashes, and a datagram
// the reader takes as a message gives at least one event.
#include "../../../Libraries/VimorSDK/Tool/Animation/AnimationTestSupport.h"

#include "Libraries/VimorSDK/Engine/FrameInformation.h"
#include "Plugins/Control/Osc/ControlOscLibrary.h"
#include "Plugins/Control/Osc/JuceOscControlDevice.h"
#include "Plugins/Control/Osc/OscDatagramReader.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    static vimor::JuceOscControlDevice* device = [] {
        animationTestSupport::ensureAnimationClasses();
        auto& top = qel::getTopLevelLibrary();
        if (top.findChildLibrary ("Osc") == nullptr)
            top.addChildLibrary (new vimor::ControlOscLibrary());
        auto* d = static_cast<vimor::JuceOscControlDevice*> (qel::classOf<vimor::JuceOscControlDevice>()->createObject (nullptr));
        d->addReference();
        return d;
    }();
    if (size > (std::size_t) vimor::OscDatagramReader::maxDatagramSize)
        return 0;
    if (device->handleDatagram (data, (int) size) && device->getNumPendingEvents() == 0)
        std::abort();
    vimor::FrameInformation frame;
    frame.setFrame (1, 60.0);
    device->update (frame);
    return 0;
}
