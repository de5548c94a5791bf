// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/3d/PositionOrientation3dPlacement.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/Graphics/Type/Matrix4d.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace vimor
{
// Keeps a transform as separate position, orientation and, in the derived class, size values, and
// converts between these and a matrix. computeMatrix composes the values and setMatrix undoes that
// composition; both treat the anchor as the local point that lands on position, so a change to one
// needs the matching change to the other. preUpdate also lets followTarget overwrite the
// orientation while a target is active, which the sized placement inherits without its size being
// touched.
void PositionOrientation3dPlacement::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&PositionOrientation3dPlacement::position, "Position3d", "position", { { "oftenAnimated", "True" } });
    c.variable (&PositionOrientation3dPlacement::orientation, "EulerAngles", "orientation", { { "oftenAnimated", "True" } });
    c.variable (&PositionOrientation3dPlacement::target, "Placement3dTarget", "target", { { "excludeFromPresets", "True" } });
}

PositionOrientation3dPlacement::PositionOrientation3dPlacement()
{
    qel::parentDeclaredMembers (*this);
}

void PositionOrientation3dPlacement::setOrientationFromMatrix (const glm::mat4& matrix)
{
    orientation.setRotationMatrix (matrix);
}

void PositionOrientation3dPlacement::setMatrix (const glm::mat4& matrix)
{
    // computeMatrix ends in T(-anchor), so T(anchor) cancels it and leaves T(position) × R, whose
    // last column is the position. With anchor (1, 0, 0) and a matrix that only translates by (4,
    // 0, 0), position becomes (5, 0, 0).
    const auto m = matrix * glm::translate (glm::mat4 (1.0f), anchor.getVector());
    orientation.setRotationMatrix (m);
    position.setValue (glm::vec3 (m[3]));
}

void PositionOrientation3dPlacement::setPosition (const glm::vec3& p)
{
    position.setValue (p);
}

glm::mat4& PositionOrientation3dPlacement::computeMatrix (glm::mat4& out, qel::Object*)
{
    // Read from right to left: the anchor moves to the origin, the rotation turns about it, then
    // it moves to position. The orientation therefore does not shift the anchor point.
    out = glm::translate (glm::mat4 (1.0f), position.getVector()) * orientation.getRotationMatrix() * glm::translate (glm::mat4 (1.0f), -anchor.getVector());
    return out;
}

void PositionOrientation3dPlacement::preUpdate (FrameInformation& frame)
{
    Placement3d::preUpdate (frame);
    followTarget();
}

void PositionOrientation3dPlacement::followTarget()
{
    if (! target.isActive())
        return;
    glm::mat4 parent (1.0f);
    auto* matrixClass = qel::classOf<graphics::Matrix4d>();
    // The nearest worldMatrix is used only to find where to search on: the second search starts
    // two parents above it and so yields the containing matrix. If a step finds nothing, parent
    // stays the identity.
    if (auto* own = findAncestorVariable ("worldMatrix", matrixClass); own != nullptr && own->getParent() != nullptr)
        if (auto* owner = own->getParent()->getParent())
            if (auto* outer = dynamic_cast<graphics::Matrix4d*> (owner->findAncestorVariable ("worldMatrix", matrixClass)))
                parent = outer->getMatrix();
    // Orientation and anchor are left out of this matrix, so the orientation written in one frame
    // does not feed into the next through it.
    const auto rotation = target.computeRotation (parent * glm::translate (glm::mat4 (1.0f), position.getVector()));
    // Reached when the target lies exactly at the position and no up object is set. The last
    // orientation is kept, as a zero matrix is no rotation.
    if (rotation == glm::mat4 (0.0f))
        return;
    // Must stay in scope until the orientation is written, so that following a target each frame
    // is not recorded as an edit.
    qel::VolatileTransactionBuilder unrecorded (*this);
    setOrientationFromMatrix (rotation);
}

//==============================================================================
void PositionOrientationSize3dPlacement::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&PositionOrientationSize3dPlacement::size, "Size3d(Real)", "size", { { "default", "{linked=True,x=1.0,y=1.0,z=1.0}" }, { "oftenAnimated", "True" } });
}

PositionOrientationSize3dPlacement::PositionOrientationSize3dPlacement()
{
    qel::parentDeclaredMembers (*this);
    // A placement made without its class (a temporary) still needs a size of three extents.
    if (auto* sizeClass = qel::findClassByName ("Size3d(Real)"))
    {
        size.setClass (sizeClass);
        size.setSize (1.0, 1.0, 1.0);
        size.linked.setValue (true, false);
    }
}

bool PositionOrientationSize3dPlacement::trySetMatrix (const glm::mat4& matrix)
{
    const auto m = matrix * glm::translate (glm::mat4 (1.0f), anchor.getVector());
    glm::vec3 translation, scale, skew;
    glm::vec4 rotation, perspective;
    // Runs before any member is written, so a failed decomposition leaves the placement as it was.
    // The error needs an execution context; the false result comes either way.
    if (! decomposeMatrix (m, translation, rotation, scale, skew, perspective))
    {
        if (auto* context = qel::getExecutionContext())
            context->error ("Cannot decompose the matrix into position, orientation and size: it has a zero scale or projects");
        return false;
    }
    position.setValue (translation);
    // The decomposed vector holds x, y, z, w, while the glm::quat constructor takes w first.
    orientation.setFromQuaternion (glm::quat (rotation.w, rotation.x, rotation.y, rotation.z));
    const auto d = scale - glm::vec3 (1.0f);
    // Snaps near-unit scales to exactly 1, judged on all three axes together. A scale of (1.0005,
    // 1, 1) has a squared distance of 2.5e-7 and is snapped; (1.002, 1, 1) has 4e-6 and is kept.
    if (glm::dot (d, d) <= 1e-6f)
        scale = glm::vec3 (1.0f);
    size.setSize (scale.x, scale.y, scale.z);
    return true;
}

void PositionOrientationSize3dPlacement::setMatrix (const glm::mat4& matrix)
{
    // The result is dropped here; a caller that must know whether the matrix was taken uses
    // trySetMatrix.
    trySetMatrix (matrix);
}

glm::mat4& PositionOrientationSize3dPlacement::computeMatrix (glm::mat4& out, qel::Object*)
{
    // The size acts after the anchor shift and before the rotation, so it scales about the anchor
    // along the local axes. With anchor (1, 0, 0), size (2, 2, 2) and no rotation, the local point
    // (2, 0, 0) lands at position + (2, 0, 0).
    out = glm::translate (glm::mat4 (1.0f), position.getVector()) * orientation.getRotationMatrix() * glm::scale (glm::mat4 (1.0f), size.getVector()) * glm::translate (glm::mat4 (1.0f), -anchor.getVector());
    return out;
}

} // namespace vimor
