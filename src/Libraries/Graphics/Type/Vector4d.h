// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Real.h"

#include <glm/fwd.hpp>

namespace graphics
{
/**
    A 4D real vector: x, y, z and w, each a declared Real variable; the value of vec4 uniforms and
    the columns of Matrix4d. Converts from numbers, 2D and 3D vectors and colours with alpha, and
    into colours with alpha.

    @code
    graphics::Vector4d v (0.0, 0.0, 0.0, 1.0);
    v.setValue (glm::vec4 (1.0f), true);
    @endcode
*/
class Vector4d : public qel::Object
{
    QEL_OBJECT (Vector4d, qel::Object)

public:
    /** Declares the friendly name "4D Vector". */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares x, y, z and w. */
    static void declareVariables (qel::DeclarationContext& c);

    /** (0, 0, 0, 0). */
    Vector4d() : Vector4d (0.0, 0.0, 0.0, 0.0) {}
    /** All components equal to value. */
    explicit Vector4d (double value) : Vector4d (value, value, value, value) {}
    /** (x, y, z, w). */
    Vector4d (double x, double y, double z, double w);
    /** The glm vector's components. */
    explicit Vector4d (const glm::vec4& vector);

    /** The components rounded to single precision. */
    glm::vec4 getVector() const noexcept;
    /** Sets the components, each stored when it differs; when asked, those that changed are told
        as one change of the vector (changedAsWhole). */
    void setValue (double newX, double newY, double newZ, double newW, bool notify = true);
    /** Sets the components from the glm vector. */
    void setValue (const glm::vec4& vector, bool notify = true);

    void copyTo (qel::Object& target) const override;
    /** True for a target of class exactly ColorWithAlpha, else the object rule. */
    bool canConvertTo (const qel::Object& target) const override;
    bool equals (const qel::Object& other) const override;
    /** "x y z w". */
    juce::String toString() const override;
    /** A bare real sets the four components; anything else loads the named variables. */
    bool load (qel::ObjectImporter& importer) override;
    /** 4. */
    int getNumComponents() const override;
    /** y for 1, z for 2, w for 3, x for any other index. */
    qel::Object* getComponent (int index) const override;
    /** Into a ColorWithAlpha, each component clamped to [0, 1]; other targets as objects convert. */
    void convertTo (qel::Object& target) const override;
    /** True for a number, a Vector2d, a Vector3d or a ColorWithAlpha. */
    bool canConvertFrom (const qel::Object& source) const override;
    /** From a number (all four), a Vector2d (x, y, 1, 1), a Vector3d (x, y, z, 1), all rounded to
        single precision, or a ColorWithAlpha (after the rendering gamma step unless each of red,
        green and blue is exactly 0 or 1); nothing from anything else. */
    void convertFrom (const qel::Object& source) override;

    /** The components. */
    qel::Real x, y, z, w;
};

} // namespace graphics
