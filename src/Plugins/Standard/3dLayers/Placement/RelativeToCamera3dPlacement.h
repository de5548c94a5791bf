// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Real.h"
#include "Libraries/Graphics/Type/Matrix4d.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Layer/3d/Placement3d.h"
#include "Libraries/VimorSDK/Type/Canvas2dPosition.h"
#include "Libraries/VimorSDK/Type/EulerAngles.h"

namespace vimor
{
/**
    A placement on the view of the current camera: at a point of the camera's projection space
    (position, (0.5, 0.5) being the centre of the view) and a depth in front of the camera, turned
    by orientation in the camera's frame. The matrix is inverse(V) × T(p) × R(orientation) ×
    T(−anchor), p being the point of the view ray through position whose camera-space z is
    −depth. The camera's matrices are fetched every frame from the enclosing composition; outside
    one they stay as last fetched (the identity until then).

    A view ray parallel to the camera plane (no depth change along it) has no such point: the
    matrix stays as it was.

    @code
    placement.setPosition (worldPoint);   // position and depth of where the camera sees it
    @endcode
*/
class RelativeToCamera3dPlacement : public Placement3d
{
    /** Declares position (the centre of the view), depth (0.5 m) and orientation. */
    VIMOR_OBJECT_DECLARING_VARIABLES (RelativeToCamera3dPlacement, Placement3d);
    /** At the centre of the view, half a metre ahead, identity camera matrices. */
    RelativeToCamera3dPlacement();

    /** Fetches the camera's matrices, then takes orientation from V × matrix and the position
        and depth from where its fourth column projects; anchor and scale are not taken into
        account. */
    void setMatrix (const glm::mat4& matrix) override;
    /** Position and depth from where p projects through the matrices as last fetched;
        orientation stays. */
    void setPosition (const glm::vec3& p) override;
    /** The matrix above; out is left as it was when the view ray has no point at that depth. */
    glm::mat4& computeMatrix (glm::mat4& out, qel::Object* state) override;
    /** A change of the camera's matrices marks the matrix dirty; then the placement's rule. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** Fetches the camera's matrices, then the element's rule. */
    void postUpdate (FrameInformation& frame) override;

    /** Copies the current camera's projection and view of the enclosing composition (notified);
        nothing outside a composition. */
    void updateCameraMatrices();
    /** position := (n.x, n.y); depth := the camera-space depth of n, a point of the projection
        space. */
    void setFromProjectedPoint (const glm::vec3& n);

    /** Where on the view, in the camera's projection space (x across, y down, 0 to 1). */
    Canvas2dPosition position;
    /** The distance ahead of the camera. */
    qel::PositiveMeters depth;
    /** The turn, in the camera's frame. */
    EulerAngles orientation;

    /** The camera's projection as last fetched (not a declared property). */
    graphics::Matrix4d cameraProjectionMatrix;
    /** The camera's view as last fetched (not a declared property). */
    graphics::Matrix4d cameraViewMatrix;
};

} // namespace vimor
