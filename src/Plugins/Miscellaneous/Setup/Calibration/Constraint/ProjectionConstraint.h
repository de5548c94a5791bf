// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOption.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Type/Canvas2dPosition.h"
#include "Libraries/VimorSDK/Type/Position3d.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/Point3dConstraint.h"

#include <glm/ext/matrix_double4x4.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

namespace vimor
{
class PlacementsState;
class VideoProjector;

/**
    A calibration point seen on the output of a video projector: screenPosition is where the point
    appeared in the projector's picture (canvas fractions, y down). The projector is the one of
    the nearest video projector constraint above; without it the constraint is not valid. The
    error is the distance, in projector pixels, between the point projected through the projector
    and screenPosition. A measured world position (correctedWorldPosition, once enabled) stands
    for the point in the error and the cost terms.

    @code
    constraint->surfacePoint.set (locator, true);
    constraint->screenPosition.setVector ({ 0.25f, 0.75f });
    projectorConstraint->constraints.add (constraint);
    constraint->updateError();                 // pixels, or -1 without projector
    @endcode
*/
class ProjectionConstraint : public Point3dConstraint
{
    /** Declares screenPosition and correctedWorldPosition. */
    VIMOR_OBJECT_DECLARING_VARIABLES (ProjectionConstraint, Point3dConstraint);
    /** The screen position at (0, 0), no corrected position, errors in pixels. */
    ProjectionConstraint();
    /** Releases the internal point. */
    ~ProjectionConstraint() override;

    //==============================================================================
    // Projection constraint operations, in slot order

    /** The view of the constraint's projector, from its placements; the identity without one. */
    virtual glm::dmat4 getViewMatrix();
    /** The calibration point's world position (its position under the placed elements above it,
        from their placements); (0, 0, 0) without point. */
    virtual glm::dvec3 getPointWorldPosition();

    //==============================================================================
    /** With correctedWorldPosition enabled, an internal point of no placed element at that
        position; else surfacePoint's target. */
    PointLocator* getCalibrationPoint() override;
    /** Sets correctedWorldPosition to position, then enables it (both notified). */
    void setWorldPosition (const glm::vec3& position) override;
    /** The placements of the projector's chain, outermost first (option true), then its frustum;
        false with "Could not find video projector" or "Could not find video projector frustum". */
    bool buildProjectorCostTerms (CostTermList& terms, juce::String& message) override;

    /** A point, a weight above 0 and a projector. */
    bool isValid() override;
    /** The pixel distance between the projected point and screenPosition; -1 without projector. */
    double computeError() override;
    /** True. */
    bool canShowOnProjector() override;
    /** Installs a ProjectionConstraintVideoPostProcessor showing this constraint in the
        projector's processor (a volatile edit); false without projector or when the processor
        already has a post-processor. */
    bool showOnProjector() override;
    /** Removes the projector's post-processor when it is a ProjectionConstraintVideoPostProcessor
        (a volatile edit); any other post-processor stays. */
    void hideFromProjector() override;
    /** In white: a crosshair through screenPosition when active, an ellipse around it (0.1
        across when active, else 0.02) that shows round on the projector; then the label. */
    void renderHelpers (GraphicsRenderer& renderer, bool active) override;

    //==============================================================================
    /** The videoProjector of the nearest video projector constraint above; null. */
    VideoProjector* findProjector() const;
    /** Where the projector's picture shows the point: (u, v) in canvas fractions (y down) and the
        normalised depth, in double precision from the placements (every candidate's own pose),
        with the projector's stage brought up to date; false without projector. */
    bool computeProjectedPosition (glm::dvec3& projected);

    /** What the constraints of one list share while their errors are updated in one batch: the
        projector, its stage, its picture's projection and resolution, found by the first of them
        that needs each, and the matrix above the last parent of their points and whether that
        parent lies in the stage. */
    struct SharedProjection
    {
        const qel::Object* owner = nullptr;
        VideoProjector* projector = nullptr;
        Element* stage = nullptr;
        bool hasStage = false;
        bool hasProjectionView = false;
        glm::dmat4 projectionView { 1.0 };
        const qel::Object* pointParent = nullptr;
        glm::dmat4 pointParentMatrix { 1.0 };
        /** The last parent of their points whose place in the stage was asked, and whether it
            lies inside it. */
        const qel::Object* insideParent = nullptr;
        bool parentInside = false;
        bool hasResolution = false;
        glm::dvec2 resolution { 0.0 };
    };
    /** The projector the constraints of one list found for their validity, by the first of
        them that asked. */
    struct SharedValidity
    {
        /** The list the projector was found for (null: none yet). */
        const qel::Object* owner = nullptr;
        VideoProjector* projector = nullptr;
    };
    /** isValid of a constraint of this class itself (not of a subclass), reading the projector
        its siblings found from shared (found again for another list): the same answer. */
    bool isValidSharing (SharedValidity& shared);

    /** updateValidError of a constraint of this class itself (not of a subclass) within a
        StageUpdateBatch that is not a preview, reading what its siblings share from shared (made
        again when the constraint's list is another one): the same error, written the same way. */
    void updateValidErrorSharing (SharedProjection& shared);

    /** Draws, in white, a crosshair through at across the unit square (when crosshair) and an
        ellipse of size across around at, squeezed by aspectRatio so that it shows round on a
        canvas of that ratio. Nothing when the colour cannot be bound. */
    static void renderTarget (GraphicsRenderer& renderer, const glm::vec2& at, float aspectRatio, float size, bool crosshair);

    /** Where the point was seen on the projector's picture. */
    Canvas2dPosition screenPosition;
    /** A measured world position standing for the point, once enabled. */
    qel::Option<Position3d> correctedWorldPosition;

private:
    /** computeError, reading what its siblings share from shared when not null (made again
        when the constraint's list is another one). */
    double computeErrorWith (SharedProjection* shared);
    /** computeProjectedPosition through projector, the constraint's own; with shared (the plain
        path outside a preview), the stage, the matrix above the point and the projection are
        taken from it when a sibling found them, else found and kept there. */
    glm::dvec3 projectThrough (VideoProjector& projector, SharedProjection* shared = nullptr);

    qel::Object* internalPoint = nullptr;
};

/**
    A projection constraint measured while the stage stood in the placements captured by the state
    constraint above it: the point and the projector are taken where those states put them. Without
    a state constraint, and for elements it holds no state for, the current placements apply.
*/
class StateProjectionConstraint : public ProjectionConstraint
{
    QEL_OBJECT (StateProjectionConstraint, ProjectionConstraint)

public:
    /** Errors in pixels. */
    StateProjectionConstraint() = default;

    /** The projector's view for the captured placements (the current view where none applies). */
    glm::dmat4 getViewMatrix() override;
    /** The point's position through the placements of its placed elements, nearest first, each
        computed from its captured state when it has one; (0, 0, 0) without point. */
    glm::dvec3 getPointWorldPosition() override;

    /** The nearest placements state above the constraint (its state constraint's); null. */
    PlacementsState* findPlacementsState() const;
};

} // namespace vimor
