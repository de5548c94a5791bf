// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Placement/RelativeToCamera3dPlacement.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/VimorSDK/Layer/2d/Compo.h"
#include "Libraries/VimorSDK/Type/GeometricHelpers.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

namespace vimor
{
// Holds a placement at a chosen spot of the camera's view by working from its own copies of the
// camera's projection and view. postUpdate refreshes the copies through updateCameraMatrices,
// childChanged answers their change by invalidating the matrix, and computeMatrix rebuilds it from
// them. In the other direction setMatrix and setPosition project a point and leave position and
// depth to setFromProjectedPoint. Results are therefore only as current as the two copies.
void RelativeToCamera3dPlacement::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&RelativeToCamera3dPlacement::position, "Canvas2dPosition", "position", { { "default", "{x=0.5, y=0.5}" }, { "oftenAnimated", "True" } });
    c.variable (&RelativeToCamera3dPlacement::depth, "PositiveMeters", "depth");
    c.variable (&RelativeToCamera3dPlacement::orientation, "EulerAngles", "orientation", { { "oftenAnimated", "True" } });
}

RelativeToCamera3dPlacement::RelativeToCamera3dPlacement()
{
    qel::parentDeclaredMembers (*this);
    // These two are not among the declared variables, so they get their parent by hand;
    // childChanged recognises them by address.
    cameraProjectionMatrix.setParent (this);
    cameraViewMatrix.setParent (this);
    position.setVector ({ 0.5f, 0.5f }, false);
    depth.setValue (0.5, false);
}

glm::mat4& RelativeToCamera3dPlacement::computeMatrix (glm::mat4& out, qel::Object*)
{
    const glm::mat4 inverseProjection = glm::inverse (cameraProjectionMatrix.getMatrix());
    const glm::vec2 n = position.getVector();
    // a and b are two points on the view ray, unprojected from the same x and y at projection
    // depths −1 and 1.
    const glm::dvec3 a (transformPoint (inverseProjection, glm::vec3 (n, -1.0f)));
    const glm::dvec3 b (transformPoint (inverseProjection, glm::vec3 (n, 1.0f)));
    const glm::dvec3 d = b - a;
    // A ray along the camera plane never reaches the depth: keep the previous matrix.
    if (d.z == 0.0)
        return out;
    // Solves a.z + h · d.z = −depth, as the camera looks along negative z. With a.z = −1, d.z = −9
    // and depth 4, h is 1/3 and p.z is −4. At depth 19, h is 2: points beyond b are reached as
    // well.
    const double h = (-depth.getValue() - a.z) / d.z;
    const glm::vec3 p (a + d * h);
    // Read from the right: the anchor goes to the origin, is turned in the camera's frame, moved
    // to p, then taken from camera space to world space.
    out = glm::inverse (cameraViewMatrix.getMatrix()) * glm::translate (glm::mat4 (1.0f), p) * orientation.getRotationMatrix() * glm::translate (glm::mat4 (1.0f), -anchor.getVector());
    return out;
}

void RelativeToCamera3dPlacement::setFromProjectedPoint (const glm::vec3& n)
{
    position.setVector ({ n.x, n.y });
    // n has to come from the projection held now, because its inverse is what recovers the
    // camera-space z. A point at z = −4 gives depth 4.
    depth.setValue (-(double) transformPoint (glm::inverse (cameraProjectionMatrix.getMatrix()), n).z);
}

void RelativeToCamera3dPlacement::setMatrix (const glm::mat4& matrix)
{
    // Comes first because both the view and the projection used below are read from the copies it
    // refreshes.
    updateCameraMatrices();
    const glm::mat4 c = cameraViewMatrix.getMatrix() * matrix;
    orientation.setRotationMatrix (c);
    setFromProjectedPoint (transformPoint (cameraProjectionMatrix.getMatrix(), glm::vec3 (c[3])));
}

void RelativeToCamera3dPlacement::setPosition (const glm::vec3& p)
{
    // The view applies first, then the projection. Unlike setMatrix this does not refresh the
    // copies, so after a camera move updateCameraMatrices has to run before it.
    setFromProjectedPoint (transformPoint (cameraProjectionMatrix.getMatrix() * cameraViewMatrix.getMatrix(), p));
}

void RelativeToCamera3dPlacement::updateCameraMatrices()
{
    auto* compo = Compo::findEnclosingCompo (*this);
    if (compo == nullptr)
        return;
    glm::mat4 projection (1.0f), view (1.0f);
    // Both arguments have the same type, so swapping them would still compile: projection goes
    // first, view second.
    compo->getCurrentCameraMatrices (projection, view);
    cameraProjectionMatrix.setMatrix (projection);
    cameraViewMatrix.setMatrix (view);
}

void RelativeToCamera3dPlacement::childChanged (qel::Object* child, qel::Object* origin)
{
    // Placement3d is told of these two children as well, after the invalidation.
    if (child == &cameraProjectionMatrix || child == &cameraViewMatrix)
        invalidateMatrix();
    Placement3d::childChanged (child, origin);
}

void RelativeToCamera3dPlacement::postUpdate (FrameInformation& frame)
{
    {
        // Following the camera every frame is not an edit: keep it out of the history.
        qel::VolatileTransactionBuilder unrecorded (*this);
        // The inner braces end the builder's life here, so Placement3d::postUpdate runs outside
        // it.
        updateCameraMatrices();
    }
    Placement3d::postUpdate (frame);
}

} // namespace vimor
