// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/Transform2d.h"

#include "Libraries/Framework/Object/Class.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Object/VariableSignature.h"
#include "Libraries/VimorSDK/Graphics/GraphicsShaderSources.h"

#include <Eigen/Dense>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include <cmath>

namespace vimor
{
namespace
{
// Smallest |W| that projectThrough divides by. A point whose W is nearer to zero lies practically
// at infinity and has no usable image.
constexpr double minimumW = 1e-12;

// Moves the homogeneous row and column from index 2 to index 3 and leaves z as the identity. glm
// indexes columns first, so a translation column m[2] = (5, 7, 1) becomes result[3] = (5, 7, 0,
// 1).
glm::mat4 liftTo4x4 (const glm::mat3& m)
{
    glm::mat4 result (1.0f);
    const int rows[3] = { 0, 1, 3 };
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row)
            result[rows[column]][rows[row]] = m[column][row];
    return result;
}

// Undoes liftTo4x4 by skipping row and column 2; whatever a matrix holds for z is lost.
glm::mat3 dropZ (const glm::mat4& m)
{
    glm::mat3 result (1.0f);
    const int rows[3] = { 0, 1, 3 };
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row)
            result[column][row] = m[rows[column]][rows[row]];
    return result;
}

// Leaves out untouched on failure, which the apply and applyInverse contracts rely on. With a
// bottom row of (1, 0, -1), the point (1, 0) gives W = 0 and the result is false.
bool projectThrough (const glm::mat3& m, const glm::vec2& p, glm::vec2& out)
{
    const auto q = m * glm::vec3 (p, 1.0f);
    if (std::abs ((double) q.z) < minimumW)
        return false;
    out = glm::vec2 (q.x / q.z, q.y / q.z);
    return true;
}

// Guards the calls to glm::inverse, which divides by the determinant. Only an exact zero or a
// non-finite determinant counts, so a nearly singular matrix still passes and yields a very large
// inverse.
bool isSingular (const glm::mat3& m)
{
    const auto determinant = (double) glm::determinant (m);
    return ! std::isfinite (determinant) || determinant == 0.0;
}
} // namespace

//==============================================================================
void Transform2d::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("nameForFriendlyNames", "\"2dTransform\"");
    declareGraphicsShaderSource (c, "Transform2d.kglsl");
}

Transform2d::~Transform2d()
{
    // Drops the reference taken when getShaderObject created the object; the pointer is still null
    // if that never happened.
    if (shaderObject != nullptr)
        shaderObject->releaseReference();
}

// Works through the shader object, which already maps target to source. For a class without its
// own shader class that is a fitted homography, so the answer is exact only as far as the
// homography matches the transform.
bool Transform2d::applyInverse (const glm::vec2& p, glm::vec2& out)
{
    auto* object = getShaderObject();
    auto* inverse = dynamic_cast<Transform2d*> (object);
    const bool result = inverse != nullptr && inverse->apply (p, out);
    // getShaderObject handed over a counted reference, so it is released whether or not the cast
    // succeeded.
    if (object != nullptr)
        object->releaseReference();
    return result;
}

bool Transform2d::apply (const glm::vec2&, glm::vec2&)
{
    return false;
}

// Solves for the eight free entries of a 3x3 matrix whose last entry is fixed at 1. Each corner
// gives two equations, obtained by multiplying X = (h0 x + h1 y + h2) / (h6 x + h7 y + 1), and the
// same for Y, by the denominator. Corner (1, 1) with image (2, 1) gives the rows 1 1 1 0 0 0 -2 -2
// | 2 and 0 0 0 1 1 1 -1 -1 | 1.
glm::mat4 Transform2d::getHomogeneousMatrix()
{
    const glm::vec2 corners[4] = { { 0.0f, 0.0f }, { 1.0f, 0.0f }, { 1.0f, 1.0f }, { 0.0f, 1.0f } };
    Eigen::Matrix<double, 8, 8> system;
    Eigen::Matrix<double, 8, 1> right;
    for (int i = 0; i < 4; ++i)
    {
        const auto x = corners[i].x, y = corners[i].y;
        const auto image = transformPoint (corners[i]);
        const auto X = image.x, Y = image.y;
        // The products are formed in single precision, as the stored matrices are.
        system.row (2 * i) << x, y, 1.0, 0.0, 0.0, 0.0, -(double) (x * X), -(double) (y * X);
        system.row (2 * i + 1) << 0.0, 0.0, 0.0, x, y, 1.0, -(double) (x * Y), -(double) (y * Y);
        right (2 * i) = X;
        right (2 * i + 1) = Y;
    }
    // An SVD still gives a least-squares solution when corner images coincide and the system loses
    // rank, where a plain elimination would divide by zero.
    const Eigen::JacobiSVD<Eigen::Matrix<double, 8, 8>> svd (system, Eigen::ComputeFullU | Eigen::ComputeFullV);
    const Eigen::Matrix<double, 8, 1> h = svd.solve (right);
    glm::mat3 m;
    // h holds the matrix row by row while glm stores columns, hence the stride of three.
    m[0] = glm::vec3 ((float) h (0), (float) h (3), (float) h (6));
    m[1] = glm::vec3 ((float) h (1), (float) h (4), (float) h (7));
    m[2] = glm::vec3 ((float) h (2), (float) h (5), 1.0f);
    return liftTo4x4 (m);
}

// Called only when getShaderClass returns a class, so a subclass that overrides that method needs
// to override this one too.
void Transform2d::composeInto (qel::Object*)
{
}

qel::Object* Transform2d::getShaderObject()
{
    auto* shaderClass = getShaderClass();
    // The object is created once and then reused, so holders of earlier references see later
    // updates. Setting dirty makes the first call fill it in.
    if (shaderObject == nullptr)
    {
        if (shaderClass != nullptr)
            shaderObject = shaderClass->createObject (nullptr);
        else
            shaderObject = new Homogeneous2dTransform (glm::mat3 (1.0f));
        if (shaderObject != nullptr)
            shaderObject->addReference();
        dirty = true;
    }

    if (dirty && shaderObject != nullptr)
    {
        if (shaderClass != nullptr)
            composeInto (shaderObject);
        else if (auto* substitute = dynamic_cast<Homogeneous2dTransform*> (shaderObject))
        {
            // Refitted after every change, so GPU lookups follow the transform as it moves.
            const auto fitted = dropZ (getHomogeneousMatrix());
            // A singular fit, for example with all corners on one line, keeps the previous
            // inverse; on first use that is the identity set at creation.
            if (! isSingular (fitted))
                substitute->matrix.setMatrix (glm::inverse (fitted));
        }
    }
    dirty = false;

    // This reference belongs to the caller and comes on top of the one this transform keeps until
    // its destructor.
    if (shaderObject != nullptr)
        shaderObject->addReference();
    return shaderObject;
}

glm::vec2 Transform2d::transformPoint (const glm::vec2& p)
{
    // Starts from zero because a failing apply leaves its output unchanged.
    glm::vec2 result (0.0f);
    apply (p, result);
    return result;
}

// Measures only the two edges that meet at the source origin. The matrix diag(2, 3, 1) gives (2,
// 3); under a perspective or bilinear map the opposite edges may have other lengths.
glm::vec2 Transform2d::getScale()
{
    const auto origin = transformPoint ({ 0.0f, 0.0f });
    return { glm::length (transformPoint ({ 1.0f, 0.0f }) - origin), glm::length (transformPoint ({ 0.0f, 1.0f }) - origin) };
}

void Transform2d::childChanged (qel::Object* child, qel::Object* origin)
{
    Object::childChanged (child, origin);
    auto* signature = findVariableSignatureOf (child);
    // Read-only variables are derived values, such as parameters of Bilerp2dTransform, and do not
    // trigger a refresh. A child without a signature counts as a change.
    if (signature == nullptr || ! signature->isReadOnly())
        dirty = true;
}

//==============================================================================
void Homogeneous2dTransform::declareAttributes (qel::DeclarationContext& c)
{
    declareGraphicsShaderSource (c, "Homogeneous2dTransform.kglsl");
}

void Homogeneous2dTransform::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&Homogeneous2dTransform::matrix, "Matrix3d", "matrix");
}

Homogeneous2dTransform::Homogeneous2dTransform (const glm::mat3& m) : Transform2d (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
    matrix.setMatrix (m);
}

bool Homogeneous2dTransform::apply (const glm::vec2& p, glm::vec2& out)
{
    return projectThrough (matrix.getMatrix(), p, out);
}

bool Homogeneous2dTransform::applyInverse (const glm::vec2& p, glm::vec2& out)
{
    const auto m = matrix.getMatrix();
    if (isSingular (m))
        return false;
    return projectThrough (glm::inverse (m), p, out);
}

glm::mat4 Homogeneous2dTransform::getHomogeneousMatrix()
{
    return liftTo4x4 (matrix.getMatrix());
}

void Homogeneous2dTransform::composeInto (qel::Object* target)
{
    auto* shader = dynamic_cast<Homogeneous2dTransform*> (target);
    const auto m = matrix.getMatrix();
    // Stores the inverse because the shader goes from output back to source: a matrix that doubles
    // x and y is stored as one that halves them.
    if (shader != nullptr && ! isSingular (m))
        shader->matrix.setMatrix (glm::inverse (m));
}

juce::String Homogeneous2dTransform::toString() const
{
    return "Homogeneous2dTransform(" + matrix.toString() + ")";
}

//==============================================================================
void Bilerp2dTransform::declareAttributes (qel::DeclarationContext& c)
{
    declareGraphicsShaderSource (c, "Bilerp2dTransform.kglsl");
}

void Bilerp2dTransform::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&Bilerp2dTransform::a, "Vector2d", "a");
    c.variable (&Bilerp2dTransform::b, "Vector2d", "b");
    c.variable (&Bilerp2dTransform::c, "Vector2d", "c");
    c.variable (&Bilerp2dTransform::d, "Vector2d", "d");
    c.readOnlyVariable (&Bilerp2dTransform::parameters, "Matrix4d", "parameters");
}

Bilerp2dTransform::Bilerp2dTransform() : Transform2d (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

Bilerp2dTransform::Bilerp2dTransform (const glm::vec2& newA, const glm::vec2& newB, const glm::vec2& newC, const glm::vec2& newD)
    : Bilerp2dTransform()
{
    setCorners (newA, newB, newC, newD);
}

void Bilerp2dTransform::setCorners (const glm::vec2& newA, const glm::vec2& newB, const glm::vec2& newC, const glm::vec2& newD)
{
    a.setValue (newA.x, newA.y, true);
    b.setValue (newB.x, newB.y, true);
    c.setValue (newC.x, newC.y, true);
    d.setValue (newD.x, newD.y, true);
    glm::mat4 m (0.0f);
    // The columns are the coefficients of 1, u, v and uv; apply reads only x and y. For corners
    // (0, 0), (2, 0), (3, 2), (0, 1) the uv column starts with (1, 1), and the point (0.5, 0.5)
    // maps to (1.25, 0.75).
    m[0] = glm::vec4 (newA, 0.0f, 0.0f);
    m[1] = glm::vec4 (newB - newA, 0.0f, 0.0f);
    m[2] = glm::vec4 (newD - newA, 1.0f, 0.0f);
    m[3] = glm::vec4 (newA + newC - newB - newD, 0.0f, 1.0f);
    parameters.setMatrix (m);
}

bool Bilerp2dTransform::apply (const glm::vec2& p, glm::vec2& out)
{
    const auto m = parameters.getMatrix();
    const auto q = m[0] + p.x * m[1] + p.y * m[2] + p.x * p.y * m[3];
    out = glm::vec2 (q.x, q.y);
    return true;
}

namespace
{
// The z component of the 3D cross product: zero when s and t are parallel, which is how
// applyInverse tests that a point lies on a line.
double cross2 (const glm::dvec2& s, const glm::dvec2& t)
{
    return s.x * t.y - s.y * t.x;
}

bool inUnitRange (double value)
{
    return value >= -1e-5 && value <= 1.0 + 1e-5; // points on an edge, rounded to single precision
}
} // namespace

bool Bilerp2dTransform::applyInverse (const glm::vec2& p, glm::vec2& out)
{
    // Solved in double precision: the quadratic's coefficients cancel heavily for near-parallel edges.
    const glm::dvec2 q (p), p0 (a.getVector()), p1 (b.getVector()), p2 (d.getVector()), p3 (c.getVector());
    const double A = cross2 (p0 - q, p0 - p2);
    const double B = (cross2 (p0 - q, p1 - p3) + cross2 (p1 - q, p0 - p2)) / 2.0;
    const double C = cross2 (p1 - q, p1 - p3);
    const double D = A - 2.0 * B + C;

    // s solves D s^2 - 2 (A - B) s + A = 0. The stable pair of roots keeps the small one exact when D
    // is (nearly) zero, i.e. when opposite edges are parallel.
    const double discriminant = B * B - A * C;
    // No real s exists, so no segment of the family passes through the point.
    if (discriminant < 0.0)
        return false;
    const double k = A - B;
    // Giving the root the sign of k makes the two terms add and never cancel. For the corners used
    // in setCorners and the point (1.25, 0.75), A = 1.25, B = 0.5, C = -2.25, D = -2, so k = 0.75
    // and m = 2.5. The candidates are A / m = 0.5 and m / D = -1.25, and the second is out of
    // range.
    const double m = k + std::copysign (std::sqrt (discriminant), k);
    double candidates[2];
    int numCandidates = 0;
    if (m != 0.0)
    {
        candidates[numCandidates++] = A / m;
        if (D != 0.0)
            candidates[numCandidates++] = m / D;
    }
    else if (D != 0.0)
    {
        candidates[numCandidates++] = 0.0; // A = 0 and k = 0: a double root at 0
    }

    bool found = false;
    glm::dvec2 best (0.0);
    double bestDenominator = 0.0;
    for (int i = 0; i < numCandidates; ++i)
    {
        const double s = candidates[i];
        if (! inUnitRange (s))
            continue;
        // The point lies on the segment from mix (p0, p1, s) to mix (p2, p3, s) at t.
        const glm::dvec2 base = (1.0 - s) * p0 + s * p1;
        const glm::dvec2 direction = (1.0 - s) * (p2 - p0) + s * (p3 - p1);
        // Dividing by the larger component avoids a zero divisor on axis-aligned segments. In the
        // same example the direction is (0.5, 1.5), so y is used and t = 0.75 / 1.5 = 0.5.
        const bool alongX = std::abs (direction.x) > std::abs (direction.y);
        const double denominator = alongX ? direction.x : direction.y;
        if (std::abs (denominator) <= 1e-12)
            continue;
        const double t = alongX ? (q.x - base.x) / denominator : (q.y - base.y) / denominator;
        if (! inUnitRange (t))
            continue;
        // Both roots can be valid when the quadrilateral folds over itself; the one with the
        // larger divisor is kept, as rounding disturbs its t less.
        if (! found || std::abs (denominator) > bestDenominator)
        {
            best = glm::dvec2 (s, t);
            bestDenominator = std::abs (denominator);
            found = true;
        }
    }
    if (found)
        out = glm::vec2 (best);
    return found;
}

} // namespace vimor
