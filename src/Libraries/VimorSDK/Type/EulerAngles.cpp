// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Type/EulerAngles.h"

#include "Libraries/Framework/Object/ScopedObjectFlag.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Graphics/Type/Vector3d.h"
#include "Libraries/VimorSDK/Type/Implementation/NumberComponents.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace vimor
{
namespace
{
/** The axes of an order, first applied first, and the parity of their permutation. */
struct OrderAxes
{
    // Indices of the axes (0 x, 1 y, 2 z) rather than positions: an angle belongs to its axis, so
    // code looks up angles[axes.k], not angles[2].
    int i, j, k;
    // 1 when (i, j, k) is a cyclic shift of (0, 1, 2), -1 otherwise. decompose multiplies by it
    // because sine terms change sign when the axes run the other way round.
    float s;
};

// Indexed by the order's value, so the rows must stay in the sequence of EulerAnglesOrder::Value.
// Value 3, yzx, reads { 1, 2, 0 }: Y is applied first, then Z, then X.
constexpr OrderAxes orderAxes[6] = {
    { 0, 1, 2, 1.0f },  // xyz
    { 0, 2, 1, -1.0f }, // xzy
    { 1, 0, 2, -1.0f }, // yxz
    { 1, 2, 0, 1.0f },  // yzx
    { 2, 0, 1, 1.0f },  // zxy
    { 2, 1, 0, -1.0f }, // zyx
};

// Must be asked before orderAxes is indexed, because the order is held as a plain number that can
// lie outside the table.
bool isValidOrder (int order) noexcept
{
    return order >= 0 && order < 6;
}

glm::mat4 axisRotation (int axis, float angle)
{
    return glm::mat4_cast (glm::angleAxis (angle, EulerAngles::getAxisVector (axis)));
}

// The double-precision counterpart of axisRotation, used by getAxisAngle so that its result is not
// limited to float accuracy.
glm::dquat axisQuaternion (int axis, double angle)
{
    return glm::angleAxis (angle, glm::dvec3 (EulerAngles::getAxisVector (axis)));
}

// Gives 1 for zero instead of 0, because decompose uses it as a factor. For a half turn about Z
// the cosine is -1 and the sine 0: acos gives π, and a sign of 0 would wipe that angle out.
float sgn (float a) noexcept
{
    return a >= 0.0f ? 1.0f : -1.0f;
}

// Rounding can push a cosine or sine slightly past 1, for which acos and asin return NaN.
float clampUnit (float a) noexcept
{
    return std::clamp (a, -1.0f, 1.0f);
}
} // namespace

// Each value is the number of elements already present, so the names have to stand in the same
// sequence as the Value enumerators and the rows of orderAxes.
void EulerAnglesOrder::addValues (qel::EnumerationClass& cls)
{
    for (const char* name : { "xyz", "xzy", "yxz", "yzx", "zxy", "zyx" })
        cls.addValue (name, cls.getNumElements());
}

void EulerAngles::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("learnable", "True");
}

void EulerAngles::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&EulerAngles::x, "Angle", "x");
    c.variable (&EulerAngles::y, "Angle", "y");
    c.variable (&EulerAngles::z, "Angle", "z");
    c.variable (&EulerAngles::order, "EulerAnglesOrder", "order");
}

// previousOrder starts equal to order, so childChanged sees no pending conversion on a new object.
EulerAngles::EulerAngles (double newX, double newY, double newZ, int newOrder)
    : Object (staticMetaClass), x (newX), y (newY), z (newZ), order (newOrder), previousOrder (newOrder)
{
    qel::parentDeclaredMembers (*this);
}

// Takes over the class first and then the values; copyTo also carries previousOrder across, so the
// copy converts later changes of order from the right starting point.
EulerAngles::EulerAngles (const EulerAngles& other) : EulerAngles()
{
    setClass (other.getClass());
    other.copyTo (*this);
}

// The rightmost factor acts first on a column vector, hence k, j, i from left to right. For yzx
// this is Rx·Rz·Ry.
glm::mat4 EulerAngles::getRotationMatrix() const
{
    const int current = (int) order.getValue();
    if (! isValidOrder (current))
        return glm::mat4 (1.0f);
    const double angles[3] = { x.getValue(), y.getValue(), z.getValue() };
    const auto& axes = orderAxes[current];
    return axisRotation (axes.k, (float) angles[axes.k]) * axisRotation (axes.j, (float) angles[axes.j]) * axisRotation (axes.i, (float) angles[axes.i]);
}

void EulerAngles::setRotationMatrix (const glm::mat4& matrix)
{
    decompose (matrix, (int) order.getValue());
}

// The visited flag keeps childChanged from reacting to order.setValue. With an order outside 0 to
// 5, decompose leaves the angles as they are, while the order is stored all the same.
void EulerAngles::setRotationMatrixAndOrder (const glm::mat4& matrix, int newOrder)
{
    // The new angles are computed for the new order: no conversion from the old one.
    qel::ScopedVisitedFlag guard (*this);
    order.setValue (newOrder);
    decompose (matrix, newOrder);
    // Without this the next notification from order would convert angles that already fit the new
    // order.
    previousOrder = newOrder;
}

// With M = Rk·Rj·Ri, column i of M does not depend on the first rotation, so it yields thetaK and
// then thetaJ; column j, with those two undone, yields thetaI. A quarter turn about Z in xyz has
// column i (0, 1, 0): thetaK is π/2, undoing it gives w = (1, 0, 0) and thetaJ 0, and column j
// becomes (0, 1, 0), so thetaI is 0.
void EulerAngles::decompose (const glm::mat4& m, int forOrder)
{
    if (! isValidOrder (forOrder))
        return;
    const auto& [i, j, k, s] = orderAxes[forOrder];
    const glm::vec4 columnI (glm::vec3 (m[i]), 0.0f);
    const glm::vec4 columnJ (glm::vec3 (m[j]), 0.0f);

    // The third rotation first, from where it takes the first axis.
    const glm::vec3 v = glm::normalize (glm::vec3 (columnI));
    // Length of the column's part in the i-j plane, which is the cosine of the second angle. It is
    // 0 when that angle is a quarter turn; the first and third rotations then share an axis, so
    // thetaK is set to 0 and thetaI takes up the whole remaining turn.
    const float l = std::sqrt (v[i] * v[i] + v[j] * v[j]);
    const float thetaK = l == 0.0f ? 0.0f : std::acos (clampUnit (v[i] / l)) * sgn (s * v[j]);
    getAngle (k).setValue ((double) thetaK, true);
    // Read back after setValue, so that the following angles are computed against what the angle
    // really holds, including its rounding to float here.
    const float storedK = (float) getAngle (k).getValue();

    const glm::vec4 w = axisRotation (k, -storedK) * columnI;
    // Undoing the third rotation leaves the cosine of the second angle on axis i and its sine,
    // times -s, on axis k; hence the minus before sgn.
    const float thetaJ = std::acos (clampUnit (w[i])) * -sgn (s * w[k]);
    getAngle (j).setValue ((double) thetaJ, true);
    const float storedJ = (float) getAngle (j).getValue();

    const glm::vec4 u = axisRotation (j, -storedJ) * axisRotation (k, -storedK) * columnJ;
    const float thetaI = std::acos (clampUnit (u[j])) * sgn (s * u[k]);
    getAngle (i).setValue ((double) thetaI, true);
}

// Reads the needed elements of Rz·Ry·Rx straight from the quaternion. The local names map as pitch
// to x, yaw to y and roll to z.
void EulerAngles::setFromQuaternion (const glm::quat& q)
{
    const float roll = std::atan2 (2.0f * (q.x * q.y + q.w * q.z), q.w * q.w + q.x * q.x - q.y * q.y - q.z * q.z);
    const float yaw = std::asin (clampUnit (-2.0f * (q.x * q.z - q.w * q.y)));
    const float a = 2.0f * (q.y * q.z + q.w * q.x);
    const float b = q.w * q.w - q.x * q.x - q.y * q.y + q.z * q.z;
    // Both terms vanish when the Y angle is a quarter turn and atan2 has no direction to work
    // with. Roll is then 0, and the X angle follows directly from the quaternion's x and w.
    const float pitch = a == 0.0f && b == 0.0f ? 2.0f * std::atan2 (q.x, q.w) : std::atan2 (a, b);

    // Covers the change of order as well: unguarded, childChanged would convert the angles just
    // set from the former order to xyz.
    qel::ScopedVisitedFlag guard (*this);
    x.setValue ((double) pitch, true);
    y.setValue ((double) yaw, true);
    z.setValue ((double) roll, true);
    order.setValue (EulerAnglesOrder::xyz);
    previousOrder = EulerAnglesOrder::xyz;
}

// Builds the needed elements of the matrix Ry·Rz·Rx from axis and angle. The axis must have unit
// length, as the formulas do not normalise it. Axis (0, 1, 0) with angle 0.5 gives f = 0 and newY
// = atan2 (sin 0.5, cos 0.5) = 0.5, with X and Z at 0.
void EulerAngles::setAxisAngle (const glm::dvec3& axis, double angle)
{
    const double ax = axis.x, ay = axis.y, az = axis.z;
    // Note that c is one minus the cosine, not the cosine.
    const double s = std::sin (angle), c = 1.0 - std::cos (angle);
    const double f = ax * ay * c + az * s;
    const double halfPi = 1.5707963267948966;
    double newX = 0.0, newY = 0.0, newZ = 0.0;
    // f is the sine of the Z angle. Beyond 0.998, about 86.4 degrees, the X and Y rotations nearly
    // share an axis, so Z is set to a full quarter turn, X stays 0 and Y carries the rest.
    if (f > 0.998)
    {
        newY = 2.0 * std::atan2 (ax * std::sin (angle / 2.0), std::cos (angle / 2.0));
        newZ = halfPi;
    }
    else if (f < -0.998)
    {
        newY = -2.0 * std::atan2 (ax * std::sin (angle / 2.0), std::cos (angle / 2.0));
        newZ = -halfPi;
    }
    else
    {
        newY = std::atan2 (ay * s - ax * az * c, 1.0 - (ay * ay + az * az) * c);
        newZ = std::asin (f);
        newX = std::atan2 (ax * s - ay * az * c, 1.0 - (ax * ax + az * az) * c);
    }

    qel::ScopedVisitedFlag guard (*this);
    y.setValue (newY, true);
    z.setValue (newZ, true);
    x.setValue (newX, true);
    order.setValue (EulerAnglesOrder::xzy);
    previousOrder = EulerAnglesOrder::xzy;
}

// Multiplies the quaternions in the sequence getRotationMatrix uses; an order outside 0 to 5
// leaves the identity. Three quarters of a turn about X has w = -0.707, so it is negated and comes
// out as (-π/2, 0, 0).
void EulerAngles::getAxisAngle (glm::dvec3& axisTimesAngle) const
{
    glm::dquat q (1.0, 0.0, 0.0, 0.0);
    if (const int current = (int) order.getValue(); isValidOrder (current))
    {
        const double angles[3] = { x.getValue(), y.getValue(), z.getValue() };
        const auto& axes = orderAxes[current];
        q = axisQuaternion (axes.k, angles[axes.k]) * axisQuaternion (axes.j, angles[axes.j]) * axisQuaternion (axes.i, angles[axes.i]);
    }

    // Of the two quaternions of the rotation, the one whose angle is at most π.
    if (q.w < 0.0)
        q = -q;
    const double angle = 2.0 * std::acos (std::clamp (q.w, -1.0, 1.0));
    glm::dvec3 axis (q.x, q.y, q.z);
    double length = glm::length (axis);
    // Without rotation there is no axis to normalise. Any unit axis serves, since the angle is 0,
    // and the division by zero is avoided.
    if (length == 0.0)
    {
        axis = glm::dvec3 (0.0, 1.0, 0.0);
        length = 1.0;
    }
    axisTimesAngle = axis / length * angle;
}

void EulerAngles::setAngles (const glm::vec3& angles)
{
    x.setValue ((double) angles.x, true);
    y.setValue ((double) angles.y, true);
    z.setValue ((double) angles.z, true);
}

qel::Angle& EulerAngles::getAngle (int axis)
{
    return axis == 0 ? x : axis == 1 ? y
                                     : z;
}

glm::vec3 EulerAngles::getAxisVector (int axis) noexcept
{
    switch (axis)
    {
        case 0: return glm::vec3 (1.0f, 0.0f, 0.0f);
        case 1: return glm::vec3 (0.0f, 1.0f, 0.0f);
        case 2: return glm::vec3 (0.0f, 0.0f, 1.0f);
        default: return glm::vec3 (0.0f);
    }
}

void EulerAngles::getAxes (int forOrder, glm::vec3& first, glm::vec3& second, glm::vec3& third) noexcept
{
    if (! isValidOrder (forOrder))
        return;
    first = getAxisVector (orderAxes[forOrder].i);
    second = getAxisVector (orderAxes[forOrder].j);
    third = getAxisVector (orderAxes[forOrder].k);
}

void EulerAngles::copyTo (qel::Object& target) const
{
    auto* other = dynamic_cast<EulerAngles*> (&target);
    if (other == nullptr)
        return Object::copyTo (target);
    // Raised on the target, so that copying the order does not make it convert the angles it
    // receives.
    qel::ScopedVisitedFlag guard (*other);
    if (other == this)
        return;
    const qel::Object* mine[4] = { &x, &y, &z, &order };
    qel::Object* theirs[4] = { &other->x, &other->y, &other->z, &other->order };
    for (int i = 0; i < 4; ++i)
        numberComponents::copyComponent (mine[i], theirs[i]);
    // Has to travel with the order; otherwise the target's next order notification would convert
    // from an order its angles no longer belong to.
    other->previousOrder = previousOrder;
}

bool EulerAngles::canConvertTo (const qel::Object& target) const
{
    return dynamic_cast<const graphics::Vector3d*> (&target) != nullptr || Object::canConvertTo (target);
}

bool EulerAngles::load (qel::ObjectImporter& importer)
{
    const bool result = Object::load (importer);
    // The loaded angles belong to the loaded order: a later change converts from it.
    previousOrder = (int) order.getValue();
    return result;
}

int EulerAngles::getNumComponents() const
{
    return 3;
}

qel::Object* EulerAngles::getComponent (int index) const
{
    return &const_cast<EulerAngles*> (this)->getAngle (index);
}

// Passes over changes of the angles, an order that equals previousOrder, and changes made while
// the visited flag is raised.
void EulerAngles::childChanged (qel::Object* child, qel::Object*)
{
    if (child != &order || (int) order.getValue() == previousOrder || hasFlag (flagVisited))
        return;
    qel::ScopedVisitedFlag guard (*this);
    const int newOrder = (int) order.getValue();
    // The order already holds its new value, so the old one is put back for a moment:
    // getRotationMatrix must read the angles in the order they were made for.
    order.setValue (previousOrder);
    const auto rotation = getRotationMatrix();
    setRotationMatrixAndOrder (rotation, newOrder);
}

void EulerAngles::convertTo (qel::Object& target) const
{
    if (auto* vector = dynamic_cast<graphics::Vector3d*> (&target))
        return vector->setValue (x.getValue(), y.getValue(), z.getValue(), true);
    Object::convertTo (target);
}

bool EulerAngles::canConvertFrom (const qel::Object& source) const
{
    return dynamic_cast<const graphics::Vector3d*> (&source) != nullptr;
}

// The components pass through float on their way into the angles, so double precision beyond that
// is lost.
void EulerAngles::convertFrom (const qel::Object& source)
{
    if (const auto* vector = dynamic_cast<const graphics::Vector3d*> (&source))
        setAngles (glm::vec3 ((float) numberComponents::getReal (vector->getX()), (float) numberComponents::getReal (vector->getY()),
                              (float) numberComponents::getReal (vector->getZ())));
}

bool EulerAngles::recordsChangesAsWhole() const
{
    return true;
}

} // namespace vimor
