// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/Type/Matrix3d.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/ChangedComponents.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Value/Real.h"

#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>

namespace graphics
{
// Holds a 3×3 matrix in two forms: three column vectors and nine cached floats. Reads go through
// getMatrix, which refills the cache from the columns once childChanged has marked it stale.
// Writes go through setMatrix, which compares with the current value, stores into the columns and
// then puts the given floats into the cache. Both constructors end in setMatrix, so the columns
// must have their class and components before that call.
void Matrix3d::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&Matrix3d::x, "Vector3d(Real)", "x", { { "default", "{x=1.0, y=0.0, z=0.0}" } });
    c.variable (&Matrix3d::y, "Vector3d(Real)", "y", { { "default", "{x=0.0, y=1.0, z=0.0}" } });
    c.variable (&Matrix3d::z, "Vector3d(Real)", "z", { { "default", "{x=0.0, y=0.0, z=1.0}" } });
}

Matrix3d::Matrix3d() : Matrix3d (glm::mat3 (1.0f)) {}

Matrix3d::Matrix3d (const glm::mat3& matrix) : Object (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
    auto* columnClass = qel::findTemplateClass ("Vector3d", qel::classOf<qel::Real>());
    for (auto* column : { &x, &y, &z })
    {
        // When the lookup yields null, the columns keep the class they were constructed with.
        if (columnClass != nullptr)
            column->setClass (columnClass);
        column->ensureComponents();
    }
    setMatrix (matrix);
}

glm::mat3 Matrix3d::getMatrix() const
{
    if (! cacheValid)
    {
        const Vector3d* columns[3] = { &x, &y, &z };
        // Element j of column i sits at i * 3 + j, so cache[5] is the third component of y.
        // setMatrix numbers its elements the same way.
        for (int i = 0; i < 3; ++i)
        {
            const auto column = columns[i]->getVector();
            for (int j = 0; j < 3; ++j)
                cache[i * 3 + j] = column[j];
        }
        cacheValid = true;
    }

    glm::mat3 matrix;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            matrix[i][j] = cache[i * 3 + j];
    return matrix;
}

void Matrix3d::setMatrix (const glm::mat3& matrix)
{
    const auto current = getMatrix();
    float sum = 0.0f;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
        {
            const float difference = matrix[i][j] - current[i][j];
            sum += difference * difference;
        }
    // One element moved by 0.00003 gives 9e-10 and is dropped; moved by 0.00004 it gives 1.6e-9
    // and is written. Returning here leaves the columns untouched.
    if (sum < 1e-9f)
        return;

    // Columns of numbers other than Reals store through their own setters, each notifying.
    qel::Real* elements[9];
    const Vector3d* columns[3] = { &x, &y, &z };
    // The search stops at the first component that is not a Real. Later entries of elements then
    // stay unset, so they may be read only when allReal holds.
    bool allReal = true;
    for (int i = 0; i < 3 && allReal; ++i)
        for (int j = 0; j < 3 && allReal; ++j)
            allReal = (elements[i * 3 + j] = dynamic_cast<qel::Real*> (columns[i]->getComponent (j))) != nullptr;
    if (allReal)
    {
        // The changed elements are told as one change of the matrix, each with its column.
        qel::ChangedComponents<9> changedElements;
        // k / 3 is the column and k % 3 the row: k = 7 stores matrix[2][1] into the second
        // component of z.
        for (int k = 0; k < 9; ++k)
            changedElements.store (*elements[k], (double) matrix[k / 3][k % 3]);
        changedElements.tellAsWholeChangeOf (*this);
    }
    else
    {
        x.setValue (matrix[0], true);
        y.setValue (matrix[1], true);
        z.setValue (matrix[2], true);
    }

    // The component writes invalidated the cache; it now takes the exact value set.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            cache[i * 3 + j] = matrix[i][j];
    cacheValid = true;
}

void Matrix3d::copyTo (qel::Object& target) const
{
    auto* other = dynamic_cast<Matrix3d*> (&target);
    if (other == nullptr)
        return Object::copyTo (target);
    if (other == this)
        return;
    propagateClassTo (target);
    x.copyTo (other->x);
    y.copyTo (other->y);
    z.copyTo (other->z);
    // The cache and its flag follow the columns, because a childChanged on the target during the
    // column copies would clear the flag again.
    std::copy (std::begin (cache), std::end (cache), std::begin (other->cache));
    other->cacheValid = cacheValid;
}

bool Matrix3d::equals (const qel::Object& other) const
{
    const auto* matrix = dynamic_cast<const Matrix3d*> (&other);
    // Compares the columns and not the caches, so a stale cache does not matter and the tolerance
    // of setMatrix plays no part.
    return matrix != nullptr && x.equals (matrix->x) && y.equals (matrix->y) && z.equals (matrix->z);
}

juce::String Matrix3d::toString() const
{
    return x.toString() + "\n" + y.toString() + "\n" + z.toString();
}

void Matrix3d::childChanged (qel::Object*, qel::Object*)
{
    // Only the flag is cleared; several changes in a row cost one rebuild, at the next read.
    cacheValid = false;
}

} // namespace graphics
