// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Type/Sphere.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Graphics/Type/Vector4d.h"
#include "Libraries/VimorSDK/Type/Implementation/NumberComponents.h"

#include <cmath>

namespace vimor
{
// Keeps a sphere as two declared members, center and radius, each of which carries a class as well
// as a value. Copying and comparing therefore deal with the classes too. Component access and the
// conversion to a Vector4d show the sphere as four numbers, the centre first and the radius last.
// The constructors chain down to the one taking a radius, which hands the declared members to
// parentDeclaredMembers.
void Sphere::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("presets", "{unitSphere = {radius = 1.0}, doubleSphere = {radius = 2.0}, sphereX10 = {radius = 10}, "
                            "halfSphere = {radius = 0.5}, sphereX01 = {radius = 0.1}}");
}

void Sphere::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&Sphere::center, "Position3d", "center");
    c.variable (&Sphere::radius, "PositiveMeters", "radius");
}

Sphere::Sphere (double newRadius) : Object (staticMetaClass), radius (newRadius)
{
    qel::parentDeclaredMembers (*this);
}

Sphere::Sphere (const Position3d& centre, double newRadius) : Sphere (newRadius)
{
    // The class goes first, so that the value arrives in a center that already has the class of
    // centre.
    center.setClass (centre.getClass());
    centre.copyTo (center);
}

glm::mat4 Sphere::getMatrix() const
{
    const auto c = center.getVector();
    const float r = (float) radius.getValue();
    // glm takes columns: radius 2 at (1, 0, 0) gives (2, 0, 0, 0), (0, 2, 0, 0), (0, 0, 2, 0) and
    // (1, 0, 0, 1), which maps the point (0, 1, 0) to (1, 2, 0).
    return glm::mat4 (glm::vec4 (r, 0.0f, 0.0f, 0.0f), glm::vec4 (0.0f, r, 0.0f, 0.0f), glm::vec4 (0.0f, 0.0f, r, 0.0f), glm::vec4 (c, 1.0f));
}

void Sphere::copyTo (qel::Object& target) const
{
    auto* other = dynamic_cast<Sphere*> (&target);
    if (other == nullptr)
        return Object::copyTo (target);
    if (other == this)
        return;
    center.propagateClassTo (other->center);
    center.copyTo (other->center);
    radius.propagateClassTo (other->radius);
    radius.copyTo (other->radius);
}

bool Sphere::canConvertTo (const qel::Object& target) const
{
    return dynamic_cast<const graphics::Vector4d*> (&target) != nullptr || Object::canConvertTo (target);
}

bool Sphere::equals (const qel::Object& other) const
{
    const auto* sphere = dynamic_cast<const Sphere*> (&other);
    // Spheres of different classes are unequal even when centre and radius match.
    return sphere != nullptr && sphere->getClass() == getClass() && center.equals (sphere->center) && radius.equals (sphere->radius);
}

juce::String Sphere::toString() const
{
    return center.toString() + " " + juce::String (radius.getValue());
}

int Sphere::getNumComponents() const
{
    return 4;
}

qel::Object* Sphere::getComponent (int index) const
{
    if (index >= 0 && index < 3)
        return center.getComponent (index);
    // The const_cast is needed because a const method hands out a mutable component.
    return const_cast<qel::PositiveMeters*> (&radius);
}

void Sphere::convertTo (qel::Object& target) const
{
    if (auto* vector = dynamic_cast<graphics::Vector4d*> (&target))
    {
        using numberComponents::getReal;
        return vector->setValue (getReal (center.getX()), getReal (center.getY()), getReal (center.getZ()), radius.getValue(), true);
    }
    Object::convertTo (target);
}

glm::vec3 sphericalToCartesian (const glm::vec3& spherical) noexcept
{
    const float r = spherical.x, theta = spherical.y, phi = spherical.z;
    // (2, 0, π/2) gives (0, 0, 2) up to rounding, a point on +Z.
    return glm::vec3 (r * std::sin (phi) * std::sin (theta), r * std::cos (phi), r * std::sin (phi) * std::cos (theta));
}

} // namespace vimor
