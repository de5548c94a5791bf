// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Project/Stage/TrackingSystem.h"

#include "Libraries/Framework/Buffer/VectorBuffer.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/Graphics/Type/Vector4d.h"
#include "Libraries/VimorSDK/Engine/Device/ControlDevice.h"
#include "Libraries/VimorSDK/Engine/FrameInformation.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Layer/3d/PositionOrientation3dPlacement.h"
#include "Libraries/VimorSDK/Project/Stage/TrackerIdentifier.h"
#include "Libraries/VimorSDK/Type/EulerAngles.h"
#include "Libraries/VimorSDK/Type/ObjectAndSpeed.h"
#include "Libraries/VimorSDK/Type/Position3d.h"

#include <glm/gtc/quaternion.hpp>

#include <cstring>

namespace vimor
{
namespace
{
/** The matrix with its translation replaced by position. */
glm::mat4 withTranslation (glm::mat4 matrix, const glm::vec3& position)
{
    // Turns the events of a control device into moving trackers. updateListenedDevice attaches the
    // updater to the selected device; for each event, messageReceived finds or creates the named
    // tracker, stamps it with the current frame and writes the matrix that computeTrackedMatrix
    // derives from the event's value. postUpdate compares these stamps with the current frame to
    // remove silent trackers. The matrix helpers replace either the translation, which glm keeps
    // in column 3, or the rotation, so position and orientation may arrive in separate events
    // without erasing each other.
    matrix[3] = glm::vec4 (position, 1.0f);
    return matrix;
}

/** The matrix with its upper-left 3 × 3 block replaced by rotation's. */
glm::mat4 withRotation (glm::mat4 matrix, const glm::mat3& rotation)
{
    // Each column keeps its fourth component, and column 3 with the translation is untouched. A
    // scale held in the old block is lost.
    for (int column = 0; column < 3; ++column)
        matrix[column] = glm::vec4 (rotation[column], matrix[column][3]);
    return matrix;
}

/** The placement matrix value asks for; false for a value of no tracked kind. */
bool computeTrackedMatrix (const glm::mat4& current, qel::Object* value, glm::mat4& out)
{
    // The type of the value decides which part changes. glm::quat takes w first, so x, y, z, w of
    // 0, 0, 0, 1 gives no rotation. From a position with speed only the position is used. A null
    // value fails each cast and gives false.
    if (auto* position = dynamic_cast<Position3d*> (value))
        out = withTranslation (current, position->getVector());
    else if (auto* quaternion = dynamic_cast<graphics::Vector4d*> (value))
        out = withRotation (current, glm::mat3_cast (glm::quat ((float) quaternion->w.getValue(), (float) quaternion->x.getValue(),
                                                                (float) quaternion->y.getValue(), (float) quaternion->z.getValue())));
    else if (auto* angles = dynamic_cast<EulerAngles*> (value))
        out = withRotation (current, glm::mat3 (angles->getRotationMatrix()));
    else if (auto* moving = dynamic_cast<Position3dAndSpeed*> (value); moving != nullptr && dynamic_cast<Position3d*> (moving->getValue()) != nullptr)
        out = withTranslation (current, static_cast<Position3d*> (moving->getValue())->getVector());
    else
        return false;
    return true;
}
} // namespace

void TrackingSystem::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&TrackingSystem::device, "ControlDeviceSelector", "device");
    c.variable (&TrackingSystem::trackers, "OwnedVector(Tracker)", "trackers");
    c.variable (&TrackingSystem::autoCleanTrackers, "Boolean", "autoCleanTrackers", { { "default", "True" }, { "advanced", "True" } });
}

TrackingSystem::TrackingSystem() : updater (std::make_unique<TrackersUpdater> (*this))
{
    qel::parentDeclaredMembers (*this);
}

TrackingSystem::~TrackingSystem()
{
    // Done while the system is still whole, because the updater holds a reference to it.
    updater->detachFromAll();
}

void TrackingSystem::updateListenedDevice()
{
    auto* selected = dynamic_cast<ControlDevice*> (device.getDevice());
    auto* current = listenedDevice.get();
    if (selected == current)
        return;
    // The old device is left before the new one is joined, so the updater does not receive events
    // from both.
    if (current != nullptr)
        updater->detachFrom (current);
    listenedDevice.set (selected, true);
    if (selected != nullptr)
        updater->attachTo (selected, false);
}

Tracker* TrackingSystem::findOrCreateTracker (const juce::String& name)
{
    // Names are compared exactly, and when two trackers share a name the first one in the list
    // gets the events.
    for (auto* element : trackers.getElements())
        if (auto* tracker = static_cast<Tracker*> (element); tracker->identifier.getValue() == name)
            return tracker;
    qel::VolatileTransactionBuilder transaction (trackers);
    auto* tracker = new Tracker (name);
    // No notification is needed yet, as the tracker is not in the list; the append below announces
    // it complete with its placement.
    tracker->placement.set (new PositionOrientation3dPlacement(), false);
    trackers.append (tracker, true);
    return tracker;
}

void TrackingSystem::collectTrackerPositions (qel::Float32Buffer& buffer)
{
    // Cleared silently; the single changed call at the end announces the new content.
    buffer.clear (false);
    const glm::mat4 world = worldMatrix.getMatrix();
    for (auto* element : trackers.getElements())
    {
        auto* tracker = static_cast<Tracker*> (element);
        auto* placement = tracker->getPlacement();
        if (tracker->activation.getValue() != qel::ActivationState::active || placement == nullptr)
            continue;
        // With the system moved by (10, 0, 0) and the tracker by (1, 2, 3), without rotation, this
        // gives (11, 2, 3). The division by w below turns the homogeneous result into a plain
        // position.
        const glm::vec4 origin = world * placement->getMatrix() * glm::vec4 (0.0f, 0.0f, 0.0f, 1.0f);
        if (auto* bytes = buffer.grow (3 * sizeof (float)))
        {
            const float position[3] = { origin.x / origin.w, origin.y / origin.w, origin.z / origin.w };
            std::memcpy (bytes, position, sizeof (position));
        }
    }
    buffer.changed();
}

void TrackingSystem::TrackersUpdater::messageReceived (ControlEventMessage& message)
{
    // Events of other controllers of the same device are ignored.
    auto* identifier = dynamic_cast<TrackerIdentifier*> (message.controllerIdentifier.get());
    if (identifier == nullptr)
        return;
    auto* tracker = system.findOrCreateTracker (identifier->name.getValue());
    // New trackers come with a placement, so this serves one whose placement was taken away since.
    if (tracker->getPlacement() == nullptr)
    {
        qel::VolatileTransactionBuilder transaction (tracker->placement);
        tracker->placement.set (new PositionOrientation3dPlacement(), true);
    }
    // Stamped before the tests below, so a tracker with an inactive placement or a value of
    // unknown kind still counts as alive for postUpdate.
    tracker->setLastEventFrame (tracker->getFrameNumber());
    auto* placement = tracker->getPlacement();
    if (placement->activation.getValue() != qel::ActivationState::active)
        return;
    glm::mat4 matrix;
    // The current matrix is the starting point, so the part the event does not carry keeps its
    // last value.
    if (! computeTrackedMatrix (placement->getMatrix(), message.value.get(), matrix))
        return;
    qel::VolatileTransactionBuilder transaction (*placement);
    placement->setMatrix (matrix);
}

void TrackingSystem::accept (ElementVisitor& visitor)
{
    visitor.visitTrackingSystem (*this);
}

bool TrackingSystem::activate()
{
    updateListenedDevice();
    return true;
}

void TrackingSystem::deactivate()
{
    if (auto* current = listenedDevice.get())
    {
        updater->detachFrom (current);
        // Forgetting the device lets a later activate attach to it again; otherwise
        // updateListenedDevice would see no change.
        listenedDevice.set (nullptr, true);
    }
}

void TrackingSystem::postUpdate (FrameInformation& frame)
{
    // The selection is polled here, so a device chosen while the system runs is picked up without
    // a new activation.
    updateListenedDevice();
    if (autoCleanTrackers.getValue())
    {
        const int now = frame.getNumber();
        bool removed = false;
        // Runs backwards so that a removal does not shift the entries still to be tested.
        for (int i = trackers.size(); --i >= 0;)
        {
            const int last = static_cast<Tracker*> (trackers.getElement (i))->getLastEventFrame();
            // A last event in frame 10 survives frame 11, since 10 < 10 is false, and is removed
            // in frame 12, since 10 < 11. The value -1 means no event yet and is spared.
            if (last >= 0 && last < now - 1)
            {
                trackers.removeAt (i, false);
                removed = true;
            }
        }
        // Removals above are silent, so several of them cause one notification.
        if (removed)
            trackers.changed();
    }
    StageElement::postUpdate (frame);
}

bool TrackingSystem::checkValidity (qel::SuccessStatus& result)
{
    // The device is checked only once the system is preloaded; a failure there ends the check
    // before the base class is asked.
    if (isPreloaded() && ! device.checkDevice (getEngine(), result, true))
        return false;
    return StageElement::checkValidity (result);
}

void TrackingSystem::renderStageHelpers (GraphicsRenderer& renderer, const StageRenderingParameters& parameters)
{
    StageElement::renderStageHelpers (renderer, parameters);
    auto* placement = getPlacement();
    // Tracker placements are relative to the system, so its matrix stays pushed for the whole
    // loop; the pop below tests the same pointer to stay in step.
    if (placement != nullptr)
        renderer.pushModelMatrix (placement->getMatrix());
    for (auto* element : trackers.getElements())
    {
        auto* tracker = static_cast<Tracker*> (element);
        if (tracker->activation.getValue() != qel::ActivationState::active)
            continue;
        renderer.helper (tracker);
        if (auto* trackerPlacement = tracker->getPlacement())
            renderer.helper (trackerPlacement);
    }
    if (placement != nullptr)
        renderer.popModelMatrix();
}

} // namespace vimor
