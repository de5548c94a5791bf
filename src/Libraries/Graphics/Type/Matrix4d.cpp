// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/Type/Matrix4d.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/ChangedComponents.h"

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace graphics
{
// Holds a 4×4 matrix as four column vectors plus sixteen cached floats in glm's memory order.
// getMatrixData is the one place that refills the cache, and getMatrix, setMatrix and the identity
// and mirroring tests all read through it. A change in a column reaches childChanged, which marks
// the cache stale. setMatrix stores into the columns first and fills the cache last, since its own
// stores make the cache stale too.
void Matrix4d::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"4x4 Matrix\"");
    c.attribute ("heightWhenUsedInParameterRow", "70");
    c.attribute ("resizableWhenUsedInParameterRow", "False");
}

void Matrix4d::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&Matrix4d::x, "Vector4d", "x", { { "default", "{x=1.0, y=0.0, z=0.0, w=0.0}" } });
    c.variable (&Matrix4d::y, "Vector4d", "y", { { "default", "{x=0.0, y=1.0, z=0.0, w=0.0}" } });
    c.variable (&Matrix4d::z, "Vector4d", "z", { { "default", "{x=0.0, y=0.0, z=1.0, w=0.0}" } });
    c.variable (&Matrix4d::w, "Vector4d", "w", { { "default", "{x=0.0, y=0.0, z=0.0, w=1.0}" } });
}

Matrix4d::Matrix4d() : Matrix4d (glm::mat4 (1.0f)) {}

Matrix4d::Matrix4d (const glm::mat4& matrix) : Object (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
    // The columns get their class before setMatrix reads and writes their components.
    for (auto* column : { &x, &y, &z, &w })
        column->setClass (qel::classOf<Vector4d>());
    setMatrix (matrix);
}

const float* Matrix4d::getMatrixData() const
{
    if (! cacheValid)
    {
        const Vector4d* columns[4] = { &x, &y, &z, &w };
        for (int i = 0; i < 4; ++i)
        {
            const auto column = columns[i]->getVector();
            for (int j = 0; j < 4; ++j)
                cache[i * 4 + j] = column[j];
        }
        cacheValid = true;
    }
    // The pointer leads into this object's own cache, so it must not outlive the matrix, and a
    // later refill or setMatrix changes the floats behind it.
    return cache;
}

glm::mat4 Matrix4d::getMatrix() const
{
    // The cache is laid out as glm stores a matrix: column after column.
    static_assert (sizeof (glm::mat4) == sizeof (cache));
    glm::mat4 matrix;
    // getMatrixData brings the cache up to date before the bytes are copied; reading cache
    // directly here could return stale elements.
    std::memcpy (&matrix[0][0], getMatrixData(), sizeof (cache));
    return matrix;
}

void Matrix4d::setMatrix (const glm::mat4& matrix)
{
    const float* current = getMatrixData(); // the cache: the current elements, column after column
    const float* elements = &matrix[0][0];
    float sum = 0.0f;
    for (int k = 0; k < 16; ++k)
    {
        const float difference = elements[k] - current[k];
        sum += difference * difference;
    }
    // The squares are summed over all sixteen elements, so many tiny differences can add up to a
    // write: sixteen of 0.00001 give 1.6e-9, while a single one gives 1e-10 and is ignored.
    if (sum < 1e-9f)
        return;

    // Element by element, column after column; the changed ones are told as one change of the
    // matrix, each with its column.
    Vector4d* columns[4] = { &x, &y, &z, &w };
    qel::ChangedComponents<16> changedElements;
    for (int i = 0; i < 4; ++i)
    {
        // The components are Real members of the column, so no cast is needed, unlike in Matrix3d,
        // where a column may hold other numbers.
        qel::Real* components[4] = { &columns[i]->x, &columns[i]->y, &columns[i]->z, &columns[i]->w };
        for (int j = 0; j < 4; ++j)
            changedElements.store (*components[j], (double) elements[i * 4 + j]);
    }
    // Told once, after the loop, when all sixteen elements have been stored.
    changedElements.tellAsWholeChangeOf (*this);

    // The component writes invalidated the cache; it now takes the exact value set.
    std::copy (elements, elements + 16, cache);
    cacheValid = true;
}

bool Matrix4d::isIdentity() const
{
    const auto matrix = getMatrix();
    // Floats next to 1 lie about 6e-8 or more away, so a diagonal element must be exactly 1 to
    // pass, while the others may be off by up to 1e-9.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (std::abs (matrix[i][j] - (i == j ? 1.0f : 0.0f)) > 1e-9f)
                return false;
    return true;
}

bool Matrix4d::isMirroring() const
{
    return isMirroringMatrix (getMatrix());
}

void Matrix4d::copyTo (qel::Object& target) const
{
    auto* other = dynamic_cast<Matrix4d*> (&target);
    if (other == nullptr)
        return Object::copyTo (target);
    if (other == this)
        return;
    propagateClassTo (target);
    x.copyTo (other->x);
    y.copyTo (other->y);
    z.copyTo (other->z);
    w.copyTo (other->w);
    // Taken over after the columns, because a childChanged on the target during their copies would
    // clear its flag.
    std::copy (std::begin (cache), std::end (cache), std::begin (other->cache));
    other->cacheValid = cacheValid;
}

bool Matrix4d::equals (const qel::Object& other) const
{
    const auto* matrix = dynamic_cast<const Matrix4d*> (&other);
    return matrix != nullptr && x.equals (matrix->x) && y.equals (matrix->y) && z.equals (matrix->z) && w.equals (matrix->w);
}

juce::String Matrix4d::toString() const
{
    return x.toString() + "\n" + y.toString() + "\n" + z.toString() + "\n" + w.toString();
}

void Matrix4d::childChanged (qel::Object*, qel::Object*)
{
    cacheValid = false;
}

bool isMirroringMatrix (const glm::mat4& matrix)
{
    // The cut to 3×3 leaves the translation out. Scaling by (-1, 1, 1) gives -1 and counts as
    // mirroring; (-1, -1, 1) gives 1 and does not, and neither does a flattening matrix with
    // determinant 0.
    return glm::determinant (glm::mat3 (matrix)) < 0.0f;
}

} // namespace graphics
