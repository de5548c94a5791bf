// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Placement/Rail3dPlacement.h"

#include "Libraries/Framework/Object/TypedClass.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace vimor
{
// Computes the matrix of a placement that slides along a straight segment and is turned about x.
// computeMatrix takes the fraction from the object passed to it, while setMatrix writes only the
// state member. The defaults of rail and yaw stand twice, as text here and as numbers in the
// constructor, and have to be changed together.
void Rail3dPlacement::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&Rail3dPlacement::rail, "Segment3d", "rail", { { "default", "{begin={x=1.0, y=0.0, z=0.0}, end={x=-1.0, y=0.0, z=0.0}}" } });
    c.variable (&Rail3dPlacement::yaw, "Angle", "yaw", { { "default", "\"90 deg\"" } });
    c.variable (&Rail3dPlacement::state, "Percentage", "state");
}

Rail3dPlacement::Rail3dPlacement()
{
    qel::parentDeclaredMembers (*this);
    rail.begin.setValue (1.0, 0.0, 0.0, false);
    rail.end.setValue (-1.0, 0.0, 0.0, false);
    yaw.setValue (juce::MathConstants<double>::halfPi, false);
}

void Rail3dPlacement::setMatrix (const glm::mat4&)
{
    state.setValue (0.0);
}

glm::mat4& Rail3dPlacement::computeMatrix (glm::mat4& out, qel::Object* stateObject)
{
    const auto* fraction = dynamic_cast<const qel::Real*> (stateObject);
    // The cast gives null both for a null argument and for an object that is not a Real; either
    // way the placement sits at the rail's begin.
    const float t = fraction != nullptr ? (float) fraction->getValue() : 0.0f;
    const glm::vec3 begin = rail.begin.getVector(), end = rail.end.getVector();
    // On the default rail t = 0.25 gives x = 1 − 2 · 0.25 = 0.5, and t = 1.5 runs past the end to
    // x = −2.
    const glm::vec3 p = begin + (end - begin) * t;
    // The turn is about x, built as a quaternion as documents made with it expect.
    const float half = (float) yaw.getValue() * 0.5f;
    // glm::quat takes w first, and a quaternion holds half the angle. At 90° both terms are about
    // 0.7071, which turns +y onto +z.
    const glm::quat turn (std::cos (half), std::sin (half), 0.0f, 0.0f);
    out = glm::translate (glm::mat4 (1.0f), p) * glm::mat4_cast (turn) * glm::translate (glm::mat4 (1.0f), -anchor.getVector());
    return out;
}

} // namespace vimor
