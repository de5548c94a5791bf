// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../VimorSDKTestSupport.h"

#include "Libraries/VimorSDK/Type/EulerAngles.h"

#include <Eigen/Geometry>
#include <glm/gtc/quaternion.hpp>

#include <random>

namespace eulerAnglesTest
{
using EulerAngles = vimortest::SdkTest;
using vimor::EulerAnglesOrder;
constexpr double pi = 3.14159265358979323846;

/** The rotation of the order as Eigen builds it: the first-named axis applied first. */
Eigen::Matrix3f expectedMatrix (int order, double x, double y, double z)
{
    const Eigen::Matrix3f rx = Eigen::AngleAxisf ((float) x, Eigen::Vector3f::UnitX()).toRotationMatrix();
    const Eigen::Matrix3f ry = Eigen::AngleAxisf ((float) y, Eigen::Vector3f::UnitY()).toRotationMatrix();
    const Eigen::Matrix3f rz = Eigen::AngleAxisf ((float) z, Eigen::Vector3f::UnitZ()).toRotationMatrix();
    switch (order)
    {
        // With column vectors the rightmost factor meets the vector first, so the product reads
        // backwards from the name: xyz is rz * ry * rx.
        case EulerAnglesOrder::xyz: return rz * ry * rx;
        case EulerAnglesOrder::xzy: return ry * rz * rx;
        case EulerAnglesOrder::yxz: return rz * rx * ry;
        case EulerAnglesOrder::yzx: return rx * rz * ry;
        case EulerAnglesOrder::zxy: return ry * rx * rz;
        // zyx has no case of its own and ends up here. Other numbers would too, so callers must
        // stay within 0 to 5.
        default: return rx * ry * rz;
    }
}

// Largest absolute difference over all 16 entries, so a single wrong entry is enough to fail a
// comparison against a tolerance.
float maximumDifference (const glm::mat4& a, const glm::mat4& b)
{
    float difference = 0.0f;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            difference = std::max (difference, std::abs (a[c][r] - b[c][r]));
    return difference;
}

// Uses w = 0, so a translation in the matrix has no effect and only the rotation is seen.
glm::vec3 apply (const glm::mat4& m, const glm::vec3& v)
{
    return glm::vec3 (m * glm::vec4 (v, 0.0f));
}

TEST_F (EulerAngles, MatricesMatchEigenForEveryOrder)
{
    // The fixed seed repeats the same sequence in each run, so a failing order and sample number
    // can be reproduced.
    std::mt19937 random (7);
    std::uniform_real_distribution<double> angle (-pi, pi);
    for (int order = 0; order < 6; ++order)
    {
        for (int sample = 0; sample < 1000; ++sample)
        {
            const double x = angle (random), y = angle (random), z = angle (random);
            const vimor::EulerAngles rotation (x, y, z, order);
            const auto m = rotation.getRotationMatrix();
            const auto e = expectedMatrix (order, x, y, z);
            // The indices are swapped on purpose: glm addresses column then row, Eigen row then
            // column. Using the same order for both would compare with the transpose, which is the
            // inverse rotation.
            for (int c = 0; c < 3; ++c)
                for (int r = 0; r < 3; ++r)
                    ASSERT_NEAR (m[c][r], e (r, c), 1e-5f) << "order " << order << " sample " << sample;
        }
    }
    // 9 is none of the six orders, and the result is the identity although the angles aren't zero.
    EXPECT_EQ (vimor::EulerAngles (0.3, 0.2, 0.1, 9).getRotationMatrix(), glm::mat4 (1.0f));
}

TEST_F (EulerAngles, KnownRotations)
{
    EXPECT_EQ (vimor::EulerAngles().getRotationMatrix(), glm::mat4 (1.0f));
    const auto quarterX = vimor::EulerAngles (pi / 2, 0, 0, EulerAnglesOrder::xyz).getRotationMatrix();
    const auto turned = apply (quarterX, glm::vec3 (0, 1, 0));
    EXPECT_NEAR (turned.z, 1.0f, 1e-6f);

    // Both angles are a quarter turn, so only the order decides. With x first, (0, 0, 1) goes to
    // (0, -1, 0), which the turn about y then leaves alone.
    const auto xyz = apply (vimor::EulerAngles (pi / 2, pi / 2, 0, EulerAnglesOrder::xyz).getRotationMatrix(), glm::vec3 (0, 0, 1));
    EXPECT_NEAR (xyz.y, -1.0f, 1e-6f);
    // With y first, (0, 0, 1) goes to (1, 0, 0), which the turn about x then leaves alone.
    const auto yxz = apply (vimor::EulerAngles (pi / 2, pi / 2, 0, EulerAnglesOrder::yxz).getRotationMatrix(), glm::vec3 (0, 0, 1));
    EXPECT_NEAR (yxz.x, 1.0f, 1e-6f);
}

TEST_F (EulerAngles, ChangingTheOrderKeepsTheRotation)
{
    std::mt19937 random (11);
    // The limit of 1.5 keeps the starting angles just short of a quarter turn (about 1.571), where
    // a middle angle would make the other two ambiguous.
    std::uniform_real_distribution<double> angle (-1.5, 1.5);
    for (int from = 0; from < 6; ++from)
    {
        for (int to = 0; to < 6; ++to)
        {
            if (from == to)
                continue;
            vimor::EulerAngles rotation (angle (random), angle (random), angle (random), from);
            // Must be read before the order is set, because setting it rewrites the three angles
            // so that they give the same matrix in the new order.
            const auto before = rotation.getRotationMatrix();
            rotation.order.setValue (to);
            EXPECT_EQ (rotation.order.getValue(), to);
            // The previous order has to follow at once, as the next change converts the angles
            // from it.
            EXPECT_EQ (rotation.getPreviousOrder(), to);
            EXPECT_LT (maximumDifference (rotation.getRotationMatrix(), before), 1e-5f) << from << " -> " << to;
        }
    }

    vimor::EulerAngles rotation (0.3, 0.2, 0.1, EulerAnglesOrder::xyz);
    rotation.order.setValue (EulerAnglesOrder::zyx);
    // The angle itself must move, which shows that the change converts the angles and doesn't just
    // relabel them. Going back to xyz then restores 0.3, 0.2 and 0.1 within float accuracy.
    EXPECT_GT (std::abs (rotation.x.getValue() - 0.3), 1e-3);
    rotation.order.setValue (EulerAnglesOrder::xyz);
    EXPECT_NEAR (rotation.x.getValue(), 0.3, 1e-5);
    EXPECT_NEAR (rotation.y.getValue(), 0.2, 1e-5);
    EXPECT_NEAR (rotation.z.getValue(), 0.1, 1e-5);

    // The same order again is no change at all.
    vimortest::ChangeCounter changes (rotation);
    rotation.order.setValue (EulerAnglesOrder::xyz);
    EXPECT_EQ (changes.count, 0);
}

TEST_F (EulerAngles, DecomposingTheIdentityGivesZeroInEveryOrder)
{
    for (int order = 0; order < 6; ++order)
    {
        // Starts from angles other than zero, so the zeros below must have been written by
        // setRotationMatrix.
        vimor::EulerAngles rotation (0.4, -0.3, 0.2, order);
        rotation.setRotationMatrix (glm::mat4 (1.0f));
        EXPECT_NEAR (rotation.x.getValue(), 0.0, 1e-6) << order;
        EXPECT_NEAR (rotation.y.getValue(), 0.0, 1e-6) << order;
        EXPECT_NEAR (rotation.z.getValue(), 0.0, 1e-6) << order;
    }
}

TEST_F (EulerAngles, QuaternionsGiveAnglesInOrderXyzWithoutConverting)
{
    vimor::EulerAngles rotation (0.5, 0.5, 0.5, EulerAnglesOrder::zxy);
    // glm::quat takes w first, so this is the identity. The zeros are exact and the order moves
    // from zxy to xyz, so the switch must not run the usual conversion on the new angles.
    rotation.setFromQuaternion (glm::quat (1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ (rotation.x.getValue(), 0.0);
    EXPECT_EQ (rotation.y.getValue(), 0.0);
    EXPECT_EQ (rotation.z.getValue(), 0.0);
    EXPECT_EQ (rotation.order.getValue(), EulerAnglesOrder::xyz);

    // angleAxis needs a unit axis, hence the normalize. The check compares matrices instead of
    // angles, since several sets of angles can describe one rotation.
    const glm::quat q = glm::angleAxis (0.7f, glm::normalize (glm::vec3 (1.0f, 2.0f, -0.5f)));
    rotation.setFromQuaternion (q);
    EXPECT_LT (maximumDifference (rotation.getRotationMatrix(), glm::mat4_cast (q)), 1e-5f);
}

TEST_F (EulerAngles, AxisAndAngleRoundTrip)
{
    vimor::EulerAngles rotation (0.1, 0.2, 0.3, EulerAnglesOrder::zyx);
    rotation.setAxisAngle (glm::dvec3 (0, 1, 0), 0.5);
    EXPECT_EQ (rotation.x.getValue(), 0.0);
    EXPECT_DOUBLE_EQ (rotation.y.getValue(), 0.5);
    EXPECT_EQ (rotation.z.getValue(), 0.0);
    // setAxisAngle chooses the order itself: the zyx from the constructor is replaced by xzy.
    EXPECT_EQ (rotation.order.getValue(), EulerAnglesOrder::xzy);
    glm::dvec3 axisAngle;
    // The result is a single vector, the axis multiplied by the angle. Its length is the angle,
    // here 0.5 along y.
    rotation.getAxisAngle (axisAngle);
    EXPECT_NEAR (axisAngle.x, 0.0, 1e-12);
    EXPECT_NEAR (axisAngle.y, 0.5, 1e-12);
    EXPECT_NEAR (axisAngle.z, 0.0, 1e-12);

    // A quarter turn about z puts the middle angle of xzy at its limit, where x and y can't be
    // told apart. The whole turn must then go to z, with x and y exactly 0.
    rotation.setAxisAngle (glm::dvec3 (0, 0, 1), pi / 2); // f = 1: the pole case
    EXPECT_EQ (rotation.x.getValue(), 0.0);
    EXPECT_EQ (rotation.y.getValue(), 0.0);
    EXPECT_DOUBLE_EQ (rotation.z.getValue(), pi / 2);

    vimor::EulerAngles none;
    // No rotation has no axis, so the result must be the zero vector, not the outcome of a
    // division by a zero length.
    none.getAxisAngle (axisAngle);
    EXPECT_EQ (axisAngle, glm::dvec3 (0.0));

    std::mt19937 random (3);
    // The angles keep away from 0, where the axis is lost, and from pi, where an axis and its
    // opposite give the same rotation and the vector could come back negated.
    std::uniform_real_distribution<double> unit (-1.0, 1.0), angleOf (0.05, 3.0);
    int checked = 0;
    // Counts the samples compared, not those drawn, so skipped ones are replaced and 200 are
    // checked in the end.
    while (checked < 200)
    {
        const auto axis = glm::normalize (glm::dvec3 (unit (random), unit (random), unit (random)));
        const double angle = angleOf (random);
        // The sine of the z angle in order xzy. Beyond 0.998, about 86.4 degrees, the rotation is
        // too near the pole for the tight tolerance below, so the sample is skipped.
        const double f = axis.x * axis.y * (1.0 - std::cos (angle)) + axis.z * std::sin (angle);
        if (std::abs (f) > 0.998)
            continue;
        ++checked;
        vimor::EulerAngles r;
        r.setAxisAngle (axis, angle);
        r.getAxisAngle (axisAngle);
        // The round trip stays in double and gets 1e-9, while the matrices are float and get 1e-5.
        EXPECT_NEAR (glm::length (axisAngle - axis * angle), 0.0, 1e-9);
        const auto expected = glm::mat4_cast (glm::angleAxis ((float) angle, glm::vec3 (axis)));
        EXPECT_LT (maximumDifference (r.getRotationMatrix(), expected), 1e-5f);
    }
}

TEST_F (EulerAngles, AxisAngleReadsTheRotationOfTheCurrentOrder)
{
    // The order is yzx, not the xzy that setAxisAngle leaves behind, so getAxisAngle can't assume
    // a fixed order.
    vimor::EulerAngles rotation (0.4, -0.2, 0.9, EulerAnglesOrder::yzx);
    glm::dvec3 axisAngle;
    rotation.getAxisAngle (axisAngle);
    const double angle = glm::length (axisAngle);
    // The division needs an angle other than zero, which these starting angles give.
    const auto expected = glm::mat4_cast (glm::angleAxis ((float) angle, glm::vec3 (axisAngle / angle)));
    EXPECT_LT (maximumDifference (rotation.getRotationMatrix(), expected), 1e-5f);
}

TEST_F (EulerAngles, OrderChangesAfterQuaternionsAndAxisAnglesKeepTheRotation)
{
    // The new angles belong to the order they were set with: a later order change converts from it.
    vimor::EulerAngles fromQuaternion (0.0, 0.0, 0.0, EulerAnglesOrder::zyx);
    // This moves the order from zyx to xyz. If zyx were still kept as the previous order, the
    // change to yzx would read the new angles in the wrong order and turn the object.
    fromQuaternion.setFromQuaternion (glm::angleAxis (0.8f, glm::normalize (glm::vec3 (0.3f, -1.0f, 0.4f))));
    auto before = fromQuaternion.getRotationMatrix();
    fromQuaternion.order.setValue (EulerAnglesOrder::yzx);
    EXPECT_LT (maximumDifference (fromQuaternion.getRotationMatrix(), before), 1e-5f);

    vimor::EulerAngles fromAxis (0.0, 0.0, 0.0, EulerAnglesOrder::zxy);
    fromAxis.setAxisAngle (glm::normalize (glm::dvec3 (1.0, 0.5, -0.25)), 1.1);
    before = fromAxis.getRotationMatrix();
    // Returns to the order the object started with. setAxisAngle has switched it to xzy, so if zxy
    // were still recorded as previous, this would look like no change and the angles would stay
    // unconverted.
    fromAxis.order.setValue (EulerAnglesOrder::zxy);
    EXPECT_LT (maximumDifference (fromAxis.getRotationMatrix(), before), 1e-5f);

    // Loading records the loaded order too.
    vimortest::Made<vimor::EulerAngles> loaded ("EulerAngles");
    juce::String errors;
    ASSERT_TRUE (vimortest::loadText (*loaded, "{x = 0.3, y = 0.2, z = 0.1, order = \"zxy\"}", errors)) << errors;
    before = loaded->getRotationMatrix();
    // The angles were loaded for zxy, so the conversion must start from that order and not from
    // the one the object had before loading.
    loaded->order.setValue (EulerAnglesOrder::xyz);
    EXPECT_LT (maximumDifference (loaded->getRotationMatrix(), before), 1e-5f);
}

TEST_F (EulerAngles, ConvertsWithVectorsAndCopies)
{
    vimor::EulerAngles rotation (0.1, 0.2, 0.3, EulerAnglesOrder::yxz);
    graphics::Vector3d vector;
    ASSERT_TRUE (rotation.canConvertTo (vector));
    // The vector gets the plain angles as x, y and z. The order is not part of it and is lost in
    // this direction.
    rotation.convertTo (vector);
    EXPECT_EQ (vector.getVector(), glm::vec3 (0.1f, 0.2f, 0.3f));

    // Only the angles are replaced: the order stays yxz and nothing is converted to it.
    rotation.convertFrom (graphics::Vector3d (qel::classOf<qel::Real>(), 1.0, 2.0, 3.0));
    EXPECT_EQ (rotation.z.getValue(), 3.0);
    EXPECT_EQ (rotation.order.getValue(), EulerAnglesOrder::yxz);
    // An index past 2 gives the last component, z.
    EXPECT_EQ (rotation.getComponent (5), &rotation.z);

    vimor::EulerAngles copy (rotation);
    EXPECT_TRUE (copy.equals (rotation));
    // The previous order must be copied as well, or the copy's first order change would convert
    // from the wrong one.
    EXPECT_EQ (copy.getPreviousOrder(), EulerAnglesOrder::yxz);
    EXPECT_EQ (copy.getRotationMatrix(), rotation.getRotationMatrix());

    glm::vec3 first, second, third;
    // The axes come out in the order they are applied, so yzx gives y, z, x.
    vimor::EulerAngles::getAxes (EulerAnglesOrder::yzx, first, second, third);
    EXPECT_EQ (first, glm::vec3 (0, 1, 0));
    EXPECT_EQ (second, glm::vec3 (0, 0, 1));
    EXPECT_EQ (third, glm::vec3 (1, 0, 0));
}

} // namespace eulerAnglesTest
