// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Graphics/Type/Vector3d.h"

namespace graphics
{
/**
    A 3×3 matrix whose columns are the component vectors x, y and z (each of class
    Vector3d(Real)). It keeps a single-precision copy of its value, rebuilt after any component
    change, and setMatrix ignores a value whose summed squared difference from the current one is
    below 1e-9.

    @code
    graphics::Matrix3d m;                                  // identity
    m.setMatrix (glm::mat3 (2.0f));                        // one notification for the changed elements
    glm::mat3 value = m.getMatrix();                       // exactly what was set
    @endcode
*/
class Matrix3d : public qel::Object
{
    QEL_OBJECT (Matrix3d, qel::Object)

public:
    /** Declares x, y and z with the identity's columns as defaults. */
    static void declareVariables (qel::DeclarationContext& c);

    /** The identity. */
    Matrix3d();
    /** The glm matrix. */
    explicit Matrix3d (const glm::mat3& matrix);

    /** The value in single precision, column i from component vector i. */
    glm::mat3 getMatrix() const;
    /** Writes the columns into the component vectors unless the value differs from the current
        one by a summed squared difference below 1e-9; the elements that changed are told as one
        change of the matrix (changedAsWhole), each with its column. */
    void setMatrix (const glm::mat3& matrix);

    void copyTo (qel::Object& target) const override;
    bool equals (const qel::Object& other) const override;
    /** The columns' texts, one per line. */
    juce::String toString() const override;
    /** Invalidates the cached value. */
    void childChanged (qel::Object* child, qel::Object* origin) override;

    /** The columns. */
    Vector3d x, y, z;

private:
    void initializeColumns();

    mutable float cache[9] = {};
    mutable bool cacheValid = false;
};

} // namespace graphics
