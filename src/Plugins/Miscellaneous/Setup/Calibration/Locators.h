// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectSharedPointer.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/GeometryBasedHitTestable.h"
#include "Libraries/VimorSDK/Project/Stage/Surface.h"
#include "Libraries/VimorSDK/Type/Position3d.h"

#include <glm/vec3.hpp>

#include <vector>

namespace vimor
{
/**
    A locator standing for one 3D point of the stage: the point a calibration constraint measured
    or saw, the 3D anchor of a mapper point. It is drawn and hit-tested at position under its own
    placement, while its world position (for mappers and calibration) ignores that placement.

    @code
    locator->position.setValue (1.0, 2.0, 0.5);
    glm::vec3 world = locator->getWorldPosition();   // under the enclosing stage element
    @endcode
*/
class PointLocator : public Locator, public GeometryBasedHitTestable
{
    /** Declares position. */
    VIMOR_OBJECT_DECLARING_VARIABLES (PointLocator, Locator);
    /** At the origin. */
    PointLocator();

    /** position under the world matrix of the nearest stage element above the locator (the
        identity without one), with the perspective divide; the locator's placement does not enter. */
    glm::vec3 getWorldPosition() const;

    /** Creates the label helper (16-pixel text); true. */
    bool preload() override;
    /** Releases the label helper. */
    void unload() override;
    /** Notifies position, so that what depends on the point re-evaluates; true. */
    bool activate() override;
    /** True. */
    bool recordsChangesAsWhole() const override;
    /** Under the placement: when active, a point of size 7 at position in the colour label's
        colour, the helper mesh around it in light grey, and the friendly name. */
    void renderHelpers (GraphicsRenderer& renderer, bool active) override;
    /** None. */
    void collectDisplayingElements (HelpersHost& host, ContentArea& area) override;
    /** The class's helper mesh at position, scaled by 10, under the placement. */
    Geometry* getHitTestGeometry (glm::mat4& matrix) override;

    /** The point. */
    Position3d position;

private:
    qel::ObjectReference labelHelper;
};

/** One point of a pattern: its position in the locator's frame and its pattern coordinates. */
struct PatternPoint
{
    float x = 0.0f, y = 0.0f, z = 0.0f;
    float u = 0.0f, v = 0.0f;
};

/** The abstract locator carrying a pattern of points (each a position in the locator's frame with
    its pattern coordinates); no concrete kind exists in this program. */
class PatternLocator : public Locator
{
    QEL_OBJECT (PatternLocator, Locator)

public:
    /** Nothing. */
    PatternLocator() = default;

    /** The pattern's points, in the pattern's order; none here. */
    virtual std::vector<PatternPoint> getPatternPoints() const;
};

} // namespace vimor
