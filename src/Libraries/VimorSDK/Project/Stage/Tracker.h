// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectSharedPointer.h"
#include "Libraries/Framework/Value/StringObject.h"
#include "Libraries/VimorSDK/Graphics/GeometryBasedHitTestable.h"
#include "Libraries/VimorSDK/Layer/3d/Placed3dObject.h"

namespace vimor
{
/**
    A tracked object of a tracking system: one per tracker name a device reports, moved by the
    device's events. It remembers the frame of its last event, so that trackers that stopped
    receiving events can be cleaned away.
*/
class Tracker : public Placed3dElement, public GeometryBasedHitTestable
{
    QEL_OBJECT (Tracker, Placed3dElement)

public:
    /** Declares identifier. */
    static void declareVariables (qel::DeclarationContext& c);

    /** No name. */
    Tracker();
    /** A tracker named name. */
    explicit Tracker (const juce::String& name);

    /** The frame of the last event; -1 after preload until the first event. */
    int getLastEventFrame() const noexcept { return lastEventFrame; }
    /** Records frame as the frame of the last event. */
    void setLastEventFrame (int frame) noexcept { lastEventFrame = frame; }

    /** The element's dependencies, then identifier. */
    void declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator) override;
    /** The identifier when it is not empty; else the element's label. */
    juce::String getDefaultLabel() const override;
    /** Not updated yet; creates the label helper. */
    bool preload() override;
    /** Releases the label helper. */
    void unload() override;
    /** Under the placement: the tracker's mesh as lines and its name, in its colour label (white
        when black). */
    void renderHelpers (GraphicsRenderer& renderer, bool selected) override;

    /** The tracker's mesh, scaled by 10 under the placement matrix. */
    Geometry* getHitTestGeometry (glm::mat4& matrix) override;

    /** The name the device gives the tracker. */
    qel::StringObject identifier;

private:
    int lastEventFrame = -1;
    qel::ObjectReference labelHelper;
};

} // namespace vimor
