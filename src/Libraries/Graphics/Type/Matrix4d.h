// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Graphics/Type/Vector4d.h"

namespace graphics
{
/**
    A 4×4 matrix whose columns are the component vectors x, y, z and w (a glm translation lies in
    w). It keeps a single-precision copy of its value, rebuilt after any component change, and
    setMatrix ignores a value whose summed squared difference from the current one is below 1e-9.

    @code
    graphics::Matrix4d transform (glm::translate (glm::mat4 (1.0f), glm::vec3 (1, 2, 3)));
    if (transform.isMirroring())
        ...   // flip face culling
    @endcode
*/
class Matrix4d : public qel::Object
{
    QEL_OBJECT (Matrix4d, qel::Object)

public:
    /** Declares the friendly name "4x4 Matrix" and its parameter-row layout. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares x, y, z and w with the identity's columns as defaults. */
    static void declareVariables (qel::DeclarationContext& c);

    /** The identity. */
    Matrix4d();
    /** The glm matrix. */
    explicit Matrix4d (const glm::mat4& matrix);

    /** The value in single precision, column i from component vector i. */
    glm::mat4 getMatrix() const;
    /** The same value as 16 floats, column after column, without a copy; valid until the next change. */
    const float* getMatrixData() const;
    /** Writes the columns into the component vectors unless the value differs from the current
        one by a summed squared difference below 1e-9; the elements that changed are told as one
        change of the matrix (changedAsWhole), each with its column. */
    void setMatrix (const glm::mat4& matrix);
    /** Whether every element is within 1e-9 of the identity's. */
    bool isIdentity() const;
    /** Whether the upper-left 3×3 part has a negative determinant. */
    bool isMirroring() const;

    void copyTo (qel::Object& target) const override;
    bool equals (const qel::Object& other) const override;
    /** The columns' texts, one per line. */
    juce::String toString() const override;
    /** Invalidates the cached value. */
    void childChanged (qel::Object* child, qel::Object* origin) override;

    /** The columns. */
    Vector4d x, y, z, w;

private:
    mutable float cache[16] = {};
    mutable bool cacheValid = false;
};

/** Whether the upper-left 3×3 part of the matrix has a negative determinant. */
bool isMirroringMatrix (const glm::mat4& matrix);

} // namespace graphics
