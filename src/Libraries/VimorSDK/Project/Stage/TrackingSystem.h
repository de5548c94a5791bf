// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/VimorSDK/Engine/Device/ControlDevice.h"
#include "Libraries/VimorSDK/Engine/Device/ControlEventMessage.h"
#include "Libraries/VimorSDK/Engine/Device/DeviceSelector.h"
#include "Libraries/VimorSDK/Project/Stage/StageElement.h"
#include "Libraries/VimorSDK/Project/Stage/Tracker.h"

#include <memory>

namespace qel
{
class Float32Buffer;
}

namespace vimor
{
class ControlDevice;

/**
    Turns the events of a control device into trackers on the stage: each event names a tracker
    (by its TrackerIdentifier's name) and carries a position, an orientation or both. The first
    event for a name creates its tracker, every event moves it, and with autoCleanTrackers a
    tracker that received nothing for two frames is removed.

    @code
    system->device.deviceName.setValue ("Tracking", true);  // listened to from the next frame
    std::vector<glm::vec3> positions;                         // or collectTrackerPositions
    @endcode
*/
class TrackingSystem : public StageElement
{
    QEL_OBJECT (TrackingSystem, StageElement)

public:
    /** Declares device, trackers and autoCleanTrackers. */
    static void declareVariables (qel::DeclarationContext& c);

    /** No device, no tracker, auto-clean on. */
    TrackingSystem();
    /** Detaches from the listened device. */
    ~TrackingSystem() override;

    /** The view of the listened device: hands its events to the system. */
    class TrackersUpdater : public ControlDeviceView
    {
    public:
        /** The updater of system. */
        explicit TrackersUpdater (TrackingSystem& system) : system (system) {}
        /** Creates or moves the tracker the event names. */
        void messageReceived (ControlEventMessage& message) override;

    private:
        TrackingSystem& system;
    };

    /** Listens to the device the selector names, when it changed. */
    void updateListenedDevice();
    /** The first tracker named name; else a new one, with a position-orientation placement,
        appended in a volatile transaction. */
    Tracker* findOrCreateTracker (const juce::String& name);
    /** Three floats per active tracker with a placement, in order: the world position of its
        origin; then one change notification on buffer. */
    void collectTrackerPositions (qel::Float32Buffer& buffer);

    /** The device listened to, or null. */
    ControlDevice* getListenedDevice() { return listenedDevice.get(); }
    /** The view that receives the device's events. */
    TrackersUpdater& getUpdater() noexcept { return *updater; }

    /** The visitor's visitTrackingSystem. */
    void accept (ElementVisitor& visitor) override;
    /** Listens to the selected device. */
    bool activate() override;
    /** Stops listening. */
    void deactivate() override;
    /** Follows the device selection; with autoCleanTrackers, removes the trackers whose last
        event is older than the previous frame; then the element's post-update. */
    void postUpdate (FrameInformation& frame) override;
    /** Once preloaded, the device selection first (an empty one is reported); then the
        element's check. */
    bool checkValidity (qel::SuccessStatus& result) override;
    /** The stage element's helpers, then the active trackers under the system's placement. */
    void renderStageHelpers (GraphicsRenderer& renderer, const StageRenderingParameters& parameters) override;

    /** The device whose events move the trackers. */
    ControlDeviceSelector device;
    /** The trackers, in the order of their first events. */
    qel::OwnedVector<Tracker> trackers;
    /** Whether trackers without events are removed. */
    qel::Boolean autoCleanTrackers { true };

private:
    qel::WeakPointer<ControlDevice> listenedDevice;
    std::unique_ptr<TrackersUpdater> updater;
};

} // namespace vimor
