// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Placement/Position3dPlacement.h"

#include "Libraries/Framework/Object/TypedClass.h"

#include <glm/gtc/matrix_transform.hpp>

namespace vimor
{
// Provides two simple placements, one that only moves and one that mirrors and then moves; each
// computes its matrix from its own variables alone and ignores the state argument.
void Position3dPlacement::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&Position3dPlacement::position, "Position3d", "position");
}

Position3dPlacement::Position3dPlacement()
{
    qel::parentDeclaredMembers (*this);
}

void Position3dPlacement::setMatrix (const glm::mat4&)
{
}

glm::mat4& Position3dPlacement::computeMatrix (glm::mat4& out, qel::Object*)
{
    out = glm::translate (glm::mat4 (1.0f), position.getVector());
    return out;
}

//==============================================================================
void Mirror3dPlacement::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&Mirror3dPlacement::mirrorX, "Boolean", "mirrorX", { { "default", "True" } });
    c.variable (&Mirror3dPlacement::mirrorY, "Boolean", "mirrorY");
    c.variable (&Mirror3dPlacement::mirrorZ, "Boolean", "mirrorZ");
    c.variable (&Mirror3dPlacement::position, "Position3d", "position");
}

Mirror3dPlacement::Mirror3dPlacement()
{
    qel::parentDeclaredMembers (*this);
    // Repeats the declared default of mirrorX; the other two flags have none.
    mirrorX.setValue (true, false);
}

void Mirror3dPlacement::setMatrix (const glm::mat4&)
{
}

glm::mat4& Mirror3dPlacement::computeMatrix (glm::mat4& out, qel::Object*)
{
    // Maps a flag to a scale factor, so an axis is either flipped or left alone and lengths never
    // change.
    const auto sign = [] (const qel::Boolean& flag) { return flag.getValue() ? -1.0f : 1.0f; };
    // The scale acts first, so the mirror plane passes through position: with mirrorX on and
    // position (5, 0, 0), the point (2, 1, 0) becomes (-2, 1, 0), then (3, 1, 0). One or three
    // flags reverse handedness; two amount to a half turn.
    out = glm::translate (glm::mat4 (1.0f), position.getVector()) * glm::scale (glm::mat4 (1.0f), glm::vec3 (sign (mirrorX), sign (mirrorY), sign (mirrorZ)));
    return out;
}

} // namespace vimor
