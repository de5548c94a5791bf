// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/Type/StandardTransforms.h"

#include <gtest/gtest.h>

#include <glm/vec4.hpp>

#include <algorithm>
#include <cstring>

namespace standardTransformsTest
{
using namespace graphics::standardTransforms;

// Checks the constant matrices, attribute names and field of view limits shared by rendering code.
// The cube face rotations are compared with the tiny residues that single-precision trigonometry
// leaves, so replacing them by clean zeros would fail.
TEST (StandardTransforms, CubeFacesCarryTheSinglePrecisionResidues)
{
    const auto& faces = getCubeFaceRotations();
    EXPECT_EQ (faces[5], glm::mat4 (1.0f)) << "negativeZ is exactly the identity";

    const glm::mat4& positiveZ = faces[4];
    EXPECT_EQ (positiveZ[0][0], -1.0f);
    EXPECT_EQ (positiveZ[1][1], 1.0f);
    EXPECT_EQ (positiveZ[2][2], -1.0f);
    EXPECT_EQ (positiveZ[3][3], 1.0f);
    // Single-precision pi is slightly off, so its sine is about 8.7e-8 in size instead of 0; the
    // half turn carries it with opposite signs.
    EXPECT_FLOAT_EQ (positiveZ[2][0], -8.742278e-8f);
    EXPECT_FLOAT_EQ (positiveZ[0][2], 8.742278e-8f);

    // A quarter turn keeps the single-precision cosine of 1.5707964 where 0 would be exact.
    EXPECT_FLOAT_EQ (faces[0][0][0], -4.371139e-8f);
    EXPECT_FLOAT_EQ (faces[1][0][0], -4.371139e-8f);
    // positiveX looks down -x: the rotation takes the view direction -z to +x.
    const glm::vec4 view = faces[0] * glm::vec4 (0.0f, 0.0f, -1.0f, 0.0f);
    EXPECT_NEAR (view.x, 1.0f, 1e-6f);
    EXPECT_NEAR (view.z, 0.0f, 1e-6f);
}

TEST (StandardTransforms, TheTextureSpaceMatricesAreInverses)
{
    const glm::vec4 corner = getTextureSpaceMatrix() * glm::vec4 (-1.0f, -1.0f, 0.25f, 1.0f);
    // The corner (-1, -1) lands on (0, 1): x goes from -1..1 to 0..1, y is flipped as well, and
    // depth passes through unchanged.
    EXPECT_EQ (corner, glm::vec4 (0.0f, 1.0f, 0.25f, 1.0f));
    EXPECT_EQ (getTextureSpaceMatrix() * getInverseTextureSpaceMatrix(), glm::mat4 (1.0f));
}

TEST (StandardTransforms, AttributeNamesAndFieldOfViewLimits)
{
    const auto& names = getStandardAttributeNames();
    EXPECT_STREQ (names.front(), "age");
    EXPECT_STREQ (names.back(), "velocity");
    // strcmp gives byte order, in which capitals come before small letters; a new name has to be
    // inserted accordingly.
    EXPECT_TRUE (std::is_sorted (names.begin(), names.end(), [] (const char* a, const char* b) { return std::strcmp (a, b) < 0; }));
    EXPECT_DOUBLE_EQ (minimumFieldOfView, 10.0 * 3.141592653589793 / 180.0);
    // The limits are 10 and 170 degrees in radians.
    EXPECT_DOUBLE_EQ (maximumFieldOfView, 3.141592653589793 - minimumFieldOfView);
}

} // namespace standardTransformsTest
