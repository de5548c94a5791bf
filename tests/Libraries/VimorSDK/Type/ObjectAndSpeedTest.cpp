// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../VimorSDKTestSupport.h"

#include "Libraries/Framework/Object/VariableSignature.h"
#include "Libraries/Framework/Value/NumberText.h"
#include "Libraries/VimorSDK/Type/ObjectAndSpeed.h"

namespace objectAndSpeedTest
{
using ValuesWithSpeed = vimortest::SdkTest;

// Checks objects that pair a value with its speed, from creation by class name through
// extrapolation, comparison and conversion to text. Both parts are reached as generic objects, so
// realPart casts them to read or set their number; it requires a part derived from Real, as it
// dereferences the cast at once. Extrapolation adds the speed times the seconds to the value and
// writes the result to a separate target, leaving the pair unchanged. A pair may lack its parts,
// and the tests fix how such pairs compare, reset and receive a class.
qel::Real& realPart (qel::Object* part)
{
    return *dynamic_cast<qel::Real*> (part);
}

TEST_F (ValuesWithSpeed, GeneratedClassesHoldValueAndSpeedOfTheirType)
{
    vimortest::Made<vimor::AngleAndSpeed> pair ("AngleAndSpeed");
    ASSERT_NE (pair.object, nullptr);
    EXPECT_TRUE (pair->isComplete());
    EXPECT_EQ (realPart (pair->getValue()).getValue(), 0.0);
    EXPECT_EQ (realPart (pair->getSpeed()).getValue(), 0.0);

    auto* cls = pair->getClass();
    // The signature count is asserted first because the loop and the name checks index both
    // entries.
    ASSERT_EQ (cls->getNumVariableSignatures(), 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ (cls->getVariableSignature (i)->variableClass, qel::classOf<qel::Angle>());
    EXPECT_EQ (cls->getVariableSignature (0)->name, "value");
    EXPECT_EQ (cls->getVariableSignature (1)->name, "speed");

    EXPECT_EQ (qel::classOf<vimor::ObjectAndSpeed>()->getFriendlyName(), "Position and Speed");

    // The class name carries the value type in parentheses, and the pair created from it holds
    // parts of that type.
    vimortest::Made<vimor::ObjectAndSpeed> generated ("ObjectAndSpeed(Meters)");
    EXPECT_TRUE (generated->isComplete());
    EXPECT_EQ (generated->getValue()->getClass(), qel::classOf<qel::Meters>());
}

TEST_F (ValuesWithSpeed, ExtrapolationWritesValuePlusSpeedTimesSeconds)
{
    vimor::MetersAndSpeed distance;
    realPart (distance.getValue()).setValue (2.0, true);
    realPart (distance.getSpeed()).setValue (0.5, true);

    qel::Meters meters;
    // The result is 2 + 0.5 * 4 = 4.
    distance.extrapolate (4.0, &meters);
    EXPECT_EQ (meters.getValue(), 4.0);

    vimor::MetersAndSpeed other;
    realPart (other.getSpeed()).setValue (9.0, true);
    // When the target is itself a pair, the result goes into its value, and its own speed of 9 is
    // left alone.
    distance.extrapolate (4.0, &other);
    EXPECT_EQ (realPart (other.getValue()).getValue(), 4.0);
    EXPECT_EQ (realPart (other.getSpeed()).getValue(), 9.0);

    vimor::Position3dAndSpeed moving;
    static_cast<vimor::Position3d*> (moving.getValue())->setValue (glm::vec3 (1, 2, 3), true);
    static_cast<vimor::Position3d*> (moving.getSpeed())->setValue (glm::vec3 (1, 0, -1), true);
    vimor::Position3d position;
    moving.extrapolate (2.0, &position);
    // Each component moves on its own: (1, 2, 3) + 2 * (1, 0, -1) = (3, 2, 1).
    EXPECT_EQ (position.getVector(), glm::vec3 (3, 2, 1));
    qel::Real first;
    // A scalar target receives the first component of the vector, here 3.
    moving.extrapolate (2.0, &first);
    EXPECT_EQ (first.getValue(), 3.0);

    // Euler rotations extrapolate their angles; the order stays.
    vimor::Rotation3dAndSpeed turning;
    // The z angle alone has a speed, so after 2 seconds it reaches 0.5 * 2 = 1.
    static_cast<vimor::EulerAngles*> (turning.getSpeed())->z.setValue (0.5, true);
    vimor::EulerAngles rotation (0.0, 0.0, 0.0, vimor::EulerAnglesOrder::zyx);
    turning.extrapolate (2.0, &rotation);
    EXPECT_EQ (rotation.z.getValue(), 1.0);
    EXPECT_EQ (rotation.order.getValue(), vimor::EulerAnglesOrder::zyx);
}

TEST_F (ValuesWithSpeed, IncompletePairs)
{
    // The speed is null, which makes the pair incomplete although it has a value.
    vimor::ObjectAndSpeed half (new qel::Real (1.0), nullptr);
    EXPECT_FALSE (half.isComplete());
    const vimor::ObjectAndSpeed whole (new qel::Real (1.0), new qel::Real (0.0));
    // The comparison is made in both directions, since either side may be the one without a speed.
    EXPECT_FALSE (half.equals (whole));
    EXPECT_FALSE (whole.equals (half));
    EXPECT_TRUE (half.equals (half));
    half.resetToDefaults();
    // Resetting an incomplete pair leaves its value at 1 and must cope with the null speed.
    EXPECT_EQ (realPart (half.getValue()).getValue(), 1.0);

    vimor::ObjectAndSpeed empty;
    EXPECT_EQ (empty.getValueClass(), nullptr);
    // Assigning a class to an empty pair creates both parts, so it is complete immediately
    // afterwards.
    empty.setClass (qel::findClassByName ("ObjectAndSpeed(Angle)"));
    EXPECT_TRUE (empty.isComplete());
    EXPECT_EQ (empty.getValueClass(), qel::classOf<qel::Angle>());
}

TEST_F (ValuesWithSpeed, ConversionsGoPartByPartOrThroughTheValue)
{
    vimor::AngleAndSpeed source;
    realPart (source.getValue()).setValue (0.5, true);
    realPart (source.getSpeed()).setValue (-0.25, true);

    qel::Angle angle;
    ASSERT_TRUE (source.canConvertTo (angle));
    // A plain angle has no place for a speed, so it receives the value alone.
    source.convertTo (angle);
    EXPECT_EQ (angle.getValue(), 0.5);

    vimor::AngleAndSpeed target;
    source.convertTo (target);
    EXPECT_TRUE (target.equals (source));

    vimor::ObjectAndSpeed empty;
    // An empty target takes over the parts' type as well, which completes it.
    source.convertTo (empty);
    ASSERT_TRUE (empty.isComplete());
    EXPECT_EQ (realPart (empty.getSpeed()).getValue(), -0.25);

    vimor::AngleAndSpeed fromAngle;
    ASSERT_TRUE (fromAngle.canConvertFrom (angle));
    // Converting from a plain angle fills the value; the speed arrives with the conversion from a
    // whole pair below.
    fromAngle.convertFrom (angle);
    EXPECT_EQ (realPart (fromAngle.getValue()).getValue(), 0.5);
    fromAngle.convertFrom (source);
    EXPECT_EQ (realPart (fromAngle.getSpeed()).getValue(), -0.25);
}

TEST_F (ValuesWithSpeed, TextsWriteOneSignBeforeTheSpeed)
{
    vimor::AngleAndSpeed angle;
    realPart (angle.getValue()).setValue (30.0 * 3.14159265358979323846 / 180.0, true);
    realPart (angle.getSpeed()).setValue (-5.0 * 3.14159265358979323846 / 180.0, true);
    // The expected text is built from the parts' own texts, so the test does not depend on how
    // numbers are formatted.
    const auto valueText = angle.getValue()->toString();
    const auto speedText = angle.getSpeed()->toString();
    EXPECT_TRUE (speedText.startsWithChar ('-')) << speedText;
    // A negative speed brings its own minus, so no plus may be written before it.
    EXPECT_EQ (angle.toString(), valueText + " degrees " + speedText + " degrees/s");

    vimor::MetersAndSpeed meters;
    realPart (meters.getValue()).setValue (2.0, true);
    realPart (meters.getSpeed()).setValue (0.5, true);
    // A positive speed has no sign of its own, so the pair inserts the plus.
    EXPECT_EQ (meters.toString(), meters.getValue()->toString() + " m +" + meters.getSpeed()->toString() + " m/s");

    vimor::RealAndSpeed real;
    // A plain number has no unit, so the two parts are labelled by name instead.
    EXPECT_EQ (real.toString(), "value: " + real.getValue()->toString() + " - speed: " + real.getSpeed()->toString());
}

} // namespace objectAndSpeedTest
