// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Type/Position3d.h"

#include <glm/mat4x4.hpp>

namespace vimor
{
/**
    A sphere in metres: a centre and a radius. It offers the presets unitSphere, doubleSphere,
    sphereX10, halfSphere and sphereX01, which set only the radius.

    @code
    vimor::Sphere collider (0.5);
    glm::mat4 unitToSphere = collider.getMatrix();
    @endcode
*/
class Sphere : public qel::Object
{
    QEL_OBJECT (Sphere, qel::Object)

public:
    /** Declares the presets. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares center and radius. */
    static void declareVariables (qel::DeclarationContext& c);

    /** Radius 1 at the origin. */
    Sphere() : Sphere (1.0) {}
    /** The radius, at the origin. */
    explicit Sphere (double radius);
    /** The radius, at a copy of centre (with its class). */
    Sphere (const Position3d& centre, double radius);

    /** Translation by the centre times uniform scale by the radius: maps the unit sphere onto it. */
    glm::mat4 getMatrix() const;

    /** Centre, then radius, into another sphere (each member taking this one's class when it has none). */
    void copyTo (qel::Object& target) const override;
    /** True for a target inheriting Vector4d, else the object rule. */
    bool canConvertTo (const qel::Object& target) const override;
    /** Equal centres and radii. */
    bool equals (const qel::Object& other) const override;
    /** The centre's text, a blank and the radius. */
    juce::String toString() const override;
    /** 4. */
    int getNumComponents() const override;
    /** The centre's x, y, z for 0 to 2; the radius otherwise. */
    qel::Object* getComponent (int index) const override;
    /** Into a Vector4d: (centre, radius); else the object rule. */
    void convertTo (qel::Object& target) const override;

    /** The centre. */
    Position3d center;
    /** The radius. */
    qel::PositiveMeters radius;
};

/** (r sin φ sin θ, r cos φ, r sin φ cos θ) of (r, θ, φ): φ from +Y, θ about Y from +Z towards +X. */
glm::vec3 sphericalToCartesian (const glm::vec3& spherical) noexcept;

} // namespace vimor
