// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Angle.h"
#include "Libraries/Framework/Value/Enumeration.h"

#include <glm/fwd.hpp>

namespace vimor
{
/** The order in which the three axis rotations of Euler angles apply to a vector, the first-named
    first: xyz is Rz·Ry·Rx. */
class EulerAnglesOrder : public qel::Enumeration
{
    QEL_OBJECT (EulerAnglesOrder, qel::Enumeration)

public:
    /** The values. */
    enum Value
    {
        xyz,
        xzy,
        yxz,
        yzx,
        zxy,
        zyx
    };
    /** Adds the six orders. */
    static void addValues (qel::EnumerationClass& cls);
    /** xyz. */
    EulerAnglesOrder() noexcept : Enumeration (staticMetaClass, xyz) {}
    /** The value. */
    explicit EulerAnglesOrder (int value) noexcept : Enumeration (staticMetaClass, value) {}
};

/**
    A rotation as three angles about X, Y and Z (radians) applied in a chosen order. Changing the
    order recomputes the angles so that the rotation stays the same.

    @code
    vimor::EulerAngles rotation (0.3, 0.2, 0.1, vimor::EulerAnglesOrder::xyz);
    rotation.order.setValue (vimor::EulerAnglesOrder::zyx);   // other angles, same matrix
    glm::mat4 m = rotation.getRotationMatrix();
    @endcode
*/
class EulerAngles : public qel::Object
{
    QEL_OBJECT (EulerAngles, qel::Object)

public:
    /** Declares learnable. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares x, y, z and order. */
    static void declareVariables (qel::DeclarationContext& c);

    /** (0, 0, 0) in order xyz. */
    EulerAngles() : EulerAngles (0.0, 0.0, 0.0, EulerAnglesOrder::xyz) {}
    /** The three angles in radians and the order. */
    EulerAngles (double x, double y, double z, int order);
    /** A value of other's class holding other's angles and order. */
    EulerAngles (const EulerAngles& other);

    /** The rotation the angles describe in the current order (the identity for an order outside
        0 to 5), in single precision. */
    glm::mat4 getRotationMatrix() const;
    /** Sets the angles (notified) so that getRotationMatrix gives the rotation of matrix in the
        current order. */
    void setRotationMatrix (const glm::mat4& matrix);
    /** Sets the order, then the angles of matrix for it. */
    void setRotationMatrixAndOrder (const glm::mat4& matrix, int newOrder);
    /** Sets the angles of the unit quaternion (x, y, z, w) in order xyz. */
    void setFromQuaternion (const glm::quat& q);
    /** Sets the angles of the rotation by angle about the unit axis, in order xzy. */
    void setAxisAngle (const glm::dvec3& axis, double angle);
    /** The axis of the rotation getRotationMatrix describes, scaled by its angle in radians
        (from 0 to π); (0, 0, 0) without rotation. */
    void getAxisAngle (glm::dvec3& axisTimesAngle) const;
    /** Sets x, y and z (notified). */
    void setAngles (const glm::vec3& angles);
    /** x for 0, y for 1, z otherwise. */
    qel::Angle& getAngle (int axis);
    /** The unit vector of an axis (0 x, 1 y, 2 z); (0, 0, 0) for another index. */
    static glm::vec3 getAxisVector (int axis) noexcept;
    /** The unit axes in the order's sequence (yzx gives Y, Z, X); nothing for an order outside 0 to 5. */
    static void getAxes (int order, glm::vec3& first, glm::vec3& second, glm::vec3& third) noexcept;

    /** Into another EulerAngles: the angles, the order and the order they were converted for. */
    void copyTo (qel::Object& target) const override;
    /** True for a target inheriting Vector3d, else the object rule. */
    bool canConvertTo (const qel::Object& target) const override;
    /** The object rule; the loaded order becomes the one the angles are converted from. */
    bool load (qel::ObjectImporter& importer) override;
    /** 3. */
    int getNumComponents() const override;
    /** x for 0, y for 1, z otherwise. */
    qel::Object* getComponent (int index) const override;
    /** A change of order converts the angles so that the rotation stays. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** Into a Vector3d: (x, y, z); else the object rule. */
    void convertTo (qel::Object& target) const override;
    /** True for a source inheriting Vector3d. */
    bool canConvertFrom (const qel::Object& source) const override;
    /** From a Vector3d: setAngles with its components; the order stays. */
    void convertFrom (const qel::Object& source) override;
    /** True. */
    bool recordsChangesAsWhole() const override;

    /** The order the angles were last converted for. */
    int getPreviousOrder() const noexcept { return previousOrder; }

    /** Rotation about X. */
    qel::Angle x;
    /** Rotation about Y. */
    qel::Angle y;
    /** Rotation about Z. */
    qel::Angle z;
    /** The order the rotations apply in. */
    EulerAnglesOrder order;

private:
    int previousOrder;

    void decompose (const glm::mat4& matrix, int forOrder);
};

} // namespace vimor
