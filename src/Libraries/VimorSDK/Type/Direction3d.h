// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Angle.h"

#include <glm/vec3.hpp>

namespace vimor
{
/**
    A unit direction given by two angles: theta, between the direction and +Y, and phi, about Y
    from +Z towards +X. The vector is (sin θ·sin φ, cos θ, sin θ·cos φ); the default is +Y.
    Its text and state list phi before theta.

    @code
    vimor::Direction3d down (glm::vec3 (0.0f, -1.0f, 0.0f));   // theta π
    @endcode
*/
class Direction3d : public qel::Object
{
    QEL_OBJECT (Direction3d, qel::Object)

public:
    /** Declares friendlyName. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares phi, then theta. */
    static void declareVariables (qel::DeclarationContext& c);

    /** +Y: theta 0, phi 0. */
    Direction3d() : Direction3d (0.0f, 0.0f) {}
    /** The two angles in radians. */
    Direction3d (float theta, float phi);
    /** The angles of the vector (+Y for a zero vector). */
    explicit Direction3d (const glm::vec3& vector);

    /** Sets the angles of the vector (notified); a zero vector leaves them as they are. */
    void setDirection (const glm::vec3& vector);
    /** The unit vector of the angles, in single precision. */
    glm::vec3 getVector() const;

    /** True for a target inheriting Vector3d, else the object rule. */
    bool canConvertTo (const qel::Object& target) const override;
    /** Into a Vector3d: getVector (notified); else the object rule. */
    void convertTo (qel::Object& target) const override;

    /** Angle from +Y. */
    qel::Angle theta;
    /** Angle about Y from +Z towards +X. */
    qel::Angle phi;
};

} // namespace vimor
