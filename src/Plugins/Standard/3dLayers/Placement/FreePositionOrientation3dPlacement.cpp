// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Placement/FreePositionOrientation3dPlacement.h"

#include "Libraries/Framework/Object/TypedClass.h"

#include <glm/gtc/matrix_transform.hpp>

namespace vimor
{
// Builds a matrix from a position and orientation passed in as a state object, combined with
// offsets held by the placement.
void PositionOrientationState::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&PositionOrientationState::position, "Position3d", "position");
    c.variable (&PositionOrientationState::orientation, "EulerAngles", "orientation");
}

PositionOrientationState::PositionOrientationState()
{
    qel::parentDeclaredMembers (*this);
}

//==============================================================================
void FreePositionOrientation3dPlacement::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&FreePositionOrientation3dPlacement::state, "PositionOrientationState", "state");
    c.variable (&FreePositionOrientation3dPlacement::offsetPosition, "Position3d", "offsetPosition");
    c.variable (&FreePositionOrientation3dPlacement::offsetOrientation, "EulerAngles", "offsetOrientation");
}

FreePositionOrientation3dPlacement::FreePositionOrientation3dPlacement()
{
    qel::parentDeclaredMembers (*this);
}

// A matrix is not split back into position and angles, so the call leaves the state and offsets as
// they are.
void FreePositionOrientation3dPlacement::setMatrix (const glm::mat4&)
{
}

glm::mat4& FreePositionOrientation3dPlacement::computeMatrix (glm::mat4& out, qel::Object* stateObject)
{
    glm::vec3 position (0.0f);
    glm::mat4 rotation (1.0f);
    // The cast gives null for a null argument as well as for another type, and the defaults above
    // then stand. The member state is not read here: the caller's argument decides.
    if (const auto* s = dynamic_cast<const PositionOrientationState*> (stateObject))
    {
        position = s->position.getVector();
        rotation = s->orientation.getRotationMatrix();
    }
    // Read from the right: the anchor moves to the origin, the offset rotation turns the point,
    // then the state's rotation, and the summed positions move it last. Without rotation, position
    // (1, 0, 0), offset (0, 2, 0) and anchor (0, 0, 1) take the anchor point to (1, 2, 0).
    out = glm::translate (glm::mat4 (1.0f), position + offsetPosition.getVector()) * rotation * offsetOrientation.getRotationMatrix() * glm::translate (glm::mat4 (1.0f), -anchor.getVector());
    return out;
}

} // namespace vimor
