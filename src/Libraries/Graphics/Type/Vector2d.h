// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Real.h"

#include <glm/fwd.hpp>

namespace graphics
{
/**
    A 2D real vector: x and y, each a declared Real variable; the value of vec2 uniforms. Its class
    offers nine named positions in the unit square as presets (center, left, topLeft...).

    @code
    graphics::Vector2d position (0.5, 0.25);
    glm::vec2 v = position.getVector();   // single precision
    @endcode
*/
class Vector2d : public qel::Object
{
    QEL_OBJECT (Vector2d, qel::Object)

public:
    /** Declares the presets. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares x and y. */
    static void declareVariables (qel::DeclarationContext& c);

    /** (0, 0). */
    Vector2d() : Vector2d (0.0, 0.0) {}
    /** Both components equal to value. */
    explicit Vector2d (double value) : Vector2d (value, value) {}
    /** (x, y). */
    Vector2d (double x, double y);
    /** The glm vector's components. */
    explicit Vector2d (const glm::vec2& vector);

    /** The components rounded to single precision. */
    glm::vec2 getVector() const noexcept;
    /** Sets both components, each stored when it differs; when asked, those that changed are told
        as one change of the vector (changedAsWhole). */
    void setValue (double newX, double newY, bool notify = true);
    /** Sets both components from the glm vector. */
    void setValue (const glm::vec2& vector, bool notify = true);

    void copyTo (qel::Object& target) const override;
    bool equals (const qel::Object& other) const override;
    /** "x y". */
    juce::String toString() const override;
    /** A bare real sets both components; anything else loads the named variables. */
    bool load (qel::ObjectImporter& importer) override;
    /** 2. */
    int getNumComponents() const override;
    /** y for 1, x for any other index. */
    qel::Object* getComponent (int index) const override;

    /** The components. */
    qel::Real x, y;
};

} // namespace graphics
