// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// A rendering service with an engine for the device tests, a view that records the control events
// it receives, and helpers to make devices and factories through their classes.
#pragma once

#include "../../Element/ElementTestSupport.h"

#include "Libraries/VimorSDK/Engine/Device/ControlEventMessage.h"
#include "Libraries/VimorSDK/Engine/Device/MidiControlDevice.h"

namespace deviceTestSupport
{
using elementTestSupport::Holder;

/** Records the text of every control event its device hands it. */
class RecordingControlView : public vimor::ControlDeviceView
{
public:
    void messageReceived (vimor::ControlEventMessage& message) override
    {
        auto* id = message.controllerIdentifier.get();
        auto* value = message.value.get();
        texts.add ((id != nullptr ? id->toString() : juce::String ("nil")) + " = " + (value != nullptr ? value->toString() : juce::String ("nil")));
    }
    juce::StringArray texts;
};

/** A new counted instance of T made through its class. */
template <class T>
T* make()
{
    return static_cast<T*> (qel::classOf<T>()->createObject (nullptr));
}

/** The rendering fixture with a MIDI-files device owned by the engine and a recording view on it. */
class DeviceFixture : public elementTestSupport::RenderingFixture
{
protected:
    void SetUp() override
    {
        RenderingFixture::SetUp();
        midi = make<vimor::MidiFilesControlDevice>();
        engine->devices.append (midi, true);
        view.attachTo (midi, false);
    }

    void TearDown() override
    {
        view.detachFromAll();
        RenderingFixture::TearDown();
    }

    /** The device's update at the engine's frame, then one service step. */
    void frame()
    {
        midi->update (engine->renderingContext.frameInformation);
        service.step();
    }

    vimor::MidiFilesControlDevice* midi = nullptr;
    RecordingControlView view;
};

} // namespace deviceTestSupport
