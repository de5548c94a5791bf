// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../VimorSDKTestSupport.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Graphics/Type/Matrix3d.h"
#include "Libraries/VimorSDK/Type/Direction3d.h"
#include "Libraries/VimorSDK/Type/Position3d.h"
#include "Libraries/VimorSDK/Type/Segment.h"

#include <glm/geometric.hpp>

namespace positionsAndDirectionsTest
{
using PositionsAndDirections = vimortest::SdkTest;
// Single precision, so the angles in the cases below have the same type as the theta and phi they
// are stored in.
constexpr float pi = 3.14159265358979f;

/** Applies a class preset as the object's value. */
bool applyPreset (qel::Object& object, const juce::String& presetName, juce::String& errors)
{
    // A class without presets returns false here, before any load is tried.
    auto presets = object.getClass()->getState ("presets");
    if (presets == nullptr)
        return false;
    auto preset = presets->findVariable (presetName);
    qel::ToStringExecutionContext context (&errors);
    // The null test has to come first in the condition: for an unknown preset name it stops the
    // load from being called with a null state.
    return preset != nullptr && qel::loadObjectFromState (object, context, preset, qel::importDiscardsOutdated);
}

// Compares with an absolute tolerance, because the cosine of a float pi / 2 is about 4e-8 in size
// and not exactly zero. An exact or relative comparison against the zeros in the expected vectors
// would fail.
void expectVector (const glm::vec3& actual, const glm::vec3& expected, const char* what)
{
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR (actual[i], expected[i], 1e-6f) << what << " component " << i;
}

TEST_F (PositionsAndDirections, PositionsHoldMetresAndApplyTheirPresets)
{
    vimortest::Made<vimor::Position3d> position ("Position3d");
    EXPECT_EQ (position->getVector(), glm::vec3 (0.0f));
    EXPECT_EQ (position->getX()->getClass(), qel::classOf<qel::Meters>());
    EXPECT_EQ (position->getClass()->getBaseClass(), qel::findClassByName ("Vector3d(Meters)"));
    // A position prints exactly like a plain vector in metres; its own class leaves no trace in
    // the text.
    EXPECT_EQ (position->toString(), graphics::Vector3d (qel::classOf<qel::Meters>(), 0, 0, 0).toString());

    juce::String errors;
    ASSERT_TRUE (applyPreset (*position, "yAxis", errors)) << errors;
    EXPECT_EQ (position->getVector(), glm::vec3 (0.0f, 1.0f, 0.0f));
    // The presets are applied one after another to the same object, so each must overwrite all
    // three components. Only the last one, zAxis, is visible in the check that follows: the 1 that
    // xAxis put in x must be gone again.
    for (const char* name : { "center", "xAxis", "zAxis" })
        EXPECT_TRUE (applyPreset (*position, name, errors)) << name << errors;
    EXPECT_EQ (position->getVector(), glm::vec3 (0.0f, 0.0f, 1.0f));

    // The const position shows that scaled and plus return new values. The sum starts again from
    // (1, 2, 3), not from the doubled vector, so adding (1, 1, -3) gives (2, 3, 0), and the
    // operand may be in plain Real while the position is in metres.
    const vimor::Position3d p (1.0, 2.0, 3.0);
    EXPECT_EQ (p.scaled (2.0).getVector(), glm::vec3 (2, 4, 6));
    EXPECT_EQ (p.plus (graphics::Vector3d (qel::classOf<qel::Real>(), 1, 1, -3)).getVector(), glm::vec3 (2, 3, 0));
    EXPECT_EQ (vimor::Position3d (glm::vec3 (4, 5, 6)).getClass(), qel::classOf<vimor::Position3d>());
}

TEST_F (PositionsAndDirections, AnchorsArePositionsOfTheirOwnClass)
{
    vimortest::Made<vimor::Anchor3d> anchor ("Anchor3d");
    EXPECT_EQ (anchor->getClass(), qel::classOf<vimor::Anchor3d>());
    EXPECT_EQ (anchor->getClass()->getBaseClass(), qel::classOf<vimor::Position3d>());
    EXPECT_EQ (anchor->getClass()->getFriendlyName(), "3D Anchor");
    anchor->setValue (glm::vec3 (1, 2, 3), true);
    // Starts at zero in another number class, so the values read back can only come from the
    // conversion.
    graphics::Vector3d vector (qel::classOf<qel::Real>(), 0, 0, 0);
    anchor->convertTo (vector);
    EXPECT_EQ (vector.getVector(), glm::vec3 (1, 2, 3));
}

TEST_F (PositionsAndDirections, SegmentsBecomeMatricesOfTheirEnds)
{
    vimor::Segment3d segment;
    segment.begin.setValue (glm::vec3 (1, 2, 3), true);
    segment.end.setValue (glm::vec3 (4, 5, 6), true);
    graphics::Matrix3d matrix;
    ASSERT_TRUE (segment.canConvertTo (matrix));
    segment.convertTo (matrix);
    // Begin fills the first vector of the matrix and end the second; the third has no counterpart
    // in a segment and is zero.
    EXPECT_EQ (matrix.x.getVector(), glm::vec3 (1, 2, 3));
    EXPECT_EQ (matrix.y.getVector(), glm::vec3 (4, 5, 6));
    EXPECT_EQ (matrix.z.getVector(), glm::vec3 (0, 0, 0));

    // Anything else falls back on the framework's conversion.
    graphics::Vector3d vector (qel::classOf<qel::Real>(), 7, 7, 7);
    EXPECT_FALSE (segment.canConvertTo (vector));
    // The sevens written beforehand show that the refused conversion leaves its target untouched
    // instead of clearing it.
    segment.convertTo (vector);
    EXPECT_EQ (vector.getVector(), glm::vec3 (7, 7, 7));

    // A 2D segment uses the stored fractions, even while a pixel value waits for its canvas.
    vimor::Segment2d flat;
    flat.begin.setVector (glm::vec2 (0.25f, 0.5f), true);
    flat.end.setVector (glm::vec2 (0.75f, 1.0f), true);
    flat.end.x.setValueInUnit (10.0, vimor::CanvasUnit::pixels);
    // The rest of the test depends on this: if the 10 pixels had been resolved at once, finding
    // 0.75 in the matrix would prove nothing about pending values.
    ASSERT_TRUE (flat.end.x.isPending());
    // The matrix still holds the 3D segment's values, so the zeros expected as third components
    // show that the 2D conversion overwrites them too.
    flat.convertTo (matrix);
    EXPECT_EQ (matrix.x.getVector(), glm::vec3 (0.25f, 0.5f, 0.0f));
    EXPECT_EQ (matrix.y.getVector(), glm::vec3 (0.75f, 1.0f, 0.0f));
}

TEST_F (PositionsAndDirections, DirectionsTurnAnglesIntoUnitVectors)
{
    struct Case
    {
        float theta, phi;
        glm::vec3 vector;
    };
    // The cases fix the convention: theta is measured from +Y, and phi turns around Y from +Z
    // towards +X. This matches (sin theta * sin phi, cos theta, sin theta * cos phi); with both
    // angles at pi / 2 that gives (1, 0, 0).
    for (const auto& c : { Case { 0, 0, { 0, 1, 0 } }, Case { pi / 2, 0, { 0, 0, 1 } }, Case { pi / 2, pi / 2, { 1, 0, 0 } }, Case { pi, 0, { 0, -1, 0 } } })
        expectVector (vimor::Direction3d (c.theta, c.phi).getVector(), c.vector, "angles");

    vimor::Direction3d direction;
    // A zero vector has no direction and cannot be normalized; the result is a defined theta of 0.
    direction.setDirection (glm::vec3 (0.0f));
    EXPECT_EQ (direction.theta.getValue(), 0.0);
    direction.setDirection (glm::vec3 (0, 0, -1));
    EXPECT_FLOAT_EQ ((float) direction.theta.getValue(), pi / 2);
    EXPECT_FLOAT_EQ ((float) direction.phi.getValue(), pi);
    // The angle comes back as 3 * pi / 2 and not as the equivalent -pi / 2, so phi is not left
    // negative.
    direction.setDirection (glm::vec3 (-1, 0, 0));
    EXPECT_FLOAT_EQ ((float) direction.phi.getValue(), 3 * pi / 2);

    // Any vector comes back as its own direction.
    const glm::vec3 arbitrary (0.3f, -0.8f, -0.5f);
    // The input has length of about 0.99, and the angles keep no length, so the comparison is with
    // the normalized vector.
    expectVector (vimor::Direction3d (arbitrary).getVector(), glm::normalize (arbitrary), "round trip");

    graphics::Vector3d vector;
    // Relies on the direction still being (-1, 0, 0) from the last setDirection above.
    direction.convertTo (vector);
    expectVector (vector.getVector(), glm::vec3 (-1, 0, 0), "conversion");
}

TEST_F (PositionsAndDirections, DirectionsListPhiBeforeTheta)
{
    vimortest::Made<vimor::Direction3d> direction ("Direction3d");
    direction->theta.setValue (0.5, true);
    direction->phi.setValue (1.5, true);
    auto state = qel::saveObjectToState (*direction, false);
    ASSERT_EQ (state->getNumVariables(), 2);
    EXPECT_EQ (state->getVariableName (0), "phi");
    EXPECT_EQ (state->getVariableName (1), "theta");
    // The constructor takes theta first, but the variables are ordered the other way round. Code
    // that reaches them by index must use 0 for phi, and the saved state follows the same order.
    EXPECT_EQ (direction->getVariable (0), &direction->phi);
}

} // namespace positionsAndDirectionsTest
