// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Type/Direction3d.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Graphics/Type/Vector3d.h"

#include <glm/gtc/constants.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace vimor
{
// Stores a direction as two angles and converts it from and to a vector. setDirection derives the
// angles, also for the vector constructor, and getVector rebuilds a unit vector, which convertTo
// hands to a Vector3d; the length of the input is not kept.
void Direction3d::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"3D Direction\"");
}

void Direction3d::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&Direction3d::phi, "Angle", "phi");
    c.variable (&Direction3d::theta, "Angle", "theta");
}

Direction3d::Direction3d (float newTheta, float newPhi) : Object (staticMetaClass), theta ((double) newTheta), phi ((double) newPhi)
{
    qel::parentDeclaredMembers (*this);
}

// Delegating first sets both angles to 0, which is what a zero vector then keeps.
Direction3d::Direction3d (const glm::vec3& vector) : Direction3d()
{
    setDirection (vector);
}

void Direction3d::setDirection (const glm::vec3& v)
{
    const float length = glm::length (v);
    if (length == 0.0f)
        return;
    const float newTheta = std::acos (v.y / length);
    float newPhi = 0.0f;
    // On the Y axis l would be 0 and phi has no meaning, so the division is skipped and phi stays
    // 0.
    if (v.x != 0.0f || v.z != 0.0f)
    {
        const float l = std::sqrt (v.x * v.x + v.z * v.z);
        const float fromZ = std::acos (v.z / l);
        // acos covers only 0 to π, so the sign of x picks the half turn: (1, 0, 0) gives π/2, (-1,
        // 0, 0) gives 2π - π/2 = 3π/2.
        newPhi = v.x >= 0.0f ? fromZ : 2.0f * glm::pi<float>() - fromZ;
    }
    // Listeners notified here still see the previous phi.
    theta.setValue ((double) newTheta, true);
    phi.setValue ((double) newPhi, true);
}

glm::vec3 Direction3d::getVector() const
{
    // Pitch θ about X, then yaw φ about Y: the quaternion of Ry(φ)·Rx(θ), by its half angles.
    const float cx = std::cos ((float) theta.getValue() * 0.5f), sx = std::sin ((float) theta.getValue() * 0.5f);
    const float cy = std::cos ((float) phi.getValue() * 0.5f), sy = std::sin ((float) phi.getValue() * 0.5f);
    // There is no roll, so every term with sz drops out.
    const float cz = 1.0f, sz = 0.0f;
    const glm::quat q (cx * cy * cz + sx * sy * sz, sx * cy * cz - cx * sy * sz, cx * sy * cz + sx * cy * sz, cx * cy * sz - sx * sy * cz);
    // +Y is the direction at zero angles; theta π/2 with phi 0 turns it to +Z.
    const glm::vec4 turned = glm::mat4_cast (q) * glm::vec4 (0.0f, 1.0f, 0.0f, 0.0f);
    return glm::normalize (glm::vec3 (turned));
}

bool Direction3d::canConvertTo (const qel::Object& target) const
{
    return dynamic_cast<const graphics::Vector3d*> (&target) != nullptr || Object::canConvertTo (target);
}

void Direction3d::convertTo (qel::Object& target) const
{
    if (auto* vector = dynamic_cast<graphics::Vector3d*> (&target))
        return vector->setValue (getVector(), true);
    Object::convertTo (target);
}

} // namespace vimor
