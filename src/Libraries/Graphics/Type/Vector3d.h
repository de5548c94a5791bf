// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/TemplateClassGenerator.h"

#include <glm/fwd.hpp>

namespace graphics
{
/**
    A 3D vector whose three components x, y and z are objects of a class chosen per vector: the
    plain class Vector3d holds Reals, and the generated class Vector3d(T) holds T components (for
    example Vector3d(Percentage)). The components are created by the vector and owned by it; they
    are created on first access when a vector is default-constructed.

    Converts from other 3D vectors, numbers, colours (with the rendering gamma of the element the
    colour belongs to) and colour shifts, and into colours and gamma corrections.

    @code
    graphics::Vector3d v (qel::classOf<qel::Real>(), 1.0, 2.0, 3.0);   // class Vector3d(Real)
    v.setValue (glm::vec3 (0.0f, 1.0f, 0.0f), true);
    @endcode
*/
class Vector3d : public qel::Object
{
    QEL_OBJECT (Vector3d, qel::Object)

public:
    /** No components yet; the class is the plain Vector3d. */
    Vector3d() noexcept : Object (staticMetaClass) {}
    /** Three components of componentClass holding x, y and z as that class constrains them; the
        vector's class becomes Vector3d(componentClass). */
    Vector3d (qel::Class* componentClass, double x, double y, double z);
    /** Releases the components. */
    ~Vector3d() override;

    /** The x component (created when missing). */
    qel::Object* getX();
    /** The x component (created when missing). */
    const qel::Object* getX() const;
    /** The y component (created when missing). */
    qel::Object* getY();
    /** The y component (created when missing). */
    const qel::Object* getY() const;
    /** The z component (created when missing). */
    qel::Object* getZ();
    /** The z component (created when missing). */
    const qel::Object* getZ() const;
    /** Creates the missing components, as setClass with the current class does. */
    void ensureComponents() const;

    /** The components rounded to single precision (0 for a component that is not a number). */
    glm::vec3 getVector() const;
    /** Sets the components (Real::setValue: stored when different, notifying when asked). */
    void setValue (double newX, double newY, double newZ, bool notify = true);
    /** Sets the components from the glm vector. */
    void setValue (const glm::vec3& vector, bool notify = true);

    /** Stores the class, then creates each missing component as an instance of the class
        attribute real of the vector's class (Real when it has none). */
    void setClass (qel::Class* cls) override;
    /** Component by component into another 3D vector; other targets as objects copy. */
    void copyTo (qel::Object& target) const override;
    /** True for a target of class exactly Color, else the object rule. */
    bool canConvertTo (const qel::Object& target) const override;
    /** Component by component with another 3D vector, whatever the two classes. */
    bool equals (const qel::Object& other) const override;
    /** "x y z". */
    juce::String toString() const override;
    /** A bare real sets the three components; anything else loads the named variables. */
    bool load (qel::ObjectImporter& importer) override;
    /** 3. */
    int getNumComponents() const override;
    /** y for 1, z for 2, x for any other index. */
    qel::Object* getComponent (int index) const override;
    /** Into a Color (each component clamped to [0, 1]) or a GammaCorrection (negative values
        raised to 0); other targets as objects convert. */
    void convertTo (qel::Object& target) const override;
    /** True for another 3D vector, a number or a Color. */
    bool canConvertFrom (const qel::Object& source) const override;
    /** From a 3D vector or a number (rounded to single precision), a Color (after the rendering
        gamma step) or a ColorShift (unchanged); nothing from anything else. */
    void convertFrom (const qel::Object& source) override;

private:
    mutable qel::Object* components[3] = { nullptr, nullptr, nullptr };
};

/** Makes the classes Vector3d(T): base Vector3d, friendly name "3D " + T's, components x, y and
    z of class T. */
class Vector3dClassGenerator : public qel::TemplateClassGenerator
{
public:
    /** The generated meta-class. */
    class Vector3dTemplateClass;
    qel::TemplateGeneratedClass* createGeneratedClass() override;
    /** The parameter real, of any class. */
    void declareParameters (qel::ExecutionContext& context) override;
};

} // namespace graphics
